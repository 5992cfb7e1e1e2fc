/*
 * Saves and restores each TToolWindow97 child of a form under a settings subkey named after the
 * window, writing every value as decimal text and reading it back leniently. Loading skips a
 * window whose Rev differs from PlacementRevision, sets its visibility, and moves it only when
 * DockedTo is "+". Saving writes every field and flushes each window's key before going on to the
 * next window.
 */
#include "app/ToolWindowPositions.h"

#include "app/SettingsKey.h"
#include "controls/TB97Tlwn.h"

namespace {

// A record with any other Rev, or with none (which reads as 0), is skipped on load.
constexpr int PlacementRevision = 2;

// The subkey of one tool window; a window without a name cannot have one.
TSettingsKey WindowKey(const TToolWindow97& window, const QString& keyPath) {
    const QString name = window.objectName();
    if (name.isEmpty()) {
        throw ERegistryException(
            "Cannot save tool window's position because Name property is not set");
    }
    // With keyPath "Layout" and a window named Palette, the subkey is Layout/Palette; an empty
    // keyPath uses the name alone.
    return TSettingsKey(keyPath.isEmpty() ? name : keyPath + u'/' + name);
}

// A stored text read as a decimal integer; anything else gives the fallback.
int ReadNumber(const TSettingsKey& key, const QString& name, int fallback) {
    bool ok = false;
    const int value = key.ReadText(name).toInt(&ok);
    // ReadText gives empty text for a missing value, so missing and non-numeric values both take
    // the fallback instead of raising.
    return ok ? value : fallback;
}

}  // namespace

void LoadToolWindowPositions(QWidget& form, const QString& keyPath) {
    for (TToolWindow97* window : form.findChildren<TToolWindow97*>()) {
        const TSettingsKey key = WindowKey(*window, keyPath);
        if (ReadNumber(key, QStringLiteral("Rev"), 0) != PlacementRevision) continue;
        window->setVisible(ReadNumber(key, QStringLiteral("Visible"), window->Visible()) != 0);
        // The form has no dock bars: only a floating record places the window.
        if (key.ReadText(QStringLiteral("DockedTo")) != u"+") continue;
        TToolWindowPlacement placement = window->Placement();
        placement.DockRow = ReadNumber(key, QStringLiteral("DockRow"), placement.DockRow);
        placement.DockPos = ReadNumber(key, QStringLiteral("DockPos"), placement.DockPos);
        // The float position does not fall back to the present one: a missing value puts the
        // window at 0.
        placement.FloatLeft = ReadNumber(key, QStringLiteral("FloatLeft"), 0);
        placement.FloatTop = ReadNumber(key, QStringLiteral("FloatTop"), 0);
        // Only a resizable window takes its stored client size; any other window keeps its own.
        if (window->Resizable()) {
            placement.ClientHeight =
                ReadNumber(key, QStringLiteral("ClientHeight"), placement.ClientHeight);
            placement.ClientWidth =
                ReadNumber(key, QStringLiteral("ClientWidth"), placement.ClientWidth);
        }
        window->FloatAt(placement);
    }
}

void SaveToolWindowPositions(QWidget& form, const QString& keyPath) {
    for (const TToolWindow97* window : form.findChildren<TToolWindow97*>()) {
        TSettingsKey key = WindowKey(*window, keyPath);
        const TToolWindowPlacement placement = window->Placement();
        const auto write = [&key](const char* name, const QString& value) {
            key.WriteString(QLatin1StringView(name), value);
        };
        write("Rev", QString::number(PlacementRevision));
        write("Visible", placement.Visible ? QStringLiteral("1") : QStringLiteral("0"));
        write("DockedTo", placement.DockedTo);
        write("DockRow", QString::number(placement.DockRow));
        write("DockPos", QString::number(placement.DockPos));
        write("FloatLeft", QString::number(placement.FloatLeft));
        write("FloatTop", QString::number(placement.FloatTop));
        write("ClientWidth", QString::number(placement.ClientWidth));
        write("ClientHeight", QString::number(placement.ClientHeight));
        key.Flush();
    }
}

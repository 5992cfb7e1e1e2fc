/*
 * Reads version texts from the compiled VersionBlock table, which is checked at compile time for
 * the entries that BuildVersionString needs.
 */
#include "app/VersionInfo.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "resources/VersionBlock.h"

namespace {

constexpr const tintwave::VersionEntry* FindEntry(std::string_view name) {
    for (const tintwave::VersionEntry& entry : tintwave::VersionEntries)
        if (entry.Name == name) return &entry;
    return nullptr;
}

// The version text takes four numbers from the file version; a block without them never builds.
static_assert(std::ranges::count(FindEntry("FileVersion")->Value, '.') == 3);
static_assert(FindEntry("ProductName") && FindEntry("ProductVersion"));

}  // namespace

QString GetVersionValue(const QString& name) {
    const tintwave::VersionEntry* entry = FindEntry(name.toStdString());
    // An unknown name is treated as a programming error and raised as std::logic_error rather than
    // returned as empty text.
    if (!entry) throw std::logic_error("Assertion failed: no version entry " + name.toStdString());
    return QString::fromUtf8(entry->Value.data(), static_cast<qsizetype>(entry->Value.size()));
}

QString BuildVersionString(const QString& separator) {
    // Read anew at every call: nothing is cached.
    const QStringList numbers =
        GetVersionValue(QStringLiteral("FileVersion")).replace(u'.', u',').split(u',');
    // Dots and commas both separate the numbers; with a FileVersion of w.x.y.z and separator " ",
    // the result is the product name, " Ver.w.x.y [build : z] (", the product version and ")".
    return GetVersionValue(QStringLiteral("ProductName")) + separator + QStringLiteral("Ver.") +
           numbers[0] + u'.' + numbers[1] + u'.' + numbers[2] + QStringLiteral(" [build : ") +
           numbers[3] + QStringLiteral("] (") + GetVersionValue(QStringLiteral("ProductVersion")) +
           u')';
}

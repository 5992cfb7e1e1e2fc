/*
 * A combo box of named colours built from up to five groups, in this order: a default entry, the
 * sixteen basic colours under English names, the same colours under Japanese names, "name=value"
 * lines, and a last entry that opens a colour dialog. Each item stores its colour as an unsigned
 * integer in its item data, and both the closed face and the open list draw items through
 * DrawItem. Each setter that changes which items exist calls RebuildItems, which clears the list,
 * including any custom entries, and leaves nothing selected. Custom colours go into a band of at
 * most FMaxCustomCount entries just above the last entry, and the oldest is dropped first.
 */
#include "colour/CLCBox.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <array>
#include <optional>

#include "colour/ColorDialogs.h"
#include "controls/FocusFrame.h"
#include "engine/qt/ColorConversion.h"

namespace tintwave {

namespace {

struct BasicColor {
    const char* EnglishName;
    const char* JapaneseName;
    TColor Color;
};

constexpr std::array<BasicColor, 16> kBasicColors = {{
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Black"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "黒"), 0x000000},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Maroon"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "茶色"), 0x000080},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Green"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "緑"), 0x008000},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Olive"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "オリーブ"), 0x008080},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Navy"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "紺"), 0x800000},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Purple"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "紫"), 0x800080},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Teal"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "青緑"), 0x808000},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Gray"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "灰色"), 0x808080},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Silver"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "銀色"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Red"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "赤"), 0x0000FF},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Lime"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "黄緑"), 0x00FF00},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Yellow"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "黄"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Blue"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "青"), 0xFF0000},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Fuchsia"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "赤紫"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "Aqua"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "水色"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "White"),
     QT_TRANSLATE_NOOP("tintwave::TColorLookupComboBox", "白"), 0xFFFFFF},
}};

// A signed 32-bit integer as the colour lists write it: decimal, or hexadecimal after "$" (or
// "0x"); hexadecimal digits give the bit pattern, so "$FFFFFFFF" is -1.
std::optional<std::uint32_t> ReadInteger(QStringView text) {
    // Leading and trailing spaces are ignored, so " $FF " reads as 255.
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // A second sign after the prefix is refused here, because toULongLong would otherwise read
    // "-$-1" as a number.
    if (text.isEmpty() || text.front() == u'-' || text.front() == u'+') {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    // Decimal stays within the signed 32-bit range, so "2147483648" fails but "-2147483648"
    // passes; hexadecimal may use all 32 bits.
    const qulonglong limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (!ok || magnitude > limit) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(magnitude);
    // Negation wraps in unsigned arithmetic: "-1" gives 0xFFFFFFFF and "-2147483648" gives
    // 0x80000000.
    return negative ? 0u - bits : bits;
}

// The open list draws its entries through the control, like the closed face.
class ColorItemDelegate : public QAbstractItemDelegate {
  public:
    explicit ColorItemDelegate(TColorLookupComboBox* combo)
        : QAbstractItemDelegate(combo), FCombo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        FCombo->DrawItem(*painter, index.row(), option.rect,
                         {option.state.testFlag(QStyle::State_Selected),
                          option.state.testFlag(QStyle::State_HasFocus)});
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int nameWidth = option.fontMetrics.horizontalAdvance(index.data().toString());
        // The 30 pixels match the name's offset in DrawItem, where the swatch sits, and 4 more
        // leave a margin after the name.
        return {30 + nameWidth + 4, FCombo->RowHeight()};
    }

  private:
    TColorLookupComboBox* FCombo;
};

}  // namespace

TColorLookupComboBox::TColorLookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // A drop-down of eight entries below the control in every style, rather than a menu the
    // height of the screen for a list of 140 colours.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(8);
    setItemDelegate(new ColorItemDelegate(this));
    // The height leaves 6 pixels around one row for the frame.
    resize(120, FItemHeight + 6);
    connect(this, &QComboBox::activated, this, &TColorLookupComboBox::Change);
    RebuildItems();
}

void TColorLookupComboBox::setSelection(TColorSelection value) {
    FSelection = value;
    RebuildItems();
}

void TColorLookupComboBox::setMaxCustomCount(int value) {
    // The count is stored in a byte, so values outside 0 to 255 are clamped rather than wrapped.
    FMaxCustomCount = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    RebuildItems();
}

void TColorLookupComboBox::setDefaultColor(TColor value) {
    FDefaultColor = value;
    RebuildItems();
}

void TColorLookupComboBox::setExtendedColors(const QStringList& lines) {
    FExtendedColors = lines;
    RebuildItems();
}

void TColorLookupComboBox::setItemHeight(int value) {
    // The items themselves are unchanged, so only the row layout is redone and no rebuild is
    // needed.
    FItemHeight = value;
    view()->doItemsLayout();
    update();
}

int TColorLookupComboBox::RowHeight() const {
    // The name is drawn one pixel below the row's top and needs a pixel below it too.
    return std::max(FItemHeight, fontMetrics().height() + 2);
}

void TColorLookupComboBox::changeEvent(QEvent* event) {
    // Row heights depend on the font through RowHeight, so the open list must lay out its rows
    // again.
    if (event->type() == QEvent::FontChange) {
        view()->doItemsLayout();
    }
    QComboBox::changeEvent(event);
}

void TColorLookupComboBox::keyPressEvent(QKeyEvent* event) {
    // Keys that move through the list; typing a name searches it instead.
    static constexpr int kStepKeys[] = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
                                        Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown,
                                        Qt::Key_Home,  Qt::Key_End};
    // FStepping is true only while the base class handles a stepping key, and the rollback
    // restores the old value even if the handler returns early.
    const QScopedValueRollback stepping(
        FStepping,
        std::find(std::begin(kStepKeys), std::end(kStepKeys), event->key()) != std::end(kStepKeys));
    QComboBox::keyPressEvent(event);
}

void TColorLookupComboBox::wheelEvent(QWheelEvent* event) {
    const QScopedValueRollback stepping(FStepping, true);
    QComboBox::wheelEvent(event);
}

void TColorLookupComboBox::AddEntry(const QString& name, TColor color) {
    addItem(name, QVariant::fromValue<uint>(color));
}

void TColorLookupComboBox::RebuildItems() {
    // Repainting is held off so that clearing and adding every entry causes no repaint per item.
    setUpdatesEnabled(false);
    clear();
    if (FSelection.testFlag(csDefault)) {
        AddEntry(tr("標準"), FDefaultColor);
    }
    if (FSelection.testFlag(csSystem)) {
        for (const BasicColor& row : kBasicColors) {
            AddEntry(tr(row.EnglishName), row.Color);
        }
    }
    if (FSelection.testFlag(csSystemJ)) {
        for (const BasicColor& row : kBasicColors) {
            AddEntry(tr(row.JapaneseName), row.Color);
        }
    }
    if (FSelection.testFlag(csExtended)) {
        // The callback is called before the lines are read.
        if (FOnLoadExtendedColors) {
            FOnLoadExtendedColors(this, FExtendedColors);
        }
        // A name that appears twice takes the value of its first line, whatever its case.
        QHash<QString, TColor> firstValues;
        for (const QString& line : FExtendedColors) {
            const qsizetype equals = line.indexOf(u'=');
            // A line with no "=" or with nothing before it has no name and is skipped.
            if (equals <= 0) {
                continue;
            }
            const QString name = line.left(equals);
            const QString key = name.toLower();
            if (!firstValues.contains(key)) {
                firstValues.insert(key,
                                   ReadInteger(QStringView(line).mid(equals + 1)).value_or(clNone));
            }
            AddEntry(name, firstValues.value(key));
        }
    }
    if (FSelection.testFlag(csCustom)) {
        AddEntry(tr("その他..."), clNone);
    }
    // clear() removed any custom entries, so the band starts empty again.
    FCustomCount = 0;
    // With no current item, SelectedColor reports clNone until a colour is chosen or set.
    setCurrentIndex(-1);
    setUpdatesEnabled(true);
}

TColor TColorLookupComboBox::ItemColor(int index) const { return itemData(index).toUInt(); }

TColor TColorLookupComboBox::SelectedColor() const {
    return currentIndex() < 0 ? clNone : ItemColor(currentIndex());
}

void TColorLookupComboBox::setSelectedColor(TColor value) {
    if (value != clNone) {
        for (int index = 0; index < count(); ++index) {
            // The first item with this colour wins, even when several names share it.
            if (ItemColor(index) == value) {
                setCurrentIndex(index);
                return;
            }
        }
        if (FSelection.testFlag(csCustom)) {
            AddCustomColor(QString(), value);
            // findData finds the new entry because no earlier item had this colour. When
            // FMaxCustomCount is 0, nothing was added, findData returns -1 and nothing is
            // selected.
            setCurrentIndex(findData(QVariant::fromValue<uint>(value)));
            return;
        }
    }
    setCurrentIndex(-1);
}

void TColorLookupComboBox::AddCustomColor(const QString& name, TColor color) {
    // No band at all: adding would only remove a regular entry.
    if (FMaxCustomCount == 0) {
        return;
    }
    // The band sits above the last entry; in a list of custom entries only it grows at the end.
    const int tail = count() > FCustomCount ? 1 : 0;
    if (FCustomCount == FMaxCustomCount) {
        // The first entry of the band is the oldest. With 20 items, a tail of 1 and a full band of
        // 3, index 16 is removed and the new entry is inserted at index 18.
        removeItem(count() - tail - FCustomCount);
        --FCustomCount;
    }
    const QString shownName =
        name.isEmpty() ? QStringLiteral("$%1").arg(color, 6, 16, QLatin1Char('0')).toUpper() : name;
    insertItem(count() - tail, shownName, QVariant::fromValue<uint>(color));
    ++FCustomCount;
}

void TColorLookupComboBox::Change(int index) {
    // Only the last entry opens the dialog, and only when the custom entry is present, because
    // otherwise the last entry is an ordinary colour.
    if (FSelection.testFlag(csCustom) && index == count() - 1) {
        if (const std::optional<TColor> chosen = ChooseColor(this, RGBColor(0, 0, 0))) {
            AddCustomColor(QString(), *chosen);
        }
        // Whether or not a colour was chosen, the entry above the last one is selected: the new
        // custom colour, or whichever entry sits there after a cancel.
        setCurrentIndex(count() - 2);
    }
    // OnChange is emitted on every activation, including a cancelled dialog.
    emit OnChange();
}

void TColorLookupComboBox::DrawItem(QPainter& painter, int index, const QRect& rect,
                                    TOwnerDrawState state) const {
    const TColor color = ItemColor(index);
    // clNone maps to an invalid QColor, which means a swatch outline with no fill, or no fill at
    // all.
    const QColor fill = color == clNone ? QColor() : ToQColor(color);
    painter.save();
    if (FShowName) {
        painter.fillRect(rect,
                         palette().brush(state.Selected ? QPalette::Highlight : QPalette::Base));
        const int left = rect.left();
        const int top = rect.top();
        const int bottom = rect.top() + rect.height();  // exclusive
        painter.setPen(Qt::black);
        painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        // A 24-pixel swatch framed by one black pixel; Qt strokes one pixel beyond the size.
        painter.drawRect(QRect(left + 2, top + 2, 23, bottom - top - 5));
        painter.setPen(
            palette().color(state.Selected ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(font());
        // A name longer than the closed face is shortened with an ellipsis, not cut off.
        const QRect name(left + 30, top, rect.width() - 30, rect.height());
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(itemText(index), Qt::ElideRight, name.width()));
    } else {
        if (fill.isValid()) {
            painter.fillRect(rect, fill);
        }
        if (state.Focused) {
            DrawFocusRect(painter, rect);
        }
    }
    painter.restore();
}

void TColorLookupComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and arrow; the text and icon are cleared so DrawItem alone
    // draws the current entry.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() >= 0) {
        // From the frame to the arrow: all the room the face has.
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
        // The field is widened leftwards to the frame edge, so the swatch starts where the frame
        // ends.
        field.setLeft(style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, this));
        // The face counts as both selected and focused exactly when the control has focus, so it
        // is highlighted only then.
        DrawItem(painter, currentIndex(), field, {hasFocus(), hasFocus()});
    }
}

}  // namespace tintwave

#pragma once
// A drop-down list of colours: each entry is a name with a colour, drawn as a framed swatch and
// the name (or as a colour bar only).

#include <QComboBox>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "engine/Color.h"

class QPainter;

namespace tintwave {

class TColorLookupComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(TColorSelection Selection READ Selection WRITE setSelection)
    Q_PROPERTY(bool ShowName READ ShowName WRITE setShowName)
    Q_PROPERTY(int MaxCustomCount READ MaxCustomCount WRITE setMaxCustomCount)
    Q_PROPERTY(uint DefaultColor READ DefaultColor WRITE setDefaultColor)
    Q_PROPERTY(QStringList ExtendedColors READ ExtendedColors WRITE setExtendedColors)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

  public:
    // The groups of entries the list can hold, in their fixed list order after "標準".
    enum TColorSelectionItem {
        csSystem = 0x01,    // the 16 basic colours, English names
        csSystemJ = 0x02,   // the 16 basic colours, Japanese names
        csCustom = 0x04,    // "その他..." and custom entries added on demand
        csDefault = 0x08,   // "標準" holding DefaultColor
        csExtended = 0x10,  // one entry per named line of ExtendedColors
    };
    Q_DECLARE_FLAGS(TColorSelection, TColorSelectionItem)
    Q_FLAG(TColorSelection)

    // Raised at the start of every rebuild that includes csExtended; the owner may fill or edit
    // the lines in place.
    using TLoadExtendedColorsEvent =
        std::function<void(TColorLookupComboBox* sender, QStringList& lines)>;

    struct TOwnerDrawState {
        bool Selected = false;
        bool Focused = false;
    };

    explicit TColorLookupComboBox(QWidget* parent = nullptr);

    TColorSelection Selection() const { return FSelection; }
    void setSelection(TColorSelection value);
    bool ShowName() const { return FShowName; }
    void setShowName(bool value) { FShowName = value; }
    int MaxCustomCount() const { return FMaxCustomCount; }
    void setMaxCustomCount(int value);
    TColor DefaultColor() const { return FDefaultColor; }
    void setDefaultColor(TColor value);
    const QStringList& ExtendedColors() const { return FExtendedColors; }
    void setExtendedColors(const QStringList& lines);
    int ItemHeight() const { return FItemHeight; }
    void setItemHeight(int value);
    // The height rows are drawn at: ItemHeight, or more where the font needs it.
    int RowHeight() const;
    void setOnLoadExtendedColors(TLoadExtendedColorsEvent handler) {
        FOnLoadExtendedColors = std::move(handler);
    }

    int CustomCount() const { return FCustomCount; }
    // True while the selection moves in place by an arrow, page or end key, or the wheel, on the
    // closed control.
    bool Stepping() const { return FStepping; }

    // The colour of the selected entry, or clNone when nothing is selected.
    TColor SelectedColor() const;
    // Selects the first entry holding value; never raises OnChange.
    void setSelectedColor(TColor value);
    TColor ItemColor(int index) const;

    // Inserts a custom entry just above the last entry, evicting the oldest custom entry when
    // the band is full; an empty name becomes the colour's "$%.6X" text.
    void AddCustomColor(const QString& name, TColor color);

    // Draws one entry, for the open list and for the closed control's face alike.
    void DrawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) const;

  signals:
    // The user picked an entry (after "その他..." has been handled); never raised by program.
    void OnChange();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void RebuildItems();
    void Change(int index);
    void AddEntry(const QString& name, TColor color);

    TColorSelection FSelection = csSystemJ;
    bool FShowName = true;
    std::uint8_t FMaxCustomCount = 3;
    std::uint8_t FCustomCount = 0;
    TColor FDefaultColor = clNone;
    QStringList FExtendedColors;
    TLoadExtendedColorsEvent FOnLoadExtendedColors;
    int FItemHeight = 14;
    bool FStepping = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TColorLookupComboBox::TColorSelection)

}  // namespace tintwave

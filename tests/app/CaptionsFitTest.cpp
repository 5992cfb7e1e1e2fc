// Every caption of both windows fits its control in the face the forms actually got, whichever
// stood in for the designed one.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "colour/CLCBox.h"
#include "tests/app/MainFormFixture.h"

namespace {

// The text as shown: "&&" is one "&", a single "&" only marks the mnemonic.
QString Shown(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    return caption.replace(u'\x01', u'&');
}

// The widest line of it.
int TextWidth(const QWidget& control, const QString& caption) {
    int widest = 0;
    for (const QString& line : Shown(caption).split(u'\n'))
        widest = std::max(widest, control.fontMetrics().horizontalAdvance(line));
    return widest;
}

// What each kind of control needs beside its text, and the room it gives.
struct Fit {
    int needed;
    int room;
};

std::optional<Fit> WidthFit(QWidget& control) {
    QStyle* style = control.style();
    if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        return Fit{style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                       TextWidth(*box, box->text()),
                   box->width()};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(&control)) {
        return Fit{style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio) +
                       TextWidth(*radio, radio->text()),
                   radio->width()};
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return Fit{icon + TextWidth(*button, button->text()) + 2 * 2, button->width()};
    }
    if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        return Fit{TextWidth(*group, group->title()) + 2 * 4, group->width()};
    }
    if (auto* label = qobject_cast<QLabel*>(&control); label && !label->text().isEmpty()) {
        return Fit{TextWidth(*label, label->text()), label->width()};
    }
    return std::nullopt;
}

}  // namespace

TEST_F(MainForm, EveryCaptionFitsItsControlInTheFaceChosen) {
    SCOPED_TRACE(QFontInfo(F_Main->font()).family().toStdString());
    for (QWidget* window :
         {static_cast<QWidget*>(F_Main.get()), static_cast<QWidget*>(F_SetColor)}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->window() != window) continue;  // the dialog's own come with the dialog
            const std::string name = control->objectName().toStdString();
            if (control->parentWidget() == window) {
                EXPECT_TRUE(window->rect().contains(control->geometry()))
                    << name << " reaches past its window";
            }
            if (const std::optional<Fit> fit = WidthFit(*control)) {
                EXPECT_LE(fit->needed, fit->room) << name << " is too narrow";
                EXPECT_LE(control->fontMetrics().height(), control->height() + 1)
                    << name << " is too low";
            }
            auto* combo = qobject_cast<QComboBox*>(control);
            if (!combo) continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const int field = combo->style()
                                  ->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, combo)
                                  .width();
            auto* colours = qobject_cast<tintwave::TColorLookupComboBox*>(combo);
            // The colour list's names follow a swatch. The open list shows them whole; the
            // designed width leaves the closed face a few pixels short of the longest names,
            // which it ends with an ellipsis.
            const int swatch = colours ? 30 : 0;
            combo->showPopup();
            const int row = combo->view()->viewport()->width();
            combo->hidePopup();
            for (int i = 0; i < combo->count(); ++i) {
                const int needed = swatch + TextWidth(*combo, combo->itemText(i));
                if (!colours) {
                    EXPECT_LE(needed, field)
                        << name << " cuts off " << combo->itemText(i).toStdString();
                }
                EXPECT_LE(needed, row)
                    << name << "'s list cuts off " << combo->itemText(i).toStdString();
            }
            if (colours) {
                EXPECT_GE(colours->view()->sizeHintForRow(0), colours->fontMetrics().height() + 2)
                    << name << "'s rows are lower than a line of text";
            }
        }
    }
}

// The size controls: which ones show for the output style, their lists, and the size text.
#include "app/MainFrm.h"
#include "ui_MainFrm.h"

namespace {

const char* const FontSizeList = "1,2,3,4,5,6,7,-2,-1,+0,+1,+2,+3,+4";
const char* const CssKeywordList = QT_TRANSLATE_NOOP(
    "TF_Main",
    "極めて小さい,やや小さい,小さい,標準,大きい,やや大きい,極めて大きい,より大きい,より小さい");

// The entries are shown and compared through tr().
struct CssUnit {
    const char* Entry;
    const char* Unit;
};
constexpr CssUnit CssUnits[] = {
    {QT_TRANSLATE_NOOP("TF_Main", "予約語"), ""},
    {QT_TRANSLATE_NOOP("TF_Main", "文字の高さ"), "em"},
    {QT_TRANSLATE_NOOP("TF_Main", "xの高さ"), "ex"},
    {QT_TRANSLATE_NOOP("TF_Main", "ピクセル"), "px"},
    {QT_TRANSLATE_NOOP("TF_Main", "インチ"), "in"},
    {QT_TRANSLATE_NOOP("TF_Main", "センチ"), "cm"},
    {QT_TRANSLATE_NOOP("TF_Main", "ミリ"), "mm"},
    {QT_TRANSLATE_NOOP("TF_Main", "ポイント"), "pt"},
    {QT_TRANSLATE_NOOP("TF_Main", "パイカ"), "pc"},
};
// The first unit entry takes the keyword list's choice instead of a number.
constexpr const CssUnit& KeywordUnit = CssUnits[0];

constexpr const char* CssSizeKeywords[] = {"xx-small", "x-small",  "small",  "medium", "large",
                                           "x-large",  "xx-large", "larger", "smaller"};
// Written when the keyword list has no selection: the entry the list starts on.
constexpr int DefaultKeyword = 3;

void Fill(QComboBox* list, const QStringList& entries, int selected) {
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(selected);
}

QStringList CssUnitEntries() {
    QStringList entries;
    for (const CssUnit& unit : CssUnits) entries << TF_Main::tr(unit.Entry);
    return entries;
}

}  // namespace

void TF_Main::FillSizeLists() {
    if (!ui->CB_UseSize->isChecked()) {
        ui->CB_SizeDefAtr->hide();
        ui->CB_FontSize->hide();
        ui->SB_FontSize->hide();
        ui->E_FontSize->hide();
        return;
    }
    if (FSettings.CreateStyle == tintwave::MarkupForm::FontTags) {
        ui->E_FontSize->hide();
        ui->SB_FontSize->hide();
        ui->CB_SizeDefAtr->hide();
        ui->CB_FontSize->move(20, 194);
        Fill(ui->CB_FontSize, QString::fromUtf8(FontSizeList).split(','), 2);
        ui->CB_FontSize->show();
        return;
    }
    ui->E_FontSize->move(20, 194);
    ui->CB_FontSize->move(
        ui->E_FontSize->x() + ui->E_FontSize->width() + ui->SB_FontSize->width() + 3, 194);
    Fill(ui->CB_FontSize, CssUnitEntries(), 3);
    Fill(ui->CB_SizeDefAtr, tr(CssKeywordList).split(u','), DefaultKeyword);
    // The unit list now shows a unit, not the keyword entry: left shown, the keyword list would
    // lie under the number box and still take the focus.
    ui->CB_SizeDefAtr->hide();
    ui->CB_FontSize->show();
    ui->E_FontSize->show();
    ui->SB_FontSize->show();
}

void TF_Main::CB_FontSizeChange() {
    ShowSizeEntry();
    RegenerateOutput();
}

void TF_Main::ShowSizeEntry() {
    // The up-down goes with its box: left alone it would cover the keyword list's button.
    if (FSettings.CreateStyle == tintwave::MarkupForm::Css && ui->CB_UseSize->isChecked()) {
        if (KeywordUnitSelected()) {
            ui->CB_SizeDefAtr->show();
            ui->E_FontSize->hide();
            ui->SB_FontSize->hide();
            ui->CB_SizeDefAtr->move(ui->E_FontSize->pos());
        } else {
            ui->CB_SizeDefAtr->hide();
            ui->E_FontSize->show();
            ui->SB_FontSize->show();
        }
    } else {
        ui->CB_SizeDefAtr->hide();
        ui->E_FontSize->hide();
        ui->SB_FontSize->hide();
    }
}

bool TF_Main::KeywordUnitSelected() const {
    return ui->CB_FontSize->currentText() == tr(KeywordUnit.Entry);
}

QString TF_Main::MakeSizeText() const {
    if (FSettings.CreateStyle == tintwave::MarkupForm::FontTags) {
        const QString size = ui->CB_FontSize->currentText();
        bool isInteger = false;
        size.toInt(&isInteger);
        return isInteger ? size : QStringLiteral("3");
    }
    QString number = QString::number(static_cast<qint16>(ui->SB_FontSize->position()));
    QString unit = QStringLiteral("px");
    const QString entry = ui->CB_FontSize->currentText();
    for (const CssUnit& css : CssUnits) {
        if (entry != tr(css.Entry)) continue;
        if (&css == &KeywordUnit) {
            const int keyword = ui->CB_SizeDefAtr->currentIndex();
            const bool listed =
                keyword >= 0 && keyword < static_cast<int>(std::size(CssSizeKeywords));
            number = QString::fromUtf8(CssSizeKeywords[listed ? keyword : DefaultKeyword]);
        } else {
            number = ui->E_FontSize->text();
        }
        unit = QString::fromUtf8(css.Unit);
        break;
    }
    return number + unit;
}

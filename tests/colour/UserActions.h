#pragma once
// Picks an entry of a combo box the way a user does: open the list, click the entry.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace tintwave::test {

inline void PickEntry(QComboBox& combo, int index) {
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    const QModelIndex entry = list->model()->index(index, combo.modelColumn());
    list->scrollTo(entry);
    const QPoint point = list->visualRect(entry).center();
    // The list takes the entry under the mouse first, then the release picks it.
    QTest::mouseMove(list->viewport(), point);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
}

}  // namespace tintwave::test

#pragma once

#include <QItemSelectionModel>
#include <QTreeView>

namespace kvist {

// A report list whose typing finds the next row by its caption (column 0), whichever column of the
// current row the user clicked: the card list finds a card by its name, the item lists an item by
// its number. (A plain tree view searches the clicked column.)
class TCaptionSoegListe : public QTreeView {
public:
    using QTreeView::QTreeView;

    void keyboardSearch(const QString& search) override {
        const QModelIndex c = currentIndex();
        if (c.isValid() && c.column() != 0 && selectionModel())
            selectionModel()->setCurrentIndex(c.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
        QTreeView::keyboardSearch(search);
    }
};

} // namespace kvist

#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kvist {

// The customer or supplier picker ("Debitorer", "Kreditorer"): the cards marked as debtor (field
// 21) or creditor (field 22) with their name, card number and debtor or creditor number. Enter, a
// double click or OK choose the selected card; a click on a column header sorts by it.
class TfrmDebKred : public QDialog {
    Q_OBJECT
public:
    // kreditor: the creditor list; valgtKortnr: the card number of the row to start on.
    TfrmDebKred(const QStringList& kortListe, bool kreditor, const QString& valgtKortnr = {},
                QWidget* parent = nullptr);

    // The chosen card's line.
    QString ValgtKort() const { return m_valgt; }

    QTreeWidget* lwKort = nullptr;
    QPushButton* btnOK = nullptr;
    QLabel* stbKort = nullptr;

private:
    void vaelg();

    QStringList m_viste;
    QString m_valgt;
    int m_sorteringsKolonne = 0;
    bool m_faldende = false;
};

} // namespace kvist

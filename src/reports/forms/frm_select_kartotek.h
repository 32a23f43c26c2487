#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "reports/forms/frm_rapport.h"

class QTreeWidget;

namespace kvist {

// One row of the card selection: a card with a debtor number.
struct TKortvalgRaekke {
    QString Navn;        // field 1
    QString Debitornr;   // field 19
    QString Gruppe;      // field 10, the debtor group
    int Kortindeks = 0;  // the card's position in the set's card list
};
// The rows of the set's card list: every card whose debtor number is not empty, in list order.
std::vector<TKortvalgRaekke> KortvalgRaekker(const QStringList& kortListe);

// The card selection dialog "Kartotek" of the item sales report: every card with a debtor account,
// sortable by name, debtor number or group (the numbers as text), several chosen at once. One
// lives for the whole program run (KortvalgDialog), so its list and the last choice stay between
// showings until the report window that used it closes (Ryd).
class TfrmSelectKartotek : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectKartotek(QWidget* parent = nullptr);

    // Shows the dialog modally over the report window; the list is filled from kortListe when it is
    // empty. OK keeps the chosen cards and runs the report window's "Opdater".
    int Vis(QWidget* rapportvindue, const QStringList& kortListe);
    // The positions (as text) of the cards chosen at the last OK; nothing before the first OK.
    const std::optional<QStringList>& ValgteKort() const { return m_valgte; }
    // Drops the choice and empties the list, so the next showing lists the cards afresh.
    void Ryd();

    QTreeWidget* Liste() const { return ListView1; }

private:
    void fyld(const QStringList& kortListe);
    void ok();

    QTreeWidget* ListView1 = nullptr;
    QWidget* m_rapportvindue = nullptr;
    std::optional<QStringList> m_valgte;
};

// The program run's one dialog: a child of the main window, made at its first use.
TfrmSelectKartotek* KortvalgDialog(QWidget* hovedvindue);
// The main window's share for the item sales report: the report window's "Kartotek" hook shows
// the dialog over the set's card list (read at each showing, so cards made meanwhile are there).
void SaetKortvalgKrog(TRapportKroge& kroge, QWidget* hovedvindue, const QStringList* kortListe);
// What the item sales builder reads as the chosen cards: the dialog's choice, empty when none.
std::function<QStringList()> KortvalgKilde(QWidget* hovedvindue);
// The report window has closed: the choice is dropped and the list emptied, so the next item
// sales report starts without chosen customers and lists the cards as they are then.
void KortvalgRapportLukket(QWidget* hovedvindue);

} // namespace kvist

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/document_lists.h"
#include "reports/report_lines.h"

// The item sales of a period from the posted sales documents' lines: per item, or per chosen
// customer over the listed items.

namespace kvist {

class TRegIni;

inline constexpr int ArtVaresalg = 37; // "Varesalg"

// The widths' key under "Udskriv" and its default, the left margin first.
inline constexpr const char* KolVaresalgNoegle = "KolVaresalg";
inline constexpr const char* KolVaresalgStandard = "10,15,50,5,12";

// What the item sales report reads of the open set; the lists outlive the report window.
struct TVaresalgKilde {
    QString Mappe;                              // the set folder (the sales documents' lines file)
    const TFakturaListe* Salgsbilag = nullptr;
    const QStringList* KortListe = nullptr;
    double RegnskabStart = 0;                   // documents before it never count
    // The items to list (the items page's shown lines, or its selected ones when two or more are)
    // and how they were chosen: the number selected (two or more names them), or the top node of
    // the items tree, or the group node's text.
    QStringList Varelinjer;
    int AntalMarkeredeVarer = 0;
    bool AlleVarer = true;
    QString Varegruppe;
    // The card selection dialog's chosen cards (positions in KortListe as text); empty when none.
    std::function<QStringList()> ValgteKort;
    // The cards selected in the card list (positions in KortListe) when the report was opened.
    QList<int> MarkeredeKort;
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr;
    double Nu = 0; // the moment of the title line; 0: now
};

// The customers a build covers and whether it lists them instead of the items.
struct TVaresalgskunder {
    QStringList Kunder; // positions in KortListe as text
    bool Kundevisning = false;
};
// The chosen cards when there are any (customer mode); else, with two or more cards selected, the
// selected ones that have a debtor number; else none (all customers).
TVaresalgskunder VaelgVaresalgskunder(const TVaresalgKilde& kilde);

// The item sales from valg.FraDato to valg.TilDato (both included, never before the set's start):
// quantities and net amounts in the base currency (credit notes negative) per item, or per chosen
// customer, with totals. Rows whose quantity is 0 are left out of the printout unless
// valg.VisTomme. A lines file that cannot be read ends the summing; the rows keep what was added.
void OpbygVaresalg(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TVaresalgKilde& kilde,
                   const TVaresalgskunder& kunder, const TRapportValg& valg);
// The builder of kind 37: each build takes the customers afresh (VaelgVaresalgskunder), so a
// choice made in the card selection dialog counts at the rebuild its OK runs, and a choice
// emptied there lists all customers again.
RapportByggerFn VaresalgBygger(const TVaresalgKilde& kilde);

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "foundation/document_lists.h"
#include "reports/report_lines.h"

// The aged debtor and creditor lists (the open amounts of the posted documents spread over four
// due-date intervals per customer or supplier) and the balance list of a choice of cards.

namespace kvist {

class TRegIni;

inline constexpr int ArtDebitorAlder = 2;  // "Debitorliste, aldersfordelt"
inline constexpr int ArtKreditorAlder = 3; // "Kreditorliste, aldersfordelt"
inline constexpr int ArtSaldoliste = 34;   // "Saldoliste"

// The widths' keys under "Udskriv" and their defaults, the left margin first; the two aged lists
// share one default.
inline constexpr const char* KolAlderDebNoegle = "KolAlderDeb";
inline constexpr const char* KolAlderKredNoegle = "KolAlderKred";
inline constexpr const char* KolAlderStandard = "5,10,24,12,12,12,12,12";
inline constexpr const char* KolSaldolisteNoegle = "KolSaldoliste";
inline constexpr const char* KolSaldolisteStandard = "10,48,8,12,13,0,0,0,0";

// One line of an aged list: a debtor or creditor number with its four intervals and total (øre,
// credit notes negative), the card holding the number (0 and -1 when none). The totals entry has
// number 0 and comes first.
struct TAldersPost {
    quint32 Nr = 0;
    qint64 Interval[4] = {0, 0, 0, 0};
    qint64 Total = 0;
    quint32 Kortnr = 0;
    int Kortindeks = -1;
};

// The entries of an aged list: the totals entry, then one per number in card-list order (numbers
// without a card last, in the order met). Every document with a number and an open amount counts:
// in the base currency as it stands, else at its rate per 100 (halves away from zero). Interval 0
// holds what is due on or before t, 1 up to t + interval, 2 up to t + 2 x interval, 3 the later.
// Accumulated, interval 1 and 2 also hold the ones before them.
std::vector<TAldersPost> Aldersfordeling(const TFakturaListe& bilag, const QStringList& kortListe,
                                         const QString& basisvaluta, bool akkumuleret, int interval, double t);

// What the aged lists read of the open set; the lists outlive the report window.
struct TAldersKilde {
    const TFakturaListe* Bilag = nullptr;     // the sales documents (debtors) or purchase ones
    const QStringList* KortListe = nullptr;   // every card of the set
    QString Basisvaluta;
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr;   // the widths; none: the defaults
    double Nu = 0;                            // the moment of the title line; 0: now
};

// The aged lists at the window's date (valg.Dato), interval and accumulated option. Debtors count
// from the date less two intervals, creditors from the date itself. Fixed pitch or, with
// kommasepareret, one comma-text line of the captions and one per row and the totals.
void OpbygDebitorAlder(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TAldersKilde& kilde,
                       const TRapportValg& valg);
void OpbygKreditorAlder(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TAldersKilde& kilde,
                        const TRapportValg& valg);
// The builders of kinds 2 and 3 over the open set's lists.
RapportByggerFn DebitorAlderBygger(const TAldersKilde& kilde);
RapportByggerFn KreditorAlderBygger(const TAldersKilde& kilde);

// What the balance list reads: the cards it lists (a copy the report keeps; the window refreshes
// their balances at its date before each printed build) and how the choice is named.
struct TSaldolisteKilde {
    QString Mappe;                // the set folder ("debkredposter.dat"); empty: the balances as given
    QStringList Kort;             // the card lines to list
    int AntalKortIAlt = 0;        // the number of cards of the set
    QString Listetitel;           // the card page's current list title
    int AntalMarkerede = 0;       // the cards selected in the card list
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr;
    double Nu = 0;
};

// The text that names the cards of the balance list: "Hele kartoteket (n)" when it holds every
// card, else the list title and the number, with "markerede" when two or more were selected.
QString Kortvalgstekst(int antalIListen, int antalIAlt, const QString& listetitel, int antalMarkerede);

// The balance list of the cards at the date: name, number, the two balances, sales, purchases,
// address and postal code, with totals; a card with neither balance is left out unless
// valg.VisTomme.
void OpbygSaldoliste(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TSaldolisteKilde& kilde,
                     const QStringList& kort, const TRapportValg& valg);
// The builder of kind 34: a printed build first brings the cards' balances up to the window's date
// from the set's "debkredposter.dat" (a file that cannot be read throws FileError); the comma form
// takes them as they stand.
RapportByggerFn SaldolisteBygger(const TSaldolisteKilde& kilde);

} // namespace kvist

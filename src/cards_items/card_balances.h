#pragma once

// The four amounts of a card that follow the ledger and the documents: the debtor and creditor
// balance (fields 23 and 24, the sums of the card's records in "debkredposter.dat", debit positive)
// and the debtor and creditor turnover (fields 25 and 26, the posted documents of the period in the
// base currency, credit notes negative). Postings and documents move them one card at a time while
// they are posted; the recounts make them again from the files.
//
// Also the lookups of a card by its debtor or creditor number, by a field, by marked fields, and
// its groups and collective accounts.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "cards_items/card_lists.h"
#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;
class TIniStrList;

// ---- Lookups --------------------------------------------------------------------------------------

// The index in kortListe of the first card whose debtor number (field 19) or, failing that in the
// same card, creditor number (field 20) is the number's decimal text; -1 when none. kortnr receives
// the card's number (field 0, low 32 bits) when one is found.
int FindKortVedDebKredNr(const QStringList& kortListe, quint32 nr, quint32* kortnr = nullptr);
// The card number of that card; 0 when none.
quint32 KortnrForDebKredNr(const QStringList& kortListe, quint32 nr);
// Field felt of the card numbered kortnr into ud; ud is left as it was when there is no such card
// or the line has no such field.
void KortFelt(const QStringList& kortListe, quint32 kortnr, int felt, QString& ud);
// The index of the first card one of whose fields marked in maske (bit j for field j, the mask
// widened with its sign) equals tekst after upper-casing the field; -1 when none.
int FindKortVedFelter(const QStringList& kortListe, const QString& tekst, qint32 maske);
// The card's debtor group (field 10) or creditor group (field 11) into ud; ud becomes empty when no
// such group exists in the set's ini text. Unchanged when there is no such card.
void DebitorgruppeForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud);
void KreditorgruppeForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud);
// The "Samlekonto" of the card's debtor (creditor) group, empty when the group has none; unchanged
// when the card has no group of that kind.
void DebitorSamlekontoForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud);
void KreditorSamlekontoForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud);

// Adds a new card to the following year's "kartotek.dat" (in nytAarMappe, empty when it cannot be
// found). Every refusal and failure is told through svarer ("Fejl"); the card stays created in the
// open set. True when the card was added.
bool KopierKortTilNytAar(const QString& nytAarMappe, const QString& navn, const QString& linje, BeskedSvarer& svarer);

// ---- Moving the amounts with a posting -------------------------------------------------------

// A document's amount in the base currency: Brutto x Kurs / 100, halves away from zero, negated for
// credit notes (kinds 1 and 3).
qint64 BilagsbeloebIGrundvaluta(const TFakturaRec& rec);

// Adds a posted amount to the balance of the card holding the number (field 24 when it is the
// card's creditor number, else field 23). The changed line replaces its old line in VisteKort and
// KortSoegeresultat too. False when no card holds the number (nothing changes).
bool OpdaterKortSaldo(KortLister& k, quint32 nr, qint64 beloeb);
// Adds a posted document to its card's turnover and, unless kunOmsaetning, to its balance (a
// creditor's balance moves against the document). False when no card holds the document's number.
bool OpdaterKortEfterBilag(KortLister& k, const TFakturaRec& rec, bool kunOmsaetning);

// ---- Recounts ---------------------------------------------------------------------------------

// Progress of a recount: called now and then with the units done since the last call; false asks
// the recount to stop (it then changes nothing).
using TKortFremdrift = std::function<bool(qint64 trin)>;

// The sums per debtor or creditor number of a set's "debkredposter.dat" (records dated on or before
// dato; 0 counts all) and of its posted documents dated on or after the period's first day. A
// missing file counts as empty; a file that cannot be read throws FileError. Nothing when stopped.
struct TKortSummer;
class TKortoptaelling {
public:
    TKortoptaelling();
    ~TKortoptaelling();
    TKortoptaelling(const TKortoptaelling&) = delete;
    TKortoptaelling& operator=(const TKortoptaelling&) = delete;

    bool TaelPosteringer(const QString& mappe, double dato, const TKortFremdrift& fremdrift = {});
    bool TaelBilag(const QString& mappe, double periodeStart, const TKortFremdrift& fremdrift = {});
    // Sets fields 23 and 24 (after TaelPosteringer), 25 and 26 (after TaelBilag) of every line: the
    // sum of the card's number, or "0,00" when nothing was summed and the card carries the side's
    // mark (fields 21, 22), else empty.
    bool SaetSaldi(QStringList& kort, const TKortFremdrift& fremdrift = {}) const;
    bool SaetOmsaetning(QStringList& kort, const TKortFremdrift& fremdrift = {}) const;

private:
    TKortSummer* m;
};

// The card balances of a list from "debkredposter.dat" up to a date, 0 meaning all
// (BeregnKortSaldi). False when stopped, and the list is as it was.
bool BeregnKortSaldi(const QString& mappe, QStringList& kort, double dato, const TKortFremdrift& fremdrift = {});
// The turnover of every card of the list from the document files (BeregnKortOmsaetning).
bool BeregnKortOmsaetning(const QString& mappe, double periodeStart, QStringList& kort,
                          const TKortFremdrift& fremdrift = {});

// The whole recount of an open set's cards ("Opdater saldi i kartotek" and the opening after a
// year-end transfer): balances from every posting, turnover from the period's documents. Works on a
// copy and puts it in place only when it ran to the end: KortListe, and the changed lines in
// KortSoegeresultat and VisteKort. False when stopped (nothing changed).
bool BeregnAlleKortbeloeb(const QString& mappe, double periodeStart, KortLister& k,
                          const TKortFremdrift& fremdrift = {});
// The units of progress a whole recount reports: the cards twice, the posting records, half the
// document files' sizes in 96-byte units.
qint64 KortoptaellingTrin(const QString& mappe, const KortLister& k);

} // namespace kvist

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ledger/debkred_postings.h"
#include "ledger/journal_line.h"
#include "ledger/posting_files.h"

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;

// Journal lines become posting records here (LinjerTilPosteringer): the double entry, VAT split
// onto the VAT accounts, debtor and creditor numbers mapped onto their collective accounts with a
// second record for "debkredposter.dat", the settlement of the invoice named on a line and the case
// totals. It is a pure conversion: nothing is written to a file, no document and no case changes.
// The settlements and case movements a real posting brings are handed back as lists, for the
// writer to apply once every record is safely in its file (ledger/posting_engine.h).
//
// A journal line arrives as the ten-field comma text of the journal files and is read once into a
// TKladdelinje (ledger/journal_line.h); the conversion works on that record.

// What the conversion asks of the set it posts into.
struct TKonverteringsOpslag {
    const RegnskabsEgenskaber* Egenskaber = nullptr; // VAT codes, reconciliation and collective accounts
    const class Kontoplan* Kontoplanen = nullptr;    // VAT code and type of an account
    bool IngenMoms = false;                          // the set keeps no VAT
    // The collective account of the group of the card holding a debtor or creditor number; 0 when
    // none. Unset: no card is known.
    std::function<qint64(quint32 debKredNr)> SamlekontoForDebKredNr;
    // The in-memory document lists (unset: a set without documents).
    const TFakturaListe* Salgsbilag = nullptr;
    const TFakturaListe* Koebsbilag = nullptr;
    // The first panel of the status bar: the index (from 0) of the line being converted.
    std::function<void(int linje)> VisLinje;
};

// An invoice to settle with a posted amount (UdlignFaktura on the sales or the purchase list).
struct TUdligning {
    qint64 Fakturanr = 0;
    bool Kreditor = false;
    qint64 Beloeb = 0;
    friend bool operator==(const TUdligning&, const TUdligning&) = default;
};
// A posted amount for a case's totals (TilfoejSagsbevaegelse).
struct TSagsbevaegelse {
    qint32 Sag = 0;
    qint64 Beloeb = 0;
    friend bool operator==(const TSagsbevaegelse&, const TSagsbevaegelse&) = default;
};

// The outcome of a conversion.
struct TKonvertering {
    TPosteringsListe Poster;  // records for the account files, in the order made
    TPosteringsListe DebKred; // second records for "debkredposter.dat" (Nr of the record they copy)
    std::vector<int> Linjer;  // for each record of Poster, the line (from 1) it was made from
    std::vector<TUdligning> Udligninger;
    std::vector<TSagsbevaegelse> Sagsbevaegelser;
    bool BilagUdlignet = false; // some line settled an invoice (the run rewrites the document files)
    void ryd();
};

// Converts every line in list order (TfrmKvist.LinjerTilPosteringer). The serial counter starts at
// startNr (the set's posting count); each record of Poster gets the next value. With medDebKred
// (a real posting) the debtor/creditor copies are made and the settlements and case movements are
// collected; without it (a simulated posting) only the records are made. False as soon as a side
// fails (a VAT code without a usable VAT account: its message has been shown through svarer); the
// lists then hold what was made before. Throws EMomsPaaDebKred for a debtor or creditor record that
// would carry VAT.
bool LinjerTilPosteringer(const std::vector<TKladdelinje>& linjer, TKonvertering& ud, quint32 startNr,
                          bool medDebKred, const TKonverteringsOpslag& opslag, BeskedSvarer& svarer);
// The same from the journal's comma texts, every line read first: throws ConversionError naming the
// line (counted from 1) and the field when a field that must be a number is not one, before any
// record is made.
bool LinjerTilPosteringer(const QStringList& linjer, TKonvertering& ud, quint32 startNr, bool medDebKred,
                          const TKonverteringsOpslag& opslag, BeskedSvarer& svarer);

// Applies the settlements to the document lists (a list that is null is skipped).
void UdfoerUdligninger(const std::vector<TUdligning>& udligninger, TFakturaListe* salgsbilag,
                       TFakturaListe* koebsbilag);

} // namespace kvist

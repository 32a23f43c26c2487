#pragma once

#include <QString>
#include <QtGlobal>

#include "ledger/posting_files.h"

namespace kvist {

class BeskedSvarer;
class Momskoder;
class TRegnskab;

// Late entries ("efterposteringer"): postings made in a year after it was closed, carried into its
// following year as copies whose texts begin "EP: ".

// What the copies are built from.
struct TEfterposteringsGrundlag {
    QString mappe;                       // the closed year's folder
    const Momskoder* moms = nullptr;     // its VAT codes (which accounts are VAT accounts)
    double slutDato = 0;                 // its last day: the VAT accounts' balances are taken there
    quint32 sidsteNr = 0;                // "SidsteNr": postings above it are not carried yet
    qint64 resultatkonto = 0;            // operating accounts land here
    qint64 momsOverfoerselskonto = 0;    // VAT was moved at closing onto this account; 0: none
    double startDato = 0;                // the following year's first day
};

// The copies for the following year, in the order read (chart order, then file order), then the
// two postings of each VAT account's øre difference. antal is the number of late entries (without
// the øre differences).
struct TEfterposteringer {
    TPosteringsListe poster;
    int antal = 0;
};

// The text of a carried late entry: "EP: " and as much of the text as leaves 40 characters.
QString EfterposteringsTekst(const QString& tekst);

// Builds the copies (no file is written): every posting of the year's Drift and Status accounts
// with a serial number above sidsteNr, dated the start date, voucher number 0, line id 0, case 0,
// an operating account becoming the result account and, with a VAT transfer account, a VAT
// account becoming the transfer account; then for each such VAT account with a non-zero carried
// total t the øre difference d = K(b) - K(b - t) - t (b its balance at the end date, K the whole
// kroner) on the transfer account and -d on the VAT account, so the transfer account holds
// exactly the whole kroner of the VAT account's final balance. Serial numbers follow taeller,
// which is left at the last one given. Throws FileError when a posting file cannot be read.
TEfterposteringer BeregnEfterposteringer(const TEfterposteringsGrundlag& g, quint32& taeller);

// Carries the late entries of the open closed set into its following year (Efterposter): finds
// the following year by "NyOpretDato" in dataMappe, takes it (its files and its set lock), checks
// it, appends the copies to its posting files, computes its chart balances as of today + 365 days
// and writes its posting count and control file; then "SidsteNr" of this set. A failure at any
// write puts the following year's files back as they were (nothing is carried, "SidsteNr" stays)
// and is told through svarer. True when the entries were carried.
bool Efterposter(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer);

// How many postings of the set in mappe lie above its "SidsteNr", not carried into the following
// year yet (0 when none). Throws KvistError when they cannot be counted.
qint64 PosterIkkeOverfoert(const QString& mappe);

// The command "Overfør efterposteringer" (actEfterposterExecute): with postings above "SidsteNr"
// asks, and on Yes carries them; otherwise tells there is nothing to carry.
bool OverfoerEfterposteringer(TRegnskab& regnskab, const QString& dataMappe, BeskedSvarer& svarer);

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ledger/page_info_line.h"

// The journal printouts: every posted journal line, the last posted journal, or the open journal,
// as fixed-pitch lines, and the journal's lines as comma text with readable dates.

namespace kvist {

class TKladde;
class TRegIni;

// Printout kinds of the journal.
inline constexpr int ArtAlleKladder = 1;   // the archive "kladder.dat"
inline constexpr int ArtSidsteKladde = 15; // "kladde.BAK", the last posted journal
inline constexpr int ArtAabenKladde = 18;  // the open journal

// The journal printouts' widths (Dato, Bilag, Tekst, Konto, Moms, Debet, Kredit,
// Afstemningskonto, Faktura, Sag) after the left margin.
inline constexpr const char* KolKladdeNoegle = "KolKladde";
inline constexpr const char* KolKladdeStandard = "6,10,5,20,22,4,9,9,9,5,5";

// What the journal printouts read of the open set.
struct TKladdeKilde {
    QString Mappe;             // the set folder, with its separator
    TKladde* Kladde = nullptr; // the open journal (kind 18)
    QString Regnskabsnavn;
    bool IngenMoms = false; // no VAT column
    // The name of a Drift or Status account, and of the card holding a debtor or creditor number.
    std::function<QString(qint64)> KontoNavn;
    std::function<QString(qint64)> KortNavn;
    // The reconciliation accounts with their balances before the journal (kind 18's tail); the
    // panel is told when their totals were brought up to date.
    std::vector<AfstemningsPost> Afstemningskonti;
    std::function<void()> AfstemningstotalerOpdateret;
    const TRegIni* Indstillinger = nullptr; // the widths; none: the defaults
};

// Builds the header lines and the body lines of a journal printout of kind 1, 15 or 18. Kind 18
// writes the open journal to "kladde.TMP" in the set folder first, prints that and removes it
// again (the lines are made before anything is printed, so nothing is left behind when the
// printout is then cancelled). A missing file
// gives the header and the closing rule only. Throws FileError when a file cannot be read or
// written.
void OpbygKladdeudskrift(QStringList& linjer, QStringList& hoved, int art, const TKladdeKilde& kilde);

// The journal file a printout of kind 1 ("kladder.dat"), 15 ("kladde.BAK") or 18 ("kladde.TMP")
// reads in the set folder, found whatever the letter case of its name on disk. Throws FileError
// when it is a symbolic link.
QString KladdefilTilUdskrift(int art, const QString& mappe);

// A journal file's lines with field 0, the day number, as its date text (empty when it is no
// date). A missing file gives no lines. Throws FileError.
QStringList IndlaesKladdelinjer(const QString& fil);

// The open journal's lines as its file would hold them, but with the dates as text; false when
// the journal cannot be read into lines.
bool KladdelinjerMedDatotekst(TKladde& kladde, QStringList& linjer);

} // namespace kvist

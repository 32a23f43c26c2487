#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "reports/report_lines.h"

// The stock value of the items with stock control, and the logged runs of the items page's stock
// adjustment ("lagerreg.dat") and price adjustment ("prisjust.dat").

namespace kvist {

class TRegIni;
struct VareLister;

inline constexpr int ArtLagerregulering = 26;
inline constexpr int ArtLagervaerdi = 27;
inline constexpr int ArtPrisjustering = 31;

// The widths' keys under "Udskriv" and their defaults, the left margin first.
inline constexpr const char* KolLagerRegNoegle = "KolLagerReg";
inline constexpr const char* KolLagerRegStandard = "10,8,32,10,9,7,13,12";
inline constexpr const char* KolLagerVaerdiNoegle = "KolLagerVaerdi";
inline constexpr const char* KolLagerVaerdiStandard = "10,8,32,10,8,10";
inline constexpr const char* KolPrisJustNoegle = "KolPrisJust";
inline constexpr const char* KolPrisJustStandard = "10,8,32,8";

// ---- Stock value ----------------------------------------------------------------------------

// The rate per 100 of every purchase currency the stock value needs (items with stock control
// whose purchase currency is given and is not the base currency), keyed by the code in capitals.
// Asked for through hentKurs once per currency, before anything is built, so a question for a
// missing rate (and the keeping of the rate the user gives) never falls inside a rebuild. An
// AbortError of hentKurs passes through.
std::map<QString, double> LagervaerdiKurser(const QStringList& vareListe, const QString& basisvaluta,
                                            const std::function<double(const QString& valuta)>& hentKurs);

struct TLagervaerdiKilde {
    const VareLister* Varer = nullptr;
    QString Basisvaluta;
    std::map<QString, double> Kurser; // LagervaerdiKurser's answer
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr;
    double Nu = 0; // the moment of the title line; 0: now
};

// Every item with stock control valued at its purchase price in the base currency: number, name,
// stock, price, value, and the total. A stock that cannot be read or is negative counts 0. A
// currency missing from the rates throws KvistError (ask for the rates first).
void OpbygLagervaerdi(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TLagervaerdiKilde& kilde);
RapportByggerFn LagervaerdiBygger(const TLagervaerdiKilde& kilde);

// ---- The logged runs ------------------------------------------------------------------------

// One run of a log: its time line as it stands (the serial date and time) and as shown.
struct TRapportblok {
    QString Tid;
    QString Tekst; // the date, and the time when it is not midnight
    int Linje = 0; // index of the time line in the log
};

struct TRapportlog {
    QString Fil;
    QStringList Linjer;
    std::vector<TRapportblok> Blokke; // in file order
};

// The set's "lagerreg.dat" or "prisjust.dat" with its runs; nothing when the file is missing. A
// file that cannot be read, or a run whose time is no date, throws FileError naming the file.
std::optional<TRapportlog> IndlaesRapportblokke(const QString& fil);
std::optional<TRapportlog> FindLagerreguleringer(const QString& mappe);
std::optional<TRapportlog> FindPrisjusteringer(const QString& mappe);
// What the choice box lists for a log: one entry per run, in file order (select the last).
QStringList Rapportblokvalg(const TRapportlog& log);
// The report's title for the chosen run: the report name, a blank and the run's text with every
// ":" made ".".
QString Lograpporttitel(int art, const QString& bloktekst);

struct TLograpportKilde {
    TRapportlog Log;
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr;
    double Nu = 0;
};

// The run whose time line is blok, fixed pitch or (kommasepareret) its time, caption row and rows
// exactly as logged. False when the log has no such run. A price run whose column count is no
// whole number throws FileError naming the file.
bool OpbygLagerregulering(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                          const TLograpportKilde& kilde, const QString& blok);
bool OpbygPrisjustering(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                        const TLograpportKilde& kilde, const QString& blok);
// The builders of kinds 26 and 31: the run is the one at valg.AfdIndeks of the choice box listing
// Rapportblokvalg (no empty entry); an index outside it builds nothing.
RapportByggerFn LagerreguleringBygger(const TLograpportKilde& kilde);
RapportByggerFn PrisjusteringBygger(const TLograpportKilde& kilde);

} // namespace kvist

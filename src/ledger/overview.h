#pragma once

// The overview page's engine: each account's movements per month, ISO week or day of the month,
// the list with its totals, the chart's title and bars, the order of the list, the four top-5
// lists of the card index and today's figures of the documents. No windows here.

#include <QString>
#include <QStringList>
#include <QtEndian>
#include <QtGlobal>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/document_lists.h"

struct stat;

namespace kvist {

class Kontoplan;

// The period choice: the index of the period combo.
inline constexpr int OversigtHelePerioden = 0; // twelve month columns
inline constexpr int OversigtUger = 13;        // the ISO weeks of the year
// 1 .. 12: the days of that month.

// The period combo's items: "Hele perioden", the month names, "Ugeoversigt".
QStringList OversigtPeriodeNavne();

// The ISO weeks of a year: 53 when 1 January is a Thursday, or a Wednesday in a leap year.
int IsoUgerIAar(int aar);
// The number of period columns of a choice in a set that ends on slutDato.
int OversigtKolonneAntal(int valg, double slutDato);
// The captions of the period columns: month names; "Uge 1" ...; days "1-3", "2-3", ...
QStringList OversigtKolonneTekster(int valg, double slutDato);

// The sums by day of a set's posting files, gathered while another reading goes through every
// record anyway (the damage search of the opening), so that the overview shown when the set opens
// reads no file a second time. A file is known by its device, file number, size and change times:
// one changed since it was gathered, or not gathered, is read as before. A file is only kept when the
// sum of its amounts' sizes fits in 64 bits (then no sum of its amounts in any order leaves them, and
// the sums by day give what the records give), its dates are days and it has not too many days.
// The days near the file's first are summed in a window indexed by day (a record costs an addition
// and no search); a day outside it is kept in a list put together at the end.
class TDagssummer {
public:
    struct Fil {
        bool harFoerste = false;
        qint64 foersteDag = 0;    // the first record's day serial (floor of its date) and amount
        qint64 foersteBeloeb = 0;
        // (day serial, sum) of the later records, by day; kept in the gathering's own blocks.
        std::span<const std::pair<qint64, qint64>> dage;
    };

    // Gathering one file: Begynd with its open descriptor (or what fstat gave for it), PostBlok for
    // every block of whole records in file order, Slut.
    void Begynd(int fd);
    void Begynd(const struct ::stat& st);
    // hverPost(p) is called for every record of the block in the same pass, for the reading's own
    // look at it.
    template <typename F> void PostBlok(const char* poster, qint64 antal, F&& hverPost);
    void PostBlok(const char* poster, qint64 antal) {
        PostBlok(poster, antal, [](const char*) {});
    }
    void Slut();
    // The sums of the file at that path, when it is still as it was gathered.
    const Fil* Find(const QString& fil) const;
    // The same for each of several files of the folder (null where a file is not as gathered), in
    // their order.
    std::vector<const Fil*> FindAlle(const QString& mappe, const QStringList& filer) const;
    void Ryd() {
        m_filer.clear();
        m_poster = 0;
        m_blokke.clear();
        m_blokPlads = nullptr;
        m_blokLedig = 0;
    }
    // Takes over the files another gathering kept (one of several gathering side by side).
    void Flet(TDagssummer& andre);

private:
    struct Noegle {
        quint64 enhed = 0, nr = 0;
        bool operator==(const Noegle&) const = default;
    };
    struct NoegleHash {
        size_t operator()(const Noegle& n) const { return std::hash<quint64>()(n.enhed * 1000003u ^ n.nr); }
    };
    struct Kendt {
        qint64 stoerrelse = 0, aendret = 0, status = 0;
        Fil fil;
    };
    static constexpr size_t MaksDagsposter = size_t(1) << 20; // for every file together
    std::unordered_map<Noegle, Kendt, NoegleHash> m_filer;
    size_t m_poster = 0;
    // The files' days, one block after the other (a block per many files, not a list per file).
    using Dag = std::pair<qint64, qint64>;
    std::vector<std::shared_ptr<Dag[]>> m_blokke;
    Dag* m_blokPlads = nullptr;
    size_t m_blokLedig = 0;
    std::span<const Dag> gemDage(const std::vector<Dag>& dage);
    // The days of the file being gathered, before they go to a block.
    std::vector<Dag> m_dage;
    // The file being gathered.
    bool m_samler = false;
    bool m_harNoegle = false;
    Noegle m_noegle;
    Kendt m_ny;
    bool m_foerste = true;
    qint64 m_storrelser = 0;
    // The window: Vindue days from m_fra and their sums (added without sign, as their sizes fit); a
    // day whose records sum to 0 adds nothing to any table and is not kept. Each day has Spor sums
    // side by side, record i of a block adding to sum i % Spor: records of one day follow each other,
    // and one sum for them all would have each addition wait for the one before. Empty again after
    // every file.
    static constexpr qint64 Vindue = 4096;
    static constexpr qint64 Spor = 4;
    std::vector<quint64> m_dagSum; // Vindue * Spor
    quint64 dagSum(qint64 plads) const {
        const quint64* s = m_dagSum.data() + plads * Spor;
        return s[0] + s[1] + s[2] + s[3];
    }
    qint64 m_fra = 0;
    qint64 m_lav = Vindue, m_hoej = -1; // the places a record fell on lie within these
    bool m_harVindue = false;
    bool m_vindueBrugt = false;
    void rydVindue();
    void saetVindue(double dato);
    bool udenforVindue(qint64 dag, qint64 beloeb);
    // Days of the years 1 to 9999 only; anything else is damage the search reports.
    static bool dagsDato(double dato) { return dato >= -693593 && dato < 2958466; }
    // The floor of a date that is a day as above.
    static qint64 dagsGulv(double dato) {
        qint64 z = qint64(dato);
        z -= double(z) > dato;
        return z;
    }
    // The sums of the file stat saw, when it is still as it was gathered.
    const Fil* somSamlet(const struct ::stat& st) const;
    static quint64 storrelse(qint64 beloeb) { return beloeb < 0 ? 0 - quint64(beloeb) : quint64(beloeb); }
};

template <typename F> void TDagssummer::PostBlok(const char* poster, qint64 antal, F&& hverPost) {
    constexpr qint64 Stoerrelse = 96; // a posting record
    const char* p = poster;
    const char* const slut = poster + (antal > 0 ? antal : 0) * Stoerrelse;
    if (!m_samler) {
        for (; p < slut; p += Stoerrelse)
            hverPost(p);
        return;
    }
    // The sizes of the block's amounts, summed without sign (a size is at most 2^63, a carry out is
    // marked) and held against 63 bits at its end: a file whose sizes leave them is not kept,
    // whichever record it was that took them there.
    quint64 storrelser = 0;
    bool fejl = false;
    if (m_foerste && p < slut) {
        const double dato = qFromLittleEndian<double>(p);
        const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
        fejl = !dagsDato(dato);
        storrelser = storrelse(beloeb);
        m_foerste = false;
        m_ny.fil.harFoerste = true;
        m_ny.fil.foersteDag = fejl ? 0 : dagsGulv(dato);
        m_ny.fil.foersteBeloeb = beloeb;
        hverPost(p);
        p += Stoerrelse;
    }
    if (p < slut && !m_harVindue) saetVindue(dagsDato(qFromLittleEndian<double>(p)) ? qFromLittleEndian<double>(p) : 0.0);
    quint64* const sum = m_dagSum.data();
    const qint64 fra = m_fra;
    qint64 lav = m_lav, hoej = m_hoej;
    bool samler = true;
    // A record on a day of the window is added to its day's place without a branch on whether the
    // day changed (files mostly hold a few records a day, so that branch would often go wrong); a
    // day outside goes to the list.
    for (qint64 spor = 0; p < slut; p += Stoerrelse, spor = (spor + 1) & (Spor - 1)) {
        hverPost(p);
        const double dato = qFromLittleEndian<double>(p);
        const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
        const bool dag = dagsDato(dato);
        fejl |= !dag;
        fejl |= __builtin_add_overflow(storrelser, storrelse(beloeb), &storrelser);
        const qint64 z = dagsGulv(dag ? dato : 0.0);
        const qint64 plads = z - fra;
        if (quint64(plads) < quint64(Vindue)) [[likely]] {
            sum[plads * Spor + spor] += quint64(beloeb);
            lav = plads < lav ? plads : lav;
            hoej = plads > hoej ? plads : hoej;
        } else if (samler) {
            samler = udenforVindue(z, beloeb);
        }
    }
    m_lav = lav;
    m_hoej = hoej;
    m_vindueBrugt = m_vindueBrugt || m_harVindue;
    if (!samler || fejl || storrelser > quint64(std::numeric_limits<qint64>::max() - m_storrelser)) {
        m_samler = false;
        return;
    }
    m_storrelser += qint64(storrelser);
}

// One row per account: [0] number, [1 .. n] the movement of each period column in øre, [n + 1]
// the balance (opening balance plus every movement counted in the columns).
using TKontoMdr = std::vector<std::vector<qint64>>;

// The period table of every Drift and Status account of the chart numbered foerste .. sidste, in
// chart order, read from the set folder's posting files (each once, from the start). A Status
// account's first record dated on the set's start date is its opening balance: it goes into the
// balance with the whole-period and week choices and is left out with a month. With weeks a record
// goes into the column of its ISO week number, so one of week 53 in a set whose year has 52 weeks
// (1 January 2027 lies in week 53 of 2026) counts in the balance only. 29 February of another year
// counts in the last day of a February of 28. Throws FileError for a posting file that cannot be
// read or whose sum overflows.
// With summer, a file still as it was gathered there is taken from its sums by day instead.
TKontoMdr IndlaesKontoMdr(const Kontoplan& kontoplan, const QString& mappe, qint64 foerste, qint64 sidste,
                          int valg, double startDato, double slutDato, const TDagssummer* summer = nullptr);

// The shown list: one line per account that passes, then "Akkumuleret".
struct TOversigtLinje {
    QString nr;
    QString navn;
    std::vector<qint64> kolonner; // the n period columns
    qint64 saldo = 0;
};
struct TOversigt {
    int valg = OversigtHelePerioden;
    int antalKolonner = 0;
    std::vector<TOversigtLinje> linjer;     // the accounts shown, then the totals line
    std::array<qint64, 54> kolonneSummer{}; // [1 .. 53]: the total of each column of the rows shown
};

// The list of a period table. valgteKonti (",n1,n2,", empty: all rows) keeps only the accounts it
// names; without visTomme an account whose columns are all 0 is left out. The last line is
// "Akkumuleret" with "-" as its name, the column totals and their sum. navn gives an account's name.
// Throws KvistError when a total leaves 64 bits.
TOversigt LavOversigt(const TKontoMdr& tabel, int antalKolonner, int valg, const QString& valgteKonti,
                      bool visTomme, const std::function<QString(const QString& nr)>& navn);

// The chart's title: "Konto 1000-1999, debet netto pr. måned", or with chosen accounts their list
// (without the outer commas, cut to 60 characters with "." added when longer).
QString SoejlediagramTitel(const QString& start, const QString& slut, const QString& valgteKonti, bool debet,
                           int valg);
// One bar per period column in kroner: the column's total, negated for credit; below 0 is 0.
std::vector<double> SoejlediagramVaerdier(const TOversigt& oversigt, bool debet);

// The order of two list lines by a column (0 number, 1 name, 2 .. the amounts), times retning
// (-1 or 1). The lines are the texts of a row: number, name, then the amount columns.
int SammenlignOversigtLinjer(const QStringList& a, const QStringList& b, int kolonne, int retning);

// "Du skal angive, hvilket kontointerval ..." for an account field that reads as no number.
QString UgyldigtKontointervalTekst(const QString& felt, const QString& tekst);

// ---- Top-5 lists ---------------------------------------------------------------------------------

struct TTop5Plads {
    QString navn;     // empty for an empty place
    qint64 beloeb = 0;
    qint64 kortnr = 0;
};
using TTop5 = std::array<TTop5Plads, 5>;
struct TTop5Lister {
    TTop5 salg, koeb, tilgode, gaeld;
};
// Offers a card to a table: it takes the first place whose amount is strictly smaller than its own.
void IndsaetITop5(TTop5& tabel, const QString& navn, qint64 kortnr, qint64 beloeb);
// The four tables over the card lines: debtor turnover, creditor turnover, debtor balance and
// minus the creditor balance (card fields 25, 26, 23, 24).
TTop5Lister UdfyldTop5Lister(const QStringList& kortListe);

// ---- Today's figures -----------------------------------------------------------------------------

struct TDagensTalLinje {
    QString aktivitet;
    int antalIDag = 0;
    qint64 beloebIDag = 0;
    int antalIGaar = 0;
    qint64 beloebIGaar = 0;
};
// The four rows of "Dagens tal" over the posted documents of the sales and purchase lists.
std::array<TDagensTalLinje, 4> UdfyldDagensTal(const TFakturaListe& salg, const TFakturaListe& koeb, double idag);

} // namespace kvist

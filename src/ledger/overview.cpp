/*
 * Works out the figures of the overview pages: account sums per month, week or day, bar chart
 * values, the top-five lists and today's invoice figures. TDagssummer keeps sums per day for
 * posting files, gathered between Begynd and Slut, and hands them out only while the file on disk
 * still looks the same. IndlaesKontoMdr builds one row per account from those sums, or from the
 * records where there are none, and LavOversigt turns the rows into lines and totals that the
 * chart functions read. Amounts are whole øre in 64 bits, and a total that would overflow raises
 * KvistError instead of wrapping.
 */
#include "ledger/overview.h"

#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <sys/stat.h>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/side_by_side.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"

namespace kvist {

namespace {

// Day serial 25569 is 1 January 1970.
constexpr qint64 Serial1970 = 25569;

// Counts days from 1 January 1970 with the year starting on 1 March, so that the leap day falls
// last. For 1 January 1970, y becomes 1969, era is 4, yoe 369 and doy 306, which gives doe 135080;
// 4 * 146097 + 135080 - 719468 is 0.
qint64 dageFraCivil(qint64 y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division in C++ rounds towards zero; taking 399 off a negative year first makes it round
    // down, so yoe stays within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// The reverse of dageFraCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// 1 January; the year is raised by one because January and February belong to the March year
// before.
void civilFraDage(qint64 z, int& y, int& m, int& d) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(qint64(yoe) + era * 400 + (m <= 2));
}

bool skudaar(int aar) {
    return (aar % 4 == 0 && aar % 100 != 0) || aar % 400 == 0;
}

// The ISO week of a day counted from 1970.
int isoUge(qint64 z, int aar) {
    const int ugedag = int(((z % 7) + 7 + 3) % 7) + 1; // Monday 1 .. Sunday 7; 1970-01-01 was a Thursday
    const int dagIAar = int(z - dageFraCivil(aar, 1, 1)) + 1;
    // The result can fall outside the year. 1 January 2021, a Friday, gives (1 - 5 + 10) / 7 = 0
    // and so belongs to the last week of 2020, week 53. 31 December 2024, a Tuesday, gives 53 in a
    // year of 52 weeks and becomes week 1.
    const int uge = (dagIAar - ugedag + 10) / 7;
    if (uge < 1) return IsoUgerIAar(aar - 1);
    if (uge > IsoUgerIAar(aar)) return 1;
    return uge;
}

// A record's day, checked: the serials of the years 100 to 9999 only.
bool dagAf(double dato, qint64& z) {
    // The finite check comes first because converting NaN or infinity to an integer is undefined.
    // The lower bound is included and the upper is not; floor then drops the time of day.
    if (!std::isfinite(dato) || dato < -657434 || dato >= 2958466) return false;
    z = qint64(std::floor(dato)) - Serial1970;
    return true;
}

// The column of one day for a choice; 0 when the record is not counted. The days met are kept in a
// small table (a set's days recur in every account's file), so the calendar is worked out about once
// per day of the period, not once per record.
class KolonneFinder {
public:
    // Slots start with a value no checked day can have, so an unused slot is never taken for a
    // hit.
    KolonneFinder(int valg, int n) : m_valg(valg), m_n(n) { m_dag.fill(std::numeric_limits<qint64>::min()); }
    int operator()(qint64 z) {
        // The low 11 bits of the day pick the slot, for days before 1970 too. Any 2048 days in a
        // row have a slot each; days exactly 2048 apart push each other out, which costs a new
        // calculation but never gives a wrong column.
        const size_t i = size_t(z) & (Pladser - 1);
        if (m_dag[i] != z) {
            m_dag[i] = z;
            m_kolonne[i] = beregn(z);
        }
        return m_kolonne[i];
    }

private:
    static constexpr size_t Pladser = 2048;
    int beregn(qint64 z) const {
        int y = 0, m = 0, d = 0;
        civilFraDage(z, y, m, d);
        // Only the calendar month counts, not the year: January postings from two different years
        // land in the same column.
        if (m_valg == OversigtHelePerioden) return m;
        // Week 53 of a year of 52 weeks is the cell after the last column: the balance only.
        if (m_valg == OversigtUger) return isoUge(z, y);
        // The number of columns follows the year of the end date. With 28 columns, a posting on 29
        // February of a leap year is put in column 28 rather than past the last one.
        return m == m_valg ? std::min(d, m_n) : 0;
    }

    int m_valg;
    int m_n;
    std::array<qint64, Pladser> m_dag;
    std::array<int, Pladser> m_kolonne{};
};

[[noreturn]] void sumForStor() {
    throw KvistError(txt::OversigtSumForStor());
}

// All sums of the overview go through this check, since a silently wrapped total would look like
// an ordinary amount.
inline void laegTil(qint64& sum, qint64 beloeb) {
    if (__builtin_add_overflow(sum, beloeb, &sum)) sumForStor();
}

// An end date that is out of range falls back on the current year, so a column count can still be
// given.
int slutAar(double slutDato) {
    qint64 z = 0;
    if (!dagAf(slutDato, z)) return QDate::currentDate().year();
    int y = 0, m = 0, d = 0;
    civilFraDage(z, y, m, d);
    return y;
}

} // namespace

// The order matters: the whole period comes first and the months follow at positions 1 to 12, the
// numbers valg uses for them.
QStringList OversigtPeriodeNavne() {
    QStringList navne{txt::HelePerioden()};
    navne += MaanedsNavne();
    navne += txt::Ugeoversigt();
    return navne;
}

int IsoUgerIAar(int aar) {
    // A year has 53 weeks when 1 January is a Thursday, as in 2026, or a Wednesday in a leap year,
    // as in 2020.
    const int ugedag = int(((dageFraCivil(aar, 1, 1) % 7) + 7 + 3) % 7) + 1;
    return ugedag == 4 || (ugedag == 3 && skudaar(aar)) ? 53 : 52;
}

int OversigtKolonneAntal(int valg, double slutDato) {
    if (valg == OversigtHelePerioden) return 12;
    if (valg == OversigtUger) return IsoUgerIAar(slutAar(slutDato));
    if (valg >= 1 && valg <= 12) return DaysInMonth(slutAar(slutDato), valg);
    // A choice outside the known ones is treated like the whole period, matching the month names
    // that OversigtKolonneTekster gives it.
    return 12;
}

QStringList OversigtKolonneTekster(int valg, double slutDato) {
    const int n = OversigtKolonneAntal(valg, slutDato);
    QStringList t;
    if (valg == OversigtUger) {
        for (int i = 1; i <= n; ++i)
            t << txt::Uge() + u' ' + QString::number(i);
    } else if (valg >= 1 && valg <= 12) {
        // With a full stop as separator the date also ends in one, "5.3."; with a hyphen it is
        // "5-3".
        const QString punktum = DateSeparator == u'.' ? QStringLiteral(".") : QString();
        for (int i = 1; i <= n; ++i)
            t << QString::number(i) + DateSeparator + QString::number(valg) + punktum;
    } else {
        t = MaanedsNavne();
    }
    return t;
}

namespace {

qint64 oversigtNs(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

static_assert(TPostering::Stoerrelse == 96, "the day sums read posting records of 96 bytes");

// Both flags are cleared first, so when the file cannot be looked at, Slut stores nothing and
// leaves earlier entries alone.
void TDagssummer::Begynd(int fd) {
    m_samler = false;
    m_harNoegle = false;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return;
    Begynd(st);
}

// A file is known by device and inode, not by its path. Its size and its modification and
// status-change times are noted here, and somSamlet compares them later to tell whether the sums
// still hold.
void TDagssummer::Begynd(const struct ::stat& st) {
    rydVindue();
    m_noegle = {quint64(st.st_dev), quint64(st.st_ino)};
    m_ny = Kendt{};
    m_dage.clear();
    m_ny.stoerrelse = st.st_size;
    m_ny.aendret = oversigtNs(st.st_mtim);
    m_ny.status = oversigtNs(st.st_ctim);
    m_foerste = true;
    m_storrelser = 0;
    m_harVindue = false;
    m_samler = true;
    m_harNoegle = true;
}

void TDagssummer::rydVindue() {
    if (!m_vindueBrugt) return;
    // Only the days between the lowest and highest one used are zeroed, which spares clearing the
    // whole window for every small file. The empty state is m_lav above m_hoej, so the first day
    // used sets both.
    if (m_lav <= m_hoej) {
        std::fill(m_dagSum.begin() + m_lav * Spor, m_dagSum.begin() + (m_hoej + 1) * Spor, 0);
    }
    m_lav = Vindue;
    m_hoej = -1;
    m_vindueBrugt = false;
}

void TDagssummer::saetVindue(double dato) {
    // The array is made on first need and then reused from file to file; rydVindue keeps it zeroed
    // in between.
    if (m_dagSum.empty()) {
        m_dagSum.assign(size_t(Vindue * Spor), 0);
    }
    // The window reaches both ways from the second record's day: files are mostly in date order.
    m_fra = dagsGulv(dato) - Vindue / 8;
    // The window begins an eighth of its length before the day given, leaving seven eighths for
    // later days.
    m_harVindue = true;
}

// A day outside the window can turn up in several separate runs; Slut joins them. False means that
// the entry would go past MaksDagsposter and was not added.
bool TDagssummer::udenforVindue(qint64 dag, qint64 beloeb) {
    // By runs of one day, as they come.
    std::vector<Dag>& udenfor = m_dage;
    if (!udenfor.empty() && udenfor.back().first == dag) {
        // Added as unsigned numbers, where passing 64 bits wraps by definition; signed overflow
        // would be undefined.
        udenfor.back().second = qint64(quint64(udenfor.back().second) + quint64(beloeb));
        return true;
    }
    if (m_poster + udenfor.size() >= MaksDagsposter) return false;
    udenfor.emplace_back(dag, beloeb);
    return true;
}

void TDagssummer::Slut() {
    if (!m_harNoegle) {
        rydVindue();
        return;
    }
    m_harNoegle = false;
    // The gathering was given up after Begynd. An older entry for the same file is removed as
    // well, so that the file is read record by record.
    if (!m_samler) {
        rydVindue();
        m_filer.erase(m_noegle);
        return;
    }
    m_samler = false;
    std::vector<Dag>& d = m_dage;
    const bool harUdenfor = !d.empty();
    if (m_vindueBrugt) {
        d.reserve(d.size() + size_t(std::max<qint64>(m_hoej - m_lav + 1, 0)));
        // Days whose sum is zero are left out, as they change no column.
        for (qint64 i = m_lav; i <= m_hoej; ++i)
            if (const quint64 sum = dagSum(i)) d.emplace_back(m_fra + i, qint64(sum));
        rydVindue();
    }
    if (harUdenfor) {
        // Days from outside the window put in order and together. No sum leaves 64 bits (see above).
        std::sort(d.begin(), d.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Equal days are now neighbours and are folded in place: entries for days 5, 3 and 5 sort
        // to 3, 5, 5 and end as two entries, with ud as the new length.
        size_t ud = 0;
        for (size_t i = 0; i < d.size(); ++i) {
            if (ud > 0 && d[ud - 1].first == d[i].first)
                d[ud - 1].second += d[i].second;
            else
                d[ud++] = d[i];
        }
        d.resize(ud);
    }
    // Past the limit the file is forgotten rather than stored in part, since an incomplete list of
    // days would give wrong sums.
    if (m_poster + d.size() > MaksDagsposter) {
        m_filer.erase(m_noegle);
        m_ny = Kendt{};
        d.clear();
        return;
    }
    m_poster += d.size();
    // The days must be copied into a block before m_dage is cleared; the entry holds only a span,
    // not the days themselves.
    m_ny.fil.dage = gemDage(d);
    d.clear();
    if (m_filer.empty()) m_filer.reserve(1024);
    m_filer.insert_or_assign(m_noegle, std::move(m_ny));
    m_ny = Kendt{};
}

// Returns a view into a block that is not moved or resized afterwards, so spans given out earlier
// stay valid while new days are added. When a list does not fit in what is left of the block, a
// new one is started and the rest of the old stays unused.
std::span<const TDagssummer::Dag> TDagssummer::gemDage(const std::vector<Dag>& dage) {
    if (dage.empty()) return {};
    if (dage.size() > m_blokLedig) {
        // The first block small; the later ones of a large set large.
        constexpr size_t DageIBlok = 1024;
        constexpr size_t DageIStorBlok = (size_t(2) << 20) / sizeof(Dag);
        // The larger of the two sizes, so one file's days lie together even when they exceed a
        // normal block.
        const size_t n = std::max(m_blokke.empty() ? DageIBlok : DageIStorBlok, dage.size());
        // Raw room (the days are copied into it): a large block's pages are touched only as it fills.
        m_blokke.push_back(std::shared_ptr<Dag[]>(static_cast<Dag*>(::operator new(n * sizeof(Dag))),
                                                  [](Dag* d) { ::operator delete(d); }));
        m_blokPlads = m_blokke.back().get();
        m_blokLedig = n;
    }
    std::uninitialized_copy(dage.begin(), dage.end(), m_blokPlads);
    const std::span<const Dag> gemt(m_blokPlads, dage.size());
    m_blokPlads += dage.size();
    m_blokLedig -= dage.size();
    return gemt;
}

// For a file known to both, the entry from andre replaces this one's. The blocks are shared before
// andre is cleared, otherwise the spans just taken over would point at freed memory.
void TDagssummer::Flet(TDagssummer& andre) {
    if (m_filer.empty()) m_filer.reserve(1024);
    for (auto& [noegle, kendt] : andre.m_filer)
        m_filer.insert_or_assign(noegle, std::move(kendt));
    // Their days stay where they are: the blocks come along.
    m_blokke.insert(m_blokke.end(), andre.m_blokke.begin(), andre.m_blokke.end());
    m_poster += andre.m_poster;
    andre.Ryd();
}

const TDagssummer::Fil* TDagssummer::Find(const QString& fil) const {
    if (m_filer.empty()) return nullptr;
    struct stat st {};
    if (::stat(QFile::encodeName(fil).constData(), &st) != 0) return nullptr;
    return somSamlet(st);
}

// Any difference in size or times gives null, and the caller reads the file itself. A stale sum is
// thus dropped rather than corrected.
const TDagssummer::Fil* TDagssummer::somSamlet(const struct ::stat& st) const {
    if (!S_ISREG(st.st_mode)) return nullptr;
    const auto it = m_filer.find({quint64(st.st_dev), quint64(st.st_ino)});
    if (it == m_filer.end()) return nullptr;
    const Kendt& k = it->second;
    if (k.stoerrelse != st.st_size || k.aendret != oversigtNs(st.st_mtim) || k.status != oversigtNs(st.st_ctim))
        return nullptr;
    return &k.fil;
}

std::vector<const TDagssummer::Fil*> TDagssummer::FindAlle(const QString& mappe, const QStringList& filer) const {
    // One place per file in the order asked for, null where no usable sums are kept, so the caller
    // can match results to accounts by index.
    std::vector<const Fil*> fundne(size_t(filer.size()), nullptr);
    if (m_filer.empty()) return fundne;
    const MappeStat mappeStat(mappe);
    // A look at each file is a system call that mostly waits on the system: the files are shared
    // out side by side (each part takes the next file not yet taken).
    const size_t dele = filer.size() > 64 ? std::min<size_t>(AntalProcessorer(), 4) : 1;
    std::atomic<qsizetype> naeste{0};
    SideOmSide(dele, [&](size_t) {
        // The atomic counter gives each index to one part only, and a part writes just the places
        // it was given. The table of known files is only read here, so no lock is needed.
        for (qsizetype i = naeste++; i < filer.size(); i = naeste++)
        {
            struct stat st {};
            if (mappeStat.stat(filer.at(i), st)) fundne[size_t(i)] = somSamlet(st);
        }
    });
    return fundne;
}

TKontoMdr IndlaesKontoMdr(const Kontoplan& kontoplan, const QString& mappe, qint64 foerste, qint64 sidste,
                          int valg, double startDato, double slutDato, const TDagssummer* summer) {
    const int n = OversigtKolonneAntal(valg, slutDato);
    // An opening balance counts in the balance for the whole period and for weeks. A single month
    // shows that month's movements only.
    const bool medPrimo = valg == OversigtHelePerioden || valg == OversigtUger;
    qint64 startDag = 0;
    const bool harStart = dagAf(startDato, startDag);
    KolonneFinder kolonne(valg, n);
    // The accounts of the table and their files, then the sums by day of those still as gathered.
    struct Konto {
        qint64 nr;
        quint8 type;
    };
    std::vector<Konto> konti;
    QStringList filer;
    // The chart in its own order, whatever column the chart page is sorted by.
    for (const TKontoplanRaekke* kr : kontoplan.iKontoorden()) {
        const TKontoplanRaekke& r = *kr;
        const quint8 type = KontotypeIndeks(r.sub[kkType]);
        // Only types 0 and 1, Drift and Status, have postings to sum; headings and sum rows are
        // passed over.
        if (type > 1) continue;
        const std::optional<qint64> nr = TryParseInteger(r.caption, 1, 99999);
        if (!nr || *nr < foerste || *nr > sidste) continue;
        // konti and filer grow together, so the same index means the same account in both and in
        // samlede.
        konti.push_back({*nr, type});
        filer.append(PosteringsfilNavn(*nr, mappe));
    }
    const std::vector<const TDagssummer::Fil*> samlede =
        summer ? summer->FindAlle(mappe, filer) : std::vector<const TDagssummer::Fil*>(konti.size(), nullptr);
    TKontoMdr tabel;
    tabel.reserve(konti.size());
    for (size_t k = 0; k < konti.size(); ++k) {
        const qint64 nr = konti[k].nr;
        // Cell 0 holds the account number, cells 1 to n the columns and cell n + 1 the balance.
        std::vector<qint64> raekke(size_t(n) + 2, 0);
        raekke[0] = nr;
        // True for Status accounts only; on a Drift account a first record on the start date is an
        // ordinary posting.
        bool foerstePost = konti[k].type == 1;
        const QString& fil = filer.at(qsizetype(k));
        if (const TDagssummer::Fil* dage = samlede[k]) {
            // As the records below, a day at a time: the first record on its own, since a Status
            // account's first record on the start date is its opening balance.
            const auto medDag = [&](double dag, qint64 beloeb) {
                qint64 z = 0;
                if (!dagAf(dag, z)) return;
                if (const int k = kolonne(z)) laegTil(raekke[size_t(k)], beloeb);
            };
            if (dage->harFoerste) {
                qint64 z = 0;
                // An opening balance goes straight to the balance cell, or is dropped for a single
                // month. It never enters a column, so it does not show up as a movement in the
                // first period.
                if (foerstePost && dagAf(double(dage->foersteDag), z) && harStart && z == startDag) {
                    if (medPrimo) laegTil(raekke[size_t(n) + 1], dage->foersteBeloeb);
                } else {
                    medDag(double(dage->foersteDag), dage->foersteBeloeb);
                }
            }
            for (const auto& [dag, sum] : dage->dage)
                medDag(double(dag), sum);
            // The columns are added to what the balance cell already holds, the opening balance
            // and any week 53 amount, so this must come after all the days.
            for (int i = 1; i <= n; ++i)
                laegTil(raekke[size_t(n) + 1], raekke[size_t(i)]);
            tabel.push_back(std::move(raekke));
            continue;
        }
        GennemloebPosteringsblokke(fil, [&](const char* poster, int antal) {
            for (int i = 0; i < antal; ++i) {
                const char* p = poster + qsizetype(i) * TPostering::Stoerrelse;
                // Only the date at the start of the record and the amount at byte 64 are read,
                // without unpacking the rest. This ties the loop to the record layout.
                const double dato = qFromLittleEndian<double>(p);
                const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
                qint64 z = 0;
                const bool gyldig = dagAf(dato, z);
                if (foerstePost) {
                    // Cleared whether or not the date is valid: only the very first record can be
                    // the opening balance, not the first valid one.
                    foerstePost = false;
                    if (gyldig && harStart && z == startDag) {
                        if (medPrimo) laegTil(raekke[size_t(n) + 1], beloeb);
                        continue;
                    }
                }
                // A record without a valid day counts neither in a column nor in the balance.
                if (!gyldig) continue;
                if (const int k = kolonne(z)) laegTil(raekke[size_t(k)], beloeb);
            }
            return true;
        });
        for (int i = 1; i <= n; ++i)
            laegTil(raekke[size_t(n) + 1], raekke[size_t(i)]);
        tabel.push_back(std::move(raekke));
    }
    return tabel;
}

TOversigt LavOversigt(const TKontoMdr& tabel, int antalKolonner, int valg, const QString& valgteKonti,
                      bool visTomme, const std::function<QString(const QString& nr)>& navn) {
    TOversigt o;
    o.valg = valg;
    o.antalKolonner = antalKolonner;
    const size_t n = size_t(antalKolonner);
    std::vector<qint64> totaler(n + 1, 0);
    for (const std::vector<qint64>& raekke : tabel) {
        // Rows too short for the column count are skipped, which keeps the indexing below within
        // bounds.
        if (raekke.size() < n + 2) continue;
        const QString nr = QString::number(raekke[0]);
        // The list has a comma at both ends, as in ",1000,2000,", and the number is looked up with
        // its commas; otherwise 100 would be found inside 1000.
        if (!valgteKonti.isEmpty() && !valgteKonti.contains(u',' + nr + u',')) continue;
        for (size_t i = 1; i <= n; ++i)
            laegTil(totaler[i], raekke[i]);
        // Only the columns decide, not the balance: an account with nothing but an opening balance
        // counts as empty and is shown only with visTomme.
        bool tom = true;
        for (size_t i = 1; i <= n && tom; ++i)
            tom = raekke[i] == 0;
        if (tom && !visTomme) continue;
        TOversigtLinje l;
        l.nr = nr;
        l.navn = navn ? navn(nr) : QString();
        l.kolonner.assign(raekke.begin() + 1, raekke.begin() + 1 + qsizetype(n));
        l.saldo = raekke[n + 1];
        for (size_t i = 1; i <= n && i < o.kolonneSummer.size(); ++i)
            laegTil(o.kolonneSummer[i], raekke[i]);
        o.linjer.push_back(std::move(l));
    }
    // The last line's balance is the sum of its columns. Opening balances are not in it, so it can
    // differ from the sum of the balances above.
    TOversigtLinje akk;
    akk.nr = txt::Akkumuleret();
    akk.navn = QStringLiteral("-");
    for (size_t i = 1; i <= n; ++i) {
        akk.kolonner.push_back(totaler[i]);
        laegTil(akk.saldo, totaler[i]);
    }
    o.linjer.push_back(std::move(akk));
    return o;
}

QString SoejlediagramTitel(const QString& start, const QString& slut, const QString& valgteKonti, bool debet,
                           int valg) {
    const QString side = (debet ? txt::Debet() : txt::Kredit()).toLower();
    const QString periode = valg == OversigtHelePerioden ? txt::Maaned().toLower()
                            : valg == OversigtUger       ? txt::Uge().toLower()
                                                         : txt::DagLille();
    const QString netto = txt::Netto().toLower();
    if (valgteKonti.isEmpty())
        return QStringLiteral("%1 %2-%3, %4 %5 %6 %7")
            .arg(txt::Konto(), start, slut, side, netto, txt::Pr(), periode);
    // Takes off the outer commas: ",1000,2000," becomes "1000,2000". A long list is cut to 60
    // characters and ends in a full stop.
    QString liste = valgteKonti.mid(1, valgteKonti.size() - 2);
    if (valgteKonti.size() > 60) liste = liste.left(60) + u'.';
    return QStringLiteral("%1 %2, %3 %4 %5 %6").arg(txt::Konto(), liste, side, netto, txt::Pr(), periode);
}

std::vector<double> SoejlediagramVaerdier(const TOversigt& oversigt, bool debet) {
    std::vector<double> v;
    for (int i = 1; i <= oversigt.antalKolonner && i < int(oversigt.kolonneSummer.size()); ++i) {
        const qint64 sum = oversigt.kolonneSummer[size_t(i)];
        // In kroner to four decimals.
        double kr = double(debet ? sum : -sum) / 100.0;
        kr = std::round(kr * 10000.0) / 10000.0;
        v.push_back(kr < 0 ? 0.0 : kr);
    }
    return v;
}

int SammenlignOversigtLinjer(const QStringList& a, const QStringList& b, int kolonne, int retning) {
    const QString x = a.value(kolonne);
    const QString y = b.value(kolonne);
    int r = 0;
    if (kolonne == 0) {
        r = CompareIntegerText(x, y);
    } else if (kolonne == 1) {
        static const QCollator collator = [] {
            QCollator c;
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        r = collator.compare(x, y);
        // Brought to -1, 0 or 1, as the collator promises only a sign; retning then keeps or
        // reverses the order.
        r = r < 0 ? -1 : r > 0 ? 1 : 0;
    } else {
        r = CompareNumberText(x, y);
    }
    return r * retning;
}

QString UgyldigtKontointervalTekst(const QString& felt, const QString& tekst) {
    return txt::AngivKontointerval() + QStringLiteral("\r\n") +
           txt::Udfyld(txt::AngivneVaerdiUgyldig(), {felt.toLower(), tekst});
}

// ---- Top-5 lists ---------------------------------------------------------------------------------

void IndsaetITop5(TTop5& tabel, const QString& navn, qint64 kortnr, qint64 beloeb) {
    for (size_t i = 0; i < tabel.size(); ++i) {
        // Strictly less, so an equal amount goes after those already placed: 300 put into 500,
        // 300, 300, 0, 0 lands in the fourth place.
        if (tabel[i].beloeb < beloeb) {
            // Moved from the end backwards so that no place is overwritten before it is copied;
            // the last one drops out.
            for (size_t j = tabel.size() - 1; j > i; --j)
                tabel[j] = tabel[j - 1];
            tabel[i] = TTop5Plads{navn, beloeb, kortnr};
            return;
        }
    }
}

TTop5Lister UdfyldTop5Lister(const QStringList& kortListe) {
    TTop5Lister t;
    // A missing field or one that is no amount counts as 0, so an incomplete card line does not
    // stop the lists.
    auto beloeb = [](const QStringList& f, int nr) { return TryParseAmount(f.value(nr)).value_or(0); };
    for (const QString& linje : kortListe) {
        const QStringList f = LeesKommatekst(linje);
        const QString navn = f.value(1);
        const qint64 nr = TryParseInteger(f.value(0)).value_or(0);
        IndsaetITop5(t.salg, navn, nr, beloeb(f, 25));
        IndsaetITop5(t.koeb, navn, nr, beloeb(f, 26));
        IndsaetITop5(t.tilgode, navn, nr, beloeb(f, 23));
        const qint64 gaeld = beloeb(f, 24);
        // Debt is stored as a negative amount and turned here so that the largest debt ranks
        // first: -50000 is entered as 50000. The lowest 64-bit value has no positive counterpart
        // and is entered as 0.
        IndsaetITop5(t.gaeld, navn, nr, gaeld == std::numeric_limits<qint64>::min() ? 0 : -gaeld);
    }
    return t;
}

// ---- Today's figures -----------------------------------------------------------------------------

namespace {

// An amount of the document's currency in kroner.
qint64 iKroner(const TFakturaRec& f, qint64 beloeb) {
    // The rate is kroner per 100 units: at 745.5, an amount of 1000 becomes 7455. A rate of 100
    // changes nothing, and one that is not finite is treated the same way.
    if (f.Kurs == 100 || !std::isfinite(f.Kurs)) return beloeb;
    const long double v = (long double)f.Kurs * (long double)beloeb / 100.0L;
    // The limit lies just below the 64-bit maximum, so the rounding cannot leave the range.
    // Written with a negation, the test also catches NaN.
    if (!(std::fabs(v) < 9.2e18L)) sumForStor();
    return RoundHalfAway(v);
}

qint64 helDag(double dato) {
    qint64 z = 0;
    // Stands for a date that cannot be read, far before any real day. Half the lowest value leaves
    // room for the + 1 and - 1 in taelBilag without overflow.
    return dagAf(dato, z) ? z : std::numeric_limits<qint64>::min() / 2;
}

void taelBilag(const TFakturaListe& liste, quint8 faktura, quint8 kreditnota, qint64 idag,
               TDagensTalLinje& faktureret, TDagensTalLinje& forfaldne) {
    for (const TFakturaRec& f : liste) {
        if (f.Fakturanr == 0) continue;
        qint64 netto = 0;
        if (__builtin_sub_overflow(f.Brutto, f.Moms, &netto)) sumForStor();
        netto = iKroner(f, netto);
        const qint64 dag = helDag(f.Dato);
        for (const auto& [dagen, antal, beloeb] :
             {std::tuple{idag, &faktureret.antalIDag, &faktureret.beloebIDag},
              std::tuple{idag - 1, &faktureret.antalIGaar, &faktureret.beloebIGaar}}) {
            if (dag != dagen) continue;
            // A credit note lowers the amount but is not counted: an invoice of 1000 and a credit
            // note of 200 on one day give 800 and a count of 1.
            if (f.Type == kreditnota) {
                if (__builtin_sub_overflow(*beloeb, netto, beloeb)) sumForStor();
            } else {
                laegTil(*beloeb, netto);
                ++*antal;
            }
        }
        if (f.Type == faktura && f.Saldo != 0) {
            const qint64 aaben = iKroner(f, f.Saldo);
            const qint64 forfald = helDag(f.Forfald);
            // An invoice is overdue from the day after its due date. With today as day 100, one
            // due on day 100 is not counted, day 99 counts for today only, and day 98 counts for
            // both today and yesterday. Both use the balance open now.
            if (forfald + 1 <= idag) {
                ++forfaldne.antalIDag;
                laegTil(forfaldne.beloebIDag, aaben);
                if (forfald + 1 < idag) {
                    ++forfaldne.antalIGaar;
                    laegTil(forfaldne.beloebIGaar, aaben);
                }
            }
        }
    }
}

} // namespace

std::array<TDagensTalLinje, 4> UdfyldDagensTal(const TFakturaListe& salg, const TFakturaListe& koeb, double idag) {
    std::array<TDagensTalLinje, 4> r;
    const QString moenster = QStringLiteral("%1 - %2 (%3)");
    r[0].aktivitet = moenster.arg(txt::Salg(), txt::Faktureret(), txt::EksklMoms());
    r[1].aktivitet = moenster.arg(txt::Koeb(), txt::Faktureret(), txt::EksklMoms());
    r[2].aktivitet = txt::ForfaldneSalgsfakturaer();
    r[3].aktivitet = txt::ForfaldneKoebsfakturaer();
    const qint64 dag = helDag(idag);
    // Types 0 and 1 are invoice and credit note on the sales side, 2 and 3 on the purchase side.
    // Each call fills one invoiced row and one overdue row, so the pairs must match the captions
    // set above.
    taelBilag(salg, 0, 1, dag, r[0], r[2]);
    taelBilag(koeb, 2, 3, dag, r[1], r[3]);
    return r;
}

} // namespace kvist

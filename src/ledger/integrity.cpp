#include "ledger/integrity.h"
#include "ledger/overview.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/side_by_side.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/posting_files.h"
#include "ledger/control_file_write.h"
#include "ledger/imbalance.h"
#include "ledger/posting_count.h"
#include "ledger/posting_engine.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"
#include "ledger/ledger_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <mutex>
#include <optional>

namespace kvist {

// Kept by name outside the file-local helpers: the posting files read ahead hold them.
// What the search found in one posting file: its findings, whether it holds any bytes, its size as
// the reading saw it (-1 when it was not a regular file that could be opened), and the sum of its
// amounts when every record was read and the sum stayed within 64 bits (for the set's total).
struct FilUdfald {
    TBeskadigelser b;
    bool harBytes = false;
    bool medISum = false;
    qint64 sum = 0;
    qint64 stoerrelse = -1;
};

// A file as fstat or stat saw it: the same file, not written since, has the same identity.
struct FilIdentitet {
    quint64 enhed = 0, nr = 0;
    qint64 stoerrelse = 0, aendret = 0, status = 0;
    bool operator==(const FilIdentitet&) const = default;
};

// The Drift and Status accounts of the chart, as field 0 reads, in chart order (kept with what the
// opening reads ahead, TForudlaesteFiler).
struct KontiTilTjek {
    QStringList konti;
    QHash<QString, qsizetype> indeks;
    std::vector<bool> fundet;

    bool tagAf(const QString& konto) {
        const auto it = indeks.constFind(konto);
        if (it == indeks.constEnd() || fundet[static_cast<size_t>(*it)]) return false;
        fundet[static_cast<size_t>(*it)] = true;
        return true;
    }
};

namespace {

UbalanceDialogFn& ubalanceDialog() {
    static UbalanceDialogFn dialog;
    return dialog;
}

const QString kBeskadiget = QStringLiteral("Regnskabets filer er beskadigede:");
const QString kAfbrudtVenter = QStringLiteral(
    "En afbrudt bogføring venter på at blive fjernet eller gjort færdig.");

QString tal(qint64 v) {
    return QString::number(v);
}

// The chart's lines, none when it is missing.
QStringList kontoplanLinjer(const QString& mappe) {
    const QString fil = KontoplanFil(mappe);
    return QFileInfo::exists(fil) ? LaesKontoplanLinjer(fil) : QStringList();
}

KontiTilTjek kontiTilTjek(const QStringList& kontoplan) {
    KontiTilTjek k;
    for (const QString& linje : kontoplan) {
        const QStringList felter = KontoplanFelter(linje);
        if (felter.size() <= 2) continue;
        const quint8 type = KontotypeIndeks(felter.at(kfType));
        if (type != 0 && type != 1) continue;
        const QString nr = felter.at(kfNr);
        if (!k.indeks.contains(nr)) k.indeks.insert(nr, k.konti.size());
        k.konti << nr;
    }
    k.fundet.assign(static_cast<size_t>(k.konti.size()), false);
    return k;
}

// Days a posting can carry: 1 January of year 1 to 31 December 9999.
constexpr double MindsteDag = -693593;
constexpr double StoersteDag = 2958465;
constexpr int PostStoerrelse = TPostering::Stoerrelse;
constexpr int GammelPostStoerrelse = 65;
constexpr quint32 UgyldigtNr = 0xFFFFFFFFu;

QString vist(const QString& fil) {
    return QDir::toNativeSeparators(fil);
}

class Fund {
public:
    explicit Fund(TBeskadigelser& b) : m_b(b) {}
    void tilfoej(const QString& tekst) {
        if (m_b.fejl.size() < MaksBeskadigelserVist) m_b.fejl << tekst;
        ++m_b.antal;
    }

private:
    TBeskadigelser& m_b;
};

// The names in the set folder, read in one listing: an account whose file is not among them needs
// no look of its own (a chart has hundreds of accounts, most without postings). Nothing when the
// folder cannot be listed; then every file is looked at.
std::optional<QSet<QString>> navneIMappe(const QString& m) {
    DIR* d = ::opendir(QFile::encodeName(m).constData());
    if (!d) return std::nullopt;
    QSet<QString> navne;
    while (const dirent* e = ::readdir(d))
        navne.insert(QFile::decodeName(e->d_name));
    ::closedir(d);
    return navne;
}

bool kanFindes(const std::optional<QSet<QString>>& navne, const QString& navn) {
    return !navne || navn.contains(u'/') || navne->contains(navn);
}


// The records a reading part takes at a time, into a block of its own kept for every file it reads.
constexpr int LaesBlokPoster = 2048;
// Blocks given back are kept for the next reading (a few, one per reading part): fresh memory costs
// a page fault per page on its first use, which for a whole block is more than reading it.
struct BlokLager {
    std::mutex laas;
    std::vector<std::unique_ptr<char[]>> blokke;
};
BlokLager& blokLager() {
    static BlokLager lager;
    return lager;
}
struct GivTilbage {
    void operator()(char* blok) const {
        std::unique_ptr<char[]> b(blok);
        BlokLager& l = blokLager();
        const std::lock_guard<std::mutex> laas(l.laas);
        if (l.blokke.size() < 4) l.blokke.push_back(std::move(b));
    }
};
using Laeseblok = std::unique_ptr<char[], GivTilbage>;
Laeseblok nyLaeseblok() {
    {
        BlokLager& l = blokLager();
        const std::lock_guard<std::mutex> laas(l.laas);
        if (!l.blokke.empty()) {
            Laeseblok b(l.blokke.back().release());
            l.blokke.pop_back();
            return b;
        }
    }
    return Laeseblok(new char[static_cast<size_t>(LaesBlokPoster) * PostStoerrelse]);
}

bool tjekPosteringsfilInd(const QString& fil, qint64 konto, FilUdfald& udfald, Skadesoegning omfang,
                          int postStoerrelse, TDagssummer* summer, char* blok);

// One posting file: its size, then every record. konto is the account the file belongs to, 0 for
// the debtor and creditor file (whose records carry their own numbers). blok is the part's block;
// none for a look at sizes only.
void tjekPosteringsfil(const QString& fil, qint64 konto, FilUdfald& udfald, Skadesoegning omfang,
                       int postStoerrelse = PostStoerrelse, TDagssummer* summer = nullptr, char* blok = nullptr) {
    udfald.harBytes = tjekPosteringsfilInd(fil, konto, udfald, omfang, postStoerrelse, summer, blok);
}

// A record with something to say: every fault of it, in one line.
[[gnu::noinline, gnu::cold]] void meldPost(Fund& fund, const QString& fil, qint64 nr, const char* p, qint64 konto,
                                           bool sumOk) {
    const double dato = qFromLittleEndian<double>(p);
    const quint8 laengde = static_cast<quint8>(p[12]);
    const qint32 postKonto = qFromLittleEndian<qint32>(p + 56);
    const bool datoOk = dato >= MindsteDag && dato < StoersteDag + 1;
    const bool nrOk = qFromLittleEndian<quint32>(p + 80) != UgyldigtNr;
    QStringList hvad;
    if (!datoOk) hvad << QStringLiteral("datoen er ikke en gyldig dag");
    if (laengde > TPostering::MaksTekst)
        hvad << QStringLiteral("teksten er på %1 tegn (højst %2)").arg(laengde).arg(TPostering::MaksTekst);
    if (konto != 0 && postKonto != konto)
        hvad << QStringLiteral("kontonummeret %1 er ikke filens konto").arg(postKonto);
    if (!nrOk) hvad << QStringLiteral("løbenummeret %1 er ugyldigt").arg(UgyldigtNr);
    if (!sumOk) hvad << QStringLiteral("summen af filens beløb bliver for stor");
    fund.tilfoej(vist(fil) + QStringLiteral(", post %1: ").arg(nr) + hvad.join(QStringLiteral("; ")));
}

// A file's sums of amounts and VAT so far, and whether they left 64 bits.
struct FilSummer {
    qint64 sum = 0, moms = 0;
    bool overloeb = false;
};

// A block in which something was wrong, record by record: each record with something to say is
// named by its number in the file (foerste records came before the block), and the sums are added
// until the first amount that takes them out of 64 bits. The sums go in and out by value: the
// reading's own never have their address taken, so they stay in registers through its loop.
[[gnu::noinline, gnu::cold]] FilSummer meldBlok(Fund& fund, const QString& fil, qint64 foerste, const char* blok,
                                                qint64 antal, qint64 konto, FilSummer s) {
    qint64& sum = s.sum;
    qint64& moms = s.moms;
    bool& overloeb = s.overloeb;
    const char* p = blok;
    for (qint64 i = 0; i < antal; ++i, p += PostStoerrelse) {
        const double dato = qFromLittleEndian<double>(p);
        const quint8 laengde = static_cast<quint8>(p[12]);
        const qint32 postKonto = qFromLittleEndian<qint32>(p + 56);
        const quint32 loebenr = qFromLittleEndian<quint32>(p + 80);
        bool sumOk = true;
        if (!overloeb) {
            const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
            const qint64 postMoms = qFromLittleEndian<qint64>(p + 72);
            if (__builtin_add_overflow(sum, beloeb, &sum) || __builtin_add_overflow(moms, postMoms, &moms)) {
                overloeb = true;
                sumOk = false;
            }
        }
        const bool hel = dato >= MindsteDag && dato < StoersteDag + 1 && laengde <= TPostering::MaksTekst &&
                         (konto == 0 || postKonto == konto) && loebenr != UgyldigtNr && sumOk;
        if (!hel) meldPost(fund, fil, foerste + i + 1, p, konto, sumOk);
    }
    return s;
}

// A file that could not be opened for its records: gone (nothing to say), not a regular file, or
// unreadable.
bool meldIkkeAabnet(Fund& fund, const QString& fil, const QByteArray& navn) {
    struct stat st {};
    if (::stat(navn.constData(), &st) != 0) return false;
    fund.tilfoej(vist(fil) + (S_ISREG(st.st_mode) ? txt::FilenKanIkkeLaesesFund()
                                                  : txt::IkkeEnAlmindeligFil()));
    return true;
}

// Every record of a file in today's records, in one reading from a descriptor open for reading
// (st is what fstat gave for it): read block by block into the part's block.
bool tjekAllePosterFra(const QString& fil, int fd, const struct stat& st, qint64 konto, FilUdfald& udfald,
                       TDagssummer* summer, char* blok) {
    Fund fund(udfald.b);
    if (!S_ISREG(st.st_mode)) {
        fund.tilfoej(vist(fil) + txt::IkkeEnAlmindeligFil());
        return true;
    }
    const qint64 stoerrelse = st.st_size;
    udfald.stoerrelse = stoerrelse;
    if (stoerrelse % PostStoerrelse != 0)
        fund.tilfoej(vist(fil) +
                     txt::IkkeEtHeltAntalPoster()
                         .arg(stoerrelse)
                         .arg(PostStoerrelse));
    // The day sums of an account's file are gathered on the way, for the overview of the opening.
    if (konto == 0) summer = nullptr;
    if (summer) summer->Begynd(st);
    qint64 nr = 0;
    qint64 sum = 0, moms = 0;
    bool overloeb = false;
    const qint64 hele = stoerrelse / PostStoerrelse;
    while (nr < hele) {
        const qint64 n = std::min<qint64>(hele - nr, LaesBlokPoster);
        const size_t oenskes = size_t(n) * PostStoerrelse;
        size_t laest = 0;
        while (laest < oenskes) {
            const ssize_t r = ::read(fd, blok + laest, oenskes - laest);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            laest += size_t(r);
        }
        if (laest < oenskes) {
            fund.tilfoej(vist(fil) + txt::FilenKanIkkeLaesesFund());
            return true;
        }
        // Each record looked at in the same pass that gathers the day sums, for whether it is whole
        // and the file's sums stay within 64 bits; a block with something to say is looked at again
        // record by record, from the sums it began with.
        const qint64 sumFoer = sum, momsFoer = moms;
        const bool tjekSum = !overloeb;
        bool noget = false;
        const auto hverPost = [&](const char* p) {
            const double dato = qFromLittleEndian<double>(p);
            const quint8 laengde = static_cast<quint8>(p[12]);
            const qint32 postKonto = qFromLittleEndian<qint32>(p + 56);
            const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
            const qint64 postMoms = qFromLittleEndian<qint64>(p + 72);
            const quint32 loebenr = qFromLittleEndian<quint32>(p + 80);
            // Both added whatever the first gave (no branch); a block that left 64 bits is looked at again.
            const bool udSum = __builtin_add_overflow(sum, beloeb, &sum);
            const bool udMoms = __builtin_add_overflow(moms, postMoms, &moms);
            const bool hel = (dato >= MindsteDag) & (dato < StoersteDag + 1) & (laengde <= TPostering::MaksTekst) &
                             ((konto == 0) | (postKonto == konto)) & (loebenr != UgyldigtNr);
            noget |= (!hel) | ((udSum | udMoms) & tjekSum);
        };
        if (summer) {
            summer->PostBlok(blok, n, hverPost);
        } else {
            const char* p = blok;
            for (qint64 i = 0; i < n; ++i, p += PostStoerrelse)
                hverPost(p);
        }
        if (noget) [[unlikely]] {
            const FilSummer efter = meldBlok(fund, fil, nr, blok, n, konto, {sumFoer, momsFoer, overloeb});
            sum = efter.sum;
            moms = efter.moms;
            overloeb = efter.overloeb;
        }
        nr += n;
    }
    if (summer) summer->Slut();
    udfald.medISum = konto != 0 && !overloeb;
    udfald.sum = sum;
    return stoerrelse > 0;
}

// Every record of a file in today's records, in one reading: opened once (never waiting, as for a
// pipe), its size and identity from that descriptor.
bool tjekAllePoster(const QString& fil, qint64 konto, FilUdfald& udfald, TDagssummer* summer, char* blok) {
    const QByteArray navn = QFile::encodeName(fil);
    int fd = -1;
    do {
        fd = ::open(navn.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Fund fund(udfald.b);
        return meldIkkeAabnet(fund, fil, navn);
    }
    struct Lukker {
        int fd;
        ~Lukker() { ::close(fd); }
    } lukker{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Fund fund(udfald.b);
        fund.tilfoej(vist(fil) + txt::FilenKanIkkeLaesesFund());
        return true;
    }
    return tjekAllePosterFra(fil, fd, st, konto, udfald, summer, blok);
}

bool tjekPosteringsfilInd(const QString& fil, qint64 konto, FilUdfald& udfald, Skadesoegning omfang,
                          int postStoerrelse, TDagssummer* summer, char* blok) {
    if (omfang == Skadesoegning::Hel && postStoerrelse == PostStoerrelse && blok)
        return tjekAllePoster(fil, konto, udfald, summer, blok);
    // Sizes alone, and a set still marked as old: seen without reading a record.
    Fund fund(udfald.b);
    const QFileInfo info(fil);
    if (!info.exists()) return false;
    if (!info.isFile()) {
        fund.tilfoej(vist(fil) + txt::IkkeEnAlmindeligFil());
        return true;
    }
    QFile f(fil);
    if (omfang == Skadesoegning::Stoerrelser ? !info.isReadable() : !f.open(QIODevice::ReadOnly)) {
        fund.tilfoej(vist(fil) + txt::FilenKanIkkeLaesesFund());
        return true;
    }
    const qint64 stoerrelse = info.size();
    udfald.stoerrelse = stoerrelse;
    // A set still marked as old may hold files already in the new records; its conversion sorts
    // them out, and refuses what is neither.
    const bool heleposter = stoerrelse % postStoerrelse == 0 ||
                            (postStoerrelse != PostStoerrelse && stoerrelse % PostStoerrelse == 0);
    if (!heleposter)
        fund.tilfoej(vist(fil) +
                     txt::IkkeEtHeltAntalPoster()
                         .arg(stoerrelse)
                         .arg(postStoerrelse));
    // Records of the old format are read (and checked) by their conversion when the set is opened.
    return stoerrelse > 0;
}

void tilfoejDag(const QString& mappe, const QString& noegle) {
    const QString tidligere = LaesStatusVaerdiIMappe(mappe, noegle);
    SkrivStatusVaerdiIMappe(mappe, noegle, tidligere + FloatToStr(Today()) + u',');
}

} // namespace

QString TBeskadigelser::tekst() const {
    QString t = fejl.join(u'\r');
    if (antal > fejl.size()) t += QStringLiteral("\rog %1 flere").arg(antal - fejl.size());
    return t;
}

namespace {

// The sizes of the account files as the search saw them, by account: the checks after it compare
// them with the control file without looking at each file again.
using FilStoerrelser = QHash<qint64, qint64>;

// A posting file to look at: an account's (konto its number) or the debtor and creditor file (0).
struct Job {
    QString fil;
    qint64 konto;
};

// The posting files of the chart's Drift and Status accounts that the folder holds, in chart order,
// and the debtor and creditor file last.
std::vector<Job> posteringsJobs(const QString& m, const KontiTilTjek& konti, const std::optional<QSet<QString>>& navne) {
    std::vector<Job> jobs;
    QSet<qint64> set;
    for (const QString& tekst : konti.konti) {
        // A number listed twice is one file.
        const std::optional<qint64> nr = TryParseInteger(tekst, 1, 99999);
        if (!nr || set.contains(*nr)) continue;
        set.insert(*nr);
        if (!kanFindes(navne, QString::number(*nr) + QStringLiteral(".dat"))) continue;
        jobs.push_back({PosteringsfilNavn(*nr, m), *nr});
    }
    jobs.push_back({PosteringsfilNavn(100000, m), 0});
    return jobs;
}

FilIdentitet identitet(const struct stat& st) {
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), TidNs(st.st_mtim), TidNs(st.st_ctim)};
}

} // namespace

// The posting files read ahead: what the search found in each, with the file as it was read.
struct TForudlaesteFiler {
    struct Fil {
        FilUdfald udfald;
        FilIdentitet id;
    };
    QHash<QString, Fil> filer; // by the path the search names the file by
    TDagssummer summer;
    // The chart's lines, its Drift and Status accounts (none taken off yet) and the folder's
    // names as the reading found them: the check takes them as they are when nothing has written to
    // the set since.
    QStringList kontoplan;
    KontiTilTjek konti;
    std::optional<QSet<QString>> navne;
};

namespace {

// What the search read ahead for the file, when the file is still the one read.
const FilUdfald* forudlaest(const TForudlaesteFiler* forud, const QString& fil, const MappeStat& mappeStat,
                           bool uroert) {
    if (!forud) return nullptr;
    const auto it = forud->filer.constFind(fil);
    if (it == forud->filer.constEnd()) return nullptr;
    if (uroert) return &it->udfald;
    struct stat st {};
    if (!mappeStat.stat(fil, st) || !S_ISREG(st.st_mode) || identitet(st) != it->id)
        return nullptr;
    return &it->udfald;
}

TBeskadigelser findBeskadigelser(const QString& m, Skadesoegning omfang, const KontiTilTjek& konti,
                                 const std::optional<QSet<QString>>& navne, TDagssummer* summer = nullptr,
                                 FilStoerrelser* stoerrelser = nullptr, TForudlaesteFiler* forud = nullptr,
                                 bool uroert = false) {
    // A set that still has "poster.dat" keeps its postings in the old 65-byte records.
    const int postStoerrelse = FilFindesIMappe(m, txt::PosterDat()) ? GammelPostStoerrelse : PostStoerrelse;
    const std::vector<Job> jobs = posteringsJobs(m, konti, navne);
    // Files read ahead for the whole search count as read when they are unchanged since; their
    // sums by day come along.
    if (omfang != Skadesoegning::Hel || postStoerrelse != PostStoerrelse) forud = nullptr;
    if (forud && summer) summer->Flet(forud->summer);

    // The files are read side by side when every record is read (each part takes the next file not
    // yet taken, with sums by day of its own); what was found is then put together in chart order,
    // as one reading after the other would have found it.
    std::vector<FilUdfald> udfald(jobs.size());
    // Files read ahead that nothing has written to since are taken as they are: only the others
    // count for sharing the work out.
    const size_t aaLaese =
        forud && uroert ? size_t(std::count_if(jobs.begin(), jobs.end(),
                                               [&](const Job& j) { return !forud->filer.contains(j.fil); }))
                        : jobs.size();
    const size_t dele = omfang == Skadesoegning::Hel && aaLaese > 16
                            ? std::min<size_t>(std::min<size_t>(AntalProcessorer(), 4), jobs.size())
                            : 1;
    std::vector<TDagssummer> delsummer(summer && dele > 1 ? dele : 0);
    std::atomic<size_t> naeste{0};
    // The files read ahead are looked at again, unless nothing has written to them since.
    const MappeStat mappeStat(forud && !uroert ? m : QString());
    SideOmSide(dele, [&](size_t del) {
        TDagssummer* s = !summer ? nullptr : dele > 1 ? &delsummer[del] : summer;
        const Laeseblok blok = omfang == Skadesoegning::Hel ? nyLaeseblok() : Laeseblok();
        for (size_t i = naeste++; i < jobs.size(); i = naeste++) {
            if (const FilUdfald* kendt = forudlaest(forud, jobs[i].fil, mappeStat, uroert)) {
                udfald[i] = *kendt;
                continue;
            }
            tjekPosteringsfil(jobs[i].fil, jobs[i].konto, udfald[i], omfang, postStoerrelse,
                              jobs[i].konto == 0 ? nullptr : s, blok.get());
        }
    });
    for (TDagssummer& s : delsummer)
        summer->Flet(s);

    TBeskadigelser b;
    Fund fund(b);
    qint64 total = 0;
    bool totalOverloeb = false;
    bool harPoster = false;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const FilUdfald& u = udfald[i];
        for (const QString& f : u.b.fejl)
            if (b.fejl.size() < MaksBeskadigelserVist) b.fejl << f;
        b.antal += u.b.antal;
        harPoster |= u.harBytes;
        if (stoerrelser && jobs[i].konto != 0 && u.stoerrelse >= 0) stoerrelser->insert(jobs[i].konto, u.stoerrelse);
        if (u.medISum && !totalOverloeb && __builtin_add_overflow(total, u.sum, &total)) {
            totalOverloeb = true;
            fund.tilfoej(vist(jobs[i].fil) + QStringLiteral(": summen af regnskabets beløb bliver for stor"));
        }
    }
    const QString status = FilIMappe(m, kStatusFil);
    if (harPoster && !QFileInfo::exists(status))
        fund.tilfoej(vist(status) +
                     QStringLiteral(": filen mangler, men regnskabet har posteringer (bilagsnumre, "
                                    "datolås og antal poster ville begynde forfra)"));
    return b;
}

} // namespace

TBeskadigelser FindBeskadigelser(const QString& mappe, Skadesoegning omfang) {
    const QString m = AddBackslash(mappe);
    return findBeskadigelser(m, omfang, kontiTilTjek(kontoplanLinjer(m)), navneIMappe(m));
}

TForudlaesning ForudlaesPosteringsfiler(const QString& mappe) {
    TForudlaesning forud;
    const QString m = AddBackslash(mappe);
    auto filer = std::make_shared<TForudlaesteFiler>();
    std::vector<Job> jobs;
    try {
        // A set still in the old records is tried file by file as always; its records are read by
        // its conversion.
        if (FilFindesIMappe(m, txt::PosterDat())) return forud;
        filer->kontoplan = kontoplanLinjer(m);
        filer->konti = kontiTilTjek(filer->kontoplan);
        forud.mappensFiler = MappensFiler(m, &filer->navne);
        jobs = posteringsJobs(m, filer->konti, filer->navne);
    } catch (const KvistError&) {
        // A chart that cannot be read is the check's own finding, later.
        return forud;
    }
    struct Udfald {
        LaasUdfald laas = LaasUdfald::Mangler;
        int fejlnr = 0;
        bool laest = false;
        FilUdfald fil;
        FilIdentitet id;
    };
    std::vector<Udfald> udfald(jobs.size());
    // A file written within the last moments may be written again within the same step of the file
    // system's clock without its times showing it (FAT keeps them in steps of two seconds): what
    // was read of it is not kept, and the check reads it again.
    timespec nu {};
    ::clock_gettime(CLOCK_REALTIME, &nu);
    const qint64 roligFoer = TidNs(nu) - RoligTidNs;
    const size_t dele =
        jobs.size() > 16 ? std::min<size_t>(std::min<size_t>(AntalProcessorer(), 4), jobs.size()) : 1;
    std::vector<TDagssummer> delsummer(dele);
    std::atomic<size_t> naeste{0};
    SideOmSide(dele, [&](size_t del) {
        const Laeseblok blok = nyLaeseblok();
        for (size_t i = naeste++; i < jobs.size(); i = naeste++) {
            Udfald& u = udfald[i];
            const ProevetFil proeve(jobs[i].fil);
            u.laas = proeve.udfald();
            u.fejlnr = proeve.fejlnr();
            if (proeve.fd() < 0) continue;
            u.id = identitet(proeve.status());
            u.fil.harBytes = tjekAllePosterFra(jobs[i].fil, proeve.fd(), proeve.status(), jobs[i].konto, u.fil,
                                               jobs[i].konto == 0 ? nullptr : &delsummer[del], blok.get());
            u.laest = true;
        }
    });
    bool alleLaast = true;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Udfald& u = udfald[i];
        forud.laase.insert(QFileInfo(jobs[i].fil).fileName(), {u.laas, u.fejlnr});
        alleLaast = alleLaast && (u.laas == LaasUdfald::Laast || u.laas == LaasUdfald::Mangler);
        if (u.laest && u.id.aendret < roligFoer) filer->filer.insert(jobs[i].fil, {u.fil, u.id});
    }
    // A set that is not opened needs nothing of what was read.
    if (!alleLaast) return forud;
    for (TDagssummer& s : delsummer)
        filer->summer.Flet(s);
    forud.filer = std::move(filer);
    return forud;
}

TRegnskabsTjek TjekRegnskabsfiler(const QString& mappe, BeskedSvarer* spoergAdgangskode, Skadesoegning omfang,
                                  TDagssummer* summer, TForudlaesning* forud, const QString& givetAdgangskode) {
    TRegnskabsTjek tjek;
    const QString m = AddBackslash(mappe);

    // The chart is read once for every step below, and the folder's names listed once for the
    // steps that look for the accounts' files: as the reading ahead found them when nothing has
    // written to the set since.
    const TForudlaesteFiler* laest = forud && forud->uroert ? forud->filer.get() : nullptr;
    const QStringList kontoplan = laest ? laest->kontoplan : kontoplanLinjer(m);
    const std::optional<QSet<QString>> navne = laest ? laest->navne : navneIMappe(m);
    // 0. Damage first, before any step below may write to the set.
    // The accounts that may have posting files, for the search and the steps after it.
    KontiTilTjek konti = laest ? laest->konti : kontiTilTjek(kontoplan);
    FilStoerrelser stoerrelser;
    const TBeskadigelser skader =
        findBeskadigelser(m, omfang, konti, navne, summer, &stoerrelser, forud ? forud->filer.get() : nullptr,
                          forud && forud->uroert);
    if (!skader.tom()) {
        tjek.kode = rfBeskadiget;
        tjek.detalje = skader.tekst();
        return tjek;
    }

    // 1. A set without postings has no control file; one that still has the old single posting
    // file has lost it.
    if (!QFileInfo::exists(FilIMappe(m, kKontrolFil))) {
        tjek.kode = QFileInfo::exists(FilIMappe(m, txt::PosterDat())) ? rfKontrolfilMangler : rfOK;
        return tjek;
    }

    // 2. The accounts that may have posting files: konti above.

    // 3. The records of the control file.
    qint64 optalt = 0;
    for (const TKontrolRec& r : LaesKontrolfil(m)) {
        if (r.Konto == KontoAdgangskode) {
            const QString kode = AdgangskodeFraKontrolRec(r);
            if (spoergAdgangskode && !kode.isEmpty() && kode != givetAdgangskode) {
                QString svar;
                if (!spoergAdgangskode->IndBoks(txt::Adgangskode(), txt::AngivAdgangskode() + u':', txt::OK(),
                                                txt::Annuller(), svar, true) ||
                    svar != kode) {
                    tjek.kode = rfForkertAdgangskode;
                    return tjek;
                }
            }
            tjek.adgangskode = kode;
            continue;
        }
        if (r.Konto == KontoVersion) {
            tjek.version = r.Version;
            continue;
        }
        if (r.Konto == 0) continue;

        // Any other number is an account; other negative values read as large accounts.
        const quint32 konto = static_cast<quint32>(r.Konto);
        if (tjek.version > KontrolfilVersion) {
            tjek.kode = rfNyereVersion;
            tjek.detalje =
                txt::Udfyld(txt::RegnskabsfilversionProgram(), {tal(tjek.version), tal(KontrolfilVersion)});
            return tjek;
        }
        if (!konti.tagAf(tal(konto))) {
            tjek.kode = rfKontoIkkeIKontoplan;
            tjek.detalje = txt::KontoNr() + QStringLiteral(": ") + tal(konto);
            return tjek;
        }
        const QString fil = m + tal(konto) + QStringLiteral(".dat");
        // Its size as the damage search just saw it; a file it did not see is looked at here.
        const auto kendt = stoerrelser.constFind(qint64(konto));
        qint64 stoerrelse = -1;
        if (kendt != stoerrelser.constEnd()) {
            stoerrelse = *kendt;
        } else {
            const QFileInfo info(fil);
            if (info.exists()) stoerrelse = info.size();
        }
        if (stoerrelse < 0) {
            tjek.kode = rfKontofilMangler;
            tjek.detalje = fil;
            return tjek;
        }
        // Its records counted from its size (the damage check above found it readable).
        if (tjek.version >= 2 && tjek.version <= KontrolfilVersion) optalt += stoerrelse / PostStoerrelse;
        if (stoerrelse != r.Filstoerrelse) {
            tjek.kode = rfFilAendret;
            tjek.detalje = fil + QStringLiteral(": ") + tal(r.Filstoerrelse) + u'/' + tal(stoerrelse);
            return tjek;
        }
    }

    // 4. A chart account with a posting file that the control file does not know.
    for (qsizetype i = 0; i < konti.konti.size(); ++i) {
        if (konti.fundet[static_cast<size_t>(i)]) continue;
        const QString navn = konti.konti.at(i) + QStringLiteral(".dat");
        if (!kanFindes(navne, navn)) continue;
        const QString fil = m + navn;
        if (QFileInfo::exists(fil)) {
            tjek.kode = rfIkkeRegistreretFil;
            tjek.detalje = fil;
            return tjek;
        }
    }

    // status.dat, read once for the steps below.
    const QString statusfil = FilIMappe(m, kStatusFil);
    AfvisLink(statusfil);
    const NavnVaerdiListe status =
        QFileInfo::exists(statusfil) ? NavnVaerdiListe::laes(statusfil) : NavnVaerdiListe();

    // 5. The set's posting count against the records counted.
    if (tjek.version >= 2 && tjek.version <= KontrolfilVersion) {
        const qint64 registreret = HentAntalPoster(m, status);
        if (registreret != optalt) {
            tjek.kode = rfAntalPoster;
            tjek.detalje = txt::Udfyld(txt::FaktiskRegistreret(), {tal(optalt), tal(registreret)});
            return tjek;
        }
    }

    // 6. The balance of a set that is not closed.
    if (status.vaerdi(txt::Afsluttet()) != QStringLiteral("1")) {
        const qint64 ubalance = BeregnUbalance(m, kontoplan);
        if (ubalance != 0) {
            tjek.kode = rfUbalance;
            tjek.detalje = txt::Difference() + QStringLiteral(": ") + FormatAmount(ubalance);
        }
    }
    return tjek;
}

int TjekRegnskabsfiler(const QString& mappe, BeskedSvarer* spoergAdgangskode, QString& detalje, int& version,
                       QString* adgangskode, TDagssummer* summer, TForudlaesning* forud) {
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(mappe, spoergAdgangskode, Skadesoegning::Hel, summer, forud,
                                                   adgangskode ? *adgangskode : QString());
    detalje = tjek.detalje;
    version = tjek.version;
    if (adgangskode) *adgangskode = tjek.adgangskode;
    return tjek.kode;
}

bool VisRegnskabsfejl(int kode, const QString& mappe, bool tilbydIgnorer, const QString& detalje,
                      BeskedSvarer& svarer, const QString& adgangskode) {
    const QString m = AddBackslash(mappe);
    QString besked;
    switch (kode) {
    case rfOK:
        return false;
    case rfForkertAdgangskode:
        MeldForkertAdgangskode(svarer);
        return true;
    case rfUbalance:
        return VisUbalanceDialog(m, detalje, adgangskode);
    case rfAntalPoster:
        besked = txt::AntalPosterStemmerIkke();
        break;
    case rfNyereVersion:
        besked = txt::Udfyld(txt::FilerTilNyereVersion(), {txt::Produktnavn()});
        break;
    case rfIkkeRegistreretFil:
        besked = txt::IkkeRegistreredeKontofiler();
        break;
    case rfKontoIkkeIKontoplan:
        besked = txt::KontiManglerIKontoplanen();
        break;
    case rfKontofilMangler:
        besked = txt::KontofilerMangler();
        break;
    case rfKontrolfilMangler:
        besked = txt::KontrolfilenMangler();
        break;
    case rfFilAendret:
        besked = txt::FilerAendretSidenBogfoering();
        break;
    case rfBeskadiget:
        besked = kBeskadiget + u'\r' + detalje;
        break;
    default:
        return true;
    }
    if (!detalje.isEmpty() && kode != rfKontrolfilMangler && kode != rfBeskadiget)
        besked += QStringLiteral(" (") + detalje + u')';
    // A size or count that differs over a damaged posting file is not let pass: letting it pass for
    // good would write the damage into the control file as right.
    if (tilbydIgnorer && (kode == rfAntalPoster || kode == rfFilAendret)) {
        const TBeskadigelser skader = FindBeskadigelser(m);
        if (!skader.tom()) {
            besked += u'\r' + kBeskadiget + u'\r' + skader.tekst();
            tilbydIgnorer = false;
        }
    }
    // Nor while a posting run cut short is waiting: the sizes found are the half run's.
    if (tilbydIgnorer && (kode == rfAntalPoster || kode == rfFilAendret) && HarAfbrudtBogfoering(m)) {
        besked += u'\r' + kAfbrudtVenter;
        tilbydIgnorer = false;
    }
    const QString tekst = txt::Udfyld(txt::DerErFejlIRegnskabet(), {besked, txt::GendanFraSikkerhedskopi()});

    if (!tilbydIgnorer || (kode != rfAntalPoster && kode != rfFilAendret)) {
        svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
        return true;
    }
    if (svarer.Besked(tekst + u' ' + txt::Afbryd() + u'?', txt::Fejl(), MB_YESNO | MB_ICONERROR) != IDNO)
        return true;

    // Let pass: once, and when the user says so for good.
    tilfoejDag(m, txt::IF());
    if (svarer.Besked(txt::Udfyld(txt::IgnorerFejlFremover(), {txt::Produktnavn()}), txt::Fejl(),
                      MB_YESNO | MB_ICONQUESTION) != IDNO)
        return false;
    if (kode == rfFilAendret)
        SkrivKontrolfil(m, adgangskode);
    else
        SkrivStatusVaerdiIMappe(m, txt::AntalPoster(), tal(TaelPosteringer(m)));
    tilfoejDag(m, txt::OFKode());
    return false;
}

bool TjekRegnskab(const QString& mappe, bool tilbydIgnorer, BeskedSvarer& svarer, Skadesoegning omfang) {
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(mappe, nullptr, omfang);
    if (tjek.kode == rfOK || tjek.kode == rfForkertAdgangskode) return true;
    return !VisRegnskabsfejl(tjek.kode, mappe, tilbydIgnorer, tjek.detalje, svarer, tjek.adgangskode);
}

void MeldForkertAdgangskode(BeskedSvarer& svarer) {
    svarer.Besked(txt::ForkertAdgangskode() + u'.' + txt::RegnskabetKanIkkeAabnes(),
                  txt::ForkertAdgangskode(), MB_OK | MB_ICONWARNING);
}

bool VisUbalanceDialog(const QString& mappe, const QString& detalje, const QString& adgangskode) {
    const UbalanceDialogFn& dialog = ubalanceDialog();
    if (!dialog) return true;
    return dialog(AddBackslash(mappe), detalje, adgangskode);
}

UbalanceDialogFn SaetUbalanceDialog(UbalanceDialogFn dialog) {
    UbalanceDialogFn forrige = std::move(ubalanceDialog());
    ubalanceDialog() = std::move(dialog);
    return forrige;
}

} // namespace kvist

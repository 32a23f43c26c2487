// The posting run's cost against the set's history and the journal's size.
//
// BM_BogfoerIHistorik/N: a journal of 100 lines posted into a set that already holds N posted lines
// (2 records each, the archive, the voucher register, balances and control file to match). The set
// is built once per N in a temporary folder, opened and locked as the program opens it; every
// iteration posts one fresh journal into it.
// BM_BogfoerFriskt: 10,000 lines, every fifth with VAT (22,000 records), into a fresh set.
//
// The set-up's own writes are put on the disk before anything is timed (syncSaet): the history of
// a million lines and the floor's copies of it leave about 500 MB of dirty pages, and the run's first sync of an appended file
// would otherwise wait for them to be written, counting the set-up against the run but not against
// its floor (whose copies were synced likewise).
//
// Beside each run, in the same iteration, its floor: the bytes the run appended to the set's files
// appended to copies of the same files, each copy then synced once (for a fresh set: the same
// bytes written to new files, each synced once). Counters: the run's time and the floor's
// (floor_ms), their ratio (x_gulv), the run's CPU time (cpu_ms), its file opens (aabninger: every
// open that gave a descriptor, folders included) and the files it wrote, made or removed
// (filer_skrevet).
//
// Memory is counted by the allocator itself: malloc, calloc, realloc and free are wrapped, and each
// run reports its peak of bytes in use above what was in use when it started.

#include "skrevet_saet.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/journal.h"
#include "ledger/posting_count.h"
#include "ledger/posting_journal.h"
#include "ledger/posting_record.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "foundation/file_lock.h"

// ---- Counting file opens ----------------------------------------------------------------------

namespace {
std::atomic<long long> g_aabninger{0};
// KVIST_AABNINGER=1 prints the paths the run opens.
bool g_noter = false;
std::vector<std::string> g_stier;
}
#if !defined(__SANITIZE_ADDRESS__)
namespace {

template <typename F> F rigtig(const char* navn) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, navn));
}
int talt(int fd, const char* sti) {
    if (fd >= 0) {
        g_aabninger.fetch_add(1, std::memory_order_relaxed);
        if (g_noter) g_stier.emplace_back(sti);
    }
    return fd;
}
} // namespace

extern "C" {
int open(const char* sti, int flag, ...) {
    static const auto f = rigtig<int (*)(const char*, int, ...)>("open");
    va_list a;
    va_start(a, flag);
    const mode_t tilstand = (flag & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return talt(f(sti, flag, tilstand), sti);
}
int open64(const char* sti, int flag, ...) {
    static const auto f = rigtig<int (*)(const char*, int, ...)>("open64");
    va_list a;
    va_start(a, flag);
    const mode_t tilstand = (flag & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return talt(f(sti, flag, tilstand), sti);
}
int openat(int mappe, const char* sti, int flag, ...) {
    static const auto f = rigtig<int (*)(int, const char*, int, ...)>("openat");
    va_list a;
    va_start(a, flag);
    const mode_t tilstand = (flag & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return talt(f(mappe, sti, flag, tilstand), sti);
}
int openat64(int mappe, const char* sti, int flag, ...) {
    static const auto f = rigtig<int (*)(int, const char*, int, ...)>("openat64");
    va_list a;
    va_start(a, flag);
    const mode_t tilstand = (flag & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return talt(f(mappe, sti, flag, tilstand), sti);
}
}
#endif

// ---- Counting allocator ----------------------------------------------------------------------

#include "bogfoert_historik.h"
#include "hukommelsestaeller.h"

namespace {

using namespace kvist;

constexpr double Start = 45658; // 1 January 2025
constexpr double Slut = 46022;  // 31 December 2025


QByteArray laesFil(const QString& fil) {
    QFile f(fil);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A set created from the standard chart and opened as the program opens it.
struct Saet {
    QTemporaryDir tmp;
    QString mappe;
    JaTilSvarer svarer{{QStringLiteral("Ønsker du at bogføre kassekladden")}}; // Yes to posting
    std::unique_ptr<TRegnskab> regnskab;

    bool opret() {
        mappe = bench::NytSaet(tmp.path() + QLatin1Char('/'), QStringLiteral("Bench"), Start, QStringLiteral("Bench ApS"));
        return !mappe.isEmpty();
    }

    void aabn() {
        regnskab = std::make_unique<TRegnskab>();
        Kontoplan& kontoplan = regnskab->Kontoplanen;
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        regnskab->Egenskaber.IndlaesEgenskaber(QStringLiteral("Bench"), mappe, kontoplan.kontoNavne(),
                                               regnskab->Tilstand, svarer, QStringLiteral("DKK"));
        regnskab->Egenskaber.IndlaesStatus(mappe, regnskab->Tilstand, svarer);
        regnskab->Tilstand.PosteringsAntal = HentAntalPoster(mappe);
        TKladde& kladde = regnskab->Kladde;
        kladde.RegnskabsMappe = mappe;
        kladde.PeriodeStart = Start;
        kladde.PeriodeSlut = Slut;
        kladde.OpsaetKladdeKolonner(optAfstem);
        kladde.AabnKladde(QStringLiteral("kladde.dat"), svarer);
        regnskab->Aaben = true;
        // The set lock, held as the program holds it from the opening to the closing.
        regnskab->Laas.laasOgOpret(mappe + kRegnskabsLaasfil);
    }

    // Fills the journal with lines from the voucher number foersteBilag on; every momsHver-th line
    // has VAT (0: none), and saves it.
    void kladde(int antal, qint64 foersteBilag, int momsHver) {
        TKladde& kladde = regnskab->Kladde;
        kladde.Celler().setRowCount(antal + 1);
        const KladdeKolonner& k = kladde.Kol();
        for (int i = 0; i < antal; ++i) {
            const int row = i + 1;
            const bool salg = i % 2 == 0;
            const bool moms = momsHver > 0 && i % momsHver == 0;
            const qint64 beloeb = (i % 997 + 1) * 125;
            kladde.SaetCelle(KladdeKolDato, row,
                             QStringLiteral("%1-%2-2025")
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
            kladde.SaetCelle(KladdeKolBilag, row, QString::number(foersteBilag + i));
            kladde.SaetCelle(KladdeKolTekst, row, salg ? QStringLiteral("Salg af varer") : QStringLiteral("Varekøb"));
            kladde.SaetCelle(k.Afstem, row, QStringLiteral("Bank, driftskonto"));
            kladde.SaetCelle(k.Debet, row, FormatAmount(salg ? beloeb : -beloeb));
            kladde.SaetCelle(k.Konto, row, salg ? QStringLiteral("11100") : QStringLiteral("12100"));
            kladde.SaetCelle(k.Moms, row, moms ? (salg ? QStringLiteral("U25") : QStringLiteral("I25")) : QString());
        }
        kladde.NummererRaekker();
        kladde.GenopbygLinjeSummer();
        kladde.GemKladde(svarer);
    }
};

struct Maaling {
    double sekunder = 0;
    double cpuSekunder = 0;
    long long bytes = 0;
    long long aabninger = 0;
};

double cpuTid() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// What a folder holds: each file's size, change time and inode.
struct Filtilstand {
    qint64 stoerrelse;
    long long mtid;
    ino_t inode;
    bool operator==(const Filtilstand&) const = default;
};
using Mappetilstand = std::map<QString, Filtilstand>;

Mappetilstand tilstand(const QString& mappe) {
    Mappetilstand m;
    for (const QString& navn : QDir(mappe).entryList(QDir::Files | QDir::Hidden)) {
        struct stat st {};
        if (::stat(QFile::encodeName(mappe + navn).constData(), &st) != 0) continue;
        m[navn] = {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_ino};
    }
    return m;
}

// The files a run wrote, made or removed.
int skrevneFiler(const Mappetilstand& foer, const Mappetilstand& efter) {
    int n = 0;
    for (const auto& [navn, t] : efter)
        if (!foer.count(navn) || !(foer.at(navn) == t)) ++n;
    for (const auto& [navn, t] : foer)
        if (!efter.count(navn)) ++n;
    return n;
}

// The bytes the run appended: the new end of every file that grew and kept its inode.
std::map<QString, QByteArray> tilfoejet(const QString& mappe, const Mappetilstand& foer, const Mappetilstand& efter) {
    std::map<QString, QByteArray> ud;
    for (const auto& [navn, t] : efter) {
        const auto f = foer.find(navn);
        if (f == foer.end() || f->second.inode != t.inode || t.stoerrelse <= f->second.stoerrelse) continue;
        QFile fil(mappe + navn);
        fil.open(QIODevice::ReadOnly);
        fil.seek(f->second.stoerrelse);
        ud[navn] = fil.readAll();
    }
    return ud;
}

// The floor: the bytes appended to the copies in gulvMappe (made when missing), each copy then
// synced once. Gives the seconds it took.
double gulv(const QString& gulvMappe, const std::map<QString, QByteArray>& bytes) {
    QElapsedTimer ur;
    ur.start();
    std::vector<int> fds;
    for (const auto& [navn, b] : bytes) {
        const int fd = ::open(QFile::encodeName(gulvMappe + navn).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (::write(fd, b.constData(), static_cast<size_t>(b.size())) != b.size()) std::abort();
        fds.push_back(fd);
    }
    for (const int fd : fds) {
        ::fsync(fd);
        ::close(fd);
    }
    return ur.nsecsElapsed() / 1e9;
}

// Puts every write made so far to the set's file system on the disk, so what the next timed step
// syncs is its own writes only.
void syncSaet(const QString& mappe) {
    const int fd = ::open(QFile::encodeName(mappe).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::syncfs(fd) != 0) std::abort();
    ::close(fd);
}

// Copies of the set's files, for the floor to append to.
void kopierFiler(const QString& mappe, const QString& gulvMappe) {
    QDir().mkpath(gulvMappe);
    for (const QString& navn : QDir(mappe).entryList(QDir::Files)) {
        QFile::remove(gulvMappe + navn);
        QFile::copy(mappe + navn, gulvMappe + navn);
    }
}

// One posting of the open journal: time and the allocator's peak above its start.
Maaling bogfoer(Saet& s, benchmark::State& state, bool& ok) {
    TBogfoeringsKontekst ktx = BogfoeringsKontekst(*s.regnskab, s.svarer);
    QElapsedTimer ur;
    // KVIST_TRIN=1 prints the time at every step of the run (after it).
    std::vector<std::pair<double, QString>> trin;
    if (qEnvironmentVariableIsSet("KVIST_TRIN")) {
        trin.reserve(1000);
        ktx.Statustekst = [&](const QString& t) {
            if (!t.isEmpty() && !t.front().isDigit()) trin.emplace_back(ur.nsecsElapsed() / 1e6, t);
        };
        ktx.Trin = [&](const char* t) { trin.emplace_back(ur.nsecsElapsed() / 1e6, QString::fromLatin1(t)); };
    }
    const long long foer = iBrug();
    nulstilTop();
    const long long aabningerFoer = g_aabninger.load();
    const double cpuFoer = cpuTid();
    g_stier.clear();
    g_noter = qEnvironmentVariableIsSet("KVIST_AABNINGER");
    ur.start();
    state.ResumeTiming();
    ok = BogfoerKassekladde(ktx);
    state.PauseTiming();
    g_noter = false;
    for (const std::string& sti : g_stier)
        std::printf("  åbnet: %s\n", sti.c_str());
    Maaling m{ur.nsecsElapsed() / 1e9, cpuTid() - cpuFoer, top() - foer, g_aabninger.load() - aabningerFoer};
    for (const auto& [ms, t] : trin)
        std::printf("  %7.2f ms  %s\n", ms, qPrintable(t));
    return m;
}

struct Summer {
    double sekunder = 0, cpu = 0, gulv = 0;
    long long aabninger = 0, bytes = 0;
    int filer = 0, gange = 0;
    void tilfoej(const Maaling& m, double g, int f) {
        sekunder += m.sekunder;
        cpu += m.cpuSekunder;
        gulv += g;
        aabninger = std::max(aabninger, m.aabninger);
        bytes = std::max(bytes, m.bytes);
        filer = std::max(filer, f);
        ++gange;
    }
    void vis(benchmark::State& state, const char* hvad) const {
        const double n = std::max(gange, 1);
        state.counters["hukommelse_MB"] = bytes / (1024.0 * 1024.0);
        state.counters["cpu_ms"] = 1000 * cpu / n;
        state.counters["floor_ms"] = 1000 * gulv / n;
        state.counters["x_gulv"] = gulv > 0 ? sekunder / gulv : 0;
        state.counters["aabninger"] = static_cast<double>(aabninger);
        state.counters["filer_skrevet"] = filer;
        std::printf("%s: %.2f ms i snit (CPU %.2f ms), gulvet %.2f ms, %.1f gange gulvet; højst %lld "
                    "filåbninger for %d skrevne filer; hukommelse over udgangspunktet højst %.1f MB\n",
                    hvad, 1000 * sekunder / n, 1000 * cpu / n, 1000 * gulv / n, gulv > 0 ? sekunder / gulv : 0.0,
                    aabninger, filer, bytes / (1024.0 * 1024.0));
    }
};

void BM_BogfoerIHistorik(benchmark::State& state) {
    const qint64 n = state.range(0);
    Saet s;
    if (!s.opret()) {
        state.SkipWithError("the set could not be made");
        return;
    }
    bench::SkrivBogfoertHistorik(s.mappe, n, Start, Slut);
    s.aabn();
    const QString gulvMappe = s.tmp.path() + QStringLiteral("/gulv/");
    kopierFiler(s.mappe, gulvMappe);
    qint64 bilag = n + 1;
    Summer sum;
    for (auto _ : state) {
        state.PauseTiming();
        s.kladde(100, bilag, 5);
        bilag += 100;
        syncSaet(s.mappe);
        bool ok = false;
        const qint64 foer = s.regnskab->Tilstand.PosteringsAntal;
        const Mappetilstand mappeFoer = tilstand(s.mappe);
        const Maaling m = bogfoer(s, state, ok);
        if (!ok || s.regnskab->Tilstand.PosteringsAntal != foer + 220) {
            state.SkipWithError("the journal was not posted");
            break;
        }
        const Mappetilstand mappeEfter = tilstand(s.mappe);
        sum.tilfoej(m, gulv(gulvMappe, tilfoejet(s.mappe, mappeFoer, mappeEfter)), skrevneFiler(mappeFoer, mappeEfter));
        state.ResumeTiming();
    }
    sum.vis(state, qPrintable(QStringLiteral("Historik %1 linjer, 100 linjer bogført").arg(n)));
}
BENCHMARK(BM_BogfoerIHistorik)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

void BM_BogfoerFriskt(benchmark::State& state) {
    Summer sum;
    for (auto _ : state) {
        state.PauseTiming();
        Saet s;
        if (!s.opret()) {
            state.SkipWithError("the set could not be made");
            break;
        }
        s.aabn();
        s.kladde(10000, 1, 5);
        const QString gulvMappe = s.tmp.path() + QStringLiteral("/gulv/");
        QDir().mkpath(gulvMappe);
        syncSaet(s.mappe);
        bool ok = false;
        const Mappetilstand mappeFoer = tilstand(s.mappe);
        const Maaling m = bogfoer(s, state, ok);
        if (!ok || s.regnskab->Tilstand.PosteringsAntal != 22000) {
            state.SkipWithError("the journal was not posted");
            break;
        }
        const Mappetilstand mappeEfter = tilstand(s.mappe);
        // The floor of a fresh set: what the run appended, written to new files.
        std::map<QString, QByteArray> nye = tilfoejet(s.mappe, mappeFoer, mappeEfter);
        for (const auto& fil : mappeEfter) {
            const QString& navn = fil.first;
            if (mappeFoer.count(navn)) continue;
            if (QRegularExpression(QStringLiteral("^[0-9]+\\.dat$|^kladder\\.dat$|^bilagsnr\\.dat$|^debkredposter\\.dat$")).match(navn).hasMatch())
                nye[navn] = laesFil(s.mappe + navn);
        }
        sum.tilfoej(m, gulv(gulvMappe, nye), skrevneFiler(mappeFoer, mappeEfter));
        state.ResumeTiming();
    }
    sum.vis(state, "Frisk regnskab, 10.000 linjer (22.000 poster) bogført");
}
BENCHMARK(BM_BogfoerFriskt)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

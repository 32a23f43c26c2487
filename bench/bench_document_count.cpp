// Posting invoices against the number of documents the set already holds.
//
// BM_BogfoerEnFaktura: one sales invoice of 5 lines posted (BogfoerBilag) at a time into sets of N
// sales documents (100, 10,000, 100,000), each made once by a generator of consistent documents:
// posted invoices numbered 1.. in id order, due dates after their dates, open amounts equal to their
// gross, the status counters of the last and highest number and the last id set to match, the lines
// of every document in the lines file, and at the end a batch of drafts posted one by one, in rounds
// of one posting into every set. BM_BogfoerMarkerede/N/runde:R: 1,000 marked drafts posted in one run
// (BogfoerMarkeredeBilag) into a set of N posted documents made the same way, with the 1,000 drafts
// after them; its time is given per invoice; BM_BogfoerMarkeredeVindue/N/runde:R the same run with
// each document's lines read from the lines file as the documents page reads them
// (TFakturalinjeLaeser), with the bytes of the file it read. The runs go in rounds, each round one
// run of every size and path in turn, so every size meets the disk as the others do; main gives the
// median of the rounds. Every sync the program makes (fsync, fdatasync, sync_file_range) is timed
// where it is called, so each run's time is shown beside the time it waited for the disk, and
// beside its floor: the bytes the run wrote, written to one new file of the set folder with as many
// syncs as the run made, right after it. Beside them, BM_LaesFakturafil/N: one plain read of the
// same set's sales header file (the floor of a single posting). main prints each size's time beside
// its floor and the ratio of the largest to the smallest size, and finally checks each set written
// by the run with the set check.

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_count.h"
#include "ledger/posting_engine.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/document_posting_run.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "synk_tid.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace kvist;

constexpr double Start = 45658; // 1 January 2025
constexpr double Slut = 46022;  // 31 December 2025
constexpr double IDag = Start + 300;
constexpr int Kladder = 40; // drafts at the end of the list, one posted per iteration
constexpr int Markerede = 1000; // drafts posted by one run of marked documents
const int Stoerrelser[] = {100, 10000, 100000};

// A set of sales documents: bogfoerte posted invoices and kladder drafts after them.
struct Saet {
    QTemporaryDir tmp;
    QString mappe;
    StilleSvarer svarer{StilleSvarer::Politik::Standardknap};
    std::unique_ptr<TRegnskab> regnskab;
    std::vector<QString> kladdeLinjer;
    int naeste = 0; // the next draft to post
    bool ok = false;

    Saet(int bogfoerte, int kladder) {
        mappe = bench::NytSaet(tmp.path() + QLatin1Char('/'), QStringLiteral("Bench"), Start, QStringLiteral("Bench ApS"));
        if (mappe.isEmpty()) return;
        generer(bogfoerte, kladder);
        // What the generator wrote reaches the disk before anything is timed: a posting's syncs
        // would otherwise wait for it.
        ::sync();
        aabn();
        ok = true;
    }

    void generer(int bogfoerte, int kladder) {
        KortLister kort;
        bench::SkrivKunder(mappe, kort);
        const int antal = bogfoerte + kladder;
        std::vector<QString> linjer;
        bench::SkrivSalgsbilag(
            mappe, antal,
            [bogfoerte](int i) {
                return i < bogfoerte ? Start + (qint64(i) * 300) / std::max(1, bogfoerte) : IDag;
            },
            [bogfoerte](int i) { return i < bogfoerte ? i + 1 : 0; }, &linjer, &kort);
        kladdeLinjer.assign(linjer.begin() + bogfoerte, linjer.end());
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura"), QString::number(bogfoerte));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("HoejesteFak"), QString::number(bogfoerte));
        SkrivStatusVaerdiIMappe(mappe, SidsteBilagIdNoegle(0), QString::number(antal));
        naeste = bogfoerte;
    }

    void aabn() {
        regnskab = std::make_unique<TRegnskab>();
        TRegnskab& r = *regnskab;
        r.Kontoplanen.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        r.Egenskaber.IndlaesEgenskaber(QStringLiteral("Bench"), mappe, r.Kontoplanen.kontoNavne(), r.Tilstand, svarer,
                                       QStringLiteral("DKK"));
        r.Egenskaber.IndlaesStatus(mappe, r.Tilstand, svarer);
        r.Tilstand.PosteringsAntal = HentAntalPoster(mappe);
        r.Kladde.RegnskabsMappe = mappe;
        r.Kladde.PeriodeStart = Start;
        r.Kladde.PeriodeSlut = Slut;
        r.Kladde.OpsaetKladdeKolonner(optAfstem);
        r.Kladde.AabnKladde(QStringLiteral("kladde.dat"), svarer);
        r.IniListe.LoadFromFile(mappe + QStringLiteral("ini.dat"));
        IndlaesKortfiler(mappe, QString(), r.Kort);
        QStringList fejlTrin;
        IndlaesBilag(mappe, r.Salgsbilag, r.Koebsbilag, r.Bilagstekster, fejlTrin);
        r.Aaben = true;
    }
};

// The sets made by the run, by size and by what they are for (0: one invoice at a time, 1: a run
// of marked documents).
std::map<std::pair<int, int>, std::unique_ptr<Saet>>& alleSaet() {
    static std::map<std::pair<int, int>, std::unique_ptr<Saet>> saet;
    return saet;
}

Saet& saet(int antal) {
    auto& s = alleSaet()[{antal, 0}];
    if (!s) s = std::make_unique<Saet>(antal - Kladder, Kladder);
    return *s;
}

// The runs of marked documents go in rounds (Runder), each round one run of every
// size and path. A run posts every draft, so each is made on a set of its own, made anew (art 1:
// the engine's run, 2: the window's). The sets of a round are made together before its first run,
// so the round's runs follow one another closely and meet the machine alike.
constexpr int Runder = 11;

std::string markeretNavn(bool vindue, int antal, int runde) {
    return QStringLiteral("%1/%2/runde:%3")
        .arg(vindue ? QStringLiteral("BM_BogfoerMarkeredeVindue") : QStringLiteral("BM_BogfoerMarkerede"))
        .arg(antal)
        .arg(runde)
        .toStdString();
}

// Whether the benchmark filter of the command line picks a benchmark by its full name (with the
// suffixes the library adds), as the library reads it (a leading '-' picks the rest); set by main.
// A run it did not foresee makes its own set.
std::function<bool(const std::string&)>& valgt() {
    static std::function<bool(const std::string&)> v = [](const std::string&) { return true; };
    return v;
}

// The sets made for the round about to run, by size and art, until their run takes them.
std::map<std::pair<int, int>, std::unique_ptr<Saet>>& klarSaet() {
    static std::map<std::pair<int, int>, std::unique_ptr<Saet>> k;
    return k;
}
int& klarRunde() {
    static int r = -1;
    return r;
}

// The set of a run of the round: made with the sets of the round's other chosen runs at the first
// run of the round. The sets of the round before go first, so their removal is on the disk before
// the new sets' syncs: a run would otherwise wait for the removal of a set as large as its own.
Saet& markeretSaet(int runde, int antal, int art) {
    const std::pair<int, int> noegle{antal, art};
    if (klarRunde() != runde) {
        klarSaet().clear();
        std::vector<std::pair<int, int>> nye;
        for (const int n : Stoerrelser)
            for (const int a : {1, 2})
                if (std::pair(n, a) == noegle ||
                    valgt()(markeretNavn(a == 2, n, runde) + "/iterations:1/manual_time"))
                    nye.emplace_back(n, a);
        for (const auto& k : nye)
            alleSaet().erase(k);
        for (const auto& [n, a] : nye)
            klarSaet()[{n, a}] = std::make_unique<Saet>(n, Markerede);
        klarRunde() = runde;
    }
    if (!klarSaet().count(noegle)) {
        alleSaet().erase(noegle);
        klarSaet()[noegle] = std::make_unique<Saet>(antal, Markerede);
    }
    auto& s = alleSaet()[noegle];
    s = std::move(klarSaet()[noegle]);
    klarSaet().erase(noegle);
    return *s;
}

// The context the main window posts documents through, with the settings' defaults: the
// customer's balance warning on, as the invoice window and the documents page have it for a new
// user.
std::unique_ptr<TBilagsbogfoeringsKoersel> bilagsbogfoering(Saet& s) {
    TBilagsbogfoeringsValg valg;
    valg.IDag = IDag;
    valg.AdvarDebitorsaldo = true;
    valg.Valutafil = QStringLiteral(KVIST_RESOURCES "/valuta.dat");
    return LavBilagsbogfoering(*s.regnskab, s.svarer, valg);
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Each posting of BM_BogfoerEnFaktura by size, in the order of the rounds: real and CPU milliseconds.
std::map<int, std::vector<std::pair<double, double>>>& enFakturaTider() {
    static std::map<int, std::vector<std::pair<double, double>>> t;
    return t;
}

// One invoice posted into each set in turn, Kladder rounds, the sizes in another order each round,
// so that every size meets the disk and the machine as the others do; every posting waits for the
// disk, and one slow wait moves a mean: main takes medians, and the median of each round's own
// ratio. The customer's balance warning is on, as the invoice window has it for a new user.
void BM_BogfoerEnFaktura(benchmark::State& state) {
    struct Del {
        int n;
        Saet* s;
        std::unique_ptr<TBilagsbogfoeringsKoersel> kb;
    };
    std::vector<Del> dele;
    for (const int n : Stoerrelser) {
        Saet& s = saet(n);
        if (!s.ok) {
            state.SkipWithError("sættet kunne ikke laves");
            return;
        }
        dele.push_back({n, &s, bilagsbogfoering(s)});
    }
    for (auto _ : state) {
        double ialt = 0;
        for (int runde = 0; runde < Kladder; ++runde) {
            for (size_t j = 0; j < dele.size(); ++j) {
                Del& d = dele[(j + size_t(runde)) % dele.size()];
                Saet& s = *d.s;
                TRegnskab& r = *s.regnskab;
                if (s.naeste >= int(r.Salgsbilag.size())) {
                    state.SkipWithError("ikke flere kladder");
                    return;
                }
                TFakturaRec rec = r.Salgsbilag[size_t(s.naeste)];
                const QString linjer = s.kladdeLinjer[size_t(s.naeste - (int(r.Salgsbilag.size()) - Kladder))];
                QString fejl;
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = cpuMs();
                const bool ok = BogfoerBilag(rec, linjer, QString(), QString(), *d.kb->Bilag, fejl);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                enFakturaTider()[d.n].emplace_back(ms, cpuMs() - cpuStart);
                ialt += ms;
                if (!ok || rec.Fakturanr != s.naeste + 1) {
                    std::fprintf(stderr, "%s (nr %d)\n", qPrintable(fejl), rec.Fakturanr);
                    for (const QString& b : s.svarer.beskeder())
                        std::fprintf(stderr, "%s\n", qPrintable(b));
                    state.SkipWithError("fakturaen blev ikke bogført");
                    return;
                }
                ++s.naeste;
            }
        }
        state.SetIterationTime(ialt / 1e3);
    }
}
BENCHMARK(BM_BogfoerEnFaktura)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// One run of marked documents: its real and CPU time, the syncs it made and the time they took,
// the bytes it wrote and the floor of those, and (the window's path) the bytes of the lines file read.
struct Koersel {
    double realMs = 0, cpuMs = 0, synkMs = 0, gulvMs = 0;
    long synk = 0;
    qint64 skrevet = 0, laest = 0;
};

// The runs by size and path (true: the window's), in the order of the rounds.
std::map<std::pair<int, bool>, std::vector<Koersel>>& koersler() {
    static std::map<std::pair<int, bool>, std::vector<Koersel>> k;
    return k;
}

// The files of a folder (and its subfolders) with their size, inode and last change.
struct FilTilstand {
    qint64 stoerrelse = 0;
    quint64 inode = 0;
    qint64 aendretNs = 0;
};
std::map<QString, FilTilstand> filerIMappe(const QString& mappe) {
    std::map<QString, FilTilstand> filer;
    QDirIterator it(mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sti = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(sti).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        filer[sti] = {qint64(st.st_size), quint64(st.st_ino),
                      qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec)};
    }
    return filer;
}

// The bytes a run wrote, from the folder before and after it: a file made or put in place anew
// counts whole, a file written to counts what it grew, and each header written in place its record.
qint64 skrevneBytes(const std::map<QString, FilTilstand>& foer, const std::map<QString, FilTilstand>& efter,
                    qint64 posterIPlads) {
    qint64 bytes = posterIPlads * TFakturaRec::Stoerrelse;
    for (const auto& [sti, e] : efter) {
        const auto f = foer.find(sti);
        if (f == foer.end() || f->second.inode != e.inode)
            bytes += e.stoerrelse;
        else if (f->second.aendretNs != e.aendretNs)
            bytes += std::max<qint64>(0, e.stoerrelse - f->second.stoerrelse);
    }
    return bytes;
}

// The floor of a run that wrote bytes with synk syncs: the same bytes written to one new file of
// the folder in as many parts, each part synced, in ms.
double synkGulvMs(const QString& mappe, qint64 bytes, long synk) {
    const QString fil = mappe + QStringLiteral("gulv.tmp");
    const int fd = ::open(QFile::encodeName(fil).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const long dele = std::max(1L, synk);
    const QByteArray blok(64 * 1024, 'x');
    const auto start = std::chrono::steady_clock::now();
    qint64 rest = bytes;
    for (long d = 0; d < dele; ++d) {
        for (qint64 del = rest / (dele - d); del > 0;) {
            const qint64 n = std::min<qint64>(del, blok.size());
            if (::write(fd, blok.constData(), size_t(n)) != n) break;
            del -= n;
            rest -= n;
        }
        ::fsync(fd);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    QFile::remove(fil);
    return ms;
}

void bogfoerMarkerede(benchmark::State& state, int runde, int antal, bool vindue) {
    for (auto _ : state) {
        Saet& s = markeretSaet(runde, antal, vindue ? 2 : 1);
        if (!s.ok) {
            state.SkipWithError("sættet kunne ikke laves");
            break;
        }
        TRegnskab& r = *s.regnskab;
        const std::unique_ptr<TBilagsbogfoeringsKoersel> kb = bilagsbogfoering(s);
        TBilagsbogfoering& k = *kb->Bilag;
        const std::vector<TFakturaRec> valgte(r.Salgsbilag.end() - Markerede, r.Salgsbilag.end());
        const qint32 foersteId = valgte.front().Id;
        const auto hentLinjer = [&s, foersteId](const TFakturaRec& rec) {
            return s.kladdeLinjer[size_t(rec.Id - foersteId)];
        };
        const auto filerFoer = filerIMappe(s.mappe);
        const bench::Synkninger synkFoer = bench::synkninger();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMs();
        std::optional<TFakturalinjeLaeser> laeser;
        if (vindue) laeser.emplace(s.mappe);
        const TMarkeretResultat res =
            vindue ? BogfoerMarkeredeBilag(
                         valgte, [&laeser](const TFakturaRec& rec) { return laeser->Hent(rec.Id, rec.Type); }, k)
                   : BogfoerMarkeredeBilag(valgte, hentLinjer, k);
        const double cpu = cpuMs() - cpuStart;
        const double sek = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(sek);
        Koersel kr;
        kr.realMs = sek * 1e3;
        kr.cpuMs = cpu;
        kr.synk = bench::synkninger().antal - synkFoer.antal;
        kr.synkMs = bench::synkninger().ms - synkFoer.ms;
        if (vindue) kr.laest = laeser->LaesteBytes();
        kr.skrevet = skrevneBytes(filerFoer, filerIMappe(s.mappe), qint64(res.Bogfoerte.size()));
        kr.gulvMs = synkGulvMs(s.mappe, kr.skrevet, kr.synk);
        // The window's run posts the lines the generator wrote for each draft.
        if (vindue)
            for (const TFakturaRec& rec : valgte)
                if (laeser->Hent(rec.Id, rec.Type) != hentLinjer(rec)) {
                    state.SkipWithError("vinduets læser gav andre linjer end generatoren skrev");
                    return;
                }
        if (res.SkrivFejlet || res.Bogfoerte.size() != size_t(Markerede) ||
            r.Salgsbilag.back().Fakturanr != int(r.Salgsbilag.size())) {
            std::fprintf(stderr, "%s\n", qPrintable(res.Rapport));
            for (const QString& b : s.svarer.beskeder())
                std::fprintf(stderr, "%s\n", qPrintable(b));
            state.SkipWithError("de markerede bilag blev ikke bogført");
            break;
        }
        koersler()[{antal, vindue}].push_back(kr);
    }
}

// The runs of marked documents, registered by main in rounds: BM_BogfoerMarkerede/<size>/runde:<n>
// is the engine's run with the drafts' lines at hand, BM_BogfoerMarkeredeVindue/<size>/runde:<n> the
// same run as the documents page's "Bogfør" makes it: the lines of each document read from the
// set's lines file by the window's reader (TFakturalinjeLaeser), made for the run inside the time.
void registrerMarkerede() {
    std::vector<std::pair<int, bool>> raekke;
    for (const int n : Stoerrelser)
        for (const bool vindue : {false, true})
            raekke.emplace_back(n, vindue);
    // Each round starts one place further on, so every size comes first, last and in between as
    // often as the others (after the making of the round's sets, or after another run).
    for (int runde = 0; runde < Runder; ++runde) {
        for (size_t i = 0; i < raekke.size(); ++i) {
            const auto [n, vindue] = raekke[(i + size_t(runde)) % raekke.size()];
            benchmark::RegisterBenchmark(markeretNavn(vindue, n, runde).c_str(),
                                         [runde, n = n, vindue = vindue](benchmark::State& st) {
                                             bogfoerMarkerede(st, runde, n, vindue);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
        }
    }
}

// What the window's reader of the lines file (TFakturalinjeLaeser) costs to find one draft's lines,
// made anew each time.
void BM_LaesLinjefil(benchmark::State& state) {
    Saet& s = saet(int(state.range(0)));
    const qint32 id = s.regnskab->Salgsbilag.back().Id;
    for (auto _ : state) {
        TFakturalinjeLaeser linjer(s.mappe);
        const QString l = linjer.Hent(id, 0);
        if (l.isEmpty()) {
            state.SkipWithError("linjerne blev ikke fundet");
            break;
        }
        benchmark::DoNotOptimize(l.constData());
    }
}
BENCHMARK(BM_LaesLinjefil)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaesFakturafil(benchmark::State& state) {
    Saet& s = saet(int(state.range(0)));
    const QString fil = FakturafilNavn(s.mappe, 0);
    for (auto _ : state) {
        QFile f(fil);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("fakturafilen kunne ikke læses");
            break;
        }
        const QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.constData());
    }
}
BENCHMARK(BM_LaesFakturafil)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the time per benchmark and size.
class Opsamler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tider, cpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const std::string navn = r.benchmark_name().substr(0, r.benchmark_name().find("/real_time"));
                tider[navn] = r.GetAdjustedRealTime();
                cpu[navn] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// A run's real and CPU times apart, for their medians.
void delTider(const std::vector<std::pair<double, double>>& tider, std::vector<double>& real, std::vector<double>& cpu) {
    for (const auto& [r, c] : tider) {
        real.push_back(r);
        cpu.push_back(c);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The filter as the benchmark library reads it (an extended regular expression searched for in
    // the name; empty or "all" picks every benchmark), before it takes its flags out of argv.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string flag = "--benchmark_filter=";
        if (arg.rfind(flag, 0) != 0) continue;
        std::string f = arg.substr(flag.size());
        if (f.empty() || f == "all") {
            valgt() = [](const std::string&) { return true; };
            continue;
        }
        const bool modsat = f.front() == '-';
        if (modsat) f.erase(0, 1);
        try {
            const std::regex re(f, std::regex::extended);
            valgt() = [re, modsat](const std::string& navn) { return std::regex_search(navn, re) != modsat; };
        } catch (const std::regex_error&) {
            valgt() = [](const std::string&) { return true; };
        }
    }
    benchmark::Initialize(&argc, argv);
    registrerMarkerede();
    Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    // One invoice at a time: each size's medians beside its floor, the ratio of the medians and
    // the median of the rounds' own ratios.
    std::map<int, double> enMedian, enCpu;
    for (const int n : Stoerrelser) {
        const auto t = enFakturaTider().find(n);
        if (t == enFakturaTider().end() || t->second.empty()) continue;
        std::vector<double> real, cpu;
        delTider(t->second, real, cpu);
        enMedian[n] = bench::Median(real);
        enCpu[n] = bench::Median(cpu);
        const auto g = rapport.tider.find(QStringLiteral("BM_LaesFakturafil/%1").arg(n).toStdString());
        std::printf("%6d bilag: én faktura bogført, median af %zu: %.3f ms (CPU %.3f ms)", n, real.size(), enMedian[n],
                    enCpu[n]);
        if (g != rapport.tider.end())
            std::printf("   ren læsning af fakturafilen: %.3f ms (CPU %.3f ms)", g->second, rapport.cpu[g->first]);
        // The first posting into the opened set also makes the list's lookups.
        std::printf("; den første: %.3f ms (CPU %.3f ms)\n", t->second.front().first, t->second.front().second);
    }
    if (enMedian.count(100) && enMedian.count(100000) && enMedian[100] > 0 && enCpu[100] > 0) {
        const auto& smaa = enFakturaTider()[100];
        const auto& store = enFakturaTider()[100000];
        std::vector<double> parvis, parvisCpu;
        for (size_t i = 0; i < std::min(smaa.size(), store.size()); ++i) {
            if (smaa[i].first > 0) parvis.push_back(store[i].first / smaa[i].first);
            if (smaa[i].second > 0) parvisCpu.push_back(store[i].second / smaa[i].second);
        }
        std::printf("én faktura, 100.000 bilag ÷ 100 bilag: %.2f (mål <= 1,2); median af rundernes egne forhold %.2f; "
                    "CPU-tid %.2f, rundernes egne %.2f\n",
                    enMedian[100000] / enMedian[100], bench::Median(parvis), enCpu[100000] / enCpu[100],
                    bench::Median(parvisCpu));
    }
    // The runs of marked documents by path: each size's medians of the rounds per invoice, beside
    // the time the run waited for the disk's syncs and the floor of what it wrote.
    for (const bool vindue : {false, true}) {
        const char* titel = vindue ? "vinduets kørsel" : "kørslen";
        const char* forhold = vindue ? "vinduets kørsel" : "markerede";
        std::map<int, double> real, cpu, uden;
        for (const int n : Stoerrelser) {
            const auto it = koersler().find({n, vindue});
            if (it == koersler().end() || it->second.empty()) continue;
            std::vector<double> r, c, sy, g, u, antalSynk, skrevet, laest;
            QStringList hver, hverCpu, hverSynk;
            for (const Koersel& k : it->second) {
                r.push_back(k.realMs / Markerede);
                c.push_back(k.cpuMs / Markerede);
                sy.push_back(k.synkMs / Markerede);
                g.push_back(k.gulvMs / Markerede);
                u.push_back((k.realMs - k.synkMs) / Markerede);
                antalSynk.push_back(double(k.synk));
                skrevet.push_back(double(k.skrevet));
                laest.push_back(double(k.laest));
                hver << QString::number(k.realMs / Markerede, 'f', 3);
                hverCpu << QString::number(k.cpuMs / Markerede, 'f', 3);
                hverSynk << QString::number(k.synkMs / Markerede, 'f', 3);
            }
            real[n] = bench::Median(r);
            cpu[n] = bench::Median(c);
            uden[n] = bench::Median(u);
            std::printf("%6d bilag: %s, hver runde (ms pr. faktura): %s; CPU: %s; ventet på disken: %s\n", n,
                        titel, qPrintable(hver.join(u' ')), qPrintable(hverCpu.join(u' ')),
                        qPrintable(hverSynk.join(u' ')));
            std::printf("%6d bilag: %s af %d markerede fakturaer, median af %zu runder: %.3f ms pr. faktura "
                        "(CPU %.3f "
                        "ms; ventet på disken %.3f ms i %.0f synk pr. kørsel; uden ventetiden %.3f ms)   "
                        "gulv: %.3f ms "
                        "pr. faktura (de %.0f skrevne byte i lige så mange synk)\n",
                        n, titel, Markerede, r.size(), real[n], cpu[n], bench::Median(sy), bench::Median(antalSynk),
                        uden[n], bench::Median(g), bench::Median(skrevet));
            if (vindue)
                std::printf("%6d bilag: vinduets kørsel læste %.0f byte af linjefilens %lld\n", n,
                            bench::Median(laest),
                            static_cast<long long>(
                                QFileInfo(FakturavarerFilnavn(alleSaet()[{n, 2}]->mappe, 0)).size()));
        }
        if (!real.count(100) || !real.count(100000) || real[100] <= 0) continue;
        // Each round's own ratio: the sizes of a round met the disk one after the other.
        const auto& smaa = koersler()[{100, vindue}];
        const auto& store = koersler()[{100000, vindue}];
        std::vector<double> parvis;
        for (size_t i = 0; i < std::min(smaa.size(), store.size()); ++i)
            if (smaa[i].realMs > 0) parvis.push_back(store[i].realMs / smaa[i].realMs);
        std::printf(
            "%s, 100.000 bilag ÷ 100 bilag: %.2f (mål <= 1,2); median af rundernes egne forhold %.2f; uden "
            "ventetiden på disken %.2f; CPU-tid %.2f\n",
            forhold, real[100000] / real[100], bench::Median(parvis), uden[100] > 0 ? uden[100000] / uden[100] : 0.0,
            cpu[100] > 0 ? cpu[100000] / cpu[100] : 0.0);
    }
    for (const int n : Stoerrelser) {
        const auto l = rapport.tider.find(QStringLiteral("BM_LaesLinjefil/%1").arg(n).toStdString());
        if (l != rapport.tider.end())
            std::printf("%6d bilag: vinduets læsning af linjefilen til en kørsel: %.3f ms, %.4f ms pr. faktura af %d\n",
                        n, l->second, l->second / Markerede, Markerede);
    }
    // The sets written by the run, through the set check.
    for (const auto& [noegle, s] : alleSaet()) {
        if (!s->ok) continue;
        StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
        const bool ren = TjekRegnskab(s->mappe, false, svarer);
        std::printf("%6d bilag%s: sættet efter kørslen %s\n", noegle.first,
                    noegle.second == 1 ? " (markerede)" : noegle.second == 2 ? " (vinduets markerede)" : "",
                    ren ? "er rent ved tjek" : "fejler ved tjek");
        if (!ren)
            for (const QString& b : svarer.beskeder())
                std::printf("  %s\n", qPrintable(b));
    }
    benchmark::Shutdown();
    return 0;
}

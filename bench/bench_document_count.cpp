// Posting invoices against the number of documents the set already holds.
//
// BM_BogfoerEnFaktura/N: one sales invoice of 5 lines posted (BogfoerBilag) into a set of N sales
// documents (100, 10,000, 100,000), made once per N by a generator of consistent documents: posted
// invoices numbered 1.. in id order, due dates after their dates, open amounts equal to their gross,
// the status counters of the last and highest number and the last id set to match, the lines of
// every document in the lines file, and at the end a batch of drafts that the iterations post one
// by one. BM_BogfoerMarkerede/N: 1,000 marked drafts posted in one run (BogfoerMarkeredeBilag) into
// a set of N posted documents made the same way, with the 1,000 drafts after them; its time is
// given per invoice; BM_BogfoerMarkeredeVindue/N the same run with each document's lines read from
// the lines file as the documents page reads them (TFakturalinjeLaeser), with the bytes of the file
// it read. Beside them, BM_LaesFakturafil/N: one plain read of the same set's sales header
// file (the floor). main prints each size's time (the mean, and the median of the single postings)
// beside its floor and the ratio of the largest to the smallest size, and finally checks each set
// written by the run with the set check.

#include "bench_faelles.h"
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
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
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
        TOpretRegnskab v;
        v.navn = QStringLiteral("Bench");
        v.dataMappe = tmp.path() + QLatin1Char('/');
        v.programMappe = v.kildeMappe = QStringLiteral(KVIST_RESOURCES "/");
        v.kontoplanArt = KontoplanStandard;
        v.startDato = Start;
        v.slutDato = Slut;
        v.basisValuta = QStringLiteral("DKK");
        QString stempel;
        if (!OpretRegnskab(v, mappe, stempel, svarer)) return;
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
            [bogfoerte](int i) { return i < bogfoerte ? Start + (qint64(i) * 300) / std::max(1, bogfoerte) : IDag; },
            [bogfoerte](int i) { return i < bogfoerte ? i + 1 : 0; }, &linjer);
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
        r.Egenskaber.IndlaesStatus(mappe, QStringLiteral("1.0.0"), r.Tilstand, svarer);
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

// Made anew for each run of marked documents, since a run posts every draft (art 1: the engine's
// run, 2: the window's).
Saet& nytMarkeretSaet(int antal, int art) {
    auto& s = alleSaet()[{antal, art}];
    s = std::make_unique<Saet>(antal, Markerede);
    return *s;
}

TBogfoeringsKontekst bogfoeringsKontekst(Saet& s) {
    TRegnskab& r = *s.regnskab;
    TBogfoeringsKontekst bogf = BogfoeringsKontekst(r, s.svarer);
    bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
    return bogf;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Each posting of BM_BogfoerEnFaktura by size: real and CPU milliseconds. Every posting waits for
// the disk, and one slow wait moves the mean; the median shows what the number of documents costs.
std::map<int, std::vector<std::pair<double, double>>>& enFakturaTider() {
    static std::map<int, std::vector<std::pair<double, double>>> t;
    return t;
}

void BM_BogfoerEnFaktura(benchmark::State& state) {
    Saet& s = saet(int(state.range(0)));
    if (!s.ok) {
        state.SkipWithError("sættet kunne ikke laves");
        return;
    }
    TRegnskab& r = *s.regnskab;
    TBogfoeringsKontekst bogf = bogfoeringsKontekst(s);
    TBilagsbogfoering k(bogf, r.Kort, r.IniListe);
    k.IDag = IDag;
    k.GemKort = [&] { GemKortfiler(s.mappe, QString(), r.Kort); };
    for (auto _ : state) {
        state.PauseTiming();
        if (s.naeste >= int(r.Salgsbilag.size())) {
            state.SkipWithError("ikke flere kladder");
            break;
        }
        TFakturaRec rec = r.Salgsbilag[size_t(s.naeste)];
        const QString linjer = s.kladdeLinjer[size_t(s.naeste - (int(r.Salgsbilag.size()) - Kladder))];
        QString fejl;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMs();
        state.ResumeTiming();
        const bool ok = BogfoerBilag(rec, linjer, QString(), QString(), k, fejl);
        state.PauseTiming();
        enFakturaTider()[int(state.range(0))].emplace_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            cpuMs() - cpuStart);
        if (!ok || rec.Fakturanr != s.naeste + 1) {
            std::fprintf(stderr, "%s (nr %d)\n", qPrintable(fejl), rec.Fakturanr);
            for (const QString& b : s.svarer.beskeder())
                std::fprintf(stderr, "%s\n", qPrintable(b));
            state.SkipWithError("fakturaen blev ikke bogført");
            break;
        }
        ++s.naeste;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BogfoerEnFaktura)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Kladder)
    ->UseRealTime();

// Each run of BM_BogfoerMarkerede by size: real and CPU milliseconds per invoice.
std::map<int, std::vector<std::pair<double, double>>>& markeredeTider() {
    static std::map<int, std::vector<std::pair<double, double>>> t;
    return t;
}

// Each run of the window's path by size: real and CPU milliseconds per invoice, and the bytes of the
// lines file read.
std::map<int, std::vector<std::pair<double, double>>>& vindueTider() {
    static std::map<int, std::vector<std::pair<double, double>>> t;
    return t;
}
std::map<int, std::vector<qint64>>& vindueBytes() {
    static std::map<int, std::vector<qint64>> b;
    return b;
}

void bogfoerMarkerede(benchmark::State& state, bool vindue) {
    for (auto _ : state) {
        Saet& s = nytMarkeretSaet(int(state.range(0)), vindue ? 2 : 1);
        if (!s.ok) {
            state.SkipWithError("sættet kunne ikke laves");
            break;
        }
        TRegnskab& r = *s.regnskab;
        TBogfoeringsKontekst bogf = bogfoeringsKontekst(s);
        TBilagsbogfoering k(bogf, r.Kort, r.IniListe);
        k.IDag = IDag;
        k.GemKort = [&] { GemKortfiler(s.mappe, QString(), r.Kort); };
        const std::vector<TFakturaRec> valgte(r.Salgsbilag.end() - Markerede, r.Salgsbilag.end());
        const qint32 foersteId = valgte.front().Id;
        const auto hentLinjer = [&s, foersteId](const TFakturaRec& rec) {
            return s.kladdeLinjer[size_t(rec.Id - foersteId)];
        };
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
        (vindue ? vindueTider() : markeredeTider())[int(state.range(0))].emplace_back(sek * 1e3 / Markerede,
                                                                                     cpu / Markerede);
        if (vindue) vindueBytes()[int(state.range(0))].push_back(laeser->LaesteBytes());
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
    }
}
void BM_BogfoerMarkerede(benchmark::State& state) {
    bogfoerMarkerede(state, false);
}

// The same run as the documents page's "Bogfør" makes it: the lines of each document read from
// the set's lines file by the window's reader (TFakturalinjeLaeser), made for the run inside the
// time.
void BM_BogfoerMarkeredeVindue(benchmark::State& state) {
    bogfoerMarkerede(state, true);
}

// Each iteration on a set made anew (outside the time); main takes the median of the five.
BENCHMARK(BM_BogfoerMarkerede)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(BM_BogfoerMarkeredeVindue)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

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

std::string bogfoerNavn(int n) {
    return QStringLiteral("BM_BogfoerEnFaktura/%1/iterations:%2").arg(n).arg(Kladder).toStdString();
}

// A run's real and CPU times apart, for their medians.
void delTider(const std::vector<std::pair<double, double>>& tider, std::vector<double>& real, std::vector<double>& cpu) {
    for (const auto& [r, c] : tider) {
        real.push_back(r);
        cpu.push_back(c);
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    std::map<int, double> bogfoer;
    for (const int n : Stoerrelser) {
        const auto b = rapport.tider.find(bogfoerNavn(n));
        const auto g = rapport.tider.find(QStringLiteral("BM_LaesFakturafil/%1").arg(n).toStdString());
        if (b == rapport.tider.end() || g == rapport.tider.end()) continue;
        bogfoer[n] = b->second;
        std::printf("%6d bilag: én faktura bogført på %.3f ms (CPU %.3f ms)   ren læsning af fakturafilen: %.3f ms "
                    "(CPU %.3f ms)\n",
                    n, b->second, rapport.cpu[b->first], g->second, rapport.cpu[g->first]);
    }
    if (bogfoer.count(100) && bogfoer.count(100000))
        std::printf("100.000 bilag ÷ 100 bilag: %.2f (mål <= 1,2)\n", bogfoer[100000] / bogfoer[100]);
    std::map<int, double> enMedian;
    for (const int n : Stoerrelser) {
        const auto t = enFakturaTider().find(n);
        if (t == enFakturaTider().end() || t->second.empty()) continue;
        std::vector<double> real, cpu;
        delTider(t->second, real, cpu);
        enMedian[n] = median(real);
        std::printf("%6d bilag: én faktura bogført, median af %zu: %.3f ms (CPU %.3f ms)\n", n, real.size(),
                    enMedian[n], median(cpu));
    }
    if (enMedian.count(100) && enMedian.count(100000) && enMedian[100] > 0)
        std::printf("100.000 bilag ÷ 100 bilag, medianer: %.2f (mål <= 1,2)\n", enMedian[100000] / enMedian[100]);
    // Real time holds the waits for the disk; CPU time shows what the number of documents costs.
    const std::string b100 = bogfoerNavn(100);
    const std::string b100k = bogfoerNavn(100000);
    if (rapport.cpu.count(b100) && rapport.cpu.count(b100k) && rapport.cpu[b100] > 0)
        std::printf("100.000 bilag ÷ 100 bilag, CPU-tid: %.2f\n", rapport.cpu[b100k] / rapport.cpu[b100]);
    std::map<int, double> markeret, markeretCpu;
    for (const int n : Stoerrelser) {
        const auto t = markeredeTider().find(n);
        const auto g = rapport.tider.find(QStringLiteral("BM_LaesFakturafil/%1").arg(n).toStdString());
        if (t == markeredeTider().end() || t->second.empty() || g == rapport.tider.end()) continue;
        std::vector<double> real, cpu;
        delTider(t->second, real, cpu);
        markeret[n] = median(real);
        markeretCpu[n] = median(cpu);
        QStringList hver;
        for (const double r : real)
            hver << QString::number(r, 'f', 3);
        std::printf("%6d bilag: markerede, hver kørsel (ms pr. faktura): %s\n", n, qPrintable(hver.join(u' ')));
        std::printf("%6d bilag: %d markerede fakturaer bogført, median af %zu kørsler %.3f ms pr. faktura (CPU %.3f "
                    "ms)   ren læsning af fakturafilen: %.3f ms\n",
                    n, Markerede, real.size(), markeret[n], markeretCpu[n], g->second);
    }
    std::map<int, double> vindue, vindueCpu;
    for (const int n : Stoerrelser) {
        const auto t = vindueTider().find(n);
        const auto g = rapport.tider.find(QStringLiteral("BM_LaesFakturafil/%1").arg(n).toStdString());
        if (t == vindueTider().end() || t->second.empty() || g == rapport.tider.end()) continue;
        std::vector<double> real, cpu;
        delTider(t->second, real, cpu);
        vindue[n] = median(real);
        vindueCpu[n] = median(cpu);
        std::vector<double> bytes;
        for (const qint64 b : vindueBytes()[n])
            bytes.push_back(double(b));
        std::printf("%6d bilag: vinduets kørsel af %d markerede fakturaer, median af %zu kørsler %.3f ms pr. faktura "
                    "(CPU %.3f ms), linjefilen læst %.0f byte af %lld   ren læsning af fakturafilen: %.3f ms\n",
                    n, Markerede, real.size(), vindue[n], vindueCpu[n], median(bytes),
                    static_cast<long long>(QFileInfo(FakturavarerFilnavn(alleSaet()[{n, 2}]->mappe, 0)).size()),
                    g->second);
    }
    if (vindue.count(100) && vindue.count(100000)) {
        std::printf("vinduets kørsel, 100.000 bilag ÷ 100 bilag: %.2f (mål <= 1,2)\n", vindue[100000] / vindue[100]);
        std::printf("vinduets kørsel, 100.000 bilag ÷ 100 bilag, CPU-tid: %.2f\n", vindueCpu[100000] / vindueCpu[100]);
    }
    for (const int n : Stoerrelser) {
        const auto l = rapport.tider.find(QStringLiteral("BM_LaesLinjefil/%1").arg(n).toStdString());
        if (l != rapport.tider.end())
            std::printf("%6d bilag: vinduets læsning af linjefilen til en kørsel: %.3f ms, %.4f ms pr. faktura af %d\n",
                        n, l->second, l->second / Markerede, Markerede);
    }
    if (markeret.count(100) && markeret.count(100000)) {
        std::printf("markerede, 100.000 bilag ÷ 100 bilag: %.2f (mål <= 1,2)\n", markeret[100000] / markeret[100]);
        std::printf("markerede, 100.000 bilag ÷ 100 bilag, CPU-tid: %.2f\n", markeretCpu[100000] / markeretCpu[100]);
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

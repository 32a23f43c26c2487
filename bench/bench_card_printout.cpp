// "Kontokort fra/til..." of every account of a set as posting runs leave it (500,000 posted lines of
// a year: 1,000,000 postings, the bank holding half of them; the set checked against the program's
// own conversion of its archive, its opening and its integrity check), beside its floor in the same
// run:
//
//  - BM_KortudskriftGulv: every posting file's bytes read once, block by block (the floor).
//  - BM_KortudskriftPrn: the cards of the whole year made card by card and written to a ".prn" file
//    as the lines come (the output "Skriv til fil"), the file put in place whole; it must hold a line
//    for every posting.
//  - BM_KortudskriftPdf: the same to a PDF (the output "Lav PDF"), for the sales account's first
//    quarter, a page break after each card; printed in pages a second beside its own floor, the
//    PDF's bytes written to one new file with one fsync (target: at least 270 pages a second).
//
// Each prints its time per row and the memory above what was in use before it: the peak of the
// resident memory (VmHWM, reset before each run) and the peak of the heap as the allocator counts it.
// Targets: 1 µs per row at most, and no more than 100 MB above the start at any size.

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "foundation/file_write.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "reports/account_card_printout.h"
#include "reports/printout_output.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <memory>

#include "hukommelsestaeller.h"
#include "pdf_sider.h"
#include "proc_hukommelse.h"
#include "skrive_gulv.h"

using namespace kvist;

namespace {

QString g_kuMappe;
Kontoplan* g_kuKontoplan = nullptr;

// The set's posting files, of all its postings.
qint64 kuLaesRaat() {
    static const std::vector<qint64> konti = {58000, 11100, 12100};
    return bench::LaesPosteringsfilerRaat(g_kuMappe, konti);
}

// The cards of the accounts fraKonto to tilKonto from the year's first day to til.
TKontokortSerieValg kuValg(qint64 fraKonto, qint64 tilKonto, double til) {
    TKontokortSerieValg v;
    v.Mappe = g_kuMappe;
    v.Start = bench::BogfoertSaetStart;
    v.Fra = bench::BogfoertSaetStart;
    v.Til = til;
    v.FraKonto = fraKonto;
    v.TilKonto = tilKonto;
    v.Regnskabsnavn = QStringLiteral("Bogført ApS");
    v.Nu = bench::BogfoertSaetSlut + 30;
    return v;
}

// The source of the series, counting the lines it gives.
TLinjekilde kuKilde(const TKontokortSerieValg& v, bool sideskift, qint64& linjer) {
    auto serie = std::make_shared<TKontokortSerie>(*g_kuKontoplan, v);
    if (!serie->NaesteKort()) return {};
    TLinjekilde k = KontokortSerieKilde(serie, sideskift);
    k.Naeste = [indre = std::move(k.Naeste), &linjer](QStringList& ud) {
        const qsizetype foer = ud.size();
        const bool mere = indre(ud);
        linjer += ud.size() - foer;
        return mere;
    };
    return k;
}

struct KuMaaling {
    double ms = 0;
    qint64 linjer = 0;
    long long rssOver = 0;  // the resident peak above the resident memory before
    long long heapOver = 0; // the heap's peak above the heap in use before
};
std::map<std::string, KuMaaling> g_kuMaalinger;

template <typename Fn> void kuMaal(benchmark::State& state, const char* navn, Fn&& skriv) {
    KuMaaling m;
    double sum = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long rssFoer = bench::RssNu();
        const long long heapFoer = iBrug();
        bench::NulstilRssTop();
        nulstilTop();
        QElapsedTimer ur;
        ur.start();
        state.ResumeTiming();
        qint64 linjer = 0;
        skriv(linjer);
        state.PauseTiming();
        sum += double(ur.nsecsElapsed()) / 1e6;
        ++gange;
        m.linjer = linjer;
        m.rssOver = std::max(m.rssOver, bench::RssTop() - rssFoer);
        m.heapOver = std::max(m.heapOver, top() - heapFoer);
        state.ResumeTiming();
    }
    m.ms = gange ? sum / gange : 0;
    state.counters["linjer"] = double(m.linjer);
    state.counters["rss_over_MB"] = double(m.rssOver) / (1 << 20);
    state.counters["heap_over_MB"] = double(m.heapOver) / (1 << 20);
    g_kuMaalinger[navn] = m;
}

void BM_KortudskriftGulv(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = kuLaesRaat();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_KortudskriftGulv)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_KortudskriftPrn(benchmark::State& state) {
    const QString fil = g_kuMappe + QStringLiteral("kontokort.prn");
    kuMaal(state, "BM_KortudskriftPrn", [&](qint64& linjer) {
        TLinjekilde k = kuKilde(kuValg(0, std::numeric_limits<qint64>::max(), bench::BogfoertSaetSlut), false, linjer);
        SkrivPrnFil(fil, k);
    });
    QFile::remove(fil);
    if (g_kuMaalinger["BM_KortudskriftPrn"].linjer < 2 * bench::BogfoertSaetLinjer)
        state.SkipWithError("kortene har ikke en linje for hver postering");
}
BENCHMARK(BM_KortudskriftPrn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_KortudskriftPdf(benchmark::State& state) {
    const QString fil = g_kuMappe + QStringLiteral("kontokort.pdf");
    kuMaal(state, "BM_KortudskriftPdf", [&](qint64& linjer) {
        TLinjekilde k = kuKilde(kuValg(11100, 11100, bench::BogfoertSaetStart + 89), true, linjer);
        TUdskriftsskrift skrift;
        skrift.Skrift = QFont(QStringLiteral("DejaVu Sans Mono"));
        skrift.Skrift.setPointSize(8);
        SkrivUdskriftPDF(fil, k, skrift, 0, QString(), QString());
    });
    const int sider = bench::PdfSider(fil);
    const qint64 bytes = QFileInfo(fil).size();
    const double gulv = bench::SkriveGulvMs(g_kuMappe + QStringLiteral("gulv.bin"), bytes);
    const double ms = g_kuMaalinger["BM_KortudskriftPdf"].ms;
    state.counters["sider"] = sider;
    state.counters["pages_per_s"] = ms > 0 ? sider / (ms / 1000) : 0;
    state.counters["floor_ms"] = gulv;
    std::printf("Kontokort til PDF: %d sider på %.0f ms, %.0f sider pr. sekund (mål: mindst 270)   gulvet, %lld "
                "bytes skrevet med én fsync: %.1f ms\n",
                sider, ms, ms > 0 ? sider / (ms / 1000) : 0.0, static_cast<long long>(bytes), gulv);
    QFile::remove(fil);
}
BENCHMARK(BM_KortudskriftPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_kuMappe = bench::SikrBogfoertSaetMedKreditnotaer();
    if (g_kuMappe.isEmpty()) return 1;
    Kontoplan kontoplan;
    kontoplan.indlaes(g_kuMappe + QStringLiteral("kontoplan.dat"));
    g_kuKontoplan = &kontoplan;
    kuLaesRaat(); // warm the page cache the same way for every figure
    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const double gulv = rapport.tider["BM_KortudskriftGulv"];
    for (const auto& [navn, m] : g_kuMaalinger) {
        std::printf("%s: %lld linjer på %.0f ms, %.3f µs pr. linje%s; gulv (rå læsning af alle "
                    "posteringsfiler) %.1f ms; hukommelse over udgangspunktet: resident %.1f MB, heap %.1f MB "
                    "(mål <= 100)\n",
                    navn.c_str(), static_cast<long long>(m.linjer), m.ms, m.linjer ? 1000.0 * m.ms / double(m.linjer) : 0.0,
                    navn == "BM_KortudskriftPrn" ? " (mål <= 1)" : "", gulv, double(m.rssOver) / (1 << 20),
                    double(m.heapOver) / (1 << 20));
    }
    benchmark::Shutdown();
    return 0;
}

// The aged debtor list over 100,000 posted sales documents of 10,000 customers.
//
//  - BM_RaaLaesning: reads the sales document file's bytes once (the floor).
//  - BM_DebitorAlder: what the report window builds from the documents in memory: the printout and
//    its comma-separated form.
//  - BM_DebitorAlderMedIndlaesning: the document file read into the list first, then the same.
//
// After the run the times are printed beside the floor (target: the aged list under 1 s).

#include "bench_faelles.h"
#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_write.h"
#include "foundation/record_lists.h"
#include "reports/aged_lists.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kvist;

namespace {

// Times the aged debtor list against a raw read of the same document file. Before the benchmarks
// run, main must set g_alMappe and then g_alKort, since the helpers read the document file and the
// cards through these two globals. Each run passes through AlOpsamler, which keeps its time by
// benchmark name, and main looks those names up afterwards for the closing lines.
constexpr int AlAntalBilag = 100000;
constexpr int AlAntalKunder = 10000;
constexpr double AlDato = 46112; // 31 March 2026
constexpr const char* AlVersion = "v1";

// Builds the document file unless a complete one is already there.
QString alSikrSaet() {
    return bench::SikrSaet(QStringLiteral("aged_lists"), AlVersion, [](const QString& mappe) {
        // The fixed seed gives the same documents on every build. Each document takes three draws,
        // in the order date, gross amount, account, so one draw more or less changes every
        // document after it.
        std::mt19937_64 rnd(20260331);
        QByteArray b;
        b.reserve(qsizetype(AlAntalBilag) * TFakturaRec::Stoerrelse);
        for (int i = 0; i < AlAntalBilag; ++i) {
            TFakturaRec r;
            r.Fakturanr = i % 50 == 0 ? 0 : i + 1; // some not yet posted
            r.Id = i + 1;
            r.Dato = AlDato - double(rnd() % 365);
            // The draw of 0 to 364 days puts the due date between 30 days after AlDato and 334
            // days before it, so some documents are not yet due.
            r.Forfald = r.Dato + 30;
            r.Brutto = qint64(rnd() % 1000000);
            r.Saldo = i % 3 == 0 ? 0 : r.Brutto; // a third settled
            // Every document without a number also gets Type 1, as each multiple of 50 is a
            // multiple of 10.
            r.Type = i % 10 == 0 ? 1 : 0;
            const bool euro = i % 7 == 0;
            r.Valuta = euro ? QStringLiteral("EUR") : QStringLiteral("DKK");
            // The rate is per 100 units of the currency, hence 100 for DKK itself.
            r.Kurs = euro ? 745.5 : 100;
            // Every hundredth document has a number no card holds.
            r.Konto = quint32(100000 + (i % 100 == 1 ? AlAntalKunder + int(rnd() % 50) : int(rnd() % AlAntalKunder)));
            b += r.tilBytes();
        }
        writeFileAtomic(mappe + QStringLiteral("fakturaer_s.dat"), b);
        return true;
    });
}

QStringList alKort() {
    QStringList kort;
    // Room for 11,000 cards: 10,000 customers and one contact for every tenth of them.
    kort.reserve(AlAntalKunder + AlAntalKunder / 10);
    for (int i = 0; i < AlAntalKunder; ++i) {
        QStringList f(AntalKortfelter);
        f[KfNr] = QString::number(i + 1);
        f[KfNavn] = QStringLiteral("Kunde nummer %1").arg(i);
        f[KfDebitornr] = QString::number(100000 + i);
        kort << SkrivKommatekst(f);
        if (i % 10 == 0) { // contacts without a debtor account between them
            // The contact reuses the customer's fields, name included. Its number starts at
            // 900000, clear of the customers' 1 to 10000.
            f[KfDebitornr].clear();
            f[KfNr] = QString::number(900000 + i);
            kort << SkrivKommatekst(f);
        }
    }
    return kort;
}

QString g_alMappe;
QStringList g_alKort;

qint64 alLaesRaat() {
    QFile f(g_alMappe + QStringLiteral("fakturaer_s.dat"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // Static, so the block is allocated once, by the warm-up call in main, and not inside the
    // timed loop.
    static std::unique_ptr<char[]> buf(new char[1 << 20]);
    qint64 bytes = 0;
    // Ends at 0, the end of the file, and also at -1, a read error.
    for (qint64 r; (r = f.read(buf.get(), 1 << 20)) > 0;)
        bytes += r;
    return bytes;
}

TFakturaListe alIndlaes() {
    TFakturaListe salg, koeb;
    BilagTekster tekster;
    QStringList fejl;
    IndlaesBilag(g_alMappe, salg, koeb, tekster, fejl);
    return salg;
}

qsizetype alByg(const TFakturaListe& salg) {
    TAldersKilde kilde;
    // kilde only points to the documents and the cards, so both must live until the two calls
    // below are done.
    kilde.Bilag = &salg;
    kilde.KortListe = &g_alKort;
    kilde.Basisvaluta = QStringLiteral("DKK");
    kilde.Regnskabsnavn = QStringLiteral("Benchmark");
    // A fixed day instead of today's, so the ages stay the same whenever the benchmark runs.
    kilde.Nu = AlDato;
    TRapportValg valg;
    valg.Dato = AlDato;
    valg.Interval = 30;
    valg.Akkumuleret = true;
    QStringList linjer, hoved, komma;
    OpbygDebitorAlder(linjer, hoved, false, kilde, valg);
    // The same list is given for lines and headings, so both are counted in the result; the
    // headings of the printout above are not.
    OpbygDebitorAlder(komma, komma, true, kilde, valg);
    return linjer.size() + komma.size();
}

void BM_RaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = alLaesRaat();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bilag"] = double(bytes / TFakturaRec::Stoerrelse);
}
BENCHMARK(BM_RaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DebitorAlder(benchmark::State& state) {
    // Read before the loop, so only the building of the list is timed.
    const TFakturaListe salg = alIndlaes();
    qsizetype linjer = 0;
    for (auto _ : state) {
        linjer = alByg(salg);
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
}
BENCHMARK(BM_DebitorAlder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DebitorAlderMedIndlaesning(benchmark::State& state) {
    qsizetype linjer = 0;
    for (auto _ : state) {
        // Inside the loop, so reading the file and freeing the list both count in the time.
        const TFakturaListe salg = alIndlaes();
        linjer = alByg(salg);
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
}
BENCHMARK(BM_DebitorAlderMedIndlaesning)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class AlOpsamler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tider; // ms per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tider[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_alMappe = alSikrSaet();
    if (g_alMappe.isEmpty()) return 1;
    g_alKort = alKort();
    alLaesRaat(); // warm the page cache the same way for every figure

    AlOpsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    // A benchmark left out by a filter on the command line has no entry, so each line is printed
    // only if its time was found.
    const auto raa = rapport.tider.find("BM_RaaLaesning");
    const auto alder = rapport.tider.find("BM_DebitorAlder");
    const auto med = rapport.tider.find("BM_DebitorAlderMedIndlaesning");
    if (raa != rapport.tider.end()) std::printf("\nRå læsning af bilagsfilen %.2f ms\n", raa->second);
    if (alder != rapport.tider.end())
        std::printf("Aldersfordelt debitorliste (udskrift og kommatekst) %.2f ms (mål < 1000 ms)\n", alder->second);
    if (med != rapport.tider.end()) std::printf("Med indlæsning af bilagsfilen %.2f ms\n", med->second);
    benchmark::Shutdown();
    return 0;
}

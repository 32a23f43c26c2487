// Posting a checked journal of 10,000 lines, every one with VAT (30,000 records), into a fresh set
// made from the standard chart: the whole command from the question to the refreshed chart and
// control file. Prints the time, the records per second and the memory the run took above what the
// process held before it (peak resident size after the peak was reset).

#include "skrevet_saet.h"
#include "foundation/amounts.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/posting_count.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "sets/set_properties.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace kvist;

namespace {

// Each iteration builds a temporary set with timing paused, loads its chart, properties and status
// into a TRegnskab, fills and saves the journal, and times BogfoerKassekladde alone. The stopwatch
// and the memory readings sit around that same call, beside the benchmark's own clock. The set-up
// runs in a fixed order: the chart is read first because the properties take its account names,
// and the peak is reset only when all set-up is done.
constexpr int AntalLinjer = 10000;
constexpr double Start = 45658; // 1 January 2025
constexpr double Slut = 46022;

// The colon makes the match cover the whole field name. stol skips the padding after it and stops
// at the unit, so the result is in kB; a field that isn't found gives 0.
long kbFraStatus(const char* felt) {
    std::ifstream f("/proc/self/status");
    std::string linje;
    const std::string noegle = std::string(felt) + ":";
    while (std::getline(f, linje))
        if (linje.rfind(noegle, 0) == 0) return std::stol(linje.substr(noegle.size()));
    return 0;
}

// Sets VmHWM back to the current resident size, so a later reading shows only the peak reached
// since this call.
void nulstilTop() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

void BM_BogfoerKassekladde(benchmark::State& state) {
    // A batch run: Yes to posting, every other box its default button.
    JaTilSvarer svarer({QStringLiteral("Ønsker du at bogføre kassekladden")});
    double sekunder = 0;
    long hukommelseKb = 0;
    qint64 poster = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before regnskab and so destroyed after it: the folder goes only when the
        // objects using it are gone.
        QTemporaryDir tmp;
        const QString navn = QStringLiteral("Bench");
        const QString mappe = bench::NytSaet(tmp.path() + QLatin1Char('/'), navn, Start, QStringLiteral("Bench ApS"));
        if (mappe.isEmpty()) {
            state.SkipWithError("the set could not be made");
            break;
        }
        TRegnskab regnskab;
        Kontoplan& kontoplan = regnskab.Kontoplanen;
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        regnskab.Egenskaber.IndlaesEgenskaber(navn, mappe, kontoplan.kontoNavne(), regnskab.Tilstand, svarer,
                                              QStringLiteral("DKK"));
        regnskab.Egenskaber.IndlaesStatus(mappe, regnskab.Tilstand, svarer);
        regnskab.Tilstand.PosteringsAntal = HentAntalPoster(mappe);
        TKladde& kladde = regnskab.Kladde;
        kladde.RegnskabsMappe = mappe;
        kladde.PeriodeStart = Start;
        kladde.PeriodeSlut = Slut;
        kladde.OpsaetKladdeKolonner(optAfstem);
        kladde.AabnKladde(QStringLiteral("kladde.dat"), svarer);
        // One row more than the lines, since they fill rows 1 to AntalLinjer and leave row 0
        // alone.
        kladde.Celler().setRowCount(AntalLinjer + 1);
        const KladdeKolonner& k = kladde.Kol();
        for (int i = 0; i < AntalLinjer; ++i) {
            const int row = i + 1;
            const bool salg = i % 2 == 0;
            // Cycles from 125 (i = 0) to 124625 (i = 996) and starts over at i = 997, so no amount
            // is zero.
            const qint64 beloeb = (i % 997 + 1) * 125;
            // Days stop at 28, so every month has the date: i = 27 gives 28-04-2025, i = 28 gives
            // 01-05-2025. The lines are therefore not in date order.
            kladde.SaetCelle(KladdeKolDato, row,
                             QStringLiteral("%1-%2-2025")
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
            kladde.SaetCelle(KladdeKolBilag, row, QString::number(row));
            kladde.SaetCelle(KladdeKolTekst, row,
                             salg ? QStringLiteral("Salg af varer") : QStringLiteral("Varekøb"));
            kladde.SaetCelle(k.Afstem, row, QStringLiteral("Bank, driftskonto"));
            // Sales and purchases alternate, with a purchase entered as a negative amount in the
            // same column.
            kladde.SaetCelle(k.Debet, row, FormatAmount(salg ? beloeb : -beloeb));
            kladde.SaetCelle(k.Konto, row, salg ? QStringLiteral("11100") : QStringLiteral("12100"));
            kladde.SaetCelle(k.Moms, row, salg ? QStringLiteral("U25") : QStringLiteral("I25"));
        }
        kladde.NummererRaekker();
        kladde.GenopbygLinjeSummer();
        kladde.GemKladde(svarer);
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(regnskab, svarer);
        nulstilTop();
        const long foer = kbFraStatus("VmRSS");
        QElapsedTimer ur;
        ur.start();
        state.ResumeTiming();

        const bool ok = BogfoerKassekladde(ktx);

        state.PauseTiming();
        // Read before the status file is parsed, so that work stays out of the figure.
        sekunder = ur.nsecsElapsed() / 1e9;
        hukommelseKb = kbFraStatus("VmHWM") - foer;
        poster = regnskab.Tilstand.PosteringsAntal;
        // Three records per line: 10,000 lines must bring the set's total to exactly 30,000.
        if (!ok || poster != 3 * AntalLinjer) state.SkipWithError("the journal was not posted");
        state.ResumeTiming();
    }
    // The variables are overwritten in each iteration, so these counters show the last one, not a
    // mean.
    state.counters["poster"] = static_cast<double>(poster);
    state.counters["poster_pr_s"] = sekunder > 0 ? poster / sekunder : 0;
    state.counters["hukommelse_MB"] = hukommelseKb / 1024.0;
    std::printf(
        "Bogført %lld poster på %.3f s (%.0f poster pr. sekund), hukommelse over udgangspunktet %.1f MB\n",
        static_cast<long long>(poster), sekunder, sekunder > 0 ? poster / sekunder : 0.0,
        hukommelseKb / 1024.0);
}
// Real time is used because CPU time would leave out any waiting for the disk.
BENCHMARK(BM_BogfoerKassekladde)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

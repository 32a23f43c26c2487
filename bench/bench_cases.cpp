// The cases page refills its list each time a group node is chosen, and sorts it on a column click:
// with many cases the group filter skips a line that does not hold the name before splitting it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>
#include <benchmark/benchmark.h>

#include "cases_calendar/cases.h"
#include "foundation/comma_text.h"

using namespace kvist;

namespace {

SagLister sager(int n) {
    SagLister s;
    const QStringList grupper = {QStringLiteral("Byggeri"), QStringLiteral("Drift og service"),
                                 QStringLiteral("Anlæg"), QString()};
    for (int i = 1; i <= n; ++i)
        s.SagListe << SkrivKommatekst({QString::number(i), QStringLiteral("Sag nummer %1").arg(i),
                                       grupper.at(i % grupper.size()), QStringLiteral("10,12"),
                                       QStringLiteral("Første note,Anden note"), QStringLiteral("1.234,50"),
                                       QStringLiteral("2.000,00"), QStringLiteral("765,50"),
                                       QStringLiteral("38,3"), QString::number(i % 97), QString()});
    s.Sagsgrupper = grupper.mid(0, 3);
    return s;
}

} // namespace

static void BM_VisSagerIGruppe(benchmark::State& state) {
    SagLister s = sager(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FyldVisteSager(s, TSagsknude::Gruppe, QStringLiteral("Anlæg"));
        benchmark::DoNotOptimize(s.VisteSager.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisSagerIGruppe)->Arg(50000);

static void BM_SorterSagerEfterNavn(benchmark::State& state) {
    const SagLister s = sager(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList linjer = s.SagListe;
        SorterSager(linjer, 1, false);
        benchmark::DoNotOptimize(linjer.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SorterSagerEfterNavn)->Arg(20000);

// A column click on 80,000 cases (the target: under 100 ms), each column in turn, both directions
// taken alternately from the list as the previous click left it. The floor beside it: the same
// lines put in the same order by a plain sort of one number per line.
static void BM_SorterSagerEfterKolonne(benchmark::State& state) {
    const int kolonne = static_cast<int>(state.range(1));
    SagLister s = sager(static_cast<int>(state.range(0)));
    // Amounts and names that differ from line to line, so the sort has work to do.
    for (int i = 0; i < s.SagListe.size(); ++i) {
        QStringList f = LeesKommatekst(s.SagListe[i]);
        const qint64 v = (static_cast<qint64>(i) * 7919) % 100003;
        f[1] = QStringLiteral("Sag %1 %2").arg(v).arg(QStringList{"Æble", "øst", "Anlæg", "zebra"}.at(i % 4));
        for (int j = 5; j <= 8; ++j)
            f[j] = QStringLiteral("%1,%2").arg((v * j) % 10007).arg(i % 100, 2, 10, QLatin1Char('0'));
        s.SagListe[i] = SkrivKommatekst(f);
    }
    QStringList linjer = s.SagListe;
    bool faldende = false;
    double gulv = 0;
    for (auto _ : state) {
        SorterSager(linjer, kolonne, faldende);
        faldende = !faldende;
        state.PauseTiming();
        QElapsedTimer ur;
        ur.start();
        std::vector<std::pair<qint64, qsizetype>> tal(static_cast<size_t>(linjer.size()));
        for (qsizetype i = 0; i < linjer.size(); ++i)
            tal[static_cast<size_t>(i)] = {(i * 7919) % 100003, i};
        std::stable_sort(tal.begin(), tal.end());
        QStringList ud;
        ud.reserve(linjer.size());
        for (const auto& [v, i] : tal)
            ud.append(linjer.at(i));
        benchmark::DoNotOptimize(ud.size());
        gulv += ur.nsecsElapsed() / 1e6;
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = state.iterations() ? gulv / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_SorterSagerEfterKolonne)
    ->ArgsProduct({{80000}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

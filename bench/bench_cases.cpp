// The cases page refills its list each time a group node is chosen, and sorts it on a column click:
// with many cases the group filter skips a line that does not hold the name before splitting it.
#include <QCoreApplication>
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

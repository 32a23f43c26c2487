// The VAT part of every journal line is computed when a journal is checked and posted: the rate
// lookup runs over the set's VAT rows for each line. A set with many dated rates and a journal of
// a hundred thousand lines shows whether that stays quick.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "ledger/lookups.h"
#include "sets/vat_codes.h"

using namespace kvist;

static Momskoder mangeSatser(int koder) {
    Momskoder m;
    QStringList linjer;
    for (int k = 0; k < koder; ++k)
        for (int aar = 0; aar < 4; ++aar) {
            const QString fra = QString::number(40179 + aar * 365);
            linjer << QStringLiteral("U%1,25,%2,66100,Moms%1,S,0").arg(k).arg(fra)
                   << QStringLiteral("I%1,\"12,5\",%2,66200,Moms%1,K,0").arg(k).arg(fra);
        }
    m.indlaesLinjer(linjer, {});
    return m;
}

static void BM_BeregnMoms(benchmark::State& state) {
    const Momskoder m = mangeSatser(int(state.range(0)));
    QStringList koder;
    for (int i = 0; i < 100000; ++i)
        koder << QStringLiteral("%1%2").arg(i % 2 ? 'U' : 'I').arg(i % state.range(0));
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < koder.size(); ++i)
            sum += BeregnMoms(m, false, koder.at(i), false, 40179 + (i % 1400), -(qint64(i) * 137 % 1000000));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * koder.size());
}
BENCHMARK(BM_BeregnMoms)->Arg(5)->Arg(40)->Unit(benchmark::kMillisecond);

static void BM_BeregnMomsAfSats(benchmark::State& state) {
    for (auto _ : state) {
        qint64 sum = 0;
        for (qint64 b = -500000; b < 500000; ++b)
            sum += BeregnMomsAfSats(250000, false, b);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_BeregnMomsAfSats)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

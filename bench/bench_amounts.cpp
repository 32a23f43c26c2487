// Amount texts and comma-text fields are read and written for every line of every set file and
// every grid cell: these are the hot paths when a big set opens or a long journal is checked.
#include <benchmark/benchmark.h>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"

#include <QStringList>

using namespace kvist;

static QStringList amountTexts(int n) {
    QStringList texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts.append(FormatAmount((static_cast<qint64>(i) * 7919 % 100000000) - 50000000));
    return texts;
}

static void BM_ParseAmount(benchmark::State& state) {
    const QStringList texts = amountTexts(10000);
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString& t : texts)
            sum += ParseAmount(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ParseAmount);

static void BM_FormatAmount(benchmark::State& state) {
    for (auto _ : state) {
        for (qint64 a = -5000000; a < 5000000; a += 997)
            benchmark::DoNotOptimize(FormatAmount(a));
    }
    state.SetItemsProcessed(state.iterations() * (10000000 / 997));
}
BENCHMARK(BM_FormatAmount);

static void BM_HentFelt(benchmark::State& state) {
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines.append(SkrivKommatekst({QString::number(i), "Kunde nr. " + QString::number(i), "Lille Torv 4",
                                      "8000", "Aarhus C", FormatAmount(i * 1234), "", "x,\"y\""}));
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString& l : lines)
            sum += HentFelt(l, 5).size();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_HentFelt);

BENCHMARK_MAIN();

// Every set file passes through the text-file reader when a set opens; the journal archive grows
// year by year. Splitting must stay linear in the file's size.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "foundation/codepage.h"
#include "foundation/text_file.h"

using namespace kvist;

static QByteArray archiveBytes(qint64 lines) {
    QByteArray b;
    b.reserve(lines * 48);
    for (qint64 i = 0; i < lines; ++i)
        b += "\"15-03-2024\",\"" + QByteArray::number(i) + "\",\"Salg \xE6\xF8\xE5\",\"1.250,00\"\r\n";
    return b;
}

static void BM_DelILinjer(benchmark::State& state) {
    const QString text = fromAnsi(archiveBytes(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DelILinjer(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_DelILinjer)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

static void BM_LaesTekstfil(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/kladder.dat");
    SkrivTekstfil(file, DelILinjer(fromAnsi(archiveBytes(state.range(0)))));
    for (auto _ : state)
        benchmark::DoNotOptimize(LaesTekstfil(file));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LaesTekstfil)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

BENCHMARK_MAIN();

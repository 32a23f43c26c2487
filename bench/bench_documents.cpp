// The documents page filters a side's headers each time a node is chosen and may sort the result
// on every refill (the "keep sorting" setting): with many years of invoices these are the costs a
// user waits for.
#include <benchmark/benchmark.h>

#include "documents/document_view.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"

using namespace kvist;

static TFakturaListe headers(int n) {
    TFakturaListe l;
    l.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        TFakturaRec r;
        r.Id = i + 1;
        r.Fakturanr = i % 7 == 0 ? 0 : 100000 + i;
        r.Type = quint8(i % 11 == 0 ? 1 : 0);
        r.Brutto = (i * 7919) % 10000000;
        r.Saldo = i % 3 == 0 ? 0 : r.Brutto;
        r.Moms = r.Brutto / 5;
        r.Kurs = i % 13 == 0 ? 745.5 : 100;
        r.Dato = 45000 + i % 700;
        r.Forfald = r.Dato + 14;
        r.Paamindelse = quint8(i % 5 == 0 ? 3 : 0);
        l.push_back(r);
    }
    return l;
}

static void BM_FilterNode(benchmark::State& state) {
    const TFakturaListe l = headers(int(state.range(0)));
    for (auto _ : state) {
        for (int kode : {0, 9, 11}) {
            TBilagsTotaler t;
            benchmark::DoNotOptimize(FiltrerBilag(l, kode, 46000, {}, t));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_FilterNode)->Arg(10000)->Arg(100000);

static void BM_SortByAmount(benchmark::State& state) {
    const TFakturaListe l = headers(int(state.range(0)));
    const BilagTekster tekster;
    globals().BilagSortKolonne = 3;
    globals().BilagSortFaldende = false;
    for (auto _ : state) {
        TFakturaListe kopi = l;
        SorterBilag(kopi, tekster);
        benchmark::DoNotOptimize(kopi.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortByAmount)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();

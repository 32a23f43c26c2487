// The journal page's info line is rebuilt each time the cursor moves to another cell: on a long
// journal it walks every line's digest, and the reconciliation part reads the cells up to the line.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "ledger/journal.h"
#include "ledger/page_info_line.h"

using namespace kvist;

namespace {

std::vector<TKladdeLinjeSum> summer(int n) {
    std::vector<TKladdeLinjeSum> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TKladdeLinjeSum& s = v[static_cast<size_t>(i)];
        s.Konto = i % 7 == 0 ? 0 : 1000 + i % 50;
        s.Afstemningskonto = i % 3 == 0 ? 58000 : 0;
        s.Beloeb = (i * 7919) % 1000000 - 500000;
        s.Moms = s.Beloeb / 5;
    }
    return v;
}

} // namespace

static void BM_KladdeInfolinje(benchmark::State& state) {
    const std::vector<TKladdeLinjeSum> v = summer(static_cast<int>(state.range(0)));
    KladdeInfoData d;
    d.Raekke = static_cast<int>(state.range(0)) / 2;
    d.KontoCelle = QStringLiteral("1010");
    d.KontoNavn = [](qint64) { return QStringLiteral("Salg"); };
    d.KontoSaldo = 0;
    d.Summer = &v;
    for (auto _ : state)
        benchmark::DoNotOptimize(KladdeInfolinje(d));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KladdeInfolinje)->Arg(20000);

static void BM_AfstemningskontoInfo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TKladde kladde;
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    const KladdeKolonner& k = kladde.Kol();
    for (int r = 1; r <= n; ++r) {
        if (kladde.AntalLinjer() < r) kladde.TilfoejTomLinje();
        kladde.SaetCelle(k.Konto, r, QString::number(1000 + r % 50));
        // Every third line and the last one go through the bank.
        kladde.SaetCelle(k.Afstem, r, r % 3 == 0 || r == n ? QStringLiteral("Bank") : QString());
        kladde.SaetCelle(k.Debet, r, QStringLiteral("1.250,00"));
    }
    const std::vector<AfstemningsPost> poster{{QStringLiteral("Bank"), QStringLiteral("58000"), 0, QString()}};
    for (auto _ : state)
        benchmark::DoNotOptimize(AfstemningskontoInfo(poster, kladde, n));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AfstemningskontoInfo)->Arg(20000);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

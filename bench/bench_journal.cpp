// Journal of 10,000 lines: loading its file into the rows, saving it, and recomputing every row
// digest.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "foundation/amounts.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"

using namespace kvist;

namespace {

// Data rows are numbered 1 to kLinjer and the grid is given one row more, for row 0. A complete
// load must therefore report exactly this many lines.
constexpr int kLinjer = 10000;

// Builds a journal in memory and writes it as "kladde.dat"; the benchmarks share that file, not
// the journal, which is gone when the constructor ends. The temporary directory lives as long as
// this object and is removed with it.
struct Miljoe {
    QTemporaryDir dir;
    QString mappe;
    // Nobody to ask: a load error is answered like Esc.
    StilleSvarer stille{StilleSvarer::Politik::SomEsc};
    Miljoe() {
        mappe = dir.path() + QStringLiteral("/");
        TKladde k;
        k.RegnskabsMappe = mappe;
        k.OpsaetKladdeKolonner(optDebetKredit);
        TGridCells& c = k.Celler();
        c.beginUpdate();
        c.setRowCount(kLinjer + 1);
        // Days run from 01 to 28, so every date exists. Voucher numbers come in pairs: rows 2 and
        // 3 both get 1001. Row 3 is a debit of 37,11 on account 1030 with an empty VAT code, as in
        // every third row.
        for (int r = 1; r <= kLinjer; ++r) {
            c.setCell(KladdeKolDato, r,
                      QStringLiteral("%1-03-2024").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
            c.setCell(KladdeKolBilag, r, QString::number(1000 + r / 2));
            c.setCell(KladdeKolTekst, r, QStringLiteral("Faktura %1 varekøb").arg(r));
            c.setCell(k.Kol().Afstem, r, QStringLiteral("Bank"));
            c.setCell(r % 2 ? k.Kol().Debet : k.Kol().Kredit, r, FormatAmount(static_cast<qint64>(r) * 1237));
            c.setCell(k.Kol().Konto, r, QString::number(1000 + r % 50 * 10));
            c.setCell(k.Kol().Moms, r, r % 3 ? QStringLiteral("I25") : QString());
        }
        c.endUpdate();
        k.SkrivKladdeFil(mappe + QStringLiteral("kladde.dat"));
    }
};

// Made on the first call, which each benchmark makes before its timed loop, so writing the file is
// never measured.
Miljoe& miljoe() {
    static Miljoe m;
    return m;
}

// Fixed answers in place of a real set: only "Bank" has an account number, and every VAT code gets
// the same rate.
void opslag(TKladde& k) {
    k.Opslag.AfstemningskontoNummer = [](const QString& navn) {
        return navn == QStringLiteral("Bank") ? 58000 : 0;
    };
    k.Opslag.MomsSats = [](const QString&, double, qint64& sats) {
        sats = 250000;
        return true;
    };
}

void BM_IndlaesKladde(benchmark::State& state) {
    Miljoe& m = miljoe();
    for (auto _ : state) {
        // Making, setting up and destroying the journal is part of the measured time, since each
        // round needs an empty one to load into.
        TKladde k;
        k.RegnskabsMappe = m.mappe;
        opslag(k);
        k.OpsaetKladdeKolonner(optDebetKredit);
        k.IndlaesKladdeFil(m.mappe + QStringLiteral("kladde.dat"), m.stille);
        if (k.AntalLinjer() != kLinjer) state.SkipWithError("wrong line count");
    }
    state.SetItemsProcessed(state.iterations() * kLinjer);
}
BENCHMARK(BM_IndlaesKladde)->Unit(benchmark::kMillisecond);

void BM_GemKladde(benchmark::State& state) {
    Miljoe& m = miljoe();
    TKladde k;
    k.RegnskabsMappe = m.mappe;
    k.OpsaetKladdeKolonner(optDebetKredit);
    k.IndlaesKladdeFil(m.mappe + QStringLiteral("kladde.dat"), m.stille);
    for (auto _ : state) {
        // Saved under another name, so that "kladde.dat" stays as the constructor wrote it for the
        // other benchmarks.
        if (!k.SkrivKladdeFil(m.mappe + QStringLiteral("kopi.kla"))) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLinjer);
}
BENCHMARK(BM_GemKladde)->Unit(benchmark::kMillisecond);

void BM_GenberegnLinjeSummer(benchmark::State& state) {
    Miljoe& m = miljoe();
    TKladde k;
    k.RegnskabsMappe = m.mappe;
    // The lookups are set before the load, so the load and the timed rebuild work with the same
    // answers.
    opslag(k);
    k.OpsaetKladdeKolonner(optDebetKredit);
    k.IndlaesKladdeFil(m.mappe + QStringLiteral("kladde.dat"), m.stille);
    for (auto _ : state) {
        k.GenopbygLinjeSummer();
        benchmark::DoNotOptimize(k.KladdeLinjeSummer.data());
    }
    state.SetItemsProcessed(state.iterations() * kLinjer);
}
BENCHMARK(BM_GenberegnLinjeSummer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

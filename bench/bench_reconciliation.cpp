// The reconciliation accounts above the journal, in a set whose three bank and cash accounts hold
// 1,000,000 posting records between them and a journal of 10,000 lines:
//
//  - BM_AfstemningskontiIndlaes: the accounts' balances read from their posting files (once, when a
//    set is opened or its reconciliation accounts change).
//  - BM_AfstemningEfterTastning: what one typed change in an amount costs: that line's digest as
//    typed and every account's change over all 10,000 digests. The target is under 20 ms.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "foundation/amounts.h"
#include "foundation/file_write.h"
#include "ledger/journal.h"
#include "ledger/journal_tools.h"
#include "ledger/page_info_line.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "ledger/reconciliation_totals.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

constexpr int kLinjer = 10000;
constexpr int kPoster = 1000000;
const int kKonti[] = {58000, 58100, 58200};
const char* const kNavne[] = {"Bank", "Kasse", "Giro"};

struct Miljoe {
    QTemporaryDir dir;
    QString mappe;
    RegnskabsEgenskaber egenskaber;
    TKladde kladde;
    Miljoe() {
        mappe = dir.path() + QStringLiteral("/");
        // The records split 5:3:2 over the three accounts, dated through 2024.
        for (int i = 0; i < 3; ++i) {
            const int antal = kPoster * (5 - 2 * i + (i == 2 ? 1 : 0)) / 10;
            QByteArray buf(static_cast<qsizetype>(antal) * TPostering::Stoerrelse, '\0');
            for (int k = 0; k < antal; ++k) {
                TPostering p;
                p.Dato = 45292 + (k % 366);
                p.Bilagsnr = static_cast<quint32>(k + 1);
                p.setTekst(QStringLiteral("Bilag %1").arg(k + 1));
                p.Konto = kKonti[i];
                p.Beloeb = (k % 2 ? 1 : -1) * static_cast<qint64>(k % 100000);
                p.Nr = static_cast<quint32>(k + 1);
                p.skriv(buf.data() + static_cast<qsizetype>(k) * TPostering::Stoerrelse);
            }
            writeFileAtomic(PosteringsfilNavn(kKonti[i], mappe), buf);
        }
        egenskaber.Sti = mappe;
        egenskaber.Slut = 45657;
        for (int i = 0; i < 3; ++i)
            egenskaber.AfstemKonti.push_back({QString::fromLatin1(kNavne[i]), QString::number(kKonti[i])});

        kladde.RegnskabsMappe = mappe;
        kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) {
            for (int i = 0; i < 3; ++i)
                if (navn == QLatin1String(kNavne[i])) return kKonti[i];
            return 0;
        };
        kladde.Opslag.MomsSats = [](const QString&, double, qint64& sats) {
            sats = 250000;
            return true;
        };
        // The cash account carries a VAT code of its own: its side is counted without VAT.
        kladde.Opslag.KontoMomskode = [](int konto, QString& kode) {
            kode = konto == 58100 ? QStringLiteral("I25") : QString();
            return true;
        };
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        const KladdeKolonner k = kladde.Kol();
        TGridCells& c = kladde.Celler();
        c.beginUpdate();
        c.setRowCount(kLinjer + 1);
        for (int r = 1; r <= kLinjer; ++r) {
            c.setCell(KladdeKolDato, r, QStringLiteral("%1-03-2024").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
            c.setCell(KladdeKolBilag, r, QString::number(1000 + r));
            c.setCell(k.Afstem, r, QString::fromLatin1(kNavne[r % 3]));
            c.setCell(r % 2 ? k.Debet : k.Kredit, r, FormatAmount(static_cast<qint64>(r) * 1237));
            c.setCell(k.Konto, r, QString::number(1000 + r % 50 * 10));
            c.setCell(k.Moms, r, r % 3 ? QStringLiteral("I25") : QString());
        }
        c.endUpdate();
        kladde.GenopbygLinjeSummer();
    }
};

Miljoe& miljoe() {
    static Miljoe m;
    return m;
}

void BM_AfstemningskontiIndlaes(benchmark::State& state) {
    Miljoe& m = miljoe();
    for (auto _ : state) {
        const std::vector<AfstemningsPost> poster = AfstemningsPoster(m.egenskaber, m.mappe);
        benchmark::DoNotOptimize(poster.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoster);
}
BENCHMARK(BM_AfstemningskontiIndlaes)->Unit(benchmark::kMillisecond);

void BM_AfstemningEfterTastning(benchmark::State& state) {
    Miljoe& m = miljoe();
    const std::vector<AfstemningsPost> poster = AfstemningsPoster(m.egenskaber, m.mappe);
    const int debet = m.kladde.Kol().Debet;
    const int row = kLinjer / 2 + 1;
    int n = 0;
    for (auto _ : state) {
        // A digit typed into the amount of a line in the middle of the journal.
        m.kladde.SaetCelle(debet, row, QString::number(100 + (++n % 900)));
        m.kladde.KladdeLinjeSummer[static_cast<size_t>(row - 1)] = LinjeSumUnderIndtastning(m.kladde, row);
        const std::vector<qint64> bevaegelser = AfstemningsBevaegelser(poster, m.kladde);
        benchmark::DoNotOptimize(bevaegelser.data());
    }
    state.SetItemsProcessed(state.iterations() * kLinjer);
}
BENCHMARK(BM_AfstemningEfterTastning)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

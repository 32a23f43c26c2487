// The reconciliation accounts above the journal, in a set whose three bank and cash accounts hold
// 1,000,000 posting records between them:
//
//  - BM_AfstemningskontiIndlaes: the accounts' balances read from their posting files (once, when a
//    set is opened or its reconciliation accounts change).
//  - BM_AfstemningEfterTastning/N: what one typed change in an amount of a journal of N lines costs
//    the panel: that line's digest as typed, every account's change over all N digests and the
//    "Bevægelse" and "Ny saldo" texts. Run for 1,000, 10,000 and 100,000 lines to show how it grows
//    with the journal; the target at 10,000 lines is under 20 ms.
//  - BM_AfstemningOgInfoEfterTastning/N: the same plus the info line's reconciliation part, which
//    walks the cells from the first line to the typed one (the last: the worst case).
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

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

constexpr int kPoster = 1000000;
const int kKonti[] = {58000, 58100, 58200};
const char* const kNavne[] = {"Bank", "Kasse", "Giro"};

// A journal of n lines over the three accounts, a third of them with VAT.
void fyldKladde(TKladde& kladde, const QString& mappe, int n) {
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
    c.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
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

struct Miljoe {
    QTemporaryDir dir;
    QString mappe;
    RegnskabsEgenskaber egenskaber;
    std::map<int, std::unique_ptr<TKladde>> kladder;
    TKladde& kladde(int n) {
        std::unique_ptr<TKladde>& k = kladder[n];
        if (!k) {
            k = std::make_unique<TKladde>();
            fyldKladde(*k, mappe, n);
        }
        return *k;
    }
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

// One digit typed into the amount of the journal's last line, as the page counts it at once: the
// line's digest as typed and the panel's changes; with info, also the info line's reconciliation part.
void efterTastning(benchmark::State& state, bool medInfo) {
    Miljoe& m = miljoe();
    const int linjer = static_cast<int>(state.range(0));
    TKladde& kladde = m.kladde(linjer);
    const std::vector<AfstemningsPost> poster = AfstemningsPoster(m.egenskaber, m.mappe);
    const int debet = kladde.Kol().Debet;
    const int row = linjer;
    int n = 0;
    for (auto _ : state) {
        kladde.SaetCelle(debet, row, QString::number(100 + (++n % 900)));
        kladde.KladdeLinjeSummer[static_cast<size_t>(row - 1)] = LinjeSumUnderIndtastning(kladde, row);
        const std::vector<qint64> bevaegelser = AfstemningsBevaegelser(poster, kladde);
        // The panel's "Bevægelse" and "Ny saldo".
        QStringList tekster;
        for (size_t i = 0; i < poster.size(); ++i)
            tekster << FormatAmount(bevaegelser[i]) << FormatAmount(poster[i].Saldo + bevaegelser[i]);
        benchmark::DoNotOptimize(tekster.data());
        if (medInfo) {
            const QString info = AfstemningskontoInfo(poster, kladde, row);
            benchmark::DoNotOptimize(info.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * linjer);
}

void BM_AfstemningEfterTastning(benchmark::State& state) {
    efterTastning(state, false);
}
BENCHMARK(BM_AfstemningEfterTastning)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AfstemningOgInfoEfterTastning(benchmark::State& state) {
    efterTastning(state, true);
}
BENCHMARK(BM_AfstemningOgInfoEfterTastning)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

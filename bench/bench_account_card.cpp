// The account card of an account with 100,000 postings (opening a card should take under 200 ms)
// and of one with 1,000,000 postings in one year: the card read (every record
// into the compact rows, sorted by date and serial, running balances), the whole year cut as the
// period, and the texts of one screen of rows made as the list view draws them. Beside it, in the
// same run, its floor: the same file read as bytes. Memory is counted by the allocator itself
// (malloc and friends wrapped): the peak of bytes in use above what was in use before, as the
// counter hukommelse_MB.

#include "foundation/amounts.h"
#include "ledger/account_card.h"
#include "ledger/account_card_model.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>

#include "hukommelsestaeller.h"

namespace {

using namespace kvist;

constexpr double Start = 45658; // 1 January 2025
constexpr double Slut = 46022;  // 31 December 2025
constexpr qint64 Konto = 58000;


// A year folder whose account holds n postings, dated over the year out of posting order, with a
// few texts, vouchers, VAT and cases.
void skrivKonto(const QString& mappe, qint64 n) {
    NavnVaerdiListe({QStringLiteral("Start=") + QString::number(Start), QStringLiteral("Slut=") + QString::number(Slut)})
        .gem(mappe + QStringLiteral("regnskab.dat"));
    QFile f(mappe + QStringLiteral("%1.dat").arg(Konto));
    f.open(QIODevice::WriteOnly);
    const QString tekster[] = {QStringLiteral("Salg af varer"), QStringLiteral("Varekøb"),
                               QStringLiteral("Husleje for lokalerne i Vestergade"), QStringLiteral("Løn")};
    QByteArray buf;
    char post[TPostering::Stoerrelse];
    for (qint64 i = 0; i < n; ++i) {
        TPostering p{};
        p.Dato = Start + static_cast<double>((i * 7919) % 365);
        p.Bilagsnr = static_cast<quint32>(i / 2 + 1);
        p.setTekst(tekster[i % 4]);
        p.Konto = static_cast<qint32>(Konto);
        p.Beloeb = (i % 2 ? -1 : 1) * ((i % 997) + 1) * 125;
        p.Moms = i % 5 == 0 ? p.Beloeb / 5 : 0;
        p.Nr = static_cast<quint32>(i + 1);
        p.Id = static_cast<quint16>(i & 0xFFFF);
        p.Sag = i % 11 == 0 ? 7 : 0;
        p.skriv(post);
        buf.append(post, sizeof post);
        if (buf.size() > (8 << 20)) {
            f.write(buf);
            buf.clear();
        }
    }
    f.write(buf);
}

void BM_Kontokort(benchmark::State& state) {
    const qint64 n = state.range(0);
    QTemporaryDir tmp;
    const QString mappe = tmp.path() + QLatin1Char('/');
    skrivKonto(mappe, n);
    const QString fil = mappe + QStringLiteral("%1.dat").arg(Konto);
    double sum = 0, gulv = 0;
    long long stoerst = 0;
    int gange = 0;
    int raekker = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The floor: the same file read as bytes, in blocks, as the card reads it.
        QElapsedTimer ur;
        ur.start();
        {
            QFile f(fil);
            f.open(QIODevice::ReadOnly);
            std::unique_ptr<char[]> blok(new char[1 << 20]);
            qint64 i = 0;
            while (const qint64 r = f.read(blok.get(), 1 << 20)) {
                if (r < 0) break;
                i += r;
            }
            benchmark::DoNotOptimize(i);
        }
        gulv += ur.nsecsElapsed() / 1e9;
        const long long foer = iBrug();
        nulstilTop();
        ur.restart();
        state.ResumeTiming();
        {
            double til = Slut;
            auto kort = std::make_shared<const TKontokort>(LaesKontokort({mappe}, Konto, Start, til));
            TKontokortModel model;
            model.Vis(kort, KontokortPeriode(*kort, Start, til), Start);
            raekker = model.rowCount();
            // One screen of rows, as the view draws them.
            for (int r = 0; r < 40; ++r)
                for (int c = 0; c < TKontokortModel::AntalKolonner; ++c)
                    benchmark::DoNotOptimize(model.index(r, c).data());
            state.PauseTiming();
        }
        sum += ur.nsecsElapsed() / 1e9;
        stoerst = std::max(stoerst, top() - foer);
        ++gange;
        state.ResumeTiming();
    }
    if (raekker != n) state.SkipWithError("the card does not hold every posting");
    state.counters["hukommelse_MB"] = stoerst / (1024.0 * 1024.0);
    state.counters["floor_ms"] = gange ? 1000 * gulv / gange : 0;
    std::printf("Kontokort med %lld posteringer: %.1f ms i snit (gulvet, filen læst som bytes: %.1f ms), "
                "hukommelse over udgangspunktet højst %.1f MB\n",
                static_cast<long long>(n), gange ? 1000 * sum / gange : 0.0, gange ? 1000 * gulv / gange : 0.0,
                stoerst / (1024.0 * 1024.0));
}
BENCHMARK(BM_Kontokort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

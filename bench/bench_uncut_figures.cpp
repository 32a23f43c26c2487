// Figures at full scale in the account-card printout: a set with 1,000,000 postings on two
// accounts, serial numbers from 1.000.000 to 1.999.999 and running balances of ten digits, printed
// at the default widths of "KolKontokort" (the series of cards "Kontokort fra/til..." builds).
//
//  - BM_RaaLaesning: reads both posting files' bytes once (the floor).
//  - BM_Kontokortserie: the two cards' printout lines built from the posting files.
//
// After the run every line is searched for a figure cut to its column (digits ending in the "."
// of the cut), and the count is printed beside the largest serial number and balance found whole:
// the count must be 0. The ratio of the printout to the plain read is printed too.

#include "bench_faelles.h"
#include "foundation/amounts.h"
#include "foundation/file_write.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "reports/account_card_printout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

using namespace kvist;

namespace {

constexpr qint64 UkAntalPoster = 1000000; // both accounts together
constexpr double UkStart = 46023;         // 1 January 2026
constexpr double UkSlut = 46387;
constexpr quint32 UkFoersteNr = 1000000;
constexpr qint64 UkStortBeloeb = 123456789012; // 1.234.567.890,12
constexpr const char* UkVersion = "v1";
const qint64 UkKonti[] = {11100, 55200};

// Builds the set unless a complete one is already there: the first posting of each account is the
// large sale, then pairs of 100,00 to and fro, so every running balance keeps ten digits.
QString ukSikrSaet() {
    return bench::SikrSaet(QStringLiteral("uncut_figures"), UkVersion, [](const QString& mappe) {
        const qint64 n = UkAntalPoster / 2;
        for (int k = 0; k < 2; ++k)
            bench::SkrivKontofil(mappe, UkKonti[k], n, [k](qint64 i) {
                TPostering p;
                p.Dato = UkStart + double((i * 365) / n);
                p.Bilagsnr = quint32(i + 1);
                p.setTekst(i == 0 ? QStringLiteral("Stort salg") : QStringLiteral("Kontantsalg"));
                p.Konto = qint32(UkKonti[k]);
                const qint64 beloeb = i == 0 ? UkStortBeloeb : (i % 2 ? 10000 : -10000);
                p.Beloeb = k == 0 ? beloeb : -beloeb;
                p.Nr = UkFoersteNr + quint32(2 * i + k);
                return p;
            });
        writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"),
                        "11100,\"Bank\",Status,,,,,\"0,00\"\r\n55200,\"Salg\",Drift,,,,,\"0,00\"\r\n");
        return true;
    });
}

QString g_ukMappe;
Kontoplan g_ukKontoplan;

qint64 ukLaesRaat() {
    return bench::LaesPosteringsfilerRaat(g_ukMappe, {UkKonti[0], UkKonti[1]});
}

TKontokortSerieValg ukValg() {
    TKontokortSerieValg v;
    v.Mappe = g_ukMappe;
    v.Start = v.Fra = UkStart;
    v.Til = UkSlut;
    v.FraKonto = 1;
    v.TilKonto = 99999;
    v.Regnskabsnavn = QStringLiteral("Benchmark");
    v.Nu = UkSlut;
    return v;
}

void BM_RaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = ukLaesRaat();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Kontokortserie(benchmark::State& state) {
    qsizetype linjer = 0;
    for (auto _ : state) {
        const std::vector<TKontokortUdskriftKort> kort = OpbygKontokortSerie(g_ukKontoplan, ukValg());
        linjer = 0;
        for (const TKontokortUdskriftKort& k : kort)
            linjer += k.Linjer.size();
        benchmark::DoNotOptimize(linjer);
    }
    state.counters["linjer"] = double(linjer);
}
BENCHMARK(BM_Kontokortserie)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class UkOpsamler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tider; // ms per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                tider[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_ukMappe = ukSikrSaet();
    if (g_ukMappe.isEmpty()) return 1;
    g_ukKontoplan.indlaes(g_ukMappe + QStringLiteral("kontoplan.dat"));

    UkOpsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    // The figures of the whole printout: none cut, the largest serial and balance whole.
    const QRegularExpression klippet(QStringLiteral("(?<![\\w.,-])-?\\d[\\d.,]*\\.(?=\\s|$)"));
    qint64 klippede = 0, linjer = 0;
    QString foersteKlippede;
    bool sidsteNr = false, stortBeloeb = false;
    const QString nr = QString::number(UkFoersteNr + UkAntalPoster - 1);
    const QString stort = FormatAmount(UkStortBeloeb);
    for (const TKontokortUdskriftKort& k : OpbygKontokortSerie(g_ukKontoplan, ukValg()))
        for (const QString& l : k.Hoved + k.Linjer) {
            ++linjer;
            auto it = klippet.globalMatch(l);
            while (it.hasNext()) {
                const QString fund = it.next().captured(0);
                if (klippede++ == 0) foersteKlippede = fund + QStringLiteral("  i: ") + l;
            }
            sidsteNr = sidsteNr || l.contains(nr);
            stortBeloeb = stortBeloeb || l.contains(stort);
        }
    std::printf("\nKontokortudskrift: %lld linjer, klippede tal %lld (skal være 0)%s%s\n",
                static_cast<long long>(linjer), static_cast<long long>(klippede),
                foersteKlippede.isEmpty() ? "" : ", første: ", qPrintable(foersteKlippede));
    std::printf("Løbenummer %s hel: %s; saldo %s hel: %s\n", qPrintable(nr), sidsteNr ? "ja" : "nej",
                qPrintable(stort), stortBeloeb ? "ja" : "nej");
    const auto raa = rapport.tider.find("BM_RaaLaesning");
    const auto serie = rapport.tider.find("BM_Kontokortserie");
    if (raa != rapport.tider.end() && serie != rapport.tider.end())
        std::printf("Rå læsning %.2f ms, kontokortudskrift %.2f ms, forhold %.1f\n", raa->second, serie->second,
                    serie->second / raa->second);
    benchmark::Shutdown();
    return klippede == 0 && sidsteNr && stortBeloeb ? 0 : 1;
}

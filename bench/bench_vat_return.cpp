// The VAT return and the VAT per account of a set with 1,000,000 posting records over 300
// accounts, a third of them on the four VAT accounts and two duty accounts (every sale and
// purchase posts its VAT there).
//
//  - BM_MomsRaaLaesning: reads every posting file's bytes once, block by block (the floor).
//  - BM_MomsRaaLaesningMomskonti: the same for the six files the return reads.
//  - BM_Momsangivelse: the return of the third quarter as the report window builds it.
//  - BM_MomsPrKonto: the VAT per account of the same quarter (every account's file).
//
// After the run each report's time is printed beside the plain read of all posting files (target
// for the return at most 2) and beside the plain read of the files it reads itself.

#include "bench_faelles.h"
#include "foundation/file_write.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "reports/vat_return.h"
#include "sets/set_properties.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace kvist;

namespace {

constexpr int MvAntalKonti = 300;
constexpr int MvAntalPoster = 1000000;
constexpr int MvMomskonti = 6;                  // the last six accounts: four VAT, two duty
constexpr int MvMomsPoster = MvAntalPoster / 3; // the postings on those six
constexpr double MvStart = 46023;               // 1 January 2026
constexpr double MvKvartalFra = 46204;          // 1 July 2026
constexpr double MvKvartalTil = 46295;          // 30 September 2026
constexpr const char* MvVersion = "v1";

qint64 mvKontoNr(int i) {
    return 1000 + 10 * i;
}

bool mvErMomskonto(int i) {
    return i >= MvAntalKonti - MvMomskonti;
}

int mvPosterPaaKonto(int i) {
    if (mvErMomskonto(i)) return MvMomsPoster / MvMomskonti;
    const int ovrige = MvAntalKonti - MvMomskonti;
    const int rest = MvAntalPoster - (MvMomsPoster / MvMomskonti) * MvMomskonti;
    return rest / ovrige + (i < rest % ovrige ? 1 : 0);
}

QByteArray mvKontoplan() {
    QByteArray b = "999,\"Konti\",Tekst\r\n";
    for (int i = 0; i < MvAntalKonti; ++i) {
        const bool status = i >= MvAntalKonti / 2;
        b += QByteArray::number(mvKontoNr(i)) + ",\"Konto nummer " + QByteArray::number(i) + "\"," +
             (status ? "Status,," : "Drift,U25,") + ",,,\"0,00\"\r\n";
    }
    return b;
}

// Builds the set unless a complete one is already there.
QString mvSikrSaet() {
    return bench::SikrSaet(QStringLiteral("vat_return"), MvVersion, [](const QString& mappe) {
        std::mt19937_64 rnd(20260701);
        quint32 nr = 0;
        for (int i = 0; i < MvAntalKonti; ++i) {
            const int n = mvPosterPaaKonto(i);
            bench::SkrivKontofil(mappe, mvKontoNr(i), n, [&](qint64 k) {
                TPostering p;
                p.Dato = MvStart + (k * 365) / n;
                p.Bilagsnr = quint32(k + 1);
                p.setTekst(QStringLiteral("Bilag %1").arg(k + 1));
                p.Konto = qint32(mvKontoNr(i));
                p.Beloeb = qint64(rnd() % 2000001) - 1000000;
                p.Moms = p.Beloeb / 5;
                p.Nr = ++nr;
                return p;
            });
        }
        writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), mvKontoplan());
        return true;
    });
}

QString g_mvMappe;

qint64 mvLaesRaat(const QString& mappe, bool kunMomskonti) {
    std::vector<qint64> konti;
    for (int i = 0; i < MvAntalKonti; ++i)
        if (!kunMomskonti || mvErMomskonto(i)) konti.push_back(mvKontoNr(i));
    return bench::LaesPosteringsfilerRaat(mappe, konti);
}

// The set's VAT codes: two codes on each of the four VAT accounts, then the two duty accounts.
struct MvSaet {
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    TMomsrapportKilde kilde;
    MvSaet() {
        kontoplan.indlaes(g_mvMappe + QStringLiteral("kontoplan.dat"));
        for (int i = MvAntalKonti - MvMomskonti; i < MvAntalKonti - 2; ++i)
            for (const char* kode : {"S", "K"}) {
                MomsLinje l;
                l.kode = QString::fromLatin1(kode) + QString::number(i);
                l.konto = QString::number(mvKontoNr(i));
                egenskaber.Moms.linjer.push_back(l);
            }
        for (int i = MvAntalKonti - 2; i < MvAntalKonti; ++i)
            egenskaber.AfgiftKonti.push_back({QStringLiteral("Afgift"), QString::number(mvKontoNr(i))});
        kilde.Mappe = g_mvMappe;
        kilde.Regnskabsnavn = QStringLiteral("Benchmark");
        kilde.Egenskaber = &egenskaber;
        kilde.Kontoplanen = &kontoplan;
    }
};

void BM_MomsRaaLaesning(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = mvLaesRaat(g_mvMappe, false);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["poster"] = double(bytes / TPostering::Stoerrelse);
}
BENCHMARK(BM_MomsRaaLaesning)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MomsRaaLaesningMomskonti(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = mvLaesRaat(g_mvMappe, true);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["poster"] = double(bytes / TPostering::Stoerrelse);
}
BENCHMARK(BM_MomsRaaLaesningMomskonti)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Momsangivelse(benchmark::State& state) {
    const MvSaet saet;
    qsizetype antal = 0;
    for (auto _ : state) {
        QStringList linjer, hoved;
        OpbygMomsangivelse(linjer, hoved, false, saet.kilde, MvKvartalFra, MvKvartalTil);
        antal = linjer.size();
        benchmark::DoNotOptimize(antal);
    }
    state.counters["linjer"] = double(antal);
}
BENCHMARK(BM_Momsangivelse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MomsPrKonto(benchmark::State& state) {
    const MvSaet saet;
    qsizetype antal = 0;
    for (auto _ : state) {
        QStringList linjer, hoved;
        OpbygMomsspecifikation(linjer, hoved, false, saet.kilde, true, QString(), MvKvartalFra, MvKvartalTil);
        antal = linjer.size();
        benchmark::DoNotOptimize(antal);
    }
    state.counters["linjer"] = double(antal);
}
BENCHMARK(BM_MomsPrKonto)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class MvOpsamler : public benchmark::ConsoleReporter {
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
    g_mvMappe = mvSikrSaet();
    if (g_mvMappe.isEmpty()) return 1;
    mvLaesRaat(g_mvMappe, false); // warm the page cache the same way for every figure

    MvOpsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    const auto tid = [&rapport](const char* navn) {
        const auto t = rapport.tider.find(navn);
        return t == rapport.tider.end() ? -1.0 : t->second;
    };
    const double raa = tid("BM_MomsRaaLaesning");
    const double raaMoms = tid("BM_MomsRaaLaesningMomskonti");
    const double angivelse = tid("BM_Momsangivelse");
    const double prKonto = tid("BM_MomsPrKonto");
    if (raa > 0 && angivelse > 0)
        std::printf("\nRå læsning af alle posteringsfiler %.2f ms, momsangivelse %.2f ms, forhold %.2f (mål <= 2)\n", raa,
                    angivelse, angivelse / raa);
    if (raaMoms > 0 && angivelse > 0)
        std::printf("Rå læsning af de %d filer, angivelsen læser, %.2f ms, forhold %.2f\n", MvMomskonti, raaMoms,
                    angivelse / raaMoms);
    if (raa > 0 && prKonto > 0)
        std::printf("Moms pr. konto %.2f ms, forhold til rå læsning af alle filer %.2f\n", prKonto, prKonto / raa);
    benchmark::Shutdown();
    return 0;
}

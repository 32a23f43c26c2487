// Opening a set of 1,000,000 postings over 500 accounts, with the overview the opening shows (every
// account's movements by month), beside its floor in the same run:
//
//  - BM_AabningGulv: every posting file's bytes read once, block by block (the floor).
//  - BM_AabningGulvDelt: the same read shared out over as many parts side by side as the opening's
//    damage search reads with (a second floor, for the reading the opening can do at best).
//  - BM_Aabning: the pre-open check (whose damage search reads every record and gathers the sums by
//    day on the way), the opening, and the overview of the whole chart taken from those sums, as the
//    main window does it.
//  - BM_AabningLaesIgen: the same with the overview reading the posting files again (as before the
//    sums were kept), for comparison.
//  - BM_AabningKontrol: the pre-open check alone (the damage search's reading of every record).
//  - BM_AabningParvis: the floor and BM_Aabning's work in pairs, one right after the other, so that
//    both see the same load on a shared machine; the median of the pairs' ratios is printed.
//
// The set is made once into the temporary folder (from the shipped templates) and reused by later
// runs. The ratios to the floor are printed after the run (target: within 1.3).

#include "bench_faelles.h"
#include "foundation/app_info.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/side_by_side.h"
#include "foundation/tables.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/overview.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kvist;

namespace {

constexpr int AbAntalKonti = 500; // half Drift, half Status
constexpr int AbPosterPrKonto = 2000;
constexpr const char* AbVersion = "v1";

QString abRod() {
    return QDir::tempPath() + QStringLiteral("/kvist_bench_opening_%1/").arg(AbVersion);
}

QByteArray abKontoplan() {
    QByteArray b;
    for (int i = 0; i < AbAntalKonti; ++i) {
        const char* type = i < AbAntalKonti / 2 ? "Drift" : "Status";
        b += QByteArray::number(bench::KontoNr(i)) + ",Konto" + QByteArray::number(i) + "," + type +
             ",,,,,\"0,00\"\r\n";
    }
    return b;
}

// The set folder: made from the templates, then given the chart and the posting files.
QString abSikrSaet() {
    const QString rod = abRod();
    const QString faerdig = rod + QStringLiteral("faerdig.txt");
    if (QFileInfo::exists(faerdig)) return {};
    QDir(rod).removeRecursively();
    QDir().mkpath(rod);
    std::fprintf(stderr, "Bygger testsæt med %d poster i %s ...\n", AbAntalKonti * AbPosterPrKonto, qPrintable(rod));
    TOpretRegnskab v;
    v.navn = QStringLiteral("Stor");
    v.dataMappe = rod;
    v.programMappe = QStringLiteral(KVIST_RESOURCES "/");
    v.kildeMappe = v.programMappe;
    v.kontoplanArt = KontoplanStandard;
    v.startDato = bench::Jan1;
    v.slutDato = bench::Jan1 + 365;
    v.basisValuta = QStringLiteral("DKK");
    QString mappe, oprettet;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    if (!OpretRegnskab(v, mappe, oprettet, stille)) return {};
    writeFileAtomic(mappe + QStringLiteral("kontoplan.dat"), abKontoplan());
    bench::SkrivPosteringsfiler(mappe, AbAntalKonti, AbPosterPrKonto);
    SkrivKontrolfil(mappe, QString());
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster"), QString::number(AbAntalKonti * AbPosterPrKonto));
    writeFileAtomic(faerdig, mappe.toUtf8());
    return mappe;
}

QString abMappe() {
    QFile f(abRod() + QStringLiteral("faerdig.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString g_abMappe;

qint64 abLaesRaat() {
    static std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
    qint64 bytes = 0;
    for (int i = 0; i < AbAntalKonti; ++i) {
        QFile f(PosteringsfilNavn(bench::KontoNr(i), g_abMappe));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
            bytes += r;
    }
    return bytes;
}

void BM_AabningGulv(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = abLaesRaat();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AabningGulv)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same plain read, the files shared out over as many parts side by side as the opening's damage
// search uses (each part takes the next file not yet taken, into a block of its own).
qint64 abLaesRaatDelt() {
    const size_t dele = std::min<size_t>(AntalProcessorer(), 4);
    std::atomic<int> naeste{0};
    std::atomic<qint64> bytes{0};
    SideOmSide(dele, [&](size_t) {
        std::unique_ptr<char[]> buf(new char[2048 * TPostering::Stoerrelse]);
        qint64 egne = 0;
        for (int i = naeste++; i < AbAntalKonti; i = naeste++) {
            QFile f(PosteringsfilNavn(bench::KontoNr(i), g_abMappe));
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (qint64 r; (r = f.read(buf.get(), 2048 * TPostering::Stoerrelse)) > 0;)
                egne += r;
        }
        bytes += egne;
    });
    return bytes;
}

void BM_AabningGulvDelt(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = abLaesRaatDelt();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["dele"] = double(std::min<size_t>(AntalProcessorer(), 4));
}
BENCHMARK(BM_AabningGulvDelt)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The check, the opening and the overview of the whole chart, as the window does them; gives the
// overview's rows (0 and the error when a step failed).
size_t abAabnEnGang(bool medSummer, const char*& fejl) {
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    auto r = std::make_unique<TRegnskab>();
    TDagssummer summer;
    int version = 0;
    if (!ForberedAabning(g_abMappe, QStringLiteral("Stor"), false, version, stille, &r->Adgangskode, {},
                         medSummer ? &summer : nullptr)) {
        fejl = "kontrollen før åbningen fejlede";
        return 0;
    }
    r->Dagssummer = std::move(summer);
    if (!AabnRegnskab(QStringLiteral("Stor"), g_abMappe, false, *r, {globals().DataMappe, globals().ProgramVersion}, stille).aabnet) {
        fejl = "åbningen fejlede";
        return 0;
    }
    QHash<QString, QString> navne;
    for (const TKontoplanRaekke& k : r->Kontoplanen.raekker())
        navne.insert(k.caption, k.sub[kkNavn]);
    const TKontoMdr tabel = IndlaesKontoMdr(r->Kontoplanen, g_abMappe, 1, 99999, OversigtHelePerioden,
                                            r->Egenskaber.Start, r->Egenskaber.Slut, &r->Dagssummer);
    const TOversigt o = LavOversigt(tabel, 12, OversigtHelePerioden, QString(), false,
                                    [&navne](const QString& nr) { return navne.value(nr); });
    benchmark::DoNotOptimize(o.kolonneSummer.data());
    return o.linjer.size();
}

void abAabn(benchmark::State& state, bool medSummer) {
    size_t raekker = 0;
    for (auto _ : state) {
        const char* fejl = nullptr;
        raekker = abAabnEnGang(medSummer, fejl);
        if (fejl) {
            state.SkipWithError(fejl);
            return;
        }
    }
    if (raekker != size_t(AbAntalKonti) + 1) state.SkipWithError("oversigten har ikke alle konti");
    state.counters["konti"] = double(raekker - 1);
}

// The floor and the opening in pairs, one right after the other, so that both see the same load
// on a shared machine: the median of the pairs' ratios, beside the medians of each.
std::vector<double> g_parGulv, g_parAabning, g_parForhold;

void BM_AabningParvis(benchmark::State& state) {
    using Ur = std::chrono::steady_clock;
    g_parGulv.clear();
    g_parAabning.clear();
    g_parForhold.clear();
    for (auto _ : state) {
        const auto t0 = Ur::now();
        benchmark::DoNotOptimize(abLaesRaat());
        const auto t1 = Ur::now();
        const char* fejl = nullptr;
        const size_t raekker = abAabnEnGang(true, fejl);
        const auto t2 = Ur::now();
        if (fejl || raekker != size_t(AbAntalKonti) + 1) {
            state.SkipWithError(fejl ? fejl : "oversigten har ikke alle konti");
            return;
        }
        const double gulv = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double aabning = std::chrono::duration<double, std::milli>(t2 - t1).count();
        g_parGulv.push_back(gulv);
        g_parAabning.push_back(aabning);
        g_parForhold.push_back(aabning / gulv);
    }
    state.counters["forhold"] = bench::Median(g_parForhold);
}
BENCHMARK(BM_AabningParvis)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

void BM_Aabning(benchmark::State& state) {
    abAabn(state, true);
}
BENCHMARK(BM_Aabning)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_AabningLaesIgen(benchmark::State& state) {
    abAabn(state, false);
}
BENCHMARK(BM_AabningLaesIgen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_AabningKontrol(benchmark::State& state) {
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    for (auto _ : state) {
        TDagssummer summer;
        int version = 0;
        QString kode;
        if (!ForberedAabning(g_abMappe, QStringLiteral("Stor"), false, version, stille, &kode, {}, &summer)) {
            state.SkipWithError("kontrollen før åbningen fejlede");
            return;
        }
        benchmark::DoNotOptimize(version);
    }
}
BENCHMARK(BM_AabningKontrol)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    globals().DataMappe = abRod();
    // The program's version, as the window sets it at start: the set is then known as last opened
    // by this version, so the opening makes no upgrade steps of its own.
    globals().ProgramVersion = programVersion();
    abSikrSaet();
    g_abMappe = abMappe();
    if (g_abMappe.isEmpty()) {
        std::fprintf(stderr, "Testsættet kunne ikke laves\n");
        return 1;
    }
    abLaesRaat(); // warm the page cache the same way for every figure
    bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const double gulv = rapport.tider["BM_AabningGulv"];
    const double delt = rapport.tider["BM_AabningGulvDelt"];
    for (const char* navn : {"BM_Aabning", "BM_AabningLaesIgen", "BM_AabningKontrol"}) {
        if (gulv > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms, gulv (rå læsning) %.1f ms, forhold %.2f (mål <= 1.3)\n", navn,
                        rapport.tider[navn], gulv, rapport.tider[navn] / gulv);
        if (delt > 0 && rapport.tider.count(navn))
            std::printf("%s %.1f ms, gulv (rå læsning side om side) %.1f ms, forhold %.2f\n", navn,
                        rapport.tider[navn], delt, rapport.tider[navn] / delt);
    }
    if (!g_parForhold.empty())
        std::printf("BM_AabningParvis (%zu par): åbning %.1f ms, gulv (rå læsning) %.1f ms (medianer), "
                    "forhold %.2f (median af parrenes forhold; mål <= 1.3)\n",
                    g_parForhold.size(), bench::Median(g_parAabning), bench::Median(g_parGulv),
                    bench::Median(g_parForhold));
    // The set as the run left it, through the set check.
    {
        StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
        const bool ren = TjekRegnskab(g_abMappe, false, svarer);
        std::printf("sættet efter kørslen %s\n", ren ? "er rent ved tjek" : "fejler ved tjek");
        for (const QString& b : svarer.beskeder())
            std::printf("  %s\n", qPrintable(b));
    }
    benchmark::Shutdown();
    return 0;
}

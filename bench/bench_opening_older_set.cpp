// Opening a set an older version wrote: 1,000,000 posted journal lines (the journal archive
// "kladder.dat" and 2,000,000 postings) and 100,000 sales invoices whose lines are filled from
// items, all posted, with status.dat as a version before the archive's VAT codes and the files'
// records leaves it (no "SidsteVer", no "Filkontrol_" record). Such a set's first opening must find
// those by reading the archive and the documents' lines; it keeps what it found, so the openings
// after it need not.
//
//  - BM_LaesAlleFiler: every file of the set read once in blocks of 64 KB (the floor).
//  - BM_FoersteKontrol / BM_FoersteAabning: the pre-open check alone, and the check with the
//    opening, of the set as the older version left it (its status.dat put back before each, outside
//    the timing).
//  - BM_SenereKontrol / BM_SenereAabning: the same of the set as its first opening left it.
// They run in interleaved rounds; main prints each one's median beside the floor's and their ratio.
//
// The set is made once into the temporary folder from the shipped templates: the history written
// straight into its files as the runs would have left them (checked against the program's own
// conversion of the archive), then the invoices posted by the program's own document posting run.
// Before anything is timed it must open with no finding of damage and pass the integrity check;
// each first opening must leave the archive's codes and the item file's record in status.dat.

#include "bench_faelles.h"
#include "bogfoert_historik.h"
#include "skrevet_saet.h"

#include "foundation/app_info.h"
#include "foundation/file_write.h"
#include "ledger/archive_vat_codes.h"
#include "ledger/overview.h"
#include "lifecycle/create_set.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace kvist;

// The size of the set: 100,000 invoices and 1,000,000 journal lines unless KVIST_BENCH_BILAG and
// KVIST_BENCH_LINJER name others (a real firm's set holds 5,000 to 20,000 invoices).
int antalFraMiljoe(const char* navn, int standard) {
    const int n = qEnvironmentVariableIntValue(navn);
    return n > 0 ? n : standard;
}
const int AntalBilag = antalFraMiljoe("KVIST_BENCH_BILAG", 100000);
const qint64 AntalLinjer = antalFraMiljoe("KVIST_BENCH_LINJER", 1000000);
constexpr double Start = 45658; // 1 January 2025
const QString kNavn = QStringLiteral("Aeldre");

QString g_mappe;
QByteArray g_aeldreStatus; // status.dat as the older version left it
QStringList g_filer;

// status.dat as a version before the archive's VAT codes and the files' records leaves it: none of
// the keys this version adds ("SidsteVer", the archive's codes, any file's "Filkontrol_" record).
QStringList udenNyeNoegler(QStringList status) {
    const QStringList nye{kArkivMomskoderNoegle, kArkivMomskoderStoerrelseNoegle, QStringLiteral("SidsteVer")};
    status.removeIf([&nye](const QString& l) {
        const QString noegle = l.section(u'=', 0, 0);
        return nye.contains(noegle, Qt::CaseInsensitive) ||
               noegle.startsWith(QStringLiteral("Filkontrol_"), Qt::CaseInsensitive);
    });
    return status;
}

QString sikrSaet() {
    return bench::SikrSaet(QStringLiteral("aabning_aeldre_%1_%2").arg(AntalBilag).arg(AntalLinjer), "v1", [](const QString& rod) {
        globals().DataMappe = rod;
        const QString mappe = bench::NytSaet(rod, kNavn, Start, QStringLiteral("Aeldre ApS"));
        if (mappe.isEmpty()) return false;
        bench::SkrivBogfoertHistorik(mappe, AntalLinjer, Start, Start + 364);
        QStringList fund;
        {
            auto r = std::make_unique<TRegnskab>();
            fund = bench::AabnSomVinduet(mappe, kNavn, *r);
            if (fund.isEmpty()) fund = bench::ArkivetsAfvigelser(mappe, *r);
            r->Laas.frigiv();
        }
        if (fund.isEmpty()) {
            KortLister kort;
            bench::SkrivKunder(mappe, kort);
            bench::SkrivVarer(mappe);
            bench::SkrivSalgsbilag(
                mappe, AntalBilag, [](int i) { return Start + (qint64(i) * 300) / AntalBilag; },
                [](int) { return 0; }, nullptr, &kort, true);
            SkrivStatusVaerdiIMappe(mappe, SidsteBilagIdNoegle(0), QString::number(AntalBilag));
            fund = bench::BogfoerAlleSalgsbilag(mappe, kNavn);
        }
        if (fund.isEmpty()) fund = bench::TjekSkrevetSaet(mappe, kNavn);
        if (!fund.isEmpty()) {
            std::fprintf(stderr, "Sættet er ikke et, programmet kunne have skrevet:\n%s\n",
                         qPrintable(fund.join(u'\n').left(3000)));
            return false;
        }
        // status.dat as the older version leaves it, kept beside the set.
        const QByteArray aeldre =
            NavnVaerdiListe(udenNyeNoegler(NavnVaerdiListe::laes(mappe + kStatusFil).linjer())).bytes();
        writeFileAtomic(rod + QStringLiteral("status_aeldre.dat"), aeldre);
        writeFileAtomic(rod + QStringLiteral("saet.txt"), mappe.toUtf8());
        return true;
    });
}

// What the older version left: status.dat put back (outside the timing).
void somAeldre() {
    writeFileAtomic(g_mappe + kStatusFil, g_aeldreStatus);
}

// The new keys are in status.dat (the first opening kept them).
bool harNyeNoegler() {
    const NavnVaerdiListe s = NavnVaerdiListe::laes(g_mappe + kStatusFil);
    return !s.vaerdi(kArkivMomskoderStoerrelseNoegle).isEmpty() &&
           !s.vaerdi(FilkontrolNoegle(QStringLiteral("varer.dat"))).isEmpty();
}

// The pre-open check, and with medAabning the opening after it, as the window does them; gives
// what went wrong (empty when it opened without a word).
QString aabn(bool medAabning) {
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    auto r = std::make_unique<TRegnskab>();
    TDagssummer summer;
    int version = 0;
    if (!ForberedAabning(g_mappe, kNavn, false, version, stille, &r->Adgangskode, {}, &summer))
        return QStringLiteral("kontrollen før åbningen fejlede ") + stille.beskeder().join(u' ');
    if (medAabning) {
        r->Dagssummer = std::move(summer);
        if (!AabnRegnskab(kNavn, g_mappe, false, *r, {globals().DataMappe, globals().ProgramVersion}, stille).aabnet)
            return QStringLiteral("åbningen fejlede ") + stille.beskeder().join(u' ');
        if (r->Salgsbilag.Poster().size() != size_t(AntalBilag)) return QStringLiteral("bilagene blev ikke indlæst");
        r->Laas.frigiv();
    }
    return stille.beskeder().join(u' ');
}

void maal(benchmark::State& state, bool foerste, bool medAabning) {
    for (auto _ : state) {
        if (foerste) {
            state.PauseTiming();
            somAeldre();
            state.ResumeTiming();
        } else if (!harNyeNoegler()) {
            state.SkipWithError("sættet er ikke, som den første åbning efterlod det");
            return;
        }
        const QString fejl = aabn(medAabning);
        if (!fejl.isEmpty()) {
            state.SkipWithError(qPrintable(fejl.left(300)));
            return;
        }
        if (foerste) {
            state.PauseTiming();
            // The opening also records the version that opened the set.
            const bool ok = harNyeNoegler() &&
                            (!medAabning || !NavnVaerdiListe::laes(g_mappe + kStatusFil).vaerdi(QStringLiteral("SidsteVer")).isEmpty());
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("den første åbning gemte ikke arkivets momskoder, varefilens post og versionen");
                return;
            }
        }
    }
}

void BM_LaesAlleFiler(benchmark::State& state) {
    qint64 bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = bench::LaesFilerRaat(g_filer));
    state.SetBytesProcessed(state.iterations() * bytes);
}
void BM_FoersteKontrol(benchmark::State& state) {
    maal(state, true, false);
}
void BM_FoersteAabning(benchmark::State& state) {
    maal(state, true, true);
}
void BM_SenereKontrol(benchmark::State& state) {
    maal(state, false, false);
}
void BM_SenereAabning(benchmark::State& state) {
    maal(state, false, true);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    globals().ProgramVersion = programVersion();
    const QString rod = sikrSaet();
    if (rod.isEmpty()) return 1;
    globals().DataMappe = rod;
    {
        QFile f(rod + QStringLiteral("saet.txt"));
        if (f.open(QIODevice::ReadOnly)) g_mappe = QString::fromUtf8(f.readAll());
        QFile s(rod + QStringLiteral("status_aeldre.dat"));
        if (s.open(QIODevice::ReadOnly)) g_aeldreStatus = s.readAll();
    }
    if (g_mappe.isEmpty() || g_aeldreStatus.isEmpty()) {
        std::fprintf(stderr, "Testsættet kunne ikke laves\n");
        return 1;
    }
    // The files of the set (the lock file the opening makes among them).
    aabn(false);
    g_filer = bench::FilerIMappe(g_mappe);
    bench::LaesFilerRaat(g_filer); // warm the page cache the same way for every figure
    constexpr int Runder = 5;
    for (int runde = 0; runde < Runder; ++runde) {
        benchmark::RegisterBenchmark("BM_LaesAlleFiler", BM_LaesAlleFiler)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark("BM_FoersteKontrol", BM_FoersteKontrol)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark("BM_SenereKontrol", BM_SenereKontrol)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark("BM_FoersteAabning", BM_FoersteAabning)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark("BM_SenereAabning", BM_SenereAabning)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    }
    bench::Opsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();
    qint64 bytes = 0;
    for (const QString& f : g_filer)
        bytes += QFileInfo(f).size();
    const double gulv = opsamler.median("BM_LaesAlleFiler");
    std::printf("\n%d bilag, %lld bogførte linjer, %zu filer, %.1f MB; en læsning af alle filerne %.1f ms (median af %d)\n",
                AntalBilag, static_cast<long long>(AntalLinjer), size_t(g_filer.size()), double(bytes) / 1e6, gulv, Runder);
    for (const char* navn : {"BM_FoersteKontrol", "BM_SenereKontrol", "BM_FoersteAabning", "BM_SenereAabning"}) {
        const double t = opsamler.median(navn);
        std::printf("%-18s %8.1f ms, forhold til en læsning %.2f (mål <= 3 for kontrollen)\n", navn, t,
                    gulv > 0 ? t / gulv : 0.0);
    }
    return 0;
}

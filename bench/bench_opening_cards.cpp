// Opening a set of many cards: 10,000 and 100,000 cards (debtors, creditors and a few cards that are
// both), with 1,000 sales invoices of the first 100 customers posted, so that the debtor/creditor
// file holds records and those customers' balances come from them.
//
//  - BM_AabnKort/n: the set opened as the window opens it (the pre-open check with every check of
//    damage, among them the card files against the number files and the debtor/creditor records,
//    then the opening). Each opening must ask nothing, show nothing, and give every card, the 100
//    customers with a balance. Timed in CPU time of the whole process (the checks read in threads).
//
// Each set is made once into the temporary folder as the program could have written it: made from
// the shipped templates as the start dialog makes one, its cards in the card list's order (by name,
// SorterKort) with their numbers in use written by the program's own GemKortfiler, the invoices
// posted by the program's own document posting run; then opened as the window opens it and put
// through the integrity check, which must find nothing. The goal: 10,000 cards far below a second,
// 100,000 under two seconds.

#include "bench_faelles.h"
#include "skrevet_saet.h"

#include "documents/document_sides.h"
#include "foundation/app_info.h"
#include "foundation/file_write.h"
#include "sets/set_files.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

using namespace kvist;

constexpr double Start = 45658; // 1 January 2025
constexpr int AntalBilag = 1000; // for the first 100 customers, over five days
const QString kNavn = QStringLiteral("Kort");

// The cards of the set: card i (from 0) has the number i + 1 and a name of its own; it is a debtor
// (group "Kunder", number 100000 + i) when i < 100 or i % 3 != 2, else a creditor (group
// "Leverandører", the same number); every 50th card is both, its creditor number after all the others.
KortLister kortene(int n) {
    static const QString navne[] = {QStringLiteral("Hansen"),     QStringLiteral("Jensen & Søn"),
                                    QStringLiteral("Østergaard"), QStringLiteral("Andersen"),
                                    QStringLiteral("Ærø Tømrer"), QStringLiteral("Nielsen"),
                                    QStringLiteral("Åby Bageri"), QStringLiteral("Pedersen")};
    KortLister k;
    for (int i = 0; i < n; ++i) {
        QStringList f(AntalKortfelter);
        const bool deb = i < 100 || i % 3 != 2;
        const bool kred = !deb || i % 50 == 49;
        f[KfNr] = QString::number(i + 1);
        f[KfNavn] = QStringLiteral("%1 %2").arg(navne[(i * 7) % 8]).arg((i * 7919) % n);
        f[KfAdresse] = SkrivKommatekst({QStringLiteral("Vestergade %1").arg(i % 200 + 1)});
        f[KfPostnr] = QString::number(1000 + i % 8990);
        f[KfBy] = QStringLiteral("Byen");
        f[KfDebGruppe] = deb ? QStringLiteral("Kunder") : QString();
        f[KfKredGruppe] = kred ? QStringLiteral("Leverandører") : QString();
        f[12] = QStringLiteral("%1").arg(20000000 + i);
        f[KfDebitornr] = deb ? QString::number(100000 + i) : QString();
        f[KfKreditornr] = kred ? QString::number(deb ? 100000 + n + i : 100000 + i) : QString();
        f[KfDebitor] = deb ? QStringLiteral("1") : QStringLiteral("0");
        f[KfKreditor] = kred ? QStringLiteral("1") : QStringLiteral("0");
        f[KfSpaerret] = QStringLiteral("0");
        f[KfWebshop] = QStringLiteral("0");
        k.KortListe << SkrivKommatekst(f);
        k.BrugteKortnr.add(f[KfNr]);
        for (const int side : {int(KfDebitornr), int(KfKreditornr)})
            if (!f[side].isEmpty()) k.BrugteDebKredKonti.add(f[side]);
    }
    SorterKort(k.KortListe, 0, false);
    return k;
}

// The set of n cards in the temporary folder (made on the first run); its folder, empty when it
// could not be made.
QString sikrSaet(int n) {
    const QString rod = bench::SikrSaet(QStringLiteral("aabning_kort_%1").arg(n), "v1", [n](const QString& rod) {
        globals().DataMappe = rod + QStringLiteral("data/");
        const QString mappe = bench::NytSaet(globals().DataMappe, kNavn, Start, QStringLiteral("Kort ApS"));
        if (mappe.isEmpty()) return false;
        GemKortfiler(mappe, QString(), kortene(n));
        bench::SkrivSalgsbilag(mappe, AntalBilag, [](int i) { return Start + i / (AntalBilag / 5); }, [](int) { return 0; });
        SkrivStatusVaerdiIMappe(mappe, SidsteBilagIdNoegle(0), QString::number(AntalBilag));
        QStringList fund = bench::BogfoerAlleSalgsbilag(mappe, kNavn);
        if (fund.isEmpty()) fund = bench::TjekSkrevetSaet(mappe, kNavn);
        if (!fund.isEmpty()) {
            std::fprintf(stderr, "Sættet med %d kort er ikke et, programmet kunne have skrevet:\n%s\n", n,
                         qPrintable(fund.join(u'\n').left(3000)));
            return false;
        }
        writeFileAtomic(rod + QStringLiteral("saet.txt"), QFile::encodeName(mappe));
        return true;
    });
    if (rod.isEmpty()) return {};
    QFile f(rod + QStringLiteral("saet.txt"));
    return f.open(QIODevice::ReadOnly) ? QFile::decodeName(f.readAll()) : QString();
}

std::map<int, QString> g_saet; // the set's folder by its number of cards

void BM_AabnKort(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString mappe = g_saet[n];
    globals().DataMappe = QFileInfo(mappe + QStringLiteral("..")).canonicalFilePath() + QLatin1Char('/');
    for (auto _ : state) {
        auto r = std::make_unique<TRegnskab>();
        const QStringList fund = bench::AabnSomVinduet(mappe, kNavn, *r);
        state.PauseTiming();
        qsizetype medSaldo = 0;
        for (const QString& linje : r->Kort.KortListe)
            if (!HentFelt(linje, KfDebSaldo).isEmpty() && HentFelt(linje, KfDebSaldo) != QStringLiteral("0,00"))
                ++medSaldo;
        const qsizetype antal = r->Kort.KortListe.size();
        r->Laas.frigiv();
        r.reset();
        if (!fund.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("åbningen sagde: ") + fund.join(u' ').left(300)));
            return;
        }
        if (antal != n || medSaldo != 100) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 kort, %2 med saldo").arg(antal).arg(medSaldo)));
            return;
        }
        state.ResumeTiming();
    }
    state.counters["kort"] = n;
}
BENCHMARK(BM_AabnKort)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AabnKort)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    globals().ProgramVersion = programVersion();
    for (const int n : {10000, 100000}) {
        g_saet[n] = sikrSaet(n);
        if (g_saet[n].isEmpty()) {
            std::fprintf(stderr, "Sættet med %d kort kunne ikke laves\n", n);
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

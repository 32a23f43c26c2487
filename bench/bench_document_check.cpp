// The check of the documents' files when a set of 100,000 documents is opened.
//
// BM_Bilagstjek: FindBilagsfilSkader over a set of consistent sales documents (the generator of
// bench_faelles.h: invoices with their lines and texts for 100 customers), every one posted by the
// program's own document posting run (its records in the posting files and the debtor file, its
// number, the customers' balances), the check the opening runs before anything is loaded. It must
// find nothing: the set is one the program could have written, which main makes sure of once before
// anything is timed (the opening's checks, the line check of every document, the integrity check).
// BM_LaesBilagsfiler: its floor, the cheapest plain read of the same files (header, lines and texts
// files) in blocks of 64 KB. The two run in turns, a number of rounds each; main prints the median
// of each beside the other and their ratio.

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "cards_items/card_file.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "ledger/page_info_line.h"
#include "documents/document_lines.h"
#include "foundation/app_info.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/integrity.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace kvist;

constexpr int Antal = 100000;
constexpr double Start = 45658; // 1 January 2025

QString g_mappe;

// A set made from the shipped templates, given the customers and the documents.
QString sikrSaet() {
    return bench::SikrSaet(QStringLiteral("bilagstjek"), "v5", [](const QString& rod) {
        const QString mappe = bench::NytSaet(rod, QStringLiteral("Bilag"), Start, QStringLiteral("Bilag ApS"));
        if (mappe.isEmpty()) return false;
        KortLister kort;
        bench::SkrivKunder(mappe, kort);
        bench::SkrivSalgsbilag(
            mappe, Antal, [](int i) { return Start + (qint64(i) * 300) / Antal; }, [](int) { return 0; }, nullptr,
            &kort);
        SkrivStatusVaerdiIMappe(mappe, SidsteBilagIdNoegle(0), QString::number(Antal));
        globals().DataMappe = rod;
        const QStringList fund = bench::BogfoerAlleSalgsbilag(mappe, QStringLiteral("Bilag"));
        if (!fund.isEmpty()) {
            std::fprintf(stderr, "Bilagene kunne ikke bogføres:\n%s\n", qPrintable(fund.join(u'\n').left(3000)));
            return false;
        }
        writeFileAtomic(rod + QStringLiteral("saet.txt"), mappe.toUtf8());
        return true;
    });
}

QString saetMappe(const QString& rod) {
    if (rod.isEmpty()) return {};
    QFile f(rod + QStringLiteral("saet.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Once, before anything is timed: the set is one the program could have written. Opened as the
// window opens it (its checks of damage and of the set's files), every document's lines pass the
// line check the posting runs, and the integrity check finds nothing. Gives what was found.
QStringList tjekSaettet() {
    auto r = std::make_unique<TRegnskab>();
    QStringList fund = bench::AabnSomVinduet(g_mappe, QStringLiteral("Bilag"), *r);
    if (!fund.isEmpty()) return fund;
    // Every document posted by the run: numbered, its records in the ledger.
    const qsizetype ubogfoerte = std::count_if(r->Salgsbilag.Poster().begin(), r->Salgsbilag.Poster().end(),
                                               [](const TFakturaRec& rec) { return rec.Fakturanr == 0; });
    if (r->Salgsbilag.Poster().size() != size_t(Antal) || ubogfoerte != 0 || r->Tilstand.PosteringsAntal < 2 * Antal)
        fund << QStringLiteral("%1 bilag, %2 ikke bogført, %3 posteringer")
                    .arg(r->Salgsbilag.Poster().size())
                    .arg(ubogfoerte)
                    .arg(r->Tilstand.PosteringsAntal);
    TBilagslinjeKontekst lk;
    lk.Kontoplanen = &r->Kontoplanen;
    lk.Egenskaber = &r->Egenskaber;
    lk.VareListe = &r->Varer.VareListe;
    lk.KortnavnForDebKredNr = [&r](qint64 nr) { return KortnavnForDebKredNr(r->Kort.KortListe, nr); };
    TFakturalinjeLaeser laeser(g_mappe);
    for (const TFakturaRec& rec : r->Salgsbilag.Poster()) {
        QString fejl;
        StilleSvarer svarer(StilleSvarer::Politik::SomEsc);
        if (!TjekBilagslinjer(laeser.Hent(rec.Id, rec.Type), rec, fejl, lk, svarer) || !svarer.beskeder().isEmpty()) {
            fund << QStringLiteral("bilag %1: %2 %3").arg(rec.Id).arg(fejl.simplified(), svarer.beskeder().join(u' '));
            break;
        }
    }
    r->Laas.frigiv();
    StilleSvarer tjek(StilleSvarer::Politik::Standardknap);
    if (!TjekRegnskab(g_mappe, false, tjek)) fund << QStringLiteral("tjek af regnskabet fejlede");
    fund << tjek.beskeder();
    return fund;
}

QStringList bilagsfiler() {
    QStringList filer;
    for (const int art : {0, 2})
        filer << FakturafilNavn(g_mappe, art) << FakturavarerFilnavn(g_mappe, art) << FakturastrFilnavn(g_mappe, art);
    return filer;
}

qint64 bilagsbytes() {
    qint64 n = 0;
    for (const QString& f : bilagsfiler())
        n += QFileInfo(f).size();
    return n;
}

void BM_Bilagstjek(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<TBilagsfilSkade> skader = FindBilagsfilSkader(g_mappe);
        if (!skader.empty()) {
            state.SkipWithError(qPrintable(QStringLiteral("tjekket fandt skader: ") + skader[0].fil + u' ' +
                                           skader[0].hvad.left(200)));
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * bilagsbytes());
}

void BM_LaesBilagsfiler(benchmark::State& state) {
    const QStringList filer = bilagsfiler();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::LaesFilerRaat(filer));
    state.SetBytesProcessed(state.iterations() * bilagsbytes());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    globals().DataMappe = sikrSaet();
    globals().ProgramVersion = programVersion();
    g_mappe = saetMappe(globals().DataMappe);
    if (g_mappe.isEmpty()) {
        std::fprintf(stderr, "Testsættet kunne ikke laves\n");
        return 1;
    }
    if (const QStringList fund = tjekSaettet(); !fund.isEmpty()) {
        std::fprintf(stderr, "Det genererede sæt er ikke et, programmet kunne have skrevet:\n%s\n",
                     qPrintable(fund.join(QStringLiteral("\n")).left(3000)));
        return 1;
    }
    // Rounds of the check and its floor in turn, so both meet the machine alike.
    constexpr int Runder = 5;
    for (int runde = 0; runde < Runder; ++runde) {
        benchmark::RegisterBenchmark("BM_Bilagstjek", BM_Bilagstjek)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark("BM_LaesBilagsfiler", BM_LaesBilagsfiler)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    }
    bench::Opsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();
    const double tjek = opsamler.median("BM_Bilagstjek");
    const double gulv = opsamler.median("BM_LaesBilagsfiler");
    std::printf("\n%d bilag, %.1f MB: tjekket %.1f ms, en læsning af filerne %.1f ms (median af %d), forhold %.2f\n",
                Antal, double(bilagsbytes()) / 1e6, tjek, gulv, Runder, gulv > 0 ? tjek / gulv : 0.0);
    return 0;
}

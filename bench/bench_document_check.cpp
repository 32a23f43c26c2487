// The check of the documents' files when a set of 100,000 documents is opened.
//
// BM_Bilagstjek: FindBilagsfilSkader over a set of consistent sales documents (the generator of
// bench_faelles.h: posted invoices with their lines, each with its texts as the order making and
// the editor store them), the check the opening runs before anything is loaded. It must find
// nothing: the set is one the program could have written. BM_LaesBilagsfiler: its floor, one plain
// read of the same files (header, lines and texts files) into memory. The two run in turns, a
// number of rounds each; main prints the median of each beside the other and their ratio.

#include "bench_faelles.h"
#include "cards_items/card_file.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace kvist;

constexpr int Antal = 100000;
constexpr double Start = 45658; // 1 January 2025

QString g_mappe;

// The texts of generated document i: its customer's address block, a note, user field 1 and the
// e-mail address, field 15 "0", as GemFakturaTekster writes them.
QString bilagsTekster(int i) {
    QStringList f(18);
    const int kunde = i % 100 + 1;
    f[0] = SkrivKommatekst({QStringLiteral("Kunde %1").arg(kunde, 3, 10, QLatin1Char('0')),
                            QStringLiteral("Vej %1").arg(kunde), QStringLiteral("8000 Aarhus C")});
    f[2] = SkrivKommatekst({QStringLiteral("Leveres på lageret")});
    f[4] = QStringLiteral("Ordre %1").arg(i + 1);
    f[15] = QStringLiteral("0");
    f[17] = QStringLiteral("kunde%1@example.dk").arg(kunde);
    return SkrivKommatekst(f);
}

QString sikrSaet() {
    return bench::SikrSaet(QStringLiteral("bilagstjek"), "v1", [](const QString& mappe) {
        KortLister kort;
        bench::SkrivKunder(mappe, kort);
        const TFakturaListe salg = bench::SkrivSalgsbilag(
            mappe, Antal, [](int i) { return Start + (qint64(i) * 300) / Antal; }, [](int i) { return i + 1; });
        QStringList tekster;
        tekster.reserve(Antal);
        for (int i = 0; i < Antal; ++i)
            tekster << QString::number(salg[size_t(i)].Id) + u'=' + bilagsTekster(i);
        SkrivTekstfil(FakturastrFilnavn(mappe, 0), tekster);
    });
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
    for (auto _ : state) {
        qint64 n = 0;
        for (const QString& fil : filer) {
            QFile f(fil);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray b = f.readAll();
            n += b.size();
            benchmark::DoNotOptimize(b.constData());
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * bilagsbytes());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_mappe = sikrSaet();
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

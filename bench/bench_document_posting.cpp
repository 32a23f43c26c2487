// Posting documents and recounting the cards, against the set's history.
//
// BM_BogfoerMarkeredeBilag: 10,000 marked invoices of 5 lines each posted in one batch into a set
// that already holds 1,000,000 posted journal lines (2,000,000 records), through the context the
// main window posts documents through (the line check, the titles, the look-ups); time and the
// allocator's peak above its start. Beside it, BM_BogfoerMarkeredeBilagFriskt posts the same batch into a fresh
// set: the two should cost alike, the cost being the documents', not the history's.
// BM_KortSaldi: every card's balance recounted from 1,000,000 debtor/creditor records, beside
// BM_LaesDebKredFil, a plain read of the same file through the same block reader (the floor).

#include "bench_faelles.h"
#include "skrevet_saet.h"
#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_count.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/document_posting_run.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>

// ---- Counting allocator -----------------------------------------------------------------------

#include "bogfoert_historik.h"
#include "hukommelsestaeller.h"

namespace {

using namespace kvist;

// Dates are day numbers held as doubles, so adding whole days moves along the calendar: Start +
// 100 is 11 April 2025, and Slut lies 364 days after Start, which makes the period 365 days with
// both ends counted.
constexpr double Start = 45658; // 1 January 2025
constexpr double Slut = 46022;  // 31 December 2025


QString ressourcer() {
    return QStringLiteral(KVIST_RESOURCES "/");
}

// A set created from the standard chart and opened as the program opens it.
struct Saet {
    // Members are destroyed in reverse order, so regnskab goes first, then the svarer it was
    // opened with, and the temporary folder is removed last, when nothing in this struct uses its
    // files any more.
    QTemporaryDir tmp;
    QString mappe;
    StilleSvarer svarer{StilleSvarer::Politik::Standardknap};
    std::unique_ptr<TRegnskab> regnskab;

    // Must succeed before aabn. An empty path from NytSaet means failure; otherwise file names are
    // appended directly to mappe, so it has to end in a slash.
    bool opret() {
        mappe = bench::NytSaet(tmp.path() + QLatin1Char('/'), QStringLiteral("Bench"), Start, QStringLiteral("Bench ApS"));
        return !mappe.isEmpty();
    }

    // The steps depend on each other: the chart is read first because its account names go into
    // the reading of the properties, and the journal gets its folder, period and columns before
    // its file is opened. Aaben is set only at the end.
    void aabn() {
        regnskab = std::make_unique<TRegnskab>();
        Kontoplan& kontoplan = regnskab->Kontoplanen;
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        regnskab->Egenskaber.IndlaesEgenskaber(QStringLiteral("Bench"), mappe, kontoplan.kontoNavne(),
                                               regnskab->Tilstand, svarer, QStringLiteral("DKK"));
        regnskab->Egenskaber.IndlaesStatus(mappe, regnskab->Tilstand, svarer);
        // The count comes from the folder as it stands now, so a history has to be written before
        // aabn is called. bogfoerBilag later compares against this number to see that something
        // was posted.
        regnskab->Tilstand.PosteringsAntal = HentAntalPoster(mappe);
        TKladde& kladde = regnskab->Kladde;
        kladde.RegnskabsMappe = mappe;
        kladde.PeriodeStart = Start;
        kladde.PeriodeSlut = Slut;
        kladde.OpsaetKladdeKolonner(optAfstem);
        kladde.AabnKladde(QStringLiteral("kladde.dat"), svarer);
        regnskab->Aaben = true;
    }

};

// 10,000 sales orders of 5 lines each for one of 100 debtors, in the list, the header file and the
// lines file.
void skrivOrdrer(Saet& s, int antal) {
    // Dereferences regnskab, so aabn must have run.
    TRegnskab& r = *s.regnskab;
    r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
    bench::SkrivKunder(s.mappe, r.Kort);
    r.Salgsbilag = bench::SkrivSalgsbilag(
        s.mappe, antal, [](int) { return Start + 100; }, [](int) { return 0; });
}

// Posting changes the set, so each pass builds a new one with the benchmark's timer paused. Time
// is kept twice: by the benchmark library and by ur, whose average goes into the printed line.
void bogfoerBilag(benchmark::State& state, qint64 historik) {
    double sum = 0;
    long long stoerst = 0;
    int gange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Saet s;
        if (!s.opret()) {
            state.SkipWithError("the set could not be made");
            break;
        }
        // Comes before aabn, which reads the number of records from the files; with historik 0 the
        // set stays as created.
        if (historik > 0) bench::SkrivBogfoertHistorik(s.mappe, historik, Start, Slut);
        s.aabn();
        skrivOrdrer(s, 10000);
        TRegnskab& r = *s.regnskab;
        // The context the main window posts documents through, with the settings' defaults.
        TBilagsbogfoeringsValg valg;
        valg.IDag = Start + 100;
        valg.Valutafil = ressourcer() + QStringLiteral("valuta.dat");
        const std::unique_ptr<TBilagsbogfoeringsKoersel> kb = LavBilagsbogfoering(r, s.svarer, valg);
        TBilagsbogfoering& k = *kb->Bilag;
        // A separate vector, so changes to r.Salgsbilag during posting can alter neither the batch
        // nor the size it is checked against.
        const std::vector<TFakturaRec> valgte = r.Salgsbilag.Poster();
        const qint64 foer = r.Tilstand.PosteringsAntal;
        // The baseline is read after the set, the orders and the context are built, and the peak
        // is then reset, so top() - iBrugFoer leaves the memory of the preparation out.
        const long long iBrugFoer = iBrug();
        nulstilTop();
        QElapsedTimer ur;
        ur.start();
        state.ResumeTiming();
        // One reader serves the whole batch. It is created after the timer resumes, so opening it
        // and fetching each document's lines count as part of the posting.
        TFakturalinjeLaeser laeser(s.mappe);
        const TMarkeretResultat res = BogfoerMarkeredeBilag(
            valgte, [&laeser](const TFakturaRec& rec) { return laeser.Hent(rec.Id, rec.Type); }, k);
        state.PauseTiming();
        // A run counts only if every chosen document was posted and the record count grew.
        // Otherwise the collected messages and the first 2000 characters of the report go to
        // stderr, and the pass adds nothing to sum or gange.
        if (res.Bogfoerte.size() != valgte.size() || r.Tilstand.PosteringsAntal <= foer) {
            for (const QString& b : s.svarer.beskeder())
                std::fprintf(stderr, "%s\n", qPrintable(b));
            std::fprintf(stderr, "%s\n", qPrintable(res.Rapport.left(2000)));
            state.SkipWithError("the documents were not posted");
            break;
        }
        sum += ur.nsecsElapsed() / 1e9;
        // Memory is the largest over the passes, while time is averaged.
        stoerst = std::max(stoerst, top() - iBrugFoer);
        ++gange;
        state.ResumeTiming();
    }
    state.counters["hukommelse_MB"] = stoerst / (1024.0 * 1024.0);
    std::printf("Historik %lld linjer: 10.000 fakturaer à 5 linjer bogført på %.2f s i snit, hukommelse over "
                "udgangspunktet højst %.1f MB\n",
                static_cast<long long>(historik), gange ? sum / gange : 0.0, stoerst / (1024.0 * 1024.0));
}

void BM_BogfoerMarkeredeBilag(benchmark::State& state) {
    bogfoerBilag(state, 1000000);
}
// A single iteration means the costly preparation is done once per run, and the printed average is
// that one pass.
BENCHMARK(BM_BogfoerMarkeredeBilag)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_BogfoerMarkeredeBilagFriskt(benchmark::State& state) {
    bogfoerBilag(state, 0);
}
BENCHMARK(BM_BogfoerMarkeredeBilagFriskt)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A set folder with 1,000,000 debtor/creditor records over 10,000 cards, made once.
struct DebKredSaet {
    QTemporaryDir tmp;
    QString mappe;
    KortLister kort;
    DebKredSaet() {
        mappe = tmp.path() + QLatin1Char('/');
        for (int i = 0; i < 10000; ++i) {
            QStringList f;
            // All fields must exist before the numbered ones are assigned below.
            for (int j = 0; j < AntalKortfelter; ++j)
                f << QString();
            f[0] = QString::number(i + 1);
            f[1] = QStringLiteral("Kort %1").arg(i);
            // Every fifth card is a creditor, giving 2,000 creditors and 8,000 debtors. Card 0
            // gets account 100000 in field 20, card 1 gets 100001 in field 19.
            const bool kreditor = i % 5 == 0;
            f[kreditor ? 20 : 19] = QString::number(100000 + i);
            f[kreditor ? 22 : 21] = QStringLiteral("1");
            kort.KortListe << SkrivKommatekst(f);
        }
        QFile fil(mappe + kDebKredPosteringer);
        fil.open(QIODevice::WriteOnly);
        QByteArray buf;
        char post[TPostering::Stoerrelse];
        for (int i = 0; i < 1000000; ++i) {
            TPostering p{};
            p.Dato = Start + i % 360;
            // 7919 shares no factor with 10000, so any 10,000 successive records hit each account
            // once, and each account ends with 100 records scattered through the file: i = 1 gives
            // 107919, i = 2 gives 105838. The product passes 7.9 billion, hence the 64-bit cast.
            p.Konto = static_cast<qint32>(100000 + (static_cast<qint64>(i) * 7919) % 10000);
            // Runs from -999 to 999 and starts over at i = 1999, so balances mix both signs.
            p.Beloeb = (i % 1999) - 999;
            p.Nr = static_cast<quint32>(i + 1);
            p.setTekst(QStringLiteral("F%1").arg(i));
            p.skriv(post);
            buf.append(post, sizeof post);
        }
        fil.write(buf);
    }
};

DebKredSaet& debKredSaet() {
    // Built on the first call and shared by both benchmarks, which call it ahead of their timed
    // loops, so making the file is not measured.
    static DebKredSaet s;
    return s;
}

void BM_LaesDebKredFil(benchmark::State& state) {
    DebKredSaet& s = debKredSaet();
    for (auto _ : state) {
        qint64 sum = 0;
        GennemloebPosteringsblokke(s.mappe + kDebKredPosteringer, [&sum](const char* poster, int antal) {
            for (int j = 0; j < antal; ++j) {
                qint64 b;
                // memcpy reads the eight bytes without requiring the address to be aligned. The
                // sum makes the loop touch every record, and DoNotOptimize keeps it from being
                // removed.
                std::memcpy(&b, poster + j * TPostering::Stoerrelse + 64, sizeof b);
                sum += b;
            }
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LaesDebKredFil)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KortSaldi(benchmark::State& state) {
    DebKredSaet& s = debKredSaet();
    for (auto _ : state) {
        // A new copy for each pass, so whatever the recount writes into the list leaves the shared
        // cards as they were built.
        QStringList kort = s.kort.KortListe;
        const bool ok = BeregnKortSaldi(s.mappe, kort, 0);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_KortSaldi)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kvist::bench::Opsamler rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const auto gulv = rapport.tider.find("BM_LaesDebKredFil");
    const auto saldi = rapport.tider.find("BM_KortSaldi");
    // A filter on the command line can leave either benchmark out, and then no ratio is printed.
    // For example, 28 ms against a floor of 20 ms gives 1.40, within the target; the target is
    // only printed and does not affect the exit code.
    if (gulv != rapport.tider.end() && saldi != rapport.tider.end())
        std::printf("Kortsaldi fra 1.000.000 poster: %.2f ms   ren læsning af filen: %.2f ms   forhold %.2f "
                    "(mål <= 1,5)\n",
                    saldi->second, gulv->second, saldi->second / gulv->second);
    benchmark::Shutdown();
    return 0;
}

// The item list dialog and the item editor's bulk mode over 100,000 items. The targets: the list
// opens and filters in under 200 ms; a bulk edit of every item writes "varer.dat" once, in under
// 1 s.
//
//  - BM_Gulv_LaesSkriv: the least a bulk edit must do with the file: read "varer.dat" as bytes and
//    write the same bytes back whole (writeFileAtomic), nothing parsed.
//  - BM_Gulv_NyeLinjerOgSkriv: the least a bulk edit of every item must do in all: make every line
//    anew with one character changed (on this kind of machine the fresh memory for 100,000 new lines
//    is most of it) and write the list once (GemVarer).
//  - BM_Gulv_Gennemloeb: the least a list must do: walk every line once and look at its last
//    characters (the flags), nothing parsed.
//  - BM_VarelisteAabnOgFiltrer: what the dialog does on opening and on a search: the sales items
//    chosen by their flags, then a search narrowing them (FiltrerVarer), then the first 30 rows
//    made for showing (the list makes a row only when it is drawn).
//  - BM_BulkRedigeringOgGem: "Anvend lagerstyring" set on all 100,000 items (GemVarerIBulk) and the
//    item list written once (GemVarer).

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "cards_items/item_edit.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/file_write.h"
#include "foundation/comma_text.h"

using namespace kvist;

namespace {

constexpr int kVarer = 100000;

QStringList lavVarer() {
    QStringList l;
    l.reserve(kVarer);
    for (int i = 0; i < kVarer; ++i) {
        QStringList f(32);
        f[0] = QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0'));
        f[1] = QStringLiteral("Vare nummer %1 med en beskrivende tekst").arg(i);
        f[2] = QStringLiteral("stk.");
        f[3] = FormatAmount(1000 + i % 50000);
        f[4] = QStringLiteral("1000");
        f[6] = FormatAmount(600 + i % 30000);
        f[7] = QStringLiteral("2000");
        f[8] = QStringLiteral("Gruppe %1").arg(i % 40);
        f[10] = QString::number(100000 + i % 300);
        f[12] = QString::number(i % 7);
        f[15] = QString::number(1000 + i % 97);
        f[16] = QString::number(i % 5);
        f[22] = SkrivKommatekst({QStringLiteral("Note om vare %1").arg(i)});
        f[24] = QStringLiteral("0");
        f[31] = i % 3 == 0 ? QStringLiteral("100") : QStringLiteral("110");
        l.append(SkrivKommatekst(f));
    }
    return l;
}

const QStringList& varer() {
    static const QStringList l = lavVarer();
    return l;
}

struct Mappe {
    QTemporaryDir dir;
    QString sti() const { return dir.path() + QLatin1Char('/'); }
};

void BM_Gulv_LaesSkriv(benchmark::State& state) {
    Mappe m;
    GemVarer(m.sti(), varer());
    const QString fil = m.sti() + QStringLiteral("varer.dat");
    for (auto _ : state) {
        QFile f(fil);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("read");
        const QByteArray bytes = f.readAll();
        f.close();
        writeFileAtomic(fil, bytes);
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_Gulv_LaesSkriv)->Unit(benchmark::kMillisecond);

void BM_Gulv_NyeLinjerOgSkriv(benchmark::State& state) {
    Mappe m;
    for (auto _ : state) {
        QStringList nye;
        nye.reserve(kVarer);
        for (const QString& linje : varer()) {
            QString ny = linje;
            ny[ny.size() - 1] = u'1'; // a copy of its own
            nye.append(ny);
        }
        GemVarer(m.sti(), nye);
        state.PauseTiming();
        nye = QStringList();
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_Gulv_NyeLinjerOgSkriv)->Unit(benchmark::kMillisecond);

void BM_Gulv_Gennemloeb(benchmark::State& state) {
    const QStringList& l = varer();
    for (auto _ : state) {
        int n = 0;
        for (const QString& linje : l)
            n += linje.endsWith(QLatin1String("110"));
        benchmark::DoNotOptimize(n);
    }
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_Gulv_Gennemloeb)->Unit(benchmark::kMillisecond);

void BM_VarelisteAabnOgFiltrer(benchmark::State& state) {
    const QStringList& l = varer();
    qsizetype fundet = 0;
    for (auto _ : state) {
        const QStringList viste = VarerTilValg(l, 1, QString(), QString());
        const QStringList soeg = FiltrerVarer(QStringLiteral("nummer 12"), viste);
        for (int r = 0; r < 30 && r < soeg.size(); ++r)
            benchmark::DoNotOptimize(VisVareIValg(soeg.at(r)).celler.size());
        fundet = soeg.size();
    }
    state.counters["shown"] = double(fundet);
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_VarelisteAabnOgFiltrer)->Unit(benchmark::kMillisecond);

void BM_BulkRedigeringOgGem(benchmark::State& state) {
    Mappe m;
    for (auto _ : state) {
        state.PauseTiming();
        VareLister v;
        v.VareListe = varer();
        v.VisteVarer = v.VareListe;
        const QStringList valgte = v.VareListe;
        state.ResumeTiming();
        TVareAendring a;
        a.lager = true;
        const int n = GemVarerIBulk(v, valgte, a);
        GemVarer(m.sti(), v.VareListe);
        if (n != kVarer) state.SkipWithError("not every item changed");
        state.PauseTiming();
        v = VareLister();
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_BulkRedigeringOgGem)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The stock engine on a document of 50 lines, half of them bills of materials (three components,
// one of which has its own bill of two), against 50,000 items, all of them shown in the items
// list. The target is under 5 ms per document.
//
//  - BM_Gulv: the least any stock change must do for the same records: find each item by its
//    number in a ready index, read its record, change one field and write the record back into
//    the list. No bills, no shown list, no checks.
//  - BM_AnvendBilag: OpdaterLagerForBilag as posting a sale calls it (stock mode, stock control
//    on), with the shown list kept in step.
//  - BM_ReserverBilag: the same lines as an order (reserve mode).

#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>

#include "cards_items/item_lists.h"
#include "cards_items/stock_engine.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

constexpr int kVarer = 50000;
constexpr int kLinjer = 50;

QString varenr(int i) {
    return QStringLiteral("V%1").arg(i, 6, 10, QLatin1Char('0'));
}

QStringList lavVarer() {
    QStringList l;
    l.reserve(kVarer);
    for (int i = 0; i < kVarer; ++i) {
        QStringList f(32);
        f[0] = varenr(i);
        f[1] = QStringLiteral("Vare nummer %1 med en beskrivende tekst").arg(i);
        f[2] = QStringLiteral("stk");
        f[3] = FormatAmount(1000 + i % 50000);
        f[4] = QStringLiteral("1000");
        f[6] = FormatAmount(600 + i % 30000);
        f[7] = QStringLiteral("2000");
        f[8] = QStringLiteral("Gruppe %1").arg(i % 40);
        f[10] = QStringLiteral("Leverandør %1").arg(i % 300);
        f[15] = QString::number(1000 + i % 97);
        f[16] = QString::number(i % 5);
        f[17] = QString::number(i % 3);
        f[20] = QString::number(i % 1000);
        f[21] = FormatAmount(i * 1234LL);
        f[31] = QStringLiteral("111");
        if (i % 5 == 0) {
            // A bill of three components; the first has its own bill of two.
            f[24] = QStringLiteral("1");
            f[25] = SkrivKommatekst({varenr((i + 7001) % kVarer) + QStringLiteral(",2"),
                                     varenr((i + 13003) % kVarer) + QStringLiteral(",1"),
                                     varenr((i + 21011) % kVarer) + QStringLiteral(",3")});
        } else if (i % 5 == 1) {
            f[24] = QStringLiteral("1");
            f[25] = SkrivKommatekst({varenr((i + 3001) % kVarer) + QStringLiteral(",4"),
                                     varenr((i + 5003) % kVarer) + QStringLiteral(",1")});
        }
        l.append(SkrivKommatekst(f));
    }
    return l;
}

// Half the lines expand a bill (items i % 5 == 0, whose first component i % 5 == 1 has its own).
QString lavBilag() {
    QStringList linjer;
    for (int n = 0; n < kLinjer; ++n) {
        QStringList f(19);
        const int i = n % 2 == 0 ? (n * 997 * 5) % kVarer : (n * 991 + 2) % kVarer;
        f[0] = varenr(i);
        f[1] = QStringLiteral("Linje %1").arg(n);
        f[2] = QStringLiteral("1000");
        f[3] = QString::number(1 + n % 4);
        f[5] = FormatAmount(12500);
        f[8] = FormatAmount(12500LL * (1 + n % 4));
        if (n % 2 == 0) f[11] = QStringLiteral("V1");
        linjer.append(SkrivKommatekst(f));
    }
    return SkrivKommatekst(linjer);
}

// The item numbers the document touches, components included, as the engine visits them.
QStringList beroerte(const QStringList& varer, const QString& bilag) {
    QHash<QString, int> indeks;
    for (int i = 0; i < varer.size(); ++i)
        indeks.insert(HentFoersteFelt(varer.at(i)), i);
    QStringList ud;
    std::function<void(const QString&, bool)> besoeg = [&](const QString& nr, bool udfold) {
        ud.append(nr);
        if (!udfold) return;
        const QString bom = HentFelt(varer.at(indeks.value(nr)), 25);
        for (const QString& r : LeesKommatekst(bom))
            besoeg(HentFoersteFelt(r), HentFelt(varer.at(indeks.value(HentFoersteFelt(r))), 24) == "1");
    };
    for (const QString& l : LeesKommatekst(bilag))
        besoeg(HentFoersteFelt(l), HentFelt(l, 11) == "V1");
    return ud;
}

void BM_Gulv(benchmark::State& state) {
    QStringList varer = lavVarer();
    const QStringList numre = beroerte(varer, lavBilag());
    QHash<QString, int> indeks;
    for (int i = 0; i < varer.size(); ++i)
        indeks.insert(HentFoersteFelt(varer.at(i)).toLower(), i);
    for (auto _ : state) {
        for (const QString& nr : numre) {
            const int i = indeks.value(nr.toLower());
            QStringList f = LeesKommatekst(varer.at(i));
            f[15] = FloatToStr(StrToFloatLenient(f.at(15)) - 1);
            varer[i] = SkrivKommatekst(f);
        }
    }
    state.counters["records"] = double(numre.size());
}
BENCHMARK(BM_Gulv)->Unit(benchmark::kMillisecond);

void anvend(benchmark::State& state, bool reserver) {
    VareLister varer;
    varer.VareListe = lavVarer();
    varer.VisteVarer = varer.VareListe;
    const QString bilag = lavBilag();
    TLagerBilag b;
    b.Art = 0;
    b.Reserver = reserver;
    TLagerKontekst k;
    k.Lagerstyring = true;
    k.Nu = [] { return 46000.5; };
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    OpdaterLagerForBilag(bilag, b, varer, k, svarer); // the first call builds the number index
    for (auto _ : state) {
        OpdaterLagerForBilag(bilag, b, varer, k, svarer);
        benchmark::DoNotOptimize(varer.VareListe.constData());
    }
    state.counters["records"] = double(beroerte(varer.VareListe, bilag).size());
    state.counters["target_ms"] = 5;
}

void BM_AnvendBilag(benchmark::State& state) {
    anvend(state, false);
}
BENCHMARK(BM_AnvendBilag)->Unit(benchmark::kMillisecond);

void BM_ReserverBilag(benchmark::State& state) {
    anvend(state, true);
}
BENCHMARK(BM_ReserverBilag)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

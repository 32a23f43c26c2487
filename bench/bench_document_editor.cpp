// The document editor on a 500-line document: opening it (the stored lines read into rows, every
// line computed, the totals with VAT per rate) and one edit (the edited line computed, then the
// totals, weight and volume again over every row, as the editor's rows hold them). Beside each, in
// the same run, its floor: the same lines text split into fields and joined again, without any
// computation.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "documents/document_lines.h"
#include "documents/document_saving.h"
#include "foundation/comma_text.h"

using namespace kvist;

namespace {

QString dokument(int n) {
    QStringList linjer;
    for (int i = 0; i < n; ++i) {
        QStringList l;
        for (int f = 0; f < kLinjefelter; ++f)
            l.append(QString());
        l[0] = QStringLiteral("V%1").arg(i % 40);
        l[1] = QStringLiteral("Vare nummer %1").arg(i);
        l[3] = QString::number(1 + i % 9);
        l[5] = QStringLiteral("%1,%2").arg(10 + i % 500).arg(i % 100, 2, 10, QChar(u'0'));
        l[6] = i % 5 == 0 ? QStringLiteral("10%") : QString();
        l[15] = QStringLiteral("7,50");
        l[18] = QStringLiteral("0,25");
        linjer.append(SkrivKommatekst(l));
    }
    return SkrivKommatekst(linjer);
}

// The lines' VAT rates as the chart gives them: without a chart every line counts under its own
// text of field 10, so it is set here as the computation of a line with an account would.
void medSats(TLinjeRaekker& r) {
    for (QStringList& l : r)
        l[10] = QStringLiteral("25");
}

} // namespace

static void BM_EditorOpenAndEdit(benchmark::State& state) {
    const int n = int(state.range(0));
    const QString tekst = dokument(n);
    const TBilagslinjeKontekst k;
    double aabn = 0, ret = 0, gulv = 0;
    qint64 gange = 0;
    for (auto _ : state) {
        QElapsedTimer ur;
        ur.start();
        TLinjeRaekker r = RaekkerFraLinjer(tekst);
        for (QStringList& l : r)
            BeregnBilagslinje(l, 45731, k);
        medSats(r);
        benchmark::DoNotOptimize(BeregnBilagstotaler(LinjerFraRaekker(r), false));
        aabn += ur.nsecsElapsed() / 1e9;

        ur.restart();
        r[n / 2][3] = QStringLiteral("7");
        BeregnBilagslinje(r[n / 2], 45731, k);
        r[n / 2][10] = QStringLiteral("25");
        benchmark::DoNotOptimize(BeregnBilagstotaler(r, false));
        benchmark::DoNotOptimize(BeregnVaegtOgRumfang(r));
        ret += ur.nsecsElapsed() / 1e9;

        // The floor: the same text split into fields and joined again.
        ur.restart();
        TLinjeRaekker g = RaekkerFraLinjer(tekst);
        benchmark::DoNotOptimize(LinjerFraRaekker(g));
        gulv += ur.nsecsElapsed() / 1e9;
        ++gange;
    }
    state.counters["open_ms"] = gange ? 1000 * aabn / gange : 0;
    state.counters["edit_ms"] = gange ? 1000 * ret / gange : 0;
    state.counters["floor_ms"] = gange ? 1000 * gulv / gange : 0;
    std::printf("Bilag med %d linjer: åbnet og beregnet %.2f ms, en rettelse %.3f ms (gulvet, linjerne delt og "
                "samlet: %.2f ms)\n",
                n, gange ? 1000 * aabn / gange : 0.0, gange ? 1000 * ret / gange : 0.0,
                gange ? 1000 * gulv / gange : 0.0);
}
BENCHMARK(BM_EditorOpenAndEdit)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

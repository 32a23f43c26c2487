/*
 * Inserts lines between chart rows and orders rows for a column click. An insertion takes two
 * steps: MellemliggendeNummer finds a number between two neighbours, and IndsaetKontoplanlinje
 * stores a line with it in the chart file. Rows already loaded are not touched, so the caller
 * reads the chart again afterwards. Comparing works on the row texts alone, as amounts, integers
 * or text depending on the column.
 */
#include "ledger/chart_commands.h"

#include <cmath>

#include "foundation/amounts.h"
#include "foundation/record_lists.h"
#include "ledger/account_editor.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"

namespace kvist {

namespace {

double tal(const QString& tekst) {
    double v = 0;
    return TryStrToFloat(tekst.trimmed(), v) ? v : 0;
}

int fortegn(int v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int sammenlign(qint64 a, qint64 b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Texts go the other way round from numbers: the one that sorts first compares greater.
int tekst(const QString& a, const QString& b) {
    return -fortegn(AnsiCompareText(a, b));
}

int beloeb(const QString& a, const QString& b) {
    const qint64 x = TryParseAmount(a).value_or(0);
    const qint64 y = TryParseAmount(b).value_or(0);
    return sammenlign(x, y);
}

} // namespace

QString ManueltSideskift() {
    return QStringLiteral("[Manuelt sideskift]");
}

QString MellemliggendeNummer(const QString& forrige, const QString& naeste) {
    const double p = tal(forrige);
    const double n = tal(naeste);
    double nyt = p + (n - p) / 2;
    // From 1000 and 1010 the midpoint 1005 is whole and becomes 1005.5; from 1000 and 1001 it is
    // 1000.5 already and stays.
    if (nyt == std::floor(nyt)) nyt += 0.5;
    return FloatToStr(nyt);
}

void IndsaetKontoplanlinje(const QString& mappe, const QString& nummer, bool sideskift) {
    QStringList felter{nummer};
    if (sideskift) felter << ManueltSideskift();
    felter << QString();
    TilfoejKontoplanLinje(mappe, KontoplanLinje(felter));
}

int SammenlignKontoplanlinjer(const TKontoplanRaekke& a, const TKontoplanRaekke& b, int kolonne) {
    if (kolonne == 1) return beloeb(a.caption, b.caption);
    const int sub = kolonne - 1;
    if (sub < 0 || sub >= KontoplanKolonner) return 0;
    if (sub == kkSumFra || sub == kkSumTil) {
        const auto x = TryParseInteger(a.sub[sub]);
        const auto y = TryParseInteger(b.sub[sub]);
        // A row without a readable number compares as lower than one that has it; two such rows
        // are equal.
        if (!x && !y) return 0;
        if (!x) return -1;
        if (!y) return 1;
        return sammenlign(*x, *y);
    }
    if (sub == kkSaldo) {
        const int s = beloeb(a.sub[kkSaldo], b.sub[kkSaldo]);
        return s != 0 ? s : tekst(a.sub[kkType], b.sub[kkType]);
    }
    return tekst(a.sub[sub], b.sub[sub]);
}

} // namespace kvist

/*
 * Turns a list's cells into a fixed-pitch printout or into comma text. Both forms take their rows
 * from the same helper and skip row numbers the list does not hold, so one choice gives the same
 * rows in either. The printout settles its column widths first, because their sum sets the width
 * of the rules, title and subtitle. Header and body are appended to the caller's two lists, which
 * are not cleared here.
 */
#include "reports/list_printout.h"

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "reports/list_printout_texts.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch_texts.h"

namespace kvist {

namespace {

// An empty selection counts as all rows. Chosen numbers are passed on unchecked, so callers must
// test them against Raekker.
QList<int> listeudskriftRaekker(const TListeudskriftKilde& k, const TListeudskriftValg& v) {
    if (!v.AlleRaekker && !k.Valgte.isEmpty()) return k.Valgte;
    QList<int> r;
    r.reserve(k.Raekker.size());
    for (int i = 0; i < k.Raekker.size(); ++i)
        r << i;
    return r;
}

} // namespace

QString AktuelListetitel(const QString& titel) {
    const qsizetype i = titel.indexOf(QLatin1String(" - "));
    return i < 0 ? titel : titel.mid(i + 3);
}

int OpbygListeudskrift(QStringList& linjer, QStringList& hoved, const TListeudskriftKilde& kilde,
                       const TListeudskriftValg& valg, double nu) {
    const int antal = int(kilde.Kolonnetitler.size());
    const bool forskudt = valg.Noegle == QLatin1String("KolKontoplanEx");
    // The chart list's hidden first column has no width of its own.
    TKolonnebredder kb = LaesKolonnebredder(valg.Indstillinger, valg.Noegle, valg.Standardliste,
                                            forskudt ? qMax(antal - 1, 0) : antal);
    std::vector<int> b = kb.Bredder;
    // Puts the widths read for columns 1 and up back at their own index, so b[k] belongs to column
    // k again.
    if (forskudt) b.insert(b.begin(), 0);
    // The loops below index b up to antal, so it must hold exactly that many widths.
    b.resize(size_t(antal), 0);
    const QList<int> raekker = listeudskriftRaekker(kilde, valg);
    // A figure wider than its column widens the column for the whole printout.
    for (const int r : raekker)
        if (r >= 0 && r < kilde.Raekker.size()) UdvidTilTal(b, kilde.Raekker.at(r));
    // The columns shown: a width of 0 leaves the column out, with the blanks in front of it.
    std::vector<int> vist;
    int w = 0;
    for (int k = 0; k < antal; ++k)
        if (b[size_t(k)] > 0) {
            // The 2 is the pair of blanks the joins below put between columns: widths 10, 0 and 8
            // give 10 + 2 + 8 = 20.
            w += (vist.empty() ? 0 : 2) + b[size_t(k)];
            vist.push_back(k);
        }

    const QString streg = Streg(TegnStreg, w);
    hoved << streg << Rapporttitel(valg.Regnskabsnavn, w, nu)
          << TilpasTekst(valg.StoreBogstaver ? valg.Titel.toUpper() : valg.Titel, w, 2, {}, u' ') << QString();
    if (!valg.Venstre.isEmpty() || !valg.Hoejre.isEmpty()) hoved << VenstreHoejreTekst(valg.Venstre, valg.Hoejre, w);
    hoved << streg;
    QStringList titler;
    for (const int k : vist)
        titler << TilpasTekst(kilde.Kolonnetitler.at(k), b[size_t(k)], 2, {}, u' ');
    hoved << titler.join(QStringLiteral("  ")) << Streg(TegnPrikker, w);

    // Tests the title as given; StoreBogstaver changes only the printed copy and does not switch
    // the totals off.
    const bool saldoliste = valg.Titel == txt::TitelSaldoliste();
    qint64 debitor = 0, kreditor = 0;
    for (const int r : raekker) {
        if (r < 0 || r >= kilde.Raekker.size()) continue;
        const QStringList& celler = kilde.Raekker.at(r);
        QStringList felter;
        for (const int k : vist) {
            // The first column is left-aligned; the others follow their list column.
            const int justering = k > 0 && k < int(kilde.Justering.size()) ? kilde.Justering[size_t(k)] : 0;
            felter << TilpasTekst(celler.value(k), b[size_t(k)], justering, {}, u' ');
        }
        linjer << felter.join(QStringLiteral("  "));
        if (saldoliste) {
            // Totals past the amount range stop where they are rather than wrap.
            const auto lagt = [](qint64& sum, const QString& felt) {
                qint64 r2 = 0;
                // The sum goes to r2 first, so an amount that would overflow is skipped and later
                // ones can still be added.
                if (!__builtin_add_overflow(sum, StrToInt64Lenient(felt), &r2)) sum = r2;
            };
            // Read from the row itself, not through vist, so the totals count these cells even
            // when their columns are not printed.
            lagt(debitor, celler.value(2));
            lagt(kreditor, celler.value(3));
        }
    }
    linjer << streg;
    if (saldoliste) {
        const QString iAlt = txt::IAlt().toLower();
        linjer << QStringLiteral("%1 %2: %3").arg(txt::Debitorsaldo(), iAlt, FormatAmount(debitor));
        linjer << QStringLiteral("%1 %2: %3").arg(txt::Kreditorsaldo(), iAlt, FormatAmount(kreditor));
    }
    return kb.Venstremargin;
}

// Uses no widths: every column is written, also those the printout leaves out.
QStringList ListeudskriftSomKommatekst(const TListeudskriftKilde& kilde, const TListeudskriftValg& valg) {
    QStringList ud;
    ud << SkrivKommatekst(kilde.Kolonnetitler);
    for (const int r : listeudskriftRaekker(kilde, valg))
        if (r >= 0 && r < kilde.Raekker.size()) ud << SkrivKommatekst(kilde.Raekker.at(r));
    return ud;
}

} // namespace kvist

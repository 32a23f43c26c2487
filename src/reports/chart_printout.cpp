/*
 * Turns the rows of the chart of accounts into text, either as comma text or as a padded table
 * with a title block. Captions, widths, alignments and row cells are matched by position alone, so
 * a change of column order has to be made in all four. Headings go to hoved and rows to linjer,
 * both appended to what the caller already holds.
 */
#include "reports/chart_printout.h"

#include "foundation/comma_text.h"
#include "foundation/text_helpers.h"
#include "ledger/chart.h"
#include "reports/list_printout_texts.h"
#include "reports/printout_columns.h"

namespace kvist {

namespace {

constexpr int kKontoplanudskriftKolonner = 7;
// Number right, name and type left, the rest right.
constexpr int kKontoplanudskriftJustering[kKontoplanudskriftKolonner] = {1, 0, 0, 1, 1, 1, 1};

} // namespace

// Position 3 has to stay the VAT code, since OpbygKontoplanudskrift blanks that column by its
// index.
QStringList Kontoplankolonner() {
    return {txt::KontoNr(),        txt::Kontonavn(),       txt::KontoplanType(),  txt::Moms(),
            txt::KontoplanAfdeling(), txt::KontoplanSumFra(), txt::KontoplanSumTil()};
}

int OpbygKontoplanudskrift(QStringList& linjer, QStringList& hoved, bool kommatekst,
                           const TKontoplanudskriftKilde& kilde, double nu) {
    const QStringList titler = Kontoplankolonner();
    // The chart in its own order, whatever column the chart page is sorted by.
    const std::vector<const TKontoplanRaekke*> raekkefoelge =
        kilde.Kontoplanen ? kilde.Kontoplanen->iKontoorden() : std::vector<const TKontoplanRaekke*>{};
    const int antal = int(raekkefoelge.size());
    // Comma text returns before the widths are read: the margin is 0 and the VAT column stays even
    // with IngenMoms.
    if (kommatekst) {
        hoved << SkrivKommatekst(titler);
        linjer.reserve(linjer.size() + antal);
        for (int i = 0; i < antal; ++i) {
            const TKontoplanRaekke& r = *raekkefoelge[size_t(i)];
            linjer << SkrivKommatekst(QStringList(r.sub.begin(), r.sub.begin() + kKontoplanudskriftKolonner));
        }
        return 0;
    }
    TKolonnebredder kb = LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(KolKontoplanNoegle),
                                            QString::fromLatin1(KolKontoplanStandard), kKontoplanudskriftKolonner);
    // The width becomes 0 but the column is not removed, so the cells keep their positions and the
    // gaps on both sides remain.
    if (kilde.IngenMoms) kb.Bredder[3] = 0;
    // Starting at -2 cancels the gap counted after the last column: the default widths sum to 76,
    // plus six gaps of 2 gives 88.
    int w = -2;
    for (const int b : kb.Bredder)
        w += b + 2;
    w = qMax(w, 0);

    const QString streg = Streg(TegnStreg, w);
    hoved << streg << Rapporttitel(kilde.Regnskabsnavn, w, nu)
          << TilpasTekst(txt::KontoplanTitel().toUpper(), w, 2, {}, u' ') << QString() << streg;
    QStringList celler;
    for (int k = 0; k < kKontoplanudskriftKolonner; ++k)
        celler << TilpasTekst(titler.at(k), kb.Bredder[size_t(k)], 2, {}, u' ');
    hoved << celler.join(QStringLiteral("  ")) << streg;

    linjer.reserve(linjer.size() + antal + 1);
    QString linje;
    for (int i = 0; i < antal; ++i) {
        const TKontoplanRaekke& r = *raekkefoelge[size_t(i)];
        linje.clear();
        for (int k = 0; k < kKontoplanudskriftKolonner; ++k) {
            if (k > 0) linje += QStringLiteral("  ");
            linje += TilpasTekst(r.sub[size_t(k)], kb.Bredder[size_t(k)], kKontoplanudskriftJustering[k], {}, u' ');
        }
        linjer << linje;
    }
    linjer << streg;
    return kb.Venstremargin;
}

} // namespace kvist

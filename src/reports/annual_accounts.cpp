/*
 * Builds the annual accounts from the chart's lines and two tables of balances, this year's and
 * last year's. One walk over the chart makes either part: the statement with its higher sums, or
 * the specifications with the single accounts. OpbygAarsregnskab fills the state, runs both parts
 * once to measure the amounts when the result is a printout, then runs them again to write, with a
 * page break between them. The measuring has to come first because the rules, captions and rows
 * all use the final widths.
 */
#include "reports/annual_accounts.h"

#include <QFileInfo>
#include <optional>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/text_helpers.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/lookups.h"
#include "reports/printout_columns.h"
#include "reports/results_balance_texts.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The date that lies after every posting of a year: all of last year's postings are counted.
constexpr double kAarsregnskabAlleDatoer = 60000;

// The settings, tables and output of one build. The list ud must be set before del is called, also
// while measuring.
struct TAarsregnskabBygning {
    bool csv = false;
    bool visTomme = true;
    QString afdeling;
    int wTekst = 0, wAar = 0, wSidste = 0;
    QStringList chart; // the chart file's lines
    TKontoArray iAar, sidsteAar;
    QStringList* ud = nullptr;
    // Measuring: the rows are not written, only the widest amount of each year is kept.
    bool maal = false;
    int widestAar = 0, widestSidste = 0;

    // Last year's amount of the account on row index of this year's table: the row of the same
    // number, or for a sum account the total of last year's rows of its range; nothing when none.
    std::optional<qint64> sidsteAarsBeloeb(const TKontoRaekke& raekke) const {
        // A row with the same number wins, also for a sum account; the range is added up when last
        // year had no such row.
        for (const TKontoRaekke& r : sidsteAar)
            if (r[kaKonto] == raekke[kaKonto]) return r[kaUltimo];
        if (raekke[kaType] != 2) return std::nullopt;
        std::optional<qint64> sum;
        for (const TKontoRaekke& r : sidsteAar) {
            // Stopping here needs last year's rows in ascending order of number.
            if (r[kaKonto] > raekke[kaKonto]) break;
            // Rows with a range start of their own are passed over, or their amounts would count
            // twice. With 500 on 1010, 300 on 1020 and a sum row of 800 above them, the result is
            // 800. If no row qualifies the result stays empty and is shown as "-", unlike a sum of
            // 0.
            if (r[kaSumFra] == -1 && r[kaKonto] >= raekke[kaSumFra]) sum = sum.value_or(0) + r[kaUltimo];
        }
        return sum;
    }

    // The text column stays blank, so the rule stands under the amounts alone.
    QString stregLinje(QChar tegn) const {
        return QString(wTekst, u' ') + QStringLiteral("  ") + Streg(tegn, wAar) + QStringLiteral("  ") +
               Streg(tegn, wSidste);
    }

    void del(int del) {
        QStringList& l = *ud;
        size_t i = 0;
        for (const QString& linje : chart) {
            QStringList f = KontoplanFelter(linje);
            // A short line is filled up so that the fields below can be read by index.
            while (f.size() < 11)
                f << QString();
            const QString& type = f[kfType];
            const QString& navn = f[kfNavn];
            const bool kredit = f[kfAnvendelse] == QLatin1String("1");
            if (type == QLatin1String("Tekst")) {
                // The statement takes just the headings flagged "1", centred across all three
                // columns; the 4 is for the two gaps between them. The specifications take every
                // heading.
                if (del == 1 || kredit)
                    l << (kredit ? TilpasTekst(navn, wTekst + wAar + wSidste + 4, 2, {}, u' ') : navn);
                continue;
            }
            if (type.isEmpty()) {
                if (!navn.isEmpty()) l << u' ' + navn;
                else if (del == 1) l << QString();
                continue;
            }
            const bool erSum = type == QLatin1String("Sum");
            if (!afdeling.isEmpty() && !erSum && f[kfAfdeling] != afdeling) continue;
            // The row of this account; a line the table does not hold as an account is passed over.
            qint64 nr = 0;
            // The chart and the table are walked in step, and i moves on at a match, before the
            // checks below can skip the account. An account skipped by the department check above
            // does not move i, so the table must be made for the same department; otherwise no
            // later account would match.
            if (!TryStrToInt64(f[kfNr], nr) || i >= iAar.size() || iAar[i][kaKonto] != nr) continue;
            const TKontoRaekke& r = iAar[i++];
            QString niveau = f[kfNiveau].trimmed();
            if (niveau.isEmpty()) niveau = QStringLiteral("1");
            const bool hoejSum = erSum && (niveau == QLatin1String("2") || niveau == QLatin1String("3") ||
                                           niveau == QLatin1String("4"));
            const bool total = erSum && (niveau == QLatin1String("3") || niveau == QLatin1String("4"));
            if (erSum && niveau == QLatin1String("0")) continue;
            if (del == 0 && !hoejSum) continue;
            std::optional<qint64> y = sidsteAarsBeloeb(r);
            qint64 saldo = r[kaUltimo];
            // A missing amount of last year counts as 0 here.
            if (!visTomme && saldo == 0 && y.value_or(0) == 0) continue;
            // Turns the sign for lines flagged "1", so a balance of -50000 is shown as 500.
            if (kredit) {
                saldo = -saldo;
                if (y) y = -*y;
            }
            const QString t = UdenOere(FormatAmount(saldo));
            const QString s = y ? UdenOere(FormatAmount(*y)) : QStringLiteral("-");
            // Measured after all the checks and the change of sign, so the widths follow the texts
            // that will be shown.
            if (maal) {
                widestAar = qMax(widestAar, int(t.size()));
                widestSidste = qMax(widestSidste, int(s.size()));
                continue;
            }
            if (csv) {
                l << SkrivKommatekst({navn, t, s});
                continue;
            }
            // In the specifications every sum gets a rule above it, in the statement just levels 3
            // and 4. Level 4 also gets a double rule below.
            if (erSum && (del == 1 || total)) l << stregLinje(TegnStreg);
            l << TilpasTekst(navn, wTekst, 0, {}, u' ') + QStringLiteral("  ") + TilpasTekst(t, wAar, 1, {}, u' ') +
                     QStringLiteral("  ") + TilpasTekst(s, wSidste, 1, {}, u' ');
            if (erSum && niveau == QLatin1String("4")) l << stregLinje(u'=');
            if (del == 0 && total) l << QString();
        }
    }
};

} // namespace

QString UdenOere(const QString& beloeb) {
    // Cuts the comma and two decimals without rounding: "1234,56" becomes "1234". A text shorter
    // than three characters becomes empty.
    return beloeb.left(qMax<qsizetype>(0, beloeb.size() - 3));
}

void OpbygAarsregnskab(QStringList& linjer, QStringList& hoved, bool kommasepareret, bool visTomme,
                       const QString& afdeling, qint64 resultatkonto, const TAarsregnskabKilde& kilde) {
    TAarsregnskabBygning b;
    b.csv = kommasepareret;
    b.visTomme = visTomme;
    b.afdeling = afdeling;
    TKolonnebredder kb = LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(KolAarsregnskabNoegle),
                                            QString::fromLatin1(KolAarsregnskabStandard), 3);
    kb.Bredder.resize(3, 0);
    b.wTekst = qMax(0, kb.Bredder[0]);
    b.wAar = qMax(0, kb.Bredder[1]);
    b.wSidste = qMax(0, kb.Bredder[2]);
    const QString fil = KontoplanFil(kilde.Mappe);
    if (QFileInfo::exists(fil)) b.chart = LaesKontoplanLinjer(fil);
    BeregnKontosaldi(kilde.Mappe, afdeling, -1, kilde.RegnskabStart, kilde.RegnskabSlut, resultatkonto, b.iAar);
    // Without last year's folder its table stays empty and every amount of that year is shown as
    // "-".
    if (!kilde.SidsteAarsMappe.isEmpty() && QFileInfo::exists(kilde.SidsteAarsMappe))
        BeregnKontosaldi(kilde.SidsteAarsMappe, afdeling, -1, 0, kAarsregnskabAlleDatoer, resultatkonto,
                         b.sidsteAar);

    if (!kommasepareret) {
        // An amount wider than its column widens the column for the whole statement, so that it
        // shows whole and every row keeps to the rules and the captions.
        QStringList maaling;
        // The measuring run still adds headings and blank lines, which go to this list and are
        // thrown away.
        b.ud = &maaling;
        b.maal = true;
        b.del(0);
        b.del(1);
        b.maal = false;
        // A column of width 0 is hidden and must not be widened into view.
        if (b.wAar > 0) b.wAar = qMax(b.wAar, b.widestAar);
        if (b.wSidste > 0) b.wSidste = qMax(b.wSidste, b.widestSidste);
    }
    // Starts at -2 because the first column has no gap before it: widths of 40, 12 and 12 give 68.
    // With every column hidden the result is raised to 0.
    int L = -2;
    for (const int w : {b.wTekst, b.wAar, b.wSidste})
        if (w > 0) L += w + 2;
    L = kommasepareret ? 0 : qMax(0, L);

    QStringList krop;
    b.ud = &krop;
    if (kommasepareret) {
        krop << SkrivKommatekst({QString(), kilde.AarTekst, kilde.SidsteAarTekst});
    } else {
        const QString streg = Streg(TegnStreg, L);
        const QString hoejre =
            afdeling.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(txt::BalAfd(), afdeling);
        hoved << streg << VenstreHoejreTekst(kilde.Regnskabsnavn, hoejre, L) << streg
              << TilpasTekst(QString(), b.wTekst, 2, {}, u' ') + QStringLiteral("  ") +
                     TilpasTekst(kilde.AarTekst, b.wAar, 2, {}, u' ') + QStringLiteral("  ") +
                     TilpasTekst(kilde.SidsteAarTekst, b.wSidste, 2, {}, u' ');
    }
    b.del(0);
    krop << u' ' + QLatin1String(kManueltSideskift);
    krop << TilpasTekst(txt::SpecifikationerTilRegnskabet().toUpper(), L, 2, {}, u' ');
    b.del(1);
    if (!kommasepareret) krop << Streg(TegnStreg, L);
    linjer << krop;
}

RapportByggerFn AarsregnskabBygger(const TAarsregnskabKilde& kilde) {
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& v) {
        qint64 konto = 0;
        // A result account that is not a number is passed on as 0.
        if (!TryStrToInt64(v.ResultatTil.trimmed(), konto)) konto = 0;
        OpbygAarsregnskab(linjer, hoved, kommasepareret, v.VisTomme, v.Afdeling, konto, kilde);
    };
}

QString AarsregnskabStartResultatkonto(const QString& mappe) {
    const qint64 konto = HentResultatkonto(mappe);
    // Without a stored account the field starts empty instead of showing 0.
    return konto > 0 ? QString::number(konto) : QString();
}

void GemResultatkonto(const QString& mappe, qint64 konto) {
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Resultatkonto"), QString::number(konto));
}

} // namespace kvist

#include "reports/results_balance.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "reports/budget.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch_texts.h"
#include "reports/results_balance_texts.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The columns without budget (widths "KolBalance").
constexpr int rbNr = 0;
constexpr int rbNavn = 1;
constexpr int rbBevDebet = 2;
constexpr int rbBevKredit = 3;
constexpr int rbBevPct = 4;
constexpr int rbBevSidsteAar = 5;
constexpr int rbSaldoDebet = 6;
constexpr int rbSaldoKredit = 7;
constexpr int rbSaldoPct = 8;
constexpr int rbSaldoSidsteAar = 9;
constexpr int rbIAltSidsteAar = 10;
constexpr int rbAntal = 11;
// The columns with budget (widths "KolBalanceBudget").
constexpr int rbbNr = 0;
constexpr int rbbNavn = 1;
constexpr int rbbBevDebet = 2;
constexpr int rbbBevKredit = 3;
constexpr int rbbBevBudgetPct = 4;
constexpr int rbbBevBudget = 5;
constexpr int rbbBevPct = 6;
constexpr int rbbBevSidsteAar = 7;
constexpr int rbbSaldoDebet = 8;
constexpr int rbbSaldoKredit = 9;
constexpr int rbbSaldoBudgetPct = 10;
constexpr int rbbSaldoBudget = 11;
constexpr int rbbSaldoPct = 12;
constexpr int rbbSaldoSidsteAar = 13;
constexpr int rbbIAltSidsteAar = 14;
constexpr int rbbAarBudget = 15;
constexpr int rbbAarBudgetPct = 16;
constexpr int rbbAntal = 17;

struct TRbLayout {
    bool budget = false;
    bool bev = true;
    std::vector<int> b;   // the widths
    int bevFra = 0, bevTil = 0;     // the movement columns
    int saldoFra = 0, saldoTil = 0; // the balance group
    int iAlt = 0;

    bool vist(int k) const {
        if (b[size_t(k)] <= 0) return false;
        return bev || k < bevFra || k > bevTil;
    }
    // A debit column is joined to its credit column without a separator.
    bool sammen(int k) const { return k == bevFra || k == saldoFra; }
};

// One line of the shown columns: each cell fitted to its width, two blanks between columns except
// between a debit and its credit.
QString rbLinje(const TRbLayout& lay, const std::vector<QString>& celler, bool overskrift) {
    QString linje;
    bool foerste = true;
    bool sammenMedForrige = false;
    for (int k = 0; k < int(lay.b.size()); ++k) {
        if (!lay.vist(k)) continue;
        if (!foerste && !sammenMedForrige) linje += QStringLiteral("  ");
        const int just = overskrift ? 2 : (k == 1 ? 0 : 1);
        linje += TilpasTekst(celler[size_t(k)], lay.b[size_t(k)], just, {}, u' ');
        sammenMedForrige = lay.sammen(k) && k + 1 < int(lay.b.size()) && lay.vist(k + 1);
        foerste = false;
    }
    return linje;
}

// A group caption (" text " centred, filled with "-") over the columns fra..til with n separators.
QString rbGruppe(const TRbLayout& lay, const QString& tekst, int fra, int til, int n) {
    int bredde = 0;
    for (int k = fra; k <= til; ++k)
        bredde += qMax(0, lay.b[size_t(k)]);
    for (int k = fra + 1; k <= til; ++k)
        if (lay.b[size_t(k)] < 1 && n > 0) --n;
    return TilpasTekst(u' ' + tekst + u' ', bredde + 2 * n, 2, {}, u'-');
}

qint64 rbLempeligt(const QString& tekst) {
    return TryParseAmount(tekst).value_or(0);
}

// "%.1n", or "%.0n" when that is wider than the column.
QString rbProcent(double v, int bredde) {
    const QString en = FormatFloat(v, 1, true);
    return en.size() > bredde ? FormatFloat(v, 0, true) : en;
}

// The percentage of a figure against last year's: "-" when either is 0, "100" when equal.
QString rbSidsteAarsProcent(qint64 m, qint64 y, int bredde) {
    if (y == 0 || m == 0) return QStringLiteral("-");
    if (m == y) return QStringLiteral("100");
    return rbProcent(double(m) * 100.0 / double(y), bredde);
}

// The same day and month a year earlier (29 February becomes the 28th).
double rbEtAarTidligere(double dato) {
    const int aar = YearOf(dato) - 1;
    const int md = MonthOf(dato);
    return EncodeDate(aar, md, qMin(DayOf(dato), DaysInMonth(aar, md)));
}

// Last year's balances of every Drift and Status account at the ends of the given days (the case
// -1 for all), each posting file read once; sum rows hold the totals of their ranges.
struct TRbSidsteAar {
    TKontoArray tabel;
    std::vector<std::array<qint64, 3>> saldi;
};
TRbSidsteAar rbSidsteAarsSaldi(const QString& mappe, const QString& afdeling, qint32 sag,
                                const std::array<double, 3>& datoer) {
    TRbSidsteAar r;
    IndlaesKontoArray(mappe, afdeling, r.tabel);
    r.saldi.assign(r.tabel.size(), {0, 0, 0});
    std::array<double, 3> graense{};
    for (size_t d = 0; d < 3; ++d)
        graense[d] = std::floor(datoer[d]) + 1;
    for (size_t i = 0; i < r.tabel.size(); ++i) {
        if (r.tabel[i][kaSumFra] != -1) continue;
        auto& s = r.saldi[i];
        const QString fil = PosteringsfilNavn(r.tabel[i][kaKonto], mappe);
        // Sums that leave 64 bits come only from a damaged file: refused, never wrapped round.
        const auto laegTil = [&fil](qint64& sum, qint64 v) {
            if (__builtin_add_overflow(sum, v, &sum))
                throw FileError(txt::BalPosteringsfilForStor().arg(QDir::toNativeSeparators(fil)));
        };
        GennemloebPosteringsblokke(fil, [&](const char* poster, int antal) {
            for (int n = 0; n < antal; ++n) {
                const TPostering p = TPostering::laes(poster + qsizetype(n) * TPostering::Stoerrelse);
                if (sag != -1 && p.Sag != sag) continue;
                for (size_t d = 0; d < 3; ++d)
                    if (p.Dato < graense[d]) laegTil(s[d], p.Beloeb);
            }
            return true;
        });
    }
    for (size_t i = 0; i < r.tabel.size(); ++i) {
        if (r.tabel[i][kaSumFra] == -1) continue;
        for (size_t j = 0; j < r.tabel.size(); ++j) {
            if (r.tabel[j][kaKonto] > r.tabel[i][kaKonto]) break;
            if (r.tabel[j][kaSumFra] == -1 && r.tabel[j][kaKonto] >= r.tabel[i][kaSumFra])
                for (size_t d = 0; d < 3; ++d)
                    if (__builtin_add_overflow(r.saldi[i][d], r.saldi[j][d], &r.saldi[i][d]))
                        throw FileError(txt::BalPosteringsfilForStor().arg(QDir::toNativeSeparators(
                            PosteringsfilNavn(r.tabel[j][kaKonto], mappe))));
        }
    }
    return r;
}

// Last year's figures by account number: the movement and the balance of the same period a year
// earlier, and the year's closing balance (the set's own record of it when nothing is filtered).
struct TRbSidsteAarsTal {
    QHash<QString, QString> bev, saldo, ultimo;
};

TRbSidsteAarsTal rbSidsteAarsTal(const TResultatBalanceKilde& kilde, const TResultatBalanceValg& valg) {
    TRbSidsteAarsTal ud;
    const bool medSag = valg.SagNr != -1;
    const QString& glMappe = kilde.SidsteAarsMappe;
    const bool harSidsteAar = !glMappe.isEmpty() && QFileInfo::exists(glMappe);
    const bool udenFilter = !medSag && valg.Afdeling.isEmpty();
    if (harSidsteAar) {
        const double glFra = rbEtAarTidligere(valg.FraDato);
        const double glTil = rbEtAarTidligere(valg.TilDato);
        const TRbSidsteAar gl =
            rbSidsteAarsSaldi(glMappe, valg.Afdeling, valg.SagNr, {glFra - 1, glTil, udenFilter ? glTil : Today()});
        for (size_t i = 0; i < gl.tabel.size(); ++i) {
            const QString nr = QString::number(gl.tabel[i][kaKonto]);
            ud.bev.insert(nr, FormatAmount(gl.saldi[i][1] - gl.saldi[i][0]));
            ud.saldo.insert(nr, FormatAmount(gl.saldi[i][1]));
            if (!udenFilter) ud.ultimo.insert(nr, FormatAmount(gl.saldi[i][2]));
        }
    }
    if (udenFilter && kilde.SidsteAarsSaldi) {
        QString saldi;
        if (kilde.SidsteAarsSaldi(saldi))
            for (const QString& post : LeesKommatekst(saldi)) {
                const qsizetype lig = post.indexOf(u'=');
                if (lig > 0) ud.ultimo.insert(post.left(lig), post.mid(lig + 1));
            }
    }
    return ud;
}

// The column titles of the report with or without the budget.
std::vector<QString> rbKolonnetitler(bool budget, int antalKol) {
    std::vector<QString> titler(static_cast<size_t>(antalKol));
    titler[0] = txt::BalKontonr();
    titler[1] = txt::BalKontonavn();
    if (budget) {
        const QString t[] = {txt::BalDebet(),   txt::BalKredit(),     txt::BalProcent(),    txt::BudgetMd(),
                             txt::BalProcent(), txt::SidsteAar(),  txt::BalDebet(),      txt::BalKredit(),
                             txt::BalProcent(), txt::BudgetAatd(), txt::BalProcent(),    txt::SidsteAar(),
                             txt::SidsteAar(), txt::BudgetAar(), txt::BalProcent()};
        for (int k = 2; k < antalKol; ++k)
            titler[size_t(k)] = t[k - 2];
    } else {
        const QString t[] = {txt::BalDebet(),  txt::BalKredit(),   txt::BalProcent(), txt::SidsteAar(),
                             txt::BalDebet(),  txt::BalKredit(),   txt::BalProcent(), txt::SidsteAar(),
                             txt::SidsteAar()};
        for (int k = 2; k < antalKol; ++k)
            titler[size_t(k)] = t[k - 2];
    }
    return titler;
}

// The printed heading: the set, the title, the department or case and the period, the column
// groups and titles.
QStringList rbOverskrift(const TResultatBalanceKilde& kilde, const TResultatBalanceValg& valg, const TRbLayout& lay,
                         const std::vector<QString>& titler, int L) {
    const bool budget = valg.MedBudget;
    const bool medSag = valg.SagNr != -1;
    QStringList kopi;
    const QString streg = Streg(TegnStreg, L);
    kopi << streg << Rapporttitel(kilde.Regnskabsnavn, L, Now());
    const QString titel = valg.Del == TBalanceDel::Resultat ? txt::TitelResultat()
                          : valg.Del == TBalanceDel::Balance ? txt::TitelBalance()
                                                             : txt::TitelResultatOgBalance();
    kopi << TilpasTekst(titel.toUpper(), L, 2, {}, u' ') << QString();
    QString venstre;
    if (!valg.Afdeling.isEmpty()) venstre = QStringLiteral("%1: %2").arg(txt::BalAfd(), valg.Afdeling);
    if (medSag) venstre = QStringLiteral("%1: %2  %3").arg(txt::BalSag(), valg.Sag, venstre);
    const QString hoejre = lay.bev ? QStringLiteral("%1: %2 - %3")
                                         .arg(txt::BalPeriode(), DateToStr(valg.FraDato), DateToStr(valg.TilDato))
                                   : QStringLiteral("%1 %2").arg(UpperFirstChar(txt::BalPr()), DateToStr(valg.TilDato));
    kopi << VenstreHoejreTekst(venstre, hoejre, L) << streg;
    // Blanks under the number and the name with their separators, as far as the rows show them.
    int indryk = 0;
    for (int k : {0, 1})
        if (lay.vist(k)) indryk += lay.b[size_t(k)] + 2;
    QString gruppe(indryk, u' ');
    const int n0 = budget ? 4 : 2;
    if (lay.bev) gruppe += rbGruppe(lay, txt::BalBevaegelse(), lay.bevFra, lay.bevTil, n0) + QStringLiteral("  ");
    gruppe += rbGruppe(lay, txt::BalSaldo(), lay.saldoFra, lay.saldoTil, n0) + QStringLiteral("  ");
    gruppe += TilpasTekst(txt::BalIAlt(), lay.b[size_t(lay.iAlt)], 2, {}, u' ');
    kopi << gruppe << rbLinje(lay, titler, true) << Streg(TegnPrikker, L);
    return kopi;
}

// Only the results or only the balance: the other section goes, from its first line to its last,
// with the headings and blank lines between.
void rbFjernDel(QStringList& krop, QStringList& typer, TBalanceDel del) {
    const QString fjernes = del == TBalanceDel::Balance ? QStringLiteral("Drift") : QStringLiteral("Status");
    const auto erKonto = [&](qsizetype j) {
        return typer[j] == QLatin1String("Drift") || typer[j] == QLatin1String("Status");
    };
    qsizetype foersteMaerket = -1, sidsteMaerket = -1;
    for (qsizetype j = 0; j < typer.size(); ++j) {
        bool maerket = false;
        if (typer[j] == fjernes) {
            maerket = true;
        } else if (typer[j] == QLatin1String("Tekst")) {
            for (qsizetype k = j + 1; k < typer.size(); ++k) {
                if (typer[k] == QLatin1String("Sum")) break;
                if (erKonto(k)) {
                    maerket = typer[k] == fjernes;
                    break;
                }
            }
        } else if (typer[j] == QLatin1String("Sum")) {
            for (qsizetype k = j - 1; k >= 1; --k)
                if (erKonto(k)) {
                    maerket = typer[k] == fjernes;
                    break;
                }
        }
        if (maerket) {
            if (foersteMaerket < 0) foersteMaerket = j;
            sidsteMaerket = j;
        }
    }
    if (foersteMaerket >= 0) {
        krop.remove(foersteMaerket, sidsteMaerket - foersteMaerket + 1);
        typer.remove(foersteMaerket, sidsteMaerket - foersteMaerket + 1);
    }
}

// The printed lines in place of the marks: each column shown widened to its widest figure, the
// heading texts where the name column begins, the rule at the end and the header over them.
void rbUdfyldLinjer(QStringList& krop, QStringList& hoved, const std::vector<std::vector<QString>>& raekker,
                    const QString& maerke, TRbLayout lay,
                    const std::function<QStringList(const TRbLayout&, int)>& overskrift) {
    const auto raekkeAf = [&](const QString& linje) -> const std::vector<QString>* {
        if (!linje.startsWith(maerke)) return nullptr;
        const qsizetype i = linje.mid(1).toLongLong();
        return i >= 0 && size_t(i) < raekker.size() ? &raekker[size_t(i)] : nullptr;
    };
    // Only the rows left after the sections were chosen count.
    for (const QString& l : std::as_const(krop))
        if (const std::vector<QString>* r = raekkeAf(l); r && r->size() > 1) {
            for (size_t k = 0; k < r->size() && k < lay.b.size(); ++k) {
                const QString& c = (*r)[k];
                if (lay.b[k] > 0 && k != 1 && c.size() > lay.b[k] && ErTal(c)) lay.b[k] = int(c.size());
            }
        }
    int L = 0;
    for (int k = 0; k < int(lay.b.size()); ++k)
        if (lay.vist(k)) L += lay.b[size_t(k)] + 2;
    L -= lay.bev ? 6 : 4;
    L = qMax(L, 0);
    const QString tekstInd(qMax(0, lay.b[0]) + 2, u' ');
    for (QString& l : krop)
        if (const std::vector<QString>* r = raekkeAf(l))
            l = r->size() == 1 ? tekstInd + r->front() : rbLinje(lay, *r, false);
    krop << Streg(TegnStreg, L);
    hoved << overskrift(lay, L);
}

// The printout's columns: the stored widths of its kind and where the movement, balance and
// last year's total columns lie.
TRbLayout rbLayout(const TResultatBalanceKilde& kilde, bool budget, bool visBevaegelse, int antalKol) {
    TRbLayout lay;
    lay.budget = budget;
    lay.bev = visBevaegelse;
    const TKolonnebredder kb = LaesKolonnebredder(
        kilde.Indstillinger, QString::fromLatin1(budget ? KolBalanceBudgetNoegle : KolBalanceNoegle),
        QString::fromLatin1(budget ? KolBalanceBudgetStandard : KolBalanceStandard), antalKol);
    lay.b = kb.Bredder;
    lay.b.resize(size_t(antalKol), 0);
    lay.bevFra = rbBevDebet;
    lay.bevTil = budget ? rbbBevSidsteAar : rbBevSidsteAar;
    lay.saldoFra = budget ? rbbSaldoDebet : rbSaldoDebet;
    lay.saldoTil = budget ? rbbSaldoSidsteAar : rbSaldoSidsteAar;
    lay.iAlt = budget ? rbbIAltSidsteAar : rbIAltSidsteAar;
    return lay;
}

} // namespace

TBalanceDel BalanceDelForArt(int art) {
    switch (art) {
    case ArtResultat:
    case ArtResultatBudget:
        return TBalanceDel::Resultat;
    case ArtBalance:
    case ArtBalanceBudget:
        return TBalanceDel::Balance;
    default:
        return TBalanceDel::Begge;
    }
}

bool BalanceMedBudget(int art) {
    return art >= ArtResultatOgBalanceBudget && art <= ArtBalanceBudget;
}

void FjernDobbelteTommeLinjer(QStringList& linjer) {
    QStringList ud;
    ud.reserve(linjer.size());
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        const bool tom = linjer[i].trimmed().isEmpty();
        if (tom && i + 1 < linjer.size() && linjer[i + 1].trimmed().isEmpty()) continue;
        ud << linjer[i];
    }
    linjer = std::move(ud);
}

void OpbygResultatBalance(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                          const TResultatBalanceKilde& kilde, const TResultatBalanceValg& valg) {
    const bool budget = valg.MedBudget;
    const bool medSag = valg.SagNr != -1;

    // 1. Widths, last year's figures.
    const int antalKol = budget ? rbbAntal : rbAntal;
    const TRbLayout lay = rbLayout(kilde, budget, valg.VisBevaegelse, antalKol);

    const TRbSidsteAarsTal glTal = rbSidsteAarsTal(kilde, valg);
    const QHash<QString, QString>& glBev = glTal.bev;
    const QHash<QString, QString>& glSaldo = glTal.saldo;
    const QHash<QString, QString>& glUltimo = glTal.ultimo;

    // The budget file is read once; the figures of the written accounts are kept for the sums.
    NavnVaerdiListe budgetfil;
    NavnVaerdiListe periodeBudgetter, aatdBudgetter;
    if (budget) {
        const QString fil = FilIMappe(kilde.Mappe, kBudgetFil);
        if (QFileInfo::exists(fil)) budgetfil = NavnVaerdiListe::laes(fil);
    }
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    BeskedSvarer& svarer = kilde.Svarer ? *kilde.Svarer : stille;

    // 2. This year's balances.
    TKontoArray tabel;
    BeregnKontosaldi(kilde.Mappe, valg.Afdeling, valg.SagNr, valg.FraDato, valg.TilDato, 0, tabel);

    // 3. The header of the comma text (the printed one follows the widths, below).
    const std::vector<QString> titler = rbKolonnetitler(budget, antalKol);
    QString csvTitler;
    if (kommasepareret) {
        QStringList felter;
        for (int k = 0; k < antalKol; ++k) {
            const bool bevKol = k >= lay.bevFra && k <= lay.bevTil;
            if (bevKol && !lay.bev) continue;
            felter << (bevKol ? txt::BalBevaegelse() + u' ' + titler[size_t(k)] : titler[size_t(k)]);
        }
        csvTitler = SkrivKommatekst(felter);
    }
    // The printed lines of the accounts and headings are made once the widths are known: a figure
    // wider than its column widens the column for the whole printout. Until then the body holds a
    // mark with the row's place in raekker.
    std::vector<std::vector<QString>> raekker;
    const QString maerke(QChar(0xE000));

    // 4-6. The walk over the chart.
    QStringList krop;
    QStringList typer;
    size_t p = 0;
    bool afventer = false;
    int c = 0;
    // The chart in its own order, as the table has it, whatever column the chart page is sorted by.
    const std::vector<const TKontoplanRaekke*> raekkefoelge =
        kilde.Kontoplanen ? kilde.Kontoplanen->iKontoorden() : std::vector<const TKontoplanRaekke*>{};
    std::vector<QString> celler(static_cast<size_t>(antalKol));
    for (const TKontoplanRaekke* kr : raekkefoelge) {
        const TKontoplanRaekke& r = *kr;
        const QString& type = r.sub[kkType];
        const bool erTekst = type == QLatin1String("Tekst");
        const bool erSum = type == QLatin1String("Sum");
        if (medSag && !valg.VisTomme) {
            if (erTekst || erSum) {
                if (afventer) {
                    const qsizetype fjern = qMin<qsizetype>(c, krop.size());
                    krop.resize(krop.size() - fjern);
                    typer.resize(typer.size() - fjern);
                }
                // A page break is no heading: it stays where the chart has it.
                c = erTekst && r.sub[kkAnvendelse] != QLatin1String("Sektion") &&
                            r.sub[kkNavn].trimmed() != QLatin1String(kManueltSideskift)
                        ? 1
                        : 0;
                afventer = true;
            } else if (type.isEmpty()) {
                ++c;
            }
        }
        if (erTekst || type.isEmpty()) {
            const QString& navn = r.sub[kkNavn];
            if (kommasepareret) {
                if (navn.trimmed() == QLatin1String(kManueltSideskift)) continue;
                krop << SkrivKommatekst({navn});
            } else {
                // A heading: its text where the name column begins.
                krop << maerke + QString::number(raekker.size());
                raekker.push_back({navn});
            }
            typer << type;
            continue;
        }
        if (!valg.Afdeling.isEmpty() && !erSum && r.sub[kkAfdeling] != valg.Afdeling) continue;
        // The row of the account in the table (the table follows the chart file's order).
        qint64 nr = 0;
        if (!TryStrToInt64(r.caption, nr)) continue;
        size_t q = p;
        while (q < tabel.size() && tabel[q][kaKonto] != nr)
            ++q;
        if (q >= tabel.size()) continue; // a line the table does not hold as an account
        p = q + 1;
        const TKontoRaekke& t = tabel[q];
        const qint64 B = t[kaUltimo];
        const qint64 M = B - t[kaPrimo];
        // A heading is kept once an account under it has a balance or a movement; until then the
        // rows written under it go with it.
        if (B != 0 || M != 0) afventer = false;
        if (!valg.VisSumkonti && erSum) continue;
        const QString nrTekst = QString::number(nr);
        const qint64 aarBudget = t[kaBudget];
        if (!valg.VisTomme && B == 0 && rbLempeligt(glUltimo.value(nrTekst)) == 0 && M == 0 &&
            !(budget && aarBudget != 0))
            continue;

        // 5. The values.
        std::fill(celler.begin(), celler.end(), QString());
        celler[0] = r.sub[kkVistNr];
        celler[1] = r.sub[kkNavn];
        const int kBev = rbBevDebet;
        const int kSaldo = lay.saldoFra;
        celler[size_t(kBev)] = M >= 0 ? FormatAmount(M) : QString();
        celler[size_t(kBev + 1)] = M < 0 ? FormatAmount(-M) : QString();
        celler[size_t(kSaldo)] = B >= 0 ? FormatAmount(B) : QString();
        celler[size_t(kSaldo + 1)] = B < 0 ? FormatAmount(-B) : QString();
        const QString yBev = glBev.value(nrTekst);
        const QString ySaldo = glSaldo.value(nrTekst);
        const int kBevPct = budget ? rbbBevPct : rbBevPct;
        const int kSaldoPct = budget ? rbbSaldoPct : rbSaldoPct;
        celler[size_t(kBevPct)] = rbSidsteAarsProcent(M, rbLempeligt(yBev), lay.b[size_t(kBevPct)]);
        celler[size_t(kBevPct + 1)] = yBev;
        celler[size_t(kSaldoPct)] = rbSidsteAarsProcent(B, rbLempeligt(ySaldo), lay.b[size_t(kSaldoPct)]);
        celler[size_t(kSaldoPct + 1)] = ySaldo;
        celler[size_t(lay.iAlt)] = glUltimo.value(nrTekst);
        if (budget) {
            celler[rbbAarBudget] = FormatThousands(aarBudget);
            if (aarBudget != 0 && t[kaType] != 1)
                celler[rbbAarBudgetPct] = rbProcent(std::abs(double(B)) / std::abs(double(aarBudget)),
                                                    lay.b[rbbAarBudgetPct]);
            TPeriodebudget pb;
            if (erSum) {
                const QString fra = r.sub[kkSumFra];
                pb.periode = SummerBudgetInterval(fra, nrTekst, periodeBudgetter);
                pb.aarTilDato = SummerBudgetInterval(fra, nrTekst, aatdBudgetter);
            } else {
                pb = BeregnBudgetForPeriode(budgetfil, nr, valg.FraDato, valg.TilDato, kilde.RegnskabStart,
                                            kilde.RegnskabSlut, svarer);
                periodeBudgetter.linjer() << nrTekst + u'=' + pb.periode;
                aatdBudgetter.linjer() << nrTekst + u'=' + pb.aarTilDato;
            }
            const qint64 periode = StrToInt64Lenient(pb.periode);
            const qint64 aatd = StrToInt64Lenient(pb.aarTilDato);
            if (pb.periode != QLatin1String("0"))
                celler[rbbBevBudgetPct] =
                    rbProcent(std::abs(double(M)) / std::abs(double(periode)), lay.b[rbbBevBudgetPct]);
            if (pb.aarTilDato != QLatin1String("0"))
                celler[rbbSaldoBudgetPct] =
                    rbProcent(std::abs(double(B)) / std::abs(double(aatd)), lay.b[rbbSaldoBudgetPct]);
            celler[rbbBevBudget] = FormatThousands(periode);
            celler[rbbSaldoBudget] = FormatThousands(aatd);
        }
        if (kommasepareret) {
            QStringList felter;
            for (int k = 0; k < antalKol; ++k)
                if (lay.bev || k < lay.bevFra || k > lay.bevTil) felter << celler[size_t(k)];
            krop << SkrivKommatekst(felter);
        } else {
            krop << maerke + QString::number(raekker.size());
            raekker.push_back(celler);
        }
        typer << type;
        if (afventer) ++c;
    }

    // 7. Only the results or only the balance: the other section goes, from its first line to its
    // last, with the headings and blank lines between.
    if (valg.Del != TBalanceDel::Begge) rbFjernDel(krop, typer, valg.Del);

    // 8-9.
    if (kommasepareret) {
        krop.prepend(csvTitler);
    } else {
        rbUdfyldLinjer(krop, hoved, raekker, maerke, lay, [&](const TRbLayout& l, int L) {
            return rbOverskrift(kilde, valg, l, titler, L);
        });
    }
    FjernDobbelteTommeLinjer(krop);
    linjer << krop;
}

RapportByggerFn ResultatBalanceBygger(int art, const TResultatBalanceKilde& kilde) {
    return [art, kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& v) {
        TResultatBalanceValg valg;
        valg.FraDato = v.FraDato;
        valg.TilDato = v.TilDato;
        valg.Afdeling = v.Afdeling;
        valg.Sag = v.Sag;
        valg.SagNr = SagNrFraTekst(v.Sag);
        valg.VisTomme = v.VisTomme;
        valg.MedBudget = BalanceMedBudget(art);
        valg.VisSumkonti = v.VisSumkonti;
        valg.VisBevaegelse = v.VisBev;
        valg.Del = BalanceDelForArt(art);
        OpbygResultatBalance(linjer, hoved, kommasepareret, kilde, valg);
    };
}

} // namespace kvist

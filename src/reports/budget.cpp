#include "reports/budget.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "reports/report_texts.h"
#include "ledger/chart_fields.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

namespace kvist {

namespace {

constexpr int kFelter = 13; // the total and twelve months

QString visTal(qint64 tal) {
    return FormatThousands(tal);
}

// A stored field: a whole number (kept within 32 signed bits, as every figure of the budget),
// nothing for any other text (the empty one included).
std::optional<qint64> heltTal(const QString& felt) {
    qint64 v = 0;
    if (!TryStrToInt64(felt, v)) return std::nullopt;
    return std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

QString budgetfil(const QString& mappe) {
    return FilIMappe(mappe, kBudgetFil);
}

} // namespace

QStringList BudgetKolonnetitler() {
    QStringList t{QStringLiteral("Kontonr."), QStringLiteral("Kontonavn"), QStringLiteral("Total")};
    t << MaanedsNavne();
    for (QString& s : t)
        s.prepend(u' ');
    return t;
}

qint64 LaesBudgettal(const QString& tekst) {
    constexpr qint64 lav = std::numeric_limits<qint32>::min();
    constexpr qint64 hoej = std::numeric_limits<qint32>::max();
    return std::clamp(StripToInt64(tekst), lav, hoej);
}

TBudget::TBudget() : m_celler(BudgetKolonner, 2) {
    OpsaetKolonner();
}

int TBudget::AntalKonti() const {
    int n = 0;
    for (int r = 1; r < m_celler.rowCount(); ++r)
        if (!m_celler.cell(BudgetKolNr, r).isEmpty()) n = r;
    return n;
}

void TBudget::OpsaetKolonner() {
    m_celler.setRowTexts(0, BudgetKolonnetitler());
}

void TBudget::saet(int kolonne, int raekke, const QString& tekst) {
    m_celler.setCell(kolonne, raekke, tekst);
}

void TBudget::Indlaes(const Kontoplan& kontoplan, const QString& mappe) {
    m_kolonne = m_raekke = -1;
    // The file is read once; a damaged one leaves every account on the chart's figure.
    NavnVaerdiListe budget;
    QString fejl;
    const QString fil = budgetfil(mappe);
    if (QFileInfo::exists(fil)) {
        try {
            budget = NavnVaerdiListe::laes(fil);
        } catch (const KvistError& e) {
            fejl = e.message();
        }
    }
    const QString drift = KontotypeNavn(0);
    const QString status = KontotypeNavn(1);
    m_celler.beginUpdate();
    m_celler.setRowCount(1);
    OpsaetKolonner();
    // The chart in its own order, whatever column the chart page is sorted by.
    for (const TKontoplanRaekke* kr : kontoplan.iKontoorden()) {
        const TKontoplanRaekke& k = *kr;
        if (k.sub[kkType] != drift && k.sub[kkType] != status) continue;
        const int r = m_celler.rowCount();
        m_celler.setRowCount(r + 1);
        saet(BudgetKolNr, r, k.caption);
        saet(BudgetKolNavn, r, k.sub[kkNavn]);
        const QStringList felter = LeesKommatekst(budget.vaerdi(k.caption));
        if (felter.size() == kFelter) {
            for (int i = 0; i < kFelter; ++i) {
                const std::optional<qint64> v = heltTal(felter[i]);
                saet(BudgetKolTotal + i, r, v ? visTal(*v) : QStringLiteral("0"));
            }
            continue;
        }
        const std::optional<qint64> tal = heltTal(QString(k.sub[kkBudget]).remove(u'.'));
        const QString total = tal ? visTal(*tal / 12 * 12) : QStringLiteral("0");
        saet(BudgetKolTotal, r, total);
        FordelPaaMaaneder(total, r);
    }
    // Without accounts the grid keeps one empty row under its titles.
    if (m_celler.rowCount() < 2) m_celler.setRowCount(2);
    m_celler.endUpdate();
    if (!fejl.isEmpty()) throw FileError(fejl);
}

void TBudget::FordelPaaMaaneder(const QString& total, int raekke) {
    const QString maaned = visTal(LaesBudgettal(total) / 12);
    for (int k = BudgetKolJanuar; k <= BudgetKolDecember; ++k)
        saet(k, raekke, maaned);
}

void TBudget::CelleRettet(int kolonne, int raekke) {
    if (raekke < 1 || raekke >= m_celler.rowCount() || kolonne < BudgetKolTotal || kolonne > BudgetKolDecember)
        return;
    m_kolonne = kolonne;
    m_raekke = raekke;
    if (kolonne == BudgetKolTotal) return;
    qint64 sum = 0;
    for (int k = BudgetKolJanuar; k <= BudgetKolDecember; ++k)
        sum += LaesBudgettal(m_celler.cell(k, raekke));
    saet(BudgetKolTotal, raekke, visTal(sum));
}

std::optional<qint64> TBudget::RettetCelleUdenforFeltet() const {
    if (m_kolonne < BudgetKolTotal || m_kolonne > BudgetKolDecember || m_raekke < 1 || m_raekke >= m_celler.rowCount())
        return std::nullopt;
    const auto udenfor = [](qint64 v) {
        return v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max();
    };
    const qint64 v = StripToInt64(m_celler.cell(m_kolonne, m_raekke));
    if (udenfor(v)) return v;
    if (m_kolonne == BudgetKolTotal) return std::nullopt;
    qint64 sum = 0;
    for (int k = BudgetKolJanuar; k <= BudgetKolDecember; ++k)
        sum += LaesBudgettal(m_celler.cell(k, m_raekke));
    if (udenfor(sum)) return sum;
    return std::nullopt;
}

void TBudget::AfslutCelle() {
    const int kolonne = m_kolonne;
    const int raekke = m_raekke;
    m_kolonne = m_raekke = -1;
    if (kolonne < 0 || raekke >= m_celler.rowCount()) return;
    if (kolonne == BudgetKolTotal) {
        const qint64 total = LaesBudgettal(m_celler.cell(BudgetKolTotal, raekke));
        qint64 sum = 0;
        for (int k = BudgetKolJanuar; k <= BudgetKolDecember; ++k)
            sum += LaesBudgettal(m_celler.cell(k, raekke));
        // Equal: the months stay; the total is still written as the figure it was read as.
        if (total == sum) {
            saet(BudgetKolTotal, raekke, visTal(total));
            return;
        }
        FordelPaaMaaneder(QString::number(total), raekke);
        saet(BudgetKolTotal, raekke, visTal(total / 12 * 12));
    } else {
        saet(kolonne, raekke, visTal(LaesBudgettal(m_celler.cell(kolonne, raekke))));
    }
}

void TBudget::RaekkeFlyttet(int fra, int til) {
    if (m_raekke < 0 || fra == til) return;
    if (m_raekke == fra)
        m_raekke = til;
    else if (fra < m_raekke && m_raekke <= til)
        --m_raekke;
    else if (til <= m_raekke && m_raekke < fra)
        ++m_raekke;
}

QStringList TBudget::Fillinjer() const {
    QStringList linjer;
    for (int r = 1; r < m_celler.rowCount(); ++r) {
        const QString nr = m_celler.cell(BudgetKolNr, r);
        if (nr.isEmpty()) continue;
        QStringList felter;
        for (int k = BudgetKolTotal; k <= BudgetKolDecember; ++k)
            felter << QString(m_celler.cell(k, r)).remove(u'.');
        linjer << nr + u'=' + SkrivKommatekst(felter);
    }
    return linjer;
}

void TBudget::Gem(const QString& mappe) {
    AfslutCelle();
    // The budget file and the chart with its totals are written as one step.
    const NavnVaerdiListe budget(Fillinjer());
    std::vector<TSkridtfil> filer{{QFileInfo(budgetfil(mappe)).fileName(), budget.bytes(), false}};
    const QString kontoplan = KontoplanFil(mappe);
    if (QFileInfo::exists(kontoplan)) {
        QStringList linjer = LaesKontoplanLinjer(kontoplan);
        FletBudget2IKontoplanLinjer(linjer, budget);
        filer.push_back({QFileInfo(kontoplan).fileName(), NavnVaerdiListe(linjer).bytes(), false});
    }
    SkrivSkridt(mappe, filer);
}

QStringList TBudget::Eksportlinjer() {
    AfslutCelle();
    QStringList linjer{SkrivKommatekst(m_celler.rowTexts(0))};
    for (int r = 1; r < m_celler.rowCount(); ++r)
        if (!m_celler.cell(BudgetKolNr, r).isEmpty()) linjer << SkrivKommatekst(m_celler.rowTexts(r));
    return linjer;
}

void SletBudget(const QString& mappe) {
    // The chart with its budget field emptied and the budget file removed, as one step.
    std::vector<TSkridtfil> filer;
    const QString kontoplan = KontoplanFil(mappe);
    if (QFileInfo::exists(kontoplan)) {
        QStringList linjer = LaesKontoplanLinjer(kontoplan);
        for (QString& linje : linjer) {
            QStringList f = KontoplanFelter(linje);
            while (f.size() < 9)
                f << QString();
            f[kfBudget].clear();
            linje = KontoplanLinje(f);
        }
        filer.push_back({QFileInfo(kontoplan).fileName(), NavnVaerdiListe(linjer).bytes(), false});
    }
    const QString fil = budgetfil(mappe);
    if (QFileInfo::exists(fil)) {
        if (!QFileInfo(fil).isFile() || QFileInfo(fil).isSymLink())
            throw FileError(txt::BudgetfilKanIkkeSlettes().arg(fil));
        filer.push_back({QFileInfo(fil).fileName(), {}, false, true});
    }
    SkrivSkridt(mappe, filer);
}

// ---- The budget of a period ---------------------------------------------------------------------

TPeriodebudget BeregnBudgetForPeriode(const QString& mappe, qint64 konto, double fra, double til, double start,
                                      double slut, BeskedSvarer& svarer) {
    const QString fil = budgetfil(mappe);
    if (!QFileInfo::exists(fil)) return {};
    return BeregnBudgetForPeriode(NavnVaerdiListe::laes(fil), konto, fra, til, start, slut, svarer);
}

TPeriodebudget BeregnBudgetForPeriode(const NavnVaerdiListe& budget, qint64 konto, double fra, double til,
                                      double start, double slut, BeskedSvarer& svarer) {
    TPeriodebudget res;
    const QString nr = QString::number(konto);
    const QString vaerdi = budget.vaerdi(nr);
    if (vaerdi.isEmpty()) return res;
    const QStringList felter = LeesKommatekst(vaerdi);
    const auto fejlagtig = [&] {
        svarer.Besked(txt::BudgetvaerdiFejlagtig().arg(nr), txt::Fejl(), MB_OK | MB_ICONERROR);
    };
    if (felter.size() < kFelter) {
        fejlagtig();
        return res;
    }
    if (fra > til || fra > slut || til < start) return res;
    const int fraMd = fra < start ? MonthOf(start) : MonthOf(fra);
    const int tilMd = til > slut ? MonthOf(slut) : MonthOf(til);
    const bool overNytaar = MonthOf(start) >= MonthOf(slut);
    const auto maaneder = [overNytaar](int a, int b) {
        std::vector<int> m;
        if (a <= b) {
            for (int i = a; i <= b; ++i)
                m.push_back(i);
        } else if (overNytaar) {
            for (int i = a; i <= 12; ++i)
                m.push_back(i);
            for (int i = 1; i <= b; ++i)
                m.push_back(i);
        }
        return m;
    };
    qint64 periode = 0;
    for (int m : maaneder(fraMd, tilMd))
        if (const std::optional<qint64> v = heltTal(felter[m])) periode += *v;
    qint64 aar = 0;
    for (int m : maaneder(MonthOf(start), tilMd)) {
        const std::optional<qint64> v = heltTal(felter[m]);
        if (!v && !felter[m].isEmpty()) {
            fejlagtig();
            return res;
        }
        aar += v.value_or(0);
    }
    res.periode = QString::number(periode);
    res.aarTilDato = QString::number(aar);
    return res;
}

QString SummerBudgetInterval(const QString& fra, const QString& til, const NavnVaerdiListe& liste) {
    const std::optional<qint64> a = heltTal(fra);
    const std::optional<qint64> b = heltTal(til);
    if (!a || !b) return QStringLiteral("0");
    qint64 sum = 0;
    for (const QString& linje : liste.linjer()) {
        const qsizetype lig = linje.indexOf(u'=');
        if (lig < 0) continue;
        const std::optional<qint64> nr = heltTal(linje.left(lig));
        const std::optional<qint64> v = heltTal(linje.mid(lig + 1));
        if (nr && v && *nr >= *a && *nr <= *b) sum += *v;
    }
    return QString::number(sum);
}

} // namespace kvist

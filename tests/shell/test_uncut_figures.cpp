// Figures are never cut in a printout: over a set with ten-digit balances and seven-digit posting
// numbers, every report of the report window, the account cards and the chart list are built at
// the default column widths; no figure in them ends cut short with "." and the large ones are
// there whole.
#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "reports/aged_lists.h"
#include "reports/annual_accounts.h"
#include "reports/chart_printout.h"
#include "reports/forms/frm_kolonne_bredder.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/frm_udskriv_kontokort.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/item_sales.h"
#include "reports/journal_printout.h"
#include "reports/results_balance.h"
#include "reports/stock_reports.h"
#include "reports/vat_return.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

// A figure cut to its column: digits, points and commas ending in the "." of the cut.
const QRegularExpression kKlippetTal(QStringLiteral("(?<![\\w.,-])-?\\d[\\d.,]*\\.(?=\\s|$)"));

QStringList klippedeTal(const QStringList& linjer) {
    QStringList fund;
    for (const QString& l : linjer) {
        auto it = kKlippetTal.globalMatch(l);
        while (it.hasNext())
            fund << it.next().captured(0) + QStringLiteral("  in: ") + l;
    }
    return fund;
}

class UklippedeTalTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 16) + EncodeTime(10, 0, 0));
        // 1.234.567.890,12 sold on credit, with posting numbers from 1.234.567 on.
        TPosteringsListe hovedbog;
        const auto post = [&](qint32 konto, qint64 beloeb, quint32 nr) {
            TPostering p;
            p.Dato = EncodeDate(2025, 6, 2);
            p.Id = 1;
            p.Bilagsnr = 7654321;
            p.setTekst(QStringLiteral("Stort salg"));
            p.Konto = konto;
            p.Beloeb = beloeb;
            p.Nr = nr;
            hovedbog.push_back(p);
        };
        post(55200, 123456789012, 1234567);
        post(11100, -123456789012, 1234568);
        m_mappe = lavRegnskab(QStringLiteral("Storfirma"), hovedbog);
        TPostering d = hovedbog.front();
        d.Konto = 100123;
        TilfoejDebKredPosteringer(m_mappe, {d});
        d.Konto = 200456;
        d.Beloeb = -123456789012;
        TilfoejDebKredPosteringer(m_mappe, {d});
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {KfDebitornr, "100123"}, {KfDebitor, "1"},
                                       {KfKreditornr, "200456"}, {KfKreditor, "1"},
                                       {23, "1.234.567.890,12"}, {24, "-1.234.567.890,12"}})});
        TFakturaRec r;
        r.Fakturanr = 7654321;
        r.Id = 1;
        r.Konto = 100123;
        r.Dato = EncodeDate(2025, 6, 2);
        r.Forfald = EncodeDate(2025, 6, 10);
        r.Brutto = r.Saldo = 123456789012;
        r.Moms = 24691357802;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        SkrivFakturafil(FakturafilNavn(m_mappe, 0), {r});
        r.Konto = 200456;
        SkrivFakturafil(FakturafilNavn(m_mappe, 1), {r});
        GemFakturalinjer(1, 0, m_mappe,
                         SkrivKommatekst({test::Lagerlinje(QStringLiteral("A1"), QStringLiteral("1234567"),
                                                           QStringLiteral("1234567890,12"))}));
        SkrivTekstfil(m_mappe + QStringLiteral("varer.dat"),
                      {test::Varepost({{0, "A1"}, {1, "Skrue"}, {2, "stk."}, {3, "1.000,00"}, {4, "11100"},
                                       {5, "1.000,00"}, {6, "1.000,00"}, {7, "13100"}, {15, "1234567"}, {16, "0"},
                                       {17, "0"}})});
        // The posted journal's archive holds the sale too.
        QFile kladder(m_mappe + QStringLiteral("kladder.dat"));
        ASSERT_TRUE(kladder.open(QIODevice::WriteOnly));
        kladder.write("45810,7654321,\"Stort salg\",Bank,\"-1.234.567.890,12\",1010,,,0,\r\n");
        kladder.close();
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
    QString m_mappe;
};

} // namespace

TEST_F(UklippedeTalTest, EveryReportAndPrintoutShowsItsFiguresWhole) {
    struct Tilfaelde {
        int art;
        const char* navn;
        QStringList hele; // figures that must be there whole
    };
    const QString stort = QStringLiteral("1.234.567.890,12");
    const Tilfaelde tilfaelde[] = {
        {ArtAlleKladder, "journal", {stort, QStringLiteral("7654321")}},
        {ArtKontoplan, "chart", {}},
        {ArtDebitorAlder, "aged debtors", {stort}},
        {ArtKreditorAlder, "aged creditors", {}},
        {ArtResultatOgBalance, "results and balance", {stort}},
        {ArtResultat, "results", {stort}},
        {ArtBalance, "balance", {stort}},
        {ArtResultatOgBalanceBudget, "results and balance with budget", {stort}},
        {ArtResultatBudget, "results with budget", {stort}},
        {ArtBalanceBudget, "balance with budget", {stort}},
        {ArtLagervaerdi, "stock value", {QStringLiteral("1234567"), QStringLiteral("1.234.567.000,00")}},
        {ArtMomsangivelse, "VAT return", {}},
        {ArtMomsspecifikation, "VAT per account", {}},
        {ArtSaldoliste, "balance list", {stort}},
        {ArtVaresalg, "item sales", {QStringLiteral("1234567"), stort}},
        {ArtAarsregnskab, "annual accounts", {}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        QStringList linjer, beskeder;
        test::ModalSvarer s([&](QWidget* modal) {
            if (auto* v = qobject_cast<TfrmRapport*>(modal)) {
                for (int i = 0; i < v->Vis()->count(); ++i)
                    linjer << v->Vis()->item(i)->text();
                QTimer::singleShot(0, v, [v] { v->close(); });
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                beskeder << box->text();
                box->accept();
            } else {
                modal->close();
            }
        });
        window->VisRapport(t.art, false, -1);
        EXPECT_FALSE(linjer.isEmpty()) << t.navn << ": " << qPrintable(beskeder.join(u'|'));
        EXPECT_EQ(klippedeTal(linjer), QStringList()) << t.navn;
        const QString alt = linjer.join(u'\n');
        for (const QString& tal : t.hele)
            EXPECT_TRUE(alt.contains(tal)) << t.navn << " lacks " << qPrintable(tal) << "\n" << qPrintable(alt);
    }

    // The account cards and the chart list, written as ".prn" files (the lines the printer gets).
    QString fil;
    const UdskriftFilDialogFn foer = SaetUdskriftFilDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, const QString&) { return fil; });
    test::ModalSvarer s([&](QWidget* modal) {
        if (auto* k = qobject_cast<TfrmUdskrivKontokort*>(modal)) {
            k->dtpFra->setDate(QDate(2025, 1, 1));
            k->dtpTil->setDate(QDate(2025, 12, 31));
            k->txtFraKonto->setText(QStringLiteral("55200"));
            k->txtTilKonto->setText(QStringLiteral("55200"));
            k->chkSkrivTilFil->setChecked(true);
            QTest::mouseClick(k->btnUdskriv, Qt::LeftButton);
        } else if (auto* d = qobject_cast<TfrmKolonneBredder*>(modal)) {
            d->chkTilFil->setChecked(true);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
        } else {
            modal->close();
        }
    });
    fil = env.root() + QStringLiteral("kontokort.prn");
    window->findChild<QAction*>(QStringLiteral("actKontokortFraTil"))->trigger();
    const QString kontokort = QString::fromUtf8(test::laesFil(fil));
    EXPECT_EQ(klippedeTal(kontokort.split(QStringLiteral("\r\n"))), QStringList());
    EXPECT_TRUE(kontokort.contains(stort)) << qPrintable(kontokort);
    EXPECT_TRUE(kontokort.contains(QStringLiteral("1234567"))) << qPrintable(kontokort);

    fil = env.root() + QStringLiteral("kontoplan.prn");
    window->VisSide(2, true);
    ASSERT_TRUE(test::VentPaaLister(window.get()));
    window->findChild<QAction*>(QStringLiteral("actUdskriv"))->trigger();
    const QString kontoplan = QString::fromUtf8(test::laesFil(fil));
    EXPECT_EQ(klippedeTal(kontoplan.split(QStringLiteral("\r\n"))), QStringList());
    EXPECT_TRUE(kontoplan.contains(stort)) << qPrintable(kontoplan);
    SaetUdskriftFilDialog(foer);
}

} // namespace kvist

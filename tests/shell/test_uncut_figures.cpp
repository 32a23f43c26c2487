// Figures are never cut in a printout: over a set with ten-digit balances, seven-digit posting
// numbers and 20,000 postings, every report of the report window (the stock and price adjustment
// logs and the EU sales list among them), the account cards and the chart list are built at the
// default column widths; no figure in them ends cut short with "." and the large ones are there
// whole.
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
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"
#include "foundation/document_header.h"
#include "foundation/amounts.h"
#include "reports/aged_lists.h"
#include "reports/annual_accounts.h"
#include "reports/chart_printout.h"
#include "reports/eu_sales_list.h"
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

// Collects every match of the pattern, several to a line if need be, each with its whole line so
// that a failed comparison with the empty list shows where the cut is. "1.234.56." before a blank
// is caught because its last character is a point; "1.234.567,89" is not, as it ends in a digit.
// "A1." is passed over because the digit follows a letter. A whole number with a full stop after
// it would count as cut too.
QStringList klippedeTal(const QStringList& linjer) {
    QStringList fund;
    for (const QString& l : linjer) {
        auto it = kKlippetTal.globalMatch(l);
        while (it.hasNext())
            fund << it.next().captured(0) + QStringLiteral("  in: ") + l;
    }
    return fund;
}

// Builds a set with very wide figures on disk and opens it in the main window. SetUp writes the
// files before the set is opened, so the window starts with all the data there; TearDown closes
// the set before the program folder and the base fixture are put back.
class UklippedeTalTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // The clock is fixed so the aged lists give the same result on any day: the invoices below
        // fall due on 10 June 2025 and are six days overdue here.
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
        // The two postings have opposite amounts and sum to zero, so the ledger balances.
        post(55200, 123456789012, 1234567);
        post(11100, -123456789012, 1234568);
        m_mappe = lavRegnskab(QStringLiteral("Storfirma"), hovedbog);
        // Many more postings, written straight into the posting files as a run leaves them: pairs
        // of 100,00 to and fro that leave the balances as they are, with serial numbers up to
        // 1.254.568. A million is the benchmark's (bench_uncut_figures); the widths are the same.
        {
            // One buffer for each account, so each posting file is opened and written once and not
            // 10,000 times.
            QByteArray salg, bank;
            // Within this block the name hides the lambda above. The buffer has the size of one
            // record and is used again for each posting.
            char post[TPostering::Stoerrelse];
            for (quint32 i = 0; i < kMange / 2; ++i) {
                TPostering p;
                // The dates run from 2 January to 31 May 2025 and start over after 150 postings,
                // so they all lie before the large sale of 2 June.
                p.Dato = EncodeDate(2025, 1, 2) + double(i % 150);
                p.Id = 1;
                p.Bilagsnr = 1000000 + i;
                p.setTekst(QStringLiteral("Kontantsalg"));
                p.Konto = 55200;
                // Even rounds add 100,00 and odd ones take it away. With 10,000 rounds there are
                // 5,000 of each, and the account's balance is unchanged.
                p.Beloeb = i % 2 ? -10000 : 10000;
                // Each round uses two numbers, following on from 1234568. The last round, i =
                // 9999, gives 1254567 here and 1254568 for the bank's side.
                p.Nr = 1234569 + 2 * i;
                p.skriv(post);
                salg.append(post, sizeof post);
                // The same record becomes the counter-posting once its first form has been copied
                // to the buffer: other account, opposite amount, next number. Each pair thus sums
                // to zero.
                p.Konto = 11100;
                p.Beloeb = -p.Beloeb;
                p.Nr = p.Nr + 1;
                p.skriv(post);
                bank.append(post, sizeof post);
            }
            for (const auto& [konto, bytes] : {std::pair{55200, &salg}, std::pair{11100, &bank}}) {
                // Opened for appending, so postings already in the account's file stay in front of
                // the new ones.
                QFile f(PosteringsfilNavn(konto, m_mappe));
                ASSERT_TRUE(f.open(QIODevice::Append));
                ASSERT_EQ(f.write(*bytes), bytes->size());
            }
            // The records went straight into the files, so the chart's balances, the number of
            // postings (2 + 20000 = 20002) and the control file are brought up to date here by
            // separate calls.
            OpdaterKontoplanSaldi(m_mappe, EncodeDate(2025, 12, 31));
            SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("AntalPoster"), QString::number(2 + kMange));
            SkrivKontrolfil(m_mappe, QString());
        }
        // A copy of the large sale, moved to the debtor's account and then, with its sign turned,
        // to the creditor's.
        TPostering d = hovedbog.front();
        d.Konto = 100123;
        TilfoejDebKredPosteringer(m_mappe, {d});
        d.Konto = 200456;
        d.Beloeb = -123456789012;
        TilfoejDebKredPosteringer(m_mappe, {d});
        // One card is both debtor 100123 and creditor 200456. Its two balances are given as text
        // and must agree with the postings just added.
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
        // Gross and balance are equal, so nothing has been paid and the aged debtors list has the
        // full ten-digit amount to show.
        r.Brutto = r.Saldo = 123456789012;
        r.Moms = 24691357802;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        // A sale of goods to a German customer, without VAT: the EU sales list's one line.
        SaetEUListe(r.Flag, 1);
        SkrivFakturafil(FakturafilNavn(m_mappe, 0), {r});
        {
            QStringList felter(18);
            // Name and country are joined to a comma text of their own first; joining all the
            // fields below then quotes it, so its comma does not split the outer line.
            felter[0] = SkrivKommatekst({QStringLiteral("Musterfirma"), QStringLiteral("Tyskland")});
            for (const int i : {4, 5, 9, 10, 11, 12})
                felter[i] = QStringLiteral("DE123456789");
            SkrivTekstfil(m_mappe + QStringLiteral("fakturastr_s.dat"), {QStringLiteral("1=") + SkrivKommatekst(felter)});
        }
        // A stock adjustment of 1.234.567 pieces and a price adjustment of a ten-digit price.
        const QString tid = FloatToStr(EncodeDate(2025, 6, 3) + EncodeTime(10, 30, 0));
        // The figures agree with each other: 1234567 before plus 1234567 adjusted gives 2469134
        // after.
        SkrivTekstfil(m_mappe + QStringLiteral("lagerreg.dat"),
                      {QStringLiteral("***"), tid, QStringLiteral("8"),
                       QStringLiteral("x,Varenr.,Navn,Før,Bestilt,Antal,Efter,Bestilt efter"),
                       QStringLiteral("1,A1,Skrue,1234567,7654321,1234567,2469134,7654321")});
        SkrivTekstfil(m_mappe + QStringLiteral("prisjust.dat"),
                      {QStringLiteral("***"), tid, QStringLiteral("5"), QStringLiteral("x,Varenr.,Navn,Gammel,Ny,Ændring"),
                       QStringLiteral("1,A1,Skrue,\"1.234.567.890,12\",\"1.358.024.679,13\",\"10 %\"")});
        // The same invoice serves again on the creditor's side, with only the account changed.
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
        // 45810 is 2 June 2025 as a day number counted from 30 December 1899, the date of the
        // large sale.
        kladder.write("45810,7654321,\"Stort salg\",Bank,\"-1.234.567.890,12\",1010,,,0,\r\n");
        // Closed before the set is opened, so the line has left the buffer and can be read.
        kladder.close();
        // And the counters a run leaves beside it.
        SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("Id"), QStringLiteral("1"));
        SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("FoersteDato"), QStringLiteral("45810"));
        SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("SidsteDato"), QStringLiteral("45810"));
        // The country codes of the EU sales list lie in the program folder.
        m_programMappe = globals().ProgramMappe;
        // The folder is global to the program, so the former value is kept and TearDown puts it
        // back for the tests that follow.
        globals().ProgramMappe = QStringLiteral(KVIST_RESOURCES "/");
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        lukUdenAtGemme();
        globals().ProgramMappe = m_programMappe;
        HovedvindueTest::TearDown();
    }
    // Must be divisible by four: two postings make a pair, and the pairs cancel out two by two.
    // Otherwise 100,00 would be left on both accounts and the balances expected in the reports
    // would no longer hold.
    static constexpr quint32 kMange = 20000;
    QString m_mappe, m_programMappe;
};

} // namespace

// Checks the reports in their window first, then the two printouts as files. Each must have no cut
// figure; the figures listed for a report must also be found whole, since a figure missing
// altogether would not show as cut. An empty list of figures still leaves the checks for content
// and for cuts.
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
        {ArtLagerregulering, "stock adjustments", {QStringLiteral("1234567"), QStringLiteral("7654321"), QStringLiteral("2469134")}},
        {ArtPrisjustering, "price adjustments", {stort, QStringLiteral("1.358.024.679,13")}},
        {ArtEUListe, "EU sales list", {QStringLiteral("1234567890")}}, // whole kroner, as the list file has them
    };
    // Each report has its own answerer and its own lists, so lines from one report cannot satisfy
    // the checks of the next.
    for (const Tilfaelde& t : tilfaelde) {
        QStringList linjer, beskeder;
        test::ModalSvarer s([&](QWidget* modal) {
            if (auto* v = qobject_cast<TfrmRapport*>(modal)) {
                for (int i = 0; i < v->Vis()->count(); ++i)
                    linjer << v->Vis()->item(i)->text();
                // The lines are read first, and the close is left to the event loop so that this
                // handler has returned before the window shuts. With the window as context, the
                // call is dropped should the window be gone by then.
                QTimer::singleShot(0, v, [v] { v->close(); });
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The text is kept so that a report without lines fails with the program's own
                // message beside its name.
                beskeder << box->text();
                box->accept();
            } else {
                modal->close();
            }
        });
        window->VisRapport(t.art, false, -1);
        EXPECT_FALSE(linjer.isEmpty()) << t.navn << ": " << qPrintable(beskeder.join(u'|'));
        EXPECT_EQ(klippedeTal(linjer), QStringList()) << t.navn;
        // Joined with line breaks, so a figure cannot seem whole by being pieced together from two
        // lines.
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
            // The whole of 2025 takes in both the many small postings up to 31 May and the large
            // sale in June.
            k->dtpFra->setDate(QDate(2025, 1, 1));
            k->dtpTil->setDate(QDate(2025, 12, 31));
            k->txtFraKonto->setText(QStringLiteral("55200"));
            k->txtTilKonto->setText(QStringLiteral("55200"));
            k->chkSkrivTilFil->setChecked(true);
            QTest::mouseClick(k->btnUdskriv, Qt::LeftButton);
        } else if (auto* d = qobject_cast<TfrmKolonneBredder*>(modal)) {
            // Only the choice of file output is changed; the widths are accepted as they stand,
            // which is what the test is about.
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
    // Split into lines so that a failure names the one line with the cut and not the whole file.
    EXPECT_EQ(klippedeTal(kontokort.split(QStringLiteral("\r\n"))), QStringList());
    EXPECT_TRUE(kontokort.contains(stort)) << qPrintable(kontokort);
    EXPECT_TRUE(kontokort.contains(QStringLiteral("1234567"))) << qPrintable(kontokort);

    fil = env.root() + QStringLiteral("kontoplan.prn");
    window->VisSide(2, true);
    // The page's lists must have been filled before the print action, or the printout could lack
    // accounts.
    ASSERT_TRUE(test::VentPaaLister(window.get()));
    window->findChild<QAction*>(QStringLiteral("actUdskriv"))->trigger();
    const QString kontoplan = QString::fromUtf8(test::laesFil(fil));
    EXPECT_EQ(klippedeTal(kontoplan.split(QStringLiteral("\r\n"))), QStringList());
    EXPECT_TRUE(kontoplan.contains(stort)) << qPrintable(kontoplan);
    SaetUdskriftFilDialog(foer);
}

} // namespace kvist

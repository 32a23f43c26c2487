// The account card window in the main window: one window for the run, opened by "Kontokort" from
// the ledger pages with the keyboard; its opening row, month steps, account steps, selection
// totals and saved rows.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QItemSelectionModel>
#include <QWindow>
#include <gtest/gtest.h>

#include "cases_calendar/cases.h"
#include "cases_calendar/forms/frm_sager.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "ledger/account_card_model.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "foundation/controls/impstringgrid.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_poster.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/forms/printout_output_forms.h"
#include "lifecycle/accounting_set.h"
#include "shell/forms/frm_kvist.h"
#include "common/dialog_svarer.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// A set for 2025 with three postings on the bank (58000), each against the sales account (11100).
class KontokortVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + 0.5);
        m_sort = {globals().PosteringSortKolonne, globals().BilagSortFaldende};
        const auto post = [](qint32 konto, double dato, qint64 beloeb, quint32 nr) {
            TPostering p = kontantsalg(konto, beloeb);
            p.Dato = dato;
            p.Nr = nr;
            p.Bilagsnr = nr;
            p.Id = static_cast<quint16>(nr);
            return p;
        };
        mappe = lavRegnskab(QStringLiteral("Kortfirma"),
                            {post(58000, EncodeDate(2025, 2, 12), 100000, 1), post(11100, EncodeDate(2025, 2, 12), -100000, 2),
                             post(58000, EncodeDate(2025, 3, 10), 50000, 3), post(11100, EncodeDate(2025, 3, 10), -50000, 3),
                             post(58000, EncodeDate(2025, 11, 5), -25000, 4), post(11100, EncodeDate(2025, 11, 5), 25000, 4)});
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        visKladdesiden();
    }
    void TearDown() override {
        lukUdenAtGemme();
        globals().PosteringSortKolonne = m_sort.first;
        globals().BilagSortFaldende = m_sort.second;
        HovedvindueTest::TearDown();
    }
    TfrmKontokort* kort() { return window->findChild<TfrmKontokort*>(QStringLiteral("frmKontokort")); }
    QString celle(int r, int c) { return kort()->lwKontokort->model()->index(r, c).data().toString(); }
    QString periode() {
        return kort()->dtpFra->date().toString("dd-MM-yyyy") + ".." + kort()->dtpTil->date().toString("dd-MM-yyyy");
    }
    // "Kontokort" (Alt+F5) from the widget w of the main window, once the rules have put it on.
    void altF5(QWidget* w) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        w->setFocus();
        QAction* a = window->findChild<QAction*>(QStringLiteral("actKontokort"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled() && a->isVisible(); }, 2000));
        QTest::keyClick(w, Qt::Key_F5, Qt::AltModifier);
    }

    QString mappe;
    std::pair<int, bool> m_sort;
};

} // namespace

// "Kontokort" by the keyboard on the journal (the current line's account), the chart, the overview
// and the items page (no item chosen: the card without an account) shows one and the same window.
TEST_F(KontokortVindueTest, EveryLedgerPageOpensTheOneCardByKeys) {
    window->kladde().SaetCelle(4, 1, QStringLiteral("58000"));
    TImpStringgrid* grid = window->KladdeSide()->Grid();
    ASSERT_TRUE(grid->FocusCell(4, 1));
    altF5(grid);
    ASSERT_TRUE(kort() && kort()->isVisible());
    EXPECT_EQ(kort()->Konto(), 58000);
    EXPECT_EQ(kort()->windowTitle(), "Kontokort - 58000 Bank, driftskonto");
    kort()->hide();

    // A Sum account in the line: the card without an account.
    window->kladde().SaetCelle(4, 1, QStringLiteral("11999"));
    ASSERT_TRUE(KontoNavn(window->kontoplan().kontoNavne(), 11999).isEmpty());
    altF5(grid);
    EXPECT_TRUE(kort()->isVisible());
    EXPECT_EQ(kort()->windowTitle(), "Kontokort - [Ingen konto valgt]");
    EXPECT_FALSE(kort()->windowState() & Qt::WindowMaximized);
    kort()->hide();
    // A stored maximised state opens the card maximised.
    RegIni().writeInteger("Kontokort", "WindowState", 2);

    window->VisSide(3, true);
    auto* oversigt = window->findChild<QTreeWidget*>(QStringLiteral("lwMdOversigt"));
    ASSERT_NE(oversigt, nullptr);
    QTreeWidgetItem* salg = nullptr;
    for (int i = 0; i < oversigt->topLevelItemCount(); ++i)
        if (oversigt->topLevelItem(i)->text(0).trimmed() == "11100") salg = oversigt->topLevelItem(i);
    ASSERT_NE(salg, nullptr);
    oversigt->setCurrentItem(salg);
    window->activateWindow();
    oversigt->setFocus();
    QTest::keyClick(oversigt, Qt::Key_Return);
    EXPECT_TRUE(kort()->isVisible());
    EXPECT_EQ(kort()->Konto(), 11100);
    EXPECT_TRUE(kort()->windowState() & Qt::WindowMaximized);
    kort()->hide();

    window->VisSide(6, true);
    auto* varer = window->findChild<QTreeView*>(QStringLiteral("lwVarer"));
    ASSERT_NE(varer, nullptr);
    altF5(varer);
    EXPECT_TRUE(kort()->isVisible());
    EXPECT_EQ(kort()->windowTitle(), "Kontokort - [Ingen konto valgt]");
    EXPECT_EQ(window->findChildren<TfrmKontokort*>().size(), 1);
    kort()->hide();

    // "Kontokort fra/til..." of the File menu and "Udskriv kontokort fra/til..." of the chart's
    // pop-up menu: the printout of a range of cards.
    QAction* serie = window->findChild<QAction*>(QStringLiteral("actKontokortFraTil"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return serie->isEnabled(); }, 2000));
    test::ModalSvarer dialog([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    serie->trigger();
    window->findChild<QMenu*>(QStringLiteral("popKontoplan"))->findChild<QAction*>(QStringLiteral("popKontokortFraTil"))->trigger();
    EXPECT_EQ(dialog.vist, (QStringList{"kvist::TfrmUdskrivKontokort", "kvist::TfrmUdskrivKontokort"}));
}

// The whole year, then Alt+Left: November (counted from To); Alt+Right: December. From 1 March the
// opening row carries the balance before From, and the running balance goes on from it. Ctrl+Right
// steps to the next account; the selection is totalled; "Gem i fil..." with one signed amount
// writes the rows shown.
TEST_F(KontokortVindueTest, PeriodStepsOpeningRowAndSavedRows) {
    window->VisKontokort(58000);
    TfrmKontokort* k = kort();
    ASSERT_TRUE(k && k->isVisible());
    EXPECT_EQ(periode(), "01-11-2025..30-11-2025") << "the month of the last posting, counted again from the postings";
    QApplication::setActiveWindow(k);
    QTest::keyClick(k->lwKontokort, Qt::Key_F7);
    EXPECT_EQ(periode(), "01-01-2025..31-12-2025");
    EXPECT_EQ(k->stbKontokort[0]->text(), "3 post(er)");
    // The first opening's columns show a date and a VAT amount whole.
    const QFontMetrics fm(k->lwKontokort->font());
    EXPECT_GT(k->lwKontokort->columnWidth(0), fm.horizontalAdvance(QStringLiteral("31-12-2025")));
    EXPECT_GT(k->lwKontokort->columnWidth(4), fm.horizontalAdvance(QStringLiteral("-1.000,00")));
    QTest::keyClick(k->lwKontokort, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(periode(), "01-11-2025..30-11-2025");
    ASSERT_EQ(k->lwKontokort->model()->rowCount(), 2);
    EXPECT_EQ(celle(1, 6), "250,00");
    QTest::keyClick(k->lwKontokort, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(periode(), "01-12-2025..31-12-2025");

    k->SaetPeriode(EncodeDate(2025, 3, 1), EncodeDate(2025, 12, 31));
    ASSERT_EQ(k->lwKontokort->model()->rowCount(), 3);
    EXPECT_EQ(celle(0, 2), "Overført");
    EXPECT_EQ(celle(0, 7), FormatAmount(KontoSaldo(mappe, 58000, EncodeDate(2025, 2, 28))));
    EXPECT_EQ(celle(0, 7), "1.000,00");
    EXPECT_EQ(celle(1, 7), "1.500,00");
    EXPECT_EQ(celle(2, 7), "1.250,00");

    // The two postings selected: their totals after the pause.
    k->lwKontokort->selectionModel()->select(
        QItemSelection(k->lwKontokort->model()->index(1, 0), k->lwKontokort->model()->index(2, 9)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !k->stbKontokort[4]->text().isEmpty(); }, 2000));
    EXPECT_EQ(k->stbKontokort[4]->text(), "2 markeret   Debet: 500,00   Kredit 250,00");

    RegIni().writeBool("Start", "EetBeloebsfelt", true);
    const QString fil = env.root() + "kort.txt";
    const GemFilDialogFn foer = SaetEksportDialog([&](QWidget*, const QString&, const QString&, const QString&,
                                                      const QString&) { return fil; });
    EXPECT_EQ(k->GemIFil(), fil);
    SaetEksportDialog(foer);
    const QStringList linjer = QString::fromLatin1(test::laesFil(fil)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linjer.size(), 4) << linjer.join('|').toStdString();
    EXPECT_EQ(linjer[0], QString::fromUtf8("Dato,Bilag,Tekst,Bruttobeløb,Moms,Beløb,Saldo,Nr.,Sag"));
    EXPECT_EQ(linjer[1], "01-03-2025,,Overført,\"1.000,00\",\"0,00\",\"1.000,00\",\"1.000,00\",0,0");
    EXPECT_EQ(linjer[3], "05-11-2025,4,Kontantsalg,\"-250,00\",\"0,00\",\"-250,00\",\"1.250,00\",4,0");

    // "Skriv til fil...": the list printout of the card with its account and period lines.
    const QString prn = env.root() + "kort.prn";
    const UdskriftFilDialogFn prnFoer = SaetUdskriftFilDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, const QString&) { return prn; });
    EXPECT_EQ(k->Udskriv(true), prn);
    SaetUdskriftFilDialog(prnFoer);
    const QString udskrift = QString::fromLatin1(test::laesFil(prn));
    EXPECT_TRUE(udskrift.contains("KONTOKORT")) << udskrift.toStdString();
    EXPECT_TRUE(udskrift.contains("Konto: 58000 Bank, driftskonto"));
    EXPECT_TRUE(udskrift.contains("Periode: 01-03-2025 - 31-12-2025"));
    EXPECT_TRUE(udskrift.contains(QString::fromUtf8("Overført")));

    // Ctrl+Right: the account after the bank in the chart; the same window.
    QApplication::setActiveWindow(k);
    QTest::keyClick(k->lwKontokort, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NE(k->Konto(), 58000);
    QTest::keyClick(k->lwKontokort, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(k->Konto(), 58000);
    window->VisKontokort(11100);
    EXPECT_EQ(window->findChildren<TfrmKontokort*>().size(), 1);
    EXPECT_EQ(k->Konto(), 11100);
    EXPECT_EQ(periode(), "01-03-2025..31-12-2025") << "the period stays between openings";
    k->hide();
}

// A posting of the card put on a case changes its case in the posting file and on the card; "Fjern
// sag" asks first and takes it off again. A double click shows the postings of the row's
// transaction in the postings window.
TEST_F(KontokortVindueTest, CaseCommandsAndRelatedPostings) {
    window->VisKontokort(58000);
    TfrmKontokort* k = kort();
    ASSERT_TRUE(k && k->isVisible());
    k->SaetPeriode(EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31));
    ASSERT_EQ(k->lwKontokort->model()->rowCount(), 3);
    const auto sagIFil = [&] {
        TPosteringsListe liste;
        qint64 d = 0, kr = 0;
        TPosteringsFilter alle;
        alle.tilDato = EncodeDate(2030, 1, 1);
        LaesPosteringsfil(PosteringsfilNavn(58000, mappe), liste, alle, d, kr);
        QList<qint32> sager;
        for (const TPostering& p : liste) sager << p.Sag;
        return sager;
    };
    const auto vaelg = [&](int r) {
        k->lwKontokort->selectionModel()->select(k->lwKontokort->model()->index(r, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    vaelg(1);
    k->SaetSag(7);
    EXPECT_EQ(sagIFil(), (QList<qint32>{0, 7, 0}));
    EXPECT_EQ(celle(1, 9), "7");

    vaelg(1);
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        k->findChild<QAction*>(QStringLiteral("actFjernSag"))->trigger();
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_TRUE(svar.beskeder()[0].contains("fra de 1 markerede poster")) << svar.beskeder()[0].toStdString();
    }
    EXPECT_EQ(sagIFil(), (QList<qint32>{0, 0, 0}));
    EXPECT_EQ(celle(1, 9), "");

    vaelg(2);
    QString titel;
    test::ModalSvarer poster([&](QWidget* modal) {
        titel = modal->windowTitle();
        static_cast<QDialog*>(modal)->reject();
    });
    const QRect r = k->lwKontokort->visualRect(k->lwKontokort->model()->index(2, 2));
    QTest::mouseClick(k->lwKontokort->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(k->lwKontokort->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(poster.vist, QStringList{"kvist::TfrmPoster"});
    EXPECT_TRUE(titel.startsWith(QString::fromUtf8("Sammenhængende poster - Dato: 05-11-2025"))) << titel.toStdString();
    k->hide();
}

// Case numbers run to 4294967293 and a posting keeps the number's four bytes. A case above
// 2147483647 chosen from the pop-up's "Sæt på sag..." is put on the rows, counted in the case's
// totals and shown in the "Sag" column as the number it is, not as the field's signed value.
TEST_F(KontokortVindueTest, ACaseAboveTheSignedRangeIsPutOnAndShownAsItsNumber) {
    SagLister& sager = window->regnskab().Sager;
    GemSagslinje(sager, -1, QStringLiteral("3000000000,Stor"));
    window->VisKontokort(11100);
    TfrmKontokort* k = kort();
    ASSERT_TRUE(k && k->isVisible());
    k->SaetPeriode(EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31));
    ASSERT_EQ(k->lwKontokort->model()->rowCount(), 3);
    QAbstractItemModel* m = k->lwKontokort->model();
    k->lwKontokort->selectionModel()->select(m->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    k->lwKontokort->selectionModel()->select(m->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const QPoint pos = k->lwKontokort->visualRect(m->index(2, 2)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, k->lwKontokort->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(k->lwKontokort->viewport(), &e);
    auto* menu = k->findChild<QMenu*>(QStringLiteral("popKontokort"));
    ASSERT_TRUE(menu && QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QAction* saet = k->findChild<QAction*>(QStringLiteral("actSaetSag"));
    test::ModalSvarer vaelger([](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmSager*>(modal);
        if (!dlg) return;
        dlg->lwSager->setFocus();
        QTest::keyClick(dlg->lwSager, Qt::Key_Space); // the only case, focused: Space selects it
        QTest::keyClick(dlg->lwSager, Qt::Key_Return);
        if (dlg->isVisible()) dlg->reject();
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(saet).center());
    EXPECT_EQ(vaelger.vist, QStringList{"kvist::TfrmSager"});

    TPosteringsListe liste;
    qint64 d = 0, kr = 0;
    TPosteringsFilter alle;
    alle.tilDato = EncodeDate(2030, 1, 1);
    LaesPosteringsfil(PosteringsfilNavn(11100, mappe), liste, alle, d, kr);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(quint32(liste[0].Sag), 3000000000u);
    EXPECT_EQ(liste[1].Sag, 0);
    EXPECT_EQ(quint32(liste[2].Sag), 3000000000u);
    EXPECT_EQ(celle(0, 9), "3000000000");
    EXPECT_EQ(celle(1, 9), "");
    EXPECT_EQ(celle(2, 9), "3000000000");
    const QStringList linje = LeesKommatekst(sager.SagListe.last());
    ASSERT_GE(linje.size(), 8);
    EXPECT_EQ(linje[0], "3000000000");
    EXPECT_EQ(linje[5], "250,00");   // debit: the November posting
    EXPECT_EQ(linje[6], "1.000,00"); // credit: the February posting
    k->hide();
}

// The stored last posting date is a day count: the postings journal and the card open on its month, not on
// today's. From the modal postings window Enter opens the one card in front of it, able to take
// input at once; when the postings window closes the card stays open with the main window.
TEST_F(KontokortVindueTest, FromThePostingsWindowTheCardOpensInFrontOnTheLastPostingsMonth) {
    setNowForTests(EncodeDate(2026, 12, 14) + 0.5);
    window->regnskab().Egenskaber.SidsteDato = QString::number(EncodeDate(2025, 3, 10), 'f', 0);
    window->VisKontokort(58000);
    ASSERT_TRUE(kort() && kort()->isVisible());
    EXPECT_EQ(periode(), "01-03-2025..31-03-2025");
    kort()->hide();

    QString titel, kortPeriode;
    bool kortForan = false, kortAktivt = false;
    test::ModalSvarer poster([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmPoster*>(modal);
        if (!dlg) {
            modal->close();
            return;
        }
        QAbstractItemModel* m = dlg->lwPoster->model();
        (void)QTest::qWaitFor([&] { return m->rowCount() > 0; }, 2000);
        titel = dlg->windowTitle();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 3).data().toString() == "58000")
                dlg->lwPoster->selectionModel()->setCurrentIndex(
                    m->index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dlg->lwPoster->setFocus();
        QTest::keyClick(dlg->lwPoster, Qt::Key_Return);
        if (kort() && kort()->isVisible()) {
            kortPeriode = periode();
            // A window is blocked by a modal one unless the modal window is its ancestor.
            kortForan = dlg->windowHandle()->isAncestorOf(kort()->windowHandle());
            kort()->activateWindow();
            kortAktivt = QTest::qWaitForWindowActive(kort());
            QTest::keyClick(kort()->lwKontokort, Qt::Key_Down);
        }
        dlg->reject();
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->findChild<QAction*>("actPosteringsjournal")->trigger();
    EXPECT_EQ(poster.vist, QStringList{"kvist::TfrmPoster"});
    EXPECT_TRUE(titel.contains("01-03-2025-31-03-2025")) << titel.toStdString();
    EXPECT_EQ(kortPeriode, "01-03-2025..31-03-2025");
    EXPECT_TRUE(kortForan);
    EXPECT_TRUE(kortAktivt);
    ASSERT_NE(kort(), nullptr);
    EXPECT_TRUE(kort()->isVisible());
    EXPECT_EQ(kort()->parentWidget(), window.get());
    EXPECT_EQ(kort()->Konto(), 58000);
    EXPECT_EQ(window->findChildren<TfrmKontokort*>().size(), 1);
    kort()->hide();
}

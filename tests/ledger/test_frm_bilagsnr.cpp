// The voucher-number series dialog and the voucher commands, driven as a user does: what the
// dialog lists and proposes, what choosing a series for a new journal writes, the number inserted
// into the current line and the register rebuilt from the posting files.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "common/cell_shown.h"
#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_bilagsnr.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal.h"
#include "ledger/kladde_fixture.h"
#include "ledger/voucher_register.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_files.h"
#include "sets/set_state.h"

using namespace kvist;

namespace {

class BilagsnrTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        SkrivStatusVaerdiIMappe(mappe, "Bilagsnr", "0");
    }

    QByteArray laes(const QString& fil) {
        QFile f(mappe + fil);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTreeWidgetItem* serie(TfrmBilagsnr& dlg, int n) {
    return dlg.lwSerie->topLevelItem(n - 1);
}

void klik(TfrmBilagsnr& dlg, int n, Qt::KeyboardModifiers mods = {}) {
    QTreeWidget* lw = dlg.lwSerie;
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, mods, lw->visualItemRect(serie(dlg, n)).center());
}

// Runs fn on the series dialog that the next exec() shows.
void naarVist(std::function<void(TfrmBilagsnr&)> fn) {
    QTimer::singleShot(0, [fn] {
        auto* dlg = qobject_cast<TfrmBilagsnr*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        fn(*dlg);
        if (dlg->isVisible()) dlg->reject();
    });
}

} // namespace

TEST_F(BilagsnrTest, ListsTheSeriesWithTheirLastNumbersAndJournals) {
    // Two journals on series 2, one saved with vouchers up to 2010; one whose series is no number.
    skriv("Bank.kla", "45292,2009,x,,\"1,00\",1000,,,0,\r\n45292,2010,y,,\"-1,00\",1000,,,0,\r\n");
    skriv("Kasse.kla", "");
    skriv("Rod.kla", "");
    SkrivStatusVaerdiIMappe(mappe, "BS_Bank", "2");
    SkrivStatusVaerdiIMappe(mappe, "BS_Kasse", "2");
    SkrivStatusVaerdiIMappe(mappe, "BS_Rod", "x");
    SkrivStatusVaerdiIMappe(mappe, "BSBogf4_SidsteNr", "4020");
    kladde.HentKladdeliste();
    ASSERT_TRUE(kladde.AabnKladde("kladde.dat", stille));

    TfrmBilagsnr dlg(kladde, false);
    EXPECT_EQ(dlg.windowTitle(), "Bilagsnummerserier");
    EXPECT_FALSE(dlg.lblBesked->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.txtBilagsnr->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.lblBilagsnr->isVisibleTo(&dlg));
    ASSERT_EQ(dlg.lwSerie->topLevelItemCount(), 10);
    EXPECT_EQ(dlg.lwSerie->headerItem()->text(0), "Nr.");
    EXPECT_EQ(dlg.lwSerie->headerItem()->text(1), "Sidste nr.");
    EXPECT_EQ(dlg.lwSerie->headerItem()->text(2), "Kladder");

    struct Raekke {
        int n;
        QString sidste, kladder;
    };
    // Series 1 holds the open journal's first number; an unused series n stands at n x 1000 - 1;
    // the saved journal of series 2 counts before it is posted; series 4 has posted up to 4020.
    const Raekke forventet[] = {
        {1, "1", "Rod, Standard, "},
        {2, "2010", "Bank, Kasse, "},
        {3, "2999", ""},
        {4, "4020", ""},
        {10, "9999", ""},
    };
    for (const Raekke& r : forventet) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(serie(dlg, r.n)->text(0), QString::number(r.n));
        EXPECT_EQ(serie(dlg, r.n)->text(1), r.sidste);
        EXPECT_EQ(serie(dlg, r.n)->text(2), r.kladder);
    }
    // The first series is selected.
    EXPECT_EQ(dlg.Serie(), 1);
    EXPECT_EQ(dlg.lwSerie->currentItem(), serie(dlg, 1));
}

// The highest last number a series can have, 4294967294, shows whole, as does every number beside
// it, at the dialog's own size.
TEST_F(BilagsnrTest, TheHighestLastNumberShowsWhole) {
    SkrivStatusVaerdiIMappe(mappe, "BSBogf3_SidsteNr", "4294967294");
    kladde.HentKladdeliste();
    ASSERT_TRUE(kladde.AabnKladde("kladde.dat", stille));
    TfrmBilagsnr dlg(kladde, false);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QApplication::processEvents();
    ASSERT_EQ(serie(dlg, 3)->text(1), "4294967294");
    for (int n = 1; n <= 10; ++n)
        for (int kol = 0; kol < 2; ++kol)
            EXPECT_EQ(test::CelleVist(dlg.lwSerie, dlg.lwSerie->model()->index(n - 1, kol)), test::Vist::Helt)
                << n << "/" << kol;
}

TEST_F(BilagsnrTest, ChoosingASeriesProposesTheNextNumber) {
    SkrivStatusVaerdiIMappe(mappe, "BS2_SidsteNr", "2044");
    kladde.HentKladdeliste();
    TfrmBilagsnr dlg(kladde, true);
    dlg.show();
    struct Sag {
        int serie;
        QString forslag;
    };
    // The last number plus one; a series holding no number starts at its number times 1000,
    // series 1 of a new set too.
    const Sag sager[] = {{1, "1000"}, {2, "2045"}, {3, "3000"}, {10, "10000"}};
    for (const Sag& s : sager) {
        klik(dlg, s.serie);
        EXPECT_EQ(dlg.Serie(), s.serie);
        EXPECT_EQ(dlg.txtBilagsnr->text(), s.forslag) << s.serie;
    }
}

TEST_F(BilagsnrTest, AClickThatLeavesNoSeriesSelectedSelectsSeriesFive) {
    kladde.HentKladdeliste();
    TfrmBilagsnr dlg(kladde, true);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    klik(dlg, 2);
    ASSERT_EQ(dlg.Serie(), 2);
    // Ctrl+click takes the selection away; series 5 is selected and focused instead.
    klik(dlg, 2, Qt::ControlModifier);
    EXPECT_EQ(dlg.Serie(), 5);
    EXPECT_EQ(dlg.lwSerie->currentItem(), serie(dlg, 5));
    EXPECT_TRUE(dlg.lwSerie->hasFocus());
    EXPECT_EQ(dlg.txtBilagsnr->text(), "5000");

    // Closing with nothing selected leaves series 1.
    dlg.lwSerie->clearSelection();
    ASSERT_EQ(dlg.Serie(), 0);
    QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Serie(), 1);
}

TEST_F(BilagsnrTest, TheStartNumberTakesDigitsOnly) {
    kladde.HentKladdeliste();
    TfrmBilagsnr dlg(kladde, true);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.txtBilagsnr->setFocus();
    dlg.txtBilagsnr->selectAll();
    QTest::keyClicks(dlg.txtBilagsnr, "35a0-0 ,x");
    EXPECT_EQ(dlg.txtBilagsnr->text(), "3500");
    EXPECT_EQ(dlg.StartNr(), 3500);
    QTest::keyClick(dlg.txtBilagsnr, Qt::Key_Backspace);
    EXPECT_EQ(dlg.txtBilagsnr->text(), "350");
    // A voucher number has at most ten digits.
    dlg.txtBilagsnr->clear();
    QTest::keyClicks(dlg.txtBilagsnr, "123456789012");
    EXPECT_EQ(dlg.txtBilagsnr->text(), "1234567890");
    dlg.txtBilagsnr->clear();
    EXPECT_EQ(dlg.StartNr(), 0);
    // Enter closes the dialog with OK.
    QTest::keyClick(dlg.txtBilagsnr, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(BilagsnrTest, ANewJournalTakesTheChosenSeriesAndStartNumber) {
    kladde.HentKladdeliste();
    ASSERT_TRUE(kladde.AabnKladde("kladde.dat", stille));
    kladde.Opslag.VaelgBilagsnummerserie = [this](bool ny, qint64& start) {
        return VaelgBilagsnummerserie(nullptr, kladde, ny, start);
    };
    naarVist([](TfrmBilagsnr& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Ny kassekladde - Bilagsnummerserie");
        EXPECT_TRUE(dlg.lblBesked->isVisible());
        EXPECT_EQ(dlg.lblBesked->text(), "Markér den bilagsnummerserie, den nye kladde skal anvende:");
        EXPECT_EQ(dlg.lblBilagsnr->text(), "&Start med bilagsnr.:");
        EXPECT_TRUE(dlg.txtBilagsnr->isVisible());
        klik(dlg, 3);
        EXPECT_EQ(dlg.txtBilagsnr->text(), "3000");
        dlg.txtBilagsnr->selectAll();
        QTest::keyClicks(dlg.txtBilagsnr, "3500");
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(kladde.NyKladde(stille));
    EXPECT_EQ(kladde.AktuelBilagsserie, 3);
    EXPECT_EQ(kladde.SidsteBilagsnr, 3500);
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), "3500");

    // Saving it under a name binds the journal to the series and stores the series' last number.
    kladde.SaetCelle(KladdeKolTekst, 1, "Første");
    kladde.SaetAendret(true);
    ScriptetSvarer svarer;
    svarer.svarIndBoks(QString("Bank"));
    ASSERT_TRUE(kladde.GemKladde(svarer));
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "BS_Bank"), "3");
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "BS3_SidsteNr"), "3500");
    EXPECT_TRUE(laes("Bank.kla").contains(",3500,F\xf8rste,")) << laes("Bank.kla").toStdString();

    // The next look at the series shows the journal under series 3.
    TfrmBilagsnr dlg(kladde, false);
    EXPECT_EQ(serie(dlg, 3)->text(1), "3500");
    EXPECT_EQ(serie(dlg, 3)->text(2), "Bank, ");
    EXPECT_EQ(serie(dlg, 1)->text(2), "Standard, ");
}

TEST_F(BilagsnrTest, ClosingTheDialogWithoutOKStillGivesTheSelectedSeries) {
    kladde.HentKladdeliste();
    naarVist([](TfrmBilagsnr& dlg) {
        klik(dlg, 4);
        dlg.txtBilagsnr->setText("4100");
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    qint64 start = -1;
    EXPECT_EQ(VaelgBilagsnummerserie(nullptr, kladde, true, start), 4);
    EXPECT_EQ(start, 4100);
}

// A number to start with past the highest voucher number is refused, and the dialog stays open
// for another; the highest itself is taken. Before, 9999999999 was taken and its first line refused
// by the journal check.
TEST_F(BilagsnrTest, AStartNumberPastTheHighestIsRefused) {
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    kladde.HentKladdeliste();
    TfrmBilagsnr dlg(kladde, true);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    for (const char* nr : {"9999999999", "4294967295"}) {
        SCOPED_TRACE(nr);
        dlg.txtBilagsnr->setFocus();
        dlg.txtBilagsnr->selectAll();
        QTest::keyClicks(dlg.txtBilagsnr, nr);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_FALSE(svarer.beskeder().isEmpty());
        EXPECT_EQ(svarer.beskeder().back(),
                  QString("Bilagsnummeret %1 er for stort: det største bilagsnummer er 4.294.967.294.").arg(nr));
    }
    dlg.txtBilagsnr->selectAll();
    QTest::keyClicks(dlg.txtBilagsnr, "4294967294");
    QTest::keyClick(dlg.txtBilagsnr, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.StartNr(), 4294967294LL);
    EXPECT_EQ(svarer.beskeder().size(), 2);
}

// ---- The commands ------------------------------------------------------------------------------

class BilagsnrHandlingTest : public BilagsnrTest {
protected:
    QWidget vindue;
    TfrmKladde* side = nullptr;
    bool aaben = true;
    RegnskabsTilstand tilstand; // the open set's state
    bool kladdeVist = true;

    void SetUp() override {
        BilagsnrTest::SetUp();
        side = new TfrmKladde(&vindue);
        side->Kladde().RegnskabsMappe = mappe;
        side->Kladde().PeriodeStart = kladde.PeriodeStart;
        side->Kladde().PeriodeSlut = kladde.PeriodeSlut;
        OpretBilagsnrHandlinger(
            &vindue, *side, [this] { return aaben; }, [this] { return kladdeVist; }, tilstand);
        OpdaterBilagsnrHandlinger(&vindue, true, true);
        vindue.resize(900, 400);
        vindue.show();
        QApplication::setActiveWindow(&vindue);
    }
    QAction* handling(const char* navn) { return vindue.findChild<QAction*>(QString::fromLatin1(navn)); }
};

TEST_F(BilagsnrHandlingTest, InsertPutsTheNextNumberIntoTheCurrentLine) {
    TKladde& k = side->Kladde();
    k.Celler().setRowCount(4);
    k.SaetCelle(KladdeKolBilag, 1, "1004");
    k.SaetCelle(KladdeKolBilag, 2, "1005");
    k.GenopbygLinjeSummer();
    k.SidsteBilagsnr = 1005;
    k.SaetAendret(false);
    QAction* indsaet = handling("actIndsaetBilagsnr");
    ASSERT_NE(indsaet, nullptr);
    EXPECT_EQ(indsaet->text(), "Indsæt bilagsnummer");

    // Into the empty voucher cell of line 3, while its editor is open.
    ASSERT_TRUE(side->Grid()->FocusCell(KladdeKolBilag, 3));
    indsaet->trigger();
    EXPECT_EQ(k.Celle(KladdeKolBilag, 3), "1006");
    EXPECT_EQ(k.SidsteBilagsnr, 1006);
    EXPECT_TRUE(k.Aendret());
    ASSERT_NE(side->Grid()->InplaceEditor(), nullptr);
    EXPECT_EQ(side->Grid()->InplaceEditor()->text(), "1006") << "the open editor shows the number";
    // Leaving the cell keeps the number and the series' last number.
    QTest::keyClick(side->Grid()->InplaceEditor(), Qt::Key_Tab);
    EXPECT_EQ(k.Celle(KladdeKolBilag, 3), "1006");
    EXPECT_EQ(k.SidsteBilagsnr, 1006);

    // From another column of line 1 the number replaces the line's own.
    ASSERT_TRUE(side->Grid()->FocusCell(KladdeKolTekst, 1));
    indsaet->trigger();
    EXPECT_EQ(k.Celle(KladdeKolBilag, 1), "1007");
    EXPECT_EQ(k.SidsteBilagsnr, 1007);

    // The inserted last number edited down again recomputes the last number from the journal.
    ASSERT_TRUE(side->Grid()->FocusCell(KladdeKolBilag, 1));
    QTest::keyClick(side->Grid()->InplaceEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(side->Grid()->InplaceEditor(), "1004");
    QTest::keyClick(side->Grid()->InplaceEditor(), Qt::Key_Tab);
    EXPECT_EQ(k.Celle(KladdeKolBilag, 1), "1004");
    EXPECT_EQ(k.SidsteBilagsnr, 1006);

    // Off the journal page, or with no set open, the command does nothing.
    kladdeVist = false;
    indsaet->trigger();
    EXPECT_EQ(k.SidsteBilagsnr, 1006);
    kladdeVist = true;
    aaben = false;
    indsaet->trigger();
    EXPECT_EQ(k.SidsteBilagsnr, 1006);
}

TEST_F(BilagsnrHandlingTest, EnablingFollowsTheOpenSetAndThePage) {
    struct Sag {
        bool aaben;
        bool kladdeside;
        bool indsaetVist, indsaetAktiv, opdaterVist, opdaterAktiv, serierAktiv;
    };
    const Sag sager[] = {
        {true, true, true, true, true, true, true},
        // A hidden command is off as well.
        {true, false, false, false, false, false, true},
        {false, true, true, false, true, false, false},
        {false, false, false, false, false, false, false},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(testing::Message() << s.aaben << " " << s.kladdeside);
        OpdaterBilagsnrHandlinger(&vindue, s.aaben, s.kladdeside);
        EXPECT_EQ(handling("actIndsaetBilagsnr")->isVisible(), s.indsaetVist);
        EXPECT_EQ(handling("actIndsaetBilagsnr")->isEnabled(), s.indsaetAktiv);
        EXPECT_EQ(handling("actOpdaterBilagsnr")->isVisible(), s.opdaterVist);
        EXPECT_EQ(handling("actOpdaterBilagsnr")->isEnabled(), s.opdaterAktiv);
        EXPECT_TRUE(handling("actBilagsnrserie")->isVisible());
        EXPECT_EQ(handling("actBilagsnrserie")->isEnabled(), s.serierAktiv);
    }
    EXPECT_EQ(handling("actBilagsnrserie")->text(), "Bilagsnummerserier");
    EXPECT_EQ(handling("actOpdaterBilagsnr")->text(), "Opdater registrering af bogførte bilagsnumre");
}

TEST_F(BilagsnrHandlingTest, TheSeriesCommandShowsTheDialogForInformation) {
    TKladde& k = side->Kladde();
    k.HentKladdeliste();
    ASSERT_TRUE(k.AabnKladde("kladde.dat", stille));
    const int serieFoer = k.AktuelBilagsserie;
    const qint64 sidsteFoer = k.SidsteBilagsnr;
    bool vist = false;
    naarVist([&vist](TfrmBilagsnr& dlg) {
        vist = true;
        EXPECT_EQ(dlg.windowTitle(), "Bilagsnummerserier");
        EXPECT_FALSE(dlg.txtBilagsnr->isVisible());
        klik(dlg, 6);
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    handling("actBilagsnrserie")->trigger();
    EXPECT_TRUE(vist);
    // Looking changes nothing.
    EXPECT_EQ(k.AktuelBilagsserie, serieFoer);
    EXPECT_EQ(k.SidsteBilagsnr, sidsteFoer);
    // The journal's own choice of series for a new journal goes to the dialog too.
    ASSERT_TRUE(static_cast<bool>(k.Opslag.VaelgBilagsnummerserie));
}

TEST_F(BilagsnrHandlingTest, UpdateRebuildsTheRegisterFromThePostingsAfterTheLastClosing) {
    auto post = [&](int konto, quint32 bilag, quint32 nr) { test::PosterBilag(mappe, konto, bilag, nr); };
    post(1000, 12, 1);
    post(1000, 7, 2);
    post(1100, 100, 3);
    post(1100, 7, 4);
    post(2000, 55, 5); // not a Drift or Status account: left out
    side->Kladde().Opslag.DriftStatusKonti = [] { return std::vector<int>{1000, 1100}; };
    tilstand.AntalVedAfslutning = 1;
    skriv("bilagsnr.dat", "999\r\n");
    handling("actOpdaterBilagsnr")->trigger();
    // Sorted as text, without duplicates, posting 1 (before the closing) left out.
    EXPECT_EQ(laes("bilagsnr.dat"), QByteArray("100\r\n7\r\n"));
}

// With the series' last number the highest a voucher can have, no road proposes a number past it
// (the journal check refuses one): a new line, "Indsæt bilagsnummer", a journal of one line opened,
// and "Ny kladde", whose series dialog proposes none and says the series is used up. Each gives the
// line no number and tells the user, and the series stays used up. Before, only the new line did;
// the others gave 4294967295, "Indsæt bilagsnummer" 4294967296.
TEST_F(BilagsnrHandlingTest, AUsedUpSeriesProposesNoNumberOnAnyRoad) {
    TKladde& k = side->Kladde();
    const QString brugtOp = "Bilagsnummerserie 1 er brugt op: det største bilagsnummer er 4.294.967.294.";
    struct Vej {
        const char* hvad;
        std::function<void()> gaa;
        int raekke;       // the line whose voucher cell is looked at
        const char* nr;   // what it holds after
        bool besked;      // the message box tells (else the dialog's own label)
    };
    bool dialogSagde = false;
    const Vej veje[] = {
        {"ny linje", [&] { side->NyLinje(); }, 2, "", true},
        {"Indsæt bilagsnummer",
         [&] {
             ASSERT_TRUE(side->Grid()->FocusCell(KladdeKolTekst, 1));
             handling("actIndsaetBilagsnr")->trigger();
         },
         1, "4294967294", true},
        {"kladde med én linje åbnet", [&] { ASSERT_TRUE(k.AabnKladde("tom.kla", AktivBeskedSvarer())); }, 1, "", true},
        {"Ny kladde",
         [&] {
             naarVist([&dialogSagde](TfrmBilagsnr& dlg) {
                 EXPECT_EQ(dlg.Serie(), 1);
                 EXPECT_EQ(dlg.txtBilagsnr->text(), "");
                 dialogSagde = dlg.lblBrugtOp->isVisible() && dlg.lblBrugtOp->text().startsWith("Serien er brugt op");
                 QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
             });
             ASSERT_TRUE(k.NyKladde(AktivBeskedSvarer()));
         },
         1, "", false},
    };
    for (const Vej& v : veje) {
        SCOPED_TRACE(v.hvad);
        skriv("kladde.dat", "45366,4294967294,Note,,,,,,0,\r\n");
        skriv("tom.kla", "");
        SkrivStatusVaerdiIMappe(mappe, "BS1_SidsteNr", "4294967294");
        k.SaetAendret(false);
        k.HentKladdeliste();
        ASSERT_TRUE(k.AabnKladde("kladde.dat", stille));
        ASSERT_EQ(k.SidsteBilagsnr, 4294967294LL);
        ASSERT_EQ(k.KladdeDifference(), 0);
        dialogSagde = false;
        ScriptetSvarer svarer;
        {
            InstalleretSvarer installeret(svarer);
            v.gaa();
        }
        EXPECT_EQ(k.Celle(KladdeKolBilag, v.raekke), v.nr);
        EXPECT_EQ(k.SidsteBilagsnr, 4294967294LL);
        if (v.besked) {
            ASSERT_EQ(svarer.beskeder().size(), 1);
            EXPECT_TRUE(svarer.beskeder()[0].startsWith(brugtOp)) << svarer.beskeder()[0].toStdString();
        } else {
            EXPECT_TRUE(svarer.beskeder().isEmpty());
            EXPECT_TRUE(dialogSagde);
        }
        // The next new line of the journal gets none either.
        ScriptetSvarer naeste;
        InstalleretSvarer installeret(naeste);
        const int ny = side->NyLinje();
        EXPECT_EQ(k.Celle(KladdeKolBilag, ny), "");
        EXPECT_EQ(naeste.beskeder().size(), 1);
    }
}


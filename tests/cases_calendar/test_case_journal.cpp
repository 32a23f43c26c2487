// The cases in the real window: the set's cases are read when it opens, F9 in the journal's case
// column opens the chooser and OK writes the number into the cell, the journal check knows the
// open case list, and a posted line with a case moves the case's totals, written at the next idle
// moment.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "cases_calendar/cases.h"
#include "cases_calendar/forms/frm_sager.h"
#include "common/dialog_svarer.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

enum Kol { Dato = 1, Bilag = 2, Tekst = 3, Konto = 4, Moms = 5, Debet = 6, Kredit = 7, Afstem = 8 };

class SagKladdeTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        mappe = lavRegnskab(QStringLiteral("Sagsfirma"));
        env.writeFile("data/1/sager.dat", "1,Tag,Byggeri\r\n10,\"Ny hal\",Byggeri\r\n");
        env.writeFile("data/1/sagsnr.dat", "1\r\n10\r\n");
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        visKladdesiden();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    TImpStringgrid* grid() { return window->KladdeSide()->Grid(); }
    TKladde& kladde() { return window->kladde(); }
    SagLister& sager() { return window->regnskab().Sager; }
    void tast(Qt::Key key) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : static_cast<QWidget*>(grid()), key);
    }
    // A bank fee of 250,00 (an operating account without VAT) paid from the bank, on a case.
    void gebyrLinje(int row, const QString& sag) {
        const char* celler[] = {"02-06-2025", "1", "Gebyr", "17900", "", "250,00", "", "Bank, driftskonto"};
        for (int c = 0; c < 8; ++c)
            kladde().SaetCelle(c + 1, row, QString::fromUtf8(celler[c]));
        kladde().SaetCelle(KladdeKolSag, row, sag);
        kladde().SaetAendret(true);
    }

    QString mappe;
};

} // namespace

// F9 in the case column: the chooser, the last case by the keyboard, Enter writes its number into
// the cell and the journal is changed; a second F9 left with Esc changes nothing.
TEST_F(SagKladdeTest, F9InTheCaseColumnWritesTheChosenNumber) {
    ASSERT_EQ(sager().SagListe.size(), 2) << "the cases are read when the set opens";
    EXPECT_EQ(grid()->Column(KladdeKolSag).ButtonStyle(), TImpColumnButtonStyle::cbsEllipsis);
    kladde().SaetAendret(false);
    handling("actGem")->setEnabled(false);
    ASSERT_TRUE(grid()->FocusCell(KladdeKolSag, 1));

    QStringList vist;
    {
        test::ModalSvarer vaelger([&](QWidget* modal) {
            auto* dlg = qobject_cast<TfrmSager*>(modal);
            if (!dlg) return;
            for (int i = 0; i < dlg->lwSager->topLevelItemCount(); ++i)
                vist << dlg->lwSager->topLevelItem(i)->text(0);
            dlg->lwSager->setFocus();
            QTest::keyClick(dlg->lwSager, Qt::Key_End);
            QTest::keyClick(dlg->lwSager, Qt::Key_Return);
        });
        tast(Qt::Key_F9);
        EXPECT_EQ(vaelger.vist, QStringList{"kvist::TfrmSager"});
        EXPECT_EQ(vist, (QStringList{"1", "10"}));
        EXPECT_EQ(kladde().Celle(KladdeKolSag, 1), "10");
        EXPECT_TRUE(kladde().Aendret());
        EXPECT_TRUE(handling("actGem")->isEnabled());
    }

    // Cancel on the same cell: the number stays, nothing is changed.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(grid()->FocusCell(KladdeKolSag, 1));
    window->KladdeSide()->AfslutKladdecelle();
    kladde().SaetAendret(false);
    test::ModalSvarer fortryd([](QWidget* modal) {
        if (auto* dlg = qobject_cast<TfrmSager*>(modal)) QTest::keyClick(dlg->lwSager, Qt::Key_Escape);
    });
    tast(Qt::Key_F9);
    EXPECT_EQ(fortryd.vist, QStringList{"kvist::TfrmSager"});
    EXPECT_EQ(kladde().Celle(KladdeKolSag, 1), "10");
    EXPECT_FALSE(kladde().Aendret());
}

// The journal check refuses a case number the set does not have and takes one it has, also a case
// not yet written to "sager.dat".
TEST_F(SagKladdeTest, JournalCheckKnowsTheOpenCaseList) {
    GemSagslinje(sager(), -1, QStringLiteral("7,Ny"));
    struct Tilfaelde {
        const char* sag;
        bool ok;
    };
    for (const Tilfaelde& t : {Tilfaelde{"99", false}, Tilfaelde{"10", true}, Tilfaelde{"7", true}}) {
        SCOPED_TRACE(t.sag);
        gebyrLinje(1, QString::fromLatin1(t.sag));
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        EXPECT_EQ(window->KladdeSide()->TjekKladde(), t.ok) << svar.beskeder().join('|').toStdString();
        const QString fejl = window->KladdeSide()->FejlPanel()->Fejl().join('\n');
        EXPECT_EQ(fejl.contains(QStringLiteral("Sag \"%1\" findes ikke.").arg(t.sag)), !t.ok)
            << fejl.toStdString();
    }
}

// Posting a fee on case 10 raises its debit total, stamps the update in status.dat and writes
// the case file at the next idle moment.
TEST_F(SagKladdeTest, PostingALineWithACaseRaisesItsTotals) {
    gebyrLinje(1, QStringLiteral("10"));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    ASSERT_TRUE(handling("actBogfoer")->isEnabled());
    handling("actBogfoer")->trigger();
    ASSERT_EQ(kladde().Celle(Konto, 1), QString()) << svar.beskeder().join('|').toStdString();

    const QString forventet = QStringLiteral("10,\"Ny hal\",Byggeri,,,\"250,00\",,\"-250,00\",\"0,0\"");
    EXPECT_EQ(sager().SagListe.at(1), forventet);
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SRAntal")), "1");
    EXPECT_TRUE(window->Aendringer().SagerAendret);
    for (int i = 0; i < 100 && window->Aendringer().SagerAendret; ++i)
        QTest::qWait(10);
    EXPECT_FALSE(window->Aendringer().SagerAendret);
    EXPECT_EQ(env.readFile("data/1/sager.dat"), "1,Tag,Byggeri\r\n" + forventet.toLatin1() + "\r\n");
}

// Case changes not yet written at an idle moment are written when the set closes.
TEST_F(SagKladdeTest, UnwrittenCasesAreWrittenWhenTheSetCloses) {
    GemSagslinje(sager(), -1, QStringLiteral("7,Ny"));
    window->Aendringer().SagerAendret = true;
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDNO); // the journal is not saved
    ASSERT_TRUE(window->LukRegnskabIVindue());
    EXPECT_EQ(env.readFile("data/1/sager.dat"), "1,Tag,Byggeri\r\n7,Ny\r\n10,\"Ny hal\",Byggeri\r\n");
}

// The "Udskrifter" menu of the main window over a real set: each entry opens its report with its
// title and starting period, the stock value needs stock control, and item sales of many items
// warn first.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_rapport.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

namespace kvist {
namespace {

// What the report window showed when it opened.
struct RapportmenuVist {
    // Stays -1 when no report window opened, which the tests read as "nothing was shown".
    int art = -1;
    QString titel;
    // Stay invalid until a report window fills them.
    QDate fra, til;
    // The number of rows in the report's list; -1 sets an unopened window apart from an empty
    // list.
    int linjer = -1;
};

// Starts the main window on a small set for each test, and lets aabn run one menu entry and tell
// what came of it.
class RapportmenuTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // 20 April 2025 in a set for 2025 with one cash sale of 12 February.
        setNowForTests(EncodeDate(2025, 4, 20) + 0.5);
        // The two postings balance, -50000 against 50000.
        lavRegnskab(QStringLiteral("Rapportmenu"), {kontantsalg(11100, -50000), kontantsalg(58000, 50000)});
        startMedSaet1();
        // This answerer serves the start only. It goes out of scope with SetUp, so each test
        // installs its own and sees just the messages of its own steps.
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
    }
    void TearDown() override {
        // The window is closed before the base class tears down what it stands on.
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Triggers the menu's action and records the report window it opens, then closes it with Esc.
    RapportmenuVist aabn(const char* navn, ScriptetSvarer& beskeder) {
        RapportmenuVist vist;
        QAction* a = handling(navn);
        EXPECT_NE(a, nullptr) << navn;
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so a missing action leaves here with the untouched record.
        if (!a) return vist;
        // Triggering a disabled action does nothing, so the wait keeps a late enabling from
        // looking like a report that refused to open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000)) << navn;
        // Message boxes go to the caller's answerer, so the caller can queue answers before and
        // read the messages after.
        InstalleretSvarer installeret(beskeder);
        test::ModalSvarer svarer([&](QWidget* w) {
            auto* v = qobject_cast<TfrmRapport*>(w);
            // Other modal windows are left alone, and the record then keeps its -1.
            if (!v) return;
            vist.art = v->Rapport().Rapportart;
            vist.titel = v->Rapport().Rapporttitel;
            vist.fra = v->findChild<QDateEdit*>(QStringLiteral("dtpFra"))->date();
            vist.til = v->findChild<QDateEdit*>(QStringLiteral("dtpTil"))->date();
            vist.linjer = v->Vis()->count();
            // The key is sent from the event loop, after this handler has returned, so the window
            // is not closed while it is still being read.
            QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
        });
        a->trigger();
        return vist;
    }
};

// Runs the menu from a table. With today at 20 April 2025, the entries with a month period start
// at 1 to 30 April and those with a quarter at 1 April to 30 June.
TEST_F(RapportmenuTest, EachEntryOpensItsReportWithTitleAndPeriod) {
    QMenu* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuUdskrifter"));
    ASSERT_NE(menu, nullptr);
    struct Tilfaelde {
        const char* navn;
        const char* tekst;
        int art;
        QString titel;
        QDate fra, til; // invalid: the kind has no period (not checked)
    };
    const QDate apr1(2025, 4, 1), apr30(2025, 4, 30), jun30(2025, 6, 30);
    const Tilfaelde tilfaelde[] = {
        {"actKontoplan", "Konto&plan", 22, "Kontoplan", {}, {}},
        {"actBalance", "&Resultat og balance", 4, "Resultat og balance", apr1, apr30},
        {"actBalanceStatusMedBudget", "Balance med bud&get", 9, "Balance med budget", apr1, apr30},
        {"actAarsregnskab", "&Årsregnskab", 40, QString::fromUtf8("Årsregnskab"), {}, {}},
        {"actMoms", "M&omsangivelse", 28, "Momsangivelse", apr1, jun30},
        {"actMomsSpec", "Momsspeci&fikation", 30, "Momsspecifikation", apr1, jun30},
        {"actAlderDeb", "&Debitorliste, aldersfordelt", 2, "Debitorliste, aldersfordelt", {}, {}},
        {"actAlderKred", "Kred&itorliste, aldersfordelt", 3, "Kreditorliste, aldersfordelt", {}, {}},
        {"actEUliste", "EU-salg ude&n moms", 13, "EU-salg uden moms", apr1, jun30},
        {"actLagervaerdi", "Lagerv&ærdi", 27, QString::fromUtf8("Lagerværdi"), {}, {}},
        {"actSaldoliste", "Debitor-/ kreditorsaldolis&te", 34, "Saldoliste", {}, {}},
        {"actVaresalg", "&Varesalg", 37, "Varesalg", apr1, apr30},
    };
    for (const Tilfaelde& t : tilfaelde) {
        QAction* a = handling(t.navn);
        ASSERT_NE(a, nullptr) << t.navn;
        // Looks only at the menu's direct entries, so an action moved to a submenu fails here.
        EXPECT_TRUE(menu->actions().contains(a)) << t.navn;
        // The text is compared with its ampersand, so the access key is checked too.
        EXPECT_EQ(a->text(), QString::fromUtf8(t.tekst)) << t.navn;
        ScriptetSvarer beskeder;
        const RapportmenuVist vist = aabn(t.navn, beskeder);
        EXPECT_EQ(vist.art, t.art) << t.navn;
        EXPECT_EQ(vist.titel, t.titel) << t.navn;
        // Fails for an empty list and also for a window that never opened, since that leaves -1.
        EXPECT_GT(vist.linjer, 0) << t.navn;
        if (t.fra.isValid()) {
            EXPECT_EQ(vist.fra, t.fra) << t.navn;
            EXPECT_EQ(vist.til, t.til) << t.navn;
        }
        // No entry may show a message on the way; an unexpected box is listed by its text.
        EXPECT_EQ(beskeder.beskeder(), QStringList()) << t.navn;
    }
}

// The entry stays enabled with stock control off; the refusal comes as a message when it is
// chosen, and no report window opens.
TEST_F(RapportmenuTest, StockValueNeedsStockControl) {
    RegIni().writeBool(QStringLiteral("Start"), QStringLiteral("Lagerstyring"), false);
    ScriptetSvarer beskeder;
    const RapportmenuVist vist = aabn("actLagervaerdi", beskeder);
    // Switched on again before the checks, so the setting does not stay off after this test.
    RegIni().writeBool(QStringLiteral("Start"), QStringLiteral("Lagerstyring"), true);
    EXPECT_EQ(vist.art, -1);
    EXPECT_EQ(beskeder.beskeder(), QStringList{QString::fromUtf8("Lagerstyring er slået fra")});
}

TEST_F(RapportmenuTest, AdjustmentReportsWithoutAnyRunSaySo) {
    struct Tilfaelde {
        const char* navn;
        const char* besked;
    };
    for (const Tilfaelde& t : {Tilfaelde{"actLagerreguleringer", "Der er ingen lagerreguleringsrapporter."},
                               Tilfaelde{"actPrisjusteringer", "Der er ingen prisjusteringsrapporter."}}) {
        // A new answerer for each entry, so the first entry's message is not counted with the
        // second's.
        ScriptetSvarer beskeder;
        const RapportmenuVist vist = aabn(t.navn, beskeder);
        EXPECT_EQ(vist.art, -1) << t.navn;
        EXPECT_EQ(beskeder.beskeder(), QStringList{QString::fromLatin1(t.besked)}) << t.navn;
    }
}

// The EU list opens on the VAT-number field kept, lists the six fields without an empty entry,
// and keeps the one chosen when the list is saved.
TEST_F(RapportmenuTest, EUListKeepsTheVatNumberFieldChosenWhenSaved) {
    // The list must open at index 4. Three steps up then end at index 1, which differs both from
    // the start value and from the 0 written back at the end.
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("Momsnr.-felt"), 4);
    const QString fil = env.root() + QStringLiteral("euliste.csv");
    // Replaces the file dialog by one that gives a fixed path. The hook is static and outlives the
    // report window, so the former one is kept and put back below.
    const GemFilDialogFn foer = TfrmRapport::SaetGemFilDialog(
        [fil](QWidget*, const QString&, const QString&, const QString&, const QString&) { return fil; });
    QStringList valg;
    int valgt = -1;
    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    test::ModalSvarer svarer([&](QWidget* w) {
        auto* v = qobject_cast<TfrmRapport*>(w);
        if (!v) return;
        auto* cmb = v->findChild<QComboBox*>(QStringLiteral("cmbAfd"));
        // The entries and the start index are read before the key presses below change the choice.
        for (int i = 0; i < cmb->count(); ++i) valg << cmb->itemText(i);
        valgt = cmb->currentIndex();
        // The user steps up to the second field, which builds the list for it.
        for (int i = 0; i < 3; ++i) QTest::keyClick(cmb, Qt::Key_Up);
        // Saving waits for the event loop, after the handler is done; Esc follows in the same
        // call, so the window closes once the save has been triggered.
        QTimer::singleShot(0, v, [v] {
            v->findChild<QAction*>(QStringLiteral("actGemIFil"))->trigger();
            QTest::keyClick(v, Qt::Key_Escape);
        });
    });
    handling("actEUliste")->trigger();
    TfrmRapport::SaetGemFilDialog(foer);
    // The default -1 makes a missing key fail the check instead of passing for a real index.
    const qint64 gemt = RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("Momsnr.-felt"), -1);
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("Momsnr.-felt"), 0);
    EXPECT_EQ(valgt, 4);
    // Must hold before first() below, which may not be called on an empty list.
    ASSERT_EQ(valg.size(), 6);
    EXPECT_FALSE(valg.first().isEmpty());
    EXPECT_TRUE(QFile::exists(fil));
    // 4 less the three steps up.
    EXPECT_EQ(gemt, 1);
}

TEST_F(RapportmenuTest, ItemSalesOfAThousandItemsWarnFirst) {
    // The limit from both sides: 1000 items ask first, 999 open the report directly.
    for (const int antal : {1000, 999}) {
        QStringList varer;
        // Both places are filled with the same number, so 7 gives "V7,Vare 7".
        for (int i = 1; i <= antal; ++i) varer << QStringLiteral("V%1,Vare %1").arg(i);
        window->regnskab().Varer.VisteVarer = varer;
        ScriptetSvarer beskeder;
        // Queued in both rounds, but with 999 items no box comes to use it.
        beskeder.svar(IDNO);
        const RapportmenuVist vist = aabn("actVaresalg", beskeder);
        if (antal == 1000) {
            // Stops the test when there is no message, since first() needs one.
            ASSERT_EQ(beskeder.beskeder().size(), 1);
            EXPECT_EQ(beskeder.beskeder().first(),
                      QString::fromUtf8("Du har valgt at få opgjort varesalg på 1000 varer. Dette kan tage meget lang "
                                        "tid.\rØnsker du at fortsætte?"));
            EXPECT_EQ(vist.art, -1) << "No opens nothing";
        } else {
            EXPECT_EQ(beskeder.beskeder(), QStringList());
            EXPECT_EQ(vist.art, 37);
        }
    }
}

} // namespace
} // namespace kvist

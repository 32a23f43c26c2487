// The group editor and the group chooser over a small set: a new debtor group's defaults and
// collective account, an existing group's keys, renaming through OK, a name in use keeps the dialog
// open, a fixed node is read-only; the chooser makes and opens groups through the editor.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/forms/frm_gruppe.h"
#include "cards_items/forms/frm_grupper.h"
#include "foundation/comma_text.h"
#include "foundation/ini_text.h"
#include "ledger/forms/account_picture.h"
#include "foundation/message_box.h"
#include "sets/set_files.h"
#include "common/access_keys.h"

using namespace kvist;

namespace {

// Every test gets its own set. k holds pointers to ini and kort and reaches the folder through
// this, so a dialog built on k works on the fixture's own objects, and the tests read the outcome
// straight from ini and kort.
class GruppeeditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kunder's keys differ from what a new debtor group starts with (30 days against 14, EUR
        // against DKK), so a test can tell a value that was read from a default. Hverdag is
        // absent, which the editor shows as checked.
        ini.SetText(QString::fromUtf8("[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=30\r\nMåneder=1\r\n"
                                      "Valuta=EUR\r\nSamlekonto=5600\r\nListe=2\r\nSprogkode=1\r\n\r\n"
                                      "[GenGrp\\Jul]\r\nType=G\r\nId=-1\r\nNoter=Kort,\"til jul\"\r\n\r\n"));
        // The group names live both in the ini text and in these lists. They are built from the
        // text here so that the two agree before a dialog uses them.
        OpbygKortgrupper(ini, kort.Grupper);
        QStringList f;
        // A card line has AntalKortfelter fields that are found by position, so the empty ones
        // must be there too before the assignments by index below.
        for (int i = 0; i < AntalKortfelter; ++i)
            f << QString();
        f[KfNr] = "1";
        f[KfNavn] = "Alfa";
        f[KfDebGruppe] = "Kunder";
        f[KfDebitor] = "1";
        kort.KortListe = {SkrivKommatekst(f)};
        // 5610 stands before 5600, so the account a new debtor group proposes shows that the order
        // in the list decides, not the lower number.
        SkrivRegnskabVaerdiIMappe(mappe.path(), "DebitorKonti", "5610,5600");
        k.Kort = &kort;
        k.Ini = &ini;
        k.Mappe = [this] { return mappe.path(); };
        k.KontoNavne = [] { return QStringList{"5600=Debitorer", "5610=Debitorer udland"}; };
        // The base currency is not among Valutaer, yet a new group must show it in cmbValuta.
        k.Basisvaluta = [] { return QStringLiteral("DKK"); };
        k.Valutaer = [] { return QStringList{"EUR", "SEK"}; };
        k.Sprog = [] { return QStringList{"Dansk", "Engelsk", "Tysk"}; };
    }
    QTemporaryDir mappe;
    TIniStrList ini;
    KortLister kort;
    TGruppeKontekst k;
};

} // namespace

TEST_F(GruppeeditorTest, ANewDebtorGroupStartsFromTheSetsFirstCollectiveAccount) {
    // An empty name with false opens the editor for a new group; the name of a group with true
    // opens it for that group.
    TfrmGruppe d(k, GruppeDebitor, QString(), false);
    EXPECT_EQ(d.windowTitle(), "Egenskaber");
    EXPECT_EQ(d.lblType->text(), "Debitorgruppe");
    EXPECT_EQ(d.txtAntalDage->text(), "14");
    EXPECT_EQ(d.cmbMaaneder->currentText(), "0");
    EXPECT_FALSE(d.chkHverdag->isChecked());
    EXPECT_EQ(d.cmbValuta->currentText(), "DKK");
    EXPECT_EQ(d.lblSamlekontonr->text(), "5610");
    EXPECT_EQ(d.lblSamlekontonavn->text(), "Debitorer udland");
    // The account is picked by a button that shows the account picture, not a text.
    EXPECT_EQ(d.btnVaelgKonto->text(), "");
    EXPECT_FALSE(d.btnVaelgKonto->icon().isNull());
    // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and the images
    // compared.
    EXPECT_EQ(d.btnVaelgKonto->icon().pixmap(16).toImage(), KontovalgBillede().pixmap(16).toImage());
    // The dialog is never shown here, so isVisible would be false for all its controls. isHidden
    // tells whether the control itself was hidden.
    EXPECT_FALSE(d.panDebKred->isHidden());
    EXPECT_FALSE(d.cmbListe->isHidden());

    // A creditor group has no EU-sale list; a general group no terms at all.
    TfrmGruppe kred(k, GruppeKreditor, QString(), false);
    EXPECT_TRUE(kred.cmbListe->isHidden());
    EXPECT_EQ(kred.lblSamlekontonr->text(), ""); // the set has no creditor accounts
    TfrmGruppe gen(k, GruppeGenerel, QString(), false);
    EXPECT_TRUE(gen.panDebKred->isHidden());
}

// A click on the collective account's box or its labels opens its help; the terms' labels do not.
TEST_F(GruppeeditorTest, AClickOnTheCollectiveAccountOpensItsHelp) {
    QList<int> emner;
    k.Hjaelp = [&](int emne) { emner << emne; };
    TfrmGruppe d(k, GruppeDebitor, QString(), false);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* boks = d.lblSamlekonto->parentWidget();
    // Five clicks give four numbers: the three labels and the box around them each open 704, while
    // lblType, clicked last, adds nothing.
    for (QWidget* w : {static_cast<QWidget*>(d.lblSamlekonto), static_cast<QWidget*>(d.lblSamlekontonr),
                       static_cast<QWidget*>(d.lblSamlekontonavn), boks, static_cast<QWidget*>(d.lblType)}) {
        ASSERT_TRUE(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    }
    EXPECT_EQ(emner, (QList<int>{704, 704, 704, 704}));
}

TEST_F(GruppeeditorTest, AnExistingGroupShowsItsKeysAndARenameReachesTheCards) {
    TfrmGruppe d(k, GruppeDebitor, "Kunder", true);
    // Takes the messages in place of message boxes and keeps them, so the empty list at the end
    // shows that the rename was saved without one.
    ScriptetSvarer svar;
    d.SaetSvarer(svar);
    EXPECT_EQ(d.windowTitle(), "Egenskaber for Kunder");
    EXPECT_EQ(d.txtAntalDage->text(), "30");
    EXPECT_EQ(d.cmbMaaneder->currentIndex(), 1);
    EXPECT_TRUE(d.chkHverdag->isChecked()); // absent: on
    EXPECT_EQ(d.cmbValuta->currentText(), "EUR");
    // Sprogkode counts from 0 in the list k.Sprog gives: 1 is "Engelsk", the second.
    EXPECT_EQ(d.cmbSprog->currentText(), "Engelsk");
    EXPECT_EQ(d.cmbListe->currentIndex(), 2);
    EXPECT_EQ(d.lblSamlekontonavn->text(), "Debitorer");

    d.txtNavn->setText("Faste kunder");
    // The keys are typed after the text already there: "30" stays, "x" is refused and "7" is
    // added, which gives "307".
    QTest::keyClicks(d.txtAntalDage, "x7"); // letters do not get in
    EXPECT_EQ(d.txtAntalDage->text(), "307");
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.Gemt().KortAendret);
    // A rename moves the section: the old one must be gone, and the new one holds both the edited
    // days and the language code nobody touched.
    EXPECT_FALSE(ini.SectionExists("DebGrp\\Kunder"));
    EXPECT_EQ(ini.ReadString("DebGrp\\Faste kunder", "Antal dage", ""), "307");
    EXPECT_EQ(ini.ReadString("DebGrp\\Faste kunder", "Sprogkode", ""), "1");
    // The card refers to its group by name, so a rename that left the card lines alone would leave
    // Alfa in a group that no longer exists.
    EXPECT_EQ(HentFelt(kort.KortListe[0], KfDebGruppe), "Faste kunder");
    EXPECT_TRUE(svar.beskeder().isEmpty());
}

TEST_F(GruppeeditorTest, ANameInUseOrNoAccountKeepsTheDialogOpen) {
    TfrmGruppe d(k, GruppeGenerel, QString(), false);
    ScriptetSvarer svar;
    d.SaetSvarer(svar);
    // Differs from the existing "Jul" only in case and still counts as taken; the message repeats
    // the name as typed.
    d.txtNavn->setText("JUL");
    d.btnOK->click();
    // A dialog that is still open has the result 0, so the test asks only that it was not
    // accepted.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(svar.beskeder(), QStringList{"Gruppenavnet JUL er allerede i brug. "});
    EXPECT_EQ(kort.Grupper.Generelle.size(), 1u);

    TfrmGruppe deb(k, GruppeDebitor, QString(), false);
    deb.SaetSvarer(svar);
    deb.txtNavn->setText("Eksport");
    // The dialog started with 5610 as its account. OK goes by the text of this label, so clearing
    // it is the same as having no account chosen.
    deb.lblSamlekontonr->clear();
    deb.btnOK->click();
    EXPECT_NE(deb.result(), QDialog::Accepted);
    // svar serves both dialogs and still holds the message about JUL, hence the last one.
    EXPECT_EQ(svar.beskeder().last(), "Der skal angives en konto i feltet Debitorsamlekonto.");
}

// Every shown caption of a debtor's and a creditor's group has a letter of its own, and the
// collective account's and the language's letters reach their controls.
TEST_F(GruppeeditorTest, AccessKeysAreUniqueAndReachTheirControls) {
    for (const int art : {int(GruppeDebitor), int(GruppeKreditor)}) {
        SCOPED_TRACE(art);
        TfrmGruppe d(k, art, QString(), false);
        d.show();
        d.activateWindow();
        // Shortcuts and keyboard focus work only in the active window, so the keys below must wait
        // for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const QStringList delte = test::DelteAdgangstaster(d);
        EXPECT_TRUE(delte.isEmpty()) << delte.join("; ").toStdString();

        const struct {
            Qt::Key tast;
            QWidget* felt;
        } veje[] = {{Qt::Key_K, d.btnVaelgKonto}, {Qt::Key_S, d.cmbSprog}};
        for (const auto& v : veje) {
            // Focus goes back to the name before each key; otherwise a field that already had it
            // would pass without its letter working.
            d.txtNavn->setFocus();
            QTest::keyClick(&d, v.tast, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.felt->hasFocus(); })) << v.felt->objectName().toStdString();
        }
    }
}

TEST_F(GruppeeditorTest, AFixedNodeIsReadOnlyAndOkWritesNothing) {
    // The whole text is kept, so a change to any key or section by OK would show, not just one to
    // the group's own.
    const QString foer = ini.Text();
    TfrmGruppe d(k, GruppeFast, "Debitorer", true);
    EXPECT_EQ(d.lblType->text(), "Reserveret gruppe");
    EXPECT_FALSE(d.lblReserveret->isHidden());
    EXPECT_FALSE(d.txtNavn->isEnabled());
    EXPECT_TRUE(d.memNoter->isHidden());
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(ini.Text(), foer);
}

TEST_F(GruppeeditorTest, TheChooserMakesAndOpensGroupsThroughTheEditor) {
    std::vector<std::tuple<QString, int, bool>> kald;
    // Stands in for the editor: it notes each call and, for a new group, adds "Avis" to the lists
    // the chooser was given. The chooser must read those lists again after the call to show it.
    TfrmGrupper::Rediger rediger = [&](const QString& navn, int art, bool redigerer) {
        kald.emplace_back(navn, art, redigerer);
        if (!redigerer) kort.Grupper.Generelle.push_back({"Avis", {-2, {}}});
        return true;
    };
    TfrmGrupper d(kort.Grupper, GruppeGenerel, QString(), rediger);
    EXPECT_EQ(d.windowTitle(), "Generelle grupper");
    EXPECT_EQ(d.lstGrupper->count(), 1);
    d.btnNy->click();
    // The new group is listed (sorted) and chosen.
    ASSERT_EQ(d.lstGrupper->count(), 2);
    EXPECT_EQ(d.lstGrupper->item(0)->text(), "Avis");
    EXPECT_EQ(d.Valgt(), "Avis");
    // Row 1 is "Jul", since "Avis" was sorted in before it.
    d.lstGrupper->setCurrentRow(1);
    // Alt+Return in the list opens the chosen group, so the second call carries its name and true,
    // where btnNy gave an empty name and false.
    QTest::keyClick(d.lstGrupper, Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(kald.size(), 2u);
    EXPECT_EQ(kald[0], std::make_tuple(QString(), int(GruppeGenerel), false));
    EXPECT_EQ(kald[1], std::make_tuple(QStringLiteral("Jul"), int(GruppeGenerel), true));

    // Without the editor there is only choosing.
    TfrmGrupper kun(kort.Grupper, GruppeDebitor, "Kunder");
    EXPECT_TRUE(kun.btnNy->isHidden());
    EXPECT_EQ(kun.Valgt(), "Kunder");
}

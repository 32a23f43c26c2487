// The e-invoice dialog driven by the keyboard.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/forms/frm_ebilag.h"
#include "platform/reg_ini.h"

using namespace kvist;

// Drives the e-invoice dialog through key presses and checks which choices it allows, returns and
// remembers. Settings are written before a dialog is built, because its fields start from them.
// The first test walks one dialog from opening to acceptance, then builds a second in the same
// environment to see the choices come back. The second test builds a dialog per table row without
// showing it, and checks only the send and test boxes.
TEST(TfrmLavEFakturaTest, KeysChooseAndNemKontoWithOioXmlGreysOk) {
    test::TempEnvironment env;
    RegIni().writeInteger("Faktura", "Strafrente", 5);
    TfrmLavEFaktura dlg(QStringLiteral("Xomilo"), 1, env.root() + QStringLiteral("Brugerdata/"));
    dlg.show();
    dlg.activateWindow();
    // Focus and Alt keys work only in an active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Lav elektronisk bilag");
    EXPECT_EQ(dlg.lblVANS->text(), "Xomilo");
    EXPECT_EQ(dlg.txtEFakMappe->text(), env.root() + "Brugerdata/");
    EXPECT_EQ(dlg.updStrafrente->value(), 5);

    // NemKonto, then OIOXML: OK greys; back to OIOUBL: OK again.
    dlg.cmbBetMaade->setFocus();
    QTest::keyClick(dlg.cmbBetMaade, Qt::Key_End);
    EXPECT_EQ(dlg.cmbBetMaade->currentText(), "NemKonto");
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    // Tab goes to the dialog, which moves the focus on; the asserts pin the order payment way,
    // penalty rate, format.
    QTest::keyClick(&dlg, Qt::Key_Tab);
    ASSERT_TRUE(dlg.updStrafrente->hasFocus());
    // One step up turns the stored 5 into the 6 expected from Valg() and the settings below.
    QTest::keyClick(dlg.updStrafrente, Qt::Key_Up);
    QTest::keyClick(&dlg, Qt::Key_Tab);
    ASSERT_TRUE(dlg.cmbEFormat->hasFocus());
    QTest::keyClick(dlg.cmbEFormat, Qt::Key_Down);
    EXPECT_EQ(dlg.FormatTekst(), "OIOXML");
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    QTest::keyClick(dlg.cmbEFormat, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible()) << "Enter does not pass a greyed OK";
    QTest::keyClick(dlg.cmbEFormat, Qt::Key_Up);
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    // With Xomilo both boxes show; the send box by its key.
    EXPECT_FALSE(dlg.chkSend->isHidden());
    EXPECT_FALSE(dlg.chkTest->isHidden());
    QTest::keyClick(dlg.cmbEFormat, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.chkSend->isChecked(); })) << "a mnemonic clicks a moment later";
    QTest::keyClick(dlg.cmbEFormat, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));

    // Accepting only hides the dialog, so its choices can still be read.
    const TEBilagValg v = dlg.Valg();
    EXPECT_EQ(v.BetMaade, 2);
    EXPECT_EQ(v.Strafrente, 6);
    EXPECT_TRUE(v.Send);
    EXPECT_EQ(dlg.Format(), 0);
    // Kept for the next time.
    EXPECT_EQ(RegIni().readInteger("Faktura", "BetMaade", 0), 2);
    EXPECT_EQ(RegIni().readInteger("Faktura", "Strafrente", 0), 6);
    EXPECT_TRUE(RegIni().readBool("Faktura", "EFakSend", false));
    // Built with an empty folder argument, so the folder expected below can only come from what
    // the first dialog stored.
    TfrmLavEFaktura igen(QStringLiteral("Xomilo"), 1, QString());
    EXPECT_EQ(igen.cmbBetMaade->currentIndex(), 2);
    EXPECT_TRUE(igen.chkSend->isChecked());
    EXPECT_EQ(igen.txtEFakMappe->text(), env.root() + "Brugerdata/");
}

TEST(TfrmLavEFakturaTest, SendAndTestBoxesFollowProviderWayAndFormat) {
    const struct {
        const char* udbyder;
        int maade;
        int format;
        // Expected visibility of each box. For example, "Anden" with way 2 and format 0 hides the
        // send box but shows the test box.
        bool send, test;
    } tilfaelde[] = {
        {"Xomilo", 0, 1, true, true},       {"Digital Cab", 1, 1, true, false}, {"Digital Cab", 1, 0, true, true},
        {"Anden", 1, 1, true, false},       {"Anden", 0, 0, true, true},        {"Anden", 2, 0, false, true},
        {"Norvane NemHandel", 0, 1, false, false},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.udbyder) + " " + std::to_string(t.maade) + " " + std::to_string(t.format));
        // A new environment per row keeps one row's settings from reaching the next.
        test::TempEnvironment env;
        // Both ticks are stored as set, so an unticked send box must be the dialog's doing.
        RegIni().writeBool("Faktura", "EFakSend", true);
        RegIni().writeBool("Faktura", "EFakTest", true);
        RegIni().writeInteger("Faktura", "EFormat", t.format);
        TfrmLavEFaktura dlg(QString::fromUtf8(t.udbyder), t.maade, QString());
        // isHidden() is used because isVisible() would be false for both boxes in a dialog never
        // shown.
        EXPECT_EQ(!dlg.chkSend->isHidden(), t.send);
        EXPECT_EQ(dlg.chkSend->isChecked(), t.send) << "a hidden send box is unticked";
        EXPECT_EQ(!dlg.chkTest->isHidden(), t.test);
        EXPECT_TRUE(dlg.Valg().Test) << "a hidden test box keeps its tick";
    }
}

// The payment and debt-collection dialogs driven by the keyboard.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "documents/forms/frm_betaling.h"
#include "documents/forms/frm_inkasso.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "platform/reg_ini.h"

// Both settings must be written before the dialog is built, since the bank and its account are
// expected as soon as it opens. Each bank has its own account entry, so changing the bank also
// changes the account shown.
TEST(TfrmBetalingTest, KeepsBankAndAccountAndClosesOnlyOnAValidAccount) {
    kvist::test::TempEnvironment env;
    kvist::RegIni().writeString("Betaling", "Bank", "Nordea");
    kvist::RegIni().writeString("Betaling", "BetalingskontoNordea", "1111-2222222");
    kvist::ScriptetSvarer svarer;
    kvist::TfrmBetaling dlg(QStringLiteral("9999 1234567"), svarer);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Elektronisk betaling"));
    EXPECT_EQ(dlg.cmbBank->count(), 6);
    EXPECT_EQ(dlg.Bank(), QStringLiteral("Nordea"));
    EXPECT_EQ(dlg.Konto(), QStringLiteral("1111-2222222"));

    // Up to Jyske Bank, which has no account kept: the company's.
    dlg.cmbBank->setFocus();
    // One step up from Nordea. With no entry for this bank, the field falls back to the account
    // given to the constructor, not the Nordea one.
    QTest::keyClick(dlg.cmbBank, Qt::Key_Up);
    EXPECT_EQ(dlg.Bank(), QStringLiteral("Jyske Bank"));
    EXPECT_EQ(dlg.Konto(), QStringLiteral("9999 1234567"));

    QTest::keyClick(&dlg, Qt::Key_Tab);
    ASSERT_TRUE(dlg.txtKonto->hasFocus());
    dlg.txtKonto->selectAll();
    // Four digits, one short of the five typed further down, so Return must be refused.
    QTest::keyClicks(dlg.txtKonto, "1234");
    QTest::keyClick(dlg.txtKonto, Qt::Key_Return);
    EXPECT_EQ(svarer.beskeder(), QStringList{"Den angivne Konto, \"1234\", er ikke gyldig."});
    // A result of 0 is also what QDialog gives for a rejected dialog, so only visibility shows
    // that it is still open.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    // Kept all the same.
    EXPECT_EQ(kvist::RegIni().readString("Betaling", "Bank", {}), QStringLiteral("Jyske Bank"));
    // The entry name ends in the bank's name without its space: "Jyske Bank" gives
    // BetalingskontoJyskeBank.
    EXPECT_EQ(kvist::RegIni().readString("Betaling", "BetalingskontoJyskeBank", {}), QStringLiteral("1234"));

    // The refused text is left in the field, so one more digit turns 1234 into 12345.
    QTest::keyClick(dlg.txtKonto, Qt::Key_5);
    QTest::keyClick(dlg.txtKonto, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(kvist::RegIni().readString("Betaling", "BetalingskontoJyskeBank", {}), QStringLiteral("12345"));
    // Still the one message from the first attempt: the second Return raised none.
    EXPECT_EQ(svarer.beskeder().size(), 1);
}

TEST(TfrmInkassoTest, FileFieldsFollowTheTypeAndAreKeptOnOK) {
    kvist::test::TempEnvironment env;
    int valgt = 0;
    // Stands in for the card picker and counts its calls. The card comes back as comma text, with
    // the e-mail address in field 8.
    kvist::TfrmInkasso dlg([&valgt](QWidget*) {
        ++valgt;
        QStringList kort(12);
        kort[1] = QStringLiteral("Advokat");
        kort[8] = QStringLiteral("sag@advokat.dk");
        return std::optional<QString>(kvist::SkrivKommatekst(kort));
    });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Inkasso"));
    EXPECT_EQ(dlg.Type(), 0);
    // Type 0 hides the file panel. The check means something only once the window is shown, as
    // children of a hidden window are never visible.
    EXPECT_FALSE(dlg.panFil->isVisible());
    EXPECT_EQ(dlg.dtpDato->date(), kvist::SerialToQDate(kvist::Today()));
    EXPECT_EQ(dlg.Morarente(), QStringLiteral("0,0"));
    EXPECT_EQ(dlg.Gebyr(), QStringLiteral("0,00"));

    dlg.cmbType->setFocus();
    QTest::keyClick(dlg.cmbType, Qt::Key_Down);
    EXPECT_EQ(dlg.Type(), 1);
    EXPECT_TRUE(dlg.panFil->isVisible());

    // The amount fields drop what is no digit or separator; the fees become an amount when left.
    dlg.txtGebyr->setFocus();
    dlg.txtGebyr->selectAll();
    // The "a" is dropped, leaving 100; the decimals come only when Tab moves the focus away.
    QTest::keyClicks(dlg.txtGebyr, "1a00");
    EXPECT_EQ(dlg.Gebyr(), QStringLiteral("100"));
    QTest::keyClick(dlg.txtGebyr, Qt::Key_Tab);
    EXPECT_EQ(dlg.Gebyr(), QStringLiteral("100,00"));
    dlg.txtMorarente->setFocus();
    dlg.txtMorarente->selectAll();
    QTest::keyClicks(dlg.txtMorarente, "7,5%");
    EXPECT_EQ(dlg.Morarente(), QStringLiteral("7,5"));

    // "...": the picked card's e-mail address.
    dlg.btnEmail->setFocus();
    QTest::keyClick(dlg.btnEmail, Qt::Key_Space);
    EXPECT_EQ(valgt, 1);
    EXPECT_EQ(dlg.Email(), QStringLiteral("sag@advokat.dk"));

    QTest::keyClick(dlg.txtMorarente, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // The default of -1 makes a missing entry fail the check instead of passing for a type.
    EXPECT_EQ(kvist::RegIni().readInteger("Faktura", "Inkassotype", -1), 1);
    EXPECT_EQ(kvist::RegIni().readString("Faktura", "Morarente", {}), QStringLiteral("7,5"));
    EXPECT_EQ(kvist::RegIni().readString("Faktura", "Gebyr", {}), QStringLiteral("100,00"));
    EXPECT_EQ(kvist::RegIni().readString("Faktura", "InkassoEmail", {}), QStringLiteral("sag@advokat.dk"));

    // The next time it opens as it was left; Cancel keeps nothing.
    kvist::TfrmInkasso igen({});
    EXPECT_EQ(igen.Type(), 1);
    EXPECT_EQ(igen.Gebyr(), QStringLiteral("100,00"));
    // This dialog is never shown, so isVisible would be false anyway; isVisibleTo tells whether
    // the button itself is hidden, as it is without a picker.
    EXPECT_FALSE(igen.btnEmail->isVisibleTo(&igen));
    igen.cmbType->setCurrentIndex(0);
    igen.reject();
    // Still 1 from the accepted dialog, not the 0 chosen before the reject.
    EXPECT_EQ(kvist::RegIni().readInteger("Faktura", "Inkassotype", -1), 1);
}

/*
 * Drives the VAT code dialog and its rate dialog with simulated clicks and keys, then checks the
 * controls, the recorded messages and the lines held by the Momskoder object. The tests of the VAT
 * dialog hand it a stub account picker, so no account list is needed. Message boxes are answered
 * by a scripted object that must be installed before the dialog raises one, and the rate dialog by
 * a timer that must be queued before the click that opens it. Dates are day serials, so adding 1
 * to one means the next day.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "foundation/dates.h"
#include "platform/gui/message_boxes.h"
#include "sets/forms/frm_afgift.h"
#include "sets/forms/frm_sats.h"
#include "common/access_keys.h"

using namespace kvist;

namespace {

// Serial 45292, the same number the rate lines below carry as their start date.
const double kStart = EncodeDate(2024, 1, 1);

// One sales line (S) and one purchase line (K). Opened at index 0, the dialog shows them together:
// code U25 from the first, purchase account 66200 from the second.
Momskoder standard() {
    Momskoder m;
    m.indlaesLinjer({"U25,25,45292,66100,Moms,S,0", "I25,25,45292,66200,Moms,K,0"}, {});
    return m;
}

// The lambda copies both pointers, not the text, so pass string literals or other text that
// outlives the dialog.
KontoVaelger vaelger(const char* nummer, const char* navn) {
    return [=](QWidget*, const QString&, QString& nr, QString& n) {
        nr = QString::fromUtf8(nummer);
        n = QString::fromUtf8(navn);
        return true;
    };
}

// Answers the next rate dialog that opens: types the rate, sets the date, presses OK.
void svarSatsDialog(const QString& sats, double dato, bool* set = nullptr) {
    // The click that opens the rate dialog does not return until that dialog closes, so the answer
    // is queued first and runs inside the dialog's own event loop. Capturing by value matters
    // because this function has returned by then.
    QTimer::singleShot(0, [=] {
        auto* dlg = qobject_cast<TfrmSats*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        if (set) *set = true;
        dlg->txtSats->clear();
        QTest::keyClicks(dlg->txtSats, sats);
        dlg->dtpStartDato->setDate(SerialToQDate(dato));
        QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        if (dlg->isVisible()) dlg->reject(); // a refused date: leave the dialog
    });
}

} // namespace

TEST(FrmAfgiftTest, NewAbroadCodeWithTwoRates) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    Momskoder m = standard();
    // Index -1 opens the dialog for a new code; 0 or higher edits an existing one.
    TfrmAfgift dlg(m, -1, kStart, vaelger("66300", "EU-moms"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ny moms"));
    EXPECT_EQ(dlg.grpKoeb->title(), QStringLiteral(" Købsmoms "));
    QTest::keyClicks(dlg.txtNavn, "EU ydelser");
    // Choosing the abroad type retitles the sales group and locks the purchase code, which from
    // then on follows the sales code with a "*" in front.
    dlg.cmbMomsType->setCurrentIndex(1);
    EXPECT_EQ(dlg.grpSalg->title(), QStringLiteral(" Moms af køb mv. i udlandet "));
    EXPECT_FALSE(dlg.txtKodeKoeb->isEnabled());
    QTest::keyClicks(dlg.txtKodeSalg, "EUY");
    EXPECT_EQ(dlg.txtKodeKoeb->text(), QStringLiteral("*EUY"));

    svarSatsDialog("25", kStart);
    QTest::mouseClick(dlg.btnTilfoej, Qt::LeftButton);
    // A second rate on the same day is refused; a day later it is taken.
    svarSatsDialog("26", kStart);
    QTest::mouseClick(dlg.btnTilfoej, Qt::LeftButton);
    ASSERT_EQ(dlg.lwSatser->topLevelItemCount(), 1);
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_TRUE(
        svar.beskeder()[0].startsWith("Startdatoen på denne momssats, skal ligge efter d. 01-01-2024"));
    svarSatsDialog("26", kStart + 1);
    QTest::mouseClick(dlg.btnTilfoej, Qt::LeftButton);
    ASSERT_EQ(dlg.lwSatser->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.lwSatser->topLevelItem(1)->text(1), QStringLiteral("02-01-2024"));

    // Both buttons get the same answer from the stub, which is why 66300 stands in the S lines and
    // the K lines below.
    QTest::mouseClick(dlg.btnSalgskonto, Qt::LeftButton);
    QTest::mouseClick(dlg.btnKoebsKonto, Qt::LeftButton);
    EXPECT_EQ(dlg.lblKontonavnS->text(), QStringLiteral("EU-moms"));
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Skips the two standard lines. Two rates times two sides gives four new lines, the sales side
    // first, with 45293 as the second rate's start.
    EXPECT_EQ(
        m.filLinjer().mid(2),
        (QStringList{"EUY,25,45292,66300,\"EU ydelser\",S,1", "EUY,26,45293,66300,\"EU ydelser\",S,1",
                     "*EUY,25,45292,66300,\"EU ydelser\",K,1", "*EUY,26,45293,66300,\"EU ydelser\",K,1"}));
}

TEST(FrmAfgiftTest, FirstRateCanOnlyGoByDeleteKeyAndCodeWithoutRateIsRefused) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    Momskoder m = standard();
    TfrmAfgift dlg(m, 0, kStart, vaelger("1", "x"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Rediger moms"));
    EXPECT_EQ(dlg.txtKodeSalg->text(), QStringLiteral("U25"));
    EXPECT_EQ(dlg.lblKontonrK->text(), QStringLiteral("66200"));
    ASSERT_EQ(dlg.lwSatser->topLevelItemCount(), 1);
    // With the only rate selected, the remove button stays off while the Delete key still takes
    // the rate out, which is how the list gets empty for the OK check.
    dlg.lwSatser->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(dlg.btnRediger->isEnabled());
    EXPECT_FALSE(dlg.btnFjern->isEnabled());
    QTest::keyClick(dlg.lwSatser, Qt::Key_Delete);
    EXPECT_EQ(dlg.lwSatser->topLevelItemCount(), 0);
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst, QStringLiteral("Der skal angives mindst een momssats."));
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Rediger moms"));
    EXPECT_EQ(m.linjer.size(), 2u); // nothing written
}

TEST(FrmSatsTest, FirstRateAfterSetStartAsksAndYesMovesIt) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // Day 59 after 1 January 2024 is 29 February, later than the set's start, so OK has to ask.
    TfrmSats dlg("Moms", "25", kStart + 59, nullptr, kStart, true);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Tilføj sats"));
    EXPECT_TRUE(dlg.txtNavn->isReadOnly());
    // Each answer is queued before its click, since the question is raised and answered during the
    // click. Cancel leaves the dialog unaccepted, so the second click asks again and index 1 below
    // is that second question.
    svar.svar(IDCANCEL);
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    svar.svar(IDYES);
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.startdato(), kStart);
    EXPECT_EQ(svar.spurgt()[1].titel, QStringLiteral("Startdato"));
    // The rate box takes digits and the decimal comma only.
    dlg.txtSats->clear();
    QTest::keyClicks(dlg.txtSats, "1a2,5%");
    EXPECT_EQ(dlg.txtSats->text(), QStringLiteral("12,5"));
    // The date keys: the small letters "d" today and "g" yesterday; a capital changes nothing.
    dlg.show();
    dlg.dtpStartDato->setFocus();
    const QDate dagen(2020, 5, 17);
    for (const auto& [tast, efter] : {std::pair{'D', dagen}, std::pair{'G', dagen}, std::pair{'d', QDate::currentDate()},
                                      std::pair{'g', QDate::currentDate().addDays(-1)}}) {
        // Reset on each pass, so a capital that changes nothing is told apart from a date left by
        // the pass before.
        dlg.dtpStartDato->setDate(dagen);
        QTest::keyClick(dlg.dtpStartDato, tast);
        EXPECT_EQ(dlg.dtpStartDato->date(), efter) << tast;
    }
}

// "Ny moms" gives each labelled field and button its own access key, so Alt+Y reaches the type
// and Alt+T still adds a rate.
TEST(FrmAfgiftTest, AccessKeysAreUniqueAndReachTheirControls) {
    Momskoder m = standard();
    TfrmAfgift dlg(m, -1, kStart, vaelger("1", "x"));
    dlg.show();
    dlg.activateWindow();
    // Keyboard focus counts only in an active window, so hasFocus below would stay false without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const QStringList delte = test::DelteAdgangstaster(dlg, false);
    EXPECT_TRUE(delte.isEmpty()) << delte.join("; ").toStdString();

    // Focus starts in another field, so finding it on the type box proves that Alt+Y moved it.
    dlg.txtNavn->setFocus();
    QTest::keyClick(&dlg, Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.cmbMomsType->hasFocus(); }));
}

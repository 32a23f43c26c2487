/*
 * Exercises the dialog that appears when a set does not balance: the three choices stop, repair
 * and go on, what each leaves behind, and its use from TjekRegnskab. SkaevtSaet builds a set on
 * disk that is 50,00 out of balance, and the tests pick a choice by widget name and press OK. The
 * repair changes the set's files and then reports through the installed message answerer, so a
 * scripted one must be in place before OK is pressed. The restore flag and the installed dialog
 * are process-wide and are reset by the tests that set them.
 */
#include "ledger/integrity_fixture.h"

#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/control_file_write.h"
#include "ledger/forms/frm_ubalance.h"
#include "ledger/integrity.h"
#include "platform/gui/message_boxes.h"
#include "sets/control_file.h"
#include "sets/set_files.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace kvist {
namespace {

using test::SaetMappe;

constexpr double Jan5 = 45296;

// A set of 2024 with 50,00 posted on one side only on 5 January.
class SkaevtSaet : public SaetMappe {
public:
    // Chart and postings agree on the error: -100,00 + 150,00 and -10000 + 15000 both give 50,00.
    // The control file comes last because it records the sizes of the posting files, which must be
    // final by then.
    SkaevtSaet() {
        skrivLinjer(QStringLiteral("kontoplan.dat"),
                    {R"(1000,Salg,Drift,,,,,"-100,00",,1)", R"(5000,Bank,Status,,,,,"150,00",)"});
        post(1000, Jan5, -10000, 1);
        post(5000, Jan5, 15000, 2);
        skrivLinjer(QStringLiteral("status.dat"), {QStringLiteral("AntalPoster=2")});
        skrivLinjer(QStringLiteral("regnskab.dat"),
                    {QStringLiteral("Start=45292"), QStringLiteral("Slut=45656")});
        SkrivKontrolfil(mappe(), QStringLiteral("k"));
    }
};

// Looks a widget up by object name. A function that returns a value cannot use ASSERT_NE, so a
// missing widget is reported and null is returned.
template <typename T> T* barn(QWidget& w, const char* navn) {
    T* c = w.findChild<T*>(QString::fromLatin1(navn));
    EXPECT_NE(c, nullptr) << navn;
    return c;
}

TEST(FrmUbalanceTest, OKFoersteNaarEtValgErTruffet) {
    SkaevtSaet s;
    TfrmUbalance dlg(s.mappe(), QStringLiteral("Difference: 50,00"), QStringLiteral("k"));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Regnskabet balancerer ikke"));
    EXPECT_EQ(barn<QLabel>(dlg, "lblUbal")->text(),
              QStringLiteral("Kvistborg fandt en ubalance i regnskabet. Difference: 50,00"));
    EXPECT_EQ(barn<QGroupBox>(dlg, "grpUbal")->title(), QStringLiteral(" Du har følgende muligheder: "));
    auto* ok = barn<QPushButton>(dlg, "btnOK");
    EXPECT_FALSE(ok->isEnabled());
    for (const char* o : {"optAfbryd", "optReparer", "optFortsaet"})
        EXPECT_FALSE(barn<QRadioButton>(dlg, o)->isChecked()) << o;
    // Without a choice the dialog stays.
    dlg.reject();
    // reject() and close() are the two ways out past OK, and both are refused until a choice is
    // made.
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    barn<QRadioButton>(dlg, "optFortsaet")->click();
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.afbryd());
    EXPECT_FALSE(s.findes(QStringLiteral("99998.dat"))) << "going on changes nothing";
}

TEST(FrmUbalanceTest, AfbrydStopperOgErSpaerretUnderGendannelse) {
    SkaevtSaet s;
    {
        TfrmUbalance dlg(s.mappe(), QString(), QString());
        dlg.show();
        barn<QRadioButton>(dlg, "optAfbryd")->click();
        barn<QPushButton>(dlg, "btnOK")->click();
        EXPECT_TRUE(dlg.afbryd());
    }
    // Set before the dialog is built, so that its constructor can see the flag.
    globals().GendannelseIGang = true;
    TfrmUbalance dlg(s.mappe(), QString(), QString());
    EXPECT_FALSE(barn<QRadioButton>(dlg, "optAfbryd")->isEnabled());
    globals().GendannelseIGang = false;
}

TEST(FrmUbalanceTest, ReparerPostererOgViserRapporten) {
    SkaevtSaet s;
    ScriptetSvarer svarer;
    // Declared after svarer and thus destroyed before it, so the installed answerer does not
    // outlive the object it points to.
    InstalleretSvarer installeret(svarer);
    TfrmUbalance dlg(s.mappe(), QStringLiteral("Difference: 50,00"), QStringLiteral("k"));
    dlg.show();
    barn<QRadioButton>(dlg, "optReparer")->click();
    barn<QPushButton>(dlg, "btnOK")->click();
    EXPECT_FALSE(dlg.afbryd());
    EXPECT_FALSE(dlg.isVisible());
    // 96 bytes is one posting record: the imbalance lies on a single day and takes a single
    // posting.
    EXPECT_EQ(s.laes(QStringLiteral("99998.dat")).size(), 96);
    EXPECT_EQ(barn<QLabel>(dlg, "lbldato")->text(), QStringLiteral("Kørt"));
    EXPECT_EQ(barn<QLabel>(dlg, "lblAntal")->text(), QStringLiteral("1 rettelse(r) udført"));
    auto* pb = barn<QProgressBar>(dlg, "pbStatus");
    EXPECT_EQ(pb->value(), pb->maximum());
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].art, BeskedSpoergsmaal::Art::MessageBoxXL);
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Information"));
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              QStringLiteral("Kvistborg fandt 1 ubalance(r):\r\n\r\n05-01-2024: 50,00\r\n\r\n"
                             "som blev posteret på konto 99998."));
    // The control file was written with the set's password, and the set is in order.
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe(), nullptr);
    EXPECT_EQ(tjek.kode, rfOK);
    EXPECT_EQ(tjek.adgangskode, QStringLiteral("k"));
}

TEST(FrmUbalanceTest, TjekRegnskabMedDialogenInstalleret) {
    SkaevtSaet s;
    InstallerUbalanceDialog();
    // The modal dialog is answered as a user would: choose "Reparér" and press OK.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfrmUbalance*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QRadioButton*>(QStringLiteral("optReparer"))->click();
        dlg->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    // svarer is passed for the check's own questions and also installed for the message box that
    // the dialog opens by itself.
    EXPECT_TRUE(TjekRegnskab(s.mappe(), true, svarer));
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr).kode, rfOK);
    // Removes the dialog again, so that later tests in the process do not open a window.
    SaetUbalanceDialog(nullptr);
}

} // namespace
} // namespace kvist

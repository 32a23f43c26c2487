#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "platform/gui/window_activation.h"

namespace {

struct NestetLukning {
    const char* navn;
    bool lukkerEjeren; // the nested dialog's button ends its owner too, as a "stop" does
};

} // namespace

// A dialog opened from a dialog: when it closes, the window below it has the keyboard (its field
// with the focus again), also when its button ends the dialog that opened it at once.
TEST(AktiveringVedLukningTest, TheWindowBelowGetsTheKeyboardWhenANestedDialogCloses) {
    const std::unique_ptr<QObject> filter(kvist::InstallerAktiveringVedLukning(*qApp));
    for (const NestetLukning& t : {NestetLukning{"lukker sin ejer", true}, NestetLukning{"lukker sig selv", false}}) {
        SCOPED_TRACE(t.navn);
        QWidget hoved;
        auto* hovedFelt = new QLineEdit(&hoved);
        (new QVBoxLayout(&hoved))->addWidget(hovedFelt);
        hoved.show();
        hoved.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hoved));
        hovedFelt->setFocus();

        QDialog ejer(&hoved);
        auto* ejerFelt = new QLineEdit(&ejer);
        (new QVBoxLayout(&ejer))->addWidget(ejerFelt);
        QDialog nestet(&ejer);
        auto* afbryd = new QPushButton(QStringLiteral("Afbryd"), &nestet);
        QObject::connect(afbryd, &QPushButton::clicked, &nestet, &QDialog::accept);
        bool nestetAktiv = false;
        QTimer::singleShot(0, &ejer, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ejer));
            ejerFelt->setFocus();
            QTimer::singleShot(0, &nestet, [&] {
                nestetAktiv = QTest::qWaitForWindowActive(&nestet);
                afbryd->click();
            });
            nestet.exec();
            if (t.lukkerEjeren) ejer.reject();
        });
        if (t.lukkerEjeren) {
            ejer.exec();
            ASSERT_TRUE(nestetAktiv);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &hoved; }));
            EXPECT_EQ(QApplication::focusWidget(), hovedFelt);
        } else {
            ejer.open();
            ASSERT_TRUE(QTest::qWaitFor([&] { return nestetAktiv && !nestet.isVisible(); }));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &ejer; }));
            EXPECT_EQ(QApplication::focusWidget(), ejerFelt);
            ejer.reject();
        }
    }
}

namespace {

struct Lukning {
    const char* navn;
    bool modal;
    bool programmetForan; // the program was the active application as the window closed
    bool hovedvinduetFaar; // the main window gets the keyboard back
};

// Lets the events posted so far be handled, and those they post in turn (the window system's
// activation after a window asks for the keyboard).
void afvikl() {
    for (int runde = 0; runde < 2; ++runde) {
        bool naaet = false;
        QTimer::singleShot(0, qApp, [&] { naaet = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return naaet; }));
    }
}

} // namespace

// A window that closes itself (a progress or message window) gives the keyboard back to the main
// window only when it was modal and the program was in front as it closed: one that closes while
// the user works in another program takes nothing from that program.
TEST(AktiveringVedLukningTest, TheKeyboardGoesBackOnlyWhenTheProgramWasInFront) {
    bool foran = true;
    const std::unique_ptr<QObject> filter(kvist::InstallerAktiveringVedLukning(*qApp, [&] { return foran; }));
    for (const Lukning& t : {Lukning{"modal, programmet foran", true, true, true},
                             Lukning{"modal, et andet program foran", true, false, false},
                             Lukning{"ved siden af, programmet foran", false, true, false}}) {
        SCOPED_TRACE(t.navn);
        foran = true;
        QWidget hoved;
        hoved.show();
        hoved.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &hoved; }));
        QDialog fremskridt(&hoved);
        if (t.modal)
            fremskridt.open();
        else
            fremskridt.show();
        fremskridt.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &fremskridt; }));
        foran = t.programmetForan;
        fremskridt.hide();
        afvikl();
        if (t.hovedvinduetFaar)
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &hoved; }));
        else
            EXPECT_NE(QApplication::activeWindow(), &hoved);
    }
}

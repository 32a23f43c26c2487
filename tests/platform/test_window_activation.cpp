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

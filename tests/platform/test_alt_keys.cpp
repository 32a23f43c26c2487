#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "platform/gui/alt_keys.h"

namespace {

struct AltFelt {
    const char* navn;
    std::function<QWidget*(QWidget*)> lav;
    std::function<QString(QWidget*)> tekst;
};

const AltFelt kAltFelter[] = {
    {"linje", [](QWidget* p) { return new QLineEdit(p); }, [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
    {"tekst", [](QWidget* p) { return new QPlainTextEdit(p); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
    {"liste",
     [](QWidget* p) {
         auto* c = new QComboBox(p);
         c->setEditable(true);
         return c;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"tal", [](QWidget* p) { return new QSpinBox(p); }, [](QWidget* w) { return static_cast<QSpinBox*>(w)->text(); }},
};

// A key with its text, as the keyboard gives it: the key code, the text and the modifiers.
void tryk(QWidget* w, Qt::Key tast, const QString& tekst, Qt::KeyboardModifiers m) {
    QTest::sendKeyEvent(QTest::Click, w, tast, tekst, m);
}

} // namespace

// In every kind of field Alt with a letter no control owns types nothing, Alt with a letter a
// button owns presses the button, and AltGr (Ctrl+Alt, or the X keyboard's group switch) still
// types its characters.
TEST(AltUdenTastningTest, AltWithALetterNeverTypesAndAltGrStillDoes) {
    const std::unique_ptr<QObject> filter(kvist::InstallerAltUdenTastning(*qApp));
    for (const AltFelt& f : kAltFelter) {
        SCOPED_TRACE(f.navn);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        QWidget* felt = f.lav(&d);
        l->addWidget(felt);
        auto* ok = new QPushButton(QStringLiteral("&Gem"), &d);
        l->addWidget(ok);
        int trykket = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++trykket; });
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        felt->setFocus();
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);

        tryk(fokus, Qt::Key_1, QStringLiteral("1"), Qt::NoModifier);
        const QString skrevet = f.tekst(felt);
        ASSERT_TRUE(skrevet.contains(u'1'));
        for (const auto& [tast, tekst] :
             {std::pair{Qt::Key_Q, "q"}, {Qt::Key_O, "o"}, {Qt::Key_AE, "æ"}, {Qt::Key_2, "2"}, {Qt::Key_Period, "."}}) {
            tryk(fokus, tast, QString::fromUtf8(tekst), Qt::AltModifier);
            tryk(fokus, tast, QString::fromUtf8(tekst).toUpper(), Qt::AltModifier | Qt::ShiftModifier);
        }
        EXPECT_EQ(f.tekst(felt), skrevet);

        QTest::keyClick(fokus, Qt::Key_G, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return trykket == 1; }));
        EXPECT_EQ(f.tekst(felt), skrevet);

        // The spin box takes figures only.
        if (qobject_cast<QSpinBox*>(felt)) continue;
        tryk(fokus, Qt::Key_At, QStringLiteral("@"), Qt::GroupSwitchModifier);
        tryk(fokus, Qt::Key_E, QStringLiteral("€"), Qt::ControlModifier | Qt::AltModifier);
        tryk(fokus, Qt::Key_BraceLeft, QStringLiteral("{"), Qt::AltModifier | Qt::GroupSwitchModifier);
        EXPECT_EQ(f.tekst(felt), skrevet + QStringLiteral("@€{"));
    }
}

// An open menu still chooses its entry by its letter with Alt held.
TEST(AltUdenTastningTest, AnOpenMenuStillChoosesByItsLetter) {
    const std::unique_ptr<QObject> filter(kvist::InstallerAltUdenTastning(*qApp));
    QWidget w;
    w.show();
    QMenu menu(&w);
    menu.addAction(QStringLiteral("&Første"));
    QAction* anden = menu.addAction(QStringLiteral("&Anden"));
    QAction* valgt = nullptr;
    QObject::connect(&menu, &QMenu::triggered, [&](QAction* a) { valgt = a; });
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(valgt, anden);
}

#include <gtest/gtest.h>

#include <QString>

#include "foundation/krog.h"

using namespace kvist;

TEST(KrogTest, ASetHookIsCalledWithItsArgumentsAndGivesItsResult) {
    int kaldt = 0;
    Krog<void(int)> tael = [&](int n) { kaldt += n; };
    ASSERT_TRUE(static_cast<bool>(tael));
    tael(2);
    tael(3);
    EXPECT_EQ(kaldt, 5);

    Krog<bool(QString&, int)> udfyld = [](QString& tekst, int n) {
        tekst = QString::number(n);
        return n > 0;
    };
    QString tekst;
    EXPECT_TRUE(udfyld(tekst, 7));
    EXPECT_EQ(tekst, QStringLiteral("7"));
    EXPECT_FALSE(udfyld(tekst, 0));

    // The function itself can be handed on, and a hook can be emptied again.
    const std::function<void(int)> videre = tael.funktion();
    videre(1);
    EXPECT_EQ(kaldt, 6);
    tael = nullptr;
    EXPECT_FALSE(static_cast<bool>(tael));
}

#ifndef NDEBUG
// A call of a hook nobody set stops a debug build with a message naming the hook's type, so a test
// that reaches a command whose hook the window forgot fails instead of passing with a command that
// does nothing.
TEST(KrogDeathTest, AnUnsetHookStopsTheProgramWhenCalled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Krog<void()> ingen;
    EXPECT_FALSE(static_cast<bool>(ingen));
    EXPECT_DEATH(ingen(), "Intern fejl: en krog blev kaldt.*void \\(\\)");
    const Krog<QString(int)> ingenTekst;
    EXPECT_DEATH(ingenTekst(1), "Intern fejl: en krog blev kaldt.*QString \\(int\\)");
}
#endif

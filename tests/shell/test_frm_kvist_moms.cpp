// "Opdater momskonti..." in the main window over a real set: where the user finds it, when it is
// on, and the settlement lines it writes into the open journal.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class MomsIVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        HovedvindueTest::TearDown();
        setNowForTests(std::nullopt);
    }
};

TEST_F(MomsIVindueTest, KommandoenStaarIKassekladdemenuenOgSkriverLinjerne) {
    setNowForTests(EncodeDate(2025, 4, 20));
    // Sales VAT of the first quarter not yet moved.
    const QString mappe = lavRegnskab(QStringLiteral("Moms ApS"), {kontantsalg(66100, -12345), kontantsalg(55000, 12345)});
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    QAction* act = handling("actOpdaterMomskonti");
    ASSERT_NE(act, nullptr);
    QMenu* kladdeMenu = window->findChild<QMenu*>(QStringLiteral("mnuKladde"));
    ASSERT_NE(kladdeMenu, nullptr);
    EXPECT_TRUE(kladdeMenu->actions().contains(act));
    EXPECT_EQ(act->text(), QStringLiteral("Opdater momskonti..."));
    window->OpdaterHandlinger();
    EXPECT_FALSE(act->isEnabled()) << "without a set";

    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Moms ApS"), mappe));
    window->OpdaterHandlinger();
    EXPECT_TRUE(act->isEnabled());

    svarer.nulstil();
    svarer.svar(IDOK); // what will happen
    svarer.svar(IDOK); // the lines were written
    svarer.svar(IDNO); // no lock
    act->trigger();
    TKladde& k = window->kladde();
    ASSERT_EQ(k.AntalLinjer(), 2) << svarer.beskeder().join('\n').toStdString();
    EXPECT_EQ(k.Celle(KladdeKolTekst, 1), QStringLiteral("MP: Momsafregning 1. kvartal"));
    EXPECT_EQ(k.Celle(KladdeKolDato, 1), QStringLiteral("31-03-2025"));
    EXPECT_EQ(k.Celle(k.Kol().Konto, 1), QStringLiteral("66100"));
    EXPECT_EQ(k.Celle(k.Kol().Konto, 2), QStringLiteral("66800"));
    EXPECT_TRUE(k.Aendret());
    EXPECT_EQ(svarer.beskeder().at(1),
              QStringLiteral("Kvistborg oprettede 2 linjer i kassekladden til opdatering af dine momskonti."));
}

} // namespace

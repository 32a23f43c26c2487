// A set whose card and item files are damaged, opened by the real window at start: the damage is
// named once, "Ja" opens the set with what can be read, and the card and item pages fill without a
// box per garbage line and without asking a rate for a currency read from the damage.
#include <QAbstractItemModel>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "common/record_fixtures.h"
#include "foundation/codepage.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class BeskadigedeKortOgVarerTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        lukUdenAtGemme();
        test::HovedvindueTest::TearDown();
    }
};

TEST_F(BeskadigedeKortOgVarerTest, TheDamageIsNamedOnceAndThePagesFillWithWhatCanBeRead) {
    const QString mappe = AddBackslash(lavRegnskab(QStringLiteral("Skadefirma")));
    KortLister k;
    for (const char* nr : {"1", "2", "3"}) {
        k.KortListe << test::Kortpost({{KfNr, nr}, {KfNavn, "Kunde"}, {KfDebitornr, nr}, {KfDebitor, "1"}});
        k.BrugteKortnr.add(QString::fromLatin1(nr));
    }
    ASSERT_TRUE(GemKortfiler(mappe, QString(), k));
    GemVarer(mappe, {test::Varepost({{0, QStringLiteral("A1")}, {14, QStringLiteral("\"EUR,1,50\"")}}),
                     test::Varepost({{0, QStringLiteral("B2")}})});
    // The cards after the first line and the whole item file overwritten in place with 4 KB of noise.
    QRandomGenerator rng(63);
    QByteArray stoej(4096, '\0');
    for (char& c : stoej) {
        c = static_cast<char>(rng.bounded(256));
        // One long line of noise: every line read from it is garbage.
        if (c == '\r' || c == '\n') c = '\x01';
    }
    for (const auto& [fil, bytes] :
         {std::pair{QStringLiteral("kartotek.dat"), toAnsi(k.KortListe.first()) + "\r\n" + stoej},
          std::pair{QStringLiteral("varer.dat"), stoej}}) {
        QFile f(mappe + fil);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        f.write(bytes);
    }
    startMedSaet1();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
    int spoergsmaal = 0;
    for (const BeskedSpoergsmaal& s : svar.spurgt())
        if (s.titel == QStringLiteral("Beskadigede filer")) ++spoergsmaal;
    EXPECT_EQ(spoergsmaal, 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 4);
    auto* kort = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
    ASSERT_NE(kort, nullptr);
    EXPECT_EQ(kort->model()->rowCount(), 1);
    QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panVarer");
    auto* varer = window->findChild<QTreeView*>(QStringLiteral("lwVarer"));
    ASSERT_NE(varer, nullptr);
    EXPECT_EQ(varer->model()->rowCount(), 0);
    // Every box shown so far: the one question, no rate asked for a code read from the noise.
    int indbokse = 0;
    for (const BeskedSpoergsmaal& s : svar.spurgt())
        if (s.art == BeskedSpoergsmaal::Art::IndBoks) ++indbokse;
    EXPECT_EQ(indbokse, 0);
    EXPECT_LE(svar.spurgt().size(), 2u) << svar.beskeder().join('|').left(800).toStdString();
    EXPECT_TRUE(window->isVisible());
}

} // namespace

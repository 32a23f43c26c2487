// A set whose card and item files are damaged, opened by the real window at start: the damage is
// named once, "Ja" opens the set with what can be read, and the card and item pages fill without a
// box per garbage line and without asking a rate for a currency read from the damage.
#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "common/screen_size.h"
#include "foundation/codepage.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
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

    // A set whose card and item files are overwritten with noise: its opening names both in one
    // question. Gives the set's folder.
    QString lavSkadetSaet() {
        const QString mappe = AddBackslash(lavRegnskab(QStringLiteral("Skadefirma")));
        KortLister k;
        for (const char* nr : {"1", "2", "3"}) {
            k.KortListe << test::Kortpost({{KfNr, nr}, {KfNavn, "Kunde"}, {KfDebitornr, nr}, {KfDebitor, "1"}});
            k.BrugteKortnr.add(QString::fromLatin1(nr));
        }
        EXPECT_TRUE(GemKortfiler(mappe, QString(), k));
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
            EXPECT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
            f.write(bytes);
        }
        return mappe;
    }
};

TEST_F(BeskadigedeKortOgVarerTest, TheDamageIsNamedOnceAndThePagesFillWithWhatCanBeRead) {
    lavSkadetSaet();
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

// The question about the damage, asked by the real boxes on a 640 x 480 and an 800 x 600 screen
// (each in a program of its own, then this program's own): a text that would take more than the
// screen is shown in the large box, whose text scrolls. The box lies whole on the screen with its
// frame, the whole question can be read, "Ja" and "Nej" stand inside it, "Nej" is the default, and
// Return answers "Nej", which leaves the set closed and its files as they were.
TEST_F(BeskadigedeKortOgVarerTest, TheDamageQuestionFitsTheScreenAndReturnAnswersNo) {
    if (test::TestensSkaerm().isEmpty())
        for (const QSize skaerm : {QSize(640, 480), QSize(800, 600)})
            EXPECT_TRUE(test::KoerPaaSkaerm(
                skaerm, QStringLiteral("BeskadigedeKortOgVarerTest.TheDamageQuestionFitsTheScreenAndReturnAnswersNo")));
    const QString mappe = lavSkadetSaet();
    const QByteArray kortFoer = test::laesFil(mappe + QStringLiteral("kartotek.dat"));
    const QByteArray varerFoer = test::laesFil(mappe + QStringLiteral("varer.dat"));
    startMedSaet1();
    // "Nej" leaves the set closed: the start dialog that follows is left at once.
    TfrmKvist::SaetStartDialog([](TfrmKvist&, int) { return false; });
    QtBeskedSvarer rigtige;
    InstalleretSvarer installeret(rigtige);
    bool set = false;
    test::ModalSvarer modal([&](QWidget* w) {
        if (w->windowTitle() != QStringLiteral("Beskadigede filer")) {
            ADD_FAILURE() << w->windowTitle().toStdString();
            QTimer::singleShot(0, w, [] { LukModaltVindue(); });
            return;
        }
        set = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QRect rum = w->screen()->availableGeometry();
        const QRect ramme = w->geometry().marginsAdded(Vinduesramme(*w));
        EXPECT_TRUE(rum.contains(ramme)) << ramme.x() << "," << ramme.y() << " " << ramme.width() << "x"
                                         << ramme.height() << " på " << rum.width() << "x" << rum.height();
        auto* ja = w->findChild<QPushButton*>(QStringLiteral("btnJa"));
        auto* nej = w->findChild<QPushButton*>(QStringLiteral("btnNej"));
        for (QPushButton* b : {ja, nej}) {
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible());
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
        }
        EXPECT_TRUE(nej->isDefault());
        EXPECT_FALSE(ja->isDefault());
        // The whole question, down to what "Nej" does: in the box's label, or in the large box's
        // field, which scrolls where it is lower than the text.
        QString tekst;
        if (const auto* l = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) tekst = l->text();
        if (const auto* mem = w->findChild<QPlainTextEdit*>(QStringLiteral("memTekst"))) {
            tekst = mem->toPlainText();
            EXPECT_TRUE(mem->verticalScrollBar()->maximum() == 0 ||
                        mem->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
        }
        for (const char* del : {"kartotek.dat", "varer.dat", "Vælg \"Nej\" for at lade regnskabet være lukket"})
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(del))) << del;
        QWidget* fokus = w->focusWidget() ? w->focusWidget() : w;
        QTimer::singleShot(0, fokus, [fokus] { QTest::keyClick(fokus, Qt::Key_Return); });
    });
    window = std::make_unique<TfrmKvist>();
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return set && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("kartotek.dat")), kortFoer);
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("varer.dat")), varerFoer);
}

} // namespace

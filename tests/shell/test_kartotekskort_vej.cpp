// A user's way with the keyboard (keys sent to the controls) through a new set's card index: new customers get the next free
// card number and a debtor number, appear in the list and the picker, are found by search and are
// still there after closing and opening the set; the card files read back through the independent
// reader. Then a card is renumbered with its memberships and a debtor mark held by postings stays.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_grupper.h"
#include "cards_items/forms/frm_kort.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "common/dialog_svarer.h"
#include "common/saetfiler.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_record.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;
using kvist::test::Ansi;
using kvist::test::Kommafelter;
using kvist::test::LaesTekstlinjer;

namespace {

QByteArray kortvejLaes(const QString& fil) {
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mangler>");
}

class KortvejTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Kortvej"));
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
    void aabnKortside() {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 4);
    }
    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwKartotek")); }
    QTreeWidget* trae() { return window->findChild<QTreeWidget*>(QStringLiteral("trwKartotek")); }
    QStringList navne() {
        QStringList n;
        for (int r = 0; r < liste()->model()->rowCount(); ++r)
            n.append(liste()->model()->index(r, 0).data().toString());
        return n;
    }
    QString m_mappe;
};

} // namespace

TEST_F(KortvejTest, NewCustomersAreNumberedListedFoundAndKept) {
    aabnKortside();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    struct Set {
        QString nr, debnr, gruppe, titel, forslag;
    };
    std::vector<Set> set;
    int trin = 0;
    test::ModalSvarer modal([&](QWidget* w) {
        if (auto* k = qobject_cast<TfrmKort*>(w)) {
            if (trin == 0 || trin == 3) {
                // Name and address typed, the debtor mark set with the space bar.
                QTest::keyClicks(k->txtNavn, trin == 0 ? "Hansen Tømrer" : "Jensen");
                QTest::keyClicks(k->memAdresse, "Vej 1");
                QTest::keyClick(k->chkDebitor, Qt::Key_Space);
                set.push_back({k->txtNr->text(), k->txtDKontonr->text(), k->txtDebGrp->text(), k->windowTitle(),
                               k->txtDebGrp->text()});
                ++trin;
                // The group chooser, opened by its key once the answer has returned.
                if (trin == 1) QTimer::singleShot(0, k, [k] { QTest::keyClick(k->btnDebGrp, Qt::Key_Space); });
                else QTimer::singleShot(0, k, [k] { QTest::keyClick(k->btnOK, Qt::Key_Space); });
            } else if (trin == 2) {
                ++trin;
                set.back().gruppe = k->txtDebGrp->text();
                QTimer::singleShot(0, k, [k] { QTest::keyClick(k->btnOK, Qt::Key_Space); });
            }
        } else if (auto* g = qobject_cast<TfrmGrupper*>(w)) {
            ++trin;
            // From the group proposed ("Kunder", the list's second) up to "EU-kunder".
            QTest::keyClick(g->lstGrupper, Qt::Key_Up);
            QTest::keyClick(g->lstGrupper, Qt::Key_Return);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    });
    liste()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(trin, 3);
    // The closed dialog may have taken the window's activation with it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(trin, 4);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].nr, "1");
    EXPECT_EQ(set[0].debnr, "100000");
    EXPECT_EQ(set[0].titel, "Nyt kartotekskort");
    EXPECT_EQ(set[0].forslag, "Kunder"); // the first debtor group of the set, not of the sorted tree
    EXPECT_EQ(set[0].gruppe, "EU-kunder"); // chosen
    EXPECT_EQ(set[1].nr, "2");
    EXPECT_EQ(set[1].debnr, "100001");
    EXPECT_EQ(set[1].gruppe, "Kunder");
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(navne(), (QStringList{"Hansen Tømrer", "Jensen"}));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblNavn"))->text(), "Jensen"); // the stored card is selected

    // The journal's picker of customers shows them.
    {
        TfrmDebKred picker(KortvalgKontekst(), KraevetDebitor);
        QStringList vist;
        for (int i = 0; i < picker.lwKort->model()->rowCount(); ++i)
            vist << picker.lwKort->model()->index(i, 0).data().toString() + "|" +
                        picker.lwKort->model()->index(i, 2).data().toString();
        EXPECT_EQ(vist, (QStringList{"Hansen Tømrer|100000", "Jensen|100001"}));
    }

    // Found by search.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* find = window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    find->setFocus();
    QTest::keyClicks(find, "tømrer");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(trae()->currentItem()->text(0), "Søgeresultat");
    EXPECT_EQ(navne(), QStringList{"Hansen Tømrer"});

    // Closing writes the cards; opening reads them again.
    lukUdenAtGemme();
    aabnKortside();
    EXPECT_EQ(navne(), (QStringList{"Hansen Tømrer", "Jensen"}));

    const QStringList linjer = LaesTekstlinjer(m_mappe + QStringLiteral("kartotek.dat"));
    ASSERT_EQ(linjer.size(), 2);
    QByteArray alle;
    for (const QString& l : linjer)
        alle += Ansi(l) + "\r\n";
    EXPECT_EQ(kortvejLaes(m_mappe + QStringLiteral("kartotek.dat")), alle);
    const QStringList f = Kommafelter(linjer[0]);
    ASSERT_EQ(f.size(), AntalKortfelter);
    EXPECT_EQ(f[0], "1");
    EXPECT_EQ(f[1], "Hansen Tømrer");
    EXPECT_EQ(f[2], "\"Vej 1\""); // the address lines as one comma text
    EXPECT_EQ(f[10], "EU-kunder");
    EXPECT_EQ(f[19], "100000");
    EXPECT_EQ(f[21], "1");
    EXPECT_EQ(f[22], "0");
    EXPECT_EQ(Kommafelter(linjer[1])[19], "100001");
    EXPECT_EQ(kortvejLaes(m_mappe + QStringLiteral("kortnr.dat")), QByteArray("1\r\n2\r\n"));
    EXPECT_EQ(kortvejLaes(m_mappe + QStringLiteral("dkkonti.dat")), QByteArray("100000\r\n100001\r\n"));
}

// A customer numbered 5 in the general group "Jul", with balance 0,00 and a posting on its debtor
// number: renumbered to 9 by Alt+Enter it keeps its membership and 5 is free for no one; its
// debtor mark cannot be removed, and the card cannot be deleted.
TEST_F(KortvejTest, RenumberingKeepsMembershipsAndPostingsHoldTheDebtor) {
    SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                  {SkrivKommatekst({"5", "Beta", "", "", "", "", "", "", "", "", "Kunder", "", "", "", "", "", "",
                                    "", "", "100005", "", "1", "0", "0,00", "", "", "", "", "0", "", "", "", "0"})});
    QFile ini(m_mappe + QStringLiteral("ini.dat"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\r\n[GenGrp\\Jul]\r\nType=G\r\nId=-1\r\n\r\n");
    ini.close();
    QFile medl(m_mappe + QStringLiteral("grpmedl.dat"));
    ASSERT_TRUE(medl.open(QIODevice::WriteOnly));
    medl.write(QByteArray("\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x05\x00\x00\x00", 12));
    medl.close();
    TPostering p;
    p.Dato = 45700;
    p.Konto = 100005;
    p.Beloeb = 0;
    aabnKortside();
    TilfoejDebKredPosteringer(m_mappe, {p});
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);

    // Delete is refused by the posting.
    liste()->setFocus();
    svar.svar(IDYES);
    svar.svar(IDOK);
    QTest::keyClick(liste(), Qt::Key_Delete);
    EXPECT_EQ(svar.beskeder(), (QStringList{"Ønsker du at slette Beta?",
                                            "Kartotekskort nr. 5 kan ikke slettes, da der er poster på debitorkontoen."}));
    EXPECT_EQ(navne(), QStringList{"Beta"});

    // Unticking "Debitor" is refused at OK; then the number becomes 9 and OK stores it.
    svar.nulstil();
    svar.svar(IDOK);
    int trin = 0;
    QString laast;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* k = qobject_cast<TfrmKort*>(w);
        if (!k) return;
        ++trin;
        EXPECT_EQ(k->windowTitle(), "Egenskaber for Beta");
        QTest::keyClick(k->chkDebitor, Qt::Key_Space);
        laast = k->txtDKontonr->text();
        QTest::keyClick(k->btnOK, Qt::Key_Space); // refused: the dialog stays
        QTest::keyClick(k->chkDebitor, Qt::Key_Space); // ticked again: the number comes back
        laast += "|" + k->txtDKontonr->text();
        QTest::keyClick(k->txtNr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(k->txtNr, "x9"); // the letter is dropped
        QTimer::singleShot(0, k, [k] { QTest::keyClick(k->btnOK, Qt::Key_Space); });
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    liste()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actEgenskaberGen")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(trin, 1);
    EXPECT_EQ(laast, "|100005");
    EXPECT_EQ(svar.beskeder(), QStringList{"Du kan ikke fjerne debitormarkeringen, da der er poster på debitorkontoen."});

    lukUdenAtGemme();
    EXPECT_EQ(kortvejLaes(m_mappe + QStringLiteral("grpmedl.dat")),
              QByteArray("\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x09\x00\x00\x00", 12));
    EXPECT_EQ(kortvejLaes(m_mappe + QStringLiteral("kortnr.dat")), QByteArray("9\r\n"));
    const QStringList linjer = LaesTekstlinjer(m_mappe + QStringLiteral("kartotek.dat"));
    ASSERT_EQ(linjer.size(), 1);
    EXPECT_EQ(Kommafelter(linjer[0]).mid(0, 2), (QStringList{"9", "Beta"}));
    EXPECT_EQ(Kommafelter(linjer[0])[19], "100005");
}

// The card list's pop-up menu, opened with the menu key, begins with "Nyt kartotekskort...", which
// opens the card editor for a new card; an empty list offers it too.
TEST_F(KortvejTest, ThePopUpMenuOffersANewCard) {
    aabnKortside();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QStringList titler;
    test::ModalSvarer modal([&](QWidget* w) {
        titler << w->windowTitle();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    });
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Menu);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    QAction* nyt = handling("actNytKartotekskort");
    ASSERT_NE(nyt, nullptr);
    // The menu marks an access key in the caption while it is shown.
    EXPECT_EQ(QString(nyt->text()).remove(u'&'), QStringLiteral("Nyt kartotekskort..."));
    EXPECT_FALSE(nyt->icon().isNull());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front(), nyt);
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != nyt; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), nyt);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titler.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(titler, QStringList{"Nyt kartotekskort"});
}

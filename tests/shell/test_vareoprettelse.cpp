// Items made from the keyboard in the real window: the item editor from the items page (a price in
// DKK and one in EUR, a stock-controlled item, a bill of materials and its circle check), the item
// list dialog, the set closed and opened again, "varer.dat" read back by the independent reader,
// and the new items in the linked next year.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/frm_varer.h"
#include "cards_items/forms/item_page.h"
#include "common/saetfiler.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/posting_files.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// Runs aabn, which opens a modal dialog (at once, or a moment later as a button's mnemonic does),
// and returns when fyld has driven the dialog and it is closed. fyld runs from a timer of its own,
// so it may open a further dialog the same way. A dialog left open is closed after 20 s.
void medDialog(const std::function<void()>& aabn, const std::function<void(QWidget*)>& fyld) {
    QWidget* foer = QApplication::activeModalWidget();
    auto faerdig = std::make_shared<bool>(false);
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, foer, fyld, faerdig] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == foer || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
        QPointer<QWidget> vagt(w);
        QTimer::singleShot(20000, w, [vagt] {
            if (auto* d = qobject_cast<QDialog*>(vagt.data()); d && d->isVisible()) {
                ADD_FAILURE() << "a dialog was left open: " << d->objectName().toStdString();
                d->reject();
            }
        });
        fyld(w);
        *faerdig = true;
    });
    t->start();
    aabn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return *faerdig && QApplication::activeModalWidget() == foer; }, 25000));
    // The dialog underneath is the active window again, as when the user closes the one on top.
    if (foer) {
        foer->activateWindow();
        QApplication::setActiveWindow(foer);
    }
}

void tast(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && w->isAncestorOf(f) ? f : w, k, m);
}

// Types the text key by key into whatever has the focus (a grid's cell editor opens on the first).
void skriv(QWidget* w, const char* tekst) {
    for (QChar c : QString::fromUtf8(tekst)) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClicks(f && w->isAncestorOf(f) ? f : w, QString(c));
    }
}

class VareoprettelseTest : public test::HovedvindueTest {
protected:
    // This year (folder 1) with its linked next year (folder 2), the next year holding no items yet.
    void SetUp() override {
        test::HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Firma 2025"));
        m_nyt = lavRegnskab(QStringLiteral("Firma 2026"));
        SkrivRegnskabVaerdiIMappe(m_nyt, QStringLiteral("Start"), QStringLiteral("46023"));
        SkrivRegnskabVaerdiIMappe(m_nyt, QStringLiteral("Oprettet"), QStringLiteral("46000,5"));
        SkrivStatusVaerdiIMappe(m_nyt, QStringLiteral("GlRegnskaber"), QStringLiteral("\"45600,5\""));
        SkrivRegnskabVaerdiIMappe(m_mappe, QStringLiteral("Oprettet"), QStringLiteral("45600,5"));
        SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("NyOpretDato"), QStringLiteral("46000,5"));
        SkrivTekstfil(AddBackslash(m_nyt) + "varer.dat", {});
        startMedSaet1();
        TRegIni& reg = RegIni();
        reg.writeBool("Start", "FlerePriser", true);
        reg.writeBool("Start", "Lagerstyring", true);
        reg.sync();
    }
    void TearDown() override {
        if (window) {
            ScriptetSvarer stille;
            InstalleretSvarer installeret(stille);
            for (int i = 0; i < 4; ++i)
                stille.svar(IDNO);
            window->close();
            window.reset();
        }
        test::HovedvindueTest::TearDown();
    }

    void aabn() {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        for (int i = 0; i < 4; ++i)
            svarer.svar(IDNO);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
        side = qobject_cast<TVareside*>(window->AktuelSide());
        ASSERT_NE(side, nullptr);
    }

    QStringList raekkeNumre() {
        QStringList n;
        for (int r = 0; r < side->Liste()->model()->rowCount(); ++r)
            n << side->Liste()->model()->index(r, 0).data().toString();
        return n;
    }

    // A price row through "Ny..." of the editor's price list: currency by its first letters, price.
    static void nyPris(QWidget* vare, const char* valuta, const char* pris) {
        medDialog([vare] { tast(vare, Qt::Key_N, Qt::AltModifier); },
                  [valuta, pris](QWidget* d) {
                      tast(d, Qt::Key_V, Qt::AltModifier);
                      skriv(d, valuta);
                      tast(d, Qt::Key_P, Qt::AltModifier);
                      skriv(d, pris);
                      tast(d, Qt::Key_Return);
                  });
    }

    // Ctrl+N on the items page and the editor filled by fyld; the next-year information is answered OK.
    void nyVare(ScriptetSvarer& svarer, const std::function<void(QWidget*)>& fyld) {
        svarer.svar(IDOK);
        QWidget* liste = side->Liste();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        liste->setFocus();
        medDialog([liste] { QTest::keyClick(liste, Qt::Key_N, Qt::ControlModifier); }, fyld);
    }

    QString m_mappe, m_nyt;
    TVareside* side = nullptr;
};

} // namespace

TEST_F(VareoprettelseTest, ItemsMadeFromTheKeyboardAreKeptReadBackAndInTheNextYear) {
    aabn();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);

    // The tree's pop-up (Shift+F10) closed with Escape leaves the page's keys working.
    side->Trae()->setFocus();
    QTimer::singleShot(100, [] {
        if (QWidget* p = QApplication::activePopupWidget()) QTest::keyClick(p, Qt::Key_Escape);
    });
    QTest::keyClick(side->Trae(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    side->Liste()->setFocus();
    window->OpdaterHandlinger();

    // V1: a price in DKK and one in EUR, no stock control.
    nyVare(svarer, [](QWidget* d) {
        skriv(d, "V1");
        tast(d, Qt::Key_A, Qt::AltModifier);
        skriv(d, "Pris i to valutaer");
        nyPris(d, "DKK", "100");
        nyPris(d, "EUR", "13,5");
        // Every price of the list stands to the right, under its heading.
        auto* priser = d->findChild<QTreeWidget*>("lwSalgspriser");
        ASSERT_EQ(priser->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(priser->topLevelItem(i)->textAlignment(1) & Qt::AlignRight);
        tast(d, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); // the last page, "Lager"
        tast(d, Qt::Key_A, Qt::AltModifier); // "Anvend lagerstyring" off
        auto* lager = d->findChild<QCheckBox*>("chkLagerstyring");
        EXPECT_TRUE(QTest::qWaitFor([lager] { return !lager->isChecked(); }, 2000));
        tast(d, Qt::Key_O, Qt::AltModifier);
    });
    ASSERT_EQ(raekkeNumre(), QStringList{"V1"}) << svarer.beskeder().join('|').toStdString();

    // V2: stock-controlled (the box is ticked for a new item), with a minimum.
    nyVare(svarer, [](QWidget* d) {
        skriv(d, "V2");
        tast(d, Qt::Key_A, Qt::AltModifier);
        skriv(d, "Lagervare");
        tast(d, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        tast(d, Qt::Key_M, Qt::AltModifier);
        skriv(d, "5");
        tast(d, Qt::Key_O, Qt::AltModifier);
    });

    // V3: a bill of materials of two V1 at the bill's prices.
    nyVare(svarer, [](QWidget* d) {
        skriv(d, "V3");
        tast(d, Qt::Key_A, Qt::AltModifier);
        skriv(d, "Samlet vare");
        tast(d, Qt::Key_Tab, Qt::ControlModifier);
        tast(d, Qt::Key_S, Qt::AltModifier);
        for (int i = 0; i < 3; ++i)
            tast(d, Qt::Key_Down);
        tast(d, Qt::Key_Tab); // into the bill, at its item number
        skriv(d, "v1");
        tast(d, Qt::Key_Tab); // the number taken, on to the quantity
        // The look-up fills the name and the quantity 1 after the quantity's editor has opened;
        // what is typed then replaces the 1.
        auto* g = d->findChild<QTableWidget*>("isgStykliste");
        EXPECT_TRUE(QTest::qWaitFor([g] { return g->item(0, 3) && !g->item(0, 3)->text().isEmpty(); }, 2000));
        skriv(d, "2");
        tast(d, Qt::Key_Tab);
        tast(d, Qt::Key_O, Qt::AltModifier);
    });
    ASSERT_EQ(raekkeNumre(), (QStringList{"V1", "V2", "V3"})) << svarer.beskeder().join('|').toStdString();

    // V3's bill holds V1: V3 in V1's bill would be a circle, and is refused.
    side->Liste()->setFocus();
    QTest::keyClick(side->Liste(), Qt::Key_Home);
    svarer.nulstil();
    svarer.svar(IDOK); // the next-year information
    QWidget* liste = side->Liste();
    QApplication::setActiveWindow(window.get());
    liste->setFocus();
    medDialog([liste] { QTest::keyClick(liste, Qt::Key_Return); },
              [](QWidget* d) {
                  tast(d, Qt::Key_Tab, Qt::ControlModifier);
                  auto* g = d->findChild<QTableWidget*>("isgStykliste");
                  g->setFocus();
                  g->setCurrentCell(0, 1);
                  skriv(d, "V3");
                  tast(d, Qt::Key_Tab);
                  (void)QTest::qWaitFor([g] { return !g->item(0, 1) || g->item(0, 1)->text().isEmpty(); }, 2000);
                  EXPECT_TRUE(g->item(0, 1) == nullptr || g->item(0, 1)->text().isEmpty());
                  // Escape leaves the cell, then the dialog.
                  tast(d, Qt::Key_Escape);
                  if (d->isVisible()) tast(d, Qt::Key_Escape);
              });
    ASSERT_EQ(svarer.beskeder().size(), 2u);
    EXPECT_EQ(svarer.beskeder().at(1),
              QString::fromUtf8("Varen V3 skaber en stykliste med ugyldig cirkulær reference. Alternativt skaber den "
                                "en stykliste med flere end 5 niveauer."));

    // The item list dialog lists them (sales items), and gives the chosen line.
    QStringList valgt;
    medDialog([&] { valgt = VaelgVare(window.get(), window->VareMiljoe(), TVarevalg{}); },
              [](QWidget* d) {
                  auto* l = d->findChild<QTreeView*>("lwVarer");
                  EXPECT_EQ(l->model()->rowCount(), 3);
                  l->setFocus();
                  QTest::keyClick(l, Qt::Key_End);
                  QTest::keyClick(l, Qt::Key_Return);
              });
    ASSERT_EQ(valgt.size(), 1);
    EXPECT_TRUE(valgt.front().startsWith("V3,"));

    // Closed and opened again: the same items.
    {
        ScriptetSvarer luk;
        InstalleretSvarer i2(luk);
        luk.svar(IDNO);
        window->close();
        window.reset();
    }
    FrigivRegIni();
    aabn();
    EXPECT_EQ(raekkeNumre(), (QStringList{"V1", "V2", "V3"}));

    // "varer.dat" by the independent reader.
    const QStringList linjer = test::LaesTekstlinjer(AddBackslash(m_mappe) + "varer.dat");
    ASSERT_EQ(linjer.size(), 3);
    const QStringList v1 = test::Kommafelter(linjer.at(0)), v2 = test::Kommafelter(linjer.at(1)),
                      v3 = test::Kommafelter(linjer.at(2));
    ASSERT_EQ(v1.size(), 32);
    EXPECT_EQ(v1.at(1), "Pris i to valutaer");
    EXPECT_EQ(v1.at(3), "100,00");
    const QStringList eur = test::Kommafelter(test::Kommafelter(v1.at(14)).value(0));
    EXPECT_EQ(eur.value(0), "EUR");
    EXPECT_EQ(eur.value(1), "13,50");
    EXPECT_EQ(v1.at(31), "110");
    EXPECT_EQ(v2.at(12), "5");
    EXPECT_EQ(v2.at(31), "111");
    EXPECT_EQ(v3.at(24), "3");
    EXPECT_EQ(test::Kommafelter(v3.at(25)), QStringList{"V1,2"});

    // The linked next year got every new item.
    QStringList numre;
    for (const QString& l : test::LaesTekstlinjer(AddBackslash(m_nyt) + "varer.dat"))
        numre << test::Kommafelter(l).value(0);
    EXPECT_EQ(numre, (QStringList{"V1", "V2", "V3"}));
}

TEST_F(VareoprettelseTest, TheSupplierOfAnItemIsACreditorCardOfTheSet) {
    QStringList kort(33);
    kort[0] = QStringLiteral("7");
    kort[1] = QString::fromUtf8("Træ A/S");
    kort[3] = QStringLiteral("8000");
    kort[4] = QStringLiteral("Aarhus C");
    kort[20] = QStringLiteral("200000");
    kort[21] = QStringLiteral("0");
    kort[22] = QStringLiteral("1");
    SkrivTekstfil(AddBackslash(m_mappe) + "kartotek.dat", {SkrivKommatekst(kort)});
    aabn();
    TVareMiljoe& m = window->VareMiljoe();
    ASSERT_TRUE(m.Leverandoer && m.VaelgLeverandoer);
    // Looked up by card number.
    EXPECT_EQ(HentFelt(m.Leverandoer("7"), 1), QString::fromUtf8("Træ A/S"));
    EXPECT_EQ(m.Leverandoer("8"), QString());
    EXPECT_EQ(m.Leverandoer("99999999999"), QString());
    // Picked among the creditors, starting on the card typed.
    std::optional<QString> valgt;
    QString titel;
    medDialog([&] { valgt = m.VaelgLeverandoer(window.get(), "7"); },
              [&titel](QWidget* d) {
                  titel = d->windowTitle();
                  tast(d, Qt::Key_Return);
              });
    EXPECT_EQ(titel, "Kreditorer");
    ASSERT_TRUE(valgt);
    EXPECT_EQ(HentFelt(*valgt, 0), "7");
}

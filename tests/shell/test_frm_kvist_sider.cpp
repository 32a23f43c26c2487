// The main window's pages with a set open: page keys and titles, the journal's info line and the
// key hints of the focused column, the find box and the info line's weight.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "platform/gui/message_boxes.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "platform/reg_ini.h"
#include "shell/forms/eliding_label.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// A set from the standard chart with a posted sale of 1.000,00 into the bank, opened at the
// window's first showing (the start dialog is not asked for).
class SiderMedRegnskabTest : public test::HovedvindueTest {
protected:
    TfrmKvist& aabn() {
        m_mappe = lavRegnskab(QStringLiteral("Sidefirma"),
                              {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        const bool aaben = visVindue();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(aaben) << svarer.beskeder().join('|').toStdString();
        return *window;
    }

    template <typename T> T* child(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString info() { return child<QLabel>("lblInfo")->text(); }
    QString titel() { return child<QLabel>("lblTitel")->text(); }
    QString hint() { return child<QLabel>("stbMainPanel0")->text(); }

    QString m_mappe;
};

} // namespace

// Ctrl+digit picks the page and its title; Ctrl+Tab and Ctrl+Shift+Tab go round past the ends
// instead of leaving the window without a page.
TEST_F(SiderMedRegnskabTest, PageKeysSwitchPagesAndTitles) {
    TfrmKvist& w = aabn();
    struct Case {
        Qt::Key key;
        int side;
        const char* titel;
    };
    for (const Case& c : {Case{Qt::Key_2, 2, "Kontoplan"}, Case{Qt::Key_1, 1, "Kassekladde - Standard"},
                          Case{Qt::Key_9, 9, "Budget"}, Case{Qt::Key_0, 0, "Norvane Glimtvis"},
                          Case{Qt::Key_7, 7, "Sager"}}) {
        QTest::keyClick(&w, c.key, Qt::ControlModifier);
        EXPECT_EQ(w.AktivSide(), c.side);
        EXPECT_EQ(titel(), QString::fromUtf8(c.titel));
        EXPECT_FALSE(w.Sidepanel(c.side)->isHidden());
        EXPECT_TRUE(child<QToolButton>(("btnP" + std::to_string(c.side)).c_str())->isChecked());
    }

    QTest::keyClick(&w, Qt::Key_9, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.AktivSide(), 0);
    EXPECT_FALSE(w.Sidepanel(0)->isHidden());
    EXPECT_EQ(titel(), "Norvane Glimtvis");
    QTest::keyClick(&w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.AktivSide(), 9);
    EXPECT_FALSE(w.Sidepanel(9)->isHidden());
    EXPECT_EQ(titel(), "Budget");
    EXPECT_EQ(info(), "Budget med likviditetsprognose");

    // Asked directly for a page past either end, the window still shows exactly one page.
    w.VisSide(10, true);
    EXPECT_EQ(w.AktivSide(), 0);
    w.VisSide(-1, true);
    EXPECT_EQ(w.AktivSide(), 9);
    int vist = 0;
    for (int p = 0; p < TfrmKvist::AntalSider; ++p)
        vist += !w.Sidepanel(p)->isHidden();
    EXPECT_EQ(vist, 1);

    // The tabs were built for the open set: ten, and clicking one shows its page.
    QTabBar* tabs = child<QTabBar>("tabPage");
    ASSERT_EQ(tabs->count(), 10);
    tabs->setCurrentIndex(3);
    EXPECT_EQ(w.AktivSide(), 3);
    EXPECT_EQ(titel(), "Overblik");
    // A tab whose text names no page button changes nothing.
    tabs->setTabText(5, "Ukendt");
    tabs->setCurrentIndex(5);
    EXPECT_EQ(w.AktivSide(), 3);
    EXPECT_EQ(titel(), "Overblik");
}

// The journal title names the journal being edited.
TEST_F(SiderMedRegnskabTest, JournalTitleNamesTheJournal) {
    TfrmKvist& w = aabn();
    w.VisSide(1, true);
    EXPECT_EQ(titel(), "Kassekladde - Standard");
    ASSERT_TRUE(w.kladde().SkrivKladdeFil(m_mappe + "april.kla"));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ASSERT_TRUE(w.kladde().AabnKladde("april.kla", svarer));
    EXPECT_EQ(titel(), "Kassekladde - april");
    ASSERT_TRUE(w.LukRegnskabIVindue());
    EXPECT_EQ(titel(), "Kassekladde - [Ny kassekladde]");
    EXPECT_EQ(info(), "");
}

// The info line of the journal page follows the current line: the account's name and balance after
// the lines so far, the line's net amount and VAT, the bank's balance with the journal, and the
// journal's balance.
TEST_F(SiderMedRegnskabTest, JournalInfoLineFollowsTheCurrentLine) {
    TfrmKvist& w = aabn();
    w.VisSide(1, true);
    TKladde& k = w.kladde();
    ASSERT_EQ(k.Bogfoeringsmaade(), optDebetKredit);
    const KladdeKolonner kol = k.Kol();
    struct Linje {
        const char *konto, *moms, *debet, *kredit, *afstem;
    };
    // A cash sale into the bank, a sale on credit, and money into the bank.
    const Linje linjer[] = {{"11100", "U25", "", "125,00", "Bank, driftskonto"},
                            {"11100", "U25", "", "250,00", ""},
                            {"58000", "", "250,00", "", ""}};
    for (int r = 1; r <= 3; ++r) {
        if (k.AntalLinjer() < r) k.TilfoejTomLinje();
        const Linje& l = linjer[r - 1];
        k.SaetCelle(KladdeKolDato, r, "01-03-2025");
        k.SaetCelle(KladdeKolBilag, r, QString::number(r));
        k.SaetCelle(KladdeKolTekst, r, "Salg");
        k.SaetCelle(kol.Konto, r, l.konto);
        k.SaetCelle(kol.Moms, r, l.moms);
        k.SaetCelle(kol.Debet, r, l.debet);
        k.SaetCelle(kol.Kredit, r, l.kredit);
        k.SaetCelle(kol.Afstem, r, l.afstem);
        k.OpdaterLinjeOpsummering(r);
    }
    TImpStringgrid* grid = w.KladdeSide()->Grid();

    ASSERT_TRUE(grid->FocusCell(kol.Konto, 1));
    EXPECT_EQ(info(),
              "Linje 1  -  Kontonavn: Salg af varer, Danmark      Nettobeløb: -100,00      Saldo: -1.100,00"
              "      Moms: -25,00      Bank, driftskonto: 1.125,00      Balance: 0,00");
    EXPECT_EQ(child<QLabel>("lblInfo")->toolTip(), info());
    EXPECT_EQ(child<QLabel>("lblInfoSkygge")->text(), info());
    EXPECT_EQ(hint(), "Tast kontonummer eller genvejstast. Vis liste: F9. Rediger: F2.");

    ASSERT_TRUE(grid->FocusCell(kol.Kredit, 2));
    EXPECT_EQ(info(),
              "Linje 2  -  Kontonavn: Salg af varer, Danmark      Nettobeløb: -200,00      Saldo: -1.300,00"
              "      Moms: -50,00      [Ingen afstemningskonto]      Balance: -250,00");
    EXPECT_EQ(hint(), "Beløb inkl. moms. Tillæg moms: Ctrl+M. Rediger: F2.");

    // The bank itself is a reconciliation account: no balance from the chart; its own line moves it.
    ASSERT_TRUE(grid->FocusCell(kol.Konto, 3));
    EXPECT_EQ(info(), "Linje 3  -  Kontonavn: Bank, driftskonto      Nettobeløb: 250,00      [Ingen saldo]"
                      "      Moms: 0,00      Bank, driftskonto: 1.375,00      Balance: 0,00");
    EXPECT_EQ(w.Kassekladdeside()->BalanceTilLinje(), 0);
    EXPECT_EQ(w.Kassekladdeside()->BalanceIAlt(), k.KladdeDifference());

    // A changed amount on the current line shows once the change is through.
    k.SaetCelle(kol.Debet, 3, "300,00");
    k.OpdaterLinjeOpsummering(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info().contains("Nettobeløb: 300,00"); }, 5000));
    EXPECT_TRUE(info().endsWith("Bank, driftskonto: 1.425,00      Balance: 50,00")) << info().toStdString();

    ASSERT_TRUE(grid->FocusCell(KladdeKolBilag, 3));
    EXPECT_EQ(hint(), "Gentag feltet ovenfor: F6. +/- mindsker/øger. Rediger: F2.");

    // Leaving the journal: the chart page's hints and the selected account.
    QTest::keyClick(&w, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(hint(), "Vis kontokort: Alt+F5. Ny konto: Ctrl+N. Kontoegenskaber: Alt+Enter. Tom linje: Insert. "
                      "Slet konto: F4. Opdater kontisaldi: F5.");
    auto* liste = child<KontoplanListe>("lwKontoplan");
    int raekke = -1;
    for (int i = 0; i < w.kontoplan().antal(); ++i)
        if (w.kontoplan().raekke(i).caption == "11100") raekke = i;
    ASSERT_GE(raekke, 0);
    liste->vaelgRaekke(raekke);
    EXPECT_TRUE(info().startsWith("11100 Salg af varer, Danmark    Antal poster: 1    Sidste postering: "))
        << info().toStdString();

    // Back on the journal the line is where it was.
    QTest::keyClick(&w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(info().startsWith("Linje 3  -  ")) << info().toStdString();
}

// The find box of the list pages: grey "Søg" while empty, plain typing once it is entered. The list
// pages still to come have no lists to search yet, so the box is there but disabled, and those pages
// show no keys; the overview shows its own, and the other list pages those of their focused tree.
TEST_F(SiderMedRegnskabTest, FindBoxOnTheListPages) {
    TfrmKvist& w = aabn();
    auto* panel = child<QWidget>("panTopFind");
    auto* find = child<QLineEdit>("txtFind");
    for (int p = 0; p < TfrmKvist::AntalSider; ++p) {
        w.VisSide(p, true);
        EXPECT_EQ(!panel->isHidden(), p >= 4 && p <= 8) << p;
        if (p == 3) { EXPECT_EQ(hint(), "Angiv start- og slutkonto. Opdater: F5. Gem oversigt: Shift+Ctrl+S."); }
        // The card page starts in its group tree: the new groups are in the tree's menu.
        else if (p == 4) { EXPECT_EQ(hint(), "Ny gruppe: Shift+F10. Slet gruppe: F4. Gruppeegenskaber: Alt+Enter."); }
        else if (p == 5) { EXPECT_EQ(hint(), "Skift gruppe med piletasterne"); } // its tree has the focus
        // The items and cases pages start in their groups trees: the new group is in the tree's menu.
        else if (p == 6) { EXPECT_EQ(hint(), "Ny gruppe: Shift+F10 -> Ny varegruppe. Omdøb gruppe: F2. Slet gruppe: F4."); }
        else if (p == 7) { EXPECT_EQ(hint(), "Ny gruppe: Shift+F10 -> Ny sagsgruppe. Omdøb gruppe: F2. Slet gruppe: F4."); }
        else if (p == 8) {
            EXPECT_EQ(hint(), "Ny aktivitetstype: Menuen Rediger -> Ny aktivitetstype. Omdøb type: F2. Slet type: F4.");
        }
        else if (p != 1 && p != 2) { EXPECT_EQ(hint(), "") << p; }
    }
    w.VisSide(6, true);
    EXPECT_EQ(info(), "0 vare(r)");
    EXPECT_TRUE(find->isEnabled()); // the items page searches its list
    EXPECT_EQ(find->text(), "Søg");
    EXPECT_TRUE(find->font().italic());
    EXPECT_EQ(find->palette().color(QPalette::Text), QColor(Qt::gray));

    w.FjernSoegTekst(find);
    EXPECT_EQ(find->text(), "");
    EXPECT_FALSE(find->font().italic());
    EXPECT_EQ(find->palette().color(QPalette::Text), QColor(Qt::black));
    find->setText("stol");
    w.VisSoegTekst(find); // a typed text stays
    EXPECT_EQ(find->text(), "stol");
    w.FjernSoegTekst(find); // and is not taken away
    EXPECT_EQ(find->text(), "stol");
    find->clear();
    w.VisSoegTekst(find);
    EXPECT_EQ(find->text(), "Søg");

    // A text typed on one page is gone on the next: the box is empty and grey again there.
    w.FjernSoegTekst(find);
    find->setText("stol");
    w.VisSide(7, true);
    EXPECT_EQ(find->text(), "Søg");
    EXPECT_TRUE(find->font().italic());
    w.VisSide(6, true);
    EXPECT_EQ(find->text(), "Søg");
}

// The title bar of the list pages at the window's size after start: the page's picture, then its
// title drawn whole, and the find box with its button at the bar's right end, clear of the title.
// The find button searches as Enter in the box does.
TEST_F(SiderMedRegnskabTest, TheFindBoxLeavesTheListPagesTitlesWhole) {
    TfrmKvist& w = aabn();
    auto* bar = child<QWidget>("txbTop");
    auto* panel = child<QWidget>("panTopFind");
    auto* billede = child<QLabel>("imgTitel");
    auto* knap = child<QToolButton>("btnFind");
    ASSERT_TRUE(bar && panel && billede && knap);
    QSet<qint64> billeder;
    for (int p = 4; p <= 8; ++p) {
        SCOPED_TRACE(p);
        w.VisSide(p, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible() && panel->width() > 0; }, 2000));
        QApplication::processEvents();
        for (const char* navn : {"lblTitel", "lblTitelSkygge"}) {
            auto* etiket = qobject_cast<TEliderendeEtiket*>(child<QLabel>(navn));
            ASSERT_NE(etiket, nullptr) << navn;
            EXPECT_EQ(etiket->VistTekst(), etiket->text()) << navn;
        }
        QLabel* t = child<QLabel>("lblTitel");
        const int tekstStart = t->mapTo(bar, t->contentsRect().topLeft()).x();
        const int tekstSlut = tekstStart + t->fontMetrics().horizontalAdvance(t->text());
        const QRect find(panel->mapTo(bar, QPoint(0, 0)), panel->size());
        EXPECT_LT(tekstSlut, find.left()) << t->text().toStdString();
        EXPECT_LE(find.right(), bar->width()); // the box and its button whole on the bar
        EXPECT_TRUE(knap->isVisible());
        const QRect pic(billede->mapTo(bar, QPoint(0, 0)), billede->size());
        EXPECT_LT(pic.right(), tekstStart);
        ASSERT_FALSE(billede->pixmap().isNull());
        billeder.insert(billede->pixmap().cacheKey());
    }
    EXPECT_EQ(billeder.size(), 5); // each page its own picture

    // Typed, then the button: the items page shows what it found.
    w.VisSide(6, true);
    auto* find = child<QLineEdit>("txtFind");
    find->setFocus();
    w.FjernSoegTekst(find);
    QTest::keyClicks(find, "ingen vare her");
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QTest::mouseClick(knap, Qt::LeftButton);
    EXPECT_TRUE(svar.beskeder().join('|').contains("Søgningen gav intet resultat")) << svar.beskeder().join('|').toStdString();
}

// Clicking the info line switches its weight; a second click brings the first back.
TEST_F(SiderMedRegnskabTest, ClickingTheInfoLineTogglesBold) {
    aabn();
    QLabel* label = child<QLabel>("lblInfo");
    const bool foer = label->font().bold();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_NE(label->font().bold(), foer);
    EXPECT_EQ(child<QLabel>("lblInfoSkygge")->font().bold(), label->font().bold());
    QTest::mouseClick(child<QLabel>("lblInfoSkygge"), Qt::LeftButton);
    EXPECT_EQ(label->font().bold(), foer);
}

// The details view of the list pages is remembered per page in "Kartotek".
TEST_F(SiderMedRegnskabTest, DetailsViewRememberedPerPage) {
    TfrmKvist& w = aabn();
    QAction* detaljer = w.findChild<QAction*>("actDetaljer");
    if (!detaljer) {
        detaljer = new QAction(&w);
        detaljer->setObjectName("actDetaljer");
        detaljer->setCheckable(true);
    }
    w.VisSide(4, true);
    EXPECT_FALSE(detaljer->isChecked()); // cards start in the list view
    detaljer->setChecked(true);
    w.VisSide(5, true);
    EXPECT_TRUE(RegIni().readBool("Kartotek", "Detaljer", false));
    EXPECT_TRUE(detaljer->isChecked()); // documents start in details
    detaljer->setChecked(false);
    w.VisSide(4, true);
    EXPECT_FALSE(RegIni().readBool("Kartotek", "FakDetaljer", true));
    EXPECT_TRUE(detaljer->isChecked());
}

// Per-page shortcuts and the hint of "Ny".
TEST_F(SiderMedRegnskabTest, PageShortcutsAndNewHint) {
    TfrmKvist& w = aabn();
    QAction* ny = child<QAction>("actNy");
    const char* hints[] = {nullptr,     "Ny kassekladde", "Ny konto", "Ny oversigt",  "Nyt kartotekskort",
                           "Nyt bilag", "Ny vare",        "Ny sag",   "Ny aktivitet", ""};
    for (int p = 1; p < TfrmKvist::AntalSider; ++p) {
        w.VisSide(p, true);
        EXPECT_EQ(ny->statusTip(), QString::fromUtf8(hints[p])) << p;
    }
    // Page 0 keeps the hint of the page before.
    w.VisSide(0, true);
    EXPECT_EQ(ny->statusTip(), "");
    w.VisSide(3, true);
    w.VisSide(0, true);
    EXPECT_EQ(ny->statusTip(), "Ny oversigt");
}

// Coming back to the journal shows the lines where the user left them.
TEST_F(SiderMedRegnskabTest, JournalKeepsItsTopRowAcrossPages) {
    TfrmKvist& w = aabn();
    w.VisSide(1, true);
    TKladde& k = w.kladde();
    while (k.AntalLinjer() < 300)
        k.TilfoejTomLinje();
    TImpStringgrid* grid = w.KladdeSide()->Grid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->RowCount() == 301; }, 5000));
    grid->scrollTo(grid->model()->index(149, 0), QAbstractItemView::PositionAtTop);
    const int top = grid->rowAt(0);
    ASSERT_GT(top, 100);
    QTest::keyClick(&w, Qt::Key_2, Qt::ControlModifier);
    grid->scrollToTop(); // whatever happens to the hidden grid meanwhile
    QTest::keyClick(&w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w.AktivSide(), 1);
    EXPECT_EQ(grid->rowAt(0), top);
}

// A line far longer than the window, in the info line and in the key hints: each ends in "…" on the
// screen while its text and tool tip keep the whole, and the window keeps (and saves) its width. The
// middle status panel reads "Knr:".
TEST_F(SiderMedRegnskabTest, LongLinesElideInsteadOfWideningTheWindow) {
    TfrmKvist& w = aabn();
    w.resize(700, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == 700; }, 2000));
    const QString lang = QString("Linje 1  -  Kontonavn: Salg af varer, Danmark      ").repeated(12);
    for (const char* navn : {"lblInfo", "lblInfoSkygge", "stbMainPanel0"})
        child<QLabel>(navn)->setText(lang);
    QTest::qWait(50);
    EXPECT_EQ(w.width(), 700);
    EXPECT_LE(w.minimumSizeHint().width(), 700);
    for (const char* navn : {"lblInfo", "stbMainPanel0"}) {
        auto* etiket = qobject_cast<TEliderendeEtiket*>(child<QLabel>(navn));
        ASSERT_NE(etiket, nullptr) << navn;
        EXPECT_EQ(etiket->text(), lang);
        EXPECT_TRUE(etiket->VistTekst().endsWith(QChar(0x2026))) << navn;
        EXPECT_LT(etiket->fontMetrics().horizontalAdvance(etiket->VistTekst()), 700) << navn;
    }
    // The journal's own line fits and is drawn whole.
    w.OpdaterStatuslinje();
    auto* info = qobject_cast<TEliderendeEtiket*>(child<QLabel>("lblInfo"));
    w.resize(1600, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->width() > 1000; }, 2000));
    EXPECT_EQ(info->VistTekst(), info->text());

    QLabel* knr = child<QLabel>("stbMainPanel1");
    EXPECT_EQ(knr->text(), "Knr:");
    EXPECT_EQ(knr->width(), 150);

    w.resize(700, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == 700; }, 2000));
    w.close();
    EXPECT_EQ(RegIni().readInteger("Start", "Width", 0), 700);
}


// A menu's hint takes the key hints' place in the status bar while it shows, and the key hints come
// back whole when the menu closes: also when they change to a text of more lines while the menu is
// open (the documents page's tree, which has the focus after the cards page, gives it to the menu,
// and the page's other hints take two lines at 800 pixels).
TEST_F(SiderMedRegnskabTest, MenuHintReplacesTheKeyHintsAndGivesThemBack) {
    TfrmKvist& w = aabn();
    w.resize(800, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == 800; }, 2000));
    auto* panel = child<TEliderendeEtiket>("stbMainPanel0");
    QStatusBar* bar = w.statusBar();
    QTest::keyClick(&w, Qt::Key_4, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(w.AktivSide(), 5);
    QWidget* trae = child<QWidget>("trwFaktura");
    const auto helt = [&] {
        return panel->isVisible() && !panel->VistTekst().contains(QChar(0x2026)) &&
               panel->height() >= panel->AntalLinjer() * panel->fontMetrics().lineSpacing();
    };
    struct Case {
        Qt::Key tast;
        const char* hint;
    };
    for (const Case& c : {Case{Qt::Key_R, "Opdater fakturaoversigt"}, Case{Qt::Key_V, "Faneblade"},
                          Case{Qt::Key_K, "Bilagsnummerserier"}}) {
        SCOPED_TRACE(c.hint);
        trae->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->text() == "Skift gruppe med piletasterne"; }, 2000));
        ASSERT_EQ(panel->AntalLinjer(), 1);

        QTest::keyClick(&w, c.tast, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->currentMessage() == QString::fromUtf8(c.hint); }, 2000))
            << bar->currentMessage().toStdString();
        // The hints for the list, of two lines, are what the window shows once the menu is gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->text().startsWith("Ny salgsfaktura: Ctrl+N."); }, 2000));
        ASSERT_EQ(panel->AntalLinjer(), 2);
        // Given the time to lay out and paint the bar, the key hints stay out of the menu hint's way.
        QTest::qWait(50);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(bar->currentMessage(), QString::fromUtf8(c.hint));

        // Escape closes the menu, a second leaves the menu bar: the key hints are back, whole.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(bar->currentMessage().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor(helt, 2000)) << panel->VistTekst().toStdString();
    }
}

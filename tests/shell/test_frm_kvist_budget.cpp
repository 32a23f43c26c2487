// The budget page in the main window over a real set: reached with Ctrl+9, the grid filled from the
// chart, typed figures saved into "budget2.dat" and the chart, undone and deleted, the liquidity
// forecast refreshed with F5, both saved to files, and unsaved changes asked about at closing.
#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QFontMetrics>
#include <QImage>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/gui/message_boxes.h"
#include "reports/budget.h"
#include "reports/forms/budget_page.h"
#include "reports/forms/frm_rapport.h"
#include "shell/coming_page_rules.h"
#include "shell/action_rules.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class BudgetsideTest : public test::HovedvindueTest {
protected:
    // A set of 2025 from the standard chart (liquidity accounts 58000 and 58200) with a cash sale
    // of 500,00 into the bank, shown on the budget page reached with Ctrl+9.
    // Sales documents given are written to the set's document file first, postings given are added.
    void aabn(const TFakturaListe& salgsbilag = {}, const TPosteringsListe& flere = {}) {
        TPosteringsListe poster{kontantsalg(11100, -50000), kontantsalg(58000, 50000)};
        poster.insert(poster.end(), flere.begin(), flere.end());
        m_mappe = lavRegnskab(QStringLiteral("Budgetfirma"), poster);
        if (!salgsbilag.empty()) SkrivFakturafil(m_mappe + QStringLiteral("fakturaer_s.dat"), salgsbilag);
        startMedSaet1();
        {
            InstalleretSvarer installeret(m_svarer);
            ASSERT_TRUE(visVindue()) << m_svarer.beskeder().join('|').toStdString();
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_9, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 9);
        m_svarer.nulstil();
    }
    void TearDown() override {
        TfrmRapport::SaetGemFilDialog({});
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    TImpStringgrid* budget() { return window->findChild<TImpStringgrid*>(QStringLiteral("isgBudget")); }
    TImpStringgrid* prognose() { return window->findChild<TImpStringgrid*>(QStringLiteral("isgLiqPrognose")); }
    TBudgetside* side() { return window->findChild<TBudgetside*>(); }
    // The grid row of an account, -1 when none.
    int raekke(const QString& nr) {
        for (int r = 1; r < budget()->RowCount(); ++r)
            if (budget()->Cells(BudgetKolNr, r) == nr) return r;
        return -1;
    }
    QStringList rk(int r) { return budget()->CellsModel()->rowTexts(r); }
    // Types the text into a cell through its editor, replacing what it held.
    void skriv(int kolonne, int r, const QString& tekst) {
        ASSERT_TRUE(budget()->FocusCell(kolonne, r));
        budget()->setFocus();
        budget()->ShowEditor();
        TImpGridInplaceEdit* e = budget()->InplaceEditor();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, tekst);
    }
    // The actions follow the page's state when the window is next idle.
    bool aktiv(const char* navn) {
        QApplication::processEvents();
        return handling(navn)->isEnabled();
    }
    QString kontoplanBudget(const QString& nr) {
        for (const TKontoplanRaekke& r : window->regnskab().Kontoplanen.raekker())
            if (r.caption == nr) return r.sub[kkBudget];
        return QStringLiteral("(mangler)");
    }

    ScriptetSvarer m_svarer;
    QString m_mappe;
};

} // namespace

TEST_F(BudgetsideTest, TheGridIsFilledTypedFiguresAreSavedIntoTheFileAndTheChart) {
    aabn();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblTitel"))->text(), QStringLiteral("Budget"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblInfo"))->text(),
              QStringLiteral("Budget med likviditetsprognose"));
    EXPECT_TRUE(budget()->isVisible());
    EXPECT_TRUE(budget()->hasFocus() || budget()->isAncestorOf(QApplication::focusWidget()));
    // Every Drift and Status account of the chart, in its order, without the sum and text lines.
    int konti = 0;
    for (const TKontoplanRaekke& r : window->regnskab().Kontoplanen.raekker())
        if (r.sub[kkType] == QStringLiteral("Drift") || r.sub[kkType] == QStringLiteral("Status")) ++konti;
    ASSERT_GT(konti, 10);
    EXPECT_EQ(budget()->RowCount(), konti + 1);
    const int salg = raekke(QStringLiteral("11100"));
    const int bank = raekke(QStringLiteral("58000"));
    ASSERT_GT(salg, 0);
    ASSERT_GT(bank, salg);
    EXPECT_EQ(rk(salg)[BudgetKolNavn], QStringLiteral("Salg af varer, Danmark"));
    EXPECT_EQ(rk(salg).mid(BudgetKolTotal), QStringList(13, QStringLiteral("0")));
    EXPECT_EQ(raekke(QStringLiteral("11999")), -1);
    // The first column's title stands in the corner over the account numbers, whole.
    EXPECT_EQ(rk(0)[BudgetKolNr], QStringLiteral(" Kontonr."));
    auto* hjoerne = budget()->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(hjoerne, nullptr);
    EXPECT_GE(hjoerne->width(), budget()->verticalHeader()->fontMetrics().horizontalAdvance(rk(0)[BudgetKolNr]));
    const QImage billede = hjoerne->grab().toImage();
    int blæk = 0;
    for (int y = 0; y < billede.height(); ++y)
        for (int x = 0; x < billede.width(); ++x)
            if (qGray(billede.pixel(x, y)) < 80) ++blæk;
    EXPECT_GT(blæk, 10) << "the corner shows no title";
    // A month column shows a figure of nine digits with its sign whole.
    const QFontMetrics fm(budget()->font());
    for (int k = BudgetKolTotal; k <= BudgetKolDecember; ++k)
        EXPECT_GT(budget()->ColWidths(k), fm.horizontalAdvance(QStringLiteral("-999.999.999"))) << k;
    for (const char* navn : {"actSletBudget", "actUpdateLiquidityPrognoseAccounts"})
        EXPECT_TRUE(handling(navn)->isVisible() && aktiv(navn)) << navn;
    // Nothing typed: nothing to save or drop.
    EXPECT_FALSE(aktiv("actGemBudget"));
    EXPECT_TRUE(handling("actUndoBudget")->isVisible());
    EXPECT_FALSE(aktiv("actUndoBudget"));
    // The grid's pop-up menu and the tool bar over it hold the budget's commands.
    QStringList menu;
    for (const QAction* a : side()->BudgetMenu()->actions())
        if (!a->isSeparator()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Gem ændringer", "Ignorer ændringer", "Slet budget"}));
    auto* tb = window->findChild<QToolBar*>(QStringLiteral("tbBudget"));
    ASSERT_NE(tb, nullptr);
    EXPECT_TRUE(tb->actions().contains(handling("actGemBudget")));

    // A month typed changes the total at once and makes saving possible.
    skriv(BudgetKolJanuar, salg, QStringLiteral("1.200"));
    EXPECT_EQ(rk(salg)[BudgetKolTotal], QStringLiteral("1.200"));
    EXPECT_TRUE(aktiv("actGemBudget"));
    EXPECT_TRUE(aktiv("actUndoBudget"));
    // A total typed is spread over the months when the cell is left.
    skriv(BudgetKolTotal, bank, QStringLiteral("1000"));
    EXPECT_EQ(rk(bank)[BudgetKolJanuar], QStringLiteral("0"));
    QTest::keyClick(budget()->InplaceEditor(), Qt::Key_Up);
    EXPECT_EQ(rk(bank)[BudgetKolTotal], QStringLiteral("996"));
    EXPECT_EQ(rk(bank).mid(BudgetKolJanuar), QStringList(12, QStringLiteral("83")));

    handling("actGemBudget")->trigger();
    EXPECT_FALSE(aktiv("actGemBudget"));
    const NavnVaerdiListe fil = NavnVaerdiListe::laes(m_mappe + QStringLiteral("budget2.dat"));
    EXPECT_EQ(fil.linjer().size(), konti);
    EXPECT_EQ(fil.vaerdi(QStringLiteral("11100")), QStringLiteral("1200,1200,0,0,0,0,0,0,0,0,0,0,0"));
    EXPECT_EQ(fil.vaerdi(QStringLiteral("58000")), QStringLiteral("996,83,83,83,83,83,83,83,83,83,83,83,83"));
    EXPECT_EQ(kontoplanBudget(QStringLiteral("11100")), QStringLiteral("1.200"));
    EXPECT_EQ(kontoplanBudget(QStringLiteral("58000")), QStringLiteral("996"));
    EXPECT_TRUE(m_svarer.spurgt().empty());
}

// A figure beyond what the budget holds is refused with a message when the cell is left or the
// budget saved, and stays as typed to be put right: a total, a month, and a month whose row would
// then total more than the field holds.
TEST_F(BudgetsideTest, AFigureBeyondTheFieldIsRefusedWithAMessage) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    const int bank = raekke(QStringLiteral("58000"));
    const struct {
        const char* februar; // typed into February first, when given (the other months hold 1 and 12)
        int kolonne;
        const char* tekst;
        const char* vist; // the figure the message names
    } tabel[] = {{nullptr, BudgetKolTotal, "9876543210", "9.876.543.210"},
                 {nullptr, BudgetKolJanuar, "-3000000000", "-3.000.000.000"},
                 {"2000000000", BudgetKolJanuar, "200000000", "2.200.000.010"}};
    for (const auto& t : tabel) {
        if (t.februar) {
            skriv(BudgetKolJanuar + 1, bank, QString::fromLatin1(t.februar));
            QTest::keyClick(budget()->InplaceEditor(), Qt::Key_Up);
        }
        m_svarer.nulstil();
        skriv(t.kolonne, bank, QString::fromLatin1(t.tekst));
        QTest::keyClick(budget()->InplaceEditor(), Qt::Key_Up);
        ASSERT_EQ(m_svarer.spurgt().size(), 1u) << t.tekst;
        EXPECT_EQ(m_svarer.spurgt()[0].tekst,
                  QString::fromLatin1(t.vist) + QStringLiteral(" kan ikke stå i budgettet: et budgettal og en kontos "
                                                              "årstotal skal ligge mellem -2.147.483.648 og "
                                                              "2.147.483.647."));
        EXPECT_EQ(budget()->Row(), bank) << t.tekst;
        EXPECT_EQ(budget()->Col(), t.kolonne) << t.tekst;
        EXPECT_EQ(rk(bank)[t.kolonne], QString::fromLatin1(t.tekst));
        // Saving is refused the same way, and writes nothing.
        ASSERT_TRUE(aktiv("actGemBudget"));
        handling("actGemBudget")->trigger();
        EXPECT_EQ(m_svarer.spurgt().size(), 2u) << t.tekst;
        EXPECT_FALSE(QFile::exists(m_mappe + QStringLiteral("budget2.dat"))) << t.tekst;
        // Put right, the cell is left as usual.
        budget()->InplaceEditor()->selectAll();
        QTest::keyClicks(budget()->InplaceEditor(), QStringLiteral("12"));
        QTest::keyClick(budget()->InplaceEditor(), Qt::Key_Up);
        EXPECT_EQ(budget()->Row(), bank - 1) << t.tekst;
        EXPECT_EQ(m_svarer.spurgt().size(), 2u) << t.tekst;
    }
}

TEST_F(BudgetsideTest, UndoAndDeleteBringTheGridBack) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    const int salg = raekke(QStringLiteral("11100"));
    skriv(BudgetKolJanuar, salg, QStringLiteral("500"));
    ASSERT_TRUE(aktiv("actGemBudget"));
    handling("actGemBudget")->trigger();
    skriv(BudgetKolJanuar + 1, salg, QStringLiteral("700"));
    EXPECT_EQ(rk(salg)[BudgetKolTotal], QStringLiteral("1.200"));
    handling("actUndoBudget")->trigger();
    EXPECT_EQ(rk(salg).mid(BudgetKolTotal, 3), (QStringList{"500", "500", "0"}));
    EXPECT_FALSE(aktiv("actGemBudget"));

    // Deleting asks first; No keeps the budget.
    m_svarer.svar(IDNO);
    handling("actSletBudget")->trigger();
    ASSERT_EQ(m_svarer.spurgt().size(), 1u);
    EXPECT_EQ(m_svarer.spurgt()[0].tekst, QStringLiteral("Alle budgetangivelser på de enkelte konti vil blive "
                                                         "slettet. Ønsker du at fortsætte?"));
    EXPECT_EQ(m_svarer.spurgt()[0].titel, QStringLiteral("Bekræft sletning"));
    EXPECT_TRUE(QFile::exists(m_mappe + QStringLiteral("budget2.dat")));
    m_svarer.svar(IDYES);
    handling("actSletBudget")->trigger();
    EXPECT_FALSE(QFile::exists(m_mappe + QStringLiteral("budget2.dat")));
    EXPECT_EQ(rk(salg).mid(BudgetKolTotal), QStringList(13, QStringLiteral("0")));
    EXPECT_EQ(kontoplanBudget(QStringLiteral("11100")), QString());
}

namespace {

// A posted document with an open balance in the base currency.
TFakturaRec aabentBilag(qint32 nr, double forfald, qint64 saldo) {
    TFakturaRec f;
    f.Fakturanr = nr;
    f.Forfald = forfald;
    f.Saldo = saldo;
    f.Valuta = QStringLiteral("DKK");
    f.Kurs = 100;
    return f;
}

} // namespace

TEST_F(BudgetsideTest, F5RefreshesTheForecastFromTheDocumentsAndTheAccounts) {
    // A sales invoice of 100,00 due today in the set's file, before the documents are in memory.
    aabn({aabentBilag(11, Today(), 10000)});
    ASSERT_EQ(prognose()->RowCount(), 7);
    const TGridCells& g = *prognose()->CellsModel();
    EXPECT_EQ(g.cell(0, 0), QStringLiteral("Uge"));
    EXPECT_EQ(g.cell(1, 0), QString::number(QDate::currentDate().weekNumber()));
    EXPECT_EQ(g.cell(0, 1), QStringLiteral("Salgsfaktura"));
    EXPECT_EQ(g.cell(0, 2), QStringLiteral("Købsfaktura"));
    // The standard chart's liquidity accounts, the bank with the sale's 500,00.
    const std::vector<KontoPost>& konti = window->regnskab().Egenskaber.LiquidityPrognoseAccounts;
    ASSERT_EQ(konti.size(), 2u);
    ASSERT_EQ(konti[0].nummer, QStringLiteral("58000"));
    EXPECT_EQ(g.cell(0, 3), konti[0].navn);
    EXPECT_EQ(g.cell(0, 4), konti[1].navn);
    EXPECT_EQ(g.cell(8, 3), QStringLiteral("500,00"));
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("0,00"));
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("100,00"));
    EXPECT_EQ(g.cell(0, 5), QStringLiteral("Total"));
    EXPECT_EQ(g.cell(1, 6), QStringLiteral("600,00"));
    EXPECT_EQ(handling("actOpdater")->text(), QStringLiteral("Opdater likviditetsprognose"));

    // The documents in memory, once read, are what counts: F5 shows them.
    window->regnskab().Salgsbilag = {aabentBilag(12, Today(), 25000)};
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("100,00"));
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("250,00"));
    EXPECT_EQ(g.cell(1, 6), QStringLiteral("750,00"));
    EXPECT_EQ(g.cell(2, 6), QStringLiteral("750,00"));
}

// A damaged posting file of one liquidity account is told by name; the other accounts still show
// their balances, and every damaged file is named.
TEST_F(BudgetsideTest, ADamagedLiquidityAccountFileIsToldAndTheOtherAccountsStillShow) {
    aabn({}, {kontantsalg(11100, -30000), kontantsalg(58200, 30000)});
    const TGridCells& g = *prognose()->CellsModel();
    ASSERT_EQ(prognose()->RowCount(), 7);
    ASSERT_EQ(g.cell(8, 3), QStringLiteral("500,00"));
    ASSERT_EQ(g.cell(8, 4), QStringLiteral("300,00"));
    const auto odelaeg = [this](const char* fil) {
        QFile f(m_mappe + QString::fromLatin1(fil));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write("x", 1), 1);
    };
    const auto fejl = [this] {
        QStringList t;
        for (const BeskedSpoergsmaal& b : m_svarer.spurgt())
            if (b.titel == QStringLiteral("Fejl")) t << b.tekst;
        return t;
    };
    InstalleretSvarer installeret(m_svarer);

    odelaeg("58000.dat");
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_EQ(fejl().size(), 1) << m_svarer.beskeder().join('|').toStdString();
    EXPECT_TRUE(fejl()[0].contains(QStringLiteral("58000.dat"))) << fejl()[0].toStdString();
    EXPECT_EQ(g.cell(8, 4), QStringLiteral("300,00"));

    m_svarer.nulstil();
    odelaeg("58200.dat");
    QTest::keyClick(window.get(), Qt::Key_F5);
    ASSERT_EQ(fejl().size(), 1) << m_svarer.beskeder().join('|').toStdString();
    EXPECT_TRUE(fejl()[0].contains(QStringLiteral("58000.dat"))) << fejl()[0].toStdString();
    EXPECT_TRUE(fejl()[0].contains(QStringLiteral("58200.dat"))) << fejl()[0].toStdString();
}

TEST_F(BudgetsideTest, SaveToFileWritesTheBudgetThenTheForecast) {
    aabn();
    QStringList forslag;
    QStringList filer{env.root() + QStringLiteral("budget.txt"), env.root() + QStringLiteral("prognose.xlsx")};
    TfrmRapport::SaetGemFilDialog([&](QWidget*, const QString& titel, const QString&, const QString& navn,
                                      const QString& filter) {
        EXPECT_EQ(titel, QStringLiteral("Gem i fil"));
        EXPECT_TRUE(filter.contains(QStringLiteral("Kommasepareret tekstfil")));
        EXPECT_TRUE(filter.contains(QStringLiteral("Excelfil")));
        forslag << navn;
        return filer.isEmpty() ? QString() : filer.takeFirst();
    });
    ASSERT_TRUE(aktiv("actGemIFil"));
    handling("actGemIFil")->trigger();
    EXPECT_EQ(forslag, (QStringList{"Budget", "Likviditetsprognose"}));
    const QByteArray tekst = test::laesFil(env.root() + QStringLiteral("budget.txt"));
    EXPECT_TRUE(tekst.startsWith("\" Kontonr.\",\" Kontonavn\",\" Total\",\" Januar\",")) << tekst.left(80).data();
    EXPECT_TRUE(tekst.contains("\r\n11100,\"Salg af varer, Danmark\",0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    EXPECT_TRUE(test::laesFil(env.root() + QStringLiteral("prognose.xlsx")).startsWith("PK"));
}

TEST_F(BudgetsideTest, ClosingAsksAboutUnsavedChanges) {
    aabn();
    InstalleretSvarer installeret(m_svarer);
    const int salg = raekke(QStringLiteral("11100"));
    skriv(BudgetKolJanuar, salg, QStringLiteral("240"));
    // Cancel keeps the set open with the change.
    m_svarer.svar(IDCANCEL);
    window->close();
    ASSERT_TRUE(window->RegnskabAabent());
    ASSERT_EQ(m_svarer.spurgt().size(), 1u);
    EXPECT_EQ(m_svarer.spurgt()[0].tekst, QStringLiteral("Ønsker du at gemme ændringerne i budget?"));
    EXPECT_EQ(m_svarer.spurgt()[0].titel, QStringLiteral("Gem budget"));
    EXPECT_EQ(rk(salg)[BudgetKolTotal], QStringLiteral("240"));
    // Yes saves it.
    m_svarer.svar(IDYES);
    window->close();
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_EQ(NavnVaerdiListe::laes(m_mappe + QStringLiteral("budget2.dat")).vaerdi(QStringLiteral("11100")),
              QStringLiteral("240,240,0,0,0,0,0,0,0,0,0,0,0"));
}

// A budget file that cannot be read is told by name when the set opens; the grid shows the chart's
// figures and the set opens as usual.
TEST_F(BudgetsideTest, AnUnreadableBudgetFileIsToldByNameAtOpening) {
    m_mappe = lavRegnskab(QStringLiteral("Budgetfirma"));
    ASSERT_TRUE(QDir().mkpath(m_mappe + QStringLiteral("budget2.dat")));
    startMedSaet1();
    InstalleretSvarer installeret(m_svarer);
    ASSERT_TRUE(visVindue());
    QApplication::processEvents();
    // Told once, though the grid is filled again when the chart is read.
    int fortalt = 0;
    for (const BeskedSpoergsmaal& b : m_svarer.spurgt())
        if (b.tekst.contains(QStringLiteral("budget2.dat")) && b.titel == QStringLiteral("Fejl")) ++fortalt;
    EXPECT_EQ(fortalt, 1) << m_svarer.beskeder().join('|').toStdString();
    window->VisSide(9, true);
    const int salg = raekke(QStringLiteral("11100"));
    ASSERT_GT(salg, 0);
    EXPECT_EQ(rk(salg).mid(BudgetKolTotal), QStringList(13, QStringLiteral("0")));
}

// "Tilføj/Fjern konti" in the forecast's menu opens the set's properties on the liquidity accounts;
// the forecast follows what was chosen there.
TEST_F(BudgetsideTest, TheLiquidityAccountsAreChosenInThePropertiesAndTheForecastFollows) {
    aabn();
    ASSERT_EQ(prognose()->RowCount(), 7);
    QAction* konti = handling("actUpdateLiquidityPrognoseAccounts");
    ASSERT_TRUE(side()->LikviditetsMenu()->actions().contains(konti));
    EXPECT_EQ(konti->text(), QStringLiteral("Tilføj/Fjern konti"));
    ASSERT_TRUE(aktiv("actUpdateLiquidityPrognoseAccounts"));
    QString fane;
    QTimer::singleShot(0, [&fane] {
        auto* dlg = qobject_cast<TfrmE*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* pagE = dlg->findChild<QTabWidget*>(QStringLiteral("pagE"));
        fane = pagE->tabText(pagE->currentIndex());
        auto* liste = dlg->findChild<QTreeWidget*>(QStringLiteral("lwLiquidityPrognose"));
        ASSERT_EQ(liste->topLevelItemCount(), 2);
        liste->setCurrentItem(liste->topLevelItem(1));
        dlg->findChild<QPushButton*>(QStringLiteral("btnRemoveLiquidityPrognose"))->click();
        dlg->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        if (dlg->isVisible()) dlg->reject();
    });
    konti->trigger();
    EXPECT_EQ(fane, QStringLiteral("Likviditetskonti"));
    ASSERT_EQ(window->regnskab().Egenskaber.LiquidityPrognoseAccounts.size(), 1u);
    EXPECT_EQ(prognose()->RowCount(), 6);
    EXPECT_EQ(prognose()->Cells(0, 4), QStringLiteral("Total"));
}

// The same accounts changed in "Egenskaber for regnskab" from the file menu (Ctrl+Shift+E) while
// the budget page is shown: the forecast follows at once, not only at the page's next showing.
TEST_F(BudgetsideTest, TheForecastShownFollowsTheLiquidityAccountsOfTheFileMenusProperties) {
    aabn();
    ASSERT_EQ(prognose()->RowCount(), 7);
    test::ModalSvarer modal([](QWidget* w) {
        auto* dlg = qobject_cast<TfrmE*>(w);
        if (!dlg) return;
        auto* pagE = dlg->findChild<QTabWidget*>(QStringLiteral("pagE"));
        auto* liste = dlg->findChild<QTreeWidget*>(QStringLiteral("lwLiquidityPrognose"));
        pagE->setCurrentWidget(dlg->findChild<QWidget*>(QStringLiteral("tabLiquidityPrognoseAccounts")));
        ASSERT_EQ(liste->topLevelItemCount(), 2);
        liste->setFocus();
        liste->setCurrentItem(liste->topLevelItem(1));
        QTest::keyClick(dlg->findChild<QPushButton*>(QStringLiteral("btnRemoveLiquidityPrognose")), Qt::Key_Space);
        QTest::keyClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Space);
        if (dlg->isVisible()) dlg->reject();
    });
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmE"});
    ASSERT_EQ(window->regnskab().Egenskaber.LiquidityPrognoseAccounts.size(), 1u);
    EXPECT_EQ(window->AktivSide(), 9);
    EXPECT_EQ(prognose()->RowCount(), 6);
    EXPECT_EQ(prognose()->Cells(0, 4), QStringLiteral("Total"));
}

// An account made or changed in the chart shows in the grid when it holds no unsaved changes.
TEST_F(BudgetsideTest, ANewAccountShowsInTheGridUnlessChangesAreUnsaved) {
    aabn();
    const int foer = budget()->RowCount();
    const int salg = raekke(QStringLiteral("11100"));
    skriv(BudgetKolJanuar, salg, QStringLiteral("10"));
    Kontoplan& kontoplan = window->regnskab().Kontoplanen;
    kontoplan.tilfoejLinje({"99990", "Ny driftskonto", "Drift", "", "", "", "", "0,00", "1.200", "1", "0"});
    QApplication::processEvents();
    EXPECT_EQ(budget()->RowCount(), foer);
    EXPECT_EQ(rk(salg)[BudgetKolJanuar], QStringLiteral("10"));
    // Undone, the grid is read again with the new account and its chart figure spread.
    handling("actUndoBudget")->trigger();
    ASSERT_EQ(budget()->RowCount(), foer + 1);
    EXPECT_EQ(rk(foer).mid(0, 4), (QStringList{"99990", "Ny driftskonto", "1.200", "100"}));
    kontoplan.tilfoejLinje({"99991", "Endnu en", "Status", "", "", "", "", "0,00", "", "1", "0"});
    QApplication::processEvents();
    EXPECT_EQ(budget()->RowCount(), foer + 2);
}

// Saving and dropping the changes need something typed; every command of the page needs an open set.
TEST(BudgetsideReglerTest, SavingFollowsTheChangesAndTheOpenSet) {
    struct Tilfaelde {
        bool aaben, aendret;
        bool gem, andre;
    } tilfaelde[] = {{true, false, false, true}, {true, true, true, true}, {false, true, false, false}};
    for (const Tilfaelde& t : tilfaelde) {
        TProgramTilstand p;
        p.RegnskabAabent = t.aaben;
        THandlingsResultat res;
        TRegler r(res);
        BudgetsideRegler(p, true, {.BudgetAendret = t.aendret}, r);
        const auto aktiv = [&res](const char* navn) { return res.aktiv(QString::fromLatin1(navn)); };
        EXPECT_EQ(aktiv("actGemBudget"), t.gem) << t.aaben << t.aendret;
        EXPECT_EQ(aktiv("actUndoBudget"), t.gem) << t.aaben << t.aendret;
        for (const char* navn : {"actSletBudget", "actUpdateLiquidityPrognoseAccounts"})
            EXPECT_EQ(aktiv(navn), t.andre) << navn << t.aaben << t.aendret;
        // Off the page none of them is shown.
        THandlingsResultat skjult;
        TRegler s(skjult);
        BudgetsideRegler(p, false, {.BudgetAendret = t.aendret}, s);
        EXPECT_EQ(skjult.synlig(QStringLiteral("actGemBudget")), false);
    }
}

// The cell being typed in opens the page's pop-up menu, by a right click and by Shift+F10, not the
// text box's own.
TEST_F(BudgetsideTest, TheCellOpensThePagesPopUpMenu) {
    aabn();
    skriv(BudgetKolTotal + 1, raekke(QStringLiteral("11100")), QStringLiteral("5"));
    TImpGridInplaceEdit* e = budget()->InplaceEditor();
    ASSERT_NE(e, nullptr);
    auto* pop = window->findChild<QMenu*>(QStringLiteral("popBudget"));
    ASSERT_NE(pop, nullptr);
    QContextMenuEvent hoejreklik(QContextMenuEvent::Mouse, QPoint(4, 4), e->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(e, &hoejreklik);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop->isVisible(); }, 2000));
    pop->close();
    QTest::keyClick(e, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop->isVisible(); }, 2000));
    pop->close();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

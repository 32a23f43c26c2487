// The journal and chart pages on their own: what their rules read from their widgets, their shared
// commands, titles, hints and info lines, and the signals the main window follows.
#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/chart.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/journal.h"
#include "ledger/posting_engine.h"

using namespace kvist;

namespace {

// The rules a page adds, shown (vist) or not, with a set open.
THandlingsResultat regler(const TSide& side, bool vist) {
    THandlingsResultat res;
    TRegler r(res);
    TProgramTilstand p;
    p.RegnskabAabent = true;
    side.Handlingsregler(p, vist, r);
    return res;
}

class KassekladdesideTest : public ::testing::Test {
protected:
    // The window goes first, with the page and its grid over the journal.
    TKladde kladde;
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    RegnskabsTilstand tilstand;
    bool aaben = true;
    QWidget vindue;
    TKassekladdeside* side = new TKassekladdeside(
        kladde, kontoplan, egenskaber, tilstand, [](qint64) { return QString(); }, [this] { return aaben; }, {},
        &vindue, &vindue);
    TImpStringgrid* grid() { return side->Form()->Grid(); }
};

class KontoplansideTest : public ::testing::Test {
protected:
    KontoplansideTest() {
        env.writeFile("data/kontoplan.dat", test::kontoplanBytes(test::kontoplanLinjer()));
        kontoplan.indlaes(env.dataFolder() + "kontoplan.dat");
        kladde.RegnskabsMappe = env.dataFolder();
        side = new TKontoplanside(kontoplan, kladde, egenskaber, tilstand, &vindue);
    }
    test::TempEnvironment env;
    TKladde kladde;
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    RegnskabsTilstand tilstand;
    QWidget vindue;
    TKontoplanside* side = nullptr;
};

} // namespace

// The journal's rules read the grid's current line and column and the error list.
TEST_F(KassekladdesideTest, RulesReadTheCurrentLineAndColumn) {
    ASSERT_EQ(kladde.Bogfoeringsmaade(), optDebetKredit);
    const KladdeKolonner& kol = kladde.Kol();
    kladde.TilfoejTomLinje();
    kladde.SaetCelle(kol.Kredit, 2, "125,00");
    ASSERT_TRUE(grid()->FocusCell(KladdeKolDato, 1));

    // A line without an amount: nothing to add VAT to. The date column offers its choice.
    THandlingsResultat r = regler(*side, true);
    EXPECT_EQ(r.aktiv("actTillaegMoms"), false);
    EXPECT_EQ(r.synlig("actVaelg"), true);
    EXPECT_EQ(r.Tekster.value("actVaelg"), "Dato...");
    EXPECT_EQ(r.synlig("actFinanskonti"), false);
    EXPECT_EQ(r.synlig("actSkjulFejl"), false);

    // The credit amount on the next line, with the cursor in its account column.
    ASSERT_TRUE(grid()->FocusCell(kol.Konto, 2));
    side->Form()->FejlPanel()->VisFejl({"Linje 2: Ukendt konto"});
    r = regler(*side, true);
    EXPECT_EQ(r.aktiv("actTillaegMoms"), true);
    EXPECT_EQ(r.synlig("actFinanskonti"), true);
    EXPECT_EQ(r.synlig("actVaelg"), false);
    EXPECT_EQ(r.synlig("actSkjulFejl"), true);
    EXPECT_EQ(r.Tekster.value("actSlet"), "Slet linje");

    // Another page shown: the journal's own commands go, the column's choices stay.
    r = regler(*side, false);
    EXPECT_EQ(r.synlig("actTjekKladde"), false);
    EXPECT_EQ(r.aktiv("actTillaegMoms"), false);
    EXPECT_EQ(r.synlig("actFinanskonti"), true);
    EXPECT_EQ(r.synlig("actSlet"), std::nullopt); // the window's default stands
    EXPECT_FALSE(r.Tekster.contains("actSlet"));
}

// The title names the journal; the hints follow the column; the window hears of both.
TEST_F(KassekladdesideTest, TitleHintsAndTheirSignals) {
    EXPECT_EQ(side->Navn(), "Kassekladde ");
    EXPECT_EQ(side->Titel(), "Kassekladde - [Ny kassekladde]");
    kladde.AktuelKladdefil = "april.kla";
    QSignalSpy titel(side, &TSide::titelAendret);
    QSignalSpy hjaelp(side, &TSide::feltHjaelpAendret);
    QSignalSpy info(side, &TSide::infolinjeAendret);
    QSignalSpy handlinger(side, &TSide::handlingerAendret);
    emit kladde.kladdeSkiftet();
    EXPECT_EQ(titel.count(), 1);
    EXPECT_EQ(side->Titel(), "Kassekladde - april");

    ASSERT_TRUE(grid()->FocusCell(kladde.Kol().Konto, 1));
    EXPECT_GE(hjaelp.count(), 1);
    EXPECT_GE(info.count(), 2);
    EXPECT_GE(handlinger.count(), 2);
    EXPECT_EQ(side->FeltHjaelp(), "Tast kontonummer eller genvejstast. Vis liste: F9. Rediger: F2.");

    // Without an open set the info line is empty.
    aaben = false;
    EXPECT_EQ(side->Infolinje(), "");
}

// The journal page does the shared new, delete and refresh (the reconciliation totals); its own
// actions go to the main window.
TEST_F(KassekladdesideTest, SharedCommandsAndOwnActions) {
    for (const auto h : {TFaellesHandling::Egenskaber, TFaellesHandling::KopierTilNy,
                         TFaellesHandling::MarkerAlt, TFaellesHandling::GemIFil})
        EXPECT_FALSE(side->Kan(h));
    EXPECT_TRUE(side->Kan(TFaellesHandling::Ny));
    EXPECT_TRUE(side->Kan(TFaellesHandling::Slet));
    EXPECT_TRUE(side->Kan(TFaellesHandling::Opdater));
    EXPECT_EQ(side->NyTip(), "Ny kassekladde");

    QStringList navne;
    for (const QAction* a : side->Handlinger()) {
        navne << a->objectName();
        EXPECT_EQ(a->parent(), &vindue) << a->objectName().toStdString();
    }
    EXPECT_EQ(navne, QStringList({"actTjekKladde", "actBogfoer", "actVisListe", "actSimulerBogfoering", "actNyLinje",
                                  "actLinje", "actRemoveAllKladdeLines", "actGentagFelt", "actGentagBeloebMF",
                                  "actSkiftFortegn", "actBeregn", "actTillaegMoms", "actFratraekMoms", "actErstat",
                                  "actFakturaer", "actVaelgFakDebKredNr", "actVaelgFakPaaFritekst",
                                  "actFinanskonti", "actDebKonti", "actKredKonti",
                                  "popRedigerStandardtekster", "actVaelg",
                                  "actNyKladde", "actGemKladdeSom", "actAabnKladde", "actSletKladde",
                                  "actIndsaetBilagsnr", "actBilagsnrserie", "actOpdaterBilagsnr",
                                  "actOpdaterMomskonti"}));
}

// Deleting follows the selection: exactly one row; the rules name the chosen row's kind.
TEST_F(KontoplansideTest, SelectionDrivesDeleteAndRules) {
    EXPECT_FALSE(side->Kan(TFaellesHandling::Slet));
    EXPECT_TRUE(side->Kan(TFaellesHandling::Opdater));
    // New works without a selection; properties need one row.
    EXPECT_TRUE(side->Kan(TFaellesHandling::Ny));
    EXPECT_FALSE(side->Kan(TFaellesHandling::Egenskaber));
    THandlingsResultat r = regler(*side, true);
    EXPECT_EQ(r.aktiv("actSlet").value_or(false), false);
    EXPECT_EQ(r.aktiv("popUdskrivKontokort"), false);
    EXPECT_EQ(r.Tekster.value("actOpdater"), "Opdater kontisaldi");

    QSignalSpy handlinger(side, &TSide::handlingerAendret);
    side->Liste()->vaelgRaekke(0); // 1000, a Drift account
    EXPECT_GE(handlinger.count(), 1);
    EXPECT_TRUE(side->Kan(TFaellesHandling::Slet));
    r = regler(*side, true);
    EXPECT_EQ(r.aktiv("actSlet"), true);
    EXPECT_EQ(r.aktiv("popUdskrivKontokort"), true);
    EXPECT_EQ(r.aktiv("actEgenskaberGen"), true);

    side->Liste()->vaelgRaekke(5); // 1500, a Sum row
    r = regler(*side, true);
    EXPECT_EQ(r.aktiv("popUdskrivKontokort"), false);
    EXPECT_EQ(r.aktiv("actEgenskaberGen"), true);

    // Not shown: nothing of the chart's is offered.
    r = regler(*side, false);
    EXPECT_EQ(r.synlig("actVisAlleKontoNumre"), false);
    EXPECT_EQ(r.aktiv("actSlet"), std::nullopt);
}

// The info line names the selected account and counts its postings; the window hears of a new one.
TEST_F(KontoplansideTest, InfoLineFollowsTheSelectedAccount) {
    EXPECT_EQ(side->Infolinje(), "Ingen konto valgt");
    QSignalSpy info(side, &TSide::infolinjeAendret);
    side->Liste()->vaelgRaekke(3);
    EXPECT_GE(info.count(), 1);
    EXPECT_EQ(side->Infolinje(), "1010 Vareforbrug    Antal poster: 0    ");
    EXPECT_EQ(side->Titel(), "Kontoplan");
    EXPECT_EQ(side->FeltHjaelp(), "Vis kontokort: Alt+F5. Ny konto: Ctrl+N. Kontoegenskaber: Alt+Enter. Tom linje: "
                                  "Insert. Slet konto: F4. Opdater kontisaldi: F5.");
    QStringList navne;
    for (const QAction* a : side->Handlinger())
        navne << a->objectName();
    EXPECT_EQ(navne, QStringList({"actVisAlleKontoNumre", "actNyKonto", "actLinje", "actPermSideskift"}));
}

// A click on an account is as good as the arrow keys: the info line names the clicked account.
TEST_F(KontoplansideTest, ClickedAccountReachesTheInfoLine) {
    vindue.resize(700, 500);
    side->resize(700, 500);
    vindue.show();
    QString infolinje;
    QObject::connect(side, &TSide::infolinjeAendret, [&] { infolinje = side->Infolinje(); });
    KontoplanListe* liste = side->Liste();
    const QRect r = liste->visualRect(liste->model()->index(3, 1));
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(infolinje, "1010 Vareforbrug    Antal poster: 0    ");
    const QRect r2 = liste->visualRect(liste->model()->index(0, 1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r2.center(), 1000);
    EXPECT_TRUE(infolinje.startsWith("1000 ")) << infolinje.toStdString();
}

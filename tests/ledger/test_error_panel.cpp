// The error list under the journal grid: shown only with messages; choosing a line message moves
// the grid to that line.
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/controls/impstringgrid.h"
#include "ledger/forms/error_panel.h"
#include "ledger/journal_check.h"

using namespace kvist;

namespace {

// A window with a grid above and the panel below, bound together. The window is declared first
// because the initialisers of the grid and the panel take its address.
struct FejlPanelTest : ::testing::Test {
    QWidget vindue;
    TImpStringgrid* grid = new TImpStringgrid(&vindue);
    TFejlPanel* panel = new TFejlPanel(&vindue);
    void SetUp() override {
        grid->setColCount(11);
        // One heading row and five lines, so a grid row number equals the line number in a
        // message: "Linje 4" is row 4.
        grid->setRowCount(6);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        grid->setGeometry(0, 0, 600, 200);
        panel->setGeometry(0, 200, 600, 100);
        panel->BindGrid(grid);
        vindue.resize(600, 300);
        vindue.show();
        // Column 3, row 1: a start that differs from the lines the messages name, so a move can be
        // seen.
        grid->FocusCell(3, 1);
    }
};

TEST_F(FejlPanelTest, HiddenWhileEmptyAndNamedForTheWindow) {
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(vindue.findChild<TFejlPanel*>(QStringLiteral("panFejl")), panel);
    ASSERT_NE(vindue.findChild<QListWidget*>(QStringLiteral("lbFejl")), nullptr);
    panel->VisFejl({FejlIKladdeOverskrift(), QStringLiteral("Linje 4: Sag \"3\" findes ikke.")});
    EXPECT_TRUE(panel->isVisible());
    // The heading counts as an entry of the list, hence two.
    EXPECT_EQ(panel->Fejl().size(), 2);
    panel->Ryd();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->Fejl().isEmpty());
}

TEST_F(FejlPanelTest, ClickAndEnterMoveTheGridToTheLine) {
    panel->VisFejl({FejlIKladdeOverskrift(), QStringLiteral("Linje 4: Sag \"3\" findes ikke."),
                    QStringLiteral("Linje 2: Der er ikke angivet en konto."),
                    QStringLiteral("Kladden balancerer ikke 01-03-2025. Difference: 1,00")});
    // Attached before the first click so that it records the signals of both choices.
    QSignalSpy spy(panel, &TFejlPanel::gaaTilLinje);
    QListWidget* liste = panel->Liste();

    // A click on the line-4 message.
    const QRect r = liste->visualItemRect(liste->item(1));
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(grid->Row(), 4);
    // The jump changes the row and keeps the column that SetUp focused.
    EXPECT_EQ(grid->Col(), 3);

    // Enter on the line-2 message.
    liste->setFocus();
    liste->setCurrentRow(2);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 2);

    // The heading and the balance message name no line: the grid stays.
    liste->setCurrentRow(3);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 2);
    // Repeated signals are accepted, so the count is a lower bound. The last one still carries 2,
    // which shows that Enter on the balance message announced no other line.
    ASSERT_GE(spy.size(), 2);
    EXPECT_EQ(spy.first().at(0).toInt(), 4);
    EXPECT_EQ(spy.last().at(0).toInt(), 2);
}

// A message longer than the list is wide is shown whole: its lines go on below one another within
// the list's width, never cut at its edge, however narrow the list.
TEST_F(FejlPanelTest, ALongMessageIsShownWholeInANarrowList) {
    const QString lang = QStringLiteral("Linje 1: Bilagsnummeret skal være et helt positivt tal og mindre end "
                                        "4.294.967.295.");
    panel->VisFejl({FejlIKladdeOverskrift(), lang, QStringLiteral("Linje 2: Der er ikke angivet en konto.")});
    QListWidget* liste = panel->Liste();
    for (const int bredde : {600, 300, 160}) {
        panel->setGeometry(0, 200, bredde, 100);
        QApplication::processEvents();
        // Forces the items to be laid out at the new width before their rectangles are read; stale
        // rectangles would measure the previous width.
        liste->doItemsLayout();
        // The horizontal space kept free of text: the style's focus margin plus one pixel, on both
        // sides. With a focus margin of 2 that is 2 * (2 + 1) = 6 pixels.
        const int margen = 2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
        for (int i = 0; i < liste->count(); ++i) {
            const QRect r = liste->visualItemRect(liste->item(i));
            // Measures the text wrapped to the item's usable width. The height of 100000 is just
            // room enough, so the result is the height the whole message needs, to be compared
            // with the height the item got.
            const QRect tekst = liste->fontMetrics().boundingRect(QRect(0, 0, r.width() - margen, 100000),
                                                                  Qt::TextWordWrap, liste->item(i)->text());
            EXPECT_LE(tekst.width(), r.width() - margen) << bredde << ' ' << i;
            EXPECT_LE(tekst.height(), r.height()) << bredde << ' ' << i;
            // QRect::right() is left + width - 1, so the last visible pixel column of the viewport
            // is its width less one.
            EXPECT_LE(r.right(), liste->viewport()->width() - 1) << bredde << ' ' << i;
        }
    }
}

} // namespace

// ---- the panel on the journal page ----

#include <QDir>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/lookups.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_properties.h"

namespace {

// A small hand-built set for 2024: the test chart, one reconciliation account "Bank" (5000).
class KladdeSideTjekTest : public ::testing::Test {
protected:
    // The order of these members matters. The answerer must exist before it is installed, and the
    // page comes last so that it is destroyed first, while the chart and the properties its hooks
    // reach through this still exist.
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    InstalleretSvarer installeret{svarer};
    Kontoplan kontoplan;
    RegnskabsEgenskaber e;
    TfrmKladde side;

    void SetUp() override {
        // Fixes the current date inside the 2024 accounting year, so the result does not depend on
        // the day the test runs.
        setNowForTests(EncodeDate(2024, 6, 1));
        const QString fil = env.writeFile(QStringLiteral("data/1/kontoplan.dat"),
                                          test::kontoplanBytes(test::kontoplanLinjer()));
        kontoplan.indlaes(fil);
        e.Sti = env.dataFolder() + QStringLiteral("1/");
        e.Start = EncodeDate(2024, 1, 1);
        e.Slut = EncodeDate(2024, 12, 31);
        e.AfstemKonti.push_back({QStringLiteral("Bank"), QStringLiteral("5000")});
        side.Kladde().Opslag.AfstemningskontoNummer = [this](const QString& navn) {
            return int(AfstemningskontoNummer(e, navn));
        };
        // Hands the check pointers to the fixture's own chart and properties, so a change made to
        // either in a test is seen by the next check.
        side.Kroge.TjekKontekst = [this] {
            TKladdeTjekKontekst k;
            k.Kontoplanen = &kontoplan;
            k.Egenskaber = &e;
            return k;
        };
        side.SkiftBogfoeringsmaade(optDebetKredit);
        TKladde& kl = side.Kladde();
        // Taken after the switch to debit and credit posting. This is a copy, so it would not
        // follow a later change of posting mode.
        const KladdeKolonner k = kl.Kol();
        // Row 0 is the heading; rows 1 and 2 are the journal lines.
        kl.Celler().setRowCount(3);
        for (int r = 1; r <= 2; ++r) {
            kl.SaetCelle(KladdeKolDato, r, QStringLiteral("01-03-2024"));
            kl.SaetCelle(KladdeKolBilag, r, QString::number(r));
            kl.SaetCelle(KladdeKolTekst, r, QStringLiteral("Køb"));
            kl.SaetCelle(k.Afstem, r, QStringLiteral("Bank"));
            kl.SaetCelle(k.Debet, r, QStringLiteral("100,00"));
            kl.SaetCelle(k.Konto, r, QStringLiteral("1010"));
        }
        kl.SaetCelle(k.Konto, 2, QStringLiteral("1500")); // a Sum account
        kl.NummererRaekker();
        side.resize(900, 400);
        side.show();
        QApplication::setActiveWindow(&side);
    }
    // The fixed date is set outside the fixture and would otherwise carry over into later tests.
    void TearDown() override { setNowForTests(std::nullopt); }
};

TEST_F(KladdeSideTjekTest, ErrorsAreListedUnderTheGridAndLeadToTheLine) {
    TFejlPanel* panel = side.findChild<TFejlPanel*>(QStringLiteral("panFejl"));
    ASSERT_EQ(panel, side.FejlPanel());
    EXPECT_FALSE(panel->isVisible());
    side.Grid()->FocusCell(KladdeKolTekst, 1);

    EXPECT_FALSE(side.TjekKladde());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Fejl(), (QStringList{FejlIKladdeOverskrift(),
                                          QStringLiteral("Linje 2: Den angivne konto er en Sumkonto.")}));
    EXPECT_EQ(side.Kladde().Celle(KladdeKolNr, 1), QStringLiteral("1"));
    EXPECT_EQ(side.Kladde().Celle(KladdeKolNr, 2), QStringLiteral("*2"));
    EXPECT_EQ(svarer.beskeder(),
              QStringList{QStringLiteral("Kvistborg fandt fejl ved gennemgang af kassekladden.")});

    QListWidget* liste = panel->Liste();
    liste->setFocus();
    liste->setCurrentRow(1);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(side.Grid()->Row(), 2);

    // Mended, the check passes, the list goes and the action says so.
    side.Kladde().SaetCelle(side.Kladde().Kol().Konto, 2, QStringLiteral("1010"));
    // Drops the message recorded by the failed check, so the comparison below sees what the second
    // run said and nothing else.
    svarer.nulstil();
    EXPECT_TRUE(side.actTjekKladdeExecute());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(side.Kladde().Celle(KladdeKolNr, 2), QStringLiteral("2"));
    EXPECT_EQ(svarer.beskeder(), QStringList{QStringLiteral("Kvistborg fandt ingen fejl i kassekladden.")});
}

TEST_F(KladdeSideTjekTest, LeavingAChangedLineMarksItWithoutListingIt) {
    TImpStringgrid* grid = side.Grid();
    ASSERT_TRUE(grid->FocusCell(KladdeKolTekst, 2));
    // Stops the test here if focusing the cell opened no editor, since the keystrokes below need
    // one.
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    QTest::keyClicks(grid->InplaceEditor(), "x");
    ASSERT_TRUE(grid->FocusCell(KladdeKolTekst, 1));
    EXPECT_EQ(side.Kladde().Celle(KladdeKolNr, 2), QStringLiteral("*2"));
    EXPECT_FALSE(side.FejlPanel()->isVisible());
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

} // namespace

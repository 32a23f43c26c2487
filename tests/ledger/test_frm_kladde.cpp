// The journal page driven with keys as a user types: posting modes, cell finishing, skipped
// columns and the voucher shortcuts.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_kladde.h"
#include "platform/gui/eliding_combo.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

// Each test gets a new journal page, shown at a fixed size under a fixed date. The helpers put
// keys into the grid's in-place editor, so what a test types takes the same path through cell
// finishing and column skipping as real input.
class KladdeSideTest : public ::testing::Test {
protected:
    TfrmKladde side;
    // The page is a member and so is constructed before SetUp runs; the date of 15 March 2024
    // reaches only what the page reads after that.
    void SetUp() override {
        setNowForTests(EncodeDate(2024, 3, 15));
        side.Kladde().IngenMoms = false;
        side.resize(900, 400);
        side.show();
        // Focus needs an active window: without it QApplication::focusWidget(), which the calendar
        // test sends its keys to, may be null.
        QApplication::setActiveWindow(&side);
    }
    // The date is cleared again so that tests run later in the same process don't inherit it.
    void TearDown() override { setNowForTests(std::nullopt); }

    TImpStringgrid* grid() { return side.Grid(); }
    TKladde& kladde() { return side.Kladde(); }
    // The editor is fetched anew for each call, so a key goes to the one belonging to the cell
    // that is current now, also after Tab or Enter has moved on.
    QWidget* editor() {
        EXPECT_NE(grid()->InplaceEditor(), nullptr);
        return grid()->InplaceEditor();
    }
    void skriv(const QString& tekst) { QTest::keyClicks(editor(), tekst); }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(editor(), key, mods);
    }
    // ASSERT_TRUE works only in a function returning void, and on failure it leaves this helper,
    // not the calling test.
    void gaaTil(int col, int row) { ASSERT_TRUE(grid()->FocusCell(col, row)); }
};

} // namespace

TEST_F(KladdeSideTest, NegativeDebitEndsAsCreditInTheTwoColumnMode) {
    side.SkiftBogfoeringsmaade(optDebetKredit);
    const KladdeKolonner k = kladde().Kol();
    gaaTil(k.Debet, 1);
    skriv("-250");
    // While the cell is being edited it keeps the text as typed; the move to the credit column
    // comes only when Tab finishes the cell.
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "-250");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "");
    EXPECT_EQ(kladde().Celle(k.Kredit, 1), "250,00");
    // Index 0 belongs to grid row 1, because row 0 holds the titles. The amount is counted in
    // hundredths with credit negative, so 250,00 in credit gives -25000.
    EXPECT_EQ(kladde().KladdeLinjeSummer[0].Beloeb, -25000);
    EXPECT_TRUE(kladde().Aendret());
    // Typing a debit empties the credit of the line.
    gaaTil(k.Debet, 1);
    skriv("12,5");
    // This is checked before Enter, so the credit must go while the debit is being typed, not when
    // the cell is finished.
    EXPECT_EQ(kladde().Celle(k.Kredit, 1), "");
    tast(Qt::Key_Return);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "12,50");
    EXPECT_EQ(grid()->Col(), k.Kredit) << "Enter goes one column right";
}

TEST_F(KladdeSideTest, AFortyFirstTextCharacterIsRefused) {
    gaaTil(KladdeKolTekst, 1);
    // The last character is ø, which takes two bytes in UTF-8: the text is 40 characters but 41
    // bytes, so a limit counted in bytes would refuse it too early.
    const QString fyrre = QString(39, QLatin1Char('x')) + QStringLiteral("ø");
    for (QChar c : fyrre)
        QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Sent as event text with Key_unknown, like the characters above, so that ø and € need no key
    // code of their own. This one would be number 41.
    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), fyrre);
    // Removing one character leaves 39, so "y" fits again as the 40th: a refusal must not block
    // the typing that follows.
    tast(Qt::Key_Backspace);
    skriv("y");
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1).size(), 40);
    EXPECT_TRUE(kladde().Celle(KladdeKolTekst, 1).endsWith("y"));
}

TEST_F(KladdeSideTest, DayAloneCompletesToTheReferenceMonth) {
    gaaTil(KladdeKolDato, 1);
    skriv("5");
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "05-03-2024");
    EXPECT_EQ(grid()->Col(), KladdeKolBilag);
    // Letters other than d and g are refused; "d" gives today.
    gaaTil(KladdeKolDato, 1);
    skriv("x");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "05-03-2024");
    skriv("d");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "15-03-2024");
    // The letters act on a cell that already holds a date and replace it whole: "g" gives
    // 14-03-2024, the day before the fixed date. Ctrl+Shift+Up then adds one day to the cell's own
    // date.
    skriv("g");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "14-03-2024");
    tast(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "15-03-2024");
}

TEST_F(KladdeSideTest, ModesMoveTitlesAndColumns) {
    // The test uses bare column numbers because it is about places: a title is read as the cell in
    // row 0, and a hidden column reports the width -1.
    const int kredit = grid()->ColWidths(7);
    EXPECT_GE(kredit, 74);
    side.SkiftBogfoeringsmaade(optDrift);
    EXPECT_EQ(grid()->ColWidths(7), -1) << "no credit column in mode 1";
    EXPECT_EQ(kladde().Celle(6, 0), " Beløb");
    side.SkiftBogfoeringsmaade(optDebetKredit);
    EXPECT_EQ(grid()->ColWidths(7), kredit) << "the credit column comes back at its width";
    EXPECT_EQ(kladde().Celle(6, 0), " Debet");
    // The header's model counts its sections from 0 without the grid's first column, so grid
    // column 7 is section 6.
    EXPECT_EQ(grid()->model()->headerData(7 - 1, Qt::Horizontal).toString(), " Kredit");
    grid()->setColWidths(4, 120); // the account column, wider by hand
    // In this mode the reconciliation account takes place 4 and the account moves to 7. The 120
    // set at place 4 must therefore turn up at 7, while place 6 is hidden.
    side.SkiftBogfoeringsmaade(optAfstem);
    EXPECT_EQ(kladde().Celle(4, 0), " Afstemningskonto");
    EXPECT_EQ(kladde().Celle(7, 0), " Kontonr.");
    EXPECT_EQ(grid()->ColWidths(7), 120) << "the account column keeps its width at its new place";
    EXPECT_EQ(grid()->ColWidths(6), -1);
}

TEST_F(KladdeSideTest, ColumnWidthsComeFromTheSettings) {
    test::TempEnvironment env;
    // The settings live in a temporary file, so only what the test writes is found there. Each
    // width has the key KKol followed by its grid column number: KKol3 is set, KKol2 is not.
    TRegIni regIni(env.settingsFile());
    regIni.writeInteger("Start", "KKol3", 222);
    side.IndlaesKolonnebredder(regIni);
    EXPECT_EQ(grid()->ColWidths(3), 222);
    EXPECT_GE(grid()->ColWidths(2), 34) << "an unset width is the default";
    grid()->setColWidths(2, 50);
    side.GemKolonnebredder(regIni);
    EXPECT_EQ(regIni.readInteger("Start", "KKol2", 0), 50);
    // A large figure widens its column for this journal; the width stored stays the one given, so
    // the next journal does not open with the column wide.
    const int beloeb = kladde().Kol().Debet;
    const int givet = grid()->ColWidths(beloeb);
    kladde().SaetCelle(beloeb, 1, QStringLiteral("9.876.543.210,12"));
    // If the figure didn't widen the column, the check of the stored width below would prove
    // nothing, hence the fatal assertion.
    ASSERT_GT(grid()->ColWidths(beloeb), givet);
    side.GemKolonnebredder(regIni);
    EXPECT_EQ(regIni.readInteger("Start", QStringLiteral("KKol%1").arg(beloeb), 0), givet);
    // So does a change of posting mode.
    side.SkiftBogfoeringsmaade(optDrift);
    side.SkiftBogfoeringsmaade(optDebetKredit);
    // The large figure stays in the cell through both mode changes and is emptied only now, so the
    // save shows whether a change has taken the widened column for the given width.
    kladde().SaetCelle(beloeb, 1, QString());
    side.GemKolonnebredder(regIni);
    EXPECT_EQ(regIni.readInteger("Start", QStringLiteral("KKol%1").arg(beloeb), 0), givet);
}

TEST_F(KladdeSideTest, SkippedVatColumnAndLinesAddedAtTheEnd) {
    side.SkiftBogfoeringsmaade(optDrift);
    // When set, Tab and Backtab pass over the VAT column; the column itself remains in the grid.
    kladde().Indstillinger.MomsKol = true;
    const KladdeKolonner k = kladde().Kol();
    gaaTil(k.Konto, 1);
    skriv("1000");
    tast(Qt::Key_Tab);
    EXPECT_EQ(grid()->Col(), k.Debet) << "Tab from the account goes straight to the amount";
    tast(Qt::Key_Backtab);
    EXPECT_EQ(grid()->Col(), k.Konto);
    // The last column: Tab makes a new line and goes to its date.
    gaaTil(KladdeKolSag, 1);
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().AntalLinjer(), 2);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), KladdeKolDato);
    // The sums are kept per line, so a new line must bring its own entry or the two would no
    // longer match by index.
    EXPECT_EQ(kladde().KladdeLinjeSummer.size(), 2u);
    // Down on an empty last line moves nowhere.
    tast(Qt::Key_Down);
    EXPECT_EQ(kladde().AntalLinjer(), 2);
}

TEST_F(KladdeSideTest, VoucherAndAccountKeys) {
    // The lookup answers 0 for a letter that is no shortcut. Typing "b" finds 'B', so the letter
    // is looked up in upper case; its account replaces the "12" already typed, while "q" gives 0
    // and empties the cell.
    kladde().Opslag.KontoForGenvej = [](QChar c) { return c == u'B' ? 58000 : 0; };
    const KladdeKolonner k = kladde().Kol();
    kladde().SaetCelle(KladdeKolBilag, 1, "1");
    gaaTil(KladdeKolBilag, 1);
    tast(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "1") << "voucher 1 stays 1";
    tast(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "2");
    skriv("a");
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "2") << "only digits in the voucher column";

    gaaTil(k.Konto, 1);
    skriv("12");
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "12");
    skriv("b");
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "58000") << "a shortcut letter puts its account";
    skriv("q");
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "") << "a letter that is no shortcut empties the cell";
}

// A new line after the highest voucher number gets none, and the user is told that the series is
// used up, where it proposed a number the posting's check refuses.
TEST_F(KladdeSideTest, AUsedUpSeriesProposesNoNumberAndSaysSo) {
    // Messages raised during the test are collected in svarer, which the last checks read.
    // Declared first, it also outlives installeret.
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    // This is 2^32 - 2, the highest voucher number here, and the next would be 4294967295. The
    // repeating of numbers is switched off below, since otherwise a new line could simply take
    // over the previous number.
    kladde().SaetCelle(KladdeKolBilag, 1, "4294967294");
    kladde().SidsteBilagsnr = 4294967294LL;
    kladde().RedigeretBilagsnr = 4294967294LL;
    kladde().Indstillinger.GentagBilagNr = false;
    ASSERT_EQ(kladde().KladdeDifference(), 0);
    const int ny = side.NyLinje();
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, ny), "");
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].startsWith("Bilagsnummerserie 1 er brugt op")) << svarer.beskeder()[0].toStdString();
}

// A long journal name in the journal box ends in "…" and does not widen the box.
TEST_F(KladdeSideTest, ALongJournalNameEndsInAnEllipsis) {
    const QString navn = QStringLiteral("Kassekladde for udlæg og refusioner i foreningens afdeling i Nordjylland 2026");
    QComboBox* boks = side.KladdeValg();
    boks->addItem(navn);
    boks->setCurrentIndex(boks->count() - 1);
    EXPECT_LT(boks->sizeHint().width(), boks->fontMetrics().horizontalAdvance(navn));
    auto* valg = qobject_cast<TForkortendeValg*>(boks);
    ASSERT_NE(valg, nullptr);
    // The text shown depends on the width of the box, so the box gets its own preferred size
    // before the shortened text is read.
    boks->resize(boks->sizeHint());
    const QString vist = valg->VistTekst();
    EXPECT_TRUE(vist.endsWith(QChar(0x2026))) << vist.toStdString();
    // chopped(1) takes off the "…"; what is left must be an unchanged beginning of the name. The
    // full name is still available as the tooltip.
    EXPECT_TRUE(navn.startsWith(vist.chopped(1))) << vist.toStdString();
    EXPECT_EQ(boks->toolTip(), navn);
}

TEST_F(KladdeSideTest, SecondOperatorIsRefused) {
    const KladdeKolonner k = kladde().Kol();
    gaaTil(k.Debet, 1);
    skriv("100*1,25*2");
    // Only the second "*" is dropped; the 2 after it is accepted and lands behind 1,25. The cell
    // is then set to a plain 100*1,25, which Enter works out as 125,00.
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "100*1,252");
    kladde().SaetCelle(k.Debet, 1, "100*1,25");
    tast(Qt::Key_Return);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "125,00");
}

TEST_F(KladdeSideTest, GemActionFollowsUnsavedChanges) {
    QAction gem(nullptr);
    side.BindGemAction(&gem);
    // A new QAction is enabled, so it is the binding that disables it at once for an unchanged
    // journal. Typing enables it before the cell is left.
    EXPECT_FALSE(gem.isEnabled());
    gaaTil(KladdeKolTekst, 1);
    skriv("Husleje");
    EXPECT_TRUE(gem.isEnabled());
}

// A new user's widths show a whole date, the largest amount, a five-digit voucher and the
// reconciliation column's title in the fonts the grid has here, in either column order.
TEST_F(KladdeSideTest, DefaultWidthsShowWholeValues) {
    test::TempEnvironment env;
    TRegIni regIni(env.settingsFile());
    side.IndlaesKolonnebredder(regIni);
    const QFontMetrics fm = grid()->fontMetrics();
    // The space a style's item view keeps beside the text: the focus frame margin plus one pixel,
    // on both sides.
    const int margen = 2 * (grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid()) + 1);
    const QHeaderView* titler = grid()->horizontalHeader();
    const int titelMargen = 2 * titler->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titler);
    for (const int mode : {optDebetKredit, optAfstem}) {
        side.SkiftBogfoeringsmaade(mode);
        const KladdeKolonner k = kladde().Kol();
        struct Celle {
            int col;
            QString tekst;
        };
        std::vector<Celle> celler = {{KladdeKolDato, "28-12-2028"}, {KladdeKolBilag, "99999"},
                                     {k.Debet, "-9.999.999,99"}};
        // The reconciliation mode hides the credit column, so its width of -1 must not be
        // measured.
        if (mode == optDebetKredit) celler.push_back({k.Kredit, "-9.999.999,99"});
        for (const Celle& c : celler)
            EXPECT_GE(grid()->ColWidths(c.col), fm.horizontalAdvance(c.tekst) + margen)
                << "mode " << mode << ", column " << c.col;
        EXPECT_GE(grid()->ColWidths(k.Afstem),
                  titler->fontMetrics().horizontalAdvance(" Afstemningskonto") + titelMargen)
            << "mode " << mode;
    }
}

// F2 edits the cell's text as it stands instead of typing over it.
TEST_F(KladdeSideTest, F2EditsTheTextAsItStands) {
    kladde().SaetCelle(KladdeKolTekst, 1, "Husleje");
    gaaTil(KladdeKolTekst, 1);
    tast(Qt::Key_F2);
    skriv(" april");
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "Husleje april");
}

// The date cell's chooser: the calendar opens on the cell's date under the cell; + and - move a
// day, Enter takes the date, Esc closes without it.
TEST_F(KladdeSideTest, CalendarChoosesTheDate) {
    int skift = 0;
    // Called both when the calendar opens and when it closes: the count is 1 after Ctrl+Enter and
    // 2 once a date is taken.
    side.Kroge.OnKalenderSkiftet = [&] { ++skift; };
    kladde().SaetCelle(KladdeKolDato, 1, "10-03-2024");
    gaaTil(KladdeKolDato, 1);
    tast(Qt::Key_Return, Qt::ControlModifier);
    QCalendarWidget* kal = side.Kalender();
    ASSERT_TRUE(side.KalenderVist());
    EXPECT_EQ(skift, 1);
    EXPECT_EQ(kal->selectedDate(), QDate(2024, 3, 10));
    const QRect celle = grid()->CellRect(KladdeKolDato, 1);
    // The calendar and the cell have different coordinate systems, so both are mapped to the page
    // before their heights are compared.
    EXPECT_GE(kal->mapTo(&side, QPoint(0, 0)).y(), grid()->viewport()->mapTo(&side, celle.bottomLeft()).y());
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    QTest::keyClick(fokus, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(fokus, Qt::Key_Plus);
    QTest::keyClick(fokus, Qt::Key_Minus);
    // Two days forward and one back from the 10th gives the 11th, with plus taken from the keypad
    // as well as the main keys.
    EXPECT_EQ(kal->selectedDate(), QDate(2024, 3, 11));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(kal->selectedDate(), QDate(2024, 4, 11)) << "PageDown: a month on";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(kal->selectedDate(), QDate(2024, 3, 11)) << "PageUp: a month back";
    QTest::keyClick(fokus, Qt::Key_Return);
    EXPECT_FALSE(side.KalenderVist());
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "11-03-2024");
    EXPECT_TRUE(kladde().Aendret());
    EXPECT_EQ(skift, 2);

    side.VisListe();
    ASSERT_TRUE(side.KalenderVist());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(side.KalenderVist());
    EXPECT_EQ(QApplication::focusWidget(), grid()->InplaceEditor()) << "the cell has the keys again";
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "11-03-2024");
    // A cell that holds no date opens on today.
    kladde().SaetCelle(KladdeKolDato, 1, "");
    side.VisListe();
    EXPECT_EQ(kal->selectedDate(), QDate(2024, 3, 15));
}

// The account cell's chooser puts the chosen account and its VAT code on the line.
TEST_F(KladdeSideTest, AccountPickerFillsAccountAndVat) {
    QString startNr;
    // The hook receives the cell's number in nummer and answers through the same arguments; the
    // line is changed only if it returns true.
    side.Kroge.VaelgKonto = [&](QString& nummer, QString& moms) {
        startNr = nummer;
        nummer = "1000";
        moms = "U25";
        return true;
    };
    const KladdeKolonner k = kladde().Kol();
    kladde().SaetCelle(k.Konto, 1, "12");
    gaaTil(k.Konto, 1);
    side.VisListe();
    EXPECT_EQ(startNr, "12") << "the picker starts at the cell's number";
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "1000");
    EXPECT_EQ(kladde().Celle(k.Moms, 1), "U25");
    EXPECT_EQ(kladde().KladdeLinjeSummer[0].Konto, 1000);
    EXPECT_TRUE(kladde().Aendret());
    // Cancel leaves the line alone.
    side.Kroge.VaelgKonto = [](QString&, QString&) { return false; };
    side.VisListe();
    EXPECT_EQ(kladde().Celle(k.Konto, 1), "1000");
}

// The reconciliation list shows up to twelve entries whole; a short list shows all without a
// scroll bar.
TEST_F(KladdeSideTest, PickListShowsUpToTwelveRows) {
    QStringList navne;
    // The lookup captures navne by reference, so the second round gets its 20 names without
    // installing a new hook.
    kladde().Opslag.AfstemningskontoNavne = [&] { return navne; };
    const KladdeKolonner k = kladde().Kol();
    for (const int antal : {3, 20}) {
        navne.clear();
        for (int i = 1; i <= antal; ++i)
            navne << QStringLiteral("Konto %1").arg(i);
        gaaTil(KladdeKolDato, 1);
        gaaTil(k.Afstem, 1);
        side.VisListe();
        QListWidget* liste = grid()->InplaceEditor()->PickListBox();
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(liste->isVisible());
        ASSERT_EQ(liste->count(), antal + 1) << "an empty entry first";
        // With the empty entry, 3 names make 4 rows, all shown; 20 names make 21 rows, of which 12
        // are shown and a scroll bar is needed.
        const int vist = std::min(antal + 1, 12);
        EXPECT_GE(liste->viewport()->height(), vist * liste->sizeHintForRow(0)) << antal;
        EXPECT_LT(liste->viewport()->height(), (vist + 1) * liste->sizeHintForRow(0)) << antal;
        EXPECT_EQ(liste->verticalScrollBar()->isVisible(), antal + 1 > 12) << antal;
        side.VisListe();
        EXPECT_FALSE(liste->isVisible()) << "the chooser's key closes it again";
    }
}

// The settings written by the settings dialog take effect on the open journal at once.
TEST_F(KladdeSideTest, SettingsTakeEffectOnTheOpenJournal) {
    test::TempEnvironment env;
    TRegIni regIni(env.settingsFile());
    const KladdeKolonner k = kladde().Kol();
    kladde().SaetCelle(k.Afstem, 1, "Bank");
    kladde().SaetCelle(KladdeKolBilag, 1, "7");
    regIni.writeBool("Start", "FakturaKol", true);
    regIni.writeBool("Start", "SagKol", true);
    regIni.writeBool("Start", "GentagAfstem", false);
    regIni.writeBool("Start", "GentagBilagNr", true);
    side.AnvendIndstillinger(regIni);
    EXPECT_EQ(kladde().Bogfoeringsmaade(), optDebetKredit);
    gaaTil(k.Afstem, 1);
    tast(Qt::Key_Tab);
    EXPECT_EQ(grid()->Row(), 2) << "invoice and case columns skipped: Tab goes to a new line";
    EXPECT_EQ(grid()->Col(), KladdeKolDato);
    EXPECT_EQ(kladde().Celle(k.Afstem, 2), "") << "the reconciliation account is not repeated";
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 2), "7") << "the voucher number is repeated";

    // Another posting mode: the lines stay, their columns move.
    regIni.writeInteger("Start", "Kladdelayout", optAfstem);
    side.AnvendIndstillinger(regIni);
    EXPECT_EQ(kladde().Bogfoeringsmaade(), optAfstem);
    // The columns are asked for again because k still describes the two-column mode; "Bank" was
    // entered at the old place and must be found at the new one.
    EXPECT_EQ(kladde().Celle(kladde().Kol().Afstem, 1), "Bank");
}

// The journal's whole-line actions, the reconciliation panel and the typing aids, driven with the
// keyboard alone in the real window: lines added, inserted and deleted with the check's messages
// following their lines, the panel's figures moving while an amount is typed, expressions and VAT
// worked out in the amount cell, and an action that fails keeping what the user typed.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/grid_cells.h"
#include "foundation/message_box.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "platform/reg_ini.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// A set from the standard chart with a cash sale of 1.000,00 on the bank, today 30 June 2025. The
// test opens the window itself, after choosing the posting mode and the reconciliation accounts.
class KladdeLinjerVejTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        mappe = lavRegnskab(QStringLiteral("Linjefirma"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Opens the window on the journal page in posting mode `mode`; with `salgSomAfstem` the sales
    // account 11100 is one of the set's reconciliation accounts too.
    void aabn(int mode, bool salgSomAfstem = false) {
        if (salgSomAfstem) {
            QFile f(mappe + QStringLiteral("regnskab.dat"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray tekst = f.readAll();
            f.close();
            const qsizetype pos = tekst.indexOf("AfstemKonti=");
            ASSERT_GE(pos, 0);
            const qsizetype slut = tekst.indexOf('\r', pos) >= 0 ? tekst.indexOf('\r', pos) : tekst.indexOf('\n', pos);
            tekst.insert(slut, ",11100");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(tekst);
            f.close();
        }
        RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("Kladdelayout"), mode);
        RegIni().sync();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        visKladdesiden();
        ASSERT_EQ(kladde().Bogfoeringsmaade(), mode);
    }

    TImpStringgrid* grid() { return window->KladdeSide()->Grid(); }
    TfrmKladde* form() { return window->KladdeSide(); }
    TKladde& kladde() { return window->kladde(); }
    TKassekladdeside* side() { return window->findChild<TKassekladdeside*>(QStringLiteral("panKladde")); }
    void tast(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The offscreen platform leaves no window active once a pick list's popup has closed;
        // on a desktop the main window is active again.
        if (!QApplication::activeWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : grid()->InplaceEditor(), key, mods);
    }
    void skriv(const QString& tekst) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClicks(fokus ? fokus : grid()->InplaceEditor(), tekst);
    }
    // Tab until the cursor stands in column col of the current line (at most one round).
    void gaaTil(int col) {
        const int row = grid()->Row();
        for (int i = 0; i < 12 && !(grid()->Col() == col && grid()->Row() == row); ++i)
            tast(Qt::Key_Tab);
        ASSERT_EQ(grid()->Col(), col);
        ASSERT_EQ(grid()->Row(), row);
    }
    // Shift+Tab until the cursor stands in column col of the current line.
    void tilbage(int col) {
        for (int i = 0; i < 12 && grid()->Col() != col; ++i)
            tast(Qt::Key_Backtab);
        ASSERT_EQ(grid()->Col(), col);
    }
    // Back to the text column, then up or down with the arrows to line `row`.
    void tilLinje(int row) {
        if (grid()->Col() > KladdeKolTekst) tilbage(KladdeKolTekst);
        for (int i = 0; i < 20 && grid()->Row() != row; ++i)
            tast(grid()->Row() > row ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(grid()->Row(), row);
    }
    QString fejl() { return form()->FejlPanel()->Fejl().join('\n'); }
    // The window brings its actions up to date once the events of a key are handled, as between
    // two key presses of a user.
    void klar(const char* navn) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling(navn)->isEnabled(); }, 2000)) << navn;
    }
    // Waits for a panel figure (the panel follows once the key's events are handled).
    bool venter(const char* konto, int kolonne, const QString& vaerdi) {
        if (QTest::qWaitFor([&] { return panel(konto, kolonne) == vaerdi; }, 2000)) return true;
        ADD_FAILURE() << konto << " column " << kolonne << ": " << panel(konto, kolonne).toStdString() << ", not "
                      << vaerdi.toStdString();
        return false;
    }
    // A panel row's column by the account's number.
    QString panel(const char* konto, int kolonne) {
        auto* liste = window->findChild<QTreeWidget*>(QStringLiteral("lwAfstem"));
        for (int i = 0; liste && i < liste->topLevelItemCount(); ++i)
            if (liste->topLevelItem(i)->text(2) == QLatin1String(konto)) return liste->topLevelItem(i)->text(kolonne);
        return QStringLiteral("(ingen række)");
    }

    QString mappe;
};

// A reference to line n as a whole number ("Linje 1" is not "Linje 12").
QRegularExpression linje(int n) {
    return QRegularExpression(QStringLiteral("Linje %1(?!\\d)").arg(n));
}

} // namespace

// Five lines typed with the keys, lines 2 and 4 on an account the chart lacks; F8 lists both. F4 on
// line 2 (Yes) takes its message away and "Linje 4" becomes "Linje 3"; Insert above that line moves
// it back to "Linje 4"; Ctrl+L adds a line at the end with the date above and the next voucher.
TEST_F(KladdeLinjerVejTest, LinesAddedInsertedAndDeletedWithTheKeysErrorsFollow) {
    aabn(optDebetKredit);
    const KladdeKolonner k = kladde().Kol();
    ASSERT_EQ(grid()->Row(), 1);
    ASSERT_EQ(grid()->Col(), KladdeKolDato);
    for (int r = 1; r <= 5; ++r) {
        if (r > 1) {
            tast(Qt::Key_L, Qt::ControlModifier);
            ASSERT_EQ(kladde().AntalLinjer(), r);
            ASSERT_EQ(grid()->Row(), r);
            ASSERT_EQ(grid()->Col(), KladdeKolDato);
            EXPECT_EQ(kladde().Celle(KladdeKolDato, r), "02-06-2025") << "the date of the line above";
        }
        skriv(QStringLiteral("2"));
        gaaTil(KladdeKolBilag);
        skriv(QString::number(r));
        gaaTil(KladdeKolTekst);
        skriv(QStringLiteral("Linje nr. %1").arg(r));
        gaaTil(k.Konto);
        skriv(r == 2 || r == 4 ? QStringLiteral("99") : QStringLiteral("11100"));
        gaaTil(k.Kredit);
        skriv(QStringLiteral("100"));
        gaaTil(k.Afstem);
        tast(Qt::Key_F9);
        skriv(QStringLiteral("Bank"));
        tast(Qt::Key_Return);
        ASSERT_EQ(kladde().Celle(k.Afstem, r), "Bank, driftskonto");
        ASSERT_EQ(kladde().Celle(k.Kredit, r), "100,00");
    }
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
    }
    ASSERT_FALSE(form()->FejlPanel()->isHidden());
    for (int n : {2, 4})
        ASSERT_TRUE(fejl().contains(linje(n))) << fejl().toStdString();
    for (int n : {1, 3, 5})
        ASSERT_FALSE(fejl().contains(linje(n))) << fejl().toStdString();

    // F4 on line 2, answered No: nothing changes.
    tilLinje(2);
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        tast(Qt::Key_F4);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet linje 2 i kassekladden?"});
    }
    EXPECT_EQ(kladde().AntalLinjer(), 5);
    EXPECT_TRUE(fejl().contains(linje(4)));

    // Yes: the line goes, its message goes, the message of line 4 now names line 3.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet linje 2 i kassekladden?"});
    }
    ASSERT_EQ(kladde().AntalLinjer(), 4);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 2), "Linje nr. 3") << kladde().Celle(KladdeKolTekst, 2).toStdString();
    EXPECT_TRUE(fejl().contains(linje(3))) << fejl().toStdString();
    EXPECT_FALSE(fejl().contains(linje(2))) << fejl().toStdString();
    EXPECT_FALSE(fejl().contains(linje(4))) << fejl().toStdString();
    EXPECT_TRUE(kladde().Aendret());

    // Insert on the erring line (now 3): a new line 3 with its date and voucher; the message moves on.
    tilLinje(3);
    tast(Qt::Key_Insert);
    ASSERT_EQ(kladde().AntalLinjer(), 5);
    EXPECT_EQ(grid()->Row(), 3);
    EXPECT_EQ(grid()->Col(), KladdeKolDato);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 3), "") << kladde().Celle(KladdeKolTekst, 3).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 3), "4") << kladde().Celle(KladdeKolBilag, 3).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 3), "02-06-2025") << kladde().Celle(KladdeKolDato, 3).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 4), "Linje nr. 4") << kladde().Celle(KladdeKolTekst, 4).toStdString();
    EXPECT_TRUE(fejl().contains(linje(4))) << fejl().toStdString();
    EXPECT_FALSE(fejl().contains(linje(3))) << fejl().toStdString();
    // What is typed into the inserted line stays in it.
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Indskudt"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 3), "Indskudt") << kladde().Celle(KladdeKolTekst, 3).toStdString();

    // Ctrl+L: a line at the end, the date of the line above and the next voucher number.
    tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(kladde().AntalLinjer(), 6);
    EXPECT_EQ(grid()->Row(), 6);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 6), "02-06-2025") << kladde().Celle(KladdeKolDato, 6).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 6), "6") << kladde().Celle(KladdeKolBilag, 6).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 4), "Linje nr. 4") << kladde().Celle(KladdeKolTekst, 4).toStdString();
    EXPECT_TRUE(fejl().contains(linje(4))) << fejl().toStdString();
}

// The error list under the grid goes with its journal: a new journal, or another one chosen, starts
// without the errors of the one before (their "Linje n" named lines of that journal).
TEST_F(KladdeLinjerVejTest, AnotherJournalStartsWithoutTheErrorsOfTheOneBefore) {
    aabn(optDebetKredit);
    const KladdeKolonner k = kladde().Kol();
    const auto fejllinje = [&] {
        gaaTil(k.Konto);
        skriv(QStringLiteral("99"));
        gaaTil(k.Kredit);
        skriv(QStringLiteral("100"));
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
        ASSERT_FALSE(form()->FejlPanel()->isHidden());
        ASSERT_TRUE(fejl().contains(linje(1))) << fejl().toStdString();
    };
    fejllinje();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO); // the lines are not saved
        test::ModalSvarer serie([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        handling("actNyKladde")->trigger();
        ASSERT_EQ(serie.vist, QStringList{"kvist::TfrmBilagsnr"});
    }
    EXPECT_TRUE(form()->FejlPanel()->isHidden());
    EXPECT_EQ(fejl(), "");

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid()->FocusCell(KladdeKolDato, 1);
    fejllinje();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO); // the new journal's lines are not saved
        QComboBox* valg = form()->KladdeValg();
        const int standard = valg->findText(QStringLiteral("Standard"));
        ASSERT_GE(standard, 0);
        valg->setCurrentIndex(standard);
        emit valg->activated(standard);
    }
    EXPECT_EQ(kladde().AktuelKladdefil, "kladde.dat");
    EXPECT_TRUE(form()->FejlPanel()->isHidden());
    EXPECT_EQ(fejl(), "");
}

// A voucher number typed over the one offered counts for the line Ctrl+L adds, as it does for the
// line the down arrow adds.
TEST_F(KladdeLinjerVejTest, AVoucherTypedJustBeforeCtrlLCounts) {
    aabn(optDebetKredit);
    gaaTil(KladdeKolBilag);
    skriv(QStringLiteral("50"));
    tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(kladde().AntalLinjer(), 2);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "50") << kladde().Celle(KladdeKolBilag, 1).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 2), "51") << kladde().Celle(KladdeKolBilag, 2).toStdString();
    gaaTil(KladdeKolBilag);
    skriv(QStringLiteral("60"));
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("x"));
    tilbage(KladdeKolBilag);
    tast(Qt::Key_Down);
    ASSERT_EQ(kladde().AntalLinjer(), 3);
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 3), "61") << kladde().Celle(KladdeKolBilag, 3).toStdString();
}

// The panel in posting mode 0 with the sales account among the reconciliation accounts: a line from
// the bank to sales with 25 % VAT of 125,00 gives the bank 125,00 and sales -100,00, and the figures
// follow the amount while it is typed; "Slet alle linjer" sets the changes back to 0,00.
TEST_F(KladdeLinjerVejTest, PanelShowsTheBankAndSalesFiguresWhileTyping) {
    aabn(optAfstem, true);
    const KladdeKolonner k = kladde().Kol();
    EXPECT_EQ(panel("58000", 3), "1.000,00");
    EXPECT_EQ(panel("58000", 4), "0,00");
    EXPECT_EQ(panel("58000", 5), "1.000,00");
    EXPECT_EQ(panel("11100", 3), "-1.000,00");
    EXPECT_EQ(panel("11100", 4), "0,00");

    ASSERT_EQ(grid()->Col(), KladdeKolDato);
    skriv(QStringLiteral("2"));
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Kontantsalg"));
    gaaTil(k.Afstem);
    tast(Qt::Key_F9);
    skriv(QStringLiteral("Bank"));
    tast(Qt::Key_Return);
    ASSERT_EQ(kladde().Celle(k.Afstem, 1), "Bank, driftskonto");
    gaaTil(k.Debet);
    skriv(QStringLiteral("12"));
    ASSERT_TRUE(venter("58000", 4, "12,00"));
    skriv(QStringLiteral("5"));
    ASSERT_TRUE(venter("58000", 4, "125,00"));
    EXPECT_EQ(panel("58000", 5), "1.125,00");
    EXPECT_EQ(panel("11100", 4), "0,00") << "no account yet";
    gaaTil(k.Konto);
    skriv(QStringLiteral("11100"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Moms, 1), "U25") << kladde().Celle(k.Moms, 1).toStdString();
    EXPECT_TRUE(venter("11100", 4, "-100,00"));
    EXPECT_EQ(panel("11100", 5), "-1.100,00");
    EXPECT_EQ(panel("58000", 4), "125,00");
    EXPECT_TRUE(side()->Infolinje().contains("Bank, driftskonto: 1.125,00")) << side()->Infolinje().toStdString();

    // Back to the amount with Shift+Tab: a new amount moves both while it is typed.
    tilbage(k.Debet);
    skriv(QStringLiteral("250"));
    ASSERT_TRUE(venter("58000", 4, "250,00"));
    EXPECT_TRUE(venter("11100", 4, "-200,00"));
    EXPECT_EQ(panel("58000", 5), "1.250,00");

    // Every line deleted: the changes are 0,00, the new balances the balances.
    klar("actRemoveAllKladdeLines");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet alle linjer i kassekladden?"});
    }
    EXPECT_TRUE(venter("58000", 4, "0,00"));
    EXPECT_EQ(panel("58000", 5), "1.000,00");
    EXPECT_EQ(panel("11100", 4), "0,00");
    EXPECT_EQ(panel("11100", 5), "-1.000,00");
}

// The amount cell works out what is typed: "100*1,25" is 125,00 when the cell is left, "-50+20" is
// -30,00 and a division by zero stays as typed (the check then calls it no valid amount); F3
// works it out in place; Ctrl+M and Ctrl+Shift+M add and take out VAT; F6, Shift+F6 and Ctrl+F6
// repeat and switch signs.
TEST_F(KladdeLinjerVejTest, AmountCellAidsWithTheKeys) {
    aabn(optDrift);
    const KladdeKolonner k = kladde().Kol();
    skriv(QStringLiteral("2"));
    gaaTil(k.Konto);
    skriv(QStringLiteral("11100"));
    gaaTil(k.Debet);
    skriv(QStringLiteral("100*1,25"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "125,00") << kladde().Celle(k.Debet, 1).toStdString();
    tilbage(k.Debet);
    skriv(QStringLiteral("-50+20"));
    klar("actBeregn");
    tast(Qt::Key_F3);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "-30,00") << kladde().Celle(k.Debet, 1).toStdString();
    tast(Qt::Key_Tab);
    tilbage(k.Debet);
    skriv(QStringLiteral("125"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "125,00") << kladde().Celle(k.Debet, 1).toStdString();
    EXPECT_EQ(kladde().Celle(k.Moms, 1), "U25") << kladde().Celle(k.Moms, 1).toStdString();

    // Ctrl+Shift+M on 125,00 with U25 gives 100,00; Ctrl+M gives 125,00 again; Ctrl+F6 switches
    // the sign.
    tilbage(k.Debet);
    klar("actFratraekMoms");
    tast(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "100,00") << kladde().Celle(k.Debet, 1).toStdString();
    tast(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "125,00") << kladde().Celle(k.Debet, 1).toStdString();
    // An expression not yet worked out counts by its value.
    tast(Qt::Key_Tab);
    tilbage(k.Debet);
    skriv(QStringLiteral("50*2"));
    klar("actTillaegMoms");
    tast(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "125,00") << kladde().Celle(k.Debet, 1).toStdString();
    tast(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(kladde().Celle(k.Debet, 1), "-125,00") << kladde().Celle(k.Debet, 1).toStdString();
    // F6 on the first line has no line above to repeat.
    tilbage(KladdeKolTekst);
    tast(Qt::Key_F6);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "") << kladde().Celle(KladdeKolTekst, 1).toStdString();

    // A second line: Shift+F6 repeats the amount above with its sign switched, F6 the account.
    tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(grid()->Row(), 2);
    gaaTil(k.Konto);
    tast(Qt::Key_F6);
    EXPECT_EQ(kladde().Celle(k.Konto, 2), "11100") << kladde().Celle(k.Konto, 2).toStdString();
    EXPECT_EQ(kladde().Celle(k.Moms, 2), "U25") << kladde().Celle(k.Moms, 2).toStdString();
    gaaTil(k.Debet);
    klar("actGentagBeloebMF");
    tast(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(kladde().Celle(k.Debet, 2), "125,00") << kladde().Celle(k.Debet, 2).toStdString();

    // A division by zero stays as typed when the cell is left, and the check finds no amount in it.
    tast(Qt::Key_Tab);
    tilbage(k.Debet);
    skriv(QStringLiteral("100/0"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Debet, 2), "100/0") << kladde().Celle(k.Debet, 2).toStdString();
    tilbage(k.Debet);
    klar("actBeregn");
    tast(Qt::Key_F3);
    EXPECT_EQ(kladde().Celle(k.Debet, 2), "100/0") << kladde().Celle(k.Debet, 2).toStdString();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_F8);
    }
    EXPECT_TRUE(fejl().contains(QRegularExpression("Linje 2(?!\\d).*Der er ikke angivet et gyldigt beløb")))
        << fejl().toStdString();

    // Ctrl+M on a line without an account stops with the message and leaves the amount.
    tast(Qt::Key_L, Qt::ControlModifier);
    gaaTil(k.Debet);
    skriv(QStringLiteral("80"));
    klar("actTillaegMoms");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(svar.beskeder(),
                  QStringList{"Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan beregnes moms."});
    }
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(k.Debet, 3), "80,00") << kladde().Celle(k.Debet, 3).toStdString();
}

// The date cell: a day alone is completed to this month, F9 opens the calendar on the cell's date,
// the keypad's + and - move it a day, Enter puts its date in the cell and Esc closes it unchanged.
TEST_F(KladdeLinjerVejTest, DateCompletionAndTheCalendarWithTheKeys) {
    aabn(optDebetKredit);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "30-06-2025") << "the default date of a new line is today";
    skriv(QStringLiteral("5"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "05-06-2025") << kladde().Celle(KladdeKolDato, 1).toStdString();
    tast(Qt::Key_Backtab);
    ASSERT_EQ(grid()->Col(), KladdeKolDato);
    tast(Qt::Key_F9);
    ASSERT_TRUE(form()->KalenderVist());
    EXPECT_EQ(form()->Kalender()->selectedDate(), QDate(2025, 6, 5));
    tast(Qt::Key_Plus, Qt::KeypadModifier);
    tast(Qt::Key_Plus, Qt::KeypadModifier);
    tast(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(form()->Kalender()->selectedDate(), QDate(2025, 6, 6));
    tast(Qt::Key_Escape);
    EXPECT_FALSE(form()->KalenderVist());
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "05-06-2025") << kladde().Celle(KladdeKolDato, 1).toStdString();
    tast(Qt::Key_F9);
    ASSERT_TRUE(form()->KalenderVist());
    tast(Qt::Key_Plus, Qt::KeypadModifier);
    tast(Qt::Key_Return);
    EXPECT_FALSE(form()->KalenderVist());
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "06-06-2025") << kladde().Celle(KladdeKolDato, 1).toStdString();
    EXPECT_TRUE(kladde().Aendret());
}

// The list of standard texts that opens by itself at the first key: Down puts an entry in the cell,
// Esc gives the cell back the text it had when the cursor came into it.
TEST_F(KladdeLinjerVejTest, EscInTheAutomaticTextListGivesBackTheTextOfTheCell) {
    aabn(optDebetKredit);
    QFile fil(mappe + "tekster.txt");
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.write("Tekst=\" Standardtekster\",Husleje,Kontantsalg\r\nKontonr.=\" Kontonr.\",,11100\r\n");
    fil.close();
    RegIni().writeBool("Start", "AutoStdTekster", true);
    form()->AnvendIndstillinger(RegIni());
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("K"));
    QListWidget* liste = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            liste = window->findChild<QListWidget*>(QStringLiteral("lbGrid"));
            return liste && liste->isVisible();
        },
        2000));
    EXPECT_EQ(liste->currentItem()->text(), "Kontantsalg");
    tast(Qt::Key_Down);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "Husleje") << kladde().Celle(KladdeKolTekst, 1).toStdString();
    tast(Qt::Key_Escape);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "") << kladde().Celle(KladdeKolTekst, 1).toStdString();
}

// Leaving a text cell learns the text into the set's "tekster.txt"; when that file cannot be
// written the user is told, and the typed text and the line added stay.
TEST_F(KladdeLinjerVejTest, ATextThatCannotBeLearnedKeepsTheTypedLine) {
    aabn(optDebetKredit);
    QFile::remove(mappe + QStringLiteral("tekster.txt"));
    ASSERT_TRUE(QDir(mappe).mkdir(QStringLiteral("tekster.txt")));
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Husleje juni"));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        tast(Qt::Key_L, Qt::ControlModifier);
        ASSERT_EQ(svar.beskeder().size(), 1) << svar.beskeder().join('|').toStdString();
        EXPECT_TRUE(svar.beskeder()[0].contains("tekster.txt")) << svar.beskeder()[0].toStdString();
    }
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "Husleje juni") << kladde().Celle(KladdeKolTekst, 1).toStdString();
    EXPECT_EQ(kladde().AntalLinjer(), 2);
    EXPECT_EQ(grid()->Row(), 2);
}

// F4 on the only line of the journal: the line is emptied and gets the default date and, in a
// journal with a file, the next voucher number; in a new journal without a file the voucher stays
// empty.
TEST_F(KladdeLinjerVejTest, DeletingTheOnlyLineLeavesAnEmptyDatedLine) {
    aabn(optDebetKredit);
    ASSERT_FALSE(kladde().AktuelKladdefil.isEmpty());
    skriv(QStringLiteral("3"));
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Eneste"));
    const QString bilag = kladde().Celle(KladdeKolBilag, 1);
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet linje 1 i kassekladden?"});
    }
    ASSERT_EQ(kladde().AntalLinjer(), 1);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "") << kladde().Celle(KladdeKolTekst, 1).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "30-06-2025") << kladde().Celle(KladdeKolDato, 1).toStdString();
    EXPECT_TRUE(TryParseInteger(kladde().Celle(KladdeKolBilag, 1)).has_value())
        << "was " << bilag.toStdString() << ", now " << kladde().Celle(KladdeKolBilag, 1).toStdString();

    // A new journal: asked about the unsaved one, then its only line deleted keeps no voucher.
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        // The new journal's voucher series: the one offered.
        test::ModalSvarer serie([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        handling("actNyKladde")->trigger();
        EXPECT_EQ(serie.vist, QStringList{"kvist::TfrmBilagsnr"});
    }
    ASSERT_TRUE(kladde().AktuelKladdefil.isEmpty());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Ny"));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet linje 1 i kassekladden?"});
    }
    ASSERT_EQ(kladde().AntalLinjer(), 1);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "30-06-2025") << kladde().Celle(KladdeKolDato, 1).toStdString();
    EXPECT_EQ(kladde().Celle(KladdeKolBilag, 1), "") << kladde().Celle(KladdeKolBilag, 1).toStdString();

    // "Slet kladde" on the new journal does what it asks: the journal is dropped and "Standard" opens.
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Kasseres"));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        handling("actSletKladde")->trigger();
        EXPECT_EQ(svar.beskeder(), QStringList{"Ønsker du at slette kassekladden \" \"?"});
    }
    EXPECT_EQ(kladde().AktuelKladdefil, "kladde.dat");
    EXPECT_EQ(kladde().Kladdeliste, QStringList{"Standard"});
    EXPECT_NE(kladde().Celle(KladdeKolTekst, 1), "Kasseres");
}

// "Slet alle linjer" on a journal of thousands of lines empties it in one change of the grid: one
// fresh dated line with its voucher number, the cursor on it, the check's messages gone, the
// journal marked as changed and the grid showing the one line.
TEST_F(KladdeLinjerVejTest, DeletingAllOfALargeJournalIsOneChange) {
    aabn(optDebetKredit);
    constexpr int kLinjer = 4000;
    TGridCells& c = kladde().Celler();
    c.beginUpdate();
    c.setRowCount(kLinjer + 1);
    for (int r = 1; r <= kLinjer; ++r) {
        c.setCell(KladdeKolDato, r, QStringLiteral("02-06-2025"));
        c.setCell(KladdeKolBilag, r, QString::number(r));
        c.setCell(KladdeKolTekst, r, QStringLiteral("Linje %1").arg(r));
        c.setCell(kladde().Kol().Konto, r, QStringLiteral("11100"));
        c.setCell(kladde().Kol().Debet, r, QStringLiteral("10,00"));
    }
    c.endUpdate();
    kladde().NummererRaekker();
    kladde().GenopbygLinjeSummer();
    form()->FejlPanel()->VisFejl({QStringLiteral("Linje 3: mangler konto")});
    grid()->FocusCell(KladdeKolTekst, 2500);
    klar("actRemoveAllKladdeLines");

    QAbstractItemModel* model = grid()->model();
    QSignalSpy fjernet(model, &QAbstractItemModel::rowsRemoved);
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        tast(Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(svar.beskeder(), QStringList{"Slet alle linjer i kassekladden?"});
    }
    EXPECT_LE(fjernet.count(), 1); // not one removal per line
    ASSERT_EQ(kladde().AntalLinjer(), 1);
    EXPECT_EQ(grid()->RowCount(), 2);
    EXPECT_EQ(kladde().KladdeLinjeSummer.size(), 1u);
    EXPECT_EQ(kladde().Celle(KladdeKolNr, 1), "1");
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "");
    EXPECT_EQ(kladde().Celle(KladdeKolDato, 1), "30-06-2025");
    EXPECT_TRUE(TryParseInteger(kladde().Celle(KladdeKolBilag, 1)).has_value());
    EXPECT_EQ(grid()->Row(), 1);
    EXPECT_EQ(grid()->Col(), KladdeKolDato);
    EXPECT_TRUE(form()->FejlPanel()->Fejl().isEmpty());
    EXPECT_TRUE(kladde().Aendret());
    EXPECT_EQ(kladde().KladdeDifference(), 0);
    // The one line takes typing as any line does.
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Ny start"));
    tast(Qt::Key_Tab);
    EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), "Ny start");
}

// The journal's current cell opens the page's pop-up menu, by a right click and by Shift+F10,
// not the text box's own.
TEST_F(KladdeLinjerVejTest, TheCellOpensTheJournalsPopUpMenu) {
    aabn(optDebetKredit);
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Husleje"));
    TImpGridInplaceEdit* e = grid()->InplaceEditor();
    ASSERT_NE(e, nullptr);
    auto* pop = window->findChild<QMenu*>(QStringLiteral("popKassekladde"));
    ASSERT_NE(pop, nullptr);
    QContextMenuEvent hoejreklik(QContextMenuEvent::Mouse, QPoint(4, 4), e->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(e, &hoejreklik);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop->isVisible(); }, 2000));
    pop->close();
    QTest::keyClick(e, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop->isVisible(); }, 2000));
    pop->close();
    EXPECT_EQ(e->text(), "Husleje");
}

// Saving never moves the cursor: after Ctrl+S, a "Gem kladde som..." cancelled and one carried out
// on a journal already saved, the next text typed goes into the cell the user stood in, and line 1
// keeps its text.
TEST_F(KladdeLinjerVejTest, SavingKeepsTheCursorWhereTheUserStands) {
    aabn(optDebetKredit);
    gaaTil(KladdeKolTekst);
    skriv(QStringLiteral("Husleje jan"));
    tast(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(grid()->Row(), 2);
    struct Gem {
        const char* hvad;
        std::function<void()> goer;
        QString fil; // the journal's file afterwards
    };
    const std::vector<Gem> gemninger = {
        {"Ctrl+S", [&] { tast(Qt::Key_S, Qt::ControlModifier); }, QStringLiteral("kladde.dat")},
        {"Gem som, annulleret",
         [&] {
             ScriptetSvarer svar; // the name's box answered with Cancel
             InstalleretSvarer installeret(svar);
             handling("actGemKladdeSom")->trigger();
             EXPECT_EQ(svar.spurgt().size(), 1u);
         },
         QStringLiteral("kladde.dat")},
        {"Gem som",
         [&] {
             ScriptetSvarer svar;
             InstalleretSvarer installeret(svar);
             svar.svarIndBoks(QStringLiteral("Husleje"));
             // The renamed journal's voucher series: the one offered.
             test::ModalSvarer serie([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
             handling("actGemKladdeSom")->trigger();
             EXPECT_EQ(serie.vist, QStringList{"kvist::TfrmBilagsnr"});
         },
         QStringLiteral("Husleje.kla")},
    };
    const QString linje1 = QStringLiteral("Husleje jan");
    QStringList skrevet;
    for (const Gem& g : gemninger) {
        SCOPED_TRACE(g.hvad);
        gaaTil(KladdeKolTekst);
        const int row = grid()->Row();
        g.goer();
        EXPECT_EQ(kladde().AktuelKladdefil, g.fil);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(grid()->Row(), row);
        EXPECT_EQ(grid()->Col(), KladdeKolTekst);
        skriv(QStringLiteral("Linje %1").arg(row));
        tast(Qt::Key_Tab);
        EXPECT_EQ(kladde().Celle(KladdeKolTekst, 1), linje1);
        EXPECT_EQ(kladde().Celle(KladdeKolTekst, row), QStringLiteral("Linje %1").arg(row));
        tast(Qt::Key_L, Qt::ControlModifier);
    }
}

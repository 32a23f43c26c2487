/*
 * Drives the account picker and the collective-account picker with real mouse and key events and
 * checks which rows they list, which can be chosen and what they hand back. A Picker writes a
 * chart into a temporary environment, loads it, and makes the settings object open there. Dialogs
 * are either built directly on that chart or opened through the blocking VaelgKonto, VaelgKonti
 * and VaelgSamlekonto calls. A blocking call needs its answer queued beforehand on a zero timer,
 * because the test body stands still until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "chart_fixture.h"
#include "common/fixture.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/chart_commands.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/forms/frm_samlekonti.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// The fixture chart with two more accounts whose numbers begin alike and a Bank account whose name
// a Sum row shares.
QList<QByteArray> linjer() {
    // The insert at index 4 puts 1011 right after 1010, so the chart begins 1000, 1005, 1005,5,
    // 1010, 1011; row indexes and key presses in the tests rest on that order. 10100 starts with
    // the digits of 1010, which tells a whole-number match from a prefix match.
    QList<QByteArray> l = test::kontoplanLinjer();
    l.insert(4, "1011,\"Bank gebyrer\",Drift,,,,,\"0,00\",,0");
    l.append("10100,\"Bank renter\",Drift,,,,,\"0,00\",,0");
    l.append("10200,\"Bank i alt\",Sum,,5000,,,\"0,00\",,1,1");
    return l;
}

// The destructor body runs before the members are destroyed, so the settings object is released
// while its temporary environment still exists.
struct Picker {
    test::TempEnvironment env;
    Kontoplan kontoplan;
    Picker() {
        FrigivRegIni(); // the settings object opens in this environment
        env.writeFile("data/kontoplan.dat", test::kontoplanBytes(linjer()));
        kontoplan.indlaes(env.dataFolder() + "kontoplan.dat");
    }
    ~Picker() { FrigivRegIni(); }
};

// Gives the captions from top to bottom, so one comparison covers both the rows listed and their
// order.
QStringList captions(const QTreeWidget* lw) {
    QStringList c;
    for (int i = 0; i < lw->topLevelItemCount(); ++i)
        c << lw->topLevelItem(i)->text(0);
    return c;
}

// Compares the whole caption, so 1010 does not find 10100; null when no row has it.
QTreeWidgetItem* raekke(const QTreeWidget* lw, const QString& caption) {
    for (int i = 0; i < lw->topLevelItemCount(); ++i)
        if (lw->topLevelItem(i)->text(0) == caption) return lw->topLevelItem(i);
    return nullptr;
}

// visualItemRect() gives viewport coordinates, so the click must go to the viewport and not to the
// tree. A failed ASSERT_NE leaves only this function; the calling code goes on.
void klik(QTreeWidget* lw, const QString& caption) {
    QTreeWidgetItem* item = raekke(lw, caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, {}, lw->visualItemRect(item).center());
}

// Runs fn on the picker that the next exec() shows.
template <typename Fn> void naarVist(Fn fn) {
    // The timer fires once an event loop runs, which is the one inside exec(), so this must be
    // queued before the blocking call. fn has to close the dialog itself, or that call does not
    // return.
    QTimer::singleShot(0, [fn] {
        auto* dlg = qobject_cast<TfrmKonti*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        fn(dlg);
    });
}

} // namespace

TEST(AccountPickerTest, ShowOnlyListsTheMaskedTypes) {
    Picker p;
    struct Sag {
        quint8 maske;
        QStringList forventet;
    };
    // ktDriftStatus covers both types: it lists the Drift accounts plus 3000 and 5000, which
    // ktStatus lists alone. 10100 comes after 5000 because rows are ordered as numbers, not as
    // text.
    const Sag sager[] = {
        {ktDriftStatus, {"1000", "1010", "1011", "3000", "5000", "10100"}},
        {ktStatus, {"3000", "5000"}},
        {ktSum, {"1500", "1999", "5999", "10200"}},
    };
    for (const Sag& s : sager) {
        TfrmKonti dlg(p.kontoplan, false);
        // Box and mask are set before AccountListFill(), which builds the rows from them; with the
        // box unchecked the mask would remove no rows.
        dlg.chkKunDriftStatus->setChecked(true);
        dlg.Typemaske = s.maske;
        dlg.AccountListFill(true);
        EXPECT_EQ(captions(dlg.lwKonti), s.forventet) << int(s.maske);
    }
}

TEST(AccountPickerTest, UncheckedShowListsAllRowsButOnlyAllowedOnesCanBeChosen) {
    Picker p;
    TfrmKonti dlg(p.kontoplan, false);
    EXPECT_EQ(dlg.windowTitle(), "Finanskonti");
    dlg.Typemaske = ktDriftStatus;
    dlg.AccountListFill(true);
    dlg.show();
    EXPECT_EQ(dlg.lwKonti->topLevelItemCount(), p.kontoplan.antal());
    // The picker's row: caption, shown number, name, type, VAT code, shortcut.
    const QTreeWidgetItem* oms = raekke(dlg.lwKonti, "1000");
    ASSERT_NE(oms, nullptr);
    // subItem() counts from the column after the caption, so index 0 is column 1 and index 4 is
    // column 5.
    EXPECT_EQ(TfrmKonti::subItem(oms, 0), "1000");
    EXPECT_EQ(TfrmKonti::subItem(oms, 1), QString::fromUtf8("Omsætning"));
    EXPECT_EQ(TfrmKonti::subItem(oms, 2), "Drift");
    EXPECT_EQ(TfrmKonti::subItem(oms, 3), "S25");
    EXPECT_EQ(TfrmKonti::subItem(oms, 4), "S");

    // None of these is a Drift or Status account, so the mask keeps OK disabled although the rows
    // are listed.
    for (const char* c : {"1500", "1005", "1005,5", "1015,5"}) {
        dlg.VaelgKonto(QString::fromLatin1(c));
        EXPECT_FALSE(dlg.btnOK->isEnabled()) << c;
    }
    dlg.VaelgKonto("5000");
    EXPECT_TRUE(dlg.btnOK->isEnabled());

    // Checking "Vis kun" drops the Sum and Tekst rows at once.
    QTest::mouseClick(dlg.chkKunDriftStatus, Qt::LeftButton);
    EXPECT_TRUE(dlg.chkKunDriftStatus->isChecked());
    EXPECT_EQ(captions(dlg.lwKonti), (QStringList{"1000", "1010", "1011", "3000", "5000", "10100"}));
}

TEST(AccountPickerTest, PickReturnsNumberNameAndVatCodeAndCancelLeavesThem) {
    Picker p;
    // The strings are both input and output: nummer decides the row selected at the start, and OK
    // overwrites all three.
    QString nummer = "5000", navn = "x", moms = "y";
    naarVist([](TfrmKonti* dlg) {
        EXPECT_EQ(dlg->lwKonti->selectedItems().value(0)->text(0), "5000"); // preselected
        dlg->VaelgKonto("1010");
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(VaelgKonto(nullptr, p.kontoplan, false, nummer, navn, moms, ktDriftStatus));
    EXPECT_EQ(nummer, "1010");
    EXPECT_EQ(navn, "Vareforbrug");
    EXPECT_EQ(moms, "K25");

    naarVist([](TfrmKonti* dlg) {
        dlg->VaelgKonto("1000");
        QTest::mouseClick(dlg->btnAnnuller, Qt::LeftButton);
    });
    EXPECT_FALSE(VaelgKonto(nullptr, p.kontoplan, false, nummer, navn, moms, ktDriftStatus));
    EXPECT_EQ(nummer, "1010");
    EXPECT_EQ(moms, "K25");

    // A set without VAT: no "Moms" column, and the shortcut is never taken for a VAT code.
    nummer = "1000";
    naarVist([](TfrmKonti* dlg) {
        // With VAT there are six columns; without it the shortcut moves up into the place of the
        // VAT code. Account 1000 has the shortcut S, so reading that place regardless would return
        // S instead of an empty code.
        EXPECT_EQ(dlg->lwKonti->columnCount(), 5);
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(VaelgKonto(nullptr, p.kontoplan, true, nummer, navn, moms, ktDriftStatus));
    EXPECT_EQ(nummer, "1000");
    EXPECT_EQ(moms, "");

    // The box helper puts the number into the field.
    QLineEdit felt;
    felt.setText("3000");
    naarVist([](TfrmKonti* dlg) {
        dlg->VaelgKonto("10100");
        QTest::keyClick(dlg->lwKonti, Qt::Key_Return);
        // Enter may already have accepted the dialog, so OK is clicked only while it is still
        // open.
        if (dlg->isVisible()) QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(VaelgKontoTilFelt(nullptr, p.kontoplan, false, &felt, ktDriftStatus));
    EXPECT_EQ(felt.text(), "10100");
}

TEST(AccountPickerTest, FindContinuesAfterTheMatchSkipsSumRowsAndRestartsAfterAnEdit) {
    Picker p;
    TfrmKonti dlg(p.kontoplan, false);
    dlg.AccountListFill(true);
    dlg.show();
    // Case is ignored: BANK first finds "Bank gebyrer" on 1011, and each further click goes on
    // after the latest match.
    QTest::keyClicks(dlg.txtFind, "BANK");
    QTest::mouseClick(dlg.btnFind, Qt::LeftButton);
    const auto valgt = [&] {
        const auto v = dlg.lwKonti->selectedItems();
        return v.isEmpty() ? QString() : v.first()->text(0);
    };
    EXPECT_EQ(valgt(), "1011");
    EXPECT_EQ(dlg.btnFind->text(), QString::fromUtf8("Næste"));
    QTest::mouseClick(dlg.btnFind, Qt::LeftButton);
    EXPECT_EQ(valgt(), "5000");
    QTest::mouseClick(dlg.btnFind, Qt::LeftButton);
    EXPECT_EQ(valgt(), "10100"); // "Bank i alt" (a Sum row) is passed over
    QTest::mouseClick(dlg.btnFind, Qt::LeftButton);
    EXPECT_EQ(valgt(), ""); // no wrap-around
    // Editing the text starts from the top again; Enter in the box finds and keeps the picker open.
    QTest::keyClick(dlg.txtFind, Qt::Key_Backspace);
    // The text is now BAN, which still matches 1011, so a search from the top has a known answer.
    EXPECT_EQ(dlg.btnFind->text(), QString::fromUtf8("Søg"));
    dlg.txtFind->setFocus();
    QTest::keyClick(dlg.txtFind, Qt::Key_Return);
    EXPECT_EQ(valgt(), "1011");
    EXPECT_TRUE(dlg.isVisible());
}

TEST(AccountPickerTest, MultipleChoiceReturnsTheCheckedNumbersInListOrder) {
    Picker p;
    // The commas on both sides delimit whole numbers. The string sets the first check marks and is
    // rewritten in the same form on OK.
    QString valgte = ",1010,";
    naarVist([](TfrmKonti* dlg) {
        // ,1010, checks 1010, not 10100.
        EXPECT_EQ(dlg->lwKonti->topLevelItemCount(), 14);
        EXPECT_EQ(raekke(dlg->lwKonti, "1010")->checkState(0), Qt::Checked);
        EXPECT_EQ(raekke(dlg->lwKonti, "10100")->checkState(0), Qt::Unchecked);
        // 5000 is clicked before 1000, yet the result is ,1000,5000, because it follows the list
        // and not the clicks.
        klik(dlg->lwKonti, "5000");
        klik(dlg->lwKonti, "1000");
        klik(dlg->lwKonti, "1010"); // a second click takes it out again
        EXPECT_EQ(raekke(dlg->lwKonti, "1010")->checkState(0), Qt::Unchecked);
        EXPECT_FALSE(raekke(dlg->lwKonti, "1010")->isSelected());
        EXPECT_TRUE(dlg->btnOK->isEnabled());
        // A Sum row makes the choice invalid until it is taken out.
        klik(dlg->lwKonti, "1500");
        EXPECT_FALSE(dlg->btnOK->isEnabled());
        klik(dlg->lwKonti, "1500");
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(VaelgKonti(nullptr, p.kontoplan, false, valgte, ktDriftStatus));
    EXPECT_EQ(valgte, ",1000,5000,");
}

TEST(AccountPickerTest, RemembersTheSettingsAndTheLastRow) {
    Picker p;
    {
        TfrmKonti dlg(p.kontoplan, false);
        dlg.AccountListFill(true);
        dlg.show();
        // Unlike a mouse click on the box, setChecked() leaves the filled list as it is here. 1010
        // is therefore row 3 of the full list, counted from 0: 1000, 1005, 1005,5, 1010.
        dlg.chkKunDriftStatus->setChecked(true);
        dlg.VaelgKonto("1010");
        dlg.resize(600, 450);
        dlg.lwKonti->setColumnWidth(2, 180);
        dlg.reject();
    }
    TRegIni& reg = RegIni();
    // The defaults passed to these reads differ from the expected values, so a missing entry
    // cannot pass for a saved one.
    EXPECT_TRUE(reg.readBool("Start", "KunDriftStatus", false));
    EXPECT_EQ(reg.readInteger("Start", "VKSidsteIndex", -1), 3);
    EXPECT_EQ(reg.readInteger("Start", "VKBredde", 0), 600);
    EXPECT_EQ(reg.readInteger("Start", "VKKol2", 0), 180);
    EXPECT_EQ(reg.readInteger("Start", "VKWindowState", -1), 0);

    TfrmKonti dlg(p.kontoplan, false);
    EXPECT_TRUE(dlg.chkKunDriftStatus->isChecked());
    EXPECT_EQ(dlg.lwKonti->columnWidth(2), 180);
    // With the box checked the list is 1000, 1010, 1011, 3000 and so on, so the saved index 3 now
    // lands on 3000 and not on 1010.
    dlg.show();
    // The list is filled on show; the remembered index counts rows of that list.
    EXPECT_EQ(dlg.lwKonti->selectedItems().value(0)->text(0), "3000");
}

TEST(AccountPickerTest, NewAccountIsAddedInNumberOrderAndSelected) {
    Picker p;
    // Stands in for the form that creates accounts: it adds the row itself and returns true to say
    // so. It refers to p, so the earlier function is put back before p goes away.
    const auto forrige = SaetOpretKonto([&](QWidget*) {
        p.kontoplan.tilfoejLinje({"2000", "Kasse", "Status", "", "", "", "", "0,00", "", "0"});
        return true;
    });
    TfrmKonti dlg(p.kontoplan, false);
    dlg.AccountListFill(true);
    dlg.show();
    ASSERT_TRUE(dlg.btnNy->isVisible());
    QTest::mouseClick(dlg.btnNy, Qt::LeftButton);
    const QStringList c = captions(dlg.lwKonti);
    ASSERT_EQ(c.indexOf("2000"), c.indexOf("1999") + 1);
    EXPECT_EQ(dlg.lwKonti->selectedItems().value(0)->text(0), "2000");
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    SaetOpretKonto(forrige);
    TfrmKonti uden(p.kontoplan, false);
    // This dialog is never shown, so isVisible() would be false in any case; isHidden() tells that
    // the button was hidden explicitly.
    EXPECT_TRUE(uden.btnNy->isHidden());
}

// The chart page sorted by name or by any column, either way, leaves the picker in number order:
// Down from the first account walks the accounts by number, selecting each row it reaches, and
// Enter picks the one reached.
TEST(AccountPickerTest, ListsTheChartByNumberWhateverColumnTheChartPageIsSortedBy) {
    Picker p;
    // The reference order is taken before the first sort.
    const QStringList iOrden = [&] {
        TfrmKonti dlg(p.kontoplan, false);
        dlg.AccountListFill(true);
        return captions(dlg.lwKonti);
    }();
    for (int kolonne = 1; kolonne <= KontoplanKolonner; ++kolonne)
        for (const int retning : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "column " << kolonne << " direction " << retning);
            // Multiplying by -1 reverses the order, while equal rows still give 0 and so false, as
            // a sort predicate must.
            p.kontoplan.sorter([kolonne, retning](const TKontoplanRaekke& a, const TKontoplanRaekke& b) {
                return SammenlignKontoplanlinjer(a, b, kolonne) * retning < 0;
            });
            // Set anew on each pass, since OK overwrites it and the three Down presses count from
            // 1000.
            QString nummer = "1000", navn, moms;
            QStringList vist;
            naarVist([&vist](TfrmKonti* dlg) {
                vist = captions(dlg->lwKonti);
                // 1000 is preselected; Down passes the heading 1005 and the blank 1005,5 to 1010.
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(dlg->lwKonti, Qt::Key_Down);
                QTest::keyClick(dlg->lwKonti, Qt::Key_Return);
                if (dlg->isVisible()) QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
            });
            EXPECT_TRUE(VaelgKonto(nullptr, p.kontoplan, false, nummer, navn, moms, ktDriftStatus));
            EXPECT_EQ(vist, iOrden);
            EXPECT_EQ(nummer, "1010");
            EXPECT_EQ(navn, "Vareforbrug");
        }
}

TEST(CollectivePickerTest, ListsTheSetsCollectiveAccountsWithTheirNames) {
    Picker p;
    const QString mappe = p.env.dataFolder();
    NavnVaerdiListe r;
    // 5000 is written before 3000 and must be listed first: the order of the set is kept, not
    // number order.
    r.saetVaerdi("DebitorKonti", "5000,3000");
    r.saetVaerdi("KreditorKonti", "1010");
    r.gem(mappe + "regnskab.dat");
    TfrmSamleKonti deb(0, mappe, p.kontoplan.kontoNavne());
    EXPECT_EQ(deb.windowTitle(), "Debitorsamlekonti");
    EXPECT_EQ(deb.lblValg->text(), "&Debitorsamlekonti:");
    ASSERT_EQ(deb.lwValg->topLevelItemCount(), 2);
    EXPECT_EQ(deb.lwValg->topLevelItem(0)->text(0), "5000");
    EXPECT_EQ(deb.lwValg->topLevelItem(0)->text(1), "Bank");
    EXPECT_FALSE(deb.btnOK->isEnabled());

    QString nummer, navn;
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TfrmSamleKonti*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Kreditorsamlekonti");
        QTreeWidgetItem* item = dlg->lwValg->topLevelItem(0);
        QTest::mouseClick(dlg->lwValg->viewport(), Qt::LeftButton, {},
                          dlg->lwValg->visualItemRect(item).center());
        EXPECT_TRUE(dlg->btnOK->isEnabled());
        QTest::mouseDClick(dlg->lwValg->viewport(), Qt::LeftButton, {},
                           dlg->lwValg->visualItemRect(item).center());
        // If the double click did not accept the row, this ends the blocking call, and the
        // assertion on its result reports the failure instead of a hanging test.
        if (dlg->isVisible()) dlg->reject();
    });
    ASSERT_TRUE(VaelgSamlekonto(nullptr, 1, mappe, p.kontoplan.kontoNavne(), nummer, navn));
    EXPECT_EQ(nummer, "1010");
    EXPECT_EQ(navn, "Vareforbrug");
}

// Shown without a number to start from, the picker starts on the first account it can choose, not
// on the heading above it; the caption column, which the list sorts by, is not shown as a column of
// cut numbers (in multiple choice it holds only the check boxes).
TEST(AccountPickerTest, StartsOnAnAccountRowAndShowsNoCaptionColumn) {
    FrigivRegIni();
    test::TempEnvironment env;
    QList<QByteArray> l = linjer();
    // 900 becomes row 0, a heading the mask excludes, so the start has to move past it to 1000.
    // The \xF8 escape ends before the r, which is not a hex digit.
    l.insert(0, "900,Resultatopg\xF8relse,Tekst,,,,,,,1");
    env.writeFile("data/kontoplan.dat", test::kontoplanBytes(l));
    Kontoplan kontoplan;
    kontoplan.indlaes(env.dataFolder() + "kontoplan.dat");
    {
        TfrmKonti dlg(kontoplan, false);
        dlg.Typemaske = 3;
        dlg.show();
        ASSERT_FALSE(dlg.lwKonti->selectedItems().isEmpty());
        EXPECT_EQ(dlg.lwKonti->selectedItems().front()->text(0), "1000");
        EXPECT_EQ(dlg.lwKonti->currentItem()->text(0), "1000");
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        EXPECT_TRUE(dlg.lwKonti->isColumnHidden(0));
        dlg.reject();
    }
    {
        TfrmKonti dlg(kontoplan, false);
        dlg.SaetFlervalg();
        dlg.show();
        EXPECT_FALSE(dlg.lwKonti->isColumnHidden(0));
        EXPECT_LT(dlg.lwKonti->columnWidth(0), dlg.lwKonti->fontMetrics().horizontalAdvance("10000") + 20);
        dlg.reject();
    }
    FrigivRegIni();
}

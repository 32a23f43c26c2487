// The editable grid: cells in the core, the in-place editor, pick lists and ellipsis buttons.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "foundation/controls/impstringgrid.h"
#include "foundation/grid_cells.h"

using namespace kvist;

namespace {

// Reads from row 0 down, so for a grid the text of the fixed heading row comes first in the list.
QStringList columnTexts(const TGridCells& cells, int col) {
    QStringList out;
    for (int r = 0; r < cells.rowCount(); ++r)
        out << cells.cell(col, r);
    return out;
}

// Shows a grid of 4 by 4 cells with the editor open in cell (1, 1), the first one outside the
// fixed row and column. Tests built on it start from there and send their keys to the editor, not
// to the grid.
struct GridFixtureTest : ::testing::Test {
    TImpStringgrid grid;
    void SetUp() override {
        grid.setColCount(4);
        grid.setRowCount(4);
        grid.resize(400, 200);
        grid.show();
        // Keyboard focus needs an active window, and several tests depend on the editor having or
        // regaining focus.
        QApplication::setActiveWindow(&grid);
        grid.FocusCell(1, 1);
        ASSERT_NE(grid.InplaceEditor(), nullptr);
    }
    // Asks the grid at each use, so a line after a change of cell reaches the editor that is open
    // then.
    TImpGridInplaceEdit* editor() { return grid.InplaceEditor(); }
};

} // namespace

TEST(GridCellsTest, RowOperationsKeepTextsInOrder) {
    TGridCells cells(2, 4);
    for (int r = 0; r < 4; ++r)
        cells.setCell(1, r, QString::number(r));
    // The second number is where the row ends up, counted after it has been taken out: 0, 1, 2, 3
    // becomes 1, 2, 3, 0. The next move takes that "0" from index 3 to index 1.
    cells.moveRow(0, 3);
    EXPECT_EQ(columnTexts(cells, 1), (QStringList{"1", "2", "3", "0"}));
    cells.moveRow(3, 1);
    EXPECT_EQ(columnTexts(cells, 1), (QStringList{"1", "0", "2", "3"}));
    // The new empty row gets index 2 itself; the old row 2 and those below move down by one.
    cells.insertRow(2);
    EXPECT_EQ(columnTexts(cells, 1), (QStringList{"1", "0", "", "2", "3"}));
    cells.deleteRow(0);
    EXPECT_EQ(columnTexts(cells, 1), (QStringList{"0", "", "2", "3"}));
    // Cell (1, 0) held "0" until now. Dropping the column must discard the text, not merely hide
    // it.
    cells.setColCount(1);
    cells.setColCount(2);
    EXPECT_EQ(cells.cell(1, 0), QString()) << "a column dropped and added again starts empty";
    EXPECT_EQ(cells.cell(5, 0), QString()) << "cells outside the grid read as empty";
    cells.setCell(5, 0, "x"); // ignored, no crash
}

TEST(GridCellsTest, BulkUpdateSendsOneReset) {
    TGridCells cells(3, 2);
    QSignalSpy changed(&cells, &TGridCells::cellChanged);
    QSignalSpy reset(&cells, &TGridCells::reset);
    // Until endUpdate the new row count and the 1000 cell writes are held back as signals, and one
    // reset stands for them all.
    cells.beginUpdate();
    cells.setRowCount(1000);
    for (int r = 0; r < 1000; ++r)
        cells.setCell(1, r, "x");
    cells.endUpdate();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    // Outside an update a changed cell reports itself again. The new text differs from the old
    // "x", so a real change is what gets counted.
    cells.setCell(1, 0, "y");
    EXPECT_EQ(changed.count(), 1);
}

TEST(ImpColumnTest, UnassignedPropertiesReadTheGridsDefaults) {
    TImpStringgrid grid;
    grid.setDefaultColWidth(80);
    TImpColumn& column = grid.Column(1);
    // Nothing is assigned to the column yet, so the width is read through from the grid's default.
    EXPECT_EQ(column.Width(), 80);
    EXPECT_FALSE(column.ReadOnly());
    EXPECT_EQ(column.ButtonStyle(), TImpColumnButtonStyle::cbsNone);
    EXPECT_EQ(column.DropDownRows(), 7);
    column.setWidth(120);
    column.setReadOnly(true);
    column.setAlignment(TAlignment::taRightJustify);
    column.Title().setCaption(" Dato");
    column.setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    column.setPickList({"a", "b"});

    // Assign carries over that a property is assigned as well as its value. No colour was set on
    // the source, so the copy has none of its own either.
    TImpColumn copy(&grid);
    copy.Assign(column);
    EXPECT_EQ(copy.Width(), 120);
    EXPECT_TRUE(copy.ReadOnly());
    EXPECT_EQ(copy.Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(copy.Title().Caption(), " Dato");
    EXPECT_EQ(copy.PickList(), (QStringList{"a", "b"}));
    EXPECT_FALSE(copy.colorAssigned()) << "only assigned properties are copied";

    // Forgets the column's own settings, the caption and the pick list among them, so the width
    // reads as the grid's 80 again and not the 120 set above.
    column.RestoreDefaults();
    EXPECT_EQ(column.Width(), 80);
    EXPECT_FALSE(column.ReadOnly());
    EXPECT_EQ(column.Title().Caption(), QString());
    EXPECT_TRUE(column.PickList().isEmpty());
    EXPECT_EQ(column.ButtonStyle(), TImpColumnButtonStyle::cbsNone);
}

TEST(ImpStringgridTest, NewGridHasFiveColumnsAndColCountFollowsColumns) {
    TImpStringgrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Columns().Count(), 5);
    grid.setColCount(12);
    // With twelve columns, 10 and 11 are the last two. Both get a setting of their own and are
    // then cut off by the count of 10.
    grid.Column(10).setWidth(33);
    grid.Column(11).setReadOnly(true);
    grid.setColCount(10);
    EXPECT_EQ(grid.Columns().Count(), 10);
    EXPECT_EQ(grid.CellsModel()->colCount(), 10);
    grid.setColCount(12);
    EXPECT_EQ(grid.Columns().Count(), 12);
    // Asks whether a width is assigned, since comparing widths alone could not tell an old setting
    // from an equal default.
    EXPECT_FALSE(grid.Column(10).widthAssigned()) << "a recreated column has default settings";
    EXPECT_FALSE(grid.Column(11).ReadOnly());
}

TEST(ImpStringgridTest, ModelMapsFixedRowAndColumnToHeaders) {
    TImpStringgrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    grid.setCells(1, 0, "Titel");
    grid.setCells(0, 2, "*2");
    grid.setCells(2, 1, "x");
    // The Qt model leaves out the fixed row and column, so its indexes are one lower than the
    // grid's: cell (2, 1) is model row 0, column 1. The fixed cells come out as headers, so cell
    // (0, 2) is vertical section 1.
    QAbstractItemModel* m = grid.model();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Titel");
    grid.Column(1).Title().setCaption(" Dato");
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), " Dato") << "the caption is drawn over the cell";
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), "*2");
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "x");
}

TEST_F(GridFixtureTest, TypingEditsTheCellAndTabMovesOn) {
    QTest::keyClicks(editor(), "hej");
    // Read before Tab is pressed: each key goes through to the cell at once, without the editor
    // having to be left.
    EXPECT_EQ(grid.Cells(1, 1), "hej");
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 1);
    QTest::keyClicks(editor(), "x");
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Cells(2, 1), "x");
    // A text set by the program while the cell is edited shows in the editor.
    grid.setCells(2, 2, "ny");
    // The editor stands in (2, 2) after Tab and Down, so it must pick up a text that reaches the
    // cell from outside.
    EXPECT_EQ(editor()->text(), "ny");
}

// Typing replaces a cell's text whenever the editor comes to it without a click: a text the
// program puts under an untouched editor, and the editor's text when the focus comes back.
TEST_F(GridFixtureTest, TypingReplacesTextPutByTheProgramOrFoundOnReturn) {
    grid.setCells(1, 1, "30-06-2025");
    // Selected whole, so the first key replaces the date: "0" takes its place and "2" follows,
    // giving "02".
    EXPECT_EQ(editor()->selectedText(), "30-06-2025");
    QTest::keyClicks(editor(), "02");
    EXPECT_EQ(grid.Cells(1, 1), "02");
    // While the user types, a text from the program keeps the cursor where the typing was.
    grid.setCells(1, 1, "02-06");
    // A selection here would make the user's next key wipe out what has been typed.
    EXPECT_EQ(editor()->selectedText(), "");

    // A second field inside the grid, there only to take the focus away from the editor and give
    // it back.
    QLineEdit anden(&grid);
    anden.show();
    anden.setFocus(Qt::OtherFocusReason);
    // Moving the cursor clears any selection, so the one found below must come from the focus
    // returning.
    editor()->setCursorPosition(1);
    editor()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(editor()->selectedText(), "02-06");
    QTest::keyClicks(editor(), "7");
    EXPECT_EQ(grid.Cells(1, 1), "7");
    // A click puts the cursor and selects nothing.
    anden.setFocus(Qt::OtherFocusReason);
    // The same return of focus, but with the mouse as its reason, must leave the selection empty.
    editor()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(editor()->selectedText(), "");
}

// A click on another cell takes the whole cell, as a grid does: typing replaces its text. A click
// in the cell being edited puts the cursor there.
TEST_F(GridFixtureTest, ClickingAFilledCellSelectsItWholeAndASecondClickPlacesTheCursor) {
    grid.setCells(2, 2, "Husleje marts");
    const QRect r = grid.CellRect(2, 2);
    ASSERT_TRUE(r.isValid());
    // Sent to the viewport because the editor is still in (1, 1); the click has to bring it here.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(grid.Col(), 2);
    ASSERT_EQ(grid.Row(), 2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_EQ(editor()->selectedText(), "Husleje marts");
    // This one goes to the editor itself, four pixels from its left edge and so before the first
    // letter. That is why the X ends up in front of the text.
    QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(4, editor()->height() / 2));
    EXPECT_EQ(editor()->selectedText(), "");
    QTest::keyClicks(editor(), "X");
    EXPECT_EQ(grid.Cells(2, 2), "XHusleje marts");
}

// A row inserted above the cell being edited moves the editor down with its cell; the grid does not
// ask the view for a second editor there (which the view refuses with a warning on stderr).
TEST_F(GridFixtureTest, ARowInsertedAboveMovesTheEditorWithItsCell) {
    // qInstallMessageHandler takes a plain function pointer, which a lambda with captures cannot
    // become. The handler therefore reaches the list through a static pointer.
    static QStringList* advarsler = nullptr;
    QStringList fundet;
    advarsler = &fundet;
    const QtMessageHandler foer = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& tekst) { advarsler->append(tekst); });
    grid.setCells(2, 2, "Husleje");
    ASSERT_TRUE(grid.FocusCell(2, 2));
    // Done on the cells behind the grid's back, so the grid learns of the new row from the model
    // alone. The edited cell goes from row 2 to row 3.
    grid.CellsModel()->insertRow(1);
    // The old handler returns before the checks, while the list that the lambda writes to still
    // exists.
    qInstallMessageHandler(foer);
    advarsler = nullptr;
    EXPECT_TRUE(fundet.isEmpty()) << fundet.join('\n').toStdString();
    EXPECT_EQ(grid.Row(), 3);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->Row(), 3);
    EXPECT_EQ(editor()->text(), "Husleje");
}

TEST_F(GridFixtureTest, KeyPressHandlerSwallowsAndReplacesCharacters) {
    // The key comes by reference: a null character swallows it and any other value is typed in its
    // place. Of "a1b2" the digits vanish and the letters turn into capitals, which leaves "AB".
    grid.OnKeyPress = [](QChar& key) {
        if (key.isDigit())
            key = QChar();
        else if (key.isLetter())
            key = key.toUpper();
    };
    QTest::keyClicks(editor(), "a1b2");
    EXPECT_EQ(grid.Cells(1, 1), "AB");
}

TEST_F(GridFixtureTest, SelectCellCanRefuseAMove) {
    std::vector<std::pair<int, int>> asked;
    // Asked before the move with the target cell, column first.
    grid.OnSelectCell = [&](int col, int row, bool& canSelect) {
        asked.emplace_back(col, row);
        canSelect = col != 2;
    };
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 1) << "the refused cell is not entered";
    // One question only: after the refusal Tab does not go on to try column 3.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(2, 1));
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridFixtureTest, ReadOnlyColumnRefusesTyping) {
    grid.Column(2).setReadOnly(true);
    // Read-only binds the user and not the program, so setCells still fills the cell.
    grid.setCells(2, 1, "fast");
    grid.FocusCell(2, 1);
    QTest::keyClicks(editor(), "x");
    EXPECT_EQ(grid.Cells(2, 1), "fast");
    EXPECT_TRUE(editor()->isReadOnly());
}

TEST_F(GridFixtureTest, HiddenColumnsAreSkippedByTab) {
    // A width of -1 hides the column, so Tab goes from 1 to 3 and Backtab from 3 to 1.
    grid.setColWidths(2, -1);
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(grid.Col(), 3);
    QTest::keyClick(editor(), Qt::Key_Backtab);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridFixtureTest, CtrlEnterInEllipsisCellRaisesTheEvent) {
    grid.Column(1).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    grid.FocusCell(1, 2);
    std::vector<std::pair<int, int>> clicked;
    grid.OnElippsisclicked = [&](TImpStringgrid* sender, int col, int row) {
        EXPECT_EQ(sender, &grid);
        clicked.emplace_back(col, row);
    };
    ASSERT_EQ(editor()->EditStyle(), TEditStyle::esEllipsis);
    // The keyboard's way to the ellipsis button. It raises the same event as the mouse click
    // further down, which brings the count to two.
    QTest::keyClick(editor(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], std::make_pair(1, 2));
    EXPECT_EQ(grid.Cells(1, 2), QString()) << "Ctrl+Enter types nothing";
    QTest::mouseClick(editor()->Button(), Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(GridFixtureTest, PickListHeightFollowsDropDownRows) {
    struct Case {
        int items;
        int rows;
    };
    // The list is as tall as its items until it reaches DropDownRows, 7 by default: 3 items give 3
    // rows, 20 are cut to 7, and 7 lie exactly on the limit.
    for (const Case c : {Case{3, 3}, Case{20, 7}, Case{7, 7}}) {
        QStringList items;
        for (int i = 0; i < c.items; ++i)
            items << QStringLiteral("Punkt %1").arg(i);
        grid.Column(1).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
        grid.Column(1).setPickList(items);
        grid.FocusCell(1, 1);
        editor()->DropDown();
        ASSERT_TRUE(editor()->ListVisible());
        TPopupListbox* list = editor()->PickListBox();
        EXPECT_EQ(list->count(), c.items);
        // Rows are counted in font line heights, plus 4 pixels that do not depend on the number of
        // rows.
        EXPECT_EQ(list->height(), c.rows * list->fontMetrics().height() + 4) << c.items;
        EXPECT_EQ(list->currentRow(), -1) << "no item is selected";
        // Closes without taking an item, so the next round starts from a closed list and an empty
        // cell.
        editor()->CloseUp(false);
        EXPECT_FALSE(list->isVisible());
    }
}

TEST_F(GridFixtureTest, DropdownHandlerGivesTheRowsList) {
    grid.Column(1).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    grid.Column(1).setPickList({"a", "b"});
    // The list arrives filled with the column's items and may be changed for this one drop: row 1
    // empties it, row 2 makes it a, b, c. The column's own list must not follow.
    grid.OnPicklistDropdown = [](TImpGridInplaceEdit*, int, int row, QStringList& list) {
        if (row == 1)
            list.clear();
        else
            list << "c";
    };
    grid.FocusCell(1, 1);
    editor()->DropDown();
    EXPECT_EQ(editor()->PickListBox()->count(), 0);
    editor()->CloseUp(false);
    grid.FocusCell(1, 2);
    editor()->DropDown();
    EXPECT_EQ(editor()->PickListBox()->count(), 3);
    editor()->CloseUp(false);
    EXPECT_EQ(grid.Column(1).PickList(), (QStringList{"a", "b"})) << "the column's own list is untouched";
}

TEST_F(GridFixtureTest, PickListSearchesIncrementallyAndEnterAccepts) {
    qint64 now = 100000;
    // The search measures the pause between keys on this clock, so the test moves time forward
    // without sleeping.
    TPopupListbox::setClockForTests([&] { return now; });
    grid.Column(1).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    grid.Column(1).setPickList({"aa", "abc", "abd", "b", "bx"});
    grid.FocusCell(1, 1);
    QTest::keyClick(editor(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor()->ListVisible());
    TPopupListbox* list = editor()->PickListBox();
    // The keys are sent to the editor, yet they steer the list while it is down. "a" followed 100
    // ms later by "b" searches for "ab" and finds "abc" in row 1.
    QTest::keyClick(editor(), Qt::Key_A);
    now += 100;
    QTest::keyClick(editor(), Qt::Key_B);
    EXPECT_EQ(list->currentRow(), 1) << "quick keys search for \"ab\"";
    // A longer pause than two seconds forgets "ab". The next "b" searches alone and finds "b" in
    // row 3; added to the old text it would have searched for "abb".
    now += 2500;
    QTest::keyClick(editor(), Qt::Key_B);
    EXPECT_EQ(list->currentRow(), 3) << "after two seconds a key starts a new search";
    EXPECT_EQ(grid.Cells(1, 1), QString()) << "keys in the list type nothing";
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_FALSE(editor()->ListVisible());
    EXPECT_EQ(grid.Cells(1, 1), "b");
    // The clock is shared by all lists and the lambda refers to the local now, so it must not
    // outlive this test.
    TPopupListbox::setClockForTests(nullptr);
}

TEST_F(GridFixtureTest, ReadOnlyPickListCellKeepsItsText) {
    grid.Column(1).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    grid.Column(1).setReadOnly(true);
    grid.Column(1).setPickList({"ny"});
    grid.setCells(1, 1, "gammel");
    grid.FocusCell(1, 1);
    editor()->DropDown();
    editor()->PickListBox()->setCurrentRow(0);
    // The list can be dropped and an item chosen even here; it is the accepting close that must
    // leave the text alone.
    editor()->CloseUp(true);
    EXPECT_EQ(grid.Cells(1, 1), "gammel");
}

// The mouse on a pick-list cell's button: a click drops the list and a second click closes it;
// a press dragged into the list takes the item it is released over, and one dragged out of the
// list again closes it without taking anything.
TEST_F(GridFixtureTest, PickListButtonPressCanBeDraggedOntoAnItem) {
    struct Case {
        const char* what;
        // Besides -1, the value -2 stands for a release on the button itself, which makes the
        // press a plain click. Only then is clickAgain read.
        int releaseRow; // the row released over; -1 below the list
        bool clickAgain;
        bool listDown;
        const char* cell;
    };
    const Case cases[] = {
        {"a click drops the list", -2, false, true, "gammel"},
        {"a second click closes it", -2, true, false, "gammel"},
        {"dragged onto an item", 1, false, false, "abc"},
        {"dragged through the list and out", -1, false, false, "gammel"},
    };
    grid.Column(1).setButtonStyle(TImpColumnButtonStyle::cbsPicklist);
    grid.Column(1).setPickList({"aa", "abc", "abd"});
    for (const Case& c : cases) {
        // Each case starts from the same text, so "gammel" afterwards means that nothing was
        // taken.
        grid.setCells(1, 1, "gammel");
        grid.FocusCell(1, 1);
        QToolButton* knap = editor()->Button();
        ASSERT_TRUE(knap->isVisible());
        const QPoint midt = knap->rect().center();
        QTest::mousePress(knap, Qt::LeftButton, {}, midt);
        ASSERT_TRUE(editor()->ListVisible()) << c.what;
        TPopupListbox* list = editor()->PickListBox();
        // Where a row of the list lies, in the button's own coordinates (it keeps the mouse).
        const auto iKnappen = [&](int row) {
            // A row of 0 or more gives the middle of that item, and a negative one a point 20
            // pixels below the visible list. The point goes by way of screen coordinates, as list
            // and button are separate widgets.
            const QPoint p = row >= 0 ? list->visualItemRect(list->item(row)).center()
                                      : QPoint(list->viewport()->width() / 2, list->viewport()->height() + 20);
            return knap->mapFromGlobal(list->viewport()->mapToGlobal(p));
        };
        if (c.releaseRow == -2) {
            QTest::mouseRelease(knap, Qt::LeftButton, {}, midt);
            if (c.clickAgain) QTest::mouseClick(knap, Qt::LeftButton, {}, midt);
        } else {
            // The drag passes row 2 first. The release over row 1 must then take "abc" and not the
            // item first touched, and the release below the list must take nothing although row 2
            // was current.
            QTest::mouseMove(knap, iKnappen(2));
            EXPECT_EQ(list->currentRow(), 2) << c.what << ": the item under the mouse follows it";
            EXPECT_FALSE(knap->isDown()) << c.what;
            QTest::mouseMove(knap, iKnappen(c.releaseRow));
            QTest::mouseRelease(knap, Qt::LeftButton, {}, iKnappen(c.releaseRow));
        }
        EXPECT_EQ(editor()->ListVisible(), c.listDown) << c.what;
        EXPECT_EQ(editor()->text(), c.cell) << c.what;
        // The plain click leaves its list down, and the next case must begin with it closed.
        editor()->CloseUp(false);
    }
}

TEST_F(GridFixtureTest, MoveRowMovesTextsAndReportsIt) {
    for (int r = 1; r < 4; ++r)
        grid.setCells(1, r, QString::number(r));
    std::vector<std::pair<int, int>> moved;
    grid.OnRowMoved = [&](int from, int to) { moved.emplace_back(from, to); };
    // Grid rows are counted with the fixed one, which stays on top with its empty text: 1, 2, 3
    // below it becomes 2, 3, 1. The event repeats the same two numbers.
    grid.MoveRow(1, 3);
    EXPECT_EQ(columnTexts(*grid.CellsModel(), 1), (QStringList{"", "2", "3", "1"}));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 3));
}

TEST_F(GridFixtureTest, RightClickSelectsTheCellUnderTheMouse) {
    const QRect r = grid.CellRect(2, 3);
    ASSERT_TRUE(r.isValid());
    // Takes the point in the coordinates CellRect answers in, here the middle of cell (2, 3), far
    // from the focused (1, 1).
    VaelgCelleVedMus(&grid, r.center().x(), r.center().y());
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
    VaelgCelleVedMus(&grid, -5, -5); // outside: nothing changes
    EXPECT_EQ(grid.Col(), 2);
}

TEST(ImpStringgridTest, LargeGridKeepsOnlyVisibleCellsInTheView) {
    // Declared before the grid and so destroyed after it; the grid is handed a pointer and must
    // not be left with a dead one.
    TGridCells cells(11, 10001);
    cells.beginUpdate();
    for (int r = 1; r < 10001; ++r)
        cells.setCell(3, r, QStringLiteral("Linje %1").arg(r));
    cells.endUpdate();
    TImpStringgrid grid;
    grid.setCellsModel(&cells);
    grid.resize(600, 300);
    grid.show();
    grid.FocusCell(1, 1);
    // Ctrl+End in the editor goes to the last row of the grid, 10000, as the 10001 rows count the
    // fixed row 0.
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 10000);
    const QRect r = grid.CellRect(3, 10000);
    // Any overlap will do: the last row may be partly cut off at the edge of the view.
    EXPECT_TRUE(grid.viewport()->rect().intersects(r)) << "the last row is scrolled into view";
    EXPECT_EQ(grid.model()->rowCount(), 10000);
}

#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/grid_cells.h"

class QToolButton;

namespace kvist {

class TImpStringgrid;
class TImpGridInplaceEdit;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TImpColumnButtonStyle { cbsPicklist, cbsEllipsis, cbsNone };

// The title of a grid column. A property that was never set reads its default.
class TImpColumnTitle {
public:
    explicit TImpColumnTitle(class TImpColumn* column) : m_column(column) {}

    TAlignment Alignment() const { return m_alignment.value_or(TAlignment::taLeftJustify); }
    void setAlignment(TAlignment value);
    QString Caption() const { return m_caption.value_or(QString()); }
    void setCaption(const QString& value);
    QColor Color() const;
    void setColor(const QColor& value);
    QFont Font() const;
    void setFont(const QFont& value);

    bool alignmentAssigned() const { return m_alignment.has_value(); }
    bool captionAssigned() const { return m_caption.has_value(); }
    bool colorAssigned() const { return m_color.has_value(); }
    bool fontAssigned() const { return m_font.has_value(); }

    void RestoreDefaults();
    void Assign(const TImpColumnTitle& other);

private:
    TImpColumn* m_column;
    std::optional<TAlignment> m_alignment;
    std::optional<QString> m_caption;
    std::optional<QColor> m_color;
    std::optional<QFont> m_font;
};

// The settings of one grid column. Properties keep an "assigned" mark; an unassigned property
// reads the grid's value. Changing a setting does not repaint the grid: call Invalidate().
class TImpColumn {
public:
    explicit TImpColumn(TImpStringgrid* grid = nullptr);

    TImpStringgrid* Grid() const { return m_grid; }

    TAlignment Alignment() const { return m_alignment.value_or(TAlignment::taLeftJustify); }
    void setAlignment(TAlignment value);
    TImpColumnButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void setButtonStyle(TImpColumnButtonStyle value) { m_buttonStyle = value; }
    QColor Color() const;
    void setColor(const QColor& value);
    int DropDownRows() const { return m_dropDownRows; }
    void setDropDownRows(int value) { m_dropDownRows = value; }
    QFont Font() const;
    void setFont(const QFont& value);
    int ImeMode() const { return m_imeMode.value_or(0); }
    void setImeMode(int value);
    QString ImeName() const { return m_imeName.value_or(QString()); }
    void setImeName(const QString& value);
    const QStringList& PickList() const { return m_pickList; }
    void setPickList(const QStringList& value) { m_pickList = value; }
    bool ReadOnly() const { return m_readOnly.value_or(false); }
    void setReadOnly(bool value);
    TImpColumnTitle& Title() { return *m_title; }
    const TImpColumnTitle& Title() const { return *m_title; }
    int Width() const;
    void setWidth(int value);

    bool colorAssigned() const { return m_color.has_value(); }
    bool widthAssigned() const { return m_width.has_value(); }
    bool fontAssigned() const { return m_font.has_value(); }
    bool alignmentAssigned() const { return m_alignment.has_value(); }
    bool readOnlyAssigned() const { return m_readOnly.has_value(); }

    // Clears every mark of the column and its title, the pick list and the button style.
    void RestoreDefaults();
    // Copies the assigned properties, then the title, DropDownRows, ButtonStyle and pick list.
    void Assign(const TImpColumn& other);

private:
    TImpStringgrid* m_grid;
    std::optional<TAlignment> m_alignment;
    std::optional<QColor> m_color;
    std::optional<QFont> m_font;
    std::optional<int> m_imeMode;
    std::optional<QString> m_imeName;
    std::optional<bool> m_readOnly;
    std::optional<int> m_width;
    TImpColumnButtonStyle m_buttonStyle = TImpColumnButtonStyle::cbsNone;
    int m_dropDownRows = 7;
    QStringList m_pickList;
    std::unique_ptr<TImpColumnTitle> m_title;
};

// The grid's column objects, one per grid column (fixed ones included), in column order.
class TImpGridColumns {
public:
    explicit TImpGridColumns(TImpStringgrid* grid) : m_grid(grid) {}
    int Count() const { return static_cast<int>(m_items.size()); }
    TImpColumn& operator[](int index) { return *m_items.at(static_cast<size_t>(index)); }
    const TImpColumn& operator[](int index) const { return *m_items.at(static_cast<size_t>(index)); }
    TImpColumn& Add();
    void RemoveLast();
    TImpStringgrid* Grid() const { return m_grid; }

private:
    TImpStringgrid* m_grid;
    std::vector<std::unique_ptr<TImpColumn>> m_items;
};

// Serves the visible cells of a TGridCells to the view: model row r is grid row r + fixed rows,
// model column c is grid column c + fixed columns. The title row is the horizontal header, the
// fixed column (row numbers, marks) the vertical header.
class TImpGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TImpGridModel(TImpStringgrid* grid);
    void setCells(TGridCells* cells);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Repaints everything (after column settings changed).
    void refreshAll();

private:
    int fixedRows() const;
    int fixedCols() const;

    TImpStringgrid* m_grid;
    QPointer<TGridCells> m_cells;
    std::vector<QMetaObject::Connection> m_connections;
};

// The drop-down list of a pick-list cell, with incremental search.
class TPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopupListbox(TImpGridInplaceEdit* editor);
    // Handles a key meant for the list (search, Backspace, Escape clear the search).
    void handleKey(QKeyEvent* event);
    QString searchText() const { return m_searchText; }
    // Clock in milliseconds; tests replace it.
    static void setClockForTests(std::function<qint64()> clock);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TImpGridInplaceEdit* m_editor;
    QString m_searchText;
    qint64 m_lastKeyTime = 0;
};

enum class TEditStyle { esSimple, esEllipsis, esPickList };

// The grid's in-place editor: a line edit that, per column, shows an ellipsis or pick-list button.
class TImpGridInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    TImpGridInplaceEdit(TImpStringgrid* grid, QWidget* parent);

    TImpStringgrid* Grid() const { return m_grid; }
    TEditStyle EditStyle() const { return m_editStyle; }
    // Takes over the settings of the column of the current cell.
    void UpdateContents(int col, int row);
    int Col() const { return m_col; }
    int Row() const { return m_row; }

    bool ListVisible() const { return m_listVisible; }
    TPopupListbox* PickListBox() const { return m_pickList; }
    QToolButton* Button() const { return m_button; }
    void DropDown();
    void CloseUp(bool accept);
    // Raised by the button and Ctrl+Enter in an ellipsis cell.
    void EditButtonClick();
    // The next time the editor gets the focus (back from a message shown while typing), it keeps
    // its text unselected with the cursor where it was, so the typing goes on.
    void BevarTekstVedNaesteFokus(bool til) { m_bevarTekst = til; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The cell's pop-up menu is the grid's, not the line edit's.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    // A press on the pick-list button carried into the dropped list (see the .cpp).
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void layoutButton();

    TImpStringgrid* m_grid;
    QToolButton* m_button;
    TPopupListbox* m_pickList = nullptr;
    TEditStyle m_editStyle = TEditStyle::esSimple;
    bool m_listVisible = false;
    // The press that dropped the list has been dragged into it.
    bool m_listTracking = false;
    bool m_bevarTekst = false;
    int m_col = -1;
    int m_row = -1;
};

class TImpGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TImpGridDelegate(TImpStringgrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // The grid handles Enter, Tab, Esc and focus changes itself.
    bool eventFilter(QObject* object, QEvent* event) override;

public:
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void detach() { m_grid = nullptr; }

private:
    TImpStringgrid* m_grid;
};

using TImpgridCellEvent = std::function<void(TImpStringgrid* sender, int col, int row)>;
using TImpgriddropdownEvent =
    std::function<void(TImpGridInplaceEdit* sender, int col, int row, QStringList& pickList)>;
using TSelectCellEvent = std::function<void(int col, int row, bool& canSelect)>;
// A key code set to 0 by the handler is consumed.
using TKeyEvent = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
// A character set to QChar() by the handler is swallowed. Control keys arrive as their control
// characters (Backspace #8, Tab #9, Enter #13, Esc #27, Ctrl+C #3, Ctrl+V #22, Ctrl+X #24, ...).
using TKeyPressEvent = std::function<void(QChar& key)>;
using TMovedEvent = std::function<void(int fromIndex, int toIndex)>;
using TMouseEvent = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using TNotifyEvent = std::function<void()>;

// The program's editable string grid. Cells are texts in a TGridCells; columns carry their own
// settings; the in-place editor follows the current cell and is always shown while editing is on.
class TImpStringgrid : public QTableView {
    Q_OBJECT
public:
    struct Options {
        bool editing = true;
        bool tabs = true;
        bool rowMoving = false;
        bool colSizing = true;
    };

    explicit TImpStringgrid(QWidget* parent = nullptr);
    ~TImpStringgrid() override;

    // The cells shown. Without a call, the grid owns cells of its own.
    void setCellsModel(TGridCells* cells);
    TGridCells* CellsModel() const { return m_cells; }

    int ColCount() const;
    void setColCount(int count);
    int RowCount() const;
    void setRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int count);

    QString Cells(int col, int row) const { return m_cells->cell(col, row); }
    void setCells(int col, int row, const QString& text) { m_cells->setCell(col, row, text); }

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Moving the current cell asks OnSelectCell first, as a user's move does.
    void setCol(int col) { FocusCell(col, m_row); }
    void setRow(int row) { FocusCell(m_col, row); }
    bool FocusCell(int col, int row);
    // Moves the current cell without asking (used while the program rebuilds the grid).
    void setCurrentCellQuiet(int col, int row);

    int ColWidths(int col) const;
    // A width below 0 hides the column.
    void setColWidths(int col, int width);
    // The width the column needs to show the text whole, drawn in its cell and in the cell's
    // editor with the column's button; for a fixed column, in the row titles.
    int BreddeTilTekst(int col, const QString& text) const;
    // Widens the column where the text needs more than it has; a hidden column stays hidden.
    // The widening is for what the column shows now: BrugerBredde keeps the width it was given.
    void UdvidTilTekst(int col, const QString& text);
    // The width the column was given (setColWidths, or the user dragging its edge), not counting
    // UdvidTilTekst's widening for a text: the width a window stores as the user's.
    int BrugerBredde(int col) const;
    int DefaultColWidth() const { return m_defaultColWidth; }
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void setDefaultRowHeight(int height);

    Options& GridOptions() { return m_options; }
    void setGridOptions(const Options& options);

    TImpGridColumns& Columns() { return m_columns; }
    TImpColumn& Column(int index) { return m_columns[index]; }

    // Moves a whole row (the rows between shift by one).
    void MoveRow(int fromIndex, int toIndex);
    // Repaints after column settings changed.
    void Invalidate();

    TImpGridInplaceEdit* InplaceEditor() const { return m_editor; }
    bool EditorMode() const { return m_editor != nullptr; }
    // Makes sure the editor is open on the current cell when editing is on.
    void ShowEditor();
    void HideEditor();

    // The rectangle of a cell in viewport coordinates; an invalid rectangle when not shown.
    QRect CellRect(int col, int row) const;
    // The grid's own pop-up menu (a custom one: customContextMenuRequested) at a point of the
    // viewport; without a point, at the current cell. False when the grid has none.
    bool VisKontekstmenu(std::optional<QPoint> punkt = std::nullopt);
    // The cell under a point of the viewport; false when the point lies on no cell.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    // Events
    TImpgridCellEvent OnElippsisclicked;
    TImpgriddropdownEvent OnPicklistDropdown;
    // A pick list drops down with nothing selected; with this set, with its first entry selected.
    bool PicklistFirstSelected = false;
    TImpgridCellEvent OnTooMuchrows; // published, never raised
    TImpgridCellEvent OnNewRow;      // published, never raised
    TSelectCellEvent OnSelectCell;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMovedEvent OnRowMoved;
    TMouseEvent OnMouseDown;
    TNotifyEvent OnClick;
    TNotifyEvent OnEnter;

    // Key handling shared by the grid and its editor. Returns true when the key was used.
    bool gridKeyDown(QKeyEvent* event, bool fromEditor);
    // Runs OnKeyPress for a character; returns the character to type (QChar() when swallowed).
    QChar gridKeyPress(QChar key);

    // Ctrl+letter and the like as the control character a key press carries.
    static QChar keyChar(const QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // The corner over the fixed column shows the title of the fixed cell (0, 0), and the fixed
    // column is wide enough for it.
    bool eventFilter(QObject* object, QEvent* event) override;
    void updateGeometries() override;

private:
    friend class TImpGridDelegate;
    friend class TImpGridInplaceEdit;
    friend class TImpGridModel;

    void connectCells();
    void syncColumns();
    void applyColWidth(int col);
    void clampCurrent();
    QModelIndex modelIndexOf(int col, int row) const;
    void editorClosed(TImpGridInplaceEdit* editor);
    void editorOpened(TImpGridInplaceEdit* editor);
    void onRowSectionMoved(int logical, int oldVisual, int newVisual);
    void editorTextEdited(const QString& text);
    void cellChangedInCells(int col, int row);
    bool nextEnterable(int& col, int& row, int dc) const;

    TGridCells* m_cells = nullptr;
    std::unique_ptr<TGridCells> m_ownCells;
    TImpGridModel* m_model;
    TImpGridDelegate* m_delegate;
    TImpGridColumns m_columns;
    std::vector<int> m_colWidths;
    std::vector<int> m_userWidths; // as given, before any widening for a text
    Options m_options;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_col = 1;
    int m_row = 1;
    int m_defaultColWidth = 64;
    TImpGridInplaceEdit* m_editor = nullptr;
    bool m_quietMove = false;
    bool m_movingCell = false;
    bool m_applyingWidth = false;
    bool m_restoringSection = false;
    std::vector<QMetaObject::Connection> m_cellConnections;
    QMetaObject::Connection m_cellsGone;
    bool m_suspendEditor = false;
    QWidget* m_corner = nullptr;
};

// When (x, y) of the grid's viewport lies on a cell that is not fixed, that cell becomes the
// current cell (a right button press before a pop-up menu).
void VaelgCelleVedMus(TImpStringgrid* grid, int x, int y);

} // namespace kvist

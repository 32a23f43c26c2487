// Editing a cell of the grid in place: the editor over the cell, with its button and its pick list,
// and the delegate that puts it there.
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "foundation/controls/impstringgrid.h"
#include "foundation/controls/impstringgrid_parts.h"

namespace kvist {

namespace {

// Returned by reference, so the same function serves for reading the clock and for replacing it.
std::function<qint64()>& listClock() {
    static std::function<qint64()> clock;
    return clock;
}

qint64 nowMs() {
    // An empty function means that no clock was set, and the system time in milliseconds is used.
    if (listClock()) return listClock()();
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pick list

TPopupListbox::TPopupListbox(TImpGridInplaceEdit* editor) : QListWidget(editor), m_editor(editor) {
    // The list must never take the focus: the editor would get a focusOutEvent, which closes the
    // list at once. The keys therefore stay with the editor, which passes them on through
    // handleKey.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("PickList"));
    // DropDown works out the height of the list from its first row alone, which fits rows of one
    // size.
    setUniformItemSizes(true);
    setVisible(false);
}

void TPopupListbox::setClockForTests(std::function<qint64()> clock) {
    // Passing an empty function brings the system time back.
    listClock() = std::move(clock);
}

// Gets the keys the editor does not use itself while the list is open. Typed characters gather
// into a search text that picks a row by its beginning, and other keys get the list's usual
// handling.
void TPopupListbox::handleKey(QKeyEvent* event) {
    const int key = event->key();
    // The whole search text goes, not just its last character. The current row stays where it is.
    if (key == Qt::Key_Backspace || key == Qt::Key_Escape) {
        m_searchText.clear();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() <= 255 &&
        !(event->modifiers() & Qt::ControlModifier)) {
        const qint64 now = nowMs();
        // The pause is measured from the previous character. After "k" at 0 ms, an "o" at 1500 ms
        // searches for "ko", while an "o" at 2500 ms starts afresh with "o".
        if (now - m_lastKeyTime > 2000) m_searchText.clear();
        m_lastKeyTime = now;
        // Characters beyond 32 are dropped, but they still renew the time above.
        if (m_searchText.size() < 32) m_searchText += text[0];
        // The first row that begins with the search text wins, in any letter case. Without a match
        // the current row stays, and the text is kept, so further letters narrow the same search.
        for (int i = 0; i < count(); ++i) {
            if (item(i)->text().startsWith(m_searchText, Qt::CaseInsensitive)) {
                setCurrentRow(i);
                break;
            }
        }
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (inside) {
        // With no item under the mouse the current row stands, and CloseUp takes that one if the
        // release was inside.
        if (QListWidgetItem* it = itemAt(event->position().toPoint())) setCurrentItem(it);
    }
    m_editor->CloseUp(inside);
}

// ---------------------------------------------------------------------------------------------
// In-place editor

TImpGridInplaceEdit::TImpGridInplaceEdit(TImpStringgrid* grid, QWidget* parent)
    : QLineEdit(parent), m_grid(grid), m_button(new QToolButton(this)) {
    setObjectName(QStringLiteral("InplaceEditor"));
    setFrame(false);
    m_button->setObjectName(QStringLiteral("EditButton"));
    // A button that took the focus on a click would make the editor lose it, and so close the list
    // again.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setVisible(false);
    // Lets eventFilter follow a drag from the button into the list, as the button holds the mouse
    // while it is pressed.
    m_button->installEventFilter(this);
    // The list opens on the press, not on the click, so one press can be dragged on to an item. A
    // press while it is open closes it and takes nothing.
    connect(m_button, &QToolButton::pressed, this, [this] {
        if (m_listVisible) {
            CloseUp(false);
        } else if (m_editStyle == TEditStyle::esPickList) {
            DropDown();
        }
    });
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_editStyle == TEditStyle::esEllipsis) EditButtonClick();
    });
    // The signal comes for the user's edits only, not for setText. CloseUp therefore tells the
    // grid itself when it puts in a chosen text.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_grid->editorTextEdited(text); });
}

// Fits the editor to a cell, given in the grid's own numbering with the fixed columns and rows
// counted in. A column without settings gets a plain, writable editor.
void TImpGridInplaceEdit::UpdateContents(int col, int row) {
    m_col = col;
    m_row = row;
    TEditStyle style = TEditStyle::esSimple;
    bool readOnly = false;
    if (col >= 0 && col < m_grid->Columns().Count()) {
        const TImpColumn& column = m_grid->Columns()[col];
        switch (column.ButtonStyle()) {
        case TImpColumnButtonStyle::cbsPicklist:
            style = TEditStyle::esPickList;
            break;
        case TImpColumnButtonStyle::cbsEllipsis:
            style = TEditStyle::esEllipsis;
            break;
        case TImpColumnButtonStyle::cbsNone:
            break;
        }
        readOnly = column.ReadOnly();
        setAlignment(toQt(column.Alignment()));
        // Only a font set on the column itself is applied. Otherwise the editor keeps the font it
        // has.
        if (column.fontAssigned()) setFont(column.Font());
    }
    // An open list belongs to the former contents and is closed untaken before the style changes.
    if (m_listVisible) CloseUp(false);
    m_editStyle = style;
    setReadOnly(readOnly);
    if (style == TEditStyle::esPickList) {
        m_button->setText(QString());
        m_button->setArrowType(Qt::DownArrow);
    } else {
        m_button->setArrowType(Qt::NoArrow);
        m_button->setText(QStringLiteral("..."));
    }
    m_button->setVisible(style != TEditStyle::esSimple);
    // A change of style changes the text margins without any resize, so the layout has to be done
    // here too.
    layoutButton();
}

void TImpGridInplaceEdit::layoutButton() {
    // As wide as a scroll bar, and the ellipsis whole.
    int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a scroll bar 16 wide and "..." 12 wide, the button becomes max(16, 12 + 8) = 20.
    if (m_editStyle == TEditStyle::esEllipsis)
        w = std::max(w, m_button->fontMetrics().horizontalAdvance(m_button->text()) + 8);
    if (m_editStyle == TEditStyle::esSimple) {
        setTextMargins(2, 0, 0, 0);
        return;
    }
    m_button->setGeometry(width() - w, 0, w, height());
    // The right margin is as wide as the button, which lies on top of the line edit and would
    // otherwise cover the end of the text.
    setTextMargins(2, 0, w, 0);
}

void TImpGridInplaceEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TImpGridInplaceEdit::DropDown() {
    if (m_listVisible) return;
    // Made on the first use and kept for later ones. As a child of the editor it is deleted with
    // it.
    if (!m_pickList) m_pickList = new TPopupListbox(this);
    QStringList items;
    int dropDownRows = 7;
    if (m_col >= 0 && m_col < m_grid->Columns().Count()) {
        items = m_grid->Columns()[m_col].PickList();
        dropDownRows = m_grid->Columns()[m_col].DropDownRows();
    }
    // The handler may change the items for this one showing. Its result is not stored in the
    // column, so the next DropDown starts from the column's list again.
    if (m_grid->OnPicklistDropdown) {
        QStringList copy = items;
        m_grid->OnPicklistDropdown(this, m_col, m_row, copy);
        items = copy;
    }
    m_pickList->clear();
    m_pickList->addItems(items);
    m_pickList->setFont(font());
    QPalette pal = m_pickList->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Base));
    m_pickList->setPalette(pal);
    // A row is as high as the list draws it, which can be more than the font's line height.
    const int itemHeight =
        std::max({1, m_pickList->fontMetrics().height(), items.isEmpty() ? 0 : m_pickList->sizeHintForRow(0)});
    // With 12 items, at most 7 rows, rows 18 high and a frame of 1, the height is 7 * 18 + max(4,
    // 2) = 130. An empty list is still at least 4 high.
    const int rows = std::min(static_cast<int>(items.size()), dropDownRows);
    const int height = rows * itemHeight + std::max(4, 2 * m_pickList->frameWidth());
    int listWidth = width();
    const QFontMetrics fm(m_pickList->font());
    for (const QString& item : items) {
        const int w = fm.horizontalAdvance(item);
        // The 10 is added each time an item exceeds the width so far. In an editor 80 wide, items
        // of 100 and 105 give 110: the first raises it to 110 and the second fits.
        if (w > listWidth) listWidth = w + 10;
    }
    m_pickList->setFixedSize(listWidth, height);
    QPoint pos = mapToGlobal(QPoint(0, this->height()));
    if (QScreen* screen = this->screen()) {
        // Where the list would pass the bottom of the screen it goes above the editor, its lower
        // edge at the editor's top.
        if (pos.y() + height > screen->geometry().bottom()) pos = mapToGlobal(QPoint(0, -height));
    }
    m_pickList->move(pos);
    m_pickList->clearSelection();
    // With row -1 nothing is current, and closing the list then leaves the text alone until a row
    // has been picked.
    m_pickList->setCurrentRow(m_grid->PicklistFirstSelected && m_pickList->count() > 0 ? 0 : -1);
    m_pickList->show();
    m_listVisible = true;
    m_listTracking = false;
    update();
}

// Closes the list and, if accept is set, puts the current item into the editor. It may be called
// at any time, since it returns at once when no list is open.
void TImpGridInplaceEdit::CloseUp(bool accept) {
    if (!m_listVisible) return;
    QString chosen;
    bool haveItem = false;
    if (m_pickList->currentRow() >= 0) {
        chosen = m_pickList->currentItem()->text();
        haveItem = true;
    }
    m_pickList->hide();
    // Cleared before the grid hears of the new text, so a CloseUp reached from there finds the
    // list closed already.
    m_listVisible = false;
    m_listTracking = false;
    update();
    // In a read-only column the list can be opened and looked through, but choosing changes
    // nothing.
    if (accept && haveItem && !isReadOnly()) {
        setText(chosen);
        m_grid->editorTextEdited(chosen);
    }
}

void TImpGridInplaceEdit::EditButtonClick() {
    if (m_grid->OnElippsisclicked) m_grid->OnElippsisclicked(m_grid, m_col, m_row);
}

// The button keeps the mouse from the press that dropped the list until it is released. Once that
// press is dragged into the list, the list takes over: the item under the mouse becomes the
// current one, releasing over the list takes it and releasing anywhere else closes it untaken.
bool TImpGridInplaceEdit::eventFilter(QObject* object, QEvent* event) {
    const bool mus = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    if (object != m_button || !mus || !m_listVisible || !m_pickList) return QLineEdit::eventFilter(object, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    QWidget* felt = m_pickList->viewport();
    // The event carries positions relative to the button, so the way to the list's coordinates
    // goes through the global position.
    const QPoint iListen = felt->mapFromGlobal(me->globalPosition().toPoint());
    const bool overListen = felt->rect().contains(iListen);
    if (event->type() == QEvent::MouseMove) {
        if (!(me->buttons() & Qt::LeftButton)) return false;
        // Tracking starts only when the drag reaches the list. A plain press and release on the
        // button never sets it, so the list stays open for a later choice.
        if (overListen && !m_listTracking) {
            m_listTracking = true;
            m_button->setDown(false);
        }
        if (!m_listTracking) return false;
        // Outside the list, or between items, the current item is left as it was.
        if (QListWidgetItem* punkt = overListen ? m_pickList->itemAt(iListen) : nullptr)
            m_pickList->setCurrentItem(punkt);
        return true; // the button no longer shows itself pressed
    }
    if (me->button() != Qt::LeftButton || !m_listTracking) return false;
    if (QListWidgetItem* punkt = overListen ? m_pickList->itemAt(iListen) : nullptr) m_pickList->setCurrentItem(punkt);
    CloseUp(overListen);
    return false; // the button is up, so its release clicks nothing
}

bool TImpGridInplaceEdit::event(QEvent* event) {
    // Tab moves between cells, never to another control.
    if (event->type() == QEvent::KeyPress) {
        // QWidget's own event handling would use Tab to move the focus before keyPressEvent saw
        // it, so the key is handed over here.
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TImpGridInplaceEdit::contextMenuEvent(QContextMenuEvent* event) {
    // A menu asked for by keyboard has no mouse position to use, while one asked for by mouse gets
    // the position in the grid's viewport. If the grid shows none, the line edit's own menu comes.
    if (event->reason() == QContextMenuEvent::Keyboard ? m_grid->VisKontekstmenu()
                                                       : m_grid->VisKontekstmenu(m_grid->viewport()->mapFromGlobal(event->globalPos())))
        return;
    QLineEdit::contextMenuEvent(event);
}

// The order decides who gets a key: first the context menu, then the pick list or the ellipsis
// button, then the grid, and last the line edit. A key taken at one step returns and is not seen
// by those after it.
void TImpGridInplaceEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const auto mods = event->modifiers();
    if (erMenutast(event) && !m_listVisible && m_grid->VisKontekstmenu()) return;
    if (m_editStyle == TEditStyle::esPickList) {
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && (mods & Qt::AltModifier)) {
            // Alt with Up or Down opens the list, and closes it again taking the current item.
            if (m_listVisible)
                CloseUp(true);
            else
                DropDown();
            return;
        }
        if (m_listVisible) {
            if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
                !(mods & Qt::AltModifier)) {
                CloseUp(key != Qt::Key_Escape);
                return;
            }
            // While the list is open, the remaining keys end here, so arrows move in the list and
            // not between the grid's cells.
            m_pickList->handleKey(event);
            return;
        }
    }
    if (m_editStyle == TEditStyle::esEllipsis && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (mods & Qt::ControlModifier)) {
        EditButtonClick();
        return;
    }
    if (m_grid->gridKeyDown(event, true)) return;
    const QChar ch = TImpStringgrid::keyChar(event);
    if (!ch.isNull()) {
        // The grid may pass the character on, replace it or swallow it by returning a null
        // character.
        const QChar out = m_grid->gridKeyPress(ch);
        if (out.isNull()) return;
        if (out != ch && out.unicode() >= 32) {
            // The line edit inserts the text of the event, so a replaced character needs a new
            // event: if "a" comes back as "A", the "A" is typed.
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(out));
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
        // Enter, Escape and Tab are not text and stop here, even when the grid did not act on
        // them.
        if (out.unicode() == 13 || out.unicode() == 27 || out.unicode() == 9) return;
    }
    QLineEdit::keyPressEvent(event);
}

void TImpGridInplaceEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (m_grid->OnKeyUp) {
        int key = event->key();
        m_grid->OnKeyUp(key, event->modifiers());
    }
}

void TImpGridInplaceEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A flag for one time only: the next focus leaves the text unselected, so typing adds to it,
    // and the one after that selects as usual.
    if (m_bevarTekst) {
        m_bevarTekst = false;
        deselect();
        return;
    }
    // The editor selects its whole text when it gets the focus other than by a mouse click (back
    // from a dialog, another page or control), so typing replaces the cell as on entering it.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) selectAll();
}

void TImpGridInplaceEdit::focusOutEvent(QFocusEvent* event) {
    // The list takes no focus itself, so losing it means that the user went elsewhere, and the
    // list closes untaken.
    CloseUp(false);
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Delegate

TImpGridDelegate::TImpGridDelegate(TImpStringgrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* TImpGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new TImpGridInplaceEdit(m_grid, parent);
    // The cell the editor was opened on; it moves with its row when rows come and go, as the
    // view's own record of the editor does.
    editor->setProperty("kvistCelle", QVariant::fromValue(QPersistentModelIndex(index)));
    m_grid->editorOpened(editor);
    // The model does not count the fixed columns and rows, the grid does: with one fixed column,
    // model column 2 is grid column 3.
    editor->UpdateContents(index.column() + m_grid->FixedCols(), index.row() + m_grid->FixedRows());
    // Makes the first setEditorData select the whole text, even where the text is the same as the
    // editor's and is not set.
    editor->setProperty("kvistFilled", false);
    return editor;
}

void TImpGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* e = static_cast<TImpGridInplaceEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Equal text is not set again, since setText would move the cursor and drop the selection
    // while the user is editing.
    if (e->text() != text) {
        // Text the program puts into the cell under an editor that was empty or wholly selected
        // is wholly selected too, so typing replaces it as it does on entering the cell.
        const bool helt = e->text().isEmpty() || e->selectedText() == e->text();
        e->setText(text);
        if (helt) e->selectAll();
    }
    if (!e->property("kvistFilled").toBool()) {
        e->setProperty("kvistFilled", true);
        e->selectAll();
    }
}

void TImpGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* e = static_cast<TImpGridInplaceEdit*>(editor);
    // An unchanged text is not written, so just opening and leaving a cell causes no change in the
    // model.
    if (index.data(Qt::EditRole).toString() != e->text()) model->setData(index, e->text(), Qt::EditRole);
}

bool TImpGridDelegate::eventFilter(QObject*, QEvent*) {
    // The standard delegate would catch Tab, Enter, Escape and loss of focus here and commit or
    // close the editor. Returning false lets them reach the editor, whose keyPressEvent consults
    // the grid.
    return false;
}

void TImpGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The grid is told while the editor still exists, before the base class disposes of it.
    if (m_grid) m_grid->editorClosed(static_cast<TImpGridInplaceEdit*>(editor));
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TImpGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    // The editor fills the cell. A change of size reaches its resizeEvent, which places the button
    // again.
    editor->setGeometry(option.rect);
}

} // namespace kvist

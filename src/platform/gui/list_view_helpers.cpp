/*
 * Finds, selects, moves and exports rows of item views, measures column widths, prepares menus and
 * labels, and rewrites account statements in another language or currency. The row helpers take a
 * view and work on its model and selection model, reading cells as text, so they serve models of
 * different kinds; moving a row needs a QStandardItemModel. The two statement functions first copy
 * the source into a separate target model, look up its columns by heading and then rewrite the
 * copied cells, so the source is left as it was. No state is kept between calls, except the key
 * filter that TastaturMenu leaves on a view.
 */
#include "platform/gui/list_view_helpers.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/userdata.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

namespace {

// Reads the display text; a cell without data gives an empty string, so callers need no check of
// their own.
QString celle(const QAbstractItemModel* m, int row, int col) {
    return m->data(m->index(row, col)).toString();
}

// The row must exist. The index is in column 0, and the Rows flag widens the selection to the
// whole row; ClearAndSelect drops what was marked before.
void vaelgRaekke(QAbstractItemView* view, int row) {
    QAbstractItemModel* m = view->model();
    const QModelIndex idx = m->index(row, 0);
    view->selectionModel()->setCurrentIndex(idx,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(idx);
}

// Exact match on the heading's text, the first from the left; -1 when there is none, which the
// callers must test before using it as a column.
int kolonneMedOverskrift(const QAbstractItemModel* m, const QString& caption) {
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}

// Copies headings, display texts and alignment only; other roles (colours, icons, user data) do
// not follow. Every cell gets an item, even an empty one, so callers may use the items of copied
// rows without a null check. The target must not be the source itself, since it is cleared first.
void kopierModel(const QAbstractItemModel* source, QStandardItemModel* target) {
    target->clear();
    target->setColumnCount(source->columnCount());
    QStringList captions;
    for (int c = 0; c < source->columnCount(); ++c)
        captions << source->headerData(c, Qt::Horizontal).toString();
    target->setHorizontalHeaderLabels(captions);
    for (int r = 0; r < source->rowCount(); ++r) {
        QList<QStandardItem*> items;
        for (int c = 0; c < source->columnCount(); ++c) {
            auto* item = new QStandardItem(celle(source, r, c));
            const QVariant align = source->data(source->index(r, c), Qt::TextAlignmentRole);
            if (align.isValid()) item->setTextAlignment(Qt::Alignment(align.toInt()));
            items << item;
        }
        // The model takes ownership of the items here.
        target->appendRow(items);
    }
}

} // namespace

bool VaelgListePunkt(const QString& text, QAbstractItemView* view) {
    QAbstractItemModel* m = view->model();
    if (!m) return false;
    for (int r = 0; r < m->rowCount(); ++r)
        if (celle(m, r, 0) == text) {
            vaelgRaekke(view, r);
            return true;
        }
    return false;
}

void BeholdEnMarkering(QAbstractItemView* view) {
    QItemSelectionModel* sel = view->selectionModel();
    if (!sel) return;
    QModelIndexList rows = sel->selectedRows();
    if (rows.size() < 2) return;
    // The selection model promises no order of its rows, so they are sorted to make "first" mean
    // topmost rather than first clicked.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    sel->setCurrentIndex(rows.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FindListePunktIKolonne(const QString& text, QAbstractItemView* view, int column) {
    const QAbstractItemModel* m = view->model();
    // Sub-item n is model column n + 1: in a model of 4 columns, 0 to 2 are valid and 3 gives -1.
    if (!m || column < 0 || column + 1 >= m->columnCount()) return -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (celle(m, r, column + 1) == text) return r;
    return -1;
}

void MarkerAlle(QAbstractItemView* view) {
    if (!view->model() || view->model()->rowCount() == 0) return;
    view->setFocus();
    view->selectAll();
}

// The rows are painted on the viewport, not on the view's own surface, so it is the viewport that
// must be updated. The model is not told anything, so this does not do for a changed number of
// rows.
void OpdaterSynligeRaekker(QAbstractItemView* view) {
    view->viewport()->update();
}

int MoveListItem(QAbstractItemView* view, int row, bool up) {
    auto* m = qobject_cast<QStandardItemModel*>(view->model());
    if (!m || row < 0 || row >= m->rowCount()) return row;
    const int target = up ? row - 1 : row + 1;
    if (target < 0 || target >= m->rowCount()) return row;
    // takeRow hands over the items without deleting them, and insertRow gives them back to the
    // model. The target is counted after the removal: moving row 2 down takes it out, old row 3
    // becomes row 2, and inserting at 3 puts the moved row just below it.
    const QList<QStandardItem*> items = m->takeRow(row);
    m->insertRow(target, items);
    vaelgRaekke(view, target);
    view->setFocus();
    return target;
}

// Without a model the list is empty, even when the header is asked for; a model without rows still
// gives the caption line.
QStringList ListeViewTilLinjer(QAbstractItemView* view, bool withHeader) {
    QStringList lines;
    const QAbstractItemModel* m = view->model();
    if (!m) return lines;
    if (withHeader) {
        QStringList captions;
        for (int c = 0; c < m->columnCount(); ++c)
            captions << m->headerData(c, Qt::Horizontal).toString();
        lines << SkrivKommatekst(captions);
    }
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << celle(m, r, c);
        lines << SkrivKommatekst(cells);
    }
    return lines;
}

// The result is comma text in two layers: each row's line is itself one element of the outer text,
// so a reader must split twice to reach the cells.
QString ListeViewTilTekst(QAbstractItemView* view, bool withHeader) {
    return SkrivKommatekst(ListeViewTilLinjer(view, withHeader));
}

QColor GraaFoerDato(const QString& caption, double date, const QPalette& palette) {
    double d = 0;
    if (!TryStrToDate(caption, d)) return QColor();
    // A caption equal to the date counts as not before it and keeps the normal colour.
    return d >= date ? palette.color(QPalette::Active, QPalette::WindowText)
                     : palette.color(QPalette::Disabled, QPalette::WindowText);
}

namespace {
// Depth-first search of column 0, with depth the level of the nodes under parent. It goes no
// deeper than the level asked for: with level 1 the top nodes are passed without comparing, their
// children are compared, and grandchildren are never visited.
bool harTekst(const QAbstractItemModel* m, const QModelIndex& parent, const QString& text, int level,
              int depth) {
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex idx = m->index(r, 0, parent);
        if ((level < 0 || level == depth) && idx.data().toString() == text) return true;
        if ((level < 0 || depth < level) && harTekst(m, idx, text, level, depth + 1)) return true;
    }
    return false;
}
} // namespace

int KolonnebreddeFraSkrift(const QAbstractItemView* view, const QString& titel, const QString& proeve,
                           int minimum) {
    // Only trees and tables have a header to measure; for another kind of view the title is left
    // out and the sample and minimum decide.
    const QHeaderView* header = nullptr;
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) header = tree->header();
    else if (const auto* table = qobject_cast<const QTableView*>(view)) header = table->horizontalHeader();
    int bredde = minimum;
    if (header && !titel.isEmpty()) {
        const QStyle* s = header->style();
        // The larger of the two needs wins. A title 60 wide with header margin 4 and sort mark 16
        // needs 60 + 8 + 16 + 8 = 92; a sample 70 wide with focus margin 2 needs 70 + 6 + 12 = 88;
        // the column gets 92.
        bredde = std::max(bredde, header->fontMetrics().horizontalAdvance(titel) +
                                      2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                                      s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8);
    }
    if (!proeve.isEmpty()) {
        const QStyle* s = view->style();
        bredde = std::max(bredde, view->fontMetrics().horizontalAdvance(proeve) +
                                      2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 12);
    }
    return bredde;
}

namespace {

// Turns the menu keys into the view's customContextMenuRequested signal, so the slot that serves
// the right mouse button serves the keyboard too.
class TTastaturMenu : public QObject {
public:
    explicit TTastaturMenu(QAbstractItemView* view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_view || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool menu = (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier) ||
                          (k->key() == Qt::Key_Menu && k->modifiers() == Qt::NoModifier);
        // The policy is read at each key press, so it may be set after the filter is installed.
        // With another policy the key goes on to the view untouched.
        if (!menu || m_view->contextMenuPolicy() != Qt::CustomContextMenu) return false;
        const QModelIndex i = m_view->currentIndex();
        const QRect r = i.isValid() ? m_view->visualRect(i) : QRect();
        // The pop-up stands at the current row, or at the top of an empty view (viewport coordinates).
        const QPoint pos = r.isValid() ? QPoint(r.left() + 8, r.center().y()) : QPoint(8, 8);
        emit m_view->customContextMenuRequested(pos);
        // The key is used up here; passed on, it could be handled a second time by the view.
        return true;
    }

private:
    QAbstractItemView* m_view;
};

} // namespace

void TastaturMenu(QAbstractItemView* view) {
    // The view is the filter's parent and deletes it, so the filter never outlives the view it
    // points to.
    if (view) view->installEventFilter(new TTastaturMenu(view));
}

int TraepanelBredde(const QTreeView* trae, int minimum) {
    // The tree's own measure of its first column covers the expanded nodes and their indentation.
    const int navne = static_cast<const QAbstractItemView*>(trae)->sizeHintForColumn(0);
    const int ramme = 2 * trae->frameWidth() + trae->verticalScrollBar()->sizeHint().width() + 4;
    // Names 140 wide, a frame of 1 and a scroll bar of 17 give 140 + 2 + 17 + 4 = 163, which wins
    // over a minimum of 150.
    return std::max(minimum, navne + ramme);
}

QString ProeveBeloeb() {
    return QStringLiteral("-9.999.999,99");
}

QString ProeveDato() {
    // Written by DateToStr, so the sample follows the program's date form, with two digits in both
    // day and month.
    return DateToStr(EncodeDate(2028, 12, 28));
}

QString ProeveNummer() {
    return QStringLiteral("999999");
}

bool TraeHarTekst(const QString& text, const QAbstractItemModel* tree, int level) {
    return tree && harTekst(tree, QModelIndex(), text, level, 0);
}

QAction* KopierMenupunkt(QAction* source, QMenu* target) {
    if (!source || !target) return nullptr;
    if (source->isSeparator() || source->text() == QLatin1String("-")) return target->addSeparator();
    // The menu does not take ownership: the action is shared, so a later change to it shows in
    // both menus, and deleting it removes it from both.
    target->addAction(source);
    return source;
}

void VisMenupunkter(QMenu* menu, int count, bool first) {
    const QList<QAction*> actions = menu->actions();
    // With count 2 of 5 entries, first shows 0 and 1 and hides 2 to 4; without first it is 2 to 4
    // that show.
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setVisible((i < count) == first);
}

void SaetHints(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        // A status text already set protects the action's tooltip as well; neither is touched.
        if (!a->statusTip().isEmpty()) continue;
        QString hint = a->text();
        const qsizetype dots = hint.indexOf(QLatin1String("..."));
        if (dots >= 0) hint.remove(dots, 3);
        // "&&" is a literal ampersand; a single "&" only marks the access key.
        hint.replace(QLatin1String("&&"), QString(QChar(0xE000)));
        hint.remove(QLatin1Char('&'));
        hint.replace(QChar(0xE000), QLatin1Char('&'));
        a->setStatusTip(hint);
        a->setToolTip(hint);
    }
}

// The font starts from the window's and not the label's, which may still be underlined from an
// earlier call. Both branches set underline and colour, so a label can change either way any
// number of times.
void SaetFeltnavnEtiket(const QString& fieldName, QLabel* label) {
    QWidget* w = label->window();
    QFont font = w ? w->font() : QApplication::font();
    QPalette pal = label->palette();
    if (!fieldName.trimmed().isEmpty()) {
        label->setText(fieldName + QLatin1Char(':'));
        font.setUnderline(false);
        pal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    } else {
        label->setText(txt::KlikForFeltnavn());
        font.setUnderline(true);
        pal.setColor(QPalette::WindowText, QColor(Qt::blue));
    }
    label->setFont(font);
    label->setPalette(pal);
}

// A child that was disabled on its own account is enabled again when the control is, so such
// states must be set anew after the call.
void SaetUnderkontrollerAktive(QWidget* control) {
    const bool on = control->isEnabled();
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setEnabled(on);
        SaetUnderkontrollerAktive(child);
    }
}

namespace {

// "F123 ..." or "K45": the letter and the document number after it (up to the first blank).
bool bilagsPraefiks(const QString& text, QChar& letter, QString& rest) {
    if (text.size() < 2) return false;
    letter = text.at(0);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // The length leaves out the letter: in "F123 maj" the blank is at 4, giving 3 characters from
    // position 1, "123". Without a blank, -1 takes the rest of the text.
    const QString nummer = text.mid(1, blank < 0 ? -1 : blank - 1);
    if (nummer.isEmpty()) return false;
    for (QChar c : nummer)
        if (!c.isDigit()) return false;
    // The whole remainder, not just the number: "F123 maj" gives "123 maj", so text after the
    // number survives the translation.
    rest = text.mid(1);
    return true;
}

} // namespace

void OversaetBilagstekster(const QAbstractItemModel* source, QStandardItemModel* target, int language) {
    kopierModel(source, target);
    const int kol = kolonneMedOverskrift(target, txt::Tekst());
    // Without the text column the target stays a plain copy of the source.
    if (kol < 0) return;
    const QStringList etiketter = EtiketSaet(language);
    for (int r = 0; r < target->rowCount(); ++r) {
        QStandardItem* item = target->item(r, kol);
        QChar letter;
        QString rest;
        if (!item || !bilagsPraefiks(item->text(), letter, rest)) continue;
        // With "Invoice" as label 0, "F123 maj" becomes "Invoice 123 maj". Other letters, and
        // texts without a number, stay as copied.
        if (letter == QLatin1Char('F'))
            item->setText(etiketter.at(0) + QLatin1Char(' ') + rest);
        else if (letter == QLatin1Char('K'))
            item->setText(etiketter.at(1) + QLatin1Char(' ') + rest);
    }
}

bool KontoudtogIValuta(const QAbstractItemModel* source, QStandardItemModel* target,
                       const std::vector<TFakturaRec>& headers, const QString& currency,
                       const QString& baseCurrency) {
    kopierModel(source, target);
    const int kTekst = kolonneMedOverskrift(target, txt::Tekst());
    const int kDebet = kolonneMedOverskrift(target, txt::Debet());
    const int kKredit = kolonneMedOverskrift(target, txt::Kredit());
    const int kSaldo = kolonneMedOverskrift(target, txt::Saldo());
    const QString fejl = txt::KontoudtogIValutaFejl();
    // The balance column is optional and so not tested here. The target already holds the full
    // copy when this fails.
    if (kTekst < 0 || kDebet < 0 || kKredit < 0) {
        VisBesked(fejl, txt::Fejl(), MB_ICONERROR);
        return false;
    }
    // Rows to leave out are only noted, so that the loop's row numbers stay true while it runs.
    QList<int> fjern;
    qint64 saldo = 0;
    for (int r = 0; r < target->rowCount(); ++r) {
        const QString tekst = target->item(r, kTekst)->text();
        const qsizetype blank = tekst.indexOf(QLatin1Char(' '));
        qint64 nummer = 0;
        // The letter in front is not looked at, but each line must carry a number; one that does
        // not stops the whole conversion.
        if (!TryStrToInt64(tekst.mid(1, blank < 0 ? -1 : blank - 1), nummer)) {
            VisBesked(fejl, txt::Fejl(), MB_ICONERROR);
            return false;
        }
        const TFakturaRec* header = nullptr;
        for (const TFakturaRec& h : headers)
            if (h.Fakturanr == nummer) {
                header = &h;
                break;
            }
        if (!header) {
            VisBesked(fejl, txt::Fejl(), MB_ICONERROR);
            return false;
        }
        if (header->Valuta.compare(currency, Qt::CaseInsensitive) != 0 &&
            currency.compare(baseCurrency, Qt::CaseInsensitive) != 0) {
            // Skipped before any amount is read, so a line left out does not count in the running
            // balance.
            fjern << r;
            continue;
        }
        // A document without a rate is in the base currency.
        const double kurs = header->Kurs == 0 ? 100.0 : header->Kurs;
        // The two columns may stand in either order. A column between them is converted as well,
        // but only debit and credit enter the balance.
        const int fra = qMin(kDebet, kKredit), til = qMax(kDebet, kKredit);
        for (int c = fra; c <= til; ++c) {
            QStandardItem* item = target->item(r, c);
            if (!item) continue;
            const QString renset = NormalizeDecimalText(item->text());
            // Blank cells stay blank instead of becoming a zero amount.
            if (renset.isEmpty()) continue;
            double v = 0;
            if (!TryStrToFloat(renset, v)) continue;
            // 745,00 at rate 745 becomes 745 x 100 x 100 / 745 = 10000 hundredths, shown as
            // 100,00. Each cell is rounded to whole hundredths before it is added, so the balance
            // agrees with the amounts shown.
            const qint64 oere = RoundHalfEven(v * 100.0 * 100.0 / kurs);
            item->setText(FormatAmount(oere));
            if (c == kDebet) saldo += oere;
            if (c == kKredit) saldo -= oere;
        }
        if (kSaldo >= 0 && target->item(r, kSaldo)) target->item(r, kSaldo)->setText(FormatAmount(saldo));
    }
    // From the bottom up, so the numbers still waiting stay valid: with 1 and 3 noted, removing 1
    // first would move row 3 to 2 and the next removal would hit the wrong line.
    for (int i = int(fjern.size()) - 1; i >= 0; --i)
        target->removeRow(fjern.at(i));
    return true;
}

} // namespace kvist

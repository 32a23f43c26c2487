/*
 * Walks the child widgets of a window once, reads the text of each editable kind in its own way
 * and stops at the first text with a character outside the set. The helpers above the check turn
 * that widget into something the user can find: a name taken from the labels around it, and the
 * tabs and stacks opened down to it. Nothing is kept between calls and no text is changed, so the
 * check can be run again after each correction.
 */
#include "platform/gui/field_characters.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include "foundation/controls/impstringgrid.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/user_names.h"

namespace kvist {

namespace {

// A label's text as a message names its field: without the access key's "&" and the colon.
QString etiketnavn(QString tekst) {
    // A doubled "&" stands for a real one, so it is parked as \x01 while the single ones are
    // removed: "R&&D:" becomes "R\x01D:", then "R&D:" and at last "R&D".
    tekst.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    tekst.remove(u'&');
    tekst.replace(u'\x01', u'&');
    tekst = tekst.trimmed();
    while (tekst.endsWith(u':'))
        tekst.chop(1);
    return tekst.trimmed();
}

// The field's label: the label whose access key goes to it, its form row's label, its accessible
// name or the frame round it; empty when it has none.
QString feltnavn(QWidget* felt, QWidget* vindue) {
    // The line edit inside an editable drop-down list or spin box has no label of its own; the
    // label belongs to the control round it, so the search is made for that one.
    QWidget* maal = felt;
    if (QWidget* om = felt->parentWidget();
        om && (qobject_cast<QComboBox*>(om) || qobject_cast<QAbstractSpinBox*>(om)))
        maal = om;
    for (QLabel* l : vindue->findChildren<QLabel*>())
        if (l->buddy() == maal && !etiketnavn(l->text()).isEmpty()) return etiketnavn(l->text());
    for (QFormLayout* f : vindue->findChildren<QFormLayout*>())
        if (auto* l = qobject_cast<QLabel*>(f->labelForField(maal)); l && !etiketnavn(l->text()).isEmpty())
            return etiketnavn(l->text());
    if (!maal->accessibleName().isEmpty()) return maal->accessibleName();
    // Goes outwards from the field, so the innermost frame with a title gives the name.
    for (QWidget* w = maal->parentWidget(); w && w != vindue; w = w->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(w); g && !etiketnavn(g->title()).isEmpty())
            return etiketnavn(g->title());
    return {};
}

// Brings the field into view: the tab, or the page of each stack, it lies on is chosen.
void visFelt(QWidget* felt, QWidget* vindue) {
    // Climbs from the field to the window, so nested tabs and stacks are each opened on the way.
    for (QWidget* w = felt; w && w != vindue; w = w->parentWidget()) {
        auto* stak = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stak || stak->indexOf(w) < 0) continue;
        // A tab widget keeps its pages in an inner stack. The page is chosen through the tab
        // widget, so that the tab bar and the page change together.
        if (auto* faner = qobject_cast<QTabWidget*>(stak->parentWidget()); faner && faner->indexOf(w) >= 0)
            faner->setCurrentWidget(w);
        else
            stak->setCurrentWidget(w);
    }
}

// True for widgets lying inside an item view, such as an open cell editor: the view's cells are
// read from its model instead, and such a widget has no label of its own.
bool inditIListe(const QWidget* w, const QWidget* vindue) {
    for (const QWidget* p = w->parentWidget(); p && p != vindue; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

} // namespace

bool FelterKanGemmes(QWidget* vindue, BeskedSvarer& svarer, const QString& titel) {
    if (!vindue) return true;
    // Returns false without a message when the text passes. Otherwise the field is brought into
    // view before it gets the focus, and the message comes last, with the field already showing.
    const auto fortael = [&](QWidget* felt, const QString& hvad, const QString& tekst) {
        const QString fejl = FeltTegnFejl(hvad, tekst);
        if (fejl.isEmpty()) return false;
        visFelt(felt, vindue);
        felt->setFocus();
        svarer.Besked(fejl, titel, MB_OK | MB_ICONWARNING);
        return true;
    };
    const auto feltHvad = [&](QWidget* felt) {
        const QString navn = feltnavn(felt, vindue);
        return navn.isEmpty() ? txt::EtFelt() : txt::Udfyld(txt::FeltetCiteret(), {navn});
    };
    // Neither visibility nor enabling is asked about, so fields on tabs not chosen are checked as
    // well.
    for (QWidget* w : vindue->findChildren<QWidget*>()) {
        // A window of its own (a dialog opened from this one) checks its own fields.
        if (w->window() != vindue || inditIListe(w, vindue)) continue;
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            if (l->isReadOnly()) continue;
            const QString tegn = TegnUdenforTegnsaet(l->text());
            if (tegn.isEmpty()) continue;
            fortael(l, feltHvad(l), l->text());
            // Selects the first occurrence of the character, as long as tegn itself, so that the
            // next key typed replaces it.
            l->setSelection(int(l->text().indexOf(tegn)), int(tegn.size()));
            return false;
        }
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            if (!p->isReadOnly() && fortael(p, feltHvad(p), p->toPlainText())) return false;
            continue;
        }
        if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isReadOnly() && fortael(t, feltHvad(t), t->toPlainText())) return false;
            continue;
        }
        // The program's grid edits its cells itself, behind its view's triggers.
        if (auto* g = qobject_cast<TImpStringgrid*>(w)) {
            if (!g->GridOptions().editing) continue;
            // Starts past the fixed rows and columns, which hold headings and not values.
            for (int r = g->FixedRows(); r < g->RowCount(); ++r)
                for (int c = g->FixedCols(); c < g->ColCount(); ++c) {
                    const QString tekst = g->Cells(c, r);
                    if (TegnUdenforTegnsaet(tekst).isEmpty()) continue;
                    // The top fixed row names the column; without one, or with an empty heading,
                    // the name of the grid itself is used. Rows are counted from 1 below the
                    // headings: with one fixed row, r = 3 is told as 3 - 1 + 1 = 3.
                    const QString kolonne = g->FixedRows() > 0 ? etiketnavn(g->Cells(c, 0)) : QString();
                    const QString hvad =
                        txt::Udfyld(txt::FeltetILinje(), {kolonne.isEmpty() ? feltnavn(g, vindue) : kolonne,
                                                          QString::number(r - g->FixedRows() + 1)});
                    g->FocusCell(c, r);
                    fortael(g, hvad, tekst);
                    return false;
                }
            continue;
        }
        auto* v = qobject_cast<QAbstractItemView*>(w);
        // A view without edit triggers only displays its values, so nothing typed there can be
        // stored.
        if (!v || !v->model() || v->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
        const QAbstractItemModel* m = v->model();
        // Rows are taken at the top level of the model; children in a tree are not visited.
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                // The edit role is the value an editor works on, which can differ from the text
                // displayed.
                const QString tekst = m->data(i, Qt::EditRole).toString();
                if (TegnUdenforTegnsaet(tekst).isEmpty()) continue;
                const QString kolonne = etiketnavn(m->headerData(c, Qt::Horizontal).toString());
                const QString hvad = txt::Udfyld(txt::FeltetILinje(), {kolonne.isEmpty() ? feltnavn(v, vindue) : kolonne,
                                                                       QString::number(r + 1)});
                v->setCurrentIndex(i);
                fortael(v, hvad, tekst);
                return false;
            }
    }
    return true;
}

} // namespace kvist

#pragma once

// What the walks through every command share: the checks of a window or dialog met (texts whole
// and Danish, access letters, Enter, Alt with a letter, the fit on the screen), the guard
// that looks at and closes the dialogs the commands open, and the set with rows on every page.


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidgetAction>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "cards_items/card_file.h"
#include "common/access_keys.h"
#include "common/screen_size.h"
#include "common/dialog_svarer.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/text_file.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/date_key.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/tab_keys.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"
#include "foundation/controls/impstringgrid.h"
#include "documents/forms/frm_faktura.h"
#include "ledger/forms/frm_kladde.h"
#include "shell/forms/frm_about.h"
#include "shell/forms/frm_kvist.h"
#include "shell/forms/news_page.h"
#include "shell/vindue_fixture.h"

namespace kvist::alle_kommandoer {


// A command that works shows its window, dialog or change at once, and the wait ends there; the
// limit only bounds the wait for one that shows nothing, so a slow machine never fails a command.
inline constexpr int kVentGraense = 10000;

// Texts of Qt's own dialogs and buttons as they read without the Danish translation. "OK",
// "Information" and "Type" are Danish too.
inline const QSet<QString> kEngelsk = {
    "Cancel", "Yes", "No", "Yes to All", "No to All", "Open", "Save", "Save All", "Close", "Apply",
    "Reset", "Help", "Discard", "Abort", "Retry", "Ignore", "Restore Defaults", "Look in:", "File name:",
    "Files of type:", "Back", "Forward", "Parent Directory", "Create New Folder", "List View",
    "Detail View", "Name", "Size", "Date Modified", "Print", "Printer", "Properties", "Options",
    "Copies", "Pages", "Print range", "All", "Current Page", "Selection", "Copy", "Paste", "Cut", "Undo",
    "Redo", "Delete", "Select All", "Error", "Warning", "Question", "Show Details...",
    "Hide Details...", "Preview", "Page Setup", "Orientation", "Portrait", "Landscape", "Paper",
    "Margins", "Location:", "Output file:", "Collate", "Reverse", "Duplex Printing", "Color Mode",
    "Copy &Link Location", "Select All", "Copy Link Location", "Directory:", "Recent Places", "Computer"};

inline QString udenAccel(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

inline QString klartekst(const QLabel* l) {
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument d;
        d.setHtml(l->text());
        return d.toPlainText();
    }
    return l->buddy() || l->text().contains(QLatin1Char('&')) ? udenAccel(l->text()) : l->text();
}

// The widest line of a text in a font.
inline int bredde(const QFontMetrics& fm, const QString& tekst) {
    int b = 0;
    for (const QString& linje : tekst.split(QLatin1Char('\n')))
        b = std::max(b, fm.horizontalAdvance(linje));
    return b;
}

// The width a desktop's title bar needs for a title: the title in the bar's bold font, the
// window's icon on the left and the three buttons on the right.
inline int TitellinjensBredde(const QString& titel) {
    QFont skrift = QApplication::font("QMdiSubWindowTitleBar");
    skrift.setBold(true);
    return QFontMetrics(skrift).horizontalAdvance(titel) + 130;
}

// The figures of a list of columns (amounts like -9.999.999,99) shown whole in their columns: a
// column the scroll bar reaches counts, and the text needs its width and the cell's margins.
inline void tjekTal(QAbstractItemView* v, const QString& hvor, QStringList& fund) {
    static const QRegularExpression tal(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
    QAbstractItemModel* m = v->model();
    const QFontMetrics fm = v->fontMetrics();
    const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    for (int r = 0; r < std::min(m->rowCount(), 40); ++r)
        for (int k = 0; k < m->columnCount(); ++k) {
            const QModelIndex i = m->index(r, k);
            const QString t = i.data().toString().trimmed();
            if (t.isEmpty() || !tal.match(t).hasMatch()) continue;
            const QRect rect = v->visualRect(i);
            if (rect.width() <= 0) continue; // a hidden column
            if (fm.horizontalAdvance(t) + margen > rect.width())
                fund << QStringLiteral("%1: tallet \"%2\" er skåret i %3 (kolonne %4, %5 af %6 px)")
                            .arg(hvor, t, v->objectName())
                            .arg(k)
                            .arg(rect.width())
                            .arg(fm.horizontalAdvance(t) + margen);
        }
}

// What a window or dialog shows in English or cut: its title, labels, buttons, group boxes, tabs
// and the cells of its lists. One finding a line, named by where it was seen.
inline void tjekTekster(QWidget* top, const QString& hvor, QStringList& fund) {
    // No two captions of a window share an access letter (the menus give theirs while shown).
    if (top->isWindow() && !qobject_cast<QMenu*>(top))
        for (const QString& delt : test::DelteAdgangstasterPaaFaner(*top))
            fund << QStringLiteral("%1: samme adgangstast: %2").arg(hvor, delt);
    const auto engelsk = [&](const QString& tekst, const QWidget* w) {
        QString t = udenAccel(tekst).trimmed();
        if (kEngelsk.contains(t))
            fund << QStringLiteral("%1: engelsk tekst \"%2\" (%3)").arg(hvor, t, w->objectName());
    };
    const QString titel = top->windowTitle();
    if (top->isWindow() && !titel.isEmpty()) {
        engelsk(titel, top);
        if (titel != titel.trimmed())
            fund << QStringLiteral("%1: titlen \"%2\" har et mellemrum i enden").arg(hvor, titel);
        // No window manager draws a title bar here, so it is measured as a desktop draws it.
        if (const int behov = TitellinjensBredde(titel); behov > top->width())
            fund << QStringLiteral("%1: titlen \"%2\" er skåret (%3 af %4 px)").arg(hvor, titel).arg(top->width()).arg(behov);
    }
    QList<QWidget*> alle = top->findChildren<QWidget*>();
    // An access key in a label works through the field the label names; without one the "&" is
    // shown as it stands. Every label of the window counts, on hidden tabs too.
    for (const QLabel* l : top->findChildren<QLabel*>()) {
        const QString t = l->text();
        if (l->window() != top || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t)) continue;
        if (!QString(t).remove(QStringLiteral("&&")).contains(QLatin1Char('&'))) continue;
        if (!l->buddy()) {
            fund << QStringLiteral("%1: etiketten \"%2\" viser sit & (intet felt, %3)").arg(hvor, t, l->objectName());
            continue;
        }
        // The key gives the buddy the focus only when it takes the focus itself: a box around
        // fields takes none, so the key would lead nowhere (a box passes it on through its focus
        // proxy once it takes the focus).
        const QWidget* felt = l->buddy();
        if (felt->focusPolicy() == Qt::NoFocus)
            fund << QStringLiteral("%1: etiketten \"%2\" fører til %3, som ikke kan få fokus (%4)")
                        .arg(hvor, t, QString::fromLatin1(felt->metaObject()->className()), l->objectName());
    }
    for (QWidget* w : alle) {
        if (!w->isVisible() || w->width() <= 0) continue;
        if (w->window() != top) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull() || l->wordWrap()) continue;
            // Labels that draw a part of their text themselves (a long folder on two lines, an
            // eliding label) are checked by their own tests of what they draw.
            if (l->inherits("kvist::TEliderendeEtiket") || l->property("kvistTegnerSelv").toBool()) continue;
            const QString t = klartekst(l);
            engelsk(t, l);
            const int plads = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
            if (bredde(l->fontMetrics(), t) > plads)
                fund << QStringLiteral("%1: etiketten \"%2\" er skåret (%3 af %4 px, %5)")
                            .arg(hvor, t)
                            .arg(plads)
                            .arg(bredde(l->fontMetrics(), t))
                            .arg(l->objectName());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
                continue;
            engelsk(b->text(), b);
            // The text, the icon beside it and a little room on either side.
            const int behov = b->fontMetrics().horizontalAdvance(udenAccel(b->text())) +
                              (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 4;
            if (b->width() < behov)
                fund << QStringLiteral("%1: knappen \"%2\" er skåret (%3 af %4 px, %5)")
                            .arg(hvor, udenAccel(b->text()))
                            .arg(b->width())
                            .arg(behov)
                            .arg(b->objectName());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            engelsk(g->title(), g);
            if (g->fontMetrics().horizontalAdvance(udenAccel(g->title())) + 16 > g->width())
                fund << QStringLiteral("%1: rammen \"%2\" er skåret").arg(hvor, g->title());
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tb->count(); ++i)
                engelsk(tb->tabText(i), tb);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // The names in a one-column list or tree (groups, types) are read whole, and so is
            // every figure in a list of columns.
            QAbstractItemModel* m = v->model();
            if (m && m->columnCount() > 1) {
                tjekTal(v, hvor, fund);
                continue;
            }
            if (!m || m->columnCount() != 1) continue;
            // What a scroll bar reaches is not cut.
            if (v->horizontalScrollBar()->maximum() > 0) continue;
            auto* trae = qobject_cast<QTreeView*>(v);
            const int plads = v->viewport()->width();
            std::function<void(const QModelIndex&, int)> gennem = [&](const QModelIndex& foraeldre, int dybde) {
                for (int r = 0; r < std::min(m->rowCount(foraeldre), 40); ++r) {
                    const QModelIndex i = m->index(r, 0, foraeldre);
                    const QRect rect = v->visualRect(i);
                    if (!rect.isValid() || rect.isEmpty()) continue;
                    QString t = i.data().toString();
                    while (t.endsWith(QLatin1Char(' ')))
                        t.chop(1);
                    const int tekst = v->fontMetrics().horizontalAdvance(t);
                    // A list that wraps its lines shows a long text whole on more lines of its row.
                    auto* liste = qobject_cast<QListView*>(v);
                    if (liste && liste->wordWrap() &&
                        v->fontMetrics()
                                .boundingRect(QRect(0, 0, std::max(1, rect.width() - 4), 1 << 20),
                                              Qt::TextWordWrap, t)
                                .height() <= rect.height())
                        continue;
                    if (rect.left() + tekst + 4 > plads && rect.width() < tekst + 4)
                        fund << QStringLiteral("%1: \"%2\" er skåret i listen %3 (%4 px bred)")
                                    .arg(hvor, t, v->objectName())
                                    .arg(plads);
                    if (trae && trae->isExpanded(i)) gennem(i, dybde + 1);
                }
            };
            gennem(QModelIndex(), 0);
        }
    }
}

// The program's captions of buttons that delete, post, convert, send, move, restore, reset,
// remove, replace or run a change: Enter in a field never presses one.
inline const QStringList kVirkendeKnapper = {"Slet",   "Bogfør",  "Konvertér", "Konverter", "Send", "Overfør",
                                      "Gendan", "Nulstil", "Fjern",     "Erstat",    "Kør"};
// The words of a question whose "Ja" or "OK" does what those buttons do.
inline const QStringList kVirkendeOrd = {"slet",   "bogfør",  "konverter", "konvertér", "send",     "overfør",
                                  "gendan", "nulstil", "fjern",     "erstat",    "overskriv"};

// Dialogs and questions whose button pressed by Enter is allowed: the title (or its start before
// " - "), the start of the text of a message box (empty: any), and the reason. A Yes/No question
// of the message box has Yes as its default button unless the program asks for the second.
struct TilladtEnter {
    const char* titel;
    const char* tekst;
    const char* grund;
};
inline const TilladtEnter kTilladtEnter[] = {
    {"Slet regnskab", "", "OK stiller først de to spørgsmål om sletningen, begge med Nej som standard"},
    {"Erstat i kassekladde", "",
     "\"Erstat alle\" er dialogens standardknap; den ændrer kun kladdens celler, som gemmes med kladden"},
    {"Overfør aktiviteter til ordre", "", "OK giver de markerede aktiviteter til overførslen"},
    {"Overfør til ordre/salgsfaktura", "", "OK laver de ordrer, brugeren bad om; intet går tabt"},
    {"Overfør til ordre", "", "Ja overfører de øvrige aktiviteter, som brugeren bad om; intet går tabt"},
    {"Bekræft", "Ønsker du at overføre/opdatere sagssaldi", "Ja henter kun sidste års saldi, som brugeren bad om"},
    {"Momskoder slettet", "", "Ja fjerner kun de koder, brugeren har slettet, fra kontoplan og kassekladde"},
    {"Advarsel", "Regnskabsfilerne i sikkerhedskopien er i et nyere format", "Ja afbryder gendannelsen"},
    {"Afbrudt bogføring", "Den seneste bogføring",
     "Ja fjerner kun, hvad en afbrudt bogføring nåede at skrive, så regnskabet står som før; Nej spørger igen"},
    {"Slet linje", "", "Ja sletter en linje i bilaget, som først gemmes med OK; Annuller henter den tilbage"},
    {"Send faktura pr. e-mail", "",
     "udskriftsdialogens OK er dens standardknap; den viser mailen, før den sendes"},
};

// The button Enter presses in a dialog with the focus in one of its fields (the field that has
// the focus, else the first Tab reaches, which is given the focus as a click would), or in a
// dialog without fields the button it has given the focus. A default button not yet enabled
// counts: what the user types next enables it. Null when Enter presses none.
inline QPushButton* enterKnap(QWidget* dialog, QString& felt) {
    if (!qobject_cast<QDialog*>(dialog)) return nullptr;
    const auto erFelt = [dialog](QWidget* w) {
        if (!w || w->window() != dialog || !w->isVisible() || !w->isEnabled()) return false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
        return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
    };
    QWidget* f = dialog->focusWidget();
    if (!erFelt(f)) {
        f = nullptr;
        for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
            if (erFelt(w)) {
                f = w;
                break;
            }
    }
    if (f && dialog->focusWidget() != f) f->setFocus(Qt::MouseFocusReason);
    felt = f ? QStringLiteral("i %1").arg(f->objectName()) : QStringLiteral("uden felt");
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->window() == dialog && b->isVisible() && b->isDefault()) return b;
    return nullptr;
}

// Enter in the dialog (see enterKnap) must not press a button that deletes, posts, converts or
// sends, nor answer "Ja" (or "OK") to a question about doing so (a message box whose text or
// title asks it, a dialog whose title names it), unless the dialog is one allowed.
inline void tjekEnter(QWidget* dialog, const QString& hvor, QStringList& fund) {
    QString felt;
    QPushButton* b = enterKnap(dialog, felt);
    if (!b) return;
    const QString knap = udenAccel(b->text()).trimmed();
    const bool besked =
        qobject_cast<QMessageBox*>(dialog) || dialog->objectName() == QLatin1String("frmBeskedXL");
    QString spoergsmaal = dialog->windowTitle();
    if (besked) {
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            if (l->window() == dialog && l->isVisible()) spoergsmaal += QLatin1Char('\n') + klartekst(l);
        // The large box holds its question in a read-only text field.
        if (const auto* mem = dialog->findChild<QPlainTextEdit*>(QStringLiteral("memTekst")))
            spoergsmaal += QLatin1Char('\n') + mem->toPlainText();
    }
    for (const TilladtEnter& t : kTilladtEnter)
        if ((dialog->windowTitle() == QString::fromUtf8(t.titel) ||
             dialog->windowTitle().startsWith(QString::fromUtf8(t.titel) + QStringLiteral(" - "))) &&
            (!*t.tekst || (besked && spoergsmaal.contains(QLatin1Char('\n') + QString::fromUtf8(t.tekst)))))
            return;
    for (const QString& v : kVirkendeKnapper)
        if (knap.startsWith(v, Qt::CaseInsensitive)) {
            fund << QStringLiteral("%1: Enter %2 trykker \"%3\" (%4)").arg(hvor, felt, knap, b->objectName());
            return;
        }
    // A question: "Ja" or "OK" beside another button.
    if (knap != QLatin1String("Ja") && knap != QLatin1String("OK")) return;
    int knapper = 0;
    for (QPushButton* k : dialog->findChildren<QPushButton*>())
        if (k->window() == dialog && k->isVisible()) ++knapper;
    if (knapper < 2) return;
    const auto ord = std::find_if(kVirkendeOrd.begin(), kVirkendeOrd.end(), [&](const QString& o) {
        return spoergsmaal.contains(o, Qt::CaseInsensitive);
    });
    if (ord == kVirkendeOrd.end()) return;
    fund << QStringLiteral("%1: Enter %2 svarer \"%3\" på et spørgsmål om at %4: %5")
                .arg(hvor, felt, knap, *ord, spoergsmaal.simplified().left(160));
}

// The letters Alt answers in a window: the access letters of its shown captions (buttons, labels
// with a field, boxes, tabs, the menu bar's menus) and its commands' Alt shortcuts.
inline QSet<QChar> egneAltBogstaver(QWidget* top) {
    QSet<QChar> egne;
    const auto tag = [&](const QString& tekst) {
        const QString t = QString(tekst).replace(QStringLiteral("&&"), QString());
        const qsizetype i = t.indexOf(QLatin1Char('&'));
        if (i >= 0 && i + 1 < t.size()) egne.insert(t[i + 1].toLower());
    };
    const auto vist = [top](const QWidget* w) { return w->isVisible() && w->window() == top; };
    for (const QAbstractButton* b : top->findChildren<QAbstractButton*>())
        if (vist(b)) tag(b->text());
    for (const QLabel* l : top->findChildren<QLabel*>())
        if (vist(l) && l->buddy()) tag(l->text());
    for (const QGroupBox* g : top->findChildren<QGroupBox*>())
        if (vist(g)) tag(g->title());
    for (const QTabBar* t : top->findChildren<QTabBar*>())
        if (vist(t))
            for (int i = 0; i < t->count(); ++i)
                tag(t->tabText(i));
    for (const QMenuBar* m : top->findChildren<QMenuBar*>())
        if (vist(m))
            for (const QAction* a : m->actions())
                if (a->isVisible()) tag(a->text());
    QList<QAction*> handlinger = top->findChildren<QAction*>();
    handlinger << top->actions();
    for (const QAction* a : handlinger)
        for (const QKeySequence& k : a->shortcuts())
            if (k.count() == 1 && k[0].keyboardModifiers() == Qt::AltModifier && k[0].key() < 0x10000 &&
                QChar(k[0].key()).isLetter())
                egne.insert(QChar(k[0].key()).toLower());
    return egne;
}

// Alt with each letter the window does not own, in its field with the focus (else the first Tab
// reaches) and in each of its grids: nothing is typed. The window's letters are noted in ejere.
inline void tjekAltBogstaver(QWidget* top, const QString& hvor, QStringList& fund, QStringList* ejere = nullptr) {
    const auto erFelt = [top](QWidget* w) {
        if (!w || w->window() != top || !w->isVisible() || !w->isEnabled()) return false;
        if (w->inherits("kvist::TImpGridInplaceEdit")) return false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->isReadOnly();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable();
        return qobject_cast<QAbstractSpinBox*>(w) != nullptr;
    };
    QList<QWidget*> felter;
    QWidget* f = top->focusWidget();
    if (f && qobject_cast<QLineEdit*>(f) && (qobject_cast<QAbstractSpinBox*>(f->parentWidget()) ||
                                            qobject_cast<QComboBox*>(f->parentWidget())))
        f = f->parentWidget();
    if (!erFelt(f)) {
        f = nullptr;
        for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
            if (erFelt(w)) {
                f = w;
                break;
            }
    }
    if (f) felter << f;
    for (TImpStringgrid* g : top->findChildren<TImpStringgrid*>())
        if (g->isVisible() && g->isEnabled() && g->window() == top) felter << g;
    if (felter.isEmpty()) return;
    const QSet<QChar> egne = egneAltBogstaver(top);
    if (ejere) {
        QList<QChar> l(egne.begin(), egne.end());
        std::sort(l.begin(), l.end());
        QString b;
        for (QChar c : l)
            b += c;
        *ejere << QStringLiteral("%1: %2").arg(hvor, b);
    }
    const auto indhold = [](QWidget* w) {
        if (auto* g = qobject_cast<TImpStringgrid*>(w)) {
            QString t = g->Cells(g->Col(), g->Row());
            if (g->InplaceEditor() && g->InplaceEditor()->isVisible()) t += QLatin1Char('|') + g->InplaceEditor()->text();
            return t;
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        return static_cast<QAbstractSpinBox*>(w)->text();
    };
    static const QString kBogstaver = QStringLiteral("abcdefghijklmnopqrstuvwxyzæøå");
    for (QWidget* felt : felter) {
        if (!felt->isVisible()) return;
        felt->setFocus(Qt::MouseFocusReason);
        QWidget* modtager = QApplication::focusWidget() ? QApplication::focusWidget() : felt;
        for (const QChar c : kBogstaver) {
            if (egne.contains(c)) continue;
            const QString foer = indhold(felt);
            const Qt::Key tast = c == u'æ'   ? Qt::Key_AE
                                 : c == u'ø' ? Qt::Key_Ooblique
                                 : c == u'å' ? Qt::Key_Aring
                                             : Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, modtager, tast, QString(c), Qt::AltModifier);
            if (!felt->isVisible()) return;
            if (indhold(felt) != foer)
                fund << QStringLiteral("%1: Alt+%2 skriver i %3 (%4): \"%5\"")
                            .arg(hvor, QString(c), felt->objectName(),
                                 QString::fromLatin1(felt->metaObject()->className()), indhold(felt));
        }
    }
}

// Grids whose window gives Tab a meaning of its own: plain Tab and Shift+Tab are the window's there
// (Ctrl+Tab still leaves the grid). The window's class, the grid and the reason.
struct EgenTab {
    const char* vindue;
    const char* gitter;
    const char* grund;
};
inline const EgenTab kEgenTab[] = {
    {"kvist::TfrmFaktura", "isgVarer",
     "Tab går til linjens næste indtastelige celle og fra sidste linje videre til en ny linje"},
};

// Tab in each grid of the window (a table whose Tab moves between its cells): from its first cell it
// stays in the grid, from its last cell it goes on to another control, Shift+Tab from its first
// cell too, and Ctrl+Tab from any cell leaves it (or turns the page of the tabbed dialog it is on).
// The grids met are noted in moedte ("class/grid").
inline void tjekTabIGitre(QWidget* top, const QString& hvor, QStringList& fund, QSet<QString>* moedte = nullptr) {
    const QString klasse = QString::fromLatin1(top->metaObject()->className());
    for (QAbstractItemView* g : top->findChildren<QAbstractItemView*>()) {
        if (!g->isVisible() || !g->isEnabled() || g->window() != top || !g->tabKeyNavigation() || !g->model()) continue;
        auto* tabel = qobject_cast<QTableView*>(g);
        auto* imp = qobject_cast<TImpStringgrid*>(g);
        if (!tabel) continue;
        // The cells a user reaches, in Tab's order: shown and switched on.
        QList<QModelIndex> celler;
        for (int r = 0; r < g->model()->rowCount(g->rootIndex()); ++r)
            for (int k = 0; k < g->model()->columnCount(g->rootIndex()); ++k) {
                const QModelIndex i = g->model()->index(r, k, g->rootIndex());
                if (!tabel->isRowHidden(r) && !tabel->isColumnHidden(k) && (i.flags() & Qt::ItemIsEnabled)) celler << i;
            }
        if (celler.isEmpty()) continue;
        const QString navn = klasse + QLatin1Char('/') + g->objectName();
        if (moedte) moedte->insert(navn);
        const bool egenTab = std::any_of(std::begin(kEgenTab), std::end(kEgenTab), [&](const EgenTab& e) {
            return klasse == QLatin1String(e.vindue) && g->objectName() == QLatin1String(e.gitter);
        });
        const auto tilCelle = [&](const QModelIndex& i) {
            g->setFocus(Qt::MouseFocusReason);
            if (imp)
                imp->FocusCell(i.column() + imp->FixedCols(), i.row() + imp->FixedRows());
            else
                g->setCurrentIndex(i);
            g->setFocus(Qt::MouseFocusReason);
        };
        const auto iGitteret = [g] {
            const QWidget* f = QApplication::focusWidget();
            return g->isVisible() && f && (f == g || g->isAncestorOf(f));
        };
        const auto tryk = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f && f->window() == top ? f : g, key, mods);
        };
        struct Trin {
            const char* navn;
            bool sidste; // from the last cell, else the first
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            bool bliver; // stays in the grid
        };
        const bool flereCeller = celler.size() > 1 && !(imp && !imp->GridOptions().tabs);
        for (const Trin& t : {Trin{"Tab i første celle", false, Qt::Key_Tab, Qt::NoModifier, flereCeller},
                              Trin{"Tab i sidste celle", true, Qt::Key_Tab, Qt::NoModifier, false},
                              Trin{"Shift+Tab i første celle", false, Qt::Key_Backtab, Qt::ShiftModifier, false},
                              Trin{"Ctrl+Tab", false, Qt::Key_Tab, Qt::ControlModifier, false},
                              Trin{"Ctrl+Shift+Tab", true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false}}) {
            if (egenTab && !(t.mods & Qt::ControlModifier)) continue;
            if (!top->isVisible()) return;
            // Ctrl+Tab on a tabbed dialog turns its page, which is turned back.
            QTabWidget* omkring = nullptr;
            for (QWidget* w = g->parentWidget(); w && w != top; w = w->parentWidget())
                if (auto* f = qobject_cast<QTabWidget*>(w)) omkring = f;
            const int side = omkring ? omkring->currentIndex() : -1;
            tilCelle(t.sidste ? celler.last() : celler.first());
            if (!iGitteret()) break; // the grid takes no focus
            tryk(t.key, t.mods);
            if (!top->isVisible()) {
                fund << QStringLiteral("%1: %2 i %3 lukker vinduet").arg(hvor, QString::fromLatin1(t.navn), g->objectName());
                return;
            }
            if (iGitteret() != t.bliver)
                fund << QStringLiteral("%1: %2 af %3 %4").arg(hvor, QString::fromLatin1(t.navn), g->objectName(),
                                                             t.bliver ? QStringLiteral("forlader gitteret")
                                                                      : QStringLiteral("bliver i gitteret"));
            if (omkring) omkring->setCurrentIndex(side);
        }
    }
}

// The keys of a drop-down in each date field of the window with a calendar: Alt+Down and F4 open the
// calendar and leave the date as it was, Escape then closes the calendar only. The kinds of field
// met are noted in moedte ("class of the field").
inline void tjekDatofelter(QWidget* top, const QString& hvor, QStringList& fund, QSet<QString>* moedte = nullptr) {
    for (QDateTimeEdit* d : top->findChildren<QDateTimeEdit*>()) {
        if (!d->isVisible() || !d->isEnabled() || d->isReadOnly() || !d->calendarPopup() || d->window() != top)
            continue;
        if (moedte) moedte->insert(QString::fromLatin1(d->metaObject()->className()));
        for (const auto& [key, mods, navn] : {std::tuple{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier), "Alt+Ned"},
                                               std::tuple{Qt::Key_F4, Qt::KeyboardModifiers(), "F4"}}) {
            if (!top->isVisible()) return;
            d->setFocus(Qt::MouseFocusReason);
            const QDateTime foer = d->dateTime();
            const QString hvad = QStringLiteral("%1: %2 i %3").arg(hvor, QString::fromLatin1(navn), d->objectName());
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f && f->window() == top ? f : d, key, mods);
            QWidget* kalender = QApplication::activePopupWidget();
            if (!d->calendarWidget()->isVisible()) fund << hvad + QStringLiteral(" åbner ikke kalenderen");
            if (d->dateTime() != foer)
                fund << hvad + QStringLiteral(" ændrer datoen fra %1 til %2")
                                     .arg(foer.toString(QStringLiteral("dd-MM-yyyy")), d->dateTime().toString(QStringLiteral("dd-MM-yyyy")));
            QWidget* modtager = kalender && kalender->focusWidget() ? kalender->focusWidget() : kalender;
            f = QApplication::focusWidget();
            QTest::keyClick(modtager ? modtager : (f && f->window() == top ? f : d), Qt::Key_Escape);
            if (!top->isVisible()) {
                fund << hvad + QStringLiteral(", så lukker Escape vinduet");
                return;
            }
            if (d->calendarWidget()->isVisible()) {
                fund << hvad + QStringLiteral(": Escape lukker ikke kalenderen");
                d->calendarWidget()->window()->close();
            }
            if (d->dateTime() != foer) fund << hvad + QStringLiteral(": Escape efterlader en anden dato");
            d->setDateTime(foer);
        }
    }
}

// A window the user reaches must fit the screen the walk runs on (KoertPaaSmaaSkaerme): its
// smallest size (what its layout needs) with the frame a desktop draws about it, and the place and
// size it opens at, frame included, inside the screen's available room.
inline void tjekPasser(QWidget* top, const QString& hvor, QStringList& fund) {
    const QRect skaerm = top->screen()->availableGeometry();
    const QMargins ramme = Vinduesramme(*top);
    QSize mindst = top->minimumSize().expandedTo(top->minimumSizeHint());
    if (top->layout()) mindst = mindst.expandedTo(top->layout()->totalMinimumSize());
    const QSize medRamme = mindst.grownBy(ramme);
    // A window without a title is named by its class.
    const QString navn =
        top->windowTitle().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->windowTitle();
    if (medRamme.width() > skaerm.width() || medRamme.height() > skaerm.height())
        fund << QStringLiteral("%1: \"%2\" kan ikke blive mindre end %3 x %4 og passer ikke en skærm på %5 x %6")
                    .arg(hvor, navn)
                    .arg(mindst.width())
                    .arg(mindst.height())
                    .arg(skaerm.width())
                    .arg(skaerm.height());
    const QRect g = top->geometry().marginsAdded(ramme);
    if (!skaerm.contains(g))
        fund << QStringLiteral("%1: \"%2\" åbner uden for skærmen (%3,%4 %5x%6 med rammen på %7x%8)")
                    .arg(hvor, navn)
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(skaerm.width())
                    .arg(skaerm.height());
}

// A walk runs on a 640 x 480 and an 800 x 600 screen, each in a program of its own, where every
// window it meets must fit. True in the test program's own run (on its own 800 x 800 screen), which
// leaves the walk to them.
inline bool KoertPaaSmaaSkaerme() {
    if (!test::TestensSkaerm().isEmpty()) return false;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    for (const QSize skaerm : {QSize(640, 480), QSize(800, 600)})
        EXPECT_TRUE(test::KoerPaaSkaerm(skaerm, QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') +
                                                    QString::fromLatin1(t->name())));
    return true;
}

// The values of a Name=Value file (status.dat, the settings), each named by its section and name;
// none for a file of another kind.
inline std::optional<std::map<QString, QString>> noeglerOgVaerdier(const QByteArray& indhold) {
    static const QRegularExpression sektion(QStringLiteral("^\\[(.*)\\]$")),
        vaerdi(QStringLiteral("^([^=,\"]+)=(.*)$"));
    std::map<QString, QString> v;
    QString navn;
    for (const QString& l : QString::fromUtf8(indhold).split(QLatin1Char('\n'))) {
        const QString linje = l.trimmed();
        if (linje.isEmpty()) continue;
        if (const auto m = sektion.match(linje); m.hasMatch()) {
            navn = m.captured(1) + QLatin1Char('/');
        } else if (const auto m2 = vaerdi.match(linje); m2.hasMatch()) {
            v[navn + m2.captured(1)] = m2.captured(2);
        } else {
            return std::nullopt;
        }
    }
    return v;
}

// What a dialog closed with Escape may write: a dialog (its class), a file (the end of its path) and
// the values (section and name; none: the whole file), with the reason.
struct TilladtSkrivning {
    const char* dialog;
    const char* fil;
    QStringList vaerdier;
    const char* grund;
};
inline const std::vector<TilladtSkrivning> kTilladtSkrevet = {
    {"kvist::TfrmFaktura",
     "KvistPro.ini",
     {"Faktura/Height", "Faktura/Width", "Faktura/Udskriv", "Faktura/Antal", "Faktura/Email",
      "Faktura/Bogfoer", "Faktura/Elektronisk", "Faktura/Kontant", "Faktura/KontantKonto",
      "Faktura/Stregkodeopslag", "Faktura/SkjulDaekBD", "Faktura/VareKol*"},
     "editoren gemmer sine valg og sin størrelse, når den lukkes"},
    {"kvist::TfrmImport",
     "KvistPro.ini",
     {"Start/ImpHeight", "Start/ImpWidth"},
     "importen gemmer sin størrelse, når den lukkes"},
    {"kvist::TfrmUdskrivKontokort",
     "KvistPro.ini",
     {"Udskriv/FraKonto", "Udskriv/TilKonto", "Udskriv/Tomme", "Udskriv/NySide"},
     "valgene gemmes, når dialogen lukkes, efter udskrift og annullering ens"},
    {"kvist::TfrmDesigner",
     "KvistPro.ini",
     {"Designer/WindowState", "Designer/Top", "Designer/Venstre", "Designer/Hoejde", "Designer/Bredde",
      "Designer/Gitter", "Designer/Panel", "Designer/Zoom", "Designer/GridMm", "Designer/VisTbGrafik"},
     "designeren gemmer plads og visning, når den lukkes"},
    {"kvist::TfrmPoster",
     "KvistPro.ini",
     {"Poster/WindowState", "Poster/Top", "Poster/Left", "Poster/Height", "Poster/Width", "Poster/KunDrift",
      "Poster/Kol*", "Poster/KontoBev"},
     "posteringsvinduet gemmer plads, valg og kolonnebredder, når det lukkes"},
    {"kvist::TfrmRapport",
     "KvistPro.ini",
     {"Start/VisWindowState", "Start/VisTop", "Start/VisLeft", "Start/VisHeight", "Start/VisWidth",
      "Start/VisTomme", "Start/SagVisTomme", "Start/AkkumuleretDeb", "Start/AkkumuleretKred",
      "Start/VisTopHoejde"},
     "rapportvinduet gemmer plads og valg, når det lukkes"},
    {"kvist::TfrmTekster",
     "KvistPro.ini",
     {"Tekster/WindowState", "Tekster/Top", "Tekster/Left", "Tekster/Height", "Tekster/Width", "Tekster/EKol*"},
     "tekstvinduet gemmer plads og kolonnebredder, når det lukkes"},
    {"kvist::TfrmRapport",
     "status.dat",
     {"AldersIntervalDeb", "AldersIntervalKred"},
     "rapportvinduet gemmer aldersfordelingens interval i regnskabet, når det lukkes"},
    {"kvist::TfrmFakturaer",
     "KvistPro.ini",
     {"Faktura/ValgTop", "Faktura/ValgVenstre", "Faktura/ValgHoejde", "Faktura/ValgBredde", "Faktura/Fane",
      "Faktura/KolDeb*", "Faktura/KolKred*"},
     "fakturavalget gemmer plads, fane og kolonnebredder, når det lukkes"},
    {"kvist::TfrmKonti",
     "KvistPro.ini",
     {"Start/KunDriftStatus", "Start/VKWindowState", "Start/VKHoejde", "Start/VKBredde", "Start/VKTop",
      "Start/VKVenstre", "Start/VKSidsteIndex", "Start/VKKol*"},
     "kontovalget gemmer plads, valg og kolonnebredder, når det lukkes"},
    {"kvist::TfrmDebKredData",
     "KvistPro.ini",
     {"Kartotek/KontoTop", "Kartotek/KontoVenstre", "Kartotek/KontoHoejde", "Kartotek/KontoBredde",
      "Kartotek/VarerDHoejde", "Kartotek/VarerKHoejde", "Kartotek/KolPos*", "Kartotek/KolFak*",
      "Kartotek/KolVar*"},
     "kontovisningen gemmer plads, højder og kolonnebredder, når den lukkes"},
    {"kvist::TfrmLavEFaktura",
     "KvistPro.ini",
     {"Faktura/BetMaade", "Faktura/EFormat", "Faktura/EFakMappe", "Faktura/EFakSend", "Faktura/EFakTest",
      "Faktura/Strafrente"},
     "valgene gemmes, når dialogen lukkes, med OK og annullering ens"},
    {"kvist::TfrmLagerAendring",
     "KvistPro.ini",
     {"Varer/WindowState", "Varer/Top", "Varer/Left", "Varer/Height", "Varer/Width", "Varer/LKol*"},
     "lagerreguleringen og prisjusteringen gemmer plads og kolonnebredder, når de lukkes"},
    {"kvist::TfrmAktiviteter",
     "KvistPro.ini",
     {"Aktiviteter/AktHoejde", "Aktiviteter/AktBredde", "Aktiviteter/KolAkt*"},
     "aktivitetsdialogen gemmer størrelse og kolonnebredder, når den lukkes"},
    {"kvist::TfrmDebKred",
     "KvistPro.ini",
     {"Start/DKHoejde", "Start/DKBredde", "Start/DKTop", "Start/DKVenstre"},
     "kortvalget gemmer sin plads, når det lukkes"},
    {"kvist::TfrmVarer",
     "KvistPro.ini",
     {"Start/VHoejde", "Start/VBredde", "Start/KolVarer*"},
     "varevalget gemmer størrelse og kolonnebredder, når det lukkes"},
    // The pop-up entry leaves the journal cell the test filled, and the journal learns its text.
    {"kvist::TfrmE",
     "tekster.txt",
     {"Tekst", "Kontonr."},
     "kassekladden lærer teksten i cellen, som kommandoen forlader"},
};

inline bool tilladtAendret(const QStringList& dialoger, const QString& fil, const QString& noegle) {
    for (const TilladtSkrivning& t : kTilladtSkrevet) {
        if (!fil.endsWith(QString::fromUtf8(t.fil))) continue;
        if (!t.vaerdier.isEmpty() &&
            std::none_of(t.vaerdier.begin(), t.vaerdier.end(), [&](const QString& v) {
                return v.endsWith(QLatin1Char('*')) ? noegle.startsWith(v.chopped(1)) : noegle == v;
            }))
            continue;
        const QString dialog = QString::fromUtf8(t.dialog);
        if (std::any_of(dialoger.begin(), dialoger.end(),
                        [&](const QString& d) { return d.startsWith(dialog + QLatin1Char(' ')); }))
            return true;
    }
    return false;
}

// Roads into dialogs that only another dialog opens: in a dialog of the class (as the guard names
// it), the button is clicked (or the menu command chosen) once, as a user does, before Escape;
// the dialog it opens is looked at and closed like the rest, and must be reached.
struct VejIDialog {
    const char* dialog;
    const char* knap;
    const char* naar;
};
// Roads into dialogs from a window beside the main one: in a window of the class, the command is
// triggered once and the dialog it opens is looked at and closed like the rest.
struct VejIVindue {
    const char* vindue;
    const char* handling;
    const char* naar;
};
inline const VejIVindue kVejeIVinduer[] = {
    {"kvist::TfrmKal", "actAftaler", "kvist::TfrmKalData"},
};

inline const VejIDialog kVejeIDialoger[] = {
    {"kvist::TfrmAbout", "BtnLicensaftale", "kvist::TfrmLicens"},
    {"kvist::TfrmVare", "btnNy", "kvist::TfrmPris"},
    {"kvist::TfrmDesigner", "actEgenskaber", "kvist::TfrmDesignEgensk"},
    {"kvist::TfrmDesigner", "actRedEtiketter", "kvist::TfrmTekster"},
    {"kvist::TfrmE", "btnNyMoms", "kvist::TfrmAfgift"},
    {"kvist::TfrmAfgift", "btnTilfoej", "kvist::TfrmSats"},
    {"kvist::TfrmGruppe", "btnVaelgKonto", "kvist::TfrmSamleKonti"},
    {"kvist::TfrmSag", "btnDebitor", "kvist::TfrmDebKred"},
    {"kvist::TfrmAktivitet", "btnVare", "kvist::TfrmVarer"},
    {"kvist::TfrmLavEFaktura", "btnEFakMappe", "kvist::TfrmVaelgMappe"},
    {"kvist::TfrmDesigner", "actFastTekst1", "kvist::TfrmTekst"},
    {"kvist::TfrmAktivitet", "btnSag", "kvist::TfrmSager"},
    {"kvist::TfrmRapport", "mnuKartotek", "kvist::TfrmSelectKartotek"},
};

// Dialogs that by their own rule do not close with Escape: the buttons that close them, clicked in
// turn, and the reason.
struct LukketMed {
    const char* dialog;
    std::vector<const char*> knapper;
    const char* grund;
};
inline const LukketMed kLukketMed[] = {
    {"kvist::TfrmUbalance",
     {"optAfbryd", "btnOK"},
     "vinduet lukkes først, når en mulighed er valgt og bekræftet; Afbryd stopper åbningen og skriver intet"},
};

// An event filter made of a function, which lets every event through.
class Haendelseslytter : public QObject {
public:
    explicit Haendelseslytter(std::function<void(QObject*, QEvent*)> f) : m_f(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        m_f(o, e);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_f;
};

// Closes the modal dialogs and pop-up menus the commands open, through the event loop that shows
// them: a dialog is looked at once, then Escape is pressed in it until it goes (after three tries
// it is rejected and the finding noted); a pop-up menu is handed to the caller's function.
// It notes the class of every window shown (klasser), and looks at a window beside the modal ones
// that was shown and went again within a command (a progress window) as it goes.
class Vagt {
public:
    Vagt()
        : m_lytter([this](QObject* o, QEvent* e) {
              if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return;
              auto* w = qobject_cast<QWidget*>(o);
              // A window whose own part is already destroyed names itself a plain QWidget.
              if (!w || !w->isWindow() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip ||
                  w->inherits("kvist::TfrmKvist") || w->metaObject() == &QWidget::staticMetaObject)
                  return;
              if (e->type() == QEvent::Show) {
                  klasser.insert(QString::fromLatin1(w->metaObject()->className()));
              } else if (!w->isModal() && !m_sete.remove(w)) {
                  const QString vindue = hvor + QStringLiteral(" > ") + w->windowTitle();
                  tjekTekster(w, vindue, fund);
                  // A drop-down (a date field's calendar) is kept on the screen as it is placed
                  // (test_whole_scroll_area); read only after it went, its place on the test
                  // screen can still be the one it was first given.
                  if (w->windowType() != Qt::Popup) tjekPasser(w, vindue, fund);
              }
          }) {
        qApp->installEventFilter(&m_lytter);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { kig(); });
        // Not when the focus is only taken away: so it goes while a dialog is being destroyed, and
        // the dialog's owner is not looked at before that is over.
        QObject::connect(qApp, &QApplication::focusChanged, &m_timer, [this](QWidget*, QWidget* nu) {
            if (nu) kig();
        });
        m_timer.start();
    }
    // A window beside the modal ones the caller has looked at itself, before it goes.
    void Set(QWidget* w) { m_sete.insert(w); }
    // The classes of the list not shown, each a finding.
    void tjekMoedte(const QStringList& skal, QStringList& ud) const {
        for (const QString& k : skal)
            if (!klasser.contains(k)) ud << QStringLiteral("%1 blev ikke nået").arg(k);
    }
    void kig() {
        if (m_iGang) return;
        m_iGang = true;
        if (QWidget* p = QApplication::activePopupWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(p)) {
                if (popup) popup(menu);
                menu->close();
            } else {
                p->close();
            }
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && skaan && skaan(modal)) modal = nullptr;
        if (modal) {
            if (modal != m_sidst) {
                m_sidst = modal;
                m_forsoeg = 0;
                m_ventet = 0;
                ++dialoger;
                const QString navn = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()),
                                                                     modal->windowTitle());
                vist << navn;
                if (auto* mb = qobject_cast<QMessageBox*>(modal)) beskeder << mb->text();
                // Its texts are read once it has been laid out and shown.
                m_navn = navn;
                m_iGang = false;
                return;
            }
            if (m_forsoeg == 0) {
                tjekTekster(modal, hvor + QStringLiteral(" > ") + m_navn, fund);
                tjekPasser(modal, hvor + QStringLiteral(" > ") + m_navn, fund);
            }
            // The user's keys go to the window in front: it is made active first (a few ticks).
            if (!modal->isActiveWindow() && ++m_ventet < 20) {
                modal->activateWindow();
                QApplication::setActiveWindow(modal);
                m_iGang = false;
                return;
            }
            // A road into a dialog this one opens is taken once, before Escape.
            std::vector<VejIDialog> alleVeje(std::begin(kVejeIDialoger), std::end(kVejeIDialoger));
            alleVeje.insert(alleVeje.end(), veje.begin(), veje.end());
            if (m_forsoeg == 0)
                for (const VejIDialog& v : alleVeje) {
                    if (modal->metaObject()->className() != QByteArray(v.dialog) || m_taget.contains(v.naar)) continue;
                    // A button is clicked; a command of the dialog's menus is chosen.
                    auto* knap = modal->findChild<QAbstractButton*>(QString::fromLatin1(v.knap));
                    auto* menupunkt = knap ? nullptr : modal->findChild<QAction*>(QString::fromLatin1(v.knap));
                    if (knap ? !knap->isEnabled() : !menupunkt || !menupunkt->isEnabled() || !menupunkt->isVisible())
                        continue;
                    m_taget.insert(v.naar);
                    if (knap)
                        QTimer::singleShot(0, knap, &QAbstractButton::click);
                    else
                        QTimer::singleShot(0, menupunkt, &QAction::trigger);
                    m_iGang = false;
                    return;
                }
            // Escape where the user's keys go (the dialog's focus); a button's shortcut clicks it a
            // moment later, so Escape is pressed again only after a while, and the dialog is
            // rejected and the finding noted when it is still there after the wait limit.
            if (m_forsoeg == 0 || m_siden.elapsed() > 300 * m_forsoeg) {
                if (m_forsoeg == 0) {
                    m_siden.start();
                    tjekEnter(modal, hvor + QStringLiteral(" > ") + m_navn, fund);
                    altEnGang(modal, hvor + QStringLiteral(" > ") + m_navn);
                    const auto lukket =
                        std::find_if(std::begin(kLukketMed), std::end(kLukketMed), [&](const LukketMed& l) {
                            return modal->metaObject()->className() == QByteArray(l.dialog);
                        });
                    if (lukket != std::end(kLukketMed)) {
                        for (const char* navn : lukket->knapper)
                            if (auto* knap = modal->findChild<QAbstractButton*>(QString::fromLatin1(navn)))
                                QTimer::singleShot(0, knap, &QAbstractButton::click);
                        ++m_forsoeg;
                        m_iGang = false;
                        return;
                    }
                }
                ++m_forsoeg;
                if (m_siden.elapsed() < kVentGraense) {
                    QWidget* fokus = modal->focusWidget();
                    QTest::keyClick(fokus && fokus->isVisible() ? fokus : modal, Qt::Key_Escape);
                } else {
                    QWidget* fokus = modal->focusWidget();
                    fund << QStringLiteral("%1: %2 lukkes ikke med Escape i %3")
                                .arg(hvor, QString::fromLatin1(modal->metaObject()->className()),
                                     fokus ? fokus->objectName() + QLatin1Char(' ') +
                                                 QString::fromLatin1(fokus->metaObject()->className())
                                           : QStringLiteral("(intet)"));
                    ++tvunget;
                    if (auto* d = qobject_cast<QDialog*>(modal))
                        d->reject();
                    else
                        modal->close();
                    if (modal->isVisible()) modal->hide();
                }
            }
        }
        m_iGang = false;
    }

    // Alt with the letters a window does not own, once for each kind of window (its class and
    // title); the letters each owns are noted in altEjere. With them, Tab in its grids and the
    // calendar keys in its date fields (the grids and kinds of date field met are noted).
    void altEnGang(QWidget* w, const QString& hvorVist) {
        const QString noegle = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
        if (altSet.contains(noegle)) return;
        altSet.insert(noegle);
        tjekAltBogstaver(w, hvorVist, fund, &altEjere);
        tjekTabIGitre(w, hvorVist, fund, &gitre);
        tjekDatofelter(w, hvorVist, fund, &datofelter);
    }

    QString hvor;
    QStringList fund, vist, beskeder, altEjere;
    // The classes of the windows and dialogs shown.
    QSet<QString> klasser;
    // Roads into dialogs taken besides those of kVejeIDialoger.
    std::vector<VejIDialog> veje;
    QSet<QString> altSet;
    // The grids ("class/grid") and the kinds of date field with a calendar met.
    QSet<QString> gitre, datofelter;
    int dialoger = 0;
    // Dialogs Escape did not close, rejected by the guard.
    int tvunget = 0;
    std::function<void(QMenu*)> popup;
    // A dialog under test, left open.
    std::function<bool(QWidget*)> skaan;

private:
    Haendelseslytter m_lytter;
    // The program's rules for Tab in grids and for the date fields' calendar, as its start installs them.
    std::unique_ptr<QObject> m_tabTaster{InstallerFanebladTaster(*qApp)};
    std::unique_ptr<QObject> m_datoTaster{InstallerDatoKalenderTaster(*qApp)};
    QSet<const QWidget*> m_sete;
    QTimer m_timer;
    QSet<QString> m_taget; // the roads into dialogs taken
    QPointer<QWidget> m_sidst;
    QString m_navn;
    int m_forsoeg = 0;
    int m_ventet = 0;
    QElapsedTimer m_siden;
    bool m_iGang = false;
};

// A set with rows on every page: postings, journal lines, cards, items, documents, cases and
// activities.
class AlleKommandoerTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // Besides the small sale, one of the largest figures a page shows: -9.000.999,99 on 11100
        // in February, so every page's figure columns are seen at their widest.
        TPosteringsListe poster = {kontantsalg(11100, -100000), kontantsalg(58000, 100000),
                                   kontantsalg(11100, -899999999), kontantsalg(58000, 899999999)};
        for (size_t i = 0; i < poster.size(); ++i)
            poster[i].Nr = qint32(i + 1);
        m_mappe = lavRegnskab(QStringLiteral("Alt ApS"), poster);
        const auto kort = [](std::initializer_list<std::pair<int, const char*>> felter) {
            QStringList f;
            for (int i = 0; i < AntalKortfelter; ++i)
                f.append(QString());
            for (const auto& [nr, v] : felter)
                f[nr] = QString::fromUtf8(v);
            return SkrivKommatekst(f);
        };
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {kort({{0, "1"}, {1, "Anders Andersen"}, {19, "100001"}, {21, "1"}, {22, "0"}}),
                       kort({{0, "2"}, {1, "Bent Leverandør"}, {20, "200001"}, {21, "0"}, {22, "1"}}),
                       kort({{0, "3"}, {1, "Olsen"}, {4, "Odense"}, {21, "0"}, {22, "0"}})});
        QStringList vare(32);
        vare[0] = QStringLiteral("A1");
        vare[1] = QStringLiteral("Æble");
        vare[8] = QStringLiteral("Frugt");
        vare[15] = QStringLiteral("5");
        vare[31] = QStringLiteral("111");
        SkrivTekstfil(m_mappe + QStringLiteral("varer.dat"), {SkrivKommatekst(vare)});
        SkrivRegnskabVaerdiIMappe(m_mappe, "Varegrupper", "Frugt");
        const auto bilag = [](quint8 type, qint32 nr, qint32 id, qint64 brutto, quint32 konto) {
            TFakturaRec r;
            r.Type = type;
            r.Fakturanr = nr;
            r.Id = id;
            r.Brutto = brutto;
            r.Moms = brutto / 5;
            r.Saldo = brutto;
            r.Kurs = 100;
            r.Valuta = QStringLiteral("DKK");
            r.Dato = 45700;
            r.Forfald = 45714;
            r.Konto = konto;
            return r;
        };
        QFile s(m_mappe + QStringLiteral("fakturaer_s.dat"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(bilag(0, 1001, 1, 50000, 100001).tilBytes() + bilag(0, 0, 2, 20000, 100001).tilBytes());
        s.close();
        QFile k(m_mappe + QStringLiteral("fakturaer_k.dat"));
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        k.write(bilag(2, 2001, 1, 80000, 200001).tilBytes());
        k.close();
        SkrivTekstfil(m_mappe + QStringLiteral("fakturastr_s.dat"), {"1=Anders Andersen", "2=Anders Andersen"});
        QFile sager(m_mappe + QStringLiteral("sager.dat"));
        ASSERT_TRUE(sager.open(QIODevice::WriteOnly));
        sager.write("5,Tagrenovering,Byggeri\r\n7,Servicebil,Drift\r\n");
        sager.close();
        SkrivTekstfil(m_mappe + QStringLiteral("sagsnr.dat"), {"5", "7"});
        SkrivRegnskabVaerdiIMappe(m_mappe, "Sagsgrupper", "Byggeri,Drift");
        QFile akt(m_mappe + QStringLiteral("aktivitet.dat"));
        ASSERT_TRUE(akt.open(QIODevice::WriteOnly));
        akt.write("1,Kundem\xF8"
                  "de,M\xF8"
                  "de,1,\"45700,4166666667\",\"45700,5\",,,,,,,,,\r\n"
                  "2,Opringning,Telefon,3,\"45701,375\",\"45701,3958333333\",,,,,,,00\r\n");
        akt.close();
        SkrivTekstfil(m_mappe + QStringLiteral("kladde.dat"),
                      {"45701,1,Husleje,58000,-500000,13100,,,1,", "45702,2,Kontorartikler,58000,-12500,16100,,,2,"});
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // What the window shows, the clipboard and the files of the data folder, as one text: a command
    // that changes none of it (and opens no window) did nothing a user can see.
    // With a dialog as top: what the dialog shows in place of the main window.
    QString tilstand(QWidget* top = nullptr) const {
        QStringList s;
        if (!top) {
            top = window.get();
            s << QString::number(window->AktivSide()) << window->statusBar()->currentMessage();
        }
        s << top->windowTitle();
        if (QWidget* f = QApplication::focusWidget()) s << QStringLiteral("fokus ") + f->objectName() + f->metaObject()->className();
        for (const QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != top) continue;
            QString l = w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
            const QRect g = w->geometry();
            l += QStringLiteral(" %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
            if (auto* lb = qobject_cast<const QLabel*>(w)) l += QLatin1Char(' ') + lb->text();
            if (auto* e = qobject_cast<const QLineEdit*>(w)) l += QLatin1Char(' ') + e->text();
            if (auto* b = qobject_cast<const QAbstractButton*>(w)) l += QStringLiteral(" %1 %2").arg(b->text()).arg(b->isChecked());
            if (auto* t = qobject_cast<const QTabBar*>(w)) l += QStringLiteral(" fane %1").arg(t->currentIndex());
            if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) l += QLatin1Char(' ') + pe->toPlainText();
            if (auto* cb = qobject_cast<const QComboBox*>(w)) l += QLatin1Char(' ') + cb->currentText();
            if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
                const QAbstractItemModel* m = v->model();
                l += QStringLiteral(" %1x%2 nu %3,%4").arg(m->rowCount()).arg(m->columnCount()).arg(v->currentIndex().row()).arg(v->currentIndex().column());
                if (v->selectionModel())
                    for (const QModelIndex& i : v->selectionModel()->selectedIndexes())
                        l += QStringLiteral(" v%1,%2").arg(i.row()).arg(i.column());
                for (int r = 0; r < std::min(m->rowCount(), 60); ++r)
                    for (int c = 0; c < std::min(m->columnCount(), 12); ++c)
                        l += QLatin1Char('|') + m->index(r, c).data().toString();
                if (auto* trae = qobject_cast<const QTreeView*>(v))
                    for (int r = 0; r < std::min(m->rowCount(), 60); ++r)
                        l += trae->isExpanded(m->index(r, 0)) ? QLatin1Char('+') : QLatin1Char('-');
            }
            s << l;
        }
        for (const QAction* a : top->findChildren<QAction*>())
            if (a->isCheckable()) s << a->objectName() + (a->isChecked() ? QStringLiteral(" til") : QStringLiteral(" fra"));
        if (const QMimeData* d = QApplication::clipboard()->mimeData())
            s << QStringLiteral("udklip ") + d->formats().join(',') + QLatin1Char(' ') + d->text();
        QDirIterator it(env.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo fi(it.next());
            s << QStringLiteral("fil %1 %2 %3").arg(fi.filePath()).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
        }
        return s.join(QLatin1Char('\n'));
    }

    // The contents of every file below the test's folder (the data folder, the settings and what
    // else the program keeps), by path: a file written again with the same size in the same second
    // shows too. The settings not yet written are written first.
    std::map<QString, QByteArray> filerne() const {
        RegIni().sync();
        std::map<QString, QByteArray> filer;
        QDirIterator it(env.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            filer[f.fileName().mid(env.root().size())] =
                f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return filer;
    }

    // After a command whose only effect was dialogs, each closed with Escape: each file made,
    // changed or removed since foer is a finding, named by where, by the dialogs shown and by what
    // changed (the values of a Name=Value file, the settings' by section), unless allowed.
    void tjekUroerteFiler(const std::map<QString, QByteArray>& foer, const QString& hvor,
                          const QStringList& dialoger, QStringList& fund) const {
        const std::map<QString, QByteArray> efter = filerne();
        for (const auto& [fil, indhold] : foer)
            if (!efter.count(fil))
                fund << QStringLiteral("%1 > %2 lukket med Escape: filen %3 er slettet")
                            .arg(hvor, dialoger.join(", "), fil);
        for (const auto& [fil, indhold] : efter) {
            const auto f = foer.find(fil);
            if (f != foer.end() && f->second == indhold) continue;
            const QByteArray da = f == foer.end() ? QByteArray() : f->second;
            const auto vaerdier = noeglerOgVaerdier(indhold), vaerdierDa = noeglerOgVaerdier(da);
            QStringList hvad;
            if (vaerdier && vaerdierDa) {
                std::map<QString, QString> alle = *vaerdierDa;
                alle.insert(vaerdier->begin(), vaerdier->end());
                for (const auto& [noegle, v] : alle) {
                    const QString nu =
                        vaerdier->count(noegle) ? vaerdier->at(noegle) : QStringLiteral("(væk)");
                    const QString foerV =
                        vaerdierDa->count(noegle) ? vaerdierDa->at(noegle) : QStringLiteral("(ingen)");
                    if (nu != foerV && !tilladtAendret(dialoger, fil, noegle))
                        hvad << QStringLiteral("%1: %2 -> %3").arg(noegle, foerV, nu);
                }
                if (hvad.isEmpty()) continue;
            } else if (tilladtAendret(dialoger, fil, QString())) {
                continue;
            }
            fund << QStringLiteral("%1 > %2 lukket med Escape: filen %3 er %4 %5")
                        .arg(hvor, dialoger.join(", "), fil,
                             f == foer.end() ? QStringLiteral("ny") : QStringLiteral("ændret"),
                             hvad.join(QStringLiteral("; ")));
        }
    }

    // The new windows beside the main window, and the windows shown before.
    static QSet<QWidget*> synligeVinduer() {
        QSet<QWidget*> v;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w)) v.insert(w);
        return v;
    }

    // Back to a page, its list's first row chosen, the actions brought up to date.
    void tilSide(int side) {
        // The dialogs closed, the main window takes the keys again, as after Escape for a user.
        if (!window->isActiveWindow()) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        if (window->AktivSide() != side) window->VisSide(side, true);
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        QApplication::processEvents();
        window->OpdaterHandlinger();
    }

    QString m_mappe;
};

// Commands not tried, with the reason: their visible effect needs what a test run has not, or
// they end the program.
// "Afslut", the calculator and "Opdater" are tried in cases of their own below.
inline const std::map<QString, QString> kUdeladt = {
    {"actAfslut", "afslutter programmet: AfslutClosesTheSetAndEndsTheProgram"},
    {"actCalc", "starter et program for sig: TheCalculatorIsAProgramOfThePathStartedWithoutArguments"},
    // "Opdater" reads again what the page shows; the visible change needs a change made elsewhere
    // (another window, the network for the news page).
    {"actOpdater", "læser igen, hvad siden viser: RefreshShowsWhatChangedBehindThePage"},
    {"actOpdaterPrognose", "læser igen, hvad siden viser"},
    {"actAabnKladde", "læser den åbne kladde igen fra dens fil; uændret viser den det samme"},
};

} // namespace kvist::alle_kommandoer

/*
 * Gives the tabs of the properties dialog their common base and small control helpers. The helpers
 * in efane build and read date fields, table cells and account lists, whose rows hold the name in
 * column 0 and the number in column 1. TfrmEFane wires such a list to its buttons: a click changes
 * the list, marks it as changed and calls the tab's own update. TfrmEFaelles carries the set, its
 * chart and the hooks through which a tab asks about the others.
 */
#include "lifecycle/forms/frm_e_fane.h"

#include "lifecycle/accounting_set.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QTreeWidget>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/lookups.h"
#include "platform/gui/date_key.h"
#include "platform/gui/message_boxes.h"
#include "sets/vat_codes.h"

namespace kvist {

// The hook is looked up at the double click, so it may be installed after the list is connected.
// Without a hook, a single selected row or a numeric account number, nothing happens.
void TfrmEFane::KontokortVedDobbeltklik(QTreeWidget* liste) {
    connect(liste, &QTreeWidget::itemDoubleClicked, this, [this, liste] {
        const auto valgte = liste->selectedItems();
        qint64 konto = 0;
        if (valgte.size() != 1 || !m_faelles.visKontokort || !TryStrToInt64(valgte.first()->text(1).trimmed(), konto))
            return;
        m_faelles.visKontokort(konto);
    });
}

namespace efane {

QCheckBox* tjek(const QString& tekst, const char* navn, QWidget* parent) {
    auto* c = ny<QCheckBox>(navn, parent);
    c->setText(tekst);
    return c;
}

QDateEdit* dato(const char* navn, QWidget* parent) {
    auto* d = ny<QDateEdit>(navn, parent);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    d->setCalendarPopup(true);
    InstallerDatoIndtastning(d);
    return d;
}

// The floor drops a time of day: 45000.75 sets the date of 45000.
void saetDato(QDateEdit* d, double serial) {
    d->setDate(SerialToQDate(std::floor(serial)));
}

double datoAf(const QDateEdit* d) {
    return QDateToSerial(d->date());
}

QTreeWidget* kontoListe(const char* navn, QWidget* parent) {
    auto* l = ny<QTreeWidget>(navn, parent);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHeaderLabels({QStringLiteral("Kontonavn"), QStringLiteral("Kontonr.")});
    // Account names show whole; a narrow list scrolls sideways rather than cut them.
    l->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return l;
}

void fyldKontoListe(QTreeWidget* l, const std::vector<KontoPost>& poster) {
    l->clear();
    for (const KontoPost& p : poster)
        l->addTopLevelItem(new QTreeWidgetItem({p.navn, p.nummer}));
}

// Reads the rows from the top down, so the order made with the move buttons is kept.
std::vector<KontoPost> kontoListeFra(const QTreeWidget* l) {
    std::vector<KontoPost> poster;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        poster.push_back(KontoPost{l->topLevelItem(i)->text(0), l->topLevelItem(i)->text(1)});
    return poster;
}

// Compares the text exactly: "01000" does not match "1000", unlike the numeric comparison in
// TilfoejKonto.
bool iListe(const QTreeWidget* l, const QString& nummer) {
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(1) == nummer) return true;
    return false;
}

// A cell that was never filled has no item and reads as empty text.
QString celle(const QTableWidget* t, int r, int k) {
    const QTableWidgetItem* item = t->item(r, k);
    return item ? item->text() : QString();
}

void saetCelle(QTableWidget* t, int r, int k, const QString& tekst) {
    if (QTableWidgetItem* item = t->item(r, k))
        item->setText(tekst);
    else
        t->setItem(r, k, new QTableWidgetItem(tekst));
}

// A button passed as null is skipped. In a list of three, row 0 can only move down, row 2 only up
// and row 1 both ways; with no selection all are disabled.
void opdaterKnapper(QTreeWidget* l, QWidget* fjern, QWidget* op, QWidget* ned) {
    const auto valgte = l->selectedItems();
    const bool en = valgte.size() == 1;
    const int i = en ? l->indexOfTopLevelItem(valgte.first()) : -1;
    if (fjern) fjern->setEnabled(en && l->isEnabled());
    if (op) op->setEnabled(en && i > 0);
    if (ned) ned->setEnabled(en && i < l->topLevelItemCount() - 1);
}

// Moves the selected row by retning, -1 up or 1 down, and returns false with the list untouched at
// either end. The target index also holds after the row is taken out: in a list of three, row 1
// moving down is inserted at 2, the end of the remaining two. The row is selected again so that
// repeated clicks move the same account.
bool flyt(QTreeWidget* liste, int retning) {
    const auto valgte = liste->selectedItems();
    if (valgte.size() != 1) return false;
    const int i = liste->indexOfTopLevelItem(valgte.first());
    const int j = i + retning;
    if (j < 0 || j >= liste->topLevelItemCount()) return false;
    QTreeWidgetItem* item = liste->takeTopLevelItem(i);
    liste->insertTopLevelItem(j, item);
    liste->clearSelection();
    liste->setCurrentItem(item);
    item->setSelected(true);
    return true;
}

} // namespace efane

TfrmEFaelles::TfrmEFaelles(TRegnskab& r) : regnskab(r), kontoplan(r.Kontoplanen) {}

// Reads the status at each call, so the answer follows the set.
bool TfrmEFaelles::ingenMoms() const {
    return regnskab.Tilstand.IngenMoms;
}

TfrmEFane::TfrmEFane(const char* navn, QTabWidget* pagE, TfrmEFaelles& faelles)
    : QWidget(pagE), m_faelles(faelles) {
    setObjectName(QString::fromLatin1(navn));
}

void TfrmEFane::Gemt(const RegnskabsEgenskaber&) {}

// Null means the fault's field is not on this tab, and TfrmE::fokuser tries the next one.
QWidget* TfrmEFane::FejlFelt(const EgenskabsFejl&) {
    return nullptr;
}

void TfrmEFane::Ret(const EgenskabsFejl&) {}

// aendret is held by reference in the connections, so it must live as long as they do, as a member
// of the tab does. It is only ever set to true here. opdater runs even when an add or a move was
// refused.
void TfrmEFane::ForbindKontoliste(QTreeWidget* liste, bool& aendret, QPushButton* tilfoej, QPushButton* slet,
                                  QPushButton* op, QPushButton* ned, std::function<void()> opdater) {
    connect(tilfoej, &QPushButton::clicked, this, [this, liste, &aendret, opdater] {
        if (TilfoejKonto(liste, kaAlm, true)) aendret = true;
        opdater();
    });
    connect(slet, &QPushButton::clicked, this, [liste, &aendret, opdater] {
        const auto valgte = liste->selectedItems();
        if (valgte.size() != 1) return;
        // Deleting the item also takes it out of the list.
        delete valgte.first();
        aendret = true;
        opdater();
    });
    const auto flytter = [&](QPushButton* knap, int retning) {
        connect(knap, &QPushButton::clicked, this, [liste, retning, &aendret, opdater] {
            if (efane::flyt(liste, retning)) aendret = true;
            opdater();
        });
    };
    flytter(op, -1);
    flytter(ned, 1);
}

// Returns true only when a row was added, so callers can use the result as the sign of a change. A
// cancelled choice, a number that does not parse, a VAT account or a refused duplicate leaves the
// rows as they were.
bool TfrmEFane::TilfoejKonto(QTreeWidget* liste, int art, bool hverKontoEnGang) {
    QString nummer, navn, moms;
    if (!VaelgKonto(this, m_faelles.kontoplan, m_faelles.ingenMoms(), nummer, navn, moms, ktDriftStatus)) return false;
    qint64 konto = 0;
    if (!TryStrToInt64(nummer, konto)) return false;
    if (m_faelles.moms().erMomskonto(konto)) {
        VisBesked(txt::DenValgteKontoAnvendesSomMomskonto(), QStringLiteral("Momskonto"),
                  MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Only these two kinds must be free of other use as a samlekonto and have no VAT code in the
    // chart; ForbindKontoliste passes kaAlm and skips both tests.
    if (art == kaDebitor || art == kaKreditor) {
        if (m_faelles.erSamlekonto(nummer)) {
            VisBesked(QStringLiteral("Den valgte konto anvendes allerede som samlekonto."),
                      QStringLiteral("Samlekonto"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        QString kode;
        KontoMomskode(m_faelles.kontoplan, konto, kode);
        if (!kode.isEmpty()) {
            VisBesked(
                QStringLiteral("Den valgte konto har momskoden %1 i kontoplanen og kan ikke anvendes som "
                               "samlekonto.")
                    .arg(kode),
                QStringLiteral("Samlekonto"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    if (hverKontoEnGang) {
        // An account already in the list is not added again: its entry is selected instead.
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = liste->topLevelItem(i);
            qint64 fundet = 0;
            // Compared as numbers, so "01000" and "1000" count as the same account.
            if (TryStrToInt64(item->text(1).trimmed(), fundet) && fundet == konto) {
                liste->setCurrentItem(item);
                item->setSelected(true);
                liste->scrollToItem(item);
                return false;
            }
        }
    }
    liste->addTopLevelItem(new QTreeWidgetItem({navn, nummer}));
    return true;
}

bool TfrmEFane::eventFilter(QObject* obj, QEvent* event) {
    // The date keys of the main window: the small letters "d" today and "g" yesterday; capitals
    // and every other key are the picker's own.
    if (event->type() == QEvent::KeyPress) {
        // True stops the key here, so the date field does not handle it as well.
        if (auto* d = qobject_cast<QDateEdit*>(obj); d && DatoGenvej(d, static_cast<QKeyEvent*>(event))) return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // A list without a current row gets its first one on focus, so the arrow keys have a place
        // to start; an existing choice is left alone. The event still goes on to the list.
        if (auto* l = qobject_cast<QTreeWidget*>(obj); l && !l->currentItem() && l->topLevelItemCount() > 0) {
            l->setCurrentItem(l->topLevelItem(0));
            l->topLevelItem(0)->setSelected(true);
        }
    }
    return QWidget::eventFilter(obj, event);
}

} // namespace kvist

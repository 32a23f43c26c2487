/*
 * Lets the user pick one sales or purchase document from two tabbed lists. The constructor
 * restores the stored layout, fills both lists through fyldListe and tilfoejRaekke according to
 * the view, card filter or search it was given, and sorts the list in front. Each row keeps the
 * index of its document in the source list, and valgtRaekke turns the selected row back into that
 * document for both choosing and showing properties. Buttons, Enter and double clicks meet in
 * vaelg and egenskaber, which work on the active tab only. However the dialog is closed, done
 * stores the layout for the next time.
 */
#include "ledger/forms/frm_fakturaer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/record_lists.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/journal_documents.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

const QString kFakturavalgSektion = QStringLiteral("Faktura");

// Both the load in the constructor and the save in gemIndstillinger take the window place from
// here, so the two agree on section, keys and defaults.
TVinduesplads fakturavalgPlads() {
    TVinduesplads p{kFakturavalgSektion, QSize(570, 470), 30, 10, QSize(200, 150)};
    SaetPladsNoegler(p, QStringLiteral("Valg"), false, false);
    return p;
}
constexpr int kFakturavalgIndeks = Qt::UserRole; // the document's index in its list
// Default column widths in column order, used where no width is stored. The constructor's loops
// run over 3 and 4 columns, so the arrays must keep as many entries as the lists have columns.
constexpr int kFakturavalgDeb[] = {70, 140, 70};
constexpr int kFakturavalgKred[] = {70, 100, 140, 70};

// How a column of a list compares: whole numbers, amounts, or names.
enum class FakturavalgSammenligning { Heltal, Beloeb, Navn };

// The purchase list has the supplier's document number as an extra column 1, which moves name and
// balance one place to the right. Column 1 is therefore a name for sales but a whole number for
// purchases.
FakturavalgSammenligning fakturavalgKolonneArt(bool koeb, int kolonne) {
    if (kolonne == 0) return FakturavalgSammenligning::Heltal;
    if (koeb) {
        if (kolonne == 1) return FakturavalgSammenligning::Heltal;
        if (kolonne == 2) return FakturavalgSammenligning::Navn;
        return FakturavalgSammenligning::Beloeb;
    }
    return kolonne == 1 ? FakturavalgSammenligning::Navn : FakturavalgSammenligning::Beloeb;
}

// Rows sort by the comparison of their column: numbers as numbers, names as text.
class FakturavalgRaekke : public QTreeWidgetItem {
public:
    // Passing the list to the base class appends the row to it at once and gives the list
    // ownership.
    FakturavalgRaekke(QTreeWidget* liste, bool koeb) : QTreeWidgetItem(liste), m_koeb(koeb) {}
    // Compares the texts as displayed, so what tilfoejRaekke writes in a number or balance column
    // must stay readable to the matching comparison.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        switch (fakturavalgKolonneArt(m_koeb, c)) {
        case FakturavalgSammenligning::Heltal:
            return CompareIntegerText(text(c), other.text(c)) < 0;
        case FakturavalgSammenligning::Beloeb:
            return CompareNumberText(text(c), other.text(c)) < 0;
        case FakturavalgSammenligning::Navn:
            break;
        }
        // Both sides are put in lower case first, so names differing only in letter case count as
        // equal.
        return QString::localeAwareCompare(text(c).toLower(), other.text(c).toLower()) < 0;
    }

private:
    bool m_koeb;
};

// The columns in hoejre get right-aligned titles only; the cells are aligned row by row in
// tilfoejRaekke, so a change of columns has to be made in both places.
QTreeWidget* fakturavalgListe(const char* navn, const QStringList& kolonner, const QList<int>& hoejre,
                              QWidget* parent) {
    auto* l = navngiv(new QTreeWidget(parent), navn);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setHeaderLabels(kolonner);
    for (int i : hoejre)
        l->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    l->header()->setSectionsClickable(true);
    l->header()->setSortIndicatorShown(false);
    return l;
}

// The name of a document's row: its first address line (text field 0 up to the first comma),
// without double quotes; empty when the document has no texts.
QString fakturavalgNavn(const TFakturaRec& f, const BilagTekster* tekster) {
    if (!tekster) return {};
    const bool koeb = f.erKoebsbilag();
    // Sales and purchase texts lie in separate maps keyed by the document's id in decimal, so the
    // kind must be settled before the lookup.
    const QString vaerdi =
        (koeb ? tekster->KoebsbilagTekster : tekster->SalgsbilagTekster).value(QString::number(f.Id));
    if (vaerdi.isEmpty()) return {};
    QString adresse = LeesKommatekst(vaerdi).value(0);
    // The cut comes before the quotes are removed: an address of Firma "Nord", Nygade 4 gives
    // Firma Nord.
    const int komma = adresse.indexOf(u',');
    if (komma >= 0) adresse.truncate(komma);
    return adresse.remove(u'"');
}

} // namespace

// A sorting passed in is used through its pointer and written at header clicks, so it must outlive
// the dialog. Without one the dialog remembers the clicked columns in its own member.
TfrmFakturaer::TfrmFakturaer(const TFakturaListe& salgsbilag, const TFakturaListe& koebsbilag,
                             const BilagTekster* tekster, QWidget* parent, const TFakturaValg& valg,
                             std::function<QString(qint64 debKredNr)> filternavn, TFakturavalgSortering* sortering)
    : QDialog(parent), m_salg(salgsbilag), m_koeb(koebsbilag), m_tekster(tekster), m_filter(valg),
      m_sortering(sortering ? sortering : &m_egenSortering) {
    setObjectName(QStringLiteral("frmFakturaer"));
    QString titel = valg.Visning == 0   ? QStringLiteral("100 ") + QStringLiteral("Fakturaer")
                    : valg.Visning == 2 ? QStringLiteral("Ordrer")
                                        : QStringLiteral("Ubetalte fakturaer");
    const auto navnPaa = [&](qint64 nr) { return filternavn ? filternavn(nr) : QString(); };
    // A debtor filter goes before a creditor filter, and both before the search text. The
    // multi-argument arg fills the places in one pass, so a percent sign in a name or search text
    // is not taken for a place marker.
    if (valg.DebitorFilter != 0)
        titel = QStringLiteral("%1 - %2: %3").arg(titel, QStringLiteral("Debitor"), navnPaa(valg.DebitorFilter));
    else if (valg.KreditorFilter != 0)
        titel = QStringLiteral("%1 - %2: %3").arg(titel, QStringLiteral("Kreditor"), navnPaa(valg.KreditorFilter));
    else if (!valg.Soegetekst.isEmpty())
        titel = QStringLiteral("%1 - %2 %3 \"%4\"").arg(titel, QStringLiteral("Søgning"), QStringLiteral("på"),
                                                       valg.Soegetekst);
    setWindowTitle(titel);

    auto* raekke = new QHBoxLayout(this);
    pagFak = navngiv(new QTabWidget(this), "pagFak");
    pagFak->setDocumentMode(true);
    lwDeb = fakturavalgListe("lwDeb", {QStringLiteral("Nr."), QStringLiteral("Navn"), QStringLiteral("Saldo")}, {2},
                             pagFak);
    lwKred = fakturavalgListe("lwKred",
                              {QStringLiteral("Nr."), txt::KreditorsBilagsNr(), QStringLiteral("Navn"),
                               QStringLiteral("Saldo")},
                              {1, 3}, pagFak);
    pagFak->addTab(lwDeb, QStringLiteral("&Debitorbilag"));
    pagFak->addTab(lwKred, QStringLiteral("&Kreditorbilag"));
    raekke->addWidget(pagFak, 1);
    auto* panKnapper = navngiv(new QVBoxLayout, "panKnapper");
    btnOK = knap(QStringLiteral("&OK"), "btnOK", this, true);
    btnOK->setDefault(true);
    btnOK->setEnabled(false);
    auto* btnAnnuller = knap(QStringLiteral("Annuller"), "btnAnnuller", this);
    btnEgenskaber = knap(QStringLiteral("&Egenskaber"), "btnEgenskaber", this);
    btnEgenskaber->setEnabled(false);
    // Hidden until SaetEgenskaber supplies something for it to call.
    btnEgenskaber->hide();
    panKnapper->addWidget(btnOK);
    panKnapper->addWidget(btnAnnuller);
    panKnapper->addWidget(btnEgenskaber);
    panKnapper->addStretch(1);
    raekke->addLayout(panKnapper);
    connect(btnOK, &QPushButton::clicked, this, &TfrmFakturaer::vaelg);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEgenskaber, &QPushButton::clicked, this, &TfrmFakturaer::egenskaber);
    // Each list has its own selection, so the buttons must be set again when the tab changes.
    // Moving the focus also lets eventFilter select a top row in a list that has no current one.
    connect(pagFak, &QTabWidget::currentChanged, this, [this] {
        opdaterKnapper();
        aktivListe()->setFocus();
    });
    for (QTreeWidget* l : {lwDeb, lwKred}) {
        connect(l, &QTreeWidget::itemSelectionChanged, this, &TfrmFakturaer::opdaterKnapper);
        connect(l, &QTreeWidget::itemDoubleClicked, this, &TfrmFakturaer::vaelg);
        connect(l->header(), &QHeaderView::sectionClicked, this, [this, l](int c) { sorter(l, c); });
        // The filter sees the keys before the list and the dialog do, which is how Enter and
        // Alt+Enter are caught.
        l->installEventFilter(this);
    }

    // Place, size, tab and column widths as the user left them.
    TRegIni& reg = RegIni();
    IndlaesVinduesplads(*this, reg, fakturavalgPlads());
    // A column's default shows its title and a number or balance whole in the fonts in use.
    const auto bredde = [&](QTreeWidget* l, const QString& noegle, int i, int standard) {
        const QString titel = l->headerItem()->text(i);
        // The balance is the last column in both lists, and only there is the default width also
        // measured against a sample amount.
        const bool saldo = i == l->columnCount() - 1;
        return int(reg.readInteger(kFakturavalgSektion, noegle.arg(i),
                                   KolonnebreddeFraSkrift(l, titel, saldo ? ProeveBeloeb() : QString(), standard)));
    };
    for (int i = 0; i < 3; ++i)
        lwDeb->setColumnWidth(i, bredde(lwDeb, QStringLiteral("KolDeb%1"), i, kFakturavalgDeb[i]));
    for (int i = 0; i < 4; ++i)
        lwKred->setColumnWidth(i, bredde(lwKred, QStringLiteral("KolKred%1"), i, kFakturavalgKred[i]));
    // Any stored value other than 1 opens the first tab, so an unexpected number cannot point past
    // the two tabs.
    pagFak->setCurrentIndex(reg.readInteger(kFakturavalgSektion, QStringLiteral("Fane"), 0) == 1 ? 1 : 0);

    if (m_filter.Billede && m_filter.BilledeStoerrelse.isValid())
        for (QTreeWidget* l : {lwDeb, lwKred})
            l->setIconSize(m_filter.BilledeStoerrelse);
    fyldListe(lwDeb, m_salg, false);
    fyldListe(lwKred, m_koeb, true);
    QTreeWidget* aktiv = aktivListe();
    // Only the list in front is sorted here; the other keeps the order it was filled in until one
    // of its headers is clicked.
    aktiv->sortItems(0, m_retning > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

TfrmFakturaer::~TfrmFakturaer() = default;

// An empty function hides the button again. Alt+Enter still reaches egenskaber then, which returns
// without doing anything.
void TfrmFakturaer::SaetEgenskaber(std::function<void(const TFakturaRec&)> egenskaber) {
    m_egenskaber = std::move(egenskaber);
    btnEgenskaber->setVisible(bool(m_egenskaber));
    opdaterKnapper();
}

// Fills one list by one of two separate routes: the finds of a search when there is a search text,
// otherwise a walk through the documents with the card filter and the view's own conditions.
void TfrmFakturaer::fyldListe(QTreeWidget* liste, const TFakturaListe& bilag, bool koeb) {
    if (!m_filter.Soegetekst.isEmpty()) {
        // The search's finds, whatever the view and the card; one row per invoice number.
        for (size_t i : koeb ? m_filter.SoegKoeb : m_filter.SoegSalg) {
            // A find whose index lies past the end of the list is skipped.
            if (i >= bilag.size()) continue;
            // Must be the same text as tilfoejRaekke puts in column 0, since the rows already
            // there are compared by it. The first find with a number gets the row and later ones
            // with that number are dropped.
            const QString nr = QString::number(quint32(bilag[i].Fakturanr));
            bool findes = false;
            for (int r = 0; r < liste->topLevelItemCount() && !findes; ++r)
                findes = liste->topLevelItem(r)->text(0) == nr;
            if (!findes) tilfoejRaekke(liste, bilag, i, koeb);
        }
        return;
    }
    // A filter of 0 means every card.
    const qint64 filter = koeb ? m_filter.KreditorFilter : m_filter.DebitorFilter;
    size_t antal = bilag.size();
    // The limit is on the documents looked at, counted before the card filter: if 4 of the first
    // 100 belong to the chosen card, 4 rows appear.
    if (m_filter.Visning == 0) antal = std::min<size_t>(antal, 100);
    for (size_t i = 0; i < antal; ++i) {
        const TFakturaRec& f = bilag[i];
        if (filter != 0 && qint64(f.Konto) != filter) continue;
        // View 3 keeps numbered documents with a balance other than zero, so a negative balance is
        // listed too.
        if (m_filter.Visning == 3 && (f.Fakturanr <= 0 || f.Saldo == 0)) continue;
        // View 2 keeps sales invoices that have not been given a number.
        if (m_filter.Visning == 2 && (f.Fakturanr != 0 || !f.erArt(Bilagsart::Salgsfaktura))) continue;
        tilfoejRaekke(liste, bilag, i, koeb);
    }
}

// Adds the row for document i of bilag. Automatic sorting is never switched on for these lists, so
// rows stay in the order added until sortItems is called.
void TfrmFakturaer::tilfoejRaekke(QTreeWidget* liste, const TFakturaListe& bilag, size_t i, bool koeb) {
    const TFakturaRec& f = bilag[i];
    auto* r = new FakturavalgRaekke(liste, koeb);
    int c = 0;
    // Orders have no number yet: their row shows the id. A search finds posted documents only.
    const bool ordre = m_filter.Visning == 2 && m_filter.Soegetekst.isEmpty();
    r->setText(c++, QString::number(ordre ? quint32(f.Id) : quint32(f.Fakturanr)));
    if (koeb) {
        r->setText(c, QString::number(f.KredFakNr));
        // The column counter moves on in this line, after the text and alignment have used the
        // same column. Name and balance thus land in columns 2 and 3 for purchases, 1 and 2 for
        // sales.
        r->setTextAlignment(c++, Qt::AlignRight | Qt::AlignVCenter);
    }
    r->setText(c++, fakturavalgNavn(f, m_tekster));
    r->setText(c, FormatAmount(AabentBeloebIGrundvaluta(f)));
    r->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The position in the source list, not in the tree, so it still finds the document after any
    // sorting.
    r->setData(0, kFakturavalgIndeks, qulonglong(i));
    if (m_filter.Billede) r->setIcon(0, m_filter.Billede(f));
}

void TfrmFakturaer::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The active list has the focus with its top row selected.
    QTreeWidget* l = aktivListe();
    l->setFocus();
    // Only a list without a current row gets its top row, so showing the dialog again keeps the
    // user's selection. Setting the current item also selects it in single selection mode.
    if (!l->currentItem() && l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
    opdaterKnapper();
}

bool TfrmFakturaer::eventFilter(QObject* o, QEvent* e) {
    auto* l = qobject_cast<QTreeWidget*>(o);
    // Covers the list behind the other tab, which showEvent did not touch. The event is not
    // consumed, so the list still handles its focus as usual.
    if (l && e->type() == QEvent::FocusIn && !l->currentItem() && l->topLevelItemCount() > 0)
        l->setCurrentItem(l->topLevelItem(0));
    if (l && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (k->modifiers() & Qt::AltModifier)) {
            egenskaber();
            return true;
        }
        // Enter on the number pad carries the keypad modifier and is not taken here; it goes on to
        // the dialog, whose default button leads to vaelg as well. Returning true for the main
        // Enter key keeps that button from being pressed a second time.
        if (enter && k->modifiers() == Qt::NoModifier) {
            vaelg();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QTreeWidget* TfrmFakturaer::aktivListe() const {
    return pagFak->currentIndex() == 1 ? lwKred : lwDeb;
}

// Gives null unless exactly one row is selected in the active list and its index lies within the
// source list. The pointer goes into that list, so callers copy the document instead of keeping
// the pointer.
const TFakturaRec* TfrmFakturaer::valgtRaekke() const {
    QTreeWidget* l = aktivListe();
    const QList<QTreeWidgetItem*> valgt = l->selectedItems();
    if (valgt.size() != 1) return nullptr;
    const TFakturaListe& liste = l == lwKred ? m_koeb : m_salg;
    const size_t i = size_t(valgt.first()->data(0, kFakturavalgIndeks).toULongLong());
    return i < liste.size() ? &liste[i] : nullptr;
}

void TfrmFakturaer::opdaterKnapper() {
    const bool valgt = !aktivListe()->selectedItems().isEmpty();
    btnEgenskaber->setEnabled(valgt);
    btnOK->setEnabled(valgt);
}

// Copies the document before accepting, so the result does not depend on the source list
// afterwards. With no row selected the dialog stays open.
void TfrmFakturaer::vaelg() {
    const TFakturaRec* f = valgtRaekke();
    if (!f) return;
    m_valgt = *f;
    accept();
}

void TfrmFakturaer::egenskaber() {
    // The row shows the document as it was when the picker opened; it is not filled again.
    const TFakturaRec* f = valgtRaekke();
    if (!f || !m_egenskaber) return;
    // The callback gets a local copy, which stays intact even if the list changes while it runs.
    const TFakturaRec kopi = *f;
    m_egenskaber(kopi);
}

// The last clicked column is kept per list, but the direction is shared by both. With descending
// in force, a first click on column 2 sorts it descending and a second click turns it to
// ascending.
void TfrmFakturaer::sorter(QTreeWidget* liste, int kolonne) {
    // A second click on the column last clicked turns the direction.
    int& sidste = m_sortering->SidsteKolonne[liste == lwKred ? 1 : 0];
    if (sidste == kolonne)
        m_retning = -m_retning;
    else
        sidste = kolonne;
    liste->sortItems(kolonne, m_retning > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The current row moves with the sorting, so it is brought back into view.
    if (liste->currentItem()) liste->scrollToItem(liste->currentItem());
}

// Accept, reject and closing the window all pass through here, so the layout is stored after a
// cancel too. It is read while the window is still shown, before the base class hides it.
void TfrmFakturaer::done(int r) {
    gemIndstillinger();
    QDialog::done(r);
}

// Writes under the same keys the constructor reads. A column with width 0 is passed over, so its
// earlier stored width remains.
void TfrmFakturaer::gemIndstillinger() {
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, fakturavalgPlads());
    reg.writeInteger(kFakturavalgSektion, QStringLiteral("Fane"), pagFak->currentIndex());
    for (int i = 0; i < lwDeb->columnCount(); ++i)
        if (lwDeb->columnWidth(i) > 0)
            reg.writeInteger(kFakturavalgSektion, QStringLiteral("KolDeb%1").arg(i),
                             GivetKolonnebredde(lwDeb, i));
    for (int i = 0; i < lwKred->columnCount(); ++i)
        if (lwKred->columnWidth(i) > 0)
            reg.writeInteger(kFakturavalgSektion, QStringLiteral("KolKred%1").arg(i),
                             GivetKolonnebredde(lwKred, i));
}

} // namespace kvist

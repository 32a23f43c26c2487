/*
 * Builds the VAT settings tab and edits a working copy of the VAT codes. Indlaes copies the codes
 * from the settings record into m_moms, the dialogs and the remove button change that copy, and
 * visMoms redraws both VAT lists from it; Gem writes it back to a record together with the other
 * fields. The duty accounts have no such copy: their list widget is the data. The row of a code in
 * lwMoms is also its index in m_moms.koder, so the two must keep the same order. Which controls
 * are enabled follows from the chosen period and the selection.
 */
#include "lifecycle/forms/frm_e_moms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "ledger/forms/frm_konti.h"
#include "platform/gui/naming.h"
#include "sets/forms/frm_afgift.h"

namespace kvist {

using namespace efane;

TfrmEMoms::TfrmEMoms(QTabWidget* pagE, TfrmEFaelles& faelles) : TfrmEFane("tabMoms", pagE, faelles) {
    QWidget* side = this;
    lwMoms = ny<QTreeWidget>("lwMoms", side);
    lwMoms->setRootIsDecorated(false);
    lwMoms->setHeaderLabels({QStringLiteral("Navn"), QStringLiteral("Kode, salg"), QStringLiteral("Kode, køb")});
    btnNyMoms = knap(QStringLiteral("&Tilføj..."), "btnNyMoms", side);
    btnRedMoms = knap(QStringLiteral("&Egenskaber"), "btnRedMoms", side);
    btnFjernMoms = knap(QStringLiteral("&Fjern"), "btnFjernMoms", side);
    lwMomskonti = ny<QTreeWidget>("lwMomskonti", side);
    lwMomskonti->setRootIsDecorated(false);
    lwMomskonti->setHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Sats %"),
                                  QStringLiteral("Startdato"), QStringLiteral("Konto"),
                                  QStringLiteral("Kontonavn")});
    cmbMomsAfregning = ny<QComboBox>("cmbMomsAfregning", side);
    // The order of the entries must match the values of MomsPeriode, because Indlaes casts the
    // enum to an index and Gem casts the index back. "Halvår", for example, is index 2 and is
    // saved as MomsPeriode(2).
    cmbMomsAfregning->addItems({QStringLiteral("Måned"), QStringLiteral("Kvartal"), QStringLiteral("Halvår"),
                                QStringLiteral("Ingen")});
    lwAfgiftkonti = kontoListe("lwAfgiftkonti", side);
    btnTilfoejAfgift = knap(QStringLiteral("T&ilføj..."), "btnTilfoejAfgift", side);
    btnFjernAfgift = knap(QStringLiteral("Fje&rn"), "btnFjernAfgift", side);
    txtMomsAfregningskonto = ny<QLineEdit>("txtMomsAfregningskonto", side);
    btnMomsafregning = knap(QStringLiteral("..."), "btnMomsafregning", side);
    chkFakturaInklMoms =
        tjek(QStringLiteral("&Vis beløb inkl. moms på fakturalinier"), "chkFakturaInklMoms", side);
    chkMomsLinjeVis = tjek(QStringLiteral("&Beregn moms linjevis på faktura"), "chkMomsLinjeVis", side);

    auto* g = new QGridLayout(side);
    g->addWidget(new QLabel(QStringLiteral("Momskoder:"), side), 0, 0);
    g->addWidget(lwMoms, 1, 0);
    auto* mk = new QVBoxLayout;
    for (QPushButton* b : {btnNyMoms, btnRedMoms, btnFjernMoms})
        mk->addWidget(b);
    mk->addStretch();
    g->addLayout(mk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Oversigt:"), side), 2, 0);
    g->addWidget(lwMomskonti, 3, 0, 1, 2);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("&Momsperiode:"), cmbMomsAfregning);
    auto* afr = new QHBoxLayout;
    afr->addWidget(txtMomsAfregningskonto);
    afr->addWidget(btnMomsafregning);
    feltraekke(f, QStringLiteral("Momsafregnings&konto:"), afr, txtMomsAfregningskonto);
    g->addLayout(f, 4, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Afgiftskonti:"), side), 5, 0);
    g->addWidget(lwAfgiftkonti, 6, 0);
    auto* ak = new QVBoxLayout;
    ak->addWidget(btnTilfoejAfgift);
    ak->addWidget(btnFjernAfgift);
    ak->addStretch();
    g->addLayout(ak, 6, 1);
    g->addWidget(chkFakturaInklMoms, 7, 0, 1, 2);
    g->addWidget(chkMomsLinjeVis, 8, 0, 1, 2);
    pagE->addTab(side, QStringLiteral("Moms"));

    connect(lwMoms, &QTreeWidget::itemSelectionChanged, this, &TfrmEMoms::lwMomsChange);
    connect(lwMoms, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double-click arrives whatever the state of the button, so it is let through only when
        // btnRedMoms would be too.
        if (btnRedMoms->isEnabled()) visAfgift(false);
    });
    connect(btnNyMoms, &QPushButton::clicked, this, [this] { visAfgift(true); });
    connect(btnRedMoms, &QPushButton::clicked, this, [this] { visAfgift(false); });
    connect(btnFjernMoms, &QPushButton::clicked, this, &TfrmEMoms::fjernMoms);
    // Choosing "Ingen" turns the VAT controls off, and any other period turns them on again.
    connect(cmbMomsAfregning, &QComboBox::currentIndexChanged, this,
            [this](int i) { SaetMomsAktiv(i != int(MomsPeriode::Ingen)); });
    connect(btnTilfoejAfgift, &QPushButton::clicked, this, [this] {
        TilfoejKonto(lwAfgiftkonti, kaAlm);
        opdaterListeKnapper();
    });
    connect(btnFjernAfgift, &QPushButton::clicked, this, [this] {
        const auto valgte = lwAfgiftkonti->selectedItems();
        // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is
        // needed.
        if (valgte.size() == 1) delete valgte.first();
        opdaterListeKnapper();
    });
    connect(btnMomsafregning, &QPushButton::clicked, this,
            [this] { VaelgKontoTilFelt(this, m_faelles.kontoplan, m_faelles.ingenMoms(), txtMomsAfregningskonto, ktStatus); });

    KontokortVedDobbeltklik(lwAfgiftkonti);
    connect(lwMomskonti, &QTreeWidget::itemDoubleClicked, this, &TfrmEMoms::visMomskontokort);
    for (QTreeWidget* l : {lwAfgiftkonti, lwMoms, lwMomskonti}) {
        l->installEventFilter(this);
        connect(l, &QTreeWidget::itemSelectionChanged, this, &TfrmEMoms::opdaterListeKnapper);
    }
}

// The order matters: m_moms must be set before visMoms draws from it, and the period must be
// chosen before SaetMomsAktiv, which ends in lwMomsChange and so reads the combo box.
void TfrmEMoms::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) {
    m_moms = e.Moms;
    fyldKontoListe(lwAfgiftkonti, e.AfgiftKonti);
    visMoms();
    cmbMomsAfregning->setCurrentIndex(int(e.Periode));
    txtMomsAfregningskonto->setText(e.Momsafregningskonto);
    chkFakturaInklMoms->setChecked(e.FakturaInklMoms);
    chkMomsLinjeVis->setChecked(e.MomsLinievis);
    // Called outright because setCurrentIndex sends no signal when the index is unchanged. When it
    // does send one, this call comes later and so lets the state of the set decide.
    SaetMomsAktiv(!t.IngenMoms);
    opdaterListeKnapper();
    lwMomsChange();
}

void TfrmEMoms::Gem(RegnskabsEgenskaber& e) const {
    e.AfgiftKonti = kontoListeFra(lwAfgiftkonti);
    e.Moms = m_moms;
    // A combo box with nothing chosen has index -1, which the clamp turns into 0, the first
    // period, so that the cast does not produce a value outside the four entries.
    e.Periode = static_cast<MomsPeriode>(std::clamp(cmbMomsAfregning->currentIndex(), 0, 3));
    e.Momsafregningskonto = txtMomsAfregningskonto->text().trimmed();
    e.FakturaInklMoms = chkFakturaInklMoms->isChecked();
    e.MomsLinievis = chkMomsLinjeVis->isChecked();
}

// Replaces the working copy with the codes of the record passed in, so that later edits start from
// them.
void TfrmEMoms::Gemt(const RegnskabsEgenskaber& e) {
    m_moms = e.Moms;
}

// The settlement account is the one field this tab can point to; for other errors the answer is
// null.
QWidget* TfrmEMoms::FejlFelt(const EgenskabsFejl& f) {
    return f.felt == EgenskabsFelt::Momsafregningskonto ? txtMomsAfregningskonto : nullptr;
}

// Rebuilds both lists from m_moms, one row per element and in the same order, which is what lets a
// row number serve as an index into the codes. Clearing the lists loses the selection, so the
// buttons are worked out again at the end.
void TfrmEMoms::visMoms() {
    lwMoms->clear();
    for (const MomsKode& k : m_moms.koder)
        lwMoms->addTopLevelItem(new QTreeWidgetItem({k.navn, k.salgskode, k.koebskode}));
    lwMomskonti->clear();
    for (const MomsLinje& l : m_moms.linjer)
        lwMomskonti->addTopLevelItem(new QTreeWidgetItem(
            {l.kode, l.sats, l.harStartdato ? DateToStr(l.startdato) : QString(), l.konto, l.kontonavn}));
    lwMomsChange();
}

void TfrmEMoms::lwMomsChange() {
    // A code can be opened or removed only while a period other than "Ingen" is chosen and exactly
    // one code is selected. btnFjernMoms copies the result, so the two buttons agree.
    btnRedMoms->setEnabled(cmbMomsAfregning->currentIndex() != int(MomsPeriode::Ingen) &&
                           lwMoms->selectedItems().size() == 1);
    btnFjernMoms->setEnabled(btnRedMoms->isEnabled());
}

// Opens the dialog for a new code or for the selected one. The index -1 stands for a new code;
// otherwise it is the row of the selection, and without exactly one selected row nothing happens.
void TfrmEMoms::visAfgift(bool nyKode) {
    int indeks = -1;
    if (!nyKode) {
        const auto valgte = lwMoms->selectedItems();
        if (valgte.size() != 1) return;
        indeks = lwMoms->indexOfTopLevelItem(valgte.first());
    }
    // Adapts VaelgKonto to the form the dialog expects. The choice is made in the local nr, so
    // nummer changes only when an account was chosen, and the VAT code that VaelgKonto also
    // returns is dropped.
    const KontoVaelger vaelger = [this](QWidget* p, const QString& start, QString& nummer, QString& navn) {
        QString nr = start, moms;
        if (!VaelgKonto(p, m_faelles.kontoplan, m_faelles.ingenMoms(), nr, navn, moms, ktDriftStatus)) return false;
        nummer = nr;
        return true;
    };
    if (!VisAfgift(this, m_moms, indeks, m_faelles.periodeStart(), vaelger)) return;
    visMoms();
    // The redraw has lost the selection, so the code is selected again. A new code is looked for
    // at the end: with four codes after adding, row 3 is selected. An index without a row gives
    // null and selects nothing.
    const int valgt = nyKode ? int(m_moms.koder.size()) - 1 : indeks;
    if (QTreeWidgetItem* item = lwMoms->topLevelItem(valgt)) {
        lwMoms->setCurrentItem(item);
        item->setSelected(true);
    }
}

void TfrmEMoms::fjernMoms() {
    const auto valgte = lwMoms->selectedItems();
    if (valgte.size() != 1) return;
    // The row number is used directly as the index into the codes, and the lists are then redrawn
    // so that rows and indexes match again.
    m_moms.fjern(lwMoms->indexOfTopLevelItem(valgte.first()));
    visMoms();
}

// The account card of the VAT account of the one "Oversigt" row selected.
void TfrmEMoms::visMomskontokort() {
    const auto valgte = lwMomskonti->selectedItems();
    qint64 konto = 0;
    // Column 3 holds the account number as text. Nothing opens if the callback is not set or the
    // text is not a number, as with an empty account.
    if (valgte.size() != 1 || !m_faelles.visKontokort || !TryStrToInt64(valgte.first()->text(3).trimmed(), konto))
        return;
    m_faelles.visKontokort(konto);
}

// Space on a VAT code opens it and Delete removes it; Space on an "Oversigt" row opens its VAT
// account's card. Each only with exactly one entry selected.
bool TfrmEMoms::eventFilter(QObject* obj, QEvent* event) {
    // A handled key returns true, so the list does not act on it as well. Other keys, and these
    // keys while the button concerned is disabled, go on to the base tab.
    if (event->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent*>(event)->key();
        if (obj == lwMoms && lwMoms->selectedItems().size() == 1) {
            if (tast == Qt::Key_Space && btnRedMoms->isEnabled()) {
                visAfgift(false);
                return true;
            }
            if (tast == Qt::Key_Delete && btnFjernMoms->isEnabled()) {
                fjernMoms();
                return true;
            }
        }
        if (obj == lwMomskonti && tast == Qt::Key_Space && lwMomskonti->selectedItems().size() == 1) {
            visMomskontokort();
            return true;
        }
    }
    return TfrmEFane::eventFilter(obj, event);
}

void TfrmEMoms::SaetMomsAktiv(bool aktiv) {
    // The period box and the settlement account are left out of the loop, so the user can still
    // choose another period after "Ingen". btnRedMoms and btnFjernMoms are left to lwMomsChange,
    // since they also depend on the selection.
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnNyMoms, lwMoms, lwMomskonti, btnTilfoejAfgift, btnFjernAfgift,
                                         lwAfgiftkonti, chkFakturaInklMoms, chkMomsLinjeVis})
        w->setEnabled(aktiv);
    lwMomsChange();
    // The loop has just enabled btnFjernAfgift whatever the selection, so its state is worked out
    // again from the list.
    if (aktiv) opdaterListeKnapper();
}

void TfrmEMoms::opdaterListeKnapper() {
    // The two nulls stand for the move buttons, which this list does not have.
    opdaterKnapper(lwAfgiftkonti, btnFjernAfgift, nullptr, nullptr);
}

} // namespace kvist

/*
 * Lets the user pick one of a set's collective accounts for debtors or creditors. The numbers are
 * read from the set's stored comma text and named from the chart list given to the constructor;
 * VaelgSamlekonto runs the dialog and hands the choice back. The function behind the add button is
 * shared by all these dialogs and is installed through SaetTilfoejSamlekonto. It must be in place
 * before a dialog is built, because the constructor decides then whether the button is shown.
 */
#include "ledger/forms/frm_samlekonti.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/lookups.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// A static inside a function is made at the first call, so it is ready however early it is
// installed.
TilfoejSamlekontoFn& tilfoej() {
    static TilfoejSamlekontoFn fn;
    return fn;
}

} // namespace

// Returns the function it replaces, so a caller can install its own for a while and then put the
// former one back.
TilfoejSamlekontoFn SaetTilfoejSamlekonto(TilfoejSamlekontoFn fn) {
    TilfoejSamlekontoFn forrige = std::move(tilfoej());
    tilfoej() = std::move(fn);
    return forrige;
}

// Any kind other than 1 counts as 0, so the rest of the class has just two cases to handle.
TfrmSamleKonti::TfrmSamleKonti(int art, const QString& mappe, const QStringList& kontoNavne, QWidget* parent)
    : QDialog(parent), m_art(art == 1 ? 1 : 0), m_mappe(mappe), m_kontoNavne(kontoNavne) {
    setObjectName(QStringLiteral("frmSamleKonti"));
    const QString titel =
        m_art == 0 ? QStringLiteral("Debitorsamlekonti") : QStringLiteral("Kreditorsamlekonti");
    setWindowTitle(titel);

    lwValg = new QTreeWidget(this);
    lwValg->setObjectName(QStringLiteral("lwValg"));
    lwValg->setRootIsDecorated(false);
    lwValg->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwValg->setSelectionMode(QAbstractItemView::SingleSelection);
    lwValg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lwValg->setHeaderLabels({txt::KontoNr(), txt::Kontonavn()});
    lwValg->setColumnWidth(0, 70);
    lwValg->setColumnWidth(1, 240);
    lwValg->installEventFilter(this);
    lblValg = new QLabel(QLatin1Char('&') + titel + QLatin1Char(':'), this);
    lblValg->setObjectName(QStringLiteral("lblValg"));
    lblValg->setBuddy(lwValg);
    const TValgknapper knapper = valgknapper(this, QStringLiteral("&Tilføj..."));
    btnOK = knapper.ok;
    btnAnnuller = knapper.annuller;
    btnNy = knapper.ny;
    btnNy->setVisible(static_cast<bool>(tilfoej()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblValg);
    layout->addWidget(lwValg);
    layout->addLayout(knapper.raekke);

    connect(lwValg, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnOK->setEnabled(!lwValg->selectedItems().isEmpty()); });
    connect(lwValg, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (lwValg->selectedItems().size() == 1) accept();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!lwValg->selectedItems().isEmpty()) accept();
    });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNy, &QPushButton::clicked, this, [this] {
        // The list is read again only when the add function reports a confirmed change; the refill
        // drops the selection.
        if (tilfoej() && tilfoej()(this)) UdfyldListe();
    });

    SetFormFonts(this);
    // Comes after the buttons are made, because filling the list also sets the state of btnOK.
    UdfyldListe();
}

void TfrmSamleKonti::UdfyldListe() {
    lwValg->clear();
    const QString noegle = m_art == 0 ? QStringLiteral("DebitorKonti") : QStringLiteral("KreditorKonti");
    const QString tekst = m_mappe.isEmpty() ? QString() : LaesRegnskabVaerdiIMappe(m_mappe, noegle);
    if (tekst.isEmpty()) return;
    for (const QString& nummer : LeesKommatekst(tekst)) {
        qint64 nr = 0;
        // An entry that is no number still gets its row, with an empty name, instead of being
        // dropped.
        const bool tal = TryStrToInt64(nummer, nr);
        lwValg->addTopLevelItem(new QTreeWidgetItem({nummer, tal ? KontoNavn(m_kontoNavne, nr) : QString()}));
    }
    // New rows start unselected, so OK stays off until the selection handler turns it on.
    btnOK->setEnabled(false);
}

QString TfrmSamleKonti::valgtNummer() const {
    const auto valgte = lwValg->selectedItems();
    return valgte.isEmpty() ? QString() : valgte.first()->text(0);
}

QString TfrmSamleKonti::valgtNavn() const {
    const auto valgte = lwValg->selectedItems();
    return valgte.isEmpty() ? QString() : valgte.first()->text(1);
}

// When the list gets focus without a current row, the first row is selected, which also enables OK
// through the selection signal. The event is passed on, so the list still handles its focus as
// usual.
bool TfrmSamleKonti::eventFilter(QObject* obj, QEvent* event) {
    if (obj == lwValg && event->type() == QEvent::FocusIn && !lwValg->currentItem() &&
        lwValg->topLevelItemCount() > 0) {
        lwValg->setCurrentItem(lwValg->topLevelItem(0));
        lwValg->topLevelItem(0)->setSelected(true);
    }
    return QDialog::eventFilter(obj, event);
}

// On false, nummer and navn keep the values the caller had. An accepted dialog without a number
// counts as cancelled.
bool VaelgSamlekonto(QWidget* parent, int art, const QString& mappe, const QStringList& kontoNavne,
                     QString& nummer, QString& navn) {
    TfrmSamleKonti dlg(art, mappe, kontoNavne, parent);
    if (dlg.exec() != QDialog::Accepted || dlg.valgtNummer().isEmpty()) return false;
    nummer = dlg.valgtNummer();
    navn = dlg.valgtNavn();
    return true;
}

} // namespace kvist

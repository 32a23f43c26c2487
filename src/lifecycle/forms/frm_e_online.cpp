/*
 * Builds the settings tab for the online login, the webshop switch and the way webshop orders are
 * booked. Indlaes fills the controls from the settings record and Gem reads them back, while the
 * login dialog works directly on the set. The booking grid has fixed rows for freight, payment fee
 * and card payment, with the item number in column 1 and the account in column 2; filling, saving,
 * error display and the F9 pickers all rely on those positions. m_fylder is set while Indlaes
 * fills the grid, so that the check on typed cells stays quiet.
 */
#include "lifecycle/forms/frm_e_online.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "cards_items/card_groups.h"
#include "cards_items/forms/frm_grupper.h"
#include "cards_items/item_file.h"
#include "exchange/webshop_texts.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "ledger/forms/frm_konti.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/online_set.h"
#include "platform/gui/naming.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

using namespace efane;

TfrmEOnline::TfrmEOnline(QTabWidget* pagE, TfrmEFaelles& faelles)
    : TfrmEFane("tabNorvaneOnline", pagE, faelles) {
    QWidget* side = this;
    auto* grpCredentials = ny<QGroupBox>("grpCredentials", side);
    grpCredentials->setTitle(QStringLiteral("Login til Norvane Online"));
    lblEmailSet = ny<QLabel>("lblEmailSet", grpCredentials);
    auto* btnChangeLogin = new QPushButton(QStringLiteral("Ændre..."), grpCredentials);
    btnChangeLogin->setObjectName(QStringLiteral("btnChangeLogin"));
    btnChangeLogin->setAutoDefault(false);
    auto* gc = new QHBoxLayout(grpCredentials);
    gc->addWidget(lblEmailSet, 1);
    gc->addWidget(btnChangeLogin);
    // The login is stored in the set at once (and the password held for the session), whether or
    // not the dialog is confirmed afterwards.
    connect(btnChangeLogin, &QPushButton::clicked, this, [this] {
        VisOnlineLogin(m_faelles.regnskab, this);
        lblEmailSet->setText(m_faelles.regnskab.Egenskaber.Username);
    });
    auto* grpInternetServices = ny<QGroupBox>("grpInternetServices", side);
    chkNorvaneTresselWebshop =
        tjek(QStringLiteral("Norvane Webshop."), "chkNorvaneTresselWebshop", grpInternetServices);
    auto* gi = new QVBoxLayout(grpInternetServices);
    gi->addWidget(chkNorvaneTresselWebshop);

    auto* webshop = new QGroupBox(txt::WebshopTitel(), side);
    chkUpdateCustomerData = tjek(QStringLiteral("Opdater kartoteket med ændrede oplysninger fra webshop. "),
                                 "chkUpdateCustomerData", webshop);
    cmbWeight = ny<QComboBox>("cmbWeight", webshop);
    // The index is what is stored as WeightUnit, so the order is part of the saved data: 0 is Kg,
    // 1 is Hg and 2 is g.
    cmbWeight->addItems({QStringLiteral("Kg"), QStringLiteral("Hg"), QStringLiteral("g")});
    cmbWeight->setCurrentIndex(0);
    txtDebGrp = ny<QLineEdit>("txtDebGrp", webshop);
    isgWebshopBookingAlt = ny<QTableWidget>("isgWebshopBookingAlt", webshop);
    isgWebshopBookingAlt->setColumnCount(3);
    isgWebshopBookingAlt->setRowCount(3);
    isgWebshopBookingAlt->setHorizontalHeaderLabels(
        {QString(), QStringLiteral(" Varenr."), QStringLiteral(" Kontonr.")});
    isgWebshopBookingAlt->verticalHeader()->hide();
    // The row captions are never cut: their column is as wide as the widest, in the grid's font.
    isgWebshopBookingAlt->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int r = 0; r < 3; ++r) {
        auto* c = new QTableWidgetItem(WebshopRaekke(r));
        // Enabled alone leaves out the editable and selectable flags, so the captions cannot be
        // typed over.
        c->setFlags(Qt::ItemIsEnabled);
        isgWebshopBookingAlt->setItem(r, 0, c);
        isgWebshopBookingAlt->setItem(r, 1, new QTableWidgetItem);
        isgWebshopBookingAlt->setItem(r, 2, new QTableWidgetItem);
    }
    // Needed for F9: the key presses of the grid then pass through eventFilter before the grid
    // sees them.
    isgWebshopBookingAlt->installEventFilter(this);
    auto* fw = new QFormLayout(webshop);
    fw->addRow(chkUpdateCustomerData);
    fw->addRow(QStringLiteral("&Vægtenhed:"), cmbWeight);
    // The debtor group of new webshop customers, typed or chosen among the set's debtor groups.
    auto* btnDebGrp = new QPushButton(QStringLiteral("..."), webshop);
    btnDebGrp->setObjectName(QStringLiteral("btnDebGrp"));
    btnDebGrp->setAutoDefault(false);
    // As wide as the three dots in the button's own font, plus 16 pixels for the frame and
    // margins.
    btnDebGrp->setFixedWidth(btnDebGrp->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(btnDebGrp, &QPushButton::clicked, this, [this] {
        // The picker works on a copy, so the field keeps its text unless a group is actually
        // chosen.
        QString navn = txtDebGrp->text();
        if (VaelgGruppe(this, m_faelles.regnskab.Kort.Grupper, GruppeDebitor, navn)) txtDebGrp->setText(navn);
    });
    auto* debGrp = new QHBoxLayout;
    debGrp->addWidget(txtDebGrp, 1);
    debGrp->addWidget(btnDebGrp);
    feltraekke(fw, QStringLiteral("&Debitorgruppe:"), debGrp, txtDebGrp);
    fw->addRow(isgWebshopBookingAlt);

    auto* v = new QVBoxLayout(side);
    v->addWidget(grpCredentials);
    v->addWidget(grpInternetServices);
    v->addWidget(webshop);
    pagE->addTab(side, QStringLiteral("Norvane Online"));

    // Connected after the cells are created, so building the grid does not set it off.
    connect(isgWebshopBookingAlt, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the item number of the card payment row is refused. Clearing the cell sends
        // itemChanged once more, and the test for empty text ends that second round, so the
        // message is shown once. The cell is already blank when the message appears.
        if (m_fylder || item->row() != 2 || item->column() != 1 || item->text().isEmpty()) return;
        item->setText(QString());
        VisBesked(
            txt::KunKontonrTilKortbetalinger(),
            QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    });
}

void TfrmEOnline::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    // Held until the last cell is filled, because each change of a cell may send itemChanged.
    m_fylder = true;
    lblEmailSet->setText(e.Username);
    chkNorvaneTresselWebshop->setChecked(e.Webshop);
    chkUpdateCustomerData->setChecked(e.WebshopUpdateCustomer);
    // Keeps a stored value outside the list from leaving the box without a choice: 7 becomes 2 and
    // is shown as g, and -1 becomes 0 and is shown as Kg.
    cmbWeight->setCurrentIndex(std::clamp(e.WeightUnit, 0, 2));
    txtDebGrp->setText(e.WebshopStdGruppe);
    saetCelle(isgWebshopBookingAlt, 0, 1, e.FreightItemNo);
    saetCelle(isgWebshopBookingAlt, 0, 2, e.FreightAccount);
    saetCelle(isgWebshopBookingAlt, 1, 1, e.PaymentItemNo);
    saetCelle(isgWebshopBookingAlt, 1, 2, e.PaymentAccount);
    // The card payment row has no item number in the settings, so its cell is blanked and Gem does
    // not read it.
    saetCelle(isgWebshopBookingAlt, 2, 1, QString());
    saetCelle(isgWebshopBookingAlt, 2, 2, e.CardAccount);
    m_fylder = false;
}

void TfrmEOnline::Gem(RegnskabsEgenskaber& e) const {
    // The label is updated as soon as the login dialog closes, so this writes the current name and
    // not the one the tab was filled with.
    e.Username = lblEmailSet->text();
    e.Webshop = chkNorvaneTresselWebshop->isChecked();
    e.WebshopUpdateCustomer = chkUpdateCustomerData->isChecked();
    e.WeightUnit = cmbWeight->currentIndex();
    e.WebshopStdGruppe = txtDebGrp->text();
    e.FreightItemNo = celle(isgWebshopBookingAlt, 0, 1).trimmed();
    e.FreightAccount = celle(isgWebshopBookingAlt, 0, 2).trimmed();
    e.PaymentItemNo = celle(isgWebshopBookingAlt, 1, 1).trimmed();
    e.PaymentAccount = celle(isgWebshopBookingAlt, 1, 2).trimmed();
    e.CardAccount = celle(isgWebshopBookingAlt, 2, 2).trimmed();
}

// Takes f.raekke as the grid row and picks the column from the kind of error. A WebshopKontonr
// error in row 1 makes cell (1, 2), the payment account, the current one. Errors of other kinds
// give null and leave the grid alone.
QWidget* TfrmEOnline::FejlFelt(const EgenskabsFejl& f) {
    if (f.felt != EgenskabsFelt::WebshopVarenr && f.felt != EgenskabsFelt::WebshopKontonr) return nullptr;
    isgWebshopBookingAlt->setCurrentCell(f.raekke, f.felt == EgenskabsFelt::WebshopVarenr ? 1 : 2);
    return isgWebshopBookingAlt;
}

// Starts the account picker from the number already in the cell and writes back only when one is
// chosen. The name and VAT code it returns are not used here.
void TfrmEOnline::vaelgWebshopKonto(int raekke) {
    QString nummer = celle(isgWebshopBookingAlt, raekke, 2), navn, moms;
    if (!VaelgKonto(this, m_faelles.kontoplan, m_faelles.ingenMoms(), nummer, navn, moms, ktDriftStatus)) return;
    saetCelle(isgWebshopBookingAlt, raekke, 2, nummer);
}

void TfrmEOnline::vaelgWebshopVare(int raekke) {
    // Card payments take an account only.
    if (raekke == 2) {
        VisBesked(txt::KunKontonrTilKortbetalinger(),
                  QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    // The item picker is a callback that may be unset, and F9 then does nothing.
    if (!m_faelles.vaelgVare) return;
    const QStringList valgt = m_faelles.vaelgVare(this, celle(isgWebshopBookingAlt, raekke, 1));
    // An empty answer means no item was chosen, and both cells keep their contents.
    if (valgt.isEmpty()) return;
    // The first item chosen, checked and repaired as a record of the item file: its number, and
    // its sales account beside it.
    QStringList felter = LeesKommatekst(valgt.front());
    QString besked;
    TjekVarepost(felter, besked);
    // Read only after TjekVarepost, which may have repaired the fields. Field 0 is the item number
    // and field 4 the sales account. value() gives an empty text for a field that is not there, so
    // a short record blanks the account cell and does not fail.
    saetCelle(isgWebshopBookingAlt, raekke, 1, felter.value(0));
    saetCelle(isgWebshopBookingAlt, raekke, 2, felter.value(4));
}

bool TfrmEOnline::eventFilter(QObject* obj, QEvent* event) {
    // F9 opens the account picker in column 2 and, below, the item picker in column 1. With no
    // current cell Qt reports column -1, so neither runs, and the row passed on belongs to an
    // actual cell. Elsewhere the key goes to the base tab.
    if (obj == isgWebshopBookingAlt && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9 && isgWebshopBookingAlt->currentColumn() == 2) {
        vaelgWebshopKonto(isgWebshopBookingAlt->currentRow());
        return true;
    }
    if (obj == isgWebshopBookingAlt && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9 && isgWebshopBookingAlt->currentColumn() == 1) {
        vaelgWebshopVare(isgWebshopBookingAlt->currentRow());
        return true;
    }
    return TfrmEFane::eventFilter(obj, event);
}

} // namespace kvist

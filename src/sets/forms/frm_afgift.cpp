/*
 * Lets the user edit one VAT code in a modal dialog whose widgets are the working copy. The
 * constructor builds and connects the widgets and then fills them from the VAT codes; from there
 * the type box, the rate list and the account labels hold the state, each rate's start date being
 * kept as a serial number in its list row. On OK the widgets are gathered into one edit record,
 * checked, and written into the caller's VAT codes before the dialog accepts. Cancel skips that
 * write.
 */
#include "sets/forms/frm_afgift.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/naming.h"
#include "platform/gui/message_boxes.h"
#include "sets/forms/frm_sats.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// A rate without a start date gives an empty cell, so the 0 that redigering puts in startdato for
// it is not shown as a date.
QString datoTekst(const MomsSats& s) {
    return s.harStartdato ? DateToStr(s.startdato) : QString();
}

QLabel* etiket(const char* navn, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(navn));
    return l;
}

} // namespace

TfrmAfgift::TfrmAfgift(Momskoder& moms, int redigeret, double regnskabStart, KontoVaelger vaelger,
                       QWidget* parent)
    : QDialog(parent), m_moms(moms), m_redigeret(redigeret), m_start(regnskabStart),
      m_vaelger(std::move(vaelger)) {
    setObjectName(QStringLiteral("frmAfgift"));

    txtNavn = new QLineEdit(this);
    txtNavn->setObjectName(QStringLiteral("txtNavn"));
    cmbMomsType = new QComboBox(this);
    cmbMomsType->setObjectName(QStringLiteral("cmbMomsType"));
    // The position in the box is the type's number: redigering stores index 1 as type 1 and
    // FormShow selects by it, so the two items must keep this order.
    cmbMomsType->addItems({kMomsTypeStandard, kMomsTypeUdland});
    cmbMomsType->setCurrentIndex(0);

    lwSatser = new QTreeWidget(this);
    lwSatser->setObjectName(QStringLiteral("lwSatser"));
    lwSatser->setHeaderLabels({txt::SatsProcent(), QStringLiteral("Startdato")});
    lwSatser->setRootIsDecorated(false);
    lwSatser->setSelectionMode(QAbstractItemView::SingleSelection);
    lwSatser->installEventFilter(this);
    btnTilfoej = knap(QStringLiteral("&Tilføj..."), "btnTilfoej", this, true);
    btnRediger = knap(QStringLiteral("&Rediger..."), "btnRediger", this, true);
    btnFjern = knap(QStringLiteral("&Fjern"), "btnFjern", this, true);

    grpSalg = new QGroupBox(this);
    grpSalg->setObjectName(QStringLiteral("grpSalg"));
    txtKodeSalg = new QLineEdit(grpSalg);
    txtKodeSalg->setObjectName(QStringLiteral("txtKodeSalg"));
    lblKontonrS = etiket("lblKontonrS", grpSalg);
    lblKontonavnS = etiket("lblKontonavnS", grpSalg);
    btnSalgskonto = knap(QStringLiteral("K&onto..."), "btnSalgskonto", grpSalg, true);
    grpKoeb = new QGroupBox(QStringLiteral(" Købsmoms "), this);
    grpKoeb->setObjectName(QStringLiteral("grpKoeb"));
    txtKodeKoeb = new QLineEdit(grpKoeb);
    txtKodeKoeb->setObjectName(QStringLiteral("txtKodeKoeb"));
    lblKontonrK = etiket("lblKontonrK", grpKoeb);
    lblKontonavnK = etiket("lblKontonavnK", grpKoeb);
    btnKoebsKonto = knap(QStringLiteral("&Konto..."), "btnKoebsKonto", grpKoeb, true);
    btnOk = knap(txt::OK(), "btnOk", this, true);
    btnOk->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this, true);

    const auto side = [](QGroupBox* g, QLineEdit* kode, QLabel* nr, QLabel* navn, QPushButton* b) {
        auto* l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Kode:"), g), 0, 0);
        l->addWidget(kode, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Momskonto:"), g), 1, 0);
        l->addWidget(nr, 1, 1);
        l->addWidget(b, 1, 2);
        l->addWidget(navn, 2, 1, 1, 2);
    };
    side(grpSalg, txtKodeSalg, lblKontonrS, lblKontonavnS, btnSalgskonto);
    side(grpKoeb, txtKodeKoeb, lblKontonrK, lblKontonavnK, btnKoebsKonto);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("&Navn:"), txtNavn);
    top->addRow(QStringLiteral("T&ype:"), cmbMomsType);
    auto* satsKnapper = new QVBoxLayout;
    satsKnapper->addWidget(btnTilfoej);
    satsKnapper->addWidget(btnRediger);
    satsKnapper->addWidget(btnFjern);
    satsKnapper->addStretch();
    auto* satser = new QHBoxLayout;
    satser->addWidget(lwSatser);
    satser->addLayout(satsKnapper);
    auto* sider = new QHBoxLayout;
    sider->addWidget(grpSalg);
    sider->addWidget(grpKoeb);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOk);
    knapper->addWidget(btnAnnuller);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(satser);
    layout->addLayout(sider);
    layout->addLayout(knapper);

    connect(cmbMomsType, &QComboBox::currentIndexChanged, this, &TfrmAfgift::VisMomstype);
    // With the second type the purchase code follows the sales code at each keystroke: typing
    // "U25" leaves "*U25" in txtKodeKoeb. With the first type the two codes are typed apart.
    connect(txtKodeSalg, &QLineEdit::textChanged, this, [this](const QString& kode) {
        if (cmbMomsType->currentIndex() == 1) txtKodeKoeb->setText(QLatin1Char('*') + kode);
    });
    connect(lwSatser, &QTreeWidget::itemSelectionChanged, this, &TfrmAfgift::lwSatserChange);
    connect(lwSatser, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (lwSatser->selectedItems().size() == 1) RedigerSats(false);
    });
    connect(btnTilfoej, &QPushButton::clicked, this, [this] { RedigerSats(true); });
    connect(btnRediger, &QPushButton::clicked, this, [this] { RedigerSats(false); });
    connect(btnFjern, &QPushButton::clicked, this, [this] {
        const auto valgte = lwSatser->selectedItems();
        // Index 0 is held back here as in lwSatserChange, so the button takes out later rates
        // only. Deleting the item also takes it out of the list.
        if (valgte.size() == 1 && lwSatser->indexOfTopLevelItem(valgte.first()) > 0) delete valgte.first();
        lwSatserChange();
    });
    connect(btnSalgskonto, &QPushButton::clicked, this, [this] { VaelgMomskonto(true); });
    connect(btnKoebsKonto, &QPushButton::clicked, this, [this] { VaelgMomskonto(false); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmAfgift::FormCloseQuery);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);

    SetFormFonts(this);
    FormShow();
}

// Runs last in the constructor, when the handlers are connected, so filling the fields already
// triggers them. The type is set before the codes: with the second type the sales code first fills
// the purchase field, the stored purchase code then replaces it, and the closing VisMomstype
// derives it once more from the sales code.
void TfrmAfgift::FormShow() {
    if (m_redigeret >= 0) {
        setWindowTitle(QStringLiteral("Rediger moms"));
        const MomsKodeRedigering r = m_moms.tilRedigering(m_redigeret);
        txtNavn->setText(r.navn);
        cmbMomsType->setCurrentIndex(r.type);
        txtKodeSalg->setText(r.salgskode);
        txtKodeKoeb->setText(r.koebskode);
        for (const MomsSats& s : r.satser) {
            auto* item = new QTreeWidgetItem(lwSatser, {s.sats, datoTekst(s)});
            // The serial is kept beside the shown text, so the date need not be read back from it.
            // An invalid QVariant stands for no start date, which is not the same as the serial 0.
            item->setData(0, Qt::UserRole, s.harStartdato ? QVariant(s.startdato) : QVariant());
        }
        lblKontonrS->setText(r.salgskonto);
        lblKontonavnS->setText(r.salgskontonavn);
        lblKontonrK->setText(r.koebskonto);
        lblKontonavnK->setText(r.koebskontonavn);
    } else {
        setWindowTitle(QStringLiteral("Ny moms"));
    }
    VisMomstype();
    lwSatserChange();
}

void TfrmAfgift::VisMomstype() {
    if (cmbMomsType->currentIndex() == 1) {
        grpSalg->setTitle(QLatin1Char(' ') + kMomsTypeUdland + QLatin1Char(' '));
        txtKodeKoeb->setEnabled(false);
        txtKodeKoeb->setText(QLatin1Char('*') + txtKodeSalg->text());
    } else {
        grpSalg->setTitle(QStringLiteral(" Salgsmoms "));
        txtKodeKoeb->setEnabled(true);
    }
}

void TfrmAfgift::lwSatserChange() {
    const auto valgte = lwSatser->selectedItems();
    btnRediger->setEnabled(valgte.size() == 1);
    btnFjern->setEnabled(valgte.size() == 1 && lwSatser->indexOfTopLevelItem(valgte.first()) > 0);
}

// Delete and Space act on the selected rate and end here, so the list does not handle them too.
// Gaining the focus with no current row selects the first one, which makes the keys and buttons
// usable at once; that event still goes on to the list.
bool TfrmAfgift::eventFilter(QObject* obj, QEvent* event) {
    if (obj == lwSatser && event->type() == QEvent::KeyPress) {
        const int tast = static_cast<QKeyEvent*>(event)->key();
        const auto valgte = lwSatser->selectedItems();
        if (tast == Qt::Key_Delete && valgte.size() == 1) {
            // The Delete key removes the first rate too; a code left without rates is refused at OK.
            delete valgte.first();
            lwSatserChange();
            return true;
        }
        if (tast == Qt::Key_Space && valgte.size() == 1) {
            RedigerSats(false);
            return true;
        }
    }
    if (obj == lwSatser && event->type() == QEvent::FocusIn && !lwSatser->currentItem() &&
        lwSatser->topLevelItemCount() > 0) {
        lwSatser->setCurrentItem(lwSatser->topLevelItem(0));
        lwSatser->topLevelItem(0)->setSelected(true);
    }
    return QDialog::eventFilter(obj, event);
}

// Works out the rate dialog's starting values. A new rate begins at 25 and at the date of the last
// rate, or at m_start when there is none; an edited one begins with its own values, and the row
// above it is the previous rate. With three rates, adding passes on the date of row 2, and editing
// row 1 that of row 0. A new row is made only after OK, so cancelling leaves the list alone.
void TfrmAfgift::RedigerSats(bool tilfoej) {
    QTreeWidgetItem* valgt = nullptr;
    if (!tilfoej) {
        const auto valgte = lwSatser->selectedItems();
        if (valgte.size() != 1) return;
        valgt = valgte.first();
    }
    const int antal = lwSatser->topLevelItemCount();
    // Leaves serial untouched when the row has no date, which is why start stays at m_start for an
    // edited rate without one.
    const auto dato = [](QTreeWidgetItem* item, double& serial) {
        const QVariant v = item->data(0, Qt::UserRole);
        if (!v.isValid()) return false;
        serial = v.toDouble();
        return true;
    };
    QString sats = QStringLiteral("25");
    double start = m_start;
    double forrige = 0;
    bool harForrige = false;
    if (tilfoej) {
        if (antal > 0) harForrige = dato(lwSatser->topLevelItem(antal - 1), forrige);
        if (harForrige) start = forrige;
    } else {
        sats = valgt->text(0);
        dato(valgt, start);
        const int i = lwSatser->indexOfTopLevelItem(valgt);
        if (i > 0) harForrige = dato(lwSatser->topLevelItem(i - 1), forrige);
    }
    TfrmSats dlg(txtNavn->text(), sats, start, harForrige ? &forrige : nullptr, m_start, tilfoej, this);
    if (dlg.exec() != QDialog::Accepted) return;
    if (!valgt) valgt = new QTreeWidgetItem(lwSatser);
    valgt->setText(0, dlg.sats());
    valgt->setText(1, DateToStr(dlg.startdato()));
    valgt->setData(0, Qt::UserRole, dlg.startdato());
    lwSatserChange();
}

// An existing code opens the account picker at the side's present account, a new one with an empty
// start. Without a picker, or when it returns false, both labels stay as they are.
void TfrmAfgift::VaelgMomskonto(bool salg) {
    QString nummer, navn;
    const QString start = m_redigeret >= 0 ? (salg ? lblKontonrS : lblKontonrK)->text() : QString();
    if (!m_vaelger || !m_vaelger(this, start, nummer, navn)) return;
    (salg ? lblKontonrS : lblKontonrK)->setText(nummer);
    (salg ? lblKontonavnS : lblKontonavnK)->setText(navn);
}

// Reads the whole edit record back from the widgets, the rates in the list's order. The type is
// forced to 0 or 1, so an empty selection (index -1) counts as 0.
MomsKodeRedigering TfrmAfgift::redigering() const {
    MomsKodeRedigering r;
    r.navn = txtNavn->text();
    r.type = cmbMomsType->currentIndex() == 1 ? 1 : 0;
    r.salgskode = txtKodeSalg->text();
    r.koebskode = txtKodeKoeb->text();
    r.salgskonto = lblKontonrS->text();
    r.salgskontonavn = lblKontonavnS->text();
    r.koebskonto = lblKontonrK->text();
    r.koebskontonavn = lblKontonavnK->text();
    for (int i = 0; i < lwSatser->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lwSatser->topLevelItem(i);
        const QVariant v = item->data(0, Qt::UserRole);
        r.satser.push_back(MomsSats{item->text(0), v.isValid() ? v.toDouble() : 0, v.isValid()});
    }
    return r;
}

// A failed check returns with the dialog still open and before gemRedigering is reached. The
// purchase field is then set from r, so it shows the code being stored, and m_gemt gets its value
// before accept, so gemtIndeks is ready when exec returns.
void TfrmAfgift::FormCloseQuery() {
    MomsKodeRedigering r = redigering();
    const QString fejl = m_moms.tjekRedigering(r, m_redigeret);
    if (!fejl.isEmpty()) {
        VisBesked(fejl, windowTitle(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The name and the other texts go into "moms.dat" too.
    if (!FelterKanGemmes(this, AktivBeskedSvarer(), windowTitle())) return;
    txtKodeKoeb->setText(r.koebskode);
    m_gemt = m_moms.gemRedigering(r, m_redigeret);
    accept();
}

bool VisAfgift(QWidget* parent, Momskoder& moms, int indeks, double regnskabStart, KontoVaelger vaelger) {
    TfrmAfgift dlg(moms, indeks, regnskabStart, std::move(vaelger), parent);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kvist

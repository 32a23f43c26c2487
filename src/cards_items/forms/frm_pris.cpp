/*
 * Lets the user fill in one sales price of an item in a chosen currency and hands it back as a row
 * of six texts. The caller passes the item's own price, name and unit in a TPrisKilde, then either
 * loads a row with Indlaes or picks a currency and calls BeregnPris, runs the dialog, and reads
 * Raekke after OK. Until then the widgets hold the state, and m_kilde is a copy that is not
 * written back. Accounts, VAT and exchange rates come from functions in TVareMiljoe that may be
 * unset, so each is tested before its call.
 */
#include "cards_items/forms/frm_pris.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "cards_items/cards_texts.h"
#include "cards_items/forms/item_dialogs_env.h"
#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/field_characters.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

// Turns typed text into the program's amount format. Text that cannot be parsed becomes zero
// instead of an error, so the caller has to test for an empty field first if empty is to stay
// empty.
QString somBeloeb(const QString& tekst) {
    try {
        return FormatAmount4(ParseAmount4(tekst));
    } catch (const KvistError&) {
        return FormatAmount4(qint64(0));
    }
}

} // namespace

// Keeps a reference to miljoe, which must outlive the dialog. kilde is moved into m_kilde, so the
// body reads m_kilde and not the emptied parameter.
TfrmPris::TfrmPris(TVareMiljoe& miljoe, TPrisKilde kilde, bool redigerer, QWidget* parent)
    : QDialog(parent), m(miljoe), m_kilde(std::move(kilde)), m_redigerer(redigerer) {
    setObjectName(QStringLiteral("frmPris"));
    auto* g = new QGridLayout(this);
    cmbSalgsValuta = new QComboBox(this);
    cmbSalgsValuta->setObjectName(QStringLiteral("cmbSalgsValuta"));
    QStringList valutaer = m.Valutaer ? m.Valutaer() : QStringList{m_kilde.Basisvaluta};
    // The base currency is added when the list lacks it, so the item's own currency can be chosen
    // and findText below finds it.
    if (!valutaer.contains(m_kilde.Basisvaluta)) valutaer << m_kilde.Basisvaluta;
    valutaer.sort();
    cmbSalgsValuta->addItems(valutaer);
    cmbSalgsValuta->setCurrentIndex(std::max(0, int(cmbSalgsValuta->findText(m_kilde.Basisvaluta))));
    txtPris = new QLineEdit(this);
    txtPris->setObjectName(QStringLiteral("txtPris"));
    txtPris->setAlignment(Qt::AlignRight);
    // Limits the characters, not the form: "1-2,," can still be typed, which is why the text goes
    // through somBeloeb when editing ends and again in Raekke.
    txtPris->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,]*")), txtPris));
    lblKontonr = new QLabel(this);
    lblKontonr->setObjectName(QStringLiteral("lblKontonr"));
    lblKontonavn = new QLabel(this);
    lblKontonavn->setObjectName(QStringLiteral("lblKontonavn"));
    txtBetegnelse = new QLineEdit(this);
    txtBetegnelse->setObjectName(QStringLiteral("txtBetegnelse"));
    txtEnhed = new QLineEdit(this);
    txtEnhed->setObjectName(QStringLiteral("txtEnhed"));
    auto* beregn = new QPushButton(QStringLiteral("&Beregn pris i valuta"), this);
    beregn->setObjectName(QStringLiteral("btnBeregnPris"));
    // Without this the button would become the default while it has focus, and Enter would press
    // it instead of OK.
    beregn->setAutoDefault(false);
    auto* fratraek = new QPushButton(txt::FratraekMomsGenvej(), this);
    fratraek->setObjectName(QStringLiteral("btnFratraekMoms"));
    fratraek->setAutoDefault(false);
    auto* konto = new QPushButton(QStringLiteral("..."), this);
    konto->setObjectName(QStringLiteral("btnKonto"));
    konto->setToolTip(txt::VaelgKonto());
    konto->setAutoDefault(false);
    konto->setVisible(bool(m.VaelgKonto));

    const auto etiket = [this](const QString& t, QWidget* b) {
        auto* l = new QLabel(t, this);
        l->setBuddy(b);
        return l;
    };
    g->addWidget(etiket(QStringLiteral("&Valuta:"), cmbSalgsValuta), 0, 0);
    g->addWidget(cmbSalgsValuta, 0, 1);
    g->addWidget(etiket(txt::PrisPrEnhedEtiket(), txtPris), 1, 0);
    g->addWidget(txtPris, 1, 1);
    g->addWidget(new QLabel(txt::EksklMoms(), this), 1, 2);
    g->addWidget(beregn, 2, 1);
    g->addWidget(fratraek, 2, 2);
    g->addWidget(etiket(QStringLiteral("&Konto:"), konto), 3, 0);
    g->addWidget(lblKontonr, 3, 1);
    g->addWidget(konto, 3, 2);
    g->addWidget(lblKontonavn, 4, 1, 1, 2);
    g->addWidget(etiket(QStringLiteral("V&arebetegnelse:"), txtBetegnelse), 5, 0);
    g->addWidget(txtBetegnelse, 5, 1, 1, 2);
    g->addWidget(etiket(QStringLiteral("&Enhed:"), txtEnhed), 6, 0);
    g->addWidget(txtEnhed, 6, 1);
    auto* knapper = new QDialogButtonBox(this);
    auto* ok = knapper->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* annuller = knapper->addButton(QStringLiteral("Annuller"), QDialogButtonBox::RejectRole);
    annuller->setObjectName(QStringLiteral("btnAnnuller"));
    connect(knapper, &QDialogButtonBox::accepted, this, &TfrmPris::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &TfrmPris::reject);
    g->addWidget(knapper, 7, 0, 1, 3);

    connect(cmbSalgsValuta, &QComboBox::currentIndexChanged, this, &TfrmPris::valutaAendret);
    connect(txtPris, &QLineEdit::editingFinished, this, [this] { txtPris->setText(somBeloeb(txtPris->text())); });
    connect(beregn, &QPushButton::clicked, this, &TfrmPris::BeregnPris);
    connect(fratraek, &QPushButton::clicked, this, &TfrmPris::fratraekMoms);
    connect(konto, &QPushButton::clicked, this, [this] {
        QString nr = lblKontonr->text(), navn;
        if (m.VaelgKonto && m.VaelgKonto(this, nr, navn)) {
            lblKontonr->setText(nr);
            lblKontonavn->setText(navn);
        }
    });
    setWindowTitle(redigerer ? QString() : QStringLiteral("Ny pris"));
    // Called by hand because the first currency was set before the signal was connected; it fills
    // and locks the base currency's texts and sets the title when a row is edited.
    valutaAendret();
}

void TfrmPris::SaetValuta(const QString& valuta) {
    const int i = cmbSalgsValuta->findText(valuta);
    if (i >= 0) cmbSalgsValuta->setCurrentIndex(i);
}

// The currency goes first, since changing it can run valutaAendret and overwrite designation and
// unit; the row's own texts then replace them. The last call is needed when the currency was
// already the chosen one and no signal came. The VAT code at position 4 is passed over, because
// Raekke looks it up again from the account.
void TfrmPris::Indlaes(const QStringList& r) {
    SaetValuta(r.value(0));
    txtPris->setText(r.value(1));
    txtBetegnelse->setText(r.value(2));
    lblKontonr->setText(r.value(3));
    if (m.KontoNavn && TryParseInteger(r.value(3))) lblKontonavn->setText(m.KontoNavn(r.value(3)));
    txtEnhed->setText(r.value(5));
    valutaAendret();
}

// In the base currency, designation and unit follow the item and are locked. Moving to another
// currency unlocks them and leaves the item's texts there as a starting point.
void TfrmPris::valutaAendret() {
    const bool basis = cmbSalgsValuta->currentText() == m_kilde.Basisvaluta;
    if (basis) {
        txtBetegnelse->setText(m_kilde.Navn);
        txtEnhed->setText(m_kilde.Enhed);
    }
    txtBetegnelse->setEnabled(!basis);
    txtEnhed->setEnabled(!basis);
    if (m_redigerer)
        setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {QStringLiteral("salgspris i ") + cmbSalgsValuta->currentText()}));
}

void TfrmPris::BeregnPris() {
    // The base price as the editor shows it: its digits, in hundredths.
    const QString cifre = CifreSomTal(m_kilde.Basispris);
    // The digits carry no sign, so it is put back here: "-12,50" gives 1250 and then -1250. The
    // text must have two decimals for the digits to be hundredths. No readable digits count as 0.
    const qint64 oere = TryParseInteger(cifre).value_or(0) * (m_kilde.Basispris.trimmed().startsWith(u'-') ? -1 : 1);
    // With no conversion function the base price is put in unconverted.
    if (!m.Omregn) {
        txtPris->setText(FormatAmount(oere));
        return;
    }
    try {
        txtPris->setText(m.Omregn(FormatAmount(oere), m_kilde.Basisvaluta, cmbSalgsValuta->currentText()));
    } catch (const AbortError&) {
        // No rate given: the price stays.
    }
}

void TfrmPris::fratraekMoms() {
    BeskedSvarer& s = m.svarer();
    if (lblKontonr->text().isEmpty()) {
        s.Besked(QStringLiteral("Du skal angive en konto, før moms kan fratrækkes, da %1 skal vide hvilken momssats, "
                                "der skal anvendes.")
                     .arg(QStringLiteral("Kvistborg")),
                 QStringLiteral("Momssats"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!TryParseInteger(lblKontonr->text())) return;
    qint64 p = 0;
    try {
        p = ParseAmount4(txtPris->text());
    } catch (const KvistError&) {
        p = 0;
    }
    // The rate stays 0 when a function is unset or the lookup fails; nothing is then taken off and
    // the price is only reformatted.
    qint64 r = 0;
    try {
        if (m.KontoMomskode && m.Momssats) r = m.Momssats(m.KontoMomskode(lblKontonr->text()));
    } catch (const KvistError&) {
        r = 0;
    }
    // The price includes VAT, so the share to remove is r / (r + 1000000), where 1000000 stands
    // for the whole net price. With p = 1250 and r = 250000 that is 250, leaving 1000. long double
    // keeps the product p * r from overflowing qint64, and the result is rounded once.
    txtPris->setText(FormatAmount4(p - RoundHalfEven(static_cast<long double>(p) * r / (r + 1000000))));
}

// The order of the six texts must match Indlaes and the columns of the item editor's price list.
// An empty price stays empty and does not become zero.
QStringList TfrmPris::Raekke() const {
    const QString konto = lblKontonr->text();
    const QString pris = txtPris->text().trimmed().isEmpty() ? QString() : somBeloeb(txtPris->text());
    const QString moms = m.KontoMomskode && TryParseInteger(konto) ? m.KontoMomskode(konto) : QString();
    return {cmbSalgsValuta->currentText(), pris, txtBetegnelse->text(), konto, moms, txtEnhed->text()};
}

void TfrmPris::accept() {
    // The price's texts go into the item's record of "varer.dat".
    if (!FelterKanGemmes(this, m.svarer())) return;
    const QString valuta = cmbSalgsValuta->currentText();
    // One price per currency: a row with the same currency keeps the dialog open. The row being
    // changed is skipped so it may keep its own currency; for a new row ValgtRaekke is -1, which
    // matches no index, so all rows are compared.
    for (int i = 0; i < m_kilde.Valutaer.size(); ++i)
        if (i != m_kilde.ValgtRaekke && m_kilde.Valutaer.at(i) == valuta) {
            m.svarer().Besked(QStringLiteral("Der er allerede oprettet en pris i valutaen %1.").arg(valuta),
                              QStringLiteral("Fejl"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    QDialog::accept();
}

} // namespace kvist

/*
 * Runs the dialog for making or editing one account. The constructor builds the fields,
 * FyldFraRaekke loads an existing row into them, and VisFelter shows the ones that suit the chosen
 * type. On OK, done() collects the fields through Indtastning, puts them through the checks and
 * hands them to GemKonto; a failed check or save leaves the dialog open with its input. The type
 * steers both the visible fields and the usage words, so it must be set before the values that
 * depend on it.
 */
#include "ledger/forms/frm_konto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// Takes five digits at most; the validator refuses signs, letters and separators as they are
// typed, but lets the field be empty.
QLineEdit* talFelt(const char* navn, QWidget* parent) {
    auto* f = navngiv(new QLineEdit(parent), navn);
    f->setMaxLength(5);
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f));
    return f;
}

QLabel* etiket(const QString& tekst, QWidget* ven, QWidget* parent) {
    auto* l = new QLabel(tekst, parent);
    l->setBuddy(ven);
    return l;
}

} // namespace

TfrmKonto::TfrmKonto(Kontoplan& kontoplan, RegnskabsEgenskaber& egenskaber, const RegnskabsTilstand& tilstand,
                     const QString& mappe, double slutDato, bool ny, QWidget* parent)
    : QDialog(parent), m_kontoplan(kontoplan), m_egenskaber(egenskaber), m_tilstand(tilstand), m_mappe(mappe),
      m_slutDato(slutDato), m_ny(ny), m_fil(KontoplanFilLinjer::laes(mappe)) {
    setObjectName(QStringLiteral("frmKonto"));
    SetFormFonts(this);

    txtKontoNr = talFelt("txtKontoNr", this);
    txtNavn = navngiv(new QLineEdit(this), "txtNavn");
    txtNavn->setMaxLength(40);
    cmbKontotype = navngiv(new QComboBox(this), "cmbKontotype");
    cmbKontotype->addItems(KontoTypeNavne());
    cmbMoms = navngiv(new QComboBox(this), "cmbMoms");
    cmbMoms->addItems(egenskaber.Moms.UdfyldMomskoder(tilstand.IngenMoms));
    txtFra = talFelt("txtFra", this);
    lblTil = navngiv(new QLabel(QStringLiteral("til"), this), "lblTil");
    lblTilKonto = navngiv(new QLabel(this), "lblTilKonto");
    cmbGenvej = navngiv(new QComboBox(this), "cmbGenvej");
    cmbGenvej->addItems(GenvejBogstaver());
    // Budgets are typed on the budget page.
    txtBudget = navngiv(new QLineEdit(this), "txtBudget");
    txtBudget->setEnabled(false);
    cmbAfd = navngiv(new QComboBox(this), "cmbAfd");
    cmbAfd->setEditable(true);
    // Entry 0 is blank, and VisFelter returns to it when the field is hidden. Empty names in the
    // list are skipped, so they add no further blank entries.
    cmbAfd->addItem(QString());
    for (const QString& a : egenskaber.AfdelingsListe)
        if (!a.isEmpty()) cmbAfd->addItem(a);
    cmbAnvendelse = navngiv(new QComboBox(this), "cmbAnvendelse");
    // Its entries change with the type ("Passiver/indtægter" for Sum): it is as wide as the widest
    // word of any type from the start, so the layout never squeezes a longer word that comes later.
    cmbAnvendelse->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    int anvendelseBredde = 0;
    // The size hint follows the current entries, so each type's words are put in and measured in
    // turn. Widths of 90, 120 and 100 would give a minimum of 120.
    for (int type = 0; type < KontoTypeNavne().size(); ++type) {
        AccountUsageFill(type);
        anvendelseBredde = std::max(anvendelseBredde, cmbAnvendelse->sizeHint().width());
    }
    cmbAnvendelse->setMinimumWidth(anvendelseBredde);
    panNiveau = navngiv(new QWidget(this), "panNiveau");
    cmbNiveau = navngiv(new QComboBox(panNiveau), "cmbNiveau");
    cmbNiveau->addItems(NiveauNavne());
    // The second level is the default; FyldFraRaekke falls back to it too when the row's level is
    // not in the list.
    cmbNiveau->setCurrentIndex(1);
    auto* niveau = new QHBoxLayout(panNiveau);
    niveau->setContentsMargins(0, 0, 0, 0);
    niveau->addWidget(new QLabel(QStringLiteral("Niveau:"), panNiveau));
    niveau->addWidget(cmbNiveau);

    grpStatus = navngiv(new QGroupBox(QStringLiteral(" Status "), this), "grpStatus");
    lblSidstePostering = navngiv(new QLabel(QStringLiteral("-"), grpStatus), "lblSidstePostering");
    lblAntalPoster = navngiv(new QLabel(QStringLiteral("-"), grpStatus), "lblAntalPoster");
    lblSaldo = navngiv(new QLabel(QStringLiteral("-"), grpStatus), "lblSaldo");
    m_lblSidste = new QLabel(QStringLiteral("Sidste postering:"), grpStatus);
    m_lblAntal = new QLabel(QStringLiteral("Antal poster:"), grpStatus);
    auto* status = new QGridLayout(grpStatus);
    status->addWidget(m_lblSidste, 0, 0);
    status->addWidget(lblSidstePostering, 0, 1);
    status->addWidget(m_lblAntal, 1, 0);
    status->addWidget(lblAntalPoster, 1, 1);
    status->addWidget(new QLabel(QStringLiteral("Saldo:"), grpStatus), 2, 0);
    status->addWidget(lblSaldo, 2, 1);

    QHBoxLayout* knapper = okAnnullerRaekke(this, btnOK, btnAnnuller);

    auto* felter = new QGridLayout;
    // rk++ stands at the last widget of a grid row, so the label and fields before it share that
    // row.
    int rk = 0;
    felter->addWidget(navngiv(etiket(txt::KontoNr() + QLatin1Char(':'), txtKontoNr, this), "lblNr"), rk, 0);
    felter->addWidget(txtKontoNr, rk++, 1);
    felter->addWidget(navngiv(etiket(QStringLiteral("&") + txt::Kontonavn() + QLatin1Char(':'), txtNavn, this),
                              "lblNavn"),
                      rk, 0);
    felter->addWidget(txtNavn, rk++, 1, 1, 3);
    felter->addWidget(etiket(QStringLiteral("Kontotype:"), cmbKontotype, this), rk, 0);
    felter->addWidget(cmbKontotype, rk++, 1);
    felter->addWidget(m_lblMoms = etiket(QStringLiteral("Momskode:"), cmbMoms, this), rk, 0);
    felter->addWidget(cmbMoms, rk++, 1);
    felter->addWidget(m_lblFra = etiket(QStringLiteral("Sum fra konto:"), txtFra, this), rk, 0);
    felter->addWidget(txtFra, rk, 1);
    felter->addWidget(lblTil, rk, 2);
    felter->addWidget(lblTilKonto, rk++, 3);
    felter->addWidget(panNiveau, rk++, 1, 1, 3);
    felter->addWidget(m_lblGenvej = etiket(QStringLiteral("Genvej:"), cmbGenvej, this), rk, 0);
    felter->addWidget(cmbGenvej, rk++, 1);
    felter->addWidget(m_lblBudget = etiket(QStringLiteral("Budget:"), txtBudget, this), rk, 0);
    felter->addWidget(txtBudget, rk++, 1);
    felter->addWidget(m_lblAfd = etiket(QStringLiteral("Afdeling:"), cmbAfd, this), rk, 0);
    felter->addWidget(cmbAfd, rk++, 1);
    felter->addWidget(etiket(QStringLiteral("Anvendelse:"), cmbAnvendelse, this), rk, 0);
    felter->addWidget(cmbAnvendelse, rk++, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felter);
    layout->addWidget(grpStatus);
    layout->addLayout(knapper);

    // The measuring loop left the last type's words behind; this puts back those of type 0.
    AccountUsageFill(0);
    // Connected this late because adding the type names already changes the current index, and
    // VisFelter would then touch widgets not yet made.
    connect(cmbKontotype, &QComboBox::currentIndexChanged, this, [this] { VisFelter(); });
    // A sum runs up to the account itself, so the end of the range follows the number as it is
    // typed.
    connect(txtKontoNr, &QLineEdit::textChanged, lblTilKonto, &QLabel::setText);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    VisFelter();
}

// The type is set ahead of the other choices, because changing it runs VisFelter, which resets
// hidden boxes and refills the usage words. A locked number is also remembered in m_nrLaast, so
// that Indtastning can pass it on.
void TfrmKonto::FyldFraRaekke(const TKontoplanRaekke& r, bool harPosteringer, bool typeAendres,
                              qint64 antalPoster, double sidstePostering) {
    m_gammeltNr = r.caption;
    m_raekkeType = r.sub[kkType];
    m_saldo = r.sub[kkSaldo];
    m_nrLaast = harPosteringer;
    txtKontoNr->setText(r.caption);
    txtKontoNr->setEnabled(!harPosteringer);
    txtNavn->setText(r.sub[kkNavn]);
    cmbKontotype->setCurrentIndex(KontotypeIndeks(r.sub[kkType]));
    cmbKontotype->setEnabled(typeAendres);
    txtFra->setText(r.sub[kkSumFra]);
    // Wants the whole text in the same case; without a match the entry given as ellers is chosen.
    const auto vaelg = [](QComboBox* c, const QString& tekst, int ellers) {
        const int i = c->findText(tekst, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        c->setCurrentIndex(i >= 0 ? i : ellers);
    };
    vaelg(cmbMoms, r.sub[kkMoms], 0);
    vaelg(cmbGenvej, r.sub[kkGenvej], 0);
    txtBudget->setText(r.sub[kkBudget]);
    cmbAfd->setCurrentText(r.sub[kkAfdeling]);
    // Needed although VisFelter does the same: setting the type to the index it already has raises
    // no signal.
    AccountUsageFill(cmbKontotype->currentIndex());
    vaelg(cmbAnvendelse, r.sub[kkAnvendelse], 0);
    vaelg(cmbNiveau, r.sub[kkNiveau], 1);
    if (sidstePostering > 0) lblSidstePostering->setText(DateTimeToStr(sidstePostering));
    lblAntalPoster->setText(QString::number(antalPoster));
    lblSaldo->setText(r.sub[kkSaldo].isEmpty() ? QStringLiteral("-") : r.sub[kkSaldo]);
    // Read back from the fields after the fallbacks above, so an untouched name gives Indtastning
    // the same text as start and current value.
    m_navnVedStart = txtNavn->text();
    m_momsVedStart = cmbMoms->currentText();
    m_budgetVedStart = txtBudget->text();
}

// Keeps the position, not the word: with entry 1 chosen, entry 1 of the new type's words is chosen
// next. clear() drops the index, so it is saved first; -1 counts as 0.
void TfrmKonto::AccountUsageFill(int type) {
    const int i = std::max(0, cmbAnvendelse->currentIndex());
    cmbAnvendelse->clear();
    cmbAnvendelse->addItems(AnvendelsesOrd(type));
    cmbAnvendelse->setCurrentIndex(i);
}

// Types 0 and 1 show VAT, shortcut, budget and department, type 2 the sum range and level, and
// type 3 neither group nor the status box. VAT is also hidden when IngenMoms is set.
void TfrmKonto::VisFelter() {
    const int t = cmbKontotype->currentIndex();
    const bool driftStatus = t <= 1;
    const bool sum = t == 2;
    const auto vis = [](QWidget* w, QLabel* l, bool synlig) {
        w->setVisible(synlig);
        if (l) l->setVisible(synlig);
    };
    vis(cmbMoms, m_lblMoms, driftStatus && !m_tilstand.IngenMoms);
    vis(cmbGenvej, m_lblGenvej, driftStatus);
    vis(txtBudget, m_lblBudget, driftStatus);
    vis(cmbAfd, m_lblAfd, driftStatus);
    vis(txtFra, m_lblFra, sum);
    vis(lblTil, nullptr, sum);
    vis(lblTilKonto, nullptr, sum);
    vis(panNiveau, nullptr, sum);
    // A hidden choice saves nothing.
    if (cmbMoms->isHidden()) cmbMoms->setCurrentIndex(0);
    // isHidden() tells what was hidden on purpose. isVisible() is false for all fields until the
    // dialog is on screen, so testing that would reset choices that are about to be shown.
    if (cmbGenvej->isHidden()) cmbGenvej->setCurrentIndex(0);
    if (cmbAfd->isHidden()) cmbAfd->setCurrentIndex(0);
    grpStatus->setVisible(t != 3);
    vis(lblSidstePostering, m_lblSidste, driftStatus);
    vis(lblAntalPoster, m_lblAntal, driftStatus);
    AccountUsageFill(t);
}

// The title uses m_gammeltNr, so FyldFraRaekke must run before an existing account is shown.
void TfrmKonto::showEvent(QShowEvent* e) {
    setWindowTitle(m_ny ? txt::NyKonto()
                        : txt::Udfyld(txt::EgenskaberFor(), {QStringLiteral("Konto ") + m_gammeltNr}));
    GivPladsTilTitlen(this);
    VisFelter();
    QDialog::showEvent(e);
}

// Takes one snapshot, so the checks and the save see the same values. A box with nothing chosen
// has index -1, which becomes 0 for usage and level; the type index is passed on as it is.
KontoIndtastning TfrmKonto::Indtastning() const {
    KontoIndtastning k;
    k.Ny = m_ny;
    k.Nr = txtKontoNr->text();
    k.GammeltNr = m_gammeltNr;
    k.NrLaast = m_nrLaast;
    k.Navn = txtNavn->text();
    k.Type = cmbKontotype->currentIndex();
    k.RaekkeType = m_raekkeType;
    k.Moms = cmbMoms->currentText();
    k.SumFra = txtFra->text();
    k.Genvej = cmbGenvej->currentText();
    k.Afdeling = cmbAfd->currentText();
    k.Budget = txtBudget->text();
    k.Anvendelse = std::max(0, cmbAnvendelse->currentIndex());
    k.Niveau = std::max(0, cmbNiveau->currentIndex());
    k.Saldo = m_saldo;
    k.NavnVedStart = m_navnVedStart;
    k.MomsVedStart = m_momsVedStart;
    k.BudgetVedStart = m_budgetVedStart;
    return k;
}

// OK closes only when every check passes and the chart is written.
void TfrmKonto::done(int r) {
    if (r != QDialog::Accepted) {
        QDialog::done(r);
        return;
    }
    BeskedSvarer& svarer = m_svarer ? *m_svarer : AktivBeskedSvarer();
    // Every text goes into "kontoplan.dat".
    if (!FelterKanGemmes(this, svarer)) return;
    const KontoIndtastning k = Indtastning();
    // TjekNytAar may fill this when a new year is linked; otherwise GemKonto receives it empty.
    QString kopiMappe;
    // The checks stop at the first that fails; returning without QDialog::done keeps the dialog
    // open with what was typed.
    if (!TjekKonto(k, m_fil, m_kontoplan, m_egenskaber, svarer)) return;
    if (m_tilstand.NytAarTilknyttet && !TjekNytAar(k, m_tilstand, svarer, kopiMappe)) return;
    if (!TjekMomsAnvendelse(k, m_egenskaber, svarer)) return;
    try {
        // Lives inside the try block, so it is destroyed before the catch shows its message.
        Timeglas timeglas;
        m_afstemAendret = GemKonto(k, m_fil, m_kontoplan, m_egenskaber, m_mappe, m_slutDato, kopiMappe, svarer);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    QDialog::done(r);
}

} // namespace kvist

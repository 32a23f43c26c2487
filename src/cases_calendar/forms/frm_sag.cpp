/*
 * Edits one case, held as a line of comma text, in a dialog, and puts the result back in the case
 * list. The constructor splits the line into m_felter and fills the fields; OK checks the
 * characters, the group and the number in turn, and Linje joins the fields into a line again.
 * RedigerSag runs the whole course and is where the group and the line are stored. Linje depends
 * on the number that a successful OK leaves in m_nr, so it is called only after the dialog was
 * accepted. The context is held by reference and must outlive the dialog.
 */
#include "cases_calendar/forms/frm_sag.h"
#include "cases_calendar/forms/case_pictures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "cards_items/card_editor.h"
#include "cards_items/forms/document_list.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/cases_texts.h"
#include "cases_calendar/forms/contact_list.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "foundation/user_names.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"

namespace kvist {

namespace {

// The zero text is more than decoration: Linje reads the amounts back from the labels, so a new
// case is stored with the texts set here.
QLabel* beloebLabel(const char* navn, QWidget* parent) {
    auto* l = navngiv(new QLabel(txt::NulBeloeb(), parent), navn);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A status group: Debet, Kredit, Saldo and % beside their values.
QGroupBox* statusGruppe(const QString& titel, const char* navn, QLabel* debet, QLabel* kredit, QLabel* saldo,
                        QLabel* procent, QWidget* parent) {
    auto* boks = navngiv(new QGroupBox(titel, parent), navn);
    auto* form = new QFormLayout(boks);
    form->addRow(txt::Debet(), debet);
    form->addRow(txt::Kredit(), kredit);
    form->addRow(txt::Saldo(), saldo);
    form->addRow(txt::Procent(), procent);
    return boks;
}

} // namespace

TfrmSag::TfrmSag(TSagsKontekst& kontekst, int index, QWidget* parent) : QDialog(parent), m_k(kontekst) {
    setObjectName(QStringLiteral("frmSag"));
    // Sager is used without a test here; RedigerSag turns away a null one before it creates the
    // dialog.
    SagLister& sager = *m_k.Sager;
    // An index outside the list, not just -1, opens the dialog as a new case.
    m_redigerer = index >= 0 && index < sager.SagListe.size();
    m_index = m_redigerer ? index : -1;

    txtNr = navngiv(new QLineEdit(this), "txtNr");
    // The pattern also accepts an empty field; whether the number can be used is decided by
    // TjekSagsnr on OK.
    txtNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNr));
    txtNr->setMaxLength(10);
    txtNavn = navngiv(new QLineEdit(this), "txtNavn");
    cmbGruppe = navngiv(new QComboBox(this), "cmbGruppe");
    cmbGruppe->setEditable(true);
    // A typed group is not added to the box by Enter; a new one is created in RedigerSag after OK.
    // The empty first item stands for no group.
    cmbGruppe->setInsertPolicy(QComboBox::NoInsert);
    cmbGruppe->addItem(QString());
    cmbGruppe->addItems(sager.Sagsgrupper);
    txtDebitor = navngiv(new QLineEdit(this), "txtDebitor");
    txtDebitor->setMaxLength(10);
    txbDebitor = navngiv(new QLabel(this), "txbDebitor");

    lblDebet = beloebLabel("lblDebet", this);
    lblKredit = beloebLabel("lblKredit", this);
    lblSaldo = beloebLabel("lblSaldo", this);
    lblProcent = beloebLabel("lblProcent", this);
    lblProcent->setText(txt::NulProcent());
    lblDebIalt = beloebLabel("lblDebIalt", this);
    lblKredIalt = beloebLabel("lblKredIalt", this);
    lblSaldoIalt = beloebLabel("lblSaldoIalt", this);
    lblProcentIalt = beloebLabel("lblProcentIalt", this);
    lblProcentIalt->setText(txt::NulProcent());

    pagSag = navngiv(new QTabWidget(this), "pagSag");
    // The lists get a function rather than a reference, so they can ask for the answerer that is
    // active when they need it.
    const auto svarer = []() -> BeskedSvarer& { return AktivBeskedSvarer(); };
    m_kontakter = new TKontaktliste(svarer, pagSag);
    pagSag->addTab(m_kontakter, QStringLiteral("Kontakter"));
    m_dok = new TDokumentliste(svarer, pagSag);
    m_dok->layout()->setContentsMargins(9, 9, 9, 9);
    pagSag->addTab(m_dok, QStringLiteral("Dokumenter"));
    memNoter = navngiv(new QPlainTextEdit(pagSag), "memNoter");
    memNoter->setTabChangesFocus(true);
    pagSag->addTab(memNoter, txt::NoterFane());

    // Sets btnOK and btnAnnuller, which are null until now and are connected further down.
    QHBoxLayout* knapper = okAnnullerRaekke(this, btnOK, btnAnnuller);

    auto* felter = new QFormLayout;
    const auto etiket = [this](const QString& tekst, QWidget* buddy) {
        auto* l = new QLabel(tekst, this);
        l->setBuddy(buddy);
        return l;
    };
    felter->addRow(etiket(QStringLiteral("N&r.:"), txtNr), txtNr);
    felter->addRow(etiket(QStringLiteral("&Navn:"), txtNavn), txtNavn);
    felter->addRow(etiket(QStringLiteral("&Gruppe:"), cmbGruppe), cmbGruppe);
    auto* debitor = new QHBoxLayout;
    debitor->addWidget(txtDebitor);
    debitor->addWidget(txbDebitor, 1);
    // The customer is typed or picked among the debtor cards.
    btnDebitor = knap(txt::DebitorGenvej(), "btnDebitor", this);
    btnDebitor->setIcon(Sagsbillede(TSagsbillede::Debitor));
    btnDebitor->setEnabled(KortvalgKontekst().Kort != nullptr);
    connect(btnDebitor, &QPushButton::clicked, this, [this] {
        const std::optional<QString> linje = VaelgKort(this, KraevetDebitor, txtDebitor->text().trimmed());
        // No line or an empty one leaves the typed number alone. Otherwise the new text fires
        // textChanged, which updates the name beside it.
        if (linje && !linje->isEmpty()) txtDebitor->setText(HentFelt(*linje, 0));
    });
    felter->addRow(btnDebitor, debitor);

    auto* status = new QHBoxLayout;
    status->addWidget(
        statusGruppe(txt::StatusDetteAar(), "grpStatus", lblDebet, lblKredit, lblSaldo, lblProcent, this));
    status->addWidget(statusGruppe(txt::StatusInklTidligereAar(), "grpStatusIalt", lblDebIalt, lblKredIalt,
                                   lblSaldoIalt, lblProcentIalt, this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felter);
    layout->addLayout(status);
    layout->addWidget(pagSag, 1);
    layout->addLayout(knapper);

    connect(btnOK, &QPushButton::clicked, this, &TfrmSag::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtDebitor, &QLineEdit::textChanged, this, &TfrmSag::visDebitornavn);

    if (!m_redigerer) {
        setWindowTitle(txt::NyOrd() + QLatin1Char(' ') + txt::SagLille());
        // Empty fields stand in for a stored line, so the reads of contacts and documents below
        // work for a new case too.
        m_felter = QStringList(SagAntalFelter, QString());
        if (!m_k.ForvalgtGruppe.isEmpty()) cmbGruppe->setEditText(m_k.ForvalgtGruppe);
    } else {
        m_felter = LeesKommatekst(sager.SagListe.at(m_index));
        // A shorter line is padded, since the fields are then read by index without further
        // checks.
        while (m_felter.size() < SagAntalFelter)
            m_felter.append(QString());
        setWindowTitle(txt::Udfyld(txt::EgenskaberFor(), {m_felter[sfNavn]}));
        txtNr->setText(m_felter[sfNr]);
        txtNavn->setText(m_felter[sfNavn]);
        cmbGruppe->setEditText(m_felter[sfGruppe]);
        // The notes are comma text inside a comma text field: the outer split gave the field, this
        // one gives its lines. Linje does the reverse.
        const QStringList noter = LeesKommatekst(m_felter[sfNoter]);
        memNoter->setPlainText(noter.join(QLatin1Char('\n')));
        txtDebitor->setText(m_felter[sfDebitor]);
        // Relies on the four totals being neighbours from sfDebet on, in this order; Linje writes
        // them in the same order. An empty field keeps the label's zero text.
        QLabel* const aaret[] = {lblDebet, lblKredit, lblSaldo, lblProcent};
        for (int i = 0; i < 4; ++i)
            if (!m_felter[sfDebet + i].isEmpty()) aaret[i]->setText(m_felter[sfDebet + i]);
        const SagsTotaler ialt = TotalerInklTidligere(m_felter);
        lblDebIalt->setText(ialt.Debet);
        lblKredIalt->setText(ialt.Kredit);
        lblSaldoIalt->setText(ialt.Saldo);
        lblProcentIalt->setText(ialt.Procent);
        // A case with postings keeps its number: they carry it.
        txtNr->setEnabled(ialt.Debet == txt::NulBeloeb() && ialt.Kredit == txt::NulBeloeb());
        // A stored number that cannot be parsed counts as 0.
        m_foerNr = TryParseInteger(m_felter[sfNr]).value_or(0);
    }
    // The contacts and the documents (pointed at this data folder's copies; a file that is gone is
    // told and left out); the contacts page first.
    m_kontakter->Indlaes(m_felter[sfKontakter]);
    m_dok->Indlaes(m_felter[sfDokumenter]);
    pagSag->setCurrentWidget(m_kontakter);
    // Called by hand because textChanged does not fire when the debtor field was empty and stays
    // so.
    visDebitornavn();
    SetFormFonts(this);
    resize(460, 420);
}

TfrmSag::~TfrmSag() = default;

void TfrmSag::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come more than once, and a later one must not overwrite a number the user
    // has typed or move the focus.
    if (m_vist) return;
    m_vist = true;
    if (m_redigerer) {
        txtNavn->setFocus();
    } else {
        // This is a suggestion only; the number is taken when OK is pressed.
        txtNr->setText(QString::number(LavesteLedigeSagsnr(*m_k.Sager)));
        txtNr->setFocus();
        txtNr->selectAll();
    }
}

void TfrmSag::visDebitornavn() {
    const QString navn = m_k.Debitornavn ? m_k.Debitornavn(txtDebitor->text().trimmed()) : QString();
    txbDebitor->setText(navn);
    txbDebitor->setToolTip(navn);
}

// Each failed check returns with the dialog still open, and the number is taken last, so a refused
// group or number uses none up.
void TfrmSag::btnOKClick() {
    // Every text goes into "sager.dat"; a group typed is a group of the set whatever its letter
    // case, or a new one by the names table.
    if (!FelterKanGemmes(this, AktivBeskedSvarer())) return;
    const std::optional<QString> gruppe =
        GruppeIFelt(Navneart::Sagsgruppe, cmbGruppe->currentText(), m_k.Sager->Sagsgrupper, txt::Fejl(), AktivBeskedSvarer());
    if (!gruppe) {
        cmbGruppe->setFocus();
        return;
    }
    // Linje reads the group from the box, so the spelling GruppeIFelt settled on has to be put
    // there.
    if (*gruppe != cmbGruppe->currentText()) cmbGruppe->setEditText(*gruppe);
    // The check also fills m_nr, the number Linje will write. An existing case passes the number
    // it was opened with, a new one 0.
    const QString fejl = TjekSagsnr(txtNr->text(), m_redigerer ? m_foerNr : 0, *m_k.Sager, m_nr);
    if (!fejl.isEmpty()) {
        VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONWARNING);
        txtNr->setFocus();
        return;
    }
    // A number given is never given again: it is stored before the case is.
    if (!m_redigerer || m_nr != m_foerNr) {
        try {
            // Skipped when an edited case keeps its number: opened as 5 and left at 5, nothing is
            // taken; changed to 7, the 7 is. If this fails, the dialog stays open and the case is
            // not stored.
            TagSagsnr(m_k.Mappe, *m_k.Sager, m_nr);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    accept();
}

// The order here is the stored format and must match the sf indexes used on reading. The
// documents, for instance, come eleventh, which is index 10 in GemteDokumenter.
QString TfrmSag::Linje() const {
    QStringList felter;
    // The number as it was checked and given ("05" is case 5).
    felter << QString::number(m_nr) << txtNavn->text() << cmbGruppe->currentText();
    felter << m_kontakter->Felt();
    const QString noter = memNoter->toPlainText();
    // Empty notes are written as an empty field without going through the comma text functions.
    felter << (noter.isEmpty() ? QString() : SkrivKommatekst(DelILinjer(noter)));
    felter << lblDebet->text() << lblKredit->text() << lblSaldo->text() << lblProcent->text();
    felter << txtDebitor->text() << m_dok->Felt();
    // The totals of earlier years have no field to edit, so they are copied from the opened line.
    // An edited case thus has 13 fields and a new one 11.
    if (m_redigerer) felter << m_felter[sfDebetTidligere] << m_felter[sfKreditTidligere];
    return SkrivKommatekst(felter);
}

bool RedigerSag(QWidget* parent, TSagsKontekst& k, int index, QString* nr) {
    if (!k.Sager) return false;
    if (k.NytAarTilknyttet)
        VisBesked(txt::NytRegnskabOverfoeresIkke(), txt::Information(), MB_OK | MB_ICONINFORMATION);
    TfrmSag dlg(k, index, parent);
    PlacerOverEjer(dlg);
    if (dlg.exec() != QDialog::Accepted) {
        // The copies attached meanwhile go again, unless the stored case names them.
        dlg.Dokumentliste()->FjernUgemte(dlg.GemteDokumenter());
        return false;
    }
    const QString gruppe = dlg.cmbGruppe->currentText();
    if (TilfoejSagsgruppe(*k.Sager, gruppe)) {
        try {
            // If the groups cannot be saved the user is told, but the case is still stored with
            // its group.
            GemSagsgrupper(k.Mappe, *k.Sager);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    const QString linje = dlg.Linje();
    // This changes the list in memory; SagerAendret then tells the owner that it has to be
    // written.
    GemSagslinje(*k.Sager, index, linje);
    if (k.SagerAendret) k.SagerAendret();
    // Taken from the finished line, so the caller gets the number as stored: "05" typed comes back
    // as "5".
    if (nr) *nr = HentFoersteFelt(linje);
    return true;
}

} // namespace kvist

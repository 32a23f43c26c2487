/*
 * Runs the dialog that makes a new accounting year or closes the current one. KoerAfslutHandling
 * checks the set, picks one of three modes and fills in missing settings, and VisAfslut then shows
 * the dialog modally. The dialog fills its fields from the open set, and once it is on screen
 * FormShow gives the warning and adapts the fields to the mode. OK either gathers the fields for
 * KoerAarsafslutning or, when a new year is already linked, hands the VAT choice to the
 * afslutMedNytAar callback. The mode is fixed for the dialog's lifetime and decides what may be
 * edited and when OK is on.
 */
#include "lifecycle/forms/frm_afslut.h"

#include <QCheckBox>
#include <QDir>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/hourglass.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/lookups.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/close_backup.h"
#include "lifecycle/forms/frm_aabn.h"
#include "lifecycle/forms/frm_e_fane.h"
#include "lifecycle/next_year_commands.h"
#include "lifecycle/year_end_texts.h"
#include "platform/gui/date_key.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The info text as a label shows it: the line breaks of the text become the label's.
QString somLinjer(QString tekst) {
    // The pairs must go first: with lone returns replaced first, "a\r\nb" would become "a\n\nb"
    // and show an empty line between the two.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return tekst;
}

} // namespace

// The set is held by reference and must outlive the dialog, while the settings are kept as the
// dialog's own copy. Widgets, layout and connections have to be in place before FormCreate runs,
// since it writes to the widgets and relies on their signals.
TfrmAfslut::TfrmAfslut(QWidget* parent, TRegnskab& regnskab, int tilstand, TAfslutOmgivelser omgivelser)
    : QDialog(parent), m_regnskab(regnskab), m_tilstand(tilstand), m_omgivelser(std::move(omgivelser)) {
    setObjectName(QStringLiteral("frmAfslut"));
    lblInfo = navngiv(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    dtpStart = efane::dato("dtpStart", this);
    dtpSlut = efane::dato("dtpSlut", this);
    txtNavn = navngiv(new QLineEdit(this), "txtNavn");
    btnResultat = knap(txt::AfslutOverfoerResultat(), "btnResultat", this);
    lblResultatKontonr = navngiv(new QLabel(this), "lblResultatKontonr");
    lblResultatKontonavn = navngiv(new QLabel(this), "lblResultatKontonavn");
    // The VAT widgets are children of this panel, so hiding it takes the whole VAT row away, and
    // btnOkClick can read the panel's state as the answer to whether VAT applies.
    panMoms = navngiv(new QWidget(this), "panMoms");
    chkOverfoerMoms = navngiv(new QCheckBox(txt::AfslutOverfoerMoms(), panMoms), "chkOverfoerMoms");
    btnMoms = knap(QStringLiteral("..."), "btnMoms", panMoms);
    lblMomsKontonr = navngiv(new QLabel(panMoms), "lblMomsKontonr");
    lblMomsKontonavn = navngiv(new QLabel(panMoms), "lblMomsKontonavn");
    btnOk = knap(QStringLiteral("OK"), "btnOk", this, true);
    btnAnnuller = knap(QStringLiteral("Annuller"), "btnAnnuller", this);
    // Enter makes a new year, but never closes this one.
    (m_tilstand == AfslutNytAar ? btnOk : btnAnnuller)->setDefault(true);

    auto* form = new QFormLayout;
    auto* lblStart = new QLabel(txt::AfslutNytAarFra(), this);
    lblStart->setBuddy(dtpStart);
    auto* lblSlut = new QLabel(txt::AfslutTil(), this);
    lblSlut->setBuddy(dtpSlut);
    auto* periode = new QHBoxLayout;
    periode->addWidget(dtpStart);
    periode->addWidget(lblSlut);
    periode->addWidget(dtpSlut);
    periode->addStretch();
    form->addRow(lblStart, periode);
    auto* lblNavn = new QLabel(txt::AfslutNytNavn(), this);
    lblNavn->setBuddy(txtNavn);
    form->addRow(lblNavn, txtNavn);
    auto* resultat = new QHBoxLayout;
    resultat->addWidget(lblResultatKontonr);
    resultat->addWidget(lblResultatKontonavn, 1);
    form->addRow(btnResultat, resultat);
    auto* moms = new QHBoxLayout(panMoms);
    moms->setContentsMargins(0, 0, 0, 0);
    moms->addWidget(chkOverfoerMoms);
    moms->addWidget(btnMoms);
    moms->addWidget(lblMomsKontonr);
    moms->addWidget(lblMomsKontonavn, 1);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOk);
    knapper->addWidget(btnAnnuller);
    auto* hoved = new QVBoxLayout(this);
    hoved->addWidget(lblInfo);
    hoved->addLayout(form);
    hoved->addWidget(panMoms);
    hoved->addLayout(knapper);
    setMinimumWidth(560);

    connect(txtNavn, &QLineEdit::textChanged, this, &TfrmAfslut::OpdaterOK);
    // A label has no signal for changed text, so the OK button must be brought up to date by hand
    // after the choice. The VAT account below has no say in OK and needs no such call.
    connect(btnResultat, &QPushButton::clicked, this, [this] {
        vaelgKonto(lblResultatKontonr, lblResultatKontonavn);
        OpdaterOK();
    });
    connect(btnMoms, &QPushButton::clicked, this, [this] { vaelgKonto(lblMomsKontonr, lblMomsKontonavn); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmAfslut::btnOkClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    // The date keys of the main window: the small letters "d" today and "g" yesterday.
    for (QDateEdit* d : {dtpStart, dtpSlut})
        InstallerDatoGenvej(d);
    FormCreate();
    // The info text wraps: the dialog is never lower than its lines take at its narrowest.
    layout()->activate();
    setMinimumHeight(layout()->totalHeightForWidth(minimumWidth()));
}

// Fills the fields from the open set: the period after its end, a suggested name, the result
// account and, for a set with VAT, the settlement account. These are only proposals; in the
// linked-year mode FormShow replaces the dates and the name with those of the linked year.
void TfrmAfslut::FormCreate() {
    const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
    const bool harMoms = !m_regnskab.Tilstand.IngenMoms;
    const QStringList& kontoNavne = m_regnskab.Kontoplanen.kontoNavne();
    panMoms->setVisible(harMoms);
    // The caption and the explanation are in place before the dialog takes its size, so none of
    // the text is cut off.
    setWindowTitle(txt::Udfyld(m_tilstand == AfslutNytAar ? txt::AfslutNytCaption() : txt::AfslutAfslutCaption(),
                               {m_regnskab.Navn()}));
    lblInfo->setText(somLinjer(AfslutInfotekst(m_tilstand)));
    // The new year starts on the day after the old one ends. The fraction of the day is cut off
    // first: an end of 45291.75 gives 45291 and a start of 45292.
    const double start = std::floor(e.Slut) + 1;
    efane::saetDato(dtpStart, start);
    efane::saetDato(dtpSlut, ForeslaaetSlutdato(start));
    qint64 resultatkonto = 0;
    try {
        resultatkonto = HentResultatkonto(m_regnskab.Mappe());
    } catch (const KvistError&) {
        // An unreadable status file leaves the account to be chosen.
    }
    // Zero means that no account was found. The label then stays empty, which keeps OK off until
    // the user picks one.
    if (resultatkonto > 0) {
        lblResultatKontonr->setText(QString::number(resultatkonto));
        lblResultatKontonavn->setText(KontoNavn(kontoNavne, resultatkonto));
    }
    qint64 momskonto = 0;
    // The stored account is text and may be blank or point to an account that is gone. Only a
    // number found in the chart of accounts is shown, and only then is the transfer ticked
    // beforehand.
    if (harMoms && TryStrToInt64(e.Momsafregningskonto.trimmed(), momskonto) && KontoFindes(kontoNavne, momskonto)) {
        lblMomsKontonr->setText(QString::number(momskonto));
        lblMomsKontonavn->setText(KontoNavn(kontoNavne, momskonto));
        chkOverfoerMoms->setChecked(true);
    }
    txtNavn->setText(ForeslaaetNavn(e.Navn, start));
    // Needed although txtNavn is connected to the same method: an empty suggested name leaves the
    // empty field unchanged, so no textChanged comes to switch OK off.
    OpdaterOK();
}

void TfrmAfslut::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_vist) return;
    // Set before the call is queued, so that a later show event, such as one after the dialog was
    // hidden, doesn't repeat the warnings or overwrite the fields.
    m_vist = true;
    // The warnings of FormShow come once the dialog stands on the screen: a box shown from inside
    // the show event comes before the dialog's window is placed, which then keeps a size too small
    // for its text.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
}

// Gives the warning of the mode and settles which fields may be used. Closing without a linked
// year leaves the fields as FormCreate set them, closing with one takes over that year's dates and
// name, and making a new year drops the VAT transfer.
void TfrmAfslut::FormShow() {
    if (m_tilstand == AfslutRegnskab) {
        VisBesked(txt::AdvarselAfslut() + txt::AdvarselAfslutNytAar(), txt::Advarsel(), MB_OK | MB_ICONWARNING);
    } else if (m_tilstand == AfslutMedNytAarTilstand) {
        VisBesked(txt::AdvarselAfslut(), txt::Advarsel(), MB_OK | MB_ICONWARNING);
        const QString ny = m_regnskab.Tilstand.NytAarMappe;
        QString start, slut, nytNavn;
        try {
            if (!ny.isEmpty()) {
                start = LaesRegnskabVaerdiIMappe(ny, QStringLiteral("Start"));
                slut = LaesRegnskabVaerdiIMappe(ny, QStringLiteral("Slut"));
                // The name is read last, so a missing folder or a failure in any of the three
                // reads leaves nytNavn empty, and the test below then treats the linked year as
                // not found.
                nytNavn = LaesRegnskabVaerdiIMappe(ny, QStringLiteral("Navn"));
            }
        } catch (const KvistError&) {
            start.clear();
        }
        double s = 0, t = 0;
        if (TryStrToFloat(start, s) && TryStrToFloat(slut, t) && !nytNavn.isEmpty()) {
            efane::saetDato(dtpStart, s);
            efane::saetDato(dtpSlut, t);
            txtNavn->setText(nytNavn);
            // The linked year already exists, so its period, name and result account are locked.
            // The VAT choice stays open, as it is what btnOkClick passes on in this mode.
            for (QWidget* w : std::initializer_list<QWidget*>{dtpStart, dtpSlut, txtNavn, btnResultat, lblResultatKontonr,
                                                              lblResultatKontonavn})
                w->setEnabled(false);
        } else {
            VisBesked(txt::NytAarIkkeFundet(), txt::TitelOpdaterNytRegnskabsaar(), MB_OK | MB_ICONERROR);
            // Lets OpdaterOK know that the linked year is missing, so that no later call can
            // switch OK on again.
            m_nytAarMangler = true;
            for (QWidget* w : std::initializer_list<QWidget*>{txtNavn, btnResultat, btnMoms, btnOk})
                w->setEnabled(false);
        }
    } else {
        panMoms->setVisible(false);
        chkOverfoerMoms->setChecked(false);
        VisBesked(txt::AdvarselNytAar(), txt::Advarsel(), MB_OK | MB_ICONWARNING);
    }
}

void TfrmAfslut::OpdaterOK() {
    // Mode 2 without its linked year keeps OK off for good.
    // Closing with a linked year needs the update of that year to run.
    if (m_nytAarMangler || (m_tilstand == AfslutMedNytAarTilstand && !m_omgivelser.afslutMedNytAar)) {
        btnOk->setEnabled(false);
        return;
    }
    btnOk->setEnabled(!txtNavn->text().isEmpty() && !lblResultatKontonr->text().isEmpty());
}

void TfrmAfslut::vaelgKonto(QLabel* nr, QLabel* navn) {
    QString nummer = nr->text();
    QString kontonavn, momskode;
    // The number goes in as the current choice and comes back as the new one. The labels are
    // written only on true, so a cancelled choice leaves the old account standing.
    if (VaelgKonto(this, m_regnskab.Kontoplanen, m_regnskab.Tilstand.IngenMoms, nummer, kontonavn, momskode,
                   ktDriftStatus)) {
        nr->setText(nummer);
        navn->setText(kontonavn);
    }
}

void TfrmAfslut::btnOkClick() {
    if (!btnOk->isEnabled()) return;
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also depend on
    // the dialog being on screen. A tick left in a hidden panel therefore doesn't count.
    const bool overfoerMoms = !panMoms->isHidden() && chkOverfoerMoms->isChecked();
    if (m_tilstand == AfslutMedNytAarTilstand) {
        if (m_omgivelser.afslutMedNytAar) m_omgivelser.afslutMedNytAar(overfoerMoms, lblMomsKontonr->text());
        accept();
        return;
    }
    TAarsafslutning v;
    v.tilstand = m_tilstand;
    v.navn = txtNavn->text().trimmed();
    v.startDato = efane::datoAf(dtpStart);
    v.slutDato = efane::datoAf(dtpSlut);
    v.resultatkonto = lblResultatKontonr->text();
    v.momsafregningskonto = lblMomsKontonr->text();
    v.overfoerMoms = overfoerMoms;
    v.dataMappe = m_omgivelser.dataMappe;
    v.programMappe = m_omgivelser.programMappe;
    v.basisValuta = m_omgivelser.basisValuta;
    v.titel = windowTitle();
    v.sikkerhedskopi = m_omgivelser.sikkerhedskopi;
    // The flag goes in with each attempt and is read back after it, so a second press of OK in the
    // same dialog tells the run what the first one did about the backup.
    v.sikkerhedskopiLavet = m_sikkerhedskopiLavet;
    {
        // The inner block ends the hourglass before the result is handled.
        Timeglas timeglas;
        m_resultat = KoerAarsafslutning(m_regnskab, v, AktivBeskedSvarer());
    }
    m_sikkerhedskopiLavet = v.sikkerhedskopiLavet;
    // A run that wasn't carried through leaves the dialog open with its fields intact, so the user
    // can change something and try again.
    if (m_resultat.gennemfoert) accept();
}

bool VisAfslut(QWidget* parent, TRegnskab& regnskab, int tilstand, const TAfslutOmgivelser& omgivelser) {
    TfrmAfslut dialog(parent, regnskab, tilstand, omgivelser);
    dialog.exec();
    return dialog.Resultat().gennemfoert;
}

// Starts the action for the open set; false at once when no set is open or the lock check on its
// folder fails, before any dialog is shown. The settings are taken by value, so filling the empty
// ones doesn't touch the caller's.
bool KoerAfslutHandling(QWidget* parent, TRegnskab& regnskab, bool afslut, TAfslutOmgivelser omgivelser) {
    if (!regnskab.Aaben) return false;
    const QString mappe = regnskab.Mappe();
    if (!TjekFilLaase(mappe)) {
        VisBesked(txt::Udfyld(txt::KanIkkeGemmeDataIMappen(), {QDir::toNativeSeparators(mappe)}), QString(),
                  MB_OK | MB_ICONERROR);
        return false;
    }
    // A linked year matters only when closing: with afslut false the mode is AfslutNytAar even if
    // the set already has one.
    const int tilstand = !afslut ? AfslutNytAar
                                 : (regnskab.Tilstand.NytAarTilknyttet ? AfslutMedNytAarTilstand : AfslutRegnskab);
    if (omgivelser.dataMappe.isEmpty()) omgivelser.dataMappe = globals().DataMappe;
    if (omgivelser.programMappe.isEmpty()) omgivelser.programMappe = SkabelonMappe(globals().ProgramMappe);
    if (omgivelser.basisValuta.isEmpty())
        omgivelser.basisValuta =
            RegIni().readString(QStringLiteral("Start"), QStringLiteral("Basisvaluta"), QStringLiteral("DKK"));
    if (!omgivelser.afslutMedNytAar) {
        const QString dataMappe = omgivelser.dataMappe;
        // The set is captured by reference, which holds because the dialog that calls this is gone
        // before the function returns. The folder is captured as a copy, so the callback doesn't
        // depend on the settings object it is stored in. AktivBeskedSvarer is asked when the
        // callback runs, not here.
        omgivelser.afslutMedNytAar = [&regnskab, dataMappe](bool overfoerMoms, const QString& konto) {
            AfslutMedNytAar(regnskab, dataMappe, overfoerMoms, konto, AktivBeskedSvarer(),
                            [](const QString& m) { return AutoBackup(m); });
        };
    }
    return VisAfslut(parent, regnskab, tilstand, omgivelser);
}

} // namespace kvist

/*
 * Asks how activities are to be moved to an order: a new one, with a debtor where needed, or an
 * existing one. Choosing between the two swaps the debtor and order panels, and the visible panel
 * decides what is checked on OK. The lookups and pickers come from m_kilde, and each may be
 * missing. done() checks the input, and only when all of it holds are the answers put in m_valg
 * and the two line options remembered for next time.
 */
#include "cases_calendar/forms/frm_akt_til_ordre.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cases_calendar/activity_texts.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/texts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {
const QString kAktTilOrdreSektion = QStringLiteral("Aktiviteter");
} // namespace

TfrmAktTilOrdre::TfrmAktTilOrdre(TAktTilOrdreValg& valg, TAktTilOrdreDialogKilde kilde, QWidget* parent)
    : QDialog(parent), m_valg(valg), m_kilde(std::move(kilde)) {
    setObjectName(QStringLiteral("frmAktTilOrdre"));
    setWindowTitle(txt::AktTilOrdreTitel());
    auto* lag = new QVBoxLayout(this);
    lblInfo = navngiv(new QLabel(valg.Info, this), "lblInfo");
    lblInfo->setWordWrap(true);
    lag->addWidget(lblInfo);
    lblAngivDebitor = navngiv(new QLabel(txt::AktAngivDebitor(), this), "lblAngivDebitor");
    lag->addWidget(lblAngivDebitor);

    panOverfoerTil = navngiv(new QGroupBox(QStringLiteral("Overfør til"), this), "panOverfoerTil");
    auto* til = new QHBoxLayout(panOverfoerTil);
    optNyOrdre = navngiv(new QRadioButton(QStringLiteral("Ny ordre"), panOverfoerTil), "optNyOrdre");
    optEksistOrdre = navngiv(new QRadioButton(QStringLiteral("Eksisterende ordre"), panOverfoerTil), "optEksistOrdre");
    optNyOrdre->setChecked(true);
    til->addWidget(optNyOrdre);
    til->addWidget(optEksistOrdre);
    lag->addWidget(panOverfoerTil);

    panDebitor = navngiv(new QWidget(this), "panDebitor");
    auto* deb = new QHBoxLayout(panDebitor);
    deb->setContentsMargins(0, 0, 0, 0);
    btnDebitor = navngiv(new QPushButton(QStringLiteral("&Debitor:"), panDebitor), "btnDebitor");
    txtDebitor = navngiv(new QLineEdit(panDebitor), "txtDebitor");
    // The largest card number accepted, 0xFFFFFFFF, is 4294967295 and has 10 digits.
    txtDebitor->setMaxLength(10);
    lblDebitor = navngiv(new QLabel(panDebitor), "lblDebitor");
    deb->addWidget(btnDebitor);
    deb->addWidget(txtDebitor);
    deb->addWidget(lblDebitor, 1);
    lag->addWidget(panDebitor);

    panOrdre = navngiv(new QWidget(this), "panOrdre");
    auto* ord = new QHBoxLayout(panOrdre);
    ord->setContentsMargins(0, 0, 0, 0);
    btnOrdre = navngiv(new QPushButton(QStringLiteral("O&rdre:"), panOrdre), "btnOrdre");
    txtOrdre = navngiv(new QLineEdit(panOrdre), "txtOrdre");
    // The number is filled in by vaelgOrdre and cannot be typed; the field stays empty until an
    // order is picked, which done() refuses.
    txtOrdre->setReadOnly(true);
    txtOrdre->setEnabled(false);
    lblOrdre = navngiv(new QLabel(panOrdre), "lblOrdre");
    ord->addWidget(btnOrdre);
    ord->addWidget(txtOrdre);
    ord->addWidget(lblOrdre, 1);
    lag->addWidget(panOrdre);

    auto* grpLinjer = navngiv(new QGroupBox(QStringLiteral(" Specifikation på ordre/salgsfaktura "), this), "grpSpecifikation");
    auto* linjeLag = new QVBoxLayout(grpLinjer);
    linjeLag->addWidget(new QLabel(QStringLiteral("Medtag følgende oplysninger udover varenavn:"), grpLinjer));
    chkAktivitetsNavn = navngiv(new QCheckBox(QStringLiteral("Aktivitetens navn"), grpLinjer), "chkAktivitetsNavn");
    chkPeriode = navngiv(new QCheckBox(QStringLiteral("Periode - datoer og klokkeslet"), grpLinjer), "chkPeriode");
    linjeLag->addWidget(chkAktivitetsNavn);
    linjeLag->addWidget(chkPeriode);
    lag->addWidget(grpLinjer);
    TRegIni& reg = RegIni();
    // Starts with the choices from the last accepted dialog, or unticked when none are stored;
    // done() writes them under the same keys.
    chkAktivitetsNavn->setChecked(reg.readBool(kAktTilOrdreSektion, QStringLiteral("OverfoerNavn"), false));
    chkPeriode->setChecked(reg.readBool(kAktTilOrdreSektion, QStringLiteral("OverfoerPeriode"), false));

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    btnOK = navngiv(new QPushButton(QStringLiteral("&OK"), this), "btnOK");
    btnAnnuller = navngiv(new QPushButton(QStringLiteral("Annuller"), this), "btnAnnuller");
    btnOK->setDefault(true);
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    lag->addLayout(knapper);

    panOverfoerTil->setVisible(valg.VisOverfoerTil);
    panDebitor->setVisible(valg.VisDebitor);
    // Matches "Ny ordre", which was checked above before the signal was connected, so
    // skiftOverfoerTil has not run. When panOverfoerTil is hidden the choice cannot be changed,
    // and the order panel stays away.
    panOrdre->setVisible(false);
    lblAngivDebitor->setVisible(valg.VisAngivDebitor);

    // One connection is enough: radio buttons with the same parent exclude each other, so this
    // button toggles whichever of the two is clicked.
    connect(optNyOrdre, &QRadioButton::toggled, this, [this] { skiftOverfoerTil(); });
    connect(btnDebitor, &QPushButton::clicked, this, [this] { vaelgDebitor(); });
    connect(btnOrdre, &QPushButton::clicked, this, [this] { vaelgOrdre(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows at most one of the two panels. A debtor is asked for only with a new order, and only if
// the caller wanted it; done() skips the check of a hidden panel.
void TfrmAktTilOrdre::skiftOverfoerTil() {
    const bool ny = optNyOrdre->isChecked();
    panOrdre->setVisible(!ny);
    panDebitor->setVisible(ny && m_valg.VisDebitor);
}

void TfrmAktTilOrdre::vaelgDebitor() {
    if (!m_kilde.VaelgDebitor) return;
    const std::optional<QString> kort = m_kilde.VaelgDebitor(this, txtDebitor->text());
    // A cancelled picker leaves the number and name as they were.
    if (!kort) return;
    txtDebitor->setText(*kort);
    const std::optional<qint64> nr = TryParseInteger(*kort, 1, 0xFFFFFFFFLL);
    // The range fits the cast to quint32. Without a valid number or a card list the index is -1,
    // and the name is then cleared rather than left from an earlier card.
    const int i = nr && m_kilde.KortListe ? FindLinjeMedNr(quint32(*nr), *m_kilde.KortListe) : -1;
    lblDebitor->setText(i >= 0 ? KortFelter(m_kilde.KortListe->at(i)).value(KfNavn) : QString());
}

void TfrmAktTilOrdre::vaelgOrdre() {
    if (!m_kilde.VaelgOrdre) return;
    // Stays 0 unless there is a single card number, the new/existing choice is on screen and a
    // lookup is supplied; otherwise the picker is told which debtor the card has.
    qint64 debitornr = 0;
    if (m_valg.EnsKortnr > 0 && panOverfoerTil->isVisible() && m_kilde.DebitornrForKort)
        debitornr = m_kilde.DebitornrForKort(m_valg.EnsKortnr);
    const auto ordre = m_kilde.VaelgOrdre(this, debitornr);
    if (!ordre) return;
    // The pair holds the order number first and the debtor text second.
    txtOrdre->setText(QString::number(ordre->first));
    lblOrdre->setText(QStringLiteral("%1: %2").arg(QStringLiteral("Debitor"), ordre->second));
}

// QDialog's accept and reject both end here, so the checks cover every way of pressing OK.
// Returning without calling QDialog::done keeps the dialog open for another try, and m_valg is
// untouched until all checks have passed.
void TfrmAktTilOrdre::done(int r) {
    if (r != QDialog::Accepted) {
        QDialog::done(r);
        return;
    }
    qint32 ordre = 0;
    // isVisibleTo asks whether the panel would show within this dialog, so the answer does not
    // depend on the dialog itself being on screen.
    if (panOrdre->isVisibleTo(this)) {
        const std::optional<qint64> id = TryParseInteger(txtOrdre->text(), 1, 0x7FFFFFFF);
        // The upper limit above fits the cast to qint32. With no list of sales documents no order
        // can be confirmed, so that is refused like an unknown or already posted one.
        if (!id || !m_kilde.Salgsbilag || !ErBilagUbogfoert(qint32(*id), *m_kilde.Salgsbilag)) {
            VisBesked(txt::AktUgyldigOrdre(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return;
        }
        ordre = qint32(*id);
    }
    QString debitor;
    if (panDebitor->isVisibleTo(this)) {
        const std::optional<qint64> nr = TryParseInteger(txtDebitor->text(), 1, 0xFFFFFFFFLL);
        const int i = nr && m_kilde.KortListe ? FindLinjeMedNr(quint32(*nr), *m_kilde.KortListe) : -1;
        // The number must belong to a card in the list, and that card must have "1" in field 21.
        // An empty field fails already at the parsing, which leaves i at -1.
        if (i < 0 || KortFelter(m_kilde.KortListe->at(i)).value(21) != QStringLiteral("1")) {
            VisBesked(txt::AktUgyldigDebitor(), txt::Fejl(), MB_OK | MB_ICONERROR);
            txtDebitor->setFocus();
            return;
        }
        debitor = QString::number(*nr);
    }
    // A hidden panel leaves its default: OrdreId 0 when no existing order was asked for, and an
    // empty Debitor when no debtor was.
    m_valg.OrdreId = ordre;
    m_valg.Debitor = debitor;
    m_valg.MedNavn = chkAktivitetsNavn->isChecked();
    m_valg.MedPeriode = chkPeriode->isChecked();
    TRegIni& reg = RegIni();
    // Stored after the checks, so a cancelled or refused dialog does not change what the next one
    // starts with.
    reg.writeBool(kAktTilOrdreSektion, QStringLiteral("OverfoerNavn"), m_valg.MedNavn);
    reg.writeBool(kAktTilOrdreSektion, QStringLiteral("OverfoerPeriode"), m_valg.MedPeriode);
    QDialog::done(r);
}

bool VisAktTilOrdre(QWidget* parent, TAktTilOrdreValg& valg, const TAktTilOrdreDialogKilde& kilde) {
    // exec() runs the dialog modally and returns when done() lets it close; true means that the
    // answers were checked and filled in.
    TfrmAktTilOrdre d(valg, kilde, parent);
    return d.exec() == QDialog::Accepted;
}

} // namespace kvist

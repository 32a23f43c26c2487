/*
 * Runs the dialog that moves one card's postings and documents to another card. The labels double
 * as the dialog's state: the constructor fills the sender's, SaetModtager fills the receiver's
 * after refusing the sender itself, and the checks in done and the move in MovePostings read them
 * back. OK stays disabled until a receiver is accepted; pressing it leads through QDialog::accept
 * to done, which confirms, checks, moves and, if ticked, merges the card fields before closing.
 * Questions and messages go through svarer.
 */
#include "ledger/forms/frm_flytposter.h"

#include "foundation/tables.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/ledger_texts.h"
#include "ledger/move_postings.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"

namespace kvist {

namespace {

// Shown both when the picker is opened and when OK is pressed, since the boxes can be cleared in
// between.
const QString kMindstEn =
    QStringLiteral("Du skal som minimum afkrydse at enten debitor- eller kreditorposter skal flyttes.");

// The result tells whether v holds a number; MovePostings leaves a kind alone when it is false.
bool heltal(const QString& tekst, qint64& v) {
    return TryStrToInt64(tekst.trimmed(), v);
}

} // namespace

// kortListe is kept by reference, as done hands it to FletKort, so the caller's list must outlive
// the dialog. The folder and the two functions are held as members.
TfrmFlytPoster::TfrmFlytPoster(const FlytKort& afsender, const QString& mappe, QStringList& kortListe,
                               VaelgKortFn vaelgKort, TidligereMapperFn tidligereMapper, QWidget* parent)
    : QDialog(parent), m_mappe(mappe), m_kortListe(kortListe), m_vaelgKort(std::move(vaelgKort)),
      m_tidligereMapper(std::move(tidligereMapper)) {
    setObjectName(QStringLiteral("frmFlytPoster"));
    setWindowTitle(QStringLiteral("Flyt poster og bilag"));
    SetFormFonts(this);
    lblNr = navngiv(new QLabel(afsender.nr, this), "lblNr");
    lblNavn = navngiv(new QLabel(afsender.navn, this), "lblNavn");
    lblDebKonto = navngiv(new QLabel(afsender.debNr, this), "lblDebKonto");
    lblKredKonto = navngiv(new QLabel(afsender.kredNr, this), "lblKredKonto");
    lblNrTil = navngiv(new QLabel(this), "lblNrTil");
    lblNavnTil = navngiv(new QLabel(this), "lblNavnTil");
    lblTilDebKonto = navngiv(new QLabel(this), "lblTilDebKonto");
    lblTilKredKonto = navngiv(new QLabel(this), "lblTilKredKonto");
    // These four are never shown; they only carry the debtor and creditor numbers to the checks
    // and to MovePostings.
    for (QLabel* skjult : {lblDebKonto, lblKredKonto, lblTilDebKonto, lblTilKredKonto})
        skjult->setVisible(false);
    chkDeb = navngiv(new QCheckBox(QStringLiteral("&Debitorposter, salgsbilag mv."), this), "chkDeb");
    chkKred = navngiv(new QCheckBox(QStringLiteral("&Kreditorposter, købsbilag mv."), this), "chkKred");
    chkTidlAar = navngiv(new QCheckBox(QStringLiteral("&Tidligere regnskabsår"), this), "chkTidlAar");
    chkOpdKort = navngiv(
        new QCheckBox(QStringLiteral("K&artotekskortfelter - navn, adresse mv. (flyttes kun i dette regnskabsår)"),
                      this),
        "chkOpdKort");
    // Only the kinds the sender has can move.
    chkDeb->setEnabled(!afsender.debNr.isEmpty());
    // A kind the sender lacks is both disabled and unticked, so the later tests need look only at
    // the tick.
    chkDeb->setChecked(!afsender.debNr.isEmpty());
    chkKred->setEnabled(!afsender.kredNr.isEmpty());
    chkKred->setChecked(!afsender.kredNr.isEmpty());
    btnVaelg = knap(QStringLiteral("..."), "btnVaelg", this);
    btnOK = knap(QStringLiteral("&OK"), "btnOK", this, true);
    btnOK->setEnabled(false);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller", this);

    auto* layout = new QVBoxLayout(this);
    auto* forklaring = new QLabel(QStringLiteral("Denne funktion flytter alle posteringer og bilag (fakturaer mv.) "
                                                 "fra en debitor/kreditor til en anden."),
                                  this);
    forklaring->setWordWrap(true);
    layout->addWidget(forklaring);
    auto* kort = new QGridLayout;
    kort->addWidget(new QLabel(QStringLiteral("Afsender:"), this), 0, 0);
    kort->addWidget(lblNr, 0, 1);
    kort->addWidget(lblNavn, 0, 2);
    kort->addWidget(new QLabel(QStringLiteral("Modtager:"), this), 1, 0);
    kort->addWidget(lblNrTil, 1, 1);
    kort->addWidget(lblNavnTil, 1, 2);
    kort->addWidget(btnVaelg, 1, 3);
    layout->addLayout(kort);
    for (QCheckBox* c : {chkDeb, chkKred, chkTidlAar, chkOpdKort})
        layout->addWidget(c);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnOK);
    knapper->addWidget(btnAnnuller);
    layout->addLayout(knapper);

    connect(btnVaelg, &QPushButton::clicked, this, &TfrmFlytPoster::btnVaelgClick);
    // No handler of its own: accept calls done with Accepted, and the checks there decide whether
    // the dialog closes.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
}

// The answerer set by SaetSvarer wins; without one, the active answerer is fetched anew at each
// call.
BeskedSvarer& TfrmFlytPoster::svarer() const {
    return m_svarer ? *m_svarer : AktivBeskedSvarer();
}

bool TfrmFlytPoster::modtagerErAfsender(const QString& nr, const QString& deb, const QString& kred) const {
    if (!ModtagerErAfsender(lblNr->text(), lblDebKonto->text(), lblKredKonto->text(), nr, deb, kred)) return false;
    svarer().Besked(txt::Udfyld(txt::FlytTilSammeKort(), {lblNr->text(), lblNavn->text()}), txt::Fejl(),
                    MB_OK | MB_ICONERROR);
    return true;
}

// The positions follow VaelgKortFn. value() gives an empty text for a position beyond the list, so
// a short list counts as a card without debtor or creditor number, which done refuses for a ticked
// kind.
void TfrmFlytPoster::SaetModtager(const QStringList& felter) {
    // A refused card changes nothing: an earlier accepted receiver stays in the labels and OK
    // keeps its state.
    if (modtagerErAfsender(felter.value(0), felter.value(19), felter.value(20))) return;
    lblNrTil->setText(felter.value(0));
    lblNavnTil->setText(felter.value(1));
    lblTilDebKonto->setText(felter.value(19));
    lblTilKredKonto->setText(felter.value(20));
    btnOK->setEnabled(true);
}

void TfrmFlytPoster::btnVaelgClick() {
    if (!chkDeb->isChecked() && !chkKred->isChecked()) {
        svarer().Besked(kMindstEn, txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    QStringList felter;
    // Debtor mode wins when both kinds are ticked. A cancelled picker leaves the receiver as it
    // was.
    if (m_vaelgKort && m_vaelgKort(chkDeb->isChecked(), lblNrTil->text(), felter)) SaetModtager(felter);
}

// OK: asked once more, checked, then everything moves; a refusal keeps the dialog open.
void TfrmFlytPoster::done(int r) {
    // Cancel and Esc arrive here too, with Rejected, and must close without questions or checks.
    if (r != QDialog::Accepted) {
        QDialog::done(r);
        return;
    }
    if (modtagerErAfsender(lblNrTil->text(), lblTilDebKonto->text(), lblTilKredKonto->text())) return;
    // The texts are put in by one arg call, so a "%1" inside a card's name is not taken for a
    // place to fill. "No" is the default button, and any answer but yes returns to the dialog.
    if (svarer().Besked(QStringLiteral("Du har valgt at flytte poster fra\r\r%1 %2\rtil\r%3 %4.\r\rDenne handling "
                                       "kan ikke fortrydes! %5")
                            .arg(lblNr->text(), lblNavn->text(), lblNrTil->text(), lblNavnTil->text(),
                                 txt::OenskerDuAtFortsaette()),
                        txt::Advarsel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    if (!chkDeb->isChecked() && !chkKred->isChecked()) {
        svarer().Besked(kMindstEn, txt::Fejl(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const auto mangler = [&](const QString& ord) {
        svarer().Besked(QStringLiteral("Du har valgt at flytte %1poster, men modtageren, %2, er ikke oprettet som %1.")
                            .arg(ord, lblNavnTil->text()),
                        txt::Fejl(), MB_OK | MB_ICONERROR);
    };
    // Without this check flyt would skip a ticked kind whose receiver number is empty, and the
    // user would not learn why.
    if (chkDeb->isChecked() && lblTilDebKonto->text().isEmpty()) {
        mangler(QStringLiteral("debitor"));
        return;
    }
    if (chkKred->isChecked() && lblTilKredKonto->text().isEmpty()) {
        mangler(QStringLiteral("kreditor"));
        return;
    }
    try {
        MovePostings();
    } catch (const KvistError& e) {
        svarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    // Merged only after MovePostings has returned without an error, so a failed move leaves the
    // card list alone.
    if (chkOpdKort->isChecked()) FletKort(m_kortListe, lblNr->text(), lblNrTil->text());
    QDialog::done(r);
}

// One counter runs through both kinds, so the user gets a single result text at the end. A
// KvistError passes out to done, and then no result is shown.
void TfrmFlytPoster::MovePostings() {
    Timeglas timeglas;
    FlytOptaelling antal;
    const bool tidligere = chkTidlAar->isChecked();
    // Without a list of its own the open set's stamps lead to its earlier years.
    QStringList mapper;
    // The list stays empty unless earlier years are ticked, and the move then concerns the open
    // folder m_mappe alone.
    if (tidligere)
        mapper = m_tidligereMapper ? m_tidligereMapper() : TidligereRegnskabsmapper(m_mappe, globals().DataMappe);
    // Moves one kind, if it is ticked and both its numbers can be read; fra and til are the hidden
    // number labels, while the names come from the visible ones.
    const auto flyt = [&](QCheckBox* chk, QLabel* fra, QLabel* til, const QString& ord, const QString& fil) {
        qint64 f = 0, t = 0;
        if (!chk->isChecked() || !heltal(fra->text(), f) || !heltal(til->text(), t)) return;
        FlytArt art{ord, fil, f, t, lblNavn->text(), lblNavnTil->text()};
        FlytIRegnskaber(m_mappe, mapper, art, svarer(), antal);
    };
    flyt(chkDeb, lblDebKonto, lblTilDebKonto, QStringLiteral("debitor"), QStringLiteral("fakturaer_s.dat"));
    flyt(chkKred, lblKredKonto, lblTilKredKonto, QStringLiteral("kreditor"), QStringLiteral("fakturaer_k.dat"));
    svarer().Besked(FlytResultatTekst(antal, tidligere), txt::Information(), MB_OK | MB_ICONINFORMATION);
}

} // namespace kvist

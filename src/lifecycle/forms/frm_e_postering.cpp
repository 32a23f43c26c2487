/*
 * Builds the settings tab for posting: the last voucher and invoice numbers, the lock date and a
 * row of options. Indlaes fills the controls and also remembers both numbers as shown; Gem writes
 * the current values together with the remembered ones, so the record carries both states. When a
 * save is refused or completed, FejlFelt, Ret and Gemt can point to a field, put in a corrected
 * invoice number or show the saved one. The choice to allow breaks in the invoice chronology is
 * confirmed with a question at the moment of the click.
 */
#include "lifecycle/forms/frm_e_postering.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <algorithm>

#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

using namespace efane;

TfrmEPostering::TfrmEPostering(QTabWidget* pagE, TfrmEFaelles& faelles)
    : TfrmEFane("tabDiverse", pagE, faelles) {
    QWidget* side = this;
    const auto talFelt = [](const char* navn, QWidget* p) {
        auto* e = ny<QLineEdit>(navn, p);
        // Only digits are taken, as typed.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        return e;
    };
    txtBilagsNr = talFelt("txtBilagsNr", side);
    dtpLaas = dato("dtpLaas", side);
    // This tab has no eventFilter of its own, so the events of the date field go to the one
    // inherited from the base tab.
    dtpLaas->installEventFilter(this);
    txtSidsteFaktura = talFelt("txtSidsteFaktura", side);
    btnBilagsnr = ny<QPushButton>("btnBilagsnr", side);
    btnBilagsnr->setText(QStringLiteral("Bil&agsnummerserier"));
    // Signal to signal: the click is passed on to whoever listens to the tab, which does nothing
    // with it itself.
    connect(btnBilagsnr, &QPushButton::clicked, this, &TfrmEPostering::bilagsnummerserierValgt);
    chkAdvarsel = tjek(QStringLiteral("&Giv advarsel ved postering af udgift på indtægtskonto og omvendt"),
                       "chkAdvarsel", side);
    chkFakKronologi = tjek(QStringLiteral("Tillad brud på fakturakronologi"), "chkFakKronologi", side);
    chkTilladPostPaaSamleK =
        tjek(QStringLiteral("Tillad postering direkte på samlekonti"), "chkTilladPostPaaSamleK", side);
    chkIsolateFakNrSerie =
        tjek(QStringLiteral("Isolere fakturanummerserien mod nyt regnskabsår"), "chkIsolateFakNrSerie", side);
    chkBilagLineAsBookingText = tjek(QStringLiteral("Brug tekst fra varelinje som posteringstekst"),
                                     "chkBilagLineAsBookingText", side);
    auto* f = new QFormLayout(side);
    f->addRow(QStringLiteral("Sidste &bilagsnr.:"), txtBilagsNr);
    f->addRow(QStringLiteral("&Spær for posteringer før:"), dtpLaas);
    f->addRow(QStringLiteral("Sidste fa&kturanr.:"), txtSidsteFaktura);
    f->addRow(QString(), btnBilagsnr);
    for (QCheckBox* c : {chkAdvarsel, chkFakKronologi, chkTilladPostPaaSamleK, chkIsolateFakNrSerie,
                         chkBilagLineAsBookingText})
        f->addRow(c);
    pagE->addTab(side, QStringLiteral("Postering"));

    const auto kronologi = [this] {
        if (!window()->isVisible() || !chkFakKronologi->isChecked()) return;
        const QString spoergsmaal =
            QStringLiteral(
                "Hvis du sætter kryds i \"%1\", vil %2 ikke forhindre dig i at bryde fakturakronologien, og "
                "det kan resultere i fakturering i strid med gældende regler.\r\r%3")
                .arg(chkFakKronologi->text(), QStringLiteral("Kvistborg"),
                     txt::OenskerDuAtFortsaette());
        // Anything but No keeps the tick.
        if (VisBesked(spoergsmaal, QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING) == IDNO)
            chkFakKronologi->setChecked(false);
    };
    // Uses clicked and not toggled, because clicked is not sent by setChecked. Indlaes can
    // therefore set the boxes without a question, and taking the tick away after No does not start
    // another round.
    connect(chkFakKronologi, &QCheckBox::clicked, this, kronologi);
    connect(chkIsolateFakNrSerie, &QCheckBox::clicked, this, kronologi);
}

void TfrmEPostering::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand& t) {
    txtBilagsNr->setText(e.Bilagsnr);
    txtSidsteFaktura->setText(e.SidsteFaktura);
    // Shows the later of the lock date and the start of the year. With a lock on 1 March and a
    // year that starts on 1 July, the field shows 1 July, and Gem then saves that date.
    saetDato(dtpLaas, std::max(e.DatoLaas, e.Start));
    chkAdvarsel->setChecked(e.Advarsel);
    chkFakKronologi->setChecked(e.TilladKronologibrud);
    chkTilladPostPaaSamleK->setChecked(e.TilladPostPaaSamleK);
    chkIsolateFakNrSerie->setChecked(e.IsolateFakNrSerie);
    chkBilagLineAsBookingText->setChecked(e.BilagLineAsBookingText);
    // Read after the fields are filled, and from the fields themselves, so a later comparison is
    // with exactly the text the user saw.
    m_bilagsNrVedVisning = txtBilagsNr->text();
    m_sidsteFakturaVedVisning = txtSidsteFaktura->text();
    // Without a new year attached the box is greyed, but its value is still loaded above and saved
    // unchanged by Gem.
    chkIsolateFakNrSerie->setEnabled(t.NytAarTilknyttet);
}

void TfrmEPostering::Gem(RegnskabsEgenskaber& e) const {
    // An emptied voucher number is saved as "0", while an emptied invoice number is saved as it
    // is.
    e.Bilagsnr = txtBilagsNr->text().isEmpty() ? QStringLiteral("0") : txtBilagsNr->text();
    e.SidsteFaktura = txtSidsteFaktura->text();
    e.DatoLaas = datoAf(dtpLaas);
    e.Advarsel = chkAdvarsel->isChecked();
    e.TilladKronologibrud = chkFakKronologi->isChecked();
    e.TilladPostPaaSamleK = chkTilladPostPaaSamleK->isChecked();
    e.IsolateFakNrSerie = chkIsolateFakNrSerie->isChecked();
    e.BilagLineAsBookingText = chkBilagLineAsBookingText->isChecked();
    e.BilagsnrVedVisning = m_bilagsNrVedVisning;
    e.SidsteFakturaVedVisning = m_sidsteFakturaVedVisning;
}

// Shows the invoice number from the record passed in, which need not be the text that was typed.
void TfrmEPostering::Gemt(const RegnskabsEgenskaber& e) {
    txtSidsteFaktura->setText(e.SidsteFaktura);
}

QWidget* TfrmEPostering::FejlFelt(const EgenskabsFejl& f) {
    if (f.felt == EgenskabsFelt::Bilagsnr) return txtBilagsNr;
    if (f.felt == EgenskabsFelt::SidsteFaktura) return txtSidsteFaktura;
    return nullptr;
}

void TfrmEPostering::Ret(const EgenskabsFejl& f) {
    // Only the invoice number has a correction here, and an empty correction leaves the typed text
    // in place.
    if (f.felt == EgenskabsFelt::SidsteFaktura && !f.rettelse.isEmpty())
        txtSidsteFaktura->setText(f.rettelse);
}

void TfrmEPostering::VisBilagsnrKnap(bool vis) {
    btnBilagsnr->setVisible(vis);
}

} // namespace kvist

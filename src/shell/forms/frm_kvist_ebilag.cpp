// The main window's e-invoices: the documents page's "Lav elektronisk bilag..." for the marked
// documents and the document editor's "Lav elektronisk" for the document just stored, each through
// the e-invoice dialog, then the writer of the chosen format and the delivery the settings name.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QMenu>

#include "documents/forms/documents_page.h"
#include "exchange/edocument_run.h"
#include "exchange/edocument_texts.h"
#include "exchange/forms/frm_ebilag.h"
#include "exchange/forms/ftp_send.h"
#include "exchange/mail.h"
#include "foundation/tables.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "shell/forms/edocument_passwords.h"

namespace kvist {

// Takes the e-invoice commands from the dialog to the written document. Both entry points build a
// TEBilagKilde from the set and the settings, open the dialog with the provider and sending method
// it names, and go on only when the dialog is accepted. lavEBilagForMarkerede treats the marked
// documents as one run and reports on it, while LavElektroniskBilag writes a single document and
// returns the writer's answer to the editor.
void TfrmKvist::opretEBilagHandlinger() {
    QMenu* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"));
    QAction* ebilag = nyHandling("actEBilag", txt::LavElektroniskBilagHandling(), {}, true);
    if (rediger) rediger->addAction(ebilag);
    connect(ebilag, &QAction::triggered, this, &TfrmKvist::lavEBilagForMarkerede);
}

TEBilagKilde TfrmKvist::eBilagKilde(BeskedSvarer& svarer) {
    TEBilagKilde k;
    // The company data, texts and card list are pointers into the open set, and the sending
    // callbacks hold svarer by reference, so the source is for use within one command.
    k.Firma = &m_regnskab.Egenskaber;
    k.Tekster = &m_regnskab.Bilagstekster;
    k.RegnskabsMappe = m_regnskab.Mappe();
    k.KortListe = &m_regnskab.Kort.KortListe;
    k.Basisvaluta = ProgrammetsBasisvaluta();
    LaesEBilagFeltmapning(RegIni(), k);
    k.Forsendelse = LaesEBilagForsendelse(RegIni(), EBilagAdgangskodeLager());
    k.SendFtp = [this, &svarer](const TFtpOpgave& o) { return SendFtp(this, o, svarer); };
    k.SendEmail = [&svarer](const QString& emne, const QString& tekst, const QStringList& vedh,
                            const QStringList& modt) { return SendEmail(emne, tekst, vedh, modt, svarer); };
    return k;
}

namespace {

std::unique_ptr<TfrmLavEFaktura> eBilagDialog(const TEBilagKilde& k, QWidget* parent) {
    return std::make_unique<TfrmLavEFaktura>(k.Forsendelse.Udbyder, k.Forsendelse.SendeMaade,
                                             AddBackslash(globals().DataMappe) + QStringLiteral("Brugerdata/"), parent);
}

} // namespace

void TfrmKvist::lavEBilagForMarkerede() {
    // The cast gives null when the page in front is not a documents page, and the command then
    // ends.
    auto* side = qobject_cast<TBilagsside*>(AktuelSide());
    if (!m_regnskab.Aaben || !side) return;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    const TEBilagKilde k = eBilagKilde(svarer);
    const std::unique_ptr<TfrmLavEFaktura> dlg = eBilagDialog(k, this);
    if (dlg->exec() != QDialog::Accepted) return;
    TEBilagKoersel koersel;
    {
        // The inner block ends the hourglass before the report is shown, so the message box does
        // not appear under a wait cursor.
        const Timeglas timeglas;
        koersel = LavEBilagForBilag(side->MarkeredeBilag(), dlg->Format(), dlg->Valg(), k, svarer);
    }
    svarer.Besked(EBilagRapport(koersel, dlg->Valg().Send), txt::Information(), MB_OK | MB_ICONINFORMATION);
}

bool TfrmKvist::LavElektroniskBilag(const TFakturaRec& bilag, const QString& andetRegnskab) {
    BeskedSvarer& svarer = AktivBeskedSvarer();
    const TEBilagKilde k = eBilagKilde(svarer);
    const std::unique_ptr<TfrmLavEFaktura> dlg = eBilagDialog(k, this);
    if (dlg->exec() != QDialog::Accepted) return false;
    // The format is found by its text in EFormater(); a text not in that list gives -1, and
    // nothing is written.
    const int format = int(EFormater().indexOf(dlg->FormatTekst()));
    if (format < 0) return false;
    return SkrivEBilag(format, bilag, dlg->Valg(), andetRegnskab, k, svarer);
}

} // namespace kvist

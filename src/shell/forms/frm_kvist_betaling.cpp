// The main window's payment file and debt collection: the documents page's "Elektronisk
// betaling..." for marked purchase invoices and "Inkasso..." for marked sales invoices, each through
// its dialog and the save dialog, then the run over the open set.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "cards_items/card_editor.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "documents/debt_collection.h"
#include "documents/documents_texts.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_betaling.h"
#include "documents/forms/frm_inkasso.h"
#include "documents/payment_file.h"
#include "exchange/collection_mail.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_export_dialog.h"

namespace kvist {

// Puts two actions in the edit menu and runs each as one straight pass over the current documents
// page. A handler stops early when no set is open, another page is shown, or the user cancels a
// dialog. Otherwise it gathers the answers in a run record, hands that and the marked documents to
// the file maker, and shows a KvistError as a message. The page's list and the action states are
// refreshed afterwards, whether or not the run failed. The actions are created even when the menu
// is not found.
void TfrmKvist::opretBetalingsHandlinger() {
    QMenu* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"));
    QAction* betaling = nyHandling("actEBetaling", QStringLiteral("Elektronisk betaling..."), {}, true);
    QAction* inkasso = nyHandling("actInkasso", QStringLiteral("Inkasso..."), {}, true);
    if (rediger) rediger->addActions({betaling, inkasso});
    connect(betaling, &QAction::triggered, this, &TfrmKvist::elektroniskBetaling);
    connect(inkasso, &QAction::triggered, this, &TfrmKvist::inkasso);
}

void TfrmKvist::elektroniskBetaling() {
    auto* side = qobject_cast<TBilagsside*>(AktuelSide());
    if (!m_regnskab.Aaben || !side) return;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    TfrmBetaling dlg(m_regnskab.Egenskaber.Bank, svarer, this);
    if (dlg.exec() != QDialog::Accepted) return;
    // The dialog returns the bank as a name. One that BankFraNavn does not know ends the run here,
    // before a file is asked for.
    const std::optional<TBank> bank = BankFraNavn(dlg.Bank());
    if (!bank) return;
    const QString sektion = QStringLiteral("Betaling");
    const QString mappe = RegIni().readString(sektion, QStringLiteral("DefMappe"), Eksportmappe());
    const QString fil =
        VaelgGemfil(this, txt::ElektroniskBetaling(), mappe, QStringLiteral("Elektronisk betaling.utf"),
                    QStringLiteral("Kommasepareret tekstfil (*.utf)"), QStringLiteral("utf"));
    if (fil.isEmpty()) return;
    // The folder the dialog opened in is kept, so later runs start where the first one did.
    RegIni().writeString(sektion, QStringLiteral("DefMappe"), mappe);
    TBetalingskoersel k;
    k.Bank = *bank;
    k.Filnavn = fil;
    k.Betaler = {dlg.Konto(), m_regnskab.Egenskaber.Firmanavn, m_regnskab.Egenskaber.Tlf};
    k.Idag = Today();
    k.ProgramMappe = globals().ProgramMappe;
    try {
        // Declared inside the try, so it is destroyed before the handler below opens its message
        // box.
        const Timeglas timeglas;
        LavBetalingsfil(side->MarkeredeBilag(), m_regnskab.Koebsbilag, m_regnskab.Bilagstekster, m_regnskab.Mappe(), k,
                        svarer);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // Reached after an error too, so the list is redrawn even when the run stopped part of the
    // way.
    side->VisBilagsliste(true, false);
    OpdaterHandlinger();
}

void TfrmKvist::inkasso() {
    auto* side = qobject_cast<TBilagsside*>(AktuelSide());
    if (!m_regnskab.Aaben || !side) return;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    TfrmInkasso dlg([](QWidget* parent) { return VaelgKort(parent, KraevetAlle); }, this);
    if (dlg.exec() != QDialog::Accepted) return;
    TInkassokoersel k;
    // Only kInkassoMedFil asks for a file; whatever else the dialog returns is treated as
    // kInkassoKunMarkering.
    k.Type = dlg.Type() == kInkassoMedFil ? kInkassoMedFil : kInkassoKunMarkering;
    k.Rentetekst = dlg.Morarente();
    k.Gebyrtekst = dlg.Gebyr();
    k.Dato = dlg.Dato();
    k.Idag = Today();
    k.Firmanavn = m_regnskab.Egenskaber.Firmanavn;
    // Without a file the name stays empty and no save dialog appears. Cancelling the save dialog
    // ends everything before LavInkassofil is called.
    if (k.Type == kInkassoMedFil) {
        k.Filnavn = VaelgGemfil(this, QStringLiteral("Lav inkassofil"), Eksportmappe(),
                                QStringLiteral("Inkassofil.txt"), QStringLiteral("Kommasepareret tekstfil (*.txt)"),
                                QStringLiteral("txt"));
        if (k.Filnavn.isEmpty()) return;
    }
    // Becomes true only when LavInkassofil returns without throwing. It is needed after the try,
    // because the code there also runs when an error was caught and must not mail a file that was
    // not finished.
    bool skrevet = false;
    try {
        const Timeglas timeglas;
        LavInkassofil(side->MarkeredeBilag(), m_regnskab.Salgsbilag, m_regnskab.Kort.KortListe, m_regnskab.Mappe(), k,
                      globals().BilagSortFaldende, svarer);
        skrevet = true;
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    side->VisBilagsliste(true, false);
    OpdaterHandlinger();
    // The mail comes last, after the list is refreshed, and needs all three: a finished run, the
    // type with a file, and an address that InkassoAdresseGyldig accepts. Otherwise no mail is
    // sent and no message is given here.
    if (skrevet && k.Type == kInkassoMedFil && InkassoAdresseGyldig(dlg.Email()))
        SendInkassofil(k.Filnavn, dlg.Email(), m_regnskab.Navn(), m_regnskab.Egenskaber.Adresse, svarer);
}

} // namespace kvist

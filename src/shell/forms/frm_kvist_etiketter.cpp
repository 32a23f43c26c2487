// The main window's label and export commands: "Tilføj til etiketliste" on the card-index and
// documents pages, "Etiketter..." (the label list on the default label layout, the printer kept
// around the run) and the documents page's "Eksportér bilag...".
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "documents/document_export.h"
#include "documents/documents_texts.h"
#include "documents/forms/documents_page.h"
#include "documents/label_list.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "layouts/document_elements.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/label_sheets.h"
#include "layouts/render.h"
#include "lifecycle/open_set.h"
#include "lifecycle/print_source.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/list_export.h"
#include "reports/printout_texts.h"
#include "shell/forms/frm_kvist_udskrift.h"

namespace kvist {

// Carries out the label commands and the document export for the page in front. Marked cards, or
// the cards behind marked documents, are added to the set's label list, which UdskrivEtiketliste
// later prints on the layout its caller names. The printer guard is declared before the rest of
// the run, so it is released last, after printing has ended. The export sends the marked
// documents' lines to a file the user picks. The commands test for an open set when triggered, not
// when they are made.
void TfrmKvist::UdskrivEtiketliste(const QString& design) {
    const TPrinterValgBevaring printer;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    TUdskriftKilde kilde = VinduetsUdskriftKilde(m_regnskab, svarer, this);
    TEtiketKoersel k;
    // The run points at the local source, and the callbacks below hold svarer by reference; both
    // must last until UdskrivEtiketter returns.
    k.kilde = &kilde;
    k.Udskriftsdialog = [this](TUdData& job) { return VisUdskriftsdialog(job, uaEtiketter, 0, 1); };
    k.UdskrivArk = [this, &svarer](QList<TDesignElement>& ark, const TUdData& job) {
        TTegneMiljoe miljoe;
        miljoe.ppi = logicalDpiX();
        miljoe.formularMappe = globals().FormularMappe;
        miljoe.svarer = &svarer;
        try {
            // The check comes right before printing, after the print dialog has had its turn. Its
            // error is turned into a message and a false result, so it does not pass up through
            // the label run.
            TjekProgramPrinter();
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        return UdskrivTilPrinter(ark, QString(), 0, uaEtiketter, job, ProgramPrinter(), miljoe);
    };
    UdskrivEtiketter(design, k, svarer);
}

// These names must match those given to nyHandling in opretEtiketOgEksportHandlinger.
QStringList TfrmKvist::EtiketOgEksportHandlinger() {
    return {QStringLiteral("actTilfoejEtiket"), QStringLiteral("actUdskrivEtiketter"), QStringLiteral("actEksporterBilag")};
}

void TfrmKvist::opretEtiketOgEksportHandlinger() {
    // "Tilføj til etiketliste": the marked cards, or the cards holding the marked documents' accounts.
    QAction* tilfoej = nyHandling("actTilfoejEtiket", txt::TilfoejTilEtiketliste());
    connect(tilfoej, &QAction::triggered, this, [this] {
        if (!m_regnskab.Aaben) return;
        auto* bilagsside = qobject_cast<TBilagsside*>(AktuelSide());
        const bool kortside = m_kartoteksside && AktuelSide() == m_kartoteksside;
        // Any other page ends the command before the question is asked.
        if (!kortside && !bilagsside) return;
        BeskedSvarer& svarer = AktivBeskedSvarer();
        if (svarer.Besked(txt::TilfoejMarkeredeTilEtiketliste(), txt::TilfoejTilEtiketliste(),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        QList<quint32> kort;
        if (kortside) {
            kort = m_kartoteksside->MarkeredeKortnumre();
        } else {
            // One number is added per document without filtering, so two marked documents on the
            // same account put the same card in the list twice.
            for (const TFakturaRec& b : bilagsside->MarkeredeBilag())
                kort << KortnrForDebKredNr(m_regnskab.Kort.KortListe, b.Konto);
        }
        try {
            TilfoejEtiketter(m_regnskab.Mappe(), kort, [this](quint32 nr) {
                QString navn;
                KortFelt(m_regnskab.Kort.KortListe, nr, KfNavn, navn);
                return navn;
            }, svarer);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    });

    // "Etiketter...": the label list on the default label layout.
    QAction* etiketter = nyHandling("actUdskrivEtiketter", QStringLiteral("Etiketter..."));
    connect(etiketter, &QAction::triggered, this, [this] {
        if (!m_regnskab.Aaben) return;
        // The layout name is read at each trigger, so the command follows the setting as it stands
        // then.
        UdskrivEtiketliste(RegIni().readString(QStringLiteral("Start"), QStringLiteral("Std_Etiketter"),
                                               QStringLiteral("Standardetiketter")));
    });
    if (auto* filer = findChild<QMenu*>(QStringLiteral("mnuFiler"))) {
        const QList<QAction*> punkter = filer->actions();
        const qsizetype i = punkter.indexOf(findChild<QAction*>(QStringLiteral("actUdskrivBilagsliste")));
        // The entry goes right after the documents list's: with that at index 2 of 5 it is
        // inserted before index 3. When the action is not in the menu, or is last, the null
        // pointer makes Qt append the entry at the end.
        filer->insertAction(i >= 0 && i + 1 < punkter.size() ? punkter.at(i + 1) : nullptr, etiketter);
    }

    // "Eksportér bilag...": the marked documents' lines with their headers and texts.
    QAction* eksport = nyHandling("actEksporterBilag", QString::fromUtf8("Eksportér bilag..."));
    connect(eksport, &QAction::triggered, this, [this] {
        auto* side = qobject_cast<TBilagsside*>(AktuelSide());
        if (!side || !m_regnskab.Aaben) return;
        const std::vector<TFakturaRec> markerede = side->MarkeredeBilag();
        if (markerede.empty()) return;
        BeskedSvarer& svarer = AktivBeskedSvarer();
        const int antal = int(markerede.size());
        // The question comes only above the limit; a count equal to it goes straight on to the
        // file choice.
        if (antal > BilagseksportSpoergGraense &&
            svarer.Besked(txt::Udfyld(txt::MangeBilagTilEksport(), {QString::number(antal), txt::OenskerDuAtFortsaette()}),
                          txt::EksportTitel(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const QString fil = VaelgEksportfil(this, BilagseksportFilnavn(antal), txt::SkrivTilFilTitel());
        if (fil.isEmpty()) return;
        try {
            // The hourglass starts after the dialogs are done. On an error it is destroyed before
            // the catch block runs, so the message appears without it.
            const Timeglas timeglas;
            const QList<TFakturaRec> bilag(markerede.begin(), markerede.end());
            // The lines are composed in full before GemLinjerIFil is entered, so an error while
            // gathering them leaves the chosen file untouched.
            GemLinjerIFil(Bilagseksport(bilag, m_regnskab.Mappe(), m_regnskab.Bilagstekster, m_regnskab.Kort.KortListe),
                          fil);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    });
}

} // namespace kvist

/*
 * Turns a document built for output kind 2 into the body of a plain-text message and hands it to
 * the mail client. Control runs from SendDokumentSomTekst, which builds the elements and the
 * subject, through MailDokumentTekst to DokumentTekstKrop. A build that gives no title ends the
 * run before the client is asked.
 */
#include "layouts/email_text.h"

#include "cards_items/card_balances.h"
#include "foundation/comma_text.h"
#include "layouts/document_elements.h"
#include "layouts/print_job.h"
#include "foundation/message_box.h"
#include "layouts/render.h"
#include "layouts/render_texts.h"

#include <algorithm>

namespace kvist {

QString DokumentTekstKrop(const QList<TDesignElement>& liste) {
    // Pointers into liste are sorted, so the caller's list keeps its own order.
    QList<const TDesignElement*> orden;
    orden.reserve(liste.size());
    for (const TDesignElement& e : liste)
        orden << &e;
    // Elements at (Y 10, X 50), (Y 10, X 5) and (Y 2, X 90) come out as Y 2, then X 5, then X 50.
    std::stable_sort(orden.begin(), orden.end(), [](const TDesignElement* a, const TDesignElement* b) {
        return a->Y != b->Y ? a->Y < b->Y : a->X < b->X;
    });
    const QString crlf = QStringLiteral("\r\n");
    QString krop;
    for (const TDesignElement* e : std::as_const(orden)) {
        if (e->Klasse == 4) {
            krop += QString(70, QLatin1Char('-')) + crlf;
            continue;
        }
        for (const QString& linje : LeesKommatekst(e->Tekst))
            krop += linje + crlf;
        krop += crlf + QStringLiteral(" ") + crlf;
    }
    return krop;
}

bool MailDokumentTekst(const QList<TDesignElement>& liste, const TFakturaRec& /*bilag*/, const QString& adresse,
                       const QString& emne, BeskedSvarer& svarer) {
    const auto& send = UdskriftTjenester().SendEmail;
    if (!send) {
        svarer.Besked(txt::IngenEmailklient(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // An address of blanks alone counts as empty; the client is still called, with no recipient.
    QStringList modtagere;
    if (!adresse.trimmed().isEmpty()) modtagere << adresse.trimmed();
    return send(emne, DokumentTekstKrop(liste), {}, modtagere, svarer);
}

} // namespace kvist

namespace kvist {

bool SendDokumentSomTekst(const TUdskriftKilde& kilde, const TFakturaRec& bilag, const TUdData& job,
                          const QString& adresse, int art, const QString& mappe) {
    // Without an account or a card list no lookup is made and the build gets card number 0.
    const quint32 kortnr =
        (bilag.Konto != 0 && kilde.kortListe) ? KortnrForDebKredNr(*kilde.kortListe, bilag.Konto) : 0;
    const TUdData kopi = job;
    QList<TDesignElement> liste;
    const std::optional<QString> titel = OpbygDesignelementer(liste, kilde, kortnr, bilag, mappe, UdEmailTekst, art, kopi);
    if (!titel) return false;
    return MailDokumentTekst(liste, bilag, adresse, *titel, kilde.svarer);
}

} // namespace kvist

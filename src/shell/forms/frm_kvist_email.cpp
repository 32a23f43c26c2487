// The main window's "E-mail...": one e-mail to the marked cards, or to the customers and suppliers
// of the marked documents, written in the e-mail window.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QMenu>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "documents/document_files.h"
#include "documents/forms/documents_page.h"
#include "exchange/forms/frm_email.h"
#include "exchange/mail.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

namespace {

constexpr int kEmailKortfelt = 8;  // the card's e-mail field
constexpr int kEmailBilagstekst = 17; // the document's own e-mail address among its texts

} // namespace

QStringList TfrmKvist::EmailHandlinger() {
    return {QStringLiteral("actEmail")};
}

TEmailModtagere TfrmKvist::EmailModtagere() const {
    TEmailModtagere m;
    if (!m_regnskab.Aaben) return m;
    const QStringList& kort = m_regnskab.Kort.KortListe;
    if (auto* side = qobject_cast<TBilagsside*>(AktuelSide())) {
        // A document's own address first; else that of the card holding its account. A document
        // without an account, or whose account has no card, adds nothing and is not counted.
        for (const TFakturaRec& b : side->MarkeredeBilag()) {
            TFakturaTekster tekster;
            const QString egen = HentFakturaTekster(b.Id, b.Type, QString(), m_regnskab.Bilagstekster, tekster)
                                     ? tekster[kEmailBilagstekst].trimmed()
                                     : QString();
            const int i = b.Konto != 0 ? FindKortVedDebKredNr(kort, b.Konto) : -1;
            if (TEmailModtagere::Brugbar(egen)) {
                m.Tilfoej(egen);
            } else if (i >= 0) {
                m.Tilfoej(HentFelt(kort.at(i), kEmailKortfelt));
            } else {
                continue;
            }
            m.Navn = i >= 0 ? HentFelt(kort.at(i), KfNavn) : m.Adresser.value(m.Adresser.size() - 1);
        }
        return m;
    }
    if (m_kartoteksside && AktuelSide() == m_kartoteksside) {
        for (const QString& linje : m_kartoteksside->MarkeredeKortlinjer()) {
            m.Tilfoej(HentFelt(linje, kEmailKortfelt));
            m.Navn = HentFelt(linje, KfNavn);
        }
    }
    return m;
}

TEmailKontekst TfrmKvist::EmailKontekst() {
    TEmailKontekst k;
    k.Hjaelp = [this](int emne) { VisHjaelp(emne); };
    // The text file and attachment pickers stay unset: the window then opens the desktop's own
    // file dialogs (tests set them to answer without one).
    return k;
}

void TfrmKvist::opretEmailHandling() {
    QAction* email = nyHandling("actEmail", QStringLiteral("E-mail..."));
    if (QMenu* rediger = findChild<QMenu*>(QStringLiteral("mnuRediger"))) rediger->addAction(email);
    connect(email, &QAction::triggered, this, [this] {
        const bool side = qobject_cast<TBilagsside*>(AktuelSide()) || (m_kartoteksside && AktuelSide() == m_kartoteksside);
        if (!m_regnskab.Aaben || !side) return;
        EmailTilModtagere(this, EmailModtagere(), EmailKontekst(), AktivBeskedSvarer());
    });
}

} // namespace kvist

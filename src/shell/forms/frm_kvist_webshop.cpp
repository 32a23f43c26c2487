// The main window's webshop commands (the order import and the data send) and "Send data...".
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "cards_items/forms/card_page.h"
#include "cards_items/forms/item_page.h"
#include "cards_items/webshop_queue.h"
#include "documents/forms/documents_page.h"
#include "exchange/forms/frm_online.h"
#include "exchange/forms/frm_send_data.h"
#include "exchange/mail.h"
#include "exchange/webshop_link.h"
#include "exchange/webshop_service.h"
#include "exchange/webshop_texts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/lookups.h"
#include "lifecycle/forms/online_set.h"
#include "lifecycle/open_set.h"
#include "lifecycle/properties_check.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// The result lines of a transfer as the result list takes them.
QList<TWebshopResultat> webshopResultatlinjer(const QStringList& linjer) {
    QList<TWebshopResultat> ud;
    for (const QString& l : linjer)
        ud.append(TWebshopResultat::FraKommaTekst(l));
    return ud;
}

// Hands out a reference to the one static pointer, so the same function serves for reading it and
// for setting it. It is null until SaetWebshopBibliotek puts a library here.
const TOnlineBibliotek*& webshopBibliotek() {
    static const TOnlineBibliotek* bib = nullptr;
    return bib;
}

// Both commands take their library through this choice: the one that was set, or the program's own
// while the pointer is null.
const TOnlineBibliotek& brugtWebshopBibliotek() {
    return webshopBibliotek() ? *webshopBibliotek() : ProgrammetsOnlineBibliotek();
}

} // namespace

// Gives back the pointer that was set before, so a caller can restore it afterwards; null returns
// the commands to the program's own library. Only the pointer is kept, so the library must live
// for as long as it is set.
const TOnlineBibliotek* TfrmKvist::SaetWebshopBibliotek(const TOnlineBibliotek* bib) {
    const TOnlineBibliotek* foer = webshopBibliotek();
    webshopBibliotek() = bib;
    return foer;
}

void TfrmKvist::opretWebshopHandlinger() {
    // "Send data..." has no menu entry.
    QAction* actSendData = nyHandling("actSendData", txt::ActSendData());
    connect(actSendData, &QAction::triggered, this, [this] { visSendData(); });
    // The webshop's two commands are shown in a set with the webshop option (the action rules).
    QAction* hent = nyHandling("actGetOrderWebshop", txt::ActGetOrderWebshop());
    connect(hent, &QAction::triggered, this, [this] { importerWebshopOrdrer(); });
    QAction* send = nyHandling("actSendDataToWebshop", txt::ActSendDataToWebshop());
    connect(send, &QAction::triggered, this, [this] { sendWebshopData(); });
}

void TfrmKvist::visSendData() {
    if (!m_regnskab.Aaben) return;
    TfrmSendData d(this);
    if (d.exec() != QDialog::Accepted) return;
    // The message goes to the recipient through the mail layer, which tells of an address that is
    // no address before anything goes.
    const QString adresse = d.txtEmail->text().trimmed();
    // An empty address becomes an empty recipient list, not a list holding one empty text.
    SendEmail(d.txtEmne->text(), d.memTekst->toPlainText(), {}, adresse.isEmpty() ? QStringList() : QStringList{adresse},
              AktivBeskedSvarer());
}

// Runs in a fixed order: question, readiness check, check of the order settings, import, saving
// and refreshing, result. Each of the first three can end the command before the order source is
// made.
void TfrmKvist::importerWebshopOrdrer() {
    if (!m_regnskab.Aaben) return;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    if (svarer.Besked(txt::WebshopIndlaesSpoergsmaal(), txt::WebshopIndlaesTitel(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    const TOnlineBibliotek& bib = brugtWebshopBibliotek();
    if (!CheckWebshopReady(m_regnskab, false, this, bib)) return;
    const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;
    TWebshopOrdreIndstillinger ind;
    ind.MomsLinjevis = e.MomsLinievis;
    // Index 0 is freight and index 1 is payment in Varenr and Konto alike, and RaekkeNavn is
    // filled by the same index. A change to the order in one list must be made in all three.
    ind.RaekkeNavn = {WebshopRaekke(0), WebshopRaekke(1)};
    ind.Varenr = {e.FreightItemNo, e.PaymentItemNo};
    ind.Konto = {e.FreightAccount, e.PaymentAccount};
    ind.Debitorgruppe = e.WebshopStdGruppe;
    ind.Basisvaluta = ProgrammetsBasisvaluta();
    // A value here is the text of what is wrong with the settings; no value means the import may
    // go on.
    if (const std::optional<QString> fejl = TjekWebshopOrdreIndstillinger(
            ind, m_regnskab.Varer.VareListe, m_regnskab.Kort.Grupper.Debitorgrupper, m_regnskab.IniListe)) {
        svarer.Besked(*fejl, txt::WebshopIndlaeserTitel(), MB_OK | MB_ICONERROR);
        return;
    }

    TWebshopOrdrekildeOnline kilde(bib, OnlineHoved(WebshopAdgang(m_regnskab, this, bib)));
    TfrmProgress fremdrift(this);
    // Declared outside the callback because the result is shown after it. If the import throws,
    // the assignment never happens and r stays as it was constructed.
    TWebshopImportResultat r;
    TBilagsKroge bilag;
    udfyldFakturaKroge(bilag);
    // The import runs inside this callback because the invoice part of k needs the order context
    // that MedOrdreKontekst hands in. The lambda captures by reference, so it uses the local
    // variables of this method directly.
    bilag.MedOrdreKontekst(svarer, [&](TOrdreKontekst& ordre) {
        TWebshopImportKontekst k;
        k.Mappe = m_regnskab.Mappe();
        k.Kort.Kort = &m_regnskab.Kort;
        k.Kort.Mappe = m_regnskab.Mappe();
        k.Kort.Debitorgruppe = e.WebshopStdGruppe;
        k.Kort.OpdaterKunde = e.WebshopUpdateCustomer;
        // The four user field names come from the set when it overrides them, otherwise from the
        // program's settings. The settings count from 1: i = 0 reads "Ex1" and i = 3 reads "Ex4".
        for (int i = 0; i < 4; ++i)
            k.Kort.Brugerfeltnavne[size_t(i)] =
                e.OverrideBrugerfelter
                    ? e.Ex[size_t(i)]
                    : LaesIndstillingTekst(RegIni(), QStringLiteral("Ex%1").arg(i + 1));
        // The import calls this when it has changed a card. The card list is reloaded only if its
        // page has been made, as the pointer is null before that.
        k.Kort.KortAendret = [this] {
            MarkerKartotekAendret(true);
            if (m_kartoteksside) m_kartoteksside->IndlaesKortliste();
        };
        k.Faktura.Ordre = &ordre;
        k.Faktura.Varenr = ind.Varenr;
        k.Faktura.Konto = ind.Konto;
        // The progress window appears with the first report, so an import that ends before
        // reporting never shows it. The return value tells the import whether the user has broken
        // it off.
        k.Fremdrift = [&fremdrift](int procent, const QString& tekst) {
            if (!fremdrift.isVisible()) fremdrift.show();
            fremdrift.Vis(tekst, procent);
            return fremdrift.Afbrudt();
        };
        // The error is caught inside the callback, so it does not pass out through
        // MedOrdreKontekst. The method then goes on: cards changed before the error are still
        // saved and the pages still refreshed.
        try {
            r = ImporterWebshopOrdrer(kilde, k, svarer);
        } catch (const KvistError& fejl) {
            svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    });
    fremdrift.close();
    // The cards the orders made or changed are written at once: the stored invoices name their
    // debtor numbers. The invoices reserved their items; the pages follow.
    if (m_aendringer.KartotekAendret) gemKartotek();
    MarkerVarerAendret(true);
    regnskabSkiftet();
    OpdaterHandlinger();

    const QString info1 = txt::WebshopIndlaesningResultat();
    const QString antal = txt::Udfyld(txt::WebshopOrdrerIndlaest(), {QString::number(r.Indlaest)});
    // Without result lines a message box with the count is enough; otherwise the same two texts
    // head a list of the lines.
    if (r.Resultatlinjer.isEmpty()) {
        svarer.Besked(info1 + QStringLiteral("\r\n\r\n") + antal, txt::WebshopIndlaesningFaerdigTitel(),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    TfrmErrorList liste(this);
    liste.Fyld(TfrmErrorList::Liste::Ordrer, info1, antal, webshopResultatlinjer(r.Resultatlinjer));
    liste.exec();
}

// Builds a context of lookups into the open set, queues deleted items and lets SendWebshopData do
// the transfer. In contrast to the import, an error ends the command without a result.
void TfrmKvist::sendWebshopData() {
    if (!m_regnskab.Aaben) return;
    BeskedSvarer& svarer = AktivBeskedSvarer();
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter at once does not start a send.
    if (svarer.Besked(txt::WebshopSendSpoergsmaal(), txt::WebshopSendTitel(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QApplication::processEvents();
    const TOnlineBibliotek& bib = brugtWebshopBibliotek();
    if (!CheckWebshopReady(m_regnskab, true, this, bib)) return;
    const RegnskabsEgenskaber& e = m_regnskab.Egenskaber;

    TWebshopVaretjenesteOnline tjeneste(bib, OnlineHoved(WebshopAdgang(m_regnskab, this, bib)));
    TfrmProgress fremdrift(this);
    TWebshopSendKontekst k;
    k.Mappe = m_regnskab.Mappe();
    k.Varer = &m_regnskab.Varer;
    k.Vare.KontoFindes = [this](qint64 konto) { return KontoFindes(m_regnskab.Kontoplanen.kontoNavne(), konto); };
    // The text starts empty, so an account for which KontoMomskode fills in nothing gives an empty
    // code.
    k.Vare.KontoMomskode = [this](qint64 konto) {
        QString kode;
        KontoMomskode(m_regnskab.Kontoplanen, konto, kode);
        return kode;
    };
    // Looks up the rate that applies today. A KvistError becomes "no value", so a code without a
    // rate is left to the receiver of the callback and does not break off the whole send from
    // here.
    k.Vare.Momssats = [&e](const QString& kode) -> std::optional<qint64> {
        try {
            return MomssatsForKode(e.Moms, e.IngenMoms(), kode, Today());
        } catch (const KvistError&) {
            return std::nullopt;
        }
    };
    k.Vare.Vaegtenhed = e.WeightUnit;
    // The currency stored in the set's own folder goes first; the program's base currency is used
    // only when the set has none.
    QString valuta = LaesRegnskabVaerdiIMappe(m_regnskab.Mappe(), QStringLiteral("BasisValuta"));
    if (valuta.isEmpty()) valuta = ProgrammetsBasisvaluta();
    k.Stamdata = WebshopStamdata(valuta, e.Moms);
    k.Fremdrift = [&fremdrift](int procent, const QString& tekst) {
        if (!fremdrift.isVisible()) fremdrift.show();
        fremdrift.Vis(tekst, procent);
        return fremdrift.Afbrudt();
    };
    TWebshopSendResultat r;
    try {
        // Items deleted since the items were last written are queued first.
        if (!m_regnskab.Varer.WebshopSletninger.isEmpty()) {
            // The list is cleared only after the deletions have been queued. If the queuing
            // throws, the list is still there for the next send.
            TilfoejFjernedeWebshopVarer(m_regnskab.Mappe(), m_regnskab.Varer.WebshopSletninger);
            m_regnskab.Varer.WebshopSletninger.clear();
        }
        r = SendWebshopData(tjeneste, k, svarer);
    } catch (const KvistError& fejl) {
        fremdrift.close();
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    fremdrift.close();
    // Stands before the test for a stopped run, so items changed up to the stop are still marked
    // as changed and shown anew.
    if (r.VarerAendret) {
        MarkerVarerAendret(true);
        if (m_vareside) m_vareside->IndlaesVareliste();
    }
    if (r.Stoppet) return;

    const QString info1 = txt::WebshopSendResultat();
    const QString antal = txt::Udfyld(txt::WebshopVarerOpdateret(), {QString::number(r.Antal)});
    if (r.Resultatlinjer.isEmpty()) {
        svarer.Besked(info1 + QStringLiteral("\r\n\r\n") + antal, txt::WebshopTitel(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TfrmErrorList liste(this);
    // The heading has two lines: whether the master data went through, then the number of items
    // updated.
    liste.Fyld(TfrmErrorList::Liste::Varer, info1,
               (r.StamdataSendt ? txt::WebshopStamdataOpdateret() : txt::WebshopStamdataFejlede()) +
                   QStringLiteral("\r\n") + antal,
               webshopResultatlinjer(r.Resultatlinjer));
    liste.exec();
}

} // namespace kvist

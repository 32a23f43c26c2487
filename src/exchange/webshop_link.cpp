/*
 * Checks that a set may exchange data with the webshop and ties it to one company of the online
 * login. CheckWebshopReady tests the local conditions before it calls the service, and brings in
 * LinkOnlineCompany when no company GUID is held. Login and link write into the shared
 * TWebshopAdgang, and OnlineHoved builds the next request header from it, so those steps must come
 * before the status request. TWebshopResultat stands apart and turns a result line into comma text
 * and back.
 */
#include "exchange/webshop_link.h"

#include "exchange/webshop_texts.h"
#include "foundation/comma_text.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "platform/online_library.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

QString webshopFejlTitel() {
    return QStringLiteral("Fejl");
}

} // namespace

TOnlineHoved OnlineHoved(const TWebshopAdgang& a) {
    TOnlineHoved h;
    h.brugernavn = a.email;
    if (!a.adgangskode.isEmpty()) h.adgangskode = a.adgangskode;
    h.firmaId = a.guid;
    h.os = a.os;
    h.version = a.version;
    return h;
}

QString WebshopTitel(bool sending) {
    return sending ? QStringLiteral("Sender oplysninger til Norvane Webshop")
                   : txt::WebshopIndlaeserTitel();
}

// A result of true also tells the caller that bib is not null; both callers dereference a.bib on
// the strength of it. A null pointer has no Fejl() to ask, hence the fixed text.
bool TjekOnlineBibliotek(const TOnlineBibliotek* bib, const QString& titel, BeskedSvarer& svarer) {
    if (bib && bib->Klar()) return true;
    svarer.Besked(
        bib ? bib->Fejl()
            : QStringLiteral("Norvane Online kan ikke bruges, fordi online-biblioteket ikke findes. "
                             "Intet er ændret."),
        titel, MB_OK | MB_ICONERROR);
    return false;
}

QString LinkOnlineCompany(TWebshopAdgang& a, BeskedSvarer& svarer) {
    if (!TjekOnlineBibliotek(a.bib, webshopFejlTitel(), svarer)) return {};
    QList<TOnlineFirma> firmaer;
    {
        TGetRelatedCustomersOrgNo r(*a.bib);
        r.FyldHoved(OnlineHoved(a));
        const int kode = r.Call();
        if (kode != 0) {
            svarer.Besked(r.ErrorText(kode), webshopFejlTitel(), MB_OK | MB_ICONERROR);
            return {};
        }
        const int n = r.GetNumberOfCustomerResponseItems();
        for (int i = 0; i < n; ++i)
            firmaer.append(TOnlineFirma{r.CustomerOrgNo(i), r.CustomerName(i), r.CustomerGuid(i)});
    }

    // With a CVR number in the set the picker is not used: the first company with exactly the same
    // text is taken, and the GUID alone is stored, as the number is the set's own already.
    if (!a.cvr.isEmpty()) {
        for (const TOnlineFirma& f : firmaer)
            if (f.cvr == a.cvr) {
                a.guid = f.guid;
                if (a.gemGuid) a.gemGuid(a.guid);
                return a.guid;
            }
        svarer.Besked(
            QStringLiteral("Du har ikke adgang til Norvane Online med det SE-nummer du har angivet i "
                           "\u201DEgenskaber for regnskab\""),
            webshopFejlTitel(), MB_OK | MB_ICONERROR);
        return {};
    }

    std::optional<int> valgt;
    if (firmaer.size() == 1) {
        valgt = 0;
    } else if (firmaer.isEmpty()) {
        // Nothing to link to: said, so the transfer does not end without a word.
        svarer.Besked(QStringLiteral("Dit login til Norvane Online har ikke adgang til noget firma."),
                      webshopFejlTitel(), MB_OK | MB_ICONERROR);
        return {};
    } else if (a.vaelgFirma) {
        valgt = a.vaelgFirma(firmaer);
    }
    // Covers a cancelled pick, a missing picker hook and an index outside the list; a and the set
    // are still unchanged here.
    if (!valgt || *valgt < 0 || *valgt >= firmaer.size()) return {};
    const TOnlineFirma& f = firmaer[*valgt];
    a.cvr = f.cvr;
    a.guid = f.guid;
    if (a.gemCvr) a.gemCvr(a.cvr);
    if (a.gemGuid) a.gemGuid(a.guid);
    return a.guid;
}

bool CheckWebshopReady(TWebshopAdgang& a, bool sending, BeskedSvarer& svarer) {
    if (!a.webshop) return false;
    const QString titel = WebshopTitel(sending);
    if (!TjekOnlineBibliotek(a.bib, titel, svarer)) return false;

    const QString laas = FilLaasBesked(FindFilLaasFejl(a.mappe), a.mappe);
    if (!laas.isEmpty()) {
        svarer.Besked(laas, QString(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Upper-cased first, so "dkk" passes as well.
    if (a.basisValuta.toUpper() != QLatin1String("DKK")) {
        svarer.Besked(
            QStringLiteral("Stamvalutaen skal være i DKK for at koblingen mod Norvane Webshop kan fungere."),
            titel, MB_OK | MB_ICONERROR);
        return false;
    }
    if (a.naesteAar) {
        svarer.Besked(
            QStringLiteral("Du har oprettet et nyt regnskab (nyt år), som er sammenhængende med dette "
                           "regnskab. Integrationen mod Norvane Webshop fungerer kun i det nye regnskab."),
            titel, MB_OK | MB_ICONERROR);
        return false;
    }
    // The login hook runs only when no e-mail is held, and a missing hook counts as a refusal. It
    // must fill a, since the header of the next request is built from it.
    if (a.email.isEmpty() && !(a.login && a.login(a))) return false;
    // A successful link leaves the GUID in a, so the status request below asks about the company
    // just linked.
    if (a.guid.isEmpty() && LinkOnlineCompany(a, svarer).isEmpty()) return false;

    TGetSyncStatus r(*a.bib);
    r.FyldHoved(OnlineHoved(a));
    const int kode = r.Call();
    if (kode != 0) {
        svarer.Besked(r.ErrorText(kode), titel, MB_OK | MB_ICONERROR);
        return false;
    }
    // From here on the webshop is not linked to this program: reading orders is refused outright,
    // while sending may go on if no other program holds the link.
    if (r.GetInSyncWithApplicationInRequest()) return true;
    if (!sending) {
        svarer.Besked(
            QStringLiteral("For at kunne indlæse ordrer fra Norvane Webshop, skal du først uploade dine "
                           "varer. Gå til \u201DFunktioner, Send varer til webshop\u201D."),
            titel, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!r.GetProgramId().isEmpty()) {
        svarer.Besked(
            QStringLiteral("Norvane Webshop er allerede koblet mod et andet økonomiprogram. Kontakt "
                           "venligst Norvane Support, hvis du vil hellere vil koble den mod Kvistborg."),
            titel, MB_OK | MB_ICONERROR);
        return false;
    }
    // No is the preselected button, because a yes lets the webshop's items be replaced. The answer
    // is merely returned; nothing is activated here.
    return svarer.Besked(
               QStringLiteral("Norvane Webshop kører lige nu uden integration til noget økonomiprogram. "
                              "Når du aktiverer integrationen, vil dine varer i Norvane Webshop blive "
                              "erstattet med dine varer fra Kvistborg. Ordrer der er dannet inden denne "
                              "aktivering, vil ikke kunne indlæses til Kvistborg. Vil du aktivere "
                              "integrationen mod Kvistborg?"),
               titel, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDNO;
}

QString TWebshopResultat::KommaTekst() const {
    return SkrivKommatekst({noegle, infotype, tekst, art});
}

// Reads the fields in the order KommaTekst writes them. value() gives an empty text for a field
// the line lacks, so a short line leaves infotype empty and not at its default "Fejl".
TWebshopResultat TWebshopResultat::FraKommaTekst(const QString& linje) {
    const QStringList f = LeesKommatekst(linje);
    TWebshopResultat r;
    r.noegle = f.value(0);
    r.infotype = f.value(1);
    r.tekst = f.value(2);
    r.art = f.value(3);
    return r;
}

} // namespace kvist

/*
 * Connects an open accounting set with the online login dialog and the webshop engine. The set
 * holds the shared state: its login, company number and options are copied into an access record,
 * whose hooks write later answers back to it. The hooks keep a reference to the set and the bare
 * parent pointer, so both must outlive the record.
 */
#include "lifecycle/forms/online_set.h"

#include "exchange/forms/frm_online.h"
#include "foundation/tables.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/online_library.h"
#include "platform/reg_ini.h"

namespace kvist {

const TOnlineBibliotek& ProgrammetsOnlineBibliotek() {
    return OnlineBibliotek(RegIni(), globals().ProgramMappe);
}

bool VisOnlineLogin(TRegnskab& regnskab, QWidget* parent) {
    TfrmNorvaneOnlineLogin dlg(regnskab.Egenskaber.Username, regnskab.WebshopAdgangskode, parent);
    dlg.gem = [&regnskab](const QString& email, const QString& kode) {
        regnskab.Egenskaber.Username = email;
        regnskab.Egenskaber.SkrivRegnskabVaerdi(QStringLiteral("Username"), email);
        regnskab.WebshopAdgangskode = kode;
    };
    return dlg.exec() == QDialog::Accepted;
}

TWebshopAdgang WebshopAdgang(TRegnskab& regnskab, QWidget* parent, const TOnlineBibliotek& bib) {
    TWebshopAdgang a;
    // Kept as a pointer, so bib must live at least as long as the record.
    a.bib = &bib;
    a.webshop = regnskab.Egenskaber.Webshop;
    a.mappe = regnskab.Mappe();
    a.basisValuta = ProgrammetsBasisvaluta();
    a.naesteAar = regnskab.Tilstand.NytAarTilknyttet;
    a.email = regnskab.Egenskaber.Username;
    a.adgangskode = regnskab.WebshopAdgangskode;
    a.cvr = regnskab.Egenskaber.SE;
    a.guid = regnskab.Egenskaber.LaesRegnskabVaerdi(QStringLiteral("NOGuid"));
    a.os = OsVersionText();
    a.version = OnlineProgramVersion();
    // x holds copies, so after OK the new login is fetched from the set again; a cancelled dialog
    // leaves x as it was and returns false.
    a.login = [&regnskab, parent](TWebshopAdgang& x) {
        if (!VisOnlineLogin(regnskab, parent)) return false;
        x.email = regnskab.Egenskaber.Username;
        x.adgangskode = regnskab.WebshopAdgangskode;
        return true;
    };
    a.gemCvr = [&regnskab](const QString& cvr) {
        regnskab.Egenskaber.SE = cvr;
        regnskab.Egenskaber.SkrivRegnskabVaerdi(QStringLiteral("SE"), cvr);
    };
    // Goes straight to the set's stored value, where the next record built reads it again.
    a.gemGuid = [&regnskab](const QString& guid) {
        regnskab.Egenskaber.SkrivRegnskabVaerdi(QStringLiteral("NOGuid"), guid);
    };
    a.vaelgFirma = [parent](const QList<TOnlineFirma>& firmaer) { return VaelgOnlineFirma(parent, firmaer); };
    return a;
}

bool CheckWebshopReady(TRegnskab& regnskab, bool sending, QWidget* parent, const TOnlineBibliotek& bib) {
    TWebshopAdgang a = WebshopAdgang(regnskab, parent, bib);
    return CheckWebshopReady(a, sending, AktivBeskedSvarer());
}

} // namespace kvist

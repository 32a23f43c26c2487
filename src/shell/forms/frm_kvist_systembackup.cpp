// The main window's system backup and restore.
#include <QFileInfo>
#include <QMetaObject>

#include "exchange/mail.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "lifecycle/backup_texts.h"
#include "lifecycle/close_backup.h"
#include "lifecycle/forms/frm_bu.h"
#include "lifecycle/forms/frm_busystem.h"
#include "lifecycle/open_set.h"
#include "lifecycle/system_backup.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_files.h"
#include "shell/forms/frm_kvist.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// Connects the main window to the system backup dialog and to the closing of a set. The window
// hands out bundles of callbacks: lukningsSider fills those run when a set closes, and the two
// dialog methods fill the ones that save the journal, close the set and open one after a restore.
// State passes between the callbacks through captured locals, so a set closed for a restore can be
// opened again if no restore followed. A restore that ends without an open set closes the window.
const QString kGemFoerKopi =
    txt::GemAendringerFoerBackup();
const QString kSikkerhedskopiering = QStringLiteral("Sikkerhedskopiering");
const QString kIkkeAabnet = QStringLiteral(
    "Gendannelsen af systemsikkerhedskopien er afsluttet. Det lykkedes ikke for Kvistborg at åbne "
    "et aktuelt regnskab. Genstart Kvistborg.");

// Function-local static, so one replacement is shared by all windows; while it is empty, the
// closing makes the ordinary backup.
TfrmKvist::LukningsKopiFn& lukningsKopi() {
    static TfrmKvist::LukningsKopiFn fn;
    return fn;
}

} // namespace

// Hands back the previous function so that a caller can put it back later.
TfrmKvist::LukningsKopiFn TfrmKvist::SaetLukningsKopi(LukningsKopiFn fn) {
    LukningsKopiFn foer = std::move(lukningsKopi());
    lukningsKopi() = std::move(fn);
    return foer;
}

TLukRegnskab TfrmKvist::lukningsSider() {
    TLukRegnskab sider;
    sider.gemBudget = [this] { return gemBudgetVedLukning(); };
    // The case list and groups changed since the last idle moment are written before the set goes.
    sider.gemSider = [this] {
        gemKartotekVedLukning();
        m_sagerGemFejlet = m_sagsgrupperGemFejlet = false;
        if (m_aendringer.SagsgrupperAendret) gemSagsgrupper();
        if (m_aendringer.SagerAendret) gemSager();
    };
    sider.sidevalg = [this] {
        TSidevalg valg;
        valg.oversigt = m_regnskab.Egenskaber.Oversigt;
        return sagssideValg(valg);
    };
    // These two come after the callbacks above: varerTilLukning wraps the sidevalg and gemSider
    // already set, calling them first, and an assignment made later would discard that wrapping.
    varerTilLukning(sider);
    aktiviteterVedLukning(sider);
    // Assigned as a whole before its two callbacks are set, or it would overwrite them.
    sider.kopi = LukningsKopiFraIndstillinger();
    // Copied by value, so the callback keeps this folder whatever m_regnskab holds when it runs.
    const QString mappe = m_regnskab.Mappe();
    sider.kopi.autoBackup = [mappe] { return AutoBackup(mappe); };
    sider.kopi.sikkerhedskopi = [this] {
        if (lukningsKopi())
            lukningsKopi()(*this);
        else
            OpretSikkerhedskopi(buFileVer5, false); // the journal question was answered by the closing
    };
    return sider;
}

// The conversion gets true only when the backup returned a non-empty path.
KonverteringsKopi TfrmKvist::konverteringsKopi() {
    return [this](const QString& navn, const QString& mappe, TBUFileVersion format) {
        // The set is not open yet: the dialog is given its folder and name; the open set, if any,
        // is left as it is.
        return !sikkerhedskopiAfSaet(format, mappe, navn,
                                     LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("BUSti")), false)
                    .isEmpty();
    };
}

QString TfrmKvist::VisSystemsikkerhedskopi(int tilstand) {
    if (m_regnskab.Aaben) m_frmKladde->AfslutKladdecelle();
    // The set open before a restore, opened again when the restore did not happen.
    QString lukketNavn, lukketMappe;
    TfrmBUSystem::Kroge kroge;
    // False stops the caller on Cancel or a failed save. Answering No returns true and leaves the
    // journal changes unsaved.
    kroge.gemKladde = [this] {
        if (!m_regnskab.Aaben || !m_regnskab.Kladde.Aendret()) return true;
        const int svar = VisBesked(kGemFoerKopi, kSikkerhedskopiering, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar == IDCANCEL) return false;
        if (svar == IDYES) {
            try {
                m_regnskab.Kladde.GemKladde(AktivBeskedSvarer());
            } catch (const AbortError&) {
                return false;
            } catch (const KvistError& e) {
                VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
                return false;
            }
            OpdaterSidetitel();
        }
        return true;
    };
    kroge.lukRegnskab = [&] {
        if (!m_regnskab.Aaben) return true;
        // Name and folder are noted before the closing, while the set still has them. A refused
        // closing clears the folder, which is what the reopening below tests.
        lukketNavn = m_regnskab.Navn();
        lukketMappe = m_regnskab.Kladde.RegnskabsMappe;
        if (LukRegnskabIVindue()) return true;
        lukketMappe.clear();
        return false;
    };
    bool aabnet = false;
    kroge.aabnEfterGendannelse = [&](const QString& mappe) {
        // Set before the attempt, so a failed opening after a restore does not bring back the
        // earlier set as well.
        aabnet = true;
        AabnEfterGendannelse(mappe);
    };
    TfrmBUSystem dlg(this, tilstand, globals().DataMappe, std::move(kroge));
    dlg.exec();
    if (!aabnet && !lukketMappe.isEmpty() && !m_regnskab.Aaben) AabnRegnskabIVindue(lukketNavn, lukketMappe);
    return dlg.Arkiv();
}

bool TfrmKvist::GendanSystemFraStartdialog(QWidget* dialog) {
    TfrmBUSystem::Kroge kroge;
    kroge.lukRegnskab = [this] { return !m_regnskab.Aaben || LukRegnskabIVindue(); };
    // The start dialog lists the restored sets and the user opens one there.
    bool gendannet = false;
    // Only notes that a restore took place; the result goes back to the start dialog.
    kroge.aabnEfterGendannelse = [&gendannet](const QString&) { gendannet = true; };
    TfrmBUSystem dlg(dialog, TfrmBUSystem::Gendan, globals().DataMappe, std::move(kroge));
    dlg.exec();
    return gendannet;
}

void TfrmKvist::SendSystemsikkerhedskopi() {
    const QString arkiv = VisSystemsikkerhedskopi(TfrmBUSystem::Sikkerhedskopi);
    if (arkiv.isEmpty()) return;
    const QString id = SystemBackupDescriptor(arkiv);
    // The mail needs both the archive and its descriptor; if either is missing, nothing is sent.
    if (!QFileInfo::exists(arkiv) || !QFileInfo::exists(id)) return;
    const QString firma = m_regnskab.Aaben ? m_regnskab.Egenskaber.Firmanavn : QString();
    const QString emne = firma.isEmpty() ? txt::Systemsikkerhedskopi()
                                         : txt::Systemsikkerhedskopi() + QStringLiteral(" fra ") + firma;
    SendEmail(emne, QString(), {arkiv, id}, {}, AktivBeskedSvarer());
}

// Opens the restored set in the window. An empty folder, an abort or an error leaves ok false,
// which leads to the message and the closing of the window.
void TfrmKvist::AabnEfterGendannelse(const QString& mappe) {
    bool ok = false;
    globals().GendannelseIGang = true;
    if (!mappe.isEmpty()) {
        try {
            QString navn, adgangskode;
            LaesVaerdi(FilIMappe(mappe, kRegnskabFil), QStringLiteral("Navn"), navn);
            int version = 0;
            // If the user keeps the current set open, the method ends here without the message and
            // without closing the window.
            if (m_regnskab.Aaben && !LukRegnskabIVindue()) {
                globals().GendannelseIGang = false;
                return;
            }
            // The && keeps the order: aabnIVindue runs only after the preparation succeeded, and
            // takes the password variable that was passed to it.
            ok = ForberedAabning(mappe, navn, true, version, AktivBeskedSvarer(), &adgangskode,
                                 konverteringsKopi()) &&
                 aabnIVindue(navn, mappe, adgangskode, true);
        } catch (const AbortError&) {
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    globals().GendannelseIGang = false;
    if (ok) return;
    VisBesked(kIkkeAabnet, txt::Information(), MB_OK | MB_ICONINFORMATION);
    if (m_regnskab.Aaben) LukRegnskabIVindue();
    // Queued, so the window closes from the event loop and not inside this call, which can be
    // running from a dialog's callback.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace kvist

// The main window's system backup and restore.
#include <QMetaObject>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "lifecycle/forms/frm_busystem.h"
#include "lifecycle/open_set.h"
#include "lifecycle/system_backup.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_files.h"
#include "shell/forms/frm_kvist.h"

namespace kvist {

namespace {

const QString kGemFoerKopi =
    QStringLiteral("Skal ændringerne i kassekladden gemmes, før sikkerhedskopien oprettes?");
const QString kSikkerhedskopiering = QStringLiteral("Sikkerhedskopiering");
const QString kIkkeAabnet = QStringLiteral(
    "Gendannelsen af systemsikkerhedskopien er afsluttet. Det lykkedes ikke for Kvistborg at åbne "
    "et aktuelt regnskab. Genstart Kvistborg.");

} // namespace

void TfrmKvist::VisSystemsikkerhedskopi(int tilstand) {
    if (m_regnskab.Aaben) m_frmKladde->AfslutKladdecelle();
    // The set open before a restore, opened again when the restore did not happen.
    QString lukketNavn, lukketMappe;
    TfrmBUSystem::Kroge kroge;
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
        lukketNavn = m_regnskab.Navn();
        lukketMappe = m_regnskab.Kladde.RegnskabsMappe;
        if (LukRegnskabIVindue()) return true;
        lukketMappe.clear();
        return false;
    };
    bool aabnet = false;
    kroge.aabnEfterGendannelse = [&] {
        aabnet = true;
        AabnEfterGendannelse();
    };
    TfrmBUSystem dlg(this, tilstand, globals().DataMappe, std::move(kroge));
    dlg.exec();
    if (!aabnet && !lukketMappe.isEmpty() && !m_regnskab.Aaben) AabnRegnskabIVindue(lukketNavn, lukketMappe);
}

void TfrmKvist::AabnEfterGendannelse() {
    const QString mappe = HoejesteRegnskabsmappe(globals().DataMappe);
    bool ok = false;
    globals().GendannelseIGang = true;
    if (!mappe.isEmpty()) {
        try {
            QString navn, adgangskode;
            LaesVaerdi(FilIMappe(mappe, kRegnskabFil), QStringLiteral("Navn"), navn);
            int version = 0;
            if (m_regnskab.Aaben && !LukRegnskabIVindue()) {
                globals().GendannelseIGang = false;
                return;
            }
            ok = ForberedAabning(mappe, navn, true, version, AktivBeskedSvarer(), &adgangskode) &&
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
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace kvist

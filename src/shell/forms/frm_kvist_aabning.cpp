// Opening and closing a set in the main window: the check before the opening (with the password),
// the opening itself with the pages made ready for the set, the closing, and the open dialog.
#include "shell/forms/frm_kvist.h"

#include <QFileInfo>
#include <QTimer>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/journal_documents.h"
#include "ledger/forms/chart_list.h"
#include "lifecycle/close_set.h"
#include "lifecycle/forms/frm_aabn.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/control_file.h"
#include "sets/set_files.h"
#include "shell/forms/frm_indstil.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {
// Watches one opening: a load failure reported while it ran ends the program.
class TIndlaesningsvagt {
public:
    explicit TIndlaesningsvagt(TfrmKvist& vindue) : m_vindue(vindue), m_foer(AntalIndlaesningsfejl()) {}
    ~TIndlaesningsvagt() {
        if (AntalIndlaesningsfejl() != m_foer) m_vindue.AfslutEfterIndlaesningsfejl();
    }
    TIndlaesningsvagt(const TIndlaesningsvagt&) = delete;
    TIndlaesningsvagt& operator=(const TIndlaesningsvagt&) = delete;

private:
    TfrmKvist& m_vindue;
    const int m_foer;
};
} // namespace

void TfrmKvist::AfslutEfterIndlaesningsfejl() {
    if (m_afslutter) return;
    // A set still open (the one failing was checked before the open one was closed) is closed as
    // always, its questions included, so nothing unsaved is lost on the way out; stopped, the
    // program stays.
    if (m_regnskab.Aaben && !LukRegnskabIVindue()) return;
    m_afslutter = true;
    // The opening emptied the set's views; the window shows no set until it goes.
    m_frmKladde->setEnabled(false);
    OpdaterHandlinger();
    OpdaterVinduestitel();
    OpdaterSidetitel();
    OpdaterStatuslinje();
    auto* slut = new QTimer(this);
    slut->setInterval(0);
    connect(slut, &QTimer::timeout, this, [this, slut] {
        if (LukModaltVindue()) return;
        slut->stop();
        close();
    });
    slut->start();
}

bool TfrmKvist::AabnRegnskabIVindue(const QString& navn, const QString& mappe, bool* lukStoppet,
                                    bool efterGendan, const QString& givetAdgangskode) {
    const TIndlaesningsvagt vagt(*this);
    if (lukStoppet) *lukStoppet = false;
    // The check, the opening and the pages all read the set's status: once, for the whole opening.
    const TEnLaesning status(AddBackslash(mappe) + kStatusFil);
    // The open set chosen again is closed first: its lock is ours, and the check would take it for
    // another program's.
    if (m_regnskab.Aaben &&
        QFileInfo(mappe).canonicalFilePath() == QFileInfo(m_regnskab.Mappe()).canonicalFilePath() &&
        !LukRegnskabIVindue()) {
        if (lukStoppet) *lukStoppet = true;
        return false;
    }
    // Another set is checked (and its password asked) while the open one stays open: a failed
    // check leaves everything as it was.
    QString adgangskode = givetAdgangskode;
    // The check reads every posting record; the sums by day it gathers on the way serve the
    // overview the opening shows, so the records are read once.
    TDagssummer dagssummer;
    try {
        int version = 0;
        if (!ForberedAabning(mappe, navn, efterGendan, version, AktivBeskedSvarer(), &adgangskode,
                             konverteringsKopi(), &dagssummer))
            return false;
    } catch (const AbortError&) {
        return false;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (m_regnskab.Aaben && !LukRegnskabIVindue()) {
        if (lukStoppet) *lukStoppet = true;
        return false;
    }
    m_regnskab.Dagssummer = std::move(dagssummer);
    return aabnIVindue(navn, mappe, adgangskode, efterGendan);
}

bool TfrmKvist::AabnNytRegnskabIVindue(const QString& navn, const QString& mappe) {
    if (m_regnskab.Aaben && !LukRegnskabIVindue()) return false;
    // A set just made has nothing to check; its password is whatever it was made with.
    QString adgangskode;
    try {
        for (const TKontrolRec& r : LaesKontrolfil(AddBackslash(mappe)))
            if (r.Konto == KontoAdgangskode) adgangskode = AdgangskodeFraKontrolRec(r);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return aabnIVindue(navn, mappe, adgangskode);
}

bool TfrmKvist::aabnIVindue(const QString& navn, const QString& mappe, const QString& adgangskode,
                            bool efterGendan) {
    const TIndlaesningsvagt vagt(*this);
    try {
        m_regnskab.Adgangskode = adgangskode;
        const AabningsResultat res =
            AabnRegnskab(navn, mappe, efterGendan, m_regnskab, {globals().DataMappe, globals().ProgramVersion},
                         AktivBeskedSvarer(), konverteringsKopi());
        if (!res.aabnet) return false;
        // Cards padded at opening wait to be written; nothing else of the card index does.
        m_aendringer.KartotekAendret = res.kortUdfyldt;
        m_aendringer.GrpMedlAendret = false;
        m_kartotekGemFejlet = false;
    } catch (const AbortError&) {
        return false;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_frmKladde->FejlPanel()->Ryd();
    m_iniGemFejlet = false;
    // The case list was just read: nothing of it waits to be written.
    m_aendringer.SagerAendret = m_aendringer.SagsgrupperAendret = false;
    m_aendringer.VarerAendret = m_aendringer.VaregrupperAendret = false;
    m_varerGemFejlet = m_varegrupperGemFejlet = false;
    m_aendringer.AktiviteterAendret = m_aendringer.AktivitetstyperAendret = false;
    m_aktiviteterGemFejlet = m_aktivitetstyperGemFejlet = false;
    m_sagerGemFejlet = m_sagsgrupperGemFejlet = false;
    // A debtor or creditor number in the journal posts on its group's collective account.
    m_regnskab.Kladde.Opslag.Samlekonto = [this](qint64 nr) {
        return int(SamlekontoForDebKredNr(m_regnskab.Kort.KortListe, m_regnskab.IniListe, nr));
    };
    m_kontoplanListe->saetIngenMoms(m_regnskab.Tilstand.IngenMoms);
    if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) indstil->SaetAabentRegnskab(&m_regnskab.Egenskaber);
    m_frmKladde->OpsaetKladdeKolonner();
    m_frmKladde->OpdaterKladdeValg();
    m_frmKladde->setEnabled(true);
    // The folder of the open set, relative to the data folder, is where the next start begins.
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), LastFolderName(m_regnskab.Kladde.RegnskabsMappe));
    OpdaterHandlinger();
    OpsaetSider();
    OpdaterSidetitel();
    OpdaterStatuslinje();
    return true;
}

bool TfrmKvist::LukRegnskabIVindue() {
    if (!m_regnskab.Aaben) return true;
    m_frmKladde->AfslutKladdecelle();
    try {
        // Unsaved journal content is asked about whatever its size; Cancel keeps the set open.
        if (!LukRegnskab(m_regnskab, globals().DataMappe, AktivBeskedSvarer(), lukningsSider())) return false;
    } catch (const AbortError&) {
        return false;
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) indstil->SaetAabentRegnskab(nullptr);
    // The last check's messages were about the closed set's journal.
    m_frmKladde->FejlPanel()->Ryd();
    m_frmKladde->setEnabled(false);
    OpdaterHandlinger();
    OpdaterVinduestitel();
    regnskabSkiftet();
    OpdaterSidetitel();
    OpdaterStatuslinje();
    return true;
}

namespace {
StartDialogFn& startDialog() {
    static StartDialogFn fn;
    return fn;
}
} // namespace

StartDialogFn TfrmKvist::SaetStartDialog(StartDialogFn fn) {
    StartDialogFn forrige = startDialog();
    startDialog() = std::move(fn);
    return forrige;
}

bool TfrmKvist::VisAabnDialog(int tilstand) {
    if (startDialog()) return startDialog()(*this, tilstand);
    m_frmKladde->AfslutKladdecelle();
    bool afslut = false;
    // The dialog's restore button restores and opens through this window while it is shown.
    const GendanBackupFn forrigeGendan =
        TfrmAabn::SaetGendanBackup([this](QWidget* dialog) { return GendanSikkerhedskopi(true, dialog); });
    const GendanSystemFn forrigeSystem =
        TfrmAabn::SaetGendanSystem([this](QWidget* dialog) { return GendanSystemFraStartdialog(dialog); });
    const bool ok = kvist::VisAabnDialog(
        this, tilstand,
        [this](const QString& navn, const QString& mappe) {
            // Stopping the closing of the open set keeps it and ends the dialog as well.
            bool lukStoppet = false;
            return AabnRegnskabIVindue(navn, mappe, &lukStoppet) || lukStoppet;
        },
        [this] { return LukRegnskabIVindue(); }, &afslut, m_regnskab.Aaben ? &m_regnskab : nullptr,
        [this](const QString& navn, const QString& mappe) { return AabnNytRegnskabIVindue(navn, mappe); });
    TfrmAabn::SaetGendanBackup(forrigeGendan);
    TfrmAabn::SaetGendanSystem(forrigeSystem);
    // From the menu the dialog may end up in the start-up choice (the open set was deleted); leaving
    // that choice ends the program as at start. At start-up the caller ends it.
    if (afslut && tilstand != AabnValg)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return ok;
}

} // namespace kvist

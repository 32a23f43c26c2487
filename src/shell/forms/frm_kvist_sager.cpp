// The main window's share of the cases: the journal's case column and check, the posting run's
// case totals, and the writing of the case list at idle moments and at closing.
#include "shell/forms/frm_kvist.h"

#include "cases_calendar/cases.h"
#include "cases_calendar/forms/frm_sag.h"
#include "cases_calendar/forms/frm_sager.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/page_info_line.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

TSagsKontekst TfrmKvist::sagsKontekst() {
    TSagsKontekst k;
    k.Sager = &m_regnskab.Sager;
    k.Mappe = m_regnskab.Mappe();
    k.NytAarTilknyttet = m_regnskab.Tilstand.NytAarTilknyttet;
    k.SagerAendret = [this] { MarkerSagerAendret(); };
    k.Debitornavn = [this](const QString& nr) {
        const std::optional<qint64> tal = TryParseInteger(nr);
        return tal ? KortnavnForDebKredNr(m_regnskab.Kort.KortListe, *tal) : QString();
    };
    return k;
}

void TfrmKvist::forbindSager() {
    // The journal's case column: F9, the cell button and "Vælg..." open the chooser.
    m_frmKladde->VaelgSag = [this](QString& sag) {
        if (!m_regnskab.Aaben) return false;
        TSagsKontekst k = sagsKontekst();
        sag = VaelgSag(this, k);
        return !sag.isEmpty();
    };
}

void TfrmKvist::MarkerSagerAendret() {
    m_aendringer.SagerAendret = true;
    PlanlaegTomgang();
}

void TfrmKvist::gemSager() {
    if (!m_regnskab.Aaben) return;
    try {
        GemSager(m_regnskab.Mappe(), m_regnskab.Sager);
        m_aendringer.SagerAendret = false;
        m_sagerGemFejlet = false;
    } catch (const KvistError& e) {
        LogFejl(e.message());
        if (m_sagerGemFejlet) return;
        m_sagerGemFejlet = true;
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TfrmKvist::gemSagsgrupper() {
    if (!m_regnskab.Aaben) return;
    try {
        GemSagsgrupper(m_regnskab.Mappe(), m_regnskab.Sager);
        m_aendringer.SagsgrupperAendret = false;
    } catch (const KvistError& e) {
        LogFejl(e.message());
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

} // namespace kvist

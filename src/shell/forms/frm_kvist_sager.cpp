// The main window's share of the cases: the cases page, the journal's case column and check, the
// posting run's case totals, and the writing of the case list at idle moments and at closing.
#include "shell/forms/frm_kvist.h"

#include <QLineEdit>

#include "cases_calendar/forms/case_page.h"
#include "lifecycle/year_end.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/linked_years.h"
#include "shell/coming_page_rules.h"
#include "shell/field_help.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/info_line.h"

#include "cards_items/card_file.h"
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
#include "reports/forms/frm_poster.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

TSagsKontekst TfrmKvist::sagsKontekst() {
    TSagsKontekst k;
    k.Sager = &m_regnskab.Sager;
    k.Mappe = m_regnskab.Mappe();
    k.NytAarTilknyttet = m_regnskab.Tilstand.NytAarTilknyttet;
    k.SagerAendret = [this] { MarkerSagerAendret(); };
    // A case names its customer by card number, as the activities do.
    k.Debitornavn = [this](const QString& nr) { return KortnavnForKortnrTekst(m_regnskab.Kort.KortListe, nr); };
    return k;
}

TSide* TfrmKvist::opretSagsside() {
    TSagssideKroge k;
    k.Aaben = [this] { return m_regnskab.Aaben; };
    k.Mappe = [this] { return m_regnskab.Mappe(); };
    k.Periode = [this] { return std::pair{m_regnskab.Egenskaber.Start, m_regnskab.Egenskaber.Slut}; };
    k.Regler = [](const TProgramTilstand& p, bool vist, const TSagssideValg& v, TRegler& r) {
        SagssideRegler(p, vist,
                       {.SagstraeFokus = v.SagstraeFokus,
                        .SagslisteFokus = v.SagslisteFokus,
                        .SagstraePosition = v.SagstraePosition,
                        .SagstraeAntal = v.SagstraeAntal,
                        .ValgteSager = v.ValgteSager},
                       r);
    };
    k.Infolinje = [this](const TSagsInfo& i) {
        if (i.ListeFokus && i.ValgteLinjer.size() == 1) return i.Caption + QLatin1Char(' ') + i.Underpunkt;
        if (i.ListeFokus) return SagerValgteInfolinje(i.ValgteLinjer);
        return AntalInfolinje(i.Antal, SagerInfoAntalOrd(), i.Soegeresultat, SoegeBeskrivelse);
    };
    k.FeltHjaelp = [this](bool trae) {
        const HjaelpFokus f = txtFind && txtFind->hasFocus() ? HjaelpFokus::Findboks
                              : trae                         ? HjaelpFokus::Trae
                                                             : HjaelpFokus::Andet;
        return FeltHjaelpTekst({7, f});
    };
    k.Kontekst = [this] { return sagsKontekst(); };
    k.SagerAendret = [this] { MarkerSagerAendret(); };
    k.SagsgrupperAendret = [this] {
        m_aendringer.SagsgrupperAendret = true;
        PlanlaegTomgang();
    };
    k.GemSagsgrupper = [this] { gemSagsgrupper(); };
    k.SoegeMaske = [this] { return m_soegeVilkaar ? m_soegeVilkaar->SagerMaske() : qint64(-1); };
    k.SoegeBeskrivelse = [this](const QString& tekst) { SoegeBeskrivelse = tekst; };
    // "Bevar sortering" keeps the list's last sort column and direction in the settings.
    k.Sortering = []() -> std::optional<std::pair<int, bool>> {
        TRegIni& reg = RegIni();
        const QString start = QString::fromLatin1(IndstillingSektion);
        if (!reg.readBool(start, QStringLiteral("KeepSorting"), false)) return std::nullopt;
        return std::pair{int(reg.readInteger(start, QStringLiteral("SagSortIndex"), 0)),
                         reg.readBool(start, QStringLiteral("SagSortDirection"), false)};
    };
    k.GemSortering = [](int kolonne, bool faldende) {
        // The settings dialog keeps every list's choice and writes them all together.
        if (TfrmIndstil* indstil = frmIndstilHvisOprettet()) {
            indstil->SagSortIndex = kolonne;
            indstil->SagSortDirection = faldende;
            indstil->GemSortering();
            return;
        }
        TRegIni& reg = RegIni();
        const QString start = QString::fromLatin1(IndstillingSektion);
        reg.writeInteger(start, QStringLiteral("SagSortIndex"), kolonne);
        reg.writeBool(start, QStringLiteral("SagSortDirection"), faldende);
        reg.sync();
    };
    // Last year's totals are carried in the files: what waits to be written goes first, and the
    // case list is read again after.
    k.OverfoerGlSagssaldi = [this] {
        const QString mappe = m_regnskab.Mappe();
        const QString gammel = HentGlRegnskabsmappe(mappe, globals().DataMappe, 1);
        if (gammel.isEmpty()) return false;
        if (m_aendringer.SagsgrupperAendret) gemSagsgrupper();
        if (m_aendringer.SagerAendret) gemSager();
        if (m_aendringer.SagerAendret || m_aendringer.SagsgrupperAendret) return true; // told already
        if (!OverfoerSagssaldi(gammel, mappe)) return false;
        IndlaesSager(mappe, m_regnskab.Sager);
        return true;
    };
    // The one case's results and balance over the whole period, and its postings.
    k.ResultatSag = [this](qint64 nr) { VisRapport(4, false, nr); };
    k.PosterSag = [this](qint64 nr, const QString& navn) {
        if (!m_regnskab.Aaben) return;
        TPosterAabning a;
        a.Visning = TPosterVisning::Sag;
        a.SagFilter = qint32(nr);
        a.SagNavn = navn;
        VisPoster(this, PosterKilde(), a);
    };
    // The selected case's activities and the printout of the shown cases, as in the window's menus.
    k.Menuhandlinger = [this] {
        const auto vinduets = [this](const char* navn) {
            return findChild<QAction*>(QString::fromLatin1(navn), Qt::FindDirectChildrenOnly);
        };
        QList<QAction*> handlinger{vinduets("actUdskriv")};
        if (m_aktivitetsside)
            handlinger << m_aktivitetsside->findChild<QAction*>(QStringLiteral("actNyAktivitet"));
        handlinger << vinduets("actAktiviteter") << vinduets("actOverfoerAktTilOrdre2");
        return handlinger;
    };
    m_sagsside = new TSagsside(m_regnskab.Sager, std::move(k), m_siderPanel);
    return m_sagsside;
}

TSidevalg TfrmKvist::sagssideValg(TSidevalg valg) const {
    if (m_sagsside) valg.sagsgruppe = m_sagsside->ValgtGruppenavn();
    return valg;
}

void TfrmKvist::visSager() {
    if (m_sagsside) m_sagsside->VisSager();
}

void TfrmKvist::forbindSager() {
    // The journal's case column: F9, the cell button and "Vælg..." open the chooser.
    m_frmKladde->Kroge.VaelgSag = [this](QString& sag) {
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
    gemAendring([this] { GemSager(m_regnskab.Mappe(), m_regnskab.Sager); }, m_aendringer.SagerAendret,
                m_sagerGemFejlet);
}

void TfrmKvist::gemSagsgrupper() {
    gemAendring([this] { GemSagsgrupper(m_regnskab.Mappe(), m_regnskab.Sager); }, m_aendringer.SagsgrupperAendret,
                m_sagsgrupperGemFejlet);
}

} // namespace kvist

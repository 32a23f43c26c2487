// The main window's share of the report window: the open set's period, name and journal given to
// the report, and the journal printouts by kind.
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "ledger/page_info_line.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_rapport.h"
#include "reports/report_texts.h"
#include "shell/forms/frm_kvist.h"

namespace kvist {

namespace {
constexpr int kRapportHjaelpeEmne = 70;
} // namespace

TKladdeKilde TfrmKvist::KladdeKilde() {
    TKladdeKilde k;
    k.Mappe = m_regnskab.Mappe();
    k.Kladde = &m_regnskab.Kladde;
    k.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    k.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    k.KontoNavn = [this](qint64 nr) { return KontoNavn(m_regnskab.Kontoplanen.kontoNavne(), nr); };
    k.KortNavn = [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); };
    k.Afstemningskonti = m_kladdeside->Afstemningskonti();
    k.AfstemningstotalerOpdateret = [this] { m_kladdeside->OpdaterAfstemningstotaler(); };
    k.Indstillinger = &RegIni();
    return k;
}

void TfrmKvist::VisRapport(TRapport rapport) {
    rapport.RegnskabStart = m_regnskab.Egenskaber.Start;
    rapport.RegnskabSlut = m_regnskab.Egenskaber.Slut;
    if (rapport.Regnskabsnavn.isEmpty()) rapport.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    if (rapport.Rapportart == ArtAlleKladder || rapport.Rapportart == ArtSidsteKladde ||
        rapport.Rapportart == ArtAabenKladde)
        rapport.Kladdekilde = KladdeKilde();
    TRapportKroge kroge;
    kroge.Hjaelp = [this] { VisHjaelp(kRapportHjaelpeEmne); };
    kroge.Afdelinger = m_regnskab.Egenskaber.AfdelingsListe.lines();
    kvist::VisRapport(this, std::move(rapport), std::move(kroge));
}

std::optional<TRapport> TfrmKvist::Kladderapport(int art) {
    TRapport r;
    r.Rapportart = art;
    switch (art) {
    case ArtAlleKladder:
        r.Rapporttitel = txt::AlleBogfoerteKladdeposteringer();
        break;
    case ArtSidsteKladde:
        r.Rapporttitel = txt::SidstBogfoerteKassekladde();
        break;
    case ArtAabenKladde:
        // A journal that fails its check shows its errors under the grid and no report.
        if (!m_frmKladde || !m_frmKladde->TjekKladde()) return std::nullopt;
        r.Rapporttitel = txt::Kassekladde();
        break;
    default:
        return std::nullopt;
    }
    r.Vinduestitel = r.Rapporttitel;
    r.Regnskabsnavn = m_regnskab.Egenskaber.Navn;
    r.RegnskabStart = m_regnskab.Egenskaber.Start;
    r.RegnskabSlut = m_regnskab.Egenskaber.Slut;
    r.Kladdekilde = KladdeKilde();
    return r;
}

void TfrmKvist::VisKladderapport(int art) {
    if (std::optional<TRapport> r = Kladderapport(art)) VisRapport(std::move(*r));
}

} // namespace kvist

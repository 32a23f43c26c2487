#include "shell/action_rules.h"
#include "foundation/texts.h"
#include "reports/report_kinds.h"
#include "shell/shell_texts.h"

namespace kvist {

THandlingsResultat BeregnHandlinger(const TProgramTilstand& p, const std::vector<TSideRegler>& sider,
                                    int aktivSide) {
    THandlingsResultat res;
    TRegler r(res);

    // The actions several pages share: off until the page shown puts them on.
    r.V({"actUdskriv", "actKontokort", "actKolBredder", "actMarkerAlt", "actGemIFil", "actOmdoeb",
         "actEgenskaberGen", "sepEgenskaber", "sepImport", "actLinje", "actSlet", "actOversigt",
         "actDetaljer", "actBogfoer", "actTilfoejEtiket", "actGiro", "actKuvert", "actEmail"},
        false);
    r.E({"actUdskriv", "actOmdoeb", "actKopierTilNy", "actKuvert", "actGiro", "actEmail", "actAktiviteter",
         "actOverfoerAktTilOrdre2", "actNyAktivitet", "actBogfoer", "actSlet", "actEgenskaberGen",
         "actLinje"},
        false);
    // New documents need an open set.
    r.E({"actTilbud", "actSalgsFaktura", "actSalgsKreditnota", "actKoebsfaktura", "actKoebsKreditnota"},
        p.RegnskabAabent);
    // A new activity also comes from the calendar.
    r.V({"actNyAktivitet"}, p.KalenderVist);

    // The set's own commands.
    r.V({"actOpdaterMomskonti"}, !p.IngenMoms);
    // The report menu works on the open set; the VAT reports need a set with VAT (the kinds'
    // declarations, reports/report_kinds.h).
    for (const TRapportart& a : Rapportarter()) {
        if (!a.Handling) continue;
        r.E({a.Handling}, true);
        if (a.KunMedMoms) r.V({a.Handling}, !p.IngenMoms);
    }
    r.V({"actImportFaktura", "actImportVarer"}, true);
    r.E({"actImportKladde", "actImportKontoplan"}, true);
    r.E({"actDesigner", "actEtiketDesigner", "actSendData"}, true);
    r.V({"actOpdater"}, true);
    r.E({"actUdskrivEtiketter"}, p.RegnskabAabent);
    r.E({"actPosteringsjournal", "actDebKredJournal", "actSoeg"}, true);
    r.E({"actOpdater"}, true);
    r.V({"actKontokortFraTil"}, true);
    r.E({"actKontokortFraTil"}, p.RegnskabAabent);
    r.V({"actSendDataToWebshop", "actGetOrderWebshop"}, p.Webshop);
    r.E({"actEfterposter"}, p.RegnskabAfsluttet);
    r.E({"actAfslutRegnskab"}, !p.RegnskabAfsluttet && !p.ForrigeAarIkkeAfsluttet);
    r.E({"actCreateAccountNextYear"}, !p.NytAarTilknyttet && !p.ForrigeAarIkkeAfsluttet);
    r.E({"actUpdateAccountNextYear"}, p.NytAarTilknyttet && !p.RegnskabAfsluttet);

    for (int s = 0; s < int(sider.size()); ++s)
        if (sider[size_t(s)]) sider[size_t(s)](p, s == aktivSide, r);

    // A card's or a case's activities, and the calendar, give a new activity.
    r.AktivHvis({"actNyAktivitet"}, r.aktiv("actAktiviteter") || p.KalenderVist);

    // Nothing works on a set that is not there.
    if (!p.RegnskabAabent) {
        for (auto it = res.Regler.begin(); it != res.Regler.end(); ++it)
            it->Aktiv = false;
        res.OmdoebF2 = false;
    }
    return res;
}

} // namespace kvist

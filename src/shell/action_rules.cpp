#include "shell/action_rules.h"
#include "foundation/texts.h"
#include "shell/shell_texts.h"

#include <initializer_list>

namespace kvist {

namespace {

bool mellem(int v, int fra, int til) {
    return v >= fra && v <= til;
}

bool iMaengde(int v, std::initializer_list<int> maengde) {
    for (int m : maengde)
        if (v == m) return true;
    return false;
}

class Regler {
public:
    explicit Regler(THandlingsResultat& r) : m_r(r) {}
    void V(std::initializer_list<const char*> navne, bool synlig) {
        for (const char* n : navne)
            m_r.Regler[QString::fromLatin1(n)].Synlig = synlig;
    }
    void E(std::initializer_list<const char*> navne, bool aktiv) {
        for (const char* n : navne)
            m_r.Regler[QString::fromLatin1(n)].Aktiv = aktiv;
    }
    bool aktiv(const char* navn) const {
        return m_r.Regler.value(QString::fromLatin1(navn)).Aktiv.value_or(false);
    }

private:
    THandlingsResultat& m_r;
};

// A selected tree node strictly between the root (position 0) and the fixed nodes at the end.
bool gruppeknude(int position, int antal, int faste) {
    return position > 0 && position < antal - faste;
}

} // namespace

QString SletTekst(int side, bool traeFokus) {
    switch (side) {
    case 1:
        return QStringLiteral("Slet linje");
    case 2:
        return QStringLiteral("Slet konto");
    case 4:
        return traeFokus ? QStringLiteral("Slet gruppe") : QStringLiteral("Slet kartotekskort");
    case 5:
        return QStringLiteral("Slet bilag");
    case 6:
        return traeFokus ? QStringLiteral("Slet varegruppe") : QStringLiteral("Slet vare");
    case 7:
        return traeFokus ? txt::ActSlet() : QStringLiteral("Slet sag");
    case 8:
        return traeFokus ? txt::ActSlet() : QStringLiteral("Slet aktivitet");
    default:
        return {};
    }
}

QString OpdaterTekst(int side) {
    static const char* const tekster[] = {"Opdater Norvane Glimtvis",
                                          "Opdater afstemningskonti",
                                          "Opdater kontisaldi",
                                          "Opdater oversigt",
                                          "Opdater kartotek",
                                          "Opdater fakturaoversigt",
                                          "Opdater varer",
                                          "Opdater sagskartotek",
                                          "Opdater aktiviteter",
                                          "Opdater likviditetsprognose"};
    return side >= 0 && side < 10 ? QString::fromUtf8(tekster[side]) : QString();
}

THandlingsResultat BeregnHandlinger(const THandlingsTilstand& t) {
    THandlingsResultat res;
    Regler r(res);
    const int P = t.Side;
    // The journal's current column; the column numbers of a posting mode are never negative.
    const int C = t.KladdeKolonne >= 0 ? t.KladdeKolonne : -100;

    // The document the rules look at: the focused one of the selection on the documents page.
    const bool harBilag = P == 5 && t.ValgteBilag > 0;
    const bool salg = harBilag && t.ErSalgsfaktura;
    const bool koeb = harBilag && t.ErKoebsfaktura;
    const bool multi = P == 5 && t.ValgteBilag >= 2 && t.BilagstraePosition >= 0 && t.BilagstraePosition < 15;

    // ---- Visibility ----------------------------------------------------------------------
    r.V({"actNyKladde", "actAabnKladde", "actSletKladde", "actRemoveAllKladdeLines", "actGemKladdeSom",
         "actOpdaterBilagsnr"},
        P == 1);
    r.V({"actUdskriv"}, P != 0);
    r.V({"popUdskrivSaldoliste", "popAlderDeb", "popAlderKred"}, P == 4);
    r.V({"popUdskrivKontokort", "popKontokortFraTil"}, P == 2);
    r.V({"actUdskrivBilagsliste"}, P == 5);
    r.V({"actPrisliste"}, P == 6);
    r.V({"actResultatSag", "actPosterSag", "actOverfoerGlSagsSaldi"}, P == 7);
    r.V({"actOpdaterMomskonti"}, !t.IngenMoms);
    r.V({"actKontokort"}, mellem(P, 1, 5));
    r.V({"actEksporterBilag"}, P == 5);
    r.V({"actKolBredder"}, iMaengde(P, {1, 2, 4, 5, 6}));
    r.V({"actOpdaterSaldi"}, P == 4);
    r.V({"actOpdaterAktIKalenderOgAlarm"}, P == 8);
    r.V({"actKopierAdresse"}, P == 4);
    r.V({"actFakturaer", "actVaelgFakDebKredNr", "actVaelgFakPaaFritekst"}, P == 1);
    r.V({"actPermSideskift"}, P == 2);
    r.V({"actVaelg"}, iMaengde(C, {1, 3, 9, 10}) || C == t.KolAfstem || C == t.KolMoms);
    r.V({"popRedigerStandardtekster"}, C == 3);
    r.V({"actFinanskonti", "actDebKonti", "actKredKonti"}, C == t.KolKonto);
    r.V({"mnuNygruppe", "popNyGruppe2"}, P == 4);
    r.V({"actMarkerAlt"}, iMaengde(P, {4, 5, 6}));
    r.V({"btnImportKladde"}, P == 1);
    r.V({"btnImportKartotek"}, P == 4);
    r.V({"btnImportFaktura"}, P == 5);
    r.V({"btnImportVarer"}, P == 6);
    r.V({"actGemIFil"}, P == 1 || mellem(P, 3, 9));
    r.V({"actImportFaktura", "actImportVarer"}, true);
    r.V({"actOmdoeb"}, iMaengde(P, {6, 7, 8}));
    r.V({"actNyVare", "actNyVaregruppe"}, P == 6);
    r.V({"actNySag", "actNySagsgruppe"}, P == 7);
    r.V({"actNyAktivitet"}, t.KalenderVist || iMaengde(P, {4, 7, 8}));
    r.V({"actNyAktType"}, P == 8);
    r.V({"actNytKartotekskort"}, P == 4);
    r.V({"actEgenskaberGen", "sepEgenskaber"}, mellem(P, 2, 8));
    r.V({"sepImport"}, P == 1 || P == 4 || P == 5 || P == 6);
    r.V({"actIndsaetBilagsnr"}, P == 1);
    r.V({"actTillaegMoms", "actFratraekMoms"}, P == 1 && !t.IngenMoms);
    r.V({"actGentagFelt", "actGentagBeloebMF", "actSkiftFortegn", "actBeregn", "actNyLinje"}, P == 1);
    r.V({"actLinje"}, P == 1 || P == 2);
    r.V({"actSlet"}, P == 1 || P == 2 || mellem(P, 4, 8));
    r.V({"actNyKonto"}, P == 2);
    r.V({"actGemOS", "actSletOS"}, P == 3);
    r.E({"actOSMultiSelect"}, P == 3);
    r.V({"actAfstem"}, P == 1);
    r.V({"actVisAlleKontoNumre"}, P == 2);
    r.V({"actDiagram", "actVisTal", "actVisTop5", "actVisTommeMd"}, P == 3);
    r.V({"actSkjulFejl"}, P == 1 && t.FejlpanelVist);
    r.V({"actVisGrupper", "actVisDatablad"}, P == 4);
    r.V({"actOversigt", "actDetaljer"}, mellem(P, 4, 8));
    r.V({"actVisVaregrupper", "actRemoveAllItemsFromGroup", "actRemoveAllItemsFromSupplier",
         "mmRemoveAllItems"},
        P == 6);
    r.V({"actOpdater"}, true);
    r.V({"actVisGrpSager"}, P == 7);
    r.V({"actTjekKladde", "actSimulerBogfoering"}, P == 1);
    r.V({"actBogfoer"}, P == 1 || P == 5);
    r.V({"actIndsaetFakIKladde"}, P == 5);
    r.V({"actJusterPriser", "actRegulerLager"}, P == 6);
    r.V({"actTilfoejEtiket"}, P == 4 || P == 5);
    r.V({"actSletBudget", "actUndoBudget", "actGemBudget", "actUpdateLiquidityPrognoseAccounts"}, P == 9);
    r.V({"actSendDataToWebshop", "actGetOrderWebshop"}, t.Webshop);
    r.V({"actGiro", "actKuvert", "actEmail"}, P == 4 || P == 5);
    r.V({"actPaaMin", "actRykker1", "actRykker2", "actInkasso", "actCreditInvoice"}, salg);
    r.V({"actEBetaling"}, koeb);
    r.V({"actEBilag"}, t.BilagstraePosition >= 0 && t.BilagstraePosition < 19);
    r.V({"actFoelgeseddel", "actPicklist"}, harBilag && !t.BilagslisteTom && t.Bilagsart == 0);
    r.V({"actOverfoerAktTilOrdre"}, P == 8);

    // ---- Enabling ------------------------------------------------------------------------
    // "Tillæg moms" and its kin need an amount on the current line.
    const bool harBeloeb = t.Bogfoeringsmaade == 2
                               ? !t.KreditCelle.trimmed().isEmpty() || !t.DebetCelle.trimmed().isEmpty()
                               : !t.DebetCelle.trimmed().isEmpty();
    r.E({"actTillaegMoms", "actFratraekMoms", "actSkiftFortegn", "actBeregn"}, P == 1 && harBeloeb);
    r.E({"actSletKladde"}, !t.StandardKladde);
    r.E({"actRemoveAllKladdeLines", "actIndsaetBilagsnr", "actGentagFelt", "actGentagBeloebMF", "actNyLinje",
         "actTjekKladde"},
        P == 1);
    r.E({"actOpdater"}, true);

    bool omdoeb = false;
    if (P == 6)
        omdoeb = t.VaretraeFokus && gruppeknude(t.VaretraePosition, t.VaretraeAntal, t.AntalFasteVarenoder);
    else if (P == 7)
        omdoeb = t.SagstraeFokus && gruppeknude(t.SagstraePosition, t.SagstraeAntal, 1);
    else if (P == 8)
        omdoeb = t.AktivitetstraeFokus && gruppeknude(t.AktivitetstraePosition, t.AktivitetstraeAntal, 6);
    r.E({"actOmdoeb"}, omdoeb);
    res.OmdoebF2 = omdoeb;

    r.E({"actKoebsfaktura", "actKoebsKreditnota"}, !(P == 4 && t.ValgteKort >= 2));
    r.E({"actKopierAdresse"}, P == 4 && t.ValgteKort > 0);
    r.E({"actKopierTilNy"}, (P == 5 && t.ValgteBilag == 1) || (P == 6 && t.ValgteVarer == 1) ||
                                (P == 8 && t.ValgteAktiviteter == 1));

    // Dunning follows the one document chosen, or any several chosen under the customers' nodes;
    // without a chosen document the actions keep their state.
    if (harBilag && !t.BilagslisteTom) {
        const bool inkasso0 = t.DageInkasso == 0;
        const bool rykker2_0 = inkasso0 && t.DageRykker2 == 0;
        const bool rykker1_0 = rykker2_0 && t.DageRykker1 == 0;
        const bool paamin0 = rykker1_0 && t.DagePaamindelse == 0;
        r.E({"actPaaMin"}, multi || (salg && paamin0));
        r.E({"actRykker1"}, multi || (salg && rykker1_0));
        r.E({"actRykker2"}, multi || (salg && rykker2_0));
        r.E({"actInkasso"}, multi || (salg && inkasso0));
    }

    r.E({"actKuvert", "actGiro", "actEmail"}, (P == 4 && t.ValgteKort > 0) || (P == 5 && t.ValgteBilag > 0));
    r.E({"actKontoudtog"}, P == 4 && t.ValgteKort == 1 && t.DatabladDebitornr);
    r.E({"actFlytPoster"}, P == 4 && t.ValgteKort == 1 && (t.DatabladDebitornr || t.DatabladKreditornr));
    r.E({"actAktiviteter", "actOverfoerAktTilOrdre2"},
        (P == 4 && t.ValgteKort == 1 && t.VistKortDebitor) || (P == 7 && t.ValgteSager == 1));
    r.E({"actNyAktivitet"}, r.aktiv("actAktiviteter") || P == 8 || t.KalenderVist);
    r.E({"actBogfoer"}, P == 1 || (P == 5 && !t.NytAarMangler &&
                                   (t.ValgteBilag >= 2 || (t.ValgteBilag == 1 && !t.BilagslisteTom &&
                                                           t.Fakturanr == 0 && t.Bilagsart != 12))));
    r.E({"actIndsaetFakIKladde"}, P == 5 && t.ValgteBilag == 1 && !t.BilagslisteTom && t.Fakturanr > 0);
    r.E({"actCreditInvoice"}, r.aktiv("actIndsaetFakIKladde") && t.Saldo != 0);
    r.E({"actEfterposter"}, t.RegnskabAfsluttet);
    r.E({"actAfslutRegnskab"}, !t.RegnskabAfsluttet && !t.ForrigeAarIkkeAfsluttet);
    r.E({"actCreateAccountNextYear"}, !t.NytAarTilknyttet && !t.ForrigeAarIkkeAfsluttet);
    r.E({"actUpdateAccountNextYear"}, t.NytAarTilknyttet && !t.RegnskabAfsluttet);
    r.E({"actMoveBilagToNextYear"},
        P == 5 && t.ValgteBilag == 1 && t.NytAarTilknyttet && !t.RegnskabAfsluttet);

    // Delete: the first case that applies.
    bool slet = false;
    if (P == 1)
        slet = true;
    else if (P == 2 && t.ValgteKonti == 1)
        slet = true;
    else if (P == 4 || (P == 5 && t.ValgteBilag > 0))
        slet = true;
    else if (P == 6)
        slet = (t.VaretraeFokus && gruppeknude(t.VaretraePosition, t.VaretraeAntal, t.AntalFasteVarenoder)) ||
               (t.VarelisteFokus && t.ValgteVarer > 0);
    else if (P == 7)
        slet = (t.SagstraeFokus && gruppeknude(t.SagstraePosition, t.SagstraeAntal, 1)) ||
               (t.SagslisteFokus && t.ValgteSager > 0);
    else if (P == 8)
        slet = (t.AktivitetstraeFokus && gruppeknude(t.AktivitetstraePosition, t.AktivitetstraeAntal, 6)) ||
               (t.AktivitetslisteFokus && t.ValgteAktiviteter > 0);
    r.E({"actSlet"}, slet);

    r.E({"actRemoveAllItemsFromGroup", "actRemoveAllItemsFromSupplier"}, P == 6 && t.ValgteVarer == 1);
    r.E({"popUdskrivKontokort"},
        P == 2 && t.ValgteKonti == 1 &&
            (t.ValgtKontotype == QLatin1String("Drift") || t.ValgtKontotype == QLatin1String("Status")));

    // Properties: the first case that applies.
    bool egenskaber = false;
    if (P == 2 && t.ValgteKonti == 1 && !t.ValgtKontotype.isEmpty())
        egenskaber = true;
    else if ((t.KortlisteFokus && t.ValgteKort == 1) || (t.KorttraeFokus && t.KorttraeValgt))
        egenskaber = true;
    else if (P == 5 && t.ValgteBilag == 1)
        egenskaber = true;
    else if (P == 3 && t.Top5FokusMedValg)
        egenskaber = true;
    else if (P == 6 && t.VarelisteFokus && t.ValgteVarer > 0)
        egenskaber = true;
    else if (P == 7 && t.SagslisteFokus && t.ValgteSager == 1)
        egenskaber = true;
    else if (P == 8 && t.AktivitetslisteFokus && t.ValgteAktiviteter == 1)
        egenskaber = true;
    r.E({"actEgenskaberGen"}, egenskaber);

    r.E({"actSidsteKladde"}, t.SidsteKladdeFindes);
    r.E({"actLinje"}, P == 1 || (P == 2 && t.ValgteKonti > 0));
    r.E({"actErstat"}, P == 1);
    r.E({"actJusterPriser", "actRegulerLager"}, t.VarelisteHarRaekker);
    r.E({"actResultatSag", "actPosterSag"}, t.ValgteSager == 1);

    // Activities to an order: not from the two fixed nodes near the end of the tree, and not an
    // activity already carried (state image 1).
    bool tilOrdre = false;
    if (t.ValgteAktiviteter > 0) {
        const bool fastKnude =
            t.AktivitetstraePosition >= 0 && (t.AktivitetstraePosition == t.AktivitetstraeAntal - 5 ||
                                              t.AktivitetstraePosition == t.AktivitetstraeAntal - 2);
        if (!fastKnude) tilOrdre = t.ValgteAktiviteter > 1 || t.ValgtAktivitetTilstand != 1;
    }
    r.E({"actOverfoerAktTilOrdre"}, tilOrdre);
    r.E({"actUpdateLiquidityPrognoseAccounts"}, P == 9);

    // Nothing works on a set that is not there.
    if (!t.RegnskabAabent) {
        for (auto it = res.Regler.begin(); it != res.Regler.end(); ++it)
            it->Aktiv = false;
        res.OmdoebF2 = false;
    }

    // ---- Captions ------------------------------------------------------------------------
    res.Tekster.insert(QStringLiteral("actOpdater"), OpdaterTekst(P));
    const bool traeFokus = (P == 4 && t.KorttraeFokus) || (P == 6 && t.VaretraeFokus) ||
                           (P == 7 && t.SagstraeFokus) || (P == 8 && t.AktivitetstraeFokus);
    const QString slet_ = SletTekst(P, traeFokus);
    if (!slet_.isEmpty()) res.Tekster.insert(QStringLiteral("actSlet"), slet_);
    QString vaelg;
    if (C == t.KolAfstem)
        vaelg = txt::Afstemningskonto();
    else if (C == t.KolMoms)
        vaelg = QStringLiteral("Momskode");
    else if (C == 1)
        vaelg = txt::Dato();
    else if (C == 3)
        vaelg = txt::Tekst();
    else if (C == 9)
        vaelg = txt::Faktura();
    else if (C == 10)
        vaelg = txt::Sag();
    if (!vaelg.isEmpty()) res.Tekster.insert(QStringLiteral("actVaelg"), vaelg + QStringLiteral("..."));
    return res;
}

} // namespace kvist

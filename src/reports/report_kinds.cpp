/*
 * Declares each report kind as one row of a table and answers from those rows how a report window
 * starts, which printout widths it has and how its report is made. A row points to the small
 * functions above the table: one fills the period and options, one may stop the opening, and one
 * copies the open set's parts into a source and wraps it in a builder. The table is built once, on
 * first use, and lookups hand out pointers into it. RapportStart settles case, title and caption
 * before it runs the row's start function, because some of those functions read what it has
 * already set. The making functions take the kind as a template argument, since a row holds plain
 * function pointers that cannot carry a value.
 */
#include "reports/report_kinds.h"

#include <cmath>
#include <initializer_list>

#include "cards_items/item_lists.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/aged_lists.h"
#include "reports/chart_printout.h"
#include "reports/eu_sales_list.h"
#include "reports/item_sales.h"
#include "reports/journal_printout.h"
#include "reports/report_dispatch_texts.h"
#include "reports/stock_reports.h"
#include "reports/vat_return.h"
#include "reports/vat_return_texts.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The literals hold Danish letters, so they are decoded as UTF-8; a Latin-1 conversion would
// garble names such as "Bevægelse" and "Årsregnskab".
QStringList artKolonner(std::initializer_list<const char*> l) {
    QStringList ud;
    for (const char* t : l)
        ud << QString::fromUtf8(t);
    return ud;
}

// Every width entry made here has fixed columns. Leaving out mellemrum gives an empty gap list, as
// the chart and the aged lists do. The key must not be empty, since FindUdskriftsart takes an
// empty key to mean that the kind has no widths of its own.
TKolonneart artBredder(int art, const char* noegle, const char* standard, const QStringList& raekker,
                    const char* titel, std::vector<int> mellemrum = {}) {
    return {art, QString::fromUtf8(noegle), QString::fromUtf8(standard), TKolonnekilde::Faste, raekker,
            QString::fromUtf8(titel), std::move(mellemrum)};
}

// The journal printouts put one blank in front of the text and none between debit and credit.
const std::vector<int> kKladdeMellemrum = {0, 2, 1, 2, 2, 2, 0, 2, 2, 2};
// Results and balance join each debit column to its credit column.
const std::vector<int> kBalanceMellemrum = {0, 2, 2, 0, 2, 2, 2, 0, 2, 2, 2};
// Each number is the gap in front of the column at the same position, so the list must stay as
// long as the budget column list (17). The zeros at positions 3 and 9, counted from 0, belong to
// the two credit columns; inserting a column means inserting a gap at the same place.
const std::vector<int> kBudgetMellemrum = {0, 2, 2, 0, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2};
// The VAT return's two amount columns adjoin.
const std::vector<int> kMomsMellemrum = {0, 2, 2, 0};

// ---- How the kinds start -------------------------------------------------------------------

void artMaanedStart(TRapportStart& s, const TRapportStartKilde& k) {
    StandardRapportperiode(k.Start, k.SidsteDato, k.Idag, s.Fra, s.Til);
}

// With a case the whole accounting period, else the month.
void artSagEllerMaanedStart(TRapportStart& s, const TRapportStartKilde& k) {
    // Relies on RapportStart having looked up the case already; an index of 0 means no case was
    // asked for or none matched.
    if (s.SagIndeks > 0) {
        s.Fra = k.Start;
        s.Til = k.Slut;
    } else {
        artMaanedStart(s, k);
    }
}

void artDatoStart(TRapportStart& s, const TRapportStartKilde& k) {
    // Drops the time of day so that the picker holds a whole day: 45000.75 becomes 45000.
    s.Dato = std::floor(k.Idag);
}

void artMomsStart(TRapportStart& s, const TRapportStartKilde& k) {
    // The kind goes in and comes back changed: a settled return enters as 29 and leaves as 28. The
    // row has been found by then, so its title still comes from the declaration of 29.
    s.Art = MomsrapportPeriode(s.Art, k.Momsperiode, k.Slut, k.Idag, s.Fra, s.Til);
}

// ---- How the kinds are made ----------------------------------------------------------------

template <int Art>
TRapportOpbygning artKladde(const TRapportKontekst& k, TRapportKroge&) {
    // The kind is a template argument because Byg is a plain function pointer; each instance is a
    // function of its own that knows its kind.
    TRapportOpbygning o;
    o.Rapport = k.Kladderapport(Art);
    // An empty result must also clear Vises, which is true by default; otherwise the window would
    // open with an empty report instead of staying away.
    o.Vises = o.Rapport.has_value();
    return o;
}

template <int Art>
TRapportOpbygning artAlder(const TRapportKontekst& k, TRapportKroge&) {
    TAldersKilde a;
    // Customers are aged from the sales documents and suppliers from the purchase documents; the
    // rest of the source is the same for both lists.
    a.Bilag = Art == ArtDebitorAlder ? k.Salgsbilag : k.Koebsbilag;
    a.KortListe = k.KortListe;
    a.Basisvaluta = k.Basisvaluta;
    a.Regnskabsnavn = k.Regnskabsnavn;
    a.Indstillinger = k.Indstillinger;
    TRapportOpbygning o;
    o.Bygger = Art == ArtDebitorAlder ? DebitorAlderBygger(a) : KreditorAlderBygger(a);
    return o;
}

template <int Art>
TRapportOpbygning artBalance(const TRapportKontekst& k, TRapportKroge&) {
    TRapportOpbygning o;
    // The source is fetched here, when the report is made, not when the table is built. Art tells
    // the builder which of the six results and balance kinds to make.
    o.Bygger = ResultatBalanceBygger(Art, k.ResultatBalance());
    return o;
}

template <int Art>
TRapportOpbygning artMoms(const TRapportKontekst& k, TRapportKroge&) {
    TMomsrapportKilde m;
    m.Mappe = k.Mappe;
    m.Regnskabsnavn = k.Regnskabsnavn;
    m.Egenskaber = k.Egenskaber;
    m.Kontoplanen = k.Kontoplanen;
    m.Indstillinger = k.Indstillinger;
    TRapportOpbygning o;
    // Art is the kind of the row, not the one the window shows: the settled return is built as 29
    // even though its start has turned the window's kind into 28.
    o.Bygger = MomsrapportBygger(Art, m);
    return o;
}

TRapportOpbygning artEUListe(const TRapportKontekst& k, TRapportKroge& kroge) {
    TEUListeKilde e;
    e.Salgsbilag = k.Salgsbilag;
    e.Bilagstekster = k.Bilagstekster;
    e.KortListe = k.KortListe;
    e.Egenskaber = k.Egenskaber;
    e.Indstillinger = k.Indstillinger;
    e.Landekodefil = k.Landekodefil;
    // The source also carries the LandekoderMangler flag. The hook below is made from that same
    // flag, so it must be taken from this e, the one handed to the builder, and not from a second
    // source.
    e.Svarer = k.Svarer;
    // The VAT-number field chosen is kept when the list leaves the window; missing country codes
    // are told then.
    kroge.Udlevering = k.EUUdlevering(e.LandekoderMangler);
    TRapportOpbygning o;
    o.Bygger = EUListeBygger(e);
    // Egenskaber is dereferenced, so this kind needs it set. Only the entries are given here; the
    // chosen one is left unset and therefore stays the ValgIndeks that the row's start function
    // took from the settings.
    o.Valgliste = MomsnrFeltValg(k.Indstillinger, *k.Egenskaber);
    return o;
}

TRapportOpbygning artLagervaerdi(const TRapportKontekst& k, TRapportKroge&) {
    TLagervaerdiKilde l;
    // Varer must be set for this kind, as its item list is read at once for the rates.
    l.Varer = k.Varer;
    // Must be set before the rates are fetched, because that call reads it from l.
    l.Basisvaluta = k.Basisvaluta;
    // Missing rates are asked for now, before any build (Cancel raises AbortError).
    l.Kurser = LagervaerdiKurser(k.Varer->VareListe, l.Basisvaluta, k.HentKurs);
    l.Regnskabsnavn = k.Regnskabsnavn;
    l.Indstillinger = k.Indstillinger;
    TRapportOpbygning o;
    o.Bygger = LagervaerdiBygger(l);
    return o;
}

// The adjustment logs list their runs in the choice box; the title names the run chosen.
template <int Art>
TRapportOpbygning artLog(const TRapportKontekst& k, TRapportKroge&) {
    // Finding no log at all is a separate case from finding one without runs, hence the optional.
    const std::optional<TRapportlog> log =
        Art == ArtLagerregulering ? FindLagerreguleringer(k.Mappe) : FindPrisjusteringer(k.Mappe);
    TRapportOpbygning o;
    // Without a log the result has neither builder nor choice list. It counts as an empty report,
    // which the row's TomBesked then tells the user.
    if (!log) return o;
    o.Valgliste = Rapportblokvalg(*log);
    // The last run is chosen at the start: with three runs the index is 2. With none it is -1, and
    // the next line returns before a builder is made.
    o.ValgIndeks = int(log->Blokke.size()) - 1;
    if (log->Blokke.empty()) return o;
    TLograpportKilde l;
    l.Log = *log;
    l.Regnskabsnavn = k.Regnskabsnavn;
    l.Indstillinger = k.Indstillinger;
    o.Bygger = Art == ArtLagerregulering ? LagerreguleringBygger(l) : PrisjusteringBygger(l);
    // Captures nothing: the kind comes from the template argument and the run from the choice
    // passed in, so the title can be asked for long after this function has returned.
    o.Titel = [](const TRapportValg& valg) { return Lograpporttitel(Art, valg.Afdeling); };
    return o;
}

TRapportOpbygning artSaldoliste(const TRapportKontekst& k, TRapportKroge&) {
    // Marks count only while the card-index page is shown. Both the choice of cards and the count
    // of marked ones below use this list, so they cannot disagree.
    const QStringList markerede = k.Kartotekssiden ? k.MarkeredeKort : QStringList();
    TSaldolisteKilde s;
    s.Mappe = k.Mappe;
    s.Kort = SaldolisteKort(k.Kartotekssiden, markerede, *k.VisteKort, *k.KortListe);
    // Counts every card of the set, whichever of them the list ends up covering.
    s.AntalKortIAlt = int(k.KortListe->size());
    s.Listetitel = k.Kartotekssiden ? k.Kartotekstitel : QString();
    // A single marked card is not a selection: one mark gives 0, four marks give 4. This follows
    // the rule in SaldolisteKort, where one mark means the shown cards.
    s.AntalMarkerede = markerede.size() > 1 ? int(markerede.size()) : 0;
    s.Regnskabsnavn = k.Regnskabsnavn;
    s.Indstillinger = k.Indstillinger;
    TRapportOpbygning o;
    o.Bygger = SaldolisteBygger(s);
    return o;
}

TRapportOpbygning artVaresalg(const TRapportKontekst& k, TRapportKroge& kroge) {
    TVaresalgKilde v;
    v.Mappe = k.Mappe;
    v.Salgsbilag = k.Salgsbilag;
    v.KortListe = k.KortListe;
    // Without the set's properties the start of the accounting period is passed as 0.
    v.RegnskabStart = k.Egenskaber ? k.Egenskaber->Start : 0;
    // Uses the same limit as the next line and as VaresalgAntal: with one item selected the report
    // covers the items shown and the count of marked items is 0; with two it covers just those
    // two. Change the limit in all three places together.
    v.Varelinjer = k.ValgteVarer.size() > 1 ? k.ValgteVarer : k.Varer->VisteVarer;
    v.AntalMarkeredeVarer = k.ValgteVarer.size() > 1 ? int(k.ValgteVarer.size()) : 0;
    v.AlleVarer = k.AlleVarer;
    v.Varegruppe = k.Varegruppe;
    v.ValgteKort = k.ValgteKort;
    // Turns marked card lines into positions in the set's card list. A line that is no longer
    // found there is skipped, and of equal lines the first position is taken. Unlike the balance
    // list, this reads the marks whichever page is shown.
    for (const QString& linje : k.MarkeredeKort)
        if (const qsizetype i = k.KortListe->indexOf(linje); i >= 0) v.MarkeredeKort << int(i);
    v.Regnskabsnavn = k.Regnskabsnavn;
    v.Indstillinger = k.Indstillinger;
    kroge.Kartotek = k.Kortvalg;
    TRapportOpbygning o;
    o.Bygger = VaresalgBygger(v);
    // The dialog belonging to the Kartotek hook lives beside the report window, so its closing
    // step is run after that window has closed.
    o.Lukket = k.KortvalgLukket;
    return o;
}

TRapportOpbygning artAarsregnskab(const TRapportKontekst& k, TRapportKroge& kroge) {
    // The picker and the cover page need the main window, so they travel as hooks, while the
    // figures come from the source fetched below. The row has no start function, which leaves both
    // period pickers at 0, the set's whole period.
    kroge.VaelgResultatkonto = k.VaelgResultatkonto;
    kroge.Forside = k.Forside;
    TRapportOpbygning o;
    o.Bygger = AarsregnskabBygger(k.Aarsregnskab());
    // Gives the result-account field its first content; the user can change it through the picker
    // hook.
    o.Resultatkonto = AarsregnskabStartResultatkonto(k.Mappe);
    return o;
}

// ---- Asked before the menu opens a kind ----------------------------------------------------

bool artLagerstyringTil(const TRapportKontekst& k) {
    // Stock keeping counts as on when the setting is missing or when there are no settings, so the
    // message comes only when it has been turned off explicitly.
    if (k.Indstillinger &&
        !k.Indstillinger->readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("Lagerstyring"), true)) {
        k.Svarer->Besked(txt::LagerstyringSlaaetFra(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

bool artVaresalgGodkendt(const TRapportKontekst& k) {
    // Counts what artVaresalg will cover: one item selected among 1500 shown gives 1500, two
    // selected give 2.
    const int antal = VaresalgAntal(k.AntalValgteVarer, int(k.Varer->VisteVarer.size()));
    // The question is put only from the limit on: 999 items pass silently, 1000 ask. Any answer
    // but Yes keeps the report closed.
    return antal < kVaresalgAdvarselGraense ||
           k.Svarer->Besked(txt::Udfyld(txt::VaresalgMangeVarer(), {QString::number(antal),
                                                                    txt::OenskerDuAtFortsaette()}),
                            txt::Advarsel(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

// ---- The kinds -----------------------------------------------------------------------------

std::vector<TRapportart> artLavRapportarter() {
    // The column lists are shared by the kinds that print the same layout. Here ten names match
    // the ten gaps of kKladdeMellemrum. In the rows below, the fields must be named in the order
    // TRapportart declares them, and a field left out keeps its default, such as no start function
    // or no question before opening.
    const QStringList kladde = artKolonner({"Dato", "Bilag", "Tekst", "Konto", "Moms", "Debet", "Kredit",
                                         "Afstemningskonto", "Faktura", "Sag"});
    const QStringList alder = artKolonner({"Nr.", "Navn", "1.", "2.", "3.", "Senere", "Total"});
    // Eleven names for the eleven gaps of kBalanceMellemrum; the zeros there fall on the two
    // credit columns.
    const QStringList balance = artKolonner(
        {"Kontonr.", "Kontonavn", "Bevægelse - Debet", "Bevægelse - Kredit", "Bevægelse - %", "Bevægelse - Sidste år",
         "Saldo - Debet", "Saldo - Kredit", "Saldo - %", "Saldo - Sidste år", "I alt - Sidste år"});
    // Some names occur twice: the first "Bevægelse - %" follows the credit column and the second
    // follows the month's budget. The name alone does not tell them apart, so the order must be
    // kept.
    const QStringList budget = artKolonner(
        {"Kontonr.", "Kontonavn", "Bevægelse - Debet", "Bevægelse - Kredit", "Bevægelse - %",
         "Bevægelse - Budget MD", "Bevægelse - %", "Bevægelse - Sidste år", "Saldo - Debet", "Saldo - Kredit",
         "Saldo - %", "Saldo - Budget ÅTD", "Saldo - %", "Saldo - Sidste år", "I alt - Sidste år", "Budget ÅR", "%"});
    // Shared by the VAT return and the VAT per account, which differ in their width keys but use
    // the same standard widths.
    const QStringList moms = artKolonner({"Kontonr.", "Kontonavn", "Debet", "Kredit"});

    // Menu order; Skillelinje starts a group of the menu.
    return {
        // The journal printouts.
        {.Art = ArtAabenKladde, .Handling = "actKladde", .Menutekst = txt::ActKassekladdeRapport,
         .Bredder = artBredder(ArtAabenKladde, KolKladdeNoegle, KolKladdeStandard, kladde, "Kassekladde", kKladdeMellemrum),
         .Byg = artKladde<ArtAabenKladde>},
        {.Art = ArtSidsteKladde, .Handling = "actSidsteKladde", .Menutekst = txt::ActSidsteKladde,
         .Bredder = artBredder(ArtSidsteKladde, KolKladdeNoegle, KolKladdeStandard, kladde, "Kassekladde", kKladdeMellemrum),
         .Byg = artKladde<ArtSidsteKladde>},
        {.Art = ArtAlleKladder, .Handling = "actAlleKladder", .Menutekst = txt::ActAlleKladder,
         .Bredder = artBredder(ArtAlleKladder, KolKladdeNoegle, KolKladdeStandard, kladde, "Kassekladde", kKladdeMellemrum),
         .Byg = artKladde<ArtAlleKladder>},
        // The chart.
        {.Art = ArtKontoplan, .Handling = "actKontoplan", .Menutekst = txt::ActKontoplanRapport, .Skillelinje = true,
         .Bredder = artBredder(ArtKontoplan, KolKontoplanNoegle, KolKontoplanStandard,
                            artKolonner({"Kontonr.", "Kontonavn", "Type", "Moms", "Afd.", "Sum fra", "Sum til"}),
                            "Kontoplan"),
         .Byg = [](const TRapportKontekst& k, TRapportKroge&) {
             // The chart comes as a finished report, so the row needs no title and no start
             // function; RapportStart leaves title and period empty for it.
             TRapportOpbygning o;
             o.Rapport = k.Kontoplanrapport();
             return o;
         }},
        // Results and balance, with and without the budget, for the set or a case.
        {.Art = ArtResultatOgBalance, .Handling = "actBalance", .Menutekst = txt::ActBalance, .Skillelinje = true,
         .Bredder = artBredder(ArtResultatOgBalance, KolBalanceNoegle, KolBalanceStandard, balance,
                               "Resultat og balance", kBalanceMellemrum),
         .Titel = txt::TitelResultatOgBalance, .Sag = true, .Sagsdel = txt::TitelResultatOgBalance,
         .Start = artSagEllerMaanedStart, .Byg = artBalance<ArtResultatOgBalance>},
        {.Art = ArtResultat, .Handling = "actBalanceDrift", .Menutekst = txt::ActBalanceDrift,
         .Bredder = artBredder(ArtResultat, KolBalanceNoegle, KolBalanceStandard, balance, "Resultat", kBalanceMellemrum),
         .Titel = txt::TitelResultat, .Sag = true, .Sagsdel = txt::TitelResultat, .Start = artSagEllerMaanedStart,
         .Byg = artBalance<ArtResultat>},
        {.Art = ArtBalance, .Handling = "actBalanceStatus", .Menutekst = txt::ActBalanceStatus,
         .Bredder = artBredder(ArtBalance, KolBalanceNoegle, KolBalanceStandard, balance, "Balance", kBalanceMellemrum),
         .Titel = txt::TitelBalance,
         .Sag = true, .Sagsdel = txt::TitelBalance, .Start = artSagEllerMaanedStart, .Byg = artBalance<ArtBalance>},
        {.Art = ArtResultatOgBalanceBudget, .Handling = "actBalanceMedBudget", .Menutekst = txt::ActBalanceMedBudget,
         .Bredder = artBredder(ArtResultatOgBalanceBudget, KolBalanceBudgetNoegle, KolBalanceBudgetStandard, budget,
                            "Resultat og balance med budget", kBudgetMellemrum),
         .Titel = txt::TitelResultatOgBalanceMedBudget, .Sag = true, .Sagsdel = txt::TitelResultatOgBalance,
         .Start = artMaanedStart, .Byg = artBalance<ArtResultatOgBalanceBudget>},
        {.Art = ArtResultatBudget, .Handling = "actBalanceDriftMedBudget", .Menutekst = txt::ActBalanceDriftMedBudget,
         .Bredder = artBredder(ArtResultatBudget, KolBalanceBudgetNoegle, KolBalanceBudgetStandard, budget,
                               "Resultat med budget", kBudgetMellemrum),
         .Titel = txt::TitelResultatMedBudget, .Sag = true, .Sagsdel = txt::TitelResultat, .Start = artMaanedStart,
         .Byg = artBalance<ArtResultatBudget>},
        {.Art = ArtBalanceBudget, .Handling = "actBalanceStatusMedBudget", .Menutekst = txt::ActBalanceStatusMedBudget,
         .Bredder = artBredder(ArtBalanceBudget, KolBalanceBudgetNoegle, KolBalanceBudgetStandard, budget,
                               "Balance med budget", kBudgetMellemrum),
         .Titel = txt::TitelBalanceMedBudget, .Sag = true, .Sagsdel = txt::TitelBalance, .Start = artMaanedStart,
         .Byg = artBalance<ArtBalanceBudget>},
        {.Art = ArtAarsregnskab, .Handling = "actAarsregnskab", .Menutekst = txt::ActAarsregnskab,
         .Bredder = artBredder(ArtAarsregnskab, KolAarsregnskabNoegle, KolAarsregnskabStandard,
                            artKolonner({"Tekst", "I år", "Sidste år"}), "Årsregnskab"),
         .Titel = txt::Aarsregnskab, .Vinduestitel = true, .Byg = artAarsregnskab},
        // VAT: the return, the return of the period just settled (the VAT settlement opens it, it
        // shows as 28), the VAT per account and the EU sales list.
        {.Art = ArtMomsangivelse, .Handling = "actMoms", .Menutekst = txt::ActMoms, .Skillelinje = true,
         .KunMedMoms = true,
         .Bredder = artBredder(ArtMomsangivelse, KolMomsNoegle, KolMomsStandard, moms, "Momsangivelse", kMomsMellemrum),
         .Titel = txt::Momsangivelse, .Start = artMomsStart, .Byg = artMoms<ArtMomsangivelse>},
        {.Art = ArtMomsangivelseAfregnet, .Titel = txt::Momsangivelse, .Start = artMomsStart,
         .Byg = artMoms<ArtMomsangivelseAfregnet>},
        {.Art = ArtMomsspecifikation, .Handling = "actMomsSpec", .Menutekst = txt::ActMomsSpec, .KunMedMoms = true,
         .Bredder = artBredder(ArtMomsspecifikation, KolMomsSpecNoegle, KolMomsStandard, moms, "Momsspecifikation",
                               kMomsMellemrum),
         .Titel = txt::Momsspecifikation, .Start = artMomsStart, .Byg = artMoms<ArtMomsspecifikation>},
        {.Art = ArtEUListe, .Handling = "actEUliste", .Menutekst = txt::ActEUliste, .KunMedMoms = true,
         .Bredder = artBredder(ArtEUListe, KolEUlisteNoegle, KolEUlisteStandard,
                            artKolonner({"Landekode", "Moms-nr.", "Samlet varesalg", "Samlet ydelsesalg",
                                      "Trekantshandel"}),
                            "EU-salgsliste"),
         .Titel = txt::TitelEUSalgUdenMoms,
         .Start =
             [](TRapportStart& s, const TRapportStartKilde& k) {
                 EUListePeriode(k.Idag, k.Slut, s.Fra, s.Til);
                 // A stored field number outside 0 to 5 falls back to the first entry: 3 stays 3,
                 // while 6 and -1 become 0.
                 s.ValgIndeks = k.MomsnrFelt >= 0 && k.MomsnrFelt < 6 ? k.MomsnrFelt : 0;
             },
         .Byg = artEUListe},
        // Customers and suppliers.
        {.Art = ArtDebitorAlder, .Handling = "actAlderDeb", .Menutekst = txt::ActAlderDeb, .Skillelinje = true,
         .Bredder = artBredder(ArtDebitorAlder, KolAlderDebNoegle, KolAlderStandard, alder, "Debitorliste, aldersfordelt"),
         .Titel = txt::TitelDebitorlisteAldersfordelt, .Vinduestitel = true,
         .Start =
             [](TRapportStart& s, const TRapportStartKilde& k) {
                 // Sets the single date only; the period pickers stay at 0, because an aged list
                 // is drawn up as of one day.
                 artDatoStart(s, k);
                 s.Interval = k.AldersIntervalDeb;
                 s.Akkumuleret = k.AkkumuleretDeb;
             },
         .Byg = artAlder<ArtDebitorAlder>},
        {.Art = ArtKreditorAlder, .Handling = "actAlderKred", .Menutekst = txt::ActAlderKred,
         .Bredder = artBredder(ArtKreditorAlder, KolAlderKredNoegle, KolAlderStandard, alder, "Kreditorliste, aldersfordelt"),
         .Titel = txt::TitelKreditorlisteAldersfordelt, .Vinduestitel = true,
         .Start =
             [](TRapportStart& s, const TRapportStartKilde& k) {
                 // Mirrors the customer list but reads the suppliers' own interval and
                 // accumulation setting. The two accumulation defaults differ: off for customers,
                 // on for suppliers.
                 artDatoStart(s, k);
                 s.Interval = k.AldersIntervalKred;
                 s.Akkumuleret = k.AkkumuleretKred;
             },
         .Byg = artAlder<ArtKreditorAlder>},
        {.Art = ArtSaldoliste, .Handling = "actSaldoliste", .Menutekst = txt::ActSaldoliste,
         .Bredder = artBredder(ArtSaldoliste, KolSaldolisteNoegle, KolSaldolisteStandard,
                            artKolonner({"Navn", "Nr.", "Debitorsaldo", "Kreditorsaldo", "Salg", "Køb", "Adresse",
                                      "Postnr.", "Webshopkunde"}),
                            "Saldoliste"),
         .Titel = txt::TitelSaldoliste, .Vinduestitel = true, .Start = artDatoStart, .Byg = artSaldoliste,
         .Indlaeser = true},
        // Items.
        {.Art = ArtLagervaerdi, .Handling = "actLagervaerdi", .Menutekst = txt::ActLagervaerdi, .Skillelinje = true,
         .Bredder = artBredder(ArtLagervaerdi, KolLagerVaerdiNoegle, KolLagerVaerdiStandard,
                            artKolonner({"Varenr.", "Navn", "Beholdning", "Købspris", "I alt"}), "Lagerværdi"),
         .Titel = txt::TitelLagervaerdi, .Vinduestitel = true, .FoerAabning = artLagerstyringTil,
         .Byg = artLagervaerdi},
        {.Art = ArtLagerregulering, .Handling = "actLagerreguleringer", .Menutekst = txt::ActLagerreguleringer,
         .Bredder = artBredder(ArtLagerregulering, KolLagerRegNoegle, KolLagerRegStandard,
                            artKolonner({"Nr.", "Navn", "Beholdning", "Restordre", "Ændring", "Ny beholdning",
                                      "Ny restordre"}),
                            "Lagerregulering"),
         .Titel = txt::TitelLagerregulering, .Vinduestitel = true, .Byg = artLog<ArtLagerregulering>,
         .TomBesked = txt::IngenLagerreguleringsrapporter},
        {.Art = ArtPrisjustering, .Handling = "actPrisjusteringer", .Menutekst = txt::ActPrisjusteringer,
         .Bredder = artBredder(ArtPrisjustering, KolPrisJustNoegle, KolPrisJustStandard,
                            artKolonner({"Nr.", "Navn", "Beløb"}), "Prisjustering"),
         .Titel = txt::TitelPrisjustering, .Vinduestitel = true, .Byg = artLog<ArtPrisjustering>,
         .TomBesked = txt::IngenPrisjusteringsrapporter},
        {.Art = ArtVaresalg, .Handling = "actVaresalg", .Menutekst = txt::ActVaresalg,
         .Bredder = artBredder(ArtVaresalg, KolVaresalgNoegle, KolVaresalgStandard,
                            artKolonner({"Varenr./Debitorkontonr.", "Navn", "Antal", "Beløb"}), "Varesalg"),
         .Titel = txt::TitelVaresalg, .Start = artMaanedStart, .FoerAabning = artVaresalgGodkendt,
         .Byg = artVaresalg},
    };
}

} // namespace

const std::vector<TRapportart>& Rapportarter() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. The rows copy the gap lists above, so the first call must not come from another
    // unit's static initialisation, when those lists may still be empty.
    static const std::vector<TRapportart> arter = artLavRapportarter();
    return arter;
}

const TRapportart* FindRapportart(int art) {
    // The first row with the number wins, so each kind number may stand in the table only once.
    // The settled return is found under its own number, 29.
    for (const TRapportart& a : Rapportarter())
        if (a.Art == art) return &a;
    return nullptr;
}

TRapportStart RapportStart(int art, qint64 sagsnr, const TRapportStartKilde& k) {
    TRapportStart s;
    s.Art = art;
    // Set before the lookup, so that a number without a declaration still gets this setting along
    // with its kind.
    s.VisTomme = k.VisTomme;
    const TRapportart* a = FindRapportart(art);
    if (!a) return s;
    if (a->Sag) {
        s.SagBoks = SagsboksLinjer(k.Sager);
        // A case number that is not among the lines has the same effect as -1: the index stays 0
        // and the report opens for the whole set.
        if (sagsnr != -1) {
            for (int i = 0; i < k.Sager.size(); ++i) {
                // Compared as text after trimming: a field "12 " matches case 12, but "012" does
                // not.
                if (HentFelt(k.Sager[i], 0).trimmed() != QString::number(sagsnr)) continue;
                // The box has an empty entry first, so the case at position 2 of the list is entry
                // 3.
                s.SagIndeks = i + 1;
                // A case called "Bro" opens the results report as "Bro - Resultat". The budget
                // kinds use the same part without the budget words, so their case titles read
                // alike.
                s.Titel = HentFelt(k.Sager[i], 1) + QStringLiteral(" - ") + a->Sagsdel();
                break;
            }
        }
        // Showing empty accounts has a setting of its own for cases, which replaces the general
        // one only when a case was found.
        if (s.SagIndeks > 0) s.VisTomme = k.SagVisTomme;
    }
    // Skipped when a case has already given the title, which would otherwise be overwritten.
    if (a->Titel && s.SagIndeks == 0) s.Titel = a->Titel();
    // Must follow both title steps, since it copies the result. An empty caption makes the window
    // fall back on the title.
    if (a->Vinduestitel) s.Vinduestitel = s.Titel;
    // Runs last because the start functions read SagIndeks to choose the period and may replace
    // Art.
    if (a->Start) a->Start(s, k);
    return s;
}

const TKolonneart* FindUdskriftsart(int art) {
    // A declared kind with an empty width key, such as the settled VAT return, is treated like an
    // unknown number here and is looked up among the list printouts. The pointer returned points
    // into the static table, so the caller must not free it.
    if (const TRapportart* r = FindRapportart(art); r && !r->Bredder.Noegle.isEmpty()) return &r->Bredder;
    return FindListeudskriftsart(art);
}

} // namespace kvist

/*
 * Translates the state of the journal page and of the chart page into calls on a shared TRegler.
 * Conditions that include vist fall away when the page is not shown; those without it hold on
 * either page. Action names that both functions set go through VisHvis and AktivHvis, or through
 * Tekst inside a vist test, so check the other function before moving such a name to another call.
 */
#include "foundation/texts.h"
#include "ledger/page_rules.h"

namespace kvist {

void KladdesideRegler(const TProgramTilstand& p, bool vist, const TKladdesideTilstand& t, TRegler& r) {
    // The journal's current column; the column numbers of a posting mode are never negative.
    const int C = t.KladdeKolonne >= 0 ? t.KladdeKolonne : -100;

    r.V({"actNyKladde", "actAabnKladde", "actSletKladde", "actRemoveAllKladdeLines", "actGemKladdeSom",
         "actOpdaterBilagsnr"},
        vist);
    r.V({"actFakturaer", "actVaelgFakDebKredNr", "actVaelgFakPaaFritekst"}, vist);
    // Without a current column C is -100 and not -1, because -1 in t.Kol means the column does not
    // exist and the two would otherwise count as equal.
    r.V({"actVaelg"}, C == 1 || C == 3 || C == 9 || C == 10 || C == t.Kol.Afstem || C == t.Kol.Moms);
    r.V({"popRedigerStandardtekster"}, C == 3);
    r.V({"actFinanskonti", "actDebKonti", "actKredKonti"}, C == t.Kol.Konto);
    r.V({"btnImportKladde"}, vist);
    r.V({"actIndsaetBilagsnr"}, vist);
    r.V({"actTillaegMoms", "actFratraekMoms"}, vist && !p.IngenMoms);
    r.V({"actGentagFelt", "actGentagBeloebMF", "actSkiftFortegn", "actBeregn", "actNyLinje"}, vist);
    r.V({"actAfstem"}, vist);
    r.V({"actSkjulFejl"}, vist && t.FejlpanelVist);
    r.V({"actTjekKladde", "actSimulerBogfoering"}, vist);
    r.VisHvis({"actUdskriv", "actKontokort", "actKolBredder", "actGemIFil", "sepImport", "actLinje",
               "actSlet", "actBogfoer"},
              vist);

    // "Tillæg moms" and its kin need an amount on the current line.
    const bool harBeloeb = t.Bogfoeringsmaade == 2
                               ? !t.KreditCelle.trimmed().isEmpty() || !t.DebetCelle.trimmed().isEmpty()
                               : !t.DebetCelle.trimmed().isEmpty();
    // harBeloeb accepts debit or credit in mode 2, but looks at debit alone in modes 0 and 1. It
    // tests for text, not for a readable amount.
    r.E({"actTillaegMoms", "actFratraekMoms", "actSkiftFortegn", "actBeregn"}, vist && harBeloeb);
    r.E({"actSletKladde"}, !t.StandardKladde);
    r.E({"actRemoveAllKladdeLines", "actIndsaetBilagsnr", "actGentagFelt", "actGentagBeloebMF", "actNyLinje",
         "actTjekKladde", "actVisListe"},
        vist);
    r.AktivHvis({"actBogfoer", "actSlet", "actLinje", "actUdskriv"}, vist);
    r.E({"actSidsteKladde"}, t.SidsteKladdeFindes);
    r.E({"actErstat"}, vist);

    // The chart page sets the same two texts, so only the page shown may write them.
    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater afstemningskonti"));
        r.Tekst("actSlet", txt::SletLinje());
    }
    QString vaelg;
    if (C == t.Kol.Afstem)
        vaelg = QStringLiteral("Afstemningskonto");
    else if (C == t.Kol.Moms)
        vaelg = QStringLiteral("Momskode");
    else if (C == 1)
        vaelg = QStringLiteral("Dato");
    else if (C == 3)
        vaelg = QStringLiteral("Tekst");
    else if (C == 9)
        vaelg = QStringLiteral("Faktura");
    else if (C == 10)
        vaelg = QStringLiteral("Sag");
    // Any other column leaves vaelg empty, and the action's text is then not touched.
    if (!vaelg.isEmpty()) r.Tekst("actVaelg", vaelg + QStringLiteral("..."));
}

void KontoplansideRegler(const TProgramTilstand&, bool vist, const TKontoplansideTilstand& t, TRegler& r) {
    r.V({"popUdskrivKontokort", "popKontokortFraTil"}, vist);
    r.V({"actPermSideskift"}, vist);
    r.V({"actNyKonto"}, vist);
    r.V({"actVisAlleKontoNumre"}, vist);
    r.VisHvis({"actUdskriv", "actKontokort", "actKolBredder", "actEgenskaberGen", "sepEgenskaber", "actLinje",
               "actSlet"},
              vist);

    // Exactly one account: with none or several selected, the choices for a single account are
    // off.
    const bool enKonto = vist && t.ValgteKonti == 1;
    // The type is compared as text, so the spelling must match the chart's type column exactly. A
    // Sum account has no postings of its own to print.
    r.E({"popUdskrivKontokort"}, enKonto && (t.ValgtKontotype == QLatin1String("Drift") ||
                                             t.ValgtKontotype == QLatin1String("Status")));
    r.AktivHvis({"actSlet"}, enKonto);
    // Any type will do here, Sum included, as long as the type column is filled.
    r.AktivHvis({"actEgenskaberGen"}, enKonto && !t.ValgtKontotype.isEmpty());
    // A blank line and a page break go above the selected account: without one, neither.
    r.AktivHvis({"actLinje"}, vist && t.ValgteKonti > 0);
    r.E({"actPermSideskift"}, vist && t.ValgteKonti > 0);
    r.AktivHvis({"actUdskriv"}, vist);

    if (vist) {
        r.Tekst("actOpdater", QStringLiteral("Opdater kontisaldi"));
        r.Tekst("actSlet", QStringLiteral("Slet konto"));
    }
}

} // namespace kvist

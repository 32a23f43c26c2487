/*
 * Holds the program's constant word lists, builds its two internal-fault exceptions and owns the
 * one Globals instance. Each table is a static inside its own function: the first call builds it,
 * taking the shared words from txt, and later calls return a reference to the same list. A text
 * that changed after that first call would therefore not show in the table. Position is the only
 * link between a table and its users, so an entry's place matters as much as its wording. The
 * exception builders fill text patterns through one local helper, and the state behind globals()
 * and VaelgSortering can be changed by any caller.
 */
#include "foundation/tables.h"

#include "foundation/texts.h"

namespace kvist {

const QStringList& KontoTypeNavne() {
    using namespace txt;
    static const QStringList t{Drift(), Status(), Sum(), Tekst()};
    return t;
}

const QStringList& StdFormularNavne() {
    using namespace txt;
    // New entries cannot be put in freely: the first 14 pair by index with FormularTypeNavne() and
    // all 15 with StandardFormularFiler(). For example, index 6 is "std_ryk1" here, "Rykker 1"
    // there and "Standardrykker 1.fds" among the files.
    static const QStringList t{
        QStringLiteral("std_fak"),
        QStringLiteral("std_fakgir"),
        QStringLiteral("std_giro"),
        QStringLiteral("std_kuv"),
        QStringLiteral("std_ordrebekraeftelse"),
        QStringLiteral("std_paamin"),
        QStringLiteral("std_ryk1"),
        QStringLiteral("std_ryk2"),
        QStringLiteral("std_ordre"),
        QStringLiteral("std_tilbud"),
        QStringLiteral("std_foelgeseddel"),
        QStringLiteral("std_kontoudtog"),
        QStringLiteral("std_regnskab"),
        QStringLiteral("std_plukseddel"),
        QStringLiteral("std_etiket"),
    };
    return t;
}

const QStringList& FormularTypeNavne() {
    using namespace txt;
    // These captions also feed StandardFormularFiler(), so rewording one changes the file name
    // derived from it, not just what is displayed. There is no entry for "std_etiket", which makes
    // this list one shorter than StdFormularNavne().
    static const QStringList t{
        Faktura(),
        QStringLiteral("Faktura m. FI-kort"),
        Indbetalingskort(),
        Kuvert(),
        Ordrebekraeftelse(),
        Paamindelse(),
        QStringLiteral("Rykker 1"),
        QStringLiteral("Rykker 2"),
        Ordre(),
        Tilbud(),
        Foelgeseddel(),
        Kontoudtog(),
        QStringLiteral("Regnskab (forside)"),
        Plukseddel(),
    };
    return t;
}

const QStringList& StandardFormularFiler() {
    static const QStringList t = [] {
        QStringList filer;
        // QString::toLower does not depend on the system locale, so the names come out alike on
        // every machine. "Faktura m. FI-kort" becomes "Standardfaktura m. fi-kort.fds"; spaces,
        // dots and parentheses are kept.
        for (const QString& type : FormularTypeNavne())
            filer << QStringLiteral("Standard") + type.toLower() + QStringLiteral(".fds");
        // Appended after the 14 derived names, so it lands at index 14, the place of "std_etiket".
        // It has its own extension and no display name to derive it from.
        filer << QStringLiteral("Standardetiketter.etk");
        return filer;
    }();
    return t;
}

const QStringList& PapirNavne() {
    using namespace txt;
    // Must keep the order and length of PapirKoder and PapirStoerrelser: index 1 is "A4" here,
    // code 9 there and 210 x 297 mm.
    static const QStringList t{
        QStringLiteral("A3"), QStringLiteral("A4"),  QStringLiteral("A5"), QStringLiteral("B4"),
        QStringLiteral("B5"), QStringLiteral("C3"),  QStringLiteral("C4"), QStringLiteral("C5"),
        QStringLiteral("C6"), QStringLiteral("C65"),
    };
    return t;
}

const QStringList& GrafikNavne() {
    using namespace txt;
    static const QStringList t{Grafik(), Grafik2(), Grafik3()};
    return t;
}

const QStringList& GrafikNoegler() {
    using namespace txt;
    // Fixed literals, unlike the captions in GrafikNavne(), so rewording a shown text leaves the
    // layout-file keys as they are. Slot i uses entry i of this list, of GrafikNavne() and of
    // GrafikProcentNoegler().
    static const QStringList t{QStringLiteral("Grafik"), QStringLiteral("Grafik2"),
                               QStringLiteral("Grafik3")};
    return t;
}

const QStringList& GrafikProcentNoegler() {
    using namespace txt;
    static const QStringList t{QStringLiteral("ImgProcent"), QStringLiteral("ImgProcent2"),
                               QStringLiteral("ImgProcent3")};
    return t;
}

const QStringList& OpgaveStatusNavne() {
    using namespace txt;
    // Since the index is the stored state, reordering would give saved activities another state: a
    // stored 2 reads as "Udsat".
    static const QStringList t{
        QStringLiteral("Ubehandlet"),      QStringLiteral("Under udførelse"), QStringLiteral("Udsat"),
        QStringLiteral("Venter på andre"), QStringLiteral("Udført"),
    };
    return t;
}

const QStringList& MaanedsNavne() {
    using namespace txt;
    // The index is the month number less one: March, month 3, is at index 2.
    static const QStringList t{
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("Marts"),
        QStringLiteral("April"),   QStringLiteral("Maj"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December"),
    };
    return t;
}

const QStringList& BilagsTekster() {
    using namespace txt;
    // Label numbers run from 0 (Faktura) to 53 (Plukseddel). An entry put in the middle would
    // shift the number of every label after it.
    static const QStringList t{
        Faktura(),
        Kreditnota(),
        Koebsfaktura(),
        Koebskreditnota(),
        Tilbud(),
        Ordrebekraeftelse(),
        Ordre(),
        Foelgeseddel(),
        Paamindelse(),
        RykkerNr1(),
        RykkerNr2(),
        FakturaNr(),
        KreditnotaNr(),
        KreditorsBilagsNr(),
        OrdreNr(),
        TilbudsNr(),
        DebitorNr(),
        KreditorNr(),
        Dato(),
        Bilagsdato(),
        Forfaldsdato(),
        Netto(),
        Moms(),
        IAlt(),
        Valuta(),
        CprNr(),
        CvrNr(),
        Telefon(),
        Mobiltlf(),
        Fax(),
        Bank(),
        GiroKonto2(),
        EMail(),
        Webside(),
        Att(),
        Leveringsadresse(),
        FortsaettesSide(),
        FortsatFraSide(),
        Kontoudtog(),
        ForfaldneTilBetaling(),
        ForfalderDenneMaaned(),
        Aarsregnskab(),
        SideLille(),
        FakturaBrugerfelt1(),
        FakturaBrugerfelt2(),
        FakturaBrugerfelt3(),
        FakturaBrugerfelt4(),
        FakturaBrugerfelt5(),
        FakturaBrugerfelt6(),
        EanNr(),
        VedhaeftetPdf(),
        Rumfang(),
        Vaegt(),
        Plukseddel(),
    };
    return t;
}

const QStringList& KortKolonneNavne() {
    using namespace txt;
    // The empty strings at 7, 14, 18 and 25 hold their columns' places; without the one at 7,
    // EMail would move from column 8 to 7 and the captions after it would shift too.
    static const QStringList t{
        Nr(),
        Navn(),
        Adresse(),
        PostNr(),
        By(),
        Land(),
        Kontaktperson(),
        QString(),
        EMail(),
        Webside(),
        Debitorgruppe(),
        Kreditorgruppe(),
        Tlf(),
        Mobiltlf(),
        QString(),
        Bank(),
        Noter(),
        Leveringsadresse(),
        QString(),
        DebitorkontoNr(),
        KreditorkontoNr(),
        Debitorsaldo(),
        Kreditorsaldo(),
        Salg(),
        Koeb(),
        QString(),
    };
    return t;
}

const QStringList& VareKolonneNavne() {
    using namespace txt;
    static const QStringList t{
        Nr(),
        Navn(),
        Enhed(),
        Varegruppe(),
        Salgspris(),
        InklMoms(),
        Salgskonto(),
        Koebspris(),
        Koebskonto(),
        Koebsvaluta(),
        Leverandoer(),
        Leveringstid(),
        Placering(),
        Minimumsbeholdning(),
        Beholdning(),
        Restordre(),
        Reserveret(),
        Bestilt(),
        SidsteKoebsdato(),
        SidsteSalgsdato(),
        SolgteEnheder(),
        SolgtBeloeb(),
        Noter(),
        Stregkode(),
    };
    return t;
}

const QStringList& PosteringKolonneNavne() {
    using namespace txt;
    static const QStringList t{Dato(),  Bilag(),  Tekst(), Bruttobeloeb(), Moms(),
                               Debet(), Kredit(), Saldo(), Nr(),           Sag()};
    return t;
}

const QStringList& KladdeKolonneNavne() {
    using namespace txt;
    static const QStringList t{
        Dato(), Bilag(), Tekst(), Konto(), Moms(), Debet(), Kredit(), Afstemningskonto(), Faktura(), Sag()};
    return t;
}

const QStringList& BudgetKolonneNavne() {
    using namespace txt;
    static const QStringList t{KontoNr(), Kontonavn(), Total()};
    return t;
}

const QStringList& FakturaLinjeKolonneNavne() {
    using namespace txt;
    // The qualified name is looked up in txt alone, so a Pris declared in kvist cannot make this
    // call ambiguous.
    static const QStringList t{VareNr(), Tekst(), Konto(),  Antal(), Enhed(),    txt::Pris(),
                               Rabat(),  Moms(),  Beloeb(), Sag(),   Placering()};
    return t;
}

const QStringList& KontoudtogKolonneNavne() {
    using namespace txt;
    static const QStringList t{Dato(), Bilag(), Tekst(), Debet(), Kredit(), Saldo()};
    return t;
}

const QStringList& EUListeKolonneNavne() {
    using namespace txt;
    static const QStringList t{Landekode(), MomsNr(), SamletVaresalg(), SamletYdelsesalg(), Trekantshandel()};
    return t;
}

const QStringList& ResultatKolonneNavne() {
    using namespace txt;
    // Captions repeat, so a column can only be told by its index: searching for Debet finds column
    // 2 and never column 6.
    static const QStringList t{KontoNr(), Kontonavn(), Debet(),   Kredit(),    Procent(),  SidsteAar(),
                               Debet(),   Kredit(),    Procent(), SidsteAar(), SidsteAar()};
    return t;
}

const QStringList& ResultatBudgetKolonneNavne() {
    using namespace txt;
    // The columns of ResultatKolonneNavne() with a budget and a percentage column added at 5-6,
    // 11-12 and 15-16. The indexes of the two tables therefore differ from column 5 on: the second
    // Debet is 6 there and 8 here.
    static const QStringList t{
        KontoNr(), Kontonavn(), Debet(),     Kredit(),    Procent(), BudgetMd(),
        Procent(), SidsteAar(), Debet(),     Kredit(),    Procent(), BudgetAatd(),
        Procent(), SidsteAar(), SidsteAar(), BudgetAar(), Procent(),
    };
    return t;
}

const QStringList& KontoSaldoKolonneNavne() {
    using namespace txt;
    static const QStringList t{KontoNr(), Kontonavn(), Debet(), Kredit()};
    return t;
}

const QStringList& LagerKolonneNavne() {
    using namespace txt;
    static const QStringList t{VareNr(), Navn(), Beholdning(), Koebspris(), IAlt()};
    return t;
}

namespace {

// Fills the "%s" placeholders of a pattern in order; the arguments are not scanned again.
QString fyldTekster(const QString& moenster, const QStringList& args) {
    QString out;
    qsizetype pos = 0;
    int n = 0;
    for (;;) {
        const qsizetype p = moenster.indexOf(QLatin1String("%s"), pos);
        // With too few arguments the remaining "%s" stay in the text as they stand; surplus
        // arguments are ignored.
        if (p < 0 || n >= args.size()) break;
        out += moenster.mid(pos, p - pos);
        out += args.at(n++);
        // pos moves on in the pattern, not in out, so a "%s" inside an argument such as a node
        // name is kept literally. With "A %s B", p is 2, pos becomes 4 and the tail " B" is added
        // after the loop.
        pos = p + 2;
    }
    out += moenster.mid(pos);
    return out;
}

} // namespace

// Only builds the exception; the caller has to throw it. The arguments go in by position, so the
// amount belongs to the pattern's first "%s" and the request to report to the second.
EMomsPaaDebKred momsPaaDebKredFejl(const QString& momsBeloeb) {
    return EMomsPaaDebKred(fyldTekster(txt::DebKredPostenIndeholderMoms(), {momsBeloeb, txt::RapporterVenligst()}));
}

ENodeNil nodeNilFejl(const QString& nodeNavn) {
    return ENodeNil(fyldTekster(txt::NodenKunneIkkeFindes(), {nodeNavn, txt::RapporterVenligst()}));
}

Globals& globals() {
    // Built at the first call, so it is ready even for code that runs during static
    // initialisation. C++ guards only the construction against concurrent calls; reads and writes
    // of the fields have no lock.
    static Globals g;
    return g;
}

// Changes only the two variables and sorts nothing; the caller must pass a column and direction
// that belong to the same list. From column 0 descending, a click on 2 gives 2 descending, and a
// second click on 2 gives 2 ascending.
void VaelgSortering(int kolonne, int& sortKolonne, bool& faldende) {
    if (kolonne == sortKolonne)
        faldende = !faldende;
    else
        sortKolonne = kolonne;
}

} // namespace kvist

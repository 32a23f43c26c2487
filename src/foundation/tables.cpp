#include "foundation/tables.h"

#include "foundation/texts.h"

namespace kvist {

using namespace txt;

const QStringList& KontoTypeNavne() {
    static const QStringList t{Drift(), Status(), Sum(), Tekst()};
    return t;
}

const QStringList& StdFormularNavne() {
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

const QStringList& PapirNavne() {
    static const QStringList t{
        QStringLiteral("A3"), QStringLiteral("A4"),  QStringLiteral("A5"), QStringLiteral("B4"),
        QStringLiteral("B5"), QStringLiteral("C3"),  QStringLiteral("C4"), QStringLiteral("C5"),
        QStringLiteral("C6"), QStringLiteral("C65"),
    };
    return t;
}

const QStringList& GrafikNavne() {
    static const QStringList t{Grafik(), Grafik2(), Grafik3()};
    return t;
}

const QStringList& GrafikNoegler() {
    static const QStringList t{QStringLiteral("Grafik"), QStringLiteral("Grafik2"),
                               QStringLiteral("Grafik3")};
    return t;
}

const QStringList& GrafikProcentNoegler() {
    static const QStringList t{QStringLiteral("ImgProcent"), QStringLiteral("ImgProcent2"),
                               QStringLiteral("ImgProcent3")};
    return t;
}

const QStringList& OpgaveStatusNavne() {
    static const QStringList t{
        QStringLiteral("Ubehandlet"),      QStringLiteral("Under udførelse"), QStringLiteral("Udsat"),
        QStringLiteral("Venter på andre"), QStringLiteral("Udført"),
    };
    return t;
}

const QStringList& MaanedsNavne() {
    static const QStringList t{
        QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("Marts"),
        QStringLiteral("April"),   QStringLiteral("Maj"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December"),
    };
    return t;
}

const QStringList& BilagsTekster() {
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
    static const QStringList t{Dato(),  Bilag(),  Tekst(), Bruttobeloeb(), Moms(),
                               Debet(), Kredit(), Saldo(), Nr(),           Sag()};
    return t;
}

const QStringList& KladdeKolonneNavne() {
    static const QStringList t{
        Dato(), Bilag(), Tekst(), Konto(), Moms(), Debet(), Kredit(), Afstemningskonto(), Faktura(), Sag()};
    return t;
}

const QStringList& BudgetKolonneNavne() {
    static const QStringList t{KontoNr(), Kontonavn(), Total()};
    return t;
}

const QStringList& FakturaLinjeKolonneNavne() {
    static const QStringList t{VareNr(), Tekst(), Konto(),  Antal(), Enhed(),    Pris(),
                               Rabat(),  Moms(),  Beloeb(), Sag(),   Placering()};
    return t;
}

const QStringList& KontoudtogKolonneNavne() {
    static const QStringList t{Dato(), Bilag(), Tekst(), Debet(), Kredit(), Saldo()};
    return t;
}

const QStringList& EUListeKolonneNavne() {
    static const QStringList t{Landekode(), MomsNr(), SamletVaresalg(), SamletYdelsesalg(), Trekantshandel()};
    return t;
}

const QStringList& ResultatKolonneNavne() {
    static const QStringList t{KontoNr(), Kontonavn(), Debet(),   Kredit(),    Procent(),  SidsteAar(),
                               Debet(),   Kredit(),    Procent(), SidsteAar(), SidsteAar()};
    return t;
}

const QStringList& ResultatBudgetKolonneNavne() {
    static const QStringList t{
        KontoNr(), Kontonavn(), Debet(),     Kredit(),    Procent(), BudgetMd(),
        Procent(), SidsteAar(), Debet(),     Kredit(),    Procent(), BudgetAatd(),
        Procent(), SidsteAar(), SidsteAar(), BudgetAar(), Procent(),
    };
    return t;
}

const QStringList& KontoSaldoKolonneNavne() {
    static const QStringList t{KontoNr(), Kontonavn(), Debet(), Kredit()};
    return t;
}

const QStringList& LagerKolonneNavne() {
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
        if (p < 0 || n >= args.size()) break;
        out += moenster.mid(pos, p - pos);
        out += args.at(n++);
        pos = p + 2;
    }
    out += moenster.mid(pos);
    return out;
}

} // namespace

EMomsPaaDebKred momsPaaDebKredFejl(const QString& momsBeloeb) {
    return EMomsPaaDebKred(fyldTekster(DebKredPostenIndeholderMoms(), {momsBeloeb, RapporterVenligst()}));
}

ENodeNil nodeNilFejl(const QString& nodeNavn) {
    return ENodeNil(fyldTekster(NodenKunneIkkeFindes(), {nodeNavn, RapporterVenligst()}));
}

Globals& globals() {
    static Globals g;
    return g;
}

} // namespace kvist

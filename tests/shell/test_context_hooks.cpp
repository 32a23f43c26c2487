// Every hook of the contexts the main window builds is set where it builds them, or left unset by a
// choice the builder states: each context is built here by the window's own builder on an open
// set, and a header that gains a hook this table does not name fails the test too.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/item_page.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/activity_orders.h"
#include "cases_calendar/forms/case_page.h"
#include "cases_calendar/forms/frm_akt_til_ordre.h"
#include "cases_calendar/forms/frm_aktivitet.h"
#include "cases_calendar/forms/frm_sag.h"
#include "documents/forms/documents_page.h"
#include "exchange/forms/frm_email.h"
#include "exchange/forms/frm_import.h"
#include "foundation/text_file.h"
#include "ledger/journal_check.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/overview_page.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/budget_page.h"
#include "reports/forms/frm_debkreddata.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_poster.h"
#include "reports/report_kinds.h"
#include "reports/report_lines.h"
#include "shell/forms/frm_kvist.h"
#include "shell/forms/frm_kvist_bilagsbogfoering.h"
#include "shell/vindue_fixture.h"
#include "common/record_fixtures.h"

using namespace kvist;

namespace {

template <class T>
struct TKrogtabel {
    const char* header;   // below src/
    const char* struktur; // the struct's name in it
    std::vector<std::pair<QString, std::function<bool(const T&)>>> kroge;
};

#define KROG(m) {QStringLiteral(#m), [](const auto& x) { return static_cast<bool>(x.m); }}

// The hooks a struct of a header declares: its members of type Krog<...>, std::function<...> or
// TBogfoerEtBilag, a signature spanning lines or not; members of structs inside it do not count.
QStringList krogeIHeader(const char* header, const char* struktur) {
    QFile f(QStringLiteral(KVIST_SOURCE_DIR "/") + QString::fromLatin1(header));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(kan ikke læses)")};
    const QString tekst = QString::fromUtf8(f.readAll());
    const QRegularExpression start(QStringLiteral("struct\\s+%1\\s*(:[^{]*)?\\{").arg(QString::fromLatin1(struktur)));
    const QRegularExpressionMatch m = start.match(tekst);
    if (!m.hasMatch()) return {QStringLiteral("(ingen struct)")};
    QString krop;
    int dybde = 1;
    for (qsizetype i = m.capturedEnd(); i < tekst.size() && dybde > 0; ++i) {
        const QChar c = tekst.at(i);
        if (c == u'{') ++dybde;
        if (c == u'}') --dybde;
        if (dybde > 0) krop += c;
    }
    krop.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    QStringList saetninger;
    QString nu;
    dybde = 0;
    for (const QChar c : std::as_const(krop)) {
        if (c == u'{') ++dybde;
        if (c == u'}') --dybde;
        if (c == u';' && dybde == 0) {
            saetninger << nu.simplified();
            nu.clear();
        } else {
            nu += c;
        }
    }
    const QRegularExpression navn(QStringLiteral("(\\w+)\\s*(=[^=]*)?$"));
    QStringList ud;
    for (const QString& s : std::as_const(saetninger)) {
        if (!s.startsWith(QStringLiteral("Krog<")) && !s.startsWith(QStringLiteral("std::function<")) &&
            !s.startsWith(QStringLiteral("TBogfoerEtBilag ")))
            continue;
        ud << navn.match(s).captured(1);
    }
    return ud;
}

// Every hook of the header is in the table, and each is set unless the builder leaves it unset on
// purpose (bevidst).
template <class T>
void tjekKroge(const T& k, const TKrogtabel<T>& t, const QStringList& bevidst = {}) {
    SCOPED_TRACE(t.struktur);
    QStringList navne;
    for (const auto& [n, sat] : t.kroge)
        navne << n;
    QStringList iHeader = krogeIHeader(t.header, t.struktur);
    EXPECT_EQ(navne, iHeader);
    for (const auto& [n, sat] : t.kroge)
        EXPECT_EQ(sat(k), !bevidst.contains(n)) << t.struktur << "::" << n.toStdString();
}

const TKrogtabel<TFakturaKontekst> kTFakturaKontekst{"documents/forms/frm_faktura.h", "TFakturaKontekst", {
    KROG(Bogfoer), KROG(NaesteFakturanr), KROG(BrugtStandardtekst), KROG(Feltnavn), KROG(Kortfelt),
    KROG(RedigerFeltnavne), KROG(VaelgKort), KROG(VaelgVare), KROG(VaelgVarer), KROG(VaelgSag),
    KROG(RedigerVarekolonnetitler), KROG(RedigerStandardtekster), KROG(Standardtekster), KROG(VisUdskriftsdialog),
    KROG(UdskrivBilag), KROG(MailBilag), KROG(BevarPrinter), KROG(LavElektroniskBilag), KROG(TjekEFakturaData),
    KROG(Hjaelp)
}};
const TKrogtabel<TOrdreKontekst> kTOrdreKontekst{"documents/orders.h", "TOrdreKontekst", {
    KROG(GemSidsteBilagId), KROG(OpdaterAktiviteter), KROG(Aktivitetsfil)
}};
const TKrogtabel<TLagerKontekst> kTLagerKontekst{"cards_items/stock_engine.h", "TLagerKontekst", {
    KROG(Nu), KROG(NytAar)
}};
const TKrogtabel<TBilagslinjeKontekst> kTBilagslinjeKontekst{"documents/document_lines.h", "TBilagslinjeKontekst", {
    KROG(HentKurs), KROG(OmregnFraBasis), KROG(KortnavnForDebKredNr), KROG(SagFindes)
}};
const TKrogtabel<TBilagsbogfoering> kTBilagsbogfoering{"documents/document_posting.h", "TBilagsbogfoering", {
    KROG(Titel), KROG(TjekLinjer), KROG(ErTekstlinje), KROG(Forfaldsdato), KROG(HentKurs),
    KROG(NaesteFakturanrMedNytAar), KROG(OpdaterTaellerINytAar), KROG(GemKort)
}};
const TKrogtabel<TBogfoeringsKontekst> kTBogfoeringsKontekst{"ledger/posting_engine.h", "TBogfoeringsKontekst", {
    KROG(TjekKladde), KROG(SamlekontoForDebKredNr), KROG(OpdaterKortSaldo), KROG(TilfoejSagsbevaegelse),
    KROG(Statustekst), KROG(Timeglas), KROG(VisFejllinjer), KROG(KontoplanGenindlaest), KROG(FakturaerOpdateret),
    KROG(OpdaterOversigt), KROG(AfstemningskontiBogfoert), KROG(Kladdeudskrift), KROG(Trin)
}};
const TKrogtabel<TVareMiljoe> kTVareMiljoe{"cards_items/forms/item_dialogs_env.h", "TVareMiljoe", {
    KROG(Tilstand), KROG(Mappe), KROG(NytAarMappe), KROG(Basisvaluta), KROG(Valutaer), KROG(Omregn), KROG(Varegrupper),
    KROG(NyVaregruppe), KROG(ValgtGruppe), KROG(KontoNavn), KROG(KontoMomskode), KROG(Momssats), KROG(VaelgKonto),
    KROG(Leverandoer), KROG(VaelgLeverandoer), KROG(Lagerstyring), KROG(FlerePriser), KROG(VarerAendret),
    KROG(GemVarer), KROG(IndlaesVareliste), KROG(ValgteLinjer), KROG(VaelgVarer), KROG(Hjaelp)
}};
const TKrogtabel<TImportKontekst> kTImportKontekst{"exchange/forms/frm_import.h", "TImportKontekst", {
    KROG(KladdeImporteret), KROG(KontoplanImporteret), KROG(Postdistrikt), KROG(KortImporteret), KROG(VaelgGruppe),
    KROG(GruppeFindes), KROG(VaelgKreditor), KROG(VarerImporteret), KROG(MedOrdreKontekst), KROG(OrdrerImporteret)
}};
const TKrogtabel<TBilagsKroge> kTBilagsKroge{"documents/forms/documents_page.h", "TBilagsKroge", {
    KROG(Infolinje), KROG(FeltHjaelp), KROG(Regler), KROG(BevarSortering), KROG(HentGemtSortering),
    KROG(GemSortering), KROG(GemLinjer), KROG(Soegemasker), KROG(IndsaetIKladde), KROG(BogfoerMarkerede),
    KROG(NytBilag), KROG(RedigerBilag), KROG(RedigerBilagIMappe), KROG(KrediterFaktura), KROG(VisDebKredKonto),
    KROG(SletBilag), KROG(RedigerKort), KROG(FlytTilNytAar), KROG(MedOrdreKontekst), KROG(VaelgEksportfil)
}};
const TKrogtabel<TKortsideKroge> kTKortsideKroge{"cards_items/forms/card_page.h", "TKortsideKroge", {
    KROG(Regler), KROG(Infolinje), KROG(FeltHjaelp), KROG(GrupperAendret), KROG(GemNu), KROG(HarPosteringer),
    KROG(SoegeMaske), KROG(Webshop), KROG(OpdaterSaldi), KROG(Tilstand), KROG(IniAendret), KROG(RedigerFeltnavne),
    KROG(Feltnavn), KROG(Gruppemiljoe), KROG(VisKonto)
}};
const TKrogtabel<TVareside::TKroge> kTVaresideTKroge{"cards_items/forms/item_page.h", "TKroge", {
    KROG(Regler), KROG(Infolinje), KROG(FeltHjaelp), KROG(Tilstand), KROG(Mappe), KROG(NytAarMappe),
    KROG(Basisvaluta), KROG(SoegeMaske), KROG(SoegeBeskrivelse), KROG(VarerAendret), KROG(VaregrupperAendret),
    KROG(GemVarer), KROG(GemVaregrupper), KROG(AabneOrdrer), KROG(BevaretSortering), KROG(BevarSortering),
    KROG(OverfoerLagerTilNytAar), KROG(ImporterPriser), KROG(AabnKontokort)
}};
const TKrogtabel<TSagssideKroge> kTSagssideKroge{"cases_calendar/forms/case_page.h", "TSagssideKroge", {
    KROG(Aaben), KROG(Mappe), KROG(Periode), KROG(Regler), KROG(Infolinje), KROG(FeltHjaelp), KROG(Kontekst),
    KROG(SagerAendret), KROG(SagsgrupperAendret), KROG(GemSagsgrupper), KROG(SoegeMaske), KROG(SoegeBeskrivelse),
    KROG(Sortering), KROG(GemSortering), KROG(OverfoerGlSagssaldi), KROG(ResultatSag), KROG(PosterSag),
    KROG(Menuhandlinger)
}};
const TKrogtabel<TAktivitetssideKroge> kTAktivitetssideKroge{"cases_calendar/forms/activity_page.h", "TAktivitetssideKroge", {
    KROG(Aaben), KROG(Mappe), KROG(PeriodeSlut), KROG(Regler), KROG(Infolinje), KROG(FeltHjaelp), KROG(Soegemaske),
    KROG(AktiviteterAendret), KROG(AktivitetstyperAendret), KROG(GemtSortering), KROG(GemSortering), KROG(Kontekst),
    KROG(NyAktivitet), KROG(OverfoerTilOrdre)
}};
const TKrogtabel<TKassekladdeside::TKroge> kTKassekladdesideTKroge{"ledger/forms/journal_page.h", "TKroge", {
    KROG(BilagOpslag), KROG(KortListe), KROG(VaelgDebKred), KROG(RedigerStandardtekster), KROG(GemIFil),
    KROG(Udskriv), KROG(VisMomsangivelse), KROG(AabnKontokort), KROG(AabnDebKredKonto), KROG(VisSimulering)
}};
const TKrogtabel<TfrmKladde::TKroge> kTfrmKladdeTKroge{"ledger/forms/frm_kladde.h", "TKroge", {
    KROG(OnCelleAfsluttet), KROG(OnTekstlisteTast), KROG(VaelgKonto), KROG(VaelgFaktura), KROG(VaelgSag),
    KROG(VisTekstliste), KROG(OnKalenderSkiftet), KROG(OnVisSide), KROG(OnNaesteSide), KROG(TjekKontekst)
}};
const TKrogtabel<TKontoplanside::TKroge> kTKontoplansideTKroge{"ledger/forms/chart_page.h", "TKroge", {
    KROG(FoerVisKonto), KROG(KontonummerAendret), KROG(AabnKontokort), KROG(UdskrivKontokortSerie), KROG(Udskriv)
}};
const TKrogtabel<TOverbliksKroge> kTOverbliksKroge{"ledger/forms/overview_page.h", "TOverbliksKroge", {
    KROG(Infolinje), KROG(FeltHjaelp), KROG(Regler), KROG(VisKontokort), KROG(VisTop5Konto), KROG(GemListeIFil)
}};
const TKrogtabel<TBudgetKroge> kTBudgetKroge{"reports/forms/budget_page.h", "TBudgetKroge", {
    KROG(Regler), KROG(GenindlaesKontoplan), KROG(RedigerLikviditetskonti), KROG(Basisvaluta), KROG(Infolinje)
}};

const TKrogtabel<TKortvalgKontekst> kTKortvalgKontekst{"cards_items/forms/frm_kortvalg.h", "TKortvalgKontekst", {
    KROG(Mappe), KROG(Rediger)
}};
const TKrogtabel<TSagsKontekst> kTSagsKontekst{"cases_calendar/forms/frm_sag.h", "TSagsKontekst", {
    KROG(SagerAendret), KROG(Debitornavn)
}};
const TKrogtabel<TAktivitetsKontekst> kTAktivitetsKontekst{"cases_calendar/forms/frm_aktivitet.h", "TAktivitetsKontekst", {
    KROG(AktiviteterAendret), KROG(Debitornavn), KROG(Sagsnavn), KROG(Varebeskrivelse), KROG(VaelgDebitor),
    KROG(VaelgSag), KROG(VaelgVare)
}};
const TKrogtabel<TEmailKontekst> kTEmailKontekst{"exchange/forms/frm_email.h", "TEmailKontekst", {
    KROG(Hjaelp), KROG(VaelgTekstfil), KROG(VaelgGemTekstfil), KROG(VaelgVedhaeftninger)
}};
const TKrogtabel<TfrmKontokort::Opslag> kTKontokortOpslag{"reports/forms/frm_kontokort.h", "Opslag", {
    KROG(AarMapper), KROG(UdskrivSerie), KROG(Hjaelp)
}};
const TKrogtabel<TPosterKilde> kTPosterKilde{"reports/forms/frm_poster.h", "TPosterKilde", {
    KROG(KontoNavn), KROG(DebKredNavn), KROG(VisKontokort), KROG(VisDebKredKonto), KROG(VaelgSag),
    KROG(TilfoejSagsbevaegelse), KROG(SagerAendret), KROG(Hjaelp)
}};
const TKrogtabel<TDebKredKilde> kTDebKredKilde{"reports/forms/frm_debkreddata.h", "TDebKredKilde", {
    KROG(TidligereMapper), KROG(Formulardesign), KROG(VisUdskriftsdialog), KROG(UdskrivDokument), KROG(RedigerBilag),
    KROG(SammenhaengendePoster), KROG(Hjaelp)
}};
const TKrogtabel<TRapportKontekst> kTRapportKontekst{"reports/report_kinds.h", "TRapportKontekst", {
    KROG(ValgteKort), KROG(Kortvalg), KROG(KortvalgLukket), KROG(HentKurs), KROG(ResultatBalance), KROG(Aarsregnskab),
    KROG(VaelgResultatkonto), KROG(Forside), KROG(EUUdlevering), KROG(Kladderapport), KROG(Kontoplanrapport)
}};
const TKrogtabel<TRapportKroge> kTRapportKroge{"reports/report_lines.h", "TRapportKroge", {
    KROG(Kartotek), KROG(VaelgResultatkonto), KROG(Forside), KROG(Hjaelp), KROG(Udlevering)
}};
const TKrogtabel<TAktTilOrdreDialogKilde> kTAktTilOrdreDialogKilde{
    "cases_calendar/forms/frm_akt_til_ordre.h", "TAktTilOrdreDialogKilde", {
    KROG(VaelgDebitor), KROG(VaelgOrdre), KROG(DebitornrForKort)
}};
const TKrogtabel<TAktTilOrdreKontekst> kTAktTilOrdreKontekst{"cases_calendar/activity_orders.h", "TAktTilOrdreKontekst", {
    KROG(Kortnavn), KROG(VisDialog), KROG(NyesteSalgsbilag), KROG(RedigerBilag)
}};
const TKrogtabel<TKladdeTjekKontekst> kTKladdeTjekKontekst{"ledger/journal_check.h", "TKladdeTjekKontekst", {
    KROG(DebitorgruppeForDebKredNr), KROG(KreditorgruppeForDebKredNr), KROG(SagFindes), KROG(ErBilagUdlignetINytAar)
}};

class KontekstKrogeTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        const QString mappe = lavRegnskab(QStringLiteral("Krogfirma"));
        // A customer and a supplier, and a sales item by the hour.
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunden A/S"}, {KfDebGruppe, "Kunder"},
                                       {KfDebitornr, "100001"}, {KfDebitor, "1"}}),
                       test::Kortpost({{KfNr, "2"}, {KfNavn, "Leverandøren ApS"}, {KfKredGruppe, "Leverandører"},
                                       {KfKreditornr, "100002"}, {KfKreditor, "1"}})});
        SkrivTekstfil(mappe + QStringLiteral("varer.dat"),
                      {test::Varepost({{0, "T"}, {1, "Konsulenttime"}, {2, "timer"}, {3, "650,00"}, {4, "11100"},
                                       {15, "0"}, {16, "0"}, {17, "0"}})});
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
    template <class P>
    P* side() {
        P* p = window->findChild<P*>();
        EXPECT_NE(p, nullptr);
        return p;
    }
};

} // namespace

// The document editor's context with its order context, line routines, stock and posting, as the
// editor, the documents page, the import and the transfer of activities get it.
TEST_F(KontekstKrogeTest, TheDocumentEditorsContexts) {
    ScriptetSvarer svarer;
    const std::shared_ptr<TFakturaKoersel> kk = window->FakturaKoersel(svarer);
    tjekKroge(kk->k, kTFakturaKontekst);
    tjekKroge(kk->ordre, kTOrdreKontekst);
    // The clock stands for the moment of a sale; a set without a linked next year carries no stock.
    tjekKroge(kk->ordre.Lager, kTLagerKontekst, {QStringLiteral("Nu"), QStringLiteral("NytAar")});
    tjekKroge(kk->ordre.Linjer, kTBilagslinjeKontekst);
    tjekKroge(kk->bogf->Linjer, kTBilagslinjeKontekst);
    tjekKroge(*kk->bogf->Bilag, kTBilagsbogfoering);
    // What only the journal's run calls, and the test seam.
    tjekKroge(*kk->bogf->Bogf, kTBogfoeringsKontekst,
              {QStringLiteral("TjekKladde"), QStringLiteral("Timeglas"), QStringLiteral("VisFejllinjer"),
               QStringLiteral("FakturaerOpdateret"), QStringLiteral("OpdaterOversigt"),
               QStringLiteral("AfstemningskontiBogfoert"), QStringLiteral("Kladdeudskrift"), QStringLiteral("Trin")});
}

TEST_F(KontekstKrogeTest, TheItemDialogsAndTheImport) {
    tjekKroge(window->VareMiljoe(), kTVareMiljoe);
    tjekKroge(window->ImportKontekst(), kTImportKontekst);
}

TEST_F(KontekstKrogeTest, ThePages) {
    tjekKroge(side<TBilagsside>()->Kroge(), kTBilagsKroge);
    tjekKroge(side<TKartoteksside>()->Kroge(), kTKortsideKroge);
    tjekKroge(side<TVareside>()->Kroge(), kTVaresideTKroge);
    tjekKroge(side<TSagsside>()->Kroge(), kTSagssideKroge);
    tjekKroge(side<TAktivitetsside>()->Kroge(), kTAktivitetssideKroge);
    tjekKroge(window->Kassekladdeside()->Kroge, kTKassekladdesideTKroge);
    tjekKroge(window->KladdeSide()->Kroge, kTfrmKladdeTKroge);
    tjekKroge(side<TKontoplanside>()->Kroge, kTKontoplansideTKroge, {QStringLiteral("FoerVisKonto")}); // a test's
    tjekKroge(side<TOverbliksside>()->Kroge(), kTOverbliksKroge);
    tjekKroge(side<TBudgetside>()->Kroge(), kTBudgetKroge);
}

// The card picker, the case and activity editors, the e-mail window, the account card, the
// postings window and the customer/supplier view, as their commands get them.
TEST_F(KontekstKrogeTest, TheDialogsContexts) {
    // The card picker of every page and dialog.
    tjekKroge(KortvalgKontekst(), kTKortvalgKontekst);
    tjekKroge(window->sagsKontekst(), kTSagsKontekst);
    const TAktivitetsKontekst akt = window->aktivitetsKontekst();
    tjekKroge(akt, kTAktivitetsKontekst);
    // The item field's bar names the item and its sales price; an unknown number shows none.
    EXPECT_EQ(akt.Varebeskrivelse(QStringLiteral(" t ")), QStringLiteral("Konsulenttime, pris: 650,00"));
    EXPECT_EQ(akt.Varebeskrivelse(QStringLiteral("X")), QString());
    // The desktop's file dialogs stand for the pickers.
    tjekKroge(window->EmailKontekst(), kTEmailKontekst,
              {QStringLiteral("VaelgTekstfil"), QStringLiteral("VaelgGemTekstfil"), QStringLiteral("VaelgVedhaeftninger")});
    const TfrmKontokort::Opslag o = window->KontokortOpslag(1010);
    tjekKroge(o, kTKontokortOpslag);
    ASSERT_TRUE(o.Poster.has_value());
    tjekKroge(*o.Poster, kTPosterKilde);
    tjekKroge(window->PosterKilde(), kTPosterKilde);
    tjekKroge(window->DebKredKilde(1), kTDebKredKilde);
}

// The report kinds' context and the report window's own hooks for a report made whole.
TEST_F(KontekstKrogeTest, TheReportContexts) {
    tjekKroge(window->rapportKontekst(), kTRapportKontekst);
    // The card selection, result account, cover page and hand-over are set by the kinds that use
    // them; without them the window hides those commands.
    tjekKroge(window->rapportKroge(), kTRapportKroge,
              {QStringLiteral("Kartotek"), QStringLiteral("VaelgResultatkonto"), QStringLiteral("Forside"),
               QStringLiteral("Udlevering")});
}

// Activities to orders: the options dialog's lookups and the transfer over the documents page's
// order context and editor.
TEST_F(KontekstKrogeTest, TheActivityTransfer) {
    const TAktTilOrdreDialogKilde kilde = window->AktTilOrdreDialogKilde();
    tjekKroge(kilde, kTAktTilOrdreDialogKilde);
    TBilagsKroge& bilag = side<TBilagsside>()->Kroge();
    ScriptetSvarer svarer;
    bool koert = false;
    bilag.MedOrdreKontekst(svarer, [&](TOrdreKontekst& ordre) {
        const TAktTilOrdreKontekst k = window->AktTilOrdreKontekst(ordre, kilde, bilag);
        EXPECT_EQ(k.Ordre, &ordre);
        tjekKroge(k, kTAktTilOrdreKontekst);
        tjekKroge(*k.Ordre, kTOrdreKontekst);
        EXPECT_EQ(k.Kortnavn(QStringLiteral("1")), QStringLiteral("Kunden A/S"));
        koert = true;
    });
    EXPECT_TRUE(koert);
}

// The journal page's check and posting run: a missing collective account names the group of the
// side that holds the number.
TEST_F(KontekstKrogeTest, TheJournalsCheckAndPostingRun) {
    const TKladdeTjekKontekst tjek = window->KladdensTjekKontekst();
    // Only a set with a linked next year asks whether an invoice was settled there.
    tjekKroge(tjek, kTKladdeTjekKontekst, {QStringLiteral("ErBilagUdlignetINytAar")});
    struct Tilfaelde {
        qint64 nr;
        const char* debitorgruppe;
        const char* kreditorgruppe;
    };
    for (const Tilfaelde& t : {Tilfaelde{100001, "Kunder", ""}, Tilfaelde{100002, "", "Leverandører"},
                               Tilfaelde{100003, "", ""}, Tilfaelde{0, "", ""}}) {
        SCOPED_TRACE(t.nr);
        EXPECT_EQ(tjek.DebitorgruppeForDebKredNr(t.nr), QString::fromUtf8(t.debitorgruppe));
        EXPECT_EQ(tjek.KreditorgruppeForDebKredNr(t.nr), QString::fromUtf8(t.kreditorgruppe));
    }
    // The run the page's "Bogfør" starts: its check is the page's own, the page's command puts up
    // the hourglass, every page takes the set afresh after it, and the steps are a test seam.
    tjekKroge(window->KladdensBogfoeringsKontekst(), kTBogfoeringsKontekst,
              {QStringLiteral("Timeglas"), QStringLiteral("FakturaerOpdateret"), QStringLiteral("Trin")});
}

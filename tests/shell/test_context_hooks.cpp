// Every hook of the contexts the main window builds is set where it builds them, or left unset by a
// choice the builder states: each context is built here by the window's own builder on an open
// set, and a header that gains a hook this table does not name fails the test too.
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/forms/item_page.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/forms/case_page.h"
#include "documents/forms/documents_page.h"
#include "exchange/forms/frm_import.h"
#include "ledger/forms/chart_page.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/overview_page.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/budget_page.h"
#include "shell/forms/frm_kvist.h"
#include "shell/forms/frm_kvist_bilagsbogfoering.h"
#include "shell/vindue_fixture.h"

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
    KROG(GemSidsteBilagId), KROG(OpdaterAktiviteter)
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
    KROG(OpdaterOversigt), KROG(Kladdeudskrift), KROG(Trin)
}};
const TKrogtabel<TVareMiljoe> kTVareMiljoe{"cards_items/forms/frm_vare.h", "TVareMiljoe", {
    KROG(Tilstand), KROG(Mappe), KROG(NytAarMappe), KROG(Basisvaluta), KROG(Valutaer), KROG(Omregn), KROG(Varegrupper),
    KROG(NyVaregruppe), KROG(ValgtGruppe), KROG(KontoNavn), KROG(KontoMomskode), KROG(Momssats), KROG(VaelgKonto),
    KROG(Leverandoer), KROG(VaelgLeverandoer), KROG(Lagerstyring), KROG(FlerePriser), KROG(VarerAendret),
    KROG(GemVarer), KROG(IndlaesVareliste), KROG(ValgteLinjer)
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
    KROG(Sortering), KROG(GemSortering), KROG(OverfoerGlSagssaldi), KROG(ResultatSag), KROG(PosterSag)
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
const TKrogtabel<TKontoplanside::TKroge> kTKontoplansideTKroge{"ledger/forms/chart_page.h", "TKroge", {
    KROG(FoerVisKonto), KROG(KontonummerAendret), KROG(AabnKontokort), KROG(UdskrivKontokortSerie), KROG(Udskriv)
}};
const TKrogtabel<TOverbliksKroge> kTOverbliksKroge{"ledger/forms/overview_page.h", "TOverbliksKroge", {
    KROG(Infolinje), KROG(FeltHjaelp), KROG(Regler), KROG(VisKontokort), KROG(VisTop5Konto)
}};
const TKrogtabel<TBudgetKroge> kTBudgetKroge{"reports/forms/budget_page.h", "TBudgetKroge", {
    KROG(Regler), KROG(GenindlaesKontoplan), KROG(RedigerLikviditetskonti), KROG(Basisvaluta), KROG(Infolinje)
}};

class KontekstKrogeTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        lavRegnskab(QStringLiteral("Krogfirma"));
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
               QStringLiteral("FakturaerOpdateret"), QStringLiteral("OpdaterOversigt"), QStringLiteral("Kladdeudskrift"),
               QStringLiteral("Trin")});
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
    tjekKroge(side<TKontoplanside>()->Kroge, kTKontoplansideTKroge, {QStringLiteral("FoerVisKonto")}); // a test's
    tjekKroge(side<TOverbliksside>()->Kroge(), kTOverbliksKroge);
    tjekKroge(side<TBudgetside>()->Kroge(), kTBudgetKroge);
}

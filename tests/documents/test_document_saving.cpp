// Storing a document from the editor: a new order with its reservation, a posted invoice, the
// side's last id raised for a document of another year, a refused posting and a full disk that
// leave every file as before, and the day offsets of actions.
#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/item_lists.h"
#include "common/full_disk.h"
#include "common/kill_at_call.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "documents/document_saving.h"
#include "foundation/comma_text.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal_documents.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::AabentSaet;

namespace {

constexpr double kGemIDag = 45731; // 15-03-2025

QString felter(std::initializer_list<std::pair<int, const char*>> f, int antal) {
    QStringList l;
    for (int i = 0; i < antal; ++i)
        l.append(QString());
    for (const auto& [nr, v] : f)
        l[nr] = QString::fromUtf8(v);
    return SkrivKommatekst(l);
}

class BilagsgemningTest : public ::testing::Test {
protected:
    AabentSaet s;
    VareLister varer;
    TOrdreKontekst k;

    void SetUp() override {
        TRegnskab& r = *s.regnskab;
        r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
        r.Kort.KortListe = {felter({{0, "1"}, {1, "Kunde A/S"}, {10, "Kunder"}, {19, "100123"}, {21, "1"},
                                    {23, "0,00"}, {25, "0,00"}},
                                   AntalKortfelter)};
        r.Kort.BrugteKortnr.add(QStringLiteral("1"));
        r.Kort.BrugteDebKredKonti.add(QStringLiteral("100123"));
        GemKortfiler(s.mappe, QString(), r.Kort);
        // An item with stock control: 10 on stock.
        varer.VareListe = {felter({{0, "V1"}, {1, "Skrue"}, {15, "10"}, {16, "0"}, {17, "0"}, {31, "111"}}, 32)};
        k.Mappe = s.mappe;
        k.Salgsbilag = &r.Salgsbilag;
        k.Koebsbilag = &r.Koebsbilag;
        k.Tekster = &r.Bilagstekster;
        k.Varer = &varer;
        k.Lager.Nu = [] { return kGemIDag; };
    }

    static QString linjer() {
        return SkrivKommatekst({felter({{0, "V1"}, {1, "Skrue"}, {2, "11100"}, {3, "2"}, {5, "500,00"},
                                        {7, "250,00"}, {8, "1.000,00"}, {9, "1.250,00"}, {10, "25"}},
                                       19)});
    }

    TBilagTilGemning ordre() const {
        TBilagTilGemning g;
        g.Rec.Type = 0;
        g.Rec.Konto = 100123;
        g.Rec.Dato = kGemIDag;
        g.Rec.Forfald = kGemIDag + 14;
        g.Rec.Brutto = 125000;
        g.Rec.Moms = 25000;
        g.Rec.Kurs = 100;
        g.Rec.Valuta = QStringLiteral("DKK");
        g.Linjer = linjer();
        g.Tekster[0] = QStringLiteral("Kunde A/S");
        return g;
    }

    QString vare(int felt) const { return LeesKommatekst(varer.VareListe[0]).at(felt); }
    QString status(const char* n) const { return LaesStatusVaerdiIMappe(s.mappe, QString::fromUtf8(n)); }
};

} // namespace

TEST_F(BilagsgemningTest, ANewOrderIsStoredWithItsIdLinesTextsAndReservation) {
    TBilagTilGemning g = ordre();
    QString fejl;
    ASSERT_TRUE(GemBilag(g, k, {}, s.svarer, fejl)) << fejl.toStdString();
    EXPECT_EQ(g.Rec.Id, 1);
    EXPECT_EQ(g.Rec.Saldo, 125000);
    EXPECT_EQ(status("SidsteSFakID"), "1");
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(s.mappe, 0), fil);
    ASSERT_EQ(fil.size(), 1U);
    EXPECT_EQ(fil[0], g.Rec);
    EXPECT_EQ(s.regnskab->Salgsbilag, fil);
    EXPECT_EQ(HentFakturalinjer(1, 0, s.mappe), linjer());
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(1, 0, s.mappe, s.regnskab->Bilagstekster, t));
    EXPECT_EQ(t[0], "Kunde A/S");
    EXPECT_EQ(vare(15), "10");
    EXPECT_EQ(vare(16), "2"); // reserved

    // Stored again with one item more: the old reservation goes, the new one comes.
    TBilagTilGemning igen = ordre();
    igen.Rec.Id = 1;
    igen.Eksisterende = true;
    igen.OprindeligeLinjer = linjer();
    igen.Linjer = QString(linjer()).replace(QStringLiteral(",2,"), QStringLiteral(",3,"));
    ASSERT_TRUE(GemBilag(igen, k, {}, s.svarer, fejl)) << fejl.toStdString();
    EXPECT_EQ(vare(16), "3");
    EXPECT_EQ(s.regnskab->Salgsbilag.size(), 1U);
}

TEST_F(BilagsgemningTest, PostingMovesTheStockAndADocumentOfAnotherYearRaisesTheLastId) {
    TBogfoeringsKontekst bogf = s.kontekst();
    TRegnskab& r = *s.regnskab;
    bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
    TBilagsbogfoering bk(bogf, r.Kort, r.IniListe);
    bk.IDag = kGemIDag;
    bk.HentKurs = [](const QString&) { return 100.0; };
    const TBogfoerEtBilag bogfoer = [&bk](TFakturaRec& rec, const QString& l, const QString& m, const QString& kasse,
                                          QString& fejl, const std::function<void()>& foerSkrivning) {
        return BogfoerBilag(rec, l, m, kasse, bk, fejl, foerSkrivning);
    };

    // A document opened from another year under id 40, which this set has not used.
    TBilagTilGemning g = ordre();
    g.Rec.Id = 40;
    g.Eksisterende = true;
    g.Bogfoer = true;
    QString fejl;
    ASSERT_TRUE(GemBilag(g, k, bogfoer, s.svarer, fejl)) << fejl.toStdString();
    EXPECT_EQ(g.Rec.Fakturanr, 1);
    EXPECT_EQ(status("SidsteSFakID"), "40");
    EXPECT_EQ(NaesteBilagId(0, s.mappe, QString(), r.Salgsbilag), 41);
    EXPECT_EQ(vare(15), "8"); // sold, not reserved
    EXPECT_EQ(vare(16), "0");
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(s.mappe, 0), fil);
    ASSERT_EQ(fil.size(), 1U);
    EXPECT_EQ(fil[0].Fakturanr, 1);
    EXPECT_EQ(HentFakturalinjer(40, 0, s.mappe), linjer());
}

TEST_F(BilagsgemningTest, ARefusedPostingOrAFullDiskLeavesEveryFileAsBefore) {
    // An existing order, so every file the store writes exists beforehand.
    TBilagTilGemning foerste = ordre();
    QString fejl;
    ASSERT_TRUE(GemBilag(foerste, k, {}, s.svarer, fejl));
    const auto foer = s.filer();
    const TFakturaListe listeFoer = s.regnskab->Salgsbilag;
    const QStringList varerFoer = varer.VareListe;

    TBilagTilGemning g = ordre();
    g.Tekster[2] = QString(4000, u'x'); // a long note: the text file grows most
    g.Bogfoer = true;
    const TBogfoerEtBilag afvis = [](TFakturaRec&, const QString&, const QString&, const QString&, QString& f,
                                     const std::function<void()>&) {
        f = QStringLiteral("Afvist.");
        return false;
    };
    EXPECT_FALSE(GemBilag(g, k, afvis, s.svarer, fejl));
    EXPECT_EQ(fejl, "Afvist.");
    EXPECT_EQ(s.filer(), foer);
    EXPECT_EQ(s.regnskab->Salgsbilag, listeFoer);
    EXPECT_EQ(varer.VareListe, varerFoer);

    // A disk that fills up at any size: the document is stored whole or not at all.
    g.Bogfoer = false;
    qint64 stoerst = 0;
    for (const auto& [navn, bytes] : foer)
        stoerst = std::max<qint64>(stoerst, bytes.size());
    int ikkeGemt = 0;
    for (rlim_t graense : {rlim_t(0), rlim_t(200), rlim_t(1000), rlim_t(3000), rlim_t(stoerst + 5000)}) {
        SCOPED_TRACE(graense);
        const int svar = test::MedFuldDisk(graense, [&] {
            TBilagTilGemning kopi = g;
            QString f;
            const bool ok = GemBilag(kopi, k, {}, s.svarer, f);
            if (ok) return 1;
            return f.contains(QStringLiteral("kan ikke skrives")) ? 0 : 2;
        });
        ASSERT_NE(svar, 2);
        ASSERT_NE(svar, -1);
        if (svar == 0) {
            ++ikkeGemt;
            EXPECT_EQ(s.filer(), foer);
        } else {
            EXPECT_EQ(HentFakturalinjer(2, 0, s.mappe), linjer());
            TFakturaListe fil;
            LaesFakturafil(FakturafilNavn(s.mappe, 0), fil);
            EXPECT_EQ(fil.size(), 2U);
        }
    }
    EXPECT_GE(ikkeGemt, 3);
}

namespace {

// Answers every message with OK; at the first question (or input box) notes its caption in a file
// outside the set and kills its own process, as a program stopped while the question is open.
class GemDoerVedSpoergsmaal : public BeskedSvarer {
public:
    explicit GemDoerVedSpoergsmaal(QString fil) : m_fil(std::move(fil)) {}

protected:
    int besked(const QString&, const QString& titel, unsigned flag) override {
        const unsigned art = flag & MB_TYPEMASK;
        if (art == MB_YESNO || art == MB_YESNOCANCEL || art == MB_OKCANCEL) doe(titel);
        return IDOK;
    }
    bool messageBoxXL(const QString&, const QString& titel, const QString&, const QString&, const QIcon&,
                      unsigned) override {
        doe(titel);
        return false;
    }
    bool indBoks(const QString& titel, const QString&, const QString&, const QString&, QString&, bool) override {
        doe(titel);
        return false;
    }

private:
    void doe(const QString& titel) {
        QFile f(m_fil);
        if (f.open(QIODevice::WriteOnly)) f.write(titel.toUtf8());
        f.close();
        ::kill(::getpid(), SIGKILL);
    }
    QString m_fil;
};

} // namespace

// Posting from the editor asks each of its questions (an overdue balance, the date, a cash sale,
// the credited invoice) before anything is written: a program stopped while one is open leaves
// every file of the set as it was, and the next opening asks nothing.
TEST_F(BilagsgemningTest, KilledWhileAPostingQuestionIsOpenLeavesEveryFileAsBefore) {
    // A stored order first, so every file of the side exists.
    TBilagTilGemning foerste = ordre();
    QString fejl;
    ASSERT_TRUE(GemBilag(foerste, k, {}, s.svarer, fejl)) << fejl.toStdString();
    struct Tilfaelde {
        const char* navn;
        const char* spoergsmaal; // the caption of the question that is open
        std::function<void(TBilagTilGemning&, TBilagsbogfoering&)> forbered;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {"overdue balance", "Advarsel",
         [this](TBilagTilGemning&, TBilagsbogfoering& bk) {
             QStringList kort = LeesKommatekst(s.regnskab->Kort.KortListe[0]);
             kort[23] = QStringLiteral("500,00");
             s.regnskab->Kort.KortListe[0] = SkrivKommatekst(kort);
             bk.AdvarDebitorsaldo = true;
         }},
        {"date", "Dato", [](TBilagTilGemning& g, TBilagsbogfoering&) { g.Rec.Dato = kGemIDag - 1; }},
        {"cash sale", "Kontantsalg", [](TBilagTilGemning& g, TBilagsbogfoering&) { g.Kassekonto = QStringLiteral("58200"); }},
        {"credited invoice", "Kreditnota", [](TBilagTilGemning& g, TBilagsbogfoering&) { g.Rec.Type = 1; }},
    };
    const QTemporaryDir noter;
    const QString spurgt = noter.filePath(QStringLiteral("spurgt.txt"));
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const auto foer = s.filer();
        const test::DraebUdfald u = test::KoerOgDraebVedKald(s.mappe, -1, [&] {
            GemDoerVedSpoergsmaal doeende(spurgt);
            TBogfoeringsKontekst bogf = BogfoeringsKontekst(*s.regnskab, doeende);
            TRegnskab& r = *s.regnskab;
            bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
            TBilagsbogfoering bk(bogf, r.Kort, r.IniListe);
            bk.IDag = kGemIDag;
            bk.HentKurs = [](const QString&) { return 100.0; };
            const TBogfoerEtBilag bogfoer = [&bk](TFakturaRec& rec, const QString& l, const QString& m,
                                                  const QString& kasse, QString& f, const std::function<void()>& foerSkrivning) {
                return BogfoerBilag(rec, l, m, kasse, bk, f, foerSkrivning);
            };
            TBilagTilGemning g = ordre();
            g.Bogfoer = true;
            t.forbered(g, bk);
            QString f;
            GemBilag(g, k, bogfoer, doeende, f);
            return QByteArray("ikke spurgt");
        });
        EXPECT_FALSE(u.afsluttet) << u.svar.toStdString();
        EXPECT_EQ(QString::fromUtf8(test::laesBytes(spurgt)), QString::fromUtf8(t.spoergsmaal));
        EXPECT_EQ(s.filer(), foer);
        int version = 0;
        s.svarer.nulstil();
        EXPECT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer));
        EXPECT_TRUE(s.svarer.beskeder().isEmpty()) << s.svarer.beskeder().join(u'|').toStdString();
    }
}

// "Ja" to the cash sale's question posts a payment besides the invoice: Return answers "Nej" (the
// invoice on account), and the question is asked before anything is written.
TEST_F(BilagsgemningTest, ReturnOnTheCashSaleQuestionPostsNoPayment) {
    TRegnskab& r = *s.regnskab;
    TBogfoeringsKontekst bogf = BogfoeringsKontekst(r, s.svarer);
    bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
    TBilagsbogfoering bk(bogf, r.Kort, r.IniListe);
    bk.IDag = kGemIDag;
    bk.HentKurs = [](const QString&) { return 100.0; };
    const TBogfoerEtBilag bogfoer = [&bk](TFakturaRec& rec, const QString& l, const QString& m, const QString& kasse,
                                          QString& f, const std::function<void()>& foerSkrivning) {
        return BogfoerBilag(rec, l, m, kasse, bk, f, foerSkrivning);
    };
    TBilagTilGemning g = ordre();
    g.Bogfoer = true;
    g.Kassekonto = QStringLiteral("58200");
    s.svarer.nulstil();
    QString fejl;
    GemBilag(g, k, bogfoer, s.svarer, fejl);
    const auto& spurgt = s.svarer.spurgt();
    const auto kontant = std::find_if(spurgt.begin(), spurgt.end(), [](const BeskedSpoergsmaal& b) {
        return b.titel == QStringLiteral("Kontantsalg");
    });
    ASSERT_NE(kontant, spurgt.end()) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(kontant->tekst.contains(QStringLiteral("registreres som betalt, og betalingen posteres")));
    EXPECT_EQ(StandardSvar(kontant->flag), IDNO);
}

// The rounded difference from the base date, 0 on or before it (no date) and 255 past 254 days.
TEST(DageFraBasis, ADateOnOrBeforeTheBaseDayIsNoOffset) {
    EXPECT_EQ(DageFraBasis(0, kGemIDag), 0);
    EXPECT_EQ(DageFraBasis(kGemIDag, kGemIDag), 0);
    EXPECT_EQ(DageFraBasis(kGemIDag - 3, kGemIDag), 0);
    EXPECT_EQ(DageFraBasis(kGemIDag + 1, kGemIDag), 1);
    EXPECT_EQ(DageFraBasis(kGemIDag + 10, kGemIDag), 10);
    EXPECT_EQ(DageFraBasis(kGemIDag + 400, kGemIDag), 255);
}

// A bill that holds its own item (through a component) names the item as a circular reference
// instead of cutting it silently.
TEST(BilagslinjerStykliste, ACircularBillNamesTheItemMetAgain) {
    QStringList vareListe = {felter({{0, "A"}, {1, "Cykel"}, {2, "stk."}, {24, "3"}, {25, "\"B,1\""}, {31, "111"}}, 32),
                             felter({{0, "B"}, {1, "Stel"}, {2, "stk."}, {24, "3"}, {25, "\"A,1\""}, {31, "111"}}, 32)};
    TBilagslinjeKontekst k;
    k.VareListe = &vareListe;
    TLinjeRaekker r = {LeesKommatekst(felter({{3, "1"}}, 19))};
    QStringList mangler, cirkulaere;
    IndsaetVareILinjer(r, 0, LeesKommatekst(vareListe[0]), QStringLiteral(","), false, QString(), false,
                       QStringLiteral("DKK"), kGemIDag, k, &mangler, QString(), {}, nullptr, &cirkulaere);
    EXPECT_EQ(cirkulaere, QStringList{"A-Cykel"});
    EXPECT_TRUE(mangler.isEmpty());
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1][0], "B");
    EXPECT_EQ(r[2][0], "A");
}

// A bill of materials: usage 3 puts its components below the item, priced, and takes price and
// account off the item's own line; deleting the item line removes every row it brought.
// Usage 2: the components are listed below the item with their quantities but carry no price,
// discount, account or cost, so they are not computed and count in neither the totals, the
// margin nor the posting; the item's own line is priced with the bill's cost.
TEST(BilagslinjerStykliste, UsageTwoComponentsCarryNoPriceAccountOrCost) {
    auto vare = [](const char* nr, const char* pris, const char* kost, const char* brug, const char* stykliste) {
        return felter({{0, nr}, {1, nr}, {2, "stk."}, {3, pris}, {4, "11100"}, {6, kost}, {24, brug},
                       {25, stykliste}, {31, "111"}},
                      32);
    };
    QStringList vareListe = {vare("A", "5.000,00", "", "2", "\"B,2\",\"C,1\""), vare("B", "400,00", "100,00", "0", ""),
                             vare("C", "1.200,00", "300,00", "0", "")};
    TBilagslinjeKontekst k;
    k.VareListe = &vareListe;
    TLinjeRaekker r = {LeesKommatekst(felter({{3, "2"}}, 19))};
    EXPECT_EQ(IndsaetVareILinjer(r, 0, LeesKommatekst(vareListe[0]), QStringLiteral(","), false, QString(), false,
                                 QStringLiteral("DKK"), kGemIDag, k, nullptr, QStringLiteral("10%")),
              2);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][11], "V2 ");
    EXPECT_EQ(r[0][2], "11100");
    EXPECT_EQ(r[0][8], "9.000,00"); // 2 x 5.000,00 less the card's 10 %
    EXPECT_EQ(r[0][15], "500,00");  // the bill's cost per unit
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i][12], "A");
        for (int f : {2, 5, 6, 7, 8, 9, 10, 15})
            EXPECT_TRUE(r[i][f].isEmpty()) << f << " " << r[i][f].toStdString();
        EXPECT_TRUE(ErTekstlinje(r[i]));
    }
    EXPECT_EQ(r[1][3], "4");
    EXPECT_EQ(r[2][3], "2");
    EXPECT_EQ(BeregnBilagstotaler(r, true).Netto.value(), 900000);
}

TEST(BilagslinjerStykliste, UsageThreeAddsPricedComponentsAndDeletingTheItemRemovesThem) {
    auto vare = [](const char* nr, const char* navn, const char* pris, const char* brug, const char* stykliste) {
        return felter({{0, nr}, {1, navn}, {2, "stk."}, {3, pris}, {4, "11100"}, {24, brug}, {25, stykliste},
                       {31, "111"}},
                      32);
    };
    QStringList vareListe = {vare("A", "Cykel", "5.000,00", "3", "\"B,2\",\"C,1\",\"X,1\""),
                             vare("B", "Hjul", "400,00", "0", ""), vare("C", "Stel", "1.200,00", "0", "")};
    TBilagslinjeKontekst k;
    k.VareListe = &vareListe;
    TLinjeRaekker r = {LeesKommatekst(felter({{1, "Tekst foran"}}, 19)), LeesKommatekst(felter({{3, "2"}}, 19)),
                       LeesKommatekst(felter({{1, "Tekst efter"}}, 19))};
    QStringList mangler;
    const int n = IndsaetVareILinjer(r, 1, LeesKommatekst(vareListe[0]), QStringLiteral(","), false, QString(), false,
                                     QStringLiteral("DKK"), kGemIDag, k, &mangler);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(mangler, QStringList{"X"});
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[1][0], "A");
    EXPECT_EQ(r[1][11], "V3 ");
    EXPECT_TRUE(r[1][5].isEmpty());
    EXPECT_TRUE(r[1][2].isEmpty());
    EXPECT_EQ(r[2][0], "B");
    EXPECT_EQ(r[2][3], "4"); // 2 per bicycle, 2 bicycles
    EXPECT_EQ(r[2][12], "A");
    EXPECT_EQ(r[2][8], "1.600,00");
    EXPECT_EQ(r[3][0], "C");
    EXPECT_EQ(r[3][8], "2.400,00");
    EXPECT_EQ(r[4][12], "A"); // the missing component keeps an empty row of the bill
    EXPECT_TRUE(r[4][3].isEmpty()) << "no quantity without an item";
    EXPECT_EQ(r[5][1], "Tekst efter");

    SletLinjeMedStykliste(r, 1);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][1], "Tekst foran");
    EXPECT_EQ(r[1][1], "Tekst efter");
    EXPECT_EQ(LinjerFraRaekker(RaekkerFraLinjer(LinjerFraRaekker(r))), LinjerFraRaekker(r));
}

// The activities a sales document's lines name follow it: stored, stored again with the lines as
// loaded, posted (invoiced under its number) and deleted (released); a purchase order has none.
TEST_F(BilagsgemningTest, TheActivitiesFollowTheDocumentWhenStoredPostedAndDeleted) {
    QStringList kald;
    const auto navn = [](const QString& l) {
        return l.isEmpty() ? QStringLiteral("-") : l == linjer() ? QStringLiteral("L") : QStringLiteral("L2");
    };
    k.OpdaterAktiviteter = [&kald, navn](qint32 id, qint64 nr, const QString& gamle, const QString& nye, bool kredit,
                                         bool faktureret) {
        kald << QStringLiteral("%1 %2 %3>%4 %5").arg(id).arg(nr).arg(navn(gamle), navn(nye)).arg(
                    QString(kredit ? QStringLiteral("k") : QString()) + (faktureret ? QStringLiteral("f") : QString()));
    };
    const QString l2 = QString(linjer()).replace(QStringLiteral(",2,"), QStringLiteral(",3,"));
    const TBogfoerEtBilag bogfoer = [](TFakturaRec& rec, const QString&, const QString&, const QString&, QString&,
                                       const std::function<void()>& foerSkrivning) {
        foerSkrivning();
        rec.Fakturanr = 7;
        return true;
    };
    QString fejl;
    TBilagTilGemning g = ordre();
    ASSERT_TRUE(GemBilag(g, k, {}, s.svarer, fejl)) << fejl.toStdString();
    TBilagTilGemning igen = ordre();
    igen.Rec.Id = 1;
    igen.Eksisterende = true;
    igen.OprindeligeLinjer = linjer();
    igen.Linjer = l2;
    ASSERT_TRUE(GemBilag(igen, k, {}, s.svarer, fejl)) << fejl.toStdString();
    igen.OprindeligeLinjer = l2;
    igen.Bogfoer = true;
    ASSERT_TRUE(GemBilag(igen, k, bogfoer, s.svarer, fejl)) << fejl.toStdString();
    TBilagTilGemning anden = ordre();
    ASSERT_TRUE(GemBilag(anden, k, {}, s.svarer, fejl)) << fejl.toStdString();
    TBilagTilGemning koeb = ordre();
    koeb.Rec.Type = 2;
    ASSERT_TRUE(GemBilag(koeb, k, {}, s.svarer, fejl)) << fejl.toStdString();
    EXPECT_EQ(SletMarkeredeBilag({anden.Rec}, k, s.svarer), 1);
    EXPECT_EQ(SletMarkeredeBilag({koeb.Rec}, k, s.svarer), 1);
    EXPECT_EQ(kald, (QStringList{"1 0 ->L ", "1 0 L>L2 ", "1 7 L2>L2 f", "2 0 ->L ", "2 0 L>- "}));
}

TEST_F(BilagsgemningTest, DeletingAnUnpostedOrderReturnsItsReservationAndAPostedInvoiceStays) {
    TBilagTilGemning a = ordre(), b = ordre();
    QString fejl;
    ASSERT_TRUE(GemBilag(a, k, {}, s.svarer, fejl));
    ASSERT_TRUE(GemBilag(b, k, {}, s.svarer, fejl));
    EXPECT_EQ(vare(16), "4");
    // The second one posted, as the ledger's run leaves it.
    s.regnskab->Salgsbilag.Ret(1)->Fakturanr = 7;
    SkrivFakturafil(FakturafilNavn(s.mappe, 0), s.regnskab->Salgsbilag);

    s.svarer.nulstil();
    EXPECT_EQ(SletMarkeredeBilag({s.regnskab->Salgsbilag[0], s.regnskab->Salgsbilag[1]}, k, s.svarer), 1);
    EXPECT_EQ(s.svarer.beskeder(), QStringList{"Du kan ikke slette en bogført faktura"});
    EXPECT_EQ(vare(16), "2");
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(s.mappe, 0), fil);
    ASSERT_EQ(fil.size(), 1U);
    EXPECT_EQ(fil[0].Id, 2);
    EXPECT_EQ(s.regnskab->Salgsbilag, fil);
    EXPECT_EQ(HentFakturalinjer(1, 0, s.mappe), QString());
    EXPECT_EQ(HentFakturalinjer(2, 0, s.mappe), linjer());
    TFakturaTekster t;
    EXPECT_FALSE(HentFakturaTekster(1, 0, s.mappe, s.regnskab->Bilagstekster, t));
    EXPECT_FALSE(test::LaesNavnVaerdier(FakturastrFilnavn(s.mappe, 0)).contains(QStringLiteral("1")));
}

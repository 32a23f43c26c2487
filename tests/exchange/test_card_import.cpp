// The card import: the numbers it takes and allocates, the duplicate search, what each answer to a
// duplicate does to the card index, the preview, and the dialog's question with its own buttons.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "exchange/card_import.h"
#include "exchange/forms/frm_custom_dialog.h"
#include "foundation/comma_text.h"

namespace kvist {
namespace {

QString kortImportTestKort(const QString& nr, const QString& navn, const QString& email = {}, const QString& tlf = {},
                           const QString& debNr = {}) {
    QStringList f;
    for (int i = 0; i < AntalKortfelter; ++i)
        f << QString();
    f[0] = nr;
    f[1] = navn;
    f[8] = email;
    f[12] = tlf;
    f[19] = debNr;
    f[21] = debNr.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    f[22] = QStringLiteral("0");
    return SkrivKommatekst(f);
}

TImportKilde kortImportTestKilde(const std::vector<QStringList>& linjer) {
    TImportKilde k;
    k.Fil = QStringLiteral("kort.csv");
    for (size_t i = 0; i < linjer.size(); ++i) {
        k.Linjer.push_back(linjer[i]);
        k.Linjenumre.push_back(int(i) + 1);
    }
    return k;
}

// Source fields: 1 number, 2 name, 3 e-mail, 4 phone, 5 postal code, 6 town, 7 debtor number.
TKortImportValg kortImportTestValg(int type = KortImportDebitor) {
    TKortImportValg v;
    v.Kolonner[0] = QStringLiteral("1");
    v.Kolonner[1] = QStringLiteral("2");
    v.Kolonner[8] = QStringLiteral("3");
    v.Kolonner[12] = QStringLiteral("4");
    v.Kolonner[3] = QStringLiteral("5");
    v.Kolonner[4] = QStringLiteral("6");
    v.Kolonner[19] = QStringLiteral("7");
    v.Type = type;
    v.Gruppe = QStringLiteral("Kunder");
    v.Postdistrikt = [](const QString& kode) { return kode == QLatin1String("2100") ? QStringLiteral("København Ø") : QString(); };
    return v;
}

QStringList kortImportFelter(const KortLister& k, const QString& nr) {
    for (const QString& l : k.KortListe)
        if (HentFelt(l, 0) == nr) return KortFelter(l);
    return {};
}

} // namespace

// Card numbers from the source when free and whole, else the next free one from 1; debtor and
// creditor numbers from the source only between 100000 and 3112999999, else from 100001; a number
// taken earlier in the run is not taken again.
TEST(CardImportTest, NumbersAreTakenFromTheSourceWhenFreeElseAllocated) {
    struct Tilfaelde {
        const char* hvad;
        QStringList brugteKort, brugteDebKred;
        QStringList kort, debKred; // asked in this order
        QStringList forventKort, forventDebKred;
    };
    const std::vector<Tilfaelde> tilfaelde = {
        {"free source number", {}, {}, {"25"}, {}, {"25"}, {}},
        {"number in use", {"25"}, {}, {"25"}, {}, {"1"}, {}},
        {"0 and letters", {"1"}, {}, {"0", "abc", " 7 "}, {}, {"2", "3", "7"}, {}},
        {"search goes on from the counter", {"1", "2", "5"}, {}, {"5", "5"}, {}, {"3", "4"}, {}},
        {"too large", {}, {}, {"4294967296", "4294967295"}, {}, {"1", "4294967295"}, {}},
        // A number is the number: taken once, written without its zeros or sign; no card is negative.
        {"leading zeros and signs", {"10"}, {"100001"}, {"010", "+7", "007", "-5"}, {"0100200", "+100200", "-100300"},
         {"1", "7", "2", "3"}, {"100200", "100002", "100003"}},
        {"debtor numbers", {}, {"100001"}, {}, {"99999", "3112999999", "3113000000", "", "100005", "100005"},
         {}, {"100002", "3112999999", "100003", "100004", "100005", "100006"}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        TKortnummerTildeling a;
        a.IndlaesBrugte(t.brugteKort, t.brugteDebKred);
        a.Nulstil(10);
        QStringList kort, debKred;
        for (const QString& s : t.kort)
            kort << a.Kortnummer(s);
        for (const QString& s : t.debKred)
            debKred << a.DebKredNummer(s);
        EXPECT_EQ(kort, t.forventKort) << t.hvad;
        EXPECT_EQ(debKred, t.forventDebKred) << t.hvad;
    }
}

// The duplicate search: number, then name without regard to case, then e-mail (the source in lower
// case against the card's addresses as stored), then the phone without blanks.
TEST(CardImportTest, DuplicatesAreFoundByNumberNameEmailAndPhone) {
    const QStringList kort = {kortImportTestKort("1", "Hansen ApS", "info@hansen.dk", "12345678"),
                              kortImportTestKort("2", "Jensen", "Salg@Jensen.dk"),
                              kortImportTestKort("3", "Berg", "a@b.dk,berg@berg.dk")};
    const TKortDubletter d(kort);
    auto felter = [](const QString& nr, const QString& navn, const QString& email = {}, const QString& tlf = {}) {
        return KortFelter(kortImportTestKort(nr, navn, email, tlf));
    };
    EXPECT_EQ(d.Find(felter("1", "Ny")), 0);
    EXPECT_EQ(d.Find(felter("9", "HANSEN APS")), 0);
    EXPECT_EQ(d.Find(felter("9", "Ny", "INFO@Hansen.dk")), 0);
    EXPECT_EQ(d.Find(felter("9", "Ny", "salg@jensen.dk")), -1) << "a stored address with capitals never matches";
    EXPECT_EQ(d.Find(felter("9", "Ny", "x@y.dk,Berg@berg.dk")), 2);
    EXPECT_EQ(d.Find(felter("9", "Ny", {}, "12 34 56 78")), 0);
    EXPECT_EQ(d.Find(felter("9", "Ny", "ingen-snabel-a", "87654321")), -1);
}

// Each answer to a duplicate: update keeps the unmapped fields and empties a mapped field that is
// empty in the source, create makes a new card, skip leaves the line out, and the check box makes
// the answer stand for the rest. Debtors get the group and a debtor number; postal codes are cut
// at the blank and the town looked up.
TEST(CardImportTest, AnswersToDuplicatesAndWhatTheCardsBecome) {
    KortLister k;
    QStringList gammel = KortFelter(kortImportTestKort("1", "Hansen ApS", "info@hansen.dk", "11", "100001"));
    gammel[6] = QStringLiteral("Hr. Hansen"); // contact: not mapped
    gammel[10] = QStringLiteral("Storkunder");
    k.KortListe = {SkrivKommatekst(gammel), kortImportTestKort("2", "Jensen"), kortImportTestKort("3", "Berg")};
    k.BrugteKortnr.setLines({"1", "2", "3"});
    k.BrugteDebKredKonti.setLines({"100001"});

    const TImportKilde kilde = kortImportTestKilde({
        {"", "hansen aps", "", "22", "2100 København Ø", ""},  // duplicate: update
        {"", "Jensen", "", "", "", ""},                      // duplicate: create anyway
        {"", "Berg", "", "", "", ""},                        // duplicate: skip, and the same for the rest
        {"2", "Ny Jensen", "", "", "", ""},                  // duplicate by number: skipped without asking
        {"", "Nyt firma", "", "", "8000", "Aarhus C", "100001"},
        {"", "Nyt firma", "", "", "", ""},                   // the same new name twice: no question
    });
    std::vector<int> svar = {DubletRet, DubletOpret, DubletSpring};
    int spurgt = 0;
    QStringList viste;
    const TKortImportResultat res = ImporterKort(kilde, kortImportTestValg(), k, [&](const TKortDublet& d, bool& gentag) {
        viste << d.Kartotek;
        gentag = spurgt == 2;
        return svar.at(size_t(spurgt++));
    });
    EXPECT_FALSE(res.Afbrudt);
    EXPECT_EQ(spurgt, 3);
    EXPECT_EQ(viste.value(0), QString("Nr.:  1\rNavn:  Hansen ApS\rE-mail:  info@hansen.dk\rTlf.:  11\rAdresse: ,  "));
    ASSERT_EQ(res.Linjer.size(), 4);

    const QStringList h = kortImportFelter(k, "1");
    EXPECT_EQ(h.at(1), "hansen aps");
    EXPECT_EQ(h.at(8), "") << "a mapped e-mail that is empty in the source empties the card's";
    EXPECT_EQ(h.at(6), "Hr. Hansen") << "an unmapped field keeps the stored value";
    EXPECT_EQ(h.at(3), "2100");
    EXPECT_EQ(h.at(4), QString::fromUtf8("København Ø"));
    EXPECT_EQ(h.at(10), "Storkunder") << "an updated debtor keeps its group";
    EXPECT_EQ(h.at(19), "100001") << "and its debtor number";

    // The created duplicate of Jensen, then the two new cards: numbers 4, 5 and 6. Debtor numbers
    // come from 100003: 100001 is in use (so the source's 100001 is not taken), and 100002 was
    // given to Hansen's update before its own number was kept.
    QStringList nye;
    for (const QString& l : res.Linjer.mid(1))
        nye << HentFelt(l, 0) + u':' + HentFelt(l, 1) + u':' + HentFelt(l, 19) + u':' + HentFelt(l, 10) + u':' + HentFelt(l, 21);
    EXPECT_EQ(nye, QStringList({"4:Jensen:100003:Kunder:1", "5:Nyt firma:100004:Kunder:1", "6:Nyt firma:100005:Kunder:1"}));
    EXPECT_EQ(kortImportFelter(k, "5").at(4), "Aarhus C");
    EXPECT_EQ(k.KortListe.size(), 6);
    EXPECT_EQ(k.KortSoegeresultat, res.Linjer);
    EXPECT_TRUE(k.BrugteKortnr.contains("6"));
    EXPECT_TRUE(k.BrugteDebKredKonti.contains("100005"));
    EXPECT_FALSE(k.BrugteDebKredKonti.contains("100002"));
}

// "Afbryd importen" stores no card, but the numbers given out before it stay taken.
TEST(CardImportTest, StoppingStoresNoCard) {
    KortLister k;
    k.KortListe = {kortImportTestKort("1", "Hansen")};
    k.BrugteKortnr.setLines({"1"});
    const QStringList foer = k.KortListe;
    const TKortImportResultat res = ImporterKort(
        kortImportTestKilde({{"", "Ny"}, {"", "Hansen"}, {"", "Sidste"}}), kortImportTestValg(KortImportIntet), k,
        [](const TKortDublet&, bool&) { return int(DubletAfbryd); });
    EXPECT_TRUE(res.Afbrudt);
    EXPECT_TRUE(res.Linjer.isEmpty());
    EXPECT_EQ(k.KortListe, foer);
    EXPECT_TRUE(k.BrugteKortnr.contains("2"));
}

// The preview gives the numbers and group the import would, while the index holds fewer than 100
// cards; with 100 it shows the source's numbers and no debtor numbers.
TEST(CardImportTest, PreviewAllocatesOnlyForSmallIndexes) {
    KortLister k;
    k.BrugteKortnr.setLines({"1"});
    const TImportKilde kilde = kortImportTestKilde({{"1", "A", "", "", "2100", "", "55"}});
    auto r = KortImportVisning(kilde, kortImportTestValg(), k, 200);
    ASSERT_EQ(r.size(), 1U);
    EXPECT_EQ(r[0].at(0), "2");
    EXPECT_EQ(r[0].at(4), QString::fromUtf8("København Ø"));
    EXPECT_EQ(r[0].at(10), "Kunder");
    EXPECT_EQ(r[0].at(19), "100001");
    for (int i = 0; i < 100; ++i)
        k.KortListe << kortImportTestKort(QString::number(i + 10), QStringLiteral("K%1").arg(i));
    r = KortImportVisning(kilde, kortImportTestValg(), k, 200);
    EXPECT_EQ(r[0].at(0), "1");
    EXPECT_EQ(r[0].at(10), "");
    EXPECT_EQ(r[0].at(19), "");
}

// The question shows both cards; a button gives its answer, and the check box is read after.
TEST(CardImportTest, TheQuestionAnswersByItsButtons) {
    TfrmCustomDialog dlg;
    TKortDublet d{QStringLiteral("Nr.:  1\rNavn:  A"), QStringLiteral("Nr.:  \rNavn:  a")};
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_EQ(dlg.lblImpDataKartotek->text(), "Nr.:  1\nNavn:  A");
        EXPECT_FALSE(dlg.chkImpRepeatAction->isChecked());
        dlg.chkImpRepeatAction->setChecked(true);
        dlg.btnImpSkip->click();
    });
    bool gentag = false;
    EXPECT_EQ(dlg.Spoerg(d, gentag), DubletSpring);
    EXPECT_TRUE(gentag);
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_EQ(dlg.Spoerg(d, gentag), DubletOpret) << "closing without a button creates";
    EXPECT_FALSE(gentag);
}

} // namespace kvist

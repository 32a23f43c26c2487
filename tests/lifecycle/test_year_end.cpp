// The year end over a small set with a year of postings (sales with VAT, costs, rent, a duty,
// debtors and creditors, documents, a case, Sum rows): what the new set gets, byte for byte, what
// the old one keeps, and that a failure anywhere after the first write leaves both as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <numeric>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/integrity.h"
#include "ledger/vat_texts.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/open_set.h"
#include "lifecycle/opening_postings.h"
#include "lifecycle/year_end.h"
#include "lifecycle/year_end_texts.h"
#include "sets/set_files.h"
#include "year_end_fixture.h"

using namespace kvist;
using test::Post;

namespace {

// Dates are day numbers held in a double. 2024 is a leap year, so the two starts lie 366 days
// apart, and the old year's last day, 31 December, is 45657, which is both Jan2024 + 365 and
// Jan2025 - 1.
constexpr double Jan2024 = 45292; // 1 January 2024
constexpr double Jan2025 = 45658;
const QString Adgangskode = QStringLiteral("1234");

// The old year: 1 January to 31 December 2024, password "1234".
class AarsafslutningTest : public ::testing::Test {
protected:
    // Builds the old set twice over: first as files in folder 1, then as the open set r read back
    // from those files, and last the choices v for the year end. The files must be there before
    // anything is read, and a test that changes one afterwards must keep the loaded copy in step
    // itself.
    void SetUp() override {
        mappe = env.dataFolder() + QStringLiteral("1/");
        QDir().mkpath(mappe);
        skriv("regnskab.dat", test::tekstBytes({"Navn=Regnskab 2024", "Start=45292", "Slut=45657",
                                                "Oprettet=45000,5", "Resultatkonto=6000", "Firmanavn=Kvist ApS"}));
        // The amounts in the chart stay at 0,00 although the accounts get postings further down,
        // so the tests work out balances from the posting files instead. The Sum row 1999 also
        // serves as an account that cannot take the result.
        skriv("kontoplan.dat", test::tekstBytes({
                                   "1000,Salg,Drift,S25,,,,\"0,00\",,0",
                                   "1100,Vareforbrug,Drift,K25,,,,\"0,00\",,0",
                                   "1200,Husleje,Drift,,,,,\"0,00\",,0",
                                   "1999,Resultat,Sum,,1000,,,\"0,00\",,0",
                                   "4000,Balance,Tekst,,,,,,,0",
                                   "5000,Bank,Status,,,,,\"0,00\",,0",
                                   "5100,Debitorer,Status,,,,,\"0,00\",,0",
                                   "6000,Egenkapital,Status,,,,,\"0,00\",,0",
                                   "6500,Salgsmoms,Status,,,,,\"0,00\",,0",
                                   "6510,Købsmoms,Status,,,,,\"0,00\",,0",
                                   "6530,Elafgift,Status,,,,,\"0,00\",,0",
                                   "6900,Momsafregning,Status,,,,,\"0,00\",,0",
                                   "6999,Balance,Sum,,5000,,,\"0,00\",,0",
                               }));
        skriv("moms.dat", test::tekstBytes({"S25,25,36526,6500,Salgsmoms,S,0", "K25,25,36526,6510,Købsmoms,K,0"}));
        // A year of postings, each pair in balance.
        const std::vector<Post> poster{
            {Jan2024, 1, "Primo", 5000, 800000},       {Jan2024, 1, "Primo", 6000, -800000},
            {Jan2024 + 10, 2, "Salg", 1000, -493828},  {Jan2024 + 10, 2, "Salg", 6500, -123456},
            {Jan2024 + 10, 2, "Salg", 5100, 617284},   {Jan2024 + 20, 3, "Varekøb", 1100, 200000},
            {Jan2024 + 20, 3, "Varekøb", 6510, 50000}, {Jan2024 + 20, 3, "Varekøb", 5000, -250000},
            {Jan2024 + 30, 4, "Husleje", 1200, 300000}, {Jan2024 + 30, 4, "Husleje", 5000, -300000},
            {Jan2024 + 40, 5, "El", 6530, 1234},       {Jan2024 + 40, 5, "El", 5000, -1234},
            {Jan2024 + 50, 6, "Indbetaling", 5100, -100000}, {Jan2024 + 50, 6, "Indbetaling", 5000, 100000},
        };
        // Numbers run on across all accounts, not within one, so the 14 postings get 1 to 14. The
        // closed set is later expected to have 14 as its last number.
        quint32 nr = 0;
        // Taken by copy because the table is const and the number is filled in here.
        for (Post p : poster) {
            p.nr = ++nr;
            // Appending lets postings to the same account gather in one file in the order of the
            // table: 5000.dat ends with five records that sum to 348766, that is 3.487,66 kr.
            test::tilfoejFil(mappe + QString::number(p.konto) + ".dat", test::postBytes(p));
        }
        // Debtor 10001 settled in full, 10002 owes, creditor 20001 is owed.
        skriv("debkredposter.dat", test::postBytes(test::Post{Jan2024 + 5, 1, "Faktura 1000", 10001, 5000, 0, 1}) +
                                       test::postBytes(test::Post{Jan2024 + 6, 7, "Betaling", 10001, -5000, 0, 2}) +
                                       test::postBytes(test::Post{Jan2024 + 10, 2, "Faktura 1001", 10002, 617284, 1000, 3}) +
                                       test::postBytes(test::Post{Jan2024 + 20, 3, "Regning", 20001, -62500, 0, 4}) +
                                       test::postBytes(test::Post{Jan2024 + 50, 6, "Indbetaling", 10002, -100000, 0, 5}));
        // An open invoice, a paid one and an offer.
        hoveder = {{1001, 1, 617284, 517284, 10002}, {1000, 2, 5000, 0, 10001}, {0, 3, 12500, 12500, 10002, 12}};
        // The fields in use are number, id, gross amount, open amount and receiver. Lines and
        // texts are keyed by the id, not the number: the offer has number 0 but id 3, and its line
        // is the entry "3=" below.
        skrivBilag();
        skriv("fakturavarer_s.dat", test::tekstBytes({"1=\"V1,Stol,1000,\"\"2,00\"\"\"", "2=\"V2,Bord\"",
                                                      "3=\"V3,Lampe\""}));
        skriv("fakturastr_s.dat", test::tekstBytes({"1=\"Kunde A\"", "2=\"Kunde B\"", "3=\"Kunde A\""}));
        // Done, open and ending in the new year, done but still to invoice, invoiced, open but over.
        skriv("aktivitet.dat", test::tekstBytes({"1,Montering,,4,45300,45301,,,,,,,000000",
                                                 "2,Service,,1,45650,45700,,,,,,,000000",
                                                 "3,Konsulent,,4,45300,45301,,,,,,,001000",
                                                 "4,Konsulent,,4,45300,45301,,,,,,,001100",
                                                 "5,Besøg,,0,45300,45301,,,,,,,01"}));
        skriv("sager.dat", test::tekstBytes({"1,Byggeri,,,,\"100,00\",\"50,00\",,,,,\"10,00\",\"5,00\""}));
        skriv("status.dat", test::tekstBytes({"AntalPoster=14", "SidsteFaktura=1001", "SidsteSFakID=3",
                                              "GlRegnskaber=\"44600,25\"", "SidsteVer=3.2.0"}));
        // Comes after the other files of the set are in place. Tests that rewrite document files
        // later do not write it again.
        SkrivKontrolfil(mappe, Adgangskode);

        // From here on the open set in memory is filled to match the files: the same name, dates,
        // VAT codes, chart and sales documents.
        r.Egenskaber.Sti = mappe;
        r.Egenskaber.Navn = QStringLiteral("Regnskab 2024");
        r.Egenskaber.Start = Jan2024;
        r.Egenskaber.Slut = Jan2024 + 365;
        r.Egenskaber.Moms.indlaesFil(mappe, [](qint64) { return QString(); });
        // Makes 6530 count as a duty account, which is why the VAT transfer moves its whole kroner
        // along with those of the two VAT accounts.
        r.Egenskaber.AfgiftKonti = {{QStringLiteral("Elafgift"), QStringLiteral("6530")}};
        r.Adgangskode = Adgangskode;
        r.Kontoplanen.indlaes(mappe + "kontoplan.dat");
        r.Kladde.RegnskabsMappe = mappe;
        r.Kladde.ToemKladde();
        LaesFakturafil(mappe + "fakturaer_s.dat", r.Salgsbilag);
        QString fejl;
        // Open, as the main window holds it.
        ASSERT_TRUE(LaasRegnskab(mappe, r.Navn(), r.Laas, fejl)) << fejl.toStdString();

        // The choices of a plain closing without VAT transfer. A test changes only the fields it
        // is about before it runs the year end.
        v.tilstand = AfslutRegnskab;
        v.navn = QStringLiteral("Regnskab 2025");
        v.startDato = Jan2025;
        // 2025 has 365 days, so the last day is the start plus 364.
        v.slutDato = Jan2025 + 364;
        v.resultatkonto = QStringLiteral("6000");
        v.momsafregningskonto = QStringLiteral("6900");
        v.overfoerMoms = false;
        v.dataMappe = env.dataFolder();
        v.programMappe = QStringLiteral(KVIST_RESOURCES "/");
        v.basisValuta = QStringLiteral("DKK");
        v.titel = QStringLiteral("Afslut Regnskab 2024");
    }

    void skriv(const QString& navn, const QByteArray& bytes) { test::skrivFil(mappe + navn, bytes); }
    // Writes the documents in hoveder to the file and loads the list of the open set from it
    // again, so disk and memory agree. Call it after every change to hoveder; the list is emptied
    // first so that nothing from an earlier call stays behind.
    void skrivBilag() {
        QByteArray b;
        for (const auto& h : hoveder)
            b += test::bilagBytes(h);
        skriv("fakturaer_s.dat", b);
        r.Salgsbilag.clear();
        LaesFakturafil(mappe + "fakturaer_s.dat", r.Salgsbilag);
    }

    // Balance of an account from the raw records of a folder.
    static qint64 saldo(const QString& mappe, int konto) {
        // Summed as whole hundredths of a krone, so balances compare exactly. No records gives 0.
        qint64 s = 0;
        for (const auto& p : test::LaesPosteringsfil(mappe + QString::number(konto) + ".dat"))
            s += p.Beloeb;
        return s;
    }

    // Declared first, so it is built before and destroyed after r, which holds the lock on the set
    // inside its folder.
    test::TempEnvironment env;
    QString mappe;
    TRegnskab r;
    TAarsafslutning v;
    std::vector<test::BilagshovedFelter> hoveder;
};

TEST_F(AarsafslutningTest, ClosingCarriesBalancesResultItemsDocumentsAndLinksTheYears) {
    // No answers are queued: a plain closing has to run through without a choice from the user.
    ScriptetSvarer svarer;
    const TAarsafslutningResultat res = KoerAarsafslutning(r, v, svarer);
    ASSERT_TRUE(res.gennemfoert) << svarer.beskeder().join("|").toStdString();
    const QString ny = env.dataFolder() + QStringLiteral("2/");
    // Canonical paths are compared because the two may be spelled differently and still name the
    // same folder.
    EXPECT_EQ(QDir(res.nyMappe).canonicalPath(), QDir(ny).canonicalPath());

    // Every balance account opens with its closing balance; the result goes to 6000.
    const qint64 resultat = -493828 + 200000 + 300000;
    // 6900 is in the list although neither set has a posting on it; both sides then give 0.
    for (int konto : {5000, 5100, 6500, 6510, 6530, 6900})
        EXPECT_EQ(saldo(ny, konto), saldo(mappe, konto)) << konto;
    // The costs exceed the sales by 6172, so equity goes from -800000 to -793828.
    EXPECT_EQ(saldo(ny, 6000), saldo(mappe, 6000) + resultat);
    for (int konto : {1000, 1100, 1200})
        EXPECT_FALSE(QFileInfo::exists(ny + QString::number(konto) + ".dat")) << konto;
    EXPECT_FALSE(QFileInfo::exists(ny + "6900.dat")); // no balance, no posting

    // The records: chart order, numbered from 1, the year's first day, voucher, VAT, id and case 0.
    std::vector<test::RaaPostering> alle;
    // Only the accounts expected to have a file are read. ok makes an unreadable file fail by its
    // account number instead of passing as an empty one.
    for (int konto : {5000, 5100, 6000, 6500, 6510, 6530}) {
        bool ok = false;
        for (const auto& p : test::LaesPosteringsfil(ny + QString::number(konto) + ".dat", &ok))
            alle.push_back(p);
        EXPECT_TRUE(ok) << konto;
    }
    // Six opening balances and one posting for the result.
    ASSERT_EQ(alle.size(), 7u);
    qint64 sum = 0;
    std::vector<quint32> numre;
    for (const auto& p : alle) {
        sum += p.Beloeb;
        numre.push_back(p.Nr);
        EXPECT_EQ(p.Dato, Jan2025);
        EXPECT_EQ(p.Bilagsnr, 0u);
        EXPECT_EQ(p.Moms, 0);
        EXPECT_EQ(p.Id, 0);
        EXPECT_EQ(p.Sag, 0);
        EXPECT_TRUE(p.ReserveNul);
        EXPECT_TRUE(p.Tekst == "ÅP: Overført fra sidste år" || p.Tekst == "ÅP: Driftsresultat") << p.Tekst.toStdString();
    }
    // The new set must start in balance. Leaving out the result would put the sum 6172 off, since
    // the operating accounts are not carried.
    EXPECT_EQ(sum, 0);
    // Sorted first because the records were gathered account by account, which gives 1, 2, 3, 7,
    // 4, 5, 6: number 7, the result, lies in the file of 6000. The comparison then shows that no
    // number is missing or used twice.
    std::sort(numre.begin(), numre.end());
    EXPECT_EQ(numre, (std::vector<quint32>{1, 2, 3, 4, 5, 6, 7}));
    const auto egenkapital = test::LaesPosteringsfil(ny + "6000.dat");
    // Stops the test here if the count is wrong, since the lines below index both records.
    ASSERT_EQ(egenkapital.size(), 2u);
    EXPECT_EQ(egenkapital[0].Tekst, "ÅP: Overført fra sidste år");
    // Third in the chart among the accounts with a balance, after 5000 and 5100.
    EXPECT_EQ(egenkapital[0].Nr, 3u);
    EXPECT_EQ(egenkapital[1].Tekst, "ÅP: Driftsresultat");
    EXPECT_EQ(egenkapital[1].Beloeb, resultat);
    EXPECT_EQ(egenkapital[1].Nr, 7u); // the result comes after every balance

    // Opening items: 10001 sums to 0 and is left out.
    const auto debkred = test::LaesPosteringsfil(ny + "debkredposter.dat");
    ASSERT_EQ(debkred.size(), 2u);
    EXPECT_EQ(debkred[0].Konto, 10002);
    // The invoice of 617284 less the payment of 100000, joined in one opening item.
    EXPECT_EQ(debkred[0].Beloeb, 517284);
    EXPECT_EQ(debkred[0].Bilagsnr, 2u); // the other fields of its first record
    EXPECT_EQ(debkred[0].Moms, 1000);
    EXPECT_EQ(debkred[1].Konto, 20001);
    EXPECT_EQ(debkred[1].Beloeb, -62500);
    for (size_t i = 0; i < debkred.size(); ++i) {
        // These records are numbered from 1 on their own, apart from the ledger postings.
        EXPECT_EQ(debkred[i].Nr, i + 1);
        EXPECT_EQ(debkred[i].Dato, Jan2025);
        EXPECT_EQ(debkred[i].Tekst, "ÅP: Overført fra sidste år");
    }

    // Documents: the open invoice and, closing, the offer; their lines and texts go along.
    EXPECT_EQ(test::laesFil(ny + "fakturaer_s.dat"), test::bilagBytes(hoveder[0]) + test::bilagBytes(hoveder[2]));
    // Entry 2 belongs to the paid invoice and is left behind with it. The entries that go along
    // keep their text unchanged, doubled quotes included.
    EXPECT_EQ(test::LaesTekstlinjer(ny + "fakturavarer_s.dat"),
              (QStringList{"1=\"V1,Stol,1000,\"\"2,00\"\"\"", "3=\"V3,Lampe\""}));
    EXPECT_EQ(test::LaesTekstlinjer(ny + "fakturastr_s.dat"), (QStringList{"1=\"Kunde A\"", "3=\"Kunde A\""}));
    EXPECT_FALSE(QFileInfo::exists(ny + "fakturaer_k.dat")); // no purchase documents, none carried

    // Activities still to be done or to be invoiced go along.
    EXPECT_EQ(test::LaesTekstlinjer(ny + "aktivitet.dat"),
              (QStringList{"2,Service,,1,45650,45700,,,,,,,000000", "3,Konsulent,,4,45300,45301,,,,,,,001000"}));

    // The case starts with last year's totals.
    const QStringList sag = test::Kommafelter(test::LaesTekstlinjer(ny + "sager.dat").value(0));
    // The totals stand in fields 11 and 12, and last year's figures from fields 5 and 6 are added
    // to them: 10,00 + 100,00 and 5,00 + 50,00.
    EXPECT_EQ(sag.value(11), "110,00");
    EXPECT_EQ(sag.value(12), "55,00");

    // Status of both sets.
    const auto nyStatus = test::LaesNavnVaerdier(ny + "status.dat");
    // Counts the six balances and the result, not the 14 postings of the old year.
    EXPECT_EQ(nyStatus.value("AntalPoster"), "7");
    EXPECT_EQ(nyStatus.value("Resultatkonto"), "6000");
    // First and last date are the same because every opening posting lies on the first day.
    EXPECT_EQ(nyStatus.value("FoersteDato"), "45658");
    EXPECT_EQ(nyStatus.value("SidsteDato"), "45658");
    EXPECT_EQ(nyStatus.value("SidsteFaktura"), "1001");
    EXPECT_EQ(nyStatus.value("GlSidsteFaktura"), "1001");
    EXPECT_EQ(nyStatus.value("SidsteSFakID"), "3");
    EXPECT_EQ(nyStatus.value("SidsteVer"), "3.2.0");
    // The creation stamp of the old set, 45000,5 from its regnskab.dat, is added after the stamps
    // it already had, so the chain of earlier years grows by one at each year end.
    EXPECT_EQ(test::Kommafelter(nyStatus.value("GlRegnskaber")), (QStringList{"44600,25", "45000,5"}));
    const auto gammelStatus = test::LaesNavnVaerdier(mappe + "status.dat");
    EXPECT_EQ(gammelStatus.value("Afsluttet"), "1");
    // The stamp ties the years together: the old set notes the stamp of the new one, and the new
    // set carries the same value as its own creation date. Both must match res.stempel to the
    // letter.
    EXPECT_EQ(gammelStatus.value("NyOpretDato"), res.stempel);
    EXPECT_EQ(test::LaesNavnVaerdier(ny + "regnskab.dat").value("Oprettet"), res.stempel);
    EXPECT_EQ(gammelStatus.value("SidsteNr"), "14");
    EXPECT_EQ(gammelStatus.value("MomsTilAfr"), "0");
    EXPECT_EQ(gammelStatus.value("Resultatkonto"), "6000");
    EXPECT_EQ(test::LaesNavnVaerdier(ny + "regnskab.dat").value("Navn"), "Regnskab 2025");

    // The new year keeps the old year's password, and both sets pass the integrity check.
    const auto kontrol = test::LaesKontrolfil(ny + "konti.dat");
    // Must stop here when there are no records, since the next line reads the first one.
    ASSERT_FALSE(kontrol.empty());
    EXPECT_EQ(test::KontrolfilAdgangskode(kontrol[0]), Adgangskode);
    // The old set is checked as well, because closing writes to its status file.
    for (const QString& m : {mappe, ny}) {
        EXPECT_TRUE(FindBeskadigelser(m).tom()) << m.toStdString();
        EXPECT_EQ(TjekRegnskabsfiler(m, nullptr).kode, rfOK) << m.toStdString();
        EXPECT_EQ(test::IntegritetsFejl(m), QStringList()) << m.toStdString();
    }

    // The new year opens, asking for the old year's password.
    {
        // A separate set of answers, so that the password question does not end up among the
        // messages of the year end, whose last one is checked below.
        ScriptetSvarer aabning;
        aabning.svarIndBoks(Adgangskode);
        int version = 0;
        QString kode;
        // Opening takes two steps: this one asks for the password and hands it back in kode, and
        // AabnRegnskab then needs it already set in the TRegnskab it fills.
        ASSERT_TRUE(ForberedAabning(ny, v.navn, false, version, aabning, &kode))
            << aabning.beskeder().join("|").toStdString();
        EXPECT_EQ(kode, Adgangskode);
        TRegnskab nyt;
        nyt.Adgangskode = kode;
        EXPECT_TRUE(AabnRegnskab(v.navn, ny, false, nyt, {globals().DataMappe, globals().ProgramVersion}, aabning).aabnet) << aabning.beskeder().join("|").toStdString();
        EXPECT_EQ(nyt.Tilstand.PosteringsAntal, 7);
        EXPECT_FALSE(nyt.Tilstand.ForrigeAarIkkeAfsluttet);
    }

    // The open set knows its following year and counts as closed; the user is told.
    EXPECT_TRUE(r.Tilstand.NytAarTilknyttet);
    EXPECT_TRUE(r.Tilstand.RegnskabAfsluttet);
    EXPECT_EQ(r.Tilstand.AntalVedAfslutning, 14);
    EXPECT_EQ(QDir(r.Tilstand.NytAarMappe).canonicalPath(), QDir(ny).canonicalPath());
    // The old folder and the new one.
    EXPECT_EQ(r.Tilstand.RegnskabsaarMappeListe.size(), 2);
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().back().tekst,
              QStringLiteral("Regnskabet Regnskab 2024 er afsluttet. %1\r\rDet nye regnskab Regnskab 2025 er oprettet "
                             "og kan åbnes i menuen Filer.")
                  .arg(txt::Efterposteringer()));
    EXPECT_EQ(svarer.spurgt().back().titel, v.titel);
}

TEST_F(AarsafslutningTest, VatTransferMovesWholeKronerAndTheNewYearStaysOpen) {
    // Makes the new year without closing the old one, which changes what is carried, what the old
    // status says and what the user is told.
    v.tilstand = AfslutNytAar;
    v.overfoerMoms = true;
    ScriptetSvarer svarer;
    const TAarsafslutningResultat res = KoerAarsafslutning(r, v, svarer);
    ASSERT_TRUE(res.gennemfoert) << svarer.beskeder().join("|").toStdString();
    const QString ny = res.nyMappe;
    // -1.234,56 kr. keeps -0,56 kr.; the duty's 12,34 kr. keeps 0,34 kr.; 500,00 kr. keeps 0,00 kr.
    EXPECT_EQ(saldo(ny, 6500), -56);
    EXPECT_EQ(saldo(ny, 6530), 34);
    // The account keeps its opening posting even though the amount left is 0. This differs from an
    // account without any balance, which gets no file at all.
    EXPECT_EQ(test::LaesPosteringsfil(ny + "6510.dat").size(), 1u);
    EXPECT_EQ(saldo(ny, 6510), 0);
    const auto afregning = test::LaesPosteringsfil(ny + "6900.dat");
    ASSERT_EQ(afregning.size(), 1u);
    EXPECT_EQ(afregning[0].Tekst, "ÅP: Momsafregning");
    // One posting gathers the whole kroner of both VAT accounts and the duty: -72200, that is
    // -722,00 kr.
    EXPECT_EQ(afregning[0].Beloeb, -123400 + 50000 + 1200);
    qint64 sum = 0;
    for (int konto : {5000, 5100, 6000, 6500, 6510, 6530, 6900})
        sum += saldo(ny, konto);
    // The amounts moved to 6900 are exactly those taken from the three accounts, so the transfer
    // leaves the total untouched.
    EXPECT_EQ(sum, 0);
    // Not closed: offers stay behind, the old year is only linked.
    EXPECT_EQ(test::laesFil(ny + "fakturaer_s.dat"), test::bilagBytes(hoveder[0]));
    const auto gammelStatus = test::LaesNavnVaerdier(mappe + "status.dat");
    // The key is absent altogether, not present with another value.
    EXPECT_FALSE(gammelStatus.contains("Afsluttet"));
    EXPECT_EQ(gammelStatus.value("MomsTilAfr"), "1");
    EXPECT_EQ(gammelStatus.value("Momsafregningskonto"), "6900");
    EXPECT_TRUE(r.Tilstand.NytAarTilknyttet);
    EXPECT_FALSE(r.Tilstand.RegnskabAfsluttet);
    EXPECT_EQ(svarer.spurgt().back().tekst,
              QStringLiteral("Det nye regnskab Regnskab 2025 er oprettet og kan åbnes i menuen Filer."));
    EXPECT_TRUE(FindBeskadigelser(ny).tom());
    EXPECT_EQ(TjekRegnskabsfiler(ny, nullptr).kode, rfOK);
    EXPECT_EQ(test::IntegritetsFejl(ny), QStringList());
    EXPECT_EQ(test::IntegritetsFejl(mappe), QStringList());
}

TEST_F(AarsafslutningTest, DocumentsComeFromTheFolderWhenTheListsWereNotLoaded) {
    // Empties only the list in memory; the file still holds all three documents, and the result
    // must be the same as with the list loaded.
    r.Salgsbilag.clear();
    ScriptetSvarer svarer;
    const TAarsafslutningResultat res = KoerAarsafslutning(r, v, svarer);
    ASSERT_TRUE(res.gennemfoert) << svarer.beskeder().join("|").toStdString();
    EXPECT_EQ(test::laesFil(res.nyMappe + "fakturaer_s.dat"), test::bilagBytes(hoveder[0]) + test::bilagBytes(hoveder[2]));
}

// A failure at any writing step after the new folder was made: the new folder goes, the old set
// keeps every byte, and the user is told which file and that nothing changed.
class AarsafslutningFejlTest : public AarsafslutningTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AarsafslutningFejlTest, LeavesBothSetsAsTheyWere) {
    const QString fejltrin = QString::fromLatin1(GetParam());
    // Taken after SetUp, so whatever opening the set put in the folder is part of the picture and
    // only the year end itself can make a difference.
    const auto foer = test::FilerIMappe(env.dataFolder());
    // The hook is asked with the name of each step and stops the step when it returns false, so
    // the run gets as far as the step named by the parameter. The former hook is kept to be put
    // back.
    const auto gammelKrog = SaetAarsafslutningKrog([&](const QString& t) { return t != fejltrin; });
    ScriptetSvarer svarer;
    const TAarsafslutningResultat res = KoerAarsafslutning(r, v, svarer);
    // Put back before the first check, so that a failing ASSERT cannot leave the hook in place for
    // the tests that follow.
    SaetAarsafslutningKrog(gammelKrog);
    EXPECT_FALSE(res.gennemfoert);
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
    // Asked for separately, so that an empty folder left behind would show up too.
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "2"));
    ASSERT_FALSE(svarer.spurgt().empty());
    const QString besked = svarer.spurgt().back().tekst;
    EXPECT_TRUE(besked.contains(QStringLiteral("kan ikke skrives"))) << besked.toStdString();
    // The text about the file comes first and may vary; the end must say that the closing failed
    // and that nothing was changed.
    EXPECT_TRUE(besked.endsWith(txt::AfslutningMislykkedes() + "\r\n\r\n" + txt::IntetErAendret()));
    EXPECT_EQ(test::IntegritetsFejl(mappe), QStringList());
    // The open set in memory must not be marked either, or it would disagree with its files.
    EXPECT_FALSE(r.Tilstand.NytAarTilknyttet);
    EXPECT_FALSE(r.Tilstand.RegnskabAfsluttet);
}

// The values must be spelled as the year end names its steps. With an unknown name the hook would
// never refuse, the year end would succeed and the test would fail. The last one lies in the old
// set, at a point where the new folder has to be taken away as well.
INSTANTIATE_TEST_SUITE_P(Trin, AarsafslutningFejlTest,
                         ::testing::Values("aabningsposter", "debkredposter", "bilag", "sager", "aktiviteter", "status",
                                           "kontrolfil", "saldi", "gammel status"));

TEST_F(AarsafslutningTest, APostingWriteThatFailsHalfwayLeavesNothing) {
    const auto foer = test::FilerIMappe(env.dataFolder());
    int kald = 0;
    // Lets two postings through and refuses the third, so the new set already holds part of its
    // opening postings when the run fails.
    const auto gammel = SaetTilfoejPosteringKrog([&](const TPostering&) { return ++kald < 3; });
    ScriptetSvarer svarer;
    EXPECT_FALSE(KoerAarsafslutning(r, v, svarer).gennemfoert);
    SaetTilfoejPosteringKrog(gammel);
    // Shows that the failure came from the hook and not from an earlier stop, which would also
    // leave the files as they were.
    EXPECT_GE(kald, 3);
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
}

TEST_F(AarsafslutningTest, AFullDiskWhileTheDocumentsAreWrittenLeavesNothing) {
    // A text entry large enough that only the carried documents' texts pass the limit.
    skriv("fakturastr_s.dat", test::tekstBytes({"1=\"" + QString(40000, QLatin1Char('x')) + "\"", "2=\"Kunde B\""}));
    const auto foer = test::FilerIMappe(env.dataFolder());
    // The outcome comes back as a number and is checked outside: 0 for the expected failure, 1 if
    // the year end went through, 2 if the message named another file or did not end by saying that
    // nothing was changed.
    const int udfald = test::MedFuldDisk(32 * 1024, [&] {
        ScriptetSvarer svarer;
        const bool ok = KoerAarsafslutning(r, v, svarer).gennemfoert;
        if (ok) return 1;
        const QString besked = svarer.spurgt().empty() ? QString() : svarer.spurgt().back().tekst;
        return besked.contains("fakturastr_s.dat") && besked.endsWith(txt::IntetErAendret()) ? 0 : 2;
    });
    EXPECT_EQ(udfald, 0);
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
}

// Conditions found before anything is written stop with nothing changed.
TEST_F(AarsafslutningTest, ADocumentThatCannotBeCarriedStopsBeforeTheFirstWrite) {
    // The same document id twice with another gross amount.
    hoveder.push_back({1002, 1, 999, 999, 10002});
    skrivBilag();
    const auto foer = test::FilerIMappe(env.dataFolder());
    ScriptetSvarer svarer;
    EXPECT_FALSE(KoerAarsafslutning(r, v, svarer).gennemfoert);
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
    // Exactly one message: the stop is reported once, without the text about a failed write.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, txt::Udfyld(txt::BilagFindesAllerede(), {"1"}));
    EXPECT_FALSE(r.Tilstand.RegnskabAfsluttet);
}

// One reason to stop: a name for the test output, a change to the choices or the open set, the
// answers to queue and the message that must come last.
struct Tjek {
    const char* navn;
    // Runs after SetUp and before the files are listed, so files it makes itself count as being
    // there beforehand.
    std::function<void(TAarsafslutning&, TRegnskab&)> saet;
    // Given in the order the questions come; empty when the check stops without asking for a
    // choice.
    std::vector<int> svar;
    QString besked;
};

// Found by GoogleTest through the type's namespace; without it a failing case would be shown as
// raw bytes instead of by its name.
void PrintTo(const Tjek& t, std::ostream* os) {
    *os << t.navn;
}

class AarsafslutningTjekTest : public AarsafslutningTest, public ::testing::WithParamInterface<Tjek> {};

TEST_P(AarsafslutningTjekTest, StopsWithNothingWritten) {
    const Tjek& t = GetParam();
    t.saet(v, r);
    const auto foer = test::FilerIMappe(env.dataFolder());
    ScriptetSvarer svarer;
    for (int svar : t.svar)
        svarer.svar(svar);
    EXPECT_FALSE(KoerAarsafslutning(r, v, svarer).gennemfoert);
    // Unlike the write failures above, nothing may have been written at all, since these
    // conditions are met before the first write.
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().back().tekst, t.besked);
    EXPECT_FALSE(r.Tilstand.NytAarTilknyttet);
}

INSTANTIATE_TEST_SUITE_P(
    OK, AarsafslutningTjekTest,
    ::testing::Values(Tjek{"ResultAccountIsASum",
                           [](TAarsafslutning& v, TRegnskab&) { v.resultatkonto = "1999"; },
                           {},
                           txt::UgyldigResultatkonto()},
                      Tjek{"VatAccountUnknown",
                           [](TAarsafslutning& v, TRegnskab&) {
                               // The account is only looked at when VAT is to be transferred, so
                               // the flag has to be set along with it.
                               v.overfoerMoms = true;
                               v.momsafregningskonto = "7777";
                           },
                           {},
                           txt::IngenGyldigMomsafregningskonto()},
                      Tjek{"JournalNotEmpty",
                           [](TAarsafslutning&, TRegnskab& r) {
                               // One text in the journal is enough to count as not empty.
                               // Answering no to the question then stops the year end.
                               r.Kladde.SaetCelle(KladdeKolTekst, 1, "Husleje");
                           },
                           {IDNO},
                           "Kassekladden er ikke tom. Ønsker du at fortsætte?"},
                      Tjek{"NameTaken",
                           [](TAarsafslutning& v, TRegnskab&) { v.navn = "regnskab 2024"; },
                           {},
                           "Der er allerede oprettet et regnskab med navnet \"regnskab 2024\"."},
                      // A name holding "=" is compared whole, not up to its "=".
                      Tjek{"NameHoldingAnEqualsSignTaken",
                           [](TAarsafslutning& v, TRegnskab&) {
                               // A set in folder 2 beside the open one, to show that names are
                               // compared with the other sets in the data folder too. Cutting the
                               // stored name at its second "=" would leave "Kvist" and miss the
                               // clash; the difference in case must not matter.
                               QDir().mkpath(v.dataMappe + "2");
                               QFile f(v.dataMappe + "2/regnskab.dat");
                               // ASSERT is allowed here because the lambda returns nothing, but it
                               // leaves only the lambda, not the test.
                               ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                               f.write("Navn=Kvist=2025\r\n");
                               v.navn = "kvist=2025";
                           },
                           {},
                           "Der er allerede oprettet et regnskab med navnet \"kvist=2025\"."},
                      Tjek{"BackupCancelled",
                           [](TAarsafslutning& v, TRegnskab&) { v.sikkerhedskopi = [] { return true; }; },
                           {IDCANCEL},
                           txt::SikkerhedskopiFoerAfslut()},
                      Tjek{"BackupFailed",
                           [](TAarsafslutning& v, TRegnskab&) { v.sikkerhedskopi = [] { return false; }; },
                           {IDYES},
                           txt::SikkerhedskopiFoerAfslut()}));

// Runs the year end twice with the same r and v, as when the user corrects something and presses
// OK again. The first run must remember the backup although it failed afterwards.
TEST_F(AarsafslutningTest, ABackupMadeOnceIsNotOfferedAgain) {
    int kopier = 0;
    v.sikkerhedskopi = [&] {
        ++kopier;
        return true;
    };
    // The first OK makes the backup and then meets a document that cannot be carried.
    hoveder.push_back({1002, 1, 999, 999, 10002});
    skrivBilag();
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    EXPECT_FALSE(KoerAarsafslutning(r, v, svarer).gennemfoert);
    EXPECT_EQ(kopier, 1);
    // Removes the clashing document from both file and list, so the second run can finish.
    hoveder.pop_back();
    skrivBilag();
    // Holds no answers, so a second offer of the backup could not be accepted here.
    ScriptetSvarer igen;
    EXPECT_TRUE(KoerAarsafslutning(r, v, igen).gennemfoert);
    // Still 1: the second run went through without calling the backup again.
    EXPECT_EQ(kopier, 1);
    for (const auto& s : igen.spurgt())
        EXPECT_NE(s.tekst, txt::SikkerhedskopiFoerAfslut());
}

// Carrying documents into a linked following year that holds some already.
TEST(BilagTilNytAarTest, ALinkedYearGetsNewOnesAndLowerOpenAmountsOnly) {
    // Calls the transfer of documents directly, with only the files it needs and no full set. The
    // first two documents exist in both years with different open amounts, the third only in the
    // old year.
    test::TempEnvironment env;
    const QString gammel = env.dataFolder() + "1/";
    const QString ny = env.dataFolder() + "2/";
    const test::BilagshovedFelter betaltIGammelt{1001, 1, 1000, 400, 10002};
    const test::BilagshovedFelter betaltINyt{1002, 2, 2000, 2000, 10003};
    const test::BilagshovedFelter nyFaktura{1003, 3, 3000, 3000, 10004};
    test::skrivFil(gammel + "fakturavarer_k.dat", test::tekstBytes({"1=\"ny\"", "2=\"gammel\"", "3=\"tre\""}));
    test::skrivFil(gammel + "fakturastr_k.dat", QByteArray());
    // Written with id 2 before id 1 on purpose, so that the sorting shows in the result.
    test::skrivFil(ny + "fakturaer_k.dat", test::bilagBytes({1002, 2, 2000, 500, 10003}) +
                                              test::bilagBytes({1001, 1, 1000, 1000, 10002}));
    test::skrivFil(ny + "fakturavarer_k.dat", test::tekstBytes({"2=\"i nyt\"", "1=\"gammel\""}));
    test::skrivFil(ny + "status.dat", test::tekstBytes({"AntalPoster=3"}));
    TFakturaListe liste;
    for (const auto& h : {betaltIGammelt, betaltINyt, nyFaktura})
        liste.push_back(TFakturaRec::laes(test::bilagBytes(h)));
    ScriptetSvarer svarer;
    EXPECT_TRUE(OverfoerBilagTilNytAar(liste, gammel, ny, false, false, true, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
    // Sorted by id; 1 takes the lower open amount of the old year, 2 keeps the one of the new year.
    EXPECT_EQ(test::laesFil(ny + "fakturaer_k.dat"), test::bilagBytes(betaltIGammelt) +
                                                         test::bilagBytes({1002, 2, 2000, 500, 10003}) +
                                                         test::bilagBytes(nyFaktura));
    // Lines follow the document record that won: 1 came from the old year and its entry is
    // replaced where it stood, 2 keeps the new year's entry, and 3 is added at the end. This file
    // is not sorted by id.
    EXPECT_EQ(test::LaesTekstlinjer(ny + "fakturavarer_k.dat"), (QStringList{"2=\"i nyt\"", "1=\"ny\"", "3=\"tre\""}));
    // Set because open amounts in the new year have changed; the status file had no such entry
    // before.
    EXPECT_EQ(test::LaesNavnVaerdier(ny + "status.dat").value("UpdateKartotekSaldo"), "true");

    // Another receiver for a document the new year has: nothing of the kind is written.
    const auto foer = test::FilerIMappe(env.dataFolder());
    // Element 0 is the document with id 1, which the new year by now holds with receiver 10002.
    liste.Ret(0)->Konto = 99999;
    EXPECT_FALSE(OverfoerBilagTilNytAar(liste, gammel, ny, false, false, true, svarer));
    EXPECT_EQ(test::FilerIMappe(env.dataFolder()), foer);
    // The same svarer was empty after the first call, so this one message comes from the refused
    // transfer.
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl");
}

TEST(AarsafslutningForslagTest, EndDateAndName) {
    // The end is the day before the same date a year later, which the leap years put to the test:
    // from 1 March 2011 it is 29 February 2012, from 1 March 2012 it is 28 February 2013.
    struct {
        int y1, m1, d1, y2, m2, d2;
    } const datoer[] = {{2012, 1, 1, 2012, 12, 31}, {2011, 7, 1, 2012, 6, 30}, {2011, 3, 1, 2012, 2, 29},
                        {2011, 1, 1, 2011, 12, 31}, {2012, 3, 1, 2013, 2, 28}};
    for (const auto& d : datoer)
        EXPECT_EQ(ForeslaaetSlutdato(EncodeDate(d.y1, d.m1, d.d1)), EncodeDate(d.y2, d.m2, d.d2)) << d.y1 << "-" << d.m1;
    const double start = EncodeDate(2013, 1, 1);
    // The expected names fit a rule on the last two characters. If they read as a number it is
    // raised by one and written with at least two digits: 12 gives 13, 99 gives 100, and " 2"
    // gives 03, which takes the place of the space too. Otherwise, as with "A1", the year of the
    // start date is added after a space.
    const std::pair<QString, QString> navne[] = {{"Regnskab 12", "Regnskab 13"}, {"Firma 2012", "Firma 2013"},
                                                 {"Regnskab 99", "Regnskab 100"}, {"Regnskab 2", "Regnskab03"},
                                                 {"Firma", "Firma 2013"},         {"Firma A1", "Firma A1 2013"}};
    for (const auto& [gammel, ny] : navne)
        EXPECT_EQ(ForeslaaetNavn(gammel, start), ny) << gammel.toStdString();
}

} // namespace

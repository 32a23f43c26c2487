// The currency table ("valuta.dat"), rates and conversion with the questions they ask, the
// document languages and the postal codes, on files built byte by byte.
#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <limits>

#include "common/fixture.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "sets/currency.h"

using namespace kvist;

namespace {

class ValutaTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    ScriptetSvarer svarer;
    TValutatabel tabel;
    int gemt = 0;
    std::function<bool()> gem = [this] {
        ++gemt;
        return true;
    };
    void SetUp() override {
        tabel.raekker = {{"Euro", "EUR", "745"}, {"Svenske kroner", "SEK", "64,5"}, {"Slet", "XXX", "abc"}};
    }
};

TEST_F(ValutaTest, FilenLaesesOgSkrivesByteForByte) {
    // Three fields per line; the rate is read up to the character that stops it, which counts as
    // the decimal separator, and shown with a decimal comma.
    const QString fil = env.writeFile("valuta.dat", "Euro,EUR,745\r\n"
                                                    "\"Svenske kroner\",SEK,64.5\r\n"
                                                    "\"Norske kroner\",NOK,\"62,75\"\r\n"
                                                    "Ingen,ZZZ,\r\n");
    ASSERT_TRUE(tabel.Laes(fil));
    EXPECT_EQ(tabel.raekker, (std::vector<TValuta>{{"Euro", "EUR", "745"},
                                                   {"Svenske kroner", "SEK", "64,5"},
                                                   {"Norske kroner", "NOK", "62,75"},
                                                   {"Ingen", "ZZZ", "0"}}));
    const QString ud = env.root() + "Brugerdata/valuta.dat";
    QDir().mkpath(env.root() + "Brugerdata");
    ASSERT_TRUE(tabel.Gem(ud, svarer));
    EXPECT_EQ(test::laesFil(ud), QByteArray("Euro,EUR,745\r\n"
                                            "\"Svenske kroner\",SEK,\"64,5\"\r\n"
                                            "\"Norske kroner\",NOK,\"62,75\"\r\n"
                                            "Ingen,ZZZ,0\r\n"));
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST_F(ValutaTest, UlaeseligFilGiverEuroOgEnBadKursGemmesIkke) {
    EXPECT_FALSE(tabel.Laes(env.root() + "findes-ikke.dat"));
    EXPECT_EQ(tabel.raekker, (std::vector<TValuta>{{"Euro", "EUR", "745"}}));
    EXPECT_EQ(TValutatabel::IndlaesFejltekst(), QStringLiteral("Kvistborg kan ikke indlæse valutakurser. Opret nye "
                                                                "valutakurser eller geninstallér Kvistborg."));
    // A rate that is no number stops the save with the row's name; nothing is written.
    tabel.raekker = {{"Euro", "EUR", "745"}, {"Pund", "GBP", "8x"}};
    const QString ud = env.root() + "ud.dat";
    EXPECT_FALSE(tabel.Gem(ud, svarer));
    EXPECT_EQ(svarer.beskeder(), QStringList{QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen Pund.")});
    EXPECT_FALSE(QFile::exists(ud));
    // An emptied last row cannot be saved either.
    tabel.raekker = {{}};
    EXPECT_EQ(tabel.TjekKurser(), QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen ."));
}

TEST_F(ValutaTest, ValutalisteHarBasisvalutaenFoerst) {
    EXPECT_EQ(tabel.Valutaliste("DKK"), (QStringList{"DKK", "EUR", "SEK", "XXX"}));
    EXPECT_EQ(tabel.Valutaliste("SEK"), (QStringList{"EUR", "SEK", "XXX"}));
}

TEST_F(ValutaTest, KursFraTabellen) {
    EXPECT_EQ(tabel.HentKurs("DKK", "DKK", svarer, gem), 100);
    EXPECT_EQ(tabel.HentKurs("", "DKK", svarer, gem), 100);
    EXPECT_EQ(tabel.HentKurs("DKKX", "DKK", svarer, gem), 100);
    EXPECT_EQ(tabel.HentKurs("eur", "DKK", svarer, gem), 745);
    EXPECT_EQ(tabel.HentKurs("SEK", "DKK", svarer, gem), 64.5);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(tabel.OmregnBeloeb("EUR", "DKK", 10000, "DKK", svarer, gem), 74500);
    EXPECT_EQ(tabel.OmregnBeloeb("DKK", "EUR", 74500, "DKK", svarer, gem), 10000);
    EXPECT_EQ(tabel.OmregnBeloeb("DKK", "DKK", 12345, "DKK", svarer, gem), 12345);
    EXPECT_EQ(tabel.OmregnBeloeb("EUR", "SEK", 0, "DKK", svarer, gem), 0);
    // 1 øre of SEK is 0,645 øre: rounded half away from zero, both signs.
    EXPECT_EQ(tabel.OmregnBeloeb("SEK", "DKK", 1, "DKK", svarer, gem), 1);
    EXPECT_EQ(tabel.OmregnBeloeb("SEK", "DKK", -1, "DKK", svarer, gem), -1);
    EXPECT_EQ(tabel.OmregnBeloebTekst("1.234,56", "EUR", "DKK", "DKK", svarer, gem), QStringLiteral("9.197,47"));
    EXPECT_EQ(gemt, 0);
}

// One bound for a rate, shared with the check of the documents' headers: a coin's 65.000.000 per
// 100 is a rate; one above MaksKurs is not, in the table nor typed.
TEST_F(ValutaTest, EnKursHarSammeGraenseSomBilagenesKurs) {
    EXPECT_TRUE(ErGyldigKurs(65'000'000));
    EXPECT_TRUE(ErGyldigKurs(MaksKurs));
    EXPECT_FALSE(ErGyldigKurs(MaksKurs * 2));
    EXPECT_FALSE(ErGyldigKurs(0));
    EXPECT_FALSE(ErGyldigKurs(std::numeric_limits<double>::infinity()));
    tabel.raekker = {{"Bitcoin", "BTC", "65000000"}, {"For høj", "HOJ", "2000000000000"}};
    EXPECT_EQ(tabel.HentKurs("BTC", "DKK", svarer, gem), 65'000'000);
    EXPECT_TRUE(svarer.spurgt().empty());
    EXPECT_EQ(tabel.TjekKurser(), QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen For høj."));
    svarer.svarIndBoks(QStringLiteral("3000000000000"));
    svarer.svarIndBoks(QStringLiteral("100"));
    svarer.svarIndBoks(std::nullopt);
    EXPECT_EQ(tabel.HentKurs("HOJ", "DKK", svarer, gem), 100);
    EXPECT_EQ(svarer.spurgt().size(), 4u); // told, asked twice, no name
}

TEST_F(ValutaTest, ManglendeKursSpoergesOgKanGemmes) {
    // 7,5 for a code not in the table, named: a row with the code in capitals and the rate as typed.
    svarer.svarIndBoks(QStringLiteral("7,5"));
    svarer.svarIndBoks(QStringLiteral("Islandske kroner"));
    EXPECT_EQ(tabel.HentKurs("isk", "DKK", svarer, gem), 7.5);
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Kurs"));
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Angiv kursen for isk:"));
    EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Ny valuta"));
    EXPECT_EQ(svarer.spurgt()[1].tekst, QStringLiteral("Navn:"));
    EXPECT_EQ(tabel.raekker.back(), (TValuta{"Islandske kroner", "ISK", "7,5"}));
    EXPECT_EQ(gemt, 1);

    // Zero and text ask again; no name uses the rate once and keeps nothing.
    svarer.nulstil();
    svarer.svarIndBoks(QStringLiteral("0"));
    svarer.svarIndBoks(QStringLiteral("abc"));
    svarer.svarIndBoks(QStringLiteral("12,25"));
    svarer.svarIndBoks(std::nullopt);
    const size_t foer = tabel.raekker.size();
    EXPECT_EQ(tabel.HentKurs("NOK", "DKK", svarer, gem), 12.25);
    EXPECT_EQ(svarer.spurgt().size(), 4u);
    EXPECT_EQ(tabel.raekker.size(), foer);
    EXPECT_EQ(gemt, 1);

    // A rate in the table that is no number is told, then asked for.
    svarer.nulstil();
    svarer.svarIndBoks(QStringLiteral("1"));
    svarer.svarIndBoks(QString());
    EXPECT_EQ(tabel.HentKurs("XXX", "DKK", svarer, gem), 1);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Der er ikke angivet en gyldig kurs for valutaen XXX."));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
    EXPECT_EQ(tabel.raekker.size(), foer);
}

TEST_F(ValutaTest, AnnullerAfslutterSpoergsmaaletOgOmregningen) {
    const std::vector<TValuta> foer = tabel.raekker;
    svarer.svarIndBoks(QStringLiteral("-3"));
    svarer.svarIndBoks(std::nullopt);
    EXPECT_THROW(tabel.HentKurs("NOK", "DKK", svarer, gem), AbortError);
    EXPECT_EQ(svarer.spurgt().size(), 2u);
    svarer.nulstil();
    svarer.svarIndBoks(std::nullopt);
    EXPECT_THROW(tabel.OmregnBeloeb("NOK", "DKK", 100, "DKK", svarer, gem), AbortError);
    EXPECT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(tabel.raekker, foer);
    EXPECT_EQ(gemt, 0);
}

// A code written twice: each later row of it is named, "Nej" leaves the file as it is, "Ja" keeps
// the bytes beside it and every row, a later one under a code of its own whose rate is then its own.
TEST_F(ValutaTest, EnKodeToGangeNaevnesOgJaBeholderHverRaekke) {
    struct Raekke {
        const char* navn;
        QByteArray fil;
        QStringList fund;
        QStringList rettet;
        std::vector<std::pair<QString, double>> kurser; // after "Ja"
    };
    const std::vector<Raekke> raekker = {
        {"den gamle kurs foerst", "\"Euro (gammel)\",EUR,700\r\nEuro,EUR,745\r\n",
         {"linje 2 (\"Euro\", kurs 745): koden EUR står der allerede på linje 1 (\"Euro (gammel)\", kurs 700); den af "
          "rækkerne, der ikke beholder koden, beholdes under koden QMA"},
         {"\"Euro (gammel)\",EUR,700", "Euro,QMA,745"},
         {{"EUR", 700}, {"QMA", 745}}},
        {"koden med smaa bogstaver", "Euro,eur,700\r\nEuro,EUR,745\r\n",
         {"linje 2 (\"Euro\", kurs 745): koden EUR står der allerede på linje 1 (\"Euro\", kurs 700); den af rækkerne, "
          "der ikke beholder koden, beholdes under koden QMA"},
         {"Euro,eur,700", "Euro,QMA,745"},
         {{"EUR", 700}, {"QMA", 745}}},
        {"tre gange og en kode der er taget", "Gammel,EUR,1\r\nQ,QMA,5\r\nEuro,EUR,745\r\nEuro2,Eur,746\r\n",
         {"linje 3 (\"Euro\", kurs 745): koden EUR står der allerede på linje 1 (\"Gammel\", kurs 1); den af rækkerne, "
          "der ikke beholder koden, beholdes under koden QMB",
          "linje 4 (\"Euro2\", kurs 746): koden Eur står der allerede på linje 1 (\"Gammel\", kurs 1); den af rækkerne, "
          "der ikke beholder koden, beholdes under koden QMC"},
         {"Gammel,EUR,1", "Q,QMA,5", "Euro,QMB,745", "Euro2,QMC,746"},
         {{"EUR", 1}, {"QMA", 5}, {"QMB", 745}, {"QMC", 746}}},
        {"hver kode een gang", "Euro,EUR,745\r\nKroner,SEK,64\r\n", {}, {}, {{"EUR", 745}, {"SEK", 64}}},
    };
    for (const Raekke& r : raekker) {
        SCOPED_TRACE(r.navn);
        QDir(env.root() + "Brugerdata").removeRecursively();
        const QString fil = env.writeFile("Brugerdata/valuta.dat", r.fil);
        EXPECT_EQ(UndersoegValutafil(fil).fund, r.fund);
        // Nej: the same bytes, nothing beside them.
        svarer.nulstil();
        if (!r.fund.isEmpty()) svarer.svar(IDNO);
        EXPECT_EQ(TjekValutafil(fil, fil, svarer), r.fund.isEmpty());
        EXPECT_EQ(test::laesFil(fil), r.fil);
        EXPECT_EQ(QDir(env.root() + "Brugerdata").entryList(QDir::Files), QStringList{"valuta.dat"});
        if (!r.fund.isEmpty()) {
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Beskadiget valutatabel"));
            EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QDir::toNativeSeparators(fil)));
            EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(r.fund.join("\r")));
            EXPECT_TRUE(svarer.spurgt()[0].flag & MB_DEFBUTTON2);
        } else {
            EXPECT_TRUE(svarer.spurgt().empty());
        }
        // Ja, and Nej at each row's question: the bytes beside it, every row kept, the code staying
        // with the row whose rate it has now, each code's rate its own row's.
        svarer.nulstil();
        if (!r.fund.isEmpty()) svarer.svar(IDYES);
        for (qsizetype i = 0; i < r.fund.size(); ++i)
            svarer.svar(IDNO);
        EXPECT_TRUE(TjekValutafil(fil, fil, svarer));
        const QStringList kopier = QDir(env.root() + "Brugerdata").entryList({"beskadiget_valuta_*.dat"}, QDir::Files);
        if (r.fund.isEmpty()) {
            EXPECT_TRUE(kopier.empty());
            EXPECT_EQ(test::laesFil(fil), r.fil);
        } else {
            ASSERT_EQ(kopier.size(), 1);
            EXPECT_EQ(test::laesFil(env.root() + "Brugerdata/" + kopier[0]), r.fil);
            EXPECT_EQ(test::laesFil(fil), (r.rettet.join("\r\n") + "\r\n").toLatin1());
            EXPECT_TRUE(UndersoegValutafil(fil).fund.isEmpty());
        }
        TValutatabel laest;
        ASSERT_TRUE(laest.Laes(fil));
        for (const auto& [kode, kurs] : r.kurser)
            EXPECT_EQ(laest.HentKurs(kode, "DKK", svarer, gem), kurs) << kode.toStdString();
    }
}

// After "Ja" the user chooses, code by code, the row that keeps it: the question names both rows
// with their rates, Nej (the default, and Esc) keeps the row whose rate the code has now; the other
// row is kept under the new code. A code three times is asked for each later row against the row
// that has the code by then. So the row the user then deletes as wrong is never the code's last.
TEST_F(ValutaTest, EnKodeToGangeBeholdesAfDenRaekkeBrugerenVaelger) {
    struct Valg {
        const char* navn;
        QByteArray fil;
        std::vector<int> svar; // after the first question's "Ja"
        QByteArray efter;
        std::vector<std::pair<QString, double>> kurser;
    };
    const std::vector<Valg> valg = {
        {"den senere raekke", "\"Euro (gammel)\",EUR,700\r\nEuro,EUR,745\r\n", {IDYES},
         "\"Euro (gammel)\",QMA,700\r\nEuro,EUR,745\r\n", {{"EUR", 745}, {"QMA", 700}}},
        {"den foerste raekke", "\"Euro (gammel)\",EUR,700\r\nEuro,EUR,745\r\n", {IDNO},
         "\"Euro (gammel)\",EUR,700\r\nEuro,QMA,745\r\n", {{"EUR", 700}, {"QMA", 745}}},
        {"tre gange: den midterste", "A,EUR,1\r\nB,eur,2\r\nC,EUR,3\r\n", {IDYES, IDNO},
         "A,QMA,1\r\nB,eur,2\r\nC,QMB,3\r\n", {{"EUR", 2}, {"QMA", 1}, {"QMB", 3}}},
        {"tre gange: den sidste", "A,EUR,1\r\nB,EUR,2\r\nC,EUR,3\r\n", {IDYES, IDYES},
         "A,QMA,1\r\nB,QMB,2\r\nC,EUR,3\r\n", {{"EUR", 3}, {"QMA", 1}, {"QMB", 2}}},
    };
    for (const Valg& v : valg) {
        SCOPED_TRACE(v.navn);
        QDir(env.root() + "Brugerdata").removeRecursively();
        const QString fil = env.writeFile("Brugerdata/valuta.dat", v.fil);
        svarer.nulstil();
        svarer.svar(IDYES);
        for (const int s : v.svar)
            svarer.svar(s);
        EXPECT_TRUE(TjekValutafil(fil, fil, svarer));
        ASSERT_EQ(svarer.spurgt().size(), 1 + v.svar.size());
        EXPECT_EQ(test::laesFil(fil), v.efter);
        TValutatabel laest;
        ASSERT_TRUE(laest.Laes(fil));
        for (const auto& [kode, kurs] : v.kurser)
            EXPECT_EQ(laest.HentKurs(kode, "DKK", svarer, gem), kurs) << kode.toStdString();
    }
    // The question names both rows, their rates and what each answer does; Nej is the default.
    QDir(env.root() + "Brugerdata").removeRecursively();
    const QString fil = env.writeFile("Brugerdata/valuta.dat", "\"Euro (gammel)\",EUR,700\r\nEuro,EUR,745\r\n");
    svarer.nulstil();
    svarer.svar(IDYES);
    svarer.svar(IDNO);
    EXPECT_TRUE(TjekValutafil(fil, fil, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    const BeskedSpoergsmaal& q = svarer.spurgt()[1];
    EXPECT_EQ(q.tekst, QStringLiteral(
                           "Koden EUR står der to gange i valutatabellen:\r\r"
                           "linje 1: \"Euro (gammel)\", kurs 700\rlinje 2: \"Euro\", kurs 745\r\r"
                           "Vælg \"Ja\" for at lade linje 2 (\"Euro\", kurs 745) beholde koden EUR; linje 1 beholdes da "
                           "under koden QMA.\r\r"
                           "Vælg \"Nej\" for at lade linje 1 (\"Euro (gammel)\", kurs 700) beholde koden EUR; "
                           "linje 2 beholdes da under koden QMA."));
    EXPECT_EQ(q.flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
}

// The user's own table is written where it is kept when the program's table has the code twice;
// the program's file stays as shipped.
TEST_F(ValutaTest, EnKodeToGangeIProgrammetsTabelRettesIBrugerensKopi) {
    const QByteArray bytes = "Euro,EUR,700\r\nEuro,EUR,745\r\n";
    const QString program = env.writeFile("program/valuta.dat", bytes);
    const QString bruger = env.root() + "Brugerdata/valuta.dat";
    QDir().mkpath(env.root() + "Brugerdata");
    svarer.svar(IDYES);
    EXPECT_TRUE(TjekValutafil(program, bruger, svarer));
    EXPECT_EQ(test::laesFil(program), bytes);
    EXPECT_EQ(test::laesFil(bruger), QByteArray("Euro,EUR,700\r\nEuro,QMA,745\r\n"));
    EXPECT_EQ(QDir(env.root() + "program").entryList(QDir::Files), QStringList{"valuta.dat"});
}

// A rate kept for a code whose row has a bad rate goes into that row: a row added after it would
// stand under the same code and never be looked up, so the question came back at every conversion.
TEST_F(ValutaTest, EnKursTilEnKodesRaekkeMedBadKursGaarIRaekken) {
    svarer.svarIndBoks(QStringLiteral("2,5"));
    svarer.svarIndBoks(QStringLiteral("Testvaluta"));
    EXPECT_EQ(tabel.HentKurs("xxx", "DKK", svarer, gem), 2.5);
    EXPECT_EQ(tabel.raekker, (std::vector<TValuta>{{"Euro", "EUR", "745"}, {"Svenske kroner", "SEK", "64,5"},
                                                   {"Testvaluta", "XXX", "2,5"}}));
    EXPECT_EQ(gemt, 1);
    svarer.nulstil();
    EXPECT_EQ(tabel.HentKurs("XXX", "DKK", svarer, gem), 2.5);
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST(SprogTest, SprognavneOgSprogkode) {
    test::TempEnvironment env;
    EXPECT_EQ(HentSprogliste(env.root() + "etiket.dat"), QStringLiteral("Dansk,Engelsk,Tysk,Fransk,Spansk"));
    const QString fil = env.writeFile("etiket.dat", "Etiket_0=A,B\r\nSprog=\r\n");
    EXPECT_EQ(HentSprogliste(fil), QStringLiteral("Dansk,Engelsk,Tysk,Fransk,Spansk"));
    // Stored in the user's copy with the other keys kept.
    const QString bruger = env.root() + "bruger_etiket.dat";
    GemSprogliste(QStringLiteral("Dansk,Engelsk,Tysk,Fransk,Svensk"), fil, bruger);
    EXPECT_EQ(test::laesFil(bruger), QByteArray("Etiket_0=A,B\r\nSprog=Dansk,Engelsk,Tysk,Fransk,Svensk\r\n"));
    EXPECT_EQ(HentSprogliste(bruger), QStringLiteral("Dansk,Engelsk,Tysk,Fransk,Svensk"));

    TIniStrList ini;
    ini.SetText(QStringLiteral("[K1]\r\nSprogkode=2\r\n[K2]\r\nSprogkode=7\r\n[K3]\r\nSprogkode=260\r\n[K4]\r\n"
                               "Sprogkode=-1\r\n[K5]\r\nSprogkode=x\r\n"));
    const struct {
        const char* sektion;
        int sprog;
    } tabel[] = {{"K1", 2}, {"K2", 0}, {"K3", 4}, {"K4", 0}, {"K5", 0}, {"Mangler", 0}};
    for (const auto& t : tabel)
        EXPECT_EQ(HentSprogkode(ini, QString::fromLatin1(t.sektion)), t.sprog) << t.sektion;
}

TEST(PostnummerTest, OpslagOgForkortedeByer) {
    test::TempEnvironment env;
    EXPECT_EQ(HentPostdistrikt(env.root(), "8000"), QString());
    env.writeFile("postnr.dat", "1050=Kbh K\r\n2000=Frb \r\n2100=Kbh \xD8\r\n"
                                    "8000=Aarhus C\r\n9999=Frb Kbh X\r\n");
    const struct {
        const char* kode;
        const char* by;
    } tabel[] = {{"1050", "København K"}, {"2100", "København Ø"}, {"2000", "Frederiksberg "}, {"8000", "Aarhus C"},
                 {"1234", ""},           {"", ""},              {"9999", "København K"}};
    for (const auto& t : tabel)
        EXPECT_EQ(HentPostdistrikt(env.root(), QString::fromLatin1(t.kode)), QString::fromUtf8(t.by)) << t.kode;
}

// The shipped table: code=town lines in Windows-1252 with CR LF, codes from 1000 up, each once.
TEST(PostnummerTest, DenMedfoelgendeTabel) {
    const QByteArray bytes = test::laesFil(QStringLiteral(KVIST_RESOURCES "/postnr.dat"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("1000=K\xF8" "benhavn K\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n8000=Aarhus C\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n2630=Taastrup\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QSet<QByteArray> koder;
    for (const QByteArray& l : bytes.split('\n')) {
        if (l.isEmpty()) continue;
        ASSERT_TRUE(l.endsWith('\r')) << l.constData();
        const QByteArray kode = l.left(l.indexOf('='));
        EXPECT_EQ(kode.size(), 4) << l.constData();
        EXPECT_GE(kode.toInt(), 1000) << l.constData();
        EXPECT_FALSE(koder.contains(kode)) << l.constData();
        koder.insert(kode);
    }
    EXPECT_EQ(koder.size(), 1111);
    EXPECT_EQ(HentPostdistrikt(QStringLiteral(KVIST_RESOURCES "/"), "5000"), QStringLiteral("Odense C"));
    EXPECT_EQ(HentPostdistrikt(QStringLiteral(KVIST_RESOURCES "/"), "2100"), QStringLiteral("København Ø"));
}

} // namespace

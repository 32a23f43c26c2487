// The shell's small engines: the news page's address, the day it was seen and the start page; the
// order of idle saving; the help topics and pages; finding a desktop calculator.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/dates.h"
#include "shell/idle_save.h"
#include "shell/launchers.h"
#include "shell/news_page_load.h"

using namespace kvist;

TEST(GlimtvisAdresseTest, QueryCarriesTheProductCodeVariantAndVersion) {
    EXPECT_EQ(
        GlimtvisAdresse(QStringLiteral("https://nyheder.example/glimtvis.asp"), QStringLiteral("4.3.1.299")),
        QStringLiteral("https://nyheder.example/glimtvis.asp?productNo=KVB.PRO&ver=4.3.1.299"));
}

TEST(GlimtvisAdresseTest, OnlyHttps) {
    struct Case {
        const char* adresse;
        bool tilladt;
    };
    const Case cases[] = {
        {"https://nyheder.example/g.asp?productNo=KVB.PRO", true},
        {"HTTPS://nyheder.example/g.asp", true},
        {"https://127.0.0.1:8443/g.asp", true},
        {"http://nyheder.example/g.asp", false},
        // Plain HTTP is refused on this machine too.
        {"http://127.0.0.1:8080/g.asp", false},
        {"http://[::1]:8080/g.asp", false},
        {"http://localhost:8080/g.asp", false},
        {"ftp://nyheder.example/g.asp", false},
        {"file:///etc/passwd", false},
        {"https://bruger:kode@nyheder.example/g.asp", false},
        {"https:///g.asp", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlimtvisAdresseTilladt(QUrl(QString::fromLatin1(c.adresse))), c.tilladt) << c.adresse;
}

TEST(GlimtvisAdresseTest, TheDayChangesAtNoonAndDecidesTheStartPage) {
    const double dag = EncodeDate(2025, 3, 4);
    EXPECT_EQ(GlimtvisDagnummer(dag + EncodeTime(9, 0, 0)), qint64(dag));
    EXPECT_EQ(GlimtvisDagnummer(dag + EncodeTime(13, 0, 0)), qint64(dag) + 1);
    // Loaded at 13:00, the next morning counts as the same day: the journal comes first.
    const qint64 vist = GlimtvisDagnummer(dag + EncodeTime(13, 0, 0));
    EXPECT_EQ(GlimtvisStartside(true, vist, dag + 1 + EncodeTime(8, 0, 0)), 1);
    EXPECT_EQ(GlimtvisStartside(true, vist, dag + 1 + EncodeTime(13, 0, 0)), 0);
    EXPECT_EQ(GlimtvisStartside(false, vist, dag + 1 + EncodeTime(8, 0, 0)), 0);
    EXPECT_EQ(GlimtvisStartside(true, 0, dag + 1 + EncodeTime(8, 0, 0)), 0);
}

TEST(GlimtvisAdresseTest, TitleAndCharacterSet) {
    EXPECT_TRUE(ErGlimtvisTitel(QStringLiteral("Norvane Glimtvis - nyt om Kvistborg")));
    EXPECT_FALSE(ErGlimtvisTitel(QStringLiteral("norvane glimtvis")));
    EXPECT_FALSE(ErGlimtvisTitel(QStringLiteral("404 Not Found")));
    EXPECT_EQ(
        HtmlTekst(
            QByteArray("<html><head><meta charset=\"windows-1252\"></head><body>\xe6\xf8\xe5</body></html>"))
            .contains(QStringLiteral("æøå")),
        true);
    EXPECT_TRUE(HtmlTekst(QByteArray("<html><body>\xc3\xa6\xc3\xb8\xc3\xa5</body></html>"))
                    .contains(QStringLiteral("æøå")));
}

TEST(TomgangsGemTest, FlaggedDataAreWrittenInOrderThenIniDat) {
    std::vector<std::string> kald;
    TTomgangsRutiner r;
    auto noter = [&](const char* navn) { return [&kald, navn] { kald.emplace_back(navn); }; };
    r.GemKartotek = noter("GemKartotek");
    r.OpdaterKortlisteAntal = noter("OpdaterKortlisteAntal");
    r.GemGruppemedlemmer = noter("GemGruppemedlemmer");
    r.GemVaregrupper = noter("GemVaregrupper");
    r.IndlaesVareliste = noter("IndlaesVareliste");
    r.GemVarer = noter("GemVarer");
    r.GemSagsgrupper = noter("GemSagsgrupper");
    r.VisSager = noter("VisSager");
    r.GemSager = noter("GemSager");
    r.GemAktiviteter = noter("GemAktiviteter");
    r.GemAktivitetstyper = noter("GemAktivitetstyper");
    r.VisAktiviteter = noter("VisAktiviteter");
    r.GemIniListe = noter("GemIniListe");

    TAendringsflag alle;
    alle.KartotekAendret = alle.GrpMedlAendret = alle.VaregrupperAendret = alle.VarerAendret = true;
    alle.SagsgrupperAendret = alle.SagerAendret = alle.AktiviteterAendret = alle.AktivitetstyperAendret =
        true;
    GemVedTomgang(alle, r);
    EXPECT_EQ(kald, (std::vector<std::string>{"GemKartotek", "OpdaterKortlisteAntal", "GemGruppemedlemmer",
                                              "GemVaregrupper", "IndlaesVareliste", "GemVarer",
                                              "GemSagsgrupper", "VisSager", "GemSager", "GemAktiviteter",
                                              "GemAktivitetstyper", "VisAktiviteter", "GemIniListe"}));

    // Nothing flagged: only "ini.dat", whose routine writes it when it was changed.
    kald.clear();
    GemVedTomgang(TAendringsflag{}, r);
    EXPECT_EQ(kald, std::vector<std::string>{"GemIniListe"});
    kald.clear();
    TAendringsflag varer;
    varer.VarerAendret = true;
    GemVedTomgang(varer, r);
    EXPECT_EQ(kald, (std::vector<std::string>{"GemVarer", "GemIniListe"}));
    EXPECT_TRUE(varer.Noget());
    EXPECT_FALSE(TAendringsflag{}.Noget());
}

TEST(HjaelpTest, TopicsOfThePagesAndTheirLocalPages) {
    const int emner[] = {1420, 200, 50, 90, 730, 520, 760, 1000, 1050, 1457};
    for (int side = 0; side < 10; ++side)
        EXPECT_EQ(HjaelpeEmne(side), emner[side]) << side;
    EXPECT_EQ(HjaelpeEmne(10), -1);
    EXPECT_EQ(HjaelpeEmne(-1), -1);

    // The program folder ships a page for every topic, the keys and the contents.
    const QString program = QStringLiteral(KVIST_RESOURCES);
    for (int emne : {1420, 200, 50, 90, 730, 520, 760, 1000, 1050, 1457, HjaelpeEmneGenveje})
        EXPECT_TRUE(HjaelpeSide(program, emne).endsWith(QStringLiteral("/hjaelp/%1.htm").arg(emne))) << emne;
    EXPECT_TRUE(HjaelpeSide(program, -1).endsWith(QStringLiteral("/hjaelp/indhold.htm")));
    EXPECT_TRUE(HjaelpeSide(program, 4711).endsWith(QStringLiteral("/hjaelp/indhold.htm")));

    QTemporaryDir tom;
    EXPECT_EQ(HjaelpeSide(tom.path(), 730), QString());
}

TEST(LommeregnerTest, TheFirstCalculatorOnThePath) {
    QTemporaryDir a, b;
    auto program = [](const QString& mappe, const QString& navn) {
        QFile f(mappe + "/" + navn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    EXPECT_EQ(FindLommeregner(a.path() + ":" + b.path()), QString());
    program(b.path(), QStringLiteral("xcalc"));
    EXPECT_EQ(FindLommeregner(a.path() + ":" + b.path()), b.path() + "/xcalc");
    // An earlier calculator in the list wins over its place on the path.
    program(a.path(), QStringLiteral("galculator"));
    program(b.path(), QStringLiteral("kcalc"));
    EXPECT_EQ(FindLommeregner(a.path() + ":" + b.path()), b.path() + "/kcalc");
    // A file that cannot be run is no calculator.
    QFile ikke(a.path() + "/gnome-calculator");
    ASSERT_TRUE(ikke.open(QIODevice::WriteOnly));
    ikke.close();
    EXPECT_EQ(FindLommeregner(a.path() + ":" + b.path()), b.path() + "/kcalc");
    EXPECT_EQ(FindLommeregner(QString()), QString());
}

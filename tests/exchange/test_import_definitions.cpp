// The stored import definitions: the option string, a definition as text and back, the moving of
// the older files into "importer.dat", storing and deleting.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "exchange/import_definitions.h"
#include "exchange/import_kinds.h"
#include "exchange/import_source.h"
#include "foundation/codepage.h"

namespace kvist {
namespace {

TEST(ImportDefinitionTest, OptionStringKeepsTheSkippedLines) {
    struct Tilfaelde {
        int udelad;
        QString tegn;
        bool fjerde;
        QString option;
        int tilbage;
    };
    const std::vector<Tilfaelde> tilfaelde{
        {0, QString(), false, QStringLiteral("00000"), 0},
        {12, QStringLiteral("11"), false, QStringLiteral("11021"), 12},
        {99, QStringLiteral("012"), false, QStringLiteral("01299"), 99},
        // The item import's webshop choice takes the skip count's last digit: 10 comes back as 11.
        {10, QStringLiteral("111"), true, QStringLiteral("11111"), 11},
        {7, QStringLiteral("-"), false, QStringLiteral("-0070"), 7},
    };
    for (const Tilfaelde& t : tilfaelde) {
        EXPECT_EQ(ImportOptionstreng(t.udelad, t.tegn, t.fjerde), t.option) << t.udelad;
        EXPECT_EQ(ImportUdeladFraOption(t.option), t.tilbage) << t.option.toStdString();
    }
    EXPECT_EQ(ImportUdeladFraOption(QString()), 0);    // a price definition keeps none
    EXPECT_EQ(ImportUdeladFraOption(QStringLiteral("0003")), 3);
    EXPECT_EQ(ImportUdeladFraOption(QStringLiteral("000xy")), 0);
}

TEST(ImportDefinitionTest, DefinitionAsTextAndBack) {
    TImportDefinition d;
    d.Fil = QStringLiteral("/hjem/bruger/bank eksport.csv");
    d.Afgraenser = 1;
    d.Citationstegn = true;
    d.Felt3 = QStringLiteral("Bank");
    d.Option = ImportOptionstreng(12, QStringLiteral("101"));
    d.Kolonner = {QStringLiteral("1"), QString(), QStringLiteral("3"), QStringLiteral("2")};
    const QString tekst = ImportDefinitionTekst(ImportKladde, d);
    EXPECT_EQ(tekst, QStringLiteral("\"/hjem/bruger/bank eksport.csv\",1,1,Bank,10121,1,,3,2"));
    const TImportDefinition igen = ImportDefinitionFraTekst(ImportKladde, tekst, 6);
    EXPECT_EQ(igen.Fil, d.Fil);
    EXPECT_EQ(igen.Afgraenser, 1);
    EXPECT_TRUE(igen.Citationstegn);
    EXPECT_EQ(igen.Felt3, QStringLiteral("Bank"));
    EXPECT_EQ(ImportUdeladFraOption(igen.Option), 12);
    // The mapping takes as many cells as the dialog has; missing fields are empty.
    EXPECT_EQ(igen.Kolonner, (QStringList{QStringLiteral("1"), QString(), QStringLiteral("3"), QStringLiteral("2"),
                                          QString(), QString()}));
    // Items keep the supplier before the mapping; a separator that is no number reads as the comma.
    TImportDefinition vare = ImportDefinitionFraTekst(ImportVarer, QStringLiteral("f.csv,x,0,,00000,5001,7"), 2);
    EXPECT_EQ(vare.Afgraenser, 0);
    EXPECT_FALSE(vare.Citationstegn);
    EXPECT_EQ(vare.KreditorNr, QStringLiteral("5001"));
    EXPECT_EQ(vare.Kolonner, (QStringList{QStringLiteral("7"), QString()}));
}

TEST(ImportDefinitionTest, OlderFilesMoveIntoImporterDatOnce) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder() + QStringLiteral("1/");
    env.writeFile(QStringLiteral("data/1/import.dat"),
                  toAnsi(QStringLiteral("Bank=c:\\bank.csv,1,1,Bank,00000,1,2,3\r\nKasse=k.csv,0,1,,00100,1\r\n"
                                        "Tom=\r\nTom=t.csv\r\n")));
    env.writeFile(QStringLiteral("data/1/kar_import.dat"), toAnsi(QStringLiteral("Kunder=kunder.csv,0,1,Gruppe,00000,1,2\r\n")));
    EXPECT_TRUE(MigrerImportDefinitioner(mappe).isEmpty());
    EXPECT_FALSE(QFile::exists(mappe + QStringLiteral("import.dat")));
    EXPECT_FALSE(QFile::exists(mappe + QStringLiteral("kar_import.dat")));
    // A name with an empty value is no definition: the later line of it is.
    const QByteArray golden("[KladdeImport]\r\n"
                            "Tom=t.csv\r\n"
                            "Kasse=k.csv,0,1,,00100,1\r\n"
                            "Bank=c:\\bank.csv,1,1,Bank,00000,1,2,3\r\n"
                            "\r\n"
                            "[KartotekImport]\r\n"
                            "Kunder=kunder.csv,0,1,Gruppe,00000,1,2\r\n");
    EXPECT_EQ(env.readFile(QStringLiteral("data/1/importer.dat")), golden);
    // A second look changes nothing, and an old file that turns up again is not merged.
    env.writeFile(QStringLiteral("data/1/import.dat"), QByteArray("Ny=x\r\n"));
    EXPECT_EQ(ImportDefinitionNavne(mappe, ImportKladde),
              (QStringList{QStringLiteral("Tom"), QStringLiteral("Kasse"), QStringLiteral("Bank")}));
    EXPECT_EQ(env.readFile(QStringLiteral("data/1/importer.dat")), golden);
    EXPECT_TRUE(QFile::exists(mappe + QStringLiteral("import.dat")));
    // A folder without old files gets an empty file.
    const QString tom = env.dataFolder() + QStringLiteral("2/");
    env.writeFile(QStringLiteral("data/2/regnskab.dat"), QByteArray());
    EXPECT_TRUE(ImportDefinitionNavne(tom, ImportKartotek).isEmpty());
    EXPECT_EQ(env.readFile(QStringLiteral("data/2/importer.dat")), QByteArray());
}

// An older file with a name written twice, whatever its letter case: every definition moves, a
// later one under a name of its own that no name of the file has, and the move says so; the check
// that follows finds nothing.
TEST(ImportDefinitionTest, AnOlderFileWithANameWrittenTwiceKeepsEveryDefinition) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder() + QStringLiteral("1/");
    env.writeFile(QStringLiteral("data/1/import.dat"),
                  QByteArray("Bank=gammel.csv,0,1,,00000,1\r\nBank (2)=to.csv\r\nBank=ny.csv,0,1,,00000,2\r\n"
                             "BANK=stor.csv\r\n"));
    env.writeFile(QStringLiteral("data/1/vare_import.dat"), QByteArray("Bank=v.csv\r\n"));
    const TImporterTjek tjek = UndersoegImportDefinitioner(mappe);
    EXPECT_EQ(tjek.flyttet,
              (QStringList{QStringLiteral("import.dat: importen \"Bank\" står der allerede og er flyttet som \"Bank (3)\""),
                           QStringLiteral("import.dat: importen \"BANK\" står der allerede og er flyttet som \"BANK (4)\"")}));
    EXPECT_TRUE(tjek.fund.isEmpty());
    EXPECT_FALSE(QFile::exists(mappe + QStringLiteral("import.dat")));
    const std::vector<std::pair<QString, QString>> efter{{QStringLiteral("Bank"), QStringLiteral("gammel.csv,0,1,,00000,1")},
                                                         {QStringLiteral("Bank (2)"), QStringLiteral("to.csv")},
                                                         {QStringLiteral("Bank (3)"), QStringLiteral("ny.csv,0,1,,00000,2")},
                                                         {QStringLiteral("BANK (4)"), QStringLiteral("stor.csv")}};
    for (const auto& [navn, vaerdi] : efter)
        EXPECT_EQ(LaesImportDefinition(mappe, ImportKladde, navn), vaerdi) << navn.toStdString();
    EXPECT_EQ(ImportDefinitionNavne(mappe, ImportKladde).size(), 4);
    EXPECT_EQ(LaesImportDefinition(mappe, ImportVarer, QStringLiteral("Bank")), QStringLiteral("v.csv"));
    // The dialog tells it once, with the file the definitions went to.
    EXPECT_EQ(ImporterFlyttetBesked(tjek).split(QStringLiteral("\r\r")).value(1), tjek.flyttet.join(QLatin1Char('\r')));
    EXPECT_TRUE(UndersoegImportDefinitioner(mappe).flyttet.isEmpty());
}

TEST(ImportDefinitionTest, StoreReplaceAndDelete) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder() + QStringLiteral("1/");
    env.writeFile(QStringLiteral("data/1/importer.dat"), QByteArray("[KladdeImport]\r\nStandard=,0,1,,00000,1\r\n"));
    GemImportDefinition(mappe, ImportKladde, QStringLiteral("Bank"), QStringLiteral("a.csv,1,1,,00000,1,2"));
    GemImportDefinition(mappe, ImportKladde, QStringLiteral("Bank"), QStringLiteral("b.csv,1,1,,00000,1,2"));
    GemImportDefinition(mappe, ImportFaktura, QStringLiteral("Ordrer"), QStringLiteral("o.csv,0,1,,00000,1"));
    EXPECT_EQ(LaesImportDefinition(mappe, ImportKladde, QStringLiteral("Bank")), QStringLiteral("b.csv,1,1,,00000,1,2"));
    EXPECT_EQ(ImportDefinitionNavne(mappe, ImportKladde).size(), 2);
    SletImportDefinition(mappe, ImportKladde, QStringLiteral("Bank"));
    EXPECT_EQ(ImportDefinitionNavne(mappe, ImportKladde), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(LaesImportDefinition(mappe, ImportFaktura, QStringLiteral("Ordrer")), QStringLiteral("o.csv,0,1,,00000,1"));
    // The chart of accounts keeps no definitions.
    EXPECT_TRUE(ImportSektion(ImportKontoplan).isEmpty());
    EXPECT_TRUE(ImportDefinitionNavne(mappe, ImportKontoplan).isEmpty());
}

// A name written twice in a kind's section, whatever its letter case: each later one is named
// with the name it is kept under, the question says what the names load now (the same spelling the
// first line, another letter case its own), and the lines with those names are what "Ja" writes,
// each name then loading its own definition. The file is left as it is until then.
TEST(ImportDefinitionTest, ANameWrittenTwiceIsNamedAndKeptUnderANameOfItsOwn) {
    struct Tilfaelde {
        const char* navn;
        QByteArray fil;
        QStringList fund;
        std::vector<std::pair<QString, QString>> efter; // kladde definitions after "Ja"
        QString laeser;                                  // the question's words on what the names load
    };
    const QString ens = QStringLiteral("Begge navne henter den første import.");
    const QString afsnit = QStringLiteral("Importerne i et afsnit, der står der anden gang, vises ikke.");
    const std::vector<Tilfaelde> tilfaelde{
        {"the old definition first", "[KladdeImport]\r\nBank=gammel.csv,0,1,,00000\r\nBank=ny.csv,0,1,,00000\r\n",
         {"[KladdeImport]: importen \"Bank\" står der allerede (som \"Bank\") og beholdes som \"Bank (2)\""},
         {{"Bank", "gammel.csv,0,1,,00000"}, {"Bank (2)", "ny.csv,0,1,,00000"}},
         ens},
        {"another letter case, a taken name, three times",
         "[KladdeImport]\r\nBank=a.csv\r\nbank (2)=b.csv\r\nBANK=c.csv\r\nbank=d.csv\r\n\r\n[VareImport]\r\nBank=v.csv\r\n",
         {"[KladdeImport]: importen \"BANK\" står der allerede (som \"Bank\") og beholdes som \"BANK (3)\"",
          "[KladdeImport]: importen \"bank\" står der allerede (som \"Bank\") og beholdes som \"bank (4)\""},
         {{"Bank", "a.csv"}, {"bank (2)", "b.csv"}, {"BANK (3)", "c.csv"}, {"bank (4)", "d.csv"}},
         "Navnene adskiller sig kun ved store og små bogstaver: hvert navn henter sin egen import, men navnene "
         "kan forveksles."},
        {"the same spelling and another letter case", "[KladdeImport]\r\nBank=a.csv\r\nBank=b.csv\r\nBANK=c.csv\r\n",
         {"[KladdeImport]: importen \"Bank\" står der allerede (som \"Bank\") og beholdes som \"Bank (2)\"",
          "[KladdeImport]: importen \"BANK\" står der allerede (som \"Bank\") og beholdes som \"BANK (3)\""},
         {{"Bank", "a.csv"}, {"Bank (2)", "b.csv"}, {"BANK (3)", "c.csv"}},
         "Ens stavede navne henter den første import; navne, der kun adskiller sig ved store og små bogstaver, "
         "henter hver sin import, men kan forveksles."},
        {"each name once, one in two kinds", "[KladdeImport]\r\nBank=a.csv\r\n\r\n[VareImport]\r\nBank=v.csv\r\n", {},
         {{"Bank", "a.csv"}}, {}},
        // A kind's section written twice: its definitions there were not listed at all. "Ja" moves
        // them into the first section, a name the first has under a name of its own.
        {"a kind's section twice", "[KladdeImport]\r\nBank=a.csv\r\nKasse=k.csv\r\n\r\n[VareImport]\r\nBank=v.csv\r\n\r\n"
         "[KladdeImport]\r\nBank=b.csv\r\nL\xf8n=l.csv\r\n",
         {"[KladdeImport]: afsnittet står der igen på linje 8 (første gang på linje 1); importerne derfra flyttes op i "
          "det første afsnit",
          "[KladdeImport]: importen \"Bank\" står der allerede (som \"Bank\") og beholdes som \"Bank (2)\""},
         {{"Bank", "a.csv"}, {"Kasse", "k.csv"}, {"Bank (2)", "b.csv"}, {"Løn", "l.csv"}},
         afsnit},
        {"a section twice in another letter case, a name twice in the first",
         "[KladdeImport]\r\nBank=a.csv\r\nBank=b.csv\r\n\r\n[kladdeimport]\r\nKasse=k.csv\r\n\r\n[VareImport]\r\nBank=v.csv\r\n",
         {"[KladdeImport]: importen \"Bank\" står der allerede (som \"Bank\") og beholdes som \"Bank (2)\"",
          "[KladdeImport]: afsnittet står der igen på linje 5 (første gang på linje 1); importerne derfra flyttes op i "
          "det første afsnit"},
         {{"Bank", "a.csv"}, {"Bank (2)", "b.csv"}, {"Kasse", "k.csv"}},
         ens + QLatin1Char(' ') + afsnit},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::TempEnvironment env;
        const QString mappe = env.dataFolder() + QStringLiteral("1/");
        const QString fil = env.writeFile(QStringLiteral("data/1/importer.dat"), t.fil);
        const TImporterTjek tjek = UndersoegImportDefinitioner(mappe);
        EXPECT_EQ(tjek.fund, t.fund);
        EXPECT_EQ(env.readFile(QStringLiteral("data/1/importer.dat")), t.fil);
        if (t.fund.isEmpty()) continue;
        // The question names the file, the findings and what the names load now.
        const QStringList afsnit = ImporterDubletterBesked(tjek).split(QStringLiteral("\r\r"));
        ASSERT_GE(afsnit.size(), 3);
        EXPECT_EQ(afsnit[1], t.fund.join(QLatin1Char('\r')));
        EXPECT_EQ(afsnit[2], t.laeser);
        RetImportDefinitioner(tjek);
        const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_importer_*.dat")}, QDir::Files);
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_EQ(env.readFile(QStringLiteral("data/1/") + kopier[0]), t.fil);
        QStringList navne;
        for (const auto& [navn, vaerdi] : t.efter) {
            EXPECT_EQ(LaesImportDefinition(mappe, ImportKladde, navn), vaerdi) << navn.toStdString();
            navne << navn;
        }
        EXPECT_EQ(ImportDefinitionNavne(mappe, ImportKladde), navne);
        EXPECT_EQ(LaesImportDefinition(mappe, ImportVarer, QStringLiteral("Bank")),
                  t.fil.contains("VareImport") ? QStringLiteral("v.csv") : QString());
        EXPECT_TRUE(UndersoegImportDefinitioner(mappe).fund.isEmpty());
    }
}

} // namespace
} // namespace kvist

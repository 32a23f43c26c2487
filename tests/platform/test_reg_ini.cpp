#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/reg_ini.h"

using kvist::TRegIni;

namespace {

QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Integers and booleans go to the file as decimal text, so other readers of the INI file see
// "Top=-40" and "Diagram=0", never a typed value.
TEST(RegIniTest, WritesIntegersAndBooleansAsDecimalText) {
    kvist::test::TempEnvironment env;
    {
        TRegIni reg;
        reg.writeInteger("Start", "Top", -40);
        reg.writeInteger("Start", "FakturaTrae", 2049);
        reg.writeBool("Start", "Diagram", false);
        reg.writeBool("Kartotek", "VisGrupper", true);
        reg.writeString("Start", "Datamappe", "/home/a b/Kvistborg");
    }
    const QByteArray text = fileText(env.settingsFile());
    EXPECT_TRUE(text.contains("[Start]\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nTop=-40\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nFakturaTrae=2049\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nDiagram=0\n")) << text.constData();
    EXPECT_TRUE(text.contains("[Kartotek]\nVisGrupper=1\n")) << text.constData();

    TRegIni again;
    EXPECT_EQ(again.readInteger("Start", "Top", 2), -40);
    EXPECT_FALSE(again.readBool("Start", "Diagram", true));
    EXPECT_TRUE(again.readBool("Kartotek", "VisGrupper", false));
    EXPECT_EQ(again.readString("Start", "Datamappe", ""), "/home/a b/Kvistborg");
}

// A missing value or a text that is no number gives the caller's default; a boolean is any
// number tested against 0.
TEST(RegIniTest, ReadsDefaultsForMissingOrBadValues) {
    kvist::test::TempEnvironment env;
    env.writeFile("config/Hallund's Software/KvistPro.ini",
                  "[Start]\nWidth=abc\nHeight= 596\nVisTal=7\nVisTop5=x\nLeft=\nTekst=a,b,c\n");
    TRegIni reg;
    struct Case {
        const char* name;
        qint64 def;
        qint64 expected;
    };
    for (const Case& c : {Case{"Width", 790, 790}, Case{"Height", 660, 596}, Case{"Left", 5, 5},
                          Case{"Missing", 12, 12}, Case{"VisTal", 0, 7}})
        EXPECT_EQ(reg.readInteger("Start", c.name, c.def), c.expected) << c.name;
    EXPECT_TRUE(reg.readBool("Start", "VisTal", false));
    EXPECT_TRUE(reg.readBool("Start", "VisTop5", true));
    EXPECT_FALSE(reg.readBool("Start", "VisTop5", false));
    EXPECT_EQ(reg.readString("Start", "Missing", "std"), "std");
    // An unquoted text with commas is one text, not a list.
    EXPECT_EQ(reg.readString("Start", "Tekst", ""), "a,b,c");
}

// One value spelled two ways ("Datamappe", "DataMappe") is one value: reading finds it in any
// letter case, and writing replaces it instead of adding a second entry.
TEST(RegIniTest, MatchesValueNamesWithoutRegardToCase) {
    kvist::test::TempEnvironment env;
    env.writeFile("config/Hallund's Software/KvistPro.ini", "[Start]\nDataMappe=/gammel\n");
    {
        TRegIni reg;
        EXPECT_TRUE(reg.valueExists("Start", "Datamappe"));
        EXPECT_EQ(reg.readString("Start", "Datamappe", ""), "/gammel");
        EXPECT_EQ(reg.readString("start", "DATAMAPPE", ""), "/gammel");
        reg.writeString("Start", "Datamappe", "/ny");
    }
    const QByteArray text = fileText(env.settingsFile());
    EXPECT_EQ(text.count("atamappe="), 0) << text.constData();
    EXPECT_EQ(text.count("ataMappe="), 1) << text.constData();
    TRegIni reg;
    EXPECT_EQ(reg.readString("Start", "Datamappe", ""), "/ny");
    reg.deleteValue("Start", "datamappe");
    EXPECT_FALSE(reg.valueExists("Start", "DataMappe"));
}

// The print font style is one byte directly under the program key.
TEST(RegIniTest, KeepsTheBinaryFontStyleUnderTheProgramKey) {
    kvist::test::TempEnvironment env;
    {
        TRegIni reg;
        EXPECT_TRUE(reg.readBinary("", "FontStil").isEmpty());
        reg.writeBinary("", "FontStil", QByteArray(1, char(0x05)));
    }
    TRegIni reg;
    EXPECT_EQ(reg.readBinary("", "FontStil"), QByteArray(1, char(0x05)));
    EXPECT_EQ(reg.readBinary("", "fontstil"), QByteArray(1, char(0x05)));
    EXPECT_FALSE(reg.valueExists("Start", "FontStil"));
}

/*
 * The tests fix the editing rules of an INI text kept as a list of lines. Most start from a
 * prepared list, call the read or write methods on it, and compare the whole list afterwards, so
 * the place of a line and the empty lines between sections count as much as the values. The
 * Modified flag is followed alongside, and the last test takes the same text through a file and
 * back.
 */
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"

using namespace kvist;

namespace {
// Filling the list through Lines() leaves Modified false, which the tests of that flag depend on.
TIniStrList fra(const QStringList& lines) {
    TIniStrList ini;
    ini.Lines() = lines;
    return ini;
}
} // namespace

TEST(IniStrListTest, WritesBuildSectionsNewestKeyFirst) {
    TIniStrList ini;
    ini.WriteString("Kort", "A", "1");
    EXPECT_EQ(ini.Lines(), (QStringList{"[Kort]", "A=1"}));
    EXPECT_TRUE(ini.Modified);
    ini.WriteString("Kort", "B", "2");
    // A new key goes directly under the header, so B lands above the older A.
    EXPECT_EQ(ini.Lines(), (QStringList{"[Kort]", "B=2", "A=1"}));
    ini.WriteString("Andet", "C", "3");
    // A new section goes at the end with an empty line before it; the very first section got none.
    EXPECT_EQ(ini.Lines(), (QStringList{"[Kort]", "B=2", "A=1", "", "[Andet]", "C=3"}));
    ini.WriteString("Kort", "A", "9"); // a changed value moves to the top of the section
    EXPECT_EQ(ini.Lines(), (QStringList{"[Kort]", "A=9", "B=2", "", "[Andet]", "C=3"}));
    ini.WriteString("Kort", "B", ""); // an empty value removes the key
    EXPECT_EQ(ini.Lines(), (QStringList{"[Kort]", "A=9", "", "[Andet]", "C=3"}));
}

TEST(IniStrListTest, Lookups) {
    // [DebGrp\Indland] follows Efter=x without an empty line, so a header opens its section
    // wherever it stands.
    const TIniStrList ini =
        fra({"[Kort]", "A=1", "Tom=", "Lig=a=b", "", "Efter=x", "[DebGrp\\Indland]", "Valuta=DKK"});
    struct Case {
        const char* section;
        const char* key;
        const char* want;
    };
    const Case cases[] = {
        {"Kort", "A", "1"},       {"kort", "A", "1"}, // section without regard to case
        {"KORT", "a", "def"},                         // key exactly
        {"Kort", "Tom", ""},                          // present but empty: not the default
        {"Kort", "Lig", "a=b"},                       // the value is the rest of the line
        {"Kort", "Efter", "def"},                     // after the empty line that ends the section
        {"Mangler", "A", "def"},  {"debgrp\\indland", "Valuta", "DKK"},
        {"Kort", "", "def"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), QString(c.want)) << c.section << "/" << c.key;
}

TEST(IniStrListTest, IntegersAndBooleans) {
    TIniStrList ini =
        fra({"[S]", "Tal=12", "Fejl=12x", "Neg=-7", "Stor=99999999999", "Sand=1", "Nul=0", "To=2"});
    struct Case {
        const char* key;
        int want;
    };
    // 42 occurs nowhere in the data, so it shows that the default came back: "12x" is not cut to
    // 12, and 99999999999, too large for a 32-bit int, is not truncated.
    const Case cases[] = {{"Tal", 12}, {"Fejl", 42}, {"Neg", -7}, {"Stor", 42}, {"Mangler", 42}};
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadInteger("S", c.key, 42), c.want) << c.key;
    // Where a usable value is stored, the default passed is its opposite, so the default cannot
    // give the right answer by luck. 2 counts as true, while "12x" falls back to the default.
    EXPECT_TRUE(ini.ReadBool("S", "Sand", false));
    EXPECT_TRUE(ini.ReadBool("S", "To", false));
    EXPECT_FALSE(ini.ReadBool("S", "Nul", true));
    EXPECT_TRUE(ini.ReadBool("S", "Mangler", true));
    EXPECT_FALSE(ini.ReadBool("S", "Fejl", false));
    ini.WriteInteger("S", "Ny", -15);
    ini.WriteBool("S", "Flag", true);
    EXPECT_EQ(ini.Lines().mid(0, 3), (QStringList{"[S]", "Flag=1", "Ny=-15"}));
}

TEST(IniStrListTest, ModifiedOnlyOnRealChanges) {
    TIniStrList ini = fra({"[S]", "A=1"});
    ini.WriteString("S", "A", "1");
    EXPECT_FALSE(ini.Modified);
    ini.DeleteKey("S", "B");
    ini.DeleteKey("X", "A");
    ini.EraseSection("X");
    ini.WriteString("X", "A", ""); // empty value to a missing section
    EXPECT_FALSE(ini.Modified);
    EXPECT_EQ(ini.Lines(), (QStringList{"[S]", "A=1"}));
    ini.DeleteKey("s", "A");
    EXPECT_TRUE(ini.Modified);
    // The header stays when its last key is deleted.
    EXPECT_EQ(ini.Lines(), (QStringList{"[S]"}));
}

TEST(IniStrListTest, EmptyValueLineStaysBehindTheNewOne) {
    TIniStrList ini = fra({"[S]", "A=", "B=2"});
    ini.WriteString("S", "A", "ny");
    // Unlike a filled value, an empty one is not replaced: the new line goes on top and "A="
    // remains. Reading takes the first match, so the order decides that "ny" is found.
    EXPECT_EQ(ini.Lines(), (QStringList{"[S]", "A=ny", "A=", "B=2"}));
    EXPECT_EQ(ini.ReadString("S", "A", "d"), QString("ny"));
}

TEST(IniStrListTest, ReadSection) {
    const TIniStrList ini = fra({"[S]", "B=2", "uden lighedstegn", "A=1", "", "C=3"});
    QStringList names{"gammelt"};
    ini.ReadSection("s", names);
    // The old content of the list is dropped, names come in line order, a line without an equals
    // sign gives an empty name, and the empty line ends the section before C.
    EXPECT_EQ(names, (QStringList{"B", "", "A"}));
    ini.ReadSection("Mangler", names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(IniStrListTest, EraseSection) {
    struct Case {
        QStringList before;
        const char* section;
        QStringList after;
    };
    // A section runs to its empty line or the end of the list. Erasing a later section also takes
    // one empty line, so [A] and [C] end up with one between them, not two, and no empty line is
    // left at the end.
    const Case cases[] = {
        {{"[A]", "x=1", "", "[B]", "y=2"},
         "A",
         {"", "[B]", "y=2"}}, // first section: its empty line stays first
        {{"[A]", "x=1", "", "[B]", "y=2"}, "b", {"[A]", "x=1"}},
        {{"[A]", "x=1", "", "[B]", "y=2", "", "[C]", "z=3"}, "B", {"[A]", "x=1", "", "[C]", "z=3"}},
        {{"[A]", "x=1", "", "løs=linje"}, "A", {"", "løs=linje"}},
    };
    for (const Case& c : cases) {
        TIniStrList ini = fra(c.before);
        ini.EraseSection(c.section);
        EXPECT_EQ(ini.Lines(), c.after) << c.section;
        EXPECT_TRUE(ini.Modified);
    }
}

TEST(IniStrListTest, FileRoundTripInAnsiWithCrLf) {
    test::TempEnvironment env;
    // The input mixes CRLF, LF and a lone CR, and each ends a line; saving writes CRLF throughout.
    // The byte F8 is ø and E5 is å in the ANSI code page.
    const QString path =
        env.writeFile("ini.dat", "[KredGrp\\Udland]\r\nNavn=F\xf8rste\nTom=\r\n\r\n[B]\rX=1\r\n");
    TIniStrList ini;
    ini.LoadFromFile(path);
    EXPECT_EQ(ini.Lines(),
              (QStringList{"[KredGrp\\Udland]", QString::fromUtf8("Navn=Første"), "Tom=", "", "[B]", "X=1"}));
    EXPECT_FALSE(ini.Modified);
    ini.WriteString("B", "Y", QString::fromUtf8("å"));
    EXPECT_TRUE(ini.Modified);
    ini.SaveToFile(path);
    EXPECT_FALSE(ini.Modified);
    EXPECT_EQ(env.readFile("ini.dat"),
              QByteArray("[KredGrp\\Udland]\r\nNavn=F\xf8rste\r\nTom=\r\n\r\n[B]\r\nY=\xe5\r\nX=1\r\n"));
    TIniStrList missing;
    EXPECT_THROW(missing.LoadFromFile(env.root() + "mangler.dat"), FileError);
}

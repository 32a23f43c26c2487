// The item file's lookup of an item number, as the set properties check the webshop's items.
#include <gtest/gtest.h>

#include <QDir>

#include "cards_items/item_file.h"
#include "common/fixture.h"
#include "foundation/codepage.h"

using namespace kvist;

TEST(VareFindesTest, MatchesTheFirstFieldOfARecordExactly) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder();
    EXPECT_FALSE(VareFindes(mappe, "FRAGT")) << "no item file";
    env.writeFile("data/varer.dat", toAnsi(QString::fromUtf8("FRAGT,Fragt,,,\r\n"
                                                             "\"Æ 10\",Æbler,,,\r\n"
                                                             "GEBYR,\"Gebyr, kort\"\r"
                                                             "  PANT  ,Pant\n")));
    struct Sag {
        const char* varenr;
        bool findes;
    };
    const Sag sager[] = {
        {"FRAGT", true},  {"GEBYR", true}, {"PANT", true},   // lines end in CR LF, CR or LF
        {"Æ 10", true},                                      // Windows-1252 and quoted
        {"fragt", false}, {"FRAG", false}, {"Fragt", false}, // not another case, a prefix or field 1
        {"", false},
    };
    for (const Sag& s : sager)
        EXPECT_EQ(VareFindes(mappe, QString::fromUtf8(s.varenr)), s.findes) << s.varenr;
}

TEST(VareFindesTest, AFolderInThePlaceOfTheFileHoldsNoItems) {
    test::TempEnvironment env;
    ASSERT_TRUE(QDir().mkpath(env.dataFolder() + "varer.dat"));
    EXPECT_FALSE(VareFindes(env.dataFolder(), "FRAGT"));
}

// Every reader of an item's fields indexes up to the flags in field 31: a short, damaged or empty
// record comes whole, a longer one keeps its extra fields.
TEST(VarepostfelterTest, EveryRecordComesWithItsFlagField) {
    struct Sag {
        QString linje;
        qsizetype antal;
        const char* flag;
    };
    const QString lang = "A" + QString(",x").repeated(39);
    const Sag sager[] = {
        {"", 32, "001"},                   // empty line
        {"A,Æble,,,5", 32, "011"},         // no flags: rebuilt from the prices
        {"A,Æble,110", 32, "110"},         // short with flags: they move to field 31
        {"A" + QString(",").repeated(30) + ",101", 32, "101"}, // whole
        {lang, 40, "x"},                    // longer without flags: kept as it is
    };
    for (const Sag& s : sager) {
        const QStringList f = Varepostfelter(s.linje);
        ASSERT_EQ(f.size(), s.antal) << s.linje.toStdString();
        EXPECT_EQ(f.at(31), QString::fromUtf8(s.flag)) << s.linje.toStdString();
    }
}

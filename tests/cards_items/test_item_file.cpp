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

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>
#include <random>

#include "foundation/text_lists.h"

using namespace kvist;

TEST(SortedTextListTest, DanishOrderWithoutDuplicates) {
    SortedTextList l;
    for (const char16_t* t : {u"Øst", u"aarhus", u"Zulu", u"Æble", u"beta", u"Åby", u"ALFA", u"Beta", u""})
        l.add(QString::fromUtf16(t));
    // "Beta" equals "beta" without regard to case and is not added again; æ, ø, å come after z,
    // and a double "aa" counts as å, as Danish dictionaries sort it.
    EXPECT_EQ(l.lines().join(QLatin1Char('|')), QStringLiteral("|ALFA|beta|Zulu|Æble|Øst|Åby|aarhus"));
    EXPECT_EQ(l.indexOf(QStringLiteral("BETA")), 2);
    EXPECT_EQ(l.indexOf(QStringLiteral("gamma")), -1);
    EXPECT_EQ(l.add(QStringLiteral("ZULU")), 3);
    EXPECT_EQ(l.count(), 8);
}

TEST(SortedTextListTest, FindGivesInsertPositionAndRemoveWorks) {
    SortedTextList l;
    l.setLines({"30", "10", "20", "10"});
    EXPECT_EQ(l.lines(), (QStringList{"10", "20", "30"}));
    int i = -1;
    EXPECT_FALSE(l.find(QStringLiteral("25"), &i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(l.find(QStringLiteral("30"), &i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(l.remove(QStringLiteral("20")));
    EXPECT_FALSE(l.remove(QStringLiteral("20")));
    EXPECT_EQ(l.lines(), (QStringList{"10", "30"}));
}

// Numbers (texts of digits alone) are compared without the collator: the order and the equality
// must be the collator's own, leading zeros, prefixes and lengths included, also against texts
// that are not digits alone.
TEST(SortedTextListTest, NumbersSortAsTheDanishCollationSortsThem) {
    QCollator dansk(QLocale(QLocale::Danish, QLocale::Denmark));
    dansk.setCaseSensitivity(Qt::CaseInsensitive);
    dansk.setNumericMode(false);
    const auto fortegn = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    QStringList tekster{"0", "00", "007", "1", "10", "100000", "99", "9", "4294967295", "42949672950", "",
                        "1a", "a1", "1 ", " 1", "-1", "1,5", "١"};
    std::mt19937 rnd(7);
    for (int i = 0; i < 400; ++i) {
        QString t;
        for (int n = int(rnd() % 11); n >= 0; --n)
            t += QChar(u'0' + int(rnd() % 10));
        tekster << t;
    }
    for (const QString& a : tekster)
        for (const QString& b : tekster)
            ASSERT_EQ(compareTextDanish(a, b), fortegn(dansk.compare(a, b))) << a.toStdString() << " / " << b.toStdString();
    // A list given in order is taken as it is; one out of order is sorted all the same.
    SortedTextList l;
    l.setLines({"100001", "100002", "99", "100001", "5"});
    EXPECT_EQ(l.lines(), (QStringList{"100001", "100002", "5", "99"}));
}

TEST(HashedTextListTest, NameValueLookups) {
    HashedTextList l;
    l.append(QStringLiteral("101=\"Tekst 1\",\"\""));
    l.append(QStringLiteral("102=a=b"));
    l.append(QStringLiteral("Ab=x"));
    EXPECT_EQ(l.value(QStringLiteral("101")), QStringLiteral("\"Tekst 1\",\"\""));
    EXPECT_EQ(l.value(QStringLiteral("102")), QStringLiteral("a=b")); // only the first '=' separates
    EXPECT_EQ(l.value(QStringLiteral("aB")), QStringLiteral("x"));
    EXPECT_EQ(l.value(QStringLiteral("999")), QString());

    l.setValue(QStringLiteral("102"), QStringLiteral("ny"));
    l.setValue(QStringLiteral("103"), QStringLiteral("tre"));
    EXPECT_EQ(l.count(), 4);
    EXPECT_EQ(l.at(1), QStringLiteral("102=ny"));
    EXPECT_EQ(l.indexOfName(QStringLiteral("103")), 3);

    // Removing a line moves the later ones up; the index follows.
    EXPECT_TRUE(l.removeName(QStringLiteral("101")));
    EXPECT_EQ(l.indexOfName(QStringLiteral("103")), 2);
    EXPECT_EQ(l.indexOfName(QStringLiteral("101")), -1);

    l.setLines({"5=a", "5=b", "6=c"});
    EXPECT_EQ(l.value(QStringLiteral("5")), QStringLiteral("a")); // the first of equal names
    l.clear();
    EXPECT_EQ(l.indexOfName(QStringLiteral("6")), -1);
}

TEST(NavnVaerdiLinjerTest, NameMatchesWithoutCaseAndValueKeepsItsEqualsSigns) {
    const QStringList linjer{"uden lighedstegn", "Etiket_1=a,b", "=tomt navn", "Navn=x=y", "navn=anden"};
    EXPECT_EQ(NavnIndeks(linjer, "NAVN"), 3); // the first of two, letter case ignored
    EXPECT_EQ(NavnIndeks(linjer, "etiket_1"), 1);
    EXPECT_EQ(NavnIndeks(linjer, ""), 2);
    EXPECT_EQ(NavnIndeks(linjer, "uden lighedstegn"), -1); // a line without "=" has no name
    EXPECT_EQ(NavnIndeks(linjer, "Etiket"), -1);
    EXPECT_EQ(VaerdiILinje(linjer[3]), QStringLiteral("x=y"));
    EXPECT_EQ(VaerdiILinje(linjer[2]), QStringLiteral("tomt navn"));
    EXPECT_EQ(VaerdiILinje(linjer[0]), QString());
}

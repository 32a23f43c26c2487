#include <gtest/gtest.h>

#include "foundation/codepage.h"
#include "foundation/scramble.h"

using namespace kvist;

namespace {

struct ScrambleCase {
    const char* navn;
    QString tekst;
    QString forventet;
};

// Each expected text is the counted string (length byte, text, padding) taken two bytes at a time,
// low byte first, plus 27431, in five digits.
const ScrambleCase kScrambleCases[] = {
    // [3 'a' 'b' 'c' 'a' 'b' 'c' 'a' 'b' 'c']: padded to 10 bytes with the text repeated.
    {"tre tegn", QStringLiteral("abc"), QStringLiteral("5226652873526165236252873")},
    // Windows-1252 bytes: æ E6, ø F8, å E5.
    {"danske bogstaver", QStringLiteral("æøå"), QStringLiteral("8631486303911498654086303")},
    // One character repeated nine times.
    {"et tegn", QStringLiteral("x"), QStringLiteral("5815258271582715827158271")},
    // Nine characters: L + 1 = 10 bytes, nothing to pad.
    {"ni tegn", QStringLiteral("Kodeord12"), QStringLiteral("4664053142559485314540280")},
    // Eight characters: L + 2 = 10 bytes, the last one the first character again.
    {"otte tegn", QStringLiteral("hemmelig"), QStringLiteral("5406355436533965441954158")},
    // Ten characters: 12 bytes, not repeated, the spare byte 0.
    {"ti tegn", QStringLiteral("0123456789"), QStringLiteral("397294028040794413084182227488")},
};

} // namespace

TEST(ScrambleTextTest, FixedExamples) {
    for (const ScrambleCase& c : kScrambleCases) {
        SCOPED_TRACE(c.navn);
        EXPECT_EQ(ScrambleText(c.tekst), c.forventet);
        EXPECT_EQ(UnscrambleText(c.forventet), c.tekst);
    }
}

TEST(ScrambleTextTest, EmptyTextIsPaddedWithTickDigits) {
    // [0 '1' '2' '3' '4' '5' '1' '2' '3' '4']
    EXPECT_EQ(ScrambleText(QString(), 12345u), QStringLiteral("3997540537410514028040794"));
    // Different tick counts give different forms that all read back as the empty text.
    for (quint32 ticks : {0u, 7u, 12345u, 4294967295u}) {
        const QString s = ScrambleText(QString(), ticks);
        EXPECT_EQ(s.size(), 25) << ticks;
        EXPECT_EQ(UnscrambleText(s), QString()) << ticks;
    }
    EXPECT_NE(ScrambleText(QString(), 111u), ScrambleText(QString(), 222u));
    EXPECT_EQ(UnscrambleText(ScrambleText(QString())), QString());
}

TEST(ScrambleTextTest, GroupCountFollowsLength) {
    const struct {
        int laengde;
        int grupper;
    } cases[] = {{0, 5}, {1, 5}, {3, 5}, {8, 5}, {9, 5}, {10, 6}, {11, 6}, {12, 7}, {254, 128}, {255, 128}};
    for (const auto& c : cases) {
        const QString s = ScrambleText(QString(c.laengde, QLatin1Char('k')), 99u);
        EXPECT_EQ(s.size(), c.grupper * 5) << c.laengde;
        for (QChar ch : s)
            ASSERT_TRUE(ch.isDigit()) << c.laengde;
    }
}

TEST(ScrambleTextTest, RoundTripsEveryLength) {
    for (int laengde = 0; laengde <= 255; ++laengde) {
        QString tekst;
        for (int i = 0; i < laengde; ++i)
            tekst += QChar(u"AbæØå€1 -"[i % 9]);
        EXPECT_EQ(UnscrambleText(ScrambleText(tekst, 4711u)), tekst) << laengde;
    }
}

TEST(ScrambleTextTest, RoundTripsEveryCharacterOfTheCodePage) {
    QByteArray bytes;
    for (int b = 0x01; b <= 0xFF; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue; // undefined in Windows-1252
        bytes += char(b);
    }
    const QString alle = fromAnsi(bytes);
    for (qsizetype start = 0; start < alle.size(); start += 100) {
        const QString tekst = alle.mid(start, 100);
        EXPECT_EQ(UnscrambleText(ScrambleText(tekst)), tekst) << start;
    }
}

TEST(ScrambleTextTest, LongTextIsCutTo255) {
    const QString lang(300, QLatin1Char('z'));
    EXPECT_EQ(UnscrambleText(ScrambleText(lang)), lang.left(255));
}

TEST(UnscrambleTextTest, GroupThatIsNoNumberRepeatsThePreviousOne) {
    // Length 5 and 'a', then 'b' 'c', then a spoiled group that stores 'b' 'c' again.
    const int forste = 5 + 256 * 'a' + 27431;
    const QString t = QString::number(forste) + QStringLiteral("52873") + QStringLiteral("?????");
    EXPECT_EQ(UnscrambleText(t), QStringLiteral("abcbc"));
}

TEST(UnscrambleTextTest, ShortOrEmptyInputGivesBlanksOrNothing) {
    EXPECT_EQ(UnscrambleText(QString()), QString::fromLatin1(" ").repeated(32));
    // One group giving length 4 and 'Q': the rest of the counted string is the buffer's blanks.
    const QString s = QString::number(4 + 256 * 'Q' + 27431);
    EXPECT_EQ(UnscrambleText(s), QStringLiteral("Q   "));
    // A trailing part shorter than a group is ignored.
    EXPECT_EQ(UnscrambleText(QStringLiteral("5226652873526165236252873") + QStringLiteral("123")),
              QStringLiteral("abc"));
}

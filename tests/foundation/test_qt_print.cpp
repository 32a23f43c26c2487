/*
 * Pins down how GoogleTest prints QString, QByteArray and QStringList, first through PrintToString
 * and then in the message of a comparison made to fail.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// A failed comparison of Qt's texts shows the texts, Danish letters as they are, where it showed
// the objects' bytes.

namespace {

// The literal "k\xE6" "de\x7F" is split because a hex escape swallows each hex digit after it, and
// d and e are hex digits.
TEST(QtTekstUdskriftTest, TextsPrintAsTextsWithOnlyWhatWouldNotShowEscaped) {
    const struct {
        std::string udskrevet;
        const char* forventet;
    } tilfaelde[] = {
        {testing::PrintToString(QStringLiteral("Ærø Tømrer")), "\"Ærø Tømrer\""},
        {testing::PrintToString(QStringLiteral("a\"b\\c\nd\re\tf") + QChar(1)), R"("a\"b\\c\nd\re\tf\x01")"},
        {testing::PrintToString(QString()), "\"\""},
        {testing::PrintToString(QByteArray("k\xE6" "de\x7F")), R"("k\xE6de\x7F")"},
        {testing::PrintToString(QStringList{QStringLiteral("1"), QStringLiteral("Åby")}), "{\"1\", \"Åby\"}"},
        {testing::PrintToString(QStringList()), "{}"},
    };
    for (const auto& t : tilfaelde)
        EXPECT_EQ(t.udskrevet, t.forventet);
}

TEST(QtTekstUdskriftTest, AFailedComparisonNamesBothTexts) {
    // The macro passes only if the inner comparison fails exactly once with a message containing
    // the given text.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("Hansen"), QStringLiteral("Jensen & Søn")),
                            "\"Jensen & Søn\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList{QStringLiteral("Kunder")}, QStringList{}), "{\"Kunder\"}");
}

} // namespace

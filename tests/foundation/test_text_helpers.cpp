#include <gtest/gtest.h>

#include "foundation/codepage.h"
#include "foundation/text_helpers.h"

#include <QFont>
#include <QFontMetrics>

using namespace kvist;

TEST(TextHelpersTest, ReplaceCount) {
    int n = 0;
    EXPECT_EQ(ReplaceCount("aXbxc", "x", "-", ReplaceAll, n), "aXb-c");
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ReplaceCount("aXbxc", "x", "-", ReplaceAll | ReplaceIgnoreCase, n), "a-b-c");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ReplaceCount("xxx", "x", "xx", 0, n), "xxxx");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(ReplaceCount("abc", "", "z", ReplaceAll, n), "abc");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(ReplaceChar("1,5", u',', u'.'), "1.5");
}

TEST(TextHelpersTest, CaseOfFirstChar) {
    EXPECT_EQ(UpperFirstChar("ærø"), "Ærø");
    EXPECT_EQ(LowerFirstChar("ÅBEN"), "åBEN");
    EXPECT_EQ(UpperFirstChar(""), "");
}

TEST(TextHelpersTest, OemDanishToAnsi) {
    const QByteArray oem("\x86\x8F\x91\x92\x9B\x9D!", 7);
    EXPECT_EQ(OemDanishToAnsi(oem), toAnsi("åÅæÆøØ!"));
    EXPECT_EQ(OemDanishToAnsi(fromAnsi(oem)), "åÅæÆøØ!");
}

TEST(TextHelpersTest, RemovingAndCutting) {
    EXPECT_EQ(RemoveChars("DK 12 34", " "), "DK1234");
    EXPECT_EQ(RemoveFileNameChars("a\\b/c:d*e?f\"g<h>i|j"), "abcdefghij");
    EXPECT_EQ(FjernSpecialtegn("Fakt. nr (ø-å),/æ Ø"), "FaktnrØ");
    EXPECT_EQ(TilEnLinje("a\r\nb"), "a, b");
    EXPECT_EQ(FjernSidsteTegn("abcdef", 2), "abcd");
    EXPECT_EQ(FjernSidsteTegn("ab", 5), "");
    QStringList lines{"abc;", "de;"};
    FjernSidsteTegnILinjer(lines, 1);
    EXPECT_EQ(lines, (QStringList{"abc", "de"}));
    EXPECT_EQ(GentagTegn(3, u'-'), "---");
    EXPECT_EQ(GentagTegn(0, u'-'), "");
    EXPECT_EQ(GentagTegn(-2, u'-'), "");
}

TEST(TextHelpersTest, TilpasTekst) {
    const struct {
        const char* text;
        int width, alignment;
        const char* suffix;
        char fill;
        const char* result;
    } cases[] = {
        {"Konto", 3, 0, "", ' ', "Ko."},        {"Konto", 9, 2, "", ' ', "  Konto  "},
        {"Konto", 8, 2, "|", '.', ".Konto..|"}, {"Konto", 7, 1, "", '0', "00Konto"},
        {"Konto", 7, 0, ";", ' ', "Konto  ;"},  {"Konto", 0, 0, ";", ' ', ""},
        {"Konto", 5, 0, "", ' ', "Konto"},
        // Figures are never cut: an amount, a serial number, a quantity, a percentage.
        {"881.693,00", 9, 1, "", ' ', "881.693,00"}, {"-1.234.567.890,12", 9, 1, "|", ' ', "-1.234.567.890,12|"},
        {"149000", 4, 1, "", ' ', "149000"},          {"12,5 %", 4, 0, "", ' ', "12,5 %"},
        {"1.000", 5, 1, "", ' ', "1.000"},            {"881.693,00", 0, 1, "", ' ', ""},
        // Texts with figures in them are texts.
        {"Faktura 1043", 8, 0, "", ' ', "Faktura."}, {"12-03-2025", 6, 0, "", ' ', "12-03."},
        {"1,2,3", 3, 0, "", ' ', "1,."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TilpasTekst(c.text, c.width, c.alignment, c.suffix, QLatin1Char(c.fill)), c.result)
            << c.text;
}

TEST(TextHelpersTest, VenstreHoejreTekst) {
    EXPECT_EQ(VenstreHoejreTekst("Dato", "Side 1", 15), "Dato     Side 1");
    EXPECT_EQ(VenstreHoejreTekst("Lang venstre tekst", "Hoejre", 10), "LangHoejre");
    EXPECT_EQ(VenstreHoejreTekst("ab", "0123456789", 10), "ab        "); // too long: not written
}

TEST(TextHelpersTest, TekstFoerCifreAndHasOperator) {
    EXPECT_EQ(TekstFoerCifre("Nordbank 1234 5678"), "Nordbank");
    EXPECT_EQ(TekstFoerCifre(" Nordbank "), "Nordbank");
    EXPECT_TRUE(HasOperator("12+3"));
    EXPECT_TRUE(HasOperator("-12-3"));
    EXPECT_FALSE(HasOperator("-12"));
    EXPECT_TRUE(HasOperator("10:2"));
    EXPECT_FALSE(HasOperator("1.234,50"));
    EXPECT_FALSE(HasOperator("-" + QString(100, u'1') + "+1")); // beyond the 100 characters looked at
}

TEST(TextHelpersTest, Addresses) {
    const QStringList plain{"Lille Torv 4, 2. th", "8000 Aarhus C"};
    EXPECT_EQ(DelVejOgNummer(plain, false), "Lille Torv");
    EXPECT_EQ(DelVejOgNummer(plain, true), "4, 2. th");
    EXPECT_EQ(DelPostnrOgBy(plain, true), "8000");
    EXPECT_EQ(DelPostnrOgBy(plain, false), "Aarhus C");
    const QStringList att{"Att.: Bogholderiet", "Vestergade 12", "5000 Odense C", "Danmark"};
    EXPECT_EQ(DelVejOgNummer(att, false), "Vestergade");
    EXPECT_EQ(DelVejOgNummer(att, true), "12");
    EXPECT_EQ(DelPostnrOgBy(att, true), "5000"); // the last line is no postcode line
    EXPECT_EQ(DelPostnrOgBy(att, false), "Odense C");
    EXPECT_EQ(DelVejOgNummer({}, true), "");
    EXPECT_EQ(DelVejOgNummer({"Att.: Nogen"}, true), "");
    EXPECT_EQ(DelPostnrOgBy({"Danmark"}, true), "");
}

TEST(TextHelpersTest, FitTextToBox) {
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QString text = QStringLiteral("Dette er en lang tekst som ikke kan stå i en lille boks");
    const int line = fm.height();
    const int width = fm.horizontalAdvance(QStringLiteral("Dette er en lang"));
    const QString fitted = FitTextToBox(text, fm, 2 * line, width, line);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(text.startsWith(fitted.chopped(3)));
    EXPECT_LT(fitted.size(), text.size());
    // A text that fits is left whole.
    EXPECT_EQ(FitTextToBox(QStringLiteral("Kort"), fm, 3 * line, width, line), "Kort");
}

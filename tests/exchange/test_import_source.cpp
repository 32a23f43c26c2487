// Reading an import source: splitting lines by separator and text qualifier, empty and skipped
// lines, and the lines that stop the loading.
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "exchange/import_source.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"

namespace kvist {
namespace {

// Pins how one line of text becomes fields and how a whole file becomes a TImportKilde. The
// splitter DelKildelinje is run on plain strings first; after that IndlaesImportKilde is run on
// files written to a temporary environment, with the file, separator and skip count given in a
// TKildeValg. Lines that are read land in Linjer, with their places in the file in Linjenumre. A
// file that cannot be read comes back as a KvistError, and its exact text is part of what is
// checked, since it names the file and, for a bad line, the line number.
TEST(ImportSourceTest, SplitsLinesByTheSeparatorAndQualifierRules) {
    struct Tilfaelde {
        const char* navn;
        QString linje;
        // An index, not a character: ImportAfgraenser turns it into one. The rows below use 0 for
        // comma, 1 for semicolon and 2 for tab.
        int afgraenser;
        bool citat;
        QStringList felter;
    };
    // The qualifier flag changes more than the quotes. With it on, a blank outside quotes ends a
    // field and a run of tabs counts as one break, so "a\t\tb" gives two fields; with it off the
    // same text gives three. Two commas give an empty field even with it on, while a comma at the
    // end of the line adds none.
    const std::vector<Tilfaelde> tilfaelde{
        {"semikolon uden kvalifikator", QStringLiteral("a;\"b;c\";d"), 1, false,
         {QStringLiteral("a"), QStringLiteral("\"b"), QStringLiteral("c\""), QStringLiteral("d")}},
        {"semikolon med kvalifikator", QStringLiteral("a;\"b;c\";d"), 1, true,
         {QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("d")}},
        {"ucitéret blanktegn afslutter feltet", QStringLiteral("Lille Torv,2100"), 0, true,
         {QStringLiteral("Lille"), QStringLiteral("Torv"), QStringLiteral("2100")}},
        {"uden kvalifikator bevares blanktegn", QStringLiteral("Lille Torv,2100"), 0, false,
         {QStringLiteral("Lille Torv"), QStringLiteral("2100")}},
        {"to tabulatorer med kvalifikator giver intet tomt felt", QStringLiteral("a\t\tb"), 2, true,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"to tabulatorer uden kvalifikator bevarer det tomme felt", QStringLiteral("a\t\tb"), 2, false,
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"to kommaer giver et tomt felt", QStringLiteral("a,,b"), 0, true,
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"komma til sidst giver intet felt", QStringLiteral("a,b,"), 0, true, {QStringLiteral("a"), QStringLiteral("b")}},
        {"dobbelt citationstegn er ét", QStringLiteral("\"sagde \"\"hej\"\"\",2"), 0, true,
         {QStringLiteral("sagde \"hej\""), QStringLiteral("2")}},
        {"tabulator med komma i feltet", QStringLiteral("1,5\tx"), 2, true, {QStringLiteral("1,5"), QStringLiteral("x")}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        QStringList felter;
        EXPECT_TRUE(DelKildelinje(t.linje, ImportAfgraenser(t.afgraenser), t.citat, felter)) << t.navn;
        EXPECT_EQ(felter, t.felter) << t.navn;
    }
    QStringList felter;
    // False means a quote was opened and the line ended before it was closed. The comma is passed
    // directly here, without an index.
    EXPECT_FALSE(DelKildelinje(QStringLiteral("1,\"åben"), u',', true, felter));
}

TEST(ImportSourceTest, DropsEmptyLinesBeforeSkippingAndKeepsTheFileLineNumbers) {
    test::TempEnvironment env;
    const QString fil = env.writeFile(QStringLiteral("kilde.csv"),
                                      toAnsi(QStringLiteral("\r\nOverskrift\r\n  \r\nNavn;Beløb\r\nÆble;1,5\r\nPære;2\n")));
    TKildeValg valg;
    valg.Fil = fil;
    valg.Afgraenser = 1;
    valg.Udelad = 2;
    const TImportKilde kilde = IndlaesImportKilde(valg);
    ASSERT_EQ(kilde.Antal(), 2);
    EXPECT_EQ(kilde.Linjer[0], (QStringList{QStringLiteral("Æble"), QStringLiteral("1,5")}));
    EXPECT_EQ(kilde.Linjenumre, (std::vector<int>{5, 6}));
    EXPECT_EQ(kilde.MaksFelter, 2);
    // Field numbers count from 1, and a number past the end of the line gives an empty text
    // instead of an error.
    EXPECT_EQ(KildeVaerdi(kilde.Linjer[1], 2), QStringLiteral("2"));
    EXPECT_EQ(KildeVaerdi(kilde.Linjer[1], 3), QString());
    EXPECT_EQ(FeltnrAfTekst(QStringLiteral("0")), 0);
    EXPECT_EQ(FeltnrAfTekst(QStringLiteral("x")), 0);
    EXPECT_EQ(FeltnrAfTekst(QStringLiteral("12")), 12);
}

// A source that begins with the UTF-8 byte-order mark is read as UTF-8, the mark no part of its
// first field; without the mark the same bytes are Windows-1252; bytes after the mark that are no
// UTF-8 stop the loading with the file named.
TEST(ImportSourceTest, AByteOrderMarkMeansUtf8) {
    test::TempEnvironment env;
    const QByteArray utf8 = QStringLiteral("Kørsel;\"Æbler og pærer\";€12,50\r\n").toUtf8();
    TKildeValg valg;
    valg.Afgraenser = 1;
    valg.Fil = env.writeFile(QStringLiteral("bom.csv"), "\xEF\xBB\xBF" + utf8);
    TImportKilde kilde = IndlaesImportKilde(valg);
    ASSERT_EQ(kilde.Antal(), 1);
    EXPECT_EQ(kilde.Linjer[0], (QStringList{QStringLiteral("Kørsel"), QStringLiteral("Æbler og pærer"),
                                            QStringLiteral("€12,50")}));
    // The euro sign is the single byte 0x80 in Windows-1252 but a control character in Latin-1, so
    // this line tells the two code pages apart.
    valg.Fil = env.writeFile(QStringLiteral("ansi.csv"), toAnsi(QStringLiteral("Kørsel;€\r\n")));
    kilde = IndlaesImportKilde(valg);
    EXPECT_EQ(kilde.Linjer[0], (QStringList{QStringLiteral("Kørsel"), QStringLiteral("€")}));
    // 0xF8 is ø in Windows-1252 and cannot occur in UTF-8, so the mark promises one encoding and
    // the bytes are in the other.
    valg.Fil = env.writeFile(QStringLiteral("halv.csv"), QByteArray("\xEF\xBB\xBFK\xF8rsel;1\r\n"));
    try {
        IndlaesImportKilde(valg);
        ADD_FAILURE() << "bytes that are no UTF-8 after the mark were read";
    } catch (const KvistError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Filen %1 begynder med mærket for UTF-8").arg(valg.Fil)))
            << e.message().toStdString();
    }
}

TEST(ImportSourceTest, ALineThatCannotBeReadStopsTheLoadingWithFileAndLine) {
    test::TempEnvironment env;
    struct Tilfaelde {
        QByteArray bytes;
        QString slutning;
        qint64 medNuller = 0; // the file made this long by a hole of zeros after the bytes
    };
    const QString nul = QStringLiteral("linjen indeholder et tegn, der ikke kan indlæses (kode 0).");
    const std::vector<Tilfaelde> tilfaelde{
        {QByteArray("1,ok\r\n2,\"ikke afsluttet\r\n3,ok\r\n"), QStringLiteral("linje 2: et citationstegn er ikke afsluttet.")},
        {QByteArray("1,ok\r\n\r\n3,x\0y\r\n", 15), QStringLiteral("linje 3: ") + nul},
        // Zeros only read as blank lines, so the source once gave no lines and no word.
        {QByteArray(4096, '\0'), QStringLiteral("linje 1: ") + nul},
        {QByteArray("1,ok\r\n\r\n3,ok\r"), QStringLiteral("linje 4: ") + nul, qint64(2) << 30},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const QString fil = env.writeFile(QStringLiteral("fejl.csv"), t.bytes);
        // 2 << 30 is 2,147,483,648 bytes, one more than a signed 32-bit int can hold. Growing the
        // file fills it with zeros without building them in memory first.
        if (t.medNuller > 0) ASSERT_TRUE(QFile(fil).resize(t.medNuller));
        TKildeValg valg;
        valg.Fil = fil;
        try {
            IndlaesImportKilde(valg);
            ADD_FAILURE() << "no error for " << t.slutning.toStdString();
        } catch (const KvistError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Filen %1, %2").arg(fil, t.slutning));
        }
    }
    TKildeValg mangler;
    mangler.Fil = env.root() + QStringLiteral("findes-ikke.csv");
    try {
        IndlaesImportKilde(mangler);
        ADD_FAILURE();
    } catch (const KvistError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kvistborg kan ikke finde filen %1.").arg(mangler.Fil));
    }
}

// A source file whose name a restore gave back in lower case is read from that file.
TEST(ImportSourceTest, ASourceIsFoundInAnyLetterCase) {
    test::TempEnvironment env;
    const QString fil = env.writeFile(QStringLiteral("ordrer.csv"), "1,Skrue\r\n");
    TKildeValg valg;
    valg.Fil = env.root() + QStringLiteral("Ordrer.csv");
    const TImportKilde kilde = IndlaesImportKilde(valg);
    // The result carries the name found on disk, not the spelling asked for in the settings.
    EXPECT_EQ(kilde.Fil, fil);
    ASSERT_EQ(kilde.Antal(), 1);
}

} // namespace
} // namespace kvist

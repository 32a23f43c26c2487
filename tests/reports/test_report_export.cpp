// Saving a report: the open journal's lines with readable dates as comma text (Windows-1252, CR LF)
// or as a workbook of typed cells, chosen by the file name; a failed write leaves the file as it was.
#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "ledger/journal.h"
#include "reports/journal_example.h"
#include "reports/list_export.h"
#include "reports/report_lines.h"
#include "reports/workbook_reader.h"

using namespace kvist;

namespace {

class RapportEksportTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        test::FyldKladde(kladde, test::Eksempellinjer());
        rapport.Rapportart = ArtAabenKladde;
        rapport.Rapporttitel = rapport.Vinduestitel = QStringLiteral("Kassekladde");
        rapport.Kladdekilde = test::EksempelKilde(kladde, mappe);
        ud = env.root() + QStringLiteral("eksport/");
        QDir().mkpath(ud);
    }
    void TearDown() override {
        setAtomicWriteFailBeforeCommitForTests(false);
        KladdeIMappeTest::TearDown();
    }

    TRapport rapport;
    QString ud;
};

} // namespace

TEST_F(RapportEksportTest, JournalAsCommaTextBytes) {
    rapport.GemRapport(ud + "kladde.txt");
    EXPECT_EQ(test::laesFil(ud + "kladde.txt"),
              QByteArray("02-01-2024,12,Kontantsalg,Kasse,\"1.250,00\",1000,U25,,0,\r\n"
                         "03-01-2024,13,\"Husleje januar 2024\",Bank,\"-8.000,00\",3400,I25,,0,7\r\n"
                         "04-01-2024,14,K\xF8rsel,Bank,\"500,00\",100001,,F17,0,\r\n"));
    // The export is no save of the journal.
    EXPECT_TRUE(QDir(mappe).entryList(QDir::Files).isEmpty());

    // An empty journal gives an empty file.
    kladde.ToemKladde();
    rapport.GemRapport(ud + "tom.txt");
    EXPECT_TRUE(QFile::exists(ud + "tom.txt"));
    EXPECT_EQ(test::laesFil(ud + "tom.txt"), QByteArray());
}

// Every field its own cell: dates as dates, amounts and numbers as numbers, the rest as text; a
// text with blanks stays one cell.
TEST_F(RapportEksportTest, JournalAsWorkbookCells) {
    rapport.GemRapport(ud + "kladde.xlsx");
    const QStringList celler = test::LaesProjektmappe(ud + "kladde.xlsx");
    const QStringList forventet = {
        "A1|n|dato|45293", "B1|n||12",     "C1|s||Kontantsalg",         "D1|s||Kasse", "E1|n||1250",
        "F1|n||1000",      "G1|s||U25",    "I1|n||0",                   "A2|n|dato|45294", "B2|n||13",
        "C2|s||Husleje januar 2024",       "D2|s||Bank",                "E2|n||-8000", "F2|n||3400",
        "G2|s||I25",       "I2|n||0",      "J2|n||7",                   "A3|n|dato|45295", "B3|n||14",
        QString::fromUtf8("C3|s||Kørsel"), "D3|s||Bank",                "E3|n||500",   "F3|n||100001",
        "H3|s||F17",       "I3|n||0"};
    EXPECT_EQ(celler, forventet);
}

// The name alone chooses: "xlsx" anywhere, in small letters, makes a workbook.
TEST(EksportnavnTest, XlsxAnywhereInSmallLetters) {
    for (const auto& [navn, excel] : {std::pair{"liste.xlsx", true}, std::pair{"liste.xlsx.txt", true},
                                      std::pair{"LISTE.XLSX", false}, std::pair{"liste.txt", false},
                                      std::pair{"xlsx", true}})
        EXPECT_EQ(ErExcelNavn(QString::fromLatin1(navn)), excel) << navn;
}

TEST(ExcelCelleTest, FieldsAreTyped) {
    using A = TExcelCelle::Art;
    struct Tilfaelde {
        const char* felt;
        A art;
        double tal;
    };
    const Tilfaelde tilfaelde[] = {
        {"1.234,50", A::Tal, 1234.5}, {"1.5", A::Tal, 15},         {"-8.000,00", A::Tal, -8000},
        {"12-05-2013", A::Dato, EncodeDate(2013, 5, 12)},           {"ABC 12", A::Tekst, 0},
        {"U25", A::Tekst, 0},         {"", A::Tekst, 0},           {"1e999", A::Tekst, 0},
    };
    for (const Tilfaelde& t : tilfaelde) {
        const TExcelCelle c = ExcelCelle(QString::fromLatin1(t.felt));
        EXPECT_EQ(c.art, t.art) << t.felt;
        if (t.art != A::Tekst) { EXPECT_DOUBLE_EQ(c.tal, t.tal) << t.felt; }
        EXPECT_EQ(c.tekst, QString::fromLatin1(t.felt));
    }
    // Only commas separate fields; quoted fields keep their commas.
    EXPECT_EQ(DelExportlinje(QStringLiteral("Til gode hos kunde,\"a, b\",3")),
              (QStringList{"Til gode hos kunde", "a, b", "3"}));
}

// A failed write names the file and leaves the old file whole, without a temporary file beside it;
// a folder that does not exist gets nothing.
TEST_F(RapportEksportTest, FailedWriteLeavesTheOldFile) {
    for (const char* navn : {"gammel.txt", "gammel.xlsx"}) {
        const QString fil = ud + QString::fromLatin1(navn);
        {
            QFile f(fil);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("gammelt indhold");
        }
        setAtomicWriteFailBeforeCommitForTests(true);
        EXPECT_THROW(rapport.GemRapport(fil), KvistError) << navn;
        setAtomicWriteFailBeforeCommitForTests(false);
        EXPECT_EQ(test::laesFil(fil), QByteArray("gammelt indhold")) << navn;
        EXPECT_EQ(QDir(ud).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(navn)}) << navn;
        QFile::remove(fil);

        const QString mangler = ud + QStringLiteral("mangler/") + QString::fromLatin1(navn);
        try {
            rapport.GemRapport(mangler);
            ADD_FAILURE() << navn << " was written";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(navn))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(mangler));
    }
}

TEST_F(RapportEksportTest, SuggestedNameIsCaptionAndSetName) {
    rapport.Kladdekilde.Regnskabsnavn = QStringLiteral("Firma: A/S \"Nord\"");
    EXPECT_EQ(rapport.ForslagFilnavn(), QStringLiteral("Kassekladde Firma AS Nord"));
}

// A text that a spreadsheet would run as a formula gets the apostrophe that marks it as text, in
// every comma-text export; amounts and dates, negative ones too, stay numbers, and the rest of the
// line stays byte for byte.
TEST(UdenFormlerTest, TekstfelterMedFormeltegnMaerkesSomTekst) {
    const struct {
        const char* ind;
        const char* ud;
    } tilfaelde[] = {
        {"1001,\"=HYPERLINK(\"\"http://x\"\",\"\"Klik\"\")\",\"-1.234,50\"",
         "1001,\"'=HYPERLINK(\"\"http://x\"\",\"\"Klik\"\")\",\"-1.234,50\""},
        {"=1+1,@SUM(1+1),+45 12 34 56 78,-1+1", "'=1+1,'@SUM(1+1),'+45 12 34 56 78,'-1+1"},
        {"\"\tx\",\"\ry\",a", "\"'\tx\",\"'\ry\",a"},
        {"-500,\"-8.000,00\",-,+", "-500,\"-8.000,00\",-,+"},
        {"02-01-2024,12,Kontantsalg,Kasse,\"1.250,00\",1000,U25,,0,", "02-01-2024,12,Kontantsalg,Kasse,\"1.250,00\",1000,U25,,0,"},
        {"Salg, varer   1.250,00 =", "Salg, varer   1.250,00 ="},
        {"", ""},
        {",=x", ",'=x"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.ind);
        EXPECT_EQ(UdenFormler(QString::fromUtf8(t.ind)), QString::fromUtf8(t.ud));
    }
}

// The journal's "Gem i fil" as comma text: a journal text that is a formula is written as text.
TEST_F(RapportEksportTest, JournalTextsAreNeverFormulas) {
    kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("=HYPERLINK(\"http://x\",\"Klik\")"));
    rapport.GemRapport(ud + "kladde.csv");
    const QByteArray b = test::laesFil(ud + "kladde.csv");
    EXPECT_TRUE(b.startsWith("02-01-2024,12,\"'=HYPERLINK(\"\"http://x\"\",\"\"Klik\"\")\",Kasse,\"1.250,00\",1000,U25,"))
        << b.toStdString();
    EXPECT_TRUE(b.contains(",\"-8.000,00\",3400,")) << b.toStdString();
}

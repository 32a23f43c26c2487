// The journal printouts: every column fitted to the widths of "KolKladde", the header every
// printout shares, the reconciliation accounts after the open journal, and the posted journals read
// from their files.
#include <QFile>
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "platform/reg_ini.h"
#include "reports/journal_example.h"
#include "reports/journal_printout.h"

using namespace kvist;

namespace {

const QChar kStreg(0x2014);
const QChar kPrikker(0x2026);

// Widths of this test: no margin; Dato 10, Bilag 4, Tekst 12, Konto 20, Moms 4, Debet 9, Kredit 9,
// Afstemningskonto 8, Faktura 5, Sag 3. The printout is 84 + 10 x 2 - 5 = 99 characters wide.
constexpr int W = 99;

// The three lines of the example journal as the printout shows them, column by column.
const QString kLinje1 = QStringLiteral("02-01-2024" "  " "  12" " " "Kontantsalg " "  " "  1000 Salg af varer" "  "
                                       "U25 " "  " "         " " 1.250,00" "  " "Kasse   " "  " "     " "  " "   ");
const QString kLinje2 = QStringLiteral("03-01-2024" "  " "  13" " " "Husleje jan." "  " "  3400 Husleje      " "  "
                                       "I25 " "  " " 8.000,00" "         " "  " "Bank    " "  " "     " "  " "7  ");
const QString kLinje3 = QString::fromUtf8("04-01-2024" "  " "  14" " " "Kørsel      " "  " " 100001 Jensen & Sø." "  "
                                          "    " "  " "         " "   500,00" "  " "Bank    " "  " "F17  " "  " "   ");

class KladdeudskriftTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        setNowForTests(EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0));
        indstillinger = std::make_unique<TRegIni>(env.root() + QStringLiteral("udskriv.ini"));
        indstillinger->writeString("Udskriv", "KolKladde", "0,10,4,12,20,4,9,9,8,5,3");
        test::FyldKladde(kladde, test::Eksempellinjer());
        kilde = test::EksempelKilde(kladde, mappe);
        kilde.Indstillinger = indstillinger.get();
    }

    static QStringList forventetHoved() {
        return {QString(W, kStreg),
                QStringLiteral("Testfirma ApS") + QString(67, u' ') + QStringLiteral("15-03-2024 10:30:00"),
                QString(44, u' ') + QStringLiteral("KASSEKLADDE") + QString(44, u' '),
                QString(),
                QString(W, kStreg),
                QStringLiteral("   Dato   " "  " "Bil." " " "   Tekst    " "  " "       Konto        " "  " "Moms" "  "
                               "  Debet  " " Kredit  " "  " "Afstemn." "  " "Fakt." "  " "Sag"),
                QString(W, kPrikker)};
    }

    std::unique_ptr<TRegIni> indstillinger;
    TKladdeKilde kilde;
};

} // namespace

// The open journal: its lines through "kladde.TMP", which is gone again once they are made (a
// printout then cancelled leaves nothing), then the reconciliation accounts with the balances the
// journal leads to, after the panel was brought up to date.
TEST_F(KladdeudskriftTest, OpenJournalWithReconciliationAccounts) {
    kladde.KladdeLinjeSummer = {{0, 1200, 1000, -125000, 0}, {0, 1300, 3400, 800000, 0}, {0, 1300, 0, -50000, 0}};
    kilde.Afstemningskonti = {{QStringLiteral("Kasse"), QStringLiteral("1200"), 500000},
                              {QStringLiteral("Bank"), QStringLiteral("1300"), 2000000}};
    int panelOpdateret = 0;
    kilde.AfstemningstotalerOpdateret = [&] { ++panelOpdateret; };

    QStringList linjer, hoved;
    OpbygKladdeudskrift(linjer, hoved, ArtAabenKladde, kilde);

    EXPECT_EQ(hoved, forventetHoved());
    const QStringList forventet = {kLinje1,
                                   kLinje2,
                                   kLinje3,
                                   QString(W, kStreg),
                                   QString(),
                                   QStringLiteral("AFSTEMNINGSKONTI"),
                                   QStringLiteral("Kasse") + QString(35, u' ') + QStringLiteral("  ") +
                                       QString(14, u' ') + QStringLiteral("6.250,00"),
                                   QStringLiteral("Bank") + QString(36, u' ') + QStringLiteral("  ") +
                                       QString(13, u' ') + QStringLiteral("12.500,00")};
    EXPECT_EQ(linjer, forventet);
    EXPECT_EQ(panelOpdateret, 1);
    EXPECT_FALSE(QFile::exists(mappe + "kladde.TMP"));
    for (const QString& l : hoved + linjer.mid(0, 4))
        EXPECT_TRUE(l.isEmpty() || l.size() == W) << l.toStdString();
}

// The posted journals come from their files; a short line is padded with empty fields, and a
// missing file leaves the header and the closing rule. Only the open journal has the
// reconciliation accounts.
TEST_F(KladdeudskriftTest, PostedJournalsFromTheirFiles) {
    kilde.Afstemningskonti = {{QStringLiteral("Kasse"), QStringLiteral("1200"), 500000}};
    for (const auto& [art, fil] : {std::pair{ArtAlleKladder, "kladder.dat"}, std::pair{ArtSidsteKladde, "kladde.BAK"}}) {
        QStringList linjer, hoved;
        OpbygKladdeudskrift(linjer, hoved, art, kilde);
        EXPECT_EQ(linjer, QStringList{QString(W, kStreg)}) << fil;

        skriv(fil, "45293,12,Kontantsalg,Kasse,\"1.250,00\",1000,U25,,0,\r\n45294,13,Kort\r\n");
        linjer.clear();
        hoved.clear();
        OpbygKladdeudskrift(linjer, hoved, art, kilde);
        EXPECT_EQ(hoved, forventetHoved()) << fil;
        ASSERT_EQ(linjer.size(), 3) << fil;
        EXPECT_EQ(linjer[0], kLinje1) << fil;
        EXPECT_EQ(linjer[1], QStringLiteral("03-01-2024" "  " "  13" " " "Kort        " "  ") +
                                 QString(W - 31, u' '))
            << fil;
        EXPECT_EQ(linjer[2], QString(W, kStreg)) << fil;
    }
    EXPECT_FALSE(QFile::exists(mappe + "kladde.TMP"));
}

// The archive grows with every posting run: past 64 MB it is printed whole, every line, the line
// endings CR LF, LF and a lone CR alike, the last line without one.
TEST_F(KladdeudskriftTest, TheArchivePastSixtyFourMegabytesIsPrintedWhole) {
    constexpr int kLinjer = 70000;
    const QByteArray fyld(1000, 'y');
    QByteArray arkiv;
    arkiv.reserve(qsizetype(kLinjer) * 1060);
    const char* const ender[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < kLinjer; ++i)
        arkiv += "45293," + QByteArray::number(i % 10000) + ",Salg-" + fyld + ",Kasse,\"1.250,00\",1000,U25,,0," +
                 (i + 1 < kLinjer ? ender[i % 3] : "");
    ASSERT_GT(arkiv.size(), qsizetype(64) << 20);
    skriv("kladder.dat", arkiv);
    QStringList linjer, hoved;
    OpbygKladdeudskrift(linjer, hoved, ArtAlleKladder, kilde);
    ASSERT_EQ(linjer.size(), kLinjer + 1);
    const QString salg = QStringLiteral("Salg-yyyyyy.");
    EXPECT_EQ(linjer[0], QString(kLinje1).replace(QStringLiteral("  12 Kontantsalg "), QStringLiteral("   0 ") + salg));
    EXPECT_EQ(linjer[kLinjer - 1], QString(kLinje1).replace(QStringLiteral("  12 Kontantsalg "), QStringLiteral("9999 ") + salg));
    EXPECT_EQ(linjer.last(), QString(W, kStreg));
}

// A figure wider than its column widens the column for the whole printout: "1.234.567,89" under
// "Debet" (9 wide) takes 12, the heading, the rules and every row with it, so the columns after it
// stay in line.
TEST_F(KladdeudskriftTest, AFigureWiderThanItsColumnWidensItForTheWholePrintout) {
    skriv("kladder.dat", "45293,12,Kontantsalg,Kasse,\"-1.234.567,89\",1000,U25,,0,\r\n"
                         "45293,13,Kontantsalg,Bank,\"-1.250,00\",1000,U25,,0,\r\n");
    QStringList linjer, hoved;
    OpbygKladdeudskrift(linjer, hoved, ArtAlleKladder, kilde);
    ASSERT_EQ(linjer.size(), 3);
    ASSERT_EQ(hoved.size(), 7);
    for (const QString& l : hoved + linjer)
        EXPECT_TRUE(l.isEmpty() || l.size() == W + 3) << l.toStdString();
    // The figure fills the debit column, which the heading centres "Debet" in.
    EXPECT_EQ(linjer[0].indexOf(QStringLiteral("1.234.567,89")), hoved[5].indexOf(QStringLiteral("Debet")) - 3);
    EXPECT_EQ(linjer[1].indexOf(QStringLiteral("1.250,00")) + 8, linjer[0].indexOf(QStringLiteral("1.234.567,89")) + 12);
    const qsizetype afstem = hoved[5].indexOf(QStringLiteral("Afstemn."));
    EXPECT_EQ(linjer[0].indexOf(QStringLiteral("Kasse")), afstem) << linjer[0].toStdString();
    EXPECT_EQ(linjer[1].indexOf(QStringLiteral("Bank")), afstem) << linjer[1].toStdString();
}

// A set without VAT prints no VAT column, nor its separator; with no settings the default widths
// hold (10, 5, 20, 22, -, 9, 9, 9, 5, 5: 113 - 6 characters).
TEST_F(KladdeudskriftTest, WithoutVatTheColumnIsLeftOut) {
    kilde.Indstillinger = nullptr;
    kilde.IngenMoms = true;
    QStringList linjer, hoved;
    OpbygKladdeudskrift(linjer, hoved, ArtAabenKladde, kilde);
    ASSERT_EQ(hoved.size(), 7);
    EXPECT_EQ(hoved[0], QString(107, kStreg));
    EXPECT_FALSE(hoved[5].contains(QStringLiteral("Moms")));
    EXPECT_TRUE(hoved[5].contains(QStringLiteral("   Konto  ")));
    ASSERT_EQ(linjer.size(), 4); // no reconciliation accounts: no tail
    EXPECT_EQ(linjer[0].size(), 107);
    EXPECT_EQ(linjer[0], QStringLiteral("02-01-2024" "  " "   12" " " "Kontantsalg         " "  "
                                        "  1000 Salg af varer  " "  " "         " " 1.250,00" "  " "Kasse    " "  "
                                        "     " "  " "     "));
}

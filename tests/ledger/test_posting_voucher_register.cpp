// The register of posted voucher numbers: new numbers merged into the sorted file give the bytes of
// a whole sort, a register not in the program's own form is sorted whole, nothing is rewritten when
// every number is there, a posting appends when it can; the reuse warning finds exactly the numbers the register holds.
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

#include "engine_fixture.h"
#include "ledger/voucher_register.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::Linje;

namespace {

ino_t inode(const QString& fil) {
    struct stat st {};
    return ::stat(QFile::encodeName(fil).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(BilagsnrRegisterTest, MergeGivesTheBytesOfAWholeSort) {
    test::TempEnvironment env;
    const QString mappe = env.root();
    const QString fil = mappe + kBilagsnrRegister;
    const struct {
        const char* navn;
        std::optional<QByteArray> foer;
        QStringList nye;
        QByteArray efter;
    } sager[] = {
        {"no register", std::nullopt, {"3", "10", "2"}, "10\r\n2\r\n3\r\n"},
        {"merged as text", "1\r\n10\r\n5\r\n", {"2", "10", "100", "50", "0"}, "0\r\n1\r\n10\r\n100\r\n2\r\n5\r\n50\r\n"},
        {"all after the last", "1\r\n2\r\n", {"4", "3"}, "1\r\n2\r\n3\r\n4\r\n"},
        {"empty register, doubles and an empty cell", "", {"7", "7", ""}, "7\r\n"},
        {"unsorted register", "5\r\n1\r\n", {"3"}, "1\r\n3\r\n5\r\n"},
        {"LF line ends", "1\n5\n", {"3"}, "1\r\n3\r\n5\r\n"},
        {"trailing empty line", "1\r\n\r\n", {"2"}, "1\r\n2\r\n"},
        {"doubled line", "1\r\n1\r\n", {"2"}, "1\r\n2\r\n"},
        {"no final line end", "1\r\n5", {"3"}, "1\r\n3\r\n5\r\n"},
    };
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        QFile::remove(fil);
        if (sag.foer) env.writeFile(kBilagsnrRegister, *sag.foer);
        FletBilagsnrIRegister(mappe, sag.nye);
        EXPECT_EQ(test::laesBytes(fil), sag.efter);
    }

    // Every number there already: the file is not written at all.
    env.writeFile(kBilagsnrRegister, "1\r\n10\r\n5\r\n");
    const ino_t foer = inode(fil);
    FletBilagsnrIRegister(mappe, {"5", "1", ""});
    EXPECT_EQ(inode(fil), foer);
    EXPECT_EQ(test::laesBytes(fil), QByteArray("1\r\n10\r\n5\r\n"));
}

// A run whose numbers all sort after the register's last line appends them to the same file; one
// with a number inside rewrites it. Either way the bytes are those of a whole sort.
TEST(BilagsnrRegisterTest, PostingAppendsOrMergesToTheBytesOfAWholeSort) {
    AabentSaet s;
    const QString fil = s.mappe + kBilagsnrRegister;
    const struct {
        std::vector<const char*> bilag;
        bool tilfoejet;
    } koersler[] = {
        {{"2", "1"}, false},
        {{"4", "3", "3"}, true},
        {{"10", "25"}, false}, // "10" sorts between "1" and "2"
        {{"5", "9"}, true},
    };
    QStringList alle;
    for (const auto& koersel : koersler) {
        SCOPED_TRACE(koersel.bilag.front());
        std::vector<Linje> linjer;
        for (const char* b : koersel.bilag) {
            linjer.push_back({"15-03-2025", b, "Tekst", "Bank, driftskonto", "1,00", "58200", ""});
            alle << QString::fromLatin1(b);
        }
        s.aabn();
        s.gemKladde(linjer);
        s.aabn();
        const ino_t foer = inode(fil);
        s.svarer.svar(IDYES);
        TBogfoeringsKontekst k = s.kontekst();
        ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
        QStringList sorteret = alle;
        std::sort(sorteret.begin(), sorteret.end());
        sorteret.erase(std::unique(sorteret.begin(), sorteret.end()), sorteret.end());
        EXPECT_EQ(test::laesBytes(fil), (sorteret.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        if (koersel.tilfoejet) EXPECT_EQ(inode(fil), foer);
        else EXPECT_NE(inode(fil), foer);
    }
}

// Only a register whose end is its own is appended to; the rest is left to the merge.
TEST(BilagsnrRegisterTest, AppendOnlyAfterAWholeLastLine) {
    test::TempEnvironment env;
    const QString mappe = env.root();
    const struct {
        const char* navn;
        std::optional<QByteArray> foer;
        QStringList nye;
        std::optional<QByteArray> tilfoejet;
    } sager[] = {
        {"no register", std::nullopt, {"3", "10", ""}, QByteArray("10\r\n3\r\n")},
        {"empty register", "", {"7", "7"}, QByteArray("7\r\n")},
        {"after the last, as text", "1\r\n10\r\n5\r\n", {"6", "50"}, QByteArray("50\r\n6\r\n")},
        {"nothing new", "1\r\n", {""}, QByteArray()},
        {"inside", "1\r\n5\r\n", {"3", "6"}, std::nullopt},
        {"equal to the last", "1\r\n5\r\n", {"5", "6"}, std::nullopt},
        {"no final line end", "1\r\n5", {"6"}, std::nullopt},
        {"LF line end", "1\n5\n", {"6"}, std::nullopt},
        {"empty last line", "1\r\n\r\n", {"6"}, std::nullopt},
        {"last line not ASCII", "1\r\n\xF8\r\n", {"\u00F9"}, std::nullopt},
        {"overlong last line", "1\r\n" + QByteArray(5000, '1') + "\r\n", {"2"}, std::nullopt},
    };
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        QFile::remove(mappe + kBilagsnrRegister);
        if (sag.foer) env.writeFile(kBilagsnrRegister, *sag.foer);
        EXPECT_EQ(BilagsnrTilfoejelse(mappe, sag.nye), sag.tilfoejet);
    }
}

TEST(BilagsnrRegisterTest, ReuseWarningFindsExactlyTheRegisteredNumbers) {
    AabentSaet s;
    QStringList numre;
    for (int i = 1; i <= 1000; ++i)
        numre << QString::number(i);
    SkrivBilagsnrRegister(s.mappe, numre); // "1", "10", "100", "1000", ... "999"
    const char* bilag[] = {"1", "1000", "999", "500", "1001", "0", "10000", "abc", "05"};
    std::vector<Linje> linjer;
    for (const char* b : bilag)
        linjer.push_back({"15-03-2025", b, "Tekst", "Bank, driftskonto", "1,00", "58200", ""});
    s.skrivKladde(linjer);
    QString advarsel;
    TjekGenbrugteBilagsnr(s.mappe, *s.kladde, advarsel, {}, 0);
    const QString linje = QStringLiteral("Linje %1: Bilagsnr. %2 er anvendt på en tidligere bogført post i regnskabet.\r\n");
    EXPECT_EQ(advarsel, linje.arg(1).arg("1") + linje.arg(2).arg("1000") + linje.arg(3).arg("999") +
                            linje.arg(4).arg("500"));
}

} // namespace

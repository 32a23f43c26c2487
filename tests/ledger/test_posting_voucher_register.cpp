// The register of posted voucher numbers: new numbers merged into the sorted file give the bytes of
// a whole sort, a register not in the program's own form is sorted whole, nothing is rewritten when
// every number is there; the reuse warning finds exactly the numbers the register holds.
#include <QFile>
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

// The register of posted voucher numbers: new numbers merged into the sorted file give the bytes of
// a whole sort, a register not in the program's own form is sorted whole, nothing is rewritten when
// every number is there; a posting appends its numbers at the register's end or to the waiting
// file, which is merged in once it is big (or the set is closed) to the bytes of a whole sort; the
// reuse warning finds exactly the numbers both files hold.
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

void skrivBytes(const QString& fil, const QByteArray& bytes) {
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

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

    // Waiting numbers are merged in with the new ones, and their file goes.
    env.writeFile(kVentendeBilagsnr, "7\r\n2\r\n10\r\n");
    FletBilagsnrIRegister(mappe, {"3"});
    EXPECT_EQ(test::laesBytes(fil), QByteArray("1\r\n10\r\n2\r\n3\r\n5\r\n7\r\n"));
    EXPECT_FALSE(QFile::exists(mappe + kVentendeBilagsnr));
}

// A run whose numbers all sort after the register's last line appends them to it; one with a number
// inside appends them to the waiting file and leaves the register as it was, so no run rewrites it.
// Either way the register is the numbers posted, and merged it has the bytes of a whole sort.
TEST(BilagsnrRegisterTest, PostingAppendsAndTheMergedRegisterHasTheBytesOfAWholeSort) {
    AabentSaet s;
    const QString fil = s.mappe + kBilagsnrRegister;
    const QString ventende = s.mappe + kVentendeBilagsnr;
    const struct {
        std::vector<const char*> bilag;
        bool iRegistret; // appended to "bilagsnr.dat", not the waiting file
        bool genbrugt = false;
    } koersler[] = {
        {{"2", "1"}, true}, // a new register
        {{"4", "3", "3"}, true},
        {{"10", "25"}, false}, // "10" sorts between "1" and "2"
        {{"5", "9"}, true},
        {{"11", "4"}, false, true}, // "4" is posted already: warned about, not kept twice
    };
    QStringList alle;
    auto helSortering = [&] {
        QStringList sorteret = alle;
        std::sort(sorteret.begin(), sorteret.end());
        sorteret.erase(std::unique(sorteret.begin(), sorteret.end()), sorteret.end());
        return sorteret;
    };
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
        const QByteArray registerFoer = QFile::exists(fil) ? test::laesBytes(fil) : QByteArray();
        const QByteArray ventendeFoer = QFile::exists(ventende) ? test::laesBytes(ventende) : QByteArray();
        if (koersel.genbrugt) s.svarer.svarXL(true);
        s.svarer.svar(IDYES);
        TBogfoeringsKontekst k = s.kontekst();
        ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(LaesBilagsnrRegister(s.mappe), helSortering());
        if (foer) {
            EXPECT_EQ(inode(fil), foer) << "the register is never rewritten by a run";
        }
        if (koersel.iRegistret) {
            EXPECT_TRUE(test::laesBytes(fil).startsWith(registerFoer));
            EXPECT_EQ(QFile::exists(ventende) ? test::laesBytes(ventende) : QByteArray(), ventendeFoer);
        } else {
            EXPECT_EQ(test::laesBytes(fil), registerFoer);
            EXPECT_TRUE(test::laesBytes(ventende).startsWith(ventendeFoer));
        }
    }
    EXPECT_EQ(test::laesBytes(ventende), QByteArray("10\r\n25\r\n11\r\n"));

    // Merged (as closing the set does): the bytes of a whole sort, and no waiting file.
    FletVentendeBilagsnrVedBehov(s.mappe, -1);
    EXPECT_EQ(test::laesBytes(fil), (helSortering().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_FALSE(QFile::exists(ventende));

    // A waiting file past its limit is merged in by the run that finds it so.
    QByteArray mange;
    for (int i = 0; mange.size() <= kVentendeBilagsnrGraense; ++i)
        mange += "0" + QByteArray::number(i) + "\r\n";
    skrivBytes(ventende, mange);
    s.aabn();
    s.gemKladde({{"15-03-2025", "12", "Tekst", "Bank, driftskonto", "1,00", "58200", ""}});
    s.aabn();
    s.svarer.svar(IDYES);
    TBogfoeringsKontekst k = s.kontekst();
    ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(ventende));
    const QStringList register_ = LaesBilagsnrRegister(s.mappe);
    EXPECT_TRUE(register_.contains("12") && register_.contains("00") && register_.contains("05000"));
    EXPECT_EQ(test::laesBytes(fil), (register_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// Where a run's numbers go: the register's end only after a whole plain last line they all sort
// after; numbers the register (or the waiting file) holds already are left out.
TEST(BilagsnrRegisterTest, NewNumbersGoAtTheRegistersEndOrToTheWaitingFile) {
    test::TempEnvironment env;
    const QString mappe = env.root();
    const QString r = kBilagsnrRegister, v = kVentendeBilagsnr;
    const struct {
        const char* navn;
        std::optional<QByteArray> foer;
        QByteArray venter;
        QStringList nye;
        QString fil;
        QByteArray bytes;
    } sager[] = {
        {"no register", std::nullopt, "", {"3", "10", ""}, r, "10\r\n3\r\n"},
        {"empty register", "", "", {"7", "7"}, r, "7\r\n"},
        {"after the last, as text", "1\r\n10\r\n5\r\n", "", {"6", "50"}, r, "50\r\n6\r\n"},
        {"nothing new", "1\r\n", "", {"", "1"}, r, ""},
        {"inside", "1\r\n5\r\n", "", {"3", "6"}, v, "3\r\n6\r\n"},
        {"equal to the last", "1\r\n5\r\n", "", {"5", "6"}, r, "6\r\n"},
        {"waiting already", "1\r\n5\r\n", "3\r\n", {"3", "4"}, v, "4\r\n"},
        {"no final line end", "1\r\n5", "", {"6"}, v, "6\r\n"},
        {"LF line end", "1\n5\n", "", {"6"}, v, "6\r\n"},
        {"empty last line", "1\r\n\r\n", "", {"6"}, v, "6\r\n"},
        {"last line not ASCII", "1\r\n\xF8\r\n", "", {"\u00F9"}, v, "\xF9\r\n"},
    };
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        QFile::remove(mappe + r);
        QFile::remove(mappe + v);
        if (sag.foer) env.writeFile(r, *sag.foer);
        if (!sag.venter.isEmpty()) env.writeFile(v, sag.venter);
        const BilagsnrTilfoejelse t = BilagsnrTilRegister(mappe, sag.nye);
        EXPECT_EQ(t.fil, sag.fil);
        EXPECT_EQ(t.bytes, sag.bytes);
    }
}

TEST(BilagsnrRegisterTest, ReuseWarningFindsExactlyTheRegisteredNumbers) {
    AabentSaet s;
    QStringList numre;
    for (int i = 1; i <= 1000; ++i)
        numre << QString::number(i);
    SkrivBilagsnrRegister(s.mappe, numre); // "1", "10", "100", "1000", ... "999"
    skrivBytes(s.mappe + kVentendeBilagsnr, "1001\r\n0\r\n"); // posted since
    const char* bilag[] = {"1", "1000", "999", "500", "1001", "0", "10000", "abc", "05"};
    std::vector<Linje> linjer;
    for (const char* b : bilag)
        linjer.push_back({"15-03-2025", b, "Tekst", "Bank, driftskonto", "1,00", "58200", ""});
    s.skrivKladde(linjer);
    QString advarsel;
    TjekGenbrugteBilagsnr(s.mappe, *s.kladde, advarsel, {}, 0);
    const QString linje = QStringLiteral("Linje %1: Bilagsnr. %2 er anvendt på en tidligere bogført post i regnskabet.\r\n");
    EXPECT_EQ(advarsel, linje.arg(1).arg("1") + linje.arg(2).arg("1000") + linje.arg(3).arg("999") +
                            linje.arg(4).arg("500") + linje.arg(5).arg("1001") + linje.arg(6).arg("0"));
}

} // namespace

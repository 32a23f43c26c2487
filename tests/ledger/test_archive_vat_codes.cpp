// The VAT codes of the journal archive: read block by block, they are the codes the archive's
// lines give when the file is read whole as text, whatever the line ends and wherever a block ends;
// kept as a status value, they read back the same.
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/text_file.h"
#include "ledger/archive_vat_codes.h"

#include <QFile>

using namespace kvist;

namespace {

QByteArray arkivLinje(int i, const QByteArray& kode) {
    return QByteArray::number(45700 + i % 300) + "," + QByteArray::number(i) + ",\"Salg af varer\",\"Bank, driftskonto\",\"" +
           QByteArray::number(i % 900 + 100) + ",00\",11100," + kode + ",," + QByteArray::number(i) + ",";
}

TEST(ArkivetsMomskoder, ReadInBlocksGiveTheCodesOfTheWholeText) {
    test::TempEnvironment env;
    const QString fil = env.dataFolder() + QStringLiteral("kladder.dat");
    struct Tilfaelde {
        const char* navn;
        const char* linjeslut;
        int linjer;
        bool sidsteUdenSlut;
    };
    // Over 1 MB, so lines and CR LF pairs fall across the blocks the reader takes.
    const Tilfaelde tilfaelde[] = {
        {"CR LF", "\r\n", 40000, false},
        {"LF", "\n", 40000, false},
        {"CR", "\r", 40000, false},
        {"sidste linje uden linjeslut", "\r\n", 40000, true},
        {"en linje", "\r\n", 1, true},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        QByteArray b;
        for (int i = 0; i < t.linjer; ++i) {
            // A code first used at the very end, codes in both letter cases, a too long one, blanks.
            const QByteArray kode = i == t.linjer - 1 ? "SIDST"
                                    : i % 1000 == 17  ? "u25"
                                    : i % 7 == 0      ? "U25"
                                    : i % 5 == 0      ? " I25 "
                                    : i % 11 == 0     ? "ALTFORLANGKODE"
                                    : i % 13 == 0     ? "\"K,1\""
                                                      : "";
            b += arkivLinje(i, kode);
            if (i + 1 < t.linjer || !t.sidsteUdenSlut) b += t.linjeslut;
        }
        {
            QFile f(fil);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(b);
        }
        TArkivMomskoder hel;
        hel.tilfoejLinjer(LaesTekstfil(fil));
        const TArkivMomskoder blokvis = LaesArkivetsMomskoder(fil);
        EXPECT_EQ(blokvis.koder(), hel.koder());
        EXPECT_TRUE(blokvis.koder().contains(QStringLiteral("SIDST")));
        EXPECT_FALSE(blokvis.koder().contains(QStringLiteral("ALTFORLANGKODE")));
        EXPECT_EQ(TArkivMomskoder::fraVaerdi(blokvis.vaerdi()).koder(), blokvis.koder());
    }
    const TArkivMomskoder ingen;
    EXPECT_FALSE(ingen.vaerdi().isEmpty()) << "an empty value takes the key out of status.dat";
    EXPECT_TRUE(TArkivMomskoder::fraVaerdi(ingen.vaerdi()).koder().isEmpty());
}

} // namespace

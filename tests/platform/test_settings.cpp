/*
 * Checks how stored settings are read and judged and how the data folder is moved. The first tests
 * call plain functions with small tables or a temporary INI file, written before the settings are
 * read back from it. The move tests share a fixture that points globals() at a temporary data
 * folder. They then compare the returned result with the files on disk and with the folders
 * globals() names afterwards.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/tables.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

using namespace kvist;

namespace {

// Creates the parent folders first, because QFile::open makes a file but not the folders above it.
// The ASSERT leaves only this helper, so a test goes on after a failed open. The file is closed on
// return, so its bytes are written before the next step reads or moves it.
void skrivFil(const QString& sti, const QByteArray& indhold) {
    QDir().mkpath(QFileInfo(sti).absolutePath());
    QFile f(sti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(indhold);
}

TEST(IndstillingerTest, CardFieldItemsAndFieldNumbersMapBothWays) {
    // Items run one ahead of the fields until field 2, which is skipped: item 2 is field 1, item 3
    // is field 3. Both numbers are then equal at 7 and 15, and part again at item 16, which is
    // field 18.
    struct {
        int post, felt;
    } const tabel[] = {{1, 0}, {2, 1}, {3, 3}, {7, 7}, {15, 15}, {16, 18}, {17, 27}};
    for (const auto& t : tabel) {
        EXPECT_EQ(DatabladFelt(t.post), t.felt) << "item " << t.post;
        EXPECT_EQ(FeltTilListepost(t.felt), t.post) << "field " << t.felt;
    }
    EXPECT_EQ(DatabladFelt(0), -1) << "\"Intet\" copies nothing";
    EXPECT_EQ(FeltTilListepost(2), -1) << "the address has no item";
    // The index in this list is the item number, with item 0 included, so 18 texts cover items 0
    // to 17. Index 17 is thus the text for field 27.
    EXPECT_EQ(KartotekFeltListe().size(), 18);
    EXPECT_EQ(KartotekFeltListe()[3], "Postnr.");
    EXPECT_EQ(KartotekFeltListe()[17], "Brugerfelt 4");
}

TEST(IndstillingerTest, StoredProviderIsReadAsNameOrOlderItemIndex) {
    // A known name gives its index and the digit "1" is taken as the index itself. "7", an unknown
    // text and an empty one all end at 3.
    struct {
        const char* gemt;
        int indeks;
    } const tabel[] = {{"Digital Cab", 0}, {"1", 1}, {"Anden", 2}, {"7", 3}, {"noget andet", 3}, {"", 3}};
    for (const auto& t : tabel)
        EXPECT_EQ(VansIndeks(QString::fromUtf8(t.gemt)), t.indeks) << t.gemt;
}

TEST(IndstillingerTest, MissingOrNonNumericValuesReadAsDefaults) {
    test::TempEnvironment env;
    TRegIni ini(env.settingsFile());
    // "mange" and "x" are no numbers, so these two read as their defaults 7 and 1, while a text
    // value such as Ex2 comes back as stored.
    ini.writeString("Start", "BUDage", "mange");
    ini.writeString("Start", "AutoBU", "x");
    ini.writeString("Start", "Kladdelayout", "5");
    ini.writeString("Start", "Ex2", "Momsnr.");
    // The first folder goes into the default for AlarmLyd, which is why "/data/" is expected
    // before klokke.wav below.
    const auto k = IndstillingsKatalog("/data/", "/home/u/");
    const IndstillingsVaerdier v = LaesIndstillinger(ini, k);
    EXPECT_EQ(v["BUDage"], "7");
    EXPECT_EQ(v["AutoBU"], "1");
    EXPECT_EQ(v["Kladdelayout"], "5") << "a number outside 0..2 is kept; the dialog then ticks no mode";
    EXPECT_EQ(v["Ex2"], "Momsnr.");
    EXPECT_EQ(v["Ex3"], "EAN-lokationsnr.");
    EXPECT_EQ(v["KarFelt5"], "16");
    EXPECT_EQ(v["KarFelt6"], "17");
    EXPECT_EQ(v["Std_Rykker1"], "Standardrykker 1");
    EXPECT_EQ(v["Std_Fak"], "Standardfaktura");
    EXPECT_EQ(v["AlarmLyd"], "/data/klokke.wav");
    EXPECT_EQ(v["VANS"], "Norvane NemHandel");
}

TEST(IndstillingerTest, BaseCurrencyMustHaveThreeCharacters) {
    // Lengths 0, 2 and 4 lie on both sides of the accepted 3; an empty return value means no
    // fault.
    for (const char* kode : {"", "DK", "DKKR"})
        EXPECT_EQ(TjekBasisvaluta(kode),
                  "Der skal angives en basisvaluta med en ISO-kode på 3 tegn, fx \"DKK\" for danske kroner.")
            << kode;
    EXPECT_TRUE(TjekBasisvaluta("EUR").isEmpty());
}

TEST(IndstillingerTest, PasswordStoreInMemoryAndWithoutAnswer) {
    THukommelsesLager lager;
    // An empty string means the store answered but holds nothing under the name; std::nullopt, as
    // below, means it did not answer, even though a password was saved earlier.
    EXPECT_EQ(lager.Hent("FTPPassword"), QString());
    EXPECT_TRUE(lager.Gem("FTPPassword", "hemmelig"));
    EXPECT_EQ(lager.Hent("FTPPassword"), QString("hemmelig"));
    lager.SvarerIkke = true;
    EXPECT_FALSE(lager.Gem("FTPPassword", "ny"));
    EXPECT_EQ(lager.Hent("FTPPassword"), std::nullopt);
}

// Sets the folders for each move test. globals() outlives the single test, so TearDown clears both
// paths to keep them from reaching the next one.
class DatamappeFlytningTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString fra, til;
    void SetUp() override {
        fra = env.dataFolder();
        til = env.root() + "ny/";
        globals().DataMappe = fra;
        globals().FormularMappe = fra + "Formularer/";
    }
    void TearDown() override {
        globals().DataMappe.clear();
        globals().FormularMappe.clear();
    }
};

TEST_F(DatamappeFlytningTest, MovesSetsAndUserFoldersWithTheirWholeTree) {
    skrivFil(fra + "1/regnskab.dat", "R1");
    skrivFil(fra + "1/Bilag/2024/scan.pdf", "PDF");
    skrivFil(fra + "17/kontoplan.dat", "K17");
    skrivFil(fra + "Formularer/Standardfaktura.fds", "F");
    skrivFil(fra + "Brugerdata/etiket.dat", "E");
    skrivFil(fra + "Andet/behold.txt", "B");

    const DataflytResultat r = FlytDatamappeHelt(fra, til);
    ASSERT_TRUE(r.ok) << r.fejl.toStdString();
    // The numbered folders 1 and 17 count as sets; Formularer and Brugerdata count as the others.
    EXPECT_EQ(r.regnskaber, 2);
    EXPECT_EQ(r.andre, 2);
    for (const char* fil : {"1/regnskab.dat", "1/Bilag/2024/scan.pdf", "17/kontoplan.dat",
                            "Formularer/Standardfaktura.fds", "Brugerdata/etiket.dat"}) {
        EXPECT_TRUE(QFile::exists(til + fil)) << fil;
        EXPECT_FALSE(QFile::exists(fra + fil)) << fil;
    }
    EXPECT_FALSE(QDir(fra + "1").exists()) << "the emptied set folder is removed";
    EXPECT_TRUE(QFile::exists(fra + "Andet/behold.txt")) << "other folders stay";
    EXPECT_EQ(globals().DataMappe, til);
    EXPECT_EQ(globals().FormularMappe, til + "Formularer/");
}

// A full disk in the middle of the move: the data folder in use stays, and so does every file of it.
TEST_F(DatamappeFlytningTest, FullDiskKeepsTheDataFolderAndItsFiles) {
    const QByteArray stor(256 * 1024, 'x');
    skrivFil(fra + "1/regnskab.dat", "R1");
    skrivFil(fra + "2/Bilag/stor.pdf", stor);
    // The answer packs three checks into one number: 1 for a move reported as done, 2 for an
    // unchanged data folder, 4 for the expected message. The 6 wanted is 2 + 4, without the 1.
    const int svar = test::MedFuldDisk(64 * 1024, [&] {
        const DataflytResultat r = FlytDatamappeHelt(fra, til);
        return (r.ok ? 1 : 0) + (globals().DataMappe == fra ? 2 : 0) +
               (r.fejl.startsWith("Der skete en fejl under flytning af data fra ") ? 4 : 0);
    });
    EXPECT_EQ(svar, 6);
    EXPECT_EQ(test::laesFil(fra + "1/regnskab.dat"), "R1");
    EXPECT_EQ(test::laesFil(fra + "2/Bilag/stor.pdf"), stor);
    EXPECT_TRUE(MappeErTom(til)) << "the partial copies are gone, so the place can be tried again";
}

TEST_F(DatamappeFlytningTest, RefusedTargetsChangeNothing) {
    skrivFil(fra + "1/regnskab.dat", "R1");
    skrivFil(til + "optaget.txt", "x");
    const QString indeni = fra + "under/";
    // One target already holds a file, one lies inside the source and one is the source itself.
    // All three rounds use the same source, so each must leave it intact for the next.
    for (const QString& maal : {til, indeni, fra}) {
        const DataflytResultat r = FlytDatamappeHelt(fra, maal);
        EXPECT_FALSE(r.ok) << maal.toStdString();
        EXPECT_TRUE(r.fejl.startsWith("Der skete en fejl under flytning af data fra ")) << maal.toStdString();
        EXPECT_TRUE(QFile::exists(fra + "1/regnskab.dat"));
        EXPECT_EQ(globals().DataMappe, fra);
    }
}

} // namespace

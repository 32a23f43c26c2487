// Making new sets: from the shipped templates, as a copy of another set, and what a failure
// half-way leaves behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "sets/control_file.h"
#include "sets/data_folder.h"
#include "lifecycle/create_set.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::laesFil;

namespace {

// KVIST_RESOURCES must expand to a string literal, because it is joined to "/" at compile time.
// The folder strings in these tests end in a slash, so file names are appended to them directly.
const QString kProgram = QStringLiteral(KVIST_RESOURCES "/");

// ASSERT_TRUE returns only from this helper: if the file cannot be opened the test is marked as
// failed, but the caller carries on. The file is opened without QIODevice::Text, so the "\r\n" in
// the test data reaches the disk unchanged, and it is closed when f goes out of scope.
void skrivFil(const QString& sti, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(sti).absolutePath());
    QFile f(sti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The password a control file holds.
QString adgangskodeIKontrolfil(const QString& mappe) {
    const auto records = kvist::LaesKontrolfil(mappe);
    // The marker text keeps a control file without a leading password record apart from one whose
    // password is empty. A test that expects QString() therefore also proves that the record is
    // there.
    if (records.empty() || records.front().Konto != KontoAdgangskode) return QStringLiteral("<ingen kode>");
    return AdgangskodeFraKontrolRec(records.front());
}

class OpretRegnskabTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    // Collects what the code under test asks or reports. It keeps adding up through a test, so a
    // test that counts messages over several creations has to call nulstil() between them.
    ScriptetSvarer svarer;

    // Options for a set made from the templates: the source folder is the program folder itself.
    // The period is 46022 - 45658 = 364 days apart, which is 365 days with both ends counted.
    // Options not set here keep the defaults of TOpretRegnskab.
    TOpretRegnskab fraSkabelon(int art) const {
        TOpretRegnskab v;
        v.navn = QStringLiteral("Snedker Hansen ApS 2025");
        v.dataMappe = env.dataFolder();
        v.programMappe = kProgram;
        v.kildeMappe = kProgram;
        v.kontoplanArt = art;
        v.startDato = 45658; // 1 January 2025
        v.slutDato = 46022;  // 31 December 2025
        v.basisValuta = QStringLiteral("DKK");
        return v;
    }

    // Creates a set that is expected to succeed and returns its folder. It uses EXPECT because the
    // ASSERT macros need a function returning void, so after a failure the test goes on with
    // whatever folder came back. The collected messages are added to the failure text to show the
    // cause.
    QString opret(const TOpretRegnskab& v, QString* stempel = nullptr) {
        QString mappe, oprettet;
        EXPECT_TRUE(OpretRegnskab(v, mappe, oprettet, svarer))
            << svarer.beskeder().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(oprettet.isEmpty());
        if (stempel) *stempel = oprettet;
        return mappe;
    }

    int antalSaet() const {
        QStringList liste;
        return HentRegnskabsliste(env.dataFolder(), QStringLiteral("Navn"), liste, false);
    }
};

// One kind of chart and the template files, named relative to the program folder, that a set of
// that kind must be built from.
struct SkabelonSag {
    int art;
    const char* kontoplan;
    const char* moms;
    const char* ini;
    const char* egenskaber;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SkabelonSag. Without it a failing case would be printed as raw bytes.
void PrintTo(const SkabelonSag& s, std::ostream* os) {
    *os << s.kontoplan;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time beside the one from OpretRegnskabTest.
class SaetFraSkabelonTest : public OpretRegnskabTest, public ::testing::WithParamInterface<SkabelonSag> {};

TEST_P(SaetFraSkabelonTest, HoldsTheTemplatesAndTheNewPropertiesByteForByte) {
    const SkabelonSag sag = GetParam();
    QString stempel;
    const QString mappe = opret(fraSkabelon(sag.art), &stempel);
    // Each test has its own environment, so the first set made in it gets folder number 1.
    EXPECT_EQ(mappe, env.dataFolder() + QStringLiteral("1/"));
    EXPECT_TRUE(svarer.spurgt().empty());

    // The ASSERT leaves only the lambda, so the remaining files are still compared. It is there
    // because a comparison with an empty template would prove nothing.
    const auto somSkabelon = [&](const char* saetFil, const char* skabelon) {
        const QByteArray forventet = laesFil(kProgram + QLatin1String(skabelon));
        ASSERT_FALSE(forventet.isEmpty()) << skabelon;
        EXPECT_EQ(laesFil(mappe + QLatin1String(saetFil)), forventet) << saetFil << " <> " << skabelon;
    };
    somSkabelon("kontoplan.dat", sag.kontoplan);
    somSkabelon("moms.dat", sag.moms);
    somSkabelon("ini.dat", sag.ini);
    somSkabelon("importer.dat", "importer.dat");

    const NavnVaerdiListe egenskaber = NavnVaerdiListe::laes(mappe + QStringLiteral("regnskab.dat"));
    // This value does not depend on the template: the test with an unreadable properties template
    // expects the same accounts. Momsafregningskonto below is the opposite case and is empty when
    // the template cannot be read.
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("LiquidityPrognoseAccounts")), QStringLiteral("58000,58200"));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("Navn")), QStringLiteral("Snedker Hansen ApS 2025"));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("Start")), QStringLiteral("45658"));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("Slut")), QStringLiteral("46022"));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("Oprettet")), stempel);
    double oprettet = 0;
    ASSERT_TRUE(TryStrToFloat(stempel, oprettet)) << stempel.toStdString();
    // The unit is days, so 1.0 / 24 allows one hour between the stamp and the check.
    EXPECT_NEAR(oprettet, Now(), 1.0 / 24); // a date-time day count, decimal comma
    EXPECT_TRUE(stempel.contains(QLatin1Char(',')));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("BasisValuta")), QStringLiteral("DKK"));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("Momsafregningskonto")), QStringLiteral("66800"));

    // Every other line of the properties template is there as it stood.
    const NavnVaerdiListe skabelon = NavnVaerdiListe::laes(kProgram + QLatin1String(sag.egenskaber));
    // The key is the text before the first "=". The loop covers all keys of the template, so a
    // template with its own value for a key that creation overwrites, such as Navn, would fail
    // here.
    for (const QString& linje : skabelon.linjer()) {
        const QString navn = linje.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(egenskaber.vaerdi(navn), skabelon.vaerdi(navn)) << navn.toStdString();
    }
    // The set is listed, and the next set gets the next folder.
    EXPECT_EQ(antalSaet(), 1);
    // The options are the same as before, name included, so this also shows that two sets may
    // share a name.
    EXPECT_EQ(opret(fraSkabelon(sag.art)), env.dataFolder() + QStringLiteral("2/"));
}

// The association kind replaces all four templates, not just the chart. The import definitions are
// missing from the table because both kinds use the same "importer.dat".
INSTANTIATE_TEST_SUITE_P(SkabelonerTest, SaetFraSkabelonTest,
                         ::testing::Values(SkabelonSag{KontoplanStandard, "std3.ktp", "std3.mms", "ini.dat",
                                                       "regnskab.dat"},
                                           SkabelonSag{KontoplanForening, "frr.ktp", "frr.mms", "inifrr.dat",
                                                       "regnskab_frr.dat"}));

TEST_F(OpretRegnskabTest, ANewSetStartsWithoutAPassword) {
    const QString mappe = opret(fraSkabelon(KontoplanStandard));
    const auto records = kvist::LaesKontrolfil(mappe);
    // An ASSERT, because records[1] is read next and would be out of range in a shorter list.
    ASSERT_EQ(records.size(), 2u); // password and version: the set has no postings yet
    EXPECT_EQ(records[1].Konto, -2);
    EXPECT_EQ(records[1].Version, KontrolfilVersion);
    EXPECT_EQ(adgangskodeIKontrolfil(mappe), QString());

    // Year-end closing hands the closed year's password on.
    TOpretRegnskab v = fraSkabelon(KontoplanStandard);
    // The "ø" makes this a check of the character encoding as well: the password has to survive
    // being written to the control file and read back.
    v.adgangskode = QStringLiteral("Løn2025");
    EXPECT_EQ(adgangskodeIKontrolfil(opret(v)), QStringLiteral("Løn2025"));
}

TEST_F(OpretRegnskabTest, WithoutAChartHasNoChartNoVatCodesAndNoAccountKeys) {
    const QString mappe = opret(fraSkabelon(KontoplanIngen));
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("kontoplan.dat")));
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("moms.dat")));
    EXPECT_EQ(laesFil(mappe + QStringLiteral("importer.dat")),
              laesFil(kProgram + QStringLiteral("importer.dat")));
    const NavnVaerdiListe egenskaber = NavnVaerdiListe::laes(mappe + QStringLiteral("regnskab.dat"));
    // Only the account keys have to be empty, since they would point to accounts the set does not
    // have. MomsPeriode is checked afterwards to show that other properties are still filled in.
    for (const QString& noegle : KontoNoegler())
        EXPECT_TRUE(egenskaber.vaerdi(noegle).isEmpty()) << noegle.toStdString();
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("MomsPeriode")), QStringLiteral("0"));
}

TEST_F(OpretRegnskabTest, AnUnreadablePropertiesTemplateIsReportedAndTheSetStartsFromEmptyProperties) {
    // A program folder with the charts but no "regnskab.dat".
    const QString program = env.root() + QStringLiteral("program/");
    for (const char* navn : {"std3.ktp", "std3.mms", "ini.dat", "importer.dat"})
        skrivFil(program + QLatin1String(navn), laesFil(kProgram + QLatin1String(navn)));
    TOpretRegnskab v = fraSkabelon(KontoplanStandard);
    // Both folders are redirected because templates come from both: the tests on copies below show
    // the charts being read from programMappe and the properties template from kildeMappe.
    v.programMappe = v.kildeMappe = program;
    const QString mappe = opret(v);
    // opret() has already required success, so the missing template gives exactly one message and
    // does not stop the creation. The checks below separate what creation writes itself, which is
    // present, from what only the template supplies, which is empty.
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(svarer.beskeder().first(),
              QStringLiteral("Der skete en fejl under forsøg på at indlæse filen %1.")
                  .arg(QDir::toNativeSeparators(program + QStringLiteral("regnskab.dat"))));
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Fejl"));
    const NavnVaerdiListe egenskaber = NavnVaerdiListe::laes(mappe + QStringLiteral("regnskab.dat"));
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("Navn")), v.navn);
    EXPECT_EQ(egenskaber.vaerdi(QStringLiteral("LiquidityPrognoseAccounts")), QStringLiteral("58000,58200"));
    EXPECT_TRUE(egenskaber.vaerdi(QStringLiteral("Momsafregningskonto")).isEmpty());
}

// ---- Copies of a set ----------------------------------------------------------------------------

class KopiAfSaetTest : public OpretRegnskabTest {
protected:
    // Folder of the set being copied. It is the first set made in each test, so it has number 1
    // and the first copy gets number 2.
    QString kilde;

    void SetUp() override {
        kilde = opret(fraSkabelon(KontoplanStandard));
        // The source's own chart and VAT codes differ from the templates.
        skrivFil(kilde + QStringLiteral("kontoplan.dat"), "1000,Salg,Drift,U25,,,,\"0,00\",,1,0\r\n");
        skrivFil(kilde + QStringLiteral("moms.dat"), "U25,25,33604,66100,Moms,S,0\r\n");
        // Each file holds its own name, so a copy that mixed up two files would not match.
        // "Marts.KLA" has its extension in capitals to check that journals are found regardless of
        // case. "kladde.dat" and "sagsnr.dat" are there to be left behind when the other parts are
        // copied.
        for (const char* navn :
             {"a.kla", "Marts.KLA", "kladde.dat", "tekster.txt", "oversigter.dat", "erstat.dat",
              "kartotek.dat", "grpmedl.dat", "kortnr.dat", "dkkonti.dat", "budget2.dat", "custno_webshop.dat",
              "aktivitet.dat", "aktivitetnr.dat", "sagsnr.dat", "inifrr.dat"})
            skrivFil(kilde + QLatin1String(navn), QByteArray("indhold af ") + navn + "\r\n");
        // Differs from the program's "importer.dat", so a test can tell which of the two a copy
        // received.
        skrivFil(kilde + QStringLiteral("importer.dat"), "[KladdeImport]\r\nBank=,0,1,,00000,1,2\r\n");
        // NOGuid and Webshop are the online keys that only a following year keeps. Firmanavn is an
        // ordinary property that any copy takes over.
        SkrivRegnskabVaerdiIMappe(kilde, QStringLiteral("NOGuid"), QStringLiteral("ab-12"));
        SkrivRegnskabVaerdiIMappe(kilde, QStringLiteral("Webshop"), QStringLiteral("1"));
        SkrivRegnskabVaerdiIMappe(kilde, QStringLiteral("Firmanavn"), QStringLiteral("Snedker Hansen ApS"));
    }

    // Only kildeMappe is moved to the source set; programMappe still points to the program's
    // templates. The alt switch does not touch varer, sager, beholdLager or uafhaengig, so tests
    // that need those set them themselves.
    TOpretRegnskab kopi(bool alt) const {
        TOpretRegnskab v = fraSkabelon(KontoplanKopi);
        v.navn = QStringLiteral("Snedker Hansen ApS 2026");
        v.kildeMappe = kilde;
        v.kladder = v.aktiviteter = v.soegninger = v.standardtekster = v.oversigter = alt;
        v.kartotek = v.importDefinitioner = v.budget = alt;
        return v;
    }

    bool sammeSomKilde(const QString& mappe, const QString& navn) const {
        // Existence is checked first so that a copy that was never made fails, whatever laesFil
        // gives for a missing file.
        return QFileInfo::exists(mappe + navn) && laesFil(mappe + navn) == laesFil(kilde + navn);
    }
};

TEST_F(KopiAfSaetTest, CopiesTheChosenPartsAndOnlyThose) {
    // "importer.dat" is kept out of this list because it behaves differently: when it is not
    // chosen, the new set gets the program's file instead of none.
    const QStringList dele = {"a.kla",       "Marts.KLA",    "tekster.txt",   "oversigter.dat",
                              "erstat.dat",  "kartotek.dat", "grpmedl.dat",   "kortnr.dat",
                              "dkkonti.dat", "budget2.dat",  "aktivitet.dat", "aktivitetnr.dat"};
    const QString alt = opret(kopi(true));
    for (const QString& navn : dele)
        EXPECT_TRUE(sammeSomKilde(alt, navn)) << navn.toStdString();
    EXPECT_TRUE(sammeSomKilde(alt, QStringLiteral("importer.dat")));
    EXPECT_FALSE(QFileInfo::exists(alt + QStringLiteral("kladde.dat")));
    // Cases were not asked for: their number file stays behind too.
    EXPECT_FALSE(QFileInfo::exists(alt + QStringLiteral("sagsnr.dat")));

    const QString intet = opret(kopi(false));
    for (const QString& navn : dele)
        EXPECT_FALSE(QFileInfo::exists(intet + navn)) << navn.toStdString();
    EXPECT_EQ(laesFil(intet + QStringLiteral("importer.dat")),
              laesFil(kProgram + QStringLiteral("importer.dat")));

    // Both take the source's chart, VAT codes, INI text and properties.
    for (const QString& mappe : {alt, intet}) {
        EXPECT_TRUE(sammeSomKilde(mappe, QStringLiteral("kontoplan.dat")));
        EXPECT_TRUE(sammeSomKilde(mappe, QStringLiteral("moms.dat")));
        EXPECT_TRUE(sammeSomKilde(mappe, QStringLiteral("ini.dat")));
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Firmanavn")),
                  QStringLiteral("Snedker Hansen ApS"));
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn")),
                  QStringLiteral("Snedker Hansen ApS 2026"));
        EXPECT_FALSE(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Oprettet")).isEmpty());
    }
}

TEST_F(KopiAfSaetTest, ASetOfItsOwnDropsTheOnlineKeysAFollowingYearKeepsThem) {
    // kopi() leaves uafhaengig at its default, which makes the copy a set of its own. Setting it
    // to false below is the only difference between the two copies, and "custno_webshop.dat"
    // follows the same choice as the keys.
    TOpretRegnskab v = kopi(false);
    const QString egen = opret(v);
    EXPECT_TRUE(LaesRegnskabVaerdiIMappe(egen, QStringLiteral("NOGuid")).isEmpty());
    EXPECT_TRUE(LaesRegnskabVaerdiIMappe(egen, QStringLiteral("Webshop")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(egen + QStringLiteral("custno_webshop.dat")));

    v.uafhaengig = false;
    const QString naesteAar = opret(v);
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(naesteAar, QStringLiteral("NOGuid")), QStringLiteral("ab-12"));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(naesteAar, QStringLiteral("Webshop")), QStringLiteral("1"));
    EXPECT_TRUE(sammeSomKilde(naesteAar, QStringLiteral("custno_webshop.dat")));
}

TEST_F(KopiAfSaetTest, ACopyWithoutTheChartGetsNoVatCodesEither) {
    // All the switches of kopi() are on and the source has both files, so their absence can only
    // come from the choice of chart.
    TOpretRegnskab v = kopi(true);
    v.kontoplanArt = KontoplanIngen;
    const QString mappe = opret(v);
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("kontoplan.dat")));
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("moms.dat")));
}

TEST_F(KopiAfSaetTest, TheReducedKindTakesTheSourcesAssociationTemplates) {
    TOpretRegnskab v = kopi(false);
    v.kontoplanArt = KontoplanForening;
    // The value 2 marks the source's template, so reading it back shows that the properties came
    // from here and not from the program folder. The matching "inifrr.dat" was written in SetUp.
    skrivFil(kilde + QStringLiteral("regnskab_frr.dat"), "MomsPeriode=2\r\n");
    const QString mappe = opret(v);
    EXPECT_EQ(laesFil(mappe + QStringLiteral("ini.dat")), laesFil(kilde + QStringLiteral("inifrr.dat")));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsPeriode")), QStringLiteral("2"));
    // The chart is the program's chart for associations.
    EXPECT_EQ(laesFil(mappe + QStringLiteral("kontoplan.dat")),
              laesFil(kProgram + QStringLiteral("frr.ktp")));
}

TEST_F(KopiAfSaetTest, ItemsAndCasesArePreparedForTheNewPeriod) {
    // "a1" lost its flags (22 fields): it is repaired, with a message; both items sort by number.
    skrivFil(kilde + QStringLiteral("varer.dat"),
             toAnsi(QStringLiteral(
                 "B2,Skrue,stk,\"1,50\",11100,,\"0,80\",12100,Beslag,,,,,,,120,5,10,45000,45100,300,"
                 "\"450,00\",,,,,,,,,,111\r\n"
                 "a1,Hammer,stk,\"99,00\",11100,,\"40,00\",12100,Værktøj,,,,,,,3,,,,,2,\"198,00\"\r\n")));
    skrivFil(kilde + QStringLiteral("sager.dat"),
             "17,Tagrenovering,Byg,,,\"1.250,00\",\"12,5\",x,y,45000,,\"300,00\",\"2,0\"\r\n18,Carport\r\n");
    skrivFil(kilde + QStringLiteral("sagsnr.dat"), "18\r\n");

    struct Sag {
        bool beholdLager;
        const char* varer;
    };
    // With fields counted from 0, fields 15 to 19 hold 3 for "a1" and 120, 5, 10, 45000, 45100 for
    // "B2"; they survive only when beholdLager is true. Fields 20 and 21 (300 and "450,00") are
    // cleared either way. The repair fills "a1" out from 22 to 32 fields, with 111 in field 31.
    // "a1" comes before "B2", so the order ignores case; by character code "B" would come first.
    const Sag sager[] = {
        {false, "a1,Hammer,stk,\"99,00\",11100,,\"40,00\",12100,Værktøj,,,,,,,,,,,,,,,,,,,,,,,111\r\n"
                "B2,Skrue,stk,\"1,50\",11100,,\"0,80\",12100,Beslag,,,,,,,,,,,,,,,,,,,,,,,111\r\n"},
        {true,
         "a1,Hammer,stk,\"99,00\",11100,,\"40,00\",12100,Værktøj,,,,,,,3,,,,,,,,,,,,,,,,111\r\n"
         "B2,Skrue,stk,\"1,50\",11100,,\"0,80\",12100,Beslag,,,,,,,120,5,10,45000,45100,,,,,,,,,,,,111\r\n"},
    };
    for (const Sag& sag : sager) {
        // Without this the message from the first round would still be counted and the check for
        // exactly one message would fail in the second. That the message comes again also shows
        // that the repair is made in the copy, not in the source.
        svarer.nulstil();
        TOpretRegnskab v = kopi(false);
        v.varer = v.sager = true;
        v.beholdLager = sag.beholdLager;
        const QString mappe = opret(v);
        EXPECT_EQ(laesFil(mappe + QStringLiteral("varer.dat")), toAnsi(QString::fromUtf8(sag.varer)));
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_EQ(svarer.beskeder().first(),
                  QStringLiteral(
                      "Vare med id: a1, og navn: Hammer, er blevet beskadiget. Programmet har forsøgt at "
                      "rette fejlen, skal du kontrollere indstillingerne af varen."));
        // Case 17 keeps its texts and the 45000 in field 9, while the amounts, the figures and "x"
        // and "y" are emptied. Case 18 had two fields and is filled out to the full 13.
        EXPECT_EQ(laesFil(mappe + QStringLiteral("sager.dat")),
                  QByteArray("17,Tagrenovering,Byg,,,,,,,45000,,,\r\n18,Carport,,,,,,,,,,,\r\n"));
        EXPECT_TRUE(sammeSomKilde(mappe, QStringLiteral("sagsnr.dat")));
    }
    // A set copied without them has neither.
    const QString uden = opret(kopi(false));
    EXPECT_FALSE(QFileInfo::exists(uden + QStringLiteral("varer.dat")));
    EXPECT_FALSE(QFileInfo::exists(uden + QStringLiteral("sager.dat")));
}

// ---- Failures half-way ---------------------------------------------------------------------------

struct FejlSag {
    // Also used as the last part of the test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* navn;
    int fase; // the stage the message names
    const char* aarsag; // the file the message names after the stage
    // Prepares the failure on the options and the source set.
    void (*forbered)(TOpretRegnskab& v, const QString& kilde, const QString& tom);
};

void PrintTo(const FejlSag& sag, std::ostream* os) {
    *os << sag.navn;
}

class FejlUndervejsTest : public KopiAfSaetTest, public ::testing::WithParamInterface<FejlSag> {
protected:
    // The switch is global and would make later tests fail too. TearDown also runs when an ASSERT
    // has ended the test early.
    void TearDown() override { setAtomicWriteFailBeforeCommitForTests(false); }
};

TEST_P(FejlUndervejsTest, LeavesNoFolderAndNoSecondSetAndNamesTheStage) {
    const FejlSag sag = GetParam();
    TOpretRegnskab v = kopi(false);
    const QString tom = env.root() + QStringLiteral("tom/");
    QDir().mkpath(tom);
    // The source set was made in SetUp, before this call, so the prepared failure strikes only the
    // copy.
    sag.forbered(v, kilde, tom);
    const int saetFoer = antalSaet();

    // The outputs start with a value so that finding them empty proves that a failed creation
    // clears them.
    QString mappe = QStringLiteral("x"), stempel = QStringLiteral("x");
    EXPECT_FALSE(OpretRegnskab(v, mappe, stempel, svarer));
    // Has to be off again before the last step of the test, which creates a set that must succeed.
    setAtomicWriteFailBeforeCommitForTests(false);
    EXPECT_TRUE(mappe.isEmpty());
    EXPECT_TRUE(stempel.isEmpty());
    // An ASSERT, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(svarer.spurgt().empty());
    // The stage, then the file and its fault, so the user knows what to mend.
    const QString tekst = svarer.spurgt().back().tekst;
    EXPECT_TRUE(tekst.startsWith(
        QStringLiteral("Der skete en fejl under forsøg på at oprette et nyt regnskab. (Fejlid: %1)\r\r").arg(sag.fase)))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QString::fromUtf8(sag.aarsag))) << tekst.toStdString();
    EXPECT_EQ(svarer.spurgt().back().titel, QStringLiteral("Fejl"));
    // The source set is number 1, so the failed copy would have been number 2.
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + QStringLiteral("2")));
    EXPECT_EQ(antalSaet(), saetFoer);

    // The freed number is used by the next set.
    EXPECT_EQ(opret(fraSkabelon(KontoplanStandard)), env.dataFolder() + QStringLiteral("2/"));
}

INSTANTIATE_TEST_SUITE_P(
    Fejl, FejlUndervejsTest,
    ::testing::Values(FejlSag{"UskrivbartMaal", 2, "kontoplan.dat",
                              [](TOpretRegnskab&, const QString&, const QString&) {
                                  setAtomicWriteFailBeforeCommitForTests(true);
                              }},
                      FejlSag{"ManglendeKontoplanSkabelon", 2, "std3.ktp",
                              [](TOpretRegnskab& v, const QString&, const QString& tom) {
                                  // A copied chart would come from the source set and not notice
                                  // the empty program folder, so the case asks for the standard
                                  // chart.
                                  v.kontoplanArt = KontoplanStandard;
                                  v.programMappe = tom;
                              }},
                      FejlSag{"UlaeseligMomsfil", 2, "moms.dat",
                              [](TOpretRegnskab&, const QString& kilde, const QString&) {
                                  // A folder with the file's name makes the path exist but
                                  // impossible to read as a file. The cases for the standard texts
                                  // and the budget use the same trick.
                                  QFile::remove(kilde + QStringLiteral("moms.dat"));
                                  QDir().mkpath(kilde + QStringLiteral("moms.dat"));
                              }},
                      FejlSag{"UlaeseligeStandardtekster", 3, "tekster.txt",
                              [](TOpretRegnskab& v, const QString& kilde, const QString&) {
                                  // kopi(false) has switched this part off, and a part that is not
                                  // chosen is never read, so the failure would not occur. The
                                  // budget case needs its switch for the same reason.
                                  v.standardtekster = true;
                                  QFile::remove(kilde + QStringLiteral("tekster.txt"));
                                  QDir().mkpath(kilde + QStringLiteral("tekster.txt"));
                              }},
                      FejlSag{"UlaeseligtBudget", 3, "budget2.dat",
                              [](TOpretRegnskab& v, const QString& kilde, const QString&) {
                                  v.budget = true;
                                  QFile::remove(kilde + QStringLiteral("budget2.dat"));
                                  QDir().mkpath(kilde + QStringLiteral("budget2.dat"));
                              }}),
    [](const ::testing::TestParamInfo<FejlSag>& info) { return std::string(info.param.navn); });

} // namespace

// What a new set lacks, first fault first: the name, then a period of at least two days, then the
// company name when the set is made from the templates.
TEST(NytRegnskabManglerTest, NamesTheFirstThingMissing) {
    struct Tilfaelde {
        const char* navn;
        double start, slut;
        bool firmaKraeves;
        const char* firma;
        const char* mangler;
    };
    // An empty mangler means that nothing is missing. The fourth row lacks both a valid period and
    // a company name and must report the period, which fixes the order of the checks. Names of
    // spaces alone count as missing. The same day twice (45658 to 45658) is refused, while 45658
    // to 45659 is the shortest period accepted.
    const Tilfaelde tilfaelde[] = {
        {"", 45658, 46022, true, "Firma", "Skriv regnskabets navn."},
        {"   ", 45658, 46022, false, "", "Skriv regnskabets navn."},
        {"Regnskab", 45658, 45658, true, "Firma", "Slutdatoen skal ligge efter startdatoen."},
        {"Regnskab", 45658, 45657, true, "", "Slutdatoen skal ligge efter startdatoen."},
        {"Regnskab", 45658, 46022, true, " ", "Skriv firmanavnet."},
        {"Regnskab", 45658, 46022, false, "", ""},
        {"Regnskab", 45658, 45659, true, "Firma", ""},
    };
    for (const Tilfaelde& t : tilfaelde)
        EXPECT_EQ(NytRegnskabMangler(QString::fromUtf8(t.navn), t.start, t.slut, t.firmaKraeves,
                                     QString::fromUtf8(t.firma)),
                  QString::fromUtf8(t.mangler))
            << t.navn << " " << t.start << "-" << t.slut << " " << t.firma;
}

// Opening a set: the pre-open check and the loading of the chart, properties and journal, with a
// load failure that stops the opening and writes nothing.
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/file_reads.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "common/full_disk.h"
#include "common/standard_set.h"
#include "common/unprivileged.h"
#include "cards_items/card_file.h"
#include "cards_items/item_records.h"
#include "cases_calendar/cases.h"
#include "foundation/app_info.h"
#include "foundation/comma_text.h"
#include "foundation/file_lock.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/close_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// A set made from the shipped standard chart in a fresh data folder.
struct AabningsFixtureTest : ::testing::Test {
    test::TempEnvironment env;
    QString mappe;

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Åbning ApS"), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        // The company name is filled in, so opening has nothing to remark.
        QFile f(mappe + QStringLiteral("regnskab.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Firmanavn=Åbning ApS\r\n");
    }

    // Every file of the set folder with its bytes; with the lock file (which says who has the set
    // open and holds no data) only when asked.
    std::map<QString, QByteArray> filer(bool medLaasfil = false) const {
        std::map<QString, QByteArray> ud;
        QDirIterator it(mappe, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!medLaasfil && it.fileName() == kRegnskabsLaasfil) continue;
            QFile file(f);
            file.open(QIODevice::ReadOnly);
            ud[f] = file.readAll();
        }
        return ud;
    }
};

TEST_F(AabningsFixtureTest, OpensChartPropertiesAndStandardJournal) {
    ScriptetSvarer svarer;
    int version = -1;
    ASSERT_TRUE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
    EXPECT_EQ(version, 5);
    TRegnskab regnskab;
    Kontoplan& kontoplan = regnskab.Kontoplanen;
    TKladde& kladde = regnskab.Kladde;
    const AabningsResultat res = AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer);
    ASSERT_TRUE(res.aabnet);
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join('|').toStdString();

    QFile ktp(QStringLiteral(KVIST_RESOURCES "/std3.ktp"));
    ASSERT_TRUE(ktp.open(QIODevice::ReadOnly));
    EXPECT_EQ(kontoplan.antal(), ktp.readAll().count('\n'));
    EXPECT_EQ(regnskab.Egenskaber.Navn, QStringLiteral("Åbning ApS"));
    EXPECT_EQ(regnskab.Egenskaber.Sti, mappe);
    EXPECT_FALSE(regnskab.Tilstand.Skrivebeskyttet);
    EXPECT_EQ(regnskab.Tilstand.PosteringsAntal, 0);
    EXPECT_EQ(kladde.RegnskabsMappe, mappe);
    EXPECT_EQ(kladde.ValgtKladde, QStringLiteral("Standard"));
    EXPECT_EQ(kladde.AntalLinjer(), 1);
    EXPECT_FALSE(kladde.Aendret());
}

// The status is read once by the check, once by the opening and once by the closing, however many
// of its keys each step asks for: a status with a long line made every step that read it again slow.
TEST_F(AabningsFixtureTest, TheStatusIsReadOncePerStep) {
    {
        QFile f(mappe + QStringLiteral("status.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Noter=" + QByteArray(256 * 1024, 'x') + "\r\n");
    }
    test::FilLaesninger laesninger(mappe, QStringLiteral("status.dat"));
    ASSERT_TRUE(laesninger.ok());
    ScriptetSvarer svarer;
    int version = -1;
    ASSERT_TRUE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
    EXPECT_EQ(laesninger.antal(), 1) << "the check";
    TRegnskab regnskab;
    ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
    EXPECT_EQ(laesninger.antal(), 1) << "the opening";
    ASSERT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    EXPECT_EQ(laesninger.antal(), 1) << "the closing";
    // What the steps wrote kept the long line.
    EXPECT_TRUE(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Noter")).startsWith(QStringLiteral("xxx")));
}

// A chart that cannot be read at all: a folder stands where the file should be.
void goerKontoplanUlaeselig(const QString& mappe) {
    const QString fil = mappe + QStringLiteral("kontoplan.dat");
    ASSERT_TRUE(QFile::remove(fil));
    ASSERT_TRUE(QDir().mkpath(fil));
}

TEST_F(AabningsFixtureTest, UnreadableChartReportsLogsAndWritesNothing) {
    goerKontoplanUlaeselig(mappe);
    ASSERT_FALSE(HasFatalFailure());
    const auto foer = filer();

    ScriptetSvarer svarer;
    int version = 0;
    TRegnskab regnskab;
    Kontoplan& kontoplan = regnskab.Kontoplanen;
    // However far the caller gets, the set is not opened.
    bool aabnet = ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer);
    if (aabnet) aabnet = AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
    EXPECT_FALSE(aabnet);

    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(
        svarer.beskeder().front(),
        QStringLiteral("Der opstod en fejl under indlæsning af kontoplanen. Regnskabet er muligvis ikke "
                       "blevet indlæst korrekt. Genstart Kvistborg og indlæs regnskabet igen."));
    QFile log(LogFil());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> linjer = log.readAll().split('\n');
    int fejllinjer = 0;
    for (const QByteArray& l : linjer)
        if (l.contains("Failed: ")) {
            ++fejllinjer;
            EXPECT_TRUE(l.trimmed().endsWith("Failed: indl\xe6sning af kontoplanen")) << l.toStdString();
        }
    EXPECT_EQ(fejllinjer, 1);
    EXPECT_EQ(filer(), foer);
    EXPECT_EQ(kontoplan.antal(), 0);
}

TEST_F(AabningsFixtureTest, ChartUnreadableAfterTheCheckStopsTheLoadingToo) {
    ScriptetSvarer svarer;
    int version = 0;
    ASSERT_TRUE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
    goerKontoplanUlaeselig(mappe);
    ASSERT_FALSE(HasFatalFailure());
    const auto foer = filer();
    TRegnskab regnskab;
    TKladde& kladde = regnskab.Kladde;
    EXPECT_FALSE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
    EXPECT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(filer(), foer); // status.dat is not stamped with this version, nothing is saved
    EXPECT_TRUE(regnskab.Egenskaber.Sti.isEmpty());
    EXPECT_TRUE(kladde.RegnskabsMappe.isEmpty());
}

// Lines of the chart that cannot be read do not stop the opening: the set opens with every other
// line, the user is told the file and the lines, and each line goes to the log.
TEST_F(AabningsFixtureTest, ChartLinesThatCannotBeReadAreToldAndTheSetOpens) {
    const QString fil = mappe + QStringLiteral("kontoplan.dat");
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("XYZ,Bank,Status\r\n99999,Total,Sum,,tusind\r\n");
    f.close();
    QFile ktp(QStringLiteral(KVIST_RESOURCES "/std3.ktp"));
    ASSERT_TRUE(ktp.open(QIODevice::ReadOnly));
    const int linjer = int(ktp.readAll().count('\n'));

    ScriptetSvarer svarer;
    int version = 0;
    ASSERT_TRUE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer))
        << svarer.beskeder().join('|').toStdString();
    TRegnskab regnskab;
    ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
    EXPECT_EQ(regnskab.Kontoplanen.antal(), linjer + 2);
    const QString navn = QDir::toNativeSeparators(fil);
    ASSERT_EQ(svarer.spurgt().size(), 1u) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              QStringLiteral("Disse linjer i kontoplanen %1 kunne ikke læses og er kun indlæst med kontonummer og "
                             "navn:\r\n\r\nLinje %2: kontonummeret \"XYZ\" er ikke et helt tal fra 1 til 99999"
                             "\r\nLinje %3: sumkontoen har \"Sum fra\" = \"tusind\", som ikke er et kontonummer"
                             "\r\n\r\nRet linjerne i kontoplanen, før der bogføres på dem.")
                  .arg(navn)
                  .arg(linjer + 1)
                  .arg(linjer + 2));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Advarsel"));

    QFile log(LogFil());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(tekst.contains(QStringLiteral("Kontoplanen %1, linje %2: kontonummeret").arg(navn).arg(linjer + 1)))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Kontoplanen %1, linje %2: sumkontoen").arg(navn).arg(linjer + 2)))
        << tekst.toStdString();
}

// A set kept in another currency than the program's: without postings the program's currency is
// offered and Yes stores it; with postings the user is only told.
TEST_F(AabningsFixtureTest, ASetInAnotherCurrencyIsAskedOrTold) {
    env.pointSettingsAtDataFolder();
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("Basisvaluta"), QStringLiteral("DKK"));
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("BasisValuta"), QStringLiteral("EUR"));
    const QString indledning =
        QStringLiteral("Dette regnskab er udarbejdet i en anden valuta (EUR) end Kvistborg er sat op til (DKK).\r\r");
    {
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        TRegnskab regnskab;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        ASSERT_EQ(svarer.spurgt().size(), 1u) << svarer.beskeder().join('|').toStdString();
        EXPECT_EQ(svarer.spurgt()[0].tekst, indledning + QStringLiteral("Skal Kvistborg ændre regnskabets valuta til DKK?"));
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Valuta"));
        EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("BasisValuta")), QStringLiteral("DKK"));
    }
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("BasisValuta"), QStringLiteral("EUR"));
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster"), QStringLiteral("3"));
    {
        ScriptetSvarer svarer;
        TRegnskab regnskab;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        ASSERT_EQ(svarer.spurgt().size(), 1u) << svarer.beskeder().join('|').toStdString();
        EXPECT_EQ(svarer.spurgt()[0].tekst,
                  indledning + QStringLiteral("Der må kun bogføres via kassekladden. Beløb angives i EUR."));
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Advarsel"));
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("BasisValuta")), QStringLiteral("EUR"));
    }
    FrigivRegIni();
}

// The linked years: a set whose following year exists knows its folder, and the posting check then
// wants that folder free too; a set whose following year is gone is warned about; a set whose
// year before is still open knows it.
TEST_F(AabningsFixtureTest, LinkedYearsAreFoundByTheirStamps) {
    auto nytSaet = [&](const QString& navn) {
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder(), 46023, 46387);
        QString ny, stempel;
        EXPECT_TRUE(OpretRegnskab(v, ny, stempel, stille));
        SkrivRegnskabVaerdiIMappe(ny, QStringLiteral("Firmanavn"), navn);
        return ny;
    };
    const QString nytAar = nytSaet(QStringLiteral("Åbning ApS 2026"));
    const QString stempel = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Oprettet"));
    const QString nytStempel = LaesRegnskabVaerdiIMappe(nytAar, QStringLiteral("Oprettet"));
    ASSERT_FALSE(nytStempel.isEmpty());
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("NyOpretDato"), nytStempel);
    // A comma list of stamps, each of which holds a decimal comma itself.
    SkrivStatusVaerdiIMappe(nytAar, QStringLiteral("GlRegnskaber"), SkrivKommatekst({stempel}));

    {
        ScriptetSvarer svarer;
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join('|').toStdString();
        EXPECT_TRUE(r.Tilstand.NytAarTilknyttet);
        EXPECT_EQ(r.Tilstand.NytAarMappe, nytAar);
        EXPECT_FALSE(r.Tilstand.NytAarMangler);
        EXPECT_EQ(r.Tilstand.RegnskabsaarMappeListe, QStringList({mappe, nytAar}));
        // A file of the following year held by another program stops a posting run.
        FilLaas laas;
        ASSERT_TRUE(laas.laas(nytAar + QStringLiteral("kontoplan.dat")));
        ScriptetSvarer bogfoering;
        EXPECT_FALSE(KanBogfoere(BogfoeringsKontekst(r, bogfoering)));
        ASSERT_EQ(bogfoering.beskeder().size(), 1);
        EXPECT_TRUE(bogfoering.beskeder().front().contains(QDir::toNativeSeparators(nytAar)));
        laas.frigiv();
        // So does the following year open in another program.
        ASSERT_TRUE(laas.laas(nytAar + kRegnskabsLaasfil) || (QFile(nytAar + kRegnskabsLaasfil).open(QIODevice::WriteOnly) &&
                                                             laas.laas(nytAar + kRegnskabsLaasfil)));
        bogfoering.nulstil();
        EXPECT_FALSE(KanBogfoere(BogfoeringsKontekst(r, bogfoering)));
        ASSERT_EQ(bogfoering.beskeder().size(), 1);
        EXPECT_TRUE(bogfoering.beskeder().front().contains(QStringLiteral("andet program")))
            << bogfoering.beskeder().front().toStdString();
    }
    {
        // The following year's folder names the year before, still open; the folder is noted.
        ScriptetSvarer svarer;
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS 2026"), nytAar, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        EXPECT_TRUE(r.Tilstand.ForrigeAarIkkeAfsluttet);
        EXPECT_EQ(r.Tilstand.RegnskabsaarMappeListe, QStringList({nytAar, mappe}));
        EXPECT_EQ(LaesStatusVaerdiIMappe(nytAar, QStringLiteral("GlRegnskabsMapper")), LastFolderName(mappe));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Afsluttet"), QStringLiteral("1"));
        r.Laas.frigiv(); // a set is open once; the lock goes with the first opening
        TRegnskab igen;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS 2026"), nytAar, false, igen, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        EXPECT_FALSE(igen.Tilstand.ForrigeAarIkkeAfsluttet);
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("Afsluttet"), QString());
    }
    {
        // The following year is gone: warned, and marked missing.
        ASSERT_TRUE(QDir(nytAar).removeRecursively());
        ScriptetSvarer svarer;
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        ASSERT_EQ(svarer.spurgt().size(), 1u) << svarer.beskeder().join('|').toStdString();
        EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(QStringLiteral(
            "Dette regnskab er knyttet sammen med et nyt regnskabsår, men det lykkedes ikke Kvistborg at "
            "lokalisere det nye regnskabsår.")));
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Advarsel"));
        EXPECT_TRUE(r.Tilstand.NytAarTilknyttet);
        EXPECT_TRUE(r.Tilstand.NytAarMangler);
        EXPECT_TRUE(r.Tilstand.NytAarMappe.isEmpty());
        EXPECT_EQ(r.Tilstand.RegnskabsaarMappeListe, QStringList{mappe});
    }
}

// The journal import's default definitions are written for a set last opened before they came,
// and only then.
TEST_F(AabningsFixtureTest, ASetFromBeforeTheJournalImportGetsItsDefinitions) {
    const QString importer = mappe + QStringLiteral("importer.dat");
    struct Tilfaelde {
        const char* sidsteVer;
        bool skrives;
    };
    for (const Tilfaelde& t : {Tilfaelde{"4.2.2.10", true}, Tilfaelde{"4.2.3.0", false}, Tilfaelde{"4.3.1.299", false}}) {
        SCOPED_TRACE(t.sidsteVer);
        QFile::remove(importer);
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer"), QString::fromLatin1(t.sidsteVer));
        ScriptetSvarer svarer;
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        EXPECT_EQ(QFileInfo::exists(importer), t.skrives);
        if (t.skrives) {
            EXPECT_TRUE(test::laesFil(importer).contains("[KladdeImport]"));
        }
    }
}

// The steps that depend on the version that last opened the set: the card balances counted
// again from the records (below 2.0), the items put in item-number order (2.6.0 and before) and
// their field 5 cleared (below 4.2). A set without "SidsteVer" counts as 0.0.0 and gets them all.
TEST_F(AabningsFixtureTest, TheUpgradeStepsFollowTheVersionThatLastOpenedTheSet) {
    const QString statusfil = mappe + QStringLiteral("status.dat");
    // A debtor whose balance no record gives, and two items out of order, both with field 5 set.
    const QString kort = test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde"}, {KfDebitornr, "100001"}, {KfDebitor, "1"},
                                         {KfKreditor, "0"}, {KfDebSaldo, "500,00"}});
    const QStringList varer{test::Varepost({{0, QStringLiteral("B2")}, {5, QStringLiteral("1")}}),
                            test::Varepost({{0, QStringLiteral("A1")}, {5, QStringLiteral("1")}})};
    struct Tilfaelde {
        const char* sidsteVer; // nullptr: no key
        bool genberegnet, sorteret, felt5Nulstillet;
    };
    const Tilfaelde tilfaelde[] = {
        {nullptr, true, true, true},         {"1.9.9.0", true, true, true},   {"2.6.0.5", false, true, true},
        {"2.6.1.0", false, false, true},     {"4.1.9.0", false, false, true}, {"4.2.0.0", false, false, false},
        {"4.3.1.299", false, false, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.sidsteVer ? t.sidsteVer : "ingen SidsteVer");
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), {kort});
        GemVarer(mappe, varer);
        NavnVaerdiListe status = QFileInfo::exists(statusfil) ? NavnVaerdiListe::laes(statusfil) : NavnVaerdiListe();
        status.saetVaerdi(QStringLiteral("SidsteVer"), t.sidsteVer ? QString::fromLatin1(t.sidsteVer) : QString());
        status.saetVaerdi(QStringLiteral("UpdateKartotekSaldo"), QString());
        status.gem(statusfil);
        ScriptetSvarer svarer;
        TRegnskab r;
        const AabningsResultat res =
            AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, QStringLiteral("5.0.0.1")}, svarer);
        ASSERT_TRUE(res.aabnet) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(res.kortGenberegnet, t.genberegnet);
        EXPECT_EQ(HentFelt(r.Kort.KortListe.value(0), KfDebSaldo),
                  t.genberegnet ? QStringLiteral("0,00") : QStringLiteral("500,00"));
        EXPECT_EQ(HentFelt(test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat")).value(0), KfDebSaldo),
                  t.genberegnet ? QStringLiteral("0,00") : QStringLiteral("500,00"));
        // What the list holds is what the file holds.
        const QStringList paaDisken = test::LaesTekstlinjer(mappe + QStringLiteral("varer.dat"));
        EXPECT_EQ(paaDisken, r.Varer.VareListe);
        ASSERT_EQ(paaDisken.size(), 2);
        EXPECT_EQ(VarenrAfLinje(paaDisken[0]), t.sorteret ? QStringLiteral("A1") : QStringLiteral("B2"));
        for (const QString& v : paaDisken)
            EXPECT_EQ(HentFelt(v, 5), t.felt5Nulstillet ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(res.varerOpgraderet, t.sorteret || t.felt5Nulstillet);
        // The next opening finds the running version and does none of it again.
        EXPECT_EQ(NavnVaerdiListe::laes(statusfil).vaerdi(QStringLiteral("SidsteVer")), QStringLiteral("5.0.0.1"));
    }
}

// Documents that cases link from outside the data folder are copied in (after the question) when
// the set was last opened by a version before 4.0; a set of a later version is opened without the
// question and its case file is left as it was.
TEST_F(AabningsFixtureTest, LinkedCaseDocumentsAreCopiedInOnlyForASetFromBefore4) {
    QTemporaryDir ude;
    const QString udeFil = ude.path() + QStringLiteral("/Tilbud.doc");
    SkrivTekstfil(udeFil, {QStringLiteral("tilbud")});
    QStringList sag(13);
    sag[0] = QStringLiteral("1");
    sag[1] = QStringLiteral("Tag");
    sag[sfDokumenter] = SkrivKommatekst({SkrivKommatekst({QStringLiteral("Tilbud"), udeFil})});
    const QString sagsfil = mappe + QStringLiteral("sager.dat");
    const QString kopi = AddBackslash(globals().DataMappe) + QStringLiteral("Dokumenter/Tilbud.doc");
    struct Tilfaelde {
        const char* sidsteVer;
        bool kopieres;
    };
    for (const Tilfaelde& t : {Tilfaelde{"3.9.9.0", true}, Tilfaelde{"4.0.0.0", false}, Tilfaelde{"4.3.1.299", false}}) {
        SCOPED_TRACE(t.sidsteVer);
        QFile::remove(kopi);
        SkrivTekstfil(sagsfil, {SkrivKommatekst(sag)});
        const QByteArray foer = test::laesFil(sagsfil);
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteVer"), QString::fromLatin1(t.sidsteVer));
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet)
            << svarer.beskeder().join(u'|').toStdString();
        const QString spurgt = svarer.beskeder().join(u'|');
        EXPECT_EQ(spurgt.contains(QStringLiteral("har fundet dokumenter associerede til Sager")), t.kopieres)
            << spurgt.toStdString();
        EXPECT_EQ(QFileInfo::exists(kopi), t.kopieres);
        if (t.kopieres) {
            EXPECT_EQ(LeesKommatekst(LeesKommatekst(HentFelt(test::LaesTekstlinjer(sagsfil).value(0), sfDokumenter)).value(0)),
                      (QStringList{QStringLiteral("Tilbud"), kopi, QStringLiteral("0")}));
        } else {
            EXPECT_EQ(test::laesFil(sagsfil), foer);
        }
    }
}

// A budget file of the old kind is taken into the chart's budget field at the opening and then
// deleted, so a budget changed in the chart afterwards is not put back by the next opening.
TEST_F(AabningsFixtureTest, AnOldBudgetFileIsTakenIntoTheChartOnce) {
    const QString budgetfil = mappe + QStringLiteral("budget.dat");
    const QString kontoplanfil = mappe + QStringLiteral("kontoplan.dat");
    const auto budgetFor11100 = [&] {
        for (const QString& linje : LaesKontoplanLinjer(kontoplanfil))
            if (KontoplanFelter(linje).value(kfNr) == QLatin1String("11100")) return KontoplanFelter(linje).value(kfBudget);
        return QStringLiteral("(ingen linje)");
    };
    const auto aabn = [&] {
        ScriptetSvarer svarer;
        TRegnskab r;
        ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet)
            << svarer.beskeder().join(u'|').toStdString();
    };
    SkrivTekstfil(budgetfil, {QStringLiteral("11100=-5.000")});
    aabn();
    EXPECT_EQ(budgetFor11100(), QStringLiteral("-5.000"));
    EXPECT_FALSE(QFileInfo::exists(budgetfil));

    // The year's budget changed in the chart since.
    QStringList linjer = LaesKontoplanLinjer(kontoplanfil);
    for (QString& linje : linjer) {
        QStringList f = KontoplanFelter(linje);
        if (f.value(kfNr) != QLatin1String("11100")) continue;
        f[kfBudget] = QStringLiteral("-7.000");
        linje = KontoplanLinje(f);
    }
    SkrivKontoplanLinjer(kontoplanfil, linjer);
    aabn();
    EXPECT_EQ(budgetFor11100(), QStringLiteral("-7.000"));
}

// A set made by the program is one of its version: its first opening keeps what was copied into it.
TEST_F(AabningsFixtureTest, ANewSetIsOfTheVersionThatMadeIt) {
    EXPECT_EQ(NavnVaerdiListe::laes(mappe + QStringLiteral("status.dat")).vaerdi(QStringLiteral("SidsteVer")),
              programVersion());
    GemVarer(mappe, {test::Varepost({{0, QStringLiteral("B2")}, {5, QStringLiteral("1")}})});
    ScriptetSvarer svarer;
    TRegnskab r;
    ASSERT_TRUE(AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, r, {globals().DataMappe, programVersion()}, svarer).aabnet);
    EXPECT_EQ(HentFelt(r.Varer.VareListe.value(0), 5), QStringLiteral("1"));
}

TEST_F(AabningsFixtureTest, MissingFolderAnswersFalseSilently) {
    ScriptetSvarer svarer;
    int version = 0;
    EXPECT_FALSE(ForberedAabning(env.dataFolder() + QStringLiteral("77/"), QStringLiteral("X"), false,
                                 version, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST_F(AabningsFixtureTest, FileHeldByAnotherGivesTheLockMessage) {
    FilLaas laas;
    ASSERT_TRUE(laas.laas(mappe + QStringLiteral("kontoplan.dat")));
    // The lock is per open file description: a second description in this process is refused too.
    ScriptetSvarer svarer;
    int version = 0;
    EXPECT_FALSE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().front().startsWith(QStringLiteral(
        "Der opstod en fejl. Kvistborg kan ikke gemme data i en eller flere filer i mappen:")));
    EXPECT_TRUE(svarer.beskeder().front().contains(mappe));
}

// A posting file is tried for its lock in the same opening that reads its records: held by
// another, it gives the same message, and nothing of it is read into the check.
TEST_F(AabningsFixtureTest, APostingFileHeldByAnotherGivesTheLockMessage) {
    QString konto;
    {
        QFile f(mappe + QStringLiteral("kontoplan.dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        while (konto.isEmpty() && !f.atEnd()) {
            const QList<QByteArray> felter = f.readLine().split(',');
            if (felter.size() > 2 && felter[2] == "Drift") konto = QString::fromLatin1(felter[0]);
        }
    }
    ASSERT_FALSE(konto.isEmpty());
    const QString fil = mappe + konto + QStringLiteral(".dat");
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FilLaas laas;
    ASSERT_TRUE(laas.laas(fil));
    ScriptetSvarer svarer;
    int version = 0;
    EXPECT_FALSE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
    ASSERT_EQ(svarer.beskeder().size(), 1) << svarer.beskeder().join('|').toStdString();
    EXPECT_TRUE(svarer.beskeder().front().startsWith(QStringLiteral(
        "Der opstod en fejl. Kvistborg kan ikke gemme data i en eller flere filer i mappen:")));
    const TForudlaesning forud = ForudlaesPosteringsfiler(mappe);
    EXPECT_EQ(forud.laase.value(konto + QStringLiteral(".dat")).first, LaasUdfald::Optaget);
    EXPECT_FALSE(forud.filer);
}

TEST_F(AabningsFixtureTest, FolderZeroIsReadOnlyAndAClosedSetSaysSo) {
    const QString nul = env.dataFolder() + QStringLiteral("0/");
    ASSERT_TRUE(QDir().rename(mappe, nul));
    {
        QFile f(nul + QStringLiteral("status.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Afsluttet=1\r\n");
    }
    ScriptetSvarer svarer;
    TRegnskab regnskab;
    const AabningsResultat res = AabnRegnskab(QStringLiteral("Eksempel"), nul, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer);
    ASSERT_TRUE(res.aabnet);
    EXPECT_TRUE(regnskab.Tilstand.Skrivebeskyttet);
    EXPECT_TRUE(res.afsluttetVist);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt().front().titel, QStringLiteral("Regnskab afsluttet"));
    EXPECT_TRUE(svarer.beskeder().front().startsWith(
        QStringLiteral("Regnskabet \"Eksempel\" er afsluttet. Der kan stadig")));

    // Folder 12 is an ordinary set.
    const QString tolv = env.dataFolder() + QStringLiteral("12/");
    ASSERT_TRUE(QDir().rename(nul, tolv));
    ASSERT_TRUE(AabnRegnskab(QStringLiteral("Eksempel"), tolv, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
    EXPECT_FALSE(regnskab.Tilstand.Skrivebeskyttet);
}

// A second program with the set: a child process that opens it as this program does, tells the
// parent over a pipe whether it got it ('A') or was refused ('F'), and closes it when told to.
class AndetProgram {
public:
    AndetProgram(const QString& mappe, const QString& navn) {
        int op[2], ned[2];
        if (::pipe(op) != 0 || ::pipe(ned) != 0) return;
        test::NurEnTraadFoerFork();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(op[0]);
            ::close(ned[1]);
            ScriptetSvarer svarer;
            TRegnskab r;
            int version = 0;
            const bool aaben = ForberedAabning(mappe, navn, false, version, svarer, &r.Adgangskode) &&
                               AabnRegnskab(navn, mappe, false, r, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet;
            const char svar = aaben ? 'A' : 'F';
            (void)!::write(op[1], &svar, 1);
            char ordre = 0;
            (void)!::read(ned[0], &ordre, 1); // a word or the parent gone
            if (aaben) LukRegnskab(r, globals().DataMappe, svarer);
            ::_exit(aaben ? 0 : 1);
        }
        ::close(op[1]);
        ::close(ned[0]);
        m_fra = op[0];
        m_til = ned[1];
    }
    ~AndetProgram() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_fra >= 0) ::close(m_fra);
        if (m_til >= 0) ::close(m_til);
    }
    // 'A' or 'F' as the child reported; 0 when it said nothing within 20 s.
    char svar() {
        pollfd p{m_fra, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, 20000) == 1 && ::read(m_fra, &c, 1) == 1) return c;
        return 0;
    }
    // Tells the child to close the set; gives its exit code (-1 when it did not end within 20 s).
    int luk() {
        const char c = 'L';
        (void)!::write(m_til, &c, 1);
        return vent();
    }
    // Kills the child as a crash would.
    void draeb() {
        ::kill(m_pid, SIGKILL);
        vent();
    }

private:
    int vent() {
        int status = 0;
        for (int i = 0; i < 2000; ++i) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(10000);
        }
        return -1;
    }
    pid_t m_pid = -1;
    int m_fra = -1, m_til = -1;
};

// Two programs with one set: whoever has it open holds it until closing or dying; the other is
// refused with a message naming the set and changes nothing.
TEST_F(AabningsFixtureTest, ASetOpenInAnotherProgramIsRefusedUntilClosedOrKilled) {
    const QString navn = QStringLiteral("Åbning ApS");
    const QString besked = QStringLiteral("Regnskabet \"Åbning ApS\" er åbent i et andet program");
    for (const bool draeb : {false, true}) {
        SCOPED_TRACE(draeb ? "killed" : "closed");
        AndetProgram andet(mappe, navn);
        ASSERT_EQ(andet.svar(), 'A');
        const auto foer = filer(true);

        ScriptetSvarer svarer;
        int version = 0;
        EXPECT_FALSE(ForberedAabning(mappe, navn, false, version, svarer));
        TRegnskab regnskab;
        EXPECT_FALSE(AabnRegnskab(navn, mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet);
        EXPECT_FALSE(regnskab.Aaben);
        EXPECT_TRUE(regnskab.Mappe().isEmpty());
        ASSERT_EQ(svarer.beskeder().size(), 2) << svarer.beskeder().join('|').toStdString();
        for (const QString& b : svarer.beskeder())
            EXPECT_TRUE(b.startsWith(besked)) << b.toStdString();
        EXPECT_EQ(filer(true), foer);

        if (draeb)
            andet.draeb();
        else
            EXPECT_EQ(andet.luk(), 0);
        // The lock file stays behind; it is the lock that counts.
        EXPECT_TRUE(QFileInfo(mappe + kRegnskabsLaasfil).isFile());
        svarer.nulstil();
        ASSERT_TRUE(ForberedAabning(mappe, navn, false, version, svarer, &regnskab.Adgangskode));
        ASSERT_TRUE(AabnRegnskab(navn, mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer).aabnet)
            << svarer.beskeder().join('|').toStdString();

        // Now this program has it, and the other one is refused.
        AndetProgram igen(mappe, navn);
        EXPECT_EQ(igen.svar(), 'F');
        EXPECT_EQ(igen.luk(), 1);
        ASSERT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    }
}

// A file of the set that is no regular file or is a link is named for what it is, and the
// opening does not wait on it.
TEST_F(AabningsFixtureTest, AFileThatIsNoPlainFileIsNamedAndNothingWaits) {
    struct Sag {
        const char* hvad;
        std::function<bool(const QString&)> lav;
        const char* besked;
    };
    const QString udenfor = env.writeFile(QStringLiteral("udenfor.dat"), "urørt");
    const Sag sager[] = {
        {"fifo", [](const QString& f) { return ::mkfifo(QFile::encodeName(f).constData(), 0644) == 0; },
         "kan ikke læses: den er ikke en almindelig fil."},
        {"link", [&](const QString& f) { return QFile::link(udenfor, f); },
         "er en genvej (et symbolsk link)"},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.hvad);
        const QString fil = mappe + QStringLiteral("fremmed.dat");
        QFile::remove(fil);
        ASSERT_TRUE(s.lav(fil));
        ScriptetSvarer svarer;
        int version = 0;
        EXPECT_FALSE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder().front().contains(fil)) << svarer.beskeder().front().toStdString();
        EXPECT_TRUE(svarer.beskeder().front().contains(QString::fromUtf8(s.besked)))
            << svarer.beskeder().front().toStdString();
        QFile::remove(fil);
    }
    EXPECT_EQ(env.readFile(QStringLiteral("udenfor.dat")), QByteArray("urørt"));

    // Opened without the check (as a new set is), a chart that is a link is refused by name.
    const QString kontoplan = mappe + QStringLiteral("kontoplan.dat");
    ASSERT_TRUE(QFile::rename(kontoplan, env.root() + QStringLiteral("kontoplan.dat")));
    ASSERT_TRUE(QFile::link(env.root() + QStringLiteral("kontoplan.dat"), kontoplan));
    ScriptetSvarer svarer;
    TRegnskab regnskab;
    try {
        AabnRegnskab(QStringLiteral("Åbning ApS"), mappe, false, regnskab, {globals().DataMappe, globals().ProgramVersion}, svarer);
        ADD_FAILURE() << "a linked chart was read";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Filen %1 er en genvej").arg(kontoplan)))
            << e.message().toStdString();
    }
    EXPECT_FALSE(regnskab.Aaben);
}

// A folder that cannot be written is named as write-protected, not blamed on another program.
TEST_F(AabningsFixtureTest, AWriteProtectedFolderIsNamedAsSuch) {
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files))
        QFile::setPermissions(f.filePath(), QFileDevice::ReadOwner);
    QFile::setPermissions(mappe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The check runs as an ordinary user, whose rights the folder's mode limits; what it answered
    // and told comes back.
    const std::optional<QByteArray> svar = test::SomAlmindeligBruger(env.root(), [&] {
        ScriptetSvarer svarer;
        int version = 0;
        const bool aabnet = ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer);
        QByteArray ud;
        QDataStream(&ud, QIODevice::WriteOnly) << aabnet << svarer.beskeder();
        return ud;
    });
    QFile::setPermissions(mappe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(svar.has_value());
    bool aabnet = true;
    QStringList beskeder;
    QDataStream(*svar) >> aabnet >> beskeder;
    EXPECT_FALSE(aabnet);
    ASSERT_EQ(beskeder.size(), 1);
    EXPECT_EQ(
        beskeder.front(),
        QStringLiteral("Mappen %1 er skrivebeskyttet, så Kvistborg kan ikke gemme data i regnskabet. "
                       "Giv adgang til at skrive i mappen, eller kopier regnskabet til en mappe, hvor du "
                       "kan skrive, og prøv igen.")
            .arg(mappe));
}

TEST(VersionerTest, SplitAndCompare) {
    struct Sag {
        const char* tekst;
        std::array<int, 3> dele;
        bool under42;
        bool under423;
    };
    const Sag sager[] = {
        {"", {0, 0, 0}, true, true},        {"4.2.2", {4, 2, 2}, false, true},
        {"4.1.9", {4, 1, 9}, true, true},   {"4.3.1.299", {4, 3, 1}, false, false},
        {"2.7", {2, 7, 0}, true, true},     {"5.x.3", {5, 0, 0}, false, false},
        {"4.2.3", {4, 2, 3}, false, false},
    };
    for (const Sag& s : sager) {
        const auto v = VersionsNumre(QString::fromLatin1(s.tekst));
        EXPECT_EQ(v, s.dele) << s.tekst;
        EXPECT_EQ(VersionUnder(v, 4, 2), s.under42) << s.tekst;
        EXPECT_EQ(VersionUnder(v, 4, 2, 3), s.under423) << s.tekst;
    }
}

} // namespace

// After the data moved with a set open, the open set's journal and properties point at its folder
// under the new data folder, and the next start looks for it there.
TEST(FlytAabentRegnskabTest, TheOpenSetFollowsItsFolder) {
    test::TempEnvironment env;
    env.pointSettingsAtDataFolder();
    TRegnskab regnskab;
    TKladde& kladde = regnskab.Kladde;
    kladde.RegnskabsMappe = QStringLiteral("/gammel/data/3/");
    regnskab.Egenskaber.Sti = kladde.RegnskabsMappe;
    EXPECT_EQ(FlytAabentRegnskab(regnskab, QStringLiteral("/ny/data")), QStringLiteral("/ny/data/3/"));
    EXPECT_EQ(kladde.RegnskabsMappe, QStringLiteral("/ny/data/3/"));
    EXPECT_EQ(regnskab.Egenskaber.Sti, QStringLiteral("/ny/data/3/"));
    EXPECT_EQ(RegIni().readString("Start", "SidsteMappe", ""), QStringLiteral("3"));
    FrigivRegIni();
}

namespace {

// A kill between the whole-file writers' naming of their finished temporary file and the rename
// leaves that file beside its target. The next opening removes exactly those, nothing else.
TEST_F(AabningsFixtureTest, TheWritersLeftoversAreRemovedAtOpening) {
    const QStringList rester = {QStringLiteral("status.dat.kvist-aB3xQ9"), QStringLiteral("kartotek.dat.kvist-Zz0000"),
                                QStringLiteral("bogfoering.igang.kvist-q1W2e3"), QStringLiteral("kladde.BAK.kvist-abcdef"),
                                QStringLiteral("kontoplan.dat.tmp4711.0"), QStringLiteral("varer.dat.tmp12.37"),
                                QStringLiteral("Bank 2.1.kla.kvist-Ab12Cd"), QStringLiteral("Bank 2.1.kla.skridt.kvist-Ab12Cd")};
    const QStringList andre = {QStringLiteral("status.dat.aB3xQ"),  QStringLiteral("status.dat.aB3xQ9x"),
                               QStringLiteral("billede.png.aB3xQ9"), QStringLiteral("status.dat.aB-xQ9"),
                               QStringLiteral("kontoplan.dat.tmp.0"), QStringLiteral("noter.dat"),
                               QStringLiteral("a.b.dat.kvist-aB3xQ9"), QStringLiteral("status.dat.gammel"),
                               QStringLiteral("status.dat.aB3xQ9")};
    for (const QString& navn : rester + andre) {
        QFile f(mappe + navn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("rest");
    }
    ScriptetSvarer svarer;
    int version = -1;
    ASSERT_TRUE(ForberedAabning(mappe, QStringLiteral("Åbning ApS"), false, version, svarer));
    for (const QString& navn : rester)
        EXPECT_FALSE(QFileInfo::exists(mappe + navn)) << navn.toStdString();
    for (const QString& navn : andre)
        EXPECT_TRUE(QFileInfo::exists(mappe + navn)) << navn.toStdString();
    EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'|').toStdString();
    // A link of such a name is no file the writers made.
    ASSERT_TRUE(QFile::link(mappe + QStringLiteral("noter.dat"), mappe + QStringLiteral("moms.dat.kvist-L1nk00")));
    EXPECT_TRUE(FjernSkriverrester(mappe).isEmpty());
    EXPECT_TRUE(QFileInfo(mappe + QStringLiteral("moms.dat.kvist-L1nk00")).isSymLink());
}

} // namespace

/*
 * Checks how a set's properties and status are read from regnskab.dat, moms.dat and status.dat
 * into RegnskabsEgenskaber and written back. A test writes its fixture files to a temporary
 * folder, loads them, and compares the fields, the recorded messages and often the exact bytes on
 * disk. ScriptetSvarer stands in for the user: answers are queued before the call that asks, and
 * the messages can be read afterwards. RegnskabsTilstand receives the flags that a load derives.
 * Where both loads are used, IndlaesEgenskaber comes before IndlaesStatus, because it sets Sti and
 * the Start date that the status falls back on.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// A set's properties as the properties dialog writes them: Name=Value lines sorted in Danish order
// without regard to case, CR LF, Windows-1252 ("\xF8" ø, "\xC5" Å, "\xE5" å, "\xE6" æ). Two keys of
// other writers ("BasisValuta", "Oprettet") are kept as they stand.
const QByteArray kRegnskab = "Adresse=\"Vestergade 1\",\"8000 Aarhus C\"\r\n"
                             "Advarsel=1\r\n"
                             "Afdelinger=Butik,V\xE6rksted\r\n"
                             "AfstemKonti=5810,5820\r\n"
                             "AntalTekster=25\r\n"
                             "BasisValuta=DKK\r\n"
                             "BetId=0\r\n"
                             "BetKonto=1\r\n"
                             "BilagLineAsBookingText=0\r\n"
                             "BUSti=/backup/\r\n"
                             "DebitorKonti=5600\r\n"
                             "FakturaInklMoms=0\r\n"
                             "Firmanavn=T\xF8mrer \xC5g\xE5rd ApS\r\n"
                             "IsolateFakNrSerie=0\r\n"
                             "KreditorKonti=6800\r\n"
                             "LiquidityPrognoseAccounts=58000,58200\r\n"
                             "Momsafregningskonto=6890\r\n"
                             "MomsLinievis=1\r\n"
                             "MomsPeriode=3\r\n"
                             "Navn=T\xF8mrer\r\n"
                             "Oprettet=45292,5\r\n"
                             "OverrideBrugerfelter=0\r\n"
                             "OverrideDesign=0\r\n"
                             "SE=12345678\r\n"
                             "Slut=45657\r\n"
                             "Start=45292\r\n"
                             "TekstHaandtering=0\r\n"
                             "TilladKronologibrud=0\r\n"
                             "TilladPostPaaSamleK=0\r\n"
                             "Webshop=0\r\n"
                             "WebshopUpdateCustomer=1\r\n"
                             "WeightUnit=0\r\n";

// The fourth field is the account: 66200 in the I25 line is what gives "Købsmoms" through
// kKontoNavne. A save must reproduce these bytes too.
const QByteArray kMoms = "U25,25,45292,66100,Moms,S,0\r\n"
                         "I25,25,45292,66200,Moms,K,0\r\n";

const QStringList kKontoNavne{"5600=Debitorer", "5810=Bank",       "5820=Giro",          "6800=Kreditorer",
                              "58000=Kasse",    "66100=Salgsmoms", "66200=K\u00f8bsmoms"};

// Fills set folder 1 and returns its path with the trailing separator. Leaving out the last
// argument gives the set kMoms; passing {} writes no moms.dat.
QString lavEgenskabsSaet(const test::TempEnvironment& env, const QByteArray& regnskab,
                const QByteArray& moms = kMoms) {
    env.writeFile("data/1/regnskab.dat", regnskab);
    if (!moms.isEmpty()) env.writeFile("data/1/moms.dat", moms);
    return env.dataFolder() + "1/";
}

} // namespace

TEST(EgenskaberTest, LoadAndSaveRoundTripsBytes) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    const QString mappe = lavEgenskabsSaet(env, kRegnskab);
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    // The folder is passed without its separator; Sti must come out with it. No question is
    // expected, as the stamp is readable, Firmanavn is filled in and BasisValuta equals the
    // currency passed.
    e.IndlaesEgenskaber("Tømrer", env.dataFolder() + "1", kKontoNavne, t, svar, "DKK");
    EXPECT_TRUE(svar.spurgt().empty()) << svar.beskeder().join("|").toStdString();
    EXPECT_EQ(e.Sti, mappe);
    EXPECT_EQ(e.Start, 45292);
    EXPECT_EQ(e.Adresse, (QStringList{"Vestergade 1", "8000 Aarhus C"}));
    EXPECT_EQ(e.Periode, MomsPeriode::Maaned);
    // A fatal check, since the next line indexes the second element and would read out of bounds
    // on a shorter list.
    ASSERT_EQ(e.AfstemKonti.size(), 2u);
    EXPECT_EQ(e.AfstemKonti[1].navn, QStringLiteral("Giro"));
    EXPECT_EQ(e.AfdelingsListe.lines(), (QStringList{"Butik", "Værksted"}));
    EXPECT_EQ(e.Moms.linjer.at(1).kontonavn, QStringLiteral("Købsmoms"));
    EXPECT_TRUE(e.WebshopUpdateCustomer);

    e.GemEgenskaber();
    // Compares the whole file, so a change in sorting, line ends, encoding or quoting fails here.
    // The address, for one, was split into two strings and must be joined into the same quoted,
    // comma-separated form.
    EXPECT_EQ(env.readFile("data/1/regnskab.dat"), kRegnskab);
    EXPECT_EQ(env.readFile("data/1/moms.dat"), kMoms);
}

TEST(EgenskaberTest, NoVatPeriodStoresTwoAndSetsFlag) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    lavEgenskabsSaet(env, kRegnskab);
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    e.IndlaesEgenskaber("Tømrer", env.dataFolder() + "1", kKontoNavne, t, svar, "DKK");
    e.Periode = MomsPeriode::Ingen;
    e.GemEgenskaber();
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(e.Sti, "MomsPeriode"), QStringLiteral("2"));
    // The first load saw MomsPeriode=3, so the flag checked below can only be set by reading back
    // the stored 2.
    e.IndlaesEgenskaber("Tømrer", e.Sti, kKontoNavne, t, svar, "DKK");
    EXPECT_TRUE(e.IngenMoms());
    EXPECT_TRUE(t.IngenMoms);

    // The codes do not follow the length of the period: 3 is a month, 0 a quarter, 1 a half-year
    // and 2 none. An empty or unknown code reads as a quarter.
    struct Case {
        const char* kode;
        MomsPeriode periode;
    } cases[] = {{"3", MomsPeriode::Maaned}, {"0", MomsPeriode::Kvartal}, {"1", MomsPeriode::Halvaar},
                 {"2", MomsPeriode::Ingen},  {"", MomsPeriode::Kvartal},  {"9", MomsPeriode::Kvartal}};
    for (const auto& c : cases) {
        EXPECT_EQ(MomsPeriodeFraKode(c.kode), c.periode) << c.kode;
        // The way back is checked for the four real codes. "" and "9" are left out because both
        // read as Kvartal, whose code is "0", so they cannot return to themselves.
        if (*c.kode && QByteArray(c.kode) != "9") { EXPECT_EQ(MomsPeriodeKode(c.periode), QString(c.kode)); }
    }
}

TEST(EgenskaberTest, DefaultsMessagesAndUnreadableValues) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    // Each line drives one fallback: Start is no number, Oprettet is empty, the currency differs
    // from DKK, and Firmanavn is absent. The {} leaves out moms.dat, which is why no VAT codes are
    // loaded.
    lavEgenskabsSaet(env, "Navn=X\r\nStart=abc\r\nSlut=45657\r\nOprettet=\r\nBasisValuta=EUR\r\nGiroart=+99\r\n", {});
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    svar.svar(IDOK);  // the stamp message
    svar.svar(IDYES); // then the currency question
    e.IndlaesEgenskaber("X", env.dataFolder() + "1", kKontoNavne, t, svar, "DKK");
    // Slut=45657 is readable on its own, yet it is dropped together with the bad Start, so the
    // period is replaced as a pair.
    EXPECT_EQ(e.Start, std::floor(Today())); // an unreadable period gives today to both
    EXPECT_EQ(e.Slut, std::floor(Today()));
    EXPECT_EQ(e.BetKonto, 1);
    EXPECT_EQ(e.AntalTekster, 25);
    EXPECT_EQ(e.Giroart, QString());
    EXPECT_TRUE(e.Moms.koder.empty());
    const QStringList beskeder = svar.beskeder();
    ASSERT_EQ(beskeder.size(), 3) << beskeder.join("|").toStdString(); // stamp, currency, missing name
    EXPECT_TRUE(beskeder[0].startsWith("Kvistborg kunne ikke indlæse regnskabets oprettelsesdato."));
    EXPECT_TRUE(
        beskeder[1].startsWith("Dette regnskab er udarbejdet i en anden valuta (EUR) end Kvistborg er sat op "
                               "til (DKK).\r\rSkal Kvistborg ændre regnskabets valuta til DKK?"));
    EXPECT_TRUE(beskeder[2].startsWith("Firmanavn er ikke udfyldt."));
    // The IDYES answer is stored during the load itself; GemEgenskaber has not been called.
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(e.Sti, "BasisValuta"), QStringLiteral("DKK"));
}

TEST(EgenskaberTest, FailedReadLeavesOpenSetAsItWas) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    e.Navn = "Gammelt";
    e.Sti = "/gammel/";
    // Folder 9 does not exist, so this load fails at the file, while the next ones fail at a value
    // inside it. Navn and Sti must survive both kinds of failure.
    EXPECT_THROW(e.IndlaesEgenskaber("Nyt", env.dataFolder() + "9", kKontoNavne, t, svar), FileError);
    lavEgenskabsSaet(env, "Navn=X\r\nFirmanavn=F\r\nOprettet=1\r\nBetKonto=Giro\r\n");
    // Unlike an unreadable Start, which falls back to today, a BetKonto that is no integer stops
    // the load.
    EXPECT_THROW(e.IndlaesEgenskaber("Nyt", env.dataFolder() + "1", kKontoNavne, t, svar), ConversionError);
    // The message names the file, the key and the value.
    try {
        // Were this call not to throw, the check in the handler would be skipped silently; the
        // EXPECT_THROW above, with the same arguments, covers that case.
        e.IndlaesEgenskaber("Nyt", env.dataFolder() + "1", kKontoNavne, t, svar);
    } catch (const ConversionError& fejl) {
        EXPECT_EQ(fejl.message(), "Filen " + env.dataFolder() +
                                      "1/regnskab.dat: nøglen \"BetKonto\" har værdien \"Giro\", som ikke er "
                                      "et gyldigt heltal.");
    }
    EXPECT_EQ(e.Navn, QStringLiteral("Gammelt"));
    EXPECT_EQ(e.Sti, QStringLiteral("/gammel/"));
}

TEST(StatusTest, OldLayoutLinesDroppedAndVersionRecorded) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    lavEgenskabsSaet(env, kRegnskab);
    // The lines keyed by a bare number, 1010 and 2000, are the old layout and must disappear; the
    // named keys stay, even with an empty or unreadable value.
    env.writeFile("data/1/status.dat",
                  "SidsteVer=4.1.0.0\r\n1010=5\r\nAfsluttet=1\r\n2000=7\r\nSidsteNr=88\r\n"
                  "Bilagsnr=x\r\nSidsteFaktura=120\r\nDatoLaas=\r\nNyOpretDato=45300,25\r\n");
    env.writeFile("data/1/budget.dat", "1010=5\r\n");
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    e.IndlaesEgenskaber("Tømrer", env.dataFolder() + "1", kKontoNavne, t, svar, "DKK");
    const StatusIndlaesning s = e.IndlaesStatus(e.Sti, t, svar);
    EXPECT_EQ(s.forrigeVersion, QStringLiteral("4.1.0.0"));
    EXPECT_TRUE(s.gammelStatusOpgraderet);
    EXPECT_TRUE(s.budgetSkalFlettes);
    // Written back sorted, without the old lines and with the former version.
    EXPECT_EQ(env.readFile("data/1/status.dat"),
              QByteArray("Afsluttet=1\r\nBilagsnr=x\r\nDatoLaas=\r\nNyOpretDato=45300,25\r\n"
                         "SidsteFaktura=120\r\nSidsteNr=88\r\nSidsteVer=4.1.0.0\r\n"));
    // The fallback applies to the field alone: the file keeps "Bilagsnr=x" while the field becomes
    // "0". Likewise the empty DatoLaas gives Start, 45292, and the absent VAT settlement date
    // gives 30000.
    EXPECT_EQ(e.Bilagsnr, QStringLiteral("0"));
    EXPECT_EQ(e.SidsteFaktura, QStringLiteral("120"));
    EXPECT_EQ(e.DatoLaas, e.Start);
    EXPECT_EQ(e.MomsAfregDato, 30000);
    EXPECT_TRUE(t.RegnskabAfsluttet);
    EXPECT_TRUE(t.NytAarTilknyttet);
    EXPECT_EQ(t.AntalVedAfslutning, 88);

    // The next opening finds nothing to upgrade; the running version is recorded only once the
    // opening's upgrades are done.
    const StatusIndlaesning igen = e.IndlaesStatus(e.Sti, t, svar);
    EXPECT_FALSE(igen.gammelStatusOpgraderet);
    EXPECT_EQ(LaesStatusVaerdiIMappe(e.Sti, "SidsteVer"), QStringLiteral("4.1.0.0"));
    StemplSidsteVersion(e.Sti, "5.0.0.1");
    EXPECT_EQ(LaesStatusVaerdiIMappe(e.Sti, "SidsteVer"), QStringLiteral("5.0.0.1"));
}

TEST(StatusTest, MissingStatusCreatedAndInvoiceNumberMessage) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    lavEgenskabsSaet(env, kRegnskab);
    // One issued invoice: a 76-byte header whose first field (the number) is 7.
    QByteArray header(76, '\0');
    header[0] = 7;
    // Two 76-byte blocks: one of zeros, then the invoice. Further down the file is cut to the zero
    // block alone, which must not count as an issued invoice.
    env.writeFile("data/1/fakturaer_s.dat", QByteArray(76, '\0') + header);
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    e.IndlaesEgenskaber("Tømrer", env.dataFolder() + "1", kKontoNavne, t, svar, "DKK");
    // A marker value: with no status.dat there is no number to read, and the load must leave the
    // field alone and tell the user instead of resetting it.
    e.SidsteFaktura = "uændret";
    e.IndlaesStatus(e.Sti, t, svar);
    EXPECT_TRUE(QFileInfo::exists(e.Sti + "status.dat"));
    EXPECT_EQ(e.SidsteFaktura, QStringLiteral("uændret"));
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_TRUE(
        svar.beskeder()[0].startsWith("Kvistborg kan ikke finde nummeret på den sidst udstedte faktura."));
    EXPECT_TRUE(HarUdstedteFakturaer(e.Sti));
    env.writeFile("data/1/fakturaer_s.dat", QByteArray(76, '\0'));
    EXPECT_FALSE(HarUdstedteFakturaer(e.Sti));
    // A pipe in its place is no document file and is not waited on (the alarm ends a hang).
    QFile::remove(e.Sti + "fakturaer_s.dat");
    // The regular file has to be removed first, as mkfifo fails on an existing path. Opening a
    // pipe for reading normally blocks until a writer appears, and none does here; SIGALRM would
    // then end the test process after 20 seconds.
    ASSERT_EQ(::mkfifo(QFile::encodeName(e.Sti + "fakturaer_s.dat").constData(), 0644), 0);
    ::alarm(20);
    EXPECT_FALSE(HarUdstedteFakturaer(e.Sti));
    ::alarm(0);
}

TEST(StatusTest, SaveAsksBeforeLoweringInvoiceNumberAndLocksNotBeforeStart) {
    test::TempEnvironment env;
    ScriptetSvarer svar;
    lavEgenskabsSaet(env, kRegnskab);
    env.writeFile("data/1/status.dat", "SidsteFaktura=120\r\nBilagsnr=10\r\n");
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    e.IndlaesEgenskaber("Tømrer", env.dataFolder() + "1", kKontoNavne, t, svar, "DKK");
    e.IndlaesStatus(e.Sti, t, svar);
    e.BilagsnrVedVisning = e.Bilagsnr;
    e.SidsteFaktura = "100";
    // Ten days before Start, 45282; the save must raise it to 45292.
    e.DatoLaas = e.Start - 10;
    svar.svar(IDNO);
    // Answering no takes back the invoice number alone, in the field as well as the file. The rest
    // is still saved, including a DatoLaas line the file did not have.
    e.GemStatus(svar);
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(svar.beskeder()[0],
              QStringLiteral("Du har ændret Sidste fakturanummer fra 120 til 100. Det kan "
                             "resultere i fejl i dit regnskab. Er du sikker på, du ønsker at "
                             "gemme ændringen?"));
    EXPECT_EQ(e.SidsteFaktura, QStringLiteral("120"));
    EXPECT_EQ(env.readFile("data/1/status.dat"),
              QByteArray("Bilagsnr=10\r\nDatoLaas=45292\r\nSidsteFaktura=120\r\n"));

    // The same lowering answered with yes goes through, along with a voucher number that now
    // differs from BilagsnrVedVisning.
    e.SidsteFaktura = "100";
    e.Bilagsnr = "11";
    svar.svar(IDYES);
    e.GemStatus(svar);
    EXPECT_EQ(LaesStatusVaerdiIMappe(e.Sti, "SidsteFaktura"), QStringLiteral("100"));
    EXPECT_EQ(LaesStatusVaerdiIMappe(e.Sti, "Bilagsnr"), QStringLiteral("11"));
}

TEST(StatusTest, OpenSetKeysAndIntegerReading) {
    test::TempEnvironment env;
    RegnskabsEgenskaber e;
    // Setting Sti by hand is enough for the key methods, which work on the files in that folder
    // without a load.
    e.Sti = env.dataFolder();
    e.SkrivStatusVaerdi("AntalPoster", "12a");
    EXPECT_EQ(e.LaesStatusTal("AntalPoster", -1), -1);
    // The other spelling replaces the existing line; a second line would leave "12a" first and the
    // number below would still be -1.
    e.SkrivStatusVaerdi("antalposter", "12");
    EXPECT_EQ(e.LaesStatusTal("AntalPoster", -1), 12);
    EXPECT_EQ(e.LaesStatusVaerdi("Mangler"), QString());
    EXPECT_EQ(e.LaesRegnskabVaerdi("Navn"), QString());
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "regnskab.dat"));
    // The line becomes "Navn=A=B"; it is split at the first "=", so the value keeps its own.
    e.SkrivRegnskabVaerdi("Navn", "A=B");
    EXPECT_EQ(e.LaesRegnskabVaerdi("NAVN"), QStringLiteral("A=B"));
}

TEST(EgenskaberTest, VatSwitchAndDutyAccounts) {
    RegnskabsEgenskaber e;
    RegnskabsTilstand t;
    e.Moms.indlaesLinjer({"U25,25,45292,66100,Moms,S,0"}, {});
    e.Periode = MomsPeriode::Ingen;
    // The return value tells whether the flag changed, not whether the set is without VAT: true
    // when it is set, false on the repeat, and true again when Halvaar clears it.
    EXPECT_TRUE(e.IndlaesMomsperiode(t));
    EXPECT_TRUE(t.IngenMoms);
    EXPECT_FALSE(e.IndlaesMomsperiode(t)); // no change the second time
    e.Periode = MomsPeriode::Halvaar;
    EXPECT_TRUE(e.IndlaesMomsperiode(t));
    EXPECT_FALSE(t.IngenMoms);

    // The result is the refusal text, or an empty string when the account was added. Account 66100
    // is refused because the U25 line loaded above uses it.
    EXPECT_EQ(e.TilfoejAfgiftskonto("66100", "Salgsmoms"),
              QStringLiteral("Den valgte konto anvendes som momskonto."));
    EXPECT_TRUE(e.AfgiftKonti.empty());
    EXPECT_EQ(e.TilfoejAfgiftskonto("7010", "Elafgift"), QString());
    EXPECT_EQ(KontolisteTekst(e.AfgiftKonti), QStringLiteral("7010"));
}

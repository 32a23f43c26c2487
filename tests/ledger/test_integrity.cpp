/*
 * Checks the control file konti.dat, the integrity check that reads it, the reporting of its
 * errors and the count of postings. TjekRegnskabsfiler() compares a set's files with the recorded
 * sizes, versions and counts and returns a code with detail, version and password. TjekRegnskab()
 * passes such a code to VisRegnskabsfejl(), which stops or lets the error pass, and letting it
 * pass for good rewrites what is stored. IntegritetsSaet is a small set in order, and each test
 * breaks one thing in it. Where a test is about a later step of the check, the earlier ones must
 * be satisfied first, so counts and control file are often rewritten after a change.
 */
#include "ledger/integrity_fixture.h"

#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/posting_count.h"
#include "sets/set_files.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvist {
namespace {

using test::kontrolBytes;
using test::KontrolFelter;
using test::SaetMappe;

// The two days of the postings in the set, as day numbers; fixture and tests share them.
constexpr double Dag1 = 45292; // 01-01-2024
constexpr double Dag2 = 45293;

// "abc" scrambled: the counted bytes 3 'a' 'b' 'c' 'a' 'b' 'c' 'a' 'b' 'c' in pairs, each
// low + 256 x high + 27431: 52266 52873 52616 52362 52873. Digits 1-9, 10-18, 19-25:
constexpr qint32 AbcVersion = 522665287;
// Five numbers of five digits make 25 digits, split 9 + 9 + 7. Nine digits stay within a 32-bit
// signed integer, whose maximum has ten.
constexpr qint32 AbcStoerrelse = 352616523;
constexpr qint32 AbcReserve = 6252873;
// An empty password padded with the digits "123456789": 39975 40537 41051 41565 42079.
constexpr qint32 TomVersion = 399754053;
// These digits are what konti.dat holds for a set without a password, so the field is not empty or
// zero in that case.
constexpr qint32 TomStoerrelse = 741051415;
constexpr qint32 TomReserve = 6542079;

// A small set that is in order: two Drift accounts (one without postings), a Sum, a Status and a
// Tekst line; four postings that balance day by day; konti.dat as the program writes it.
class IntegritetsSaet : public SaetMappe {
public:
    // konti.dat is written here from hand-made records and not with SkrivKontrolfil(), so the
    // tests that read it do not depend on the writer. Record -1 carries the password digits and -2
    // the file version 5. The accounts carry their file sizes: 192 bytes is two postings of 96.
    IntegritetsSaet() {
        skrivLinjer(QStringLiteral("kontoplan.dat"), {
                                                         R"(1000,Salg,Drift,,,,,"-150,00",,1)",
                                                         R"(1999,Resultat,Sum,,1000,,,"-150,00",)",
                                                         R"(2000,Husleje,Drift,,,,,"0,00",)",
                                                         R"(5000,Bank,Status,,,,,"150,00",)",
                                                         R"(5500,Noter,Tekst)",
                                                     });
        post(1000, Dag1, -10000, 1);
        post(5000, Dag1, 10000, 2);
        post(1000, Dag2, -5000, 3);
        post(5000, Dag2, 5000, 4);
        skrivLinjer(QStringLiteral("status.dat"), {QStringLiteral("AntalPoster=4")});
        skrivLinjer(
            QStringLiteral("regnskab.dat"),
            {QStringLiteral("Navn=Test"), QStringLiteral("Start=45292"), QStringLiteral("Slut=45657")});
        skriv(QStringLiteral("konti.dat"), kontrolBytes({{-1, TomStoerrelse, TomReserve, TomVersion},
                                                         {-2, TomStoerrelse, TomReserve, 5},
                                                         {1000, 192, TomReserve, 5},
                                                         {5000, 192, TomReserve, 5}}));
    }
};

// ---- The control file's bytes --------------------------------------------------------------------

TEST(KontrolfilTest, SkrivesSomSekstenByteProPost) {
    IntegritetsSaet s;
    // A Sum account's file is never recorded, nor an account without a posting file.
    s.post(1999, Dag1, 1, 9);
    // 1999.dat now exists but belongs to a Sum account, and 2000 is a Drift account without a
    // file, so neither gets a record. The password digits go into Filstoerrelse and Reserve of
    // both head records, and Reserve is repeated on the account records.
    SkrivKontrolfil(s.mappe(), QStringLiteral("abc"));
    EXPECT_EQ(s.laes(QStringLiteral("konti.dat")), kontrolBytes({{-1, AbcStoerrelse, AbcReserve, AbcVersion},
                                                                 {-2, AbcStoerrelse, AbcReserve, 5},
                                                                 {1000, 192, AbcReserve, 5},
                                                                 {5000, 192, AbcReserve, 5}}));
}

TEST(KontrolfilTest, AdgangskodenLaesesTilbage) {
    IntegritetsSaet s;
    // The hand-built records give the passwords they were built from.
    EXPECT_EQ(AdgangskodeFraKontrolRec({-1, AbcStoerrelse, AbcReserve, AbcVersion}), QStringLiteral("abc"));
    EXPECT_EQ(AdgangskodeFraKontrolRec({-1, TomStoerrelse, TomReserve, TomVersion}), QString());
    // A record without scrambled digits means no password (not 32 blanks).
    EXPECT_EQ(AdgangskodeFraKontrolRec({-1, 0, 0, 0}), QString());

    // Covers the empty password, a short one, one with letters outside ASCII and one of nine
    // characters, the longest that is accepted; ten are refused in the next test.
    for (const QString& kode :
         {QString(), QStringLiteral("x"), QStringLiteral("Æblegrød9"), QStringLiteral("123456789")}) {
        SkrivKontrolfil(s.mappe(), kode);
        const std::vector<TKontrolRec> r = LaesKontrolfil(s.mappe());
        // Two head records, -1 and -2, and one for each of the accounts 1000 and 5000.
        ASSERT_EQ(r.size(), 4u) << kode.toStdString();
        EXPECT_EQ(AdgangskodeFraKontrolRec(r[0]), kode);
        EXPECT_EQ(r[1].Konto, -2);
        EXPECT_EQ(r[1].Version, 5);
        EXPECT_EQ(r[1].Reserve, r[0].Reserve);
        EXPECT_EQ(r[1].Filstoerrelse, r[0].Filstoerrelse);
    }
}

TEST(KontrolfilTest, ForLangAdgangskodeSkriverIntet) {
    IntegritetsSaet s;
    const QByteArray foer = s.laes(QStringLiteral("konti.dat"));
    // Ten characters are one too many. The length has to be checked before the file is opened for
    // writing, since the old control file must survive.
    EXPECT_THROW(SkrivKontrolfil(s.mappe(), QStringLiteral("0123456789")), KvistError);
    EXPECT_EQ(s.laes(QStringLiteral("konti.dat")), foer);
}

TEST(KontrolfilTest, BeskadigetFilGiverFilfejl) {
    IntegritetsSaet s;
    // Four records of 16 bytes make 64; four more bytes leave a length that is not a whole number
    // of records. The check does not turn this into a code but lets the FileError through.
    s.tilfoej(QStringLiteral("konti.dat"), QByteArray(4, '\0'));
    EXPECT_THROW(LaesKontrolfil(s.mappe()), FileError);
    EXPECT_THROW(TjekRegnskabsfiler(s.mappe(), nullptr), FileError);
}

// ---- The check's codes ------------------------------------------------------------------------------

struct KodeTilfaelde {
    // One way of breaking a set with the answer expected. detalje is a function because the text
    // can hold the path of the set, which is not known until the set has been made.
    const char* navn;
    std::function<void(IntegritetsSaet&)> aendring;
    int kode;
    std::function<QString(const IntegritetsSaet&)> detalje;
};

TEST(TjekRegnskabsfilerTest, Koder) {
    // Several cases break more than one rule, so the codes also fix the order of the steps. A
    // posting added to 1000.dat changes both the size and the number of postings, but the size is
    // reported.
    const KodeTilfaelde tilfaelde[] = {
        {"i orden", [](IntegritetsSaet&) {}, rfOK, [](const IntegritetsSaet&) { return QString(); }},
        {"kontofil slettet", [](IntegritetsSaet& s) { s.slet(QStringLiteral("5000.dat")); },
         rfKontofilMangler, [](const IntegritetsSaet& s) { return s.sti(QStringLiteral("5000.dat")); }},
        {"post tilføjet uden om programmet", [](IntegritetsSaet& s) { s.post(1000, Dag2, 0, 5); },
         rfFilAendret,
         [](const IntegritetsSaet& s) {
             // Recorded size first, actual size last: two postings of 96 bytes against three.
             return s.sti(QStringLiteral("1000.dat")) + QStringLiteral(": 192/288");
         }},
        {"ingen kontrolfil og ingen poster.dat",
         [](IntegritetsSaet& s) { s.slet(QStringLiteral("konti.dat")); }, rfOK,
         [](const IntegritetsSaet&) { return QString(); }},
        {"ingen kontrolfil men poster.dat",
         [](IntegritetsSaet& s) {
             s.slet(QStringLiteral("konti.dat"));
             // An empty poster.dat is enough. Its presence alone makes a missing control file an
             // error, while a set with neither file passes.
             s.skriv(QStringLiteral("poster.dat"), QByteArray());
         },
         rfKontrolfilMangler, [](const IntegritetsSaet&) { return QString(); }},
        {"kontofil uden post i kontrolfilen", [](IntegritetsSaet& s) { s.post(2000, Dag1, 0, 5); },
         rfIkkeRegistreretFil, [](const IntegritetsSaet& s) { return s.sti(QStringLiteral("2000.dat")); }},
        {"registreret konto mangler i kontoplanen",
         [](IntegritetsSaet& s) {
             // The set's own records are kept and one is added for an account that the chart does
             // not have.
             s.tilfoej(QStringLiteral("konti.dat"), kontrolBytes({{4000, 0, TomReserve, 5}}));
         },
         rfKontoIkkeIKontoplan, [](const IntegritetsSaet&) { return QStringLiteral("Kontonr.: 4000"); }},
        {"Sum-konto registreret",
         [](IntegritetsSaet& s) {
             // 1999 is in the chart, but as a Sum row, which has no posting file; it gets the same
             // code as an account that is missing.
             s.tilfoej(QStringLiteral("konti.dat"), kontrolBytes({{1999, 0, TomReserve, 5}}));
         },
         rfKontoIkkeIKontoplan, [](const IntegritetsSaet&) { return QStringLiteral("Kontonr.: 1999"); }},
        {"nyere filversion",
         [](IntegritetsSaet& s) {
             // Version 6 is above the program's 5 and is reported with both numbers. The sizes are
             // left correct, so nothing but the version can be the cause.
             s.skriv(QStringLiteral("konti.dat"), kontrolBytes({{-1, TomStoerrelse, TomReserve, TomVersion},
                                                                {-2, TomStoerrelse, TomReserve, 6},
                                                                {1000, 192, TomReserve, 6}}));
         },
         rfNyereVersion,
         [](const IntegritetsSaet&) { return QStringLiteral("Regnskabsfilversion: 6. Program: 5."); }},
        {"forkert antal poster",
         [](IntegritetsSaet& s) { SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "5"); }, rfAntalPoster,
         [](const IntegritetsSaet&) { return QStringLiteral("Faktisk: 4. Registreret: 5."); }},
        {"version 1 tæller ikke poster",
         [](IntegritetsSaet& s) {
             // The count is wrong on purpose. With version 1 in the account records and no -2
             // record it is not compared, so the set passes.
             SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "5");
             s.skriv(QStringLiteral("konti.dat"), kontrolBytes({{-1, TomStoerrelse, TomReserve, TomVersion},
                                                                {1000, 192, TomReserve, 1},
                                                                {5000, 192, TomReserve, 1}}));
         },
         rfOK, [](const IntegritetsSaet&) { return QString(); }},
        {"ubalance",
         [](IntegritetsSaet& s) {
             // 50,00 posted on one side only; the chart's balances show it too.
             s.post(1000, Dag2, -5000, 5);
             // Takes account 1000 to -200,00 against 150,00 on 5000, so the chart no longer sums
             // to 0 and the postings are read.
             s.skrivLinjer(QStringLiteral("kontoplan.dat"),
                           {R"(1000,Salg,Drift,,,,,"-200,00",,1)", R"(5000,Bank,Status,,,,,"150,00",)"});
             SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "5");
             // Written last, so that the sizes include the new posting; otherwise the changed file
             // would be reported before the imbalance. The count was raised to 5 for the same
             // reason.
             SkrivKontrolfil(s.mappe(), QString());
         },
         rfUbalance, [](const IntegritetsSaet&) { return QStringLiteral("Difference: -50,00"); }},
        {"ubalance i afsluttet regnskab",
         [](IntegritetsSaet& s) {
             s.post(1000, Dag2, -5000, 5);
             s.skrivLinjer(QStringLiteral("kontoplan.dat"),
                           {R"(1000,Salg,Drift,,,,,"-200,00",,1)", R"(5000,Bank,Status,,,,,"150,00",)"});
             SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "5");
             // The same imbalance as in the case above, but the set is marked as closed, and then
             // it is not reported.
             SkrivStatusVaerdiIMappe(s.mappe(), "Afsluttet", "1");
             SkrivKontrolfil(s.mappe(), QString());
         },
         rfOK, [](const IntegritetsSaet&) { return QString(); }},
        {"kontoplanens saldi balancerer",
         [](IntegritetsSaet& s) {
             // The chart's balance column is the quick test: when it sums to 0 the postings are not read.
             s.post(1000, Dag2, -5000, 5);
             SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "5");
             // Size and count are both put right, so only the imbalance is left, and the chart's
             // unchanged balances hide it.
             SkrivKontrolfil(s.mappe(), QString());
         },
         rfOK, [](const IntegritetsSaet&) { return QString(); }},
    };
    for (const KodeTilfaelde& t : tilfaelde) {
        // A fresh set for each case, since the changes are written to its files.
        IntegritetsSaet s;
        t.aendring(s);
        ScriptetSvarer svarer;
        // Starts with an old text and an impossible version, so that a call which leaves the
        // outputs alone is noticed, also when the code is rfOK.
        QString detalje = QStringLiteral("gammel");
        int version = -1;
        EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), &svarer, detalje, version), t.kode) << t.navn;
        EXPECT_EQ(detalje, t.detalje(s)) << t.navn;
        EXPECT_TRUE(svarer.spurgt().empty()) << t.navn << ": a set without a password is never asked";
    }
}

TEST(TjekRegnskabsfilerTest, VersionenGivesTilKalderen) {
    IntegritetsSaet s;
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr).version, 5);
    // The version comes from the records and not from the program: 3 is returned as it stands, and
    // the set is still readable. Without a control file it is 0.
    s.skriv(QStringLiteral("konti.dat"), kontrolBytes({{-1, TomStoerrelse, TomReserve, TomVersion},
                                                       {-2, TomStoerrelse, TomReserve, 3},
                                                       {1000, 192, TomReserve, 3},
                                                       {5000, 192, TomReserve, 3}}));
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr).version, 3);
    s.slet(QStringLiteral("konti.dat"));
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr).version, 0);
}

TEST(KontrolfilTest, GamleVersionerOpgraderesMedSaettetsAdgangskode) {
    for (int version : {0, 1, 2, 3, 4, 5, 6}) {
        IntegritetsSaet s;
        SkrivKontrolfil(s.mappe(), QStringLiteral("abc"));
        // What the writer produces for the same set and password at version 5: the exact result
        // expected of an upgrade.
        const QByteArray ny = s.laes(QStringLiteral("konti.dat"));
        const QByteArray gammel = kontrolBytes({{-1, AbcStoerrelse, AbcReserve, AbcVersion},
                                                {-2, AbcStoerrelse, AbcReserve, version},
                                                {1000, 192, AbcReserve, version},
                                                {5000, 192, AbcReserve, version}});
        s.skriv(QStringLiteral("konti.dat"), gammel);
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe(), nullptr);
        // Versions 2, 3 and 4 are upgraded. 0 and 1 are left alone, 5 is current already, and 6
        // must not be taken down to 5.
        const bool opgraderes = version >= 2 && version <= 4;
        // Version and password both come from the check of this same set, so the rewritten file
        // keeps the password abc.
        EXPECT_EQ(OpgraderKontrolfil(s.mappe(), tjek.version, tjek.adgangskode), opgraderes) << version;
        EXPECT_EQ(s.laes(QStringLiteral("konti.dat")), opgraderes ? ny : gammel) << version;
    }
}

// ---- The password question ------------------------------------------------------------------------

TEST(TjekRegnskabsfilerTest, Adgangskode) {
    struct Svar {
        const char* navn;
        // No value means that the box was cancelled; an empty string means OK with nothing typed.
        // Both count as a wrong password here.
        std::optional<QString> indtastet;
        int kode;
    };
    const Svar svar[] = {
        {"rigtig", QStringLiteral("Hemlig1"), rfOK},
        {"forkert", QStringLiteral("Hemlig2"), rfForkertAdgangskode},
        {"anden store/små bogstaver", QStringLiteral("hemlig1"), rfForkertAdgangskode},
        {"tom", QString(), rfForkertAdgangskode},
        {"annulleret", std::nullopt, rfForkertAdgangskode},
    };
    for (const Svar& t : svar) {
        IntegritetsSaet s;
        SkrivKontrolfil(s.mappe(), QStringLiteral("Hemlig1"));
        ScriptetSvarer svarer;
        // Queues the typed answer before the check runs, since the question is asked in the middle
        // of it.
        svarer.svarIndBoks(t.indtastet);
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe(), &svarer);
        EXPECT_EQ(tjek.kode, t.kode) << t.navn;
        // The password reaches the caller only when the right one was typed.
        EXPECT_EQ(tjek.adgangskode, t.kode == rfOK ? QStringLiteral("Hemlig1") : QString()) << t.navn;
        // One question and no second try: a wrong answer ends the check at once.
        ASSERT_EQ(svarer.spurgt().size(), 1u) << t.navn;
        const BeskedSpoergsmaal& q = svarer.spurgt().front();
        EXPECT_EQ(q.art, BeskedSpoergsmaal::Art::IndBoks);
        EXPECT_EQ(q.titel, QStringLiteral("Adgangskode"));
        EXPECT_EQ(q.tekst, QStringLiteral("Angiv adgangskode for at åbne regnskabet:"));
        EXPECT_EQ(q.okTekst, QStringLiteral("OK"));
        EXPECT_EQ(q.annullerTekst, QStringLiteral("Annuller"));
        EXPECT_TRUE(q.kodeord);
        EXPECT_TRUE(q.forvalgtTekst.isEmpty()) << "the password is never shown";
    }
}

TEST(TjekRegnskabsfilerTest, UdenSpoergsmaalGivesAdgangskodenTilKalderen) {
    IntegritetsSaet s;
    SkrivKontrolfil(s.mappe(), QStringLiteral("Hemlig1"));
    ScriptetSvarer svarer;
    QString detalje, kode;
    int version = 0;
    // With a null answerer there is nobody to ask, so the check neither asks nor compares; the
    // password read from the control file goes out through the last argument.
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr, detalje, version, &kode), rfOK);
    EXPECT_EQ(kode, QStringLiteral("Hemlig1"));
    EXPECT_TRUE(svarer.spurgt().empty());
}

TEST(MeldForkertAdgangskodeTest, Tekst) {
    ScriptetSvarer svarer;
    MeldForkertAdgangskode(svarer);
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Forkert adgangskode.Regnskabet kan ikke åbnes."));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Forkert adgangskode"));
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
}

// ---- Reporting and letting errors pass ----------------------------------------------------------------

class RegnskabsfejlTest : public ::testing::Test {
protected:
    // Midday on day 45300. The entries in IF and OF hold the day alone, so half a day in the clock
    // shows that the fraction is dropped.
    void SetUp() override { setNowForTests(45300.5); }
    void TearDown() override { setNowForTests(std::nullopt); }
};

TEST_F(RegnskabsfejlTest, FejlUdenTilbudStopper) {
    IntegritetsSaet s;
    ScriptetSvarer svarer;
    // True means stop. The offer to ignore is switched on, yet this code gets a plain error box
    // with OK, because a missing file cannot be let pass.
    EXPECT_TRUE(VisRegnskabsfejl(rfKontofilMangler, s.mappe(), true, QStringLiteral("/x/5000.dat"), svarer));
    // The detail handed in here must not turn up in the text: for a missing control file the
    // message stands without one.
    EXPECT_TRUE(VisRegnskabsfejl(rfKontrolfilMangler, s.mappe(), true, QStringLiteral("skjult"), svarer));
    EXPECT_FALSE(VisRegnskabsfejl(rfOK, s.mappe(), true, QString(), svarer));
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(
        svarer.spurgt()[0].tekst,
        QStringLiteral("Der er fejl i regnskabet:\rDer mangler en eller flere kontofiler. (/x/5000.dat)\r\r"
                       "Gendan regnskabet fra din sidste sikkerhedskopi, før du fortsætter."));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(svarer.spurgt()[1].tekst,
              QStringLiteral("Der er fejl i regnskabet:\rKontrolfilen mangler.\r\r"
                             "Gendan regnskabet fra din sidste sikkerhedskopi, før du "
                             "fortsætter."));
    // Nothing was ignored, so no entry may have been noted.
    EXPECT_FALSE(s.laes(QStringLiteral("status.dat")).contains("IF="));
}

TEST_F(RegnskabsfejlTest, StoerrelsesfejlKanIgnoreres) {
    struct Tilfaelde {
        const char* navn;
        // The answers in the order they are asked for. The first question is whether to stop, so
        // IDYES ends it there. The second asks whether the error should pass this time only, so
        // IDYES means once and IDNO means from now on.
        std::vector<int> knapper;
        bool stop;
        bool IF, OF;
    };
    const Tilfaelde tilfaelde[] = {
        {"afbryd", {IDYES}, true, false, false},
        {"ignorér denne gang", {IDNO, IDYES}, false, true, false},
        {"ignorér fremover", {IDNO, IDNO}, false, true, true},
    };
    for (const Tilfaelde& t : tilfaelde) {
        IntegritetsSaet s;
        SkrivKontrolfil(s.mappe(), QStringLiteral("Hemlig1"));
        // Comes after the control file, so 1000.dat grows from the recorded 192 bytes to 288. The
        // count is set to 5 as well, which leaves the size as the only error.
        s.post(1000, Dag2, 0, 5);
        SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "5");
        ScriptetSvarer svarer;
        for (int k : t.knapper)
            svarer.svar(k);
        EXPECT_EQ(TjekRegnskab(s.mappe(), true, svarer), !t.stop) << t.navn;
        const QStringList b = svarer.beskeder();
        // As many messages as answers: stopping at the first question must not bring up the
        // second.
        ASSERT_EQ(b.size(), static_cast<qsizetype>(t.knapper.size())) << t.navn;
        EXPECT_EQ(b[0],
                  QStringLiteral("Der er fejl i regnskabet:\rEn eller flere filer er ændret siden sidste "
                                 "bogføring. (") +
                      s.sti(QStringLiteral("1000.dat")) +
                      QStringLiteral(": 192/288)\r\rGendan regnskabet fra din sidste sikkerhedskopi, før du "
                                     "fortsætter. Afbryd?"));
        if (b.size() > 1) {
            EXPECT_EQ(b[1], QStringLiteral(
                                "Vælg \"Nej\", hvis du ønsker, Kvistborg skal ignorere den meddelte fejl "
                                "fremover.")); }
        // IF is noted whenever the error is let pass, and OF in addition when it is let pass for
        // good.
        EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "IF"), t.IF ? QStringLiteral("45300,") : QString())
            << t.navn;
        EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "OF"), t.OF ? QStringLiteral("45300,") : QString())
            << t.navn;
        // Let pass for good, the control file holds the new size, and the set keeps its own password.
        const TRegnskabsTjek efter = TjekRegnskabsfiler(s.mappe(), nullptr);
        // Letting it pass once leaves the control file alone, so the next check finds the same
        // error again.
        EXPECT_EQ(efter.kode, t.OF ? rfOK : rfFilAendret) << t.navn;
        EXPECT_EQ(efter.adgangskode, QStringLiteral("Hemlig1")) << t.navn;
    }
}

TEST_F(RegnskabsfejlTest, AndetSaetsAdgangskodeSkrivesAldrigIKontrolfilen) {
    // Set B is checked first (a following year, a set picked in the start dialog); then set A's size
    // error is let pass for good. A's control file must keep A's password, not the one found in B.
    IntegritetsSaet a, b;
    SkrivKontrolfil(a.mappe(), QStringLiteral("A1"));
    SkrivKontrolfil(b.mappe(), QStringLiteral("B2"));
    EXPECT_EQ(TjekRegnskabsfiler(b.mappe(), nullptr).adgangskode, QStringLiteral("B2"));
    // Makes a size error in set A only, with the count raised to 5 so that nothing else is wrong.
    a.post(1000, Dag2, 0, 5);
    SkrivStatusVaerdiIMappe(a.mappe(), "AntalPoster", "5");
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    svarer.svar(IDNO);
    EXPECT_TRUE(TjekRegnskab(a.mappe(), true, svarer));
    // Typing A1 succeeds only if the rewritten control file of set A still holds that password;
    // with B2 in it the check would answer rfForkertAdgangskode.
    svarer.svarIndBoks(QStringLiteral("A1"));
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(a.mappe(), &svarer);
    EXPECT_EQ(tjek.kode, rfOK);
    EXPECT_EQ(tjek.adgangskode, QStringLiteral("A1"));
}

TEST_F(RegnskabsfejlTest, AntalFejlIgnoreretFremoverGemmerOptaltAntal) {
    IntegritetsSaet s;
    // The set has four postings, so 9 is wrong while all the sizes still match.
    SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "9");
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    svarer.svar(IDNO);
    EXPECT_TRUE(TjekRegnskab(s.mappe(), true, svarer));
    // Letting a wrong count pass for good replaces the stored number with the one counted, which
    // is why the next check is in order.
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "AntalPoster"), QStringLiteral("4"));
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr).kode, rfOK);
}

TEST_F(RegnskabsfejlTest, UdenTilbudKanAntalFejlIkkeIgnoreres) {
    IntegritetsSaet s;
    SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "9");
    ScriptetSvarer svarer;
    // The same error as in the test above, but with the offer switched off: one box with OK alone,
    // and the check answers that the set cannot be opened.
    EXPECT_FALSE(TjekRegnskab(s.mappe(), false, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONERROR));
}

TEST_F(RegnskabsfejlTest, UbalanceGaarTilDialogen) {
    IntegritetsSaet s;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    QString set;
    // The installed dialog function is process-wide, and this one refers to a local variable, so
    // the earlier one is kept and put back at the end.
    const UbalanceDialogFn foer =
        SaetUbalanceDialog([&](const QString& mappe, const QString& detalje, const QString& kode) {
            set = mappe + u'|' + detalje + u'|' + kode;
            return false;
        });
    // The dialog function's false comes back as it is: the user did not choose to stop, so the set
    // may be opened. The path, detail and password must reach the function unchanged.
    EXPECT_FALSE(
        VisRegnskabsfejl(rfUbalance, s.mappe(), true, QStringLiteral("Difference: 50,00"), stille, "k"));
    EXPECT_EQ(set, s.mappe() + QStringLiteral("|Difference: 50,00|k"));
    SaetUbalanceDialog(nullptr);
    // Without a window to ask, nothing goes on unnoticed.
    EXPECT_TRUE(VisRegnskabsfejl(rfUbalance, s.mappe(), true, QStringLiteral("Difference: 50,00"), stille));
    SaetUbalanceDialog(foer);
}

// ---- The posting count ------------------------------------------------------------------------------

TEST(HentAntalPosterTest, TaellesOgGemmesNaarDetMangler) {
    IntegritetsSaet s;
    s.post(1999, Dag1, 1, 9); // a Sum account's file is not counted
    // The stored value 4 is returned here. The Sum account's extra posting matters further down,
    // where the postings really are counted and the answer must still be 4.
    EXPECT_EQ(HentAntalPoster(s.mappe()), 4);
    // A stored number is taken as it is, with the trailing blank ignored, and is not compared with
    // the files: 17 is returned although there are four postings.
    SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "17 ");
    EXPECT_EQ(HentAntalPoster(s.mappe()), 17);
    // Text that is not a number counts as missing: the postings are counted, and the result is
    // stored, so the next call need not count again.
    SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "x");
    EXPECT_EQ(HentAntalPoster(s.mappe()), 4);
    EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe(), "AntalPoster"), QStringLiteral("4"));
    s.slet(QStringLiteral("status.dat"));
    EXPECT_EQ(HentAntalPoster(s.mappe()), 4);
    // Without status.dat the count is made in the same way, and the file is created with that one
    // line.
    EXPECT_EQ(s.laes(QStringLiteral("status.dat")), QByteArray("AntalPoster=4\r\n"));
}

} // namespace
} // namespace kvist

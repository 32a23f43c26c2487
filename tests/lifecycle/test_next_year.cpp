// The update of a linked next year: what changed in the old year reaches the new year's opening
// postings and items, a second update changes nothing, and an update stopped half-way leaves both
// years as they were, also when the program is killed in the middle (put back at the next opening
// of either year, or before the next update).
#include <gtest/gtest.h>

#include "foundation/comma_text.h"
#include "foundation/file_write.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "foundation/message_box.h"
#include "lifecycle/next_year.h"
#include "lifecycle/next_year_files.h"
#include "lifecycle/next_year_marker.h"
#include "lifecycle/next_year_move.h"
#include "lifecycle/open_set.h"
#include "cards_items/card_file.h"
#include "common/record_fixtures.h"
#include "sets/set_files.h"
#include "barn_koersel.h"
#include "year_end_fixture.h"
#include "year_fixture.h"

// zlib defines the macro OF, which is also the name of a text: it comes after the texts.
#include <zlib.h>

using namespace kvist;
using namespace kvist::test;

namespace {

// The bytes are single-byte Latin-1, as the posting files take them: C5 is Å, F8 is ø and E5 is å.
// The tests compare what they read back with the Unicode text "ÅP: Overført fra sidste år", so the
// conversion on reading is tested as well.
const QByteArray kOverfoert = "\xC5P: Overf\xF8rt fra sidste \xE5r";

// The old year still open, its following year created without moving VAT: opening postings on
// bank, VAT and equity (1 to 3), and an opening item of debtor 100001.
class OpdaterNytAarTest : public ::testing::Test {
protected:
    // Amounts are whole øre, so 50123456 is 501.234,56 kr. Both years start balanced and in
    // agreement: the old year's bank and VAT sums are the new year's opening postings, and its
    // income of -50000000 on account 1000 stands on equity account 8000. A test that posts more
    // must keep the sum at 0, or the integrity checks at its end would have another starting
    // point.
    void SetUp() override {
        aar.byg();
        // ToAar::post adds to an account's file, so the postings made by byg have to go first;
        // otherwise they would count in every sum below. Account 7000 gets no posting again, which
        // lets the tests see an opening posting being made for an account that had none.
        for (const char* fil : {"5000.dat", "6000.dat", "7000.dat", "8000.dat"})
            QFile::remove(aar.ny() + QString::fromLatin1(fil));
        // The three opening postings balance: 50123456 - 123456 - 50000000 = 0. Their numbers 1 to
        // 3 agree with AntalPoster=3 in the status file, so the next posting made in this year
        // must get number 4.
        ToAar::post(aar.ny(), 5000, kStart2012, 50123456, 1, kOverfoert);
        ToAar::post(aar.ny(), 6000, kStart2012, -123456, 2, kOverfoert);
        ToAar::post(aar.ny(), 8000, kStart2012, -50000000, 3, "\xC5P: Driftsresultat");
        // The item equals the old year's two items for the same debtor, 5000 - 2000 = 3000, so an
        // update without new items leaves its amount alone.
        debKred(aar.ny(), 100001, 3000, 1, kOverfoert);
        // The invoice numbers are chosen to differ from the old year's: SidsteFaktura 1005 has to
        // rise to the old year's 1010, while SidsteKoebsFak 12 has to stay, since the old year
        // holds an "x" there that is no number.
        ToAar::skrivLinjer(aar.ny() + QStringLiteral("status.dat"),
                           {QStringLiteral("AntalPoster=3"), QStringLiteral("FoersteDato=40909"),
                            QStringLiteral("GlRegnskaber=\"40500,5\""), QStringLiteral("SidsteFaktura=1005"),
                            QStringLiteral("SidsteKoebsFak=12")});
        SkrivKontrolfil(aar.ny(), QString());

        // The old year without its late entries, not closed.
        for (const char* fil : {"1000.dat", "5000.dat", "6000.dat"})
            QFile::remove(aar.gammel() + QString::fromLatin1(fil));
        // Account 1000 is an income account and has no opening posting of its own in the new year.
        // Its sum arrives on account 8000, which the status file names as Resultatkonto.
        ToAar::post(aar.gammel(), 1000, 40600, -50000000, 1, "Salg", 1);
        ToAar::post(aar.gammel(), 5000, 40600, 50123456, 2, "Salg", 1);
        ToAar::post(aar.gammel(), 6000, 40600, -123456, 3, "Salg", 1);
        debKred(aar.gammel(), 100001, 5000, 1, "Faktura 7");
        debKred(aar.gammel(), 100001, -2000, 2, "Betaling");
        // SidsteNr=3 says that postings 1 to 3 have already been carried, so what bogfoer adds
        // from number 4 on is what an update has to bring over. NyOpretDato ties this year to its
        // following year; a test of the document move changes it and is then refused.
        ToAar::skrivLinjer(aar.gammel() + QStringLiteral("status.dat"),
                           {QStringLiteral("AntalPoster=3"), QStringLiteral("NyOpretDato=40900,25"),
                            QStringLiteral("Resultatkonto=8000"), QStringLiteral("SidsteNr=3"),
                            QStringLiteral("SidsteFaktura=1010"), QStringLiteral("SidsteKoebsFak=x")});
        SkrivKontrolfil(aar.gammel(), QString());
        // The state in memory is set after the opening so that it agrees with the files written
        // above: a year that is not closed, with 3 postings. The update works from this object as
        // well as from the folder, so the two must not drift apart.
        aar.aabn(regnskab);
        regnskab.Tilstand.RegnskabAfsluttet = false;
        regnskab.Tilstand.PosteringsAntal = 3;
        regnskab.Kontoplanen.indlaes(aar.gammel() + QStringLiteral("kontoplan.dat"));
    }

    // Appends one debtor or creditor item and makes the file if there is none. Each item gets
    // document number 7 and the date kStart2011, also in the new year's file. The control file is
    // not written here, so tests that add items do it before calling bogfoer, which writes that
    // file last. A failed ASSERT leaves only this helper, not the test that called it.
    static void debKred(const QString& mappe, qint32 nr, qint64 beloeb, quint32 plads, const QByteArray& tekst) {
        PostFelter f;
        f.dato = kStart2011;
        f.tekst = tekst;
        f.konto = nr;
        f.beloeb = beloeb;
        f.nr = plads;
        f.bilagsnr = 7;
        QFile fil(mappe + QStringLiteral("debkredposter.dat"));
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly | QIODevice::Append));
        fil.write(postBytes(f));
    }

    // Postings made in the old year after the split.
    void bogfoer(std::initializer_list<std::pair<qint32, qint64>> poster) {
        // Numbering goes on from the count in memory: with 3 postings there, four new ones get
        // numbers 4 to 7. The count is then kept alike in three places, in memory, in the status
        // file and through a new control file. The callers pass amounts that sum to 0, so the year
        // stays balanced.
        quint32 nr = static_cast<quint32>(regnskab.Tilstand.PosteringsAntal);
        for (const auto& [konto, beloeb] : poster)
            ToAar::post(aar.gammel(), konto, 40800, beloeb, ++nr, "Senere", 9);
        // The loop raises nr before each posting, so it now holds the last number used, which is
        // also the new count.
        regnskab.Tilstand.PosteringsAntal = nr;
        SkrivStatusVaerdiIMappe(aar.gammel(), QStringLiteral("AntalPoster"), QString::number(nr));
        SkrivKontrolfil(aar.gammel(), QString());
    }

    // Reads the file anew at each call, so a test sees what the update wrote and not what the open
    // year remembers.
    QString status(const QString& mappe, const QString& noegle) const {
        return LaesNavnVaerdier(mappe + QStringLiteral("status.dat")).value(noegle);
    }

    // The folders of both years on disk; aar.gammel() and aar.ny() give their paths, and
    // aar.filer() takes a picture of all files that tests compare before and after.
    ToAar aar;
    // The old year as the program holds it while open. The linked year is touched only through its
    // files, except where a test opens it itself.
    TRegnskab regnskab;
};

// Goes through the command with its question, while most other tests call OpdaterNytAar, which
// does the work without asking. After the update the new year still balances: 50124256 on bank,
// -123456 on VAT, 200 on account 7000 and -50001000 on equity sum to 0.
TEST_F(OpdaterNytAarTest, AChangedPostingReachesTheNewYearsOpeningPostings) {
    bogfoer({{5000, 1000}, {1000, -1000}, {7000, 200}, {5000, -200}});
    ScriptetSvarer svarer;
    svarer.svar(IDYES); // "Bekræft opdatering af nyt regnskabsår"
    ASSERT_TRUE(OpdaterNytRegnskabsaar(regnskab, aar.data(), svarer)) << svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    // The number asked about is the postings made after the last carried one: 7 in the year less
    // SidsteNr 3 gives 4. It counts postings, not accounts, so the two on account 5000 both count.
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Kvistborg har registreret, at der er 4 poster, som skal "
                                                       "overføres til det nye regnskab. Ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Bekræft opdatering af nyt regnskabsår"));
    EXPECT_EQ(svarer.spurgt()[1].tekst, QStringLiteral("Regnskab Firma 2012 er opdateret og kan åbnes i menuen Filer."));
    EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Opdater nyt regnskabsår"));

    // Written over, not added to.
    const auto bank = LaesPosteringsfil(aar.ny() + QStringLiteral("5000.dat"));
    ASSERT_EQ(bank.size(), 1u);
    // The new amount is the old opening balance with both later postings, 50123456 + 1000 - 200 =
    // 50124256. The posting keeps its number 1, so nothing that follows it in the year has to be
    // renumbered.
    EXPECT_EQ(bank[0].Beloeb, 50123456 + 1000 - 200);
    EXPECT_EQ(bank[0].Nr, 1u);
    const auto resultat = LaesPosteringsfil(aar.ny() + QStringLiteral("8000.dat"));
    ASSERT_EQ(resultat.size(), 1u);
    // The -1000 posted on income account 1000 changes the year's result, so it arrives on equity:
    // -50000000 - 1000 = -50001000.
    EXPECT_EQ(resultat[0].Beloeb, -50001000);
    // An account with a balance for the first time gets a new opening posting with the next number.
    const auto afregning = LaesPosteringsfil(aar.ny() + QStringLiteral("7000.dat"));
    ASSERT_EQ(afregning.size(), 1u);
    EXPECT_EQ(afregning[0].Tekst, QStringLiteral("ÅP: Overført fra sidste år"));
    EXPECT_EQ(afregning[0].Beloeb, 200);
    EXPECT_EQ(afregning[0].Nr, 4u);
    EXPECT_EQ(afregning[0].Dato, kStart2012);
    EXPECT_EQ(afregning[0].Bilagsnr, 0u);
    EXPECT_TRUE(afregning[0].ReserveNul);
    // The debtor's opening item takes the old year's sum.
    const auto debitor = LaesPosteringsfil(aar.ny() + QStringLiteral("debkredposter.dat"));
    ASSERT_EQ(debitor.size(), 1u);
    // No items were added in this test, so the sum is still 5000 - 2000 = 3000 and the item must
    // come through unchanged.
    EXPECT_EQ(debitor[0].Beloeb, 3000);

    // Three opening postings and the new one on account 7000 make 4. The ones that were written
    // over do not count again.
    EXPECT_EQ(status(aar.ny(), QStringLiteral("AntalPoster")), QStringLiteral("4"));
    EXPECT_EQ(status(aar.ny(), QStringLiteral("SidsteFaktura")), QStringLiteral("1010"));
    // The old year's value is "x". A value that is no number must not replace a usable one, so the
    // new year keeps its own 12.
    EXPECT_EQ(status(aar.ny(), QStringLiteral("SidsteKoebsFak")), QStringLiteral("12"));
    EXPECT_EQ(status(aar.ny(), QStringLiteral("GlSidsteFaktura")), QStringLiteral("1010"));
    // The old year now remembers posting 7 as the last one carried, on file here and in memory
    // below. The next update starts after it, which is what keeps a posting from being carried
    // twice.
    EXPECT_EQ(status(aar.gammel(), QStringLiteral("SidsteNr")), QStringLiteral("7"));
    EXPECT_EQ(status(aar.gammel(), QStringLiteral("MomsTilAfr")), QStringLiteral("0"));
    EXPECT_EQ(regnskab.Tilstand.AntalVedAfslutning, 7);
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
    EXPECT_EQ(ToAar::tjek(aar.gammel()), rfOK);
    EXPECT_EQ(IntegritetsFejl(aar.ny()), QStringList());
    EXPECT_EQ(IntegritetsFejl(aar.gammel()), QStringList());
}

// Compares whole files, the control file included, although other tests have to leave that one out
// because each writing of it gives other bytes. A second update with nothing to carry must
// therefore leave even that file unwritten.
TEST_F(OpdaterNytAarTest, ASecondUpdateInARowChangesNoByte) {
    bogfoer({{5000, 1000}, {1000, -1000}, {7000, 200}, {5000, -200}});
    ScriptetSvarer svarer;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, svarer));
    const auto foer = aar.filer();
    ScriptetSvarer igen;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, igen));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
    // And the command has nothing to carry.
    ScriptetSvarer kommando;
    // The command finds postings 7 less SidsteNr 7, so it says there is nothing to carry and
    // returns false without asking. OpdaterNytAar above returns true in the same state, so the two
    // results do not mean the same.
    EXPECT_FALSE(OpdaterNytRegnskabsaar(regnskab, aar.data(), kommando));
    ASSERT_EQ(kommando.spurgt().size(), 1u);
    EXPECT_EQ(kommando.spurgt()[0].tekst, QStringLiteral("Der er ikke nogen poster at overføre."));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
}

// The following year took the old year's password when it was made; after that the two are apart:
// an update writes the linked year's control file with that year's own password, not the one the
// old year's properties hold now.
TEST_F(OpdaterNytAarTest, TheLinkedYearKeepsItsOwnPassword) {
    // The two years are given different passwords on purpose. If the update took the password from
    // the open year, the linked year's control file would come out with "gammel" and the
    // comparison below would show it.
    SkrivKontrolfil(aar.ny(), QStringLiteral("nyt"));
    regnskab.Adgangskode = QStringLiteral("gammel");
    bogfoer({{5000, 1000}, {1000, -1000}});
    // This has to come after bogfoer, which writes the old year's control file with an empty
    // password each time it is called.
    SkrivKontrolfil(aar.gammel(), QStringLiteral("gammel"));
    ScriptetSvarer svarer;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, svarer)) << svarer.beskeder().join(u'|').toStdString();
    const auto kontrol = test::LaesKontrolfil(aar.ny() + QStringLiteral("konti.dat"));
    ASSERT_FALSE(kontrol.empty());
    // The password sits in the first record of the control file, and the file must have been
    // written by the update for the check to mean anything: the posting of 1000 on the bank
    // account sees to that.
    EXPECT_EQ(KontrolfilAdgangskode(kontrol[0]), QStringLiteral("nyt"));
    EXPECT_EQ(IntegritetsFejl(aar.ny()), QStringList());
    EXPECT_EQ(LaesPosteringsfil(aar.ny() + QStringLiteral("5000.dat")).at(0).Beloeb, 50123456 + 1000);
}

// The VAT account goes from -123456 to 0 when 123456 is posted on it. Its opening posting is set
// to 0 and not taken out, so the count stays at 3 and the numbers of the other postings still run
// without a gap.
TEST_F(OpdaterNytAarTest, AnAccountBackToZeroKeepsItsOpeningPostingAtZero) {
    bogfoer({{6000, 123456}, {5000, -123456}});
    ScriptetSvarer svarer;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, svarer));
    const auto moms = LaesPosteringsfil(aar.ny() + QStringLiteral("6000.dat"));
    ASSERT_EQ(moms.size(), 1u);
    EXPECT_EQ(moms[0].Beloeb, 0);
    EXPECT_EQ(status(aar.ny(), QStringLiteral("AntalPoster")), QStringLiteral("3"));
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
}

// Traces three debtors. 100001 sums to 5000 - 2000 - 3000 = 0 and had an item, which is kept at 0.
// 100002 sums to 700 - 700 = 0 and had none, so none is made. 100003 sums to 1500 and gets a new
// item with the next number, 2.
TEST_F(OpdaterNytAarTest, DebtorItemsAreReplacedAndNewOnesAddedByTheirPlace) {
    debKred(aar.gammel(), 100002, 700, 3, "Faktura 8");
    debKred(aar.gammel(), 100002, -700, 4, "Betaling");
    debKred(aar.gammel(), 100003, 1500, 5, "Faktura 9");
    debKred(aar.gammel(), 100001, -3000, 6, "Betaling");
    bogfoer({{5000, 10}, {1000, -10}});
    ScriptetSvarer svarer;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, svarer));
    const auto poster = LaesPosteringsfil(aar.ny() + QStringLiteral("debkredposter.dat"));
    ASSERT_EQ(poster.size(), 2u);
    // A debtor whose sum is now 0 keeps its item with 0; one summing to 0 from the start gets none.
    EXPECT_EQ(poster[0].Konto, 100001);
    EXPECT_EQ(poster[0].Beloeb, 0);
    // The new item takes the first day of the new year as its date but keeps document number 7
    // from the old year's item. An opening posting on an account gets document number 0 instead,
    // as the first test shows.
    EXPECT_EQ(poster[1].Konto, 100003);
    EXPECT_EQ(poster[1].Beloeb, 1500);
    EXPECT_EQ(poster[1].Nr, 2u);
    EXPECT_EQ(poster[1].Dato, kStart2012);
    EXPECT_EQ(poster[1].Tekst, QStringLiteral("ÅP: Overført fra sidste år"));
    EXPECT_EQ(poster[1].Bilagsnr, 7u);
}

// The failure is switched on for every whole-file write in the process. It shows that an update
// which cannot write gives back both years, with a message, and does not leave the new year with
// some accounts carried and others not.
TEST_F(OpdaterNytAarTest, AnUpdateStoppedHalfWayLeavesBothYearsAsTheyWere) {
    bogfoer({{5000, 1000}, {1000, -1000}, {7000, 200}, {5000, -200}});
    const auto foer = aar.filer();
    // Every whole-file write fails: the first is an opening posting's file.
    setAtomicWriteFailBeforeCommitForTests(true);
    ScriptetSvarer svarer;
    // The result is kept in a variable so that the switch is turned off before the first check. An
    // ASSERT that failed with the switch still on would leave it on for the tests that follow.
    const bool ok = OpdaterNytAar(regnskab, aar.data(), {}, svarer);
    setAtomicWriteFailBeforeCommitForTests(false);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().back().titel, QStringLiteral("Fejl"));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
    EXPECT_EQ(IntegritetsFejl(aar.ny()), QStringList());
    // The mark in memory must not move either. If it went to 7 after a failed update, the next one
    // would find nothing to carry and the postings would be lost to the new year.
    EXPECT_EQ(regnskab.Tilstand.AntalVedAfslutning, 3);
}

// Each case spoils one thing the update depends on and expects exactly one message and no changed
// byte. The cases run on the same pair of years, so each turn first brings back the two files that
// a case may change.
TEST_F(OpdaterNytAarTest, TheChecksStopBeforeAnythingIsWritten) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(ToAar&, TRegnskab&)> forbered;
        QString besked;
        QString titel;
    } tilfaelde[] = {
        {"ingen start",
         [](ToAar& a, TRegnskab&) { SkrivRegnskabVaerdiIMappe(a.ny(), QStringLiteral("Start"), QString()); },
         QStringLiteral("Dette regnskab er knyttet sammen med et nyt regnskabsår, men det lykkedes ikke Kvistborg at "
                        "lokalisere det nye regnskabsår. Det kan skyldes at det nye regnskab ikke er indlæst eller ikke "
                        "er tilgængeligt."),
         QStringLiteral("Opdater nyt regnskabsår")},
        {"resultatkonto",
         [](ToAar& a, TRegnskab&) {
             // Account 4999 takes the place of 8000 as the result account. The update must refuse
             // it before writing, since it would have nowhere to put the change in the year's
             // result.
             SkrivStatusVaerdiIMappe(a.gammel(), QStringLiteral("Resultatkonto"), QStringLiteral("4999"));
         },
         QStringLiteral("Der er ikke angivet en gyldig konto til overførsel af resultat."), QStringLiteral("Fejl")},
        {"sidste nr",
         [](ToAar& a, TRegnskab&) { SkrivStatusVaerdiIMappe(a.gammel(), QStringLiteral("SidsteNr"), QString()); },
         QStringLiteral("Kvistborg kan ikke finde nummeret på den sidst overførte post. Gendan regnskabet fra din "
                        "sidste sikkerhedskopi, før du fortsætter."),
         QStringLiteral("Opdater nyt regnskabsår")},
        {"åbent andetsteds", [](ToAar&, TRegnskab&) {},
         QStringLiteral("Firma 2012"), QStringLiteral("Fejl")},
    };
    // Posts first, so that each case really has something to carry and the copy of status.dat
    // taken below already holds the new count of 5.
    bogfoer({{5000, 1000}, {1000, -1000}});
    const QByteArray status = laesFil(aar.gammel() + QStringLiteral("status.dat"));
    const QByteArray regnskabDat = laesFil(aar.ny() + QStringLiteral("regnskab.dat"));
    for (const Tilfaelde& t : tilfaelde) {
        ToAar::skriv(aar.gammel() + QStringLiteral("status.dat"), status);
        ToAar::skriv(aar.ny() + QStringLiteral("regnskab.dat"), regnskabDat);
        t.forbered(aar, regnskab);
        // Declared inside the loop so that the lock is let go at the end of each turn. Held
        // longer, it would make every later case fail for the wrong reason.
        FilLaas andetProgram;
        QString fejl;
        if (QString::fromUtf8(t.navn) == QStringLiteral("åbent andetsteds")) {
            ASSERT_TRUE(LaasRegnskab(aar.ny(), QStringLiteral("Firma 2012"), andetProgram, fejl));
        }
        // Taken after the case has been prepared, so the comparison shows only what the update
        // itself changed.
        const auto foer = aar.filer();
        ScriptetSvarer svarer;
        EXPECT_FALSE(OpdaterNytAar(regnskab, aar.data(), {}, svarer)) << t.navn;
        ASSERT_EQ(svarer.spurgt().size(), 1u) << t.navn;
        EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(t.besked)) << t.navn;
        EXPECT_EQ(svarer.spurgt()[0].titel, t.titel) << t.navn;
        EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList()) << t.navn;
    }
}

// The backup is a function passed in by the caller; without one, as in the first test, no backup
// is offered. Here it is called once with the old year's folder and answers false, which stops the
// update before any file is written.
TEST_F(OpdaterNytAarTest, TheBackupIsOfferedWhenThereIsOneAndAFailedOneStops) {
    bogfoer({{5000, 1000}, {1000, -1000}});
    const auto foer = aar.filer();
    QStringList kopierede;
    ScriptetSvarer svarer;
    // Two answers are enough for four messages: the last two, about the failed backup and the
    // failed update, only inform.
    svarer.svar(IDYES); // the question about the postings
    svarer.svar(IDYES); // the backup of this year
    EXPECT_FALSE(OpdaterNytRegnskabsaar(regnskab, aar.data(), svarer, [&](const QString& m) {
        kopierede << m;
        return false;
    }));
    EXPECT_EQ(kopierede, QStringList{aar.gammel()});
    ASSERT_EQ(svarer.spurgt().size(), 4u);
    EXPECT_EQ(svarer.spurgt()[1].tekst,
              QStringLiteral("Ønsker du at lave en sikkerhedskopi af det aktuelle regnskab, inden ændringerne overføres?"));
    EXPECT_EQ(svarer.spurgt()[2].tekst, QStringLiteral("Det lykkedes ikke Kvistborg, at gemme en sikkerhedskopi.\r\n\r\n"
                                                       "Du kan evt. prøve igen eller lave en sikkerhedskopi manuelt!"));
    EXPECT_EQ(svarer.spurgt()[3].tekst, QStringLiteral("Det lykkedes ikke for Kvistborg, at opdatere nyt regnskabsår."));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
}

// Follows an open invoice through the update and then through the first opening of the new year.
// Document 5 is in both years and is written over with its new open amount, 4000 instead of 10000;
// document 6 is added; document 7 has invoice number 0 and stays behind.
TEST_F(OpdaterNytAarTest, OpenInvoicesAreCarriedAndTheNewYearRecountsItsCardsAtItsOpening) {
    // In the new year: invoice 1001 (document 5) as carried at the split.
    ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 10000, 10000, 100001}));
    // In the old year since: 6.000,00 kr. paid on it, a new open invoice, an order not posted.
    ToAar::skriv(aar.gammel() + QStringLiteral("fakturaer_s.dat"),
                 bilagBytes({1001, 5, 10000, 4000, 100001}) + bilagBytes({1002, 6, 2000, 2000, 100001}) +
                     bilagBytes({0, 7, 500, 500, 100001}));
    // Loads the documents into the open year, as the program has them when the user has looked at
    // them. The next test leaves the list empty and takes the other way, through the file.
    ASSERT_EQ(LaesFakturafil(aar.gammel() + QStringLiteral("fakturaer_s.dat"), regnskab.Salgsbilag), 3);
    bogfoer({{5000, 10}, {1000, -10}});
    ScriptetSvarer svarer;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, svarer));
    EXPECT_EQ(laesFil(aar.ny() + QStringLiteral("fakturaer_s.dat")),
              bilagBytes({1001, 5, 10000, 4000, 100001}) + bilagBytes({1002, 6, 2000, 2000, 100001}));
    // The update does not work out card balances itself. It leaves this mark in the new year's
    // status file, and the opening acts on it.
    EXPECT_EQ(status(aar.ny(), QStringLiteral("UpdateKartotekSaldo")), QStringLiteral("true"));

    // The new year's first opening makes its cards' balances again from its own items.
    ToAar::skrivLinjer(aar.ny() + QStringLiteral("kartotek.dat"),
                       {Kortpost({{KfNr, "1"}, {KfNavn, "Alfa"}, {KfDebitornr, "100001"}, {KfDebitor, "1"},
                                  {KfDebSaldo, "1,00"}})});
    // The card starts with a debtor balance of 1,00, which is wrong on purpose. The debtor's only
    // item is 3000 øre, so a balance of 30,00 after the opening can come only from a new count.
    ScriptetSvarer aabning;
    int version = 0;
    QString kode;
    ASSERT_TRUE(ForberedAabning(aar.ny(), QStringLiteral("Firma 2012"), false, version, aabning, &kode))
        << aabning.beskeder().join("|").toStdString();
    // The order matters: ForberedAabning runs first and hands back the password in kode, which has
    // to be in the new object before AabnRegnskab is called.
    TRegnskab nyt;
    nyt.Adgangskode = kode;
    const AabningsResultat res = AabnRegnskab(QStringLiteral("Firma 2012"), aar.ny(), false, nyt, {globals().DataMappe, globals().ProgramVersion}, aabning);
    ASSERT_TRUE(res.aabnet) << aabning.beskeder().join("|").toStdString();
    EXPECT_TRUE(res.kortGenberegnet);
    EXPECT_EQ(KortFelter(LaesTekstlinjer(aar.ny() + QStringLiteral("kartotek.dat")).value(0)).at(KfDebSaldo),
              QStringLiteral("30,00"));
    // The opening clears the mark once the balances are made, so the next opening does not count
    // them again.
    EXPECT_EQ(status(aar.ny(), QStringLiteral("UpdateKartotekSaldo")), QStringLiteral("false"));
}

// No postings are added here, so the documents are the only thing to carry: they must come over
// even when the number of postings to carry is 0.
TEST_F(OpdaterNytAarTest, DocumentsComeFromTheFolderWhenTheListsWereNotLoaded) {
    ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 10000, 10000, 100001}));
    ToAar::skriv(aar.gammel() + QStringLiteral("fakturaer_s.dat"),
                 bilagBytes({1001, 5, 10000, 4000, 100001}) + bilagBytes({1002, 6, 2000, 2000, 100001}));
    // Makes sure the test takes the way through the file. If the fixture began to load the list,
    // the test would still pass but show nothing.
    ASSERT_TRUE(regnskab.Salgsbilag.empty());
    ScriptetSvarer svarer;
    ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, svarer));
    EXPECT_EQ(laesFil(aar.ny() + QStringLiteral("fakturaer_s.dat")),
              bilagBytes({1001, 5, 10000, 4000, 100001}) + bilagBytes({1002, 6, 2000, 2000, 100001}));
    // A kind the year has none of leaves the linked year's files alone.
    EXPECT_FALSE(QFile::exists(aar.ny() + QStringLiteral("fakturaer_k.dat")));
}

// Invoice 1001 was carried with an amount of 10000 and now stands at 12000. Only the open part of
// a carried document may change, as when it is paid, so the update stops. The waiting postings on
// 5000 and 1000 must not reach the new year either.
TEST_F(OpdaterNytAarTest, AnInvoiceChangedSinceTheSplitStopsTheUpdateWithNothingWritten) {
    ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 10000, 10000, 100001}));
    ToAar::skriv(aar.gammel() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 12000, 12000, 100001}));
    ASSERT_EQ(LaesFakturafil(aar.gammel() + QStringLiteral("fakturaer_s.dat"), regnskab.Salgsbilag), 1);
    bogfoer({{5000, 1000}, {1000, -1000}});
    const auto foer = aar.filer();
    ScriptetSvarer svarer;
    EXPECT_FALSE(OpdaterNytAar(regnskab, aar.data(), {}, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(
        QStringLiteral("Bilaget med ordrenr. 5 findes allerede i det nye regnskabsår, men med en anden modtager")));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
}

// The flag true asks for the VAT to be moved, and "7000" names the settlement account. The VAT of
// -123456 øre is split: -123400, the whole kroner, goes to 7000 and -56 stays on 6000. The two
// parts sum to the old balance, so the new year still balances.
TEST_F(OpdaterNytAarTest, ClosingWithTheLinkedYearMovesTheVatAndMarksTheYearClosed) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES); // "Ønsker du at afslutte regnskabet?"
    ASSERT_TRUE(AfslutMedNytAar(regnskab, aar.data(), true, QStringLiteral("7000"), svarer))
        << svarer.beskeder().join(u'|').toStdString();
    // One answer serves three messages, since only the first is a question. There is no separate
    // question about updating the new year: saying yes to the closing covers it.
    ASSERT_EQ(svarer.spurgt().size(), 3u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Ønsker du at afslutte regnskabet?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Afslut regnskab"));
    EXPECT_EQ(svarer.spurgt()[2].tekst,
              QStringLiteral("Regnskabet Firma 2011 er afsluttet. Der kan stadig posteres i regnskabets finansdel "
                             "efter afslutningen. Efterposteringer overføres til det nye regnskab med funktionen "
                             "\"Overfør efterposteringer\" i menuen \"Filer\".\r\r"));
    // The VAT account keeps its øre, the settlement account gets the whole kroner.
    const auto moms = LaesPosteringsfil(aar.ny() + QStringLiteral("6000.dat"));
    ASSERT_EQ(moms.size(), 1u);
    EXPECT_EQ(moms[0].Beloeb, -56);
    const auto afregning = LaesPosteringsfil(aar.ny() + QStringLiteral("7000.dat"));
    ASSERT_EQ(afregning.size(), 1u);
    EXPECT_EQ(afregning[0].Tekst, QStringLiteral("ÅP: Momsafregning"));
    EXPECT_EQ(afregning[0].Beloeb, -123400);
    // Account 7000 had no opening posting, so the settlement gets the next number after the three
    // that stand there.
    EXPECT_EQ(afregning[0].Nr, 4u);
    EXPECT_EQ(status(aar.gammel(), QStringLiteral("Afsluttet")), QStringLiteral("1"));
    // With the VAT moved the mark is 1, where an update without closing writes 0. The account it
    // went to is stored beside it.
    EXPECT_EQ(status(aar.gammel(), QStringLiteral("MomsTilAfr")), QStringLiteral("1"));
    EXPECT_EQ(status(aar.gammel(), QStringLiteral("Momsafregningskonto")), QStringLiteral("7000"));
    EXPECT_TRUE(regnskab.Tilstand.RegnskabAfsluttet);
    // The journal knows at once: its debtor and creditor part takes no more postings.
    EXPECT_TRUE(regnskab.Kladde.RegnskabAfsluttet);
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
    EXPECT_EQ(IntegritetsFejl(aar.ny()), QStringList());
}

// The answer comes before any work, so a no leaves every file alone and the year in memory open.
TEST_F(OpdaterNytAarTest, ClosingAnsweredNoChangesNothing) {
    const auto foer = aar.filer();
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    EXPECT_FALSE(AfslutMedNytAar(regnskab, aar.data(), true, QStringLiteral("7000"), svarer));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
    EXPECT_FALSE(regnskab.Tilstand.RegnskabAfsluttet);
}

// ---- A kill or a full disk in the middle of an update ---------------------------------------------

Barn opdaterIBarn(TRegnskab& regnskab, const QString& data, int ved, Stop stop = Stop::Draebt) {
    // Runs the update in a child process, so a kill does not end the test and the open year held
    // here keeps its state from before. The number ved tells at which call of the write seam to
    // stop, counted from 0; -1 lets the update run to its end.
    return koerIBarn([&](ScriptetSvarer& svarer) { return OpdaterNytAar(regnskab, data, {}, svarer); }, ved, stop);
}

// The control file's password record is scrambled anew at every writing: two complete updates
// are compared without it (its check is the integrity check).
QMap<QString, QByteArray> udenKontrolfil(QMap<QString, QByteArray> f) {
    // The keys are paths below the data folder, where the old year lies in 1 and the new year in
    // 2. Only the new year's control file is taken out, since the update does not write the old
    // year's.
    f.remove(QStringLiteral("2/konti.dat"));
    return f;
}

// Builds an entry with a checksum that fits, so that a test can show an entry being refused for
// what it names and not for being damaged. The CRC-32 covers the text before the added semicolon
// and is written as eight hexadecimal digits with zeros in front: a sum of 1a2b becomes 00001a2b.
QByteArray markoerLinje(const QByteArray& foerSum) {
    const uLong c = crc32(0L, reinterpret_cast<const Bytef*>(foerSum.constData()), static_cast<uInt>(foerSum.size()));
    return foerSum + ';' + QByteArray::number(static_cast<qulonglong>(c), 16).rightJustified(8, '0') + "\r\n";
}

class AfbrudtOpdateringTest : public OpdaterNytAarTest {
protected:
    // Changes every kind of file at once, so that stopping at each write in turn passes through
    // all of them. The picture foer is taken last, when both years are complete; it is the state
    // that each stopped update must come back to.
    void SetUp() override {
        OpdaterNytAarTest::SetUp();
        // Every kind of file the update writes: opening postings, items, documents, cases, both
        // status files, the control file and the chart.
        ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 10000, 10000, 100001}));
        ToAar::skriv(aar.gammel() + QStringLiteral("fakturaer_s.dat"),
                     bilagBytes({1001, 5, 10000, 4000, 100001}) + bilagBytes({1002, 6, 2000, 2000, 100001}));
        // The case has amounts 300 and 400 in the old year and 0 in the new, so the update has a
        // reason to write the new year's file.
        ToAar::skrivLinjer(aar.gammel() + QStringLiteral("sager.dat"), {QStringLiteral("1,Sag,,,,300,400")});
        ToAar::skrivLinjer(aar.ny() + QStringLiteral("sager.dat"), {QStringLiteral("1,Sag,,,,0,0")});
        // Debtor 100003 has no item in the new year yet, so the update has to add one as well as
        // write over the one for 100001.
        debKred(aar.gammel(), 100003, 1500, 3, "Faktura 9");
        bogfoer({{5000, 1000}, {1000, -1000}, {7000, 200}, {5000, -200}});
        foer = aar.filer();
    }

    // The marker lies in the new year's folder. An opening of the old year must therefore find the
    // linked year first to see that an update was cut off.
    QString markoer() const { return aar.ny() + kNytAarsmarkoer; }

    QMap<QString, QByteArray> foer;
};

class AfbrudtVedHvertTrinTest : public AfbrudtOpdateringTest, public ::testing::WithParamInterface<Stop> {};

// Stops the update at each call of the write seam in turn, and each time asks for one of two
// results: the years as they were, or the update complete. Nothing between the two is accepted.
// The years are then brought back in one of three ways, and a new update must end as the
// undisturbed one did.
TEST_P(AfbrudtVedHvertTrinTest, IsPutBackByTheNextOpeningOfEitherYearOrTheNextUpdate) {
    const Stop stop = GetParam();
    // The complete update, and how many times it passes the write seam.
    const Barn fuld = opdaterIBarn(regnskab, aar.data(), -1);
    ASSERT_TRUE(fuld.ok) << fuld.beskeder.toStdString();
    const auto fuldfoert = aar.filer();
    ASSERT_FALSE(fuldfoert.contains(QStringLiteral("2/nytaar.igang")));
    // Shows that the complete update really changes each kind of file. Without this, a file that
    // was no longer written would drop out of the test and nobody would notice.
    const QStringList aendret = ToAar::forskelle(foer, fuldfoert);
    for (const char* fil : {"2/5000.dat", "2/7000.dat", "2/debkredposter.dat", "2/fakturaer_s.dat", "2/sager.dat",
                            "2/status.dat", "2/konti.dat", "2/kontoplan.dat", "1/status.dat"})
        EXPECT_TRUE(aendret.contains(QString::fromLatin1(fil))) << fil;
    // The loop below runs once for each call counted here. A count near 0 would make it pass while
    // testing next to nothing.
    ASSERT_GT(fuld.trin, 10);

    int satTilbage = 0;
    {
        for (int ved = 0; ved < fuld.trin; ++ved) {
            SCOPED_TRACE("stopped at call " + std::to_string(ved));
            gendanFiler(aar, foer);
            const Barn b = opdaterIBarn(regnskab, aar.data(), ved, stop);
            // The last call comes after the last write: a file-size limit stops nothing there.
            const bool sidste = ved == fuld.trin - 1;
            // A child killed at the seam is dead at every step, the last one included. One with a
            // file-size limit dies only when a write follows, and one on a full disk goes on
            // living and has to report the error itself.
            EXPECT_EQ(b.doede, stop == Stop::Draebt || (stop == Stop::IMidten && !sidste));
            if (stop == Stop::FuldDisk && !sidste) {
                EXPECT_FALSE(b.ok);
                EXPECT_TRUE(b.beskeder.contains(QStringLiteral("Fejl: "))) << b.beskeder.toStdString();
            }
            // Reached at the last call, where the limits have no write left to stop: the update
            // came through and must equal the complete one. A child killed there does not count as
            // complete, although all its writes are done; it is put back like the others.
            if (!b.doede && b.ok) {
                EXPECT_EQ(ToAar::forskelle(udenKontrolfil(fuldfoert), udenKontrolfil(aar.filer())), QStringList());
                continue;
            }
            // Has to be looked at before the opening or the next update, which both remove the
            // marker. It decides whether a message about the cut-off update is expected.
            const bool efterladt = QFile::exists(markoer());
            ScriptetSvarer svarer;
            // The three ways take turns by step number: step 3 opens the new year, step 4 the old
            // year, and step 5 goes straight to the next update.
            const int hvordan = ved % 3;
            if (hvordan < 2) {
                // The next opening of the linked year, or of the old year, puts both back.
                int version = 0;
                ASSERT_TRUE(ForberedAabning(hvordan == 0 ? aar.ny() : aar.gammel(),
                                            hvordan == 0 ? QStringLiteral("Firma 2012") : QStringLiteral("Firma 2011"),
                                            false, version, svarer))
                    << svarer.beskeder().join(u'|').toStdString();
                EXPECT_EQ(ToAar::forskelle(foer, aar.filer()), QStringList());
                EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
                EXPECT_EQ(ToAar::tjek(aar.gammel()), rfOK);
                // The user is told only when a marker was found. A stop before the marker was
                // made, or an update that put itself back, gives no such message.
                if (efterladt) {
                    ++satTilbage;
                    ASSERT_EQ(svarer.spurgt().size(), 1u);
                    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Opdater nyt regnskabsår"));
                    EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(
                        QStringLiteral("Den seneste opdatering af det nye regnskabsår Firma 2012 (")));
                }
            }
            // The update, run again (the third way without an opening first), completes.
            regnskab.Tilstand.AntalVedAfslutning = 3;
            // This update runs in the test's own process and raises the count of carried postings
            // to 7 in memory. That is why the count is set back to 3 on each turn; without it, the
            // next turn would not start from the same state as its files.
            ScriptetSvarer igen;
            ASSERT_TRUE(OpdaterNytAar(regnskab, aar.data(), {}, igen)) << igen.beskeder().join(u'|').toStdString();
            // With no opening in between, the update itself finds the marker, puts both years back
            // and says so in its first message. Only then does it carry the postings, so they are
            // not added on top of a half-finished update.
            if (efterladt && hvordan == 2) {
                EXPECT_TRUE(igen.spurgt()[0].tekst.startsWith(
                    QStringLiteral("Den seneste opdatering af det nye regnskabsår Firma 2012 (")));
            }
            EXPECT_EQ(ToAar::forskelle(udenKontrolfil(fuldfoert), udenKontrolfil(aar.filer())), QStringList());
            EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
        }
    }
    // Kills after the first write left a marker that the opening acted on.
    EXPECT_GT(satTilbage, 0);
}

// Killed at the seam; killed by the file-size limit inside the next write; every write failing
// from there on as on a full disk.
INSTANTIATE_TEST_SUITE_P(Stop, AfbrudtVedHvertTrinTest,
                         ::testing::Values(Stop::Draebt, Stop::IMidten, Stop::FuldDisk),
                         [](const ::testing::TestParamInfo<Stop>& i) {
                             // Each name becomes part of the test's name. GoogleTest takes only
                             // letters, digits and underscores there and needs the names to
                             // differ.
                             return std::string(i.param == Stop::Draebt    ? "Killed"
                                                : i.param == Stop::IMidten ? "KilledInAWrite"
                                                                           : "FullDisk");
                         });

// A kill while an entry was being added leaves that entry cut off: its file was not changed yet,
// and every file before it is put back.
TEST_F(AfbrudtOpdateringTest, AnEntryCutOffIsTheLastAppendAndTheOthersArePutBack) {
    // Killed before the fourth file is changed: three are changed, the fourth's entry is whole.
    ASSERT_TRUE(opdaterIBarn(regnskab, aar.data(), 8, Stop::IMidten).doede);
    QByteArray m = laesFil(markoer());
    ASSERT_TRUE(m.endsWith("\r\n"));
    // Each entry begins on a line of its own with "Fil=", so this counts the files remembered so
    // far. It fails if the order or number of writes changes and step 8 no longer stops at the
    // fourth file.
    ASSERT_EQ(m.count("\r\nFil="), 4);
    // Makes sure that files have in fact been changed at this point, so that the repair below has
    // something to put back.
    ASSERT_NE(ToAar::forskelle(foer, aar.filer()), QStringList());
    // An entry ends with eight checksum digits and a line end, ten characters in all. Cutting nine
    // leaves one digit, as when a write stops before its end.
    m.chop(9);
    ToAar::skriv(markoer(), m);
    ScriptetSvarer svarer;
    // Succeeds although the last entry cannot be used. That holds because an entry is written
    // before its file is changed: a broken last entry means its file is still untouched.
    EXPECT_TRUE(TjekAfbrudtNytAar(aar.ny(), {}, svarer)) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(ToAar::forskelle(foer, aar.filer()), QStringList());
}

// The marker holds whole files and is read whole: an entry that would take it past what is read
// is refused with the marker named, before the file it would put back is changed, and the marker
// is left as it was (here a hole of zeros just short of the size).
TEST_F(AfbrudtOpdateringTest, AnEntryPastWhatTheMarkerReadsIsRefused) {
    TNytAarsmarkoer m;
    m.begynd(aar.ny(), aar.gammel());
    // Leaves room for 10 bytes. The case file holds a line of 12 characters, so its entry cannot
    // fit whatever else it contains.
    const qint64 naesten = TNytAarsmarkoer::MaksStoerrelse - 10;
    ASSERT_TRUE(QFile(markoer()).resize(naesten));
    try {
        // The refusal must come as an exception and before the caller changes the file. Were it
        // found out only at the repair, the marker would be too large to read and the file could
        // not be put back.
        m.husk(aar.ny() + QStringLiteral("sager.dat"), true, laesFil(aar.ny() + QStringLiteral("sager.dat")));
        ADD_FAILURE() << "an entry was written past what the marker reads";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(markoer()) + QStringLiteral(" kan ikke skrives: de filer")))
            << e.message().toStdString();
    }
    // Nothing of the refused entry may be left behind, since a piece of it would stand in the
    // marker as a cut-off entry.
    EXPECT_EQ(QFileInfo(markoer()).size(), naesten);
    EXPECT_TRUE(m.fjern());
}

// A marker that is not whole or names anything but the update's own files is reported naming it,
// and nothing is touched: not the half-updated years, not a file it names outside them.
TEST_F(AfbrudtOpdateringTest, AnInvalidMarkerIsReportedAndNothingIsTouched) {
    // Lies in the data folder beside the two years. Two of the markers below name it, once by a
    // path out of the new year's folder and once by its bare name.
    const QString offer = aar.data() + QStringLiteral("offer.txt");
    ToAar::skriv(offer, "behold mig");
    // A folder outside the data folder that looks like the old year, reached through a link beside
    // the sets: the repair must not write its status file.
    const QString ude = QDir(aar.data() + QStringLiteral("..")).absolutePath() + QStringLiteral("/ude/");
    QDir().mkpath(ude);
    ToAar::skriv(ude + QStringLiteral("regnskab.dat"), laesFil(aar.gammel() + QStringLiteral("regnskab.dat")));
    ToAar::skriv(ude + QStringLiteral("status.dat"), "Offer=behold mig\r\n");
    ASSERT_TRUE(QFile::link(ude, aar.data() + QStringLiteral("7")));
    // Leaves both years half updated with a real marker. The marker is then split into its head
    // and its entries, so that each case can change one part and keep the rest as the program
    // wrote it.
    ASSERT_TRUE(opdaterIBarn(regnskab, aar.data(), 8, Stop::IMidten).doede);
    const QByteArray rigtig = laesFil(markoer());
    const qsizetype hoved = rigtig.indexOf("Fil=");
    ASSERT_GT(hoved, 0);
    const QByteArray hovedet = rigtig.left(hoved);
    const QByteArray poster = rigtig.mid(hoved);
    // Changes one bit inside an entry near the beginning, so its checksum no longer fits while
    // whole entries follow it. Only a broken last entry can be passed over; one in the middle
    // makes the whole marker invalid.
    QByteArray brudt = poster;
    brudt[brudt.indexOf(';', 20) + 3] ^= 1;

    // Each case gives the marker's bytes and a piece of the reason the message must hold. The
    // foreign entries are put before the real ones with a checksum that fits: if entries were
    // carried out as they were read, the files would change before the check was done. The chart
    // is one of the update's files in the new year but not in the old, which gets only its status
    // file changed.
    struct Tilfaelde {
        const char* navn;
        QByteArray markoer;
        const char* hvad;
    } tilfaelde[] = {
        {"afskåret hoved", rigtig.left(30), "den er ikke skrevet færdig"},
        {"forkert kontrolsum", hovedet + brudt, "kan ikke læses"},
        {"fil udenfor", hovedet + markoerLinje("Fil=N;H;-1;../offer.txt;") + poster,
         "nævner filen \"../offer.txt\""},
        {"fremmed fil", hovedet + markoerLinje("Fil=N;H;-1;offer.txt;") + poster, "nævner filen \"offer.txt\""},
        {"gammel mappes kontoplan", hovedet + markoerLinje("Fil=G;H;-1;kontoplan.dat;") + poster,
         "nævner filen \"kontoplan.dat\""},
        {"gammel mappe udenfor", QByteArray(hovedet).replace("Gammel=1", "Gammel=..") + poster,
         "nævner mappen \"..\""},
        {"gammel mappe er en genvej", QByteArray(hovedet).replace("Gammel=1", "Gammel=7") + poster,
         "nævner mappen \"7\", som er en genvej"},
    };
    // The same marker is tried in two ways: the repair called directly must return false, and an
    // opening must go on and still leave both the marker and the files alone.
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        ToAar::skriv(markoer(), t.markoer);
        const auto medMarkoer = aar.filer();
        ScriptetSvarer svarer;
        EXPECT_FALSE(TjekAfbrudtNytAar(aar.ny(), {}, svarer));
        ASSERT_EQ(svarer.spurgt().size(), 1u);
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
        EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(QStringLiteral("Filen ") + QDir::toNativeSeparators(markoer()) +
                                                        QStringLiteral(" om en afbrudt opdatering af nyt regnskabsår er "
                                                                       "ugyldig: ")))
            << svarer.spurgt()[0].tekst.toStdString();
        EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QString::fromUtf8(t.hvad))) << svarer.spurgt()[0].tekst.toStdString();
        EXPECT_EQ(ToAar::forskelle(medMarkoer, aar.filer()), QStringList());
        // The opening leaves it too; the half-updated year then fails its own check.
        int version = 0;
        ScriptetSvarer aabning;
        EXPECT_TRUE(ForberedAabning(aar.gammel(), QStringLiteral("Firma 2011"), false, version, aabning)) << aabning.beskeder().join(u'|').toStdString();
        EXPECT_EQ(ToAar::forskelle(medMarkoer, aar.filer()), QStringList());
    }
    // The file beside the years and the one behind the link are compared by content, since the
    // pictures of the data folder are not meant to show what lies outside it.
    EXPECT_EQ(laesFil(offer), QByteArray("behold mig"));
    EXPECT_EQ(laesFil(ude + QStringLiteral("status.dat")), QByteArray("Offer=behold mig\r\n"));
    ASSERT_TRUE(QFile::remove(aar.data() + QStringLiteral("7")));
    // The real marker puts both years back.
    ToAar::skriv(markoer(), rigtig);
    // Shows that the refusals cost nothing: with the real marker back in place the same
    // half-updated years are still put back whole.
    ScriptetSvarer svarer;
    EXPECT_TRUE(TjekAfbrudtNytAar(aar.ny(), {}, svarer));
    // The file was made after the fixture took its picture, so it has to be taken out before the
    // two are compared.
    auto efter = aar.filer();
    efter.remove(QStringLiteral("offer.txt"));
    EXPECT_EQ(ToAar::forskelle(foer, efter), QStringList());
}

// ---- Moving a document into the linked year --------------------------------------------------------

// The old year's sales documents: invoice 1002 (document 6, posted), an order (7) and an offer (8),
// each with its line and text entry; a purchase order (9). The linked year holds document 5.
class FlytBilagTest : public OpdaterNytAarTest {
protected:
    // A document is spread over three files of each kind: its record, its lines and its texts. The
    // last two find it by the document number before the equals sign, so a move has to take
    // document 7 out of three files and leave its neighbours 6 and 8 as they are.
    void SetUp() override {
        OpdaterNytAarTest::SetUp();
        ToAar::skriv(aar.gammel() + QStringLiteral("fakturaer_s.dat"),
                     bilagBytes({1002, 6, 2000, 2000, 100001}) + bilagBytes({0, 7, 500, 500, 100001}) +
                         bilagBytes({0, 8, 900, 900, 100002, 12}));
        ToAar::skrivLinjer(aar.gammel() + QStringLiteral("fakturavarer_s.dat"),
                           {QStringLiteral("6=\"V1\",2"), QStringLiteral("7=\"V2\",1"), QStringLiteral("8=\"V3\",4")});
        ToAar::skrivLinjer(aar.gammel() + QStringLiteral("fakturastr_s.dat"),
                           {QStringLiteral("6=Faktura"), QStringLiteral("7=Ordre"), QStringLiteral("8=Tilbud")});
        // The purchase order gets a record and a line but no texts file, for the part of the test
        // where one of the three has nothing to move.
        ToAar::skriv(aar.gammel() + QStringLiteral("fakturaer_k.dat"), bilagBytes({0, 9, 300, 300, 300001, 2}));
        ToAar::skrivLinjer(aar.gammel() + QStringLiteral("fakturavarer_k.dat"), {QStringLiteral("9=\"K1\",3")});
        ToAar::skriv(aar.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({1001, 5, 10000, 10000, 100001}));
        ToAar::skrivLinjer(aar.ny() + QStringLiteral("fakturavarer_s.dat"), {QStringLiteral("5=\"V0\",1")});
        ToAar::skrivLinjer(aar.ny() + QStringLiteral("fakturastr_s.dat"), {QStringLiteral("5=Faktura")});
        // The sales documents are loaded as the documents page has them; the purchase ones are not.
        ASSERT_EQ(LaesFakturafil(aar.gammel() + QStringLiteral("fakturaer_s.dat"), regnskab.Salgsbilag), 3);
        // The texts in memory are set to the same lines as the file, because the move has to
        // change both.
        regnskab.Bilagstekster.SalgsbilagTekster.setLines(
            {QStringLiteral("6=Faktura"), QStringLiteral("7=Ordre"), QStringLiteral("8=Tilbud")});
    }

    // Reads the record from the file each time, so it can also be used for the purchase documents,
    // whose list is not loaded. A number that is not found marks the test as failed but still
    // returns an empty record, since an ASSERT cannot be used in a function that returns a value.
    TFakturaRec hoved(const char* fil, qint32 id) const {
        TFakturaListe l;
        LaesFakturafil(aar.gammel() + QString::fromLatin1(fil), l);
        for (const TFakturaRec& h : l)
            if (h.Id == id) return h;
        ADD_FAILURE() << "no document " << id;
        return {};
    }
    QByteArray fil(const QString& mappe, const char* navn) const { return laesFil(mappe + QString::fromLatin1(navn)); }
};

// Moves a sales order and then a purchase order between the same two years. What is checked each
// time is both sides: the document is gone from the old year's files and lists, and added after
// what the new year already held, with the other documents unchanged byte for byte.
TEST_F(FlytBilagTest, AnUnpostedDocumentMovesWithItsLinesAndTextsAndLeavesThisYear) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    ASSERT_TRUE(FlytMarkeretBilagTilNytAar(regnskab, aar.data(), {hoved("fakturaer_s.dat", 7)}, {}, svarer))
        << svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Bilag flyttes til det nye regnskabsår, ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Bekræft"));
    EXPECT_EQ(svarer.spurgt()[0].flag, static_cast<unsigned>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));

    EXPECT_EQ(fil(aar.gammel(), "fakturaer_s.dat"),
              bilagBytes({1002, 6, 2000, 2000, 100001}) + bilagBytes({0, 8, 900, 900, 100002, 12}));
    EXPECT_EQ(fil(aar.gammel(), "fakturavarer_s.dat"), QByteArray("6=\"V1\",2\r\n8=\"V3\",4\r\n"));
    EXPECT_EQ(fil(aar.gammel(), "fakturastr_s.dat"), QByteArray("6=Faktura\r\n8=Tilbud\r\n"));
    EXPECT_EQ(fil(aar.ny(), "fakturaer_s.dat"),
              bilagBytes({1001, 5, 10000, 10000, 100001}) + bilagBytes({0, 7, 500, 500, 100001}));
    EXPECT_EQ(fil(aar.ny(), "fakturavarer_s.dat"), QByteArray("5=\"V0\",1\r\n7=\"V2\",1\r\n"));
    EXPECT_EQ(fil(aar.ny(), "fakturastr_s.dat"), QByteArray("5=Faktura\r\n7=Ordre\r\n"));
    // The moved order belongs to a debtor, so the new year is asked to count its card balances
    // again at its next opening.
    EXPECT_EQ(status(aar.ny(), QStringLiteral("UpdateKartotekSaldo")), QStringLiteral("true"));
    // The open year's lists follow.
    ASSERT_EQ(regnskab.Salgsbilag.size(), 2u);
    EXPECT_EQ(regnskab.Salgsbilag[1].Id, 8);
    EXPECT_EQ(regnskab.Bilagstekster.SalgsbilagTekster.lines(), (QStringList{"6=Faktura", "8=Tilbud"}));
    // The move uses the same marker as the update. It must be gone after success, or the next
    // opening would undo the move.
    EXPECT_FALSE(QFile::exists(aar.ny() + kNytAarsmarkoer));

    // A purchase order goes to the purchase files (its list not loaded: its file is read); a texts
    // file it has no entry in is neither made nor changed.
    ScriptetSvarer koeb;
    koeb.svar(IDYES);
    ASSERT_TRUE(FlytMarkeretBilagTilNytAar(regnskab, aar.data(), {hoved("fakturaer_k.dat", 9)}, {}, koeb))
        << koeb.beskeder().join(u'|').toStdString();
    EXPECT_EQ(fil(aar.gammel(), "fakturaer_k.dat"), QByteArray());
    EXPECT_EQ(fil(aar.gammel(), "fakturavarer_k.dat"), QByteArray());
    EXPECT_FALSE(QFile::exists(aar.gammel() + QStringLiteral("fakturastr_k.dat")));
    EXPECT_EQ(fil(aar.ny(), "fakturaer_k.dat"), bilagBytes({0, 9, 300, 300, 300001, 2}));
    EXPECT_EQ(fil(aar.ny(), "fakturavarer_k.dat"), QByteArray("9=\"K1\",3\r\n"));
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
    EXPECT_EQ(ToAar::tjek(aar.gammel()), rfOK);
}

// The moved order's reservation leaves this year's items and the activity it was made from is free
// again; the offer, which reserves nothing, leaves the items alone.
TEST_F(FlytBilagTest, AMovedOrderTakesItsReservationAndItsActivitiesWithIt) {
    // Field 3 is the quantity and field 14 the part of it that is reserved. The order has 3 in
    // both, while the offer has a quantity of 4 and an empty field 14, so the test can tell
    // whether the move goes by the reservation or by the quantity.
    QStringList linje(19);
    linje[0] = QStringLiteral("V2");
    linje[1] = QStringLiteral("Service");
    linje[3] = QStringLiteral("3");
    linje[14] = QStringLiteral("3");
    // Written twice over because a line is itself one field in the document's list of lines, so
    // its quotes are doubled.
    const QString ordrelinjer = SkrivKommatekst({SkrivKommatekst(linje)});
    linje[3] = QStringLiteral("4");
    linje[14].clear();
    const QString tilbudslinjer = SkrivKommatekst({SkrivKommatekst(linje)});
    ToAar::skrivLinjer(aar.gammel() + QStringLiteral("fakturavarer_s.dat"),
                       {QStringLiteral("6=\"V1\",2"), QStringLiteral("7=") + ordrelinjer,
                        QStringLiteral("8=") + tilbudslinjer});
    // The item has 10 in field 15 and 3 reserved in field 16. Moving the order takes off its 3,
    // leaving 0 reserved, and the 10 must not change since no goods have left.
    regnskab.Varer.VareListe = {Varepost({{0, "V2"}, {1, "Service"}, {15, "10"}, {16, "3"}, {17, "0"}})};
    regnskab.Aktiviteter.AktivitetListe = {QStringLiteral("3,Service,Service,4,45702,45702,,,,,,,001100,7,")};
    const TLagerKontekst lager;
    // The offer goes first, while the reservation and the link to the activity are still there. In
    // the other order, a move that wrongly released them for an offer would have nothing left to
    // release.
    for (const qint32 id : {8, 7}) {
        SCOPED_TRACE(id);
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        // Tells the caller which lists in memory were changed, so that only those need saving or
        // showing again.
        TFlytningAendrede aendrede;
        ASSERT_TRUE(FlytMarkeretBilagTilNytAar(regnskab, aar.data(), {hoved("fakturaer_s.dat", id)}, lager, svarer,
                                               &aendrede))
            << svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(aendrede.Varer, id == 7);
        EXPECT_EQ(aendrede.Aktiviteter, id == 7);
    }
    EXPECT_EQ(HentFelt(regnskab.Varer.VareListe[0], 16), "0");
    EXPECT_EQ(HentFelt(regnskab.Varer.VareListe[0], 15), "10");
    const QStringList akt = LeesKommatekst(regnskab.Aktiviteter.AktivitetListe[0]);
    // Only the fourth mark is cleared, 001100 becoming 001000, and the document number 7 in the
    // next field goes. The third mark belongs to the activity itself and stays.
    EXPECT_EQ(akt.value(12), "001000");
    EXPECT_EQ(akt.value(13), "");
    // Both went to the linked year whole.
    EXPECT_TRUE(fil(aar.ny(), "fakturavarer_s.dat").contains(ordrelinjer.toLatin1()));
}

// Each case lists its messages in order, and their number must fit exactly. Two marked documents
// give no message at all, a no gives only the question, and the rest end with the same closing
// error. Document 6 has invoice number 1002 and so counts as posted.
TEST_F(FlytBilagTest, RefusalsAndFailuresChangeNothing) {
    const QString mislykkedes = QStringLiteral("Det lykkedes ikke for Kvistborg, at flytte bilaget til nyt regnskabsår.");
    struct Tilfaelde {
        const char* navn;
        std::vector<qint32> markerede;
        int svar;
        std::function<void(ToAar&)> forbered;
        QStringList beskeder; // what each message holds
    } tilfaelde[] = {
        {"to markeret", {7, 8}, IDYES, {}, {}},
        {"nej", {7}, IDNO, {}, {QStringLiteral("Bilag flyttes")}},
        {"bogført", {6}, IDYES, {},
         {QStringLiteral("Bilag flyttes"), QStringLiteral("Du kan ikke flytte et bilag, der er bogført!"), mislykkedes}},
        {"intet nyt år", {7}, IDYES,
         [](ToAar& a) { SkrivStatusVaerdiIMappe(a.gammel(), QStringLiteral("NyOpretDato"), QStringLiteral("1,5")); },
         {QStringLiteral("Bilag flyttes"), mislykkedes}},
        {"ændret siden", {7}, IDYES,
         [](ToAar& a) {
             // The linked year already has a document 7, with 800 where the old year has 500. The
             // move must not write over it or add a second one with the same number.
             ToAar::skriv(a.ny() + QStringLiteral("fakturaer_s.dat"), bilagBytes({0, 7, 800, 800, 100001}));
         },
         {QStringLiteral("Bilag flyttes"), QStringLiteral("Bilaget med ordrenr. 7 findes allerede i det nye regnskabsår"),
          mislykkedes}},
        {"åbent andetsteds", {7}, IDYES, {}, {QStringLiteral("Bilag flyttes"), QStringLiteral("Firma 2012")}},
    };
    const auto start = aar.filer();
    // The list in memory is not read again between the cases, so a case that changed it would also
    // spoil those after it.
    const TFakturaListe liste = regnskab.Salgsbilag;
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendanFiler(aar, start);
        // Most cases have nothing to prepare, and calling an empty std::function throws.
        if (t.forbered) t.forbered(aar);
        FilLaas andetProgram;
        QString fejl;
        if (std::string(t.navn) == "åbent andetsteds") {
            ASSERT_TRUE(LaasRegnskab(aar.ny(), QStringLiteral("Firma 2012"), andetProgram, fejl));
        }
        // Taken after the preparation and the lock, so that what these change is not blamed on the
        // move.
        const auto foer = aar.filer();
        TFakturaListe markerede;
        for (const qint32 id : t.markerede)
            markerede.push_back(hoved("fakturaer_s.dat", id));
        ScriptetSvarer svarer;
        svarer.svar(t.svar);
        EXPECT_FALSE(FlytMarkeretBilagTilNytAar(regnskab, aar.data(), markerede, {}, svarer));
        ASSERT_EQ(svarer.spurgt().size(), static_cast<size_t>(t.beskeder.size())) << svarer.beskeder().join(u'|').toStdString();
        for (qsizetype i = 0; i < t.beskeder.size(); ++i) {
            EXPECT_TRUE(svarer.spurgt()[i].tekst.contains(t.beskeder[i])) << svarer.spurgt()[i].tekst.toStdString();
            EXPECT_EQ(svarer.spurgt()[i].titel, i == 0 ? QStringLiteral("Bekræft") : QStringLiteral("Fejl"));
        }
        EXPECT_EQ(ToAar::forskelle(foer, aar.filer()), QStringList());
        EXPECT_EQ(regnskab.Salgsbilag, liste);
    }
}

// A move killed at any write is put back by the next opening of the linked year.
TEST_F(FlytBilagTest, AKillAtEveryWriteIsPutBackByTheNextOpening) {
    // The document is read once, before the first move, because the files change while the loop
    // runs. Each child gets it as it was.
    const TFakturaListe markerede{hoved("fakturaer_s.dat", 7)};
    auto flyt = [&](ScriptetSvarer& svarer) {
        svarer.svar(IDYES);
        return FlytMarkeretBilagTilNytAar(regnskab, aar.data(), markerede, {}, svarer);
    };
    const auto foer = aar.filer();
    // A complete move in a child counts the calls to stop at. The open year here is not changed by
    // it, so the same move can be run again from the start each time.
    const Barn fuld = koerIBarn(flyt, -1);
    ASSERT_TRUE(fuld.ok) << fuld.beskeder.toStdString();
    ASSERT_GT(fuld.trin, 10);
    for (int ved = 0; ved < fuld.trin; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved));
        gendanFiler(aar, foer);
        // Here a kill at the last call is put back too. The marker must therefore still be
        // standing when the last write is done, and its removal is what makes the move final.
        ASSERT_TRUE(koerIBarn(flyt, ved).doede);
        ScriptetSvarer svarer;
        int version = 0;
        ASSERT_TRUE(ForberedAabning(aar.ny(), QStringLiteral("Firma 2012"), false, version, svarer))
            << svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(ToAar::forskelle(foer, aar.filer()), QStringList());
    }
}

// The undo that works in memory, for an update that fails while the program goes on running; the
// marker is for one that is killed. In each case the file has to be remembered before it is
// changed.
TEST(AarsFortrydTest, PutsRewrittenAppendedAndNewFilesBack) {
    TempEnvironment env;
    const QString mappe = env.dataFolder();
    const QString hel = mappe + QStringLiteral("hel.dat");
    const QString tilfoejet = mappe + QStringLiteral("tilfoejet.dat");
    const QString begge = mappe + QStringLiteral("begge.dat");
    const QString ny = mappe + QStringLiteral("ny.dat");
    ToAar::skriv(hel, "gammel");
    ToAar::skriv(tilfoejet, "abc");
    ToAar::skriv(begge, "123");

    TAarsFortryd fortryd;
    fortryd.husk(hel);
    ToAar::skriv(hel, "ny tekst");
    // Keeps only the length, which is enough for a file that is added to: "abcdef" is cut back to
    // its first 3 bytes. It would not be enough for one whose earlier bytes change.
    fortryd.huskStoerrelse(tilfoejet);
    ToAar::skriv(tilfoejet, "abcdef");
    // Appended to first, then rewritten whole: what it held before the append comes back.
    fortryd.huskStoerrelse(begge);
    ToAar::skriv(begge, "12345");
    // By now the file holds "12345", so this copy alone would bring back too much. Together with
    // the length 3 remembered earlier it gives "123".
    fortryd.husk(begge);
    ToAar::skriv(begge, "x");
    // The file does not exist yet, and that is what is remembered, so the undo deletes it and does
    // not leave an empty one.
    fortryd.husk(ny);
    ToAar::skriv(ny, "skabt");

    EXPECT_TRUE(fortryd.fortryd().isEmpty());
    EXPECT_EQ(laesFil(hel), QByteArray("gammel"));
    EXPECT_EQ(laesFil(tilfoejet), QByteArray("abc"));
    EXPECT_EQ(laesFil(begge), QByteArray("123"));
    EXPECT_FALSE(QFile::exists(ny));
    // The undo uses up what it remembered, so a second call would not put old contents over later
    // work.
    EXPECT_TRUE(fortryd.tom());
}

} // namespace

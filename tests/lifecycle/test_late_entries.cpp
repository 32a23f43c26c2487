// Late entries of a closed year carried into its following year as "EP: " postings: what they
// become there, that they are carried once, and that a run stopped half-way (also by a kill) leaves
// the following year as it was.
#include <gtest/gtest.h>

#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "lifecycle/close_set.h"
#include "ledger/posting_files.h"
#include "lifecycle/late_entries.h"
#include "sets/set_files.h"
#include "barn_koersel.h"
#include "lifecycle/open_set.h"
#include "year_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

// Builds two linked years on disk afresh for each case: a closed 2011 set, aar.gammel(), and its
// following year, aar.ny(). The 2011 set holds five postings, of which numbers 4 and 5 were made
// after the closing. The following year starts with four postings. The cases compare snapshots
// from aar.filer(), where the old year's files are keyed "1/..." and the new year's "2/...".
class EfterposterTest : public ::testing::Test {
protected:
    // The files must be built before aabn fills regnskab from them. Cases that change status.dat
    // or a posting file afterwards do so behind the back of this already opened set.
    void SetUp() override {
        aar.byg();
        aar.aabn(regnskab);
    }
    ToAar aar;
    // The closed year as it is held in memory. Its Tilstand.AntalVedAfslutning starts at 3 and
    // moves to 5 once the late entries are carried.
    TRegnskab regnskab;
};

TEST_F(EfterposterTest, ALateVatDifferenceIsCarriedAsEPPostingsThatSumToZero) {
    ScriptetSvarer svarer;
    // Answers the first box. The second box only reports the result, so one scripted answer is
    // enough.
    svarer.svar(IDYES); // "Bekræft efterpostering"
    ASSERT_TRUE(OverfoerEfterposteringer(regnskab, aar.data(), svarer)) << svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Kvistborg har registreret, at der er 2 poster, som skal "
                                                       "efterposteres i det nye regnskab. Ønsker du at fortsætte?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Bekræft efterpostering"));
    EXPECT_EQ(svarer.spurgt()[1].tekst, QStringLiteral("Kvistborg har efterposteret 2 poster."));
    EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Efterpostering"));

    // The sales account's entry lands on the result account; the VAT entry on the settlement
    // account, followed by the øre difference on both.
    const auto resultat = LaesPosteringsfil(aar.ny() + QStringLiteral("8000.dat"));
    // Index 0 is the posting the following year already had on the account; what is carried is
    // appended after it.
    ASSERT_EQ(resultat.size(), 2u);
    const RaaPostering& ep = resultat[1];
    EXPECT_EQ(ep.Tekst, QStringLiteral("EP: Momsdifference"));
    EXPECT_EQ(ep.Beloeb, 50);
    // A carried posting is dated the first day of the following year and has no voucher number, id
    // or case.
    EXPECT_EQ(ep.Dato, kStart2012);
    EXPECT_EQ(ep.Bilagsnr, 0u);
    EXPECT_EQ(ep.Id, 0);
    EXPECT_EQ(ep.Sag, 0);
    EXPECT_EQ(ep.Konto, 8000);
    // Numbering goes on from the following year's own four postings, not from the old year's
    // numbers: 5 and 6 for the two entries, 7 and 8 for the two sides of the øre difference.
    EXPECT_EQ(ep.Nr, 5u);
    EXPECT_TRUE(ep.ReserveNul);

    const auto afregning = LaesPosteringsfil(aar.ny() + QStringLiteral("7000.dat"));
    ASSERT_EQ(afregning.size(), 3u);
    EXPECT_EQ(afregning[1].Tekst, QStringLiteral("EP: Momsdifference"));
    // The late VAT entry of -50 is redirected from account 6000 to 7000, because the closing had
    // moved the VAT balance there.
    EXPECT_EQ(afregning[1].Beloeb, -50);
    EXPECT_EQ(afregning[1].Nr, 6u);
    EXPECT_EQ(afregning[2].Tekst, QStringLiteral("EP:  Momsafregning, øredifference"));
    // Account 7000 may hold only whole kroner, in øre. The closing left -123400 there and -56 on
    // 6000, together -123456. The late -50 makes the balance -123506, whose whole kroner are
    // -123500. After the entry itself 7000 stands at -123450, so another -50 is moved over from
    // 6000.
    EXPECT_EQ(afregning[2].Beloeb, -50);
    EXPECT_EQ(afregning[2].Nr, 7u);
    const auto moms = LaesPosteringsfil(aar.ny() + QStringLiteral("6000.dat"));
    ASSERT_EQ(moms.size(), 2u);
    EXPECT_EQ(moms[1].Tekst, QStringLiteral("EP:  Momsafregning, øredifference"));
    EXPECT_EQ(moms[1].Beloeb, 50);
    EXPECT_EQ(moms[1].Nr, 8u);

    // Adds up what the run appended, skipping the opening postings by their text: 50 on 8000, -50
    // and -50 on 7000, 50 on 6000. A sum other than zero would put the following year out of
    // balance.
    qint64 ialt = 0;
    for (qint32 konto : {5000, 6000, 7000, 8000})
        for (const RaaPostering& p : LaesPosteringsfil(aar.ny() + QString::number(konto) + QStringLiteral(".dat")))
            if (p.Tekst.startsWith(QStringLiteral("EP: "))) ialt += p.Beloeb;
    EXPECT_EQ(ialt, 0);
    // The settlement account holds the whole kroner of the VAT account's final balance.
    EXPECT_EQ(ToAar::sum(aar.ny(), 7000), -123500);
    // -56 from the closing plus the 50 of the øre difference; the øre that do not make a whole
    // krone stay on the VAT account.
    EXPECT_EQ(ToAar::sum(aar.ny(), 6000), -6);

    // Both years pass their integrity check; the counters say how far things went.
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
    EXPECT_EQ(ToAar::tjek(aar.gammel()), rfOK);
    EXPECT_EQ(IntegritetsFejl(aar.ny()), QStringList());
    EXPECT_EQ(IntegritetsFejl(aar.gammel()), QStringList());
    EXPECT_EQ(LaesNavnVaerdier(aar.ny() + QStringLiteral("status.dat")).value(QStringLiteral("AntalPoster")),
              QStringLiteral("8"));
    // SidsteNr in the old year is the number of the last posting carried. The next run starts
    // after it, which is what keeps an entry from being carried twice.
    EXPECT_EQ(LaesNavnVaerdier(aar.gammel() + QStringLiteral("status.dat")).value(QStringLiteral("SidsteNr")),
              QStringLiteral("5"));
    EXPECT_EQ(regnskab.Tilstand.AntalVedAfslutning, 5);
}

// After the first run SidsteNr equals the old year's last posting number, 5. The second run
// therefore gives its message without asking for confirmation, and no answer is scripted for it.
TEST_F(EfterposterTest, ASecondRunHasNothingToCarryAndChangesNoByte) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    ASSERT_TRUE(OverfoerEfterposteringer(regnskab, aar.data(), svarer));
    const auto foer = aar.filer();
    ScriptetSvarer igen;
    EXPECT_FALSE(OverfoerEfterposteringer(regnskab, aar.data(), igen));
    ASSERT_EQ(igen.spurgt().size(), 1u);
    EXPECT_EQ(igen.spurgt()[0].tekst, QStringLiteral("Der er ikke nogen poster at efterpostere."));
    EXPECT_EQ(igen.spurgt()[0].titel, QStringLiteral("Efterpostering"));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
}

TEST_F(EfterposterTest, OnlyEntriesMadeSinceTheLastRunAreCarried) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    ASSERT_TRUE(OverfoerEfterposteringer(regnskab, aar.data(), svarer));
    // Two new postings, numbers 6 and 7, that cancel each other out, so the old year still
    // balances.
    ToAar::post(aar.gammel(), 5000, kSlut2011, 700, 6, "Rente");
    ToAar::post(aar.gammel(), 1000, kSlut2011, -700, 7, "Rente");
    // The postings were written straight to their files, so the count and the control file must be
    // brought into line by hand. Otherwise the old year would no longer agree with its own control
    // file.
    SkrivStatusVaerdiIMappe(aar.gammel(), QStringLiteral("AntalPoster"), QStringLiteral("7"));
    SkrivKontrolfil(aar.gammel(), QString());
    ScriptetSvarer igen;
    // Efterposter does the carrying without the confirmation that OverfoerEfterposteringer asks
    // for first, so no answer is scripted.
    ASSERT_TRUE(Efterposter(regnskab, aar.data(), igen));
    const auto bank = LaesPosteringsfil(aar.ny() + QStringLiteral("5000.dat"));
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(bank[1].Tekst, QStringLiteral("EP: Rente"));
    EXPECT_EQ(bank[1].Nr, 10u); // after the sales account's entry (chart order)
    // The opening balance, the 50 from the first run and the -700 from this one. Had the first
    // run's entries been taken again, another 50 would show here.
    EXPECT_EQ(ToAar::sum(aar.ny(), 8000), -50000000 + 50 - 700);
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
}

// The following year's cases take this year's totals again, with what the late entries added.
TEST_F(EfterposterTest, TheCaseTotalsAreCarriedAgain) {
    // Counting from 0, fields 5 and 6 hold the year's own totals, and fields 11 and 12 those
    // brought from earlier years.
    ToAar::skrivLinjer(aar.gammel() + QStringLiteral("sager.dat"),
                       {QStringLiteral("12,Byggeri,,,,\"107,00\",\"53,00\",,,,,\"10,00\",\"5,00\"")});
    // Case 12 already has brought-forward totals, 110,00 and 55,00, from an earlier transfer. Case
    // 13 exists only in the following year and has to survive the rewriting of the file.
    ToAar::skrivLinjer(aar.ny() + QStringLiteral("sager.dat"),
                       {QStringLiteral("12,Byggeri,,,,\"0,00\",\"0,00\",,,,,\"110,00\",\"55,00\""),
                        QStringLiteral("13,\"Nyt tag\"")});
    ScriptetSvarer svarer;
    ASSERT_TRUE(Efterposter(regnskab, aar.data(), svarer)) << svarer.beskeder().join(u'|').toStdString();
    const QStringList linjer = LaesTekstlinjer(aar.ny() + QStringLiteral("sager.dat"));
    ASSERT_EQ(linjer.size(), 2);
    const QStringList sag = Kommafelter(linjer[0]);
    // The old year's own total plus what it had brought forward itself: 107 + 10 = 117, and below
    // 53 + 5 = 58. The result replaces the earlier 110 and 55; adding to them would count the same
    // amounts twice.
    EXPECT_EQ(sag.value(11), QStringLiteral("117,00"));
    EXPECT_EQ(sag.value(12), QStringLiteral("58,00"));
    EXPECT_EQ(Kommafelter(linjer[1]).value(1), QStringLiteral("Nyt tag"));
}

// Late entries leave the following year's password as that year has it.
TEST_F(EfterposterTest, TheFollowingYearKeepsItsOwnPassword) {
    // The two years get different passwords, and the open set has the old one in memory. The run
    // rewrites the following year's control file, so a mix-up of the two would show as "gammel"
    // there.
    SkrivKontrolfil(aar.ny(), QStringLiteral("nyt"));
    SkrivKontrolfil(aar.gammel(), QStringLiteral("gammel"));
    regnskab.Adgangskode = QStringLiteral("gammel");
    ScriptetSvarer svarer;
    ASSERT_TRUE(Efterposter(regnskab, aar.data(), svarer)) << svarer.beskeder().join(u'|').toStdString();
    const auto kontrol = test::LaesKontrolfil(aar.ny() + QStringLiteral("konti.dat"));
    ASSERT_FALSE(kontrol.empty());
    EXPECT_EQ(KontrolfilAdgangskode(kontrol[0]), QStringLiteral("nyt"));
    EXPECT_EQ(IntegritetsFejl(aar.ny()), QStringList());
}

TEST_F(EfterposterTest, WithoutVatMovedAtClosingTheVatEntryStaysOnItsAccount) {
    // With MomsTilAfr at 0 the VAT balance is not settled, so account 7000 is left alone and no
    // øre difference is posted. Two postings are added instead of four: 4 + 2 = 6.
    SkrivStatusVaerdiIMappe(aar.gammel(), QStringLiteral("MomsTilAfr"), QStringLiteral("0"));
    ScriptetSvarer svarer;
    ASSERT_TRUE(Efterposter(regnskab, aar.data(), svarer));
    EXPECT_EQ(ToAar::sum(aar.ny(), 6000), -56 - 50);
    EXPECT_EQ(ToAar::sum(aar.ny(), 7000), -123400);
    EXPECT_EQ(LaesNavnVaerdier(aar.ny() + QStringLiteral("status.dat")).value(QStringLiteral("AntalPoster")),
              QStringLiteral("6"));
}

TEST_F(EfterposterTest, AFailedAppendLeavesTheFollowingYearAsItWas) {
    const auto foer = aar.filer();
    int kald = 0;
    // Lets two appends through and refuses from the third on. The run needs four, so it stops with
    // two postings already written that must be taken out again.
    const TilfoejPosteringKrog gammelKrog = SaetTilfoejPosteringKrog([&](const TPostering&) { return ++kald < 3; });
    ScriptetSvarer svarer;
    EXPECT_FALSE(Efterposter(regnskab, aar.data(), svarer));
    // The hook is global and refers to the local kald, so the former one is put back before the
    // case can end. The call above uses EXPECT, which does not return early, for the same reason.
    SaetTilfoejPosteringKrog(gammelKrog);
    EXPECT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
    // The counter in memory must stay at 3 as well, or a later run would take the two entries as
    // carried.
    EXPECT_EQ(regnskab.Tilstand.AntalVedAfslutning, 3);
}

TEST_F(EfterposterTest, AFailedWriteAfterThePostingsPutsThemBack) {
    // The chart balances are written after the postings: that write fails.
    const auto foer = aar.filer();
    setAtomicWriteFailBeforeCommitForTests(true);
    ScriptetSvarer svarer;
    // The result is kept and checked after the switch is off again, since the switch is global and
    // would make writes in later cases fail.
    const bool ok = Efterposter(regnskab, aar.data(), svarer);
    setAtomicWriteFailBeforeCommitForTests(false);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(svarer.spurgt().empty());
    EXPECT_EQ(svarer.spurgt().back().titel, QStringLiteral("Fejl ved efterpostering"));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
}

TEST_F(EfterposterTest, AFollowingYearOpenElsewhereIsNotTouched) {
    FilLaas andetProgram;
    QString fejl;
    // Takes the lock on the following year as another program would. The message that stops the
    // run must name the set, and it must come before anything is written.
    ASSERT_TRUE(LaasRegnskab(aar.ny(), QStringLiteral("Firma 2012"), andetProgram, fejl));
    const auto foer = aar.filer();
    ScriptetSvarer svarer;
    EXPECT_FALSE(Efterposter(regnskab, aar.data(), svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QStringLiteral("Firma 2012")));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
}

TEST_F(EfterposterTest, ADamagedFollowingYearIsNotWrittenTo) {
    // A posting file changed behind the control file's back must not be registered as right.
    ToAar::post(aar.ny(), 5000, kStart2012, 1, 5, "Ukendt");
    // Taken after the damage, so the comparison shows both that nothing was added and that the
    // foreign posting was left as it was.
    const auto foer = aar.filer();
    ScriptetSvarer svarer;
    svarer.svar(IDOK);
    EXPECT_FALSE(Efterposter(regnskab, aar.data(), svarer));
    EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList());
}

// Each row spoils one value in the old year's status.dat and expects its own message. The run must
// stop at that one message, before the following year is touched.
TEST_F(EfterposterTest, TheChecksBeforeWritingStopWithTheirMessage) {
    struct Tilfaelde {
        const char* noegle;
        const char* vaerdi;
        QString besked;
    } tilfaelde[] = {
        {"NyOpretDato", "12345,6", QStringLiteral("Kvistborg kan ikke finde det nye regnskab.")},
        {"SidsteNr", "0",
         QStringLiteral("Kvistborg kan ikke finde nummeret på den sidst overførte post. Gendan regnskabet fra din "
                        "sidste sikkerhedskopi, før du fortsætter.")},
        {"Resultatkonto", "x",
         QStringLiteral("Kvistborg kan ikke finde den anvendte resultatkonto. Gendan regnskabet fra din sidste "
                        "sikkerhedskopi, før du fortsætter.")},
    };
    const auto status = aar.gammel() + QStringLiteral("status.dat");
    const QByteArray original = laesFil(status);
    for (const Tilfaelde& t : tilfaelde) {
        // Puts the untouched status file back first, so that a row is tested with its own value
        // spoiled and not also that of the row before.
        ToAar::skriv(status, original);
        SkrivStatusVaerdiIMappe(aar.gammel(), QString::fromLatin1(t.noegle), QString::fromLatin1(t.vaerdi));
        const auto foer = aar.filer();
        ScriptetSvarer svarer;
        EXPECT_FALSE(Efterposter(regnskab, aar.data(), svarer)) << t.noegle;
        ASSERT_EQ(svarer.spurgt().size(), 1u) << t.noegle;
        EXPECT_EQ(svarer.spurgt()[0].tekst, t.besked);
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl ved efterpostering"));
        EXPECT_EQ(ToAar::forskelle(aar.filer(), foer), QStringList()) << t.noegle;
    }
}

TEST(EfterposteringsTekstTest, TheTextIsCutSoTheWholeKeepsFortyCharacters) {
    const QString fyrre = QStringLiteral("0123456789012345678901234567890123456789");
    // The prefix takes 4 of the 40 characters, which leaves 36 for the text. An empty text gives
    // the bare prefix.
    EXPECT_EQ(EfterposteringsTekst(fyrre), QStringLiteral("EP: ") + fyrre.left(36));
    EXPECT_EQ(EfterposteringsTekst(QStringLiteral("Rente")), QStringLiteral("EP: Rente"));
    EXPECT_EQ(EfterposteringsTekst(QString()), QStringLiteral("EP: "));
}

} // namespace

namespace {

// Closing a set with postings that were not carried yet.
class LukMedNyePosterTest : public EfterposterTest {
protected:
    // The base must run first, since the folders come from the years it builds. LukRegnskab is
    // given the data folder through globals(), and the set's own folder tells which set is to be
    // closed.
    void SetUp() override {
        EfterposterTest::SetUp();
        globals().DataMappe = aar.data();
        regnskab.Kladde.RegnskabsMappe = aar.gammel();
    }
    // The data folder is shared by the whole program and would otherwise point later tests at this
    // case's files.
    void TearDown() override { globals().DataMappe.clear(); }
};

// Closing asks about the late entries before the set is let go. On yes they are carried in the
// same step, and SidsteNr moves to 5 as in a run started by hand.
TEST_F(LukMedNyePosterTest, AClosedYearOffersItsLateEntriesAndCarriesThemOnYes) {
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    EXPECT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    ASSERT_GE(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Der er tilføjet 2 poster, efter regnskabet blev afsluttet, som "
                                                       "ikke er efterposteret.\r\nØnsker du at efterpostere disse "
                                                       "poster nu?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Efterpostering"));
    EXPECT_EQ(LaesNavnVaerdier(aar.gammel() + QStringLiteral("status.dat")).value(QStringLiteral("SidsteNr")),
              QStringLiteral("5"));
    EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
}

TEST_F(LukMedNyePosterTest, NoLeavesTheFollowingYearAlone) {
    const auto foer = aar.filer();
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    EXPECT_TRUE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    auto efter = aar.filer();
    // The old year's status file is left out on both sides of the comparison, because closing
    // writes it whatever the answer is. The following year's files are compared in full.
    efter.remove(QStringLiteral("1/status.dat")); // the closing stores the pages' choices
    auto uden = foer;
    uden.remove(QStringLiteral("1/status.dat"));
    EXPECT_EQ(ToAar::forskelle(efter, uden), QStringList());
}

TEST_F(LukMedNyePosterTest, ALinkedYearThatCannotBeUpdatedKeepsTheSetOpen) {
    // A set that is not closed but has a following year gets another question, about updating the
    // new year, and another title.
    regnskab.Tilstand.RegnskabAfsluttet = false;
    SkrivStatusVaerdiIMappe(aar.gammel(), QStringLiteral("NyOpretDato"), QStringLiteral("1,5")); // no such set
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    EXPECT_FALSE(LukRegnskab(regnskab, globals().DataMappe, svarer));
    // The question comes first and the closing's own failure message last; the one between them is
    // not checked here.
    ASSERT_EQ(svarer.spurgt().size(), 3u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, QStringLiteral("Der er tilføjet 2 poster som endnu ikke er overført til det nye "
                                                       "regnskab.\r\nØnsker du at overføre disse poster nu?"));
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Opdater nyt regnskabsår"));
    EXPECT_EQ(svarer.spurgt()[2].tekst,
              QStringLiteral("Det lykkedes ikke for Kvistborg, at opdatere nyt regnskabsår.\r\n\r\nPrøv igen, og hvis "
                             "fejlen stadig opstår, kan du evt. prøve at genstarte Kvistborg. Alternativt kan du "
                             "genindlæse en sikkerhedskopi af både det nye og gamle regnskab."));
    // The set still has its folder, so it is still open and the user can try again.
    EXPECT_EQ(regnskab.Kladde.RegnskabsMappe, aar.gammel());
}

// A run killed at any write leaves the marker; the next opening of either year puts the appended
// postings and the rewritten files back, and the run then carries the late entries once.
TEST_F(EfterposterTest, AKillAtEveryWriteIsPutBackByTheNextOpening) {
    const auto foer = aar.filer();
    auto koer = [&](ScriptetSvarer& svarer) { return Efterposter(regnskab, aar.data(), svarer); };
    // A run with -1 is not killed. It gives the number of calls at which a kill can be placed, and
    // its files are the result that the later runs are compared with.
    const Barn fuld = koerIBarn(koer, -1);
    ASSERT_TRUE(fuld.ok) << fuld.beskeder.toStdString();
    const auto fuldfoert = aar.filer();
    // Guards the loop below: with few or no counted calls it would pass without having tried much.
    ASSERT_GT(fuld.trin, 8);
    for (int ved = 0; ved < fuld.trin; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved));
        // Puts both years' files back before the next kill. The set in memory is not opened again
        // between rounds.
        gendanFiler(aar, foer);
        ASSERT_TRUE(koerIBarn(koer, ved).doede);
        ScriptetSvarer svarer;
        int version = 0;
        // Even rounds open the following year and odd rounds the old one, so the repair is tried
        // from both sides.
        const bool ny = ved % 2 == 0;
        ASSERT_TRUE(ForberedAabning(ny ? aar.ny() : aar.gammel(), ny ? QStringLiteral("Firma 2012") : QStringLiteral("Firma 2011"),
                                    false, version, svarer))
            << svarer.beskeder().join(u'|').toStdString();
        // Opening alone must undo the stopped run, with both years' files back as they were before
        // it.
        EXPECT_EQ(ToAar::forskelle(foer, aar.filer()), QStringList());
        EXPECT_EQ(ToAar::tjek(aar.ny()), rfOK);
        ScriptetSvarer igen;
        // Had any posting from the killed run been left behind, this run would add it a second
        // time and the files would differ from those of the full run.
        ASSERT_TRUE(Efterposter(regnskab, aar.data(), igen)) << igen.beskeder().join(u'|').toStdString();
        // The control file's password record is scrambled anew at every writing.
        auto efter = aar.filer();
        efter.remove(QStringLiteral("2/konti.dat"));
        auto forventet = fuldfoert;
        forventet.remove(QStringLiteral("2/konti.dat"));
        EXPECT_EQ(ToAar::forskelle(forventet, efter), QStringList());
    }
}

} // namespace

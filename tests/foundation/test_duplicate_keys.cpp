#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/fixture.h"
#include "foundation/duplicate_keys.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"

using namespace kvist;

namespace {

struct DobbeltTilfaelde {
    const char* hvad;
    QStringList linjer;
    Qt::CaseSensitivity cs;
    TNyNoegleRegel regel;
    std::vector<TDobbeltNoegle> ventet;
};

} // namespace

TEST(DuplicateKeys, FindsEachLaterLineAndGivesItAKeyNoLineHas) {
    const TNyNoegleRegel ingen;
    const std::vector<DobbeltTilfaelde> tilfaelde = {
        {"no key twice", {"A=1", "B=2", "a b=3"}, Qt::CaseInsensitive, NoegleMedParentes, {}},
        {"a name twice", {"A=1", "B=2", "A=3"}, Qt::CaseInsensitive, NoegleMedParentes, {{2, 0, "A", "A", "A (2)"}}},
        {"another letter case, where case is ignored",
         {"Bank=1", "BANK=2"}, Qt::CaseInsensitive, NoegleMedParentes, {{1, 0, "BANK", "Bank", "BANK (2)"}}},
        {"another letter case, where case counts", {"Bank=1", "BANK=2"}, Qt::CaseSensitive, NoegleMedParentes, {}},
        {"Danish letters in another case", {"Ærø=1", "æRØ=2"}, Qt::CaseInsensitive, NoegleMedParentes,
         {{1, 0, "æRØ", "Ærø", "æRØ (2)"}}},
        // A later line's own key is never given away: the new key passes it.
        {"the new key a later line has", {"A=1", "A=2", "a (2)=3"}, Qt::CaseInsensitive, NoegleMedParentes,
         {{1, 0, "A", "A", "A (3)"}}},
        {"three times", {"A=1", "A=2", "A=3"}, Qt::CaseInsensitive, NoegleMedParentes,
         {{1, 0, "A", "A", "A (2)"}, {2, 0, "A", "A", "A (3)"}}},
        {"a code", {"10=a", "11=b", "10=c", "10-2=d"}, Qt::CaseSensitive, NoegleMedBindestreg,
         {{2, 0, "10", "10", "10-3"}}},
        {"no rule: joined with the first", {"5=a", "6=b", "5=c"}, Qt::CaseSensitive, ingen, {{2, 0, "5", "5", ""}}},
        {"lines without a key", {"", "uden lighedstegn", "=tom", "A=1", "", "A=2"}, Qt::CaseInsensitive,
         NoegleMedParentes, {{5, 3, "A", "A", "A (2)"}}},
        {"a rule that has no more keys", {"X=1", "X=2", "X=3"}, Qt::CaseSensitive,
         [](const QString& k, int n) { return n == 2 ? k + QStringLiteral("2") : QString(); },
         {{1, 0, "X", "X", "X2"}, {2, 0, "X", "X", ""}}},
    };
    for (const DobbeltTilfaelde& t : tilfaelde)
        EXPECT_EQ(FindDobbelteNoegler(t.linjer, NavnVaerdiNoegle, t.cs, t.regel), t.ventet) << t.hvad;
}

TEST(DuplicateKeys, MeetingOneAtATimeTakesTheKeysMetAndGiven) {
    // Without the file's keys reserved first, a later line that has a key given before is a double
    // of it, as the item file's check has always counted.
    TNoegler n(Qt::CaseInsensitive, NoegleMedBindestreg);
    EXPECT_FALSE(n.moed(0, QStringLiteral("X")));
    EXPECT_EQ(n.moed(1, QStringLiteral("x")), (TDobbeltNoegle{1, 0, "x", "X", "x-2"}));
    EXPECT_EQ(n.moed(2, QStringLiteral("X-2")), (TDobbeltNoegle{2, 1, "X-2", "x-2", "X-2-2"}));
    EXPECT_TRUE(n.har(QStringLiteral("x-2-2")));
    n.reserver(QStringLiteral("Y-2"));
    EXPECT_EQ(n.nyNoegle(QStringLiteral("Y")), QStringLiteral("Y-3"));
    EXPECT_FALSE(n.har(QStringLiteral("Y-2")));
}

TEST(DuplicateKeys, KeysCompareAsTheReadersCompareThem) {
    // Capitals as a lookup in capitals compares them: "ß" is "SS" there, so "SS-2" is taken.
    TNoegler versaler([](const QString& k) { return k.toUpper(); }, NoegleMedBindestreg);
    versaler.reserver(QStringLiteral("SS-2"));
    EXPECT_FALSE(versaler.moed(0, QStringLiteral("ss")));
    EXPECT_EQ(versaler.moed(1, QStringLiteral("ß")), (TDobbeltNoegle{1, 0, "ß", "ss", "ß-3"}));
}

TEST(DuplicateKeys, ARowChosenFindsItsOwnLine) {
    const QStringList linjer{"Bank=a", "Rente=b", "BANK=c", "Bank=a"};
    struct Tilfaelde {
        const char* hvad;
        QString linje, navn;
        bool ellerNavn;
        qsizetype ventet;
    };
    for (const Tilfaelde& t : std::vector<Tilfaelde>{
             {"its own line, not the first of its name", "BANK=c", "BANK", true, 2},
             {"a line written twice byte for byte: the first", "Bank=a", "Bank", true, 0},
             {"no line yet: the first of the name, case ignored", "", "bank", true, 0},
             {"its line gone: the first of the name", "BANK=x", "BANK", true, 0},
             {"its line gone, and only its own line will do", "BANK=x", "BANK", false, -1},
             {"no such name", "", "Moms", true, -1},
         })
        EXPECT_EQ(FindValgtLinje(linjer, t.linje, t.navn, t.ellerNavn), t.ventet) << t.hvad;
}

TEST(DuplicateKeys, MendsByNewKeyOrJoin) {
    const QStringList linjer{"A=1", "5=a", "A=2", "5=b", "B=3"};
    const std::vector<TDobbeltNoegle> dobbelte{{2, 0, "A", "A", "A (2)"}, {3, 1, "5", "5", ""}};
    const auto foej = [](const QString& a, const QString& b) { return a + u'+' + b.mid(b.indexOf(u'=') + 1); };
    EXPECT_EQ(RetDobbelteNoegler(linjer, dobbelte, MedNavnVaerdiNoegle, foej),
              (QStringList{"A=1", "5=a+b", "A (2)=2", "B=3"}));
    // Without a join a double without a new key stays as it is.
    EXPECT_EQ(RetDobbelteNoegler(linjer, dobbelte, MedNavnVaerdiNoegle),
              (QStringList{"A=1", "5=a", "A (2)=2", "5=b", "B=3"}));
}

TEST(DuplicateKeys, NamesTheDoubleInTheProgramsWords) {
    EXPECT_EQ(DobbeltNoegleFund({4, 1, "Bank", "Bank", "Bank (2)"}, QStringLiteral("navnet"),
                                BeholdesSom(QStringLiteral("søgningen"), QStringLiteral("Bank (2)"))),
              QStringLiteral("linje 5 har navnet \"Bank\", der står der allerede (linje 2); søgningen beholdes som "
                             "\"Bank (2)\""));
    EXPECT_EQ(DobbeltNoegleFund({2, 0, "BANK", "Bank", ""}, QStringLiteral("navnet")),
              QStringLiteral("linje 3 har navnet \"BANK\", der står der allerede (linje 1 som \"Bank\")"));
    const QString lang(60, u'x');
    EXPECT_EQ(DobbeltNoegleFund({1, 0, lang, lang, ""}, QStringLiteral("navnet"), LinjerneLaegesSammen()),
              QStringLiteral("linje 2 har navnet \"%1...\", der står der allerede (linje 1); de to linjer lægges "
                             "sammen til én")
                  .arg(QString(40, u'x')));
}

TEST(DuplicateKeys, AQuestionWhoseNoLeavesTheFileAndWhoseYesKeepsACopyAndEveryLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fil = dir.filePath(QStringLiteral("erstat.dat"));
    const QByteArray foer = "Bank=a,b,0,0\r\nKasse=c,d,0,0\r\nbank=e,f,1,3\r\n";
    const auto skriv = [&] {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foer);
    };
    skriv();
    const TDobbeltNoegleFil u = UndersoegDobbelteNavne(fil, QStringLiteral("søgningen"));
    ASSERT_TRUE(u.skadet());
    EXPECT_EQ(u.fund, QStringList{QStringLiteral("linje 3 har navnet \"bank\", der står der allerede (linje 1 som "
                                                 "\"Bank\"); søgningen beholdes som \"bank (2)\"")});

    ScriptetSvarer nej;
    nej.svar(IDNO);
    EXPECT_FALSE(SpoergOmDobbelteNoegler(u, QStringLiteral("Nu."), QStringLiteral("hver senere søgning beholdes."), nej));
    ASSERT_EQ(nej.beskeder().size(), 1);
    EXPECT_TRUE(nej.beskeder()[0].startsWith(QDir::toNativeSeparators(fil) + QStringLiteral(" er beskadiget:\r\rlinje 3")));
    EXPECT_TRUE(nej.beskeder()[0].contains(QStringLiteral("(beskadiget_erstat_<tidspunkt>.dat)")));
    EXPECT_EQ(test::laesFil(fil), foer);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("erstat.dat")});

    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(SpoergOmDobbelteNoegler(u, QString(), QString(), ja));
    EXPECT_EQ(test::laesFil(fil), QByteArray("Bank=a,b,0,0\r\nKasse=c,d,0,0\r\nbank (2)=e,f,1,3\r\n"));
    const QStringList kopier = QDir(dir.path()).entryList({QStringLiteral("beskadiget_erstat_*.dat")}, QDir::Files);
    ASSERT_EQ(kopier.size(), 1);
    EXPECT_EQ(test::laesFil(dir.filePath(kopier[0])), foer);

    // A file that is not there has no doubles.
    EXPECT_FALSE(UndersoegDobbelteNavne(dir.filePath(QStringLiteral("mangler.dat")), QString()).skadet());
}

// The card files of a set: loading, saving, the numbers in use, the general groups' members, the
// card list's order and selection, and the delete rules.
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kvist;

namespace {

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray laes(const QString& fil) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<mangler>");
    return f.readAll();
}

// ASSERT_TRUE needs a function returning void and leaves only this helper; the test that called it
// runs on with the failure recorded. The file is flushed and closed when `f` goes out of scope.
void skriv(const QString& fil, const QByteArray& bytes) {
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds the bytes of a members' file from 32-bit numbers, lowest byte first, whatever the byte
// order of the machine running the test. For example, -2 becomes FE FF FF FF.
QByteArray le(std::initializer_list<qint32> tal) {
    QByteArray b;
    for (qint32 t : tal) {
        // Shifting the unsigned value gives negative ids their two's complement bytes without
        // depending on how a signed shift behaves.
        const quint32 u = quint32(t);
        for (int i = 0; i < 4; ++i)
            b.append(char((u >> (8 * i)) & 0xFF));
    }
    return b;
}

// Every test gets a folder of its own, which QTemporaryDir removes again afterwards. Nothing
// written by one test can be found by another.
class KortfilTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Ends in a slash, the form in which these tests hand a set's folder to IndlaesKortfiler and
    // GemKortfiler.
    QString mappe() const { return dir.path() + QLatin1Char('/'); }
    QString fil(const char* navn) const { return dir.filePath(QString::fromLatin1(navn)); }
};

} // namespace

// A missing card file is an empty set and not an error, so loading gives true. The empty second
// argument means that there is no following year to merge with.
TEST_F(KortfilTest, ASetWithoutCardsLoadsEmptyAndMakesNoNumberFiles) {
    KortLister k;
    EXPECT_TRUE(IndlaesKortfiler(mappe(), {}, k));
    EXPECT_TRUE(k.KortListe.isEmpty());
    EXPECT_FALSE(QFile::exists(fil("kortnr.dat")));
    EXPECT_FALSE(QFile::exists(fil("dkkonti.dat")));
}

TEST_F(KortfilTest, MissingNumberFilesAreRebuiltFromTheCardsAsPlainSortedText) {
    // Field 19 holds the debtor account and field 20 the creditor account, so Beta's number stands
    // one comma further on than Alfa's. Gamma's account "x" is no whole number and is left out of
    // dkkonti.dat without stopping the rebuild, unlike a bad card number.
    skriv(fil("kartotek.dat"), "007,Alfa,,,,,,,,,,,,,,,,,,100010,,1,0\r\n"
                               "10,Beta,,,,,,,,,,,,,,,,,,,3112999999,0,1\r\n"
                               "2,Gamma,,,,,,,,,,,,,,,,,,x,,1,0\r\n");
    KortLister k;
    EXPECT_TRUE(IndlaesKortfiler(mappe(), {}, k));
    EXPECT_EQ(k.KortListe.size(), 3);
    // Text order without regard to case: "10" before "2"; "007" is stored as "7".
    EXPECT_EQ(laes(fil("kortnr.dat")), QByteArray("10\r\n2\r\n7\r\n"));
    // Only whole numbers, as they stand.
    EXPECT_EQ(laes(fil("dkkonti.dat")), QByteArray("100010\r\n3112999999\r\n"));
    // The rebuilt numbers are in the lists in memory as well as in the files, in the same
    // normalised form.
    EXPECT_TRUE(k.BrugteKortnr.contains(QStringLiteral("7")));
    EXPECT_TRUE(k.BrugteDebKredKonti.contains(QStringLiteral("3112999999")));
}

// The rebuild must run only when the number files are missing. The single card here has number 1
// and no account, so rebuilding would lose both 5 and 100005, and numbers once used would be free
// again.
TEST_F(KortfilTest, ExistingNumberFilesAreReadAsTheyAre) {
    skriv(fil("kartotek.dat"), "1,Alfa\r\n");
    skriv(fil("kortnr.dat"), "1\r\n5\r\n");
    skriv(fil("dkkonti.dat"), "100005\r\n");
    KortLister k;
    EXPECT_TRUE(IndlaesKortfiler(mappe(), {}, k));
    // Number 5 belonged to a card deleted earlier: it stays in use.
    EXPECT_TRUE(k.BrugteKortnr.contains(QStringLiteral("5")));
    EXPECT_EQ(k.BrugteDebKredKonti.lines(), QStringList{QStringLiteral("100005")});
    EXPECT_EQ(laes(fil("kortnr.dat")), QByteArray("1\r\n5\r\n"));
}

// A card number that cannot be converted ends the loading with a ConversionError. Its message
// carries the bad text, the line counted from 1, and the file, so that the user can find the
// record.
TEST_F(KortfilTest, ACardNumberThatIsNoNumberStopsTheRebuildNamingFileAndLine) {
    skriv(fil("kartotek.dat"), "1,Alfa\r\nx7,Beta\r\n");
    KortLister k;
    try {
        IndlaesKortfiler(mappe(), {}, k);
        // Reached only if loading returned normally, which would mean the bad number went
        // unnoticed.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("x7")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("linje 2")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("kartotek.dat")));
    }
    // Card 1 was valid, but no file with just its number is left behind. The next loading would
    // have taken such a file as complete.
    EXPECT_FALSE(QFile::exists(fil("kortnr.dat")));
}

TEST_F(KortfilTest, ACardFileThatCannotBeReadGivesFalse) {
    // A folder by the name of the card file exists but cannot be read as a file, whatever rights
    // the test runs with. This separates the unreadable file, which gives false, from the missing
    // one, which gives true.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kartotek.dat")));
    KortLister k;
    EXPECT_FALSE(IndlaesKortfiler(mappe(), {}, k));
    EXPECT_TRUE(k.KortListe.isEmpty());
}

TEST_F(KortfilTest, SavingWritesTheThreeFilesInTheWesternCodePage) {
    KortLister k;
    k.KortListe = {test::Kortpost({{0, "3"}, {1, "Søren Å"}, {19, "100003"}, {21, "1"}})};
    // Given out of order on purpose: the saved file must read 1 and then 3.
    k.BrugteKortnr.setLines({QStringLiteral("3"), QStringLiteral("1")});
    k.BrugteDebKredKonti.setLines({QStringLiteral("100003")});
    EXPECT_TRUE(GemKortfiler(mappe(), {}, k));
    const QByteArray kartotek = laes(fil("kartotek.dat"));
    // In the Western code page ø is the single byte F8 and Å is C5, where UTF-8 would take two
    // bytes each. The name is quoted because it has a space in it. A \x escape swallows all hex
    // digits that follow, so a new name here must not have a letter from a to f right after one.
    EXPECT_TRUE(kartotek.startsWith(QByteArray("3,\"S\xF8ren \xC5\",,")));
    EXPECT_TRUE(kartotek.endsWith("\r\n"));
    // Counting commas gives the number of fields only because no value in this record contains a
    // comma.
    EXPECT_EQ(kartotek.count(','), AntalKortfelter - 1);
    EXPECT_EQ(laes(fil("kortnr.dat")), QByteArray("1\r\n3\r\n"));
    EXPECT_EQ(laes(fil("dkkonti.dat")), QByteArray("100003\r\n"));

    // What is saved is what the next opening reads.
    KortLister igen;
    // Reading back must give the same record text, with quotes and code page undone, or a card
    // would change a little at each save.
    EXPECT_TRUE(IndlaesKortfiler(mappe(), {}, igen));
    EXPECT_EQ(igen.KortListe, k.KortListe);
}

// The used numbers of this year and the following year are kept as one union, written to both
// folders. A number taken in either year is then not proposed in the other.
TEST_F(KortfilTest, TheNumberFilesAreMergedWithTheFollowingYearOnSaveAndLoad) {
    QTemporaryDir nyt;
    const QString nytMappe = nyt.path() + QLatin1Char('/');
    skriv(nyt.filePath(QStringLiteral("kortnr.dat")), "9\r\n2\r\n");
    skriv(nyt.filePath(QStringLiteral("dkkonti.dat")), "100009\r\n");
    KortLister k;
    k.KortListe = {test::Kortpost({{0, "1"}, {1, "A"}})};
    k.BrugteKortnr.setLines({QStringLiteral("1"), QStringLiteral("2")});
    k.BrugteDebKredKonti.setLines({QStringLiteral("100001")});
    // This year has 1 and 2, the following year 9 and 2. Both files end up with 1, 2 and 9, with
    // the shared 2 written once.
    EXPECT_TRUE(GemKortfiler(mappe(), nytMappe, k));
    EXPECT_EQ(laes(fil("kortnr.dat")), QByteArray("1\r\n2\r\n9\r\n"));
    EXPECT_EQ(laes(nyt.filePath(QStringLiteral("kortnr.dat"))), QByteArray("1\r\n2\r\n9\r\n"));
    EXPECT_EQ(laes(nyt.filePath(QStringLiteral("dkkonti.dat"))), QByteArray("100001\r\n100009\r\n"));
    // The lists in memory get the merged numbers at the next loading.
    EXPECT_FALSE(k.BrugteKortnr.contains(QStringLiteral("9")));
    // Replaces the following year's list with 12 alone. The 9 found after loading can then only
    // come from this year's own file, where the save put it, while 12 shows that loading merges
    // too.
    skriv(nyt.filePath(QStringLiteral("kortnr.dat")), "12\r\n");
    KortLister igen;
    EXPECT_TRUE(IndlaesKortfiler(mappe(), nytMappe, igen));
    EXPECT_TRUE(igen.BrugteKortnr.contains(QStringLiteral("9")));
    EXPECT_TRUE(igen.BrugteKortnr.contains(QStringLiteral("12")));

    // A following year without the file is left alone.
    QTemporaryDir tomt;
    // The merge updates a file that is there but does not create one in a folder without it.
    FletNummerfilMedNytAar(mappe(), tomt.path(), QStringLiteral("kortnr.dat"));
    EXPECT_FALSE(QFile::exists(tomt.filePath(QStringLiteral("kortnr.dat"))));
}

TEST(KortgrupperTest, TheGroupsOfIniAreSortedAndGeneralGroupsKeepTheirIds) {
    TIniStrList ini;
    // Jul has the id -1, Avis has none, and Bad has one that is no number and counts as missing.
    // Jul comes last in sorted order, so its id must be known before Avis and Bad are given
    // theirs.
    ini.SetText(QString::fromUtf8("[DebGrp\\Øst]\r\nType=D\r\n\r\n[DebGrp\\ande]\r\nType=D\r\n\r\n"
                                  "[KredGrp\\Lev]\r\nType=K\r\n\r\n"
                                  "[GenGrp\\Jul]\r\nType=G\r\nId=-1\r\n\r\n[GenGrp\\Avis]\r\nType=G\r\n\r\n"
                                  "[GenGrp\\Bad]\r\nId=x\r\n"));
    TKortgrupper g;
    // The callback answers whether the following year uses an id, here just -2. Counting down from
    // -1, Avis skips Jul's -1 and the taken -2 and gets -3, and Bad gets the next one, -4.
    OpbygKortgrupper(ini, g, [](qint32 id) { return id == -2; });
    EXPECT_EQ(g.Debitorgrupper, (QStringList{QStringLiteral("ande"), QString::fromUtf8("Øst")}));
    EXPECT_EQ(g.Kreditorgrupper, QStringList{QStringLiteral("Lev")});
    ASSERT_EQ(g.Generelle.size(), 3u);
    EXPECT_EQ(g.Generelle[0].Navn, QStringLiteral("Avis"));
    EXPECT_EQ(g.Generelle[1].Navn, QStringLiteral("Bad"));
    EXPECT_EQ(g.Generelle[2].Data.Id, -1);
    // Without an id of their own the groups get the first ids that neither another group of the set
    // (also one later in the tree) nor the following year uses.
    EXPECT_EQ(g.Generelle[0].Data.Id, -3);
    EXPECT_EQ(g.Generelle[1].Data.Id, -4);
    EXPECT_FALSE(ErKortgruppe(QString::fromUtf8("Øvrige")));
    EXPECT_TRUE(ErKortgruppe(QString()));
}

// The file has no header: for each group the id, the number of members and then the card numbers,
// all as 32-bit values. A group without members still writes its id and a 0.
TEST(KortgrupperTest, MembersFileIsLittleEndianIdCountMembersPerGroup) {
    TKortgrupper g;
    g.Generelle.push_back({QStringLiteral("A"), {-1, {5, 3112999999u}}});
    g.Generelle.push_back({QStringLiteral("B"), {-2, {}}});
    const QByteArray bytes = GruppemedlemmerBytes(g);
    // 3112999999 is above the largest signed 32-bit value, 2147483647. Members are unsigned while
    // ids are signed, so the cast keeps the bit pattern that the file holds.
    EXPECT_EQ(bytes, le({-1, 2, 5, qint32(3112999999u), -2, 0}));

    // The groups stand in the opposite order and B starts with a member 7. Reading must find the
    // group by its id, not its position, and replace the members it had: B's count of 0 empties
    // it.
    TKortgrupper igen;
    igen.Generelle.push_back({QStringLiteral("B"), {-2, {7}}});
    igen.Generelle.push_back({QStringLiteral("A"), {-1, {}}});
    EXPECT_TRUE(LaesGruppemedlemmer(bytes, QStringLiteral("grpmedl.dat"), igen).isEmpty());
    EXPECT_EQ(igen.Generelle[1].Data.Medlemmer, (std::vector<quint32>{5, 3112999999u}));
    EXPECT_TRUE(igen.Generelle[0].Data.Medlemmer.empty());
}

// Damage must not throw away what was read before it. Whole groups are kept, and the caller gets
// the problem back as a message instead of an exception.
TEST(KortgrupperTest, UnknownIdsAndACutFileAreToldAndTheRestIsRead) {
    struct Sag {
        const char* navn;
        QByteArray data;
        std::vector<quint32> medlemmer; // of group -1
        const char* fejl;               // part of the one message, nullptr none
    };
    // The block of -9 is passed over by its count, so reading goes on at -1. The second case ends
    // after an id with no count, and the fourth has one byte left over; both keep member 4 from
    // the whole block before. A count of 1000 with a single number behind it gives that group no
    // members at all, not a partial list.
    const Sag sager[] = {
        {"ukendt id", le({-9, 2, 1, 2, -1, 1, 4}), {4}, "Ingen node har nodeid: -9"},
        {"afbrudt antal", le({-1, 1, 4, -1}), {4}, "grpmedl.dat er beskadiget"},
        {"for stort antal", le({-1, 1000, 4}), {}, "grpmedl.dat er beskadiget"},
        {"halvt tal", le({-1, 1, 4}) + QByteArray("\x01", 1), {4}, "grpmedl.dat er beskadiget"},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.navn);
        TKortgrupper g;
        g.Generelle.push_back({QStringLiteral("A"), {-1, {}}});
        const QStringList fejl = LaesGruppemedlemmer(s.data, QStringLiteral("/x/grpmedl.dat"), g);
        EXPECT_EQ(g.Generelle[0].Data.Medlemmer, s.medlemmer);
        // Exactly one message, so that one fault in the file is not told several times.
        ASSERT_EQ(fejl.size(), 1);
        EXPECT_TRUE(fejl[0].contains(QString::fromUtf8(s.fejl))) << fejl[0].toStdString();
    }
    // An unknown id names both files: the members' file and the groups' ini.dat.
    {
        TKortgrupper g;
        // There are no groups here at all, so even -1 is unknown. The message names the ini.dat in
        // the same folder as the members' file.
        const QStringList fejl = LaesGruppemedlemmer(le({-1, 1, 4}), QStringLiteral("/x/grpmedl.dat"), g);
        ASSERT_EQ(fejl.size(), 1);
        EXPECT_EQ(fejl[0], QStringLiteral("Fejl: Ingen node har nodeid: -1\r\rFilen /x/grpmedl.dat har medlemmer af "
                                          "gruppen -1, men gruppen findes ikke i /x/ini.dat. Medlemmerne bevares i filen."));
    }
    // The block of an unknown id is kept and written back after the groups; no new group takes its id.
    TKortgrupper g;
    g.Generelle.push_back({QStringLiteral("A"), {-1, {}}});
    LaesGruppemedlemmer(le({-9, 2, 1, 2, -1, 1, 4}), QStringLiteral("grpmedl.dat"), g);
    // The unknown block came first in the file and is written last, with its id, count and members
    // unchanged. Dropping it would lose the members for good at the next save.
    EXPECT_EQ(GruppemedlemmerBytes(g), le({-1, 1, 4, -9, 2, 1, 2}));
    // New ids count down from -1, which group A already has. Once B takes -2, the next is -3.
    EXPECT_EQ(NytGruppeId(g), -2);
    g.Generelle.push_back({QStringLiteral("B"), {-2, {}}});
    EXPECT_EQ(NytGruppeId(g), -3);
    EXPECT_NE(NytGruppeId(g), -9);
}

// Both functions go through all general groups and return whether any group changed, so a second
// removal of the same card gives false.
TEST(KortgrupperTest, MembersFollowDeletionAndRenumbering) {
    TKortgrupper g;
    g.Generelle.push_back({QStringLiteral("A"), {-1, {5, 6}}});
    g.Generelle.push_back({QStringLiteral("B"), {-2, {6, 5}}});
    // Card 5 becomes 9 in its old place: A goes from 5, 6 to 9, 6, and B from 6, 5 to 6, 9. The
    // order of the members is not touched.
    EXPECT_TRUE(OmnummererKortIGrupper(5, 9, g));
    EXPECT_EQ(g.Generelle[1].Data.Medlemmer, (std::vector<quint32>{6, 9}));
    EXPECT_TRUE(FjernKortFraAlleGrupper(6, g));
    EXPECT_EQ(g.Generelle[0].Data.Medlemmer, (std::vector<quint32>{9}));
    EXPECT_FALSE(FjernKortFraAlleGrupper(6, g));
}

// The place is found from the name passed as the first argument, not from the record's own text.
// With Bo, Hansen, Hansen in the list, "hansen" equals both Hansens without regard to case and
// goes to index 1, in front of them.
TEST(KortlisteTest, NewCardGoesBeforeCardsOfTheSameNameInAnyCase) {
    QStringList liste = {test::Kortpost({{0, "1"}, {1, "Bo"}}), test::Kortpost({{0, "2"}, {1, "Hansen"}}),
                         test::Kortpost({{0, "3"}, {1, "Hansen"}})};
    IndsaetKortSorteret(QStringLiteral("hansen"), QStringLiteral("4,hansen"), liste);
    EXPECT_EQ(liste[1], QStringLiteral("4,hansen"));
    // The record has the name "x", but it is placed as Åse and ends after the Hansens.
    IndsaetKortSorteret(QString::fromUtf8("Åse"), QStringLiteral("5,x"), liste);
    EXPECT_EQ(liste.last(), QStringLiteral("5,x"));
}

TEST(KortlisteTest, PaddingMakesEveryRecordFullLength) {
    QStringList liste = {QStringLiteral("1,Alfa"), test::Kortpost({{0, "2"}})};
    const QString fuld = liste[1];
    // True tells that a record was lengthened. The record that already had all its fields stays as
    // it was, and a second run finds nothing to do and gives false.
    EXPECT_TRUE(UdfyldKortposter(liste));
    EXPECT_EQ(LeesKommatekst(liste[0]).size(), AntalKortfelter);
    EXPECT_EQ(liste[1], fuld);
    EXPECT_EQ(KortFelter(QStringLiteral("1,A")).value(32), QString());
    EXPECT_FALSE(UdfyldKortposter(liste));
}

// SammenlignKortFelter takes a column number of the list, which is not the field number in the
// record: column 0 is field 1, column 1 is field 0 and column 2 is field 23.
TEST(KortlisteTest, TheColumnsSortByTheirKindOfValue) {
    struct Sag {
        int kolonne;
        QString a, b;
        int fortegn; // of compare(a, b)
    };
    // Numbers compare by value, so 9 comes before 10 and 800 before 7000, where text order gives
    // the opposite. In "1.000,00" the dot separates thousands and the comma decimals, so it is
    // above 999. The address compares without regard to case, so "b vej" comes after "A vej".
    // Column 9 has no order and gives 0 even for different names.
    const Sag sager[] = {
        {0, test::Kortpost({{1, "hansen"}}), test::Kortpost({{1, "Hansen"}}), 0},
        {0, test::Kortpost({{1, "Zebra"}}), test::Kortpost({{1, "Ærø"}}), -1},
        {1, test::Kortpost({{0, "9"}}), test::Kortpost({{0, "10"}}), -1},
        // An empty balance lies just below 0,00 and above every negative one.
        {2, test::Kortpost({{23, ""}}), test::Kortpost({{23, "0,00"}}), -1},
        {2, test::Kortpost({{23, ""}}), test::Kortpost({{23, "-0,02"}}), 1},
        {4, test::Kortpost({{25, "1.000,00"}}), test::Kortpost({{25, "999,00"}}), 1},
        {6, SaetFelt(test::Kortpost({}), 2, SkrivKommatekst({QStringLiteral("b vej"), QStringLiteral("a")})),
         SaetFelt(test::Kortpost({}), 2, SkrivKommatekst({QStringLiteral("A vej")})), 1},
        {7, test::Kortpost({{3, "800"}}), test::Kortpost({{3, "7000"}}), -1},
        {9, test::Kortpost({{1, "a"}}), test::Kortpost({{1, "b"}}), 0},
    };
    // Reduces a result to -1, 0 or 1, as a comparison promises only its sign and not its size.
    auto fortegn = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.kolonne);
        EXPECT_EQ(fortegn(SammenlignKortFelter(s.a, s.b, s.kolonne, false)), s.fortegn);
        // Descending order must be the exact reverse, with equal cards still equal; otherwise the
        // sort would get contradictory answers.
        EXPECT_EQ(fortegn(SammenlignKortFelter(s.a, s.b, s.kolonne, true)), -s.fortegn);
    }
}

// UdvaelgKort picks the cards of one tree node and keeps their order from KortListe. Records too
// short for the fields a node looks at can be handed back in a separate list.
TEST(KortlisteTest, EachNodeShowsItsCardsInListOrder) {
    KortLister k;
    // Fields 21 and 22 are the debtor and creditor marks, 10 and 11 the group names. Card 4 still
    // names the group Fast but has no mark, so it belongs under the node for cards on neither
    // side. Card 5 is a short record without marks.
    k.KortListe = {test::Kortpost({{0, "1"}, {1, "A"}, {10, "Fast"}, {21, "1"}, {22, "0"}}),
                   test::Kortpost({{0, "2"}, {1, "B"}, {11, "Lev"}, {21, "0"}, {22, "1"}}),
                   test::Kortpost({{0, "3"}, {1, "C"}, {21, "0"}, {22, "0"}}),
                   test::Kortpost({{0, "4"}, {1, "D"}, {10, "Fast"}, {21, "0"}, {22, "0"}}),
                   QStringLiteral("5,Kort")};
    k.KortSoegeresultat = {k.KortListe[2]};
    // The members are given as 4, 1, but the node shows 1, 4: the card list decides the order.
    k.Grupper.Generelle.push_back({QStringLiteral("Jul"), {-1, {4, 1}}});
    auto numre = [](const QStringList& l) {
        QStringList n;
        for (const QString& s : l)
            n.append(HentFoersteFelt(s));
        return n.join(u' ');
    };
    struct Sag {
        TKortknude knude;
        const char* numre;
        int forKorte;
    };
    // The short card 5 is shown under the whole card file. It is counted as too short under the
    // node for the remaining cards and under the debtor and creditor groups, but not under the two
    // nodes showing all debtors or all creditors.
    const Sag sager[] = {
        {{TKortknudeArt::Kartotek, {}}, "1 2 3 4 5", 0},
        {{TKortknudeArt::Debitorer, {}}, "1", 0},
        {{TKortknudeArt::Kreditorer, {}}, "2", 0},
        {{TKortknudeArt::Oevrige, {}}, "3 4", 1},
        // A card no longer a debtor is not shown in the group it still names.
        {{TKortknudeArt::Debitorgruppe, QStringLiteral("Fast")}, "1", 1},
        {{TKortknudeArt::Kreditorgruppe, QStringLiteral("Lev")}, "2", 1},
        {{TKortknudeArt::Generel, QStringLiteral("Jul")}, "1 4", 0},
        {{TKortknudeArt::Soegeresultat, {}}, "3", 0},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.numre);
        QStringList kortte;
        EXPECT_EQ(numre(UdvaelgKort(k, s.knude, &kortte)), QString::fromLatin1(s.numre));
        EXPECT_EQ(kortte.size(), s.forKorte);
    }
}

// The last argument is a bit mask in which bit n stands for field n, so 1 << 1 searches the name
// and 1 << 4 the town. "odense" is found only once bit 4 is set, and letters match without regard
// to case.
TEST(KortlisteTest, SearchLooksInTheMarkedFieldsOfTheShownCardsOnly) {
    const QStringList vist = {test::Kortpost({{0, "1"}, {1, "Hansen"}, {4, "Odense"}}),
                              test::Kortpost({{0, "2"}, {1, "Jensen"}})};
    EXPECT_EQ(SoegIKort(vist, QStringLiteral("SEN"), 1 << 1).size(), 2);
    EXPECT_EQ(SoegIKort(vist, QStringLiteral("odense"), 1 << 1).size(), 0);
    EXPECT_EQ(SoegIKort(vist, QStringLiteral("odense"), (1 << 1) | (1 << 4)).size(), 1);
}

TEST(KortlisteTest, DeletionIsRefusedByBalanceThenPostingsDebtorFirst) {
    const std::function<bool(qint64)> poster = [](qint64 nr) { return nr == 100001 || nr == 100002; };
    struct Sag {
        QString linje;
        TSletKortNej grund;
    };
    // The second case has both a balance and postings and is refused for the balance, so that
    // check comes first. An empty balance counts as zero, which lets the fourth case reach the
    // postings. With the mark in field 21 set to 0, account 100001 is not asked about although it
    // has postings.
    const Sag sager[] = {
        {test::Kortpost({{19, "100001"}, {21, "1"}, {23, "0,00"}}), TSletKortNej::DebitorPoster},
        {test::Kortpost({{19, "100001"}, {21, "1"}, {23, "-0,01"}}), TSletKortNej::DebitorSaldo},
        {test::Kortpost({{19, "100001"}, {21, "0"}}), TSletKortNej::Ingen}, // no longer a debtor
        {test::Kortpost({{20, "100002"}, {22, "1"}, {24, ""}}), TSletKortNej::KreditorPoster},
        {test::Kortpost({{20, "100003"}, {22, "1"}, {24, "12,00"}}), TSletKortNej::KreditorSaldo},
        {test::Kortpost({{19, "100004"}, {21, "1"}, {23, "0,00"}}), TSletKortNej::Ingen},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.linje.toStdString());
        EXPECT_EQ(KanKortSlettes(s.linje, poster), s.grund);
    }
    EXPECT_EQ(SletKortNejTekst(TSletKortNej::DebitorPoster, 7),
              QString::fromUtf8("Kartotekskort nr. 7 kan ikke slettes, da der er poster på debitorkontoen."));

    KortLister k;
    k.KortListe = {test::Kortpost({{0, "5"}, {1, "A"}}), test::Kortpost({{0, "6"}, {1, "B"}})};
    k.KortSoegeresultat = {k.KortListe[0]};
    k.BrugteKortnr.setLines({QStringLiteral("5"), QStringLiteral("6")});
    k.Grupper.Generelle.push_back({QStringLiteral("G"), {-1, {5}}});
    // One call takes the card out of the list, the search result and the general groups, so that
    // none of them shows a card that is gone. The number stays in BrugteKortnr, which keeps it
    // from being proposed for a new card.
    EXPECT_TRUE(SletKortLinje(5, k));
    EXPECT_EQ(k.KortListe.size(), 1);
    EXPECT_TRUE(k.KortSoegeresultat.isEmpty());
    EXPECT_TRUE(k.Grupper.Generelle[0].Data.Medlemmer.empty());
    EXPECT_TRUE(k.BrugteKortnr.contains(QStringLiteral("5")));
    // The card is no longer in the list, so there is nothing to delete.
    EXPECT_FALSE(SletKortLinje(5, k));
}

TEST(KortlisteTest, AddressBlockHasNameContactLinesAndTown) {
    QStringList f = KortFelter(test::Kortpost({{1, "Firma A/S"}, {6, "Bo"}, {3, "5000"}, {4, "Odense C"}}));
    // An address of several lines is comma text inside a single field of the record, so it is
    // packed here and unpacked into separate lines in the block.
    f[KfAdresse] = SkrivKommatekst({QStringLiteral("Vej 1"), QStringLiteral("Baghuset")});
    EXPECT_EQ(KortAdresseblok(f), (QStringList{QStringLiteral("Firma A/S"), QStringLiteral("Att.: Bo"),
                                               QStringLiteral("Vej 1"), QStringLiteral("Baghuset"),
                                               QStringLiteral("5000 Odense C")}));
    // An empty contact leaves no blank line behind: the street moves up from index 2 to index 1. A
    // country, when given, comes after the town.
    f[KfAtt].clear();
    f[KfLand] = QStringLiteral("Sverige");
    EXPECT_EQ(KortAdresseblok(f).value(1), QStringLiteral("Vej 1"));
    EXPECT_EQ(KortAdresseblok(f).last(), QStringLiteral("Sverige"));
}

TEST(KortgrupperTest, DeletingAGroupTakesItsSectionAndLeavesTheCards) {
    TIniStrList ini;
    ini.SetText(QStringLiteral("[DebGrp\\Faste]\r\nType=D\r\n\r\n[KredGrp\\Faste]\r\nType=K\r\n\r\n"
                               "[GenGrp\\Jul]\r\nId=-1\r\n\r\n"));
    TKortgrupper g;
    OpbygKortgrupper(ini, g);
    // The kind of group chooses the section's prefix. A debtor and a creditor group may share a
    // name, so deleting by the name alone would take the wrong one too.
    EXPECT_TRUE(SletKortgruppe(ini, g, GruppeDebitor, QStringLiteral("Faste")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("DebGrp\\Faste")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("KredGrp\\Faste"))); // the creditor group of that name stays
    EXPECT_TRUE(ini.Modified);
    EXPECT_TRUE(g.Debitorgrupper.isEmpty());
    EXPECT_EQ(g.Kreditorgrupper.size(), 1);
    EXPECT_TRUE(SletKortgruppe(ini, g, GruppeGenerel, QStringLiteral("Jul")));
    EXPECT_TRUE(g.Generelle.empty());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("GenGrp\\Jul")));
    // A deleted group's members go with it. They are not kept the way the block of an unknown id
    // is.
    EXPECT_TRUE(GruppemedlemmerBytes(g).isEmpty());
    // The group is already gone, so false tells the caller that nothing changed. The same answer
    // is given for GruppeFast, whose nodes cannot be deleted.
    EXPECT_FALSE(SletKortgruppe(ini, g, GruppeGenerel, QStringLiteral("Jul")));
    EXPECT_FALSE(SletKortgruppe(ini, g, GruppeFast, QStringLiteral("Kartotek")));
}

TEST(KortlisteTest, TheStateMarkFollowsBalanceAndLock) {
    struct Sag {
        QString linje;
        TKortTilstand tilstand;
    };
    // Field 28 is the lock, and fields 23 and 24 hold the debtor and creditor balances. A balance
    // on either side counts, negative ones too, as with -3,00. An empty balance and 0,00 both mean
    // none. A record too short to have these fields gives no mark instead of an error.
    const Sag sager[] = {
        {test::Kortpost({{23, "0,00"}, {28, "1"}}), KortSpaerret},
        {test::Kortpost({{23, "12,00"}, {28, "1"}}), KortSpaerretMedSaldo},
        {test::Kortpost({{24, "-3,00"}, {28, "0"}}), KortMedSaldo},
        {test::Kortpost({{23, ""}, {24, "0,00"}}), KortIngenTilstand},
        {QStringLiteral("1,Kort"), KortIngenTilstand}, // a short record
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.linje.toStdString());
        EXPECT_EQ(KortTilstandsbillede(s.linje), s.tilstand);
    }
}

#include <QDir>
#include <tuple>
#include <gtest/gtest.h>

#include "cases_calendar/activity_list.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// An activity file as the program writes it: one comma-text line per activity, CR LF,
// Windows-1252. 1 "Møde hos Åse" (type Møde, done, invoiceable and carried to order 77, reminder
// and calendar flags, 15 minutes' lead); 2 a short-flag line ("00") of type Telefon in state 3;
// 5 an invoiceable done activity not carried; 7 invoiceable, state 1, not carried; 9 invoiced.
const QByteArray kAktiviteter = "1,\"M\xF8"
                                "de hos \xC5"
                                "se\",M\xF8"
                                "de,4,\"45700,4166666667\",\"45700,5\",15,100,1001,3,\"10,12\","
                                "\"\"\"Husk\"\" noter\",111100,77,,\r\n"
                                "2,Opringning,Telefon,3,\"45701,375\",\"45701,3958333333\",,,,,,,00\r\n"
                                "5,Service,Service,4,45702,\"45702,25\",,,,,,,001000,,\r\n"
                                "7,Support,Support,1,45703,\"45703,125\",,,,,,,001000,,\r\n"
                                "9,Kursus,Kursus,4,45704,\"45704,5\",,,,,,,001110,12,1234\r\n";

class AktivitetListeTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = env.dataFolder() + "1/";
        QDir().mkpath(mappe);
        env.writeFile("data/1/aktivitet.dat", kAktiviteter);
        env.writeFile("data/1/aktivitetnr.dat", "1\r\n10\r\n2\r\n5\r\n7\r\n9\r\n");
        IndlaesAktiviteter(mappe, akt);
    }
    QStringList numre(const QStringList& linjer) const {
        QStringList n;
        for (const QString& l : linjer)
            n << HentFoersteFelt(l);
        return n;
    }
    QString linje(const QString& nr) const { return akt.AktivitetListe.at(FindAktivitet(akt, nr)); }

    test::TempEnvironment env;
    QString mappe;
    AktivitetLister akt;
};

} // namespace

// Loading reads both files byte for byte; saving writes the list back to the same bytes, and the
// types fall back to the sixteen defaults until the set stores its own.
TEST_F(AktivitetListeTest, LoadsAndWritesTheFilesUnchanged) {
    ASSERT_EQ(akt.AktivitetListe.size(), 5);
    EXPECT_EQ(HentFelt(akt.AktivitetListe.at(0), akNavn), QStringLiteral("Møde hos Åse"));
    EXPECT_EQ(HentFelt(akt.AktivitetListe.at(0), akNoter), QStringLiteral("\"Husk\" noter"));
    EXPECT_EQ(akt.VisteAktiviteter, akt.AktivitetListe);
    EXPECT_TRUE(akt.BrugteAktivitetsnr.contains("10"));
    EXPECT_EQ(akt.Aktivitetstyper.size(), 16);
    EXPECT_EQ(akt.Aktivitetstyper.first(), QStringLiteral("Behandling"));
    EXPECT_EQ(akt.Aktivitetstyper.last(), QStringLiteral("Telefon"));

    env.writeFile("data/1/aktivitet.dat", "");
    GemAktiviteter(mappe, akt);
    EXPECT_EQ(env.readFile("data/1/aktivitet.dat"), kAktiviteter);

    // Adding one type stores all seventeen, in tree order, as one comma text.
    akt.Aktivitetstyper.append(QStringLiteral("Ny aktivitetstype"));
    GemAktivitetstyper(mappe, akt);
    EXPECT_EQ(
        LaesRegnskabVaerdiIMappe(mappe, "AktivitetTyper"),
        QStringLiteral("Behandling,Besøg,Brev,Demonstration,E-mail,Fax,Ferie,Konsulentarbejde,Konsultation,"
                       "Kursus,Møde,Seminar,Service,Support,Sygdom,Telefon,\"Ny aktivitetstype\""));
    AktivitetLister igen;
    IndlaesAktiviteter(mappe, igen);
    EXPECT_EQ(igen.Aktivitetstyper, akt.Aktivitetstyper);
}

// A set without activity files has none; a file that is a folder is named in the Danish message
// and leaves the lists empty.
TEST_F(AktivitetListeTest, MissingFilesGiveEmptyListsAndUnreadableOnesAnError) {
    QFile::remove(mappe + "aktivitet.dat");
    QFile::remove(mappe + "aktivitetnr.dat");
    IndlaesAktiviteter(mappe, akt);
    EXPECT_TRUE(akt.AktivitetListe.isEmpty());
    EXPECT_TRUE(akt.BrugteAktivitetsnr.isEmpty());

    QDir().mkpath(mappe + "aktivitet.dat");
    try {
        IndlaesAktiviteter(mappe, akt);
        ADD_FAILURE() << "no error for a folder";
    } catch (const KvistError& e) {
        EXPECT_TRUE(e.message().contains("aktivitet.dat")) << e.message().toStdString();
    }
    EXPECT_TRUE(akt.AktivitetListe.isEmpty());
}

// Each node of the tree lists its activities by the flags and state, flags padded to six.
TEST_F(AktivitetListeTest, NodesListByTypeAndInvoicingState) {
    struct Tilfaelde {
        AktivitetKnude knude;
        const char* type;
        QStringList numre;
    };
    akt.AktivitetSoegeresultat = {akt.AktivitetListe.at(3)};
    for (const Tilfaelde& t : {
             Tilfaelde{AktivitetKnude::Alle, "", {"1", "2", "5", "7", "9"}},
             Tilfaelde{AktivitetKnude::Type, "Møde", {"1"}},
             Tilfaelde{AktivitetKnude::Type, "møde", {}}, // exact, case-sensitive
             Tilfaelde{AktivitetKnude::Type, "Telefon", {"2"}},
             Tilfaelde{AktivitetKnude::Fakturerbare, "", {"1", "5", "7", "9"}},
             Tilfaelde{AktivitetKnude::UdfoertOgOverfoert, "", {"1", "9"}},
             Tilfaelde{AktivitetKnude::IkkeUdfoertIkkeOverfoert, "", {"7"}},
             Tilfaelde{AktivitetKnude::UdfoertIkkeOverfoert, "", {"5"}},
             Tilfaelde{AktivitetKnude::IkkeFakturerbare, "", {"2"}},
             Tilfaelde{AktivitetKnude::Soegeresultat, "", {"7"}},
         })
        EXPECT_EQ(numre(AktiviteterForKnude(akt, t.knude, QString::fromUtf8(t.type))), t.numre)
            << int(t.knude) << " " << t.type;

    // The positions of a tree with the sixteen types: 23 nodes.
    EXPECT_EQ(AktivitetKnudeVedPosition(0, 23), AktivitetKnude::Alle);
    EXPECT_EQ(AktivitetKnudeVedPosition(16, 23), AktivitetKnude::Type);
    EXPECT_EQ(AktivitetKnudeVedPosition(17, 23), AktivitetKnude::Fakturerbare);
    EXPECT_EQ(AktivitetKnudeVedPosition(20, 23), AktivitetKnude::UdfoertIkkeOverfoert);
    EXPECT_EQ(AktivitetKnudeVedPosition(22, 23), AktivitetKnude::Soegeresultat);
}

// The state column and state image of each line.
TEST_F(AktivitetListeTest, StateTextAndImage) {
    struct Tilfaelde {
        QString linje;
        QString status;
        int billede;
    };
    for (const Tilfaelde& t : {
             Tilfaelde{"1,a,,0", "Ubehandlet", 4},
             Tilfaelde{"1,a,,1", "Under udførelse", 5},
             Tilfaelde{"1,a,,2", "Udsat", 0},
             Tilfaelde{"1,a,,3", "Venter på andre", 2},
             Tilfaelde{"1,a,,4,,,,,,,,,001", "Udført", 9}, // invoiceable, not carried
             Tilfaelde{"1,a,,4,,,,,,,,,0011", "Udført", 1},
             Tilfaelde{"1,a,,4", "Udført", 1},
             Tilfaelde{"1,a,,x", "", -1},
             Tilfaelde{"1,a", "", -1},
             Tilfaelde{"1,a,,7", "", -1},
         }) {
        EXPECT_EQ(AktivitetStatusTekst(t.linje), t.status) << t.linje.toStdString();
        EXPECT_EQ(AktivitetTilstandsbillede(t.linje), t.billede) << t.linje.toStdString();
    }
}

// A new type gets the first free name; a rename is checked against every node and moves the
// activities of the old type (exact text) in every list.
TEST_F(AktivitetListeTest, TypeNamesAndRenaming) {
    EXPECT_EQ(NytAktivitetstypenavn({"Aktiviteter", "Møde"}), QStringLiteral("Ny aktivitetstype"));
    EXPECT_EQ(NytAktivitetstypenavn({"Ny aktivitetstype", "Ny aktivitetstype (1)"}),
              QStringLiteral("Ny aktivitetstype (2)"));

    const QStringList knuder = {"Aktiviteter", "Møde", "Telefon", "Fakturerbare", "Søgeresultat"};
    EXPECT_EQ(TjekAktivitetstypenavn("", knuder), QStringLiteral("Aktivitetstypen skal have et navn."));
    EXPECT_EQ(TjekAktivitetstypenavn("Telefon", knuder),
              QStringLiteral("Aktivitetstypen \"Telefon\" findes allerede."));
    EXPECT_EQ(TjekAktivitetstypenavn("Fakturerbare", knuder),
              QStringLiteral("Aktivitetstypen \"Fakturerbare\" findes allerede."));
    EXPECT_TRUE(TjekAktivitetstypenavn("Kundemøde", knuder).isEmpty());

    akt.VisteAktiviteter = AktiviteterForKnude(akt, AktivitetKnude::Type, "Møde");
    akt.AktivitetSoegeresultat = akt.VisteAktiviteter;
    EXPECT_EQ(OmdoebAktivitetstype(akt, "Møde", "Kundemøde"), 1);
    EXPECT_EQ(HentFelt(linje("1"), akType), QStringLiteral("Kundemøde"));
    EXPECT_EQ(HentFelt(linje("1"), akNoter), QStringLiteral("\"Husk\" noter"));
    EXPECT_EQ(akt.VisteAktiviteter, QStringList{linje("1")});
    EXPECT_EQ(akt.AktivitetSoegeresultat, QStringList{linje("1")});
    EXPECT_EQ(OmdoebAktivitetstype(akt, "møde", "X"), 0);
}

// The search looks in the shown lines only, in the fields of the mask, ignoring case; no hit
// keeps the last result.
TEST_F(AktivitetListeTest, SearchesTheShownLinesInTheChosenFields) {
    const qint64 navn = qint64(1) << akNavn, noter = qint64(1) << akNoter;
    EXPECT_EQ(SoegAktiviteter(akt, "SUPP", navn), 1);
    EXPECT_EQ(numre(akt.AktivitetSoegeresultat), QStringList{"7"});
    EXPECT_EQ(SoegAktiviteter(akt, "husk", navn), 0);
    EXPECT_EQ(numre(akt.AktivitetSoegeresultat), QStringList{"7"});
    EXPECT_EQ(SoegAktiviteter(akt, "husk", navn | noter), 1);
    EXPECT_EQ(SoegAktiviteter(akt, "s", navn), 4);
    // Of the shown "Opringning" alone, no name holds an "s".
    akt.VisteAktiviteter = AktiviteterForKnude(akt, AktivitetKnude::IkkeFakturerbare);
    EXPECT_EQ(SoegAktiviteter(akt, "s", navn), 0);
    EXPECT_EQ(SoegAktiviteter(akt, "RING", navn), 1);
    EXPECT_EQ(numre(akt.AktivitetSoegeresultat), QStringList{"2"});
}

// Deleting takes the reminder at start - lead minutes (a lead of letters counts as 0) and the
// activity's own calendar entry, by its number from start to end, only when their flags are set.
TEST_F(AktivitetListeTest, DeletingTakesTheRemindersAndEntriesAlong) {
    std::vector<std::pair<qint64, double>> alarmer;
    std::vector<std::tuple<qint64, double, double>> poster;
    TAktivitetKalenderKroge kroge;
    kroge.SletAlarm = [&](qint64 nr, double t) { alarmer.emplace_back(nr, t); };
    kroge.SletKalenderpost = [&](qint64 nr, double s, double e) {
        poster.emplace_back(nr, s, e);
        return true;
    };
    akt.AktivitetSoegeresultat = {linje("1"), linje("2")};
    ASSERT_TRUE(SletAktivitet(akt, "1", kroge));
    ASSERT_EQ(alarmer.size(), 1u);
    EXPECT_EQ(alarmer[0].first, 1);
    EXPECT_NEAR(alarmer[0].second, 45700.4166666667 - 15.0 / 1440.0, 1e-9);
    ASSERT_EQ(poster.size(), 1u);
    EXPECT_EQ(std::get<0>(poster[0]), 1);
    EXPECT_NEAR(std::get<1>(poster[0]), 45700.4166666667, 1e-9);
    EXPECT_DOUBLE_EQ(std::get<2>(poster[0]), 45700.5);
    EXPECT_EQ(numre(akt.AktivitetListe), (QStringList{"2", "5", "7", "9"}));
    EXPECT_EQ(numre(akt.AktivitetSoegeresultat), QStringList{"2"});
    // The number stays given.
    EXPECT_TRUE(akt.BrugteAktivitetsnr.contains("1"));

    // Flags "00": nothing else to take along.
    ASSERT_TRUE(SletAktivitet(akt, "2", kroge));
    EXPECT_EQ(alarmer.size(), 1u);
    EXPECT_EQ(poster.size(), 1u);

    akt.AktivitetListe.append("11,x,,0,45705,\"45705,5\",kvarter,,,,,,11");
    ASSERT_TRUE(SletAktivitet(akt, "11", kroge));
    EXPECT_DOUBLE_EQ(alarmer.back().second, 45705);

    EXPECT_FALSE(SletAktivitet(akt, "42", kroge));
    EXPECT_FALSE(SletAktivitetVedIndeks(akt, -1, kroge));
    EXPECT_FALSE(SletAktivitetVedIndeks(akt, int(akt.AktivitetListe.size()), kroge));
}

// Saving an order with activities 5 and 7 marks both carried to the order; saving it again
// without 7 frees 7; posting it as invoice 1234 marks 5 invoiced, after which documents leave it
// alone. A credit note reverses the marks of activities not yet invoiced.
TEST_F(AktivitetListeTest, DocumentLinesMarkTheirActivities) {
    const auto dokLinje = [](const QString& numre) {
        QStringList f(15);
        f[0] = "Service";
        f[14] = numre;
        return SkrivKommatekst(f);
    };
    const QString med57 = SkrivKommatekst({dokLinje("5"), dokLinje("7,x")});
    const QString med5 = SkrivKommatekst({dokLinje("5"), "kort,linje"});

    EXPECT_TRUE(OpdaterAktiviteterFraBilag(akt, 300, 0, "", med57, false, false));
    for (const char* nr : {"5", "7"}) {
        EXPECT_EQ(AktivitetFlag(linje(nr)), QStringLiteral("001100")) << nr;
        EXPECT_EQ(HentFelt(linje(nr), akOrdre), QStringLiteral("300")) << nr;
    }
    EXPECT_TRUE(OpdaterAktiviteterFraBilag(akt, 300, 0, med57, med5, false, false));
    EXPECT_EQ(AktivitetFlag(linje("7")), QStringLiteral("001000"));
    EXPECT_EQ(HentFelt(linje("7"), akOrdre), QString());
    EXPECT_EQ(HentFelt(linje("5"), akOrdre), QStringLiteral("300"));

    EXPECT_TRUE(OpdaterAktiviteterFraBilag(akt, 300, 1234, med5, med5, false, true));
    EXPECT_EQ(AktivitetFlag(linje("5")), QStringLiteral("001110"));
    EXPECT_EQ(HentFelt(linje("5"), akFaktura), QStringLiteral("1234"));
    const QString faktureret = linje("5");
    EXPECT_FALSE(OpdaterAktiviteterFraBilag(akt, 300, 0, med5, "", false, false));
    EXPECT_FALSE(OpdaterAktiviteterFraBilag(akt, 301, 0, "", med5, true, false));
    EXPECT_EQ(linje("5"), faktureret);

    // A credit note on a carried activity clears the mark; taken off the credit note, it gets it back.
    const QString med7 = SkrivKommatekst({dokLinje("7")});
    OpdaterAktiviteterFraBilag(akt, 300, 0, "", med7, false, false);
    EXPECT_TRUE(OpdaterAktiviteterFraBilag(akt, 400, 0, "", med7, true, false));
    EXPECT_EQ(AktivitetFlag(linje("7")), QStringLiteral("001000"));
    EXPECT_TRUE(OpdaterAktiviteterFraBilag(akt, 400, 0, med7, "", true, false));
    EXPECT_EQ(AktivitetFlag(linje("7")), QStringLiteral("001100"));
    EXPECT_EQ(HentFelt(linje("7"), akOrdre), QStringLiteral("400"));

    // A short flag text is padded before it is changed.
    EXPECT_TRUE(MarkerAktivitet(akt, "2", 5, 0, false, false));
    EXPECT_EQ(AktivitetFlag(linje("2")), QStringLiteral("000100"));
    EXPECT_FALSE(MarkerAktivitet(akt, "abc", 5, 0, false, false));
}

// Sorting by a column leaves the shared sort state as it was.
TEST_F(AktivitetListeTest, SortsByColumn) {
    QStringList l = akt.AktivitetListe;
    SorterAktiviteter(l, 1, false);
    EXPECT_EQ(numre(l), (QStringList{"9", "1", "2", "5", "7"}));
    SorterAktiviteter(l, 0, true);
    EXPECT_EQ(numre(l), (QStringList{"9", "7", "5", "2", "1"}));
    SorterAktiviteter(l, 5, false);
    EXPECT_EQ(numre(l).first(), QStringLiteral("7")); // state "1" sorts first
}

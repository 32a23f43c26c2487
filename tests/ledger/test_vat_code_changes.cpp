/*
 * Checks how a renamed or removed VAT code is carried from the code table into the chart of
 * accounts and the journal, and how accounts are looked up in that chart. Each test starts from a
 * chart and a code table written to a temporary folder and loaded from there. An edit or removal
 * is first made in the loaded table; a confirm call then asks the user through scripted answers
 * and, on Yes, replaces the code in the chart and, through a callback, in the journal. The answer
 * must be queued before the confirm call that uses it.
 */
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "sets/set_files.h"
#include "ledger/vat_code_changes.h"

using namespace kvist;

namespace {

// Chart lines: number, name, type, VAT code, sum from, shortcut, department.
const QByteArray kMomskodeKontoplan = "1000,Salg,Drift,U25,,S,Butik\r\n"
                              "1100,\"Salg uden moms\",Drift,U0\r\n"
                              "2000,Varek\xF8"
                              "b,Drift,I25\r\n"
                              "2100,Ydelser,Drift,u25\r\n"
                              "5000,Resultat,Sum,,1000\r\n";

// Two rows with the same fifth field are handled as one entry, a sales and a purchase code:
// removing "Moms" takes out both U25 and I25.
const QByteArray kMoms = "U25,25,33604,66100,Moms,S,0\r\n"
                         "I25,25,33604,66200,Moms,K,0\r\n"
                         "U0,0,33604,66100,Momsfri,S,0\r\n"
                         "I0,0,33604,66200,Momsfri,K,0\r\n";

struct MomskodeSaet {
    test::TempEnvironment env;
    QString mappe;
    Kontoplan kontoplan;
    Momskoder moms;
    // "U25 " and "u25" differ from U25 only by a space or by case, so they show that a replacement
    // must match the whole cell exactly.
    QStringList kladdeMoms{"U25", "I25", "U25 ", "u25", ""}; // a journal's VAT column

    MomskodeSaet() {
        env.writeFile("data/1/kontoplan.dat", kMomskodeKontoplan);
        env.writeFile("data/1/moms.dat", kMoms);
        mappe = env.dataFolder() + "1/";
        kontoplan.indlaes(mappe + "kontoplan.dat");
        moms.indlaesFil(mappe, {});
    }
    // The callback holds a pointer to this struct and changes its cells in place, so the struct
    // must outlive it. An empty new code empties the matching cells.
    ErstatIKladdeFn kladde() {
        return [this](const QString& gammel, const QString& ny) {
            for (QString& celle : kladdeMoms)
                if (celle == gammel) celle = ny;
        };
    }
    // The start value survives when the account is not in the chart, which tells a missing account
    // from one whose code is empty.
    QString kode(qint64 konto) const {
        QString k = "uændret";
        KontoMomskode(kontoplan, konto, k);
        return k;
    }
};

} // namespace

TEST(MomskodeOverfoerselTest, ChangedSalesCodeReplacedInChartAndJournalOnYes) {
    MomskodeSaet s;
    MomsKodeRedigering r = s.moms.tilRedigering(0);
    r.salgskode = "U26";
    ASSERT_EQ(s.moms.tjekRedigering(r, 0), QString());
    // The edit has to be stored before the confirm call, which gets only the table and not the
    // edited copy.
    s.moms.gemRedigering(r, 0);
    ScriptetSvarer svar;
    svar.svar(IDYES);
    BekraeftAendredeMomskoder(s.moms, s.kontoplan, s.mappe, s.kladde(), svar);
    // Only the sales code was changed, so the unchanged purchase code I25 raises no second
    // question.
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(svar.beskeder()[0],
              QStringLiteral("Koden for salgsafgiften Moms er ændret fra U25 til U26. Ønsker du, "
                             "at Kvistborg skal opdatere momskoderne i kontoplanen og "
                             "kassekladden?"));
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Afgiftskode ændret"));
    // The chart file and the reloaded rows carry the new code; an exact compare leaves "u25".
    EXPECT_EQ(s.kode(1000), QStringLiteral("U26"));
    EXPECT_EQ(s.kode(2100), QStringLiteral("u25"));
    EXPECT_TRUE(s.env.readFile("data/1/kontoplan.dat").startsWith("1000,Salg,Drift,U26,,S,Butik\r\n"));
    EXPECT_EQ(s.kladdeMoms, (QStringList{"U26", "I25", "U25 ", "u25", ""}));
}

// No still returns true, so the removal stands, although account 1100 goes on using U0. The rows
// leave the code file when it is saved.
TEST(MomskodeOverfoerselTest, RemovedCodeAnsweredNoKeepsChartButLeavesMomsDat) {
    MomskodeSaet s;
    s.moms.fjern(s.moms.findKode("Momsfri"));
    ScriptetSvarer svar;
    svar.svar(IDNO);
    EXPECT_TRUE(BekraeftSlettedeMomskoder(s.moms, s.kontoplan, s.mappe, s.kladde(), svar));
    EXPECT_EQ(svar.beskeder()[0],
              QStringLiteral("Du har ønsket at slette disse momskoder U0,I0. Skal Kvistborg "
                             "fjerne eventuelle forekomster af disse koder fra kontoplan og "
                             "kassekladde?"));
    EXPECT_EQ(s.env.readFile("data/1/kontoplan.dat"), kMomskodeKontoplan);
    s.moms.gemFil(s.mappe);
    EXPECT_EQ(s.env.readFile("data/1/moms.dat"),
              QByteArray("U25,25,33604,66100,Moms,S,0\r\nI25,25,33604,66200,Moms,K,0\r\n"));
}

// A code of one side only (a purchase code without its sales code) is named alone: the question
// lists no empty code, so no stray comma before its full stop.
TEST(MomskodeOverfoerselTest, RemovedCodeOfOneSideIsNamedWithoutAnEmptyCode) {
    MomskodeSaet s;
    s.env.writeFile("data/1/moms.dat", kMoms + QByteArray("I25-2,25,33604,66200,Indkoeb,K,0\r\n"));
    // The fixture has already loaded the four standard rows, so a fresh table is filled from the
    // rewritten file.
    s.moms = Momskoder();
    s.moms.indlaesFil(s.mappe, {});
    s.moms.fjern(s.moms.findKode("Indkoeb"));
    ScriptetSvarer svar;
    svar.svar(IDNO);
    EXPECT_TRUE(BekraeftSlettedeMomskoder(s.moms, s.kontoplan, s.mappe, s.kladde(), svar));
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(svar.beskeder()[0],
              QStringLiteral("Du har ønsket at slette disse momskoder I25-2. Skal Kvistborg "
                             "fjerne eventuelle forekomster af disse koder fra kontoplan og "
                             "kassekladde?"));
}

// Cancel returns false and keeps the list of removed codes, so the same question can be put again
// and answered Yes.
TEST(MomskodeOverfoerselTest, RemovedCodeYesEmptiesItsUsesAndCancelKeepsAll) {
    MomskodeSaet s;
    s.moms.fjern(s.moms.findKode("Moms"));
    ScriptetSvarer svar;
    svar.svar(IDCANCEL);
    EXPECT_FALSE(BekraeftSlettedeMomskoder(s.moms, s.kontoplan, s.mappe, s.kladde(), svar));
    EXPECT_EQ(s.moms.slettede, (QStringList{"U25", "I25"}));
    EXPECT_EQ(s.env.readFile("data/1/kontoplan.dat"), kMomskodeKontoplan);
    svar.svar(IDYES);
    EXPECT_TRUE(BekraeftSlettedeMomskoder(s.moms, s.kontoplan, s.mappe, s.kladde(), svar));
    EXPECT_EQ(s.kode(1000), QString());
    EXPECT_EQ(s.kode(2000), QString());
    // U0 was not among the removed codes, so its account keeps it.
    EXPECT_EQ(s.kode(1100), QStringLiteral("U0"));
    EXPECT_EQ(s.kladdeMoms, (QStringList{"", "", "U25 ", "u25", ""}));
}

TEST(KontoplanopslagTest, TypeCodeDepartmentAndShortcut) {
    MomskodeSaet s;
    EXPECT_EQ(KontotypeForKonto(s.kontoplan, 1000), 0);
    EXPECT_EQ(KontotypeForKonto(s.kontoplan, 5000), 2);
    EXPECT_EQ(KontotypeForKonto(s.kontoplan, 4242), 3); // not in the chart: as a Tekst account
    EXPECT_EQ(s.kode(4242), QStringLiteral("uændret"));
    QString afdeling = "x";
    KontoAfdeling(s.kontoplan, 1000, afdeling);
    EXPECT_EQ(afdeling, QStringLiteral("Butik"));
    QString nr = "ingen";
    KontoForGenvej(s.kontoplan, "s", nr); // the shortcut compares exactly
    EXPECT_EQ(nr, QStringLiteral("ingen"));
    KontoForGenvej(s.kontoplan, "S", nr);
    EXPECT_EQ(nr, QStringLiteral("1000"));
}

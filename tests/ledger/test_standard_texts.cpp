// The standard texts the journal learns in "tekster.txt", and a text number typed into a line.
#include <QFile>
#include <gtest/gtest.h>

#include "kladde_fixture.h"
#include "ledger/journal.h"
#include "ledger/standard_texts.h"

using namespace kvist;

namespace {

class StandardteksterTest : public test::KladdeIMappeTest {
protected:
    QStringList tekster() {
        QStringList t;
        for (const TStandardtekst& s : LaesKladdetekster(mappe)) t.append(s.Tekst + u'|' + s.Konto);
        return t;
    }
    QByteArray fil() {
        QFile f(mappe + "tekster.txt");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

} // namespace

TEST_F(StandardteksterTest, UsedTextsComeFirstAndTheOldestGo) {
    EXPECT_TRUE(tekster().isEmpty());
    HuskStandardtekst(mappe, "Husleje", "2000", "25");
    HuskStandardtekst(mappe, "Kontantsalg", "11100", "25");
    HuskStandardtekst(mappe, "Porto", "", "25");
    EXPECT_EQ(fil(), "Tekst=\" Standardtekster\",Porto,Kontantsalg,Husleje\r\n"
                     "Kontonr.=\" Kontonr.\",,11100,2000\r\n");
    // The third moves first, keeping its account when none is given; case is ignored.
    HuskStandardtekst(mappe, "HUSLEJE", "", "25");
    EXPECT_EQ(tekster(), (QStringList{"HUSLEJE|2000", "Porto|", "Kontantsalg|11100"}));
    HuskStandardtekst(mappe, "porto", "3000", "25");
    EXPECT_EQ(tekster().first(), "porto|3000");
    HuskStandardtekst(mappe, "", "1000", "25");
    EXPECT_EQ(tekster().size(), 3) << "an empty text is not learned";

    // With 25 texts kept, a 26th drops the oldest; a count that is no number keeps 25.
    for (int i = 1; i <= 25; ++i) HuskStandardtekst(mappe, QStringLiteral("Tekst %1").arg(i), "", "x");
    EXPECT_EQ(tekster().size(), 25);
    EXPECT_EQ(tekster().first(), "Tekst 25|");
    EXPECT_EQ(tekster().last(), "Tekst 1|");
    HuskStandardtekst(mappe, "Ny", "", "3");
    EXPECT_EQ(tekster(), (QStringList{"Ny|", "Tekst 25|", "Tekst 24|"}));
}

TEST_F(StandardteksterTest, OldFileOfOneTextPerLineIsReadAndRewritten) {
    skriv("tekster.txt", "Husleje\r\nPorto\r\n");
    EXPECT_EQ(tekster(), (QStringList{"Husleje|", "Porto|"}));
    HuskStandardtekst(mappe, "Porto", "", "25");
    EXPECT_EQ(fil(), "Tekst=\" Standardtekster\",Porto,Husleje\r\nKontonr.=\" Kontonr.\",,\r\n");
}

// A key written twice: the later line's texts were never offered, and the next learned text wrote
// the first list over them. The lists are joined, each text once with its own account, and the
// next write leaves one line of each.
TEST_F(StandardteksterTest, AKeyWrittenTwiceJoinsTheLists) {
    skriv("tekster.txt", "Tekst=\" Standardtekster\",Husleje,Porto\r\n"
                         "Kontonr.=\" Kontonr.\",2000,\r\n"
                         "Tekst=\" Standardtekster\",PORTO,Kontantsalg,Renter\r\n"
                         "kontonr.=\" Kontonr.\",3000,11100\r\n");
    EXPECT_EQ(tekster(), (QStringList{"Husleje|2000", "Porto|", "Kontantsalg|11100", "Renter|"}));
    HuskStandardtekst(mappe, "Moms", "", "25");
    EXPECT_EQ(fil(), "Tekst=\" Standardtekster\",Moms,Husleje,Porto,Kontantsalg,Renter\r\n"
                     "Kontonr.=\" Kontonr.\",,2000,,11100,\r\n");
}

TEST_F(StandardteksterTest, TextNumberBecomesItsTextAndAccount) {
    skriv("tekster.txt", "Tekst=\" Standardtekster\",Husleje,Porto,\"Ukendt konto\"\r\n"
                         "Kontonr.=\" Kontonr.\",2000,,99\r\n");
    kladde.Opslag.ErDriftStatusKonto = [](int konto) { return konto == 2000; };
    kladde.Opslag.KontoMomskode = [](int konto, QString& kode) {
        kode = konto == 2000 ? QStringLiteral("I25") : QString();
        return true;
    };
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    kladde.ToemKladde();
    const KladdeKolonner k = kladde.Kol();
    struct Case {
        QString typed, tekst, konto, moms;
        int handling;
    };
    for (const Case& c : {Case{"1", "Husleje", "2000", "I25", 1}, Case{"2", "Porto", "", "", 1},
                          Case{"3", "Ukendt konto", "", "", 1}, Case{"4", "4", "", "", 1},
                          Case{"1", "1", "", "", 2}}) {
        kladde.TekstHaandtering = c.handling;
        kladde.SaetCelle(KladdeKolTekst, 1, c.typed);
        kladde.SaetCelle(k.Konto, 1, "");
        kladde.SaetCelle(k.Moms, 1, "");
        AfslutTekstcelle(kladde, KladdeKolTekst, 1, true, "25");
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), c.tekst) << c.typed.toStdString();
        EXPECT_EQ(kladde.Celle(k.Konto, 1), c.konto) << c.typed.toStdString();
        EXPECT_EQ(kladde.Celle(k.Moms, 1), c.moms) << c.typed.toStdString();
    }
    EXPECT_EQ(tekster().first(), "Husleje|2000") << "handling 1 learns nothing";

    // Handling 0 learns the line's text and account as the cell is left edited.
    kladde.TekstHaandtering = 0;
    kladde.SaetCelle(KladdeKolTekst, 1, "2");
    kladde.SaetCelle(k.Konto, 1, "2000");
    AfslutTekstcelle(kladde, KladdeKolTekst, 1, true, "25");
    EXPECT_EQ(tekster().first(), "Porto|2000");
    kladde.SaetCelle(KladdeKolTekst, 1, "Gebyr");
    AfslutTekstcelle(kladde, KladdeKolTekst, 1, false, "25");
    EXPECT_EQ(tekster().first(), "Porto|2000") << "a cell left unedited teaches nothing";
}

// The journal: lines and their text form, files, digests, the unsaved-changes question and the
// voucher series.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/dates.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "ledger/journal.h"
#include "ledger/kladde_fixture.h"
#include "ledger/voucher_register.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// One journal line as typed, by meaning rather than column.
struct KladdeLinje {
    QString dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura, sag;
};

class JournalTest : public test::KladdeIMappeTest {
protected:
    void SetUp() override {
        KladdeIMappeTest::SetUp();
        kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) {
            return navn.compare(QStringLiteral("Bank"), Qt::CaseInsensitive) == 0 ? 58000 : 0;
        };
        kladde.Opslag.Samlekonto = [](qint64 nr) { return nr == 100001 ? 56000 : 0; };
        kladde.Opslag.MomsSats = [](const QString& kode, double, qint64& sats) {
            if (kode == QStringLiteral("I25") || kode == QStringLiteral("U25")) {
                sats = 250000;
                return true;
            }
            if (kode == QStringLiteral("EUK")) {
                sats = 250000;
                return true;
            }
            return false;
        };
        kladde.Opslag.MomsAfKoebIUdlandet = [](const QString& kode) { return kode == QStringLiteral("EUK"); };
    }

    // Fills the journal's rows from lines, in the current mode's columns.
    void fyld(const std::vector<KladdeLinje>& linjer) {
        test::FyldKladde(kladde, linjer);
        kladde.GenopbygLinjeSummer();
    }

    QByteArray laes(const QString& fil) {
        QFile f(mappe + fil);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fil.toStdString();
        return f.readAll();
    }
};

// Two lines in the text form: date serial, voucher, text, reconciliation account name, amount
// from the reconciliation account's side, account, VAT code, invoice, Id "0", case.
const QByteArray kToLinjer = "45292,17,\"Husleje januar\",Bank,\"-250,00\",1310,I25,,0,\r\n"
                             "45293,18,Salg,Bank,\"1.000,00\",1000,U25,4711,0,3\r\n";

} // namespace

TEST_F(JournalTest, ColumnsFollowThePostingMode) {
    struct Case {
        int mode;
        int afstem, debet, kredit, konto, moms;
        const char* debetTitel;
    };
    for (const Case c : {Case{optAfstem, 4, 5, 6, 7, 8, " Beløb"}, Case{optDrift, 8, 6, 7, 4, 5, " Beløb"},
                         Case{optDebetKredit, 8, 6, 7, 4, 5, " Debet"}}) {
        kladde.OpsaetKladdeKolonner(c.mode);
        EXPECT_EQ(kladde.Kol().Afstem, c.afstem);
        EXPECT_EQ(kladde.Kol().Debet, c.debet);
        EXPECT_EQ(kladde.Kol().Kredit, c.kredit);
        EXPECT_EQ(kladde.Kol().Konto, c.konto);
        EXPECT_EQ(kladde.Kol().Moms, c.moms);
        EXPECT_EQ(kladde.Celle(c.debet, 0), QString::fromUtf8(c.debetTitel));
        EXPECT_EQ(kladde.Celle(c.konto, 0), " Kontonr.");
        EXPECT_EQ(kladde.Celle(c.afstem, 0), " Afstemningskonto");
        EXPECT_EQ(kladde.Celle(KladdeKolDato, 0), " Dato");
    }
}

TEST_F(JournalTest, SavedFileHoldsTheLineLayoutByteForByte) {
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld({{"01-01-2024", "17", "Husleje januar", "Bank", "250,00", "", "1310", "I25", "", ""},
          {"02-01-2024", "18", "Salg", "Bank", "", "1.000,00", "1000", "U25", "4711", "3"}});
    ASSERT_TRUE(kladde.SkrivKladdeFil(mappe + "kladde.dat"));
    EXPECT_EQ(laes("kladde.dat"), kToLinjer);
}

// The file is written straight from the cells into its bytes; it holds what the lines' text form
// holds, in every mode, for fields that must be quoted, texts outside Latin-1, line breaks in a text, dates that
// cannot be read and the same date on many lines.
TEST_F(JournalTest, SavedFileIsTheTextFormOfTheLinesInEveryMode) {
    const std::vector<KladdeLinje> linjer = {
        {"01-01-2024", "17", "Husleje, januar", "Bank", "250,00", "", "1310", "I25", "", ""},
        {"01-01-2024", "18", "Han sagde \"nej\"", "", "", "1.000,00", "1000", "U25", "4711", "3"},
        {"02-01-2024", "19", QStringLiteral("Kursgevinst 5 € og \u0160koda \u2013 \u00e6\u00f8\u00e5 \u4e2d"), "Bank", "", "",
         "1000", "", "", ""},
        {"3-1-24", "20", "første\r\nanden\nlinje", "Kasse", "-12,50", "", "", "", "", "7"},
        {"32-13-2024", "", "", "", "", "", "", "", "", ""},
        {"", "21", "\"\"", "Bank", "", "-3,00", "2000", "I25", "", ""},
        {"01-01-2024", "17", " Indledt med blank", "", "1,00", "", "1310", "", "", ""},
    };
    for (int mode : {optAfstem, optDrift, optDebetKredit}) {
        kladde.OpsaetKladdeKolonner(mode);
        fyld(linjer);
        QStringList tekst;
        ASSERT_TRUE(kladde.KladdeTilListe(tekst, mode, false, nullptr));
        ASSERT_TRUE(kladde.SkrivKladdeFil(mappe + "kladde.dat"));
        EXPECT_EQ(laes("kladde.dat"), TekstfilBytes(tekst)) << "mode " << mode;
    }
    // A long journal: no line lost or doubled.
    std::vector<KladdeLinje> mange;
    for (int i = 0; i < 60003; ++i) {
        KladdeLinje l = linjer[size_t(i) % linjer.size()];
        l.bilag = QString::number(i);
        mange.push_back(l);
    }
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld(mange);
    QStringList tekst;
    ASSERT_TRUE(kladde.KladdeTilListe(tekst, optDebetKredit, false, nullptr));
    ASSERT_TRUE(kladde.SkrivKladdeFil(mappe + "kladde.dat"));
    EXPECT_TRUE(laes("kladde.dat") == TekstfilBytes(tekst));
}

// A journal saved, or opened from its file, and saved again after a change (a cell, rows inserted,
// deleted or moved, an edit taken back, another mode, a new year for a date typed without one):
// each save holds the text form of the lines as they are then, and so does a save after it with
// no change.
TEST_F(JournalTest, SavingAgainWritesEveryChangeSinceAfresh) {
    const std::vector<KladdeLinje> linjer = {
        {"01-01-2024", "17", "Husleje, januar", "Bank", "250,00", "", "1310", "I25", "", ""},
        {"02-01-2024", "18", "Salg", "Bank", "", "1.000,00", "1000", "U25", "4711", "3"},
        {"15-03", "19", "Dato uden år", "Kasse", "12,50", "", "2000", "", "", ""},
        {"04-01-2024", "20", "Gebyr", "Bank", "", "-3,00", "7220", "I25", "", "7"},
    };
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    struct Aendring {
        const char* navn;
        std::function<void(TKladde&)> goer;
    };
    const std::vector<Aendring> aendringer = {
        {"intet", [](TKladde&) {}},
        {"en tekst rettet", [](TKladde& k) { k.SaetCelle(KladdeKolTekst, 2, QStringLiteral("Salg, rettet")); }},
        {"et beløb rettet", [](TKladde& k) { k.SaetCelle(k.Kol().Kredit, 2, QStringLiteral("999,00")); }},
        {"rettet og fortrudt",
         [](TKladde& k) {
             const QString foer = k.Celle(KladdeKolTekst, 1);
             k.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Noget andet"));
             k.SaetCelle(KladdeKolTekst, 1, foer);
         }},
        {"en udfyldt række indsat",
         [](TKladde& k) {
             k.TilfoejRaekke(2, 1);
             k.SaetCelle(KladdeKolDato, 2, QStringLiteral("05-01-2024"));
             k.SaetCelle(KladdeKolTekst, 2, QStringLiteral("Indsat"));
             k.SaetCelle(k.Kol().Debet, 2, QStringLiteral("1,00"));
         }},
        {"en tom række indsat", [](TKladde& k) { k.TilfoejRaekke(1, 1); }},
        {"en række slettet", [](TKladde& k) { k.SletLinje(1); }},
        {"en række flyttet", [](TKladde& k) { k.Celler().moveRow(1, 3); }},
        {"rækker byttet to gange",
         [](TKladde& k) {
             k.Celler().moveRow(4, 1);
             k.Celler().moveRow(2, 3);
         }},
        {"rækkerne nummereret", [](TKladde& k) { k.NummererRaekker(); }},
        {"en anden bogføringsmåde", [&stille](TKladde& k) { k.SkiftBogfoeringsmaade(optAfstem, stille); }},
        {"kolonnerne sat op for en anden måde", [](TKladde& k) { k.OpsaetKladdeKolonner(optDrift); }},
        {"et nyt år", [](TKladde&) { setNowForTests(EncodeDate(2025, 3, 15)); }},
        {"alle linjer slettet", [](TKladde& k) { k.SletAlleLinjer(); }},
    };
    for (const bool aabnet : {false, true}) {
        for (const Aendring& a : aendringer) {
            SCOPED_TRACE(std::string(aabnet ? "åbnet, " : "gemt, ") + a.navn);
            setNowForTests(EncodeDate(2024, 3, 15));
            kladde.OpsaetKladdeKolonner(optDebetKredit);
            fyld(linjer);
            ASSERT_TRUE(kladde.SkrivKladdeFil(mappe + "kladde.dat"));
            if (aabnet) kladde.IndlaesKladdeFil(mappe + "kladde.dat", stille);
            a.goer(kladde);
            for (int gang = 0; gang < 2; ++gang) {
                QStringList tekst;
                ASSERT_TRUE(kladde.KladdeTilListe(tekst, kladde.Bogfoeringsmaade(), false, nullptr));
                ASSERT_TRUE(kladde.SkrivKladdeFil(mappe + "kladde.dat"));
                // A journal without a filled line (only the new line's date) is saved as no lines.
                EXPECT_EQ(laes("kladde.dat"), kladde.KladdeErTom() ? QByteArray() : TekstfilBytes(tekst))
                    << "gemt " << gang + 2 << ". gang";
            }
        }
    }
}

// A journal that cannot be saved (the disk fills up) says which file and why, by "Gem" and by
// "Gem som", and the file on the disk keeps what it held.
TEST_F(JournalTest, SavingOnAFullDiskNamesTheFileAndTheCause) {
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld({{"01-01-2024", "17", "Husleje januar", "Bank", "250,00", "", "1310", "I25", "", ""}});
    skriv("kladde.dat", "gammel\r\n");
    kladde.AktuelKladdefil = "kladde.dat";
    for (const bool som : {false, true}) {
        SCOPED_TRACE(som ? "Gem som" : "Gem");
        const test::Barneudfald u = test::KoerIBarn(false, [&] {
            const rlimit graense{16, 16};
            setrlimit(RLIMIT_FSIZE, &graense);
            ScriptetSvarer svarer;
            if (som) svarer.svarIndBoks(QStringLiteral("Maaned"));
            const bool ok = som ? kladde.GemKladdeSom(svarer) : kladde.GemKladde(svarer);
            return (QString::number(ok) + svarer.beskeder().join(u'|')).toUtf8();
        });
        ASSERT_TRUE(u.afsluttet);
        const QString fil = mappe + (som ? "Maaned.kla" : "kladde.dat");
        EXPECT_EQ(QString::fromUtf8(u.svar),
                  "0Der opstod en fejl under forsøg på at gemme kassekladden. Regnskabet er muligvis ikke "
                  "blevet gemt korrekt.\r\n\r\nFilen " +
                      fil + " kan ikke skrives: filen bliver større, end systemet tillader.");
    }
    EXPECT_EQ(laes("kladde.dat"), "gammel\r\n");
    EXPECT_FALSE(QFile::exists(mappe + "Maaned.kla"));
}

TEST_F(JournalTest, JournalSavedClosedAndOpenedAgainIsUnchanged) {
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld({{"01-01-2024", "17", "Husleje januar", "Bank", "250,00", "", "1310", "I25", "", ""},
          {"02-01-2024", "18", "Salg \"A/S\", Vejle", "Bank", "", "1.000,00", "1000", "U25", "4711", "3"},
          {"03-01-2024", "19", "", "", "", "", "", "", "", ""}});
    kladde.AktuelKladdefil = "maaned.kla";
    ASSERT_TRUE(kladde.GemKladde(stille));
    const QByteArray foer = laes("maaned.kla");

    TKladde igen;
    igen.RegnskabsMappe = mappe;
    igen.OpsaetKladdeKolonner(optDebetKredit);
    ASSERT_TRUE(igen.AabnKladde("maaned.kla", stille));
    ASSERT_EQ(igen.AntalLinjer(), 3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c < KladdeAntalKolonner; ++c)
            EXPECT_EQ(igen.Celle(c, r), kladde.Celle(c, r)) << c << "," << r;
    ASSERT_TRUE(igen.GemKladde(stille));
    EXPECT_EQ(laes("maaned.kla"), foer);
}

TEST_F(JournalTest, FileWrittenInOneModeIsSavedBackUnchangedInEveryMode) {
    for (int mode : {optAfstem, optDrift, optDebetKredit}) {
        skriv("kladde.dat", kToLinjer);
        TKladde k;
        k.RegnskabsMappe = mappe;
        k.OpsaetKladdeKolonner(mode);
        ASSERT_TRUE(k.AabnKladde("kladde.dat", stille));
        ASSERT_EQ(k.AntalLinjer(), 2);
        const KladdeKolonner kol = k.Kol();
        switch (mode) {
        case optAfstem:
            EXPECT_EQ(k.Celle(kol.Debet, 1), "-250,00");
            break;
        case optDrift:
            EXPECT_EQ(k.Celle(kol.Debet, 1), "250,00") << "seen from the account: opposite sign";
            break;
        default:
            EXPECT_EQ(k.Celle(kol.Debet, 1), "250,00");
            EXPECT_EQ(k.Celle(kol.Kredit, 1), "");
            EXPECT_EQ(k.Celle(kol.Debet, 2), "");
            EXPECT_EQ(k.Celle(kol.Kredit, 2), "1.000,00");
        }
        EXPECT_EQ(k.Celle(kol.Konto, 2), "1000");
        EXPECT_EQ(k.Celle(kol.Afstem, 2), "Bank");
        EXPECT_EQ(k.Celle(KladdeKolDato, 1), "01-01-2024");
        ASSERT_TRUE(k.GemKladde(stille));
        EXPECT_EQ(laes("kladde.dat"), kToLinjer) << "mode " << mode;
    }
}

// The exact bytes of a saved journal, line by line, for texts that must be quoted (blanks, commas,
// doubled quotes), Danish letters and the euro sign in Windows-1252; the file read back gives the
// same cells and is saved again byte for byte.
TEST_F(JournalTest, SavedFileHoldsTheExactBytesOfEachLine) {
    struct Case {
        KladdeLinje linje;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {{"01-01-2024", "17", QStringLiteral("Jensen & S\u00f8n, \u00c5lborg"), "Bank", "250,00", "", "1310", "I25", "", ""},
         "45292,17,\"Jensen & S\xf8n, \xc5lborg\",Bank,\"-250,00\",1310,I25,,0,\r\n"},
        {{"02-01-2024", "18", QStringLiteral("M\u00f8ller \"Kiosk\""), "Bank", "", "1.234,56", "3610", "", "4711", "3"},
         "45293,18,\"M\xf8ller \"\"Kiosk\"\"\",Bank,\"1.234,56\",3610,,4711,0,3\r\n"},
        {{"03-01-2024", "19", QStringLiteral("Kursgevinst 5 \u20ac"), "", "", "", "1010", "", "", ""},
         "45294,19,\"Kursgevinst 5 \x80\",,,1010,,,0,\r\n"},
        {{"04-01-2024", "20", QStringLiteral("\u00e6\u00f8\u00e5;\"x\""), "Kasse", "", "12,50", "", "", "", ""},
         "45295,20,\"\xe6\xf8\xe5;\"\"x\"\"\",Kasse,\"12,50\",,,,0,\r\n"},
    };
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    std::vector<KladdeLinje> linjer;
    QByteArray ventet;
    for (const Case& c : cases) {
        linjer.push_back(c.linje);
        ventet += c.bytes;
    }
    fyld(linjer);
    kladde.AktuelKladdefil = "bytes.kla";
    ASSERT_TRUE(kladde.GemKladde(stille));
    const QByteArray gemt = laes("bytes.kla");
    const QList<QByteArray> gemteLinjer = gemt.split('\n');
    ASSERT_EQ(gemteLinjer.size(), qsizetype(cases.size()) + 1);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(gemteLinjer[qsizetype(i)] + '\n', cases[i].bytes) << "line " << i + 1;
    EXPECT_EQ(gemt, ventet);

    TKladde igen;
    igen.RegnskabsMappe = mappe;
    igen.Opslag = kladde.Opslag;
    igen.OpsaetKladdeKolonner(optDebetKredit);
    ASSERT_TRUE(igen.AabnKladde("bytes.kla", stille));
    ASSERT_EQ(igen.AntalLinjer(), int(cases.size()));
    for (int r = 1; r <= igen.AntalLinjer(); ++r)
        for (int c = 0; c < KladdeAntalKolonner; ++c)
            EXPECT_EQ(igen.Celle(c, r), kladde.Celle(c, r)) << c << "," << r;
    EXPECT_EQ(igen.KladdeLinjeSummer, kladde.KladdeLinjeSummer);
    igen.SaetAendret(true);
    ASSERT_TRUE(igen.GemKladde(stille));
    EXPECT_EQ(laes("bytes.kla"), ventet);
}

TEST_F(JournalTest, SwitchingModeKeepsEveryAmount) {
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld({{"01-01-2024", "17", "Husleje", "Bank", "250,00", "", "1310", "I25", "", ""}});
    const TKladdeLinjeSum foer = kladde.KladdeLinjeSummer[0];
    kladde.SkiftBogfoeringsmaade(optAfstem, stille);
    EXPECT_EQ(kladde.Celle(5, 1), "-250,00");
    EXPECT_EQ(kladde.Celle(7, 1), "1310");
    EXPECT_EQ(kladde.Celle(4, 1), "Bank");
    EXPECT_EQ(kladde.KladdeLinjeSummer[0], foer) << "the digest is the same in every mode";
    kladde.SkiftBogfoeringsmaade(optDebetKredit, stille);
    EXPECT_EQ(kladde.Celle(6, 1), "250,00");
}

TEST_F(JournalTest, TextLinesAndShortLines) {
    kladde.OpsaetKladdeKolonner(optDrift);
    fyld({{"01-01-2024", "1", "første\r\nanden", "", "", "", "", "", "", ""}});
    QStringList linjer;
    ASSERT_TRUE(kladde.KladdeTilListe(linjer, optDrift, false, nullptr));
    EXPECT_EQ(linjer[0], "45292,1,\"første, anden\",,,,,,0,");

    skriv("kort.kla", "45292,5,Kort,Bank,\"-10,00\"\r\n");
    ASSERT_TRUE(kladde.AabnKladde("kort.kla", stille));
    EXPECT_EQ(kladde.Celle(kladde.Kol().Debet, 1), "10,00");
    for (int c : {kladde.Kol().Konto, kladde.Kol().Moms, KladdeKolFaktura, KladdeKolSag})
        EXPECT_EQ(kladde.Celle(c, 1), "") << c;
}

TEST_F(JournalTest, JournalOfDatesVouchersAndReconciliationAccountsIsStoredEmpty) {
    fyld({{"01-01-2024", "17", "", "Bank", "", "", "", "", "", ""},
          {"02-01-2024", "18", "", "", "", "", "", "", "", ""}});
    EXPECT_TRUE(kladde.KladdeErTom());
    ASSERT_TRUE(kladde.SkrivKladdeFil(mappe + "tom.kla"));
    EXPECT_EQ(laes("tom.kla"), QByteArray());
}

TEST_F(JournalTest, PostingLinesCarryTheLineIdAndCheckDates) {
    SkrivStatusVaerdiIMappe(mappe, "Id", "65534");
    fyld({{"01-01-2024", "1", "a", "", "1,00", "", "1000", "", "", ""},
          {"02-01-2024", "2", "b", "", "2,00", "", "1000", "", "", ""},
          {"03-01-2024", "3", "", "", "", "", "", "", "", ""}});
    QStringList linjer;
    ASSERT_TRUE(kladde.KladdeTilListe(linjer, kladde.Bogfoeringsmaade(), true, &stille));
    ASSERT_EQ(linjer.size(), 2) << "a last line without amounts is left out";
    EXPECT_TRUE(linjer[0].endsWith(",65535,"));
    EXPECT_TRUE(linjer[1].endsWith(",0,")) << "the Id wraps after 65535";

    ScriptetSvarer svarer;
    kladde.SaetCelle(KladdeKolDato, 2, "31-12-2023");
    QList<int> fejl;
    linjer.clear();
    EXPECT_FALSE(kladde.KladdeTilListe(linjer, kladde.Bogfoeringsmaade(), true, &svarer, nullptr, &fejl));
    EXPECT_EQ(fejl, QList<int>{2});
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].startsWith("Der er en fejl i datoen i kassekladdens linje 2."));
}

TEST_F(JournalTest, DigestsFollowTheCells) {
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld({{"05-01-2024", "1", "a", "bank", "1.250,00", "", "1310", "I25", "", ""},
          {"", "2", "b", "", "", "80,00", "100001", "", "", ""},
          {"06-01-2024", "3", "c", "Kasse", "100,00", "", "2000", "EUK", "", ""}});
    const auto& s = kladde.KladdeLinjeSummer;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Dag, static_cast<qint32>(EncodeDate(2024, 1, 5)));
    EXPECT_EQ(s[0].Afstemningskonto, 58000) << "the name is matched without regard to case";
    EXPECT_EQ(s[0].Konto, 1310);
    EXPECT_EQ(s[0].Beloeb, 125000);
    EXPECT_EQ(s[0].Moms, 25000);
    EXPECT_EQ(s[1].Dag, static_cast<qint32>(Today())) << "no date: today";
    EXPECT_EQ(s[1].Konto, 56000) << "a debtor gives its collective account";
    EXPECT_EQ(s[1].Beloeb, -8000);
    EXPECT_EQ(s[2].Afstemningskonto, 0);
    EXPECT_EQ(s[2].Moms, 0) << "VAT on purchases abroad is not part of the amount";

    kladde.SkiftBogfoeringsmaade(optAfstem, stille);
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, 125000);
    // A row moved by hand takes its digest along.
    kladde.Celler().moveRow(1, 3);
    kladde.LinjeFlyttet(1, 3);
    EXPECT_EQ(kladde.KladdeLinjeSummer[2].Konto, 1310);
    EXPECT_EQ(kladde.Celle(KladdeKolNr, 3), "3");
}

TEST_F(JournalTest, LeavingACellNormalisesIt) {
    ScriptetSvarer svarer;
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    fyld({{"", "1", "", "", "", "", "", "", "", ""}});
    const KladdeKolonner k = kladde.Kol();
    struct Case {
        int col;
        QString typed;
        QString debet, kredit;
    };
    const std::vector<Case> cases{
        {k.Debet, "-250", "", "250,00"},      {k.Debet, "12,5", "12,50", ""},
        {k.Kredit, "-1.234", "1.234,00", ""}, {k.Debet, "100*1,25", "125,00", ""},
        {k.Debet, "-50+20", "", "30,00"},
        // An expression that cannot be worked out stays as typed, its digits not run together.
        {k.Debet, "100/0", "100/0", ""},      {k.Kredit, "7:0", "", "7:0"},
    };
    for (const Case& c : cases) {
        kladde.SaetCelle(k.Debet, 1, "");
        kladde.SaetCelle(k.Kredit, 1, "");
        kladde.SaetCelle(c.col, 1, c.typed);
        EXPECT_TRUE(kladde.AfslutKladdecelle(c.col, 1, true, svarer)) << c.typed.toStdString();
        EXPECT_EQ(kladde.Celle(k.Debet, 1), c.debet) << c.typed.toStdString();
        EXPECT_EQ(kladde.Celle(k.Kredit, 1), c.kredit) << c.typed.toStdString();
    }
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, 0) << "an expression left as typed counts as no amount";
    kladde.SaetCelle(k.Kredit, 1, "30");
    EXPECT_TRUE(kladde.AfslutKladdecelle(k.Kredit, 1, true, svarer));
    EXPECT_EQ(kladde.KladdeLinjeSummer[0].Beloeb, -3000) << "the digest follows the last amount";

    kladde.SaetCelle(k.Debet, 1, "99999999999999999");
    QString fejl;
    EXPECT_FALSE(kladde.AfslutKladdecelle(k.Debet, 1, true, svarer, &fejl));
    EXPECT_EQ(fejl, "Linje 1: Der kan ikke bogføres enkeltbeløb større end ±922.337.203.685.477,58.");
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "99999999999999999") << "the cell keeps its text";
    // Left again without an edit it was told of already: it passes, its text kept, no message.
    fejl.clear();
    const qsizetype beskeder = svarer.beskeder().size();
    EXPECT_TRUE(kladde.AfslutKladdecelle(k.Debet, 1, false, svarer, &fejl));
    EXPECT_TRUE(fejl.isEmpty());
    EXPECT_EQ(svarer.beskeder().size(), beskeder);
    EXPECT_EQ(kladde.Celle(k.Debet, 1), "99999999999999999");

    kladde.SaetCelle(KladdeKolDato, 1, "5");
    kladde.AfslutKladdecelle(KladdeKolDato, 1, true, svarer);
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 1), "05-03-2024") << "the 5th of the reference month";
}

// A typed character the journal's file (Windows-1252) cannot hold is refused where it was typed,
// naming the column, the line and the character; the cell keeps its text. Before, it was saved as
// "?". Its own letters and signs pass.
TEST_F(JournalTest, ACharacterTheFileCannotHoldIsRefusedInItsCell) {
    ScriptetSvarer svarer;
    fyld({{"", "1", "", "", "", "", "", "", "", ""}, {"", "1", "", "", "", "", "", "", "", ""}});
    const QString titel = kladde.Celle(KladdeKolTekst, 0).trimmed();
    kladde.SaetCelle(KladdeKolTekst, 2, QString::fromUtf8("\u0141ódź"));
    QString fejl;
    EXPECT_FALSE(kladde.AfslutKladdecelle(KladdeKolTekst, 2, true, svarer, &fejl));
    EXPECT_EQ(fejl, "Feltet \"" + titel + QString::fromUtf8("\" i linje 2 må ikke indeholde tegnet \"\u0141\", som "
                                                           "Kvistborgs filer ikke kan gemme."));
    EXPECT_EQ(svarer.beskeder(), QStringList{fejl});
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 2), QString::fromUtf8("\u0141ódź"));
    kladde.SaetCelle(KladdeKolTekst, 2, QString::fromUtf8("Æble € – “ok”"));
    EXPECT_TRUE(kladde.AfslutKladdecelle(KladdeKolTekst, 2, true, svarer));
}

TEST_F(JournalTest, UnsavedSingleLineIsNotDroppedWithoutAsking) {
    fyld({{"01-01-2024", "1", "Eneste linje", "", "10,00", "", "1000", "", "", ""}});
    kladde.SaetAendret(true);
    {
        ScriptetSvarer svarer;
        svarer.svar(IDCANCEL);
        EXPECT_FALSE(kladde.NyKladde(svarer));
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_EQ(svarer.beskeder()[0], "Ønsker du at gemme ændringerne i kassekladden?");
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), "Eneste linje") << "Cancel keeps the line";
    }
    {
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        kladde.AktuelKladdefil = "kladde.dat";
        EXPECT_TRUE(kladde.NyKladde(svarer));
        EXPECT_TRUE(laes("kladde.dat").contains("Eneste linje")) << "Yes saves the line first";
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), "");
    }
    {
        // Nothing but a date and a voucher: nothing to lose, no question.
        ScriptetSvarer svarer;
        kladde.SaetAendret(true);
        EXPECT_TRUE(kladde.NyKladde(svarer));
        EXPECT_TRUE(svarer.beskeder().isEmpty());
    }
    {
        // Four lines made by "Tilføj linje" alone, each with its date and voucher number: two lines
        // or more are asked about, and Cancel keeps them.
        fyld({{"01-01-2024", "1", "", "", "", "", "", "", "", ""},
              {"01-01-2024", "2", "", "", "", "", "", "", "", ""},
              {"01-01-2024", "3", "", "", "", "", "", "", "", ""},
              {"01-01-2024", "4", "", "", "", "", "", "", "", ""}});
        kladde.SaetAendret(true);
        ScriptetSvarer svarer;
        svarer.svar(IDCANCEL);
        EXPECT_FALSE(kladde.NyKladde(svarer));
        EXPECT_EQ(svarer.beskeder(), QStringList{"Ønsker du at gemme ændringerne i kassekladden?"});
        EXPECT_EQ(kladde.AntalLinjer(), 4);
    }
}

// The fresh line of a new journal, or of one that posting emptied, is dated as a new line is.
TEST_F(JournalTest, FreshLineGetsTheDefaultDate) {
    ASSERT_TRUE(kladde.NyKladde(stille));
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 1), "15-03-2024");
    // "Start med dato for sidst bogførte post": the date of the last posted line.
    kladde.Indstillinger.DatoSidstePost = true;
    SkrivStatusVaerdiIMappe(mappe, "PostDato", "28-02-2024");
    kladde.ToemKladde();
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 1), "28-02-2024");
    // A closed set: its period end.
    kladde.Indstillinger.DatoSidstePost = false;
    kladde.RegnskabAfsluttet = true;
    kladde.ToemKladde();
    EXPECT_EQ(kladde.Celle(KladdeKolDato, 1), "31-12-2024");
    EXPECT_TRUE(kladde.KladdeErTom()) << "a date alone is no content";
}

TEST_F(JournalTest, SaveAsNamesTheJournalAndBindsItsSeries) {
    kladde.HentKladdeliste();
    kladde.Opslag.VaelgBilagsnummerserie = [](bool ny, qint64& start) {
        EXPECT_TRUE(ny);
        start = 3000;
        return 3;
    };
    ASSERT_TRUE(kladde.NyKladde(stille));
    EXPECT_EQ(kladde.Kladdeliste, (QStringList{" ", "Standard"}));
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), "3000");
    kladde.SaetCelle(KladdeKolTekst, 1, "Første");
    kladde.SaetAendret(true);

    ScriptetSvarer svarer;
    svarer.svarIndBoks(QString("Bank/2"));
    EXPECT_FALSE(kladde.GemKladde(svarer));
    EXPECT_EQ(svarer.beskeder(), QStringList{"Skabelonen kunne ikke gemmes, specialtegn er ikke tilladt!"});
    svarer.svarIndBoks(QString("Standard"));
    EXPECT_FALSE(kladde.GemKladde(svarer));
    svarer.svarIndBoks(QString("Bank"));
    ASSERT_TRUE(kladde.GemKladde(svarer));
    EXPECT_EQ(kladde.AktuelKladdefil, "Bank.kla");
    EXPECT_FALSE(kladde.Aendret());
    EXPECT_EQ(kladde.Kladdeliste, (QStringList{"Bank", "Standard"})) << "the choice stays sorted";
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "BS_Bank"), "3");
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "BS3_SidsteNr"), "3000");
    EXPECT_EQ(kladde.KladdeVisningsnavn(), "kassekladden \"Bank\"");

    kladde.HentKladdeliste();
    EXPECT_EQ(kladde.Kladdeliste, (QStringList{"Bank", "Standard"}));
    kladde.SletKladdeFil("Bank.kla", svarer);
    EXPECT_FALSE(QFile::exists(mappe + "Bank.kla"));
    EXPECT_EQ(kladde.AktuelKladdefil, "kladde.dat");
    EXPECT_EQ(kladde.Kladdeliste, QStringList{"Standard"});
    kladde.SletKladdeFil("kladde.dat", svarer); // never deleted
}

// A journal's name may hold "=", where status.dat's lines are split: the series it was saved with
// reads back, beside a journal whose name is the part before the "=", and it is written as one line
// however often it is saved. A line an earlier version wrote for such a name ("BS_Maaned=Juni=2")
// reads as it stands, and so do the keys of names without "=".
TEST_F(JournalTest, ANameWithAnEqualsSignKeepsItsSeries) {
    kladde.HentKladdeliste();
    const auto gemSom = [&](const QString& navn, int serie) {
        kladde.Opslag.VaelgBilagsnummerserie = [serie](bool, qint64& start) {
            start = serie * 1000;
            return serie;
        };
        ASSERT_TRUE(kladde.NyKladde(stille));
        kladde.SaetCelle(KladdeKolTekst, 1, navn);
        ScriptetSvarer svarer;
        svarer.svarIndBoks(navn);
        svarer.svar(IDYES); // overwrite, when saved again
        ASSERT_TRUE(kladde.GemKladdeSom(svarer)) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_TRUE(QFile::exists(mappe + navn + ".kla"));
    };
    const std::vector<std::pair<QString, int>> navne = {
        {"Maaned", 3}, {"Maaned=Juni", 2}, {"=", 4}, {"a=", 5}, {"=b", 6}, {"x==y=z", 7}};
    for (const auto& [navn, serie] : navne)
        gemSom(navn, serie);
    gemSom("Maaned=Juni", 2); // saved again
    for (const auto& [navn, serie] : navne) {
        SCOPED_TRACE(navn.toStdString());
        EXPECT_EQ(kladde.SerieForKladde(navn), serie);
        ASSERT_TRUE(kladde.AabnKladde(navn + ".kla", stille));
        EXPECT_EQ(kladde.AktuelBilagsserie, serie);
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), navn);
    }
    const QStringList status = NavnVaerdiListe::laes(mappe + "status.dat").linjer();
    EXPECT_EQ(status.filter(QRegularExpression("^BS_Maaned=Juni=")), QStringList{"BS_Maaned=Juni=2"});
    EXPECT_EQ(status.filter(QRegularExpression("^BS_Maaned=")).size(), 2);

    // Written by an earlier version, with the keys of other names around it.
    skriv("status.dat", "BS_Bank=2\r\nBS_Kvartal=Q1=3\r\nBS_Kvartal=4\r\n");
    EXPECT_EQ(kladde.SerieForKladde("Bank"), 2);
    EXPECT_EQ(kladde.SerieForKladde("Kvartal=Q1"), 3);
    EXPECT_EQ(kladde.SerieForKladde("Kvartal"), 4);
    EXPECT_EQ(kladde.SerieForKladde("Kvartal=Q2"), 1);
}

// A name longer than a file name can be is refused with what is wrong and the limit, and nothing is
// written; the longest name that fits is saved. Letters outside a-z fill more than one byte. The
// limit is the file's name "<name>.kla" as long as the folder allows (the save's copy beside it has
// a short name of its own); before, names 7 bytes short of it were refused.
TEST_F(JournalTest, ANameTooLongForAFileIsRefusedWithTheLimit) {
    const qsizetype hoejst = ::pathconf(QFile::encodeName(mappe).constData(), _PC_NAME_MAX) - 4;
    ASSERT_GT(hoejst, 100);
    struct Sag {
        QString navn;
        bool gemmes;
    };
    const std::vector<Sag> sager = {
        {QString(hoejst + 1, u'k'), false},
        {QString(hoejst / 2 + 1, u'\u00e6'), false},
        {QString(255, u'k'), false},
        {QString(hoejst, u'k'), true},
        {QString(hoejst / 2, u'\u00f8'), true},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.navn.size());
        kladde.HentKladdeliste();
        kladde.SaetAendret(false);
        ASSERT_TRUE(kladde.NyKladde(stille));
        kladde.SaetCelle(KladdeKolTekst, 1, "Linje");
        kladde.SaetAendret(true);
        ScriptetSvarer svarer;
        svarer.svarIndBoks(sag.navn);
        EXPECT_EQ(kladde.GemKladdeSom(svarer), sag.gemmes);
        EXPECT_EQ(QFile::exists(mappe + sag.navn + ".kla"), sag.gemmes);
        if (sag.gemmes) {
            EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'|').toStdString();
            EXPECT_EQ(kladde.SerieForKladde(sag.navn), 1);
            continue;
        }
        EXPECT_EQ(svarer.beskeder(),
                  QStringList{QString("Kassekladdens navn er for langt: det fylder %1 byte, men må højst fylde %2 "
                                      "byte (et bogstav fylder 1 byte, æ, ø og å fylder 2).")
                                  .arg(QFile::encodeName(sag.navn).size())
                                  .arg(hoejst)});
        EXPECT_EQ(svarer.spurgt().back().titel, "Fejl");
        EXPECT_TRUE(kladde.Aendret());
        EXPECT_EQ(kladde.AktuelKladdefil, "");
    }
}

// A name the journal's file or its series key in status.dat (Windows-1252) cannot hold is refused
// with what is wrong, and nothing in the folder changes: before, a blank name was saved as " .kla",
// which never opened again, and a name with a leading point failed with a message of a damaged set.
// The names that can be held are saved and keep their series, "kladde" too (it was read as
// "Standard", series 1).
TEST_F(JournalTest, ANameItsFileOrSeriesKeyCannotHoldIsRefusedWithWhatIsWrong) {
    const QString navnet = QStringLiteral("Kassekladdens navn ");
    const std::vector<std::pair<QString, QString>> afviste = {
        {" ", navnet + "skal indeholde andet end mellemrum."},
        {"   ", navnet + "skal indeholde andet end mellemrum."},
        {".skjult", navnet + "må ikke begynde med tegnet \".\"."},
        {"a\\b", "Skabelonen kunne ikke gemmes, specialtegn er ikke tilladt!"},
        {"Kasse\t2", navnet + "må ikke indeholde styretegnet med koden 9."},
        {"Kasse\n2", navnet + "må ikke indeholde styretegnet med koden 10."},
        // The code page's undefined bytes come back as C1 control characters.
        {QString::fromUtf8("c1\u0081z"), navnet + "må ikke indeholde styretegnet med koden 129."},
        {QString::fromUtf8("c1\u009dz"), navnet + "må ikke indeholde styretegnet med koden 157."},
        {QString::fromUtf8("Kasse \u03a9"),
         navnet + QString::fromUtf8("må ikke indeholde tegnet \"\u03a9\", som Kvistborgs filer ikke kan gemme.")},
        {QString::fromUtf8("Kasse \U0001F600"),
         navnet + QString::fromUtf8("må ikke indeholde tegnet \"\U0001F600\", som Kvistborgs filer ikke kan gemme.")},
        // The journal "Standard" is "kladde.dat"; another spelling of it would stand beside it.
        {"STANDARD", navnet + "kan ikke være \"Standard\", som Kvistborg selv bruger."},
    };
    kladde.HentKladdeliste();
    SkrivStatusVaerdiIMappe(mappe, "Bilagsnr", "0");
    for (const auto& [navn, besked] : afviste) {
        SCOPED_TRACE(navn.toStdString());
        const QStringList foer = QDir(mappe).entryList(QDir::Files | QDir::Hidden);
        const QByteArray status = laes("status.dat");
        ASSERT_TRUE(kladde.NyKladde(stille));
        kladde.SaetCelle(KladdeKolTekst, 1, "Linje");
        kladde.SaetAendret(true);
        ScriptetSvarer svarer;
        svarer.svarIndBoks(navn);
        EXPECT_FALSE(kladde.GemKladdeSom(svarer));
        EXPECT_EQ(svarer.beskeder(), QStringList{besked});
        EXPECT_EQ(svarer.spurgt().back().titel, "Fejl");
        EXPECT_EQ(QDir(mappe).entryList(QDir::Files | QDir::Hidden), foer);
        EXPECT_EQ(laes("status.dat"), status);
        EXPECT_TRUE(kladde.Aendret());
        kladde.SaetAendret(false);
    }
    // Held by the file and by Windows-1252; blanks at the ends are taken off, so a name never
    // stands beside itself in the choice with a blank more.
    struct Gemt {
        QString skrevet, navn;
        int serie;
    };
    const std::vector<Gemt> gemte = {{QString::fromUtf8("Kasse \u20ac \u00e6\u00f8\u00e5"),
                                      QString::fromUtf8("Kasse \u20ac \u00e6\u00f8\u00e5"), 4},
                                     {"kladde", "kladde", 3},
                                     {" Kasse. ", "Kasse.", 5}};
    for (const auto& [skrevet, navn, serie] : gemte) {
        SCOPED_TRACE(skrevet.toStdString());
        kladde.Opslag.VaelgBilagsnummerserie = [n = serie](bool, qint64& start) {
            start = n * 1000;
            return n;
        };
        ASSERT_TRUE(kladde.NyKladde(stille));
        kladde.SaetCelle(KladdeKolTekst, 1, navn);
        kladde.SaetAendret(true);
        ScriptetSvarer svarer;
        svarer.svarIndBoks(skrevet);
        ASSERT_TRUE(kladde.GemKladdeSom(svarer)) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(kladde.Kladdeliste.count(navn), 1);
        ASSERT_TRUE(kladde.AabnKladde("kladde.dat", stille));
        ASSERT_TRUE(kladde.AabnKladde(navn + ".kla", stille));
        EXPECT_EQ(kladde.AktuelBilagsserie, serie);
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), navn);
        EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), QString::number(serie * 1000));
    }
}

// "Gem som" under the name of another journal in other letter case is the file the save would
// replace: it asks, as for the same spelling. "Nej" leaves every file as it was; "Ja" replaces that
// journal's lines, which keeps its own spelling and its place in the choice, with the series chosen
// for the copy. Before, nothing was asked, and the journal's lines and series were replaced.
TEST_F(JournalTest, SavingUnderAJournalsNameInOtherLetterCaseAsksFirst) {
    struct Sag {
        QString gammel, ny;
        int svar;
    };
    const Sag sager[] = {
        {"Kasse", "KASSE", IDNO},
        {"Kasse", "KASSE", IDYES},
        {QString::fromUtf8("\u00e6ble"), QString::fromUtf8("\u00c6BLE"), IDNO},
        {QString::fromUtf8("\u00e6ble"), QString::fromUtf8("\u00c6BLE"), IDYES},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE((sag.ny + (sag.svar == IDYES ? " Ja" : " Nej")).toStdString());
        for (const QString& f : QDir(mappe).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(mappe + f));
        skriv(sag.gammel + ".kla", "45292,3001,Gammel,,\"1,00\",1000,,,0,\r\n");
        skriv("status.dat", ("BS_" + sag.gammel + "=3\r\nBS3_SidsteNr=3001\r\n").toLatin1());
        skriv("Andet.kla", "45292,17,Anden,,\"2,00\",1000,,,0,\r\n");
        kladde.HentKladdeliste();
        kladde.SaetAendret(false);
        ASSERT_TRUE(kladde.AabnKladde("Andet.kla", stille));
        kladde.SaetCelle(KladdeKolTekst, 1, "Ny");
        kladde.SaetAendret(true);
        kladde.Opslag.VaelgBilagsnummerserie = [](bool, qint64& start) {
            start = 7000;
            return 7;
        };
        const QStringList filerFoer = QDir(mappe).entryList(QDir::Files);
        const QByteArray gammelFoer = laes(sag.gammel + ".kla"), statusFoer = laes("status.dat");

        ScriptetSvarer svarer;
        svarer.svarIndBoks(sag.ny);
        svarer.svar(sag.svar);
        EXPECT_EQ(kladde.GemKladdeSom(svarer), sag.svar == IDYES);
        ASSERT_EQ(svarer.spurgt().size(), 2u);
        EXPECT_EQ(svarer.spurgt()[1].tekst,
                  "Der findes allerede en kassekladde med navnet \"" + sag.ny + "\". Ønsker du at overskrive den?");
        EXPECT_EQ(svarer.spurgt()[1].titel, "Advarsel");
        EXPECT_EQ(QDir(mappe).entryList(QDir::Files), filerFoer) << "no file of the other spelling";
        EXPECT_EQ(kladde.Kladdeliste.size(), 3);
        EXPECT_TRUE(kladde.Kladdeliste.contains(sag.gammel));
        if (sag.svar == IDNO) {
            EXPECT_EQ(laes(sag.gammel + ".kla"), gammelFoer);
            EXPECT_EQ(laes("status.dat"), statusFoer);
            EXPECT_EQ(kladde.AktuelKladdefil, "Andet.kla");
            EXPECT_TRUE(kladde.Aendret());
            continue;
        }
        EXPECT_EQ(kladde.AktuelKladdefil, sag.gammel + ".kla");
        EXPECT_TRUE(laes(sag.gammel + ".kla").contains(",Ny,"));
        EXPECT_EQ(kladde.SerieForKladde(sag.gammel), 7);
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "BS7_SidsteNr"), "7000");
    }
}

// "Kasse " beside "Kasse" is that journal: the blanks at the ends are no part of a name, so "Gem
// som" asks before replacing it ("Nej" writes nothing) and never makes a second file and series key
// that look the same in the choice. Before, "Kasse .kla" and "BS_Kasse " were written beside it.
TEST_F(JournalTest, ANameWithBlanksAtItsEndsIsTheJournalWithout) {
    skriv("Kasse.kla", "45292,3001,Gammel,,\"1,00\",1000,,,0,\r\n");
    kladde.HentKladdeliste();
    ASSERT_TRUE(kladde.NyKladde(stille));
    kladde.SaetCelle(KladdeKolTekst, 1, "Ny");
    kladde.SaetAendret(true);
    const QStringList foer = QDir(mappe).entryList(QDir::Files);
    ScriptetSvarer svarer;
    svarer.svarIndBoks(" Kasse ");
    svarer.svar(IDNO);
    EXPECT_FALSE(kladde.GemKladdeSom(svarer));
    EXPECT_EQ(svarer.beskeder(),
              QStringList{"Der findes allerede en kassekladde med navnet \"Kasse\". Ønsker du at overskrive den?"});
    EXPECT_EQ(QDir(mappe).entryList(QDir::Files), foer);
    EXPECT_EQ(kladde.Kladdeliste, (QStringList{" ", "Kasse", "Standard"}));
}

// A journal is found by its name whatever its letter case on every road: the choice, the read and
// the save find one file. A journal "Nul" read from a file with a NUL line is moved aside and shows
// its two real lines; "Gem som" "NUL" is that journal of the choice and asks ("Nej" writes nothing),
// and "Ja" keeps one entry, which opens the two lines again; a line typed and saved is the third.
// Before, "NUL" was written with no question beside the choice's "Nul", which then opened empty, and
// one typed line saved replaced "NUL.kla": the two real lines were gone. A file of the name in
// other letter case (from another system) is the journal the choice names, read and saved in place.
TEST_F(JournalTest, AJournalIsFoundByItsNameWhateverItsCaseOnEveryRoad) {
    const QByteArray toLinjer = "45292,1,En,,\"1,00\",1000,,,0,\r\n45293,2,To,,\"2,00\",1000,,,0,\r\n";
    const auto linjer = [&] {
        QStringList l;
        for (int r = 1; r <= kladde.AntalLinjer(); ++r)
            l << kladde.Celle(KladdeKolTekst, r);
        return l;
    };
    const auto nulFiler = [&] { return QDir(mappe).entryList({"*.kla"}, QDir::Files); };
    for (const int svar : {IDNO, IDYES}) {
        SCOPED_TRACE(svar == IDYES ? "Ja" : "Nej");
        for (const QString& f : QDir(mappe).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(mappe + f));
        skriv("Nul.kla", "45292,1,En,,\"1,00\",1000,,,0,\r\n" + QByteArray(4, '\0') +
                             "\r\n45293,2,To,,\"2,00\",1000,,,0,\r\n");
        kladde.HentKladdeliste();
        kladde.SaetAendret(false);
        ASSERT_TRUE(kladde.AabnKladde("kladde.dat", stille));
        ASSERT_TRUE(kladde.AabnKladde("Nul.kla", stille));
        ASSERT_EQ(linjer(), (QStringList{"En", "To"}));
        ASSERT_TRUE(nulFiler().isEmpty()) << "moved aside";
        ASSERT_EQ(kladde.Kladdeliste, (QStringList{"Nul", "Standard"}));

        ScriptetSvarer svarer;
        svarer.svarIndBoks("NUL");
        svarer.svar(svar);
        EXPECT_EQ(kladde.GemKladdeSom(svarer), svar == IDYES);
        ASSERT_EQ(svarer.spurgt().size(), 2u) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(svarer.spurgt()[1].tekst,
                  "Der findes allerede en kassekladde med navnet \"NUL\". Ønsker du at overskrive den?");
        EXPECT_EQ(kladde.Kladdeliste, (QStringList{"Nul", "Standard"}));
        if (svar == IDNO) {
            EXPECT_TRUE(nulFiler().isEmpty());
            EXPECT_TRUE(kladde.Aendret());
            continue;
        }
        EXPECT_EQ(nulFiler(), QStringList{"Nul.kla"});
        EXPECT_EQ(laes("Nul.kla"), toLinjer);
        ASSERT_TRUE(kladde.AabnKladde("kladde.dat", stille));
        ASSERT_TRUE(kladde.AabnKladde(kladde.Kladdeliste.first() + ".kla", stille));
        EXPECT_EQ(linjer(), (QStringList{"En", "To"}));
        kladde.Celler().setRowCount(4);
        kladde.SaetCelle(KladdeKolTekst, 3, "Tre");
        kladde.SaetAendret(true);
        ASSERT_TRUE(kladde.GemKladde(svarer));
        EXPECT_EQ(nulFiler(), QStringList{"Nul.kla"});
        EXPECT_EQ(LaesTekstfil(mappe + "Nul.kla").size(), 3);
    }

    // The choice says "Nul", the file is "NUL.kla": it is read, and saved where it is.
    for (const QString& f : QDir(mappe).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(mappe + f));
    skriv("Nul.kla", toLinjer);
    kladde.HentKladdeliste();
    ASSERT_TRUE(QFile::rename(mappe + "Nul.kla", mappe + "NUL.kla"));
    kladde.SaetAendret(false);
    ASSERT_TRUE(kladde.AabnKladde("Nul.kla", stille));
    EXPECT_EQ(linjer(), (QStringList{"En", "To"}));
    EXPECT_EQ(kladde.AktuelKladdefil, "NUL.kla");
    EXPECT_EQ(kladde.Kladdeliste, (QStringList{"NUL", "Standard"}));
    EXPECT_EQ(kladde.ValgtKladde, "NUL");
    kladde.SaetCelle(KladdeKolTekst, 1, "Et");
    kladde.SaetAendret(true);
    ASSERT_TRUE(kladde.GemKladde(stille));
    EXPECT_EQ(nulFiler(), QStringList{"NUL.kla"});
    EXPECT_EQ(LaesTekstfil(mappe + "NUL.kla").size(), 2);
    EXPECT_TRUE(laes("NUL.kla").contains(",Et,"));
}

TEST_F(JournalTest, SeriesProposals) {
    kladde.HentKladdeliste();
    kladde.ValgtKladde = "Standard";
    // A series never used starts at series x 1000.
    EXPECT_EQ(kladde.SidsteBilagsnrISerie(3, true), 2999);
    EXPECT_EQ(kladde.SidsteBilagsnrISerie(10, true), 9999);
    // Series 1 of a new set: nothing yet; the loaded empty Standard journal starts at 1.
    EXPECT_EQ(kladde.SidsteBilagsnrISerie(1, true), 0);
    kladde.AabnKladde("kladde.dat", stille);
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), "1");
    // "Sidste bilagsnr." of the set stands in for series 1.
    SkrivStatusVaerdiIMappe(mappe, "Bilagsnr", "500");
    EXPECT_EQ(kladde.SidsteBilagsnrISerie(1, true), 500);
    // The last posted number of a series counts.
    SkrivStatusVaerdiIMappe(mappe, "BSBogf4_SidsteNr", "4020");
    EXPECT_EQ(kladde.SidsteBilagsnrISerie(4, true), 4020);
    // The stored last number wins when present.
    SkrivStatusVaerdiIMappe(mappe, "BS4_SidsteNr", "4100");
    EXPECT_EQ(kladde.SidsteBilagsnrISerie(4, true), 4100);
}

TEST_F(JournalTest, SavedJournalOfTheSameSeriesCountsBeforePosting) {
    skriv("A.kla", "45292,2009,x,,\"1,00\",1000,,,0,\r\n45292,2010,y,,\"-1,00\",1000,,,0,\r\n");
    skriv("B.kla", "");
    SkrivStatusVaerdiIMappe(mappe, "BS_A", "2");
    SkrivStatusVaerdiIMappe(mappe, "BS_B", "2");
    kladde.HentKladdeliste();
    ASSERT_TRUE(kladde.AabnKladde("B.kla", stille));
    EXPECT_EQ(kladde.AktuelBilagsserie, 2);
    EXPECT_EQ(kladde.Celle(KladdeKolBilag, 1), "2011");
}

TEST_F(JournalTest, VoucherNumbersOfNewLinesAndEditedCells) {
    fyld({{"01-01-2024", "1005", "a", "", "100,00", "", "1000", "", "", ""}});
    kladde.SidsteBilagsnr = 1005;
    kladde.RedigeretBilagsnr = 1005;
    // The journal does not balance yet: the next line repeats the number.
    EXPECT_EQ(kladde.NaesteBilagsnr("1005", false), "1005");
    kladde.SaetCelle(kladde.Kol().Konto, 1, "");
    kladde.GenopbygLinjeSummer();
    // An amount without account and account lines balance each other... here nothing is left.
    fyld({{"01-01-2024", "1005", "a", "", "100,00", "", "1000", "", "", ""},
          {"01-01-2024", "1005", "b", "", "", "100,00", "1100", "", "", ""}});
    EXPECT_EQ(kladde.KladdeDifference(), 0);
    EXPECT_EQ(kladde.NaesteBilagsnr("1005", false), "1006");
    EXPECT_EQ(kladde.SidsteBilagsnr, 1006);

    kladde.Indstillinger.GentagBilagNr = true;
    EXPECT_EQ(kladde.NaesteBilagsnr("1006", false), "1006");
    EXPECT_EQ(kladde.NaesteBilagsnr("1006", true), "1007");
    kladde.Indstillinger.GentagBilagNr = false;

    // Changing the last number from 1007 to 1003 recomputes: the highest number found.
    kladde.SaetCelle(KladdeKolBilag, 2, "1007");
    kladde.SidsteBilagsnr = 1007;
    kladde.RedigeretBilagsnr = 1007;
    kladde.SaetCelle(KladdeKolBilag, 2, "1003");
    kladde.BilagsnrRettet("1003");
    EXPECT_EQ(kladde.SidsteBilagsnr, 1005);
    kladde.BilagsnrRettet("2000");
    EXPECT_EQ(kladde.SidsteBilagsnr, 2000);

    // The series' last number is the highest a voucher can have: no number beyond it is proposed.
    kladde.SidsteBilagsnr = 4294967293LL;
    EXPECT_EQ(kladde.NaesteBilagsnr("", true), "4294967294");
    EXPECT_TRUE(kladde.BilagsserieOpbrugt());
    EXPECT_EQ(kladde.NaesteBilagsnr("4294967294", true), "");
    EXPECT_EQ(kladde.SidsteBilagsnr, 4294967294LL);
}

TEST_F(JournalTest, RegisterWarnsAboutPostedVoucherNumbers) {
    auto post = [&](int konto, quint32 bilag, quint32 nr) { test::PosterBilag(mappe, konto, bilag, nr); };
    post(1000, 12, 1);
    post(1000, 7, 2);
    post(1100, 100, 3);
    post(1100, 7, 4);
    fyld({{"01-01-2024", "7", "a", "", "1,00", "", "1000", "", "", ""},
          {"01-01-2024", "8", "b", "", "1,00", "", "1000", "", "", ""},
          {"01-01-2024", "12", "c", "", "1,00", "", "1000", "", "", ""}});
    QString advarsel;
    TjekGenbrugteBilagsnr(mappe, kladde, advarsel, {1000, 1100}, 1);
    EXPECT_EQ(laes("bilagsnr.dat"), "100\r\n7\r\n") << "sorted as text, posting 1 is before the closing";
    EXPECT_EQ(advarsel, "Linje 1: Bilagsnr. 7 er anvendt på en tidligere bogført post i regnskabet.\r\n");
    OpdaterBilagsnrRegister(mappe, kladde);
    EXPECT_EQ(laes("bilagsnr.dat"), "100\r\n12\r\n7\r\n8\r\n");
}

// A new user's journal takes the defaults the settings dialog shows and writes: the settings
// catalogue is the one place they are given.
TEST(KladdeIndstillingerTest, DefaultsAreTheSettingsCatalogues) {
    test::TempEnvironment env;
    const TRegIni tom(env.root() + QStringLiteral("tom.ini"));
    const TKladdeIndstillinger s = TKladdeIndstillinger::Laes(tom);
    const TKladdeIndstillinger struktur;
    std::map<QString, QString> standard;
    for (const Indstilling& i : IndstillingsKatalog(env.dataFolder(), QString())) standard[i.noegle] = i.standard;
    const std::pair<const char*, bool> flag[] = {
        {"GentagBilagNr", s.GentagBilagNr}, {"GentagAfstem", s.GentagAfstem},
        {"AutoStdTekster", s.AutoStdTekster}, {"DatoSidstePost", s.DatoSidstePost},
        {"MomsKol", s.MomsKol},           {"FakturaKol", s.FakturaKol},
        {"SagKol", s.SagKol},
    };
    for (const auto& [noegle, vaerdi] : flag)
        EXPECT_EQ(vaerdi ? "1" : "0", standard.at(QString::fromLatin1(noegle))) << noegle;
    EXPECT_EQ(QString::number(s.Kladdelayout), standard.at(QStringLiteral("Kladdelayout")));
    EXPECT_TRUE(struktur.GentagAfstem) << "a journal that never read the settings repeats it too";
}

// The VAT return (the period's change of the VAT and duty accounts in whole kroner, a small opening
// left by a settlement ignored) and the VAT per account (the VAT of every account's postings,
// per department), read from posting files of a set folder.
#include <QDir>
#include <QFile>
#include <functional>
#include <limits>
#include <map>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "platform/reg_ini.h"
#include "reports/printout_columns.h"
#include "reports/report_kinds.h"
#include "reports/vat_return.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

const QChar kMomsStreg(0x2014);

// Two Drift accounts of departments A and B, one of A without VAT, a sum, the two VAT accounts and
// a duty account.
const char* const kMomsKontoplan = "1000,Salg,Drift,U25,,,A,,,1,0\r\n"
                                   "1100,Renter,Drift,,,,A,,,1,0\r\n"
                                   "2000,Vareforbrug,Drift,I25,,,B,,,1,0\r\n"
                                   "2999,Resultat,Sum,,1000,,,,,1,0\r\n"
                                   "14000,Salgsmoms,Status,,,,,,,1,0\r\n"
                                   "14100,Købsmoms,Status,,,,,,,1,0\r\n"
                                   "14200,Olieafgift,Status,,,,,,,1,0\r\n";

class MomsangivelseTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNowForTests(EncodeDate(2024, 5, 2) + EncodeTime(9, 15, 0));
        mappe = env.root() + QStringLiteral("saet/");
        QDir().mkpath(mappe);
        env.writeFile(QStringLiteral("saet/kontoplan.dat"), toAnsi(QString::fromUtf8(kMomsKontoplan)));
        kontoplan.indlaes(mappe + QStringLiteral("kontoplan.dat"));
        // Three codes post to 14000 (two rates of one and a second code), one to 14100; the duty
        // list holds an entry that is no number.
        const auto linje = [](const char* kode, const char* konto) {
            MomsLinje l;
            l.kode = QString::fromLatin1(kode);
            l.konto = QString::fromLatin1(konto);
            return l;
        };
        egenskaber.Moms.linjer = {linje("I25", "14100"), linje("U25", "14000"), linje("U25", "14000"),
                                  linje("EU", "14000")};
        egenskaber.AfgiftKonti = {{QStringLiteral("Olie"), QStringLiteral("14200")},
                                  {QStringLiteral("Forkert"), QStringLiteral("abc")}};
        kilde.Mappe = mappe;
        kilde.Regnskabsnavn = QStringLiteral("Testfirma");
        kilde.Egenskaber = &egenskaber;
        kilde.Kontoplanen = &kontoplan;
    }
    void TearDown() override { setNowForTests(std::nullopt); }

    // Posts beloeb (and moms) on the day to the account's file, after the account's earlier ones.
    void poster(qint64 konto, double dag, qint64 beloeb, qint64 moms = 0) {
        TPostering p;
        p.Dato = dag;
        p.Konto = qint32(konto);
        p.Beloeb = beloeb;
        p.Moms = moms;
        TPosteringsListe& liste = posteringer[konto];
        liste.push_back(p);
        SkrivPosteringsfil(liste, PosteringsfilNavn(konto, mappe));
    }

    std::map<qint64, TPosteringsListe> posteringer;
    test::TempEnvironment env;
    QString mappe;
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    TMomsrapportKilde kilde;
    const double fra = EncodeDate(2024, 1, 1);
    const double til = EncodeDate(2024, 3, 31);
};

TEST_F(MomsangivelseTest, AccountsOnceSortedAndTheDutyTotalOfWholeKroner) {
    // 14000: an opening of -0,75 left by the last settlement is ignored, so the period amount is the
    // whole closing balance -10,50. 14100: an opening of 500,00 counts; 1.234,99 in the period, the
    // last of it on the period's last day. 14200: only a posting of the day after the period.
    poster(14000, fra - 1, -75);
    poster(14000, fra + 10, -975);
    poster(14100, fra - 5, 50000);
    poster(14100, fra + 3, 100000);
    poster(14100, til, 23499);
    poster(14200, til + 1, 99900);

    EXPECT_EQ(Momsangivelseskonti(egenskaber), (std::vector<qint64>{14000, 14100, 14200}));

    QStringList csv;
    OpbygMomsangivelse(csv, csv, true, kilde, fra, til);
    EXPECT_EQ(csv, QStringList({QStringLiteral("Kontonr.,Kontonavn,Debet,Kredit"), QStringLiteral("14000,Salgsmoms,,10"),
                                QString::fromUtf8("14100,Købsmoms,1.234,"), QStringLiteral("14200,Olieafgift,0,"),
                                QString::fromUtf8(",\"Afgiftsbeløb i alt\",,-1.224")}));

    // The printout: widths 8, 32, 12 and 12, the amounts joined; 68 characters.
    QStringList linjer, hoved;
    OpbygMomsangivelse(linjer, hoved, false, kilde, fra, til);
    ASSERT_EQ(hoved.size(), 8);
    EXPECT_EQ(hoved.at(0), QString(68, kMomsStreg));
    EXPECT_EQ(hoved.at(1), QStringLiteral("Testfirma") + QString(40, u' ') + QStringLiteral("02-05-2024 09:15:00"));
    EXPECT_EQ(hoved.at(2).trimmed(), QStringLiteral("MOMSANGIVELSE"));
    EXPECT_EQ(hoved.at(4), QString(36, u' ') + QStringLiteral("Periode: 01-01-2024 - 31-03-2024"));
    EXPECT_EQ(hoved.at(6), QStringLiteral("Kontonr.") + QStringLiteral("  ") + QString(11, u' ') +
                               QStringLiteral("Kontonavn") + QString(12, u' ') + QStringLiteral("  ") +
                               QStringLiteral("   Debet    ") + QStringLiteral("   Kredit   "));
    ASSERT_EQ(linjer.size(), 6);
    EXPECT_EQ(linjer.at(0), QStringLiteral("   14000  Salgsmoms") + QString(25, u' ') + QString(12, u' ') +
                                QStringLiteral("          10"));
    EXPECT_EQ(linjer.at(1), QString::fromUtf8("   14100  Købsmoms") + QString(26, u' ') +
                                QStringLiteral("       1.234") + QString(12, u' '));
    EXPECT_EQ(linjer.at(3), QString(44, u' ') + QString(24, kMomsStreg));
    EXPECT_EQ(linjer.at(4), QString::fromUtf8("          Afgiftsbeløb i alt") + QString(14, u' ') + QStringLiteral("  ") +
                                QString(18, u' ') + QStringLiteral("-1.224"));
    EXPECT_EQ(linjer.at(5), QString(68, kMomsStreg));
}

TEST_F(MomsangivelseTest, ADutyAccountThatIsAlsoAVatAccountCountsOnce) {
    egenskaber.AfgiftKonti.push_back({QStringLiteral("Igen"), QStringLiteral("14000")});
    egenskaber.AfgiftKonti.push_back({QStringLiteral("Olie igen"), QStringLiteral(" 14200 ")});
    poster(14000, fra, -100000);
    EXPECT_EQ(Momsangivelseskonti(egenskaber), (std::vector<qint64>{14000, 14100, 14200}));
    QStringList csv;
    OpbygMomsangivelse(csv, csv, true, kilde, fra, til);
    EXPECT_EQ(csv.last(), QString::fromUtf8(",\"Afgiftsbeløb i alt\",,1.000"));
}

TEST_F(MomsangivelseTest, ADamagedPostingFileIsNamed) {
    // The return: a file of no whole number of records. The VAT per account: VAT fields whose sum
    // leaves the amount range.
    env.writeFile(QStringLiteral("saet/14100.dat"), QByteArray(95, '\0'));
    poster(1000, fra, 0, std::numeric_limits<qint64>::max());
    poster(1000, fra, 0, 1);
    const std::pair<std::function<void(QStringList&)>, const char*> tilfaelde[] = {
        {[&](QStringList& l) { OpbygMomsangivelse(l, l, true, kilde, fra, til); }, "14100.dat"},
        {[&](QStringList& l) { OpbygMomsspecifikation(l, l, true, kilde, true, QString(), fra, til); }, "1000.dat"},
    };
    for (const auto& [byg, fil] : tilfaelde) {
        QStringList csv;
        try {
            byg(csv);
            ADD_FAILURE() << "no fault for " << fil;
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(mappe + QString::fromLatin1(fil))))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("beskadiget"))) << e.message().toStdString();
        }
    }
}

TEST_F(MomsangivelseTest, VatPerAccountShowEmptyAndDepartment) {
    // 1000 (A): 250,00 VAT in the period and 40,00 before it; 2000 (B): -80,00 in the period and
    // some after it; 1100 (A) none.
    poster(1000, fra - 1, 20000, 4000);
    poster(1000, fra, 100000, 25000);
    poster(1100, fra + 2, 5000, 0);
    poster(2000, til, -40000, -8000);
    poster(2000, til + 1, -40000, -1234);

    struct Tilfaelde {
        bool visTomme;
        const char* afdeling;
        QStringList forventet;
    };
    const QString titler = QStringLiteral("Kontonr.,Kontonavn,Debet,Kredit");
    const Tilfaelde tilfaelde[] = {
        {false, "", {titler, "1000,Salg,\"250,00\",", "2000,Vareforbrug,,\"80,00\"", ",\"I alt\",\"250,00\",\"80,00\""}},
        {true,
         "",
         {titler, "1000,Salg,\"250,00\",", "1100,Renter,\"0,00\",", "2000,Vareforbrug,,\"80,00\"", "14000,Salgsmoms,\"0,00\",",
          QString::fromUtf8("14100,Købsmoms,\"0,00\","), "14200,Olieafgift,\"0,00\",", ",\"I alt\",\"250,00\",\"80,00\""}},
        {true, "A", {titler, "1000,Salg,\"250,00\",", "1100,Renter,\"0,00\",", ",\"I alt\",\"250,00\",\"0,00\""}},
        {false, "B", {titler, "2000,Vareforbrug,,\"80,00\"", ",\"I alt\",\"0,00\",\"80,00\""}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        QStringList csv;
        OpbygMomsspecifikation(csv, csv, true, kilde, t.visTomme, QString::fromLatin1(t.afdeling), fra, til);
        EXPECT_EQ(csv, t.forventet) << t.visTomme << " " << t.afdeling;
    }

    // Through the builder of kind 30: the window's options and the printed total line.
    TRapportValg valg;
    valg.FraDato = fra;
    valg.TilDato = til;
    valg.VisTomme = false;
    QStringList linjer, hoved;
    MomsrapportBygger(ArtMomsspecifikation, kilde)(linjer, hoved, false, valg);
    EXPECT_EQ(hoved.at(2).trimmed(), QStringLiteral("MOMSSPECIFIKATION"));
    EXPECT_EQ(hoved.at(4), QString(18, u' ') + QStringLiteral("Periode: 01-01-2024 - 31-03-2024") + QString(18, u' '));
    ASSERT_EQ(linjer.size(), 5);
    EXPECT_EQ(linjer.at(0), QStringLiteral("    1000  Salg") + QString(30, u' ') + QStringLiteral("      250,00") +
                                QString(12, u' '));
    EXPECT_EQ(linjer.at(3), QStringLiteral("          I alt") + QString(27, u' ') + QStringLiteral("  ") +
                                QStringLiteral("      250,00       80,00"));
}

TEST_F(MomsangivelseTest, TheBuilderReadsTheWidthsOfItsKind) {
    TRegIni ini(env.root() + QStringLiteral("udskriv.ini"));
    ini.writeString(QStringLiteral("Udskriv"), QStringLiteral("KolMoms"), QStringLiteral("0,6,10,8,8"));
    kilde.Indstillinger = &ini;
    poster(14100, fra, 123456);
    TRapportValg valg;
    valg.FraDato = fra;
    valg.TilDato = til;
    QStringList linjer, hoved;
    MomsrapportBygger(ArtMomsangivelse, kilde)(linjer, hoved, false, valg);
    EXPECT_EQ(hoved.at(0), QString(36, kMomsStreg));
    EXPECT_EQ(linjer.at(1), QString::fromUtf8(" 14100  Købsmoms    ") + QStringLiteral("   1.234") + QString(8, u' '));
}

// The widths dialog counts what the printout is: its margin and the printed line, whose two amount
// columns adjoin (10 + 68 characters at the default widths).
TEST_F(MomsangivelseTest, TheWidthsDialogCountsThePrintedLine) {
    QStringList linjer, hoved;
    OpbygMomsangivelse(linjer, hoved, false, kilde, fra, til);
    for (int art : {ArtMomsangivelse, ArtMomsspecifikation}) {
        const TKolonneart* a = FindUdskriftsart(art);
        ASSERT_NE(a, nullptr) << art;
        const QStringList standard = a->Standardliste.split(u',');
        std::vector<int> bredder;
        for (qsizetype i = 1; i < standard.size(); ++i)
            bredder.push_back(standard.at(i).toInt());
        EXPECT_EQ(UdskriftsbreddeIalt(*a, standard.at(0).toInt(), bredder), standard.at(0).toInt() + hoved.at(0).size())
            << art;
    }
}

} // namespace

// The EU sales list: the period's EU sales summed per VAT number in whole kroner (foreign
// currency at its rate, credit notes negative), the VAT number from the document or the
// customer's card, the country from the address's last line, the printed declaration and the
// tax authority's list file written byte for byte; saved from the report window, which keeps the
// VAT-number field chosen and tells of missing country codes.
#include <QComboBox>
#include <QDir>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/eu_sales_list.h"
#include "reports/forms/eu_sales_list_window.h"
#include "reports/forms/frm_rapport.h"
#include "reports/report_lines.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

class EUListeTest : public ::testing::Test {
protected:
    void SetUp() override {
        landekodefil = env.writeFile(QStringLiteral("program/landekoder.dat"),
                                     toAnsi(QStringLiteral("Danmark=DK\r\nTyskland=DE\r\nSverige=SE\r\nFrankrig=FR\r\n")));
        egenskaber.Firmanavn = QStringLiteral("Testfirma ApS");
        egenskaber.Adresse = {QStringLiteral("Storegade 1"), QStringLiteral("1000 København K")};
        egenskaber.SE = QStringLiteral("12345678");
        // Card 1 (debtor 5001) holds its VAT number in field 14, the card field that document user
        // field 4 falls back on by default; card 2 (debtor 5002) has none.
        kort = {test::Kortpost({{0, "1"}, {1, "AB Svensk"}, {14, "SE556677889901"}, {19, "5001"}}),
                test::Kortpost({{0, "2"}, {1, "Kunde Uden"}, {19, "5002"}})};
        kilde.Salgsbilag = &bilag;
        kilde.Bilagstekster = &tekster;
        kilde.KortListe = &kort;
        kilde.Egenskaber = &egenskaber;
        kilde.Landekodefil = landekodefil;
        kilde.Svarer = &svarer;
        valg.FraDato = fra;
        valg.TilDato = til;
        valg.AfdIndeks = 3; // document user field 4
    }

    // A posted document: number, kind, EU kind, day, gross amount in øre, rate, debtor, the VAT
    // number in user field 4 and the address lines.
    void dokument(qint32 nr, quint8 type, int euArt, double dag, qint64 brutto, double kurs, quint32 konto,
                  const QString& momsnr, const QStringList& adresse) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Id = qint32(bilag.size()) + 1;
        r.Type = type;
        r.Dato = dag;
        r.Brutto = brutto;
        r.Kurs = kurs;
        r.Konto = konto;
        SaetEUListe(r.Flag, euArt);
        bilag.push_back(r);
        QStringList felter(18);
        felter[0] = SkrivKommatekst(adresse);
        felter[10] = momsnr;
        tekster.SalgsbilagTekster.setValue(QString::number(r.Id), SkrivKommatekst(felter));
    }

    // The documents of the golden file, with every kind of document the list leaves out.
    void eksempel() {
        const QStringList tysk = {QStringLiteral("Musterfirma"), QStringLiteral("Hauptstr. 1"), QStringLiteral("Tyskland")};
        const QStringList fransk = {QStringLiteral("Client"), QStringLiteral("Frankrig")};
        const QString de = QStringLiteral("DE123456789");
        dokument(101, 0, 1, fra, 1000000, 745.60, 7000, de, tysk);      // 10.000,00 EUR: 74.560 goods
        dokument(102, 0, 2, fra + 5, 200000, 100, 7000, de, tysk);      // services 2.000, same entry
        dokument(103, 1, 1, fra + 6, 100000, 100, 5001, {}, {QStringLiteral("AB Svensk"), QStringLiteral("sverige")});
        dokument(104, 0, 3, til + 0.75, 50050, 100, 7000, de, tysk);    // the last day; 500,50 gives 501
        dokument(105, 0, 1, til + 1, 100000, 100, 7000, de, tysk);      // the day after
        dokument(106, 0, 0, fra, 100000, 100, 7000, de, tysk);          // no EU sale
        dokument(107, 12, 1, fra, 100000, 100, 7000, de, tysk);         // an offer
        dokument(0, 0, 1, fra, 100000, 100, 7000, de, tysk);            // not posted
        dokument(108, 0, 1, fra, 30000, 100, 7000, QStringLiteral("AT-X 1"), {QStringLiteral("Atlantis")});
        dokument(109, 0, 1, fra, 10000, 100, 5002, {}, fransk);          // no VAT number anywhere
        dokument(110, 0, 1, fra, 10000, 100, 7000, QStringLiteral("FR12345678901234567"), fransk);
        dokument(111, 0, 1, fra, 10000, 100, 7000, QStringLiteral("FR12345678901234567"), fransk);
        dokument(112, 0, 1, fra, 5000, 100, 5002, {}, fransk);
    }

    test::TempEnvironment env;
    QString landekodefil;
    TFakturaListe bilag;
    BilagTekster tekster;
    QStringList kort;
    RegnskabsEgenskaber egenskaber;
    ScriptetSvarer svarer;
    TEUListeKilde kilde;
    TRapportValg valg;
    const double fra = EncodeDate(2024, 1, 1);
    const double til = EncodeDate(2024, 3, 31);
};

TEST_F(EUListeTest, TheListFileEqualsTheGoldenFile) {
    eksempel();
    TRapport rapport;
    rapport.Rapportart = ArtEUListe;
    rapport.Bygger = EUListeBygger(kilde);
    rapport.Valg = valg;
    const QString fil = env.root() + QStringLiteral("eu.txt");
    rapport.GemRapport(fil);
    const QByteArray skrevet = test::laesFil(fil);
    EXPECT_EQ(skrevet, test::laesFil(QStringLiteral(KVIST_TEST_DATA "/eu_salgsliste.txt")));

    // Nine fields a line; the trailer counts the entry lines and gives the total.
    const QStringList linjer = fromAnsi(skrevet).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& l : linjer)
        EXPECT_EQ(LeesKommatekst(l).size(), 9) << l.toStdString();
    const QStringList trailer = LeesKommatekst(linjer.last());
    EXPECT_EQ(trailer.at(1).toInt(), linjer.size() - 2);
    EXPECT_EQ(trailer.at(2), QStringLiteral("76711"));

    // The card without a VAT number is told once, with the build.
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().at(0).contains(QStringLiteral(":\r\n\r\n2-Kunde Uden\r\n\r\n")))
        << svarer.beskeder().at(0).toStdString();
    EXPECT_TRUE(*kilde.LandekoderMangler);
}

TEST_F(EUListeTest, ThePrintedDeclaration) {
    eksempel();
    QStringList linjer, hoved;
    EUListeBygger(kilde)(linjer, hoved, false, valg);
    // Widths 9, 12, 17, 17, 17: 82 characters with the blanks after each column.
    const int l = 82;
    ASSERT_EQ(hoved.size(), 12);
    EXPECT_EQ(hoved.at(0), QString(32, u' ') + QStringLiteral("EU-SALG UDEN MOMS") + QString(33, u' '));
    EXPECT_EQ(hoved.mid(1, 8), QStringList({QString(), QStringLiteral("Testfirma ApS"), QStringLiteral("Storegade 1"),
                                            QStringLiteral("1000 København K"), QString(),
                                            QStringLiteral("Periode: 240331"), QStringLiteral("CVR-nr.: 12345678"),
                                            QStringLiteral("Periodens samlede salg og overførsler til EU-lande i "
                                                           "danske kroner kr.: 76711")}));
    EXPECT_EQ(hoved.at(9), QString(l, QChar(0x2014)));
    EXPECT_EQ(hoved.at(11), QString(l, QChar(0x2026)));
    ASSERT_EQ(linjer.size(), 6 + 6);
    EXPECT_EQ(linjer.at(0), QStringLiteral("DE         DE123456789   ") + QStringLiteral("            74560  ") +
                                QStringLiteral("             2000  ") + QStringLiteral("              501"));
    // A number wider than its column is cut as every printout cuts.
    EXPECT_EQ(linjer.at(1).left(25), QStringLiteral("SE         SE556677889.  "));
    EXPECT_EQ(linjer.at(7), QString(31, u' ') + QStringLiteral("Dato og underskrift") + QString(32, u' '));
    EXPECT_EQ(linjer.at(11), QString(l - 50, u' ') + QString(50, u'-'));
}

TEST_F(EUListeTest, TheCountryOfTheAddressesLastLine) {
    struct Tilfaelde {
        QStringList adresse;
        const char* kode;
    };
    const Tilfaelde tilfaelde[] = {
        {{QStringLiteral("Firma"), QStringLiteral("Tyskland")}, "DE"},
        {{QStringLiteral("Firma"), QStringLiteral("SVERIGE  ")}, "SE"},     // case and trailing blanks do not count
        {{QStringLiteral("Firma"), QStringLiteral("Frankrig"), QString()}, "FR"}, // an empty last line is passed
        {{QStringLiteral("Firma"), QStringLiteral("Atlantis")}, "__"},
        {{}, "__"},
    };
    for (int nr = 1; const Tilfaelde& t : tilfaelde) {
        dokument(nr, 0, 1, fra, 100, 100, 7000, QStringLiteral("NR%1").arg(nr), t.adresse);
        ++nr;
    }
    const TEUListe liste = BeregnEUListe(kilde, fra, til, 4);
    ASSERT_EQ(liste.Poster.size(), std::size(tilfaelde));
    for (size_t i = 0; i < liste.Poster.size(); ++i)
        EXPECT_EQ(liste.Poster[i].Landekode, QString::fromLatin1(tilfaelde[i].kode)) << i;
    EXPECT_TRUE(liste.LandekoderMangler);
}

TEST_F(EUListeTest, AMissingOrDamagedCountryFileIsNamed) {
    dokument(1, 0, 1, fra, 100, 100, 7000, QStringLiteral("DE1"), {QStringLiteral("Tyskland")});
    const QString mangler = env.root() + QStringLiteral("program/ingen.dat");
    const QString mappe = env.root() + QStringLiteral("program/mappe.dat");
    QDir().mkpath(mappe);
    for (const QString& fil : {mangler, mappe}) {
        kilde.Landekodefil = fil;
        QStringList l;
        try {
            OpbygEUListe(l, l, true, kilde, valg);
            FAIL() << "no fault for " << fil.toStdString();
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(fil))) << e.message().toStdString();
        }
    }
}

TEST_F(EUListeTest, TheVatNumberFieldChoicesAndTheFieldKept) {
    TRegIni ini(env.root() + QStringLiteral("indstil.ini"));
    ini.writeString(QStringLiteral("Start"), QStringLiteral("FakEx2"), QString());
    EXPECT_EQ(MomsnrFeltValg(&ini, egenskaber),
              QStringList({QStringLiteral("Faktura Brugerfelt 1"), QStringLiteral("Faktura Brugerfelt 2"),
                           QStringLiteral("Deres ref."), QStringLiteral("CVR-nr."), QStringLiteral("EAN-lokationsnr."),
                           QStringLiteral("Intern konto")}));
    egenskaber.OverrideBrugerfelter = true;
    egenskaber.FakEx = {QStringLiteral("Moms"), {}, {}, {}, {}, QStringLiteral("Sidst")};
    EXPECT_EQ(MomsnrFeltValg(&ini, egenskaber).at(0), QStringLiteral("Moms"));
    EXPECT_EQ(MomsnrFeltValg(&ini, egenskaber).at(1), QStringLiteral("Faktura Brugerfelt 2"));

    EXPECT_EQ(LaesMomsnrFelt(ini), 0);
    GemMomsnrFelt(ini, 3, false, svarer);
    EXPECT_EQ(LaesMomsnrFelt(ini), 3);
    EXPECT_TRUE(svarer.beskeder().isEmpty());
    GemMomsnrFelt(ini, 2, true, svarer);
    EXPECT_EQ(LaesMomsnrFelt(ini), 2);
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder().at(0).startsWith(QStringLiteral("Kvistborg har ikke kunnet finde og indsætte alle "
                                                                   "landekoder.")));
    EXPECT_TRUE(svarer.beskeder().at(0).contains(QStringLiteral("for at Kvistborg kan finde")));
}

// "Gem i fil..." of the report window writes the list file; then the field chosen is kept and the
// missing country code is told, after the build's message about the card without a VAT number.
TEST_F(EUListeTest, TheWindowSavesTheFileKeepsTheFieldAndTellsOfMissingCodes) {
    eksempel();
    const InstalleretSvarer installeret(svarer);
    const QString fil = env.root() + QStringLiteral("eu.txt");
    const GemFilDialogFn foer = TfrmRapport::SaetGemFilDialog(
        [&](QWidget*, const QString&, const QString&, const QString&, const QString&) { return fil; });
    {
        TRapportKroge kroge;
        kroge.Udlevering = EUListeUdlevering(kilde.LandekoderMangler);
        TfrmRapport vindue(nullptr, kroge);
        vindue.Rapport().Rapportart = ArtEUListe;
        vindue.Rapport().Rapporttitel = QStringLiteral("EU-salg uden moms");
        vindue.Rapport().Bygger = EUListeBygger(kilde);
        vindue.SaetPeriodeDatoer(fra, til);
        vindue.SaetAfdelinger(MomsnrFeltValg(nullptr, egenskaber));
        vindue.findChild<QComboBox*>(QStringLiteral("cmbAfd"))->setCurrentIndex(3);
        vindue.OpbygRapport();
        EXPECT_EQ(vindue.GemRapportIFil(), fil);
    }
    TfrmRapport::SaetGemFilDialog(foer);
    EXPECT_EQ(test::laesFil(fil), test::laesFil(QStringLiteral(KVIST_TEST_DATA "/eu_salgsliste.txt")));
    EXPECT_EQ(LaesMomsnrFelt(RegIni()), 3);
    const QStringList beskeder = svarer.beskeder();
    ASSERT_EQ(beskeder.size(), 3); // the build shown, the build saved, and the country codes
    EXPECT_TRUE(beskeder.at(1).contains(QStringLiteral("2-Kunde Uden")));
    EXPECT_TRUE(beskeder.at(2).startsWith(QStringLiteral("Kvistborg har ikke kunnet finde")));
}

} // namespace

// Label sheets: the geometry, a run over two sheets checked in the PDF files, the start position
// and the stored count, the refused layouts and queues, and a queue kept for a sheet not printed.
#include <gtest/gtest.h>

#include <QFile>
#include <QPoint>
#include <QPrinter>

#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/document_elements.h"
#include "layouts/label_sheets.h"
#include "layouts/layout_folders.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

class EtiketarkTest : public ::testing::Test {
protected:
    EtiketarkTest() {
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_etiket"), m.formularer() + "Etiketter.etk");
        mappe = m.env.root() + "saet/";
        ForceFolder(mappe);
        QStringList koe;
        for (int n = 1; n <= 20; ++n) {
            const QByteArray nr = QByteArray::number(n);
            const QByteArray navn = QStringLiteral("Kunde %1").arg(n, 2, 10, QLatin1Char('0')).toUtf8();
            kort << test::Kortpost({{0, nr.constData()}, {1, navn.constData()}, {3, "8000"}, {4, "Aarhus C"}});
            koe << QString::number(n);
        }
        SkrivTekstfil(mappe + "etiketliste.dat", koe);
        kilde.mappe = mappe;
        kilde.formularMappe = m.formularer();
        kilde.egenskaber = &e;
        kilde.kortListe = &kort;
        k.kilde = &kilde;
        k.Udskriftsdialog = [this](TUdData& job) {
            job.Papir = 1; // A4
            job.Retning = 0;
            job.AntalTomme = qint16(tomme);
            job.Udskrivning = UdPrinter;
            return true;
        };
        k.UdskrivArk = [this](QList<TDesignElement>& ark, const TUdData& job) {
            if (ark_.size() == fejlVedArk) return false;
            for (const TDesignElement& x : ark)
                if (x.Kode == 0) pladser << QPoint(x.X, x.Y);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // A printer that cannot start: its output lies in a folder that is not there.
            const QString fil = m.env.root() + (printerStarterIkke ? QStringLiteral("findes ikke/") : QString()) +
                                QStringLiteral("ark%1.pdf").arg(ark_.size() + 1);
            printer.setOutputFileName(fil);
            printer.setPageSize(QPageSize(QPageSize::A4));
            TTegneMiljoe miljoe;
            miljoe.formularMappe = m.formularer();
            miljoe.svarer = &svarer;
            if (!UdskrivTilPrinter(ark, QString(), 0, uaEtiketter, job, printer, miljoe)) return false;
            ark_ << fil;
            return true;
        };
    }
    QStringList koe() const { return LaesTekstfil(mappe + "etiketliste.dat"); }

    test::LayoutMapper m;
    QString mappe;
    RegnskabsEgenskaber e;
    QStringList kort;
    ScriptetSvarer svarer;
    TUdskriftKilde kilde{svarer};
    TEtiketKoersel k;
    int tomme = 0;
    qsizetype fejlVedArk = -1;
    bool printerStarterIkke = false;
    QStringList ark_;
    QList<QPoint> pladser; // the labels' places, sheet after sheet
};

} // namespace

TEST(EtiketGeometriTest, LabelsAcrossAndDown) {
    struct Sag {
        int vandret, lodret, retning, ud, ned;
    };
    const Sag sager[] = {
        {70, 37, 0, 2, 7},  // A4 portrait: 3 x 70 = 210 is not below 206
        {70, 37, 1, 4, 5},  // landscape: 4 x 70 = 280 < 293, 6 x 37 = 222 is not below 206
        {0, 37, 0, 0, 7},   // no pitch: no labels
        {-70, -5, 0, 0, 0}, // a negative pitch counts nothing, and ends
    };
    for (const Sag& s : sager) {
        EXPECT_EQ(EtiketterVandret(s.vandret, 1, s.retning), s.ud) << s.vandret;
        EXPECT_EQ(EtiketterLodret(s.lodret, 1, s.retning), s.ned) << s.lodret;
        EXPECT_EQ(EtiketterPrArk(s.vandret, s.lodret, 1, s.retning), s.ud * s.ned);
    }
}

// 20 cards on 70 x 37 mm labels: a full sheet filled column by column, then 6 labels down the first
// column of a second sheet; 6 positions used are stored.
TEST_F(EtiketarkTest, TwentyCardsFillASheetAndSixPlaces) {
    ASSERT_TRUE(UdskrivEtiketter("Etiketter", k, svarer)) << svarer.beskeder().join("|").toStdString();
    ASSERT_EQ(ark_.size(), 2);
    for (const QString& fil : ark_) {
        int kode = -1;
        test::renderVaerktoej("qpdf", {"--check", fil}, &kode);
        EXPECT_EQ(kode, 0) << fil.toStdString();
    }
    const QStringList side1 = test::renderVaerktoej("pdftotext", {"-layout", ark_[0], "-"}).split('\n');
    const auto linjeMed = [](const QStringList& side, const QString& tekst) {
        for (const QString& l : side)
            if (l.contains(tekst)) return l.simplified();
        return QString();
    };
    EXPECT_EQ(linjeMed(side1, "Kunde 01"), "Kunde 01 Kunde 08");
    EXPECT_EQ(linjeMed(side1, "Kunde 07"), "Kunde 07 Kunde 14");
    const QString side2 = test::renderVaerktoej("pdftotext", {"-layout", ark_[1], "-"});
    for (int n = 15; n <= 20; ++n)
        EXPECT_TRUE(side2.contains(QStringLiteral("Kunde %1").arg(n))) << n;
    EXPECT_FALSE(side2.contains("Kunde 14"));
    EXPECT_EQ(linjeMed(side2.split('\n'), "Kunde 15"), "Kunde 15") << "one column";
    EXPECT_TRUE(koe().isEmpty());
    EXPECT_EQ(RegIni().readInteger("Start", "AntalTomme", -1), 6);
}

// Skipping 16 positions of 14 starts at the third row; the positions used so far are stored.
TEST_F(EtiketarkTest, SkippedPositionsStartFurtherDown) {
    SkrivTekstfil(mappe + "etiketliste.dat", {"1", "2", "3"});
    tomme = 16;
    ASSERT_TRUE(UdskrivEtiketter("Etiketter", k, svarer));
    ASSERT_EQ(ark_.size(), 1);
    const auto px = [](int mm) { return MmTilPixel(mm, 96); };
    EXPECT_EQ(pladser, (QList<QPoint>{{px(6), px(6) + px(74)}, {px(6), px(6) + px(111)}, {px(6), px(6) + px(148)}}));
    EXPECT_TRUE(test::renderVaerktoej("pdftotext", {ark_[0], "-"}).contains("Kunde 03"));
    EXPECT_EQ(RegIni().readInteger("Start", "AntalTomme", -1), 5);
}

// An empty list with positions to skip still sends one empty sheet and stores the position after
// them; a list that fills its last sheet exactly stores 0.
TEST_F(EtiketarkTest, AnEmptyListSkipsAndAFullSheetStoresNothingUsed) {
    SkrivTekstfil(mappe + "etiketliste.dat", {});
    tomme = 3;
    ASSERT_TRUE(UdskrivEtiketter("Etiketter", k, svarer));
    EXPECT_EQ(ark_.size(), 1);
    EXPECT_TRUE(pladser.isEmpty());
    EXPECT_EQ(RegIni().readInteger("Start", "AntalTomme", -1), 3);

    QStringList fjorten;
    for (int n = 1; n <= 14; ++n)
        fjorten << QString::number(n);
    SkrivTekstfil(mappe + "etiketliste.dat", fjorten);
    tomme = 0;
    ASSERT_TRUE(UdskrivEtiketter("Etiketter", k, svarer));
    EXPECT_EQ(ark_.size(), 2);
    EXPECT_EQ(RegIni().readInteger("Start", "AntalTomme", -1), 0);
}

// A sheet that fails keeps its cards on the list; the sheet printed before has taken its own.
TEST_F(EtiketarkTest, CardsLeaveTheListOnlyWithTheirPrintedSheet) {
    RegIni().writeInteger("Start", "AntalTomme", 9);
    fejlVedArk = 1;
    EXPECT_FALSE(UdskrivEtiketter("Etiketter", k, svarer));
    EXPECT_EQ(ark_.size(), 1);
    EXPECT_EQ(koe(), (QStringList{"15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(RegIni().readInteger("Start", "AntalTomme", -1), 9) << "stored only at a normal end";
}

// The sheets have no title: a printer that cannot start one is told without naming a printout.
TEST_F(EtiketarkTest, APrinterThatCannotStartASheetIsToldWithoutATitle) {
    printerStarterIkke = true;
    EXPECT_FALSE(UdskrivEtiketter("Etiketter", k, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, "Udskriften kunne ikke startes på printeren. Tjek printeren, og prøv igen.");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl ved udskrivning");
    EXPECT_TRUE(ark_.isEmpty());
    EXPECT_EQ(koe().size(), 20) << "the sheet's cards stay on the list";
}

TEST_F(EtiketarkTest, ImpossibleSheetsAndBadListsAreRefusedBeforePrinting) {
    struct Sag {
        const char* vandret;
        const char* lodret;
        const char* papir;
        const char* koe;
        const char* besked;
    };
    const Sag sager[] = {
        {"abc", "37", "A4", "1", "Kvistborg fandt ikke gyldige værdier for etiketafstande."},
        {"0", "37", "A4", "1",
         "Etiketdesignet \"Etiketter\" giver ingen etiketter på arket: der er plads til 0 vandret og 7 lodret. "
         "Ret etiketafstandene i designet."},
        {"70", "-37", "A4", "1", "Etiketdesignet \"Etiketter\" har en negativ etiketafstand. Ret etiketafstandene "
                                 "i designet."},
        {"70", "37", "A4", "x",
         "Etiketlisten \"%1etiketliste.dat\" indeholder i linje 2 et ugyldigt kortnummer: \"x\". Der er ikke "
         "udskrevet noget."},
    };
    for (const Sag& s : sager) {
        m.env.writeFile("data/Formularer/Etiketter.etk",
                        TekstfilBytes({QString("Papir=") + s.papir, QString("HorisontalAfst=") + s.vandret,
                                       QString("VertikalAfst=") + s.lodret, "ModtagerX=6", "ModtagerY=6",
                                       "ModtagerFontNavn=DejaVu Sans", "ModtagerFontStr=10", "Felter=Modtager"}));
        SkrivTekstfil(mappe + "etiketliste.dat", {"1", QString::fromUtf8(s.koe)});
        ScriptetSvarer fejl;
        EXPECT_FALSE(UdskrivEtiketter("Etiketter", k, fejl));
        ASSERT_EQ(fejl.spurgt().size(), 1u) << s.vandret;
        EXPECT_EQ(fejl.spurgt()[0].tekst, QString::fromUtf8(s.besked).replace("%1", mappe));
        EXPECT_EQ(fejl.spurgt()[0].titel, "Fejl");
        EXPECT_TRUE(ark_.isEmpty());
        EXPECT_EQ(koe(), (QStringList{"1", QString::fromUtf8(s.koe)}));
    }
}

} // namespace kvist

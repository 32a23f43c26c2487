#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>

#include "common/qt_print.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/layout_folders.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : svarer(StilleSvarer::Politik::Standardknap) {
        m.env.writeFile("program/etiket.dat", TekstfilBytes({"Etiket_0=" + SkrivKommatekst(BilagsTekster())}));
        m.env.writeFile("data/Formularer/Testfaktura.fds",
                        TekstfilBytes({"BilagType=0", "KolTitler=1", "Linier=1", "Papir=A4"}));
        miljoe.ppi = 96;
        miljoe.formularMappe = m.formularer();
        miljoe.svarer = &svarer;
        job.Design = QStringLiteral("Testfaktura");
        job.Udskrivning = UdPdfFil;
    }

    // Renders the list into a PDF file named after the short title and ends it; the file's name.
    QString tilPdf(QList<TDesignElement> liste, const QString& kortTitel = QStringLiteral("Faktura 1043"),
                   bool* ok = nullptr) {
        TPdfDokument pdf;
        QString navn;
        const bool lykkedes = UdskrivTilPDF(liste, QStringLiteral("Faktura, fakturanr. 1043"), 0, navn, uaFaktura,
                                            job, pdf, kortTitel, miljoe);
        if (ok) *ok = lykkedes;
        if (lykkedes) pdf.End();
        return navn;
    }

    test::LayoutMapper m;
    StilleSvarer svarer;
    TTegneMiljoe miljoe;
    TUdData job;
};

// The position of each needle in the text, in the order given; -1 where one is missing.
std::vector<qsizetype> renderPositioner(const QString& tekst, const QStringList& naale) {
    std::vector<qsizetype> pos;
    for (const QString& n : naale)
        pos.push_back(tekst.indexOf(n));
    return pos;
}

} // namespace

TEST_F(RenderTest, ShortInvoiceIsOnePageWithEveryFieldInOrderAndAValidFileWithEmbeddedFonts) {
    const QString fil = tilPdf(test::renderFaktura({}));
    EXPECT_EQ(fil, m.env.dataFolder() + "Brugerdata/Faktura 1043.pdf");
    ASSERT_TRUE(QFileInfo(fil).isFile());
    EXPECT_EQ(test::pdfSider(fil), 1);

    const QString t = test::pdfTekst(fil);
    const auto pos = renderPositioner(t, {"Hansen & Søn ApS", "Fakturanr. 1043", "Vejen 1", "Dato 01.03.2026",
                                          "8000 Aarhus C", "FAKTURA", "Varenr.", "Tekst", "Antal", "Pris",
                                          "1001", "Vare nummer 1", "1002", "Vare nummer 3", "Netto",
                                          "Netto-BELOEB", "Moms-BELOEB", "I alt DKK", "Total-BELOEB",
                                          "Kvistborg Test ApS"});
    for (size_t i = 0; i < pos.size(); ++i)
        EXPECT_GE(pos[i], 0) << i << "\n" << t.toStdString();
    EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end())) << t.toStdString();
    // The table fits: no continuation note.
    EXPECT_FALSE(t.contains("Fortsættes"));

    int kode = -1;
    const QString tjek = test::renderVaerktoej("qpdf", {"--check", fil}, &kode);
    EXPECT_EQ(kode, 0) << tjek.toStdString();
    const QStringList fonte = test::renderVaerktoej("pdffonts", {fil}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonte.isEmpty());
    for (const QString& f : fonte) {
        // name type encoding emb sub uni object ID
        const QStringList felter = f.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(felter.size(), 7) << f.toStdString();
        EXPECT_EQ(felter[felter.size() - 5], "yes") << "not embedded: " << f.toStdString();
    }
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

TEST_F(RenderTest, FileNamesGetASuffixWhenTakenAndLoseForbiddenCharacters) {
    const QString mappe = m.env.dataFolder() + "Brugerdata/";
    EXPECT_EQ(tilPdf(test::renderFaktura({})), mappe + "Faktura 1043.pdf");
    EXPECT_EQ(tilPdf(test::renderFaktura({})), mappe + "Faktura 1043_1.pdf");
    EXPECT_EQ(tilPdf(test::renderFaktura({})), mappe + "Faktura 1043_2.pdf");
    EXPECT_EQ(tilPdf(test::renderFaktura({}), "Faktura: 1/2 \"*?<>|\\"), mappe + "Faktura 12 .pdf");
    // A name there in another letter case is taken: the earlier PDF stays as it was.
    ASSERT_TRUE(QFile::copy(mappe + "Faktura 1043.pdf", mappe + "faktura 77.PDF"));
    EXPECT_EQ(tilPdf(test::renderFaktura({}), "Faktura 77"), mappe + "Faktura 77_1.pdf");
    EXPECT_FALSE(QFileInfo::exists(mappe + "Faktura 77.pdf"));

    // The folder of the setting, made when missing.
    const QString egen = m.env.root() + "mine pdf/";
    RegIni().writeString("Start", "PDFMappe", m.env.root() + "mine pdf");
    EXPECT_EQ(tilPdf(test::renderFaktura({})), egen + "Faktura 1043.pdf");
    EXPECT_TRUE(QFileInfo(egen + "Faktura 1043.pdf").isFile());

    // A setting that names no folder of its own, or no data folder: never the working folder.
    RegIni().writeString("Start", "PDFMappe", "mine pdf");
    EXPECT_EQ(PdfMappe(), mappe);
    const QString data = globals().DataMappe;
    globals().DataMappe.clear();
    EXPECT_EQ(PdfMappe(), TempMappe());
    globals().DataMappe = data;
}

TEST_F(RenderTest, LongInvoiceFlowsOverPagesWithRunningHeaderNotesTitlesAndTotalsLast) {
    test::FakturaOpsaetning o;
    o.linjer = 120;
    const QString fil = tilPdf(test::renderFaktura(o));
    const int sider = test::pdfSider(fil);
    ASSERT_GE(sider, 3);

    const QString s1 = test::pdfTekst(fil, 1);
    EXPECT_TRUE(s1.contains("Fortsættes side...2")) << s1.toStdString();
    EXPECT_TRUE(s1.contains("Hansen & Søn ApS"));
    EXPECT_FALSE(s1.contains("Total-BELOEB"));

    // Page 2 without repeated design: the running header (title and page number), the note, the
    // column titles again, both where one title is part of the other; none of the first page's fields.
    const QString s2 = test::pdfTekst(fil, 2);
    EXPECT_TRUE(s2.contains("Faktura, fakturanr. 1043")) << s2.toStdString();
    EXPECT_TRUE(s2.contains(QRegularExpression("fakturanr\\. 1043\\s+2\\n"))) << s2.toStdString();
    EXPECT_TRUE(s2.contains("...fortsat fra side1")) << s2.toStdString();
    EXPECT_TRUE(s2.contains("Fortsættes side...3"));
    for (const char* titel : {"Varenr.", "Tekst", "Antal", "Pris i alt"})
        EXPECT_TRUE(s2.contains(titel)) << titel;
    EXPECT_EQ(s2.count(QRegularExpression("\\bPris\\b(?! i alt)")), 1) << s2.toStdString();
    EXPECT_FALSE(s2.contains("Hansen & Søn ApS"));
    EXPECT_FALSE(s2.contains("Kvistborg Test ApS"));

    // Every row once, in order, and the totals on the last page.
    const QString alt = test::pdfTekst(fil);
    qsizetype forrige = -1;
    for (int i = 1; i <= 120; ++i) {
        const qsizetype p = alt.indexOf(QStringLiteral("Vare nummer %1 ").arg(i));
        ASSERT_GT(p, forrige) << i;
        forrige = p;
    }
    const QString sidste = test::pdfTekst(fil, sider);
    EXPECT_TRUE(sidste.contains("Total-BELOEB")) << sidste.toStdString();
    EXPECT_TRUE(sidste.indexOf("Vare nummer 120") < sidste.indexOf("Total-BELOEB"));
    EXPECT_FALSE(sidste.contains("Fortsættes"));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

TEST_F(RenderTest, RepeatedDesignPutsTheFixedFieldsOnEveryPageWithThePageNote) {
    test::FakturaOpsaetning o;
    o.linjer = 120;
    o.gentagDesign = true;
    const QString fil = tilPdf(test::renderFaktura(o));
    ASSERT_GE(test::pdfSider(fil), 3);
    const QString s2 = test::pdfTekst(fil, 2);
    EXPECT_TRUE(s2.contains("Hansen & Søn ApS")) << s2.toStdString();
    EXPECT_TRUE(s2.contains("Fakturanr. 1043 (side 2)")) << s2.toStdString();
    EXPECT_TRUE(s2.contains("Kvistborg Test ApS"));
    // No running header: the long title is not printed.
    EXPECT_FALSE(s2.contains("Faktura, fakturanr. 1043"));
    // The continued rows start below the fixed fields.
    EXPECT_LT(s2.indexOf("FAKTURA"), s2.indexOf("Vare nummer"));
    EXPECT_TRUE(s2.contains("...fortsat fra side1"));
}

// A totals block that does not fit under the last row moves to the next page; when that page has
// room for its lines one by one but not for the block as a whole, it is still placed there, and the
// invoice is printed with its totals.
TEST_F(RenderTest, TotalsThatDoNotFitAreForcedOntoTheNextPage) {
    test::FakturaOpsaetning o;
    o.linjer = 1;
    o.gentagDesign = true;
    o.fodY = o.tabelY + 80;
    bool ok = false;
    const QString fil = tilPdf(test::renderFaktura(o), QStringLiteral("Faktura 1043"), &ok);
    ASSERT_TRUE(ok) << svarer.beskeder().join('\n').toStdString();
    EXPECT_EQ(test::pdfSider(fil), 2);
    const QString s1 = test::pdfTekst(fil, 1);
    EXPECT_TRUE(s1.contains("Vare nummer 1"));
    EXPECT_TRUE(s1.contains("Fortsættes side...2"));
    EXPECT_FALSE(s1.contains("Total-BELOEB"));
    const QString s2 = test::pdfTekst(fil, 2);
    for (const char* t : {"Netto-BELOEB", "Moms-BELOEB", "Total-BELOEB", "I alt DKK"})
        EXPECT_TRUE(s2.contains(t)) << t << "\n" << s2.toStdString();
}

// A page that can take no further row ends the output with a message; no file is written.
TEST_F(RenderTest, APageWithNoRoomForRowsStopsWithAMessageInsteadOfLooping) {
    test::FakturaOpsaetning o;
    o.linjer = 20;
    o.gentagDesign = true;
    o.fodY = o.tabelY + 6 * test::renderTabelLinjehoejde();
    bool ok = true;
    const QString fil = tilPdf(test::renderFaktura(o), QStringLiteral("Faktura 1043"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFileInfo::exists(fil));
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].contains("stoppet på side 2")) << svarer.beskeder()[0].toStdString();
    EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl ved udskrivning");
}

TEST_F(RenderTest, PicturesAreDrawnFromTheLayoutFolderAndAMissingOneIsToldAndLeftOut) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(m.formularer() + "logo.jpg", "JPEG"));
    QList<TDesignElement> l = test::renderFaktura({});
    TDesignElement b;
    b.Klasse = 1;
    b.X = 600;
    b.Y = 20;
    b.Bredde = 150;
    b.Tekst = "logo.jpg";
    b.Gentag = true;
    l << b;
    b.Tekst = m.env.root() + "findes ikke.png";
    b.Y = 30;
    l << b;
    const QString fil = tilPdf(l);
    ASSERT_TRUE(QFileInfo(fil).isFile());
    const QStringList billeder =
        test::renderVaerktoej("pdfimages", {"-list", fil}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(billeder.size(), 1);
    // Scaled by 150 percent: 60 x 30 pixels on the page, at least the picture's own 40 x 20 stored.
    EXPECT_TRUE(billeder[0].contains(QRegularExpression("\\s40\\s+20\\s"))) << billeder[0].toStdString();
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(svarer.beskeder()[0], "Kvistborg kan ikke åbne billedfilen \"" + m.env.root() +
                                        "findes ikke.png\". Tjek at den angivne sti er korrekt.");
    EXPECT_TRUE(test::pdfTekst(fil).contains("Total-BELOEB"));
}

// Without a printer the printer path is run with a PDF printer as its device: the same pages at the
// printer's resolution.
TEST_F(RenderTest, PrintingOnAPrinterDeviceFlowsTheSamePages) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString fil = m.env.root() + "printer.pdf";
    printer.setOutputFileName(fil);
    printer.setPageSize(QPageSize(QPageSize::A4));
    test::FakturaOpsaetning o;
    o.linjer = 120;
    QList<TDesignElement> l = test::renderFaktura(o);
    ASSERT_TRUE(UdskrivTilPrinter(l, "Faktura, fakturanr. 1043", 0, uaFaktura, job, printer, miljoe));
    ASSERT_TRUE(QFileInfo(fil).isFile());
    const int sider = test::pdfSider(fil);
    EXPECT_GE(sider, 3);
    const QString s1 = test::pdfTekst(fil, 1);
    EXPECT_TRUE(s1.contains("Hansen & Søn ApS"));
    EXPECT_TRUE(s1.contains("Fortsættes side...2"));
    const QString s2 = test::pdfTekst(fil, 2);
    EXPECT_TRUE(s2.contains("Faktura, fakturanr. 1043")) << s2.toStdString();
    EXPECT_TRUE(s2.contains("...fortsat fra side1"));
    EXPECT_TRUE(test::pdfTekst(fil, sider).contains("Total-BELOEB"));
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

// A printer that cannot start the job is told with the printout's title in quotes, and a printout
// without a title (a label sheet) is told without an empty pair of quotes; nothing is printed.
TEST_F(RenderTest, APrinterThatCannotStartIsToldWithOrWithoutTheTitle) {
    struct Sag {
        const char* titel;
        const char* besked;
    };
    const Sag sager[] = {
        {"Faktura, fakturanr. 1043", "Udskriften af \"Faktura, fakturanr. 1043\" kunne ikke startes på printeren. "
                                     "Tjek printeren, og prøv igen."},
        {"", "Udskriften kunne ikke startes på printeren. Tjek printeren, og prøv igen."},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.titel);
        svarer.nulstil();
        // A printer whose output cannot be opened: its painter does not begin.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m.env.root() + "findes ikke/printer.pdf");
        QList<TDesignElement> l = test::renderFaktura({});
        EXPECT_FALSE(UdskrivTilPrinter(l, QString::fromUtf8(s.titel), 0, uaFaktura, job, printer, miljoe));
        ASSERT_EQ(svarer.spurgt().size(), 1u);
        EXPECT_EQ(svarer.spurgt()[0].tekst, QString::fromUtf8(s.besked));
        EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl ved udskrivning");
    }
    EXPECT_FALSE(QFileInfo::exists(m.env.root() + "findes ikke"));
}

// Positions count from the paper's edge whatever margins the printer's page layout starts its
// painter at: the same word lands on the same spot of the paper with none, with wide margins, and
// on a page drawn whole.
TEST_F(RenderTest, PositionsCountFromThePapersEdgeWhateverThePrintersMargins) {
    struct Tilfaelde {
        QMarginsF mm;
        bool helSide;
    };
    const Tilfaelde tilfaelde[] = {{{0, 0, 0, 0}, false}, {{10, 5, 10, 5}, false}, {{3.53, 3.53, 3.53, 3.53}, false},
                                   {{10, 5, 10, 5}, true}};
    QPointF forste(-1, -1);
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.mm.left());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString fil = m.env.root() + QStringLiteral("margin%1_%2.pdf").arg(t.mm.left()).arg(t.helSide);
        printer.setOutputFileName(fil);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(t.mm, QPageLayout::Millimeter);
        printer.setFullPage(t.helSide);
        QList<TDesignElement> l = test::renderFaktura({});
        EXPECT_TRUE(UdskrivTilPrinter(l, "Faktura, fakturanr. 1043", 0, uaFaktura, job, printer, miljoe));
        const QString bbox = test::renderVaerktoej(QStringLiteral("pdftotext"), {"-bbox", fil, "-"});
        const QRegularExpressionMatch mm =
            QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Hansen</word>"))
                .match(bbox);
        ASSERT_TRUE(mm.hasMatch()) << bbox.toStdString();
        const QPointF her(mm.captured(1).toDouble(), mm.captured(2).toDouble());
        if (forste.x() < 0) forste = her;
        EXPECT_NEAR(her.x(), forste.x(), 0.3);
        EXPECT_NEAR(her.y(), forste.y(), 0.3);
    }
    // The design put the word 40 pixels of 96 to the inch from the paper's left edge: 30 points.
    EXPECT_NEAR(forste.x(), 30.0, 1.0);
}

} // namespace kvist

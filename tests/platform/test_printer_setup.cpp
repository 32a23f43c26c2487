#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <memory>
#include <vector>

#include "common/qt_print.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "platform/gui/printer_setup.h"

namespace {

// The program-wide printer values, put back after the test.
class PrinterValgVagt {
public:
    PrinterValgVagt() : m_gemt(kvist::ProgramPrinterValg()) {}
    ~PrinterValgVagt() { kvist::ProgramPrinterValg() = m_gemt; }
    PrinterValgVagt(const PrinterValgVagt&) = delete;
    PrinterValgVagt& operator=(const PrinterValgVagt&) = delete;

private:
    kvist::TPrinterValg m_gemt;
};

std::unique_ptr<QPrinter> pdfPrinter() {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    return p;
}

} // namespace

TEST(PrinterSetupTest, MillimetresToPixelsTruncate) {
    EXPECT_EQ(kvist::MmTilPixel(210, 600), 4960);
    EXPECT_EQ(kvist::MmTilPixel(10, 96), 37);
    EXPECT_EQ(kvist::MmTilPixel(458, 1200), 21637); // the largest paper at a printer's resolution
}

TEST(PrinterSetupTest, EveryPaperCodeOfTheTableIsItsPaperOnThePrinter) {
    PrinterValgVagt vagt;
    // Code 12 is the printers' B4, the JIS size (257 x 364 mm), a little larger than the 250 x 354
    // the layouts count with, so a B4 page is never cut; every other paper is the table's own size.
    const QPageSize::PageSizeId forventet[kvist::AntalPapirStoerrelser] = {
        QPageSize::A3,         QPageSize::A4,         QPageSize::A5,         QPageSize::JisB4,
        QPageSize::JisB5,      QPageSize::EnvelopeC3, QPageSize::EnvelopeC4, QPageSize::EnvelopeC5,
        QPageSize::EnvelopeC6, QPageSize::EnvelopeC65};
    for (int i = 0; i < kvist::AntalPapirStoerrelser; ++i) {
        auto p = pdfPrinter();
        kvist::OpsaetPrinter(*p, 0, kvist::PapirKoder[size_t(i)], 1, QFont(), QStringLiteral("Papir"));
        EXPECT_EQ(p->pageLayout().pageSize().id(), forventet[i]) << qPrintable(kvist::PapirNavne()[i]);
        if (forventet[i] == QPageSize::JisB4) continue;
        const QSizeF mm = p->pageLayout().pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), kvist::PapirStoerrelser[size_t(i)].bredde, 1.0)
            << qPrintable(kvist::PapirNavne()[i]);
        EXPECT_NEAR(mm.height(), kvist::PapirStoerrelser[size_t(i)].hoejde, 1.0)
            << qPrintable(kvist::PapirNavne()[i]);
    }
}

TEST(PrinterSetupTest, SetUpForAJobAndANegativePaperCodeLeavesThePaper) {
    PrinterValgVagt vagt;
    auto p = pdfPrinter();
    QFont skrift(QStringLiteral("DejaVu Sans Mono"), 10);
    kvist::OpsaetPrinter(*p, 1, 11, 2, skrift, QStringLiteral("Faktura 1043")); // 11: A5
    EXPECT_EQ(p->pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(p->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p->copyCount(), 2);
    EXPECT_EQ(p->docName(), QStringLiteral("Kvistborg - Faktura 1043"));
    EXPECT_EQ(kvist::ProgramPrinterValg().Skrift, skrift);

    QFont anden(QStringLiteral("DejaVu Sans"), 8);
    kvist::OpsaetPrinter(*p, 0, -1, 1, anden, QStringLiteral("Kontoudtog"));
    EXPECT_EQ(p->pageLayout().pageSize().id(), QPageSize::A5); // the paper stays
    EXPECT_EQ(p->pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(p->copyCount(), 1);
    EXPECT_EQ(p->docName(), QStringLiteral("Kvistborg - Kontoudtog"));
    EXPECT_EQ(kvist::ProgramPrinterValg().Skrift, anden);

    // A native printer the print system does not know cannot take a paper.
    QPrinter ukendt(QPrinter::HighResolution);
    ukendt.setOutputFormat(QPrinter::NativeFormat);
    ukendt.setPrinterName(QStringLiteral("Kvistborg-testprinter-findes-ikke"));
    if (ukendt.outputFormat() == QPrinter::NativeFormat && !ukendt.isValid()) {
        try {
            kvist::OpsaetPrinter(ukendt, 0, 9, 1, QFont(), QStringLiteral("x"));
            ADD_FAILURE() << "no error";
        } catch (const kvist::KvistError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Kunne ikke initialisere printer"))) << qPrintable(e.message());
        }
    }
}

TEST(PrinterSetupTest, ResolutionOfThePrinter) {
    PrinterValgVagt vagt;
    auto p = pdfPrinter();
    kvist::HentPrinterOploesning(*p);
    EXPECT_EQ(kvist::ProgramPrinterValg().OploesningX, p->resolution());
    EXPECT_EQ(kvist::ProgramPrinterValg().OploesningY, p->resolution());
    EXPECT_GE(kvist::ProgramPrinterValg().OploesningX, 300);
}

// The printer's line height of a screen font, back in screen pixels: 1.1 times the text height,
// whatever the printer's resolution, for screens of 96 and 144 pixels per inch.
TEST(PrinterSetupTest, ThePrintersLineHeightIsInScreenPixels) {
    for (const int ppi : {96, 144}) {
        QFont skaerm(QStringLiteral("DejaVu Sans"));
        skaerm.setPixelSize(10 * ppi / 72);
        const double tekst = QFontMetricsF(skaerm).height();
        std::vector<double> hoejder;
        for (const int opl : {300, 1200}) {
            auto p = pdfPrinter();
            p->setResolution(opl);
            ASSERT_EQ(p->logicalDpiY(), opl);
            hoejder.push_back(kvist::PrinterLinjehoejde(skaerm, ppi, *p));
        }
        for (const double h : hoejder) {
            EXPECT_GT(h, tekst * 1.05) << ppi;
            EXPECT_LT(h, tekst * 1.15) << ppi;
        }
        EXPECT_NEAR(hoejder[0], hoejder[1], tekst * 0.03) << ppi;
    }
}

TEST(PrinterSetupTest, TraysAndTheRememberedChoiceWithoutPrinters) {
    PrinterValgVagt vagt;
    // What CUPS answers for a printer it does not have (or when no CUPS server runs): no trays.
    EXPECT_TRUE(kvist::ListTrays(QStringLiteral("Kvistborg-testprinter-findes-ikke")).isEmpty());
    EXPECT_TRUE(kvist::PrinterBakker(QStringLiteral("Kvistborg-testprinter-findes-ikke")).isEmpty());
    if (!kvist::PrinterNavne().isEmpty()) GTEST_SKIP() << "this machine has printers";

    QStringList liste{QStringLiteral("gammel")};
    kvist::ListTrays(liste);
    EXPECT_TRUE(liste.isEmpty());

    // The system's default printer (none here) keeps its paper source code.
    kvist::VaelgPrinter(QString());
    kvist::SetTray(2);
    EXPECT_EQ(kvist::GetTray(), 2);
    kvist::GemPrinterValg();
    kvist::VaelgPrinter(QStringLiteral("Kontor"));
    EXPECT_EQ(kvist::GetTray(), 0);
    // A named printer that is not installed has no paper source to set.
    try {
        kvist::SetTray(3);
        ADD_FAILURE() << "no error";
    } catch (const kvist::KvistError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Could Not Initialize TDeviceMode structure"));
    }
    kvist::GendanPrinterValg();
    EXPECT_EQ(kvist::ProgramPrinterValg().Navn, QString());
    EXPECT_EQ(kvist::GetTray(), 2);

    // Remembered a printer that is gone by the time it is restored: the name comes back, no error.
    kvist::VaelgPrinter(QStringLiteral("Kontor"));
    kvist::GemPrinterValg();
    kvist::VaelgPrinter(QString());
    EXPECT_NO_THROW(kvist::GendanPrinterValg());
    EXPECT_EQ(kvist::ProgramPrinterValg().Navn, QStringLiteral("Kontor"));
    EXPECT_EQ(kvist::GetTray(), 0);

    // Without printers the program's printer is Qt's PDF printer, and it takes a job's set-up.
    kvist::VaelgPrinter(QString());
    QPrinter& program = kvist::ProgramPrinter();
    EXPECT_EQ(program.outputFormat(), QPrinter::PdfFormat);
    EXPECT_NO_THROW(kvist::OpsaetPrinter(0, 9, 1, QFont(), QStringLiteral("Program")));
    EXPECT_EQ(program.docName(), QStringLiteral("Kvistborg - Program"));
    program.setDocName(QString());

    try {
        kvist::ShowPrinterProperties(0, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const kvist::KvistError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Printeren nr. 1 findes ikke."));
    }
}

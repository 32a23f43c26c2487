// The output of fixed-pitch printouts: where each line lands on which page, the ".prn" bytes
// against a file made by hand, the PDF as a reader sees it, printed pages on a PDF printer, the
// save dialogs' names, and the print font and orientation in the settings.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QFontMetricsF>
#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>


#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/printer_setup.h"
#include "common/qt_print.h"
#include "layouts/render.h"
#include "layouts/render_texts.h"
#include "platform/reg_ini.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/print_dialog_texts.h"
#include "reports/printout_output.h"

namespace kvist {

namespace {

// A page as "y:text" entries joined by "|".
QString udskriftSideSomTekst(const TUdskriftSide& s) {
    QStringList ud;
    for (const TPlaceretLinje& l : s.Linjer)
        ud << QStringLiteral("%1:%2").arg(l.Y).arg(l.Tekst);
    return QStringLiteral("%1#").arg(s.Nummer) + ud.join(QLatin1Char('|'));
}

QStringList udskriftLinjer(int fra, int til) {
    QStringList l;
    for (int i = fra; i <= til; ++i)
        l << QStringLiteral("L%1").arg(i);
    return l;
}

QString udskriftVaerktoej(const QString& program, const QStringList& args, int* kode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (kode) *kode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(SidelayoutTest, LinesLandOnPagesAsTheRulesSay) {
    // Line height 10, page height 120: the top gap is 25 and a line placed below 90 ends the page.
    struct Tilfaelde {
        const char* navn;
        QStringList hoved, linjer;
        QString loebetitel;
        int foersteSide;
        QStringList sider;
    };
    const QString brud = QStringLiteral("xx [Manuelt sideskift] xx");
    const Tilfaelde tilfaelde[] = {
        {"header repeated, line past the reserve still placed",
         {"HHHHHHHH", "hhhhhhhh"},
         udskriftLinjer(1, 7),
         {},
         1,
         {"1#25:  Side 1|35:HHHHHHHH|45:hhhhhhhh|55:L1|65:L2|75:L3|85:L4|95:L5",
          "2#25:  Side 2|35:HHHHHHHH|45:hhhhhhhh|55:L6|65:L7"}},
        {"no header: a blank line from page 2 on",
         {},
         {"AAAAAAAA", "L2", "L3", "L4", "L5", "L6", "L7", "L8"},
         {},
         1,
         {"1#25:  Side 1|35:AAAAAAAA|45:L2|55:L3|65:L4|75:L5|85:L6|95:L7", "2#25:  Side 2|45:L8"}},
        {"running title from page 2",
         {},
         {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "L2", "L3", "L4", "L5", "L6", "L7", "L8"},
         "Kontoplan",
         1,
         {"1#25:                              Side 1|35:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|45:L2|55:L3|65:L4|"
          "75:L5|85:L6|95:L7",
          "2#25:Kontoplan  01.02.2026 10:00 - Side 2|35:------------------------------------|45:L8"}},
        {"manual break: not placed, the next line starts a page",
         {"HHHHHHHH"},
         {"L1", brud, "L2"},
         {},
         1,
         {"1#25:  Side 1|35:HHHHHHHH|45:L1", "2#25:  Side 2|35:HHHHHHHH|45:L2"}},
        {"a last break or a last line past the reserve leaves no empty page",
         {"HHHHHHHH", "hhhhhhhh"},
         udskriftLinjer(1, 5) << brud,
         {},
         1,
         {"1#25:  Side 1|35:HHHHHHHH|45:hhhhhhhh|55:L1|65:L2|75:L3|85:L4|95:L5"}},
        {"after a cover page the first page is 2 and takes the running title; the body starts below its rule",
         {},
         {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
         "Kontoplan",
         2,
         {"2#25:Kontoplan  01.02.2026 10:00 - Side 2|35:------------------------------------|"
          "45:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}},
        {"empty body: no page", {"HHHHHHHH"}, {}, {}, 1, {}},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        TUdskrift u;
        u.Hoved = t.hoved;
        u.Linjer = t.linjer;
        u.Venstremargin = 3;
        TSidelayoutValg valg;
        valg.Linjehoejde = 10;
        valg.Sidehoejde = 120;
        valg.Loebetitel = t.loebetitel;
        valg.Tidspunkt = QStringLiteral("01.02.2026 10:00");
        valg.FoersteSide = t.foersteSide;
        QStringList sider;
        for (const TUdskriftSide& s : LavSidelayout(u, valg))
            sider << udskriftSideSomTekst(s);
        EXPECT_EQ(sider, t.sider);
    }
}

TEST(SidelayoutTest, PrinterRoundsTheTopGapAndPdfKeepsRealPositions) {
    TUdskrift u;
    u.Hoved = {QStringLiteral("HHHHHHHH")};
    u.Linjer = {QStringLiteral("L1")};
    TSidelayoutValg valg;
    valg.Linjehoejde = 11; // a 10-point font in a PDF
    valg.Sidehoejde = 842;
    EXPECT_EQ(LavSidelayout(u, valg).at(0).Linjer.at(0).Y, 27.5);
    EXPECT_EQ(LavSidelayout(u, valg).at(0).Linjer.at(2).Y, 49.5);
    valg.Afrund = true;
    EXPECT_EQ(LavSidelayout(u, valg).at(0).Linjer.at(0).Y, 28);
}

class UdskriftFilTest : public ::testing::Test {
protected:
    UdskriftFilTest() {
        m_dialog = SaetUdskriftFilDialog([this](QWidget*, const QString& titel, const QString& mappe,
                                                const QString& forslag, const QString& filter) {
            spurgt << titel << mappe << forslag << filter;
            return svar;
        });
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("Eksportmappe"), env.root());
    }
    ~UdskriftFilTest() override { SaetUdskriftFilDialog(m_dialog); }

    static TUdskrift kontoplan() {
        TUdskrift u;
        u.Hoved = {QStringLiteral("Kontoplan æøå"), QStringLiteral("----------------")};
        u.Linjer = {QStringLiteral("1010  Salg     ÆØÅ"), QStringLiteral("2010  Køb af varer"), QString()};
        u.Venstremargin = 10;
        return u;
    }

    test::TempEnvironment env;
    QStringList spurgt;
    QString svar;

private:
    UdskriftFilDialogFn m_dialog;
};

TEST_F(UdskriftFilTest, PrnFileEqualsTheHandMadeFile) {
    const QByteArray golden = test::laesFil(QStringLiteral(KVIST_TEST_DATA "/udskrift/kontoplan.prn"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(PrnBytes(kontoplan()), golden);

    // Through the dialog: a name without an extension gets ".prn".
    svar = env.root() + QStringLiteral("kontoplan");
    EXPECT_EQ(SkrivTilFil(nullptr, kontoplan(), QStringLiteral("     KONTOPLAN: 2026      ")),
              env.root() + QStringLiteral("kontoplan.prn"));
    EXPECT_EQ(test::laesFil(env.root() + QStringLiteral("kontoplan.prn")), golden);
    EXPECT_EQ(spurgt, (QStringList{QStringLiteral("Skriv til fil"), env.root(), QStringLiteral(" KONTOPLAN 2026 "),
                                   QStringLiteral("Formateret tekst (mellemrumssepareret) (*.prn)")}));

    // Cancel writes nothing.
    svar.clear();
    EXPECT_TRUE(SkrivTilFil(nullptr, kontoplan(), QStringLiteral("andet")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("andet.prn")));
}

// A printout written line by line from its source gives the bytes the whole printout gives, with
// lines of Latin-1 letters, of characters only the code page holds ("€", "œ") and of one it does
// not, each where it stood.
TEST_F(UdskriftFilTest, PrnFileFromASourceMatchesTheWholePrintoutForEveryCharacter) {
    TUdskrift u;
    u.Hoved = {QStringLiteral("Kontokort €"), QString()};
    u.Linjer = {QStringLiteral("Køb æble  12,50"), QStringLiteral("Pris 5 € pr. stk."), QStringLiteral("Cœur"),
                QStringLiteral("Ωmega"), QString(), QStringLiteral("ÆØÅ æøå ü")};
    const QString fil = env.root() + QStringLiteral("kilde.prn");
    TLinjekilde kilde = Linjekilde(u);
    SkrivPrnFil(fil, kilde);
    const QByteArray ventet = PrnBytes(u);
    EXPECT_EQ(test::laesFil(fil), ventet);
    EXPECT_TRUE(ventet.contains("Pris 5 \x80 pr. stk.\r\n")) << ventet.toStdString();
}

TEST(UdskriftFilnavnTest, SuggestedNames) {
    struct Tilfaelde {
        QString ind, prn, pdf;
    };
    const QString centreret = QString(12, u' ') + "SALDOLISTE" + QString(13, u' ');
    const Tilfaelde tilfaelde[] = {
        {centreret, " SALDOLISTE ", centreret + ".pdf"},
        {"Moms 1/1-31/3: \"Q1\"?", "Moms 11-313 Q1", "Moms 11-313 Q1.pdf"},
        {"rapport.txt", "rapport.txt", "rapport.pdf"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        EXPECT_EQ(PrnFilnavnForslag(t.ind), t.prn) << qPrintable(t.ind);
        EXPECT_EQ(PdfFilnavnForslag(t.ind), t.pdf) << qPrintable(t.ind);
    }
}

TEST_F(UdskriftFilTest, ThreePagePdfShowsPageNumbersHeadersAndTheManualBreak) {
    TUdskrift u;
    u.Hoved = {QStringLiteral("KONTOPLAN                       Side-hoved"), QStringLiteral("Nr.   Navn")};
    // Portrait A4 at 8 points: 8.8 points a line; about 90 lines a page.
    for (int i = 1; i <= 120; ++i)
        u.Linjer << QStringLiteral("%1  Konto %2").arg(1000 + i).arg(i);
    u.Linjer << QStringLiteral("[Manuelt sideskift]") << QStringLiteral("9999  Efter skiftet");
    u.Venstremargin = 4;
    svar = env.root() + QStringLiteral("kontoplan.pdf");
    ASSERT_EQ(LavPDF(nullptr, u, QStringLiteral("Kontoplan")), svar);
    EXPECT_EQ(spurgt.at(0), QStringLiteral("Lav PDF"));
    EXPECT_EQ(spurgt.at(2), QStringLiteral("Kontoplan.pdf"));

    int kode = -1;
    udskriftVaerktoej(QStringLiteral("qpdf"), {QStringLiteral("--check"), svar}, &kode);
    EXPECT_EQ(kode, 0);
    const QStringList sider =
        udskriftVaerktoej(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), svar, QStringLiteral("-")})
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(sider.size(), 3);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const QStringList linjer = sider.at(s).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(linjer.size(), 4);
        EXPECT_TRUE(linjer.at(0).trimmed() == QStringLiteral("Side %1").arg(s + 1)) << qPrintable(linjer.at(0));
        EXPECT_TRUE(linjer.at(1).contains(QStringLiteral("KONTOPLAN"))) << qPrintable(linjer.at(1));
        EXPECT_TRUE(linjer.at(2).simplified() == QStringLiteral("Nr. Navn")) << qPrintable(linjer.at(2));
    }
    EXPECT_FALSE(sider.join(QString()).contains(QStringLiteral("Manuelt")));
    // The break puts the last line alone on the third page.
    const QStringList sidste = sider.at(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(sidste.size(), 4);
    // (The reader shows a run of blanks as one.)
    EXPECT_EQ(sidste.at(3).simplified(), QStringLiteral("9999 Efter skiftet"));
    EXPECT_TRUE(sider.at(1).simplified().contains(QStringLiteral("1120 Konto 120")));
    EXPECT_FALSE(sider.at(1).contains(QStringLiteral("Efter skiftet")));
}

// A printout too wide for its page in the chosen orientation is turned to landscape when that
// holds it, and printed in a smaller font when even landscape does not; what fits is left alone.
TEST(SidetilpasningTest, TheOrientationAndFontSizeThePrintoutFitsIn) {
    struct Tilfaelde {
        int bredde, retning;
        int forventetRetning;
        double forventetPunkt;
    } const tilfaelde[] = {
        {100, 0, 0, 8},  // 480 points on a 595 page
        {100, 1, 1, 8},  // the chosen landscape kept
        {141, 0, 1, 8},  // 677 points: landscape holds it
        {175, 1, 1, 8},  // 840 points still fit landscape
        {200, 0, 1, 7},  // 960 points: 8 x 842 / 960 = 7.01, taken down to 7.0
        {2000, 0, 1, 4}, // never below 4 points
        {0, 0, 0, 8},    // nothing known: left alone
    };
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8);
    for (const Tilfaelde& t : tilfaelde) {
        const TSidetilpasning r = TilpasTilSiden(t.bredde, f, t.retning, 4.8, 595, 842);
        EXPECT_EQ(r.Retning, t.forventetRetning) << t.bredde;
        EXPECT_DOUBLE_EQ(r.Skrift.pointSizeF(), t.forventetPunkt) << t.bredde;
        if (t.bredde > 0 && t.forventetPunkt > 4) EXPECT_LE(t.bredde * 4.8 * r.Skrift.pointSizeF() / 8, r.Retning ? 842 : 595) << t.bredde;
    }
}

// A PDF of a printout wider than a portrait page, with portrait or landscape chosen: every page of
// three is landscape and every line is printed whole; one wider than landscape too keeps its last
// column in a smaller font.
TEST_F(UdskriftFilTest, APdfTooWideForPortraitIsLandscapeAndWholeOnEveryPage) {
    struct Tilfaelde {
        int bredde, retning;
    };
    for (const Tilfaelde t : {Tilfaelde{141, 0}, Tilfaelde{141, 1}, Tilfaelde{220, 0}, Tilfaelde{100, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1 tegn, retning %2").arg(t.bredde).arg(t.retning).toStdString());
        TUdskrift u;
        u.Hoved = {QStringLiteral("Start") + QString(t.bredde - 10, u'.') + QStringLiteral("Slut.")};
        // Three pages of 30 lines each, ended by manual page breaks.
        for (int i = 1; i <= 90; ++i) {
            u.Linjer << QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')) + QString(t.bredde - 9, u' ') +
                            QStringLiteral("I alt");
            if (i % 30 == 0 && i < 90) u.Linjer << QStringLiteral("[Manuelt sideskift]");
        }
        const QString fil = env.root() + QStringLiteral("bred%1_%2.pdf").arg(t.bredde).arg(t.retning);
        SkrivUdskriftPDF(fil, u, LaesUdskriftsskrift(RegIni()), t.retning, {}, {});
        const QStringList sider =
            udskriftVaerktoej(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")})
                .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(sider.size(), 3);
        const QString info = udskriftVaerktoej(QStringLiteral("pdfinfo"),
                                               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                QString::number(sider.size()), fil});
        for (int n = 1; n <= sider.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(info.contains(QStringLiteral("Page %1 size:  842 x 595 pts").arg(n, 4))) << qPrintable(info);
            const QString& side = sider.at(n - 1);
            EXPECT_TRUE(side.contains(QStringLiteral("Side %1").arg(n))) << qPrintable(side);
            EXPECT_TRUE(side.contains(QStringLiteral("Slut."))) << qPrintable(side);
            // Every body line of the page ends in its last column.
            int linjer = 0;
            for (const QString& l : side.split(QLatin1Char('\n'))) {
                if (!l.trimmed().startsWith(QLatin1Char('R'))) continue;
                ++linjer;
                EXPECT_TRUE(l.trimmed().endsWith(QStringLiteral("I alt"))) << qPrintable(l);
            }
            EXPECT_EQ(linjer, 30);
        }
    }
}

// A page in a font of fixed pitch is drawn as its glyphs in their columns, the blanks left out;
// it looks exactly as the same lines drawn as text do (compared as pictures of the pages), also
// for the characters of Windows-1252 outside Latin-1, a line with a character the quick way does
// not take, and a proportional font.
TEST_F(UdskriftFilTest, PageDrawnInColumnsLooksAsItsLinesDrawnAsText) {
    TUdskriftSide side;
    const QStringList linjer = {QStringLiteral("Kontokort    1010  Salg     ÆØÅ æøå        1.234,50"),
                                QStringLiteral("  17.03.2026   4711  Pris 5 € – “citat” … ‰      -12,00"),
                                QStringLiteral("Græsk Ω og ĳ     kolonner    "),
                                QString(),
                                QStringLiteral("      "),
                                QStringLiteral("!\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~¡¿×÷ÿ")};
    for (int i = 0; i < linjer.size(); ++i)
        side.Linjer.push_back({10.0 + 9.0 * i, linjer[i]});
    const auto pdf = [&](const QString& fil, const QFont& skrift, bool somTekst) {
        QPdfWriter w(fil);
        w.setResolution(72);
        QPainter p(&w);
        p.setFont(skrift);
        if (somTekst) {
            const double op = QFontMetricsF(p.font(), p.device()).ascent();
            for (const TPlaceretLinje& l : side.Linjer)
                p.drawText(QPointF(0, l.Y + op), QString(3, QLatin1Char(' ')) + l.Tekst);
        } else {
            TegnUdskriftSide(p, side, 3, 1.0);
        }
    };
    const auto billede = [&](const QString& fil) {
        udskriftVaerktoej(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                           fil, fil});
        QImage b(fil + QStringLiteral(".pgm"));
        EXPECT_FALSE(b.isNull()) << qPrintable(fil);
        return b;
    };
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSize(8);
    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPointSize(8);
    ASSERT_TRUE(QFontInfo(mono).fixedPitch());
    for (const QFont& skrift : {mono, sans}) {
        SCOPED_TRACE(skrift.family().toStdString());
        pdf(env.root() + QStringLiteral("kolonner.pdf"), skrift, false);
        pdf(env.root() + QStringLiteral("tekst.pdf"), skrift, true);
        const QImage a = billede(env.root() + QStringLiteral("kolonner.pdf"));
        const QImage b = billede(env.root() + QStringLiteral("tekst.pdf"));
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b);
    }
}

TEST_F(UdskriftFilTest, PdfAfterACoverPageStartsOnPageTwoInLandscape) {
    GemPapirretning(RegIni(), 1);
    TUdskrift u;
    u.Linjer = {QStringLiteral("Linje efter forsiden                "), QStringLiteral("L2")};
    const QString fil = env.root() + QStringLiteral("forside.pdf");
    TUdskriftsskrift skrift = LaesUdskriftsskrift(RegIni());
    SkrivUdskriftPDF(fil, u, skrift, LaesPapirretning(RegIni()), QStringLiteral("Kontoudtog"),
                     QStringLiteral("01.02.2026 10:00"), [](TPdfDokument& pdf) {
                         pdf.Begin(96);
                         pdf.Canvas().drawText(QPointF(100, 100), QStringLiteral("FORSIDEN"));
                         return true;
                     });
    const QStringList sider =
        udskriftVaerktoej(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")})
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(sider.size(), 2);
    EXPECT_TRUE(sider.at(0).contains(QStringLiteral("FORSIDEN")));
    EXPECT_TRUE(sider.at(1).contains(QStringLiteral("Kontoudtog")));
    EXPECT_TRUE(sider.at(1).contains(QStringLiteral("01.02.2026 10:00 - Side 2")));
    EXPECT_TRUE(sider.at(1).contains(QStringLiteral("Linje efter forsiden")));
    const QString info = udskriftVaerktoej(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("2"),
                                                                        QStringLiteral("-l"), QStringLiteral("2"), fil});
    EXPECT_TRUE(info.contains(QStringLiteral("Page    2 size:  842 x 595 pts"))) << qPrintable(info);

    // A cover that failed leaves no file.
    const QString ingen = env.root() + QStringLiteral("ingen.pdf");
    EXPECT_THROW(SkrivUdskriftPDF(ingen, u, skrift, 0, {}, {}, [](TPdfDokument&) { return false; }), AbortError);
    EXPECT_FALSE(QFileInfo::exists(ingen));
}

TEST_F(UdskriftFilTest, PrintedPagesOnAPdfPrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString fil = env.root() + QStringLiteral("printer.pdf");
    printer.setOutputFileName(fil);
    printer.setCopyCount(2);
    TUdskrift u;
    u.Hoved = {QStringLiteral("JOURNAL                 ")};
    for (int i = 1; i <= 100; ++i)
        u.Linjer << QStringLiteral("Linje %1").arg(i);
    UdskrivLinjer(printer, u, QStringLiteral("Journal"));
    EXPECT_EQ(printer.docName(), QStringLiteral("Kvistborg - Journal"));
    EXPECT_EQ(printer.copyCount(), 2);
    const QString tekst =
        udskriftVaerktoej(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    const QStringList sider = tekst.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(sider.size(), 2);
    EXPECT_TRUE(sider.at(0).contains(QStringLiteral("Side 1")));
    EXPECT_TRUE(sider.at(1).contains(QStringLiteral("Side 2")));
    EXPECT_EQ(tekst.count(QStringLiteral("JOURNAL")), 2);
    EXPECT_TRUE(sider.at(1).contains(QStringLiteral("Linje 100")));

    // Nothing to print: no job at all.
    const QString tom = env.root() + QStringLiteral("tom.pdf");
    printer.setOutputFileName(tom);
    UdskrivLinjer(printer, TUdskrift{}, QStringLiteral("Tom"));
    EXPECT_FALSE(QFileInfo::exists(tom));
}

// No test sees a printer of the machine it runs on: the print system is asked at a socket of the
// run's own in its temporary folder, where nothing listens (the test main sets it up), so a printer
// without an output file never falls back on the machine's default queue.
TEST(UdskriftPrinterTest, TestsNeverReachThePrintersOfTheMachine) {
    const QString server = qEnvironmentVariable("CUPS_SERVER");
    ASSERT_FALSE(server.isEmpty()) << "the machine's own print system is asked";
    EXPECT_TRUE(server.startsWith(QDir::tempPath())) << qPrintable(server);
    EXPECT_FALSE(QFileInfo::exists(server)) << qPrintable(server);
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    EXPECT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty());
}

// Without a printer (on a machine with none, Qt gives a PDF device without a file) the job is
// refused with a message that says so, instead of a failed job.
TEST(UdskriftPrinterTest, WithoutAPrinterTheJobIsRefusedSayingSo) {
    // An empty output file name would let Qt fall back on the default queue: there is none here.
    ASSERT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    TUdskrift u;
    u.Linjer << QStringLiteral("Linje");
    try {
        UdskrivLinjer(printer, u, QStringLiteral("Journal"));
        ADD_FAILURE() << "printed without a printer";
    } catch (const KvistError& e) {
        EXPECT_EQ(e.message(), txt::IngenPrinter());
    }
}

// "Indstil printer" on a machine without a printer tells the user so, rather than doing nothing
// without a word, and keeps the stored orientation.
TEST(UdskriftPrinterTest, PrinterSetupWithoutAPrinterSaysSo) {
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QStringList vist;
    test::ModalSvarer modal([&](QWidget* m) {
        vist << QString::fromLatin1(m->metaObject()->className());
        QTest::keyClick(m, Qt::Key_Escape);
    });
    EXPECT_FALSE(IndstilPrinter(nullptr));
    ASSERT_EQ(svarer.beskeder().size(), 1) << vist.join(u',').toStdString();
    EXPECT_EQ(svarer.beskeder()[0], txt::IngenPrinterInstalleret());
    EXPECT_EQ(svarer.spurgt()[0].titel, txt::IndstilPrinter());
}

TEST_F(UdskriftFilTest, AFileThatCannotBeWrittenIsToldByNameAndLeavesNothing) {
    ScriptetSvarer besked;
    InstalleretSvarer installeret(besked);
    svar = env.root() + QStringLiteral("mangler/kontoplan.pdf");
    EXPECT_TRUE(LavPDF(nullptr, kontoplan(), QStringLiteral("Kontoplan")).isEmpty());
    svar = env.root() + QStringLiteral("mangler/kontoplan.prn");
    EXPECT_TRUE(SkrivTilFil(nullptr, kontoplan(), QStringLiteral("Kontoplan")).isEmpty());
    ASSERT_EQ(besked.spurgt().size(), 2u);
    EXPECT_TRUE(besked.spurgt()[0].tekst.contains(QStringLiteral("kontoplan.pdf"))) << qPrintable(besked.spurgt()[0].tekst);
    EXPECT_TRUE(besked.spurgt()[1].tekst.contains(QStringLiteral("kontoplan.prn"))) << qPrintable(besked.spurgt()[1].tekst);
    EXPECT_EQ(besked.spurgt()[0].titel, QStringLiteral("Fejl"));
    EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("mangler")));
}

TEST(UdskriftSpoergsmaalTest, AskAndChoosePrinter) {
    const Globals foer = globals();
    const int kopier = ProgramPrinter().copyCount();
    ProgramPrinter().setCopyCount(4);
    ScriptetSvarer besked;
    InstalleretSvarer installeret(besked);
    besked.svar(IDNO);
    besked.svar(IDYES);
    EXPECT_FALSE(SpoergUdskriv(nullptr, QStringLiteral("kontoudtog")));
    EXPECT_EQ(ProgramPrinter().copyCount(), 4);
    EXPECT_TRUE(SpoergUdskriv(nullptr, QStringLiteral("kontoudtog")));
    EXPECT_EQ(ProgramPrinter().copyCount(), 1);
    ASSERT_EQ(besked.spurgt().size(), 2u);
    EXPECT_EQ(besked.spurgt()[0].tekst, QStringLiteral("Udskriv kontoudtog?"));
    EXPECT_EQ(besked.spurgt()[0].titel, QStringLiteral("Udskriv"));
    EXPECT_EQ(besked.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION));

    // A printer that is not installed: the system's default.
    ProgramPrinterValg().Navn = QStringLiteral("Gammel printer");
    VaelgPrinterNavn(QStringLiteral("Findes ikke"));
    EXPECT_TRUE(ProgramPrinterValg().Navn.isEmpty());
    ProgramPrinter().setCopyCount(kopier);
    globals() = foer;
}

TEST(UdskriftsskriftTest, FontAndOrientationStoredAndReadBack) {
    test::TempEnvironment env;
    {
        const TUdskriftsskrift s = LaesUdskriftsskrift(RegIni());
        EXPECT_EQ(s.Skrift.family(), QStringLiteral("Courier New"));
        EXPECT_EQ(s.Skrift.pointSize(), 8);
        EXPECT_FALSE(s.Skrift.bold() || s.Skrift.italic() || s.Skrift.underline() || s.Skrift.strikeOut());
        EXPECT_EQ(LaesPapirretning(RegIni()), 0);
    }
    struct Tilfaelde {
        bool fed, kursiv, understreget, gennemstreget;
        char stil;
    };
    const Tilfaelde tilfaelde[] = {
        {false, false, false, false, 0}, {true, false, false, false, 1}, {false, true, true, false, 6},
        {false, false, false, true, 8},  {true, true, true, true, 15},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(int(t.stil));
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPointSize(11);
        f.setBold(t.fed);
        f.setItalic(t.kursiv);
        f.setUnderline(t.understreget);
        f.setStrikeOut(t.gennemstreget);
        GemSkrifttype(RegIni(), f, QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(RegIni().readBinary(QString(), QStringLiteral("FontStil")), QByteArray(1, t.stil));
        EXPECT_EQ(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("FontFarve"), -1), 0x563412);
        const TUdskriftsskrift s = LaesUdskriftsskrift(RegIni());
        EXPECT_EQ(s.Skrift.family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(s.Skrift.pointSize(), 11);
        EXPECT_EQ(s.Skrift.bold(), t.fed);
        EXPECT_EQ(s.Skrift.italic(), t.kursiv);
        EXPECT_EQ(s.Skrift.underline(), t.understreget);
        EXPECT_EQ(s.Skrift.strikeOut(), t.gennemstreget);
        EXPECT_EQ(s.Farve, QColor(0x12, 0x34, 0x56));
    }
    GemPapirretning(RegIni(), 1);
    EXPECT_EQ(LaesPapirretning(RegIni()), 1);
    RegIni().writeInteger(QStringLiteral("Udskriv"), QStringLiteral("Papirretning"), 7);
    EXPECT_EQ(LaesPapirretning(RegIni()), 1);
}

} // namespace kvist

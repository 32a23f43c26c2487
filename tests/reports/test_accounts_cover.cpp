// The annual accounts' cover page: the layouts offered and the one selected, and the report window
// drawing the cover as the PDF's first page with the design it stores.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "layouts/render.h"
#include "platform/reg_ini.h"
#include "reports/accounts_cover.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/printout_output_forms.h"

using namespace kvist;

namespace {

// Each test gets its own form folder with three .fds layouts in it. The folder's path lives in the
// process-wide globals, so SetUp keeps the old value in foerMappe and TearDown puts it back for
// the tests that follow.
class RegnskabsforsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        foerMappe = globals().FormularMappe;
        globals().FormularMappe = env.root() + QStringLiteral("Formularer/");
        for (const char* navn : {"Standardregnskab (forside)", "Aarsrapport", "bilag"})
            env.writeFile(QStringLiteral("Formularer/%1.fds").arg(QString::fromUtf8(navn)), "Papir=A4\r\n");
        // This file has another extension, and the list expected below has no "faktura": only the
        // .fds files count as cover layouts.
        env.writeFile(QStringLiteral("Formularer/faktura.etk"), "x");
    }
    void TearDown() override { globals().FormularMappe = foerMappe; }

    test::TempEnvironment env;
    QString foerMappe;
};

TEST_F(RegnskabsforsideTest, TheLayoutsAreOfferedAfterAnEmptyEntryAndTheStoredOneIsSelected) {
    const QStringList designs = ForsideDesigns(globals().FormularMappe);
    // The order disregards case. Sorted by character code, "bilag" would come after
    // "Standardregnskab (forside)", and the indexes in the table below would no longer fit.
    EXPECT_EQ(designs, (QStringList{"", "Aarsrapport", "bilag", "Standardregnskab (forside)"}));
    // A stored empty string is a choice of its own and selects entry 0. A missing value and a name
    // that is no longer in the list both fall back on the standard layout, entry 3.
    struct {
        const char* gemt; // nullptr: nothing stored
        int indeks;
    } tilfaelde[] = {{nullptr, 3}, {"Aarsrapport", 1}, {"", 0}, {"Slettet", 3}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.gemt ? t.gemt : "(intet)");
        TRegIni& reg = RegIni();
        // Removed before each case, so that a null gemt means an absent value and not one left by
        // an earlier case.
        reg.deleteValue(QStringLiteral("Start"), QStringLiteral("Std_Regnskab"));
        if (t.gemt) GemForsideDesign(reg, QString::fromUtf8(t.gemt));
        EXPECT_EQ(ForsideDesignIndeks(designs, reg), t.indeks);
    }
    // Neither the stored nor the standard layout there: nothing is selected.
    EXPECT_EQ(ForsideDesignIndeks(QStringList{"", "bilag"}, RegIni()), -1);

    // The second argument decides the output: true gives a PDF job, false a printer job.
    const TUdData job = ForsideJob(QStringLiteral("Aarsrapport"), true);
    EXPECT_EQ(job.Design, QStringLiteral("Aarsrapport"));
    EXPECT_EQ(job.Beloeb, 0);
    EXPECT_EQ(job.Udskrivning, UdPdfFil);
    EXPECT_EQ(ForsideJob(QStringLiteral("x"), false).Udskrivning, UdPrinter);
    const TFakturaRec bilag = ForsideBilag(EncodeDate(2025, 2, 3));
    EXPECT_EQ(bilag.Dato, EncodeDate(2025, 2, 3));
    EXPECT_EQ(bilag.Forfald, EncodeDate(2025, 2, 3));
}

TEST_F(RegnskabsforsideTest, ThePdfOfTheAnnualAccountsStartsWithTheCoverOfTheDesignChosen) {
    struct Kald {
        QString design;
        quint8 udskrivning;
        double dato;
    };
    std::vector<Kald> kald;
    TRapportKroge kroge;
    // Stands in for the real cover drawing. It records what the window asked for and draws one
    // word that can be found again in the finished PDF.
    kroge.Forside = [&](const TUdData& job, const TFakturaRec& bilag, TPdfDokument* pdf) {
        kald.push_back({job.Design, job.Udskrivning, bilag.Dato});
        if (!pdf) return false;
        // The document is begun only if the caller has not done so already, since the canvas is
        // drawn on right afterwards.
        if (!pdf->Begun()) pdf->Begin(96);
        pdf->Canvas().drawText(100, 100, QStringLiteral("FORSIDEN"));
        return true;
    };
    TfrmRapport vindue(nullptr, kroge);
    TRapport& r = vindue.Rapport();
    r.Rapportart = 40;
    r.Rapporttitel = r.Vinduestitel = QStringLiteral("Årsregnskab");
    r.Bygger = [](QStringList& linjer, QStringList& hoved, bool, const TRapportValg&) {
        hoved << QStringLiteral("REGNSKABET");
        linjer << QStringLiteral("Salg  50.000");
    };
    vindue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindue));
    auto* cmbDesign = vindue.findChild<QComboBox*>(QStringLiteral("cmbDesign"));
    ASSERT_TRUE(cmbDesign && cmbDesign->isVisibleTo(&vindue));
    EXPECT_EQ(cmbDesign->currentText(), QStringLiteral("Standardregnskab (forside)"));
    cmbDesign->setCurrentIndex(cmbDesign->findText(QStringLiteral("Aarsrapport")));

    const QString fil = env.root() + QStringLiteral("aarsregnskab.pdf");
    // Answers the question for a file name without a dialog, so LavRapportPDF can run unattended.
    // The earlier function is kept for the last line of the test.
    const UdskriftFilDialogFn foer =
        SaetUdskriftFilDialog([&](QWidget*, const QString&, const QString&, const QString&, const QString&) {
            return fil;
        });
    EXPECT_EQ(vindue.LavRapportPDF(), fil);
    ASSERT_EQ(kald.size(), 1u);
    EXPECT_EQ(kald[0].design, QStringLiteral("Aarsrapport"));
    EXPECT_EQ(kald[0].udskrivning, UdPdfFil);
    EXPECT_EQ(kald[0].dato, Today());
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("Std_Regnskab"), {}),
              QStringLiteral("Aarsrapport"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so element 0 is the text of the cover and element
    // 1 that of the first report page.
    const QStringList sider = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    ASSERT_GE(sider.size(), 2);
    EXPECT_TRUE(sider[0].contains(QStringLiteral("FORSIDEN")) && !sider[0].contains(QStringLiteral("Salg")));
    EXPECT_TRUE(sider[1].contains(QStringLiteral("REGNSKABET")) && sider[1].contains(QStringLiteral("50.000")));

    // The empty entry: no cover, and the empty choice is stored.
    cmbDesign->setCurrentIndex(0);
    EXPECT_EQ(vindue.LavRapportPDF(), fil);
    EXPECT_EQ(kald.size(), 1u);
    // The default "x" tells a stored empty string from a value that is not there, which would read
    // as "x".
    EXPECT_EQ(RegIni().readString(QStringLiteral("Start"), QStringLiteral("Std_Regnskab"), QStringLiteral("x")),
              QString());
    SaetUdskriftFilDialog(foer);
}

} // namespace

// "Udskriv" as a user gives it on the journal, chart, card, items, cases and activities pages of
// the real window: the report window opens with that page's list, which is written as PDF and saved
// as comma text and as a workbook whose amounts are numbers; "Prisliste..." and "Udskriv
// bilagsliste" alike; every page's "Gem i fil..." asks in the export folder of the settings.
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/export_dialog.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/text_file.h"
#include "layouts/render.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/frm_kolonne_bredder.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/workbook_reader.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// One page's printout as the report window shows it.
struct ListeudskriftVist {
    QString Titel;
    QStringList Linjer; // header then body
    QString Pdf;        // the text of the PDF written
    QByteArray Csv;
    QStringList Celler; // the workbook's cells
};

class ListeudskriftVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // 1.234,50 on the bank account, against sales.
        TPostering bank = kontantsalg(58000, 123450), salg = kontantsalg(11100, -123450);
        bank.Nr = 1;
        salg.Nr = 2;
        mappe = lavRegnskab(QStringLiteral("Udskriftsfirma"), {bank, salg});
        SkrivTekstfil(mappe + "kartotek.dat",
                      {test::Kortpost({{0, "1"}, {1, "Anders And"}, {4, "Andeby"}, {19, "100001"}, {23, "1.234,50"}}),
                       test::Kortpost({{0, "2"}, {1, "Bent Bager"}, {4, "Byen"}})});
        SkrivTekstfil(mappe + "varer.dat", {test::Varepost({{0, "A1"}, {1, QString::fromUtf8("Æbler")}, {3, "1.234,50"}}),
                                            test::Varepost({{0, "B2"}, {1, QString::fromUtf8("Pærer")}, {3, "2,00"}})});
        env.writeFile("data/1/sager.dat", "5,Tagrenovering,,,,\"1.234,50\",\"0,00\",\"1.234,50\",\"0,0%\",,\r\n");
        env.writeFile("data/1/aktivitet.dat", "1,Kundem\xF8" "de,M\xF8" "de,1,\"45700,4166666667\",\"45700,5\",15,,,,,,"
                                              "110000,,\r\n");
        TFakturaRec faktura;
        faktura.Fakturanr = 1002;
        faktura.Id = 3;
        faktura.Brutto = faktura.Saldo = 123450;
        faktura.Moms = 24690;
        faktura.Kurs = 100;
        faktura.Valuta = QStringLiteral("DKK");
        faktura.Dato = 45700;
        faktura.Forfald = 45714;
        faktura.Konto = 100001;
        env.writeFile("data/1/fakturaer_s.dat", faktura.tilBytes());
        ud = env.root() + "ud/";
        QDir().mkpath(ud);
        RegIni().writeString("Start", "Eksportmappe", ud);
        startMedSaet1();
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        m_foerPdf = SaetUdskriftFilDialog([this](QWidget*, const QString&, const QString&, const QString&,
                                                 const QString&) { return ud + "liste.pdf"; });
        m_foerTjenester = UdskriftTjenester();
        UdskriftTjenester().AabnFil = [](const QString&) { return true; };
    }
    void TearDown() override {
        SaetUdskriftFilDialog(m_foerPdf);
        UdskriftTjenester() = m_foerTjenester;
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Shows the page, lets its list fill, gives the command and answers the report window: its
    // lines, then "Lav som PDF...", "Gem i fil..." as text and as a workbook, then Esc.
    ListeudskriftVist udskriv(int side, const char* kommando) {
        window->VisSide(side, true);
        EXPECT_TRUE(test::VentPaaLister(window.get()));
        QAction* a = handling(kommando);
        EXPECT_TRUE(a && QTest::qWaitFor([&] { return a->isEnabled(); }, 3000)) << kommando;
        ListeudskriftVist vist;
        ScriptetSvarer beskeder;
        InstalleretSvarer installeret(beskeder);
        test::EksportDialogSvar gem(ud + "liste.txt");
        test::ModalSvarer svarer([&](QWidget* w) {
            auto* v = qobject_cast<TfrmRapport*>(w);
            if (!v) return;
            vist.Titel = v->windowTitle();
            for (int i = 0; i < v->Hoved()->count(); ++i)
                vist.Linjer << v->Hoved()->item(i)->text();
            for (int i = 0; i < v->Vis()->count(); ++i)
                vist.Linjer << v->Vis()->item(i)->text();
            QFile::remove(ud + "liste.pdf");
            v->findChild<QAction*>("actLavSomPdf")->trigger();
            QProcess pdf;
            pdf.start("pdftotext", {"-layout", ud + "liste.pdf", "-"});
            if (pdf.waitForFinished(30000)) vist.Pdf = QString::fromUtf8(pdf.readAllStandardOutput());
            v->findChild<QAction*>("actGemIFil")->trigger();
            vist.Csv = test::laesFil(ud + "liste.txt");
            gem.Fil = ud + "liste.xlsx";
            v->findChild<QAction*>("actGemIFil")->trigger();
            vist.Celler = test::LaesProjektmappe(ud + "liste.xlsx");
            QTimer::singleShot(0, v, [v] { QTest::keyClick(v, Qt::Key_Escape); });
        });
        a->trigger();
        EXPECT_EQ(svarer.vist, QStringList{"kvist::TfrmRapport"}) << kommando;
        EXPECT_EQ(beskeder.beskeder(), QStringList()) << kommando;
        return vist;
    }

    QString mappe, ud;

private:
    UdskriftFilDialogFn m_foerPdf;
    TUdskriftTjenester m_foerTjenester;
};

} // namespace

TEST_F(ListeudskriftVindueTest, EachPagesPrintoutInTheReportWindowToPdfTextAndWorkbook) {
    struct Side {
        int side;
        const char* kommando;
        const char* titel;   // the window's caption
        const char* overskrift; // the printout's title line
        const char* indhold; // a text of the page's list in a body line
        const char* csv;     // what the comma-text file holds
    };
    const Side sider[] = {
        {1, "actUdskriv", "Kassekladde", "KASSEKLADDE", nullptr, nullptr},
        {2, "actUdskriv", "Kontoplan", "KONTOPLAN", "Bank, driftsk", "58000,\"Bank, driftskonto\",Status,"},
        {4, "actUdskriv", "Kartotek", "KARTOTEK", "Anders And", "1,\"Anders And\",,,Andeby"},
        {5, "actUdskrivBilagsliste", "Bilagsliste", "BILAGSLISTE", "1002", "1002,"},
        {6, "actUdskriv", "Varer", "Varer", "Æbler", "A1,Æbler,,\"1.234,50\""},
        {6, "actPrisliste", "Prisliste", "Prisliste", "Pærer", "B2,Pærer,,\"2,00\""},
        {7, "actUdskriv", "Sager", "SAGER", "Tagrenovering", "5,Tagrenovering,"},
        {8, "actUdskriv", "Aktiviteter", "AKTIVITETER", "Kundemøde", "1,Kundemøde"},
    };
    for (const Side& s : sider) {
        SCOPED_TRACE(std::string(s.kommando) + " on page " + std::to_string(s.side));
        const ListeudskriftVist v = udskriv(s.side, s.kommando);
        EXPECT_EQ(v.Titel, QString::fromUtf8(s.titel));
        ASSERT_GE(v.Linjer.size(), 3);
        EXPECT_EQ(v.Linjer.at(2).trimmed(), QString::fromUtf8(s.overskrift));
        EXPECT_TRUE(v.Linjer.at(1).startsWith("Udskriftsfirma")) << v.Linjer.at(1).toStdString();
        EXPECT_TRUE(v.Pdf.contains(QString::fromUtf8(s.overskrift))) << v.Pdf.toStdString();
        if (!s.indhold) continue;
        EXPECT_TRUE(v.Linjer.filter(QString::fromUtf8(s.indhold)).size() == 1) << v.Linjer.join('\n').toStdString();
        EXPECT_TRUE(v.Pdf.contains(QString::fromUtf8(s.indhold))) << v.Pdf.toStdString();
        EXPECT_TRUE(QString::fromLatin1(v.Csv).contains(QString::fromUtf8(s.csv))) << v.Csv.toStdString();
        EXPECT_FALSE(v.Celler.isEmpty());
    }
}

// The chart's printout saved as a workbook holds the balance "1.234,50" as the number 1234.5.
TEST_F(ListeudskriftVindueTest, TheChartsBalanceIsANumberInTheWorkbook) {
    const ListeudskriftVist v = udskriv(2, "actUdskriv");
    EXPECT_TRUE(v.Linjer.filter("1.234,50").size() >= 1) << v.Linjer.join('\n').toStdString();
    EXPECT_TRUE(v.Csv.contains("\"1.234,50\"")) << v.Csv.constData();
    bool tal = false;
    for (const QString& c : v.Celler)
        tal = tal || (c.section('|', 1, 1) == "n" && c.section('|', 3) == "1234.5");
    EXPECT_TRUE(tal) << v.Celler.join('\n').toStdString();
}

// "Gem i fil..." on the journal and the list pages asks through the one save dialog, in the export
// folder of the settings.
TEST_F(ListeudskriftVindueTest, EveryPageSavesThroughTheOneDialogInTheExportFolder) {
    test::EksportDialogSvar dialog({});
    const int sider[] = {1, 4, 5, 6, 7, 8};
    qsizetype spurgt = 0;
    for (const int side : sider) {
        window->VisSide(side, true);
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        QAction* gem = handling("actGemIFil");
        ASSERT_TRUE(QTest::qWaitFor([&] { return gem->isEnabled(); }, 3000)) << side;
        gem->trigger();
        ASSERT_EQ(dialog.Mapper.size(), ++spurgt) << side;
        EXPECT_EQ(QDir(dialog.Mapper.back()), QDir(ud)) << side;
        EXPECT_EQ(dialog.Titler.back(), "Gem i fil") << side;
    }
    // The card page shows its list with the first card selected.
    EXPECT_EQ(dialog.Forslag.mid(1), QStringList({"1 kartotekskort", "Bilagsliste, 1", "2 vare(r)", "1 sag(er)",
                                                 "1 aktivitet(er)"}));
}

// The column widths of the chart's printout are set on the chart list's columns (its hidden first
// one left out), so the dialog neither shows nor stores a list without rows; the report window's
// own commands stay its own while the main window's rules follow the focus.
TEST_F(ListeudskriftVindueTest, TheReportWindowsColumnWidthsShowThePagesColumns) {
    window->VisSide(2, true);
    QAction* udskriv = handling("actUdskriv");
    ASSERT_TRUE(QTest::qWaitFor([&] { return udskriv->isEnabled(); }, 3000));
    int raekker = -1;
    bool besvaret = false;
    test::ModalSvarer svarer([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(w)) {
            raekker = d->isgKolonner->rowCount();
            QTimer::singleShot(0, d, [d] { d->reject(); });
        } else if (auto* v = qobject_cast<TfrmRapport*>(w); v && !besvaret) {
            besvaret = true;
            QTimer::singleShot(0, v, [v] {
                v->findChild<QAction*>("actKolBredder")->trigger();
                v->reject();
            });
        }
    });
    udskriv->trigger();
    EXPECT_EQ(svarer.vist.mid(0, 2), QStringList({"kvist::TfrmRapport", "kvist::TfrmKolonneBredder"}));
    // Twelve shown columns and the caption row.
    EXPECT_GE(raekker, 12);
}

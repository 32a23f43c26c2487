// "Udskriv" as a user gives it on the journal, chart, card, items, cases and activities pages of
// the real window, and "Prisliste..." and "Udskriv bilagsliste": the column-width dialog of the
// printout's kind opens in print mode, and its OK with "Skriv til fil" writes that page's list as a
// ".prn" file; every page's "Gem i fil..." asks in the export folder of the settings.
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

// One page's printout as its column-width dialog and ".prn" file show it.
struct ListeudskriftVist {
    QString Titel;      // the dialog's caption
    int Raekker = 0;    // the dialog's rows of columns
    QStringList Linjer; // the ".prn" file: header then body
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
        m_foerFil = SaetUdskriftFilDialog([this](QWidget*, const QString&, const QString&, const QString& forslag,
                                                 const QString&) {
            forslag_ << forslag;
            return ud + "liste.prn";
        });
    }
    void TearDown() override {
        SaetUdskriftFilDialog(m_foerFil);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Shows the page, lets its list fill, gives the command and answers the column-width dialog:
    // "Skriv til fil" ticked and OK, so the printout is written as "liste.prn".
    ListeudskriftVist udskriv(int side, const char* kommando) {
        window->VisSide(side, true);
        EXPECT_TRUE(test::VentPaaLister(window.get()));
        QAction* a = handling(kommando);
        EXPECT_TRUE(a && QTest::qWaitFor([&] { return a->isEnabled(); }, 3000)) << kommando;
        ListeudskriftVist vist;
        ScriptetSvarer beskeder;
        InstalleretSvarer installeret(beskeder);
        QFile::remove(ud + "liste.prn");
        test::ModalSvarer svarer([&](QWidget* w) {
            auto* d = qobject_cast<TfrmKolonneBredder*>(w);
            if (!d) return;
            vist.Titel = d->windowTitle();
            vist.Raekker = d->isgKolonner->rowCount();
            d->chkTilFil->setChecked(true);
            QTimer::singleShot(0, d, [d] { QTest::mouseClick(d->btnOK, Qt::LeftButton); });
        });
        a->trigger();
        EXPECT_EQ(svarer.vist, QStringList{"kvist::TfrmKolonneBredder"}) << kommando;
        EXPECT_EQ(beskeder.beskeder(), QStringList()) << kommando;
        if (QFile::exists(ud + "liste.prn")) vist.Linjer = LaesTekstfil(ud + "liste.prn");
        return vist;
    }

    QString mappe, ud;

    QStringList forslag_; // the names the ".prn" dialog suggested

private:
    UdskriftFilDialogFn m_foerFil;
};

} // namespace

TEST_F(ListeudskriftVindueTest, EachPagesPrintoutThroughItsColumnWidthDialogToAPrnFile) {
    struct Side {
        int side;
        const char* kommando;
        const char* titel;      // in the dialog's caption
        const char* overskrift; // the printout's title line
        const char* indhold;    // a text of the page's list in a body line
    };
    const Side sider[] = {
        {1, "actUdskriv", "Kassekladde", "KASSEKLADDE", nullptr},
        {2, "actUdskriv", "Kontoplan", "KONTOPLAN", "Bank, driftsk"},
        {4, "actUdskriv", "Kartotek", "KARTOTEK", "Anders And"},
        {5, "actUdskrivBilagsliste", "Bilagsliste", "BILAGSLISTE", "1002"},
        {6, "actUdskriv", "Varer", "Varer", "Æbler"},
        {6, "actPrisliste", "Prisliste", "Prisliste", "Pærer"},
        {7, "actUdskriv", "Sager", "SAGER", "Tagrenovering"},
        {8, "actUdskriv", "Aktiviteter", "AKTIVITETER", "Kundemøde"},
    };
    for (const Side& s : sider) {
        SCOPED_TRACE(std::string(s.kommando) + " on page " + std::to_string(s.side));
        const ListeudskriftVist v = udskriv(s.side, s.kommando);
        EXPECT_TRUE(v.Titel.contains(QString::fromUtf8(s.titel), Qt::CaseInsensitive)) << v.Titel.toStdString();
        EXPECT_GT(v.Raekker, 0);
        ASSERT_GE(v.Linjer.size(), 3);
        EXPECT_EQ(v.Linjer.at(2).trimmed(), QString::fromUtf8(s.overskrift));
        EXPECT_TRUE(v.Linjer.at(1).startsWith("Udskriftsfirma")) << v.Linjer.at(1).toStdString();
        if (!s.indhold) continue;
        EXPECT_EQ(v.Linjer.filter(QString::fromUtf8(s.indhold)).size(), 1) << v.Linjer.join('\n').toStdString();
    }
}

// The chart's printout carries the balance as the chart list shows it, and suggests its subtitle
// as the file's name; Annuller in the dialog prints nothing.
TEST_F(ListeudskriftVindueTest, TheChartsPrintoutAndACancelledDialog) {
    const ListeudskriftVist v = udskriv(2, "actUdskriv");
    EXPECT_TRUE(v.Linjer.filter("1.234,50").size() >= 1) << v.Linjer.join('\n').toStdString();
    ASSERT_FALSE(forslag_.isEmpty());
    EXPECT_EQ(forslag_.back(), "Kontoplan - Udskriftsfirma");

    QFile::remove(ud + "liste.prn");
    test::ModalSvarer svarer([](QWidget* w) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(w)) QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    handling("actUdskriv")->trigger();
    EXPECT_EQ(svarer.vist, QStringList{"kvist::TfrmKolonneBredder"});
    EXPECT_FALSE(QFile::exists(ud + "liste.prn"));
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

// The report window's own commands stay its own while the main window's rules follow the focus:
// its "Kolonnebredder..." opens the dialog of the report's kind with the printout's columns.
TEST_F(ListeudskriftVindueTest, TheReportWindowsColumnWidthsStayItsOwn) {
    int raekker = -1;
    bool besvaret = false;
    test::ModalSvarer svarer([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(w)) {
            raekker = d->isgKolonner->rowCount();
            QTimer::singleShot(0, d, [d] { d->reject(); });
        } else if (auto* v = qobject_cast<TfrmRapport*>(w); v && !besvaret) {
            besvaret = true;
            QTimer::singleShot(0, v, [v] {
                QAction* kolonner = v->findChild<QAction*>("actKolBredder");
                if (kolonner && kolonner->isEnabled()) kolonner->trigger();
                v->reject();
            });
        }
    });
    window->VisKladderapport(ArtAlleKladder);
    EXPECT_EQ(svarer.vist.mid(0, 2), QStringList({"kvist::TfrmRapport", "kvist::TfrmKolonneBredder"}));
    // The journal printout's ten columns.
    EXPECT_EQ(raekker, 10);
}

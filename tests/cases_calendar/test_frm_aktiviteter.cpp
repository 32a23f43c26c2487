// The activity list dialog: which activities a customer, a case, a type and an invoicing state
// give, the time they add up to, picking the done activities not yet carried, and a deletion
// stored at once on OK.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/activity_picker.h"
#include "cases_calendar/forms/frm_aktiviteter.h"
#include "common/cell_shown.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// Customer 12 and 012 told apart; case 3. Flags: 3rd invoiceable, 4th carried to an order; state
// 4 is done.
const QStringList kAktListeLinjer = {
    "1,Montage,Arbejde,4,\"45700,9166666667\",\"45701,0416666667\",,,12,3,,,001000,,,",  // 22:00-01:00, done
    "2,Tilbud,Arbejde,4,\"45701,5\",\"45701,375\",,,12,,,,001100,,,",                     // end before start, carried
    "3,Opmaaling,Besøg,1,\"45702,375\",\"45702,5\",,,12,3,,,001000,,,",                   // not done
    "4,Kaffe,Besøg,4,\"45703,375\",\"45703,4166666667\",,,012,,,,000000,,,",              // not invoiceable
};

} // namespace

TEST(AktivitetslisteTest, FiltersAndTime) {
    const struct {
        const char* debitor;
        const char* sag;
        const char* type;
        AktivitetFakturastatus status;
        QStringList numre;
    } tilfaelde[] = {
        {"", "", "", AktivitetFakturastatus::Alle, {"1", "2", "3", "4"}},
        {"12", "", "", AktivitetFakturastatus::Alle, {"1", "2", "3"}},
        {"012", "", "", AktivitetFakturastatus::Alle, {"4"}},
        {"", "3", "", AktivitetFakturastatus::Alle, {"1", "3"}},
        {"", "", "Besøg", AktivitetFakturastatus::Alle, {"3", "4"}},
        {"", "", "", AktivitetFakturastatus::Fakturerbare, {"1", "2", "3"}},
        {"", "", "", AktivitetFakturastatus::UdfoertOgOverfoert, {"2"}},
        {"", "", "", AktivitetFakturastatus::IkkeUdfoertIkkeOverfoert, {"3"}},
        {"", "", "", AktivitetFakturastatus::UdfoertIkkeOverfoert, {"1"}},
        {"", "", "", AktivitetFakturastatus::IkkeFakturerbare, {"4"}},
        {"99", "", "", AktivitetFakturastatus::Alle, {}},
    };
    for (const auto& t : tilfaelde) {
        QStringList numre;
        for (const QString& l : AktiviteterTilListe(kAktListeLinjer, QString::fromUtf8(t.debitor),
                                                    QString::fromUtf8(t.sag), QString::fromUtf8(t.type), t.status))
            numre << HentFelt(l, 0);
        EXPECT_EQ(numre, t.numre) << t.debitor << "/" << t.sag << "/" << t.type << "/" << int(t.status);
    }
    EXPECT_NEAR(AktivitetTimer(kAktListeLinjer[0]), 3.0, 1e-6); // over midnight
    EXPECT_NEAR(AktivitetTimer(kAktListeLinjer[1]), 3.0, 1e-6); // the end before the start
    EXPECT_EQ(AktivitetTidTekst(AktivitetTimer(kAktListeLinjer.mid(0, 2))), "06:00");
    EXPECT_EQ(AktivitetTidTekst(0), "00:00");
}

class FrmAktiviteterTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        mappe = env.dataFolder() + "1/";
        QDir().mkpath(mappe);
        env.writeFile("data/1/status.dat", "[Status]\r\n");
        akt.AktivitetListe = kAktListeLinjer;
        akt.Aktivitetstyper = {"Arbejde", QString::fromUtf8("Besøg")};
        k.Aktiviteter = &akt;
        k.Mappe = mappe;
        k.Typer = akt.Aktivitetstyper;
        k.Debitornavn = [](const QString& nr) { return nr == "12" ? QStringLiteral("Alfa ApS") : QString(); };
    }
    void TearDown() override {
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        FrigivRegIni();
    }

    test::TempEnvironment env;
    QString mappe;
    AktivitetLister akt;
    TAktivitetsKontekst k;
};

// Picking opens on the done activities not yet carried, every one marked; OK gives them, keeps the
// filters of the mode, and a deletion made in the dialog is written at once.
TEST_F(FrmAktiviteterTest, PickingStartsOnDoneNotCarriedAndOkStoresTheDeletion) {
    {
        TfrmAktiviteter d(k, "12", "", true, false);
        EXPECT_EQ(d.windowTitle(), "Overfør aktiviteter til ordre - Debitor: Alfa ApS");
        EXPECT_EQ(d.cmbFakturastatus->currentIndex(), 4);
        ASSERT_EQ(d.Viste().size(), 1);
        EXPECT_EQ(d.lwAktiviteter->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(d.stbAntal->text(), "1 aktivitet(er)");
        EXPECT_EQ(d.stbTid->text(), "Samlet tid: 03:00");
        d.cmbFakturastatus->setCurrentIndex(1); // every invoiceable activity of the customer
        EXPECT_EQ(d.Viste().size(), 3);
        EXPECT_EQ(d.stbTid->text(), "Samlet tid: 09:00");
        d.lwAktiviteter->selectAll();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.stbMarkeret->text().isEmpty(); }, 2000));
        EXPECT_EQ(d.stbMarkeret->text(), "3 markeret - Tid: 09:00");

        // One deleted (asked first), then OK: the file holds the rest at once.
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        d.lwAktiviteter->selectionModel()->select(d.lwAktiviteter->model()->index(1, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        d.actSlet->trigger();
        ASSERT_EQ(svar.beskeder(), QStringList{QString::fromUtf8("Ønsker du at slette Tilbud?")});
        EXPECT_EQ(d.Viste().size(), 2);
        d.lwAktiviteter->selectAll();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        EXPECT_EQ(LeesKommatekst(d.Resultat()).size(), 2);
    }
    EXPECT_EQ(akt.AktivitetListe.size(), 3);
    EXPECT_FALSE(env.readFile("data/1/aktivitet.dat").contains("Tilbud"));
    EXPECT_TRUE(env.readFile("data/1/aktivitet.dat").contains("Montage"));
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "AktFakStatusV"), "1");

    // Plain mode keeps its own filters: it starts on every state.
    TfrmAktiviteter plain(k, "", "3", false, false);
    EXPECT_EQ(plain.windowTitle(), "Aktiviteter - Sag: ");
    EXPECT_EQ(plain.cmbFakturastatus->currentIndex(), 0);
    EXPECT_EQ(plain.Viste().size(), 2);
    EXPECT_FALSE(plain.btnOK->isVisibleTo(&plain));
}

// The number and the start and end times show whole, even after narrower widths were stored.
TEST_F(FrmAktiviteterTest, TheTimesShowWhole) {
    for (int k = 0; k < 6; ++k)
        RegIni().writeInteger("Aktiviteter", QStringLiteral("KolAkt%1").arg(k), 20);
    TfrmAktiviteter d(k, "", "", false, false);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_GT(d.Viste().size(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QApplication::processEvents();
        return d.lwAktiviteter->columnWidth(3) > 20;
    }, 2000));
    for (int r = 0; r < d.lwAktiviteter->model()->rowCount(); ++r)
        for (int kol : {0, 3, 4}) {
            const QModelIndex i = d.lwAktiviteter->model()->index(r, kol);
            d.lwAktiviteter->scrollTo(i);
            EXPECT_EQ(test::CelleVist(d.lwAktiviteter, i), test::Vist::Helt) << r << "/" << kol << " "
                                                                           << i.data().toString().toStdString();
        }
}

// Deleting an activity in the dialog takes its own calendar entry out of the calendar file at once;
// another set's activity of the same number at the same time stays.
TEST_F(FrmAktiviteterTest, DeletingTakesOnlyTheActivitysOwnEntry) {
    globals().DataMappe = env.dataFolder();
    k.Stempel = "S1";
    akt.AktivitetListe[0].replace(",001000,", ",011000,"); // Montage is in the calendar
    Kalenderliste().Aftaler.clear();
    for (const char* stempel : {"S1", "S2"})
        ASSERT_TRUE(OpretKalenderpost("Montage", stempel, {}, 45700.9166666667, 45701.0416666667, 1, 0, false, false));
    GemKalender();
    {
        TfrmAktiviteter d(k, "", "", false, false);
        int raekke = -1;
        for (int r = 0; r < d.Viste().size(); ++r)
            if (HentFelt(d.Viste().at(r), akNr) == "1") raekke = r;
        ASSERT_GE(raekke, 0);
        d.lwAktiviteter->selectionModel()->select(d.lwAktiviteter->model()->index(raekke, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        d.actSlet->trigger();
        ASSERT_EQ(svar.beskeder(), QStringList{"Ønsker du at slette Montage?"});
    }
    IndlaesKalender();
    for (const qint64 dag : {45700, 45701}) {
        const QStringList poster = KalenderposterPaaDag(Kalenderliste().Aftaler, dag);
        ASSERT_EQ(poster.size(), 1) << dag;
        EXPECT_EQ(HentFelt(poster.first(), kalStempel), "S2") << dag;
    }
}

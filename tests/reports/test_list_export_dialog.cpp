// The one save dialog of exports and the list exports on it: the export folder of the settings, the
// suggested names, the stored lines of the selected rows (or all), the posting export's bytes, and
// the workbook chosen by the name alone.
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/export_dialog.h"
#include "common/fixture.h"
#include "foundation/dates.h"
#include "ledger/posting_record.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_export_dialog.h"
#include "reports/list_export.h"
#include "reports/workbook_reader.h"

using namespace kvist;

namespace {

class ListeeksportTest : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = env.root() + QStringLiteral("eksport");
        QDir().mkpath(mappe);
        RegIni().writeString("Start", "Eksportmappe", mappe);
        for (const char* r : {"Anders And", "Bent Bager", "Carla Cykel"})
            model.appendRow({new QStandardItem(QString::fromUtf8(r)), new QStandardItem("1.234,50")});
        model.setHorizontalHeaderLabels({"Navn", "Saldo"});
        liste.setModel(&model);
        liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
        liste.setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    void vaelg(std::initializer_list<int> raekker) {
        liste.clearSelection();
        for (int r : raekker)
            liste.selectionModel()->select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    test::TempEnvironment env;
    QString mappe;
    QStandardItemModel model;
    QTreeView liste;
    const QStringList linjer{"1,\"Anders And\",Vej 1", "2,\"Bent Bager\",Vej 2", "3,\"Carla Cykel\",Vej 3"};
};

} // namespace

TEST(EksportForslagTest, NameWithoutExtensionAndForbiddenCharacters) {
    const std::pair<const char*, const char*> tilfaelde[] = {
        {"Rapport.txt", "Rapport"},
        {"Kontoplan Firma A/S", "Kontoplan Firma AS"},
        {"Saldo: 2024?.xlsx", "Saldo 2024"},
        {"Liste", "Liste"},
        {"2024.03 uge 1.txt", "2024.03 uge 1"},
    };
    for (const auto& [ind, ud] : tilfaelde)
        EXPECT_EQ(EksportForslag(QString::fromUtf8(ind)), QString::fromUtf8(ud)) << ind;
}

// The dialog opens in the export folder of the settings with its title and two filters; a folder
// that is not there, or none, gives the documents folder.
TEST_F(ListeeksportTest, TheDialogStartsInTheExportFolder) {
    test::EksportDialogSvar dialog({});
    QString fil = QStringLiteral("Rapport.txt");
    EXPECT_FALSE(GemListeIFil(nullptr, fil));
    EXPECT_EQ(fil, "Rapport.txt");
    ASSERT_EQ(dialog.Forslag, QStringList{"Rapport"});
    EXPECT_EQ(dialog.Titler.value(0), "Gem i fil");
    EXPECT_EQ(dialog.Mapper.value(0), mappe);
    EXPECT_EQ(dialog.Filtre.value(0), "Kommasepareret tekstfil (*.txt);;Excelfil (*.xlsx)");

    RegIni().writeString("Start", "Eksportmappe", env.root() + "findes-ikke");
    VaelgEksportfil(nullptr, "x");
    RegIni().writeString("Start", "Eksportmappe", "");
    VaelgEksportfil(nullptr, "x");
    ASSERT_EQ(dialog.Mapper.size(), 3);
    EXPECT_NE(dialog.Mapper.at(1), mappe);
    EXPECT_EQ(dialog.Mapper.at(1), dialog.Mapper.at(2));
    EXPECT_TRUE(QDir(dialog.Mapper.at(1)).isAbsolute());
}

// The stored lines of the selected rows in list order, or of every row when none is selected; the
// name counts them. Cancel writes nothing.
TEST_F(ListeeksportTest, StoredLinesOfTheSelectedRowsOrAll) {
    test::EksportDialogSvar dialog(env.root() + "kort.txt");
    EXPECT_EQ(GemKortIFil(nullptr, &liste, linjer), env.root() + "kort.txt");
    EXPECT_EQ(test::laesFil(env.root() + "kort.txt"),
              "1,\"Anders And\",Vej 1\r\n2,\"Bent Bager\",Vej 2\r\n3,\"Carla Cykel\",Vej 3\r\n");
    vaelg({2, 0});
    GemVarerIFil(nullptr, &liste, linjer);
    EXPECT_EQ(test::laesFil(env.root() + "kort.txt"), "1,\"Anders And\",Vej 1\r\n3,\"Carla Cykel\",Vej 3\r\n");
    EXPECT_EQ(dialog.Forslag, QStringList({"3 kartotekskort", "2 vare(r)"}));

    dialog.Fil.clear();
    EXPECT_EQ(GemListeRaekkerIFil(nullptr, &liste, linjer, "sag(er)"), QString());
    EXPECT_EQ(test::laesFil(env.root() + "kort.txt").count("\r\n"), 2);
}

// The displayed rows without captions (title and count suggested), the whole list with its
// captions; a name holding "xlsx" anywhere is a workbook whose amounts are numbers.
TEST_F(ListeeksportTest, DisplayedRowsListViewAndWorkbook) {
    test::EksportDialogSvar dialog(env.root() + "vist.txt");
    vaelg({1});
    EksporterListevisning(nullptr, &liste, "Bilagsliste");
    EXPECT_EQ(test::laesFil(env.root() + "vist.txt"), "\"Bent Bager\",\"1.234,50\"\r\n");
    GemListevisningIFil(nullptr, &liste, "Saldoliste.txt");
    EXPECT_EQ(test::laesFil(env.root() + "vist.txt"),
              "Navn,Saldo\r\n\"Anders And\",\"1.234,50\"\r\n\"Bent Bager\",\"1.234,50\"\r\n"
              "\"Carla Cykel\",\"1.234,50\"\r\n");
    EXPECT_EQ(dialog.Forslag, QStringList({"Bilagsliste, 1", "Saldoliste"}));

    dialog.Fil = env.root() + "liste.xlsx.txt";
    GemListevisningIFil(nullptr, &liste, "Saldoliste");
    const QStringList celler = test::LaesProjektmappe(dialog.Fil);
    EXPECT_TRUE(celler.contains("A1|s||Navn")) << celler.join('\n').toStdString();
    EXPECT_TRUE(celler.contains("B2|n||1234.5")) << celler.join('\n').toStdString();
}

// The posting export: the eleven captions, an empty voucher field for 0, the gross amount as amount
// plus VAT, the account's name where it has one.
TEST_F(ListeeksportTest, PostingExportBytes) {
    TPosteringsListe poster(2);
    poster[0].Dato = EncodeDate(2024, 3, 1);
    poster[0].Bilagsnr = 17;
    poster[0].setTekst(QString::fromUtf8("Køb af papir"));
    poster[0].Konto = 3400;
    poster[0].Beloeb = 100000;
    poster[0].Moms = 25000;
    poster[0].Nr = 5;
    poster[0].Id = 9;
    poster[1].Dato = EncodeDate(2024, 3, 2);
    poster[1].setTekst("Primo");
    poster[1].Konto = 5800;
    poster[1].Beloeb = -123456789;
    poster[1].Nr = 6;
    poster[1].Sag = 12;
    test::EksportDialogSvar dialog(env.root() + "poster.txt");
    const QString fil = GemPosteringerIFil(nullptr, poster, "Poster.txt", [](qint64 konto) {
        return konto == 3400 ? QStringLiteral("Kontorartikler") : QString();
    });
    EXPECT_EQ(fil, dialog.Fil);
    EXPECT_EQ(test::laesFil(fil),
              QByteArray("Dato,Bilag,Tekst,Konto,Kontonavn,Bruttobel\xF8" "b,Moms,Bel\xF8" "b,Nr.,Id,Sag\r\n"
                         "01-03-2024,17,\"K\xF8" "b af papir\",3400,Kontorartikler,\"1.250,00\",\"250,00\","
                         "\"1.000,00\",5,9,0\r\n"
                         "02-03-2024,,Primo,5800,,\"-1.234.567,89\",\"0,00\",\"-1.234.567,89\",6,0,12\r\n"));
}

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
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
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

// A name the dialog gives back that is a file there in another letter case is asked about first
// (default "Nej"): "Nej" writes nothing, "Ja" replaces the file under its own spelling. The very
// name the dialog asked about is not asked again, and a name the folder cannot hold is told. The
// same holds for the dialog of a fixed kind.
TEST_F(ListeeksportTest, AnotherLetterCaseIsAskedBeforeItIsReplaced) {
    struct Tilfaelde {
        const char* navn;
        const char* svar; // the dialog's answer, in the export folder
        int knap;         // the answer to the question, if one comes
        const char* spurgt; // the start of the one message expected; empty: none
        const char* skrevet; // the file written; empty: none
    };
    const Tilfaelde tilfaelde[] = {
        {"other case, Nej", "KONTOPLAN.txt", IDNO, "%1kontoplan.txt findes allerede", ""},
        {"other case, Ja", "KONTOPLAN.txt", IDYES, "%1kontoplan.txt findes allerede", "kontoplan.txt"},
        {"the very name", "kontoplan.txt", IDNO, "", "kontoplan.txt"},
        {"a new name", "saldo.txt", IDNO, "", "saldo.txt"},
        {"a name the folder cannot hold", "saldo?.txt", IDYES, "Filnavnet må ikke indeholde", ""},
    };
    const QString gammel = QStringLiteral("gammel\r\n");
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        QDir(mappe).removeRecursively();
        QDir().mkpath(mappe);
        {
            QFile f(mappe + "/kontoplan.txt");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(gammel.toLatin1());
        }
        test::EksportDialogSvar dialog(mappe + "/" + QString::fromUtf8(t.svar));
        ScriptetSvarer svarer;
        svarer.svar(t.knap);
        const InstalleretSvarer installeret(svarer);
        const QString skrevet = GemListevisningIFil(nullptr, &liste, "Kontoplan");
        const QString forventet = *t.skrevet ? mappe + "/" + QString::fromUtf8(t.skrevet) : QString();
        EXPECT_EQ(skrevet, forventet);
        if (*t.spurgt) {
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            const QString start =
                QString::fromUtf8(t.spurgt).replace("%1", QDir::toNativeSeparators(mappe + "/"));
            EXPECT_TRUE(svarer.spurgt()[0].tekst.startsWith(start)) << qPrintable(svarer.spurgt()[0].tekst);
            EXPECT_EQ(svarer.spurgt()[0].titel, "Gem i fil");
        } else {
            EXPECT_TRUE(svarer.spurgt().empty());
        }
        // Only the file written has changed; no second spelling appears beside it.
        QStringList filer = QDir(mappe).entryList(QDir::Files);
        QStringList ventet{"kontoplan.txt"};
        if (!forventet.isEmpty() && !ventet.contains(QString::fromUtf8(t.skrevet))) ventet << QString::fromUtf8(t.skrevet);
        ventet.sort();
        EXPECT_EQ(filer, ventet);
        EXPECT_EQ(test::laesFil(mappe + "/kontoplan.txt") == gammel.toLatin1(),
                  QString::fromUtf8(t.skrevet) != "kontoplan.txt");
    }

    // The fixed kind's dialog: the question's caption is its title.
    test::EksportDialogSvar dialog(mappe + "/KONTOPLAN.txt");
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    const InstalleretSvarer installeret(svarer);
    EXPECT_EQ(VaelgGemfil(nullptr, "Lav inkassofil", mappe, "Inkassofil.txt", "Tekst (*.txt)", "txt"), QString());
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Lav inkassofil");
    EXPECT_TRUE(svarer.spurgt()[0].flag & MB_DEFBUTTON2);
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

// The import dialog itself: the file read with Enter, the preview, a definition stored and chosen
// again, OK importing journal lines, the chart of accounts with its checks, the order options, and a
// supplier's e-invoice as the orders' source.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "exchange/ubl_fixtur.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "documents/orders.h"
#include "exchange/forms/frm_import.h"
#include "exchange/import_definitions.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "shell/geometri.h"

namespace kvist {
namespace {

class FrmImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        mappe = env.dataFolder() + QStringLiteral("1/");
        env.writeFile(QStringLiteral("data/1/status.dat"), QByteArray());
        env.writeFile(QStringLiteral("data/1/regnskab.dat"), QByteArray());
    }
    void TearDown() override { FrigivRegIni(); }

    // An empty journal of the test's set in the debit/credit layout.
    void tomKladde(TKladde& kladde) const {
        kladde.RegnskabsMappe = mappe;
        kladde.OpsaetKladdeKolonner(optDebetKredit);
        kladde.ToemKladde();
    }

    static void saetKort(TfrmImport& dlg, int kolonne, const QString& felt) {
        dlg.isgMap->item(0, kolonne)->setText(felt);
    }

    test::TempEnvironment env;
    QString mappe;
};

TEST_F(FrmImportTest, JournalLinesWithADefinitionStoredAndChosenAgain) {
    const QString csv = env.writeFile(QStringLiteral("kilde.csv"),
                                      toAnsi(QStringLiteral("05-03-2024,Husleje,16100,\"5.000,00\"\r\n"
                                                            "06-03-2024,Rengøring,16300,\"250,00\"\r\n")));
    TKladde kladde;
    tomKladde(kladde);
    int importeret = 0;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ktx.KladdeImporteret = [&] { ++importeret; };
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    {
        TfrmImport dlg(ImportKladde, ktx);
        dlg.show();
        const KladdeKolonner k = kladde.Kol();
        saetKort(dlg, KladdeKolDato - 1, QStringLiteral("1"));
        saetKort(dlg, KladdeKolTekst - 1, QStringLiteral("2"));
        saetKort(dlg, k.Konto - 1, QStringLiteral("3"));
        saetKort(dlg, k.Debet - 1, QStringLiteral("4"));
        QTest::keyClicks(dlg.txtFil, csv);
        QTest::keyClick(dlg.txtFil, Qt::Key_Return); // reads the file; not OK
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.VisteRaekker(), 2);
        EXPECT_EQ(dlg.txbInfo->text(), QStringLiteral("Kildefilen indeholder 2 post(er)"));
        // A name the definitions file cannot keep as a key is refused; a sound one is stored.
        svar.svarIndBoks(QStringLiteral("Leje=2024"));
        dlg.btnGem->click();
        EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Importens navn må ikke indeholde tegnet \"=\".")});
        EXPECT_TRUE(ImportDefinitionNavne(mappe, ImportKladde).isEmpty());
        svar.nulstil();
        svar.svarIndBoks(QStringLiteral("Husleje"));
        dlg.btnGem->click();
        EXPECT_EQ(dlg.cmbImport->currentText(), QStringLiteral("Husleje"));
        EXPECT_EQ(LaesImportDefinition(mappe, ImportKladde, QStringLiteral("Husleje")),
                  QStringLiteral("%1,0,1,,00000,1,,2,3,,4,,,,").arg(csv));
        dlg.btnOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(importeret, 1);
    ASSERT_EQ(kladde.AntalLinjer(), 3);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 2), QStringLiteral("Rengøring"));
    EXPECT_EQ(kladde.Celle(kladde.Kol().Debet, 1), QStringLiteral("5.000,00"));
    EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("KladdeImport")), QStringLiteral("Husleje"));
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(u'|').toStdString();

    // Opened again, the definition used last is chosen and its file read; a line the source cannot
    // give now stops the import whole.
    env.writeFile(QStringLiteral("kilde.csv"), toAnsi(QStringLiteral("07-03-2024,Husleje,16100,\"5.000,00\"\r\n"
                                                                   "08-03-2024,Fejl,16100,fem\r\n")));
    TfrmImport igen(ImportKladde, ktx);
    igen.show();
    EXPECT_EQ(igen.cmbImport->currentText(), QStringLiteral("Husleje"));
    EXPECT_EQ(igen.txtFil->text(), csv);
    igen.btnOK->click();
    EXPECT_TRUE(igen.isVisible());
    EXPECT_EQ(kladde.AntalLinjer(), 3);
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(svar.beskeder()[0], QStringLiteral("Filen %1, linje 2: beløbet \"fem\" i kolonnen \"Debet\" er ikke et gyldigt "
                                                 "beløb.\r\n\r\nDer er ikke importeret noget fra filen.")
                                      .arg(csv));
    // Deleting it leaves the empty entry.
    svar.svar(IDYES);
    igen.btnSlet->click();
    EXPECT_EQ(igen.cmbImport->currentIndex(), 0);
    EXPECT_FALSE(igen.btnSlet->isEnabled());
    EXPECT_TRUE(ImportDefinitionNavne(mappe, ImportKladde).isEmpty());
}

// A definition name written twice is asked about when the dialog reads the definitions: "Nej" leaves
// the file byte for byte, "Ja" keeps the later one under a name of its own, which loads its own file.
TEST_F(FrmImportTest, ANameWrittenTwiceIsAskedAboutWhenTheDialogOpens) {
    const QByteArray bytes("[KladdeImport]\r\nBank=gammel.csv,0,1,,00000\r\nBank=ny.csv,0,1,,00000\r\n");
    const QString fil = env.writeFile(QStringLiteral("data/1/importer.dat"), bytes);
    TKladde kladde;
    tomKladde(kladde);
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    for (const int svaret : {IDNO, IDYES}) {
        svar.nulstil();
        svar.svar(svaret);
        TfrmImport dlg(ImportKladde, ktx);
        dlg.show();
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_TRUE(svar.spurgt()[0].tekst.contains(QStringLiteral("importen \"Bank\" står der allerede (som \"Bank\") og "
                                                                   "beholdes som \"Bank (2)\"")));
        EXPECT_TRUE(svar.spurgt()[0].flag & MB_DEFBUTTON2);
        if (svaret == IDNO) {
            EXPECT_EQ(test::laesFil(fil), bytes);
            EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("beskadiget_*")}, QDir::Files), QStringList());
            continue;
        }
        dlg.cmbImport->setCurrentIndex(dlg.cmbImport->findText(QStringLiteral("Bank (2)")));
        EXPECT_EQ(dlg.txtFil->text(), QStringLiteral("ny.csv"));
        dlg.cmbImport->setCurrentIndex(dlg.cmbImport->findText(QStringLiteral("Bank")));
        EXPECT_EQ(dlg.txtFil->text(), QStringLiteral("gammel.csv"));
    }
}

// An older set's "import.dat" with a name written twice: the dialog's move into "importer.dat" keeps
// the later definition under a name of its own and says so once; both are listed and load their own.
TEST_F(FrmImportTest, AnOlderFileWithANameWrittenTwiceIsToldAndBothAreListed) {
    env.writeFile(QStringLiteral("data/1/import.dat"), QByteArray("Bank=gammel.csv,0,1,,00000\r\nBank=ny.csv,0,1,,00000\r\n"));
    TKladde kladde;
    tomKladde(kladde);
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDOK);
    TfrmImport dlg(ImportKladde, ktx);
    dlg.show();
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Gemte importer"));
    EXPECT_TRUE(svar.spurgt()[0].tekst.contains(
        QStringLiteral("import.dat: importen \"Bank\" står der allerede og er flyttet som \"Bank (2)\"")));
    EXPECT_FALSE(QFile::exists(mappe + QStringLiteral("import.dat")));
    ASSERT_GE(dlg.cmbImport->findText(QStringLiteral("Bank (2)")), 1);
    dlg.cmbImport->setCurrentIndex(dlg.cmbImport->findText(QStringLiteral("Bank (2)")));
    EXPECT_EQ(dlg.txtFil->text(), QStringLiteral("ny.csv"));
    dlg.cmbImport->setCurrentIndex(dlg.cmbImport->findText(QStringLiteral("Bank")));
    EXPECT_EQ(dlg.txtFil->text(), QStringLiteral("gammel.csv"));
}

// A name for a definition: what the definitions file cannot keep as a key is refused with the
// character named, and another definition of the name in any letter case is replaced only after a
// question whose default is "Nej".
TEST_F(FrmImportTest, ADefinitionsNameIsRefusedOrAskedAbout) {
    env.writeFile(QStringLiteral("data/1/importer.dat"), QByteArray("[KladdeImport]\r\nBank=gammel.csv,0,1,,00000\r\n"));
    TKladde kladde;
    tomKladde(kladde);
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    TfrmImport dlg(ImportKladde, ktx);
    dlg.show();
    dlg.txtFil->setText(QStringLiteral("ny.csv"));
    const QByteArray foer = test::laesFil(mappe + QStringLiteral("importer.dat"));
    const std::vector<std::pair<QString, QString>> afvist{
        {QStringLiteral("[Bank"), QStringLiteral("Importens navn må ikke begynde med tegnet \"[\".")},
        {QStringLiteral("Leje=2024"), QStringLiteral("Importens navn må ikke indeholde tegnet \"=\".")},
        {QStringLiteral("Bank\tny"), QStringLiteral("Importens navn må ikke indeholde styretegnet med koden 9.")},
        {QStringLiteral("Bank \u0141"), QStringLiteral("Importens navn må ikke indeholde tegnet \"\u0141\", som Kvistborgs filer "
                                                       "ikke kan gemme.")},
    };
    for (const auto& [navn, besked] : afvist) {
        svar.nulstil();
        svar.svarIndBoks(navn);
        dlg.btnGem->click();
        EXPECT_EQ(svar.beskeder(), QStringList{besked}) << navn.toStdString();
        EXPECT_EQ(test::laesFil(mappe + QStringLiteral("importer.dat")), foer);
    }
    // "bank" beside "Bank": Nej keeps the file, Ja replaces "Bank" under its own spelling.
    for (const int svaret : {IDNO, IDYES}) {
        svar.nulstil();
        svar.svarIndBoks(QStringLiteral("bank"));
        svar.svar(svaret);
        dlg.btnGem->click();
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_EQ(svar.beskeder()[0], QStringLiteral("Importen \"Bank\" findes allerede.\r\nVil du erstatte den?"));
        EXPECT_TRUE(svar.spurgt().back().flag & MB_DEFBUTTON2);
    }
    EXPECT_EQ(ImportDefinitionNavne(mappe, ImportKladde), QStringList{QStringLiteral("Bank")});
    EXPECT_TRUE(LaesImportDefinition(mappe, ImportKladde, QStringLiteral("Bank")).startsWith(QStringLiteral("ny.csv,")));
    EXPECT_EQ(dlg.cmbImport->currentText(), QStringLiteral("Bank"));
    // The chosen definition is saved over itself without a question.
    svar.nulstil();
    dlg.txtFil->setText(QStringLiteral("tredje.csv"));
    svar.svarIndBoks(QStringLiteral("Bank"));
    dlg.btnGem->click();
    EXPECT_TRUE(svar.beskeder().isEmpty());
    EXPECT_TRUE(LaesImportDefinition(mappe, ImportKladde, QStringLiteral("Bank")).startsWith(QStringLiteral("tredje.csv,")));
}

// A path typed into "Kildefil:" is read when the field is left as a user goes on: by Tab or by a
// click elsewhere. A path that names no file is told once; a click on a button that reads or closes
// by itself reads nothing first.
TEST_F(FrmImportTest, ATypedPathIsReadOnLeavingTheField) {
    const QString csv = env.writeFile(QStringLiteral("konti.csv"), toAnsi(QStringLiteral("1000;Salg;D\r\n5800;Bank;S\r\n")));
    const QString mangler = env.root() + QStringLiteral("findes-ikke.csv");
    const QString ikkeFundet = QStringLiteral("Kvistborg kan ikke finde filen %1.").arg(mangler);
    Kontoplan plan;
    RegnskabsEgenskaber e;
    e.Sti = mappe;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kontoplanen = &plan;
    ktx.Egenskaber = &e;
    enum Forlad { Tab, KlikOpdater, KlikAnnuller };
    const struct {
        const char* navn;
        QString sti;
        Forlad forlad;
        int poster; // -1: nothing read
        QStringList beskeder;
    } tilfaelde[] = {
        {"Tab", csv, Tab, 2, {}},
        {"a click on \"Opdater visning\"", csv, KlikOpdater, 2, {}},
        {"a missing file", mangler, Tab, -1, {ikkeFundet}},
        {"a click on \"Annuller\"", mangler, KlikAnnuller, -1, {}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        TfrmImport dlg(ImportKontoplan, ktx);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.cmbAfgraenser->setCurrentIndex(1);
        dlg.txtFil->setFocus();
        QTest::keyClicks(dlg.txtFil, t.sti);
        if (t.forlad == Tab)
            QTest::keyClick(dlg.txtFil, Qt::Key_Tab);
        else
            QTest::mouseClick(dlg.findChild<QPushButton*>(t.forlad == KlikOpdater ? "btnOpdater" : "btnAnnuller"),
                              Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(svar.beskeder(), t.beskeder);
        if (t.poster >= 0) {
            EXPECT_EQ(dlg.txbInfo->text(), QStringLiteral("Kildefilen indeholder %1 post(er)").arg(t.poster));
            EXPECT_EQ(dlg.lwFil->topLevelItemCount(), t.poster);
        } else {
            EXPECT_EQ(dlg.lwFil->topLevelItemCount(), 0);
        }
        if (t.forlad != Tab) continue;
        // Back into the field and out again unchanged: not read (or told) a second time.
        svar.nulstil();
        dlg.txtFil->setFocus();
        QTest::keyClick(dlg.txtFil, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(svar.beskeder().isEmpty());
    }
}

// A source changed on disk: its path entered again, by Enter, by "Vælg fil" or typed anew and left
// by Tab, shows the file as it is now. OK on a source that changed after it was shown imports
// nothing, shows the file as it is and says so; the next OK imports exactly what is shown. The
// items go through the step every kind but the chart shares, the chart through its own.
TEST_F(FrmImportTest, AChangedSourceIsReadAgainAndImportedAsShown) {
    const QString csv = env.root() + QStringLiteral("kilde.csv");
    const auto skriv = [&](const QString& tekst) { env.writeFile(QStringLiteral("kilde.csv"), toAnsi(tekst)); };
    QStringList varer;
    QStringList importerede;
    int varekald = 0;
    Kontoplan plan;
    RegnskabsEgenskaber e;
    e.Sti = mappe;
    int kontokald = 0;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.VareListe = &varer;
    ktx.VarerImporteret = [&](const QStringList& liste, const QStringList&) {
        ++varekald;
        importerede.clear();
        for (const QString& v : liste)
            importerede << LeesKommatekst(v).value(0);
        return true;
    };
    ktx.Kontoplanen = &plan;
    ktx.Egenskaber = &e;
    ktx.KontoplanImporteret = [&] { ++kontokald; };
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // What the dialog shows of its source: the count, the first field of the source list's rows and
    // the first column of the preview's.
    const auto vist = [](const TfrmImport& dlg) {
        QStringList b{dlg.txbInfo->text()};
        for (const QTreeWidget* l : {dlg.lwFil, dlg.lwImport}) {
            QStringList r;
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                r << l->topLevelItem(i)->text(0);
            b << r.join(u' ');
        }
        return b;
    };
    // A dialog of the kind with the first line read by Enter.
    const auto aaben = [&](TfrmImport& dlg, int felter) {
        dlg.show();
        dlg.activateWindow();
        if (!QTest::qWaitForWindowActive(&dlg)) return false;
        dlg.cmbAfgraenser->setCurrentIndex(1);
        for (int c = 0; c < felter; ++c)
            saetKort(dlg, c, QString::number(c + 1));
        dlg.txtFil->setFocus();
        QTest::keyClicks(dlg.txtFil, csv);
        QTest::keyClick(dlg.txtFil, Qt::Key_Return);
        return true;
    };
    test::ModalSvarer filvalg([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            d->selectFile(csv);
            static_cast<QDialog*>(d)->accept();
        }
    });

    enum Igen { Enter, VaelgFil, TastetOgTab };
    for (const auto& [navn, igen] : {std::pair{"Enter", Enter}, std::pair{"Vælg fil", VaelgFil},
                                     std::pair{"typed anew, then Tab", TastetOgTab}}) {
        SCOPED_TRACE(navn);
        skriv(QStringLiteral("V1;Skrue\r\n"));
        TfrmImport dlg(ImportVarer, ktx);
        ASSERT_TRUE(aaben(dlg, 2));
        ASSERT_EQ(vist(dlg), (QStringList{QStringLiteral("Kildefilen indeholder 1 post(er)"), "V1", "V1"}));
        skriv(QStringLiteral("V1;Skrue\r\nV2;Møtrik\r\n"));
        if (igen == Enter) {
            QTest::keyClick(dlg.txtFil, Qt::Key_Return);
        } else if (igen == VaelgFil) {
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnAabn")), Qt::LeftButton);
        } else {
            dlg.txtFil->selectAll();
            QTest::keyClicks(dlg.txtFil, csv);
            QTest::keyClick(dlg.txtFil, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(dlg.txtFil->text(), csv);
        EXPECT_EQ(vist(dlg), (QStringList{QStringLiteral("Kildefilen indeholder 2 post(er)"), "V1 V2", "V1 V2"}));
    }
    EXPECT_EQ(filvalg.vist, QStringList{QStringLiteral("QFileDialog")});
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(u'|').toStdString();

    const QString aendret = QStringLiteral("Filen %1 indeholder ikke det, der blev vist. Visningen viser nu filens "
                                           "indhold; klik på OK igen for at importere det.")
                                .arg(csv);
    const QString gem = QStringLiteral("Ønsker du at gemme importindstillingerne?");
    {
        SCOPED_TRACE("items");
        skriv(QStringLiteral("V1;Skrue\r\n"));
        TfrmImport dlg(ImportVarer, ktx);
        ASSERT_TRUE(aaben(dlg, 2));
        // The first line gone and two come, after the file was shown.
        skriv(QStringLiteral("V2;Møtrik\r\nV3;Søm\r\n"));
        svar.nulstil();
        dlg.btnOK->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(varekald, 0);
        EXPECT_EQ(svar.beskeder(), (QStringList{gem, aendret}));
        EXPECT_EQ(vist(dlg), (QStringList{QStringLiteral("Kildefilen indeholder 2 post(er)"), "V2 V3", "V2 V3"}));
        svar.nulstil();
        dlg.btnOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(varekald, 1);
        EXPECT_EQ(importerede, (QStringList{"V2", "V3"}));
        EXPECT_EQ(svar.beskeder(), QStringList{gem});
    }
    {
        SCOPED_TRACE("chart");
        skriv(QStringLiteral("1000;Salg;D\r\n"));
        TfrmImport dlg(ImportKontoplan, ktx);
        ASSERT_TRUE(aaben(dlg, 3));
        dlg.txtDrift->setText(QStringLiteral("D"));
        dlg.txtStatus->setText(QStringLiteral("S"));
        skriv(QStringLiteral("1000;Salg;D\r\n5800;Bank;S\r\n"));
        svar.nulstil();
        dlg.btnOK->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(kontokald, 0);
        EXPECT_FALSE(env.readFile(QStringLiteral("data/1/kontoplan.dat")).contains("1000"));
        EXPECT_EQ(svar.beskeder(), QStringList{aendret});
        EXPECT_EQ(vist(dlg), (QStringList{QStringLiteral("Kildefilen indeholder 2 post(er)"), "1000 5800", "1000 5800"}));
        dlg.btnOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(kontokald, 1);
        EXPECT_EQ(env.readFile(QStringLiteral("data/1/kontoplan.dat")),
                  QByteArray("1000,Salg,Drift,,,,,,,,,,,\r\n5800,Bank,Status,,,,,,,,,,,\r\n"));
    }
}

TEST_F(FrmImportTest, ChartOfAccountsWithItsChecks) {
    const QString csv = env.writeFile(QStringLiteral("konti.csv"),
                                      toAnsi(QStringLiteral("Nr;Navn;Type\r\n1000;Salg;D\r\n5800;Bank;S\r\n9999;Sum;X\r\n")));
    env.writeFile(QStringLiteral("data/1/kontoplan.dat"), QByteArray("1,Gammel,Drift\r\n"));
    Kontoplan plan;
    RegnskabsEgenskaber e;
    e.Sti = mappe;
    e.AfstemKonti = {{QStringLiteral("Bank"), QStringLiteral("5800")}, {QStringLiteral("Kasse"), QStringLiteral("5810")}};
    int importeret = 0;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kontoplanen = &plan;
    ktx.Egenskaber = &e;
    ktx.KontoplanImporteret = [&] { ++importeret; };
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    TfrmImport dlg(ImportKontoplan, ktx);
    dlg.show();
    EXPECT_FALSE(dlg.cmbImport->isVisible()); // no stored definitions for the chart
    dlg.cmbAfgraenser->setCurrentIndex(1);
    dlg.txtFil->setText(csv);
    QTest::keyClick(dlg.txtFil, Qt::Key_Return);
    for (int c = 0; c < 3; ++c)
        saetKort(dlg, c, QString::number(c + 1));
    dlg.btnOK->click();
    EXPECT_TRUE(dlg.isVisible());
    dlg.txtDrift->setText(QStringLiteral("D"));
    dlg.txtStatus->setText(QStringLiteral("S"));
    dlg.btnOK->click();
    // Once written, the lines left out are told, each with why.
    EXPECT_EQ(svar.beskeder(),
              QStringList({QStringLiteral("Der skal angives, hvorledes kontotyperne (drift- og statuskonto) er markeret i kildefilen."),
                           QStringLiteral("2 linjer i %1 blev ikke importeret:\r"
                                          "Linje 1: kontonummeret \"Nr\" er ikke et helt tal fra 1 til 99999\r"
                                          "Linje 4: typen \"X\" er hverken drifts- eller statuskontomarkeringen (sumkonti og "
                                          "overskrifter importeres ikke)")
                               .arg(csv)}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(importeret, 1);
    EXPECT_EQ(env.readFile(QStringLiteral("data/1/kontoplan.dat")),
              QByteArray("1000,Salg,Drift,,,,,,,,,,,\r\n5800,Bank,Status,,,,,,,,,,,\r\n"));
    ASSERT_EQ(e.AfstemKonti.size(), 1u);
    EXPECT_EQ(e.AfstemKonti[0].nummer, QStringLiteral("5800"));
}

// An item that exists already is left out of the preview until "overwrite" is ticked; ticking it
// by a click shows the item at once, also when the preview was empty before.
TEST_F(FrmImportTest, TickingOverwriteShowsTheExistingItemsInThePreview) {
    const QString csv = env.writeFile(QStringLiteral("varer.csv"), QByteArray("V1;Ny tekst\r\n"));
    QStringList varer{QStringLiteral("V1,Gammel")};
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.VareListe = &varer;
    TfrmImport dlg(ImportVarer, ktx);
    dlg.show();
    dlg.cmbAfgraenser->setCurrentIndex(1);
    dlg.chkCitationstegn->setChecked(false);
    saetKort(dlg, 0, QStringLiteral("1"));
    saetKort(dlg, 1, QStringLiteral("2"));
    dlg.txtFil->setText(csv);
    QTest::keyClick(dlg.txtFil, Qt::Key_Return);
    EXPECT_EQ(dlg.lwImport->topLevelItemCount(), 0);
    QTest::mouseClick(dlg.chkOverskrivVarer, Qt::LeftButton, {}, QPoint(4, dlg.chkOverskrivVarer->height() / 2));
    ASSERT_TRUE(dlg.chkOverskrivVarer->isChecked());
    ASSERT_EQ(dlg.lwImport->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.lwImport->topLevelItem(0)->text(1), QStringLiteral("Ny tekst"));
}

// The dialog of every kind of data fits an 800 x 600 screen: its minimum size with the frame fits
// it, and at 790 x 560 and at that minimum, with a source read, nothing is drawn over anything
// else, nothing lies outside the window or the screen and no text is cut without "…" (the option
// rows go on to more lines, the lists scroll).
TEST_F(FrmImportTest, EveryKindFitsASmallScreenAtEverySize) {
    const QString csv = env.writeFile(QStringLiteral("kilde.csv"), QByteArray("1,2,3,4,5,6,7,8,9,10,11,12\r\n"));
    Kontoplan plan;
    TKladde kladde;
    tomKladde(kladde);
    QStringList varer;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ktx.Kontoplanen = &plan;
    ktx.VareListe = &varer;
    ktx.VareIndstillinger.Webshop = true; // the items' fullest row
    const QRect skaerm(0, 0, 800, 600);
    struct Tilfaelde {
        const char* navn;
        int art;
        int kortType; // the card kind chosen (the group row or the note), -1 for the other kinds
    };
    const Tilfaelde tilfaelde[] = {
        {"kladde", ImportKladde, -1},          {"kontoplan", ImportKontoplan, -1},
        {"kort med gruppe", ImportKartotek, 1}, {"kort uden gruppe", ImportKartotek, 2},
        {"varer", ImportVarer, -1},            {"priser", ImportPriser, -1},
        {"ordrer", ImportFaktura, -1},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        TfrmImport dlg(t.art, ktx);
        const QMargins ramme = Vinduesramme(dlg);
        dlg.move(ramme.left(), ramme.top());
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        if (t.kortType >= 0) dlg.cmbKort->setCurrentIndex(t.kortType);
        if (t.art == ImportFaktura) dlg.cmbBilagstype->setCurrentIndex(3); // the longest titles
        dlg.txtFil->setText(csv);
        QTest::keyClick(dlg.txtFil, Qt::Key_Return);
        ASSERT_GT(dlg.lwFil->topLevelItemCount(), 0);
        QApplication::processEvents();
        const QSize mindst = dlg.minimumSize().expandedTo(dlg.minimumSizeHint());
        EXPECT_LE(mindst.width() + ramme.left() + ramme.right(), 800) << mindst.width();
        EXPECT_LE(mindst.height() + ramme.top() + ramme.bottom(), 600) << mindst.height();
        for (const QSize s : {QSize(790, 560), mindst}) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString());
            dlg.resize(s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.size() == s; }, 2000))
                << dlg.width() << "x" << dlg.height();
            // The option rows' lines settle once the new width is laid out.
            for (int i = 0; i < 3; ++i) {
                QApplication::sendPostedEvents();
                QApplication::processEvents();
            }
            const QStringList fund = test::GeometriFund(&dlg, skaerm, Vinduesramme(dlg));
            EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
        }
        dlg.reject();
    }
}

// The orders' dialog: the user field captions from the settings' names, OK refused until a
// document kind is chosen and while no field gives the card (the order making is asked and makes
// nothing), and a definition stored without a kind reading back as kind 0 with its options.
TEST_F(FrmImportTest, OrderOptionsChecksAndDefinition) {
    const QString csv = env.writeFile(QStringLiteral("ordrer.csv"), QByteArray("1001,A1,2\r\n"));
    int ordrekald = 0;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Brugerfeltnavne = {QString(), QString(), QStringLiteral("Rekvisition")};
    ktx.MedOrdreKontekst = [&](const std::function<void(TOrdreKontekst&, BeskedSvarer&)>& f) {
        ++ordrekald;
        TOrdreKontekst k;
        ScriptetSvarer indre;
        f(k, indre);
    };
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    {
        TfrmImport dlg(ImportFaktura, ktx);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Importér ordre/faktura"));
        EXPECT_EQ(dlg.cmbBilagstype->currentIndex(), -1);
        EXPECT_TRUE(dlg.optKortnr->isChecked());
        EXPECT_EQ(dlg.isgMap->horizontalHeaderItem(13)->text(), QStringLiteral(" Rekvisition"));
        EXPECT_EQ(dlg.isgMap->horizontalHeaderItem(14)->text(), QStringLiteral(" Brugerfelt 4"));
        dlg.txtFil->setText(csv);
        QTest::keyClick(dlg.txtFil, Qt::Key_Return);
        saetKort(dlg, 2, QStringLiteral("2"));
        saetKort(dlg, 5, QStringLiteral("3"));
        svar.svarIndBoks(QStringLiteral("Ordrer"));
        dlg.btnGem->click();
        EXPECT_EQ(LaesImportDefinition(mappe, ImportFaktura, QStringLiteral("Ordrer")),
                  QStringLiteral("%1,0,1,,-0000,,,2,,,3,,,,,,,,,,,,,,,,,,,,").arg(csv));
        dlg.btnOK->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(ordrekald, 0);
        dlg.cmbBilagstype->setCurrentIndex(2);
        dlg.optKontonr->setChecked(true);
        dlg.chkNonIntegration->setChecked(true);
        svar.svar(IDNO); // not stored
        dlg.btnOK->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(ordrekald, 1);
        EXPECT_EQ(svar.beskeder(), (QStringList{QStringLiteral("Der skal vælges en bilagstype."),
                                                QStringLiteral("Ønsker du at gemme importindstillingerne?"),
                                                QStringLiteral("Der er ikke angivet, hvilket feltnummer Nr.-feltet skal "
                                                               "importeres fra.")}));
        dlg.reject();
    }
    // The definition chosen at OK comes back; the kind "-" reads as the first kind.
    TfrmImport igen(ImportFaktura, ktx);
    igen.show();
    EXPECT_EQ(igen.cmbImport->currentText(), QStringLiteral("Ordrer"));
    EXPECT_EQ(igen.cmbBilagstype->currentIndex(), 0);
    EXPECT_TRUE(igen.optKortnr->isChecked());
    EXPECT_FALSE(igen.chkNonIntegration->isChecked());
    EXPECT_EQ(igen.isgMap->item(0, 5)->text(), QStringLiteral("3"));
    EXPECT_EQ(igen.VisteRaekker(), 1);
}

} // namespace
} // namespace kvist

namespace kvist {
namespace {

// A supplier's e-invoice chosen as the orders' source: refused for a sales kind with the file field
// kept; for purchase orders read beside the file into its lines, which the dialog maps field for
// field and previews; a file that is no XML leaves the source empty.
TEST_F(FrmImportTest, ASuppliersEInvoiceAsTheOrdersSource) {
    const QString xml = env.writeFile(QStringLiteral("lind.XML"), test::LaesUblFixtur("oioubl_koebsfaktura.xml"));
    const QString tidligere = env.writeFile(QStringLiteral("tidligere.csv"), QByteArray("1,Skrue,2\r\n"));
    const QStringList kort = {SkrivKommatekst({QStringLiteral("5001"), QString(), QString(), QString(), QString(),
                                              QString(), QString(), QStringLiteral("5790000000005")})};
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.EBilag.KortListe = &kort;
    ktx.EBilag.Brugerfeltnavne = {QStringLiteral("EAN-lokationsnr."), QString(), QString(), QString()};
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    TfrmImport dlg(ImportFaktura, ktx);
    dlg.show();
    dlg.txtFil->setText(tidligere);

    dlg.cmbBilagstype->setCurrentIndex(0);
    dlg.VaelgKildefil(xml);
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].tekst, QStringLiteral("Bilagstype skal være Købsordrer/-fakturaer eller Købskreditnotaer "
                                                     "fra kreditor ved import af XML-filer!"));
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Bilagstype"));
    EXPECT_EQ(dlg.txtFil->text(), tidligere);
    svar.nulstil();

    dlg.cmbBilagstype->setCurrentIndex(2);
    dlg.cmbAfgraenser->setCurrentIndex(1);
    dlg.updUdelad->setValue(3);
    dlg.optKontonr->setChecked(true);
    dlg.chkNonIntegration->setChecked(true);
    dlg.VaelgKildefil(xml);
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(u'|').toStdString();
    EXPECT_EQ(dlg.txtFil->text(), env.root() + QStringLiteral("lind.csv"));
    EXPECT_EQ(dlg.cmbAfgraenser->currentIndex(), 0);
    EXPECT_TRUE(dlg.chkCitationstegn->isChecked());
    EXPECT_EQ(dlg.updUdelad->value(), 0);
    EXPECT_TRUE(dlg.optKortnr->isChecked());
    EXPECT_FALSE(dlg.chkNonIntegration->isChecked());
    ASSERT_EQ(dlg.isgMap->columnCount(), 26);
    for (int c = 0; c < 26; ++c)
        EXPECT_EQ(dlg.isgMap->item(0, c)->text(), QString::number(c + 1));
    EXPECT_EQ(dlg.txbInfo->text(), QStringLiteral("Kildefilen indeholder 5 post(er)"));
    EXPECT_EQ(dlg.lwFil->topLevelItemCount(), 5);
    EXPECT_EQ(dlg.lwFil->columnCount(), 26);
    ASSERT_EQ(dlg.VisteRaekker(), 5);
    const auto celle = [&](int r, int c) { return dlg.lwImport->topLevelItem(r)->text(c); };
    EXPECT_EQ(celle(0, 0), QStringLiteral("5001"));
    EXPECT_EQ(celle(0, 3), QStringLiteral("Kontorstol. Drejestol med armlæn"));
    EXPECT_EQ(celle(0, 7), QStringLiteral("11"));
    EXPECT_EQ(celle(0, 17), QStringLiteral("F-2025-17"));
    EXPECT_EQ(celle(1, 3), QStringLiteral("Leveres i uge 3"));
    EXPECT_EQ(celle(3, 3), QStringLiteral("Afvigelse momspligtig"));
    EXPECT_EQ(celle(3, 7), QStringLiteral("5"));
    EXPECT_EQ(celle(4, 7), QStringLiteral("-1,25"));

    // Well-formed, but no purchase invoice; then no XML at all.
    const QString fremmed =
        env.writeFile(QStringLiteral("ordre.xml"), test::UblFyld("<Order xmlns=\"@UBL:Order@\"/>"));
    dlg.VaelgKildefil(fremmed);
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(svar.beskeder()[0],
              QStringLiteral("Kvistborg understøtter ikke formatet for den angivne fil.\r\n\r\nFilen: %1").arg(fremmed));
    EXPECT_TRUE(dlg.txtFil->text().isEmpty());
    EXPECT_EQ(dlg.VisteRaekker(), 0);
    svar.nulstil();
    const QString skidt = env.writeFile(QStringLiteral("skidt.xml"), QByteArray("<Invoice>"));
    dlg.VaelgKildefil(skidt);
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_TRUE(svar.beskeder()[0].startsWith(QStringLiteral("Filen %1 er ikke et gyldigt XML-dokument").arg(skidt)))
        << svar.beskeder()[0].toStdString();
    EXPECT_TRUE(dlg.txtFil->text().isEmpty());
    EXPECT_EQ(dlg.VisteRaekker(), 0);
    EXPECT_EQ(dlg.lwFil->topLevelItemCount(), 0);
    EXPECT_FALSE(QFile::exists(env.root() + QStringLiteral("skidt.csv")));
}

// A supplier's e-invoice typed into "Kildefil:" and taken with Enter is read as the same file chosen
// with "Vælg fil" is: converted into its order lines and mapped field for field, never read as
// lines of text and never imported. The orders' open dialog offers the XML files among the text
// files; the other kinds offer the text files.
TEST_F(FrmImportTest, ATypedEInvoiceIsReadAsTheChosenOne) {
    const QString xml = env.writeFile(QStringLiteral("lind.xml"), test::LaesUblFixtur("oioubl_koebsfaktura.xml"));
    const QStringList kort = {SkrivKommatekst({QStringLiteral("5001"), QString(), QString(), QString(), QString(),
                                              QString(), QString(), QStringLiteral("5790000000005")})};
    Kontoplan plan;
    RegnskabsEgenskaber e;
    e.Sti = mappe;
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kontoplanen = &plan;
    ktx.Egenskaber = &e;
    ktx.EBilag.KortListe = &kort;
    ktx.EBilag.Brugerfeltnavne = {QStringLiteral("EAN-lokationsnr."), QString(), QString(), QString()};
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // What the dialog shows of its source: the file field, the count, the source list, the mapping
    // and the preview.
    const auto billede = [](TfrmImport& dlg) {
        QStringList b{dlg.txtFil->text(), dlg.txbInfo->text(), QString::number(dlg.lwFil->topLevelItemCount())};
        for (int c = 0; c < dlg.isgMap->columnCount(); ++c)
            b << dlg.isgMap->item(0, c)->text();
        for (int r = 0; r < dlg.lwImport->topLevelItemCount(); ++r)
            for (int c = 0; c < dlg.lwImport->columnCount(); ++c)
                b << dlg.lwImport->topLevelItem(r)->text(c);
        return b;
    };

    // Chosen with "Vælg fil".
    QStringList filtre;
    QString valg;
    test::ModalSvarer filvalg([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) return;
        filtre = d->nameFilters();
        if (valg.isEmpty()) {
            d->reject();
            return;
        }
        d->selectFile(valg);
        static_cast<QDialog*>(d)->accept();
    });
    for (const auto& [art, forventet] :
         {std::pair{ImportKontoplan, QStringList{QStringLiteral("Tekstfiler (*.csv *.prn *.txt)"), QStringLiteral("Alle filer (*)")}},
          std::pair{ImportFaktura, QStringList{QStringLiteral("Tekstfiler (*.csv *.prn *.txt *.xml)"),
                                                QStringLiteral("Alle filer (*)")}}}) {
        SCOPED_TRACE(art);
        filtre.clear();
        TfrmImport dlg(art, ktx);
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnAabn")), Qt::LeftButton);
        EXPECT_EQ(filtre, forventet);
    }
    TfrmImport valgt(ImportFaktura, ktx);
    valgt.show();
    valgt.cmbBilagstype->setCurrentIndex(2);
    valg = xml;
    QTest::mouseClick(valgt.findChild<QPushButton*>(QStringLiteral("btnAabn")), Qt::LeftButton);
    EXPECT_EQ(filvalg.vist.size(), 3);
    EXPECT_EQ(valgt.txtFil->text(), env.root() + QStringLiteral("lind.csv"));
    EXPECT_EQ(valgt.txbInfo->text(), QStringLiteral("Kildefilen indeholder 5 post(er)"));
    EXPECT_EQ(valgt.VisteRaekker(), 5);

    // Typed and taken with Enter.
    QFile::remove(env.root() + QStringLiteral("lind.csv"));
    TfrmImport tastet(ImportFaktura, ktx);
    tastet.show();
    tastet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tastet));
    tastet.cmbBilagstype->setCurrentIndex(2);
    tastet.txtFil->setFocus();
    QTest::keyClicks(tastet.txtFil, xml);
    QTest::keyClick(tastet.txtFil, Qt::Key_Return);
    EXPECT_TRUE(tastet.isVisible());
    EXPECT_EQ(tastet.result(), 0);
    EXPECT_EQ(billede(tastet), billede(valgt));
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(u'|').toStdString();

    // A sales kind refuses the typed e-invoice as it refuses the chosen one, once, keeping the path.
    TfrmImport salg(ImportFaktura, ktx);
    salg.show();
    salg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&salg));
    salg.cmbBilagstype->setCurrentIndex(0);
    salg.txtFil->setFocus();
    QTest::keyClicks(salg.txtFil, xml);
    QTest::keyClick(salg.txtFil, Qt::Key_Enter);
    QTest::keyClick(salg.txtFil, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(svar.spurgt().size(), 1u);
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Bilagstype"));
    EXPECT_EQ(salg.txtFil->text(), xml);
    EXPECT_EQ(salg.lwFil->topLevelItemCount(), 0);
    EXPECT_TRUE(salg.isVisible());
}

// Every button of the dialog that the user reaches for shows its picture.
TEST_F(FrmImportTest, TheButtonsShowTheirPictures) {
    TfrmImport dlg(ImportKartotek, TImportKontekst{});
    for (const char* navn : {"btnAabn", "btnGem", "btnSlet", "btnGruppe", "btnKonto"}) {
        auto* knap = dlg.findChild<QPushButton*>(QString::fromLatin1(navn));
        ASSERT_NE(knap, nullptr) << navn;
        EXPECT_FALSE(knap->icon().isNull()) << navn;
    }
    // The account picker is its picture, named by its hint.
    EXPECT_TRUE(dlg.btnKonto->text().isEmpty());
    EXPECT_EQ(dlg.btnKonto->toolTip(), QStringLiteral("Vælg konto"));
}

// Every kind's mapping and preview columns, and the source's, are at least as wide as their titles
// when the dialog first shows, and stay so when the order kind and identification change them.
TEST_F(FrmImportTest, NoColumnTitleIsCut) {
    const QString csv = env.writeFile(QStringLiteral("kilde.csv"), QByteArray("1,2,3,4,5,6,7,8,9,10,11,12\r\n"));
    Kontoplan plan;
    TKladde kladde;
    tomKladde(kladde);
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ktx.Kontoplanen = &plan;
    const auto hele = [](const QHeaderView* h, const std::string& hvor) {
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const QString titel = h->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(h->sectionSize(c), TitelbreddeTil(h, titel)) << hvor << ": " << titel.toStdString();
        }
    };
    const auto alle = [&](TfrmImport& dlg, const std::string& hvor) {
        hele(dlg.isgMap->horizontalHeader(), hvor + " mapping");
        hele(dlg.lwImport->header(), hvor + " preview");
        hele(dlg.lwFil->header(), hvor + " source");
    };
    for (const int art : {ImportKladde, ImportKontoplan, ImportKartotek, ImportVarer, ImportPriser, ImportFaktura}) {
        TfrmImport dlg(art, ktx);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.txtFil->setText(csv);
        QTest::keyClick(dlg.txtFil, Qt::Key_Return);
        alle(dlg, "kind " + std::to_string(art));
        if (art != ImportFaktura) continue;
        // Purchase credit notes by the creditor's account number: the longest titles.
        dlg.cmbBilagstype->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(dlg.cmbBilagstype, Qt::Key_Down);
        ASSERT_EQ(dlg.cmbBilagstype->currentIndex(), 3);
        QTest::mouseClick(dlg.optKontonr, Qt::LeftButton);
        ASSERT_TRUE(dlg.optKontonr->isChecked());
        ASSERT_EQ(dlg.lwImport->headerItem()->text(0), QStringLiteral(" Kreditorkontonr."));
        alle(dlg, "purchase credit notes");
    }
}

// Each option label's access key reaches its field; the reconciliation account is picked from the
// chart with the button beside it.
TEST_F(FrmImportTest, OptionLabelsReachTheirFieldsAndTheReconciliationAccountIsPicked) {
    Kontoplan plan;
    plan.indlaesLinjer({QStringLiteral("1000,Salg,Drift,,,,,,,,,,,"), QStringLiteral("5800,Bank,Status,,,,,,,,,,,")});
    TKladde kladde;
    tomKladde(kladde);
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    ktx.Kladde = &kladde;
    ktx.Kontoplanen = &plan;
    struct Tilfaelde {
        int art;
        const char* etiket;
        Qt::Key tast;
        const char* felt;
    };
    const Tilfaelde tilfaelde[] = {
        {ImportKladde, "li&njer", Qt::Key_N, "updUdelad"},
        {ImportKladde, "&Beløbshåndtering:", Qt::Key_B, "cmbBeloeb"},
        {ImportKladde, "A&fstemningskonto:", Qt::Key_F, "txtKonto"},
        {ImportKontoplan, "D&riftskontomarkering:", Qt::Key_R, "txtDrift"},
        {ImportKontoplan, "&Statuskontomarkering:", Qt::Key_S, "txtStatus"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        TfrmImport dlg(t.art, ktx);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QLabel* etiket = nullptr;
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(t.etiket)) etiket = l;
        ASSERT_NE(etiket, nullptr) << t.etiket;
        QWidget* felt = dlg.findChild<QWidget*>(QString::fromLatin1(t.felt));
        ASSERT_NE(felt, nullptr) << t.felt;
        EXPECT_EQ(etiket->buddy(), felt) << t.etiket;
        dlg.txtFil->setFocus();
        QTest::keyClick(&dlg, t.tast, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return felt->hasFocus() || felt->isAncestorOf(QApplication::focusWidget()); }))
            << t.etiket;
    }

    TfrmImport dlg(ImportKladde, ktx);
    dlg.show();
    ASSERT_TRUE(dlg.btnKonto->isVisible());
    test::ModalSvarer vaelger([](QWidget* w) {
        auto* k = qobject_cast<TfrmKonti*>(w);
        if (!k) return;
        const auto fundet = k->lwKonti->findItems(QStringLiteral("5800"), Qt::MatchExactly, 0);
        ASSERT_FALSE(fundet.isEmpty());
        const QPoint midt = k->lwKonti->visualItemRect(fundet.front()).center();
        QTest::mouseClick(k->lwKonti->viewport(), Qt::LeftButton, {}, midt);
        QTest::mouseDClick(k->lwKonti->viewport(), Qt::LeftButton, {}, midt);
        if (k->isVisible()) k->reject();
    });
    QTest::mouseClick(dlg.btnKonto, Qt::LeftButton);
    EXPECT_EQ(vaelger.vist, QStringList{QStringLiteral("kvist::TfrmKonti")});
    EXPECT_EQ(dlg.txtKonto->text(), QStringLiteral("5800"));
}

} // namespace
} // namespace kvist

namespace kvist {
namespace {

#ifndef NDEBUG
// The dialog's hooks are loud: a card import whose caller gave no group chooser stops a debug
// build at the group button, naming the hook, instead of a button that does nothing.
using FrmImportDeathTest = FrmImportTest;
TEST_F(FrmImportDeathTest, AGroupButtonWithNoChooserStopsTheDebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TImportKontekst ktx;
    ktx.Mappe = mappe;
    TfrmImport dlg(ImportKartotek, ktx);
    ASSERT_TRUE(dlg.btnGruppe->isVisibleTo(&dlg));
    EXPECT_DEATH(dlg.btnGruppe->click(), "Intern fejl: en krog blev kaldt.*bool \\(QWidget \\*, int, QString &\\)");
}
#endif

} // namespace
} // namespace kvist

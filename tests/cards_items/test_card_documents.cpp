// Documents attached to a card: copies in the data folder's "Dokumenter" under free names, opened
// only from inside that folder, written into field 30, and taken away again when the editor is
// cancelled.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

#include "cards_items/card_documents.h"
#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/forms/document_list.h"
#include "cards_items/forms/frm_kort.h"
#include "common/fixture.h"
#include "foundation/message_box.h"
#include "platform/reg_ini.h"
#include "common/access_keys.h"

using namespace kvist;

namespace {

void kortDokSkriv(const QString& fil, const QByteArray& indhold) {
    QFile f(fil);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(indhold);
}

class KortdokumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dok = DokumentMappe(data.path());
        kilde = ude.filePath("Tilbud.doc");
        kortDokSkriv(kilde, "tilbud");
    }
    QTemporaryDir data, ude;
    QString dok, kilde;
};

} // namespace

TEST_F(KortdokumentTest, CopiesGetFreeNamesAndOnlyTheFolderIsOpened) {
    ScriptetSvarer svar;
    const QString a = KopierIDokumentMappe(kilde, dok, svar);
    const QString b = KopierIDokumentMappe(kilde, dok, svar);
    const QString c = KopierIDokumentMappe(kilde, dok, svar);
    EXPECT_EQ(QFileInfo(a).fileName(), "Tilbud.doc");
    EXPECT_EQ(QFileInfo(b).fileName(), "Tilbud (1).doc");
    EXPECT_EQ(QFileInfo(c).fileName(), "Tilbud (2).doc");
    EXPECT_TRUE(ErIDokumentMappe(a, dok));
    // Outside the folder, through "..", or a link inside that points out: not opened.
    EXPECT_FALSE(ErIDokumentMappe(kilde, dok));
    EXPECT_FALSE(ErIDokumentMappe(dok + "/../" + QFileInfo(dok).fileName() + "/../x", dok));
    ASSERT_TRUE(QFile::link(kilde, dok + "/link.doc"));
    EXPECT_FALSE(ErIDokumentMappe(dok + "/link.doc", dok));
    EXPECT_FALSE(ErIDokumentMappe(dok, dok)); // the folder itself is no document
    // A folder is no document to copy.
    EXPECT_TRUE(KopierIDokumentMappe(ude.path(), dok, svar).isEmpty());
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_TRUE(svar.beskeder()[0].startsWith("Kvistborg kan ikke oprette filen"));
}

TEST_F(KortdokumentTest, TheFieldReadsBackAndCancelledCopiesGo) {
    ScriptetSvarer svar;
    const QString gemt = KopierIDokumentMappe(kilde, dok, svar);
    const QString ny = KopierIDokumentMappe(kilde, dok, svar);
    const std::vector<TKortDokument> gemte{{"Tilbud", gemt, "0"}};
    const QString felt = SkrivKortDokumenter(gemte);
    ASSERT_EQ(LaesKortDokumenter(felt).size(), 1u);
    EXPECT_EQ(LaesKortDokumenter(felt)[0].Sti, gemt);
    std::vector<TKortDokument> vist = gemte;
    vist.push_back({"Nyt", ny, "0"});
    vist.push_back({"Link", kilde, ""}); // an old link outside is never deleted
    FjernUgemteDokumenter(vist, felt, dok);
    EXPECT_TRUE(QFile::exists(gemt));
    EXPECT_FALSE(QFile::exists(ny));
    EXPECT_TRUE(QFile::exists(kilde));

    // A data folder moved elsewhere: entries in a "Dokumenter" folder follow to this one's copy.
    std::vector<TKortDokument> flyttet{{"Tilbud", "/gammel/Data/Dokumenter/Tilbud.doc", "0"}};
    PegPaaDokumentMappe(flyttet, dok);
    EXPECT_EQ(flyttet[0].Sti, dok + "/Tilbud.doc");
    EXPECT_EQ(flyttet[0].Markering, "1");
}

TEST_F(KortdokumentTest, TheEditorAttachesOpensAndWritesField30) {
    KortLister kort;
    TfrmKort d(kort);
    ScriptetSvarer svar;
    d.SaetSvarer(svar);
    TDokumentliste& l0 = *d.Dokumentliste();
    l0.Dokumentmappe = dok;
    d.SaetKort(KortFelter(QString()));
    l0.VaelgDokumentfil = [this] { return kilde; };
    svar.svarIndBoks(QStringLiteral("Tilbud til Alfa"));
    l0.TilfoejDokument();
    svar.svarIndBoks(std::nullopt); // cancelled at the name: nothing copied
    l0.TilfoejDokument();
    ASSERT_EQ(l0.Liste()->topLevelItemCount(), 1);
    const std::vector<TKortDokument> l = d.Dokumenter();
    EXPECT_EQ(l[0].Navn, "Tilbud til Alfa");
    EXPECT_EQ(l[0].Sti, dok + "/Tilbud.doc");
    EXPECT_EQ(l[0].Markering, "0");
    EXPECT_EQ(QDir(dok).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(d.KortFraFormular()[30], SkrivKortDokumenter(l));

    QStringList aabnet;
    l0.AabnFil = [&](const QString& sti) { aabnet << sti; };
    l0.Liste()->setCurrentItem(l0.Liste()->topLevelItem(0));
    l0.AabnDokument();
    EXPECT_EQ(aabnet, QStringList{dok + "/Tilbud.doc"});

    // A card whose field names a file outside the folder: shown, but not opened.
    QStringList f = KortFelter(QString());
    f[30] = SkrivKortDokumenter({{"Ude", kilde, ""}});
    d.SaetKort(f);
    l0.Liste()->setCurrentItem(l0.Liste()->topLevelItem(0));
    l0.AabnDokument();
    EXPECT_EQ(aabnet.size(), 1);
    EXPECT_TRUE(svar.beskeder().last().startsWith("Kvistborg åbner kun dokumenter i mappen"));
}

// The user-field labels: an unnamed field invites a click that opens where fields are named, and
// the labels follow the names confirmed there.
TEST(KortFeltnavnTest, AClickOnAnUnnamedFieldNamesIt) {
    KortLister kort;
    TfrmKort d(kort);
    QStringList navne{"", "CVR-nr.", "", ""};
    int aabnet = 0;
    d.Feltnavn = [&](int nr) { return navne.value(nr - 1); };
    d.RedigerFeltnavne = [&](QWidget*) {
        ++aabnet;
        navne[0] = "EAN";
        return true;
    };
    d.SaetFeltnavne();
    EXPECT_EQ(d.lblEx1->text(), "Klik for feltnavn");
    EXPECT_TRUE(d.lblEx1->styleSheet().contains("underline"));
    EXPECT_EQ(d.lblEx2->text(), "CVR-nr.:");
    EXPECT_TRUE(d.lblEx2->styleSheet().isEmpty());
    QTest::mouseClick(d.lblEx1, Qt::LeftButton);
    EXPECT_EQ(aabnet, 1);
    EXPECT_EQ(d.lblEx1->text(), "EAN:");
    EXPECT_TRUE(d.lblEx1->styleSheet().isEmpty());
}

// Every caption the card editor shows has a letter of its own, and each field's letter takes the
// cursor to that field.
TEST(KortTasterTest, EachCaptionHasItsOwnLetterAndItsLetterReachesItsField) {
    test::TempEnvironment env;
    KortLister kort;
    TfrmKort d(kort);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(&d, Qt::Key_D, Qt::AltModifier); // the debtor side, so its lock takes the focus
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.grpDebitor->isEnabled(); }));
    const QStringList delte = test::DelteAdgangstaster(d);
    EXPECT_TRUE(delte.isEmpty()) << delte.join("; ").toStdString();

    const struct {
        Qt::Key tast;
        QWidget* felt;
    } veje[] = {{Qt::Key_Period, d.txtNr},    {Qt::Key_N, d.txtNavn},       {Qt::Key_A, d.memAdresse},
                {Qt::Key_P, d.txtPostnr},     {Qt::Key_Y, d.txtBy},         {Qt::Key_L, d.cbLand},
                {Qt::Key_K, d.txtAtt},        {Qt::Key_E, d.txtEmail},      {Qt::Key_W, d.txtWWW},
                {Qt::Key_T, d.txtTlf},        {Qt::Key_M, d.txtMobiltlf},   {Qt::Key_B, d.txtGiro},
                {Qt::Key_R, d.memNoter},      {Qt::Key_V, d.memLevAdresse}, {Qt::Key_Aring, d.chkFakturaLaas}};
    for (const auto& v : veje) {
        (v.felt == d.txtNavn ? d.txtNr : d.txtNavn)->setFocus();
        QTest::keyClick(&d, v.tast, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return v.felt->hasFocus(); })) << v.felt->objectName().toStdString();
    }
}

// Before the settings were ever stored (a new user's first session), the labels carry the default
// names of the user fields.
TEST(KortFeltnavnTest, UnstoredSettingsGiveTheDefaultNames) {
    test::TempEnvironment env;
    ASSERT_TRUE(RegIni().readString("Start", "Ex3", "mangler") == "mangler");
    KortLister kort;
    TfrmKort d(kort);
    EXPECT_EQ(d.lblEx2->text(), "CVR-nr.:");
    EXPECT_EQ(d.lblEx3->text(), "EAN-lokationsnr.:");
    EXPECT_EQ(d.lblEx4->text(), "Intern konto:");
}

// A stored path of an earlier data folder, on this system or as an older set on Windows wrote it,
// and a file whose name a restore gave back in lower case: each is pointed at this documents
// folder's file. A path in no "Dokumenter" folder, without the copy's marker, stays as it is.
TEST_F(KortdokumentTest, StoredPathsAreFoundInThisDocumentsFolder) {
    ASSERT_TRUE(QDir().mkpath(dok));
    kortDokSkriv(dok + "/Tilbud.doc", "tilbud");
    kortDokSkriv(dok + "/kontrakt kunde.txt", "kontrakt");
    struct Tilfaelde {
        QString sti, markering, forventet, markeringEfter;
    };
    const std::vector<Tilfaelde> tilfaelde{
        {"C:\\D\\Dokumenter\\Tilbud.doc", "", dok + "/Tilbud.doc", "1"},
        {"C:\\D\\Dokumenter\\Tilbud.doc", "0", dok + "/Tilbud.doc", "1"},
        {"D:\\Data\\dokumenter\\TILBUD.DOC", "", dok + "/Tilbud.doc", "1"},
        {"/gammel/Data/Dokumenter/Kontrakt Kunde.txt", "0", dok + "/kontrakt kunde.txt", "1"},
        {dok + "/Kontrakt Kunde.txt", "0", dok + "/kontrakt kunde.txt", "0"},
        {"C:\\Andet\\Tilbud.doc", "", "C:\\Andet\\Tilbud.doc", ""},
        {"C:\\D\\Dokumenter\\Mangler.doc", "", "C:\\D\\Dokumenter\\Mangler.doc", ""},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.sti.toStdString());
        std::vector<TKortDokument> d{{"Dok", t.sti, t.markering}};
        PegPaaDokumentMappe(d, dok);
        EXPECT_EQ(d[0].Sti, t.forventet);
        EXPECT_EQ(d[0].Markering, t.markeringEfter);
    }
}

// A card of an older set whose field 30 holds Windows paths, opened in the editor and stored with
// the keyboard: the document in the data folder's "Dokumenter" is found and listed, the one whose
// file is gone is told once and still listed, and both links are in the stored card.
TEST_F(KortdokumentTest, AnOlderSetsWindowsPathsAreFoundAndKeptWhenTheCardIsStored) {
    ASSERT_TRUE(QDir().mkpath(dok));
    kortDokSkriv(dok + "/Tilbud.doc", "tilbud");
    KortLister kort;
    TfrmKort d(kort);
    ScriptetSvarer svar;
    d.SaetSvarer(svar);
    TDokumentliste& liste = *d.Dokumentliste();
    liste.Dokumentmappe = dok;
    QStringList f = KortFelter(QString());
    f[0] = "5";
    f[1] = "Alfa ApS";
    f[30] = SkrivKortDokumenter(
        {{"Tilbud", "C:\\D\\Dokumenter\\Tilbud.doc", "0"}, {"Gammel", "C:\\D\\Dokumenter\\Gammel.doc", ""}});
    d.SaetKort(f);
    EXPECT_EQ(svar.beskeder(),
              QStringList{"Kvistborg kan ikke finde filen C:\\D\\Dokumenter\\Gammel.doc\r\n\r\nTilføj filen igen."});
    ASSERT_EQ(liste.Liste()->topLevelItemCount(), 2);
    EXPECT_EQ(liste.Liste()->topLevelItem(0)->text(2), dok + "/Tilbud.doc");
    EXPECT_EQ(liste.Liste()->topLevelItem(1)->text(1), "(filen findes ikke)");

    d.show();
    QApplication::setActiveWindow(&d);
    d.btnOK->setFocus();
    QTest::keyClick(d.btnOK, Qt::Key_Space);
    ASSERT_EQ(d.result(), int(QDialog::Accepted)) << svar.beskeder().join('|').toStdString();
    const std::vector<TKortDokument> gemt = LaesKortDokumenter(d.KortFraFormular()[30]);
    ASSERT_EQ(gemt.size(), 2u);
    EXPECT_EQ(gemt[0].Sti, dok + "/Tilbud.doc");
    EXPECT_EQ(gemt[0].Markering, "1");
    EXPECT_EQ(gemt[1].Sti, "C:\\D\\Dokumenter\\Gammel.doc");
    EXPECT_EQ(gemt[1].Navn, "Gammel");
    // The missing file, asked to open, is told as missing.
    liste.Liste()->setCurrentItem(liste.Liste()->topLevelItem(1));
    QStringList aabnet;
    liste.AabnFil = [&](const QString& sti) { aabnet << sti; };
    liste.AabnDokument();
    EXPECT_TRUE(aabnet.isEmpty());
    EXPECT_TRUE(svar.beskeder().last().startsWith("Kvistborg kan ikke finde filen C:\\D\\Dokumenter\\Gammel.doc"));
}

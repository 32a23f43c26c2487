// A list printed from its view: to a ".prn" file with the subtitle suggested, to a PDF with the
// title suggested; a printout kind built and written to a file with its title line suggested.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/forms/printout_output_forms.h"

using namespace kvist;

namespace {

class ListeudskriftFormsTest : public ::testing::Test {
protected:
    ListeudskriftFormsTest() {
        m_dialog = SaetUdskriftFilDialog([this](QWidget*, const QString&, const QString&, const QString& forslag,
                                                const QString&) {
            forslag_ << forslag;
            return svar;
        });
        for (const char* r : {"Tagrenovering", "Ny hal", "Servicebil"})
            model.appendRow({new QStandardItem(QString::number(model.rowCount() + 1)), new QStandardItem(r)});
        model.setHorizontalHeaderLabels({"Nr.", "Navn"});
        liste.setModel(&model);
        liste.setSelectionMode(QAbstractItemView::ExtendedSelection);
        liste.setSelectionBehavior(QAbstractItemView::SelectRows);
        liste.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        valg.Titel = "Sager";
        valg.Noegle = "KolSager";
        valg.Standardliste = "3,4,12";
        valg.StoreBogstaver = true;
        valg.Venstre = ListeUndertitel(&liste, "Byggeri");
    }
    ~ListeudskriftFormsTest() override { SaetUdskriftFilDialog(m_dialog); }

    test::TempEnvironment env;
    QStandardItemModel model;
    QTreeView liste;
    TListeudskriftValg valg;
    QStringList forslag_;
    QString svar;

private:
    UdskriftFilDialogFn m_dialog;
};

} // namespace

TEST_F(ListeudskriftFormsTest, ListToPrnAndPdf) {
    EXPECT_EQ(valg.Venstre, "1 markerede i gruppen Byggeri");
    svar = env.root() + "sager.prn";
    EXPECT_EQ(UdskrivListe(nullptr, &liste, valg, true, false), svar);
    const QByteArray prn = test::laesFil(svar);
    EXPECT_TRUE(prn.contains("SAGER")) << prn.constData();
    EXPECT_TRUE(prn.contains("2     Ny hal")) << prn.constData();
    EXPECT_FALSE(prn.contains("Tagrenovering"));

    svar = env.root() + "sager.pdf";
    EXPECT_EQ(UdskrivListe(nullptr, &liste, valg, false, true), svar);
    QProcess pdf;
    pdf.start("pdftotext", {"-layout", svar, "-"});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(pdf.readAllStandardOutput());
    // The subtitle is cut to the printout's width.
    EXPECT_TRUE(tekst.contains("SAGER") && tekst.contains("1 markerede i grup\n") && tekst.contains("2     Ny hal"))
        << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("Servicebil"));
    ASSERT_EQ(forslag_.size(), 2);
    EXPECT_EQ(forslag_.at(0), "1 markerede i gruppen Byggeri");
    EXPECT_TRUE(forslag_.at(1).contains("Sager")) << forslag_.at(1).toStdString();
}

TEST_F(ListeudskriftFormsTest, KindToFileWithItsTitle) {
    RegIni().writeString("Udskriv", "KolSager", "0,4,12");
    svar = env.root() + "liste.prn";
    EXPECT_EQ(UdskrivArt(nullptr, ListeRapport(&liste, ArtSagsliste, valg), true), svar);
    EXPECT_TRUE(forslag_.value(0).contains("SAGER")) << forslag_.value(0).toStdString();
    const QByteArray prn = test::laesFil(svar);
    EXPECT_TRUE(prn.contains("2     Ny hal")) << prn.constData();
    svar.clear();
    EXPECT_EQ(UdskrivArt(nullptr, ListeRapport(&liste, ArtSagsliste, valg), true), QString());
}

// A PDF or ".prn" file named in the save dialog where a file of the name stands in another letter
// case, or named without its extension: asked before it is replaced (default "Nej"); "Nej" writes
// nothing, "Ja" writes the file that is there under its own spelling.
TEST_F(ListeudskriftFormsTest, AFileOfTheNameInAnotherCaseIsAskedAboutBeforeItIsReplaced) {
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    const QString gammel = env.writeFile("Sager.pdf", "gammel");
    for (const char* valgt : {"sager.pdf", "Sager"}) {
        SCOPED_TRACE(valgt);
        svar = env.root() + valgt;
        svarer.nulstil();
        svarer.svar(IDNO);
        EXPECT_EQ(UdskrivListe(nullptr, &liste, valg, false, true), QString());
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].startsWith(QDir::toNativeSeparators(gammel) + " findes allerede."));
        EXPECT_TRUE(svarer.spurgt()[0].flag & MB_DEFBUTTON2);
        EXPECT_EQ(test::laesFil(gammel), QByteArray("gammel"));
    }
    svarer.svar(IDYES);
    EXPECT_EQ(UdskrivListe(nullptr, &liste, valg, false, true), gammel);
    EXPECT_TRUE(test::laesFil(gammel).startsWith("%PDF"));
    EXPECT_EQ(QDir(env.root()).entryList({"*.pdf"}, QDir::Files, QDir::Name), QStringList{"Sager.pdf"});
}

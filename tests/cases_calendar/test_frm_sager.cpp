// The case chooser and the case editor driven as a user drives them: the group combo filters, a
// column click sorts, OK and Cancel from the keyboard, a new case from "&Ny..." and the editor's
// number check.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "cards_items/forms/document_list.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/forms/case_pictures.h"
#include "cases_calendar/forms/contact_list.h"
#include "cases_calendar/forms/frm_sag.h"
#include "cases_calendar/forms/frm_sager.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

const QByteArray kSagsvinduetSager =
    "1,\"Tag p\xE5 M\xF8llevej\",Byggeri,,,\"1.234,50\",\"2.000,00\",\"765,50\",\"38,3\",,,"
    "\"500,00\",\"800,00\"\r\n"
    "2,Service,,,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,\r\n"
    "4,Anneks,,\"7\",,,,,,,\"\"\"Tegning,/tmp/x.pdf\"\"\"\r\n"
    "10,\"Ny hal\",Byggeri\r\n";

class FrmSagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        mappe = env.dataFolder() + "1/";
        QDir().mkpath(mappe);
        env.writeFile("data/1/sager.dat", kSagsvinduetSager);
        env.writeFile("data/1/sagsnr.dat", "1\r\n10\r\n2\r\n4\r\n");
        SkrivRegnskabVaerdiIMappe(mappe, "Sagsgrupper", "Byggeri,\"Drift og service\"");
        IndlaesSager(mappe, sager);
        k.Sager = &sager;
        k.Mappe = mappe;
        k.SagerAendret = [this] { ++aendret; };
    }
    void TearDown() override { FrigivRegIni(); }

    static QStringList raekker(QTreeWidget* lw, int kolonne) {
        QStringList ud;
        for (int i = 0; i < lw->topLevelItemCount(); ++i)
            ud << lw->topLevelItem(i)->text(kolonne);
        return ud;
    }
    static void klikKolonne(QTreeWidget* lw, int kolonne) {
        QHeaderView* h = lw->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kolonne) + 5, h->height() / 2));
    }

    test::TempEnvironment env;
    QString mappe;
    SagLister sager;
    TSagsKontekst k;
    int aendret = 0;
};

} // namespace

// The chooser opens on the group of its last OK (an index in status.dat "Sagsgruppe"; a group name
// there, as the closing stores, gives all cases), the combo filters and a column click sorts.
TEST_F(FrmSagerTest, GroupFiltersAndAColumnClickSorts) {
    struct Start {
        QString vaerdi;
        QStringList nr;
        QString antal, gruppe;
    };
    for (const Start& s : {Start{"1", {"1", "10"}, "2 sag(er)", "Byggeri"},
                           Start{"Byggeri", {"1", "2", "4", "10"}, "4 sag(er)", "Alle"},
                           Start{"7", {"1", "2", "4", "10"}, "4 sag(er)", "Alle"}}) {
        SCOPED_TRACE(s.vaerdi.toStdString());
        SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", s.vaerdi);
        TfrmSager dlg(k);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Sager");
        EXPECT_EQ(raekker(dlg.lwSager, 0), s.nr);
        EXPECT_EQ(dlg.stbSager0->text(), s.antal);
        EXPECT_EQ(dlg.stbSager1->text(), s.gruppe);
    }

    SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "0");
    TfrmSager dlg(k);
    dlg.show();
    ASSERT_EQ(dlg.cmbGruppe->count(), 3);
    dlg.cmbGruppe->setCurrentIndex(2); // "Drift og service": no cases
    EXPECT_EQ(dlg.lwSager->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.stbSager0->text(), "0 sag(er)");
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    dlg.cmbGruppe->setCurrentIndex(0);

    klikKolonne(dlg.lwSager, 1);
    EXPECT_EQ(raekker(dlg.lwSager, 1), (QStringList{"Anneks", "Ny hal", "Service", "Tag på Møllevej"}));
    klikKolonne(dlg.lwSager, 1);
    EXPECT_EQ(raekker(dlg.lwSager, 1), (QStringList{"Tag på Møllevej", "Service", "Ny hal", "Anneks"}));
    klikKolonne(dlg.lwSager, 0);
    EXPECT_EQ(raekker(dlg.lwSager, 0), (QStringList{"1", "2", "4", "10"}));
    // The order is the dialog's own: the case file keeps its order.
    EXPECT_EQ(HentFoersteFelt(sager.SagListe.last()), "10");
}

// OK from the keyboard gives the selected case and remembers the group; Esc gives nothing and
// remembers nothing.
TEST_F(FrmSagerTest, OkAndCancelFromTheKeyboard) {
    SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "1");
    {
        TfrmSager dlg(k);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        ASSERT_TRUE(dlg.cmbGruppe->hasFocus()) << "with groups the combo comes first";
        QTest::keyClick(dlg.cmbGruppe, Qt::Key_Tab);
        ASSERT_TRUE(dlg.lwSager->hasFocus());
        QTest::keyClick(dlg.lwSager, Qt::Key_End);
        EXPECT_TRUE(dlg.btnEgenskaber->isEnabled());
        QTest::keyClick(dlg.lwSager, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Valgt(), "10");
        // The chooser writes its combo index where the closing writes the tree's group name.
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, "Sagsgruppe"), "1");
        dlg.lwSager->setColumnWidth(1, 333);
        dlg.resize(500, 450);
    }
    // Size and widths were kept in the settings when the dialog went.
    EXPECT_EQ(RegIni().readInteger("Start", "KolSager1", 0), 333);
    EXPECT_EQ(RegIni().readInteger("Start", "SagerBredde", 0), 500);
    {
        SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "0");
        TfrmSager dlg(k);
        dlg.show();
        EXPECT_EQ(dlg.lwSager->columnWidth(1), 333);
        QTest::keyClick(dlg.lwSager, Qt::Key_Down);
        QTest::keyClick(dlg.lwSager, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(dlg.Valgt(), QString());
    }
}

// The highest case number shows whole: at the designed size before the user sized anything (the
// names' column keeping its designed width beside it), and where a narrower width was stored.
TEST_F(FrmSagerTest, TheHighestCaseNumberIsShownWhole) {
    SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "0");
    {
        TfrmSager dlg(k);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // An item's text is cut where it is wider than the cell less the focus frame's margin
        // and a pixel on either side.
        QTreeWidget* lw = dlg.lwSager;
        const int margen = lw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lw) + 1;
        EXPECT_GE(lw->columnWidth(0), lw->fontMetrics().horizontalAdvance("4294967293") + 2 * margen)
            << "the numbers' column is too narrow for the highest case number";
        EXPECT_EQ(dlg.lwSager->columnWidth(1), 260);
        EXPECT_LE(dlg.lwSager->columnWidth(0) + dlg.lwSager->columnWidth(1), dlg.lwSager->viewport()->width())
            << "both columns in sight at the designed size";
    }
    env.writeFile("data/1/sager.dat", kSagsvinduetSager + "4294967293,Stor\r\n");
    IndlaesSager(mappe, sager);
    SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "0");
    RegIni().writeInteger("Start", "KolSager0", 40);
    TfrmSager dlg(k);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QModelIndex stor = dlg.lwSager->model()->index(dlg.lwSager->topLevelItemCount() - 1, 0);
    ASSERT_EQ(stor.data().toString(), "4294967293");
    const int behov = CellebreddeTil(dlg.lwSager, stor.data().toString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.lwSager->visualRect(stor).width() >= behov; }))
        << dlg.lwSager->visualRect(stor).width() << " < " << behov;
}

// The editor and the chooser open centred over the window they belong to and whole on the screen:
// over a window at the screen's top edge they are moved down so that the title bar the desktop
// draws above them stays on the screen, not centred with the bar above the edge.
TEST_F(FrmSagerTest, EditorAndChooserOpenWholeOnTheScreen) {
    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    struct Ejer {
        const char* navn;
        QRect plads;
        bool midt; // room to be centred over it
    };
    const QRect midten(skaerm.center() - QPoint(200, 50), QSize(400, 100));
    for (const Ejer& e : {Ejer{"top edge", QRect(skaerm.left() + 100, skaerm.top() + 40, 400, 60), false},
                          Ejer{"middle", midten, true}}) {
        QWidget ejer;
        ejer.setGeometry(e.plads);
        ejer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ejer));
        QStringList vist;
        test::ModalSvarer svar([&](QWidget* modal) {
            const QRect ramme = modal->geometry().marginsAdded(Vinduesramme(*modal));
            const QString navn = QString::fromLatin1(modal->metaObject()->className());
            vist << navn;
            EXPECT_TRUE(skaerm.contains(ramme)) << e.navn << ' ' << navn.toStdString() << ": frame at "
                                                << ramme.top() << ", screen from " << skaerm.top();
            EXPECT_TRUE(skaerm.contains(modal->frameGeometry())) << e.navn << ' ' << navn.toStdString();
            if (e.midt)
                EXPECT_LE((ramme.center() - ejer.frameGeometry().center()).manhattanLength(), 2)
                    << e.navn << ' ' << navn.toStdString();
            qobject_cast<QDialog*>(modal)->reject();
        });
        EXPECT_FALSE(RedigerSag(&ejer, k, -1));
        EXPECT_EQ(VaelgSag(&ejer, k), QString());
        EXPECT_EQ(vist, (QStringList{"kvist::TfrmSag", "kvist::TfrmSager"})) << e.navn;
    }

    // Placed before it is shown, when the desktop has not framed it yet (on X11 until it is
    // mapped), a dialog over a window at the top edge leaves room above it for a title bar.
    QWidget ejer;
    ejer.setGeometry(skaerm.left() + 100, skaerm.top() + 40, 400, 60);
    ejer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ejer));
    TfrmSag dlg(k, -1, &ejer);
    PlacerOverEjer(dlg);
    EXPECT_GE(dlg.geometry().top() - skaerm.top(), 26) << "no room for the title bar";
    EXPECT_TRUE(skaerm.contains(dlg.geometry().marginsAdded(Vinduesramme(dlg))));
}

// "&Ny..." offers the lowest number never given, stores it in "sagsnr.dat" at once, and the case
// lands sorted in the list and, written, in "sager.dat"; the list shows it selected.
TEST_F(FrmSagerTest, NewCaseTakesTheLowestFreeNumberAndLandsSorted) {
    SkrivStatusVaerdiIMappe(mappe, "Sagsgruppe", "0");
    TfrmSager dlg(k);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QString nrVist, titel;
    QStringList beloeb;
    {
        test::ModalSvarer editor([&](QWidget* modal) {
            auto* sag = qobject_cast<TfrmSag*>(modal);
            if (!sag) return;
            titel = sag->windowTitle();
            nrVist = sag->txtNr->text();
            beloeb = {sag->lblDebet->text(), sag->lblKredit->text(), sag->lblSaldo->text(),
                      sag->lblProcent->text()};
            QTest::keyClicks(sag->txtNavn, "Ny kunde");
            sag->cmbGruppe->setEditText("Anlæg");
            QTest::keyClick(sag->txtNavn, Qt::Key_Return);
        });
        dlg.btnNy->click();
    }
    EXPECT_EQ(titel, "Ny sag");
    EXPECT_EQ(nrVist, "3");
    EXPECT_EQ(beloeb, (QStringList{"0,00", "0,00", "0,00", "0,0%"}));
    EXPECT_EQ(env.readFile("data/1/sagsnr.dat"), "1\r\n10\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(aendret, 1);
    // The group typed in is a group now, stored in name order.
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, "Sagsgrupper"), "Anlæg,Byggeri,\"Drift og service\"");

    ASSERT_NE(dlg.lwSager->currentItem(), nullptr);
    EXPECT_EQ(dlg.lwSager->currentItem()->text(0), "3");
    EXPECT_EQ(dlg.focusWidget(), dlg.lwSager);
    GemSager(mappe, sager);
    const QList<QByteArray> linjer = env.readFile("data/1/sager.dat").split('\n');
    ASSERT_EQ(linjer.size(), 6);
    EXPECT_EQ(linjer[2], "3,\"Ny kunde\",Anl\xE6g,,,\"0,00\",\"0,00\",\"0,00\",\"0,0%\",,\r");
    EXPECT_TRUE(linjer[3].startsWith("4,"));
    // "&Egenskaber" edits the selected case; the list shows the change.
    test::ModalSvarer egenskaber([&](QWidget* modal) {
        auto* sag = qobject_cast<TfrmSag*>(modal);
        if (!sag) return;
        sag->txtNavn->setText("Ny kunde A/S");
        QTest::mouseClick(sag->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(dlg.btnEgenskaber->isEnabled());
    dlg.btnEgenskaber->click();
    EXPECT_EQ(egenskaber.vist, QStringList{"kvist::TfrmSag"});
    EXPECT_EQ(dlg.lwSager->topLevelItem(2)->text(1), "Ny kunde A/S");
    EXPECT_EQ(HentFelt(sager.SagListe[2], 1), "Ny kunde A/S");
    EXPECT_EQ(aendret, 2);
}

// The case editor's customer picker shows the customer's card picture.
TEST_F(FrmSagerTest, TheCustomerButtonShowsItsPicture) {
    TfrmSag dlg(k, -1);
    EXPECT_FALSE(dlg.btnDebitor->icon().isNull());
    EXPECT_EQ(dlg.btnDebitor->icon().pixmap(16).toImage(), Sagsbillede(TSagsbillede::Debitor).pixmap(16).toImage());
}

// The editor refuses a number out of range or given before and stays open; a case with postings
// keeps its number; an edit keeps contacts, documents and the earlier years' totals; with a linked
// next year the user is told that it is not carried over.
TEST_F(FrmSagerTest, EditorChecksTheNumberAndKeepsWhatItDoesNotShow) {
    for (const char* nr : {"0", "4294967294", "", "4"}) {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        TfrmSag dlg(k, -1);
        dlg.show();
        dlg.txtNr->setText(QString::fromLatin1(nr));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << nr;
        ASSERT_EQ(svar.spurgt().size(), 1u) << nr;
        EXPECT_EQ(svar.spurgt()[0].titel, "Fejl");
        EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_EQ(svar.spurgt()[0].tekst,
                  QString(nr) == "4"
                      ? "Det tildelte sagnummer 4 anvendes allerede eller har været anvendt tidligere."
                      : "Der skal angives et sagnummer mellem 1 og 4294967293")
            << nr;
    }
    EXPECT_EQ(env.readFile("data/1/sagsnr.dat"), "1\r\n10\r\n2\r\n4\r\n");

    {
        TfrmSag dlg(k, 0);
        EXPECT_EQ(dlg.windowTitle(), "Egenskaber for Tag på Møllevej");
        EXPECT_FALSE(dlg.txtNr->isEnabled());
        EXPECT_EQ(dlg.lblDebIalt->text(), "1.734,50");
        EXPECT_EQ(dlg.lblKredIalt->text(), "2.800,00");
        EXPECT_EQ(dlg.lblSaldoIalt->text(), "1.065,50");
        EXPECT_EQ(dlg.lblProcentIalt->text(), "38,1%");
    }

    // Case 4 has no postings: it may take a number never given ("05" is number 5).
    test::ModalSvarer editor([&](QWidget* modal) {
        auto* sag = qobject_cast<TfrmSag*>(modal);
        if (!sag) return;
        EXPECT_TRUE(sag->txtNr->isEnabled());
        sag->txtNr->setText("05");
        sag->memNoter->setPlainText("Første linje\nAnden linje");
        QTest::mouseClick(sag->btnOK, Qt::LeftButton);
    });
    // With a linked next year the user is told first that the change is not carried over.
    k.NytAarTilknyttet = true;
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QString nr;
    ASSERT_TRUE(RedigerSag(nullptr, k, 2, &nr));
    // The attached document's file is gone: told once when the editor opens, and its link kept.
    ASSERT_EQ(svar.spurgt().size(), 2u);
    EXPECT_TRUE(svar.spurgt()[0].tekst.startsWith("Bemærk! Nye aktiviteter eller sager"));
    EXPECT_EQ(svar.spurgt()[0].titel, "Information");
    EXPECT_EQ(svar.spurgt()[1].tekst, "Kvistborg kan ikke finde filen /tmp/x.pdf\r\n\r\nTilføj filen igen.");
    EXPECT_EQ(nr, "5");
    EXPECT_EQ(sager.SagListe[2],
              "5,Anneks,,7,\"\"\"Første linje\"\",\"\"Anden linje\"\"\",\"0,00\",\"0,00\",\"0,00\","
              "\"0,0%\",,\"\"\"Tegning,/tmp/x.pdf\"\"\",,");
    EXPECT_TRUE(sager.BrugteSagsnr.contains("5"));
    EXPECT_TRUE(sager.BrugteSagsnr.contains("4")) << "a number once given stays given";
}

// The contacts and documents pages: a card added from the picker and one asked away, a document
// attached as a copy under a free name; Cancel takes the new copy away again and OK stores both.
TEST_F(FrmSagerTest, ContactsAndDocumentsAreAddedAndCancelTakesTheNewCopyAway) {
    QTemporaryDir kilder;
    const QString kilde = kilder.path() + "/Tilbud.doc";
    {
        QFile f(kilde);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("tilbud");
    }
    const QString dok = env.dataFolder() + "Dokumenter";
    QDir().mkpath(dok);
    QFile::copy(kilde, dok + "/Tilbud.doc"); // an earlier copy: the new one is "Tilbud (1).doc"
    const QStringList kort{"10,Alfa,,,,,,alfa@x.dk,,,,,11223344", "12,Beta,,,,,,,,,,,55667788"};

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    const auto udfyld = [&](TfrmSag& sag) {
        TKontaktliste& kl = *sag.Kontaktliste();
        int n = 0;
        kl.VaelgKort = [&]() -> std::optional<QString> { return kort.value(n++); };
        kl.KortLinje = [&](const QString& nr) { return nr == "10" ? kort[0] : kort[1]; };
        EXPECT_EQ(sag.pagSag->currentWidget(), &kl);
        kl.actTilfoej->trigger();
        kl.actTilfoej->trigger();
        ASSERT_EQ(kl.Liste()->topLevelItemCount(), 2);
        EXPECT_EQ(kl.Liste()->topLevelItem(0)->text(2), "11223344");
        // Beta asked away with No, then kept; the list is asked nothing more.
        svar.svar(IDNO);
        kl.Liste()->setCurrentItem(kl.Liste()->topLevelItem(1));
        kl.actSlet->trigger();
        EXPECT_EQ(kl.Liste()->topLevelItemCount(), 2);
        TDokumentliste& dl = *sag.Dokumentliste();
        dl.Dokumentmappe = dok;
        dl.VaelgDokumentfil = [&] { return kilde; };
        svar.svarIndBoks(QStringLiteral("Tilbud til Anneks"));
        dl.TilfoejDokument();
        ASSERT_EQ(dl.Dokumenter().size(), 1u);
        EXPECT_EQ(dl.Dokumenter()[0].Sti, dok + "/Tilbud (1).doc");
    };

    {
        test::ModalSvarer annuller([&](QWidget* modal) {
            if (auto* sag = qobject_cast<TfrmSag*>(modal)) {
                udfyld(*sag);
                sag->reject();
            }
        });
        EXPECT_FALSE(RedigerSag(nullptr, k, 3));
    }
    EXPECT_FALSE(QFile::exists(dok + "/Tilbud (1).doc"));
    EXPECT_TRUE(QFile::exists(dok + "/Tilbud.doc"));
    EXPECT_EQ(HentFelt(sager.SagListe[3], 3), QString());

    test::ModalSvarer ok([&](QWidget* modal) {
        if (auto* sag = qobject_cast<TfrmSag*>(modal)) {
            udfyld(*sag);
            QTest::mouseClick(sag->btnOK, Qt::LeftButton);
        }
    });
    ASSERT_TRUE(RedigerSag(nullptr, k, 3));
    EXPECT_TRUE(QFile::exists(dok + "/Tilbud (1).doc"));
    EXPECT_EQ(LeesKommatekst(HentFelt(sager.SagListe[3], 3)), (QStringList{"10", "12"}));
    const QStringList dokumenter = LeesKommatekst(HentFelt(sager.SagListe[3], 10));
    ASSERT_EQ(dokumenter.size(), 1);
    EXPECT_EQ(LeesKommatekst(dokumenter[0]), (QStringList{"Tilbud til Anneks", dok + "/Tilbud (1).doc", "0"}));
}

// A case of an older set whose documents field holds a Windows path, opened and stored with the
// keyboard: the document is found in the data folder's "Dokumenter" and the stored case points at
// it; a link whose file is gone is told once and kept.
TEST_F(FrmSagerTest, AnOlderSetsWindowsPathIsFoundAndKeptWhenTheCaseIsStored) {
    const QString dok = env.dataFolder() + "Dokumenter";
    QDir().mkpath(dok);
    env.writeFile("data/Dokumenter/Tilbud.doc", "tilbud");
    const QString data = globals().DataMappe;
    globals().DataMappe = env.dataFolder();
    const QString felt = SkrivKommatekst({SkrivKommatekst({"Tilbud", "C:\\D\\Dokumenter\\Tilbud.doc", "0"}),
                                          SkrivKommatekst({"Gammel", "C:\\D\\Dokumenter\\Gammel.doc"})});
    sager.SagListe[1] = SaetFelt(sager.SagListe[1], sfDokumenter, felt);
    sager.VisteSager = sager.SagListe;
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QStringList vist;
    test::ModalSvarer ok([&](QWidget* modal) {
        auto* sag = qobject_cast<TfrmSag*>(modal);
        if (!sag) return;
        const TDokumentliste& dl = *sag->Dokumentliste();
        for (const TKortDokument& d : dl.Dokumenter())
            vist << d.Sti;
        QApplication::setActiveWindow(sag);
        QTest::keyClick(sag->txtNavn, Qt::Key_Return);
    });
    const bool gemt = RedigerSag(nullptr, k, 1);
    globals().DataMappe = data;
    ASSERT_TRUE(gemt) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(vist, (QStringList{dok + "/Tilbud.doc", "C:\\D\\Dokumenter\\Gammel.doc"}));
    EXPECT_EQ(svar.beskeder(),
              QStringList{"Kvistborg kan ikke finde filen C:\\D\\Dokumenter\\Gammel.doc\r\n\r\nTilføj filen igen."});
    const QStringList dokumenter = LeesKommatekst(HentFelt(sager.SagListe[1], sfDokumenter));
    ASSERT_EQ(dokumenter.size(), 2);
    EXPECT_EQ(LeesKommatekst(dokumenter[0]), (QStringList{"Tilbud", dok + "/Tilbud.doc", "1"}));
    EXPECT_EQ(LeesKommatekst(dokumenter[1]), (QStringList{"Gammel", "C:\\D\\Dokumenter\\Gammel.doc"}));
}

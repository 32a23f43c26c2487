#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/label_texts.h"
#include "layouts/layout_file.h"
#include "layouts/layout_folders.h"
#include "layouts/print_job.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/tab_keys.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

QString tekstTestListe(int n, const QString& moenster) {
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << moenster.arg(i);
    return SkrivKommatekst(l);
}

} // namespace

// Every list of every document language is shipped whole, and the Danish lists are the texts the
// editor names its rows by, but for the invoice's user fields: those are the settings' captions
// (the first has none), so an invoice reads the same once the user's own label file is made.
TEST(LabelTextsTest, ShippedLabelFileHoldsEveryList) {
    const NavnVaerdiListe fil = NavnVaerdiListe::laes(QStringLiteral(KVIST_RESOURCES "/etiket.dat"));
    const QStringList sprog = LeesKommatekst(fil.vaerdi("Sprog"));
    EXPECT_EQ(sprog, (QStringList{"Dansk", "Engelsk", "Tysk", "Fransk", "Spansk"}));
    for (TTeksterTilstand t : {TTeksterTilstand::Etiketter, TTeksterTilstand::Varekolonner,
                               TTeksterTilstand::Kontoudtogkolonner}) {
        for (int n = 0; n < sprog.size(); ++n) {
            const QStringList l = LeesKommatekst(fil.vaerdi(TeksterPraefiks(t) + QString::number(n)));
            ASSERT_EQ(l.size(), TeksterRaekker(t).size()) << TeksterPraefiks(t).toStdString() << n;
            const bool etiketter = t == TTeksterTilstand::Etiketter;
            for (qsizetype i = 0; i < l.size(); ++i)
                EXPECT_EQ(l[i].trimmed().isEmpty(), etiketter && i == 43) << TeksterPraefiks(t).toStdString() << n;
            if (n == 0) {
                // A label printed before its value carries its own ": " or blank.
                QStringList uden;
                for (const QString& tekst : l)
                    uden << (tekst.endsWith(QLatin1String(": ")) ? tekst.chopped(2) : tekst.trimmed());
                QStringList forventet = TeksterRaekker(t);
                if (etiketter)
                    for (int f = 1; f <= 6; ++f)
                        forventet[42 + f] = LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(f));
                EXPECT_EQ(uden, forventet);
            }
        }
    }
    EXPECT_EQ(LeesKommatekst(fil.vaerdi("Etiket_1")).at(11), QStringLiteral("Invoice no. "));
    EXPECT_EQ(LeesKommatekst(fil.vaerdi("Etiket_2")).at(0), QStringLiteral("Rechnung"));
}

// Every label that the output puts straight before a value ends in a blank, in every language, so
// an invoice reads "Fakturanr. 1043"; the type names and column titles stand alone.
TEST(LabelTextsTest, ShippedLabelsBeforeAValueEndInABlank) {
    const NavnVaerdiListe fil = NavnVaerdiListe::laes(QStringLiteral(KVIST_RESOURCES "/etiket.dat"));
    // 27-33 and 49 head the company lines ("Telefon 12345678").
    // 43, the first user field, has no caption.
    const std::vector<int> foranVaerdi{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                       30, 31, 32, 33, 36, 37, 39, 40, 44, 45, 46, 47, 48, 49, 51, 52};
    for (int n = 0; n < 5; ++n) {
        const QStringList l = LeesKommatekst(fil.vaerdi(QStringLiteral("Etiket_%1").arg(n)));
        ASSERT_EQ(l.size(), 54) << n;
        for (int i = 0; i < 54; ++i) {
            const bool foran = std::find(foranVaerdi.begin(), foranVaerdi.end(), i) != foranVaerdi.end();
            EXPECT_EQ(l[i].endsWith(u' '), foran) << "Etiket_" << n << " " << i << " '" << l[i].toStdString() << "'";
            EXPECT_FALSE(l[i].endsWith(QLatin1String("  "))) << n << " " << i;
        }
        // The VAT rate goes before the colon: "Moms 25%: ".
        EXPECT_TRUE(l[22].endsWith(QLatin1String(": "))) << n;
    }
}

TEST(LabelTextsTest, UpgradeExtendsTheFirstTwoLanguagesOnly) {
    test::LayoutMapper m;
    m.env.writeFile("program/etiket.dat", TekstfilBytes({"Etiket_0=" + tekstTestListe(54, "p%1"), "Etiket_1=" + tekstTestListe(54, "q%1"),
                                                         "Etiket_2=" + tekstTestListe(54, "r%1")}));
    NavnVaerdiListe bruger({"Etiket_0=" + tekstTestListe(50, "u%1"), "Etiket_2=" + tekstTestListe(3, "v%1")});
    OpgraderTekstlister(bruger, TTeksterTilstand::Etiketter, globals().ProgramMappe);
    const QStringList nul = LeesKommatekst(bruger.vaerdi("Etiket_0"));
    ASSERT_EQ(nul.size(), 54);
    EXPECT_EQ(nul.at(49), QStringLiteral("u49"));
    EXPECT_EQ(nul.at(50), QStringLiteral("p50"));
    EXPECT_EQ(LeesKommatekst(bruger.vaerdi("Etiket_1")).size(), 54); // a missing list is taken whole
    EXPECT_EQ(LeesKommatekst(bruger.vaerdi("Etiket_2")).size(), 3);

    // Lists longer than the mode's rows lose the surplus; shorter ones get empty entries.
    const auto kol = TekstKolonner(NavnVaerdiListe({"Varekol_0=" + tekstTestListe(13, "a%1"), "Varekol_1=a,b"}),
                                   TTeksterTilstand::Varekolonner, 3);
    ASSERT_EQ(kol.size(), 3u);
    EXPECT_EQ(kol[0].size(), 11);
    EXPECT_EQ(kol[1], (QStringList{"a", "b", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(kol[2].size(), 11);
}

// The first save writes the user's copy with every key of the program folder's copy; later readers
// take it.
TEST(LabelTextsTest, FirstSaveCopiesTheWholeFileToTheUsersFolder) {
    test::LayoutMapper m;
    m.env.writeFile("program/etiket.dat",
                    TekstfilBytes({"Sprog=Dansk,Engelsk", "Etiket_0=" + tekstTestListe(54, "d%1"), "KontoudtogKol_0=a,b,c,d,e,f",
                                   "Varekol_1=" + tekstTestListe(11, "e%1")}));
    ASSERT_FALSE(QFile::exists(m.env.dataFolder() + "Brugerdata/etiket.dat"));
    GemTekstKolonner(TTeksterTilstand::Kontoudtogkolonner, {{"Dato", "Bilag", "Tekst", "Debet", "Kredit", "Saldo", "x"},
                                                            {"Date"}});
    const QByteArray bruger = m.env.readFile("data/Brugerdata/etiket.dat");
    EXPECT_EQ(bruger, TekstfilBytes({"Sprog=Dansk,Engelsk", "Etiket_0=" + tekstTestListe(54, "d%1"),
                                     "KontoudtogKol_0=Dato,Bilag,Tekst,Debet,Kredit,Saldo",
                                     "Varekol_1=" + tekstTestListe(11, "e%1"), "KontoudtogKol_1=Date,,,,,"}));
    EXPECT_EQ(EtiketFil(), m.env.dataFolder() + "Brugerdata/etiket.dat");
}

// The standard texts are passed by: Shift+Tab from a row's first language goes to the row above's
// last language, and from the first row's on to the window's buttons, as Tab from the last cell.
TEST(LabelTextsTest, ShiftTabPassesTheStandardTextsBy) {
    test::LayoutMapper m;
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    const std::unique_ptr<QObject> taster(InstallerFanebladTaster(*qApp));
    TfrmTekster frm(TTeksterTilstand::Etiketter, false);
    QString fejl;
    ASSERT_TRUE(frm.Indlaes(fejl)) << fejl.toStdString();
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &frm; }));
    auto* grid = frm.findChild<QTableWidget*>("isgTekster");
    ASSERT_TRUE(grid);
    const auto shiftTab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); };
    grid->setCurrentCell(5, 1);
    grid->setFocus();
    shiftTab();
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), grid->columnCount() - 1);
    grid->setCurrentCell(0, 1);
    grid->setFocus();
    shiftTab();
    QWidget* fokus = QApplication::focusWidget();
    EXPECT_TRUE(fokus && fokus != grid && !grid->isAncestorOf(fokus)) << (fokus ? fokus->objectName().toStdString() : "");
    frm.reject();
}

// The editor on a fresh data folder shows the shipped texts; OK writes the user's copy, from which
// the labels come back per language; Cancel writes nothing. The window remembers its column widths.
TEST(LabelTextsTest, EditorShowsStandardTextsAndTheFirstOkCreatesTheUsersCopy) {
    test::LayoutMapper m;
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    const QString brugerFil = m.env.dataFolder() + "Brugerdata/etiket.dat";

    {
        TfrmTekster frm(TTeksterTilstand::Etiketter, false);
        QString fejl;
        ASSERT_TRUE(frm.Indlaes(fejl)) << fejl.toStdString();
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Etiketter"));
        auto* grid = frm.findChild<QTableWidget*>("isgTekster");
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->rowCount(), 54);
        EXPECT_EQ(grid->columnCount(), 6);
        EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Engelsk"));
        EXPECT_EQ(grid->item(11, 0)->text(), QStringLiteral("Fakturanr."));
        EXPECT_EQ(grid->item(11, 2)->text(), QStringLiteral("Invoice no. "));
        EXPECT_FALSE(grid->item(11, 0)->flags() & Qt::ItemIsEditable);
        grid->setCurrentCell(5, 0); // the standard texts are not edited
        EXPECT_EQ(grid->currentColumn(), 1);
        grid->item(11, 2)->setText(QStringLiteral("Invoice number"));
        frm.reject();
    }
    EXPECT_FALSE(QFile::exists(brugerFil));
    EXPECT_EQ(RegIni().readInteger("Tekster", "EKol2", 0), 164);

    test::ModalSvarer svar([](QWidget* w) {
        auto* grid = w->findChild<QTableWidget*>("isgTekster");
        if (!grid) return;
        grid->item(11, 2)->setText(QStringLiteral("Invoice number"));
        grid->setColumnWidth(0, 200);
        QTimer::singleShot(0, w->findChild<QPushButton*>("btnOK"), &QPushButton::click);
    });
    EXPECT_TRUE(VisFormularetiketter(false));
    EXPECT_TRUE(QFile::exists(brugerFil));
    EXPECT_EQ(HentEtiketTekst(11, 1), QStringLiteral("Invoice number"));
    EXPECT_EQ(HentEtiketTekst(11, 0), QStringLiteral("Fakturanr. "));
    EXPECT_EQ(HentEtiketTekst(11, 2), QStringLiteral("Rechnungsnr. "));
    EXPECT_EQ(RegIni().readInteger("Tekster", "EKol0", 0), 200);
    // The user's copy keeps every other list of the shipped file.
    const NavnVaerdiListe bruger = NavnVaerdiListe::laes(brugerFil);
    EXPECT_EQ(LeesKommatekst(bruger.vaerdi("Varekol_2")).at(0), QStringLiteral("Artikelnr."));

    // The statement titles keep their widths under their own letter.
    {
        TfrmTekster frm(TTeksterTilstand::Kontoudtogkolonner, false);
        QString fejl;
        ASSERT_TRUE(frm.Indlaes(fejl));
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Kolonnetitler, kontoudtog"));
        frm.findChild<QTableWidget*>("isgTekster")->setColumnWidth(1, 90);
        frm.reject();
    }
    EXPECT_EQ(RegIni().readInteger("Tekster", "KKol1", 0), 90);
}

// A text the labels' file (Windows-1252) cannot hold is refused at OK, naming its column, line and
// character, and nothing is written; before, "Ł" was stored as "?".
TEST(LabelTextsTest, OkRefusesATextTheFileCannotHold) {
    test::LayoutMapper m;
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    const QString brugerFil = m.env.dataFolder() + "Brugerdata/etiket.dat";
    TfrmTekster frm(TTeksterTilstand::Etiketter, false);
    QString fejl;
    ASSERT_TRUE(frm.Indlaes(fejl)) << fejl.toStdString();
    auto* grid = frm.findChild<QTableWidget*>("isgTekster");
    ASSERT_TRUE(grid);
    grid->item(11, 2)->setText(QString::fromUtf8("Faktura Ł"));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    frm.accept();
    EXPECT_EQ(svar.beskeder().join(u'|').toStdString(),
              "Feltet \"Engelsk\" i linje 12 må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme.");
    EXPECT_EQ(frm.result(), 0);
    EXPECT_EQ(grid->currentRow(), 11);
    EXPECT_FALSE(QFile::exists(brugerFil));
    frm.reject();
}

// Escape closes the texts editor as Annuller does, also while a cell is being typed in (the
// cell's editor would otherwise take the key and only end that cell's edit); nothing is written.
TEST(LabelTextsTest, EscapeClosesTheEditorAsAnnullerWhileACellIsTyped) {
    test::LayoutMapper m;
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    const QString brugerFil = m.env.dataFolder() + "Brugerdata/etiket.dat";
    for (const bool skriver : {false, true}) {
        SCOPED_TRACE(skriver ? "while typing" : "not typing");
        TfrmTekster frm(TTeksterTilstand::Etiketter, false);
        QString fejl;
        ASSERT_TRUE(frm.Indlaes(fejl)) << fejl.toStdString();
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
        frm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        auto* grid = frm.findChild<QTableWidget*>("isgTekster");
        ASSERT_TRUE(grid);
        grid->setFocus();
        QWidget* maal = grid;
        if (skriver) {
            // The first key opens the cell's editor, which takes the rest as the focus.
            QTest::keyClicks(grid, "M");
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor && editor->parentWidget() && grid->isAncestorOf(editor));
            QTest::keyClicks(editor, "oms");
            EXPECT_EQ(editor->text(), QStringLiteral("Moms"));
            maal = editor;
        }
        QTest::keyClick(maal, Qt::Key_Escape);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(QFile::exists(brugerFil));
}

TEST(LabelTextsTest, MissingLabelFileIsToldAndNothingIsWritten) {
    test::LayoutMapper m;
    TfrmTekster frm(TTeksterTilstand::Varekolonner, true);
    QString fejl;
    EXPECT_FALSE(frm.Indlaes(fejl));
    EXPECT_TRUE(fejl.contains("etiket.dat")) << fejl.toStdString();
    EXPECT_FALSE(QFile::exists(m.env.dataFolder() + "Brugerdata/etiket.dat"));
}

TEST(LabelTextsTest, FixedTextDialogInsertsFieldsPerLanguage) {
    test::LayoutMapper m;
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    QStringList navne;
    for (const TFeltDef& f : FeltKatalog(TDesignerTilstand::Formular))
        navne << f.navn;
    TfrmTekst frm(2, navne);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Fast tekst 2"));
    auto* felt = frm.findChild<QComboBox*>("cmbFelt");
    ASSERT_TRUE(felt);
    for (const char* ikke : {"Afsender (kopi)", "Fast tekst 1", "Vareliste", "Grafik 2"})
        EXPECT_EQ(felt->findText(ikke), -1) << ikke;
    EXPECT_EQ(frm.AntalSprog(), 5);
    ASSERT_TRUE(frm.findChild<QPlainTextEdit*>("mem4"));

    frm.SaetKommatekst(0, "\"Tak for handlen\",Fakturanr.:");
    frm.SaetKommatekst(1, "Thanks");
    frm.VaelgSprog(0);
    auto* mem0 = frm.findChild<QPlainTextEdit*>("mem0");
    QTextCursor c = mem0->textCursor();
    c.movePosition(QTextCursor::End);
    mem0->setTextCursor(c);
    felt->setCurrentText("Fakturanummer");
    frm.IndsaetFelt();
    EXPECT_EQ(frm.Kommatekst(0), QStringLiteral("\"Tak for handlen\",Fakturanr.:[#Fakturanummer]"));
    EXPECT_EQ(frm.Kommatekst(1), QStringLiteral("Thanks"));
    EXPECT_EQ(frm.Kommatekst(2), QString());
}

// A fixed text holding a character the layout file cannot hold is refused at OK, with its language
// shown and the character named; before, the designer stored "Ł" as "?".
TEST(LabelTextsTest, FixedTextDialogRefusesACharacterTheLayoutCannotHold) {
    test::LayoutMapper m;
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    TfrmTekst frm(1, {});
    frm.SaetKommatekst(0, "Tak");
    frm.SaetKommatekst(2, QString::fromUtf8("Dzi\u0119kuj\u0119,\u0141\u00f3d\u017a"));
    frm.VaelgSprog(0);
    frm.show();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    frm.accept();
    EXPECT_EQ(svar.beskeder().join(u'|').toStdString(),
              "Feltet \"Tekst\" må ikke indeholde tegnet \"ę\", som Kvistborgs filer ikke kan gemme.");
    EXPECT_EQ(frm.result(), 0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(frm.findChild<QComboBox*>("cmbSprog")->currentIndex(), 2);
    EXPECT_TRUE(frm.findChild<QPlainTextEdit*>("mem2")->isVisible());

    frm.SaetKommatekst(2, QString::fromUtf8("Tak,\u00c6bler"));
    frm.accept();
    EXPECT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(frm.result(), int(QDialog::Accepted));
    EXPECT_EQ(frm.Kommatekst(2), QString::fromUtf8("Tak,\u00c6bler"));
}

} // namespace kvist

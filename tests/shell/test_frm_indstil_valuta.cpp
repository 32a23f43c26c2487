// The tab "Valuta og sprog" driven from the keyboard and its buttons: the currency grid from the
// shipped table, adding, inserting and deleting currencies, the rate check on OK, the bytes of the
// user's "valuta.dat", the language names and what Cancel puts back.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/malet_tekst.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_indstil.h"
#include "shell/indstil_fixture.h"

namespace kvist {

namespace {

class ValutafaneTest : public test::IndstilDialogTest {
protected:
    ScriptetSvarer svarer;
    std::unique_ptr<InstalleretSvarer> installeret;
    QTableWidget* grid = nullptr;

    void aabn() {
        installeret = std::make_unique<InstalleretSvarer>(svarer);
        dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
        vis();
        kontrol<QTabWidget>("pagIndstil")->setCurrentWidget(kontrol<QWidget>("tabValuta"));
        grid = kontrol<QTableWidget>("isgValuta");
    }
    void vis() {
        dlg->show();
        // Keys reach the tab's shortcuts in the active window only.
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    void TearDown() override {
        dlg.reset();
        installeret.reset();
        IndstilDialogTest::TearDown();
    }
    QStringList raekker() const {
        QStringList r;
        for (int i = 0; i < grid->rowCount(); ++i)
            r << QStringList{grid->item(i, 0)->text(), grid->item(i, 1)->text(), grid->item(i, 2)->text()}.join('|');
        return r;
    }
    QString brugerfil(const char* navn) const { return env.dataFolder() + "Brugerdata/" + navn; }
    void skrivKurs(int row, const QString& kurs) {
        grid->setFocus();
        grid->setCurrentCell(row, 2);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, kurs);
    }
};

TEST_F(ValutafaneTest, TilfoejIndsaetOgGemByteForByte) {
    aabn();
    EXPECT_TRUE(svarer.spurgt().empty()) << "the shipped table reads";
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), " Valuta");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), " ISO");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), " Kurs");
    // The titles stand at the left of their columns, the blank their margin, as the grid's own do.
    {
        QHeaderView* hoved = grid->horizontalHeader();
        const test::MaletTekst malet(hoved);
        for (int kol = 0; kol < 3; ++kol) {
            const QRect felt(hoved->sectionViewportPosition(kol), 0, hoved->sectionSize(kol), hoved->height());
            const QRect venstre(felt.left(), 0, std::min(felt.width(), 6), felt.height());
            bool fundet = false;
            for (const auto& t : malet.tekster())
                if (venstre.contains(t.punkt.toPoint()) && t.tekst.trimmed() == grid->horizontalHeaderItem(kol)->text().trimmed())
                    fundet = true;
            EXPECT_TRUE(fundet) << "column " << kol << " title not at its left edge";
        }
    }
    EXPECT_EQ(raekker(), QStringList{"Euro|EUR|745"});
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 2)->flags() & Qt::ItemIsEditable);

    // Ctrl+L in the grid adds at the end; the code goes in capitals, the rate starts at 100.
    svarer.svarIndBoks(QStringLiteral("Svenske kroner"));
    svarer.svarIndBoks(QStringLiteral("sek"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Ny valuta");
    EXPECT_EQ(svarer.spurgt()[0].tekst, "Navn:");
    EXPECT_EQ(svarer.spurgt()[1].tekst, "ISO-kode (3 tegn):");
    EXPECT_EQ(raekker(), (QStringList{"Euro|EUR|745", "Svenske kroner|SEK|100"}));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);

    // "Indsæt..." puts a row above the current one; a code of two letters is refused.
    svarer.nulstil();
    svarer.svarIndBoks(QStringLiteral("Pund"));
    svarer.svarIndBoks(QStringLiteral("GB"));
    kontrol<QPushButton>("btnIndsaet")->click();
    EXPECT_EQ(svarer.beskeder(), QStringList{"Valutaens ISO-kode skal angives med 3 tegn."});
    EXPECT_EQ(grid->rowCount(), 2);
    svarer.nulstil();
    svarer.svarIndBoks(QStringLiteral("Norske kroner"));
    svarer.svarIndBoks(QStringLiteral("NOK"));
    grid->setCurrentCell(1, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(raekker(), (QStringList{"Euro|EUR|745", "Norske kroner|NOK|100", "Svenske kroner|SEK|100"}));

    // Only digits and the decimal comma go into a rate.
    skrivKurs(2, QStringLiteral("64x,5"));
    skrivKurs(1, QStringLiteral("62,75"));
    EXPECT_EQ(grid->item(2, 2)->text(), "64,5");

    // F4 deletes after the question.
    svarer.nulstil();
    svarer.svar(IDYES);
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_F4);
    EXPECT_EQ(svarer.spurgt().at(0).tekst, "Slet Euro?");
    EXPECT_EQ(svarer.spurgt().at(0).titel, "Slet linje");
    EXPECT_EQ(raekker(), (QStringList{"Norske kroner|NOK|62,75", "Svenske kroner|SEK|64,5"}));

    svarer.nulstil();
    svarer.svar(IDYES); // the base currency question does not come: it is unchanged
    kontrol<QPushButton>("btnOK")->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(test::laesFil(brugerfil("valuta.dat")),
              QByteArray("\"Norske kroner\",NOK,\"62,75\"\r\n\"Svenske kroner\",SEK,\"64,5\"\r\n"));
}

// A code is three letters from A to Z: anything else is refused with the character named, and a
// code the table has in any letter case is one row, replaced only after a question whose default is
// "Nej"; "Ja" gives that row the new name and the rate 100 where it stands.
TEST_F(ValutafaneTest, EnKodeErTreBogstaverOgEnKodeDerFindesSpoergesOm) {
    aabn();
    const std::vector<std::pair<QString, QString>> afvist{
        {"   ", "Valutaens ISO-kode må kun indeholde bogstaver fra A til Z, ikke mellemrum."},
        {"A/:", "Valutaens ISO-kode må kun indeholde bogstaver fra A til Z, ikke tegnet \"/\"."},
        {"DK1", "Valutaens ISO-kode må kun indeholde bogstaver fra A til Z, ikke tegnet \"1\"."},
        {"ØRE", "Valutaens ISO-kode må kun indeholde bogstaver fra A til Z, ikke tegnet \"Ø\"."},
    };
    for (const auto& [kode, besked] : afvist) {
        svarer.nulstil();
        svarer.svarIndBoks(QStringLiteral("Ny"));
        svarer.svarIndBoks(kode);
        kontrol<QPushButton>("btnTilfoej")->click();
        EXPECT_EQ(svarer.beskeder(), QStringList{besked}) << kode.toStdString();
        EXPECT_EQ(raekker(), QStringList{"Euro|EUR|745"});
    }
    for (const int svaret : {IDNO, IDYES}) {
        svarer.nulstil();
        svarer.svarIndBoks(QStringLiteral("Euro ny"));
        svarer.svarIndBoks(QStringLiteral("eur"));
        svarer.svar(svaret);
        kontrol<QPushButton>("btnIndsaet")->click();
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_EQ(svarer.beskeder()[0], "Valutaen EUR (Euro) findes allerede.\r\nVil du erstatte den?");
        EXPECT_TRUE(svarer.spurgt().back().flag & MB_DEFBUTTON2);
        EXPECT_EQ(raekker(), QStringList{svaret == IDYES ? "Euro ny|EUR|100" : "Euro|EUR|745"});
    }
}

// With the real input boxes: once they close, the rate typed goes into the new row, whatever row
// the number typed would match.
TEST_F(ValutafaneTest, KursenTastesIDenNyeRaekkeEfterIndtastningsboksene) {
    QtBeskedSvarer boksene;
    aabn();
    InstalleretSvarer rigtige(boksene);
    QStringList svar{QStringLiteral("Svenske kroner"), QStringLiteral("sek")};
    test::ModalSvarer besvar([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QTest::keyClick(box, Qt::Key_J);
            return;
        }
        auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("txtIndBoks"));
        ASSERT_TRUE(edit && !svar.isEmpty());
        QTest::keyClicks(edit, svar.takeFirst());
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const auto skrivKursEfterBoksen = [&](const QString& kurs, const QStringList& ventet) {
        // The window manager gives the dialog back its activation.
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        QTest::keyClicks(QApplication::focusWidget(), kurs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor hands its text over once control is back in the event loop.
        (void)QTest::qWaitFor([&] { return raekker() == ventet; }, 2000);
        EXPECT_EQ(raekker(), ventet);
    };
    QTest::mouseClick(kontrol<QPushButton>("btnTilfoej"), Qt::LeftButton);
    skrivKursEfterBoksen(QStringLiteral("72,5"), {"Euro|EUR|745", "Svenske kroner|SEK|72,5"});
    // After a deletion the rate typed goes into the row that took the deleted one's place.
    grid->setCurrentCell(0, 2);
    QTest::mouseClick(kontrol<QPushButton>("btnSlet"), Qt::LeftButton);
    skrivKursEfterBoksen(QStringLiteral("7"), {"Svenske kroner|SEK|7"});
}

TEST_F(ValutafaneTest, UgyldigKursHolderDialogenAabenOgAnnullerGendanner) {
    aabn();
    skrivKurs(0, QString());
    grid->setFocus();
    kontrol<QPushButton>("btnOK")->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(svarer.beskeder(), QStringList{"Der er ikke angivet en gyldig kurs for valutaen Euro."});
    EXPECT_FALSE(QFile::exists(brugerfil("valuta.dat")));
    kontrol<QPushButton>("btnAnnuller")->click();
    EXPECT_EQ(raekker(), QStringList{"Euro|EUR|745"});

    // The only row emptied cannot be saved either.
    vis();
    svarer.nulstil();
    svarer.svar(IDYES);
    grid->setCurrentCell(0, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F4);
    EXPECT_EQ(raekker(), QStringList{"||"});
    kontrol<QPushButton>("btnOK")->click();
    EXPECT_EQ(svarer.beskeder().last(), "Der er ikke angivet en gyldig kurs for valutaen .");
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(ValutafaneTest, SprognavneGemmesVedOK) {
    aabn();
    // The tab tells beside the list what replacing a language does.
    QLabel* note = kontrol<QLabel>("lblSprogNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Bemærk! Hvis du udskifter et sprog, vil sproget også blive ændret i allerede oprettede bilag.");
    EXPECT_TRUE(note->isVisible());
    QListWidget* sprog = kontrol<QListWidget>("lbSprog");
    ASSERT_EQ(sprog->count(), 5);
    EXPECT_EQ(sprog->item(4)->text(), "Spansk");
    EXPECT_EQ(sprog->currentRow(), 0);
    sprog->setCurrentRow(4);
    svarer.svarIndBoks(QStringLiteral("Svensk"));
    kontrol<QPushButton>("btnUdskift")->click();
    EXPECT_EQ(svarer.spurgt().at(0).titel, "Udskift sprog");
    EXPECT_EQ(svarer.spurgt().at(0).tekst, "Sprog:");
    EXPECT_EQ(svarer.spurgt().at(0).forvalgtTekst, "Spansk");
    EXPECT_EQ(sprog->item(4)->text(), "Svensk");
    // Cancel puts the names back and writes nothing.
    kontrol<QPushButton>("btnAnnuller")->click();
    EXPECT_EQ(sprog->item(4)->text(), "Spansk");
    EXPECT_FALSE(QFile::exists(brugerfil("etiket.dat")));

    vis();
    sprog->setCurrentRow(4);
    svarer.svarIndBoks(QStringLiteral("Svensk"));
    sprog->setFocus();
    QTest::keyClick(sprog, Qt::Key_F2);
    EXPECT_EQ(sprog->item(4)->text(), "Svensk");
    EXPECT_TRUE(dlg->isVisible());
    kontrol<QPushButton>("btnOK")->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(dlg->SprogAendret);
    // The user's copy is the shipped label file with the new names.
    const QByteArray bruger = test::laesFil(brugerfil("etiket.dat"));
    EXPECT_TRUE(bruger.startsWith("Sprog=Dansk,Engelsk,Tysk,Fransk,Svensk\r\nEtiket_0=Faktura,")) << bruger.left(80).toStdString();
    EXPECT_EQ(bruger.count("\r\n"), 16);
}

// "Oversæt..." opens the texts editor on the list chosen in its menu; the editor's OK writes the
// user's label file.
TEST_F(ValutafaneTest, OversaetAabnerTeksteditoren) {
    aabn();
    auto* knap = kontrol<QPushButton>("btnOversaet");
    ASSERT_TRUE(knap && knap->isVisible() && knap->isEnabled());
    EXPECT_EQ(knap->text(), QStringLiteral("Ov&ersæt..."));
    auto* menu = dlg->findChild<QMenu*>("popOversaet");
    ASSERT_TRUE(menu);
    QStringList punkter;
    for (QAction* a : menu->actions())
        punkter << a->text();
    EXPECT_EQ(punkter, (QStringList{"Formularetiketter...", "Kolonnetitler, faktura...", "Kolonnetitler, kontoudtog..."}));
    knap->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    menu->hide();

    QString titel;
    test::ModalSvarer svar([&](QWidget* w) {
        if (!w->inherits("kvist::TfrmTekster")) return;
        titel = w->windowTitle();
        auto* grid = w->findChild<QTableWidget*>("isgTekster");
        grid->item(3, 2)->setText(QStringLiteral("Qty"));
        QTimer::singleShot(0, w->findChild<QPushButton*>("btnOK"), &QPushButton::click);
    });
    menu->findChild<QAction*>("popVarekolonner")->trigger();
    EXPECT_EQ(titel, QStringLiteral("Kolonnetitler, faktura"));
    EXPECT_TRUE(test::laesFil(brugerfil("etiket.dat")).contains("Varekol_1=\"Item no.\",Description,Account,Qty,"));
}

TEST_F(ValutafaneTest, UlaeseligTabelMeldesNaarFanenVises) {
    globals().ProgramMappe = env.root() + "tom/";
    installeret = std::make_unique<InstalleretSvarer>(svarer);
    dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
    dlg->show();
    EXPECT_TRUE(svarer.spurgt().empty());
    kontrol<QTabWidget>("pagIndstil")->setCurrentWidget(kontrol<QWidget>("tabValuta"));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              "Kvistborg kan ikke indlæse valutakurser. Opret nye valutakurser eller geninstallér Kvistborg.");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Fejl");
    EXPECT_EQ(svarer.spurgt()[0].flag & MB_ICONMASK, unsigned(MB_ICONWARNING));
    grid = kontrol<QTableWidget>("isgValuta");
    EXPECT_EQ(raekker(), QStringList{"Euro|EUR|745"});
}

} // namespace

} // namespace kvist

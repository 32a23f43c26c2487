#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/forms/frm_designer.h"
#include "layouts/label_sheets.h"
#include "layouts/designer_fixture.h"
#include "layouts/layout_folders.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

class DesignerKommandoTest : public test::DesignerFixture {
protected:

    // Opens the pop-up of the paper's selected field with Shift+F10 (or the menu key) and gives the
    // texts of its visible entries (without the access letters the menu gives them while shown).
    static QString tekst(const QAction* a) { return QString(a->text()).remove(u'&'); }
    static QStringList aabnPopup(QWidget* papir, bool menutast = false) {
        if (menutast)
            QTest::keyClick(papir, Qt::Key_Menu);
        else
            QTest::keyClick(papir, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList synlige;
        if (!menu) return synlige;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) synlige << tekst(a);
        return synlige;
    }
    // Chooses an entry of the open pop-up by the keys: Down until it is the active one, then Return
    // (a sub-menu opens on Return and is walked the same way).
    static void vaelg(const QString& tekst) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << tekst.toStdString();
        for (int i = 0; i < 40 && !(menu->activeAction() && DesignerKommandoTest::tekst(menu->activeAction()) == tekst); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_TRUE(menu->activeAction() && DesignerKommandoTest::tekst(menu->activeAction()) == tekst) << tekst.toStdString();
        QTest::keyClick(menu, Qt::Key_Return);
    }
    static void lukPopup() {
        while (QWidget* w = QApplication::activePopupWidget())
            w->close();
    }
    // The lines of a saved layout from the one starting with fra up to the one starting with til,
    // as the file's bytes.
    static QByteArray afsnit(const QString& fil, const QByteArray& fra, const QByteArray& til) {
        QFile f(fil);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        const qsizetype start = b.indexOf("\r\n" + fra);
        const qsizetype slut = b.indexOf("\r\n" + til, start + 1);
        return start < 0 || slut < 0 ? QByteArray() : b.mid(start + 2, slut - start);
    }

};

} // namespace

// The form designer's new commands as a user walks them: the field pop-up by Shift+F10 shows the
// entries of the selected field and toggles the item-list columns and lines, a field's label
// exclusion and fixed right edge; a fixed text is written in two languages and edited again from
// the pop-up; the field labels are switched off; the saved file carries every change.
TEST_F(DesignerKommandoTest, FieldPopupFixedTextsAndLabelsAreSaved) {
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    TDesignerModel& model = d.Model();
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    papir->setFocus();
    const auto felt = [](const char* noegle) { return FeltIndeks(TDesignerTilstand::Formular, QString::fromLatin1(noegle)); };

    // The item list: its own entries only; "Rabat" off through "Kolonner", the lines off.
    d.VaelgFelt(felt("Vareliste"));
    ASSERT_EQ(model.Valgt(), felt("Vareliste"));
    EXPECT_EQ(aabnPopup(papir),
              (QStringList{"Slet felt", "Kolonnetitler, faktura...", "Kolonner", "Sammentælling - netto, moms og brutto",
                           "Kolonnetitler", "Linjer mellem titel, liste og sum"}));
    vaelg("Kolonner");
    vaelg("Rabat");
    EXPECT_FALSE(model.Design().rabatKol);
    aabnPopup(papir, true);
    vaelg("Linjer mellem titel, liste og sum");
    EXPECT_FALSE(model.Design().linier);

    // A field with a label: its exclusion; the invoice amount: its fixed right edge.
    d.VaelgFelt(felt("Dato"));
    const QStringList dato = aabnPopup(papir);
    EXPECT_TRUE(dato.contains("Ekskluder tekst"));
    EXPECT_TRUE(dato.contains("Gentag på alle sider")); // the standard invoice repeats its design
    EXPECT_FALSE(dato.contains("Kolonner"));
    EXPECT_FALSE(dato.contains("Rediger..."));
    vaelg("Ekskluder tekst");
    EXPECT_TRUE(model.Design().felter[size_t(felt("Dato"))].ExclText);
    model.Placer(felt("Fakturabelb"), true);
    d.VaelgFelt(felt("Fakturabelb"));
    aabnPopup(papir);
    vaelg("Fastsætte højre kant");
    EXPECT_TRUE(model.Design().felter[size_t(felt("Fakturabelb"))].FixRightEdge);

    // Fixed text 3: written in two languages from the edit menu, then opened again from the
    // pop-up's "Rediger..." and cancelled, which changes nothing.
    int aabnet = 0;
    test::ModalSvarer modal([&](QWidget* w) {
        if (w->objectName() != "frmTekst") return; // the designer itself is modal too
        auto* da = w->findChild<QPlainTextEdit*>("mem0");
        auto* en = w->findChild<QPlainTextEdit*>("mem1");
        ASSERT_TRUE(da && en);
        EXPECT_EQ(w->windowTitle(), "Fast tekst 3");
        if (aabnet++ == 0) {
            da->setPlainText(QStringLiteral("Tak for købet\nHilsen [#Firmanavn]"));
            en->setPlainText(QStringLiteral("Thank you"));
            QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
        } else {
            EXPECT_EQ(da->toPlainText(), QStringLiteral("Tak for købet\nHilsen [#Firmanavn]"));
            da->setPlainText(QStringLiteral("Kasseret"));
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        }
    });
    d.findChild<QAction*>("actFastTekst3")->trigger();
    const int fast3 = felt("Fasttekst3");
    EXPECT_TRUE(model.Design().felter[size_t(fast3)].placeret);
    EXPECT_EQ(d.Indhold(model.Design(), fast3), (QStringList{"Tak for købet", "Hilsen [#Firmanavn]"}));
    // Near the right margin the sample wraps as the output wraps it, losing nothing.
    const TFeltTilstand hvor = model.Design().felter[size_t(fast3)];
    model.Flyt(fast3, 185, 0);
    const QStringList smal = d.Indhold(model.Design(), fast3);
    EXPECT_GT(smal.size(), 2);
    EXPECT_EQ(smal.join("").remove(' '), "Takforkøbet" "Hilsen[#Firmanavn]");
    model.Flyt(fast3, hvor.X, hvor.Y);
    d.VaelgFelt(fast3);
    EXPECT_EQ(aabnPopup(papir).first(), "Rediger...");
    vaelg("Rediger...");
    EXPECT_EQ(aabnet, 2);
    EXPECT_EQ(FastTekst(model.Design(), 3, 0), "\"Tak for købet\",\"Hilsen [#Firmanavn]\"");

    // "A&nvend feltetiketter" off by its key: the label option and every field's exclusion.
    auto* chk = d.findChild<QCheckBox*>("chkEtiket");
    ASSERT_TRUE(chk->isChecked());
    chk->setFocus();
    QTest::keyClick(chk, Qt::Key_Space);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(model.Design().etiket);
    EXPECT_EQ(d.Indhold(model.Design(), felt("Fakturanummer")), QStringList{"17003"});

    filer << m.formularer() + "kommandoer";
    d.findChild<QAction*>("actGem")->trigger();
    const QString fil = m.formularer() + "kommandoer.fds";
    EXPECT_EQ(afsnit(fil, "Etiket=", "SortListItem="),
              QByteArray("Etiket=0\r\nHoejreMargin=15\r\nLinier=0\r\nSum=1\r\nKolTitler=1\r\nVareNrKol=1\r\nPrisKol=1\r\n"
                         "AntalKol=1\r\nEnhedKol=1\r\nRabatKol=0\r\nMomsKol=0\r\nBeloebKol=1\r\nLocationKol=0\r\n"));
    EXPECT_EQ(afsnit(fil, "Tekst3_0=", "Tekst"), QByteArray("Tekst3_0=\"Tak for k\xF8" "bet\",\"Hilsen [#Firmanavn]\"\r\n"));
    const QStringList linjer = LaesTekstfilEllerTom(fil);
    // The fixed text was placed where its box waited, 16 pixels from the paper's edge.
    for (const QString& l : {QStringLiteral("Tekst3_1=\"Thank you\""), QStringLiteral("DatoExclText=1"),
                             QStringLiteral("FakturabelbFixRightEdge=1"),
                             QStringLiteral("Fasttekst3X=%1").arg(model.Skala().PxTilMm(16))})
        EXPECT_TRUE(linjer.contains(l)) << l.toStdString();
    EXPECT_TRUE(linjer.filter(QRegularExpression("^Felter=")).value(0).contains("Fasttekst3"));
}

// The company data: "Rediger..." on a company box (Ctrl+E) opens them through the window's
// owner, and the samples show what was entered; without an owner the command is greyed.
TEST_F(DesignerKommandoTest, CompanyDataOpenFromTheCompanyBoxes) {
    RegnskabsEgenskaber e;
    e.Firmanavn = "Kvist ApS";
    TfrmDesigner d(TDesignerTilstand::Formular);
    d.SaetSaettetsData(&e, "DKK");
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const int firmanavn = FeltIndeks(TDesignerTilstand::Formular, "Firmanavn");
    d.VaelgFelt(firmanavn);
    // Without the window's owner the company data and the help are greyed.
    for (const char* navn : {"actFirmaOpl", "actRediger", "actHjaelp"})
        EXPECT_FALSE(d.findChild<QAction*>(navn)->isEnabled()) << navn;

    int kald = 0;
    d.Kroge.VisFirmaoplysninger = [&] {
        ++kald;
        e.Firmanavn = "Hallund Trae ApS";
        return true;
    };
    d.Opdater();
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    papir->setFocus();
    QTest::keyClick(papir, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(kald, 1);
    EXPECT_EQ(d.Indhold(d.Model().Design(), firmanavn), QStringList{"Hallund Trae ApS"});
    // The right mouse button on another company box selects it and opens its pop-up there.
    const int adresse = FeltIndeks(TDesignerTilstand::Formular, "Firmaadresse");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !papir->FeltRekt(adresse).isEmpty(); }));
    const QPoint p = papir->FeltRekt(adresse).center();
    QContextMenuEvent hoejre(QContextMenuEvent::Mouse, p, papir->mapToGlobal(p));
    QApplication::sendEvent(papir, &hoejre);
    EXPECT_EQ(d.Model().Valgt(), adresse);
    vaelg("Rediger...");
    EXPECT_EQ(kald, 2);
    // The company data are the set's, not the design's: nothing to save.
    EXPECT_FALSE(d.Model().Aendret());
}

// The label designer's distances: typed in the panel they go into the design, the status bar
// counts the labels a sheet holds at them, and the saved file carries them.
TEST_F(DesignerKommandoTest, LabelDistancesCountLabelsAndAreSaved) {
    TfrmDesigner d(TDesignerTilstand::Etiketark);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_TRUE(d.findChild<QWidget*>("panEtiket")->isVisible());
    auto* vandret = d.findChild<QSpinBox*>("txtHorisontal");
    auto* lodret = d.findChild<QSpinBox*>("txtVertikal");
    EXPECT_EQ(vandret->value(), 70);
    EXPECT_EQ(lodret->value(), 37);
    const auto status = [&d] {
        QStringList t;
        for (QLabel* l : d.findChild<QStatusBar*>("StatusBar1")->findChildren<QLabel*>())
            t << l->text();
        return t;
    };
    EXPECT_TRUE(status().contains("Antal etiket(er): 14")); // 2 across, 7 down on A4
    vandret->selectAll();
    QTest::keyClicks(vandret, "50");
    lodret->selectAll();
    QTest::keyClicks(lodret, "-5");
    EXPECT_EQ(d.Model().Design().horisontalAfst, "50");
    EXPECT_EQ(d.Model().Design().vertikalAfst, "-5");
    EXPECT_TRUE(status().contains(QStringLiteral("Antal etiket(er): %1").arg(EtiketterPrArk(50, -5, 1, 0))));
    // The label designer has no column titles.
    EXPECT_FALSE(d.findChild<QAction*>("actRedFakKolTitler")->isVisible());
    // Nothing selected: Shift+F10 opens the paper's pop-up; its grid size checks both menus.
    d.VaelgFelt(-1);
    auto* papir = d.findChild<TDesignerPapir*>("papPapir");
    papir->setFocus();
    EXPECT_EQ(aabnPopup(papir), (QStringList{"Juster felter", "Gitter", "Gitterstørrelse", "Egenskaber"}));
    vaelg("Gitterstørrelse");
    vaelg("0,5 cm");
    EXPECT_EQ(d.Model().GridMm(), 5);
    EXPECT_TRUE(d.findChild<QAction*>("mnuGit5")->isChecked());
    EXPECT_TRUE(status().contains("Gitterstørrelse: 5 mm"));
    // No new-design entries for label sheets: Ctrl+N does nothing.
    EXPECT_FALSE(d.findChild<QAction*>("actNy")->isEnabled());
    // F1: the label designer's help topic.
    int emne = 0;
    d.Kroge.VisHjaelp = [&emne](int e) { emne = e; };
    d.Opdater();
    QTest::keyClick(papir, Qt::Key_F1);
    EXPECT_EQ(emne, 900);
    // Closing asks about the changes, naming the design; Cancel keeps the window open.
    svarer.svar(IDCANCEL);
    d.findChild<QAction*>("actLuk")->trigger();
    EXPECT_EQ(svarer.spurgt().back().tekst, "Ønsker du at gemme ændringerne i [Nyt etiketdesign]?");
    EXPECT_TRUE(d.isVisible());

    filer << m.formularer() + "afstand";
    d.findChild<QAction*>("actGem")->trigger();
    EXPECT_EQ(afsnit(m.formularer() + "afstand.etk", "Etiket=", "ModtagerFontNavn="),
              QByteArray("Etiket=0\r\nHorisontalAfst=50\r\nVertikalAfst=-5\r\n"));
}

// A user's label list shorter than the program's: opening the designer tells so and opens the
// label editor to bring it up to date; OK reads the longer list, Cancel goes on with the short one
// and does not ask again for the same list.
// The grid size of the settings shows checked in the paper's pop-up and in the view menu from
// the start, before any size is picked.
TEST_F(DesignerKommandoTest, TheGridSizeShowsCheckedFromTheStart) {
    for (const auto& [gemt, vist] : {std::pair{0, "1,0 cm"}, std::pair{5, "0,5 cm"}}) {
        if (gemt) RegIni().writeInteger("Designer", "GridMm", gemt);
        TfrmDesigner d(TDesignerTilstand::Formular);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.VaelgFelt(-1);
        auto* papir = d.findChild<TDesignerPapir*>("papPapir");
        papir->setFocus();
        aabnPopup(papir);
        vaelg(QStringLiteral("Gitterstørrelse"));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == QStringLiteral("popGitterStr")) << gemt;
        const auto afkrydset = [](const QMenu* m) {
            QStringList t;
            for (const QAction* a : m->actions())
                if (a->isChecked()) t << a->text().remove(QLatin1Char('&'));
            return t;
        };
        EXPECT_EQ(afkrydset(menu), QStringList{vist}) << gemt;
        lukPopup();
        QMenu* vis = nullptr;
        for (QMenu* m : d.findChildren<QMenu*>())
            if (m != menu && m->title() == QStringLiteral("Gitterstørrelse")) vis = m;
        ASSERT_TRUE(vis);
        EXPECT_EQ(afkrydset(vis), QStringList{vist}) << gemt;
    }
}

TEST_F(DesignerKommandoTest, ShortLabelListIsToldAndUpdated) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        svarer.nulstil();
        m.env.writeFile("data/Brugerdata/etiket.dat",
                        TekstfilBytes({"Sprog=Dansk,Engelsk", "Etiket_0=" + SkrivKommatekst(BilagsTekster().mid(0, 50)),
                                       "Etiket_1=" + SkrivKommatekst(BilagsTekster().mid(0, 50))}));
        test::ModalSvarer modal([ok](QWidget* w) { QMetaObject::invokeMethod(w, ok ? "accept" : "reject", Qt::QueuedConnection); });
        TfrmDesigner d(TDesignerTilstand::Formular);
        EXPECT_EQ(svarer.beskeder(), QStringList{"Der er tilføjet nye standardetiketter til formulardesigneren. Du skal "
                                                 "opdatere dine brugeretiketter."});
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmTekster"});
        const QStringList laest = LeesKommatekst(
            LaesTekstfilEllerTom(m.env.dataFolder() + "Brugerdata/etiket.dat").filter(QRegularExpression("^Etiket_0=")).value(0).mid(9));
        EXPECT_EQ(laest.size(), ok ? 54 : 50);
    }
}

} // namespace kvist

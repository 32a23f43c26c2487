// The set's own default designs and user fields in its properties: the program's choices as the
// starting point, the set's own once it overrides them, and the settings dialog showing the set's
// choices after the properties are confirmed.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "lifecycle/create_set.h"
#include "lifecycle/egenskab_fixture.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "shell/forms/frm_indstil.h"

using namespace kvist;

namespace {

struct DesignSaet : test::EgenskabSaet {
    DesignSaet() : EgenskabSaet(QStringLiteral("Klubben")) {
        Globals& g = globals();
        g.FormularMappe = env.dataFolder() + QStringLiteral("Formularer/");
        QDir().mkpath(g.FormularMappe);
        for (const QString& design : {StandardDesignNavn(1), StandardDesignNavn(3),
                                      QStringLiteral("Min faktura"), QStringLiteral("Andet giro")}) {
            QFile f(g.FormularMappe + design + QStringLiteral(".fds"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        {
            QSettings s(env.settingsFile(), QSettings::IniFormat);
            s.setValue("Start/Std_Fak", "Min faktura");
            s.setValue("Start/Ex1", "Programfelt");
            s.setValue("Start/FakEx2", "Rekv.");
            s.setValue("Start/KarFelt1", "2");
        }
        laesEgenskaber();
        svar.nulstil();
    }
    ~DesignSaet() { globals().FormularMappe.clear(); }
};

QStringList poster(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

TEST(SetDesignsAndUserFieldsTest, TheProgramsChoicesFirstThenTheSetsOwnReachTheSettings) {
    DesignSaet s;
    {
        TfrmE dlg(s.regnskab);
        const test::EgenskabsKontroller k(dlg);
        dlg.IndlaesKontroller();
        dlg.show();
        // The layouts of the layout folder, with the program's choices selected.
        QStringList forventet{StandardDesignNavn(1), StandardDesignNavn(3), "Min faktura", "Andet giro"};
        forventet.sort(Qt::CaseInsensitive);
        EXPECT_EQ(poster(dlg.findChild<QComboBox*>("cmbFaktura")), forventet);
        EXPECT_EQ(dlg.findChild<QComboBox*>("cmbFaktura")->currentText(), "Min faktura");
        EXPECT_EQ(dlg.findChild<QComboBox*>("cmbGiro")->currentText(), StandardDesignNavn(3));
        EXPECT_EQ(k.txtEx[0]->text(), "Programfelt");
        EXPECT_EQ(k.txtFakEx[1]->text(), "Rekv.");
        EXPECT_EQ(k.cmbKarFelter[0]->currentIndex(), 2);
        EXPECT_FALSE(k.grpDesign->isEnabled());
        EXPECT_FALSE(k.grpExKar->isEnabled());

        // The set takes its own designs and user fields.
        k.chkOverrideDesign->setChecked(true);
        k.chkOverrideBrugerfelter->setChecked(true);
        EXPECT_TRUE(k.grpDesign->isEnabled());
        dlg.findChild<QComboBox*>("cmbGiro")->setCurrentText("Andet giro");
        k.txtEx[0]->setText("Medlemsnr.");
        k.cmbKarFelter[0]->setCurrentIndex(4);
        QTest::mouseClick(k.btnOK, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), int(QDialog::Accepted)) << s.svar.beskeder().join('|').toStdString();
    }
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(s.mappe, "OverrideDesign"), "1");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(s.mappe, "Std_Giro"), "Andet giro");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(s.mappe, "Std_Fak"), "Min faktura");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(s.mappe, "Ex1"), "Medlemsnr.");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(s.mappe, "KarFelter1"), "4");

    // The settings dialog shows the set's choices, in disabled groups; the program's stay stored.
    s.laesEgenskaber();
    THukommelsesLager lager;
    TfrmIndstil indstil(nullptr, &lager);
    indstil.SaetAabentRegnskab(&s.regnskab.Egenskaber); // as the main window does for its open set
    EXPECT_EQ(indstil.findChild<QComboBox*>("cmbGiro")->currentText(), "Andet giro");
    EXPECT_EQ(indstil.findChild<QLineEdit*>("txtEx1")->text(), "Medlemsnr.");
    EXPECT_EQ(indstil.findChild<QComboBox*>("cmbKarFelter1")->currentIndex(), 4);
    EXPECT_FALSE(indstil.findChild<QGroupBox*>("grpStandarddesign")->isEnabled());
    EXPECT_FALSE(indstil.findChild<QGroupBox*>("grpKartotek")->isEnabled());

    // Shown again, the properties keep the set's own; a design of the set that is gone gives the
    // kind's standard design.
    SkrivRegnskabVaerdiIMappe(s.mappe, "Std_Giro", "Slettet giro");
    s.laesEgenskaber();
    TfrmE igen(s.regnskab);
    const test::EgenskabsKontroller ki(igen);
    igen.IndlaesKontroller();
    EXPECT_EQ(igen.findChild<QComboBox*>("cmbGiro")->currentText(), StandardDesignNavn(3));
    EXPECT_EQ(ki.txtEx[0]->text(), "Medlemsnr.");
    EXPECT_EQ(ki.cmbKarFelter[0]->currentIndex(), 4);
    EXPECT_TRUE(ki.grpDesign->isEnabled());
}

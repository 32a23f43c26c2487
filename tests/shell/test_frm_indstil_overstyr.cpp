// The settings dialog over an open set that overrides the program's default designs and user
// fields: it shows the set's own choices in disabled groups, Cancel brings them back, and OK
// writes none of them over the program's own.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "common/fixture.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_properties.h"
#include "shell/forms/frm_indstil.h"
#include "shell/indstil_fixture.h"

using namespace kvist;

namespace {

class OverstyrTest : public test::IndstilDialogTest {
protected:
    void SetUp() override {
        IndstilDialogTest::SetUp();
        for (const QString& navn : {StandardDesignNavn(1), StandardDesignNavn(3),
                                    QStringLiteral("Min faktura"), QStringLiteral("Medlemsgiro")}) {
            QFile f(globals().FormularMappe + navn + ".fds");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The program's own choices.
        QSettings s(env.settingsFile(), QSettings::IniFormat);
        s.setValue("Start/Ex1", "Programfelt");
        s.setValue("Start/FakEx1", "Programbilag");
        s.setValue("Start/KarFelt1", "2");
        s.setValue("Start/Std_Fak", StandardDesignNavn(1));
        s.setValue("Start/Std_Giro", "Medlemsgiro");
    }
    void TearDown() override {
        dlg.reset();
        IndstilDialogTest::TearDown();
    }

    // The properties of the set open in the main window, as the window points the dialog at them.
    RegnskabsEgenskaber egenskaber;

    // An open set with its own designs (one of them not among the layouts) and user fields.
    void aabnSaetDerOverstyrer(bool designs, bool felter) {
        RegnskabsEgenskaber& e = egenskaber;
        e = RegnskabsEgenskaber{};
        e.Sti = env.dataFolder() + "1/";
        e.Navn = "Foreningen";
        e.OverrideDesign = designs;
        e.StdDesign[static_cast<size_t>(StdDesignNoegler().indexOf("Std_Fak"))] = "Min faktura";
        e.StdDesign[static_cast<size_t>(StdDesignNoegler().indexOf("Std_Giro"))] = "Slettet giro";
        e.OverrideBrugerfelter = felter;
        e.Ex = {"Medlemsnr.", "", "", "Kontingent"};
        e.FakEx = {"Hold", "", "", "", "", ""};
        e.KarFelter = {3, 0, 0, 0, 0, 99};
    }

    QString gemt(const char* noegle) {
        RegIni().sync();
        QSettings s(env.settingsFile(), QSettings::IniFormat);
        return s.value(QStringLiteral("Start/") + noegle).toString();
    }
    // Shows the dialog with Vis(); fn runs while it is up and closes it.
    void vis(std::function<void()> fn) {
        QTimer::singleShot(0, [fn] {
            ASSERT_NE(QApplication::activeModalWidget(), nullptr);
            fn();
        });
        dlg->Vis();
    }

    // What the dialog shows of designs and user fields.
    struct Vist {
        QString faktura, giro, ex1, ex4, fakEx1;
        int karFelt1, karFelt6;
        bool felterAktive, designAktiv;
    };
    Vist vist() {
        return {kontrol<QComboBox>("cmbFaktura")->currentText(),
                kontrol<QComboBox>("cmbGiro")->currentText(),
                kontrol<QLineEdit>("txtEx1")->text(),
                kontrol<QLineEdit>("txtEx4")->text(),
                kontrol<QLineEdit>("txtFakEx1")->text(),
                kontrol<QComboBox>("cmbKarFelter1")->currentIndex(),
                kontrol<QComboBox>("cmbKarFelter6")->currentIndex(),
                kontrol<QGroupBox>("grpKartotek")->isEnabled() && kontrol<QGroupBox>("grpBilag")->isEnabled(),
                kontrol<QGroupBox>("grpStandarddesign")->isEnabled()};
    }
    void forvent(const Vist& v, const Vist& f) {
        EXPECT_EQ(v.faktura, f.faktura);
        EXPECT_EQ(v.giro, f.giro);
        EXPECT_EQ(v.ex1, f.ex1);
        EXPECT_EQ(v.ex4, f.ex4);
        EXPECT_EQ(v.fakEx1, f.fakEx1);
        EXPECT_EQ(v.karFelt1, f.karFelt1);
        EXPECT_EQ(v.karFelt6, f.karFelt6);
        EXPECT_EQ(v.felterAktive, f.felterAktive);
        EXPECT_EQ(v.designAktiv, f.designAktiv);
    }
};

} // namespace

TEST_F(OverstyrTest, TheSetsOwnChoicesShowAndCancelBringsThemBack) {
    aabnSaetDerOverstyrer(true, true);
    dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
    dlg->SaetAabentRegnskab(&egenskaber);
    // The set's designs (a design it names that is gone gives the kind's standard), names and
    // card-field choices (a choice out of range gives the first), in disabled groups.
    const Vist saettets{"Min faktura", StandardDesignNavn(3), "Medlemsnr.", "Kontingent", "Hold", 3, 0, false,
                        false};
    vis([&] {
        forvent(vist(), saettets);
        // The e-invoice field lists name the set's document fields.
        EXPECT_EQ(kontrol<QComboBox>("cmbRekv")->itemText(1), "Hold");
        // Edits made anyway (through the program) are dropped by Cancel.
        kontrol<QComboBox>("cmbFaktura")->setCurrentText(StandardDesignNavn(1));
        kontrol<QLineEdit>("txtEx1")->setText("Rod");
        kontrol<QComboBox>("cmbKarFelter1")->setCurrentIndex(5);
        kontrol<QPushButton>("btnAnnuller")->click();
    });
    forvent(vist(), saettets);
    EXPECT_EQ(gemt("Ex1"), "Programfelt");
}

TEST_F(OverstyrTest, OKWritesNoneOfTheSetsChoicesAsTheProgramsOwn) {
    aabnSaetDerOverstyrer(true, true);
    dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
    dlg->SaetAabentRegnskab(&egenskaber);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    vis([&] {
        kontrol<QLineEdit>("txtEx1")->setText("Rod");
        kontrol<QPushButton>("btnOK")->click();
    });
    EXPECT_FALSE(dlg->isVisible());
    // The program's own values stay as they were; the other settings are written.
    EXPECT_EQ(gemt("Ex1"), "Programfelt");
    EXPECT_EQ(gemt("FakEx1"), "Programbilag");
    EXPECT_EQ(gemt("KarFelt1"), "2");
    EXPECT_EQ(gemt("Std_Fak"), StandardDesignNavn(1));
    EXPECT_EQ(gemt("Std_Giro"), "Medlemsgiro");
    EXPECT_EQ(gemt("Ex4"), "") << "the set's name is not written where the program had none";
    EXPECT_EQ(gemt("Kladdelayout"), "2");
}

TEST_F(OverstyrTest, WithoutOverridingTheProgramsChoicesShow) {
    struct Sag {
        bool aaben, designs, felter;
        Vist forventet;
    };
    const Vist program{StandardDesignNavn(1), "Medlemsgiro", "Programfelt", "Intern konto", "Programbilag", 2,
                       FeltTilListepost(27),  true,          true};
    const Sag sager[] = {
        {false, true, true, program},
        {true, false, false, program},
        // Only the designs: the user fields are the program's.
        {true,
         true,
         false,
         {"Min faktura", StandardDesignNavn(3), "Programfelt", "Intern konto", "Programbilag", 2,
          FeltTilListepost(27), true, false}},
        // Only the user fields.
        {true,
         false,
         true,
         {StandardDesignNavn(1), "Medlemsgiro", "Medlemsnr.", "Kontingent", "Hold", 3, 0, false, true}},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(testing::Message() << s.aaben << s.designs << s.felter);
        aabnSaetDerOverstyrer(s.designs, s.felter);
        if (!s.aaben) egenskaber = RegnskabsEgenskaber{};
        dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
        dlg->SaetAabentRegnskab(&egenskaber);
        vis([&] {
            forvent(vist(), s.forventet);
            kontrol<QPushButton>("btnAnnuller")->click();
        });
    }
}

TEST_F(OverstyrTest, ChangedPropertiesAreTakenOverByTheExistingDialog) {
    TfrmIndstil& d = frmIndstil();
    d.SaetAabentRegnskab(&egenskaber);
    EXPECT_EQ(frmIndstilHvisOprettet(), &d);
    EXPECT_EQ(d.findChild<QLineEdit*>("txtEx1")->text(), "Programfelt");
    // The set starts overriding its user fields: the hidden dialog's controls follow at once.
    aabnSaetDerOverstyrer(false, true);
    d.OvertagRegnskabetsValg();
    EXPECT_EQ(d.findChild<QLineEdit*>("txtEx1")->text(), "Medlemsnr.");
    EXPECT_FALSE(d.findChild<QGroupBox*>("grpKartotek")->isEnabled());
    EXPECT_EQ(d.DatabladFelt(1), kvist::DatabladFelt(3));
    // And stops again.
    egenskaber.OverrideBrugerfelter = false;
    d.OvertagRegnskabetsValg();
    EXPECT_EQ(d.findChild<QLineEdit*>("txtEx1")->text(), "Programfelt");
    EXPECT_TRUE(d.findChild<QGroupBox*>("grpKartotek")->isEnabled());
    delete &d;
    EXPECT_EQ(frmIndstilHvisOprettet(), nullptr);
}

// "Spørg om kassekladde skal udskrives ved bogføring": after a journal is posted, the setting offers
// the printout of the journal as it stood before posting, through its column-width dialog.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/forms/frm_kladde.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_kolonne_bredder.h"
#include "reports/forms/printout_output_forms.h"
#include "shell/forms/frm_kvist.h"
#include "shell/kladde_kolonner.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class KladdeudskriftVedBogfoeringTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        lavRegnskab(QStringLiteral("Udskriftsfirma"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
        startMedSaet1();
        ud = env.root() + QStringLiteral("ud/");
        QDir().mkpath(ud);
        m_foerFil = SaetUdskriftFilDialog(
            [this](QWidget*, const QString&, const QString&, const QString&, const QString&) { return ud + "kladde.prn"; });
    }
    void TearDown() override {
        SaetUdskriftFilDialog(m_foerFil);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Opens the set, types one cash sale into the journal and posts it, answering the column-width
    // dialog (when it comes) with "Skriv til fil" and OK, or with Annuller. Gives the dialogs shown.
    QStringList bogfoer(bool ok, std::function<void()> underDialogen = {}) {
        ScriptetSvarer aabning;
        {
            InstalleretSvarer installeret(aabning);
            EXPECT_TRUE(visVindue()) << aabning.beskeder().join('|').toStdString();
        }
        visKladdesiden();
        TKladde& k = window->kladde();
        k.SaetCelle(Dato, 1, QStringLiteral("20-06-2025"));
        k.SaetCelle(Bilag, 1, QStringLiteral("7"));
        k.SaetCelle(Tekst, 1, QStringLiteral("Salg af skruer"));
        k.SaetCelle(Konto, 1, QStringLiteral("11100"));
        k.SaetCelle(Moms, 1, QStringLiteral("U25"));
        k.SaetCelle(Afstem, 1, QStringLiteral("Bank, driftskonto"));
        k.SaetCelle(Kredit, 1, QStringLiteral("125,00"));
        k.GenopbygLinjeSummer();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 6; ++i)
            svar.svar(IDYES);
        test::ModalSvarer dialog([ok, underDialogen](QWidget* w) {
            auto* d = qobject_cast<TfrmKolonneBredder*>(w);
            if (!d) return;
            if (underDialogen) underDialogen();
            d->chkTilFil->setChecked(true);
            QTimer::singleShot(0, d, [d, ok] {
                if (ok)
                    d->btnOK->click();
                else
                    d->reject();
            });
        });
        handling("actBogfoer")->trigger();
        EXPECT_EQ(k.Celle(Tekst, 1), QString()) << "the journal was not posted: " << svar.beskeder().join('|').toStdString();
        return dialog.vist;
    }

    QString ud;

private:
    UdskriftFilDialogFn m_foerFil;
};

} // namespace

// On and confirmed: the printout holds the line just posted, its text and date.
TEST_F(KladdeudskriftVedBogfoeringTest, TheSettingOffersThePostedJournalsPrintout) {
    RegIni().writeBool("Start", "TjekUdskriv", true);
    EXPECT_EQ(bogfoer(true), QStringList{"kvist::TfrmKolonneBredder"});
    ASSERT_TRUE(QFile::exists(ud + "kladde.prn"));
    const QString tekst = LaesTekstfil(ud + "kladde.prn").join(u'\n');
    EXPECT_TRUE(tekst.contains(QStringLiteral("KASSEKLADDE"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Salg af skruer"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("20-06-2025"))) << tekst.toStdString();
}

// While the printout's dialog asks, the reconciliation panel behind it already shows the posted
// balance: "Saldo" the new balance of the bank, "Bevægelse" 0,00.
TEST_F(KladdeudskriftVedBogfoeringTest, ThePanelBehindTheDialogShowsThePostedBalance) {
    RegIni().writeBool("Start", "TjekUdskriv", true);
    QStringList bank;
    EXPECT_EQ(bogfoer(false,
                      [&] {
                          auto* liste = window->findChild<QTreeWidget*>(QStringLiteral("lwAfstem"));
                          for (int i = 0; liste && i < liste->topLevelItemCount(); ++i)
                              if (liste->topLevelItem(i)->text(2) == QLatin1String("58000"))
                                  bank = QStringList{liste->topLevelItem(i)->text(3), liste->topLevelItem(i)->text(4),
                                                     liste->topLevelItem(i)->text(5)};
                      }),
              QStringList{"kvist::TfrmKolonneBredder"});
    EXPECT_EQ(bank, (QStringList{"1.125,00", "0,00", "1.125,00"}));
}

// On and cancelled: the journal is posted and nothing is printed.
TEST_F(KladdeudskriftVedBogfoeringTest, CancelInTheDialogPrintsNothing) {
    RegIni().writeBool("Start", "TjekUdskriv", true);
    EXPECT_EQ(bogfoer(false), QStringList{"kvist::TfrmKolonneBredder"});
    EXPECT_FALSE(QFile::exists(ud + "kladde.prn"));
}

// Off: posting asks nothing about a printout.
TEST_F(KladdeudskriftVedBogfoeringTest, WithTheSettingOffNothingIsOffered) {
    RegIni().writeBool("Start", "TjekUdskriv", false);
    EXPECT_EQ(bogfoer(true), QStringList());
    EXPECT_FALSE(QFile::exists(ud + "kladde.prn"));
}

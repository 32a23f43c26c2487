// Switching sets in the real window through the real start dialog: a new set made while the
// journal is unsaved, another set opened with a wrong password, a new set with no chart, and the
// journal's error list when the set changes.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include "common/dialog_svarer.h"
#include "common/qt_print.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/integrity.h"
#include "ledger/journal.h"
#include "sets/control_file.h"
#include "sets/set_files.h"
#include "shell/vindue_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

class SaetskifteTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        TfrmKvist::SaetStartDialog({}); // the program's own start dialog
        lavSaet(QStringLiteral("Første firma"));
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override {
        if (window && window->RegnskabAabent()) {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            svar.svar(IDNO);
            window->close();
        }
        HovedvindueTest::TearDown();
    }

    // A set with its company name filled in; gives its folder.
    QString lavSaet(const QString& navn) {
        const QString mappe = lavRegnskab(navn);
        SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Firmanavn"), navn + QStringLiteral(" ApS"));
        return mappe;
    }

    // A line typed in the journal and not saved.
    void ugemtLinje() {
        TKladde& k = window->kladde();
        k.SaetCelle(KladdeKolDato, 1, QStringLiteral("02-06-2025"));
        k.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Varekøb"));
        k.SaetCelle(4, 1, QStringLiteral("12100"));
        k.SaetCelle(6, 1, QStringLiteral("100,00"));
        k.SaetAendret(true);
    }

    // The set folders of the data folder.
    QStringList saetmapper() const {
        return QDir(env.dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\d+$"));
    }

    // "Nyt regnskab..." from the menu: the dialog gets the name, company and chart, OK is clicked,
    // and then (when the dialog is still open) its Cancel.
    void nytRegnskab(const QString& navn, int kontoplan) {
        ModalSvarer dialog([&](QWidget* modal) {
            auto* aabn = qobject_cast<TfrmAabn*>(modal);
            if (!aabn) return;
            aabn->findChild<QLineEdit*>("txtNavn")->setText(navn);
            aabn->findChild<QLineEdit*>("txtFirma")->setText(QStringLiteral("Andet firma ApS"));
            aabn->findChild<QComboBox*>("cmbKontoplan")->setCurrentIndex(kontoplan);
            aabn->findChild<QDateEdit*>("dtpStart")->setDate(QDate(2027, 1, 1));
            aabn->findChild<QDateEdit*>("dtpSlut")->setDate(QDate(2027, 12, 31));
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnNyt"), Qt::LeftButton);
            if (aabn->isVisible()) QTest::mouseClick(aabn->findChild<QPushButton*>("btnNytAnnuller"), Qt::LeftButton);
        });
        handling("actNytRegnskab")->trigger();
        EXPECT_EQ(dialog.vist, QStringList{"kvist::TfrmAabn"});
    }

    // "Åbn regnskab..." from the menu: the set of that name is chosen and OK clicked, and then (when
    // the dialog is still open) its Cancel.
    void aabnRegnskab(const QString& navn) {
        ModalSvarer dialog([&](QWidget* modal) {
            auto* aabn = qobject_cast<TfrmAabn*>(modal);
            if (!aabn) return;
            auto* liste = aabn->findChild<QTreeWidget*>("lwRegnskaber");
            const auto fundne = liste->findItems(navn, Qt::MatchExactly);
            ASSERT_EQ(fundne.size(), 1);
            liste->setCurrentItem(fundne.front());
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            if (aabn->isVisible()) QTest::mouseClick(aabn->findChild<QPushButton*>("btnAnnuller"), Qt::LeftButton);
        });
        handling("actAabn")->trigger();
        EXPECT_EQ(dialog.vist, QStringList{"kvist::TfrmAabn"});
    }
};

// The open set is closed before the new one is made: Cancel at the journal's question makes
// nothing, and OK again makes exactly one set, opened at once.
TEST_F(SaetskifteTest, NewSetWithAnUnsavedJournalClosesTheOpenSetFirst) {
    ugemtLinje();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDCANCEL);
        nytRegnskab(QStringLiteral("Andet firma 2027"), KontoplanStandard);
        EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Ønsker du at gemme ændringerne i kassekladden?")}) << svar.beskeder().join(" | ").toStdString();
    }
    EXPECT_EQ(saetmapper(), QStringList{"1"});
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Første firma"));
    EXPECT_EQ(window->kladde().Celle(KladdeKolTekst, 1), QStringLiteral("Varekøb"));
    EXPECT_TRUE(window->kladde().Aendret());

    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        nytRegnskab(QStringLiteral("Andet firma 2027"), KontoplanStandard);
    }
    EXPECT_EQ(saetmapper(), QStringList({"1", "2"}));
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Andet firma 2027"));
    EXPECT_EQ(window->regnskab().Mappe(), env.dataFolder() + "2/");
}

// A new set with no chart opens without the integrity check and so without its imbalance dialog.
TEST_F(SaetskifteTest, NewSetWithoutAChartOpensWithoutTheCheck) {
    const UbalanceDialogFn forrige = SaetUbalanceDialog([](const QString&, const QString& detalje, const QString&) {
        ADD_FAILURE() << "imbalance dialog: " << detalje.toStdString();
        return true; // "Afbryd"
    });
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        nytRegnskab(QStringLiteral("Uden kontoplan"), KontoplanIngen);
        EXPECT_EQ(svar.beskeder(), QStringList()) << svar.beskeder().join(" | ").toStdString();
    }
    SaetUbalanceDialog(forrige);
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Uden kontoplan"));
    EXPECT_TRUE(window->kontoplan().raekker().empty());
}

// The chosen set is checked while the open one stays open: a wrong password leaves the open set,
// its unsaved journal and the window as they were, and the journal is not even asked about.
TEST_F(SaetskifteTest, AWrongPasswordLeavesTheOpenSetOpen) {
    const QString andet = lavSaet(QStringLiteral("Andet firma"));
    SkrivKontrolfil(andet, QStringLiteral("hemmelig"));
    ugemtLinje();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svarIndBoks(QStringLiteral("forkert"));
    aabnRegnskab(QStringLiteral("Andet firma"));
    EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Forkert adgangskode.Regnskabet kan ikke åbnes.")}) << svar.beskeder().join(" | ").toStdString();
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Første firma"));
    EXPECT_EQ(window->windowTitle().endsWith(QStringLiteral(" - Første firma")), true);
    EXPECT_EQ(window->kladde().Celle(KladdeKolTekst, 1), QStringLiteral("Varekøb"));
    EXPECT_TRUE(handling("actGem")->isEnabled());

    // Cancel at the old journal's question keeps the old set and ends the dialog.
    svar.nulstil();
    svar.svarIndBoks(QStringLiteral("hemmelig"));
    svar.svar(IDCANCEL);
    {
        bool dialogAaben = true;
        ModalSvarer dialog([&](QWidget* modal) {
            auto* aabn = qobject_cast<TfrmAabn*>(modal);
            if (!aabn) return;
            auto* liste = aabn->findChild<QTreeWidget*>("lwRegnskaber");
            liste->setCurrentItem(liste->findItems(QStringLiteral("Andet firma"), Qt::MatchExactly).value(0));
            QTest::mouseClick(aabn->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            dialogAaben = aabn->isVisible();
            if (dialogAaben) aabn->reject();
        });
        handling("actAabn")->trigger();
        EXPECT_FALSE(dialogAaben);
    }
    EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Ønsker du at gemme ændringerne i kassekladden?")});
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Første firma"));
    EXPECT_EQ(window->kladde().Celle(KladdeKolTekst, 1), QStringLiteral("Varekøb"));

    // The right password opens it, and only then is the old journal asked about.
    svar.nulstil();
    svar.svarIndBoks(QStringLiteral("hemmelig"));
    svar.svar(IDNO);
    aabnRegnskab(QStringLiteral("Andet firma"));
    EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Ønsker du at gemme ændringerne i kassekladden?")}) << svar.beskeder().join(" | ").toStdString();
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Andet firma"));
    EXPECT_EQ(window->regnskab().Adgangskode, QStringLiteral("hemmelig"));
}

// Choosing the set that is open already opens it again: its own lock is no other program's.
TEST_F(SaetskifteTest, TheOpenSetChosenAgainOpensAgain) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    aabnRegnskab(QStringLiteral("Første firma"));
    EXPECT_EQ(svar.beskeder(), QStringList()) << svar.beskeder().join(" | ").toStdString();
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Første firma"));
    EXPECT_TRUE(window->regnskab().Laas.erLaast());
}

// Two sets of one name: the list shows the open one as "<name> (2)", its file not written while it
// is open. Chosen there, it is closed and opened again under the name its folder keeps, which the
// title shows, and the other set stays as it was.
TEST_F(SaetskifteTest, TheOpenSetChosenUnderAnotherListNameKeepsItsOwnName) {
    const QString andet = lavSaet(QStringLiteral("Andet firma"));
    SkrivRegnskabVaerdiIMappe(andet, QStringLiteral("Navn"), QStringLiteral("Første firma"));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    aabnRegnskab(QStringLiteral("Første firma (2)"));
    ASSERT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Mappe(), env.dataFolder() + "1/");
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Første firma"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Første firma")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(env.dataFolder() + "1/", QStringLiteral("Navn")), QStringLiteral("Første firma"));
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(andet, QStringLiteral("Navn")), QStringLiteral("Første firma"));
}

// The password set in the properties is the set's one password: a posting run writes it again, and
// a password removed stays removed.
TEST_F(SaetskifteTest, ThePropertiesPasswordOutlivesThePostingRun) {
    const QString mappe = env.dataFolder() + "1/";
    auto kontrolKode = [&] {
        for (const TKontrolRec& r : kvist::LaesKontrolfil(mappe))
            if (r.Konto == KontoAdgangskode) return AdgangskodeFraKontrolRec(r);
        return QStringLiteral("<ingen>");
    };
    int bilag = 7;
    for (const QString& kode : {QStringLiteral("hemmelig"), QString()}) {
        SCOPED_TRACE(kode.toStdString());
        {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            svar.svarIndBoks(kode); // "Skriv ny adgangskode igen:"
            ModalSvarer dialog([&](QWidget* modal) {
                auto* felt = modal->findChild<QLineEdit*>("txtAdgangskode");
                if (!felt) return;
                felt->setText(kode);
                QTest::mouseClick(modal->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            });
            handling("actEgenskaber")->trigger();
            EXPECT_EQ(dialog.vist, QStringList{"kvist::TfrmE"});
            EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join(" | ").toStdString();
        }
        EXPECT_EQ(kontrolKode(), kode);

        // A transfer to the savings account, posted.
        skrivBilagIKladden(QStringLiteral("20-06-2025"), QString::number(bilag), QStringLiteral("Til opsparing"),
                           QStringLiteral("58200"), QStringLiteral("58000"), QStringLiteral("500,00"));
        ++bilag;
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        handling("actBogfoer")->trigger();
        ASSERT_EQ(svar.beskeder(), QStringList{QStringLiteral("Ønsker du at bogføre kassekladden?")})
            << window->KladdeSide()->FejlPanel()->Fejl().join(" | ").toStdString();
        ASSERT_EQ(window->kladde().AntalLinjer(), 1) << svar.spurgt().back().tekst.toStdString();
        EXPECT_EQ(kontrolKode(), kode);
    }
}

// The messages of a failed journal check belong to the set whose journal was checked.
TEST_F(SaetskifteTest, TheJournalsErrorListGoesWithItsSet) {
    lavSaet(QStringLiteral("Andet firma"));
    ugemtLinje();
    TFejlPanel* panel = window->KladdeSide()->FejlPanel();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        handling("actTjekKladde")->trigger();
    }
    ASSERT_FALSE(panel->Fejl().isEmpty());
    EXPECT_TRUE(panel->isVisible());

    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        aabnRegnskab(QStringLiteral("Andet firma"));
    }
    ASSERT_EQ(window->regnskab().Navn(), QStringLiteral("Andet firma"));
    EXPECT_TRUE(panel->Fejl().isEmpty());
    EXPECT_FALSE(panel->isVisible());

    // And so with a set made new.
    ugemtLinje();
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        handling("actTjekKladde")->trigger();
    }
    ASSERT_FALSE(panel->Fejl().isEmpty());
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        nytRegnskab(QStringLiteral("Tredje firma"), KontoplanStandard);
    }
    ASSERT_EQ(window->regnskab().Navn(), QStringLiteral("Tredje firma"));
    EXPECT_TRUE(panel->Fejl().isEmpty());
    EXPECT_FALSE(panel->isVisible());
}

} // namespace

// A set that fails to load at start (a folder stands where its chart should be): the message tells
// the user to start the program again, and the program ends by itself, asking nothing more and
// showing no start dialog.
TEST_F(HovedvindueTest, ASetThatFailsToLoadEndsTheProgram) {
    const QString mappe = lavRegnskab(QStringLiteral("Brudt firma"));
    ASSERT_TRUE(QFile::remove(mappe + QStringLiteral("kontoplan.dat")));
    ASSERT_TRUE(QDir().mkpath(mappe + QStringLiteral("kontoplan.dat")));
    startMedSaet1();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // A start dialog shown would stay up, as a user looking at it keeps it.
    bool startdialog = false;
    TfrmKvist::SaetStartDialog([&](TfrmKvist&, int) { return startdialog = true; });
    window = std::make_unique<TfrmKvist>();
    window->show();
    // The program's event loop ends by itself; a program still up after 10 s has not ended.
    QTimer vagt;
    vagt.setSingleShot(true);
    QObject::connect(&vagt, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    vagt.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    vagt.stop();
    EXPECT_FALSE(startdialog);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_EQ(svar.beskeder(),
              QStringList{QStringLiteral("Der opstod en fejl under indlæsning af kontoplanen. Regnskabet er muligvis "
                                         "ikke blevet indlæst korrekt. Genstart Kvistborg og indlæs regnskabet igen.")});
}

/*
 * Drives the settings dialog as a user would, by setting controls and pressing buttons, and then
 * checks the settings file, the password store, the global data folder and the messages that were
 * asked. The fixture helpers open the dialog, press OK and read the file's bytes back. A test that
 * needs stored values writes them before the dialog is built, because the controls are filled from
 * them on opening. Scripted answers are installed before the press that asks for them, and the
 * recorded questions are checked afterwards. Some tests follow a setting further, into a journal,
 * a running reminder program or a mailed invoice.
 */
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/reminder_program.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/faktura_rec.h"
#include "foundation/record_lists.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "layouts/document_elements.h"
#include "layouts/print_job.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/journal.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "platform/settings_check.h"
#include "shell/forms/frm_indstil.h"
#include "shell/indstil_fixture.h"

using namespace kvist;

namespace {

// Shared steps for the dialog tests. The dialog is held by the fixture and not by the test body,
// so a store that is local to a test must outlive it: such a test resets the dialog before it
// ends.
class SettingsDialogTest : public test::IndstilDialogTest {
protected:
    // Builds a fresh dialog on the fixture's password store and shows it without blocking. A
    // second call replaces the first dialog, which is how a test checks that values survive into a
    // new one.
    void aabn() {
        dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
        dlg->show();
    }
    // The sync comes first so that pending writes are on the disk before the bytes are read. A
    // file that cannot be opened gives an empty array, the same as an empty file, so a test
    // comparing before and after may first have to assert that there was content.
    QByteArray indstillingsfil() const {
        RegIni().sync();
        QFile f(env.settingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The click runs the handler before it returns, so the result can be checked on the next line.
    void ok() { kontrol<QPushButton>("btnOK")->click(); }
    // Ctrl+Tab from the first tab until the tab named is shown.
    void gaaTilFane(const char* navn) {
        // Starting at the first tab with the focus on the tab widget makes the number of key
        // presses predictable. The loop ends after as many presses as there are tabs, so a wrong
        // name fails the assertion below instead of looping for ever.
        auto* faner = kontrol<QTabWidget>("pagIndstil");
        faner->setCurrentIndex(0);
        faner->setFocus();
        for (int i = 0; i < faner->count() && faner->currentWidget()->objectName() != QLatin1String(navn); ++i)
            QTest::keyClick(faner, Qt::Key_Tab, Qt::ControlModifier);
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_EQ(faner->currentWidget()->objectName(), QLatin1String(navn));
    }
    // The button focused and Space pressed.
    void tryk(const char* navn) {
        // Unlike click(), this goes through the keyboard, so it also shows that the button reacts
        // to Space when it has the focus.
        auto* knap = kontrol<QPushButton>(navn);
        knap->setFocus();
        QTest::keyClick(knap, Qt::Key_Space);
    }
};

// Shown at the first run (the journal's layout only) and later (every tab), the dialog opens whole
// on the screen, and it can be made as small as a 640 x 480 screen holds inside its frame with OK
// and Annuller whole in it: the tabs scroll above them.
TEST_F(SettingsDialogTest, TheDialogAndItsButtonsFitEveryScreenDownTo640x480) {
    // The answerer is declared before the object that installs it, so it is destroyed after it and
    // is never left installed when gone. The other tests keep the same order.
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    for (const bool foersteGang : {true, false}) {
        SCOPED_TRACE(foersteGang ? "første gang" : "senere");
        dlg = std::make_unique<TfrmIndstil>(nullptr, &lager);
        // Set once the callback has handled this dialog. It keeps the measurements from running
        // twice, and the check after Vis proves that they ran at all.
        bool set = false;
        test::ModalSvarer modal([&](QWidget* w) {
            if (w != dlg.get() || set) return;
            set = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            const QMargins ramme = Vinduesramme(*w);
            // geometry() leaves out the window frame, so the frame's margins are added before
            // comparing with the space the screen offers.
            EXPECT_TRUE(w->screen()->availableGeometry().contains(w->geometry().marginsAdded(ramme)))
                << w->width() << "x" << w->height();
            // The frame must fit in 640 x 480 too. With a frame of 1 pixel at the left, right and
            // bottom and 30 at the top, the dialog itself gets 638 x 449.
            const QSize lille = QSize(640, 480).shrunkBy(ramme);
            w->resize(lille);
            // A widget cannot be resized below its minimum size, so a minimum that is too large
            // makes this wait run out after two seconds. The message then prints the minimum that
            // stood in the way.
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == lille; }, 2000))
                << w->width() << "x" << w->height() << " (mindst " << w->minimumWidth() << "x" << w->minimumHeight() << ")";
            // Lets the layout place the buttons for the new size before their positions are read.
            QApplication::processEvents();
            for (const char* navn : {"btnOK", "btnAnnuller"}) {
                const auto* b = kontrol<QPushButton>(navn);
                // A button's position is relative to its parent, so its corner is mapped to the
                // dialog's coordinates first. Containing the whole rectangle means that no edge of
                // the button is cut off.
                EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << navn;
                EXPECT_TRUE(b->isVisible()) << navn;
            }
            // Closing is queued so that it happens from the event loop after this callback has
            // returned. With the dialog as context, the timer is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
        });
        dlg->Vis(foersteGang);
        EXPECT_TRUE(set);
    }
}

// A base currency that is refused must stop the whole OK: two other settings are changed as well,
// and neither may reach the file.
TEST_F(SettingsDialogTest, TwoLetterBaseCurrencyKeepsTheDialogOpenAndWritesNothing) {
    {
        // The inner scope matters: QSettings writes its values out at the latest when it is
        // destroyed, so the file is complete before it is read or the dialog opens.
        QSettings s(env.settingsFile(), QSettings::IniFormat);
        s.setValue("Start/Kladdelayout", "1");
        s.setValue("Start/Basisvaluta", "DKK");
    }
    const QByteArray foer = indstillingsfil();
    // Without content here, the comparison at the end would also hold for a file that could not be
    // read.
    ASSERT_FALSE(foer.isEmpty());
    aabn();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    kontrol<QComboBox>("cmbBasisValuta")->setCurrentText("DK");
    // Valid changes made along with the bad currency; if OK wrote setting by setting before
    // checking, these would show up in the file.
    kontrol<QCheckBox>("chkMomsKol")->setChecked(true);
    kontrol<QRadioButton>("optAfstem")->setChecked(true);
    ok();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              "Der skal angives en basisvaluta med en ISO-kode på 3 tegn, fx \"DKK\" for danske kroner.");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Basisvaluta");
    EXPECT_EQ(indstillingsfil(), foer);
    // Its tab is shown and the base currency has the focus.
    EXPECT_EQ(kontrol<QTabWidget>("pagIndstil")->currentWidget()->objectName(), "tabValuta");
    EXPECT_EQ(dlg->focusWidget(), kontrol<QComboBox>("cmbBasisValuta"));
}

// Compares the file after OK with the settings catalogue key by key, so a setting added to the
// catalogue is covered here without a change to the test.
TEST_F(SettingsDialogTest, OkOnAnEmptySettingsFileWritesEveryKeyWithItsDefault) {
    // The twelve default layouts exist, plus one more, so the design lists can show them.
    const auto katalog = IndstillingsKatalog(env.dataFolder(), QDir::homePath() + "/");
    for (const Indstilling& i : katalog)
        if (i.noegle.startsWith("Std_")) {
            // Opening for writing creates an empty file, which is enough for the layout to exist
            // by name. The default "Standardrykker 1" of Std_Rykker1 thus becomes "Standardrykker
            // 1.fds".
            QFile f(globals().FormularMappe + i.standard + ".fds");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    QFile(globals().FormularMappe + "Egen faktura.fds").open(QIODevice::WriteOnly);

    aabn();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ok();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(svarer.spurgt().empty());
    RegIni().sync();
    QSettings s(env.settingsFile(), QSettings::IniFormat);
    for (const Indstilling& i : katalog) {
        // Presence is asserted apart from the value, because a key that is not there reads as an
        // empty string and would pass for a setting whose default is empty.
        ASSERT_TRUE(s.contains("Start/" + i.noegle)) << i.noegle.toStdString();
        EXPECT_EQ(s.value("Start/" + i.noegle).toString(), i.standard) << i.noegle.toStdString();
    }
    EXPECT_FALSE(s.contains("Start/FTPPassword"));
    EXPECT_EQ(s.value("Start/Kladdelayout").toString(), "2");
    EXPECT_EQ(s.value("Start/GentagAfstem").toString(), "1");
    EXPECT_EQ(s.value("Start/Std_Rykker1").toString(), "Standardrykker 1");
}

// Mixes stored values that are valid, out of range and unknown with settings that are not stored,
// to show what the controls make of each.
TEST_F(SettingsDialogTest, ControlsShowStoredValuesAndTheirDefaults) {
    {
        QSettings s(env.settingsFile(), QSettings::IniFormat);
        // No button stands for posting mode 5, so all three stay unchecked and HentKladdelayout
        // answers 0.
        s.setValue("Start/Kladdelayout", "5");
        s.setValue("Start/VANS", "1");
        s.setValue("Start/BUDage", "250");
        s.setValue("Start/KarFelt1", "3");
    }
    aabn();
    EXPECT_FALSE(kontrol<QRadioButton>("optAfstem")->isChecked());
    EXPECT_FALSE(kontrol<QRadioButton>("optDrift")->isChecked());
    EXPECT_FALSE(kontrol<QRadioButton>("optDebetKredit")->isChecked());
    EXPECT_EQ(dlg->HentKladdelayout(), 0);
    EXPECT_EQ(kontrol<QComboBox>("cmbVANS")->currentText(), "Xomilo");
    EXPECT_EQ(kontrol<QSpinBox>("updBUDage")->value(), 100)
        << "a stored value outside 0..100 shows as the nearest end";
    EXPECT_EQ(dlg->DatabladFelt(1), 3) << "\"Postnr.\" copies the postal code";
    // Fields 6 and 2 have nothing stored, so these are their defaults: 27 for one and -1 for the
    // other.
    EXPECT_EQ(dlg->DatabladFelt(6), 27);
    EXPECT_EQ(dlg->DatabladFelt(2), -1);
    EXPECT_EQ(kontrol<QComboBox>("cmbCVR")->currentText(), "CVR-nr.");
    EXPECT_EQ(kontrol<QLineEdit>("txtDataMappe")->text(), env.dataFolder());
    EXPECT_TRUE(kontrol<QCheckBox>("chkAutoBU")->isChecked());
    EXPECT_FALSE(kontrol<QSpinBox>("updBUDage")->isEnabled());
}

// Annuller only hides the dialog and the object lives on, so the controls themselves must go back
// to the stored values, or the next showing would start from the abandoned ones.
TEST_F(SettingsDialogTest, CancelRestoresTheControlsAndWritesNothing) {
    aabn();
    // Taken after opening, so that the comparison covers only what the cancelled edits could have
    // written.
    const QByteArray foer = indstillingsfil();
    kontrol<QCheckBox>("chkVisValg")->setChecked(false);
    kontrol<QLineEdit>("txtFakEx2")->setText("Ordre");
    kontrol<QPushButton>("btnAnnuller")->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(kontrol<QCheckBox>("chkVisValg")->isChecked());
    EXPECT_EQ(kontrol<QLineEdit>("txtFakEx2")->text(), "Rekvisitionsnr.");
    EXPECT_EQ(indstillingsfil(), foer);
}

// Covers both ways a password reaches the store: moved out of the settings file when the dialog is
// built, and typed in and accepted with OK.
TEST_F(SettingsDialogTest, FtpPasswordGoesToTheKeyringNeverToTheSettingsFile) {
    {
        QSettings s(env.settingsFile(), QSettings::IniFormat);
        s.setValue("Start/FTPPassword", "gammel");
    }
    aabn();
    EXPECT_EQ(kontrol<QLineEdit>("txtFTPPassword")->text(), "gammel") << "an older plain password is moved";
    EXPECT_EQ(lager.Hent("FTPPassword"), QString("gammel"));
    // Moving means that the old value is also removed from the file, not only copied to the store.
    EXPECT_FALSE(indstillingsfil().contains("gammel"));

    kontrol<QLineEdit>("txtFTPPassword")->setText("hemmelig");
    // The mail server's password goes the same way; its server, user and sender are settings.
    kontrol<QLineEdit>("txtSmtpServer")->setText("smtp.kvist.dk");
    kontrol<QLineEdit>("txtSmtpBruger")->setText("bogholder");
    kontrol<QLineEdit>("txtSmtpAdgangskode")->setText("smtp-kode");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ok();
    EXPECT_EQ(lager.Hent("FTPPassword"), QString("hemmelig"));
    EXPECT_EQ(lager.Hent("SMTPPassword"), QString("smtp-kode"));
    EXPECT_FALSE(indstillingsfil().contains("hemmelig"));
    EXPECT_FALSE(indstillingsfil().contains("smtp-kode"));
    EXPECT_TRUE(indstillingsfil().contains("SmtpServer=smtp.kvist.dk"));
    EXPECT_TRUE(svarer.spurgt().empty());
    // A new dialog on the same store must read the password back from there, since the file has
    // just been shown not to hold it.
    aabn();
    EXPECT_EQ(kontrol<QLineEdit>("txtSmtpAdgangskode")->text(), "smtp-kode");
    EXPECT_EQ(kontrol<QLineEdit>("txtSmtpBruger")->text(), "bogholder");
}

TEST_F(SettingsDialogTest, WithoutAKeyringThePasswordIsKeptForTheSessionOnly) {
    // From here the fixture's store acts as a keyring that does not answer; the session store
    // wrapped around it is what keeps the password.
    lager.SvarerIkke = true;
    TSessionsLager sessionen(lager); // as the program's store holds it
    dlg = std::make_unique<TfrmIndstil>(nullptr, &sessionen);
    dlg->show();
    kontrol<QLineEdit>("txtFTPPassword")->setText("hemmelig");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ok();
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, NoeglringSvarerIkkeTekst());
    EXPECT_FALSE(indstillingsfil().contains("hemmelig"));
    dlg->show();
    // Reads the settings again, so the password found below comes from the session store and is
    // not just text left in the field.
    dlg->IndlaesIndstillinger();
    EXPECT_EQ(dlg->FtpAdgangskode(), "hemmelig") << "kept for the session";
    EXPECT_EQ(sessionen.Hent(QString::fromLatin1(FtpAdgangskodeNavn)), QString("hemmelig"));
    // The dialog points to the local session store, which is destroyed when the test returns, so
    // the dialog has to go first.
    dlg.reset();
}

// Without a keyring the passwords are held for the session and used; each is told once, when it
// was changed: the mail text says what the FTP text says, and an OK that changed only another tab
// tells nothing again.
TEST_F(SettingsDialogTest, WithoutAKeyringAChangedPasswordIsToldOnceAndOnlyThen) {
    lager.SvarerIkke = true;
    TSessionsLager sessionen(lager);
    dlg = std::make_unique<TfrmIndstil>(nullptr, &sessionen);
    dlg->show();
    kontrol<QLineEdit>("txtFTPPassword")->setText("hemmelig");
    kontrol<QLineEdit>("txtSmtpAdgangskode")->setText("smtp-kode");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ok();
    // One message for each changed password, FTP before mail.
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, NoeglringSvarerIkkeTekst());
    EXPECT_EQ(svarer.spurgt()[1].tekst,
              QString::fromUtf8("Skrivebordets nøglering svarer ikke, så adgangskoden til mailserveren kan ikke "
                                "gemmes. Den huskes kun, indtil Kvistborg lukkes."));
    // Two more rounds of OK, first with the fields as they were left and then after reading the
    // settings again. Neither counts as a changed password, so the total stays at two.
    for (bool laesIgen : {false, true}) {
        dlg->show();
        if (laesIgen) dlg->IndlaesIndstillinger();
        // Flipping the box gives each round a real change on another tab, whatever its state was.
        kontrol<QCheckBox>("chkMomsKol")->setChecked(!kontrol<QCheckBox>("chkMomsKol")->isChecked());
        ok();
        EXPECT_EQ(svarer.spurgt().size(), 2u) << laesIgen;
    }
    EXPECT_EQ(sessionen.Hent(QString::fromLatin1(SmtpAdgangskodeNavn)), QString("smtp-kode"));
    EXPECT_EQ(sessionen.Hent(QString::fromLatin1(FtpAdgangskodeNavn)), QString("hemmelig"));
    // A password changed again is told again.
    dlg->show();
    kontrol<QLineEdit>("txtFTPPassword")->setText("ny");
    ok();
    // Only the FTP password was changed this time, so the count goes from 2 to 3 and the mail
    // password is not mentioned again.
    EXPECT_EQ(svarer.spurgt().size(), 3u);
    dlg.reset();
}

// The reminder program starts with the program or with the desktop: the calendar tab names the
// desktop the program runs on.
TEST_F(SettingsDialogTest, TheReminderChoicesNameTheDesktop) {
    aabn();
    const auto* alarm = kontrol<QComboBox>("cmbAlarm");
    ASSERT_EQ(alarm->count(), 3);
    EXPECT_EQ(alarm->itemText(2), QString::fromUtf8("Start påmindelsesprogram når skrivebordet åbnes"));
    for (int i = 0; i < alarm->count(); ++i)
        EXPECT_FALSE(alarm->itemText(i).contains(QStringLiteral("Windows"))) << i;
}

// Every label with an access key has a control the key moves to; a label without one would show
// its "&".
TEST_F(SettingsDialogTest, EveryAccessKeyLabelHasItsControl) {
    aabn();
    QStringList uden;
    // findChildren searches the whole tree, so labels on tabs that are not shown are included.
    for (const QLabel* l : dlg->findChildren<QLabel*>()) {
        const QString t = l->text();
        // A label such as "&Navn" with no buddy is collected, while "A && B" is passed over
        // because a doubled ampersand is shown as a plain one. Collecting the texts lets one
        // failure name all the labels at fault.
        if (t.contains(u'&') && !t.contains(QLatin1String("&&")) && l->textFormat() != Qt::RichText && !l->buddy())
            uden << t;
    }
    EXPECT_EQ(uden, QStringList{});
}

// Follows a change of posting mode from the dialog into an open journal: separate debit and credit
// columns become one signed amount, and the line sums must come out the same.
TEST_F(SettingsDialogTest, ChangingPostingModeFromTwoToZeroKeepsEveryJournalLine) {
    TKladde kladde;
    // The two lookups are each other's inverse for the single account: "Bank" gives 58000 and
    // 58000 gives "Bank". Another name gives 0 and another number an empty name.
    kladde.Opslag.AfstemningskontoNummer = [](const QString& navn) {
        return navn.compare(QStringLiteral("Bank"), Qt::CaseInsensitive) == 0 ? 58000 : 0;
    };
    kladde.Opslag.AfstemningskontoNavn = [](int nr) {
        return nr == 58000 ? QStringLiteral("Bank") : QString();
    };
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    // Column positions depend on the posting mode, so they are fetched after the columns are set
    // up, and fetched again once the mode has changed.
    const KladdeKolonner k2 = kladde.Kol();
    struct {
        const char *dato, *bilag, *tekst, *afstem, *debet, *kredit, *konto;
    } const linjer[] = {{"05-01-2024", "1", "Husleje", "Bank", "1.250,00", "", "1310"},
                        {"06-01-2024", "2", "Salg", "Bank", "", "80,50", "1000"},
                        {"07-01-2024", "3", "Gebyr", "", "12,00", "", "7220"}};
    // Three lines and row 0, which the loop leaves alone; the journal lines are rows 1 to 3.
    kladde.Celler().setRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        const auto& l = linjer[r - 1];
        kladde.SaetCelle(KladdeKolDato, r, l.dato);
        kladde.SaetCelle(KladdeKolBilag, r, l.bilag);
        kladde.SaetCelle(KladdeKolTekst, r, l.tekst);
        kladde.SaetCelle(k2.Afstem, r, l.afstem);
        kladde.SaetCelle(k2.Debet, r, l.debet);
        kladde.SaetCelle(k2.Kredit, r, l.kredit);
        kladde.SaetCelle(k2.Konto, r, l.konto);
    }
    kladde.NummererRaekker();
    // The sums are rebuilt from the cells before they are copied, so the copy describes the lines
    // just entered.
    kladde.GenopbygLinjeSummer();
    const std::vector<TKladdeLinjeSum> foer = kladde.KladdeLinjeSummer;

    {
        // Mode 2 must be stored before the dialog opens; choosing mode 0 is then a change, and the
        // signal carries 2 as the old mode.
        QSettings s(env.settingsFile(), QSettings::IniFormat);
        s.setValue("Start/Kladdelayout", "2");
    }
    aabn();
    // What the main window does with the signal.
    QObject::connect(dlg.get(), &TfrmIndstil::kladdelayoutAendret, [&](int gammel, int ny) {
        EXPECT_EQ(gammel, 2);
        AnvendKladdelayout(kladde, ny, AktivBeskedSvarer());
    });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    kontrol<QRadioButton>("optAfstem")->setChecked(true);
    ok();
    ASSERT_FALSE(dlg->isVisible());
    EXPECT_EQ(kladde.Bogfoeringsmaade(), optAfstem);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(RegIni().readInteger("Start", "Kladdelayout", -1), 0);
    const KladdeKolonner k0 = kladde.Kol();
    // The same amounts in one column: the debits 1.250,00 and 12,00 turn negative, and the credit
    // 80,50 stays positive.
    const char* beloeb0[] = {"-1.250,00", "80,50", "-12,00"};
    for (int r = 1; r <= 3; ++r) {
        const auto& l = linjer[r - 1];
        EXPECT_EQ(kladde.Celle(KladdeKolDato, r), l.dato);
        EXPECT_EQ(kladde.Celle(KladdeKolBilag, r), l.bilag);
        EXPECT_EQ(kladde.Celle(KladdeKolTekst, r), l.tekst);
        EXPECT_EQ(kladde.Celle(k0.Afstem, r), l.afstem);
        EXPECT_EQ(kladde.Celle(k0.Konto, r), l.konto);
        EXPECT_EQ(kladde.Celle(k0.Debet, r), beloeb0[r - 1]) << "row " << r;
    }
    EXPECT_EQ(kladde.KladdeLinjeSummer, foer) << "every amount keeps its meaning";
}

// A move that fails after the user has said yes must leave the old folder both in the settings and
// in use, although the dialog closes.
TEST_F(SettingsDialogTest, FailedDataMoveKeepsTheOldFolderInTheSettings) {
    aabn();
    const QString inde = env.dataFolder() + "under/"; // a folder inside the data folder cannot take it
    kontrol<QLineEdit>("txtDataMappe")->setText(inde);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES);
    ok();
    EXPECT_FALSE(dlg->isVisible());
    // The question whether to move comes first and the error second; only the question needs the
    // scripted Yes.
    ASSERT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Flyt data");
    EXPECT_EQ(svarer.spurgt()[1].titel, "Fejl");
    EXPECT_EQ(RegIni().readString("Start", "Datamappe", ""), env.dataFolder());
    EXPECT_EQ(globals().DataMappe, env.dataFolder());
}

// A move of the data folder stores the new folder as the data folder before the old one is
// emptied: while "... har flyttet ..." waits for OK, the settings file on the disk already names
// the new folder, which holds the set, and the old folder holds it no more.
TEST_F(SettingsDialogTest, AMovedDataFolderIsStoredBeforeTheMessageThatItMoved) {
    env.writeFile("data/1/regnskab.dat", "Navn=Alfa\r\n");
    ASSERT_TRUE(QFile::exists(env.dataFolder() + "1/regnskab.dat"));
    aabn();
    const QString ny = env.root() + "flyttet/";
    kontrol<QLineEdit>("txtDataMappe")->setText(ny);
    // What the disk holds when the message that the data moved is shown.
    struct VedBesked : ScriptetSvarer {
        // Called before the message is recorded and answered, so it sees the disk exactly as it is
        // while the message waits.
        std::function<void(const QString&)> ved;
        int besked(const QString& tekst, const QString& titel, unsigned flag) override {
            ved(tekst);
            return ScriptetSvarer::besked(tekst, titel, flag);
        }
    } svarer;
    QString gemtVedBeskeden;
    // Both start as the opposite of what is expected, so the test fails if the message never comes
    // and the callback never looks.
    bool saetIGammel = true, saetINy = false;
    svarer.ved = [&](const QString& tekst) {
        if (!tekst.contains(QStringLiteral("har flyttet"))) return;
        QSettings paaDisken(env.settingsFile(), QSettings::IniFormat);
        // The key is looked up without regard to case, so the check does not depend on how its
        // name was written to the file. If it is not found, the text stays empty and the
        // comparison fails.
        for (const QString& noegle : paaDisken.allKeys())
            if (noegle.compare(QStringLiteral("Start/Datamappe"), Qt::CaseInsensitive) == 0)
                gemtVedBeskeden = paaDisken.value(noegle).toString();
        saetIGammel = QFile::exists(env.dataFolder() + "1/regnskab.dat");
        saetINy = QFile::exists(ny + "1/regnskab.dat");
    };
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES);
    ok();
    ASSERT_EQ(svarer.spurgt().size(), 2u) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(svarer.spurgt()[1].titel, "Information");
    EXPECT_EQ(gemtVedBeskeden, ny);
    EXPECT_FALSE(saetIGammel);
    EXPECT_TRUE(saetINy);
    EXPECT_EQ(globals().DataMappe, ny);
}

TEST_F(SettingsDialogTest, MovingIntoAFolderThatIsNotEmptyKeepsTheFolderInUse) {
    aabn();
    const QString fuld = env.root() + "fuld/";
    // One file is enough to make the target folder count as not empty.
    env.writeFile("fuld/andet.txt", "x");
    kontrol<QLineEdit>("txtDataMappe")->setText(fuld);
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    ok();
    EXPECT_FALSE(dlg->isVisible()) << "the other settings are still taken";
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].titel, "Information");
    EXPECT_EQ(svarer.spurgt()[0].tekst,
              FlytDataTekst(fuld) + "\r\rDen valgte mappe er ikke tom og kan derfor ikke anvendes.");
    // The refused folder is also taken out of the field, so the dialog again shows the folder in
    // use.
    EXPECT_EQ(kontrol<QLineEdit>("txtDataMappe")->text(), env.dataFolder());
    EXPECT_EQ(RegIni().readString("Start", "Datamappe", ""), env.dataFolder());
    EXPECT_EQ(globals().DataMappe, env.dataFolder());
}

TEST_F(SettingsDialogTest, NewDataFolderWithoutMovingAsksForRestart) {
    aabn();
    const QString ny = env.root() + "andet/";
    // With this off, the folder is only pointed to and no data is moved, which is why a restart is
    // asked for instead.
    kontrol<QCheckBox>("chkFlytData")->setChecked(false);
    kontrol<QLineEdit>("txtDataMappe")->setText(ny);
    bool genstart = false;
    QObject::connect(dlg.get(), &TfrmIndstil::genstartKraevet, [&] { genstart = true; });
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDNO);
    ok();
    EXPECT_TRUE(dlg->isVisible()) << "No keeps the dialog open";
    // The file need not exist yet at this point; what counts is that the refused folder has not
    // been written to it.
    EXPECT_FALSE(QFile::exists(env.settingsFile()) && indstillingsfil().contains("andet"));
    svarer.svar(IDYES);
    ok();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(genstart);
    EXPECT_TRUE(dlg->NyDatamappeGenstart);
    EXPECT_EQ(RegIni().readString("Start", "Datamappe", ""), ny);
    EXPECT_EQ(globals().DataMappe, env.dataFolder()) << "the new folder takes effect at the next start";
}

// "Kalender": "Start påmindelsesprogram" starts the reminder program itself (the program file
// beside this one) and "Luk påmindelsesprogram" ends it and says so; with none running nothing is
// said.
TEST_F(SettingsDialogTest, TheCalendarTabStartsAndEndsTheReminderProgram) {
    ASSERT_TRUE(QFileInfo(PaamindelsesprogrammetsFil()).isExecutable()) << PaamindelsesprogrammetsFil().toStdString();
    // Swaps in an empty starter for the length of the test and keeps the earlier one. The
    // destructor ends the reminder program before it puts the earlier starter back, and it also
    // runs when an ASSERT leaves the test early, so no process is left running.
    struct RigtigStart {
        PaamindelsesStarter foer = SaetPaamindelsesStarter({});
        ~RigtigStart() {
            LukPaamindelsesprogram();
            SaetPaamindelsesStarter(foer);
        }
    } rigtig;
    aabn();
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    gaaTilFane("tabKalender");
    EXPECT_EQ(kontrol<QPushButton>("btnStartAdvisering")->text(), QString::fromUtf8("Start påmindelsesprogram"));
    EXPECT_EQ(kontrol<QPushButton>("btnLukAdvisering")->text(), QString::fromUtf8("Luk påmindelsesprogram"));
    tryk("btnLukAdvisering");
    EXPECT_TRUE(svarer.spurgt().empty());

    tryk("btnStartAdvisering");
    // The program starts in its own time, so this asks repeatedly, for up to 20 seconds, until a
    // running reminder program answers.
    ASSERT_TRUE(QTest::qWaitFor([] { return GenindlaesPaamindelser(); }, 20000));
    EXPECT_TRUE(svarer.spurgt().empty());
    tryk("btnLukAdvisering");
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    EXPECT_EQ(svarer.spurgt()[0].tekst, "Kvistborg har lukket adviseringsprogrammet.");
    EXPECT_EQ(svarer.spurgt()[0].titel, "Information");
    // Closing is not instant either; the test waits until nothing answers any more.
    EXPECT_TRUE(QTest::qWaitFor([] { return !GenindlaesPaamindelser(); }, 20000));
}

// "E-mail": each document language has its own body of the e-mail that carries a document as
// PDF. Moving in the language list shows each; what was typed for one is kept while another is
// shown; OK stores each as label 50 of its language, line breaks as "<br>", and a document in that
// language sent as PDF by e-mail carries it.
TEST_F(SettingsDialogTest, TheEmailTabKeepsABodyPerLanguageThatAPdfMailCarries) {
    const QString dansk = EtiketSaet(0).value(50);
    ASSERT_FALSE(dansk.isEmpty());
    aabn();
    gaaTilFane("tabEmail");
    auto* sprog = kontrol<QListWidget>("lbLangEmail");
    auto* krop = kontrol<QPlainTextEdit>("MemoEmailBody");
    ASSERT_EQ(sprog->count(), 5);
    EXPECT_EQ(sprog->currentRow(), 0);
    // The stored text marks line breaks with "<br>" and the editor shows real ones, so the
    // expected text is converted first.
    EXPECT_EQ(krop->toPlainText(), QString(dansk).replace("<br>", "\n", Qt::CaseInsensitive));

    sprog->setFocus();
    QTest::keyClick(sprog, Qt::Key_Down);
    krop->setFocus();
    // Selects everything, so that the typing replaces the body already there instead of adding to
    // it.
    QTest::keyClick(krop, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(krop, "Dear customer,");
    QTest::keyClick(krop, Qt::Key_Return);
    QTest::keyClicks(krop, "the invoice is attached.");
    sprog->setFocus();
    QTest::keyClick(sprog, Qt::Key_Up);
    EXPECT_EQ(krop->toPlainText(), QString(dansk).replace("<br>", "\n", Qt::CaseInsensitive));
    QTest::keyClick(sprog, Qt::Key_Down);
    EXPECT_EQ(krop->toPlainText(), "Dear customer,\nthe invoice is attached.");
    // A character the label file cannot hold, in a language not shown at OK, is named with that
    // language shown, and nothing is written (it was stored as "?").
    QTest::keyClick(krop, Qt::Key_End, Qt::ControlModifier);
    // The letter is sent as the text of a key event, since it has no place among the Latin-1
    // characters that the simpler key calls take.
    QTest::sendKeyEvent(QTest::Click, krop, Qt::Key_unknown, QString::fromUtf8("\u0141"), Qt::NoModifier);
    // Leaves the faulty language, so that OK has to find the character in a text that is not on
    // the screen.
    QTest::keyClick(sprog, Qt::Key_Up);
    {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ok();
        EXPECT_EQ(svarer.beskeder().join(u'|').toStdString(),
                  "Feltet \"" + sprog->item(1)->text().toStdString() +
                      "\" må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme.");
    }
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(sprog->currentRow(), 1);
    EXPECT_NE(EtiketSaet(1).value(50), "Dear customer,<br>the invoice is attached.?");
    // The refused OK has brought language 1 back into the editor, so one Backspace at the end
    // removes just the bad letter.
    QTest::keyClick(krop, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(krop, Qt::Key_Backspace);
    ok();
    ASSERT_FALSE(dlg->isVisible());
    EXPECT_EQ(EtiketSaet(1).value(50), "Dear customer,<br>the invoice is attached.");
    EXPECT_EQ(EtiketSaet(0).value(50), dansk);

    // A sales invoice in language 1 mailed as PDF.
    env.writeFile("data/Formularer/Testfaktura.fds", TekstfilBytes({"BilagType=0", "KolTitler=1"}));
    const QString saet = env.dataFolder() + "1/";
    QDir().mkpath(saet);
    // The print services are global. They are put back when the test ends, because the mail
    // function set below refers to a local variable of this test.
    struct Tjenester {
        TUdskriftTjenester foer = UdskriftTjenester();
        ~Tjenester() { UdskriftTjenester() = foer; }
    } tjenester;
    QString sendtKrop;
    TUdskriftTjenester& tj = UdskriftTjenester();
    // Starts from an empty set of services, so that the three assigned below are the only ones in
    // place.
    tj = TUdskriftTjenester();
    // Keeps the body instead of sending anything, and reports success so that the print job runs
    // to its end.
    tj.SendEmail = [&](const QString&, const QString& tekst, const QStringList&, const QStringList&, BeskedSvarer&) {
        sendtKrop = tekst;
        return true;
    };
    tj.GemFakturaTekster = [](qint32, int, const TFakturaTekster&, const QString&) {};
    tj.AabnFil = [](const QString&) { return true; };
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    TUdskriftKilde kilde(stille);
    BilagTekster tekster;
    kilde.mappe = saet;
    kilde.formularMappe = globals().FormularMappe;
    kilde.bilagstekster = &tekster;
    TFakturaRec bilag;
    bilag.Id = 7;
    bilag.Fakturanr = 1043;
    // Picks the label set of language 1, the one edited above; with 0 the mail would carry the
    // Danish body.
    bilag.Sprog = 1;
    TUdData job;
    // The name of the design file written above, without its extension.
    job.Design = "Testfaktura";
    job.Udskrivning = UdPdfEmail;
    QList<TDesignElement> elementer = test::renderFaktura({});
    QString pdf;
    ASSERT_TRUE(UdskrivOpbyggetDokument(elementer, kilde, bilag, job, pdf, "kunde@example.dk", QString(), uaFaktura));
    // The mail carries the label as it is stored, with "<br>" and not the line break that the
    // editor shows.
    EXPECT_EQ(sendtKrop, "Dear customer,<br>the invoice is attached.");
}

} // namespace

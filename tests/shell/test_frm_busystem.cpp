// The system backup and restore from the main window's menu, driven through the real dialog with
// the keyboard.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QtEndian>
#include <cstring>

#include "common/dialog_svarer.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/balances.h"
#include "lifecycle/forms/frm_bu.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/forms/frm_busystem.h"
#include "lifecycle/system_backup.h"
#include "exchange/mail.h"
#include "sets/control_file.h"
#include "sets/set_files.h"
#include "shell/vindue_fixture.h"

using namespace kvist;
using namespace kvist::test;

namespace {

// Each test starts with the main window open on set 1 and with a folder of its own in maal for the
// backups. The set is called Alfa while its company is Alfa ApS, so an expected text shows which
// of the two names is used: the parts list has Alfa, the mail subject has Alfa ApS.
class SystemsikkerhedskopiVindueTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        mappe1 = lavRegnskab(QStringLiteral("Alfa"));
        SkrivRegnskabVaerdiIMappe(mappe1, QStringLiteral("Firmanavn"), QStringLiteral("Alfa ApS"));
        startMedSaet1();
        // A failed ASSERT here leaves SetUp at once; googletest then skips the test body but still
        // runs TearDown, which is why TearDown tests window before it uses it.
        ASSERT_TRUE(visVindue());
        // The slash at the end belongs to the value, since the tests put file names straight after
        // it, as in maal + filer[0].
        maal = env.root() + QStringLiteral("usb/");
        QDir().mkpath(maal);
    }
    void TearDown() override {
        if (window) {
            // The scripted answerer is in place before close(), so a question asked while closing
            // goes to it and not to a message box waiting for a user.
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            window->close();
        }
        HovedvindueTest::TearDown();
    }

    // Runs the menu command and hands its dialog to fn; gives the dialog's last status text.
    QString koer(const char* handlingen, const std::function<void(TfrmBUSystem*)>& fn) {
        QString status;
        // The answerer has to exist before trigger() is called: the dialog is modal, so the
        // function below runs inside trigger(), and status is filled by the time that call
        // returns. fn must carry the run through to its end, because the finished state is checked
        // right after it.
        ModalSvarer modal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfrmBUSystem*>(w);
            // Another kind of modal window is left alone. If the dialog never comes, status stays
            // empty and a test that compares it fails.
            if (!dlg) return;
            // Qt gives a widget keyboard focus only in the active window, so without this
            // hasFocus() on the path field could be false.
            QApplication::setActiveWindow(dlg);
            fn(dlg);
            // The text is copied while the dialog is still open; the Return below closes it.
            status = dlg->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
            // The run is over: Start is gone and Enter closes the dialog with "OK".
            EXPECT_FALSE(dlg->findChild<QPushButton*>(QStringLiteral("BtnOK"))->isVisible());
            EXPECT_EQ(dlg->findChild<QPushButton*>(QStringLiteral("BtnCancel"))->text(),
                      QStringLiteral("OK"));
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        handling(handlingen)->trigger();
        return status;
    }

    // mappe1 is the folder of set 1, the same place the tests write to as data/1/. Like maal it
    // ends with a slash.
    QString mappe1, maal;
};

TEST_F(SystemsikkerhedskopiVindueTest, ABackupIsMadeIntoTheFolderTyped) {
    ASSERT_TRUE(handling("actOpretSystemBU")->isEnabled());
    const QString status = koer("actOpretSystemBU", [&](TfrmBUSystem* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Opret systemsikkerhedskopi"));
        auto* sti = dlg->findChild<QLineEdit*>(QStringLiteral("txtSystemBUPath"));
        EXPECT_TRUE(sti->hasFocus());
        QTest::keyClicks(sti, maal);
        // Return in the path field starts the run; the Start button is not touched.
        QTest::keyClick(sti, Qt::Key_Return);
    });
    EXPECT_EQ(status, QStringLiteral("Systemsikkerhedskopieringen er afsluttet."));
    // entryList sorts by name, and the two files differ in their extension: the descriptor (.ID)
    // comes first as filer[0] and the archive (.sbck) second as filer[1]. The mail test below
    // relies on the same order.
    const QStringList filer = QDir(maal).entryList({QStringLiteral("KvistSystemKopi_*")}, QDir::Files);
    ASSERT_EQ(filer.size(), 2) << filer.join(u' ').toStdString();
    const TSystemBackupInfo info = LaesSystemBackupInfo(maal + filer[0]);
    // The set is listed by its name, Alfa, and not by its folder number 1; the shared folders
    // follow under their own names.
    EXPECT_EQ(info.dele,
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Backup"), QStringLiteral("Brugerdata"),
                           QStringLiteral("Dokumenter"), QStringLiteral("Formularer")}));
    EXPECT_TRUE(window->RegnskabAabent());
}

TEST_F(SystemsikkerhedskopiVindueTest, BackupByMailHandsArchiveAndDescriptorToTheMailClient) {
    // A stand-in for the mail client that notes its arguments, one a line.
    const QString log = env.root() + QStringLiteral("mail.log");
    // The quoted "$@" keeps an argument with spaces in one piece, so the subject
    // "Systemsikkerhedskopi fra Alfa ApS" becomes one line in the log and one entry in args.
    const QString program = env.writeFile(QStringLiteral("mailklient.sh"),
                                          "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log.toUtf8() + "\"\n");
    // The script needs the execute right to be started as a program. setPermissions replaces the
    // whole set of rights, so read and write are named again.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString forrige = SaetMailProgram(program);
    koer("actOpretSystemBUEmail", [&](TfrmBUSystem* dlg) {
        auto* sti = dlg->findChild<QLineEdit*>(QStringLiteral("txtSystemBUPath"));
        QTest::keyClicks(sti, maal);
        QTest::keyClick(sti, Qt::Key_Return);
    });
    SaetMailProgram(forrige);
    const QStringList filer = QDir(maal).entryList({QStringLiteral("KvistSystemKopi_*")}, QDir::Files);
    ASSERT_EQ(filer.size(), 2);
    const QStringList args = QString::fromUtf8(test::laesFil(log)).split(u'\n', Qt::SkipEmptyParts);
    // Each file has an --attach of its own, the archive (filer[1]) ahead of the descriptor
    // (filer[0]), which is the reverse of the sorted order.
    EXPECT_EQ(args,
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Systemsikkerhedskopi fra Alfa ApS"), QStringLiteral("--attach"),
                           maal + filer[1], QStringLiteral("--attach"), maal + filer[0]}));
}

// Cancelled in the dialog, the backup by mail writes nothing and hands nothing to the mail client.
TEST_F(SystemsikkerhedskopiVindueTest, ACancelledBackupByMailSendsNothing) {
    const QString log = env.root() + QStringLiteral("mail.log");
    const QString program = env.writeFile(QStringLiteral("mailklient.sh"),
                                          "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log.toUtf8() + "\"\n");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString forrige = SaetMailProgram(program);
    // Proves that the dialog came up. Without it the test would also pass if the menu command did
    // nothing, as there would be no log and no backup then either.
    bool vist = false;
    {
        // koer cannot be used here: it expects a finished run, with Start hidden and the other
        // button reading "OK".
        ModalSvarer modal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfrmBUSystem*>(w);
            if (!dlg) return;
            vist = true;
            QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("txtSystemBUPath")), maal);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
        });
        handling("actOpretSystemBUEmail")->trigger();
    }
    SaetMailProgram(forrige);
    EXPECT_TRUE(vist);
    // A mail client started by mistake runs as a process of its own and needs a moment to write
    // its log, so the absence of the log is checked after a short wait.
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(QDir(maal).entryList({QStringLiteral("KvistSystemKopi_*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(window->RegnskabAabent());
}

// The restore closes the open set, puts the backup's folders in place and opens the set of the
// highest folder. The set it replaces is named in the question and kept whole under "Backup", with
// the journal saved after the backup.
TEST_F(SystemsikkerhedskopiVindueTest, ARestoreShowsTheBackupThenOpensTheHighestSet) {
    // The backup gets its own answerer, so that svar below records the questions of the restore
    // alone and its first entry is the overwrite question.
    ScriptetSvarer stille;
    const QString arkiv = SystemBackupCreate(env.dataFolder(), maal, stille);
    ASSERT_FALSE(arkiv.isEmpty());
    // Written after the archive is made, so the file is in the current set but not in the backup.
    // Written earlier, it would come back with the restore and the checks on it below would mean
    // nothing.
    env.writeFile(QStringLiteral("data/1/Efter.kla"), "gemt efter kopien");

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES); // overwrite
    const QString status = koer("actGendanSystemBU", [&](TfrmBUSystem* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Gendan fra systemsikkerhedskopi"));
        auto* sti = dlg->findChild<QLineEdit*>(QStringLiteral("txtSystemBUPath"));
        auto* dele = dlg->findChild<QPlainTextEdit*>(QStringLiteral("MemoPartsInBackup"));
        QTest::keyClicks(sti, arkiv);
        QTest::keyClick(sti, Qt::Key_Tab); // leaving the path shows what the backup holds
        EXPECT_TRUE(dele->isVisible());
        EXPECT_EQ(dele->toPlainText(), QStringLiteral("Alfa\nBackup\nBrugerdata\nDokumenter\nFormularer"));
        EXPECT_TRUE(dlg->findChild<QLabel*>(QStringLiteral("lblStatus"))
                        ->text()
                        .startsWith(QStringLiteral("Oprettet: ")));
        QTest::keyClick(dlg->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::Key_Space);
    });
    EXPECT_EQ(status, QStringLiteral(
                          "Gendannelsen af regnskaber, brugerdata, dokumenter og formularer er afsluttet."));
    // An ASSERT, because the lines below index the first question and must not do so on an empty
    // list.
    ASSERT_FALSE(svar.spurgt().empty());
    EXPECT_EQ(svar.spurgt()[0].titel, QStringLiteral("Gendan fra systemsikkerhedskopi"));
    // The question names the set by name and folder number, with \r between its lines. Its path is
    // in the platform's own notation, hence toNativeSeparators.
    EXPECT_TRUE(svar.spurgt()[0].tekst.contains(
        QStringLiteral("Deres nuværende mapper gemmes i mappen %1:\rAlfa (mappe 1)\r")
            .arg(QDir::toNativeSeparators(env.dataFolder() + QStringLiteral("Backup")))))
        << svar.spurgt()[0].tekst.toStdString();
    // The folder is replaced and not merged: a merge would have left this newer file beside the
    // restored ones.
    EXPECT_FALSE(QFileInfo::exists(mappe1 + QStringLiteral("Efter.kla")));
    // The replaced set is kept in a folder whose name begins with its number and name, 1_Alfa_.
    // "Backup" is itself one of the restored parts, so this also shows that the kept copy is still
    // there when the whole restore is over.
    const QStringList gemt =
        QDir(env.dataFolder() + QStringLiteral("Backup")).entryList({QStringLiteral("1_Alfa_*")}, QDir::Dirs);
    ASSERT_EQ(gemt.size(), 1);
    EXPECT_EQ(test::laesFil(env.dataFolder() + QStringLiteral("Backup/") + gemt[0] + QStringLiteral("/Efter.kla")),
              QByteArray("gemt efter kopien"));
    EXPECT_TRUE(window->RegnskabAabent());
    EXPECT_EQ(window->regnskab().Navn(), QStringLiteral("Alfa"));
}

// A part of the backup that cannot be unpacked is reported, the other parts are restored, and the
// result names both; the dialog grows to that longer text under the parts list, so no line is cut.
TEST_F(SystemsikkerhedskopiVindueTest, APartThatCannotBeUnpackedIsToldAndTheResultIsReadWhole) {
    ScriptetSvarer stille;
    const QString arkiv = SystemBackupCreate(env.dataFolder(), maal, stille);
    ASSERT_FALSE(arkiv.isEmpty());
    // The set's part is spoilt inside an outer archive that is itself whole.
    const QString pakket = env.root() + QStringLiteral("pakket/");
    // The outer archive is unpacked, one part is overwritten, and the whole is packed again under
    // the same path. The descriptor in maal is not removed, so the backup can still be chosen in
    // the dialog.
    TBackupFile bf;
    ASSERT_TRUE(bf.Restore(arkiv, pakket));
    // The archive carries a list of its parts, named after the archive in lower case: X_1.sbck
    // holds x_1.flst. The unpacked files have lower-case names, so the part names below are
    // lowered too.
    const QString liste = pakket + QFileInfo(arkiv).completeBaseName().toLower() + QStringLiteral(".flst");
    QStringList dele;
    for (const QString& linje : LaesTekstfil(liste))
        dele << pakket + QFileInfo(linje.trimmed()).fileName().toLower();
    // value(0) gives an empty string when the list is empty, so the test stops here and dele[0]
    // below is known to exist.
    ASSERT_TRUE(QFileInfo(dele.value(0)).fileName().startsWith(QStringLiteral("1_alfa_")));
    // writeFile takes a path relative to the test's root, so the root is cut off the front and
    // pakket/1_alfa_... remains.
    env.writeFile(dele[0].mid(env.root().size()), "ikke et arkiv");
    ASSERT_TRUE(QFile::remove(arkiv));
    // The copy of dele takes the list file as its last entry, while dele itself stays as it is.
    ASSERT_TRUE(bf.Backup(QStringList(dele) << liste, arkiv));
    // Read before the restore, as the measure for the check at the end that the set was left
    // untouched.
    const QByteArray kontoplan = test::laesFil(mappe1 + QStringLiteral("kontoplan.dat"));

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES); // overwrite
    const QString status = koer("actGendanSystemBU", [&](TfrmBUSystem* dlg) {
        auto* sti = dlg->findChild<QLineEdit*>(QStringLiteral("txtSystemBUPath"));
        QTest::keyClicks(sti, arkiv);
        QTest::keyClick(sti, Qt::Key_Tab);
        QTest::keyClick(dlg->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::Key_Space);
        auto* tekst = dlg->findChild<QLabel*>(QStringLiteral("lblStatus"));
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut lines off. The layout follows the new text through the event loop,
        // so the test polls for up to two seconds instead of looking once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tekst->height() >= tekst->heightForWidth(tekst->width()); }, 2000))
            << tekst->height() << " < " << tekst->heightForWidth(tekst->width());
    });
    EXPECT_EQ(status, QStringLiteral("Gendannelsen af regnskaber, brugerdata, dokumenter og formularer blev kun "
                                     "delvist gennemført.\n\nGendannet: Backup, Brugerdata, Dokumenter, "
                                     "Formularer\nIkke gendannet (som før gendannelsen): Alfa (mappe 1)"));
    // The unpacking error is a message of its own besides the status text. It may stand anywhere
    // among the questions, so they are searched for one that has both the opening words and the
    // part's file name.
    bool fortalt = false;
    for (const auto& b : svar.spurgt())
        fortalt = fortalt || (b.tekst.startsWith(QStringLiteral("Kvistborg kunne ikke udpakke filen ")) &&
                              b.tekst.contains(QStringLiteral("1_alfa_")));
    EXPECT_TRUE(fortalt);
    // The set whose part was spoilt is as it was, and open again.
    EXPECT_EQ(test::laesFil(mappe1 + QStringLiteral("kontoplan.dat")), kontoplan);
    EXPECT_TRUE(window->RegnskabAabent());
}

// A backup that is not valid (of a newer version) is refused when chosen: its path is cleared
// and Start does nothing.
TEST_F(SystemsikkerhedskopiVindueTest, ANewerBackupIsRefusedWhenChosen) {
    // The refusal comes from the descriptor: the message expected below names Ny_1.ID, not the
    // archive, whose content is just an x.
    const QString arkiv = env.writeFile(QStringLiteral("usb/Ny_1.sbck"), "x");
    env.writeFile(QStringLiteral("usb/Ny_1.ID"), "Version=10\r\nParts=Alfa\r\n");
    // Takes the place of the file chooser, so btnSelect gets the path at once and no file dialog
    // opens. The former chooser is returned and put back after the run.
    const auto foer = TfrmBUSystem::SaetFilVaelger([&](QWidget*, const QString&) { return arkiv; });
    ModalSvarer modal([&](QWidget* w) {
        auto* dlg = qobject_cast<TfrmBUSystem*>(w);
        if (!dlg) return;
        QTest::keyClick(dlg->findChild<QPushButton*>(QStringLiteral("btnSelect")), Qt::Key_Space);
        EXPECT_EQ(
            dlg->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
            QDir::toNativeSeparators(maal + QStringLiteral("Ny_1.ID")) +
                QStringLiteral(" er ikke en gyldig sikkerhedskopi. Filen er i et nyere format og kan ikke "
                               "indlæses i denne version af Kvistborg."));
        EXPECT_TRUE(dlg->findChild<QLineEdit*>(QStringLiteral("txtSystemBUPath"))->text().isEmpty());
        QTest::keyClick(dlg->findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::Key_Space);
        // A run hides Start, as koer checks, so a Start button that is still visible shows that
        // nothing was run with the empty path.
        EXPECT_TRUE(dlg->findChild<QPushButton*>(QStringLiteral("BtnOK"))->isVisible());
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    handling("actGendanSystemBU")->trigger();
    TfrmBUSystem::SaetFilVaelger(foer);
    EXPECT_TRUE(window->RegnskabAabent());
}

// Closing the set from the window: with the automatic backup on, the set is backed up into its
// backup folder; with it off, the reminder is asked, and Yes shows the backup dialog.
class LukningsKopiVindueTest : public HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        mappe = lavRegnskab(QStringLiteral("Alfa"));
        SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Firmanavn"), QStringLiteral("Alfa ApS"));
        // The values are day numbers, so Now() - 10 is ten days back. With BUDage at 7 in the
        // reminder tests, ten days exceed the limit and the reminder is due; SidsteBF lies nine
        // days later than SidsteBU.
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteBF"), FloatToStr(Now() - 1));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteBU"), FloatToStr(Now() - 10));
        startMedSaet1();
        // The counter takes the place of the backup dialog: no dialog opens, no backup is made,
        // and dialoger tells how many times it would have been shown.
        m_foer = TfrmKvist::SaetLukningsKopi([this](TfrmKvist&) { ++dialoger; });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to be taken out before the fixture
        // is destroyed.
        TfrmKvist::SaetLukningsKopi(m_foer);
        HovedvindueTest::TearDown();
    }
    QString mappe;
    int dialoger = 0;

private:
    TfrmKvist::LukningsKopiFn m_foer;
};

TEST_F(LukningsKopiVindueTest, TheAutomaticBackupGoesIntoTheSetsBackupFolder) {
    const QString kopier = env.root() + QStringLiteral("kopier/");
    QDir().mkpath(kopier);
    // Written before visVindue, which opens the set, so the folder is there when the set is read.
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("BUSti"), kopier);
    RegIni().writeBool("Start", "AutoBU", true);
    ASSERT_TRUE(visVindue());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // True means that the set was closed; the reminder test below shows false when the user
    // cancels.
    ASSERT_TRUE(window->LukRegnskabIVindue());
    EXPECT_EQ(QDir(kopier).entryList({QStringLiteral("*.bck")}, QDir::Files).size(), 1);
    EXPECT_EQ(dialoger, 0);
    // The automatic backup asks nothing; if it does, the failure prints the messages.
    EXPECT_TRUE(svar.spurgt().empty()) << svar.beskeder().join(u'\n').toStdString();
}

TEST_F(LukningsKopiVindueTest, TheReminderAsksAndYesShowsTheBackupDialog) {
    RegIni().writeBool("Start", "AutoBU", false);
    RegIni().writeInteger("Start", "BUDage", 7);
    ASSERT_TRUE(visVindue());
    {
        // Cancel leaves the set open, so the same window can be closed a second time below. The
        // block ends this answerer before the next one is installed, and each has its own answers
        // and its own record of questions.
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDCANCEL);
        EXPECT_FALSE(window->LukRegnskabIVindue());
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(svar.spurgt()[0].tekst,
                  QStringLiteral("Ønsker du at lave en sikkerhedskopi, før regnskabet lukkes?"));
        EXPECT_TRUE(window->RegnskabAabent());
    }
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    EXPECT_TRUE(window->LukRegnskabIVindue());
    // One call in all: the cancelled attempt above did not reach the dialog. The counter makes no
    // backup, yet the set is closed.
    EXPECT_EQ(dialoger, 1);
    EXPECT_FALSE(window->RegnskabAabent());
}

// Closing with an unsaved journal asks about the journal once: "Nej" at the closing's question is
// the answer for the backup the reminder then makes too.
TEST_F(LukningsKopiVindueTest, AnUnsavedJournalIsAskedAboutOnceWhileClosing) {
    RegIni().writeBool("Start", "AutoBU", false);
    RegIni().writeInteger("Start", "BUDage", 7);
    ASSERT_TRUE(visVindue());
    window->kladde().SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
    // The journal is marked as changed explicitly, which is what makes the closing ask about it.
    window->kladde().SaetAendret(true);
    const TfrmKvist::LukningsKopiFn hook = TfrmKvist::SaetLukningsKopi({}); // the real backup dialog
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // Answers are used in the order they are queued, so the journal's question has to come before
    // the reminder's.
    svar.svar(IDNO);  // the journal is not saved
    svar.svar(IDYES); // a backup before closing
    bool kopidialog = false;
    {
        test::ModalSvarer modal([&](QWidget* w) {
            if (!qobject_cast<TfrmBU*>(w)) return;
            kopidialog = true;
            // The dialog is dismissed without a backup; what matters is that it was reached and
            // that no second question about the journal came on the way.
            static_cast<QDialog*>(w)->reject();
        });
        window->LukRegnskabIVindue();
    }
    TfrmKvist::SaetLukningsKopi(hook);
    EXPECT_TRUE(kopidialog);
    // Title and text are searched together, whatever the case of the letters. A count of 0 would
    // mean that the journal was never asked about, 2 that the backup asked again after "Nej".
    int omKladden = 0;
    for (const BeskedSpoergsmaal& s : svar.spurgt())
        if ((s.tekst + s.titel).contains(QStringLiteral("kassekladde"), Qt::CaseInsensitive)) ++omKladden;
    EXPECT_EQ(omKladden, 1) << svar.beskeder().join(u'|').toStdString();
}

// A set still in the old record format is converted when the window opens it; Yes to the backup
// question shows the backup dialog for that set first, which backs the old files up, in the oldest
// backup format, before anything of them is converted.
TEST_F(LukningsKopiVindueTest, AnOldFormatSetIsConvertedWhenTheWindowOpensIt) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    // The first row with kaSumFra at -1 supplies the account; the test on konto == 0 keeps later
    // matches from replacing it. With no such row konto stays 0 and the test stops below.
    qint32 konto = 0;
    for (const TKontoRaekke& r : tabel)
        if (r[kaSumFra] == -1 && konto == 0) konto = qint32(r[kaKonto]);
    ASSERT_NE(konto, 0);
    // One entry in the old format, 65 bytes: the date as a double in bytes 0 to 7, the account in
    // 45 to 48 and -250 in 49 to 52. The other bytes stay zero.
    QByteArray post(65, '\0');
    const double dato = 45700;
    std::memcpy(post.data(), &dato, 8);
    qToLittleEndian<qint32>(konto, post.data() + 45);
    qToLittleEndian<qint32>(-250, post.data() + 49);
    const QString postfil = mappe + QString::number(konto) + QStringLiteral(".dat");
    env.writeFile(QStringLiteral("data/1/") + QString::number(konto) + QStringLiteral(".dat"), post);
    env.writeFile(QStringLiteral("data/1/poster.dat"), "");
    // The files have to agree with each other: one entry in the account's file, AntalPoster at 1,
    // and a control record for the account with 65, the length of that file.
    SkrivStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster"), QStringLiteral("1"));
    std::vector<TKontrolRec> kontrol{KontrolPasswordRecord(QString()), {konto, 65, 0, 0}};
    env.writeFile(QStringLiteral("data/1/konti.dat"), KontrolRecordsTilBytes(kontrol));
    const QString kopier = env.root() + QStringLiteral("kopier/");
    QDir().mkpath(kopier);
    // Gives the backup dialog its folder when btnSti is clicked, in place of a folder chooser that
    // would wait for a user.
    const VaelgBackupStiFn vaelger =
        TfrmBU::SaetStiVaelger([&](QWidget*, bool, const QString&) { return kopier; });

    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES); // a backup first
    ModalSvarer dialoger([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmBU*>(modal);
        if (!dlg) return;
        // The backup must hold the old files, and this is the moment to see it: the dialog is
        // open, the conversion has not begun, and the file still has its 65 bytes.
        EXPECT_EQ(QFileInfo(postfil).size(), 65) << "converted before the backup";
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnSti")), Qt::LeftButton);
        QTest::keyClick(dlg, Qt::Key_Return); // Start
        QPushButton* luk = dlg->findChild<QPushButton*>(QStringLiteral("btnAnnuller"));
        // The button reads "OK" once the run is over. It is clicked only if the dialog is still
        // open in that state.
        if (dlg->isVisible() && luk->text() == QStringLiteral("OK")) QTest::mouseClick(luk, Qt::LeftButton);
    });
    // The result is kept and checked after the chooser is put back, since a failing ASSERT would
    // leave the test with the chooser still replaced.
    const bool aabnet = visVindue();
    TfrmBU::SaetStiVaelger(vaelger);
    ASSERT_TRUE(aabnet) << svar.beskeder().join(u'\n').toStdString();
    // The list holds the class names of the modal windows shown, so this also rules out a second
    // dialog.
    EXPECT_EQ(dialoger.vist, QStringList{QStringLiteral("kvist::TfrmBU")});
    EXPECT_EQ(svar.spurgt().front().titel, QStringLiteral("Konvertering af filer"));
    const QStringList arkiver = QDir(kopier).entryList({QStringLiteral("*.bck")}, QDir::Files);
    ASSERT_EQ(arkiver.size(), 1);
    BackupId id;
    ASSERT_TRUE(LaesBackupId(kopier + arkiver.front(), id));
    EXPECT_EQ(id.FIL_VER, 1);
    // The one entry has grown from 65 to 96 bytes, which shows that the conversion did run after
    // the backup; poster.dat is gone afterwards.
    EXPECT_EQ(QFileInfo(postfil).size(), 96);
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("poster.dat")));
}

} // namespace

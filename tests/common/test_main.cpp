// Every test program shares this main: one QApplication for the whole run (offscreen), Danish Qt
// texts, a data folder of the program's own, then GoogleTest.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "cases_calendar/reminder_program.h"
#include "foundation/tables.h"
#include "platform/gui/alt_keys.h"
#include "platform/gui/danish_ui.h"
#include "platform/gui/sound.h"
#include "platform/gui/whole_scroll_area.h"
#include "shell/forms/frm_kvist.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kvist::installDanishQtTranslation(app);
    // Alt with a letter never types, as in the program.
    kvist::InstallerAltUdenTastning(app);
    // Every window fits its screen as it is shown, as in the program.
    kvist::InstallerSkaermtilpasning(app);
    // A data folder of this program's own, and a working folder inside it: whatever a test writes
    // without choosing a folder (the log, the user's files) lands in the temporary folder, never in
    // the checkout the program was started from, and goes with it.
    QTemporaryDir egen(QDir::tempPath() + QStringLiteral("/kvist-test-XXXXXX"));
    if (!egen.isValid()) return 2;
    // The user's folders (home, pictures, settings) and every temporary folder of this run, of its
    // tests and of the programs they start, lie inside it too: nothing is written outside it, and
    // a child that is killed leaves nothing behind once this folder goes.
    const QString hjem = egen.path() + QStringLiteral("/hjem");
    const QString tmp = egen.path() + QStringLiteral("/tmp");
    if (!QDir().mkpath(hjem) || !QDir().mkpath(tmp)) return 2;
    // A check run as an ordinary user (run as root, it drops to nobody) reaches its folders here as
    // it would under the machine's own temporary folder.
    if (::chmod(QFile::encodeName(egen.path()).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(tmp).constData(), 01777) != 0)
        return 2;
    qputenv("HOME", QFile::encodeName(hjem));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(hjem + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(hjem + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(hjem + QStringLiteral("/.cache")));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    // A process that ends by exit() instead of returning here still removes the folder (not a
    // forked child: it shares the folder with its parent).
    static QString egenSti = egen.path();
    static const pid_t ejer = ::getpid();
    std::atexit([] {
        if (::getpid() == ejer) QDir(egenSti).removeRecursively();
    });
    const QString data = egen.path() + QStringLiteral("/data/");
    QDir().mkpath(data);
    kvist::globals().DataMappe = data;
    if (!QDir::setCurrent(egen.path())) return 2;
    // No test reaches a printer of the machine: the print system is asked at a socket of this run's
    // own that nothing listens on, so the machine's queues (and its default printer) are never
    // seen. The print queue tests point it at the test command's own scheduler while they run.
    qputenv("CUPS_SERVER", QFile::encodeName(tmp + QStringLiteral("/ingen-printer.sock")));
    // Closing a set in a window test never waits for the backup dialog; a test that looks for it
    // puts its own in its place.
    kvist::TfrmKvist::SaetLukningsKopi([](kvist::TfrmKvist&) {});
    // The reminder program counts as started without a process; a test that starts it puts the
    // real start back.
    kvist::SaetPaamindelsesStarter([](const QString&) { return 0; });
    // Sounds go nowhere; a test that listens for one puts its own player.
    kvist::SaetLydAfspiller([](const QString&, const std::function<void(const QString&)>&) {});
    return RUN_ALL_TESTS();
}

// Every test program shares this main: one QApplication for the whole run (offscreen), Danish Qt
// texts, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/gui/danish_ui.h"
#include "cases_calendar/reminder_program.h"
#include "platform/gui/sound.h"
#include "shell/forms/frm_kvist.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kvist::installDanishQtTranslation(app);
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

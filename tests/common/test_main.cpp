// Every test program shares this main: one QApplication for the whole run (offscreen), Danish Qt
// texts, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/gui/danish_ui.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kvist::installDanishQtTranslation(app);
    return RUN_ALL_TESTS();
}

#include <QApplication>
#include <QMainWindow>

#include "platform/gui/danish_ui.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kvist::installDanishQtTranslation(app);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Kvistborg"));
    w.show();
    return app.exec();
}

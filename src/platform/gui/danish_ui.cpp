/*
 * Makes Danish the default locale and then installs Qt's qtbase translation, owned by the
 * application; the locale stays Danish even when no translation loads and false is returned.
 */
#include "platform/gui/danish_ui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvist {

bool installDanishQtTranslation(QApplication& app) {
    const QLocale danish(QLocale::Danish, QLocale::Denmark);
    QLocale::setDefault(danish);
    auto* translator = new QTranslator(&app);
    if (!translator->load(danish, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

} // namespace kvist

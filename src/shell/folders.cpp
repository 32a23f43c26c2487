#include "shell/folders.h"

#include <QDir>

#include "foundation/errors.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

QString withSeparator(const QString& folder) {
    if (folder.isEmpty()) return folder;
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

} // namespace

QString StandardDatamappe(const QString& appDataFolder) {
    return QDir(appDataFolder).filePath(QStringLiteral("Kvistborg"));
}

ProgramMapper BestemMapper(TRegIni& regIni, const QString& programFolder, const QString& appDataFolder) {
    ProgramMapper mapper;
    mapper.programMappe = withSeparator(programFolder);
    QString data = regIni.readString(QStringLiteral("Start"), QStringLiteral("Datamappe"), QString());
    if (data.trimmed().isEmpty()) {
        data = QDir::toNativeSeparators(StandardDatamappe(appDataFolder));
        regIni.writeString(QStringLiteral("Start"), QStringLiteral("Datamappe"), data);
    }
    mapper.dataMappe = withSeparator(data);
    mapper.formularMappe = mapper.dataMappe + QStringLiteral("Formularer/");
    if (!QDir().mkpath(mapper.dataMappe))
        throw FileError(QStringLiteral("Datamappen %1 kan ikke oprettes.")
                            .arg(QDir::toNativeSeparators(mapper.dataMappe)));
    return mapper;
}

} // namespace kvist

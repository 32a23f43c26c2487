#include "shell/folders.h"

#include <QDir>

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

QString withSeparator(const QString& folder) {
    if (folder.isEmpty()) return folder;
    return AddBackslash(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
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
    mapper.formularMappe = AddBackslash(mapper.dataMappe + QStringLiteral("Formularer"));
    if (!QDir().mkpath(mapper.dataMappe))
        throw FileError(QStringLiteral("Datamappen %1 kan ikke oprettes.")
                            .arg(QDir::toNativeSeparators(mapper.dataMappe)));
    return mapper;
}

} // namespace kvist

#include "shell/folders.h"

#include <QDir>

#include "foundation/data_folder_moves.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "platform/reg_ini.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

QString withSeparator(const QString& folder) {
    if (folder.isEmpty()) return folder;
    return AddBackslash(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}

} // namespace

ProgramMapper BestemMapper(TRegIni& regIni, const QString& programFolder, const QString& appDataFolder,
                           BeskedSvarer& svarer) {
    ProgramMapper mapper;
    mapper.programMappe = withSeparator(programFolder);
    const QString gemt = regIni.readString(QStringLiteral("Start"), QStringLiteral("Datamappe"), QString());
    QString data = GemtDatamappe(gemt, appDataFolder);
    if (data != gemt) {
        data = QDir::toNativeSeparators(data);
        regIni.writeString(QStringLiteral("Start"), QStringLiteral("Datamappe"), data);
    }
    mapper.dataMappe = withSeparator(data);
    // Sets kept in the program folder belong in the user's own data folder: they are moved there.
    // The setting follows only a complete move; after a failed one the data stay where they were.
    if (mapper.dataMappe == mapper.programMappe) {
        const QString standard = StandardDatamappe(appDataFolder);
        if (FlytDatamappe(mapper.programMappe, withSeparator(standard), svarer)) {
            regIni.writeString(QStringLiteral("Start"), QStringLiteral("Datamappe"),
                               QDir::toNativeSeparators(standard));
            mapper.dataMappe = withSeparator(standard);
        }
    }
    mapper.formularMappe = AddBackslash(mapper.dataMappe + txt::Formularer());
    if (!QDir().mkpath(mapper.dataMappe))
        throw FileError(txt::DatamappenKanIkkeOprettes().replace(QLatin1String("%s"),
                                                                 QDir::toNativeSeparators(mapper.dataMappe)));
    return mapper;
}

} // namespace kvist

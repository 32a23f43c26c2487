/*
 * Seeds a set's import settings with three journal layouts, each a key in one section with a comma
 * list as its value: the file is loaded, the keys are set in memory and the result is saved once.
 */
#include "ledger/journal_import_defaults.h"

#include <QFileInfo>

#include "foundation/ini_text.h"
#include "foundation/paths.h"

namespace kvist {

void OpretStandardKladdeImport(const QString& mappe) {
    const QString fil = FilIMappe(mappe, QStringLiteral("importer.dat"));
    TIniStrList ini;
    // Loaded first so that the save carries along what else the file holds.
    if (QFileInfo::exists(fil)) ini.LoadFromFile(fil);
    const QString sektion = QStringLiteral("KladdeImport");
    ini.WriteString(sektion, QStringLiteral("Norvane kassekladde 1 - Afstemningskonto"),
                    QStringLiteral(",0,1,,00000,1,2,3,4,5,5,6,,8,"));
    ini.WriteString(sektion, QStringLiteral("Norvane kassekladde 2 - Drift-/statuskonto"),
                    QStringLiteral(",0,1,,00100,1,2,3,6,7,5,6,,8,"));
    ini.WriteString(sektion, QStringLiteral("Norvane kassekladde 3 - Debet og kredit"),
                    QStringLiteral(",0,1,,00100,1,2,3,6,7,5,5,,8,"));
    ini.SaveToFile(fil);
}

} // namespace kvist

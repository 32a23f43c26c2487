#include "foundation/userdata.h"

#include <QFileInfo>

#include "foundation/paths.h"
#include "foundation/resurser.h"

namespace kvist {

namespace {
QString brugerdataMappe() {
    return AddBackslash(globals().DataMappe) + QStringLiteral("Brugerdata") + StiSeparator;
}
} // namespace

QString BrugerdataFil(const QString& name) {
    const QString folder = brugerdataMappe();
    if (!FolderExists(folder)) ForceFolder(folder);
    return folder + name;
}

QString FindBrugerdataFil(const QString& name) {
    const QString path = FilIMappe(brugerdataMappe(), name);
    return QFileInfo(path).isFile() ? path : QString();
}

QString BrugerValutaFil() {
    return BrugerdataFil(QStringLiteral("valuta.dat"));
}
QString BrugerEtiketFil() {
    return BrugerdataFil(QStringLiteral("etiket.dat"));
}
QString HuskFil() {
    return BrugerdataFil(QStringLiteral("husk.dat"));
}
QString KalenderFil() {
    return BrugerdataFil(QStringLiteral("kalender.dat"));
}
QString NoterFil() {
    return BrugerdataFil(QStringLiteral("noter.dat"));
}

QString BrugerEllerProgramFil(const QString& name, bool userFirst) {
    if (userFirst) {
        const QString own = FindBrugerdataFil(name);
        if (!own.isEmpty()) return own;
    }
    return FilIMappe(globals().ProgramMappe, name);
}

QString ValutaFil() {
    return BrugerEllerProgramFil(QStringLiteral("valuta.dat"));
}
QString EtiketFil() {
    return BrugerEllerProgramFil(QStringLiteral("etiket.dat"));
}

} // namespace kvist

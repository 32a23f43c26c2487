/*
 * Works out where the user's own files lie and reads and changes the label texts kept in one of
 * them. Reading prefers the copy in the user-data folder and falls back on the one in the program
 * folder, while writing goes to the user's copy alone. The first saved label therefore turns the
 * shipped file into a full user copy, which later reads then find. The folders come from globals()
 * at each call, so a changed data folder takes effect at once.
 */
#include "foundation/userdata.h"

#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"

namespace kvist {

namespace {
// Empty without a data folder: the user's files are then nowhere, never in the working folder.
QString brugerdataMappe() {
    if (globals().DataMappe.isEmpty()) return {};
    return AddBackslash(globals().DataMappe) + QStringLiteral("Brugerdata") + StiSeparator;
}
} // namespace

QString BrugerdataFil(const QString& name) {
    const QString folder = brugerdataMappe();
    if (folder.isEmpty()) return {};
    // Asking for a path is enough to create the folder, so a caller can open the file for writing
    // straight away. FindBrugerdataFil leaves the disk untouched.
    if (!FolderExists(folder)) ForceFolder(folder);
    return folder + name;
}

QString FindBrugerdataFil(const QString& name) {
    const QString folder = brugerdataMappe();
    if (folder.isEmpty()) return {};
    const QString path = FilIMappe(folder, name);
    // A folder that happens to bear the name does not count as the file.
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
    // No program folder: no file, never one of the working folder.
    if (globals().ProgramMappe.isEmpty()) return {};
    return FilIMappe(globals().ProgramMappe, name);
}

QString ValutaFil() {
    return BrugerEllerProgramFil(QStringLiteral("valuta.dat"));
}
QString EtiketFil() {
    return BrugerEllerProgramFil(QStringLiteral("etiket.dat"));
}

QStringList EtiketSaet(int sprog) {
    QStringList etiketter;
    try {
        const QStringList linjer = LaesTekstfilEllerTom(EtiketFil());
        const int i = NavnIndeks(linjer, QStringLiteral("Etiket_") + QString::number(sprog));
        if (i >= 0) etiketter = LeesKommatekst(VaerdiILinje(linjer.at(i)));
    } catch (const KvistError&) {
        // A failed read is treated like a missing set: the padding below still runs, so callers
        // can index 0 to 53 without a check.
        etiketter.clear();
    }
    while (etiketter.size() < 54)
        etiketter.append(QString());
    return etiketter;
}

bool GemEtiket(int nr, int sprog, const QString& text) {
    // Only a negative number needs refusing, as the list grows to fit a high one.
    if (nr < 0) return false;
    try {
        // All lines are read because the whole file is written again: the other languages' sets
        // must come along.
        QStringList linjer = LaesTekstfilEllerTom(EtiketFil());
        const QString noegle = QStringLiteral("Etiket_") + QString::number(sprog);
        const int indeks = NavnIndeks(linjer, noegle);
        QStringList etiketter = indeks < 0 ? QStringList() : LeesKommatekst(VaerdiILinje(linjer.at(indeks)));
        // A short set is read as padded with empty labels, so it is padded here too.
        while (etiketter.size() <= nr)
            etiketter.append(QString());
        etiketter[nr] = text;
        const QString linje = noegle + QLatin1Char('=') + SkrivKommatekst(etiketter);
        if (indeks < 0)
            linjer.append(linje);
        else
            linjer[indeks] = linje;
        // This is the only write and comes last, so an error in reading or parsing leaves the file
        // as it was.
        SkrivTekstfil(BrugerEtiketFil(), linjer);
        return true;
    } catch (const KvistError&) {
        return false;
    }
}

} // namespace kvist

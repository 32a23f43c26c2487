/*
 * Finds the earlier years of a set through the stamps in its status.dat and reads the closing
 * balances of the nearest one out of its chart file.
 */
#include "lifecycle/earlier_years.h"

#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

namespace kvist {

bool HentGlRegnskab(const QString& mappe, int n, QString& stempel) {
    const QString tekst = LaesStatusVaerdiIMappe(AddBackslash(mappe), QStringLiteral("GlRegnskaber"));
    const QStringList stempler = tekst.isEmpty() ? QStringList() : LeesKommatekst(tekst);
    if (n < 1 || n > stempler.size()) return false;
    // The list is oldest first, so counting runs from its end: with three stamps n = 1 gives index
    // 2 and n = 3 gives index 0.
    stempel = stempler.at(stempler.size() - n);
    return true;
}

void HentGlRegnskabsmapper(const QString& mappe, const QString& dataMappe, QStringList& liste) {
    // A list of stamps that names a year twice (or a cycle of years) still ends: no set has more
    // earlier years than stamps in its list.
    for (int n = 1;; ++n) {
        const QString gl = HentGlRegnskabsmappe(mappe, dataMappe, n);
        if (gl.isEmpty()) break;
        liste.append(gl);
    }
}

bool HentSidsteAarsSaldi(const QString& mappe, const QString& dataMappe, QString& tekst) {
    const QString forrige = HentGlRegnskabsmappe(mappe, dataMappe, 1);
    if (forrige.isEmpty()) return false;
    const QString fil = FilIMappe(forrige, QStringLiteral("kontoplan.dat"));
    if (!QFileInfo::exists(fil)) return false;
    QStringList saldi;
    for (const QString& linje : LaesTekstfil(fil)) {
        const QStringList f = LeesKommatekst(linje);
        // The size test must come first: at(7) below needs eight fields, and at(2) needs three.
        // Short lines and text lines are left out without an error.
        if (f.size() < 8 || f.at(2) == QLatin1String("Tekst")) continue;
        saldi << f.at(0) + u'=' + f.at(7);
    }
    tekst = SkrivKommatekst(saldi);
    return true;
}

} // namespace kvist

/*
 * Keeps the queue of removed webshop items as a single comma text, so adding a number means
 * reading the whole queue and writing it back whole.
 */
#include "cards_items/webshop_queue.h"

#include "foundation/comma_text.h"
#include "sets/set_files.h"

namespace kvist {

QString WebshopFjernedeVarerNoegle() {
    return QStringLiteral("WebshopRemovedItems");
}

QStringList FjernedeWebshopVarer(const QString& mappe) {
    const QString tekst = LaesStatusVaerdiIMappe(mappe, WebshopFjernedeVarerNoegle());
    QStringList numre;
    if (tekst.isEmpty()) return numre;
    // Empty entries are dropped, so they vanish from the file at the next write.
    for (const QString& nr : LeesKommatekst(tekst))
        if (!nr.isEmpty()) numre.append(nr);
    return numre;
}

void GemFjernedeWebshopVarer(const QString& mappe, const QStringList& numre) {
    SkrivStatusVaerdiIMappe(mappe, WebshopFjernedeVarerNoegle(), numre.isEmpty() ? QString() : SkrivKommatekst(numre));
}

void TilfoejFjernedeWebshopVarer(const QString& mappe, const QStringList& numre) {
    QStringList koe = FjernedeWebshopVarer(mappe);
    bool aendret = false;
    for (const QString& nr : numre)
        if (!nr.isEmpty() && !koe.contains(nr, Qt::CaseSensitive)) {
            // Later numbers are checked against this one too: queue A plus B, B, a becomes A, B,
            // a.
            koe.append(nr);
            aendret = true;
        }
    if (aendret) GemFjernedeWebshopVarer(mappe, koe);
}

} // namespace kvist

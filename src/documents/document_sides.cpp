/*
 * Maps a document kind to the purchase or sales side and from that to the side's file names and
 * status key. Each name function asks ErKoebsside, so a side's files and its key cannot drift
 * apart.
 */
#include "documents/document_sides.h"

#include "foundation/paths.h"

namespace kvist {

// Any other kind, unknown ones included, counts as sales: 12 gives fakturaer_s.dat, 11 gives
// fakturaer_k.dat.
bool ErKoebsside(int art) {
    return art == 2 || art == 3 || art == 11;
}

QString FakturafilNavn(const QString& mappe, int art) {
    return FilIMappe(mappe, ErKoebsside(art) ? QStringLiteral("fakturaer_k.dat")
                                             : QStringLiteral("fakturaer_s.dat"));
}

QString FakturavarerFilnavn(const QString& mappe, int art) {
    return FilIMappe(mappe, ErKoebsside(art) ? QStringLiteral("fakturavarer_k.dat")
                                             : QStringLiteral("fakturavarer_s.dat"));
}

QString FakturastrFilnavn(const QString& mappe, int art) {
    return FilIMappe(mappe, ErKoebsside(art) ? QStringLiteral("fakturastr_k.dat")
                                             : QStringLiteral("fakturastr_s.dat"));
}

QString SidsteBilagIdNoegle(int art) {
    return ErKoebsside(art) ? QStringLiteral("SidsteKFakID") : QStringLiteral("SidsteSFakID");
}

} // namespace kvist

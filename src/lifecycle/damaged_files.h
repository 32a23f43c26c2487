#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// A damaged file found when a set is opened, whatever its kind: it is named with what is wrong in
// one question, and nothing of the set is written until the user has chosen. Yes keeps each named
// file's bytes beside it before anything mends it; No leaves the set closed and every byte as it is.
// Each check of the set's files at opening says itself what it finds and what "Ja" keeps.

namespace kvist {

class BeskedSvarer;

// What the opening's checks keep of files they found whole (their records in status.dat): each is
// written only once every question of the opening has been answered and the set is to be opened,
// so a "Nej" later in the same opening leaves the set as it was.
using TAabningsnoter = std::vector<std::function<void()>>;

// Keeps note in noter for the opening to write, or writes it at once when there is no list (a check
// run on its own). A note that cannot be written is only logged: it only spares the next opening a
// reading.
void Noter(TAabningsnoter* noter, std::function<void()> note);

struct TBeskadigetFil {
    QString fil;  // the file's path, inside the set folder
    QString hvad; // what is wrong, in Danish
};
using TSkadetSaetfil = TBeskadigetFil;

// The one question for the damaged files of a set folder (title "Beskadigede filer", Yes and No,
// No the default): the folder, each file with what is wrong, then hvadJaGoer (what Yes does) and
// that No leaves the set closed and unchanged. Logged. True on Yes.
bool SpoergOmBeskadigedeFiler(const QString& mappe, const std::vector<TBeskadigetFil>& filer,
                              const QString& hvadJaGoer, BeskedSvarer& svarer);

// The same question, and on Yes each named file that exists is first copied whole beside it (as
// GemBeskadigetKopi), then reparer runs; true. True at once when there are none. No: false. A copy
// or repair that cannot be written is told, and gives false.
bool SpoergOmSkadedeFiler(const QString& mappe, const std::vector<TSkadetSaetfil>& skader, const QString& hvadJaGoer,
                          const std::function<void()>& reparer, BeskedSvarer& svarer);

// Keeps the bytes of a damaged file beside it in its folder under BeskadigetKopinavn (its moment
// BeskadigetTidspunkt, foundation/paths.h). Gives the copy's path. Throws FileError.
QString GemBeskadigetKopi(const QString& fil, const QByteArray& bytes, const QString& tidspunkt);
// Reads the file whole and keeps it as above. Throws FileError when it cannot be read or the copy
// cannot be written.
QString GemKopiAfSkadetFil(const QString& fil, const QString& tidspunkt);

} // namespace kvist

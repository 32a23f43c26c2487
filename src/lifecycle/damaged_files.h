#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A damaged file of a set found at opening: named, the user asked, a copy kept. Shared by the
// checks of the set's files at opening; each says itself what it finds and what "Ja" keeps.

namespace kvist {

class BeskedSvarer;

struct TBeskadigetFil {
    QString fil;  // the file's path
    QString hvad; // what is wrong, in Danish
};

// The one question for the damaged files of a set folder (title "Beskadigede filer", Yes and No,
// No the default): the folder, each file with what is wrong, then hvadJaGoer (what Yes does) and
// that No leaves the set closed and unchanged. Logged. True on Yes.
bool SpoergOmBeskadigedeFiler(const QString& mappe, const std::vector<TBeskadigetFil>& filer,
                              const QString& hvadJaGoer, BeskedSvarer& svarer);

// The moment a repair names its copies by ("yyMMddHHmmss", now).
QString BeskadigetTidspunkt();
// Keeps the bytes of a damaged file beside it in its folder as
// "beskadiget_<name without extension>_<tidspunkt>.dat" (with "_2", "_3" ... when taken). Gives the
// copy's path. Throws FileError.
QString GemBeskadigetKopi(const QString& fil, const QByteArray& bytes, const QString& tidspunkt);

} // namespace kvist

#pragma once

// What the check of the document files (documents/document_damage.cpp) and its check of the lines
// and texts files' entries (documents/document_damage_entries.cpp) share. Internal to those.

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "sets/set_file_check.h"

namespace kvist::bilagsskade {

// A file of the folder that is there to be read: a regular file (a link or a folder is left to the
// readers, which refuse it by name).
inline bool filFindes(const QString& fil) {
    const QFileInfo fi(fil);
    return fi.exists() && fi.isFile() && !fi.isSymLink();
}

// Ids in one sorted list without repeats.
using IdListe = std::vector<qint64>;

inline void sorterIds(IdListe& ids) {
    // A file the program wrote holds its entries in id order already.
    if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// A lines or a texts file: Name=Value lines, the name a document's id.
enum class Postfil { Linjer, Tekster };

// One side's lines or texts file: what is wrong, the ids it has a readable entry for and, when
// asked for, the file as "Ja" writes it back.
struct SkadePostfil {
    bool filFindes = false;
    bool kanIkkeLaeses = false;
    bool dobbeltId = false; // an entry has an id an earlier one has
    QString fejl;
    IdListe ids;
    QByteArray sunde;
};

// A lines or texts file held in memory, split into lines as the file's reader splits them.
SkadePostfil tjekPostbytes(const QByteArray& bytes, Postfil art, bool medSunde);
// A lines or texts file read from the disk through the block buffer blok.
SkadePostfil laesPostfil(const QString& fil, Postfil art, bool medSunde, QByteArray& blok);

} // namespace kvist::bilagsskade

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kvist {

// What one set's folder, status and linked years say about it while it is open, beside its
// properties. Every open set has its own (a set and its linked next year open at once each keep
// theirs); nothing of it is program-wide.
struct RegnskabsTilstand {
    bool IngenMoms = false;         // no VAT (VAT period "Ingen")
    bool Skrivebeskyttet = false;   // read-only (folder number below 1)
    bool RegnskabAfsluttet = false; // closed for the year (status "Afsluttet")
    bool NytAarTilknyttet = false;  // has a linked following year
    QString NytAarMappe;            // folder of that following year
    QString NytAarOpretDato;        // status "NyOpretDato": creation stamp of the following year
    bool NytAarMangler = false;     // the linked following year was not found
    bool ForrigeAarIkkeAfsluttet = false;
    // Folder of the set, then of its following years, then of its earlier years.
    QStringList RegnskabsaarMappeListe;
    qint64 PosteringsAntal = 0;    // status "AntalPoster"
    qint64 AntalVedAfslutning = 0; // status "SidsteNr": count at the last closing or transfer
    // The documents of earlier years were read into the document lists.
    bool TidligereSalgsbilagIndlaest = false;
    bool TidligereKoebsbilagIndlaest = false;
};

} // namespace kvist

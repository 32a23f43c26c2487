#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kvist {

class BeskedSvarer;

// Moving everything of one debtor or creditor number to another: the records of
// "debkredposter.dat" and of a document file, in the open set and on request in earlier years.

// Every 96-byte record of the posting file whose account is fra gets til; the others and the order
// stay. The file is written whole to a temporary name and renamed, so a failure leaves it as it
// was (FileError, naming the file). A file that is not a whole number of records is refused
// untouched. Gives the count of records changed; nothing is written when none is.
int MovePostingsInFile(const QString& fil, qint64 fra, qint64 til);
// The same over the 76-byte records of a document file.
int MoveVouchersInFile(const QString& fil, qint64 fra, qint64 til);

struct FlytOptaelling {
    int poster = 0;
    int bilag = 0;
};

// One kind to move.
struct FlytArt {
    QString ord;        // "debitor" or "kreditor"
    QString dokumentfil; // "fakturaer_s.dat" or "fakturaer_k.dat"
    qint64 fra = 0, til = 0;
    QString afsenderNavn, modtagerNavn; // the names in the open set
};

// Moves in one folder: its posting file and document file, when they exist.
void FlytIMappe(const QString& mappe, const FlytArt& art, FlytOptaelling& antal);

// The open set's earlier years' folders, nearest first, as long as each is found: by the stamps of
// its status.dat (a folder found again under another name is noted there).
QStringList TidligereRegnskabsmapper(const QString& mappe, const QString& dataMappe);

// Moves in the open set's folder, then in each earlier year's folder (nearest first); nothing
// when fra and til are the same number. In an
// earlier year the two cards are found by their numbers in its "kartotek.dat"; names that differ
// there and cards that are missing are asked about. A year with a password asks for it (a wrong one
// skips the year); the year's files are locked while they are rewritten (one in use is skipped).
// Throws FileError when a file of the open set cannot be rewritten.
void FlytIRegnskaber(const QString& aabenMappe, const QStringList& tidligereMapper, const FlytArt& art,
                     BeskedSvarer& svarer, FlytOptaelling& antal);

// True when the receiver is the sender itself: the same card number, or the same debtor or
// creditor number (when the sender has one). Such a move changes nothing and a merge would add the
// card's balances to themselves: it is refused.
bool ModtagerErAfsender(const QString& afsenderNr, const QString& afsenderDeb, const QString& afsenderKred,
                        const QString& modtagerNr, const QString& modtagerDeb, const QString& modtagerKred);

// The receiver's new card line: the sender's fields with the receiver's number, debtor and
// creditor numbers, the balances and turnovers of both added, both sets of notes, and the flags
// the receiver has set. Lines are padded to 33 fields.
QString FletKortlinjer(const QString& afsender, const QString& modtager);
// Replaces the receiver's line of the list by the merged one; the sender's stays. False when
// either card number is not in the list, or both are the same card.
bool FletKort(QStringList& kortListe, const QString& afsenderNr, const QString& modtagerNr);

// "Der blev flyttet %d poster og %d bilag." and, with earlier years, the reminder of backups.
QString FlytResultatTekst(const FlytOptaelling& antal, bool tidligereAar);

} // namespace kvist

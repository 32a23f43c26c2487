#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

class BeskedSvarer;
struct RegnskabsTilstand;

// A set and its linked years are found by their creation stamps ("Oprettet" of regnskab.dat): a
// set's status.dat names its following year by "NyOpretDato" and its earlier years, oldest first,
// by "GlRegnskaber". Folder paths end in the separator.

// The folder of the set in the data folder whose "Oprettet" is stempel (FindRegnskabsmappe); empty
// when no set has it, or stempel is empty. A set never is its own other year: the folder undtagen is
// passed over (stamps are times, and two sets made within the same moment share one).
QString FindRegnskabsmappe(const QString& dataMappe, const QString& stempel, const QString& undtagen = {});

// The folder of the set's n-th earlier year (n = 1 is the nearest; HentGlRegnskabsmappe). The
// folder names are kept as "GlRegnskabsMapper" in the set's status.dat; a name that no longer
// leads to the year is found again by the stamp and written back. Empty when the set has no such
// year or it cannot be found.
QString HentGlRegnskabsmappe(const QString& mappe, const QString& dataMappe, int n);
// The same folder, found without writing anything (a question asked before a change).
QString FindGlRegnskabsmappe(const QString& mappe, const QString& dataMappe, int n);

// The set's folder, then its following years by the chain of "NyOpretDato" (a folder met twice
// ends it), then its earlier years nearest first, as long as each is found (RegnskabsaarMapper).
QStringList RegnskabsaarMapper(const QString& mappe, const QString& dataMappe);

// The linked-year state of a set being opened, from its status.dat and the sets of the data
// folder: the folder list of its years, the folder of its linked following year (NytAarMappe;
// when that year is linked but not found, the warning through svarer and NytAarMangler), and
// whether its nearest earlier year is still open (ForrigeAarIkkeAfsluttet).
void IndlaesAarstilstand(const QString& mappe, const QString& dataMappe, RegnskabsTilstand& tilstand,
                         BeskedSvarer& svarer);

} // namespace kvist

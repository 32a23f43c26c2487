#pragma once

#include <QString>
#include <QStringList>

#include "sets/set_file_check.h"

namespace kvist {

class BeskedSvarer;

// The item file "varer.dat": one comma-text record of 32 fields per item, Windows-1252, CR LF.
// Field 31 holds three flag digits (purchase item, sales item, stock control).

// Checks and repairs one record given as its fields (TjekVarepost). The message is empty, or the
// damage message when the record had no valid flags and was rebuilt.
void TjekVarepost(QStringList& felter, QString& besked);
// The fields of one record line, checked and repaired by TjekVarepost (its message left unused):
// always at least the 32 fields of a whole record, the flags in field 31.
QStringList Varepostfelter(const QString& linje);
// Repairs one record line as the load does: an old-layout record's notes get their damaged inner
// quotes cleaned, quotes in the item number are protected for the first-field reader, the record
// is checked (TjekVarepost) and a damage message shown through svarer. Gives the line rewritten.
QString RetVarepost(const QString& linje, BeskedSvarer& svarer);

// Prepares an item file copied into a new set: every record is repaired, the items are sorted by
// item number and the file is reset for the new period (NulstilVarefil): the sales statistics are
// cleared and, unless the stock is kept, the stock fields too. A record that had to be rebuilt is
// reported through svarer. A missing file is left alone. Throws FileError when the file cannot be
// read or written.
void ForberedVarefil(const QString& fil, bool beholdLager, BeskedSvarer& svarer);

// The item file's check at opening (TjekTekstfil): a record is damaged when it has no item number,
// more than 64 fields, a currency (field 13) or a currency price's code (field 14) that is not three
// letters (an item is as long as its notes: no length is damage), or a number (without case) an
// earlier item of the file has. Every item whose number can be read is among the sound lines at its
// place, whatever else is wrong with the file: one of a number met before under its own with "-2"
// (or the first of "-3", "-4", ... that no item before it has), one with a currency or currency
// price that cannot be read without it (each named so), one an older version wrote as it stands
// (the loading repairs it, TjekVarepost). status: status.dat's lines when read already.
TTekstfilTjek TjekVarefil(const QString& mappe, const QStringList* status = nullptr);

// True when the folder's item file "varer.dat" holds an item with this number (field 0 of a
// record, exactly). A missing or unreadable file holds none.
bool VareFindes(const QString& mappe, const QString& varenr);

} // namespace kvist

#pragma once

#include <QString>

#include "cases_calendar/case_lists.h"

namespace kvist {

// Recomputes this year's totals of every case from the posted records (BeregnSagssaldi): the
// records of the Drift accounts of the set in mappe dated from start to slut (both days counted)
// that carry a case. Per case, an amount above 0 adds to the debit, any other amount to the credit;
// fields 5 to 8 of each line become debit, credit (as a positive amount), balance and coverage. The
// lines are replaced in SagListe and, where they stand there, in the found list. Gives the number
// of records whose case is not in the list; those change nothing. Throws FileError when a posting
// file cannot be read; the lists are then left as they were.
int BeregnSagssaldi(const QString& mappe, double start, double slut, SagLister& sager);

// Puts the posting of serial nr on account konto of the set in mappe on case sag
// (SaetSagPaaPostering): the first record of the account's posting file with that serial gets the
// case; every other byte stays. Only the record's four case bytes are written, under the posting
// run's marker (SaetSagPaaPosteringer, ledger/posting_engine.h). False, with the file untouched,
// when no record has that serial or the file is missing. Throws KvistError when the file cannot be
// read or written, or is not a whole number of records.
bool SaetSagPaaPostering(const QString& mappe, qint64 konto, quint32 nr, qint32 sag);

} // namespace kvist

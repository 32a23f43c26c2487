#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace kvist {

// A set balances when the postings of its Drift and Status accounts sum to 0. An imbalance can only
// come from a damaged or hand-edited posting file; the repair posts the difference, day by day, on
// an account of its own ("Balanceudligning", postings "UB: Balanceudligning n").

// Days far enough apart to hold every posting of a set.
inline constexpr double UbalanceFoersteDag = 0;
inline constexpr double UbalanceSidsteDag = 100000;

// The sum of the amounts of all postings on the Drift and Status accounts of the folder's chart dated
// from the first day up to and including the last day (SumPosteringer).
qint64 SumPosteringer(const QString& mappe, double fraDag, double tilDag);

// The imbalance of a set in øre, 0 when it balances (BeregnUbalance). The chart's balance column is
// the quick test: when its Drift and Status balances sum to 0 the set balances; otherwise the
// answer is the sum of all postings. -1 when the folder has no "kontoplan.dat".
qint64 BeregnUbalance(const QString& mappe);
// The same with the chart's lines as already read (kontoplan; none when it is missing).
qint64 BeregnUbalance(const QString& mappe, const QStringList& kontoplan);

// Progress of the repair, for the window that shows it.
struct UbalanceFremdrift {
    int maks = 0;         // the period's last day minus its first day
    int trin = 0;         // days walked so far
    double naesteDag = 0; // the day the walk comes to next
    int rettelser = 0;    // postings made so far
    bool faerdig = false; // the walk has ended
};
using UbalanceFremdriftFn = std::function<void(const UbalanceFremdrift&)>;

// The repair (FindOgRetUbalance). When the postings sum to 0 nothing changes; when part of the
// imbalance lies outside the set's period nothing changes either. Otherwise a new Status account
// "Balanceudligning" (the highest free number from 99998 down) is added to the chart, and for every
// day of the period whose postings do not sum to 0 one posting "UB: Balanceudligning n" of minus
// that day's sum is appended to its posting file, so that the set ends balanced. status.dat gets the
// new posting count and the moment of the repair ("Balanceudligning"), the chart's balances are
// written as of the period's last day and the control file is written anew with the password.
// The report for the user is given in rapport; the result is true when anything was posted.
// Whoever holds the folder's chart in memory reloads it after a repair.
// Every file is made in memory first and the four are written as one step (SkrivSkridt), so a kill
// leaves the set as before the repair or as after it, never with a posting file its control file
// does not cover. Throws FileError naming the file when one cannot be read or written (nothing of
// the repair is then written, or the step stands finished by the next write or opening).
bool FindOgRetUbalance(const QString& mappe, const QString& adgangskode, QString& rapport,
                       const UbalanceFremdriftFn& fremdrift = {});

} // namespace kvist

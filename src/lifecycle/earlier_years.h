#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// The earlier years of a set, known by their creation stamps in its status.dat "GlRegnskaber"
// (oldest first, the nearest last). Folders end in the separator. The folder of the n-th earlier
// year itself is HentGlRegnskabsmappe (sets/linked_years.h).

// The n-th earlier year's creation stamp (n = 1 is the nearest; HentGlRegnskab) into stempel;
// false, with stempel left as it was, when the set has fewer than n earlier years.
bool HentGlRegnskab(const QString& mappe, int n, QString& stempel);

// Appends the folders of the earlier years, nearest first, to liste (HentGlRegnskabsmapper); the
// list stops at the first year whose folder cannot be found.
void HentGlRegnskabsmapper(const QString& mappe, const QString& dataMappe, QStringList& liste);

// Last year's closing balances (HentSidsteAarsSaldi): the comma text of "number=balance" of every
// line of the nearest earlier year's "kontoplan.dat" with at least eight fields whose type is not
// "Tekst", the balance as stored there, in file order. False, with tekst left as it was, without
// an earlier year or its chart file. Throws FileError when that file cannot be read.
bool HentSidsteAarsSaldi(const QString& mappe, const QString& dataMappe, QString& tekst);

} // namespace kvist

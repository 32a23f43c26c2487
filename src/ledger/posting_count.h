#pragma once

#include <QString>
#include <QtGlobal>

namespace kvist {

class NavnVaerdiListe;

// The posting count of a set (HentAntalPoster): status.dat "AntalPoster" of the folder, trailing
// blanks removed. When that is no integer the count is taken from the posting files
// (TaelPosteringer) and written back as "AntalPoster" (status.dat is created when missing).
qint64 HentAntalPoster(const QString& mappe);
// The same from status.dat as already read (status).
qint64 HentAntalPoster(const QString& mappe, const NavnVaerdiListe& status);

// The posting count counted from the posting files (TaelPosteringer): the records of the files of
// every Drift and Status account of the folder's chart, each file once (a number the chart holds
// twice has one file); Sum accounts are not counted.
qint64 TaelPosteringer(const QString& mappe);

} // namespace kvist

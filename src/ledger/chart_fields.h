#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// The set folder's "kontoplan.dat".
QString KontoplanFil(const QString& mappe);

// The fields of one chart line and back, by the program's comma-text rules.
QStringList KontoplanFelter(const QString& linje);
QString KontoplanLinje(const QStringList& felter);

// The chart's text lines: Windows-1252, CRLF. A missing file reads as no lines.
QStringList LaesKontoplanLinjer(const QString& filnavn);
void SkrivKontoplanLinjer(const QString& filnavn, const QStringList& linjer);

} // namespace kvist

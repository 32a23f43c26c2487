/*
 * Keeps the chart file's name, line syntax, reading and writing in one place, so that callers
 * handle only lists of lines and fields.
 */
#include "ledger/chart_fields.h"

#include "foundation/comma_text.h"
#include "foundation/paths.h"
#include "sets/set_files.h"

#include <QFileInfo>

namespace kvist {

QString KontoplanFil(const QString& mappe) {
    return FilIMappe(mappe, QStringLiteral("kontoplan.dat"));
}

QStringList KontoplanFelter(const QString& linje) {
    // Field 0 is the caption by which a line is found again when it is deleted.
    return LeesKommatekst(linje);
}

QString KontoplanLinje(const QStringList& felter) {
    return SkrivKommatekst(felter);
}

QStringList LaesKontoplanLinjer(const QString& filnavn) {
    if (!QFileInfo::exists(filnavn)) return {};
    return NavnVaerdiListe::laes(filnavn).linjer();
}

void SkrivKontoplanLinjer(const QString& filnavn, const QStringList& linjer) {
    NavnVaerdiListe(linjer).gem(filnavn);
}

} // namespace kvist

/*
 * Turns the text of a key into the value it is looked up by: numbers must parse within fixed
 * bounds, item numbers are only lower-cased.
 */
#include "foundation/record_keys.h"

#include "foundation/amounts.h"

namespace kvist {

std::optional<qint64> Kontonoegle(const QString& nr) {
    return TryParseInteger(nr, 1, HoejesteKontonr);
}

std::optional<qint64> Kortnoegle(const QString& nr) {
    return TryParseInteger(nr, 1, HoejesteKortnr);
}

std::optional<qint64> DebKrednoegle(const QString& nr) {
    return TryParseInteger(nr, MindsteDebKredNr, StoersteDebKredNr);
}

QString Varenoegle(const QString& nr) {
    return nr.toLower();
}

} // namespace kvist

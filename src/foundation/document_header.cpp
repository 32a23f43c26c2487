/*
 * Packs small facts about a document into single bytes and reads them back: a day count from 0 to
 * 255 and the bits of two flag bytes. Setters and getters share two bit helpers, so a pair must
 * name the same bit number; a setter changes the caller's byte in place and leaves its other bits
 * alone. ForfaldsDage makes the day count and ForfaldsdatoTekst turns it into a date text, so the
 * two must agree on the special values 0 and 255.
 */
#include "foundation/document_header.h"

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/tables.h"

#include <QStringList>

namespace kvist {

namespace {

void saetHovedBit(quint8& byte, int bit, bool til) {
    if (til)
        byte = quint8(byte | (1u << bit));
    else
        byte = quint8(byte & ~(1u << bit));
}

bool erHovedBit(quint8 byte, int bit) {
    return (byte >> bit) & 1u;
}

} // namespace

quint8 ForfaldsDage(double dato, double forfald) {
    const long double forskel = static_cast<long double>(forfald) - dato;
    if (!(forskel >= 0)) return 0; // negative, or no number at all
    // Tested before rounding, so 254.2 already counts as more than 254 and gives 255; the cast
    // below gets 0 to 254 only.
    if (forskel > 254) return 255;
    return quint8(RoundHalfEven(forskel));
}

QString ForfaldsdatoTekst(int dage, double dato) {
    if (dage == 0) return {};
    if (dage == 255) return QStringLiteral("(>%1)").arg(DateToStr(dato + 255));
    return DateToStr(dato + dage);
}

void SaetInklMoms(quint8& flag, bool til) {
    saetHovedBit(flag, 1, til);
}
bool ErInklMoms(quint8 flag) {
    return erHovedBit(flag, 1);
}
void SaetFlagBit2(quint8& flag, bool til) {
    saetHovedBit(flag, 2, til);
}

void SaetEUListe(quint8& flag, int art) {
    // Cleared first, so that going from kind 1 to kind 3 leaves bit 4 set alone and not bits 3 and
    // 4 together.
    for (int bit : {3, 4, 5})
        saetHovedBit(flag, bit, false);
    if (art == 1) saetHovedBit(flag, 3, true);
    if (art == 2) saetHovedBit(flag, 5, true);
    if (art == 3) saetHovedBit(flag, 4, true);
}

int HentEUListe(quint8 flag) {
    if (erHovedBit(flag, 5)) return 2;
    if (erHovedBit(flag, 4)) return 3;
    if (erHovedBit(flag, 3)) return 1;
    return 0;
}

void SaetUdenRykker(quint8& flag, bool til) {
    saetHovedBit(flag, 6, til);
}
bool ErUdenRykker(quint8 flag) {
    return erHovedBit(flag, 6);
}
void SaetWebshopOrdre(quint8& flag, bool til) {
    saetHovedBit(flag, 7, til);
}
bool ErWebshopOrdre(quint8 flag) {
    return erHovedBit(flag, 7);
}

void SaetFlag2Bit0(quint8& udskrevet, bool til) {
    saetHovedBit(udskrevet, 0, til);
}
bool ErFlag2Bit0(quint8 udskrevet) {
    return erHovedBit(udskrevet, 0);
}
void SaetFlag2Bit1(quint8& udskrevet, bool til) {
    saetHovedBit(udskrevet, 1, til);
}
bool ErFlag2Bit1(quint8 udskrevet) {
    return erHovedBit(udskrevet, 1);
}

QString StandardDesignNavn(int formularType) {
    const QStringList& navne = FormularTypeNavne();
    // The last test keeps the index inside the list should it hold fewer than 14 names.
    if (formularType < 1 || formularType > 14 || formularType > navne.size()) return {};
    return QStringLiteral("Standard") + navne[formularType - 1].toLower();
}

} // namespace kvist

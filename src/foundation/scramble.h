#pragma once

#include <QString>
#include <QtGlobal>

namespace kvist {

// The password of a set as the integrity control file stores it: the text as a counted string of
// Windows-1252 bytes (length byte first), padded to an even number of at least 10 bytes, written as
// one group of five decimal digits per pair of bytes (low byte + 256 x high byte + 27431).
//
// A non-empty text shorter than 10 characters is padded with copies of itself; an empty text with
// the digits of the millisecond tick count, so an empty password does not always scramble alike.
// Texts longer than 255 characters are cut to 255.
QString ScrambleText(const QString& text);

// The same with a given tick count for the padding of an empty text.
QString ScrambleText(const QString& text, quint32 tickCount);

// Reads the groups of five characters back into the counted string. A group that is not an integer
// repeats the bytes of the group before it; characters after the last whole group are ignored.
QString UnscrambleText(const QString& scrambled);

} // namespace kvist

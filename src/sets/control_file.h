#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace kvist {

// The set's control file "konti.dat": 16-byte records of four little-endian signed 32-bit integers
// (Konto, Filstoerrelse, Reserve, Version), no header, records one after another.
//
//   Konto -1  the password: its 25 scrambled digits, 1 to 9 in Version, 10 to 18 in Filstoerrelse,
//             19 to 25 in Reserve
//   Konto -2  the file version in Version (5); Filstoerrelse and Reserve repeat the password's
//   Konto n   a Drift or Status account whose posting file exists: Filstoerrelse = that file's size
//             in bytes; Reserve and Version repeat the record before (so the password's Reserve and
//             the version 5)
//
// The file is written after every change of the posting files and compared with them when a set is
// opened and before documents are posted (sets/integrity.h).
inline const QString kKontrolFil = QStringLiteral("konti.dat");
inline constexpr qint32 KontrolfilVersion = 5;
inline constexpr int KontrolRecStoerrelse = 16;
// The password record has room for the scrambled form of at most nine characters.
inline constexpr int MaksAdgangskodeLaengde = 9;

inline constexpr qint32 KontoAdgangskode = -1;
inline constexpr qint32 KontoVersion = -2;

struct TKontrolRec {
    qint32 Konto = 0;
    qint32 Filstoerrelse = 0;
    qint32 Reserve = 0;
    qint32 Version = 0;

    friend bool operator==(const TKontrolRec&, const TKontrolRec&) = default;
};

// The records as bytes, field by field, little-endian.
QByteArray KontrolRecordsTilBytes(const std::vector<TKontrolRec>& records);
// The records of the file's bytes. Throws FileError (Danish, naming the file) when the bytes are not a
// whole number of records.
std::vector<TKontrolRec> KontrolRecordsFraBytes(const QByteArray& bytes, const QString& filnavn = QString());

// The password record of a password of at most nine characters. A longer password would not fit the
// record and could never be typed back: it throws KvistError with a Danish message.
TKontrolRec KontrolPasswordRecord(const QString& adgangskode);
// The password a password record holds. A record whose three fields are 0 holds no scrambled text
// and means no password.
QString AdgangskodeFraKontrolRec(const TKontrolRec& r);

// Reads the records of "konti.dat" of the set folder. Throws FileError when the file cannot be read
// or is damaged; a missing file gives no records.
std::vector<TKontrolRec> LaesKontrolfil(const QString& mappe);

// The password of the set in the folder, from the password record of its control file; empty when
// it has none (or no control file). Throws FileError as LaesKontrolfil does. For the caller alone:
// never shown or logged.
QString KontrolfilensAdgangskode(const QString& mappe);

// Control files of versions 2 to 4 are written anew in version 5 when their set is opened, after
// the user has been offered a backup. True for those versions.
bool KontrolfilSkalOpgraderes(int version);
} // namespace kvist

/*
 * Builds accounting files in memory at fixed byte offsets and puts them on disk. The byte builders
 * turn field values or lines into a QByteArray and touch no file. skrivFil replaces a file's
 * content with such bytes, and tilfoejFil adds to its end, so postings can be added one record at
 * a time.
 */
#pragma once

// Files of a small set built byte by byte from their layouts, for the year-end tests: the chart
// as comma text, posting records of 96 bytes (little-endian; the text a length byte and 40
// Windows-1252 characters), Name=Value files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstring>

#include "common/saetfiler.h"

namespace kvist::test {

struct Post {
    double dato;
    quint32 bilag;
    QString tekst;
    qint32 konto;
    qint64 beloeb;
    qint64 moms = 0;
    quint32 nr = 0;
    quint16 id = 0;
    qint32 sag = 0;
};

inline QByteArray postBytes(const Post& p) {
    // Gaps between the fields, such as bytes 60 to 63, keep this zero fill.
    QByteArray b(96, '\0');
    char* d = b.data();
    qToLittleEndian(p.dato, d + 0);
    qToLittleEndian(p.bilag, d + 8);
    // Cut after the conversion, so the limit counts bytes: the text ends at byte 52 at the latest,
    // before the account at 56.
    const QByteArray t = Ansi(p.tekst).left(40);
    d[12] = static_cast<char>(t.size());
    std::memcpy(d + 13, t.constData(), static_cast<size_t>(t.size()));
    qToLittleEndian(p.konto, d + 56);
    qToLittleEndian(p.beloeb, d + 64);
    qToLittleEndian(p.moms, d + 72);
    qToLittleEndian(p.nr, d + 80);
    qToLittleEndian(p.id, d + 84);
    qToLittleEndian(p.sag, d + 88);
    return b;
}

inline QByteArray tekstBytes(const QStringList& linjer) {
    QByteArray b;
    for (const QString& l : linjer)
        b += Ansi(l) + "\r\n";
    return b;
}

inline void skrivFil(const QString& sti, const QByteArray& bytes) {
    // Opening a file creates no folders, so the part before the last slash is made first.
    QDir().mkpath(sti.left(sti.lastIndexOf(QLatin1Char('/'))));
    QFile f(sti);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// Creates a missing file but not its folder, which must already exist.
inline void tilfoejFil(const QString& sti, const QByteArray& bytes) {
    QFile f(sti);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(bytes);
}

} // namespace kvist::test

namespace kvist::test {

// One 76-byte document header.
struct BilagshovedFelter {
    qint32 fakturanr;
    qint32 id;
    qint64 brutto;
    qint64 saldo;
    qint32 konto;
    quint8 type = 0;
    double dato = 45300;
};

inline QByteArray bilagBytes(const BilagshovedFelter& h) {
    QByteArray b(76, '\0');
    char* d = b.data();
    qToLittleEndian(h.fakturanr, d + 0);
    qToLittleEndian(h.id, d + 4);
    qToLittleEndian(h.dato, d + 12);
    qToLittleEndian(h.dato + 8, d + 20);
    // Whole-number division drops the remainder: 12504 gives 2500.
    qToLittleEndian(h.brutto / 5, d + 28);
    qToLittleEndian(h.brutto, d + 36);
    qToLittleEndian(h.saldo, d + 44);
    qToLittleEndian(100.0, d + 52);
    // Length byte of the currency text, which fills bytes 61 to 63 up to the account.
    d[60] = 3;
    std::memcpy(d + 61, "DKK", 3);
    qToLittleEndian(h.konto, d + 64);
    d[68] = static_cast<char>(h.type);
    return b;
}

} // namespace kvist::test

#pragma once

// An independent reader of a set's files for tests: it reads the bytes by their layouts (field
// offsets, little-endian, Windows-1252) without the program's own readers, so a test can check
// what the program wrote against the formats themselves.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace kvist::test {

// One 96-byte record of a posting file ("<account>.dat", "debkredposter.dat").
struct RaaPostering {
    double Dato = 0;        // 0: day count since 30 December 1899
    quint32 Bilagsnr = 0;   // 8
    QString Tekst;          // 12: length byte + 40 characters
    qint32 Konto = 0;       // 56
    qint64 Beloeb = 0;      // 64
    qint64 Moms = 0;        // 72
    quint32 Nr = 0;         // 80
    quint16 Id = 0;         // 84
    qint32 Sag = 0;         // 88
    bool ReserveNul = true; // the reserved bytes 53-55, 60-63, 86-87, 92-95 are zero
};

// The records of a posting file in file order. ok is false when the file is missing or its size
// is not a whole number of records.
std::vector<RaaPostering> LaesPosteringsfil(const QString& sti, bool* ok = nullptr);

// One 16-byte record of the control file "konti.dat".
struct RaaKontrolpost {
    qint32 Konto = 0, Filstoerrelse = 0, Reserve = 0, Version = 0;
    bool operator==(const RaaKontrolpost&) const = default;
};
std::vector<RaaKontrolpost> LaesKontrolfil(const QString& sti, bool* ok = nullptr);
// The password kept in a control file's password record (its 25 scrambled digits unscrambled).
QString KontrolfilAdgangskode(const RaaKontrolpost& post);

// The integrity check of a set folder, done from the layouts alone: the control file starts with
// its password and version (5) records, every record after them names a Drift or Status account of
// "kontoplan.dat" whose posting file exists with the recorded size, every such account with a
// posting file has a record, the records of the registered files number "AntalPoster" of
// "status.dat", and the amounts of all Drift and Status postings sum to 0. Gives what is wrong, one
// finding a line; empty when the set passes.
QStringList IntegritetsFejl(const QString& mappe);

// The fields of one comma-text line (quoted fields, doubled quotes, blanks between fields).
QStringList Kommafelter(const QString& linje);
// The lines of a Windows-1252 text file with CR LF line ends (the last line end is not a line).
QStringList LaesTekstlinjer(const QString& sti);
// The Name=Value lines of a file, by name.
QMap<QString, QString> LaesNavnVaerdier(const QString& sti);
// A Windows-1252 text as bytes (for comparing with a file).
QByteArray Ansi(const QString& tekst);

// An amount in øre as "%.2n": thousands point and decimal comma ("-1.234,56").
QString Beloebstekst(qint64 oere);

// Every file below a folder, by its path relative to it, with its bytes.
QMap<QString, QByteArray> FilerIMappe(const QString& mappe);

} // namespace kvist::test

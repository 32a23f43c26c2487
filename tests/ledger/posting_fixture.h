#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace kvist::test {

// Builds one 96-byte posting record by hand, byte by byte at the documented offsets, so the tests
// compare the program's reader and writer against the layout rather than against themselves.
struct PostFelter {
    double dato = 0;
    quint32 bilagsnr = 0;
    QByteArray tekst; // Windows-1252 bytes, at most 40
    qint32 konto = 0;
    qint64 beloeb = 0;
    qint64 moms = 0;
    quint32 nr = 0;
    quint16 id = 0;
    qint32 sag = 0;
    char tekstFyld = '\0'; // what stands after the text's last character
};

inline void leBytes(QByteArray& b, int offset, quint64 v, int n) {
    for (int i = 0; i < n; ++i)
        b[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline QByteArray postBytes(const PostFelter& f) {
    QByteArray b(96, '\0');
    quint64 d;
    std::memcpy(&d, &f.dato, 8);
    leBytes(b, 0, d, 8);
    leBytes(b, 8, f.bilagsnr, 4);
    b[12] = static_cast<char>(f.tekst.size());
    for (int i = 0; i < 40; ++i)
        b[13 + i] = i < f.tekst.size() ? f.tekst[i] : f.tekstFyld;
    leBytes(b, 56, static_cast<quint32>(f.konto), 4);
    leBytes(b, 64, static_cast<quint64>(f.beloeb), 8);
    leBytes(b, 72, static_cast<quint64>(f.moms), 8);
    leBytes(b, 80, f.nr, 4);
    leBytes(b, 84, f.id, 2);
    leBytes(b, 88, static_cast<quint32>(f.sag), 4);
    return b;
}

} // namespace kvist::test

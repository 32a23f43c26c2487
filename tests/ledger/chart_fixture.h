#pragma once

#include <QByteArray>
#include <QList>

namespace kvist::test {

// A small chart as the program writes it: Windows-1252 ("Omsætning" has the byte E6), CRLF.
// Tekst, blank and page-break lines, Sum rows with and without a level, an empty line.
inline QList<QByteArray> kontoplanLinjer() {
    return {
        "1000,Oms\xE6tning,Drift,S25,,S,A,\"0,00\",12.000,1",
        "1005,\"Varer og tjenester\",Tekst,,,,,,,1",
        "\"1005,5\",",
        "1010,Vareforbrug,Drift,K25,,,B,\"0,00\",5.000,0",
        "\"1015,5\",\"[Manuelt sideskift]\",",
        "1500,\"Delsum drift\",Sum,,1000,,,\"0,00\",,1,1",
        "1999,\"Resultat f\xF8r skat\",Sum,,1000,,,\"0,00\",,1,3",
        "3000,Egenkapital,Status,,,,,\"0,00\",,1",
        "5000,Bank,Status,,,B,,\"0,00\",,0",
        "",
        "5999,Balance,Sum,,3000,,,\"0,00\"",
    };
}

inline QByteArray kontoplanBytes(const QList<QByteArray>& linjer) {
    QByteArray b;
    for (const QByteArray& l : linjer)
        b += l + "\r\n";
    return b;
}

} // namespace kvist::test

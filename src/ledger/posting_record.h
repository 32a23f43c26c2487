#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace kvist {

// One posting as stored in a posting file: 96 bytes, little-endian, read and written field by field.
//
//  offset size field
//       0    8 Dato      double, days since 30 Dec 1899
//       8    4 Bilagsnr  unsigned 32-bit voucher number, 0 = none
//      12   41 Tekst     length byte + 40 Windows-1252 characters
//      53    3 reserved  zero
//      56    4 Konto     signed 32-bit; account 1..99999, or a debtor/creditor number (unsigned pattern)
//      60    4 reserved  zero
//      64    8 Beloeb    signed 64-bit øre, positive = debit
//      72    8 Moms      signed 64-bit øre, the VAT that belongs to this posting
//      80    4 Nr        unsigned 32-bit serial number
//      84    2 Id        unsigned 16-bit journal-line Id
//      86    2 reserved  zero
//      88    4 Sag       signed 32-bit case number, 0 = none
//      92    4 reserved  zero
struct TPostering {
    static constexpr int Stoerrelse = 96;
    static constexpr int MaksTekst = 40;

    double Dato = 0;
    quint32 Bilagsnr = 0;
    // The text as stored: byte 0 is the length, bytes 1..40 the characters. Bytes past the length
    // carry no meaning, but are kept so a record read and written again keeps its bytes.
    std::array<quint8, 41> TekstRaa{};
    qint32 Konto = 0;
    qint64 Beloeb = 0;
    qint64 Moms = 0;
    quint32 Nr = 0;
    quint16 Id = 0;
    qint32 Sag = 0;

    // The text, decoded from Windows-1252.
    QString tekst() const;
    // Stores a text: cut to 40 characters; characters outside the code page become '?'.
    // The bytes after the text are zeroed.
    void setTekst(const QString& tekst);

    // The bytes of the record exactly as in the file (reserved bytes zero).
    void skriv(char* ud) const;
    static TPostering laes(const char* ind);

    friend bool operator==(const TPostering&, const TPostering&) = default;
};

// Query values that never occur in a stored record.
inline constexpr quint16 AlleId = 0xFFFF; // any Id
inline constexpr qint32 AlleSager = -1;   // any case
inline constexpr qint32 MedSag = -2;      // any record with a case (Sag not 0)

} // namespace kvist

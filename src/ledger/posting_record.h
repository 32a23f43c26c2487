#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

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

// The highest case number. The Sag field keeps a case number's four bytes as they are, so a number
// above 2147483647 reads negative there (the two numbers above it stand for "any case" in the
// readers' case filter).
inline constexpr qint64 MaksSagsnr = 4294967293LL;
// The Sag field of a case number 1..MaksSagsnr given as text (a chooser's answer); none for an
// empty or other text.
std::optional<qint32> SagsfeltAfTekst(const QString& tekst);

// The allocator of posting lists: the standard one's memory (it is not derived from it, which the
// standard library would treat as the standard one), except that a list grown by
// UdvidUdenNulstilling leaves the new records' bytes as the memory holds them, for a reader that
// fills them at once (a hundred megabytes of records are then not cleared just to be overwritten).
namespace detalje {
inline thread_local int t_posterUdenNulstilling = 0;
}
template <typename T> struct TPosteringsAllokator {
    using value_type = T;
    TPosteringsAllokator() noexcept = default;
    template <typename U> TPosteringsAllokator(const TPosteringsAllokator<U>&) noexcept {}
    T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
    template <typename U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        if constexpr (std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>)
            if (detalje::t_posterUdenNulstilling) return;
        ::new (static_cast<void*>(p)) U();
    }
    template <typename U, typename... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <typename U> bool operator==(const TPosteringsAllokator<U>&) const noexcept { return true; }
};

// A list of postings. The list owns its copies.
using TPosteringsListe = std::vector<TPostering, TPosteringsAllokator<TPostering>>;

// Grows the list by n records whose bytes are left as they are: the caller fills every one of them
// (or shrinks the list back) before anything reads them.
inline void UdvidUdenNulstilling(TPosteringsListe& liste, size_t n) {
    struct Vagt {
        Vagt() { ++detalje::t_posterUdenNulstilling; }
        ~Vagt() { --detalje::t_posterUdenNulstilling; }
    } vagt;
    liste.resize(liste.size() + n);
}

// Query values that never occur in a stored record.
inline constexpr quint16 AlleId = 0xFFFF; // any Id
inline constexpr qint32 AlleSager = -1;   // any case
inline constexpr qint32 MedSag = -2;      // any record with a case (Sag not 0)

} // namespace kvist

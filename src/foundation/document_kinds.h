#pragma once

#include <QtGlobal>

namespace kvist {

// The kinds of a document, as the header's Type byte stores them. A new kind is one enumerator
// here and one row of kBilagsarter below; every test of a kind goes through them.
enum class Bilagsart : quint8 {
    Salgsfaktura = 0,    // sales invoice (a sales order while it has no number)
    Salgskreditnota = 1, // sales credit note
    Koebsfaktura = 2,    // purchase invoice (a purchase order while it has no number)
    Koebskreditnota = 3, // purchase credit note
    Tilbud = 12,         // offer: never numbered, never posted
};

// What the program knows of each kind: its side (the purchase side has its own files, ids and
// numbers), whether it is a credit note, whether it is an offer, and the kind the lists show while
// it has no number (-1: shown as itself).
struct TBilagsartErklaering {
    Bilagsart Art;
    bool Koebsside;
    bool Kreditnota;
    bool Tilbud;
    int VistSomOrdre;
};

inline constexpr TBilagsartErklaering kBilagsarter[] = {
    {Bilagsart::Salgsfaktura, false, false, false, 7},
    {Bilagsart::Salgskreditnota, false, true, false, -1},
    {Bilagsart::Koebsfaktura, true, false, false, 11},
    {Bilagsart::Koebskreditnota, true, true, false, -1},
    {Bilagsart::Tilbud, false, false, true, -1},
};

// The declaration of the kind a stored byte names; nullptr for a byte no kind has (a damaged file).
constexpr const TBilagsartErklaering* FindBilagsart(quint8 type) {
    for (const TBilagsartErklaering& e : kBilagsarter)
        if (static_cast<quint8>(e.Art) == type) return &e;
    return nullptr;
}

// The stored byte of a kind, and the kind of a stored byte (a byte no kind has keeps its value, so
// a record read and written again keeps its bytes).
constexpr quint8 BilagsartByte(Bilagsart a) {
    return static_cast<quint8>(a);
}
constexpr Bilagsart BilagsartAf(quint8 type) {
    return static_cast<Bilagsart>(type);
}

} // namespace kvist

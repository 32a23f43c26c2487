// The document kinds: the byte each kind is stored as (the header files' format), what each kind
// is, and that a byte no kind has (a damaged file) keeps its value and is none of them.
#include <gtest/gtest.h>

#include "foundation/document_kinds.h"
#include "foundation/faktura_rec.h"
#include "foundation/record_lists.h"

using namespace kvist;

namespace {

struct Art {
    quint8 byte;
    bool kendt, koeb, kredit, tilbud, faktura, modsat;
    int vistUnummereret; // DokumentArt while the document has no number
};

} // namespace

TEST(BilagsartTest, EachKindByItsStoredByte) {
    // Bytes 7 and 11 are how the lists show an unnumbered invoice of either side, never stored.
    const Art arter[] = {
        {0, true, false, false, false, true, false, 7},   {1, true, false, true, false, false, true, 1},
        {2, true, true, false, false, true, true, 11},    {3, true, true, true, false, false, false, 3},
        {12, true, false, false, true, false, false, 12}, {7, false, false, false, false, false, false, 7},
        {11, false, false, false, false, false, false, 11}, {77, false, false, false, false, false, false, 77},
        {255, false, false, false, false, false, false, 255},
    };
    for (const Art& a : arter) {
        TFakturaRec r;
        r.Type = a.byte;
        SCOPED_TRACE(int(a.byte));
        EXPECT_EQ(FindBilagsart(a.byte) != nullptr, a.kendt);
        EXPECT_EQ(r.erSalgsart(), a.kendt && !a.koeb);
        EXPECT_EQ(r.erKoebsbilag(), a.koeb);
        EXPECT_EQ(r.erKreditnota(), a.kredit);
        EXPECT_EQ(r.erTilbud(), a.tilbud);
        EXPECT_EQ(r.erFaktura(), a.faktura);
        EXPECT_EQ(r.erModsatFortegn(), a.modsat);
        EXPECT_EQ(r.erTilbudEllerOrdre(), a.tilbud || a.faktura);
        EXPECT_EQ(DokumentArt(r), a.vistUnummereret);
        r.Fakturanr = 5;
        EXPECT_EQ(DokumentArt(r), int(a.byte));
        EXPECT_EQ(r.erTilbudEllerOrdre(), a.tilbud);
        // Written and read again, the byte is the same, whatever kind it names.
        const QByteArray bytes = r.tilBytes();
        EXPECT_EQ(quint8(bytes[68]), a.byte);
        EXPECT_EQ(TFakturaRec::laes(bytes).Type, a.byte);
    }
    // The declaration table holds each kind once, by the byte the files have always stored.
    EXPECT_EQ(BilagsartByte(Bilagsart::Salgsfaktura), 0);
    EXPECT_EQ(BilagsartByte(Bilagsart::Salgskreditnota), 1);
    EXPECT_EQ(BilagsartByte(Bilagsart::Koebsfaktura), 2);
    EXPECT_EQ(BilagsartByte(Bilagsart::Koebskreditnota), 3);
    EXPECT_EQ(BilagsartByte(Bilagsart::Tilbud), 12);
    int kendte = 0;
    for (int b = 0; b < 256; ++b)
        if (const TBilagsartErklaering* e = FindBilagsart(quint8(b))) {
            ++kendte;
            EXPECT_EQ(BilagsartByte(e->Art), b);
        }
    EXPECT_EQ(kendte, int(std::size(kBilagsarter)));
    TFakturaRec r;
    r.SaetArt(Bilagsart::Tilbud);
    EXPECT_EQ(r.Type, 12);
    EXPECT_EQ(r.Art(), Bilagsart::Tilbud);
}

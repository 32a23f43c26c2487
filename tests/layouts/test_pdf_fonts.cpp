#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace kvist {
namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Omrids {
    std::vector<FT_Vector> punkter;
    std::vector<char> maerker;
    std::vector<short> konturer;
    FT_Pos fremfoering = 0;
    bool operator==(const Omrids& o) const {
        return fremfoering == o.fremfoering && maerker == o.maerker && konturer == o.konturer &&
               std::equal(punkter.begin(), punkter.end(), o.punkter.begin(), o.punkter.end(),
                          [](const FT_Vector& a, const FT_Vector& b) { return a.x == b.x && a.y == b.y; });
    }
};

// A glyph as Qt's PDF writer takes it: at the face's unit size, hinted.
Omrids enhedsglyf(FT_Face face, FT_UInt glyf) {
    EXPECT_EQ(FT_Load_Glyph(face, glyf, FT_LOAD_NO_BITMAP), 0);
    const FT_Outline& o = face->glyph->outline;
    Omrids r;
    r.punkter.assign(o.points, o.points + o.n_points);
    r.maerker.assign(o.tags, o.tags + o.n_points);
    r.konturer.assign(o.contours, o.contours + o.n_contours);
    r.fremfoering = face->glyph->advance.x;
    return r;
}

struct Skrift {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Skrift() {
        EXPECT_EQ(FT_Init_FreeType(&lib), 0);
        EXPECT_EQ(FT_New_Face(lib, kDejaVu, 0, &face), 0);
    }
    ~Skrift() {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    FT_F26Dot6 enhed() const { return FT_F26Dot6(face->units_per_EM) << 6; }
    FT_Error enhedsstoerrelse() { return FT_Set_Char_Size(face, enhed(), enhed(), 0, 0); }
};

// A request for a face's unit size that finds it already there is answered without FreeType; the
// glyphs read after it must be those a face set up afresh gives, whatever came in between.
TEST(PdfSkrifterTest, UnitSizeRequestsGiveTheGlyphsOfAFreshFace) {
    Skrift reference;
    Skrift s;
    const FT_UInt glyffer[] = {FT_Get_Char_Index(s.face, 'A'), FT_Get_Char_Index(s.face, 0xF8 /* ø */),
                               FT_Get_Char_Index(s.face, '7'), FT_Get_Char_Index(s.face, 0x20AC /* € */)};
    std::vector<Omrids> friske;
    for (FT_UInt g : glyffer) {
        Skrift frisk;
        ASSERT_EQ(frisk.enhedsstoerrelse(), 0);
        friske.push_back(enhedsglyf(frisk.face, g));
    }

    // As Qt embeds a font: the unit size asked for before every glyph.
    for (size_t i = 0; i < std::size(glyffer); ++i) {
        ASSERT_EQ(s.enhedsstoerrelse(), 0);
        EXPECT_EQ(s.face->size->metrics.y_ppem, s.face->units_per_EM);
        EXPECT_TRUE(enhedsglyf(s.face, glyffer[i]) == friske[i]) << "glyf " << i;
    }

    // The size changed past this layer, by another face on the thread, or by a screen size: each
    // time the next unit request must reach FreeType.
    const std::function<void()> imellem[] = {
        [&] { ASSERT_EQ(FT_Set_Pixel_Sizes(s.face, 0, 13), 0); },
        [&] { ASSERT_EQ(reference.enhedsstoerrelse(), 0); ASSERT_EQ(FT_Set_Pixel_Sizes(s.face, 0, 20), 0); },
        [&] { ASSERT_EQ(FT_Set_Char_Size(s.face, 10 << 6, 10 << 6, 96, 96), 0); },
        [&] { FT_Size ny = nullptr; ASSERT_EQ(FT_New_Size(s.face, &ny), 0); ASSERT_EQ(FT_Activate_Size(ny), 0); },
    };
    for (size_t k = 0; k < std::size(imellem); ++k) {
        ASSERT_EQ(s.enhedsstoerrelse(), 0);
        imellem[k]();
        ASSERT_EQ(s.enhedsstoerrelse(), 0);
        EXPECT_EQ(s.face->size->metrics.y_ppem, s.face->units_per_EM) << "tilfælde " << k;
        EXPECT_TRUE(enhedsglyf(s.face, glyffer[k]) == friske[k]) << "tilfælde " << k;
    }

    // A face closed and another opened, perhaps at the same address, starts with no size at all.
    for (int runde = 0; runde < 3; ++runde) {
        ASSERT_EQ(s.enhedsstoerrelse(), 0);
        FT_Done_Face(s.face);
        s.face = nullptr;
        ASSERT_EQ(FT_New_Face(s.lib, kDejaVu, 0, &s.face), 0);
        ASSERT_EQ(s.enhedsstoerrelse(), 0);
        EXPECT_EQ(s.face->size->metrics.y_ppem, s.face->units_per_EM);
        EXPECT_TRUE(enhedsglyf(s.face, glyffer[runde]) == friske[runde]);
    }
}

} // namespace
} // namespace kvist

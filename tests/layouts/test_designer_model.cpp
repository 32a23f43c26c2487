#include <gtest/gtest.h>

#include <functional>

#include "layouts/designer_model.h"

namespace kvist {

namespace {

// A form design with two placed fields: "Dato" at (140, 70) and "Fakturanummer" at (143, 80), at
// 96 pixels per inch and 100 % zoom.
struct DesignerOpstilling {
    DesignerOpstilling() : m(TDesignerTilstand::Formular, 96) {
        TDesign d = NytDesign(TDesignerTilstand::Formular);
        dato = FeltIndeks(TDesignerTilstand::Formular, QStringLiteral("Dato"));
        nr = FeltIndeks(TDesignerTilstand::Formular, QStringLiteral("Fakturanummer"));
        plaser(d.felter[size_t(dato)], 140, 70);
        plaser(d.felter[size_t(nr)], 143, 80);
        m.SaetDesign(d);
        m.SaetZoom(100);
        m.Vaelg(dato);
    }
    static void plaser(TFeltTilstand& f, int x, int y) {
        f.placeret = true;
        f.X = x;
        f.Y = y;
    }
    const TFeltTilstand& felt(int i) const { return m.Design().felter[size_t(i)]; }
    TDesignerModel m;
    int dato = -1, nr = -1;
};

} // namespace

// Every editing command moves or sizes what it should, within the ±2000 mm the spin buttons allow,
// marks the design changed, and is taken back whole by one undo (a drag of many mouse moves too).
TEST(DesignerModelTest, CommandsMoveSizeAlignAndUndoInOneStep) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(TDesignerModel&, int dato)> goer;
        int x, y, fontStr;
        int nrX = 143; // the other field's X afterwards
    };
    const Tilfaelde tilfaelde[] = {
        {"typed position", [](TDesignerModel& m, int f) { m.Flyt(f, 10, 20); }, 10, 20, 10},
        {"beyond the limit", [](TDesignerModel& m, int f) { m.Flyt(f, -2500, 2500); }, -2000, 2000, 10},
        {"Ctrl+Right at 2000 mm",
         [](TDesignerModel& m, int f) {
             m.Flyt(f, 2000, 70);
             m.FlytMed(f, 1, 0);
         },
         2000, 70, 10},
        {"arrow steps", [](TDesignerModel& m, int f) { m.FlytMed(f, -1, 1); }, 139, 71, 10},
        // 1 mm is 3.78 pixels at 96 ppi and 100 %: pixel 40 lies at 10.58 mm, pixel -5 at -1.32 mm.
        {"drag to a part millimetre",
         [](TDesignerModel& m, int f) {
             m.BegyndTraek(f);
             m.TraekTil(f, 300, 300);
             m.TraekTil(f, 40, -5);
         },
         10, -1, 10},
        // Pixel 41 and -3 are where 11 mm and -1 mm are shown (41.57 and -3.78 truncated).
        {"drag to a shown millimetre",
         [](TDesignerModel& m, int f) {
             m.BegyndTraek(f);
             m.TraekTil(f, 41, -3);
         },
         11, -1, 10},
        {"font size", [](TDesignerModel& m, int f) { EXPECT_TRUE(m.SaetFontStr(f, QStringLiteral(" 14 "))); }, 140,
         70, 14},
        {"align left edges", [](TDesignerModel& m, int) { m.JusterTil(TDesignerModel::Kant::Venstre, 5); }, 140, 70,
         10, 140},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        DesignerOpstilling o;
        t.goer(o.m, o.dato);
        EXPECT_EQ(o.felt(o.dato).X, t.x);
        EXPECT_EQ(o.felt(o.dato).Y, t.y);
        EXPECT_EQ(o.felt(o.dato).FontStr, t.fontStr);
        EXPECT_EQ(o.felt(o.nr).X, t.nrX);
        EXPECT_TRUE(o.m.Aendret());
        ASSERT_TRUE(o.m.Fortryd());
        EXPECT_FALSE(o.m.KanFortryde());
        EXPECT_EQ(o.felt(o.dato).X, 140);
        EXPECT_EQ(o.felt(o.dato).Y, 70);
        EXPECT_EQ(o.felt(o.dato).FontStr, 10);
        EXPECT_EQ(o.felt(o.nr).X, 143);
    }
}

// What changes nothing records nothing: an invalid font size, a move to where the field is, an
// alignment beyond the tolerance.
TEST(DesignerModelTest, CommandsThatChangeNothingLeaveNoUndoStep) {
    DesignerOpstilling o;
    for (const char* s : {"12,5", "abc", "0", "", "99999"})
        EXPECT_FALSE(o.m.SaetFontStr(o.dato, QString::fromLatin1(s))) << s;
    o.m.Flyt(o.dato, 140, 70);
    o.m.JusterTil(TDesignerModel::Kant::Venstre, 2);
    EXPECT_FALSE(o.m.KanFortryde());
    EXPECT_FALSE(o.m.Aendret());
}

// A field shown again while it lies beyond the paper comes back to the edge it passed; hiding the
// selected field drops the selection, and the keyboard's next field goes round the placed ones.
TEST(DesignerModelTest, PlacingAndKeyboardSelection) {
    DesignerOpstilling o;
    o.m.Flyt(o.nr, 300, 100); // A4 portrait: 210 × 297 mm
    o.m.Placer(o.nr, false);
    o.m.Placer(o.nr, true);
    EXPECT_EQ(o.felt(o.nr).X, 0);
    EXPECT_EQ(o.felt(o.nr).Y, 100);

    EXPECT_EQ(o.m.NaesteFelt(1), o.nr);
    o.m.Vaelg(o.nr);
    EXPECT_EQ(o.m.NaesteFelt(1), o.dato); // round from the last to the first
    EXPECT_EQ(o.m.NaesteFelt(-1), o.dato);
    o.m.Placer(o.nr, false);
    EXPECT_EQ(o.m.Valgt(), -1);
}

// The screen geometry truncates both ways, and a stored zoom outside 30-200 (0 included, which
// would divide by zero) is brought within; typed zooms outside it are refused.
TEST(DesignerModelTest, ZoomIsClampedAndScaleTruncates) {
    const std::pair<int, int> klamp[] = {{25, 30}, {250, 200}, {0, 30}, {-5, 30}, {30, 30}, {200, 200}, {75, 75}};
    for (auto [ind, ud] : klamp) {
        TDesignerModel m(TDesignerTilstand::Formular, 96);
        m.SaetZoom(ind);
        EXPECT_EQ(m.Zoom(), ud) << ind;
        EXPECT_GT(m.Skala().PxTilMm(1000), 0);
    }
    const std::pair<const char*, int> tekster[] = {{"75", 75},   {"75%", 75}, {"30%", 30}, {"200", 200},
                                                   {"25%", -1},  {"250", -1}, {"abc%", -1}, {"%", -1}};
    for (auto [t, z] : tekster)
        EXPECT_EQ(LaesZoomTekst(QString::fromLatin1(t)), z) << t;

    const TDesignerSkala s{96, 60};
    EXPECT_EQ(s.MmTilPx(210), 476); // 476.2
    EXPECT_EQ(s.PxTilMm(475), 209); // 209.5
    // Every shown whole millimetre reads back as itself, so a sideways drag keeps the height.
    for (int mm = -2000; mm <= 2000; ++mm)
        ASSERT_EQ(s.PxTilMm(s.MmTilPx(mm)), mm) << mm;
    EXPECT_EQ(s.FontStr(10), 6);
}

// The paper is drawn from the elements: each placed text field at its zoomed pixel position and
// font size, with its catalogue index as code; pictures and hidden fields are not among them.
TEST(DesignerModelTest, ElementsAreZoomedPlacedTextFields) {
    DesignerOpstilling o;
    o.m.SaetZoom(200);
    const int grafik = FeltIndeks(TDesignerTilstand::Formular, QStringLiteral("Grafik"));
    o.m.Placer(grafik, true);
    const QList<TDesignElement> l = o.m.Elementer();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].Kode, o.dato);
    EXPECT_EQ(l[0].X, 140 * 96 * 200 / 2540);
    EXPECT_EQ(l[0].Y, 70 * 96 * 200 / 2540);
    EXPECT_EQ(l[0].FontStr, 20);
    EXPECT_EQ(o.m.GrafikNr(grafik), 0);
}

} // namespace kvist

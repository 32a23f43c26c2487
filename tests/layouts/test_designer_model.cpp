#include <gtest/gtest.h>

#include <functional>

#include "foundation/dates.h"
#include "foundation/tables.h"
#include "layouts/design_samples.h"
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
// moves no other field and marks the design changed (a drag of many mouse moves too).
TEST(DesignerModelTest, CommandsMoveAndSizeTheirField) {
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
    }
}

// What changes nothing leaves the design unchanged: an invalid font size, a move to where the field
// is.
TEST(DesignerModelTest, CommandsThatChangeNothingLeaveTheDesignUnchanged) {
    DesignerOpstilling o;
    for (const char* s : {"12,5", "abc", "0", "", "99999"})
        EXPECT_FALSE(o.m.SaetFontStr(o.dato, QString::fromLatin1(s))) << s;
    o.m.Flyt(o.dato, 140, 70);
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

// The commands of the field pop-up, the fixed texts, the label distances and the label option:
// each changes its part of the design, and the same value again changes nothing more.
TEST(DesignerModelTest, OptionFixedTextDistanceAndLabelCommands) {
    using V = TDesignerModel::Listevalg;
    struct Tilfaelde {
        const char* navn;
        TDesignerTilstand tilstand;
        std::function<void(TDesignerModel&, int dato)> goer;
        std::function<void(const TDesign&, int dato)> efter; // checks the change
        std::function<void(TDesignerModel&, int dato)> igen = {}; // the same again: nothing more
    };
    const int fast2 = FeltIndeks(TDesignerTilstand::Formular, QStringLiteral("Fasttekst2"));
    TProeveKilde proeve;
    proeve.etiketter = QStringList(54);
    proeve.etiketter[18] = QStringLiteral("Dato: ");
    proeve.idag = EncodeDate(2026, 3, 2);
    const Tilfaelde tilfaelde[] = {
        {"column off", TDesignerTilstand::Formular, [](TDesignerModel& m, int) { m.SkiftListevalg(V::Rabat); },
         [](const TDesign& d, int) {
             EXPECT_FALSE(d.rabatKol);
             EXPECT_TRUE(d.momsKol);
             EXPECT_FALSE(TDesignerModel::Listeflag(d, V::Rabat));
         }},
        {"location column on", TDesignerTilstand::Formular,
         [](TDesignerModel& m, int) { m.SkiftListevalg(V::Placering); },
         [](const TDesign& d, int) { EXPECT_TRUE(d.locationKol); }},
        {"totals, titles, lines, decimal separator", TDesignerTilstand::Formular,
         [](TDesignerModel& m, int) {
             for (V v : {V::Sum, V::KolTitler, V::Linier, V::DecSep})
                 m.SkiftListevalg(v);
         },
         [](const TDesign& d, int) { EXPECT_TRUE(d.sum && d.kolTitler && d.linier && d.decSep); }},
        {"field flags", TDesignerTilstand::Formular,
         [](TDesignerModel& m, int f) {
             m.SkiftFeltflag(f, TDesignerModel::Feltflag::Gentag);
             m.SkiftFeltflag(f, TDesignerModel::Feltflag::ExclText);
             m.SkiftFeltflag(f, TDesignerModel::Feltflag::FixRightEdge);
         },
         [](const TDesign& d, int f) {
             const TFeltTilstand& t = d.felter[size_t(f)];
             EXPECT_TRUE(t.Gentag && t.ExclText && t.FixRightEdge);
         }},
        {"fixed text of two languages placed", TDesignerTilstand::Formular,
         [](TDesignerModel& m, int) {
             m.SaetFastTekster(2, {QStringLiteral("\"Tak for handlen\",\"[#Firmanavn]\""), QStringLiteral("Thanks")});
         },
         [fast2](const TDesign& d, int) {
             EXPECT_TRUE(d.felter[size_t(fast2)].placeret);
             EXPECT_EQ(FastTekst(d, 2, 0), "\"Tak for handlen\",\"[#Firmanavn]\"");
             EXPECT_EQ(FastTekst(d, 2, 1), "Thanks");
             EXPECT_EQ(FastTekst(d, 1, 0), "");
         },
         [](TDesignerModel& m, int) {
             m.SaetFastTekster(2, {QStringLiteral("\"Tak for handlen\",\"[#Firmanavn]\""), QStringLiteral("Thanks")});
         }},
        {"label distances within the spin range", TDesignerTilstand::Etiketark,
         [](TDesignerModel& m, int) { m.SaetEtiketafstand(70, 2500); },
         [](const TDesign& d, int) {
             EXPECT_EQ(d.horisontalAfst, "70");
             EXPECT_EQ(d.vertikalAfst, "2000");
         },
         [](TDesignerModel& m, int) { m.SaetEtiketafstand(70, 2000); }},
        // The samples follow: without labels "Dato" shows only the date.
        {"field labels off", TDesignerTilstand::Formular, [](TDesignerModel& m, int) { m.AnvendFeltetiketter(false); },
         [&proeve](const TDesign& d, int f) {
             EXPECT_FALSE(d.etiket);
             for (const TFeltTilstand& t : d.felter)
                 ASSERT_TRUE(t.ExclText);
             EXPECT_EQ(Feltproeve(d, f, proeve), DateToStr(proeve.idag));
         }},
        {"field labels off and on again", TDesignerTilstand::Formular,
         [](TDesignerModel& m, int f) {
             m.SkiftFeltflag(f, TDesignerModel::Feltflag::ExclText);
             m.AnvendFeltetiketter(false);
             m.AnvendFeltetiketter(true);
         },
         [&proeve](const TDesign& d, int f) {
             EXPECT_TRUE(d.etiket);
             for (const TFeltTilstand& t : d.felter)
                 ASSERT_FALSE(t.ExclText);
             EXPECT_EQ(Feltproeve(d, f, proeve), "Dato: " + DateToStr(proeve.idag));
         }},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        DesignerOpstilling o;
        TDesign start = NytDesign(t.tilstand);
        if (t.tilstand == TDesignerTilstand::Formular) start = o.m.Design();
        start.etiket = true;
        start.felter[0].ExclText = false;
        SaetFastTekst(start, 2, 0, QStringLiteral("Gammel"));
        TDesignerModel m(t.tilstand, 96);
        m.SaetDesign(start);
        t.goer(m, o.dato);
        t.efter(m.Design(), o.dato);
        EXPECT_TRUE(m.Aendret());
        const QStringList efter = DesignLinjer(m.Design(), 2, globals().FormularMappe);
        if (t.igen) {
            t.igen(m, o.dato);
            EXPECT_EQ(DesignLinjer(m.Design(), 2, globals().FormularMappe), efter);
        }
    }
}

} // namespace kvist

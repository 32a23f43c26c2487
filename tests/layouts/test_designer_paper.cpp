/*
 * Draws the designer's paper, and single fields, into off-screen images to check that the cache of
 * laid-out field texts changes the cost of drawing and not its result. A reference is drawn
 * without the cache, then the same content through it, and the pixels and field rectangles must be
 * equal. The cache's running count of layouts made tells reuse from rebuilding. Ending a frame
 * drops the layouts that frame did not draw, so the order of drawing and ending matters to the
 * counts.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <functional>

#include "foundation/comma_text.h"
#include "layouts/design_samples.h"
#include "layouts/designer_model.h"
#include "layouts/designer_paper.h"
#include "layouts/layout_file.h"
#include "layouts/layout_folders.h"
#include "layouts/render.h"

namespace kvist {

namespace {

// The standard invoice with its samples in the designer's engine.
struct StandardfakturaPaaPapir {
    StandardfakturaPaaPapir() : model(TDesignerTilstand::Formular, 96) {
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), mapper.program() + "etiket.dat");
        const QString fil = mapper.formularer() + "Standardfaktura.fds";
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), fil);
        // The load reads the copy made just above, from the folders that mapper owns.
        model.SaetDesign(LoadDesignFile(fil, TDesignerTilstand::Formular, false, TSaetBetaling{}, mapper.formularer()));
        LaesProeveTekster(proeve);
        tegning.gitter = true;
        // The lambda holds this, so copies of tegning still read proeve in the original struct,
        // which must outlive them.
        tegning.indhold = [this](const TDesign& d, int felt) {
            return Feltproeve(d, felt, proeve, 60).split(QLatin1Char('\n'));
        };
    }
    // The paper drawn with the elements (changed by aendr) into a fresh image, clipped to klip when
    // it is given, as a window's damaged region clips its painter.
    QImage tegn(const TPapirTegning& t, const std::function<void(TDesignElement&)>& aendr,
                QRect klip = {}) const {
        // The size follows the model's zoom, so images are comparable only when drawn at the same
        // zoom.
        QImage img(DesignerPapirStoerrelse(model), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::lightGray);
        QPainter p(&img);
        if (!klip.isEmpty()) p.setClipRect(klip);
        QList<std::pair<int, QRect>> rekter;
        TegnPapirGrund(p, model, t, rekter);
        QList<TDesignElement> elementer = model.Elementer(t.indhold);
        if (aendr)
            for (TDesignElement& e : elementer)
                aendr(e);
        TegnDesignerElementer(p, elementer, model.Valgt(), rekter, t);
        // Painting has to be finished before the image is handed out.
        p.end();
        // Closes the cache's frame only after the last text is drawn, since layouts not used by
        // then are dropped.
        if (t.tekster) t.tekster->AfslutBillede();
        rekterSidst = rekter;
        return img;
    }

    test::LayoutMapper mapper;
    TDesignerModel model;
    TProeveKilde proeve;
    TPapirTegning tegning;
    // Left by the latest tegn, which is const, and overwritten by the next call; copy it to
    // compare two drawings.
    mutable QList<std::pair<int, QRect>> rekterSidst;
};

} // namespace

TEST(DesignerPaperTest, KeptTextLayoutsDrawThePaperPixelForPixel) {
    StandardfakturaPaaPapir s;
    s.model.Vaelg(FeltIndeks(TDesignerTilstand::Formular, QStringLiteral("Fakturanummer")));
    ASSERT_GE(s.model.Valgt(), 0);
    // Guards against a comparison that would pass on a nearly empty paper.
    ASSERT_GT(s.model.Elementer().size(), 10);
    struct Variant {
        const char* navn;
        std::function<void(TDesignElement&)> aendr;
    };
    // An empty function leaves the elements as the model gives them.
    const Variant varianter[] = {
        {"as stored", {}},
        {"underlined", [](TDesignElement& e) { e.FontUnd = true; }},
        {"bold italic, right-aligned",
         [](TDesignElement& e) {
             e.FontFed = e.FontKur = true;
             e.Hoejrestillet = true;
             e.Bredde = 250;
         }},
    };
    for (const int zoom : {30, 100, 200}) {
        s.model.SaetZoom(zoom);
        for (const Variant& v : varianter) {
            SCOPED_TRACE(testing::Message() << v.navn << " at " << zoom << " %");
            // tekster is not set in the shared tegning, so this reference is drawn without a
            // cache.
            TPapirTegning uden = s.tegning;
            const QImage forventet = s.tegn(uden, v.aendr);
            const auto forventedeRekter = s.rekterSidst;
            // New for each zoom and variant, so no layout from an earlier round can be reused.
            TFeltTekstCache cache;
            TPapirTegning med = s.tegning;
            med.tekster = &cache;
            // The first frame lays the texts out, the second draws from what was kept.
            EXPECT_TRUE(s.tegn(med, v.aendr) == forventet);
            const int lagt = cache.Opbygninger();
            EXPECT_TRUE(s.tegn(med, v.aendr) == forventet);
            EXPECT_EQ(s.rekterSidst, forventedeRekter);
            // An unchanged count shows that the second frame laid out nothing.
            EXPECT_EQ(cache.Opbygninger(), lagt);

            // Only a damaged area redrawn: the same pixels inside it, every field's rectangle given.
            const QRect omraade(forventet.width() / 3, forventet.height() / 5, 160, 240);
            // The area goes both to the drawing code and to the painter's clip; outside it the
            // fresh image stays light grey, so only the inside is compared.
            med.omraade = omraade;
            const QImage del = s.tegn(med, v.aendr, omraade);
            EXPECT_TRUE(del.copy(omraade) == forventet.copy(omraade));
            EXPECT_EQ(s.rekterSidst, forventedeRekter);
        }
    }
}

TEST(DesignerPaperTest, AKeptLayoutIsMadeAnewWhenTextFontSizeOrZoomChange) {
    TDesignerModel model(TDesignerTilstand::Formular, 96);
    const int nr = FeltIndeks(TDesignerTilstand::Formular, QStringLiteral("Fakturanummer"));
    TDesign d = NytDesign(TDesignerTilstand::Formular);
    TFeltTilstand& f = d.felter[size_t(nr)];
    f.placeret = true;
    f.X = 20;
    f.Y = 15;
    f.FontNavn = QStringLiteral("DejaVu Sans");
    f.FontStr = 12;
    model.SaetDesign(d);
    model.SaetZoom(100);
    const TDesignerModel::IndholdFn indhold = [](const TDesign&, int) {
        return QStringList{QStringLiteral("Faktura"), QStringLiteral("Nr. 1043 Æøå")};
    };
    // Reads the field at the model's current zoom; an empty list gives a default element instead
    // of calling first() on nothing.
    const auto element = [&model, &indhold] {
        const QList<TDesignElement> l = model.Elementer(indhold);
        return l.isEmpty() ? TDesignElement{} : l.first();
    };
    const TDesignElement grund = element();
    ASSERT_EQ(grund.FontStr, 12);

    struct Aendring {
        const char* navn;
        std::function<TDesignElement()> element;
        // True when the change must cost a new layout, false when the kept one must serve.
        bool nytLayout;
    };
    const auto med = [&grund](const std::function<void(TDesignElement&)>& aendr) {
        // Captures copies, because the function passed in is a temporary that is gone when the
        // table's entries are called.
        return [grund, aendr] {
            TDesignElement e = grund;
            aendr(e);
            return e;
        };
    };
    const Aendring aendringer[] = {
        {"nothing", med([](TDesignElement&) {}), false},
        {"text", med([](TDesignElement& e) {
             e.Tekst = SkrivKommatekst({"Faktura", "Nr. 1044 Æøå"});
         }),
         true},
        {"text with a line break", med([](TDesignElement& e) {
             e.Tekst = SkrivKommatekst({"Faktura\nkopi", "Nr."});
         }),
         true},
        {"font", med([](TDesignElement& e) { e.FontNavn = QStringLiteral("DejaVu Serif"); }), true},
        {"size", med([](TDesignElement& e) { e.FontStr = 14; }), true},
        {"bold", med([](TDesignElement& e) { e.FontFed = true; }), true},
        {"italic", med([](TDesignElement& e) { e.FontKur = true; }), true},
        {"underline", med([](TDesignElement& e) { e.FontUnd = true; }), true},
        {"zoom",
         [&model, &element] {
             // The one row that asks the model again: the element is fetched at 150 % and the zoom
             // then put back to 100.
             model.SaetZoom(150);
             const TDesignElement e = element();
             model.SaetZoom(100);
             return e;
         },
         true},
        {"colour", med([](TDesignElement& e) { e.Farve = 0x0000C0; }), false},
        {"position", med([](TDesignElement& e) { e.X += 33, e.Y += 7; }), false},
        {"right-aligned in a box", med([](TDesignElement& e) { e.Hoejrestillet = true, e.Bredde = 300; }),
         false},
    };
    const auto tegn = [](const TDesignElement& e, TFeltTekstCache* cache, QRect& rekt) {
        QImage img(500, 200, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        // Without a cache the lines are drawn directly, which gives the reference picture and
        // rectangle.
        rekt = cache ? cache->Tegn(p, e) : TegnElementLinjer(p, e);
        return img;
    };
    for (const Aendring& a : aendringer) {
        SCOPED_TRACE(a.navn);
        TFeltTekstCache cache;
        QRect rekt;
        tegn(grund, &cache, rekt);
        // The unchanged element has cost one layout, the base for the count below.
        ASSERT_EQ(cache.Opbygninger(), 1);
        const TDesignElement ny = a.element();
        QRect forventetRekt;
        const QImage forventet = tegn(ny, nullptr, forventetRekt);
        EXPECT_TRUE(tegn(ny, &cache, rekt) == forventet);
        EXPECT_EQ(rekt, forventetRekt);
        // For "text" the count goes from 1 to 2; for "colour" it stays at 1, though the pixels
        // must still match the new colour.
        EXPECT_EQ(cache.Opbygninger(), a.nytLayout ? 2 : 1);
        if (a.nytLayout) {
            // The first text is still kept, and found again.
            tegn(grund, &cache, rekt);
            // No frame was ended in between, so both layouts are still there and the count stays
            // at 2.
            EXPECT_EQ(cache.Opbygninger(), 2);
        }
    }
}

TEST(DesignerPaperTest, LayoutsNoLongerDrawnAreDroppedAfterTheFrame) {
    // Only counts are checked here, so the image is not filled.
    QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    TFeltTekstCache cache;
    TDesignElement e;
    e.FontNavn = QStringLiteral("DejaVu Sans");
    e.FontStr = 10;
    // The texts "0" to "299" give 300 different layouts within one frame.
    for (int i = 0; i < 300; ++i) {
        e.Tekst = QString::number(i);
        cache.Tegn(p, e);
    }
    cache.AfslutBillede();
    EXPECT_EQ(cache.Antal(), 300);
    // A frame that draws only one of them keeps that one.
    e.Tekst = QStringLiteral("7");
    cache.Tegn(p, e);
    cache.AfslutBillede();
    // The other 299 were not drawn in this frame and are gone.
    EXPECT_EQ(cache.Antal(), 1);
    cache.Tegn(p, e);
    // The count is of layouts made, not kept: dropping does not lower it, and 300 shows that "7"
    // was reused in both later frames.
    EXPECT_EQ(cache.Opbygninger(), 300);
}

} // namespace kvist

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "foundation/colours.h"
#include "foundation/controls/bar_chart.h"
#include "foundation/controls/display_controls.h"

using namespace kvist;

namespace {

// A control painted into an image of its own size.
template <class W> QImage male(W& w) {
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// A header bar that counts its paintings.
class TaelleBar : public TTextBar {
public:
    using TTextBar::TTextBar;
    int malinger = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ++malinger;
        TTextBar::paintEvent(e);
    }
};

} // namespace

TEST(FarverTest, MoerkereLysereOgBlanding) {
    EXPECT_EQ(DarkenColor(QColor(100, 20, 5), 30), QColor(70, 0, 0));
    EXPECT_EQ(LightenColor(QColor(240, 100, 255), 30), QColor(255, 130, 255));
    // (w x c1 + (255 - w) x c2) shr 8 per channel.
    EXPECT_EQ(BlendColors(QColor(255, 0, 100), QColor(0, 255, 200), 255), QColor(254, 0, 99));
    EXPECT_EQ(BlendColors(QColor(255, 0, 100), QColor(0, 255, 200), 0), QColor(0, 254, 199));
    EXPECT_EQ(BlendColors(QColor(200, 200, 200), QColor(100, 100, 100), 128), QColor(149, 149, 149));
    // A colour given by name is taken by its RGB value.
    EXPECT_EQ(DarkenColor(QColor(Qt::white), 5), QColor(250, 250, 250));
    EXPECT_EQ(DarkenColor(QColor::fromHsv(0, 255, 255), 10), QColor(245, 0, 0));
}

TEST(SChartTest, YLabelStep) {
    EXPECT_DOUBLE_EQ(TSChart::YLabelStep(1234, 5), 250);
    EXPECT_NEAR(TSChart::YLabelStep(0.7, 5), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(TSChart::YLabelStep(100, 10), 10);  // 10 stays 10
    EXPECT_DOUBLE_EQ(TSChart::YLabelStep(210, 10), 25);  // 21 -> 25
    EXPECT_DOUBLE_EQ(TSChart::YLabelStep(260, 10), 50);  // 26 -> 50
    EXPECT_DOUBLE_EQ(TSChart::YLabelStep(49, 10), 5);    // 4.9 -> 49 -> 50, scaled back
    EXPECT_DOUBLE_EQ(TSChart::YLabelStep(0, 5), 1);      // nothing to scale
    EXPECT_EQ(TSChart::YLabelTekst(12500, 2500), "12.500");
    EXPECT_EQ(TSChart::YLabelTekst(0.2, 0.2), "0,2");
}

TEST(SChartTest, OpstillingAfSoejler) {
    // 200 pixels, margin 5, labels 30 wide: a plot of 156 pixels; 12 bars of 8.
    EXPECT_EQ(TSChart::SoejleBredde(200 - 2 * 7 - 30, 12), 8);
    TSChart c;
    EXPECT_EQ(c.size(), QSize(200, 100));
    c.resize(400, 200);
    for (int i = 1; i <= 12; ++i)
        c.AddValue(QString::number(i), i * 100.0);
    EXPECT_DOUBLE_EQ(c.MaxValue(), 1200);
    const TSChart::Opstilling o = c.Beregn();
    EXPECT_EQ(o.M, 7);
    EXPECT_EQ(o.plotBredde, 400 - 14 - o.labelBredde);
    EXPECT_EQ(o.soejleBredde, o.plotBredde / 12 - 5);
    EXPECT_EQ(o.yAkseX, 7 + o.labelBredde);
    EXPECT_EQ(o.xAkseY, 200 - 7 - o.h);
    EXPECT_EQ(o.soejlerTegnet, 12);
    EXPECT_GT(o.n, 0);
    // The scale leaves room above the largest bar: n / (n + 2) of the plot height.
    EXPECT_NEAR(1200 * o.skala, double(o.P) * o.n / (o.n + 2), 1e-9);
    // Too many bars for the width: 1 pixel each, only the first W div 6.
    for (int i = 0; i < 200; ++i)
        c.AddValue("x", 1);
    const TSChart::Opstilling smal = c.Beregn();
    EXPECT_EQ(smal.soejleBredde, 1);
    EXPECT_EQ(smal.soejlerTegnet, smal.plotBredde / 6);
    c.Clear();
    EXPECT_TRUE(c.Data().empty());
    EXPECT_DOUBLE_EQ(c.MaxValue(), 0);
}

TEST(SChartTest, SoejlenMalesISinFarveFraXAksen) {
    TSChart c;
    c.resize(300, 200);
    c.SetBarColor(QColor(10, 200, 30));
    c.SetShowHorzBars(false);
    c.SetShowHorzLines(false);
    c.AddValue("Januar", 100);
    c.AddValue("Februar", 0);
    const TSChart::Opstilling o = c.Beregn();
    const QImage img = male(c);
    const int x = o.yAkseX + 6 + o.soejleBredde / 2;
    const int top = o.xAkseY - int(std::lround(100 * o.skala));
    EXPECT_EQ(QColor(img.pixel(x, o.xAkseY - 1)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(img.pixel(x, top + 1)), QColor(10, 200, 30));
    EXPECT_NE(QColor(img.pixel(x, top - 2)), QColor(10, 200, 30));
    // The second bar is 0: nothing over the axis.
    const int x2 = x + o.soejleBredde + 5;
    EXPECT_NE(QColor(img.pixel(x2, o.xAkseY - 1)), QColor(10, 200, 30));
    // The axes are black.
    EXPECT_EQ(QColor(img.pixel(o.yAkseX, o.xAkseY - 5)), QColor(Qt::black));
}

TEST(SChartTest, LavtDiagramGiverPladsUdenTekstOverTekst) {
    // A low chart gives way (title first, then the bar captions' second line, then the captions)
    // and never lays text over text or a plot below 0, from the smallest window up.
    const QStringList foersteTekst = {"Januar", "Uge 1"};
    for (const QString& tekst : foersteTekst) {
        for (const int hoejde : {12, 24, 30, 36, 44, 52, 60, 80, 300}) {
            SCOPED_TRACE(tekst.toStdString() + " i " + std::to_string(hoejde) + " pixels");
            TSChart c;
            c.resize(400, hoejde);
            c.SetCaption("Konto 1000-1999, debet netto pr. måned");
            for (int i = 0; i < 12; ++i)
                c.AddValue(i == 0 ? tekst : QString::number(i), 100.0 * (i + 1));
            const TSChart::Opstilling o = c.Beregn();
            EXPECT_GE(o.P, 0);
            const QRect plot(0, o.M + o.captionBaand, c.width(), o.P);
            EXPECT_EQ(o.xAkseY, plot.top() + o.P);
            EXPECT_FALSE(o.titel.intersects(o.soejletekster));
            EXPECT_FALSE(o.titel.intersects(plot));
            if (!o.soejletekster.isEmpty()) {
                EXPECT_GT(o.soejletekster.top(), o.xAkseY);
                EXPECT_LE(o.soejletekster.bottom(), c.height() - 1);
            }
            // Roomy, everything shows; the program's lowest chart keeps only its bars.
            if (hoejde <= 24) EXPECT_TRUE(o.titel.isEmpty());
            if (hoejde == 300) {
                EXPECT_FALSE(o.titel.isEmpty());
                EXPECT_EQ(o.soejletekster.height(), tekst.contains(' ') ? 2 * o.h : o.h);
            }
        }
        // At the height that keeps the title, the title, a readable plot and all the bar captions;
        // a pixel lower the title is the first to go, the plot staying readable.
        TSChart c;
        c.SetCaption("Konto 1000-1999, debet netto pr. måned");
        c.AddValue(tekst, 100);
        for (const int mindre : {0, 1}) {
            SCOPED_TRACE(tekst.toStdString() + (mindre ? ", a pixel lower" : ", at the height"));
            c.resize(400, c.HoejdeMedTitel() - mindre);
            const TSChart::Opstilling o = c.Beregn();
            EXPECT_EQ(o.titel.isEmpty(), mindre == 1);
            EXPECT_GE(o.P, TSChart::LaesbartPlot(o.h));
            EXPECT_EQ(o.soejletekster.height(), tekst.contains(' ') ? 2 * o.h : o.h);
        }
    }
}

TEST(TextBarTest, TekstrektangelOgStoerrelse) {
    TTextBar bar;
    EXPECT_EQ(bar.size(), QSize(65, 17));
    bar.resize(100, 20);
    // bsNone and no margins: 1 pixel from the edge.
    EXPECT_EQ(bar.TekstRekt(), QRect(1, 1, 98, 18));
    bar.SetMargenHorz(3);
    bar.SetMargenVert(2);
    bar.SetBorderStyle(TBorderStyle::bsLine);
    EXPECT_EQ(bar.TekstRekt(), QRect(6, 5, 88, 10));
    TLabel3DBorder lbl("Tekst");
    lbl.SetAutoSize(false);
    lbl.resize(100, 20);
    // The label leaves 2 pixels more, bsNone too: 3 from the edge.
    EXPECT_EQ(lbl.TekstRekt(), QRect(3, 3, 94, 14));
}

TEST(TextBarTest, BaggrundOgRamme) {
    TTextBar bar("Overskrift", nullptr);
    bar.resize(80, 20);
    bar.SetColor(QColor(0, 0, 200));
    QImage img = male(bar);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(0, 0, 200));
    // Lines from the bottom up, each lightened by the degree.
    bar.SetGrading(TGrading::grStandard);
    bar.SetGradingDegree(5);
    img = male(bar);
    EXPECT_EQ(QColor(img.pixel(70, 19)), QColor(0, 0, 200));
    EXPECT_EQ(QColor(img.pixel(70, 18)), QColor(5, 5, 205));
    EXPECT_EQ(QColor(img.pixel(70, 0)), QColor(95, 95, 255));
    // Transparent: nothing behind the text.
    bar.SetTransparent(true);
    img = male(bar);
    EXPECT_EQ(QColor(img.pixel(79, 0)), QColor(Qt::magenta));
    bar.SetTransparent(false);
    bar.SetGrading(TGrading::grNone);
    bar.SetBorderStyle(TBorderStyle::bsLine);
    bar.SetBorderColor(QColor(1, 2, 3));
    img = male(bar);
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(1, 2, 3));
    EXPECT_EQ(QColor(img.pixel(79, 19)), QColor(1, 2, 3));
    // Corner marks: 5 pixels from each corner, not past them.
    bar.SetBorderStyle(TBorderStyle::bsField);
    img = male(bar);
    EXPECT_EQ(QColor(img.pixel(4, 0)), QColor(1, 2, 3));
    EXPECT_EQ(QColor(img.pixel(6, 0)), QColor(0, 0, 200));
}

TEST(TextBarTest, KantfarveMalerKunHvorDenSes) {
    struct Tilfaelde {
        TBorderStyle stil;
        bool males;
    } tabel[] = {{TBorderStyle::bsLight, false}, {TBorderStyle::bsNone, false}, {TBorderStyle::bsField, true},
                 {TBorderStyle::bsDot, true},    {TBorderStyle::bsLine, true}};
    for (const auto& t : tabel) {
        TaelleBar bar("x", nullptr);
        bar.SetBorderStyle(t.stil);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        QApplication::processEvents();
        bar.malinger = 0;
        bar.SetBorderColor(Qt::red);
        QApplication::processEvents();
        EXPECT_EQ(bar.malinger > 0, t.males) << int(t.stil);
        // A new caption always shows.
        bar.malinger = 0;
        bar.SetCaption("y");
        QApplication::processEvents();
        EXPECT_GT(bar.malinger, 0);
    }
}

TEST(Label3DBorderTest, AutoSizeHoejrestilletBeholderHoejreKant) {
    TLabel3DBorder lbl("Kort");
    const QSize tekst = lbl.fontMetrics().size(Qt::TextShowMnemonic, "Kort");
    EXPECT_EQ(lbl.size(), tekst + QSize(6, 6));
    lbl.SetAlignment(Qt::AlignRight);
    lbl.setGeometry(100, 10, lbl.width(), lbl.height());
    const int hoejre = lbl.geometry().right();
    lbl.SetCaption("En meget længere tekst");
    EXPECT_EQ(lbl.geometry().right(), hoejre);
    EXPECT_GT(lbl.width(), tekst.width() + 6);
}

TEST(PaperTest, StoerrelseGitterOgSkygge) {
    TPaper p;
    EXPECT_EQ(p.size(), QSize(210, 290));
    EXPECT_EQ(p.PaperWidth(), 210);
    p.SetShadowWidth(4);
    EXPECT_EQ(p.PaperWidth(), 206);
    EXPECT_EQ(p.PaperHeight(), 286);
    p.SetPaperWidth(300);
    EXPECT_EQ(p.width(), 304);
    EXPECT_EQ(p.PaperWidth(), 300);
    p.SetPaperHeight(100);
    EXPECT_EQ(p.height(), 104);
    // Grid size only above 0; shadow never negative.
    p.SetGridSize(0);
    EXPECT_DOUBLE_EQ(p.GridSize(), 8);
    p.SetGridSize(-2);
    EXPECT_DOUBLE_EQ(p.GridSize(), 8);
    p.SetGridSize(2.5);
    EXPECT_DOUBLE_EQ(p.GridSize(), 2.5);
    p.SetShadowWidth(-1);
    EXPECT_EQ(p.ShadowWidth(), 4);

    p.SetGridSize(10);
    p.SetShowGrid(true);
    p.SetPaperColor(Qt::white);
    const QImage img = male(p);
    // The shadow right of the paper, the paper's frame, the grid dots.
    EXPECT_EQ(QColor(img.pixel(302, 50)), QColor(59, 59, 59));
    EXPECT_EQ(QColor(img.pixel(0, 50)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(20, 20)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(25, 20)), QColor(Qt::white));
}

TEST(PaperTest, PiletasterBliverIPapiret) {
    QWidget vindue;
    auto* p = new TPaper(&vindue);
    auto* anden = new TPaper(&vindue);
    anden->move(220, 0);
    vindue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindue));
    p->setFocus();
    QTest::keyClick(p, Qt::Key_Right);
    QTest::keyClick(p, Qt::Key_Down);
    EXPECT_TRUE(p->hasFocus());
}

TEST(ResizeCornerTest, StaarINederstTilHoejreOgMalerPrikker) {
    QWidget vindue;
    vindue.resize(200, 100);
    auto* hjoerne = new TResizeCorner(&vindue);
    EXPECT_EQ(hjoerne->size(), QSize(12, 12));
    EXPECT_EQ(hjoerne->pos(), QPoint(188, 88));
    vindue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindue));
    vindue.resize(300, 150);
    QApplication::processEvents();
    EXPECT_EQ(hjoerne->pos(), QPoint(288, 138));
    QImage img(12, 12, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    hjoerne->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor skygge = hjoerne->palette().color(QPalette::Dark);
    for (const QPoint d : {QPoint(8, 0), QPoint(8, 4), QPoint(8, 8), QPoint(4, 4), QPoint(4, 8), QPoint(0, 8)})
        EXPECT_EQ(QColor(img.pixel(d)).rgb(), skygge.rgb()) << d.x() << "," << d.y();
    EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(Qt::magenta));
}

/*
 * Paints the designer's paper in layers and collects the rectangle where each drawn field landed.
 * TegnDesignerPapir lets TegnPapirGrund paint shadow, sheet, grid and pictures, then
 * TegnDesignerElementer the text boxes, both appending to one list. The cache's Tegn and Rekt go
 * through hent, which shapes a text on first use and marks its layout as used in the current
 * frame. AfslutBillede drops layouts by that mark and moves on to the next frame, so it has to
 * come after all drawing of the frame.
 */
#include "layouts/designer_paper.h"

#include <QBrush>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "foundation/comma_text.h"
#include "layouts/render.h"

namespace kvist {

size_t qHash(const TFeltTekstCache::Noegle& n, size_t seed) {
    return qHashMulti(seed, n.tekst, n.fontNavn, n.fontStr, n.stil, n.dpiX, n.dpiY);
}

// The reference points into the hash and holds only until a later call inserts or erases a layout.
// Tegn and Rekt are done with it before they return.
const TFeltTekstCache::Layout& TFeltTekstCache::hent(QPaintDevice* enhed, const TDesignElement& e) {
    // The style flags are packed into one number: bold and underlined gives 1 + 4 = 5. Without a
    // device the resolution is 0, which keeps such a layout apart from those of real devices.
    const Noegle n{e.Tekst,
                   e.FontNavn,
                   e.FontStr,
                   (e.FontFed ? 1 : 0) | (e.FontKur ? 2 : 0) | (e.FontUnd ? 4 : 0),
                   enhed ? enhed->logicalDpiX() : 0,
                   enhed ? enhed->logicalDpiY() : 0};
    auto it = m_layouts.find(n);
    if (it == m_layouts.end()) {
        Layout l;
        l.font = ElementSkrift(e);
        const QFontMetrics fm(l.font, enhed);
        l.hoejde = fm.height();
        l.ascent = fm.ascent();
        QTextOption valg;
        valg.setWrapMode(QTextOption::NoWrap);
        for (const QString& tekst : LeesKommatekst(e.Tekst)) {
            Linje linje;
            linje.tekst = tekst;
            linje.bredde = fm.horizontalAdvance(tekst);
            l.bredde = std::max(l.bredde, linje.bredde);
            // Underlined lines are drawn as text each time: the painter places the underline of
            // kept glyphs a pixel differently from that of a drawn text. So are lines with a
            // character that would end a laid-out line.
            linje.somTekst = l.font.underline() || std::any_of(tekst.cbegin(), tekst.cend(), [](QChar c) {
                                 return c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
                                        c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
                             });
            // An empty line gets no glyphs but is still added to linjer, so it takes up its line
            // height.
            if (!linje.somTekst && !tekst.isEmpty()) {
                QTextLayout tl(tekst, l.font, enhed);
                tl.setTextOption(valg);
                tl.beginLayout();
                QTextLine tekstlinje = tl.createLine();
                // With wrapping off and a width this large the whole text stays in a single line.
                if (tekstlinje.isValid()) tekstlinje.setLineWidth(1e6);
                tl.endLayout();
                // The layout places glyphs from the top of the line. Taking the ascent off moves
                // the base line to 0: with an ascent of 12 a glyph at y 12 ends at 0, and Tegn can
                // add the base line's own position.
                const qreal grundlinje = tekstlinje.isValid() ? tekstlinje.ascent() : 0;
                linje.glyffer = tl.glyphRuns();
                for (QGlyphRun& g : linje.glyffer) {
                    QList<QPointF> pos = g.positions();
                    for (QPointF& punkt : pos)
                        punkt.ry() -= grundlinje;
                    g.setPositions(pos);
                }
            }
            l.linjer << linje;
        }
        ++m_opbygninger;
        it = m_layouts.insert(n, l);
    }
    // Counts a layout once a frame, however often it is fetched. A new one has brugt 0 while
    // m_billede starts at 1, so it is counted too.
    if (it->brugt != m_billede) {
        it->brugt = m_billede;
        ++m_brugtNu;
    }
    return *it;
}

QRect TFeltTekstCache::rekt(const Layout& l, const TDesignElement& e) {
    // A right-aligned element spans at least its Bredde, others just their widest line. The
    // minimum of one pixel and one line height gives an empty text a rectangle as well.
    const int bredde = std::max(e.Hoejrestillet ? e.Bredde : 0, l.bredde);
    return QRect(e.X, e.Y, std::max(bredde, 1), std::max<int>(1, int(l.linjer.size())) * l.hoejde);
}

QRect TFeltTekstCache::Rekt(QPaintDevice* enhed, const TDesignElement& e) { return rekt(hent(enhed, e), e); }

QRect TFeltTekstCache::Tegn(QPainter& p, const TDesignElement& e) {
    const Layout& l = hent(p.device(), e);
    p.setPen(QPen(ElementFarve(e), 0));
    // The font is set once, at the first line drawn as text; glyph runs bring their own font.
    bool skriftSat = false;
    for (int i = 0; i < int(l.linjer.size()); ++i) {
        const Linje& linje = l.linjer[i];
        const int x = e.Hoejrestillet ? e.X + e.Bredde - linje.bredde : e.X;
        const int y = e.Y + i * l.hoejde + l.ascent;
        if (linje.somTekst) {
            if (!skriftSat) p.setFont(l.font);
            skriftSat = true;
            p.drawText(x, y, linje.tekst);
        } else {
            for (const QGlyphRun& g : linje.glyffer)
                p.drawGlyphRun(QPointF(x, y), g);
        }
    }
    return rekt(l, e);
}

void TFeltTekstCache::AfslutBillede() {
    // With 10 layouts used in the frame, up to 84 are kept. The slack spares a text that is out of
    // use for a frame from being shaped again at once.
    if (m_layouts.size() > 2 * qsizetype(m_brugtNu) + 64) {
        for (auto it = m_layouts.begin(); it != m_layouts.end();)
            it = it->brugt == m_billede ? std::next(it) : m_layouts.erase(it);
    }
    // Raising the frame number makes the marks of all layouts out of date without touching them.
    ++m_billede;
    m_brugtNu = 0;
}

QSize DesignerPapirStoerrelse(const TDesignerModel& m) {
    const auto [b, h] = m.PapirMm();
    const TDesignerSkala s = m.Skala();
    return {s.MmTilPx(b) + DesignerSkygge, s.MmTilPx(h) + DesignerSkygge};
}

void TegnPapirGrund(QPainter& p, const TDesignerModel& m, const TPapirTegning& t, QList<std::pair<int, QRect>>& rekter) {
    const TDesignerSkala s = m.Skala();
    const auto [bMm, hMm] = m.PapirMm();
    const int b = s.MmTilPx(bMm), h = s.MmTilPx(hMm);
    // The shadow as its two strips: filling it whole under the paper would paint every pixel twice.
    p.fillRect(b, DesignerSkygge, DesignerSkygge, h, Qt::darkGray);
    // Starts at the left offset and stops at b, since the strip on the right already covers the
    // corner.
    p.fillRect(DesignerSkygge, h, b - DesignerSkygge, DesignerSkygge, Qt::darkGray);
    p.fillRect(0, 0, b, h, Qt::white);
    if (t.gitter) {
        const double trin = s.Gitter(m.GridMm());
        // Dots closer than two pixels would all but fill the paper, and a step of 0 would never
        // end the loops. The position is summed as a double and cut when drawn, so a step of 7.5
        // gives 7, 15, 22, 30.
        if (trin >= 2) {
            p.setPen(QPen(Qt::gray, 0));
            const QRect& o = t.omraade;
            for (double y = trin; y < h; y += trin) {
                if (!o.isEmpty() && (int(y) < o.top() || int(y) > o.bottom())) continue;
                for (double x = trin; x < b; x += trin)
                    if (o.isEmpty() || (int(x) >= o.left() && int(x) <= o.right())) p.drawPoint(int(x), int(y));
            }
        }
    }
    const TDesign& d = m.Design();
    // Pictures first, at their natural size × zoom × percent.
    for (int i = 0; i < int(d.felter.size()); ++i) {
        const int nr = m.GrafikNr(i);
        if (nr < 0 || !d.felter[size_t(i)].placeret) continue;
        const QImage* img = t.billede ? t.billede(nr) : nullptr;
        const int pct = d.grafik[size_t(nr)].procent;
        const QRect r(s.MmTilPx(d.felter[size_t(i)].X), s.MmTilPx(d.felter[size_t(i)].Y),
                      img ? std::max(1, int(qint64(img->width()) * m.Zoom() * pct / 10000)) : 32,
                      img ? std::max(1, int(qint64(img->height()) * m.Zoom() * pct / 10000)) : 32);
        if (img)
            p.drawImage(r, *img);
        else
            p.fillRect(r, QColor(230, 230, 230));
        rekter << std::pair{i, r};
    }
}

void TegnDesignerElementer(QPainter& p, const QList<TDesignElement>& elementer, int valgtFelt,
                           QList<std::pair<int, QRect>>& rekter, const TPapirTegning& t) {
    const auto tegn = [&p, &t](const TDesignElement& e) {
        return t.tekster ? t.tekster->Tegn(p, e) : TegnElementLinjer(p, e);
    };
    // The box of e around its text's rectangle.
    const auto iBoks = [&t](const TDesignElement& e, QRect tekst) {
        const QSize s = t.boks ? t.boks(int(e.Kode)) : QSize();
        if (s.width() > 0) tekst.setWidth(s.width());
        if (s.height() > 0) tekst.setHeight(s.height());
        return tekst;
    };
    for (const TDesignElement& e : elementer) {
        const bool valgt = e.Kode == valgtFelt;
        // Skipping needs the cache, because without it a text is measured by drawing it.
        if (t.tekster && !t.omraade.isEmpty()) {
            // A box outside the damaged area is only measured. Glyphs may reach a little beyond
            // their lines (italics, accents), so the area is widened by two font sizes.
            const QRect r = iBoks(e, t.tekster->Rekt(p.device(), e)).adjusted(-1, -1, 1, 1);
            const int luft = 2 * std::max(1, e.FontStr) + 2;
            if (!r.adjusted(-luft, -luft, luft, luft).intersects(t.omraade)) {
                rekter << std::pair{int(e.Kode), r};
                continue;
            }
        }
        // A box of a given size cuts a text larger than itself (an item list at a large font).
        const QSize boks = t.boks ? t.boks(int(e.Kode)) : QSize();
        const bool klip = boks.width() > 0 || boks.height() > 0;
        if (klip) {
            // A side without a given size gets about a million pixels, so the clip cuts only along
            // the side that has one.
            constexpr int fri = 1 << 20;
            p.save();
            p.setClipRect(QRect(e.X, e.Y, boks.width() > 0 ? boks.width() : fri, boks.height() > 0 ? boks.height() : fri)
                              .adjusted(-1, -1, 0, 0),
                          Qt::IntersectClip);
        }
        QRect r = iBoks(e, tegn(e)).adjusted(-1, -1, 1, 1);
        if (valgt) {
            QColor c = QColor(0, 120, 215, 60);
            // The highlight is translucent and covers the text, which is therefore drawn once more
            // on top of it.
            p.fillRect(r, c);
            tegn(e);
        }
        // The clip has to go before the frame is drawn: the frame's right and bottom edges lie one
        // pixel outside it and would be cut away.
        if (klip) p.restore();
        // Solid frames: a dotted pen costs the raster engine more than the text of the box.
        p.setPen(QPen(valgt ? QColor(0, 90, 200) : QColor(200, 200, 200), 0));
        p.setBrush(Qt::NoBrush);
        // An outline reaches one pixel past the width and height it is given, so both are reduced
        // to keep it inside r.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        rekter << std::pair{int(e.Kode), r};
    }
}

QList<std::pair<int, QRect>> TegnDesignerPapir(QPainter& p, const TDesignerModel& m, const TPapirTegning& t) {
    QList<std::pair<int, QRect>> rekter;
    TegnPapirGrund(p, m, t, rekter);
    TPapirTegning medBokse = t;
    // The function refers to m and lives in a local copy of t, so it is gone when this call
    // returns.
    if (!medBokse.boks) medBokse.boks = [&m](int felt) { return m.Boks(felt); };
    TegnDesignerElementer(p, m.Elementer(t.indhold), m.Valgt(), rekter, medBokse);
    for (const auto& [i, r] : std::as_const(rekter))
        if (i == m.Valgt() && m.GrafikNr(i) >= 0) {
            // Framed after the texts so that no box covers the mark of a selected picture. Text
            // fields got theirs in TegnDesignerElementer.
            p.setPen(QPen(QColor(0, 90, 200), 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    if (t.tekster) t.tekster->AfslutBillede();
    return rekter;
}

} // namespace kvist

#include "layouts/designer_paper.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

#include "layouts/render.h"

namespace kvist {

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
    p.fillRect(DesignerSkygge, h, b - DesignerSkygge, DesignerSkygge, Qt::darkGray);
    p.fillRect(0, 0, b, h, Qt::white);
    if (t.gitter) {
        const double trin = s.Gitter(m.GridMm());
        if (trin >= 2) {
            p.setPen(QPen(Qt::gray, 0));
            for (double y = trin; y < h; y += trin)
                for (double x = trin; x < b; x += trin)
                    p.drawPoint(int(x), int(y));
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
                           QList<std::pair<int, QRect>>& rekter) {
    for (const TDesignElement& e : elementer) {
        const bool valgt = e.Kode == valgtFelt;
        QRect r = TegnElementLinjer(p, e).adjusted(-1, -1, 1, 1);
        if (valgt) {
            QColor c = QColor(0, 120, 215, 60);
            p.fillRect(r, c);
            TegnElementLinjer(p, e);
        }
        // Solid frames: a dotted pen costs the raster engine more than the text of the box.
        p.setPen(QPen(valgt ? QColor(0, 90, 200) : QColor(200, 200, 200), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        rekter << std::pair{int(e.Kode), r};
    }
}

QList<std::pair<int, QRect>> TegnDesignerPapir(QPainter& p, const TDesignerModel& m, const TPapirTegning& t) {
    QList<std::pair<int, QRect>> rekter;
    TegnPapirGrund(p, m, t, rekter);
    TegnDesignerElementer(p, m.Elementer(t.indhold), m.Valgt(), rekter);
    for (const auto& [i, r] : std::as_const(rekter))
        if (i == m.Valgt() && m.GrafikNr(i) >= 0) {
            p.setPen(QPen(QColor(0, 90, 200), 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    return rekter;
}

} // namespace kvist

/*
 * Draws the small pictures for cases and activities with QPainter and keeps the finished icons.
 * Sagsbillede is the way in: on the first request for a picture it has tegnSagsbillede draw it,
 * then it answers from its table. AktivitetKnudebillede and AktivitetStatusbillede only translate
 * a tree node or a state number into one of those pictures, so equal meanings share one icon. The
 * helper functions set their own pen and brush and leave them changed, so whatever is drawn after
 * them must set its own.
 */
#include "cases_calendar/forms/case_pictures.h"

#include <QHash>
#include <QPainter>

#include "platform/gui/drawn_picture.h"

namespace kvist {

namespace {

// A folder with its tab, in the colour given.
void sagsmappe(QPainter& m, const QColor& farve, double dx = 0, double dy = 0) {
    // The body is painted first in a lighter shade and the front last in the full colour. The
    // front starts at y 6.5 and the body at 3.5, so only the tab and a strip of the body stay
    // visible. dx and dy move both parts together.
    m.setPen(Billedkant(farve));
    m.setBrush(farve.lighter(130));
    m.drawPolygon(QPolygonF({QPointF(1.5 + dx, 3.5 + dy), QPointF(5.5 + dx, 3.5 + dy), QPointF(6.5 + dx, 5 + dy),
                             QPointF(12.5 + dx, 5 + dy), QPointF(12.5 + dx, 12.5 + dy), QPointF(1.5 + dx, 12.5 + dy)}));
    m.setBrush(farve);
    m.drawRect(QRectF(1.5 + dx, 6.5 + dy, 11, 6));
}

// An invoice: a sheet with lines and a coin at its corner.
void faktura(QPainter& m) {
    const QColor blaa(0x30, 0x50, 0x90);
    m.setPen(Billedkant(blaa));
    m.setBrush(Qt::white);
    // The step from (9, 1.5) to (11.5, 4) cuts off the sheet's upper right corner.
    m.drawPolygon(QPolygonF({QPointF(2.5, 1.5), QPointF(9, 1.5), QPointF(11.5, 4), QPointF(11.5, 13.5), QPointF(2.5, 13.5)}));
    m.setPen(QPen(blaa, 0.9));
    // Gives lines at y 5, 7 and 9.
    for (int i = 0; i < 3; ++i)
        m.drawLine(QPointF(4, 5 + 2 * i), QPointF(10, 5 + 2 * i));
    const QColor guld(0xc0, 0x90, 0x00);
    m.setPen(Billedkant(guld));
    m.setBrush(QColor(0xf0, 0xd0, 0x40));
    // Painted last, because the coin, from 8.5 to 15 both ways, must cover the sheet's lower right
    // corner.
    m.drawEllipse(QRectF(8.5, 8.5, 6.5, 6.5));
}

// A round mark of the state's colour, the list's colour for the same state.
void tilstandsmaerke(QPainter& m, const QColor& farve) {
    // The disc runs from 2.5 to 13.5, so its centre is (8, 8); the white signs that callers lay on
    // it are placed around that point.
    m.setPen(Billedkant(farve));
    m.setBrush(farve);
    m.drawEllipse(QRectF(2.5, 2.5, 11, 11));
}

// Draws a tick as one bent stroke. The thickness is the caller's choice: 2.4 where the tick stands
// alone, 2.0 where an arrow shares the picture.
void flueben(QPainter& m, const QColor& farve, double tykkelse) {
    m.setPen(QPen(farve, tykkelse, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m.setBrush(Qt::NoBrush);
    m.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
}

// Each case hands TegnetBillede a function that captures nothing, so it depends on no local
// variable here. The switch has no default, which lets a compiler warn when a new picture lacks a
// case; a value outside the enum ends in the empty icon below.
QIcon tegnSagsbillede(TSagsbillede billede) {
    switch (billede) {
    case TSagsbillede::Sager:
        return TegnetBillede(false, [](QPainter& m) { sagsmappe(m, QColor(0xe0, 0xa8, 0x20), 1, 0); });
    case TSagsbillede::Sagsgruppe:
        return TegnetBillede(false, [](QPainter& m) {
            // The rear folder comes first, to the right and higher (x from 3.5, y from 2). The
            // second, 2 to the left and 3 lower, then covers part of it.
            sagsmappe(m, QColor(0x50, 0x80, 0xc0), 2, -1.5);
            sagsmappe(m, QColor(0x50, 0x80, 0xc0), 0, 1.5);
        });
    case TSagsbillede::Soegeresultat:
        return TegnetBillede(false, [](QPainter& m) { TegnLup(m, QRectF(2, 2, 8.5, 8.5), 1.4, 2.4, QPointF(14, 14)); });
    case TSagsbillede::Aktiviteter:
        return TegnetBillede(false, [](QPainter& m) { TegnKalenderblad(m, QColor(0xc6, 0x28, 0x28), 1.1); });
    case TSagsbillede::Aktivitetstype:
        return TegnetBillede(false, [](QPainter& m) {
            // A label on a string.
            const QColor groen(0x2e, 0x7d, 0x32);
            m.setPen(Billedkant(groen));
            m.setBrush(QColor(0xa5, 0xd6, 0xa7));
            // The label's point is at (1.5, 8); the white hole below is centred at the same
            // height, on (6, 8).
            m.drawPolygon(QPolygonF({QPointF(1.5, 8), QPointF(6, 3.5), QPointF(14.5, 3.5), QPointF(14.5, 12.5),
                                     QPointF(6, 12.5)}));
            m.setBrush(Qt::white);
            m.drawEllipse(QRectF(4.5, 6.5, 3, 3));
        });
    case TSagsbillede::Fakturerbare:
        return TegnetBillede(false, [](QPainter& m) { faktura(m); });
    case TSagsbillede::IkkeUdfoertIkkeOverfoert:
        return TegnetBillede(false, [](QPainter& m) {
            // An empty box: nothing done yet.
            const QColor orange(0xe0, 0x80, 0x00);
            m.setPen(QPen(orange.darker(130), 1.3));
            m.setBrush(Qt::white);
            m.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
        });
    case TSagsbillede::UdfoertIkkeOverfoert:
        return TegnetBillede(false, [](QPainter& m) {
            // Done, and an arrow towards the order still to come.
            flueben(m, QColor(0x2e, 0x7d, 0x32), 2.0);
            const QColor roed(0xd0, 0x30, 0x30);
            m.setPen(QPen(roed, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The shaft ends at (14.5, 13.5), which is also the middle point of the head's
            // polyline, so the two strokes meet in the arrow's tip.
            m.drawLine(QPointF(8.5, 13.5), QPointF(14.5, 13.5));
            m.drawPolyline(QPolygonF({QPointF(12.5, 11.5), QPointF(14.5, 13.5), QPointF(12.5, 15.5)}));
        });
    case TSagsbillede::IkkeFakturerbare:
        return TegnetBillede(false, [](QPainter& m) {
            faktura(m);
            m.setPen(QPen(QColor(0xc6, 0x28, 0x28), 1.8, Qt::SolidLine, Qt::RoundCap));
            // Struck across after the invoice so that it lies on top. It runs from lower left to
            // upper right and passes clear of the coin.
            m.drawLine(QPointF(2, 14), QPointF(14, 2));
        });
    case TSagsbillede::Ubehandlet:
        return TegnetBillede(false, [](QPainter& m) {
            const QColor graa(0xa0, 0xa0, 0xa0);
            m.setPen(QPen(graa.darker(130), 1.4));
            m.setBrush(Qt::white);
            // The same circle as tilstandsmaerke draws, but white inside, so this state has the
            // size of the filled marks.
            m.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        });
    case TSagsbillede::UnderUdfoerelse:
        return TegnetBillede(false, [](QPainter& m) {
            tilstandsmaerke(m, QColor(0x30, 0x70, 0xd0));
            // Without this the white sign would get the mark's coloured outline.
            m.setPen(Qt::NoPen);
            m.setBrush(Qt::white);
            m.drawPolygon(QPolygonF({QPointF(6.5, 5), QPointF(11, 8), QPointF(6.5, 11)}));
        });
    case TSagsbillede::Udsat:
        return TegnetBillede(false, [](QPainter& m) {
            tilstandsmaerke(m, QColor(0xe0, 0xa0, 0x00));
            m.setPen(Qt::NoPen);
            m.setBrush(Qt::white);
            // The bars cover x 5.5 to 7.3 and 8.7 to 10.5, which puts them evenly about the disc's
            // centre at 8.
            m.drawRect(QRectF(5.5, 5, 1.8, 6));
            m.drawRect(QRectF(8.7, 5, 1.8, 6));
        });
    case TSagsbillede::VenterPaaAndre:
        return TegnetBillede(false, [](QPainter& m) {
            // An hourglass.
            const QColor lilla(0x90, 0x60, 0xc0);
            m.setPen(Billedkant(lilla));
            m.setBrush(lilla.lighter(140));
            // One polygon makes both glass halves by passing through the waist (8, 8) twice, once
            // down the right side and once back up the left.
            m.drawPolygon(QPolygonF({QPointF(3.5, 2), QPointF(12.5, 2), QPointF(8, 8), QPointF(12.5, 14), QPointF(3.5, 14),
                                     QPointF(8, 8)}));
            m.setBrush(lilla);
            // The sand: a small triangle that stays inside the lower half.
            m.drawPolygon(QPolygonF({QPointF(5.5, 13), QPointF(10.5, 13), QPointF(8, 10)}));
        });
    case TSagsbillede::Udfoert:
        return TegnetBillede(false, [](QPainter& m) { flueben(m, QColor(0x2e, 0x7d, 0x32), 2.4); });
    case TSagsbillede::Vare:
        return TegnetBillede(false, [](QPainter& m) { TegnKasse(m); });
    case TSagsbillede::Debitor:
        return TegnetBillede(false, [](QPainter& m) {
            const QColor blaa(0x30, 0x60, 0xa0);
            m.setPen(Billedkant(blaa));
            m.setBrush(QColor(0xf5, 0xf0, 0xe0));
            m.drawRect(QRectF(1.5, 3.5, 13, 9));
            m.setBrush(QColor(0x70, 0x98, 0xd0));
            m.drawEllipse(QRectF(3, 5, 3.5, 3.5));
            // Qt counts angles in sixteenths of a degree, so 180 * 16 is half a turn and gives the
            // upper half of the ellipse. The shoulders thus reach from y 8.5, where the head ends,
            // to a flat edge at 11.
            m.drawChord(QRectF(2.5, 8.5, 4.5, 5), 0, 180 * 16);
            m.setPen(QPen(blaa, 0.9));
            m.drawLine(QPointF(8.5, 6.5), QPointF(13, 6.5));
            m.drawLine(QPointF(8.5, 9), QPointF(12, 9));
        });
    }
    return {};
}

} // namespace

// The table lives as long as the program and has no lock, so call this from the GUI thread only.
// An empty icon for an unknown value is kept like the others. The copy returned is cheap, since
// QIcon shares its data.
QIcon Sagsbillede(TSagsbillede billede) {
    static QHash<int, QIcon> tegnede;
    const int n = int(billede);
    if (!tegnede.contains(n)) tegnede.insert(n, tegnSagsbillede(billede));
    return tegnede.value(n);
}

// UdfoertOgOverfoert takes the same tick as state 4 in AktivitetStatusbillede. A node kind added
// to the enum needs a case here, or it gets an empty icon.
QIcon AktivitetKnudebillede(AktivitetKnude knude) {
    switch (knude) {
    case AktivitetKnude::Alle: return Sagsbillede(TSagsbillede::Aktiviteter);
    case AktivitetKnude::Type: return Sagsbillede(TSagsbillede::Aktivitetstype);
    case AktivitetKnude::Fakturerbare: return Sagsbillede(TSagsbillede::Fakturerbare);
    case AktivitetKnude::UdfoertOgOverfoert: return Sagsbillede(TSagsbillede::Udfoert);
    case AktivitetKnude::IkkeUdfoertIkkeOverfoert: return Sagsbillede(TSagsbillede::IkkeUdfoertIkkeOverfoert);
    case AktivitetKnude::UdfoertIkkeOverfoert: return Sagsbillede(TSagsbillede::UdfoertIkkeOverfoert);
    case AktivitetKnude::IkkeFakturerbare: return Sagsbillede(TSagsbillede::IkkeFakturerbare);
    case AktivitetKnude::Soegeresultat: return Sagsbillede(TSagsbillede::Soegeresultat);
    }
    return {};
}

// The numbers are matched one by one and not cast to TSagsbillede, whose values start with the
// tree pictures. A number such as -1 or 5 gives the empty icon.
QIcon AktivitetStatusbillede(int status) {
    switch (status) {
    case 0: return Sagsbillede(TSagsbillede::Ubehandlet);
    case 1: return Sagsbillede(TSagsbillede::UnderUdfoerelse);
    case 2: return Sagsbillede(TSagsbillede::Udsat);
    case 3: return Sagsbillede(TSagsbillede::VenterPaaAndre);
    case 4: return Sagsbillede(TSagsbillede::Udfoert);
    default: return {};
    }
}

} // namespace kvist

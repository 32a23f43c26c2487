#pragma once

#include <QString>
#include <QtGlobal>

namespace kvist {

// One positioned element of a layout as the output engine builds it (kept in memory only). The two
// texts are shared values, so a copy of an element shares them with its source.
struct TDesignElement {
    qint32 Kode = 0;       // 0; on a marker (Klasse 2): -11111 page header, -11112 repeat design
    QString Tekst;         // the element's lines as one comma text, or a picture's file name
    bool ExclText = false; // printed without its field label
    qint32 X = 0;          // left edge, screen pixels
    qint32 Y = 0;          // top edge, screen pixels
    QString FontNavn;
    qint32 FontStr = 0; // points
    bool FontFed = false;
    bool FontKur = false;
    bool FontUnd = false;
    qint32 Farve = 0;  // 0x00BBGGRR
    qint32 Bredde = 0; // width in screen pixels; for a picture its scale in percent
    bool Hoejrestillet = false;
    bool Gentag = false;
    quint8 Klasse = 0;
    bool FixRightEdge = false;

    bool operator==(const TDesignElement&) const = default;
};

inline constexpr qint32 KodeSidehoved = -11111;
inline constexpr qint32 KodeGentagDesign = -11112;

} // namespace kvist

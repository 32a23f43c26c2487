#include "layouts/design_picture.h"

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include "layouts/design_texts.h"

namespace kvist {

namespace {

// Walks the markers of a JPEG up to its first frame header, seeking over the segments (colour
// profiles and previews may be large), and gives the frame's number of colour components; 0 when
// the data is no JPEG or ends before a frame.
int grafikJpegKomponenter(QIODevice& io) {
    const auto byte = [&io](int& b) {
        char c = 0;
        if (!io.getChar(&c)) return false;
        b = static_cast<unsigned char>(c);
        return true;
    };
    int b0 = 0, b1 = 0;
    if (!byte(b0) || !byte(b1) || b0 != 0xFF || b1 != 0xD8) return 0;
    for (;;) {
        int b = 0;
        if (!byte(b)) return 0;
        if (b != 0xFF) return 0; // markers only follow one another before the scan
        int marker = 0xFF;
        while (marker == 0xFF)
            if (!byte(marker)) return 0;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (marker == 0xD9 || marker == 0xDA) return 0;                       // end, or a scan without frame
        int hi = 0, lo = 0;
        if (!byte(hi) || !byte(lo)) return 0;
        const int laengde = hi << 8 | lo;
        if (laengde < 2) return 0;
        const bool ramme = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (ramme) {
            const QByteArray hoved = io.read(6); // precision, height, width, components
            return hoved.size() == 6 ? static_cast<unsigned char>(hoved[5]) : 0;
        }
        const qint64 naeste = io.pos() + laengde - 2;
        if (naeste > io.size() || !io.seek(naeste)) return 0;
    }
}

} // namespace

bool ErCmykJpeg(const QByteArray& data) {
    QBuffer buf;
    buf.setData(data);
    if (!buf.open(QIODevice::ReadOnly)) return false;
    return grafikJpegKomponenter(buf) == 4;
}

QString GrafikfilFejl(const QString& fil) {
    const QFileInfo info(fil);
    if (!info.isFile()) return {};
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return {};
    if (grafikJpegKomponenter(f) != 4) return {};
    return txt::Udfyld(txt::JpgIkkeUnderstoettet(), {QDir::toNativeSeparators(fil)});
}

} // namespace kvist

#include <gtest/gtest.h>

#include <QImage>

#include "layouts/design_picture.h"
#include "layouts/layout_folders.h"

namespace kvist {

namespace {

QByteArray billedeSegment(unsigned char marker, const QByteArray& indhold) {
    QByteArray s;
    s += char(0xFF);
    s += char(marker);
    const int laengde = int(indhold.size()) + 2;
    s += char(laengde >> 8);
    s += char(laengde & 0xFF);
    return s + indhold;
}

// A JPEG head up to its frame header: start, the given segments, a frame of that many components.
QByteArray billedeJpeg(int komponenter, const QByteArray& foer, unsigned char ramme = 0xC0) {
    QByteArray j("\xFF\xD8", 2);
    j += foer;
    QByteArray sof;
    sof += char(8);                    // precision
    sof += QByteArray("\x00\x10\x00\x10", 4); // 16 x 16
    sof += char(komponenter);
    for (int i = 0; i < komponenter; ++i) {
        sof += char(i + 1); // component id, sampling, table
        sof += char(0x11);
        sof += char(0);
    }
    j += billedeSegment(ramme, sof);
    j += billedeSegment(0xDA, QByteArray(8, '\0'));
    return j + QByteArray("\xFF\xD9", 2);
}

} // namespace

TEST(DesignPictureTest, AJpegOfFourComponentsIsCmyk) {
    const QByteArray jfif = billedeSegment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    const QByteArray adobe = billedeSegment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\x02", 12));
    // A colour profile of several segments before the frame, as CMYK files carry.
    QByteArray profil;
    for (int i = 0; i < 4; ++i) profil += billedeSegment(0xE2, QByteArray(65000, 'p'));
    struct Tilfaelde {
        QByteArray data;
        bool cmyk;
    };
    const Tilfaelde tilfaelde[] = {
        {billedeJpeg(4, adobe), true},
        {billedeJpeg(4, jfif + profil + adobe), true}, // markers of RGB files do not make it RGB
        {billedeJpeg(4, adobe, 0xC2), true},           // progressive
        {billedeJpeg(3, jfif), false},
        {billedeJpeg(1, {}), false},
        {billedeJpeg(4, adobe).left(10), false},       // ends before the frame
        {QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, '\0'), false},
        {QByteArray(), false},
    };
    for (size_t i = 0; i < std::size(tilfaelde); ++i) EXPECT_EQ(ErCmykJpeg(tilfaelde[i].data), tilfaelde[i].cmyk) << i;
    // A segment length that runs past the end stops the walk.
    QByteArray kort("\xFF\xD8\xFF\xE1\x7F\xFF", 6);
    EXPECT_FALSE(ErCmykJpeg(kort));
}

TEST(DesignPictureTest, ACmykJpegFileIsRefusedWithADanishMessageNamingIt) {
    test::LayoutMapper m;
    const QString cmyk = m.env.writeFile("billeder/logo.jpeg",
                                         billedeJpeg(4, billedeSegment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\x02", 12))));
    const QString fejl = GrafikfilFejl(cmyk);
    EXPECT_TRUE(fejl.startsWith(
        QStringLiteral("JPG format ikke understøttet, kontroller at filen er i 24-bit RGB format og ikke CMYK.")));
    EXPECT_TRUE(fejl.contains(cmyk)) << fejl.toStdString();

    // A real RGB JPEG, a picture of another format and a missing file are taken.
    QImage rgb(8, 8, QImage::Format_RGB32);
    rgb.fill(Qt::red);
    const QString rgbFil = m.env.root() + "billeder/rgb.jpg";
    ASSERT_TRUE(rgb.save(rgbFil, "JPG"));
    EXPECT_EQ(GrafikfilFejl(rgbFil), QString());
    const QString png = m.env.root() + "billeder/logo.png";
    ASSERT_TRUE(rgb.save(png, "PNG"));
    EXPECT_EQ(GrafikfilFejl(png), QString());
    EXPECT_EQ(GrafikfilFejl(m.env.root() + "billeder/findes-ikke.jpg"), QString());
}

} // namespace kvist

/*
 * Paints the splash picture in memory and shows it in a label that fills a window of fixed size.
 * The constructor does all the work: it stores the short program version in the globals, has the
 * picture drawn with it, cuts the window to a rounded shape and centres it. After that the window
 * only waits for a mouse press, which closes it but leaves the object alive.
 */
#include "shell/forms/frm_om.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QScreen>

#include "foundation/tables.h"
#include "foundation/app_info.h"
#include "platform/gui/form_fonts.h"
#include "shell/program_version.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

constexpr int kBredde = 508;
constexpr int kHoejde = 252;

QPixmap tegnSplash(const QString& version) {
    QPixmap picture(kBredde, kHoejde);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs over the same 92 pixels as the band it fills, from a lighter shade at the
    // top to the base colour at the bottom.
    QLinearGradient band(0, 0, 0, 92);
    band.setColorAt(0, QColor(0x18, 0x10, 0x0D).lighter(260));
    band.setColorAt(1, QColor(0x18, 0x10, 0x0D));
    p.fillRect(0, 0, kBredde, 92, band);
    QFont title(QStringLiteral("Tahoma"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xFF, 0xFB, 0xF0));
    // The text boxes start at x = 28 and are 56 narrower than the picture, which leaves 28 pixels
    // on each side: 508 - 56 = 452 wide.
    p.drawText(QRect(28, 0, kBredde - 56, 92), Qt::AlignVCenter | Qt::AlignLeft, txt::Produktnavn());
    QFont text(QStringLiteral("Tahoma"));
    text.setPixelSize(16);
    p.setFont(text);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(QRect(28, 110, kBredde - 56, 28), Qt::AlignLeft | Qt::AlignVCenter, txt::SplashUndertitel());
    text.setPixelSize(12);
    p.setFont(text);
    p.drawText(QRect(28, 140, kBredde - 56, 22), Qt::AlignLeft | Qt::AlignVCenter,
               txt::SplashVersion().replace(QLatin1String("%s"), version));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawText(QRect(28, kHoejde - 40, kBredde - 56, 22), Qt::AlignLeft | Qt::AlignVCenter,
               txt::SplashStarter());
    return picture;
}

} // namespace

TfrmOm::TfrmOm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmOm"));
    // Closing only hides the window, so pointers to it stay valid until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    SetFormFonts(this);
    // Must come before tegnSplash is called below, which is given this value to print.
    globals().ProgramVersion = KortProgramVersion(programVersion());

    setFixedSize(kBredde, kHoejde);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(0, 0, kBredde, kHoejde);
    imgSplash->setPixmap(tegnSplash(globals().ProgramVersion));

    // Rounded corners: the window's shape is a rounded rectangle inset by a few pixels.
    QPainterPath shape;
    // The size is 508 - 5 = 503 by 252 - 4 = 248, so the shape reaches from x = 2 to 505 and from
    // y = 3 to 251. What lies outside the mask is not shown.
    shape.addRoundedRect(QRectF(2, 3, kBredde - 3 - 2, kHoejde - 1 - 3), 3.5, 3.5);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));

    // Without a primary screen the window keeps its default position. Otherwise its corner goes
    // 254 pixels left of and 126 above the centre of the area that taskbars leave free.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kBredde / 2, kHoejde / 2));
    }
}

void TfrmOm::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

} // namespace kvist

#include "platform/gui/form_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QWidget>

#include "platform/os_version.h"

namespace kvist {

namespace {

const QString kModerneFont = QStringLiteral("Segoe UI");
const QString kTahoma = QStringLiteral("Tahoma");
const QString kSansSerif = QStringLiteral("MS Sans Serif");

bool sammeNavn(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void SetFormFonts(QWidget* form) {
    if (!form) return;
    QFont font = form->font();
    if (IsVistaOrLater()) {
        // A form already in the modern face keeps its font, so a second call changes nothing.
        if (sammeNavn(font.family(), kModerneFont)) return;
        font.setFamily(kModerneFont);
        // The modern face runs smaller than the older ones: one point more.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() + 1);
        else
            font.setPixelSize(font.pixelSize() + 1);
    } else if (sammeNavn(font.family(), kTahoma)) {
        font.setFamily(kSansSerif);
    } else {
        font.setFamily(QFontDatabase::hasFamily(kTahoma) ? kTahoma : kSansSerif);
    }
    form->setFont(font);
}

int TitellinjeBredde(const QString& titel) {
    QFont skrift = QApplication::font("QMdiSubWindowTitleBar");
    skrift.setBold(true);
    // The icon, the three buttons and the bar's own margins.
    return QFontMetrics(skrift).horizontalAdvance(titel) + 150;
}

void GivPladsTilTitlen(QWidget* vindue) {
    const int behov = TitellinjeBredde(vindue->windowTitle());
    if (vindue->minimumWidth() < behov) vindue->setMinimumWidth(behov);
    if (vindue->width() < behov) vindue->resize(behov, vindue->height());
}

} // namespace kvist

#include "platform/gui/form_fonts.h"

#include <QFont>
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

} // namespace kvist

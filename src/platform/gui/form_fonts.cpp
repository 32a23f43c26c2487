#include "platform/gui/form_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QWidget>

namespace kvist {

void SetFormFonts(QWidget* form) {
    if (!form) return;
    const QFont ui = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font = form->font();
    const bool sammeNavn = font.family().compare(ui.family(), Qt::CaseInsensitive) == 0;
    if (ui.pointSizeF() > 0) {
        const qreal stoerrelse = ui.pointSizeF() + 1;
        if (sammeNavn && qFuzzyCompare(font.pointSizeF(), stoerrelse)) return;
        font.setFamily(ui.family());
        font.setPointSizeF(stoerrelse);
    } else {
        // A desktop that gives its font in pixels: one pixel larger.
        const int stoerrelse = ui.pixelSize() + 1;
        if (sammeNavn && font.pixelSize() == stoerrelse) return;
        font.setFamily(ui.family());
        font.setPixelSize(stoerrelse);
    }
    form->setFont(font);
}

} // namespace kvist

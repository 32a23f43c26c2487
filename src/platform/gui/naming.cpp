/*
 * Builds the button row of a pick dialog and leaves connecting the buttons' signals to the caller.
 */
#include "platform/gui/naming.h"

#include "foundation/texts.h"

namespace kvist {

TValgknapper valgknapper(QWidget* dialog, const QString& nyTekst) {
    TValgknapper k;
    k.ok = knap(txt::OKGenvej(), "btnOK", dialog, true);
    k.ok->setDefault(true);
    k.ok->setEnabled(false);
    k.annuller = knap(txt::Annuller(), "btnAnnuller", dialog);
    k.ny = knap(nyTekst, "btnNy", dialog);
    // Created without a parent, so the caller must add it to a layout, which then owns it.
    k.raekke = new QHBoxLayout;
    k.raekke->addWidget(k.ny);
    k.raekke->addStretch();
    k.raekke->addWidget(k.ok);
    k.raekke->addWidget(k.annuller);
    return k;
}

} // namespace kvist

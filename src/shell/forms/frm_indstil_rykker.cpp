/*
 * Builds the reminder tab from a table of five day counts and one check box, and binds each to its
 * key; loading and storing are left wholly to the base class.
 */
#include "shell/forms/frm_indstil_rykker.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace kvist {

using namespace indstil;

TfrmIndstilRykker::TfrmIndstilRykker() : TfrmIndstilFane("tabRykkerstyring") {
    auto* l = new QFormLayout(this);
    struct R {
        // The address of the member pointer, so that the loop can create the spin box and store it
        // in the right member.
        QSpinBox** felt;
        const char* navn;
        const char* tekst;
        const char* efter;
        const char* noegle;
    };
    // The table holds addresses inside this object, so it must not be made static.
    const R raekker[] = {
        {&updRykkerDage, "updRykkerDage", "&Betalingsfrist på rykkere:", "dage fra dags dato", "RykkerDage"},
        {&updPaamin, "updPaamin", "&Påmindelse:", "dage efter forfaldsdato", "PaaminDage"},
        {&updRyk1, "updRyk1", "1. &rykker:", "dage efter påmindelse", "Ryk1Dage"},
        {&updRyk2, "updRyk2", "2. ry&kker:", "dage efter 1. rykker", "Ryk2Dage"},
        {&updInkasso, "updInkasso", "&Inkasso:", "dage efter 2. rykker", "InkassoDage"},
    };
    for (const R& r : raekker) {
        *r.felt = opNed(r.navn);
        // The spin box comes first and the trailing label takes no focus, so the row's access key
        // lands in the number.
        l->addRow(QString::fromUtf8(r.tekst), raekke({*r.felt, new QLabel(QString::fromUtf8(r.efter))}));
        bind(r.noegle, *r.felt);
    }
    chkReminderOriginalPDF =
        afkryds("chkReminderOriginalPDF",
                QStringLiteral("Vedlæg den originale PDF-faktura ved e-mail af PDF-rykker"));
    l->addRow(chkReminderOriginalPDF);
    bind("ReminderOriginalPDF", chkReminderOriginalPDF);
}

} // namespace kvist

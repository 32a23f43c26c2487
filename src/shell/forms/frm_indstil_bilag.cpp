/*
 * Builds a settings tab with four warning check boxes stacked in one column and ties each box to
 * its settings key through bind.
 */
#include "shell/forms/frm_indstil_bilag.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace kvist {

using namespace indstil;

TfrmIndstilBilag::TfrmIndstilBilag() : TfrmIndstilFane("tabBilag") {
    auto* l = new QVBoxLayout(this);
    chkWarnVarer = afkryds("chkWarnVarer", QStringLiteral("Advarsel hvis ikke &antal/varenummer er angivet."));
    chkWarnBooking = afkryds("chkWarnBooking", QStringLiteral("Spørg altid inden &bogføringen gennemføres."));
    chkWarnDebitorBalance = afkryds("chkWarnDebitorBalance", QStringLiteral("Advarsel om &debitorsaldo."));
    chkWarnStock = afkryds("chkWarnStock", QStringLiteral("Advarsel hvis &mængde er større end lager."));
    for (QCheckBox* c : {chkWarnVarer, chkWarnBooking, chkWarnDebitorBalance, chkWarnStock})
        l->addWidget(c);
    l->addStretch();
    // The keys repeat the control names without the chk prefix, so WarnStock belongs to
    // chkWarnStock; a mismatch would tie a box to another warning's value.
    bind("WarnVarer", chkWarnVarer);
    bind("WarnBooking", chkWarnBooking);
    bind("WarnDebitorBalance", chkWarnDebitorBalance);
    bind("WarnStock", chkWarnStock);
}

} // namespace kvist

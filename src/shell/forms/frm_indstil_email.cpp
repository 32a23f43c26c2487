#include "shell/forms/frm_indstil_email.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kvist {

using namespace indstil;

TfrmIndstilEmail::TfrmIndstilEmail() : TfrmIndstilFane("tabEmail") {
    auto* l = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("E-mail afsendelse"));
    chkAutoEmail = afkryds("chkAutoEmail", QStringLiteral("Send e-mail direkte uden at vise kladde."));
    (new QVBoxLayout(g))->addWidget(chkAutoEmail);
    l->addWidget(g);
    l->addStretch();
    bind("AutoEmail", chkAutoEmail);
}

} // namespace kvist

/*
 * Builds a settings tab of two group boxes with one check box each, and hands both check boxes to
 * the base class's bind under their keys.
 */
#include "cards_items/cards_texts.h"
#include "shell/forms/frm_indstil_varer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kvist {

using namespace indstil;

TfrmIndstilVarer::TfrmIndstilVarer() : TfrmIndstilFane("tabVarer") {
    auto* l = new QVBoxLayout(this);
    auto* g1 = new QGroupBox(QStringLiteral(" Prisindtastning "));
    chkFlerePriser = afkryds("chkFlerePriser", QStringLiteral("&Salgspriser i forskellig valuta"));
    (new QVBoxLayout(g1))->addWidget(chkFlerePriser);
    auto* g2 = new QGroupBox(QStringLiteral(" Lagerstyring "));
    chkLagerstyring = afkryds("chkLagerstyring", txt::AnvendLagerstyring());
    (new QVBoxLayout(g2))->addWidget(chkLagerstyring);
    // Adding the group boxes to the layout makes them children of the tab, which then deletes
    // them.
    l->addWidget(g1);
    l->addWidget(g2);
    // Takes the spare height, so the group boxes stay at the top.
    l->addStretch();
    // Binding comes after creation because the two pointers have no initial value.
    bind("FlerePriser", chkFlerePriser);
    bind("Lagerstyring", chkLagerstyring);
}

} // namespace kvist

/*
 * Builds the general settings tab and ties its check boxes, day count and colour list to their
 * keys, which the base class loads and stores. The two layout buttons stand outside that path:
 * they mirror two actions found by name in the main window and act on them at the click, so Gem
 * writes nothing for them. The day count and its label are enabled only while the automatic backup
 * is unticked, a state kept both by a signal and by Indlaes.
 */
#include "shell/forms/frm_indstil_generelt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/naming.h"

namespace kvist {

using namespace indstil;

TfrmIndstilGenerelt::TfrmIndstilGenerelt(QWidget* hovedvindue) : TfrmIndstilFane("tabGenerelt") {
    auto* l = new QVBoxLayout(this);
    chkVisValg = afkryds("chkVisValg", QStringLiteral("&Vis valg af regnskab ved programstart"));
    chkShowVersionAtOpenAccount = afkryds("chkShowVersionAtOpenAccount",
                                          QStringLiteral("Vis kolonnen \"Version\" ved valg af regnskab"));
    chkGlimtvis = afkryds("chkGlimtvis", QStringLiteral("&Start kun med Norvane Glimtvis én gang hver dag"));
    l->addWidget(chkVisValg);
    l->addWidget(chkShowVersionAtOpenAccount);
    l->addWidget(chkGlimtvis);
    lblBUDage =
        navngiv(new QLabel(QStringLiteral("For&eslå sikkerhedskopiering efter (antal dage):")), "lblBUDage");
    updBUDage = opNed("updBUDage");
    // The buddy lets the label's access key move the focus to the spin box. A label takes no focus
    // itself, so raekke also makes the spin box the row's focus proxy.
    lblBUDage->setBuddy(updBUDage);
    l->addWidget(raekke({lblBUDage, updBUDage}));
    chkAutoBU = afkryds("chkAutoBU", QStringLiteral("Lav sikkerhedskopi før regnskabet lukkes."));
    // With a backup made at each closing the day count has no say, so it is greyed. Its value
    // stays and is still written by Gem.
    connect(chkAutoBU, &QCheckBox::toggled, this, [this](bool paa) {
        updBUDage->setEnabled(!paa);
        lblBUDage->setEnabled(!paa);
    });
    l->addWidget(chkAutoBU);
    auto* lblFarve = new QLabel(QStringLiteral("F&arveskema:"));
    cmbFarveskema = navngiv(new QComboBox, "cmbFarveskema");
    cmbFarveskema->addItems({QStringLiteral("Orange/rød"), QStringLiteral("Sort/lyseblå")});
    lblFarve->setBuddy(cmbFarveskema);
    l->addWidget(raekke({lblFarve, cmbFarveskema}));
    chkKeepSorting = afkryds("chkKeepSorting", QStringLiteral("Bevar sortering (kan påvirke ydeevne)."));
    l->addWidget(chkKeepSorting);

    // The main window's two layouts, bound to its actions when it has them.
    panLayout = navngiv(new QGroupBox(QStringLiteral("Layout i hovedvindue:")), "panLayout");
    auto* pl = new QVBoxLayout(panLayout);
    RadioButton1 = navngiv(new QRadioButton, "RadioButton1");
    RadioButton2 = navngiv(new QRadioButton, "RadioButton2");
    pl->addWidget(RadioButton1);
    pl->addWidget(RadioButton2);
    l->addWidget(panLayout);
    QAction* knappanel =
        hovedvindue ? hovedvindue->findChild<QAction*>(QStringLiteral("actKnappanel")) : nullptr;
    QAction* faneblade =
        hovedvindue ? hovedvindue->findChild<QAction*>(QStringLiteral("actFaneblade")) : nullptr;
    // Both actions must be found; with one missing, or no main window, the group is hidden and its
    // buttons stay unconnected.
    if (knappanel && faneblade) {
        const auto bindRadio = [](QRadioButton* r, QAction* a) {
            r->setText(a->text());
            r->setChecked(a->isChecked());
            // clicked comes from the user, not from setChecked, so the two connections cannot
            // chase each other. An action that is already checked is not triggered again when its
            // button is clicked twice. The action is the context object, so the connection ends
            // with it.
            QObject::connect(r, &QRadioButton::clicked, a, [a] {
                if (!a->isChecked()) a->trigger();
            });
            // Only the checked action reports: ticking its button unticks the other, as radio
            // buttons of one parent exclude each other.
            QObject::connect(a, &QAction::toggled, r, [r](bool paa) {
                if (paa) r->setChecked(true);
            });
        };
        bindRadio(RadioButton1, knappanel);
        bindRadio(RadioButton2, faneblade);
    } else {
        panLayout->hide();
    }
    l->addStretch();

    // The order of these calls is the order in which the base class loads the controls.
    bind("Farveskema", cmbFarveskema);
    bind("VisValg", chkVisValg);
    bind("VisVersion", chkShowVersionAtOpenAccount);
    bind("GlimtvisEnGang", chkGlimtvis);
    bind("BUDage", updBUDage);
    bind("AutoBU", chkAutoBU);
    bind("KeepSorting", chkKeepSorting);
}

void TfrmIndstilGenerelt::Indlaes(const IndstillingsVaerdier& v) {
    TfrmIndstilFane::Indlaes(v);
    // toggled is emitted only when the tick changes, so a load that leaves the tick as it was
    // gives no signal; the state is therefore set outright.
    updBUDage->setEnabled(!chkAutoBU->isChecked());
    lblBUDage->setEnabled(!chkAutoBU->isChecked());
}

} // namespace kvist

/*
 * Builds the journal tab, where ten check boxes go through the base class's bindings and three
 * radio buttons stand for one number, the posting mode. The base class converts no radio buttons,
 * so Indlaes and Gem are overridden to handle the key "Kladdelayout" and leave the rest to the
 * base. VisKunLayout switches the same tab between its ordinary look and one with an explanatory
 * text, without changing a value.
 */
#include "shell/forms/frm_indstil_kassekladde.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/naming.h"

namespace kvist {

using namespace indstil;

TfrmIndstilKassekladde::TfrmIndstilKassekladde() : TfrmIndstilFane("tabKassekladde") {
    auto* l = new QVBoxLayout(this);
    lblLayout = navngiv(new QLabel, "lblLayout");
    lblLayout->setWordWrap(true);
    // The text is hidden until VisKunLayout(true) fills and shows it.
    lblLayout->hide();
    l->addWidget(lblLayout);

    grpDataudfyldelse = navngiv(new QGroupBox(QStringLiteral(" Dataudfyldelse ")), "grpDataudfyldelse");
    auto* dl = new QVBoxLayout(grpDataudfyldelse);
    chkGentagBilagNr = afkryds("chkGentagBilagNr", QStringLiteral("&Gentag samme bilagsnummer ved ny linje"));
    chkGentagAfstem = afkryds("chkGentagAfstem", QStringLiteral("G&entag afstemningskonto ved ny linje"));
    chkDatoSidstePost =
        afkryds("chkDatoSidstePost", QStringLiteral("&Start med dato for sidst bogførte post"));
    chkAutoStdTekster = afkryds("chkAutoStdTekster", QStringLiteral("&Vis standardtekster automatisk"));
    chkDebKredMenu = afkryds("chkDebKredMenu", QStringLiteral("Vis &menu med debitor- og kreditorkonti"));
    chkOverskrivTekst =
        afkryds("chkOverskrivTekst", QStringLiteral("Overs&kriv eksisterende tekst ved fakturaindsættelse"));
    // The order here is the order on screen; the bindings below go by key and may be ordered
    // otherwise.
    for (QCheckBox* c : {chkGentagBilagNr, chkGentagAfstem, chkDatoSidstePost, chkAutoStdTekster,
                         chkDebKredMenu, chkOverskrivTekst})
        dl->addWidget(c);
    l->addWidget(grpDataudfyldelse);

    grpBeloeb = navngiv(new QGroupBox(QStringLiteral(" Beløbskolonner ")), "grpBeloeb");
    auto* bl = new QVBoxLayout(grpBeloeb);
    optAfstem = navngiv(
        new QRadioButton(QStringLiteral("Én &beløbskolonne. Udgangspunkt i afstemningskonto")), "optAfstem");
    optDrift = navngiv(
        new QRadioButton(QStringLiteral("É&n beløbskolonne. Udgangspunkt i drift-/statuskonto")), "optDrift");
    optDebetKredit = navngiv(
        new QRadioButton(QStringLiteral("&Debet- og kreditkolonne. Udgangspunkt i drift-/statuskonto")),
        "optDebetKredit");
    // The group makes the three buttons exclude each other. Its ids 0, 1 and 2 equal the posting
    // modes, but HentKladdelayout asks the buttons themselves, so a new button needs a line there
    // and in Indlaes as well as an id.
    grpKladdelayout = new QButtonGroup(this);
    grpKladdelayout->addButton(optAfstem, 0);
    grpKladdelayout->addButton(optDrift, 1);
    grpKladdelayout->addButton(optDebetKredit, 2);
    bl->addWidget(optAfstem);
    bl->addWidget(optDrift);
    bl->addWidget(optDebetKredit);
    l->addWidget(grpBeloeb);

    chkTjekUdskriv =
        afkryds("chkTjekUdskriv", QStringLiteral("Sp&ørg om kassekladde skal udskrives ved bogføring"));
    chkMomsKol = afkryds("chkMomsKol", QStringLiteral("Sp&ring momskolonne over"));
    chkFakturaKol = afkryds("chkFakturaKol", QStringLiteral("Spring &fakturakolonne over"));
    chkSagKol = afkryds("chkSagKol", QStringLiteral("Spring s&agskolonne over"));
    for (QCheckBox* c : {chkTjekUdskriv, chkMomsKol, chkFakturaKol, chkSagKol})
        l->addWidget(c);
    l->addStretch();

    bind("DatoSidstePost", chkDatoSidstePost);
    bind("GentagBilagNr", chkGentagBilagNr);
    bind("GentagAfstem", chkGentagAfstem);
    bind("AutoStdTekster", chkAutoStdTekster);
    bind("TjekUdskriv", chkTjekUdskriv);
    bind("DebKredMenu", chkDebKredMenu);
    bind("OverskrivTekst", chkOverskrivTekst);
    bind("MomsKol", chkMomsKol);
    bind("FakturaKol", chkFakturaKol);
    bind("SagKol", chkSagKol);
}

void TfrmIndstilKassekladde::Indlaes(const IndstillingsVaerdier& v) {
    // A missing key or text that is no number reads as 0 and ticks the first button.
    const int maade = v.value(QStringLiteral("Kladdelayout")).toInt();
    // An exclusive group refuses to untick its checked button. Lifting the rule lets each button
    // take its own state, even when no mode fits: a stored 7 leaves all three unticked. The rule
    // must be back before the user clicks.
    grpKladdelayout->setExclusive(false);
    optAfstem->setChecked(maade == 0);
    optDrift->setChecked(maade == 1);
    optDebetKredit->setChecked(maade == 2);
    grpKladdelayout->setExclusive(true);
    TfrmIndstilFane::Indlaes(v);
}

void TfrmIndstilKassekladde::Gem(IndstillingsVaerdier& v) const {
    // The number is taken from the buttons, so an unknown mode is not written back: after loading
    // 7 with no button clicked since, "0" is stored.
    v[QStringLiteral("Kladdelayout")] = QString::number(HentKladdelayout());
    TfrmIndstilFane::Gem(v);
}

// The first button needs no test, as it gives the same 0 as no button at all.
int TfrmIndstilKassekladde::HentKladdelayout() const {
    if (optDrift->isChecked()) return 1;
    if (optDebetKredit->isChecked()) return 2;
    return 0;
}

// Each call sets the visibility both ways, so false undoes true. Hidden check boxes keep their
// ticks, and Gem writes them as usual.
void TfrmIndstilKassekladde::VisKunLayout(bool kunLayout) {
    chkTjekUdskriv->setVisible(!kunLayout);
    chkMomsKol->setVisible(!kunLayout);
    grpDataudfyldelse->setVisible(!kunLayout);
    lblLayout->setVisible(kunLayout);
    // The text is needed only while the label is visible, so it is set on the way in and left in
    // place afterwards.
    if (kunLayout)
        lblLayout->setText(QStringLiteral(
            "Du kan vælge mellem forskellige kolonneopsætninger i kassekladden:\r\n\r\nHvis bogføring er nyt "
            "for dig, "
            "vil du nok finde den første opsætning mest intuitiv.\r\n\r\nEr du vant til at arbejde med "
            "bogføringssystemer og debet og kredit, skal du vælge den anden eller tredje opsætning."));
}

} // namespace kvist

/*
 * Lets a set use its own user-field names and card-field choices in place of the program's. The
 * constructor builds the controls and the choice list; Indlaes fills them from the program's
 * settings and, when the set overrides these, once more from the set. Gem copies the controls back
 * into the properties it is given. The check box decides whether the two groups can be edited.
 */
#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/frm_e_brugerfelter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/tables.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/sets_texts.h"

namespace kvist {

using namespace efane;

TfrmEBrugerfelter::TfrmEBrugerfelter(QTabWidget* pagE, TfrmEFaelles& faelles)
    : TfrmEFane("tabFelter", pagE, faelles) {
    QWidget* side = this;
    grpExKar = ny<QGroupBox>("grpExKar", side);
    grpExKar->setTitle(QStringLiteral(" Kartotek "));
    auto* gk = new QFormLayout(grpExKar);
    for (int i = 0; i < 4; ++i) {
        txtEx[i] = ny<QLineEdit>(QStringLiteral("txtEx%1").arg(i + 1).toLatin1().constData(), grpExKar);
        gk->addRow(QStringLiteral("Brugerfelt %1:").arg(i + 1), txtEx[i]);
    }
    grpExBilag = ny<QGroupBox>("grpExBilag", side);
    grpExBilag->setTitle(QStringLiteral(" Bilag "));
    // The card fields a document field can be filled from: "Intet", then the card columns 1 to 16
    // without the third, the 8th and 15th standing for user fields 1 and 2, and user fields 3 and 4.
    QStringList kortfelter{QStringLiteral("Intet")};
    // The item's position is what Gem stores in KarFelter, so the order must stay as it is.
    // Leaving out k = 2 makes up for "Intet" at 0: k = 0 and 1 become items 1 and 2, while k = 3
    // to 15 keep their own number. With the two added at the end the items run from 0 to 17.
    for (int k = 0; k < 16; ++k)
        if (k != 2) kortfelter << KortKolonneNavne().value(k);
    if (kortfelter.size() > 15) {
        kortfelter[8] = QStringLiteral("Brugerfelt 1");
        kortfelter[15] = QStringLiteral("Brugerfelt 2");
    }
    kortfelter << QStringLiteral("Brugerfelt 3") << QStringLiteral("Brugerfelt 4");
    auto* gb = new QGridLayout(grpExBilag);
    gb->addWidget(new QLabel(QStringLiteral("Indsæt fra kartoteksfelt:"), grpExBilag), 0, 2);
    // Row 0 holds the heading, so field i goes into row i + 1.
    for (int i = 0; i < 6; ++i) {
        txtFakEx[i] =
            ny<QLineEdit>(QStringLiteral("txtFakEx%1").arg(i + 1).toLatin1().constData(), grpExBilag);
        cmbKarFelter[i] =
            ny<QComboBox>(QStringLiteral("cmbKarFelter%1").arg(i + 1).toLatin1().constData(), grpExBilag);
        cmbKarFelter[i]->addItems(kortfelter);
        gb->addWidget(new QLabel(QStringLiteral("Felt %1:").arg(i + 1), grpExBilag), i + 1, 0);
        gb->addWidget(txtFakEx[i], i + 1, 1);
        gb->addWidget(cmbKarFelter[i], i + 1, 2);
    }
    chkOverrideBrugerfelter =
        tjek(txt::OverstyrGenerelleFelter(), "chkOverrideBrugerfelter", side);
    auto* v = new QVBoxLayout(side);
    v->addWidget(chkOverrideBrugerfelter);
    v->addWidget(grpExKar);
    v->addWidget(grpExBilag);
    v->addStretch();
    pagE->addTab(side, QStringLiteral("Brugerfelter"));
    connect(chkOverrideBrugerfelter, &QCheckBox::toggled, this, [this](bool on) {
        grpExKar->setEnabled(on);
        grpExBilag->setEnabled(on);
    });
}

// The order matters: both loaders write the same controls, so the set's values must come last to
// win.
void TfrmEBrugerfelter::Indlaes(const RegnskabsEgenskaber& e, const RegnskabsTilstand&) {
    // The program's user fields first; a set that overrides them shows its own.
    KopierBrugerfelterFraIndstil();
    if (e.OverrideBrugerfelter) IndlaesBrugerfelter();
    chkOverrideBrugerfelter->setChecked(e.OverrideBrugerfelter);
    // Set here as well as in the toggled handler: a new check box is off, so setChecked(false)
    // changes nothing, sends no signal and would leave the groups enabled.
    grpExKar->setEnabled(e.OverrideBrugerfelter);
    grpExBilag->setEnabled(e.OverrideBrugerfelter);
}

// The fields are written whether or not the override is on; with it off, that is whatever the
// disabled controls show.
void TfrmEBrugerfelter::Gem(RegnskabsEgenskaber& e) const {
    e.OverrideBrugerfelter = chkOverrideBrugerfelter->isChecked();
    for (size_t i = 0; i < 4; ++i)
        e.Ex[i] = txtEx[i]->text();
    for (size_t i = 0; i < 6; ++i) {
        e.FakEx[i] = txtFakEx[i]->text();
        e.KarFelter[i] = cmbKarFelter[i]->currentIndex();
    }
}

// The setting names count from 1, the arrays from 0: txtEx[0] is filled from "Ex1".
void TfrmEBrugerfelter::KopierBrugerfelterFraIndstil() {
    const IndstillingsVaerdier v =
        LaesIndstillinger(RegIni(), IndstillingsKatalog(globals().DataMappe, QString()));
    for (int i = 0; i < 4; ++i)
        txtEx[static_cast<size_t>(i)]->setText(v.value(QStringLiteral("Ex%1").arg(i + 1)));
    for (int i = 0; i < 6; ++i) {
        txtFakEx[static_cast<size_t>(i)]->setText(v.value(QStringLiteral("FakEx%1").arg(i + 1)));
        QComboBox* c = cmbKarFelter[static_cast<size_t>(i)];
        // Text that is no number gives 0 from toInt, and so "Intet".
        const int k = v.value(QStringLiteral("KarFelt%1").arg(i + 1)).toInt();
        // With items 0 to 17, a stored 17 is kept, while 18 or -1 falls back to 0.
        c->setCurrentIndex(k >= 0 && k < c->count() ? k : 0);
    }
}

// Reads the open set through m_faelles, not the properties passed to Indlaes; the two agree
// because TfrmE passes that same object.
void TfrmEBrugerfelter::IndlaesBrugerfelter() {
    // A choice that is no item selects the first.
    const RegnskabsEgenskaber& e = m_faelles.regnskab.Egenskaber;
    for (int i = 0; i < 4; ++i)
        txtEx[static_cast<size_t>(i)]->setText(e.Ex[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i) {
        txtFakEx[static_cast<size_t>(i)]->setText(e.FakEx[static_cast<size_t>(i)]);
        QComboBox* c = cmbKarFelter[static_cast<size_t>(i)];
        const int k = e.KarFelter[static_cast<size_t>(i)];
        c->setCurrentIndex(k >= 0 && k < c->count() ? k : 0);
    }
}

} // namespace kvist

/*
 * Builds the settings tab where card and document user fields are named and where each document
 * field is paired with a card field. The constructor fills the lists and binds the controls to
 * settings keys; Overstyr can then replace what is shown with a set's own values, and
 * SaetGrupperAktive locks or unlocks both groups. Callers read the result through DatabladFelt and
 * Fakturafeltnavne, which look at the controls as they stand.
 */
#include "shell/forms/frm_indstil_brugerfelter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/gui/naming.h"
#include "sets/set_properties.h"

namespace kvist {

using namespace indstil;

TfrmIndstilBrugerfelter::TfrmIndstilBrugerfelter() : TfrmIndstilFane("tabBrugerfelter") {
    auto* l = new QVBoxLayout(this);
    grpKartotek = navngiv(new QGroupBox(QStringLiteral(" Kartotek ")), "grpKartotek");
    auto* kl = new QFormLayout(grpKartotek);
    // The name and key tables run parallel to the control arrays: entry i of each describes the
    // same field, so they must be extended together.
    static const char* exNavne[] = {"txtEx1", "txtEx2", "txtEx3", "txtEx4"};
    static const char* exNoegler[] = {"Ex1", "Ex2", "Ex3", "Ex4"};
    for (int i = 0; i < 4; ++i) {
        txtEx[i] = navngiv(new QLineEdit, exNavne[i]);
        kl->addRow(QStringLiteral("Brugerfelt %1:").arg(i + 1), txtEx[i]);
        bind(exNoegler[i], txtEx[i]);
    }
    l->addWidget(grpKartotek);
    grpBilag = navngiv(new QGroupBox(QStringLiteral(" Bilag ")), "grpBilag");
    auto* bl = new QFormLayout(grpBilag);
    static const char* fakNavne[] = {"txtFakEx1", "txtFakEx2", "txtFakEx3",
                                     "txtFakEx4", "txtFakEx5", "txtFakEx6"};
    static const char* fakNoegler[] = {"FakEx1", "FakEx2", "FakEx3", "FakEx4", "FakEx5", "FakEx6"};
    static const char* karNavne[] = {"cmbKarFelter1", "cmbKarFelter2", "cmbKarFelter3",
                                     "cmbKarFelter4", "cmbKarFelter5", "cmbKarFelter6"};
    static const char* karNoegler[] = {"KarFelt1", "KarFelt2", "KarFelt3",
                                       "KarFelt4", "KarFelt5", "KarFelt6"};
    for (int i = 0; i < 6; ++i) {
        txtFakEx[i] = navngiv(new QLineEdit, fakNavne[i]);
        cmbKarFelter[i] = navngiv(new QComboBox, karNavne[i]);
        cmbKarFelter[i]->addItems(KartotekFeltListe());
        bl->addRow(QStringLiteral("Brugerfelt %1:").arg(i + 1), raekke({txtFakEx[i], cmbKarFelter[i]}));
        bind(fakNoegler[i], txtFakEx[i]);
    }
    for (int i = 0; i < 6; ++i)
        bind(karNoegler[i], cmbKarFelter[i]);
    l->addWidget(grpBilag);
    l->addStretch();
}

// n counts from 1, so field 3 reads cmbKarFelter[2]. The kvist:: prefix is needed to reach the
// free function that translates the list index; without it the method would call itself.
int TfrmIndstilBrugerfelter::DatabladFelt(int n) const {
    if (n < 1 || n > 6) return -1;
    return kvist::DatabladFelt(cmbKarFelter[n - 1]->currentIndex());
}

// Empty names are kept, so position i in the result is field i + 1.
QStringList TfrmIndstilBrugerfelter::Fakturafeltnavne() const {
    QStringList navne;
    for (const QLineEdit* e : txtFakEx)
        navne << e->text();
    return navne;
}

void TfrmIndstilBrugerfelter::Overstyr(const RegnskabsEgenskaber& e) {
    for (int i = 0; i < 4; ++i)
        txtEx[i]->setText(e.Ex[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i) {
        txtFakEx[i]->setText(e.FakEx[static_cast<size_t>(i)]);
        const int valg = e.KarFelter[static_cast<size_t>(i)];
        // The stored choice is tested against the filled list: with 5 entries, 4 is kept while 5
        // and -1 both become 0.
        cmbKarFelter[i]->setCurrentIndex(valg >= 0 && valg < cmbKarFelter[i]->count() ? valg : 0);
    }
}

void TfrmIndstilBrugerfelter::SaetGrupperAktive(bool aktive) {
    grpKartotek->setEnabled(aktive);
    grpBilag->setEnabled(aktive);
}

} // namespace kvist

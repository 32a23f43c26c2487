#include "shell/forms/frm_indstil_valuta.h"

#include <QComboBox>
#include <QFormLayout>

#include "platform/gui/naming.h"

namespace kvist {

TfrmIndstilValuta::TfrmIndstilValuta() : TfrmIndstilFane("tabValuta") {
    auto* l = new QFormLayout(this);
    cmbBasisValuta = navngiv(new QComboBox, "cmbBasisValuta");
    cmbBasisValuta->setEditable(true);
    cmbBasisValuta->setInsertPolicy(QComboBox::NoInsert);
    l->addRow(QStringLiteral("&Basisvaluta:"), cmbBasisValuta);
}

QString TfrmIndstilValuta::Basisvaluta() const {
    return cmbBasisValuta->currentText();
}

void TfrmIndstilValuta::SaetBasisvaluta(const QString& kode) {
    cmbBasisValuta->setCurrentText(kode);
}

void TfrmIndstilValuta::IndlaesBasisvaluta(const QString& kode) {
    if (cmbBasisValuta->findText(kode) < 0) cmbBasisValuta->addItem(kode);
    cmbBasisValuta->model()->sort(0);
    cmbBasisValuta->setCurrentText(kode);
}

QWidget* TfrmIndstilValuta::Felt() const {
    return cmbBasisValuta;
}

} // namespace kvist

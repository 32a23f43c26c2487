#include "cards_items/forms/frm_grupper.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "cards_items/card_editor.h"
#include "foundation/texts.h"
#include "platform/gui/form_fonts.h"

namespace kvist {

TfrmGrupper::TfrmGrupper(const TKortgrupper& grupper, int art, const QString& valgt, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmGrupper"));
    setWindowTitle(art == GruppeKreditor ? QStringLiteral("Kreditorgrupper") : QStringLiteral("Debitorgrupper"));
    auto* lag = new QVBoxLayout(this);
    lstGrupper = new QListWidget(this);
    lstGrupper->setObjectName(QStringLiteral("lstGrupper"));
    lstGrupper->addItems(GruppenavneForType(grupper, art));
    lag->addWidget(lstGrupper);
    auto* knapper = new QDialogButtonBox(this);
    btnOK = knapper->addButton(txt::OKGenvej(), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    knapper->addButton(txt::Annuller(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAnnuller"));
    lag->addWidget(knapper);
    connect(knapper, &QDialogButtonBox::accepted, this, [this] {
        if (lstGrupper->currentItem()) accept();
    });
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstGrupper, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    const QList<QListWidgetItem*> fundet = lstGrupper->findItems(valgt, Qt::MatchExactly);
    lstGrupper->setCurrentRow(fundet.isEmpty() ? 0 : lstGrupper->row(fundet.first()));
    btnOK->setEnabled(lstGrupper->count() > 0);
    SetFormFonts(this);
}

QString TfrmGrupper::Valgt() const {
    return lstGrupper->currentItem() ? lstGrupper->currentItem()->text() : QString();
}

bool VaelgGruppe(QWidget* parent, const TKortgrupper& grupper, int art, QString& navn) {
    TfrmGrupper dlg(grupper, art, navn, parent);
    if (dlg.exec() != QDialog::Accepted || dlg.Valgt().isEmpty()) return false;
    navn = dlg.Valgt();
    return true;
}

} // namespace kvist

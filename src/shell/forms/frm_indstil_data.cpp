/*
 * Builds the settings tab for mail, export and data folders, and screens a newly picked data
 * folder before it reaches its field. The mail and export buttons write the picked folder straight
 * into the field beside them, whereas the data folder goes through vaelgDatamappe, which can ask a
 * question or refuse. The fields are bound to settings keys at the end of the constructor, except
 * the tick box for moving data, which is read through FlytData.
 */
#include "shell/forms/frm_indstil_data.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <optional>

#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/settings_check.h"

namespace kvist {

using namespace indstil;

TfrmIndstilData::TfrmIndstilData() : TfrmIndstilFane("tabDatahaandtering") {
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    txtMaxMail = navngiv(new QLineEdit, "txtMaxMail");
    // The pattern accepts digits without an upper limit, and also an empty field.
    txtMaxMail->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtMaxMail));
    f->addRow(QStringLiteral("&Max. antal modtagere pr. e-mail:"), txtMaxMail);
    txtEmailMappe = mappeFelt("txtEmailMappe");
    btnEmailSti = navngiv(new QPushButton(QStringLiteral("Væ&lg...")), "btnEmailSti");
    f->addRow(QStringLiteral("Mappe med standard-e-mails:"), raekke({txtEmailMappe, btnEmailSti}));
    txtEksportMappe = mappeFelt("txtEksportMappe");
    btnEksportmappe = navngiv(new QPushButton(QStringLiteral("&Vælg...")), "btnEksportmappe");
    f->addRow(QStringLiteral("Mappe til eksportfiler:"), raekke({txtEksportMappe, btnEksportmappe}));
    l->addLayout(f);
    for (const auto& par :
         {std::pair{txtEmailMappe, btnEmailSti}, std::pair{txtEksportMappe, btnEksportmappe}}) {
        // The field pointer is copied out of the loop variable because the handler runs long after
        // the loop has ended.
        QLineEdit* edit = par.first;
        connect(par.second, &QPushButton::clicked, this, [this, edit] {
            const QString valgt = QFileDialog::getExistingDirectory(this, QString(), edit->text());
            // A cancelled dialog returns an empty string, and the field then keeps its folder.
            if (!valgt.isEmpty()) edit->setText(AddBackslash(valgt));
        });
    }

    auto* grp = new QGroupBox(QStringLiteral(" Placering af data "));
    auto* gl = new QFormLayout(grp);
    txtDataMappe = mappeFelt("txtDataMappe");
    btnDataMappe = navngiv(new QPushButton(QStringLiteral("V&ælg...")), "btnDataMappe");
    connect(btnDataMappe, &QPushButton::clicked, this, &TfrmIndstilData::vaelgDatamappe);
    gl->addRow(QStringLiteral("Mappe:"), raekke({txtDataMappe, btnDataMappe}));
    chkFlytData = afkryds("chkFlytData", QStringLiteral("&Flyt data til den angivne mappe"));
    // Starts ticked and has no settings key, so the stored settings do not decide its state
    // through bind.
    chkFlytData->setChecked(true);
    gl->addRow(chkFlytData);
    l->addWidget(grp);
    chkEetBeloebsfelt =
        afkryds("chkEetBeloebsfelt", QStringLiteral("Saml &debet og kredit i eet beløbsfelt med fortegn"));
    l->addWidget(chkEetBeloebsfelt);
    l->addStretch();

    bind("MaxMail", txtMaxMail);
    bind("EmailMappe", txtEmailMappe);
    bind("Eksportmappe", txtEksportMappe);
    bind("Datamappe", txtDataMappe);
    bind("EetBeloebsfelt", chkEetBeloebsfelt);
}

QString TfrmIndstilData::Datamappe() const {
    return txtDataMappe->text();
}

// Writes the field directly, without the question and the check that vaelgDatamappe puts before a
// picked folder.
void TfrmIndstilData::SaetDatamappe(const QString& mappe) {
    txtDataMappe->setText(mappe);
}

bool TfrmIndstilData::FlytData() const {
    return chkFlytData->isChecked();
}

void TfrmIndstilData::vaelgDatamappe() {
    const QString valgt = QFileDialog::getExistingDirectory(this, QString(), txtDataMappe->text());
    if (valgt.isEmpty()) return;
    // Two backslashes anywhere or two leading slashes mark a network folder: both \\server\data
    // and //server/data bring up the question, C:\data does not.
    if (valgt.contains(QLatin1String("\\\\")) || valgt.startsWith(QLatin1String("//"))) {
        const int svar =
            VisBesked(QStringLiteral("Den valgte mappe %1 er en netværksmappe. Du bør lægge data lokalt på "
                                     "den PC, hvor %2 er installeret.\r\rØnsker du at afbryde?")
                          .arg(valgt, QStringLiteral("Kvistborg")),
                      QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING);
        // The question is whether to cancel, so No is the answer that continues; any other answer
        // leaves the field as it was.
        if (svar != IDNO) return;
    }
    // The check depends on the folder and on whether the data are to be moved, so the tick box is
    // read at this moment. An error is shown and the old folder stays.
    if (const std::optional<IndstillingFejl> fejl = TjekDatamappe(valgt, chkFlytData->isChecked())) {
        VisBesked(fejl->besked, fejl->titel, MB_OK | MB_ICONINFORMATION);
        return;
    }
    txtDataMappe->setText(AddBackslash(valgt));
}

} // namespace kvist

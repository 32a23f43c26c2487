/*
 * Shows the license terms as rich text above a single close button, with the text taking all spare
 * room when the window is resized.
 */
#include "shell/forms/frm_about_license.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/gui/form_fonts.h"
#include "shell/shell_texts.h"

namespace kvist {

TfrmLicens::TfrmLicens(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmLicens"));
    setWindowTitle(txt::Licensbetingelser());
    SetFormFonts(this);

    txtLicens = new QTextBrowser(this);
    txtLicens->setObjectName(QStringLiteral("txtLicens"));
    // A clicked link would otherwise load its target in place of the terms; now a click leaves the
    // text as it is.
    txtLicens->setOpenLinks(false);
    txtLicens->setHtml(txt::LicensTekst());

    BtnLuk = new QPushButton(txt::LukGenvej(), this);
    BtnLuk->setObjectName(QStringLiteral("BtnLuk"));
    BtnLuk->setDefault(true);
    connect(BtnLuk, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtLicens, 1);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch(1);
    knapper->addWidget(BtnLuk);
    layout->addLayout(knapper);
    resize(520, 440);
    // The text view comes first in the tab order and would otherwise start with the focus.
    BtnLuk->setFocus();
}

} // namespace kvist

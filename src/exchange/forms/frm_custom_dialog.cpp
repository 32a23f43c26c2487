/*
 * Asks the user what to do with an imported card that may be a duplicate, and returns the answer
 * as one of the Dublet values. The constructor builds the window once; each call of Spoerg then
 * fills in the two cards, resets the answer and the check box, and runs the window modally. The
 * buttons pass their answer back through m_valg, not through the result of the dialog.
 */
#include "exchange/forms/frm_custom_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "exchange/exchange_texts.h"
#include "platform/gui/naming.h"

namespace kvist {

TfrmCustomDialog::TfrmCustomDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCustomDialog"));
    setWindowTitle(txt::ImportKartotekTitel());
    auto* hoved = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* ikon = new QLabel(this);
    ikon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    top->addWidget(ikon, 0, Qt::AlignTop);
    auto* lblImpHeader = navngiv(new QLabel(txt::MuligDublet(), this), "lblImpHeader");
    QFont f = lblImpHeader->font();
    f.setBold(true);
    lblImpHeader->setFont(f);
    top->addWidget(lblImpHeader, 1);
    hoved->addLayout(top);

    auto* data = new QGridLayout;
    data->addWidget(navngiv(new QLabel(txt::DataIKartoteket(), this), "lblImpKartotek"), 0, 0);
    data->addWidget(navngiv(new QLabel(txt::DataTilImport(), this), "lblImpSource"), 0, 1);
    lblImpDataKartotek = navngiv(new QLabel(this), "lblImpDataKartotek");
    lblImpDataSource = navngiv(new QLabel(this), "lblImpDataSource");
    for (QLabel* l : {lblImpDataKartotek, lblImpDataSource}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setMinimumWidth(260);
    }
    data->addWidget(lblImpDataKartotek, 1, 0);
    data->addWidget(lblImpDataSource, 1, 1);
    hoved->addLayout(data);

    auto* lblImpInfo = navngiv(new QLabel(txt::DubletInfo(), this), "lblImpInfo");
    lblImpInfo->setWordWrap(true);
    hoved->addWidget(lblImpInfo);
    chkImpRepeatAction = navngiv(new QCheckBox(txt::BrugSammeValg(), this), "chkImpRepeatAction");
    hoved->addWidget(chkImpRepeatAction);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch(1);
    // Makes one answer button. The value is captured by copy because the click comes long after
    // this lambda's parameters are gone. Each button ends in accept(), the one that stops the
    // import too, so only m_valg tells the answers apart.
    auto knap = [&](const QString& tekst, const char* navn, int valg) {
        auto* b = navngiv(new QPushButton(tekst, this), navn);
        connect(b, &QPushButton::clicked, this, [this, valg] {
            m_valg = valg;
            accept();
        });
        knapper->addWidget(b);
        return b;
    };
    btnImpUpdate = knap(txt::RetPosten(), "btnImpUpdate", DubletRet);
    btnImpCreateDoublet = knap(txt::OpretDuplet(), "btnImpCreateDoublet", DubletOpret);
    btnImpSkip = knap(txt::SpringOver(), "btnImpSkip", DubletSpring);
    btnImpAbort = knap(txt::AfbrydImporten(), "btnImpAbort", DubletAfbryd);
    btnImpUpdate->setDefault(true);
    hoved->addLayout(knapper);
}

int TfrmCustomDialog::Spoerg(const TKortDublet& dublet, bool& gentag) {
    // The stored form breaks lines with a carriage return alone.
    auto linjer = [](QString t) { return t.replace(u'\r', u'\n'); };
    lblImpDataKartotek->setText(linjer(dublet.Kartotek));
    lblImpDataSource->setText(linjer(dublet.Import));
    chkImpRepeatAction->setChecked(false);
    // Set before the window opens, so that Esc or the close button, which leave m_valg alone,
    // return this answer and not the one from the previous question.
    m_valg = DubletOpret;
    btnImpUpdate->setFocus();
    exec();
    // Read however the window was closed: with the box ticked and Esc pressed, the caller gets
    // DubletOpret together with gentag true.
    gentag = chkImpRepeatAction->isChecked();
    return m_valg;
}

} // namespace kvist

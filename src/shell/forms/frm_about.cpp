/*
 * Builds a fixed-size about box once in its constructor and refreshes its changeable parts each
 * time it is shown. The constructor also stores the four-part version text in globals(), so it has
 * to run before code that relies on that form. The version label has no text until showEvent fills
 * it, and the license button opens a second dialog on top through VisLicens.
 */
#include "shell/forms/frm_about.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/tables.h"
#include "foundation/app_info.h"
#include "platform/gui/form_fonts.h"
#include "shell/forms/frm_about_license.h"
#include "shell/program_version.h"
#include "shell/shell_texts.h"

namespace kvist {

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(txt::OmKvistborg());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    SetFormFonts(this);
    // From here on every reader of the program version sees all four parts.
    globals().ProgramVersion = FuldProgramVersion(programVersion());

    LblProgramName = new QLabel(txt::Produktnavn(), this);
    LblProgramName->setObjectName(QStringLiteral("LblProgramName"));
    // The size builds on the font the label has now, so an 8 point form font gives a 16 point
    // name. This needs a font sized in points, since pointSize() is -1 for one sized in pixels.
    QFont nameFont = LblProgramName->font();
    nameFont.setPointSize(nameFont.pointSize() + 8);
    nameFont.setBold(true);
    LblProgramName->setFont(nameFont);

    LblVersionNo = new QLabel(this);
    LblVersionNo->setObjectName(QStringLiteral("LblVersionNo"));
    QFont versionFont(QStringLiteral("Tahoma"));
    versionFont.setPointSize(10);
    versionFont.setBold(true);
    LblVersionNo->setFont(versionFont);

    LblNotice = new QLabel(txt::MakerCopyright(), this);
    LblNotice->setObjectName(QStringLiteral("LblNotice"));
    LblNotice->setWordWrap(true);

    LblDate = new QLabel(txt::Udgivelsesdato(), this);
    LblDate->setObjectName(QStringLiteral("LblDate"));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    BtnOK = new QPushButton(txt::OKGenvej(), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);

    BtnLicensaftale = new QPushButton(txt::LicensbetingelserGenvej(), this);
    BtnLicensaftale->setObjectName(QStringLiteral("BtnLicensaftale"));
    // Without this, the button would become the default while it has the focus, and Return would
    // open the license instead of pressing OK.
    BtnLicensaftale->setAutoDefault(false);
    connect(BtnLicensaftale, &QPushButton::clicked, this, &TfrmAbout::VisLicens);

    // The hidden "Dialog" menu holds the box's keys; the buttons only show their letters, so each
    // key has one owner.
    auto* mnuDialog = new QMenu(QStringLiteral("Dialog"), this);
    mnuDialog->setObjectName(QStringLiteral("mnuDialog"));
    const auto genvej = [&](const char* navn, const QString& tekst, QKeySequence taster, QPushButton* knap) {
        QAction* a = mnuDialog->addAction(tekst);
        a->setObjectName(QString::fromLatin1(navn));
        a->setShortcut(taster);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, knap, &QPushButton::click);
        // The menu is never shown, so the action must also belong to the dialog for its key to
        // work there.
        addAction(a);
        // The "&" in the button text gave it the same key. Two owners make a shortcut ambiguous,
        // and then neither fires.
        knap->setShortcut(QKeySequence());
    };
    genvej("mnuLicens", txt::LicensbetingelserGenvej(), QKeySequence(Qt::ALT | Qt::Key_L), BtnLicensaftale);
    genvej("mnuOK", txt::OKGenvej(), QKeySequence(Qt::ALT | Qt::Key_O), BtnOK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(LblProgramName);
    layout->addWidget(LblVersionNo);
    layout->addSpacing(8);
    layout->addWidget(LblDate);
    // The stretch takes the spare height, which keeps the notice, line and buttons at the bottom.
    layout->addStretch(1);
    layout->addWidget(LblNotice);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnLicensaftale);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    layout->addLayout(buttons);

    setFixedSize(389, 302);
}

void TfrmAbout::VisLicens() {
    TfrmLicens licens(this);
    licens.exec();
}

void TfrmAbout::showEvent(QShowEvent* event) {
    LblVersionNo->setText(OmVersionTekst(programVersion()));
    LblProgramName->setText(txt::Produktnavn());
    if (parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        // An owner at x 100 and 800 wide has its centre at 499; half of this 389 wide box is 194,
        // so it lands at x 305. Without a parent the placement is left to the window system.
        move(owner.center() - rect().center());
    }
    QDialog::showEvent(event);
}

} // namespace kvist

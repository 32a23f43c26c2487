/*
 * Builds four windows around an online service and its webshop: a login, a company picker, a
 * progress window and a printable list of results. The constructors create the widgets and connect
 * the buttons, while texts and values that may differ from one showing to the next are set in the
 * showEvent methods. The picker is run through VaelgOnlineFirma, which turns the chosen row into
 * an index in the caller's list. The progress window does no work itself: the caller feeds it
 * through Vis, and a cancel click only sets a flag. The result list must be filled with Fyld
 * before it is shown, since its title and width follow the list chosen there.
 */
#include "exchange/forms/frm_online.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "exchange/webshop_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/printer_setup.h"
#include "reports/forms/list_printout_forms.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/list_printout.h"

namespace kvist {

namespace {

// BtnPrintClick picks one of these numbers by the visible list and gives it both to the column
// dialog and to the print options, so that the two speak of the same kind of list.
inline constexpr int kOnlineListeArtOrdrer = 38;
inline constexpr int kOnlineListeArtVarer = 39;

} // namespace

// ---- the login ----------------------------------------------------------------------------------

TfrmNorvaneOnlineLogin::TfrmNorvaneOnlineLogin(const QString& email, const QString& adgangskode,
                                               QWidget* parent)
    : QDialog(parent), m_email(email), m_adgangskode(adgangskode) {
    setObjectName(QStringLiteral("frmNorvaneOnlineLogin"));
    setWindowTitle(QStringLiteral("Angiv password"));
    lblInfo = navngiv(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    txtEmail = navngiv(new QLineEdit(this), "txtEmail");
    txtPassword = navngiv(new QLineEdit(this), "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* lblEmail = new QLabel(QStringLiteral("&E-mail:"), this);
    // The buddy is what makes the label's underlined letter work: Alt+E moves to the address
    // field. Without it the mark would only be drawn.
    lblEmail->setBuddy(txtEmail);
    auto* lblPassword = new QLabel(QStringLiteral("Pass&word:"), this);
    lblPassword->setBuddy(txtPassword);
    BtnForgotPassword = knap(QStringLiteral("Glemt &password"), "BtnForgotPassword", this);
    BtnRegister = knap(QStringLiteral("Tilmeld dig"), "BtnRegister", this);
    BtnRegister->hide();
    BtnOK = knap(QStringLiteral("&OK"), "BtnOK", this, true);
    BtnOK->setDefault(true);
    auto* btnAnnuller = knap(QStringLiteral("&Annuller"), "BtnCancel", this);

    auto* felter = new QVBoxLayout;
    felter->addWidget(lblEmail);
    felter->addWidget(txtEmail);
    felter->addWidget(lblPassword);
    felter->addWidget(txtPassword);
    auto* knapper = new QHBoxLayout;
    knapper->addWidget(BtnForgotPassword);
    knapper->addWidget(BtnRegister);
    knapper->addStretch();
    knapper->addWidget(BtnOK);
    knapper->addWidget(btnAnnuller);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblInfo);
    l->addLayout(felter);
    l->addLayout(knapper);
    resize(420, sizeHint().height());

    // OK goes through BtnOKClick instead of straight to accept, because the dialog must not close
    // as accepted while a field is empty.
    connect(BtnOK, &QPushButton::clicked, this, &TfrmNorvaneOnlineLogin::BtnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnForgotPassword, &QPushButton::clicked, this, &TfrmNorvaneOnlineLogin::BtnForgotPasswordClick);
    connect(BtnRegister, &QPushButton::clicked, this, &TfrmNorvaneOnlineLogin::BtnRegisterClick);
}

void TfrmNorvaneOnlineLogin::showEvent(QShowEvent* e) {
    lblInfo->setText(
        QStringLiteral("Indtast dine oplysninger for at få adgang til Norvane Online og Norvanes "
                       "internet-tjenester."));
    // Every showing starts from the values given to the constructor, replacing what the fields
    // held. The focus then goes to the first field still to be filled: with an address known that
    // is the password, otherwise the address.
    txtEmail->setText(m_email);
    txtPassword->setText(m_adgangskode);
    (txtEmail->text().isEmpty() ? txtEmail : txtPassword)->setFocus();
    QDialog::showEvent(e);
}

QString TfrmNorvaneOnlineLogin::Email() const {
    // Spaces around the address, as pasting often brings along, are dropped here, so the check and
    // the receiver see the same address.
    return txtEmail->text().trimmed();
}

QString TfrmNorvaneOnlineLogin::Adgangskode() const {
    // Not trimmed, unlike the address, since a space can be a real part of a password.
    return txtPassword->text();
}

void TfrmNorvaneOnlineLogin::BtnOKClick() {
    // An address of spaces alone counts as empty because Email trims it; a password of spaces
    // alone does not.
    const bool tomt = Email().isEmpty() || Adgangskode().isEmpty();
    if (tomt)
        VisBesked(
            QStringLiteral("Du har indtastet en forkert e-mail adresse eller password til Norvane Online. "
                           "Forsøg igen eller vælg \"Glemt password\", under \"Egenskaber for regnskab\"."),
            QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    if (gem) gem(Email(), Adgangskode());
    // With a field empty the dialog stays open after the message, so the user can try again or
    // cancel.
    if (!tomt) accept();
}

void TfrmNorvaneOnlineLogin::BtnForgotPasswordClick() {
    // The login is neither accepted nor rejected by this; it stays open behind the page with its
    // fields untouched.
    ShellOpen(QString::fromLatin1(OnlineGlemtAdgangskodeAdresse));
}

void TfrmNorvaneOnlineLogin::BtnRegisterClick() {
    ShellOpen(QString::fromLatin1(OnlineTilmeldAdresse));
}

// ---- the company picker ---------------------------------------------------------------------------

TfrmNOCommSelectCompany::TfrmNOCommSelectCompany(const QList<TOnlineFirma>& firmaer, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmNOCommSelectCompany"));
    setWindowTitle(QStringLiteral("Vælg firma"));
    auto* lbl = navngiv(new QLabel(this), "lblSelectCompany");
    lbl->setWordWrap(true);
    lbl->setText(QStringLiteral(
        "Vælg det firma hos Norvane Online, som du vil koble sammen med Kvistborg. Regnskabet mangler et "
        "CVR-nummer under \"Egenskaber for regnskab\"; det bliver opdateret med CVR-nummeret på det firma, "
        "du vælger."));
    sgSelectCompany = navngiv(new QTableWidget(this), "sgSelectCompany");
    auto* ok = knap(QStringLiteral("&OK"), "btnOK", this, true);
    ok->setDefault(true);
    auto* annuller = knap(QStringLiteral("&Annuller"), "btnCancel", this);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(ok);
    knapper->addWidget(annuller);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbl);
    l->addWidget(sgSelectCompany);
    l->addLayout(knapper);
    resize(520, 320);
    // Needs the grid made above, and has to run before the window is shown, so that the first row
    // is already chosen when the user sees it.
    FormCreate(firmaer);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuller, &QPushButton::clicked, this, &QDialog::reject);
    // A double click first makes its row the current one, so accepting here gives the same result
    // as choosing the row and pressing OK.
    connect(sgSelectCompany, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

void TfrmNOCommSelectCompany::FormCreate(const QList<TOnlineFirma>& firmaer) {
    sgSelectCompany->setColumnCount(3);
    sgSelectCompany->setHorizontalHeaderLabels(
        {txt::CvrNr(), QStringLiteral("Firmanavn"), QString()});
    // The third column carries the company's guid along with the row without showing it; its title
    // is empty for that reason.
    sgSelectCompany->setColumnHidden(2, true);
    sgSelectCompany->verticalHeader()->hide();
    sgSelectCompany->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSelectCompany->setSelectionMode(QAbstractItemView::SingleSelection);
    sgSelectCompany->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSelectCompany->setTabKeyNavigation(false);
    // The rows must exist before the cells are set, as the table does not take an item for a row
    // it does not have. Row i holds firmaer[i], and Valgt relies on this: sorting the grid would
    // break the link between row number and list index.
    sgSelectCompany->setRowCount(int(firmaer.size()));
    for (int i = 0; i < firmaer.size(); ++i) {
        sgSelectCompany->setItem(i, 0, new QTableWidgetItem(firmaer[i].cvr));
        sgSelectCompany->setItem(i, 1, new QTableWidgetItem(firmaer[i].navn));
        sgSelectCompany->setItem(i, 2, new QTableWidgetItem(firmaer[i].guid));
    }
    // Pressing OK at once thus picks the first company. With an empty list no row becomes current
    // and Valgt gives -1.
    if (!firmaer.isEmpty()) sgSelectCompany->setCurrentCell(0, 0);
    sgSelectCompany->setColumnWidth(0, 180);
    // Resizes reach the viewport, not the dialog, hence the filter there. The name column gets
    // what is left beside the first column: a viewport 500 wide gives 500 - 180 - 3 = 317, and one
    // narrower than 183 gives 0 instead of a negative width. The 180 is the width set just above;
    // the two must be changed together.
    sgSelectCompany->viewport()->installEventFilter(this);
    sgSelectCompany->setFocus();
}

bool TfrmNOCommSelectCompany::eventFilter(QObject* o, QEvent* e) {
    // The name column follows the grid's own width: the grid gets it from the layout only after
    // the window's size is set.
    if (o == sgSelectCompany->viewport() && e->type() == QEvent::Resize)
        sgSelectCompany->setColumnWidth(1, std::max(0, sgSelectCompany->viewport()->width() - 180 - 3));
    // The resize is only listened to and then passed on; returning true would keep it from the
    // grid, which needs it for its own layout.
    return QDialog::eventFilter(o, e);
}

int TfrmNOCommSelectCompany::Valgt() const {
    // The index in the list the picker was made with, or -1 when no row is current.
    return sgSelectCompany->currentRow();
}

std::optional<int> VaelgOnlineFirma(QWidget* parent, const QList<TOnlineFirma>& firmaer) {
    TfrmNOCommSelectCompany dlg(firmaer, parent);
    // Both tests are needed: OK can also be pressed with an empty list, which is accepted but has
    // no row. The caller gets no value then, just as after a cancel, and never a negative index.
    if (dlg.exec() != QDialog::Accepted || dlg.Valgt() < 0) return std::nullopt;
    return dlg.Valgt();
}

// ---- progress -----------------------------------------------------------------------------------------

TfrmProgress::TfrmProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(txt::WebshopTitel());
    // Not modal, because the caller goes on working while the window is up.
    setModal(false);
    lblProgress = navngiv(new QLabel(this), "lblProgress");
    ProgressBar = navngiv(new QProgressBar(this), "ProgressBar");
    ProgressBar->setRange(0, 100);
    btnCancel = knap(QStringLiteral("Annuller"), "btnCancel", this, true);
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(btnCancel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblProgress);
    l->addWidget(ProgressBar);
    l->addLayout(knapper);
    resize(360, sizeHint().height());
    // The click neither closes the window nor stops anything; the work ends only when the caller
    // looks at the flag between its steps.
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_afbrudt = true; });
}

void TfrmProgress::showEvent(QShowEvent* e) {
    // Lets the same window be used for several runs: a cancel from the previous one would
    // otherwise stop the next at once.
    m_afbrudt = false;
    QDialog::showEvent(e);
}

void TfrmProgress::Vis(const QString& tekst, int position) {
    lblProgress->setText(tekst);
    // A progress bar ignores a value outside its range and would stay where it was, so 120 is
    // shown as 100 and -5 as 0.
    ProgressBar->setValue(std::clamp(position, 0, 100));
    // Paints the new text and lets a click on the cancel button through while the caller is busy
    // in the same thread. Other waiting events are handled here too, so the caller must be in a
    // state that stands being interrupted at each call.
    QApplication::processEvents();
}

// ---- the result list ----------------------------------------------------------------------------------

TfrmErrorList::TfrmErrorList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmErrorList"));
    setWindowTitle(QStringLiteral("Information - Norvane Webshop"));
    LblInfo1 = navngiv(new QLabel(this), "LblInfo1");
    LblInfo2 = navngiv(new QLabel(this), "LblInfo2");
    LblErrorCount = navngiv(new QLabel(QStringLiteral("Antal fejl:"), this), "LblErrorCount");
    LblErrorCountValue = navngiv(new QLabel(this), "LblErrorCountValue");
    // Both lists start hidden, and Fyld shows the one in use. The minimum width is more than a
    // lower bound: showEvent computes the window's width from it.
    auto lav = [this](const char* navn, int bredde) {
        auto* t = navngiv(new QTreeWidget(this), navn);
        t->setRootIsDecorated(false);
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        t->setMinimumWidth(bredde);
        t->hide();
        return t;
    };
    lwErrorListGetOrders = lav("lwErrorListGetOrders", 560);
    lwErrorListSendArticles = lav("lwErrorListSendArticles", 660);
    BtnPrint = knap(QStringLiteral("Udskriv"), "BtnPrint", this);
    BtnClose = knap(QStringLiteral("Luk"), "BtnClose", this, true);
    BtnClose->setDefault(true);
    auto* antal = new QHBoxLayout;
    antal->addWidget(LblErrorCount);
    antal->addWidget(LblErrorCountValue);
    antal->addStretch();
    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(BtnPrint);
    knapper->addWidget(BtnClose);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblInfo1);
    l->addWidget(LblInfo2);
    l->addLayout(antal);
    l->addWidget(lwErrorListGetOrders);
    l->addWidget(lwErrorListSendArticles);
    l->addLayout(knapper);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPrint, &QPushButton::clicked, this, &TfrmErrorList::BtnPrintClick);
}

void TfrmErrorList::Fyld(Liste liste, const QString& info1, const QString& info2,
                         const QList<TWebshopResultat>& linjer) {
    // Set first, since synligListe goes by it and the filling below would otherwise land in the
    // list used last time.
    m_liste = liste;
    lwErrorListGetOrders->setVisible(liste == Liste::Ordrer);
    lwErrorListSendArticles->setVisible(liste == Liste::Varer);
    LblInfo1->setText(info1);
    LblInfo2->setText(info2);
    LblErrorCountValue->setText(QString::number(linjer.size()));
    QTreeWidget* t = synligListe();
    // Makes refilling possible without old lines staying. Only the chosen list is emptied; the
    // other keeps its lines but is hidden.
    t->clear();
    for (const TWebshopResultat& r : linjer) {
        // The order of the cells must match the titles set in showEvent: key, info type, text, and
        // for items the kind as a fourth column.
        QStringList celler{r.noegle, r.infotype, r.tekst};
        if (liste == Liste::Varer) celler << r.art;
        t->addTopLevelItem(new QTreeWidgetItem(celler));
    }
}

QTreeWidget* TfrmErrorList::synligListe() const {
    // Filling, sizing and printing all ask here, so they work on the same list that Fyld made
    // visible.
    return m_liste == Liste::Varer ? lwErrorListSendArticles : lwErrorListGetOrders;
}

void TfrmErrorList::showEvent(QShowEvent* e) {
    // The titles come before the column modes below, because a new tree has one column and the
    // modes are set for columns 2 and 3, which exist only once four titles have been given.
    lwErrorListGetOrders->setHeaderLabels(
        {QStringLiteral("Ordrenr."), QStringLiteral("Infotype"), QStringLiteral("Tekst")});
    lwErrorListSendArticles->setHeaderLabels({QStringLiteral("Varenr."), QStringLiteral("Infotype"),
                                              QStringLiteral("Tekst"), QStringLiteral("Type")});
    // The text says what went wrong: it takes the room the short kind column leaves.
    QHeaderView* h = lwErrorListSendArticles->header();
    // By default the last column takes the spare room, which here would be the kind; turning that
    // off leaves the stretching to the text column.
    h->setStretchLastSection(false);
    h->setSectionResizeMode(2, QHeaderView::Stretch);
    h->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    setWindowTitle(m_liste == Liste::Varer ? QStringLiteral("Information - Norvane Webshop - Sender")
                                           : QStringLiteral("Information - Norvane Webshop - Indlæser"));
    // Only the width is set, and the height stays as it is. For the item list with margins of 9 on
    // each side that is 660 + 10 + 9 + 9 = 688.
    resize(synligListe()->minimumWidth() + 10 + layout()->contentsMargins().left() +
               layout()->contentsMargins().right(),
           height());
    QDialog::showEvent(e);
}

void TfrmErrorList::BtnPrintClick() {
    const int art = m_liste == Liste::Varer ? kOnlineListeArtVarer : kOnlineListeArtOrdrer;
    QTreeWidget* liste = synligListe();
    // Declared before the first dialog and alive until the method returns, also when the column
    // dialog is cancelled.
    const TPrinterValgBevaring printer;
    bool tilFil = false;
    // A cancel ends here with nothing printed. The dialog also fills in tilFil, which decides
    // below where the printout goes.
    if (!VisKolonneBredder(this, art, true, true, liste, tilFil)) return;
    TListeudskriftValg v;
    v.Titel = windowTitle();
    // The lists allow several rows to be selected, but the printout takes all lines whatever the
    // selection. Its title is the window's, which showEvent has set for the kind of list.
    v.AlleRaekker = true;
    UdskrivListe(this, liste, ListeudskriftValgForArt(v, art), tilFil, false);
}

} // namespace kvist

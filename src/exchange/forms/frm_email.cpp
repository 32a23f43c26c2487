/*
 * Lets the user write an e-mail to one or more recipients and sends it in batches. EmailTilValgte
 * gathers the recipients from the selected rows of a list, EmailTilModtagere checks that there are
 * usable addresses, and EmailVindue runs the window and does the sending after it has closed. The
 * window itself only edits: subject, text and attachments, with the text loaded from or saved to a
 * text file. A snapshot of the three fields, taken by husk, decides whether closing asks first.
 * The file choosers and the help can be supplied through the TEmailKontekst.
 */
#include "exchange/forms/frm_email.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "exchange/mail.h"
#include "exchange/mail_texts.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/window_place.h"
#include "foundation/user_names.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

namespace kvist {

namespace {

const QString kEmailVindueSektion = QStringLiteral("Email");
constexpr int kEmailHjaelpEmne = 830;

QString emailIndstilling(const char* noegle) {
    return RegIni().readString(QString::fromLatin1(IndstillingSektion), QString::fromLatin1(noegle), QString());
}

QString emailTekstfilFilter() {
    return txt::EmailTekstfiler() + QStringLiteral(" (*.txt)");
}

// The subject a standard text gives: its file name without folder and extension.
QString emailEmneAfFil(const QString& fil) {
    // Cuts four characters, the length of ".txt": "Tilbud.txt" gives "Tilbud". Gem compares the
    // subject with this same result to see whether the mail still belongs to its file.
    return FjernSidsteTegn(QFileInfo(fil).fileName(), 4);
}

} // namespace

// Splits the addresses into batches of at most maxTekst, keeping their order: 25 addresses with
// "10" give 10, 10 and 5. A text that is empty, not a number, zero or negative means no limit, so
// all go in one batch. Without addresses there is no batch at all, not one empty one.
QList<QStringList> EmailPartier(const QStringList& adresser, const QString& maxTekst) {
    bool tal = false;
    const int stoerrelse = maxTekst.trimmed().toInt(&tal);
    if (!tal || stoerrelse <= 0) return adresser.isEmpty() ? QList<QStringList>() : QList<QStringList>{adresser};
    QList<QStringList> partier;
    for (qsizetype i = 0; i < adresser.size(); i += stoerrelse)
        partier << adresser.mid(i, stoerrelse);
    return partier;
}

// One bad address makes the whole field unusable. The test for an empty list is needed because
// all_of is true for a list with nothing in it.
bool TEmailModtagere::Brugbar(const QString& felt) {
    const QStringList dele = DelModtagere(felt);
    return !dele.isEmpty() &&
           std::all_of(dele.begin(), dele.end(), [](const QString& a) { return GyldigEmailadresse(a); });
}

// Valgte counts the recipients, not the addresses: a field with two valid addresses adds one to
// Valgte and two to Adresser. An unusable field still counts as chosen, and in Mangler as well.
void TEmailModtagere::Tilfoej(const QString& felt) {
    ++Valgte;
    if (Brugbar(felt))
        Adresser << DelModtagere(felt);
    else
        ++Mangler;
}

// Navn is used only when one recipient was chosen; otherwise the text gives the number chosen,
// including those without a usable address.
QString TEmailModtagere::Visning() const {
    return Valgte == 1 ? Navn : txt::Udfyld(txt::EmailModtagereAntal(), {QString::number(Valgte)});
}

TfrmEmail::TfrmEmail(const QString& til, const TEmailKontekst& kontekst, BeskedSvarer& svarer, QWidget* parent)
    : QDialog(parent), m_kontekst(kontekst), m_svarer(svarer) {
    setObjectName(QStringLiteral("frmEmail"));
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* menulinje = new QMenuBar(this);
    menulinje->setNativeMenuBar(false);
    l->setMenuBar(menulinje);
    auto* vaerktoej = new QToolBar(this);
    vaerktoej->setObjectName(QStringLiteral("tbEmail"));
    vaerktoej->setToolButtonStyle(Qt::ToolButtonTextOnly);
    l->addWidget(vaerktoej);

    auto* felter = new QWidget(this);
    auto* f = new QFormLayout(felter);
    txtTil = new QLineEdit(til, felter);
    txtTil->setObjectName(QStringLiteral("txtTil"));
    txtTil->setReadOnly(true);
    // The recipients are fixed when the window opens, so the field is passed over when tabbing and
    // clicking.
    txtTil->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Til:"), txtTil);
    txtEmne = new QLineEdit(felter);
    txtEmne->setObjectName(QStringLiteral("txtEmne"));
    auto* emneEtiket = new QLabel(QStringLiteral("&Emne:"), felter);
    emneEtiket->setBuddy(txtEmne);
    f->addRow(emneEtiket, txtEmne);
    l->addWidget(felter);

    panFiler = new QWidget(this);
    panFiler->setObjectName(QStringLiteral("panFiler"));
    auto* pf = new QFormLayout(panFiler);
    pf->setContentsMargins(f->contentsMargins().left(), 0, f->contentsMargins().right(), 0);
    memFiler = new QPlainTextEdit(panFiler);
    memFiler->setObjectName(QStringLiteral("memFiler"));
    memFiler->setLineWrapMode(QPlainTextEdit::NoWrap);
    memFiler->setTabChangesFocus(true);
    memFiler->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for about three lines of text, plus a little for the frame.
    memFiler->setFixedHeight(memFiler->fontMetrics().lineSpacing() * 3 + 10);
    pf->addRow(QString::fromUtf8("Vedhæftet:"), memFiler);
    panFiler->hide();
    l->addWidget(panFiler);

    memTekst = new QPlainTextEdit(this);
    memTekst->setObjectName(QStringLiteral("memTekst"));
    memTekst->setTabChangesFocus(true);
    // Ctrl+Enter is a new line in the text, as Enter is.
    memTekst->installEventFilter(this);
    l->addWidget(memTekst, 1);

    // Makes an action and adds it to the dialog itself, so its shortcut works wherever the focus
    // is in the window and not only through the menu. An empty key sequence leaves the action
    // without a shortcut.
    auto handling = [this](const char* navn, const QString& tekst, const QKeySequence& tast, void (TfrmEmail::*slot)()) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        if (!tast.isEmpty()) a->setShortcut(tast);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* actNy = handling("actNy", QStringLiteral("&Ny"), QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmEmail::Ny);
    QAction* actAabn =
        handling("actAabn", QString::fromUtf8("Å&bn..."), QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmEmail::Aabn);
    QAction* actGem = handling("actGem", QStringLiteral("&Gem"), QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmEmail::Gem);
    QAction* actGemSom = handling("actGemSom", QStringLiteral("Gem so&m..."), {}, &TfrmEmail::GemSom);
    // Send has no key: it is the tool bar's and the menu's, never a key typed in the text.
    QAction* actSend = handling("actSend", QStringLiteral("&Send"), {}, &TfrmEmail::Send);
    QAction* actVedhaeft = handling("actVedhaeft", QString::fromUtf8("&Vedhæft..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_I), &TfrmEmail::Vedhaeft);
    auto* actLuk = new QAction(QStringLiteral("&Luk"), this);
    actLuk->setObjectName(QStringLiteral("actLuk"));
    connect(actLuk, &QAction::triggered, this, &QDialog::reject);
    auto* actHjaelp = new QAction(QString::fromUtf8("&Hjælp"), this);
    actHjaelp->setObjectName(QStringLiteral("actHjaelp"));
    actHjaelp->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(actHjaelp);
    connect(actHjaelp, &QAction::triggered, this, [this] {
        if (m_kontekst.Hjaelp) m_kontekst.Hjaelp(kEmailHjaelpEmne);
    });

    for (QAction* a : {actNy, actAabn, actGem, actSend, actVedhaeft})
        vaerktoej->addAction(a);
    QMenu* filer = menulinje->addMenu(QStringLiteral("&Filer"));
    filer->setObjectName(QStringLiteral("mnuFiler"));
    for (QAction* a : {actNy, actAabn, actGem, actGemSom})
        filer->addAction(a);
    filer->addSeparator();
    filer->addAction(actSend);
    filer->addAction(actVedhaeft);
    filer->addSeparator();
    filer->addAction(actLuk);
    QMenu* hjaelp = menulinje->addMenu(QString::fromUtf8("&Hjælp"));
    hjaelp->setObjectName(QStringLiteral("mnuHjaelp"));
    hjaelp->addAction(actHjaelp);
    hjaelp->menuAction()->setVisible(bool(m_kontekst.Hjaelp));
    // Hiding the menu is not enough: the action also belongs to the dialog, where F1 would still
    // trigger it. Disabling it turns the key off.
    actHjaelp->setEnabled(bool(m_kontekst.Hjaelp));
    // Must come after the last action is made, as it works on the actions that exist at this
    // point.
    SaetHints(findChildren<QAction*>());

    setWindowTitle(QStringLiteral("%1 - %2").arg(txt::EmailTitel(), txt::EmailNy()));
    SetFormFonts(this);

    // The window where the user left it, kept on the screen.
    IndlaesVinduesplads(*this, RegIni(), {kEmailVindueSektion, QSize(560, 420), 100, 100, QSize(300, 200)});
    txtEmne->setFocus();
    husk();
}

// The fields that count as the user's work. husk and reject both use this list, so a new field
// added here is covered by the question on closing.
QStringList TfrmEmail::indhold() const {
    return {txtEmne->text(), memTekst->toPlainText(), memFiler->toPlainText()};
}

void TfrmEmail::husk() {
    m_husket = indhold();
}

// Puts a line break in at the cursor for Ctrl with either Enter key and returns true, so the text
// box does not handle the key too. Other events go on to the base class.
bool TfrmEmail::eventFilter(QObject* o, QEvent* e) {
    if (o == memTekst && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers().testFlag(Qt::ControlModifier)) {
            memTekst->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmEmail::reject() {
    // Esc, "Luk" and the window's close button drop the mail: what was written since it was
    // opened, started or saved goes only when the user says so: Enter on the question keeps it.
    const QStringList nu = indhold();
    // Fields holding only spaces or line breaks count as empty, so such a mail closes without a
    // question even if it differs from the snapshot.
    const bool tom = std::all_of(nu.begin(), nu.end(), [](const QString& t) { return t.trimmed().isEmpty(); });
    if (!tom && nu != m_husket &&
        m_svarer.Besked(txt::EmailLukUsendt(), txt::EmailTitel(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QDialog::reject();
}

QString TfrmEmail::Emne() const {
    return txtEmne->text();
}

QString TfrmEmail::Tekst() const {
    return memTekst->toPlainText();
}

// One path per line of the attachment field. The user can edit that field, so blank lines are
// skipped and spaces around a path are removed.
QStringList TfrmEmail::Vedhaeftninger() const {
    QStringList filer;
    for (const QString& linje : memFiler->toPlainText().split(u'\n'))
        if (!linje.trimmed().isEmpty()) filer << linje.trimmed();
    return filer;
}

QString TfrmEmail::standardMappe() const {
    return emailIndstilling("EmailMappe");
}

void TfrmEmail::Ny() {
    txtEmne->clear();
    memFiler->clear();
    memTekst->clear();
    m_fil.clear();
    setWindowTitle(QStringLiteral("%1 - %2").arg(txt::EmailTitel(), txt::EmailNy()));
    // Comes last, so that the snapshot is of the emptied fields and closing right away asks
    // nothing.
    husk();
}

void TfrmEmail::Aabn() {
    // A chooser supplied by the caller takes the place of the standard file dialog; an empty name
    // from either means that nothing was chosen.
    const QString fil = m_kontekst.VaelgTekstfil
                            ? m_kontekst.VaelgTekstfil(this, standardMappe())
                            : QFileDialog::getOpenFileName(this, QString(), standardMappe(), emailTekstfilFilter());
    if (fil.isEmpty()) return;
    QStringList linjer;
    // The file is read before any field is changed, so a file that cannot be read leaves the mail
    // as it was. The attachments stay in either case.
    try {
        linjer = LaesTekstfil(fil);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    m_fil = fil;
    txtEmne->setText(emailEmneAfFil(fil));
    memTekst->setPlainText(linjer.join(u'\n'));
    setWindowTitle(txt::EmailTitel() + QStringLiteral(" - ") + QDir::toNativeSeparators(fil));
    husk();
}

// A failed write is shown to the user here and goes no further; the callers get no result to test.
void TfrmEmail::gemTil(const QString& fil) {
    try {
        SkrivTekstfil(fil, memTekst->toPlainText().split(u'\n'));
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

bool TfrmEmail::tekstKanGemmes() {
    // The text file is Windows-1252: a character it cannot hold is named before any file is chosen.
    const QString tekst = memTekst->toPlainText();
    const QString fejl = FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {QStringLiteral("Tekst")}), tekst);
    if (fejl.isEmpty()) return true;
    QTextCursor c = memTekst->textCursor();
    // Selects the character in question before the message is shown, so the user can see where it
    // stands. The end of the selection comes from the length of the returned text, as one
    // character may take two UTF-16 units.
    const qsizetype i = tekst.indexOf(TegnUdenforTegnsaet(tekst));
    c.setPosition(int(i));
    c.setPosition(int(i + TegnUdenforTegnsaet(tekst).size()), QTextCursor::KeepAnchor);
    memTekst->setTextCursor(c);
    memTekst->setFocus();
    m_svarer.Besked(fejl, txt::EmailTitel(), MB_OK | MB_ICONWARNING);
    return false;
}

void TfrmEmail::Gem() {
    if (!tekstKanGemmes()) return;
    // The text opened is saved over itself as long as the subject still names it.
    if (!m_fil.isEmpty() && txtEmne->text() == emailEmneAfFil(m_fil)) {
        // With "Tilbud.txt" open and the subject "Tilbud", the file is overwritten without a
        // question. Change the subject to "Tilbud 2" and GemSom asks for a name instead.
        gemTil(m_fil);
        return;
    }
    GemSom();
}

void TfrmEmail::GemSom() {
    if (!tekstKanGemmes()) return;
    QString fil = m_kontekst.VaelgGemTekstfil
                      ? m_kontekst.VaelgGemTekstfil(this, standardMappe())
                      : QFileDialog::getSaveFileName(this, QString(), standardMappe(), emailTekstfilFilter());
    if (fil.isEmpty()) return;
    // A name that came back with its extension was asked about by the dialog; one that gets it
    // here, or another letter case of a text there, names a file that must not be replaced unasked.
    const bool spurgt = !QFileInfo(fil).suffix().isEmpty();
    // "brev" becomes "brev.txt". The answer in spurgt has to be taken before this, since
    // afterwards every name has an extension.
    if (!spurgt) fil += QStringLiteral(".txt");
    // May return another name or an empty one; an empty one means that nothing is saved.
    fil = FilTilGem(fil, spurgt, txt::EmailTitel(), m_svarer);
    if (fil.isEmpty()) return;
    gemTil(fil);
}

void TfrmEmail::Vedhaeft() {
    const QStringList filer =
        m_kontekst.VaelgVedhaeftninger
            ? m_kontekst.VaelgVedhaeftninger(this)
            : QFileDialog::getOpenFileNames(this, txt::EmailVaelgFiler(), QString(),
                                            txt::EmailAlleFiler() + QStringLiteral(" (*)"));
    if (filer.isEmpty()) return;
    // Adds to the files already listed, so attaching twice keeps both choices.
    for (const QString& fil : filer)
        memFiler->appendPlainText(QDir::toNativeSeparators(fil));
    // The bar appears from the second line on; the panel stays hidden until the first file is
    // attached.
    memFiler->setVerticalScrollBarPolicy(memFiler->blockCount() > 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    panFiler->show();
}

// Sends nothing itself: it asks about an empty subject and an empty text, then closes the window
// as accepted, and EmailVindue does the rest. "No" is the default button, and any answer but yes
// leaves the window open with the mail intact.
void TfrmEmail::Send() {
    if (txtEmne->text().isEmpty() &&
        m_svarer.Besked(txt::Udfyld(txt::EmailIntetEmne(), {txt::OenskerDuAtFortsaette()}), txt::SendEmailTitel(),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (memTekst->toPlainText().isEmpty() &&
        m_svarer.Besked(txt::Udfyld(txt::EmailIngenTekst(), {txt::OenskerDuAtFortsaette()}), txt::SendEmailTitel(),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    accept();
}

void TfrmEmail::gemVindue() {
    GemVinduesplads(*this, RegIni(), kEmailVindueSektion);
}

// Both sending and closing pass through here, so the window's place is kept either way. It is
// stored while the window is still open.
void TfrmEmail::done(int r) {
    gemVindue();
    QDialog::done(r);
}

void EmailVindue(QWidget* parent, const QString& visning, const QStringList& adresser, const TEmailKontekst& kontekst,
                 BeskedSvarer& svarer) {
    TfrmEmail vindue(visning, kontekst, svarer, parent);
    if (vindue.exec() != QDialog::Accepted) return;
    // Only a mail to exactly one address goes without this question. The number is that of
    // addresses, which can be higher than the number of recipients shown in the window.
    if (adresser.size() != 1 &&
        svarer.Besked(txt::Udfyld(txt::EmailSendTilMarkerede(), {QString::number(adresser.size())}),
                      txt::SendEmailTitel(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const QStringList filer = vindue.Vedhaeftninger();
    QString tekst = vindue.Tekst();
    // The text box gives line breaks as a line feed alone; the mail gets carriage return and line
    // feed, so "a\nb" is sent as "a\r\nb".
    tekst.replace(u'\n', QStringLiteral("\r\n"));
    // Every batch goes, whatever became of the one before; a failure has told its own message.
    for (const QStringList& parti : EmailPartier(adresser, emailIndstilling("MaxMail")))
        SendEmail(vindue.Emne(), tekst, filer, parti, svarer);
}

void EmailTilModtagere(QWidget* parent, const TEmailModtagere& modtagere, const TEmailKontekst& kontekst,
                       BeskedSvarer& svarer) {
    // Tested first, so that a choice without one usable address gets a plain message and not the
    // question about leaving some out.
    if (modtagere.Adresser.isEmpty()) {
        svarer.Besked(txt::EmailIngenAdresser(), txt::EmailTitel(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (modtagere.Mangler > 0 &&
        svarer.Besked(txt::Udfyld(txt::EmailNogleUdenAdresse(),
                                  {QString::number(modtagere.Mangler), txt::OenskerDuAtFortsaette()}),
                      txt::EmailTitel(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    EmailVindue(parent, modtagere.Visning(), modtagere.Adresser, kontekst, svarer);
}

// Expects a list with the name in column 1 and the address in column 3, counted from 0. Only
// top-level rows are looked at. With no row selected the address list stays empty, and
// EmailTilModtagere answers with its message.
void EmailTilValgte(QWidget* parent, const QTreeWidget& liste, const TEmailKontekst& kontekst, BeskedSvarer& svarer) {
    TEmailModtagere m;
    for (int r = 0; r < liste.topLevelItemCount(); ++r) {
        const QTreeWidgetItem* i = liste.topLevelItem(r);
        if (!i->isSelected()) continue;
        m.Tilfoej(i->text(3));
        // Overwritten by each selected row, which does no harm: Visning uses the name only when a
        // single row was chosen.
        m.Navn = i->text(1);
    }
    EmailTilModtagere(parent, m, kontekst, svarer);
}

} // namespace kvist

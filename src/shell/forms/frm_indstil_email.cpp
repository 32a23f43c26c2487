/*
 * Builds the settings tab for e-mail: a standard body text per language, direct sending and the
 * outgoing mail server. The bodies share one editor, so m_tekster holds them by language number
 * and m_vist tells which language the editor shows, or -1 for none. husk copies the editor into
 * m_tekster and visTekst goes the other way. SaetSprog fills the language list before
 * IndlaesTekster reads the labels, and TeksterKanGemmes tests the texts that GemTekster writes.
 */
#include "shell/forms/frm_indstil_email.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "foundation/user_names.h"
#include "foundation/userdata.h"
#include "platform/gui/naming.h"
#include "shell/shell_texts.h"

namespace kvist {

using namespace indstil;

TfrmIndstilEmail::TfrmIndstilEmail() : TfrmIndstilFane("tabEmail") {
    auto* l = new QVBoxLayout(this);
    auto* tekst = new QGroupBox(txt::EmailTekstGruppe());
    auto* tl = new QHBoxLayout(tekst);
    auto* sprog = new QVBoxLayout;
    auto* lblSprog = new QLabel(txt::VaelgSprog());
    lbLangEmail = navngiv(new QListWidget, "lbLangEmail");
    lbLangEmail->setMaximumWidth(160);
    lblSprog->setBuddy(lbLangEmail);
    sprog->addWidget(lblSprog);
    sprog->addWidget(lbLangEmail);
    tl->addLayout(sprog);
    MemoEmailBody = navngiv(new QPlainTextEdit, "MemoEmailBody");
    tl->addWidget(MemoEmailBody, 1);
    l->addWidget(tekst);
    // Moving in the list shows the language's body; what was typed for the one before is kept.
    connect(lbLangEmail, &QListWidget::currentRowChanged, this, [this](int raekke) {
        // husk must come before visTekst, which changes m_vist and overwrites the editor; in the
        // other order the typed text would be lost.
        husk();
        const QListWidgetItem* item = raekke >= 0 ? lbLangEmail->item(raekke) : nullptr;
        visTekst(item ? item->data(Qt::UserRole).toInt() : -1);
    });

    auto* g = new QGroupBox(QStringLiteral("E-mail afsendelse"));
    chkAutoEmail = afkryds("chkAutoEmail", QStringLiteral("Send e-mail direkte uden at vise kladde."));
    (new QVBoxLayout(g))->addWidget(chkAutoEmail);
    l->addWidget(g);

    // The mail server that takes the messages sent at once; without one they are shown first.
    auto* s = new QGroupBox(QStringLiteral("Udgående mailserver (SMTP)"));
    auto* f = new QFormLayout(s);
    auto felt = [](const char* navn) { return navngiv(new QLineEdit, navn); };
    txtSmtpServer = felt("txtSmtpServer");
    txtSmtpServer->setToolTip(QStringLiteral("Fx smtp.udbyder.dk, eller smtps://smtp.udbyder.dk for TLS fra start"));
    txtSmtpPort = felt("txtSmtpPort");
    // Limits typing to whole numbers for ports 1 to 65535; the field can still be left empty.
    txtSmtpPort->setValidator(new QIntValidator(1, 65535, txtSmtpPort));
    txtSmtpPort->setMaximumWidth(70);
    f->addRow(QStringLiteral("Server/port:"), raekke({txtSmtpServer, txtSmtpPort}));
    txtSmtpBruger = felt("txtSmtpBruger");
    f->addRow(QStringLiteral("Brugernavn:"), txtSmtpBruger);
    txtSmtpAdgangskode = felt("txtSmtpAdgangskode");
    txtSmtpAdgangskode->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Adgangskode:"), txtSmtpAdgangskode);
    txtSmtpAfsender = felt("txtSmtpAfsender");
    f->addRow(QStringLiteral("Afsenderadresse:"), txtSmtpAfsender);
    auto* note = new QLabel(QString::fromUtf8(
        "Uden en server vises e-mailen altid i dit e-mailprogram, før den sendes. Adgangskoden gemmes i "
        "skrivebordets nøglering, aldrig i indstillingerne."));
    note->setWordWrap(true);
    f->addRow(note);
    l->addWidget(s);
    l->addStretch();
    bind("AutoEmail", chkAutoEmail);
    bind("SmtpServer", txtSmtpServer);
    bind("SmtpPort", txtSmtpPort);
    bind("SmtpBruger", txtSmtpBruger);
    bind("SmtpAfsender", txtSmtpAfsender);
}

// The password has no bind call either; it is handed over through this method and
// SaetSmtpAdgangskode.
QString TfrmIndstilEmail::SmtpAdgangskode() const {
    return txtSmtpAdgangskode->text();
}

void TfrmIndstilEmail::SaetSmtpAdgangskode(const QString& kode) {
    txtSmtpAdgangskode->setText(kode);
}

// Typed text is stored first, while m_vist still names its language. Signals are then blocked so
// the row handler does not run on a half-filled list, which is why visTekst is called directly at
// the end.
void TfrmIndstilEmail::SaetSprog(const QStringList& navne) {
    husk();
    m_vist = -1;
    const QSignalBlocker blok(lbLangEmail);
    lbLangEmail->clear();
    for (int i = 0; i < navne.size(); ++i) {
        // The first two languages are always offered; a later one only when it has labels.
        if (i >= 2) {
            const QStringList etiketter = EtiketSaet(i);
            if (std::all_of(etiketter.begin(), etiketter.end(), [](const QString& e) { return e.isEmpty(); }))
                continue;
        }
        auto* item = new QListWidgetItem(navne[i], lbLangEmail);
        // Rows and language numbers differ once a language is skipped: with 0, 1 and 3 offered,
        // row 2 carries 3. Other methods therefore read the number from the item.
        item->setData(Qt::UserRole, i);
    }
    if (lbLangEmail->count() > 0) lbLangEmail->setCurrentRow(0);
    visTekst(lbLangEmail->count() > 0 ? lbLangEmail->item(0)->data(Qt::UserRole).toInt() : -1);
}

// Replaces every held text with label 50 of the listed languages, dropping unsaved typing. A label
// "Hej<BR>Tak" becomes two lines in the editor.
void TfrmIndstilEmail::IndlaesTekster() {
    m_tekster.clear();
    for (int i = 0; i < lbLangEmail->count(); ++i) {
        const int sprog = lbLangEmail->item(i)->data(Qt::UserRole).toInt();
        // Fills gaps so the language number can be used as index: for languages 0, 1 and 3 the
        // list grows to four entries, with entry 2 empty.
        while (m_tekster.size() <= sprog)
            m_tekster << QString();
        m_tekster[sprog] = EtiketSaet(sprog).value(50).replace(QStringLiteral("<br>"), QStringLiteral("\n"),
                                                                Qt::CaseInsensitive);
    }
    const int vist = m_vist;
    m_vist = -1;
    // Shows the same language with its newly read text. husk is not called here, as it would put
    // the old editor text back over it.
    visTekst(vist);
}

QStringList TfrmIndstilEmail::Tekster() {
    husk();
    return m_tekster;
}

// Writes only texts that differ from the stored label. An empty text is skipped, leaving its label
// as it is, and a failed write makes the result false without stopping the remaining languages.
bool TfrmIndstilEmail::GemTekster() {
    husk();
    bool ok = true;
    for (int i = 0; i < lbLangEmail->count(); ++i) {
        const int sprog = lbLangEmail->item(i)->data(Qt::UserRole).toInt();
        const QString tekst = m_tekster.value(sprog);
        if (tekst.isEmpty()) continue;
        // A label is one line of the label file.
        QString linje = tekst;
        // The two-character line end is replaced first; otherwise "a\r\nb" would become "a\r<br>b"
        // with a stray carriage return in the label.
        linje.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(u'\n', QStringLiteral("<br>"));
        if (EtiketSaet(sprog).value(50) != linje && !GemEtiket(50, sprog, linje)) ok = false;
    }
    return ok;
}

// Tests the texts in list order without writing anything, and stops at the first one with an
// error. The tab and the language are brought forward before the message, so the user sees the
// text it concerns; visFane may be empty.
bool TfrmIndstilEmail::TeksterKanGemmes(BeskedSvarer& svarer, const std::function<void()>& visFane) {
    husk();
    for (int i = 0; i < lbLangEmail->count(); ++i) {
        const QString tekst = m_tekster.value(lbLangEmail->item(i)->data(Qt::UserRole).toInt());
        const QString fejl =
            FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {lbLangEmail->item(i)->text()}), tekst);
        if (fejl.isEmpty()) continue;
        if (visFane) visFane();
        // Changing the row runs the list's handler, which stores the editor text under the
        // previous language before showing this one.
        lbLangEmail->setCurrentRow(i);
        MemoEmailBody->setFocus();
        svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Sets m_vist and the editor together, since husk relies on them belonging to the same language.
// Anything typed must be stored with husk beforehand.
void TfrmIndstilEmail::visTekst(int sprog) {
    m_vist = sprog;
    MemoEmailBody->setPlainText(sprog >= 0 ? m_tekster.value(sprog) : QString());
}

void TfrmIndstilEmail::husk() {
    // With no language shown the editor belongs to none, and -1 would not be a valid index.
    if (m_vist < 0) return;
    while (m_tekster.size() <= m_vist)
        m_tekster << QString();
    m_tekster[m_vist] = MemoEmailBody->toPlainText();
}

} // namespace kvist

// The main window's webshop commands (the order import and the data send) and "Send data...".
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "exchange/forms/frm_send_data.h"
#include "exchange/mail.h"
#include "platform/gui/message_boxes.h"
#include "shell/shell_texts.h"

namespace kvist {

void TfrmKvist::opretWebshopHandlinger() {
    // "Send data..." has no menu entry.
    QAction* actSendData = nyHandling("actSendData", txt::ActSendData());
    connect(actSendData, &QAction::triggered, this, [this] { visSendData(); });
}

void TfrmKvist::visSendData() {
    if (!m_regnskab.Aaben) return;
    TfrmSendData d(this);
    if (d.exec() != QDialog::Accepted) return;
    // The message goes to the recipient through the mail layer, which tells of an address that is
    // no address before anything goes.
    const QString adresse = d.txtEmail->text().trimmed();
    SendEmail(d.txtEmne->text(), d.memTekst->toPlainText(), {}, adresse.isEmpty() ? QStringList() : QStringList{adresse},
              AktivBeskedSvarer());
}

} // namespace kvist

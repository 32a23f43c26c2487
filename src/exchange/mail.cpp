#include "exchange/mail.h"

#include "exchange/mail_texts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

namespace kvist {

namespace {

QString& mailProgram() {
    static QString program = QStringLiteral("xdg-email");
    return program;
}

// The mail program to start, or empty when there is none: a bare name is looked for on the PATH,
// a path must be an executable file.
QString findMailProgram() {
    const QString& program = mailProgram();
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// Base64 in lines of 76 characters, each ended by CR LF.
QByteArray mailBase64Linjer(const QByteArray& bytes) {
    const QByteArray b64 = bytes.toBase64();
    QByteArray ud;
    ud.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        ud += b64.mid(i, 76) + "\r\n";
    return ud;
}

bool mailErAscii(const QString& tekst) {
    for (QChar c : tekst)
        if (c.unicode() > 126 || c.unicode() < 32) return false;
    return true;
}

// A header value: plain when it is printable ASCII, else one encoded word per piece (RFC 2047),
// so no line break of the text can ever start a header of its own.
QByteArray mailHeaderTekst(const QString& tekst) {
    if (mailErAscii(tekst)) return tekst.toLatin1();
    QByteArray ud;
    const QByteArray utf8 = tekst.toUtf8();
    // 45 bytes give 60 base64 characters: each encoded word stays within a line's 76.
    for (qsizetype i = 0; i < utf8.size();) {
        qsizetype n = qMin<qsizetype>(45, utf8.size() - i);
        // Never split a character's UTF-8 bytes between two words.
        while (i + n < utf8.size() && (uchar(utf8.at(i + n)) & 0xC0) == 0x80)
            --n;
        if (!ud.isEmpty()) ud += "\r\n ";
        ud += "=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=";
        i += n;
    }
    return ud;
}

// A file name parameter: plain when it is simple ASCII, else in the RFC 2231 form.
QByteArray mailFilnavnParameter(const char* navn, const QString& fil) {
    bool simpel = mailErAscii(fil);
    for (QChar c : fil)
        if (c == u'"' || c == u'\\') simpel = false;
    if (simpel) return QByteArray(navn) + "=\"" + fil.toLatin1() + "\"";
    return QByteArray(navn) + "*=UTF-8''" + fil.toUtf8().toPercentEncoding();
}

QByteArray mailIndholdstype(const QString& fil) {
    const QString endelse = QFileInfo(fil).suffix().toLower();
    if (endelse == QLatin1String("pdf")) return "application/pdf";
    if (endelse == QLatin1String("xml")) return "application/xml";
    if (endelse == QLatin1String("txt")) return "text/plain";
    return "application/octet-stream";
}

// An address as a header value, trimmed; an address holding a line break or another control
// character is no address and is left out, so it can never start a header of its own.
QString mailRenAdresse(const QString& adresse) {
    const QString ud = adresse.trimmed();
    for (QChar c : ud)
        if (c.unicode() < 32 || c.unicode() == 127) return {};
    return ud;
}

} // namespace

QString SaetMailProgram(const QString& program) {
    QString forrige = mailProgram();
    mailProgram() = program.isEmpty() ? QStringLiteral("xdg-email") : program;
    return forrige;
}

QByteArray MimeBesked(const QString& emne, const QString& tekst, const QStringList& modtagere,
                      const QList<std::pair<QString, QByteArray>>& vedhaeftninger) {
    const QByteArray graense = "=_kvist_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray ud;
    ud += "MIME-Version: 1.0\r\n";
    ud += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    QStringList til;
    for (const QString& m : modtagere) {
        const QString a = mailRenAdresse(m);
        if (!a.isEmpty()) til << a;
    }
    if (!til.isEmpty()) ud += "To: " + mailHeaderTekst(til.join(QStringLiteral(", "))) + "\r\n";
    ud += "Subject: " + mailHeaderTekst(emne) + "\r\n";
    // Mail programs open a message marked so as a draft to send.
    ud += "X-Unsent: 1\r\n";
    ud += "Content-Type: multipart/mixed; boundary=\"" + graense + "\"\r\n\r\n";
    ud += "This is a message in MIME format.\r\n";
    ud += "--" + graense + "\r\n";
    ud += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    ud += mailBase64Linjer(tekst.toUtf8());
    for (const auto& [navn, bytes] : vedhaeftninger) {
        ud += "--" + graense + "\r\n";
        ud += "Content-Type: " + mailIndholdstype(navn) + "; " + mailFilnavnParameter("name", navn) + "\r\n";
        ud += "Content-Disposition: attachment; " + mailFilnavnParameter("filename", navn) + "\r\n";
        ud += "Content-Transfer-Encoding: base64\r\n\r\n";
        ud += mailBase64Linjer(bytes);
    }
    ud += "--" + graense + "--\r\n";
    return ud;
}

QString EmlFilnavn(const QString& emne, const QStringList& vedhaeftninger) {
    if (!vedhaeftninger.isEmpty()) {
        const QFileInfo foerste(vedhaeftninger.first());
        return JoinPath(foerste.absolutePath(), foerste.completeBaseName() + QStringLiteral(".eml"));
    }
    QString mappe = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (mappe.isEmpty()) mappe = QDir::homePath();
    QString navn = RemoveFileNameChars(TilEnLinje(emne)).trimmed();
    if (navn.isEmpty()) navn = txt::EmailFilnavn();
    return JoinPath(mappe, navn + QStringLiteral(".eml"));
}

bool SendEmail(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
               const QStringList& modtagere, BeskedSvarer& svarer) {
    for (const QString& fil : vedhaeftninger) {
        if (!QFileInfo(fil).isFile()) {
            svarer.Besked(txt::EmailVedhaeftningMangler(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    const QString program = findMailProgram();
    if (program.isEmpty()) {
        // No mail program: the message is kept as a file the user can open in one.
        const QString eml = EmlFilnavn(emne, vedhaeftninger);
        try {
            QList<std::pair<QString, QByteArray>> filer;
            for (const QString& fil : vedhaeftninger)
                filer.append({QFileInfo(fil).fileName(), LaesFilBytes(fil)});
            ForceFolder(QFileInfo(eml).absolutePath());
            writeFileAtomic(eml, MimeBesked(emne, tekst, modtagere, filer));
        } catch (const KvistError& e) {
            svarer.Besked(txt::Udfyld(txt::EmailKunneIkkeGemmes(), {e.message()}), txt::Fejl(),
                          MB_OK | MB_ICONERROR);
            return false;
        }
        svarer.Besked(txt::Udfyld(txt::EmailGemtSomFil(), {QDir::toNativeSeparators(eml)}),
                      txt::Information(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Every text goes as one argument of its own: nothing in a subject, a file name or an address
    // is ever read by a shell.
    QStringList argumenter{QStringLiteral("--utf8")};
    if (!emne.isEmpty()) argumenter << QStringLiteral("--subject") << emne;
    if (!tekst.isEmpty()) argumenter << QStringLiteral("--body") << tekst;
    for (const QString& fil : vedhaeftninger)
        argumenter << QStringLiteral("--attach") << QFileInfo(fil).absoluteFilePath();
    for (const QString& m : modtagere) {
        const QString adresse = m.trimmed();
        // An address never starts like an option of the mail program.
        if (adresse.isEmpty() || adresse.startsWith(QLatin1Char('-'))) continue;
        argumenter << adresse;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, argumenter);
    const bool ok = p.waitForStarted(10000) && p.waitForFinished(60000) &&
                    p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(1000);
        }
        svarer.Besked(txt::EmailIkkeAfsendt(), txt::Fejl(), MB_OK | MB_ICONWARNING);
    }
    return ok;
}

} // namespace kvist

#include "exchange/mail.h"

#include "exchange/mail_texts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "foundation/hourglass.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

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

TAdgangskodeLager*& mailAdgangskodeLager() {
    static TAdgangskodeLager* lager = nullptr;
    return lager;
}

// The mail server of the settings.
struct TSmtpOpgave {
    QString Server; // host name; "smtps://" in front asks for TLS from the start
    QString Port;   // only digits give a port
    QString Bruger; // empty: the server takes mail without a login
    QString Afsender;
};

// A host name or an address: letters, digits, dots and dashes, or an IPv6 address in brackets.
bool smtpGyldigVaert(const QString& vaert) {
    if (vaert.isEmpty() || vaert.size() > 253) return false;
    static const QRegularExpression form(QStringLiteral("^(?:[A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])\\z"));
    return form.match(vaert).hasMatch();
}

// A server on this machine: the message never leaves it, so it may go without TLS.
bool smtpLokal(const QString& vaert) {
    return vaert.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           vaert.startsWith(QLatin1String("127.")) || vaert == QLatin1String("[::1]");
}

struct TSmtpCurlFri {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct TSmtpListeFri {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct TSmtpData {
    QByteArray bytes;
    qsizetype pos = 0;
};

size_t smtpLaes(char* buf, size_t stoerrelse, size_t antal, void* data) {
    auto* d = static_cast<TSmtpData*>(data);
    const qsizetype n = qMin<qsizetype>(qsizetype(stoerrelse * antal), d->bytes.size() - d->pos);
    memcpy(buf, d->bytes.constData() + d->pos, size_t(n));
    d->pos += n;
    return size_t(n);
}

// Sends the message through the mail server: to every recipient on its own, with only a single
// recipient named in the headers. TLS is required (from the start with "smtps://", else through
// STARTTLS) with the server's certificate verified; only a server on this machine goes without.
TMailUdfald smtpSend(const TSmtpOpgave& o, const QString& emne, const QString& tekst,
                     const QStringList& modtagere, const QStringList& vedhaeftninger) {
    TMailUdfald u;
    QString vaert = o.Server;
    bool tls = false;
    if (vaert.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive)) {
        tls = true;
        vaert = vaert.mid(8);
    } else if (vaert.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)) {
        vaert = vaert.mid(7);
    }
    while (vaert.endsWith(u'/'))
        vaert.chop(1);
    if (!smtpGyldigVaert(vaert)) {
        u.Fejl = txt::Udfyld(txt::EmailUgyldigServer(), {TilEnLinje(o.Server)});
        return u;
    }
    bool tal = false;
    const int port = o.Port.trimmed().toInt(&tal);
    const int brugtPort = tal && port > 0 && port < 65536 ? port : tls ? 465 : 587;
    QString afsender = o.Afsender;
    if (afsender.isEmpty() && GyldigEmailadresse(o.Bruger.trimmed())) afsender = o.Bruger.trimmed();
    if (!GyldigEmailadresse(afsender)) {
        u.Fejl = txt::EmailAfsenderMangler();
        return u;
    }
    QByteArray kode;
    if (!o.Bruger.isEmpty()) {
        TAdgangskodeLager* lager = mailAdgangskodeLager();
        const std::optional<QString> gemt =
            lager ? lager->Hent(QString::fromLatin1(SmtpAdgangskodeNavn)) : std::optional<QString>();
        if (!gemt) {
            u.Fejl = txt::EmailAdgangskodeMangler();
            return u;
        }
        kode = gemt->toUtf8();
    }
    TSmtpData data;
    try {
        QList<std::pair<QString, QByteArray>> filer;
        for (const QString& fil : vedhaeftninger)
            filer.append({QFileInfo(fil).fileName(), LaesFilBytes(fil)});
        data.bytes = MimeBesked(emne, tekst, modtagere, filer, afsender, false);
    } catch (const KvistError& e) {
        u.Fejl = e.message();
        return u;
    }

    static std::once_flag curlKlar;
    std::call_once(curlKlar, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, TSmtpCurlFri> h(curl_easy_init());
    if (!h) {
        u.Fejl = QStringLiteral("curl_easy_init");
        return u;
    }
    CURL* c = h.get();
    curl_slist* liste = nullptr;
    for (const QString& m : modtagere)
        liste = curl_slist_append(liste, ("<" + m.toUtf8() + ">").constData());
    const std::unique_ptr<curl_slist, TSmtpListeFri> rcpt(liste);
    const QByteArray adresse = (tls ? "smtps://" : "smtp://") + vaert.toUtf8() + ':' + QByteArray::number(brugtPort);
    const QByteArray fra = "<" + afsender.toUtf8() + ">";
    const QByteArray bruger = o.Bruger.toUtf8();
    char fejl[CURL_ERROR_SIZE] = {};
    constexpr long kSmtpVentSek = 30;
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fejl);
    curl_easy_setopt(c, CURLOPT_URL, adresse.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, fra.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, smtpLaes);
    curl_easy_setopt(c, CURLOPT_READDATA, &data);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.bytes.size()));
    if (!bruger.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, bruger.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, kode.constData());
    }
    if (!tls)
        curl_easy_setopt(c, CURLOPT_USE_SSL,
                         static_cast<long>(smtpLokal(vaert) ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kSmtpVentSek);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kSmtpVentSek);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kSmtpVentSek);
    const Timeglas timeglas;
    const CURLcode res = curl_easy_perform(c);
    // The password is not kept longer than the call needs it.
    kode.fill('\0');
    if (res == CURLE_OK) {
        u.Kode = MailSendt;
        return u;
    }
    if (res == CURLE_LOGIN_DENIED) {
        u.Fejl = txt::Udfyld(txt::EmailLoginAfvist(), {vaert});
    } else {
        const QString grund = QString::fromUtf8(fejl[0] ? fejl : curl_easy_strerror(res)).trimmed();
        u.Fejl = txt::Udfyld(txt::EmailServerFejl(), {vaert, grund});
    }
    return u;
}

} // namespace

QString SaetMailProgram(const QString& program) {
    QString forrige = mailProgram();
    mailProgram() = program.isEmpty() ? QStringLiteral("xdg-email") : program;
    return forrige;
}

QByteArray MimeBesked(const QString& emne, const QString& tekst, const QStringList& modtagere,
                      const QList<std::pair<QString, QByteArray>>& vedhaeftninger, const QString& fra,
                      bool kladde) {
    const QByteArray graense = "=_kvist_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray ud;
    ud += "MIME-Version: 1.0\r\n";
    ud += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    const QString afsender = mailRenAdresse(fra);
    if (!afsender.isEmpty()) ud += "From: " + mailHeaderTekst(afsender) + "\r\n";
    QStringList til;
    for (const QString& m : modtagere) {
        const QString a = mailRenAdresse(m);
        if (!a.isEmpty()) til << a;
    }
    if (til.size() == 1)
        ud += "To: " + mailHeaderTekst(til.first()) + "\r\n";
    else if (til.size() > 1 && kladde)
        ud += "Bcc: " + mailHeaderTekst(til.join(QStringLiteral(", "))) + "\r\n";
    else if (til.size() > 1)
        ud += "To: undisclosed-recipients:;\r\n";
    ud += "Subject: " + mailHeaderTekst(emne) + "\r\n";
    // Mail programs open a message marked so as a draft to send.
    if (kladde) ud += "X-Unsent: 1\r\n";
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

QStringList DelModtagere(const QString& tekst) {
    QString t = tekst;
    t.remove(u'\'').remove(u'"').replace(u';', u',');
    static const QRegularExpression skille(QStringLiteral("[,\\s]+"));
    return t.split(skille, Qt::SkipEmptyParts);
}

QStringList DelVedhaeftninger(const QString& tekst) {
    QStringList ud;
    for (QString del : tekst.split(u',')) {
        del.remove(u'"');
        if (!del.trimmed().isEmpty()) ud << del;
    }
    return ud;
}

QString BrTilLinjeskift(const QString& tekst) {
    QString t = tekst;
    return t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
}

bool GyldigEmailadresse(const QString& adresse) {
    // Local part: the plain characters of an address and dots between them; domain: labels of
    // letters, digits and dashes (letters beyond ASCII too) separated by dots.
    static const QRegularExpression form(QStringLiteral(
        "^[A-Za-z0-9!#$%&*+/=?^_`{|}~][A-Za-z0-9!#$%&*+/=?^_`{|}~.-]*@"
        "[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?(?:\\.[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?)*\\z"));
    return adresse.size() <= 254 && !adresse.contains(QLatin1String("..")) && form.match(adresse).hasMatch();
}

TAdgangskodeLager* SaetMailAdgangskodeLager(TAdgangskodeLager* lager) {
    TAdgangskodeLager* forrige = mailAdgangskodeLager();
    mailAdgangskodeLager() = lager;
    return forrige;
}

TMailUdfald AfsendEmail(const QString& emne, const QString& tekstIn, const QStringList& modtagereIn,
                        const QStringList& vedhaeftninger, BeskedSvarer& svarer) {
    TMailUdfald u;
    QStringList modtagere;
    for (const QString& m : modtagereIn) {
        const QString adresse = m.trimmed();
        if (adresse.isEmpty()) continue;
        // An address that is no address stops the whole send: nothing goes out to the others
        // either, and the user is told which one it was.
        if (!GyldigEmailadresse(adresse)) {
            svarer.Besked(txt::Udfyld(txt::EmailUgyldigAdresse(), {TilEnLinje(adresse)}), txt::Fejl(),
                          MB_OK | MB_ICONWARNING);
            u.Fortalt = true;
            return u;
        }
        modtagere << adresse;
    }
    for (const QString& fil : vedhaeftninger)
        if (!QFileInfo(fil).isFile()) {
            u.Kode = MailVedhaeftningMangler;
            return u;
        }
    const QString tekst = BrTilLinjeskift(tekstIn);

    // Sent at once only when the settings ask for it, there are recipients and a server is named;
    // otherwise the message is shown in the mail program.
    const TRegIni& reg = RegIni();
    const QString start = QString::fromLatin1(IndstillingSektion);
    const QString server = reg.readString(start, QStringLiteral("SmtpServer"), QString()).trimmed();
    if (reg.readBool(start, QStringLiteral("AutoEmail"), false) && !modtagere.isEmpty() && !server.isEmpty()) {
        TSmtpOpgave o;
        o.Server = server;
        o.Port = reg.readString(start, QStringLiteral("SmtpPort"), QString());
        o.Bruger = reg.readString(start, QStringLiteral("SmtpBruger"), QString());
        o.Afsender = reg.readString(start, QStringLiteral("SmtpAfsender"), QString()).trimmed();
        return smtpSend(o, emne, tekst, modtagere, vedhaeftninger);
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
            u.Fortalt = true;
        }
        if (!u.Fortalt)
            svarer.Besked(txt::Udfyld(txt::EmailGemtSomFil(), {QDir::toNativeSeparators(eml)}),
                          txt::Information(), MB_OK | MB_ICONINFORMATION);
        u.Kode = MailIngenKlient;
        u.Fortalt = true;
        return u;
    }
    // Every text goes as one argument of its own: nothing in a subject, a file name or an address
    // is ever read by a shell. One recipient is the To; several are all Bcc.
    QStringList argumenter{QStringLiteral("--utf8")};
    if (!emne.isEmpty()) argumenter << QStringLiteral("--subject") << emne;
    if (!tekst.isEmpty()) argumenter << QStringLiteral("--body") << tekst;
    for (const QString& fil : vedhaeftninger)
        argumenter << QStringLiteral("--attach") << QFileInfo(fil).absoluteFilePath();
    if (modtagere.size() == 1)
        argumenter << modtagere.first();
    else
        for (const QString& m : modtagere) argumenter << QStringLiteral("--bcc") << m;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, argumenter);
    const bool ok = p.waitForStarted(10000) && p.waitForFinished(60000) &&
                    p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(1000);
    }
    u.Kode = ok ? MailSendt : MailIkkeSendt;
    return u;
}

void VisEmailFejl(const TMailUdfald& udfald, BeskedSvarer& svarer) {
    if (udfald.Kode == MailSendt || udfald.Fortalt) return;
    if (udfald.Kode == MailVedhaeftningMangler) {
        svarer.Besked(txt::EmailVedhaeftningMangler(), txt::Fejl(), MB_ABORT | MB_ICONERROR);
        return;
    }
    QString besked = txt::EmailIkkeAfsendt();
    if (!udfald.Fejl.isEmpty()) besked += QStringLiteral("\r\n\r\n") + udfald.Fejl;
    svarer.Besked(besked, txt::Fejl(), MB_OK | MB_ICONWARNING);
}

bool SendEmail(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
               const QStringList& modtagere, BeskedSvarer& svarer) {
    const TMailUdfald u = AfsendEmail(emne, tekst, modtagere, vedhaeftninger, svarer);
    VisEmailFejl(u, svarer);
    return u.Kode == MailSendt;
}

bool SendEmailTekst(const QString& emne, const QString& tekst, const QString& modtagere,
                    const QString& vedhaeftninger, BeskedSvarer& svarer) {
    return SendEmail(emne, tekst, DelVedhaeftninger(vedhaeftninger), DelModtagere(modtagere), svarer);
}

} // namespace kvist

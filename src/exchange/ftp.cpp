#include "exchange/ftp.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "exchange/ftp_texts.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"

namespace kvist {

namespace {

void ftpInitCurl() {
    static std::once_flag en;
    std::call_once(en, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TFtpCurlFri {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};

// A host name or an address: letters, digits, dots and dashes, or an IPv6 address in brackets.
// Anything else (a slash, an "@", a blank) could make the address say something else.
bool ftpGyldigVaert(const QString& vaert) {
    if (vaert.isEmpty() || vaert.size() > 253) return false;
    if (vaert.startsWith(u'[') && vaert.endsWith(u']')) {
        for (qsizetype i = 1; i + 1 < vaert.size(); ++i) {
            const char16_t c = vaert.at(i).unicode();
            if (!(c == u':' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') ||
                  (c >= u'A' && c <= u'F')))
                return false;
        }
        return vaert.size() > 2;
    }
    for (QChar ch : vaert) {
        const char16_t c = ch.unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
              c == u'-'))
            return false;
    }
    return true;
}

// The folder as the path of an address, each part percent-encoded, ending in "/": empty gives
// the folder of the login, a leading slash a folder from the server's root.
QByteArray ftpMappeSti(const QString& mappe) {
    QString m = mappe.trimmed();
    m.replace(u'\\', u'/');
    QByteArray sti = "/";
    if (m.startsWith(u'/')) sti += "%2F";
    for (const QString& del : m.split(u'/', Qt::SkipEmptyParts)) {
        sti += QUrl::toPercentEncoding(del);
        sti += '/';
    }
    if (sti == "/%2F") sti += '/';
    return sti;
}

struct TFtpForloeb {
    const TFtpFremdrift* fremdrift = nullptr;
    qint64 stoerrelse = 0;
    bool lister = false; // the file is up; the server is asked for its list
    bool stoppet = false;
};

size_t ftpLaes(char* buf, size_t stoerrelse, size_t antal, void* data) {
    const qint64 n = static_cast<QFile*>(data)->read(buf, static_cast<qint64>(stoerrelse * antal));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

size_t ftpSkriv(char* buf, size_t stoerrelse, size_t antal, void* data) {
    static_cast<QByteArray*>(data)->append(buf, static_cast<qsizetype>(stoerrelse * antal));
    return stoerrelse * antal;
}

int ftpFremdrift(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sendt) {
    auto* f = static_cast<TFtpForloeb*>(data);
    const qint64 n = f->lister ? f->stoerrelse : static_cast<qint64>(sendt);
    if (f->fremdrift->Sendt && !f->fremdrift->Sendt(n, f->stoerrelse)) {
        f->stoppet = true;
        return 1;
    }
    return 0;
}

int ftpForbundet(void* data, char*, char*, int, int) {
    auto* f = static_cast<TFtpForloeb*>(data);
    if (f->fremdrift->Tilstand) f->fremdrift->Tilstand(TFtpTilstand::Forbundet);
    return CURL_PREREQFUNC_OK;
}

// Whether a name list (one name a line) holds the file.
bool ftpListeHolder(const QByteArray& liste, const QString& navn) {
    for (QByteArray linje : liste.split('\n')) {
        linje = linje.trimmed();
        const QString n = QString::fromUtf8(linje);
        if (n == navn || n.endsWith(u'/' + navn)) return true;
    }
    return false;
}

} // namespace

int FtpPort(const QString& tekst) {
    if (tekst.isEmpty()) return 21;
    for (QChar c : tekst)
        if (c < u'0' || c > u'9') return 21;
    bool ok = false;
    const int port = tekst.toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : 21;
}

QString FtpVaert(const QString& server, bool* tls) {
    QString v = server.trimmed();
    bool erTls = false;
    if (v.startsWith(QLatin1String("ftps://"), Qt::CaseInsensitive)) {
        erTls = true;
        v = v.mid(7);
    } else if (v.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) {
        v = v.mid(6);
    }
    while (v.endsWith(u'/'))
        v.chop(1);
    if (tls) *tls = erTls;
    return v;
}

TFtpResultat UploadFtp(const TFtpOpgave& opgave, const TFtpFremdrift& fremdrift) {
    // The local file first: its size is the measure of a whole transfer.
    QFile fil(opgave.LokalFil);
    if (!QFileInfo(opgave.LokalFil).isFile()) throw FileError(txt::Udfyld(txt::FilenFindesIkke(), {opgave.LokalFil}));
    if (!fil.open(QIODevice::ReadOnly)) throw FileError(txt::Udfyld(txt::FilenKanIkkeLaeses(), {opgave.LokalFil}));
    const QString navn = QFileInfo(opgave.LokalFil).fileName();

    TFtpResultat r;
    bool tls = false;
    const QString vaert = FtpVaert(opgave.Server, &tls);
    if (!ftpGyldigVaert(vaert)) {
        r.Fejl = txt::Udfyld(txt::FtpUgyldigServer(), {opgave.Server});
        return r;
    }
    ftpInitCurl();
    const std::unique_ptr<CURL, TFtpCurlFri> h(curl_easy_init());
    if (!h) {
        r.Fejl = QStringLiteral("curl_easy_init");
        return r;
    }
    CURL* c = h.get();
    const long sek = std::max(1, opgave.TimeoutSek);
    const QByteArray bruger = opgave.Bruger.toUtf8(), kode = opgave.Adgangskode.toUtf8();
    const QByteArray rod = "ftp://" + vaert.toUtf8() + ':' + QByteArray::number(FtpPort(opgave.Port));
    char fejl[CURL_ERROR_SIZE] = {};
    TFtpForloeb forloeb;
    forloeb.fremdrift = &fremdrift;
    forloeb.stoerrelse = fil.size();

    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fejl);
    curl_easy_setopt(c, CURLOPT_USERNAME, bruger.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, kode.constData());
    if (tls) {
        // FTP over TLS: the server's certificate and name must verify (libcurl's default).
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    // Every upload on a connection of its own, in active mode; the server's connection back, the
    // login and a transfer that stands still each get the time-out.
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, sek);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, sek);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, sek * 1000);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, sek);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ftpFremdrift);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &forloeb);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, ftpForbundet);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &forloeb);

    auto send = [&](const QByteArray& mappe) {
        fil.seek(0);
        const QByteArray adresse = rod + mappe + QUrl::toPercentEncoding(navn);
        curl_easy_setopt(c, CURLOPT_URL, adresse.constData());
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, ftpLaes);
        curl_easy_setopt(c, CURLOPT_READDATA, &fil);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(forloeb.stoerrelse));
        if (fremdrift.Tilstand) fremdrift.Tilstand(TFtpTilstand::Forbinder);
        return curl_easy_perform(c);
    };
    QByteArray mappe = ftpMappeSti(opgave.Mappe);
    CURLcode kode_ = send(mappe);
    // A folder the server refuses leaves the file in the folder of the login.
    if (kode_ == CURLE_REMOTE_ACCESS_DENIED && mappe != "/" && !forloeb.stoppet) {
        mappe = "/";
        kode_ = send(mappe);
    }
    curl_off_t sendt = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &sendt);
    r.Overfoert = kode_ == CURLE_OK && static_cast<qint64>(sendt) == forloeb.stoerrelse;
    if (r.Overfoert) {
        // The server must list it too: a file moved away at once has not arrived.
        QByteArray liste;
        forloeb.lister = true;
        const QByteArray adresse = rod + mappe;
        curl_easy_setopt(c, CURLOPT_URL, adresse.constData());
        curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ftpSkriv);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &liste);
        kode_ = curl_easy_perform(c);
        r.Fundet = kode_ == CURLE_OK && ftpListeHolder(liste, navn);
    }
    if (forloeb.stoppet) r.Udfald = TFtpUdfald::Afbrudt;
    else if (r.Overfoert && r.Fundet) r.Udfald = TFtpUdfald::Sendt;
    if (kode_ != CURLE_OK)
        r.Fejl = QString::fromUtf8(fejl[0] ? fejl : curl_easy_strerror(kode_));
    return r;
}

} // namespace kvist

/*
 * Builds and checks the news page's address, picks the start page and fetches the page's HTML.
 * Hent starts a fetch and returns at once; the outcome arrives later as hentet or fejlet. m_svar
 * points to the running reply and is emptied before an outcome is told, so a receiver may call
 * Hent again from its slot. A fetch replaced by a newer one gives no signal.
 */
#include "shell/news_page_load.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include "foundation/amounts.h"

namespace kvist {

namespace {
const QString kProduktkode = QStringLiteral("KVB");
const QString kVariant = QStringLiteral("PRO");
} // namespace

QString GlimtvisAdresse(const QString& endpoint, const QString& version) {
    // All four values go in through one arg call, so a percent sequence in the endpoint, such as
    // "%20", is not taken for a place marker.
    return QStringLiteral("%1?productNo=%2.%3&ver=%4").arg(endpoint, kProduktkode, kVariant, version);
}

bool GlimtvisAdresseTilladt(const QUrl& adresse) {
    if (!adresse.isValid() || adresse.host().isEmpty() || !adresse.userInfo().isEmpty()) return false;
    return adresse.scheme().toLower() == QLatin1String("https");
}

qint64 GlimtvisDagnummer(double tidspunkt) {
    return RoundHalfEven(tidspunkt);
}

int GlimtvisStartside(bool enGangOmDagen, qint64 glimtvisVist, double nu) {
    // A load at 45000.6 is kept as day 45001, so a start at 45001.3 opens page 1, while one at
    // 45001.7 rounds to 45002 and opens page 0.
    return enGangOmDagen && glimtvisVist == GlimtvisDagnummer(nu) ? 1 : 0;
}

bool ErGlimtvisTitel(const QString& titel) {
    return titel.contains(QLatin1String("Glimtvis"), Qt::CaseSensitive);
}

QString HtmlTekst(const QByteArray& html) {
    QStringDecoder dekoder = QStringDecoder::decoderForHtml(html);
    // The decoder is invalid when the page names a character set Qt cannot decode; the bytes are
    // then read as UTF-8.
    if (!dekoder.isValid()) dekoder = QStringDecoder(QStringDecoder::Utf8);
    return dekoder.decode(html);
}

TGlimtvisHenter::TGlimtvisHenter(QObject* parent) : QObject(parent), m_net(new QNetworkAccessManager(this)) {}

TGlimtvisHenter::~TGlimtvisHenter() {
    if (m_svar) {
        // Disconnected first, because abort() emits finished. The reply belongs to m_net and is
        // deleted with it.
        m_svar->disconnect(this);
        m_svar->abort();
    }
}

void TGlimtvisHenter::afslut() {
    if (!m_svar) return;
    QNetworkReply* svar = m_svar;
    m_svar = nullptr;
    svar->disconnect(this);
    svar->abort();
    // Not deleted directly: afslut can run inside the reply's own downloadProgress signal, where
    // the sender must outlive the call.
    svar->deleteLater();
}

void TGlimtvisHenter::Hent(const QUrl& adresse) {
    afslut();
    const quint64 nr = ++m_nr;
    if (!GlimtvisAdresseTilladt(adresse)) {
        // Told after the caller has returned, as a failed fetch would be, unless another fetch has
        // begun meanwhile.
        QTimer::singleShot(0, this, [this, nr] {
            if (nr == m_nr) emit fejlet();
        });
        return;
    }
    QNetworkRequest anmodning(adresse);
    // Never a page from a cache, never a redirect to another place.
    anmodning.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect therefore arrives as its own 3xx status and fails the test for 200.
    anmodning.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    anmodning.setTransferTimeout(Tidsgraense);
    QNetworkReply* svar = m_net->get(anmodning);
    m_svar = svar;
    connect(svar, &QNetworkReply::downloadProgress, this, [this](qint64 modtaget, qint64 ialt) {
        // The total is -1 while the length is unknown, so then only the received bytes can stop
        // the fetch.
        if (modtaget > MaksStoerrelse || ialt > MaksStoerrelse) {
            afslut();
            emit fejlet();
        }
    });
    connect(svar, &QNetworkReply::finished, this, [this, svar] {
        if (svar != m_svar) return;
        m_svar = nullptr;
        svar->deleteLater();
        const int status = svar->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (svar->error() != QNetworkReply::NoError || status != 200) {
            emit fejlet();
            return;
        }
        // One byte more than the cap is asked for: 2097153 bytes read means the page is too large,
        // 2097152 still passes.
        const QByteArray html = svar->read(MaksStoerrelse + 1);
        if (html.size() > MaksStoerrelse) {
            emit fejlet();
            return;
        }
        emit hentet(html);
    });
}

} // namespace kvist

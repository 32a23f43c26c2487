#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kvist {

// The news page's address: the endpoint with the product code, the variant and the program's
// version in the query ("<endpoint>?productNo=KVB.PRO&ver=4.3.1.299").
QString GlimtvisAdresse(const QString& endpoint, const QString& version);
// Whether an address may be fetched: HTTPS to a host, without a user name or password in it. Plain
// HTTP is never fetched, not even from this machine.
bool GlimtvisAdresseTilladt(const QUrl& adresse);
// The day number kept in "Start"/"GlimtvisVist": the date-time rounded to the nearest whole day
// (halves to even), so a load after noon counts for the next day.
qint64 GlimtvisDagnummer(double tidspunkt);
// The page the program starts on: the journal (1) when the news page is to be shown once a day
// and was loaded in full today; the news page (0) otherwise.
int GlimtvisStartside(bool enGangOmDagen, qint64 glimtvisVist, double nu);
// A loaded page is the news page when its title holds "Glimtvis" (letter case as written).
bool ErGlimtvisTitel(const QString& titel);
// The HTML of a page as text, by the character set it names (UTF-8 when it names none).
QString HtmlTekst(const QByteArray& html);

// Fetches one page at a time: an address that may not be fetched, a redirect, an HTTP status other
// than 200, a page over the size cap or a timeout ends in fejlet(); a full page in hentet(). A new
// fetch drops the one still running.
class TGlimtvisHenter : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaksStoerrelse = 2 * 1024 * 1024;
    static constexpr int Tidsgraense = 20000; // ms without data

    explicit TGlimtvisHenter(QObject* parent = nullptr);
    ~TGlimtvisHenter() override;
    void Hent(const QUrl& adresse);
    bool Henter() const { return !m_svar.isNull(); }

signals:
    void hentet(const QByteArray& html);
    void fejlet();

private:
    void afslut();
    QNetworkAccessManager* m_net = nullptr;
    QPointer<QNetworkReply> m_svar;
    // Counts the fetches, so a refusal told late belongs to the fetch that asked.
    quint64 m_nr = 0;
};

} // namespace kvist

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/ftp_server.h"
#include "exchange/forms/ftp_send.h"
#include "exchange/ftp.h"
#include "exchange/ftp_texts.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

QString ftpTestFil(const QTemporaryDir& dir, const QString& navn, const QByteArray& indhold) {
    const QString sti = dir.path() + QLatin1Char('/') + navn;
    QFile f(sti);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(indhold);
    return sti;
}

// Answers like ScriptetSvarer; while a message is up, it notes whether the transfer's progress
// window comes up over it within the time the window waits before it shows.
class ProgressVedBeskedSvarer : public ScriptetSvarer {
public:
    bool fremdriftOverBesked = false;

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        fremdriftOverBesked = QTest::qWaitFor(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) return true;
                return false;
            },
            1500);
        return ScriptetSvarer::besked(tekst, titel, flag);
    }
};

} // namespace

TEST(FtpTest, PortAndServerTexts) {
    const struct {
        const char* tekst;
        int port;
    } porte[] = {{"", 21}, {"2121", 2121}, {"21x", 21}, {" 21", 21}, {"0", 21}, {"70000", 21}, {"-5", 21}};
    for (const auto& p : porte)
        EXPECT_EQ(FtpPort(QString::fromLatin1(p.tekst)), p.port) << p.tekst;
    bool tls = true;
    EXPECT_EQ(FtpVaert(QStringLiteral("ftp.eksempel.dk"), &tls), "ftp.eksempel.dk");
    EXPECT_FALSE(tls);
    EXPECT_EQ(FtpVaert(QStringLiteral("FTPS://ftp.eksempel.dk/"), &tls), "ftp.eksempel.dk");
    EXPECT_TRUE(tls);
}

// The file goes up whole into the folder asked for; a folder the server refuses, or none, leaves it
// in the folder of the login; a second upload of the same file works on a connection of its own.
TEST(FtpTest, UploadsIntoTheFolderOrTheLoginFolder) {
    test::FtpTestServer server;
    ASSERT_NE(server.port, 0);
    QTemporaryDir lokal;
    QByteArray indhold("<?xml version=\"1.0\"?>\r\n<Invoice/>\r\n");
    indhold.append(QByteArray(70000, 'x')); // more than one block, binary as it is
    indhold.append('\x1a');
    const QString fil = ftpTestFil(lokal, QStringLiteral("faktura 1001.xml"), indhold);

    TFtpOpgave o = server.opgave(fil);
    o.Mappe = QStringLiteral("ind");
    std::vector<TFtpTilstand> tilstande;
    qint64 sidst = 0;
    TFtpFremdrift f;
    f.Tilstand = [&](TFtpTilstand t) { tilstande.push_back(t); };
    f.Sendt = [&](qint64 sendt, qint64 stoerrelse) {
        EXPECT_EQ(stoerrelse, indhold.size());
        sidst = sendt;
        return true;
    };
    TFtpResultat r = UploadFtp(o, f);
    EXPECT_EQ(r.Udfald, TFtpUdfald::Sendt) << r.Fejl.toStdString();
    EXPECT_TRUE(r.Overfoert && r.Fundet);
    EXPECT_EQ(server.laes(QStringLiteral("ind/faktura 1001.xml")), indhold);
    EXPECT_EQ(sidst, indhold.size());
    ASSERT_FALSE(tilstande.empty());
    EXPECT_EQ(tilstande.front(), TFtpTilstand::Forbinder);
    EXPECT_NE(std::find(tilstande.begin(), tilstande.end(), TFtpTilstand::Forbundet), tilstande.end());

    o.Mappe = QStringLiteral("findes/ikke");
    r = UploadFtp(o);
    EXPECT_EQ(r.Udfald, TFtpUdfald::Sendt) << r.Fejl.toStdString();
    EXPECT_EQ(server.laes(QStringLiteral("faktura 1001.xml")), indhold);

    o.Mappe.clear();
    EXPECT_EQ(UploadFtp(o).Udfald, TFtpUdfald::Sendt);
}

// A wrong password, a host name that would make the address say more, and a missing local file:
// nothing arrives, and the account of the failure holds no password.
TEST(FtpTest, FailuresSendNothing) {
    test::FtpTestServer server;
    ASSERT_NE(server.port, 0);
    QTemporaryDir lokal;
    const QString fil = ftpTestFil(lokal, QStringLiteral("f.xml"), "<Invoice/>");

    TFtpOpgave o = server.opgave(fil);
    o.Adgangskode = QStringLiteral("forkert-kode");
    TFtpResultat r = UploadFtp(o);
    EXPECT_EQ(r.Udfald, TFtpUdfald::Mislykket);
    EXPECT_FALSE(r.Overfoert);
    EXPECT_FALSE(r.Fejl.contains(QStringLiteral("forkert-kode")));
    EXPECT_TRUE(server.laes(QStringLiteral("f.xml")).isEmpty());

    o = server.opgave(fil);
    o.Server = QStringLiteral("127.0.0.1/ind@andet.dk");
    r = UploadFtp(o);
    EXPECT_EQ(r.Udfald, TFtpUdfald::Mislykket);
    EXPECT_EQ(r.Fejl, QString::fromUtf8("Serveren \"127.0.0.1/ind@andet.dk\" er ikke et gyldigt værtsnavn."));

    o = server.opgave(lokal.path() + QStringLiteral("/mangler.xml"));
    EXPECT_THROW(UploadFtp(o), FileError);
}

// A server that refuses at once: the failure message stands alone; the progress window of the
// ended transfer never comes up over it.
TEST(FtpTest, ARefusedConnectionShowsOnlyTheMessage) {
    QTcpServer ledig;
    ASSERT_TRUE(ledig.listen(QHostAddress::LocalHost));
    const quint16 port = ledig.serverPort();
    ledig.close();
    QTemporaryDir lokal;
    TFtpOpgave o;
    o.Server = QStringLiteral("127.0.0.1");
    o.Port = QString::number(port);
    o.LokalFil = ftpTestFil(lokal, QStringLiteral("f.xml"), "<Invoice/>");
    o.TimeoutSek = 3;

    ProgressVedBeskedSvarer svarer;
    EXPECT_FALSE(SendFtp(nullptr, o, svarer));
    EXPECT_EQ(svarer.beskeder(), QStringList{txt::FtpMislykkedes()});
    EXPECT_FALSE(svarer.fremdriftOverBesked);
}

// A server that takes the connection but never answers: the upload ends after the time-out with
// the one failure message, and the window goes on answering its timers meanwhile.
TEST(FtpTest, ASilentServerEndsAfterTheTimeOutWithTheWindowResponsive) {
    QTcpServer tavs; // listens, so the connection is taken, but says nothing
    ASSERT_TRUE(tavs.listen(QHostAddress::LocalHost));
    QTemporaryDir lokal;
    TFtpOpgave o;
    o.Server = QStringLiteral("127.0.0.1");
    o.Port = QString::number(tavs.serverPort());
    o.LokalFil = ftpTestFil(lokal, QStringLiteral("f.xml"), "<Invoice/>");
    o.TimeoutSek = 1;

    int slag = 0;
    QTimer ur;
    QObject::connect(&ur, &QTimer::timeout, [&slag] { ++slag; });
    ur.start(50);
    ScriptetSvarer svarer;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(SendFtp(nullptr, o, svarer));
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_GT(slag, 5);
    EXPECT_EQ(svarer.beskeder(), QStringList{txt::FtpMislykkedes()});

    // Stopped with Esc in the progress window: no message.
    o.TimeoutSek = 30;
    svarer.nulstil();
    QTimer::singleShot(0, [] {
        QTimer* spoerg = new QTimer;
        QObject::connect(spoerg, &QTimer::timeout, spoerg, [spoerg] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) {
                    QTest::keyClick(d, Qt::Key_Escape);
                    spoerg->deleteLater();
                    return;
                }
        });
        spoerg->start(50);
    });
    t.restart();
    EXPECT_FALSE(SendFtp(nullptr, o, svarer));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

/*
 * Starts a Python FTP server as a child process, reads from its log which port it got, and hands
 * out transfer jobs aimed at that port. What a transfer stores can be read straight from the
 * served folder on disk, without going through FTP.
 */
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/ftp.h"

namespace kvist::test {

// A real FTP server on loopback (pyftpdlib), on a free port, serving a folder of its own with one
// account; stopped with the test.
class FtpTestServer {
public:
    FtpTestServer() {
        QDir(rod.path()).mkdir(QStringLiteral("ind"));
        proces.setProcessChannelMode(QProcess::MergedChannels);
        proces.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                      QStringLiteral("-p"), QStringLiteral("0"), QStringLiteral("-w"), QStringLiteral("-d"), rod.path(),
                      QStringLiteral("-u"), QStringLiteral("kvist"), QStringLiteral("-P"), QStringLiteral("hemmelig")});
        // Port 0 in the arguments lets the system pick a free port, so the number is known only
        // from this log line: "...:40123" gives port 40123.
        const QRegularExpression startet(QStringLiteral("starting FTP server on 127\\.0\\.0\\.1:(\\d+)"));
        QByteArray log;
        QElapsedTimer t;
        t.start();
        // Ends at a match, after about 15 seconds, or at once when the process has ended, for
        // instance because the module is not installed.
        while (port == 0 && t.elapsed() < 15000 && proces.state() != QProcess::NotRunning) {
            proces.waitForReadyRead(200);
            // The output is collected, since one read may bring only part of the line.
            log += proces.readAll();
            const QRegularExpressionMatch m = startet.match(QString::fromUtf8(log));
            if (m.hasMatch()) port = m.captured(1).toInt();
        }
        // ADD_FAILURE does not stop the test: it runs on with port 0.
        if (port == 0) ADD_FAILURE() << "pyftpdlib did not start: " << log.toStdString();
    }
    ~FtpTestServer() {
        proces.kill();
        proces.waitForFinished(5000);
    }
    TFtpOpgave opgave(const QString& fil) const {
        TFtpOpgave o;
        o.Server = QStringLiteral("127.0.0.1");
        o.Port = QString::number(port);
        o.Bruger = QStringLiteral("kvist");
        o.Adgangskode = QStringLiteral("hemmelig");
        o.LokalFil = fil;
        o.TimeoutSek = 5;
        return o;
    }
    // A missing file and an empty one both give an empty array.
    QByteArray laes(const QString& sti) const {
        QFile f(rod.path() + QLatin1Char('/') + sti);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir rod;
    QProcess proces;
    int port = 0;
};

} // namespace kvist::test

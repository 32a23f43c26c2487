#include "shell/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>

#include "foundation/paths.h"

namespace kvist {

Q_LOGGING_CATEGORY(lcInstans, "kvist.instans", QtWarningMsg)

EnInstans::EnInstans(const QString& name, QObject* parent)
    : QObject(parent), m_name(name.isEmpty() ? standardNavn() : name) {}

EnInstans::~EnInstans() = default;

QString EnInstans::standardNavn() {
    // A folder of the user's own, so each user has their own running copy and no other user can
    // pose as it. Without one there is no name, and every copy runs on its own.
    const QString folder = EgenSokkelmappe();
    if (folder.isEmpty()) return QString();
    return QDir(folder).filePath(QStringLiteral("Kvistborg.instans"));
}

QByteArray EnInstans::gendanAnmodning() {
    return QByteArrayLiteral("KVISTBORG GENDAN\n");
}

bool EnInstans::TjekEnInstans() {
    if (m_name.isEmpty()) {
        qCWarning(lcInstans) << "no folder of the user's own for the socket; this copy runs on its own";
        return true;
    }
    // Two copies started at the same moment take turns, so exactly one of them ends up listening.
    QLockFile lock(m_name + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    const bool locked = lock.tryLock(5000);

    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(1000)) {
        socket.write(gendanAnmodning());
        socket.waitForBytesWritten(1000);
        // The running copy hangs up once it has read the request.
        if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(2000);
        qCInfo(lcInstans) << "sent the restore request to the running copy";
        if (locked) lock.unlock();
        return false;
    }

    // Nobody answers: a socket file left by a copy that crashed is removed before listening.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &EnInstans::acceptConnection);
    if (!m_server->listen(m_name))
        qCWarning(lcInstans) << "cannot listen on" << m_name << m_server->errorString();
    if (locked) lock.unlock();
    return true;
}

void EnInstans::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray expected = gendanAnmodning();
            QByteArray received = socket->property("received").toByteArray();
            received += socket->read(expected.size() - received.size() + 1);
            socket->setProperty("received", received);
            if (!expected.startsWith(received)) {
                qCWarning(lcInstans) << "ignored an unknown request";
                socket->abort();
                return;
            }
            if (received.size() < expected.size()) return;
            qCInfo(lcInstans) << "restore request received";
            socket->disconnectFromServer();
            emit gendanAnmodet();
        });
    }
}

} // namespace kvist

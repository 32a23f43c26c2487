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

EnInstans::~EnInstans() {
    // The listener removes its socket through the path it listened on, which may need m_sti.
    delete m_server;
    m_server = nullptr;
}

QString EnInstans::sokkelnavn() const {
    return m_server && m_server->isListening() && m_sti ? m_sti->navn() : QString();
}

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
    const auto kanIkke = [this](const QString& hvorfor) {
        m_fejl = QStringLiteral("Kvistborg kan ikke holde øje med, om programmet allerede kører, fordi den lokale "
                                "sokkel ikke kan oprettes: %1. Programmet startes alligevel; start det ikke to gange "
                                "samtidig.")
                     .arg(hvorfor);
        qCWarning(lcInstans) << m_fejl;
        return true;
    };
    if (m_name.isEmpty())
        return kanIkke(QStringLiteral("der findes ingen mappe, som kun denne bruger har adgang til (XDG_RUNTIME_DIR "
                                      "eller den midlertidige mappe)"));
    m_sti = std::make_unique<TSokkelsti>(m_name);
    if (m_sti->navn().isEmpty()) return kanIkke(m_sti->fejl());
    const QString navn = m_sti->navn();
    // Two copies started at the same moment take turns, so exactly one of them ends up listening.
    QLockFile lock(m_name + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    const bool locked = lock.tryLock(5000);

    QLocalSocket socket;
    socket.connectToServer(navn);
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
    QLocalServer::removeServer(navn);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &EnInstans::acceptConnection);
    const bool lytter = m_server->listen(navn);
    if (locked) lock.unlock();
    if (!lytter) return kanIkke(QStringLiteral("%1 (%2)").arg(m_name, m_server->errorString()));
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

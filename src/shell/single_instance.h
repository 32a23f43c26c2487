#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace kvist {

class TSokkelsti;

// One running copy of the program per user. The first copy listens on a local socket in the user's
// runtime folder (only the user may connect); a later copy finds it there, sends it the one fixed
// restore request and ends. The listener accepts nothing but that request.
class EnInstans : public QObject {
    Q_OBJECT
public:
    // name: the socket's path; empty gives the user's standard one.
    explicit EnInstans(const QString& name = QString(), QObject* parent = nullptr);
    ~EnInstans() override;

    // True when no other copy runs: this one now listens and goes on. False when another copy runs:
    // it has been sent the restore request, and this copy should end without a window. When no
    // socket can be had, true as well, with fejl() saying so.
    bool TjekEnInstans();
    // Why this copy cannot tell whether another runs (Danish, for a message); empty when it listens.
    QString fejl() const { return m_fejl; }

    QString name() const { return m_name; }
    // The name a connection to the listening copy takes (see TSokkelsti); empty when it does not listen.
    QString sokkelnavn() const;
    static QString standardNavn();
    static QByteArray gendanAnmodning();

signals:
    // The running copy was asked to bring its window to the front.
    void gendanAnmodet();

private:
    void acceptConnection();

    QString m_name;
    QString m_fejl;
    std::unique_ptr<TSokkelsti> m_sti; // outlives m_server, which is closed first
    QLocalServer* m_server = nullptr;
};

} // namespace kvist

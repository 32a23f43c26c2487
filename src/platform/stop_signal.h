#pragma once

#include <QObject>

namespace kvist {

// Turns SIGTERM and SIGINT into a Qt signal on the main thread, so that a request from outside to
// end the program (the desktop session, a service manager, Ctrl+C in a terminal) closes the main
// window through its ordinary close path instead of killing the process mid-write.
class StopSignal : public QObject {
    Q_OBJECT
public:
    explicit StopSignal(QObject* parent = nullptr);
    ~StopSignal() override;

signals:
    void stopAnmodet();
};

} // namespace kvist

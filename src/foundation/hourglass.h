#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace kvist {

// Shows the hourglass for its lifetime (long work on the one thread), also when the work throws.
// Without a GUI application (engine tests) it does nothing.
class Timeglas {
public:
    Timeglas() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_aktiv = true;
        }
    }
    ~Timeglas() {
        if (m_aktiv) QGuiApplication::restoreOverrideCursor();
    }
    Timeglas(const Timeglas&) = delete;
    Timeglas& operator=(const Timeglas&) = delete;

private:
    bool m_aktiv = false;
};

} // namespace kvist

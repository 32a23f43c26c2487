#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kvist::test {

// Answers the program's modal dialogs as they come up, through the event loop that shows them:
// each new modal widget is handed once to the answer function, and its class name is recorded.
class ModalSvarer {
public:
    explicit ModalSvarer(std::function<void(QWidget*)> svar) : m_svar(std::move(svar)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_sidst) return;
            m_sidst = modal;
            vist << QString::fromLatin1(modal->metaObject()->className());
            m_svar(modal);
        });
        m_timer.start();
    }
    QStringList vist;

private:
    std::function<void(QWidget*)> m_svar;
    QTimer m_timer;
    QPointer<QWidget> m_sidst;
};

} // namespace kvist::test

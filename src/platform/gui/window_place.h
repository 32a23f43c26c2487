#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace kvist {

class TRegIni;

// A window's place kept in the settings under a section of its own: "Venstre", "Top", "Bredde",
// "Hoejde" and "WindowState" (2 when maximised).
struct TVinduesplads {
    QString Sektion;
    QSize Standard;       // the size before one was stored
    int StandardVenstre = 0;
    int StandardTop = 0;
    QSize Mindst;         // a stored size is never taken below this
};

// Gives the window the stored size and place, the place kept on the screen (at least 100 pixels of
// it inside the available area), and maximises it when it was left so.
void IndlaesVinduesplads(QWidget& vindue, const TRegIni& reg, const TVinduesplads& plads);
// Stores the state always, and the place and size of a window in its normal state only.
void GemVinduesplads(const QWidget& vindue, TRegIni& reg, const QString& sektion);

} // namespace kvist

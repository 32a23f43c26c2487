#pragma once

#include <QLabel>

namespace kvist {

// A panel of a window's status bar: its design width where the window has room, never narrower
// than its text, so a figure in it ("Balance: -146.564,84") is shown whole. A window too narrow for
// the panels' texts grows; the design widths alone never keep it wider than a small screen.
class TStatuspanel : public QLabel {
    Q_OBJECT
public:
    TStatuspanel(int bredde, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_bredde;
};

// Shows the text in a status panel and widens the panel's window where its panels need more room
// than it has (a window keeps a minimum width of its own for its title); panels in a row that goes on
// to another line where the room ends (TFlydendeRaekke) leave their window as it is.
void VisStatustekst(QLabel* panel, const QString& tekst);

} // namespace kvist

#pragma once

#include <QLabel>

namespace kvist {

// A one-line label that never asks for more width than it gets: a text too long for it ends in
// "…" on the screen, while text() keeps the whole. The info line and the key-hint panel use it, so
// a long line never widens the main window.
class TEliderendeEtiket : public QLabel {
    Q_OBJECT
public:
    explicit TEliderendeEtiket(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn in the present width.
    QString VistTekst() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kvist

#pragma once

#include <QWidget>

class QLabel;

namespace kvist {

// The splash window: a borderless white picture with rounded corners, centred on the screen, shown
// while the program starts. A click closes it; the main window frees it when it is first shown.
class TfrmOm : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOm(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* imgSplash = nullptr;
};

} // namespace kvist

#pragma once

#include <QComboBox>

namespace kvist {

// A drop-down list whose chosen text ends in "…" when the box is too narrow for it (the open list
// shows each entry whole), and which never asks for more width than a short name needs, so a long
// name cannot push the controls beside it away. Its tool tip is the whole chosen text.
class TForkortendeValg : public QComboBox {
    Q_OBJECT
public:
    explicit TForkortendeValg(QWidget* parent = nullptr);
    // The chosen text as the box draws it in its present width.
    QString VistTekst() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kvist

#pragma once

#include <QLabel>

namespace kvist {

// A label of plain text lines that makes do with the width it is given: a line too long for it ends
// in "…", and its tool tip is then the whole text. It asks for room to show every line whole, but
// never for more than a few characters at the least, so a long value cannot widen its panel.
// text() keeps the whole.
class TForkortendeVaerdi : public QLabel {
    Q_OBJECT
public:
    explicit TForkortendeVaerdi(QWidget* parent = nullptr);
    // Sets the text (set it so, not by setText, for the tool tip to follow).
    void SaetVaerdi(const QString& tekst);
    // The text as drawn in the present width, its lines apart by "\n".
    QString VistTekst() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The tool tip follows whether a line is cut.
    void opdaterTip();
};

} // namespace kvist

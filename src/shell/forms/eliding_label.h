#pragma once

#include <QLabel>

namespace kvist {

// A label of one line that never asks for more width than it gets. A text too long for it has its
// fields (parts apart by runs of blanks) moved closer together, then its longest field without a
// figure (a name) cut short with "…", so that the figures stay whole; only then does the line end
// in "…". Where more lines are allowed, the text breaks between its fields (a text of sentences
// between its sentences) before anything is cut, and the size hint asks for the height of the
// lines it takes in the present width (an owner that fixes the height reads AntalLinjer).
// text() keeps the whole. The info line and the key-hint panel use it, so a long line never
// widens the main window.
class TEliderendeEtiket : public QLabel {
    Q_OBJECT
public:
    explicit TEliderendeEtiket(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn in the present width, its lines apart by "\n".
    QString VistTekst() const;
    void SaetMaksLinjer(int antal);
    // The lines VistTekst gives in the present width.
    int AntalLinjer() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int flereLinjer() const;

    int m_maksLinjer = 1;
    int m_vistLinjer = 1;
};

} // namespace kvist

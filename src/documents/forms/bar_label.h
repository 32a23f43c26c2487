#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace kvist {

// A label on the bar above the document editor's lines grid. It asks for its whole text but makes
// do with what the bar has left, giving way only in the part of its text marked as giving way (the
// account name of the line information), which then ends in "…"; the rest, the figures among it,
// always shows whole. Without such a part the whole text gives way. text() keeps the whole.
// A label that may break its lines goes on to further lines where even the fixed part is wider
// than its room: it breaks where the text after the giving-way part has three blanks, the part
// giving way first, and asks for the height of its lines.
class TBjaelkeEtiket : public QLabel {
public:
    using QLabel::QLabel;
    // The text with the part from `fra` of `laengde` characters giving way.
    void SaetTekst(const QString& tekst, qsizetype fra = -1, qsizetype laengde = 0);
    // The width the bar gives the label, asked for as its whole; negative: what its text needs.
    void SaetBredde(int bredde);
    // Whether the label goes on to further lines where one is too narrow for its fixed part.
    void SaetLinjeskift(bool tilladt);
    // The width of the whole text, and the least width it shows its fixed part in on one line.
    int HelBredde() const;
    int MindsteBredde() const;
    // The text as drawn in the present width, its lines parted by "\n".
    QString VistTekst() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The lines the text is drawn in at the width given (inside the margins).
    QStringList linjer(int plads) const;
    // The least width of the label when its lines may break: its widest piece.
    int mindsteStykke() const;
    // The height the lines drawn at the present width take beyond the first; keeps their number.
    int hoejde() const;

    qsizetype m_fra = -1;
    qsizetype m_laengde = 0;
    int m_bredde = -1;
    bool m_linjeskift = false;
    mutable int m_antalLinjer = 1; // in the height last asked for
};

// The bar's layout. The line information gives way in its account name before the note about the
// amount column gives way at all, so both stay beside each other and the figures whole; where even
// then the bar is too narrow, the information breaks its lines.
class TVarebjaelkeLag : public QHBoxLayout {
public:
    TVarebjaelkeLag(QWidget* bar, TBjaelkeEtiket* note, QWidget* info);
    void setGeometry(const QRect& r) override;
    // How much wider the bar must be for the figures of the line information to show whole on one
    // line with the note shortened to "…"; 0 when they do.
    int Mangler() const;

private:
    // The width of the bar's margins, other items and spacing.
    int andet() const;
    // The least width of the line information on one line.
    int infoPaaEnLinje() const;

    TBjaelkeEtiket* m_note;
    QWidget* m_info;
};

} // namespace kvist

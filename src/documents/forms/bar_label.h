#pragma once

#include <QHBoxLayout>
#include <QLabel>

namespace kvist {

// A label on the bar above the document editor's lines grid. It asks for its whole text but makes
// do with what the bar has left, giving way only in the part of its text marked as giving way (the
// account name of the line information), which then ends in "…"; the rest, the figures among it,
// always shows whole. Without such a part the whole text gives way. text() keeps the whole.
class TBjaelkeEtiket : public QLabel {
public:
    using QLabel::QLabel;
    // The text with the part from `fra` of `laengde` characters giving way.
    void SaetTekst(const QString& tekst, qsizetype fra = -1, qsizetype laengde = 0);
    // The width the bar gives the label, asked for as its whole; negative: what its text needs.
    void SaetBredde(int bredde);
    // The width of the whole text, and the least width it shows its fixed part in.
    int HelBredde() const;
    int MindsteBredde() const;
    // The text as drawn in the present width.
    QString VistTekst() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qsizetype m_fra = -1;
    qsizetype m_laengde = 0;
    int m_bredde = -1;
};

// The bar's layout. The line information gives way in its account name before the note about the
// amount column gives way at all, so both stay beside each other and the figures whole.
class TVarebjaelkeLag : public QHBoxLayout {
public:
    TVarebjaelkeLag(QWidget* bar, TBjaelkeEtiket* note, QWidget* info);
    void setGeometry(const QRect& r) override;
    // How much wider the bar must be for the figures of the line information to show whole with
    // the note shortened to "…"; 0 when they do.
    int Mangler() const;

private:
    // The width of the bar's margins, other items and spacing.
    int andet() const;

    TBjaelkeEtiket* m_note;
    QWidget* m_info;
};

} // namespace kvist

#include "documents/forms/bar_label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kvist {

void TBjaelkeEtiket::SaetTekst(const QString& tekst, qsizetype fra, qsizetype laengde) {
    m_fra = fra;
    m_laengde = fra < 0 ? 0 : laengde;
    setText(tekst);
    updateGeometry();
}

void TBjaelkeEtiket::SaetBredde(int bredde) {
    if (bredde == m_bredde) return;
    m_bredde = bredde;
    updateGeometry();
}

int TBjaelkeEtiket::HelBredde() const {
    const QMargins m = contentsMargins();
    return text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + m.left() + m.right();
}

int TBjaelkeEtiket::MindsteBredde() const {
    if (text().isEmpty()) return 0;
    const QMargins m = contentsMargins();
    const QString fast = m_fra < 0 ? QStringLiteral("…")
                                   : text().left(m_fra) + QStringLiteral("…") + text().mid(m_fra + m_laengde);
    return std::min(HelBredde(), fontMetrics().horizontalAdvance(fast) + m.left() + m.right());
}

QSize TBjaelkeEtiket::sizeHint() const {
    return QSize(m_bredde >= 0 ? m_bredde : HelBredde(), QLabel::sizeHint().height());
}

QSize TBjaelkeEtiket::minimumSizeHint() const {
    return QSize(m_bredde >= 0 ? m_bredde : MindsteBredde(), QLabel::minimumSizeHint().height());
}

QString TBjaelkeEtiket::VistTekst() const {
    const QFontMetrics fm = fontMetrics();
    const int plads = std::max(0, contentsRect().width());
    const QString t = text();
    if (fm.horizontalAdvance(t) <= plads) return t;
    if (m_fra < 0) return fm.elidedText(t, Qt::ElideRight, plads);
    const QString foer = t.left(m_fra);
    const QString efter = t.mid(m_fra + m_laengde);
    const int rest = plads - fm.horizontalAdvance(foer + efter);
    return foer + fm.elidedText(t.mid(m_fra, m_laengde), Qt::ElideRight,
                                std::max(rest, fm.horizontalAdvance(QStringLiteral("…")))) +
           efter;
}

void TBjaelkeEtiket::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), VistTekst(),
                          foregroundRole());
}

TVarebjaelkeLag::TVarebjaelkeLag(QWidget* bar, TBjaelkeEtiket* note, QWidget* info)
    : QHBoxLayout(bar), m_note(note), m_info(info) {}

int TVarebjaelkeLag::andet() const {
    int bredde = QHBoxLayout::minimumSize().width();
    for (const QWidget* w : {static_cast<QWidget*>(m_note), m_info})
        if (const int i = indexOf(w); i >= 0) bredde -= itemAt(i)->minimumSize().width();
    return bredde;
}

void TVarebjaelkeLag::setGeometry(const QRect& r) {
    // The note keeps its whole text while the information has room beyond what it needs at the
    // least; only the rest of the shortage shortens the note.
    if (m_note->text().isEmpty()) {
        m_note->SaetBredde(-1);
    } else {
        const int plads = r.width() - andet() - m_info->minimumSizeHint().width();
        m_note->SaetBredde(std::max(m_note->MindsteBredde(), std::min(m_note->HelBredde(), plads)));
    }
    QHBoxLayout::setGeometry(r);
}

int TVarebjaelkeLag::Mangler() const {
    const int behov = andet() + m_note->MindsteBredde() + m_info->minimumSizeHint().width();
    const QWidget* bar = parentWidget();
    return bar ? std::max(0, behov - bar->contentsRect().width()) : 0;
}

} // namespace kvist

#include "documents/forms/bar_label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kvist {

namespace {
// Where the line information may go on to another line: between its figures.
const QString kSkille = QStringLiteral("   ");
const QString kPrikker = QStringLiteral("…");
} // namespace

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

void TBjaelkeEtiket::SaetLinjeskift(bool tilladt) {
    m_linjeskift = tilladt;
    updateGeometry();
}

int TBjaelkeEtiket::HelBredde() const {
    const QMargins m = contentsMargins();
    return text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + m.left() + m.right();
}

int TBjaelkeEtiket::MindsteBredde() const {
    if (text().isEmpty()) return 0;
    const QMargins m = contentsMargins();
    const QString fast = m_fra < 0 ? kPrikker : text().left(m_fra) + kPrikker + text().mid(m_fra + m_laengde);
    return std::min(HelBredde(), fontMetrics().horizontalAdvance(fast) + m.left() + m.right());
}

int TBjaelkeEtiket::mindsteStykke() const {
    if (!m_linjeskift || m_fra < 0 || text().isEmpty()) return MindsteBredde();
    const QFontMetrics fm = fontMetrics();
    QStringList stykker = text().mid(m_fra + m_laengde).split(kSkille);
    int bredde = fm.horizontalAdvance(text().left(m_fra) + kPrikker + stykker.takeFirst());
    for (const QString& s : stykker)
        bredde = std::max(bredde, fm.horizontalAdvance(s));
    const QMargins m = contentsMargins();
    return std::min(MindsteBredde(), bredde + m.left() + m.right());
}

QStringList TBjaelkeEtiket::linjer(int plads) const {
    const QFontMetrics fm = fontMetrics();
    const QString t = text();
    if (fm.horizontalAdvance(t) <= plads) return {t};
    if (m_fra < 0) return {fm.elidedText(t, Qt::ElideRight, plads)};
    const QString foer = t.left(m_fra);
    const QString navn = t.mid(m_fra, m_laengde);
    const QString efter = t.mid(m_fra + m_laengde);
    // The name in what the rest of its line leaves, "…" at the least.
    const auto medNavn = [&](const QString& hale) {
        const int rest = plads - fm.horizontalAdvance(foer + hale);
        return foer + fm.elidedText(navn, Qt::ElideRight, std::max(rest, fm.horizontalAdvance(kPrikker))) + hale;
    };
    if (!m_linjeskift || fm.horizontalAdvance(foer + kPrikker + efter) <= plads) return {medNavn(efter)};
    // The name shortened to "…" first; each piece after it on the line before where there is room.
    QStringList stykker = efter.split(kSkille);
    QString hale = stykker.takeFirst();
    while (!stykker.isEmpty() &&
           fm.horizontalAdvance(foer + kPrikker + hale + kSkille + stykker.first()) <= plads)
        hale += kSkille + stykker.takeFirst();
    QStringList ud{medNavn(hale)};
    for (const QString& s : stykker) {
        if (ud.size() > 1 && fm.horizontalAdvance(ud.last() + kSkille + s) <= plads)
            ud.last() += kSkille + s;
        else
            ud << s;
    }
    return ud;
}

int TBjaelkeEtiket::hoejde() const {
    // The lines as the present width breaks them; one before the label is shown.
    m_antalLinjer = m_linjeskift && isVisible() ? int(linjer(contentsRect().width()).size()) : 1;
    return (m_antalLinjer - 1) * fontMetrics().lineSpacing();
}

QString TBjaelkeEtiket::VistTekst() const {
    return linjer(std::max(0, contentsRect().width())).join(u'\n');
}

QSize TBjaelkeEtiket::sizeHint() const {
    return QSize(m_bredde >= 0 ? m_bredde : HelBredde(), QLabel::sizeHint().height() + hoejde());
}

QSize TBjaelkeEtiket::minimumSizeHint() const {
    return QSize(m_bredde >= 0 ? m_bredde : mindsteStykke(), QLabel::minimumSizeHint().height() + hoejde());
}

void TBjaelkeEtiket::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), VistTekst(),
                          foregroundRole());
}

void TBjaelkeEtiket::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (!m_linjeskift) return;
    // Another number of lines at the new width than the height last asked for holds: the bar asks
    // again.
    if (int(linjer(contentsRect().width()).size()) != m_antalLinjer) updateGeometry();
}

TVarebjaelkeLag::TVarebjaelkeLag(QWidget* bar, TBjaelkeEtiket* note, QWidget* info)
    : QHBoxLayout(bar), m_note(note), m_info(info) {}

int TVarebjaelkeLag::andet() const {
    int bredde = QHBoxLayout::minimumSize().width();
    for (const QWidget* w : {static_cast<QWidget*>(m_note), m_info})
        if (const int i = indexOf(w); i >= 0) bredde -= itemAt(i)->minimumSize().width();
    return bredde;
}

int TVarebjaelkeLag::infoPaaEnLinje() const {
    int bredde = m_info->minimumSizeHint().width();
    for (const TBjaelkeEtiket* l : m_info->findChildren<TBjaelkeEtiket*>(Qt::FindDirectChildrenOnly))
        bredde = std::max(bredde, l->MindsteBredde());
    return bredde;
}

void TVarebjaelkeLag::setGeometry(const QRect& r) {
    // The note keeps its whole text while the information has room beyond what it needs on one
    // line at the least; only the rest of the shortage shortens the note.
    if (m_note->text().isEmpty()) {
        m_note->SaetBredde(-1);
    } else {
        const int plads = r.width() - andet() - infoPaaEnLinje();
        m_note->SaetBredde(std::max(m_note->MindsteBredde(), std::min(m_note->HelBredde(), plads)));
    }
    QHBoxLayout::setGeometry(r);
}

int TVarebjaelkeLag::Mangler() const {
    const int behov = andet() + m_note->MindsteBredde() + infoPaaEnLinje();
    const QWidget* bar = parentWidget();
    return bar ? std::max(0, behov - bar->contentsRect().width()) : 0;
}

} // namespace kvist

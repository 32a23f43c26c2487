#include "platform/gui/folder_lines.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace kvist {

namespace {

// Draws a label's line in place of the label's own painting, which would draw a text wider than
// the label through its edge, cutting a character.
class TMappelinje : public QObject {
public:
    TMappelinje(QLabel* label, bool foerste) : QObject(label), m_label(label), m_foerste(foerste) {
        label->installEventFilter(this);
    }
    static TMappelinje* af(QLabel* label) {
        for (QObject* barn : label->children())
            if (auto* l = dynamic_cast<TMappelinje*>(barn)) return l;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_label || e->type() != QEvent::Paint) return false;
        const QRect r = m_label->contentsRect();
        const QFontMetrics fm(m_label->font());
        const QString tekst = m_label->text();
        const QString vist = m_foerste ? tekst.left(MappebegyndelsesLaengde(tekst, fm, r.width()))
                                       : fm.elidedText(tekst, Qt::ElideLeft, r.width());
        QPainter p(m_label);
        m_label->style()->drawItemText(&p, r, int(m_label->alignment()) | Qt::TextSingleLine, m_label->palette(),
                                       m_label->isEnabled(), vist, m_label->foregroundRole());
        return true;
    }

private:
    QLabel* m_label;
    bool m_foerste;
};

} // namespace

int MappebegyndelsesLaengde(const QString& tekst, const QFontMetrics& fm, int bredde) {
    if (fm.horizontalAdvance(tekst) <= bredde) return int(tekst.size());
    // The advance grows with the length: the longest beginning that fits, by halving.
    int lav = 0, hoej = int(tekst.size());
    while (lav < hoej) {
        const int midt = (lav + hoej + 1) / 2;
        if (fm.horizontalAdvance(tekst.left(midt)) <= bredde)
            lav = midt;
        else
            hoej = midt - 1;
    }
    // Never half of a surrogate pair.
    if (lav > 0 && lav < tekst.size() && tekst[lav - 1].isHighSurrogate()) --lav;
    return lav;
}

void DelMappePaaToLinjer(QLabel* foerste, QLabel* anden) {
    if (!TMappelinje::af(foerste)) new TMappelinje(foerste, true);
    if (!TMappelinje::af(anden)) new TMappelinje(anden, false);
    // Both draw their own part of the text (never a character cut), not their whole text.
    for (QLabel* l : {foerste, anden})
        l->setProperty("kvistTegnerSelv", true);
    anden->clear();
    foerste->update();
    const QString tekst = foerste->text();
    const int bredde = foerste->contentsRect().width();
    if (bredde <= 0) return;
    const int n = MappebegyndelsesLaengde(tekst, QFontMetrics(foerste->font()), bredde);
    if (n >= tekst.size()) return;
    anden->setText(tekst.mid(n));
    anden->setToolTip(foerste->toolTip());
}

} // namespace kvist

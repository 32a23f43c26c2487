#include "shell/forms/eliding_label.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace kvist {

TEliderendeEtiket::TEliderendeEtiket(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

// A line more for every line the text is broken into in the present width.
int TEliderendeEtiket::flereLinjer() const {
    return m_maksLinjer > 1 ? (AntalLinjer() - 1) * fontMetrics().lineSpacing() : 0;
}

QSize TEliderendeEtiket::sizeHint() const {
    return QSize(0, QLabel::sizeHint().height() + flereLinjer());
}

QSize TEliderendeEtiket::minimumSizeHint() const {
    return QSize(0, QLabel::minimumSizeHint().height() + flereLinjer());
}

void TEliderendeEtiket::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A wider or narrower label may break its text into another number of lines.
    if (const int linjer = AntalLinjer(); linjer != m_vistLinjer) {
        m_vistLinjer = linjer;
        updateGeometry();
    }
}

QString TEliderendeEtiket::VistTekst() const {
    const QFontMetrics fm = fontMetrics();
    const int plads = std::max(0, contentsRect().width());
    QString t = text();
    if (fm.horizontalAdvance(t) <= plads) return t;
    // The fields of a line stand apart by runs of blanks: closer together first.
    static const QRegularExpression mellemrum(QStringLiteral(" {3,}"));
    t.replace(mellemrum, QStringLiteral("  "));
    if (fm.horizontalAdvance(t) <= plads) return t;
    QStringList felter = t.split(QStringLiteral("  "));
    // Where more lines are allowed, the line breaks between its fields, or between the sentences
    // of a field (the key hints).
    if (m_maksLinjer > 1) {
        static const QRegularExpression saetning(QStringLiteral("(?<=\\.) "));
        QStringList dele, mellem;
        for (qsizetype i = 0; i < felter.size(); ++i) {
            const QStringList saetninger = felter[i].split(saetning);
            for (qsizetype j = 0; j < saetninger.size(); ++j) {
                dele << saetninger[j];
                mellem << (j > 0 ? QStringLiteral(" ") : QStringLiteral("  "));
            }
        }
        QStringList linjer;
        QString nu;
        bool passer = true;
        for (qsizetype i = 0; i < dele.size(); ++i) {
            const QString& f = dele[i];
            const QString med = nu.isEmpty() ? f : nu + mellem[i] + f;
            if (nu.isEmpty() || fm.horizontalAdvance(med) <= plads) {
                nu = med;
            } else {
                linjer << nu;
                nu = f;
            }
            if (fm.horizontalAdvance(nu) > plads) passer = false;
        }
        linjer << nu;
        if (passer && linjer.size() <= m_maksLinjer) return linjer.join(u'\n');
    }
    // Then the longest field without a figure (a name) gives way, so the figures stay whole.
    qsizetype navn = -1;
    for (qsizetype i = 0; i < felter.size(); ++i) {
        static const QRegularExpression ciffer(QStringLiteral("\\d"));
        if (felter[i].contains(ciffer)) continue;
        if (navn < 0 || felter[i].size() > felter[navn].size()) navn = i;
    }
    if (navn >= 0) {
        const int oever = fm.horizontalAdvance(t) - plads;
        const int feltbredde = fm.horizontalAdvance(felter[navn]);
        felter[navn] = fm.elidedText(felter[navn], Qt::ElideRight, std::max(fm.horizontalAdvance(QStringLiteral("…")), feltbredde - oever));
        t = felter.join(QStringLiteral("  "));
    }
    return fm.elidedText(t, Qt::ElideRight, plads);
}

void TEliderendeEtiket::SaetMaksLinjer(int antal) {
    m_maksLinjer = std::max(1, antal);
    update();
}

int TEliderendeEtiket::AntalLinjer() const {
    return int(VistTekst().count(u'\n')) + 1;
}

void TEliderendeEtiket::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), VistTekst(),
                          foregroundRole());
}

} // namespace kvist

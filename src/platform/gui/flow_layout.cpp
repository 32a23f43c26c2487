/*
 * Two layouts that break a row of widgets into several lines when the width is short. The first
 * places items one after another and wraps where the next does not fit; the second puts the same
 * number of panels on each line but the last and stretches them to the full width. In both,
 * setGeometry finds the line breaks and remembers the outcome, a height in one and a count per
 * line in the other. The size functions answer from that remembered value, so a change of it
 * queues an invalidate that makes the surrounding layouts ask anew.
 */
#include "platform/gui/flow_layout.h"

#include <QMetaObject>
#include <QWidget>
#include <algorithm>

namespace kvist {

TFlydendeRaekke::TFlydendeRaekke(QWidget* parent, int afstand) : QLayout(parent), m_afstand(afstand) {
    setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items. takeAt removes each from the list before it is deleted and gives null
// once the list is empty, which ends the loop.
TFlydendeRaekke::~TFlydendeRaekke() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlydendeRaekke::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int TFlydendeRaekke::count() const {
    return int(m_items.size());
}

// value() gives null for an index out of range, which is how callers walking a layout find its
// end.
QLayoutItem* TFlydendeRaekke::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* TFlydendeRaekke::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// Claims no spare room in either direction; it is left to the neighbours.
Qt::Orientations TFlydendeRaekke::expandingDirections() const {
    return {};
}

// The height of a single line, margins included, used until the row has been laid out for the
// first time.
int TFlydendeRaekke::enLinje() const {
    int hoejde = 0;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) hoejde = std::max(hoejde, item->sizeHint().expandedTo(item->minimumSize()).height());
    const QMargins m = contentsMargins();
    return hoejde + m.top() + m.bottom();
}

QSize TFlydendeRaekke::minimumSize() const {
    // As wide as the widest item; as high as the lines at the width last given.
    int bredde = 0;
    // Empty items, such as those of hidden widgets, are passed over here and in the layout itself,
    // so they take neither room nor spacing.
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) bredde = std::max(bredde, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return {bredde + m.left() + m.right(), m_hoejde >= 0 ? m_hoejde : enLinje()};
}

QSize TFlydendeRaekke::sizeHint() const {
    // Everything on one line.
    int bredde = 0, hoejde = 0, antal = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize h = item->sizeHint().expandedTo(item->minimumSize());
        bredde += h.width();
        hoejde = std::max(hoejde, h.height());
        ++antal;
    }
    const QMargins m = contentsMargins();
    // Spacing lies between items only: widths of 80, 60 and 40 with a spacing of 6 give 180 + 2 *
    // 6 = 192 before the margins.
    return {bredde + std::max(0, antal - 1) * m_afstand + m.left() + m.right(),
            m_hoejde >= 0 ? m_hoejde : hoejde + m.top() + m.bottom()};
}

void TFlydendeRaekke::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const int hoejde = laegUd(rect);
    // An unchanged height stops here. Without this test each pass would queue another invalidate,
    // and the layouts would never come to rest.
    if (hoejde == m_hoejde) return;
    // Another number of lines: the layouts about the row ask again, once this layout is done.
    m_hoejde = hoejde;
    QMetaObject::invokeMethod(this, [this] { invalidate(); }, Qt::QueuedConnection);
}

// Places the items line by line and returns the height used, both margins included.
int TFlydendeRaekke::laegUd(const QRect& rect) {
    const QRect inde = rect.marginsRemoved(contentsMargins());
    int y = inde.y();
    // The items of the current line with their widths, placed once the line is complete (each
    // centred in the line's height).
    QList<std::pair<QLayoutItem*, QSize>> linje;
    int brugt = 0; // the line's width at the widths the items take on it
    // A filled row starts from the least widths and grows them when the line is closed. Otherwise
    // an item gets the width it asks for, cut to the row but not below its minimum: asking for 300
    // with a minimum of 100, it gets 200 in a row of 200 and 100 in a row of 80.
    const auto bredde = [this, &inde](const QLayoutItem* item) {
        if (m_fyld) return item->minimumSize().width();
        const QSize s = item->sizeHint().expandedTo(item->minimumSize());
        return std::min(s.width(), std::max(item->minimumSize().width(), inde.width()));
    };
    const auto afslut = [&] {
        if (linje.isEmpty()) return;
        // Filled: what is left of the line goes to the items in proportion to what they lack of
        // the widths they ask for.
        if (m_fyld) {
            // Example: two items of least width 50 ask for 100 and 150 in a row of 140 with
            // spacing 10. 110 is used, 30 is left and 50 + 100 = 150 is lacking, so they gain 10
            // and 20 and fill the row. Taking the lesser of tilbage and mangler keeps an item from
            // growing past what it asks for.
            int mangler = 0;
            for (const auto& [item, s] : linje)
                mangler += std::max(0, item->sizeHint().width() - s.width());
            const int tilbage = std::max(0, inde.width() - brugt);
            for (auto& [item, s] : linje) {
                const int lidt = std::max(0, item->sizeHint().width() - s.width());
                if (mangler > 0) s.rwidth() += int(qint64(lidt) * std::min(tilbage, mangler) / mangler);
            }
        }
        int linjehoejde = 0;
        for (const auto& [item, s] : linje)
            linjehoejde = std::max(linjehoejde, s.height());
        int x = inde.x();
        for (const auto& [item, s] : linje) {
            item->setGeometry(QRect(x, y + (linjehoejde - s.height()) / 2, s.width(), s.height()));
            x += s.width() + m_afstand;
        }
        // The spacing is added after the last line too and taken off again at the end.
        y += linjehoejde + m_afstand;
        linje.clear();
        brugt = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize s(bredde(item), item->sizeHint().expandedTo(item->minimumSize()).height());
        // QRect's right() is x + width - 1, hence the + 1. In a width of 200 with 120 used and
        // spacing 6, an item of 74 just fits and one of 75 wraps. The first item of a line is not
        // tested, so one wider than the row gets a line to itself and no empty line arises.
        if (!linje.isEmpty() && inde.x() + brugt + m_afstand + s.width() > inde.right() + 1) afslut();
        brugt += (linje.isEmpty() ? 0 : m_afstand) + s.width();
        linje.append({item, s});
    }
    // The loop closes a line only when another item needs the next, so the last one is closed
    // here.
    afslut();
    const QMargins m = contentsMargins();
    // With nothing placed, y has not moved and there is no spacing to take off.
    const int slut = y == inde.y() ? y : y - m_afstand;
    return slut - rect.y() + m.bottom();
}

} // namespace kvist

namespace kvist {

TPanelraekke::TPanelraekke(QWidget* parent, int afstand) : QLayout(parent), m_afstand(afstand) {
    setContentsMargins(0, 0, 0, 0);
}

TPanelraekke::~TPanelraekke() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// The panel becomes a child of the widget the layout serves. A stretch below 1 is raised to 1, so
// every panel has a share in its line.
void TPanelraekke::tilfoej(QWidget* panel, int stretch) {
    addChildWidget(panel);
    m_items.append(new QWidgetItemV2(panel));
    m_stretch.append(std::max(stretch, 1));
    invalidate();
}

void TPanelraekke::addItem(QLayoutItem* item) {
    m_items.append(item);
    // m_stretch runs parallel to m_items; an item added the general way gets the stretch 1 to keep
    // the two in step.
    m_stretch.append(1);
}

int TPanelraekke::count() const {
    return int(m_items.size());
}

QLayoutItem* TPanelraekke::itemAt(int index) const {
    return m_items.value(index);
}

QLayoutItem* TPanelraekke::takeAt(int index) {
    if (index < 0 || index >= m_items.size()) return nullptr;
    // Both lists lose the same index, or later panels would take over their neighbour's stretch.
    m_stretch.removeAt(index);
    return m_items.takeAt(index);
}

Qt::Orientations TPanelraekke::expandingDirections() const {
    return Qt::Horizontal;
}

// The panels that count in the layout, each with its stretch. Line breaks are worked out over this
// list, so hiding a panel moves those after it up.
QList<std::pair<QLayoutItem*, int>> TPanelraekke::viste() const {
    QList<std::pair<QLayoutItem*, int>> v;
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->isEmpty()) v.append({m_items[i], m_stretch[i]});
    return v;
}

// The largest number of panels per line whose least widths fit in every line. Five panels are
// tried as 5, 3, 2 and 1 per line; with least widths of 100 and spacing 10 in a width of 330, five
// need 540 but three need 320, so the answer is 3.
int TPanelraekke::perLinje(int bredde) const {
    const auto v = viste();
    const int n = int(v.size());
    // One line, else two, three... lines of as many panels each as the lines need.
    int forrige = 0;
    for (int linjer = 1; linjer <= n; ++linjer) {
        const int k = (n + linjer - 1) / linjer;
        // More lines can round up to the same count, as five panels on three or four lines both
        // give 2; that count has already failed.
        if (k == forrige) continue;
        forrige = k;
        bool passer = true;
        for (int fra = 0; fra < n && passer; fra += k) {
            int behov = 0;
            for (int i = fra; i < std::min(n, fra + k); ++i)
                behov += v[i].first->minimumSize().width() + (i > fra ? m_afstand : 0);
            passer = behov <= bredde;
        }
        if (passer) return k;
    }
    // Reached with no panels, or when even a single panel is too wide. The result stays at least
    // 1, since others divide by it and step by it.
    return 1;
}

int TPanelraekke::Linjer() const {
    const int n = int(viste().size());
    // Before the first layout no count is known, and all panels are taken to stand on one line.
    const int k = m_perLinje > 0 ? m_perLinje : std::max(n, 1);
    return std::max(1, (n + k - 1) / k);
}

// For each line the least height and the wished one, both set by its most demanding panel. The
// wish is capped by each panel's maximum but not below the line's least height, so the second
// number is at least the first.
QList<std::pair<int, int>> TPanelraekke::linjehoejder() const {
    const auto v = viste();
    const int n = int(v.size());
    const int k = m_perLinje > 0 ? m_perLinje : std::max(n, 1);
    QList<std::pair<int, int>> h;
    for (int fra = 0; fra < n; fra += k) {
        int mindst = 0, oensket = 0;
        for (int i = fra; i < std::min(n, fra + k); ++i) {
            const QLayoutItem* item = v[i].first;
            mindst = std::max(mindst, item->minimumSize().height());
            oensket = std::max(oensket,
                               item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize()).height());
        }
        h.append({mindst, std::max(mindst, oensket)});
    }
    return h;
}

QSize TPanelraekke::minimumSize() const {
    // As wide as the widest panel; as high as the lines at the width last given.
    int bredde = 0;
    for (const auto& [item, stretch] : viste())
        bredde = std::max(bredde, item->minimumSize().width());
    int hoejde = 0;
    const auto linjer = linjehoejder();
    for (const auto& [mindst, oensket] : linjer)
        hoejde += mindst;
    hoejde += std::max<int>(0, int(linjer.size()) - 1) * m_afstand;
    const QMargins m = contentsMargins();
    return {bredde + m.left() + m.right(), hoejde + m.top() + m.bottom()};
}

QSize TPanelraekke::sizeHint() const {
    // Every panel on one line; as high as the lines at the width last given.
    int bredde = 0, antal = 0;
    for (const auto& [item, stretch] : viste()) {
        bredde += item->sizeHint().expandedTo(item->minimumSize()).width();
        ++antal;
    }
    bredde += std::max(0, antal - 1) * m_afstand;
    int hoejde = 0;
    const auto linjer = linjehoejder();
    for (const auto& [mindst, oensket] : linjer)
        hoejde += oensket;
    hoejde += std::max<int>(0, int(linjer.size()) - 1) * m_afstand;
    const QMargins m = contentsMargins();
    return {bredde + m.left() + m.right(), hoejde + m.top() + m.bottom()};
}

void TPanelraekke::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inde = rect.marginsRemoved(contentsMargins());
    // The count must be settled before linjehoejder is called below, since that groups the panels
    // by m_perLinje.
    if (const int k = perLinje(inde.width()); k != m_perLinje) {
        // Another number of lines: the layouts about the row ask again, once this layout is done.
        m_perLinje = k;
        QMetaObject::invokeMethod(this, [this] { invalidate(); }, Qt::QueuedConnection);
    }
    const auto v = viste();
    const int n = int(v.size());
    const auto linjer = linjehoejder();
    const int mellem = std::max<int>(0, int(linjer.size()) - 1) * m_afstand;
    int sumMindst = 0, sumOensket = 0;
    for (const auto& [mindst, oensket] : linjer) {
        sumMindst += mindst;
        sumOensket += oensket;
    }
    // The lines get the heights they wish, the room beyond shared evenly; in less room each gets
    // its least height and a share of the rest by what it wishes beyond that.
    const int rum = inde.height() - mellem;
    QList<int> hoejder;
    // Three lines wishing 100 each in a room of 310 get 103, 103 and 104, the last taking the
    // remainder. Two lines with least height 50 that wish 100 and 150 in a room of 160 share the
    // 60 beyond their minimum as 50 to 100: 70 and 90. With no room beyond the least heights, each
    // line keeps its least height.
    for (qsizetype l = 0; l < linjer.size(); ++l) {
        const auto [mindst, oensket] = linjer[l];
        int h = mindst;
        if (rum >= sumOensket)
            h = oensket + (rum - sumOensket) / int(linjer.size()) +
                (l == linjer.size() - 1 ? (rum - sumOensket) % int(linjer.size()) : 0);
        else if (rum > sumMindst && sumOensket > sumMindst)
            h = mindst + int(qint64(rum - sumMindst) * (oensket - mindst) / (sumOensket - sumMindst));
        hoejder.append(h);
    }
    const int k = std::max(m_perLinje, 1);
    int y = inde.y();
    for (int fra = 0, l = 0; fra < n; fra += k, ++l) {
        const int til = std::min(n, fra + k);
        // The line's width by the panels' stretch, a panel whose share is below its least width
        // at that width and the others sharing the rest.
        QList<int> bredder(til - fra, -1);
        // A width of -1 is not settled yet. Each repeat fixes one panel at its least width and
        // shares out the rest anew, so the loop ends after at most one repeat per panel. Three
        // panels of equal stretch with minimums 150, 50 and 50 in 300 without spacing: the share
        // of 100 is too small for the first, which gets 150, and the others get 75 each.
        for (bool igen = true; igen;) {
            igen = false;
            int rest = inde.width() - (til - fra - 1) * m_afstand, stretch = 0;
            for (int i = fra; i < til; ++i) {
                if (bredder[i - fra] >= 0)
                    rest -= bredder[i - fra];
                else
                    stretch += v[i].second;
            }
            for (int i = fra; i < til && !igen; ++i) {
                if (bredder[i - fra] >= 0) continue;
                const int mindst = v[i].first->minimumSize().width();
                if (qint64(rest) * v[i].second / std::max(stretch, 1) < mindst) {
                    bredder[i - fra] = mindst;
                    igen = true;
                }
            }
            if (igen) continue;
            int tilbage = rest;
            // The last panel not fixed takes what rounding down leaves: 100 among three equal
            // panels becomes 33, 33 and 34, so the line ends flush with the edge.
            int sidste = -1;
            for (int i = fra; i < til; ++i)
                if (bredder[i - fra] < 0) sidste = i;
            for (int i = fra; i < til; ++i) {
                if (bredder[i - fra] >= 0) continue;
                bredder[i - fra] = i == sidste ? tilbage : int(qint64(rest) * v[i].second / std::max(stretch, 1));
                tilbage -= bredder[i - fra];
            }
        }
        int x = inde.x();
        for (int i = fra; i < til; ++i) {
            v[i].first->setGeometry(QRect(x, y, bredder[i - fra], hoejder.value(l)));
            x += bredder[i - fra] + m_afstand;
        }
        y += hoejder.value(l) + m_afstand;
    }
}

} // namespace kvist

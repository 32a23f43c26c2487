#include "platform/gui/status_panel.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <algorithm>

#include "platform/gui/flow_layout.h"

namespace kvist {

TStatuspanel::TStatuspanel(int bredde, QWidget* parent) : QLabel(parent), m_bredde(bredde) {}

QSize TStatuspanel::sizeHint() const {
    QSize s = QLabel::sizeHint();
    s.setWidth(std::max(s.width(), m_bredde));
    return s;
}

QSize TStatuspanel::minimumSizeHint() const {
    // The text's own width: a label without word wrap needs all of it. The design width is only
    // what the panel asks for: a window narrowed to fit a small screen takes its room from the
    // panels' blank ends, never from their texts.
    return QLabel::sizeHint();
}

namespace {

// Set on a panel whose window is not shown yet and that is measured again once it is.
constexpr const char* kVenter = "kvistMaalesVedVisning";

// Measures a panel's text again once its window is shown: before that the status bar has not laid
// out its panels, and the window's layout does not yet count their widths.
class VedVisning : public QObject {
public:
    VedVisning(QLabel* panel, QWidget* vindue) : QObject(panel), m_panel(panel), m_vindue(vindue) {
        vindue->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_vindue && e->type() == QEvent::Show) {
            m_vindue->removeEventFilter(this);
            m_panel->setProperty(kVenter, false);
            QTimer::singleShot(0, m_panel, [panel = m_panel] { VisStatustekst(panel, panel->text()); });
            deleteLater();
        }
        return false;
    }

private:
    QLabel* m_panel;
    QWidget* m_vindue;
};

} // namespace

void VisStatustekst(QLabel* panel, const QString& tekst) {
    panel->setText(tekst);
    // Panels that go on to another line where the room ends (TFlydendeRaekke) need no more room of
    // their window.
    if (const QWidget* r = panel->parentWidget(); r && dynamic_cast<const TFlydendeRaekke*>(r->layout())) return;
    QWidget* vindue = panel->window();
    if (!vindue || vindue == panel || !vindue->layout()) return;
    if (!vindue->isVisible() && !panel->property(kVenter).toBool()) {
        panel->setProperty(kVenter, true);
        new VedVisning(panel, vindue);
    }
    int behov = vindue->layout()->totalMinimumSize().width();
    // A status bar lays its panels out when the event loop comes round: until then the window's
    // layout knows their old widths, so a shown window grows by what its panels lack now.
    // A window the user made wider than it needs keeps its own minimum: it can be narrowed again.
    const QWidget* raekke = panel->parentWidget();
    if (vindue->isVisible() && raekke) {
        int mangler = 0;
        for (const QLabel* l : raekke->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->isVisible()) mangler += std::max(0, l->minimumSizeHint().width() - l->width());
        if (mangler > 0) behov = std::max(behov, vindue->width() + mangler);
    }
    if (vindue->minimumWidth() < behov) vindue->setMinimumWidth(std::min(behov, vindue->maximumWidth()));
}

} // namespace kvist

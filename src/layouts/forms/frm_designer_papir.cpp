// The designer's paper: the fields drawn through the output engine's text drawing, and the mouse
// and keys that select and move them.
#include "layouts/forms/frm_designer.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "layouts/designer_paper.h"
#include "layouts/layout_file.h"

namespace kvist {

TDesignerPapir::TDesignerPapir(TfrmDesigner& vindue) : QWidget(&vindue), m_v(vindue) {
    setObjectName(QStringLiteral("papPapir"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

void TDesignerPapir::Tilpas() { setFixedSize(DesignerPapirStoerrelse(m_v.m_model)); }

QRect TDesignerPapir::FeltRekt(int felt) const {
    for (const auto& [i, r] : std::as_const(m_rekter))
        if (i == felt) return r;
    return {};
}

int TDesignerPapir::FeltVed(QPoint p) const {
    // The rectangles are those of the last drawing; the stacking is the model's now, as a field
    // sent back is passed over before the paper is drawn again. Pictures lie behind the texts.
    const TDesignerModel& m = m_v.m_model;
    const std::vector<int>& stabel = m.Stabel();
    int bedst = -1;
    qsizetype bedstPlads = -1;
    for (const auto& [felt, rekt] : std::as_const(m_rekter)) {
        if (!rekt.contains(p)) continue;
        const auto it = std::find(stabel.begin(), stabel.end(), felt);
        const qsizetype plads = m.GrafikNr(felt) >= 0 || it == stabel.end() ? 0 : 1 + (it - stabel.begin());
        if (plads >= bedstPlads) {
            bedst = felt;
            bedstPlads = plads;
        }
    }
    return bedst;
}

void TDesignerPapir::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    TPapirTegning t;
    t.gitter = VisGitter;
    t.billede = [this](int nr) { return m_v.grafikBillede(nr); };
    t.indhold = m_v.Indhold;
    // Only the damaged part (within the scroll box: the part in view) is drawn, from the texts
    // laid out in earlier frames.
    t.tekster = &m_tekster;
    t.omraade = e->rect();
    m_rekter = TegnDesignerPapir(p, m_v.m_model, t);
}

void TDesignerPapir::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // The paper reached with nothing selected starts at the sender's field, when the design places it.
    const TDesignerModel& m = m_v.m_model;
    if (m.Valgt() >= 0) return;
    const int afsender = FeltIndeks(m.Tilstand(), QStringLiteral("Afsender"));
    if (afsender >= 0 && size_t(afsender) < m.Design().felter.size() && m.Design().felter[size_t(afsender)].placeret)
        m_v.VaelgFelt(afsender);
}

void TDesignerPapir::mousePressEvent(QMouseEvent* e) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    const int felt = FeltVed(e->position().toPoint());
    if (felt < 0) return;
    if (e->button() == Qt::LeftButton) m_v.m_model.TilForgrund(felt);
    m_v.VaelgFelt(felt);
    if (e->button() == Qt::LeftButton) {
        m_traek = felt;
        m_traekker = false;
        m_start = e->position().toPoint();
        m_greb = m_start - FeltRekt(felt).topLeft() - QPoint(1, 1);
    }
}

void TDesignerPapir::mouseMoveEvent(QMouseEvent* e) {
    if (m_traek < 0 || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint pos = e->position().toPoint();
    if (!m_traekker) {
        if (pos == m_start) return;
        m_traekker = true;
        m_v.m_model.BegyndTraek(m_traek);
    }
    const QPoint ny = pos - m_greb;
    m_v.m_model.TraekTil(m_traek, ny.x(), ny.y());
    m_v.Opdater();
}

void TDesignerPapir::mouseReleaseEvent(QMouseEvent* e) {
    // Let go over a field: a selected item list, fixed text or picture goes behind the fields
    // lying on it, so that the next click reaches them.
    const int valgt = m_v.m_model.Valgt();
    if (e->button() == Qt::LeftButton && FeltVed(e->position().toPoint()) >= 0 && m_v.m_model.LaeggesBagest(valgt)) {
        m_v.m_model.TilBaggrund(valgt);
        update();
    }
    m_traek = -1;
    m_traekker = false;
}

void TDesignerPapir::keyPressEvent(QKeyEvent* e) {
    TDesignerModel& m = m_v.m_model;
    const int k = e->key();
    const bool pil = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
    // The pop-up from the keyboard: the menu key or Shift+F10, over the selected field.
    if (k == Qt::Key_Menu || (k == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier)) {
        const QRect r = FeltRekt(m.Valgt());
        m_v.visPopup(m.Valgt() >= 0, mapToGlobal(r.isEmpty() ? QPoint(0, 0) : r.center()));
        e->accept();
        return;
    }
    if (k == Qt::Key_Delete && m.Valgt() >= 0) {
        m.Placer(m.Valgt(), false);
        m_v.Opdater();
        return;
    }
    if (!pil) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        if (m.Valgt() >= 0) {
            const int dx = k == Qt::Key_Left ? -1 : k == Qt::Key_Right ? 1 : 0;
            const int dy = k == Qt::Key_Up ? -1 : k == Qt::Key_Down ? 1 : 0;
            m.FlytMed(m.Valgt(), dx, dy);
            m_v.Opdater();
        }
    } else {
        m_v.VaelgFelt(m.NaesteFelt(k == Qt::Key_Left || k == Qt::Key_Up ? -1 : 1));
    }
    e->accept();
}

void TDesignerPapir::contextMenuEvent(QContextMenuEvent* e) {
    if (e->reason() != QContextMenuEvent::Mouse) {
        // The keyboard's request goes through keyPressEvent; one from elsewhere opens over the selection.
        const QRect r = FeltRekt(m_v.m_model.Valgt());
        m_v.visPopup(m_v.m_model.Valgt() >= 0, mapToGlobal(r.isEmpty() ? QPoint(0, 0) : r.center()));
        return;
    }
    // The right mouse button selects the field under it, so that the pop-up acts on it.
    const int felt = FeltVed(e->pos());
    if (felt >= 0) m_v.VaelgFelt(felt);
    m_v.visPopup(felt >= 0, e->globalPos());
}

} // namespace kvist

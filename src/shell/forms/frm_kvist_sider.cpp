// The main window's pages: switching them, their titles, the per-page shortcuts, the find box, the
// key hints in the status bar and the info line under the title.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <functional>
#include <optional>

#include "platform/gui/message_boxes.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "shell/forms/page_pictures.h"
#include "shell/info_line.h"
#include "shell/forms/eliding_label.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// The info line's bar is one line high, or as many lines as a line too long for the window is
// broken into (its figures are never cut: see TEliderendeEtiket).
void tilpasInfolinjensHoejde(QFrame* bar, const QLabel* etiket) {
    const auto* info = static_cast<const TEliderendeEtiket*>(etiket);
    const int hoejde = 22 + (info->AntalLinjer() - 1) * info->fontMetrics().lineSpacing();
    if (bar->minimumHeight() != hoejde) bar->setFixedHeight(hoejde);
}

} // namespace

namespace {

const QString kSoeg = QStringLiteral("Søg");

// Calls fn for the events of one widget it watches; the event goes on as usual.
class HaendelsesFilter : public QObject {
public:
    HaendelsesFilter(QObject* parent, std::function<void(QObject*, QEvent*)> fn)
        : QObject(parent), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        m_fn(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_fn;
};

} // namespace

// ---- Building ------------------------------------------------------------------------------------

void TfrmKvist::opretSidehjaelp() {
    // The find box of the list pages sits at the right end of the title bar.
    panTopFind = new QWidget(txbTop);
    panTopFind->setObjectName(QStringLiteral("panTopFind"));
    auto* findLayout = new QHBoxLayout(panTopFind);
    findLayout->setContentsMargins(0, 0, 0, 0);
    txtFind = new QLineEdit(panTopFind);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setFixedWidth(180);
    txtFind->setEnabled(false);
    findLayout->addWidget(txtFind);
    // The find button searches as Enter in the box does.
    btnFind = new QToolButton(panTopFind);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setIcon(FindBillede());
    btnFind->setToolTip(kSoeg);
    btnFind->setEnabled(false);
    findLayout->addWidget(btnFind);
    if (auto* top = qobject_cast<QGridLayout*>(txbTop->layout()))
        top->addWidget(panTopFind, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    panTopFind->setVisible(false);
    VisSoegTekst(txtFind);
    auto* findFilter = new HaendelsesFilter(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusIn) {
            FjernSoegTekst(txtFind);
            VisFeltHjaelp();
        } else if (e->type() == QEvent::FocusOut) {
            VisSoegTekst(txtFind);
        } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // Escape leaves the search result for the node chosen before it.
            AktuelSide()->ForladSoegeresultat();
        }
    });
    txtFind->installEventFilter(findFilter);
    m_sideFiltre.append(findFilter);
    const auto soeg = [this] {
        if (AktuelSide()->KanSoege()) AktuelSide()->Soeg(txtFind->property("soegTekst").toBool() ? QString() : txtFind->text());
    };
    connect(txtFind, &QLineEdit::returnPressed, this, soeg);
    connect(btnFind, &QToolButton::clicked, this, soeg);

    // Clicking the info line switches it between bold and regular; a narrower or wider window
    // gives it the lines it needs.
    auto* klik = new HaendelsesFilter(this, [this](QObject* o, QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease) lblInfoClick();
        if (e->type() == QEvent::Resize && o == lblInfo) tilpasInfolinjensHoejde(txbInfo, lblInfo);
    });
    lblInfo->installEventFilter(klik);
    lblInfoSkygge->installEventFilter(klik);
    m_sideFiltre.append(klik);

    // The key hints follow the focus.
    m_fokusForbindelse = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ny) {
        if (ny && isAncestorOf(ny)) VisFeltHjaelp();
    });

    // A page's title follows it; its key hints and info line show while it is the page shown.
    for (TSide* denne : m_sider) {
        connect(denne, &TSide::titelAendret, this, &TfrmKvist::OpdaterSidetitel);
        connect(denne, &TSide::feltHjaelpAendret, this, [this, denne] {
            if (denne == AktuelSide()) VisFeltHjaelp();
        });
        connect(denne, &TSide::infolinjeAendret, this, [this, denne] {
            if (denne == AktuelSide()) OpdaterStatuslinje();
        });
    }

    // A posting run that posted changes the reconciliation accounts' balances (so do the set's
    // properties, once stored: "Egenskaber for regnskab" brings the pages up to date itself); a run
    // cancelled or refused leaves the pages, their lists and their stored layout as they are.
    connect(m_kladdeside, &TKassekladdeside::kladdeBogfoert, this, [this] {
        regnskabSkiftet();
        OpdaterStatuslinje();
    });
}

void TfrmKvist::frigivSidehjaelp() {
    // The window's widgets are going: nothing may call back into it while they lose focus.
    disconnect(m_fokusForbindelse);
    for (const TSide* side : m_sider)
        disconnect(side, nullptr, this, nullptr);
    qDeleteAll(m_sideFiltre);
    m_sideFiltre.clear();
}

void TfrmKvist::OpsaetSider() {
    OpdaterVinduestitel();
    m_frmKladde->VisMomsKolonner();
    // Every page button is shown and every window action works; the tabs follow the buttons.
    for (int p = 0; p < AntalSider; ++p) {
        m_sideVist[p] = true;
        m_sideknapper[p]->setVisible(true);
        m_vinduer[p]->setVisible(true);
        m_vinduer[p]->setEnabled(true);
    }
    bygFaneblade();
    regnskabSkiftet();
}

void TfrmKvist::regnskabSkiftet() {
    for (TSide* side : m_sider)
        side->RegnskabSkiftet();
}

// ---- Switching pages ----------------------------------------------------------------------------

int TfrmKvist::Sidenummer(const TSide* side) const {
    for (size_t p = 0; p < m_sider.size(); ++p)
        if (m_sider[p] == side) return int(p);
    return -1;
}

void TfrmKvist::VisSide(int side, bool opdaterInfo) {
    // Past the last page comes the first again, and before the first the last: a page number
    // outside 0 to 9 would leave no page shown.
    side = ((side % AntalSider) + AntalSider) % AntalSider;
    for (int p = 0; p < AntalSider; ++p)
        m_sideknapper[p]->setChecked(p == side);
    {
        const QSignalBlocker block(tabPage);
        if (side < tabPage->count()) tabPage->setCurrentIndex(side);
    }
    // What the page left remembers: the journal's top row, the list pages' view.
    TSide* forladt = AktuelSide();
    forladt->Forlad();
    if (QAction* detaljer = findChild<QAction*>(QStringLiteral("actDetaljer")))
        forladt->GemDetaljevisning(detaljer->isChecked());
    m_aktivSide = side;
    for (int p = 0; p < AntalSider; ++p)
        m_sider[size_t(p)]->setVisible(p == side);
    opsaetSideGenveje();

    TSide* vist = AktuelSide();
    // A search typed on one page means nothing on the next: the find box starts empty there.
    if (vist != forladt && !txtFind->property("soegTekst").toBool()) {
        txtFind->clear();
        if (!txtFind->hasFocus()) VisSoegTekst(txtFind);
    }
    vist->Vis();
    if (const std::optional<bool> detaljer = vist->Detaljevisning()) VisDetaljer(*detaljer);
    VisFeltHjaelp();
    panTopFind->setVisible(vist->HarFindboks());
    txtFind->setEnabled(vist->KanSoege());
    btnFind->setEnabled(vist->KanSoege());
    OpdaterSidetitel();
    if (opdaterInfo) OpdaterStatuslinje();
    OpdaterHandlinger();
}

void TfrmKvist::VisDetaljer(bool detaljer) {
    // The details and list views are one choice of two actions.
    if (QAction* a = findChild<QAction*>(QStringLiteral("actDetaljer"))) a->setChecked(detaljer);
    if (QAction* a = findChild<QAction*>(QStringLiteral("actOversigt"))) a->setChecked(!detaljer);
}

void TfrmKvist::opsaetSideGenveje() {
    auto handling = [this](const char* navn) { return findChild<QAction*>(QString::fromLatin1(navn)); };
    const TSide* side = AktuelSide();
    if (QAction* ny = handling("actNy")) {
        if (const std::optional<QString> hint = side->NyTip()) {
            ny->setStatusTip(*hint);
            ny->setToolTip(hint->isEmpty() ? ny->text() : *hint);
        }
    }
    // The keys the pages give the window's actions belong to the page shown.
    for (const TSide* s : m_sider)
        for (const TSideGenvej& g : s->Genveje())
            if (QAction* a = handling(g.handling)) a->setShortcut({});
    for (const TSideGenvej& g : side->Genveje())
        if (QAction* a = handling(g.handling)) a->setShortcut(QKeySequence(QString::fromLatin1(g.tast)));
}

void TfrmKvist::OpdaterSidetitel() {
    lblTitel->setText(AktuelSide()->Titel());
    lblTitelSkygge->setText(lblTitel->text());
    imgTitel->setPixmap(m_titelbilleder[size_t(m_aktivSide)].pixmap(imgTitel->size()));
}

// ---- Find box -----------------------------------------------------------------------------------

void TfrmKvist::VisSoegTekst(QLineEdit* edit) {
    if (!edit || !edit->text().isEmpty()) return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, Qt::gray);
    edit->setPalette(pal);
    QFont f = edit->font();
    f.setItalic(true);
    edit->setFont(f);
    edit->setText(kSoeg);
    edit->setProperty("soegTekst", true);
}

void TfrmKvist::FjernSoegTekst(QLineEdit* edit) {
    if (!edit || !edit->property("soegTekst").toBool()) return;
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, Qt::black);
    edit->setPalette(pal);
    QFont f = edit->font();
    f.setItalic(false);
    edit->setFont(f);
    edit->setProperty("soegTekst", false);
    if (edit->text() == kSoeg) edit->clear();
}

// ---- Key hints and the info line ----------------------------------------------------------------

void TfrmKvist::VisFeltHjaelp() {
    const QString tekst = AktuelSide()->FeltHjaelp();
    if (m_statusPaneler[0]->text() != tekst) m_statusPaneler[0]->setText(tekst);
}

QString TfrmKvist::DebKredTekst(qint64 nr, bool kreditor) const {
    DebKredSummer s;
    if (m_regnskab.Aaben) {
        try {
            s = DebKredBevaegelser(m_regnskab.Kladde.RegnskabsMappe + kDebKredPosteringer, nr);
        } catch (const KvistError&) {
        }
    }
    return kvist::DebKredTekst(s, kreditor);
}

void TfrmKvist::OpdaterStatuslinje() {
    const QString tekst = AktuelSide()->Infolinje();
    lblInfo->setText(tekst);
    lblInfo->setToolTip(tekst);
    lblInfoSkygge->setText(tekst);
    tilpasInfolinjensHoejde(txbInfo, lblInfo);
    // Shown at once: a page says "Indlæser ..." here while it fills its list without returning.
    lblInfo->repaint();
    lblInfoSkygge->repaint();
}

void TfrmKvist::lblInfoClick() {
    QFont f = lblInfo->font();
    f.setBold(!f.bold());
    lblInfo->setFont(f);
    lblInfoSkygge->setFont(f);
}

} // namespace kvist

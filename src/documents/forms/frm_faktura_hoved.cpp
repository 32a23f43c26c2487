// The document editor's header rules that stand apart from the lines: the window's size and
// picture, how a posted document looks and where the focus starts, the side grid's cell editor,
// the memos' hints, a card-paid webshop order's cash account and the help topics.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "documents/document_view.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/forms/frm_faktura.h"
#include "documents/orders.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The payment card types a purchase invoice is paid with.
const char* const kHovedKortarter[] = {"+01", "+04", "+05", "+10", "+11", "+15", "+71", "+73", "+75"};

// The side grid's second column: the card type is chosen from its list; every other cell takes
// the digits, '.', '/' and the date separator (a date, a payment id or an account number).
class TSidegitterEditor : public QStyledItemDelegate {
public:
    TSidegitterEditor(std::function<bool(int raekke)> erKortart, QObject* parent)
        : QStyledItemDelegate(parent), m_erKortart(std::move(erKortart)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (i.column() == 1 && m_erKortart(i.row())) {
            auto* c = new QComboBox(parent);
            c->setObjectName(QStringLiteral("cmbKortart"));
            for (const char* a : kHovedKortarter)
                c->addItem(QString::fromLatin1(a));
            return c;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9./%1]*").arg(QRegularExpression::escape(DateSeparator))), e));
        return w;
    }
    void setEditorData(QWidget* w, const QModelIndex& i) const override {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A card type stored before the list knew it stays choosable.
            const QString tekst = i.data(Qt::EditRole).toString();
            if (!tekst.isEmpty() && c->findText(tekst) < 0) c->insertItem(0, tekst);
            c->setCurrentIndex(tekst.isEmpty() ? -1 : c->findText(tekst));
            return;
        }
        QStyledItemDelegate::setEditorData(w, i);
    }
    void setModelData(QWidget* w, QAbstractItemModel* m, const QModelIndex& i) const override {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            m->setData(i, c->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(w, m, i);
    }

private:
    std::function<bool(int)> m_erKortart;
};

// The background of a field that is only looked at: the button colour.
void hovedKnapfarve(QWidget* w, bool til) {
    if (!til) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, w->window()->palette().color(g, QPalette::Button));
    w->setPalette(p);
}

} // namespace

void TfrmFaktura::saetVinduesstoerrelse(int hoejde, int bredde) {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect plads = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    if (hoejde <= 0 || bredde <= 0) {
        // 480 × 640 at 96 dpi, each 100 more where the screen has room for it.
        const double skala = s ? s->logicalDotsPerInch() / 96.0 : 1.0;
        hoejde = qRound(480 * skala);
        bredde = qRound(640 * skala);
        if (hoejde + 100 <= plads.height()) hoejde += 100;
        if (bredde + 100 <= plads.width()) bredde += 100;
    }
    // The lines grid shows its titles and six lines at least (a row's height more for its frame).
    isgVarer->setMinimumHeight(8 * isgVarer->DefaultRowHeight() + isgVarer->horizontalScrollBar()->sizeHint().height());
    // Never smaller than the fields need, never larger than the screen.
    const QSize behov = layout() ? layout()->minimumSize() : QSize();
    bredde = std::max({bredde, behov.width(), minimumWidth()});
    hoejde = std::max({hoejde, behov.height(), minimumHeight()});
    resize(std::min(bredde, std::max(plads.width(), minimumWidth())),
           std::min(hoejde, std::max(plads.height(), minimumHeight())));
}

int TfrmFaktura::VinduesIkon(int art, bool bogfoert) {
    TFakturaRec r;
    r.Type = quint8(art);
    r.Fakturanr = bogfoert ? 1 : 0;
    return BilagIkon(r);
}

int TfrmFaktura::HjaelpeEmne() const {
    const QWidget* fokus = QApplication::focusWidget();
    if (isgRykker->isVisible() && fokus && (fokus == isgRykker || isgRykker->isAncestorOf(fokus)))
        return ViserDaekningsbidrag() ? 1244 : m_art == 2 ? 1246 : 567;
    // The editor's page for each kind of document.
    switch (m_art) {
    case 1:
        return 561;
    case 2:
        return 562;
    case 3:
        return 563;
    case 12:
        return 564;
    default:
        return 560;
    }
}

void TfrmFaktura::saetSkrivebeskyttetUdseende() {
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDato, dtpForfald, txtDebKred, cmbValuta, memAdresse, isgVarer})
        hovedKnapfarve(w, m_bogfoert);
    const bool andetBogfoert = !m_k.AndetRegnskab.isEmpty() && m_bogfoert;
    for (QWidget* w : std::initializer_list<QWidget*>{isgRykker, cmbListe})
        hovedKnapfarve(w, !w->isEnabled());
    hovedKnapfarve(memNote, andetBogfoert);
}

void TfrmFaktura::fokusVedVisning() {
    // A posted document starts in the actions box: printing, mail, language.
    if (m_bogfoert) {
        for (QWidget* w : std::initializer_list<QWidget*>{chkUdskriv, cmbAntal, chkEmail, txtEmail, cmbSprog})
            if (w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus();
                return;
            }
    }
    txtDebKred->setFocus();
}

void TfrmFaktura::kortbetalingSomKontant() {
    if (!m_betaltMedKort || !m_k.Ordre || !m_k.Ordre->Linjer.Egenskaber || !m_k.Ordre->Linjer.Kontoplanen) return;
    const QString konto = m_k.Ordre->Linjer.Egenskaber->CardAccount.trimmed();
    qint64 nr = 0;
    if (!TryStrToInt64(konto, nr) || !KontoFindes(m_k.Ordre->Linjer.Kontoplanen->kontoNavne(), nr)) return;
    txtKontantKonto->setText(QString::number(nr));
    chkKontantSalg->setChecked(true);
}

void TfrmFaktura::opsaetSidegitterEditor() {
    isgRykker->setItemDelegate(new TSidegitterEditor([this](int r) { return m_art == 2 && r == 0; }, isgRykker));
}

void TfrmFaktura::opdaterStandardknap(QWidget* fokus) {
    // Enter means OK, except where it has a meaning of its own: looking the card number up, a new
    // line in a memo, the next cell of a grid, the entry of a pick list.
    const auto i = [fokus](const QWidget* w) { return fokus && (fokus == w || w->isAncestorOf(fokus)); };
    // A focused button other than OK is not pressed through OK.
    const bool knap = fokus && fokus != btnOK && fokus->inherits("QPushButton");
    const bool egen = i(txtDebKred) || i(isgVarer) || i(isgRykker) || i(lstCelleliste) ||
                      qobject_cast<QPlainTextEdit*>(fokus) || knap;
    btnOK->setDefault(!egen);
}

void TfrmFaktura::opdaterMemoHint(QPlainTextEdit* m) {
    QString tekst = m->toPlainText();
    if (tekst.endsWith(u'\n')) tekst.chop(1);
    m->setToolTip(tekst.isEmpty() ? QString() : tekst.split(u'\n').join(QStringLiteral(", ")));
}

} // namespace kvist

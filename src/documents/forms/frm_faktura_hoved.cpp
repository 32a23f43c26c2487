// The document editor's header rules that stand apart from the lines: the window's size and
// picture, how a posted document looks and where the focus starts, the side grid's cell editor,
// the memos' hints, where Enter means OK, a card-paid webshop order's cash account and the help
// topics.
#include "documents/forms/frm_faktura.h"

#include <algorithm>
#include <limits>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "cards_items/stock_texts.h"
#include "documents/document_damage.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/document_view.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/forms/frm_faktura_intern.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/userdata.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "platform/gui/window_place.h"
#include "platform/gui/date_key.h"
#include "platform/gui/line_end.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The payment card types a purchase invoice is paid with.
const char* const kHovedKortarter[] = {"+01", "+04", "+05", "+10", "+11", "+15", "+71", "+73", "+75"};

// The side grid's second column: the card type is chosen from its list or typed; every cell takes
// only the digits, '.', '/' and the date separator as typed (a card type, a date, a payment id or
// an account number), a card type also the plus its list's entries start with.
class TSidegitterEditor : public QStyledItemDelegate {
public:
    TSidegitterEditor(std::function<bool(int raekke)> erKortart, QObject* parent)
        : QStyledItemDelegate(parent), m_erKortart(std::move(erKortart)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (i.column() == 1 && m_erKortart(i.row())) {
            auto* c = new QComboBox(parent);
            c->setObjectName(QStringLiteral("cmbKortart"));
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            for (const char* a : kHovedKortarter)
                c->addItem(QString::fromLatin1(a));
            tillad(c->lineEdit(), QStringLiteral("\\+?"));
            return c;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) tillad(e);
        return w;
    }
    // The characters a cell takes; a card type may start with the plus of the list's entries.
    static void tillad(QLineEdit* e, const QString& foran = QString()) {
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(foran + QStringLiteral("[0-9./%1]*").arg(QRegularExpression::escape(DateSeparator))),
            e));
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

// A number field keeps the number value of what is typed or pasted into it: only the digits stay,
// leading zeros go, and 0 alone leaves it empty; the caret stays after the same digits.
void holdTalvaerdi(QLineEdit* felt) {
    QObject::connect(felt, &QLineEdit::textEdited, felt, [felt](const QString& tekst) {
        QString vaerdi;
        qsizetype efterMarkoer = 0;
        for (qsizetype i = 0; i < tekst.size(); ++i) {
            const QChar c = tekst.at(i);
            if (c < u'0' || c > u'9' || (vaerdi.isEmpty() && c == u'0')) continue;
            vaerdi += c;
            if (i >= felt->cursorPosition()) ++efterMarkoer;
        }
        if (vaerdi == tekst) return;
        felt->setText(vaerdi);
        felt->setCursorPosition(int(vaerdi.size() - efterMarkoer));
    });
}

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

// Runs a function when the watched widget is clicked with the left button, or, with menutast,
// when Shift+F10 or the menu key is pressed in it.
class TLevAdrKlik : public QObject {
public:
    TLevAdrKlik(QObject* ejer, std::function<void()> klik, bool menutast = false)
        : QObject(ejer), m_klik(std::move(klik)), m_menutast(menutast) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!m_menutast && e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_klik();
            return true;
        }
        if (m_menutast && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier) ||
                (k->key() == Qt::Key_Menu && k->modifiers() == Qt::NoModifier)) {
                m_klik();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_klik;
    bool m_menutast;
};

} // namespace

QRect TfrmFaktura::skaermplads() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return (s ? s->availableGeometry() : QRect(0, 0, 1024, 768)).marginsRemoved(Vinduesramme(*this));
}

void TfrmFaktura::saetVinduesstoerrelse(int hoejde, int bredde) {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // The room inside the window's frame, so the frame too lies on the screen.
    const QRect plads = skaermplads();
    // At least 636 x 480, or the whole screen where it is smaller.
    setMinimumSize(std::min(636, plads.width()), std::min(480, plads.height()));
    if (hoejde <= 0 || bredde <= 0) {
        // 480 × 640 at 96 dpi, each 100 more where the screen has room for it.
        const double skala = s ? s->logicalDotsPerInch() / 96.0 : 1.0;
        hoejde = qRound(480 * skala);
        bredde = qRound(640 * skala);
        if (hoejde + 100 <= plads.height()) hoejde += 100;
        if (bredde + 100 <= plads.width()) bredde += 100;
    }
    // The lines grid shows its titles and a line at least and takes whatever height the rest leaves.
    isgVarer->setMinimumHeight(2 * isgVarer->DefaultRowHeight() + isgVarer->horizontalScrollBar()->sizeHint().height() +
                               2 * isgVarer->frameWidth());
    // As large as the fields and the buttons below them need where the screen has room for it,
    // never larger than the screen: on a smaller screen the fields scroll.
    QSize behov = m_indhold->layout() ? m_indhold->layout()->minimumSize() : QSize();
    behov.rheight() += m_knapraekke->minimumSize().height();
    bredde = std::max({bredde, behov.width(), minimumWidth()});
    hoejde = std::max({hoejde, behov.height(), minimumHeight()});
    resize(std::min(bredde, plads.width()), std::min(hoejde, plads.height()));
}

void TfrmFaktura::ordnFelter() {
    QLayout* l = m_indhold->layout();
    if (!l || !m_brugerfelter || !m_knapraekke) return;
    // The fields' layouts worked out anew. A hidden page's new size reaches no layout above it by
    // itself (the user fields lie behind the page shown): the page control's remembered size is
    // dropped.
    const auto beregn = [&] {
        pagHoved->updateGeometry();
        l->invalidate();
        l->activate();
        return l->totalMinimumSize();
    };
    const auto brugerfelter = [&](bool enKolonne) {
        for (int i = 0; i < 6; ++i) {
            m_brugerfelter->removeWidget(lblEx[i]);
            m_brugerfelter->removeWidget(txtEx[i]);
            const int raekke = enKolonne ? i : i % 3, kolonne = enKolonne ? 0 : (i / 3) * 2;
            m_brugerfelter->addWidget(lblEx[i], raekke, kolonne);
            m_brugerfelter->addWidget(txtEx[i], raekke, kolonne + 1);
        }
        m_brugerfelter->setColumnStretch(3, enKolonne ? 0 : 1);
    };
    const auto knapper = [&](bool under) {
        for (QPushButton* b : {btnOK, btnAnnuller}) {
            m_totaler->removeWidget(b);
            m_knapraekke->removeWidget(b);
        }
        if (under) {
            m_knapraekke->setContentsMargins(9, 0, 9, 9);
            m_knapraekke->addWidget(btnOK);
            m_knapraekke->addWidget(btnAnnuller);
        } else {
            m_knapraekke->setContentsMargins(0, 0, 0, 0);
            m_totaler->addWidget(btnOK, 5, 0);
            m_totaler->addWidget(btnAnnuller, 5, 1);
        }
    };
    brugerfelter(false);
    knapper(false);
    QSize mindst = beregn();
    // The room the fields have: the screen's, less a scroll bar beside them where it is too low.
    const QRect plads = skaermplads();
    const int bjaelke = m_rulle->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rulle);
    const bool lav = mindst.height() > plads.height();
    if (mindst.width() + (lav ? bjaelke : 0) > plads.width()) {
        brugerfelter(true);
        mindst = beregn();
    }
    if (mindst.height() > plads.height() || mindst.width() > plads.width()) {
        knapper(true);
        beregn();
    }
}

void TfrmFaktura::givIndholdetPlads() {
    // Hidden, the window's widgets have not been laid out at its size: the room the scroll area
    // leaves would be measured against its size before any layout, and the window would grow by the
    // difference at every opening. Showing lays them out and comes here again.
    if (!m_indhold->layout() || !isVisible() || isMaximized() || isFullScreen()) return;
    // The fields' least size and the room the scroll area leaves them.
    // The least size the fields need, a scroll bar beside them where the screen is too low for
    // them and one below them where it is too narrow.
    const QSize mindst = m_indhold->layout()->totalMinimumSize();
    const QRect plads = skaermplads();
    const int bjaelke = m_rulle->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rulle);
    const int helB = mindst.width() + width() - m_rulle->width(), helH = mindst.height() + height() - m_rulle->height();
    const bool lodret = helH > plads.height();
    const bool vandret = helB + (lodret ? bjaelke : 0) > plads.width();
    const int bredde = std::min(helB + (lodret ? bjaelke : 0), plads.width());
    const int hoejde = std::min(helH + (vandret ? bjaelke : 0), plads.height());
    if (bredde <= width() && hoejde <= height()) return;
    // Never narrower again than the fields need, as far as the screen lets it be. The height is
    // given but not held: the fields scroll, and a least height taken from a tall screen would
    // keep the window from a small one.
    if (minimumWidth() < bredde) setMinimumWidth(std::min(bredde, maximumWidth()));
    resize(std::max(bredde, width()), std::max(hoejde, height()));
    holdPaaSkaermen();
}

void TfrmFaktura::holdPaaSkaermen() {
    if (!isVisible() || isMaximized() || isFullScreen()) return;
    const QRect plads = skaermplads();
    // The window's inside within the room inside the frame; the left edge and the title bar first.
    const int venstre = geometry().left(), top = geometry().top();
    const int nyVenstre = std::max(plads.left(), std::min(venstre, plads.left() + plads.width() - width()));
    const int nyTop = std::max(plads.top(), std::min(top, plads.top() + plads.height() - height()));
    if (nyVenstre != venstre || nyTop != top) move(pos() + QPoint(nyVenstre - venstre, nyTop - top));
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
    // With "Bogfør" ticked OK posts, and Enter in a field never posts: OK is then only clicked.
    const bool bogfoerer = chkBogfoer->isVisibleTo(this) && chkBogfoer->isChecked() && m_art != 12 && !m_bogfoert;
    btnOK->setDefault(!egen && !bogfoerer);
}

void TfrmFaktura::opdaterMemoHint(QPlainTextEdit* m) {
    QString tekst = m->toPlainText();
    if (tekst.endsWith(u'\n')) tekst.chop(1);
    m->setToolTip(tekst.isEmpty() ? QString() : tekst.split(u'\n').join(QStringLiteral(", ")));
}

void TfrmFaktura::byggHoved(QVBoxLayout* hoved) {
    auto* top = new QGridLayout;
    hoved->addLayout(top);
    auto* lblKort = new QLabel(koeb() ? QStringLiteral("Kred&itor:") : QStringLiteral("Deb&itor:"));
    txtDebKred = new QLineEdit;
    txtDebKred->setObjectName(QStringLiteral("txtDebKred"));
    txtDebKred->setMaxLength(10);
    holdTalvaerdi(txtDebKred);
    lblKort->setBuddy(txtDebKred);
    btnVaelg = new QPushButton(QStringLiteral("..."));
    btnVaelg->setToolTip(koeb() ? QStringLiteral("Vælg kreditor") : QStringLiteral("Vælg debitor"));
    btnVaelg->setFocusPolicy(Qt::NoFocus);
    memAdresse = new QPlainTextEdit;
    memAdresse->setTabChangesFocus(true);
    memAdresse->setMaximumHeight(90);
    top->addWidget(lblKort, 0, 0);
    // The number field shows a card number of its ten digits; the picker button keeps its size.
    txtDebKred->setMinimumWidth(txtDebKred->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    btnVaelg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* kortRaekke = new QHBoxLayout;
    kortRaekke->addWidget(txtDebKred, 1);
    kortRaekke->addWidget(btnVaelg);
    top->addLayout(kortRaekke, 0, 1);
    top->addWidget(memAdresse, 1, 0, 3, 2);

    auto datoFelt = [&](const char* navn) {
        auto* d = new QDateEdit;
        d->setObjectName(QString::fromLatin1(navn));
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        // "d" today, "g" yesterday; a date typed after a click or Tab.
        InstallerDatoGenvej(d);
        return d;
    };
    dtpDato = datoFelt("dtpDato");
    dtpForfald = datoFelt("dtpForfald");
    cmbValuta = new QComboBox;
    cmbValuta->setObjectName(QStringLiteral("cmbValuta"));
    cmbSprog = new QComboBox;
    cmbSprog->setObjectName(QStringLiteral("cmbSprog"));
    // The label languages, in the order of their label sets.
    cmbSprog->addItems(LeesKommatekst(HentSprogliste(EtiketFil())));
    txtKredFakNr = new QLineEdit;
    txtKredFakNr->setObjectName(QStringLiteral("txtKredFakNr"));
    txtKredFakNr->setMaxLength(10);
    holdTalvaerdi(txtKredFakNr);
    // Fields show their whole content: a date, a ten-digit voucher number, a 13-digit EAN.
    const QFontMetrics fm = fontMetrics();
    const int cifre10 = fm.horizontalAdvance(QStringLiteral("0000000000")) + 16;
    const int cifre13 = fm.horizontalAdvance(QStringLiteral("0000000000000")) + 16;
    txtKredFakNr->setMinimumWidth(cifre10);
    for (QDateEdit* d : {dtpDato, dtpForfald})
        d->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00-00-00000")) + 40);

    // The header's pages: the basic data, the user fields and the freight.
    pagHoved = new QTabWidget;
    pagHoved->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(pagHoved, 0, 2, 4, 1);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(2, 2);
    auto* basis = new QWidget;
    basis->setObjectName(QStringLiteral("tabBasis"));
    auto* bg = new QGridLayout(basis);
    auto felt = [&](QGridLayout* g, const QString& titel, QWidget* w, int r, int c) {
        auto* l = new QLabel(titel);
        l->setBuddy(w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1);
        return l;
    };
    felt(bg, QStringLiteral("&Dato:"), dtpDato, 0, 0);
    felt(bg, QStringLiteral("&Valuta:"), cmbValuta, 1, 0);
    lblForfald = felt(bg, QStringLiteral("Forfa&ldsdato:"), dtpForfald, 2, 0);
    lblKredFakNr = felt(bg, QStringLiteral("Kreditor&s bilagsnr.:"), txtKredFakNr, 3, 0);
    memLevAdr = new QPlainTextEdit;
    memLevAdr->setObjectName(QStringLiteral("memLevAdr"));
    memLevAdr->setTabChangesFocus(true);
    memLevAdr->setMaximumHeight(70);
    auto* lblLevAdr = new QLabel(QStringLiteral("Leverin&gsadresse:"));
    lblLevAdr->setObjectName(QStringLiteral("lblLevAdr"));
    lblLevAdr->setBuddy(memLevAdr);
    bg->addWidget(lblLevAdr, 0, 2);
    bg->addWidget(memLevAdr, 1, 2, 3, 1);
    bg->setColumnStretch(2, 1);
    pagHoved->addTab(basis, QStringLiteral("B&asisoplysninger"));

    auto* bruger = new QWidget;
    bruger->setObjectName(QStringLiteral("tabBrugerfelter"));
    auto* brugerfelter = new QGridLayout(bruger);
    m_brugerfelter = brugerfelter;
    for (int i = 0; i < 6; ++i) {
        txtEx[i] = new QLineEdit;
        txtEx[i]->setObjectName(QStringLiteral("txtEx%1").arg(i + 1));
        txtEx[i]->setMinimumWidth(cifre13);
        auto* l = new QLabel;
        lblEx[i] = l;
        l->setObjectName(QStringLiteral("lblEx%1").arg(i + 1));
        l->setBuddy(txtEx[i]);
        if (i < 2) l->setToolTip(QStringLiteral("Klik for feltnavn"));
        brugerfelter->addWidget(l, i % 3, (i / 3) * 2);
        brugerfelter->addWidget(txtEx[i], i % 3, (i / 3) * 2 + 1);
    }
    brugerfelter->setColumnStretch(1, 1);
    brugerfelter->setColumnStretch(3, 1);
    pagHoved->addTab(bruger, QStringLiteral("Bruger&felter"));

    auto* fragt = new QWidget;
    fragt->setObjectName(QStringLiteral("tabFragt"));
    auto* fg = new QGridLayout(fragt);
    lblVaegt = new QLabel(QStringLiteral("0,000"));
    lblVaegt->setObjectName(QStringLiteral("lblWeightValue"));
    lblRumfang = new QLabel(QStringLiteral("0,000"));
    lblRumfang->setObjectName(QStringLiteral("lblVolumeValue"));
    fg->addWidget(new QLabel(QStringLiteral("Vægt:")), 0, 0);
    fg->addWidget(lblVaegt, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Rumfang:")), 1, 0);
    fg->addWidget(lblRumfang, 1, 1);
    fg->setColumnStretch(2, 1);
    fg->setRowStretch(2, 1);
    pagHoved->addTab(fragt, QStringLiteral("Frag&toplysninger"));
    connect(pagHoved, &QTabWidget::currentChanged, this, [this, fragt](int) {
        if (pagHoved->currentWidget() == fragt) BeregnTotaler();
    });
    txtEmail = new QLineEdit;
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    // Several addresses: the last one shows while the field is left.
    VisEndenUdenFokus(txtEmail);
    chkEmail = new QCheckBox(QStringLiteral("&E-mail til:"));
    if (!koeb()) {
        txtKredFakNr->hide();
        lblKredFakNr->hide();
    }
}

void TfrmFaktura::forbindHoved() {
    // Currencies in sorted order, the base currency chosen.
    const QString basisvaluta = m_k.Ordre && !m_k.Ordre->Linjer.Basisvaluta.isEmpty() ? m_k.Ordre->Linjer.Basisvaluta
                                                                                      : QStringLiteral("DKK");
    QStringList valutaer = m_k.Ordre ? m_k.Ordre->Valutaer : QStringList();
    if (valutaer.isEmpty()) valutaer.append(basisvaluta);
    valutaer.sort(Qt::CaseInsensitive);
    cmbValuta->addItems(valutaer);
    cmbValuta->setCurrentIndex(std::max(0, cmbValuta->findText(basisvaluta)));
    dtpDato->setDate(SerialToQDate(idag()));
    dtpForfald->setDate(SerialToQDate(idag() + 14));
    connect(btnOK, &QPushButton::clicked, this, &TfrmFaktura::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVaelg, &QPushButton::clicked, this, [this] {
        const QString kort = VaelgKortTilBilag();
        if (!kort.isEmpty()) IndsaetKort(kort, 0);
    });
    connect(btnKonverter, &QPushButton::clicked, this, &TfrmFaktura::Konverter);
    connect(btnVareliste, &QPushButton::clicked, this, &TfrmFaktura::HentVareliste);
    // A typed number is looked up on Enter, or when the field is left after typing: Enter on the
    // number as it stands, or leaving it untouched, keeps the document's own address, delivery
    // address, e-mail and user fields.
    connect(txtDebKred, &QLineEdit::textEdited, this, [this] { m_kortnrAendret = true; });
    const auto slaaOp = [this] {
        if (m_kortnrAendret) HentKort();
    };
    connect(txtDebKred, &QLineEdit::returnPressed, this, slaaOp);
    connect(txtDebKred, &QLineEdit::editingFinished, this, slaaOp);
    connect(cmbValuta, &QComboBox::currentTextChanged, this, [this](const QString& v) {
        if (m_bogfoert || !m_k.Ordre || !m_k.Ordre->Linjer.HentKurs) return;
        const double kurs = m_k.Ordre->Linjer.HentKurs(v);
        if (kurs > 0) m_kurs = kurs;
        visKurs();
    });
    // A new date gives the due date of the card's group terms; without a card, of no terms (the
    // date itself, moved past a weekend or holiday).
    connect(dtpDato, &QDateEdit::dateChanged, this, [this] {
        if (!m_bogfoert && m_k.Ordre && m_k.Ordre->Ini)
            dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(*m_k.Ordre->Ini, m_gruppesektion, dato(dtpDato))));
    });
    txtDebKred->installEventFilter(this);
    opsaetLevAdrMenu();
    // The address memos show all their lines as their hint.
    for (QPlainTextEdit* m : {memAdresse, memLevAdr})
        connect(m, &QPlainTextEdit::textChanged, this, [m] { opdaterMemoHint(m); });
    opsaetSidegitterEditor();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ny) {
        if (ny && isAncestorOf(ny)) opdaterStandardknap(ny);
    });
    connect(chkBogfoer, &QCheckBox::toggled, this, [this] { opdaterStandardknap(QApplication::focusWidget()); });
    // F1: the help of the document kind, or of the side grid.
    auto* actHjaelp = new QAction(this);
    actHjaelp->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(actHjaelp);
    connect(actHjaelp, &QAction::triggered, this, [this] {
        if (m_k.Hjaelp) m_k.Hjaelp(HjaelpeEmne());
    });
}

int TfrmFaktura::kortIndeks(const QString& kortnr) const {
    if (!m_k.Ordre || !m_k.Ordre->KortListe || kortnr.trimmed().isEmpty()) return -1;
    const QStringList& liste = *m_k.Ordre->KortListe;
    for (int i = 0; i < liste.size(); ++i)
        if (HentFoersteFelt(liste.at(i)) == kortnr.trimmed()) return i;
    return -1;
}

QString TfrmFaktura::VaelgKortTilBilag() {
    return m_k.VaelgKort ? m_k.VaelgKort(koeb(), txtDebKred->text(), this) : QString();
}

int TfrmFaktura::kortfelt(int nr) const {
    if (m_k.Kortfelt) return m_k.Kortfelt(nr);
    return DatabladFelt(int(StrToInt64Lenient(LaesIndstillingTekst(RegIni(), QStringLiteral("KarFelt%1").arg(nr)))));
}

bool TfrmFaktura::HentKort() {
    const QString nr = txtDebKred->text().trimmed();
    const int i = kortIndeks(nr);
    if (i < 0) return false;
    IndsaetKort(m_k.Ordre->KortListe->at(i), 0);
    m_kortnrAendret = false;
    return true;
}

void TfrmFaktura::opsaetLevAdrMenu() {
    // The delivery address's pop-up menu: the address or the delivery address of a card chosen
    // in the card picker; a click on the field's caption finds the address too.
    popLevAdr = new QMenu(this);
    popLevAdr->setObjectName(QStringLiteral("popLevAdr"));
    const auto find = [this](int mode) {
        if (!memLevAdr->isEnabled()) return;
        const QString kort = VaelgKortTilBilag();
        if (!kort.isEmpty()) IndsaetKort(kort, mode);
    };
    connect(popLevAdr->addAction(QStringLiteral("Find adresse...")), &QAction::triggered, this, [find] { find(1); });
    connect(popLevAdr->addAction(QStringLiteral("Find leveringsadresse...")), &QAction::triggered, this,
            [find] { find(2); });
    memLevAdr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memLevAdr, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popLevAdr->popup(memLevAdr->viewport()->mapToGlobal(p));
    });
    // From the keyboard the menu opens at the caret.
    memLevAdr->installEventFilter(new TLevAdrKlik(
        memLevAdr, [this] { popLevAdr->popup(memLevAdr->viewport()->mapToGlobal(memLevAdr->cursorRect().bottomLeft())); },
        true));
    if (auto* lbl = findChild<QLabel*>(QStringLiteral("lblLevAdr"))) {
        lbl->setCursor(Qt::PointingHandCursor);
        lbl->installEventFilter(new TLevAdrKlik(lbl, [find] { find(1); }));
    }
}

void TfrmFaktura::IndsaetKort(const QString& kortlinje, int mode) {
    const QStringList f = KortFelter(kortlinje);
    if (mode == 1) {
        memLevAdr->setPlainText(KortAdresseblok(f).join(u'\n'));
        return;
    }
    // Another card's delivery address: nothing else of the document changes.
    if (mode == 2) {
        fakturaSaetTekst(memLevAdr, f.at(17));
        return;
    }
    // A card that is both debtor and creditor keeps its delivery address off purchase documents.
    if (!(koeb() && f.at(21) == QStringLiteral("1") && f.at(22) == QStringLiteral("1")))
        fakturaSaetTekst(memLevAdr, f.at(17));
    txtDebKred->setText(f.at(0));
    m_kortnrAendret = false;
    memAdresse->setPlainText(KortAdresseblok(f).join(u'\n'));
    // The user fields the settings map to a card field take that field of the card.
    for (int n = 1; n <= 6; ++n) {
        const int felt = kortfelt(n);
        if (felt >= 0 && felt < f.size()) txtEx[n - 1]->setText(f.at(felt));
    }
    // A purchase invoice is paid to the supplier's bank account.
    if (m_art == 2 && !f.at(15).isEmpty()) isgRykker->item(2, 1)->setText(f.at(15));
    if (!f.at(8).isEmpty() || m_iModtagerloekke) txtEmail->setText(f.at(8));
    m_gruppesektion = koeb() ? QStringLiteral("KredGrp\\") + f.at(11) : QStringLiteral("DebGrp\\") + f.at(10);
    saetDebKredNr(f);
    if (m_eksisterende || !m_k.Ordre || !m_k.Ordre->Ini) return;
    const TIniStrList& ini = *m_k.Ordre->Ini;
    const QString valuta = ini.ReadString(m_gruppesektion, QStringLiteral("Valuta"), cmbValuta->currentText());
    const int v = cmbValuta->findText(valuta);
    cmbValuta->setCurrentIndex(v);
    const int sprog = HentSprogkode(ini, m_gruppesektion);
    if (sprog < cmbSprog->count()) cmbSprog->setCurrentIndex(sprog);
    if (!koeb()) {
        const int liste = int(ini.ReadInteger(m_gruppesektion, QStringLiteral("Liste"), 0));
        cmbListe->setCurrentIndex(liste >= 0 && liste < cmbListe->count() ? liste : 0);
    }
    dtpForfald->setDate(SerialToQDate(BeregnForfaldsdato(ini, m_gruppesektion, dato(dtpDato))));
    if ((m_art == 0 || m_art == 12) && !m_iModtagerloekke) {
        const bool laast = f.at(28) == QStringLiteral("1");
        if (laast)
            m_svarer.Besked(QStringLiteral("Debitoren er låst for fakturering."), QStringLiteral("Advarsel"),
                            MB_OK | MB_ICONWARNING);
        btnOK->setEnabled(!laast && !m_k.NytAarMangler);
    }
}

void TfrmFaktura::saetDebKredNr(const QStringList& kort) {
    // The card's own discount, else its group's.
    m_standardRabat = kort.value(29).trimmed();
    if (m_standardRabat.isEmpty() && m_k.Ordre && m_k.Ordre->Ini)
        m_standardRabat = m_k.Ordre->Ini->ReadString(m_gruppesektion, QStringLiteral("Rabat"), QString()).trimmed();
    bool ok = false;
    const qint64 nr = kort.value(koeb() ? 20 : 19).trimmed().toLongLong(&ok);
    if (ok) m_debKredNr = nr;
    if (!m_k.Ordre) return;
    if (m_art == 1 && m_k.Ordre->Salgsbilag) UdfyldModsvarer(*m_k.Ordre->Salgsbilag);
    if (m_art == 3 && m_k.Ordre->Koebsbilag) UdfyldModsvarer(*m_k.Ordre->Koebsbilag);
}

namespace {

// An entry of the offset combo: the invoice's number and its open amount.
QString modsvarTekst(qint32 fakturanr, qint64 saldo) {
    return QStringLiteral("%1 (%2)").arg(fakturanr).arg(FormatAmount(saldo));
}

} // namespace

void modsvarMindstebredde(QComboBox* boks) {
    const QString proeve = modsvarTekst(std::numeric_limits<qint32>::max(), -MaksBilagsbeloeb);
    // As the box measures an entry for its own size: the text, and the picture with its gap.
    const QFontMetrics fm = boks->fontMetrics();
    QStyleOptionComboBox opt;
    opt.initFrom(boks);
    opt.editable = boks->isEditable();
    opt.frame = boks->hasFrame();
    opt.iconSize = boks->iconSize();
    const QSize indhold(fm.horizontalAdvance(proeve) + boks->iconSize().width() + 4,
                        std::max(fm.height(), boks->iconSize().height()) + 2);
    const int bredde = boks->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, indhold, boks).width();
    if (boks->minimumWidth() < bredde) boks->setMinimumWidth(bredde);
}

void modsvarListebredde(QComboBox* boks) {
    QAbstractItemView* v = boks->view();
    // An entry's own size hint assumes the list as wide as the box; styles that draw the open list
    // as a menu put a check and picture column before the text, so an entry is measured as such a
    // menu item too.
    int indhold = v->sizeHintForColumn(0);
    const QFontMetrics fm = boks->fontMetrics();
    for (int i = 0; i < boks->count(); ++i) {
        QStyleOptionMenuItem opt;
        opt.initFrom(v);
        opt.menuItemType = QStyleOptionMenuItem::Normal;
        opt.checkType = QStyleOptionMenuItem::NonExclusive;
        opt.menuHasCheckableItems = true;
        opt.text = boks->itemText(i);
        opt.icon = boks->itemIcon(i);
        opt.maxIconWidth = boks->iconSize().width() + 4;
        opt.font = boks->font();
        opt.fontMetrics = fm;
        const QSize tekst(fm.horizontalAdvance(opt.text), fm.height());
        indhold = std::max(indhold, boks->style()->sizeFromContents(QStyle::CT_MenuItem, &opt, tekst, boks).width());
        indhold = std::max(indhold, tekst.width() + boks->iconSize().width() + 4 +
                                        2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1));
    }
    int bredde = indhold + 2 * v->frameWidth();
    if (boks->count() > boks->maxVisibleItems()) bredde += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    v->setMinimumWidth(bredde);
}

void TfrmFaktura::UdfyldModsvarer(const TFakturaListe& liste) {
    cmbModsvarer->clear();
    cmbModsvarer->addItem(QString(), 0);
    for (const TFakturaRec& r : liste)
        if (r.erFaktura() && r.Konto == m_debKredNr && r.Fakturanr != 0 && r.Saldo != 0)
            // Each invoice with the picture of its kind (a sales or a purchase invoice).
            cmbModsvarer->addItem(BilagIkonBillede(VinduesIkon(r.Type, true)), modsvarTekst(r.Fakturanr, r.Saldo),
                                  r.Id);
    modsvarListebredde(cmbModsvarer);
}

void TfrmFaktura::VaelgModsvarer(const QString& fakturanr) {
    const QString nr = fakturanr.trimmed();
    if (nr.isEmpty()) return;
    for (int i = 1; i < cmbModsvarer->count(); ++i)
        if (cmbModsvarer->itemText(i).section(u' ', 0, 0) == nr) {
            cmbModsvarer->setCurrentIndex(i);
            return;
        }
}

QString TfrmFaktura::ValgtModsvarer() const {
    return cmbModsvarer->currentText().section(u' ', 0, 0);
}

void TfrmFaktura::HentVareliste() {
    const qint32 id = cmbModsvarer->currentData().toInt();
    if (ValgtModsvarer().isEmpty() || id == 0) {
        m_svarer.Besked(QStringLiteral("Angiv først, hvilken faktura kreditnotaen skal modsvare."),
                        QStringLiteral("Hent vareliste"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_k.Ordre) return;
    const int fakturaArt = koeb() ? 2 : 0;
    QString linjer;
    try {
        linjer = HentFakturalinjer(id, fakturaArt, m_k.Ordre->Mappe);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    TBilagsudkast u = udkast(false);
    u.Raekker = RaekkerFraLinjer(linjer);
    // A sales credit note's margin is that of today's cost of its items.
    if (!koeb()) u.SaetDagensKostpriser(true);
    isgVarer->HideEditor();
    saetRaekker(u.Raekker);
    BeregnTotaler();
    isgVarer->setCurrentCellQuiet(1, 1);
    m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    if (isVisible() &&
        m_svarer.Besked(QStringLiteral("Skal Kvistborg kopiere brugerfelter, adresser og noter fra original faktura?"),
                        QStringLiteral("Hent vareliste"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    HentBilagsTekster(id);
}

void TfrmFaktura::HentBilagsTekster(qint32 id) {
    if (!m_k.Ordre || !m_k.Ordre->Tekster) return;
    TFakturaTekster t;
    if (!HentFakturaTekster(id, koeb() ? 2 : 0, QString(), *m_k.Ordre->Tekster, t)) return;
    fakturaSaetTekst(memAdresse, t[0]);
    fakturaSaetTekst(memLevAdr, t[1]);
    fakturaSaetTekst(memNote, t[2]);
    if (!t[17].isEmpty()) txtEmail->setText(t[17]);
    txtEx[0]->setText(t[4]);
    txtEx[1]->setText(t[5]);
    for (int i = 0; i < 4; ++i)
        txtEx[2 + i]->setText(t[9 + i]);
}

void TfrmFaktura::visKurs() {
    const QString basis = m_k.Ordre ? m_k.Ordre->Linjer.Basisvaluta : QStringLiteral("DKK");
    const bool fremmed = cmbValuta->currentText().compare(basis, Qt::CaseInsensitive) != 0 && m_kurs > 0;
    lblKurs->setText(fremmed ? QStringLiteral("Kurs: %1").arg(FormatFloat(m_kurs, 4, true)) : QString());
    lblKurs->setVisible(fremmed);
}

void TfrmFaktura::SaetModtagere(const QStringList& kortlinjer) {
    if (kortlinjer.size() < 2) return;
    m_modtagere = kortlinjer;
    const QString tekst = QStringLiteral("[%1 %2]").arg(kortlinjer.size()).arg(QStringLiteral("modtagere"));
    txtDebKred->setMaxLength(32767);
    txtDebKred->setText(tekst);
    memAdresse->setPlainText(tekst);
    memLevAdr->setPlainText(tekst);
    txtEmail->setText(tekst);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDebKred, btnVaelg, memAdresse, memLevAdr, txtEmail})
        w->setEnabled(false);
    // The user fields taken from each card.
    for (int n = 1; n <= 6; ++n)
        if (kortfelt(n) >= 0) {
            txtEx[n - 1]->setText(tekst);
            txtEx[n - 1]->setEnabled(false);
        }
    // Each card's own terms give its due date.
    dtpForfald->setEnabled(false);
    dtpForfald->setSpecialValueText(QStringLiteral("[beregnet]"));
    dtpForfald->setDate(dtpForfald->minimumDate());
}

void TfrmFaktura::VisFeltnavne() {
    for (int i = 0; i < 6; ++i) {
        const QString navn = m_k.Feltnavn ? m_k.Feltnavn(i + 1)
                                          : LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(i + 1));
        SaetFeltnavnEtiket(navn, lblEx[i]);
        // The fields an electronic invoice takes its buyer's data from.
        if (m_art == 0 || m_art == 1)
            for (const char* efelt : {"CVR-nr.", "Rekvisitionsnr.", "Deres ref."})
                if (lblEx[i]->text().contains(QLatin1String(efelt))) {
                    lblEx[i]->setText(lblEx[i]->text() + u'*');
                    break;
                }
        lblEx[i]->setCursor(m_k.RedigerFeltnavne ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The names make the fields' width.
    ordnFelter();
}

} // namespace kvist

// The document editor's lines grid: building it, its keys and cell moves, what happens to a cell's
// text when it is left, item lookup, the line computation and totals, and the rows' height.
#include "documents/forms/frm_faktura.h"

#include <algorithm>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "cards_items/stock_texts.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/document_view.h"
#include "documents/forms/bar_label.h"
#include "documents/forms/bilag_ikoner.h"
#include "documents/forms/frm_faktura_intern.h"
#include "documents/lines_texts.h"
#include "documents/orders.h"
#include "foundation/amounts.h"
#include "foundation/colours.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_helpers.h"
#include "foundation/userdata.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "platform/gui/date_key.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

namespace kvist {

void TfrmFaktura::celleTilEnLinje(int col, int row) {
    if (col < 1 || row < 1 || col >= isgVarer->ColCount() || row >= isgVarer->RowCount()) return;
    const QString tekst = isgVarer->Cells(col, row);
    const QString enLinje = TilEnLinje(tekst);
    if (enLinje == tekst) return;
    isgVarer->setCells(col, row, enLinje);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == col && isgVarer->Row() == row)
        isgVarer->InplaceEditor()->setText(enLinje);
}

void TfrmFaktura::forladerGitter() {
    const int r = isgVarer->Row();
    celleTilEnLinje(isgVarer->Col(), r);
    if (m_linjerAendret && !m_bogfoert) {
        beregnLinje(r);
        BeregnTotaler();
    }
}

void TfrmFaktura::skalerRaekkehoejde() {
    // The rows' height at 96 pixels per inch.
    constexpr int hoejde96 = 24;
    const int dpi = isgVarer->logicalDpiY();
    isgVarer->setDefaultRowHeight(dpi > 96 ? hoejde96 * dpi / 96 : hoejde96);
}

namespace {

// While a warning raised by typing in the grid is shown: a Tab or Shift+Tab pressed in the
// warning's box was typed on for the grid, as the warning came up between the keys. It is kept
// (not used to move between the box's buttons) to be carried out in the grid afterwards.
class TTabUnderAdvarsel : public QObject {
public:
    explicit TTabUnderAdvarsel(QWidget* vindue) : m_vindue(vindue) { qApp->installEventFilter(this); }
    ~TTabUnderAdvarsel() override { qApp->removeEventFilter(this); }
    TTabUnderAdvarsel(const TTabUnderAdvarsel&) = delete;
    TTabUnderAdvarsel& operator=(const TTabUnderAdvarsel&) = delete;
    // Qt::Key_Tab, Qt::Key_Backtab or 0 for none.
    int Tast() const { return m_tast; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* w = qobject_cast<QWidget*>(o);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!w || w->window() == m_vindue || (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        m_tast = (k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier)) ? Qt::Key_Backtab : Qt::Key_Tab;
        return true;
    }

private:
    QWidget* m_vindue;
    int m_tast = 0;
};

// The fields shown whole: item number, account, quantity, price, discount, VAT, amounts, case
// number (up to the highest a case can have) and cost price. The text, unit and the other names
// give way.
constexpr int kHeleFelter[] = {0, 2, 3, 5, 6, 7, 8, 9, 13, 15};
} // namespace

void TfrmFaktura::visTalHele() {
    // In their cells and in the cell editor with its button; a hidden column stays hidden and a
    // column is never made narrower.
    const QFontMetrics fm = isgVarer->fontMetrics();
    for (int felt : kHeleFelter) {
        const int kolonne = felt + 1;
        if (isgVarer->ColWidths(kolonne) <= 0) continue;
        QString bredeste;
        for (int r = 1; r < isgVarer->RowCount(); ++r)
            if (fm.horizontalAdvance(isgVarer->Cells(kolonne, r)) > fm.horizontalAdvance(bredeste))
                bredeste = isgVarer->Cells(kolonne, r);
        if (!bredeste.isEmpty()) isgVarer->UdvidTilTekst(kolonne, bredeste);
    }
}

void TfrmFaktura::byggLinjegitter(QVBoxLayout* hoved) {
    // The bar above the grid: its caption, the amount column's note and, 4 pixels inside its
    // right end, the line information.
    txbVarebar = new QFrame;
    txbVarebar->setObjectName(QStringLiteral("txbVarebar"));
    auto* varer = new QLabel(QStringLiteral("Va&rer"));
    varer->setObjectName(QStringLiteral("lblVarer"));
    QFont fed = varer->font();
    fed.setBold(true);
    varer->setFont(fed);
    hoved->addWidget(txbVarebar);
    isgVarer = new TImpStringgrid;
    isgVarer->setObjectName(QStringLiteral("isgVarer"));
    isgVarer->setColCount(kFakturaKolonner);
    isgVarer->setRowCount(2);
    for (int f = 0; f < kLinjefelter; ++f) {
        isgVarer->setCells(f + 1, 0, QString::fromUtf8(kFakturaFasteTitler[f]));
        isgVarer->setColWidths(f + 1, kFakturaBredder[f]);
        if (f == 5 || f == 6 || f == 7 || f == 8 || f == 9) isgVarer->Column(f + 1).setAlignment(TAlignment::taRightJustify);
        if (fakturaKanIkkeIndtastes(f)) isgVarer->Column(f + 1).setReadOnly(true);
        if (fakturaHarVaelger(f)) isgVarer->Column(f + 1).setButtonStyle(TImpColumnButtonStyle::cbsEllipsis);
    }
    isgVarer->OnElippsisclicked = [this](TImpStringgrid*, int, int) { VaelgICelle(); };
    isgVarer->setColWidths(0, 12);
    // Set once, before the settings' widths: the rows grow with the screen's resolution.
    skalerRaekkehoejde();
    varer->setBuddy(isgVarer);
    hoved->addWidget(isgVarer, 1);
    auto* note = new TBjaelkeEtiket;
    lblMomsInfo = note;
    lblMomsInfo->setObjectName(QStringLiteral("lblMomsInfo"));
    // The line information over its shadow: the same text one pixel lower right, drawn first. On
    // a screen too narrow for it on one line its figures go on to the next.
    auto* info = new QWidget;
    auto* lag = new QGridLayout(info);
    lag->setContentsMargins(0, 0, 0, 0);
    auto* skygge = new TBjaelkeEtiket(info);
    lblVareInfoSkygge = skygge;
    lblVareInfoSkygge->setObjectName(QStringLiteral("lblVareInfoSkygge"));
    lblVareInfoSkygge->setContentsMargins(1, 1, 0, 0);
    skygge->SaetLinjeskift(true);
    auto* linjeinfo = new TBjaelkeEtiket(info);
    lblVareInfo = linjeinfo;
    lblVareInfo->setObjectName(QStringLiteral("lblVareInfo"));
    lblVareInfo->setContentsMargins(0, 0, 1, 1);
    linjeinfo->SaetLinjeskift(true);
    for (QLabel* l : {lblVareInfoSkygge, lblVareInfo}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A click turns the line information bold, or plain again.
        l->installEventFilter(this);
        lag->addWidget(l, 0, 0);
    }
    lblVareInfo->raise();
    m_varebjaelke = new TVarebjaelkeLag(txbVarebar, note, info);
    auto* vareinfo = m_varebjaelke;
    vareinfo->setContentsMargins(6, 1, 3, 1); // 3 and the border
    vareinfo->addWidget(varer);
    vareinfo->addSpacing(12);
    vareinfo->addWidget(lblMomsInfo);
    vareinfo->addStretch(1);
    vareinfo->addWidget(info);
    farvBjaelker();

    // The lines grid's pop-up menu; its keys work in the grid and its cell editor.
    popVarer = new QMenu(this);
    popVarer->setObjectName(QStringLiteral("popVarer"));
    const auto handling = [this](const char* navn, const QString& tekst, const QKeySequence& tast) {
        QAction* a = popVarer->addAction(tekst);
        a->setObjectName(QString::fromLatin1(navn));
        if (!tast.isEmpty()) {
            a->setShortcut(tast);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            isgVarer->addAction(a);
        }
        return a;
    };
    actVaelg = handling("actVaelg", QStringLiteral("Vare..."), QKeySequence(Qt::Key_F9));
    connect(actVaelg, &QAction::triggered, this, &TfrmFaktura::VaelgICelle);
    QAction* vaelgStreg = popVarer->addSeparator();
    connect(actVaelg, &QAction::changed, this, [this, vaelgStreg] { vaelgStreg->setVisible(actVaelg->isVisible()); });
    actNyLinie = handling("actNyLinie", QStringLiteral("Ny linie"), QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actNyLinie, &QAction::triggered, this, &TfrmFaktura::nyLinje);
    actIndsaetLinie = handling("actIndsaetLinie", QStringLiteral("Indsæt linie"), QKeySequence(Qt::Key_Insert));
    // The menu names the key as the keyboard does ("Insert"), not by Qt's short form.
    actIndsaetLinie->setText(actIndsaetLinie->text() + QStringLiteral("\tInsert"));
    connect(actIndsaetLinie, &QAction::triggered, this, &TfrmFaktura::indsaetLinje);
    actSletLinie = handling("actSletLinie", QStringLiteral("Slet linie"), QKeySequence(Qt::Key_F4));
    connect(actSletLinie, &QAction::triggered, this, [this] { sletLinje(isgVarer->Row()); });
    actStregkodeopslag = popVarer->addAction(QStringLiteral("Lav opslag på stregkode"));
    actStregkodeopslag->setObjectName(QStringLiteral("actStregkodeopslag"));
    actStregkodeopslag->setCheckable(true);
    actStregkodeopslag->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));
    addAction(actStregkodeopslag);
    connect(actStregkodeopslag, &QAction::toggled, this, [this](bool til) { SaetStregkodeopslag(til); });
    actInklMoms = handling("actInklMoms", QStringLiteral("Angiv beløb inkl. moms"), QKeySequence());
    actInklMoms->setCheckable(true);
    connect(actInklMoms, &QAction::toggled, this, [this](bool til) { VisInklMoms(til); });
    actFratraekMoms =
        handling("actFratraekMoms", QStringLiteral("Fratræk moms"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_M));
    connect(actFratraekMoms, &QAction::triggered, this, [this] { FratraekMoms(); });
    popRedigerstandardtekster = handling("popRedigerstandardtekster", QStringLiteral("Rediger standardtekster..."),
                                         QKeySequence());
    popRedigerstandardtekster->setVisible(bool(m_k.RedigerStandardtekster));
    connect(popRedigerstandardtekster, &QAction::triggered, this, [this] {
        if (m_k.RedigerStandardtekster) m_k.RedigerStandardtekster(this);
    });
    if (m_k.Lommeregner) popVarer->addAction(m_k.Lommeregner);
    connect(popVarer, &QMenu::aboutToShow, this, [this] {
        opdaterVaelg();
        // The text column's pick list holds the set's standard texts: with none there is nothing
        // to choose, and the entry is off.
        if (isgVarer->Col() - 1 == 1 && (!m_k.Standardtekster || m_k.Standardtekster().isEmpty()))
            actVaelg->setEnabled(false);
    });
    isgVarer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(isgVarer, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A right click picks the cell under the mouse first.
        VaelgCelleVedMus(isgVarer, p.x(), p.y());
        popVarer->popup(isgVarer->viewport()->mapToGlobal(p));
    });
}

void TfrmFaktura::forbindLinjegitter() {
    isgVarer->OnSelectCell = [this](int col, int row, bool& kan) {
        if (col >= 1 && fakturaKanIkkeIndtastes(col - 1)) {
            kan = false;
            return;
        }
        forladerCelle(isgVarer->Col(), isgVarer->Row());
        if (col == 1) m_celleVarenr = isgVarer->Cells(1, row);
        if (col == 4) m_celleAntal = isgVarer->Cells(4, row);
        if (col == 2) m_celleTekst = isgVarer->Cells(2, row);
        VisLinjeInfo(row);
        opdaterVaelg(col);
    };
    isgVarer->OnKeyDown = [this](int& key, Qt::KeyboardModifiers mods) { gridTast(key, mods); };
    // A quantity typed as digits is checked against the stock as it is typed; in an open pick
    // list the entry that begins with the typed text is highlighted.
    isgVarer->OnKeyUp = [this](int& key, Qt::KeyboardModifiers) {
        // Up and Down move the highlight themselves.
        if (key != Qt::Key_Up && key != Qt::Key_Down) fremhaevICelleliste();
        // What is typed in a figure or the item number stays whole beside the cell's button.
        if (TImpGridInplaceEdit* e = isgVarer->InplaceEditor();
            e && std::find(std::begin(kHeleFelter), std::end(kHeleFelter), isgVarer->Col() - 1) != std::end(kHeleFelter))
            isgVarer->UdvidTilTekst(isgVarer->Col(), e->text());
        if (isgVarer->Col() - 1 != 3 || !isgVarer->InplaceEditor()) return;
        const QString antal = isgVarer->InplaceEditor()->text().trimmed();
        if (!fakturaKunCifre(antal)) return;
        // A warning shown while typing takes the focus; the digits typed after it add to the
        // quantity, they do not replace it.
        const QPointer<TImpGridInplaceEdit> e = isgVarer->InplaceEditor();
        e->BevarTekstVedNaesteFokus(true);
        const int r = isgVarer->Row();
        TTabUnderAdvarsel tab(this);
        const bool advaret = CheckItemQtyStatus(r, antal);
        if (e && (!advaret || e->hasFocus())) e->BevarTekstVedNaesteFokus(false);
        if (!advaret) return;
        // Once the warning is closed the line shows the quantity it warned of, and its amount.
        beregnLinje(r);
        BeregnTotaler();
        VisLinjeInfo(r);
        // A Tab typed on after the quantity reached the warning instead: it moves on now, once
        // the key that raised the warning is done with.
        if (const int tast = tab.Tast())
            QMetaObject::invokeMethod(
                this,
                [this, tast, r] {
                    if (isgVarer->Row() != r || isgVarer->Col() != 4) return;
                    if (tast == Qt::Key_Backtab) forrigeCelle();
                    else naesteCelle();
                },
                Qt::QueuedConnection);
    };
    isgVarer->OnKeyPress = [this](QChar& c) {
        const int felt = isgVarer->Col() - 1;
        // The account column takes digits; a letter is an account's shortcut, a blank nothing.
        if (felt == 2 && !m_bogfoert && c.unicode() >= 32 && !(c >= u'0' && c <= u'9')) {
            if (c != u' ') kontoGenvej(c);
            c = QChar();
            return;
        }
        // What may be typed in the figures: digits, and per column the sign, separators, the
        // percent of a discount and one operator of a price expression.
        if (c.unicode() >= 32 && !(c >= u'0' && c <= u'9')) {
            bool tillad = true;
            if (felt == 3) {
                tillad = c == u'-' || c == DecimalSeparator;
            } else if (felt == 5) {
                QString tekst = isgVarer->InplaceEditor() ? isgVarer->InplaceEditor()->text() : isgVarer->Cells(6, isgVarer->Row());
                if (isgVarer->InplaceEditor() && isgVarer->InplaceEditor()->hasSelectedText())
                    tekst.remove(isgVarer->InplaceEditor()->selectionStart(), isgVarer->InplaceEditor()->selectedText().size());
                tillad = c == DecimalSeparator || c == ThousandSeparator ||
                         (QStringLiteral("*+-/:").contains(c) && !fakturaHarOperator(tekst));
            } else if (felt == 6) {
                tillad = c == u'%' || c == DecimalSeparator;
            } else if (felt == 7 || felt == 8) {
                tillad = c == u'-' || c == DecimalSeparator || c == ThousandSeparator;
            }
            if (!tillad) {
                c = QChar();
                return;
            }
        }
        if (c.unicode() >= 32 || c == QChar(8) || c == QChar(22) || c == QChar(24) || c == QChar(26)) {
            if (felt != 1 && felt != 4) m_linjerAendret = true;
        }
    };
    isgVarer->installEventFilter(this);
    isgVarer->viewport()->installEventFilter(this);
    // The focus leaving the grid for another control of this window (not for its pick list, its
    // pop-up menu or a message, which are windows of their own or belong to the grid's work).
    m_fokusskift = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* gammel, QWidget* ny) {
        const auto iGitter = [this](QWidget* w) { return w && (w == isgVarer || isgVarer->isAncestorOf(w)); };
        if (iGitter(gammel) && ny && !iGitter(ny) && ny != lstCelleliste && isAncestorOf(ny)) forladerGitter();
    });

    // The cell pick list: shown under the cell; Up and Down move in it, Enter or a click takes an
    // entry, Esc closes it.
    lstCelleliste = new QListWidget(this);
    lstCelleliste->setObjectName(QStringLiteral("lstCelleliste"));
    lstCelleliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstCelleliste->hide();
    lstCelleliste->installEventFilter(this);
    connect(lstCelleliste, &QListWidget::itemClicked, this, [this] { vaelgFraCelleliste(); });
}

int TfrmFaktura::VaelgVareTilLinje(const QString& tekst) {
    if (m_k.VaelgVare) return m_k.VaelgVare(tekst, koeb(), this);
    if (!m_k.Ordre || !m_k.Ordre->Linjer.VareListe || tekst.trimmed().isEmpty()) return -1;
    return FindVare(*m_k.Ordre->Linjer.VareListe, tekst.trimmed());
}

QStringList TfrmFaktura::raekke(int r) const {
    QStringList l;
    for (int f = 0; f < kLinjefelter; ++f)
        l.append(isgVarer->Cells(f + 1, r));
    return l;
}

void TfrmFaktura::saetRaekke(int r, const QStringList& l) {
    for (int f = 0; f < kLinjefelter; ++f)
        isgVarer->setCells(f + 1, r, l.value(f));
}

TLinjeRaekker TfrmFaktura::raekker() const {
    TLinjeRaekker ud;
    for (int r = 1; r < isgVarer->RowCount(); ++r)
        ud.append(raekke(r));
    return ud;
}

void TfrmFaktura::saetRaekker(const TLinjeRaekker& r) {
    isgVarer->setRowCount(std::max<int>(2, int(r.size()) + 1));
    for (int i = 1; i < isgVarer->RowCount(); ++i)
        saetRaekke(i, i - 1 < r.size() ? r.at(i - 1) : QStringList());
}

QString TfrmFaktura::HentLinjer() const {
    return LinjerFraRaekker(raekker());
}

void TfrmFaktura::beregnLinje(int r) {
    if (!m_k.Ordre || r < 1 || r >= isgVarer->RowCount()) return;
    QStringList l = raekke(r);
    try {
        if (!udkast(false).BeregnLinje(l)) return;
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return;
    }
    saetRaekke(r, l);
}

int TfrmFaktura::slaaVareOp(int r) {
    const QString tekst = isgVarer->Cells(1, r);
    int i = -1;
    bool fundet = false;
    if (m_stregkode && m_k.Ordre && m_k.Ordre->Linjer.VareListe) {
        i = fakturaVareVedStregkode(*m_k.Ordre->Linjer.VareListe, tekst);
        fundet = i >= 0;
        if (!fundet && !tekst.trimmed().isEmpty()) {
            const QString prog = m_k.Ordre->Titel;
            if (m_svarer.Besked(QStringLiteral("%1 er sat til at lave vareopslag på varens stregkode, men kunne ikke finde "
                                               "en vare med stregkoden \"%2\".\r\rSkal %3 lave opslag på varenummer i "
                                               "stedet for?")
                                    .arg(prog, tekst.trimmed(), prog),
                                QStringLiteral("Vareopslag"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                SaetStregkodeopslag(false);
                i = VaelgVareTilLinje(tekst);
                fundet = true;
            }
        }
    }
    if (!fundet) i = m_stregkode ? -1 : VaelgVareTilLinje(tekst);
    if (i < 0) {
        isgVarer->setCells(12, r, QString());
        isgVarer->setCells(13, r, QString());
        return 0;
    }
    QStringList vare = Varepostfelter(m_k.Ordre->Linjer.VareListe->at(i));
    TLinjeRaekker alle = raekker();
    // An item with component lines that another item replaces goes with all its lines, when the
    // user says so; otherwise the line keeps its item.
    const QString markoer = isgVarer->Cells(12, r).leftJustified(3, u' ');
    int rr = r - 1;
    if (markoer.at(1) >= u'2' && markoer.at(1) <= u'4') {
        if (m_svarer.Besked(QStringLiteral("Du er ved at erstatte en vare med stykliste, som vil blive slettet. Ønsker du "
                                           "at fortsætte?"),
                            QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
            isgVarer->setCells(1, r, m_celleVarenr);
            if (isgVarer->InplaceEditor() && isgVarer->Col() == 1 && isgVarer->Row() == r)
                isgVarer->InplaceEditor()->setText(m_celleVarenr);
            return 0;
        }
        alle[rr][0] = m_celleVarenr;
        SletLinjeMedStykliste(alle, rr);
        const bool kunTom = alle.size() == 1 && alle.at(0).value(1).trimmed().isEmpty();
        if (!kunTom) {
            QStringList tom;
            for (int f = 0; f < kLinjefelter; ++f)
                tom.append(QString());
            if (rr >= alle.size()) rr = int(alle.size());
            alle.insert(rr, tom);
        } else {
            rr = 0;
        }
        alle[rr][0] = tekst;
    }
    QStringList mangler, cirkulaere, omregnet;
    // A purchase price in another currency: converted, or the document takes the item's currency.
    TSpoergKoebsvaluta spoerg;
    if (!Stille)
        spoerg = [this](const QString& navn, const QString& vareValuta, const QString& bilagsValuta) {
            const QString prog = m_k.Ordre->Titel;
            return m_svarer.Besked(QStringLiteral("Prisen på varen \"%1\" er angivet i %2, mens fakturaens valuta er "
                                                  "%3.\rKlik \"Ja\", hvis %4 skal omregne prisen til %5.\rKlik \"Nej\", "
                                                  "hvis %6 skal ændre fakturaens valuta til %7.")
                                       .arg(navn, vareValuta, bilagsValuta, prog, bilagsValuta, prog, vareValuta),
                                   QStringLiteral("Forskellig valuta"), MB_YESNO | MB_ICONQUESTION) == IDYES;
        };
    QString nyValuta;
    const QString valuta = cmbValuta->currentText();
    const int tilfoejet =
        IndsaetVareILinjer(alle, rr, vare, QStringLiteral(","), false, QString(), koeb(), valuta, dato(dtpDato),
                           m_k.Ordre->Linjer, &mangler, m_standardRabat, spoerg, &nyValuta, &cirkulaere, &omregnet);
    if (!nyValuta.isEmpty()) {
        const int v = cmbValuta->findText(nyValuta, Qt::MatchFixedString);
        if (v >= 0) cmbValuta->setCurrentIndex(v);
    }
    // The replaced item's place is kept, so the item stays in row r.
    const int raekke = rr + 1;
    saetRaekker(alle);
    if (!Stille) {
        // A sales price the item has not in the document's currency was converted from its own.
        const QString prog = m_k.Ordre->Titel;
        for (const QString& navn : omregnet)
            m_svarer.Besked(QStringLiteral("%1 har omregnet prisen på \"%2\" til fakturaens valuta, %3, da der ikke er en "
                                           "pris i %4 i varekartoteket.")
                                .arg(prog, navn, valuta, valuta),
                            QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
        for (const QString& v : cirkulaere)
            m_svarer.Besked(txt::CirkulaerStykliste().arg(v), txt::Fejl(), MB_OK | MB_ICONERROR);
        for (const QString& nr : mangler)
            m_svarer.Besked(QStringLiteral("Kvistborg kan ikke finde varenr. %1, som indgår i styklisten på den valgte vare "
                                           "\"%2 %3\".")
                                .arg(nr, vare.value(0), vare.value(1)),
                            QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    }
    m_celleVarenr = isgVarer->Cells(1, raekke);
    m_linjerAendret = false;
    BeregnTotaler();
    // The quantity put in (an empty one counts as one) against the stock.
    const QString antal =
        isgVarer->Cells(4, raekke).trimmed().isEmpty() ? QStringLiteral("1") : isgVarer->Cells(4, raekke).trimmed();
    if (fakturaKunCifre(antal)) CheckItemQtyStatus(raekke, antal);
    VisLinjeInfo(raekke);
    return tilfoejet;
}

bool TfrmFaktura::CheckItemQtyStatus(int r, const QString& antalTekst) {
    if ((m_art != 0 && m_art != 12) || !m_k.AdvarLager || !m_k.Ordre || !m_k.Ordre->Linjer.Lagerstyring ||
        !m_k.Ordre->Linjer.VareListe || r < 1 || r >= isgVarer->RowCount())
        return false;
    const QStringList& liste = *m_k.Ordre->Linjer.VareListe;
    bool ok = false;
    qint64 antal = antalTekst.trimmed().toLongLong(&ok);
    if (!ok) antal = 0;
    const QString nr = isgVarer->Cells(1, r).trimmed();
    const int i = nr.isEmpty() ? -1 : FindVare(liste, nr);
    if (i < 0 || (nr.compare(m_advaretVare, Qt::CaseInsensitive) == 0 && antal == m_advaretAntal)) return false;
    if (!VareHarLagerstyring(liste, i)) return false;
    QString tekst;
    StockShortfallText(liste, i, nr, isgVarer->Cells(2, r), double(antal), isgVarer->Cells(5, r), tekst);
    if (!LeesKommatekst(liste.at(i)).value(24).startsWith(u'0'))
        TjekStyklisteBeholdning(liste, i, tekst, QStringLiteral(","), double(antal), m_svarer);
    if (tekst.isEmpty() || Stille) return false;
    m_svarer.Besked(tekst.trimmed(), QStringLiteral("Advarsel"), MB_OK | MB_ICONWARNING);
    m_advaretVare = nr;
    m_advaretAntal = antal;
    return true;
}

bool TfrmFaktura::ingenMoms() const {
    return m_k.Ordre && m_k.Ordre->Linjer.Egenskaber && m_k.Ordre->Linjer.Egenskaber->IngenMoms();
}

int TfrmFaktura::standardbredde(int felt) const {
    const int b = kFakturaBredder[felt];
    const int dpi = logicalDpiX();
    return b < 0 || dpi <= 96 ? b : b * dpi / 96;
}

QStringList TfrmFaktura::laesKolonnetitler(bool& fa) const {
    QStringList titler;
    fa = false;
    // A label file that is missing or cannot be read gives the default titles; the texts editor
    // and the printouts name the file.
    const QString fil = EtiketFil();
    if (QFileInfo(fil).isFile()) {
        try {
            titler = LeesKommatekst(NavnVaerdiListe::laes(fil).vaerdi(QStringLiteral("Varekol_0")));
            fa = titler.size() < 11;
        } catch (const KvistError&) {
            titler.clear();
        }
    }
    for (int i = int(titler.size()); i < 11; ++i)
        titler.append(QString::fromUtf8(kFakturaStandardtitler[i]));
    return titler;
}

void TfrmFaktura::SaetKolonnetitler() {
    bool fa = false;
    const QStringList titler = laesKolonnetitler(fa);
    for (int f = 0; f < 9; ++f)
        isgVarer->setCells(f + 1, 0, u' ' + titler.at(f));
    isgVarer->setCells(10, 0, u' ' + titler.at(8));
    if (m_stregkode) isgVarer->setCells(1, 0, isgVarer->Cells(1, 0) + QStringLiteral("|||"));
    isgVarer->viewport()->update();
}

void TfrmFaktura::nyLinje() {
    if (m_bogfoert) return;
    forladerCelle(isgVarer->Col(), isgVarer->Row());
    isgVarer->setRowCount(isgVarer->RowCount() + 1);
    isgVarer->FocusCell(1, isgVarer->RowCount() - 1);
}

void TfrmFaktura::indsaetLinje() {
    if (m_bogfoert) return;
    const int r = isgVarer->Row();
    const int c = isgVarer->Col();
    forladerCelle(c, r);
    isgVarer->HideEditor();
    TLinjeRaekker alle = raekker();
    QStringList tom;
    for (int f = 0; f < kLinjefelter; ++f)
        tom.append(QString());
    alle.insert(std::clamp(r - 1, 0, int(alle.size())), tom);
    saetRaekker(alle);
    isgVarer->setCurrentCellQuiet(1, r);
    m_celleVarenr.clear();
    m_celleAntal.clear();
    VisLinjeInfo(r);
    isgVarer->ShowEditor();
}

bool TfrmFaktura::FratraekMoms() {
    if (m_bogfoert || !m_k.Ordre || ingenMoms()) return false;
    const int r = isgVarer->Row();
    QString fejl, titel, tekst;
    try {
        tekst = udkast(false).PrisUdenMoms(raekke(r), fejl, titel);
    } catch (const KvistError& e) {
        m_svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    if (tekst.isEmpty()) {
        m_svarer.Besked(fejl, titel, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    isgVarer->setCells(6, r, tekst);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 6) isgVarer->InplaceEditor()->setText(tekst);
    beregnLinje(r);
    BeregnTotaler();
    VisLinjeInfo(r);
    return true;
}

void TfrmFaktura::SaetStregkodeopslag(bool til) {
    m_stregkode = til;
    if (actStregkodeopslag->isChecked() != til) actStregkodeopslag->setChecked(til);
    QString titel = isgVarer->Cells(1, 0);
    titel.remove(u'|');
    isgVarer->setCells(1, 0, til ? titel + QStringLiteral("|||") : titel);
    isgVarer->viewport()->update();
}

void TfrmFaktura::kontoGenvej(QChar bogstav) {
    if (!m_k.Ordre || !m_k.Ordre->Linjer.Kontoplanen) return;
    QString nr;
    KontoForGenvej(*m_k.Ordre->Linjer.Kontoplanen, QString(bogstav.toUpper()), nr);
    if (nr.isEmpty()) return;
    const int r = isgVarer->Row();
    isgVarer->setCells(3, r, nr);
    if (isgVarer->InplaceEditor() && isgVarer->Col() == 3) isgVarer->InplaceEditor()->setText(nr);
    beregnLinje(r);
    BeregnTotaler();
}

void TfrmFaktura::forladerCelle(int col, int row) {
    if (row < 1 || row >= isgVarer->RowCount()) return;
    celleTilEnLinje(col, row);
    // A price is worked out when typed as an expression; a price, and a discount that is no
    // percentage, shows two decimals. What is no number stays as typed for the line computation.
    if ((col == 6 || col == 7) && !isgVarer->Cells(col, row).trimmed().isEmpty() &&
        !(col == 7 && isgVarer->Cells(col, row).contains(u'%'))) {
        QString t = isgVarer->Cells(col, row).trimmed();
        if (col == 6 && fakturaHarOperator(t)) t = BeregnUdtryk(t);
        if (const std::optional<Pris> p = TryParsePris(t)) t = FormatAmount4(*p);
        if (t != isgVarer->Cells(col, row)) {
            isgVarer->setCells(col, row, t);
            if (isgVarer->InplaceEditor() && isgVarer->Col() == col && isgVarer->Row() == row)
                isgVarer->InplaceEditor()->setText(t);
        }
    }
    // A text typed as the number of a standard text becomes that text.
    if (col == 2 && m_k.TekstHaandtering <= 1 && m_k.Standardtekster) {
        bool tal = false;
        const qint64 n = isgVarer->Cells(2, row).trimmed().toLongLong(&tal);
        if (tal && n >= 1) {
            const QList<std::pair<QString, QString>> tekster = m_k.Standardtekster();
            if (n <= tekster.size() && !tekster.at(int(n - 1)).first.trimmed().isEmpty()) {
                const QString t = tekster.at(int(n - 1)).first;
                isgVarer->setCells(2, row, t);
                if (isgVarer->InplaceEditor() && isgVarer->Col() == 2) isgVarer->InplaceEditor()->setText(t);
                if (m_k.TekstHaandtering == 0 && m_k.BrugtStandardtekst) m_k.BrugtStandardtekst(t);
            }
        }
        return;
    }
    if (col == 1 && isgVarer->Cells(1, row) != m_celleVarenr) {
        slaaVareOp(row);
        return;
    }
    // A new quantity of an item with component lines may change theirs in proportion.
    const QString markoer = isgVarer->Cells(12, row).leftJustified(3, u' ');
    if (col == 4 && isgVarer->Cells(4, row) != m_celleAntal && markoer.at(1) >= u'2' && markoer.at(1) <= u'4') {
        const QString nyt = isgVarer->Cells(4, row);
        const QString gammelt = m_celleAntal;
        m_celleAntal = nyt;
        const QString prog = m_k.Ordre ? m_k.Ordre->Titel : QStringLiteral("Kvistborg");
        if (Stille || m_svarer.Besked(QStringLiteral("Varen indeholder en stykliste. Skal %1 opdatere antallet på "
                                                     "styklistens varer forholdsmæssigt?")
                                          .arg(prog),
                                      QStringLiteral("Antal"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            const auto tal = [](const QString& t) {
                double v = 0;
                return TryStrToFloat(NormalizeDecimalText(t.trimmed()), v) ? v : 0.0;
            };
            justerStyklisteAntal(isgVarer->Cells(1, row), row, tal(nyt), tal(gammelt));
        }
    }
    if (m_linjerAendret) {
        beregnLinje(row);
        BeregnTotaler();
    }
}

void TfrmFaktura::justerStyklisteAntal(const QString& ejer, int p, double nyt, double gammelt) {
    for (int r = p + 1; r < isgVarer->RowCount() && isgVarer->Cells(1, r) != ejer; ++r) {
        if (isgVarer->Cells(13, r) != ejer || isgVarer->Cells(12, r).startsWith(u'B')) continue;
        double antal = 1;
        const QString tekst = isgVarer->Cells(4, r).trimmed();
        if (!TryStrToFloat(NormalizeDecimalText(tekst), antal)) antal = 1;
        const QString foer = isgVarer->Cells(4, r);
        if (gammelt != 0) isgVarer->setCells(4, r, FloatToStr(antal * nyt / gammelt));
        beregnLinje(r);
        // A component with components of its own takes them along.
        const QString m = isgVarer->Cells(12, r).leftJustified(3, u' ');
        if (m.at(1) >= u'2' && m.at(1) <= u'4') {
            double f = 0;
            justerStyklisteAntal(isgVarer->Cells(1, r), r,
                                 TryStrToFloat(NormalizeDecimalText(isgVarer->Cells(4, r).trimmed()), f) ? f : 0.0,
                                 TryStrToFloat(NormalizeDecimalText(foer.trimmed()), f) ? f : 0.0);
        }
    }
    m_linjerAendret = true;
}

void TfrmFaktura::sletLinje(int r) {
    if (r < 1 || r >= isgVarer->RowCount()) return;
    // The line is not stored until OK, and Annuller brings it back: each question keeps the standard
    // box's "Ja" as its default.
    if (m_svarer.Besked(QStringLiteral("Slet linje %1?").arg(r), QStringLiteral("Slet linje"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString markoer = isgVarer->Cells(12, r).leftJustified(3, u' ');
    if (markoer.at(1) != u' ' && markoer.at(1) != u'1' &&
        m_svarer.Besked(QStringLiteral("Varen har en stykliste, som også vil blive slettet. Ønsker du at fortsætte?"),
                        QStringLiteral("Slet linje"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A component or text line of an item: the item's bill would lose it.
    if (!isgVarer->Cells(13, r).trimmed().isEmpty() &&
        m_svarer.Besked(QStringLiteral("Linjen er en del af en stykliste. Ønsker du at fortsætte?"),
                        QStringLiteral("Slet linje"), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    TLinjeRaekker alle = raekker();
    SletLinjeMedStykliste(alle, r - 1);
    isgVarer->HideEditor();
    saetRaekker(alle);
    isgVarer->setCurrentCellQuiet(1, std::min(r, isgVarer->RowCount() - 1));
    m_celleVarenr = isgVarer->Cells(1, isgVarer->Row());
    BeregnTotaler();
    // The line information tells of the line now current, not of the deleted one.
    VisLinjeInfo(isgVarer->Row());
    isgVarer->ShowEditor();
}

void TfrmFaktura::naesteCelle() {
    int col = isgVarer->Col() + 1;
    int row = isgVarer->Row();
    while (col < kFakturaKolonner && (fakturaKanIkkeIndtastes(col - 1) || isgVarer->ColWidths(col) < 0))
        ++col;
    if (col >= kFakturaKolonner) {
        col = 1;
        ++row;
        if (row >= isgVarer->RowCount()) {
            forladerCelle(isgVarer->Col(), isgVarer->Row());
            isgVarer->setRowCount(isgVarer->RowCount() + 1);
        }
    }
    isgVarer->FocusCell(col, row);
}

void TfrmFaktura::forrigeCelle() {
    int col = isgVarer->Col() - 1;
    int row = isgVarer->Row();
    while (col >= 1 && (fakturaKanIkkeIndtastes(col - 1) || isgVarer->ColWidths(col) < 0))
        --col;
    if (col < 1) {
        if (row <= 1) return;
        --row;
        col = 14; // the case column of the row above
    }
    isgVarer->FocusCell(col, row);
}

void TfrmFaktura::gridTast(int& key, Qt::KeyboardModifiers mods) {
    if (m_bogfoert) return;
    const int felt = isgVarer->Col() - 1;
    // The pick list takes the keys that move in it while it is open; a key with another modifier
    // than Shift closes it.
    const bool andreTaster = (mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && key != Qt::Key_Control &&
                             key != Qt::Key_Alt && key != Qt::Key_Meta && key != Qt::Key_AltGr;
    if (lstCelleliste->isVisible() && andreTaster) {
        lukCelleliste();
    } else if (lstCelleliste->isVisible()) {
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int n = lstCelleliste->count();
            int i = lstCelleliste->currentRow() + (key == Qt::Key_Down ? 1 : -1);
            if (i < 0) i = n - 1;
            if (i >= n) i = 0;
            lstCelleliste->setCurrentRow(i);
            // A standard text moved to is written into the cell.
            if (m_celleliste == 1 && lstCelleliste->currentItem()) {
                const QString t = lstCelleliste->currentItem()->text();
                isgVarer->setCells(2, isgVarer->Row(), t);
                if (isgVarer->InplaceEditor() && isgVarer->Col() == 2) isgVarer->InplaceEditor()->setText(t);
            }
            key = 0;
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            vaelgFraCelleliste();
            key = 0;
            return;
        }
        if (key == Qt::Key_Escape) {
            // A standard text written into the cell by the list gives way to the text it had.
            const int r = isgVarer->Row();
            if (m_celleliste == 1 && !lstCelleliste->findItems(isgVarer->Cells(2, r), Qt::MatchExactly).isEmpty()) {
                isgVarer->setCells(2, r, m_celleTekst);
                if (isgVarer->InplaceEditor() && isgVarer->Col() == 2) isgVarer->InplaceEditor()->setText(m_celleTekst);
            }
            lukCelleliste();
            key = 0;
            return;
        }
        if (felt != 1 && felt != 4) lukCelleliste();
    } else if (felt == 1 && m_k.AutoStdTekster && m_k.TekstHaandtering <= 1 &&
               !(mods & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && key > Qt::Key_Space && key < Qt::Key_Escape) {
        // A character typed in the text opens the standard texts (the character is typed too).
        VisCelleliste();
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods & Qt::ControlModifier)) {
        // Ctrl+Enter is the column's picker, as F9 is.
        key = 0;
        opdaterVaelg();
        if (actVaelg->isVisible()) VaelgICelle();
        return;
    }
    if (key == Qt::Key_F6) {
        key = 0;
        gentagFelt();
        return;
    }
    if (key == Qt::Key_F3) {
        key = 0;
        beregnUdtryk();
        return;
    }
    // Tab and the arrow keys step over the columns that cannot be entered: from the discount
    // straight to the case and back.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool tilbage = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        key = 0;
        if (tilbage) forrigeCelle();
        else naesteCelle();
        return;
    }
    if ((key == Qt::Key_Right || key == Qt::Key_Left) && !(mods & Qt::AltModifier)) {
        const QLineEdit* e = isgVarer->InplaceEditor();
        const bool alt = e && e->hasSelectedText() && e->selectedText() == e->text();
        const bool hoejre = key == Qt::Key_Right;
        const bool kant = !e || alt || (mods & Qt::ControlModifier) ||
                          (!e->hasSelectedText() && e->cursorPosition() == (hoejre ? e->text().size() : 0));
        if (kant && hoejre && felt == 6) {
            key = 0;
            isgVarer->FocusCell(14, isgVarer->Row());
            return;
        }
        if (kant && !hoejre && felt == 13) {
            key = 0;
            isgVarer->FocusCell(7, isgVarer->Row());
            return;
        }
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(mods & Qt::ControlModifier)) {
        naesteCelle();
        key = 0;
    } else if (key == Qt::Key_Down && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
               isgVarer->Row() == isgVarer->RowCount() - 1) {
        // Down on the last line appends a line, an empty one too (empty lines are not stored).
        forladerCelle(isgVarer->Col(), isgVarer->Row());
        isgVarer->setRowCount(isgVarer->RowCount() + 1);
        isgVarer->FocusCell(1, isgVarer->RowCount() - 1);
        key = 0;
    } else if (key == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        const int r = isgVarer->Row();
        key = 0;
        sletLinje(r);
    } else if (key == Qt::Key_Delete) {
        const int felt = isgVarer->Col() - 1;
        if (felt != 1 && felt != 4) m_linjerAendret = true;
    }
}

void TfrmFaktura::BeregnTotaler() {
    beregnTotaler(true);
}

QString TfrmFaktura::fakturaGraenseTekst() const {
    return txt::FakturaBeloebOverGraense().arg(FormatAmount(std::numeric_limits<qint64>::max()));
}

void TfrmFaktura::beregnTotaler(bool fortaelGraense) {
    // The grid's rows are read once; totals, margin, weight and volume all work on them.
    const TBilagsudkast u = udkast();
    TBilagstotaler t;
    try {
        t = u.Totaler();
    } catch (const KvistError&) {
        // Too large for a document: nothing is computed from it, and OK refuses it.
        if (!m_totalForStor && fortaelGraense && !Stille)
            m_svarer.Besked(fakturaGraenseTekst(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        m_totalForStor = true;
        m_linjerAendret = false;
        return;
    }
    m_totalForStor = false;
    m_netto = t.Netto.value();
    m_moms = t.Moms.value();
    m_brutto = t.Brutto.value();
    lblNetto->setText(FormatAmount(m_netto));
    lblMoms->setText(FormatAmount(m_moms));
    lblBrutto->setText(FormatAmount(m_brutto));
    beregnDaekningsbidrag(u);
    const TVaegtOgRumfang vr = u.VaegtOgRumfang();
    lblVaegt->setText(FormatFloat(vr.Vaegt, 3, true));
    lblRumfang->setText(FormatFloat(vr.Rumfang, 3, true));
    if (!m_bogfoert) lblSaldo->setText(lblBrutto->text());
    m_linjerAendret = false;
    visTalHele();
}

void TfrmFaktura::farvBjaelker() {
    // The main window's header-bar colour (the settings' colour scheme), graded from lighter at
    // the top; the text white on a dark bar, black on a light one; the shadow a shade darker
    // than the bar.
    const QColor farve =
        globals().FarveTekstbar.isValid() ? globals().FarveTekstbar : palette().color(QPalette::Button);
    const QColor tekst = farve.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    const auto bjaelke = [&](QWidget* w) {
        if (!w) return;
        w->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; background: qlineargradient(x1:0, y1:0, x2:0, "
                                        "y2:1, stop:0 %3, stop:1 %4); }")
                             .arg(w->objectName(), DarkenColor(farve, 10).name(), farve.lighter(140).name(),
                                  farve.name()));
    };
    const auto tekstfarve = [](QLabel* l, const QColor& c) {
        if (!l) return;
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    };
    bjaelke(txbVarebar);
    bjaelke(txbRykkerstatus);
    for (QLabel* l : {txbVarebar ? txbVarebar->findChild<QLabel*>(QStringLiteral("lblVarer")) : nullptr, lblMomsInfo,
                      lblVareInfo, txbRykkerstatus})
        tekstfarve(l, tekst);
    tekstfarve(lblVareInfoSkygge, DarkenColor(farve, 40));
}

void TfrmFaktura::VisLinjeInfo(int r) {
    if (r < 1 || r >= isgVarer->RowCount()) return;
    const QStringList l = raekke(r);
    QString navn = QStringLiteral("[Ingen konto valgt]");
    qint64 konto = 0;
    if (TryStrToInt64(l.value(2).trimmed(), konto) && m_k.Ordre && m_k.Ordre->Linjer.Kontoplanen)
        navn = KontoNavn(m_k.Ordre->Linjer.Kontoplanen->kontoNavne(), konto);
    QString margin;
    if ((m_art == 0 || m_art == 1 || m_art == 12) && ViserDaekningsbidrag() && isgRykker->isVisible()) {
        const bool advaret = m_kursAdvaret;
        m_kursAdvaret = true; // the missing rate is told by the totals
        const auto [netto, kost] = linjeSalgOgKost(l);
        m_kursAdvaret = advaret;
        if (netto > 0) {
            const double grad = double(netto - kost) * 100.0 / double(netto);
            margin = QStringLiteral("   Købspris: %1   Dækningsbidrag: %2   Dækningsgrad: %3%")
                         .arg(FormatAmount(kost), FormatAmount(netto - kost), QLocale().toString(grad, 'f', 1));
        }
    }
    // The account name gives way on a narrow bar; the line number and the figures stay whole.
    const QString foer = QStringLiteral("Linje %1  -  Kontonavn: ").arg(r);
    for (QLabel* l : {lblVareInfo, lblVareInfoSkygge})
        static_cast<TBjaelkeEtiket*>(l)->SaetTekst(foer + navn + margin, foer.size(), navn.size());
    givVarebjaelkenPlads();
    // The document's margin afresh beside the line's, so a new currency or rate counts at once;
    // a missing rate was told by the totals and is not told again on every move.
    beregnDaekningsbidrag(udkast(), false);
}

void TfrmFaktura::givVarebjaelkenPlads() {
    if (!isVisible() || !m_varebjaelke) return;
    // What the bar lacks once the fields have the width the scroll area gives them.
    const int mangler = m_varebjaelke->Mangler() - std::max(0, m_rulle->viewport()->width() - m_indhold->width());
    if (mangler <= 0) return;
    // As wide as the screen at most, moved left where the wider window would leave it, and never
    // narrower again than the figures need.
    const QScreen* s = screen();
    const int ramme = frameGeometry().width() - width();
    const QRect skaerm = s ? s->availableGeometry() : QRect(x(), y(), width() + mangler + ramme, height());
    const int bredde = std::max(width(), std::min(width() + mangler, skaerm.width() - ramme));
    setMinimumWidth(std::max(minimumWidth(), std::min(bredde, maximumWidth())));
    if (frameGeometry().left() + bredde + ramme > skaerm.right() + 1)
        move(std::max(skaerm.left(), skaerm.right() + 1 - bredde - ramme), pos().y());
    resize(bredde, height());
}

void TfrmFaktura::VisInklMoms(bool til) {
    // The amount column's width as the user left it, given to the column shown.
    const int bredde = int(RegIni().readInteger(kFakturaSektion, QStringLiteral("VareKol8"), standardbredde(8)));
    const int b = bredde > 0 ? bredde : standardbredde(8);
    isgVarer->setColWidths(9, til ? -1 : b);
    isgVarer->setColWidths(10, til ? b : -1);
    static_cast<TBjaelkeEtiket*>(lblMomsInfo)->SaetTekst(til ? QStringLiteral("Beløbskolonne inkl. moms") : QString());
    givVarebjaelkenPlads();
    if (actInklMoms->isChecked() != til) actInklMoms->setChecked(til);
    visTalHele();
}

void TfrmFaktura::gentagFelt() {
    // F6: the cell of the row above into the current cell.
    const int r = isgVarer->Row();
    const int c = isgVarer->Col();
    if (r <= 1 || isgVarer->RowCount() <= 2) return;
    isgVarer->setCells(c, r, isgVarer->Cells(c, r - 1));
    if (isgVarer->InplaceEditor()) isgVarer->InplaceEditor()->setText(isgVarer->Cells(c, r));
    m_linjerAendret = true;
}

void TfrmFaktura::beregnUdtryk() {
    // F3: a price typed as an expression ("100+25") is worked out, the line and totals follow.
    const int r = isgVarer->Row();
    if (isgVarer->Col() != 6) return;
    const QString tekst = isgVarer->Cells(6, r).trimmed();
    if (tekst.isEmpty()) return;
    const QString vaerdi = BeregnUdtryk(tekst);
    isgVarer->setCells(6, r, vaerdi);
    if (isgVarer->InplaceEditor()) isgVarer->InplaceEditor()->setText(vaerdi);
    beregnLinje(r);
    BeregnTotaler();
}

} // namespace kvist

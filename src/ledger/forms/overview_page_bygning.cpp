// Building the overview page: its actions, the pop-up menu of its list, the row of the account range,
// the period and the saved overviews, the list, the chart, the top-5 lists, today's figures and the
// VAT panel, and their wiring to the window's view choices.
#include "ledger/forms/overview_page.h"

#include <QAction>
#include <QActionGroup>
#include <QByteArray>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/controls/bar_chart.h"
#include "foundation/controls/display_controls.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/forms/vat_panel.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/flow_layout.h"
#include "platform/gui/list_view_helpers.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// A list header whose titles end in "…" where their column is narrower than them, rather than
// being cut at the column's edge.
class TForkortendeHoved : public QHeaderView {
public:
    explicit TForkortendeHoved(const QHeaderView& som, QWidget* foraelder)
        : QHeaderView(Qt::Horizontal, foraelder) {
        setDefaultAlignment(som.defaultAlignment());
        setStretchLastSection(som.stretchLastSection());
        setSectionsMovable(som.sectionsMovable());
        setSectionsClickable(som.sectionsClickable());
        setHighlightSections(som.highlightSections());
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const int margen = style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
        option->text =
            option->fontMetrics.elidedText(option->text, Qt::ElideRight, sectionSize(logicalIndex) - 2 * margen);
    }
};

QTreeWidget* lavListe(const char* navn, const QStringList& kolonner, QWidget* foraelder) {
    auto* l = new QTreeWidget(foraelder);
    l->setObjectName(QString::fromLatin1(navn));
    l->setHeader(new TForkortendeHoved(*l->header(), l));
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setHeaderLabels(kolonner);
    return l;
}

// A top-5 list under its header bar.
QTreeWidget* top5Liste(const char* navn, const char* bar, const QString& titel, QWidget* foraelder,
                       TPanelraekke* raekke) {
    auto* kolonne = new QWidget(foraelder);
    auto* v = new QVBoxLayout(kolonne);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* txb = new TTextBar(titel, kolonne);
    txb->setObjectName(QString::fromLatin1(bar));
    txb->SetMargenHorz(2);
    txb->setFixedHeight(txb->fontMetrics().height() + 4);
    v->addWidget(txb);
    QTreeWidget* l = lavListe(navn, {txt::Navn(), txt::Beloeb(), QString()}, kolonne);
    l->setColumnHidden(2, true); // the card number
    l->setColumnWidth(0, 140);    // the amount takes the rest
    v->addWidget(l);
    raekke->tilfoej(kolonne);
    return l;
}

// The "Luk" button of a panel's header: it takes the check mark off the panel's view choice.
QToolButton* lukKnap(const char* navn, QWidget* foraelder) {
    auto* luk = new QToolButton(foraelder);
    luk->setObjectName(QString::fromLatin1(navn));
    luk->setText(txt::Luk());
    luk->setAutoRaise(true);
    luk->setFocusPolicy(Qt::NoFocus);
    return luk;
}
} // namespace

TOverbliksside::TOverbliksside(const Kontoplan& kontoplan, RegnskabsEgenskaber& egenskaber,
                               const RegnskabsTilstand& tilstand,
                               const QStringList& kortListe, const TFakturaListe& salg, const TFakturaListe& koeb,
                               std::function<bool()> aaben, TOverbliksKroge kroge, QWidget* parent)
    : TSide(parent), m_kontoplan(kontoplan), m_egenskaber(egenskaber), m_tilstand(tilstand), m_kortListe(kortListe),
      m_salg(salg), m_koeb(koeb), m_aaben(std::move(aaben)), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("panOverblik"));
    // With every panel shown the page may need more than a low window has: the window keeps the
    // size it is given and the page scrolls (the window's pages lie in a scroll area).
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The bands stand as far apart as the page stands in from its edges: a low window has no
    // height to spare between them.
    layout->setSpacing(4);

    const auto handling = [this](const char* navn, const QString& tekst, const QKeySequence& tast,
                                 std::function<void()> udfoer) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        if (!tast.isEmpty()) a->setShortcut(tast);
        connect(a, &QAction::triggered, this, [this, udfoer = std::move(udfoer)] {
            udfoer();
            emit handlingerAendret();
        });
        return a;
    };
    actGemOS = handling("actGemOS", txt::GemOversigt(), QKeySequence(QStringLiteral("Shift+Ctrl+S")),
                        [this] { GemOversigtSom(); });
    actSletOS = handling("actSletOS", txt::SletOversigt(), {}, [this] { SletValgtOversigt(); });
    actOSMultiSelect = handling("actOSMultiSelect", txt::UdvaelgeKonti(),
                                QKeySequence(QStringLiteral("Alt+K")), [this] { VaelgFlereKonti(); });
    actDebet = handling("actDebet", txt::Debet(), {}, [this] { TegnSoejlediagram(true); });
    actKredit = handling("actKredit", txt::Kredit(), {}, [this] { TegnSoejlediagram(false); });
    actDebet->setCheckable(true);
    actKredit->setCheckable(true);
    // The bars show the debit or the credit side: one choice of two, marked as such.
    auto* side = new QActionGroup(this);
    side->setExclusive(true);
    side->addAction(actDebet);
    side->addAction(actKredit);
    actDebet->setChecked(true);

    opretTopraekke(layout);
    opretListeOgDiagram(layout);
    opretTop5(layout);
    opretTal(layout);
    opretMenu();
}

// The list's pop-up menu: the selected row's account card, or without a selection what the page
// does with its list.
void TOverbliksside::opretMenu() {
    popOversigt = new QMenu(this);
    popOversigt->setObjectName(QStringLiteral("popOversigt"));
    popVisMdKonto = popOversigt->addAction(txt::Kontokort());
    popVisMdKonto->setObjectName(QStringLiteral("popVisMdKonto"));
    connect(popVisMdKonto, &QAction::triggered, this, [this] { VisOversigtKontokort(); });
    popOversigt->addAction(actOSMultiSelect);
    popOversigt->addSeparator();
    popOversigt->addAction(actDebet);
    popOversigt->addAction(actKredit);
    popOversigt->addSeparator();
    popOversigt->addAction(actGemOS);
    popOversigt->addAction(actSletOS);

    lwMdOversigt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lwMdOversigt, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click on a row outside the selection selects that row first.
        if (QTreeWidgetItem* under = lwMdOversigt->itemAt(pos); under && !under->isSelected())
            lwMdOversigt->setCurrentItem(under);
        AabnMenu(pos);
    });
    connect(lwMdOversigt, &QTreeWidget::itemDoubleClicked, this, [this] { VisOversigtKontokort(); });
}

void TOverbliksside::opretTopraekke(QVBoxLayout* layout) {
    // The account range, the period and the saved overviews: a row that goes on to a second line in
    // a narrow window, each field with its caption and button kept together.
    auto* top = new TFlydendeRaekke;
    const auto gruppe = [this, top](const char* navn) {
        auto* g = new QWidget(this);
        g->setObjectName(QString::fromLatin1(navn));
        auto* h = new QHBoxLayout(g);
        h->setContentsMargins(0, 0, 0, 0);
        top->addWidget(g);
        return h;
    };
    auto felt = [this, &gruppe](const char* navn, const char* knapNavn, const QString& etiket, const QString& tip,
                                QLineEdit*& linje, QToolButton*& knap) {
        QHBoxLayout* raekke = gruppe(navn == QByteArray("txtStartKonto") ? "panStartKonto" : "panSlutKonto");
        auto* lbl = new TLabel3DBorder(etiket + u':', this);
        // A crowded row squeezes the fields, never the captions.
        lbl->setMinimumWidth(lbl->sizeHint().width());
        raekke->addWidget(lbl);
        linje = new QLineEdit(this);
        linje->setObjectName(QString::fromLatin1(navn));
        linje->setMaximumWidth(90);
        // The widest account number whole, however crowded the row.
        SaetMindstebreddeTil(linje, QStringLiteral("99999"));
        // Digits only: a typed letter never reaches the range.
        linje->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), linje));
        linje->installEventFilter(this);
        lbl->SetFocusControl(linje);
        raekke->addWidget(linje);
        knap = new QToolButton(this);
        knap->setObjectName(QString::fromLatin1(knapNavn));
        knap->setText(QStringLiteral("..."));
        knap->setToolTip(tip);
        raekke->addWidget(knap);
    };
    felt("txtStartKonto", "btnStartKonto", txt::Startkonto(), txt::VaelgStartkonto(), txtStartKonto, btnStartKonto);
    felt("txtSlutKonto", "btnSlutKonto", txt::Slutkonto(), txt::VaelgSlutkonto(), txtSlutKonto, btnSlutKonto);
    connect(btnStartKonto, &QToolButton::clicked, this, [this] { vaelgKontoTilFelt(txtStartKonto); });
    connect(btnSlutKonto, &QToolButton::clicked, this, [this] { vaelgKontoTilFelt(txtSlutKonto); });
    for (QLineEdit* f : {txtStartKonto, txtSlutKonto}) {
        connect(f, &QLineEdit::textEdited, this, [this] {
            m_valgteKonti.clear();
            opdaterGemOversigt();
        });
        connect(f, &QLineEdit::returnPressed, this, [this] { OpdaterOversigt(); });
    }
    auto* multi = new QToolButton(this);
    multi->setObjectName(QStringLiteral("btnOSMultiSelect"));
    multi->setDefaultAction(actOSMultiSelect);
    top->addWidget(multi);

    cmbPeriode = new QComboBox(this);
    cmbPeriode->setObjectName(QStringLiteral("cmbPeriode"));
    cmbPeriode->addItems(OversigtPeriodeNavne());
    connect(cmbPeriode, &QComboBox::activated, this, [this] { OpdaterOversigt(); });
    top->addWidget(cmbPeriode);

    QHBoxLayout* gemte = gruppe("panGemteOversigter");
    cmbMdOversigt = new QComboBox(this);
    cmbMdOversigt->setObjectName(QStringLiteral("cmbMdOversigt"));
    cmbMdOversigt->setMinimumWidth(140);
    connect(cmbMdOversigt, &QComboBox::activated, this, [this] {
        VaelgGemtOversigt();
        emit handlingerAendret();
    });
    gemte->addWidget(cmbMdOversigt);
    for (QAction* a : {actGemOS, actSletOS}) {
        auto* k = new QToolButton(this);
        k->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
        k->setDefaultAction(a);
        gemte->addWidget(k);
    }
    layout->addLayout(top);
}

void TOverbliksside::opretListeOgDiagram(QVBoxLayout* layout) {
    // The list over the chart; hiding the chart leaves the list the whole height.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splOverblik"));
    splOverblik = split;
    split->setChildrenCollapsible(false);
    lwMdOversigt = lavListe("lwMdOversigt", {}, split);
    lwMdOversigt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwMdOversigt->header()->setSectionsClickable(true);
    lwMdOversigt->header()->setSortIndicatorShown(false);
    connect(lwMdOversigt->header(), &QHeaderView::sectionClicked, this, [this](int k) { SorterEfterKolonne(k); });
    connect(lwMdOversigt, &QTreeWidget::itemSelectionChanged, this, [this] {
        emit infolinjeAendret();
        emit handlingerAendret();
    });
    // The tip of a row: its number, a blank and the account's name.
    connect(lwMdOversigt, &QTreeWidget::itemEntered, this,
            [](QTreeWidgetItem* it, int) { it->setToolTip(0, it->text(0) + u' ' + it->text(1)); });
    lwMdOversigt->setMouseTracking(true);
    lwMdOversigt->installEventFilter(this);
    split->addWidget(lwMdOversigt);
    // A low window leaves the list its header and a row above its horizontal scroll bar (the
    // month and week columns are wider than the window), so the chart below keeps its least
    // height; the rest of the list scrolls.
    lwMdOversigt->setMinimumHeight(
        lwMdOversigt->header()->sizeHint().height() + fontMetrics().height() + 4 +
        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lwMdOversigt->horizontalScrollBar()) +
        2 * lwMdOversigt->frameWidth());

    panDiagram = new QWidget(split);
    panDiagram->setObjectName(QStringLiteral("panDiagram"));
    auto* dv = new QVBoxLayout(panDiagram);
    dv->setContentsMargins(0, 0, 0, 0);
    dv->setSpacing(0);
    auto* bar = new QHBoxLayout;
    txbSoejle = new TTextBar(txt::ActSoejlediagram(), panDiagram);
    txbSoejle->setObjectName(QStringLiteral("txbSoejle"));
    txbSoejle->SetMargenHorz(2);
    txbSoejle->SetVerticalAlign(TVerticalAlign::vaCenter);
    txbSoejle->setMinimumHeight(fontMetrics().height() + 6);
    bar->addWidget(txbSoejle, 1);
    optDebet = new QRadioButton(txt::Debet(), panDiagram);
    optDebet->setObjectName(QStringLiteral("optDebet"));
    optKredit = new QRadioButton(txt::Kredit(), panDiagram);
    optKredit->setObjectName(QStringLiteral("optKredit"));
    optDebet->setChecked(true);
    connect(optDebet, &QRadioButton::clicked, this, [this] { TegnSoejlediagram(true); });
    connect(optKredit, &QRadioButton::clicked, this, [this] { TegnSoejlediagram(false); });
    bar->addWidget(optDebet);
    bar->addWidget(optKredit);
    btnLukDiagram = lukKnap("btnLukDiagram", panDiagram);
    bar->addWidget(btnLukDiagram);
    dv->addLayout(bar);
    schMdOversigt = new TSChart(panDiagram);
    schMdOversigt->setObjectName(QStringLiteral("schMdOversigt"));
    schMdOversigt->SetBarColor(QColor(120, 140, 180));
    schMdOversigt->SetBarBorders(true);
    // A low window takes the chart down to a readable plot over its month names, its title gone,
    // only once the month list is down to a row and the top-5 lists to their least places; the
    // plot itself never gives way (lower still, the page scrolls). Otherwise the chart's panel has
    // the height the user dragged it to ("DiagramHoejde"), else its share (anvendDiagramHoejde,
    // tilpasTop5Plads). Its least height follows its bar captions (TegnSoejlediagram).
    schMdOversigt->setMinimumHeight(schMdOversigt->LaesbarHoejde());
    dv->addWidget(schMdOversigt, 1);
    panDiagram->installEventFilter(this);
    split->addWidget(panDiagram);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // The chart keeps its height as the window changes size (what the list leaves, up to it),
    // until the user drags the splitter to another.
    split->installEventFilter(this);
    connect(split, &QSplitter::splitterMoved, this, [this] {
        if (!m_saetterDiagram) m_diagramHoejde = splOverblik->sizes().value(1);
    });
    layout->addWidget(split, 1);
}

void TOverbliksside::opretTop5(QVBoxLayout* layout) {
    // The four top-5 lists.
    panTop5 = new QWidget(this);
    panTop5->setObjectName(QStringLiteral("panTop5"));
    auto* t5 = new QHBoxLayout(panTop5);
    t5->setContentsMargins(0, 0, 0, 0);
    // The four share the width evenly; a narrow window takes them two and two, their figures whole.
    m_top5Linjer = new TPanelraekke;
    lwTopSalg = top5Liste("lwTopSalg", "txbSalg", txt::SalgTop5(), panTop5, m_top5Linjer);
    lwTopKoeb = top5Liste("lwTopKoeb", "txbKoeb", txt::KoebTop5(), panTop5, m_top5Linjer);
    lwTopTilgode = top5Liste("lwTopTilgode", "txbTilgode", txt::TilgodeTop5(), panTop5, m_top5Linjer);
    lwTopGaeld = top5Liste("lwTopGaeld", "txbGaeld", txt::GaeldTop5(), panTop5, m_top5Linjer);
    t5->addLayout(m_top5Linjer, 1);
    panTop5->installEventFilter(this);
    btnLukTop5 = lukKnap("btnLukTop5", panTop5);
    t5->addWidget(btnLukTop5, 0, Qt::AlignTop);
    for (QTreeWidget* l : {lwTopSalg, lwTopKoeb, lwTopTilgode, lwTopGaeld}) {
        m_navnebredde.insert(l, l->columnWidth(0));
        connect(l->header(), &QHeaderView::sectionResized, this, [this, l](int k, int, int ny) {
            if (k == 0 && !m_tilpasser) m_navnebredde.insert(l, ny);
        });
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        connect(l, &QTreeWidget::itemSelectionChanged, this, [this] {
            emit infolinjeAendret();
            emit handlingerAendret();
        });
        connect(l, &QTreeWidget::itemDoubleClicked, this, [this, l] {
            if (m_aaben && m_aaben()) visTop5Konto(l);
        });
    }
    tilpasTop5Hoejde();
    layout->addWidget(panTop5);
}

void TOverbliksside::opretTal(QVBoxLayout* layout) {
    // The VAT panel and today's figures.
    panTal = new QWidget(this);
    panTal->setObjectName(QStringLiteral("panTal"));
    // Today's figures beside the VAT panel, or above it where the window is too narrow for both.
    auto* tal = new TPanelraekke(panTal);
    auto* dagens = new QWidget(panTal);
    auto* dl = new QVBoxLayout(dagens);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(0);
    auto* txbDivTal = new TTextBar(txt::DagensTal(), dagens);
    txbDivTal->setObjectName(QStringLiteral("txbDivTal"));
    txbDivTal->SetMargenHorz(2);
    txbDivTal->setFixedHeight(fontMetrics().height() + 4);
    auto* talBar = new QHBoxLayout;
    talBar->setContentsMargins(0, 0, 0, 0);
    talBar->addWidget(txbDivTal, 1);
    btnLukTal = lukKnap("btnLukTal", dagens);
    btnLukTal->setFixedHeight(txbDivTal->height());
    talBar->addWidget(btnLukTal);
    dl->addLayout(talBar);
    lwDagensTal = lavListe("lwDagensTal", {txt::Aktivitet(), txt::IDag(), txt::BeloebLille(), txt::IGaar(),
                                           txt::BeloebLille()},
                           dagens);
    lwDagensTal->setMaximumHeight(fontMetrics().height() * 8);
    // The counts and amounts start as wide as their titles and widen with their figures, leaving
    // the activities' captions their room.
    for (int k = 1; k < lwDagensTal->columnCount(); ++k)
        lwDagensTal->setColumnWidth(k, TitelbreddeTil(lwDagensTal->header(), lwDagensTal->headerItem()->text(k)));
    m_navnebredde.insert(lwDagensTal, lwDagensTal->columnWidth(0));
    connect(lwDagensTal->header(), &QHeaderView::sectionResized, this, [this](int k, int, int ny) {
        if (k == 0 && !m_tilpasser) m_navnebredde.insert(lwDagensTal, ny);
    });
    lwDagensTal->installEventFilter(this);
    lwDagensTal->viewport()->installEventFilter(this);
    dl->addWidget(lwDagensTal);
    tal->tilfoej(dagens, 3);
    // The VAT panel: the period, the next settlement date and the state of the VAT accounts.
    panMoms = new TMomsPanel(m_egenskaber, m_tilstand, m_kontoplan, m_aaben, panTal);
    tal->tilfoej(panMoms, 2);
    layout->addWidget(panTal);
}

void TOverbliksside::BrugVisninger(QAction* diagram, QAction* tal, QAction* top5, QAction* tomme) {
    m_actDiagram = diagram;
    m_actTal = tal;
    m_actTop5 = top5;
    m_actTomme = tomme;
    const auto vis = [this](QAction* a, QWidget* panel, bool fyld) {
        if (!a) return;
        // The panel's own "Luk" turns its choice over, as the menu does.
        const QString luk = panel == panDiagram ? QStringLiteral("btnLukDiagram")
                            : panel == panTal   ? QStringLiteral("btnLukTal")
                                                : QStringLiteral("btnLukTop5");
        if (auto* knap = panel->findChild<QToolButton*>(luk))
            connect(knap, &QToolButton::clicked, a, &QAction::trigger);
        panel->setVisible(a->isChecked());
        connect(a, &QAction::toggled, panel, [this, panel, fyld](bool paa) {
            panel->setVisible(paa);
            if (paa && fyld && m_aaben && m_aaben()) OpdaterOverbliksPaneler();
        });
    };
    vis(diagram, panDiagram, false);
    vis(tal, panTal, true);
    vis(top5, panTop5, true);
    if (tomme) popOversigt->insertAction(popOversigt->actions().value(2), tomme);
    if (tomme)
        connect(tomme, &QAction::triggered, this, [this] {
            if (m_aaben && m_aaben()) OpdaterOversigt();
        });
}

} // namespace kvist

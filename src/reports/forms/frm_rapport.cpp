/*
 * Shows one report in a modal dialog, its header lines in an upper list and its body lines in a
 * lower one, with menus, tool bar and panels that follow the report's kind number. The window
 * copies its controls into the choices of m_rapport, lets that object build, and puts the
 * resulting lines into the two lists. Commands rebuild at once, while edits of a date or the
 * interval wait for a one-second timer. Printing and PDF take their lines from the lists, so page
 * breaks put in by hand come along; saving to a file is left to m_rapport itself. Kind, choices
 * and period must be in place before the first build.
 */
#include "reports/forms/frm_rapport.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/controls/date_controls.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "platform/gui/access_keys.h"
#include "platform/gui/date_key.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"
#include "layouts/render.h"
#include "platform/reg_ini.h"
#include "reports/accounts_cover.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/printout_columns.h"
#include "reports/report_kinds.h"
#include "reports/report_texts.h"
#include "reports/results_balance_texts.h"
#include "reports/print_dialog_texts.h"
#include "reports/report_window_texts.h"

namespace kvist {

namespace {

// The settings section shared by the window's place and its remembered choices. VisRapport reads
// the same section through the literal "Start", so the two must stay equal.
const QString kRapportStart = QStringLiteral("Start");

// A body line is as high as the font plus two fifths of it.
class RapportLinjeHoejde : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Whole-number arithmetic: a font height of 16 gives 16 + 32 / 5 = 22. The height depends
        // on the font alone, which is what lets the lists use uniform item sizes.
        const int h = QFontMetrics(option.font).height();
        s.setHeight(h + (2 * h) / 5);
        return s;
    }
};

// Reads the rows as shown, top to bottom, so page breaks and blank lines put in by hand are part
// of what is printed.
QStringList rapportListeLinjer(const QListWidget* l) {
    QStringList ud;
    ud.reserve(l->count());
    for (int i = 0; i < l->count(); ++i) ud << l->item(i)->text();
    return ud;
}

bool rapportArtI(int art, std::initializer_list<int> arter) {
    for (int a : arter)
        if (a == art) return true;
    return false;
}

// Decides two things that must agree: whether the period controls are shown, and whether a rebuild
// writes the period into the caption.
bool rapportHarPeriode(int art) {
    return (art >= 4 && art <= 9) || rapportArtI(art, {13, 28, 30, 37});
}

QDate rapportFoersteIMaaned(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

// The window's place among the program's start settings ("VisLeft", "VisTop", ...).
TVinduesplads rapportPlads() {
    // Default size 630 x 440 at position 5, 5. Loading and storing both go through this function,
    // so they use the same keys.
    TVinduesplads p{kRapportStart, QSize(630, 440), 5, 5, QSize(100, 100)};
    SaetPladsNoegler(p, QStringLiteral("Vis"), true, true);
    return p;
}

} // namespace

// The order matters: the timer is the context object of connections made in opretKontroller, and
// the actions must exist before the menus and the tool bar take them in. The access keys come
// last, when the menus have their entries.
TfrmRapport::TfrmRapport(QWidget* parent, TRapportKroge kroge) : QDialog(parent), m_kroge(std::move(kroge)) {
    setObjectName(QStringLiteral("frmRapport"));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    timDatoAendring = navngiv(new QTimer(this), "timDatoAendring");
    timDatoAendring->setInterval(1000);
    // Single shot, so a pause after an edit gives one rebuild and not a repeated one.
    timDatoAendring->setSingleShot(true);
    connect(timDatoAendring, &QTimer::timeout, this, &TfrmRapport::opbygFraHandling);

    opretHandlinger();
    opretKontroller();
    // Every entry of the window's menus gets an access key of its own while its menu is shown.
    for (QMenu* m : findChildren<QMenu*>())
        GivAdgangstaster(m);
}

TfrmRapport::~TfrmRapport() = default;

QAction* TfrmRapport::handling(const char* navn, const QString& tekst, const QKeySequence& genvej) {
    return vindueshandling(this, navn, tekst, genvej);
}

// Creates the commands and connects them. It also decides, from the hooks and the mail service,
// which optional commands are visible; opretKontroller reads that visibility when it hides empty
// menus.
void TfrmRapport::opretHandlinger() {
    actUdskriv = handling("actUdskriv", txt::ActUdskriv(), QKeySequence(QStringLiteral("Ctrl+P")));
    actGemIFil = handling("actGemIFil", txt::GemIFilHandling(), QKeySequence(QStringLiteral("Ctrl+S")));
    actLavSomPdf = handling("actLavSomPdf", txt::LavSomPdf());
    actSkrivTilFil = handling("actSkrivTilFil", txt::SkrivTilFilHandling());
    actSendSomPDF = handling("actSendSomPDF", txt::SendSomPdf());
    actSendSomKommasepareret = handling("actSendSomKommasepareret", txt::SendSomFil());
    actKolBredder = handling("actKolBredder", txt::KolonnebredderHandling());
    actIndstilPrinter = handling("actIndstilPrinter", txt::IndstilPrinter());
    actFont = handling("actFont", txt::SkrifttypeVedUdskrift());
    actLuk = handling("actLuk", txt::Luk(), QKeySequence(Qt::Key_Escape));
    actSideskift = handling("actSideskift", txt::ManueltSideskift());
    actIndsaetTomLinie = handling("actIndsaetTomLinie", txt::IndsaetTomLinie(), QKeySequence(Qt::Key_Insert));
    actSletTomLinie = handling("actSletTomLinie", txt::SletTomLinie(), QKeySequence(Qt::Key_Delete));
    actVisTomme = handling("actVisTomme", txt::VisTommePoster());
    actVisSumkonti = handling("actVisSumkonti", txt::VisSumkonti());
    actVisBev = handling("actVisBev", txt::VisBevaegelse());
    actAkkumuleret = handling("actAkkumuleret", txt::Akkumuleret());
    actOpdater = handling("actOpdater", txt::ActOpdater(), QKeySequence(Qt::Key_F5));
    actHelePerioden = handling("actHelePerioden", txt::HelePerioden(), QKeySequence(Qt::Key_F7));
    actTilbage = handling("actTilbage", txt::EnMaanedTilbage(), QKeySequence(Qt::ALT | Qt::Key_Left));
    actFrem = handling("actFrem", txt::EnMaanedFrem(), QKeySequence(Qt::ALT | Qt::Key_Right));
    actResultatTil = handling("actResultatTil", txt::OverfoerResultatTil());
    actResultatTil->setToolTip(txt::VaelgResultatkonto());
    mnuKartotek = handling("mnuKartotek", txt::RapportKartotek());
    actHjaelp = handling("actHjaelp", txt::RapportHjaelp());

    for (QAction* a : {actVisTomme, actVisSumkonti, actVisBev, actAkkumuleret}) a->setCheckable(true);
    actVisTomme->setChecked(true);
    actVisSumkonti->setChecked(true);
    actVisBev->setChecked(true);

    // The months: Alt+1 .. Alt+9, Alt+0 for October, Ctrl+Alt+1 and Ctrl+Alt+2 for November and December.
    static const char* const maanedNavne[] = {"actJan", "actFeb", "actMar", "actApr", "actMaj", "actJun",
                                              "actJul", "actAug", "actSep", "actOkt", "actNov", "actDec"};
    for (int m = 1; m <= 12; ++m) {
        // For m = 10 the key is Alt+0; for m = 11 the digit is 11 - 10 = 1, giving Ctrl+Alt+1,
        // which does not collide with Alt+1 for January.
        const QKeySequence genvej = m <= 9    ? QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + m))
                                    : m == 10 ? QKeySequence(Qt::ALT | Qt::Key_0)
                                              : QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_0 + m - 10));
        QAction* a = handling(maanedNavne[m - 1], MaanedsNavne().value(m - 1), genvej);
        connect(a, &QAction::triggered, this, [this, m] { vaelgMaaned(m); });
        // The order of this list is relied on: indices 0 to 11 are the months, 12 to 15 the
        // quarters, 16 and 17 the half years. The menus cut it at 12 to put a separator after
        // December.
        m_periodeHandlinger << a;
    }
    for (int k = 1; k <= 4; ++k) {
        const QByteArray navn = "actKvar" + QByteArray::number(k);
        QAction* a = handling(navn.constData(), txt::KvartalNr().arg(k),
                              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key(Qt::Key_0 + k)));
        // k is captured by value, since the loop variable is gone when the action is triggered.
        connect(a, &QAction::triggered, this, [this, k] { vaelgKvartal(k); });
        m_periodeHandlinger << a;
    }
    for (int h = 1; h <= 2; ++h) {
        const QByteArray navn = "actHalv" + QByteArray::number(h);
        QAction* a = handling(navn.constData(), txt::HalvaarNr().arg(h),
                              QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key(Qt::Key_0 + h)));
        connect(a, &QAction::triggered, this, [this, h] { vaelgHalvaar(h); });
        m_periodeHandlinger << a;
    }

    // GemRapportIFil lets a KvistError through to its caller. It has to be caught here, because an
    // exception must not travel out of a slot into Qt's event loop.
    connect(actGemIFil, &QAction::triggered, this, [this] {
        try {
            GemRapportIFil();
        } catch (const KvistError& e) {
            visFejl(e.message());
        }
    });
    connect(actSendSomKommasepareret, &QAction::triggered, this, &TfrmRapport::sendSomFil);
    connect(actSendSomPDF, &QAction::triggered, this, &TfrmRapport::sendSomPdf);
    connect(actUdskriv, &QAction::triggered, this, &TfrmRapport::udskriv);
    connect(actLavSomPdf, &QAction::triggered, this, &TfrmRapport::lavSomPdf);
    connect(actSkrivTilFil, &QAction::triggered, this, &TfrmRapport::skrivTilFil);
    connect(actKolBredder, &QAction::triggered, this, &TfrmRapport::kolonnebredder);
    connect(actLuk, &QAction::triggered, this, &QDialog::reject);
    connect(actSideskift, &QAction::triggered, this,
            [this] { indsaetFoerValgt(QString::fromLatin1(kManueltSideskift)); });
    connect(actIndsaetTomLinie, &QAction::triggered, this, [this] { indsaetFoerValgt(QString()); });
    connect(actSletTomLinie, &QAction::triggered, this, &TfrmRapport::sletTomLinie);
    // Connected to triggered and not to toggled: setChecked from code does not emit triggered, so
    // SaetStart and VisRapport can set the check marks without starting a build.
    for (QAction* a : {actVisTomme, actVisSumkonti, actVisBev, actAkkumuleret, actOpdater})
        connect(a, &QAction::triggered, this, &TfrmRapport::opbygFraHandling);
    connect(actHelePerioden, &QAction::triggered, this, &TfrmRapport::helePerioden);
    connect(actTilbage, &QAction::triggered, this, &TfrmRapport::maanedTilbage);
    connect(actFrem, &QAction::triggered, this, &TfrmRapport::maanedFrem);
    connect(actResultatTil, &QAction::triggered, this, &TfrmRapport::resultatTil);
    connect(mnuKartotek, &QAction::triggered, this, [this] {
        m_kroge.Kartotek(this); // shown only when it is set
    });
    connect(actIndstilPrinter, &QAction::triggered, this, [this] { IndstilPrinter(this); });
    // A new print font restyles the lists at once.
    connect(actFont, &QAction::triggered, this, [this] {
        // The font is restyled without a rebuild; the row texts stay as they are.
        if (VaelgUdskriftsskrift(this)) brugUdskriftsskrift();
    });
    connect(actHjaelp, &QAction::triggered, this, [this] {
        m_kroge.Hjaelp(); // shown only when it is set
    });

    // Mail needs the program's mail client, which the main window gives.
    const bool mail = bool(UdskriftTjenester().SendEmail);
    actSendSomPDF->setVisible(mail);
    actSendSomKommasepareret->setVisible(mail);
    // The handlers of these commands call their hooks without testing them, so hiding the command
    // is what keeps an unset hook from being called.
    mnuKartotek->setVisible(bool(m_kroge.Kartotek));
    actResultatTil->setVisible(bool(m_kroge.VaelgResultatkonto));
    actHjaelp->setVisible(bool(m_kroge.Hjaelp));
    SaetHints(actions());
}

// Builds the window from top to bottom: menu bar, tool bar, a row of option panels, the two lists
// in a splitter, and the status bar. The panels are all created here and shown or hidden later by
// kind.
void TfrmRapport::opretKontroller() {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* menu = navngiv(new QMenuBar(this), "mnuRapport");
    QMenu* filer = menu->addMenu(txt::RapportMenuFiler());
    filer->setObjectName(QStringLiteral("mnuFiler"));
    filer->addActions({actUdskriv, actGemIFil, actLavSomPdf, actSkrivTilFil});
    mnuSend = navngiv(filer->addMenu(txt::SendPaaEmail()), "mnuSend");
    mnuSend->addActions({actSendSomPDF, actSendSomKommasepareret});
    // A submenu has no visibility of its own in its parent menu; its menuAction carries it. With
    // both mail commands hidden the submenu goes too.
    mnuSend->menuAction()->setVisible(actSendSomKommasepareret->isVisible() || actSendSomPDF->isVisible());
    filer->addSeparator();
    filer->addActions({actKolBredder, actIndstilPrinter, actFont});
    filer->addSeparator();
    filer->addAction(actLuk);
    QMenu* rediger = menu->addMenu(txt::RapportMenuRediger());
    rediger->setObjectName(QStringLiteral("mnuRediger"));
    rediger->addActions({actSideskift, actIndsaetTomLinie, actSletTomLinie});
    QMenu* vis = menu->addMenu(txt::RapportMenuVis());
    vis->setObjectName(QStringLiteral("mnuVis"));
    vis->addActions({actOpdater, actHelePerioden, actTilbage, actFrem});
    mnuPeriode = navngiv(vis->addMenu(txt::PeriodeHint()), "mnuPeriode");
    mnuPeriode->addActions(m_periodeHandlinger.mid(0, 12));
    mnuPeriode->addSeparator();
    mnuPeriode->addActions(m_periodeHandlinger.mid(12));
    vis->addSeparator();
    vis->addActions({actVisTomme, actVisSumkonti, actVisBev, actAkkumuleret});
    vis->addSeparator();
    vis->addActions({actResultatTil, mnuKartotek});
    QMenu* hjaelp = menu->addMenu(txt::RapportHjaelp());
    hjaelp->setObjectName(QStringLiteral("mnuHjaelp"));
    hjaelp->addAction(actHjaelp);
    hjaelp->menuAction()->setVisible(actHjaelp->isVisible());
    l->setMenuBar(menu);

    m_vaerktoej = navngiv(new QToolBar(this), "panVaerktoej");
    m_vaerktoej->addActions({actUdskriv, actGemIFil, actLavSomPdf});
    // The separators are given object names because visKontrollerForArt finds them by name when it
    // hides the group that follows.
    m_vaerktoej->addSeparator()->setObjectName(QStringLiteral("sepOpdater"));
    m_vaerktoej->addAction(actOpdater);
    m_vaerktoej->addSeparator()->setObjectName(QStringLiteral("sepPeriode"));
    m_vaerktoej->addActions({actTilbage, actFrem, actHelePerioden});
    btnPeriode = navngiv(new QToolButton(m_vaerktoej), "btnPeriode");
    btnPeriode->setText(txt::PeriodeHint());
    btnPeriode->setToolTip(txt::PeriodeHint());
    btnPeriode->setPopupMode(QToolButton::InstantPopup);
    popPeriode = navngiv(new QMenu(btnPeriode), "popPeriode");
    popPeriode->addActions(m_periodeHandlinger.mid(0, 12));
    popPeriode->addSeparator();
    popPeriode->addActions(m_periodeHandlinger.mid(12));
    btnPeriode->setMenu(popPeriode);
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so
    // that action gets a name of its own to be found by.
    m_vaerktoej->addWidget(btnPeriode)->setObjectName(QStringLiteral("btnPeriodeHandling"));
    m_vaerktoej->addSeparator()->setObjectName(QStringLiteral("sepVisTomme"));
    m_vaerktoej->addActions({actVisTomme, actVisSumkonti, actVisBev, actAkkumuleret});
    l->addWidget(m_vaerktoej);

    auto* paneler = new QWidget(this);
    auto* pl = new QHBoxLayout(paneler);
    pl->setContentsMargins(4, 2, 4, 2);
    // Returns the layout for adding controls; the caller gets the panel itself back through
    // parentWidget().
    auto nytPanel = [&](const char* navn) {
        auto* p = navngiv(new QWidget(paneler), navn);
        auto* hl = new QHBoxLayout(p);
        hl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(p);
        return hl;
    };
    auto nyDato = [this](const char* navn) {
        auto* d = navngiv(new TDatoFelt(this), navn);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        d->setCalendarPopup(true);
        // Starting a running QTimer begins its interval anew. Three edits within a second
        // therefore give one rebuild, one second after the last of them.
        connect(d, &QDateEdit::dateChanged, timDatoAendring, [this] { timDatoAendring->start(); });
        return d;
    };
    QHBoxLayout* hl = nytPanel("panPeriode");
    panPeriode = hl->parentWidget();
    dtpFra = nyDato("dtpFra");
    dtpTil = nyDato("dtpTil");
    hl->addWidget(dtpFra);
    hl->addWidget(new QLabel(QStringLiteral("-"), panPeriode));
    hl->addWidget(dtpTil);

    hl = nytPanel("panAlder");
    panAlder = hl->parentWidget();
    lblDato = navngiv(new QLabel(panAlder), "lblDato");
    dtpDato = nyDato("dtpDato");
    lblInterval = navngiv(new QLabel(txt::IntervalEtiket(), panAlder), "lblInterval");
    updInterval = navngiv(new QSpinBox(panAlder), "updInterval");
    // Days per interval of the aged lists, 0 to 100.
    updInterval->setRange(0, 100);
    updInterval->setValue(10);
    connect(updInterval, &QSpinBox::valueChanged, timDatoAendring, [this] { timDatoAendring->start(); });
    for (QWidget* w : std::initializer_list<QWidget*>{lblDato, dtpDato, lblInterval, updInterval}) hl->addWidget(w);

    hl = nytPanel("panAfd");
    panAfd = hl->parentWidget();
    lblAfd = navngiv(new QLabel(txt::AfdelingEtiket(), panAfd), "lblAfd");
    cmbAfd = navngiv(new QComboBox(panAfd), "cmbAfd");
    // The blank row at index 0 means that nothing is chosen. SaetAfdelinger puts it back each time
    // it refills the box.
    cmbAfd->addItem(QString());
    lblAfd->setBuddy(cmbAfd);
    hl->addWidget(lblAfd);
    hl->addWidget(cmbAfd);
    // activated comes from the user's choice and not from code, so filling the box or setting its
    // index does not cause a rebuild.
    connect(cmbAfd, &QComboBox::activated, this, &TfrmRapport::opbygFraHandling);

    hl = nytPanel("panSag");
    panSag = hl->parentWidget();
    cmbSag = navngiv(new QComboBox(panSag), "cmbSag");
    cmbSag->addItem(QString());
    hl->addWidget(new QLabel(txt::SagEtiket(), panSag));
    hl->addWidget(cmbSag);
    connect(cmbSag, &QComboBox::activated, this, &TfrmRapport::opbygFraHandling);

    hl = nytPanel("panAarsregnskab");
    panAarsregnskab = hl->parentWidget();
    txtResultatTil = navngiv(new QLineEdit(panAarsregnskab), "txtResultatTil");
    txtResultatTil->setReadOnly(true);
    auto* btnVaelgkonto = navngiv(new QToolButton(panAarsregnskab), "btnVaelgkonto");
    // The button takes text, tool tip and enabled state from the action and triggers it, so menu
    // and button run the same handler.
    btnVaelgkonto->setDefaultAction(actResultatTil);
    hl->addWidget(new QLabel(txt::ResultatkontoEtiket(), panAarsregnskab));
    hl->addWidget(txtResultatTil);
    hl->addWidget(btnVaelgkonto);
    hl = nytPanel("panDesign");
    panDesign = hl->parentWidget();
    cmbDesign = navngiv(new QComboBox(panDesign), "cmbDesign");
    hl->addWidget(new QLabel(txt::ForsidedesignEtiket(), panDesign));
    hl->addWidget(cmbDesign);
    pl->addStretch(1);
    l->addWidget(paneler);

    m_deler = navngiv(new QSplitter(Qt::Vertical, this), "splRapport");
    m_deler->setChildrenCollapsible(false);
    lbHoved = navngiv(new QListWidget(m_deler), "lbHoved");
    lbVis = navngiv(new QListWidget(m_deler), "lbVis");
    for (QListWidget* liste : {lbHoved, lbVis}) {
        liste->setFont(LaesUdskriftsskrift(RegIni()).Skrift);
        liste->setUniformItemSizes(true);
        // setItemDelegate does not take ownership. The list as parent frees the delegate.
        liste->setItemDelegate(new RapportLinjeHoejde(liste));
        m_deler->addWidget(liste);
    }
    // The same 50 is the lower limit when the stored height is read and the threshold for storing
    // it; change them together.
    lbHoved->setMinimumHeight(50);
    // Index 1 is lbVis: extra height goes to the body while the header keeps its size.
    m_deler->setStretchFactor(1, 1);
    l->addWidget(m_deler, 1);

    m_status = navngiv(new QStatusBar(this), "stbRapport");
    m_antalLinjer = navngiv(new QLabel(m_status), "lblAntalLinjer");
    m_status->addWidget(m_antalLinjer);
    l->addWidget(m_status);
    // The kind is normally not set yet at this point. SaetStart and the first showEvent run this
    // again once it is.
    visKontrollerForArt();
}

// Which panels and commands the kind has.
void TfrmRapport::visKontrollerForArt() {
    const int art = m_rapport.Rapportart;
    const bool periode = rapportHarPeriode(art);
    const bool afd = (art >= 4 && art <= 9) || rapportArtI(art, {13, 26, 30, 31});
    const bool alder = rapportArtI(art, {2, 3, 34});
    const bool opdater = (art >= 2 && art <= 9) || rapportArtI(art, {13, 28, 30, 34, 37});
    const bool visTomme = (art >= 4 && art <= 9) || rapportArtI(art, {30, 34, 37, 40});
    panPeriode->setVisible(periode);
    for (QAction* a : {actTilbage, actFrem, actHelePerioden}) a->setVisible(periode);
    for (QAction* a : m_periodeHandlinger) a->setVisible(periode);
    mnuPeriode->menuAction()->setVisible(periode);
    btnPeriode->setVisible(periode);
    actOpdater->setVisible(opdater);
    actVisTomme->setVisible(visTomme);
    actAkkumuleret->setVisible(art == 2 || art == 3);
    actVisSumkonti->setVisible(art >= 4 && art <= 9);
    actVisBev->setVisible(art >= 4 && art <= 9);
    panAlder->setVisible(alder);
    // Kind 34 shares the panel with 2 and 3 but uses its date alone, so the interval is hidden.
    lblInterval->setVisible(art != 34);
    updInterval->setVisible(art != 34);
    lblDato->setText(QStringLiteral("  ") + (art == 2 ? txt::Slutdato() : art == 3 ? txt::Startdato() : txt::DatoEtiket()) +
                     QLatin1Char(':'));
    panAfd->setVisible(afd);
    // One box serves several purposes: for kinds 26 and 31 it picks a report, for 13 a VAT number,
    // and otherwise a department. OpbygRapport passes it on as Afdeling and AfdIndeks in all
    // cases.
    lblAfd->setText(art == 26 || art == 31 ? txt::RapportEtiket()
                    : art == 13            ? txt::MomsnrFelt() + QLatin1Char(':')
                                           : txt::AfdelingEtiket());
    panSag->setVisible(art >= 4 && art <= 9);
    panAarsregnskab->setVisible(art == 40 && bool(m_kroge.VaelgResultatkonto));
    panDesign->setVisible(art == 40 && bool(m_kroge.Forside));
    // Filled just once, while the box is empty; a later run must not throw away the design the
    // user has picked.
    if (art == 40 && m_kroge.Forside && cmbDesign->count() == 0) {
        cmbDesign->addItems(ForsideDesigns(globals().FormularMappe));
        cmbDesign->setCurrentIndex(ForsideDesignIndeks(ForsideDesigns(globals().FormularMappe), RegIni()));
    }
    mnuKartotek->setVisible(art == 37 && bool(m_kroge.Kartotek));
    const bool vaerktoej = (art >= 2 && art <= 9) || rapportArtI(art, {13, 26, 28, 30, 31, 34, 37, 40});
    // The tool bar keeps the output commands where they are offered.
    bool udskrift = false;
    for (QAction* a : {actUdskriv, actGemIFil, actLavSomPdf}) udskrift = udskrift || a->isVisible();
    m_vaerktoej->setVisible(vaerktoej || udskrift);
    for (QAction* a : m_vaerktoej->actions()) {
        if (a->objectName() == QLatin1String("sepOpdater")) a->setVisible(opdater);
        if (a->objectName() == QLatin1String("sepPeriode") || a->objectName() == QLatin1String("btnPeriodeHandling"))
            a->setVisible(periode);
        if (a->objectName() == QLatin1String("sepVisTomme")) a->setVisible(visTomme);
    }
    // "Vis" is offered by the kinds that show something in it (the chart and the journal have none).
    if (QMenu* vis = findChild<QMenu*>(QStringLiteral("mnuVis"))) {
        bool noget = false;
        // Separators do not count. A submenu such as the period menu counts through its
        // menuAction, whose visibility was set above, so this check has to come last.
        for (QAction* a : vis->actions()) noget = noget || (!a->isSeparator() && a->isVisible());
        vis->menuAction()->setVisible(noget);
    }
}

void TfrmRapport::SaetPeriodeDatoer(double fra, double til) {
    // Blocked signals keep the two dates from starting the timer; the caller decides when to
    // build.
    const QSignalBlocker b1(dtpFra), b2(dtpTil);
    dtpFra->setDate(SerialToQDate(fra));
    dtpTil->setDate(SerialToQDate(til));
}

// Refills the box with the blank row first, so the first department has index 1, and that is the
// number AfdIndeks carries to the report. An earlier choice is lost.
void TfrmRapport::SaetAfdelinger(const QStringList& afdelinger) {
    cmbAfd->clear();
    cmbAfd->addItem(QString());
    cmbAfd->addItems(afdelinger);
}

void TfrmRapport::SaetSager(const QStringList& sager) {
    cmbSag->clear();
    cmbSag->addItem(QString());
    cmbSag->addItems(sager);
}

// Sets title, kind and choices without building. A period is taken when both its ends are above 0,
// otherwise the accounting period of the set if that is known, and failing both the date fields
// are left as they were.
void TfrmRapport::SaetStart(const TRapportStart& start) {
    m_rapport.Rapporttitel = start.Titel;
    m_rapport.Vinduestitel = start.Vinduestitel.isEmpty() ? start.Titel : start.Vinduestitel;
    setWindowTitle(m_rapport.Vinduestitel);
    if (start.Fra > 0 && start.Til > 0) SaetPeriodeDatoer(start.Fra, start.Til);
    else if (m_rapport.RegnskabStart > 0 && m_rapport.RegnskabSlut > 0)
        SaetPeriodeDatoer(m_rapport.RegnskabStart, m_rapport.RegnskabSlut);
    m_rapport.Rapportart = start.Art;
    if (start.Dato > 0) {
        const QSignalBlocker b(dtpDato);
        dtpDato->setDate(SerialToQDate(start.Dato));
    }
    {
        const QSignalBlocker b(updInterval);
        updInterval->setValue(start.Interval);
    }
    actVisTomme->setChecked(start.VisTomme);
    actAkkumuleret->setChecked(start.Akkumuleret);
    if (start.Art >= 4 && start.Art <= 9) {
        SaetSager(start.SagBoks);
        // Index 0 is the blank row, so SagIndeks 1 is the first case. An index outside the box
        // falls back to the blank row.
        cmbSag->setCurrentIndex(start.SagIndeks >= 0 && start.SagIndeks < cmbSag->count() ? start.SagIndeks : 0);
    }
    visKontrollerForArt();
}

// Fills the same box without a blank row, so here the first choice has index 0, unlike after
// SaetAfdelinger. An index out of range selects nothing: the index is then -1 and ValgtValg gives
// an empty text.
void TfrmRapport::SaetValgliste(const QStringList& valg, int valgt) {
    cmbAfd->clear();
    cmbAfd->addItems(valg);
    cmbAfd->setCurrentIndex(valgt >= 0 && valgt < cmbAfd->count() ? valgt : -1);
}

QString TfrmRapport::ValgtValg() const {
    return cmbAfd->currentText();
}

void TfrmRapport::SaetResultatkonto(const QString& konto) {
    txtResultatTil->setText(konto);
}

int TfrmRapport::Interval() const {
    return updInterval->value();
}

// Reads the controls into the report's choices, rebuilds, and refills both lists. Selection and
// page breaks are carried over by row number, not by content. Blank lines put in by hand are not
// carried over. A KvistError from the builder passes on to the caller after the lists have been
// filled.
void TfrmRapport::OpbygRapport() {
    // A date edit may still be waiting; this build already covers it, so the timer must not cause
    // a second one.
    timDatoAendring->stop();
    const Timeglas timeglas;
    // The current row counts only if it is also selected; -1 means that there is nothing to
    // restore.
    const int valgt = lbVis->currentItem() && lbVis->currentItem()->isSelected() ? lbVis->currentRow() : -1;
    QList<int> sideskift;
    const QString skift = QString::fromLatin1(kManueltSideskift);
    for (int i = 0; i < lbVis->count(); ++i)
        if (lbVis->item(i)->text() == skift) sideskift << i;

    TRapportValg& v = m_rapport.Valg;
    // Taken from the controls at each build, so a value meant for the report must be put in its
    // control first; one written straight into Valg is overwritten here.
    v.FraDato = QDateToSerial(dtpFra->date());
    v.TilDato = QDateToSerial(dtpTil->date());
    v.Dato = QDateToSerial(dtpDato->date());
    v.Interval = updInterval->value();
    v.VisTomme = actVisTomme->isChecked();
    v.VisSumkonti = actVisSumkonti->isChecked();
    v.VisBev = actVisBev->isChecked();
    v.Akkumuleret = actAkkumuleret->isChecked();
    v.Afdeling = cmbAfd->currentText();
    v.AfdIndeks = cmbAfd->currentIndex();
    v.Sag = cmbSag->currentText();
    v.ResultatTil = txtResultatTil->text();

    // Painting stays off while the list is emptied and refilled; the destructor of afslut turns it
    // on again on both ways out.
    lbVis->setUpdatesEnabled(false);
    lbHoved->clear();
    lbVis->clear();
    // Whatever the builder made, also when it stops with a fault, is shown with the breaks kept.
    struct Afslut {
        TfrmRapport* w;
        QList<int> sideskift;
        int valgt;
        QString skift;
        // Runs on normal return and when the build throws, and before the hourglass goes, since
        // locals are destroyed in reverse order.
        ~Afslut() {
            w->lbHoved->addItems(w->m_rapport.Hoved);
            w->lbVis->addItems(w->m_rapport.Linjer);
            // The positions were counted with the breaks in place, so they are put back in rising
            // order. With breaks at 3 and 7, the one at 3 goes in first and 7 then already allows
            // for it. If the new report has just 5 lines, the count is 6 after the first break and
            // the second is appended.
            for (int i : sideskift) {
                if (i <= w->lbVis->count()) w->lbVis->insertItem(i, skift);
                else w->lbVis->addItem(skift);
            }
            // Tested after the breaks are back, because the row number was counted with them. In a
            // shorter report a row beyond the end is not selected.
            if (valgt >= 0 && valgt < w->lbVis->count()) {
                w->lbVis->setCurrentRow(valgt);
                w->lbVis->scrollToItem(w->lbVis->item(valgt));
            }
            w->lbVis->setUpdatesEnabled(true);
            w->VisAntalLinjer();
        }
    } afslut{this, sideskift, valgt, skift};
    // Done before the build, so the caption fits the chosen period even if the builder stops with
    // an error.
    if (rapportHarPeriode(m_rapport.Rapportart)) SaetVinduesTitel(v.FraDato, v.TilDato);
    m_rapport.OpbygRapport();
}

void TfrmRapport::SaetVinduesTitel(double fra, double til) {
    // The caption with its period also names the saved file.
    m_rapport.Vinduestitel = QStringLiteral("%1 %2 %3-%4").arg(m_rapport.Rapporttitel, txt::ForPerioden(),
                                                                DateToStr(fra), DateToStr(til));
    setWindowTitle(m_rapport.Vinduestitel);
}

void TfrmRapport::VisAntalLinjer() {
    // Counts both lists, with breaks and blank lines: 6 header rows and 40 body rows give 46.
    m_antalLinjer->setText(QStringLiteral("%1 %2").arg(lbHoved->count() + lbVis->count()).arg(txt::LinjerTaelling()));
}

// The way in for actions, boxes and the timer: reports a KvistError in a message box instead of
// letting it out of the slot.
void TfrmRapport::opbygFraHandling() {
    try {
        OpbygRapport();
    } catch (const KvistError& e) {
        visFejl(e.message());
    }
}

void TfrmRapport::visFejl(const QString& tekst) {
    VisBesked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
}

void TfrmRapport::vaelgMaaned(int n) {
    // The first argument picks the length of the period: 2 a month, 1 a quarter, 0 a half year.
    // The end of the accounting period is handed along with it.
    SaetPeriode(2, n, dtpFra, dtpTil, m_rapport.RegnskabSlut);
    opbygFraHandling();
}

void TfrmRapport::vaelgKvartal(int n) {
    SaetPeriode(1, n, dtpFra, dtpTil, m_rapport.RegnskabSlut);
    opbygFraHandling();
}

void TfrmRapport::vaelgHalvaar(int n) {
    SaetPeriode(0, n, dtpFra, dtpTil, m_rapport.RegnskabSlut);
    opbygFraHandling();
}

// Counts from the end date and sets one whole month, whatever the length of the period before.
// From 31 March, 31 days back is the last day of February, so the period becomes February; a
// quarter ending 31 March gives the same.
void TfrmRapport::maanedTilbage() {
    const QDate til = dtpTil->date();
    const QDate fra = rapportFoersteIMaaned(til.addDays(-til.daysInMonth()));
    // Setting the dates starts the timer, but the rebuild below stops it, so the change costs one
    // build.
    dtpFra->setDate(fra);
    dtpTil->setDate(fra.addDays(fra.daysInMonth() - 1));
    opbygFraHandling();
}

// Counts from the start date, where maanedTilbage counts from the end date. From 1 January, 31
// days on is 1 February, so a first quarter becomes February alone.
void TfrmRapport::maanedFrem() {
    const QDate gammel = dtpFra->date();
    const QDate fra = rapportFoersteIMaaned(gammel.addDays(gammel.daysInMonth()));
    dtpFra->setDate(fra);
    dtpTil->setDate(fra.addDays(fra.daysInMonth() - 1));
    opbygFraHandling();
}

void TfrmRapport::helePerioden() {
    dtpFra->setDate(SerialToQDate(m_rapport.RegnskabStart));
    dtpTil->setDate(SerialToQDate(m_rapport.RegnskabSlut));
    opbygFraHandling();
}

// Puts the line above the selected row, which stays selected and moves down one; a second call
// lands between the two. The line exists in the list and not in m_rapport.Linjer, so the next
// rebuild drops a blank one, while a page break is put back.
void TfrmRapport::indsaetFoerValgt(const QString& linje) {
    QListWidgetItem* valgt = lbVis->currentItem();
    if (!valgt || !valgt->isSelected()) return;
    const int r = lbVis->row(valgt);
    lbVis->insertItem(r, linje);
    VisAntalLinjer();
}

void TfrmRapport::sletTomLinie() {
    QListWidgetItem* valgt = lbVis->currentItem();
    if (!valgt || !valgt->isSelected()) return;
    const QString t = valgt->text();
    // Lines of the report with text in them cannot be deleted, just blank ones and page breaks.
    if (!t.trimmed().isEmpty() && !t.contains(QLatin1String(kManueltSideskift))) return;
    const int r = lbVis->row(valgt);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete lbVis->takeItem(r);
    // Selects the row that moved up, so that Delete can be pressed repeatedly.
    if (r < lbVis->count()) lbVis->setCurrentRow(r);
    VisAntalLinjer();
}

// A cancelled file choice gives an empty name, which sendFil ignores without a message.
void TfrmRapport::sendSomFil() {
    QString fil;
    try {
        fil = GemRapportIFil();
    } catch (const KvistError& e) {
        visFejl(e.message());
        return;
    }
    sendFil(fil);
}

// The file as the only attachment of a message without subject, text or recipients.
void TfrmRapport::sendFil(const QString& fil) {
    if (fil.isEmpty() || !QFileInfo::exists(fil) || !UdskriftTjenester().SendEmail) return;
    UdskriftTjenester().SendEmail(QString(), QString(), {fil}, {}, AktivBeskedSvarer());
}

void TfrmRapport::sendSomPdf() {
    // LavRapportPDF reports its own errors and then returns an empty name, so nothing needs
    // catching here.
    sendFil(LavRapportPDF());
}

void TfrmRapport::brugUdskriftsskrift() {
    const QFont skrift = LaesUdskriftsskrift(RegIni()).Skrift;
    lbVis->setFont(skrift);
    lbHoved->setFont(skrift);
}

// Collects what is printed from the lists as they stand, not from m_rapport. A negative stored
// left margin becomes 0; a kind without a column set keeps the default margin of TUdskrift.
TUdskrift TfrmRapport::udskrift() const {
    TUdskrift u;
    u.Hoved = rapportListeLinjer(lbHoved);
    u.Linjer = rapportListeLinjer(lbVis);
    if (const TKolonneart* art = FindUdskriftsart(m_rapport.Rapportart))
        u.Venstremargin = std::max(0, LaesKolonnebredder(&RegIni(), art->Noegle, art->Standardliste, 0).Venstremargin);
    return u;
}

// Asks for columns and destination first, then rebuilds with the result of the dialog. Cancelling
// or a failed build ends it before anything is delivered, and the Udlevering hook is therefore not
// told.
void TfrmRapport::udskriv() {
    bool tilFil = false;
    if (!VisKolonneBredder(this, m_rapport.Rapportart, true, true, m_rapport.Liste, tilFil)) return;
    brugUdskriftsskrift();
    try {
        OpbygRapport();
    } catch (const KvistError& e) {
        visFejl(e.message());
        return;
    }
    // Only a report that keeps something of its choices (the EU sales list) listens.
    if (m_kroge.Udlevering) m_kroge.Udlevering(this, m_rapport.Valg);
    if (tilFil) {
        SkrivTilFil(this, udskrift(), m_rapport.Rapporttitel);
        return;
    }
    const QString design = forsideDesign();
    // The cover is a print job of its own, sent ahead of the report's lines; the null pointer
    // means that there is no PDF document to draw it in.
    if (!design.isEmpty()) m_kroge.Forside(ForsideJob(design, false), ForsideBilag(Today()), nullptr);
    UdskrivLinjer(this, udskrift(), windowTitle());
}

// An empty result means no cover. Otherwise the chosen design is also stored, and
// visKontrollerForArt preselects from the same settings when it next fills the box.
QString TfrmRapport::forsideDesign() {
    if (m_rapport.Rapportart != 40 || !m_kroge.Forside) return {};
    const QString design = cmbDesign->currentText();
    GemForsideDesign(RegIni(), design);
    return design;
}

// Returns the name of the file, or an empty text after a failed build. It reports the error
// itself, so both callers just test the name.
QString TfrmRapport::LavRapportPDF() {
    brugUdskriftsskrift();
    try {
        OpbygRapport();
    } catch (const KvistError& e) {
        visFejl(e.message());
        return {};
    }
    // Only a report that keeps something of its choices (the EU sales list) listens.
    if (m_kroge.Udlevering) m_kroge.Udlevering(this, m_rapport.Valg);
    const QString design = forsideDesign();
    // The file is named after the window's caption; the pages repeat the report's header lines,
    // so there is no running title.
    if (design.isEmpty()) return LavPDF(this, udskrift(), windowTitle());
    const TUdData job = ForsideJob(design, true);
    const TFakturaRec bilag = ForsideBilag(Today());
    return LavPDF(this, udskrift(), windowTitle(), QString(),
                  [&](TPdfDokument& pdf) { return m_kroge.Forside(job, bilag, &pdf); });
}

void TfrmRapport::lavSomPdf() {
    const QString fil = LavRapportPDF();
    if (fil.isEmpty() || !QFileInfo::exists(fil)) return;
    // A desktop without a program for PDF files is told where the file is, as for the help pages.
    const auto& aabn = UdskriftTjenester().AabnFil;
    // An unset service and one that returns false are treated alike: the user is told the path.
    if (!aabn || !aabn(fil))
        VisBesked(txt::Udfyld(txt::PdfKanIkkeAabnes(), {txt::Produktnavn(), QDir::toNativeSeparators(fil)}),
                  txt::LavPDFTitel(), MB_OK | MB_ICONINFORMATION);
}

// The lines as they stand, breaks and blank lines included, without a rebuild.
void TfrmRapport::skrivTilFil() {
    SkrivTilFil(this, udskrift(), m_rapport.Rapporttitel);
}

void TfrmRapport::kolonnebredder() {
    bool tilFil = false;
    // tilFil is required by the call and not used here, as no output follows. Cancelling leaves
    // the report as it is.
    if (VisKolonneBredder(this, m_rapport.Rapportart, false, true, m_rapport.Liste, tilFil)) opbygFraHandling();
}

void TfrmRapport::resultatTil() {
    QString konto;
    // A false result leaves field and report alone. The new account is put in the field because
    // OpbygRapport reads it from there.
    if (!m_kroge.VaelgResultatkonto(this, konto)) return;
    txtResultatTil->setText(konto);
    opbygFraHandling();
}

void TfrmRapport::laesPlacering() {
    const TRegIni& reg = RegIni();
    // The window's size must be restored first, since the split is worked out from its height.
    IndlaesVinduesplads(*this, reg, rapportPlads());
    const int hoejde = height();
    const int hoved = int(std::max<qint64>(50, reg.readInteger(kRapportStart, QStringLiteral("VisTopHoejde"), 145)));
    // At a height of 440 and the default header of 145 the body gets 295, and never less than 50.
    // QSplitter scales the sizes to the room it really has, so they act as proportions.
    m_deler->setSizes({hoved, std::max(50, hoejde - hoved)});
}

void TfrmRapport::gemPlacering() {
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, rapportPlads());
    // With a case chosen the check mark is stored under a key of its own, so it does not overwrite
    // the general choice that VisRapport reads.
    reg.writeBool(kRapportStart, cmbSag->currentIndex() > 0 ? QStringLiteral("SagVisTomme") : QStringLiteral("VisTomme"),
                  actVisTomme->isChecked());
    // Kinds 2 and 3 each remember their own setting; for other kinds the command is hidden and
    // nothing is written.
    if (m_rapport.Rapportart == 2 || m_rapport.Rapportart == 3)
        reg.writeBool(kRapportStart,
                      m_rapport.Rapportart == 3 ? QStringLiteral("AkkumuleretKred") : QStringLiteral("AkkumuleretDeb"),
                      actAkkumuleret->isChecked());
    if (lbHoved->height() > 50) reg.writeInteger(kRapportStart, QStringLiteral("VisTopHoejde"), lbHoved->height());
    reg.sync();
}

void TfrmRapport::showEvent(QShowEvent* e) {
    // A dialog can be shown again, for instance after being minimized; the stored place must not
    // be applied a second time over the user's changes.
    if (!m_placeringLaest) {
        m_placeringLaest = true;
        visKontrollerForArt();
        lbHoved->setFont(lbVis->font());
        laesPlacering();
        VisAntalLinjer();
        if (UdskrivVedAktivering) {
            // Cleared before the call so that it prints once. The zero timer puts printing off
            // until the event loop runs, after this show event is finished.
            UdskrivVedAktivering = false;
            QTimer::singleShot(0, this, &TfrmRapport::udskriv);
        }
    }
    QDialog::showEvent(e);
}

// QDialog brings accept, reject and the close button through here. The timer is stopped so that a
// waiting edit does not rebuild a closed window, and a window that was never shown does not
// overwrite the stored place.
void TfrmRapport::done(int r) {
    timDatoAendring->stop();
    if (m_placeringLaest) gemPlacering();
    QDialog::done(r);
}

// Returns the chosen file, or an empty text when the choice is cancelled. An error in writing
// passes to the caller, and then the Udlevering hook is not told. The window's lists are not
// handed over, so the method also works without a shown window, as UdskrivKladde uses it.
QString TfrmRapport::GemRapportIFil() {
    const QString filnavn = VaelgEksportfil(this, m_rapport.ForslagFilnavn());
    if (filnavn.isEmpty()) return {};
    const Timeglas timeglas;
    m_rapport.GemRapport(filnavn);
    // Only a report that keeps something of its choices (the EU sales list) listens.
    if (m_kroge.Udlevering) m_kroge.Udlevering(this, m_rapport.Valg);
    return filnavn;
}

void VisRapport(QWidget* parent, TRapport rapport, TRapportKroge kroge) {
    // The lists are copied before kroge is moved into the window, and the kind is likewise read
    // before rapport is moved; afterwards the originals can no longer be relied on.
    const QStringList afdelinger = kroge.Afdelinger;
    const QStringList sager = kroge.Sager;
    TfrmRapport vindue(parent, std::move(kroge));
    vindue.SaetAfdelinger(afdelinger);
    vindue.SaetSager(sager);
    const int art = rapport.Rapportart;
    vindue.Rapport() = std::move(rapport);
    TRapport& r = vindue.Rapport();
    // The annual accounts' result account the opener chose starts in the window's field.
    if (auto* resultatTil = vindue.findChild<QLineEdit*>(QStringLiteral("txtResultatTil")))
        resultatTil->setText(r.Valg.ResultatTil);
    if (r.Vinduestitel.isEmpty()) r.Vinduestitel = r.Rapporttitel;
    vindue.setWindowTitle(r.Vinduestitel);
    // Each end falls back to the accounting period by itself: a given start with no end runs to
    // the end of the period.
    const double fra = r.Valg.FraDato > 0 ? r.Valg.FraDato : r.RegnskabStart;
    const double til = r.Valg.TilDato > 0 ? r.Valg.TilDato : r.RegnskabSlut;
    if (fra > 0 && til > 0) vindue.SaetPeriodeDatoer(fra, til);
    const TRegIni& reg = RegIni();
    // The keys and section are those gemPlacering writes. Unless stored otherwise, empty entries
    // are shown, and accumulation is on for kind 3 and off for kind 2.
    if (QAction* tomme = vindue.findChild<QAction*>(QStringLiteral("actVisTomme")))
        tomme->setChecked(reg.readBool(QStringLiteral("Start"), QStringLiteral("VisTomme"), true));
    if (QAction* akk = vindue.findChild<QAction*>(QStringLiteral("actAkkumuleret")); akk && (art == 2 || art == 3))
        akk->setChecked(art == 3 ? reg.readBool(QStringLiteral("Start"), QStringLiteral("AkkumuleretKred"), true)
                                 : reg.readBool(QStringLiteral("Start"), QStringLiteral("AkkumuleretDeb"), false));
    try {
        // The first build comes before the window is shown. If it fails the user gets the message
        // and no window opens, so no settings are written either.
        vindue.OpbygRapport();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return;
    }
    vindue.exec();
}

// Uses the window without showing it, as the owner of the file dialog and the holder of the
// report. Returns the file's name, or an empty text after cancelling or an error, which has then
// already been reported.
QString UdskrivKladde(QWidget* parent, const TKladdeKilde& kilde) {
    TfrmRapport vindue(parent);
    TRapport& r = vindue.Rapport();
    r.Rapportart = ArtAabenKladde;
    r.Rapporttitel = txt::Kassekladde();
    r.Vinduestitel = txt::Kassekladde();
    r.Kladdekilde = kilde;
    vindue.setWindowTitle(r.Vinduestitel);
    try {
        return vindue.GemRapportIFil();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
}

} // namespace kvist

/*
 * Shows the calendar window: a month, the selected day's note, a check list and seven day columns.
 * m_dag is the selected day, and GaaTilDag() moves it: it keeps the note typed so far, draws the
 * columns through TegnDage() and loads the new day's note. TegnDage() reads the calendar's entries
 * again when the week changes or when Genindlaes() has asked for it. Mouse presses and moves leave
 * the time and entry pointed at in m_musTid and m_musPeriode, which the actions then work on.
 * Notes and check list live in memory until luk() stores them as the window closes.
 */
#include "cases_calendar/forms/frm_kal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "cases_calendar/activity_texts.h"
#include "cases_calendar/appointments.h"
#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_notes.h"
#include "cases_calendar/calendar_texts.h"
#include "cases_calendar/forms/day_hours.h"
#include "cases_calendar/forms/frm_aftale.h"
#include "cases_calendar/forms/frm_kaldata.h"
#include "foundation/amounts.h"
#include "foundation/calendar.h"
#include "foundation/colours.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/tables.h"
#include "foundation/user_names.h"
#include "platform/gui/access_keys.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "reports/forms/printout_output_forms.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The calendar's page of the program's help.
constexpr int kKalenderHjaelpeEmne = 1300;

const QString kKalSektion = QStringLiteral("Kalender");

// The window's place: no state kept.
TVinduesplads kalenderplads() {
    TVinduesplads p = EngelskVinduesplads(kKalSektion, QSize(600, 560), 10, 10, QSize(300, 200));
    p.Tilstand.clear();
    return p;
}
const QColor kKalDatobjaelke(2, 90, 138);
const QColor kKalHelligdag(166, 0, 0);
const QColor kKalNote2(255, 255, 193);
const QColor kKalNote1(199, 224, 199);
const QColor kKalHverdag(235, 243, 252);
// TegnDage() picks between these two by the entry's activity number: this one when it is not 0,
// the next one for a plain appointment.
const QColor kKalAktivitet(255, 223, 239);
const QColor kKalAftale(240, 240, 170);
const QColor kKalHuskBjaelke(220, 112, 3);

// Writes a day number with Danish day and month names whatever the system's language is; "dddd
// d.M.yyyy" gives for instance "mandag 5.1.2026".
QString kalDatoTekst(double dato, const QString& format) {
    return QLocale(QLocale::Danish, QLocale::Denmark).toString(SerialToQDate(dato), format);
}

// Turns unreadable text into an empty result instead of an exception, so that one bad entry can be
// passed over without stopping the drawing of a week.
std::optional<double> kalTal(const QString& tekst) {
    try {
        return StrToFloatLenient(tekst);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// A time rounded down to the half hour.
double kalHalvtime(double tid) {
    // A day has 48 half hours, so 9:47 is 19.57 of them, is cut to 19 and becomes 9:30. The small
    // addition keeps an exact half hour, which may be held as 18.9999999, from falling back to the
    // one before.
    return std::floor(tid * 48 + 1e-6) / 48;
}

} // namespace

// The parts are made in the order they need each other: the day columns and the actions before the
// menus that connect to them, and the stored notes and check list before the signals that watch
// for changes.
TfrmKal::TfrmKal(TKalenderKroge kroge, QWidget* parent) : QMainWindow(parent), m_k(std::move(kroge)) {
    setObjectName(QStringLiteral("frmKal"));
    setWindowFlag(Qt::Window);

    auto* central = new QWidget;
    auto* hoved = new QVBoxLayout(central);
    hoved->setContentsMargins(2, 2, 2, 2);
    auto* lodret = new QSplitter(Qt::Vertical);
    m_splitter = navngiv(new QSplitter(Qt::Horizontal), "splKal");
    calMaaned = navngiv(new QCalendarWidget, "calMaaned");
    calMaaned->setFirstDayOfWeek(Qt::Monday);
    calMaaned->setLocale(QLocale(QLocale::Danish, QLocale::Denmark));
    calMaaned->setGridVisible(false);
    // The month never narrower than its day names and dates ("man." cut to "m…").
    calMaaned->setSizePolicy(QSizePolicy::Minimum, calMaaned->sizePolicy().verticalPolicy());
    m_splitter->addWidget(calMaaned);

    auto* notePanel = new QWidget;
    auto* nl = new QVBoxLayout(notePanel);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(0);
    lblNote = navngiv(new QLabel, "lblNote");
    // The day's name and date go on to a second line where the notes are narrow (a small screen).
    lblNote->setWordWrap(true);
    memNote = navngiv(new QPlainTextEdit, "memNote");
    nl->addWidget(lblNote);
    nl->addWidget(memNote);
    m_splitter->addWidget(notePanel);

    auto* huskPanel = navngiv(new QWidget, "panHusk");
    auto* hl = new QVBoxLayout(huskPanel);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    lblHusk = navngiv(new QLabel(txt::Husk()), "lblHusk");
    lstHusk = navngiv(new QListWidget, "lstHusk");
    lstHusk->setContextMenuPolicy(Qt::CustomContextMenu);
    hl->addWidget(lblHusk);
    hl->addWidget(lstHusk);
    m_splitter->addWidget(huskPanel);
    // The notes in the middle take the width gained when the window grows; the month and the check
    // list keep theirs.
    m_splitter->setStretchFactor(1, 1);
    lodret->addWidget(m_splitter);

    panDage = navngiv(new QWidget, "panDage");
    panDage->setMinimumHeight(200);
    // The day columns have no layout of their own. The filter sees the panel change size, and
    // TegnDage() then places them by hand.
    panDage->installEventFilter(this);
    lodret->addWidget(panDage);
    lodret->setStretchFactor(1, 1);
    hoved->addWidget(lodret);
    setCentralWidget(central);
    lblStatus = navngiv(new QLabel, "lblStatus");
    statusBar()->addWidget(lblStatus, 1);

    for (QLabel* bjaelke : {lblNote, lblHusk}) {
        // A label paints no background of its own; without this the palette colours of the two
        // bars would not show.
        bjaelke->setAutoFillBackground(true);
        bjaelke->setMargin(3);
        QFont f = bjaelke->font();
        f.setBold(true);
        bjaelke->setFont(f);
    }
    QPalette np = lblNote->palette();
    np.setColor(QPalette::Window, kKalDatobjaelke);
    np.setColor(QPalette::WindowText, Qt::white);
    lblNote->setPalette(np);
    // Called after the loop above, as it may replace the bold type just given to the check list's
    // bar.
    OpdaterFarver();

    // TegnDage() refers to this single icon by its index 0 for entries whose flag field begins
    // with 1, and gives -1 to the others.
    const QList<QIcon> billeder{style()->standardIcon(QStyle::SP_MessageBoxInformation)};
    // All seven columns are made at once, Monday first, and TegnDage() hides those outside the
    // chosen view. The index here runs from 0, while the mouse handlers get the weekday number
    // from 1.
    for (int k = 0; k < 7; ++k) {
        auto* d = new TDayHours(panDage);
        d->setObjectName(QStringLiteral("dh%1").arg(k + 1));
        d->SetDateBackColor(kKalDatobjaelke);
        d->SetHolyDayBackColor(kKalHelligdag);
        d->SetHolyDaysCountry(TDayHours::hcDK);
        d->SetImages(billeder);
        d->SetShowNote1(true);
        d->SetShowNote2(true);
        d->SetNote2BackColor(kKalNote2);
        d->SetNote1BackText(txt::Noter());
        d->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(d, &TDayHours::Trykket, this, [this, k](QMouseEvent* e) { dagTrykket(k + 1, e); });
        connect(d, &TDayHours::Bevaeget, this, [this, k](QMouseEvent* e) { dagBevaeget(k + 1, e); });
        // The press that begins the double click has already noted the time and entry under the
        // mouse. An entry is opened; on an empty place a new appointment starts at the half hour
        // pointed at.
        connect(d, &TDayHours::DobbeltKlikket, this, [this](QMouseEvent*) {
            if (!m_musPeriode.Ledig())
                egenskaber();
            else
                nyAftale(kalHalvtime(m_musTid));
        });
        m_dage[size_t(k)] = d;
    }

    // Must come before opretMenuer(), which finds the actions by their object names.
    opretHandlinger();
    opretMenuer();
    SetFormFonts(this);

    TRegIni& reg = RegIni();
    IndlaesVinduesplads(*this, reg, kalenderplads());
    const int kalBredde =
        int(reg.readInteger(kKalSektion, QStringLiteral("MaanedKalWidth"), calMaaned->sizeHint().width()));
    const int huskBredde = int(reg.readInteger(kKalSektion, QStringLiteral("HuskWidth"), 160));
    // The notes get what the other two leave, but at least 100. A window 600 wide with a month of
    // 250 and a check list of 160 gives them 190.
    m_splitter->setSizes({kalBredde, std::max(100, width() - kalBredde - huskBredde), huskBredde});
    SaetArbejdstid(int(reg.readInteger(QStringLiteral("Start"), QStringLiteral("KalFraKl"), 8)),
                   int(reg.readInteger(QStringLiteral("Start"), QStringLiteral("KalTilKl"), 20)));
    const int antal = int(reg.readInteger(kKalSektion, QStringLiteral("AntalDage"), 5));
    // Only the views 1, 5 and 7 exist, so another stored number, such as 3, becomes the Monday to
    // Friday view.
    m_antalDage = antal == 1 || antal == 7 ? antal : 5;
    // Builds the action's name from the number, "act1Dag" or "act5Dage", so it must agree with the
    // names in opretHandlinger(). Checking the action by code does not trigger it, so nothing is
    // drawn yet.
    if (QAction* a = findChild<QAction*>(
            QStringLiteral("act%1%2").arg(m_antalDage).arg(m_antalDage == 1 ? "Dag" : "Dage")))
        a->setChecked(true);

    try {
        m_noter = LaesNoter();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    try {
        for (const QString& punkt : LaesHuskepunkter()) {
            auto* item = new QListWidgetItem(punkt, lstHusk);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Check marks are not stored. An item checked during the session is removed when the
            // window closes, so those read here start unchecked.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }

    connect(calMaaned, &QCalendarWidget::selectionChanged, this, [this] {
        const double dato = QDateToSerial(calMaaned->selectedDate());
        // Compared with m_dag so that a selection already carried out is not carried out once
        // more.
        if (qint64(dato) != m_dag) GaaTilDag(dato);
    });
    connect(memNote, &QPlainTextEdit::textChanged, this, [this] {
        // Text loaded by the program also raises this signal; the flag sees to it that only the
        // user's typing marks the note as changed.
        if (!m_indlaesterNote) m_noteAendret = true;
    });
    memNote->installEventFilter(this);
    lstHusk->installEventFilter(this);
    // Keys reach the list itself but mouse presses go to its viewport, so both are watched.
    lstHusk->viewport()->installEventFilter(this);
    // The calendar calls this when it changes. The function holds a pointer to this window, so the
    // destructor must take it away again.
    SaetKalenderLytter([this] { Genindlaes(); });
    // Gives the actions a valid day before the first show; showEvent() then goes to today in full.
    m_dag = qint64(std::floor(Today()));
    // Every entry of the window's menus and pop-ups gets an access key of its own while shown.
    for (QMenu* m : findChildren<QMenu*>())
        GivAdgangstaster(m);
}

TfrmKal::~TfrmKal() {
    // Without this the calendar would keep calling Genindlaes() on a window that is gone.
    SaetKalenderLytter({});
}

// Makes an action owned by the window. Its object name is the key by which menus, toolbar and
// mouse handlers find it, and adding it to the window makes its shortcut work even where it is in
// no menu.
QAction* TfrmKal::handling(const char* navn, const QString& tekst, const QKeySequence& tast) {
    auto* a = new QAction(tekst, this);
    a->setObjectName(QString::fromLatin1(navn));
    if (!tast.isEmpty()) a->setShortcut(tast);
    a->setToolTip(tekst);
    addAction(a);
    return a;
}

void TfrmKal::opretHandlinger() {
    connect(handling("actNyAftale", QStringLiteral("Ny aftale..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [this] {
                // 9:00 of the day, or the next whole hour today.
                double start = double(m_dag) + 9.0 / 24;
                // On today 13:20 gives 14:00, and 14:00 exactly gives 15:00; after 23:00 the start
                // falls at midnight, on the next day. The small addition keeps a whole hour from
                // being read as the one before.
                if (m_dag == qint64(std::floor(Today())))
                    start = std::floor(Now() * 24 + 1e-9) / 24 + 1.0 / 24;
                nyAftale(start);
            });
    // The pop-up's own variant starts at the half hour under the mouse, noted before the menu
    // opened, and not at a fixed hour of the selected day.
    connect(handling("actNyAftaleKal", QStringLiteral("Ny aftale...")), &QAction::triggered, this,
            [this] { nyAftale(kalHalvtime(m_musTid)); });
    QAction* nyAkt = handling("actNyAktivitet", txt::ActNyAktivitet());
    QAction* nyAktKal = handling("actNyAktivitetKal", txt::ActNyAktivitet());
    nyAkt->setVisible(bool(m_k.NyAktivitet));
    nyAktKal->setVisible(bool(m_k.NyAktivitet));
    connect(nyAkt, &QAction::triggered, this, [this] {
        // Starts at 10:00 of the selected day; the pop-up variant below uses the time under the
        // mouse.
        m_k.NyAktivitet(double(m_dag) + 10.0 / 24, this); // shown only when it is set
    });
    connect(nyAktKal, &QAction::triggered, this, [this] {
        m_k.NyAktivitet(kalHalvtime(m_musTid), this); // shown only when it is set
    });
    QAction* slet = handling("actSletAftale", QStringLiteral("Slet"));
    slet->setEnabled(false); // until an entry is under the mouse
    connect(slet, &QAction::triggered, this, &TfrmKal::sletPost);
    connect(handling("actEgenskaber", QStringLiteral("Egenskaber"), QKeySequence(Qt::ALT | Qt::Key_Return)),
            &QAction::triggered, this, &TfrmKal::egenskaber);
    connect(handling("actGentagNote", txt::GentagNote()), &QAction::triggered, this, &TfrmKal::gentagNote);

    // An action group is exclusive by default, so checking one view unchecks the one before.
    auto* visning = new QActionGroup(this);
    struct DageDef {
        const char* navn;
        const char* tekst;
        const char* hint;
        int antal;
    };
    for (const DageDef& d : {DageDef{"act1Dag", "1 dag", "Vis den valgte dag", 1},
                             DageDef{"act5Dage", "Mandag-fredag", "Vis mandag-fredag", 5},
                             DageDef{"act7Dage", "Hel uge", "Vis alle ugens dage", 7}}) {
        // The digit keys have consecutive codes, so adding the number of days to that of 0 gives
        // Ctrl+1, Ctrl+5 and Ctrl+7.
        QAction* a =
            handling(d.navn, QString::fromUtf8(d.tekst),
                     QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_0 + d.antal))));
        a->setToolTip(QString::fromUtf8(d.hint));
        a->setCheckable(true);
        visning->addAction(a);
        // Copied, because d refers to a list that ends with the loop while the action lives on.
        const int antal = d.antal;
        connect(a, &QAction::triggered, this, [this, antal] { visDage(antal); });
    }
    struct FlytDef {
        const char* navn;
        const char* tekst;
        QKeySequence tast;
        int dage, maaneder;
    };
    // Each step moves by days or by months, the other number being 0; a year is written as 12
    // months.
    for (const FlytDef& f :
         {FlytDef{"actEnDagTilbage", "En dag tilbage", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Down), -1,
                  0},
          FlytDef{"actEndagFrem", "En dag frem", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Up), 1, 0},
          FlytDef{"actEnUgeTilbage", "En uge tilbage", QKeySequence(Qt::ALT | Qt::Key_Down), -7, 0},
          FlytDef{"actEnUgeFrem", "En uge frem", QKeySequence(Qt::ALT | Qt::Key_Up), 7, 0},
          FlytDef{"actEnMaanedTilbage", "En måned tilbage", QKeySequence(Qt::ALT | Qt::Key_Left), 0, -1},
          FlytDef{"actEnMaanedFrem", "En måned frem", QKeySequence(Qt::ALT | Qt::Key_Right), 0, 1},
          FlytDef{"actEtAarTilbage", "Et år tilbage", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Left), 0,
                  -12},
          FlytDef{"actEtAarFrem", "Et år frem", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Right), 0, 12}}) {
        const int dage = f.dage, maaneder = f.maaneder;
        connect(handling(f.navn, QString::fromUtf8(f.tekst), f.tast), &QAction::triggered, this,
                [this, dage, maaneder] {
                    const QDate d = SerialToQDate(double(m_dag));
                    // Going by months keeps the day of the month where it exists and otherwise
                    // takes the last one: a month after 31 January is the end of February.
                    GaaTilDag(QDateToSerial(maaneder != 0 ? d.addMonths(maaneder) : d.addDays(dage)));
                });
    }
    connect(handling("actNyHusk", txt::Udfyld(QStringLiteral("%s %s..."), {txt::Nyt(), txt::Huskepunkt()}),
                     QKeySequence(Qt::CTRL | Qt::Key_L)),
            &QAction::triggered, this, &TfrmKal::nyHusk);
    connect(handling("actRedigerHusk",
                     txt::Udfyld(QStringLiteral("%s %s..."), {txt::Rediger(), txt::Huskepunkt()}),
                     QKeySequence(Qt::Key_F2)),
            &QAction::triggered, this, &TfrmKal::redigerHusk);
    connect(handling("actSletHusk",
                     txt::Udfyld(QStringLiteral("%s %s"), {txt::SletTitel(), txt::Huskepunkt()}),
                     QKeySequence(Qt::Key_F4)),
            &QAction::triggered, this, &TfrmKal::sletHusk);
    connect(handling("actUdskrivHuskepunkter", QStringLiteral("Udskriv huskepunkter")), &QAction::triggered,
            this, &TfrmKal::udskrivHusk);
    // The numbers 0, 1 and 2 in this and the next two actions choose what the data dialog opens
    // on.
    connect(handling("actAftaler", QStringLiteral("Aftaler og aktiviteter")), &QAction::triggered, this,
            [this] { visKalData(0); });
    connect(handling("actPaamindelser", txt::Paamindelser()), &QAction::triggered, this,
            [this] { visKalData(1); });
    connect(handling("actNoter", txt::Noter()), &QAction::triggered, this, [this] { visKalData(2); });
    QAction* indstil = handling("actKalIndstillinger", QStringLiteral("Indstillinger"));
    indstil->setVisible(bool(m_k.Indstillinger));
    connect(indstil, &QAction::triggered, this, [this] {
        m_k.Indstillinger(this); // shown only when it is set
        TRegIni& reg = RegIni();
        // The settings dialog may have changed the working hours, so they are read again with the
        // same defaults as in the constructor before the columns are filled anew.
        SaetArbejdstid(int(reg.readInteger(QStringLiteral("Start"), QStringLiteral("KalFraKl"), 8)),
                       int(reg.readInteger(QStringLiteral("Start"), QStringLiteral("KalTilKl"), 20)));
        Genindlaes();
    });
    // Closing goes through closeEvent() and therefore luk(), so Escape also stores everything or
    // is refused.
    connect(handling("actLuk", QStringLiteral("Luk"), QKeySequence(Qt::Key_Escape)), &QAction::triggered,
            this, &QWidget::close);
    QAction* hjaelp = handling("actHjaelp", QStringLiteral("Hjælp"), QKeySequence(Qt::Key_F1));
    hjaelp->setVisible(bool(m_k.Hjaelp));
    connect(hjaelp, &QAction::triggered, this, [this] {
        m_k.Hjaelp(kKalenderHjaelpeEmne); // shown only when it is set
    });
}

// Colours the check list's bar. The shared text bar colour is used only with scheme 1 and when it
// is valid, otherwise the fixed orange. The text falls back on its own to bold white, so a valid
// bar colour without a valid text colour still gives readable text.
void TfrmKal::OpdaterFarver() {
    const bool skema = RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("Farveskema"), 1) == 1;
    const QColor tekstbar = globals().FarveTekstbar;
    // The text as on the main window's section bars: black regular on the pale bar of the second
    // scheme, white bold on the first's.
    const bool fraSkema = skema && tekstbar.isValid();
    const QColor tekst = globals().FarveTekstbarFont;
    QPalette hp = lblHusk->palette();
    hp.setColor(QPalette::Window, fraSkema ? tekstbar : kKalHuskBjaelke);
    hp.setColor(QPalette::WindowText, fraSkema && tekst.isValid() ? tekst : QColor(Qt::white));
    lblHusk->setPalette(hp);
    QFont f = lblHusk->font();
    f.setBold(fraSkema && tekst.isValid() ? globals().TekstbarFed : true);
    lblHusk->setFont(f);
}

// Puts the actions into menus, toolbar and pop-ups by name. A null in a list stands for a
// separator, and each name must be one given in opretHandlinger().
void TfrmKal::opretMenuer() {
    auto a = [this](const char* navn) { return findChild<QAction*>(QString::fromLatin1(navn)); };
    auto menu = [&](const QString& titel, const char* navn, std::initializer_list<const char*> punkter) {
        QMenu* m = menuBar()->addMenu(titel);
        m->setObjectName(QString::fromLatin1(navn));
        for (const char* p : punkter) {
            if (p)
                m->addAction(a(p));
            else
                m->addSeparator();
        }
        return m;
    };
    menu(QStringLiteral("&Filer"), "mnuKalFiler",
         {"actUdskrivHuskepunkter", nullptr, "actKalIndstillinger", nullptr, "actLuk"});
    menu(QStringLiteral("&Rediger"), "mnuKalRediger",
         {"actNyAftale", "actNyAktivitet", nullptr, "actSletAftale", "actEgenskaber", nullptr,
          "actGentagNote", nullptr, "actNyHusk", "actRedigerHusk", "actSletHusk"});
    menu(QStringLiteral("&Vis"), "mnuKalVis",
         {"act1Dag", "act5Dage", "act7Dage", nullptr, "actEnDagTilbage", "actEndagFrem", "actEnUgeTilbage",
          "actEnUgeFrem", "actEnMaanedTilbage", "actEnMaanedFrem", "actEtAarTilbage", "actEtAarFrem", nullptr,
          "actAftaler", "actPaamindelser", "actNoter"});
    menu(QStringLiteral("&Hjælp"), "mnuKalHjaelp", {"actHjaelp"});
    QToolBar* tb = addToolBar(QStringLiteral("Værktøjslinje"));
    tb->setObjectName(QStringLiteral("tbKal"));
    tb->setMovable(false);
    for (const char* navn : {"actNyAftale", "actSletAftale", "act1Dag", "act5Dage", "act7Dage", "actAftaler"})
        tb->addAction(a(navn));

    auto* popDag = new QMenu(this);
    popDag->setObjectName(QStringLiteral("popDag"));
    for (const char* navn : {"actNyAftaleKal", "actNyAktivitetKal"})
        popDag->addAction(a(navn));
    popDag->addSeparator();
    popDag->addAction(a("actSletAftale"));
    popDag->addAction(a("actEgenskaber"));
    // One pop-up serves the seven columns, so the column is captured with each connection.
    for (TDayHours* d : m_dage)
        connect(d, &QWidget::customContextMenuRequested, this, [this, d, popDag](const QPoint& p) {
            // Time and entry are taken from the place where the menu opens and must be set before
            // it is shown, as its actions read them.
            m_musTid = d->TimeAt(p.y());
            saetMusPeriode(d->PeriodAt(p.y()));
            // A new appointment is offered here only on an empty place.
            findChild<QAction*>(QStringLiteral("actNyAftaleKal"))->setEnabled(m_musPeriode.Ledig());
            // On an empty place there is nothing to show the properties of; the action stays on for
            // its key and the check list's pop-up afterwards.
            QAction* egenskaber = findChild<QAction*>(QStringLiteral("actEgenskaber"));
            egenskaber->setEnabled(!m_musPeriode.Ledig());
            popDag->exec(d->mapToGlobal(p));
            egenskaber->setEnabled(true);
        });

    auto* popHusk = new QMenu(this);
    popHusk->setObjectName(QStringLiteral("popHusk"));
    for (const char* navn : std::initializer_list<const char*>{"actNyHusk", "actRedigerHusk", "actSletHusk",
                                                               nullptr, "actUdskrivHuskepunkter"}) {
        if (navn)
            popHusk->addAction(a(navn));
        else
            popHusk->addSeparator();
    }
    // eventFilter() raises the same signal for a left click below the last item, so that click
    // opens this menu too.
    connect(lstHusk, &QWidget::customContextMenuRequested, this,
            [this, popHusk](const QPoint& p) { popHusk->exec(lstHusk->viewport()->mapToGlobal(p)); });
}

// Each time the window is shown it goes to today. This is also where the columns are first drawn,
// and where a refill asked for while the window was hidden is carried out.
void TfrmKal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    GaaTilDag(Today());
}

// Handles what the child widgets do not report themselves. The resize and the loss of focus are
// passed on after the work is done; the Delete key and the click on an empty part of the check
// list are used up here.
bool TfrmKal::eventFilter(QObject* o, QEvent* e) {
    if (o == panDage && e->type() == QEvent::Resize) {
        // No column is -1 wide, so the layout is made again even when only the height changed and
        // the column width came out the same.
        m_tegnetBredde = -1;
        if (m_antalDage > 0 && isVisible()) TegnDage();
    } else if (o == memNote && e->type() == QEvent::FocusOut) {
        // Leaving the note field moves the text into m_noter at once, so the band above the day
        // column shows it without a change of day.
        gemNote();
    } else if (o == lstHusk && e->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        sletHusk();
        return true;
    } else if (o == lstHusk->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && !lstHusk->itemAt(me->position().toPoint())) {
            emit lstHusk->customContextMenuRequested(me->position().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Asks for the entries to be read again. While the window is hidden only the flag is set, and the
// next TegnDage() acts on it.
void TfrmKal::Genindlaes() {
    m_genindlaes = true;
    if (isVisible()) TegnDage();
}

void TfrmKal::SaetArbejdstid(int fra, int til) {
    for (TDayHours* d : m_dage) {
        d->SetStartHour(fra);
        // The column wants a number of hours and not an end: 8 to 20 gives 12.
        d->SetNumOfHours(til - fra);
    }
}

// Returns the name of a Danish holiday, or an empty text on other days. The movable ones are held
// as days from Easter Sunday: in 2025 that is 20 April, and 39 days later gives 29 May. The time
// of day is cut off first, since the comparisons are exact.
QString TfrmKal::HelligdagsNavn(double dato) {
    const double dag = std::floor(dato);
    const int aar = YearOf(dag);
    const double paaske = EasterSunday(aar);
    struct Dag {
        int forskel;
        const char* navn;
    };
    for (const Dag& d : {Dag{0, "Påskesøndag"}, Dag{-7, "Palmesøndag"}, Dag{-3, "Skærtorsdag"},
                         Dag{-2, "Langfredag"}, Dag{1, "Påskedag"}, Dag{26, "St. Bededag"},
                         Dag{39, "Kr. Himmelfart"}, Dag{49, "Pinsesøndag"}, Dag{50, "Pinsemandag"}})
        if (dag == paaske + d.forskel) return QString::fromUtf8(d.navn);
    if (dag == EncodeDate(aar, 1, 1)) return QStringLiteral("Nytårsdag");
    if (dag == EncodeDate(aar, 12, 25)) return QStringLiteral("1. juledag");
    if (dag == EncodeDate(aar, 12, 26)) return QStringLiteral("2. juledag");
    return {};
}

// Moves the typed note into m_noter, in memory only. It files the text under m_dag, so it must run
// before m_dag changes, or the text would land on the wrong day.
void TfrmKal::gemNote() {
    if (!m_noteAendret) return;
    m_noteAendret = false;
    const QString tekst = memNote->toPlainText();
    // An empty field becomes an empty list; splitting the empty text would give one blank line
    // instead.
    SaetNote(m_noter, m_dag, tekst.isEmpty() ? QStringList() : tekst.split(u'\n'));
    const QDate d = SerialToQDate(double(m_dag));
    // The column is found by weekday, Monday being 1 and so index 0. Its band has one line, so the
    // note's lines "a" and "b" show as "a - b".
    m_dage[size_t(d.dayOfWeek() - 1)]->SetNote1Text(Notelinjer(m_noter, m_dag).join(QStringLiteral(" - ")));
}

// The common way to another day, used by the month, the arrow actions, the columns and the checks
// before closing. The steps must keep their order: store the old note, change m_dag, draw, and at
// last load the new note.
void TfrmKal::GaaTilDag(double dato) {
    gemNote();
    m_dag = qint64(std::floor(dato));
    const QDate d = SerialToQDate(double(m_dag));
    if (calMaaned->selectedDate() != d) {
        // The month is set here to follow the day, so its selection signal must not start another
        // move.
        const QSignalBlocker blok(calMaaned);
        calMaaned->setSelectedDate(d);
    }
    TegnDage();
    const QString datoTekst = kalDatoTekst(double(m_dag), QStringLiteral("dddd d.M.yyyy"));
    const QString helligdag = HelligdagsNavn(double(m_dag));
    setWindowTitle(txt::Kalender() + QStringLiteral(" - ") + datoTekst +
                   (helligdag.isEmpty() ? QString() : u' ' + helligdag));
    lblNote->setText(txt::Noter() + QStringLiteral(" - ") + datoTekst +
                     (helligdag.isEmpty() ? QString() : u' ' + helligdag));
    // Keeps the loading from counting as typing; otherwise just looking at a day would mark its
    // note as changed.
    m_indlaesterNote = true;
    memNote->setPlainText(Notelinjer(m_noter, m_dag).join(u'\n'));
    m_indlaesterNote = false;
    m_noteAendret = false;
}

// Brings the columns in line with m_dag and the chosen view. Moving within a week changes only
// dates and colours; a new week, a refill or a switch to or from the one-day view updates the
// texts too.
void TfrmKal::TegnDage() {
    if (m_antalDage <= 0) return;
    const QDate idag = SerialToQDate(double(m_dag));
    int aar = 0;
    // The week's own year comes with its number: 29 December 2025 lies in week 1 of 2026.
    // Comparing both parts keeps week 10 of two years apart.
    const int uge = idag.weekNumber(&aar);
    const bool nyUge = uge != m_tegnetUge || aar != m_tegnetAar;
    // Between five and seven days no refill is needed, since hidden columns are filled as well.
    // The one-day view differs, because its second band looks ahead one day and not seven.
    const bool skift = (m_tegnetAntal == 1) != (m_antalDage == 1);
    const bool genindlaes = nyUge || m_genindlaes || skift;
    const int ugedag = idag.dayOfWeek();
    for (int k = 1; k <= 7; ++k) {
        TDayHours* d = m_dage[size_t(k - 1)];
        // Counts back to the Monday of the week: on a Wednesday, weekday 3, column 1 gets two days
        // earlier and column 7 four days later.
        const double dato = double(m_dag - ugedag + k);
        d->SetDate(dato);
        const bool valgt = k == ugedag;
        // The weekend is tested first, so a selected Saturday or Sunday keeps its darker ground
        // and is marked by the note band alone.
        d->SetBackColor(k >= 6 ? DarkenColor(kKalHverdag, 15) : valgt ? QColor(Qt::white) : kKalHverdag);
        d->SetNote1BackColor(valgt ? kKalNote1 : DarkenColor(kKalNote1, 15));
    }
    // Layout.
    const int bredde = panDage->width() / (m_antalDage == 1 ? 1 : m_antalDage);
    // In the one-day view the layout is made every time, since another day means another column to
    // show even though the width is the same.
    if (bredde != m_tegnetBredde || m_antalDage == 1 || skift || m_antalDage != m_tegnetAntal) {
        for (int k = 1; k <= 7; ++k) {
            TDayHours* d = m_dage[size_t(k - 1)];
            if (m_antalDage == 1) {
                d->setVisible(k == ugedag);
                d->setGeometry(0, 0, panDage->width(), panDage->height());
            } else {
                d->setVisible(k <= m_antalDage);
                const int venstre = (k - 1) * bredde;
                // The last column takes the pixels lost in the division: 703 wide over five days
                // gives four of 140 and one of 143.
                d->setGeometry(venstre, 0, k == m_antalDage ? panDage->width() - venstre : bredde,
                               panDage->height());
            }
        }
        m_tegnetBredde = bredde;
    }
    if (genindlaes) {
        for (int k = 1; k <= 7; ++k) {
            TDayHours* d = m_dage[size_t(k - 1)];
            // The changes to a column are gathered between BeginUpdate() and EndUpdate(), which
            // must stay paired; the skip below leaves only the inner loop.
            d->BeginUpdate();
            // When only the view was switched the entries are still right, and just the band texts
            // are set again.
            if (nyUge || m_genindlaes) {
                d->ClearPeriods();
                const qint64 dag = qint64(d->Date());
                for (const QString& post : KalenderposterPaaDag(Kalenderliste().Aftaler, dag)) {
                    const std::optional<double> start = kalTal(HentFelt(post, kalStart)),
                                                slut = kalTal(HentFelt(post, kalSlut));
                    // An entry whose start or end cannot be read has no place in the column and is
                    // left out.
                    if (!start || !slut) continue;
                    const qint64 nr = TryParseInteger(HentFelt(post, kalNr)).value_or(0);
                    // The whole calendar line goes along with the period, because postUnderMus()
                    // later looks for that exact line. A number that is 0, missing or unreadable
                    // makes the entry a plain appointment.
                    d->AddPeriod(HentFelt(post, kalTekst), nr != 0 ? kKalAktivitet : kKalAftale,
                                 HentFelt(post, kalFlag).startsWith(u'1') ? 0 : -1, nr, *start, *slut, post);
                }
            }
            d->SetNote1Text(Notelinjer(m_noter, qint64(d->Date())).join(QStringLiteral(" - ")));
            // Band 2 looks ahead: the next day in the one-day view, else the same day next week.
            const bool enDag = m_antalDage == 1;
            d->SetNote2BackText(enDag ? txt::IMorgen() : txt::NaesteUge());
            d->SetNote2Text(DagensPosterKort(Kalenderliste().Aftaler, qint64(d->Date()) + (enDag ? 1 : 7)));
            d->EndUpdate();
        }
    }
    TDayHours* aktuel = m_dage[size_t(ugedag - 1)];
    lblStatus->setText(
        txt::Udfyld(txt::Paategninger(), {QString::number(aktuel->PeriodCount()), txt::PaategningOrd(),
                                          kalDatoTekst(double(m_dag), QStringLiteral("dddd d.M.yyyy"))}));
    // What was drawn is noted last, since the tests above compare with the drawing before. The
    // refill flag is cleared at the same time.
    m_tegnetUge = uge;
    m_tegnetAar = aar;
    m_tegnetAntal = m_antalDage;
    m_genindlaes = false;
}

void TfrmKal::visDage(int antal) {
    // TegnDage() sees the switch by comparing this with m_tegnetAntal, so nothing else needs
    // resetting.
    m_antalDage = antal;
    TegnDage();
}

QString TfrmKal::postUnderMus() const {
    // The entry drawn under the mouse, not another that starts at the same minute; none when the
    // calendar no longer holds it.
    if (m_musPeriode.Ledig()) return {};
    const QStringList dagens =
        KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(std::floor(m_musPeriode.Start)));
    // The complete line is compared. An entry changed or removed since it was drawn gives an empty
    // text, and the actions then do nothing.
    return dagens.contains(m_musPeriode.Data) ? m_musPeriode.Data : QString();
}

// A press in a column notes the time and entry under the mouse and selects that day if it is
// another.
void TfrmKal::dagTrykket(int k, QMouseEvent* e) {
    TDayHours* d = m_dage[size_t(k - 1)];
    // Takes the focus away from the check list; otherwise egenskaber() would edit a check list
    // item instead of the entry pressed.
    d->setFocus();
    // The second band shows what lies ahead, and a press on it goes there: to the next day in the
    // one-day view, else to the same day next week.
    if (d->PaaNote2()) {
        GaaTilDag(double(m_dag) + (m_antalDage == 1 ? 1 : 7));
        return;
    }
    const int y = int(e->position().y());
    m_musTid = d->TimeAt(y);
    saetMusPeriode(d->PeriodAt(y));
    if (qint64(d->Date()) != m_dag) GaaTilDag(d->Date());
}

// The entry under the mouse; "Slet" is offered only while there is one.
void TfrmKal::saetMusPeriode(const TDagsperiode& periode) {
    m_musPeriode = periode;
    findChild<QAction*>(QStringLiteral("actSletAftale"))->setEnabled(!m_musPeriode.Ledig());
}

// Keeps the entry under the mouse, and with it "Slet", up to date and shows its times and text as
// a tooltip. m_musTid is left alone here; it changes on a press or when the pop-up opens.
void TfrmKal::dagBevaeget(int k, QMouseEvent* e) {
    TDayHours* d = m_dage[size_t(k - 1)];
    saetMusPeriode(d->PeriodAt(int(e->position().y())));
    if (m_musPeriode.Ledig()) {
        d->setToolTip({});
        QToolTip::hideText();
        return;
    }
    d->setToolTip(QStringLiteral("%1-%2 %3")
                      .arg(FormatHourMinute(m_musPeriode.Start), FormatHourMinute(m_musPeriode.Slut),
                           m_musPeriode.Tekst));
}

// Opens or deletes an entry of the calendar. tilstand matters only for plain appointments: 1 shows
// the dialog, another value deletes. An activity, known by a number other than 0, goes to the
// activity editor in both cases.
bool TfrmKal::AabnPost(int tilstand, const QString& post) {
    const QString nr = HentFelt(post, kalNr);
    const QString tekst = HentFelt(post, kalTekst);
    if (nr != u"0" && !nr.isEmpty()) {
        const QString stempel = HentFelt(post, kalStempel);
        // Unset: a window of its own, without an open set.
        const QString egetStempel = m_k.Stempel ? m_k.Stempel() : QString();
        // The calendar is shared between sets, and an activity number means something only in the
        // set whose stamp the entry bears. For another set's activity the user is told which set
        // to open; if the name cannot be found the message is shown without it.
        if (stempel != egetStempel) {
            QString navn;
            try {
                const QString mappe = FindRegnskabsmappe(globals().DataMappe, stempel);
                if (!mappe.isEmpty()) navn = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn"));
            } catch (const KvistError&) {
            }
            VisBesked(txt::Udfyld(txt::AktivitetIAndetRegnskab(), {tekst, navn}), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
            return false;
        }
        const std::optional<qint64> tal = TryParseInteger(nr);
        // Unset: a window of its own finds no activity.
        const std::optional<bool> svar =
            tal && m_k.RedigerAktivitet ? m_k.RedigerAktivitet(*tal, this) : std::nullopt;
        if (!svar) {
            VisBesked(txt::Udfyld(txt::KanIkkeFinde(),
                                  {txt::Produktnavn(), txt::AktivitetLille() + u' ' + txt::Nr() + u' ' + nr}),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        return *svar;
    }
    const std::optional<double> start = kalTal(HentFelt(post, kalStart)),
                                slut = kalTal(HentFelt(post, kalSlut));
    if (!start || !slut) return false;
    if (tilstand == 1) return VisAftale(*start, post);
    try {
        SletAftale(post);
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    return true;
}

// Shows the appointment dialog, new when post is empty and filled from the line otherwise. After
// OK the columns are filled again; the return value tells whether OK was pressed.
bool TfrmKal::VisAftale(double start, const QString& post) {
    TfrmAftale dlg(this);
    // Reminders count as in use unless the stored choice is 0; a missing setting reads as 2.
    dlg.PaamindelserIBrug =
        RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("AlarmStart"), 2) != 0;
    const std::optional<double> slut = post.isEmpty() ? std::nullopt : kalTal(HentFelt(post, kalSlut));
    dlg.SaetStart(start);
    // A line whose end cannot be read is also treated as new. The suggested length is one hour,
    // 1/24 of a day, so 9:00 gives 10:00.
    if (!slut) {
        dlg.SaetSlut(start + 1.0 / 24);
    } else {
        dlg.Egenskaber = true;
        dlg.txtTekst->setText(HentFelt(post, kalTekst));
        dlg.SaetSlut(*slut);
        dlg.chkAlarm->setChecked(HentFelt(post, kalFlag).startsWith(u'1'));
        dlg.cmbAlarm->setCurrentText(
            QString::number(TryParseInteger(HentFelt(post, kalAlarmMinutter)).value_or(0)));
        dlg.GlPost = post;
    }
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) Genindlaes();
    return ok;
}

void TfrmKal::nyAftale(double start) {
    VisAftale(start);
}

// Deletes the entry under the mouse. The question is asked only for a plain appointment, since an
// activity opens in its editor, where the user can still cancel.
void TfrmKal::sletPost() {
    const QString post = postUnderMus();
    if (post.isEmpty()) return;
    if (m_musPeriode.Tag <= 0) {
        // The start is taken from the calendar's line; the drawn period supplies it only if that
        // field cannot be read.
        const double start = kalTal(HentFelt(post, kalStart)).value_or(m_musPeriode.Start);
        const QString hvad = txt::Aftalen() + QStringLiteral(" \"") + HentFelt(post, kalTekst) +
                             QStringLiteral("\" ") + kalDatoTekst(start, QStringLiteral("dddd d. MMMM")) +
                             u' ' + txt::Kl() + u' ' + FormatHourMinute(start);
        if (VisBesked(txt::Udfyld(txt::OenskerDuAtSlette(), {hvad}), txt::SletTitel(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
    }
    AabnPost(0, post);
    try {
        // Writes the calendar at once if the step left it changed, without waiting for the window
        // to close.
        if (Kalenderliste().Aendret) GemKalender();
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    // The entry may be gone, so it is forgotten here; "Slet" is then greyed until the mouse finds
    // another.
    saetMusPeriode({});
    Genindlaes();
}

// One action and one key serve two places: with the focus in the check list it edits the current
// item, otherwise it opens the entry under the mouse.
void TfrmKal::egenskaber() {
    if (lstHusk->hasFocus()) {
        redigerHusk();
        return;
    }
    const QString post = postUnderMus();
    if (post.isEmpty()) return;
    if (AabnPost(1, post)) Genindlaes();
}

// Adds one line of text to the notes of a series of days, using the appointment dialog in its note
// mode with the selected day as the first date.
void TfrmKal::gentagNote() {
    // The text being typed must be in m_noter first, or it would be lost when the field is loaded
    // again below.
    gemNote();
    TfrmAftale dlg(this);
    dlg.NoteTilstand = true;
    dlg.dtpFoersteDato->setDate(SerialToQDate(double(m_dag)));
    if (dlg.exec() != QDialog::Accepted) return;
    for (double dato : Notedatoer(QDateToSerial(dlg.dtpFoersteDato->date()), dlg.cmbInterval->currentIndex(),
                                  dlg.txtAntalGentag->value()))
        TilfoejNotelinje(m_noter, qint64(dato), dlg.txtTekst->text());
    // The selected day may be among the dates, so the field is loaded again. Left with its old
    // text, it would drop the new line the next time the user typed in it. The flag keeps this
    // from counting as typing.
    m_indlaesterNote = true;
    memNote->setPlainText(Notelinjer(m_noter, m_dag).join(u'\n'));
    m_indlaesterNote = false;
    Genindlaes();
}

// Gathers the texts in list order for printing and storing; the check marks are not included.
QStringList TfrmKal::Huskepunkter() const {
    QStringList punkter;
    for (int i = 0; i < lstHusk->count(); ++i)
        punkter << lstHusk->item(i)->text();
    return punkter;
}

// Tells the user when a text holds characters that cannot be stored, and returns false. Both the
// new and the edit path ask here before they touch the list, so the check list holds only texts
// that passed or were read from the file.
bool TfrmKal::huskKanGemmes(const QString& tekst) {
    QString felt = txt::Huskepunkt();
    felt[0] = felt[0].toUpper();
    const QString fejl = FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {felt}), tekst);
    if (!fejl.isEmpty()) VisBesked(fejl, txt::Fejl(), MB_OK | MB_ICONWARNING);
    return fejl.isEmpty();
}

void TfrmKal::nyHusk() {
    QString tekst;
    if (!ShowIndBoks(txt::Udfyld(QStringLiteral("%s %s..."), {txt::Nyt(), txt::Huskepunkt()}),
                     txt::TekstKolon(), txt::OK(), txt::Annuller(), tekst) ||
        !huskKanGemmes(tekst))
        return;
    auto* item = new QListWidgetItem(tekst, lstHusk);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The new item becomes the current one, so that edit and delete act on it straight away.
    lstHusk->setCurrentItem(item);
}

void TfrmKal::redigerHusk() {
    QListWidgetItem* item = lstHusk->currentItem();
    if (!item) return;
    QString tekst = item->text();
    // The item changes only after OK and an accepted text; the dialog works on a copy until then.
    if (ShowIndBoks(txt::Udfyld(QStringLiteral("%s %s..."), {txt::Rediger(), txt::Huskepunkt()}),
                    txt::TekstKolon(), txt::OK(), txt::Annuller(), tekst) &&
        huskKanGemmes(tekst))
        item->setText(tekst);
}

void TfrmKal::sletHusk() {
    QListWidgetItem* item = lstHusk->currentItem();
    if (!item) return;
    // Deleting the object also takes it out of the list, as a QListWidgetItem removes itself when
    // destroyed. The Delete key comes here too, through eventFilter(), so the question guards both
    // ways in.
    if (VisBesked(txt::Udfyld(txt::OenskerDuAtSlette(), {item->text()}), txt::SletHuskepunktTitel(),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        delete item;
}

void TfrmKal::udskrivHusk() {
    TUdskrift u;
    u.Hoved = {lblHusk->text(), DateTimeToStr(Now()), QStringLiteral("***")};
    u.Linjer = Huskepunkter();
    UdskrivLinjer(this, u, txt::Husk());
}

void TfrmKal::visKalData(int tilstand) {
    // The dialog works on m_noter through a pointer, so the note being typed must be moved there
    // first.
    gemNote();
    TfrmKalData dlg(
        tilstand, &m_noter, [this](const QString& post) { return AabnPost(1, post); }, this);
    dlg.exec();
}

// Checks the notes before closing and stops at the first one with characters that cannot be
// stored. It goes to that day and puts the cursor in the note, so the user sees what to change.
bool TfrmKal::KanLukkes() {
    gemNote();
    for (const QString& linje : m_noter) {
        // A line of m_noter holds the day number, an equals sign and the text: "46000=Ring" is day
        // 46000 with the text "Ring". Only the first equals sign divides, so the text may contain
        // others. A line without one is skipped.
        const qsizetype lig = linje.indexOf(u'=');
        if (lig < 0 || TegnUdenforTegnsaet(linje.mid(lig + 1)).isEmpty()) continue;
        GaaTilDag(linje.left(lig).toDouble());
        memNote->setFocus();
        VisBesked(FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {lblNote->text()}), memNote->toPlainText()),
                  txt::Fejl(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Stores everything the window keeps and tells whether it may close. The check comes first, so
// that a refused closing leaves the check list as it was.
bool TfrmKal::luk() {
    if (!KanLukkes()) return false;
    // Runs from the end, because deleting an item moves those after it up; counting forwards would
    // skip the neighbour of a deleted item.
    for (int i = lstHusk->count() - 1; i >= 0; --i)
        if (lstHusk->item(i)->checkState() == Qt::Checked) delete lstHusk->item(i);
    gemNote();
    try {
        // The check list, the notes and the calendar as one step.
        GemHuskOgNoter(Huskepunkter(), m_noter);
    } catch (const KvistError& fejl) {
        VisBesked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, kalenderplads());
    reg.writeInteger(kKalSektion, QStringLiteral("AntalDage"), m_antalDage);
    const QList<int> sizes = m_splitter->sizes();
    // Sections 0 and 2 are the month and the check list. The notes' width is not stored, as the
    // constructor gives them what is left.
    reg.writeInteger(kKalSektion, QStringLiteral("MaanedKalWidth"), sizes.value(0));
    reg.writeInteger(kKalSektion, QStringLiteral("HuskWidth"), sizes.value(2));
    return true;
}

// Ignoring the event keeps the window open when a note has to be corrected first.
void TfrmKal::closeEvent(QCloseEvent* e) {
    if (!luk()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

} // namespace kvist

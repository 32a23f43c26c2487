/*
 * Fills a dialog's tree with the rows for a span of dates, from one of three sources picked by the
 * mode given at creation. All refreshing goes through one method, reached from the button, F5, a
 * timer behind the date fields and an entry that was changed. It fetches the source, has
 * KalDataRaekker make the rows and rebuilds the tree from them. Row n of the tree is element n of
 * m_raekker, and opening an entry relies on that match. Window place and column widths are read at
 * creation and written back on destruction.
 */
#include "cases_calendar/forms/frm_kaldata.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/calendar_texts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/tables.h"
#include "platform/gui/date_key.h"
#include "platform/gui/figure_widths.h"
#include "platform/gui/list_view_helpers.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/naming.h"
#include "platform/reg_ini.h"
#include "platform/gui/window_place.h"
#include "sets/data_folder.h"

namespace kvist {

namespace {

const QString kKalDataSektion = QStringLiteral("Kalender");

TVinduesplads kalDataPlads() {
    TVinduesplads p{kKalDataSektion, QSize(630, 440), 5, 5, QSize(200, 150)};
    SaetPladsNoegler(p, QStringLiteral("KD"), true, true);
    return p;
}

// The settings key of the width of column k in a mode: the first two columns by mode, the rest
// shared.
QString kalDataKolonneNoegle(int tilstand, int k) {
    if (k >= 2) return QStringLiteral("KDKol%1").arg(k);
    // KDKol1 is shared by modes 0 and 1, so a width set in one also applies to the other. Column 0
    // has a key for each mode: KDAKol0, KDKol0 and KDBKol0 for modes 0, 1 and 2.
    if (tilstand == 0) return k == 0 ? QStringLiteral("KDAKol0") : QStringLiteral("KDKol1");
    if (tilstand == 1) return k == 0 ? QStringLiteral("KDKol0") : QStringLiteral("KDKol1");
    return k == 0 ? QStringLiteral("KDBKol0") : QStringLiteral("KDBKol1");
}

// Mode 2 is settled first because its column 1 holds the text and gets 300; in the other modes
// column 1 is a time and gets 100, while their text in column 3 gets 200.
int kalDataStandardbredde(int tilstand, int k) {
    if (tilstand == 2) return k == 0 ? 100 : 300;
    if (k == 0) return tilstand == 0 ? 20 : 100;
    return k == 3 ? 200 : 100;
}

} // namespace

// noter is kept as a pointer and read again at each refresh, so the list must outlive the dialog;
// null gives an empty source.
TfrmKalData::TfrmKalData(int tilstand, const QStringList* noter,
                         std::function<bool(const QString&)> egenskaber, QWidget* parent)
    : QDialog(parent), m_tilstand(tilstand), m_noter(noter), m_egenskaber(std::move(egenskaber)) {
    setObjectName(QStringLiteral("frmKalData"));
    auto* hoved = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    dtpFra = navngiv(new QDateEdit(SerialToQDate(Today())), "dtpFra");
    dtpTil = navngiv(new QDateEdit(SerialToQDate(Today() + 7)), "dtpTil");
    InstallerDatoIndtastning(dtpFra);
    InstallerDatoIndtastning(dtpTil);
    for (QDateEdit* d : {dtpFra, dtpTil}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    auto* lblFra = new QLabel(QStringLiteral(" Fr&a:"));
    lblFra->setBuddy(dtpFra);
    auto* lblTil = new QLabel(QStringLiteral("&til:"));
    lblTil->setBuddy(dtpTil);
    top->addWidget(lblFra);
    top->addWidget(dtpFra);
    top->addWidget(lblTil);
    top->addWidget(dtpTil);
    auto* btnOpdater = knap(QStringLiteral("Opdater"), "btnOpdater", this);
    top->addWidget(btnOpdater);
    top->addStretch();
    hoved->addLayout(top);

    lwData = navngiv(new QTreeWidget, "lwData");
    lwData->setRootIsDecorated(false);
    lwData->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lwData->setSelectionBehavior(QAbstractItemView::SelectRows);
    lwData->setContextMenuPolicy(Qt::CustomContextMenu);
    hoved->addWidget(lwData);
    lblStatus = navngiv(new QLabel, "lblStatus");
    hoved->addWidget(lblStatus);

    actOpdater = navngiv(new QAction(QStringLiteral("Opdater"), this), "actOpdater");
    actOpdater->setShortcut(Qt::Key_F5);
    actEgenskaber = navngiv(new QAction(QStringLiteral("Egenskaber"), this), "actEgenskaber");
    actEgenskaber->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    actLuk = navngiv(new QAction(QStringLiteral("Luk"), this), "actLuk");
    actLuk->setShortcut(Qt::Key_Escape);
    addActions({actOpdater, actEgenskaber, actLuk});
    connect(actOpdater, &QAction::triggered, this, &TfrmKalData::Opdater);
    connect(btnOpdater, &QPushButton::clicked, this, &TfrmKalData::Opdater);
    // Inside the constructor the parameter egenskaber hides the method of that name, and it has
    // already been moved from, so the method must be called through this->.
    connect(actEgenskaber, &QAction::triggered, this, [this] { this->egenskaber(); });
    connect(actLuk, &QAction::triggered, this, &QDialog::reject);
    connect(lwData, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (actEgenskaber->isVisible()) this->egenskaber();
    });
    // Opening is offered only in mode 0 with exactly one row selected. The double-click and the
    // menu test the action's visibility, so the rule is set here for both.
    const auto opdaterValg = [this] {
        actEgenskaber->setVisible(m_tilstand == 0 && lwData->selectedItems().size() == 1);
    };
    connect(lwData, &QTreeWidget::itemSelectionChanged, this, opdaterValg);
    // No selection gives Opdater, one selected row in mode 0 gives Egenskaber; several rows, or a
    // selection in the other modes, leave the menu empty and it is not opened.
    connect(lwData, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        if (lwData->selectedItems().isEmpty()) menu.addAction(actOpdater);
        if (actEgenskaber->isVisible()) menu.addAction(actEgenskaber);
        if (!menu.isEmpty()) menu.exec(lwData->viewport()->mapToGlobal(p));
    });
    // No selection signal has come yet, so the action's first state is set by hand.
    opdaterValg();

    timOpdater = new QTimer(this);
    timOpdater->setSingleShot(true);
    timOpdater->setInterval(500);
    connect(timOpdater, &QTimer::timeout, this, &TfrmKalData::Opdater);
    // Each start() begins the countdown again: five quick steps through the dates give one
    // refresh, 500 ms after the last of them.
    connect(dtpFra, &QDateEdit::dateChanged, timOpdater, qOverload<>(&QTimer::start));
    connect(dtpTil, &QDateEdit::dateChanged, timOpdater, qOverload<>(&QTimer::start));

    // Where it was, and the sets' names by stamp.
    TRegIni& reg = RegIni();
    QStringList saet;
    try {
        HentRegnskabsliste(globals().DataMappe, QStringLiteral("Oprettet"), saet, true);
    } catch (const KvistError& e) {
        // The dialog still opens when the sets cannot be listed; the failure is only logged.
        LogFejl(e.message());
    }
    // Split at the first "=" only, so a name may hold one itself: "12=A=B" gives the key "12" and
    // the name "A=B".
    for (const QString& linje : std::as_const(saet))
        m_regnskaber.insert(linje.section(u'=', 0, 0), linje.section(u'=', 1));

    if (m_tilstand == 2) {
        lwData->setColumnCount(2);
        lwData->setHeaderLabels({txt::Dato(), txt::Tekst()});
        setWindowTitle(txt::Noter());
    } else {
        lwData->setColumnCount(6);
        lwData->setHeaderLabels({txt::Paamindelse(), txt::KolAftaleFra(), txt::KolAftaleTil(), txt::Tekst(),
                                 txt::Aktivitet(), txt::KolRegnskab()});
        setWindowTitle(m_tilstand == 1 ? txt::Paamindelser() : txt::Aftaler());
    }
    // Without stored widths the columns start wide enough for their titles and a date with its time
    // (the reminders' first column holds their time beside the icon).
    for (int k = 0; k < lwData->columnCount(); ++k) {
        const bool paamindelse = m_tilstand == 1 && k == 0;
        const bool tid = paamindelse || (m_tilstand != 2 && (k == 1 || k == 2));
        const int ikon =
            paamindelse ? lwData->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, lwData) + 8 : 0;
        // This is only the default for a column without a stored width. For the reminders' first
        // column a 16-pixel icon adds 16 + 8 = 24 pixels.
        const int standard = KolonnebreddeFraSkrift(lwData, lwData->headerItem()->text(k),
                                                    tid ? ProeveDato() + QStringLiteral(" 00:00") : QString(),
                                                    kalDataStandardbredde(m_tilstand, k)) +
                             ikon;
        lwData->setColumnWidth(k, int(reg.readInteger(kKalDataSektion, kalDataKolonneNoegle(m_tilstand, k), standard)));
    }
    IndlaesVinduesplads(*this, reg, kalDataPlads());
    Opdater();
}

// The body runs before QWidget deletes the children, so lwData can still be measured here.
TfrmKalData::~TfrmKalData() {
    TRegIni& reg = RegIni();
    GemVinduesplads(*this, reg, kalDataPlads());
    for (int k = 0; k < lwData->columnCount(); ++k)
        reg.writeInteger(kKalDataSektion, kalDataKolonneNoegle(m_tilstand, k), GivetKolonnebredde(lwData, k));
}

void TfrmKalData::Opdater() {
    // A refresh by hand replaces a timed one that is still waiting.
    timOpdater->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList kilde;
    try {
        kilde = m_tilstand == 0   ? Kalenderliste().Aftaler
                : m_tilstand == 1 ? IndlaesAlarmer()
                : m_noter         ? *m_noter
                                  : QStringList();
    } catch (const KvistError& e) {
        // Override cursors stack: the wait cursor is taken off while the message is up and set
        // again so that the restore at the end has one to remove. kilde is still empty, so the
        // rows are then made from an empty source.
        QApplication::restoreOverrideCursor();
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_raekker = KalDataRaekker(m_tilstand, QDateToSerial(dtpFra->date()), QDateToSerial(dtpTil->date()),
                               kilde, m_regnskaber);
    // Rows are added in the order of m_raekker; sorting the tree would break the lookup by index
    // in egenskaber.
    lwData->clear();
    const QIcon ikon =
        style()->standardIcon(m_tilstand == 1 ? QStyle::SP_MessageBoxInformation : QStyle::SP_FileIcon);
    const QIcon alarmIkon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (const TKalDataRaekke& r : std::as_const(m_raekker)) {
        auto* item = new QTreeWidgetItem(lwData);
        if (m_tilstand == 2) {
            item->setText(0, r.Dato);
            item->setText(1, r.Tekst);
        } else {
            item->setText(0, r.Paamindelse);
            item->setText(1, r.Fra);
            item->setText(2, r.Til);
            item->setText(3, r.Tekst);
            item->setText(4, r.Aktivitet);
            item->setText(5, r.Regnskab);
        }
        // Mode 1 gets the information icon on every row through ikon; mode 0 gets it only where
        // Alarm is set.
        item->setIcon(0, m_tilstand == 0 && r.Alarm ? alarmIkon : ikon);
    }
    lblStatus->setText(QStringLiteral("%1 %2").arg(m_raekker.size()).arg(txt::PosterOrd()));
    QApplication::restoreOverrideCursor();
}

void TfrmKalData::egenskaber() {
    if (m_tilstand != 0 || !m_egenskaber) return;
    const QList<QTreeWidgetItem*> valgte = lwData->selectedItems();
    if (valgte.size() != 1) return;
    const int i = lwData->indexOfTopLevelItem(valgte.first());
    if (i < 0 || i >= m_raekker.size()) return;
    // The list is read again only when the callback reports a change; otherwise rows and selection
    // stay.
    if (m_egenskaber(m_raekker.at(i).Post)) Opdater();
}

} // namespace kvist

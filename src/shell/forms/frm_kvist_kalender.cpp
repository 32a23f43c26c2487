// The main window's calendar: "Kalender" makes the calendar window once, owned by this window,
// and shows it without blocking; closing it hides it. The window reaches the open set's
// activities and the settings through the hooks filled here.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTabWidget>

#include "cases_calendar/activity_list.h"
#include "cases_calendar/forms/activity_page.h"
#include "cases_calendar/forms/frm_aktivitet.h"
#include "cases_calendar/forms/frm_kal.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "sets/set_files.h"
#include "shell/forms/frm_indstil.h"

namespace kvist {

namespace {

// Keeps the main window's actions in step with the calendar window being shown or hidden.
class KalenderSynlighed : public QObject {
public:
    // The filter is handed its parent so that Qt deletes it together with that object; the
    // callback must stay callable for as long.
    KalenderSynlighed(QObject* parent, std::function<void()> skiftet)
        : QObject(parent), m_skiftet(std::move(skiftet)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // Qt also sends these events when the window system minimises or restores the window, so
        // the callback has to bear being run more often than the user opens or closes the
        // calendar.
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) m_skiftet();
        // The base class answers false, which lets the event go on to the window; true would
        // swallow it.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_skiftet;
};

} // namespace

void TfrmKvist::opretKalenderhandling() {
    QAction* kalender = nyHandling("actKalender", QStringLiteral("Kalender"), {}, true);
    connect(kalender, &QAction::triggered, this, [this] { visKalender(); });
    if (QMenu* vindue = findChild<QMenu*>(QStringLiteral("mnuVindue"))) {
        // The list is taken before anything is inserted, so first() is still the old first entry
        // in both calls below. A menu of A, B becomes Kalender, separator, A, B; in an empty menu
        // the null position appends both.
        const QList<QAction*> punkter = vindue->actions();
        vindue->insertAction(punkter.isEmpty() ? nullptr : punkter.first(), kalender);
        vindue->insertSeparator(punkter.isEmpty() ? nullptr : punkter.first());
    }
}

void TfrmKvist::visKalender() {
    // The hooks are filled only the first time. They read m_regnskab when called, not now, so the
    // one window follows whichever set is open.
    if (!m_frmKal) {
        TKalenderKroge k;
        k.Stempel = [this]() -> QString {
            if (!m_regnskab.Aaben) return {};
            try {
                return LaesRegnskabVaerdiIMappe(m_regnskab.Mappe(), QStringLiteral("Oprettet"));
            } catch (const KvistError& e) {
                LogFejl(e.message());
                return {};
            }
        };
        // The answer has three values: nullopt when there is no such activity to edit, otherwise
        // whether the dialog was accepted. A negative number is turned away before the cast, as -1
        // would become 4294967295 in quint32.
        k.RedigerAktivitet = [this](qint64 nr, QWidget* parent) -> std::optional<bool> {
            if (!m_regnskab.Aaben || nr < 0) return std::nullopt;
            const int index = FindLinjeMedNr(quint32(nr), m_regnskab.Aktiviteter.AktivitetListe);
            if (index < 0) return std::nullopt;
            TAktivitetsKontekst kontekst = aktivitetsKontekst();
            kontekst.Typer = m_regnskab.Aktiviteter.Aktivitetstyper;
            const bool ok = RedigerAktivitet(parent, kontekst, index, QString(), QString(), false, false, 0);
            if (ok) m_aktivitetsside->VisAktiviteter();
            return ok;
        };
        k.NyAktivitet = [this](double tid, QWidget* parent) {
            if (!m_regnskab.Aaben) return;
            TAktivitetsKontekst kontekst = aktivitetsKontekst();
            kontekst.Typer = m_regnskab.Aktiviteter.Aktivitetstyper;
            // Index -1 stands where the edit above passes a found line, and the time goes along
            // with its flag set to true; the edit passes false and 0.
            if (RedigerAktivitet(parent, kontekst, -1, QString(), QString(), false, true, tid))
                m_aktivitetsside->VisAktiviteter();
        };
        k.Indstillinger = [this](QWidget* kalender) {
            TfrmIndstil& indstil = frmIndstil(this);
            QWidget* side = indstil.findChild<QWidget*>(QStringLiteral("tabKalender"));
            // The tab is chosen before the settings are shown; if either widget is not found, the
            // current tab stays.
            if (auto* faner = indstil.findChild<QTabWidget*>(); faner && side) faner->setCurrentWidget(side);
            VisIndstillinger(false);
            // The settings belong to the main window; closing them would leave the calendar behind it.
            if (kalender && kalender->isVisible()) {
                kalender->raise();
                kalender->activateWindow();
            }
        };
        k.Hjaelp = [this](int emne) { VisHjaelp(emne); };
        m_frmKal = new TfrmKal(std::move(k), this);
        // The window has a parent, and a plain child widget would be drawn inside it; the flag
        // makes it a top-level window that the main window still owns.
        m_frmKal->setWindowFlag(Qt::Window);
        m_frmKal->installEventFilter(new KalenderSynlighed(m_frmKal, [this] { planlaegHandlinger(); }));
    }
    // An open calendar may lie behind other windows, where show() alone changes nothing; raising
    // and activating brings it forward.
    m_frmKal->show();
    m_frmKal->raise();
    m_frmKal->activateWindow();
}

} // namespace kvist

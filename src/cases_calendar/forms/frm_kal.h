#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "cases_calendar/day_periods.h"
#include "foundation/krog.h"

class QAction;
class QCalendarWidget;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QWidget;

namespace kvist {

class TDayHours;

// What the calendar window asks of the main window. A call of an unset hook fails loudly (Krog).
struct TKalenderKroge {
    // The creation stamp of the open set; empty when none is open. Unset: the window stands alone
    // (no main window behind it), as if no set were open.
    Krog<QString()> Stempel;
    // Opens the activity of the open set with the number in the activity editor: true when it was
    // changed, false when cancelled, nothing when the set has no such activity (or when it is unset).
    Krog<std::optional<bool>(qint64 nr, QWidget* parent)> RedigerAktivitet;
    // A new activity starting at a time; unset: "Ny aktivitet..." is hidden.
    Krog<void(double tid, QWidget* parent)> NyAktivitet;
    // The settings dialog on its calendar page; unset: "Indstillinger" is hidden.
    Krog<void(QWidget* parent)> Indstillinger;
    // The program's help on a topic; unset: "Hjælp" is hidden.
    Krog<void(int emne)> Hjaelp;
};

// The calendar window: a month calendar, a note per day, a check list ("Husk!") and one to seven
// day columns with the appointments and activity entries of the user's calendar. Made once by the
// main window and hidden when closed; it keeps the check list and the notes in memory meanwhile.
class TfrmKal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmKal(TKalenderKroge kroge, QWidget* parent = nullptr);
    ~TfrmKal() override;

    // The calendar changed on the disk: the columns are filled again (at once when shown).
    void Genindlaes();
    // Shows the hours from fra to til in every column.
    void SaetArbejdstid(int fra, int til);
    // The "Husk!" bar's colour: its own orange, or the main window's header bar colour under the
    // settings' second colour scheme ("Start"/"Farveskema" 1). Called again when the scheme changes.
    void OpdaterFarver();
    // Moves to a day: stores the note being edited, shows the day's week and note.
    void GaaTilDag(double dato);
    void TegnDage();
    // Opens an entry of the calendar (the entry as stored): mode 1 its properties, 0 deletes it.
    // An activity entry opens the activity editor in both modes. True when something changed.
    bool AabnPost(int tilstand, const QString& post);
    // The appointment dialog: a new appointment at start, or the properties of the appointment post
    // (as stored) that starts then.
    bool VisAftale(double start, const QString& post = QString());
    // The name of a Danish public holiday, else empty.
    static QString HelligdagsNavn(double dato);

    double AktuelDag() const { return double(m_dag); }
    int AntalDage() const { return m_antalDage; }
    TDayHours* Dagkolonne(int k) const { return m_dage[size_t(k - 1)]; }
    const QStringList& Noter() const { return m_noter; }
    QStringList Huskepunkter() const;
    // Whether the notes can be written as they close: the first day whose note holds a character
    // the files (Windows-1252) cannot hold is shown with the focus in its note, and told.
    bool KanLukkes();

    QCalendarWidget* calMaaned = nullptr;
    QListWidget* lstHusk = nullptr;
    QLabel* lblHusk = nullptr;
    QLabel* lblNote = nullptr;
    QPlainTextEdit* memNote = nullptr;
    QWidget* panDage = nullptr;
    QLabel* lblStatus = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // No pop-up over the menu bar and the tool bar: the tool bar is always shown.
    QMenu* createPopupMenu() override { return nullptr; }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QAction* handling(const char* navn, const QString& tekst, const QKeySequence& tast = {});
    void opretHandlinger();
    void opretMenuer();
    void gemNote();
    bool luk();
    void visDage(int antal);
    void nyAftale(double start);
    void sletPost();
    void egenskaber();
    void gentagNote();
    void nyHusk();
    // A check-list text the file (Windows-1252) can hold; one it cannot is told.
    bool huskKanGemmes(const QString& tekst);
    void redigerHusk();
    void sletHusk();
    void udskrivHusk();
    void visKalData(int tilstand);
    QString postUnderMus() const;
    void dagTrykket(int k, QMouseEvent* e);
    void dagBevaeget(int k, QMouseEvent* e);
    void saetMusPeriode(const TDagsperiode& periode);

    TKalenderKroge m_k;
    std::array<TDayHours*, 7> m_dage{};
    QSplitter* m_splitter = nullptr;
    QStringList m_noter;
    qint64 m_dag = 0;
    int m_antalDage = 5;
    int m_tegnetUge = -1, m_tegnetAar = -1, m_tegnetAntal = -1, m_tegnetBredde = -1;
    bool m_noteAendret = false, m_genindlaes = true, m_indlaesterNote = false;
    double m_musTid = 0;
    TDagsperiode m_musPeriode;
};

} // namespace kvist

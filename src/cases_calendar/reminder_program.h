#pragma once

// The reminder program: a small program of our own beside the main program ("KvistAlarm") that
// reads the user's "alarm.dat", shows each reminder when its time comes and listens on the local
// socket of the user's own (PaamindelsesprogrammetsNavn) for "genindlaes" (read the file again)
// and "luk" (end), answering each. This file holds the main program's side of starting it (by the
// settings, or with the desktop session through an autostart entry) and the engine of the program
// itself: which reminders are due, and the listening socket.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace kvist {

class BeskedSvarer;
class TRegIni;
class TSokkelsti;

// The reminder setting ("Start"/"AlarmStart"): no reminders, start the reminder program with the
// main program, or with the desktop session. A missing value reads as -1.
enum PaamindelsesValg : int { pvIngen = 0, pvMedProgrammet = 1, pvMedSkrivebordet = 2 };

// The reminder program's file: "KvistAlarm" beside the running program.
QString PaamindelsesprogrammetsFil();

// Starts a program without arguments, detached from ours, with its output sent nowhere. Gives 0
// when it was started, else an error number (ENOENT: no such file, EACCES: not an executable file).
int StartProgramAdskilt(const QString& program);
// How the reminder program is started: StartProgramAdskilt unless replaced (tests). Gives the old
// one; an empty function puts StartProgramAdskilt back.
using PaamindelsesStarter = std::function<int(const QString& program)>;
PaamindelsesStarter SaetPaamindelsesStarter(PaamindelsesStarter starter);

// Starts the reminder program (StartPaamindelsesprogram). A program that is not there is told as
// such with the place to install it; any other failure with its error number. Gives the starter's
// result (0: started). Nothing is retried.
int StartPaamindelsesprogram(BeskedSvarer& svarer);

// The desktop's autostart entry of the reminder program ("autostart/KvistAlarm.desktop" in the
// user's configuration folder) and its contents for the program at path.
QString PaamindelsesAutostartFil();
QByteArray PaamindelsesAutostartIndhold(const QString& program);
// Til: writes the autostart entry (whole or not at all) and starts the reminder program; not til:
// removes the entry and asks a running reminder program to end (SaetPaamindelserAutostart). A file
// that cannot be written is told; the program is then still started.
void SaetPaamindelserAutostart(bool til, BeskedSvarer& svarer);
// Once when the main window is first shown (StartPaamindelser): with the setting "with the main
// program" starts the reminder program; with no setting stored, stores "with the desktop
// session" and switches the autostart on.
void StartPaamindelser(TRegIni& reg, BeskedSvarer& svarer);
// The settings dialog changed the reminder setting from gammel to ny: the autostart entry follows
// a change to or from "with the desktop session", and a program that should now run is started,
// one that should not is asked to end.
void SkiftPaamindelsesValg(int gammel, int ny, BeskedSvarer& svarer);

// One reminder of "alarm.dat".
struct TPaamindelse {
    qint64 Nr = 0;
    double Tid = 0, Start = 0, Slut = 0;
    QString Tekst, Stempel;
    // What tells two reminders apart, across readings of the file.
    QString Noegle() const;
};

// Every reminder of the file's lines (day by day, in file order); a record that cannot be read is
// left out.
std::vector<TPaamindelse> LaesPaamindelser(const QStringList& alarmLinjer);
// Whether a reminder is due at nu when the last look was at sidst: its time has come and its entry
// has not ended yet, or its time came since the last look.
bool PaamindelseForfalden(const TPaamindelse& p, double sidst, double nu);
// The text a reminder is shown with: its day, its time span and its text.
QString PaamindelsesTekst(const TPaamindelse& p);
// The entries of the user's calendar ("kalender.dat" lines) on the day of nu, in the calendar's
// order, each as its time span and its text; an entry running over several days shows its days.
QStringList DagensAftaler(const QStringList& kalenderLinjer, double nu);

// The reminder sound the program ships ("klokke.wav" in the program folder) is put in the data
// folder, where the settings look for it by default, when it is not there already. Nothing is
// told when it cannot be: the reminder then says that the sound file is missing.
void KopierStandardlyd(const QString& programMappe, const QString& dataMappe);

// The reminder program's end of the socket. Lyt takes the name unless another reminder program
// answers on it (then false: that one runs already); a name left by a program that died is taken
// over. A name that cannot be listened on gives false too, with Fejl() saying why in Danish (empty
// when another program answers). Each request line gets one answer line: "genindlaes" the line
// Genindlaes gives, "luk" "ok" and then Luk, anything else "?".
class TPaamindelsesLytter : public QObject {
public:
    explicit TPaamindelsesLytter(QObject* parent = nullptr);
    ~TPaamindelsesLytter() override;
    bool Lyt(const QString& navn);
    QString Fejl() const { return m_fejl; }
    // The name a connection to this listener takes (see TSokkelsti); empty when it does not listen.
    QString Sokkelnavn() const;

    std::function<QByteArray()> Genindlaes;
    std::function<void()> Luk;

private:
    void forbindelse();
    void laes(QLocalSocket* s);
    std::unique_ptr<TSokkelsti> m_sti; // outlives m_server, which is closed first
    QLocalServer* m_server = nullptr;
    QString m_fejl;
};

} // namespace kvist

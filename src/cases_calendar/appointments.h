#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kvist {

class BeskedSvarer;

// An appointment as the appointment dialog holds it when OK is pressed.
struct TAftale {
    QString Tekst;
    double Start = 0, Slut = 0;
    bool Alarm = false;    // the reminder box is ticked
    QString AlarmMinutter; // the lead time as typed
    // The appointment being replaced, as the calendar stores it (its times, reminder and lead
    // minutes with it); empty for a new one.
    QString GlPost;
    // The series: interval index (see Gentagelsesintervaller) and "Antal gange", which counts the
    // first appointment.
    int Interval = 1;
    int Antal = 0;
};

// Stores the appointment, its reminder and its repetitions (OK of the appointment dialog). Shorter
// than 15 minutes, or a collision anywhere in the series: the user is told, nothing is changed and
// the answer is false (the dialog stays open). The series goes in whole or not at all: the calendar
// is saved before the first entry, so a refusal takes back every entry of this OK. When reminders
// of the series were refused the user is asked whether to go on; No takes back every entry of
// this OK, as the file holds the calendar from before it, and writes no reminders. The calendar
// and the reminders are written as one step (GemKalenderOgAlarmer). True when the dialog may
// close. Throws FileError from the files.
bool GemAftale(const TAftale& a, BeskedSvarer& svarer);

// The lead minutes of a typed text: 0 for no number or a negative one.
qint64 AlarmMinutterFraTekst(const QString& tekst);

// Deletes an appointment (the entry as stored) and its reminder, and saves the calendar, with the
// reminders as one step. Throws FileError from the files.
void SletAftale(const QString& post);

// One row of the calendar list window.
struct TKalDataRaekke {
    QString Paamindelse, Fra, Til, Tekst, Aktivitet, Regnskab; // modes 0 and 1
    QString Dato;                                              // mode 2 (with Tekst)
    bool Alarm = false;                                        // the entry has a reminder (mode 0)
    QString Post;                                              // the entry or reminder as stored
};

// The rows of the calendar list for the days from fra to til: mode 0 the entries of the calendar
// (kilde: the calendar list), 1 the reminders (kilde: the reminder file), 2 the notes (kilde: the
// notes). In modes 0 and 1 an item the day before also holds is left out, so an entry over several
// days is listed once, and two entries alike on one day twice. regnskaber: set names by creation
// stamp.
QList<TKalDataRaekke> KalDataRaekker(int tilstand, double fra, double til, const QStringList& kilde,
                                     const QHash<QString, QString>& regnskaber);

} // namespace kvist

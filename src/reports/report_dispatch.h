#pragma once

#include <QString>
#include <QStringList>

// How a report opens: its title, the kind its window gets, its starting period and the starting
// state of its options, decided from the open set's dates, the settings and today. A kind's start
// (RapportStart, reports/report_kinds.h) is put together from these by its declaration; the main
// window fills the report window from it (shell/forms/frm_kvist_rapport.cpp).

namespace kvist {

// What a report's start is decided from.
struct TRapportStartKilde {
    double Start = 0, Slut = 0; // the set's accounting period
    QString SidsteDato;         // the last posting date as stored in "status.dat" (a day count text)
    int Momsperiode = 1;        // the set's VAT period: 0 month, 1 quarter, 2 half year, 3 none
    double Idag = 0;
    // The settings of section "Start".
    bool VisTomme = true, SagVisTomme = true, AkkumuleretDeb = false, AkkumuleretKred = true;
    int MomsnrFelt = 0;
    // "AldersIntervalDeb" and "AldersIntervalKred" of "status.dat".
    int AldersIntervalDeb = 10, AldersIntervalKred = 10;
    QStringList Sager; // the set's case lines (number and name the first two fields)
};

// The report window's start for one report.
struct TRapportStart {
    int Art = 0;          // the window's kind (a VAT return of the period just settled becomes 28)
    QString Titel;        // the title the headers and file names use
    QString Vinduestitel; // the caption, empty: the title
    double Fra = 0, Til = 0; // the period pickers; 0: the set's whole period
    double Dato = 0;      // the single date picker; 0: not used
    int Interval = 10;    // the aged lists' interval in days
    bool VisTomme = true;
    bool Akkumuleret = false;
    QStringList SagBoks; // the case box's entries after its empty first one, "number - name"
    int SagIndeks = 0;   // the chosen entry of the case box (0 the empty one)
    int ValgIndeks = 0;  // the chosen entry of the choice box for the EU list (the VAT number field)
};

// The period the monthly reports open on: the month of the last posting date (today when that is
// no date) once the set has begun, else the set's first month.
void StandardRapportperiode(double start, const QString& sidsteDato, double idag, double& fra, double& til);

// The EU sales list's period: today's calendar quarter in the year of the set's end date, or in
// the year before when that quarter would begin after the end date.
void EUListePeriode(double idag, double slut, double& fra, double& til);

// The VAT period of the VAT reports (28, 29, 30): the one holding the set's end date when today is
// past it; for 29 the one just settled (before today's); else today's. Gives the window's kind:
// 29 shows as 28.
int MomsrapportPeriode(int art, int momsperiode, double slut, double idag, double& fra, double& til);

// The case box's entries of the case lines: "number - name".
QStringList SagsboksLinjer(const QStringList& sager);

// The item sales report counts the selected items when more than one is selected, else the items
// shown; from this many on it warns first.
inline constexpr int kVaresalgAdvarselGraense = 1000;
int VaresalgAntal(int valgte, int viste);

// The balance list's cards: on the card-index page the marked ones when more than one is marked,
// else the shown ones; from any other page every card of the set.
QStringList SaldolisteKort(bool kartotekssiden, const QStringList& markerede, const QStringList& viste,
                           const QStringList& alle);

} // namespace kvist

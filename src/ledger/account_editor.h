#pragma once

#include <QString>
#include <QStringList>

#include "ledger/chart.h"

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;
struct RegnskabsTilstand;

// Creating and editing one account of the chart: what the account editor checks when it is closed
// with OK and what it writes. The editor fills a KontoIndtastning from its controls; the routines
// ask and tell through the answerer.

// The usage words of a type (index 0 and 1 of the usage choice).
QStringList AnvendelsesOrd(int type);
// The level names of a Sum account.
const QStringList& NiveauNavne();
// The shortcut letters: "" and A..Z, Æ, Ø, Å.
const QStringList& GenvejBogstaver();

struct KontoIndtastning {
    bool Ny = true;
    QString Nr;           // as typed
    QString GammeltNr;    // editing: the row's caption
    bool NrLaast = false; // editing: the account has postings, its number cannot change
    QString Navn;
    int Type = 0; // 0 Drift, 1 Status, 2 Sum, 3 Tekst (Kontotype)
    bool erType(Kontotype t) const { return Type == static_cast<int>(t); }
    QString RaekkeType; // editing: the row's type word
    QString Moms;
    QString SumFra;
    QString Genvej;
    QString Afdeling;
    QString Budget;
    int Anvendelse = 0;
    int Niveau = 1;
    QString Saldo; // editing: the row's balance text
    // As the form was shown.
    QString NavnVedStart, MomsVedStart, BudgetVedStart;
};

// The chart file's lines as the form read them when it was made.
struct KontoplanFilLinjer {
    QStringList linjer;
    QStringList numre; // field 0 of every line, a number as its key gives it (foundation/record_keys.h)
    QStringList navne; // field 1 of every line that has one
    static KontoplanFilLinjer laes(const QString& mappe);
};

// The checks of OK, in order; the first failure is shown (or asked, and answered No) and gives false.
bool TjekKonto(const KontoIndtastning& k, const KontoplanFilLinjer& fil, const Kontoplan& kontoplan,
               const RegnskabsEgenskaber& e, BeskedSvarer& svarer);
// The linked next year: editing warns that the change is not carried over; a new account is
// copied unless the next year is missing or already has the number (each asked first). Gives in
// kopiMappe the folder to copy into, empty for none. False when the user stops.
bool TjekNytAar(const KontoIndtastning& k, const RegnskabsTilstand& t, BeskedSvarer& svarer,
                QString& kopiMappe);
// A Drift account whose VAT code is for the other side than its usage is asked about.
bool TjekMomsAnvendelse(const KontoIndtastning& k, const RegnskabsEgenskaber& e, BeskedSvarer& svarer);

// The account's line of "kontoplan.dat", 11 fields.
QStringList KontoLinjeFelter(const KontoIndtastning& k);
// Lines of a chart file ascending by field 0 read as numbers; equal numbers keep their order.
void SorterKontoplanLinjer(QStringList& linjer);
// Adds a line to a folder's chart file and writes it sorted.
void TilfoejKontoplanLinje(const QString& mappe, const QString& linje);

// After OK: carries a changed number or name into the reconciliation and VAT account references
// of the properties, writes the sorted chart, copies a new account into kopiMappe, reloads the
// chart and rebuilds the departments, and saves the properties. A copy that fails is told through
// the answerer; the open set's chart stays written. Throws KvistError when the open set's own files
// cannot be written (nothing of them is half-written). Gives true when the reconciliation accounts
// changed (the journal reads them again).
bool GemKonto(const KontoIndtastning& k, KontoplanFilLinjer fil, Kontoplan& kontoplan,
              RegnskabsEgenskaber& e, const QString& mappe, double slutDato, const QString& kopiMappe,
              BeskedSvarer& svarer);

// The account has a posting file in the folder (its number then cannot change, nor the account go).
bool KontoHarPoster(const QString& mappe, qint64 nr);

// The warnings before the editor opens, by the set's linked years. False when the user stops.
bool OpretKontoAdvarsler(const RegnskabsTilstand& t, bool opret, BeskedSvarer& svarer);

} // namespace kvist

#pragma once

// The payment run: marked posted purchase invoices into one bank's payment file, each written
// invoice then marked as paid by the run (its collection byte holds the day offset) so that no later
// run pays it again.

#include <QString>
#include <vector>

#include "documents/bank_payment_records.h"
#include "documents/document_files.h"

namespace kvist {

class BeskedSvarer;

// A bank account: a whole number of 5 to 14 digits once every character that stops an integer
// parse is taken out. A creditor number: 1 to 8 digits.
bool GyldigtKontonr(const QString& tekst);
bool GyldigtKreditornr(const QString& tekst);

// The settings value ("Betaling" section) that keeps the payment account of a bank.
QString BetalingskontoNoegle(TBank bank);

// Whether a purchase invoice may be paid by a run, given its texts (card type 6, payment id 7,
// receiver account 8): posted purchase invoice not paid before, valid receiver for its card type,
// and in Danish kroner.
bool KanBetales(const TFakturaRec& rec, const TFakturaTekster& tekster);

struct TBetalingskoersel {
    TBank Bank = TBank::DanskeBank;
    QString Filnavn;      // the payment file
    TBetaler Betaler;     // the account paid from, the company's name and phone
    double Idag = 0;      // the day of the run
    QString ProgramMappe; // the program folder: where the bank's definition files are copied from
};

struct TBetalingsresultat {
    int Skrevet = 0;  // invoices written to the file and marked
    int Sprunget = 0; // marked invoices left out
};

// The definition files Jyske Bank's import reads beside the payment file.
const QStringList& JyskeBankDefinitionsfiler();

// Writes the payment file of the marked invoices (in list order) and then marks them in koeb:
// the file is written whole first, the purchase header file of the set folder next, and koeb takes
// the marks only when both were written. An empty run writes no payment file; the header file is
// written all the same. For Jyske Bank each definition file missing beside the payment file is
// copied from the program folder when it is there (skipped silently otherwise). The invoices left
// out are told through svarer. Throws KvistError (a file that cannot be written, an amount too
// large for the bank's fixed widths); nothing is then marked.
TBetalingsresultat LavBetalingsfil(const std::vector<TFakturaRec>& markerede, TFakturaListe& koeb,
                                   const BilagTekster& tekster, const QString& saetMappe,
                                   const TBetalingskoersel& koersel, BeskedSvarer& svarer);

} // namespace kvist

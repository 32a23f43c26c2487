#pragma once

// The info line under the page title: figures about the current page built from plain numbers and
// lists, so the texts and their arithmetic are the same whether a window or a test asks.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ledger/journal.h"

namespace kvist {

class Kontoplan;
class RegnskabsEgenskaber;
struct TKontoplanRaekke;
struct TFakturaRec;

// ---- Page 0: the news page ------------------------------------------------------------------------

// "Norvane Glimtvis er sidst indlæst <date time>." when the page was loaded in full (time > 0);
// empty otherwise.
QString GlimtvisInfolinje(double sidstIndlaest);

// ---- Page 1: the journal ----------------------------------------------------------------------------

// The journal's name in the page title: "Standard" for the standard journal "kladde.dat", the file
// name without extension for any other journal file, "[Ny kassekladde]" without a file.
QString KladdeTitelnavn(const QString& kladdefil);

struct KladdeInfoData {
    int Raekke = 0;     // the grid's current row R (1 = first line)
    QString KontoCelle; // the account cell of row R
    // Names: a ledger account below 100000, else the card that holds the debtor/creditor number.
    // Unset or empty: no name.
    std::function<QString(qint64 konto)> KontoNavn;
    std::function<QString(qint64 debKredNr)> KortNavn;
    // The account's balance from the chart list; none for a reconciliation account or an account
    // without a shown balance (see KontoSaldoIKontoplan).
    std::optional<qint64> KontoSaldo;
    const std::vector<TKladdeLinjeSum>* Summer = nullptr; // entry i belongs to row i + 1
    bool IngenMoms = false;
    QString AfstemningTekst; // the reconciliation part (AfstemningskontoInfo)
};

struct KladdeInfoResultat {
    QString Tekst;
    qint64 BalanceTilLinje = 0; // the journal balance up to and including row R
    qint64 BalanceIAlt = 0;     // over every line
};

// "Linje R  -  Kontonavn: ...      Nettobeløb: ...      Saldo: ...      Moms: ...      <reconciliation>
// Balance: ...". The balance of a line: lines without account subtract their amount, lines with an
// account but without reconciliation account add it.
KladdeInfoResultat KladdeInfolinje(const KladdeInfoData& d);

// The balance the chart list shows for the account cell: the row whose caption equals the cell
// exactly, when its balance column is not empty and reads as an amount, and the account is not a
// reconciliation account of the set. None otherwise.
std::optional<qint64> KontoSaldoIKontoplan(const Kontoplan& kontoplan, const RegnskabsEgenskaber& e,
                                           const QString& kontoCelle);

// The name of the card (field 1) whose debtor number (field 19) or creditor number (field 20) is
// the number; empty when no card of the list has it.
QString KortnavnForDebKredNr(const QStringList& kortListe, qint64 nr);

// One reconciliation account as the reconciliation panel lists it: name, number and the balance
// before the journal.
struct AfstemningsPost {
    QString Navn;
    QString Nummer;
    qint64 Saldo = 0;
};

// The reconciliation part of the journal info line for row R: the account named in the row's
// reconciliation cell, else the one whose number is the row's account; "[Ingen afstemningskonto]"
// without one. Its balance moves by every line up to R that touches it on one side only (mode 0:
// grows by the amount, modes 1 and 2: shrinks), written "<name>: <balance>".
QString AfstemningskontoInfo(const std::vector<AfstemningsPost>& poster, const TKladde& kladde, int raekke);

// ---- Page 2: the chart of accounts ------------------------------------------------------------------

struct KontoplanInfoResultat {
    QString Tekst;
    qint64 AntalPoster = 0;     // postings of the selected Drift or Status account
    double SidstePostering = 0; // modification time of its posting file, 0 when none
};

// The selected chart row (nullptr: none). For Drift and Status accounts the posting file in the
// set folder is counted and its modification time shown.
KontoplanInfoResultat KontoplanInfolinje(const TKontoplanRaekke* raekke, const QString& mappe);

// ---- Debtors and creditors ------------------------------------------------------------------------

struct DebKredSummer {
    qint64 Debet = 0;  // the positive amounts
    qint64 Kredit = 0; // the magnitudes of the others
};
// Sums the records of a posting file (normally "debkredposter.dat") whose account is the number;
// a missing file gives zeros. Throws FileError when the file cannot be read.
DebKredSummer DebKredBevaegelser(const QString& filnavn, qint64 nr);
// "Debitorsaldo: D−K    Debiteret i alt: D" or "Kreditorsaldo: D−K    Krediteret i alt: −K".
QString DebKredTekst(const DebKredSummer& s, bool kreditor);

// ---- Pages 4 to 8: list pages ---------------------------------------------------------------------

// "<n> <word>", and ". <search description>" when the search result is shown.
QString AntalInfolinje(int antal, const QString& ord, bool soegeresultat, const QString& soegeBeskrivelse);

// Page 4, a card list with one card or none selected: the data sheet's name, the debtor text of the
// debtor number and the creditor text of the creditor number (each when it is a number).
QString KortInfolinje(const QString& navn, const QString& debitorTekst, const QString& kreditorTekst);
// Page 4, two or more cards selected: the totals of the selected cards.
QString KortValgteInfolinje(int antal, qint64 debitorsaldo, qint64 kreditorsaldo, qint64 salg, qint64 koeb);
QString KortInfoAntalOrd();

// Page 5, two or more documents selected: gross, net and open balance in the base currency
// (each record's amounts at its rate, halves away from zero); credit notes count negative.
QString BilagValgteInfolinje(const std::vector<TFakturaRec>& valgte);
// Page 5, the list not focused: the listed documents' totals.
QString BilagListeInfolinje(int antal, qint64 brutto, qint64 netto, qint64 saldo, bool soegeresultat,
                            const QString& soegeBeskrivelse);

// Page 6, items selected in the list: sold units (field 20) and sold amount (field 21) summed.
QString VarerValgteInfolinje(const QStringList& valgteLinjer);
QString VarerInfoAntalOrd();
// Page 7, cases selected: debit (field 5), credit (field 6), balance and coverage.
QString SagerValgteInfolinje(const QStringList& valgteLinjer);
QString SagerInfoAntalOrd();
// Page 8, one activity: "<caption> <first sub-item>   Tid: hh:mm" from the start and end date-times
// (texts); "-" when either is no date-time.
QString AktivitetInfolinje(const QString& caption, const QString& underpunkt1, const QString& start,
                           const QString& slut);
// Page 8, activities selected: those done (field 3 = 4) and the total time (fields 4 and 5, day
// counts).
QString AktiviteterValgteInfolinje(const QStringList& valgteLinjer);
QString AktiviteterInfoAntalOrd();

// ---- Page 3: the overview -------------------------------------------------------------------------

// The number of days the overview's averages divide by. Periode: 0 the whole period, 1 to 12 a
// month, 13 the week overview. A month: today's day when today lies before the period end in that
// month, else the month's days in the period end's year. The whole period: the days from its start
// up to today, or up to its end once that has passed, both ends counted; never below 1.
int OverblikDage(int periode, double start, double slut, double idag);

// "<prefix>Saldo: S      Gennemsnit pr. dag: ...    pr. uge: ...    pr. måned: ...      Årsprognose: ...".
QString OverblikInfolinje(const QString& prefix, qint64 saldo, int periode, double start, double slut,
                          double idag);
// The prefix of one selected overview row, or of the total of all rows.
QString OverblikPrefix(const QString& caption, const QString& underpunkt1);
QString OverblikPrefixIAlt();
// The sum of the last column of the overview rows whose caption is not "Akkumuleret".
qint64 OverblikSum(const std::vector<std::pair<QString, QString>>& captionOgSaldo);
// A top-5 row: "<caption>   <debtor or creditor text>".
QString Top5Infolinje(const QString& caption, const QString& debKredTekst);

} // namespace kvist

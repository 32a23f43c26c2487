#pragma once

// The info line under the page title of the pages whose parts of the program are still to come:
// figures about the page built from plain numbers and lists, so the texts and their arithmetic are
// the same whether a window or a test asks. The ledger's pages have theirs in ledger/page_info_line.h.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kvist {

struct TFakturaRec;

// ---- Page 0: the news page ------------------------------------------------------------------------

// "Norvane Glimtvis er sidst indlæst <date time>." when the page was loaded in full (time > 0);
// empty otherwise.
QString GlimtvisInfolinje(double sidstIndlaest);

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
// Page 5, the list not focused: the listed documents' totals; without gyldige (a document's amount
// could not be summed) the amounts say so instead of showing figures.
QString BilagListeInfolinje(int antal, qint64 brutto, qint64 netto, qint64 saldo, bool soegeresultat,
                            const QString& soegeBeskrivelse, bool gyldige = true);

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
// month, else the month's days in the period end's year. The whole period: today minus its start
// plus one, or, once it has ended, its end minus its start. A one-day period that has ended counts
// as one day instead of none.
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

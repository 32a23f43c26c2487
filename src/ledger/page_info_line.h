#pragma once

// The info line under the title of the ledger's pages, the journal and the chart of accounts, and
// the journal page's title: built from plain numbers and lists, so the texts and their arithmetic
// are the same whether a window or a test asks.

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

// "label: value", as every page's info line writes its figures.
QString InfoFelt(const QString& label, const QString& vaerdi);
// An amount text as the lists show it ("1.250,00"); anything that is no amount counts as none.
std::optional<qint64> InfoBeloeb(const QString& tekst);

// ---- The journal -------------------------------------------------------------------------------------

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
    // Why the balance could not be found (the posting file's fault, naming it); empty when Saldo
    // holds it. With a fault there is no balance: nothing shows or builds on Saldo.
    QString Fejl{};
};

// The set's reconciliation accounts in the order of its properties, each with the balance kept in
// the set's status under its number, else the sum of its postings in the folder up to the period's
// end. An account whose posting file cannot be read gets the fault instead of a balance.
std::vector<AfstemningsPost> AfstemningsPoster(const RegnskabsEgenskaber& e, const QString& mappe);

// The reconciliation part of the journal info line for row R: the account named in the row's
// reconciliation cell, else the one whose number is the row's account; "[Ingen afstemningskonto]"
// without one. Its balance moves by every line up to R that touches it on one side only (mode 0:
// grows by the amount, modes 1 and 2: shrinks), written "<name>: <balance>"; "<name>: saldoen kan
// ikke læses" when its balance could not be found.
QString AfstemningskontoInfo(const std::vector<AfstemningsPost>& poster, const TKladde& kladde, int raekke);

// ---- The chart of accounts --------------------------------------------------------------------------

struct KontoplanInfoResultat {
    QString Tekst;
    qint64 AntalPoster = 0;     // postings of the selected Drift or Status account
    double SidstePostering = 0; // modification time of its posting file, 0 when none
};

// The selected chart row (nullptr: none). For Drift and Status accounts the posting file in the
// set folder is counted and its modification time shown.
KontoplanInfoResultat KontoplanInfolinje(const TKontoplanRaekke* raekke, const QString& mappe);

} // namespace kvist

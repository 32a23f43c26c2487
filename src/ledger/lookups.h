#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "foundation/errors.h"
#include "sets/set_properties.h"

namespace kvist {

// A VAT rate that cannot be found for a code on a date: the code has no rate at all, or none
// valid on the date. The message is Danish and ready to show; the caller reports it.
class MomssatsFejl : public KvistError {
public:
    using KvistError::KvistError;
};

// Codes are found without regard to letter case everywhere: the account of a code, its type, its
// side and its rate follow one rule, so a code typed "u25" finds the rows of "U25".

// The rate of a code on a date in 1/10,000 percent (25 % is 250000): the rate of the code's row
// with the latest first day not after the date; among equal first days the first row wins.
// 0 without a message when the set keeps no VAT or the code is empty. Throws MomssatsFejl when the
// code has no row, or no row valid on the date (rows whose date is no date never give a rate).
qint64 MomssatsForKode(const Momskoder& moms, bool ingenMoms, const QString& kode, double dato);

// The VAT part of an amount in øre, with the opposite sign of the amount: for B = -amount and the
// rate r of the code on the date, round(B * r / (r + 1,000,000)) when the amount includes VAT, or
// round(B * r / 1,000,000) when the VAT comes on top (VAT on purchases abroad); halves away from
// zero, computed exactly. An empty code gives 0. A missing rate throws MomssatsFejl.
qint64 BeregnMoms(const Momskoder& moms, bool ingenMoms, const QString& kode, bool paaTop, double dato,
                  qint64 beloeb);
// The arithmetic alone, for a known rate. Gives 0 when the result cannot be formed (a rate of
// -100 %, or a result outside 64 bits).
qint64 BeregnMomsAfSats(qint64 sats, bool paaTop, qint64 beloeb);

// The index of the first row of the code (letter case ignored), -1 when none.
int MomsLinjeForKode(const Momskoder& moms, const QString& kode);
// The code is of type "Moms af køb mv. i udlandet" (its row has type "1").
bool ErMomsAfKoebIUdlandet(const Momskoder& moms, const QString& kode);
// The code's row has this side letter ("S" sales, "K" purchase).
bool MomskodeHarArt(const Momskoder& moms, const QString& kode, const QString& art);
bool ErSalgsmomskode(const Momskoder& moms, const QString& kode);
bool ErKoebsmomskode(const Momskoder& moms, const QString& kode);
// The account is the VAT account of some row.
bool ErMomskonto(const Momskoder& moms, qint64 konto);

// Result of the VAT account lookup: the account, or 0 and the Danish message to show.
struct MomskontoSvar {
    qint64 konto = 0;
    QString fejl;
};
// The VAT account of a code (first row of the code). kontoFindes tells whether an account is a
// Drift or Status account of the chart. Throws ConversionError when the row's account is no
// whole number.
MomskontoSvar MomskontoForKodeSvar(const Momskoder& moms, const QString& kode,
                                   const std::function<bool(qint64)>& kontoFindes);

// Account names: the "number=name" list of Drift and Status accounts.
QString KontoNavn(const QStringList& kontoNavne, qint64 konto);
bool KontoFindesTekst(const QStringList& kontoNavne, const QString& konto);
bool KontoFindes(const QStringList& kontoNavne, qint64 konto);

// Some entry of an account list has a number that reads as a whole number equal to the account.
bool KontoIListe(qint64 konto, const std::vector<KontoPost>& liste);

// Special accounts of a set's properties.
bool ErDebitorsamlekonto(const RegnskabsEgenskaber& e, qint64 konto);
bool ErKreditorsamlekonto(const RegnskabsEgenskaber& e, qint64 konto);
bool ErAfstemningskonto(const RegnskabsEgenskaber& e, qint64 konto);
bool ErAfgiftskonto(const RegnskabsEgenskaber& e, qint64 konto);
// Some reconciliation account's name is also the name of a debtor or creditor collective account.
bool AfstemningskontoErSamlekonto(const RegnskabsEgenskaber& e);
// The number of the reconciliation account with this name (letter case ignored); 0 when the name
// is unknown or its number is no whole number.
qint64 AfstemningskontoNummer(const RegnskabsEgenskaber& e, const QString& navn);
// The name of the first reconciliation account whose number text equals nummer exactly; empty.
QString AfstemningskontoNavn(const RegnskabsEgenskaber& e, const QString& nummer);
// The account that takes the year's result: status.dat "Resultatkonto" when it is a whole number,
// else regnskab.dat "Resultatkonto" read as a whole number (0 when neither is).
qint64 HentResultatkonto(const QString& mappe);

// ---- rows of the chart ----
class BeskedSvarer;
class Kontoplan;
// 0 Drift, 1 Status, 2 Sum, 3 Tekst; 3 also for an account not in the chart.
int KontotypeForKonto(const Kontoplan& kontoplan, qint64 konto);
// The VAT code of the account's row; the variable is left unchanged when it is not in the chart.
void KontoMomskode(const Kontoplan& kontoplan, qint64 konto, QString& kode);
// The department of the account's row; unchanged when it is not in the chart.
void KontoAfdeling(const Kontoplan& kontoplan, qint64 konto, QString& afdeling);
// The number (caption) of the first row whose shortcut equals the letter exactly; unchanged.
void KontoForGenvej(const Kontoplan& kontoplan, const QString& genvej, QString& nummer);

} // namespace kvist

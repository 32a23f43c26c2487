#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "foundation/document_lists.h"

// The liquidity forecast: for this week and the seven after it, what the open sales and purchase
// documents bring in or take out, beside the balances of the set's liquidity accounts, with a
// total per week and a running accumulation. Nothing of it is stored.

namespace kvist {

// The ISO 8601 week number of a day (weeks begin on Monday; week 1 holds the year's first
// Thursday). Only the number, not the year it belongs to.
int UgeNummer(double dato);
// Leap year by the Gregorian rule.
bool ErSkudaar(int aar);

// One week of the forecast and what falls in it, in øre.
struct TUgespand {
    int uge = 0;
    qint64 beloeb = 0;
};

// With an empty list first makes the eight weeks from the day nu (this week and the seven after
// it). Then adds every posted document with an open balance whose due date lies in one of the
// weeks and at most 60 days from nu: in a currency other than basisvaluta the balance times the
// rate per 100 (halves away from zero), credit notes negated. Offers are not counted.
void FordelFakturaerPaaUger(std::vector<TUgespand>& uger, const TFakturaListe& bilag, double nu,
                            const QString& basisvaluta);

// A liquidity account of the forecast: its name and its balance in øre.
struct TLikviditetskonto {
    QString navn;
    qint64 saldo = 0;
};

// The forecast's grid as texts, nine columns: the titles ("Uge" and the eight week numbers), the
// row "Salgsfaktura", the row "Købsfaktura" (negated: purchase invoices are money out), one row per
// account (its balance in every week), "Total" (each week's sum of the rows above) and
// "Akkumuleret" (the first week's total, then each week adding its two document rows). Amounts
// with two decimals and thousands points.
QList<QStringList> Likviditetsprognose(const TFakturaListe& salg, const TFakturaListe& koeb,
                                       const std::vector<TLikviditetskonto>& konti, double nu,
                                       const QString& basisvaluta);

// The lines of an export of such a grid (or the budget's): every row as comma text.
QStringList GitterEksportlinjer(const QList<QStringList>& raekker);

} // namespace kvist

#pragma once

// The account card of one finance account: every posting of the account in the fiscal year that
// holds the period's first day, with a running balance, and the rows of a period headed by the
// balance brought forward ("Overført").

#include <QString>
#include <QStringList>
#include <vector>

namespace kvist {

struct TKontokortLinje {
    double Dato = 0;
    quint32 Bilagsnr = 0;
    QString Tekst;
    qint64 Beloeb = 0;
    qint64 Moms = 0;
    qint64 Saldo = 0; // running balance after this row
    quint32 Nr = 0;   // 0 marks the opening row
    quint16 Id = 0;
    qint32 Sag = 0;
};

// Every posting of the account in the first year folder whose period holds fra (folders in the
// order given), by date and serial, with running balances. til is cut to that year's end. Throws
// FileError when a posting file cannot be read.
std::vector<TKontokortLinje> LaesKontokort(const QStringList& aarMapper, qint64 konto, double fra, double& til);

struct TKontokortVisning {
    std::vector<TKontokortLinje> Linjer; // the opening row (when there is one) first
    bool Aabning = false;                // the first row is the balance brought forward
    qint64 Debet = 0;
    qint64 Kredit = 0; // zero or below
    int AntalPoster = 0; // the rows of the period, the opening row not counted
};

// The rows of the period fra..til.
TKontokortVisning KontokortPeriode(const std::vector<TKontokortLinje>& alle, double fra, double til);

} // namespace kvist

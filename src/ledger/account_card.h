#pragma once

// The account card of one finance account: every posting of the account in the fiscal year that
// holds the period's first day, with a running balance, and the rows of a period headed by the
// balance brought forward ("Overført").
//
// An account may hold a million postings, so the card keeps them compact: one fixed-size row per
// posting in one array, the texts as the records store them in one byte store, and the period as a
// range of that array. Texts for the screen are made only for the rows drawn
// (ledger/account_card_model.h).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kvist {

// One posting of the card.
struct TKontokortPost {
    double Dato = 0;
    qint64 Beloeb = 0;
    qint64 Moms = 0;
    qint64 Saldo = 0;  // running balance after this row
    quint32 Bilagsnr = 0;
    quint32 Nr = 0;    // 0 marks the opening row
    qint32 Sag = 0;
    quint32 Tekst = 0; // where the text starts in the card's text store
    quint16 Id = 0;
};

// Every posting of one account in one year, by date and serial.
struct TKontokort {
    std::vector<TKontokortPost> Poster;
    // The texts as the records hold them (Windows-1252): a length byte, then the characters. Rows
    // with the same text share it.
    QByteArray Tekster;

    // A row's text.
    QString tekst(const TKontokortPost& p) const;
};

// Every posting of the account in the first year folder whose period holds fra (folders in the
// order given), by date and serial, with running balances. til is cut to that year's end. Throws
// FileError when a posting file cannot be read or a running balance leaves the amount range.
TKontokort LaesKontokort(const QStringList& aarMapper, qint64 konto, double fra, double& til);

// The rows of a period: the balance brought forward (when there is one), then the card's rows
// [Fra, Til).
struct TKontokortVisning {
    bool Aabning = false;        // the first row is the balance brought forward
    TKontokortPost Overfoert;    // that row: dated fra, Beloeb and Saldo the balance, no serial
    size_t Fra = 0, Til = 0;     // the card's rows of the period
    // The period's debit total, its credit total (zero or below) and their sum; a total beyond the
    // amount range is shown as the range's end.
    qint64 Debet = 0;
    qint64 Kredit = 0;
    qint64 Balance = 0;
    int AntalPoster = 0;         // the rows of the period, the opening row not counted

    int antalRaekker() const { return static_cast<int>(Til - Fra) + (Aabning ? 1 : 0); }
    // Row i as shown (the opening row first); aabningen tells whether it is the opening row.
    const TKontokortPost& raekke(const TKontokort& kort, int i, bool* aabningen = nullptr) const;
};

// The rows of the period fra..til (both days included).
TKontokortVisning KontokortPeriode(const TKontokort& kort, double fra, double til);

// The text of the opening row.
QString OverfoertTekst();

// The period steps of the ledger views. One month back: From is the first day of the month of
// (To less the days of To's month), To the last day of that month; one month forward: From is the
// first day of the month of (From plus the days of From's month), To the last day of that month.
void EnMaanedTilbage(double& fra, double& til);
void EnMaanedFrem(double& fra, double& til);
// Month maaned (1 to 12) of the latest year in which its first day is on or before slut (the set's
// last day): its first and last day.
void MaanedIPerioden(int maaned, double slut, double& fra, double& til);

// Compares two rows of a card by a column of the card's list (0 Dato, 1 Bilag, 2 Tekst upper-cased,
// 3 Beloeb + Moms, 4 Moms, 5 and 6 Beloeb, 7 Saldo, 8 serial, 9 case): below 0, 0 or above 0.
// Another column compares equal. tekstA and tekstB are the rows' texts.
int SammenlignKontokortLinjer(const TKontokortPost& a, const QString& tekstA, const TKontokortPost& b,
                              const QString& tekstB, int kolonne);

} // namespace kvist

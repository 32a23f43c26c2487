#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "ledger/balances.h"
#include "ledger/posting_files.h"

namespace kvist {

class Momskoder;
struct KontoPost;

// The opening postings ("ÅP: ...") that carry one year's balances into the following year. Year-end
// closing appends them to the new set; the update of a linked following year writes them over the
// ones it wrote before, found again by their texts. Both take them from here.

inline const QString kAabningstekstOverfoert = QStringLiteral("ÅP: Overført fra sidste år");
inline const QString kAabningstekstDriftsresultat = QStringLiteral("ÅP: Driftsresultat");
inline const QString kAabningstekstMomsafregning = QStringLiteral("ÅP: Momsafregning");
// What every opening text begins with (opening items of debtors and creditors are found by it).
inline const QString kAabningstekstStart = QStringLiteral("ÅP: ");

// One opening posting: the account, its text (one of the three above) and the amount in øre.
struct Aabningspost {
    qint64 konto = 0;
    QString tekst;
    qint64 beloeb = 0;
    // A balance account whose balance is 0: a new year gets no posting for it, and an update of a
    // linked year only sets an earlier posting of that text to 0 (it adds none).
    bool kunErstat = false;

    friend bool operator==(const Aabningspost&, const Aabningspost&) = default;
};

// The account that receives the whole kroner of the VAT and duty accounts: the settlement account
// when it is a whole number above 0, the set keeps VAT and the transfer is chosen; else 0 (none).
qint64 MomsOverfoerselskonto(const QString& afregningskonto, bool harMoms, bool overfoerMoms);

// The opening postings from the balances of the year (kaUltimo of every Drift and Status row, in
// the table's order; Sum rows are passed over), in the order they are to be written:
//  - a Drift account adds its balance to the result;
//  - a Status account outside the VAT rule gets "ÅP: Overført fra sidste år" with its balance
//    (kunErstat when that is 0);
//  - with a VAT transfer account, an account for which momsregel is true (the VAT account of a VAT
//    code, or a duty account) gets "ÅP: Overført fra sidste år" with its øre (also 0), and its whole
//    kroner, truncated toward zero, go to the VAT total;
//  - then "ÅP: Driftsresultat" with the result on the result account, and, with a VAT transfer
//    account, "ÅP: Momsafregning" with the VAT total on it (both also when 0).
// Their amounts sum to the sum of the balances. Throws KvistError when a sum leaves 64 bits.
std::vector<Aabningspost> BeregnAabningsposter(const TKontoArray& saldi, const std::function<bool(qint64)>& momsregel,
                                               qint64 resultatkonto, qint64 momsOverfoerselskonto);

// The same from a set folder: the balances of all its postings whatever their date, without the
// result moved; the VAT rule covers the VAT accounts of the codes and the duty accounts. Throws
// FileError when a posting file or the chart cannot be read.
std::vector<Aabningspost> BeregnAabningsposter(const QString& mappe, const Momskoder& moms,
                                               const std::vector<KontoPost>& afgiftKonti, qint64 resultatkonto,
                                               qint64 momsOverfoerselskonto);

// One opening posting as a record: date, voucher number 0, the text, the account, the amount,
// VAT 0, the serial number, line id 0 and case 0.
TPostering Aabningspostering(const Aabningspost& post, double dato, quint32 nr);
// The records a new year gets (those marked kunErstat left out), numbered from foersteNr on.
TPosteringsListe AabningsposterTilPosteringer(const std::vector<Aabningspost>& poster, double dato,
                                              quint32 foersteNr);

} // namespace kvist

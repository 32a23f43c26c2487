#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "reports/report_lines.h"

// The VAT return (the period's change of every VAT and duty account in whole kroner and the duty
// amount to declare) and the VAT per account (the VAT carried by every account's postings).

namespace kvist {

class Kontoplan;
class RegnskabsEgenskaber;
class TRegIni;

inline constexpr int ArtMomsangivelse = 28;         // "Momsangivelse"
inline constexpr int ArtMomsangivelseAfregnet = 29; // the return of the period just settled
inline constexpr int ArtMomsspecifikation = 30;     // "Momsspecifikation"

// The widths' keys under "Udskriv" and their one default, the left margin first.
inline constexpr const char* KolMomsNoegle = "KolMoms";
inline constexpr const char* KolMomsSpecNoegle = "KolMomsSpec";
inline constexpr const char* KolMomsStandard = "10,8,32,12,12";

// What the VAT reports read of the open set. The pointers refer to the set's own parts, which
// outlive the report window.
struct TMomsrapportKilde {
    QString Mappe;                                   // the set folder
    QString Regnskabsnavn;                           // the title line's name
    const RegnskabsEgenskaber* Egenskaber = nullptr; // VAT codes and duty accounts
    const Kontoplan* Kontoplanen = nullptr;          // account names
    const TRegIni* Indstillinger = nullptr;          // the widths; none: the defaults
};

// Whether the account number is already in the return's account list.
bool KontoIListe(qint64 konto, const std::vector<qint64>& liste);

// The accounts of the return: the VAT account of every VAT code, then the duty accounts, each
// number once; numbers that are no whole numbers are left out. Sorted ascending; equal numbers keep
// their order.
std::vector<qint64> Momsangivelseskonti(const RegnskabsEgenskaber& egenskaber);

// The VAT return of the period (whole days). In comma-separated mode linjer and hoved are the same
// list. Throws FileError naming a posting file that cannot be read.
void OpbygMomsangivelse(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                        const TMomsrapportKilde& kilde, double fraDato, double tilDato);

// The VAT per account of the period: every Drift and Status account of the chart (of the
// department when one is given) with the VAT of its postings in the period; with visTomme off
// the accounts without VAT are left out. Throws FileError as the return.
void OpbygMomsspecifikation(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                            const TMomsrapportKilde& kilde, bool visTomme, const QString& afdeling,
                            double fraDato, double tilDato);

// The builder of kinds 28, 29 (the return) and 30 (the VAT per account, with the window's show-empty
// option and department) over the open set's parts.
RapportByggerFn MomsrapportBygger(int art, const TMomsrapportKilde& kilde);

} // namespace kvist

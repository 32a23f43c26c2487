#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "foundation/document_lists.h"
#include "reports/report_lines.h"

// The EU sales list: the period's sales without VAT to other EU countries per customer VAT
// number, split into goods, services and triangular trade, in whole kroner. Printed as a
// declaration, or written as the comma-separated list file delivered to the tax authority.

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;
class TRegIni;
struct BilagTekster;

inline constexpr int ArtEUListe = 13; // "EU-salg uden moms"

// The widths' key under "Udskriv" and its default, the left margin first.
inline constexpr const char* KolEUlisteNoegle = "KolEUliste";
inline constexpr const char* KolEUlisteStandard = "10,9,12,17,17,17";

// One line of the list: one per VAT number, in the order first met.
struct TEUListePost {
    QString Momsnr;    // at most 15 characters
    QString Landekode; // at most 2 characters; "__" when not found
    qint64 Varer = 0; // whole kroner
    qint64 Ydelser = 0;
    qint64 Trekant = 0;
};

struct TEUListe {
    std::vector<TEUListePost> Poster;
    qint64 Total = 0;               // the period's total, whole kroner
    bool LandekoderMangler = false; // a country code was not found
    QStringList ManglendeCVR;       // "card number-name" of cards without a VAT number
};

// What the list reads of the open set. The pointers refer to the set's own parts, which outlive
// the report window.
struct TEUListeKilde {
    const TFakturaListe* Salgsbilag = nullptr;
    const BilagTekster* Bilagstekster = nullptr;
    const QStringList* KortListe = nullptr;
    const RegnskabsEgenskaber* Egenskaber = nullptr; // company name, address, VAT number
    const TRegIni* Indstillinger = nullptr;          // widths, user-field captions and card fields
    QString Landekodefil;                            // "landekoder.dat" of the program folder
    BeskedSvarer* Svarer = nullptr;                  // the message about cards without VAT number
    // Whether the last build missed a country code (the window tells when the list leaves it).
    std::shared_ptr<bool> LandekoderMangler = std::make_shared<bool>(false);
};

// The index of the entry with the VAT number; -1 when none.
int FindEUPost(const std::vector<TEUListePost>& poster, const QString& momsnr);

// The six choices of the VAT-number field box: each document user field's caption, or
// "Faktura Brugerfelt n" when it has none. The set's own captions win when it overrides them.
QStringList MomsnrFeltValg(const TRegIni* indstillinger, const RegnskabsEgenskaber& egenskaber);

// Sums the period's EU sales (whole days, both included) with the VAT number in document user
// field n (1 to 6). Throws FileError when "landekoder.dat" is missing or cannot be read.
TEUListe BeregnEUListe(const TEUListeKilde& kilde, double fraDato, double tilDato, int brugerfelt);

// The printed list (kommasepareret off) or the lines of the list file (on; linjer and hoved are then
// the same list), for the period and the VAT-number field the choices give (AfdIndeks 0 is user
// field 1). Tells of cards without a VAT number through the source's svarer.
void OpbygEUListe(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TEUListeKilde& kilde,
                  const TRapportValg& valg);

// The builder of kind 13 over the open set's parts.
RapportByggerFn EUListeBygger(const TEUListeKilde& kilde);

// When the list leaves the window (printed, made a PDF, saved): the VAT-number field chosen is
// kept under "Start"/"Momsnr.-felt", and when country codes were missing the user is told.
void GemMomsnrFelt(TRegIni& indstillinger, int indeks, bool landekoderMangler, BeskedSvarer& svarer);
// The field kept: "Start"/"Momsnr.-felt", 0 when none.
int LaesMomsnrFelt(const TRegIni& indstillinger);

} // namespace kvist

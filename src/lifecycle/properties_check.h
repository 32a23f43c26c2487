#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kvist {

class BeskedSvarer;
class TIniStrList;

class Kontoplan;
class RegnskabsEgenskaber;

// The check of the set properties confirmed with OK, on the properties as the dialog would save
// them. The dialog shows the faults and focuses the field of the first.

// The steps of the check, in their order. A fault of Navn or Periode ends the check; the faults of
// the later steps are all given. The dialog asks about deleted VAT codes between Konti and Webshop.
enum class EgenskabsTrin { Navn, Periode, Numre, Konti, Webshop };

// The field a fault concerns.
enum class EgenskabsFelt {
    Navn,
    Start,
    Slut,
    Bilagsnr,
    SidsteFaktura,
    KursDifSalg,
    KursDifKoeb,
    Momsafregningskonto,
    WebshopVarenr,  // column 1 of the webshop grid's row
    WebshopKontonr, // column 2 of the webshop grid's row
};

struct EgenskabsFejl {
    EgenskabsTrin trin;
    EgenskabsFelt felt;
    int raekke = -1; // the webshop grid's row (0 freight, 1 payment, 2 card); -1 for other fields
    QString titel;   // "Ikke gyldigt navn" or "Fejl"
    QString besked;
    QString rettelse; // the value the field is put back to; empty when it keeps what was typed

    // Nothing after this fault is checked.
    bool afbryder() const { return trin == EgenskabsTrin::Navn || trin == EgenskabsTrin::Periode; }
};

// The caption of a row of the webshop booking grid: "Fragtmetoder", "Betalingsmetoder",
// "Kortbetaling".
QString WebshopRaekke(int raekke);

// What the check looks up beyond the properties themselves.
struct EgenskabsTjekOpslag {
    // The name is compared with the other sets only when it changed in the shown dialog.
    bool tjekNavn = false;
    qint64 posteringsAntal = 0;
    // Another set of the data folder has this name.
    std::function<bool(const QString& navn)> navnIBrug;
    // The highest number among the set's sales invoices and credit notes.
    std::function<qint64()> hoejesteFakturanr;
    // The chart's kind of an account: 0 Drift, 1 Status, 2 Sum, 3 Tekst or not in the chart.
    std::function<int(qint64 konto)> kontotype;
    // A Drift or Status account of the chart has this number text.
    std::function<bool(const QString& konto)> kontoFindes;
    // The set's item file has this item number.
    std::function<bool(const QString& varenr)> vareFindes;
};

// The lookups over a set on disk: its folder, the data folder (the set folder's parent when it is
// empty), its chart and the "number=name" list of its Drift and Status accounts.
EgenskabsTjekOpslag SaetetsOpslag(const QString& sti, const QString& dataMappe, const Kontoplan& kontoplan,
                                  const QStringList& kontoNavne);

// The faults of the properties e, in the order they are told; empty when OK may save them.
std::vector<EgenskabsFejl> TjekEgenskaber(const RegnskabsEgenskaber& e, const EgenskabsTjekOpslag& opslag);

// Before a debtor (art 1) or creditor (art 2) collective account is removed from the properties
// (BekraeftSletSamlekonto): when a group of the set's "ini.dat" sums on it, the user is warned that
// its cards cannot be posted until it has another, through svarer. True when the account may go
// (no group uses it, or any answer but No).
bool BekraeftSletSamlekonto(const TIniStrList& ini, const QString& konto, const QString& kontonavn, int art,
                            BeskedSvarer& svarer);

} // namespace kvist

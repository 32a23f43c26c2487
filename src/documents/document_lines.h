#pragma once

// The lines of a sales or purchase document: the derived fields of one line (price and discount
// normalised to two decimals, net, VAT, gross, VAT rate, cost price), the test that tells a pure
// text line from a posting line, filling a line from an item, the check of all lines of a document
// before it is posted, the document's totals, weight and volume, and the one-line title used in
// messages.
//
// A line is the comma text of 19 fields: 0 item number, 1 text, 2 account, 3 quantity, 4 unit,
// 5 unit price, 6 discount (an amount, or a percentage when it holds "%"), 7 VAT amount, 8 net
// amount, 9 amount including VAT, 10 VAT rate in percent, 11 line marker ("V1": expand the item's
// bill of materials; "V3...": a text line of the editor), 12 owner item, 13 case, 14 activity,
// 15 purchase price per unit in the base currency, 16 location, 17 volume per unit, 18 weight per
// unit. Amounts are computed as 64-bit øre throughout; the texts carry two decimals.

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/amounts.h"
#include "foundation/faktura_rec.h"

namespace kvist {

class BeskedSvarer;
class Kontoplan;
class RegnskabsEgenskaber;
class TValutatabel;

inline constexpr int kLinjefelter = 19;

// What the line routines read of the open set and the program's settings. Unset hooks mean "none":
// no conversion, no card, no case.
struct TBilagslinjeKontekst {
    const Kontoplan* Kontoplanen = nullptr;          // the chart: accounts and their VAT codes
    const RegnskabsEgenskaber* Egenskaber = nullptr; // VAT codes and rates, the no-VAT flag, options
    const QStringList* VareListe = nullptr;          // the items (VareLister::VareListe)
    QString Basisvaluta = QStringLiteral("DKK");     // the settings' base currency
    bool Lagerstyring = true;                        // settings "&Anvend lagerstyring"
    bool AdvarVarer = true;                          // settings: warn about lines without item/quantity
    // The rate per 100 units of a currency (100 for the base currency); 0 or less when unknown.
    std::function<double(const QString& valuta)> HentKurs;
    // An amount text in the base currency converted to the currency, as an amount text.
    std::function<QString(const QString& beloeb, const QString& valuta)> OmregnFraBasis;
    // The name of the card that holds a debtor or creditor number; empty when none.
    std::function<QString(qint64 debKredNr)> KortnavnForDebKredNr;
    // The set has a case of this number.
    std::function<bool(qint64 sag)> SagFindes;
};

// The amounts of one computed line, all in øre of the document's currency.
struct TLinjebeloeb {
    Oere Beloeb;         // quantity x unit price
    Oere Rabat;          // discount
    Oere Netto;          // Beloeb - Rabat (field 8)
    Oere Moms;           // VAT (field 7)
    qint64 Momssats = 0; // rate in 1/10,000 percent (25 % is 250000); 0 without VAT
    bool HarKonto = false; // field 2 is a whole number (field 10 is filled)
};

// Pads the fields of a line to at least 19.
void UdfyldLinjefelter(QStringList& felter);

// Recomputes fields 5-10 of one line in place (and clears 8, 9 and 15 for a line with no price and
// no amount) (BeregnBilagslinje). dato is the document date; the VAT rate is the one valid then.
// A VAT code without a rate on that date throws MomssatsFejl (ledger/lookups.h); an amount outside
// 64 bits throws ConversionError.
TLinjebeloeb BeregnBilagslinje(QStringList& felter, double dato, const TBilagslinjeKontekst& k);
// The same on a line's comma text; gives the line rewritten.
QString BeregnBilagslinjeTekst(const QString& linje, double dato, const TBilagslinjeKontekst& k);

// True for a line that carries no account and no amounts (ErTekstlinje).
bool ErTekstlinje(const QStringList& felter);

// Fills a line from an item record (its fields, see cards_items/item_file.h) for a document in
// valuta (SaetVareIBilagslinje). overskriv false fills only empty line fields; koeb marks a
// purchase line. True when the price came from the item's price in that currency or from its base
// price, false when the sales price had to be converted.
bool SaetVareIBilagslinje(const QStringList& vare, QStringList& linje, const QString& valuta, bool overskriv,
                          bool koeb, const TBilagslinjeKontekst& k);
// A sales price in the base currency (an amount text) in valuta at the table's rates, as an amount
// text (OmregnBeloebTekst): a currency without a good rate in the table is asked for through svarer
// (TValutatabel::HentKurs, gem keeps a rate the user names). Cancelled, the price is empty, so the
// line asks for one rather than carrying the base figure as a foreign price.
QString OmregnPrisFraBasis(TValutatabel& tabel, const QString& beloeb, const QString& valuta, const QString& basis,
                           BeskedSvarer& svarer, const std::function<bool()>& gem);
// The cost of one unit of an item in the base currency, as an amount text (KostprisForVare).
QString KostprisForVare(const QStringList& vare, const TBilagslinjeKontekst& k);

// The one-line title of a document in messages (BilagBeskrivelse):
// "Faktura til <name>, <currency> <gross>" ("Tilbud" for an offer; "(?)" without a card).
QString BilagBeskrivelse(const TFakturaRec& rec, const TBilagslinjeKontekst& k);

// Checks every line of a document whose header is rec (TjekBilagslinjer). Errors make it false
// with fejl set ("\r\nLinje n: ..." per message); warnings, and a total of 0, are asked about
// through svarer (No gives false with fejl untouched); a negative total is an error. VAT amounts
// are checked against the rates valid on the document's date.
bool TjekBilagslinjer(const QString& linjer, const TFakturaRec& rec, QString& fejl, const TBilagslinjeKontekst& k,
                      BeskedSvarer& svarer);

// The totals of a document's lines. With VAT per line: the sums of fields 8 and 7. With VAT per
// rate: the lines grouped by the text of field 10 (a line without a rate counts in none), the VAT
// computed per rate on the group's net sum; the gross then may differ by an øre from net + VAT.
struct TBilagstotaler {
    Oere Netto;
    Oere Moms;
    Pris Brutto4; // the gross in ten-thousandths
    Oere Brutto;  // Brutto4 rounded half away from zero
};
TBilagstotaler BeregnBilagstotaler(const QString& linjer, bool momsLinjevis);
// The same over lines already split into their fields (the editor's rows).
TBilagstotaler BeregnBilagstotaler(const QList<QStringList>& raekker, bool momsLinjevis);

// The total weight and volume of a document's lines (BeregnVaegtOgRumfang): per line the weight
// (field 18) and volume (field 17) per unit times the quantity, lines whose product is negative
// left out.
struct TVaegtOgRumfang {
    double Vaegt = 0;
    double Rumfang = 0;
};
TVaegtOgRumfang BeregnVaegtOgRumfang(const QString& linjer);
TVaegtOgRumfang BeregnVaegtOgRumfang(const QList<QStringList>& raekker);

} // namespace kvist

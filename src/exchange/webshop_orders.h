#pragma once

// The webshop's order import: each order fetched from the webshop becomes a customer card
// (created or updated) and a stored, unposted sales invoice. The set remembers the last order
// number fetched as new and the orders that failed ("status.dat"), and "custno_webshop.dat" the
// webshop customers that got a card. The service is reached through TWebshopOrdrekilde, which the
// online requests fill (webshop_service.h) and the tests script.
//
// Every text of an order is data: it is put into a card or document field and into nothing else.
// Line breaks and other control characters become blanks (the set's files are line based), and
// the order finds its card only by the webshop customer number.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace kvist {

class BeskedSvarer;
class TIniStrList;
struct KortLister;
struct TOrdreKontekst;

// One order line as the webshop gives it: fields 47 to 55.
struct TWebshopOrdrelinje {
    QString Varenr, Tekst, Antal, Pris, Momskode, Momssats, Moms;
};

// One order: the integer fields, the Boolean ones and the texts by the service's field numbers.
struct TWebshopOrdre {
    qint64 Nr = 0;      // field 1
    qint64 Kundenr = 0; // field 2
    bool Kortbetaling = false; // field 44
    bool InklMoms = false;     // field 45: the prices include VAT
    std::map<int, QString> Tekster;
    QList<TWebshopOrdrelinje> Linjer;
    // A text field as it may go into a card or document field: control characters become blanks.
    QString Felt(int nr) const;
};

// A text of the service with its control characters (line breaks, tabs) made blanks.
QString WebshopFeltTekst(const QString& tekst);

// The quantity text of an order line ("2.500") as the program writes it ("2,5"): trailing zeros
// of the decimals and then a trailing separator go; a text without "." stays as it is.
QString WebshopAntal(const QString& antal);
// The net unit price of a price text, its VAT amount and quantity (all with "."): with prices
// including VAT p - v / n (n = 1 when it cannot be read), else p; written with the decimal comma.
QString WebshopNettoEnhedspris(const QString& pris, const QString& moms, const QString& antal, bool inklMoms);

// What CheckWebshopOrderSettings reads of the set.
struct TWebshopOrdreIndstillinger {
    bool MomsLinjevis = false;   // the set's "Beregn moms linjevis på faktura"
    // The booking table's rows 1 (freight) and 2 (payment fee): name, item number, account.
    std::array<QString, 2> RaekkeNavn, Varenr, Konto;
    QString Debitorgruppe;       // the group of new webshop customers
    QString Basisvaluta;
};
// The first fault of the settings an import needs, as the message to show; nothing when they
// serve. vareListe is the set's items, debitorgrupper its debtor groups, ini its "ini.dat".
std::optional<QString> TjekWebshopOrdreIndstillinger(const TWebshopOrdreIndstillinger& s, const QStringList& vareListe,
                                                     const QStringList& debitorgrupper, const TIniStrList& ini);

// What making a card of an order reads and changes.
struct TWebshopKortKontekst {
    KortLister* Kort = nullptr;
    QString Mappe;                 // the set folder: "custno_webshop.dat"
    QString Debitorgruppe;         // the group of new cards
    bool OpdaterKunde = true;      // "Opdater kartoteket med ændrede oplysninger fra webshop. "
    std::array<QString, 4> Brugerfeltnavne; // the captions of the card's user fields 1 to 4
    std::function<bool(qint64 debKredNr)> HarPosteringer;
    std::function<void()> KortAendret; // the cards changed: flag them and show the list again
};

// The card of an order (WebshopOrderToCard): the known customer's card updated, or a new debtor
// card. Gives the card's line as the invoice is to use it (the order's name and address), or
// nothing when the card was refused. The card kept in the list is that line, or with
// OpdaterKunde off the card's line as it was with the webshop mark set.
std::optional<QString> WebshopOrdreTilKort(const TWebshopOrdre& ordre, TWebshopKortKontekst& k);

// What making an invoice of an order reads.
struct TWebshopFakturaKontekst {
    TOrdreKontekst* Ordre = nullptr;
    // The booking table's rows 1 and 2: item number and account for the freight and the fee.
    std::array<QString, 2> Varenr, Konto;
};

// The order as a stored, unposted sales invoice of the card (WebshopOrderToInvoice). Nothing when
// it was stored; otherwise the text of its result line. statusMed: the import's status keys stored
// with the invoice as one step (OpretBilag), so a kill never leaves the order stored and still to
// be fetched, nor noted as fetched and not stored.
std::optional<QString> WebshopOrdreTilFaktura(const TWebshopOrdre& ordre, const QString& kortlinje,
                                              TWebshopFakturaKontekst& k, BeskedSvarer& svarer,
                                              const std::vector<std::pair<QString, QString>>& statusMed = {});

// The webshop's side of an import. Each call gives 0 or the service's error code (919: no such
// order).
class TWebshopOrdrekilde {
public:
    virtual ~TWebshopOrdrekilde() = default;
    // The number of orders after the order number.
    virtual int AntalNyeOrdrer(qint64 sidste, int& antal) = 0;
    // Exactly that order, or the first one after it.
    virtual int HentOrdre(qint64 nr, bool eksakt, TWebshopOrdre& ordre) = 0;
    virtual QString Fejltekst(int kode) = 0;
};

struct TWebshopImportKontekst {
    QString Mappe; // the set folder: its "status.dat"
    TWebshopKortKontekst Kort;
    TWebshopFakturaKontekst Faktura;
    // Shows a step of the progress (percent, text); true when the user cancelled.
    std::function<bool(int procent, const QString& tekst)> Fremdrift;
};

struct TWebshopImportResultat {
    int Indlaest = 0;
    QStringList Resultatlinjer; // comma text: order number, "Fejl", text, ""
};

// The import (ImportWebshopOrders steps 4 to 8): the orders that failed before, then the new
// ones. A failed order never stops the others; a cancel or an error other than 919 ends the phase.
TWebshopImportResultat ImporterWebshopOrdrer(TWebshopOrdrekilde& kilde, TWebshopImportKontekst& k,
                                             BeskedSvarer& svarer);

} // namespace kvist

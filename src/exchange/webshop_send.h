#pragma once

// Sending the set's data to the webshop: the core data (base currency, one payment term, one
// delivery method, the sales VAT codes), the deletion of the articles of removed items (the queue
// of cards_items/webshop_queue.h) and one article update per changed webshop item. The service is
// reached through TWebshopVaretjeneste, which the online requests fill (webshop_service.h) and the
// tests script.
//
// Numbers go to the webshop as texts with "." as decimal separator and no thousands separator.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kvist {

class BeskedSvarer;
class Momskoder;
struct VareLister;

// An amount text of the program ("1.234,50") as the webshop reads it ("1234.50").
QString WebshopTaltekst(const QString& beloeb);
// An item's weight field in kilograms as the webshop reads it, by the set's weight unit (0 "Kg",
// 1 "Hg", any other grams); "0.00" for an empty field.
QString WebshopVaegt(const QString& felt, int vaegtenhed);

// One article as the webshop gets it.
struct TWebshopArtikel {
    QString Id;             // the item number, at most 50 characters: article id and number
    QString Navn;           // the item's name, at most 50 characters, in language "DA"
    QString Momskode;       // the VAT code of the item's sales account
    QString Nettopris, Bruttopris;
    bool Lagerfoert = false;
    QString Lagerantal;     // "0.00" without stock control
    QString Vaegt;          // kilograms
    QString Enhedskode;     // the UN/ECE code of the unit
};

// What an article reads of the set.
struct TWebshopVareKontekst {
    std::function<bool(qint64 konto)> KontoFindes;           // a Drift or Status account of the chart
    std::function<QString(qint64 konto)> KontoMomskode;      // empty when none
    std::function<std::optional<qint64>(const QString& kode)> Momssats; // today's rate, 1/10,000 %
    int Vaegtenhed = 0;
};

// The article of item indeks of the list, or the text of its result line.
struct TWebshopArtikelSvar {
    std::optional<TWebshopArtikel> Artikel;
    QString Fejl;
};
TWebshopArtikelSvar WebshopArtikel(const QStringList& vareListe, int indeks, const TWebshopVareKontekst& k);

// The core data.
struct TWebshopMomskode {
    QString Kode, Sats, Navn;
};
struct TWebshopStamdata {
    QString Valuta;
    QList<TWebshopMomskode> Momskoder;
};
// The base currency and every sales code of type standard of the VAT codes, once each in the
// order of the rows, with its rate text.
TWebshopStamdata WebshopStamdata(const QString& basisvaluta, const Momskoder& moms);

// The webshop's side of a send. Each call gives 0 or the service's error code.
class TWebshopVaretjeneste {
public:
    virtual ~TWebshopVaretjeneste() = default;
    virtual int SendStamdata(const TWebshopStamdata& data) = 0;
    virtual int SletArtikel(const QString& id) = 0;
    virtual int SendArtikel(const TWebshopArtikel& artikel) = 0;
    virtual QString Fejltekst(int kode) = 0;
};

// What a send reads and changes of the open set.
struct TWebshopSendKontekst {
    QString Mappe;                 // the set folder: the queue of removed items in its "status.dat"
    VareLister* Varer = nullptr;   // the changed marks (field 28) are cleared here
    TWebshopVareKontekst Vare;
    TWebshopStamdata Stamdata;
    // Shows a step of the progress (percent, text); true when the user cancelled.
    std::function<bool(int procent, const QString& tekst)> Fremdrift;
};

struct TWebshopSendResultat {
    bool Stoppet = false;         // a core-data error other than 913 and 914 ended the send
    bool StamdataSendt = false;
    int Antal = 0;                // articles deleted and updated
    QStringList Resultatlinjer;   // comma text: key, "Fejl", text, kind
    bool VarerAendret = false;    // marks were cleared: the item list must be written
};

// Core data, the removed items' deletions and the changed items' updates
// (SendWebshopData steps 4 to 6). A fatal core-data error is told through svarer.
TWebshopSendResultat SendWebshopData(TWebshopVaretjeneste& tjeneste, TWebshopSendKontekst& k, BeskedSvarer& svarer);

// The articles of the changed webshop items (UploadWebshopArticles): a failed item keeps its mark.
void UploadWebshopArticles(TWebshopVaretjeneste& tjeneste, TWebshopSendKontekst& k, TWebshopSendResultat& r);

} // namespace kvist

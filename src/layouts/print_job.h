#pragma once

// What every output of a layout shares: the print job the print dialog fills (TUdData), the print
// kinds 0 to 17 that name every document output, the paper table's look-ups and the routines that
// give an output its title.

#include <QString>
#include <QStringList>

#include <functional>

namespace kvist {

class BeskedSvarer;
struct TFakturaRec;

// The output kinds of a print job (TUdData::Udskrivning); 1 is not used.
inline constexpr quint8 UdPrinter = 0;
inline constexpr quint8 UdEmailTekst = 2;
inline constexpr quint8 UdPdfFil = 3;
inline constexpr quint8 UdPdfEmail = 4;

// The print kinds, which are also a layout's `BilagType`.
enum TUdskriftsart : quint8 {
    uaFaktura = 0,
    uaKreditnota = 1,
    uaKoebsfaktura = 2,
    uaKoebskreditnota = 3,
    uaIndbetalingskortSerie = 4,
    uaIndbetalingskort = 5,
    uaKuvert = 6,
    uaOrdrebekraeftelse = 7,
    uaPaamindelse = 8,
    uaRykker1 = 9,
    uaRykker2 = 10,
    uaOrdre = 11,
    uaTilbud = 12,
    uaFoelgeseddel = 13,
    uaKontoudtog = 14,
    uaRegnskabForside = 15,
    uaPlukseddel = 16,
    uaEtiketter = 17,
};
inline constexpr int AntalUdskriftsarter = 18;

// One print job, filled by the print dialog and handed by value to every output routine.
struct TUdData {
    QString Design;         // layout name: file name in the layout folder without folder and extension
    qint64 Beloeb = 0;      // øre: amount to pay
    qint64 Gebyr = 0;       // øre: fee
    double Morarente = 0;   // interest rate, percent
    qint16 AntalTomme = 0;  // label positions to leave empty on the first sheet
    qint32 Papir = 0;       // paper index 0-9 (label sheets)
    quint8 Retning = 0;     // 0 portrait, 1 landscape
    double BetalingsDato = 0;
    quint8 Sprog = 0; // the language chosen in the dialog; outputs use the document's own
    bool FremmedValuta = false;
    QString Valuta; // at most 3 characters (SaetValuta)
    quint8 Udskrivning = UdPrinter;

    void SaetValuta(const QString& kode) { Valuta = kode.left(3); }
    bool operator==(const TUdData&) const = default;
};

// The document-lines file an item table of a print kind reads: the purchase file for purchase
// invoices, purchase credit notes and purchase orders, the sales file for all others.
QString LinjefilForUdskriftsart(int art);

// The paper index (0-9) of the first paper name that equals navn exactly (letter case counts);
// 10 when none does.
int PapirIndeks(const QString& navn);
// The page width in screen pixels of ppi pixels per inch: the paper's height for orientation 1,
// else its width; 0 for an unknown name.
int PapirSidebredde(const QString& navn, int retning, int ppi);
// The paper index of a layout's paper for an output; an unknown name throws KvistError with the
// Danish message naming the paper and the layout, so no output runs without a page.
int PapirTilUdskrift(const QString& navn, const QString& design);
// A print job's paper index must name a paper before any label geometry is computed: throws
// KvistError otherwise.
void TjekPapirIndeks(const TUdData& data);

// Label n of a language: entry n of "Etiket_<sprog>" of the label file in use, padded with empty
// labels to 54; empty when n is past the list.
QString HentEtiketTekst(int nr, int sprog);

// What the titles need of the program around them.
struct TTitelKontekst {
    QString saetNavn;               // the open set's name (the accounts cover page)
    BeskedSvarer* svarer = nullptr; // tells the user that the labels need updating
    // Opens the field-label editor in its update mode; true when it closed with OK.
    std::function<bool()> opdaterEtiketter;
};

// The type name of a print kind in a language. A stored label list shorter than 54 entries makes
// the user update it once (the information message, then the label editor): whatever the editor
// ends with, Cancel or a list still short, the name is given from what is there, never by asking
// again. A kind above 17 gives the empty text.
QString DokumenttypeNavn(int art, int sprog, const TTitelKontekst& k);
// The title of an output: the type name, then for kinds 0-3 the invoice number and for 7, 11 and
// 12 the document id: " <nr>" in the short form, else ", <number label in lower case> <nr>".
QString DokumentTitel(const TFakturaRec& bilag, int art, bool kort, const TTitelKontekst& k);

// The default e-mail address of a document: the e-mail field of the card (of kortListe, the open
// set's cards) whose debtor or creditor number is the document's account, as the card keeps it
// (it may hold several addresses); empty when the account is 0 or no card has it.
QString HentBilagEmail(const TFakturaRec& bilag, const QStringList& kortListe);

} // namespace kvist

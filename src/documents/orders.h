#pragma once

// Orders made from rows without a dialog: the order import hands its rows here and so does the
// transfer of invoiceable activities. Consecutive rows for the same card and document key become
// the lines of one document, stored as an unposted document with its header, lines, texts, stock
// reservation and activity marks. Also the due date of a card group's payment terms and the new
// unposted header.
//
// A row is a comma text of 27 fields (padded): 0 card (card number, or debtor/creditor number),
// 1 contact person, 2-8 line fields 0-6 (item number, text, account, quantity, unit, unit price,
// discount), 9 currency, 10 language, 11-16 user fields 1-6, 17 document key, 18 date, 19 due
// date, 20 case, 21 activity, 22 a note line, 23-25 document texts 6-8. "¤" in a field means
// "not given".

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "cards_items/stock_engine.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "cards_items/item_lists.h"
#include "foundation/document_lists.h"
#include "ledger/posting_engine.h"

namespace kvist {

class BeskedSvarer;
class TIniStrList;
struct VareLister;

// The marker of a row field that is not given.
inline constexpr QChar kIkkeAngivet = u'\u00A4';
inline constexpr int kOrdrefelter = 27;

// One sales document's lines as the activities follow them (the arguments of
// TOrdreKontekst::OpdaterAktiviteter).
struct TAktivitetsskift {
    qint32 Id = 0;
    qint64 Fakturanr = 0;
    QString GamleLinjer, NyeLinjer;
    bool Kreditnota = false;
    bool Faktureret = false;
};

// What making orders reads and changes of the open set.
struct TOrdreKontekst {
    TBilagslinjeKontekst Linjer;         // line computation: items, chart, VAT, currencies
    QString Mappe;                       // the set folder, ending in its separator
    QString NytAarMappe;                 // the linked next year's folder; empty when none
    TFakturaListe* Salgsbilag = nullptr; // the in-memory headers; the new one is added
    TFakturaListe* Koebsbilag = nullptr;
    BilagTekster* Tekster = nullptr;
    VareLister* Varer = nullptr;         // reserved and ordered quantities follow the new orders
    TLagerKontekst Lager;
    const QStringList* KortListe = nullptr; // the cards (KortLister::KortListe)
    const TIniStrList* Ini = nullptr;       // "ini.dat": the card groups' terms, currency and language
    QStringList Valutaer;                   // the settings' currencies (base currency first)
    // Card field of user field 1..6 as the settings map it; -1 for none.
    std::array<int, 6> BrugerfeltKortfelt{-1, -1, -1, -1, -1, -1};
    // Stores the id of the side's newest document (status "SidsteSFakID" / "SidsteKFakID").
    std::function<void(int art, qint32 id)> GemSidsteBilagId;
    // Brings the activities a sales document's lines name in step with the document
    // (OpdaterAktiviteterFraBilag): those of nyeLinjer become transferred to order id (invoiced
    // with fakturanr when faktureret), those only in gamleLinjer are released; a credit note
    // (kreditnota) releases what it names. Unset: the set keeps no activities (tests, tools).
    std::function<void(qint32 id, qint64 fakturanr, const QString& gamleLinjer, const QString& nyeLinjer,
                       bool kreditnota, bool faktureret)>
        OpdaterAktiviteter;
    // The activity file as the changes would leave it (the same changes OpdaterAktiviteter then
    // makes in memory), for a making or deletion of documents to write with them; nothing when no
    // activity changes. Throws FileError when the file may not be replaced (it is damaged). Unset:
    // the activities are not written with the documents (the set keeps none, or a test looks at
    // OpdaterAktiviteter only).
    std::function<std::optional<TSaetfilSkrivning>(const std::vector<TAktivitetsskift>&)> Aktivitetsfil;
    bool FakturaInklMoms = false; // set property "&Vis beløb inkl. moms på fakturalinier"
    double Idag = 0;              // today; 0 takes the clock
    QString Titel = QStringLiteral("Kvistborg"); // caption of the main window's messages
    // The main window's own caption ("Kvistborg 4 - <set>"), over the rows skipped for want of a card.
    QString Vinduestitel = QStringLiteral("Kvistborg");
};

// The due date of a document dated dato under the terms of the ini.dat section ("DebGrp\<group>"
// or "KredGrp\<group>") (BeregnForfaldsdato): "Måneder" > 0 gives the first day of the month
// that many months on, plus "Antal dage" - 1; otherwise dato + "Antal dage". With "Hverdag" (the
// default) a Saturday, Sunday or Danish public holiday moves it on to the next working day.
double BeregnForfaldsdato(const TIniStrList& ini, const QString& gruppesektion, double dato);

// A new unposted header (BygFakturaRec): number 0, the side's next id, the values given, the open
// amount equal to the gross, the currency cut to three characters and its rate, flag bit 1 when
// the set shows amounts including VAT.
TFakturaRec BygFakturaRec(quint32 konto, quint32 kredFakNr, double dato, double forfald, qint64 brutto, qint64 moms,
                          int sprog, const QString& valuta, int art, TOrdreKontekst& k);

// What the lines of a making or deletion of documents change besides the documents' files: the
// items (their reservations, worked out on a copy of the lists), the linked next year's items, and
// the activities; with the files written whole under the documents' marker ("varer.dat" and
// "aktivitet.dat", StartBilagsaendring).
struct TBilagsfoelger {
    std::optional<VareLister> Varer; // the items after the step; none when none changed
    QList<TLagerAendring> NytAar;
    std::vector<TAktivitetsskift> Aktiviteter;
    std::vector<TSaetfilSkrivning> Filer;
};
// One document's lines applied to the stock: reserved (a making) or given back (negativ, a deletion).
struct TBilagsreservation {
    QString Linjer;
    int Art = 0;
    double Kurs = 100;
    bool Negativ = false;
    bool Stille = false; // no error box for a too deep or circular bill of materials
};
// Works out what the documents' lines change (OpdaterLagerForBilag in reserve mode on a copy of the
// items, carried into a linked next year; Aktivitetsfil for the activities' marks), before anything
// is written. A quantity that is no number is told through svarer and changes no item. Deleted
// webshop items waiting to be queued are queued first, as the item file is written without them.
// Throws FileError when the queue or the activity file may not be written.
TBilagsfoelger BeregnBilagsfoelger(const std::vector<TBilagsreservation>& reservationer,
                                   std::vector<TAktivitetsskift> aktiviteter, TOrdreKontekst& k, BeskedSvarer& svarer);
// The lists in memory take the changes once the files hold them (the linked next year's items are
// written then).
void AnvendBilagsfoelger(TBilagsfoelger& f, TOrdreKontekst& k);

// Stores a change of stored documents of one side (GemBilagsaendring): filer, the files it writes
// whole with their bytes after it (the side's header, lines and texts files, the item and activity
// files), go under the documents' marker (StartBilagsaendring), statusEfter the status keys it
// sets, which skrivStatus writes as the program does. Once the marker is written the change is
// finished, now or by the next opening, so a program stopped part of the way never leaves a header,
// its lines and texts, the reservations and the activities' links out of step. Throws FileError
// when nothing was changed (a copy or the marker could not be written, a full disk), KvistError when
// a cut-short step waits for its repair; gives the fault that kept it from being finished now (the
// change is stored then, and the next opening finishes it), or an empty text.
QString GemBilagsaendring(const QString& mappe, bool koebsside, const std::vector<TSaetfilSkrivning>& filer,
                          const std::vector<std::pair<QString, QString>>& statusEfter,
                          const std::function<void()>& skrivStatus);

// Stores a new unposted document (OpretBilag): its id as the side's last, the lines and texts
// stored (text field 3 left empty), then the header appended to the side's file and added to its
// list, the lines reserved in the stock (carried into a linked next year) and the activities
// marked, the item and activity files written with the documents under one marker. Throws
// FileError when a file cannot be written; the document then does not exist (the step is taken
// back where the disk allows it, else by the next opening). statusMed: status keys set with the
// document under its marker (a webshop's last order imported), taken back with it.
void OpretBilag(const TFakturaRec& rec, const QString& linjer, const TFakturaTekster& tekster, TOrdreKontekst& k,
                BeskedSvarer& svarer, const std::vector<std::pair<QString, QString>>& statusMed = {});

// One document line (19 fields) from a row, filled from its item where the row leaves fields
// empty and computed for today (OpretOrdrelinje). stykliste becomes true when the item has a bill
// of materials that the line does not expand.
QString OpretOrdrelinje(const QStringList& raekke, bool& stykliste, int art, const QString& valuta,
                        const TOrdreKontekst& k);

// Creates the documents of the rows (OpretOrdrer): kind art for all; enPrRaekke makes one document
// per row; importMode reads "¤" in the user fields as "take it from the card" and warns about
// bills of materials; vedKortnr reads field 0 as a card number, else as a debtor or creditor
// number. Rows without a card are skipped and counted in one message. Gives the number created.
// A write that fails part of the way throws FileError whose message gives the cause and exactly
// which orders were made before it (none, or how many and their numbers).
int OpretOrdrer(const QString& raekker, int art, bool enPrRaekke, bool importMode, bool vedKortnr,
                TOrdreKontekst& k, BeskedSvarer& svarer);

} // namespace kvist

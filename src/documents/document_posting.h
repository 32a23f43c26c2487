#pragma once

// Posting a document: an order, purchase order or unposted credit note is checked, given its
// invoice number, turned into journal rows that the ledger's posting run writes, given its debtor or
// creditor record in "debkredposter.dat", and moved onto its card's turnover and balance; a credit
// note lowers the invoice it offsets. One or many documents are written by one run of the posting
// engine under its marker, so a run cut short leaves every file as before or the posting complete.
//
// Journal rows are the ten-field journal lines of the ledger: date, voucher (empty), text,
// reconciliation account (empty), amount seen from the reconciliation side (the row's account is
// posted with the opposite sign), account, VAT code, invoice number (empty), line Id, case.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "cards_items/card_lists.h"
#include "foundation/document_lists.h"
#include "foundation/faktura_rec.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_record.h"

namespace kvist {

class TIniStrList;

// What posting a document needs besides the ledger's posting context: the cards, the set's ini
// text, today, the settings it reads, and what higher layers answer (the line routines, due dates,
// exchange rates, the linked next year). Questions go through Bogf.Svarer.
struct TBilagsbogfoering {
    TBilagsbogfoering(TBogfoeringsKontekst& bogf, KortLister& kort, const TIniStrList& ini)
        : Bogf(bogf), Kort(kort), Ini(ini) {}

    TBogfoeringsKontekst& Bogf; // folder, chart, properties, state, document lists, answerer
    KortLister& Kort;
    const TIniStrList& Ini;
    double IDag = 0;                // today (day serial)
    bool AdvarDebitorsaldo = false; // settings: warn about a debtor's balance before invoicing

    // The one-line title of a document in messages.
    std::function<QString(const TFakturaRec&)> Titel;
    // The check of a document's lines; false with fejl set (or a question answered No).
    std::function<bool(const QString& linjer, const TFakturaRec&, QString& fejl)> TjekLinjer;
    // A line that carries no account and no amounts. Unset: field 2 and field 8 both empty.
    std::function<bool(const QStringList& felter)> ErTekstlinje;
    // The due date from the terms of an ini section ("DebGrp\<group>") and a date.
    std::function<double(const QString& sektion, double dato)> Forfaldsdato;
    // The rate of a currency per 100 (100 for the base currency); may ask, throws AbortError.
    std::function<double(const QString& valuta)> HentKurs;
    // The invoice number after a linked next year's numbers (unset: the proposal).
    std::function<qint64(int art, qint64 foreslaaet)> NaesteFakturanrMedNytAar;
    // Raises a counter of the linked next year's status to at least the value (unset: none).
    std::function<void(const QString& noegle, qint64 vaerdi)> OpdaterTaellerINytAar;
    // Writes the cards; called after the headers are written and before the run's marker goes, so
    // a run cut short after it is recounted at the next opening. Unset: the cards are not written.
    std::function<void()> GemKort;
};

// The text of a document's rows: "F12 Name" ... (cut to 40 characters).
QString BilagTekst(const TFakturaRec& rec, const QString& kortnavn);

// Appends the journal rows of a document to rows (BilagTilKladdelinjer): one row per line that is
// not a text line (net amount in the base currency plus its VAT, the line's account and VAT code
// and case), an "øredifference" row when they do not sum to the document's gross in the base
// currency, and the contra row on modkonto. linjeId is the transaction line Id of the rows. False,
// with rows untouched, when a VAT code's account is missing (its message told through svarer) or a
// VAT rate is missing on the document's date (fejl set).
bool BilagTilKladdelinjer(QStringList& rows, const TFakturaRec& rec, quint16 linjeId, const QString& modkonto,
                          const QString& linjer, const TBilagsbogfoering& k, QString& fejl);

// The document's debtor/creditor record (BilagTilPostering); konto is the card's debtor or
// creditor number, nr the record's place in the file.
TPostering BilagTilPostering(quint32 nr, const TFakturaRec& rec, quint16 id, quint32 konto);

// The overdue open amount of a debtor in the base currency (ForfaldenDebitorsaldo): posted sales
// documents of the number due on or before the date with something open; credit notes count
// negative.
qint64 ForfaldenDebitorsaldo(const TFakturaListe& salg, quint32 debitor, double dato);

// Posts one document (BogfoerBilag). rec is the header (changed in memory: number, perhaps date and
// due date, rate, open amount; the caller stores it, the posting writes it to its file too);
// modregning the number of the invoice a credit note offsets (may be empty, the user may be
// asked); kassekonto the account of an immediate payment (empty: no cash sale). False with fejl
// set when refused or when the writing failed; nothing of the set has changed then, unless the run
// was cut short after its records were written (then it is completed at the next opening).
// foerSkrivning, when given, is called after every question and check, right before the run
// writes anything (the editor stores the document's lines and texts there); a KvistError it throws
// refuses the posting.
bool BogfoerBilag(TFakturaRec& rec, const QString& linjer, QString modregning, QString kassekonto,
                  TBilagsbogfoering& k, QString& fejl, const std::function<void()>& foerSkrivning = {});

// Posting the marked documents of the documents page at once (BogfoerMarkeredeBilag): every given
// header (a copy, by side) that has no number is checked, numbered and turned into rows in the
// given order, without an offset invoice or a cash sale; those accepted are then written by one
// run. fremdrift is called before each document with its place (from 0) and the count; false stops
// there, and the documents accepted before it are posted. hentLinjer gives a document's lines.
struct TMarkeretResultat {
    std::vector<TFakturaRec> Bogfoerte; // the posted headers, as stored
    QString Rapport;                    // "\r\n- <title>. <reason>" per refused or not reached document
    bool Stoppet = false;               // the user stopped before the end
    bool SkrivFejlet = false;           // the run did not complete (told through svarer)
};
TMarkeretResultat BogfoerMarkeredeBilag(const std::vector<TFakturaRec>& valgte,
                                        const std::function<QString(const TFakturaRec&)>& hentLinjer,
                                        TBilagsbogfoering& k,
                                        const std::function<bool(int nr, int antal)>& fremdrift = {});

// What a posting question calls the documents (BilagsBetegnelse): "fakturaen" or "<n> fakturaer",
// for credit notes (kinds 1 and 3) "kreditnotaen" or "<n> kreditnotaer".
QString BilagsBetegnelse(int antal, int art);
// What the question before posting marked documents calls those it will post: the ones without a
// number that are no offer (a posted one is passed over, an offer refused by the run), the invoices
// and the credit notes each named as BilagsBetegnelse does and joined with "og" when both are
// there ("fakturaen og 2 kreditnotaer"); empty when none of them can be posted.
QString MarkeredeBilagsBetegnelse(const std::vector<TFakturaRec>& markerede);
// The question before documents are posted (BekraeftBogfoering): yes at once when the setting
// "Spørg altid inden bogføringen gennemføres." (spoerg) is off, else "Ønsker du at bogføre ...?"
// answered Yes.
bool BekraeftBogfoering(int antal, int art, bool spoerg, BeskedSvarer& svarer);

// The warning of the documents a batch did not post (VisIkkeBogfoerteBilag); empty when none.
QString IkkeBogfoerteBilagTekst(const QString& rapport);

} // namespace kvist

#pragma once

// Document output over the open set: the layout of each print kind, one document through the
// print job the print dialog filled, a print kind for the selected or the marked documents, the
// marked documents each in its own kind, payment slips and envelopes for documents and for cards,
// and the marks a reminder, dunning letter, delivery note or pick list leaves on a sales invoice.
// The dialog and the output itself are reached through hooks the main window fills, so the series
// and their marks are tested without windows.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "foundation/document_lists.h"
#include "foundation/faktura_rec.h"
#include "foundation/record_lists.h"
#include "layouts/print_job.h"

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;
class TRegIni;

// The layout name of a print kind's layout setting ("Start"/"Std_Fak" ... as the settings dialog
// keeps them; the set's own choice when it overrides the program's); empty for 14, 15, 17 and any
// other number.
QString HentFormulardesign(int art, const TRegIni& reg, const RegnskabsEgenskaber* egenskaber);
// The layout of the customer statement: the settings' "Std_Kontoudtog", or the set's own when it
// overrides the program's designs and names one.
QString KontoudtogDesign(const TRegIni& reg, const RegnskabsEgenskaber* egenskaber);

// Marks on the sales list. SaetRykkerdag: on the first record with that invoice number, kind 8 sets
// Paamindelse, 9 Rykker1, 10 Rykker2, 17 Inkasso. SaetUdskrevet: on the first record with that id,
// kind 13 sets bit 1 and kind 16 bit 0 of Udskrevet. False when nothing changed.
bool SaetRykkerdag(TFakturaListe& salg, qint32 fakturanr, int art, quint8 dage);
bool SaetUdskrevet(TFakturaListe& salg, qint32 id, int art);

// What document output works on: the open set's lists and the window's dialog and output.
struct TBilagsudskrift {
    explicit TBilagsudskrift(BeskedSvarer& s) : svarer(s) {}

    TFakturaListe* salgsbilag = nullptr;     // the open set's sales headers: marks go here
    const BilagTekster* tekster = nullptr;   // the open set's document texts
    const QStringList* kortListe = nullptr;  // the card lines (the card of a document's account)
    QString mappe;                           // the open set's folder
    double idag = 0;
    int rykkerDage = 10; // the payment term of reminders, days from today
    TTitelKontekst titel;
    // The layout of a print kind (HentFormulardesign).
    std::function<QString(int art)> Formulardesign;
    // The print dialog: true on OK, the job then holding the choices.
    std::function<bool(TUdData& job, int art, int maal, int kopier)> VisUdskriftsdialog;
    // One output on paper or as PDF (job.Udskrivning 0, 3 or 4); true when it was made.
    std::function<bool(quint32 kortnr, const TFakturaRec& bilag, const TUdData& job, const QString& email,
                       const QString& mappe, int art)>
        UdskrivDokument;
    // One document as a plain-text e-mail; true when the mail client took it.
    std::function<bool(const TFakturaRec& bilag, const TUdData& job, const QString& email, int art,
                       const QString& mappe)>
        SendDokumentSomTekst;
    // Rewrites "fakturaer_s.dat" of the open set from the list; throws FileError.
    std::function<void(const TFakturaListe& salg)> SkrivSalgsfil;
    // The documents list is to be filled again.
    std::function<void()> BilagslisteAendret;
    BeskedSvarer& svarer;
};

struct TUdskriftKilde;
// UdskrivDokument (layouts/render.h) for the document output: a PDF by e-mail counts as made only
// when the mail client took the message, so a reminder whose mail failed is not marked as sent.
bool UdskrivDokumentOgSend(const TUdskriftKilde& kilde, quint32 kortnr, const TFakturaRec& bilag, const TUdData& job,
                           const QString& email, const QString& mappe, int art);

// The fields of a fresh print job (amount, date, layout) and the dialog: VisUdskriftsdialog with
// the job; false on Cancel.
bool VisUdskriftsdialog(const TBilagsudskrift& u, TUdData& job, int art, int maal, int kopier);

// One document as the job says (plain-text e-mail, or paper/PDF through the layout), the document
// held by the set in mappe (empty: the open set). True when the output was made.
bool UdskrivBilag(const TBilagsudskrift& u, const TFakturaRec& bilag, int art, const QString& mappe,
                  const TUdData& job);

// A print kind for the selected document, with the dialog; the reminder day or printed mark on a
// sales invoice is set only when its output was made.
void UdskrivEnkeltBilag(const TBilagsudskrift& u, const TFakturaRec& valgt, int art);
// A print kind for the marked documents after one dialog; reminders skip what is not posted or
// already reminded at that level, and the marks go only on documents whose output was made.
void UdskrivBilagsserie(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede, const QString& design,
                        int art);
// One marked document: the single path; otherwise the series with the kind's layout.
void UdskrivValgte(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede,
                   const std::optional<TFakturaRec>& valgt, int art);
// Every marked document in its own print kind after one dialog (maal 0 printer, 2 e-mail, 3 PDF).
void UdskrivMarkeredeBilag(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede,
                           const std::optional<TFakturaRec>& valgt, int maal);
// Payment slips and envelopes for documents.
void UdskrivGiroForBilag(const TBilagsudskrift& u, const TFakturaRec& valgt);
void UdskrivGiroForValgte(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede,
                          const std::optional<TFakturaRec>& valgt);
void UdskrivKuvertForValgte(const TBilagsudskrift& u, const std::vector<TFakturaRec>& markerede);
// Envelopes (kind 6) or payment slips (kind 5) for cards, on a blank document dated today.
void UdskrivForKort(const TBilagsudskrift& u, const QList<quint32>& kortnumre, int art);

} // namespace kvist

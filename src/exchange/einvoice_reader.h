#pragma once

// Reading a supplier's e-invoice or credit note (OIOUBL 2.02 or OIOXML 0.7) as a purchase
// document: the document becomes the comma-separated text the order import reads, one text line
// per order line of 26 fields, each in double quotes, written beside the XML file under its name
// with the extension ".csv". The supplier's card is found by the party's EAN or CVR number (or
// picked by the user), the header goes into the first line, every invoice line becomes an order
// line, and when the document's totals do not add up to its lines, balancing lines take the
// difference (a taxable and a non-taxable one).
//
// The file is read through the e-invoice look-ups the writers use (einvoice_lookup.h): no document
// type declaration, so no entity and nothing outside the file is ever read, and a size cap. A
// fault is told through the BeskedSvarer in Danish, naming the file, and nothing is written.

#include <QString>
#include <QStringList>
#include <functional>

namespace kvist {

class BeskedSvarer;
class TIniStrList;

// What reading a purchase e-invoice needs of the open set and the settings.
struct TEBilagLaesning {
    int Art = 2;                              // 2 purchase invoice, 3 purchase credit note
    const QStringList* KortListe = nullptr;   // the cards, one comma-text line each
    QStringList Brugerfeltnavne;              // the card user fields' captions (settings "Ex1" to "Ex4")
    const TIniStrList* Ini = nullptr;         // "ini.dat": the creditor groups' payment terms
    // The settings that put header values into the document's user fields: 0 none, 1 to 6 the
    // user field ("MapRekv", "MapDeresRef", "MapCVR", "MapEAN").
    int MapRekv = 0, MapDeresRef = 0, MapCVR = 0, MapEAN = 0;
    bool MomsLinjevis = false; // the set computes VAT line by line
    // The card picker in creditor mode, when no card has the party's number: true and the card
    // number when one was chosen.
    std::function<bool(QString& kortnr)> VaelgKreditor;
};

// The 26 order fields of every line read, in file order (field 22 only on the first).
struct TEBilagLinjer {
    QList<QStringList> Linjer;
};

// Reads the file as the format says ("OIOUBL" or "OIOXML") into lines; false after a message (or
// when the user chose no card), with nothing read.
bool LaesEBilag(const QString& fil, const QString& format, const TEBilagLaesning& laesning, TEBilagLinjer& ud,
                BeskedSvarer& svarer);

// Read and written beside the file: the name of the ".csv" file written, or empty when nothing was
// written (after a message, or when no card was chosen).
QString ReadOioUblToCsv(const QString& fil, const TEBilagLaesning& laesning, BeskedSvarer& svarer);
QString ReadOioXmlToCsv(const QString& fil, const TEBilagLaesning& laesning, BeskedSvarer& svarer);

// The text of the lines as written: each field in double quotes (a quote inside doubled, so it
// shifts no field), separated by commas, field 22 on the first line only, CR LF after each line.
QString EBilagCsvTekst(const TEBilagLinjer& linjer);

// The due date of a document dated datoTekst ("dd/mm/yyyy" or the short date; today when it is
// neither) under the payment terms of the card's group: debtor group for kinds 0 and 1, creditor
// group for 2 and 3; 14 days on when no card has the number. In the short date format.
QString DueDateFromCardGroup(const QString& datoTekst, const QString& kortnr, int art, const QStringList& kortListe,
                             const TIniStrList& ini);

} // namespace kvist

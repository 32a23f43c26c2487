#pragma once

// The two tables of a layout whose size depends on the data: the item lines of a document
// ("Vareliste") and the postings of an account statement ("Kontoudtog"). Each becomes one element
// per column, the totals block, the rule lines and the page-header marker, so the renderer can flow
// them over pages; for plain-text e-mail each becomes one element of fixed-pitch text lines.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "foundation/design_element.h"
#include "foundation/faktura_rec.h"
#include "layouts/print_job.h"

namespace kvist {

class BeskedSvarer;
class NavnVaerdiListe;

// What a table reads of the build and what it gives back to it.
struct TTabelBygning {
    QList<TDesignElement>* liste = nullptr; // the elements are appended here
    const NavnVaerdiListe* layout = nullptr;
    QStringList etiketter; // the 54 labels of the document's language (11-53 empty without labels)
    TFakturaRec bilag;
    int art = 0;
    quint8 udskrivning = UdPrinter;
    int sidebredde = 0;   // page width, screen pixels
    int hoejreMargin = 0; // screen pixels
    int ppi = 96;
    int kolonneafstand = 11; // the gap between columns, screen pixels (KolonneafstandFraStatus)
    double linjehoejde = 0;  // the printed output's line height, screen pixels (Linjehoejde)
    bool ingenMoms = false;  // the set keeps no VAT
    BeskedSvarer* svarer = nullptr;
    // The working element, styled from the table's key: position, font, repeat flag.
    TDesignElement element;

    // Set by the item table and read by the VAT amount: the rate of the first line that has one,
    // and whether a later line has another.
    QString momssats;
    bool blandedeSatser = false;
};

// The item table of the document's lines (each a comma text padded to 19 fields).
void OpbygVarelisteTabel(TTabelBygning& b, const QStringList& linjer);
// The statement table of the account window's rows (date, voucher, text, debit, credit, balance);
// nullopt: no rows to show (no account window, or a conversion that failed), nothing is appended.
void OpbygKontoudtogTabel(TTabelBygning& b, const std::optional<QStringList>& linjer);

// The font an element is measured and drawn in at ppi pixels per inch (pixel size from the points).
QFont ElementSkrift(const TDesignElement& e, int ppi);
// Millimetres to screen pixels: mm × ppi × 10 div 254.
int MmTilSkaermPixel(int mm, int ppi);
// The column gap: "KolDist" (whole millimetres) of the folder's "status.dat", 3 mm when it is
// missing or no whole number.
int KolonneafstandFraStatus(const QString& mappe, int ppi);
// The line height of the output: the text height of "A" in the element's font; for the printer
// (udskrivning 0) the printer's line height through printerLinjehoejde when given, else 1.1 × that.
double Linjehoejde(const TDesignElement& e, int ppi, quint8 udskrivning,
                   const std::function<double(const QFont&)>& printerLinjehoejde);
// The label with " <rate>%" inserted before its first ":" (at its start when it has none); the
// label unchanged when the rate or the label is empty.
QString IndsaetMomssats(const QString& etiket, const QString& sats);
// Cuts a text into rows narrower than plads (measured by bredde): whole words while they fit, a word
// wider than the room cut by characters. Every row holds at least one character, so the cut ends.
QStringList OmbrydTabeltekst(const QString& tekst, int plads, const std::function<int(const QString&)>& bredde);

} // namespace kvist

#pragma once

// What the designer's field boxes show: fixed sample values, the open set's company data and the
// field labels of the first document language, so the user can judge sizes and positions. The
// real content is the output engine's (layouts/document_elements.h). Line breaks inside a sample
// are "\n".

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include "layouts/layout_file.h"

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;

// Everything the samples read besides the design itself.
struct TProeveKilde {
    QStringList etiketter;          // "Etiket_0" of the label file as read (it may be short)
    QStringList vareKolonner;       // "Varekol_0": the item-list column titles
    QStringList kontoudtogKolonner; // "KontoudtogKol_0": the statement column titles
    const RegnskabsEgenskaber* egenskaber = nullptr; // the open set's company data; null reads as empty
    QString basisValuta;                             // the base currency of the settings
    double idag = 0;                                 // the day of the dates (day serial); 0: today
};

// Reads the three lists of the first language from the label file in use (a missing list reads
// as empty). Throws FileError naming the file when no label file can be read.
void LaesProeveTekster(TProeveKilde& k);

// Before the labelled samples: when the label list holds fewer than 54 entries the user is told
// that new standard labels were added ("Information") and the field-label editor is opened in its
// update mode through opdaterEtiketter; after OK the lists are read again and checked once more,
// after Cancel the short list is used (missing entries read as empty).
void SikrProeveEtiketter(TProeveKilde& k, BeskedSvarer& svarer, const std::function<bool()>& opdaterEtiketter);

// The labels the samples show, 54 entries: all empty when the design's label option is off; else
// the list with the label of every placed-or-not field whose label exclusion is on emptied (the
// company-information field empties nothing here: its exclusion removes the labels inside its own
// text).
QStringList VisteEtiketter(const TDesign& d, const QStringList& etiketter);

// The sample content of catalogue field felt of the design's mode (FeltKatalog). understreger is
// the number of "_" of a rule line in the item-list and statement boxes (Understreger); pictures
// give the empty text.
QString Feltproeve(const TDesign& d, int felt, const TProeveKilde& k, int understreger = 0);

// The item-list and statement previews (the same texts Feltproeve gives for those boxes).
QString VarelisteProeve(const TDesign& d, const TProeveKilde& k, int understreger);
QString KontoudtogProeve(const TDesign& d, const TProeveKilde& k, int understreger);
// The payment code line of the sample: the set's card kind, payment-ID length, account (creditor
// or giro number by the design's account choice) and the sample payment ID by the design's
// payment-ID choice.
QString OCRLinjeProeve(const TDesign& d, const TProeveKilde& k);

// How many "_" fill a box breddePx wide in the font.
int Understreger(int breddePx, const QFont& font);

// The size in pixels of the item-list and statement boxes at left position venstrePx: as wide as
// the paper less that position less the right margin, a fifth of the paper's height high. ppi and
// zoom (percent) are the designer's scale (a millimetre is ppi x zoom / 2540 pixels). The width of
// a fixed-text box is the same width; never below 0.
QSize StorBoksStoerrelse(const TDesign& d, int venstrePx, int ppi, int zoom);

} // namespace kvist

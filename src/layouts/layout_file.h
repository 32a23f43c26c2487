#pragma once

// The layout files: document forms (".fds") and label sheets (".etk") in the layout folder
// "Formularer". A layout is a Windows-1252 text of Name=Value lines (names without regard to case,
// the first line of a name wins, a missing name reads as empty). The designer's state is read from
// and written to that text here; the designer window shows and edits it.

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace kvist {

// What a designer works on, fixed for its lifetime.
enum class TDesignerTilstand : quint8 { Formular = 0, Etiketark = 1 };

// The label number of a field with no label, and of the company information (all company labels).
inline constexpr int IngenEtiket = -1;
inline constexpr int AlleFirmaEtiketter = -2;

// One field a design kind offers: its display name, its key in the file (the display name without
// blanks, hyphens, brackets, commas, slashes, points and lower-case æ, ø, å) and its label number.
struct TFeltDef {
    QString navn;
    QString noegle;
    int etiket = IngenEtiket;
    bool grafik = false; // a picture: no font keys
};
// The fields of a designer mode in the designer's order: 49 for document forms, 16 for label sheets.
const std::vector<TFeltDef>& FeltKatalog(TDesignerTilstand tilstand);
// Index of a field key in the catalogue (letter case ignored); -1 when it is not there.
int FeltIndeks(TDesignerTilstand tilstand, const QString& noegle);

// The sort choices of the item lines (`SortListItem`), the payment-ID choices (`OCRValg` - 1) and
// the payment-account choices (`OCRNr`).
const QStringList& SorteringsValg();
const QStringList& BetalingsIdValg();
const QStringList& BetalingsKontoValg();

// One field of the design: the placement table's column and what its control shows.
struct TFeltTilstand {
    bool placeret = false;
    qint32 X = 0;        // mm from the paper's left edge
    qint32 Y = 0;        // mm from the paper's top edge
    qint32 FontStr = 10; // points at 100 % zoom
    bool Gentag = false;
    bool ExclText = false;
    bool FixRightEdge = false;
    QString FontNavn;
    bool FontFed = false;
    bool FontKur = false;
    bool FontUnd = false;
    qint32 Farve = 0; // 0x00BBGGRR
};

struct TGrafikTilstand {
    QString sti; // full path; empty: no picture
    qint32 procent = 100;
};

// The set's own payment-ID and payment-account choices (0-based), used when a layout has none or
// when a new design starts from a standard layout.
struct TSaetBetaling {
    int betalingsId = 0;
    int betalingsKonto = 0;
};

// Whether a layout of this kind can repeat its design on every page: the kinds listed never do.
inline constexpr quint8 kBilagTyperUdenGentag[] = {4, 5, 6, 14, 15, 17};
constexpr bool KanGentageDesign(int bilagType) {
    for (const quint8 t : kBilagTyperUdenGentag)
        if (t == bilagType) return false;
    return true;
}

// Everything a layout file holds, as the designer keeps it.
struct TDesign {
    QString filnavn; // full path, or a placeholder ([Ny formular], [Nyt etiketdesign])
    TDesignerTilstand tilstand = TDesignerTilstand::Formular;
    quint8 bilagType = 0;
    int papir = 1; // index of the paper table (A4)
    int retning = 0;
    QString printerNavn; // empty: the current printer
    QString tray;        // the paper bin's code; empty: none chosen
    // The printer's index in the system's list as old layouts kept it ("Printer"), used when the
    // name is missing or not installed; read only, never written. -1: none.
    int gammelPrinterIndeks = -1;
    bool gentagDesign = false;
    std::array<TGrafikTilstand, 3> grafik{};
    bool etiket = false;
    // Label sheets.
    QString horisontalAfst;
    QString vertikalAfst;
    // Document forms.
    int hoejreMargin = 10;
    bool linier = false;
    bool sum = false;
    bool kolTitler = false;
    bool vareNrKol = true;
    bool prisKol = true;
    bool antalKol = true;
    bool enhedKol = true;
    bool rabatKol = true;
    bool momsKol = true;
    bool beloebKol = true;
    bool locationKol = false;
    int sortering = 0;
    bool hideTextRows = false;
    int betalingsId = 0;    // 0-based; stored as OCRValg = index + 1
    int betalingsKonto = 0; // stored as OCRNr
    bool decSep = false;
    // The fixed texts "Tekst<i>_<n>" by (language n, text i = 1..5): the comma text of the lines.
    // Languages beyond the document-language list are kept as they were read.
    std::map<std::pair<int, int>, QString> fasteTekster;
    // One entry per catalogue field.
    std::vector<TFeltTilstand> felter;
};

// A fresh design of a mode: the placement table's start (font size 10, every other cell 0), A4,
// portrait, the placeholder file name.
TDesign NytDesign(TDesignerTilstand tilstand);

// The fixed text i (1..5) of language n; empty when none.
QString FastTekst(const TDesign& d, int i, int sprog);
void SaetFastTekst(TDesign& d, int i, int sprog, const QString& kommatekst);

// Upgrades the old field names of a loaded layout, each replacement of every occurrence and without
// regard to case, in this order: "GiroOCRlinie" -> "OCRlinje", "Girobelbcheckciffer" ->
// "Belbcheckcifre", "Forfaldsdatogiro" -> "ForfaldsdatogiroFIkort" (only when the layout does not
// already hold "ForfaldsdatogiroFIkort"), "[#Fakturadato]" -> "[#Bilagsdato]". When anything
// changed, the lines are written back to fil at once (whole, through the atomic writer); a write that
// fails throws FileError. Gives whether anything changed.
bool OpgraderDesignfil(QStringList& linjer, const QString& fil);

// Reads a layout file into a design of the given mode. brugSaettetsBetaling takes the payment-ID and
// payment-account choices from the set instead of the file (a new design from a standard layout);
// so does a value in the file that is no valid choice. antalSprog is the length of the
// document-language list (fixed texts of other languages are kept too). The file is upgraded first
// (OpgraderDesignfil). Throws FileError with a Danish message naming the file when it cannot be
// read or holds binary data; nothing else in a layout stops the reading (an unreadable value takes
// its default). A picture named bare lies in formularMappe, the layout folder (ending in the
// separator). The file and its pictures are found in any letter case (FindBrugerfil).
TDesign LoadDesignFile(const QString& fil, TDesignerTilstand tilstand, bool brugSaettetsBetaling,
                       const TSaetBetaling& saet, const QString& formularMappe);

// The lines SaveDesignFile writes for a design, in the file's order: the general keys, the keys of
// the mode, the fixed texts language by language (the antalSprog languages of the list and any
// other language the design holds), the placed fields in catalogue order, then "Felter". A key whose
// value is empty is not written. A picture right in formularMappe is written by its bare name.
QStringList DesignLinjer(const TDesign& d, int antalSprog, const QString& formularMappe);

// True while the design has no file of its own: its name is the placeholder of a new design.
bool UdenFilnavn(const TDesign& d);
// Writes the design to its file name (whole, through the atomic writer). False, with nothing
// written, while the file name is still a placeholder: the caller runs "save as". Throws FileError
// when the file cannot be written; the old file is then untouched.
bool SaveDesignFile(const TDesign& d, int antalSprog, const QString& formularMappe);

// The length of the document-language list of the label file in use.
int AntalDokumentsprog();

} // namespace kvist

#pragma once

// The output of a fixed-pitch printout without windows: how header and body lines fall on pages
// (TSidelayout), the ".prn" text file, the PDF file drawn from that page layout, the print font
// and the paper orientation kept in the settings.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPaintDevice;

namespace kvist {

class TRegIni;
class TPdfDokument;

// A built printout: the header lines (repeated at the top of every page), the body lines, and the
// left margin in characters put in front of every printed line (not in a ".prn" file). A body line
// holding "[Manuelt sideskift]" is never printed; it ends the page.
struct TUdskrift {
    QStringList Hoved;
    QStringList Linjer;
    int Venstremargin = 0;
};

// The width of a printout: the length of its first header line, else of its first body line.
int UdskriftBredde(const TUdskrift& udskrift);

// A printout whose body lines are made as the output asks for them, so one of millions of lines is
// never held whole: Naeste appends the next lines to ud (a few, or none) and gives false once no
// more follow. Read once, from the start to the end.
struct TLinjekilde {
    QStringList Hoved;
    int Venstremargin = 0;
    std::function<bool(QStringList& ud)> Naeste;
};
// A built printout as a source: all its body lines at once.
TLinjekilde Linjekilde(const TUdskrift& udskrift);

// One line placed on a page: y is the top of the line in the unit of the layout.
struct TPlaceretLinje {
    double Y = 0;
    QString Tekst;
};
struct TUdskriftSide {
    int Nummer = 1; // the page number the page shows
    QList<TPlaceretLinje> Linjer;
};

// What the page layout needs of its device. Positions are printer pixels (Afrund: the top gap is
// rounded to a whole number) or PDF points.
struct TSidelayoutValg {
    double Linjehoejde = 10;
    double Sidehoejde = 800;
    bool Afrund = false;
    int FoersteSide = 1;  // the number of the first page (2 after a PDF's cover page)
    QString Loebetitel;   // the running title of the pages after the first (empty: none)
    QString Tidspunkt;    // the date and time the running title shows
};

// Lays the printout out on pages: every page begins with its page-number line ("Side n"
// right-aligned in the width; or, from page 2 with a running title, the title at the left, the
// moment and the page number at the right, and a rule below) and the header lines (without any:
// one blank line from the second page on); a line that no longer fits above the bottom reserve of
// three lines is still placed, and the next starts a new page. A break line ends its page; a page
// is begun only for a line to print, so no page is left empty. No body line, no page.
QList<TUdskriftSide> LavSidelayout(const TUdskrift& udskrift, const TSidelayoutValg& valg);
// The same over a source, each page given to side as soon as it is whole (the width: the first
// header line's, else the first body line's).
void LavSidelayout(TLinjekilde& kilde, const TSidelayoutValg& valg,
                   const std::function<void(const TUdskriftSide&)>& side);

// The bytes of a ".prn" file: the header lines, then the body lines, in Windows-1252 with CR LF,
// without the margin.
QByteArray PrnBytes(const TUdskrift& udskrift);
// Writes them whole (writeFileAtomic). Throws FileError naming the file.
void SkrivPrnFil(const QString& fil, const TUdskrift& udskrift);
// The same from a source, written as its lines come (THelFilSkriver): the same bytes, whole or not
// at all.
void SkrivPrnFil(const QString& fil, TLinjekilde& kilde);

// The names the save dialogs suggest: the characters a file name cannot hold removed; for ".prn"
// the blank padding of a centred title collapsed; for PDF the extension made ".pdf".
QString PrnFilnavnForslag(const QString& filnavn);
QString PdfFilnavnForslag(const QString& filnavn);

// The print font as the settings keep it: "Start"/"FontNavn", "FontStoerrelse", "FontFarve" (a
// Windows colour value) and the style byte "FontStil" in the program's key itself (bit 0 bold,
// 1 italic, 2 underline, 3 strike-out).
struct TUdskriftsskrift {
    QFont Skrift;
    QColor Farve;
};
TUdskriftsskrift LaesUdskriftsskrift(const TRegIni& reg);
void GemSkrifttype(TRegIni& reg, const QFont& skrift, const QColor& farve = Qt::black);

// "Udskriv"/"Papirretning": 0 portrait, 1 landscape.
int LaesPapirretning(const TRegIni& reg);
void GemPapirretning(TRegIni& reg, int retning);

// How a printout of bredde characters (its left margin included) is set on its page, given the
// advance of one character of the print font (tegnbredde) and the width the page gives a line in
// portrait and in landscape, all in points. A printout that fits the chosen orientation keeps it
// and the font; one too wide for portrait paper goes on landscape paper when that holds it; one
// too wide for landscape paper too is printed on landscape paper in the font size at which it
// fits (never below kMindsteUdskriftspunkt points). bredde 0 (nothing known) keeps both.
inline constexpr double kMindsteUdskriftspunkt = 4.0;
struct TSidetilpasning {
    int Retning = 0;
    QFont Skrift;
};
TSidetilpasning TilpasTilSiden(int bredde, const QFont& skrift, int retning, double tegnbredde, double portraet,
                               double landskab);
// The width a source's printout is set by: its margin and its first header line, else its first
// line (read ahead: the source gives it again); 0 without any line.
int UdskriftsbreddeMedMargin(TLinjekilde& kilde);
// TilpasTilSiden for the source's printout on a page laid out as side (its printable width in
// either orientation), the font's advance measured on enhed.
TSidetilpasning TilpasKildeTilSiden(TLinjekilde& kilde, const QFont& skrift, int retning, QPageLayout side,
                                    const QPaintDevice& enhed);

// Draws one laid-out page on a painter: the margin's blanks before each line, x = 0 at the left of
// the painter's area, y (the line's top) times skala device units.
void TegnUdskriftSide(QPainter& p, const TUdskriftSide& side, int venstremargin, double skala);

// Writes the printout as PDF into fil, whole (writeFileAtomic): the font's size times 1.1 points
// between lines, landscape pages when retning is 1, both as TilpasTilSiden fits the printout to
// the A4 page. forside, when given, draws a cover page into
// the document (begun there, named fil); the printout then starts on the next page, numbered on.
// titel is the document's title in the file (what the printout is called, also after a cover
// page; empty: the cover's title). Throws FileError naming the file, AbortError when the cover failed (its fault told);
// nothing is left of the file then.
void SkrivUdskriftPDF(const QString& fil, const TUdskrift& udskrift, const TUdskriftsskrift& skrift, int retning,
                      const QString& loebetitel, const QString& tidspunkt,
                      const std::function<bool(TPdfDokument&)>& forside = {}, const QString& titel = {});
// The same from a source, each page drawn as soon as it is laid out.
void SkrivUdskriftPDF(const QString& fil, TLinjekilde& kilde, const TUdskriftsskrift& skrift, int retning,
                      const QString& loebetitel, const QString& tidspunkt,
                      const std::function<bool(TPdfDokument&)>& forside = {}, const QString& titel = {});

} // namespace kvist

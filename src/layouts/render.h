#pragma once

// Drawing a built element list on the printer or into a PDF file, and the output of one document
// on paper, as a PDF file or as a PDF by e-mail. One drawing code serves both devices: only the
// table of constants and the coordinate conversion differ (see render.cpp).

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "documents/document_files.h"
#include "foundation/design_element.h"
#include "layouts/print_job.h"

class QColor;
class QFont;
class QPagedPaintDevice;
class QPainter;
class QRect;

namespace kvist {

class BeskedSvarer;
class TUdskriftLager;
struct TFakturaRec;
struct TUdskriftKilde; // layouts/document_elements.h

// What the renderers need of the program around them.
struct TTegneMiljoe {
    int ppi = 96;          // the main window's pixels per inch: the unit of every element coordinate
    QString formularMappe; // the layout folder: layouts and pictures named without a folder
    BeskedSvarer* svarer = nullptr; // picture errors and the stop of a run-away output
    TUdskriftLager* lager = nullptr; // the run's layouts read once (layouts/output_store.h); none: read here
};

// A PDF document drawn page by page on a painter, in screen pixels (ppi of the miljoe). It is
// written whole, through the atomic writer, only when it is ended: a failed or abandoned output
// leaves no file behind. The fonts used are embedded.
class TPdfDokument {
public:
    TPdfDokument();
    ~TPdfDokument();
    TPdfDokument(const TPdfDokument&) = delete;
    TPdfDokument& operator=(const TPdfDokument&) = delete;

    QString FileName() const;
    // The file the document is written to; named before Begin, the pages go to the disk as they are
    // made (the file gets its name only when End finishes it).
    void SetFileName(const QString& fil);
    QString Title() const;
    void SetTitle(const QString& titel);
    // The page size in millimetres (default A4 portrait; wider than tall: that paper in landscape);
    // set before Begin.
    void SetPageSize(double breddeMm, double hoejdeMm);

    // Starts the document at ppi pixels per inch with its first page.
    void Begin(int ppi);
    bool Begun() const;
    QPainter& Canvas();
    QPagedPaintDevice& Device();
    int PageNumber() const; // from 1
    void NewPage();
    // Finishes the document and writes the file. Throws FileError (Danish, naming the file) when it
    // cannot be written; nothing is left half-written.
    void End();
    // Drops the document unwritten.
    void Abort();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The font (points at the painter device's resolution) and colour of an element, as every output
// draws it.
void SaetElementSkrift(QPainter& p, const TDesignElement& e);
QFont ElementSkrift(const TDesignElement& e);
QColor ElementFarve(const TDesignElement& e);
// Draws a text element's lines from its top-left corner, one text height apart (right-aligned in
// Bredde when Hoejrestillet), as the output draws the first page: the designer's paper shows its
// fields through this. Gives the rectangle the lines take.
QRect TegnElementLinjer(QPainter& p, const TDesignElement& e);

// One print job of as many pages as needed on a printer device (a QPrinter set up by the print
// dialog, or any paged device in its place): element positions are converted to the device's
// resolution and counted from the paper's top-left corner, whatever margins the device's page layout
// puts its painter's origin at. liste is sorted by Y in place. art is the print kind (17: a label
// sheet, whose layout is ".etk"). False when the output stopped with an error the user has been
// told of (the job is then aborted).
bool UdskrivTilPrinter(QList<TDesignElement>& liste, const QString& titel, int sprog, int art, const TUdData& job,
                       QPagedPaintDevice& printer, const TTegneMiljoe& miljoe);

// The PDF file name of an output: the folder of the setting "Start/PDFMappe" (default "Brugerdata"
// of the data folder), the title without the characters \ / : * ? " < > |, ".pdf"; while such a
// file exists "_1", "_2", ... before ".pdf".
QString PdfFilnavn(const QString& filnavnTitel);
// The PDF folder in use, ending in the separator. Without a data folder, or when the setting names
// no absolute folder, the default; the default without a data folder is the temporary folder.
QString PdfMappe();

// Draws the pages into pdf, begun here (it gets pdfNavn as its file name unless the caller named
// it already) and left open: the caller ends it (UdskrivDokument) or goes on drawing (a report
// after its cover page). pdfNavn is the name PdfFilnavn gave. False when the output stopped with
// an error the user has been told of.
bool UdskrivTilPDF(QList<TDesignElement>& liste, const QString& titel, int sprog, QString& pdfNavn, int art,
                   const TUdData& job, TPdfDokument& pdf, const QString& filnavnTitel, const TTegneMiljoe& miljoe);

// A printer device for one job.
struct TUdskriftPrinter {
    QPagedPaintDevice* enhed = nullptr;
};

// What a document output needs of the main window beyond the build: the mail client, the
// document's stored texts and the printer. The main window fills the program's one set of these
// (UdskriftTjenester) when it starts; tests fill their own and put the old one back.
struct TUdskriftTjenester {
    // Hands a message to the mail client (SendEmail); true when the client took it.
    std::function<bool(const QString& emne, const QString& tekst, const QStringList& vedhaeftninger,
                       const QStringList& modtagere, BeskedSvarer& svarer)>
        SendEmail;
    // Stores the 18 texts of a document in the set that holds it (GemFakturaTekster).
    std::function<void(qint32 id, int art, const TFakturaTekster& tekster, const QString& mappe)> GemFakturaTekster;
    // The current printer, set up by the print dialog; a null device:
    // no printer. A printer that cannot take the job (a queue missing or stopped) raises KvistError,
    // which the output tells.
    std::function<TUdskriftPrinter()> Printer;
    // Opens a file with its program (ShellOpen).
    std::function<bool(const QString& fil)> AabnFil;
};
TUdskriftTjenester& UdskriftTjenester();

// UdskrivDokument once the elements are built: liste is the document's element list (sorted here).
// Split out so that the same output serves a list built elsewhere.
bool UdskrivOpbyggetDokument(QList<TDesignElement>& liste, const TUdskriftKilde& kilde, const TFakturaRec& bilag,
                             const TUdData& job, QString& pdfNavn, const QString& email, const QString& mappe,
                             int art);
// Only a file inside the PDF folder is ever attached to a mail: a stored path elsewhere (or a link
// leading out of the folder) is told through svarer and left out. Gives the files kept.
QStringList KunFilerIPdfMappen(const QStringList& filer, BeskedSvarer& svarer);

// One output of a document as job.Udskrivning says: 0 printer, 3 PDF file, 4 PDF by e-mail. email
// is the recipient of a PDF e-mail (empty: the document's card's), mappe the set folder (empty: the
// open set), art the print kind. pdfNavn gets the PDF file's name. True when the output was made.
bool UdskrivDokument(const TUdskriftKilde& kilde, quint32 kortnr, const TFakturaRec& bilag, const TUdData& job,
                     QString& pdfNavn, const QString& email, const QString& mappe, int art);

} // namespace kvist

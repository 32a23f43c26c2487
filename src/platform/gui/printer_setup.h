#pragma once

// The program's printer and its set-up for a job: paper size, orientation, font, copies and the
// job title; its resolution and unprintable margins for positioning; its paper source (the CUPS
// input slots of the printer, "media-source"); and remembering the chosen printer and paper source
// around a job that changes them.
//
// The current printer is ProgramPrinterValg().Navn (empty: the system's default printer) with its
// paper source ProgramPrinterValg().Bakke: the 1-based position of an input slot in the printer's
// list (ListTrays), 0 for the printer's own default. ProgramPrinter() is the one QPrinter that
// follows them; every routine also has a form that takes a QPrinter, so a job (or a test) can set
// up a printer of its own, a PDF printer included.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QPrinter;
class QWidget;

namespace kvist {

// The program's printer choice and what was read of the printer for positioning. It belongs to the
// program's printer (ProgramPrinter) and lives beside it, never in globals(): output code gets what
// it needs of it passed in (the unprintable margins through the drawing environment).
struct TPrinterValg {
    QString Navn;          // the program's printer; empty: the system's default printer
    int Bakke = 0;         // its paper source: 1-based among its input slots, 0 its own default
    QFont Skrift;          // the font of the job set up last (OpsaetPrinter)
    QString HuskedNavn;    // the printer and paper source remembered by GemPrinterValg
    int HuskedBakke = 0;
    int OploesningX = 0;   // pixels per inch
    int OploesningY = 0;
};
TPrinterValg& ProgramPrinterValg();
// The printer a job goes to: the one chosen, else the system's default printer, else (with none
// marked as default) the first printer the print system lists; empty without any printer.
QString AktuelPrinterNavn();

// The program's printer (high resolution), pointed at the current printer and paper source
// whenever it is fetched. Without any printer it is Qt's PDF printer.
QPrinter& ProgramPrinter();

// Makes a printer current by name (ProgramPrinterValg().Navn); its paper source goes back to the
// printer's own default. The main window's printer choice ends here.
void VaelgPrinter(const QString& navn);
// The installed printers, in the order the printer index counts them.
QStringList PrinterNavne();

// Refuses a printer that cannot take a job: a name the print system does not know, or a queue that
// is stopped or refuses jobs. Throws KvistError "Kunne ikke initialisere printer" with the reason on
// a line of its own. An empty name is the system's default printer; with no printer at all there is
// nothing to refuse here (the job says that no printer is chosen).
void TjekPrinterKoe(const QString& navn);
// The same for the current printer (ProgramPrinterValg().Navn, else the system's default).
void TjekProgramPrinter();

// Prepares a printer for a job: with a paper code of 0 or more (the Windows paper codes of
// PapirKoder: 9 A4, 8 A3 ...) the paper size, after checking that the printer can be used (else
// KvistError "Kunne ikke initialisere printer"); a negative code leaves the paper as it is. A native
// printer whose queue cannot take the job is refused first (TjekPrinterKoe). Then
// the job title "Kvistborg - <titel>" (the name the print queue shows), the orientation (0
// portrait, 1 landscape), the font (ProgramPrinterValg().Skrift) and the number of copies.
void OpsaetPrinter(QPrinter& printer, int retning, int papirKode, int kopier, const QFont& skrift,
                   const QString& titel);
void OpsaetPrinter(int retning, int papirKode, int kopier, const QFont& skrift, const QString& titel);

// Stores the printer's horizontal and vertical pixels per inch in ProgramPrinterValg().OploesningX/Y.
void HentPrinterOploesning(const QPrinter& printer);
void HentPrinterOploesning();
// The line height a printer gives a text, in screen pixels: the printer takes the screen font
// (pixel size at ppi pixels per inch) by its size in points, its text height times 1.1 is the line
// height in printer pixels, and ppi / the printer's vertical resolution brings it back to the screen.
double PrinterLinjehoejde(const QFont& skaermSkrift, int ppi, QPrinter& printer);

// Sets the current printer's paper source (a code of ListTrays; 0 the printer's own default).
// A current printer that is named but not installed raises KvistError
// "Could Not Initialize TDeviceMode structure". Without any printer the code is only kept.
void SetTray(quint16 kode);
// The current printer's paper source code.
quint16 GetTray();
// The named input slots of the current printer, each as its name + " : Code= " + its code (its
// 1-based position), blank names left out, at most 100. No printer, or a print system that does
// not answer: an empty list.
void ListTrays(QStringList& liste);
// The same for a named printer (empty: the system's default).
QStringList ListTrays(const QString& printerNavn);

// Remembers the current printer and its paper source; GendanPrinterValg makes them current again.
void GemPrinterValg();
void GendanPrinterValg();

// Keeps the printer in use and its paper source for as long as it lives, and puts both back when it
// goes (a job or a layout may have chosen others). A remembered printer that has gone meanwhile
// leaves the one in use.
class TPrinterValgBevaring {
public:
    TPrinterValgBevaring();
    ~TPrinterValgBevaring();
    TPrinterValgBevaring(const TPrinterValgBevaring&) = delete;
    TPrinterValgBevaring& operator=(const TPrinterValgBevaring&) = delete;
};

// Makes printer nr. indeks (of PrinterNavne) current and shows its page set-up (paper, orientation,
// margins: Linux drivers have no properties dialog of their own) over the parent; what the user
// chooses stays on the program's printer. An index without a printer raises KvistError.
void ShowPrinterProperties(int indeks, QWidget* parent);

// The input slots of a printer as CUPS names them: (keyword, shown name). Empty without CUPS.
QList<std::pair<QString, QString>> PrinterBakker(const QString& printerNavn);

} // namespace kvist

#pragma once

// The output of fixed-pitch printouts with windows: printed pages on the program's printer, the
// ".prn" file and the PDF file through their save dialogs, the one print question, the
// column-width dialog, and the main window's printer set-up and print-font actions.

#include <QFont>
#include <QString>

#include <functional>

#include "reports/printout_output.h"

class QAbstractItemView;
class QPrinter;
class QWidget;

namespace kvist {

// Printed pages on ProgramPrinter() (set up with "Papirretning", its copies and the print font);
// titel names the print job, loebetitel (only with no header lines) heads the pages after the
// first. A fault is told in a message box; the job is always ended.
void UdskrivLinjer(QWidget* parent, const TUdskrift& udskrift, const QString& titel,
                   const QString& loebetitel = {});
// The same on a given printer (a PDF printer in tests). Throws KvistError.
void UdskrivLinjer(QPrinter& printer, const TUdskrift& udskrift, const QString& titel,
                   const QString& loebetitel = {});
// The same from a source: each page printed as soon as it is laid out.
void UdskrivLinjer(QWidget* parent, TLinjekilde& kilde, const QString& titel, const QString& loebetitel = {});
void UdskrivLinjer(QPrinter& printer, TLinjekilde& kilde, const QString& titel, const QString& loebetitel = {});

// Asks for the file (the export folder of the settings, "Skriv til fil", ".prn") and writes it.
// Gives the file written, empty when cancelled or failed (the fault told in a message box).
QString SkrivTilFil(QWidget* parent, const TUdskrift& udskrift, const QString& filnavn);
QString SkrivTilFil(QWidget* parent, TLinjekilde& kilde, const QString& filnavn);
// Asks for the file ("Lav PDF") and writes the PDF. Gives the file written, empty when cancelled
// or failed (the fault told in a message box).
QString LavPDF(QWidget* parent, const TUdskrift& udskrift, const QString& filnavn,
               const QString& loebetitel = {});
// The same after a cover page that forside draws into the document (layouts/render.h:
// UdskrivTilPDF); the printout starts on the next page.
QString LavPDF(QWidget* parent, const TUdskrift& udskrift, const QString& filnavn, const QString& loebetitel,
               const std::function<bool(TPdfDokument&)>& forside);
// The same from a source (each page drawn as soon as it is laid out).
QString LavPDF(QWidget* parent, TLinjekilde& kilde, const QString& filnavn, const QString& loebetitel = {});

// "Udskriv <emne>?" (Yes/No); Yes sets the printer's copies to 1.
bool SpoergUdskriv(QWidget* parent, const QString& emne);

// The column-width dialog for printout kind art (FindUdskriftsart, reports/report_kinds.h); true on OK.
// udskrivning shows the print panel, redigerbar false locks the widths and the margin, liste gives
// the rows of the kinds that take the list passed in, tilFil gets "Skriv til fil"; kortBrugerfelter
// names the card list's user-field rows (else the settings' names).
bool VisKolonneBredder(QWidget* parent, int art, bool udskrivning, bool redigerbar, const QAbstractItemView* liste,
                       bool& tilFil, const QStringList* kortBrugerfelter = nullptr);

// Makes a printer current by its place in the printer list, or by name (a name not installed: the
// system's default printer). Nothing happens when it already is current.
void VaelgPrinterIndeks(int indeks);
void VaelgPrinterNavn(const QString& navn);

// The main window's "Indstil printer...": the printer's page set-up with the orientation of
// "Papirretning", the one chosen stored back on OK. True on OK.
bool IndstilPrinter(QWidget* parent);
// The main window's "Skritfttype ved udskrift...": the font dialog (fixed-pitch fonts); on OK the
// font is stored as the print font. True on OK.
bool VaelgUdskriftsskrift(QWidget* parent);
// The print-font dialog itself, offering the fixed-pitch fonts only and starting on nu; true on OK
// with the font chosen in valgt.
bool VaelgFastBredSkrift(QWidget* parent, const QFont& nu, QFont& valgt, const QString& titel = {});

// The save dialog of printouts: given the title, the start folder, the suggested name and the
// filter, gives the chosen file (empty: cancelled). Tests answer it; gives the one before.
using UdskriftFilDialogFn = std::function<QString(QWidget* parent, const QString& titel, const QString& mappe,
                                                  const QString& forslag, const QString& filter)>;
UdskriftFilDialogFn SaetUdskriftFilDialog(UdskriftFilDialogFn fn);

} // namespace kvist

#pragma once

// What the document print dialog (reports/forms/frm_uddlg.h) decides without windows: what a
// layout file tells it (paper, orientation, printer, tray, placed fields), which groups and fields
// it shows for a print kind, an output and a layout, its caption, the settings keys it reads and
// writes, and the paper code the printer gets.

#include <QString>

#include <optional>

namespace kvist {

// What the dialog reads of a layout file.
struct TDesignInfo {
    QString Papir;                    // "Papir": the paper name
    int Retning = 0;                  // 0 portrait, 1 landscape
    QString PrinterNavn;              // "PrinterName"
    std::optional<int> PrinterIndeks; // "Printer": the printer's place in the list (older layouts)
    std::optional<int> Tray;          // "Tray": the paper source
    QString Felter;                   // "Felter": the comma text of the placed fields' keys
};

// The layout file of a design: the layout folder + name + ".etk" for labels (kind 17), else ".fds".
QString DesignFil(const QString& formularMappe, const QString& design, int art);

// Reads the layout file. Throws KvistError with the Danish message naming the design when the file
// cannot be read, holds binary data, or its "Retning" is no whole number.
TDesignInfo LaesDesignInfo(const QString& fil, const QString& design);

// What the dialog shows for a print kind, an output (0 printer, 2/4 e-mail, 3 PDF file), the
// layout read (null: none could be read) and the state of the e-mail box and the PDF choice.
struct TUdDlgVisning {
    bool Etiketter = false;   // " Etiketter "
    bool Kopier = false;      // " Antal "
    bool Printer = false;     // " Vælg printer "
    bool PapirRetning = false;
    bool Email = false;       // "&Udskriv til e-mail"
    bool EmailFormat = false; // the PDF / plain-text choice
    bool Pdf = false;         // " PDF "
    bool Sprog = false;       // " Sprog " (account statements)
    bool Betaling = false;    // " Betaling "
    bool Beloeb = false;      // "&Beløb:"
    bool Indsaet = false;     // the two "insert" boxes
    bool Betalingsdato = false;
    bool Gebyr = false;       // fee and interest
    bool PrinterOgKopierAktive = true; // off while the e-mail box is checked
};
TUdDlgVisning BeregnUdDlgVisning(int art, int maal, const TDesignInfo* design, bool emailValgt, bool pdfValgt);

// True for the kinds whose print dialog offers the e-mail box: reminders, dunning letters,
// delivery notes and pick lists.
bool HarEmailValg(int art);

// The display name of a print kind ("Faktura", "1. rykker", ...; none for 15) with its first
// letter in lower case, and the dialog's caption for an output.
QString UdDlgArtsnavn(int art);
QString UdDlgTitel(int art, int maal);

// The settings key ("Start") of the fee of a print kind.
QString GebyrNoegle(int art);

// The printer paper code of a paper name; A4 (9) for a name the table does not know.
int PapirkodeForNavn(const QString& papir);

// An amount field's text read to four decimals and shown with two (rounded half away from zero);
// a text that is no amount gives "0,00".
QString FormaterBeloebsfelt(const QString& tekst);

} // namespace kvist

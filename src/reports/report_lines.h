#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/krog.h"
#include "reports/journal_printout.h"

// A report as the report window holds it: its kind, title and caption, its header lines and body
// lines, and its comma-separated form for saving.

class QAbstractItemView;
class QWidget;

namespace kvist {

class TPdfDokument;
struct TFakturaRec;
struct TUdData;

// The line that starts a new printed page where it stands; it is not printed itself.
inline constexpr const char* kManueltSideskift = "[Manuelt sideskift]";

// What the report window's controls say when a report is built: the period, the date of the
// balance lists, the options and the department and case chosen.
struct TRapportValg {
    double FraDato = 0; // the period pickers, whole days
    double TilDato = 0;
    double Dato = 0;    // the single date picker (aged and balance lists)
    int Interval = 10;  // the aged lists' interval in days
    bool VisTomme = true;
    bool VisSumkonti = true;
    bool VisBev = true;
    bool Akkumuleret = false;
    QString Afdeling; // the department box's text
    int AfdIndeks = 0; // the department box's index (the kinds that list something else there)
    QString Sag;      // the case box's text ("number - name", or empty)
    QString ResultatTil; // the annual accounts' result account field
};

// The case number of a case box text: -1 for an empty text, else the number before the first " -"
// (one above 2147483647 as the signed value of its four bytes, as the postings keep it).
int SagNrFraTekst(const QString& tekst);

// A builder of the kinds the report window has no builder of its own for: it appends to the body
// and header lists it is given; in comma-separated mode both are the same list.
using RapportByggerFn =
    std::function<void(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg)>;

class TRapport {
public:
    int Rapportart = 0;
    QString Rapporttitel;
    QString Vinduestitel;
    QStringList Hoved;
    QStringList Linjer;
    QString Regnskabsnavn; // the set's name (the journal printouts: Kladdekilde's)
    // What the journal printouts (kinds 1, 15, 18) read.
    TKladdeKilde Kladdekilde;
    // The builder of any other kind (the list printouts give theirs). None: the lines given when
    // the report was opened are its lines, and its comma form is its body lines.
    RapportByggerFn Bygger;
    // The list whose columns are the rows of the column-width dialog for the kinds that take a
    // list (a page's list printouts); it outlives the report. None: the kind's own rows.
    const QAbstractItemView* Liste = nullptr;
    // The set's accounting period, the reference of the period choices.
    double RegnskabStart = 0;
    double RegnskabSlut = 0;
    // The window's choices the builders read.
    TRapportValg Valg;

    // Clears both lists and builds the report of the kind again. Throws FileError.
    void OpbygRapport();

    // The report as comma-text lines. Kinds 1 and 15 are the posted journal lines of "kladder.dat"
    // and "kladde.BAK", kind 18 the open journal's lines, each with its date as text. Throws
    // FileError; filnavn is the file they are meant for.
    QStringList RapportSomCSV(const QString& filnavn) const;

    // The name the save dialog suggests: the caption, a blank and the set's name, without the
    // characters a file name cannot hold.
    QString ForslagFilnavn() const;

    // Writes the comma-separated report to the file: a workbook when the name contains "xlsx",
    // else comma text. Written whole or not at all; throws FileError naming the file.
    void GemRapport(const QString& filnavn) const;

    // Whether the report can be built again (a builder of its own or one given); a report of
    // fixed lines keeps the lines it was opened with.
    bool KanOpbygges() const;

private:
    QStringList m_fasteHoved;
    QStringList m_fasteLinjer;
    bool m_fasteGemt = false;
};

// What the report window asks of the main window. A hook left empty hides its command; a call of
// an unset hook fails loudly (Krog). The mail
// client and opening a file go through the program's output services (layouts/render.h).
struct TRapportKroge {
    Krog<void(QWidget*)> Kartotek;     // the card selection dialog ("Kartotek")
    // The result account picker of the annual accounts; true with the account chosen.
    Krog<bool(QWidget*, QString& konto)> VaelgResultatkonto;
    // The annual accounts' cover page: drawn into the PDF given, or with none printed; true when
    // it was made. Empty: no cover design to choose.
    Krog<bool(const TUdData& job, const TFakturaRec& bilag, TPdfDokument* pdf)> Forside;
    Krog<void()> Hjaelp;                 // the window's help topic
    QStringList Afdelinger;                       // the department box's entries (an empty one first)
    QStringList Sager;                            // the case box's entries, "number - name"
    // The report leaves the window: before it is printed or made a PDF and after it is saved in a
    // file, with the choices it was built from (the EU sales list keeps its VAT-number field).
    Krog<void(QWidget*, const TRapportValg&)> Udlevering;
};

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>

#include "reports/journal_printout.h"

// A report as the report window holds it: its kind, title and caption, its header lines and body
// lines, and its comma-separated form for saving.

namespace kvist {

class TRapport {
public:
    int Rapportart = 0;
    QString Rapporttitel;
    QString Vinduestitel;
    QStringList Hoved;
    QStringList Linjer;
    // What the journal printouts (kinds 1, 15, 18) read.
    TKladdeKilde Kladdekilde;

    // Clears both lists and builds the report of the kind again; a kind without a builder here
    // builds nothing. Throws FileError.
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
};

} // namespace kvist

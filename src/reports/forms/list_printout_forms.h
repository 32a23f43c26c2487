#pragma once

#include <QString>
#include <QStringList>

#include "reports/item_printout.h"
#include "reports/list_printout.h"
#include "reports/report_lines.h"

class QAbstractItemView;
class QWidget;

namespace kvist {

class Kontoplan;

// The list printouts of the pages as reports for the report window, and their printing.

// A list as its printout reads it: the column captions, every row's cells, each column's alignment
// and the selected rows.
TListeudskriftKilde ListeudskriftKilde(const QAbstractItemView* liste);

// "n markerede" with rows selected, else "Alle m".
QString MarkeringTekst(const QAbstractItemView* liste);

// The subtitle of a page's list: the marking, "i gruppen" and the list's title.
QString ListeUndertitel(const QAbstractItemView* liste, const QString& listetitel);

// The choices with the width list (key and default list) of printout kind art where they are not set.
TListeudskriftValg ListeudskriftValgForArt(TListeudskriftValg valg, int art);

// The report of a list printout of kind art: its title, the list (which must outlive the report)
// for the column-width dialog, and a builder over the list as it is now
// (the rows taken when the report is made) that reads the kind's widths at each build; in
// comma-separated mode the printed rows with the captions first.
TRapport ListeRapport(const QAbstractItemView* liste, int art, const TListeudskriftValg& valg);

// The card list printout (kind 17) of the shown cards, the selected ones when any are.
TRapport KartotekRapport(const QAbstractItemView* kortliste, const QStringList& visteKort,
                         const QStringList& brugerfelter, const QString& listetitel, const QString& regnskabsnavn);

// The item list (ArtVareliste) or price list (ArtPrisliste) of the items page; kilde's selection
// and currency columns are taken from the list.
TRapport VareRapport(int art, const QAbstractItemView* vareliste, TVareudskriftKilde kilde);

// The chart printout (kind 22); kontoplan must outlive the report.
TRapport KontoplanRapport(const Kontoplan& kontoplan, const QString& regnskabsnavn, bool ingenMoms);

// Builds the report and prints it with its third header line as the job's title, or with tilFil
// writes it to a ".prn" file suggesting that line as the name. Gives the file written (tilFil).
QString UdskrivArt(QWidget* parent, TRapport rapport, bool tilFil);

// Prints one list: to a ".prn" file (tilFil, the subtitle suggested), a PDF file (somPDF, the title
// suggested; gives the file) or the printer (the title names the job).
QString UdskrivListe(QWidget* parent, const QAbstractItemView* liste, const TListeudskriftValg& valg, bool tilFil,
                     bool somPDF);

} // namespace kvist

#pragma once

#include "ledger/posting_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace kvist {


// The one save dialog of every export in the program, and the exports of the lists built on it.

// The dialog itself: given the title, the start folder, the suggested name and the filter, gives the
// chosen file (empty: cancelled).
using GemFilDialogFn = std::function<QString(QWidget* parent, const QString& titel, const QString& mappe,
                                             const QString& forslag, const QString& filter)>;

// Answers the save dialog instead of the user (tests); gives the answerer before, which the caller
// puts back.
GemFilDialogFn SaetEksportDialog(GemFilDialogFn fn);

// The dialog as the user sees it, without the tests' answerer: a name typed without an extension
// gets endelse, or "xlsx" while a filter of workbooks is chosen. Empty when cancelled.
QString VisGemDialog(QWidget* parent, const QString& titel, const QString& mappe, const QString& forslag,
                     const QString& filter, const QString& endelse);

// The export folder of the settings; where none is set or it is gone, the documents folder.
QString Eksportmappe();

// The save dialog of exports: the export folder, the title "Gem i fil" (or the one given),
// comma-separated text or an Excel workbook, forslag suggested as it is. Gives the chosen file,
// empty when cancelled.
QString VaelgEksportfil(QWidget* parent, const QString& forslag, const QString& titel = {});

// The same dialog for a file of a fixed kind: its title, start folder, suggested name and filter
// ("Name (*.ext)"), a name typed without an extension getting endelse. Both refuse a name the folder
// cannot hold and ask before replacing a file of the name in another letter case (FilTilGem); the
// file given is then the existing one's spelling.
QString VaelgGemfil(QWidget* parent, const QString& titel, const QString& mappe, const QString& forslag,
                    const QString& filter, const QString& endelse);

// The same dialog suggesting filnavn without the characters a file name cannot hold and without its
// extension; true with the chosen file in filnavn when the user confirms.
bool GemListeIFil(QWidget* parent, QString& filnavn);

// The rows of a list that are selected, ascending; none selected: empty.
QList<int> ValgteRaekker(const QAbstractItemView* liste);

// Each export asks for the file, writes comma text or (for a name holding "xlsx") a workbook, and
// gives the file written; empty when cancelled or when the file could not be written, which is told
// in a message naming the file.

// The list with its column captions as the first line, every row (suggested: filnavn).
QString GemListevisningIFil(QWidget* parent, const QAbstractItemView* liste, const QString& filnavn);
// Posting records with the eleven captions first (suggested: filnavn).
QString GemPosteringerIFil(QWidget* parent, const TPosteringsListe& poster, const QString& filnavn,
                           const std::function<QString(qint64 konto)>& kontoNavn);
// The stored lines behind the selected rows of the list (every row when none is selected); linjer
// holds one line per row in list order. Suggested: the count and the noun ("3 kartotekskort").
QString GemListeRaekkerIFil(QWidget* parent, const QAbstractItemView* liste, const QStringList& linjer,
                            const QString& navneord);
// The rows as shown (caption, then every sub-item) of the selected rows, or all; no captions line.
// Suggested: the title, a comma and the count ("Bilagsliste, 3").
QString EksporterListevisning(QWidget* parent, const QAbstractItemView* liste, const QString& titel);

// The card page's and the items page's exports: the stored lines of the cards or items shown.
QString GemKortIFil(QWidget* parent, const QAbstractItemView* kortliste, const QStringList& visteKort);
QString GemVarerIFil(QWidget* parent, const QAbstractItemView* vareliste, const QStringList& visteVarer);

} // namespace kvist

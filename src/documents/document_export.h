#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/faktura_rec.h"

// The documents' export to other programs: one comma-text row per document line, the first row of
// each document carrying its header values and its texts. Written by the caller as a text file or
// a workbook (reports/list_export.h).

namespace kvist {

struct BilagTekster;

// Columns of a row: 23 on every row, 38 on a document's first row, 55 when it has its texts.
inline constexpr int BilagseksportLinjekolonner = 23;
inline constexpr int BilagseksportHovedkolonner = 38;
inline constexpr int BilagseksportTekstkolonner = 55;

// More marked documents than this are exported only after a question.
inline constexpr int BilagseksportSpoergGraense = 500;

// Appends the rows of one document: linjer is its lines' comma text (as HentFakturalinjer gives
// it), tekster its 18 texts or nullptr when it has none, kortnr the card holding its account (0
// when none). A document without lines gives no row.
void EksporterBilagslinjer(const TFakturaRec& bilag, const QString& linjer, const QStringList* tekster,
                           quint32 kortnr, QStringList& raekker);

// The rows of the documents in order, their lines read from the set folder, their texts from
// tekster and their cards from kortListe. Throws FileError when a lines file cannot be read.
QStringList Bilagseksport(const QList<TFakturaRec>& bilag, const QString& mappe, const BilagTekster& tekster,
                          const QStringList& kortListe);

// The file name the save dialog suggests: "Eksport <n> Bilag".
QString BilagseksportFilnavn(int antal);

} // namespace kvist

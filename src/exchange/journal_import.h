#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "exchange/import_source.h"

// Journal lines from a delimited source: each source line becomes one journal row as if typed,
// the columns filled from the source fields the user mapped onto them. Amounts are read and shown
// with two decimals (and may have their sign changed, or a signed amount be split into debit and
// credit), dates completed, the VAT code taken from the account, the reconciliation account shown
// by its name. The rows go into the journal before a last empty row, which stays the last; nothing
// is posted and nothing is written to a file.

namespace kvist {

class TKladde;

// Amount handling: 0 none; layouts 0 and 1: 1 "Skift fortegn"; layout 2: 1 "Minus til Debet",
// 2 "Minus til Kredit".
enum TBeloebshaandtering : int { BeloebIngen = 0, BeloebSkiftFortegn = 1, BeloebMinusTilDebet = 1, BeloebMinusTilKredit = 2 };

// What the user chose in the dialog.
struct TKladdeImportValg {
    // The mapping cell of each journal column (index = the journal's column, 1 to 10; 0 unused),
    // as typed: a whole number n >= 1 takes source field n.
    std::array<QString, 11> Kolonner{};
    int Beloeb = BeloebIngen;
    bool TrimTekst = false;
    bool TilfoejBilagsnr = false;
    QString Afstemningskonto; // when not empty, the reconciliation account of every line
};

// The voucher number the import gives lines without one, worked out once per dialog: the last
// voucher number used + 1, or that number itself when the journal's last row is empty and already
// carries it. Empty until asked for.
struct TImportBilagsnr {
    QString Nr;
};

// The mapping columns that cannot be chosen: the credit column outside layout 2, the VAT column
// when the set keeps no VAT.
bool KladdeImportKolonneSkjult(const TKladde& kladde, int kolonne);

// The rows built from the first maks lines of the source (every line when maks < 0), as they
// would stand in the journal: 11 cells each (column 0, the row number, empty). Gives an empty text
// when every line can be used, else the message about the first that cannot (an amount that is no
// amount or too large), naming the file and the line, or the message of a voucher series used up
// when a new number is asked for.
QString ByggKladderaekker(const TKladde& kladde, const TImportKilde& kilde, const TKladdeImportValg& valg,
                          TImportBilagsnr& bilagsnr, int maks, std::vector<QStringList>& raekker);

// The check at OK: the message when the user asked both for a new voucher number and for the
// voucher column from the source; empty when the choice is sound.
QString TjekKladdeImportValg(const TKladdeImportValg& valg);

// Imports every line of the source into the journal: all of them or, when a line cannot be used,
// none (the message is given back and the journal is untouched). The rows go before a last row
// without amounts (or after the last row), numbered, their digests added; the last voucher number
// used follows the last line's; the journal is marked as changed when any line came in. Gives an
// empty text on success.
QString ImporterKladdelinjer(TKladde& kladde, const TImportKilde& kilde, const TKladdeImportValg& valg,
                             TImportBilagsnr& bilagsnr);

} // namespace kvist

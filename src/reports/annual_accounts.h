#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "reports/report_lines.h"

// The annual accounts (kind 40): the fiscal year beside the year before in whole kroner, first the
// statement (sections and the higher sum accounts), then after a page break the notes
// with every account. The year's result is moved into a chosen account so the balance sheet
// balances.

namespace kvist {

class TRegIni;

inline constexpr int ArtAarsregnskab = 40;

// The widths' key under "Udskriv" and its default, the left margin first.
inline constexpr const char* KolAarsregnskabNoegle = "KolAarsregnskab";
inline constexpr const char* KolAarsregnskabStandard = "10,32,10,10";

// What the annual accounts read of the open set.
struct TAarsregnskabKilde {
    QString Mappe;         // the set folder
    QString Regnskabsnavn; // the left of the title line
    double RegnskabStart = 0;
    double RegnskabSlut = 0;
    QString AarTekst;        // this fiscal year's caption ("2024", "2023-2024")
    QString SidsteAarTekst;  // the year before's caption
    QString SidsteAarsMappe; // last year's set folder; empty when there is none
    const TRegIni* Indstillinger = nullptr; // the widths; none: the defaults
};

// Appends the annual accounts to linjer and hoved. resultatkonto 0: the result is moved nowhere.
// Throws FileError naming a chart or posting file that cannot be read.
void OpbygAarsregnskab(QStringList& linjer, QStringList& hoved, bool kommasepareret, bool visTomme,
                       const QString& afdeling, qint64 resultatkonto, const TAarsregnskabKilde& kilde);

// The builder of kind 40 over the open set's parts: the result account is the window's field
// (ResultatTil; 0 when it is no whole number), the show-empty option the window's.
RapportByggerFn AarsregnskabBygger(const TAarsregnskabKilde& kilde);

// The result account the window's field starts with: the set's result account as text when it is
// above 0, else empty (the step before the first build of kind 40).
QString AarsregnskabStartResultatkonto(const QString& mappe);

// Stores the result account chosen in the window in the set's "status.dat" (key "Resultatkonto").
// Throws FileError naming the file.
void GemResultatkonto(const QString& mappe, qint64 konto);

// An amount text without its last three characters (the decimal comma and the øre).
QString UdenOere(const QString& beloeb);

} // namespace kvist

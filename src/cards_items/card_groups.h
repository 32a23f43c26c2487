#pragma once

#include <QString>

namespace kvist {

class TIniStrList;

// The kinds of card group that carry a collective account.
enum TSamlegruppeArt : int { SamlegruppeDebitor = 1, SamlegruppeKreditor = 2 };

// The first debtor (art 1) or creditor (art 2) group of the set's "ini.dat", in file order, whose
// "Samlekonto" (default "0") is exactly konto (GruppeMedSamlekonto). True and its name in navn when
// there is one; navn is left as it was otherwise, and any other art finds nothing.
bool GruppeMedSamlekonto(const TIniStrList& ini, const QString& konto, int art, QString& navn);

// An account of the chart got a new number: every debtor and creditor group whose "Samlekonto" is
// exactly gammel sums on ny from now on (FlytSamlekonto). The lines stay where they are; the list is
// marked modified only when a group changed. True when one did.
bool FlytSamlekonto(TIniStrList& ini, const QString& gammel, const QString& ny);

} // namespace kvist

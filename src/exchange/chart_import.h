#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <set>
#include <vector>

#include "exchange/import_source.h"

// A chart of accounts from a delimited source: the Drift and Status accounts of the file replace
// the open set's chart ("kontoplan.dat"). Sum accounts and headings are not imported; the user
// tells by which texts the file marks a Drift and a Status account.

namespace kvist {

class RegnskabsEgenskaber;

// The five mapping columns: account number, name, type marker, VAT code, department.
inline constexpr int KontoImportKolonner = 5;

struct TKontoImportValg {
    std::array<QString, KontoImportKolonner> Kolonner{}; // the mapping cells as typed
    QString Drift;  // the exact text that marks a Drift account
    QString Status; // and a Status account
};

// One accepted account: number, name, "Drift" or "Status", VAT code, department.
using TKontoImportRaekke = std::array<QString, KontoImportKolonner>;

// The accounts the source gives, in its order: a line is taken when its number is a whole number
// from 1 to 99999 that no line taken before has (the number's key, Kontonoegle: "010040" is 10040,
// and it is written as 10040), its name is not empty (the DOS code page's Danish letters become the
// Windows ones) and its type marker is one of the two; any other line is left out, and given in
// udeladte with why.
std::vector<TKontoImportRaekke> KontoImportRaekker(const TImportKilde& kilde, const TKontoImportValg& valg,
                                                   std::vector<TUdeladtLinje>* udeladte = nullptr);

// The checks at OK, in order; the first message, empty when all pass: both markers given, the
// markers differ, the first three columns mapped.
QString TjekKontoImportValg(const TKontoImportValg& valg);

// The lines of the new "kontoplan.dat": 14 fields, 0 number, 1 name, 2 type word, 3 VAT code,
// 6 department, the others empty.
QStringList KontoplanImportLinjer(const std::vector<TKontoImportRaekke>& raekker);

// Writes the accounts as the set's new chart (the old one is replaced whole) and, given the set's
// properties, takes the accounts the new chart lacks out of them (FjernUkendteKonti) and writes
// them ("regnskab.dat", "moms.dat" with the status's note of the codes it takes out) in the same
// step (SkrivSkridt): a kill leaves the old chart with the old properties or the new with the new.
// Gives the message and writes nothing when there is no account ("Der er ikke nogen gyldige konti
// at importere."). Throws KvistError when the files cannot be written; the properties are then
// as they were, and the old chart stands or the next opening finishes the step.
QString SkrivImporteretKontoplan(const QString& mappe, const std::vector<TKontoImportRaekke>& raekker,
                                 RegnskabsEgenskaber* egenskaber = nullptr);

// Removes from the set's properties every account that the new chart does not have: the
// reconciliation accounts, the debtor and creditor collective accounts, the duty accounts and the
// VAT rows whose VAT account it does not have. Gives whether anything was removed.
bool FjernUkendteKonti(RegnskabsEgenskaber& egenskaber, const std::set<int>& konti);

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>

// The stored import definitions: "importer.dat" of the set folder, an INI text with one section
// per import kind and one key per definition (the name as the user typed it), the value a comma-text
// line: 0 source file, 1 separator index, 2 "1" when double quotes enclose texts, 3 the kind's own
// text (journal: reconciliation account; cards: group), 4 the option string, (items only: 5 the
// supplier number), then one field per mapping column, the source field number typed or empty.

namespace kvist {

// The section of a kind; empty for the chart of accounts, which keeps no definitions.
QString ImportSektion(int art);
// The first mapping field of a definition: 5, for items 6.
int ImportFoersteKolonnefelt(int art);

// The option string: five characters, "0" unless set; the fourth holds the last digit of the
// skipped lines, the fifth the first digit of their number divided by ten (12 gives "00021"). The
// kind's own characters 1 to 3 come from tegn (missing ones stay "0"); with fjerde the fourth
// character is "1" instead of the skip count's digit (the item import's webshop choice).
QString ImportOptionstreng(int udelad, const QString& tegn, bool fjerde = false);
// The skipped lines an option string gives: the number its fifth and fourth characters write, else
// its fourth character alone, else 0; 0 for a string shorter than four.
int ImportUdeladFraOption(const QString& option);

// One definition as the dialog stores and loads it.
struct TImportDefinition {
    QString Fil;
    int Afgraenser = 0;
    bool Citationstegn = true;
    QString Felt3;
    QString Option;
    QString KreditorNr;    // items only
    QStringList Kolonner;  // mapping cells in column order
    int AntalFelter = 0;   // fields in the stored value (when loaded)
};
QString ImportDefinitionTekst(int art, const TImportDefinition& d);
// A value as stored; missing fields read empty, a separator that is no number reads 0, and the
// mapping takes antalKolonner cells (empty where the value has no more fields).
TImportDefinition ImportDefinitionFraTekst(int art, const QString& vaerdi, int antalKolonner);

// The definitions file of a set folder (ending in a separator).
QString ImporterFil(const QString& mappe);

// Moves the older files of definitions ("import.dat" for the journal, "kar_import.dat" for cards,
// "vare_import.dat" for items, "pris_import.dat" for prices) into "importer.dat", when that file
// does not exist yet: every Name=Value line with a value becomes a key of the kind's section, a
// later line of a name (letter case ignored) under a name of its own ("Name (2)", one no name of
// the file has); "importer.dat" is written (empty or not) and only then are the old files deleted.
// Gives one note a definition so renamed. An existing "importer.dat" is left alone. Throws
// FileError when a file cannot be read or written; the old files are then still there.
QStringList MigrerImportDefinitioner(const QString& mappe);

// A definition name written twice in its kind's section, whatever its letter case: the dialog
// lists both; the same spelling finds the first line, another letter case its own. A kind's section
// written twice (its header, letter case ignored): only the first is read, so the later one's
// definitions are not listed at all. The check when the dialog reads the file (after the migration,
// whose notes are flyttet): fund names each later section, and each later definition with the name
// it is kept under, its own with " (2)" (or the first of " (3)", " (4)", ... that no definition of
// the kind has); rettet is the file's lines with those names and each later section's lines moved
// to the end of the kind's first section; ens/andenStavning: a later one in the first section is
// spelt as an earlier one / only in another letter case; afsnit: a section is written twice. A
// missing file has no findings. Throws FileError when the file cannot be read.
struct TImporterTjek {
    QString fil;
    QStringList linjer, rettet, fund, flyttet;
    bool ens = false, andenStavning = false, afsnit = false;
};
TImporterTjek UndersoegImportDefinitioner(const QString& mappe);
// The question of a check with findings: the file, the findings, what the names load now, and
// what "Ja" and "Nej" do.
QString ImporterDubletterBesked(const TImporterTjek& tjek);
// The notice of a migration that kept a name written twice under a name of its own: the file the
// definitions went to and the notes.
QString ImporterFlyttetBesked(const TImporterTjek& tjek);
// Writes the lines checked back under their new names after keeping the file's bytes beside it
// ("beskadiget_importer_<moment>.dat"). Throws FileError; the file is then as it was.
void RetImportDefinitioner(const TImporterTjek& tjek);

// The names of a kind's definitions in the file's order (after the migration).
QStringList ImportDefinitionNavne(const QString& mappe, int art);
// A definition's stored value; empty when it is not there.
QString LaesImportDefinition(const QString& mappe, int art, const QString& navn);
// Stores or replaces a definition; the file is written whole. Throws FileError.
void GemImportDefinition(const QString& mappe, int art, const QString& navn, const QString& vaerdi);
// Deletes a definition. Throws FileError.
void SletImportDefinition(const QString& mappe, int art, const QString& navn);

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The import kinds, each declared once: the number the caller gives the dialog, where its stored
// definitions go, its caption, its mapping columns and the program run after it. The definitions
// file, the source reader and the import dialog all read this table. A new kind is a row here, its
// engine function that maps the source's lines, and its panel and import step in the dialog's own
// table (`TfrmImport`, exchange/forms/frm_import.cpp).

namespace kvist {

enum TImportArt : int {
    ImportKladde = 0,
    ImportKontoplan = 1,
    ImportKartotek = 2,
    ImportVarer = 3,
    ImportPriser = 4,
    ImportFaktura = 5,
};
inline constexpr int ImportAntalArter = 6;

struct TImportArtDeklaration {
    TImportArt Art;
    // The section of "importer.dat" and the key in "status.dat" of the name used last; nullptr for
    // a kind that keeps no definitions (the chart of accounts).
    QString (*Sektion)();
    // The dialog's caption; nullptr where the caller gives it (the prices name their column).
    QString (*Titel)();
    // The older file of the kind's definitions, moved into "importer.dat"; nullptr when none was.
    const char* GammelFil;
    // The first mapping field of a stored definition (the items keep a supplier before it).
    int FoersteKolonnefelt;
    // The source lines the dialog shows; the chart shows every line.
    int Visningsgraense;
    // The mapping's columns; nullptr where the dialog's context gives them (the journal's own
    // captions, the orders' captions by the options).
    QStringList (*Kolonnetitler)();
    // The program (in the set folder) run after an import of the kind; nullptr for none.
    const char* Hook;
};

// The kinds in TImportArt's order.
const std::array<TImportArtDeklaration, ImportAntalArter>& ImportArter();
// A kind's declaration; nullptr for a number that is no kind.
const TImportArtDeklaration* ImportArtDeklaration(int art);
// The source lines the dialog shows of a kind (ImportVisningsgraense for a number that is no kind).
int ImportVisningsgraenseFor(int art);

} // namespace kvist

#pragma once

#include <QString>

#include "foundation/texts.h"

class QWidget;

namespace kvist {

class BeskedSvarer;

// Every field of a window whose text goes into one of the program's files (Windows-1252): the text
// of its line and text fields, editable drop-down lists and editable grids. The first one holding a
// character the files cannot hold is shown (its tab chosen, the focus on it, a grid's cell made
// current), and told through svarer with the field's label and the character ("Feltet \"Varenr.\"
// må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme."); false then, and the
// window's OK stores nothing. An editor's OK asks this first, so no character is stored as "?".
bool FelterKanGemmes(QWidget* vindue, BeskedSvarer& svarer, const QString& titel = txt::Fejl());

} // namespace kvist

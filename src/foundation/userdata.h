#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// The user-data folder "Brugerdata" inside the data folder holds the files that belong to the
// user rather than to a set: currencies, label texts, reminders, calendar, notes and the log.

// DataMappe + "Brugerdata/" + name; the folder is created first when it is missing. Empty while no
// data folder is set: nothing falls back to the working folder.
QString BrugerdataFil(const QString& name);
// The same path when that file exists; an empty text otherwise (and without a data folder).
QString FindBrugerdataFil(const QString& name);

// Where the user's own copies are always written.
QString BrugerValutaFil();
QString BrugerEtiketFil();
QString HuskFil();
QString KalenderFil();
QString NoterFil();

// The user-data copy of the file when it exists (and userFirst is set), else ProgramMappe + name;
// empty when neither folder is set.
QString BrugerEllerProgramFil(const QString& name, bool userFirst = true);
// Where "valuta.dat" and "etiket.dat" are read from: the user's copy when there is one, else the
// copy shipped in the program folder.
QString ValutaFil();
QString EtiketFil();

// Sets label number nr of language sprog to text: reads the label file (EtiketFil), changes entry
// nr of the comma text "Etiket_<sprog>" and writes the whole file to BrugerEtiketFil. False on any
// error; nothing is written then.
bool GemEtiket(int nr, int sprog, const QString& text);
// The label texts of language sprog from the label file (EtiketFil), padded with empty labels to
// at least 54 entries. A missing file gives 54 empty labels.
QStringList EtiketSaet(int sprog);

} // namespace kvist

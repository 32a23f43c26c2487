#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace kvist {

class NavnVaerdiListe;

class BeskedSvarer;
class TIniStrList;

// The program-wide currency table, the names of the five document languages and the Danish
// postal codes.
//
// "valuta.dat": one comma-text line per currency: display name, ISO code, rate. A rate is the
// price of 100 units in the base currency (which has 100 and need not be listed).

inline const QString kValutaFil = QStringLiteral("valuta.dat");
inline const QString kPostnrFil = QStringLiteral("postnr.dat");

// The highest rate the program takes, per 100 units: far above any coin or weak base currency
// (a coin is about 65.000.000 kroner per 100), and below what a damaged number reads as. The
// table, the rates asked for and the check of the documents' headers share it.
inline constexpr double MaksKurs = 1e12;
// A rate a document can be made with: a number above 0 and at most MaksKurs.
bool ErGyldigKurs(double kurs);

// One row of the table as shown: the rate in the Danish number format ("745", "7,5").
struct TValuta {
    QString navn;
    QString iso;
    QString kurs;
    friend bool operator==(const TValuta&, const TValuta&) = default;
};

class TValutatabel {
public:
    std::vector<TValuta> raekker;

    // Reads the file: the rate field is read up to the first character that stops the number,
    // which counts as the decimal separator. False when the file cannot be read; the table is
    // then the one row "Euro", "EUR", "745".
    bool Laes(const QString& fil);
    // The message of a table that could not be read.
    static QString IndlaesFejltekst();
    // The message about the first row whose rate is no number or above MaksKurs ("Der er ikke angivet en gyldig kurs
    // for valutaen %s." with its name); empty when every rate is good.
    QString TjekKurser() const;
    // The lines of the file, the cells as they are shown.
    QStringList Linjer() const;
    // Checks the rates and writes the file whole. A bad rate or a failed write is told through
    // svarer (nothing is written then) and gives false.
    bool Gem(const QString& fil, BeskedSvarer& svarer) const;

    // The ISO codes in table order, the base currency first when the table lacks it.
    QStringList Valutaliste(const QString& basis) const;

    // The rate of a currency (code cut to 3 characters): 100 for the base currency (exact) and for
    // an empty code; else the rate of the row with that code (letter case ignored). A rate that is
    // no number is told. A missing or bad rate is asked for until a good one (ErGyldigKurs) is given; Cancel
    // raises AbortError and changes nothing. A rate given is offered to be kept: a name typed for
    // it adds a row (the code in capitals, the rate as typed), or gives the code's row with a bad
    // rate the name and the rate, and the table is saved through gem.
    double HentKurs(const QString& kode, const QString& basis, BeskedSvarer& svarer,
                    const std::function<bool()>& gem);
    // beloeb (øre) from one currency to another: beloeb x rate(fra) / rate(til), halves away from
    // zero. Either rate may be asked for (see HentKurs).
    qint64 OmregnBeloeb(const QString& fra, const QString& til, qint64 beloeb, const QString& basis,
                        BeskedSvarer& svarer, const std::function<bool()>& gem);
    // The same on an amount text with two decimals ("1.234,56"), given back as text.
    QString OmregnBeloebTekst(const QString& tekst, const QString& fra, const QString& til, const QString& basis,
                              BeskedSvarer& svarer, const std::function<bool()>& gem);
};

// The window's one way to exchange rates for every page and dialog. The table is read from its file
// at each question, so a rate changed in the settings counts at once; a missing rate is asked for
// (TValutatabel::HentKurs), and a rate the user names is kept in the user's table.
class TValutaTjeneste {
public:
    std::function<QString()> Basisvaluta;
    std::function<QString()> LaeseFil;  // the table to read (the user's copy or the program's)
    std::function<QString()> SkriveFil; // where a kept rate is written (the user's copy)
    std::function<void()> TabelGemt;    // a kept rate was written: who shows the table reads it again

    // Raise AbortError when the user cancels the question for a rate.
    double HentKurs(const QString& kode, BeskedSvarer& svarer) const;
    qint64 OmregnBeloeb(const QString& fra, const QString& til, qint64 beloeb, BeskedSvarer& svarer) const;
    QString OmregnBeloebTekst(const QString& tekst, const QString& fra, const QString& til, BeskedSvarer& svarer) const;
    // The codes for a currency list: the table's, the base currency first when it lacks it.
    QStringList Valutaliste() const;

private:
    TValutatabel laes() const;
    std::function<bool()> gem(TValutatabel& tabel, BeskedSvarer& svarer) const;
};

// A currency code written twice in "valuta.dat" (letter case ignored): every rate is looked up by
// code, so the later row's rate was never used. TjekValutafil names each such row; "Ja" keeps every
// row, the code with the row the user chooses and the other under a code of its own.
struct TValutaDublet {
    qsizetype linje = -1;  // the later row
    qsizetype foerste = -1; // the first row of the code
    QString kode;           // as the later row writes it
    QString nyKode;         // the code the row that does not keep it gets
};
struct TValutafilTjek {
    QStringList linjer;  // the file's lines as read
    QStringList rettet;  // the same with each later row of a code under a code of its own
    QStringList fund;    // one finding a row written twice: its line, name, rate and code, the earlier row
    std::vector<TValutaDublet> dubletter;
};
// Reads and checks the file; a missing or unreadable file has no findings. The code a later row
// gets is three letters that no row has and no country's currency can have ("QMA" to "QZZ").
TValutafilTjek UndersoegValutafil(const QString& fil);
// The check when the program starts: nothing written twice, true. Otherwise one question naming
// the file and each row (default Nej). Nej: false, nothing is written. Ja: for each later row of a
// code a question naming it and the row that has the code by then, with their rates: Ja gives the
// later row the code and the other row the new one, Nej (the default) the other way round. Then,
// when the file read is the user's copy (skriveFil), its bytes are kept beside it
// ("beskadiget_valuta_<moment>.dat"), and every row is written to skriveFil; true. A copy or write
// that fails is told and gives false.
bool TjekValutafil(const QString& laeseFil, const QString& skriveFil, BeskedSvarer& svarer);

// The program's table is read from ValutaFil() (the user's copy in "Brugerdata" when there is
// one, else the program folder's) and saved to BrugerValutaFil() (foundation/userdata.h).

// The document languages: the comma text "Sprog" of the label file, or the five default names
// when it is missing or empty.
QString HentSprogliste(const QString& etiketFil);
// Sets "Sprog" in the label file read from laeseFil and writes the whole file to skriveFil. Raises
// FileError; the file is then untouched.
void GemSprogliste(const QString& navne, const QString& laeseFil, const QString& skriveFil);
// The language (0..4) of a section of the set's "ini.dat": its "Sprogkode" taken as one byte; any
// value above 4 gives 0.
int HentSprogkode(const TIniStrList& ini, const QString& sektion);

// The town of a postal code from the program folder's "postnr.dat" (Name=Value); empty when the
// file or the code is missing. "Kbh " and "Frb " towns are written out.
QString HentPostdistrikt(const QString& programMappe, const QString& kode);
// The same over the table read once (many look-ups, as an import makes); LaesPostnumre gives an
// empty table when the file is missing or cannot be read.
NavnVaerdiListe LaesPostnumre(const QString& programMappe);
QString HentPostdistrikt(const NavnVaerdiListe& postnumre, const QString& kode);

} // namespace kvist

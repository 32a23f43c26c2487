#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "foundation/amounts.h"

namespace kvist {

class NavnVaerdiListe;
class SortedTextList;

// "kontoplan.dat": one comma-text line per chart row, Windows-1252, CRLF, ascending by field 0.
//   0 number  1 name  2 type  3 VAT code  4 sum from  5 shortcut  6 department
//   7 balance ("%.2n")  8 budget ("%.0n")  9 usage ("1" = second word)  10 level (0..4)
enum KontoplanFelt {
    kfNr = 0,
    kfNavn = 1,
    kfType = 2,
    kfMoms = 3,
    kfSumFra = 4,
    kfGenvej = 5,
    kfAfdeling = 6,
    kfSaldo = 7,
    kfBudget = 8,
    kfAnvendelse = 9,
    kfNiveau = 10,
};

// The shown columns of one chart row (the caption, field 0, is kept apart).
enum KontoplanKolonne {
    kkVistNr = 0, // number for Drift and Status, "*" for Sum, empty otherwise
    kkNavn,
    kkType,
    kkMoms,
    kkAfdeling,
    kkSumFra,
    kkSumTil,
    kkGenvej,
    kkSaldo,
    kkBudget,
    kkAnvendelse,
    kkNiveau,
    KontoplanKolonner
};

// The account types, by the index of their type word.
enum class Kontotype : quint8 { Drift = 0, Status = 1, Sum = 2, Tekst = 3 };

// The account type words, indexes 0..3.
quint8 KontotypeIndeks(const QString& ord); // 3 for any other text, the empty one included
QString KontotypeNavn(int indeks);

// One row of the chart as shown: the caption (field 0 as in the file) and twelve columns. The
// balance is also kept as a number, read once when the row is filled, for code that reckons with
// it; sub[kkSaldo] is only its shown text.
struct TKontoplanRaekke {
    QString caption;
    std::array<QString, KontoplanKolonner> sub;
    std::optional<Oere> saldo; // nothing: no balance in the file, or none that reads as an amount
    int filPlads = 0;          // the row's place in the file (the chart's own order)
};

// A line of the chart file that could not be read as a row: its number in the file (from 1) and
// the Danish reason.
struct TKontoplanLaesefejl {
    int linje = 0;
    QString grund;
};

// The chart of one set, one row per line of "kontoplan.dat" in file order. The set object owns it
// from opening the set to closing it; the chart page shows it through a model.
class Kontoplan : public QObject {
    Q_OBJECT
public:
    explicit Kontoplan(QObject* parent = nullptr);

    int antal() const { return static_cast<int>(m_raekker.size()); }
    const TKontoplanRaekke& raekke(int i) const { return m_raekker.at(static_cast<size_t>(i)); }
    const std::vector<TKontoplanRaekke>& raekker() const { return m_raekker; }

    // Loads a chart file. A missing file is created empty. A file that cannot be read throws
    // KvistError with a Danish message and leaves the rows as they were. A line that cannot be read
    // (control characters, an account or sum-from number that is no whole number) stays as a row
    // with only its number and name, takes no part as an account, and is listed in laesefejl();
    // the other lines load as usual.
    void indlaes(const QString& filnavn);
    // The same from the file's lines as already read (or just written).
    void indlaesLinjer(const QStringList& linjer);
    // The lines of the last load that could not be read, in file order.
    const std::vector<TKontoplanLaesefejl>& laesefejl() const { return m_laesefejl; }
    // Writes the balances as of the date into the folder's file and loads it again.
    void genindlaes(const QString& mappe, double slutDato);
    // Empties the chart (the set is closed).
    void ryd();

    // "number=name" of every Drift and Status account, kept in step with the rows.
    const QStringList& kontoNavne() const { return m_kontoNavne; }

    // Fills row i from the fields of one line (UdfyldKontolinje), keeping kontoNavne() in step.
    void udfyldKontolinje(const QStringList& felter, int i);
    // Appends an empty row and fills it; gives its index.
    int tilfoejLinje(const QStringList& felter);

    // Orders the rows in memory (a column click); the file keeps its order. Equal rows keep theirs.
    void sorter(const std::function<bool(const TKontoplanRaekke&, const TKontoplanRaekke&)>& foer);
    // The rows in the chart's own order (the file's, ascending by number), whatever order a column
    // click gave the page. Reports, the overview and the account picker walk the chart so.
    std::vector<const TKontoplanRaekke*> iKontoorden() const;

    // Sum and Tekst rows show their number too when on ("Vis alle kontonumre i kontoplan").
    void visKontonumre(bool vis);
    bool visAlleKontonumre() const { return m_visAlle; }

    // Rebuilds the set's department list from the rows' departments (with one empty entry).
    void opdaterAfdelingsliste(SortedTextList& afdelinger) const;

signals:
    // The rows were replaced (load, clear).
    void nulstillet();
    // Row i changed.
    void raekkeAendret(int i);

private:
    void udfyld(const QStringList& felter, TKontoplanRaekke& r);
    void saetKontoNavn(const QString& nr, const QString& navn);

    std::vector<TKontoplanRaekke> m_raekker;
    QStringList m_kontoNavne;
    // Where each number's entry lies in m_kontoNavne, by the number without case; kept while no
    // number holds a "=" (then an entry is found by its number alone), else looked for line by line.
    QHash<QString, qsizetype> m_navnePlads;
    bool m_navnePladsGyldig = true;
    void rydKontoNavne();
    std::vector<TKontoplanLaesefejl> m_laesefejl;
    bool m_visAlle = false;
    bool m_omordnet = false; // sorter() moved the rows from the file's order
};

// Loads the chart; on failure gives false and the Danish message in *fejl. The caller reports it
// with the step text "indlæsning af kontoplanen".
bool IndlaesKontoplan(Kontoplan& kontoplan, const QString& filnavn, QString* fejl = nullptr);

// Writes the balances as of the date (field 7) and the Sum rows' budget totals (field 8) into the
// folder's "kontoplan.dat". Nothing when the file is missing.
void OpdaterKontoplanSaldi(const QString& mappe, double dato);
// The chart's lines linjer with those balances and totals, the posting files in nye read from their
// bytes (BeregnKontosaldi): what OpdaterKontoplanSaldi writes, for a step that writes it with others.
QStringList KontoplanMedSaldi(const QString& mappe, QStringList linjer, double dato,
                              const std::map<qint64, QByteArray>& nye);
// With flet: copies the budget totals of "budget2.dat" (else "budget.dat") into field 8;
// without: empties field 8 of every line. Nothing when the chart file is missing, nor when merging
// with neither budget file present.
void FletBudgetIKontoplan(const QString& mappe, bool flet);
// The same merge of a "budget2.dat" over the chart's lines in memory.
void FletBudget2IKontoplanLinjer(QStringList& linjer, const NavnVaerdiListe& budget2);
// In every line with more fields than feltNr whose field feltNr equals the old value exactly, sets
// it to the new value, and rewrites the file. Gives the number of lines changed.
int ErstatIKontoplan(const QString& mappe, const QString& gammel, const QString& ny, int feltNr);
// The same over the chart's lines in memory.
int ErstatIKontoplanLinjer(QStringList& linjer, const QString& gammel, const QString& ny, int feltNr);

} // namespace kvist

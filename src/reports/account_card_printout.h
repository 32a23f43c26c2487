#pragma once

// The account cards as fixed-pitch printouts and the card's own export: a series of cards of a
// range of finance accounts for a period ("Kontokort fra/til..."), and the rows of one card as
// comma text with one signed amount.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ledger/account_card.h"
#include "reports/printout_output.h"

namespace kvist {

class Kontoplan;
class TRegIni;

// The department of an account of the chart; empty when it has none or is not in the chart.
QString KontoAfdeling(const Kontoplan& kontoplan, qint64 konto);

// One row of the card's own export: the row and its text.
struct TKontokortEksportRaekke {
    TKontokortPost Post;
    QString Tekst;
};
// The captions "Dato", "Bilag", "Tekst", "Bruttobeløb", "Moms", "Beløb", "Saldo", "Nr.", "Sag", then
// per row its date, voucher number (empty when 0), text, amount + VAT, VAT, signed amount, running
// balance, serial and case, as comma text.
QStringList KontokortEksportLinjer(const std::vector<TKontokortEksportRaekke>& raekker);

// What a series of cards prints.
struct TKontokortSerieValg {
    QString Mappe;          // the open set's folder: its posting files
    double Start = 0;       // the open set's first day
    double Fra = 0, Til = 0;
    qint64 FraKonto = 0, TilKonto = 0;
    QString Afdeling;       // empty: every department
    bool Tomme = false;     // cards without movements in the period too
    bool NySide = false;    // every card on a page of its own
    bool IngenMoms = false; // the set keeps no VAT: no Moms column
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr; // the widths of "KolKontokort"; none: the defaults
    double Nu = 0;          // the moment the title line shows
};

// One card of the series: its header lines (the page-top lines first when it carries them), its
// body lines and the number of postings in the period (the opening row not counted).
struct TKontokortUdskriftKort {
    qint64 Konto = 0;
    QStringList Hoved;
    QStringList Linjer;
    int Bevaegelser = 0;
};

// The series made card by card as the output asks for it: only the card being printed is held, as
// the date, serial and place of each of its records, and its body lines are made a run at a time.
// The chart must outlive the series. Every method throws FileError when a posting file cannot be
// read.
class TKontokortSerie {
public:
    TKontokortSerie(const Kontoplan& kontoplan, const TKontokortSerieValg& valg);
    ~TKontokortSerie();
    TKontokortSerie(const TKontokortSerie&) = delete;
    TKontokortSerie& operator=(const TKontokortSerie&) = delete;

    int Venstremargin() const;
    // Goes on to the next card of the series: false after the last.
    bool NaesteKort();
    // The card gone on to: its account, header lines and movements (no body lines).
    const TKontokortUdskriftKort& Kort() const;
    // Appends up to hoejst of the card's next body lines; false once it has no more after these.
    bool NaesteLinjer(QStringList& ud, int hoejst);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The series as one printout whose lines are SamletKontokortUdskrift's, made as asked for. The
// series stands on its first card (NaesteKort gave true).
TLinjekilde KontokortSerieKilde(const std::shared_ptr<TKontokortSerie>& serie, bool sideskift);
// The card the series stands on as a printout of its own: its header lines at the top of every page.
TLinjekilde KontokortKilde(const std::shared_ptr<TKontokortSerie>& serie);

// The cards of the Drift and Status accounts of the chart in valg's range (and department), in
// chart order, that have movements in the period or all of them with Tomme. The first card
// carries the page-top lines, and with NySide every card does. venstremargin gets the margin of
// the widths read. Throws FileError when a posting file cannot be read.
std::vector<TKontokortUdskriftKort> OpbygKontokortSerie(const Kontoplan& kontoplan, const TKontokortSerieValg& valg,
                                                        int* venstremargin = nullptr);

// The cards as one printout of body lines: each card's header and body lines, then an empty line,
// or with a page break ("[Manuelt sideskift]") between cards (sideskift; none after the last).
TUdskrift SamletKontokortUdskrift(const std::vector<TKontokortUdskriftKort>& kort, bool sideskift, int venstremargin);

// The job title "<set>, KONTOKORT <fra> - <til>" and the file name "Konto <fra>-<til>[, afd.: X]".
QString KontokortJobtitel(const TKontokortSerieValg& valg);
QString KontokortSerieFilnavn(const TKontokortSerieValg& valg);

} // namespace kvist

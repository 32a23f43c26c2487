#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The printout of any list as fixed-pitch lines (the activities, cases, documents and the chart's
// full list): the list's columns in the widths of the printout kind, the title and an optional
// subtitle, the selected rows or all.

namespace kvist {

class TRegIni;

// The printout kinds of the pages' lists (their widths: reports/printout_columns.h).
inline constexpr int ArtAktivitetsliste = 0;
inline constexpr int ArtBilagsliste = 14;
inline constexpr int ArtKontoplanliste = 23;
inline constexpr int ArtSagsliste = 33;

// What a list printout reads of the list.
struct TListeudskriftKilde {
    QStringList Kolonnetitler;
    std::vector<int> Justering; // per column: 0 left, 1 right, 2 centred
    QList<QStringList> Raekker; // the cells of every row, in list order
    QList<int> Valgte;          // the selected rows, ascending
};

// How it is printed.
struct TListeudskriftValg {
    QString Titel;
    QString Venstre, Hoejre; // the subtitle's two parts; both empty: no subtitle
    QString Noegle, Standardliste;
    bool AlleRaekker = false;    // every row even when some are selected
    bool StoreBogstaver = false; // the title in capitals
    QString Regnskabsnavn;
    const TRegIni* Indstillinger = nullptr; // the widths; none: the defaults
};

// The text of a page's list title after its first " - " (the whole text when it has none).
QString AktuelListetitel(const QString& titel);

// Builds the header and body lines at the moment nu; gives the left margin of the widths read. The
// widths of "KolKontoplanEx" start at the list's second column (its first is hidden). A printout
// titled "Saldoliste" ends with the debtor and creditor totals of its printed rows.
int OpbygListeudskrift(QStringList& linjer, QStringList& hoved, const TListeudskriftKilde& kilde,
                       const TListeudskriftValg& valg, double nu);

// The printed rows as comma text, the captions first: the list as the report window saves it.
QStringList ListeudskriftSomKommatekst(const TListeudskriftKilde& kilde, const TListeudskriftValg& valg);

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/page_actions.h"

class QWidget;

namespace kvist {

class BeskedSvarer;
struct VareLister;

// How the item list dialog is opened.
struct TVarevalg {
    int Varetype = 1;          // 0 purchase items, 1 sales items
    bool KunVisning = false;   // browse only: no new, copy, change or delete
    bool EtValg = false;       // one row only
    QString LeverandoerNr;     // purchase items of this supplier (and those without one); "" all
    QString LeverandoerNavn;   // for the caption
    QString ValgtVarenr;       // the row chosen at the start
};

// What the item dialogs (the item editor, the currency price and the item list) need of the window
// around them. Unset functions mean: not there (no next year, no rates, no account names ...).
struct TVareMiljoe {
    VareLister* Varer = nullptr;
    BeskedSvarer* Svarer = nullptr; // who answers the questions; the real boxes when unset
    std::function<TProgramTilstand()> Tilstand;
    std::function<QString()> Mappe; // the open set's folder; "" none
    std::function<QString()> NytAarMappe;
    std::function<QString()> Basisvaluta;
    std::function<QStringList()> Valutaer; // the currency codes, the base currency among them
    // An amount text from one currency to another; raises AbortError when a rate is not given.
    std::function<QString(const QString& tekst, const QString& fra, const QString& til)> Omregn;
    std::function<QStringList()> Varegrupper;            // the groups of the items tree, in tree order
    std::function<void(const QString&)> NyVaregruppe;   // adds a group to the tree (and stores the groups)
    std::function<QString()> ValgtGruppe;                // the chosen tree node when it is a group, else ""
    std::function<QString(const QString& konto)> KontoNavn;
    std::function<QString(const QString& konto)> KontoMomskode;
    std::function<qint64(const QString& kode)> Momssats; // today's rate in 1/10,000 %
    std::function<bool(QWidget*, QString& konto, QString& navn)> VaelgKonto;
    std::function<QString(const QString& kortnr)> Leverandoer; // the supplier's card line; "" none
    // The card picker for suppliers, starting at a card number: the chosen card's line, none when
    // cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& kortnr)> VaelgLeverandoer;
    std::function<bool()> Lagerstyring;                         // the program setting
    std::function<bool()> FlerePriser;                          // several prices per item
    std::function<void()> VarerAendret;      // VareListe changed: written when idle
    std::function<void()> GemVarer;          // writes the items now
    std::function<void()> IndlaesVareliste;  // the items page's list filled again
    std::function<QStringList()> ValgteLinjer; // the items page's selected lines (bulk mode)
    // The item list dialog opened to choose items from (the rows of a bill of materials): the
    // chosen item lines, none when cancelled.
    std::function<QStringList(QWidget* parent, const TVarevalg& valg)> VaelgVarer;
    std::function<void(int emne)> Hjaelp;      // opens a help topic

    BeskedSvarer& svarer() const;
};

} // namespace kvist

#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

namespace kvist {

// The longest description line of an item.
inline constexpr int kVareTekstlinjeMaks = 128;

class BeskedSvarer;
struct VareLister;

// What the item editor writes into an item record (see item_file.h for the fields): each field it
// holds, or nothing where the record keeps its own value. In bulk mode an empty text and a grayed
// check box hold nothing, so only what the user entered changes.
struct TVareAendring {
    std::array<std::optional<QString>, 32> felter; // fields 0 to 30; 27, 28 and 31 are set below
    std::optional<bool> koeb, salg, lager;          // the three flag characters of field 31
    std::optional<bool> webshop;                    // field 27
};

// The record line with the change written in (the record repaired first). A copy gets its stock,
// reserved, ordered, dates and sales statistics (15 to 21) emptied. Webshop rules: a webshop item
// unticked, or renamed (the old number), is queued for removal from the webshop; field 28 becomes
// "1"; a webshop item whose bill-of-materials usage is not 0, 1 or 2 is no webshop item.
QString AnvendVareAendring(const QString& linje, const TVareAendring& a, bool kopi, QStringList& webshopSletninger);

// Stores one item from the editor: indeks -1 makes a new item, kopi a new one from the item at
// indeks, otherwise the item at indeks is changed (its old line leaves VareListe and is replaced in
// the search result). The record goes in at its sorted place. Gives the new line.
QString GemRedigeretVare(VareLister& varer, int indeks, bool kopi, const TVareAendring& a);

// The editor in bulk mode: every chosen line that is in VareListe (the exact line) gets the change
// in its place, also in the search result and the shown list. Lines no longer in the list are passed
// over. Gives the number changed.
int GemVarerIBulk(VareLister& varer, const QStringList& valgte, const TVareAendring& a);

// True when adding component c to the bill of item x would make a circle (x inside c's bill at any
// depth) or a structure of more than five levels. d is the depth reached.
bool StyklisteErCirkulaer(const QStringList& vareListe, const QString& x, const QString& c, int d = 0);

// What the editor's OK checks beyond its questions.
struct TVareTjek {
    QString Varenr;       // as it will be stored
    QString OrigVarenr;   // when the dialog was shown ("" for a new item)
    bool Redigerer = false;
    bool Webshop = false; // the webshop box ticked
    int Styklistebrug = 0;
    QStringList Tekstlinjer;
};
// A refusal as its message, caption and icon (MB_ICON...).
struct TVareafvisning {
    QString Tekst;
    QString Titel;
    unsigned Ikon = 0;
};
// The first refusal; none when the item may be stored. In this order: a webshop item with
// bill-of-materials usage 3 or 4 (an error), a number in use by another item (a warning; letter
// case ignored; a change of case of the item's own number passes), a description line over 128
// characters (an error).
std::optional<TVareafvisning> TjekVare(const QStringList& vareListe, const TVareTjek& t);

// The sales prices in other currencies (field 14) as rows of six fields (currency, price,
// designation, account, VAT code, unit), and back.
QList<QStringList> Valutapriser(const QString& felt14);
QString SkrivValutapriser(const QList<QStringList>& raekker);

// The supplier of an item as the editor shows it, from the supplier's card line: the name, the
// address lines, postal code and city, then phone, mobile, e-mail and web page where given.
QString LeverandoerTekst(const QString& kortlinje);

// ---- The item list dialog ----------------------------------------------------------------------
// The lines the dialog lists, in list order: purchase items (varetype 0) or sales items (1) by the
// flags of field 31, of the group when one is given (field 8, exactly), and for purchase items with
// a supplier given only those of that supplier or without one (field 10).
QStringList VarerTilValg(const QStringList& vareListe, int varetype, const QString& gruppe,
                         const QString& leverandoer);
// The lines that hold the text anywhere, letter case ignored (the dialog's search of whole lines).
QStringList FiltrerVarer(const QString& tekst, const QStringList& linjer);
// The cells of a row: number, name, unit, purchase price, sales price, stock, back order, reserved,
// ordered; and the stock signal (-1 none, 1 fine, 2 reached with the reserved, 3 below minimum).
struct TValgraekke {
    QStringList celler;
    int tilstand = -1;
};
TValgraekke VisVareIValg(const QString& linje);

} // namespace kvist

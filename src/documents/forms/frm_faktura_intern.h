#pragma once

// What the document editor's part files share: the lines grid's columns, the settings section
// and small helpers over the grid's and the memos' texts.
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include "documents/document_lines.h"
#include "foundation/comma_text.h"

class QComboBox;

namespace kvist {

// A credit note's offset combo at least as wide as it must be to show its widest possible entry
// ("number (open amount)" with the highest invoice number and the largest amount a document may
// hold, after the invoice's picture) whole in its closed box.
void modsvarMindstebredde(QComboBox* boks);
// The open list of the combo as wide as its widest entry (never narrower than the box).
void modsvarListebredde(QComboBox* boks);

inline constexpr int kFakturaKolonner = kLinjefelter + 1; // the fixed column, then one per line field
// Line fields that cannot be entered: the computed amounts, rate, marker, owner and the item data.
inline bool fakturaKanIkkeIndtastes(int felt) {
    return (felt >= 7 && felt <= 12) || felt >= 14;
}

// The item-column titles when the label file has none: the first nine name the line's first nine
// fields (the tenth and eleventh, "Sag" and "Placering", are the printed table's).
inline const char* const kFakturaStandardtitler[11] = {
    "Varenr.", "Tekst", "Konto", "Antal", "Enhed", "Pris", "Rabat", "Moms", "Beløb", "Sag", "Placering"};
// The titles of the fields after the amount: the VAT-inclusive amount repeats the amount's.
inline const char* const kFakturaFasteTitler[kLinjefelter] = {
    "", "", "", "",     "",           "",          "",           "", "", "",
    "", "", "", " Sag", " Aktivitet", " Købspris", " Placering", "", ""};
inline const QString kFakturaSektion = QStringLiteral("Faktura");
// The units of the unit column's pick list.
inline const char* const kFakturaEnheder =
    "batch,bdt.,blok,byte,cl,cm,container,cylinder,dag,dl,dm,dåse,fl.,g,\"gensidigt definieret\",hektar,hg,"
    "\"hylde pakke\",karton,Kb,kg,km,kolli,konservesdåse,kort,ks.,kurv,KW,linjer,liter,\"løbende meter\",m²,m³,Mb,"
    "md.,meter,mg,minut,ml,mm,MW,opkald,\"overtids time\",palle,par,parti,pk.,rl.,rør,sats,sekund,side,stk.,sæk,"
    "taske,timer,tommer,ton,tønde,uge,år";
// The columns' widths at 96 dpi; a negative width hides a column.
inline const int kFakturaBredder[kLinjefelter] = {45, 170, 45, 45, 45, 64, 64, 45, 64, -1,
                                                  -1, -1,  -1, 32, -1, -1, -1, -1, -1};
// The fields with a picker (F9, the cell's button): item, text, account, unit and case.
inline bool fakturaHarVaelger(int felt) {
    return felt == 0 || felt == 1 || felt == 2 || felt == 4 || felt == 13;
}
// An arithmetic operator in a price, a leading minus not counted.
inline bool fakturaHarOperator(const QString& t) {
    for (int i = 0; i < t.size(); ++i)
        if (QStringLiteral("*+-/:").contains(t.at(i)) && !(i == 0 && t.at(i) == u'-')) return true;
    return false;
}

// A memo's lines as a comma text: an empty memo has no lines (not one empty line), and a
// closing line break starts no further line.
inline QString fakturaTekstAf(const QPlainTextEdit* m) {
    QString tekst = m->toPlainText();
    if (tekst.endsWith(u'\n')) tekst.chop(1);
    return tekst.isEmpty() ? QString() : SkrivKommatekst(tekst.split(u'\n'));
}

// The first item whose barcode (field 26) equals the text, ignoring case (FindVareVedStregkode).
inline int fakturaVareVedStregkode(const QStringList& vareListe, const QString& stregkode) {
    if (stregkode.trimmed().isEmpty()) return -1;
    for (int i = 0; i < vareListe.size(); ++i)
        if (LeesKommatekst(vareListe.at(i)).value(26).compare(stregkode.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

inline bool fakturaKunCifre(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

inline void fakturaSaetTekst(QPlainTextEdit* m, const QString& kommatekst) {
    m->setPlainText(LeesKommatekst(kommatekst).join(u'\n'));
}

} // namespace kvist

/*
 * Handles the column widths of printouts, from the stored comma list to the width of the printed
 * line. FindListeudskriftsart gives a kind's entry, whose key and default list suit
 * LaesKolonnebredder; KolonneRaekker gives the matching dialog rows, and KolonnebredderTekst turns
 * the edited widths back into the stored form. Position is the only link between a width and its
 * column, so rows and default lists must keep the same order. UdskriftsbreddeIalt adds up the
 * widths as they stand, so UdvidTilTal has to run first if widened columns are to count.
 */
#include "reports/printout_columns.h"

#include <QStringList>

#include <initializer_list>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

// Value i of the list, or standard when the list is too short or the text does not parse. The
// limits keep the cast to int within range, but let negative numbers through.
int heltal(const QStringList& v, int i, int standard) {
    if (i >= v.size()) return standard;
    const auto n = TryParseInteger(v.at(i), -1'000'000, 1'000'000);
    return n ? static_cast<int>(*n) : standard;
}

} // namespace

// The first value is the margin and column k's width is value k, counted from 1. The list "6,12,x"
// read with antal 3 gives margin 6 and widths 12, 10 and 10; values beyond antal are ignored.
// antal must not be negative, as it is cast to an unsigned size for the reserve.
TKolonnebredder LaesKolonnebredder(const TRegIni* indstillinger, const QString& noegle,
                                   const QString& standardliste, int antal) {
    const QString tekst = indstillinger ? indstillinger->readString(QStringLiteral("Udskriv"), noegle, standardliste)
                                        : standardliste;
    const QStringList v = LeesKommatekst(tekst);
    TKolonnebredder b;
    b.Venstremargin = heltal(v, 0, 10);
    b.Bredder.reserve(static_cast<size_t>(antal));
    for (int i = 1; i <= antal; ++i)
        b.Bredder.push_back(heltal(v, i, 10));
    return b;
}

namespace {

QStringList udskriftKolonner(std::initializer_list<const char*> l) {
    QStringList ud;
    for (const char* t : l)
        ud << QString::fromUtf8(t);
    return ud;
}

// Builds the table of list printouts. Each default list begins with the margin, so kind 0 has
// seven numbers for its six captions. No entry here sets Mellemrum, so its columns are all two
// blanks apart.
std::vector<TKolonneart> lavUdskriftsarter() {
    using K = TKolonnekilde;
    const QStringList konto = udskriftKolonner({"Dato", "Bilag", "Tekst", "Debet", "Kredit", "Saldo"});
    // The four empty captions are places for the user fields' names, found by
    // kKartotekBrugerfeltRaekker; adding or moving a caption before one of them means changing
    // those indices too.
    const QStringList kartotek = udskriftKolonner(
        {"Nr.", "Navn", "Adresse", "Postnr.", "By", "Land", "Kontaktperson", "", "E-mail", "Webside", "Debitorgruppe",
         "Kreditorgruppe", "Tlf.", "Mobiltlf.", "", "Bank", "Noter", "Leveringsadresse", "", "Debitorkontonr.",
         "Kreditorkontonr.", "Debitorsaldo", "Kreditorsaldo", "Salg", "Køb", ""});
    const QStringList varer = udskriftKolonner(
        {"Nr.", "Navn", "Enhed", "Varegruppe", "Salgspris", "Inkl. moms", "Salgskonto", "Købspris", "Købskonto",
         "Købsvaluta", "Leverandør", "Leveringstid", "Placering", "Minimumsbeholdning", "Beholdning", "Restordre",
         "Reserveret", "Bestilt", "Sidste købsdato", "Sidste salgsdato", "Solgte enheder", "Solgt, beløb", "Noter",
         "Stregkode"});
    // Kinds 16 and 35 store their widths under the same key, so they also share this default.
    const QString journal = QStringLiteral("5,10,5,24,8,17,12,12,5");
    const QString kontoStd = QStringLiteral("10,10,10,24,12,12,12");
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {
        {0, s("KolAktivitet"), s("10,8,20,12,12,12,12"), K::Faste,
         udskriftKolonner({"Nr.", "Navn", "Type", "Start", "Slut", "Status"}), s("Aktiviteter")},
        {10, s("KolDebBilagsliste"), s("5,6,10,8,8,8,10,10,10,10,10,6"), K::Liste, {}, s("Bilagsliste")},
        {11, s("KolDebKonto"), kontoStd, K::Faste, konto, s("Debitorkonto")},
        {12, s("KolVareliste"), s("10,10,50,5,10,8"), K::Liste, {}, s("Vareliste")},
        {14, s("KolFakturaliste"), s("3,6,14,10,8,8,10,5,10,10,0,0,5,8"), K::Liste, {}, s("Bilagsliste")},
        {16, s("KolJournal"), journal, K::Liste, {}, s("Posteringsjournal")},
        {17, s("KolKartotek"), s("10,0,18,24,4,11,0,0,0,20,0,0,0,8,8,0,0,0,0,0,0,0,0,0,0,0,0"), K::Kartotek, kartotek,
         s("Kartotek")},
        {19, s("KolKontakter"), s("10,10,30,10"), K::Liste, {}, s("Kontakter")},
        {20, s("KolKontokort"), s("6,10,5,22,9,9,9,9,9,4,4"), K::Faste,
         udskriftKolonner({"Dato", "Bilag", "Tekst", "Bruttobeløb", "Moms", "Debet", "Kredit", "Saldo", "Nr.", "Sag"}),
         s("Kontokort")},
        {21, s("KolKontokort"), s("6,10,5,22,9,9,9,9,9,4,4"), K::Faste,
         udskriftKolonner({"Dato", "Bilag", "Tekst", "Bruttobeløb", "Moms", "Debet", "Kredit", "Saldo", "Nr.", "Sag"}),
         s("Kontokort")},
        {23, s("KolKontoplanEx"), s("4,6,28,5,4,8,6,6,1,9,8,8,8"), K::ListeUdenFoerste, {}, s("Kontoplan")},
        {24, s("KolKredBilagsliste"), s("10,6,10,10,10,10,10,10,10"), K::Liste, {}, s("Bilagsliste")},
        {25, s("KolKredKonto"), kontoStd, K::Faste, konto, s("Kreditorkonto")},
        {32, s("KolPrisliste"), s("10,8,32,4,0,10,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"), K::Varer, varer, s("Prisliste")},
        {33, s("KolSager"), s("10,8,20,12,12,12,12"), K::Faste,
         udskriftKolonner({"Nr.", "Navn", "Debet", "Kredit", "Saldo", "%"}), s("Sager")},
        {35, s("KolJournal"), journal, K::Liste, {}, s("Sammenhængende poster")},
        {36, s("KolVarer"), s("10,8,20,4,10,0,0,0,8,0,0,8,2,10,2,4,2,2,4,0,0,0,0,0,0"), K::Varer, varer, s("Varer")},
        {38, s("KolWebshopErrorGet"), s("5,13,8,90"), K::Liste, {}, s("Norvane Webshop")},
        {39, s("KolWebshopErrorSend"), s("5,13,8,73,15"), K::Liste, {}, s("Norvane Webshop")},
    };
}

// The card list's rows that carry the user fields' names.
constexpr int kKartotekBrugerfeltRaekker[4] = {7, 14, 18, 25};
// The item list's own columns from this one on follow the item rows.
constexpr int kVarelisteFoersteEkstra = 12;

} // namespace

const TKolonneart* FindListeudskriftsart(int art) {
    // Built on the first call and never changed afterwards, so the pointers handed out stay valid
    // while the program runs.
    static const std::vector<TKolonneart> arter = lavUdskriftsarter();
    for (const TKolonneart& a : arter)
        if (a.Art == art) return &a;
    return nullptr;
}

QStringList KolonneRaekker(const TKolonneart& art, const QStringList& listeKolonner,
                           const QStringList& brugerfelter) {
    switch (art.Kilde) {
    case TKolonnekilde::Faste:
        return art.Kolonner;
    case TKolonnekilde::Liste:
        return listeKolonner;
    case TKolonnekilde::ListeUdenFoerste:
        return listeKolonner.mid(1);
    case TKolonnekilde::Kartotek: {
        // Works on a copy, so the shared table keeps its empty places. Fewer than four names in
        // brugerfelter leave the remaining places empty.
        QStringList r = art.Kolonner;
        for (int i = 0; i < 4; ++i) {
            QString navn = i < brugerfelter.size() ? brugerfelter.at(i) : QString();
            r[kKartotekBrugerfeltRaekker[i]] = navn.remove(QLatin1Char('&'));
        }
        return r;
    }
    case TKolonnekilde::Varer:
        // A list of twelve columns or fewer adds nothing here, as mid then gives an empty list.
        return art.Kolonner + listeKolonner.mid(kVarelisteFoersteEkstra);
    }
    return art.Kolonner;
}

// Writes the layout LaesKolonnebredder reads. Margin " 8 " with the widths "12", "x" and "5" gives
// "8,12,0,5": the bad width becomes 0 but keeps its place, so the widths after it still belong to
// their own columns.
QString KolonnebredderTekst(const QString& margin, const QStringList& bredder) {
    const auto m = TryParseInteger(margin.trimmed(), -1'000'000, 1'000'000);
    // A negative margin would take characters off every line: it is stored as 0 too.
    QString ud = QString::number(m && *m > 0 ? *m : 0);
    for (const QString& b : bredder) {
        const auto n = TryParseInteger(b.trimmed(), -1'000'000, 1'000'000);
        ud += QLatin1Char(',') + QString::number(n && *n >= 1 ? *n : 0);
    }
    return ud;
}

// With margin 10, widths 8, 0 and 20 and no Mellemrum the result is 10 + 8 + 2 + 20 = 40.
int UdskriftsbreddeIalt(const TKolonneart& art, int margin, const std::vector<int>& bredder) {
    int ialt = qMax(0, margin);
    bool foerste = true;
    for (size_t k = 0; k < bredder.size(); ++k) {
        if (bredder[k] <= 0) continue;
        // The gap is looked up by the column's own index, not by how many are shown, so hiding a
        // column does not shift the gaps of those after it.
        if (!foerste) ialt += k < art.Mellemrum.size() ? art.Mellemrum[k] : 2;
        ialt += bredder[k];
        foerste = false;
    }
    return ialt;
}

// Widths only grow, so calling this row by row ends at the widest figure: a width of 5 meeting
// "1234567" becomes 7. Longer cells that are not figures leave the width alone, and surplus cells
// or widths are ignored.
void UdvidTilTal(std::vector<int>& bredder, const QStringList& celler) {
    const size_t n = qMin(bredder.size(), size_t(celler.size()));
    for (size_t k = 0; k < n; ++k) {
        const QString& c = celler.at(qsizetype(k));
        if (bredder[k] > 0 && c.size() > bredder[k] && ErTal(c)) bredder[k] = int(c.size());
    }
}

QString Streg(QChar tegn, int bredde) {
    return bredde > 0 ? QString(bredde, tegn) : QString();
}

// Date and time both come from the one value nu, so they cannot fall on either side of midnight.
QString Rapporttitel(const QString& regnskabsnavn, int bredde, double nu) {
    return VenstreHoejreTekst(regnskabsnavn, DateToStr(nu) + QLatin1Char(' ') + TimeToStr(nu), bredde);
}

} // namespace kvist

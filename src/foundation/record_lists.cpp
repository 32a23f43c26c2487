/*
 * Holds lists of document headers and design elements and compares lines and headers for sorting.
 * A line is comma text: its compare routine picks a field by the sort column, directly or through
 * a column table, and hands both keys to an integer, number or Danish text compare. Headers go
 * through a table of functions instead, some of which look up names and webshop texts by document
 * id in the texts passed in. Routines that take a direction work out the ascending result first
 * and negate it last. The final part marks the grid rows that an error text names.
 */
#include "foundation/record_lists.h"

#include <QCollator>
#include <QStringList>
#include <algorithm>
#include <QLocale>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/document_header.h"
#include "foundation/grid_cells.h"
#include "foundation/tables.h"

namespace kvist {

int KopierFakturaRecTilListe(const TFakturaRec& rec, FakturaRecListe& liste) {
    liste.push_back(rec);
    return int(liste.size() - 1);
}

int KopierDesignElementTilListe(const TDesignElement& element, DesignElementListe& liste) {
    liste.push_back(element); // QString copies share their data
    return int(liste.size() - 1);
}

void FrigivFakturaRecs(FakturaRecListe& liste) {
    // The swap hands the old storage to a temporary that is destroyed at the end of the statement;
    // clear() alone would empty the list but keep its capacity.
    FakturaRecListe().swap(liste);
}

void FrigivDesignElementer(DesignElementListe& liste) {
    DesignElementListe().swap(liste);
}

bool FindFakturaRec(qint32 id, const FakturaRecListe& liste, TFakturaRec& rec) {
    // The first match wins when an id occurs twice.
    for (const TFakturaRec& r : liste)
        if (r.Id == id) {
            rec = r;
            return true;
        }
    // The other fields of rec keep what the caller had in them, so test the result or the Id
    // before using them.
    rec.Id = 0;
    return false;
}

int DokumentArt(const TFakturaRec& rec) {
    if (rec.Fakturanr == 0 && rec.Type == 0) return 7;
    if (rec.Fakturanr == 0 && rec.Type == 2) return 11;
    return rec.Type;
}

namespace {

// Both collators are built on first use and kept for later calls, since a sort compares many
// times. The locale is fixed to Danish and does not follow the system's settings.
const QCollator& kollator(bool ignoreCase) {
    static const QCollator uden = [] {
        QCollator c(QLocale(QLocale::Danish, QLocale::Denmark));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    static const QCollator med = [] {
        QCollator c(QLocale(QLocale::Danish, QLocale::Denmark));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return ignoreCase ? uden : med;
}

template <typename T> int sammenlign(T a, T b) {
    // Two comparisons instead of a subtraction, which could overflow for 64-bit values and would
    // lose fractions of doubles: 5 and 3 give 1 - 0 = 1, 3 and 5 give 0 - 1 = -1.
    return (a > b) - (a < b);
}

int fortegn(int v) {
    return (v > 0) - (v < 0);
}

// An empty amount field sorts before 0,00.
QString beloebNoegle(const QString& felt) {
    return felt.isEmpty() ? QStringLiteral("-0,01") : felt;
}

} // namespace

int AnsiCompareText(const QString& a, const QString& b) {
    return fortegn(kollator(true).compare(a, b));
}

int AnsiCompareStr(const QString& a, const QString& b) {
    return fortegn(kollator(false).compare(a, b));
}

int SammenlignTekster(const QString& a, const QString& b, int kind, bool descending) {
    int r = 0;
    switch (kind) {
    case 1:
        r = CompareIntegerText(a, b);
        break;
    case 2:
    case 3:
        r = CompareNumberText(a, b);
        break;
    default:
        r = AnsiCompareText(a, b);
        break;
    }
    // Negating leaves 0 as 0, so under a stable sort equal keys keep their incoming order in both
    // directions.
    return descending ? -r : r;
}

int SammenlignLinjer(const QString& a, const QString& b, const TSortering& s) {
    return SammenlignTekster(HentFelt(a, s.Kolonne), HentFelt(b, s.Kolonne), s.Type, s.Faldende);
}

namespace {

// Field 14 of a card line lists the user-defined fields, each entry a comma text of the field's
// name and value.
QString brugerfeltVaerdi(const QString& line, const QString& feltnavn) {
    // Comma text is unpacked at three levels: field 14 of the line, the entries in it, then field
    // 1 of the entry. For the name Farve an entry holding Farve and Blå gives Blå; with no
    // matching entry the key is empty.
    const QStringList felter = LeesKommatekst(HentFelt(line, 14));
    for (const QString& f : felter)
        if (f.startsWith(feltnavn)) return HentFelt(f, 1);
    return QString();
}

// How a list column's key is read from its field and compared.
enum class Noegle {
    Heltal,       // CompareIntegerText
    Tekst,        // AnsiCompareText
    Tal,          // CompareNumberText
    BeloebTomFoer // CompareNumberText, an empty field before 0,00
};
// One row of a column table. The row's position is the list column, so moving a row changes what
// that column sorts by; felt is the comma-text field the key is read from.
struct Linjekolonne {
    int felt;
    Noegle noegle;
};

// The case list's columns Nr., Navn, Debet, Kredit, Saldo and %.
constexpr Linjekolonne kSagKolonner[] = {{0, Noegle::Heltal},        {1, Noegle::Tekst},
                                         {5, Noegle::BeloebTomFoer}, {6, Noegle::BeloebTomFoer},
                                         {7, Noegle::BeloebTomFoer}, {8, Noegle::BeloebTomFoer}};
// The activity list's columns Nr., Navn, Type, the two amounts and Tilstand.
constexpr Linjekolonne kAktivitetKolonner[] = {{0, Noegle::Heltal}, {1, Noegle::Tekst}, {2, Noegle::Tekst},
                                               {4, Noegle::Tal},    {5, Noegle::Tal},   {3, Noegle::Tekst}};

// N is deduced from the table, so the bounds check follows when a row is added. Example: case
// column 4 selects the row {7, BeloebTomFoer}, so field 7 of both lines is compared as an amount,
// with empty fields replaced first.
template <size_t N>
int sammenlignKolonne(const Linjekolonne (&kolonner)[N], const QString& a, const QString& b, const TSortering& s) {
    if (s.Kolonne < 0 || size_t(s.Kolonne) >= N) return 0; // a column without a key: equal
    const Linjekolonne& k = kolonner[s.Kolonne];
    const QString fa = HentFelt(a, k.felt), fb = HentFelt(b, k.felt);
    int r = 0;
    switch (k.noegle) {
    case Noegle::Heltal:
        r = CompareIntegerText(fa, fb);
        break;
    case Noegle::Tekst:
        r = AnsiCompareText(fa, fb);
        break;
    case Noegle::Tal:
        r = CompareNumberText(fa, fb);
        break;
    case Noegle::BeloebTomFoer:
        r = CompareNumberText(beloebNoegle(fa), beloebNoegle(fb));
        break;
    }
    return s.Faldende ? -r : r;
}

} // namespace

int SammenlignKortLinjer(const QString& a, const QString& b, const TSortering& s) {
    if (s.Kolonne != 14) return SammenlignLinjer(a, b, s);
    return SammenlignTekster(brugerfeltVaerdi(a, s.Feltnavn), brugerfeltVaerdi(b, s.Feltnavn), s.Type, s.Faldende);
}

int SammenlignNavne(const QString& a, const QString& b) {
    const auto navn = [](const QString& s) {
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        // A line without an equals sign is its own name; otherwise the value never takes part in
        // the compare.
        return eq < 0 ? s : s.left(eq);
    };
    return CompareIntegerText(navn(a), navn(b));
}

int SammenlignSager(const QString& a, const QString& b, const TSortering& s) {
    return sammenlignKolonne(kSagKolonner, a, b, s);
}

int SammenlignAktiviteter(const QString& a, const QString& b, const TSortering& s) {
    return sammenlignKolonne(kAktivitetKolonner, a, b, s);
}

void SorterEfterKolonne(QStringList& linjer, int kolonne, bool faldende, Linjesammenligner sammenlign) {
    // Type and Feltnavn stay at their defaults, 0 and empty, so a compare routine that depends on
    // them does not get a caller's choice here.
    TSortering s;
    s.Kolonne = kolonne;
    s.Faldende = faldende;
    // The test must be strictly below 0: the sort requires that equal lines are not reported as
    // before each other.
    std::stable_sort(linjer.begin(), linjer.end(),
                     [sammenlign, &s](const QString& a, const QString& b) { return sammenlign(a, b, s) < 0; });
}

namespace {

const HashedTextList& bilagTekster(const BilagTekster& tekster, int kind) {
    return (kind == 2 || kind == 3) ? tekster.KoebsbilagTekster : tekster.SalgsbilagTekster;
}

// The list is chosen by the header's kind, the document's entry is found by its id written in
// decimal, and nr is the field within that entry.
QString bilagTekst(const BilagTekster& tekster, const TFakturaRec& rec, int nr) {
    return HentFelt(bilagTekster(tekster, rec.Type).value(QString::number(rec.Id)), nr);
}

// Sort columns 13 and 14 of webshop orders: the order number and the card-payment mark, the
// document's texts 14 and 15.
int sammenlignWebshop(const TFakturaRec& a, const TFakturaRec& b, int tekstNr, const BilagTekster& tekster) {
    const bool wa = ErWebshopOrdre(a.Flag), wb = ErWebshopOrdre(b.Flag);
    // With two ordinary documents this gives 0 and the caller's order by id decides; with one of
    // each, the ordinary document comes first in ascending order.
    if (!wa || !wb) return sammenlign(int(wa), int(wb));
    const QString ta = bilagTekst(tekster, a, tekstNr), tb = bilagTekst(tekster, b, tekstNr);
    qint64 ia = 0, ib = 0;
    // Numeric order applies only when both texts convert, so 9 comes before 10; if either fails,
    // both are compared as text.
    if (TryStrToInt64(ta, ia) && TryStrToInt64(tb, ib)) return sammenlign(ia, ib);
    return AnsiCompareText(ta, tb);
}

double iGrundvaluta(qint64 beloeb, const TFakturaRec& rec, bool omregn) {
    // Kurs is the rate per 100 units: an amount of 1000 at a Kurs of 745 counts as 7450. The
    // result stays a double and is not rounded.
    return omregn ? double(beloeb) * rec.Kurs / 100.0 : double(beloeb);
}

// Gross amount and balance compare in the base currency when either document has a rate.
int sammenlignBeloeb(const TFakturaRec& a, const TFakturaRec& b, qint64 TFakturaRec::*felt) {
    const bool omregn = a.Kurs != 0 || b.Kurs != 0;
    return sammenlign(iGrundvaluta(a.*felt, a, omregn), iGrundvaluta(b.*felt, b, omregn));
}

// The document list's sort columns and how each compares two headers.
using Bilagsnoegle = int (*)(const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& t, int kolonne);
// Rows are found by their column number, not by position, because the numbers have gaps (11, 13,
// 14, 99). The function also receives the column, which lets columns 7 to 10 share RykkerDato.
struct Bilagskolonne {
    int kolonne;
    Bilagsnoegle noegle;
};
const Bilagskolonne kBilagKolonner[] = {
    {0, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) {
         // Compared as unsigned, so a number with its top bit set sorts after the smaller ones
         // instead of as a negative.
         return sammenlign(quint32(a.Fakturanr), quint32(b.Fakturanr));
     }},
    {1, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& t, int) {
         // Each name is looked up with its own document's kind, so a sales and a purchase document
         // read from different text lists.
         return AnsiCompareText(FakturaKortNavn(t, a.Id, a.Type), FakturaKortNavn(t, b.Id, b.Type));
     }},
    {2, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) { return sammenlign(a.Dato, b.Dato); }},
    {3, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) {
         return sammenlignBeloeb(a, b, &TFakturaRec::Brutto);
     }},
    {4, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) {
         return sammenlignBeloeb(a, b, &TFakturaRec::Saldo);
     }},
    {5, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) {
         return sammenlign(a.Forfald, b.Forfald);
     }},
    {6, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) {
         return sammenlign(a.KredFakNr, b.KredFakNr);
     }},
    {7, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int k) {
         // A document without this reminder has date 0 and so comes before the dated ones in
         // ascending order.
         return sammenlign(RykkerDato(a, k), RykkerDato(b, k));
     }},
    {8, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int k) {
         return sammenlign(RykkerDato(a, k), RykkerDato(b, k));
     }},
    {9, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int k) {
         return sammenlign(RykkerDato(a, k), RykkerDato(b, k));
     }},
    {10, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int k) {
         return sammenlign(RykkerDato(a, k), RykkerDato(b, k));
     }},
    {11, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) { return sammenlign(a.Id, b.Id); }},
    {13, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& t, int) {
         return sammenlignWebshop(a, b, 14, t);
     }},
    {14, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& t, int) {
         return sammenlignWebshop(a, b, 15, t);
     }},
    {99, [](const TFakturaRec& a, const TFakturaRec& b, const BilagTekster&, int) {
         return sammenlign(a.Konto, b.Konto);
     }},
};

} // namespace

double RykkerDato(const TFakturaRec& rec, int kolonne) {
    quint8 dage = 0;
    switch (kolonne) {
    case 7:
        dage = rec.Paamindelse;
        break;
    case 8:
        dage = rec.Rykker1;
        break;
    case 9:
        dage = rec.Rykker2;
        break;
    case 10:
        dage = rec.Inkasso;
        break;
    default:
        return 0;
    }
    // Each offset counts from the due date, not from the previous reminder: Forfald 45000 with
    // Rykker1 20 gives 45020.
    return dage == 0 ? 0.0 : rec.Forfald + dage;
}

QString FakturaKortNavn(const BilagTekster& tekster, qint32 id, int kind) {
    // Text 0 is the address as the comma text of its lines; the name is its first line. A line
    // with a blank or a comma is quoted there; an unquoted text is read up to its first comma.
    const QString adresse = HentFelt(bilagTekster(tekster, kind).value(QString::number(id)), 0);
    if (adresse.startsWith(QLatin1Char('"'))) return HentFelt(adresse, 0);
    // Without a comma the whole text is the name, blanks included, and an empty address gives an
    // empty name.
    return adresse.section(QLatin1Char(','), 0, 0);
}

int SammenlignFakturaer(const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& tekster, int kolonne,
                        bool faldende) {
    int r = 0;
    for (const Bilagskolonne& k : kBilagKolonner)
        if (k.kolonne == kolonne) {
            r = k.noegle(a, b, tekster, kolonne);
            break;
        }
    // A column not in the table leaves r at 0, so the list then sorts by document id. The id also
    // settles ties, and it is negated with the rest, so descending reverses tied documents too.
    if (r == 0) r = sammenlign(a.Id, b.Id);
    return faldende ? -r : r;
}

namespace {

// True when "Linje n" or "linje n" stands in the text as a whole number ("Linje 1" is not found in
// "Linje 12").
bool naevnerLinje(const QString& tekst, int n) {
    const QString nummer = QString::number(n);
    for (const QString& ord : {QStringLiteral("Linje "), QStringLiteral("linje ")}) {
        const QString soeg = ord + nummer;
        qsizetype fra = 0;
        while ((fra = tekst.indexOf(soeg, fra)) >= 0) {
            const qsizetype efter = fra + soeg.size();
            if (efter >= tekst.size() || !tekst.at(efter).isDigit()) return true;
            // The search goes on after a longer number: for n = 1 in "Linje 12, Linje 1" the first
            // hit is followed by 2 and skipped, and the second ends the text and counts.
            fra = efter;
        }
    }
    return false;
}

} // namespace

void MarkerFejlLinjer(const QString& fejltekst, TGridCells& gitter) {
    // Row 0 is left alone, and n serves both as grid row and as the number sought in the text, so
    // the two numberings must agree. Marks from an earlier call are not removed here.
    for (int n = 1; n < gitter.rowCount(); ++n)
        if (naevnerLinje(fejltekst, n)) gitter.setCell(0, n, QStringLiteral("*%1").arg(n));
}

} // namespace kvist

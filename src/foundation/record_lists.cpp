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
    FakturaRecListe().swap(liste);
}

void FrigivDesignElementer(DesignElementListe& liste) {
    DesignElementListe().swap(liste);
}

bool FindFakturaRec(qint32 id, const FakturaRecListe& liste, TFakturaRec& rec) {
    for (const TFakturaRec& r : liste)
        if (r.Id == id) {
            rec = r;
            return true;
        }
    rec.Id = 0;
    return false;
}

int DokumentArt(const TFakturaRec& rec) {
    const TBilagsartErklaering* art = FindBilagsart(rec.Type);
    if (rec.Fakturanr == 0 && art && art->VistSomOrdre >= 0) return art->VistSomOrdre;
    return rec.Type;
}

namespace {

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
    return descending ? -r : r;
}

int SammenlignLinjer(const QString& a, const QString& b) {
    const Globals& g = globals();
    return SammenlignTekster(HentFelt(a, g.ListeSortKolonne), HentFelt(b, g.ListeSortKolonne),
                             g.ListeSortType, g.ListeSortFaldende);
}

namespace {

// Field 14 of a card line lists the user-defined fields, each entry a comma text of the field's
// name and value.
QString brugerfeltVaerdi(const QString& line, const QString& feltnavn) {
    const QStringList felter = LeesKommatekst(HentFelt(line, 14));
    for (const QString& f : felter)
        if (f.startsWith(feltnavn)) return HentFelt(f, 1);
    return QString();
}

} // namespace

int SammenlignKortLinjer(const QString& a, const QString& b) {
    const Globals& g = globals();
    if (g.ListeSortKolonne != 14) return SammenlignLinjer(a, b);
    return SammenlignTekster(brugerfeltVaerdi(a, g.ListeSortFeltnavn),
                             brugerfeltVaerdi(b, g.ListeSortFeltnavn), g.ListeSortType, g.ListeSortFaldende);
}

int SammenlignNavne(const QString& a, const QString& b) {
    const auto navn = [](const QString& s) {
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        return eq < 0 ? s : s.left(eq);
    };
    return CompareIntegerText(navn(a), navn(b));
}

int SammenlignSager(const QString& a, const QString& b) {
    const Globals& g = globals();
    int r = 0;
    switch (g.ListeSortKolonne) {
    case 0:
        r = CompareIntegerText(HentFelt(a, 0), HentFelt(b, 0));
        break;
    case 1:
        r = AnsiCompareText(HentFelt(a, 1), HentFelt(b, 1));
        break;
    case 2:
    case 3:
    case 4:
    case 5: {
        // The list's columns Debet, Kredit, Saldo and % show fields 5 to 8.
        const int felt = g.ListeSortKolonne + 3;
        r = CompareNumberText(beloebNoegle(HentFelt(a, felt)), beloebNoegle(HentFelt(b, felt)));
        break;
    }
    default:
        r = 0;
        break;
    }
    return g.ListeSortFaldende ? -r : r;
}

int SammenlignAktiviteter(const QString& a, const QString& b) {
    const Globals& g = globals();
    int r = 0;
    switch (g.ListeSortKolonne) {
    case 0:
        r = CompareIntegerText(HentFelt(a, 0), HentFelt(b, 0));
        break;
    case 1:
        r = AnsiCompareText(HentFelt(a, 1), HentFelt(b, 1));
        break;
    case 2:
        r = AnsiCompareText(HentFelt(a, 2), HentFelt(b, 2));
        break;
    case 3:
        r = CompareNumberText(HentFelt(a, 4), HentFelt(b, 4));
        break;
    case 4:
        r = CompareNumberText(HentFelt(a, 5), HentFelt(b, 5));
        break;
    case 5:
        r = AnsiCompareText(HentFelt(a, 3), HentFelt(b, 3));
        break;
    default:
        r = 0;
        break;
    }
    return g.ListeSortFaldende ? -r : r;
}

void SorterEfterKolonne(QStringList& linjer, int kolonne, bool faldende,
                        int (*sammenlign)(const QString&, const QString&)) {
    Globals& g = globals();
    const int kolonneFoer = g.ListeSortKolonne;
    const bool faldendeFoer = g.ListeSortFaldende;
    g.ListeSortKolonne = kolonne;
    g.ListeSortFaldende = faldende;
    std::stable_sort(linjer.begin(), linjer.end(),
                     [sammenlign](const QString& a, const QString& b) { return sammenlign(a, b) < 0; });
    g.ListeSortKolonne = kolonneFoer;
    g.ListeSortFaldende = faldendeFoer;
}

namespace {

const HashedTextList& bilagTekster(const BilagTekster& tekster, int kind) {
    return (kind == 2 || kind == 3) ? tekster.KoebsbilagTekster : tekster.SalgsbilagTekster;
}

QString bilagTekst(const BilagTekster& tekster, const TFakturaRec& rec, int nr) {
    return HentFelt(bilagTekster(tekster, rec.Type).value(QString::number(rec.Id)), nr);
}

// Sort columns 13 and 14 of webshop orders: the order number and the card-payment mark, the
// document's texts 14 and 15.
int sammenlignWebshop(const TFakturaRec& a, const TFakturaRec& b, int tekstNr, const BilagTekster& tekster) {
    const bool wa = ErWebshopOrdre(a.Flag), wb = ErWebshopOrdre(b.Flag);
    if (!wa || !wb) return sammenlign(int(wa), int(wb));
    const QString ta = bilagTekst(tekster, a, tekstNr), tb = bilagTekst(tekster, b, tekstNr);
    qint64 ia = 0, ib = 0;
    if (TryStrToInt64(ta, ia) && TryStrToInt64(tb, ib)) return sammenlign(ia, ib);
    return AnsiCompareText(ta, tb);
}

double iGrundvaluta(qint64 beloeb, const TFakturaRec& rec, bool omregn) {
    return omregn ? double(beloeb) * rec.Kurs / 100.0 : double(beloeb);
}

double rykkerDato(const TFakturaRec& rec, int kolonne) {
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
    return dage == 0 ? 0.0 : rec.Forfald + dage;
}

} // namespace

double RykkerDato(const TFakturaRec& rec) {
    return rykkerDato(rec, globals().BilagSortKolonne);
}

QString FakturaKortNavn(const BilagTekster& tekster, qint32 id, int kind) {
    // Text 0 is the address as the comma text of its lines; the name is its first line. A line
    // with a blank or a comma is quoted there; an unquoted text is read up to its first comma.
    const QString adresse = HentFelt(bilagTekster(tekster, kind).value(QString::number(id)), 0);
    if (adresse.startsWith(QLatin1Char('"'))) return HentFelt(adresse, 0);
    return adresse.section(QLatin1Char(','), 0, 0);
}

int SammenlignFakturaer(const TFakturaRec& a, const TFakturaRec& b, const BilagTekster& tekster) {
    const Globals& g = globals();
    const int kolonne = g.BilagSortKolonne;
    int r = 0;
    switch (kolonne) {
    case 0:
        r = sammenlign(quint32(a.Fakturanr), quint32(b.Fakturanr));
        break;
    case 1:
        r = AnsiCompareText(FakturaKortNavn(tekster, a.Id, a.Type), FakturaKortNavn(tekster, b.Id, b.Type));
        break;
    case 2:
        r = sammenlign(a.Dato, b.Dato);
        break;
    case 3:
    case 4: {
        const bool omregn = a.Kurs != 0 || b.Kurs != 0;
        const qint64 va = kolonne == 3 ? a.Brutto : a.Saldo;
        const qint64 vb = kolonne == 3 ? b.Brutto : b.Saldo;
        r = sammenlign(iGrundvaluta(va, a, omregn), iGrundvaluta(vb, b, omregn));
        break;
    }
    case 5:
        r = sammenlign(a.Forfald, b.Forfald);
        break;
    case 6:
        r = sammenlign(a.KredFakNr, b.KredFakNr);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        r = sammenlign(rykkerDato(a, kolonne), rykkerDato(b, kolonne));
        break;
    case 11:
        r = sammenlign(a.Id, b.Id);
        break;
    case 13:
        r = sammenlignWebshop(a, b, 14, tekster);
        break;
    case 14:
        r = sammenlignWebshop(a, b, 15, tekster);
        break;
    case 99:
        r = sammenlign(a.Konto, b.Konto);
        break;
    default:
        r = 0;
        break;
    }
    if (r == 0) r = sammenlign(a.Id, b.Id);
    return g.BilagSortFaldende ? -r : r;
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
            fra = efter;
        }
    }
    return false;
}

} // namespace

void MarkerFejlLinjer(const QString& fejltekst, TGridCells& gitter) {
    for (int n = 1; n < gitter.rowCount(); ++n)
        if (naevnerLinje(fejltekst, n)) gitter.setCell(0, n, QStringLiteral("*%1").arg(n));
}

} // namespace kvist

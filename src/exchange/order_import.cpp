/*
 * Turns the rows of an import source into order lines and hands them on for the orders to be
 * created. A column mapping, one text cell per target column, says which source field fills each
 * column; OrdreImportLinjer applies it, checks amounts and dates, and gives either all rows or a
 * message about the first bad one. OpretOrdrerFraLinjer then packs the rows into nested comma text
 * for OpretOrdrer. OrdreImportVisning applies the same mapping without any checks, for display.
 * kIkkeAngivet marks a column without a source value throughout.
 */
#include "exchange/order_import.h"

#include <QRegularExpression>
#include <algorithm>

#include "documents/orders.h"
#include "exchange/exchange_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

// The source field index a mapping cell names: its whole number less one, -1 for none.
std::array<int, OrdreImportKolonner> ordreImportIndeks(const std::array<QString, OrdreImportKolonner>& kolonner) {
    // Cells count fields from 1 and QStringList from 0: a cell " 3 " is trimmed and gives index 2.
    std::array<int, OrdreImportKolonner> indeks{};
    for (int c = 0; c < OrdreImportKolonner; ++c)
        indeks[size_t(c)] = FeltnrAfTekst(kolonner[size_t(c)].trimmed()) - 1;
    return indeks;
}

// The result has OrdreImportKolonner cells however short the source row is, so callers may use
// at() with a column number. With two source fields, index 1 gives the second one, while 2 or -1
// gives the kIkkeAngivet mark.
QStringList ordreImportLinje(const QStringList& felter, const std::array<int, OrdreImportKolonner>& indeks) {
    QStringList linje;
    linje.reserve(OrdreImportKolonner);
    for (int i : indeks)
        linje << (i >= 0 && i < felter.size() ? felter.at(i) : QString(kIkkeAngivet));
    return linje;
}

// Digits with thousands points and a decimal comma; the amount reader alone would take "12a" as 12.
bool ordreImportBeloeb(const QString& tekst) {
    // Needs a digit before any comma: "1.250,50" and "12," match, ",5" and "1 250" don't. The text
    // must then also pass TryParsePris.
    static const QRegularExpression kOrdreImportTal(QStringLiteral("^[+-]?[0-9][0-9.]*(,[0-9]*)?$"));
    return kOrdreImportTal.match(tekst).hasMatch() && TryParsePris(tekst).has_value();
}

// Works on a copy, since CompleteDateText changes its argument; the row keeps the date as it was
// written.
bool ordreImportDato(const QString& tekst) {
    QString t = tekst;
    double d = 0;
    return CompleteDateText(t, Today()) && TryStrToDate(t, d);
}

} // namespace

// The position in this list is the bilagstype used elsewhere here: 0 and 1 are sales, 2 and 3
// purchases.
QStringList OrdreImportBilagstyper() {
    return {txt::SalgsordrerFakturaer(), txt::Salgskreditnotaer(), txt::KoebsordrerFakturaer(), txt::Koebskreditnotaer()};
}

// The order of the titles must follow the column order of the rows, because OrdreImportLinjer
// looks titles up by field number. The fixed names come from one comma-separated text and are cut
// by position (6, 3, then the rest), so a name added or removed there shifts those after it.
QStringList OrdreImportKolonnetitler(int bilagstype, bool vedKortnr, const QStringList& brugerfeltnavne) {
    const bool koeb = bilagstype == 2 || bilagstype == 3;
    const QStringList faste = txt::OrdreImportFasteKolonner().split(u',');
    QStringList t;
    if (vedKortnr)
        t << (koeb ? txt::OrdreImportKreditor() : txt::OrdreImportDebitor()) + txt::OrdreImportNr();
    else
        t << (koeb ? txt::KreditorkontoNr() : txt::DebitorkontoNr());
    t << faste.mid(0, 6);                                            // columns 2-7
    t << txt::OrdreImportPris() + u' ' + txt::OrdreImportUMoms();   // column 8
    t << faste.mid(6, 3);                                            // columns 9-11
    QStringList ud;
    for (const QString& s : t)
        ud << u' ' + s;
    for (int i = 1; i <= 6; ++i) {                                   // columns 12-17
        // value() gives an empty text past the end of the list, so a short or empty list falls
        // back to the numbered standard title.
        const QString navn = brugerfeltnavne.value(i - 1);
        ud << (navn.isEmpty() ? txt::Udfyld(txt::OrdreImportBrugerfelt(), {txt::Brugerfelt(), QString::number(i)})
                              : u' ' + navn);
    }
    ud << u' ' + (koeb ? txt::KreditorsBilagsNr() : txt::OrdreImportBilag() + txt::OrdreImportNr()); // column 18
    for (const QString& s : faste.mid(9))                            // columns 19-26
        ud << u' ' + s;
    return ud;
}

QStringList OrdreImportLinje(const QStringList& felter, const std::array<QString, OrdreImportKolonner>& kolonner) {
    return ordreImportLinje(felter, ordreImportIndeks(kolonner));
}

QString OrdreImportLinjer(const TImportKilde& kilde, const std::array<QString, OrdreImportKolonner>& kolonner,
                          std::vector<QStringList>& linjer) {
    // Cleared first and filled only after the last row has passed, so on an error the caller is
    // left with an empty list and never half an import.
    linjer.clear();
    const std::array<int, OrdreImportKolonner> indeks = ordreImportIndeks(kolonner);
    // The column names of the messages; the user fields play no part in them.
    const QStringList titler = OrdreImportKolonnetitler(0, true, {});
    std::vector<QStringList> ud;
    ud.reserve(size_t(kilde.Antal()));
    for (int i = 0; i < kilde.Antal(); ++i) {
        QStringList linje = ordreImportLinje(kilde.Linjer[size_t(i)], indeks);
        // Amounts are checked before dates, so a row with both wrong reports the amount. Empty
        // cells and the kIkkeAngivet mark pass unchecked. Trimming applies only to the check; the
        // stored cell keeps its blanks.
        for (int f : {int(OrdreFeltAntal), int(OrdreFeltPris), int(OrdreFeltRabat)}) {
            const QString v = linje.at(f).trimmed();
            if (!v.isEmpty() && v != QString(kIkkeAngivet) && !ordreImportBeloeb(v))
                return kilde.LinjeFejl(i, txt::Udfyld(txt::ImportBeloebUgyldigt(), {v, titler.at(f).trimmed()}));
        }
        for (int f : {int(OrdreFeltDato), int(OrdreFeltForfald)}) {
            const QString v = linje.at(f).trimmed();
            if (!v.isEmpty() && v != QString(kIkkeAngivet) && !ordreImportDato(v))
                return kilde.LinjeFejl(i, txt::Udfyld(txt::ImportDatoUgyldig(), {v, titler.at(f).trimmed()}));
        }
        ud.push_back(std::move(linje));
    }
    linjer = std::move(ud);
    return QString();
}

// Encodes twice: the cells of each row become one text, then those texts become the cells of the
// result. A reader must split the rows first and the cells afterwards.
QString OrdreImportTekst(const std::vector<QStringList>& linjer) {
    QStringList tekster;
    tekster.reserve(qsizetype(linjer.size()));
    for (const QStringList& l : linjer)
        tekster << SkrivKommatekst(l);
    return SkrivKommatekst(tekster);
}

int OpretOrdrerFraLinjer(const std::vector<QStringList>& linjer, int bilagstype, bool vedKortnr, bool etPrLinje,
                         TOrdreKontekst& k, BeskedSvarer& svarer) {
    // One row with something other than the mark in the first column is enough, and an empty cell
    // counts too. The mark in every row means that the account or card column has no source field.
    const bool kortAngivet = std::any_of(linjer.begin(), linjer.end(), [](const QStringList& l) {
        return !l.isEmpty() && l.front() != QString(kIkkeAngivet);
    });
    // Returns -1 without calling OpretOrdrer. An empty list isn't caught here and goes on to it.
    if (!linjer.empty() && !kortAngivet) return -1;
    return OpretOrdrer(OrdreImportTekst(linjer), bilagstype, etPrLinje, true, vedKortnr, k, svarer);
}

std::vector<QStringList> OrdreImportVisning(const TImportKilde& kilde,
                                            const std::array<QString, OrdreImportKolonner>& kolonner, int graense) {
    std::vector<QStringList> raekker;
    // Shows at most graense rows: 200 source rows with a limit of 50 give 50. A negative limit
    // gives none, which is why reserve below is held at 0 or more.
    const int n = std::min(kilde.Antal(), graense);
    raekker.reserve(size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
        QStringList r;
        // KildeVaerdi gets the field number itself, counted from 1, and not the index less one
        // that ordreImportIndeks makes.
        for (const QString& celle : kolonner)
            r << KildeVaerdi(kilde.Linjer[size_t(i)], FeltnrAfTekst(celle.trimmed()));
        raekker.push_back(std::move(r));
    }
    return raekker;
}

} // namespace kvist

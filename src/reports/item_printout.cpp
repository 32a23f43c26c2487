/*
 * Turns item records into fixed-pitch text: a header block, one line per item and a closing rule.
 * The kind of printout picks the stored widths and their defaults, and those widths decide which
 * columns appear, how long the rules are and how each cell is fitted. Captions, widths and cells
 * are matched by position alone, the fixed columns first and then one per currency, so the three
 * orders must be changed together. Header and body go to separate lists, which are appended to and
 * not cleared.
 */
#include "reports/item_printout.h"

#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "reports/printout_columns.h"
#include "cards_items/cards_texts.h"

namespace kvist {

namespace {

// Width entries from this index on belong to the currency columns.
constexpr int kVareudskriftFaste = 24;
enum VareudskriftJustering { kVuVenstre = 0, kVuHoejre = 1, kVuMidte = 2 };

const char* const kVareudskriftTitler[kVareudskriftFaste] = {
    "Nr.", "Navn", "Enhed", "Varegruppe", "Salgspris", "Inkl. moms", "Salgskonto", "Købspris", "Købskonto",
    "Købsvaluta", "Leverandør", "Leveringstid", "Placering", "Minimumsbeholdning", "Beholdning", "Restordre",
    "Reserveret", "Bestilt", "Sidste købsdato", "Sidste salgsdato", "Solgte enheder", "Solgt, beløb", "Noter",
    "Stregkode"};

// The entries follow the caption order. The fifth and sixth tell the two lists apart: 10,0 here
// prints the plain sales price, while 0,10 in the price list prints the one with VAT.
const char* const kVarelisteStandard = "10,8,20,4,10,0,0,0,8,0,0,8,2,10,2,4,2,2,4,0,0,0,0,0,0";
const char* const kPrislisteStandard = "10,8,32,4,0,10,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// The sales price with the VAT of its account: øre × (1 + rate / 1,000,000), halves away from
// zero. No whole account number: the price as it stands; no price: nothing.
QString prisInklMoms(const QStringList& f, const TVareudskriftKilde& k) {
    // A blank price and one that does not parse both end as an empty cell, not as 0.
    const std::optional<qint64> pris =
        f.at(3).trimmed().isEmpty() ? std::nullopt : TryParseAmount(f.at(3));
    if (!pris) return QString();
    const std::optional<qint64> konto = TryParseInteger(f.at(4));
    if (!konto || !k.Momssats) return FormatAmount(*pris);
    const qint64 sats = k.Momssats(*konto);
    // The product is taken in 128 bits because a large price times a factor above a million can
    // pass 64 bits. With 10000 øre and a rate of 250,000 the result is 12500; 2 øre gives 2.5 and
    // so 3, and -2 gives -3, since the rounding is done on the absolute value.
    const __int128 n = static_cast<__int128>(*pris) * (1'000'000 + sats);
    const __int128 a = n < 0 ? -n : n;
    const qint64 afrundet = static_cast<qint64>((a + 500'000) / 1'000'000);
    return FormatAmount(n < 0 ? -afrundet : afrundet);
}

QString varedato(const QString& felt) {
    return felt.isEmpty() ? QString() : SerialToDateText(felt);
}

// Builds one body line. Fields are read with at() up to index 26, so Varepostfelter must give at
// least 27 of them even for a short record.
QString vareudskriftLinje(const QString& linje, const std::vector<int>& b, const TVareudskriftKilde& k) {
    const QStringList f = Varepostfelter(linje);
    QString beholdning, restordre;
    // One stock figure feeds two columns: 5 gives stock 5 and back order 0, -3 gives stock 0 and
    // back order 3. Text that is not a number leaves both cells empty.
    if (const std::optional<double> lager = [&]() -> std::optional<double> {
            double x = 0;
            if (!TryStrToFloat(f.at(15), x)) return std::nullopt;
            return x;
        }()) {
        beholdning = *lager >= 0 ? f.at(15) : QStringLiteral("0");
        restordre = *lager >= 0 ? QStringLiteral("0") : FloatToStr(-*lager);
    }
    QString noter;
    if (!f.at(22).isEmpty())
        for (const QString& l : LeesKommatekst(f.at(22)))
            noter += l + u' ';
    // Listed in caption order, which is not the record's field order: the fourth column, for
    // instance, reads field 8. A cell moved here needs its caption and default widths moved too.
    const std::pair<QString, int> celler[kVareudskriftFaste] = {
        {f.at(0), kVuVenstre},  {f.at(1), kVuVenstre},  {f.at(2), kVuVenstre},  {f.at(8), kVuVenstre},
        {f.at(3), kVuHoejre},   {prisInklMoms(f, k), kVuHoejre},               {f.at(4), kVuHoejre},
        {f.at(6), kVuHoejre},   {f.at(7), kVuHoejre},   {f.at(13), kVuVenstre}, {f.at(10), kVuHoejre},
        {f.at(11), kVuHoejre},  {f.at(9), kVuVenstre},  {f.at(12), kVuHoejre},  {beholdning, kVuHoejre},
        {restordre, kVuHoejre}, {f.at(16), kVuHoejre},  {f.at(17), kVuHoejre},  {varedato(f.at(18)), kVuHoejre},
        {varedato(f.at(19)), kVuHoejre},               {f.at(20), kVuHoejre},  {f.at(21), kVuHoejre},
        {noter, kVuHoejre},     {f.at(26), kVuHoejre}};
    QString ud;
    for (int i = 0; i < kVareudskriftFaste; ++i) {
        const int w = b[size_t(i)];
        if (w <= 0) continue;
        ud += TilpasTekst(celler[i].first, w, celler[i].second, {}, u' ') + QStringLiteral("  ");
    }
    // The prices in other currencies, under the list's column of each currency.
    if (!f.at(14).isEmpty()) {
        QString valuta;
        // Field 14 is comma text within comma text: each outer element is a row with the currency
        // caption first and the price second.
        const QList<QStringList> raekker = [&] {
            QList<QStringList> r;
            for (const QString& raekke : LeesKommatekst(f.at(14)))
                r.append(LeesKommatekst(raekke));
            return r;
        }();
        for (int c = 0; c < k.Valutakolonner.size(); ++c) {
            const QString& titel = k.Valutakolonner.at(c);
            const int w = b[size_t(kVareudskriftFaste + c)];
            if (w <= 0 || !f.at(14).contains(titel + u',')) continue;
            QString pris;
            // The first row with the caption wins. value() gives an empty string for a row that is
            // too short, where at() would be out of range.
            for (const QStringList& r : raekker)
                if (r.value(0) == titel) {
                    pris = r.value(1);
                    break;
                }
            valuta += TilpasTekst(pris, w, kVuHoejre, {}, u' ') + QStringLiteral("  ");
        }
        if (!valuta.trimmed().isEmpty()) ud += valuta;
    }
    // Drops the separator after the last cell, so that a line with its last column printed is as
    // long as the rules.
    ud.chop(2);
    return ud;
}

} // namespace

QStringList Vareudskriftkolonner() {
    QStringList t;
    for (const char* titel : kVareudskriftTitler)
        t << QString::fromUtf8(titel);
    return t;
}

void OpbygVareudskrift(QStringList& linjer, QStringList& hoved, int art, const TVareudskriftKilde& kilde,
                       double nu) {
    const bool prisliste = art == ArtPrisliste;
    const int antal = kVareudskriftFaste + int(kilde.Valutakolonner.size());
    const TKolonnebredder kb =
        LaesKolonnebredder(kilde.Indstillinger, prisliste ? QStringLiteral("KolPrisliste") : QStringLiteral("KolVarer"),
                           QString::fromLatin1(prisliste ? kPrislisteStandard : kVarelisteStandard), antal);
    const std::vector<int>& b = kb.Bredder;
    // Starts at -2 because n columns have only n - 1 separators: widths 10 and 8 give -2 + 12 + 10
    // = 20.
    int w = -2;
    for (int x : b)
        if (x > 0) w += x + 2;

    hoved.append(Streg(TegnStreg, w));
    hoved.append(Rapporttitel(kilde.Regnskabsnavn, w, nu));
    hoved.append(TilpasTekst(prisliste ? QStringLiteral("Prisliste") : QStringLiteral("Varer"), w, kVuMidte, {}, u' '));
    hoved.append(TilpasTekst(MarkeringTekst(int(kilde.Linjer.size()), int(kilde.Valgte.size())) +
                                 txt::IGruppen() + kilde.Listetitel,
                             w, kVuMidte, {}, u' '));
    hoved.append(QString());
    hoved.append(Streg(TegnStreg, w));
    QStringList titler = Vareudskriftkolonner();
    titler += kilde.Valutakolonner;
    QString kolonner;
    for (int i = 0; i < antal; ++i)
        if (b[size_t(i)] > 0) kolonner += TilpasTekst(titler.at(i), b[size_t(i)], kVuMidte, {}, u' ') + QStringLiteral("  ");
    hoved.append(kolonner);
    hoved.append(Streg(TegnStreg, w));

    for (const QString& l : kilde.Valgte.isEmpty() ? kilde.Linjer : kilde.Valgte)
        linjer.append(vareudskriftLinje(l, b, kilde));
    linjer.append(Streg(TegnStreg, w));
}

} // namespace kvist

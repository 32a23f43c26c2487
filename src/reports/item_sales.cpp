/*
 * Adds up quantities and amounts sold in a period from the sales documents, per item or per chosen
 * customer, and writes them as comma text or as a fixed-pitch report. The customers are settled
 * first, since they decide both which documents count and which rows are shown. Each matching
 * document line is added to its item, to its customer if there is one, and to the totals in the
 * same step, so the rows and the totals agree. The builder at the end ties these steps together
 * for the report window.
 */
#include "reports/item_sales.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "foundation/texts.h"
#include "reports/card_item_reports_texts.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch_texts.h"

namespace kvist {

namespace {

constexpr int kVaresalgKolonner = 4; // number, name, quantity, amount
// Zero-based positions of the fields read from one line of a sales document.
constexpr int kVaresalgLinjeVarenr = 0;
constexpr int kVaresalgLinjeAntal = 3;
constexpr int kVaresalgLinjeNetto = 8;

// One row of the result, an item or a customer. Noegle is the item number or the debtor number;
// amounts are whole numbers, so their sums are exact, while quantities may have fractions.
struct TVaresalgRaekke {
    QString Noegle;
    QString Navn;
    double Antal = 0;
    qint64 Beloeb = 0;
};

// The widths of the columns whose width is above 0, joined by two blanks.
QString varesalgRaekke(const std::vector<int>& bredder, const QStringList& celler, const int* justering) {
    QString ud;
    bool foerste = true;
    for (int k = 0; k < kVaresalgKolonner; ++k) {
        if (bredder[size_t(k)] <= 0) continue;
        // The separator goes before each printed column but the first, so hidden columns leave no
        // stray blanks at either end.
        if (!foerste) ud += QStringLiteral("  ");
        foerste = false;
        ud += TilpasTekst(celler.at(k), bredder[size_t(k)], justering[k], {}, u' ');
    }
    return ud;
}

} // namespace

// Settles the customer choice. Cards from ValgteKort give customer rows; otherwise two or more
// marked cards narrow the sales but keep item rows. Kunder holds positions in the card list as
// text, not debtor numbers, and an empty list means no customer filter.
TVaresalgskunder VaelgVaresalgskunder(const TVaresalgKilde& kilde) {
    TVaresalgskunder k;
    const QStringList valgte = kilde.ValgteKort ? kilde.ValgteKort() : QStringList();
    if (!valgte.isEmpty()) {
        k.Kunder = valgte;
        k.Kundevisning = true;
        return k;
    }
    if (kilde.MarkeredeKort.size() >= 2 && kilde.KortListe) {
        // Positions outside the card list and cards without a debtor number are passed over.
        for (const int i : kilde.MarkeredeKort)
            if (i >= 0 && i < kilde.KortListe->size() && !KortFelter(kilde.KortListe->at(i))[KfDebitornr].isEmpty())
                k.Kunder << QString::number(i);
    }
    return k;
}

void OpbygVaresalg(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TVaresalgKilde& kilde,
                   const TVaresalgskunder& kunder, const TRapportValg& valg) {
    // The item rows, and in customer mode one row per chosen customer.
    std::vector<TVaresalgRaekke> varer;
    // Maps an item number to its place in varer. The first line with a number makes the row;
    // repeats are skipped so that a sale is not split over two rows.
    QHash<QString, size_t> vareIndeks;
    varer.reserve(size_t(kilde.Varelinjer.size()));
    for (const QString& linje : kilde.Varelinjer) {
        const QString nr = HentFoersteFelt(linje);
        if (vareIndeks.contains(nr)) continue;
        vareIndeks.insert(nr, varer.size());
        varer.push_back({nr, HentFelt(linje, 1), 0, 0});
    }
    std::vector<TVaresalgRaekke> kunderaekker;
    QHash<QString, size_t> kundeIndeks; // debtor number -> customer row
    static const QStringList ingenKort;
    const QStringList& kortListe = kilde.KortListe ? *kilde.KortListe : ingenKort;
    // Positions are checked again because the list may come straight from ValgteKort. When two
    // cards share a debtor number, both get a row but the sales go to the first.
    for (const QString& pos : kunder.Kunder) {
        bool ok = false;
        const int i = pos.toInt(&ok);
        if (!ok || i < 0 || i >= kortListe.size()) continue;
        const QStringList f = KortFelter(kortListe.at(i));
        if (!kundeIndeks.contains(f[KfDebitornr])) kundeIndeks.insert(f[KfDebitornr], kunderaekker.size());
        kunderaekker.push_back({f[KfDebitornr], f[KfNavn], 0, 0});
    }

    double totalAntal = 0;
    qint64 totalBeloeb = 0;
    if (kilde.Salgsbilag && !varer.empty()) {
        // Sales before the start of the accounts are not counted, even when the chosen period
        // begins earlier.
        const double fra = std::max(valg.FraDato, kilde.RegnskabStart);
        TFakturalinjeLaeser laeser(kilde.Mappe);
        for (const TFakturaRec& r : *kilde.Salgsbilag) {
            if (r.Fakturanr == 0) continue;
            // The time of day is dropped, so a document dated 45000.6 still counts when the period
            // ends on 45000.
            const double dag = std::floor(r.Dato);
            if (dag < fra || dag > valg.TilDato) continue;
            TVaresalgRaekke* kunde = nullptr;
            // The test is on the chosen list and not on the rows found: if none of the chosen
            // positions was valid, no document counts, instead of all of them. The pointer stays
            // valid because kunderaekker no longer grows.
            if (!kunder.Kunder.isEmpty()) {
                const auto it = kundeIndeks.constFind(QString::number(r.Konto));
                if (it == kundeIndeks.constEnd()) continue;
                kunde = &kunderaekker[*it];
            }
            const QString tekst = laeser.Hent(r.Id, 0);
            if (tekst.isEmpty()) continue;
            const bool kreditnota = r.erArt(Bilagsart::Salgskreditnota);
            // A rate never set would zero every amount: the document is then in the base currency.
            const long double kurs = r.Kurs > 0 ? r.Kurs : 100.0;
            // The text is comma text in two levels, the document's lines and then each line's
            // fields. Lines for items outside Varelinjer are left out of the totals as well.
            for (const QString& linje : LeesKommatekst(tekst)) {
                const QStringList f = LeesKommatekst(linje);
                const auto vare = vareIndeks.constFind(f.value(kVaresalgLinjeVarenr));
                if (vare == vareIndeks.constEnd()) continue;
                TVaresalgRaekke& v = varer[*vare];
                double q = 0;
                // A quantity that does not parse adds nothing, but the line's amount below is
                // still counted.
                if (TryStrToFloat(f.value(kVaresalgLinjeAntal), q)) {
                    if (kreditnota) q = -q;
                    v.Antal += q;
                    totalAntal += q;
                    if (kunde) kunde->Antal += q;
                }
                // The rate is per 100 units of the currency: 10000 at rate 745.5 becomes 74550.
                // Rounding is done line by line, before adding, so item rows, customer rows and
                // the total are sums of the same whole numbers.
                qint64 a = RoundHalfAway(StrToInt64Lenient(f.value(kVaresalgLinjeNetto)) * kurs / 100.0L);
                if (kreditnota) a = -a;
                v.Beloeb += a;
                totalBeloeb += a;
                if (kunde) kunde->Beloeb += a;
            }
        }
    }
    const std::vector<TVaresalgRaekke>& raekker = kunder.Kundevisning ? kunderaekker : varer;
    const QStringList titler = kunder.Kundevisning
                                   ? QStringList{txt::DebitorkontoNr(), txt::VaresalgDebitor(), txt::Antal(),
                                                 txt::Beloeb()}
                                   : QStringList{txt::VareNr(), txt::Navn(), txt::Antal(), txt::Beloeb()};
    // Comma-separated output takes the rows whatever their quantity and returns before widths are
    // read, so hidden columns are still written.
    if (kommasepareret) {
        hoved << SkrivKommatekst(titler + QStringList{txt::IAlt()});
        linjer.reserve(linjer.size() + qsizetype(raekker.size()) + 1);
        for (const TVaresalgRaekke& r : raekker)
            linjer << SkrivKommatekst({r.Noegle, r.Navn, FloatToStr(r.Antal), FormatAmount(r.Beloeb)});
        linjer << SkrivKommatekst({QString(), txt::IAlt(), FloatToStr(totalAntal), FormatAmount(totalBeloeb)});
        return;
    }

    const TKolonnebredder kb =
        LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(KolVaresalgNoegle),
                           QString::fromLatin1(KolVaresalgStandard), kVaresalgKolonner);
    int w = -2;
    for (const int b : kb.Bredder)
        if (b > 0) w += b + 2;
    // With every column hidden the sum is still -2, which is no usable width for the rules and
    // titles below.
    w = qMax(w, 0);
    const QString streg = Streg(TegnStreg, w);
    const QString note =
        kunder.Kunder.isEmpty()
            ? QString()
            : QStringLiteral("(%1 %2 %3)")
                  .arg(QString::number(kunder.Kunder.size()), txt::SaldoMarkerede(), txt::VaresalgDebitorerOrd().toLower());
    QString venstre;
    // Two or more marked items take precedence over AlleVarer; with neither, the heading names the
    // item group. The customer note ends each of the three forms and is empty without a filter.
    if (kilde.AntalMarkeredeVarer >= 2)
        venstre = txt::Udfyld(QStringLiteral("%d %s %s %s"), {QString::number(kilde.AntalMarkeredeVarer),
                                                              txt::SaldoMarkerede(), txt::VaresalgVarer(), note});
    else if (kilde.AlleVarer)
        venstre = txt::Udfyld(QStringLiteral("%s %s %s"),
                              {txt::VaresalgAlle(), txt::VaresalgVarerOrd().toLower(), note});
    else
        venstre = txt::Udfyld(QStringLiteral("%s %s %s"), {txt::VaresalgVaregruppen(), kilde.Varegruppe, note});
    const QString periode =
        txt::Udfyld(QStringLiteral("%s: %s - %s"), {txt::VaresalgPeriode(), DateToStr(valg.FraDato), DateToStr(valg.TilDato)});
    // A Nu of 0 or less means the current time; a set value fixes the time in the heading.
    hoved << streg << Rapporttitel(kilde.Regnskabsnavn, w, kilde.Nu > 0 ? kilde.Nu : Now())
          << TilpasTekst(txt::TitelVaresalg().toUpper(), w, 2, {}, u' ') << QString()
          << VenstreHoejreTekst(venstre, periode, w) << streg;
    // Alignment codes per column: 0 left, 1 right, 2 centred. Captions are centred, while in the
    // rows only the name is left-aligned.
    static constexpr int centreret[kVaresalgKolonner] = {2, 2, 2, 2};
    static constexpr int justering[kVaresalgKolonner] = {1, 0, 1, 1};
    hoved << varesalgRaekke(kb.Bredder, titler, centreret) << Streg(TegnPrikker, w);
    linjer.reserve(linjer.size() + qsizetype(raekker.size()) + 2);
    for (const TVaresalgRaekke& r : raekker) {
        // Empty is judged by quantity alone: 2 sold and 2 credited leave 0, and the row is hidden
        // unless VisTomme is set. The totals are already summed and do not change.
        if (!valg.VisTomme && r.Antal == 0) continue;
        linjer << varesalgRaekke(kb.Bredder, {r.Noegle, r.Navn, FloatToStr(r.Antal), FormatAmount(r.Beloeb)},
                                 justering);
    }
    linjer << streg
           << varesalgRaekke(kb.Bredder, {QString(), txt::IAlt(), FloatToStr(totalAntal), FormatAmount(totalBeloeb)},
                             justering);
}

// The source is captured by value, so the builder can be called after the caller's copy is gone,
// but what its pointers refer to must live as long as the builder. Customers are chosen anew at
// each build, so a changed ValgteKort answer takes effect the next time.
RapportByggerFn VaresalgBygger(const TVaresalgKilde& kilde) {
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        OpbygVaresalg(linjer, hoved, kommasepareret, kilde, VaelgVaresalgskunder(kilde), valg);
    };
}

} // namespace kvist

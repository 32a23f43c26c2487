/*
 * Turns open documents into aged debtor and creditor lists and card lines into a balance list,
 * each as comma text or as a fixed-pitch printout. For the aged lists Aldersfordeling does all the
 * arithmetic and opbygAldersfordeling lays out its entries, while the balance list sums and lays
 * out in one method. Both printouts collect their cells first, widen the columns to the figures,
 * and then derive the line length that the titles and rules are made to. That order has to be
 * kept, or the header would not fit the rows. The builder functions wrap these methods so that a
 * report can be built again with other choices.
 */
#include "reports/aged_lists.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "reports/card_item_reports_texts.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch_texts.h"

namespace kvist {

namespace {

constexpr int kAldersKolonner = 7;     // number, name, intervals 0 to 3, total
constexpr int kSaldolisteKolonner = 8; // name, number, balances, sales, purchases, address, postal code
const QString kAldersAdskiller = QStringLiteral("  ");

// The first card of the list holding each debtor or creditor number (field 19, else field 20 of
// the same card), as FindKortVedDebKredNr finds it, for every number at once.
struct TAldersKortopslag {
    // Card number text to position in the card list. The text must match exactly: a lookup made
    // with QString::number finds "120" but not "0120".
    QHash<QString, int> indeks;
    explicit TAldersKortopslag(const QStringList& kortListe) {
        indeks.reserve(kortListe.size());
        for (qsizetype i = 0; i < kortListe.size(); ++i) {
            const QStringList f = KortFelter(kortListe[i]);
            // Both fields share one table and the first card to bring a number keeps it. If card 0
            // has creditor number 500 and card 3 has debtor number 500, a lookup of 500 gives 0 in
            // either list.
            for (const int felt : {int(KfDebitornr), int(KfKreditornr)})
                if (!f[felt].isEmpty() && !indeks.contains(f[felt])) indeks.insert(f[felt], int(i));
        }
    }
};

// The default text holds eight numbers for seven columns, because the left margin comes before the
// widths.
TKolonnebredder aldersBredder(int art, const TRegIni* indstillinger) {
    const char* noegle = art == ArtDebitorAlder ? KolAlderDebNoegle : KolAlderKredNoegle;
    return LaesKolonnebredder(indstillinger, QString::fromLatin1(noegle), QString::fromLatin1(KolAlderStandard),
                              kAldersKolonner);
}

// Cells of the columns whose width is above 0, joined by two blanks.
QString aldersRaekke(const std::vector<int>& bredder, const QStringList& celler, const std::vector<int>& justering) {
    QString ud;
    bool foerste = true;
    for (size_t k = 0; k < bredder.size(); ++k) {
        // A hidden column drops its separator too, so the blanks between the columns that remain
        // stay at two.
        if (bredder[k] <= 0) continue;
        if (!foerste) ud += kAldersAdskiller;
        foerste = false;
        ud += TilpasTekst(celler.at(qsizetype(k)), bredder[k], justering[k], {}, u' ');
    }
    return ud;
}

// Lays out one aged list, where t is the last due date that still belongs to interval 0. The
// debtor and creditor lists differ in the t they pass, the title and the key of the widths. Lines
// are appended to linjer and hoved; what these already hold is kept.
void opbygAldersfordeling(QStringList& linjer, QStringList& hoved, bool kommasepareret, int art, const QString& titel,
                          const TAldersKilde& kilde, bool akkumuleret, int interval, double t) {
    static const TFakturaListe ingenBilag;
    static const QStringList ingenKort;
    // A missing list counts as an empty one. The entries still include the totals entry then, so
    // poster[0] can be read in every case.
    const TFakturaListe& bilag = kilde.Bilag ? *kilde.Bilag : ingenBilag;
    const QStringList& kort = kilde.KortListe ? *kilde.KortListe : ingenKort;
    const std::vector<TAldersPost> poster =
        Aldersfordeling(bilag, kort, kilde.Basisvaluta, akkumuleret, interval, t);

    // A number without a card gets a text that names the number itself, since its card number
    // column can show no more than 0.
    auto navn = [&](const TAldersPost& p) {
        if (p.Kortindeks < 0 || p.Kortindeks >= kort.size())
            return txt::Udfyld(txt::AlderIkkeFundetMoenster(),
                               {txt::AlderIkkeFundet(), txt::KontoNr(), QString::number(p.Nr)});
        return HentFelt(kort[p.Kortindeks], 1);
    };
    auto beloeb = [](const TAldersPost& p) {
        return QStringList{FormatAmount(p.Interval[0]), FormatAmount(p.Interval[1]), FormatAmount(p.Interval[2]),
                           FormatAmount(p.Interval[3]), FormatAmount(p.Total)};
    };

    if (kommasepareret) {
        hoved << SkrivKommatekst({txt::Navn(), txt::Nr(), DateToStr(t), DateToStr(t + interval),
                                  DateToStr(t + 2.0 * interval), DateToStr(t + 3.0 * interval), txt::IAlt()});
        linjer.reserve(linjer.size() + qsizetype(poster.size()));
        // Entry 0 is the totals entry; it is skipped here and written after the rows.
        for (size_t i = 1; i < poster.size(); ++i)
            linjer << SkrivKommatekst(QStringList{navn(poster[i]), QString::number(poster[i].Kortnr)} + beloeb(poster[i]));
        linjer << SkrivKommatekst(QStringList{QString(), txt::IAlt()} + beloeb(poster[0]));
        return;
    }

    const TKolonnebredder kb = aldersBredder(art, kilde.Indstillinger);
    // The rows' cells (name first), then the totals line's (the number's place first).
    QList<QStringList> raekker;
    raekker.reserve(qsizetype(poster.size()));
    for (size_t i = 1; i < poster.size(); ++i)
        raekker << QStringList{navn(poster[i]), QString::number(poster[i].Kortnr)} + beloeb(poster[i]);
    const QStringList total = QStringList{QString(), txt::IAlt()} + beloeb(poster[0]);
    // A figure wider than its column widens the column for the whole printout (the list's order:
    // number, name, the intervals and the total).
    std::vector<int> w = kb.Bredder;
    // The widths start with number and name but the rows with name and number, so the first two
    // cells are swapped before they are measured. The totals cells already follow the order of the
    // widths.
    for (const QStringList& r : std::as_const(raekker))
        UdvidTilTal(w, QStringList{r.at(1), r.at(0)} + r.mid(2));
    UdvidTilTal(w, total);
    // The name column is shown first, although its width is the second of the list.
    const std::vector<int> bredder = {w[1], w[0], w[2], w[3], w[4], w[5], w[6]};
    // Each further visible column adds its width and the two blanks before it. The default widths
    // 10, 24 and five times 12 give 10 + 26 + 5 x 14 = 106, provided no figure has widened a
    // column.
    int l = w[0];
    for (int k = 1; k < kAldersKolonner; ++k)
        if (w[size_t(k)] > 0) l += w[size_t(k)] + 2;
    const QString streg = Streg(TegnStreg, l);
    QString undertitel = txt::AlderForfaldneBeloeb();
    if (akkumuleret) undertitel += QStringLiteral(", ") + txt::AlderAkkumuleret();
    hoved << streg << Rapporttitel(kilde.Regnskabsnavn, l, kilde.Nu > 0 ? kilde.Nu : Now())
          << TilpasTekst(titel.toUpper(), l, 2, {}, u' ') << QString() << TilpasTekst(undertitel, l, 2, {}, u' ')
          << streg;
    // Justification 2 centres a cell, 1 sets it to the right and 0 to the left.
    const std::vector<int> centreret(kAldersKolonner, 2);
    hoved << aldersRaekke(bredder,
                          {txt::Navn(), txt::Nr(), DateToStr(t), DateToStr(t + interval),
                           DateToStr(t + 2.0 * interval), txt::AlderSenere(), txt::Total()},
                          centreret)
          << Streg(TegnPrikker, l);

    const std::vector<int> justering = {0, 1, 1, 1, 1, 1, 1};
    linjer.reserve(linjer.size() + raekker.size() + 2);
    for (const QStringList& r : std::as_const(raekker))
        linjer << aldersRaekke(bredder, r, justering);
    // The totals line has the number's blanks first, then "I alt" in the name's width.
    linjer << streg << aldersRaekke(w, total, {1, 0, 1, 1, 1, 1, 1});
}

} // namespace

// Goes through the documents once, adding each amount both to the entry of its number and to the
// totals in entry 0. Sorting and accumulating come afterwards, when the sums are complete.
std::vector<TAldersPost> Aldersfordeling(const TFakturaListe& bilag, const QStringList& kortListe,
                                         const QString& basisvaluta, bool akkumuleret, int interval, double t) {
    std::vector<TAldersPost> poster(1);
    std::vector<size_t> orden; // first met, for the numbers that share a place
    // Holds positions in poster rather than pointers, because push_back may move the entries. The
    // positions are valid until the sort below, after which the table must not be used.
    QHash<quint32, size_t> perNr;
    const TAldersKortopslag opslag(kortListe);
    const QString basis = basisvaluta.trimmed();
    const double b = interval;
    for (const TFakturaRec& r : bilag) {
        if (r.Fakturanr == 0 || r.Saldo == 0) continue;
        const QString valuta = r.Valuta.trimmed();
        // A document without a currency is in the base currency: its rate may never have been set.
        qint64 a = valuta.isEmpty() || valuta.compare(basis, Qt::CaseInsensitive) == 0
                       ? r.Saldo
                       : RoundHalfAway(static_cast<long double>(r.Saldo) * r.Kurs / 100.0L);
        // The sign is turned after the conversion, so a credit note lowers both its interval and
        // the totals.
        if (r.erKreditnota()) a = -a;
        // Each limit belongs to the earlier interval. With an interval of 30 days, a document due
        // on t + 30 falls in interval 1, one due on t + 31 in interval 2 and one due on t + 61 in
        // interval 3.
        const int i = r.Forfald <= t ? 0 : r.Forfald <= t + b ? 1 : r.Forfald <= t + 2 * b ? 2 : 3;
        auto it = perNr.find(r.Konto);
        if (it == perNr.end()) {
            TAldersPost p;
            p.Nr = r.Konto;
            // The position -1 marks a number that no card holds; its card number then stays 0.
            p.Kortindeks = opslag.indeks.value(QString::number(r.Konto), -1);
            if (p.Kortindeks >= 0)
                p.Kortnr = static_cast<quint32>(StrToInt64Lenient(HentFoersteFelt(kortListe[p.Kortindeks])));
            it = perNr.insert(r.Konto, poster.size());
            poster.push_back(p);
        }
        // The reference is taken after the push_back above, which could have left an earlier one
        // dangling.
        TAldersPost& p = poster[*it];
        p.Interval[i] += a;
        p.Total += a;
        poster[0].Interval[i] += a;
        poster[0].Total += a;
    }
    // Card-list order; numbers without a card after them, each group in the order met.
    std::stable_sort(poster.begin() + 1, poster.end(), [](const TAldersPost& x, const TAldersPost& y) {
        const int kx = x.Kortindeks < 0 ? std::numeric_limits<int>::max() : x.Kortindeks;
        const int ky = y.Kortindeks < 0 ? std::numeric_limits<int>::max() : y.Kortindeks;
        return kx < ky;
    });
    // Interval 2 adds the interval 1 that has just been accumulated, so the order of the two lines
    // matters. Amounts of 100, 50, 20 and 5 become 100, 150, 170 and 5, while the total stays 175.
    // The totals entry goes through the same step.
    if (akkumuleret)
        for (TAldersPost& p : poster) {
            p.Interval[1] += p.Interval[0];
            p.Interval[2] += p.Interval[1];
        }
    return poster;
}

void OpbygDebitorAlder(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TAldersKilde& kilde,
                       const TRapportValg& valg) {
    // With the window's date on day 100 and an interval of 30, t is day 40 and the limits are days
    // 40, 70 and 100. What falls due after the window's date therefore lands in the last interval.
    opbygAldersfordeling(linjer, hoved, kommasepareret, ArtDebitorAlder, txt::TitelDebitorlisteAldersfordelt(), kilde,
                         valg.Akkumuleret, valg.Interval, valg.Dato - 2.0 * valg.Interval);
}

void OpbygKreditorAlder(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TAldersKilde& kilde,
                        const TRapportValg& valg) {
    // Here the same date and interval give limits on days 100, 130 and 160, so everything due by
    // the window's date is in the first interval.
    opbygAldersfordeling(linjer, hoved, kommasepareret, ArtKreditorAlder, txt::TitelKreditorlisteAldersfordelt(), kilde,
                         valg.Akkumuleret, valg.Interval, valg.Dato);
}

RapportByggerFn DebitorAlderBygger(const TAldersKilde& kilde) {
    // The source is copied but its lists are pointers, so each build reads the documents and cards
    // as they are at that moment. Both lists must live as long as the function does.
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        OpbygDebitorAlder(linjer, hoved, kommasepareret, kilde, valg);
    };
}

RapportByggerFn KreditorAlderBygger(const TAldersKilde& kilde) {
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        OpbygKreditorAlder(linjer, hoved, kommasepareret, kilde, valg);
    };
}

// ---- The balance list -------------------------------------------------------------------------

QString Kortvalgstekst(int antalIListen, int antalIAlt, const QString& listetitel, int antalMarkerede) {
    // A choice that covers the whole set is named as such even when cards are selected. A single
    // selected card does not count as a selection, so the word for it needs at least two.
    if (antalIListen == antalIAlt)
        return QStringLiteral("%1 (%2)").arg(txt::SaldoHeleKartoteket()).arg(antalIListen);
    if (antalMarkerede < 2) return QStringLiteral("%1 (%2)").arg(listetitel).arg(antalIListen);
    return QStringLiteral("%1 (%2 %3)").arg(listetitel).arg(antalIListen).arg(txt::SaldoMarkerede());
}

void OpbygSaldoliste(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TSaldolisteKilde& kilde,
                     const QStringList& kort, const TRapportValg& valg) {
    const QStringList titler = {txt::Navn(),          txt::Nr(),   txt::Debitorsaldo(), txt::Kreditorsaldo(),
                                txt::Salg(),          txt::Koeb(), txt::Adresse(),      txt::PostNr()};
    // Compares the text itself, so a balance counts as none when it is empty or exactly "0,00".
    auto erTom = [](const QString& s) { return s.isEmpty() || s == QLatin1String("0,00"); };
    qint64 summer[4] = {0, 0, 0, 0};
    QList<QStringList> raekker;
    raekker.reserve(kort.size());
    for (const QString& linje : kort) {
        const QStringList f = KortFelter(linje);
        // A card left out here is left out of the sums as well, including its sales and purchases,
        // so the totals agree with the rows shown.
        if (!valg.VisTomme && erTom(f[KfDebSaldo]) && erTom(f[KfKredSaldo])) continue;
        summer[0] += StrToInt64Lenient(f[KfDebSaldo]);
        summer[1] += StrToInt64Lenient(f[KfKredSaldo]);
        summer[2] += StrToInt64Lenient(f[KfSalg]);
        summer[3] += StrToInt64Lenient(f[KfKoeb]);
        raekker << QStringList{f[KfNavn],  f[KfNr],  f[KfDebSaldo], f[KfKredSaldo],
                               f[KfSalg], f[KfKoeb], f[KfAdresse],  f[KfPostnr]};
    }
    const QStringList totaler = {FormatAmount(summer[0]), FormatAmount(summer[1]), FormatAmount(summer[2]),
                                 FormatAmount(summer[3])};
    if (kommasepareret) {
        hoved << SkrivKommatekst(titler);
        for (const QStringList& r : raekker)
            linjer << SkrivKommatekst(r);
        linjer << SkrivKommatekst(QStringList{QString(), txt::IAlt()} + totaler);
        return;
    }

    const TKolonnebredder kb =
        LaesKolonnebredder(kilde.Indstillinger, QString::fromLatin1(KolSaldolisteNoegle),
                           QString::fromLatin1(KolSaldolisteStandard), kSaldolisteKolonner);
    // A figure wider than its column widens the column for the whole printout.
    std::vector<int> w = kb.Bredder;
    // All widening, the totals included, must be done before the line length is taken below.
    for (const QStringList& r : std::as_const(raekker))
        UdvidTilTal(w, r);
    UdvidTilTal(w, QStringList{QString(), QString()} + totaler);
    // The default widths 48, 8, 12 and 13 followed by four zeros give 48 + 10 + 14 + 15 = 87 when
    // no figure needs more room.
    int l = w[0];
    for (int k = 1; k < kSaldolisteKolonner; ++k)
        if (w[size_t(k)] > 0) l += w[size_t(k)] + 2;
    // Here the two blanks stand between every two columns, also beside a column of width 0.
    auto raekke = [&w](const QStringList& celler, const int* justering) {
        QStringList ud;
        for (int k = 0; k < kSaldolisteKolonner; ++k)
            ud << TilpasTekst(celler.at(k), w[size_t(k)], justering[k], {}, u' ');
        return ud.join(QStringLiteral("  "));
    };
    const QString streg = Streg(TegnStreg, l);
    const QString saldoPr =
        txt::Udfyld(QStringLiteral("%s %s %s"), {txt::Saldo(), txt::Pr(), DateToStr(valg.Dato)});
    // The number in the heading is that of the cards chosen, including those without a balance
    // that were passed over above.
    hoved << streg << Rapporttitel(kilde.Regnskabsnavn, l, kilde.Nu > 0 ? kilde.Nu : Now())
          << TilpasTekst(txt::TitelSaldoliste().toUpper(), l, 2, {}, u' ') << QString()
          << VenstreHoejreTekst(
                 Kortvalgstekst(int(kort.size()), kilde.AntalKortIAlt, kilde.Listetitel, kilde.AntalMarkerede), saldoPr,
                 l)
          << streg;
    static constexpr int centreret[kSaldolisteKolonner] = {2, 2, 2, 2, 2, 2, 2, 2};
    static constexpr int raekkeJustering[kSaldolisteKolonner] = {0, 1, 1, 1, 1, 1, 1, 1};
    hoved << raekke(titler, centreret) << Streg(TegnPrikker, l);
    linjer.reserve(linjer.size() + raekker.size() + 2);
    for (const QStringList& r : raekker)
        linjer << raekke(r, raekkeJustering);
    QString total = TilpasTekst(QString(), w[0], 0, {}, u' ') + QStringLiteral("  ") +
                    TilpasTekst(txt::IAlt(), w[1], 0, {}, u' ');
    for (int k = 0; k < 4; ++k)
        total += QStringLiteral("  ") + TilpasTekst(totaler.at(k), w[size_t(k + 2)], 1, {}, u' ');
    linjer << streg << total;
}

RapportByggerFn SaldolisteBygger(const TSaldolisteKilde& kilde) {
    // The refreshed balances are written into this list. It is shared because a lambda's own copy
    // would be constant, and copies of the returned function then work on the same cards.
    auto kort = std::make_shared<QStringList>(kilde.Kort);
    return [kilde, kort](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        // The new balances stay in the shared list, so a comma build made after a printed one
        // shows the balances of that printout's date.
        if (!kommasepareret && !kilde.Mappe.isEmpty()) BeregnKortSaldi(kilde.Mappe, *kort, valg.Dato);
        OpbygSaldoliste(linjer, hoved, kommasepareret, kilde, *kort, valg);
    };
}

} // namespace kvist

/*
 * Turns item lines into a grid of text cells, recomputes cells as the user types, and puts the
 * grid back into the item records. The grid is the only state: each row keeps the item line it
 * came from, and saving finds the record again by that exact line. A stock row splits the signed
 * stock field into stock and back order, and saving joins them again. Saving builds the changed
 * records, the log block and, for stock to be carried over, the next year's note on the side,
 * hands them over as one write, and only then changes the list in memory.
 */
#include "cards_items/stock_adjustment.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

#include "cards_items/item_edit.h"
#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/webshop_queue.h"
#include "cards_items/stock_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/ledger_texts.h"

namespace kvist {

namespace {

// Lines may have fewer fields than the record, so a field past the end reads as empty instead of
// breaking the index.
QString lagerjusteringFelt(const QStringList& felter, int nr) {
    return nr < felter.size() ? felter.at(nr) : QString();
}

QString lagerjusteringTitel(const char* tekst) {
    return u' ' + QString::fromUtf8(tekst);
}

// The record of a row as it will be written: found in the full list by its line, repaired.
std::optional<QStringList> lagerjusteringPost(const QStringList& vareListe, const QString& linje, int& indeks) {
    // The match is on the whole text, so an item changed or deleted since the grid was filled is
    // not found, and the caller passes its row over.
    indeks = int(vareListe.indexOf(linje));
    if (indeks < 0) return std::nullopt;
    QStringList felter = LeesKommatekst(linje);
    QString besked;
    TjekVarepost(felter, besked);
    // Fields up to number 31 must exist before the caller writes to them by index.
    while (felter.size() < 32)
        felter << QString();
    // A record with "1" in field 27 gets "1" in field 28 whenever it is rewritten here; the stock
    // engine does the same when it changes the stock.
    if (felter.at(27) == QLatin1String("1")) felter[28] = QStringLiteral("1");
    return felter;
}

} // namespace

QString LagerTal(double v) {
    // Minus zero also equals 0, so it is written as plain zero and no cell gets a "-0".
    return FloatToStr(v == 0 ? 0.0 : v);
}

double TalFraCelle(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return 0;
    try {
        const double v = StrToFloatLenient(t);
        // Infinity and not-a-number count as 0 too, so they cannot spread through the sums of a
        // row.
        return std::isfinite(v) ? v : 0;
    } catch (const KvistError&) {
        return 0;
    }
}

TLagerGitter OpretLagergitter(const QStringList& visteVarer) {
    TLagerGitter g;
    g.Tilstand = 0;
    g.Titler = {QString()};
    for (const char* t : {"Nr.", "Navn", "Beholdning", "Restordre", "Ændring", "Ny beholdning", "Ny restordre"})
        g.Titler << lagerjusteringTitel(t);
    int nr = 0;
    for (const QString& linje : visteVarer) {
        const QStringList f = LeesKommatekst(linje);
        QStringList r{QString::number(++nr), lagerjusteringFelt(f, 0), lagerjusteringFelt(f, 1)};
        const QString lager = lagerjusteringFelt(f, 15);
        if (lager.isEmpty()) {
            r << QString() << QString();
        } else {
            const double v = TalFraCelle(lager);
            // A negative stock is a back order: "-3" in field 15 becomes stock "0" and back order
            // "3". An empty field leaves both cells empty instead.
            r << (v >= 0 ? LagerTal(v) : QStringLiteral("0")) << (v >= 0 ? QStringLiteral("0") : LagerTal(-v));
        }
        // The change starts as the text "0". LogBlok and GemJustering compare with exactly that
        // text to pass over untouched rows.
        r << QStringLiteral("0") << r.at(LkBeholdning) << r.at(LkRestordre);
        g.Raekker << r;
        g.Linjer << linje;
    }
    return g;
}

TLagerGitter OpretPrisgitter(const QStringList& visteVarer, const QString& basisvaluta) {
    TLagerGitter g;
    g.Tilstand = 1;
    g.Valutaer = {basisvaluta};
    g.Titler = {QString()};
    for (const char* t : {"Nr.", "Navn", "Købspris", "Købspris, ny", "Salgspris", "Salgspris, ny"})
        g.Titler << lagerjusteringTitel(t);
    int nr = 0;
    for (const QString& linje : visteVarer) {
        const QStringList f = LeesKommatekst(linje);
        QStringList r{QString::number(++nr), lagerjusteringFelt(f, 0), lagerjusteringFelt(f, 1)};
        r << lagerjusteringFelt(f, 6) << lagerjusteringFelt(f, 6) << lagerjusteringFelt(f, 3)
          << lagerjusteringFelt(f, 3);
        // A row starts with cells for the currencies met in earlier rows, so every row stays as
        // wide as the titles.
        while (r.size() < g.Kolonner())
            r << QString();
        for (const QStringList& pris : Valutapriser(lagerjusteringFelt(f, 14))) {
            qsizetype v = g.Valutaer.indexOf(pris.at(0));
            if (v < 0) {
                // A currency met the first time gets its two columns, in every row.
                g.Valutaer << pris.at(0);
                v = g.Valutaer.size() - 1;
                g.Titler << u' ' + pris.at(0) << u' ' + pris.at(0) + QStringLiteral(", ny");
                for (QStringList& tidligere : g.Raekker)
                    tidligere << QString() << QString();
                r << QString() << QString();
            }
            // Index 0 is the base currency, whose sales price comes from field 3, so an entry for
            // it in field 14 is ignored.
            if (v == 0) continue;
            // The first other currency has index 1 and fills columns 7 and 8, right after the six
            // base columns.
            r[2 * v + 5] = pris.at(1);
            r[2 * v + 6] = pris.at(1);
        }
        g.Raekker << r;
        g.Linjer << linje;
    }
    return g;
}

void GenberegnRaekke(TLagerGitter& g, int r, int kol, bool beholdning) {
    if (r < 0 || r >= g.Raekker.size()) return;
    QStringList& c = g.Raekker[r];
    if (g.Tilstand == 1) {
        // An empty cell stays empty, so a price that does not exist is not turned into a zero
        // price.
        if (kol > PkKoeb && kol < c.size() && !c.at(kol).isEmpty()) c[kol] = FormatAmount4(ParseAmount4(c.at(kol)));
        return;
    }
    const double s = TalFraCelle(c.at(LkBeholdning));
    const double rest = TalFraCelle(c.at(LkRestordre));
    if (beholdning) {
        const double n = TalFraCelle(c.at(LkNyBeholdning));
        // The signed old stock is s - rest, and the change is the new stock less that. With stock
        // 0, back order 3 and 5 typed, the change is 5 - 0 + 3 = 8.
        c[LkAendring] = LagerTal(n - s + rest);
        if (c.at(LkNyBeholdning).isEmpty()) c[LkNyBeholdning] = QStringLiteral("0");
        c[LkNyRestordre] = n >= 0 ? QStringLiteral("0") : LagerTal(-n);
        return;
    }
    if (c.at(LkAendring).isEmpty()) c[LkAendring] = QStringLiteral("0");
    // The same sum the other way: stock 0, back order 3 and change 2 give q = -1, shown as new
    // stock "0" and new back order "1".
    const double q = s - rest + TalFraCelle(c.at(LkAendring));
    c[LkNyBeholdning] = q >= 0 ? LagerTal(q) : QStringLiteral("0");
    c[LkNyRestordre] = q >= 0 ? QStringLiteral("0") : LagerTal(-q);
}

void SkiftIndtastning(TLagerGitter& g, bool beholdning) {
    for (QStringList& c : g.Raekker) {
        const double rest = TalFraCelle(c.at(LkNyRestordre));
        // With the negative number in the cell, a recompute from the new stock gives the same
        // change and back order as before the switch. Rows without a new back order need nothing.
        if (rest > 0) c[LkNyBeholdning] = beholdning ? LagerTal(-rest) : QStringLiteral("0");
    }
}

qint64 AfrundingsTrin(const QString& tekst) {
    const QString t = tekst.trimmed();
    QString cifre;
    // The comma is dropped and not interpreted: "0,50" becomes "050" and so 50 hundredths. A minus
    // counts only as the first character.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (ErCiffer(t[i]) || (i == 0 && t[i] == u'-')) cifre += t[i];
    return StrToInt64Lenient(cifre);
}

bool JusterPriser(TLagerGitter& g, const QString& procent, bool salg, bool grundlagKoeb, int valuta,
                  const QString& afrund, BeskedSvarer& svarer) {
    if (g.Tilstand != 1) return false;
    valuta = std::clamp(valuta, 0, int(g.Valutaer.size()) - 1);
    // Asked before the percentage is read; any answer but yes leaves the grid untouched.
    if (salg && grundlagKoeb && valuta > 0 &&
        svarer.Besked(txt::Udfyld(txt::ForskelligValutaSpoergsmaal(), {g.Valutaer.at(valuta), g.Valutaer.at(0)}),
                      txt::ForskelligValuta(), MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    double p = 0;
    if (!TryStrToFloat(procent, p) || !std::isfinite(p)) {
        svarer.Besked(txt::Udfyld(txt::AngivneVaerdiUgyldig(), {txt::ProcentOrd(), procent}), txt::Fejl(),
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A purchase price is made from base currency columns only. For a sales price the old column
    // follows the chosen currency: index 0 gives column 5, index 1 gives column 7.
    const int kilde = !salg ? (grundlagKoeb ? PkKoeb : PkSalg) : (grundlagKoeb ? PkKoeb : 2 * valuta + PkSalg);
    const int maal = !salg ? PkKoebNy : 2 * valuta + PkSalgNy;
    // A negative step is taken by its size: rounding to multiples of -0,50 is rounding to 0,50.
    const qint64 trin = std::abs(AfrundingsTrin(afrund));
    for (QStringList& c : g.Raekker) {
        if (kilde >= c.size() || maal >= c.size()) continue;
        const qint64 b = ParseAmount4(c.at(kilde));
        // A row whose source price is empty or zero keeps the new price it has.
        if (b == 0) continue;
        try {
            // b has four decimals and the result two, so the division takes off both the percent
            // and two decimals: 80,00 is 800000, and 25 percent more gives 800000 * 125 / 10000 =
            // 10000, which is 100,00.
            const qint64 ny = RoundHalfAway(static_cast<long double>(b) * (static_cast<long double>(p) + 100) / 10000);
            c[maal] = FormatAmount(RoundToMultiple(ny, trin));
        } catch (const ConversionError& e) {
            svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return true;
}

QStringList LogBlok(const TLagerGitter& g, double tid) {
    // The count leaves out column 0, though the title line and the rows do have a field for it.
    QStringList blok{QStringLiteral("***"), FloatToStr(tid), QString::number(g.Kolonner() - 1)};
    QStringList titler{QStringLiteral(" ")};
    for (int k = 1; k < g.Kolonner(); ++k)
        titler << g.Titler.at(k).mid(g.Titler.at(k).startsWith(u' ') ? 1 : 0);
    blok << SkrivKommatekst(titler);
    for (const QStringList& c : g.Raekker)
        if (g.Tilstand == 1 || c.at(LkAendring) != QLatin1String("0")) blok << SkrivKommatekst(c);
    return blok;
}

QList<QStringList> LaesLagerTilNytAar(const QString& mappe) {
    const QString fil = FilIMappe(mappe, kLagerTilNytAarFil);
    QList<QStringList> blokke;
    if (!QFileInfo(fil).isFile()) return blokke;
    const QStringList linjer = LaesTekstfil(fil);
    for (qsizetype i = 0; i < linjer.size();) {
        // A count must be at least 1 and fit in the lines that remain. Anything else throws, so a
        // damaged note is not carried over in part.
        const std::optional<qint64> n = TryParseInteger(linjer.at(i), 1, 1000000000);
        if (!n || *n > linjer.size() - i - 1)
            throw KvistError(txt::Udfyld(txt::LagerTilNytAarBeskadiget(), {QDir::toNativeSeparators(fil)}));
        blokke << linjer.mid(i + 1, *n);
        i += 1 + *n;
    }
    return blokke;
}

QStringList GemJustering(const TLagerGitter& g, const QString& mappe, VareLister& varer, double tid,
                         bool tilNytAar) {
    const QStringList& vareListe = varer.VareListe;
    // The new records first, on the side.
    QList<std::pair<int, QString>> nye;
    for (int r = 0; r < g.Raekker.size() && r < g.Linjer.size(); ++r) {
        const QStringList& c = g.Raekker.at(r);
        // An untouched stock row is skipped before the lookup, so its record is neither repaired
        // nor rewritten.
        if (g.Tilstand == 0 && c.at(LkAendring) == QLatin1String("0")) continue;
        int indeks = -1;
        std::optional<QStringList> f = lagerjusteringPost(vareListe, g.Linjer.at(r), indeks);
        if (!f) continue;
        if (g.Tilstand == 0) {
            // Stock and back order become one signed field again: back order 3 is stored as "-3".
            // The back order goes first because the new stock cell may be "0" or negative,
            // depending on the typing mode.
            const double rest = TalFraCelle(c.at(LkNyRestordre));
            (*f)[15] = c.at(LkNyRestordre).isEmpty() ? QString()
                       : rest > 0                    ? LagerTal(-rest)
                                                     : c.at(LkNyBeholdning);
        } else {
            (*f)[6] = c.at(PkKoebNy);
            (*f)[3] = c.at(PkSalgNy);
            if (g.Valutaer.size() > 1) {
                QList<QStringList> priser = Valutapriser(f->at(14));
                QStringList har;
                for (QStringList& pris : priser) {
                    har << pris.at(0);
                    const qsizetype v = g.Valutaer.indexOf(pris.at(0));
                    // Entries in the base currency (index 0), or in a currency the grid does not
                    // have, keep their price.
                    if (v > 0 && 2 * v + 6 < c.size()) pris[1] = c.at(2 * v + 6);
                }
                // A currency the item had no price in gets a new entry when its new cell was
                // filled, as JusterPriser does when it starts from the purchase price. The check
                // against har prevents a second entry for a currency already there.
                for (qsizetype v = 1; v < g.Valutaer.size(); ++v)
                    if (2 * v + 6 < c.size() && c.at(2 * v + 5).isEmpty() && !c.at(2 * v + 6).isEmpty() &&
                        !har.contains(g.Valutaer.at(v)))
                        priser << QStringList{g.Valutaer.at(v), c.at(2 * v + 6), {}, {}, {}, {}};
                (*f)[14] = SkrivValutapriser(priser);
            }
        }
        // The positions stay valid because the list itself is not changed until the write is done.
        nye.append({indeks, SkrivKommatekst(*f)});
    }
    // The log and the items as one step: a kill or a file that cannot be written leaves both as
    // they were, or both as after.
    const QStringList blok = LogBlok(g, tid);
    const QString logfil = g.Tilstand == 0 ? QStringLiteral("lagerreg.dat") : QStringLiteral("prisjust.dat");
    // The step writes whole files, so the earlier log is read and the block put after it.
    const QStringList log = LaesTekstfilEllerTom(FilIMappe(mappe, logfil)) + blok;
    QStringList ny = vareListe;
    for (const auto& [indeks, linje] : nye)
        ny[indeks] = linje;
    // A deleted webshop item is queued before the items are written without it (as every write of
    // the items does): a queued item that is still there is dropped from the queue by the next send.
    if (!varer.WebshopSletninger.isEmpty()) {
        TilfoejFjernedeWebshopVarer(mappe, varer.WebshopSletninger);
        // Emptied only after the queue call has returned; if that throws, the numbers are still
        // here for the next save.
        varer.WebshopSletninger.clear();
    }
    std::vector<std::pair<QString, QByteArray>> andre{{logfil, TekstfilBytes(log)}};
    if (tilNytAar && g.Tilstand == 0) {
        // What the linked next year is still to take in: this block after any before it.
        QStringList note;
        // Each block is preceded by its line count, the form LaesLagerTilNytAar reads back. A
        // damaged note throws here, before the log and the items are written.
        for (const QStringList& b : LaesLagerTilNytAar(mappe) + QList<QStringList>{blok})
            note << QString::number(b.size()) << b;
        andre.push_back({kLagerTilNytAarFil, TekstfilBytes(note)});
    }
    GemVarerISkridt(mappe, ny, andre);
    varer.VareListe = ny;
    return blok;
}

} // namespace kvist

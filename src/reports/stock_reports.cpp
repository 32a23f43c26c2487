/*
 * Produces a stock value report from the item list and reprints earlier adjustment runs from their
 * log files. For the value, LagervaerdiKurser gathers the exchange rates first, and its answer
 * must be put in the source that OpbygLagervaerdi reads. For the logs, IndlaesRapportblokke splits
 * a file into runs, and one shared routine lays out the chosen run for the stock and the price log
 * alike. Each report comes as comma text or in fixed columns, and the builder functions wrap it
 * with a copy of its source.
 */
#include "reports/stock_reports.h"

#include <QFileInfo>
#include <QHash>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "reports/card_item_reports_texts.h"
#include "reports/printout_columns.h"
#include "reports/report_dispatch_texts.h"

namespace kvist {

namespace {

// Column counts without the left margin, so each default width list holds one number more than its
// count here.
constexpr int kLagervaerdiKolonner = 5;
constexpr int kLagerregKolonner = 7;
constexpr int kPrisjustKolonner = 3;
// Positions in an item record, counted from 0. kVareFlag is the highest, and lagerVarefelter pads
// records to 32 fields so that at() can reach it.
constexpr int kVareKoebspris = 6;
constexpr int kVareKoebsvaluta = 13;
constexpr int kVareBeholdning = 15;
constexpr int kVareFlag = 31;
const QString kLogBlokstart = QStringLiteral("***");

TKolonnebredder lagerBredder(const char* noegle, const char* standard, const TRegIni* indstillinger, int antal) {
    return LaesKolonnebredder(indstillinger, QString::fromLatin1(noegle), QString::fromLatin1(standard), antal);
}

// Each column counts its width plus a gap of two, and the start at -2 takes back the gap after the
// last: 8, 32, 10, 8 and 10 give 76. An empty list is raised from -2 to 0.
int lagerBredde(const std::vector<int>& bredder) {
    int l = -2;
    for (const int b : bredder)
        l += b + 2;
    return qMax(l, 0);
}

// An item record's fields, repaired and padded as the item list keeps them.
QStringList lagerVarefelter(const QString& linje) {
    QStringList f = LeesKommatekst(linje);
    QString besked;
    TjekVarepost(f, besked);
    while (f.size() < 32)
        f << QString();
    return f;
}

// The third character of the flag field decides; a field shorter than three characters means no
// stock control.
bool harLagerstyring(const QStringList& f) {
    const QString& flag = f.at(kVareFlag);
    return flag.size() >= 3 && flag.at(2) == u'1';
}

// A blank currency counts as the base currency. Surrounding blanks and case make no difference.
bool fremmedValuta(const QString& valuta, const QString& basis) {
    const QString v = valuta.trimmed();
    return !v.isEmpty() && v.compare(basis.trimmed(), Qt::CaseInsensitive) != 0;
}

// Tries the text as it stands and then with every point made a comma, so a serial logged with
// either decimal sign can be read. Look at ok before using the result.
double lagerSerial(const QString& tekst, bool& ok) {
    double v = 0;
    ok = TryStrToFloat(tekst, v);
    if (!ok) {
        QString t = tekst;
        ok = TryStrToFloat(t.replace(u'.', u','), v);
    }
    return v;
}

// Lays out one run: after its time line come the column count, the caption row and the rows, up to
// the next separator or the end of the log. Both lists stay untouched when no run has blok as its
// time line.
bool opbygLograpport(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TLograpportKilde& kilde,
                     const QString& blok, bool pris) {
    const TRapportlog& log = kilde.Log;
    const TRapportblok* fundet = nullptr;
    for (const TRapportblok& b : log.Blokke)
        if (b.Tid == blok) {
            fundet = &b;
            break;
        }
    if (!fundet) return false;
    const QStringList& l = log.Linjer;
    const qsizetype n = l.size();
    qsizetype i = fundet->Linje + 1; // the column count
    std::vector<int> bredder;
    if (pris) {
        // Only a price run reads the count; a stock run steps over that line and keeps its seven
        // widths. A missing line fails in the same way as an unreadable one.
        const std::optional<qint64> antal =
            i < n ? TryParseInteger(l.at(i).trimmed(), 0, 1000) : std::optional<qint64>();
        if (!antal) throw LaesFejl(log.Fil, txt::Udfyld(txt::LogBlokUdenKolonner(), {fundet->Tekst}));
        bredder = lagerBredder(KolPrisJustNoegle, KolPrisJustStandard, kilde.Indstillinger, kPrisjustKolonner).Bredder;
        // Columns past the third repeat the last configured width: a count of 5 turns 8, 32, 8
        // into 8, 32, 8, 8, 8, which makes the report 72 wide.
        for (qint64 k = 4; k <= *antal; ++k)
            bredder.push_back(bredder.back());
    } else {
        bredder = lagerBredder(KolLagerRegNoegle, KolLagerRegStandard, kilde.Indstillinger, kLagerregKolonner).Bredder;
    }
    ++i;
    // A separator here means that the run ends without a caption row. The index then stays on it
    // and the run gets no rows; stepping past it would take in the next run's lines.
    const QString titelrad = i < n && l.at(i) != kLogBlokstart ? l.at(i) : QString();
    if (i < n && l.at(i) != kLogBlokstart) ++i;
    const qsizetype foersteRaekke = i;
    qsizetype slut = foersteRaekke;
    while (slut < n && l.at(slut) != kLogBlokstart)
        ++slut;

    if (kommasepareret) {
        hoved << fundet->Tekst << titelrad;
        for (qsizetype k = foersteRaekke; k < slut; ++k)
            linjer << l.at(k);
        return true;
    }

    // A row with more fields than widths: the further columns take the last width.
    auto bredde = [&bredder](qsizetype k) { return k < qsizetype(bredder.size()) ? bredder[size_t(k)] : bredder.back(); };
    const int w = lagerBredde(bredder);
    const QString streg = Streg(TegnStreg, w);
    const QString titel = pris ? txt::TitelPrisjustering() : txt::TitelLagerregulering();
    hoved << streg << Rapporttitel(kilde.Regnskabsnavn, w, kilde.Nu > 0 ? kilde.Nu : Now())
          << TilpasTekst(titel.toUpper(), w, 2, {}, u' ') << QString()
          << TilpasTekst(QStringLiteral("%1: %2").arg(txt::LagerForetaget(), fundet->Tekst), w, 2, {}, u' ') << streg;
    const QStringList titler = LeesKommatekst(titelrad);
    QString titellinje;
    // Field 0 is left out of the caption row and of the rows below alike, so field k takes the
    // width at k - 1.
    for (qsizetype k = 1; k < titler.size(); ++k)
        titellinje += TilpasTekst(titler.at(k), bredde(k - 1), 2, QStringLiteral("  "), u' ');
    hoved << titellinje << Streg(pris ? TegnPrikker : TegnStreg, w);

    linjer.reserve(linjer.size() + (slut - foersteRaekke));
    for (qsizetype k = foersteRaekke; k < slut; ++k) {
        const QStringList f = LeesKommatekst(l.at(k));
        QString r = TilpasTekst(f.value(1), bredde(0), 1, {}, u' ') + QStringLiteral("  ") +
                    TilpasTekst(f.value(2), bredde(1), 0, {}, u' ');
        for (qsizetype j = 3; j < f.size(); ++j)
            r += QStringLiteral("  ") + TilpasTekst(f.at(j), bredde(j - 1), 1, {}, u' ');
        linjer << r;
    }
    return true;
}

// The copied source carries the whole log, so the builder does not depend on the caller's object.
// Indstillinger is copied as a pointer and must stay valid while the builder is in use.
RapportByggerFn lograpportBygger(const TLograpportKilde& kilde, bool pris) {
    return [kilde, pris](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg& valg) {
        if (valg.AfdIndeks < 0 || valg.AfdIndeks >= int(kilde.Log.Blokke.size())) return;
        opbygLograpport(linjer, hoved, kommasepareret, kilde, kilde.Log.Blokke[size_t(valg.AfdIndeks)].Tid, pris);
    };
}

} // namespace

// ---- Stock value ----------------------------------------------------------------------------

std::map<QString, double> LagervaerdiKurser(const QStringList& vareListe, const QString& basisvaluta,
                                            const std::function<double(const QString& valuta)>& hentKurs) {
    std::map<QString, double> kurser;
    for (const QString& linje : vareListe) {
        const QStringList f = lagerVarefelter(linje);
        // Must pick the same items as OpbygLagervaerdi, which throws when a rate is missing from
        // the map. The stock plays no part in either test, so an item with none in stock still
        // needs its rate.
        if (!harLagerstyring(f) || !fremmedValuta(f.at(kVareKoebsvaluta), basisvaluta)) continue;
        // Trimmed and capitalised before the lookup, so "usd" and "USD " lead to one question.
        const QString kode = f.at(kVareKoebsvaluta).trimmed().toUpper();
        if (kurser.count(kode)) continue;
        kurser[kode] = hentKurs(kode);
    }
    return kurser;
}

void OpbygLagervaerdi(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TLagervaerdiKilde& kilde) {
    const QStringList titler = {txt::VareNr(), txt::Navn(), txt::Beholdning(), txt::Koebspris(), txt::IAlt()};
    const TKolonnebredder kb =
        lagerBredder(KolLagerVaerdiNoegle, KolLagerVaerdiStandard, kilde.Indstillinger, kLagervaerdiKolonner);
    const std::vector<int>& b = kb.Bredder;
    const int w = lagerBredde(b);
    const QString streg = Streg(TegnStreg, w);
    if (kommasepareret) {
        hoved << SkrivKommatekst(titler);
    } else {
        hoved << streg << Rapporttitel(kilde.Regnskabsnavn, w, kilde.Nu > 0 ? kilde.Nu : Now())
              << TilpasTekst(txt::TitelLagervaerdi().toUpper(), w, 2, {}, u' ') << QString() << streg;
        QString t;
        for (int k = 0; k < kLagervaerdiKolonner; ++k)
            t += TilpasTekst(titler.at(k), b[size_t(k)], 2, QStringLiteral("  "), u' ');
        hoved << t << Streg(TegnPrikker, w);
    }
    qint64 total = 0;
    if (kilde.Varer) {
        for (const QString& linje : kilde.Varer->VareListe) {
            const QStringList f = lagerVarefelter(linje);
            if (!harLagerstyring(f)) continue;
            double s = 0;
            try {
                s = StrToFloatLenient(f.at(kVareBeholdning));
            } catch (const ConversionError&) {
                s = 0;
            }
            // Written as a negation so that NaN becomes 0 too. Only the value is affected; the
            // stock column prints the field's own text.
            if (!(s > 0)) s = 0;
            QString p = f.at(kVareKoebspris);
            if (fremmedValuta(f.at(kVareKoebsvaluta), kilde.Basisvaluta)) {
                const QString kode = f.at(kVareKoebsvaluta).trimmed().toUpper();
                const auto kurs = kilde.Kurser.find(kode);
                if (kurs == kilde.Kurser.end()) throw KvistError(txt::Udfyld(txt::LagerManglerKurs(), {kode}));
                // The rate is per 100, so a price of 1000 at 745.5 becomes 7455. The result goes
                // back into text, and the value below is computed from this rounded price, the one
                // that is printed.
                p = FormatAmount(RoundHalfAway(static_cast<long double>(kurs->second) *
                                               StrToInt64Lenient(f.at(kVareKoebspris)) / 100.0L));
            }
            // Rounded item by item, so the total is the sum of the printed values: 1250 times 2.5
            // gives 3125.
            const qint64 v = RoundHalfAway(static_cast<long double>(StrToInt64Lenient(p)) * s);
            total += v;
            if (kommasepareret) {
                linjer << SkrivKommatekst({f.at(0), f.at(1), f.at(kVareBeholdning), p, FormatAmount(v)});
            } else {
                linjer << TilpasTekst(f.at(0), b[0], 1, {}, u' ') + QStringLiteral("  ") +
                              TilpasTekst(f.at(1), b[1], 0, {}, u' ') + QStringLiteral("  ") +
                              TilpasTekst(f.at(kVareBeholdning), b[2], 1, {}, u' ') + QStringLiteral("  ") +
                              TilpasTekst(p, b[3], 1, {}, u' ') + QStringLiteral("  ") +
                              TilpasTekst(FormatAmount(v), b[4], 1, {}, u' ');
            }
        }
    }
    if (kommasepareret) {
        linjer << QStringLiteral("---")
               << SkrivKommatekst({QString(), txt::LagerSamletVaerdi(), QString(), QString(), FormatAmount(total)});
        return;
    }
    linjer << streg
           << QString(b[0], u' ') + QStringLiteral("  ") + TilpasTekst(txt::LagerSamletVaerdi(), b[1], 0, {}, u' ') +
                  QStringLiteral("  ") + QString(b[2], u' ') + QStringLiteral("  ") + QString(b[3], u' ') +
                  QStringLiteral("  ") + TilpasTekst(FormatAmount(total), b[4], 1, {}, u' ');
}

RapportByggerFn LagervaerdiBygger(const TLagervaerdiKilde& kilde) {
    return [kilde](QStringList& linjer, QStringList& hoved, bool kommasepareret, const TRapportValg&) {
        OpbygLagervaerdi(linjer, hoved, kommasepareret, kilde);
    };
}

// ---- The logged runs ------------------------------------------------------------------------

std::optional<TRapportlog> IndlaesRapportblokke(const QString& fil) {
    // A missing file gives nothing, while a file without separators gives a log with no runs;
    // callers can tell the two apart.
    if (!QFileInfo::exists(fil)) return std::nullopt;
    TRapportlog log;
    log.Fil = fil;
    log.Linjer = LaesTekstfil(fil);
    for (qsizetype i = 0; i < log.Linjer.size(); ++i) {
        if (log.Linjer.at(i) != kLogBlokstart) continue;
        bool ok = false;
        const QString tid = i + 1 < log.Linjer.size() ? log.Linjer.at(i + 1) : QString();
        const double v = lagerSerial(tid.trimmed(), ok);
        if (!ok || !SerialToQDate(v).isValid())
            throw LaesFejl(fil, txt::Udfyld(txt::LogBlokUdenTid(), {QString::number(i + 2)}));
        // Tid keeps the line untrimmed because opbygLograpport compares it with blok character for
        // character; blok must therefore be a run's Tid, not its Tekst.
        log.Blokke.push_back({tid, DateTimeToStr(v), int(i + 1)});
    }
    return log;
}

std::optional<TRapportlog> FindLagerreguleringer(const QString& mappe) {
    return IndlaesRapportblokke(FilIMappe(mappe, QStringLiteral("lagerreg.dat")));
}

std::optional<TRapportlog> FindPrisjusteringer(const QString& mappe) {
    return IndlaesRapportblokke(FilIMappe(mappe, QStringLiteral("prisjust.dat")));
}

// The order must stay that of Blokke, since the builders use the chosen entry's position as an
// index into it.
QStringList Rapportblokvalg(const TRapportlog& log) {
    QStringList ud;
    for (const TRapportblok& b : log.Blokke)
        ud << b.Tekst;
    return ud;
}

// Any kind but ArtPrisjustering gets the stock adjustment title. A run shown with 14:30 ends in
// 14.30.
QString Lograpporttitel(int art, const QString& bloktekst) {
    QString t = bloktekst;
    t.replace(u':', u'.');
    return (art == ArtPrisjustering ? txt::TitelPrisjustering() : txt::TitelLagerregulering()) + u' ' + t;
}

bool OpbygLagerregulering(QStringList& linjer, QStringList& hoved, bool kommasepareret,
                          const TLograpportKilde& kilde, const QString& blok) {
    return opbygLograpport(linjer, hoved, kommasepareret, kilde, blok, false);
}

bool OpbygPrisjustering(QStringList& linjer, QStringList& hoved, bool kommasepareret, const TLograpportKilde& kilde,
                        const QString& blok) {
    return opbygLograpport(linjer, hoved, kommasepareret, kilde, blok, true);
}

RapportByggerFn LagerreguleringBygger(const TLograpportKilde& kilde) {
    return lograpportBygger(kilde, false);
}

RapportByggerFn PrisjusteringBygger(const TLograpportKilde& kilde) {
    return lograpportBygger(kilde, true);
}

} // namespace kvist

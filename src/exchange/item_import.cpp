/*
 * Turns lines of a delimited source into item records for the item list, and prices from a source
 * into one column of a grid. The import and its preview both pass each line through
 * vareImportLinje, sharing an item index and a register of the numbers met across the run; only
 * ImporterVarer writes to the list and keeps the counts. The group values it collects are meant
 * for NyeVaregrupperEfterImport. The price import stands apart: PrisImportKolonne picks the column
 * and ImporterPriser validates the whole source before it touches the grid.
 */
#include "exchange/item_import.h"

#include <QHash>
#include <QRegularExpression>
#include <set>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_adjustment.h"
#include "exchange/exchange_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/duplicate_keys.h"
#include "foundation/record_keys.h"

namespace kvist {

namespace {

constexpr int kVareImportFlagFelt = 31;
constexpr int kVareImportWebshopFelt = 27;
constexpr int kVareImportWebshopAendretFelt = 28;

// A price field: an amount with two decimals, empty for zero or no number.
QString vareImportPris(const QString& v) {
    const qint64 p = ParseAmount4(v);
    return p == 0 ? QString() : FormatAmount4(p);
}

// The list gets all kVarefelter cells up front because the mapping later writes to fields by
// index.
QStringList vareImportTomPost() {
    QStringList f;
    for (int i = 0; i < kVarefelter; ++i)
        f << QString();
    f[kVareImportFlagFelt] = QStringLiteral("000");
    QString besked;
    TjekVarepost(f, besked);
    return f;
}

// With both God and UdenNummer false the line was passed over: its number is a repeat, or the item
// exists and overwriting is off.
struct TVareImportLinje {
    bool God = false;
    bool UdenNummer = false;
    int Fundet = -1; // the existing item's index
    QStringList Post;
};

// One source line (the linjenr-th of the file) made into a record by the rules of the mapping; the
// accounts not in the chart are counted in res, a number an earlier line has is told there.
TVareImportLinje vareImportLinje(const QStringList& linje, int linjenr, const TVareImportValg& valg,
                                 const QStringList& vareListe, TVareIndeks& indeks, TNoegler& numre,
                                 TVareImportResultat& res) {
    TVareImportLinje l;
    l.Post = vareImportTomPost();
    QStringList& post = l.Post;
    const std::array<int, VareImportKolonner>& felter = VareImportFelter();
    // Column 0 must come first: it may replace the whole record with the existing item's, which
    // would wipe out fields filled before it.
    for (int c = 0; c < VareImportKolonner; ++c) {
        const int nr = FeltnrAfTekst(valg.Kolonner[size_t(c)]);
        const int felt = felter[size_t(c)];
        const QString v = KildeVaerdi(linje, nr);
        if (c == 0) {
            if (v.isEmpty()) {
                l.UdenNummer = true;
                return l;
            }
            post[0] = BeskytCitattegn(v);
            // The number is registered before the overwrite choice is looked at, so a second line
            // for an existing item is told as a repeat even when the first was passed over.
            if (const std::optional<TDobbeltNoegle> d = numre.moed(linjenr, Varenoegle(post[0]))) {
                res.Gentagne.push_back({linjenr, txt::Udfyld(txt::VareImportNrIgen(), {v, QString::number(d->foerste)})});
                return l;
            }
            l.Fundet = indeks.Find(vareListe, post[0]);
            if (l.Fundet >= 0) {
                if (!valg.Overskriv) return l;
                // Starting from the stored record lets fields that are not mapped keep their
                // values.
                post = LeesKommatekst(vareListe.at(l.Fundet));
                QString besked;
                TjekVarepost(post, besked);
                // An existing webshop item is marked as changed even when valg.Webshop is off.
                if (post.value(kVareImportWebshopFelt) == QLatin1String("1"))
                    post[kVareImportWebshopAendretFelt] = QStringLiteral("1");
            }
            continue;
        }
        // A supplier chosen for the whole import applies even if its column is not mapped, and
        // wins over the source's value if it is.
        const bool kreditor = felt == 10 && !valg.KreditorNr.isEmpty();
        // An unmapped column leaves the field alone, whereas a mapped column with an empty value
        // goes on and clears it.
        if (nr < 1 && !kreditor) continue;
        switch (felt) {
        case 3:
        case 6:
            post[felt] = vareImportPris(v);
            break;
        case 4:
        case 7:
            // Cleared first, so an overwritten item loses its old account when the source has none
            // or an unknown one.
            post[felt].clear();
            if (v.isEmpty()) break;
            if (valg.KontoFindes && valg.KontoFindes(v)) {
                post[felt] = v;
            } else {
                // Counts occurrences, while Konti holds each account once: 1010 unknown on two
                // lines gives a count of 2 and one entry.
                ++res.ManglendeKonti;
                if (!res.Konti.contains(v)) res.Konti << v;
            }
            break;
        case 13:
            post[felt] = valg.Valutaer.contains(v) ? v : QString();
            break;
        case 10:
            post[felt] = kreditor ? valg.KreditorNr : v;
            break;
        default:
            post[felt] = v;
        }
    }
    l.God = true;
    // One digit per choice in the order purchase, sales, stock control: purchase and stock control
    // without sales gives "101". It replaces an overwritten item's flags too.
    QString flag;
    for (bool b : {valg.Koeb, valg.Salg, valg.Lagerstyring})
        flag += b ? u'1' : u'0';
    post[kVareImportFlagFelt] = flag;
    if (valg.Webshop) {
        post[kVareImportWebshopFelt] = QStringLiteral("1");
        post[kVareImportWebshopAendretFelt] = QStringLiteral("1");
    }
    return l;
}

} // namespace

// The position is the mapping column and the value the record field, so column 3 fills field 8,
// the group. Field 0 must stay first, since vareImportLinje reads column 0 as the item number.
const std::array<int, VareImportKolonner>& VareImportFelter() {
    static const std::array<int, VareImportKolonner> felter{0, 1, 2, 8, 3, 4, 6, 13, 7, 9, 10, 11, 12, 26, 15};
    return felter;
}

QStringList VareImportKolonnetitler() {
    return ImportKolonnetitler(txt::VareImportKolonner());
}

QStringList PrisImportKolonnetitler() {
    return ImportKolonnetitler(txt::PrisImportKolonner());
}

QString TVareImportResultat::Besked() const {
    QString b;
    if (UdenNummer > 0) b = txt::Udfyld(txt::VarerUdenVarenummer(), {QString::number(UdenNummer)}) + QStringLiteral("\r\r");
    if (ManglendeKonti > 0) {
        QString liste = QStringLiteral(" ");
        for (const QString& k : Konti)
            liste += k + QStringLiteral(", ");
        b += txt::Udfyld(txt::VarerUdenKonti(), {QString::number(ManglendeKonti), liste});
    }
    // Only the accounts part needs a separator here; the part about missing numbers already ends
    // with one.
    if (!Gentagne.empty()) {
        if (ManglendeKonti > 0) b += QStringLiteral("\r\r");
        b += UdeladteLinjerBesked(Fil, Gentagne);
    }
    return b;
}

TVareImportResultat ImporterVarer(const TImportKilde& kilde, const TVareImportValg& valg, QStringList& vareListe) {
    TVareImportResultat res;
    res.Fil = kilde.Fil;
    TVareIndeks indeks;
    TNoegler numre; // the item numbers the lines took, by their line's number in the file
    for (int i = 0; i < kilde.Antal(); ++i) {
        TVareImportLinje l =
            vareImportLinje(kilde.Linjer[size_t(i)], kilde.Linjenummer(i), valg, vareListe, indeks, numre, res);
        if (l.UdenNummer) ++res.UdenNummer;
        if (!l.God) continue;
        res.Grupper << l.Post.at(8);
        const QString tekst = SkrivKommatekst(l.Post);
        // Fundet stays valid during the run because records are only replaced in place or
        // appended, never removed or moved.
        if (l.Fundet >= 0) {
            vareListe[l.Fundet] = tekst;
            ++res.Overskrevne;
        } else {
            vareListe << tekst;
            ++res.Nye;
        }
    }
    return res;
}

std::vector<QStringList> VareImportVisning(const TImportKilde& kilde, const TVareImportValg& valg,
                                           const QStringList& vareListe, int graense) {
    std::vector<QStringList> raekker;
    TVareIndeks indeks;
    TNoegler numre;
    // Needed by vareImportLinje but dropped afterwards: the preview reports no repeats or missing
    // accounts.
    TVareImportResultat res;
    // The limit counts source lines, not rows, so passed-over lines make the preview shorter than
    // graense.
    const int n = std::min(kilde.Antal(), graense);
    for (int i = 0; i < n; ++i) {
        const TVareImportLinje l =
            vareImportLinje(kilde.Linjer[size_t(i)], kilde.Linjenummer(i), valg, vareListe, indeks, numre, res);
        if (!l.God) continue;
        QStringList r;
        for (int felt : VareImportFelter())
            r << l.Post.at(felt);
        raekker.push_back(r);
    }
    return raekker;
}

QStringList NyeVaregrupperEfterImport(const QStringList& indsamlede, const QStringList& eksisterende) {
    std::set<QString> kendte(eksisterende.begin(), eksisterende.end());
    QStringList nye;
    for (const QString& g : indsamlede) {
        if (g.isEmpty() || kendte.count(g) > 0) continue;
        // Stops later repeats: with "a" existing, the collected "A", "", "A", "a" give just "A".
        kendte.insert(g);
        nye << g;
    }
    return nye;
}

int PrisImportKolonne(const TLagerGitter& g, bool koeb, const QString& valuta, const QString& basisvaluta) {
    if (koeb) return PkKoebNy;
    if (valuta == basisvaluta) return PkSalgNy;
    // The last title is not tried, as no column follows it. A match at index 4 gives column 5.
    for (int c = 0; c + 1 < g.Titler.size(); ++c)
        if (g.Titler.at(c).trimmed() == valuta) return c + 1;
    return -1;
}

QString ImporterPriser(const TImportKilde& kilde, const QString& nrCelle, const QString& prisCelle, int kolonne,
                       TLagerGitter& g) {
    const std::optional<qint64> nrFelt = TryParseInteger(nrCelle.trimmed(), 1, 9999);
    const std::optional<qint64> prisFelt = TryParseInteger(prisCelle.trimmed(), 1, 9999);
    // An unusable cell or column, including the -1 from PrisImportKolonne, returns the same empty
    // text as success.
    if (!nrFelt || !prisFelt || kolonne < 0 || kolonne >= g.Kolonner()) return QString();
    // Every line is checked before the first price is written.
    std::vector<std::pair<QString, QString>> priser;
    for (int i = 0; i < kilde.Antal(); ++i) {
        const QStringList& linje = kilde.Linjer[size_t(i)];
        // Field numbers count from 1: on a line of three fields, 3 passes and 4 gives the message.
        for (qint64 f : {*nrFelt, *prisFelt})
            if (f > linje.size()) return kilde.LinjeFejl(i, txt::Udfyld(txt::PrisFeltMangler(), {QString::number(f)}));
        const QString tekst = linje.at(int(*prisFelt - 1)).trimmed();
        // Digits with thousands points and a decimal comma; the amount reader alone would take "12a"
        // as 12.
        static const QRegularExpression kPrisImportTal(QStringLiteral("^[+-]?[0-9][0-9.]*(,[0-9]*)?$"));
        // "1.234,50" and "12," fit the pattern; ",50" does not, as a digit must come before the
        // comma.
        const std::optional<Pris> pris = kPrisImportTal.match(tekst).hasMatch() ? TryParsePris(tekst) : std::nullopt;
        if (!pris) return kilde.LinjeFejl(i, txt::Udfyld(txt::PrisUgyldig(), {tekst}));
        priser.emplace_back(linje.at(int(*nrFelt - 1)).trimmed(), FormatAmount4(*pris));
    }
    // Maps each lower-cased number to all its rows, so an item standing on several rows gets the
    // price on each.
    QHash<QString, QList<int>> raekker;
    for (int r = 0; r < g.Raekker.size(); ++r)
        raekker[g.Raekker.at(r).value(PkNr).toLower()] << r;
    // Prices are written in source order, so the last line for a number wins. Numbers not in the
    // grid are passed over without a message, as are rows too short to have the column.
    for (const auto& [nr, pris] : priser)
        for (int r : raekker.value(nr.toLower()))
            if (kolonne < g.Raekker[r].size()) g.Raekker[r][kolonne] = pris;
    return QString();
}

} // namespace kvist

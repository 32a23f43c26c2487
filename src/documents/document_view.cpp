/*
 * Turns lists of document headers into what the documents page displays. A fixed table gives each
 * tree node its parent, picture and filter code; the code decides which headers FiltrerBilag
 * copies and sums, while the node's position decides the title, the columns and the kind of a new
 * document. Row texts and pictures are then worked out from one header at a time, with the name
 * and webshop data taken from the document's texts. The sort column and direction live in
 * globals(), so VaelgBilagSortering must run before SorterBilag for a new choice to show.
 * Filtering and searching return copies and leave their input list as it was.
 */
#include "documents/document_view.h"

#include <algorithm>
#include <optional>

#include "documents/document_amounts.h"
#include "documents/document_files.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"

namespace kvist {

namespace {

bool erKreditnota(const TFakturaRec& r) {
    return r.erKreditnota();
}

// Both ends belong to the interval; the node ranges below rely on that.
bool iInterval(int n, int fra, int til) {
    return n >= fra && n <= til;
}

} // namespace

// A node's position is its index in this table, and the parent column, the range checks and the
// column rules all use those positions, so inserting or moving a row means renumbering them. A
// parent stands before its children, which is what lets BilagsTitel climb to a root and stop.
// Sales and purchase nodes share filter codes: "Betalte" at 6 and at 22 both use code 6, and the
// list handed to the filter decides the side.
const std::array<TBilagsknude, AntalBilagsknuder>& Bilagsknuder() {
    static const std::array<TBilagsknude, AntalBilagsknuder> k = {{
        {"Debitorbilag", -1, 36, 0},   {"Tilbud", 0, 65, 1},         {"Ordrer", 0, 57, 2},
        {"Plukseddel", 2, 99, 3},      {"Følgeseddel", 2, 79, 4},    {"Fakturaer", 0, 48, 5},
        {"Betalte", 5, 52, 6},         {"Ikke-betalte", 5, 55, 7},   {"Ikke-forfaldne", 7, 53, 8},
        {"Forfaldne", 7, 54, 9},       {"Påmindelse", 9, 70, 10},    {"1. rykker", 9, 70, 11},
        {"2. rykker", 9, 70, 12},      {"Inkasso", 9, 70, 13},       {"Uden styring", 9, 79, 14},
        {"Kreditnotaer", 0, 49, 15},   {"Betalte", 15, 52, 16},      {"Ikke-betalte", 15, 55, 17},
        {"Ikke-bogførte", 15, 64, 18}, {"Kreditorbilag", -1, 37, 0}, {"Ordrer", 19, 63, 2},
        {"Fakturaer", 19, 50, 5},      {"Betalte", 21, 52, 6},       {"Ikke-betalte", 21, 55, 7},
        {"Ikke-forfaldne", 23, 53, 8}, {"Forfaldne", 23, 54, 9},     {"Kreditnotaer", 19, 51, 15},
        {"Betalte", 26, 52, 16},       {"Ikke-betalte", 26, 55, 17}, {"Ikke-bogførte", 26, 64, 18},
        {"Søgeresultat", -1, 27, -1},
    }};
    return k;
}

bool ErSalgsknude(int knude) {
    return iInterval(knude, 0, 18);
}

bool ErKoebsknude(int knude) {
    return iInterval(knude, 19, 29);
}

QString BilagsTitel(int knude) {
    // Without a valid node the title is the bare prefix: cutting the three characters " - " from
    // "Bilag - " leaves "Bilag".
    if (knude < 0 || knude >= AntalBilagsknuder) return txt::BilagTitelPrefix().chopped(3);
    QStringList dele;
    // Climbs from the node to its root and puts each text in front, so the root ends up first.
    // Node 24 visits 24, 23, 21, 19 and gives "Bilag -
    // Kreditorbilag/Fakturaer/Ikke-betalte/Ikke-forfaldne".
    for (int k = knude; k >= 0; k = Bilagsknuder()[size_t(k)].forfaelder)
        dele.prepend(QString::fromUtf8(Bilagsknuder()[size_t(k)].tekst));
    return txt::BilagTitelPrefix() + dele.join(QLatin1Char('/'));
}

// The numbers are document kinds, not filter codes. The roots, the search node and -1 need a
// default too: 19 lies in the purchase interval and gives 2, while 0, 30 and -1 fall through to 0.
int NytBilagsArt(int knude) {
    if (knude == 1) return 12;
    if (iInterval(knude, 15, 18)) return 1;
    if (iInterval(knude, 19, 25)) return 2;
    if (iInterval(knude, 26, 29)) return 3;
    return 0;
}

// Once the sums are invalid they stay so: later documents return at once, until FiltrerBilag
// starts over with fresh totals.
void LaegBilagTilTotaler(const TFakturaRec& r, bool kreditnotaNegativ, TBilagsTotaler& totaler) {
    if (!totaler.Gyldige) return;
    const bool negativ = kreditnotaNegativ && erKreditnota(r);
    qint64 netto = 0;
    // The net amount is taken in the document's own currency before conversion. Brutto 12500 and
    // Moms 2500 give 10000; if the subtraction overflows, the net part is left empty and fails the
    // loop below.
    const bool nettoOk = !__builtin_sub_overflow(r.Brutto, r.Moms, &netto);
    const std::optional<qint64> dele[3] = {IGrundvalutaHvisMuligt(r.Brutto, r),
                                           nettoOk ? IGrundvalutaHvisMuligt(netto, r) : std::nullopt,
                                           IGrundvalutaHvisMuligt(r.Saldo, r)};
    qint64* summer[3] = {&totaler.Brutto, &totaler.Netto, &totaler.Saldo};
    qint64 nye[3] = {};
    // The new sums are collected in nye first, so a failure on the third amount cannot leave the
    // first two already added.
    for (int i = 0; i < 3; ++i) {
        qint64 v = 0;
        // Short-circuiting matters here: dele[i] is read only after it is known to hold a value,
        // and v is used only when the sign was turned. The negation is checked because the lowest
        // qint64 has no positive counterpart.
        if (!dele[i] || (negativ && __builtin_mul_overflow(*dele[i], qint64(-1), &v)) ||
            __builtin_add_overflow(*summer[i], negativ ? v : *dele[i], &nye[i])) {
            // The sums go back to zero along with the flag, so no partial figure remains beside
            // Gyldige = false.
            totaler = {};
            totaler.Gyldige = false;
            return;
        }
    }
    for (int i = 0; i < 3; ++i)
        *summer[i] = nye[i];
}

// The amount is passed apart from the header because the same conversion serves Brutto and Saldo;
// the header supplies what the conversion needs. The sign is kept, so credit notes are not turned
// negative here as they are in the totals under code 0.
QString BilagsbeloebTekst(qint64 beloeb, const TFakturaRec& rec) {
    const std::optional<qint64> v = IGrundvalutaHvisMuligt(beloeb, rec);
    return v ? FormatAmount(*v) : txt::BeloebUgyldigt();
}

// Code 0 passes everything; otherwise the kind picks which codes can match at all. An offer
// matches only 1, an invoice 2 to 14 and a credit note 15 to 18. The search node's code -1
// therefore passes nothing, and its rows have to come from SoegIBilag. Invoice number 0 means not
// posted, and balance 0 means settled.
bool BilagPasserer(const TFakturaRec& r, int kode, double idag, const TRykkerDage& d) {
    if (kode == 0) return true;
    const bool bogfoert = r.Fakturanr != 0;
    const bool aaben = r.Saldo != 0;
    // Strictly later than the due date, so a document due today is not yet overdue and still
    // passes code 8.
    const bool forfalden = idag > r.Forfald;
    const bool styres = !ErUdenRykker(r.Flag);
    // The common condition of the four dunning steps, codes 10 to 13. Overdue documents exempt
    // from dunning go to code 14 instead, so none appears in both places.
    const bool rykkerfri = bogfoert && aaben && forfalden && styres;
    switch (r.Art()) {
    case Bilagsart::Tilbud:
        return kode == 1;
    case Bilagsart::Salgsfaktura:
    case Bilagsart::Koebsfaktura:
        switch (kode) {
        case 2:
            return !bogfoert;
        case 3:
            // Udskrevet is a set of bits, so an order with the value 3 passes both code 3 and code
            // 4. Posting takes it out of both.
            return r.erArt(Bilagsart::Salgsfaktura) && !bogfoert && (r.Udskrevet & 1);
        case 4:
            return r.erArt(Bilagsart::Salgsfaktura) && !bogfoert && (r.Udskrevet & 2);
        case 5:
            return bogfoert;
        case 6:
            return bogfoert && !aaben;
        case 7:
            return bogfoert && aaben;
        case 8:
            return bogfoert && aaben && !forfalden;
        case 9:
            return bogfoert && aaben && forfalden;
        case 10:
            // The step fields hold 0 until the step is taken. With due day 100 and a wait of 10
            // days the document passes from day 111, since day 110 is not greater than 100 + 10.
            // Until then it is found under code 9 but under none of the dunning steps.
            return rykkerfri && r.Paamindelse == 0 && r.Rykker1 == 0 && r.Rykker2 == 0 && r.Inkasso == 0 &&
                   idag > r.Forfald + d.Paamindelse;
        case 11:
            // A taken step is stored as days after the due date, not as a date, so Forfald is
            // added before the next wait. Due day 100, reminder at 11 and a wait of 14 give 125,
            // and the document passes from day 126.
            return rykkerfri && r.Paamindelse != 0 && r.Rykker1 == 0 && r.Rykker2 == 0 && r.Inkasso == 0 &&
                   idag > r.Forfald + r.Paamindelse + d.Rykker1;
        case 12:
            // Only the step just before is required: Paamindelse is not looked at, so a document
            // whose first rykker went out without a reminder still moves on.
            return rykkerfri && r.Rykker1 != 0 && r.Rykker2 == 0 && r.Inkasso == 0 &&
                   idag > r.Forfald + r.Rykker1 + d.Rykker2;
        case 13:
            // The same count from the second rykker: due day 100, Rykker2 at 40 and a wait of 21
            // pass from day 162.
            return rykkerfri && r.Rykker2 != 0 && r.Inkasso == 0 && idag > r.Forfald + r.Rykker2 + d.Inkasso;
        case 14:
            return bogfoert && aaben && forfalden && !styres;
        default:
            return false;
        }
    case Bilagsart::Salgskreditnota:
    case Bilagsart::Koebskreditnota:
        switch (kode) {
        // The parent node of the credit notes takes posted and unposted ones alike; codes 16 to 18
        // divide the same documents between them without overlap.
        case 15:
            return true;
        case 16:
            return bogfoert && !aaben;
        case 17:
            return bogfoert && aaben;
        case 18:
            return !bogfoert;
        default:
            return false;
        }
    default:
        return false;
    }
}

TFakturaListe FiltrerBilag(const TFakturaListe& liste, int kode, double idag, const TRykkerDage& dage,
                           TBilagsTotaler& totaler) {
    TFakturaListe vist;
    // Clears whatever the caller's totals held, including an earlier invalid mark, so the same
    // variable can be reused between calls.
    totaler = {};
    for (const TFakturaRec& r : liste) {
        if (!BilagPasserer(r, kode, idag, dage)) continue;
        vist.push_back(r);
        // Code 0 is the one selection where invoices and credit notes are mixed, so only there
        // must credit notes be subtracted. A list of credit notes alone sums to a positive figure.
        LaegBilagTilTotaler(r, kode == 0, totaler);
    }
    return vist;
}

int BilagIkon(const TFakturaRec& r) {
    const bool bogfoert = r.Fakturanr != 0;
    switch (r.Art()) {
    case Bilagsart::Salgsfaktura:
        // An unposted invoice is an order and gets the picture the tree uses for "Ordrer"; 57 and
        // 63 match nodes 2 and 20.
        return bogfoert ? 48 : 57;
    case Bilagsart::Salgskreditnota:
        return 49;
    case Bilagsart::Koebsfaktura:
        return bogfoert ? 50 : 63;
    case Bilagsart::Koebskreditnota:
        return 51;
    case Bilagsart::Tilbud:
        return 65;
    default:
        return -1;
    }
}

int BilagStatusIkon(const TFakturaRec& r, double idag) {
    if (r.Fakturanr != 0) {
        // The order of the tests decides: a settled document counts as paid before its kind or due
        // date is considered, so a posted credit note with balance 0 gives 1 and not 4.
        if (r.Saldo == 0) return 1;
        if (erKreditnota(r)) return 4;
        // A due date of 0 means none and must not count as overdue. With a positive idag it also
        // fails the next test, so such a document gets no picture. Due today gives 2.
        if (r.Forfald != 0 && r.Forfald < idag) return 3;
        if (r.Forfald >= idag) return 2;
        return -1;
    }
    if (erKreditnota(r)) return 5;
    // The delivery note's bit is tested first, so an order with both bits set, Udskrevet 3, shows
    // 10 rather than 11.
    if (r.Udskrevet & 2) return 10;
    if (r.Udskrevet & 1) return 11;
    return -1;
}

QString BilagKolonneTekst(const TFakturaRec& r, int kolonne, const BilagTekster& tekster) {
    const bool bogfoert = r.Fakturanr != 0;
    switch (kolonne) {
    case 0:
        // An unposted document has no invoice number, so its id stands in; an unposted credit note
        // stays blank.
        if (bogfoert) return QString::number(r.Fakturanr);
        return erKreditnota(r) ? QString() : QString::number(r.Id);
    case 1:
        return FakturaKortNavn(tekster, r.Id, r.Type);
    case 2:
        return DateToStr(r.Dato);
    case 3:
        return BilagsbeloebTekst(r.Brutto, r);
    case 4:
        return BilagsbeloebTekst(r.Saldo, r);
    case 5:
        // Blank for orders, offers and credit notes, although the header may hold a due date.
        return bogfoert && !erKreditnota(r) ? DateToStr(r.Forfald) : QString();
    case 6:
        return r.KredFakNr ? QString::number(r.KredFakNr) : QString();
    case 7:
        return ForfaldsdatoTekst(r.Paamindelse, r.Forfald);
    case 8:
        return ForfaldsdatoTekst(r.Rykker1, r.Forfald);
    case 9:
        return ForfaldsdatoTekst(r.Rykker2, r.Forfald);
    case 10:
        // For a purchase invoice the base day is the day before the document's date instead of the
        // due date. BilagsKolonner captions this column as electronic payment under the purchase
        // nodes that show it.
        return ForfaldsdatoTekst(r.Inkasso, r.erArt(Bilagsart::Koebsfaktura) ? r.Dato - 1 : r.Forfald);
    case 11:
        return erKreditnota(r) || r.erTilbud() ? QString() : QString::number(r.Id);
    case 12:
        return QString::number(r.Konto);
    case 13:
    case 14: {
        // Tested before the texts are fetched, so ordinary rows cost no lookup. A document whose
        // texts cannot be fetched gives a blank cell.
        if (!r.erArt(Bilagsart::Salgsfaktura) || !ErWebshopOrdre(r.Flag)) return {};
        TFakturaTekster t;
        if (!HentFakturaTekster(r.Id, r.Type, QString(), tekster, t)) return {};
        if (kolonne == 13) return t[14];
        return t[15] == QLatin1String("1") ? txt::Ja() : QString();
    }
    default:
        return {};
    }
}

// Sets a width for each column in one of three ways: -1 leaves it alone, 0 hides it, and anything
// else comes from bredde. Node 22 without webshop gets 6 (standard 100), 5, 11 and 10 (standard
// 70) from bredde, and 0 for 7, 8, 9, 13 and 14.
TBilagsKolonner BilagsKolonner(int knude, bool webshop, const std::function<int(int, int)>& bredde) {
    TBilagsKolonner k;
    const bool soeg = knude == BilagSoegeknude;
    const bool salg = ErSalgsknude(knude);
    const bool koeb = ErKoebsknude(knude);
    k.Overskrifter = {QStringLiteral("Nr."),
                      QStringLiteral("Navn"),
                      QStringLiteral("Dato"),
                      QStringLiteral("Beløb"),
                      QStringLiteral("Saldo"),
                      QStringLiteral("Forfaldsdato"),
                      txt::KreditorsBilagsNr(),
                      QStringLiteral("Påmindelse"),
                      QStringLiteral("1. rykker"),
                      QStringLiteral("2. rykker"),
                      QStringLiteral("Inkasso"),
                      QStringLiteral("Ordrenr."),
                      QStringLiteral("Kontonr."),
                      QStringLiteral("Webshopordrenr."),
                      QStringLiteral("Kortbetaling")};
    // Columns 0 to 4 and 12 are not touched again below, so they keep the width they have under
    // every node.
    k.Bredde.fill(-1);
    k.Hoejre.fill(false);
    for (const int h : {3, 4, 6, 11})
        k.Hoejre[size_t(h)] = true;
    // Asks for the user's width only where the column is to be seen; a hidden column gets 0
    // without the stored width being read.
    const auto kol = [&](int c, int standard = 70) { k.Bredde[size_t(c)] = bredde(c, standard); };

    if (soeg) {
        // the width of column 6 stays as the last side left it
    } else if (salg) {
        k.Bredde[6] = 0;
    } else if (koeb) {
        kol(6, 100);
    }
    // The nodes where sales invoices can appear: the sales root, the invoice branch 5 to 14 and
    // the search result. Orders (2 to 4), offers and credit notes have no use for due date and
    // dunning columns.
    const bool fakturaknude = knude == 0 || iInterval(knude, 5, 14) || soeg;
    if (fakturaknude || knude == 19 || iInterval(knude, 21, 25)) {
        kol(5);
        kol(11);
    } else {
        k.Bredde[5] = k.Bredde[11] = 0;
    }
    k.Overskrifter[12] = salg   ? QStringLiteral("Debitorkontonr.")
                         : koeb ? QStringLiteral("Kreditorkontonr.")
                                : QStringLiteral("Kontonr.");
    if (fakturaknude) {
        for (int c = 7; c <= 10; ++c)
            kol(c);
    } else {
        // Purchase documents have no reminder columns, but column 10 is reused with another
        // caption under the purchase root and the purchase invoices. Both the width and the
        // caption must change together, or the cells would stand under "Inkasso".
        k.Bredde[7] = k.Bredde[8] = k.Bredde[9] = 0;
        if (knude == 19 || iInterval(knude, 21, 25)) {
            kol(10);
            k.Overskrifter[10] = txt::ElektroniskBetaling();
        } else {
            k.Bredde[10] = 0;
        }
    }
    // Wider than fakturaknude: sales orders, nodes 2 to 4, can come from the webshop as well.
    // Offers, credit notes and purchases never fill these cells.
    if (webshop && (knude == 0 || iInterval(knude, 2, 14) || soeg)) {
        kol(13);
        kol(14);
    } else {
        k.Bredde[13] = k.Bredde[14] = 0;
    }
    return k;
}

void SorterBilag(TFakturaListe& bilag, const BilagTekster& tekster) {
    // The documents page's sort column and direction.
    const int kolonne = globals().BilagSortKolonne;
    const bool faldende = globals().BilagSortFaldende;
    // The comparison must be strict, hence "< 0": equal documents may not each come before the
    // other. The direction is handed to SammenlignFakturaer rather than applied by turning its
    // result.
    bilag.Sorter([&](const TFakturaRec& a, const TFakturaRec& b) {
        return SammenlignFakturaer(a, b, tekster, kolonne, faldende) < 0;
    });
}

// Changes only the shared choice and moves no rows; the list follows at the next SorterBilag.
void VaelgBilagSortering(int kolonne) {
    Globals& g = globals();
    VaelgSortering(kolonne, g.BilagSortKolonne, g.BilagSortFaldende);
}

// Compares as text, not as a number: "12" finds 12, 120 and 1234. Unposted documents carry number
// 0 and are therefore found by typing "0".
int FindBilagVedNummer(const TFakturaListe& bilag, const QString& tekst, int start, bool wrap) {
    const int n = int(bilag.size());
    if (n == 0 || tekst.isEmpty()) return -1;
    // Brings any start into the list, so -1 begins at the first row and a start past the end at
    // the last. The empty list has already returned, as clamp needs a lower bound no higher than
    // the upper.
    start = std::clamp(start, 0, n - 1);
    const QString soeg = tekst.toUpper();
    const auto passer = [&](int i) {
        return QString::number(bilag[size_t(i)].Fakturanr).toUpper().startsWith(soeg);
    };
    for (int i = start; i < n; ++i)
        if (passer(i)) return i;
    // Covers just the rows before start, so each row is tested at most once.
    if (wrap)
        for (int i = 0; i < start; ++i)
            if (passer(i)) return i;
    return -1;
}

// Matches are looked for in the raw entries, and each hit's name is then turned into a header from
// vist. The result thus follows the order of the entries, not of the shown rows, and an entry
// whose document is not shown is dropped.
TFakturaListe SoegIBilag(const QString& tekst, const TFakturaListe& vist, const QStringList& tekstlinjer,
                         const QStringList& linjefil, qint64 tekstMaske, qint64 linjeMaske) {
    TFakturaListe fundet;
    const QString soeg = tekst.toUpper();
    const auto rammer = [&soeg](const QStringList& felter, qint64 maske) {
        // Fields from 64 on are never searched, since a shift by the full width of the mask is
        // undefined. Mask 5 has bits 0 and 2 set, so fields 0 and 2 are compared.
        for (int k = 0; k < felter.size() && k < 64; ++k)
            if ((maske >> k) & 1 && felter[k].toUpper().contains(soeg)) return true;
        return false;
    };
    const auto tilfoej = [&](const QString& navn) {
        bool ok = false;
        const qint32 id = navn.trimmed().toInt(&ok);
        // Skips a name that is not a whole number, and an id already taken, as when both a
        // document's texts and its lines hold the word.
        if (!ok || FindBilagId(id, fundet) >= 0) return;
        const int i = FindBilagId(id, vist);
        if (i >= 0) fundet.push_back(vist[size_t(i)]);
    };
    for (const QString& linje : tekstlinjer) {
        // Only the first "=" separates name from value; any later one belongs to the text. An
        // entry without one is passed over.
        const qsizetype lig = linje.indexOf(QLatin1Char('='));
        if (lig < 0) continue;
        if (rammer(LeesKommatekst(linje.mid(lig + 1)), tekstMaske)) tilfoej(linje.left(lig));
    }
    for (const QString& post : linjefil) {
        const qsizetype lig = post.indexOf(QLatin1Char('='));
        if (lig < 0) continue;
        // The value is comma text in two layers: the outer one gives the document's lines, and
        // each of those is read again to give the fields that linjeMaske selects from.
        for (const QString& linje : LeesKommatekst(post.mid(lig + 1)))
            if (rammer(LeesKommatekst(linje), linjeMaske)) {
                tilfoej(post.left(lig));
                // One matching line is enough to take the document, so the rest of its lines need
                // not be read.
                break;
            }
    }
    return fundet;
}

} // namespace kvist

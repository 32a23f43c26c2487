/*
 * Makes printed account cards from the chart of accounts and the posting file of each account,
 * along with export lines and names for the print job and file. NaesteKort picks the next account,
 * scans its file for the period's records, sorts their keys, measures the widest figures and makes
 * the head. NaesteLinjer then reads the records in that order and hands out the lines in portions.
 * Both work on the shared Data, so NaesteKort must have returned true before lines are asked for.
 */
#include "reports/account_card_printout.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_helpers.h"
#include "ledger/chart.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "reports/printout_columns.h"

#include <QHash>
#include <QVarLengthArray>
#include <QtEndian>

namespace kvist {

namespace {

// The order is the printed order and also the index into the width lists, the title texts and the
// fields, so a column added or moved here must be changed in kontokortTitellinje and in the order
// of calls in kontokortLinje too.
enum KontokortKol { kkkDato, kkkBilag, kkkTekst, kkkBrutto, kkkMoms, kkkDebet, kkkKredit, kkkSaldo, kkkNr, kkkSag,
                    kkkAntal };

// Joins the shown columns: two blanks between them, none after "Debet", so "Debet" and "Kredit"
// adjoin; a column of width 0 is left out.
QString kontokortSaml(const std::vector<int>& b, const QString (&felt)[kkkAntal]) {
    QString s;
    int forrige = -1;
    for (int i = 0; i < kkkAntal; ++i) {
        if (b[size_t(i)] <= 0) continue;
        // forrige is the last column shown, not simply i - 1, so hidden columns in between add no
        // blanks.
        if (forrige >= 0 && forrige != kkkDebet) s += QStringLiteral("  ");
        s += felt[i];
        forrige = i;
    }
    return s;
}

// An amount outside the range gives an empty text. The lowest qint64 is left out as well, so every
// value passed on can be negated without overflow.
QString kontokortBeloeb(__int128 v) {
    if (v > std::numeric_limits<qint64>::max() || v < -std::numeric_limits<qint64>::max()) return QString();
    return FormatAmount(static_cast<qint64>(v));
}

// The Windows-1252 characters of the stored texts, one per byte.
struct KontokortTegntabel {
    // Holds a character only where enkelt is true for the same byte; elsewhere it is a null QChar
    // and must not be printed.
    QChar tegn[256];
    bool enkelt[256];
    KontokortTegntabel() {
        for (int i = 0; i < 256; ++i) {
            const QString t = fromAnsi(QByteArray(1, char(i)));
            enkelt[i] = t.size() == 1;
            tegn[i] = enkelt[i] ? t.at(0) : QChar();
        }
    }
};

// The table is built at the first call and shared from then on, so the 256 conversions are made
// once.
const KontokortTegntabel& kontokortTegn() {
    static const KontokortTegntabel t;
    return t;
}

// A card line being made: its characters, then one text of them.
using KontokortTegn = QVarLengthArray<QChar, 256>;

void kontokortFyld(KontokortTegn& ud, qsizetype n) {
    if (n <= 0) return;
    const qsizetype fra = ud.size();
    ud.resize(fra + n);
    std::fill(ud.begin() + fra, ud.end(), QChar(u' '));
}

// One column's field, as TilpasTekst makes it, added to the line (kontokortSaml's blanks first).
void kontokortFelt(KontokortTegn& ud, int& forrige, const std::vector<int>& b, int k, QStringView t, int just) {
    // The caller adds the columns in enum order, with the same forrige throughout the line. A
    // hidden column returns before forrige is changed, so it leaves neither blanks nor a trace.
    const int w = b[size_t(k)];
    if (w <= 0) return;
    if (forrige >= 0 && forrige != kkkDebet) kontokortFyld(ud, 2);
    forrige = k;
    const int len = int(t.size());
    if (len > w) {
        // A figure is never cut.
        if (ErTal(t)) {
            ud.append(t.data(), t.size());
        } else {
            // The point takes the last place of the column: in a width of 5, "Husleje" becomes
            // "Husl.".
            ud.append(t.data(), w - 1);
            ud.append(QChar(u'.'));
        }
    } else if (just == 1) {
        kontokortFyld(ud, w - len);
        ud.append(t.data(), t.size());
    } else {
        ud.append(t.data(), t.size());
        kontokortFyld(ud, w - len);
    }
}

// The text is written at the end of buf and the view points into it, so buf must outlive the view
// and must not be reused before the view has been copied. An amount out of range gives an empty
// view, as in kontokortBeloeb.
QStringView kontokortBeloebInd(__int128 v, QChar (&buf)[kBeloebTekstMax]) {
    if (v > std::numeric_limits<qint64>::max() || v < -std::numeric_limits<qint64>::max()) return {};
    const int i = FormatAmountInto(static_cast<qint64>(v), buf);
    return QStringView(buf + i, kBeloebTekstMax - i);
}

// Digits are filled in from the back: 407 puts 7, 0 and 4 at places 23, 22 and 21, and the view
// starts at 21. Zero gives "0", so callers wanting a blank field for it must test first. The
// largest quint64 has 20 digits and fits.
QStringView kontokortTalInd(quint64 v, QChar (&buf)[24]) {
    int i = 24;
    do {
        buf[--i] = QChar(u'0' + int(v % 10));
        v /= 10;
    } while (v);
    return QStringView(buf + i, 24 - i);
}

// One row of a card (a posting, or the opening balance) as a line of its own in ud. dato is the
// row's date as text.
void kontokortLinje(QString& ud, const std::vector<int>& b, QStringView dato, quint32 bilag, QStringView tekst,
                    qint64 beloeb, qint64 moms, quint32 nr, qint32 sag, __int128 saldo) {
    KontokortTegn l;
    int forrige = -1;
    // The buffers are used for several columns in turn. That works because kontokortFelt copies
    // its text into the line before the next figure is written over it.
    QChar t1[kBeloebTekstMax], t2[kBeloebTekstMax];
    QChar n1[24];
    kontokortFelt(l, forrige, b, kkkDato, dato, 0);
    kontokortFelt(l, forrige, b, kkkBilag, bilag ? kontokortTalInd(bilag, n1) : QStringView(), 1);
    kontokortFelt(l, forrige, b, kkkTekst, tekst, 0);
    // The sum is made in 128 bits, as amount and VAT together can exceed a qint64; such a sum is
    // printed as a blank field.
    kontokortFelt(l, forrige, b, kkkBrutto, kontokortBeloebInd(static_cast<__int128>(beloeb) + moms, t1), 1);
    {
        const int i = FormatAmountInto(moms, t2);
        kontokortFelt(l, forrige, b, kkkMoms, QStringView(t2 + i, kBeloebTekstMax - i), 1);
    }
    kontokortFelt(l, forrige, b, kkkDebet, beloeb > 0 ? kontokortBeloebInd(beloeb, t1) : QStringView(), 1);
    // A zero amount counts as credit here, as it does in KontokortYderst::beloeb; the two must
    // agree, or the column would be measured for other figures than those printed. The cast comes
    // before the minus, since the lowest qint64 has no positive counterpart.
    kontokortFelt(l, forrige, b, kkkKredit, beloeb > 0 ? QStringView() : kontokortBeloebInd(-static_cast<__int128>(beloeb), t1), 1);
    kontokortFelt(l, forrige, b, kkkSaldo, kontokortBeloebInd(saldo, t2), 1);
    kontokortFelt(l, forrige, b, kkkNr, nr ? kontokortTalInd(nr, n1) : QStringView(), 1);
    // The field holds the case number's four bytes: above 2147483647 it reads negative.
    QString sagTekst;
    if (sag) sagTekst = QString::number(static_cast<quint32>(sag));
    kontokortFelt(l, forrige, b, kkkSag, sagTekst, 1);
    ud = QString(l.constData(), l.size());
}

// Where a record of the card lies in its file, and what orders it: date, then serial, then place
// (the order the stable sort of the records read gave).
struct KontokortNoegle {
    double Dato;
    quint32 Nr;
    // The record's index in the file, counted from 0 over all records, including those outside the
    // period. NaesteLinjer uses it to read the record again.
    quint32 Plads;
    // Kept with the key so that the running balance can be measured in sorted order without
    // reading the file a second time.
    qint64 Beloeb;
};

// The widest value of each figure column of one card, gathered before its lines are made: a figure
// wider than its column widens the column for the whole card, its column titles and rules with it.
struct KontokortYderst {
    // The extremes start at 0, so a card with no figures is measured by the text of a zero amount.
    __int128 bruttoMin = 0, bruttoMax = 0, saldoMin = 0, saldoMax = 0;
    qint64 momsMin = 0, momsMax = 0, debetMax = 0, kreditMax = 0;
    quint32 bilagMax = 0, nrMax = 0;
    quint32 sagMax = 0;
    bool kredit = false; // a credit figure is printed (also 0,00)
    // Must be called for each row that will be printed, the opening balance included, or a wide
    // figure could break the alignment of its line. The split into debit and credit follows
    // kontokortLinje.
    void beloeb(__int128 b, qint64 m) {
        bruttoMin = std::min(bruttoMin, b + m);
        bruttoMax = std::max(bruttoMax, b + m);
        momsMin = std::min(momsMin, m);
        momsMax = std::max(momsMax, m);
        if (b > 0) debetMax = std::max<qint64>(debetMax, qint64(b));
        else {
            kredit = true;
            kreditMax = std::max<qint64>(kreditMax, qint64(-b));
        }
    }
    void saldo(__int128 s) {
        saldoMin = std::min(saldoMin, s);
        saldoMax = std::max(saldoMax, s);
    }
};

int kontokortTekstBredde(__int128 v) {
    return int(kontokortBeloeb(v).size());
}

// The card's widths: each figure column shown takes the width of its widest figure when that is
// wider than the column (FormatAmount's text is longest at the largest and the smallest value).
std::vector<int> kontokortUdvidet(std::vector<int> b, const KontokortYderst& y) {
    const auto udvid = [&b](int k, int bredde) {
        // A hidden column has width 0 and stays hidden however wide its figures are. Columns only
        // grow: a figure of 12 characters turns a width of 9 into 12, while one of 7 leaves it at
        // 9.
        if (b[size_t(k)] > 0 && bredde > b[size_t(k)]) b[size_t(k)] = bredde;
    };
    udvid(kkkBrutto, std::max(kontokortTekstBredde(y.bruttoMin), kontokortTekstBredde(y.bruttoMax)));
    udvid(kkkMoms, std::max(kontokortTekstBredde(y.momsMin), kontokortTekstBredde(y.momsMax)));
    if (y.debetMax > 0) udvid(kkkDebet, kontokortTekstBredde(y.debetMax));
    if (y.kredit) udvid(kkkKredit, kontokortTekstBredde(y.kreditMax));
    udvid(kkkSaldo, std::max(kontokortTekstBredde(y.saldoMin), kontokortTekstBredde(y.saldoMax)));
    udvid(kkkBilag, int(QString::number(y.bilagMax).size()));
    udvid(kkkNr, int(QString::number(y.nrMax).size()));
    if (y.sagMax != 0) udvid(kkkSag, int(QString::number(y.sagMax).size()));
    return b;
}

// The width of a card's lines: the columns shown and two blanks between them, none after "Debet".
int kontokortBredde(const std::vector<int>& b) {
    int antal = 0, sum = 0;
    for (int w : b)
        if (w > 0) {
            ++antal;
            sum += w;
        }
    // With ten columns shown there are nine joints, and the one after "Debet" has no blanks, so
    // eight count. Widths 10, 5, 22, 9, 9, 9, 9, 9, 4 and 4 add up to 90, and the line is 90 + 16
    // = 106 wide.
    return sum + 2 * std::max(0, antal - 2);
}

// The titles are fitted to the widths given, so the line must be made again whenever a card has
// widened its columns.
QString kontokortTitellinje(const std::vector<int>& b) {
    const char* const titler[kkkAntal] = {"Dato",  "Bilag",  "Tekst", "Bruttobeløb", "Moms",
                                          "Debet", "Kredit", "Saldo", "Nr.",         "Sag"};
    QString titelfelter[kkkAntal];
    for (int i = 0; i < kkkAntal; ++i)
        titelfelter[i] = TilpasTekst(QString::fromUtf8(titler[i]), b[size_t(i)], 2, {}, u' ');
    return kontokortSaml(b, titelfelter);
}

} // namespace

// Gives the department of the first row whose trimmed caption is the number written plainly, so a
// caption with leading zeros does not match. An account not found gives an empty text, just like
// one without a department.
QString KontoAfdeling(const Kontoplan& kontoplan, qint64 konto) {
    const QString nr = QString::number(konto);
    for (const TKontoplanRaekke& r : kontoplan.raekker())
        if (r.caption.trimmed() == nr) return r.sub[kkAfdeling].trimmed();
    return {};
}

// The amount stands signed in one column here, where the card splits it into debit and credit. A
// missing voucher number is left blank, but a case number of 0 is written as 0. The first line
// holds the titles, also when there are no rows.
QStringList KontokortEksportLinjer(const std::vector<TKontokortEksportRaekke>& raekker) {
    QStringList ud;
    ud << SkrivKommatekst({QStringLiteral("Dato"), QStringLiteral("Bilag"), QStringLiteral("Tekst"),
                           QStringLiteral("Bruttobeløb"), QStringLiteral("Moms"), QStringLiteral("Beløb"),
                           QStringLiteral("Saldo"), QStringLiteral("Nr."), QStringLiteral("Sag")});
    for (const TKontokortEksportRaekke& r : raekker) {
        const TKontokortPost& p = r.Post;
        ud << SkrivKommatekst({DateToStr(p.Dato), p.Bilagsnr ? QString::number(p.Bilagsnr) : QString(), r.Tekst,
                               kontokortBeloeb(static_cast<__int128>(p.Beloeb) + p.Moms), FormatAmount(p.Moms),
                               FormatAmount(p.Beloeb), FormatAmount(p.Saldo), QString::number(p.Nr),
                               QString::number(static_cast<quint32>(p.Sag))});
    }
    return ud;
}

struct TKontokortSerie::Data {
    // The chart's rows in its own order, whatever column the chart page is sorted by.
    std::vector<const TKontoplanRaekke*> raekker;
    TKontokortSerieValg valg;
    // Each card is widened from these and not from the card before, so one account with large
    // figures does not make the following cards wider.
    std::vector<int> standard; // the widths read, before a card widens them
    std::vector<int> b;        // the current card's
    int W = 0;
    qint64 aabning = 0;
    int margin = 0;
    QString periode;
    QString titellinje;
    size_t raekke = 0;
    bool foersteKort = true;
    TKontokortUdskriftKort kort;
    // The card gone on to.
    QString fil;
    // The current card's file, kept from NaesteKort so that NaesteLinjer can fetch the records by
    // place.
    std::unique_ptr<TPosteringsfilDele> dele;
    std::vector<KontokortNoegle> noegler;
    size_t naeste = 0;
    bool aabningMangler = false;
    bool slutMangler = false;
    __int128 saldo = 0;
    // The records last read, from blokFra on.
    std::unique_ptr<char[]> blok;
    // The block holds the places from blokFra up to, but not including, blokFra + blokAntal; a
    // count of 0 means that nothing in it may be used.
    qint64 blokFra = 0;
    int blokAntal = 0;
    // The date text of the row before (the rows come in date order), and the texts of the dates
    // met so far, as every card runs through the same days (a few thousand at most are kept).
    double datoFor = -1e300;
    QString datoTekst;
    QHash<quint64, QString> datoTekster;
    QString linje;

    Data(const Kontoplan& k, const TKontokortSerieValg& v) : raekker(k.iKontoorden()), valg(v) {}
};

namespace {
constexpr int KontokortBlokPoster = 2048;
}

TKontokortSerie::TKontokortSerie(const Kontoplan& kontoplan, const TKontokortSerieValg& valg)
    : d(std::make_unique<Data>(kontoplan, valg)) {
    TKolonnebredder kb = LaesKolonnebredder(valg.Indstillinger, QStringLiteral("KolKontokort"),
                                            QStringLiteral("6,10,5,22,9,9,9,9,9,4,4"), kkkAntal);
    d->standard = kb.Bredder;
    // Gives every column an entry even if fewer widths were read. The missing ones get 0 and are
    // hidden, and indexing by KontokortKol stays within the list.
    d->standard.resize(kkkAntal, 0);
    if (valg.IngenMoms) d->standard[kkkMoms] = 0;
    d->b = d->standard;
    d->margin = kb.Venstremargin;
    d->W = kontokortBredde(d->b);
    d->periode =
        QStringLiteral("%1: %2 - %3").arg(QStringLiteral("Periode"), DateToStr(valg.Fra), DateToStr(valg.Til));
    d->titellinje = kontokortTitellinje(d->b);
    // One buffer serves all cards. NaesteLinjer never reads a longer run than KontokortBlokPoster,
    // which is what keeps the reads within it.
    d->blok.reset(new char[size_t(KontokortBlokPoster) * TPostering::Stoerrelse]);
}

TKontokortSerie::~TKontokortSerie() = default;

int TKontokortSerie::Venstremargin() const {
    return d->margin;
}

const TKontokortUdskriftKort& TKontokortSerie::Kort() const {
    return d->kort;
}

// Goes on to the next account that is to have a card, and drops what was left of the one before.
// False means the chart is used up, and further calls give false too.
bool TKontokortSerie::NaesteKort() {
    const TKontokortSerieValg& valg = d->valg;
    const std::vector<const TKontoplanRaekke*>& raekker = d->raekker;
    while (d->raekke < raekker.size()) {
        const TKontoplanRaekke& r = *raekker[d->raekke++];
        const int type = KontotypeIndeks(r.sub[kkType]);
        if (type != 0 && type != 1) continue;
        bool ok = false;
        const qint64 konto = r.caption.trimmed().toLongLong(&ok);
        // Unlike KontoAfdeling, this parses the caption as a number; rows whose caption is no
        // number are passed over.
        if (!ok || konto < valg.FraKonto || konto > valg.TilKonto) continue;
        const QString afdeling = r.sub[kkAfdeling].trimmed();
        if (!valg.Afdeling.isEmpty() && afdeling != valg.Afdeling) continue;

        // The period's records: their dates, serials and places only, in date and serial order.
        // The debit and credit sums are kept as the reading of the records checks them.
        d->fil = PosteringsfilNavn(konto, valg.Mappe);
        d->dele.reset();
        d->noegler.clear();
        // Places start from 0 in every file, so the block of the last card must be dropped.
        // Otherwise place 5 of this file could be taken from the old file's records.
        d->blokAntal = 0;
        auto dele = std::make_unique<TPosteringsfilDele>(d->fil);
        d->noegler.reserve(size_t(dele->Antal()));
        const double fra = valg.Fra;
        // Dates are day numbers that may carry a fraction. With Til at 45000 a record at 45000.75
        // is included and one at 45001 is not.
        const double slut = valg.Til + 1;
        qint64 debet = 0, kredit = 0, nr = 0;
        KontokortYderst yderst;
        dele->Gennemloeb(0, dele->Antal(), [&](const char* poster, int antal) {
            for (int i = 0; i < antal; ++i) {
                const char* p = poster + size_t(i) * TPostering::Stoerrelse;
                const double dato = qFromLittleEndian<double>(p);
                const quint32 postNr = qFromLittleEndian<quint32>(p + 80);
                // Counts every record, also those skipped just below, as the place must be the
                // index in the file. After the step nr is the record's number counted from 1, and
                // that is what the overflow report gets.
                const quint32 plads = quint32(nr++);
                // Written as a negated condition so that a date that is not a number is skipped
                // too, since all comparisons with it are false. Such a date would also spoil the
                // sorting.
                if (!(dato >= fra && dato < slut && postNr > 0)) continue;
                const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
                // The sums are used for nothing but this check. Debit and credit are added up
                // apart, so an overflow in one is noticed even if the other would have balanced
                // it.
                if (__builtin_add_overflow(beloeb > 0 ? debet : kredit, beloeb, beloeb > 0 ? &debet : &kredit))
                    PosteringsfilOverloeb(d->fil, nr);
                yderst.beloeb(beloeb, qFromLittleEndian<qint64>(p + 72));
                yderst.bilagMax = std::max(yderst.bilagMax, qFromLittleEndian<quint32>(p + 8));
                yderst.nrMax = std::max(yderst.nrMax, postNr);
                yderst.sagMax = std::max(yderst.sagMax, qFromLittleEndian<quint32>(p + 88));
                d->noegler.push_back({dato, postNr, plads, beloeb});
            }
            return true;
        });
        // Files are mostly written in date order: sorted only when they are not.
        const auto foer = [](const KontokortNoegle& a, const KontokortNoegle& b2) {
            if (a.Dato != b2.Dato) return a.Dato < b2.Dato;
            if (a.Nr != b2.Nr) return a.Nr < b2.Nr;
            // No two records share a place, so the order is total and std::sort gives the same
            // result as a stable sort.
            return a.Plads < b2.Plads;
        };
        if (!std::is_sorted(d->noegler.begin(), d->noegler.end(), foer))
            std::sort(d->noegler.begin(), d->noegler.end(), foer);
        TKontokortUdskriftKort& kort = d->kort;
        kort = TKontokortUdskriftKort{};
        kort.Konto = konto;
        kort.Bevaegelser = static_cast<int>(d->noegler.size());
        // The account is skipped before its balance is looked up and before foersteKort is
        // cleared, so the first card actually made still gets the report head.
        if (kort.Bevaegelser == 0 && !valg.Tomme) continue;
        d->dele = std::move(dele);
        // The opening balance row and the running balance, in the order the rows are printed.
        d->aabningMangler = valg.Start < valg.Fra;
        // The balance is asked for with the day before the period. When the period begins at Start
        // or earlier there is no opening row, and the running balance begins at 0.
        d->aabning = d->aabningMangler ? KontoSaldo(valg.Mappe, konto, valg.Fra - 1) : 0;
        __int128 saldo = d->aabning;
        if (d->aabningMangler) {
            yderst.beloeb(d->aabning, 0);
            yderst.saldo(saldo);
        }
        // The balance is followed through every row because the widest value can lie midway: 0,
        // then +900, then -800 ends at 100, but 900 must fit. This needs the sorted order, since
        // another order gives other balances along the way.
        for (const KontokortNoegle& n : d->noegler) {
            saldo += n.Beloeb;
            yderst.saldo(saldo);
        }
        d->b = kontokortUdvidet(d->standard, yderst);
        // Widths, line width and titles must be renewed together and before the head is made, as
        // its rules and title line are fitted to them.
        d->W = kontokortBredde(d->b);
        d->titellinje = kontokortTitellinje(d->b);

        const bool top = d->foersteKort || valg.NySide;
        d->foersteKort = false;
        if (top) {
            kort.Hoved << Streg(TegnStreg, d->W) << Rapporttitel(valg.Regnskabsnavn, d->W, valg.Nu)
                       << TilpasTekst(QStringLiteral("KONTOKORT"), d->W, 2, {}, u' ') << QString();
        }
        const QString navn = r.sub[kkNavn].trimmed();
        // Name and department go into the last arg call together, so a "%4" within an account name
        // is printed as it stands and not replaced by the department.
        const QString kontolinje =
            QStringLiteral("%1: %2 %3%4")
                .arg(QStringLiteral("Konto"))
                .arg(konto)
                .arg(navn, afdeling.isEmpty() ? QString() : QStringLiteral(", afd.: %1").arg(afdeling));
        kort.Hoved << VenstreHoejreTekst(kontolinje, top ? d->periode : QString(), d->W) << Streg(TegnStreg, d->W)
                   << d->titellinje << Streg(TegnStreg, d->W);
        d->naeste = 0;
        // The balance computed above was for measuring only. NaesteLinjer counts again from 0, or
        // from the opening balance once it has printed that row.
        d->saldo = 0;
        d->slutMangler = true;
        return true;
    }
    d->kort = TKontokortUdskriftKort{};
    d->dele.reset();
    d->noegler.clear();
    d->noegler.shrink_to_fit();
    return false;
}

// Adds at most hoejst lines to ud and tells whether more remain. The call that returns false has
// usually added the last lines, so the caller must use ud in that case too. Where a portion ends
// makes no difference to the text, as the whole position is kept in Data.
bool TKontokortSerie::NaesteLinjer(QStringList& ud, int hoejst) {
    const TKontokortSerieValg& valg = d->valg;
    const KontokortTegntabel& tegn = kontokortTegn();
    int givet = 0;
    if (d->aabningMangler && givet < hoejst) {
        d->aabningMangler = false;
        const qint64 aabning = d->aabning;
        d->saldo = aabning;
        const QString dato = DateToStr(valg.Fra);
        const QString tekst = QStringLiteral("%1 %2 %3").arg(QStringLiteral("Saldo"), QStringLiteral("pr."), dato);
        kontokortLinje(d->linje, d->b, dato, 0, tekst, aabning, 0, 0, 0, d->saldo);
        ud << d->linje;
        ++givet;
    }
    QChar tekstBuf[TPostering::MaksTekst];
    while (givet < hoejst && d->naeste < d->noegler.size()) {
        const KontokortNoegle& n = d->noegler[d->naeste];
        // The record, from the run of records read last; else the run that begins with it (as
        // long as the following rows lie after it in the file).
        if (!(qint64(n.Plads) >= d->blokFra && qint64(n.Plads) < d->blokFra + d->blokAntal)) {
            int run = 1;
            while (run < KontokortBlokPoster && d->naeste + size_t(run) < d->noegler.size() &&
                   d->noegler[d->naeste + size_t(run)].Plads == n.Plads + quint32(run))
                ++run;
            d->dele->Laes(n.Plads, run, d->blok.get());
            d->blokFra = n.Plads;
            d->blokAntal = run;
        }
        const char* p = d->blok.get() + size_t(qint64(n.Plads) - d->blokFra) * TPostering::Stoerrelse;
        if (n.Dato != d->datoFor) {
            d->datoFor = n.Dato;
            quint64 noegle = 0;
            // The bits of the date serve as the key, so only exactly equal values share a text.
            std::memcpy(&noegle, &n.Dato, sizeof noegle);
            const auto it = d->datoTekster.constFind(noegle);
            if (it != d->datoTekster.constEnd()) {
                d->datoTekst = *it;
            } else {
                d->datoTekst = DateToStr(n.Dato);
                // When the store is full, further dates are formatted as they come; the texts
                // already kept stay in use.
                if (d->datoTekster.size() < 4096) d->datoTekster.insert(noegle, d->datoTekst);
            }
        }
        // The length byte can say more than the text may hold; it is clipped here so that the
        // copying stays within tekstBuf.
        const int laengde = std::min<int>(quint8(p[12]), TPostering::MaksTekst);
        // Declared outside the branch because tekst may be a view of it until the line has been
        // made.
        QString tekstHel;
        QStringView tekst;
        bool enkelt = true;
        for (int i = 0; i < laengde && enkelt; ++i) {
            const quint8 c = quint8(p[13 + i]);
            // The first byte without a single character of its own ends the loop, and the whole
            // text is then converted by fromAnsi instead.
            enkelt = tegn.enkelt[c];
            tekstBuf[i] = tegn.tegn[c];
        }
        if (enkelt) {
            tekst = QStringView(tekstBuf, laengde);
        } else {
            tekstHel = fromAnsi(QByteArray(p + 13, laengde));
            tekst = tekstHel;
        }
        const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
        // The balance is moved on before the line is made, so each row shows the balance after its
        // own posting.
        d->saldo += beloeb;
        kontokortLinje(d->linje, d->b, d->datoTekst, qFromLittleEndian<quint32>(p + 8), tekst, beloeb,
                       qFromLittleEndian<qint64>(p + 72), n.Nr, qFromLittleEndian<qint32>(p + 88), d->saldo);
        ud << d->linje;
        ++givet;
        ++d->naeste;
    }
    // The closing rule counts as a line. If the rows fill the portion exactly, it is left for the
    // next call, and slutMangler keeps the result true until then.
    if (d->naeste >= d->noegler.size() && d->slutMangler && givet < hoejst) {
        d->slutMangler = false;
        ud << Streg(TegnStreg, d->W);
    }
    return d->aabningMangler || d->naeste < d->noegler.size() || d->slutMangler;
}

// Streams all remaining cards as one print. The caller must already have gone on to the first
// card, since the head of the current one is taken at once. The series is shared and has a single
// position, so two sources on the same series would take lines from each other.
TLinjekilde KontokortSerieKilde(const std::shared_ptr<TKontokortSerie>& serie, bool sideskift) {
    TLinjekilde k;
    k.Venstremargin = serie->Venstremargin();
    enum class Trin { Hoved, Linjer, Slut };
    k.Naeste = [serie, sideskift, trin = Trin::Hoved](QStringList& ud) mutable {
        if (trin == Trin::Slut) return false;
        if (trin == Trin::Hoved) {
            ud += serie->Kort().Hoved;
            trin = Trin::Linjer;
            return true;
        }
        if (serie->NaesteLinjer(ud, 1024)) return true;
        // Without page breaks a blank line follows each card, the last included. A page break is
        // added only once another card is known to exist, so none ends the print.
        if (!sideskift) ud << QString();
        if (!serie->NaesteKort()) {
            trin = Trin::Slut;
            return false;
        }
        if (sideskift) ud << QStringLiteral("[Manuelt sideskift]");
        trin = Trin::Hoved;
        return true;
    };
    return k;
}

// Gives the current card alone. The head is copied now but the lines are fetched later, so the
// series must not be moved on before the source has been emptied.
TLinjekilde KontokortKilde(const std::shared_ptr<TKontokortSerie>& serie) {
    TLinjekilde k;
    k.Hoved = serie->Kort().Hoved;
    k.Venstremargin = serie->Venstremargin();
    k.Naeste = [serie](QStringList& ud) { return serie->NaesteLinjer(ud, 1024); };
    return k;
}

// Collects every card with all its lines in memory, through the same two calls as the streaming
// source. venstremargin may be null when the margin is not wanted.
std::vector<TKontokortUdskriftKort> OpbygKontokortSerie(const Kontoplan& kontoplan, const TKontokortSerieValg& valg,
                                                        int* venstremargin) {
    TKontokortSerie s(kontoplan, valg);
    if (venstremargin) *venstremargin = s.Venstremargin();
    std::vector<TKontokortUdskriftKort> serie;
    while (s.NaesteKort()) {
        TKontokortUdskriftKort kort = s.Kort();
        // The body is empty because the call itself adds the lines; a card of more than 1048576
        // lines just takes several rounds.
        while (s.NaesteLinjer(kort.Linjer, 1 << 20)) {
        }
        serie.push_back(std::move(kort));
    }
    return serie;
}

// Separates the cards as KontokortSerieKilde does, so the collected and the streamed print of the
// same cards have the same lines.
TUdskrift SamletKontokortUdskrift(const std::vector<TKontokortUdskriftKort>& kort, bool sideskift, int venstremargin) {
    TUdskrift u;
    u.Venstremargin = venstremargin;
    for (size_t i = 0; i < kort.size(); ++i) {
        u.Linjer << kort[i].Hoved << kort[i].Linjer;
        if (!sideskift)
            u.Linjer << QString();
        else if (i + 1 < kort.size())
            u.Linjer << QStringLiteral("[Manuelt sideskift]");
    }
    return u;
}

QString KontokortJobtitel(const TKontokortSerieValg& valg) {
    return QStringLiteral("%1, %2 %3 - %4")
        .arg(valg.Regnskabsnavn, QStringLiteral("KONTOKORT"), DateToStr(valg.Fra), DateToStr(valg.Til));
}

// Accounts 1000 to 1999 in department 2 give "Konto 1000-1999, afd.: 2"; without a department the
// part from the comma on is left out.
QString KontokortSerieFilnavn(const TKontokortSerieValg& valg) {
    return QStringLiteral("%1 %2-%3%4")
        .arg(QStringLiteral("Konto"))
        .arg(valg.FraKonto)
        .arg(valg.TilKonto)
        .arg(valg.Afdeling.isEmpty() ? QString()
                                     : QStringLiteral(", %1: %2").arg(QStringLiteral("afd."), valg.Afdeling));
}

} // namespace kvist

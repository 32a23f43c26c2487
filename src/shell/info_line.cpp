/*
 * Turns plain numbers, records and list rows into the one-line texts under the page titles.
 * Amounts are summed as whole øre in 64-bit integers and formatted last, while date-times are day
 * counts in doubles. The functions for selected rows pull numbered fields out of each row's text,
 * and a field that cannot be read adds nothing. For the overview, OverblikDage supplies the
 * divisor from which OverblikInfolinje projects its averages. Nothing is kept between calls, and
 * only DebKredBevaegelser goes to a file.
 */
#include "shell/info_line.h"

#include <QDate>
#include <cmath>

#include "cards_items/stock_texts.h"
#include "cases_calendar/activity_texts.h"
#include "cases_calendar/cases_texts.h"
#include "documents/document_view.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/texts.h"
#include "ledger/page_info_line.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kSeks = QStringLiteral("      ");
const QString kFire = QStringLiteral("    ");
const QString kTre = QStringLiteral("   ");

QString felt(const QString& label, const QString& vaerdi) {
    return InfoFelt(label, vaerdi);
}

// A number as StrToFloatLenient reads it; false when the text holds none.
bool talAfTekst(const QString& tekst, double& v) {
    // The catch turns a refused text into false, so one bad field cannot end a whole sum. An
    // infinity or NaN is refused too, as it would spoil every later addition. In that case v
    // already holds the value, so callers may use v only after true.
    try {
        v = StrToFloatLenient(tekst);
        return std::isfinite(v);
    } catch (const KvistError&) {
        return false;
    }
}

} // namespace

// ---- Page 0 ---------------------------------------------------------------------------------------

QString GlimtvisInfolinje(double sidstIndlaest) {
    if (sidstIndlaest <= 0) return {};
    QString tekst = txt::ErSidstIndlaest();
    // The text must hold two "%s", the name's first and the time's second. The second search
    // starts behind the inserted name, so a "%s" within the name is not taken for the time's
    // place.
    const qsizetype p = tekst.indexOf(QLatin1String("%s"));
    tekst.replace(p, 2, txt::SideNorvaneGlimtvis());
    return tekst.replace(tekst.indexOf(QLatin1String("%s"), p + txt::SideNorvaneGlimtvis().size()), 2,
                         DateTimeToStr(sidstIndlaest));
}

// ---- Debtors and creditors ------------------------------------------------------------------------

DebKredSummer DebKredBevaegelser(const QString& filnavn, qint64 nr) {
    DebKredSummer s;
    // Both sides are compared as 32-bit unsigned numbers, so only the low 32 bits of nr count.
    const quint32 soegt = quint32(nr);
    GennemloebPosteringsfil(filnavn, [&](const char* post) {
        const TPostering p = TPostering::laes(post);
        if (quint32(p.Konto) != soegt) return true;
        // A zero amount falls to the credit side, where it changes nothing. Kredit grows by the
        // negated amount and so is never built from negative parts.
        if (p.Beloeb > 0)
            s.Debet += p.Beloeb;
        else
            s.Kredit += -p.Beloeb;
        return true;
    });
    return s;
}

// Kredit is held as a magnitude, so the creditor text puts the minus sign back. Postings of 500
// and -200 øre give Debet 500 and Kredit 200: the balance is 300 for either kind, and the second
// figure is 500 for a debtor, -200 for a creditor.
QString DebKredTekst(const DebKredSummer& s, bool kreditor) {
    if (kreditor)
        return felt(txt::Kreditorsaldo(), FormatAmount(s.Debet - s.Kredit)) + kFire +
               felt(txt::KrediteretIAlt(), FormatAmount(-s.Kredit));
    return felt(txt::Debitorsaldo(), FormatAmount(s.Debet - s.Kredit)) + kFire +
           felt(txt::DebiteretIAlt(), FormatAmount(s.Debet));
}

// ---- Pages 4 to 8 ---------------------------------------------------------------------------------

QString AntalInfolinje(int antal, const QString& ord, bool soegeresultat, const QString& soegeBeskrivelse) {
    QString tekst = QString::number(antal) + u' ' + ord;
    if (soegeresultat) tekst += QStringLiteral(". ") + soegeBeskrivelse;
    return tekst;
}

QString KortInfolinje(const QString& navn, const QString& debitorTekst, const QString& kreditorTekst) {
    return navn + kFire + debitorTekst + QStringLiteral("  ") + kreditorTekst;
}

QString KortValgteInfolinje(int antal, qint64 debitorsaldo, qint64 kreditorsaldo, qint64 salg, qint64 koeb) {
    return QString::number(antal) + u' ' + txt::KartotekskortLille() + u' ' + txt::MarkeretOrd() + kFire +
           felt(txt::Debitorsaldo(), FormatAmount(debitorsaldo)) + kFire +
           felt(txt::Kreditorsaldo(), FormatAmount(kreditorsaldo)) + kFire +
           felt(txt::Salg(), FormatAmount(salg)) + kFire + felt(txt::Koeb(), FormatAmount(koeb));
}

QString KortInfoAntalOrd() {
    return txt::KartotekskortLille();
}

QString BilagValgteInfolinje(const std::vector<TFakturaRec>& valgte) {
    // Each record's amounts in the base currency, whole øre; credit notes count negative. Every
    // step is checked: a damaged header gives a text, never an overflow.
    TBilagsTotaler t;
    for (const TFakturaRec& f : valgte)
        LaegBilagTilTotaler(f, true, t);
    // One failed sum replaces all three amounts with the text, so no partial total is shown. The
    // count comes from the list itself and stays.
    const auto beloeb = [&t](qint64 v) { return t.Gyldige ? FormatAmount(v) : txt::SummerUgyldige(); };
    return QString::number(valgte.size()) + u' ' + txt::MarkeredeOrd() + u' ' + txt::BilagLille() + kFire +
           felt(txt::Beloeb(), beloeb(t.Brutto)) + QStringLiteral(" (") + beloeb(t.Netto) + u' ' +
           txt::EksklMoms() + u')' + kFire + felt(txt::Saldo(), beloeb(t.Saldo));
}

QString BilagListeInfolinje(int antal, qint64 brutto, qint64 netto, qint64 saldo, bool soegeresultat,
                            const QString& soegeBeskrivelse, bool gyldige) {
    const auto beloeb = [gyldige](qint64 v) { return gyldige ? FormatAmount(v) : txt::SummerUgyldige(); };
    QString tekst = QString::number(antal) + u' ' + txt::BilagLille() + kTre +
                    felt(txt::Beloeb(), beloeb(brutto)) + QStringLiteral(" (") + beloeb(netto) +
                    u' ' + txt::EksklMoms() + u')' + kTre + felt(txt::Saldo(), beloeb(saldo));
    if (soegeresultat) tekst += QStringLiteral(". ") + soegeBeskrivelse;
    return tekst;
}

QString VarerValgteInfolinje(const QStringList& valgteLinjer) {
    double enheder = 0;
    qint64 beloeb = 0;
    for (const QString& linje : valgteLinjer) {
        // A row without readable units still counts as selected and still adds its amount. Units
        // are summed as doubles since they may be fractions, amounts as integers.
        double v = 0;
        if (talAfTekst(HentFelt(linje, 20), v)) enheder += v;
        beloeb += TryParseAmount(HentFelt(linje, 21)).value_or(0);
    }
    return QString::number(valgteLinjer.size()) + u' ' + txt::VarerTaelleord() + u' ' + txt::MarkeretOrd() +
           kTre + felt(txt::SolgteEnheder(), FloatToStr(enheder)) + kTre +
           felt(txt::SolgtBeloeb(), FormatAmount(beloeb));
}

QString VarerInfoAntalOrd() {
    return txt::VarerTaelleord();
}

// The balance is credit minus debit, the opposite way round from DebKredTekst: debit 30000 and
// credit 50000 øre give 20000.
QString SagerValgteInfolinje(const QStringList& valgteLinjer) {
    qint64 debet = 0, kredit = 0;
    for (const QString& linje : valgteLinjer) {
        debet += TryParseAmount(HentFelt(linje, 5)).value_or(0);
        kredit += TryParseAmount(HentFelt(linje, 6)).value_or(0);
    }
    return QString::number(valgteLinjer.size()) + u' ' + txt::SagerTaelleord() + u' ' + txt::MarkeretOrd() +
           kTre + felt(txt::Debet(), FormatAmount(debet)) + kTre + felt(txt::Kredit(), FormatAmount(kredit)) +
           kTre + felt(txt::Saldo(), FormatAmount(kredit - debet)) + kTre +
           felt(txt::ProcentOrd(), DaekningsgradTekst(kredit, debet));
}

QString SagerInfoAntalOrd() {
    return txt::SagerTaelleord();
}

QString AktivitetInfolinje(const QString& caption, const QString& underpunkt1, const QString& start,
                           const QString& slut) {
    QString tid = QStringLiteral("-");
    double fra = 0, til = 0;
    // Both texts must parse, or the dash stays. The difference in days is turned into seconds, so
    // 0.0625 day gives 5400 seconds, an hour and a half. The absolute value gives the same time
    // when start and end are swapped.
    if (TryStrToDateTime(start, fra) && TryStrToDateTime(slut, til))
        tid = FormatSeconds(RoundHalfAway(std::fabs(static_cast<long double>(til) - fra) * 86400.0L), false);
    return caption + u' ' + underpunkt1 + kTre + felt(txt::Tid(), tid);
}

QString AktiviteterValgteInfolinje(const QStringList& valgteLinjer) {
    int udfoert = 0;
    // Hours are summed unrounded and rounded once, to whole seconds, when the text is built.
    // Rounding each row would let small errors add up.
    long double timer = 0;
    for (const QString& linje : valgteLinjer) {
        qint64 status = 0;
        // The count of done activities and the time are independent: a done one without readable
        // times is counted, and one not done still adds its time.
        if (TryStrToInt64(HentFelt(linje, 3), status) && status == 4) ++udfoert;
        double fra = 0, til = 0;
        if (talAfTekst(HentFelt(linje, 4), fra) && talAfTekst(HentFelt(linje, 5), til))
            timer += std::fabs(static_cast<long double>(til) - fra) * 24.0L;
    }
    return QString::number(valgteLinjer.size()) + u' ' + txt::AktivitetTaelleord() + u' ' +
           txt::MarkeretOrd() + kTre +
           felt(txt::SamletTid(), FormatSeconds(RoundHalfAway(timer * 3600.0L), false)) + kTre +
           felt(txt::UdfoertStort(), QString::number(udfoert));
}

QString AktiviteterInfoAntalOrd() {
    return txt::AktivitetTaelleord();
}

// ---- Page 3 ---------------------------------------------------------------------------------------

int OverblikDage(int periode, double start, double slut, double idag) {
    if (periode >= 1 && periode <= 12) {
        // With a period end in a leap year, month 2 gives 15 on the 15th of February and 29 once
        // today is in May.
        if (idag < slut && MonthOf(idag) == periode) return DayOf(idag);
        return DaysInMonth(YearOf(slut), periode);
    }
    // Start 100 and end 130 give 11 days when today is 110, with today itself included, and 30
    // when today is 140.
    const qint64 dage = idag > slut ? RoundHalfEven(static_cast<long double>(slut) - start)
                                    : RoundHalfEven(static_cast<long double>(idag) - start) + 1;
    // Only a one-day period that has ended gives no days; its one day is the divisor.
    if (dage == 0) return 1;
    // The clamp keeps the cast within int. No path returns 0, and OverblikInfolinje relies on that
    // when it divides.
    return int(std::clamp<qint64>(dage, -1000000, 1000000));
}

QString OverblikInfolinje(const QString& prefix, qint64 saldo, int periode, double start, double slut,
                          double idag) {
    const long double c = OverblikDage(periode, start, slut, idag);
    // The daily average stays unrounded, and each figure is rounded from it separately. A balance
    // of 1000 øre over 3 days shows 333 a day but 2333 a week, not 7 times 333.
    const long double prDag = static_cast<long double>(saldo) / c;
    qint64 maaned = 0;
    if (periode >= 1 && periode <= 12) {
        // For a month counted in full the divisor is the same number of days, so this figure comes
        // back to the balance itself.
        maaned = RoundHalfEven(DaysInMonth(YearOf(slut), periode) * prDag);
    } else {
        const int aar = YearOf(idag);
        const int aarsDage = QDate::isLeapYear(aar) ? 366 : 365;
        // Outside a single month, a month is a twelfth of the year today lies in: 1200 øre a day
        // in a 365-day year gives 36500.
        maaned = RoundHalfEven(aarsDage * prDag / 12.0L);
    }
    // The forecast spans start to end whatever periode is. For a whole period of several days that
    // has ended, this equals the divisor, so the forecast is the balance.
    const long double periodeDage = static_cast<long double>(slut) - start;
    return prefix + felt(txt::Saldo(), FormatAmount(saldo)) + kSeks +
           felt(txt::GennemsnitPrDag(), FormatAmount(RoundHalfEven(prDag))) + kFire +
           felt(txt::PrUge(), FormatAmount(RoundHalfEven(7.0L * prDag))) + kFire +
           felt(txt::PrMaaned(), FormatAmount(maaned)) + kSeks +
           felt(txt::Aarsprognose(), FormatAmount(RoundHalfEven(periodeDage * prDag)));
}

// The prefix brings its own trailing spaces, since OverblikInfolinje puts the balance straight
// after it.
QString OverblikPrefix(const QString& caption, const QString& underpunkt1) {
    return caption + u' ' + underpunkt1 + kFire;
}

QString OverblikPrefixIAlt() {
    return txt::IAlt() + kFire;
}

qint64 OverblikSum(const std::vector<std::pair<QString, QString>>& captionOgSaldo) {
    qint64 sum = 0;
    // The caption must match exactly for a row to be left out. A balance that cannot be read adds
    // 0.
    for (const auto& [caption, saldo] : captionOgSaldo)
        if (caption != txt::Akkumuleret()) sum += TryParseAmount(saldo).value_or(0);
    return sum;
}

QString Top5Infolinje(const QString& caption, const QString& debKredTekst) {
    return caption + kTre + debKredTekst;
}

} // namespace kvist

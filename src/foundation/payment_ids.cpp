/*
 * Builds and checks the numbers printed on payment slips, and computes interest and looks up
 * country codes beside that. A payment id starts in BetalingsIdTal as a number without check
 * digit; OCRLinje then has it padded, given its Modulus10 digit and set in a fixed-width field
 * before the creditor number. Texts that must be digits throw ConversionError, while free-form
 * account and creditor numbers are stripped to their digits first. No state is kept here between
 * calls; the country file is read anew for each lookup.
 */
#include "foundation/payment_ids.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"

#include <QStringList>

#include <array>
#include <cstdlib>

namespace kvist {

namespace {

// Throws the program's conversion error for a text that should have been digits only.
void kraevCifre(const QString& tekst) {
    for (QChar c : tekst)
        if (!ErCiffer(c)) throw ConversionError(txt::Udfyld(txt::IkkeEtGyldigtHeltal(), {tekst}));
}

// Every ASCII digit of a text, in order.
QString betalingKunCifre(const QString& tekst) {
    QString ud;
    for (QChar c : tekst)
        if (ErCiffer(c)) ud += c;
    return ud;
}

// The name=value pairs of "landekoder.dat" in the program folder; no lines when it is missing.
QStringList landekodeLinjer() {
    if (globals().ProgramMappe.isEmpty()) return {};
    return LaesTekstfilEllerTom(JoinPath(globals().ProgramMappe, QStringLiteral("landekoder.dat")));
}

} // namespace

// The digits are weighted 2, 1, 2 ... from the right, and a product above 9 counts as the sum of
// its digits. "12" gives 2*2 + 1*1 = 5 and so the digit 5; "7" gives 14, counted as 1 + 4 = 5, and
// also 5. Over 15 digits gives 0 before the text is checked at all.
int Modulus10(const QString& cifre) {
    if (cifre.size() > 15) return 0;
    kraevCifre(cifre);
    const QString femten = cifre.rightJustified(15, u'0');
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        int v = (femten.at(i).unicode() - u'0') * (i % 2 == 0 ? 2 : 1);
        if (v > 9) v = v / 10 + v % 10;
        sum += v;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

int Tvaersum(qint64 tal) {
    // Work on the negative side: it holds the smallest 64-bit value too.
    qint64 n = tal > 0 ? -tal : tal;
    int sum = 0;
    while (n != 0) {
        // n is zero or negative, so its remainder is too, and the minus sign makes each digit
        // positive: -1234 and 1234 both give 10.
        sum += int(-(n % 10));
        n /= 10;
    }
    return sum;
}

bool TjekBetalingsId(const QString& id) {
    // 16 digits is the most that can be checked: 15 for Modulus10 and the check digit itself.
    // "125" passes, since "12" gives 5.
    if (!KunCifre(id) || id.size() > 16) return false;
    return id.back().unicode() - u'0' == Modulus10(id.left(id.size() - 1));
}

QString ElleveCifre(qint64 tal) {
    if (tal < 0 || tal > 99999999999LL)
        throw ConversionError(txt::Udfyld(txt::IkkeEtGyldigtHeltal(), {QString::number(tal)}));
    return QString::number(tal).rightJustified(11, u'0');
}

QString Modulus97Kontrol(qint64 tal) {
    static constexpr std::array<int, 11> vaegte{50, 5, 49, 34, 81, 76, 27, 90, 9, 30, 3};
    const QString cifre = ElleveCifre(tal);
    int sum = 0;
    for (int i = 0; i < 11; ++i)
        sum += (cifre.at(i).unicode() - u'0') * vaegte[size_t(i)];
    // Lies between 2 and 98, so two digits are enough. For tal 1 only the last weight counts: 98 -
    // 3 = 95.
    const int kontrol = 98 - sum % 97;
    return QString::number(kontrol).rightJustified(2, u'0');
}

QString BetalingsIdMedKontrol(const QString& nummer, int laengde) {
    kraevCifre(nummer);
    // Pads but does not cut, so a number longer than laengde - 1 makes a longer id. The zeros in
    // front do not change the check digit.
    const QString tal = nummer.rightJustified(qMax(0, laengde - 1), u'0');
    QString id = tal + QString::number(Modulus10(tal));
    // Brings an id of 15 digits up to the 16 characters of the longest one, so the field keeps its
    // width.
    if (laengde == 15) id.prepend(u' ');
    return id;
}

QString BetalingsIdFelt(int laengde, int kreditorLaengde, qint64 id) {
    QString felt = laengde == 0 ? QString(16, u' ') : BetalingsIdMedKontrol(QString::number(id), laengde);
    // The extra space makes up for a creditor number of 7 digits, so that field and number
    // together fill 24 characters in either case.
    if (kreditorLaengde != 8) felt.prepend(u' ');
    return felt;
}

// With laengde 15, debtor 12345 and invoice 4567 the 14 positions become "00012345004567". The
// check digit is not included. The debtor is written last and wins where the two overlap.
QString SammensatBetalingsId(const QString& debitorNr, const QString& fakturaNr, int laengde) {
    if (laengde == 0) return QStringLiteral("-1");
    const int n = qMax(0, laengde - 1);
    QString id(n, u'0');
    // The invoice number right-aligned at the end.
    const QString faktura = fakturaNr.right(n);
    id.replace(n - faktura.size(), faktura.size(), faktura);
    // The debtor number's first 8 digits right-aligned in the first 8 positions, over what stands
    // there; positions past the end do not exist.
    const QString debitor = debitorNr.left(8);
    const int start = 8 - int(debitor.size());
    for (int i = 0; i < debitor.size(); ++i)
        if (start + i < n) id[start + i] = debitor.at(i);
    return id;
}

qint64 BetalingsIdTal(int art, int laengde, qint64 debitorNr, qint64 fakturaNr) {
    switch (art) {
    case 0:
        return fakturaNr;
    case 1:
        return debitorNr;
    case 2: {
        const QString id =
            SammensatBetalingsId(QString::number(debitorNr), QString::number(fakturaNr), laengde);
        // The id is empty when laengde is 1, as no position is left beside the check digit.
        return id.isEmpty() ? 0 : StrToInt64(id);
    }
    default:
        return 0;
    }
}

QString KreditorNr(const QString& tekst) {
    QString cifre = betalingKunCifre(tekst);
    // As a number: leading zeros go.
    int foerste = 0;
    while (foerste < cifre.size() - 1 && cifre.at(foerste) == u'0')
        ++foerste;
    cifre = cifre.mid(foerste);
    // More than 8 digits is taken as an account with its four-digit registration number in front,
    // which is dropped: "12341234567" gives "1234567".
    if (cifre.size() > 8) cifre = cifre.mid(4);
    return cifre.rightJustified(7, u'0');
}

QString OCRLinje(const QString& kortart, int laengde, const QString& kreditorNr, qint64 id) {
    const QString kreditor = KreditorNr(kreditorNr);
    // Card type "71", laengde 15, creditor 1234567 and id 123 give "71<
    // 000000000001230+1234567<". The three texts are put in by one arg call, so a "%" in one of
    // them is not replaced in turn.
    return QStringLiteral("%1<%2+%3<")
        .arg(kortart, BetalingsIdFelt(laengde, int(kreditor.size()), id), kreditor);
}

QString RegNr(const QString& konto) {
    return betalingKunCifre(konto).left(4);
}

// The counterpart of RegNr: "1234-0005678" splits into "1234" and "0005678". With four digits or
// fewer nothing is left here.
QString KontoUdenRegNr(const QString& konto) {
    return betalingKunCifre(konto).mid(4);
}

bool ErEANLaengde(const QString& tekst) {
    return tekst.size() == 13;
}

bool ErCVRLaengde(const QString& tekst) {
    return tekst.size() == 8;
}

// Counts days by 30-day months and a 360-day year, with rente in percent a year: 100000 at 12 for
// 30 days gives 100000 * 12 * 30 / 36000 = 1000.
qint64 BeregnRente(qint64 beloeb, double rente, double forfald, double betalt) {
    if (!(betalt > forfald)) return 0;
    int fAar = 0, fMd = 0, fDag = 0, bAar = 0, bMd = 0, bDag = 0;
    if (!DecodeDate(forfald, fAar, fMd, fDag) || !DecodeDate(betalt, bAar, bMd, bDag)) return 0;
    qint64 dage = 0;
    // The same month means the same month of the same year: a payment a year later in the same
    // month counts its twelve months like any other.
    if (fAar == bAar && fMd == bMd) {
        // The last day of the month counts as the 30th, whatever its length: due on the 10th and
        // paid on the 31st gives 20 days.
        if (bDag == DaysInMonth(bAar, bMd))
            dage = 30 - fDag;
        else
            dage = RoundHalfEven(static_cast<long double>(betalt) - forfald);
    } else {
        // The whole months between the two: due 10 January and paid 5 March gives 1, and so 20 + 5
        // + 30 = 55 days.
        const qint64 mellem = (qint64(bAar) * 12 + bMd) - (qint64(fAar) * 12 + fMd) - 1;
        dage = (30 - fDag) + bDag + 30 * mellem;
    }
    if (dage <= 0) return 0;
    return RoundHalfAway(static_cast<long double>(beloeb) * rente * dage / 36000.0L);
}

QString LandekodeFraNavn(const QString& navn) {
    for (const QString& linje : landekodeLinjer()) {
        const qsizetype lig = linje.indexOf(u'=');
        if (lig < 0) continue;
        // The first line that matches wins. Names are compared without regard to case, whereas
        // LandenavnFraKode wants the code exactly as written in the file.
        if (linje.left(lig).compare(navn, Qt::CaseInsensitive) == 0) return linje.mid(lig + 1);
    }
    return {};
}

QString LandenavnFraKode(const QString& kode) {
    for (const QString& linje : landekodeLinjer()) {
        const qsizetype lig = linje.indexOf(u'=');
        if (lig >= 0 && linje.mid(lig + 1) == kode) return linje.left(lig);
    }
    return {};
}

} // namespace kvist

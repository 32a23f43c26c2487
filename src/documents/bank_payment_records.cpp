/*
 * Builds the payment line for one invoice in the layout of the chosen bank. BetalingsLinje gathers
 * cleaned texts, digit forms and amounts in one TBpVaerdier through bpVaerdier, then hands it to
 * that bank's writer, so the writers share their input and hold no state. An empty Kortart selects
 * the bank transfer layout, a filled one the slip layout. Fields are found by position, so unused
 * ones are still written, empty or as blanks. A Sydbank file also needs SydbankHoved before the
 * records and SydbankSlut after them.
 */
#include "documents/bank_payment_records.h"

#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"

namespace kvist {

namespace {

// first n of x
QString bpFoerste(const QString& x, int n) {
    return x.left(n);
}
// x left in n
QString bpVenstre(const QString& x, int n) {
    return x.leftJustified(n, u' ', true);
}
// x right in n with c
QString bpHoejre(const QString& x, int n, QChar c) {
    // The fill goes in front and the last n characters are kept: 123 in 8 with zeros gives
    // 00000123. A text longer than n loses its first characters, which is why amounts pass the
    // length check in bpOereCifre first.
    return (QString(n, c) + x).right(n);
}
QString bpBlanke(int n) {
    return QString(n, u' ');
}

bool bpHar(const QString& kortart, std::initializer_list<const char*> koder) {
    // A code counts wherever it stands in the text, so both 71 and FI71 match 71. An empty card
    // type matches none of the codes used here.
    for (const char* k : koder)
        if (kortart.contains(QLatin1String(k))) return true;
    return false;
}

// The comma-separated formats: every field quoted and followed by a comma.
class TKommalinje {
public:
    // The text goes in as it stands, without escaping: a double quote inside would end the field
    // early, so values must have been through RensBetalingsfelt.
    TKommalinje& operator<<(const QString& felt) {
        m_linje += u'"';
        m_linje += felt;
        m_linje += QLatin1String("\",");
        return *this;
    }
    TKommalinje& tomme(int antal) {
        for (int i = 0; i < antal; ++i)
            m_linje += QLatin1String("\"\",");
        return *this;
    }
    const QString& linje() const { return m_linje; }

private:
    QString m_linje;
};

// Sydbank: every field quoted, commas between them.
QString bpSydbankLinje(const QStringList& felter) {
    QString linje;
    for (qsizetype i = 0; i < felter.size(); ++i) {
        if (i > 0) linje += u',';
        linje += u'"' + felter[i] + u'"';
    }
    return linje;
}

// The values of one record, cleaned once.
struct TBpVaerdier {
    QString kortart, kode, id, modtagerTekst, modtagerCifre, modtager14, adresse, navn, nr, firma, tlf, konto,
        kontoCifre, konto14, kroner;
    qint64 oere = 0;
    double forfald = 0;
    QString valuta;

    QString egenReference() const { return QStringLiteral("F") + nr + u' ' + navn; }
    QString faktura(const char* skille) const { return QStringLiteral("Faktura") + QLatin1String(skille) + nr; }
};

TBpVaerdier bpVaerdier(const TBetalingspost& p, const TBetaler& b) {
    TBpVaerdier v;
    v.kortart = RensBetalingsfelt(p.Kortart);
    v.kode = KortartKode(v.kortart);
    v.id = RensBetalingsfelt(p.BetalingsId);
    v.modtagerTekst = RensBetalingsfelt(p.Modtagerkonto);
    v.modtagerCifre = CleanIntegerText(v.modtagerTekst);
    v.modtager14 = Konto14(v.modtagerTekst);
    v.adresse = RensBetalingsfelt(p.Adressetekst);
    v.navn = RensBetalingsfelt(p.Navn);
    v.nr = QString::number(p.KredFakNr);
    v.firma = RensBetalingsfelt(b.Firmanavn);
    v.tlf = RensBetalingsfelt(b.Tlf);
    v.konto = RensBetalingsfelt(b.Betalingskonto);
    v.kontoCifre = CleanIntegerText(v.konto);
    v.konto14 = Konto14(v.konto);
    v.kroner = KronerTekst(p.Oere);
    v.oere = p.Oere;
    v.forfald = p.Forfald;
    v.valuta = RensBetalingsfelt(p.Valuta);
    return v;
}

// "ddmmyy"
QString bpKortDato(double dato) {
    const QString d = DateToDigits(dato, false);
    // Keeps day and month and drops the century: 05032024 gives 050324.
    return d.left(4) + d.right(2);
}

// Øre as digits right in `cifre` with zeros; a longer amount would move every later position.
QString bpOereCifre(const TBpVaerdier& v, int cifre, const QString& bank) {
    const QString tal = QString::number(v.oere);
    // The check must come before the padding, since bpHoejre would cut the leading digits and turn
    // 14 digits in a 13 digit field into a smaller amount without a word.
    if (tal.size() > cifre)
        throw ConversionError(txt::Udfyld(txt::BetalingsbeloebForStort(), {FormatAmount(v.oere), v.nr, bank}));
    return bpHoejre(tal, cifre, u'0');
}

QString danskeBank(const TBpVaerdier& v) {
    const bool kort = !v.kortart.isEmpty();
    TKommalinje l;
    // A slip puts IK in front of the creditor digits, a transfer takes its digits bare. Both give
    // 29 fields, as the slip's own fields stay empty on a transfer.
    l << QStringLiteral("CMBO") << v.konto14
      << (kort ? QStringLiteral("IK") + v.modtagerCifre : v.modtagerCifre) << v.kroner
      << DateToDigits(v.forfald, false) << v.valuta;
    l.tomme(1);
    l << (bpHar(v.kortart, {"01", "73", "75"}) ? QStringLiteral("J") : QString());
    l.tomme(11);
    l << bpFoerste(v.egenReference(), 20);
    l.tomme(1);
    l << bpFoerste(v.faktura(" ") + u' ' + v.firma, 20) << (kort ? v.kode : QString()) << v.id;
    l.tomme(1);
    l << v.nr << v.faktura(", ") << bpFoerste(v.firma, 35) << v.tlf;
    return l.linje();
}

QString nordea(const TBpVaerdier& v) {
    const bool kort = !v.kortart.isEmpty();
    TKommalinje l;
    l << QStringLiteral("0") << (kort ? QStringLiteral("46") : QStringLiteral("45"));
    l.tomme(14);
    l << (kort ? v.modtagerCifre : v.modtager14);
    l.tomme(5);
    l << v.faktura(", ") << v.firma << v.tlf;
    l.tomme(1);
    l << QStringLiteral("0");
    l.tomme(3);
    // This layout takes a decimal point, so 1234,5 becomes 1234.5. The replacement works on a
    // copy, and v.kroner keeps its comma.
    l << v.valuta << QStringLiteral("0") << QString(v.kroner).replace(u',', u'.') << DateToDigits(v.forfald, true);
    l.tomme(2);
    l << v.kontoCifre << v.nr;
    l.tomme(6);
    l << v.kode << v.id;
    l.tomme(4);
    l << QStringLiteral("068");
    l.tomme(39);
    l << QStringLiteral("0");
    // Both branches add two fields, which keeps the line at 93 fields for slips and transfers
    // alike.
    if (kort)
        l << QStringLiteral("0") << QString();
    else
        l << bpFoerste(v.faktura(" ") + u' ' + v.firma, 30) << v.faktura(", ");
    return l.linje();
}

QString jyskeBank(const TBpVaerdier& v) {
    const bool kort = !v.kortart.isEmpty();
    TKommalinje l;
    // The account paid from is cut to its last 11 digits: 12345678901234 gives 45678901234. After
    // seven shared fields a slip adds three and a transfer two, so the lines differ in their
    // number of fields.
    l << (kort ? QStringLiteral("9") : QStringLiteral("8")) << bpKortDato(v.forfald) << v.kroner
      << v.kontoCifre.right(11) << v.faktura(", ")
      << v.faktura(": ") + QStringLiteral(", ") + v.firma + QStringLiteral(", ") + v.tlf << v.faktura(": ");
    if (kort)
        l << v.kode << v.id << v.modtagerCifre;
    else
        l << v.modtagerCifre << v.nr;
    return l.linje();
}

QString bec(const TBpVaerdier& v) {
    // The card types are tested in this order; the kind of slip follows the first that matches.
    struct Art {
        const char* kode;
        const char* posttype;
    };
    static constexpr Art kBecArter[] = {{"01", "ERH354"}, {"04", "ERH352"}, {"15", "ERH352"},
                                        {"71", "ERH351"}, {"73", "ERH357"}, {"75", "ERH358"}};
    QString kode;
    // ERH356 is kept for a transfer and also for a card type with none of the codes in the table;
    // kode then stays empty, and the later branches write a transfer's account and text.
    QString posttype = QStringLiteral("ERH356");
    if (!v.kortart.isEmpty())
        for (const Art& a : kBecArter)
            if (v.kortart.contains(QLatin1String(a.kode))) {
                kode = QLatin1String(a.kode);
                posttype = QLatin1String(a.posttype);
                break;
            }
    const bool giro = kode == QLatin1String("01") || kode == QLatin1String("04") || kode == QLatin1String("15");
    TKommalinje l;
    l << posttype << v.konto14 << bpFoerste(v.egenReference(), 20);
    // The tab between the slip's kind and its number is the format's own.
    if (kode.isEmpty())
        l << v.modtager14;
    else
        l << (giro ? QStringLiteral("GIRO\t") : QStringLiteral("FI\t")) + v.modtagerCifre;
    l.tomme(4);
    l << v.kroner << bpKortDato(v.forfald);
    // Codes 01 and 73 are written without a payment id, so the code stands alone; the others join
    // code and id in one field, 71 and 1234 giving 711234.
    if (kode.isEmpty())
        l << bpFoerste(v.faktura(" ") + u' ' + v.firma, 20);
    else if (kode == QLatin1String("01") || kode == QLatin1String("73"))
        l << v.kode;
    else
        l << v.kode + v.id;
    l.tomme(8);
    l << QStringLiteral("N");
    l.tomme(5);
    l << bpFoerste(v.faktura(":"), 35) << bpFoerste(v.firma, 35);
    l.tomme(5);
    l << v.faktura(", ") << v.firma << v.tlf;
    l.tomme(38);
    return l.linje();
}

QString sydbank(const TBpVaerdier& v) {
    // Thirteen digits and a sign: 123450 øre becomes 0000000123450+.
    const QString beloeb = bpOereCifre(v, 13, QStringLiteral("Sydbank")) + u'+';
    const QString adresse = bpVenstre(v.adresse, 32);
    QStringList f;
    if (!v.kortart.isEmpty()) {
        // The three tests overlap: 01 passes all of them, 04 is giro alone, 75 has message text
        // alone. Each one chooses between a value and blanks of the same width, so the fields keep
        // their places.
        const bool udenId = bpHar(v.kortart, {"01", "73"});
        const bool giro = bpHar(v.kortart, {"01", "04", "15"});
        const bool fiTekst = bpHar(v.kortart, {"01", "73", "75"});
        f << QStringLiteral("IB030207000002") << QStringLiteral("0001") << DateToDigits(v.forfald, true) << beloeb
          << QStringLiteral("2") << QStringLiteral("0") + v.konto14 << v.kode
          << (udenId ? bpBlanke(19) : bpHoejre(v.id, 19, u' ')) << bpBlanke(4)
          << (giro ? bpHoejre(v.modtagerCifre, 10, u'0') : bpBlanke(10))
          // The creditor number is eight digits; a shorter one is padded so no later field moves.
          << (giro ? bpBlanke(8) : bpHoejre(v.modtagerCifre, 8, u'0')) << adresse << bpBlanke(32)
          << bpHoejre(v.nr, 35, u' ');
        // The bounds are field numbers counted from 1: fourteen fields stand before this loop, so
        // it fills 15 to 19.
        for (int i = 15; i <= 19; ++i)
            f << bpBlanke(35);
        f << (fiTekst ? bpVenstre(v.faktura(":"), 35) : bpBlanke(35))
          << (fiTekst ? bpVenstre(v.firma, 35) : bpBlanke(35)) << (fiTekst ? bpVenstre(v.tlf, 35) : bpBlanke(35));
        for (int i = 23; i <= 25; ++i)
            f << bpBlanke(35);
        // With a two character code and a 14 digit account the 27 fields hold 814 characters; 54
        // quotes and 26 commas bring the line to 894.
        f << bpBlanke(16) << bpBlanke(215);
    } else {
        f << QStringLiteral("IB030202000005") << QStringLiteral("0001") << DateToDigits(v.forfald, true) << beloeb
          << QStringLiteral("DKK") << QStringLiteral("2") << QStringLiteral("0") + v.konto14 << QStringLiteral("2")
          << v.modtager14.left(4) << v.modtager14.right(10) << QStringLiteral("0")
          << bpVenstre(v.faktura(":") + QStringLiteral(", ") + v.firma, 35) << adresse << bpBlanke(32)
          << bpBlanke(32) << QStringLiteral("0000") << bpBlanke(32) << bpHoejre(v.nr, 35, u' ')
          << bpVenstre(v.faktura(":"), 35) << bpVenstre(v.firma, 35) << bpVenstre(v.tlf, 35);
        for (int i = 22; i <= 27; ++i)
            f << bpBlanke(35);
        // Here 29 fields hold 808 characters, and 58 quotes with 28 commas again give 894. A
        // changed width must be made up elsewhere in the line.
        f << bpBlanke(1) << bpBlanke(215);
    }
    return bpSydbankLinje(f);
}

QString sdc(const TBpVaerdier& v) {
    const QString cifre = bpOereCifre(v, 14, QStringLiteral("SDC"));
    // The point goes in after the length check: 123450 øre becomes 00000000123450 and then
    // 000000001234.50, 15 characters.
    const QString beloeb = cifre.left(12) + u'.' + cifre.right(2);
    const QString faelles = v.konto14 + DateToDigits(v.forfald, false) + beloeb + u'N' + bpVenstre(v.egenReference(), 20);
    const QString tekster = bpVenstre(v.faktura(":"), 35) + bpVenstre(v.firma, 35) + bpVenstre(v.tlf, 35);
    const QString blanke = bpBlanke(18 + 32 + 32 + 4);
    const QString modtager8 = bpHoejre(v.modtagerCifre, 8, u'0');
    if (v.kortart.isEmpty())
        return QStringLiteral("K061") + faelles + u'N' + blanke + v.modtager14.left(4) + v.modtager14.right(10) +
               QStringLiteral("003") + tekster;
    if (bpHar(v.kortart, {"01", "04", "15"}))
        return QStringLiteral("K006") + faelles + u'N' + blanke + bpHoejre(v.modtagerTekst, 10, u'0') + v.kode + bpHoejre(v.id, 19, u'0') + QStringLiteral("003") + tekster;
    if (v.kortart.contains(QLatin1String("71")))
        return QStringLiteral("K020") + faelles + modtager8 + QStringLiteral("71") + bpHoejre(v.id, 15, u'0');
    if (v.kortart.contains(QLatin1String("73")))
        return QStringLiteral("K073") + faelles + modtager8 + QStringLiteral("73") + u'N' + blanke +
               QStringLiteral("003") + tekster;
    return QStringLiteral("K075") + faelles + modtager8 + QStringLiteral("75") + bpHoejre(v.id, 16, u'0') +
           QStringLiteral("003") + tekster;
}

} // namespace

const QStringList& BankNavne() {
    // The positions must follow TBank, because BankFraNavn turns an index straight into the enum:
    // a name put in the middle here alone would send payments to another bank's writer.
    static const QStringList navne{QStringLiteral("BEC"),    QStringLiteral("Danske Bank"),
                                   QStringLiteral("Jyske Bank"), QStringLiteral("Nordea"),
                                   QStringLiteral("SDC"),    QStringLiteral("Sydbank")};
    return navne;
}

std::optional<TBank> BankFraNavn(const QString& navn) {
    const qsizetype i = BankNavne().indexOf(navn);
    if (i < 0) return std::nullopt;
    return TBank(i);
}

QString RensBetalingsfelt(const QString& vaerdi) {
    QString s = vaerdi;
    s.remove(u'"');
    s.remove(u'\r');
    s.remove(u'\n');
    s.remove(u'\t');
    return s;
}

QString Konto14(const QString& konto) {
    QString s = CleanIntegerText(konto);
    // Zeros go in after the fourth character, or at the end while the text is shorter than four,
    // so 12 becomes 12000000000000. A text already 14 or longer comes back at its own length.
    while (s.size() < 14)
        s.insert(qMin<qsizetype>(4, s.size()), u'0');
    return s;
}

QString KronerTekst(qint64 oere) {
    const bool negativ = oere < 0;
    // Negating as unsigned also works for the lowest qint64, whose positive value a qint64 cannot
    // hold.
    const quint64 abs = negativ ? quint64(0) - quint64(oere) : quint64(oere);
    QString s = QString::number(abs / 100);
    const int rest = int(abs % 100);
    if (rest != 0) {
        s += u',';
        // The tens digit is written even when it is 0, so 5 øre gives 0,05 and not 0,5; a units
        // digit of 0 is left out.
        s += QChar(u'0' + rest / 10);
        if (rest % 10 != 0) s += QChar(u'0' + rest % 10);
    }
    return negativ ? u'-' + s : s;
}

QString KortartKode(const QString& kortart) {
    return kortart.size() > 2 ? kortart.right(2) : kortart;
}

QString BetalingsLinje(TBank bank, const TBetalingspost& post, const TBetaler& betaler) {
    const TBpVaerdier v = bpVaerdier(post, betaler);
    switch (bank) {
    case TBank::BEC: return bec(v);
    case TBank::DanskeBank: return danskeBank(v);
    case TBank::JyskeBank: return jyskeBank(v);
    case TBank::Nordea: return nordea(v);
    case TBank::SDC: return sdc(v);
    case TBank::Sydbank: return sydbank(v);
    }
    return {};
}

QString SydbankHoved(double idag) {
    return bpSydbankLinje({QStringLiteral("IB000000000000"), DateToDigits(idag, true), bpBlanke(90), bpBlanke(255),
                           bpBlanke(255), bpBlanke(255)});
}

QString SydbankSlut(double idag, int antal, qint64 sumOere) {
    // The sum can outgrow 13 digits even when each record fits, and bpHoejre would drop its first
    // digits, so the length is checked before anything is built.
    if (QString::number(sumOere).size() > 13)
        throw ConversionError(txt::Udfyld(txt::BetalingssumForStor(), {FormatAmount(sumOere), QStringLiteral("Sydbank")}));
    return bpSydbankLinje({QStringLiteral("IB999999999999"), DateToDigits(idag, true),
                           bpHoejre(QString::number(antal), 6, u'0'),
                           bpHoejre(QString::number(sumOere), 13, u'0') + u'+', bpBlanke(64), bpBlanke(255),
                           bpBlanke(255), bpBlanke(255)});
}

} // namespace kvist

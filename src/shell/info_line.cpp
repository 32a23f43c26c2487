#include "shell/info_line.h"

#include <QDate>
#include <QFileInfo>
#include <cmath>

#include "foundation/faktura_rec.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "ledger/posting_record.h"
#include "ledger/posting_files.h"
#include "sets/set_properties.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kSeks = QStringLiteral("      ");
const QString kFire = QStringLiteral("    ");
const QString kTre = QStringLiteral("   ");

QString iKlammer(const QString& tekst) {
    return u'[' + tekst + u']';
}

// "label: value"
QString felt(const QString& label, const QString& vaerdi) {
    return label + QStringLiteral(": ") + vaerdi;
}

// A number as StrToFloatLenient reads it; false when the text holds none.
bool talAfTekst(const QString& tekst, double& v) {
    try {
        v = StrToFloatLenient(tekst);
        return std::isfinite(v);
    } catch (const KvistError&) {
        return false;
    }
}

// StrToInt64Lenient, quick for the amount texts the journal's cells hold ("-1.250,00": the digits
// with their sign); anything else goes the long way.
qint64 lenientHeltal(const QString& tekst) {
    qint64 v = 0;
    int cifre = 0;
    bool minus = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (ErCiffer(c)) {
            if (++cifre > 18) return StrToInt64Lenient(tekst);
            v = v * 10 + (c.unicode() - u'0');
        } else if (c == u'-' && i == 0) {
            minus = true;
        } else if ((c != u'.' && c != u',') || cifre == 0) {
            return StrToInt64Lenient(tekst);
        }
    }
    return minus ? -v : v;
}

} // namespace

// ---- Page 0 ---------------------------------------------------------------------------------------

QString GlimtvisInfolinje(double sidstIndlaest) {
    if (sidstIndlaest <= 0) return {};
    QString tekst = txt::ErSidstIndlaest();
    const qsizetype p = tekst.indexOf(QLatin1String("%s"));
    tekst.replace(p, 2, txt::SideNorvaneGlimtvis());
    return tekst.replace(tekst.indexOf(QLatin1String("%s"), p + txt::SideNorvaneGlimtvis().size()), 2,
                         DateTimeToStr(sidstIndlaest));
}

// ---- Page 1 ---------------------------------------------------------------------------------------

QString KladdeTitelnavn(const QString& kladdefil) {
    if (kladdefil.isEmpty()) return txt::NyKassekladdeNavn();
    if (kladdefil.compare(QStringLiteral("kladde.dat"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Standard");
    const int punktum = kladdefil.lastIndexOf(u'.');
    return punktum > 0 ? kladdefil.left(punktum) : kladdefil;
}

KladdeInfoResultat KladdeInfolinje(const KladdeInfoData& d) {
    // 1. The account's name: a ledger account or, for larger numbers, the card of a debtor or
    // creditor number.
    QString kontoTekst = iKlammer(txt::IngenKontoValgt());
    qint64 konto = 0;
    if (TryStrToInt64(d.KontoCelle, konto)) {
        const auto& opslag = konto < 100000 ? d.KontoNavn : d.KortNavn;
        const QString navn = opslag ? opslag(konto) : QString();
        if (!navn.isEmpty()) kontoTekst = felt(txt::Kontonavn(), navn);
    }

    // 2.-3. The account's balance after the lines up to R, and the journal's balance.
    std::optional<qint64> saldo = d.KontoSaldo;
    qint64 netto = 0, moms = 0, balance = 0;
    const auto tilBalance = [](const TKladdeLinjeSum& s, qint64& j) {
        if (s.Konto == 0)
            j -= s.Beloeb;
        else if (s.Afstemningskonto == 0)
            j += s.Beloeb;
    };
    KladdeInfoResultat res;
    // A line's account as text equals the cell exactly when the cell is the number's own text.
    qint64 kontoICellen = 0;
    const bool kontoErCellen =
        TryStrToInt64(d.KontoCelle, kontoICellen) && QString::number(kontoICellen) == d.KontoCelle;
    if (d.Summer && !d.Summer->empty()) {
        const auto& summer = *d.Summer;
        const int op = std::min<int>(std::max(d.Raekke, 0), int(summer.size()));
        for (int i = 0; i < op; ++i) {
            const TKladdeLinjeSum& s = summer[size_t(i)];
            if (saldo && kontoErCellen && s.Konto == kontoICellen) *saldo += s.Beloeb - s.Moms;
            tilBalance(s, balance);
        }
        if (d.Raekke >= 1 && d.Raekke <= int(summer.size())) {
            const TKladdeLinjeSum& s = summer[size_t(d.Raekke - 1)];
            netto = s.Beloeb - s.Moms;
            moms = s.Moms;
        }
        res.BalanceTilLinje = balance;
        for (size_t i = size_t(op); i < summer.size(); ++i)
            tilBalance(summer[i], balance);
        res.BalanceIAlt = balance;
    }

    // 4.-6.
    const QString momsTekst = d.IngenMoms ? QString() : felt(txt::Moms(), FormatAmount(moms)) + kSeks;
    const QString saldoTekst = saldo ? felt(txt::Saldo(), FormatAmount(*saldo)) : iKlammer(txt::IngenSaldo());
    res.Tekst = txt::Linje() + u' ' + QString::number(d.Raekke) + QStringLiteral("  -  ") + kontoTekst +
                kSeks + felt(txt::Nettobeloeb(), FormatAmount(netto)) + kSeks + saldoTekst + kSeks +
                momsTekst + d.AfstemningTekst + kSeks +
                felt(txt::Balance(), FormatAmount(res.BalanceTilLinje));
    return res;
}

std::optional<qint64> KontoSaldoIKontoplan(const Kontoplan& kontoplan, const RegnskabsEgenskaber& e,
                                           const QString& kontoCelle) {
    if (!AfstemningskontoNavn(e, kontoCelle).isEmpty()) return std::nullopt;
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        if (r.caption != kontoCelle) continue;
        if (!r.saldo) return std::nullopt;
        return r.saldo->value();
    }
    return std::nullopt;
}

QString KortnavnForDebKredNr(const QStringList& kortListe, qint64 nr) {
    if (nr == 0) return {};
    for (const QString& linje : kortListe) {
        for (int f : {19, 20}) {
            qint64 v = 0;
            if (TryStrToInt64(HentFelt(linje, f), v) && v == nr) return HentFelt(linje, 1);
        }
    }
    return {};
}

QString AfstemningskontoInfo(const std::vector<AfstemningsPost>& poster, const TKladde& kladde, int raekke) {
    if (raekke < 1 || raekke > kladde.AntalLinjer()) return iKlammer(txt::IngenAfstemningskonto());
    const KladdeKolonner& k = kladde.Kol();
    // The account named in the row's reconciliation cell, else the one that is the row's account.
    const AfstemningsPost* post = nullptr;
    const QString afstemNavn = kladde.Celle(k.Afstem, raekke).trimmed();
    if (!afstemNavn.isEmpty()) {
        for (const AfstemningsPost& p : poster)
            if (p.Navn.compare(afstemNavn, Qt::CaseInsensitive) == 0) {
                post = &p;
                break;
            }
    }
    if (!post) {
        const QString kontoCelle = kladde.Celle(k.Konto, raekke);
        for (const AfstemningsPost& p : poster)
            if (!kontoCelle.isEmpty() && p.Nummer == kontoCelle) {
                post = &p;
                break;
            }
    }
    if (!post) return iKlammer(txt::IngenAfstemningskonto());

    qint64 saldo = post->Saldo;
    const bool afstemMode = kladde.Bogfoeringsmaade() == optAfstem;
    for (int r = 1; r <= raekke; ++r) {
        // The cells read as the line's digest reads them.
        qint64 x = lenientHeltal(kladde.Celle(k.Debet, r));
        if (x == 0) x = -lenientHeltal(kladde.Celle(k.Kredit, r));
        const bool paaKonto = kladde.Celle(k.Konto, r) == post->Nummer;
        const bool paaAfstem =
            kladde.Celle(k.Afstem, r).trimmed().compare(post->Navn, Qt::CaseInsensitive) == 0;
        // A line on both sides of the account, or on neither, leaves it as it is.
        if (paaKonto == paaAfstem) continue;
        if (paaKonto) x = -x;
        saldo = afstemMode ? saldo + x : saldo - x;
    }
    return felt(post->Navn, FormatAmount(saldo));
}

// ---- Page 2 ---------------------------------------------------------------------------------------

KontoplanInfoResultat KontoplanInfolinje(const TKontoplanRaekke* raekke, const QString& mappe) {
    KontoplanInfoResultat res;
    if (!raekke) {
        res.Tekst = txt::IngenKontoValgt();
        return res;
    }
    const QString& navn = raekke->sub[kkNavn];
    const int type = KontotypeIndeks(raekke->sub[kkType]);
    if (type == 2) {
        res.Tekst = navn + QStringLiteral(" (") + KontotypeNavn(2) + u')';
        return res;
    }
    if (type != 0 && type != 1) {
        res.Tekst = navn + QStringLiteral(" (") + KontotypeNavn(3) + u')';
        return res;
    }
    QString sidste;
    qint64 konto = 0;
    if (TryStrToInt64(raekke->caption, konto)) {
        const QFileInfo fil(PosteringsfilNavn(konto, mappe));
        if (fil.exists()) {
            res.SidstePostering = QDateTimeToSerial(fil.lastModified());
            sidste = felt(txt::SidstePostering(), DateToStr(res.SidstePostering));
        }
        try {
            res.AntalPoster = AntalPosteringerPaaKonto(mappe, konto);
        } catch (const KvistError&) {
            res.AntalPoster = 0; // the info line never reports an error itself
        }
    }
    res.Tekst = raekke->caption + u' ' + navn + kFire + txt::Antal() + u' ' +
                felt(txt::PosterLille(), QString::number(res.AntalPoster)) + kFire + sidste;
    return res;
}

// ---- Debtors and creditors ------------------------------------------------------------------------

DebKredSummer DebKredBevaegelser(const QString& filnavn, qint64 nr) {
    DebKredSummer s;
    const quint32 soegt = quint32(nr);
    GennemloebPosteringsfil(filnavn, [&](const char* post) {
        const TPostering p = TPostering::laes(post);
        if (quint32(p.Konto) != soegt) return true;
        if (p.Beloeb > 0)
            s.Debet += p.Beloeb;
        else
            s.Kredit += -p.Beloeb;
        return true;
    });
    return s;
}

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
    return QString::number(antal) + u' ' + txt::KartotekskortLille() + u' ' + txt::MarkeretLille() + kFire +
           felt(txt::Debitorsaldo(), FormatAmount(debitorsaldo)) + kFire +
           felt(txt::Kreditorsaldo(), FormatAmount(kreditorsaldo)) + kFire +
           felt(txt::Salg(), FormatAmount(salg)) + kFire + felt(txt::Koeb(), FormatAmount(koeb));
}

QString KortInfoAntalOrd() {
    return txt::KartotekskortLille();
}

QString BilagValgteInfolinje(const std::vector<TFakturaRec>& valgte) {
    // Each record's amounts in the base currency, whole øre; credit notes count negative.
    qint64 brutto = 0, netto = 0, saldo = 0;
    for (const TFakturaRec& f : valgte) {
        const long double kurs = static_cast<long double>(f.Kurs) / 100.0L;
        const qint64 fortegn = (f.Type == 1 || f.Type == 3) ? -1 : 1;
        brutto += fortegn * RoundHalfAway(static_cast<long double>(f.Brutto) * kurs);
        netto += fortegn * RoundHalfAway(static_cast<long double>(f.Brutto - f.Moms) * kurs);
        saldo += fortegn * RoundHalfAway(static_cast<long double>(f.Saldo) * kurs);
    }
    return QString::number(valgte.size()) + u' ' + txt::MarkeredeLille() + u' ' + txt::BilagLille() + kFire +
           felt(txt::Beloeb(), FormatAmount(brutto)) + QStringLiteral(" (") + FormatAmount(netto) + u' ' +
           txt::EksklMoms() + u')' + kFire + felt(txt::Saldo(), FormatAmount(saldo));
}

QString BilagListeInfolinje(int antal, qint64 brutto, qint64 netto, qint64 saldo, bool soegeresultat,
                            const QString& soegeBeskrivelse) {
    QString tekst = QString::number(antal) + u' ' + txt::BilagLille() + kTre +
                    felt(txt::Beloeb(), FormatAmount(brutto)) + QStringLiteral(" (") + FormatAmount(netto) +
                    u' ' + txt::EksklMoms() + u')' + kTre + felt(txt::Saldo(), FormatAmount(saldo));
    if (soegeresultat) tekst += QStringLiteral(". ") + soegeBeskrivelse;
    return tekst;
}

QString VarerValgteInfolinje(const QStringList& valgteLinjer) {
    double enheder = 0;
    qint64 beloeb = 0;
    for (const QString& linje : valgteLinjer) {
        double v = 0;
        if (talAfTekst(HentFelt(linje, 20), v)) enheder += v;
        beloeb += TryParseAmount(HentFelt(linje, 21)).value_or(0);
    }
    return QString::number(valgteLinjer.size()) + u' ' + txt::VarerTaelleord() + u' ' + txt::MarkeretLille() +
           kTre + felt(txt::SolgteEnheder(), FloatToStr(enheder)) + kTre +
           felt(txt::SolgtBeloeb(), FormatAmount(beloeb));
}

QString VarerInfoAntalOrd() {
    return txt::VarerTaelleord();
}

QString SagerValgteInfolinje(const QStringList& valgteLinjer) {
    qint64 debet = 0, kredit = 0;
    for (const QString& linje : valgteLinjer) {
        debet += TryParseAmount(HentFelt(linje, 5)).value_or(0);
        kredit += TryParseAmount(HentFelt(linje, 6)).value_or(0);
    }
    return QString::number(valgteLinjer.size()) + u' ' + txt::SagerTaelleord() + u' ' + txt::MarkeretLille() +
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
    if (TryStrToDateTime(start, fra) && TryStrToDateTime(slut, til))
        tid = FormatSeconds(RoundHalfAway(std::fabs(static_cast<long double>(til) - fra) * 86400.0L), false);
    return caption + u' ' + underpunkt1 + kTre + felt(txt::Tid(), tid);
}

QString AktiviteterValgteInfolinje(const QStringList& valgteLinjer) {
    int udfoert = 0;
    long double timer = 0;
    for (const QString& linje : valgteLinjer) {
        qint64 status = 0;
        if (TryStrToInt64(HentFelt(linje, 3), status) && status == 4) ++udfoert;
        double fra = 0, til = 0;
        if (talAfTekst(HentFelt(linje, 4), fra) && talAfTekst(HentFelt(linje, 5), til))
            timer += std::fabs(static_cast<long double>(til) - fra) * 24.0L;
    }
    return QString::number(valgteLinjer.size()) + u' ' + txt::AktiviteterTaelleord() + u' ' +
           txt::MarkeretLille() + kTre +
           felt(txt::SamletTid(), FormatSeconds(RoundHalfAway(timer * 3600.0L), false)) + kTre +
           felt(txt::UdfoertStort(), QString::number(udfoert));
}

QString AktiviteterInfoAntalOrd() {
    return txt::AktiviteterTaelleord();
}

// ---- Page 3 ---------------------------------------------------------------------------------------

int OverblikDage(int periode, double start, double slut, double idag) {
    if (periode >= 1 && periode <= 12) {
        if (idag < slut && MonthOf(idag) == periode) return DayOf(idag);
        return DaysInMonth(YearOf(slut), periode);
    }
    // Both the first and the last day count: a period of one day that has ended is one day.
    const double sidste = idag > slut ? slut : idag;
    const qint64 dage = RoundHalfEven(static_cast<long double>(sidste) - start) + 1;
    return int(std::clamp<qint64>(dage, 1, 1000000));
}

QString OverblikInfolinje(const QString& prefix, qint64 saldo, int periode, double start, double slut,
                          double idag) {
    const long double c = OverblikDage(periode, start, slut, idag);
    const long double prDag = static_cast<long double>(saldo) / c;
    qint64 maaned = 0;
    if (periode >= 1 && periode <= 12) {
        maaned = RoundHalfEven(DaysInMonth(YearOf(slut), periode) * prDag);
    } else {
        const int aar = YearOf(idag);
        const int aarsDage = QDate::isLeapYear(aar) ? 366 : 365;
        maaned = RoundHalfEven(aarsDage * prDag / 12.0L);
    }
    // The forecast spreads the average over the whole period, both ends counted like the day count.
    const long double periodeDage =
        std::max<long double>(1, RoundHalfEven(static_cast<long double>(slut) - start) + 1);
    return prefix + felt(txt::Saldo(), FormatAmount(saldo)) + kSeks +
           felt(txt::GennemsnitPrDag(), FormatAmount(RoundHalfEven(prDag))) + kFire +
           felt(txt::PrUge(), FormatAmount(RoundHalfEven(7.0L * prDag))) + kFire +
           felt(txt::PrMaaned(), FormatAmount(maaned)) + kSeks +
           felt(txt::Aarsprognose(), FormatAmount(RoundHalfEven(periodeDage * prDag)));
}

QString OverblikPrefix(const QString& caption, const QString& underpunkt1) {
    return caption + u' ' + underpunkt1 + kFire;
}

QString OverblikPrefixIAlt() {
    return txt::IAlt() + kFire;
}

qint64 OverblikSum(const std::vector<std::pair<QString, QString>>& captionOgSaldo) {
    qint64 sum = 0;
    for (const auto& [caption, saldo] : captionOgSaldo)
        if (caption != txt::Akkumuleret()) sum += TryParseAmount(saldo).value_or(0);
    return sum;
}

QString Top5Infolinje(const QString& caption, const QString& debKredTekst) {
    return caption + kTre + debKredTekst;
}

} // namespace kvist

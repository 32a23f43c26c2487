/*
 * Answers questions about VAT codes, account numbers and chart rows by searching tables the caller
 * passes in; no state is kept between calls. Searches run from the top and take the first match,
 * except the VAT rate, which depends on the posting date. VAT on an amount goes from code and date
 * to a rate in MomssatsForKode, then to an exact integer calculation in BeregnMomsAfSats. A miss
 * mostly shows as 0, -1, false, an empty text or an untouched output argument, while a VAT rate
 * that cannot be determined throws MomssatsFejl.
 */
#include "ledger/lookups.h"

#include <QDate>
#include <cmath>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The pointer goes into moms.linjer and holds only while that vector is unchanged. It is null for
// an unknown code.
const MomsLinje* foersteLinje(const Momskoder& moms, const QString& kode) {
    const int i = MomsLinjeForKode(moms, kode);
    return i < 0 ? nullptr : &moms.linjer[std::size_t(i)];
}

QString ingenMomskontoTekst(const QString& kode) {
    return QStringLiteral(
               "Den anvendte momskode \"%1\" peger ikke på en momskonto.\rOpret en momskonto med momskoden "
               "\"%1\" eller ret den anvendte kode til en eksisterende momskode - og ret også koden for "
               "den eller de konti i kontoplanen, der anvender den.")
        .arg(kode);
}

int findNavn(const std::vector<KontoPost>& liste, const QString& navn) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].navn.compare(navn, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

} // namespace

// A code can stand on several lines with different start dates. This gives the first of them
// whatever its date, so it is no way to find a rate.
int MomsLinjeForKode(const Momskoder& moms, const QString& kode) {
    for (std::size_t i = 0; i < moms.linjer.size(); ++i)
        if (SammeMomskode(moms.linjer[i].kode, kode)) return int(i);
    return -1;
}

// Picks the line with the latest start date that is not after the posting date. With lines from
// day 100 and day 200, a posting on 150.9 counts as day 150 and gets the rate from day 100.
qint64 MomssatsForKode(const Momskoder& moms, bool ingenMoms, const QString& kode, double dato) {
    if (ingenMoms || kode.isEmpty()) return 0;
    const qint64 dag = qint64(std::floor(dato));
    // Keeps two errors apart: a code that stands on no line, and a code whose lines do not cover
    // the date.
    bool kandidat = false;
    const MomsLinje* bedst = nullptr;
    for (const MomsLinje& l : moms.linjer) {
        if (!SammeMomskode(l.kode, kode)) continue;
        kandidat = true;
        // A line without a start date makes the code known but never supplies the rate.
        if (!l.harStartdato) continue;
        const qint64 fra = qint64(std::floor(l.startdato));
        if (fra > dag) continue;
        // The comparison is strict, so of two lines with the same start date the upper one wins.
        if (!bedst || fra > qint64(std::floor(bedst->startdato))) bedst = &l;
    }
    if (!kandidat) throw MomssatsFejl(ingenMomskontoTekst(kode));
    if (!bedst)
        throw MomssatsFejl(
            QStringLiteral("Momskoden \"%1\", som er anvendt i kassekladden, omfatter ikke "
                           "posteringsdatoen %2.\rAngiv en anden momskode, eller ret den periode, "
                           "momssatsen gælder, så posteringsdatoen omfattes (eller ret "
                           "posteringsdatoen, hvis den er forkert).")
                .arg(kode, DateToStr(dato)));
    // Only the chosen line's rate is converted, so an unreadable rate on another line does no harm
    // here.
    try {
        return bedst->satsEnheder();
    } catch (const ConversionError&) {
        throw MomssatsFejl(
            QStringLiteral("Momssatsen \"%1\" for momskoden \"%2\" er ikke et tal.").arg(bedst->sats, kode));
    }
}

// The VAT has the opposite sign of the amount when the rate is positive. At rate 250000, 12500
// gives -3125 with VAT on top and -2500 when the amount already includes it.
qint64 BeregnMomsAfSats(qint64 sats, bool paaTop, qint64 beloeb) {
    // Exact: B * r over the divisor, rounded half away from zero.
    const __int128 taeller = -static_cast<__int128>(beloeb) * sats;
    // The products are 128 bits wide because an amount times a rate can pass the range of qint64.
    const __int128 naevner = paaTop ? __int128(1000000) : __int128(sats) + 1000000;
    if (naevner == 0) return 0;
    __int128 t = taeller, n = naevner;
    // An included rate below -1000000 makes the divisor negative. The sign moves to the numerator,
    // since the rounding below needs a positive divisor.
    if (n < 0) {
        t = -t;
        n = -n;
    }
    const bool negativ = t < 0;
    const __int128 a = negativ ? -t : t;
    __int128 q = a / n;
    // Rounds on the size alone, with the sign put back afterwards: 10 at 250000 on top is 2500000
    // / 1000000, that is 2 with remainder 500000, which rounds to 3 and becomes -3.
    if ((a % n) * 2 >= n) ++q;
    if (negativ) q = -q;
    // A result too large for qint64 becomes 0, which the caller cannot tell from no VAT.
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min()) return 0;
    return qint64(q);
}

// A MomssatsFejl from the rate lookup passes on to the caller. With ingenMoms the rate is 0, and
// so is the VAT.
qint64 BeregnMoms(const Momskoder& moms, bool ingenMoms, const QString& kode, bool paaTop, double dato,
                  qint64 beloeb) {
    if (kode.isEmpty()) return 0;
    return BeregnMomsAfSats(MomssatsForKode(moms, ingenMoms, kode, dato), paaTop, beloeb);
}

// The first line with the code decides; an unknown code gives false.
bool ErMomsAfKoebIUdlandet(const Momskoder& moms, const QString& kode) {
    const MomsLinje* l = foersteLinje(moms, kode);
    return l && l->type == QLatin1String("1");
}

bool MomskodeHarArt(const Momskoder& moms, const QString& kode, const QString& art) {
    const MomsLinje* l = foersteLinje(moms, kode);
    return l && l->side == art;
}

bool ErSalgsmomskode(const Momskoder& moms, const QString& kode) {
    return MomskodeHarArt(moms, kode, QStringLiteral("S"));
}

bool ErKoebsmomskode(const Momskoder& moms, const QString& kode) {
    return MomskodeHarArt(moms, kode, QStringLiteral("K"));
}

bool ErMomskonto(const Momskoder& moms, qint64 konto) {
    return moms.erMomskonto(konto);
}

// An unknown code or a missing account comes back as a text in fejl, but an account text that is
// no whole number throws ConversionError, so callers must handle both. kontoFindes must hold a
// function, as it is called untested.
MomskontoSvar MomskontoForKodeSvar(const Momskoder& moms, const QString& kode,
                                   const std::function<bool(qint64)>& kontoFindes) {
    MomskontoSvar svar;
    const MomsLinje* l = foersteLinje(moms, kode);
    if (!l) {
        svar.fejl = ingenMomskontoTekst(kode);
        return svar;
    }
    const std::optional<qint64> nr = TryParseInteger(l->konto);
    if (!nr) throw ConversionError(txt::Udfyld(txt::IkkeEtGyldigtHeltal(), {l->konto}));
    const qint64 konto = *nr;
    if (!kontoFindes(konto)) {
        svar.fejl =
            QStringLiteral("Kontoen %1, som er angivet under momskoden %2 i din momsopsætning, findes ikke i "
                           "kontoplanen.")
                .arg(konto)
                .arg(kode);
        return svar;
    }
    svar.konto = konto;
    return svar;
}

// Entries have the form number=name. The equals sign is part of the key, so 100 does not match
// "1000=". An empty result means either no such account or an account without a name.
QString KontoNavn(const QStringList& kontoNavne, qint64 konto) {
    const QString noegle = QString::number(konto) + QLatin1Char('=');
    for (const QString& linje : kontoNavne)
        if (linje.startsWith(noegle, Qt::CaseInsensitive)) return linje.mid(noegle.size());
    return {};
}

// The number is compared as written, so "0100" does not find "100=".
bool KontoFindesTekst(const QStringList& kontoNavne, const QString& konto) {
    const QString noegle = konto + QLatin1Char('=');
    for (const QString& linje : kontoNavne)
        if (linje.startsWith(noegle, Qt::CaseInsensitive)) return true;
    return false;
}

bool KontoFindes(const QStringList& kontoNavne, qint64 konto) {
    return KontoFindesTekst(kontoNavne, QString::number(konto));
}

bool KontoIListe(qint64 konto, const std::vector<KontoPost>& liste) {
    for (const KontoPost& p : liste) {
        // An entry whose number cannot be read gives an empty optional, which equals no account
        // and is passed over.
        if (TryParseInteger(p.nummer) == konto) return true;
    }
    return false;
}

bool ErDebitorsamlekonto(const RegnskabsEgenskaber& e, qint64 konto) {
    return KontoIListe(konto, e.DebitorKonti);
}

bool ErKreditorsamlekonto(const RegnskabsEgenskaber& e, qint64 konto) {
    return KontoIListe(konto, e.KreditorKonti);
}

bool ErAfstemningskonto(const RegnskabsEgenskaber& e, qint64 konto) {
    return KontoIListe(konto, e.AfstemKonti);
}

bool ErAfgiftskonto(const RegnskabsEgenskaber& e, qint64 konto) {
    return KontoIListe(konto, e.AfgiftKonti);
}

// Accounts are matched by name across the lists, letter case ignored; the numbers play no part.
bool AfstemningskontoErSamlekonto(const RegnskabsEgenskaber& e) {
    for (const KontoPost& p : e.AfstemKonti)
        if (findNavn(e.DebitorKonti, p.navn) >= 0 || findNavn(e.KreditorKonti, p.navn) >= 0) return true;
    return false;
}

// 0 stands for both an unknown name and a number that cannot be read.
qint64 AfstemningskontoNummer(const RegnskabsEgenskaber& e, const QString& navn) {
    const int i = findNavn(e.AfstemKonti, navn);
    if (i < 0) return 0;
    return TryParseInteger(e.AfstemKonti[std::size_t(i)].nummer).value_or(0);
}

QString AfstemningskontoNavn(const RegnskabsEgenskaber& e, const QString& nummer) {
    // Compares the number as text, unlike KontoIListe, so another way of writing the same number
    // finds nothing.
    for (const KontoPost& p : e.AfstemKonti)
        if (p.nummer == nummer) return p.navn;
    return {};
}

// The status value goes first; the value from LaesRegnskabVaerdiIMappe is used only when the first
// is no whole number. 0 means neither could be read.
qint64 HentResultatkonto(const QString& mappe) {
    if (const auto nr = TryParseInteger(LaesStatusVaerdiIMappe(mappe, QStringLiteral("Resultatkonto"))))
        return *nr;
    return TryParseInteger(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Resultatkonto"))).value_or(0);
}

// ---- rows of the chart ----

namespace {

// The first row whose caption equals the number text, letter case ignored.
const TKontoplanRaekke* kontoRaekke(const Kontoplan& kontoplan, qint64 konto) {
    const QString tekst = QString::number(konto);
    for (const TKontoplanRaekke& r : kontoplan.raekker())
        if (r.caption.compare(tekst, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

} // namespace

int KontotypeForKonto(const Kontoplan& kontoplan, qint64 konto) {
    const TKontoplanRaekke* r = kontoRaekke(kontoplan, konto);
    // An account that is not in the chart gets type 3.
    return r ? KontotypeIndeks(r->sub[kkType]) : 3;
}

// For an unknown account kode keeps what the caller put in it, so it must hold a sensible value
// beforehand. A known account without a code does overwrite it with the empty text.
void KontoMomskode(const Kontoplan& kontoplan, qint64 konto, QString& kode) {
    if (const TKontoplanRaekke* r = kontoRaekke(kontoplan, konto)) kode = r->sub[kkMoms];
}

// Leaves afdeling alone for an unknown account, in the same way as KontoMomskode.
void KontoAfdeling(const Kontoplan& kontoplan, qint64 konto, QString& afdeling) {
    if (const TKontoplanRaekke* r = kontoRaekke(kontoplan, konto)) afdeling = r->sub[kkAfdeling];
}

void KontoForGenvej(const Kontoplan& kontoplan, const QString& genvej, QString& nummer) {
    // An empty shortcut would otherwise match the first row that has none. When nothing matches,
    // nummer stays as it was.
    if (genvej.isEmpty()) return;
    for (const TKontoplanRaekke& r : kontoplan.raekker())
        if (r.sub[kkGenvej] == genvej) {
            nummer = r.caption;
            return;
        }
}

} // namespace kvist

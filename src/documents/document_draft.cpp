/*
 * Works on a document's rows held as lists of text fields, filling in fields and deriving sums,
 * margins and messages from them. The computing methods pass a row, the draft's date and the
 * context m_k to BeregnBilagslinje, which writes its results into the row. SalgOgKost reads a
 * row's net and unit cost from fields 8 and 15, so both must be filled before the margin or the
 * loss lines are asked for. Daekningsbidrag and Tabslinjer are both built on it, and so share its
 * currency conversion and its limits.
 */
#include "documents/document_draft.h"

#include <cmath>

#include "cards_items/item_records.h"
#include "documents/document_saving.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {
// A cost beyond this cannot be held in øre; the line's totals tell the user of the limit.
constexpr long double kStoersteKostBasis = 9.2e18L;
} // namespace

bool TBilagsudkast::IngenMoms() const {
    return m_k.Egenskaber && m_k.Egenskaber->IngenMoms();
}

bool TBilagsudkast::BeregnLinje(QStringList& l) const {
    bool tom = true;
    // A blank row is spotted before the line computation, so it neither gains fields nor throws. A
    // list without fields counts as blank too.
    for (const QString& f : l)
        tom = tom && f.trimmed().isEmpty();
    if (tom) return false;
    BeregnBilagslinje(l, Dato, m_k);
    return true;
}

TBilagstotaler TBilagsudkast::Totaler() const {
    return BeregnBilagstotaler(Raekker, MomsLinjevis);
}

TVaegtOgRumfang TBilagsudkast::VaegtOgRumfang() const {
    return BeregnVaegtOgRumfang(Raekker);
}

bool TBilagsudkast::ViserDaekningsbidrag() const {
    return !Bogfoert && (Art == 0 || Art == 1 || Art == 12);
}

TSalgOgKost TBilagsudkast::SalgOgKost(const QStringList& l) const {
    TSalgOgKost s;
    double q = 1;
    // A blank or unreadable quantity counts as 1. q is set again because the failed conversion may
    // have changed it.
    if (!l.value(3).trimmed().isEmpty() && !TryStrToFloat(NormalizeDecimalText(l.value(3).trimmed()), q)) q = 1;
    s.Netto = StrToInt64Lenient(l.value(8));
    // The cost per unit is kept in the base currency; the margin is shown in the document's.
    const long double kostBasis = static_cast<long double>(StrToInt64Lenient(l.value(15))) * q;
    // The negated comparison also catches NaN, which a plain >= would let through. The limit lies
    // just below the largest qint64, so the cast further down stays in range. Kost is still 0 on
    // this return.
    if (!(std::fabs(kostBasis) < kStoersteKostBasis)) {
        s.ForStort = true;
        return s;
    }
    s.Kost = qint64(std::nearbyint(kostBasis)); // to nearest, ties to even
    const QString& basis = m_k.Basisvaluta;
    // A row without cost needs no rate, so it cannot raise KursMangler. Without a known base
    // currency the cost is taken as it stands.
    if (s.Kost != 0 && !basis.isEmpty() && Valuta.compare(basis, Qt::CaseInsensitive) != 0) {
        const double kurs = m_k.HentKurs ? m_k.HentKurs(Valuta) : 0;
        if (kurs > 0) {
            s.Kurs = kurs;
            // The rate is the price of 100 units of the document's currency: a cost of 74600 at
            // rate 746 becomes 74600 * 100 / 746 = 10000. A small rate can enlarge the cost, hence
            // the second check of the limit.
            const long double kost = static_cast<long double>(s.Kost) * 100.0L / kurs;
            if (!(std::fabs(kost) < kStoersteKostBasis)) {
                s.ForStort = true;
                s.Kost = 0;
                return s;
            }
            s.Kost = RoundHalfAway(kost);
        } else {
            s.KursMangler = true;
        }
    }
    return s;
}

TDaekningsbidrag TBilagsudkast::Daekningsbidrag() const {
    TDaekningsbidrag d;
    for (const QStringList& l : Raekker) {
        const TSalgOgKost s = SalgOgKost(l);
        if (s.Kurs > 0) d.Kurs = s.Kurs;
        d.KursMangler = d.KursMangler || s.KursMangler;
        // The overflow builtins leave a wrapped sum behind, so the sums are worthless after a
        // break and a fresh result is returned below.
        if (s.ForStort || __builtin_add_overflow(d.Netto, s.Netto, &d.Netto) ||
            __builtin_add_overflow(d.Kost, s.Kost, &d.Kost)) {
            d.ForStort = true;
            break;
        }
    }
    qint64 bidrag = 0;
    if (d.ForStort || __builtin_sub_overflow(d.Netto, d.Kost, &bidrag)) {
        TDaekningsbidrag tom;
        tom.Kurs = d.Kurs;
        tom.KursMangler = d.KursMangler;
        tom.ForStort = true;
        return tom;
    }
    // Net 200 and cost 150 give 25 percent. The subtraction cannot overflow here, as the check
    // above has already tried it.
    d.Grad = d.Netto == 0 ? 0.0 : double(d.Netto - d.Kost) * 100.0 / double(d.Netto);
    return d;
}

QString TBilagsudkast::PrisUdenMoms(const QStringList& l, QString& fejl, QString& titel) const {
    qint64 konto = 0;
    if (!TryStrToInt64(l.value(2).trimmed(), konto)) {
        fejl = QStringLiteral("Der skal angives en posteringskonto i kolonnen \"Konto\", før der kan beregnes moms.");
        titel = QStringLiteral("Angiv konto");
        return QString();
    }
    // The rate of the account's VAT code at the document's date, as the line computation finds it.
    QStringList proeve = l;
    // Works on a copy, so the caller's row stays as it is. The fields are filled up first because
    // the indexed writes below need them to exist.
    UdfyldLinjefelter(proeve);
    proeve[3] = QStringLiteral("1");
    proeve[5] = QStringLiteral("100,00");
    proeve[6].clear();
    const qint64 sats = BeregnBilagslinje(proeve, Dato, m_k).Momssats;
    const qint64 pris = ParseAmount4(l.value(5));
    // The rate is in millionths and the price has four decimals. With 25 percent, sats is 250000,
    // and a price of 125,00 is 1250000: divided by 1.25 it is 1000000, and by 100 it is 10000 øre,
    // shown as 100,00.
    const long double uden = static_cast<long double>(pris) * 1000000.0L / (1000000.0L + static_cast<long double>(sats));
    return FormatAmount(RoundHalfAway(uden / 100.0L));
}

bool TBilagsudkast::IStyklisteUdenPriser(int r) const {
    // The owner of a row is the nearest row above it with the owner's item number that is no text
    // line of an item; a bill inside such a bill is followed up to the line the user typed.
    QString ejer = Raekker.at(r).value(12).trimmed();
    // The index keeps falling when the owner changes, so each owner is sought above the previous
    // one and the walk ends even if items name each other. An empty owner means the top line was
    // reached without usage 2.
    for (int i = r - 1; i >= 0 && !ejer.isEmpty(); --i) {
        const QStringList& l = Raekker.at(i);
        if (l.value(11).startsWith(u'B') || l.value(0).trimmed() != ejer) continue;
        if (l.value(11).mid(1, 1) == QLatin1String("2")) return true;
        ejer = l.value(12).trimmed();
    }
    return false;
}

void TBilagsudkast::SaetDagensKostpriser(bool behold) {
    if (!m_k.VareListe) return;
    for (int r = 0; r < Raekker.size(); ++r) {
        QStringList& l = Raekker[r];
        UdfyldLinjefelter(l);
        // The components of a bill sold at its own price carry no cost of their own: the bill's
        // line holds the cost of all of them.
        if (IStyklisteUdenPriser(r)) {
            l[15].clear();
            continue;
        }
        const int i = l.value(0).trimmed().isEmpty() ? -1 : FindVare(*m_k.VareListe, l.value(0));
        if (i >= 0)
            l[15] = KostprisForVare(LeesKommatekst(m_k.VareListe->at(i)), m_k);
        else if (!behold)
            l[15].clear();
    }
}

void TBilagsudkast::BeregnUfaerdigeLinjer() {
    for (QStringList& l : Raekker) {
        // Left alone are rows without an amount and rows that have both field 9 and field 10; one
        // of the two missing is enough to compute again.
        if (l.value(8).trimmed().isEmpty() || (!l.value(9).trimmed().isEmpty() && !l.value(10).trimmed().isEmpty()))
            continue;
        try {
            BeregnBilagslinje(l, Dato, m_k);
        } catch (const KvistError&) {
            // Shown as stored; the posting's check names what is wrong.
        }
    }
}

int TBilagsudkast::Udskriftsart(bool bogfoeres) const {
    if (Art == 12 || Art == 1 || Art == 3 || Bogfoert || bogfoeres) return Art;
    return Art == 2 ? 11 : 7;
}

quint8 TBilagsudkast::DageFraTekst(const QString& tekst, double basis) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return 0;
    if (t.startsWith(u'(')) return 255;
    double d = 0;
    return TryStrToDate(t, d) ? DageFraBasis(d, basis) : quint8(255);
}

QString TBilagsudkast::KreditorbilagsnrFejl(const QString& tekst) {
    // The largest unsigned 32-bit value itself is accepted; 4294967296 is the first number to give
    // the message.
    return tekst.toLongLong() > 4294967295LL
               ? QStringLiteral("Kvistborg kan ikke håndtere kreditorbilagsnumre, der er større end 4.294.967.295.")
               : QString();
}

QStringList TBilagsudkast::KontoloeseLinjer() const {
    QStringList ud;
    int nr = 0;
    for (const QStringList& l : Raekker) {
        // Blank rows are counted too, so the number matches the row's place in the document.
        ++nr;
        if (!l.value(8).isEmpty() && l.value(2).trimmed().isEmpty())
            ud.append(QStringLiteral("Linje %1: Der er ikke angivet en gyldig konto til kontering af varen %2. "
                                     "Varen medregnes derfor ikke i bilagets saldo.\r\nØnsker du at fortsætte?")
                          .arg(nr)
                          .arg(l.value(1)));
    }
    return ud;
}

TTabslinjer TBilagsudkast::Tabslinjer() const {
    TTabslinjer t;
    int nr = 0;
    for (const QStringList& l : Raekker) {
        ++nr;
        const TSalgOgKost s = SalgOgKost(l);
        if (s.Kurs > 0) t.Kurs = s.Kurs;
        t.KursMangler = t.KursMangler || s.KursMangler;
        // A row whose figures are too large has cost 0 and so gives no loss line. A row given away
        // at net 0 is not reported either.
        if (s.Netto > 0 && s.Netto < s.Kost)
            t.Tekst += QStringLiteral("\r\nLinje %1, salg med tab: Købspris %2, salgspris %3.")
                           .arg(nr)
                           .arg(FormatAmount(s.Kost), FormatAmount(s.Netto));
    }
    return t;
}

} // namespace kvist

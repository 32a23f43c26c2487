/*
 * Works on document lines held as lists of text fields: it derives a line's amounts, fills a line
 * from an item record, checks a whole document and sums it. Results are written back into the same
 * fields, so the texts are the state passed between steps: the check recomputes VAT from the
 * stored net, and the totals read the stored net, VAT and rate. Fields must therefore be
 * recomputed before a document is checked or summed. Whole-number amounts are multiplied in 128
 * bits and range-checked before they return to 64 bits. Charts, items and rates come from the
 * context.
 */
#include "documents/document_lines.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <limits>

#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "documents/lines_texts.h"
#include "ledger/chart.h"
#include "ledger/lookups.h"
#include "sets/currency.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// n / d rounded to the nearest whole number, halves away from zero, exactly. d > 0.
qint64 deltRundet(__int128 n, __int128 d) {
    const bool negativ = n < 0;
    const __int128 a = negativ ? -n : n;
    __int128 q = a / d;
    // Comparing the doubled remainder with d avoids fractions: 5 / 2 gives 2 with remainder 1, and
    // 2 >= 2 raises it to 3. The sign was set aside first, so -5 / 2 gives -3.
    if ((a % d) * 2 >= d) ++q;
    if (negativ) q = -q;
    // Tested before the cast, which would otherwise silently drop the high bits.
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw ConversionError(txt::BeloebForStort());
    return static_cast<qint64>(q);
}

// n / d to the nearest whole number, halves to even. d > 0.
qint64 deltTilLige(__int128 n, __int128 d) {
    const bool negativ = n < 0;
    const __int128 a = negativ ? -n : n;
    __int128 q = a / d;
    const __int128 r2 = (a % d) * 2;
    // An exact half moves only an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (r2 > d || (r2 == d && (q % 2) != 0)) ++q;
    if (negativ) q = -q;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw ConversionError(txt::BeloebForStort());
    return static_cast<qint64>(q);
}

// A whole account number, or nothing.
std::optional<qint64> kontonummer(const QString& felt) {
    return TryParseInteger(felt);
}

// Without a chart the code stays empty, and the line check then skips its search for a VAT
// account.
QString momskodeForKonto(const TBilagslinjeKontekst& k, qint64 konto) {
    QString kode;
    if (k.Kontoplanen) KontoMomskode(*k.Kontoplanen, konto, kode);
    return kode;
}

// A quantity field as the computation reads it: empty or no number gives 1.
double antalEllerEt(const QString& felt) {
    const QString t = felt.trimmed();
    if (t.isEmpty()) return 1;
    try {
        return StrToFloatLenient(t);
    } catch (const KvistError&) {
        return 1;
    }
}

// A price written as a number that no 64-bit price holds (digits, thousands points, one decimal
// comma, a leading minus).
bool prisOverGraense(const QString& tekst) {
    QString t = tekst.trimmed();
    if (t.startsWith(u'-')) t.remove(0, 1);
    t.remove(u'.');
    // The parse is tried on the original text, not on the stripped copy. Text that is not a number
    // at all also gives false here, so that only plain numbers are reported as too large.
    if (t.isEmpty() || t.count(u',') > 1 || TryParsePris(tekst)) return false;
    for (const QChar c : t)
        if (c != u',' && !c.isDigit()) return false;
    return true;
}

// Without a hook the rate is 100, which leaves an amount unchanged in the formula amount x rate /
// 100.
double kurs(const TBilagslinjeKontekst& k, const QString& valuta) {
    return k.HentKurs ? k.HentKurs(valuta) : 100.0;
}

} // namespace

// Only ever lengthens the list; fields beyond the 19th are kept. The callers depend on it before
// they index fields directly.
void UdfyldLinjefelter(QStringList& felter) {
    while (felter.size() < kLinjefelter)
        felter.append(QString());
}

// Each step uses the one before: price, amount, discount, net, VAT, then the texts. The list is
// changed along the way, so an exception can leave some fields rewritten and others still holding
// their earlier values.
TLinjebeloeb BeregnBilagslinje(QStringList& l, double dato, const TBilagslinjeKontekst& k) {
    UdfyldLinjefelter(l);
    TLinjebeloeb r;
    const double q = antalEllerEt(l.at(3));

    // A price too large for any document is refused, never taken as 0.
    if (prisOverGraense(l.at(5)))
        throw ConversionError(txt::FakturaBeloebOverGraense().arg(FormatAmount(std::numeric_limits<qint64>::max())));
    // The price text is normalised first because the next line reads its øre from it. A price of
    // 12,50 gives p = 1250, and quantity 3 then gives 3750 øre.
    if (!l.at(5).isEmpty()) l[5] = FormatAmount4(ParseAmount4(l.at(5)));
    const qint64 p = StrToInt64Lenient(l.at(5));
    r.Beloeb = Oere(RoundHalfAway(static_cast<long double>(p) * static_cast<long double>(q)));

    // Three cases: no discount, a percentage of the amount, or a fixed amount. For 10% of 20000
    // øre the percentage reads as 100000, and 20000 x 100000 / 1000000 = 2000 øre. The percentage
    // text itself is left as entered.
    if (l.at(6).isEmpty()) {
        r.Rabat = Oere(0);
    } else if (l.at(6).contains(u'%')) {
        // G x (percent in ten-thousandths / 10000) / 100, exactly.
        r.Rabat = Oere(deltRundet(static_cast<__int128>(r.Beloeb.value()) * ParseAmount4(l.at(6)), 1000000));
    } else {
        // A fixed discount applies to the line as a whole; it is not multiplied by the quantity.
        l[6] = FormatAmount4(ParseAmount4(l.at(6)));
        r.Rabat = Oere(StrToInt64Lenient(l.at(6)));
    }
    r.Netto = LaegSammenEllerFejl(r.Beloeb, -r.Rabat);

    const std::optional<qint64> konto = kontonummer(l.at(2));
    // Without a whole account number the rate field is emptied, not set to 0, which keeps the line
    // out of the totals per rate.
    if (!konto) {
        r.Moms = Oere(0);
        l[10] = QString();
    } else {
        r.HarKonto = true;
        const QString kode = momskodeForKonto(k, *konto);
        // A code for VAT on purchases abroad keeps the rate at 0, so no VAT is added to the line,
        // but field 10 is still written.
        if (k.Egenskaber && !ErMomsAfKoebIUdlandet(k.Egenskaber->Moms, kode))
            r.Momssats = MomssatsForKode(k.Egenskaber->Moms, k.Egenskaber->IngenMoms(), kode, dato);
        // A net of 10000 øre at 25 percent is 10000 x 250000 / 1000000 = 2500 øre.
        r.Moms = Oere(deltRundet(static_cast<__int128>(r.Netto.value()) * r.Momssats, 1000000));
        l[10] = FloatToStr(static_cast<double>(r.Momssats) / 10000.0);
    }
    l[7] = r.Moms.value() != 0 ? FormatAmount(r.Moms) : QString();

    // Both conditions are needed: an entered price of 0 still shows its zero amounts, and a fixed
    // discount without a price gives a net that must stay visible.
    if (r.Netto.value() == 0 && l.at(5).isEmpty()) {
        l[8] = QString();
        l[9] = QString();
        l[15] = QString();
    } else {
        l[8] = FormatAmount(r.Netto);
        l[9] = FormatAmount(LaegSammenEllerFejl(r.Netto, r.Moms));
    }
    return r;
}

QString BeregnBilagslinjeTekst(const QString& linje, double dato, const TBilagslinjeKontekst& k) {
    QStringList l = LeesKommatekst(linje);
    BeregnBilagslinje(l, dato, k);
    return SkrivKommatekst(l);
}

bool ErTekstlinje(const QStringList& l) {
    // A field past the end counts as empty, so lists that have not been padded can be tested too.
    const auto tom = [&](int i) { return i >= l.size() || l.at(i).isEmpty(); };
    // With a V3 marker or an owner item, only the account, price, discount and amounts must be
    // empty; an item number or quantity is allowed. Other lines get the stricter test below, where
    // an entirely empty line passes as text.
    if (l.size() > 12 && (l.at(11).startsWith(QStringLiteral("V3")) || !l.at(12).isEmpty()))
        return tom(2) && tom(5) && tom(6) && tom(7) && tom(8) && tom(9);
    for (int i = 0; i < l.size(); ++i)
        if (i != 1 && i != 11 && i != 12 && !l.at(i).isEmpty()) return false;
    return true;
}

bool SaetVareIBilagslinje(const QStringList& vareFelter, QStringList& l, const QString& valuta, bool overskriv,
                          bool koeb, const TBilagslinjeKontekst& k) {
    // Pads a copy, so the caller's record keeps its length and the fixed indexes below exist.
    QStringList vare = vareFelter;
    while (vare.size() < 32)
        vare.append(QString());
    UdfyldLinjefelter(l);
    const auto saet = [&](int i, const QString& v) {
        if (overskriv || l.at(i).isEmpty()) l[i] = v;
    };
    const QString vareKonto = koeb ? vare.at(7) : vare.at(4);

    bool resultat = true;
    // Purchase lines take the other branch whatever the currency, so their price is field 6 of the
    // item, unconverted.
    if (valuta != k.Basisvaluta && !koeb) {
        QStringList fundet;
        bool harRaekke = false;
        for (const QString& raekke : LeesKommatekst(vare.at(14))) {
            // The rows in field 14 begin with their currency, so the undivided text can be
            // compared. The first match wins.
            if (raekke.startsWith(valuta)) {
                fundet = LeesKommatekst(raekke);
                harRaekke = true;
                break;
            }
        }
        if (harRaekke) {
            while (fundet.size() < 4)
                fundet.append(QString());
            saet(5, fundet.at(1));
            // Text and account are replaced only when the currency row has its own. The unit
            // differs: when overwriting, a row with fewer than six fields empties it.
            if (!fundet.at(2).isEmpty()) saet(1, fundet.at(2));
            if (!fundet.at(3).isEmpty()) saet(2, fundet.at(3));
            if (overskriv || l.at(4).isEmpty()) l[4] = fundet.size() >= 6 ? fundet.at(5) : QString();
        } else {
            // Without a conversion hook the base price is used as it stands. The result is false
            // even when an existing price was kept because overwriting is off.
            saet(5, k.OmregnFraBasis ? k.OmregnFraBasis(vare.at(3), valuta) : vare.at(3));
            resultat = false;
        }
    } else {
        saet(5, koeb ? vare.at(6) : vare.at(3));
        if (overskriv && !vareKonto.isEmpty()) l[2] = vareKonto;
    }
    // The item's own account is the last resort, used when neither the line nor the currency row
    // supplied one.
    if (l.at(2).isEmpty() && !vareKonto.isEmpty()) l[2] = vareKonto;
    // The cost is replaced even when overwriting is off; a purchase line's field 15 is not
    // touched.
    if (!koeb) l[15] = KostprisForVare(vare, k);
    return resultat;
}

QString OmregnPrisFraBasis(TValutatabel& tabel, const QString& beloeb, const QString& valuta, const QString& basis,
                           BeskedSvarer& svarer, const std::function<bool()>& gem) {
    try {
        // Only a cancellation becomes an empty price; other errors pass on to the caller.
        return tabel.OmregnBeloebTekst(beloeb, basis, valuta, basis, svarer, gem);
    } catch (const AbortError&) {
        return QString();
    }
}

QString KostprisForVare(const QStringList& vareFelter, const TBilagslinjeKontekst& k) {
    const QString brug = vareFelter.value(24);
    const auto iFremmedValuta = [&](const QString& v) { return !v.isEmpty() && v != k.Basisvaluta; };
    // With 1 or 2 in field 24 the cost is built from the components in field 25; otherwise it is
    // the item's own cost in field 6, converted when field 13 names a foreign currency. At rate
    // 750, a cost of 1000 øre becomes 1000 x 750 / 100 = 7500 øre.
    if (brug != QStringLiteral("1") && brug != QStringLiteral("2")) {
        const QString v = vareFelter.value(13);
        if (!iFremmedValuta(v)) return vareFelter.value(6);
        return FormatAmount(RoundHalfAway(static_cast<long double>(StrToInt64Lenient(vareFelter.value(6))) *
                                          kurs(k, v) / 100.0L));
    }
    qint64 sum = 0;
    for (const QString& raekke : LeesKommatekst(vareFelter.value(25))) {
        const QStringList r = LeesKommatekst(raekke);
        if (!k.VareListe || r.isEmpty()) continue;
        const int i = FindVare(*k.VareListe, r.at(0));
        // A component missing from the item list adds nothing to the cost.
        if (i < 0) continue;
        const QStringList komp = LeesKommatekst(k.VareListe->at(i));
        double antal = 1;
        if (!TryStrToFloat(r.value(1).trimmed(), antal)) antal = 1;
        const double sats = iFremmedValuta(komp.value(13)) ? kurs(k, komp.value(13)) : 100.0;
        // Each component is converted at its own currency's rate and rounded before it is added.
        // Its stored cost is used directly, without expanding any components it has itself.
        sum += RoundHalfAway(static_cast<long double>(StrToInt64Lenient(komp.value(6))) * antal * sats / 100.0L);
    }
    return FormatAmount(sum);
}

QString BilagBeskrivelse(const TFakturaRec& rec, const TBilagslinjeKontekst& k) {
    QString navn = k.KortnavnForDebKredNr ? k.KortnavnForDebKredNr(rec.Konto) : QString();
    if (navn.isEmpty()) navn = txt::UkendtKortnavn();
    return txt::BilagTitel()
        .arg(rec.erTilbud() ? txt::BilagOrdTilbud() : txt::BilagOrdFaktura(), navn, rec.Valuta,
             FormatAmount(rec.Brutto));
}

namespace {

// One line of the check; gives the line's net amount in ten-thousandths.
qint64 tjekLinje(const QStringList& l, int n, const TFakturaRec& rec, const TBilagslinjeKontekst& k,
                 QString& fejl, QString& advarsler, QSet<QString>& viste, BeskedSvarer& svarer) {
    // Messages are collected and the check goes on, so one line can give several and the user sees
    // the errors of all lines together.
    const auto nyFejl = [&](const QString& s) { fejl += QStringLiteral("\r\n") + s; };
    const auto nyAdvarsel = [&](const QString& s) { advarsler += QStringLiteral("\r\n") + s; };

    // Without a chart no account counts as found, so every line checked here is refused. The VAT
    // checks below run only for an accepted account and can therefore use the chart pointer
    // without testing it.
    const std::optional<qint64> konto = kontonummer(l.at(2));
    const bool kontoFindes = konto && k.Kontoplanen && KontoFindes(k.Kontoplanen->kontoNavne(), *konto);
    const bool samlekonto = konto && k.Egenskaber && !k.Egenskaber->TilladPostPaaSamleK &&
                            (ErDebitorsamlekonto(*k.Egenskaber, *konto) || ErKreditorsamlekonto(*k.Egenskaber, *konto));
    if (!kontoFindes || samlekonto) {
        nyFejl(txt::LinjeUgyldigKonto()
                   .arg(n)
                   .arg(l.at(1)));
    } else {
        const QString kode = momskodeForKonto(k, *konto);
        bool momskontoOk = true;
        if (!kode.isEmpty() && k.Egenskaber) {
            const auto findes = [&](qint64 a) { return KontoFindes(k.Kontoplanen->kontoNavne(), a); };
            MomskontoSvar svar;
            try {
                svar = MomskontoForKodeSvar(k.Egenskaber->Moms, kode, findes);
            } catch (const KvistError&) {
                svar.konto = 0;
            }
            // The set is shared by all lines of the document, so a faulty code opens one message
            // box, whatever its letter case. The error text further down is still added for each
            // line that uses it.
            if (!svar.fejl.isEmpty() && !viste.contains(kode.toUpper())) {
                viste.insert(kode.toUpper());
                svarer.Besked(svar.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            }
            if (svar.konto == 0) {
                momskontoOk = false;
                nyFejl(txt::LinjeUgyldigMomskonto()
                           .arg(n)
                           .arg(*konto)
                           .arg(kode));
            }
        }
        if (momskontoOk) {
            // The rate of the document's own date: a document dated before a rate change keeps its rate.
            qint64 v = 0;
            bool satsOk = true;
            // With no set properties, or a code for purchases abroad, the expected VAT stays 0 and
            // any other amount in field 7 is an error.
            if (k.Egenskaber && !ErMomsAfKoebIUdlandet(k.Egenskaber->Moms, kode)) {
                try {
                    const qint64 r = MomssatsForKode(k.Egenskaber->Moms, k.Egenskaber->IngenMoms(), kode, rec.Dato);
                    // This must keep the same formula and rounding as BeregnBilagslinje, because
                    // the comparison below allows no difference, not even one øre.
                    if (r > 0) v = deltRundet(static_cast<__int128>(StrToInt64Lenient(l.at(8))) * r, 1000000);
                } catch (const KvistError& e) {
                    satsOk = false;
                    nyFejl(txt::LinjeMomssatsMangler().arg(n).arg(e.message()));
                }
            }
            const qint64 angivet = StrToInt64Lenient(l.at(7));
            if (satsOk && v != angivet)
                nyFejl(txt::LinjeMomsForkert()
                           .arg(n)
                           .arg(*konto)
                           .arg(kode, FormatAmount(v), FormatAmount(angivet)));
        }
    }

    if (!l.at(13).isEmpty()) {
        const std::optional<qint64> sag = TryParseInteger(l.at(13));
        // A filled case field also fails when the context has no hook to look it up.
        if (!sag || !k.SagFindes || !k.SagFindes(*sag))
            nyFejl(txt::LinjeSagFindesIkke().arg(n).arg(l.at(13)));
    }

    double q = 0;
    const QString antal = l.at(3).trimmed();
    bool antalOk = false;
    if (!antal.isEmpty()) {
        try {
            q = StrToFloatLenient(antal);
            antalOk = true;
        } catch (const KvistError&) {
        }
    }
    // An unreadable quantity is an error, while an empty one counts as 1 and at most gives a
    // warning. The value is used only for the stock checks below.
    if (!antalOk) {
        if (!antal.isEmpty()) {
            nyFejl(txt::LinjeUgyldigtAntal().arg(n));
            q = 0;
        } else {
            if (k.AdvarVarer) nyAdvarsel(txt::LinjeUgyldigtAntal().arg(n));
            q = 1;
        }
    }

    if (l.at(1).isEmpty()) nyAdvarsel(txt::LinjeIngenVaretekst().arg(n));

    int vare = -1;
    // The item is looked up for sales invoices only; for other documents the index stays -1 and no
    // stock is checked.
    if (rec.erArt(Bilagsart::Salgsfaktura) && !l.at(0).isEmpty() && k.VareListe) vare = FindVare(*k.VareListe, l.at(0));
    if (l.at(0).isEmpty()) {
        if (k.AdvarVarer) nyAdvarsel(txt::LinjeIngenVarenr().arg(n));
    } else if (rec.erArt(Bilagsart::Salgsfaktura) && k.Lagerstyring && k.VareListe && VareHarLagerstyring(*k.VareListe, vare)) {
        StockShortfallText(*k.VareListe, vare, l.at(0), l.at(1), q, l.at(4), advarsler);
    }

    if (ParseAmount4(l.at(5)) == 0) nyAdvarsel(txt::LinjeIngenPris().arg(n));
    const qint64 netto = ParseAmount4(l.at(8));
    if (netto == 0) nyAdvarsel(txt::LinjeBeloebNul().arg(n));

    if (rec.erArt(Bilagsart::Salgsfaktura) && l.at(11).startsWith(QStringLiteral("V1")) && k.VareListe)
        TjekStyklisteBeholdning(*k.VareListe, vare, advarsler, QStringLiteral(","), q, svarer);
    return netto;
}

} // namespace

bool TjekBilagslinjer(const QString& linjer, const TFakturaRec& rec, QString& fejl, const TBilagslinjeKontekst& k,
                      BeskedSvarer& svarer) {
    QString fejlene, advarsler;
    QSet<QString> viste;
    __int128 total = 0;
    int n = 0;
    for (const QString& linje : LeesKommatekst(linjer)) {
        // Text lines are counted too, so the number in a message is the line's position in the
        // document.
        ++n;
        QStringList l = LeesKommatekst(linje);
        UdfyldLinjefelter(l);
        if (ErTekstlinje(l)) continue;
        total += tjekLinje(l, n, rec, k, fejlene, advarsler, viste, svarer);
    }
    // Errors end the check before any question is asked, and the warnings gathered so far are not
    // shown.
    if (!fejlene.isEmpty()) {
        fejl = fejlene;
        return false;
    }
    const QString titel = BilagBeskrivelse(rec, k);
    if (!advarsler.isEmpty()) {
        const QString tekst = titel + QStringLiteral(".\r\n\r\n") +
                              txt::MuligeFejlIVarelisten().arg(txt::Produktnavn()) +
                              QStringLiteral("\r\n") + advarsler + QStringLiteral("\r\n\r\n") +
                              txt::OenskerDuAtFortsaette();
        if (!svarer.SpoergAdvarsel(tekst))
            return false;
    }
    // A document with nothing but text lines also ends up here, since they add nothing to the
    // total.
    if (total == 0) {
        const QString tekst = titel + QStringLiteral(".\r\n\r\n") + txt::FakturabeloebNul() +
                              QStringLiteral("\r\n\r\n") + txt::OenskerDuAtFortsaette();
        if (svarer.Besked(tekst, txt::Advarsel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return false;
    }
    if (total < 0) {
        // The sum is wider than the formatter's argument, so a value below the 64-bit range is
        // shown as the lowest one.
        const qint64 t = total < std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::min()
                                                                     : static_cast<qint64>(total);
        fejl = txt::NegativtBruttobeloeb()
                   .arg(FormatAmount4(t));
        return false;
    }
    return true;
}

TBilagstotaler BeregnBilagstotaler(const QString& linjer, bool momsLinjevis) {
    QList<QStringList> raekker;
    for (const QString& linje : LeesKommatekst(linjer))
        raekker.append(LeesKommatekst(linje));
    return BeregnBilagstotaler(raekker, momsLinjevis);
}

TBilagstotaler BeregnBilagstotaler(const QList<QStringList>& raekker, bool momsLinjevis) {
    TBilagstotaler t;
    // Here the gross is exactly net plus VAT, since both are sums of amounts already rounded on
    // the lines.
    if (momsLinjevis) {
        for (const QStringList& l : raekker) {
            t.Netto = LaegSammenEllerFejl(t.Netto, Oere(StrToInt64Lenient(l.value(8))));
            t.Moms = LaegSammenEllerFejl(t.Moms, Oere(StrToInt64Lenient(l.value(7))));
        }
        t.Brutto = LaegSammenEllerFejl(t.Netto, t.Moms);
        t.Brutto4 = OereTilPris(t.Brutto);
        return t;
    }
    // Per rate, in the order each rate first occurs. A document holds few rates: a short list
    // searched by text costs less than a hash of every line's rate.
    struct Sats {
        QString tekst;
        __int128 sum = 0;
    };
    QVarLengthArray<Sats, 8> satser;
    for (const QStringList& l : raekker) {
        if (l.size() <= 10) continue;
        const QString& sats = l.at(10);
        if (sats.isEmpty()) continue;
        // The pointer is looked up again for each line, because appending a group may move the
        // others in memory.
        Sats* fundet = nullptr;
        for (Sats& s : satser)
            if (s.tekst == sats) {
                fundet = &s;
                break;
            }
        if (!fundet) {
            satser.append(Sats{sats, 0});
            fundet = &satser.back();
        }
        fundet->sum += StrToInt64Lenient(l.at(8));
    }
    __int128 netto = 0, moms = 0, brutto4 = 0;
    // VAT is rounded per rate, but the gross is summed in ten-thousandths. With 333 øre at 25
    // percent and 11 øre at 12 percent, VAT is 83 + 1 = 84 and net 344, together 428. The gross is
    // 41625 + 1232 = 42857, which rounds to 429 øre.
    for (const Sats& sats : satser) {
        const __int128 s = sats.sum;
        const __int128 r = ParseAmount4(sats.tekst); // percent in ten-thousandths
        netto += s;
        moms += deltRundet(s * r, 1000000);
        // (100 + r) x S ten-thousandths, the running gross kept in whole ten-thousandths.
        brutto4 = deltTilLige(brutto4 * 10000 + (1000000 + r) * s, 10000);
    }
    // Dividing by 1 changes nothing; it is done for the range check before the value becomes
    // 64-bit.
    t.Netto = Oere(deltRundet(netto, 1));
    t.Moms = Oere(deltRundet(moms, 1));
    t.Brutto4 = Pris(deltRundet(brutto4, 1));
    t.Brutto = PrisTilOere(t.Brutto4);
    return t;
}

TVaegtOgRumfang BeregnVaegtOgRumfang(const QString& linjer) {
    QList<QStringList> raekker;
    for (const QString& linje : LeesKommatekst(linjer))
        raekker.append(LeesKommatekst(linje));
    return BeregnVaegtOgRumfang(raekker);
}

TVaegtOgRumfang BeregnVaegtOgRumfang(const QList<QStringList>& raekker) {
    TVaegtOgRumfang r;
    for (const QStringList& l : raekker) {
        const double q = antalEllerEt(l.value(3));
        const auto lagTil = [&](int felt, double& sum) {
            const QString v = l.value(felt).trimmed();
            if (v.isEmpty()) return;
            double tal = 0;
            // The sign test is on the product: weight 3 with quantity -2 is left out, but two
            // negative factors count. Text that is not a number is ignored, while an unreadable
            // quantity counts as 1.
            if (TryStrToFloat(NormalizeDecimalText(v), tal) && tal * q >= 0) sum += tal * q;
        };
        lagTil(18, r.Vaegt);
        lagTil(17, r.Rumfang);
    }
    return r;
}

} // namespace kvist

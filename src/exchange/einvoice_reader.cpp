/*
 * Turns a parsed invoice or credit note into rows of 26 text fields and, through the two CSV entry
 * points, into a file beside the source. One EBilagLaeser serves one reading: laes fills the
 * header fields of a working row, m_f, then every invoice line overwrites its own fields there and
 * has skriv append a copy. The sums gathered on the way are what afvigelse compares with the
 * document's totals at the end, in whole øre. A step that stops the reading has already told the
 * user, and the caller's rows change only on success.
 */
#include "exchange/einvoice_reader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "documents/orders.h"
#include "exchange/einvoice_lookup.h"
#include "exchange/einvoice_units.h"
#include "exchange/oioubl_texts.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"

namespace kvist {

namespace {

constexpr int kEBilagOrdrefelter = 26;
// The note field. Both skriv and EBilagCsvTekst blank it on every row but the first.
constexpr int kEBilagNoteFelt = 22;

// A number as the e-invoice writes it ("130.00"); nothing for an empty text or one that is no
// number.
std::optional<long double> eBilagTal(const QString& tekst) {
    QString t = tekst.trimmed();
    // The swap comes before parsing because TryStrToFloat is given the program's own separator:
    // where that is a comma, "130.00" goes in as 130,00.
    t.replace(u'.', DecimalSeparator);
    double v = 0;
    if (t.isEmpty() || !TryStrToFloat(t, v) || !std::isfinite(v)) return std::nullopt;
    return static_cast<long double>(v);
}

// An amount in øre; nothing as above, or when it is beyond any amount.
std::optional<qint64> eBilagOere(const QString& tekst) {
    const std::optional<long double> v = eBilagTal(tekst);
    // The bound is in kroner and is tested before scaling: 1e15 kroner is 1e17 øre, which a qint64
    // holds. "130.00" gives 13000.
    if (!v || std::fabs(*v) > 1e15L) return std::nullopt;
    return RoundHalfAway(*v * 100);
}

QString eBilagOereTekst(qint64 oere) {
    return FloatToStr(static_cast<double>(oere) / 100.0);
}

// The sums, m_ean and m_cvr start empty and are not reset by laes, so an object can read only one
// file. m_l and m_svarer are references, and what they refer to must outlive it.
class EBilagLaeser {
public:
    EBilagLaeser(const QString& fil, const QString& format, const TEBilagLaesning& l, BeskedSvarer& svarer)
        : m_fil(fil), m_format(format), m_ubl(format == QLatin1String("OIOUBL")), m_l(l), m_svarer(svarer) {}

    bool laes(TEBilagLinjer& ud);

private:
    // When start is given, sti must begin with start's own name, which is why the lambdas further
    // down put "PaymentMeans/" or the line's name in front.
    QString v(const QString& sti, const QDomElement& start = QDomElement()) const {
        return GetXmlPathValue(m_dok, sti, m_format, start);
    }
    // Tells a missing element from an empty one, which v cannot, as both give it an empty text.
    // The date steps in laes depend on the difference.
    bool findes(const QString& sti, const QDomElement& start = QDomElement()) const {
        return !GetXmlPathElement(m_dok, sti, m_format, start).isNull();
    }
    void fejl(const QString& hvad) {
        m_svarer.Besked(txt::EBilagImportFejl() + QStringLiteral("\r\n\r\n") + hvad + QStringLiteral("\r\n\r\n") +
                            txt::Udfyld(txt::EBilagFilen(), {m_fil}),
                        txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    void datoFejl(const QString& hvad, const QString& dato) {
        m_svarer.Besked(txt::Udfyld(txt::EBilagDatoformat(), {txt::Produktnavn(), hvad, dato}), txt::Fejl(),
                        MB_OK | MB_ICONERROR);
    }
    bool findKreditor();
    void betalingsdata();
    void brugerfelter();
    bool linjer();
    bool afvigelse();
    // Works on a copy, so m_f keeps its content for the next row. Line breaks become blanks
    // because each row must stay one line of the CSV text.
    void skriv(QStringList felter) {
        for (QString& f : felter) {
            f.replace(u'\r', u' ');
            f.replace(u'\n', u' ');
        }
        if (!m_ud->Linjer.isEmpty()) felter[kEBilagNoteFelt].clear();
        m_ud->Linjer.append(felter);
    }

    QString m_fil, m_format;
    bool m_ubl;
    const TEBilagLaesning& m_l;
    BeskedSvarer& m_svarer;
    QDomDocument m_dok;
    QStringList m_f;
    TEBilagLinjer* m_ud = nullptr;
    QString m_ean, m_cvr;
    qint64 m_betales = 0;
    // In øre: the net of all lines, the net of the taxable ones, and the VAT of the taxable ones
    // rounded line by line.
    qint64 m_netto = 0, m_momspligtig = 0, m_linjemoms = 0;
};

// The order matters: findKreditor sets field 0 and the party numbers, field 1 is the fallback in
// brugerfelter, field 18 is the start of a computed due date, and linjer must finish its sums
// before afvigelse runs.
bool EBilagLaeser::laes(TEBilagLinjer& ud) {
    m_ud = &ud;
    ud.Linjer.clear();
    QString fejltekst;
    if (!IndlaesEBilag(m_fil, m_dok, &fejltekst)) {
        m_svarer.Besked(fejltekst, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    if (EInvoiceFormatOf(m_dok, m_l.Art) != m_format) {
        const QString type = m_l.Art == 3 ? txt::EBilagKoebskreditnota() : txt::EBilagKoebsfaktura();
        m_svarer.Besked(txt::Udfyld(txt::EBilagIkkeTypen(), {m_fil, type, m_format}), txt::Fejl(),
                        MB_OK | MB_ICONERROR);
        return false;
    }
    m_f = QStringList(kEBilagOrdrefelter, QString());

    if (!findKreditor()) return false;
    m_f[1] = v(m_ubl ? QStringLiteral("AccountingSupplierParty/Party/Contact/Name")
                     : QStringLiteral("SellerParty/OrderContact/Name"));
    m_f[9] = v(m_ubl ? QStringLiteral("DocumentCurrencyCode") : QStringLiteral("InvoiceCurrencyCode"));

    QString noter;
    const QString id = v(QStringLiteral("ID"));
    m_f[17] = id;
    // Field 17 holds the number as written in any case; one that is not digits only, such as
    // "A-1001", is repeated in the note.
    if (!id.isEmpty() && !KunCifre(id)) noter = txt::EBilagKreditorsBilagsnr() + id + QStringLiteral(". ");

    const std::optional<qint64> betales =
        eBilagOere(v(m_ubl ? QStringLiteral("LegalMonetaryTotal/PayableAmount")
                           : QStringLiteral("LegalTotals/ToBePaidTotalAmount")));
    if (!betales) {
        fejl(txt::EBilagBeloebFejl());
        return false;
    }
    m_betales = *betales;
    noter += (m_l.Art == 3 ? txt::EBilagBeloebAfregnes() : txt::EBilagBeloebBetales()) + eBilagOereTekst(m_betales) +
             u' ' + (m_ubl ? v(QStringLiteral("LegalMonetaryTotal/PayableAmount/@currencyID")) : m_f[9]) +
             QStringLiteral(". ");
    m_f[kEBilagNoteFelt] = noter;

    // Without an IssueDate field 18 stays empty and nothing is said. One that cannot be read gives
    // today's date and a message, and the reading goes on.
    if (findes(QStringLiteral("IssueDate"))) {
        m_f[18] = XmlDatoTilDato(v(QStringLiteral("IssueDate")));
        if (m_f[18].isEmpty()) {
            m_f[18] = DateToStr(Today());
            datoFejl(txt::EBilagBilagsdato(), m_f[18]);
        }
    }
    const QString forfaldSti = QStringLiteral("PaymentMeans/PaymentDueDate");
    // Only an invoice gets a due date. An unreadable one is computed from the card group's terms,
    // counted from field 18; a missing one leaves field 19 empty.
    if (m_l.Art == 2 && findes(forfaldSti)) {
        m_f[19] = XmlDatoTilDato(v(forfaldSti));
        if (m_f[19].isEmpty()) {
            static const QStringList ingenKort;
            static const TIniStrList tomIni;
            m_f[19] = DueDateFromCardGroup(m_f[18], m_f[0], m_l.Art, m_l.KortListe ? *m_l.KortListe : ingenKort,
                                           m_l.Ini ? *m_l.Ini : tomIni);
            datoFejl(txt::EBilagForfaldsdato(), m_f[19]);
        }
    }
    betalingsdata();
    brugerfelter();
    if (!linjer()) return false;
    return afvigelse();
}

// Looks for the card by EAN first and by CVR only when that finds none. Failing both, the user is
// warned and asked to pick; no picker, a refusal or an empty number ends the reading. Both party
// numbers are kept for brugerfelter.
bool EBilagLaeser::findKreditor() {
    if (m_ubl) {
        m_ean = GetOioUblPartyId(m_dok, false, 2);
        m_cvr = GetOioUblPartyId(m_dok, true, 2);
    } else {
        const QString id = v(QStringLiteral("SellerParty/ID"));
        const QString skema = v(QStringLiteral("SellerParty/ID/@schemeID"));
        // The seller has one ID here, so at most one of the two numbers is filled. The other stays
        // empty, and an empty number matches no card.
        if (skema == QLatin1String("EAN")) m_ean = id;
        if (skema == QLatin1String("CVR")) m_cvr = id;
    }
    static const QStringList ingenKort;
    const QStringList& kort = m_l.KortListe ? *m_l.KortListe : ingenKort;
    QString nr = FindCardByPartyId(false, m_ean, kort, m_l.Brugerfeltnavne);
    if (nr.isEmpty()) nr = FindCardByPartyId(true, m_cvr, kort, m_l.Brugerfeltnavne);
    if (nr.isEmpty()) {
        m_svarer.Besked(txt::EBilagIngenKreditor(), txt::EBilagKreditorTitel(), MB_OK | MB_ICONWARNING);
        if (!m_l.VaelgKreditor || !m_l.VaelgKreditor(nr) || nr.isEmpty()) return false;
    }
    m_f[0] = nr;
    return true;
}

// Fills fields 23 to 25. In OIOUBL the first PaymentMeans with a code handled here wins and the
// others are passed over; in OIOXML only the first PaymentMeans is looked at. If nothing fits, the
// fields stay empty and the reading continues.
void EBilagLaeser::betalingsdata() {
    if (m_ubl) {
        for (QDomElement pm = EBilagRodElement(m_dok, QStringLiteral("PaymentMeans"), m_format); !pm.isNull();
             pm = NaesteEBilagElement(pm)) {
            const auto p = [&](const char* sti) { return v(QStringLiteral("PaymentMeans/") + QLatin1String(sti), pm); };
            const QString kode = p("PaymentMeansCode");
            if (kode == QLatin1String("42")) {
                m_f[23].clear();
                m_f[24].clear();
                // Branch number and account number are joined without a separator: "1234" and
                // "0012345678" give "12340012345678".
                m_f[25] = p("PayeeFinancialAccount/FinancialInstitutionBranch/ID") + p("PayeeFinancialAccount/ID");
            } else if (kode == QLatin1String("50") || kode == QLatin1String("93")) {
                m_f[23] = p("PaymentID");
                m_f[24] = p("InstructionID");
                m_f[25] = kode == QLatin1String("50") ? p("PayeeFinancialAccount/ID") : p("CreditAccount/AccountID");
            } else {
                continue;
            }
            return;
        }
        return;
    }
    const QDomElement pm = EBilagRodElement(m_dok, QStringLiteral("PaymentMeans"), m_format);
    if (pm.isNull()) return;
    const auto p = [&](const char* sti) { return v(QStringLiteral("PaymentMeans/") + QLatin1String(sti), pm); };
    const QString kanal = p("PaymentChannelCode");
    if (kanal == QStringLiteral("KONTOOVERFØRSEL")) {
        m_f[23].clear();
        m_f[24].clear();
        m_f[25] = p("PayeeFinancialAccount/FiBranch/ID") + p("PayeeFinancialAccount/ID");
    } else if (kanal == QStringLiteral("INDBETALINGSKORT")) {
        m_f[23] = p("TypeCodeID");
        m_f[24] = p("PaymentID");
        m_f[25] = p("JointPaymentID");
    }
}

void EBilagLaeser::brugerfelter() {
    QString deresRef = v(m_ubl ? QStringLiteral("AccountingSupplierParty/Party/Contact/ID")
                               : QStringLiteral("SellerParty/OrderContact/ID"));
    if (deresRef.isEmpty()) deresRef = m_f[1];
    const std::pair<int, QString> vaerdier[] = {
        {m_l.MapRekv, v(m_ubl ? QStringLiteral("OrderReference/ID") : QStringLiteral("ReferencedOrder/BuyersOrderID"))},
        {m_l.MapDeresRef, deresRef},
        {m_l.MapCVR, m_cvr},
        {m_l.MapEAN, m_ean},
    };
    // Settings 1 to 6 land in fields 11 to 16, so a MapCVR of 3 fills field 13. Anything else is
    // skipped, which keeps a bad setting from overwriting another field. If two settings name the
    // same field, the later entry in the table wins.
    for (const auto& [felt, vaerdi] : vaerdier)
        if (felt >= 1 && felt <= 6) m_f[10 + felt] = vaerdi;
}

// Writes one row per invoice line, plus one for a line note, and adds up the sums for afvigelse.
// An amount, quantity or VAT rate that cannot be read stops the whole reading.
bool EBilagLaeser::linjer() {
    const QString navn = m_ubl && m_l.Art == 3 ? QStringLiteral("CreditNoteLine") : QStringLiteral("InvoiceLine");
    const QString antalNavn =
        m_ubl && m_l.Art == 3 ? QStringLiteral("CreditedQuantity") : QStringLiteral("InvoicedQuantity");
    QString note = v(QStringLiteral("Note"));
    note.remove(u'\r');
    note.remove(u'\n');
    const bool standardEnhed =
        !m_ubl && v(QStringLiteral("UseDefaultUnitCode")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;

    for (QDomElement e = EBilagRodElement(m_dok, navn, m_format); !e.isNull(); e = NaesteEBilagElement(e)) {
        const auto l = [&](const QString& sti) { return v(navn + u'/' + sti, e); };
        m_f[2] = l(QStringLiteral("Item/BuyersItemIdentification/ID"));
        if (m_f[2].isEmpty()) m_f[2] = l(m_ubl ? QStringLiteral("Item/SellersItemIdentification/ID") : QStringLiteral("Item/ID"));
        if (m_ubl) {
            const QString beskrivelse = l(QStringLiteral("Item/Description"));
            m_f[3] = l(QStringLiteral("Item/Name"));
            if (!beskrivelse.isEmpty()) m_f[3] += QStringLiteral(". ") + beskrivelse;
        } else {
            m_f[3] = l(QStringLiteral("Item/Description"));
        }
        const QString antal = l(antalNavn).trimmed();
        m_f[5] = QString(antal).replace(u'.', DecimalSeparator);
        m_f[6] = UneceCodeToUnitName(standardEnhed ? v(QStringLiteral("DefaultUnitCode"))
                                                   : l(antalNavn + QStringLiteral("/@unitCode")));
        // Used for the arithmetic only; field 5 keeps the quantity as the document has it. An
        // empty or zero quantity counts as 1, so the division below is defined and the price
        // equals the line's amount before discount.
        long double q = 1;
        if (!antal.isEmpty()) {
            const std::optional<long double> tal = eBilagTal(antal);
            if (!tal || std::fabs(*tal) > 1e12L) {
                fejl(txt::EBilagAntalFejl());
                return false;
            }
            if (*tal != 0) q = *tal;
        }

        m_f[8] = QStringLiteral("0");
        if (m_ubl) {
            // Only an indicator of "false" makes the amount a discount; with any other value the
            // discount stays 0.
            if (l(QStringLiteral("AllowanceCharge/ChargeIndicator")).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                m_f[8] = l(QStringLiteral("AllowanceCharge/Amount"));
        } else if (l(QStringLiteral("AllowanceCharge/ID")).compare(QLatin1String("rabat"), Qt::CaseInsensitive) == 0) {
            m_f[8] = l(QStringLiteral("AllowanceCharge/AllowanceChargeAmount"));
        }
        const std::optional<qint64> rabat = eBilagOere(m_f[8]);
        if (!rabat) {
            fejl(txt::EBilagRabatFejl());
            return false;
        }
        // The order import reads "3.00" as 3,00 but "3.5" as 35: a point not followed by exactly
        // two digits becomes the decimal separator.
        m_f[8] = m_f[8].trimmed();
        const qsizetype punktum = m_f[8].indexOf(u'.');
        // In "12.50" the point is at 2, which is 5 - 3, so it stays; in "3.5" it is at 1 and not
        // 0, so it is replaced.
        if (punktum >= 0 && punktum != m_f[8].size() - 3) m_f[8].replace(u'.', DecimalSeparator);
        const std::optional<qint64> total = eBilagOere(l(QStringLiteral("LineExtensionAmount")));
        if (!total) {
            fejl(txt::EBilagLinjetotalFejl());
            return false;
        }
        // The line amount is net of discount, so the discount is added back before dividing, and
        // the net is then recomputed from the rounded price. 100.00 for 3 pieces gives a price of
        // 3333 øre and a net of 9999; the missing øre shows up in afvigelse.
        const qint64 pris = RoundHalfAway(static_cast<long double>(*total + *rabat) / q);
        m_f[7] = eBilagOereTekst(pris);
        const qint64 netto = RoundHalfAway(q * static_cast<long double>(pris)) - *rabat;
        m_netto += netto;

        bool momspligtig = false;
        if (m_ubl) {
            const std::optional<long double> sats = eBilagTal(l(QStringLiteral("TaxTotal/TaxSubtotal/TaxCategory/Percent")));
            if (!sats) {
                fejl(txt::EBilagMomssatsFejl());
                return false;
            }
            momspligtig = *sats > 0;
        } else {
            // Every category but "ZERO-RATED" counts as taxable, a missing one too, whereas OIOUBL
            // must state a rate.
            momspligtig = l(QStringLiteral("Item/Tax/RateCategoryCodeID")) != QLatin1String("ZERO-RATED");
        }
        if (momspligtig) {
            m_momspligtig += netto;
            // A quarter is VAT at 25 %: a net of 9999 øre gives 2499.75, rounded to 2500.
            m_linjemoms += RoundHalfAway(static_cast<long double>(netto) / 4);
        }

        // Must come before skriv, since later rows lose the note field.
        if (m_ud->Linjer.isEmpty()) m_f[kEBilagNoteFelt] += note;
        skriv(m_f);

        const QString linjenote = l(QStringLiteral("Note"));
        if (!linjenote.isEmpty()) {
            // Field 0, the card number, is kept. The header fields go as well and stay blank on
            // all later rows, as the loop sets only the line's own fields again.
            for (int i = 1; i < kEBilagOrdrefelter; ++i)
                m_f[i].clear();
            m_f[3] = linjenote;
            skriv(m_f);
        }
    }
    return true;
}

// Compares the payable amount with VAT plus the net of the lines and writes up to two balancing
// rows for the rest. A difference of one øre is let pass.
bool EBilagLaeser::afvigelse() {
    qint64 moms = 0;
    if (m_ubl) {
        const std::optional<qint64> t = eBilagOere(v(QStringLiteral("LegalMonetaryTotal/TaxExclusiveAmount")));
        if (!t) {
            fejl(txt::EBilagMomsFejl());
            return false;
        }
        // This amount is used as the document's VAT: it is subtracted from the payable amount
        // together with the net.
        moms = *t;
    } else {
        // The category totals of the first tax total; none gives 0.
        const QDomElement total = EBilagRodElement(m_dok, QStringLiteral("TaxTotal"), m_format);
        QDomElement k;
        if (!total.isNull()) k = GetXmlPathElement(m_dok, QStringLiteral("TaxTotal/CategoryTotal"), m_format, total);
        for (; !k.isNull(); k = NaesteEBilagElement(k)) {
            const std::optional<qint64> t = eBilagOere(v(QStringLiteral("CategoryTotal/TaxAmounts/TaxAmount"), k));
            if (!t) {
                fejl(txt::EBilagMomsFejl());
                return false;
            }
            moms += *t;
        }
    }
    const qint64 afvigelse = m_betales - moms - m_netto;
    if (std::llabs(afvigelse) <= 1) return true;
    const qint64 beregnetGange4 = m_l.MomsLinjevis ? 4 * m_linjemoms : m_momspligtig;
    // At 25 % the taxable total is four times the VAT, so what that exceeds the lines' taxable net
    // by is the missing taxable part, and the rest is non-taxable. With lines of 10000, VAT 2750
    // and 14250 payable, the difference is 1500; 1500 - 11000 + 10000 leaves 500 non-taxable and
    // 1000 taxable.
    qint64 ikkeMomspligtig = afvigelse - 4 * moms + beregnetGange4;
    // VAT rounded to whole øre can be half an øre off, which times four is 2; so small a rest is
    // rounding, and the whole difference is then taxable.
    if (std::llabs(ikkeMomspligtig) <= 2) ikkeMomspligtig = 0;
    const qint64 momspligtig = afvigelse - ikkeMomspligtig;
    const auto linje = [&](qint64 beloeb, const QString& tekst) {
        m_f[2] = QStringLiteral("n/a");
        m_f[3] = tekst;
        m_f[5].clear();
        m_f[6].clear();
        m_f[7] = eBilagOereTekst(beloeb);
        m_f[8].clear();
        m_f[kEBilagNoteFelt].clear();
        skriv(m_f);
    };
    if (std::llabs(momspligtig) > 1) linje(momspligtig, txt::EBilagAfvigelseMomspligtig());
    if (std::llabs(ikkeMomspligtig) > 1) linje(ikkeMomspligtig, txt::EBilagAfvigelseIkkeMomspligtig());
    return true;
}

QString eBilagSkrivCsv(const QString& fil, const QString& format, const TEBilagLaesning& laesning,
                       BeskedSvarer& svarer) {
    TEBilagLinjer linjer;
    if (!LaesEBilag(fil, format, laesning, linjer, svarer)) return QString();
    const QFileInfo info(fil);
    // "faktura.xml" becomes "faktura.csv"; a name without extension gets one added. An existing
    // file of that name is the one written to.
    const QString csv = info.suffix().isEmpty() ? fil + QStringLiteral(".csv")
                                                : fil.left(fil.size() - info.suffix().size()) + QStringLiteral("csv");
    try {
        writeFileAtomic(csv, toAnsi(EBilagCsvTekst(linjer)));
    } catch (const FileError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return QString();
    }
    return csv;
}

} // namespace

// Reads into a local list and moves it out only on success, so ud is untouched after a failure.
bool LaesEBilag(const QString& fil, const QString& format, const TEBilagLaesning& laesning, TEBilagLinjer& ud,
                BeskedSvarer& svarer) {
    EBilagLaeser laeser(fil, format, laesning, svarer);
    TEBilagLinjer linjer;
    if (!laeser.laes(linjer)) return false;
    ud = std::move(linjer);
    return true;
}

QString ReadOioUblToCsv(const QString& fil, const TEBilagLaesning& laesning, BeskedSvarer& svarer) {
    return eBilagSkrivCsv(fil, QStringLiteral("OIOUBL"), laesning, svarer);
}

QString ReadOioXmlToCsv(const QString& fil, const TEBilagLaesning& laesning, BeskedSvarer& svarer) {
    return eBilagSkrivCsv(fil, QStringLiteral("OIOXML"), laesning, svarer);
}

QString EBilagCsvTekst(const TEBilagLinjer& linjer) {
    QString tekst;
    for (qsizetype i = 0; i < linjer.Linjer.size(); ++i) {
        QStringList felter = linjer.Linjer[i];
        // Doubling is done here, on a copy of the row, because QuoteFields does not do it; a field
        // like 24" would otherwise end early.
        for (QString& f : felter)
            f.replace(u'"', QStringLiteral("\"\""));
        tekst += QuoteFields(felter, i == 0) + QStringLiteral("\r\n");
    }
    return tekst;
}

QString DueDateFromCardGroup(const QString& datoTekst, const QString& kortnr, int art, const QStringList& kortListe,
                             const TIniStrList& ini) {
    double dato = 0;
    if (!TryStrToDate(QString(datoTekst).replace(u'/', DateSeparator), dato)) dato = Today();
    const QString nr = kortnr.trimmed();
    if (KunCifre(nr)) {
        for (const QString& kort : kortListe) {
            // Numbers are compared as integers, so "0042" finds card 42. The first match decides,
            // and its group is read from field 11 for purchases and field 10 for sales.
            if (HentFelt(kort, 0).trimmed().toLongLong() != nr.toLongLong()) continue;
            const bool koeb = art == 2 || art == 3;
            const QString gruppe = (koeb ? QStringLiteral("KredGrp\\") : QStringLiteral("DebGrp\\")) +
                                   HentFelt(kort, koeb ? 11 : 10);
            return DateToStr(BeregnForfaldsdato(ini, gruppe, dato));
        }
    }
    return DateToStr(dato + 14);
}

} // namespace kvist

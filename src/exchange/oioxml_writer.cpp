/*
 * Builds an OIOXML 0.71 invoice or credit note as UTF-8 bytes and hands it on for dispatch. One
 * function streams the elements in document order through a small wrapper around QXmlStreamWriter,
 * so the order of the calls is the order in the file. The goods lines are parsed into structs
 * before the tax total, which needs them, and are written last from the same structs. Softer gaps
 * gather in a text list that follows the bytes to the dispatch call. A missing postal code or card
 * type puts a question to the user instead, and stopping there drops the half-written document.
 */
#include "exchange/oioxml_writer.h"

#include <QXmlStreamWriter>
#include <functional>
#include <vector>

#include "cards_items/card_balances.h"
#include "exchange/edocument_texts.h"
#include "exchange/oioubl_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/text_helpers.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The PIE namespace serves invoices and PCM credit notes. Both must keep their closing slash,
// because the schema location is made by appending the xsd file name directly to them.
const QString kOioXmlPie = QStringLiteral("http://rep.oio.dk/ubl/xml/schemas/0p71/pie/");
const QString kOioXmlPcm = QStringLiteral("http://rep.oio.dk/ubl/xml/schemas/0p71/pcm/");
const QString kOioXmlCommon = QStringLiteral("http://rep.oio.dk/ubl/xml/schemas/0p71/common/");
const QString kOioXmlMaindoc = QStringLiteral("http://rep.oio.dk/ubl/xml/schemas/0p71/maindoc/");

// One goods line, worked out before anything is written (the tax total comes before the lines).
struct OioXmlVarelinje {
    // Position among all the document's lines, text lines included, so the written line IDs can
    // have gaps: goods, text, goods gives 1 and 3.
    int Nr = 0;
    QString Antal, Enhed, Netto, Note, Varenr, Tekst, Momssats;
    bool Rabat = false;
    // Stays 0 without a discount, which leaves the price calculation unchanged; 1000 means the
    // whole price is discounted.
    qint64 Andel = 0; // the discount's share in promille
    QString RabatBeloeb, Pris;
    bool Moms = false;
};

// The xs:date form the elements use. A QDate that isn't valid formats as empty text, so the
// element is then written empty.
QString oioXmlDato(double serial) {
    return SerialToQDate(serial).toString(QStringLiteral("yyyy-MM-dd"));
}

QString oioXmlUdenBlanke(const QString& s) {
    return RemoveChars(s, QStringLiteral(" "));
}

// Blank lines are dropped but the kept ones are not trimmed. The address code relies on this: it
// takes the first line as the name and the last as a possible country.
QStringList oioXmlIkkeTomme(const QStringList& linjer) {
    QStringList ud;
    for (const QString& l : linjer)
        if (!l.trimmed().isEmpty()) ud << l;
    return ud;
}

// A decimal text of the Danish form ("25", "2,5") as a number; 0 when it is none.
double oioXmlTal(const QString& tekst) {
    bool ok = false;
    const double v = QString(tekst).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? v : 0.0;
}

// Holds the stream and the document's currency. Each start needs its own slut, which closes the
// innermost open element, so a missing one nests everything after it too deep. The byte array
// belongs to the caller and must outlive the writer. The currency has to be set before the first
// amount is written.
class OioXmlSkriver {
public:
    explicit OioXmlSkriver(QByteArray* ud) : w(ud) {
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(2);
    }
    void start(const QString& navn) { w.writeStartElement(navn); }
    void slut() { w.writeEndElement(); }
    void felt(const QString& navn, const QString& vaerdi) { w.writeTextElement(navn, vaerdi); }
    // QXmlStreamWriter takes attributes only straight after the start tag, so they must come
    // before the text. writeCharacters does the escaping, so values are passed in raw.
    void felt(const QString& navn, const QString& vaerdi, std::initializer_list<std::pair<QString, QString>> attr) {
        w.writeStartElement(navn);
        for (const auto& [n, v] : attr)
            w.writeAttribute(n, v);
        w.writeCharacters(vaerdi);
        w.writeEndElement();
    }
    void beloeb(const QString& navn, qint64 oere) {
        felt(navn, FormatAmountDot(oere), {{QStringLiteral("currencyID"), valuta}});
    }
    QXmlStreamWriter w;
    QString valuta;
};

// Writes the account, its branch and the branch's institution as three nested elements, which the
// three closing calls end together. An empty branch number becomes the literal text "null", the
// same placeholder the institution's ID gets.
void oioXmlKontoblok(OioXmlSkriver& x, const QString& konto, const QString& type, const QString& filial,
                     const QString& institut) {
    x.start(QStringLiteral("com:PayeeFinancialAccount"));
    x.felt(QStringLiteral("com:ID"), konto);
    x.felt(QStringLiteral("com:TypeCode"), type);
    x.start(QStringLiteral("com:FiBranch"));
    x.felt(QStringLiteral("com:ID"), filial.isEmpty() ? QStringLiteral("null") : filial);
    x.start(QStringLiteral("com:FinancialInstitution"));
    x.felt(QStringLiteral("com:ID"), QStringLiteral("null"));
    x.felt(QStringLiteral("com:Name"), institut);
    x.slut();
    x.slut();
    x.slut();
}

// The lines: goods lines with their figures; text lines joined into the note of the goods line
// before them, or told of (and left out) before the first.
std::vector<OioXmlVarelinje> oioXmlLinjer(const QStringList& linjer, qint32 fakturanr, QString& mangler,
                                          QStringList& advarsler) {
    std::vector<OioXmlVarelinje> ud;
    // Collects text since the latest goods line. It is emptied at the next goods line, so text
    // standing before the first one never reaches a note.
    QString noter;
    int nr = 0;
    for (const QString& linje : linjer) {
        ++nr;
        // Padding to 19 fields lets the fixed indexes below be read without a bounds check; a
        // short line simply yields empty fields.
        QStringList f = LeesKommatekst(linje);
        while (f.size() < 19)
            f << QString();
        // A text line has neither item number nor unit price. A line with a price but no item
        // number is still a goods line and gets "n/a" as its number further down.
        if (f[0].isEmpty() && f[5].isEmpty()) {
            noter += f[1] + QLatin1Char(' ');
            if (!ud.empty()) {
                // The note is replaced as a whole each time, since noter already holds all text
                // since the goods line. Two text lines "Blå" and "Large" first give "Blå", then
                // "Blå Large". Trimming works on a copy because noter needs its trailing space as
                // separator for the next line.
                QString n = noter;
                while (n.endsWith(u' '))
                    n.chop(1);
                ud.back().Note = n;
            } else {
                // The warning carries the text gathered so far, so a second leading text line
                // repeats the first one's text before its own.
                advarsler << txt::Udfyld(txt::OioUblTekstlinjeUdenVare(),
                                         {QString::number(nr), noter, QString::number(fakturanr)});
            }
            continue;
        }
        OioXmlVarelinje v;
        v.Nr = nr;
        // An empty quantity counts as one piece, and the full-discount calculation below falls
        // back to 1 as well.
        v.Antal = f[3].isEmpty() ? QStringLiteral("1") : ReplaceChar(f[3], u',', u'.');
        v.Enhed = f[4];
        // A missing unit doesn't stop the writer: the line gets "-" and an entry in the
        // missing-data list with its line number.
        if (v.Enhed.isEmpty()) {
            v.Enhed = QStringLiteral("-");
            mangler += QStringLiteral("- ") + txt::Udfyld(txt::OioXmlManglerEnhed(), {QString::number(nr)}) +
                       QLatin1Char('\r');
        }
        const qint64 netto = StrToInt64Lenient(f[8]);
        const qint64 pris = StrToInt64Lenient(f[5]);
        v.Netto = FormatAmountDot(netto);
        noter.clear();
        if (!f[6].isEmpty()) {
            v.Rabat = true;
            if (!f[6].contains(u'%')) {
                const qint64 rabat = StrToInt64Lenient(FormatAmount4(ParseAmount4(f[6])));
                // A net amount of 0 is read as a full discount, which also keeps the division away
                // from zero.
                v.Andel = netto == 0 ? 1000 : rabat * 1000 / netto;
            } else {
                // Percent to promille: "12,5%" loses its sign, parses as 12.5 and becomes 125.
                v.Andel = RoundHalfAway(static_cast<long double>(oioXmlTal(RemoveChars(f[6], QStringLiteral("%")))) * 10);
            }
            qint64 rabatBeloeb = 0;
            // With a full discount the net amount says nothing about the original price, and the
            // formula in the other branch would divide by zero. The discount is therefore unit
            // price times quantity, with 1 used when the quantity doesn't parse as an integer.
            if (v.Andel == 1000) {
                const std::optional<qint64> hel = TryParseInteger(f[3]);
                rabatBeloeb = pris * (hel ? *hel : 1);
            } else {
                // The net amount is what remains after the discount, so the discount is worked out
                // backwards from it. Net 9000 at 100 promille gives 9000 * 100 / 900 = 1000, the
                // part taken off an original 10000.
                rabatBeloeb = RoundHalfAway(static_cast<long double>(netto) * v.Andel / (1000 - v.Andel));
            }
            v.RabatBeloeb = FormatAmountDot(rabatBeloeb);
        }
        v.Varenr = f[0].isEmpty() ? QStringLiteral("n/a") : f[0];
        // The unit price is written after discount: 10000 at 100 promille becomes 9000. long
        // double keeps the product clear of integer overflow and leaves the rounding to the single
        // call.
        v.Pris = FormatAmountDot(RoundHalfAway(static_cast<long double>(pris) - static_cast<long double>(pris) * v.Andel / 1000));
        v.Tekst = f[1];
        // Only a rate that parses above 0 makes the line taxed. An empty, zero or unreadable rate
        // leaves it zero-rated and outside the tax total.
        v.Moms = !f[10].isEmpty() && oioXmlTal(f[10]) > 0;
        v.Momssats = f[10].isEmpty() ? QStringLiteral("0") : f[10];
        ud.push_back(v);
    }
    return ud;
}

// The company as the seller: its CVR number, name, address and contact. False when its postal
// code is missing and the user stops.
bool oioXmlSaelger(OioXmlSkriver& x, const RegnskabsEgenskaber& firma,
                   const std::function<bool(const QString&)>& afbryd) {
    // Spaces are removed once here, as the number is written twice, as party ID and as tax ID: "12
    // 34 56 78" becomes "12345678".
    const QString firmaCvr = oioXmlUdenBlanke(firma.SE);
    x.start(QStringLiteral("com:SellerParty"));
    x.felt(QStringLiteral("com:ID"), firmaCvr, {{QStringLiteral("schemeID"), QStringLiteral("CVR")}});
    x.start(QStringLiteral("com:PartyName"));
    x.felt(QStringLiteral("com:Name"), firma.Firmanavn);
    x.slut();
    const QStringList firmaAdresse = oioXmlIkkeTomme(firma.Adresse);
    x.start(QStringLiteral("com:Address"));
    x.felt(QStringLiteral("com:ID"), QStringLiteral("Betaling"));
    // The flag picks which half of the split address line comes back: false the street, true the
    // house number. The postal code and city split works alike, with true for the postal code.
    x.felt(QStringLiteral("com:Street"), DelVejOgNummer(firmaAdresse, false));
    x.felt(QStringLiteral("com:HouseNumber"), DelVejOgNummer(firmaAdresse, true));
    x.felt(QStringLiteral("com:CityName"), DelPostnrOgBy(firmaAdresse, false));
    const QString firmaPostnr = DelPostnrOgBy(firmaAdresse, true);
    // The question comes only when the postal code is empty; answering no continues with an empty
    // PostalZone. Returning here leaves elements open, so the caller must discard the output on
    // false.
    if (firmaPostnr.isEmpty() && afbryd(txt::OioUblFirmaAdressefelt())) return false;
    x.felt(QStringLiteral("com:PostalZone"), firmaPostnr);
    // The last address line is tried as a country name. When it yields no code, the address counts
    // as Danish.
    const QString land = firma.Adresse.isEmpty() ? QString() : LandekodeFraNavn(firma.Adresse.last());
    x.start(QStringLiteral("com:Country"));
    x.felt(QStringLiteral("com:Code"), land.isEmpty() ? QStringLiteral("DK") : land);
    x.slut();
    x.slut();
    x.start(QStringLiteral("com:PartyTaxScheme"));
    x.felt(QStringLiteral("com:CompanyTaxID"), firmaCvr, {{QStringLiteral("schemeID"), QStringLiteral("CVR")}});
    x.slut();
    x.start(QStringLiteral("com:OrderContact"));
    x.felt(QStringLiteral("com:ID"), QString());
    x.felt(QStringLiteral("com:Name"), QString());
    x.felt(QStringLiteral("com:Phone"), firma.Tlf);
    x.felt(QStringLiteral("com:Fax"), firma.Fax);
    x.felt(QStringLiteral("com:E-Mail"), firma.Email);
    x.slut();
    x.slut();
    return true;
}

// The document's lines: quantity, amount, discount, item, tax and price.
void oioXmlVarelinjer(OioXmlSkriver& x, const std::vector<OioXmlVarelinje>& linjer) {
    // Writes the figures as prepared, with no arithmetic left to do here. Element order follows
    // the calls, so a new field has to be inserted at its place in the schema's sequence.
    for (const OioXmlVarelinje& l : linjer) {
        x.start(QStringLiteral("com:InvoiceLine"));
        x.felt(QStringLiteral("com:ID"), QString::number(l.Nr));
        x.felt(QStringLiteral("com:InvoicedQuantity"), l.Antal,
               {{QStringLiteral("unitCode"), l.Enhed}, {QStringLiteral("unitCodeListAgencyID"), QStringLiteral("n/a")}});
        x.felt(QStringLiteral("com:LineExtensionAmount"), l.Netto, {{QStringLiteral("currencyID"), x.valuta}});
        x.felt(QStringLiteral("com:Note"), l.Note);
        if (l.Rabat) {
            x.start(QStringLiteral("com:AllowanceCharge"));
            x.felt(QStringLiteral("com:ID"), QStringLiteral("Rabat"));
            x.felt(QStringLiteral("com:ChargeIndicator"), QStringLiteral("true"));
            x.felt(QStringLiteral("com:MultiplierFactorQuantity"), QString::number(l.Andel),
                   {{QStringLiteral("unitCode"), QStringLiteral("promille")},
                    {QStringLiteral("unitCodeListAgencyID"), QStringLiteral("n/a")}});
            x.felt(QStringLiteral("com:AllowanceChargeAmount"), l.RabatBeloeb, {{QStringLiteral("currencyID"), x.valuta}});
            x.slut();
        }
        x.start(QStringLiteral("com:Item"));
        x.felt(QStringLiteral("com:ID"), l.Varenr);
        x.felt(QStringLiteral("com:Description"), l.Tekst);
        x.start(QStringLiteral("com:Tax"));
        // The same word goes into both category and type code, so the two can't disagree within a
        // line.
        const QString kat = l.Moms ? QStringLiteral("VAT") : QStringLiteral("ZERO-RATED");
        x.felt(QStringLiteral("com:RateCategoryCodeID"), kat);
        x.felt(QStringLiteral("com:TypeCode"), kat);
        x.felt(QStringLiteral("com:RatePercentNumeric"), l.Momssats);
        x.slut();
        x.slut();
        x.start(QStringLiteral("com:BasePrice"));
        x.felt(QStringLiteral("com:PriceAmount"), l.Pris, {{QStringLiteral("currencyID"), x.valuta}});
        x.slut();
        x.slut();
    }
}

} // namespace

// Returns nothing when the user stops at one of three questions: the buyer's postal code, the
// company's postal code or an empty card type. Entries are appended to mangler along the way, so
// it may already hold some when that happens.
std::optional<QByteArray> LavOioXml(const TFakturaRec& bilag, const TEBilagValg& valg, const QString& andetRegnskab,
                                    const TEBilagKilde& kilde, BeskedSvarer& svarer, QString& mangler) {
    static const RegnskabsEgenskaber ingenFirma;
    const RegnskabsEgenskaber& firma = kilde.Firma ? *kilde.Firma : ingenFirma;
    const TEBilagData data = HentEBilagData(bilag, andetRegnskab, kilde);
    // The root element is Invoice for both kinds. A credit note is told apart by its namespace,
    // schema file and type code, all three chosen from this flag.
    const bool kredit = bilag.erArt(Bilagsart::Salgskreditnota);
    const QString ns = kredit ? kOioXmlPcm : kOioXmlPie;
    const QString nr = QString::number(bilag.Fakturanr);
    const QString dato = oioXmlDato(bilag.Dato);
    const QString forfald = oioXmlDato(bilag.Forfald);
    const auto mangel = [&](const QString& navn) { mangler += QStringLiteral("- ") + navn + QLatin1Char('\r'); };
    // True means the user chose yes to stopping; callers test for the missing value first, so
    // nobody is asked needlessly.
    const auto afbryd = [&](const QString& hvor) {
        return svarer.Besked(txt::Udfyld(txt::OioUblIntetPostnr(), {txt::Produktnavn(), hvor}) + txt::OenskerDuAtAfbryde(), txt::Fejl(),
                             MB_YESNO | MB_ICONWARNING) == IDYES;
    };

    // Declared before the writer that points to it, so it is also destroyed after it.
    QByteArray xml;
    OioXmlSkriver x(&xml);
    x.valuta = bilag.Valuta.isEmpty() ? kilde.Basisvaluta : bilag.Valuta;
    x.w.writeStartDocument(QStringLiteral("1.0"));
    x.start(QStringLiteral("Invoice"));
    // The namespace declarations are plain attributes and must be written before the first child
    // element. The element names carry their prefixes as literal text, so com and main have to
    // match what is declared here.
    x.w.writeAttribute(QStringLiteral("xmlns"), ns);
    x.w.writeAttribute(QStringLiteral("xmlns:com"), kOioXmlCommon);
    x.w.writeAttribute(QStringLiteral("xmlns:main"), kOioXmlMaindoc);
    x.w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    x.w.writeAttribute(QStringLiteral("xsi:schemaLocation"),
                       ns + QLatin1Char(' ') + ns + (kredit ? QStringLiteral("pcmstrict.xsd") : QStringLiteral("piestrict.xsd")));
    x.felt(QStringLiteral("com:ID"), nr);
    x.felt(QStringLiteral("com:IssueDate"), dato);
    x.felt(QStringLiteral("com:TypeCode"), kredit ? QStringLiteral("PCM") : QStringLiteral("PIE"));
    x.felt(QStringLiteral("main:InvoiceCurrencyCode"), x.valuta);

    // The customer's EAN number, requisition number and CVR number.
    const QString ean = data.Brugerfelt(kilde.MapEAN);
    // Requires both a mapped field and a number of the right length. The result is used again
    // below, where the EAN may stand in as the buyer's ID.
    const bool harEan = kilde.MapEAN != 0 && ErEANLaengde(ean);
    x.felt(QStringLiteral("com:BuyersReferenceID"), harEan ? ean : QStringLiteral("n/a"),
           {{QStringLiteral("schemeID"), QStringLiteral("EAN")}});
    if (!harEan) mangel(txt::OioUblManglerEan());
    x.start(QStringLiteral("com:ReferencedOrder"));
    const QString rekv = data.Brugerfelt(kilde.MapRekv);
    x.felt(QStringLiteral("com:BuyersOrderID"), rekv.isEmpty() ? QStringLiteral("n/a") : rekv);
    if (rekv.isEmpty()) mangel(txt::OioUblManglerRekvisition());
    x.felt(QStringLiteral("com:SellersOrderID"), QString::number(bilag.Id));
    x.felt(QStringLiteral("com:IssueDate"), dato);
    x.slut();

    x.start(QStringLiteral("com:BuyerParty"));
    const QString cvr = data.Brugerfelt(kilde.MapCVR);
    // The buyer is identified by CVR number if its length is right, otherwise by EAN. Only when
    // both fail is the ID left empty and the CVR number listed as missing.
    if (ErCVRLaengde(cvr)) {
        x.felt(QStringLiteral("com:ID"), oioXmlUdenBlanke(cvr), {{QStringLiteral("schemeID"), QStringLiteral("CVR")}});
    } else if (harEan) {
        x.felt(QStringLiteral("com:ID"), ean, {{QStringLiteral("schemeID"), QStringLiteral("EAN")}});
    } else {
        x.felt(QStringLiteral("com:ID"), QString());
        mangel(txt::CvrNr());
    }
    const QString internKonto = data.Brugerfelt(kilde.MapInternKonto);
    // Left out altogether when empty, unlike the requisition number, which gets a placeholder and
    // a missing-data entry.
    if (!internKonto.isEmpty()) x.felt(QStringLiteral("com:AccountCode"), internKonto);
    QStringList adresse = oioXmlIkkeTomme(data.Adresse);
    x.start(QStringLiteral("com:PartyName"));
    // takeFirst removes the name from the list, so the street, postal code and country lookups
    // below see only the address itself. Reading the name without removing it would hand them the
    // name as first line.
    x.felt(QStringLiteral("com:Name"), adresse.isEmpty() ? QString() : adresse.takeFirst());
    x.slut();
    x.start(QStringLiteral("com:Address"));
    x.felt(QStringLiteral("com:ID"), QStringLiteral("Fakturering"));
    x.felt(QStringLiteral("com:Street"), DelVejOgNummer(adresse, false));
    const QString husnr = DelVejOgNummer(adresse, true);
    x.felt(QStringLiteral("com:HouseNumber"), husnr.isEmpty() ? QStringLiteral("n/a") : husnr);
    x.felt(QStringLiteral("com:CityName"), DelPostnrOgBy(adresse, false));
    const QString postnr = DelPostnrOgBy(adresse, true);
    if (postnr.isEmpty() && afbryd(txt::OioUblBilagAdressefelt())) return std::nullopt;
    x.felt(QStringLiteral("com:PostalZone"), postnr);
    QString land = adresse.isEmpty() ? QString() : LandekodeFraNavn(adresse.last());
    x.start(QStringLiteral("com:Country"));
    x.felt(QStringLiteral("com:Code"), land.isEmpty() ? QStringLiteral("DK") : land);
    x.slut();
    x.slut();
    x.start(QStringLiteral("com:BuyerContact"));
    x.felt(QStringLiteral("com:ID"), data.Brugerfelt(kilde.MapDeresRef));
    x.slut();
    x.slut();

    // The company.
    if (!oioXmlSaelger(x, firma, afbryd)) return std::nullopt;

    // Payment means: bank transfer, payment card, or (not offered with this format) NemKonto with
    // only the fields every means writes.
    const bool kort = valg.BetMaade == 1;
    const QString kortart = firma.Giroart;
    x.start(QStringLiteral("com:PaymentMeans"));
    if (kort) {
        // An empty card type only leads to a question; if the user goes on, the type code is
        // written empty.
        if (kortart.isEmpty() &&
            svarer.Besked(txt::OioUblKortartTom() + txt::OenskerDuAtAfbryde(), txt::Fejl(), MB_YESNO | MB_ICONWARNING) == IDYES)
            return std::nullopt;
        // Longer card types are cut to their last two characters, so "+71" is written as "71".
        x.felt(QStringLiteral("com:TypeCodeID"), kortart.size() > 2 ? kortart.right(2) : kortart);
    } else {
        x.felt(QStringLiteral("com:TypeCodeID"), QStringLiteral("null"));
    }
    x.felt(QStringLiteral("com:PaymentDueDate"), forfald);
    x.felt(QStringLiteral("com:PaymentChannelCode"), kort ? QStringLiteral("INDBETALINGSKORT") : QStringLiteral("KONTOOVERFØRSEL"));
    // Card types containing 01 or 73 get "0" as payment ID here and carry the invoice number in
    // the payment advice further down instead.
    const bool kort0173 = kort && (kortart.contains(QLatin1String("01")) || kortart.contains(QLatin1String("73")));
    if (kort) {
        const QString kreditor = firma.BetKonto == 1 ? firma.Krednr : KreditorNr(firma.Giro);
        QString betalingsId = QStringLiteral("0");
        if (!kort0173) {
            // Digits that don't parse count as 0, and without a card list the card number is 0.
            // The creditor number's length goes into the field too, so kreditor must be settled
            // first.
            const int cifre = int(TryParseInteger(firma.IDCifre).value_or(0));
            const qint64 kortnr = kilde.KortListe ? KortnrForDebKredNr(*kilde.KortListe, bilag.Konto) : 0;
            betalingsId = BetalingsIdFelt(cifre, int(kreditor.size()),
                                          BetalingsIdTal(firma.BetId, cifre, kortnr, bilag.Fakturanr))
                              .trimmed();
        }
        x.felt(QStringLiteral("com:PaymentID"), betalingsId);
        x.felt(QStringLiteral("com:JointPaymentID"), kreditor);
        // These card types name the creditor's giro account as well. No branch is given, so the
        // block writes "null" for it.
        if (kortart.contains(QLatin1String("01")) || kortart.contains(QLatin1String("04")) ||
            kortart.contains(QLatin1String("05")) || kortart.contains(QLatin1String("15")))
            oioXmlKontoblok(x, kreditor, QStringLiteral("GIRO"), QString(), QStringLiteral("BG Bank"));
    } else if (valg.BetMaade == 0) {
        // The one bank text of the company is taken apart three ways: the account without its
        // registration number, the registration number as branch, and the text before the digits
        // as the bank's name.
        oioXmlKontoblok(x, KontoUdenRegNr(firma.Bank), QStringLiteral("BANK"), RegNr(firma.Bank),
                        TekstFoerCifre(firma.Bank));
    }
    // Gives the payer the invoice number to quote where no payment ID identifies the document.
    // Other card types and NemKonto get no advice.
    if (valg.BetMaade == 0 || kort0173) {
        x.start(QStringLiteral("com:PaymentAdvice"));
        x.start(QStringLiteral("com:AccountToAccount"));
        x.felt(QStringLiteral("com:PayerNote"), nr);
        x.slut();
        x.slut();
    }
    x.slut();

    x.start(QStringLiteral("com:PaymentTerms"));
    x.felt(QStringLiteral("com:ID"), QStringLiteral("SPECIFIC"));
    x.felt(QStringLiteral("com:RateAmount"), FloatToDotText(bilag.Kurs), {{QStringLiteral("currencyID"), x.valuta}});
    x.felt(QStringLiteral("com:SettlementDiscountRateNumeric"), QStringLiteral("0"));
    x.felt(QStringLiteral("com:PenaltySurchargeRateNumeric"), QString::number(valg.Strafrente));
    x.start(QStringLiteral("com:SettlementPeriod"));
    x.felt(QStringLiteral("com:EndDateTimeDate"), forfald);
    x.slut();
    x.start(QStringLiteral("com:PenaltyPeriod"));
    // Date serials count days, so adding 1 starts the penalty period at midnight on the day after
    // the due date: due 30 June gives 1 July.
    x.felt(QStringLiteral("com:StartDateTime"), oioXmlDato(bilag.Forfald + 1) + QStringLiteral("T00:00:00+01:00"));
    x.slut();
    x.slut();

    // The lines are worked out first: the tax total before them sums them.
    QStringList advarsler;
    const std::vector<OioXmlVarelinje> linjer = oioXmlLinjer(data.Linjer, bilag.Fakturanr, mangler, advarsler);
    // These notices have only an OK button and can't stop the document. They are shown after all
    // lines are parsed, in line order.
    for (const QString& a : advarsler)
        svarer.Besked(a, txt::Advarsel(), MB_OK | MB_ICONWARNING);
    qint64 standardSum = 0;
    QString foersteSats;
    for (const OioXmlVarelinje& l : linjer) {
        if (!l.Moms) continue;
        standardSum += StrToInt64Lenient(l.Netto);
        // The category total has room for one rate, so the first taxed line decides it, even if
        // later lines have another.
        if (foersteSats.isEmpty()) foersteSats = l.Momssats;
    }
    // Written twice with the same figures, once for the whole tax and once for its single
    // category, so one lambda keeps them equal. Without tax on the document the taxable amount is
    // 0 whatever the lines say.
    const auto momsbeloeb = [&] {
        x.start(QStringLiteral("com:TaxAmounts"));
        x.beloeb(QStringLiteral("com:TaxableAmount"), bilag.Moms > 0 ? standardSum : 0);
        x.beloeb(QStringLiteral("com:TaxAmount"), bilag.Moms);
        x.slut();
    };
    x.start(QStringLiteral("com:TaxTotal"));
    x.felt(QStringLiteral("com:TaxTypeCode"), QStringLiteral("VAT"));
    momsbeloeb();
    x.start(QStringLiteral("com:CategoryTotal"));
    x.felt(QStringLiteral("com:RateCategoryCodeID"), QStringLiteral("VAT"));
    // Falls back when no line is taxed: 25 if the document still carries tax, otherwise 0.
    x.felt(QStringLiteral("com:RatePercentNumeric"),
           !foersteSats.isEmpty() ? foersteSats : bilag.Moms > 0 ? QStringLiteral("25") : QStringLiteral("0"));
    momsbeloeb();
    x.slut();
    x.slut();

    x.start(QStringLiteral("com:LegalTotals"));
    // The total before tax comes from the document record, not from the lines: gross 12500 less
    // tax 2500 gives 10000.
    x.beloeb(QStringLiteral("com:LineExtensionTotalAmount"), bilag.Brutto - bilag.Moms);
    x.beloeb(QStringLiteral("com:ToBePaidTotalAmount"), bilag.Brutto);
    x.slut();

    oioXmlVarelinjer(x, linjer);
    x.slut();
    x.w.writeEndDocument();
    return xml;
}

bool WriteOioXml(const TFakturaRec& bilag, const TEBilagValg& valg, const QString& andetRegnskab,
                 const TEBilagKilde& kilde, BeskedSvarer& svarer) {
    // Filled while the document is built and then passed on, so the user sees the gaps at
    // dispatch. When the user stopped, nothing is dispatched and the result is false; otherwise
    // the dispatch step's own result is returned.
    QString mangler;
    const std::optional<QByteArray> xml = LavOioXml(bilag, valg, andetRegnskab, kilde, svarer, mangler);
    if (!xml) return false;
    return EkspederEBilag(*xml, mangler, bilag, valg, kilde, svarer);
}

} // namespace kvist

/*
 * Turns one invoice or credit note into an OIOUBL XML document held in memory. WriteOioUbl makes
 * one writer object per document, and its skriv() emits the parts strictly in document order,
 * because the stream writer cannot go back to an earlier element. The parts share the stream, the
 * currency, the credit note flag and a growing list of missing data, which is returned beside the
 * XML. Doubtful data leads to a question and invalid data to an error; either can throw
 * OioUblStop, which unwinds to WriteOioUbl, so that a half-written document is dropped and the
 * caller gets nothing.
 */
#include "exchange/oioubl_writer.h"

#include "exchange/einvoice_lookup.h"

#include <QXmlStreamWriter>
#include <cmath>
#include <vector>

#include "exchange/einvoice_units.h"
#include "exchange/oioubl_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/text_helpers.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The document texts that hold user fields 1 to 6.
constexpr int kOioUblBrugerfeltTekst[] = {4, 5, 9, 10, 11, 12};

// The two code list names are written as listID by listeElement, next to the agency 320. They go
// into the file exactly as they stand here.
constexpr char kOioUblAdresseListe[] = "urn:oioubl:codelist:addressformatcode-1.1";
constexpr char kOioUblKanalListe[] = "urn:oioubl:codelist:paymentchannelcode-1.1";
constexpr char kOioUblProfil[] = "urn:www.nesubl.eu:profiles:profile5:ver2.0";

// A stop the user chose, or an error that ends the writer; the answerer has been told.
struct OioUblStop {};

// A text as XML 1.0 can carry it: control characters other than tab, line feed and carriage
// return have no place in an XML document and are left out.
QString OioUblRenTekst(const QString& tekst) {
    QString ud;
    ud.reserve(tekst.size());
    // The noncharacters U+FFFE and U+FFFF are dropped as well. The loop goes by UTF-16 units, so a
    // character made of a surrogate pair passes as its two halves and stays whole.
    for (const QChar c : tekst)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) ud += c;
    return ud;
}

// Takes a serial day number where one day is 1, so adding 1 to the argument gives the next day.
// QDate gives an empty text for an invalid date.
QString OioUblDato(double dato) {
    return SerialToQDate(dato).toString(QStringLiteral("yyyy-MM-dd"));
}

// Drops lines that are empty or hold only blanks, but leaves the kept lines untrimmed. The address
// code relies on this: the first line left is read as the name and the last as a possible country.
QStringList OioUblUdenTommeLinjer(const QStringList& linjer) {
    QStringList ud;
    for (const QString& l : linjer)
        if (!l.trimmed().isEmpty()) ud << l;
    return ud;
}

// A Danish decimal number ("1,5", "2"): nothing when the text is no number.
std::optional<double> OioUblDecimaltal(const QString& tekst) {
    // Zero is a valid result and differs from nothing, so callers must test for both. Infinity and
    // NaN are refused here because the value is later truncated to an integer and used as a
    // divisor.
    double v = 0;
    if (!TryStrToFloat(tekst.trimmed(), v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One goods line as it goes into the file.
struct OioUblVarelinje {
    // The position among all source lines, text lines included, so the numbers in the file can
    // have gaps: goods, text, goods gives 1 and 3.
    int nr = 0;
    QString varenr, tekst, note, antalTekst, enhedskode, kategori, linjesats, rabatProcent;
    // Amounts in øre. pris is the price of one unit with the discount already taken off, while
    // rabat is the discount of the whole line.
    qint64 netto = 0, moms = 0, pris = 0, rabat = 0;
    bool harRabat = false;
};

// Writes a single document and is then used up: the buffer, the stream and the list of missing
// data are never reset.
class OioUblSkriver {
public:
    // kilde.firma is dereferenced here, so it must not be null; WriteOioUbl checks that first.
    OioUblSkriver(const TFakturaRec& bilag, const OioUblValg& valg, const OioUblKilde& kilde, BeskedSvarer& svarer)
        : m_b(bilag), m_valg(valg), m_k(kilde), m_f(*kilde.firma), m_svarer(svarer), m_w(&m_ud) {}

    OioUblDokument skriv();

private:
    // The document and the choices are copied, but the source, the company data and the answerer
    // are held by reference and must outlive the writer.
    const TFakturaRec m_b;
    const OioUblValg m_valg;
    const OioUblKilde& m_k;
    const RegnskabsEgenskaber& m_f;
    BeskedSvarer& m_svarer;
    // Must stay declared before m_w, which is built with a pointer to it; members are initialised
    // in the order of declaration.
    QByteArray m_ud;
    QXmlStreamWriter m_w;
    // Put on every amount as currencyID, so skriv() sets it before the first amount is written.
    QString m_valuta;
    QString m_mangler;
    bool m_kreditnota = false;

    // valg is a field number from 1 to 6, looked up in the table above: 3 gives document text 9. A
    // number outside the range, such as 0 for a field not in use, gives an empty text, which
    // callers treat as not filled in.
    QString brugerfelt(int valg) const {
        return valg >= 1 && valg <= 6 ? m_k.tekster[size_t(kOioUblBrugerfeltTekst[valg - 1])] : QString();
    }
    // Adds one list entry ending in a carriage return, for example "- Rekvisitionsnr." on a line
    // of its own. Writing goes on afterwards.
    void mangler(const QString& hvad) { m_mangler += QStringLiteral("- ") + hvad + u'\r'; }
    // Asks whether to stop; Yes ends the writer.
    void spoerg(const QString& tekst, const QString& titel) {
        // An answer other than Yes lets the writer go on with the data as it is, so code after a
        // call must cope with the doubtful value.
        if (m_svarer.Besked(tekst + txt::OenskerDuAtAfbryde(), titel, MB_YESNO | MB_ICONWARNING) == IDYES)
            throw OioUblStop{};
    }
    // Does not return. Callers depend on that: after the quantity check in varelinjer the number
    // is read and divided by without another test.
    void fejl(const QString& tekst) {
        m_svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
        throw OioUblStop{};
    }

    // Each start needs its own slut, since slut closes whichever element was opened last. The
    // prefix is part of the name, so it must match one declared on the root in skriv().
    void start(const char* navn) { m_w.writeStartElement(QLatin1String(navn)); }
    void slut() { m_w.writeEndElement(); }
    // Has to come right after start, before text or a child element, because the start tag is
    // closed by then.
    void attribut(const char* navn, const QString& vaerdi) {
        m_w.writeAttribute(QLatin1String(navn), OioUblRenTekst(vaerdi));
    }
    void element(const char* navn, const QString& vaerdi) {
        m_w.writeTextElement(QLatin1String(navn), OioUblRenTekst(vaerdi));
    }
    void beloeb(const char* navn, qint64 oere) {
        start(navn);
        attribut("currencyID", m_valuta);
        m_w.writeCharacters(FormatAmountDot(oere));
        slut();
    }
    // With agentur as nullptr the schemeAgencyID attribute is left out, as for the DK:CVR and
    // DK:SE numbers; the "GLN" numbers are written with agency "9".
    void skemaElement(const char* navn, const char* skemaId, const char* agentur, const QString& vaerdi) {
        start(navn);
        if (agentur) attribut("schemeAgencyID", QLatin1String(agentur));
        attribut("schemeID", QLatin1String(skemaId));
        m_w.writeCharacters(OioUblRenTekst(vaerdi));
        slut();
    }
    // The value is written without OioUblRenTekst, which holds as long as callers pass fixed
    // codes, as they do here.
    void listeElement(const char* navn, const char* listeId, const QString& vaerdi) {
        start(navn);
        attribut("listAgencyID", QStringLiteral("320"));
        attribut("listID", QLatin1String(listeId));
        m_w.writeCharacters(vaerdi);
        slut();
    }
    void momsskema() {
        start("cac:TaxScheme");
        skemaElement("cbc:ID", "urn:oioubl:id:taxschemeid-1.1", "320", QStringLiteral("63"));
        element("cbc:Name", txt::Moms());
        slut();
    }
    // procent is written as the text it is, so the caller decides its form; a zero rate comes as
    // "0" from the totals and as "00" from a line discount.
    void momskategori(const QString& kategori, const QString& procent) {
        start("cac:TaxCategory");
        skemaElement("cbc:ID", "urn:oioubl:id:taxcategoryid-1.1", "320", kategori);
        element("cbc:Percent", procent);
        momsskema();
        slut();
    }
    // Street, number, city and postal zone of address lines; hvis names the field in the question.
    void postadresse(const QStringList& linjer, bool nummerAltid, const QString& hvis) {
        // Writes into the address element the caller has opened and must close. The street parts
        // come before city and postal zone, all from the same lines. With nummerAltid a missing
        // house number becomes "n/a"; without it the element is left out.
        listeElement("cbc:AddressFormatCode", kOioUblAdresseListe, QStringLiteral("StructuredLax"));
        element("cbc:StreetName", DelVejOgNummer(linjer, false));
        const QString nummer = DelVejOgNummer(linjer, true);
        if (nummerAltid)
            element("cbc:BuildingNumber", nummer.isEmpty() ? QStringLiteral("n/a") : nummer);
        else if (!nummer.isEmpty())
            element("cbc:BuildingNumber", nummer);
        element("cbc:CityName", DelPostnrOgBy(linjer, false));
        const QString postnr = DelPostnrOgBy(linjer, true);
        // If the user goes on without a postal code, the PostalZone element is still written, but
        // empty.
        if (postnr.isEmpty()) spoerg(txt::Udfyld(txt::OioUblIntetPostnr(), {txt::Produktnavn(), hvis}), txt::Fejl());
        element("cbc:PostalZone", postnr);
    }

    void leverandoer();
    void kunde(QStringList adresse);
    void betalingsmaade();
    void betalingsbetingelser();
    void momsTotal(const std::vector<QStringList>& linjer);
    std::vector<OioUblVarelinje> varelinjer(const std::vector<QStringList>& linjer);
    void skrivLinje(const OioUblVarelinje& l);
};

// The sender's part. skriv() has already stopped the writer if the CVR number has the wrong
// length, so no question about it is needed here. The country is fixed to DK.
void OioUblSkriver::leverandoer() {
    const QString cvr = QString(m_f.SE).remove(u' ');
    start("cac:AccountingSupplierParty");
    start("cac:Party");
    if (ErEANLaengde(m_f.EAN))
        skemaElement("cbc:EndpointID", "GLN", "9", m_f.EAN);
    else
        skemaElement("cbc:EndpointID", "DK:CVR", nullptr, QStringLiteral("DK") + m_f.SE);
    start("cac:PartyIdentification");
    skemaElement("cbc:ID", "DK:CVR", nullptr, QStringLiteral("DK") + cvr);
    slut();
    start("cac:PartyName");
    element("cbc:Name", m_f.Firmanavn);
    slut();
    start("cac:PostalAddress");
    postadresse(OioUblUdenTommeLinjer(m_f.Adresse), false, txt::OioUblFirmaAdressefelt());
    start("cac:Country");
    element("cbc:IdentificationCode", QStringLiteral("DK"));
    slut();
    slut();
    start("cac:PartyTaxScheme");
    skemaElement("cbc:CompanyID", "DK:SE", nullptr, QStringLiteral("DK") + cvr);
    momsskema();
    slut();
    start("cac:PartyLegalEntity");
    element("cbc:RegistrationName", m_f.Firmanavn);
    skemaElement("cbc:CompanyID", "DK:CVR", nullptr, QStringLiteral("DK") + cvr);
    slut();
    start("cac:Contact");
    // If the user goes on without an e-mail address, the contact's ID and ElectronicMail are both
    // written empty.
    if (m_f.Email.isEmpty()) spoerg(txt::OioUblKontaktEmail(), txt::Advarsel());
    element("cbc:ID", m_f.Email);
    element("cbc:Name", QString());
    element("cbc:Telephone", m_f.Tlf);
    element("cbc:Telefax", m_f.Fax);
    element("cbc:ElectronicMail", m_f.Email);
    slut();
    slut();
    slut();
}

// The buyer's part. The address is taken by value because its lines are used up: the name is
// removed from the front before the rest is read as street and city.
void OioUblSkriver::kunde(QStringList adresse) {
    const QString ean = brugerfelt(m_k.felter.ean);
    const QString cvr = brugerfelt(m_k.felter.cvr);
    // One of the two numbers is enough. If neither has the right length, both go on the missing
    // list and the document is still written.
    if (!ErEANLaengde(ean) && !ErCVRLaengde(cvr)) {
        mangler(txt::OioUblManglerEan());
        mangler(txt::CvrNr());
    }
    start("cac:AccountingCustomerParty");
    start("cac:Party");
    // The endpoint prefers the EAN number while the identification below prefers the CVR number,
    // so a buyer with both has both in the file.
    if (ErEANLaengde(ean))
        skemaElement("cbc:EndpointID", "GLN", "9", ean);
    else
        skemaElement("cbc:EndpointID", "DK:CVR", nullptr, QStringLiteral("DK") + cvr);
    start("cac:PartyIdentification");
    if (ErCVRLaengde(cvr))
        skemaElement("cbc:ID", "DK:CVR", nullptr, QStringLiteral("DK") + cvr);
    else
        skemaElement("cbc:ID", "GLN", "9", ean);
    slut();
    adresse = OioUblUdenTommeLinjer(adresse);
    start("cac:PartyName");
    // takeFirst also removes the name, so that postadresse does not read it as a street.
    element("cbc:Name", adresse.isEmpty() ? QString() : adresse.takeFirst());
    slut();
    start("cac:PostalAddress");
    postadresse(adresse, true, txt::OioUblBilagAdressefelt());
    // The last address line may be a country name. When no country code is found for it, as with a
    // line holding only postal code and city, the country is DK.
    QString land = adresse.isEmpty() ? QString() : LandekodeFraNavn(adresse.last().trimmed());
    if (land.isEmpty()) land = QStringLiteral("DK");
    start("cac:Country");
    element("cbc:IdentificationCode", land);
    slut();
    slut();
    const QString deresRef = brugerfelt(m_k.felter.deresRef);
    if (deresRef.isEmpty()) mangler(txt::OioUblManglerDeresRef());
    // The receiver's rules refuse an empty contact: none given is "n/a", as the requisition.
    start("cac:Contact");
    element("cbc:ID", deresRef.isEmpty() ? QStringLiteral("n/a") : deresRef);
    slut();
    slut();
    slut();
}

// Writes one PaymentMeans element in one of three forms: 0 is a bank transfer, 1 a payment card,
// and any other value NemKonto. Its ID 1 is what the payment terms refer to.
void OioUblSkriver::betalingsmaade() {
    const QString forfald = OioUblDato(m_b.Forfald);
    start("cac:PaymentMeans");
    element("cbc:ID", QStringLiteral("1"));
    if (m_valg.betalingsmaade == 0) {
        element("cbc:PaymentMeansCode", QStringLiteral("42"));
        element("cbc:PaymentDueDate", forfald);
        listeElement("cbc:PaymentChannelCode", kOioUblKanalListe, QStringLiteral("DK:BANK"));
        // The account number proper must be exactly 10 characters, without the registration
        // number, which goes into the branch element below.
        const QString konto = KontoUdenRegNr(m_f.Bank);
        if (konto.size() != 10) spoerg(txt::OioUblBankkonto(), txt::Fejl());
        start("cac:PayeeFinancialAccount");
        element("cbc:ID", konto);
        element("cbc:PaymentNote", QString::number(m_b.Fakturanr));
        start("cac:FinancialInstitutionBranch");
        const QString regnr = RegNr(m_f.Bank);
        element("cbc:ID", regnr.isEmpty() ? QStringLiteral("null") : regnr);
        const QString banknavn = TekstFoerCifre(m_f.Bank);
        if (!banknavn.isEmpty()) element("cbc:Name", banknavn);
        slut();
        slut();
    } else if (m_valg.betalingsmaade == 1) {
        // The card type is searched for two-digit codes anywhere in the text, so a sign in front
        // does not matter. Types with 05, 10 or 11 raise a question, and if the user goes on they
        // are written in the FI form at the end.
        const QString art = m_f.Giroart;
        if (art.isEmpty()) spoerg(txt::OioUblKortartTom(), txt::Fejl());
        const auto har = [&art](const char* s) { return art.contains(QLatin1String(s)); };
        if (har("05") || har("10") || har("11")) spoerg(txt::OioUblKortartUgyldig(), txt::Fejl());
        // The creditor number comes from its own field when BetKonto is 1 and is otherwise taken
        // out of the giro field.
        const bool kreditornr = m_f.BetKonto == 1;
        const QString konto = kreditornr ? m_f.Krednr : KreditorNr(m_f.Giro);
        // Called only for card types that carry a payment id. An ID length that is no number
        // counts as 0, and the length of the creditor account is passed on as it shapes the field.
        const auto betalingsId = [&]() {
            qint64 cifre = 0;
            if (!TryStrToInt64(m_f.IDCifre.trimmed(), cifre)) cifre = 0;
            const qint64 tal = BetalingsIdTal(m_f.BetId, int(cifre), m_k.debitorKortnr, m_b.Fakturanr);
            return BetalingsIdFelt(int(cifre), int(konto.size()), tal).trimmed();
        };
        // Keeps the last two characters: "+71" becomes "71", while a text of two characters or
        // fewer stays whole.
        const QString paymentId = art.size() > 2 ? art.right(2) : art;
        // Types 01 and 73 carry no payment id, so InstructionID is left out. 01 is written in the
        // giro form and 73 in the FI form below.
        const bool udenInstruktion = har("01") || har("73");
        const auto skrivPaymentId = [&]() {
            skemaElement("cbc:PaymentID", "urn:oioubl:id:paymentid-1.1", "320", paymentId);
        };
        if (har("01") || har("04") || har("15")) {
            element("cbc:PaymentMeansCode", QStringLiteral("50"));
            element("cbc:PaymentDueDate", forfald);
            listeElement("cbc:PaymentChannelCode", kOioUblKanalListe, QStringLiteral("DK:GIRO"));
            if (!udenInstruktion) element("cbc:InstructionID", betalingsId());
            skrivPaymentId();
            if (!kreditornr && m_f.Giro.isEmpty()) spoerg(txt::OioUblGiro(), txt::Fejl());
            start("cac:PayeeFinancialAccount");
            element("cbc:ID", konto);
            slut();
        } else {
            element("cbc:PaymentMeansCode", QStringLiteral("93"));
            element("cbc:PaymentDueDate", forfald);
            // The receiver refuses an FI card whose creditor account is not 8 characters, whichever
            // field it comes from and whether or not a payment id goes with it.
            if (konto.size() != 8) spoerg(txt::OioUblKreditornr(), txt::Advarsel());
            if (!udenInstruktion) element("cbc:InstructionID", betalingsId());
            skrivPaymentId();
            start("cac:CreditAccount");
            element("cbc:AccountID", konto);
            slut();
        }
    } else {
        element("cbc:PaymentMeansCode", QStringLiteral("97"));
        element("cbc:PaymentDueDate", forfald);
        listeElement("cbc:PaymentChannelCode", kOioUblKanalListe, QStringLiteral("DK:NEMKONTO"));
    }
    slut();
}

// Follows betalingsmaade, whose ID 1 is repeated here as PaymentMeansID to tie the terms to that
// payment.
void OioUblSkriver::betalingsbetingelser() {
    start("cac:PaymentTerms");
    element("cbc:ID", QStringLiteral("1"));
    element("cbc:PaymentMeansID", QStringLiteral("1"));
    element("cbc:Note", QStringLiteral("SPECIFIC"));
    element("cbc:SettlementDiscountPercent", QStringLiteral("0"));
    // strafrente is kept in tenths of a percent: 15 gives 1.5.
    element("cbc:PenaltySurchargePercent", FloatToDotText(m_valg.strafrente / 10.0));
    beloeb("cbc:Amount", m_b.Brutto);
    start("cac:SettlementPeriod");
    element("cbc:EndDate", OioUblDato(m_b.Forfald));
    slut();
    start("cac:PenaltyPeriod");
    // The penalty period starts the day after the due date: due on the 10th, penalty from the
    // 11th.
    element("cbc:StartDate", OioUblDato(m_b.Forfald + 1));
    element("cbc:StartTime", QStringLiteral("00:00:00"));
    slut();
    slut();
}

// A line counts as goods when it has an item number (field 0) or a price (field 5); otherwise it
// is a text line. QStringList::value gives an empty text for a missing field, so short lines are
// handled too.
bool OioUblErVarelinje(const QStringList& f) {
    return !f.value(0).isEmpty() || !f.value(5).isEmpty();
}

// Splits the net amounts (field 8) by VAT rate (field 10): lines of 10000 at 25 and 5000 at 0 give
// one subtotal each. The VAT itself is the document's own amount, not a sum over the lines.
void OioUblSkriver::momsTotal(const std::vector<QStringList>& linjer) {
    qint64 standard = 0, nul = 0;
    for (const QStringList& f : linjer) {
        if (!OioUblErVarelinje(f) || f.value(10).isEmpty()) continue;
        // A rate that cannot be read becomes -1, which keeps the line out of both sums.
        const double sats = OioUblDecimaltal(f.value(10)).value_or(-1);
        if (sats > 0)
            standard += StrToInt64Lenient(f.value(8));
        else if (sats == 0)
            nul += StrToInt64Lenient(f.value(8));
    }
    start("cac:TaxTotal");
    beloeb("cbc:TaxAmount", m_b.Moms);
    if (standard != 0) {
        start("cac:TaxSubtotal");
        // When the document carries no VAT, the taxable amount is written as 0 to agree with it.
        beloeb("cbc:TaxableAmount", m_b.Moms == 0 ? 0 : standard);
        beloeb("cbc:TaxAmount", m_b.Moms);
        momskategori(QStringLiteral("StandardRated"), QStringLiteral("25"));
        slut();
    }
    if (nul != 0) {
        start("cac:TaxSubtotal");
        beloeb("cbc:TaxableAmount", nul);
        beloeb("cbc:TaxAmount", 0);
        momskategori(QStringLiteral("ZeroRated"), QStringLiteral("0"));
        slut();
    }
    slut();
}

// Collects all goods lines before any is written, because text lines that follow a goods line
// still add to its note.
std::vector<OioUblVarelinje> OioUblSkriver::varelinjer(const std::vector<QStringList>& linjer) {
    std::vector<OioUblVarelinje> ud;
    QString noteBuffer;
    int nr = 0;
    for (const QStringList& f : linjer) {
        ++nr;
        if (!OioUblErVarelinje(f)) {
            // The buffer starts with the goods line's own text, so "Bord" followed by the text
            // lines "Eg" and "Olie" gives the note "Bord Eg Olie". Text before the first goods
            // line has nothing to belong to: the user is warned, and the next goods line starts
            // the buffer afresh.
            noteBuffer += f.value(1) + u' ';
            if (!ud.empty()) {
                QString note = noteBuffer;
                while (note.endsWith(u' '))
                    note.chop(1);
                ud.back().note = note;
            } else {
                m_svarer.Besked(txt::Udfyld(txt::OioUblTekstlinjeUdenVare(),
                                            {QString::number(nr), noteBuffer, QString::number(m_b.Fakturanr)}),
                                txt::Advarsel(), MB_OK | MB_ICONWARNING);
            }
            continue;
        }
        OioUblVarelinje l;
        l.nr = nr;
        l.varenr = f.value(0);
        l.tekst = f.value(1);
        l.note = l.tekst;
        noteBuffer = l.tekst + u' ';

        const QString antal = f.value(3).trimmed();
        const std::optional<double> antalTal = OioUblDecimaltal(antal);
        // The quantity must be a number other than zero, since the discount is divided by it
        // further down. Negative quantities pass.
        if (antal.isEmpty() || antal == QLatin1String("0") || !antalTal || *antalTal == 0)
            fejl(txt::Udfyld(txt::OioUblUgyldigtAntal(), {QString::number(nr)}));
        l.antalTekst = QString(f.value(3)).replace(u',', u'.').trimmed();
        const QString enhed = f.value(4).trimmed();
        l.enhedskode = enhed.isEmpty() ? QString() : UnitNameToUneceCode(enhed);
        // Getting the name back unchanged means that no code was found, unless the name is itself
        // a valid code. Both a missing and an unknown unit become ZZ and go on the missing list.
        if (enhed.isEmpty() || (l.enhedskode == enhed && !IsUneceUnitCode(enhed))) {
            l.enhedskode = QStringLiteral("ZZ");
            mangler(txt::Udfyld(txt::OioUblManglerEnhed(), {QString::number(nr)}));
        }

        l.netto = StrToInt64Lenient(f.value(8));
        const QString satsTekst = f.value(10).trimmed();
        const double sats = satsTekst.isEmpty() ? 0 : OioUblDecimaltal(satsTekst).value_or(0);
        if (sats > 0) {
            l.kategori = QStringLiteral("StandardRated");
            l.linjesats = satsTekst;
            l.rabatProcent = QStringLiteral("25");
        } else {
            l.kategori = QStringLiteral("ZeroRated");
            l.linjesats = QStringLiteral("0");
            l.rabatProcent = QStringLiteral("00");
        }
        // Works in whole percent and whole øre, and the division cuts off instead of rounding: 25
        // * 1999 / 100 gives 499.
        l.moms = qint64(std::trunc(sats)) * l.netto / 100;
        l.pris = StrToInt64Lenient(f.value(5));

        const QString rabat = f.value(6).trimmed();
        l.harRabat = !rabat.isEmpty() && rabat != QLatin1String("0,00") && rabat != QLatin1String("0%");
        // The discount's share in thousandths: 10 percent is 100, and 1000 stands for the full
        // amount.
        double andel = 0;
        if (l.harRabat) {
            QString ny;
            if (rabat.contains(u'%')) {
                const double procent = OioUblDecimaltal(QString(rabat).remove(u'%')).value_or(0);
                andel = procent * 10;
                // Price times 100 turns øre into ten-thousandths. A price of 5000, a quantity of 2
                // and 10 percent give 5000 * 100 * 100 * 2 / 1000 = 100000, that is 10.0000 off a
                // line of 100.00.
                const long double fire = static_cast<long double>(l.pris) * 100 * andel * *antalTal / 1000;
                ny = FormatAmount4(RoundHalfAway(fire));
            } else {
                ny = FormatAmount4(ParseAmount4(rabat));
                // A line with a net amount of zero counts as fully discounted, which also avoids
                // dividing by zero.
                andel = l.netto == 0 ? 1000 : double(StrToInt64Lenient(ny)) * 1000 / double(l.netto);
            }
            l.rabat = StrToInt64Lenient(ny);
            // Must come before the price is reduced below, since it needs the full unit price:
            // 5000 with a quantity of 3 gives a discount of 15000.
            if (andel == 1000) {
                const double hel = std::trunc(*antalTal);
                l.rabat = l.pris * (hel == *antalTal ? qint64(hel) : 1);
            }
            // Spreads the discount over the units: a price of 5000 with 1000 off 2 units becomes
            // 4500.
            l.pris = RoundHalfAway(static_cast<long double>(l.pris) - static_cast<long double>(StrToInt64Lenient(ny)) /
                                                                         static_cast<long double>(*antalTal));
        }
        ud.push_back(std::move(l));
    }
    return ud;
}

void OioUblSkriver::skrivLinje(const OioUblVarelinje& l) {
    start(m_kreditnota ? "cac:CreditNoteLine" : "cac:InvoiceLine");
    element("cbc:ID", QString::number(l.nr));
    element("cbc:Note", l.note);
    start(m_kreditnota ? "cbc:CreditedQuantity" : "cbc:InvoicedQuantity");
    attribut("unitCode", l.enhedskode);
    m_w.writeCharacters(OioUblRenTekst(l.antalTekst));
    slut();
    beloeb("cbc:LineExtensionAmount", l.netto);
    // A credit note gets no AllowanceCharge element; its discount shows only in the unit price,
    // which varelinjer has already reduced.
    if (l.harRabat && !m_kreditnota) {
        start("cac:AllowanceCharge");
        element("cbc:ID", QStringLiteral("1"));
        element("cbc:ChargeIndicator", QStringLiteral("false"));
        element("cbc:AllowanceChargeReason", txt::Rabat());
        element("cbc:SequenceNumeric", QStringLiteral("1"));
        beloeb("cbc:Amount", l.rabat);
        momskategori(l.kategori, l.rabatProcent);
        slut();
    }
    start("cac:TaxTotal");
    beloeb("cbc:TaxAmount", l.moms);
    start("cac:TaxSubtotal");
    beloeb("cbc:TaxableAmount", l.netto);
    beloeb("cbc:TaxAmount", l.moms);
    momskategori(l.kategori, l.linjesats);
    slut();
    slut();
    start("cac:Item");
    element("cbc:Description", l.tekst);
    // The name is cut to 40 characters, while the description above carries the full text.
    element("cbc:Name", l.tekst.left(40));
    start("cac:SellersItemIdentification");
    skemaElement("cbc:ID", "n/a", nullptr, l.varenr.isEmpty() ? QStringLiteral("n/a") : l.varenr);
    slut();
    slut();
    start("cac:Price");
    beloeb("cbc:PriceAmount", l.pris);
    slut();
    slut();
}

// Sets the document kind and currency before anything is written, as the helpers read both. Then
// come header, parties, delivery, payment, totals and lines, in that order.
OioUblDokument OioUblSkriver::skriv() {
    m_kreditnota = m_b.erArt(Bilagsart::Salgskreditnota);
    const QString rod = m_kreditnota ? QStringLiteral("CreditNote") : QStringLiteral("Invoice");
    m_valuta = m_b.Valuta.trimmed().isEmpty() ? m_k.basisvaluta : m_b.Valuta;
    const QString navnerum = UblNavnerum(m_kreditnota ? "CreditNote" : "Invoice");

    m_w.setAutoFormatting(true);
    m_w.writeStartDocument(QStringLiteral("1.0"));
    m_w.writeStartElement(rod);
    // Namespaces and the schema attribute belong to the root's start tag, so they must be written
    // before the first child or processing instruction closes it.
    m_w.writeDefaultNamespace(navnerum);
    m_w.writeNamespace(UblNavnerum("CommonAggregateComponents"), QStringLiteral("cac"));
    m_w.writeNamespace(UblNavnerum("CommonBasicComponents"), QStringLiteral("cbc"));
    m_w.writeNamespace(UblNavnerum("CoreComponentParameters"), QStringLiteral("ccts"));
    m_w.writeNamespace(UblNavnerum("SpecializedDatatypes"), QStringLiteral("sdt"));
    m_w.writeNamespace(UdtNavnerum(), QStringLiteral("udt"));
    m_w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    m_w.writeAttribute(QStringLiteral("xsi:schemaLocation"),
                       navnerum + QStringLiteral(" UBL-") + rod + QStringLiteral("-2.0.xsd"));
    if (m_valg.test) {
        // The e-mail goes into the instruction's pseudo-attribute as it is: no character that
        // would end the attribute or the instruction is let through.
        QString email;
        for (const QChar c : OioUblRenTekst(m_f.Email))
            if (c != u'"' && c != u'?' && c != u'<' && c != u'>') email += c;
        m_w.writeProcessingInstruction(QStringLiteral("TestInstance"),
                                       m_f.Email.isEmpty() ? QString()
                                                           : QStringLiteral("ResponseTo=\"smtp:") + email + u'"');
    }
    element("cbc:UBLVersionID", QStringLiteral("2.0"));
    element("cbc:CustomizationID", QStringLiteral("OIOUBL-2.02"));
    start("cbc:ProfileID");
    attribut("schemeAgencyID", QStringLiteral("320"));
    attribut("schemeID", QStringLiteral("urn:oioubl:id:profileid-1.2"));
    m_w.writeCharacters(QLatin1String(kOioUblProfil));
    slut();
    element("cbc:ID", QString::number(m_b.Fakturanr));
    element("cbc:CopyIndicator", QStringLiteral("false"));
    element("cbc:IssueDate", OioUblDato(m_b.Dato));
    element("cbc:DocumentCurrencyCode", m_valuta);
    const QString internKonto = brugerfelt(m_k.felter.internKonto);
    if (!internKonto.isEmpty()) element("cbc:AccountingCost", internKonto);
    if (m_kreditnota) {
        start("cac:DiscrepancyResponse");
        element("cbc:ReferenceID", QStringLiteral("1"));
        element("cbc:Description", txt::OioUblKreditnotaBeskrivelse());
        slut();
    }
    start("cac:OrderReference");
    const QString rekv = brugerfelt(m_k.felter.rekvisition);
    if (rekv.isEmpty()) mangler(txt::OioUblManglerRekvisition());
    element("cbc:ID", rekv.isEmpty() ? QStringLiteral("n/a") : rekv);
    element("cbc:SalesOrderID", QString::number(m_b.Id));
    element("cbc:IssueDate", OioUblDato(m_b.Dato));
    slut();

    // Stops the writer here, before any party is written, because a document without a valid
    // supplier number is of no use.
    if (!ErCVRLaengde(m_f.SE)) fejl(txt::OioUblLeverandoerCvr());
    leverandoer();
    kunde(LeesKommatekst(m_k.tekster[0]));
    // Only an invoice gets a delivery address, and only when one is filled in. It is written as
    // one unstructured line, so no postal code is looked for.
    if (m_b.erArt(Bilagsart::Salgsfaktura) && !m_k.tekster[1].isEmpty()) {
        start("cac:Delivery");
        start("cac:DeliveryLocation");
        start("cac:Address");
        listeElement("cbc:AddressFormatCode", kOioUblAdresseListe, QStringLiteral("Unstructured"));
        start("cac:AddressLine");
        element("cbc:Line", KommatekstTilTekst(m_k.tekster[1]));
        slut();
        slut();
        slut();
        slut();
    }
    // A credit note carries neither payment means nor payment terms.
    if (m_b.erArt(Bilagsart::Salgsfaktura)) {
        betalingsmaade();
        betalingsbetingelser();
    }

    // The lines are comma text inside comma text: the outer level gives one text per line, the
    // inner one its fields.
    std::vector<QStringList> linjer;
    for (const QString& linje : LeesKommatekst(m_k.linjer))
        linjer.push_back(LeesKommatekst(linje));
    momsTotal(linjer);
    start("cac:LegalMonetaryTotal");
    // The net total is worked out from the document's own amounts: 12500 with VAT of 2500 gives
    // 10000.
    beloeb("cbc:LineExtensionAmount", m_b.Brutto - m_b.Moms);
    beloeb("cbc:TaxExclusiveAmount", m_b.Moms);
    beloeb("cbc:TaxInclusiveAmount", m_b.Brutto);
    beloeb("cbc:PayableAmount", m_b.Brutto);
    slut();
    // varelinjer runs to its end before the first line is written, so its errors and warnings come
    // before any line element.
    for (const OioUblVarelinje& l : varelinjer(linjer))
        skrivLinje(l);
    m_w.writeEndElement();
    m_w.writeEndDocument();
    return {m_ud, m_mangler};
}

} // namespace

// The only way in from outside. An empty result means that no company data was given, in which
// case nothing is shown, or that the writer was stopped after the user had been told. The source
// and the answerer need to last only for the call.
std::optional<OioUblDokument> WriteOioUbl(const TFakturaRec& bilag, const OioUblValg& valg, const OioUblKilde& kilde,
                                          BeskedSvarer& svarer) {
    if (!kilde.firma) return std::nullopt;
    try {
        OioUblSkriver skriver(bilag, valg, kilde, svarer);
        return skriver.skriv();
    } catch (const OioUblStop&) {
        return std::nullopt;
    }
}

} // namespace kvist

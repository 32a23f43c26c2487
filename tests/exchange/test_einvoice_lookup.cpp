/*
 * Checks the lookups needed to take in an electronic invoice: translating unit texts to codes and
 * back, telling the format of a file, reading values and party ids out of the XML, and finding the
 * card that a party id belongs to. The XML tests build small documents with ublDokument, which
 * lets them change the namespace prefixes while the content stays the same. The expected values
 * show that namespaces decide a match, and that a lookup without a result gives an empty string.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <tuple>
#include <utility>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/einvoice_lookup.h"
#include "exchange/einvoice_units.h"
#include "foundation/comma_text.h"

namespace {

// The translation and the code check are separate: the translation hands unknown text back
// unchanged, so a caller can't tell from its result alone whether the unit was known.
// IsUneceUnitCode answers that.
TEST(EInvoiceUnits, TranslationAndCodeCheck) {
    const struct {
        const char* enhed;
        const char* kode;
    } par[] = {
        {"stk.", "EA"}, {"timer", "HUR"}, {"m²", "MTK"}, {"gensidigt definieret", "ZZ"}, {"år", "ANN"}, {"batch", "5B"},
    };
    for (const auto& p : par) {
        // The unit texts hold characters outside ASCII, such as in "m²" and "år", and must be read
        // as UTF-8; the codes are plain ASCII.
        EXPECT_EQ(kvist::UnitNameToUneceCode(QString::fromUtf8(p.enhed)), p.kode);
        EXPECT_EQ(kvist::UneceCodeToUnitName(QLatin1String(p.kode)), QString::fromUtf8(p.enhed));
    }
    // Not in the table: given back as it is.
    for (const char* t : {"Stk.", "C62", "", "STK."})
        EXPECT_EQ(kvist::UnitNameToUneceCode(QLatin1String(t)), t);
    // C62 passes the code check below but has no unit text of its own, so it too comes back as it
    // is.
    EXPECT_EQ(kvist::UneceCodeToUnitName(QStringLiteral("C62")), "C62");

    const struct {
        const char* tekst;
        bool kode;
    } koder[] = {
        {"C62", true}, {"EA", true},   {"ZZ", true},  {"04", true},   {"NAR", true}, {"SET", true},
        {"H87", false}, {"PCE", false}, {"c62", false}, {"EA ", false}, {"", false},   {"stk.", false},
    };
    // The match is exact: "c62" fails on case and "EA " on its trailing space.
    for (const auto& k : koder)
        EXPECT_EQ(kvist::IsUneceUnitCode(QLatin1String(k.tekst)), k.kode) << k.tekst;

    // Every pair's code is a valid code and leads back to its own unit text.
    const QStringList enheder = kvist::EnhedsTekster();
    // The count is fixed here, so adding or removing a unit text means changing this number too.
    EXPECT_EQ(enheder.size(), 61);
    // The way back would fail for one of two texts that shared a code, so this also keeps the
    // codes unique.
    for (const QString& e : enheder) {
        const QString kode = kvist::UnitNameToUneceCode(e);
        EXPECT_TRUE(kvist::IsUneceUnitCode(kode)) << e.toStdString();
        EXPECT_EQ(kvist::UneceCodeToUnitName(kode), e);
    }
}

QByteArray ublNs(const char* modul) {
    return kvist::UblNavnerum(modul).toUtf8();
}

// The root name goes into both the start and the end tag as given, so it may carry a prefix, as
// "i:Invoice" does. navnerum is the whole xmlns attribute and has to bind that same prefix, or the
// default namespace when there is none. krop must use the prefixes passed as cac and cbc.
QByteArray ublDokument(const char* rod, const QByteArray& navnerum, const char* cac, const char* cbc,
                       const QByteArray& krop) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + rod + " " + navnerum + " xmlns:" + cac +
           "=\"" + ublNs("CommonAggregateComponents") + "\" xmlns:" + cbc + "=\"" + ublNs("CommonBasicComponents") +
           "\">" + krop + "</" + rod + ">";
}

TEST(EInvoiceLookup, DetectsFormatByNamespaceAndKind) {
    kvist::test::TempEnvironment env;
    const QByteArray faktura = "xmlns=\"" + ublNs("Invoice") + "\"";
    const QByteArray kredit = "xmlns=\"" + ublNs("CreditNote") + "\"";
    const char* total = "<cac:LegalMonetaryTotal><cbc:PayableAmount>1.00</cbc:PayableAmount></cac:LegalMonetaryTotal>";
    // A total that holds only a prepaid amount: the namespace and root are those of an invoice,
    // yet the format comes back empty.
    const char* forud = "<cac:LegalMonetaryTotal><cbc:PrepaidAmount>1.00</cbc:PrepaidAmount></cac:LegalMonetaryTotal>";
    const struct {
        const char* navn;
        QByteArray indhold;
        // The kind asked for: 2 is an invoice and 3 a credit note. A file of the other kind gives
        // an empty format, as when the OIOXML credit note is asked for as 2.
        int art;
        const char* format;
    } tilfaelde[] = {
        {"ubl-faktura", ublDokument("Invoice", faktura, "cac", "cbc", total), 2, "OIOUBL"},
        {"ubl-faktura-som-kredit", ublDokument("Invoice", faktura, "cac", "cbc", total), 3, ""},
        {"ubl-kredit", ublDokument("CreditNote", kredit, "cac", "cbc", total), 3, "OIOUBL"},
        {"ubl-forudbetalt", ublDokument("Invoice", faktura, "cac", "cbc", forud), 2, ""},
        {"ubl-andre-praefikser", ublDokument("Invoice", faktura, "a", "b", forud), 2, ""},
        {"ubl-praefiks-rod", ublDokument("i:Invoice", "xmlns:i=\"" + ublNs("Invoice") + "\"",
                                         "cac", "cbc", total),
         2, "OIOUBL"},
        {"oioxml-faktura", "<Invoice xmlns=\"http://rep.oio.dk/ubl/xml/schemas/0p71/pie/\"/>", 2, "OIOXML"},
        {"oioxml-kredit", "<Invoice xmlns=\"http://rep.oio.dk/ubl/xml/schemas/0p71/pcm/\"/>", 3, "OIOXML"},
        {"oioxml-kredit-som-faktura", "<Invoice xmlns=\"http://rep.oio.dk/ubl/xml/schemas/0p71/pcm/\"/>", 2, ""},
        {"uden-navnerum", "<Invoice><ID>1</ID></Invoice>", 2, ""},
        {"ikke-xml", "Invoice,1,2", 2, ""},
        {"tom", "", 2, ""},
    };
    for (const auto& t : tilfaelde) {
        const QString fil = env.writeFile(QLatin1String(t.navn) + QStringLiteral(".xml"), t.indhold);
        EXPECT_EQ(kvist::DetectEInvoiceFormat(fil, t.art), t.format) << t.navn;
    }
    // A missing file and a folder given as the file both end as an empty format, like content that
    // isn't XML.
    EXPECT_EQ(kvist::DetectEInvoiceFormat(env.root() + "findes-ikke.xml", 2), "");
    EXPECT_EQ(kvist::DetectEInvoiceFormat(env.root(), 2), "");
}

// Elements are found by namespace and local name whatever prefixes the file binds; a party
// identifier comes from the first candidate with the scheme asked for.
TEST(EInvoiceLookup, PathsAndPartiesIgnorePrefixes) {
    const char* krop =
        "<a:AccountingSupplierParty><a:Party>"
        "<b:EndpointID schemeID=\"GLN\">5790000000005</b:EndpointID>"
        "<a:PartyIdentification><b:ID schemeID=\"DK:CVR\">DK12345678</b:ID></a:PartyIdentification>"
        "</a:Party></a:AccountingSupplierParty>"
        "<a:AccountingCustomerParty><a:Party>"
        "<a:PartyLegalEntity><b:CompanyID schemeID=\"DK:CVR\">DK87654321</b:CompanyID></a:PartyLegalEntity>"
        "</a:Party></a:AccountingCustomerParty>"
        "<a:LegalMonetaryTotal><b:PayableAmount currencyID=\"DKK\">125.00</b:PayableAmount></a:LegalMonetaryTotal>"
        "<b:ID>17</b:ID>";
    // The same content is read twice, first with the usual prefixes and then with "a" and "b", and
    // every expectation must hold both times.
    for (const auto& [cac, cbc] : {std::pair{"cac", "cbc"}, std::pair{"a", "b"}}) {
        QByteArray indhold(krop);
        // Only the body is rewritten; ublDokument then declares the same two prefixes on the root.
        // In the second round the replacement changes nothing.
        indhold.replace("a:", QByteArray(cac) + ":").replace("b:", QByteArray(cbc) + ":");
        const QByteArray tekst = ublDokument(
            "Invoice", "xmlns=\"" + ublNs("Invoice") + "\"", cac, cbc, indhold);
        QDomDocument dok;
        // The true turns on namespace processing; without it the elements have no namespace or
        // local name to match by.
        ASSERT_TRUE(dok.setContent(tekst, true));
        SCOPED_TRACE(cac);
        const QString ubl = QStringLiteral("OIOUBL");
        // The path starts at the root's children, so this gives 17 and not the supplier's ID,
        // which is nested but stands earlier in the document.
        EXPECT_EQ(kvist::GetXmlPathValue(dok, "ID", ubl), "17");
        EXPECT_EQ(kvist::GetXmlPathValue(dok, "LegalMonetaryTotal/PayableAmount", ubl), "125.00");
        // Prefixes in the path are accepted also in the round where the file itself binds "a" and
        // "b"; the last step, with @, reads an attribute.
        EXPECT_EQ(kvist::GetXmlPathValue(dok, "cac:LegalMonetaryTotal/cbc:PayableAmount/@currencyID", ubl), "DKK");
        EXPECT_EQ(kvist::GetXmlPathValue(dok, "LegalMonetaryTotal", ubl), "");  // not a text-only element
        EXPECT_EQ(kvist::GetXmlPathValue(dok, "LegalMonetaryTotal/Missing", ubl), "");
        EXPECT_EQ(kvist::GetXmlPathValue(dok, "ID", QStringLiteral("OIOXML")), "");  // another namespace

        // The second argument chooses the CVR number (true) or the EAN number (false), the third
        // the supplier (2) or the customer (1). The supplier's CVR number is found under
        // PartyIdentification and the customer's under PartyLegalEntity, and both lose their "DK".
        EXPECT_EQ(kvist::GetOioUblPartyId(dok, true, 2), "12345678");
        EXPECT_EQ(kvist::GetOioUblPartyId(dok, false, 2), "5790000000005");
        EXPECT_EQ(kvist::GetOioUblPartyId(dok, true, 1), "87654321");
        // The customer has no GLN, and the supplier's is not used in its place.
        EXPECT_EQ(kvist::GetOioUblPartyId(dok, false, 1), "");
    }
    QDomDocument tom;
    EXPECT_EQ(kvist::GetOioUblPartyId(tom, true, 1), "");
    EXPECT_EQ(kvist::GetXmlPathValue(tom, "ID", "OIOUBL"), "");
}

TEST(EInvoiceLookup, FindsCardByTheUserFieldCaptionedCvrOrEan) {
    QStringList kortListe;
    for (const auto& [nr, cvr, ean] : {std::tuple{"10", "", "5790000000005"}, std::tuple{"11", "12345678", ""},
                                       std::tuple{"12", "87654321", "5790000000012"}}) {
        // A card is one comma text of 28 fields: its number in field 0, and here the CVR number in
        // field 14 and the EAN number in field 18.
        QStringList f(28);
        f[0] = QLatin1String(nr);
        f[14] = QLatin1String(cvr);
        f[18] = QLatin1String(ean);
        kortListe << kvist::SkrivKommatekst(f);
    }
    const QStringList navne = {"", "CVR-nr.", "EAN-lokationsnr.", "Intern konto"};
    EXPECT_EQ(kvist::FindCardByPartyId(true, "87654321", kortListe, navne), "12");
    EXPECT_EQ(kvist::FindCardByPartyId(false, "5790000000005", kortListe, navne), "10");
    EXPECT_EQ(kvist::FindCardByPartyId(true, "99999999", kortListe, navne), "");
    // An empty id finds no card, though cards with an empty field exist.
    EXPECT_EQ(kvist::FindCardByPartyId(true, "", kortListe, navne), "");
    // Card 12 still holds this number, but no caption names a CVR field, so there is no field to
    // search.
    EXPECT_EQ(kvist::FindCardByPartyId(true, "87654321", kortListe, {"", "Momsnr.", "EAN", ""}), "");
}

TEST(EInvoiceLookup, QuoteFields) {
    QStringList l;
    for (int i = 0; i < 24; ++i)
        l << QString::number(i);
    // A quotation mark inside a field is expected to pass through as it is, neither doubled nor
    // removed.
    l[1] = QStringLiteral("a\"b");
    const QString alle = kvist::QuoteFields(l, true);
    EXPECT_TRUE(alle.startsWith("\"0\",\"a\"b\",\"2\"")) << alle.toStdString();
    EXPECT_TRUE(alle.endsWith("\"21\",\"22\",\"23\"")) << alle.toStdString();
    // With false field 22 is emptied but keeps its place, so field 23 does not move.
    EXPECT_TRUE(kvist::QuoteFields(l, false).endsWith("\"21\",\"\",\"23\""));
    EXPECT_EQ(kvist::QuoteFields({}, true), "");
}

} // namespace

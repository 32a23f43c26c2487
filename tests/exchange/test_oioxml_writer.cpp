/*
 * Checks the OIOXML writer, LavOioXml, against a stored file and then by single elements. Each
 * case builds a fixture, changes the document, company or texts, and calls the writer with a
 * scripted answerer and a string that receives the list of gaps. The result is empty when the user
 * stops the writer, otherwise the XML as bytes, from which oioXmlVaerdi picks the n-th element of
 * a given name. The tests keep messages to the user apart from gaps, which are only listed.
 */
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "common/qt_print.h"
#include "edocument_fixture.h"
#include "exchange/oioxml_writer.h"
#include "foundation/message_box.h"

using namespace kvist;

namespace {

QByteArray oioXmlGolden(const char* navn) {
    QFile f(QStringLiteral(KVIST_TEST_DATA "/exchange/") + QLatin1String(navn));
    // A file that cannot be opened fails the test by name here; the empty content returned then
    // fails the comparison as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << navn;
    return f.readAll();
}

// The text of the first element of that name (in document order), or nothing when there is none.
std::optional<QString> oioXmlVaerdi(const QByteArray& xml, const QString& navn, int nr = 0) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // nr-- is reached only when the name matches, so nr counts earlier matches from zero,
        // nested elements included. With nr = 1 the first match lowers it to 0 and the second is
        // returned. The name must include its prefix, such as com:ID.
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == navn && nr-- == 0)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return std::nullopt;
}

} // namespace

TEST(OioXmlWriterTest, InvoiceEqualsTheHandWrittenFile) {
    test::EBilagFixtur fx;
    ScriptetSvarer svarer;
    QString mangler;
    TEBilagValg valg;
    const std::optional<QByteArray> xml = LavOioXml(fx.bilag, valg, QString(), fx.kilde, svarer, mangler);
    ASSERT_TRUE(xml);
    // Compared as text, so that a difference is readable in the test output. Any change in what
    // the writer produces, even in spacing, has to be matched in the stored file.
    EXPECT_EQ(QString::fromUtf8(*xml), QString::fromUtf8(oioXmlGolden("oioxml_faktura_1043.xml")));
    // The line without unit is the one gap; the customer is known by EAN, so no CVR is asked for.
    EXPECT_EQ(mangler, "- Enhed i varelinje nr. 3\r");
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

TEST(OioXmlWriterTest, KindsPaymentMeansTaxAndDiscountsWriteTheirElements) {
    struct Forventet {
        const char* element;
        int nr;
        const char* vaerdi; // nullptr: the element is not written
    };
    const struct {
        const char* navn;
        std::function<void(test::EBilagFixtur&, TEBilagValg&)> saet;
        std::vector<Forventet> forventet;
    } tilfaelde[] = {
        {"credit note: PCM, still with payment means and discounts",
         [](test::EBilagFixtur& fx, TEBilagValg&) {
             fx.bilag.Type = 1;
             fx.GemTekster();
             // The multiplier is in tenths of a percent, so 10 % becomes 100. The allowance is 10
             // % of 2 x 100,00, or 20.00, and the price is 180,00 / 2 = 90.00.
             fx.GemLinjer({test::EBilagLinje({"1", "Retur", "", "2", "stk.", "100,00", "10%", "", "180,00", "", "25"})},
                          57, 1);
         },
         {{"com:TypeCode", 0, "PCM"},
          {"com:PaymentChannelCode", 0, "KONTOOVERFØRSEL"},
          {"com:MultiplierFactorQuantity", 0, "100"},
          {"com:AllowanceChargeAmount", 0, "20.00"},
          {"com:PriceAmount", 0, "90.00"}}},
        {"FI card 71 by creditor number: payment id with check digit, no account block",
         [](test::EBilagFixtur& fx, TEBilagValg& v) {
             v.BetMaade = 1;
             fx.firma.Giroart = QStringLiteral("+71");
             fx.firma.BetKonto = 1;
             fx.firma.Krednr = QStringLiteral("12345678");
             // The payment ID has 15 digits: invoice number 1043 filled up with zeros to 14, then
             // a check digit. Doubling every second digit from the right gives 6 + 4 + 0 + 1 = 11,
             // and 9 is what takes that to the next ten, hence the final 9.
             fx.firma.IDCifre = QStringLiteral("15");
             fx.firma.BetId = 0;
         },
         {{"com:TypeCodeID", 0, "71"},
          {"com:PaymentChannelCode", 0, "INDBETALINGSKORT"},
          {"com:PaymentID", 0, "000000000010439"},
          {"com:JointPaymentID", 0, "12345678"},
          {"com:PayeeFinancialAccount", 0, nullptr},
          {"com:PaymentAdvice", 0, nullptr}}},
        {"giro card 01 by giro account: id 0, the giro account block and the payer note",
         [](test::EBilagFixtur& fx, TEBilagValg& v) {
             v.BetMaade = 1;
             fx.firma.Giroart = QStringLiteral("+01");
             fx.firma.BetKonto = 0;
             // The hyphen must be gone in the XML. GIRO is looked up as the second com:TypeCode,
             // because the first is the document's own type.
             fx.firma.Giro = QStringLiteral("123-4567");
         },
         {{"com:TypeCodeID", 0, "01"},
          {"com:PaymentID", 0, "0"},
          {"com:JointPaymentID", 0, "1234567"},
          {"com:TypeCode", 1, "GIRO"},
          {"com:Name", 3, "BG Bank"},
          {"com:PayerNote", 0, "1043"}}},
        {"NemKonto passed all the same: only the fields every means writes",
         [](test::EBilagFixtur&, TEBilagValg& v) { v.BetMaade = 2; },
         {{"com:TypeCodeID", 0, "null"},
          {"com:PaymentChannelCode", 0, "KONTOOVERFØRSEL"},
          {"com:PayeeFinancialAccount", 0, nullptr},
          {"com:PaymentAdvice", 0, nullptr}}},
        {"VAT on a document whose lines are all zero-rated: rate 25, nothing taxable",
         [](test::EBilagFixtur& fx, TEBilagValg&) {
             // The fixture's VAT of 145,00 is left in place although no line carries VAT. The
             // amount is written as it is, the rate becomes 25, and the taxable amount stays zero.
             fx.GemLinjer({test::EBilagLinje({"1", "Bog", "", "1", "stk.", "100,00", "", "", "100,00", "", "0"})});
         },
         {{"com:RatePercentNumeric", 0, "25"}, {"com:TaxableAmount", 0, "0.00"}, {"com:TaxAmount", 0, "145.00"}}},
        {"no VAT: rate 0, nothing taxable; a discount of 0,00 is still written",
         [](test::EBilagFixtur& fx, TEBilagValg&) {
             // The VAT has to be cleared on the document, because it decides the rate: with an
             // amount there, the rate would be 25 as in the case above.
             fx.bilag.Moms = 0;
             fx.GemLinjer({test::EBilagLinje({"1", "Bog", "", "1", "stk.", "100,00", "0,00", "", "100,00", "", ""})});
         },
         {{"com:RatePercentNumeric", 0, "0"},
          {"com:TaxableAmount", 0, "0.00"},
          {"com:MultiplierFactorQuantity", 0, "0"},
          {"com:AllowanceChargeAmount", 0, "0.00"},
          {"com:PriceAmount", 0, "100.00"}}},
        {"a discount of the whole line: the allowance is unit price times quantity",
         [](test::EBilagFixtur& fx, TEBilagValg&) {
             // 3 x 50,00 equals the discount, so it is a full 100 %, written as 1000, and the net
             // price falls to zero.
             fx.GemLinjer({test::EBilagLinje({"1", "Gave", "", "3", "stk.", "50,00", "150,00", "", "0,00", "", "25"})});
         },
         {{"com:MultiplierFactorQuantity", 0, "1000"}, {"com:AllowanceChargeAmount", 0, "150.00"},
          {"com:PriceAmount", 0, "0.00"}}},
        {"customer with a CVR number (blanks removed) and an internal account; foreign currency",
         [](test::EBilagFixtur& fx, TEBilagValg&) {
             // The changed texts reach the writer through GemTekster, so the call comes after both
             // of them. The customer's number is the second com:ID in the document.
             fx.felter[10] = QStringLiteral("8765 432");
             fx.felter[12] = QStringLiteral("4711");
             fx.GemTekster();
             fx.bilag.Valuta = QStringLiteral("EUR");
             fx.bilag.Kurs = 745.5;
         },
         {{"com:ID", 1, "8765432"}, {"com:AccountCode", 0, "4711"}, {"main:InvoiceCurrencyCode", 0, "EUR"},
          {"com:RateAmount", 0, "745.5"}}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::EBilagFixtur fx;
        TEBilagValg valg;
        t.saet(fx, valg);
        ScriptetSvarer svarer;
        QString mangler;
        const std::optional<QByteArray> xml = LavOioXml(fx.bilag, valg, QString(), fx.kilde, svarer, mangler);
        ASSERT_TRUE(xml);
        for (const Forventet& f : t.forventet) {
            const std::optional<QString> v = oioXmlVaerdi(*xml, QString::fromLatin1(f.element), f.nr);
            // Absence is tested by nullptr only. The "null" expected for NemKonto is text the
            // writer really puts in the element.
            if (!f.vaerdi)
                EXPECT_FALSE(v) << f.element;
            else
                EXPECT_EQ(v.value_or(QStringLiteral("<mangler>")), QString::fromUtf8(f.vaerdi)) << f.element << " " << f.nr;
        }
        if (fx.bilag.Type == 1) { EXPECT_TRUE(xml->contains("0p71/pcm/pcmstrict.xsd")); }
        // The fixture's own currency must not turn up on amounts once the document has another
        // one.
        if (fx.bilag.Valuta == QLatin1String("EUR")) { EXPECT_FALSE(xml->contains("currencyID=\"DKK\"")); }
    }
}

TEST(OioXmlWriterTest, QuestionsStopTheWriterAndGapsAreListed) {
    {
        SCOPED_TRACE("no postal code in the customer's address: Yes stops");
        test::EBilagFixtur fx;
        // The address stops after the street, so there is no part from which a postal code could
        // be taken.
        fx.felter[0] = SkrivKommatekst({QStringLiteral("Kommunen"), QStringLiteral("Rådhuspladsen 1")});
        fx.GemTekster();
        ScriptetSvarer svarer;
        svarer.svar(IDYES);
        QString mangler;
        EXPECT_FALSE(LavOioXml(fx.bilag, {}, QString(), fx.kilde, svarer, mangler));
        // Exactly one message: after the answer Yes the writer ends at once and asks nothing more.
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].contains("bilagets adressefelt"));
    }
    {
        SCOPED_TRACE("empty card type: No goes on with an empty type");
        test::EBilagFixtur fx;
        TEBilagValg valg;
        valg.BetMaade = 1;
        ScriptetSvarer svarer;
        svarer.svar(IDNO);
        QString mangler;
        const std::optional<QByteArray> xml = LavOioXml(fx.bilag, valg, QString(), fx.kilde, svarer, mangler);
        ASSERT_TRUE(xml);
        // The comparison is with an optional, so it holds only if the element is there and empty;
        // a missing element would give nullopt and fail.
        EXPECT_EQ(oioXmlVaerdi(*xml, QStringLiteral("com:TypeCodeID")), QString());
    }
    {
        SCOPED_TRACE("neither EAN nor CVR nor requisition; a text before the first goods line is told and left out");
        test::EBilagFixtur fx;
        // The fixture has no CVR number of its own, so removing the EAN leaves the customer
        // without an identifier. That is when the CVR number is listed as a gap too.
        fx.felter[5].clear();
        fx.felter[11].clear();
        fx.GemTekster();
        fx.GemLinjer({test::EBilagLinje({"", "Forord"}),
                      test::EBilagLinje({"1", "Bog", "", "1", "stk.", "100,00", "", "", "100,00", "", "25"})});
        ScriptetSvarer svarer;
        QString mangler;
        const std::optional<QByteArray> xml = LavOioXml(fx.bilag, {}, QString(), fx.kilde, svarer, mangler);
        ASSERT_TRUE(xml);
        EXPECT_EQ(mangler, "- EAN-lokationsnr.\r- Rekvisitionsnr.\r- CVR-nr.\r");
        EXPECT_EQ(oioXmlVaerdi(*xml, QStringLiteral("com:BuyersReferenceID")), "n/a");
        EXPECT_EQ(oioXmlVaerdi(*xml, QStringLiteral("com:ID"), 1), QString()) << "the customer's id stays empty";
        EXPECT_FALSE(xml->contains("Forord"));
        // Only the stray text is told to the user. The three gaps above cause no message, and no
        // answer had to be scripted.
        ASSERT_EQ(svarer.beskeder().size(), 1);
        EXPECT_TRUE(svarer.beskeder()[0].startsWith("Varelinje 1 med teksten \"Forord \""));
    }
}

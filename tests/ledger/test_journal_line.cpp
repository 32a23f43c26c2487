// A journal line read once into its fields: every field of a good line, the optional fields left
// empty, and for each field that must be a number the message naming the line, field and text.
#include <gtest/gtest.h>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/journal_line.h"
#include "ledger/journal_to_postings.h"

using namespace kvist;

namespace {

// date, voucher, text, reconciliation, amount, account, VAT, invoice, Id, case
QString linje(const char* dato, const char* bilag, const char* konto, const char* faktura, const char* id,
              const char* sag) {
    // The fixed fields test the reading as well: the text contains a comma and must come back as
    // one field, the amount has a thousands point and a decimal comma, and the VAT code has spaces
    // around it that must go.
    return SkrivKommatekst({QString::fromUtf8(dato), QString::fromUtf8(bilag),
                            QStringLiteral("Husleje, marts"), QStringLiteral("Bank"),
                            QStringLiteral("1.250,50"), QString::fromUtf8(konto), QStringLiteral(" U25 "),
                            QString::fromUtf8(faktura), QString::fromUtf8(id), QString::fromUtf8(sag)});
}

} // namespace

TEST(LaesKladdelinjeTest, ReadsEveryFieldOfAGoodLine) {
    // The date has a fraction written with a decimal comma, and the account has spaces on both
    // sides; neither may make the field unreadable. The last argument is the line number used in
    // error messages.
    const TKladdelinje l = LaesKladdelinje(linje("45731,5", "17", " 14300 ", "1003", "42", "9"), 1);
    EXPECT_DOUBLE_EQ(l.Dato, 45731.5);
    EXPECT_EQ(l.Bilagsnr, 17u);
    EXPECT_EQ(l.Tekst, QStringLiteral("Husleje, marts"));
    EXPECT_EQ(l.Afstemningskonto, QStringLiteral("Bank"));
    // Amounts are whole øre, so "1.250,50" becomes 125050.
    EXPECT_EQ(l.Beloeb, Oere{125050});
    EXPECT_EQ(l.Konto, std::optional<qint64>(14300));
    EXPECT_EQ(l.Momskode, QStringLiteral("U25"));
    EXPECT_EQ(l.Fakturanr, std::optional<qint64>(1003));
    EXPECT_EQ(l.Id, 42);
    EXPECT_EQ(l.Sag, 9);
}

TEST(LaesKladdelinjeTest, EmptyOptionalFieldsAndAShortLine) {
    // The invoice field is a single space and must count as empty. An empty voucher or case number
    // becomes 0, while an empty account or invoice number has no value at all, so it can be told
    // apart from a real 0.
    const TKladdelinje l = LaesKladdelinje(linje("45731", "", "", " ", "3", ""), 1);
    EXPECT_EQ(l.Bilagsnr, 0u);
    EXPECT_FALSE(l.Konto.has_value());
    EXPECT_FALSE(l.Fakturanr.has_value());
    EXPECT_EQ(l.Sag, 0);
    // A line cut short has no Id: the Id is the one field every line must carry.
    EXPECT_THROW(LaesKladdelinje(QStringLiteral("45731,7,Tekst"), 1), ConversionError);
}

TEST(LaesKladdelinjeTest, AnUnreadableFieldNamesTheLineTheFieldAndItsText) {
    // Each case spoils one field of an otherwise good line, so the message can only come from that
    // field. The number with twenty digits does not fit in 64 bits and must be refused like any
    // other unreadable text, not cut down to some other account.
    const struct {
        const char* felt;
        QString tekst;
        const char* besked;
    } cases[] = {
        {"date", linje("i morgen", "17", "14300", "", "42", ""),
         "Linje 4 i kassekladden kan ikke læses: datoen \"i morgen\" er ikke et gyldigt tal."},
        {"voucher", linje("45731", "17a", "14300", "", "42", ""),
         "Linje 4 i kassekladden kan ikke læses: bilagsnummeret \"17a\" er ikke et gyldigt tal."},
        {"account", linje("45731", "17", "Husleje", "", "42", ""),
         "Linje 4 i kassekladden kan ikke læses: kontoen \"Husleje\" er ikke et gyldigt tal."},
        {"invoice", linje("45731", "17", "14300", "F-12", "42", ""),
         "Linje 4 i kassekladden kan ikke læses: fakturanummeret \"F-12\" er ikke et gyldigt tal."},
        {"Id", linje("45731", "17", "14300", "", "4x", ""),
         "Linje 4 i kassekladden kan ikke læses: linjens Id \"4x\" er ikke et gyldigt tal."},
        {"missing Id", linje("45731", "17", "14300", "", "", ""),
         "Linje 4 i kassekladden kan ikke læses: linjens Id \"\" er ikke et gyldigt tal."},
        {"case", linje("45731", "17", "14300", "", "42", "sag 9"),
         "Linje 4 i kassekladden kan ikke læses: sagsnummeret \"sag 9\" er ikke et gyldigt tal."},
        {"too large", linje("45731", "17", "99999999999999999999", "", "42", ""),
         "Linje 4 i kassekladden kan ikke læses: kontoen \"99999999999999999999\" er ikke et gyldigt tal."},
    };
    for (const auto& c : cases) {
        try {
            LaesKladdelinje(c.tekst, 4);
            // Without this a line that is read without an error would pass unnoticed. It records
            // the failure and lets the remaining cases run.
            ADD_FAILURE() << "no error for the " << c.felt;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.besked)) << c.felt;
        }
    }
}

TEST(LaesKladdelinjeTest, AnUnreadableLineStopsTheConversionBeforeAnyRecord) {
    const QStringList linjer = {linje("45731", "1", "14300", "", "1", ""),
                                linje("45731", "2", "14300", "", "2", "x")};
    // Declared outside the try block so that its records can still be checked after the exception.
    TKonvertering k;
    ScriptetSvarer svarer;
    TKonverteringsOpslag o;
    try {
        LinjerTilPosteringer(linjer, k, 0, false, o, svarer);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        // Lines are numbered from 1 in the message, so the second entry of the list is "Linje 2".
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linje 2 i kassekladden")))
            << e.message().toStdString();
    }
    // No records at all, not even for the good first line: a failed conversion leaves nothing half
    // done in the result.
    EXPECT_TRUE(k.Poster.empty());
}

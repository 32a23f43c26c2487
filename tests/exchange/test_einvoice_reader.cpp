/*
 * Checks that OIOUBL and OIOXML purchase invoices become lines of 26 fields, and that input which
 * cannot be used gives a message instead. The tests put an XML fixture, often with parts of its
 * text replaced, in a temporary folder and read it with the settings held by ELaesning. The
 * outcome is then seen from several sides: the returned path or lines, the file beside the
 * invoice, and the messages gathered by the scripted answerer. The table tests build a new
 * environment, settings object and answerer for each case, so one case cannot colour the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "exchange/ubl_fixtur.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/einvoice_reader.h"
#include "exchange/import_source.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"

namespace {

QByteArray eLaesFixtur(const char* navn) {
    return test::LaesUblFixtur(navn);
}

// Builds a card of 33 comma-separated fields with just the number, EAN, creditor group and CVR
// number filled. The reader depends on the captions in ELaesning to use the last-named numbers:
// when the captions mention neither EAN nor CVR, card 5001 is not matched although its EAN is
// right. The arguments are taken as Latin-1, so keep them plain ASCII.
QString eKort(const char* nr, const char* ean, const char* cvr, const char* kreditorgruppe = "") {
    QStringList f(33, QString());
    f[0] = QLatin1String(nr);
    f[7] = QLatin1String(ean);
    f[11] = QLatin1String(kreditorgruppe);
    f[14] = QLatin1String(cvr);
    return kvist::SkrivKommatekst(f);
}

// A set with a supplier known by EAN (5001) and one known by CVR number (5002); requisition number,
// your reference, CVR and EAN go into the user fields 1 to 4.
struct ELaesning {
    QStringList kort{eKort("5001", "5790000000005", "", "Std"), eKort("5002", "", "12345678")};
    kvist::TIniStrList ini;
    kvist::TEBilagLaesning l;
    ELaesning() {
        // Card 5001 belongs to this group and 5002 to none. The 30 days count when the invoice's
        // due date cannot be read: from 10-06-2024 they give 10-07-2024.
        ini.SetText(QStringLiteral("[KredGrp\\Std]\r\nAntal dage=30\r\nHverdag=0\r\n"));
        // l points into this same object, so an ELaesning must outlive the reading and should not
        // be copied: the copy's pointers would still lead to the first object's cards and
        // settings.
        l.KortListe = &kort;
        l.Ini = &ini;
        l.Brugerfeltnavne = {QStringLiteral("EAN-nr."), QStringLiteral("CVR-nr."), QString(), QString()};
        // User field n lands in field 10 + n of a converted line: the requisition number in 11,
        // the reference in 12, the CVR number in 13 and the EAN in 14. With 0 the value is left
        // out, which the credit note case uses.
        l.MapRekv = 1;
        l.MapDeresRef = 2;
        l.MapCVR = 3;
        l.MapEAN = 4;
    }
};

// An expected line is given as pairs of field index and UTF-8 text. Fields not named stay empty,
// so a comparison also fails when the reader fills a field that should be blank. The indexes must
// lie in 0 to 25, since l[i] does not extend the list.
QStringList eLinje(std::initializer_list<std::pair<int, const char*>> felter) {
    QStringList l(26, QString());
    for (const auto& [i, v] : felter)
        l[i] = QString::fromUtf8(v);
    return l;
}

// Every field is quoted, empty ones too, and every line ends in CRLF, the last included. Quotes
// inside a field are not doubled, so this suits expected text without them; the case with quotes
// in an item name reads the converted file back instead.
QString eCsv(const QList<QStringList>& linjer) {
    QString t;
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        QStringList felter = linjer[i];
        for (QString& f : felter)
            f = u'"' + f + u'"';
        t += felter.join(u',') + QStringLiteral("\r\n");
    }
    return t;
}

// The supplier's invoice with a line of 3 at 30,00 after an allowance of 3,00, a line note, and a
// second line of 2 hours at 70,00: lines 100,00, VAT 26,25 and 130,00 to pay. The difference of
// 3,75 is 5 taxable and -1,25 non-taxable. The second payment means (code 93) gives the payment
// data; the note line leaves only the card number for the lines after it.
TEST(EInvoiceReader, OioUblPurchaseInvoiceGivesTheGoldenLines) {
    kvist::test::TempEnvironment env;
    const QString xml = env.writeFile(QStringLiteral("lind.xml"), eLaesFixtur("oioubl_koebsfaktura.xml"));
    ELaesning e;
    kvist::ScriptetSvarer svarer;
    // The converted file takes its folder and base name from the XML file, so lind.xml gives
    // lind.csv beside it. An empty return means that nothing was written.
    const QString csv = kvist::ReadOioUblToCsv(xml, e.l, svarer);
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'\n').toStdString();
    ASSERT_EQ(csv, env.root() + QStringLiteral("lind.csv"));
    // The unit price is worked back from the line total before the allowance: (30 + 3) / 3 = 11,
    // and 70 / 2 = 35. The two balancing lines follow from the VAT: 26,25 is 25 % of 105, which is
    // 5 more than the lines' 100; 105 + 26,25 is 131,25, which is 1,25 more than the 130 to pay.
    // Invoice data stands on the first line alone, while the card number is on all five.
    const QList<QStringList> forventet = {
        eLinje({{0, "5001"}, {1, "Karen Andersen"}, {2, "K-1"}, {3, "Kontorstol. Drejestol med armlæn"}, {5, "3"},
                {6, "stk."}, {7, "11"}, {8, "3.00"}, {9, "DKK"}, {11, "R-77"}, {12, "KA"}, {13, "12345678"},
                {14, "5790000000005"}, {17, "F-2025-17"}, {18, "15/03/2025"}, {19, "14/04/2025"},
                {22, "Kreditors bilagsnr.: F-2025-17. Beløb som skal betales: 130 DKK. Tak for handlen"},
                {23, "71"}, {24, "000000001234567"}, {25, "87654321"}}),
        eLinje({{0, "5001"}, {3, "Leveres i uge 3"}}),
        eLinje({{0, "5001"}, {2, "S-2"}, {3, "Montering"}, {5, "2"}, {6, "timer"}, {7, "35"}, {8, "0"}}),
        eLinje({{0, "5001"}, {2, "n/a"}, {3, "Afvigelse momspligtig "}, {7, "5"}}),
        eLinje({{0, "5001"}, {2, "n/a"}, {3, "Afvigelse ikke-momspligtig "}, {7, "-1,25"}}),
    };
    // The bytes are compared, not decoded text, so the ANSI encoding, the quoting and the line
    // ends are all part of what is checked.
    EXPECT_EQ(env.readFile(QStringLiteral("lind.csv")), kvist::toAnsi(eCsv(forventet)));

    // The import dialog reads it back as written: comma, quotes, 26 fields a line.
    kvist::TKildeValg valg;
    // Just the file name is set; the other choices keep their defaults, so a converted file must
    // be readable with those.
    valg.Fil = csv;
    const kvist::TImportKilde kilde = kvist::IndlaesImportKilde(valg);
    ASSERT_EQ(kilde.Antal(), forventet.size());
    for (int i = 0; i < kilde.Antal(); ++i) {
        EXPECT_EQ(kilde.Linjer[size_t(i)], forventet[i]) << i;
    }
}

// An OIOXML invoice: the supplier by CVR number, the contact's name as the reference, the account
// transfer's branch and account number, a discount, a zero-rated line of 1.5 hours. Its rounding
// (100,01 against 100,00) stays within the cent, so no balancing line is added.
TEST(EInvoiceReader, OioXmlPurchaseInvoiceGivesTheGoldenLines) {
    kvist::test::TempEnvironment env;
    const QString xml = env.writeFile(QStringLiteral("berg.xml"), eLaesFixtur("oioxml_koebsfaktura.xml"));
    ELaesning e;
    kvist::ScriptetSvarer svarer;
    ASSERT_EQ(kvist::ReadOioXmlToCsv(xml, e.l, svarer), env.root() + QStringLiteral("berg.csv"));
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'\n').toStdString();
    // Unlike the OIOUBL lines, both lines here repeat the invoice data. The line's own fields are
    // laid over the common ones last, so they win if an index occurs in both.
    const auto hoved = [](std::initializer_list<std::pair<int, const char*>> linje) {
        QStringList l = eLinje({{0, "5002"}, {1, "Ole Berg"}, {9, "DKK"}, {11, "R-77"}, {12, "Ole Berg"},
                                {13, "12345678"}, {17, "1043"}, {18, "15/03/2025"}, {19, "14/04/2025"},
                                {25, "12340001234567"}});
        for (const auto& [i, v] : linje)
            l[i] = QString::fromUtf8(v);
        return l;
    };
    // 100 / 1,5 is rounded to 66,67, and 1,5 x 66,67 = 100,005 is the source of the odd cent. The
    // machines come to 2 x 100 - 20 = 180; with 100 for the hours and 25 % VAT on the 180 that
    // makes 325, the amount to pay.
    const QList<QStringList> forventet = {
        hoved({{2, "100"}, {3, "Kaffemaskine"}, {5, "2"}, {6, "stk."}, {7, "100"}, {8, "20.00"},
               {22, "Beløb som skal betales: 325 DKK. "}}),
        hoved({{2, "200"}, {3, "Rådgivning"}, {5, "1,5"}, {6, "timer"}, {7, "66,67"}, {8, "0"}}),
    };
    EXPECT_EQ(env.readFile(QStringLiteral("berg.csv")), kvist::toAnsi(eCsv(forventet)));
}

// Changes to the OIOUBL invoice and what they give: the first line read, the messages, or nothing.
TEST(EInvoiceReader, OioUblVariants) {
    const QByteArray grund = eLaesFixtur("oioubl_koebsfaktura.xml");
    // Works on its own copy, so grund stays intact for the other cases. Each pair replaces every
    // occurrence, and later pairs see the result of earlier ones. The check that the text is there
    // keeps a changed fixture from quietly turning a variant back into the plain invoice.
    const auto erstat = [](QByteArray x, std::initializer_list<std::pair<const char*, const char*>> par) {
        for (const auto& [fra, til] : par) {
            EXPECT_TRUE(x.contains(fra)) << fra;
            x.replace(fra, til);
        }
        return x;
    };
    // Element name and namespace are matched together because both must change for a credit note;
    // a root without the right namespace is refused, as the case "uden-navnerum" shows.
    const QByteArray invoiceRod = "<Invoice xmlns=\"" + UblNavnerum("Invoice").toUtf8() + '"';
    EXPECT_TRUE(grund.contains(invoiceRod));
    // "InvoiceLine>" ends both the opening and the closing tag, so one pair renames both.
    // "InvoicedQuantity" is given without the bracket and therefore also matches a tag with
    // attributes.
    const QByteArray kreditnota = erstat(QByteArray(grund).replace(invoiceRod, "<CreditNote xmlns=\"" +
                                                                                   UblNavnerum("CreditNote").toUtf8() + '"'),
                                         {{"</Invoice>", "</CreditNote>"},
                                                 {"InvoiceLine>", "CreditNoteLine>"},
                                                 {"InvoicedQuantity", "CreditedQuantity"}});
    const struct {
        const char* navn;
        QByteArray xml;
        // Goes into l.Art: the table pairs 2 with invoices and 3 with credit notes.
        int art;
        std::function<void(kvist::TEBilagLaesning&)> tilpas;
        // An empty string means that the picker is asked and cancelled, which must leave no file.
        std::optional<QString> valgtKort; // the picker's answer; nothing: it must not be asked
        QStringList beskeder;             // the start of every message, in order
        std::function<void(const QList<QStringList>&)> tjek; // nullptr: nothing may be read
    } tilfaelde[] = {
        {"kreditnota", kreditnota, 3, [](kvist::TEBilagLaesning& l) { l.MapRekv = 0; }, std::nullopt, {},
         [](const QList<QStringList>& r) {
             EXPECT_EQ(r[0][22], QStringLiteral("Kreditors bilagsnr.: F-2025-17. Beløb som skal afregnes: 130 DKK. Tak for handlen"));
             EXPECT_EQ(r[0][19], QString());
             EXPECT_EQ(r[0][11], QString()); // "Intet": the requisition number goes nowhere
             EXPECT_FALSE(r[0].contains(QStringLiteral("R-77")));
             // Index 2 is the second item, since the first item's note takes index 1. Its quantity
             // shows that CreditedQuantity is read.
             EXPECT_EQ(r[2][5], QStringLiteral("2"));
         }},
        {"ukendt-leverandoer-valgt", erstat(grund, {{"5790000000005", "5790000000999"}, {"DK12345678", "DK11111111"}}), 2,
         nullptr, QStringLiteral("5009"), {QStringLiteral("Det lykkedes ikke at finde nogen post i kartoteket")},
         [](const QList<QStringList>& r) {
             // The chosen card must reach the note and balancing lines too, not just the items.
             for (const QStringList& linje : r)
                 EXPECT_EQ(linje[0], QStringLiteral("5009"));
             // The EAN written is the invoice's own, even though the card was picked by hand and
             // has none.
             EXPECT_EQ(r[0][14], QStringLiteral("5790000000999"));
         }},
        {"ukendt-leverandoer-fortrudt", erstat(grund, {{"5790000000005", "5790000000999"}, {"DK12345678", "DK11111111"}}),
         2, nullptr, QString(), {QStringLiteral("Det lykkedes ikke at finde nogen post i kartoteket")}, nullptr},
        {"brugerfelter-uden-ean-og-cvr", grund, 2,
         [](kvist::TEBilagLaesning& l) { l.Brugerfeltnavne = {QStringLiteral("Kontakt"), QString(), QString(), QString()}; },
         QStringLiteral("5002"), {QStringLiteral("Det lykkedes ikke at finde nogen post i kartoteket")},
         [](const QList<QStringList>& r) { EXPECT_EQ(r[0][0], QStringLiteral("5002")); }},
        {"datoer-der-ikke-kan-laeses",
         erstat(grund, {{"<cbc:IssueDate>2025-03-15", "<cbc:IssueDate>15.03.2024"},
                        {"<cbc:PaymentDueDate>2025-04-14</cbc:PaymentDueDate>\n    <cbc:PaymentChannelCode listAgencyID=\"320\" "
                         "listID=\"urn:oioubl:codelist:paymentchannelcode-1.1\">IBAN",
                         "<cbc:PaymentDueDate>2024-04-31</cbc:PaymentDueDate>\n    <cbc:PaymentChannelCode listAgencyID=\"320\" "
                         "listID=\"urn:oioubl:codelist:paymentchannelcode-1.1\">IBAN"}}),
         2, nullptr, std::nullopt,
         {QStringLiteral("Kvistborg kunne ikke genkende datoformatet for bilagsdato, i stedet anvendes 10-06-2024."),
          QStringLiteral("Kvistborg kunne ikke genkende datoformatet for forfaldsdato, i stedet anvendes 10-07-2024.")},
         [](const QList<QStringList>& r) {
             // "15.03.2024" is not in the year-month-day form and 2024-04-31 is no day of the
             // calendar, so both dates fall back on the clock set before the loop. The fallback is
             // written with hyphens, a date read from the invoice with slashes.
             EXPECT_EQ(r[0][18], QStringLiteral("10-06-2024"));
             EXPECT_EQ(r[0][19], QStringLiteral("10-07-2024")); // the creditor group's 30 days
         }},
        {"anfoerselstegn-og-linjeskift-i-tekst",
         erstat(grund, {{"<cbc:Name>Kontorstol</cbc:Name>", "<cbc:Name>Stol \"Lux\", sort\r\nmodel</cbc:Name>"}}), 2,
         nullptr, std::nullopt, {},
         [](const QList<QStringList>& r) {
             // The line break in the name comes back as a single space, while the quotes and the
             // comma survive the way through the file without splitting the field.
             EXPECT_EQ(r[0][3], QStringLiteral("Stol \"Lux\", sort model. Drejestol med armlæn"));
         }},
        {"rabat-med-en-decimal",
         erstat(grund, {{"<cbc:Amount currencyID=\"DKK\">3.00<", "<cbc:Amount currencyID=\"DKK\">1.5<"},
                        {"<cbc:LineExtensionAmount currencyID=\"DKK\">30.00<", "<cbc:LineExtensionAmount currencyID=\"DKK\">31.50<"}}),
         2, nullptr, std::nullopt, {},
         [](const QList<QStringList>& r) {
             EXPECT_EQ(r[0][8], QStringLiteral("1,5")); // not "1.5", which the order import reads as 15
             // Allowance and line total were changed together, (31,50 + 1,5) / 3 = 11, so the
             // price stays put and just the form of the discount differs.
             EXPECT_EQ(r[0][7], QStringLiteral("11"));
         }},
        {"linjevis-moms", grund, 2, [](kvist::TEBilagLaesning& l) { l.MomsLinjevis = true; }, std::nullopt, {},
         [](const QList<QStringList>& r) {
             // ASSERT leaves this lambda alone, not the whole test, and guards the two indexes
             // below. The balancing amounts are the same as without MomsLinjevis.
             ASSERT_EQ(r.size(), 5);
             EXPECT_EQ(r[3][7], QStringLiteral("5"));
             EXPECT_EQ(r[4][7], QStringLiteral("-1,25"));
         }},
    };
    // Must come before the readings, as the fallback dates and the message texts depend on it. The
    // added 0.5 is half a day, so the time is noon.
    kvist::setNowForTests(kvist::EncodeDate(2024, 6, 10) + 0.5);
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        kvist::test::TempEnvironment env;
        const QString xml = env.writeFile(QStringLiteral("bilag.xml"), t.xml);
        ELaesning e;
        e.l.Art = t.art;
        bool spurgt = false;
        // Stands in for the card picker. Returning false means cancelled and leaves nr alone; a
        // case that expects no question also gets false, and the check of spurgt after the reading
        // reports it.
        e.l.VaelgKreditor = [&](QString& nr) {
            spurgt = true;
            if (!t.valgtKort || t.valgtKort->isEmpty()) return false;
            nr = *t.valgtKort;
            return true;
        };
        // Runs after the common settings, so a case can override any of them.
        if (t.tilpas) t.tilpas(e.l);
        kvist::ScriptetSvarer svarer;
        const QString csv = kvist::ReadOioUblToCsv(xml, e.l, svarer);
        EXPECT_EQ(spurgt, t.valgtKort.has_value());
        const QStringList beskeder = svarer.beskeder();
        // Stops here on a different count, because the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(beskeder.size(), t.beskeder.size()) << beskeder.join(u'\n').toStdString();
        for (qsizetype i = 0; i < beskeder.size(); ++i)
            EXPECT_TRUE(beskeder[i].startsWith(t.beskeder[i])) << beskeder[i].toStdString();
        if (!t.tjek) {
            EXPECT_TRUE(csv.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("bilag.csv")));
            continue;
        }
        ASSERT_FALSE(csv.isEmpty());
        kvist::TKildeValg valg;
        valg.Fil = csv;
        const kvist::TImportKilde kilde = kvist::IndlaesImportKilde(valg);
        QList<QStringList> linjer(kilde.Linjer.begin(), kilde.Linjer.end());
        for (const QStringList& l : linjer)
            EXPECT_EQ(l.size(), 26);
        t.tjek(linjer);
    }
    // Ends the fixed date, so that it does not follow into later tests in the same process.
    kvist::setNowForTests(std::nullopt);
}

// Changes to the OIOXML invoice: a credit note, a payment slip, the document's default unit, the
// supplier known by EAN number, a discount named in capitals.
TEST(EInvoiceReader, OioXmlVariants) {
    const QByteArray grund = eLaesFixtur("oioxml_koebsfaktura.xml");
    const auto erstat = [](QByteArray x, std::initializer_list<std::pair<const char*, const char*>> par) {
        for (const auto& [fra, til] : par) {
            EXPECT_TRUE(x.contains(fra)) << fra;
            x.replace(fra, til);
        }
        return x;
    };
    // These cases take the lines straight from LaesEBilag and write no comma file; the way through
    // the file is covered by the golden test above.
    const struct {
        const char* navn;
        QByteArray xml;
        int art;
        std::function<void(const QList<QStringList>&)> tjek;
    } tilfaelde[] = {
        {"kreditnota", erstat(grund, {{"0p71/pie/", "0p71/pcm/"}}), 3,
         [](const QList<QStringList>& r) {
             EXPECT_EQ(r[0][22], QStringLiteral("Beløb som skal afregnes: 325 DKK. "));
             EXPECT_EQ(r[0][19], QString());
         }},
        {"indbetalingskort",
         erstat(grund, {{"<com:TypeCodeID>null</com:TypeCodeID>", "<com:TypeCodeID>71</com:TypeCodeID>"
                                                                  "<com:PaymentID>000000001234567</com:PaymentID>"
                                                                  "<com:JointPaymentID>87654321</com:JointPaymentID>"},
                        {"KONTOOVERFØRSEL", "INDBETALINGSKORT"}}),
         2,
         [](const QList<QStringList>& r) {
             // Fields 23 to 25 are the last three of the line: type code, payment number and
             // creditor number. For the account transfer in the unchanged invoice 23 and 24 are
             // empty, and 25 holds the account.
             EXPECT_EQ(r[0].mid(23), (QStringList{"71", "000000001234567", "87654321"}));
         }},
        {"standardenhed-ean-og-rabat-med-store-bogstaver",
         erstat(grund, {{"<com:TypeCode>PIE</com:TypeCode>",
                         "<com:TypeCode>PIE</com:TypeCode><main:UseDefaultUnitCode>TRUE</main:UseDefaultUnitCode>"
                         "<main:DefaultUnitCode>HUR</main:DefaultUnitCode>"},
                        {"<com:ID schemeID=\"CVR\">12345678</com:ID>", "<com:ID schemeID=\"EAN\">5790000000005</com:ID>"},
                        {"<com:ID>Rabat</com:ID>", "<com:ID>RABAT</com:ID>"}}),
         2,
         [](const QList<QStringList>& r) {
             EXPECT_EQ(r[0][0], QStringLiteral("5001"));
             EXPECT_EQ(r[0][13], QString()); // no CVR number
             EXPECT_EQ(r[0][14], QStringLiteral("5790000000005"));
             // The first line is in "stk." in the unchanged invoice, so "timer" here proves that
             // the default unit overrides the line's own. The second line is in hours either way.
             EXPECT_EQ(r[0][6], QStringLiteral("timer"));
             EXPECT_EQ(r[1][6], QStringLiteral("timer"));
             EXPECT_EQ(r[0][8], QStringLiteral("20.00"));
         }},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        kvist::test::TempEnvironment env;
        const QString xml = env.writeFile(QStringLiteral("bilag.xml"), t.xml);
        ELaesning e;
        e.l.Art = t.art;
        kvist::ScriptetSvarer svarer;
        kvist::TEBilagLinjer linjer;
        // The format is passed by name here, where the two functions that write a comma file have
        // it built in.
        ASSERT_TRUE(kvist::LaesEBilag(xml, QStringLiteral("OIOXML"), e.l, linjer, svarer));
        EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'\n').toStdString();
        ASSERT_EQ(linjer.Linjer.size(), 2);
        t.tjek(linjer.Linjer);
    }
}

// A file that is no e-invoice of the kind, or one whose amounts cannot be read: a Danish message
// naming the file and what is wrong, and no ".csv" written.
TEST(EInvoiceReader, FaultsGiveAMessageAndWriteNothing) {
    const QByteArray grund = eLaesFixtur("oioubl_koebsfaktura.xml");
    // Makes one replacement in a fresh copy. The deduced return type drops the reference that
    // replace() gives, so the result is a value and does not refer to the local x.
    const auto erstat = [&](const char* fra, const char* til) {
        QByteArray x = grund;
        EXPECT_TRUE(x.contains(fra)) << fra;
        return x.replace(fra, til);
    };
    // A DOCTYPE has to stand before the root element, so the invoice is cut from its root and
    // given a new prolog. The expected message is about the declaration itself, not about the
    // entity used in the ID.
    const QByteArray entitet =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Invoice [<!ENTITY hemmelig SYSTEM \"file:///etc/passwd\">]>\n" +
        grund.mid(grund.indexOf("<Invoice")).replace("<cbc:ID>F-2025-17</cbc:ID>", "<cbc:ID>&hemmelig;</cbc:ID>");
    QByteArray dybt = grund;
    {
        constexpr qsizetype niveauer = 2000000;
        QByteArray indlejret;
        // Seven bytes a level, three for the opening tag and four for the closing one, so the 14
        // MB are allocated once.
        indlejret.reserve(niveauer * 7);
        for (qsizetype i = 0; i < niveauer; ++i)
            indlejret += "<x>";
        for (qsizetype i = 0; i < niveauer; ++i)
            indlejret += "</x>";
        const qsizetype note = dybt.indexOf("<cbc:Note>Tak for handlen");
        EXPECT_GE(note, 0);
        // sizeof counts the terminating NUL, hence the 1 taken off: the levels go in right after
        // the ten characters of the opening tag, ahead of the note's text.
        dybt.insert(note + qsizetype(sizeof("<cbc:Note>") - 1), indlejret);
    }
    const struct {
        const char* navn;
        QByteArray xml;
        const char* format;
        // A part of the message, not the whole: the text also holds the path of the invoice, which
        // lies in a temporary folder and is checked separately.
        const char* besked;
    } tilfaelde[] = {
        {"ikke-xml", "Faktura 17\r\nBeløb 130,00\r\n", "OIOUBL", "er ikke et gyldigt XML-dokument"},
        {"afbrudt-xml", grund.left(grund.size() / 2), "OIOUBL", "er ikke et gyldigt XML-dokument"},
        {"fremmed-rod", test::UblFyld("<Order xmlns=\"@UBL:Order@\"/>"), "OIOUBL",
         "er ikke en købsfaktura i formatet OIOUBL."},
        {"ubl-som-oioxml", grund, "OIOXML", "er ikke en købsfaktura i formatet OIOXML."},
        {"uden-navnerum", "<Invoice><ID>1</ID></Invoice>", "OIOUBL", "er ikke en købsfaktura i formatet OIOUBL."},
        {"ekstern-entitet", entitet, "OIOUBL", "indeholder en dokumenttypeerklæring (DOCTYPE)"},
        // Two million levels inside a note (14 MB): the document builder would take hours.
        {"dybt-indlejret", dybt, "OIOUBL", "har elementer indlejret mere end 100 niveauer dybt (linje 12)"},
        {"mangler-beloeb", erstat("<cbc:PayableAmount currencyID=\"DKK\">130.00</cbc:PayableAmount>", ""), "OIOUBL",
         "Der opstod en fejl i forbindelse med importen af XML-filen.\r\n\r\nBeløb som skal betales er ikke angivet korrekt."},
        {"linjetotal", erstat("<cbc:LineExtensionAmount currencyID=\"DKK\">70.00<", "<cbc:LineExtensionAmount currencyID=\"DKK\">70,x<"),
         "OIOUBL", "Der opstod en fejl i forbindelse med importen af XML-filen.\r\n\r\nLinjetotalen er ikke angivet korrekt."},
        {"rabat", erstat("<cbc:Amount currencyID=\"DKK\">3.00<", "<cbc:Amount currencyID=\"DKK\">tre<"), "OIOUBL",
         "Der opstod en fejl i forbindelse med importen af XML-filen.\r\n\r\nRabat er ikke angivet korrekt."},
        {"moms", erstat("<cbc:TaxExclusiveAmount currencyID=\"DKK\">26.25<", "<cbc:TaxExclusiveAmount currencyID=\"DKK\"><"),
         "OIOUBL", "Der opstod en fejl i forbindelse med importen af XML-filen.\r\n\r\nMoms er ikke angivet korrekt."},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        kvist::test::TempEnvironment env;
        const QString xml = env.writeFile(QStringLiteral("bilag.xml"), t.xml);
        ELaesning e;
        kvist::ScriptetSvarer svarer;
        // The names are wrapped because == on two const char pointers would compare addresses, not
        // text. The case "ubl-som-oioxml" uses this choice to give a good OIOUBL invoice to the
        // other reader.
        const QString csv = QLatin1String(t.format) == QLatin1String("OIOUBL") ? kvist::ReadOioUblToCsv(xml, e.l, svarer)
                                                                             : kvist::ReadOioXmlToCsv(xml, e.l, svarer);
        EXPECT_TRUE(csv.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(env.root() + QStringLiteral("bilag.csv")));
        // One fault must give exactly one message. The ASSERT also protects the access to element
        // 0 below.
        ASSERT_EQ(svarer.spurgt().size(), 1u);
        const kvist::BeskedSpoergsmaal& b = svarer.spurgt()[0];
        EXPECT_TRUE(b.tekst.contains(QString::fromUtf8(t.besked))) << b.tekst.toStdString();
        EXPECT_TRUE(b.tekst.contains(xml)) << b.tekst.toStdString();
        EXPECT_EQ(b.titel, QStringLiteral("Fejl"));
        // flag combines several settings, so the mask picks out the icon before it is compared.
        EXPECT_EQ(b.flag & kvist::MB_ICONMASK, kvist::MB_ICONERROR);
    }
}

} // namespace

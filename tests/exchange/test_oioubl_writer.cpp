/*
 * Runs the OIOUBL writer over a ready-made company, customer and document, and checks the XML it
 * returns, the questions it puts to the user and the list of missing data it hands back. Each case
 * starts from the same valid fixture, changes a few fields and calls skriv, which passes the
 * document, the options, the source texts and an answerer to the writer. The first test sends its
 * documents through an external schema and rule check; the later ones parse the XML and read
 * single values by path. The fixture changes the global program folder while it lives and puts it
 * back when destroyed.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <functional>
#include <optional>

#include "common/fixture.h"
#include "common/qt_print.h"
#include "exchange/einvoice_lookup.h"
#include "exchange/oioubl_writer.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "sets/set_properties.h"

namespace {

using kvist::OioUblDokument;

// One document line of 19 fields: item number, text, quantity, unit, price, discount, net amount
// and VAT rate where the writer reads them.
QString oioLinje(const QString& varenr, const QString& tekst, const QString& antal, const QString& enhed,
                 const QString& pris, const QString& rabat, const QString& netto, const QString& sats) {
    // The list has its full length from the start, so the positions that are not set below stay as
    // empty fields and the later ones keep their place in the comma text.
    QStringList f(19);
    f[0] = varenr;
    f[1] = tekst;
    f[3] = antal;
    f[4] = enhed;
    f[5] = pris;
    f[6] = rabat;
    f[8] = netto;
    f[10] = sats;
    return kvist::SkrivKommatekst(f);
}

// A company, a customer and a document as the writer is given them, with the program folder set
// to the shipped one (its country codes) for the life of the fixture.
struct OioFixtur {
    kvist::RegnskabsEgenskaber firma;
    kvist::OioUblKilde kilde;
    kvist::OioUblValg valg;
    kvist::TFakturaRec bilag;
    // Default member initializers run before the constructor body, so this catches the program
    // folder before the body overwrites it. The destructor depends on that order to restore the
    // right value.
    QString programFoer = kvist::globals().ProgramMappe;

    OioFixtur() {
        kvist::globals().ProgramMappe = QStringLiteral(KVIST_RESOURCES "/");
        firma.SE = QStringLiteral("12345678");
        firma.Firmanavn = QStringLiteral("Kvist & Søn ApS");
        firma.Adresse = {QStringLiteral("Storegade 12"), QString(), QStringLiteral("2100 København Ø")};
        firma.Email = QStringLiteral("faktura@kvist.dk");
        firma.Tlf = QStringLiteral("33 12 34 56");
        firma.Bank = QStringLiteral("Danske Bank 3001 0001234567");
        firma.Giro = QStringLiteral("1234567");
        firma.Krednr = QStringLiteral("87654321");
        firma.Giroart = QStringLiteral("+71");
        firma.IDCifre = QStringLiteral("15");
        firma.BetKonto = 1;
        // The source points at the firma member of this same object, so a test may change f.firma
        // after construction and the writer sees the change. A copied fixture would keep pointing
        // at the old object's company, which is one reason copying is deleted below.
        kilde.firma = &firma;
        kilde.basisvaluta = QStringLiteral("DKK");
        kilde.felter = {2, 3, 4, 5, 6};
        kilde.debitorKortnr = 42;
        kunde(QStringLiteral("5798000000001"), QString());
        // The slots the tests rely on: 0 is the customer's address, 1 the delivery address, 5 the
        // requisition number, 9 "Deres ref.", 10 the CVR number and 11 the EAN number.
        kilde.tekster[0] = kvist::SkrivKommatekst(
            {QStringLiteral("Kvistrup Kommune"), QStringLiteral("Rådhuspladsen 1"), QStringLiteral("4000 Roskilde")});
        kilde.tekster[5] = QStringLiteral("R-778");
        kilde.tekster[9] = QStringLiteral("Jens Hansen");
        // Two text lines stand between the goods lines on purpose: they test how notes are joined
        // to the goods line before them and how line numbers are counted. The net amounts add up
        // to 180 + 150 + 200 = 530,00.
        kilde.linjer = kvist::SkrivKommatekst({
            oioLinje("1001", "Kontorstol", "2", "stk.", "100,00", "10%", "180,00", "25"),
            oioLinje("", "Leveres i uge 3", "", "", "", "", "", ""),
            oioLinje("", "til kontoret", "", "", "", "", "", ""),
            oioLinje("1002", "Lampe <LED> & \"dæmper\"", "1,5", "kg", "100,00", "", "150,00", "25"),
            oioLinje("1003", "Bog", "1", "", "200,00", "", "200,00", "0"),
        });
        bilag.Fakturanr = 1043;
        bilag.Id = 77;
        bilag.Dato = kvist::EncodeDate(2026, 12, 1);
        bilag.Forfald = kvist::EncodeDate(2026, 12, 31);
        // Amounts here are in hundredths and must fit the lines above: 25 % of 180,00 + 150,00 is
        // 82,50, and 530,00 + 82,50 is 612,50. A test that replaces the lines and checks totals
        // has to change both fields too.
        bilag.Moms = 8250;
        bilag.Brutto = 61250;
        bilag.Konto = 5001;
    }
    ~OioFixtur() { kvist::globals().ProgramMappe = programFoer; }
    OioFixtur(const OioFixtur&) = delete;
    OioFixtur& operator=(const OioFixtur&) = delete;

    // Takes EAN first and CVR second, while the slots run the other way round. An empty argument
    // clears the number, so a call replaces both identifiers.
    void kunde(const QString& ean, const QString& cvr) {
        kilde.tekster[11] = ean;
        kilde.tekster[10] = cvr;
    }
    // For tests that script an answer or read the messages afterwards; an empty result means the
    // writer stopped.
    std::optional<OioUblDokument> skriv(kvist::BeskedSvarer& svarer) {
        return kvist::WriteOioUbl(bilag, valg, kilde, svarer);
    }
    // For tests that expect a document without interruption. No answer is scripted, and if the
    // writer stops after all, the test fails with the messages shown and goes on with an empty
    // document instead of reading an empty optional.
    OioUblDokument skriv() {
        kvist::ScriptetSvarer svarer;
        auto d = skriv(svarer);
        EXPECT_TRUE(d.has_value()) << svarer.beskeder().join(QStringLiteral(" | ")).toStdString();
        return d.value_or(OioUblDokument{});
    }
};

QDomDocument oioDom(const QByteArray& xml) {
    QDomDocument dok;
    // The second argument turns namespace processing on. Without it localName() would be empty,
    // and the element comparisons in these tests would find nothing.
    EXPECT_TRUE(dok.setContent(xml, true)) << xml.constData();
    return dok;
}

// The value at a path under the n-th line element.
QString oioLinjeVaerdi(const QDomDocument& dok, int n, const QString& sti) {
    // Credit notes name their line element differently, so the name is taken from the root and the
    // same test code can read both kinds.
    const QString linjeNavn =
        dok.documentElement().localName() == QLatin1String("CreditNote") ? "CreditNoteLine" : "InvoiceLine";
    QDomElement e = dok.documentElement().firstChildElement();
    // The counter goes up only when the name matches, because && skips ++i otherwise. For n = 1
    // the first line gives i = 0 and the loop goes on; the second gives 1 and stops it. So n
    // counts from zero and counts only written lines, not source lines.
    for (int i = -1; !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == linjeNavn && ++i == n) break;
    // A marker text instead of an empty string, so that a missing line cannot pass for a line
    // whose value is empty.
    if (e.isNull()) return QStringLiteral("<ingen linje>");
    return kvist::GetXmlPathValue(dok, linjeNavn + u'/' + sti, QStringLiteral("OIOUBL"), e);
}

// Invoices and credit notes in DKK and EUR, with discounts, two VAT rates and customers known by
// EAN and by CVR number, with each way of payment, each pass the UBL 2.0 schemas and the OIOUBL
// rules a receiver runs.
TEST(OioUblWriter, DocumentsPassTheReceiversSchemaAndRuleChecks) {
    kvist::test::TempEnvironment env;
    // The credit note gets lines of its own, without text lines and with the discount as an
    // amount: 2 x 100,00 less 20,00 is 180,00. The net amounts match the fixture's, so its VAT and
    // total still hold.
    const auto kreditlinjer = [](OioFixtur& f) {
        f.bilag.Type = 1;
        f.kilde.linjer = kvist::SkrivKommatekst({
            oioLinje("1001", "Kontorstol", "2", "stk.", "100,00", "20,00", "180,00", "25"),
            oioLinje("1002", "Lampe", "1,5", "timer", "100,00", "", "150,00", "25"),
            oioLinje("1003", "Bog", "1", "stk.", "200,00", "", "200,00", "0"),
        });
    };
    // Chooses payment by card. With konto 0 the payment goes by the giro account, with 1 by the
    // creditor number.
    const auto kort = [](OioFixtur& f, const char* art, int konto) {
        f.valg.betalingsmaade = 1;
        f.firma.Giroart = QLatin1String(art);
        f.firma.BetKonto = konto;
    };
    const struct {
        const char* navn;
        std::function<void(OioFixtur&)> tilpas;
    } tilfaelde[] = {
        {"faktura-dkk-ean-bank-test", [](OioFixtur& f) { f.valg.test = true; }},
        {"faktura-eur-cvr-kort71",
         [&](OioFixtur& f) {
             f.bilag.Valuta = QStringLiteral("EUR");
             f.kunde(QString(), QStringLiteral("87654321"));
             kort(f, "+71", 1);
         }},
        {"faktura-cvr-giro04-girokonto",
         [&](OioFixtur& f) {
             f.kunde(QString(), QStringLiteral("87654321"));
             kort(f, "+04", 0);
         }},
        {"faktura-giro01", [&](OioFixtur& f) { kort(f, "+01", 1); }},
        {"faktura-kort73-girokonto",
         [&](OioFixtur& f) {
             kort(f, "+73", 0);
             // Card 73 by giro account needs eight digits here. With the fixture's seven-digit
             // giro number the same card makes the writer ask about the creditor number, as the
             // case "kreditornr uden betalings-id" further down shows.
             f.firma.Giro = QStringLiteral("12345678");
         }},
        {"faktura-eur-ean-cvr-nemkonto-udland",
         [](OioFixtur& f) {
             f.bilag.Valuta = QStringLiteral("EUR");
             f.kunde(QStringLiteral("5798000000001"), QStringLiteral("87654321"));
             f.kilde.tekster[0] = kvist::SkrivKommatekst({QStringLiteral("Zweig GmbH"), QStringLiteral("Hauptstraße 5"),
                                                         QStringLiteral("10115 Berlin"), QStringLiteral("Tyskland")});
             f.kilde.tekster[1] = kvist::SkrivKommatekst({QStringLiteral("Lager 2"), QStringLiteral("10117 Berlin")});
             f.valg.betalingsmaade = 2;
             f.firma.EAN = QStringLiteral("5790000000005");
             f.kilde.tekster[12] = QStringLiteral("4711");
         }},
        {"faktura-nulmoms-hel-rabat",
         [](OioFixtur& f) {
             // The discount eats the whole first line, 2 x 50,00 less 100,00, so its net amount
             // and price become zero while the line itself stays in the document.
             f.kilde.linjer = kvist::SkrivKommatekst({
                 oioLinje("2001", "Gave", "2", "stk.", "50,00", "100,00", "0,00", "0"),
                 oioLinje("2002", "Bog", "3", "stk.", "100,00", "", "300,00", "0"),
             });
             // Both lines are zero-rated, so the totals have to follow: no VAT, and 0,00 + 300,00
             // = 30000 hundredths.
             f.bilag.Moms = 0;
             f.bilag.Brutto = 30000;
         }},
        // A card known by its EAN number without "Deres ref." (a new user takes it from the card's
        // e-mail, which this card lacks): the contact is "n/a", not empty.
        {"faktura-ean-uden-deres-ref", [](OioFixtur& f) { f.kilde.tekster[9] = QString(); }},
        {"kreditnota-dkk-ean", kreditlinjer},
        {"kreditnota-eur-cvr",
         [&](OioFixtur& f) {
             kreditlinjer(f);
             f.bilag.Valuta = QStringLiteral("EUR");
             f.kunde(QString(), QStringLiteral("87654321"));
         }},
    };
    QStringList filer;
    for (const auto& t : tilfaelde) {
        // A fresh fixture per case, so no change carries over into the next document. The penalty
        // rate is set before the case's own changes, which leaves a case free to override it.
        OioFixtur f;
        f.valg.strafrente = 2;
        t.tilpas(f);
        const OioUblDokument d = f.skriv();
        // The case name becomes the file name, so it has to be unique and usable as one; the
        // checker's output can then be traced back to the case.
        filer << env.writeFile(QString::fromLatin1(t.navn) + QStringLiteral(".xml"), d.xml);
    }
    const QString tjek = QStringLiteral(KVIST_SCHEMAS "/oioubl-schematron");
    QProcess p;
    // The relative schema argument below starts from this folder.
    p.setWorkingDirectory(tjek);
    // Error output is merged into standard output, so that the one readAll() below also catches
    // what the checker complains about and a failure can print it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sh"), QStringList{tjek + QStringLiteral("/check.sh"), QStringLiteral("-x"),
                                              QStringLiteral("../ubl-2.0")} + filer);
    // All files go through one run, with up to five minutes to finish. ASSERT ends the test here,
    // as the output and exit code of an unfinished run say nothing.
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString ud = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << ud.toStdString();
    // An exit code of 0 alone would also fit a run that skipped files. Counting one ": OK" per
    // file shows that each was checked.
    EXPECT_EQ(ud.count(QStringLiteral(": OK")), filer.size()) << ud.toStdString();
}

// A 10 % discount on 2 x 100,00 gives an allowance of 20.00 and a price of 90.00 on the invoice;
// the credit note leaves the allowance out and keeps the net price. Text lines after a goods line
// become that line's note, joined by single blanks.
TEST(OioUblWriter, PercentDiscountGivesAllowanceAndNetPrice) {
    for (const int art : {0, 1}) {
        OioFixtur f;
        // Only the document type changes, 0 for the invoice and 1 for the credit note; both get
        // the same lines, so the differences below come from the type alone.
        f.bilag.Type = quint8(art);
        const QDomDocument dok = oioDom(f.skriv().xml);
        SCOPED_TRACE(art);
        EXPECT_EQ(oioLinjeVaerdi(dok, 0, "Price/PriceAmount"), "90.00");
        EXPECT_EQ(oioLinjeVaerdi(dok, 0, "AllowanceCharge/Amount"), art == 0 ? "20.00" : "");
        EXPECT_EQ(oioLinjeVaerdi(dok, 0, "Note"), "Kontorstol Leveres i uge 3 til kontoret");
        EXPECT_EQ(oioLinjeVaerdi(dok, 0, "ID"), "1");
        EXPECT_EQ(oioLinjeVaerdi(dok, 1, "ID"), "4");
    }
}

// Texts from the company, the card and the lines reach the file escaped and read back unchanged.
TEST(OioUblWriter, TextsAreEscaped) {
    OioFixtur f;
    f.kilde.tekster[5] = QStringLiteral("R<1>&\"2\"");
    // A control character has no place in XML 1.0 and is left out.
    f.firma.Firmanavn = QStringLiteral("Kvist & Søn\x01 ApS");
    // The processing instruction checked below comes with the test option; the address it carries
    // is the company's e-mail.
    f.valg.test = true;
    // XML has no escapes inside a processing instruction, and ?> would end it early. The expected
    // text therefore shows the quote, the question mark and the angle bracket removed, not
    // escaped.
    f.firma.Email = QStringLiteral("faktura\"?>@kvist.dk");
    const QByteArray xml = f.skriv().xml;
    EXPECT_TRUE(xml.contains("<?TestInstance ResponseTo=\"smtp:faktura@kvist.dk\"?>")) << xml.constData();
    // The raw bytes are checked as well as the parsed value: the first shows that the escapes are
    // written, the second that they read back as the original text.
    EXPECT_TRUE(xml.contains("Lampe &lt;LED&gt; &amp; &quot;dæmper&quot;")) << xml.constData();
    const QDomDocument dok = oioDom(xml);
    EXPECT_EQ(oioLinjeVaerdi(dok, 1, "Item/Description"), "Lampe <LED> & \"dæmper\"");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "OrderReference/ID", "OIOUBL"), "R<1>&\"2\"");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "AccountingSupplierParty/Party/PartyName/Name", "OIOUBL"),
              "Kvist & Søn ApS");
}

// Each stop: the message, and whether the answer Yes ends the writer with nothing (an error ends
// it whatever the answer).
TEST(OioUblWriter, MissingCompanyDataAsksOrStops) {
    const struct {
        const char* hvad;
        std::function<void(OioFixtur&)> tilpas;
        const char* besked;
        bool spoergsmaal;
    } tilfaelde[] = {
        {"cvr", [](OioFixtur& f) { f.firma.SE = QStringLiteral("1234567"); }, "skal leverandøren være angivet", false},
        {"postnr", [](OioFixtur& f) { f.firma.Adresse = {QStringLiteral("Storegade 12")}; },
         "Kvistborg kunne ikke udtrække et postnummer fra adressefeltet med dit firmas oplysninger", true},
        {"kundens postnr", [](OioFixtur& f) { f.kilde.tekster[0] = QStringLiteral("Kunde"); },
         "udtrække et postnummer fra bilagets adressefelt", true},
        {"email", [](OioFixtur& f) { f.firma.Email.clear(); }, "E-mail under Egenskaber skal være udfyldt", true},
        {"bank", [](OioFixtur& f) { f.firma.Bank = QStringLiteral("3001 123"); }, "”Bankkonto”er ikke gyldig", true},
        {"kortart tom",
         [](OioFixtur& f) {
             f.valg.betalingsmaade = 1;
             f.firma.Giroart.clear();
         },
         "”Betalingskort, art”er ikke udfyldt", true},
        {"kortart 05",
         [](OioFixtur& f) {
             // The fixture pays by bank, so the card settings are only reached once the payment
             // method is changed.
             f.valg.betalingsmaade = 1;
             f.firma.Giroart = QStringLiteral("+05");
         },
         "”Betalingskort, art”er ikke gyldig", true},
        {"giro",
         [](OioFixtur& f) {
             f.valg.betalingsmaade = 1;
             f.firma.Giroart = QStringLiteral("+04");
             // Payment has to go by the giro account here, or the empty giro number would not be
             // what the writer asks about.
             f.firma.BetKonto = 0;
             f.firma.Giro.clear();
         },
         "”Giro”er ikke gyldig", true},
        {"kreditornr",
         [](OioFixtur& f) {
             // The fixture's card type +71 and BetKonto 1 stay in force, so the creditor number is
             // used, and seven characters are one too few.
             f.valg.betalingsmaade = 1;
             f.firma.Krednr = QStringLiteral("1234567");
         },
         "Kreditornr. under Egenskaber, Firmaoplysninger indeholde 8 tegn", true},
        {"kreditornr uden betalings-id",
         [](OioFixtur& f) {
             f.valg.betalingsmaade = 1;
             f.firma.Giroart = QStringLiteral("+73");
             f.firma.BetKonto = 0;
         },
         "Kreditornr. under Egenskaber, Firmaoplysninger indeholde 8 tegn", true},
        {"antal",
         [](OioFixtur& f) {
             // Blanks around the zero must not hide it. The next case writes zero with a decimal
             // and adds a percentage discount; both have to end in the same error.
             f.kilde.linjer = kvist::SkrivKommatekst({oioLinje("1", "Stol", " 0 ", "stk.", "1,00", "", "1,00", "25")});
         },
         "Linje 1: Der er ikke angivet gyldigt antal.", false},
        {"antal uden tal",
         [](OioFixtur& f) {
             f.kilde.linjer = kvist::SkrivKommatekst({oioLinje("1", "Stol", "0,0", "stk.", "1,00", "5%", "1,00", "25")});
         },
         "Linje 1: Der er ikke angivet gyldigt antal.", false},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        // Each case runs with both answers on a new fixture. For a question, Yes must give no
        // document and No must give one; for an error both give none.
        for (const int svar : {kvist::IDYES, kvist::IDNO}) {
            OioFixtur f;
            t.tilpas(f);
            kvist::ScriptetSvarer svarer;
            svarer.svar(svar);
            const auto d = f.skriv(svarer);
            ASSERT_FALSE(svarer.beskeder().isEmpty());
            // Only the first message is compared, so a case stays valid if the writer has more to
            // say after the answer No.
            EXPECT_TRUE(svarer.beskeder().first().contains(QString::fromUtf8(t.besked)))
                << svarer.beskeder().first().toStdString();
            if (t.spoergsmaal) {
                EXPECT_TRUE(svarer.beskeder().first().endsWith("\r\rØnsker du at afbryde?"));
                EXPECT_EQ(d.has_value(), svar == kvist::IDNO);
            } else {
                EXPECT_FALSE(d.has_value());
            }
        }
    }
}

// How the customer is identified by EAN and CVR number, and what goes into the missing-data list.
TEST(OioUblWriter, CustomerIdentifiersAndMissingData) {
    // Endpoint and party ID prefer different numbers: with both known, the endpoint takes the EAN
    // and the ID takes the CVR with DK in front. In the last row both numbers are too short; each
    // place then falls back on the other number, a document is still written, and both are listed
    // as missing.
    const struct {
        const char* ean;
        const char* cvr;
        const char* endepunkt;
        const char* endepunktSkema;
        const char* id;
        const char* idSkema;
        bool mangler;
    } tilfaelde[] = {
        {"", "87654321", "DK87654321", "DK:CVR", "DK87654321", "DK:CVR", false},
        {"5798000000001", "", "5798000000001", "GLN", "5798000000001", "GLN", false},
        {"5798000000001", "87654321", "5798000000001", "GLN", "DK87654321", "DK:CVR", false},
        {"579800", "8765", "DK8765", "DK:CVR", "579800", "GLN", true},
    };
    const QString ubl = QStringLiteral("OIOUBL");
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.ean);
        OioFixtur f;
        f.kunde(QLatin1String(t.ean), QLatin1String(t.cvr));
        const OioUblDokument d = f.skriv();
        const QDomDocument dok = oioDom(d.xml);
        const QString kunde = QStringLiteral("AccountingCustomerParty/Party/");
        EXPECT_EQ(kvist::GetXmlPathValue(dok, kunde + "EndpointID", ubl), t.endepunkt);
        EXPECT_EQ(kvist::GetXmlPathValue(dok, kunde + "EndpointID/@schemeID", ubl), t.endepunktSkema);
        EXPECT_EQ(kvist::GetXmlPathValue(dok, kunde + "PartyIdentification/ID", ubl), t.id);
        EXPECT_EQ(kvist::GetXmlPathValue(dok, kunde + "PartyIdentification/ID/@schemeID", ubl), t.idSkema);
        EXPECT_EQ(d.mangler.contains("- EAN-lokationsnr.\r- CVR-nr.\r"), t.mangler) << d.mangler.toStdString();
    }

    // No requisition number, no "Deres ref.", lines without a unit or with an unknown one, and a
    // text before the first goods line, which is left out with a warning.
    OioFixtur f;
    f.kilde.tekster[5].clear();
    f.kilde.tekster[9].clear();
    // Source lines are numbered from 1 with the text included, so the goods lines are 2, 3 and 4.
    // C62 is accepted as it stands, while the empty unit and "Stk." with a capital S end up as ZZ.
    f.kilde.linjer = kvist::SkrivKommatekst({
        oioLinje("", "Forord", "", "", "", "", "", ""),
        oioLinje("1", "Stol", "1", "", "1,00", "", "1,00", "25"),
        oioLinje("2", "Bord", "1", "C62", "1,00", "", "1,00", "25"),
        oioLinje("3", "Skab", "1", "Stk.", "1,00", "", "1,00", "25"),
    });
    kvist::ScriptetSvarer svarer;
    // The answerer is needed below, so the overload that hides it is no use here. value() throws
    // if the writer stopped, which fails the test.
    const OioUblDokument d = f.skriv(svarer).value();
    // The whole list is compared: the stray text is the only thing told to the user, while the
    // missing data goes silently into mangler.
    EXPECT_EQ(svarer.beskeder(),
              QStringList{"Varelinje 1 med teksten \"Forord \" er ikke knyttet til en vare. Tekst og noter skal "
                          "skrives i linjen EFTER en vare for at og komme med på den elektroniske faktura nr. 1043."});
    EXPECT_EQ(d.mangler, "- Rekvisitionsnr.\r- Deres ref.\r"
                         "- Enhed i varelinje nr. 2, \"gensidigt definieret\" (ZZ) bruges i stedet.\r"
                         "- Enhed i varelinje nr. 4, \"gensidigt definieret\" (ZZ) bruges i stedet.\r");
    const QDomDocument dok = oioDom(d.xml);
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "OrderReference/ID", ubl), "n/a");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "AccountingCustomerParty/Party/Contact/ID", ubl), "n/a");
    EXPECT_EQ(oioLinjeVaerdi(dok, 0, "Note"), "Stol");
    EXPECT_EQ(oioLinjeVaerdi(dok, 1, "InvoicedQuantity/@unitCode"), "C62");
    EXPECT_EQ(oioLinjeVaerdi(dok, 2, "InvoicedQuantity/@unitCode"), "ZZ");
}

// The document's totals as they are meant: TaxExclusiveAmount carries the VAT; the two rates give
// a subtotal each; an offer is an invoice without delivery and payment; a supplier with an EAN
// number uses it as its endpoint.
TEST(OioUblWriter, TotalsKindsAndSupplier) {
    const QString ubl = QStringLiteral("OIOUBL");
    OioFixtur f;
    f.valg.strafrente = 2;
    f.firma.EAN = QStringLiteral("5790000000005");
    f.kilde.tekster[1] = QStringLiteral("Lager");
    const QDomDocument dok = oioDom(f.skriv().xml);
    // The sum of the net amounts, 180 + 150 + 200. The next two values are the document's Moms and
    // Brutto, 8250 and 61250, divided by 100.
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "LegalMonetaryTotal/LineExtensionAmount", ubl), "530.00");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "LegalMonetaryTotal/TaxExclusiveAmount", ubl), "82.50");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "LegalMonetaryTotal/PayableAmount", ubl), "612.50");
    // The penalty option counts tenths of a percent, so 2 is written as 0.2.
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "PaymentTerms/PenaltySurchargePercent", ubl), "0.2");
    // The penalty period starts the day after the due date; 31 December 2026 also tests the step
    // into a new year.
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "PaymentTerms/PenaltyPeriod/StartDate", ubl), "2027-01-01");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "AccountingSupplierParty/Party/EndpointID/@schemeID", ubl), "GLN");
    // The EAN number replaces only the endpoint. The party is still identified by its CVR number.
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "AccountingSupplierParty/Party/PartyIdentification/ID", ubl), "DK12345678");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "AccountingCustomerParty/Party/PostalAddress/PostalZone", ubl), "4000");
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "AccountingSupplierParty/Party/PostalAddress/CityName", ubl),
              "København Ø");
    QStringList subtotaler;
    // The subtotals are siblings with the same name, so a path from the root could not tell them
    // apart. Each one is passed as the starting element instead, and the path begins with its own
    // name.
    for (QDomElement e = dok.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == QLatin1String("TaxTotal"))
            for (QDomElement s = e.firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
                if (s.localName() == QLatin1String("TaxSubtotal"))
                    subtotaler << kvist::GetXmlPathValue(dok, "TaxSubtotal/TaxCategory/ID", ubl, s) + u' ' +
                                      kvist::GetXmlPathValue(dok, "TaxSubtotal/TaxableAmount", ubl, s);
    // The lines are grouped by rate: 180 + 150 = 330 at 25 % and 200 at 0 %. The order matters in
    // this comparison.
    EXPECT_EQ(subtotaler, QStringList({"StandardRated 330.00", "ZeroRated 200.00"}));
    EXPECT_EQ(kvist::GetXmlPathValue(dok, "Delivery/DeliveryLocation/Address/AddressLine/Line", ubl), "Lager");

    EXPECT_EQ(kvist::GetXmlPathValue(dok, "DocumentCurrencyCode", ubl), "DKK");

    // A document in a currency of its own carries it in every amount.
    f.bilag.Valuta = QStringLiteral("EUR");
    const QByteArray euro = f.skriv().xml;
    EXPECT_EQ(kvist::GetXmlPathValue(oioDom(euro), "DocumentCurrencyCode", ubl), "EUR");
    // The base currency is still DKK, so an amount written with it instead of the document's
    // currency would show up here. The count below makes sure there are amounts to check at all.
    EXPECT_FALSE(euro.contains("currencyID=\"DKK\""));
    EXPECT_GT(euro.count("currencyID=\"EUR\""), 20);

    // The fixture still has a delivery address and a penalty rate, so it is the type alone that
    // keeps these elements out. The search below covers the whole tree, not just the root's
    // children.
    f.bilag.Type = 12;
    const QDomDocument tilbud = oioDom(f.skriv().xml);
    EXPECT_EQ(tilbud.documentElement().localName(), "Invoice");
    for (const char* mangler : {"Delivery", "PaymentMeans", "PaymentTerms"})
        EXPECT_TRUE(tilbud.documentElement()
                        .elementsByTagNameNS(kvist::UblNavnerum("CommonAggregateComponents"), QLatin1String(mangler))
                        .isEmpty())
            << mangler;

    // A discount of the whole line gives an allowance of price times quantity.
    f.bilag.Type = 0;
    // 3 x 50,00 is 150,00, the same as the discount, so nothing is left for the net price. The
    // type had to go back to 0 first, as the offer's would otherwise still apply.
    f.kilde.linjer = kvist::SkrivKommatekst({oioLinje("1", "Gave", "3", "stk.", "50,00", "150,00", "0,00", "25")});
    const QDomDocument gave = oioDom(f.skriv().xml);
    EXPECT_EQ(oioLinjeVaerdi(gave, 0, "AllowanceCharge/Amount"), "150.00");
    EXPECT_EQ(oioLinjeVaerdi(gave, 0, "Price/PriceAmount"), "0.00");
}

} // namespace

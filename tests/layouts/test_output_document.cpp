/*
 * Runs the output of business documents to the end and looks at what comes out: the PDF file and
 * its text, the arguments a mail program received, the files asked to be opened and the messages
 * shown. The base fixture replaces the process-wide output services and the mail program, and
 * restores both afterwards. Its own tests hand over ready lists of elements, so only delivery is
 * tried. The derived fixture adds a layout, labels, lines and amounts, so its tests start one step
 * earlier and also build the document.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "sets/set_properties.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/record_lists.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/document_elements.h"
#include "layouts/email_text.h"
#include "layouts/layout_folders.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "exchange/mail.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

// The program's output services pointed at a stand-in mail client (a script noting its arguments,
// one a line) and at this test's set folder, and put back afterwards.
class OutputTest : public ::testing::Test {
protected:
    // The current services are copied into m_forrige here because the body overwrites them. svarer
    // is declared before kilde, which is constructed from it.
    OutputTest() : svarer(StilleSvarer::Politik::Standardknap), kilde(svarer), m_forrige(UdskriftTjenester()) {
        m.env.writeFile("program/etiket.dat", TekstfilBytes({"Etiket_0=" + SkrivKommatekst(BilagsTekster())}));
        m.env.writeFile("data/Formularer/Testfaktura.fds", TekstfilBytes({"BilagType=0", "KolTitler=1"}));
        saet = m.env.dataFolder() + "1/";
        QDir().mkpath(saet);
        log = m.env.root() + "mail.log";
        // The redirect truncates the log, so after several mails it holds the arguments of the
        // last one. With no mail sent the file does not exist, which the tests use as proof.
        const QString program = m.env.writeFile(
            "mailklient.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log.toUtf8() + "\"\n");
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_forrigeProgram = SaetMailProgram(program);

        TUdskriftTjenester& tj = UdskriftTjenester();
        // Start from default services so that nothing set earlier in the process leaks in; then
        // put in the three that these tests need.
        tj = TUdskriftTjenester();
        // Passes on to the real SendEmail, so the argument list that the script logs is the one
        // the program builds.
        tj.SendEmail = [](const QString& emne, const QString& tekst, const QStringList& vedh, const QStringList& til,
                          BeskedSvarer& s) { return SendEmail(emne, tekst, vedh, til, s); };
        // The last parameter is ignored: the texts go to this test's set folder and to tekster,
        // the same memory that kilde points at.
        tj.GemFakturaTekster = [this](qint32 id, int art, const TFakturaTekster& t, const QString&) {
            GemFakturaTekster(id, art, t, saet, tekster);
        };
        // Notes the name instead of starting a viewer, and reports success.
        tj.AabnFil = [this](const QString& fil) {
            aabnet << fil;
            return true;
        };

        // One customer card as comma text. Field 8 is the address that mail goes to when the
        // caller gives none, and field 19 holds the same number as bilag.Konto below.
        QStringList felter(33);
        felter[0] = "5";
        felter[1] = "Hansen & Søn ApS";
        felter[8] = "kunde@example.dk";
        felter[19] = "100200";
        kort << SkrivKommatekst(felter);
        kilde.mappe = saet;
        kilde.formularMappe = m.formularer();
        // kilde gets pointers to kort and tekster, so what a test changes in them later is seen
        // without setting kilde up again.
        kilde.kortListe = &kort;
        kilde.bilagstekster = &tekster;
        job.Design = "Testfaktura";
        bilag.Id = 7;
        bilag.Fakturanr = 1043;
        bilag.Konto = 100200;
    }
    // The lambdas in the services capture this fixture, so they must be gone from the shared
    // object before it is destroyed.
    ~OutputTest() override {
        UdskriftTjenester() = m_forrige;
        SaetMailProgram(m_forrigeProgram);
    }

    // Replaces the texts of document 7, the Id of bilag, in memory only. Everything but texts 0
    // and 13 becomes empty.
    void saetTekst13(const QString& fil) {
        TFakturaTekster t;
        t[0] = "Hansen & Søn ApS";
        t[13] = fil;
        tekster.SalgsbilagTekster.setValue("7", SkrivKommatekst(QStringList(t.begin(), t.end())));
    }
    // Suits only arguments of one line: empty ones vanish and a body with line breaks falls into
    // several entries. The plain-text tests therefore read the log raw.
    QStringList mailArgumenter() const {
        return QString::fromUtf8(test::laesFil(log)).split(u'\n', Qt::SkipEmptyParts);
    }
    // Prints a freshly rendered test invoice, whatever art says; art only decides how the output
    // is treated. pdf receives the file name, and an empty email leaves the address to the
    // customer card.
    bool udskriv(int art, quint8 udskrivning, QString& pdf, const QString& email = {}) {
        job.Udskrivning = udskrivning;
        QList<TDesignElement> l = test::renderFaktura({});
        return UdskrivOpbyggetDokument(l, kilde, bilag, job, pdf, email, QString(), art);
    }

    test::LayoutMapper m;
    StilleSvarer svarer;
    TUdskriftKilde kilde;
    QStringList kort;
    BilagTekster tekster;
    TFakturaRec bilag;
    TUdData job;
    QString saet, log;
    QStringList aabnet;

private:
    TUdskriftTjenester m_forrige;
    QString m_forrigeProgram;
};

} // namespace

TEST_F(OutputTest, InvoiceAsPdfByMailGoesToTheCardsAddressAndRemembersItsFile) {
    saetTekst13(QString());
    QString pdf;
    ASSERT_TRUE(udskriv(uaFaktura, UdPdfEmail, pdf));
    EXPECT_EQ(pdf, m.env.dataFolder() + "Brugerdata/Faktura 1043.pdf");
    EXPECT_TRUE(QFileInfo(pdf).isFile());
    EXPECT_EQ(mailArgumenter(), (QStringList{"--utf8", "--subject", "Faktura, fakturanr. 1043", "--body",
                                             "Vedhæftet PDF", "--attach", pdf, "kunde@example.dk"}));
    // Text 13 now names the file, in memory and in the set's text file.
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(7, 0, saet, tekster, t));
    EXPECT_EQ(t[13], pdf);
    // Storing the file name must leave the other texts of the document as they were.
    EXPECT_EQ(t[0], "Hansen & Søn ApS");
    EXPECT_TRUE(aabnet.isEmpty());
    EXPECT_TRUE(svarer.beskeder().isEmpty());

    // A given address wins, and the setting opens the file afterwards.
    RegIni().writeBool("Start", "AabnPDF_Email", true);
    ASSERT_TRUE(udskriv(uaFaktura, UdPdfEmail, pdf, "bogholder@example.dk"));
    EXPECT_EQ(mailArgumenter().last(), "bogholder@example.dk");
    // A single entry for two mails: the first ran before the setting was turned on.
    EXPECT_EQ(aabnet, QStringList{pdf});
}

TEST_F(OutputTest, ReminderAttachesTheOriginalInvoiceOnlyWhenAllowedAndInsideThePdfFolder) {
    const QString brugerdata = m.env.dataFolder() + "Brugerdata/";
    // Lies in the folder where the program puts its own PDF files, which is what permits attaching
    // it.
    const QString original = m.env.writeFile("data/Brugerdata/Faktura 1043.pdf", "%PDF-1.4\n");
    saetTekst13(original);
    QString pdf;
    ASSERT_TRUE(udskriv(uaPaamindelse, UdPdfEmail, pdf));
    EXPECT_EQ(pdf, brugerdata + "Påmindelse.pdf");
    // The first five entries are --utf8, --subject, the subject, --body and a body of one line;
    // mid(5) leaves the attachments and the recipient.
    EXPECT_EQ(mailArgumenter().mid(5), (QStringList{"--attach", pdf, "--attach", original, "kunde@example.dk"}));
    // The reminder's text 13 still names the original invoice.
    TFakturaTekster t;
    ASSERT_TRUE(HentFakturaTekster(7, 0, saet, tekster, t));
    EXPECT_EQ(t[13], original);

    RegIni().writeBool("Start", "ReminderOriginalPDF", false);
    ASSERT_TRUE(udskriv(uaPaamindelse, UdPdfEmail, pdf));
    EXPECT_EQ(mailArgumenter().mid(5), (QStringList{"--attach", pdf, "kunde@example.dk"}));
    // Must be on again, or the next case would pass because of the setting and not because of the
    // path.
    RegIni().writeBool("Start", "ReminderOriginalPDF", true);

    // A stored path outside the PDF folder is never attached.
    const QString fremmed = m.env.writeFile("andet/hemmelig.pdf", "%PDF-1.4\n");
    saetTekst13(fremmed);
    ASSERT_TRUE(udskriv(uaPaamindelse, UdPdfEmail, pdf));
    EXPECT_EQ(mailArgumenter().mid(5), (QStringList{"--attach", pdf, "kunde@example.dk"}));
    // Messages add up over the three reminders, so a count of one also shows that the first two
    // were silent.
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(svarer.beskeder()[0], "Filen \"" + fremmed + "\" ligger ikke i PDF-mappen \"" + brugerdata +
                                        "\" og vedhæftes derfor ikke e-mailen.");
}

TEST_F(OutputTest, PdfFileOpensOnlyWhenTheSettingSaysSoAndPrinterNeedsAPrinter) {
    QString pdf;
    ASSERT_TRUE(udskriv(uaFaktura, UdPdfFil, pdf));
    EXPECT_TRUE(QFileInfo(pdf).isFile());
    EXPECT_TRUE(aabnet.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(log)); // no mail
    RegIni().writeBool("Start", "AabnPDF", true);
    ASSERT_TRUE(udskriv(uaFaktura, UdPdfFil, pdf));
    EXPECT_EQ(aabnet, QStringList{pdf});

    // pdf still holds the name from the run above; a refused printout has to clear it.
    EXPECT_FALSE(udskriv(uaFaktura, UdPrinter, pdf));
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_EQ(svarer.beskeder(), QStringList{"Der er ingen printer valgt. Vælg en printer, og prøv igen."});
}

TEST_F(OutputTest, PlainTextBodyListsTheElementsTopDownLeftFirst) {
    QList<TDesignElement> l;
    TDesignElement g;
    g.Klasse = 2;
    // This element carries a setting, not text, and must leave no trace in the body.
    g.Kode = KodeGentagDesign;
    g.Y = -2;
    l << g;
    // The elements are added out of order on purpose. By position the two at Y 60 come first, X 40
    // before X 500, then the line at 240 and the table at 250.
    TDesignElement tabel = test::renderTekstElement(7, 40, 250, {"Varenr.  Tekst", "1001  Kaffe", "1002  Te"});
    l << tabel;
    l << test::renderTekstElement(6, 500, 60, {"Fakturanr. 1043"});
    l << test::renderTekstElement(6, 40, 60, {"Hansen & Søn ApS", "Vejen 1", "8000 Aarhus C"});
    TDesignElement streg;
    streg.Klasse = 4;
    streg.Y = 240;
    l << streg;
    const QString sep = "\r\n \r\n";
    const QString rule = QString(70, u'-') + "\r\n";
    // A separator precedes each text block and ends the body, but none stands between the rule and
    // the table under it.
    EXPECT_EQ(DokumentTekstKrop(l), sep + "Hansen & Søn ApS\r\nVejen 1\r\n8000 Aarhus C\r\n" + sep +
                                        "Fakturanr. 1043\r\n" + sep + rule + "Varenr.  Tekst\r\n1001  Kaffe\r\n1002  Te\r\n" +
                                        sep);

    // Without an address the message goes to the mail client with no recipient: the body is its
    // last argument.
    ASSERT_TRUE(MailDokumentTekst(l, bilag, QString(), "FAKTURA 1043", svarer));
    const QString raa = QString::fromUtf8(test::laesFil(log));
    EXPECT_TRUE(raa.startsWith("--utf8\n--subject\nFAKTURA 1043\n--body\n" + sep)) << raa.toStdString();
    // The last line feed comes from the script's printf. An empty recipient passed as an argument
    // would have added one more and failed this check.
    EXPECT_TRUE(raa.endsWith("1002  Te\r\n" + sep + "\n")) << raa.toStdString();
    EXPECT_FALSE(raa.contains("--attach"));
}

// The whole path on the shipped invoice layout: the build, then the PDF file or the plain-text mail.
class StandardOutputTest : public OutputTest {
protected:
    StandardOutputTest() {
        // QFile::copy does not overwrite, so the label file written by the base fixture has to go
        // first.
        QFile::remove(m.program() + "etiket.dat");
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/std_fak"), m.formularer() + "Standardfaktura.fds");
        e.Firmanavn = "Kvist ApS";
        e.Adresse = QStringList{"Skovvej 1", "8000 Aarhus C"};
        e.Tlf = "11223344";
        // A pointer again: a test may still fill in e, as the VAT number test does with SE.
        kilde.egenskaber = &e;
        m.env.writeFile("data/1/status.dat", TekstfilBytes({"AntalPoster=0"}));
        QStringList linjer;
        // The amounts of a line agree: 2 pieces at 100,00 give 200,00, and 25 percent on top gives
        // 250,00.
        for (int i = 1; i <= n; ++i) {
            QStringList f(19);
            f[0] = QStringLiteral("V%1").arg(i);
            f[1] = QStringLiteral("Skrue nr. %1").arg(i);
            f[3] = "2";
            f[4] = "stk";
            f[5] = "100,00";
            f[7] = "50,00";
            f[8] = "200,00";
            f[9] = "250,00";
            f[10] = "25";
            linjer << SkrivKommatekst(f);
        }
        // Comma text in two levels: each line is one already, and the list of them is encoded once
        // more.
        GemFakturalinjer(7, 0, saet, SkrivKommatekst(linjer));
        TFakturaTekster t;
        t[0] = SkrivKommatekst({"Hansen A/S", "Gade 2", "8000 Aarhus C"});
        GemFakturaTekster(7, 0, t, saet, tekster);
        job.Design = "Standardfaktura";
        bilag.Dato = EncodeDate(2026, 3, 2);
        bilag.Forfald = EncodeDate(2026, 3, 16);
        // Amounts are whole hundredths: 60 lines of 5000 make 300000, printed as 3.000,00, and 60
        // of 25000 make 1500000, printed as 15.000,00.
        bilag.Moms = n * 5000;
        bilag.Brutto = n * 25000;
        bilag.Saldo = bilag.Brutto;
        bilag.Valuta = "DKK";
    }
    // Enough lines to need more than one page, which the PDF test relies on.
    static constexpr int n = 60;
    RegnskabsEgenskaber e;
};

TEST_F(StandardOutputTest, InvoiceBuiltAndWrittenAsPdfOverPagesWithTotalsLast) {
    job.Udskrivning = UdPdfFil;
    QString pdf;
    ASSERT_TRUE(UdskrivDokument(kilde, 5, bilag, job, pdf, QString(), QString(), uaFaktura))
        << svarer.beskeder().join('\n').toStdString();
    EXPECT_EQ(pdf, m.env.dataFolder() + "Brugerdata/Faktura 1043.pdf");
    const int sider = test::pdfSider(pdf);
    ASSERT_GE(sider, 2);
    const QString s1 = test::pdfTekst(pdf, 1);
    // The blank after "Skrue nr. 1" keeps it from matching number 10 and up.
    for (const char* t : {"Kvist ApS", "Hansen A/S", "Gade 2", "1043", "Skrue nr. 1 "})
        EXPECT_TRUE(s1.contains(t)) << t << "\n" << s1.toStdString();
    EXPECT_LT(s1.indexOf("Hansen A/S"), s1.indexOf("Skrue nr. 1 "));
    EXPECT_TRUE(s1.contains("Fortsættes side... 2")) << s1.toStdString();
    const QString alt = test::pdfTekst(pdf);
    // Starting at -1 makes a missing first row fail too, since indexOf then gives -1 and the
    // comparison is strict.
    qsizetype forrige = -1;
    for (int i = 1; i <= n; ++i) {
        const qsizetype p = alt.indexOf(QStringLiteral("Skrue nr. %1 ").arg(i));
        ASSERT_GT(p, forrige) << i;
        forrige = p;
    }
    const QString sidste = test::pdfTekst(pdf, sider);
    EXPECT_TRUE(sidste.contains("15.000,00")) << sidste.toStdString();
    EXPECT_TRUE(sidste.contains("3.000,00"));
    EXPECT_GT(sidste.indexOf("15.000,00"), sidste.indexOf(QStringLiteral("Skrue nr. %1 ").arg(n)));
    // Starts as a failure, so a call that leaves it untouched cannot pass for exit code 0.
    int kode = -1;
    test::renderVaerktoej("qpdf", {"--check", pdf}, &kode);
    EXPECT_EQ(kode, 0);
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join('\n').toStdString();
}

// A Danish invoice names the seller's CVR number, and an EU customer's VAT number where the
// document has one; the company labels stand apart from their values.
TEST_F(StandardOutputTest, InvoicePdfCarriesBothVatNumbersAndSpacedCompanyLabels) {
    e.SE = "12345678";
    kilde.brugerfeltTitler = {"", "Rekvisitionsnr.", "Deres ref.", "CVR-nr.", "EAN-lokationsnr.", ""};
    TFakturaTekster t;
    t[0] = SkrivKommatekst({"Hansen GmbH", "Hauptstr. 2", "20095 Hamburg"});
    t[10] = "DE123456789";
    // Replaces the texts saved by the fixture, in the set folder as well as in memory.
    GemFakturaTekster(7, 0, t, saet, tekster);
    job.Udskrivning = UdPdfFil;
    QString pdf;
    ASSERT_TRUE(UdskrivDokument(kilde, 5, bilag, job, pdf, QString(), QString(), uaFaktura))
        << svarer.beskeder().join('\n').toStdString();
    const QString s1 = test::pdfTekst(pdf, 1);
    // The two numbers differ in their label: the seller's has no colon, while the customer's takes
    // the user field title and gets one.
    for (const char* tekst : {"CVR-nr. 12345678", "CVR-nr.: DE123456789", "Telefon 11223344"})
        EXPECT_TRUE(s1.contains(tekst)) << tekst << "\n" << s1.toStdString();
    EXPECT_FALSE(s1.contains("Telefon11223344"));
}

// A user field the layout places prints its caption also while the document leaves it empty.
TEST_F(StandardOutputTest, AnEmptyUserFieldPrintsItsCaption) {
    // The fixture saved text 0 alone, so text 10, which filled this field in the test above, is
    // empty here.
    kilde.brugerfeltTitler = {"", "Rekvisitionsnr.", "Deres ref.", "CVR-nr.", "EAN-lokationsnr.", ""};
    job.Udskrivning = UdPdfFil;
    QString pdf;
    ASSERT_TRUE(UdskrivDokument(kilde, 5, bilag, job, pdf, QString(), QString(), uaFaktura))
        << svarer.beskeder().join('\n').toStdString();
    const QString s1 = test::pdfTekst(pdf, 1);
    // The seller's own number is labelled "CVR-nr. ", without a colon.
    EXPECT_TRUE(s1.contains(QStringLiteral("CVR-nr.:"))) << s1.toStdString();
}

TEST_F(StandardOutputTest, InvoiceAsPlainTextMailHasTheUpperCaseTitleAsSubject) {
    ASSERT_TRUE(SendDokumentSomTekst(kilde, bilag, job, "kunde@example.dk", uaFaktura, QString()))
        << svarer.beskeder().join('\n').toStdString();
    const QString raa = QString::fromUtf8(test::laesFil(log));
    EXPECT_TRUE(raa.startsWith("--utf8\n--subject\nFAKTURA 1043\n--body\n")) << raa.toStdString();
    EXPECT_TRUE(raa.endsWith("\nkunde@example.dk\n"));
    // Skips the 7 characters of "--body" and its line feed, so the order checks below cannot hit
    // the subject.
    const QString krop = raa.mid(raa.indexOf("--body\n") + 7);
    EXPECT_TRUE(krop.contains("Hansen A/S\r\nGade 2\r\n8000 Aarhus C\r\n\r\n \r\n")) << krop.toStdString();
    EXPECT_LT(krop.indexOf("Hansen A/S"), krop.indexOf("Skrue nr. 1 "));
    EXPECT_TRUE(krop.contains(QString(70, u'-')));
    EXPECT_FALSE(raa.contains("--attach"));

    // A layout that cannot be read stops before anything is sent.
    QFile::remove(log);
    job.Design = "Findes ikke";
    EXPECT_FALSE(SendDokumentSomTekst(kilde, bilag, job, "kunde@example.dk", uaFaktura, QString()));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_FALSE(svarer.beskeder().isEmpty());
}

} // namespace kvist

// Printing through a real print queue, as a user prints: the test command starts a print system of
// its own with one queue whose printer writes each job as a PDF file (KVIST_TESTPRINTER names the
// queue, KVIST_TESTPRINTER_UD its folder). The main window prints on that queue through its own
// printer: an invoice, a reminder and a customer statement through their layouts, a label sheet,
// the chart list, a report from the report window and the account cards. Each PDF that arrives is
// read back (its figures, page numbers and repeated heads) and checked; the queue's paper trays
// are listed, the copies asked for arrive, and a stopped or missing queue is told, not skipped.
// A program of its own: what the print system lists stays in the process (Qt's print support),
// so no other test shares a process with a queue that is there.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <cups/cups.h>

#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "cases_calendar/forms/frm_kal.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/forms/frm_designer.h"
#include "layouts/render.h"
#include "ledger/debkred_postings.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/printer_setup.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_debkreddata.h"
#include "reports/forms/frm_kolonne_bredder.h"
#include "reports/forms/frm_rapport.h"
#include "reports/forms/frm_uddlg.h"
#include "reports/forms/frm_udskriv_kontokort.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/aged_lists.h"
#include "reports/results_balance.h"
#include "reports/vat_return.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

QString koeNavn() {
    return qEnvironmentVariable("KVIST_TESTPRINTER");
}
QString koeMappe() {
    return qEnvironmentVariable("KVIST_TESTPRINTER_UD");
}
QString koeServer() {
    return qEnvironmentVariable("KVIST_TESTPRINTER_SERVER");
}

QString vaerktoej(const QString& program, const QStringList& args, int* kode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (kode) *kode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// The jobs of the queue that are not done yet.
int aktiveJob(const QString& koe) {
    cups_job_t* job = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &job, koe.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, job);
    return n;
}

// An attribute of the queue's newest job as the print system keeps it ("job-name", "copies",
// "media-source"); empty when it has none.
QString sidsteJobAttribut(const QString& koe, const char* navn) {
    cups_job_t* job = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &job, koe.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int id = 0;
    for (int i = 0; i < n; ++i)
        id = std::max(id, job[i].id);
    cupsFreeJobs(n, job);
    if (id == 0) return {};
    ipp_t* forespoergsel = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(forespoergsel, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(forespoergsel, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* svar = cupsDoRequest(CUPS_HTTP_DEFAULT, forespoergsel, "/");
    QString vaerdi;
    if (ipp_attribute_t* a = svar ? ippFindAttribute(svar, navn, IPP_TAG_ZERO) : nullptr) {
        if (ippGetValueTag(a) == IPP_TAG_INTEGER) vaerdi = QString::number(ippGetInteger(a, 0));
        else vaerdi = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    ippDelete(svar);
    return vaerdi;
}

// One PDF that arrived from the queue: its text page by page, its page count and qpdf's verdict.
struct TUdskrevet {
    QString fil;
    QStringList sider;
    bool qpdfOk = false;
    QString alt() const { return sider.join(QLatin1Char('\f')); }
};

class PrintkoeTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        if (koeNavn().isEmpty() || koeMappe().isEmpty() || koeServer().isEmpty())
            GTEST_SKIP() << "no test print queue: scripts/test sets KVIST_TESTPRINTER, KVIST_TESTPRINTER_UD and "
                            "KVIST_TESTPRINTER_SERVER";
        // One case at a time on the queue: the shards of the test program run side by side, and each
        // case reads the files that arrive as its own.
        m_laas = std::make_unique<QLockFile>(koeMappe() + QStringLiteral("/koe.lock"));
        m_laas->setStaleLockTime(0);
        ASSERT_TRUE(m_laas->tryLock(300000)) << "the test print queue stayed busy";
        // The program's printer as the test found it, before the test's scheduler is reached.
        m_formatFoer = ProgramPrinter().outputFormat();
        m_navnFoer = ProgramPrinter().printerName();
        // The program and the print system's tools talk to the test's scheduler.
        m_forrigeServer = qgetenv("CUPS_SERVER");
        m_harForrigeServer = qEnvironmentVariableIsSet("CUPS_SERVER");
        qputenv("CUPS_SERVER", koeServer().toUtf8());
        cupsSetServer(koeServer().toUtf8().constData());
        HovedvindueTest::SetUp();
        m_startet = true;
        m_gemt = ProgramPrinterValg();
        setNowForTests(EncodeDate(2025, 6, 16) + EncodeTime(10, 0, 0));
        // Invoice 1001 to the customer, posted on the debtors' account with its counter-entry and
        // in the customer's own records; due a month ago.
        TPosteringsListe hovedbog;
        TPostering p;
        p.Dato = EncodeDate(2025, 5, 2);
        p.Id = 1;
        p.Bilagsnr = 1001;
        p.setTekst(QStringLiteral("F1001"));
        p.Konto = 55200;
        p.Beloeb = 125000;
        p.Nr = 1;
        hovedbog.push_back(p);
        p.Konto = 11100;
        p.Beloeb = -125000;
        p.Nr = 2;
        hovedbog.push_back(p);
        for (const TPostering& e : ekstraPoster())
            hovedbog.push_back(e);
        m_mappe = lavRegnskab(QStringLiteral("Printfirma"), hovedbog);
        p.Konto = 100123;
        p.Beloeb = 125000;
        TilfoejDebKredPosteringer(m_mappe, {p});
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {2, "Vejen 1"}, {3, "8000"}, {4, "Aarhus C"},
                                       {KfDebGruppe, "Kunder"}, {KfDebitornr, "100123"}, {KfDebitor, "1"},
                                       {23, "1.250,00"}})});
        TFakturaRec r;
        r.Fakturanr = 1001;
        r.Id = 1;
        r.Konto = 100123;
        r.Dato = EncodeDate(2025, 5, 2);
        r.Forfald = EncodeDate(2025, 5, 16);
        r.Brutto = r.Saldo = fakturaSaldo();
        r.Moms = 25000;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        SkrivFakturafil(FakturafilNavn(m_mappe, 0), {r});
        QStringList linje(19);
        linje[0] = QStringLiteral("V1");
        linje[1] = QStringLiteral("Skruer");
        linje[3] = QStringLiteral("4");
        linje[8] = QStringLiteral("1000,00");
        GemFakturalinjer(1, 0, m_mappe, SkrivKommatekst({SkrivKommatekst(linje)}));
        SkrivTekstfil(m_mappe + QStringLiteral("etiketliste.dat"), {QStringLiteral("1")});
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        VaelgPrinter(koeNavn());
        ProgramPrinter().setCopyCount(1);
        m_foer = QDir(koeMappe()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    void TearDown() override {
        if (!m_startet) return;
        vaerktoej(QStringLiteral("cupsenable"), {koeNavn()});
        lukUdenAtGemme();
        ProgramPrinterValg() = m_gemt;
        // The program's printer as it was (on a machine without printers: none).
        QPrinter& printer = ProgramPrinter();
        printer.setCopyCount(1);
        printer.setOutputFormat(m_formatFoer);
        printer.setPrinterName(m_navnFoer);
        if (m_formatFoer != QPrinter::NativeFormat) printer.setOutputFileName(QString());
        HovedvindueTest::TearDown();
        if (m_harForrigeServer) qputenv("CUPS_SERVER", m_forrigeServer);
        else qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
        m_laas->unlock();
    }

    // The PDF files the queue has written since the last look, once its jobs are done (a minute at
    // most); read back with pdftotext and checked with qpdf.
    std::vector<TUdskrevet> nyeUdskrifter(int forventet) {
        QStringList nye;
        const bool faerdig = QTest::qWaitFor(
            [&] {
                nye.clear();
                for (const QString& f : QDir(koeMappe()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
                    if (!m_foer.contains(f)) nye << f;
                return nye.size() >= forventet && aktiveJob(koeNavn()) == 0;
            },
            60000);
        EXPECT_TRUE(faerdig) << "the queue gave " << nye.size() << " of " << forventet << " files";
        std::vector<TUdskrevet> ud;
        for (const QString& f : nye) {
            m_foer << f;
            TUdskrevet u;
            u.fil = koeMappe() + QLatin1Char('/') + f;
            u.sider = vaerktoej(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), u.fil, QStringLiteral("-")})
                          .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            int kode = -1;
            vaerktoej(QStringLiteral("qpdf"), {QStringLiteral("--check"), u.fil}, &kode);
            u.qpdfOk = kode == 0;
            ud.push_back(u);
        }
        return ud;
    }
    // Exactly one new PDF (an empty one when none came).
    TUdskrevet enUdskrift() {
        std::vector<TUdskrevet> ud = nyeUdskrifter(1);
        EXPECT_EQ(ud.size(), 1u);
        return ud.empty() ? TUdskrevet() : ud.front();
    }

    // Prints report art from the report window, as its print button does, through the width dialog.
    TUdskrevet udskrivRapport(int art) {
        bool udskrevet = false;
        test::ModalSvarer s([&](QWidget* modal) {
            if (auto* d = qobject_cast<TfrmKolonneBredder*>(modal)) {
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
                udskrevet = true;
            } else if (auto* r = qobject_cast<TfrmRapport*>(modal)) {
                if (udskrevet) QTimer::singleShot(0, r, [r] { r->close(); });
            } else {
                ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
                modal->close();
            }
        });
        window->VisRapport(art, true, -1);
        EXPECT_TRUE(udskrevet) << art;
        return enUdskrift();
    }

    // Answers the print dialog of the layouts with the queue chosen, copies as given.
    static void udDlgOK(TfrmUdDlg* d, int kopier = 1) {
        d->updKopier->setValue(kopier);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    }

    // What a case adds to the set: postings after the invoice's, and the invoice's balance.
    virtual TPosteringsListe ekstraPoster() const { return {}; }
    virtual qint64 fakturaSaldo() const { return 125000; }

    QAction* handling(const char* navn) { return window->findChild<QAction*>(QString::fromLatin1(navn)); }
    void udfoer(const char* navn) {
        QAction* a = handling(navn);
        ASSERT_NE(a, nullptr) << navn;
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 3000)) << navn;
        a->trigger();
    }

    QString m_mappe;
    QStringList m_foer;
    TPrinterValg m_gemt;
    QPrinter::OutputFormat m_formatFoer = QPrinter::PdfFormat;
    QString m_navnFoer;
    QByteArray m_forrigeServer;
    bool m_harForrigeServer = false;
    bool m_startet = false;
    std::unique_ptr<QLockFile> m_laas;
};

} // namespace

// The documents: the invoice in two copies and the reminder from the documents page, the
// statement from the card page, and the label list on its sheet.
TEST_F(PrintkoeTest, DocumentsReachTheQueueThroughTheirLayouts) {
    QStringList beskeder, dialoger;
    const auto svar = [&](QWidget* modal, int kopier) {
        if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
            dialoger << d->windowTitle();
            udDlgOK(d, kopier);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            beskeder << box->text();
            box->accept();
        } else if (auto* v = qobject_cast<TfrmDebKredData*>(modal)) {
            QTimer::singleShot(0, v, [v] {
                v->findChild<QAction*>(QStringLiteral("actUdskriv"))->trigger();
                v->close();
            });
        } else {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
        }
    };

    // The invoice, two copies: each copy is the whole invoice.
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 5);
    QTreeView* bilag = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bilag->model()->rowCount() == 1; }, 3000));
    bilag->setFocus();
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    {
        test::ModalSvarer s([&](QWidget* m) { svar(m, 2); });
        udfoer("actUdskriv");
    }
    const TUdskrevet faktura = enUdskrift();
    EXPECT_TRUE(faktura.qpdfOk) << qPrintable(faktura.fil);
    ASSERT_EQ(faktura.sider.size() % 2, 0) << qPrintable(faktura.alt());
    ASSERT_GE(faktura.sider.size(), 2);
    const qsizetype halv = faktura.sider.size() / 2;
    for (qsizetype i = 0; i < halv; ++i)
        EXPECT_EQ(faktura.sider.at(i), faktura.sider.at(i + halv)) << "copy 2 differs on page " << i + 1;
    EXPECT_TRUE(faktura.alt().contains(QStringLiteral("Fakturanr. 1001"))) << qPrintable(faktura.alt());
    EXPECT_TRUE(faktura.alt().contains(QStringLiteral("Skruer"))) << qPrintable(faktura.alt());
    EXPECT_TRUE(faktura.alt().contains(QStringLiteral("1.000,00"))) << qPrintable(faktura.alt());
    EXPECT_EQ(sidsteJobAttribut(koeNavn(), "copies"), QStringLiteral("2"));
    EXPECT_TRUE(sidsteJobAttribut(koeNavn(), "job-name").startsWith(QStringLiteral("Kvistborg - ")));

    // The first reminder of the overdue invoice.
    {
        test::ModalSvarer s([&](QWidget* m) { svar(m, 1); });
        udfoer("actRykker1");
    }
    const TUdskrevet rykker = enUdskrift();
    EXPECT_TRUE(rykker.qpdfOk);
    EXPECT_TRUE(rykker.alt().contains(QStringLiteral("1001"))) << qPrintable(rykker.alt());
    EXPECT_TRUE(rykker.alt().contains(QStringLiteral("1.250,00"))) << qPrintable(rykker.alt());
    EXPECT_NE(window->regnskab().Salgsbilag.at(0).Rykker1, 0); // marked as sent once printed

    // The customer's statement, printed from its window on the card page.
    window->VisSide(4, true);
    ASSERT_TRUE(test::VentPaaLister(window.get()));
    QTreeView* kort = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return kort->model()->rowCount() == 1; }, 3000));
    kort->setFocus();
    QTest::keyClick(kort, Qt::Key_Home);
    ASSERT_TRUE(kort->currentIndex().isValid());
    {
        test::ModalSvarer s([&](QWidget* m) { svar(m, 1); });
        udfoer("actKontoudtog");
    }
    const TUdskrevet udtog = enUdskrift();
    EXPECT_TRUE(udtog.qpdfOk);
    EXPECT_TRUE(udtog.alt().contains(QStringLiteral("1001"))) << qPrintable(udtog.alt());
    EXPECT_TRUE(udtog.alt().contains(QStringLiteral("1.250,00"))) << qPrintable(udtog.alt());

    // The label list on the standard label sheet.
    {
        test::ModalSvarer s([&](QWidget* m) { svar(m, 1); });
        udfoer("actUdskrivEtiketter");
    }
    const TUdskrevet etiketter = enUdskrift();
    EXPECT_TRUE(etiketter.qpdfOk);
    EXPECT_TRUE(etiketter.alt().contains(QStringLiteral("Kunde A/S"))) << qPrintable(etiketter.alt());
    EXPECT_TRUE(etiketter.alt().contains(QStringLiteral("8000 Aarhus C"))) << qPrintable(etiketter.alt());
    EXPECT_TRUE(beskeder.isEmpty()) << qPrintable(beskeder.join(u'|'));
}

// A layout's positions count from the paper's edge also on the queue's printer, whose page layout
// starts its painter at the margins of the paper's printable area: a black square placed at
// 10 mm / 10 mm, printed as an invoice from the documents page, has its first ink there.
TEST_F(PrintkoeTest, APlaceInALayoutIsMeasuredFromThePapersEdge) {
    QImage sort(96, 96, QImage::Format_RGB32);
    sort.fill(Qt::black);
    ASSERT_TRUE(sort.save(globals().FormularMappe + QStringLiteral("sort.png")));
    SkrivTekstfil(globals().FormularMappe + QStringLiteral("Punkt.fds"),
                  {QStringLiteral("Papir=A4"), QStringLiteral("Retning=0"), QStringLiteral("Felter=Grafik"), QStringLiteral("GrafikX=10"),
                   QStringLiteral("GrafikY=10"), QStringLiteral("Grafik=sort.png")});
    RegIni().writeString(QStringLiteral("Start"), QStringLiteral("Std_Fak"), QStringLiteral("Punkt"));

    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 5);
    QTreeView* bilag = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bilag->model()->rowCount() == 1; }, 3000));
    bilag->setFocus();
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QString design;
    {
        test::ModalSvarer s([&](QWidget* modal) {
            if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
                design = d->cmbDesign->currentText();
                udDlgOK(d);
            } else {
                ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
                modal->close();
            }
        });
        udfoer("actUdskriv");
    }
    EXPECT_EQ(design, QStringLiteral("Punkt"));
    const TUdskrevet u = enUdskrift();
    ASSERT_TRUE(u.qpdfOk) << qPrintable(u.fil);

    // The first page at 254 pixels to the inch: ten pixels a millimetre.
    QTemporaryDir tmp;
    const QString billede = tmp.path() + QStringLiteral("/side");
    vaerktoej(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), QStringLiteral("-singlefile"), u.fil, billede});
    const QImage side(billede + QStringLiteral(".pgm"));
    ASSERT_FALSE(side.isNull());
    int venstre = side.width(), top = side.height(), hoejre = -1;
    for (int y = 0; y < side.height(); ++y)
        for (int x = 0; x < side.width(); ++x)
            if (qGray(side.pixel(x, y)) < 128) {
                venstre = std::min(venstre, x);
                top = std::min(top, y);
                hoejre = std::max(hoejre, x);
            }
    ASSERT_GE(hoejre, 0) << "no ink on the page";
    EXPECT_NEAR(venstre / 10.0, 10.0, 0.5);
    EXPECT_NEAR(top / 10.0, 10.0, 0.5);
    // 96 pixels of 96 to the inch.
    EXPECT_NEAR((hoejre - venstre + 1) / 10.0, 25.4, 0.5);
}

// The fixed-pitch printouts: the chart list over several pages, the balance from the report
// window and the account cards of a range.
TEST_F(PrintkoeTest, ListsAndReportsReachTheQueueWithPageNumbersAndHeads) {
    QStringList beskeder;
    bool udskrevet = false;
    test::ModalSvarer s([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(modal)) {
            EXPECT_EQ(d->cmbPrinter->currentText(), koeNavn());
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
            udskrevet = true;
        } else if (auto* r = qobject_cast<TfrmRapport*>(modal)) {
            // Closed once its printout has gone.
            if (udskrevet) QTimer::singleShot(0, r, [r] { r->close(); });
        } else if (auto* k = qobject_cast<TfrmUdskrivKontokort*>(modal)) {
            k->dtpFra->setDate(QDate(2025, 1, 1));
            k->dtpTil->setDate(QDate(2025, 12, 31));
            k->txtFraKonto->setText(QStringLiteral("11100"));
            k->txtTilKonto->setText(QStringLiteral("55200"));
            k->chkNySide->setChecked(true);
            QTest::mouseClick(k->btnUdskriv, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            beskeder << box->text();
            box->accept();
        } else {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
        }
    });

    // The chart list, wider than a portrait page, on landscape paper as the column-width dialog
    // advises: every page numbered, the column heads on each.
    RegIni().writeInteger(QStringLiteral("Udskriv"), QStringLiteral("Papirretning"), 1);
    window->VisSide(2, true);
    ASSERT_TRUE(test::VentPaaLister(window.get()));
    udfoer("actUdskriv");
    const TUdskrevet kontoplan = enUdskrift();
    EXPECT_TRUE(kontoplan.qpdfOk);
    ASSERT_GE(kontoplan.sider.size(), 2) << qPrintable(kontoplan.alt());
    for (qsizetype i = 0; i < kontoplan.sider.size(); ++i) {
        EXPECT_TRUE(kontoplan.sider.at(i).contains(QStringLiteral("Side %1").arg(i + 1))) << qPrintable(kontoplan.sider.at(i));
        EXPECT_TRUE(kontoplan.sider.at(i).contains(QStringLiteral("KONTOPLAN"))) << i;
    }
    EXPECT_TRUE(kontoplan.alt().contains(QStringLiteral("55200"))) << qPrintable(kontoplan.alt());
    RegIni().writeInteger(QStringLiteral("Udskriv"), QStringLiteral("Papirretning"), 0);

    // The results and balance, printed as the report window opens.
    udskrevet = false;
    window->VisRapport(ArtResultatOgBalance, true, -1);
    ASSERT_TRUE(udskrevet);
    const TUdskrevet balance = enUdskrift();
    EXPECT_TRUE(balance.qpdfOk);
    EXPECT_TRUE(balance.alt().contains(QStringLiteral("Side 1"))) << qPrintable(balance.alt());
    EXPECT_TRUE(balance.alt().contains(QStringLiteral("RESULTAT OG BALANCE"))) << qPrintable(balance.alt());
    EXPECT_TRUE(balance.alt().contains(QStringLiteral("1.250,00"))) << qPrintable(balance.alt());

    // The account cards from 11100 to 55200, each card a job of its own.
    udfoer("actKontokortFraTil");
    const std::vector<TUdskrevet> kort = nyeUdskrifter(2);
    ASSERT_EQ(kort.size(), 2u) << qPrintable(s.vist.join(u'|'));
    for (const TUdskrevet& k : kort) {
        EXPECT_TRUE(k.qpdfOk);
        EXPECT_TRUE(k.alt().contains(QStringLiteral("KONTOKORT"))) << qPrintable(k.alt());
        EXPECT_TRUE(k.alt().contains(QStringLiteral("1.250,00"))) << qPrintable(k.alt());
        EXPECT_TRUE(k.alt().contains(QStringLiteral("Side 1"))) << qPrintable(k.alt());
    }
    EXPECT_TRUE(kort.at(0).alt().contains(QStringLiteral("11100"))) << qPrintable(kort.at(0).alt());
    EXPECT_TRUE(kort.at(1).alt().contains(QStringLiteral("55200"))) << qPrintable(kort.at(1).alt());
    EXPECT_TRUE(beskeder.isEmpty()) << qPrintable(beskeder.join(u'|'));
}

// The calendar's check list arrives under its own heads: the bar's caption, the date and time and
// "***", and its items, as a job named "Husk!".
TEST_F(PrintkoeTest, TheCalendarsCheckListArrivesUnderItsHeads) {
    window->findChild<QAction*>(QStringLiteral("actKalender"))->trigger();
    TfrmKal* kal = window->Kalendervindue();
    ASSERT_NE(kal, nullptr);
    kal->lstHusk->addItem(QStringLiteral("Ring til revisor"));
    kal->lstHusk->addItem(QStringLiteral("Bestil papir"));
    ScriptetSvarer besked;
    InstalleretSvarer installeret(besked);
    kal->findChild<QAction*>(QStringLiteral("actUdskrivHuskepunkter"))->trigger();
    const TUdskrevet husk = enUdskrift();
    EXPECT_TRUE(husk.qpdfOk);
    for (const char* tekst : {"Husk!", "***", "Ring til revisor", "Bestil papir", "Side 1"})
        EXPECT_TRUE(husk.alt().contains(QLatin1String(tekst))) << tekst << ": " << qPrintable(husk.alt());
    // The heads in their order, the date and time in the program's form between them.
    EXPECT_TRUE(husk.alt().contains(QRegularExpression(QStringLiteral("Husk!\\s+\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\s+\\*\\*\\*"))))
        << qPrintable(husk.alt());
    EXPECT_EQ(sidsteJobAttribut(koeNavn(), "job-name"), QStringLiteral("Kvistborg - Husk!"));
    EXPECT_TRUE(besked.spurgt().empty());
    kal->close();
}

// With no printer chosen a printout goes where the print system sends it (its default printer, or
// with none marked its first queue): the column-width dialog shows that printer in "Printer:", and
// the chart list at its default widths arrives on a portrait page whole, its page number and its
// last column "Niveau" included.
TEST_F(PrintkoeTest, TheWidthDialogShowsThePrinterThePrintoutGoesTo) {
    VaelgPrinter(QString());
    QString vistPrinter;
    bool vist = false;
    test::ModalSvarer s([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(modal)) {
            vistPrinter = d->cmbPrinter->currentText();
            vist = true;
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
        }
    });
    window->VisSide(2, true);
    ASSERT_TRUE(test::VentPaaLister(window.get()));
    udfoer("actUdskriv");
    ASSERT_TRUE(vist);
    EXPECT_EQ(vistPrinter, koeNavn());
    const TUdskrevet kontoplan = enUdskrift();
    EXPECT_TRUE(kontoplan.qpdfOk);
    ASSERT_FALSE(kontoplan.sider.isEmpty());
    EXPECT_TRUE(kontoplan.sider.at(0).contains(QStringLiteral("Side 1"))) << qPrintable(kontoplan.sider.at(0));
    EXPECT_TRUE(kontoplan.sider.at(0).contains(QStringLiteral("Niveau"))) << qPrintable(kontoplan.sider.at(0));
}

// The queue's paper trays, a tray chosen for a job, a queue that is stopped and one that does not
// exist: the last two are told and print nothing.
// A layout opened in the designer takes its printer and bin as the properties dialog would: a bin
// the printer does not offer is not saved again, one it offers stays, and a printer that is not
// installed gives way to the program's current one (the queue) without a bin.
TEST_F(PrintkoeTest, ALayoutOpenedKeepsOnlyABinItsPrinterOffers) {
    QTemporaryDir mappe;
    ASSERT_TRUE(mappe.isValid());
    const QString fil = mappe.filePath(QStringLiteral("bakke.fds"));
    struct Tilfaelde {
        QString printer;
        const char* bakke;
        const char* gemtBakke; // "": no Tray line
    };
    const Tilfaelde tilfaelde[] = {
        {koeNavn(), "9", ""},
        {koeNavn(), "2", "Tray=2"},
        {QStringLiteral("Ikke-installeret"), "2", ""},
    };
    TfrmDesigner d(TDesignerTilstand::Formular);
    for (const Tilfaelde& t : tilfaelde) {
        SkrivTekstfil(fil, {QStringLiteral("PrinterName=") + t.printer, QStringLiteral("Tray=") + QLatin1String(t.bakke)});
        ASSERT_TRUE(d.AabnDesign(fil));
        ASSERT_TRUE(d.GemDesign());
        const QStringList gemt = LaesTekstfilEllerTom(fil);
        const QString sag = t.printer + QLatin1Char(' ') + QLatin1String(t.bakke);
        EXPECT_TRUE(gemt.contains(QStringLiteral("PrinterName=") + koeNavn())) << qPrintable(sag + ": " + gemt.join(' '));
        const QStringList bakker = gemt.filter(QRegularExpression(QStringLiteral("^Tray=")));
        EXPECT_EQ(bakker.join(' '), QLatin1String(t.gemtBakke)) << qPrintable(sag);
    }
}

TEST_F(PrintkoeTest, TraysOfTheQueueAndAStoppedOrMissingQueueIsTold) {
    // The print system names the queue's trays by their keywords.
    EXPECT_EQ(ListTrays(koeNavn()), (QStringList{QStringLiteral("tray-1 : Code= 1"), QStringLiteral("tray-2 : Code= 2")}));
    QStringList liste;
    ListTrays(liste);
    EXPECT_EQ(liste.size(), 2);

    TUdskrift u;
    u.Hoved = {QStringLiteral("PRØVE")};
    u.Linjer = {QStringLiteral("Linje 1"), QStringLiteral("I alt  1.250,00")};
    ScriptetSvarer besked;
    InstalleretSvarer installeret(besked);
    SetTray(2);
    UdskrivLinjer(window.get(), u, QStringLiteral("Prøve"));
    const TUdskrevet proeve = enUdskrift();
    EXPECT_TRUE(proeve.alt().contains(QStringLiteral("Side 1"))) << qPrintable(proeve.alt());
    EXPECT_TRUE(proeve.alt().contains(QStringLiteral("1.250,00"))) << qPrintable(proeve.alt());
    EXPECT_TRUE(besked.spurgt().empty());
    EXPECT_EQ(sidsteJobAttribut(koeNavn(), "job-name"), QStringLiteral("Kvistborg - Prøve"));
    EXPECT_EQ(sidsteJobAttribut(koeNavn(), "media-source"), PrinterBakker(koeNavn()).value(1).first);
    EXPECT_FALSE(PrinterBakker(koeNavn()).value(1).first.isEmpty());

    vaerktoej(QStringLiteral("cupsdisable"), {koeNavn()});
    UdskrivLinjer(window.get(), u, QStringLiteral("Prøve"));
    // The layouts' print dialog and the document output refuse it the same way.
    EXPECT_THROW(OpsaetPrinter(0, 9, 1, QFont(), QStringLiteral("Faktura")), KvistError);
    ASSERT_TRUE(bool(UdskriftTjenester().Printer));
    EXPECT_THROW(UdskriftTjenester().Printer(), KvistError);
    VaelgPrinter(QStringLiteral("KvistFindesIkke"));
    UdskrivLinjer(window.get(), u, QStringLiteral("Prøve"));
    ASSERT_EQ(besked.spurgt().size(), 2u);
    EXPECT_EQ(besked.spurgt()[0].tekst, QStringLiteral("Kunne ikke initialisere printer\n\nPrinteren \"%1\" er standset.").arg(koeNavn()));
    EXPECT_EQ(besked.spurgt()[1].tekst, QStringLiteral("Kunne ikke initialisere printer\n\nPrinteren \"KvistFindesIkke\" findes ikke."));
    vaerktoej(QStringLiteral("cupsenable"), {koeNavn()});
    EXPECT_TRUE(QDir(koeMappe()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size() == m_foer.size());
}

namespace {

// The set with figures as wide as the program prints: sales VAT of 10.001.355,02 on the sales VAT
// account, a sale whose VAT is given as 999.999.999,99 beside a small VAT-free one, purchase VAT of
// 1.234.567,89, and an invoice of 10.001.355,02 that is due.
class BredeTalPrintkoeTest : public PrintkoeTest {
protected:
    TPosteringsListe ekstraPoster() const override {
        const auto post = [](qint32 konto, qint64 beloeb, qint64 moms, quint32 nr) {
            TPostering p;
            p.Dato = EncodeDate(2025, 5, 20);
            p.Id = 2;
            p.Bilagsnr = 1002;
            p.setTekst(QStringLiteral("Stort salg"));
            p.Konto = konto;
            p.Beloeb = beloeb;
            p.Moms = moms;
            p.Nr = nr;
            return p;
        };
        return {post(55200, 5000677510, 0, 3), post(11100, -4000542008, -99999999999, 4),
                post(66100, -1000135502, 0, 5), post(66200, 123456789, 0, 6), post(55200, -123456789, 0, 7),
                post(55200, 1250000, 0, 8), post(11600, -1000000, -250000, 9), post(66100, -250000, 0, 10)};
    }
    qint64 fakturaSaldo() const override { return 1000135502; }

};

// Where each right-aligned figure ends in the printed line: the figures of one column end at the
// same place, whatever their width.
qsizetype slutAf(const QString& linje, const QString& tal) {
    const qsizetype i = linje.indexOf(tal);
    return i < 0 ? -1 : i + tal.size();
}

// Where the first rule of the page ends.
qsizetype reglensSlut(const QString& side) {
    for (const QString& l : side.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QString(8, QChar(0x2014)))) return slutAf(l, l.trimmed());
    return -1;
}

QString linjeMed(const QString& side, const QString& tekst) {
    for (const QString& l : side.split(QLatin1Char('\n')))
        if (l.contains(tekst)) return l;
    return {};
}

} // namespace

// Figures wider than their columns in the VAT return, the VAT list, the aged debtor list and the
// account cards, printed through the queue and read back with pdftotext: each figure is printed
// whole, and its column widened for the whole printout, so the figures of a column and the rule
// under them end where the column ends, and the columns after them stay in line.
TEST_F(BredeTalPrintkoeTest, FiguresWiderThanTheirColumnsWidenThemForTheWholePrintout) {
    // The VAT return: the sales VAT in the credit column, the purchase VAT in the debit column, the
    // duty total under both.
    const TUdskrevet moms = udskrivRapport(ArtMomsangivelse);
    EXPECT_TRUE(moms.qpdfOk);
    const QString salgsmoms = linjeMed(moms.alt(), QStringLiteral("Salgsmoms"));
    const QString koebsmoms = linjeMed(moms.alt(), QStringLiteral("Købsmoms"));
    const QString ialt = linjeMed(moms.alt(), QStringLiteral("Afgiftsbeløb i alt"));
    EXPECT_TRUE(salgsmoms.contains(QStringLiteral(" 10.003.855"))) << qPrintable(moms.alt());
    EXPECT_TRUE(koebsmoms.contains(QStringLiteral(" 1.234.567"))) << qPrintable(moms.alt());
    EXPECT_TRUE(ialt.contains(QStringLiteral(" 8.769.288"))) << qPrintable(moms.alt());
    const qsizetype kredit = slutAf(salgsmoms, QStringLiteral("10.003.855"));
    EXPECT_NEAR(slutAf(ialt, QStringLiteral("8.769.288")), kredit, 1) << qPrintable(moms.alt());
    EXPECT_LT(slutAf(koebsmoms, QStringLiteral("1.234.567")), kredit - 10) << qPrintable(moms.alt());
    const QString momsTitler = linjeMed(moms.alt(), QStringLiteral("Kontonr."));
    EXPECT_LE(slutAf(momsTitler, QStringLiteral("Kredit")), kredit) << qPrintable(moms.alt());

    // The VAT list: the sale's VAT of 999.999.999,99 in the credit column, the small one and the
    // total under it, the column as wide as the total.
    const TUdskrevet momsliste = udskrivRapport(ArtMomsspecifikation);
    const QString salg = linjeMed(momsliste.alt(), QStringLiteral("Salg af varer"));
    const QString momsfrit = linjeMed(momsliste.alt(), QStringLiteral("Momsfrit salg"));
    const QString listeIalt = linjeMed(momsliste.alt(), QStringLiteral("I alt"));
    EXPECT_TRUE(salg.contains(QStringLiteral(" 999.999.999,99"))) << qPrintable(momsliste.alt());
    const qsizetype listeKredit = slutAf(salg, QStringLiteral("999.999.999,99"));
    EXPECT_NEAR(slutAf(momsfrit, QStringLiteral("2.500,00")), listeKredit, 1) << qPrintable(momsliste.alt());
    EXPECT_NEAR(slutAf(listeIalt, QStringLiteral(" 1.000.002.499,99")), listeKredit, 1) << qPrintable(momsliste.alt());
    EXPECT_NEAR(reglensSlut(momsliste.alt()), listeKredit, 1) << qPrintable(momsliste.alt());

    // The aged debtor list: the due invoice in its interval and in the total, the totals line
    // under the rows.
    const TUdskrevet alder = udskrivRapport(ArtDebitorAlder);
    const QString kunde = linjeMed(alder.alt(), QStringLiteral("Kunde A/S"));
    const QString alderIalt = linjeMed(alder.alt(), QStringLiteral("I alt"));
    EXPECT_EQ(kunde.count(QStringLiteral("10.001.355,02")), 2) << qPrintable(alder.alt());
    EXPECT_EQ(alderIalt.count(QStringLiteral("10.001.355,02")), 2) << qPrintable(alder.alt());
    // (pdftotext places a character a column either way now and then.)
    EXPECT_NEAR(kunde.indexOf(QStringLiteral("10.001.355,02")), alderIalt.indexOf(QStringLiteral("10.001.355,02")), 1)
        << qPrintable(alder.alt());
    // The rules are as wide as the rows: the total ends where they end.
    EXPECT_NEAR(slutAf(kunde, kunde.trimmed()), reglensSlut(alder.alt()), 1) << qPrintable(alder.alt());
    EXPECT_GT(linjeMed(alder.alt(), QStringLiteral("Total")).indexOf(QStringLiteral("Total")),
              slutAf(kunde, kunde.trimmed()) - 15)
        << qPrintable(alder.alt());

    // The account cards of the VAT accounts: the balance of -10.001.355,02 in the balance column,
    // the serial after it in its own.
    test::ModalSvarer s([&](QWidget* modal) {
        if (auto* k = qobject_cast<TfrmUdskrivKontokort*>(modal)) {
            k->dtpFra->setDate(QDate(2025, 1, 1));
            k->dtpTil->setDate(QDate(2025, 12, 31));
            k->txtFraKonto->setText(QStringLiteral("66100"));
            k->txtTilKonto->setText(QStringLiteral("66100"));
            QTest::mouseClick(k->btnUdskriv, Qt::LeftButton);
        } else {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
        }
    });
    udfoer("actKontokortFraTil");
    const TUdskrevet kort = enUdskrift();
    const QString post = linjeMed(kort.alt(), QStringLiteral("Stort salg"));
    const QString titler = linjeMed(kort.alt(), QStringLiteral("Bruttobeløb"));
    EXPECT_TRUE(post.simplified().contains(QStringLiteral("10.001.355,02 -10.001.355,02 5"))) << qPrintable(kort.alt());
    // The card is printed whole: the period at the right of the account line, the page number.
    EXPECT_TRUE(kort.alt().contains(QStringLiteral("31-12-2025\n"))) << qPrintable(kort.alt());
    EXPECT_TRUE(kort.alt().contains(QStringLiteral("Side 1"))) << qPrintable(kort.alt());
    // The balance under "Saldo", the serial 5 under "Nr." (centred, the odd blank after it).
    const qsizetype nr = slutAf(post, QStringLiteral(" 5")) - slutAf(titler, QStringLiteral("Nr."));
    EXPECT_TRUE(nr >= -1 && nr <= 2) << qPrintable(kort.alt());
    const qsizetype saldo = post.lastIndexOf(QStringLiteral("-10.001.355,02")) + 14;
    EXPECT_GT(titler.indexOf(QStringLiteral("Saldo")), saldo - 14) << qPrintable(kort.alt());
    EXPECT_LT(slutAf(titler, QStringLiteral("Saldo")), saldo + 1) << qPrintable(kort.alt());
}

// Results and balance with the budget columns at their default widths, portrait paper chosen:
// wider than a portrait A4 page, it is turned to landscape and arrives from the queue with
// "Side 1" and its last column whole (the print system may keep the sheet upright and turn the
// page's content, which pdftotext reads as it lies).
TEST_F(PrintkoeTest, TheBudgetReportAtItsDefaultWidthsArrivesWhole) {
    RegIni().writeInteger(QStringLiteral("Udskriv"), QStringLiteral("Papirretning"), 0);
    const TUdskrevet budget = udskrivRapport(ArtResultatOgBalanceBudget);
    EXPECT_TRUE(budget.qpdfOk);
    ASSERT_FALSE(budget.sider.isEmpty());
    const QString side = budget.sider.at(0);
    EXPECT_TRUE(side.contains(QStringLiteral("Side 1\n"))) << qPrintable(side);
    EXPECT_TRUE(side.contains(QStringLiteral("RESULTAT OG BALANCE"))) << qPrintable(side);
    // The line of the column titles ends in the last column's title, "%" after "Budget ÅR".
    const QString titler = linjeMed(side, QStringLiteral("Budget ÅR"));
    EXPECT_TRUE(titler.trimmed().endsWith(QLatin1Char('%'))) << qPrintable(side);
}

} // namespace kvist

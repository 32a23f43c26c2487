// Document output in the real main window, as a user runs it: "1. rykker..." over three marked
// invoices, sent as PDF by e-mail through a mail client that fails for one of them. Each reminder
// is written as a PDF holding its invoice number; only the invoices whose mail went are marked.
// Then the document editor's OK with "Bogfør" on a fresh set with the shipped layouts: the invoice
// typed with the keyboard is printed (on a PDF printer) and mailed as a PDF; a refused posting
// prints and sends nothing.
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstring>

#include "cards_items/card_file.h"
#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "layouts/render.h"
#include "platform/reg_ini.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "sets/set_properties.h"
#include "exchange/mail.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "layouts/forms/frm_designer.h"
#include "ledger/forms/frm_fakturaer.h"
#include "reports/forms/frm_debkreddata.h"
#include "reports/forms/frm_uddlg.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

class BilagsudskriftVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Rykkerfirma"));
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {KfDebGruppe, "Kunder"},
                                       {KfDebitornr, "100123"}, {KfDebitor, "1"}, {8, "kunde@eksempel.dk"}})});
        for (qint32 i = 1; i <= 3; ++i) {
            TFakturaRec r;
            r.Fakturanr = 1000 + i;
            r.Id = i;
            r.Type = 0;
            r.Konto = 100123;
            r.Dato = Today() - 40;
            r.Forfald = m_forfald;
            r.Brutto = r.Saldo = 125000;
            r.Moms = 25000;
            r.Kurs = 100;
            r.Valuta = QStringLiteral("DKK");
            m_salg.push_back(r);
        }
        SkrivFakturafil(FakturafilNavn(m_mappe, 0), m_salg);
        m_pdf = env.root() + QStringLiteral("pdf/");
        QDir().mkpath(m_pdf);
        RegIni().writeString("Start", "PDFMappe", m_pdf);
        // A mail client that notes its arguments and refuses the second reminder's attachment.
        m_log = env.root() + "mail.log";
        const QString program = env.writeFile(
            "mailklient.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + m_log.toUtf8() +
                                 "\"\nfor a in \"$@\"; do case \"$a\" in *_1.pdf) exit 1;; esac; done\nexit 0\n");
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_forrigeMail = SaetMailProgram(program);
        startMedSaet1();
    }
    void TearDown() override {
        SaetMailProgram(m_forrigeMail);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwFaktura")); }

    static QString pdfTekst(const QString& fil) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString m_mappe, m_pdf, m_log, m_forrigeMail;
    const double m_forfald = Today() - 20;
    TFakturaListe m_salg;
};

} // namespace

TEST_F(BilagsudskriftVindueTest, DunningRunMarksOnlyTheRemindersThatWereSent) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 3; }, 3000));
    liste()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QAction* rykker = handling("actRykker1");
    ASSERT_NE(rykker, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rykker->isEnabled() && rykker->isVisible(); }, 2000));
    EXPECT_EQ(rykker->text(), QStringLiteral("1. rykker..."));

    QtBeskedSvarer boksene;
    InstalleretSvarer installeret(boksene);
    QStringList beskeder, dialoger;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
            dialoger << d->windowTitle() << d->cmbDesign->currentText();
            QTest::mouseClick(d->chkEmail, Qt::LeftButton, {}, QPoint(6, (d->chkEmail)->height() / 2));
            QTest::mouseClick(d->optPDF, Qt::LeftButton, {}, QPoint(6, (d->optPDF)->height() / 2));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            beskeder << box->text();
            box->accept();
            return;
        }
        ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
        modal->close();
    });
    rykker->trigger();

    ASSERT_EQ(dialoger.size(), 2);
    EXPECT_EQ(dialoger[0], QStringLiteral("Udskriv 1. rykker"));
    EXPECT_FALSE(dialoger[1].isEmpty());
    ASSERT_EQ(beskeder.size(), 1) << beskeder.join('|').toStdString();
    EXPECT_TRUE(beskeder[0].startsWith(QStringLiteral("E-mailen blev ikke afsendt."))) << beskeder[0].toStdString();

    // Three PDFs, each with its invoice's number, in the order of the list.
    const QStringList filer{m_pdf + "1. rykker.pdf", m_pdf + "1. rykker_1.pdf", m_pdf + "1. rykker_2.pdf"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QFile::exists(filer[i])) << filer[i].toStdString();
        EXPECT_TRUE(pdfTekst(filer[i]).contains(QString::number(1001 + i))) << i;
    }
    const QString log = QString::fromUtf8(test::laesFil(m_log));
    EXPECT_EQ(log.count(QStringLiteral("kunde@eksempel.dk")), 3);

    // Only the reminders that went are marked, in memory and in the file.
    const quint8 dage = quint8(std::lround(Today() - m_forfald));
    const TFakturaListe& salg = window->regnskab().Salgsbilag;
    ASSERT_EQ(salg.size(), 3u);
    EXPECT_EQ(salg[0].Rykker1, dage);
    EXPECT_EQ(salg[1].Rykker1, 0);
    EXPECT_EQ(salg[2].Rykker1, dage);
    TFakturaListe paaDisk;
    LaesFakturafil(FakturafilNavn(m_mappe, 0), paaDisk);
    ASSERT_EQ(paaDisk.size(), 3u);
    EXPECT_EQ(paaDisk[1].Rykker1, 0);
    EXPECT_EQ(paaDisk[2].Rykker1, dage);
}

// "Betalingsfrist på rykkere" ("RykkerDage"): the print dialog of a reminder run offers today plus
// that many days as the payment date (10 when nothing is set); Cancel makes nothing.
TEST_F(BilagsudskriftVindueTest, TheRemindersPaymentDateFollowsTheSetting) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 3; }, 3000));
    liste()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QAction* rykker = handling("actRykker1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rykker->isEnabled() && rykker->isVisible(); }, 2000));
    for (const int dage : {0, 25}) {
        if (dage > 0) RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("RykkerDage"), dage);
        QList<QDate> datoer;
        test::ModalSvarer svar([&](QWidget* modal) {
            if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
                datoer << d->dtpBetDato->date();
                QTest::mouseClick(d->btnAnnuller, Qt::LeftButton);
                return;
            }
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
        });
        rykker->trigger();
        ASSERT_EQ(datoer.size(), 1) << dage;
        EXPECT_EQ(datoer[0], SerialToQDate(Today() + (dage > 0 ? dage : 10))) << dage;
    }
    EXPECT_TRUE(QDir(m_pdf).entryList(QDir::Files).isEmpty());
    for (const TFakturaRec& r : window->regnskab().Salgsbilag)
        EXPECT_EQ(r.Rykker1, 0);
}

// "Lav PDF..." of invoice 1001 with the shipped FI-card invoice: the customer's VAT number (user
// field 4) under the settings' caption, and the code line of the set's +71 card with the set's
// choices (debtor number, creditor number) as the layout names none of its own.
TEST_F(BilagsudskriftVindueTest, TheFiCardInvoiceCarriesTheCaptionedVatNumberAndTheSetsAccount) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TFakturaTekster t;
    t[0] = SkrivKommatekst({QStringLiteral("Kunde A/S")});
    t[10] = QStringLiteral("11223346");
    GemFakturaTekster(1, 0, t, m_mappe, window->regnskab().Bilagstekster);
    RegnskabsEgenskaber& e = window->regnskab().Egenskaber;
    e.Giroart = QStringLiteral("+71");
    e.IDCifre = QStringLiteral("15");
    e.Giro = QStringLiteral("1234567");
    e.Krednr = QStringLiteral("87654321");
    e.BetId = 1;   // "Debitornr."
    e.BetKonto = 1; // "Kreditornr."

    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 3; }, 3000));
    liste()->setFocus();
    QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, liste()->visualRect(liste()->model()->index(0, 0)).center());
    QtBeskedSvarer boksene;
    InstalleretSvarer installeret(boksene);
    QStringList beskeder;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
            d->cmbDesign->setCurrentText(QStringLiteral("Standardfaktura m. fi-kort"));
            EXPECT_EQ(d->cmbDesign->currentText(), QStringLiteral("Standardfaktura m. fi-kort"));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) beskeder << box->text();
        modal->close();
    });
    QAction* pdf = handling("actLavPDF");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdf->isEnabled(); }, 2000));
    pdf->trigger();
    const QStringList filer = QDir(m_pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(filer.size(), 1) << beskeder.join('|').toStdString() << svar.vist.join('|').toStdString();
    const QString tekst = pdfTekst(m_pdf + filer[0]);
    EXPECT_TRUE(tekst.contains(QStringLiteral("CVR-nr.: 11223346"))) << tekst.toStdString();
    QString kodelinje = tekst;
    kodelinje.remove(u' ');
    // The payment ID is the debtor's (card) number 1 with its check digit.
    EXPECT_TRUE(kodelinje.contains(QStringLiteral("+71<000000000000018+87654321<"))) << tekst.toStdString();
    EXPECT_TRUE(beskeder.isEmpty()) << beskeder.join('|').toStdString();
}

// The designer's "Udskriv" on a saved design, opened from the main window. An invoice design: the
// note, then the document picker over the designer with the set's documents; the one picked goes
// through the print dialog to the printer with that design. A statement design: the debtor picker
// over the designer, then the picked customer's account view on its statement.
TEST_F(BilagsudskriftVindueTest, TheDesignersSamplePrintPicksTheDocumentInTheDesigner) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString printerFil = env.root() + QStringLiteral("printer.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printerFil);
    const std::function<TUdskriftPrinter()> forrigePrinter = UdskriftTjenester().Printer;
    UdskriftTjenester().Printer = [&printer]() -> TUdskriftPrinter { return {&printer}; };
    QString aabn;
    const TfrmDesigner::FilDialogFn forrigeDialog =
        TfrmDesigner::SaetFilDialog([&](QWidget*, bool, const QString&, const QString&) { return aabn; });

    for (const char* design : {"Standardfaktura.fds", "Standardkontoudtog.fds"}) {
        SCOPED_TRACE(design);
        aabn = globals().FormularMappe + QString::fromLatin1(design);
        ASSERT_TRUE(QFile::exists(aabn));
        QtBeskedSvarer boksene;
        InstalleretSvarer installeret(boksene);
        QPointer<QWidget> designer;
        QStringList beskeder;
        bool startet = false, faerdig = false;
        quint32 udtogKort = 0;
        int udtogVisning = -1;
        test::ModalSvarer svar([&](QWidget* modal) {
            if (modal->inherits("kvist::TfrmDesigner")) {
                if (startet) return;
                startet = true;
                designer = modal;
                QTimer::singleShot(0, modal, [&, modal] {
                    modal->findChild<QAction*>(QStringLiteral("actAabn"))->trigger();
                    modal->findChild<QAction*>(QStringLiteral("actUdskriv"))->trigger();
                    faerdig = true;
                    QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                });
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                beskeder << box->text();
                box->accept();
                return;
            }
            if (auto* v = qobject_cast<TfrmFakturaer*>(modal)) {
                EXPECT_EQ(v->parentWidget(), designer.data());
                ASSERT_EQ(v->lwDeb->topLevelItemCount(), 3);
                for (int i = 0; i < 3; ++i)
                    if (v->lwDeb->topLevelItem(i)->text(0) == QStringLiteral("1002"))
                        v->lwDeb->setCurrentItem(v->lwDeb->topLevelItem(i));
                QTest::mouseClick(v->btnOK, Qt::LeftButton);
                return;
            }
            if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
                EXPECT_EQ(d->Design, QStringLiteral("Standardfaktura"));
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
                return;
            }
            if (auto* k = qobject_cast<TfrmDebKred*>(modal)) {
                EXPECT_EQ(k->parentWidget(), designer.data());
                k->lwKort->setCurrentIndex(k->lwKort->model()->index(0, 0));
                QTest::mouseClick(k->btnOK, Qt::LeftButton);
                return;
            }
            if (auto* v = qobject_cast<TfrmDebKredData*>(modal)) {
                udtogKort = v->KortNr;
                udtogVisning = v->VisningsArt;
                QMetaObject::invokeMethod(v, "reject", Qt::QueuedConnection);
                return;
            }
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
        });
        handling("actDesigner")->trigger();
        ASSERT_TRUE(faerdig);
        if (QString::fromLatin1(design) == QLatin1String("Standardfaktura.fds")) {
            EXPECT_TRUE(svar.vist.contains(QStringLiteral("kvist::TfrmFakturaer"))) << svar.vist.join('|').toStdString();
            ASSERT_EQ(beskeder.size(), 1) << beskeder.join('|').toStdString();
            EXPECT_TRUE(beskeder[0].startsWith(QStringLiteral("Vælg et bilag, som Kvistborg kan hente oplysninger")));
            ASSERT_TRUE(QFile::exists(printerFil));
            const QString tekst = pdfTekst(printerFil);
            EXPECT_TRUE(tekst.contains(QStringLiteral("Fakturanr. 1002"))) << tekst.toStdString();
        } else {
            EXPECT_TRUE(svar.vist.contains(QStringLiteral("kvist::TfrmDebKred"))) << svar.vist.join('|').toStdString();
            EXPECT_EQ(udtogKort, 1u);
            EXPECT_EQ(udtogVisning, 1);
            EXPECT_TRUE(beskeder.isEmpty()) << beskeder.join('|').toStdString();
        }
    }
    TfrmDesigner::SaetFilDialog(forrigeDialog);
    UdskriftTjenester().Printer = forrigePrinter;
}

namespace {

// A fresh set with a customer (with a mail address) and two items; the program prints on a PDF
// printer; the mail client notes its arguments.
class EditorUdskriftTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 3, 10) + EncodeTime(10, 0, 0));
        m_mappe = lavRegnskab(QStringLiteral("Fakturafirma"));
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {2, "Vejen 1"}, {KfDebGruppe, "Kunder"},
                                       {KfDebitornr, "100123"}, {KfDebitor, "1"}, {8, "kunde@eksempel.dk"},
                                       {23, m_debitorsaldo}, {25, "0,00"}})});
        SkrivTekstfil(m_mappe + QStringLiteral("varer.dat"),
                      {test::Varepost({{0, "V1"}, {1, "Skrue"}, {2, "stk."}, {3, "99,99"}, {4, "11100"},
                                       {5, "40,00"}, {6, "40,00"}, {7, "13100"}, {15, "10"}, {16, "0"}, {17, "0"},
                                       {31, m_lagerflag}}),
                       test::Varepost({{0, "V2"}, {1, QStringLiteral("Møtrik")}, {2, "stk."}, {3, "33,33"},
                                       {4, "11100"}, {5, "10,00"}, {6, "10,00"}, {7, "13100"}, {15, "10"},
                                       {16, "0"}, {17, "0"}})});
        m_pdf = env.root() + QStringLiteral("pdf/");
        QDir().mkpath(m_pdf);
        RegIni().writeString("Start", "PDFMappe", m_pdf);
        m_log = env.root() + "mail.log";
        const QString program = env.writeFile(
            "mailklient.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + m_log.toUtf8() + "\"\nexit 0\n");
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_forrigeMail = SaetMailProgram(program);
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The printer is a PDF file.
        m_printerFil = env.root() + QStringLiteral("printer.pdf");
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_printerFil);
        m_forrigePrinter = UdskriftTjenester().Printer;
        UdskriftTjenester().Printer = [this]() -> TUdskriftPrinter { return {m_printer.get()}; };
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
    }
    void TearDown() override {
        UdskriftTjenester().Printer = m_forrigePrinter;
        SaetMailProgram(m_forrigeMail);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // The widget with the focus; after a message box the editor is made the active window again,
    // as a user's click on it does, and its focused field goes on.
    static QWidget* fokus() {
        if (QWidget* w = QApplication::focusWidget()) return w;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return nullptr;
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        return QApplication::focusWidget() ? QApplication::focusWidget() : modal->focusWidget();
    }
    static void tast(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* w = fokus();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, m);
    }
    static void skriv(const QString& tekst) {
        QWidget* w = fokus();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, tekst);
    }
    // One line from the item column: item number, quantity.
    static void linje(const QString& varenr, const QString& antal) {
        skriv(varenr);
        tast(Qt::Key_Return); // text
        tast(Qt::Key_Return); // account
        tast(Qt::Key_Return); // quantity
        skriv(antal);
        for (int i = 0; i < 5; ++i) // unit, price, discount, case, then the next line
            tast(Qt::Key_Return);
    }

    // Ctrl+N on the documents page; the editor gets the customer and two item lines, the boxes
    // given are ticked with their keys, and OK is pressed with Alt+O. Every message box is
    // answered with its first button; each print dialog chooses PDF when it offers it.
    void skrivFaktura(bool udskriv, bool mail, const std::function<void(TfrmFaktura&)>& foerOK = {}) {
        QtBeskedSvarer boksene;
        InstalleretSvarer installeret(boksene);
        bool faerdig = false, udfyldt = false;
        test::ModalSvarer svar([&](QWidget* modal) {
            if (auto* f = qobject_cast<TfrmFaktura*>(modal)) {
                // Filled once: the editor comes back to the front after each message.
                if (udfyldt) return;
                udfyldt = true;
                QTimer::singleShot(0, f, [&, f] {
                    f->activateWindow();
                    if (!QTest::qWaitForWindowActive(f)) ADD_FAILURE() << "the editor did not become active";
                    f->txtDebKred->setFocus();
                    skriv(QStringLiteral("1"));
                    tast(Qt::Key_Tab);
                    tast(Qt::Key_R, Qt::AltModifier); // "Va&rer"
                    linje(QStringLiteral("V1"), m_antalV1);
                    linje(QStringLiteral("V2"), QStringLiteral("3"));
                    m_email = f->txtEmail->text();
                    m_brutto = f->lblBrutto->text();
                    if (f->chkUdskriv->isChecked() != udskriv) tast(Qt::Key_U, Qt::AltModifier);
                    if (f->chkEmail->isChecked() != mail) tast(Qt::Key_E, Qt::AltModifier);
                    if (!f->chkBogfoer->isChecked()) tast(Qt::Key_B, Qt::AltModifier);
                    (void)QTest::qWaitFor([&] {
                        return f->chkUdskriv->isChecked() == udskriv && f->chkEmail->isChecked() == mail &&
                               f->chkBogfoer->isChecked();
                    });
                    if (foerOK) foerOK(*f);
                    QTimer::singleShot(0, f, [f] { QTest::keyClick(f, Qt::Key_O, Qt::AltModifier); });
                });
                return;
            }
            if (auto* d = qobject_cast<TfrmUdDlg*>(modal)) {
                m_dialoger << d->windowTitle();
                if (d->optPDF->isVisible() && d->optPDF->isEnabled())
                    QTest::mouseClick(d->optPDF, Qt::LeftButton, {}, QPoint(6, d->optPDF->height() / 2));
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
                return;
            }
            if (modal->objectName() == QLatin1String("frmBeskedXL")) { // the large box: "Ja"
                m_beskeder << modal->findChild<QPlainTextEdit*>(QStringLiteral("memTekst"))->toPlainText();
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                m_beskeder << box->text();
                const bool nej = std::any_of(m_nejTil.begin(), m_nejTil.end(),
                                             [&](const QString& t) { return box->text().contains(t); });
                if (auto* knap = box->findChild<QPushButton*>(nej ? QStringLiteral("btnNej") : QStringLiteral("btnJa")))
                    knap->click();
                else
                    box->accept();
                return;
            }
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className() << " " << modal->objectName().toStdString() << " \"" << modal->windowTitle().toStdString() << "\"";
            modal->close();
        });
        QTimer::singleShot(0, window.get(), [&] {
            QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
            faerdig = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return faerdig && !QApplication::activeModalWidget(); }, 30000))
            << m_beskeder.join('|').toStdString();
    }

    static QString pdfTekst(const QString& fil) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString m_mappe, m_pdf, m_log, m_forrigeMail, m_printerFil, m_email, m_brutto;
    // The customer's debtor balance and the first item's flags (third character "1": stock control).
    const char* m_debitorsaldo = "0,00";
    const char* m_lagerflag = "";
    QStringList m_nejTil; // a question holding one of these texts is answered "Nej"; every other one "Ja"
    QString m_antalV1 = QStringLiteral("2");
    QStringList m_dialoger, m_beskeder;
    std::unique_ptr<QPrinter> m_printer;
    std::function<TUdskriftPrinter()> m_forrigePrinter;
};

} // namespace

// Printed: the printer's PDF holds the invoice's number after its label, its lines and its totals.
TEST_F(EditorUdskriftTest, OKWithPostingPrintsTheInvoice) {
    skrivFaktura(true, false);
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << m_beskeder.join('|').toStdString();
    const TFakturaRec b = window->regnskab().Salgsbilag[0];
    EXPECT_GT(b.Fakturanr, 0);
    EXPECT_EQ(m_brutto, QStringLiteral("374,96"));
    ASSERT_EQ(m_dialoger, QStringList{QStringLiteral("Udskriv faktura")});
    ASSERT_TRUE(QFile::exists(m_printerFil)) << m_beskeder.join('|').toStdString();
    const QString tekst = pdfTekst(m_printerFil);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Fakturanr. %1").arg(b.Fakturanr))) << tekst.toStdString();
    for (const char* del : {"Skrue", "Møtrik", "199,98", "99,99", "Netto: ", "299,97", "74,99", "374,96"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(del))) << del << "\n" << tekst.toStdString();
    // No delivery address was given: its label stays away too.
    EXPECT_FALSE(tekst.contains(QStringLiteral("Leveringsadresse"))) << tekst.toStdString();
    EXPECT_FALSE(QFile::exists(m_log));
}

// Mailed: the second print dialog chooses PDF; the PDF lies in the PDF folder and the mail client
// got it with the customer's address.
TEST_F(EditorUdskriftTest, OKWithPostingMailsTheInvoiceAsPdf) {
    skrivFaktura(false, true);
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << m_beskeder.join('|').toStdString();
    const TFakturaRec b = window->regnskab().Salgsbilag[0];
    EXPECT_EQ(m_email, QStringLiteral("kunde@eksempel.dk"));
    ASSERT_EQ(m_dialoger.size(), 1) << m_dialoger.join('|').toStdString();
    EXPECT_EQ(m_dialoger[0], QStringLiteral("Send faktura pr. e-mail"));
    const QString pdf = m_pdf + QStringLiteral("Faktura %1.pdf").arg(b.Fakturanr);
    ASSERT_TRUE(QFile::exists(pdf)) << QDir(m_pdf).entryList().join('|').toStdString() << " "
                                    << m_beskeder.join('|').toStdString();
    EXPECT_TRUE(pdfTekst(pdf).contains(QStringLiteral("374,96")));
    const QString log = QString::fromUtf8(test::laesFil(m_log));
    EXPECT_TRUE(log.contains(QStringLiteral("kunde@eksempel.dk"))) << log.toStdString();
    EXPECT_TRUE(log.contains(pdf)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Faktura, fakturanr. %1\n").arg(b.Fakturanr))) << log.toStdString();
    EXPECT_FALSE(QFile::exists(m_printerFil));
}

// A posting the ledger refuses (the date, kept when asked, lies outside the fiscal year): nothing
// is stored, printed or sent, and the editor stays open until cancelled.
TEST_F(EditorUdskriftTest, ARefusedPostingPrintsAndSendsNothing) {
    // The refused posting, and then the typed lines let go on closing.
    m_nejTil = {QStringLiteral("Fakturaen er dateret 05-01-2027"), QStringLiteral("Ønsker du at gemme ændringerne")};
    skrivFaktura(true, true, [](TfrmFaktura& f) {
        f.dtpDato->setDate(QDate(2027, 1, 5));
        QTimer::singleShot(1500, &f, [&f] {
            if (f.isVisible()) f.btnAnnuller->click();
        });
    });
    EXPECT_TRUE(window->regnskab().Salgsbilag.empty());
    EXPECT_FALSE(QFile::exists(m_printerFil));
    EXPECT_TRUE(QDir(m_pdf).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(m_log));
    EXPECT_TRUE(m_beskeder.join('|').contains(QStringLiteral("Kvistborg bogfører ikke fakturaen.")))
        << m_beskeder.join('|').toStdString();
    EXPECT_FALSE(m_beskeder.join('|').contains(QStringLiteral("Annulleret"))) << m_beskeder.join('|').toStdString();
}

namespace {

// The customer owes 500,00 and the first item keeps stock (10 in store); the invoice asks for 12.
class EditorIndstillingTest : public EditorUdskriftTest {
protected:
    EditorIndstillingTest() {
        m_debitorsaldo = "500,00";
        m_lagerflag = "001";
        m_antalV1 = QStringLiteral("12");
    }
};

struct AdvarselSag {
    const char* navn;
    const char* noegle; // the setting turned off
};

void PrintTo(const AdvarselSag& s, std::ostream* os) {
    *os << s.navn;
}

// Each warning setting and the start of the warning it gives.
const std::pair<const char*, const char*> kAdvarsler[] = {
    {"WarnDebitorBalance", "Kunde A/S har en debitorsaldo på 500,00"},
    {"WarnStock", "Varen V1 Skrue: Der skal leveres 12 stk., men beholdningen er 10."}};

class AdvarselIndstillingTest : public EditorIndstillingTest, public ::testing::WithParamInterface<AdvarselSag> {};

} // namespace

// "Advarsel om debitorsaldo." and "Advarsel hvis mængde er større end lager.": on (the default),
// the invoice for a customer who owes money asks before it is posted, and a quantity above the
// stock is told when it is typed; turned off, the same invoice goes through without that warning
// (the other one still comes).
TEST_P(AdvarselIndstillingTest, EachWarningFollowsItsSetting) {
    const AdvarselSag sag = GetParam();
    const auto advaret = [&](const char* start) {
        for (const QString& b : m_beskeder)
            if (b.startsWith(QString::fromUtf8(start))) return true;
        return false;
    };
    RegIni().writeBool(QStringLiteral("Start"), QString::fromLatin1(sag.noegle), false);
    skrivFaktura(false, false);
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << m_beskeder.join('|').toStdString();
    for (const auto& [noegle, advarsel] : kAdvarsler)
        EXPECT_EQ(advaret(advarsel), std::strcmp(noegle, sag.noegle) != 0)
            << noegle << ": " << m_beskeder.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, AdvarselIndstillingTest,
                         ::testing::Values(AdvarselSag{"DebtorBalance", "WarnDebitorBalance"},
                                           AdvarselSag{"Stock", "WarnStock"}),
                         [](const auto& i) { return std::string(i.param.navn); });

// Both warnings at the defaults, and the six document user fields under the names the settings give
// them ("Brugerfelter", group " Bilag "): the editor labels each field by its name.
TEST_F(EditorIndstillingTest, BothWarningsByDefaultAndTheFieldsUnderTheirNames) {
    const QStringList navne{QStringLiteral("Projekt"),  QStringLiteral("Rekv. nr."), QStringLiteral("Kontakt"),
                            QStringLiteral("Moms-nr."), QStringLiteral("GLN"),       QStringLiteral("Omkostningssted")};
    for (int i = 0; i < 6; ++i)
        RegIni().writeString(QStringLiteral("Start"), QStringLiteral("FakEx%1").arg(i + 1), navne[i]);
    QStringList etiketter;
    skrivFaktura(false, false, [&](TfrmFaktura& f) {
        for (QLabel* l : f.lblEx)
            etiketter << l->text();
    });
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << m_beskeder.join('|').toStdString();
    QStringList ventet;
    for (const QString& n : navne)
        ventet << n + u':';
    EXPECT_EQ(etiketter, ventet);
    const QString alle = m_beskeder.join('|');
    EXPECT_TRUE(alle.contains(QStringLiteral("Kunde A/S har en debitorsaldo på 500,00"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("Der skal leveres 12 stk., men beholdningen er 10."))) << alle.toStdString();
}

} // namespace kvist

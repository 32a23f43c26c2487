// Document output in the real main window, as a user runs it: "1. rykker..." over three marked
// invoices, sent as PDF by e-mail through a mail client that fails for one of them. Each reminder
// is written as a PDF holding its invoice number; only the invoices whose mail went are marked.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "exchange/mail.h"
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

} // namespace kvist

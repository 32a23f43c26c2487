// The payment file and debt collection in the real main window, as a user runs them from the
// documents page: the marked invoices, the dialog answered with the keyboard, the save dialog, and
// for collection the mail client.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/dialog_svarer.h"
#include "common/export_dialog.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_betaling.h"
#include "documents/forms/frm_inkasso.h"
#include "exchange/mail.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "platform/reg_ini.h"
#include "shell/vindue_fixture.h"

namespace kvist {

namespace {

// Drives the payment run and the collection run through the real main window, from the marked rows
// to the file on disk. Each test writes its invoice file into the set folder first, then lets
// markerAlle open the set, so the window reads the invoices from disk. The dialogs are answered by
// handlers installed before the action is triggered. Afterwards the tests read the written file,
// the invoices in memory and the invoice file, which must agree. A shell script takes the place of
// the mail client and logs what it is given.
class BetalingVindueTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Betalingsfirma"));
        // The card's debtor number 100123 is the account the sales invoices use, which is how the
        // collection file can be expected to carry the name Kunde A/S.
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {KfAdresse, "Vejen 1"}, {KfDebGruppe, "Kunder"},
                                       {KfDebitornr, "100123"}, {KfDebitor, "1"}, {12, "11 22 33 44"}})});
        m_log = env.root() + "mail.log";
        // The script appends each argument on a line of its own, so a test can look for a whole
        // argument, such as the file path, as one line of the log.
        const QString program =
            env.writeFile("mailklient.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + m_log.toUtf8() + "\"\nexit 0\n");
        // Without the owner's execute bit the script could not be started as a program.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The setting outlives the fixture object, so the former program is kept here and put back
        // in TearDown.
        m_forrigeMail = SaetMailProgram(program);
    }
    void TearDown() override {
        SaetMailProgram(m_forrigeMail);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Dates are relative to today so that the day counts the tests expect stay the same whenever
    // they run: invoiced 40 days ago, due 30 days ago. The amount is in hundredths, 125000 being
    // 1250,00, and is wholly unpaid because Saldo equals Brutto.
    static TFakturaRec faktura(qint32 nr, qint32 id, quint8 type, quint32 konto) {
        TFakturaRec r;
        r.Fakturanr = nr;
        r.Id = id;
        r.KredFakNr = quint32(7000 + id);
        r.Type = type;
        r.Konto = konto;
        r.Dato = Today() - 40;
        r.Forfald = Today() - 30;
        r.Brutto = r.Saldo = 125000;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        return r;
    }

    // Opens the set on the documents page with the node chosen and every row marked.
    void markerAlle(int knude, int antal) {
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
        auto* side = qobject_cast<TBilagsside*>(window->AktuelSide());
        ASSERT_NE(side, nullptr);
        side->VaelgKnude(knude);
        QTreeView* liste = side->Liste();
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() == antal; }, 3000));
        liste->setFocus();
        // A disabled action does not react to its shortcut, so the key press waits until the
        // action is enabled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    }

    QString m_mappe, m_log, m_forrigeMail;
};

} // namespace

TEST_F(BetalingVindueTest, APaymentRunWritesTheBankFileAndMarksTheInvoices) {
    TFakturaListe koeb{faktura(11, 1, 2, 3001), faktura(12, 2, 2, 3001)};
    SkrivFakturafil(FakturafilNavn(m_mappe, 2), koeb);
    QStringList tekster;
    for (const TFakturaRec& r : koeb) {
        QStringList felter(18);
        felter[0] = SkrivKommatekst({QStringLiteral("Leverandør \"Nord\""), QStringLiteral("Havnen 2")});
        felter[8] = QStringLiteral("1234 567");
        // Each line is the invoice id, an equals sign and 18 fields as comma text. Field 0 is
        // itself comma text, so the name and address are quoted twice.
        tekster << QString::number(r.Id) + u'=' + SkrivKommatekst(felter);
    }
    SkrivTekstfil(FakturastrFilnavn(m_mappe, 2), tekster);
    markerAlle(19, 2);
    QAction* betaling = handling("actEBetaling");
    ASSERT_NE(betaling, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return betaling->isVisible() && betaling->isEnabled(); }, 2000));
    EXPECT_FALSE(handling("actInkasso")->isVisible());

    const QString fil = env.root() + QStringLiteral("Elektronisk betaling.utf");
    test::EksportDialogSvar gem(fil);
    QStringList beskeder;
    // Must exist before the trigger, which does not return until the modal dialogs are closed.
    // Message boxes are accepted and their texts kept, so an error shows up as a failed check and
    // not as a hanging test.
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmBetaling*>(modal)) {
            d->cmbBank->setFocus();
            QTest::keyClick(d->cmbBank, Qt::Key_End); // Sydbank, the last
            QTest::keyClick(d, Qt::Key_Tab);
            // Typing replaces the selection, so an account number already in the field does not
            // mix with the new one.
            d->txtKonto->selectAll();
            QTest::keyClicks(d->txtKonto, "1234-5678901");
            QTest::keyClick(d->txtKonto, Qt::Key_Return);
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
    betaling->trigger();

    EXPECT_TRUE(beskeder.isEmpty()) << beskeder.join('|').toStdString();
    ASSERT_EQ(gem.Titler, QStringList{"Elektronisk betaling"});
    EXPECT_EQ(gem.Forslag, QStringList{"Elektronisk betaling.utf"});
    const QStringList linjer = LaesTekstfil(fil);
    // One opening record, one record for each of the two invoices and one closing record.
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_TRUE(linjer[0].startsWith(QStringLiteral("\"IB000000000000\"")));
    EXPECT_TRUE(linjer[3].startsWith(QStringLiteral("\"IB999999999999\"")));
    // The closing record counts 2 payments and adds them up: 2 x 125000 = 250000, padded with
    // zeros and followed by the sign.
    EXPECT_NE(linjer[3].indexOf(QStringLiteral("\"000002\",\"0000000250000+\"")), -1);
    // The typed 1234-5678901 becomes a leading 0, the four digits 1234 and the account padded to
    // ten digits, 0005678901.
    EXPECT_NE(linjer[1].indexOf(QStringLiteral("\"012340005678901\"")), -1);
    // The supplier's quotes do not reach the file's framing.
    for (const QString& l : linjer)
        EXPECT_EQ(l.size(), 894);
    // The inner quotes are dropped, and name and address are joined by a comma and filled with
    // blanks to 32 characters.
    EXPECT_NE(linjer[1].indexOf(QStringLiteral("\"Leverandør Nord,Havnen 2        \"")), -1);
    EXPECT_EQ(RegIni().readString("Betaling", "Bank", {}), QStringLiteral("Sydbank"));
    // The account is stored under a key ending in the bank's name.
    EXPECT_EQ(RegIni().readString("Betaling", "BetalingskontoSydbank", {}), QStringLiteral("1234-5678901"));
    EXPECT_FALSE(RegIni().readString("Betaling", "DefMappe", {}).isEmpty());

    // From the day before the invoice date to today.
    for (const TFakturaRec& r : window->regnskab().Koebsbilag)
        EXPECT_EQ(r.Inkasso, 41);
    // Reading the file back shows that the mark was saved and not just set in the window.
    TFakturaListe paaDisk;
    LaesFakturafil(FakturafilNavn(m_mappe, 2), paaDisk);
    EXPECT_EQ(paaDisk, window->regnskab().Koebsbilag);
}

TEST_F(BetalingVindueTest, ACollectionRunWritesAndMailsTheFileAndMarksTheInvoices) {
    TFakturaListe salg{faktura(1001, 1, 0, 100123), faktura(1002, 2, 0, 100123)};
    SkrivFakturafil(FakturafilNavn(m_mappe, 0), salg);
    markerAlle(0, 2);
    QAction* inkasso = handling("actInkasso");
    ASSERT_NE(inkasso, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inkasso->isVisible() && inkasso->isEnabled(); }, 2000));
    EXPECT_FALSE(handling("actEBetaling")->isVisible());

    const QString fil = env.root() + QStringLiteral("Inkassofil.txt");
    test::EksportDialogSvar gem(fil);
    QStringList beskeder;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* d = qobject_cast<TfrmInkasso*>(modal)) {
            d->cmbType->setFocus();
            // One step down picks the entry after the one the dialog opens with.
            QTest::keyClick(d->cmbType, Qt::Key_Down);
            d->txtGebyr->setFocus();
            d->txtGebyr->selectAll();
            QTest::keyClicks(d->txtGebyr, "150");
            d->txtEmail->setFocus();
            QTest::keyClicks(d->txtEmail, "sag@advokat.dk");
            QTest::keyClick(d->txtEmail, Qt::Key_Return);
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
    inkasso->trigger();

    EXPECT_TRUE(beskeder.isEmpty()) << beskeder.join('|').toStdString();
    ASSERT_EQ(gem.Titler, QStringList{"Lav inkassofil"});
    const QStringList linjer = LaesTekstfil(fil);
    QStringList typer;
    for (const QString& l : linjer)
        typer << l.left(2);
    // The first two characters give the record type; the 30 record comes once for each invoice.
    EXPECT_EQ(typer, QStringList({"10", "11", "20", "21", "30", "30"}));
    EXPECT_EQ(linjer[2].mid(2, 40).trimmed(), QStringLiteral("Kunde A/S"));
    // The fee typed as 150 is written with two decimals in the 15 characters from position 55 of
    // the first invoice's record.
    EXPECT_EQ(linjer[4].mid(55, 15).trimmed(), QStringLiteral("150,00"));
    const QStringList mail = QString::fromUtf8(test::laesFil(m_log)).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(mail.contains(QStringLiteral("Inkassofil")));
    EXPECT_TRUE(mail.contains(fil));
    EXPECT_TRUE(mail.contains(QStringLiteral("sag@advokat.dk")));

    // Counted from the due date, 30 days ago, and not from the invoice date as in the payment run.
    for (const TFakturaRec& r : window->regnskab().Salgsbilag)
        EXPECT_EQ(r.Inkasso, 30);
    TFakturaListe paaDisk;
    LaesFakturafil(FakturafilNavn(m_mappe, 0), paaDisk);
    EXPECT_EQ(paaDisk, window->regnskab().Salgsbilag);
}

} // namespace kvist

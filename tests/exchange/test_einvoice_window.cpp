// A supplier's e-invoice read into a purchase order as a user does it: "Ordrer/fakturaer..." on the
// documents page, the kind "Købsordrer/-fakturaer", the ".xml" file as the source, OK.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTest>
#include <gtest/gtest.h>

#include "exchange/ubl_fixtur.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "exchange/forms/frm_import.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "shell/vindue_fixture.h"

namespace kvist {
namespace {

class KoebsfakturaVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
};

// The supplier is found by the card user field the settings caption "EAN-lokationsnr."; the
// converted file lies beside the invoice, and its five lines make one purchase order.
TEST_F(KoebsfakturaVindueTest, ASuppliersInvoiceBecomesAPurchaseOrder) {
    const QString mappe = lavRegnskab(QStringLiteral("Indkøb"));
    env.writeFile(QStringLiteral("data/1/kartotek.dat"),
                  toAnsi(test::Kortpost({{0, "5001"},
                                         {1, "Møbelhuset Lind ApS"},
                                         {11, "Leverandører"},
                                         {18, "5790000000005"},
                                         {20, "200200"},
                                         {22, "1"}}) +
                         QStringLiteral("\r\n")));
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    const QString xml = env.writeFile(QStringLiteral("lind.xml"), test::LaesUblFixtur("oioubl_koebsfaktura.xml"));

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panFaktura");

    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    int vist = -1;
    QString kilde;
    test::ModalSvarer dialog([&](QWidget* modal) {
        auto* imp = qobject_cast<TfrmImport*>(modal);
        if (!imp) return;
        imp->cmbBilagstype->setCurrentIndex(2);
        imp->VaelgKildefil(xml);
        kilde = imp->txtFil->text();
        vist = imp->VisteRaekker();
        QTest::keyClick(imp->btnOK, Qt::Key_Space);
    });
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.vist.isEmpty() && !QApplication::activeModalWidget(); }, 5000));

    EXPECT_EQ(kilde, env.root() + QStringLiteral("lind.csv"));
    EXPECT_EQ(vist, 5);
    // Setting the dialog up for the converted file counts as a change of its settings (answered No).
    EXPECT_EQ(beskeder.beskeder(), (QStringList{QStringLiteral("Ønsker du at gemme importindstillingerne?"),
                                                QStringLiteral("Kvistborg importerede 1 ordre(r).")}));
    const TFakturaListe& koeb = window->regnskab().Koebsbilag;
    ASSERT_EQ(koeb.size(), 1u);
    EXPECT_EQ(koeb[0].Konto, 200200u);
    const QStringList linjer = LeesKommatekst(HentFakturalinjer(koeb[0].Id, 2, mappe));
    ASSERT_EQ(linjer.size(), 5);
    EXPECT_EQ(HentFelt(linjer.at(0), 1), QStringLiteral("Kontorstol. Drejestol med armlæn"));
    EXPECT_EQ(HentFelt(linjer.at(0), 6), QStringLiteral("3,00"));
    EXPECT_EQ(HentFelt(linjer.at(3), 1), QStringLiteral("Afvigelse momspligtig "));
    EXPECT_EQ(HentFelt(linjer.at(4), 5), QStringLiteral("-1,25"));
    // The supplier's own number (with letters) and what is to be paid stand in the notes.
    TFakturaTekster tekster;
    ASSERT_TRUE(HentFakturaTekster(koeb[0].Id, 2, QString(), window->regnskab().Bilagstekster, tekster));
    EXPECT_TRUE(tekster[2].contains(QStringLiteral("Kreditors bilagsnr.: F-2025-17. Beløb som skal betales: 130 DKK.")))
        << tekster[2].toStdString();
}

// An invoice whose supplier no card names: the user is told and picks "Leverandør 01" among the
// creditors in the card picker; the converted file carries that card's number, and the purchase
// order is made for its creditor.
TEST_F(KoebsfakturaVindueTest, ASupplierNoCardNamesIsPickedAmongTheCreditors) {
    const QString mappe = lavRegnskab(QStringLiteral("Indkøb"));
    env.writeFile(QStringLiteral("data/1/kartotek.dat"),
                  toAnsi(test::Kortpost({{0, "5001"}, {1, "Møbelhuset Lind ApS"}, {11, "Leverandører"}, {20, "200200"}, {22, "1"}}) +
                         QStringLiteral("\r\n") +
                         test::Kortpost({{0, "5002"}, {1, "Leverandør 01"}, {11, "Leverandører"}, {20, "200201"}, {22, "1"}}) +
                         QStringLiteral("\r\n")));
    QFile::remove(mappe + QStringLiteral("kortnr.dat"));
    QFile::remove(mappe + QStringLiteral("dkkonti.dat"));
    const QString xml = env.writeFile(QStringLiteral("lind.xml"), test::LaesUblFixtur("oioubl_koebsfaktura.xml"));

    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panFaktura");

    ScriptetSvarer beskeder;
    InstalleretSvarer installeret(beskeder);
    QString kilde;
    QStringList valgbare;
    bool faerdig = false;
    test::ModalSvarer dialog([&](QWidget* modal) {
        if (auto* valg = qobject_cast<TfrmDebKred*>(modal)) {
            // The creditors as the picker lists them; "Leverandør 01" chosen and OK.
            const QAbstractItemModel* m = valg->lwKort->model();
            for (int r = 0; r < m->rowCount(); ++r)
                valgbare << m->index(r, 0).data().toString();
            const int raekke = int(valgbare.indexOf(QStringLiteral("Leverandør 01")));
            if (raekke < 0) {
                valg->reject();
                return;
            }
            valg->lwKort->setFocus();
            valg->lwKort->setCurrentIndex(m->index(raekke, 0));
            QTest::mouseClick(valg->btnOK, Qt::LeftButton);
            return;
        }
        auto* imp = qobject_cast<TfrmImport*>(modal);
        if (!imp) return;
        // After this answer returns, so the picker the reading opens is answered in its turn.
        QTimer::singleShot(0, imp, [&, imp] {
            imp->cmbBilagstype->setCurrentIndex(2);
            imp->VaelgKildefil(xml);
            kilde = imp->txtFil->text();
            QTest::keyClick(imp->btnOK, Qt::Key_Space);
            faerdig = true;
        });
    });
    QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faerdig && !QApplication::activeModalWidget(); }, 5000))
        << dialog.vist.join(',').toStdString();

    EXPECT_EQ(dialog.vist, (QStringList{QStringLiteral("kvist::TfrmImport"), QStringLiteral("kvist::TfrmDebKred")}));
    EXPECT_EQ(valgbare, (QStringList{QStringLiteral("Møbelhuset Lind ApS"), QStringLiteral("Leverandør 01")}));
    ASSERT_EQ(kilde, env.root() + QStringLiteral("lind.csv"));
    // Field 0 of every converted line is the chosen card's number.
    const QStringList linjer = fromAnsi(test::laesFil(kilde)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linjer.size(), 5);
    for (const QString& l : linjer)
        EXPECT_EQ(HentFelt(l, 0), QStringLiteral("5002")) << l.toStdString();
    ASSERT_FALSE(beskeder.beskeder().isEmpty());
    EXPECT_TRUE(beskeder.beskeder().front().startsWith(QStringLiteral("Det lykkedes ikke at finde nogen post i kartoteket")))
        << beskeder.beskeder().join('|').toStdString();
    EXPECT_EQ(beskeder.beskeder().last(), QStringLiteral("Kvistborg importerede 1 ordre(r)."));
    const TFakturaListe& koeb = window->regnskab().Koebsbilag;
    ASSERT_EQ(koeb.size(), 1u);
    EXPECT_EQ(koeb[0].Konto, 200201u);
}

} // namespace
} // namespace kvist

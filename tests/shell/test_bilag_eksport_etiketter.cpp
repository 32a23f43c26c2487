// The documents page's "Eksportér bilag..." and "Tilføj til etiketliste" in the main window over a
// set with two sales invoices of one customer's card and an order of an account no card holds.
#include <QAction>
#include <QDir>
#include <QTest>
#include <QTreeView>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include "common/export_dialog.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

TFakturaRec eksportBilag(quint8 type, qint32 nr, qint32 id, quint32 konto) {
    TFakturaRec r;
    r.Type = type;
    r.Fakturanr = nr;
    r.Id = id;
    // An order without lines has no amount either.
    r.Brutto = r.Saldo = nr == 0 ? 0 : 50000;
    r.Moms = nr == 0 ? 0 : 10000;
    r.Kurs = 100;
    r.Valuta = QStringLiteral("DKK");
    r.Dato = 45700;
    r.Forfald = 45714;
    r.Konto = konto;
    return r;
}

class BilagEksportEtiketTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        globals().BilagSortKolonne = 0;
        globals().BilagSortFaldende = false;
        m_mappe = lavRegnskab(QStringLiteral("Eksportfirma"));
        QByteArray s;
        for (const TFakturaRec& r : {eksportBilag(0, 1001, 3, 100001), eksportBilag(0, 1002, 4, 100001),
                                     eksportBilag(0, 0, 5, 100009)})
            s += r.tilBytes();
        env.writeFile(relativ("fakturaer_s.dat"), s);
        env.writeFile(relativ("fakturastr_s.dat"), "3=Kunden\r\n4=Kunden\r\n5=\"Uden kort\"\r\n");
        env.writeFile(relativ("fakturavarer_s.dat"), "3=\"V1,Skrue,1000,2\",\"V2,Bolt,1000,1\"\r\n4=\"V1,Skrue,1000,1\"\r\n");
        env.writeFile(relativ("kartotek.dat"),
                      TekstfilBytes({test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {19, "100001"}})}));
        startMedSaet1();
    }
    QString relativ(const QString& navn) const { return QDir(env.root()).relativeFilePath(m_mappe + navn); }
    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwFaktura")); }

    // The documents page with every document marked.
    void markerAlleBilag() {
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(liste()->selectionModel()->selectedRows().size(), 3);
    }

    QString m_mappe;
};

} // namespace

// The marked documents' lines go to the chosen file: the first row of a document with its header
// and texts, the order without lines left out; the name suggested counts the documents.
TEST_F(BilagEksportEtiketTest, ExportWritesTheMarkedDocumentsLines) {
    markerAlleBilag();
    const QString fil = env.root() + "eksport.txt";
    test::EksportDialogSvar dialog(fil);
    QAction* eksport = handling("actEksporterBilag");
    ASSERT_NE(eksport, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eksport->isEnabled() && eksport->isVisible(); }, 2000));
    // From the list's pop-up menu (Shift+F10), by the arrow keys.
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 2000));
    auto* pop = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (int i = 0; i < pop->actions().size() && pop->activeAction() != eksport; ++i)
        QTest::keyClick(pop, Qt::Key_Down);
    ASSERT_EQ(pop->activeAction(), eksport);
    QTest::keyClick(pop, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Titler.isEmpty(); }, 3000));
    EXPECT_EQ(dialog.Titler, QStringList({"Skriv til fil"}));
    EXPECT_EQ(dialog.Forslag, QStringList({"Eksport 3 Bilag"}));
    const QStringList raekker = LaesTekstfil(fil);
    ASSERT_EQ(raekker.size(), 3);
    EXPECT_EQ(LeesKommatekst(raekker[0]).size(), 55);
    EXPECT_EQ(LeesKommatekst(raekker[1]).size(), 23);
    EXPECT_EQ(LeesKommatekst(raekker[2]).size(), 55);
    EXPECT_TRUE(raekker[0].startsWith("3,1001,100001,V1,Skrue,1000,2,")) << raekker[0].toStdString();
    EXPECT_EQ(LeesKommatekst(raekker[0]).at(37), "7") << "the card holding the account";
    lukUdenAtGemme();
}

// After the question the marked documents' cards are queued: a card already there is asked for by
// its name, and the document whose account no card holds adds nothing.
TEST_F(BilagEksportEtiketTest, MarkedDocumentsQueueTheirCards) {
    markerAlleBilag();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES); // add the marked ones
    svar.svar(IDNO);  // the second invoice's card is already there
    QAction* tilfoej = handling("actTilfoejEtiket");
    ASSERT_NE(tilfoej, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tilfoej->isEnabled() && tilfoej->isVisible(); }, 2000));
    tilfoej->trigger();
    ASSERT_EQ(svar.spurgt().size(), 2u);
    EXPECT_EQ(svar.spurgt()[0].tekst, QString::fromUtf8("Ønsker du at tilføje de(n) markerede til etiketlisten?"));
    EXPECT_EQ(svar.spurgt()[1].tekst,
              QString::fromUtf8("Kunden A/S findes allerede på etiketlisten. Tilføj alligevel?"));
    EXPECT_EQ(test::laesFil(m_mappe + "etiketliste.dat"), QByteArray("7\r\n"));
    lukUdenAtGemme();
}

namespace {

// 501 posted invoices of one customer, without lines.
class MangeBilagEksportTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        const QString mappe = lavRegnskab(QStringLiteral("Eksportfirma"));
        QByteArray s, t;
        for (qint32 i = 1; i <= 501; ++i) {
            s += eksportBilag(0, 1000 + i, i, 100001).tilBytes();
            t += QByteArray::number(i) + "=Kunden\r\n";
        }
        env.writeFile(QDir(env.root()).relativeFilePath(mappe + "fakturaer_s.dat"), s);
        env.writeFile(QDir(env.root()).relativeFilePath(mappe + "fakturastr_s.dat"), t);
        startMedSaet1();
    }
};

} // namespace

// More than 500 marked documents are exported only after a question, which Cancel ends before the
// file dialog; with 500 marked the dialog opens at once.
TEST_F(MangeBilagEksportTest, MoreThanFiveHundredDocumentsAreExportedAfterAQuestion) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    auto* liste = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() == 501; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(liste->selectionModel()->selectedRows().size(), 501);
    QAction* eksport = handling("actEksporterBilag");
    ASSERT_TRUE(QTest::qWaitFor([&] { return eksport->isEnabled(); }, 2000));
    test::EksportDialogSvar dialog(QString{});
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    const auto eksporter = [&] {
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* pop = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (pop = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 2000));
        for (int i = 0; i < pop->actions().size() && pop->activeAction() != eksport; ++i)
            QTest::keyClick(pop, Qt::Key_Down);
        ASSERT_EQ(pop->activeAction(), eksport);
        QTest::keyClick(pop, Qt::Key_Return);
    };
    ASSERT_NO_FATAL_FAILURE(eksporter());
    EXPECT_EQ(svarer.beskeder(),
              QStringList({"Du har markeret 501 bilag til eksport. Det kan tage flere minutter. Det kan være "
                           "hensigtsmæssigt at eksportere færre bilag ad gangen. Ønsker du at fortsætte?"}));
    EXPECT_TRUE(dialog.Titler.isEmpty());

    // One row unmarked with Ctrl+Space: 500 go straight to the dialog.
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(liste->selectionModel()->selectedRows().size(), 500);
    svarer.nulstil();
    ASSERT_NO_FATAL_FAILURE(eksporter());
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(dialog.Forslag, QStringList({"Eksport 500 Bilag"}));
    lukUdenAtGemme();
}

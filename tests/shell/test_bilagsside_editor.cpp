// The documents page opens the document editor: Ctrl+N makes a new order of the node's kind,
// Enter opens the selected document, and F4 deletes the marked unposted order after two answers.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "documents/document_files.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

TFakturaRec bilag(quint8 type, qint32 nr, qint32 id, qint64 brutto) {
    TFakturaRec r;
    r.Type = type;
    r.Fakturanr = nr;
    r.Id = id;
    r.Brutto = r.Saldo = brutto;
    r.Moms = brutto / 5;
    r.Kurs = 100;
    r.Valuta = QStringLiteral("DKK");
    r.Dato = 45700;
    r.Forfald = 45714;
    return r;
}

class BilagsredigeringTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        globals().BilagSortKolonne = 0;
        globals().BilagSortFaldende = false;
        m_mappe = lavRegnskab(QStringLiteral("Bilagsfirma"));
        QByteArray s = bilag(0, 1002, 3, 50000).tilBytes() + bilag(0, 0, 5, 20000).tilBytes();
        env.writeFile(QDir(env.root()).relativeFilePath(m_mappe + "fakturaer_s.dat"), s);
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
    }
    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwFaktura")); }
    TRegnskab& saet() { return window->regnskab(); }
    QString m_mappe;
};

} // namespace

TEST_F(BilagsredigeringTest, NewOpensTheEditorAndEnterOpensTheSelectedDocument) {
    QStringList titler;
    test::ModalSvarer svar([&](QWidget* w) {
        if (auto* f = qobject_cast<TfrmFaktura*>(w)) {
            titler << f->windowTitle();
            QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
        }
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(titler.size(), 1);
    EXPECT_TRUE(titler[0].startsWith(QStringLiteral("Ny ordre nr. 6*/salgsfaktura nr."))) << titler[0].toStdString();

    // Each listed document selected, then Enter: the posted invoice and the order.
    liste()->setFocus();
    ASSERT_EQ(liste()->model()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        liste()->setFocus();
        liste()->selectionModel()->setCurrentIndex(liste()->model()->index(r, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_EQ(liste()->currentIndex().row(), r);
        QTest::keyClick(liste(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return titler.size() == r + 2; }, 3000)) << r;
    }
    ASSERT_EQ(titler.size(), 3) << titler.join(u'|').toStdString();
    const QString begge = titler[1] + u'|' + titler[2];
    EXPECT_TRUE(begge.contains(QStringLiteral("Ordrenr. 5/salgsfaktura nr."))) << begge.toStdString();
    EXPECT_TRUE(begge.contains(QStringLiteral("Salgsfaktura nr. 1002 - Ordrenr. 3"))) << begge.toStdString();
}

TEST_F(BilagsredigeringTest, DeleteRemovesAnUnpostedOrderAndKeepsAPostedInvoice) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    liste()->setFocus();
    liste()->selectAll();
    svar.svar(IDYES);
    svar.svar(IDYES);
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_TRUE(svar.beskeder().join(u'|').contains(QStringLiteral("Du kan ikke slette en bogført faktura")))
        << svar.beskeder().join(u'|').toStdString();
    ASSERT_EQ(saet().Salgsbilag.size(), 1U);
    EXPECT_EQ(saet().Salgsbilag[0].Id, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 1; }));
}

// A new order without a card: the date typed into the date field is Whit Monday 2025, and the due
// date follows it to the first working day after it (no terms without a card).
TEST_F(BilagsredigeringTest, ChangingTheDateOfADocumentWithoutACardMovesItsDueDate) {
    QDate dato, forfald, forfaldFoer;
    test::ModalSvarer svar([&](QWidget* w) {
        auto* f = qobject_cast<TfrmFaktura*>(w);
        if (!f) return;
        QTimer::singleShot(0, f, [&, f] {
            auto* d = f->findChild<QDateEdit*>(QStringLiteral("dtpDato"));
            forfaldFoer = f->findChild<QDateEdit*>(QStringLiteral("dtpForfald"))->date();
            QTest::keyClick(f, Qt::Key_D, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), d);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("09-06-2025"));
            dato = d->date();
            forfald = f->findChild<QDateEdit*>(QStringLiteral("dtpForfald"))->date();
            f->btnAnnuller->click();
        });
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(svar.vist.size(), 1);
    // Made today, a new order falls due in 14 days until its date changes.
    EXPECT_EQ(forfaldFoer, QDate::currentDate().addDays(14));
    EXPECT_EQ(dato, QDate(2025, 6, 9));
    EXPECT_EQ(forfald, QDate(2025, 6, 10));
    EXPECT_EQ(saet().Salgsbilag.size(), 2U);
}

// The editor chooses the card with the program's card picker and looks up a text that is no item
// number in the item list; cancelled, neither fills anything.
TEST_F(BilagsredigeringTest, TheEditorChoosesCardsAndItemsInTheProgramsOwnDialogs) {
    QStringList vist;
    QString kort = QStringLiteral("(ikke spurgt)");
    int vare = -2;
    test::ModalSvarer svar([&](QWidget* w) {
        vist << QString::fromLatin1(w->metaObject()->className());
        if (auto* f = qobject_cast<TfrmFaktura*>(w)) {
            QTimer::singleShot(0, f, [f, &kort, &vare] {
                kort = f->VaelgKortTilBilag();
                vare = f->VaelgVareTilLinje(QStringLiteral("ingen sådan vare"));
                f->btnAnnuller->click();
            });
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vare != -2 && !QApplication::activeModalWidget(); }, 5000))
        << vist.join(u',').toStdString();
    EXPECT_EQ(vist.mid(0, 3), (QStringList{"kvist::TfrmFaktura", "kvist::TfrmDebKred", "kvist::TfrmVarer"}));
    EXPECT_EQ(kort, QString());
    EXPECT_EQ(vare, -1);
}

// A posted purchase invoice opened from the list with Enter: the supplier's voucher number is
// reached by its access key (Alt+S, its own: one press), corrected and stored by Alt+O; its number
// and amounts stay.
TEST_F(BilagsredigeringTest, APostedPurchaseInvoiceKeepsACorrectedSupplierVoucherNumber) {
    TFakturaRec koeb = bilag(2, 7, 2, 40000);
    koeb.KredFakNr = 4711;
    koeb.Konto = 200001;
    // As the program keeps a document: in the open set's list and in its file.
    saet().Koebsbilag.push_back(koeb);
    SkrivFakturafil(FakturafilNavn(m_mappe, 2), saet().Koebsbilag);
    auto* trae = window->findChild<QTreeWidget*>(QStringLiteral("trwFaktura"));
    ASSERT_NE(trae, nullptr);
    trae->setFocus();
    QTest::keyClicks(trae, QStringLiteral("Kreditorb"));
    ASSERT_EQ(trae->currentItem()->text(0), QStringLiteral("Kreditorbilag"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 1; }, 3000));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    int tryk = 0;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* f = qobject_cast<TfrmFaktura*>(w);
        if (!f) return;
        QTimer::singleShot(0, f, [&, f] {
            for (tryk = 1; tryk <= 3 && QApplication::focusWidget() != f->txtKredFakNr; ++tryk)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4712"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            // The access key clicks the button a moment later.
            if (!QTest::qWaitFor([f] { return !f->isVisible(); }, 2000)) f->reject();
        });
    });
    liste()->setFocus();
    liste()->selectionModel()->setCurrentIndex(liste()->model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(liste(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modal.vist.size() == 1 && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(tryk, 2) << "one press";
    ASSERT_EQ(saet().Koebsbilag.size(), 1u);
    EXPECT_EQ(saet().Koebsbilag.front().KredFakNr, 4712u) << svar.beskeder().join(u'|').toStdString();
    EXPECT_EQ(saet().Koebsbilag.front().Fakturanr, 7);
    EXPECT_EQ(saet().Koebsbilag.front().Brutto, 40000);
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(m_mappe, 2), fil);
    ASSERT_EQ(fil.size(), 1u);
    EXPECT_EQ(fil[0].KredFakNr, 4712u);
}

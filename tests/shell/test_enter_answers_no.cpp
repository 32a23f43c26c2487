// Enter (or a stray Return) never deletes, empties, posts, converts or overwrites: each such question
// has "Nej" (or "Annuller") as its default button, and a dialog that starts such a step has no
// default button that starts it. Each command below is run as a user runs it, the questions it asks
// answered with Return only (a question before it that says what the user means, "Ja" by its
// button), and the set must be as it was, in its files and in the window.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/voucher_register.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class EnterSvarerNejTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        // Voucher 1 is posted already: posting it again from the journal asks in the large box.
        TPostering salg = kontantsalg(11100, -5000), bank = kontantsalg(58000, 5000);
        salg.Nr = 1;
        bank.Nr = 2;
        m_mappe = lavRegnskab(QStringLiteral("Enter ApS"), {salg, bank});
        // Its register of posted voucher numbers is made here, not by the check before posting.
        OpbygBilagsnrRegister(m_mappe, {11100, 58000}, 0);
        SkrivTekstfil(m_mappe + "kartotek.dat",
                      {test::Kortpost({{0, "3"}, {1, "Olsen"}, {21, "0"}, {22, "0"}}),
                       test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {19, "100001"}, {21, "1"}})});
        // A done, invoiceable service for card 7, not carried to an order.
        QFile akt(m_mappe + "aktivitet.dat");
        ASSERT_TRUE(akt.open(QIODevice::WriteOnly));
        akt.write("3,Service,Service,4,45702,\"45702,25\",,,7,,,,001000,,\r\n");
        akt.close();
        // "Gammel" is a journal of its own.
        SkrivTekstfil(m_mappe + "Gammel.kla", {"45702,2,Kontorartikler,58000,-12500,16100,,,2,"});
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // Every file of the set's folder with its bytes, and what the window holds of the set: what
    // Return on a question must leave as it was.
    QString saettet() const {
        QStringList s;
        QDirIterator it(m_mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fil = it.next();
            s << fil.mid(m_mappe.size()) + QLatin1Char(' ') + QString::fromLatin1(test::laesFil(fil).toHex());
        }
        s.sort();
        TRegnskab& r = window->regnskab();
        s << QStringLiteral("kort %1, bilag %2, aktiviteter [%3], kladdelinjer %4")
                 .arg(r.Kort.KortListe.size())
                 .arg(r.Salgsbilag.size())
                 .arg(r.Aktiviteter.AktivitetListe.join(u'|'))
                 .arg(r.Kladde.AntalLinjer());
        return s.join(QLatin1Char('\n'));
    }

    // The first row of a list of the page shown chosen, as a click does.
    static void vaelgFoersteRaekke(QTreeView* liste) {
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible() && liste->model()->rowCount() > 0; }));
        liste->setFocus();
        liste->selectionModel()->setCurrentIndex(
            liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QString m_mappe;
};

// One command that asks before it deletes, empties, posts, converts or overwrites.
struct EnterTilfaelde {
    const char* hvad;
    int side;                // the page
    const char* liste;       // the page's list whose first row is chosen; none: the journal
    const char* handling;    // the command
    const char* indtastet;   // typed into an input box before its Return
    const char* spoergsmaal; // the question Return answers, or the dialog (its name)
    const char* ja = nullptr; // a question before it that the user answers "Ja" with the mouse
};

const EnterTilfaelde kTilfaelde[] = {
    {"slet kartotekskort", 4, "lwKartotek", "actSlet", "", "Ønsker du at slette Olsen?"},
    {"tøm kassekladden", 1, nullptr, "actRemoveAllKladdeLines", "", "Slet alle linjer i kassekladden?"},
    {"bogfør kassekladden", 1, nullptr, "actBogfoer", "", "Ønsker du at bogføre kassekladden?"},
    {"overskriv en kassekladde", 1, nullptr, "actGemKladdeSom", "Gammel",
     "Der findes allerede en kassekladde med navnet \"Gammel\". Ønsker du at overskrive den?"},
    {"bogfør kassekladden trods en advarsel", 1, nullptr, "actBogfoer", "", "frmBeskedXL",
     "Ønsker du at bogføre kassekladden?"},
};

TEST_F(EnterSvarerNejTest, ReturnOnTheQuestionLeavesTheSetAsItWas) {
    {
        ScriptetSvarer start;
        InstalleretSvarer installeret(start);
        ASSERT_TRUE(visVindue()) << start.beskeder().join(u'|').toStdString();
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The real boxes, answered by their keys.
    QtBeskedSvarer boksene;
    InstalleretSvarer installeret(boksene);
    for (const EnterTilfaelde& t : kTilfaelde) {
        SCOPED_TRACE(t.hvad);
        // The journal holds a sale into the bank, ready to post, whatever a case before did.
        skrivBilagIKladden("12-02-2025", "1", "Salg", "11100", "58000", "-1250,00");
        window->VisSide(t.side, true);
        ASSERT_EQ(window->AktivSide(), t.side);
        if (t.liste) vaelgFoersteRaekke(window->findChild<QTreeView*>(QString::fromLatin1(t.liste)));
        window->OpdaterHandlinger();
        QAction* a = handling(t.handling);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->isEnabled(); }, 2000));
        const QString foer = saettet();
        QStringList spurgt;
        {
            // Return on each box up to the question; what a Yes to it brings is closed with Escape.
            test::ModalSvarer modal([&](QWidget* m) {
                if (spurgt.contains(QString::fromUtf8(t.spoergsmaal))) {
                    QTest::keyClick(m, Qt::Key_Escape);
                    return;
                }
                auto* boks = qobject_cast<QMessageBox*>(m);
                spurgt << (boks ? boks->text() : m->objectName());
                if (boks && t.ja && boks->text() == QString::fromUtf8(t.ja)) {
                    for (QAbstractButton* k : boks->buttons())
                        if (k->property("svar").toInt() == IDYES) k->click();
                    return;
                }
                if (auto* felt = m->findChild<QLineEdit*>(QStringLiteral("txtIndBoks"))) {
                    felt->setText(QString::fromUtf8(t.indtastet));
                    QTest::keyClick(felt, Qt::Key_Return);
                    return;
                }
                QTest::keyClick(m, Qt::Key_Return);
            });
            a->trigger();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
            // What a command changes is stored when the window is next idle.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                            Qt::Key_Shift);
            (void)QTest::qWaitFor([&] { return !window->Aendringer().Noget(); }, 2000);
        }
        EXPECT_TRUE(spurgt.contains(QString::fromUtf8(t.spoergsmaal))) << spurgt.join(u'|').toStdString();
        if (t.ja) EXPECT_TRUE(spurgt.contains(QString::fromUtf8(t.ja))) << spurgt.join(u'|').toStdString();
        EXPECT_EQ(saettet(), foer);
    }
}

} // namespace

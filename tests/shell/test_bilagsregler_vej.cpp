// Documents on the main window driven with the keyboard: an item without a price in the document's
// currency gets its sales price converted at the program's rate; an activity transferred to an
// order that is posted from the editor becomes invoiced, and deleting an order frees its
// activities for another transfer.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <algorithm>

#include "common/dialog_svarer.h"
#include "common/document_fixture.h"
#include "common/fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/forms/frm_faktura.h"
#include "ledger/debkred_postings.h"
#include "ledger/forms/frm_fakturaer.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class BilagsreglerTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 3, 10) + EncodeTime(10, 0, 0)); // within the set's year
        m_mappe = lavRegnskab(QStringLiteral("Regelfirma"));
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {test::Kortpost({{0, "7"}, {1, "Kunden A/S"}, {10, "Kunder"}, {19, "100001"}, {21, "1"}})});
        SkrivTekstfil(m_mappe + QStringLiteral("varer.dat"),
                      {test::Varepost({{0, "T"}, {1, "Konsulenttime"}, {2, "time"}, {3, "1.000,00"}, {4, "11100"},
                                       {15, "0"}, {16, "0"}, {17, "0"}})});
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }
    void start(int side) {
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key(Qt::Key_0 + side), Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), side);
    }
    // Chooses an entry of a menu of the menu bar with the arrow keys and Return.
    void vaelgIMenu(const char* menuNavn, const char* handlingNavn) {
        QMenu* menu = window->menuBar()->findChild<QMenu*>(QString::fromLatin1(menuNavn));
        ASSERT_NE(menu, nullptr);
        QAction* maal = handling(handlingNavn);
        ASSERT_NE(maal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return maal->isEnabled(); }, 2000)) << handlingNavn;
        window->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != maal; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), maal);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QTreeView* liste(const char* navn) { return window->findChild<QTreeView*>(QString::fromLatin1(navn)); }
    void vaelgRaekke(QTreeView* l, int r) {
        l->setFocus();
        l->selectionModel()->setCurrentIndex(l->model()->index(r, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QStringList aktivitet(const char* nr) {
        for (const QString& l : window->regnskab().Aktiviteter.AktivitetListe)
            if (HentFelt(l, 0) == QLatin1String(nr)) return LeesKommatekst(l);
        return {};
    }
    // The row of the list whose first column reads tekst.
    void vaelgRaekkeMed(QTreeView* l, const QString& tekst) {
        for (int r = 0; r < l->model()->rowCount(); ++r)
            if (l->model()->index(r, 0).data().toString() == tekst) return vaelgRaekke(l, r);
        ADD_FAILURE() << "no row " << tekst.toStdString();
    }
    // The keys of a user in the open editor: the item typed in the first line.
    static void skrivVare(TfrmFaktura& f, const char* nr) {
        f.isgVarer->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isgVarer->EditorMode(); }));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(nr));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static void tryk(QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
    QString m_mappe;
};

} // namespace

// An item priced 1.000,00 DKK and without a price in EUR, put on an EUR order at the rate 745: the
// line gets 134,23 and the user is told it was converted.
TEST_F(BilagsreglerTest, ADanishPriceIsConvertedIntoTheDocumentsCurrency) {
    QDir().mkpath(QFileInfo(BrugerValutaFil()).absolutePath());
    SkrivTekstfil(BrugerValutaFil(), {QStringLiteral("Euro,EUR,745")});
    ASSERT_NO_FATAL_FAILURE(start(5));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    // The conversion's notice, the stock warning, then Nej to keeping the typed line when Annuller
    // closes the editor.
    svarer.svar(IDOK);
    svarer.svar(IDOK);
    svarer.svar(IDNO);
    QString pris, valuta;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* f = qobject_cast<TfrmFaktura*>(w);
        if (!f) return;
        QTimer::singleShot(0, f, [&, f] {
            f->cmbValuta->setFocus();
            QTest::keyClicks(f->cmbValuta, QStringLiteral("EUR"));
            valuta = f->cmbValuta->currentText();
            skrivVare(*f, "T");
            pris = f->isgVarer->Cells(6, 1);
            tryk(f->btnAnnuller);
        });
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pris.isEmpty() && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(valuta, "EUR");
    EXPECT_EQ(pris, "134,23");
    EXPECT_TRUE(svarer.beskeder().contains(
        QStringLiteral("Kvistborg har omregnet prisen på \"Konsulenttime\" til fakturaens valuta, EUR, da der ikke er "
                       "en pris i EUR i varekartoteket.")))
        << svarer.beskeder().join(u'|').toStdString();
}

// An activity transferred to a new order, posted from the editor that opens: the activity is
// invoiced on the invoice's number. A second activity's order deleted from the documents page:
// the activity can be transferred again.
TEST_F(BilagsreglerTest, PostingAnOrderInvoicesItsActivityAndDeletingOneFreesIt) {
    SkrivTekstfil(m_mappe + QStringLiteral("aktivitet.dat"),
                  {QStringLiteral("3,Service,Service,4,45702,\"45702,25\",,T,7,,,,001000,,"),
                   QStringLiteral("4,Support,Service,4,45703,\"45703,25\",,T,7,,,,001000,,")});
    ASSERT_NO_FATAL_FAILURE(start(8));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    for (int i = 0; i < 10; ++i)
        svarer.svar(IDYES);
    svarer.svarXL(true); // the item is short on stock: post all the same
    bool bogfoer = true;
    const auto overfoer = [&](const char* nr) {
        vaelgRaekkeMed(liste("lwAktivitet"), QString::fromLatin1(nr));
        test::ModalSvarer modal([&](QWidget* m) {
            if (auto* f = qobject_cast<TfrmFaktura*>(m)) {
                QTimer::singleShot(0, f, [f, bogfoer] {
                    // The editor keeps the box as it was last left.
                    if (f->chkBogfoer->isChecked() != bogfoer) tryk(f->chkBogfoer);
                    tryk(f->btnOK);
                    // A refused posting leaves the editor open: the test then fails below.
                    if (f->isVisible()) f->reject();
                });
            } else if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("btnOK"))) {
                tryk(ok);
            }
        });
        vaelgIMenu("mnuRediger", "actOverfoerAktTilOrdre");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::activeModalWidget() == nullptr && modal.vist.contains("kvist::TfrmFaktura"); },
            5000))
            << modal.vist.join(u'|').toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(overfoer("3"));
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << svarer.beskeder().join(u'|').toStdString();
    const TFakturaRec faktura = window->regnskab().Salgsbilag.front();
    ASSERT_NE(faktura.Fakturanr, 0) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(aktivitet("3").value(12), "001110");
    EXPECT_EQ(aktivitet("3").value(13), QString::number(faktura.Id));
    EXPECT_EQ(aktivitet("3").value(14), QString::number(faktura.Fakturanr));

    // The second activity made into an order only, which is then deleted with F4.
    bogfoer = false;
    ASSERT_NO_FATAL_FAILURE(overfoer("4"));
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 2u);
    const TFakturaRec ordre = window->regnskab().Salgsbilag.back();
    EXPECT_EQ(ordre.Fakturanr, 0);
    EXPECT_EQ(aktivitet("4").value(12), "001100");
    EXPECT_EQ(aktivitet("4").value(13), QString::number(ordre.Id));

    // The closed dialogs may have taken the window's activation with them.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 5);
    QTreeView* bilag = liste("lwFaktura");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bilag->model()->rowCount() == 2; }));
    vaelgRaekkeMed(bilag, QString::number(ordre.Id));
    svarer.svar(IDYES);
    QTest::keyClick(window.get(), Qt::Key_F4);
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(aktivitet("4").value(12), "001000");
    EXPECT_EQ(aktivitet("4").value(13), "");
    // The invoiced one is untouched.
    EXPECT_EQ(aktivitet("3").value(12), "001110");
}

// An activity transferred to an order already made for its card: "&Ordre:" opens the program's
// document picker as every caller has it: titled by the debtor, each row with its document's
// picture, and "&Egenskaber" to open the order in the editor.
TEST_F(BilagsreglerTest, TheTransfersOrderPickerIsTheProgramsDocumentPicker) {
    SkrivTekstfil(m_mappe + QStringLiteral("aktivitet.dat"),
                  {QStringLiteral("3,Service,Service,4,45702,\"45702,25\",,T,7,,,,001000,,")});
    TFakturaRec ordre = test::Bilagshoved(9, 0, 0, EncodeDate(2025, 3, 3), 100000);
    ordre.Konto = 100001;
    SkrivFakturafil(FakturafilNavn(m_mappe, 0), {ordre});
    ASSERT_NO_FATAL_FAILURE(start(8));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    QString titel;
    QStringList raekker;
    bool billede = false, egenskaber = false;
    test::ModalSvarer modal([&](QWidget* m) {
        if (auto* v = qobject_cast<TfrmFakturaer*>(m)) {
            titel = v->windowTitle();
            for (int i = 0; i < v->lwDeb->topLevelItemCount(); ++i) {
                raekker << v->lwDeb->topLevelItem(i)->text(0);
                billede = !v->lwDeb->topLevelItem(i)->icon(0).isNull();
            }
            egenskaber = v->btnEgenskaber->isVisible();
            QTest::keyClick(v, Qt::Key_Escape);
        } else if (m->objectName() == QStringLiteral("frmAktTilOrdre")) {
            QTimer::singleShot(0, m, [m] {
                auto* eksisterende = m->findChild<QRadioButton*>(QStringLiteral("optEksistOrdre"));
                eksisterende->setFocus();
                QTest::keyClick(eksisterende, Qt::Key_Space);
                // Alt+O names "&OK" too: the button is reached with Tab.
                QTest::keyClick(eksisterende, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                QTest::keyClick(m, Qt::Key_Escape);
            });
        } else {
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    vaelgRaekkeMed(liste("lwAktivitet"), QStringLiteral("3"));
    vaelgIMenu("mnuRediger", "actOverfoerAktTilOrdre");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && modal.vist.size() >= 2; }, 5000))
        << modal.vist.join(u'|').toStdString();
    EXPECT_EQ(modal.vist, QStringList({"kvist::TfrmAktTilOrdre", "kvist::TfrmFakturaer"}));
    EXPECT_EQ(titel, QStringLiteral("Ordrer - Debitor: Kunden A/S"));
    EXPECT_EQ(raekker, QStringList({"9"}));
    EXPECT_TRUE(billede);
    EXPECT_TRUE(egenskaber);
    // Nothing was transferred.
    EXPECT_EQ(aktivitet("3").value(12), "001000");
}

// The same transfer with "Bogfør" ticked, every question answered with Cancel (or No) and the
// editor then closed with "Annuller": the order the transfer made stays unposted and keeps its
// activity, which is transferred and not invoiced; nothing is posted. Deleting the order and
// answering Cancel keeps both.
TEST_F(BilagsreglerTest, CancelAtEveryQuestionLeavesTheOrderAndItsActivityAsTransferred) {
    SkrivTekstfil(m_mappe + QStringLiteral("aktivitet.dat"),
                  {QStringLiteral("3,Service,Service,4,45702,\"45702,25\",,T,7,,,,001000,,")});
    ASSERT_NO_FATAL_FAILURE(start(8));
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    bool aabenEfterOK = false;
    test::ModalSvarer modal([&](QWidget* m) {
        if (auto* f = qobject_cast<TfrmFaktura*>(m)) {
            QTimer::singleShot(0, f, [&, f] {
                if (!f->chkBogfoer->isChecked()) tryk(f->chkBogfoer);
                tryk(f->btnOK);
                aabenEfterOK = f->isVisible();
                if (f->isVisible()) tryk(f->btnAnnuller);
            });
        } else if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("btnOK"))) {
            tryk(ok);
        }
    });
    vaelgRaekkeMed(liste("lwAktivitet"), QStringLiteral("3"));
    vaelgIMenu("mnuRediger", "actOverfoerAktTilOrdre");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !QApplication::activeModalWidget() && modal.vist.contains("kvist::TfrmFaktura"); }, 5000))
        << modal.vist.join(u'|').toStdString();
    EXPECT_TRUE(aabenEfterOK) << svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u);
    const TFakturaRec ordre = window->regnskab().Salgsbilag.front();
    EXPECT_EQ(ordre.Fakturanr, 0);
    EXPECT_EQ(aktivitet("3").value(12), "001100");
    EXPECT_EQ(aktivitet("3").value(13), QString::number(ordre.Id));
    EXPECT_EQ(aktivitet("3").value(14), "");
    EXPECT_FALSE(QFileInfo::exists(m_mappe + QStringLiteral("debkredposter.dat")));
    EXPECT_EQ(LeesKommatekst(HentFakturalinjer(ordre.Id, 0, m_mappe)).size(), 2);

    // F4 on the documents page, its question answered with Cancel: the order and the activity's
    // mark stay.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    QTreeView* bilag = liste("lwFaktura");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bilag->model()->rowCount() == 1; }));
    vaelgRaekkeMed(bilag, QString::number(ordre.Id));
    svarer.nulstil();
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(svarer.beskeder(), QStringList({"Ønsker du at slette de(t) markerede bilag?"}));
    EXPECT_EQ(window->regnskab().Salgsbilag.size(), 1u);
    EXPECT_EQ(aktivitet("3").value(12), "001100");
    EXPECT_EQ(LeesKommatekst(HentFakturalinjer(ordre.Id, 0, m_mappe)).size(), 2);
}

// Every control character 0x01-0x1F pasted into a new order's line text and note in the editor is
// stored as a blank, so the next opening of the set asks nothing about the document files.
TEST_F(BilagsreglerTest, ControlCharactersPastedIntoTheEditorOpenWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(start(5));
    QString kontrol = QStringLiteral("A");
    for (char16_t c = 1; c < 0x20; ++c)
        kontrol += QChar(c);
    kontrol += u'B';
    const auto indsaet = [&kontrol](QWidget* felt) {
        QApplication::clipboard()->setText(kontrol);
        QTest::keyClick(felt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(felt, Qt::Key_V, Qt::ControlModifier);
    };
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    test::ModalSvarer modal([&](QWidget* w) {
        auto* f = qobject_cast<TfrmFaktura*>(w);
        if (!f) return;
        QTimer::singleShot(0, f, [&, f] {
            skrivVare(*f, "T");
            ASSERT_TRUE(f->isgVarer->FocusCell(2, 1));
            f->isgVarer->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->isgVarer->EditorMode(); }));
            indsaet(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            f->memNote->setFocus();
            indsaet(f->memNote);
            tryk(f->btnOK);
        });
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
    ASSERT_EQ(window->regnskab().Salgsbilag.size(), 1u) << svarer.beskeder().join(u'|').toStdString();
    const qint32 id = window->regnskab().Salgsbilag.front().Id;
    for (const char* fil : {"fakturavarer_s.dat", "fakturastr_s.dat"}) {
        QFile f(m_mappe + QString::fromLatin1(fil));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fil;
        const QByteArray b = f.readAll();
        EXPECT_FALSE(std::any_of(b.cbegin(), b.cend(), [](char c) { return c > 0 && c < 0x20 && c != '\r' && c != '\n'; }))
            << fil;
    }
    // A line break pasted into the text starts a new line of it; every other one is a blank.
    const QString tekst = HentFelt(LeesKommatekst(HentFakturalinjer(id, 0, m_mappe)).value(0), 1);
    EXPECT_TRUE(tekst.startsWith(u'A') && tekst.endsWith(u'B')) << tekst.toStdString();
    EXPECT_FALSE(std::any_of(tekst.cbegin(), tekst.cend(), [](QChar c) { return c.unicode() < 0x20; }));

    // The set opened again: no question about its files.
    lukUdenAtGemme();
    ScriptetSvarer igen;
    InstalleretSvarer installeretIgen(igen);
    ASSERT_TRUE(visVindue()) << igen.beskeder().join(u'|').toStdString();
    // Only the notice of a set without a company name; nothing is asked.
    for (const BeskedSpoergsmaal& b : igen.spurgt())
        EXPECT_EQ(b.flag & 0xF, unsigned(MB_OK)) << b.tekst.toStdString();
    EXPECT_EQ(window->regnskab().Salgsbilag.size(), 1u);
}

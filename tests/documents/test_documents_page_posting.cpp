// "Bogfør" (Ctrl+B) on the documents page of the real main window: the marked documents are posted
// in list order under a progress dialog whose "Annuller" stops the run between two documents; the
// documents posted before the stop keep their numbers, their debtor records and the card's balance,
// and the refused ones are listed once at the end.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QFileInfo>
#include <QItemSelection>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


#include "cards_items/card_file.h"
#include "cards_items/forms/frm_kort.h"
#include "common/dialog_svarer.h"
#include "common/document_fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "documents/forms/documents_page.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_files.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

constexpr double kBogfoerIListenDato = 45731; // 15-03-2025, inside the set's year and before today

class BogfoerBilagVindueTest : public test::HovedvindueTest {
protected:
    // A customer of the group "Kunder" and four unposted sales documents: an offer (id 1), then
    // three orders (ids 2 to 4), each of 1.250,00.
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Bogfoeringsfirma"));
        test::SkrivBilagskort(m_mappe, false);
        const auto ordre = [](qint32 id, quint8 type = 0) {
            return test::Bilagshoved(id, type, 0, kBogfoerIListenDato, 100000);
        };
        if (m_salg.empty()) m_salg = {ordre(1, 12), ordre(2), ordre(3), ordre(4)};
        SkrivFakturafil(FakturafilNavn(m_mappe, 0), m_salg);
        for (const TFakturaRec& r : m_salg)
            GemFakturalinjer(r.Id, r.Type, m_mappe, test::EnBilagslinje(100000));
        // Lines without an item number are no warning here.
        RegIni().writeBool("Start", "WarnVarer", false);
        RegIni().writeBool("Start", "WarnBooking", m_spoerg);
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwFaktura")); }
    QStringList numre() {
        QStringList t;
        for (int r = 0; r < liste()->model()->rowCount(); ++r)
            t << liste()->model()->index(r, 0).data().toString();
        return t;
    }

    // Ctrl+A on the documents page, the window opened first when it is not; "Bogfør" enabled.
    void markerAlle() {
        if (!window || !window->isVisible()) { ASSERT_TRUE(visVindue()); }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
        const int antal = int(m_salg.size());
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == antal; }, 3000));
        liste()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(liste()->selectionModel()->selectedRows().size(), antal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actBogfoerBilag")->isEnabled(); }, 2000));
    }

    QString m_mappe;
    TFakturaListe m_salg; // the sales documents written before the start (SetUp's own when empty)
    bool m_spoerg = false; // "Spørg altid inden bogføringen gennemføres."
};

// The same set with the setting "Spørg altid inden bogføringen gennemføres." on, as a new user has it.
class BogfoerBilagSpoergTest : public BogfoerBilagVindueTest {
protected:
    void SetUp() override {
        m_spoerg = true;
        BogfoerBilagVindueTest::SetUp();
    }
};

// The same with an order (id 2), a posted invoice (id 3, number 1), an unposted credit note (id 4)
// and an offer (id 5), the question on.
class BogfoerBlandedeBilagTest : public BogfoerBilagVindueTest {
protected:
    void SetUp() override {
        m_spoerg = true;
        m_salg = {test::Bilagshoved(2, 0, 0, kBogfoerIListenDato, 100000),
                  test::Bilagshoved(3, 0, 1, kBogfoerIListenDato, 100000),
                  test::Bilagshoved(4, 1, 0, kBogfoerIListenDato, 100000),
                  test::Bilagshoved(5, 12, 0, kBogfoerIListenDato, 100000)};
        BogfoerBilagVindueTest::SetUp();
    }
};

} // namespace

// Ctrl+B on an order, a posted invoice, a credit note and an offer asks about the order and the
// credit note only, whichever row has the focus; with only the posted invoice and the offer marked
// it tells that nothing can be posted and asks nothing.
TEST_F(BogfoerBlandedeBilagTest, TheQuestionNamesWhatIsPostedAndNothingPostableIsTold) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    for (const int raekke : {0, 1, 2, 3}) {
        SCOPED_TRACE(raekke);
        markerAlle();
        liste()->selectionModel()->setCurrentIndex(liste()->model()->index(raekke, 0), QItemSelectionModel::NoUpdate);
        svar.nulstil();
        svar.svar(IDNO);
        QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
        ASSERT_EQ(svar.spurgt().size(), 1U) << svar.beskeder().join('|').toStdString();
        EXPECT_EQ(svar.spurgt()[0].tekst, "Ønsker du at bogføre fakturaen og kreditnotaen?");
        EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    }
    for (const TFakturaRec& r : window->regnskab().Salgsbilag)
        EXPECT_EQ(r.Fakturanr, r.Id == 3 ? 1 : 0) << r.Id;

    // Only the posted invoice and the offer marked, with the mouse: "Bogfør" is offered for two
    // marked documents.
    markerAlle();
    auto* side = qobject_cast<TBilagsside*>(window->AktuelSide());
    ASSERT_NE(side, nullptr);
    QList<int> raekker;
    for (int r = 0; r < int(side->VisteBilag().size()); ++r)
        if (side->VisteBilag()[size_t(r)].Id == 3 || side->VisteBilag()[size_t(r)].Id == 5) raekker << r;
    ASSERT_EQ(raekker.size(), 2);
    const auto klik = [&](int r, Qt::KeyboardModifiers m) {
        const QRect felt = liste()->visualRect(liste()->model()->index(r, 1));
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, m, felt.center());
    };
    klik(raekker[0], {});
    klik(raekker[1], Qt::ControlModifier);
    ASSERT_EQ(side->MarkeredeBilag().size(), 2U);
    window->OpdaterHandlinger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actBogfoerBilag")->isEnabled(); }, 2000));
    svar.nulstil();
    svar.svar(IDYES);
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    // Nothing posted: the two stay marked, the focus on the row clicked last.
    std::vector<qint32> ids;
    for (const TFakturaRec& r : side->MarkeredeBilag())
        ids.push_back(r.Id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<qint32>({3, 5}));
    EXPECT_EQ(liste()->currentIndex().row(), raekker[1]);
    ASSERT_EQ(svar.spurgt().size(), 1U) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(svar.spurgt()[0].tekst, "Ingen af de markerede bilag kan bogføres: et bogført bilag bogføres ikke igen, "
                                      "og et tilbud skal konverteres til en ordre, før det kan bogføres.");
    EXPECT_EQ(svar.spurgt()[0].titel, "Bogfør");
    EXPECT_EQ(svar.spurgt()[0].flag, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_FALSE(QFileInfo::exists(m_mappe + QStringLiteral("debkredposter.dat")));
}

// With the setting on, Ctrl+B first asks about the marked documents: No posts nothing and leaves
// the marking and the focused row as they were, so the next Ctrl+B offers the same documents; Yes
// goes on to the posting and its own questions.
TEST_F(BogfoerBilagSpoergTest, PostingTheMarkedDocumentsAsksFirst) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    markerAlle();
    // Two orders marked, the focus on the last row.
    const auto* model = liste()->model();
    liste()->selectionModel()->select(QItemSelection(model->index(2, 0), model->index(3, 0)),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste()->selectionModel()->setCurrentIndex(model->index(3, 0), QItemSelectionModel::NoUpdate);
    const auto markerede = [&] {
        QList<int> r;
        for (const QModelIndex& i : liste()->selectionModel()->selectedRows())
            r << i.row();
        std::sort(r.begin(), r.end());
        return r;
    };
    for (int gang = 0; gang < 2; ++gang) {
        SCOPED_TRACE(gang);
        svar.nulstil();
        svar.svar(IDNO);
        QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
        ASSERT_EQ(svar.spurgt().size(), 1U) << svar.beskeder().join('|').toStdString();
        EXPECT_EQ(svar.spurgt()[0].tekst, "Ønsker du at bogføre 2 fakturaer?");
        EXPECT_EQ(svar.spurgt()[0].titel, "Bogfør");
        EXPECT_EQ(markerede(), QList<int>({2, 3}));
        EXPECT_EQ(liste()->currentIndex().row(), 3);
    }
    for (const TFakturaRec& r : window->regnskab().Salgsbilag)
        EXPECT_EQ(r.Fakturanr, 0U) << r.Id;
    EXPECT_FALSE(QFileInfo::exists(m_mappe + QStringLiteral("debkredposter.dat")));

    // Yes: the posting runs (its date questions answered "Nej": the dates are kept).
    markerAlle();
    svar.nulstil();
    for (const int knap : {IDYES, IDNO, IDNO, IDNO})
        svar.svar(knap);
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_GE(svar.spurgt().size(), 1U);
    EXPECT_EQ(svar.spurgt()[0].tekst, "Ønsker du at bogføre 3 fakturaer?");
    EXPECT_EQ(test::LaesPosteringsfil(m_mappe + QStringLiteral("debkredposter.dat")).size(), 3U)
        << svar.fortalt().join('|').toStdString();
}

// In a set that may not be posted in, Ctrl+B tells so at once: no question, nothing posted.
TEST_F(BogfoerBilagSpoergTest, AReadOnlySetIsToldBeforeAnyQuestion) {
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    markerAlle();
    window->regnskab().Tilstand.Skrivebeskyttet = true;
    svar.nulstil();
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    window->regnskab().Tilstand.Skrivebeskyttet = false;
    ASSERT_EQ(svar.spurgt().size(), 1U) << svar.beskeder().join('|').toStdString();
    EXPECT_EQ(svar.spurgt()[0].tekst, "Du kan ikke bogføre i dette regnskab.");
    EXPECT_EQ(svar.spurgt()[0].titel, "Skrivebeskyttet");
    for (const TFakturaRec& r : window->regnskab().Salgsbilag)
        EXPECT_EQ(r.Fakturanr, 0U) << r.Id;
}

// The list's pop-up names the selected document's card ("Debitor...") and opens it in the card
// editor; the file menu's "Ny" offers the new documents.
TEST_F(BogfoerBilagVindueTest, ThePopUpOpensTheCardAndTheFileMenuOffersNewDocuments) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 4; }, 3000));
    liste()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(liste()->selectionModel()->hasSelection());
    QAction* kort = handling("popDebKred");
    ASSERT_NE(kort, nullptr);

    QString navn;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (auto* k = qobject_cast<TfrmKort*>(modal)) navn = k->txtNavn->text();
        modal->close();
    });
    QTest::keyClick(liste(), Qt::Key_Menu);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    EXPECT_EQ(menu->objectName(), QStringLiteral("popLwFakMark"));
    ASSERT_TRUE(menu->actions().contains(kort));
    // The caption as the program names it; the menu marks an access key in it while shown.
    EXPECT_EQ(QString(kort->text()).remove(u'&'), QStringLiteral("Debitor..."));
    for (int i = 0; i < menu->actions().size() && menu->activeAction() != kort; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), kort);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navn.isEmpty(); }, 3000)) << svar.vist.join('|').toStdString();
    EXPECT_EQ(navn, QStringLiteral("Kunde A/S"));

    QMenu* filer = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFiler"));
    QMenu* ny = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuNy"));
    ASSERT_TRUE(filer && ny);
    EXPECT_EQ(filer->actions().value(0), ny->menuAction());
    for (const char* navnet : {"actNy", "actTilbud", "actSalgsFaktura", "actSalgsKreditnota", "actKoebsfaktura",
                               "actKoebsKreditnota"})
        EXPECT_TRUE(ny->actions().contains(handling(navnet))) << navnet;
    EXPECT_EQ(handling("actNy")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

// The names the question gives the documents.
TEST(BekraeftBogfoeringTest, NamesOneOrMoreInvoicesOrCreditNotes) {
    EXPECT_EQ(BilagsBetegnelse(1, 0), "fakturaen");
    EXPECT_EQ(BilagsBetegnelse(3, 2), "3 fakturaer");
    EXPECT_EQ(BilagsBetegnelse(1, 3), "kreditnotaen");
    EXPECT_EQ(BilagsBetegnelse(2, 1), "2 kreditnotaer");
    // Marked documents: those without a number that are no offer, each kind named.
    const auto bilag = [](qint32 id, quint8 type, qint32 nr) { return test::Bilagshoved(id, type, nr, kBogfoerIListenDato, 100); };
    const struct {
        std::vector<TFakturaRec> markerede;
        const char* betegnelse;
    } tilfaelde[] = {
        {{bilag(1, 0, 0), bilag(2, 0, 7), bilag(3, 1, 0)}, "fakturaen og kreditnotaen"},
        {{bilag(1, 1, 0), bilag(2, 0, 0), bilag(3, 0, 0), bilag(4, 1, 0), bilag(5, 1, 0)}, "2 fakturaer og 3 kreditnotaer"},
        {{bilag(1, 2, 0), bilag(2, 3, 4), bilag(3, 2, 0)}, "2 fakturaer"},
        {{bilag(1, 3, 0), bilag(2, 12, 0)}, "kreditnotaen"},
        {{bilag(1, 0, 3), bilag(2, 12, 0), bilag(3, 1, 2)}, ""},
    };
    for (const auto& t : tilfaelde)
        EXPECT_EQ(MarkeredeBilagsBetegnelse(t.markerede), QString::fromUtf8(t.betegnelse)) << t.betegnelse;

    ScriptetSvarer svarer;
    EXPECT_TRUE(BekraeftBogfoering(2, 0, false, svarer));
    EXPECT_TRUE(svarer.spurgt().empty());
    svarer.svar(IDNO);
    EXPECT_FALSE(BekraeftBogfoering(1, 1, true, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1U);
    EXPECT_EQ(svarer.spurgt()[0].tekst, "Ønsker du at bogføre kreditnotaen?");
    EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    svarer.svar(IDYES);
    EXPECT_TRUE(BekraeftBogfoering(1, 1, true, svarer));
}

// The offer is refused, orders 2 and 3 are asked about their date (answered "Nej": kept) and
// posted as invoices 1 and 2; "Annuller" in the progress dialog while the second question is
// answered stops the run before order 4, which stays an order.
TEST_F(BogfoerBilagVindueTest, MarkedDocumentsArePostedUntilTheProgressIsCancelled) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 4; }, 3000));
    liste()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actMarkerAlt")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(liste()->selectionModel()->selectedRows().size(), 4);
    QAction* bogfoer = handling("actBogfoerBilag");
    ASSERT_NE(bogfoer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bogfoer->isEnabled(); }, 2000));
    // Kassekladde > "Bogfør" is the documents' own command here, enabled with Ctrl+B beside it;
    // the journal's is out of sight.
    auto* kladdemenu = window->findChild<QMenu*>(QStringLiteral("mnuKladde"));
    ASSERT_NE(kladdemenu, nullptr);
    QStringList synlige;
    for (QAction* a : kladdemenu->actions())
        if (a->isVisible() && a->text() == "Bogfør")
            synlige << a->objectName() + (a->isEnabled() ? " til" : " fra") + " " + a->shortcut().toString();
    EXPECT_EQ(synlige, QStringList{"actBogfoerBilag til Ctrl+B"});
    // "Udskrifter" has the documents' printouts in its sub-menu "Bilag" on this page only.
    auto* udskrifter = window->findChild<QMenu*>(QStringLiteral("mnuUdskrifter"));
    auto* bilagsmenu = window->findChild<QMenu*>(QStringLiteral("menuBilag"));
    ASSERT_TRUE(udskrifter && bilagsmenu);
    emit udskrifter->aboutToShow();
    EXPECT_TRUE(bilagsmenu->menuAction()->isVisible());
    QStringList punkter;
    for (QAction* a : bilagsmenu->actions()) punkter << a->text();
    EXPECT_TRUE(punkter.contains("Følgeseddel...") && punkter.contains("Udskriv bilagsliste")) << punkter.join('|').toStdString();
    window->VisSide(1, true);
    emit udskrifter->aboutToShow();
    EXPECT_FALSE(bilagsmenu->menuAction()->isVisible());
    window->VisSide(5, true);

    // The program's own message boxes, answered as the user would.
    QtBeskedSvarer boksene;
    InstalleretSvarer installeret(boksene);
    QStringList spoergsmaal, rapport;
    bool fremdriftVist = false;
    test::ModalSvarer svar([&](QWidget* modal) {
        if (qobject_cast<QProgressDialog*>(modal)) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            spoergsmaal << box->text();
            // The progress dialog stands under the question; the user presses its "Annuller" once
            // the second question is answered.
            QPointer<QProgressDialog> p = window->findChild<QProgressDialog*>(QStringLiteral("dlgFremdrift"));
            if (spoergsmaal.size() == 2 && p) {
                fremdriftVist = p->isVisible();
                QTimer::singleShot(0, [p] {
                    if (p) QTest::mouseClick(p->findChild<QPushButton*>(), Qt::LeftButton);
                });
            }
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("btnNej")), Qt::LeftButton);
            return;
        }
        if (modal->objectName() == QLatin1String("frmBeskedXL")) {
            rapport << modal->findChild<QPlainTextEdit*>(QStringLiteral("memTekst"))->toPlainText();
            // A warning: its caption, one button "OK" and the warning picture.
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("Advarsel"));
            QStringList knapper;
            for (const QPushButton* k : modal->findChildren<QPushButton*>())
                if (k->isVisibleTo(modal)) knapper << k->text().remove(u'&');
            EXPECT_EQ(knapper, QStringList{"OK"});
            const auto* billede = modal->findChild<QLabel*>(QStringLiteral("imgBillede"));
            ASSERT_NE(billede, nullptr);
            EXPECT_FALSE(billede->pixmap().isNull());
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
            return;
        }
        ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
        modal->close();
    });
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);

    ASSERT_EQ(spoergsmaal.size(), 2) << spoergsmaal.join('|').toStdString();
    for (const QString& s : spoergsmaal)
        EXPECT_TRUE(s.contains(QStringLiteral("Fakturaen er dateret 15-03-2025."))) << s.toStdString();
    EXPECT_TRUE(fremdriftVist);
    // The progress dialog is gone with the run.
    EXPECT_EQ(window->findChild<QProgressDialog*>(QStringLiteral("dlgFremdrift")), nullptr);
    ASSERT_EQ(rapport.size(), 1);
    EXPECT_TRUE(rapport[0].contains(QStringLiteral("Tilbud til Kunde A/S")));
    EXPECT_TRUE(rapport[0].contains(QStringLiteral("Tilbud skal konverteres")));
    // Order 4, which the stop kept from being posted, is named with why.
    QStringList rapportpunkter;
    for (const QString& linje : rapport[0].split(u'\n'))
        if (linje.trimmed().startsWith(QStringLiteral("- "))) rapportpunkter << linje;
    ASSERT_EQ(rapportpunkter.size(), 2) << rapport[0].toStdString();
    EXPECT_TRUE(rapportpunkter[1].contains(QStringLiteral("Annulleret af bruger."))) << rapportpunkter[1].toStdString();

    // In memory, in the header file and on the page: the offer and order 4 unposted.
    const auto numreAfId = [](const TFakturaListe& l) {
        QStringList t;
        for (const TFakturaRec& r : l)
            t << QStringLiteral("%1:%2").arg(r.Id).arg(r.Fakturanr);
        return t;
    };
    const QStringList forventet{"1:0", "2:1", "3:2", "4:0"};
    EXPECT_EQ(numreAfId(window->regnskab().Salgsbilag), forventet);
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(m_mappe, 0), fil);
    EXPECT_EQ(numreAfId(fil), forventet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return numre().contains("1") && numre().contains("2"); }, 2000))
        << numre().join('|').toStdString();

    // Two debtor records, the card's balance raised by both, and the number used.
    const auto deb = test::LaesPosteringsfil(m_mappe + QStringLiteral("debkredposter.dat"));
    ASSERT_EQ(deb.size(), 2U);
    EXPECT_EQ(deb[0].Tekst, "F1");
    EXPECT_EQ(deb[1].Tekst, "F2");
    EXPECT_EQ(KortFelter(window->regnskab().Kort.KortListe.at(0)).at(KfDebSaldo), "2.500,00");
    EXPECT_EQ(LaesStatusVaerdiIMappe(m_mappe, QStringLiteral("SidsteFaktura")), "2");
    EXPECT_EQ(test::IntegritetsFejl(m_mappe), QStringList());
}

// The key hints of the overview and the list pages in the real window: on every page, for every
// place the focus can be (the find box, the tree, the list, the overview's fields and lists), each
// key a hint names is pressed and must do something (a command runs, a dialog, question or pop-up
// menu comes, the tree moves), and each menu a hint names holds the entry, enabled.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "cards_items/card_file.h"
#include "cases_calendar/cases.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/faktura_rec.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"
#include "documents/forms/documents_page.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

QString felter(int antal, std::initializer_list<std::pair<int, const char*>> v) {
    QStringList f;
    for (int i = 0; i < antal; ++i)
        f.append(QString());
    for (const auto& [nr, tekst] : v)
        f[nr] = QString::fromUtf8(tekst);
    return SkrivKommatekst(f);
}

// The keys a hint names ("Ctrl+N", "Shift+F10", "F4", "Enter"), in order.
QStringList taster(const QString& hint) {
    static const QRegularExpression tast(
        QStringLiteral("\\b((?:(?:Ctrl|Shift|Alt)\\+)*(?:F\\d{1,2}|Enter|Insert)|(?:(?:Ctrl|Shift|Alt)\\+)+[A-Z])\\b"));
    QStringList ud;
    for (auto m = tast.globalMatch(hint); m.hasNext();)
        ud << m.next().captured(1);
    return ud;
}

QString uden(QString tekst) {
    return tekst.remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
}

// A set with something on every list page, with long values: a debtor card, an item in the group "Jern", a case in
// the group "Byg", the standard activity types and a posted sales invoice.
class ListesideHintTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Hintfirma"));
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {felter(AntalKortfelter, {{0, "1"}, {1, "Alfa"}, {2, "Vejen 1"}, {3, "5000"}, {4, "Odense"},
                                                {8, "bogholderiet@hansens-toemrerforretning.dk"},
                                                {19, "100001"}, {21, "1"}, {22, "0"}, {23, "-1.234.567,89"}})});
        SkrivTekstfil(m_mappe + QStringLiteral("varer.dat"),
                      {felter(32, {{0, "A1"}, {1, "Bolt"}, {8, "Jern"}, {15, "0"}, {31, "111"}})});
        SkrivRegnskabVaerdiIMappe(m_mappe, QStringLiteral("Varegrupper"), QStringLiteral("Jern"));
        SagLister sager;
        sager.SagListe = {felter(SagAntalFelter, {{sfNr, "1"}, {sfNavn, "Tilbygning"}, {sfGruppe, "Byg"}})};
        sager.Sagsgrupper = {QStringLiteral("Byg")};
        GemSager(m_mappe, sager);
        GemSagsgrupper(m_mappe, sager);
        TFakturaRec r;
        r.Type = 0;
        r.Fakturanr = 1001;
        r.Id = 1;
        r.Brutto = 2559100;
        r.Moms = 511820;
        r.Saldo = 2559100;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        r.Dato = 45700;
        r.Forfald = 45714;
        r.Konto = 100001;
        QFile f(m_mappe + QStringLiteral("fakturaer_s.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.tilBytes());
        // An order of the same customer: not an invoice, so it never goes into the journal.
        r.Fakturanr = 0;
        r.Id = 2;
        f.write(r.tilBytes());
        f.close();
        startMedSaet1();
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
        window->resize(1200, 800);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    QString hint() { return window->findChild<QLabel*>(QStringLiteral("stbMainPanel0"))->text(); }
    template <class T>
    T* barn(const char* navn) {
        return window->findChild<T*>(QString::fromLatin1(navn));
    }

    // Gives the widget the focus and lets the window bring its hints and commands up to date.
    void fokus(QWidget* w) {
        ASSERT_NE(w, nullptr);
        // A dialog closed by the last key may have taken the window's activation with it.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }, 2000))
            << w->objectName().toStdString();
        QApplication::processEvents();
        window->OpdaterHandlinger();
        QApplication::processEvents();
    }

    // Presses the key on the focused widget; true when it did something.
    bool virker(const QString& tast, const char* hvor) {
        // The hints call the Return key "Enter", as the keyboard does.
        const QKeySequence ks(QString(tast).replace(QStringLiteral("Enter"), QStringLiteral("Return")));
        const QKeyCombination k = ks[0];
        std::vector<std::unique_ptr<QSignalSpy>> spioner;
        for (QAction* a : window->findChildren<QAction*>())
            if (a->shortcuts().contains(ks)) spioner.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
        ScriptetSvarer svar;
        for (int i = 0; i < 4; ++i)
            svar.svar(IDNO);
        InstalleretSvarer installeret(svar);
        test::ModalSvarer modal([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        });
        QWidget* f = QApplication::focusWidget();
        const QString info = barn<QLabel>("lblInfo")->text();
        QTreeWidget* trae = qobject_cast<QTreeWidget*>(f);
        QTreeWidgetItem* foer = trae ? trae->currentItem() : nullptr;
        // A pop-up menu the key opens is noted and closed, also inside its own event loop.
        bool popup = false;
        QTimer lukPopup;
        QObject::connect(&lukPopup, &QTimer::timeout, [&popup] {
            if (QWidget* p = QApplication::activePopupWidget()) {
                popup = true;
                p->close();
            }
        });
        lukPopup.start(20);
        QTest::keyClick(f ? f : window.get(), k.key(), k.keyboardModifiers());
        const auto sket = [&] {
            bool udloest = false;
            for (const auto& s : spioner)
                udloest = udloest || !s->isEmpty();
            return udloest || popup || !modal.vist.isEmpty() || !svar.spurgt().empty() ||
                   (trae && trae->currentItem() != foer) || barn<QLabel>("lblInfo")->text() != info;
        };
        const auto redigerer = [&] {
            QWidget* nu = QApplication::focusWidget();
            return nu && nu != f && trae && qobject_cast<QLineEdit*>(nu);
        };
        (void)QTest::qWaitFor([&] { return sket() || redigerer(); }, 2000);
        lukPopup.stop();
        // An editor opened in a tree (a rename) is left without a change.
        if (redigerer()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        const bool gjort = sket();
        if (f) fokus(f);
        EXPECT_TRUE(gjort) << hvor << ": " << tast.toStdString() << " in \"" << hint().toStdString() << "\"";
        return gjort;
    }

    // Every key of the hint shown works; a menu it names holds the entry, enabled.
    void alleTaster(const char* hvor) {
        const QString h = hint();
        for (const QString& t : taster(h))
            virker(t, hvor);
        static const QRegularExpression menu(QStringLiteral("Menuen (\\w+) -> ([^.]+)\\."));
        for (auto m = menu.globalMatch(h); m.hasNext();) {
            const auto fundet = m.next();
            QMenu* mnu = nullptr;
            for (QMenu* kandidat : window->menuBar()->findChildren<QMenu*>())
                if (uden(kandidat->title()) == fundet.captured(1)) mnu = kandidat;
            ASSERT_NE(mnu, nullptr) << hvor << ": " << fundet.captured(1).toStdString();
            bool har = false;
            for (QAction* a : mnu->actions())
                har = har || (uden(a->text()) == fundet.captured(2) && a->isVisible() && a->isEnabled());
            EXPECT_TRUE(har) << hvor << ": " << fundet.captured(0).toStdString();
        }
    }

    // The find box: Enter searches (a miss is told).
    void findboks(const char* hvor) {
        auto* find = barn<QLineEdit>("txtFind");
        fokus(find);
        EXPECT_EQ(hint(), "Indtast søgetekst og tast Enter.") << hvor;
        QTest::keyClicks(find, "zzz");
        alleTaster(hvor);
        find->clear();
    }

    QString m_mappe;
};

} // namespace

TEST_F(ListesideHintTest, EveryHintedKeyWorksOnEveryPage) {
    // The overview: its fields, its lists and the page itself.
    window->VisSide(3, true);
    barn<QLineEdit>("txtStartKonto")->setText("1000");
    barn<QLineEdit>("txtSlutKonto")->setText("99999");
    fokus(barn<QLineEdit>("txtStartKonto"));
    EXPECT_EQ(hint(), "Vis liste: F9.");
    alleTaster("overview field");
    auto* oversigt = barn<QTreeView>("lwMdOversigt");
    QTest::keyClick(window.get(), Qt::Key_F5);
    fokus(oversigt);
    ASSERT_GT(oversigt->model()->rowCount(), 0);
    oversigt->setCurrentIndex(oversigt->model()->index(0, 0));
    fokus(oversigt);
    alleTaster("overview list");
    fokus(barn<QWidget>("cmbPeriode"));
    alleTaster("overview");

    // Cards: the tree names no key it lacks, the list makes and edits cards and copies the address.
    window->VisSide(4, true);
    findboks("cards");
    fokus(barn<QTreeWidget>("trwKartotek"));
    alleTaster("card tree");
    auto* kort = barn<QTreeView>("lwKartotek");
    fokus(kort);
    kort->setCurrentIndex(kort->model()->index(0, 0));
    fokus(kort);
    EXPECT_EQ(hint(), "Nyt kartotekskort: Ctrl+N. Kortegenskaber: Alt+Enter. Vis kontokort: Enter. Kopier adresse: Shift+Ctrl+C.");
    alleTaster("card list");

    // Documents: the tree moves with the arrows, the list puts a posted invoice into the journal.
    window->VisSide(5, true);
    findboks("documents");
    auto* bilagstrae = barn<QTreeWidget>("trwFaktura");
    window->findChild<TBilagsside*>()->VaelgKnude(0);
    fokus(bilagstrae);
    EXPECT_EQ(hint(), "Skift gruppe med piletasterne");
    QTreeWidgetItem* foer = bilagstrae->currentItem();
    QTest::keyClick(bilagstrae, Qt::Key_Down);
    EXPECT_NE(bilagstrae->currentItem(), foer);
    QTest::keyClick(bilagstrae, Qt::Key_Up);
    ASSERT_TRUE(test::VentPaaLister(window.get()));
    auto* bilag = barn<QTreeView>("lwFaktura");
    ASSERT_GT(bilag->model()->rowCount(), 0);
    fokus(bilag);
    bilag->setCurrentIndex(bilag->model()->index(0, 0));
    bilag->selectionModel()->select(bilag->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fokus(bilag);
    EXPECT_EQ(hint(), "Ny salgsfaktura: Ctrl+N. Fakturaegenskaber: Alt+Enter. Indsæt i kassekladde: Shift+Ctrl+F. "
                      "Kopier til ny: Shift+Ctrl+N.");
    alleTaster("document list");
    // An order chosen: Shift+Ctrl+F puts only an invoice into the journal, so it is not named.
    int ordre = -1;
    for (int i = 0; i < bilag->model()->rowCount(); ++i)
        if (bilag->model()->index(i, 0).data().toString() != QLatin1String("1001")) ordre = i;
    ASSERT_GE(ordre, 0) << "the order is not listed";
    fokus(bilag);
    bilag->setCurrentIndex(bilag->model()->index(ordre, 0));
    bilag->selectionModel()->select(bilag->currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fokus(bilag);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hint().contains(QStringLiteral("Shift+Ctrl+F")); }, 2000))
        << hint().toStdString();
    alleTaster("order in the document list");
    window->VisSide(5, true);

    // Items, cases and activities: a group (type) chosen in the tree, then a row of the list.
    struct Side {
        int nr;
        const char* trae;
        const char* knude;
        const char* liste;
    };
    for (const Side& s : {Side{6, "trwVarer", "Jern", "lwVarer"}, Side{7, "trwSager", "Byg", "lwSager"},
                          Side{8, "trwAktivitet", nullptr, "lwAktivitet"}}) {
        SCOPED_TRACE(s.nr);
        window->VisSide(s.nr, true);
        findboks(s.trae);
        auto* trae = barn<QTreeWidget>(s.trae);
        QTreeWidgetItem* gruppe = nullptr;
        if (s.knude) {
            const auto fundet = trae->findItems(QString::fromUtf8(s.knude), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(fundet.size(), 1);
            gruppe = fundet.front();
        } else {
            // The first activity type: the first node below the root that has no children.
            for (QTreeWidgetItemIterator it(trae); *it && !gruppe; ++it)
                if ((*it)->parent() && (*it)->childCount() == 0) gruppe = *it;
        }
        ASSERT_NE(gruppe, nullptr);
        trae->setCurrentItem(gruppe);
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        fokus(trae);
        EXPECT_FALSE(hint().contains("Filer")) << hint().toStdString();
        alleTaster(s.trae);
        auto* liste = barn<QTreeView>(s.liste);
        fokus(liste);
        if (liste->model()->rowCount() > 0) {
            liste->setCurrentIndex(liste->model()->index(0, 0));
            fokus(liste);
        }
        alleTaster(s.liste);
    }
}

// No list of the list pages cuts a title or a value at its default width, and the card's data sheet
// shows an e-mail address whole.
TEST_F(ListesideHintTest, TheListsShowTheirTitlesAndValuesWhole) {
    struct Liste {
        int side;
        const char* navn;
    };
    for (const Liste& l : {Liste{4, "lwKartotek"}, Liste{5, "lwFaktura"}, Liste{6, "lwVarer"}, Liste{7, "lwSager"},
                           Liste{8, "lwAktivitet"}}) {
        SCOPED_TRACE(l.navn);
        window->VisSide(l.side, true);
        QAction* detaljer = window->findChild<QAction*>("actDetaljer");
        if (!detaljer->isChecked()) detaljer->trigger();
        if (l.side == 5) {
            window->findChild<TBilagsside*>()->VaelgKnude(0);
        }
        if (l.side == 6) {
            auto* trae = barn<QTreeWidget>("trwVarer");
            trae->setCurrentItem(trae->topLevelItem(0));
        }
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        auto* v = barn<QTreeView>(l.navn);
        const QAbstractItemModel* m = v->model();
        const QFontMetrics titel(v->header()->font()), tekst(v->font());
        const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        // A list with pictures of its own size (the documents' state and kind side by side) draws
        // them at that size.
        const int ikon = (v->iconSize().isValid() ? v->iconSize().width()
                                                  : v->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, v)) +
                         4;
        int kolonner = 0;
        for (int k = 0; k < m->columnCount(); ++k) {
            if (v->isColumnHidden(k) || v->columnWidth(k) == 0) continue; // hidden (the webshop's without one)
            ++kolonner;
            const QString t = m->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_GE(v->columnWidth(k), titel.horizontalAdvance(t) + 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin))
                << "title " << t.toStdString();
            for (int r = 0; r < m->rowCount(); ++r) {
                const QModelIndex i = m->index(r, k);
                const QString c = i.data().toString();
                const int mærke = i.data(Qt::DecorationRole).isNull() ? 0 : ikon;
                EXPECT_GE(v->columnWidth(k), tekst.horizontalAdvance(c) + margen + mærke)
                    << "column " << t.toStdString() << ": " << c.toStdString();
            }
        }
        EXPECT_GT(kolonner, 3);
        if (l.side != 8) { EXPECT_GT(m->rowCount(), 0); } // the set has no activity
    }
    // The data sheet of the one card shows its e-mail address.
    window->VisSide(4, true);
    auto* kort = barn<QTreeView>("lwKartotek");
    // The first card chosen as a click chooses it: the only selected row.
    kort->selectionModel()->setCurrentIndex(kort->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto* email = barn<QLabel>("lblEmail");
    // The data sheet follows the current row when the event loop comes round: wait for it.
    ASSERT_TRUE(QTest::qWaitFor([email] { return email->isVisible(); }, 5000));
    // Whole where the sheet is wide enough, else ending in "…" with the whole in its tool tip.
    if (email->width() >= email->fontMetrics().horizontalAdvance("bogholderiet@hansens-toemrerforretning.dk")) {
        EXPECT_TRUE(email->text().contains(">bogholderiet@hansens-toemrerforretning.dk<")) << email->text().toStdString();
    } else {
        EXPECT_TRUE(email->text().contains(QStringLiteral("…<"))) << email->text().toStdString();
        EXPECT_EQ(email->toolTip(), "bogholderiet@hansens-toemrerforretning.dk");
    }
}

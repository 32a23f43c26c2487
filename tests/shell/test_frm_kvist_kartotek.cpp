// The card-index page in the main window over a set with cards: reached by its key, the list filled
// for the tree's node, the two list views and the panels kept across a restart, F5 sorting and
// writing the cards, searching, deleting, and the idle moment that writes what changed.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/journal.h"
#include "ledger/posting_record.h"
#include "sets/set_files.h"
#include "ledger/page_info_line.h"
#include "platform/gui/eliding_value.h"
#include "platform/gui/message_boxes.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"
#include "common/cell_shown.h"
#include "common/malet_tekst.h"
#include "common/screen_size.h"
#include "common/dialog_svarer.h"
#include "cards_items/forms/frm_gruppe.h"
#include "cards_items/forms/frm_grupper.h"
#include "cards_items/forms/frm_kort.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "foundation/tables.h"
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace kvist;

namespace {

QString kort(std::initializer_list<std::pair<int, const char*>> felter) {
    QStringList f;
    for (int i = 0; i < AntalKortfelter; ++i)
        f.append(QString());
    for (const auto& [nr, v] : felter)
        f[nr] = QString::fromUtf8(v);
    return SkrivKommatekst(f);
}

QByteArray laes(const QString& fil) {
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mangler>");
}

// A set with four cards in file order Zeta, Alfa, Beta, Olsen: two debtors of the group "Faste",
// one creditor and one plain contact; the general group "Jul" holds Beta.
class KartoteksideTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        m_mappe = lavRegnskab(QStringLiteral("Kortfirma"));
        SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                      {kort({{0, "4"}, {1, "Zeta"}, {20, "100004"}, {21, "0"}, {22, "1"}}),
                       kort({{0, "1"}, {1, "Alfa"}, {10, "Faste"}, {19, "100001"}, {21, "1"}, {22, "0"},
                             {23, "150,00"}}),
                       kort({{0, "2"}, {1, "Beta"}, {10, "Faste"}, {19, "100002"}, {21, "1"}, {22, "0"}}),
                       kort({{0, "3"}, {1, "Olsen"}, {4, "Odense"}, {21, "0"}, {22, "0"}})});
        QFile ini(m_mappe + QStringLiteral("ini.dat"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\r\n[DebGrp\\Faste]\r\nType=D\r\nSamlekonto=5600\r\n\r\n[GenGrp\\Jul]\r\nType=G\r\nId=-1\r\n\r\n");
        ini.close();
        QFile medl(m_mappe + QStringLiteral("grpmedl.dat"));
        ASSERT_TRUE(medl.open(QIODevice::WriteOnly));
        medl.write(QByteArray("\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x02\x00\x00\x00", 12));
        medl.close();
        startMedSaet1();
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // The window shown and active, the set open, on the card page by Ctrl+4.
    void aabnKortside() {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        ASSERT_TRUE(visVindue()) << svar.beskeder().join('|').toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 4);
    }
    void genstart() {
        lukUdenAtGemme();
        aabnKortside();
    }

    QTreeView* liste() { return window->findChild<QTreeView*>(QStringLiteral("lwKartotek")); }
    TKartoteksside* side() { return window->findChild<TKartoteksside*>(); }
    QTreeWidget* trae() { return window->findChild<QTreeWidget*>(QStringLiteral("trwKartotek")); }
    QWidget* widget(const char* navn) { return window->findChild<QWidget*>(QString::fromLatin1(navn)); }
    QString titel() { return window->findChild<QLabel*>(QStringLiteral("lblTitel"))->text(); }
    QString info() { return window->findChild<QLabel*>(QStringLiteral("lblInfo"))->text(); }
    QStringList navne() {
        QStringList n;
        for (int r = 0; r < liste()->model()->rowCount(); ++r)
            n.append(liste()->model()->index(r, 0).data().toString());
        return n;
    }
    // Picks an entry of the "Vis" menu from the menu bar with the arrow keys and Return.
    void vaelgIVismenuen(const char* navn) {
        QMenu* vis = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuVis"));
        ASSERT_NE(vis, nullptr);
        QAction* maal = handling(navn);
        ASSERT_TRUE(QTest::qWaitFor([&] { return maal->isEnabled() && maal->isVisible(); }, 2000)) << navn;
        window->menuBar()->setActiveAction(vis->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return vis->isVisible(); }));
        for (int i = 0; i < vis->actions().size() && vis->activeAction() != maal; ++i)
            QTest::keyClick(vis, Qt::Key_Down);
        ASSERT_EQ(vis->activeAction(), maal) << navn;
        QTest::keyClick(vis, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vis->isVisible(); }));
    }
    // Selects the tree node of that text and waits for the list to follow.
    void vaelgKnude(const QString& tekst) {
        const QList<QTreeWidgetItem*> fundet = trae()->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(fundet.size(), 1) << tekst.toStdString();
        trae()->setCurrentItem(fundet[0]);
        ASSERT_TRUE(test::VentPaaLister(window.get()));
    }

    QString m_mappe;
};

} // namespace

TEST_F(KartoteksideTest, TheCardsAreLoadedAndTheTreeChoosesWhatTheListShows) {
    aabnKortside();
    EXPECT_EQ(titel(), "Kartotek");
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Alfa", "Beta", "Olsen"})); // the file's order
    EXPECT_EQ(info(), "4 kartotekskort");
    // The tree holds the groups of ini.dat.
    EXPECT_EQ(trae()->topLevelItemCount(), 4); // Kartotek, Jul, Øvrige, Søgeresultat
    // The journal finds the names of debtor and creditor numbers in the loaded cards.
    EXPECT_EQ(KortnavnForDebKredNr(window->regnskab().Kort.KortListe, 100004), "Zeta");

    struct Sag {
        const char* knude;
        QStringList navne;
        const char* titel;
    };
    const Sag sager[] = {
        {"Debitorer", {"Alfa", "Beta"}, "Kartotek - Debitorer"},
        {"Faste", {"Alfa", "Beta"}, "Kartotek - Debitorer, Faste"},
        {"Kreditorer", {"Zeta"}, "Kartotek - Kreditorer"},
        {"Jul", {"Beta"}, "Kartotek - Jul"},
        {"Øvrige", {"Olsen"}, "Kartotek - Øvrige"},
    };
    for (const Sag& s : sager) {
        SCOPED_TRACE(s.knude);
        vaelgKnude(QString::fromUtf8(s.knude));
        EXPECT_EQ(navne(), s.navne);
        EXPECT_EQ(titel(), QString::fromUtf8(s.titel));
    }

    // One card selected fills the data sheet; the debtor number shows only for a debtor.
    vaelgKnude("Kartotek");
    liste()->setFocus();
    ASSERT_EQ(liste()->currentIndex().row(), 0);
    QTest::keyClick(liste(), Qt::Key_Down);
    EXPECT_TRUE(widget("panIngenData")->isHidden());
    EXPECT_EQ(window->findChild<QLabel*>("lblNavn")->text(), "Alfa");
    EXPECT_EQ(window->findChild<QLabel*>("lblDebKontonr")->text(), "100001");
    EXPECT_EQ(window->findChild<QLabel*>("lblKredKontonr")->text(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return info().startsWith("Alfa    "); }, 2000)) << info().toStdString();
    // Two selected: the count covers the sheet.
    liste()->selectAll();
    EXPECT_FALSE(widget("panIngenData")->isHidden());
    EXPECT_EQ(window->findChild<QLabel*>("txbIngenData")->text(), "4 kartotekskort markeret");

    // The node chosen when the set closed is chosen at the next opening.
    vaelgKnude("Faste");
    genstart();
    EXPECT_EQ(trae()->currentItem()->text(0), "Faste");
    EXPECT_EQ(navne(), (QStringList{"Alfa", "Beta"}));
}

TEST_F(KartoteksideTest, DetailsAndListViewAndThePanelsAreKeptAcrossARestart) {
    aabnKortside();
    // The list view is the first choice of a new user.
    EXPECT_TRUE(handling("actOversigt")->isChecked());
    EXPECT_TRUE(liste()->isHeaderHidden());
    EXPECT_TRUE(liste()->isColumnHidden(1));

    vaelgIVismenuen("actDetaljer");
    EXPECT_TRUE(handling("actDetaljer")->isChecked());
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_FALSE(liste()->isColumnHidden(1));
    EXPECT_EQ(liste()->model()->headerData(2, Qt::Horizontal).toString(), "Debitorsaldo");
    EXPECT_EQ(liste()->model()->index(1, 2).data().toString(), "150,00");

    // The group panel and its bar go together, from the menu and from the panel's close button.
    ASSERT_FALSE(widget("panGrupper")->isHidden());
    vaelgIVismenuen("actVisGrupper");
    EXPECT_TRUE(widget("panGrupper")->isHidden());
    EXPECT_TRUE(widget("splGrupper")->isHidden());
    vaelgIVismenuen("actVisGrupper");
    EXPECT_FALSE(widget("panGrupper")->isHidden());
    EXPECT_FALSE(widget("splGrupper")->isHidden());
    QTest::mouseClick(window->findChild<QToolButton*>("btnLukGrupper"), Qt::LeftButton);
    EXPECT_TRUE(widget("panGrupper")->isHidden());
    EXPECT_FALSE(handling("actVisGrupper")->isChecked());
    vaelgIVismenuen("actVisDatablad");
    EXPECT_TRUE(widget("srlDatablad")->isHidden());
    EXPECT_TRUE(widget("splDatablad")->isHidden());

    genstart();
    EXPECT_TRUE(handling("actDetaljer")->isChecked());
    EXPECT_FALSE(liste()->isHeaderHidden());
    EXPECT_TRUE(widget("panGrupper")->isHidden());
    EXPECT_TRUE(widget("splGrupper")->isHidden());
    EXPECT_TRUE(widget("srlDatablad")->isHidden());

    // Back to the list view; it too outlives the window.
    vaelgIVismenuen("actOversigt");
    EXPECT_TRUE(liste()->isHeaderHidden());
    genstart();
    EXPECT_TRUE(liste()->isHeaderHidden());
    EXPECT_TRUE(handling("actOversigt")->isChecked());
}

TEST_F(KartoteksideTest, F5SortsTheCardsByNameAndWritesThem) {
    aabnKortside();
    const QString fil = m_mappe + QStringLiteral("kartotek.dat");
    const QByteArray foer = laes(fil);
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(navne(), (QStringList{"Alfa", "Beta", "Olsen", "Zeta"}));
    const QStringList linjer = LaesTekstfil(fil);
    ASSERT_EQ(linjer.size(), 4);
    EXPECT_EQ(HentAndetFelt(linjer[0]), "Alfa");
    EXPECT_EQ(HentAndetFelt(linjer[3]), "Zeta");
    EXPECT_NE(laes(fil), foer);
    EXPECT_EQ(laes(m_mappe + QStringLiteral("kortnr.dat")), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
}

TEST_F(KartoteksideTest, SearchShowsTheHitsUnderTheSearchNodeAndAMissKeepsTheNode) {
    aabnKortside();
    auto* find = window->findChild<QLineEdit*>("txtFind");
    ASSERT_TRUE(find->isEnabled());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    find->setFocus();
    find->setText("intet");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(svar.beskeder(), QStringList{"Søgningen gav intet resultat"});
    EXPECT_EQ(trae()->currentItem()->text(0), "Kartotek");

    find->setText("et");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(trae()->currentItem()->text(0), "Søgeresultat");
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Beta"}));
    EXPECT_EQ(titel(), "Kartotek - Søgeresultat");
    trae()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return info().contains("Søgning på \"et\" i Kartotek"); }, 2000))
        << info().toStdString();
}

TEST_F(KartoteksideTest, DeletedCardsAreWrittenOnceAtTheNextIdleMoment) {
    aabnKortside();
    const QString fil = m_mappe + QStringLiteral("kartotek.dat");
    liste()->setFocus();
    // Alfa has a debtor balance and stays; Olsen goes.
    liste()->selectionModel()->clearSelection();
    for (int r : {1, 3})
        liste()->selectionModel()->select(liste()->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    window->OpdaterHandlinger();
    EXPECT_TRUE(handling("actSlet")->isEnabled());
    svar.svar(IDYES);
    svar.svar(IDYES);
    svar.svar(IDOK);
    QTest::keyClick(liste(), Qt::Key_Delete);
    const QStringList spurgt = svar.beskeder();
    ASSERT_EQ(spurgt.size(), 3) << spurgt.join('|').toStdString();
    EXPECT_EQ(spurgt[0], "Ønsker du at slette de markerede kartotekskort?");
    EXPECT_TRUE(spurgt[1].startsWith("Du er ved at slette 2 kartotekskort."));
    EXPECT_EQ(spurgt[2], "Kartotekskort nr. 1 kan ikke slettes, da debitorsaldo ikke er nul.");
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Alfa", "Beta"}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().KartotekAendret; }, 2000));
    QStringList linjer = LaesTekstfil(fil);
    ASSERT_EQ(linjer.size(), 3);
    EXPECT_FALSE(laes(fil).contains("Olsen"));
    // The number stays in use.
    EXPECT_TRUE(laes(m_mappe + QStringLiteral("kortnr.dat")).contains("3\r\n"));
    // Nothing more is written at later idle moments.
    QFile::remove(fil);
    QTest::keyClick(liste(), Qt::Key_Down);
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(fil));
}

// Two cards with one card number, the stray one first in the list: "Slet" and Alt+Enter on either
// row act on that row's own card, never on the first card of its number; the other card and its
// number's group membership stay.
TEST_F(KartoteksideTest, DeleteAndEditActOnTheChosenRowsOwnCard) {
    aabnKortside();
    const QString forkert = kort({{0, "3"}, {1, "Aase"}, {4, "Aarhus"}, {21, "0"}, {22, "0"}});
    for (const bool anden : {true, false}) {
        SCOPED_TRACE(anden ? "the second card of the number" : "the first card of the number");
        KortLister& k = window->regnskab().Kort;
        k.KortListe.removeIf([](const QString& l) { return HentFelt(l, KfNr) == QLatin1String("3"); });
        k.KortListe.prepend(forkert);
        k.KortListe.append(kort({{0, "3"}, {1, "Olsen"}, {4, "Odense"}, {21, "0"}, {22, "0"}}));
        k.Grupper.Generelle[0].Data.Medlemmer = {2, 3};
        vaelgKnude(QStringLiteral("Kartotek"));
        side()->IndlaesKortliste();
        ASSERT_EQ(navne(), (QStringList{"Aase", "Zeta", "Alfa", "Beta", "Olsen"}));
        const int raekke = anden ? 4 : 0;
        const QString valgtNavn = anden ? QStringLiteral("Olsen") : QStringLiteral("Aase");
        const QString andetNavn = anden ? QStringLiteral("Aase") : QStringLiteral("Olsen");
        const auto vaelg = [&](const QString& navn) {
            const int r = int(navne().indexOf(navn));
            ASSERT_GE(r, 0);
            liste()->setFocus();
            liste()->selectionModel()->setCurrentIndex(liste()->model()->index(r, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            window->OpdaterHandlinger();
        };
        vaelg(navne().at(raekke));
        // Alt+Enter: the editor shows the chosen card, and what it stores replaces that card.
        QString vist;
        test::ModalSvarer modal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmKort*>(w);
            if (!d) return;
            vist = d->txtNavn->text();
            d->txtNavn->selectAll();
            QTest::keyClicks(d->txtNavn, valgtNavn + QStringLiteral(" ret"));
            QTimer::singleShot(0, d, [d] { QTest::keyClick(d->btnOK, Qt::Key_Space); });
        });
        {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actEgenskaberGen")->isEnabled(); }, 2000));
            QTest::keyClick(window.get(), Qt::Key_Return, Qt::AltModifier);
            EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join('|').toStdString();
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_EQ(vist, valgtNavn);
        QStringList kortnavne;
        for (const QString& l : k.KortListe)
            kortnavne << HentFelt(l, KfNavn);
        EXPECT_TRUE(kortnavne.contains(valgtNavn + QStringLiteral(" ret"))) << kortnavne.join('|').toStdString();
        EXPECT_TRUE(kortnavne.contains(andetNavn)) << kortnavne.join('|').toStdString();
        EXPECT_EQ(k.KortListe.size(), 5);
        // "Slet" on the edited card takes it, and only it.
        vaelg(valgtNavn + QStringLiteral(" ret"));
        {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            svar.svar(IDYES);
            QTest::keyClick(liste(), Qt::Key_Delete);
            EXPECT_EQ(svar.beskeder(), QStringList{QStringLiteral("Ønsker du at slette %1 ret?").arg(valgtNavn)});
        }
        kortnavne.clear();
        for (const QString& l : k.KortListe)
            kortnavne << HentFelt(l, KfNavn);
        EXPECT_EQ(kortnavne, anden ? (QStringList{"Aase", "Zeta", "Alfa", "Beta"}) : (QStringList{"Zeta", "Alfa", "Beta", "Olsen"}));
        // The card left with the number keeps the number's membership.
        EXPECT_EQ(k.Grupper.Generelle[0].Data.Medlemmer, (std::vector<quint32>{2, 3}));
    }
    // Several rows at once: the second card of the number and Beta go, the first card stays.
    KortLister& k = window->regnskab().Kort;
    k.KortListe.removeIf([](const QString& l) { return HentFelt(l, KfNr) == QLatin1String("3"); });
    k.KortListe.prepend(forkert);
    k.KortListe.append(kort({{0, "3"}, {1, "Olsen"}, {4, "Odense"}, {21, "0"}, {22, "0"}}));
    side()->IndlaesKortliste();
    ASSERT_EQ(navne(), (QStringList{"Aase", "Zeta", "Alfa", "Beta", "Olsen"}));
    liste()->setFocus();
    liste()->selectionModel()->clearSelection();
    for (int r : {3, 4})
        liste()->selectionModel()->select(liste()->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->OpdaterHandlinger();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDYES);
    svar.svar(IDYES);
    QTest::keyClick(liste(), Qt::Key_Delete);
    EXPECT_EQ(svar.beskeder().size(), 2) << svar.beskeder().join('|').toStdString();
    QStringList kortnavne;
    for (const QString& l : k.KortListe)
        kortnavne << HentFelt(l, KfNavn);
    EXPECT_EQ(kortnavne, (QStringList{"Aase", "Zeta", "Alfa"}));
}

TEST_F(KartoteksideTest, ColumnClicksSortAndTurnTheOrder) {
    aabnKortside();
    vaelgIVismenuen("actDetaljer");
    QHeaderView* hoved = liste()->header();
    // "Debitorsaldo": Alfa's 150,00 above the empty balances, which keep their order.
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(2) + 5, hoved->height() / 2));
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Beta", "Olsen", "Alfa"}));
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(2) + 5, hoved->height() / 2));
    EXPECT_EQ(navne().first(), "Alfa");
    // Another column keeps the direction (the lists share one sort state with the card picker).
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(0) + 5, hoved->height() / 2));
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Olsen", "Beta", "Alfa"}));
    QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                      QPoint(hoved->sectionViewportPosition(0) + 5, hoved->height() / 2));
    EXPECT_EQ(navne(), (QStringList{"Alfa", "Beta", "Olsen", "Zeta"}));
}

// The details view shows a card of ten digits and balances and turnover of the largest amounts whole,
// also after the user narrows a figure column.
TEST_F(KartoteksideTest, TheDetailsViewShowsTenDigitCardsAndLargeAmountsWhole) {
    QFile fil(m_mappe + QStringLiteral("kartotek.dat"));
    ASSERT_TRUE(fil.open(QIODevice::Append));
    fil.write(kort({{0, "3112999999"}, {1, "Hansens Toemrer- og Snedkerforretning"},
                    {3, "9999"}, {23, "-99.999.999,99"}, {24, "-99.999.999,99"}, {25, "-99.999.999,99"},
                    {26, "-99.999.999,99"}})
                   .toUtf8() +
               "\r\n");
    fil.close();
    aabnKortside();
    window->resize(1400, 900);
    vaelgIVismenuen("actDetaljer");
    QTreeView* l = liste();
    const int stor = int(navne().indexOf(QStringLiteral("Hansens Toemrer- og Snedkerforretning")));
    ASSERT_GE(stor, 0) << navne().join('|').toStdString();
    ASSERT_EQ(l->model()->index(stor, 1).data().toString(), "3112999999");
    // The figures at the window's default size, and after the user drags "Nr." and "Debitorsaldo"
    // narrower.
    for (int runde = 0; runde < 2; ++runde) {
        if (runde == 1) {
            l->header()->resizeSection(1, 20);
            l->header()->resizeSection(2, 20);
        }
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        for (int k : {1, 2, 3, 4, 5, 7}) {
            const QModelIndex i = l->model()->index(stor, k);
            ASSERT_FALSE(i.data().toString().isEmpty()) << k;
            // The list widens a figure column once control is back in the event loop.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    l->scrollTo(i);
                    return test::CelleVist(l, i) == test::Vist::Helt;
                },
                2000))
                << "runde " << runde << " kolonne " << k << ": " << i.data().toString().toStdString() << " i "
                << l->columnWidth(k) << " at " << l->visualRect(i).x() << " of " << l->viewport()->width();
        }
    }
}

// Typing in the list finds the next card by its name, also after a click in another column.
TEST_F(KartoteksideTest, TypingInTheListFindsACardByNameAfterAClickInAnyColumn) {
    aabnKortside();
    vaelgIVismenuen("actDetaljer");
    QTreeView* l = liste();
    const int zeta = int(navne().indexOf("Zeta"));
    const int olsen = int(navne().indexOf("Olsen"));
    ASSERT_GE(zeta, 0);
    ASSERT_GE(olsen, 0);
    // A click on Zeta's number.
    const QModelIndex nr = l->model()->index(zeta, 1);
    l->scrollTo(nr);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(nr).center());
    ASSERT_EQ(l->currentIndex(), nr);
    QTest::keyClicks(l, "ol");
    EXPECT_EQ(l->currentIndex().row(), olsen);
    EXPECT_EQ(side()->ValgtKortnr(), 3);
}

TEST_F(KartoteksideTest, CopyAddressPutsTheAddressBlockOnTheClipboard) {
    SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                  {SaetFelt(kort({{0, "1"}, {1, "Firma A/S"}, {3, "5000"}, {4, "Odense C"}, {6, "Bo"}, {21, "0"},
                                  {22, "0"}}),
                            KfAdresse, SkrivKommatekst({QStringLiteral("Vej 1")}))});
    QFile::remove(m_mappe + QStringLiteral("kortnr.dat"));
    aabnKortside();
    liste()->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Firma A/S\nAtt.: Bo\nVej 1\n5000 Odense C");
}

TEST_F(KartoteksideTest, ACardFileThatCannotBeReadStopsTheOpening) {
    ASSERT_TRUE(QFile::remove(m_mappe + QStringLiteral("kartotek.dat")));
    ASSERT_TRUE(QDir(m_mappe).mkdir(QStringLiteral("kartotek.dat")));
    const StartDialogFn foer = TfrmKvist::SaetStartDialog([](TfrmKvist&, int) { return false; });
    ScriptetSvarer svar;
    {
        InstalleretSvarer installeret(svar);
        EXPECT_FALSE(visVindue());
    }
    TfrmKvist::SaetStartDialog(foer);
    EXPECT_TRUE(svar.beskeder().contains("Der opstod en fejl under indlæsning af kartotek. Regnskabet er muligvis "
                                         "ikke blevet indlæst korrekt. Genstart Kvistborg og indlæs regnskabet igen."))
        << svar.beskeder().join('|').toStdString();
    EXPECT_TRUE(window->regnskab().Kort.KortListe.isEmpty());
}

TEST_F(KartoteksideTest, F4InTheTreeDeletesTheSelectedGroupAfterConfirmation) {
    aabnKortside();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    // Groups are made by the group editor, so they are offered for deletion in the tree.
    trae()->setFocus();
    vaelgKnude("Faste");
    window->OpdaterHandlinger();
    EXPECT_TRUE(handling("actSlet")->isEnabled());
    // A fixed node is refused.
    trae()->setFocus();
    vaelgKnude("Debitorer");
    QTest::keyClick(trae(), Qt::Key_F4);
    EXPECT_EQ(svar.beskeder(), QStringList{"Denne gruppe kan ikke slettes."});

    // A general group: its section goes with the next idle moment and its members with it.
    svar.nulstil();
    vaelgKnude("Jul");
    svar.svar(IDNO);
    QTest::keyClick(trae(), Qt::Key_F4);
    EXPECT_EQ(svar.beskeder(), QStringList{"Ønsker du at slette gruppen Jul?"});
    EXPECT_EQ(trae()->findItems("Jul", Qt::MatchExactly).size(), 1);
    svar.svar(IDYES);
    QTest::keyClick(trae(), Qt::Key_F4);
    EXPECT_TRUE(trae()->findItems("Jul", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(trae()->currentItem()->text(0), "Kartotek");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().GrpMedlAendret; }, 2000));
    EXPECT_EQ(laes(m_mappe + QStringLiteral("grpmedl.dat")), QByteArray());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !laes(m_mappe + QStringLiteral("ini.dat")).contains("GenGrp"); }, 2000));

    // A debtor group: the cards keep its name.
    svar.nulstil();
    vaelgKnude("Faste");
    trae()->setFocus();
    svar.svar(IDYES);
    QTest::keyClick(trae(), Qt::Key_F4);
    ASSERT_EQ(svar.beskeder().size(), 1);
    EXPECT_EQ(svar.beskeder()[0], "Hvis du sletter gruppen Faste, kan der ikke posteres på debitorerne i gruppen, "
                                  "før de er placeret i en ny debitorgruppe. Ønsker du at fortsætte?");
    EXPECT_TRUE(trae()->findItems("Faste", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_EQ(HentFelt(window->regnskab().Kort.KortListe[1], KfDebGruppe), "Faste");
}

// The cards dragged from the list carry their numbers; a general group takes them once each.
TEST_F(KartoteksideTest, CardsAddedToAGeneralGroupJoinItOnce) {
    aabnKortside();
    liste()->setFocus();
    liste()->selectAll();
    std::unique_ptr<QMimeData> data(liste()->model()->mimeData(liste()->selectionModel()->selectedIndexes()));
    EXPECT_EQ(data->data(KortnumreMime), QByteArray("4\n1\n2\n3"));
    auto* side = qobject_cast<TKartoteksside*>(window->Sidepanel(4));
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->TilfoejKortTilGruppe("Debitorer", {1}));
    EXPECT_FALSE(window->Aendringer().GrpMedlAendret);
    // Beta was a member already: the others come after it, once each.
    EXPECT_TRUE(side->TilfoejKortTilGruppe("Jul", {4, 1, 2, 3, 4}));
    const auto& medlemmer = window->regnskab().Kort.Grupper.Generelle.at(0).Data.Medlemmer;
    EXPECT_EQ(medlemmer, (std::vector<quint32>{2, 4, 1, 3}));
    EXPECT_FALSE(side->TilfoejKortTilGruppe("Jul", {1}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().GrpMedlAendret; }, 2000));
    EXPECT_EQ(laes(m_mappe + QStringLiteral("grpmedl.dat")),
              QByteArray("\xFF\xFF\xFF\xFF\x04\0\0\0\x02\0\0\0\x04\0\0\0\x01\0\0\0\x03\0\0\0", 24));
    vaelgKnude("Jul");
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Alfa", "Beta", "Olsen"}));
}

TEST_F(KartoteksideTest, TheDataSheetOpensTheWebPageAndCopiesAValue) {
    SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                  {kort({{0, "1"}, {1, "Alfa"}, {9, "www.alfa.dk"}, {21, "0"}, {22, "0"}, {23, "5,00"}, {28, "1"}}),
                   kort({{0, "2"}, {1, "Beta"}, {9, "se http://beta.dk"}, {21, "0"}, {22, "0"}, {28, "1"}})});
    QFile::remove(m_mappe + QStringLiteral("kortnr.dat"));
    aabnKortside();
    // Locked for invoicing, with and without a balance.
    EXPECT_EQ(liste()->model()->index(0, 0).data(KortTilstandRolle).toInt(), KortSpaerretMedSaldo);
    EXPECT_EQ(liste()->model()->index(1, 0).data(KortTilstandRolle).toInt(), KortSpaerret);

    liste()->setFocus();
    auto* www = window->findChild<QLabel*>("lblWWW");
    EXPECT_TRUE(www->text().contains("href=\"http://www.alfa.dk\"")) << www->text().toStdString();
    QTest::keyClick(liste(), Qt::Key_Down);
    // A text that is no web address is shown as it is, without a link.
    EXPECT_FALSE(www->text().contains("href")) << www->text().toStdString();
    EXPECT_EQ(www->text(), "se http://beta.dk");

    // A right click on a value offers "&Kopier", which copies the value as shown.
    auto* navn = window->findChild<QLabel*>("lblNavn");
    QApplication::clipboard()->clear();
    QContextMenuEvent hoejre(QContextMenuEvent::Mouse, QPoint(2, 2), navn->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(navn, &hoejre);
    auto* menu = window->findChild<QMenu*>("popKopier");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(QApplication::clipboard()->text(), "Beta");
}

TEST_F(KartoteksideTest, KeptSortingOutlivesTheWindow) {
    {
        TRegIni& reg = RegIni();
        reg.writeBool("Start", "KeepSorting", true);
        reg.sync();
    }
    aabnKortside();
    vaelgIVismenuen("actDetaljer");
    QHeaderView* hoved = liste()->header();
    for (int i = 0; i < 2; ++i) // "Nr." twice: descending
        QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                          QPoint(hoved->sectionViewportPosition(1) + 5, hoved->height() / 2));
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Olsen", "Beta", "Alfa"}));
    genstart();
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Olsen", "Beta", "Alfa"}));
    vaelgKnude("Debitorer");
    EXPECT_EQ(navne(), (QStringList{"Beta", "Alfa"}));
}

namespace {

// The debtor balance the card list shows for a card's name.
QString listeSaldo(QTreeView* liste, const QString& navn) {
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        if (liste->model()->index(r, 0).data().toString() == navn) return liste->model()->index(r, 2).data().toString();
    return QStringLiteral("<mangler>");
}

} // namespace

// A journal line on a debtor number, posted in the window, moves that card's balance on the card
// page, and the cards are written at the next idle moment.
TEST_F(KartoteksideTest, APostedJournalLineOnADebtorMovesTheCardsBalance) {
    aabnKortside();
    EXPECT_EQ(listeSaldo(liste(), "Alfa"), "150,00");
    window->regnskab().IniListe.WriteString("DebGrp\\Faste", "Samlekonto", "55200");
    visKladdesiden();
    TKladde& k = window->regnskab().Kladde;
    k.Celler().setRowCount(2);
    k.SaetCelle(KladdeKolDato, 1, "15-06-2025");
    k.SaetCelle(KladdeKolBilag, 1, "1");
    k.SaetCelle(KladdeKolTekst, 1, "Gebyr");
    k.SaetCelle(k.Kol().Afstem, 1, "Bank, driftskonto");
    k.SaetCelle(k.Kol().Debet, 1, "50,00");
    k.SaetCelle(k.Kol().Konto, 1, "100001");
    k.NummererRaekker();
    k.GenopbygLinjeSummer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actBogfoer")->isEnabled(); }, 2000));
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 6; ++i)
            svar.svar(IDYES);
        handling("actBogfoer")->trigger();
        ASSERT_TRUE(k.KladdeErTom()) << svar.beskeder().join('|').toStdString();
    }
    QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 4);
    // A debit on the debtor raises what the customer owes.
    const QString efter = listeSaldo(liste(), "Alfa");
    EXPECT_EQ(efter, "200,00");
    const QString fil = m_mappe + QStringLiteral("kartotek.dat");
    ASSERT_TRUE(QTest::qWaitFor([&] { return laes(fil).contains(efter.toLatin1()); }, 3000));
}

// Ctrl+F5 recounts every card from the posting and document files and writes the cards; so does
// "Opdater saldi i kartotek" chosen from the Edit menu.
TEST_F(KartoteksideTest, CtrlF5RecountsTheBalancesFromTheFiles) {
    TPostering p;
    p.Dato = 45700;
    p.Konto = 100001;
    p.Beloeb = 2000;
    TPostering q = p;
    q.Konto = 100002;
    q.Beloeb = -725;
    aabnKortside();
    // Records the card fields do not know yet (as when the cards' file fell behind).
    TilfoejDebKredPosteringer(m_mappe, {p, q});
    ASSERT_TRUE(QTest::qWaitFor([&] { return handling("actOpdaterSaldi")->isEnabled(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(listeSaldo(liste(), "Alfa"), "20,00");
    EXPECT_EQ(listeSaldo(liste(), "Beta"), "-7,25");
    const QStringList kortene = LaesTekstfil(m_mappe + QStringLiteral("kartotek.dat"));
    QStringList saldi;
    for (const QString& l : kortene)
        saldi << KortFelter(l).at(KfNavn) + "=" + KortFelter(l).at(KfDebSaldo) + "/" + KortFelter(l).at(KfKredSaldo);
    EXPECT_EQ(saldi, QStringList({"Zeta=/0,00", "Alfa=20,00/", "Beta=-7,25/", "Olsen=/"}));

    TilfoejDebKredPosteringer(m_mappe, {p, q});
    ASSERT_TRUE(vaelgIRedigermenu(QStringLiteral("actOpdaterSaldi")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listeSaldo(liste(), "Alfa") == "40,00"; }, 3000));
    EXPECT_EQ(listeSaldo(liste(), "Beta"), "-14,50");
}

// A set whose status asks for it (as a year-end transfer leaves its following year) has its cards
// recounted and written at the opening, and the request is cleared.
TEST_F(KartoteksideTest, OpeningAfterAYearEndTransferRecountsTheCards) {
    TPostering p;
    p.Dato = 45700;
    p.Konto = 100002;
    p.Beloeb = 99900;
    TilfoejDebKredPosteringer(m_mappe, {p});
    SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
    aabnKortside();
    EXPECT_EQ(listeSaldo(liste(), "Beta"), "999,00");
    EXPECT_EQ(listeSaldo(liste(), "Alfa"), "0,00");
    EXPECT_EQ(LaesStatusVaerdiIMappe(m_mappe, QStringLiteral("UpdateKartotekSaldo")), "false");
    EXPECT_TRUE(laes(m_mappe + QStringLiteral("kartotek.dat")).contains("999,00"));
}

// The group editor from the tree: Alt+Enter on a debtor group renames it with its cards, on a general
// group keeps its id and members; the tree's menu makes a new general group. "ini.dat", the cards
// and the members file follow at the next idle moment.
TEST_F(KartoteksideTest, GroupsAreMadeAndRenamedFromTheTree) {
    aabnKortside();
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QString nytNavn;
    QStringList vist;
    test::ModalSvarer modal([&](QWidget* w) {
        if (auto* g = qobject_cast<TfrmGruppe*>(w)) {
            vist << g->windowTitle();
            g->txtNavn->selectAll();
            QTest::keyClicks(g->txtNavn, nytNavn);
            QTimer::singleShot(0, g, [g] { QTest::keyClick(g->btnOK, Qt::Key_Space); });
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    });
    auto egenskaber = [&](const QString& knude) {
        vaelgKnude(knude);
        trae()->setFocus();
        window->OpdaterHandlinger();
        QTest::keyClick(trae(), Qt::Key_Return, Qt::AltModifier);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    };
    nytNavn = "Stamkunder";
    egenskaber("Faste");
    EXPECT_EQ(vist, QStringList{"Egenskaber for Faste"});
    EXPECT_EQ(trae()->currentItem()->text(0), "Stamkunder");
    EXPECT_EQ(navne(), (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(HentFelt(window->regnskab().Kort.KortListe[1], KfDebGruppe), "Stamkunder");
    EXPECT_EQ(HentFelt(window->regnskab().Kort.KortListe[2], KfDebGruppe), "Stamkunder");

    nytNavn = "Julekort";
    egenskaber("Jul");
    ASSERT_EQ(window->regnskab().Kort.Grupper.Generelle.size(), 1u);
    EXPECT_EQ(window->regnskab().Kort.Grupper.Generelle[0].Data.Id, -1);
    EXPECT_EQ(window->regnskab().Kort.Grupper.Generelle[0].Data.Medlemmer, std::vector<quint32>{2});
    EXPECT_EQ(navne(), QStringList{"Beta"});

    // "Ny generel gruppe..." from the tree's menu (Shift+F10, then the entry's letter keys).
    nytNavn = "Avis";
    trae()->setFocus();
    handling("actNyGenGrp")->trigger();
    ASSERT_EQ(vist.size(), 3);
    EXPECT_EQ(vist[2], "Egenskaber");
    QStringList top;
    for (int i = 0; i < trae()->topLevelItemCount(); ++i)
        top << trae()->topLevelItem(i)->text(0);
    EXPECT_EQ(top, (QStringList{"Kartotek", "Julekort", "Avis", QString::fromUtf8("Øvrige"), QString::fromUtf8("Søgeresultat")}));
    EXPECT_TRUE(svar.beskeder().isEmpty()) << svar.beskeder().join('|').toStdString();

    // Written at the next idle moment: the sections moved, the cards renamed, the members by id.
    ASSERT_TRUE(QTest::qWaitFor([&] { return laes(m_mappe + QStringLiteral("ini.dat")).contains("GenGrp\\Avis"); }, 3000));
    const QByteArray ini = laes(m_mappe + QStringLiteral("ini.dat"));
    EXPECT_TRUE(ini.contains("[DebGrp\\Stamkunder]\r\n"));
    EXPECT_TRUE(ini.contains("Samlekonto=5600"));
    EXPECT_FALSE(ini.contains("[DebGrp\\Faste]"));
    EXPECT_TRUE(ini.contains("[GenGrp\\Julekort]"));
    EXPECT_TRUE(ini.contains("Id=-1"));
    EXPECT_TRUE(ini.contains("Id=-2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().KartotekAendret; }, 3000));
    EXPECT_TRUE(laes(m_mappe + QStringLiteral("kartotek.dat")).contains("Stamkunder"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().GrpMedlAendret; }, 3000));
    EXPECT_EQ(laes(m_mappe + QStringLiteral("grpmedl.dat")),
              QByteArray("\xFF\xFF\xFF\xFF\x01\0\0\0\x02\0\0\0\xFE\xFF\xFF\xFF\0\0\0\0", 20));
}

// "Tilføj til gruppe..." and "Slet fra gruppe..." of the list's menu, through the group chooser.
TEST_F(KartoteksideTest, SelectedCardsJoinAndLeaveAGeneralGroupThroughTheChooser) {
    aabnKortside();
    QStringList valgt;
    test::ModalSvarer modal([&](QWidget* w) {
        if (auto* g = qobject_cast<TfrmGrupper*>(w)) {
            valgt << g->windowTitle() + ": " + g->Valgt();
            QTimer::singleShot(0, g, [g] { QTest::keyClick(g->lstGrupper, Qt::Key_Return); });
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    });
    liste()->setFocus();
    liste()->selectAll();
    handling("actTilGruppe")->trigger();
    EXPECT_EQ(valgt, QStringList{"Generelle grupper: Jul"});
    EXPECT_EQ(window->regnskab().Kort.Grupper.Generelle[0].Data.Medlemmer, (std::vector<quint32>{2, 4, 1, 3}));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    vaelgKnude("Jul");
    liste()->setFocus();
    liste()->selectionModel()->setCurrentIndex(liste()->model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString foerste = navne().first();
    handling("actSletFraGruppe")->trigger();
    ASSERT_EQ(valgt.size(), 2);
    EXPECT_EQ(navne().size(), 3);
    EXPECT_FALSE(navne().contains(foerste));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Aendringer().GrpMedlAendret; }, 3000));
}

// The order chosen by a column holds when the page is refreshed (F5 sorts the whole index that way
// and writes it) and when the list is filled again; the card picker shares the sort state.
TEST_F(KartoteksideTest, TheChosenOrderHoldsAfterRefreshAndIsSharedWithThePicker) {
    aabnKortside();
    vaelgIVismenuen("actDetaljer");
    QHeaderView* hoved = liste()->header();
    for (int i = 0; i < 2; ++i) // "Debitorsaldo" twice: descending, the empty balances below 150,00
        QTest::mouseClick(hoved->viewport(), Qt::LeftButton, {},
                          QPoint(hoved->sectionViewportPosition(2) + 5, hoved->height() / 2));
    const QStringList orden{"Alfa", "Zeta", "Beta", "Olsen"};
    EXPECT_EQ(navne(), orden);
    liste()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_EQ(navne(), orden);
    QStringList fil;
    for (const QString& l : LaesTekstfil(m_mappe + QStringLiteral("kartotek.dat")))
        fil << HentAndetFelt(l);
    EXPECT_EQ(fil, orden);
    vaelgKnude("Debitorer");
    EXPECT_EQ(navne(), (QStringList{"Alfa", "Beta"}));
    vaelgKnude("Kartotek");
    EXPECT_EQ(navne(), orden);

    // "Nr." in the picker: another column, the direction kept; the page follows at its refresh.
    {
        TfrmDebKred picker(KortvalgKontekst(), KraevetAlle);
        picker.lwKort->header()->sectionClicked(1);
        EXPECT_EQ(picker.lwKort->model()->index(0, 0).data().toString(), "Zeta");
    }
    EXPECT_EQ(globals().ListeSortKolonne, 1);
    EXPECT_TRUE(globals().ListeSortFaldende);
    liste()->setFocus();
    handling("actOpdater")->trigger();
    EXPECT_EQ(navne(), (QStringList{"Zeta", "Olsen", "Beta", "Alfa"}));
}

// A new document started on the card page takes the marked cards: one debtor becomes an order's
// card, a creditor only is no debtor's, and two marked cards give one order each. The card list's
// menu offers the actions.
TEST_F(KartoteksideTest, ANewDocumentTakesTheMarkedCards) {
    aabnKortside();
    QStringList kortnr;
    test::ModalSvarer svar([&](QWidget* w) {
        if (auto* f = qobject_cast<TfrmFaktura*>(w)) {
            kortnr << f->txtDebKred->text();
            QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
        }
    });
    const auto marker = [&](const QStringList& hvilke) {
        liste()->setFocus();
        liste()->selectionModel()->clearSelection();
        for (int r = 0; r < liste()->model()->rowCount(); ++r)
            if (hvilke.contains(liste()->model()->index(r, 0).data().toString()))
                liste()->selectionModel()->select(liste()->model()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(side()->MarkeredeKortlinjer().size(), hvilke.size());
    };
    // The list's menu holds the window's new-document actions.
    marker({QStringLiteral("Alfa")});
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), liste()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(liste(), &e);
    QMenu* menu = window->findChild<QMenu*>(QStringLiteral("poplwKar"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QAction* salg = handling("actSalgsFaktura");
    ASSERT_TRUE(menu->actions().contains(salg));
    menu->hide();

    salg->trigger();
    marker({QStringLiteral("Zeta")});
    salg->trigger();
    marker({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    salg->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kortnr.size() == 3 && !QApplication::activeModalWidget(); }, 5000))
        << kortnr.join(u'|').toStdString();
    EXPECT_EQ(kortnr, (QStringList{"1", "", "[2 modtagere]"}));
}

// A set closed for the year issues no new document: the user is told and no editor opens.
TEST_F(KartoteksideTest, AClosedSetIssuesNoNewDocument) {
    aabnKortside();
    window->regnskab().Tilstand.RegnskabAfsluttet = true;
    QStringList aabnet;
    test::ModalSvarer svar([&](QWidget* w) {
        aabnet << QString::fromLatin1(w->metaObject()->className());
        if (auto* f = qobject_cast<TfrmFaktura*>(w)) QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
    });
    ScriptetSvarer besked;
    InstalleretSvarer installeret(besked);
    handling("actSalgsFaktura")->trigger();
    EXPECT_TRUE(aabnet.isEmpty()) << aabnet.join(u'|').toStdString();
    ASSERT_EQ(besked.spurgt().size(), 1u);
    EXPECT_EQ(besked.spurgt()[0].tekst,
              QString::fromUtf8("Der kan ikke udstedes faktura og kreditnota i et afsluttet regnskab."));
    EXPECT_EQ(besked.spurgt()[0].titel, "Afsluttet regnskab");
    window->regnskab().Tilstand.RegnskabAfsluttet = false;
}

// A purchase order from the card page: Ctrl+Alt+N with one supplier marked opens the editor on a
// purchase order with the supplier filled in; with two cards marked the action is off.
TEST_F(KartoteksideTest, APurchaseOrderTakesTheMarkedSupplier) {
    aabnKortside();
    QStringList kortnr, titler;
    test::ModalSvarer svar([&](QWidget* w) {
        if (auto* f = qobject_cast<TfrmFaktura*>(w)) {
            kortnr << f->txtDebKred->text();
            titler << f->windowTitle();
            QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
        }
    });
    liste()->setFocus();
    for (int r = 0; r < liste()->model()->rowCount(); ++r)
        if (liste()->model()->index(r, 0).data().toString() == QLatin1String("Zeta"))
            liste()->selectionModel()->setCurrentIndex(liste()->model()->index(r, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(side()->MarkeredeKortlinjer().size(), 1);
    QAction* koeb = handling("actKoebsfaktura");
    ASSERT_TRUE(QTest::qWaitFor([&] { return koeb->isEnabled(); }, 2000));
    QTest::keyClick(liste(), Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kortnr.size() == 1 && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(kortnr[0], QStringLiteral("4"));
    EXPECT_TRUE(titler[0].contains(QStringLiteral("købsfaktura"))) << titler[0].toStdString();

    liste()->selectAll();
    ASSERT_GE(side()->MarkeredeKortlinjer().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !koeb->isEnabled(); }, 2000));
    QTest::keyClick(liste(), Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(kortnr.size(), 1);
}

// The edit menu opened over a selected card keeps the card's commands: the menu takes the focus
// from the list, not the selection.
TEST_F(KartoteksideTest, TheEditMenuKeepsTheSelectedCardsCommands) {
    aabnKortside();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 4; }, 2000));
    liste()->setFocus();
    QTest::keyClick(liste(), Qt::Key_Down);
    if (liste()->selectionModel()->selectedRows().isEmpty()) QTest::keyClick(liste(), Qt::Key_Space);
    ASSERT_EQ(liste()->selectionModel()->selectedRows().size(), 1);
    const char* kortets[] = {"actEgenskaberGen", "actSlet"};
    for (const char* navn : kortets)
        ASSERT_TRUE(QTest::qWaitFor([&] { return handling(navn)->isEnabled(); }, 2000)) << navn;

    QMenu* rediger = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuRediger"));
    ASSERT_NE(rediger, nullptr);
    window->menuBar()->setActiveAction(rediger->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rediger->isVisible(); }));
    window->OpdaterHandlinger(); // the rules as they are while the menu is open
    for (const char* navn : kortets)
        EXPECT_TRUE(handling(navn)->isEnabled()) << navn;
    EXPECT_EQ(handling("actSlet")->text().remove(u'&'), QStringLiteral("Slet kartotekskort")); // shown with its key
    EXPECT_FALSE(handling("actKopierTilNy")->isEnabled()); // cards are not copied to new
    QTest::keyClick(rediger, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rediger->isVisible(); }));
}

// On a 640 x 480 screen, with the window as it opens and maximised, the tree shows the name of
// every group whole, and the data sheet shows each value whole or cut short with "…", the whole
// value then in its tool tip: nothing is drawn past a value's edge.
TEST_F(KartoteksideTest, OnA640x480ScreenTheGroupsAndTheSheetsValuesAreReadable) {
    if (test::TestensSkaerm().isEmpty()) {
        // On a 640 x 480 screen in a program of its own, then on this program's own 800 x 600.
        EXPECT_TRUE(test::KoerPaaSkaerm(
            QSize(640, 480), QStringLiteral("KartoteksideTest.OnA640x480ScreenTheGroupsAndTheSheetsValuesAreReadable")));
    }
    SkrivTekstfil(m_mappe + QStringLiteral("kartotek.dat"),
                  {kort({{0, "1"}, {1, "Kunde 001 Aalborg Nordjyllands Grossistforretning"}, {2, "\"Havnegade 117\""},
                         {3, "9000"}, {4, "Aalborg"}, {10, "Faste"}, {19, "100001"}, {21, "1"}, {22, "0"},
                         {16, "\"Ring altid til bogholderiet før levering af varer over 10.000 kr.\""}}),
                   kort({{0, "2"}, {1, "Kunde Aalborg Storkøbenhavn ApS"}, {21, "0"}, {22, "0"}}),
                   kort({{0, "3"}, {1, "Brødrene Hansens Tømrerforretning"}, {21, "0"}, {22, "0"}})});
    QFile::remove(m_mappe + QStringLiteral("kortnr.dat"));
    ASSERT_NO_FATAL_FAILURE(aabnKortside());
    for (const bool maks : {false, true}) {
        SCOPED_TRACE(maks ? "maksimeret" : "normal");
        if (maks) window->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized() == maks; }));
        trae()->expandAll();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // Every group's name drawn whole on its row.
        const test::MaletTekst tegnet(trae()->viewport());
        int set = 0;
        for (QTreeWidgetItemIterator it(trae()); *it; ++it) {
            const QRect r = trae()->visualItemRect(*it);
            if (r.isEmpty()) continue;
            ++set;
            const QRect raekke(0, r.top(), trae()->viewport()->width(), r.height());
            EXPECT_EQ(tegnet.i(raekke), QStringList{(*it)->text(0)});
        }
        EXPECT_GE(set, 4);
        // The list lies inside the window, and its names inside its visible part, whole or ending
        // in "…".
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste()->model()->rowCount() == 3; }));
        const QRect listen(liste()->mapTo(window.get(), QPoint(0, 0)), liste()->size());
        EXPECT_TRUE(window->rect().contains(listen))
            << listen.left() << "+" << listen.width() << " i " << window->width();
        const QWidget* synligListe = liste()->viewport();
        const test::MaletTekst navne(liste()->viewport());
        for (int r = 0; r < liste()->model()->rowCount(); ++r) {
            const QModelIndex i = liste()->model()->index(r, 0);
            const QRect celle = liste()->visualRect(i);
            EXPECT_LE(celle.right(), synligListe->width() - 1) << i.data().toString().toStdString();
            const QStringList tegnet = navne.i(QRect(0, celle.top(), synligListe->width(), celle.height()));
            ASSERT_EQ(tegnet.size(), 1) << i.data().toString().toStdString();
            EXPECT_TRUE(tegnet[0] == i.data().toString() || tegnet[0].endsWith(QStringLiteral("…")))
                << tegnet[0].toStdString();
        }
        // The card's values: whole, or cut with "…" and whole in the tool tip.
        liste()->setFocus();
        liste()->selectionModel()->setCurrentIndex(liste()->model()->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        auto* datablad = widget("srlDatablad");
        ASSERT_NE(datablad, nullptr);
        auto* navn = window->findChild<QLabel*>(QStringLiteral("lblNavn"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return navn->isVisible() && navn->text().startsWith("Kunde 001"); }));
        // Each caption and value lies inside the sheet's visible part, no sideways scrolling.
        auto* synlig = static_cast<QScrollArea*>(datablad)->viewport();
        const auto inden = [&](const QWidget* w) {
            const QRect r(w->mapTo(synlig, QPoint(0, 0)), w->size());
            return r.left() >= 0 && r.right() <= synlig->width() - 1;
        };
        for (auto* c : datablad->findChildren<QLabel*>()) {
            if (!c->isVisible()) continue;
            EXPECT_TRUE(inden(c)) << c->objectName().toStdString() << " " << c->text().toStdString();
            if (!qobject_cast<TForkortendeVaerdi*>(c) && !c->text().isEmpty() && !c->wordWrap())
                EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
        }
        for (const char* felt :
             {"lblNavn", "lblKontonr", "lblAdresse", "lblPostNr", "lblBy", "lblDGruppe", "lblDebKontonr", "lblNoter"}) {
            auto* l = window->findChild<QLabel*>(QString::fromLatin1(felt));
            ASSERT_NE(l, nullptr) << felt;
            ASSERT_FALSE(l->text().isEmpty()) << felt;
            const test::MaletTekst vaerdi(l);
            QStringList linjer;
            for (const auto& t : vaerdi.tekster())
                linjer << t.tekst;
            ASSERT_FALSE(linjer.isEmpty()) << felt;
            const QStringList hele = l->text().split(u'\n');
            for (qsizetype i = 0; i < linjer.size(); ++i) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(linjer[i]), l->contentsRect().width())
                    << felt << ": " << linjer[i].toStdString();
                if (linjer[i] != hele.value(i)) {
                    EXPECT_TRUE(linjer[i].endsWith(QStringLiteral("…"))) << felt << ": " << linjer[i].toStdString();
                    EXPECT_EQ(l->toolTip(), l->text()) << felt;
                }
            }
        }
    }
    window->showNormal();
}

// A card made while the page shows at 788 x 562 is shown on the data sheet laid out at the sheet's
// visible width at once: no sideways scrolling, every value inside the visible part, whole or cut
// short with "…" (the sheet showed no card before; a customer and supplier shows the most rows).
TEST_F(KartoteksideTest, ACardMadeWhileThePageShowsIsOnTheSheetAtItsVisibleWidth) {
    ASSERT_NO_FATAL_FAILURE(aabnKortside());
    window->resize(788, 562);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(788, 562); }));
    auto* datablad = static_cast<QScrollArea*>(widget("srlDatablad"));
    ASSERT_NE(datablad, nullptr);
    auto* navn = window->findChild<QLabel*>(QStringLiteral("lblNavn"));
    ASSERT_NE(navn, nullptr);
    for (const char* nyt : {"Kombi Kunde og Leverandør ApS", "Brødrene Hansens Tømrerforretning"}) {
        SCOPED_TRACE(nyt);
        const QString kortnavn = QString::fromUtf8(nyt);
        bool set = false;
        test::ModalSvarer modal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmKort*>(w);
            if (!d) return;
            set = true;
            d->txtNavn->setText(kortnavn);
            // A customer and supplier both: the sheet shows its groups and account numbers.
            QTest::keyClick(d, Qt::Key_D, Qt::AltModifier);
            QTest::keyClick(d, Qt::Key_I, Qt::AltModifier);
            QTimer::singleShot(0, d, [d] { QTest::keyClick(d->btnOK, Qt::Key_Space); });
        });
        {
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            auto* nyt = window->findChild<QAction*>(QStringLiteral("actNytKartotekskort"));
            ASSERT_NE(nyt, nullptr);
            nyt->trigger();
        }
        ASSERT_TRUE(set);
        ASSERT_TRUE(QTest::qWaitFor([&] { return navn->isVisible() && navn->text() == kortnavn; }));
        QApplication::processEvents();
        EXPECT_EQ(datablad->horizontalScrollBar()->maximum(), 0);
        const QWidget* synlig = datablad->viewport();
        for (auto* v : datablad->findChildren<TForkortendeVaerdi*>()) {
            if (!v->isVisible() || v->text().isEmpty()) continue;
            const QRect r(v->mapTo(synlig, QPoint(0, 0)), v->size());
            EXPECT_GE(r.left(), 0) << v->objectName().toStdString();
            EXPECT_LE(r.right(), synlig->width() - 1) << v->objectName().toStdString();
            const QStringList hele = v->text().split(u'\n'), vist = v->VistTekst().split(u'\n');
            for (qsizetype i = 0; i < vist.size(); ++i)
                if (vist[i] != hele.value(i))
                    EXPECT_TRUE(vist[i].endsWith(QStringLiteral("…"))) << v->objectName().toStdString();
        }
    }
}

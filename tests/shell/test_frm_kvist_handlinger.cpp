// The main window's actions over a real set: what is shown and enabled on each page with no set,
// an open set, a read-only set and a closed year; that no enabled menu entry is without a handler;
// and the shared page actions on the journal and chart pages.
#include <QAbstractItemModel>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "common/fixture.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/chart_list.h"
#include "ledger/journal.h"
#include "ledger/posting_record.h"
#include "ledger/posting_files.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "shell/forms/frm_kvist.h"
#include "shell/forms/frm_search_constraints.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// The handlers connected to an action's triggered signal by the program itself: Qt's menus, tool
// buttons and action groups connect one each to every action they show, so those are taken off.
struct Modtagere : QObject {
    static int egne(const QAction* a) {
        const int alle = (a->*(&Modtagere::receivers))(SIGNAL(triggered(bool)));
        int qt = a->actionGroup() ? 1 : 0;
        for (QObject* o : a->associatedObjects())
            if (qobject_cast<QMenu*>(o) || qobject_cast<QToolButton*>(o)) ++qt;
        return alle - qt;
    }
};

enum class Saet { Intet, Aabent, Skrivebeskyttet, AfsluttetAar };

class HandlingerIVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        if (window) {
            ScriptetSvarer stille;
            InstalleretSvarer installeret(stille);
            stille.svar(IDNO);
            window->close();
        }
        HovedvindueTest::TearDown();
    }

    // A set from the standard chart; a read-only set lies in the folder "0".
    QString lavRegnskab(const QString& navn, bool skrivebeskyttet = false, bool afsluttet = false) {
        QString mappe = HovedvindueTest::lavRegnskab(navn);
        if (afsluttet) {
            QFile f(mappe + "status.dat");
            EXPECT_TRUE(f.open(QIODevice::Append));
            f.write("Afsluttet=1\r\n");
        }
        if (skrivebeskyttet) {
            const QString nul = env.dataFolder() + "0/";
            EXPECT_TRUE(QDir().rename(mappe, nul));
            mappe = nul;
        }
        return mappe;
    }

    TfrmKvist& aabn(Saet saet) {
        window = std::make_unique<TfrmKvist>();
        if (saet != Saet::Intet) {
            const QString mappe = lavRegnskab(QStringLiteral("Handling ApS"), saet == Saet::Skrivebeskyttet,
                                              saet == Saet::AfsluttetAar);
            ScriptetSvarer svar;
            InstalleretSvarer installeret(svar);
            for (int i = 0; i < 4; ++i)
                svar.svar(IDNO); // no backup offers or upgrades
            EXPECT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Handling ApS"), mappe));
        }
        return *window;
    }
};

struct HandlingForventning {
    int side;
    const char* handling;
    bool synlig;
    bool aktiv;
    const char* tekst = nullptr;
};

// What every action the rules name and the program has so far looks like on the pages that exist,
// and on a page without its subsystem.
const HandlingForventning kAabentSaet[] = {
    {1, "actNy", true, true},
    {1, "actSlet", true, true, "Slet linje"},
    {1, "actEgenskaberGen", false, false},
    {1, "actTjekKladde", true, true},
    {1, "actBogfoer", true, true},
    {1, "actIndsaetBilagsnr", true, true},
    {1, "actOpdaterBilagsnr", true, true},
    {1, "actOpdater", true, true, "Opdater afstemningskonti"},
    {1, "actGemIFil", true, true},
    {1, "actMarkerAlt", false, false},
    {1, "actVisAlleKontoNumre", false, false},
    {1, "actUdskriv", true, true},
    {1, "actEgenskaber", true, true},
    {1, "actAfstem", true, true},
    {2, "actNy", true, true},
    {2, "actSlet", true, false, "Slet konto"},
    {2, "actEgenskaberGen", true, false},
    {2, "actTjekKladde", false, false},
    {2, "actBogfoer", false, false},
    {2, "actIndsaetBilagsnr", false, false},
    {2, "actOpdaterBilagsnr", false, false},
    {2, "actOpdater", true, true, "Opdater kontisaldi"},
    {2, "actVisAlleKontoNumre", true, true},
    {2, "actGemIFil", false, false},
    {2, "actUdskriv", true, true},
    {2, "actAfstem", false, false},
    {0, "actSlet", false, false},
    {0, "actUdskriv", false, false},
    {0, "actOpdater", true, true, "Opdater Norvane Glimtvis"},
    {3, "actDiagram", true, true},
    {3, "actGemOS", true, true},
    {3, "actSletOS", true, false},
    {4, "actMarkerAlt", true, false},
    {4, "actSlet", true, false, "Slet kartotekskort"},
    // On the documents page "Bogfør" is the page's own command; the journal's is out of sight.
    {5, "actBogfoer", false, false},
    {5, "actBogfoerBilag", true, false},
    {5, "actSlet", true, false, "Slet bilag"},
    {9, "actGemIFil", true, true},
    {9, "actOpdater", true, true, "Opdater likviditetsprognose"},
    {9, "actUndoBudget", true, false},
    {9, "actGemBudget", true, false},
    {9, "actSlet", false, false},
};

const HandlingForventning kIntetSaet[] = {
    {1, "actNy", true, false},
    {1, "actSlet", true, false, "Slet linje"},
    {1, "actTjekKladde", true, false},
    {1, "actBogfoer", true, false},
    {1, "actIndsaetBilagsnr", true, false},
    {1, "actOpdaterBilagsnr", true, false},
    {1, "actEgenskaber", true, false},
    {1, "actGem", true, false},
    {2, "actOpdater", true, false, "Opdater kontisaldi"},
    {2, "actVisAlleKontoNumre", true, false},
    {2, "actSlet", true, false},
};

void tjek(TfrmKvist& w, const HandlingForventning* begin, const HandlingForventning* end, const char* saet) {
    for (const HandlingForventning* f = begin; f != end; ++f) {
        w.VisSide(f->side, true);
        QAction* a = w.findChild<QAction*>(QString::fromLatin1(f->handling));
        ASSERT_NE(a, nullptr) << f->handling;
        EXPECT_EQ(a->isVisible(), f->synlig) << saet << " page " << f->side << " " << f->handling;
        EXPECT_EQ(a->isEnabled(), f->aktiv) << saet << " page " << f->side << " " << f->handling;
        if (f->tekst) { EXPECT_EQ(a->text(), QString::fromUtf8(f->tekst)) << saet << " " << f->handling; }
    }
}

// Every enabled entry of the menu bar, its sub-menus and the tool bar has a handler of its own.
void tjekIngenDoedeMenupunkter(TfrmKvist& w, const char* saet) {
    std::function<void(QMenu*)> gennem = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) {
                gennem(a->menu());
                continue;
            }
            if (a->isCheckable() || !a->isEnabled()) continue;
            EXPECT_GT(Modtagere::egne(a), 0)
                << saet << " page " << w.AktivSide() << ": " << a->objectName().toStdString() << " \""
                << a->text().toStdString() << "\" does nothing";
        }
    };
    for (QAction* a : w.menuBar()->actions())
        if (a->menu()) gennem(a->menu());
    for (QToolBar* bar : w.findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && !a->isCheckable() && !a->menu() && a->isEnabled() &&
                !qobject_cast<QWidgetAction*>(a)) { // the page buttons are widgets with their own clicks
                EXPECT_GT(Modtagere::egne(a), 0) << saet << " tool bar: " << a->objectName().toStdString(); }
}

} // namespace

// The way handlers are counted: Qt's own connections do not count, ours do.
TEST(MenuhandlingerTest, OwnHandlersAreCounted) {
    QMenu menu;
    QToolBar bar;
    QActionGroup gruppe(nullptr);
    auto* a = new QAction("x", &menu);
    menu.addAction(a);
    bar.addAction(a);
    EXPECT_EQ(Modtagere::egne(a), 0);
    QObject::connect(a, &QAction::triggered, &menu, [] {});
    EXPECT_EQ(Modtagere::egne(a), 1);
    auto* b = new QAction("y", &menu);
    b->setCheckable(true);
    gruppe.addAction(b);
    menu.addAction(b);
    EXPECT_EQ(Modtagere::egne(b), 0);
}

TEST_F(HandlingerIVindueTest, NoSetOpen) {
    TfrmKvist& w = aabn(Saet::Intet);
    tjek(w, std::begin(kIntetSaet), std::end(kIntetSaet), "no set");
    for (int side = 0; side < 10; ++side) {
        w.VisSide(side, true);
        tjekIngenDoedeMenupunkter(w, "no set");
    }
}

// An open set, a read-only set and a closed year give the same picture for the actions the program
// has; the read-only set refuses posting when asked, with its own message.
TEST_F(HandlingerIVindueTest, OpenReadOnlyAndClosedSets) {
    for (const auto& [saet, navn] :
         {std::pair{Saet::Aabent, "open"}, std::pair{Saet::Skrivebeskyttet, "read-only"},
          std::pair{Saet::AfsluttetAar, "closed year"}}) {
        if (window) {
            ScriptetSvarer stille;
            InstalleretSvarer installeret(stille);
            stille.svar(IDNO);
            window->close();
            window.reset();
            QDir(env.dataFolder()).removeRecursively();
            QDir().mkpath(env.dataFolder());
        }
        TfrmKvist& w = aabn(saet);
        ASSERT_TRUE(w.RegnskabAabent()) << navn;
        EXPECT_EQ(w.regnskab().Tilstand.Skrivebeskyttet, saet == Saet::Skrivebeskyttet) << navn;
        EXPECT_EQ(w.regnskab().Tilstand.RegnskabAfsluttet, saet == Saet::AfsluttetAar) << navn;
        tjek(w, std::begin(kAabentSaet), std::end(kAabentSaet), navn);
        for (int side = 0; side < 10; ++side) {
            w.VisSide(side, true);
            tjekIngenDoedeMenupunkter(w, navn);
        }
    }
}

TEST_F(HandlingerIVindueTest, ReadOnlySetRefusesPosting) {
    TfrmKvist& w = aabn(Saet::Skrivebeskyttet);
    w.VisSide(1, true);
    TKladde& k = w.kladde();
    k.SaetCelle(KladdeKolDato, 1, "15-02-25");
    k.SaetCelle(KladdeKolBilag, 1, "1");
    k.SaetCelle(KladdeKolTekst, 1, "Kontantsalg");
    k.SaetCelle(k.Kol().Konto, 1, "1010");
    k.SaetCelle(k.Kol().Debet, 1, "100,00");
    k.SaetCelle(k.Kol().Afstem, 1, "58000");
    k.OpdaterLinjeOpsummering(1);
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    for (int i = 0; i < 6; ++i)
        svar.svar(IDYES);
    ASSERT_TRUE(handling("actBogfoer")->isEnabled());
    handling("actBogfoer")->trigger();
    EXPECT_TRUE(svar.beskeder().contains("Du kan ikke bogføre i dette regnskab."))
        << svar.beskeder().join('|').toStdString();
}

// "Slet linje" (F4) on the journal page asks, deletes the current line and keeps the error list in
// step; "Ny" (Ctrl+N) starts a new journal.
TEST_F(HandlingerIVindueTest, DeleteLineAndNewJournalOnTheJournalPage) {
    TfrmKvist& w = aabn(Saet::Aabent);
    w.VisSide(1, true);
    TfrmKladde* side = w.KladdeSide();
    TKladde& k = w.kladde();
    for (int r = 1; r <= 3; ++r) {
        if (r > 1) k.TilfoejTomLinje();
        k.SaetCelle(KladdeKolTekst, r, QStringLiteral("Linje nummer %1").arg(r));
    }
    side->FejlPanel()->VisFejl({"Linje 3: Ukendt konto", "Linje 2: Datoen mangler"});
    side->Grid()->FocusCell(KladdeKolTekst, 2);

    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        handling("actSlet")->trigger();
        ASSERT_EQ(svar.spurgt().size(), 1u);
        EXPECT_EQ(svar.beskeder().first(), "Slet linje 2 i kassekladden?");
        EXPECT_EQ(k.AntalLinjer(), 3);
    }
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        handling("actSlet")->trigger();
        EXPECT_EQ(k.AntalLinjer(), 2);
        EXPECT_EQ(k.Celle(KladdeKolTekst, 2), "Linje nummer 3");
        EXPECT_EQ(side->FejlPanel()->Fejl(), QStringList({"Linje 2: Ukendt konto"}));
        EXPECT_TRUE(k.Aendret());
        EXPECT_TRUE(handling("actGem")->isEnabled());
    }

    // Ctrl+N: the unsaved journal is asked about (No), then a new one starts in the series chosen.
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svar(IDNO);
    QString serievalg;
    QTimer vent;
    vent.setInterval(20);
    QObject::connect(&vent, &QTimer::timeout, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            serievalg = d->metaObject()->className();
            if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->accept();
            vent.stop();
        }
    });
    vent.start();
    handling("actNy")->trigger();
    vent.stop();
    EXPECT_EQ(serievalg, "kvist::TfrmBilagsnr");
    EXPECT_EQ(k.AntalLinjer(), 1);
    EXPECT_TRUE(k.Celle(KladdeKolTekst, 1).isEmpty());
    EXPECT_TRUE(k.AktuelKladdefil.isEmpty());
    EXPECT_EQ(handling("actNy")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(handling("actSlet")->shortcut(), QKeySequence(Qt::Key_F4));
}

// F5 on the chart page writes the balances of postings made since the set was opened.
TEST_F(HandlingerIVindueTest, RefreshOnTheChartPageReadsNewBalances) {
    TfrmKvist& w = aabn(Saet::Aabent);
    w.VisSide(2, true);
    TPostering p;
    p.Dato = 45700;
    p.Bilagsnr = 1;
    p.setTekst(QStringLiteral("Kontantsalg"));
    p.Konto = 58000;
    p.Beloeb = 437500;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    ASSERT_TRUE(TilfoejPostering(p, env.dataFolder() + "1/", stille));
    auto* liste = w.findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    auto harTekst = [&](const QString& t) {
        const QAbstractItemModel* m = liste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == t) return true;
        return false;
    };
    EXPECT_FALSE(harTekst("4.375,00"));
    handling("actOpdater")->trigger();
    EXPECT_TRUE(harTekst("4.375,00"));
}

// "actLinje" is the journal's and the chart's own action: the rules reach the one of the page shown.
TEST_F(HandlingerIVindueTest, ASharedActionNameMeansThePageShown) {
    TfrmKvist& w = aabn(Saet::Aabent);
    QAction* kladdens = nullptr;
    QAction* kontoplanens = nullptr;
    for (QAction* a : w.findChildren<QAction*>(QStringLiteral("actLinje")))
        (w.Kassekladdeside()->Handlinger().contains(a) ? kladdens : kontoplanens) = a;
    ASSERT_NE(kladdens, nullptr);
    ASSERT_NE(kontoplanens, nullptr);

    w.VisSide(2, true);
    auto* liste = w.findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    liste->clearSelection();
    w.OpdaterHandlinger();
    EXPECT_TRUE(kontoplanens->isVisible());
    EXPECT_FALSE(kontoplanens->isEnabled()); // no account chosen
    liste->setCurrentIndex(liste->model()->index(1, 0));
    w.OpdaterHandlinger();
    EXPECT_TRUE(kontoplanens->isEnabled());

    w.VisSide(1, true);
    w.OpdaterHandlinger();
    EXPECT_TRUE(kladdens->isVisible());
    EXPECT_TRUE(kladdens->isEnabled());
}

// "Afstemningskonti" (Alt+F7) shows and hides the reconciliation panel over the journal; its "Luk"
// takes the check mark off.
TEST_F(HandlingerIVindueTest, ReconciliationPanelFollowsItsAction) {
    TfrmKvist& w = aabn(Saet::Aabent);
    w.VisSide(1, true);
    w.OpdaterHandlinger();
    QAction* afstem = handling("actAfstem");
    auto* panel = w.findChild<QWidget*>(QStringLiteral("panAfstem"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(afstem->isEnabled());
    EXPECT_EQ(afstem->shortcut(), QKeySequence("Alt+F7"));
    ASSERT_TRUE(afstem->isChecked()); // shown for a new user
    EXPECT_FALSE(panel->isHidden());
    afstem->trigger();
    EXPECT_TRUE(panel->isHidden());
    afstem->trigger();
    EXPECT_FALSE(panel->isHidden());
    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("btnLukAfstem")), Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(afstem->isChecked());
}

// The search-field dialog is made with the window and keeps its choices for the run.
TEST_F(HandlingerIVindueTest, SearchFieldDialogLivesWithTheWindow) {
    TfrmKvist& w = aabn(Saet::Intet);
    ASSERT_NE(w.SoegeVilkaar(), nullptr);
    EXPECT_EQ(w.SoegeVilkaar()->SagerMaske(), 0x61F);
    EXPECT_EQ(w.findChild<TfrmSearchConstraints*>(), w.SoegeVilkaar());

    // "Vilkår" beside the find box of the list pages opens it on the page's tab.
    auto* knap = w.findChild<QToolButton*>(QStringLiteral("BtnSearchConstraints"));
    ASSERT_NE(knap, nullptr);
    EXPECT_EQ(knap->text(), "Vilkår");
    EXPECT_EQ(knap->parentWidget(), w.findChild<QWidget*>(QStringLiteral("panTopFind")));
    w.VisSide(7, true);
    EXPECT_FALSE(knap->parentWidget()->isHidden());
    QString fane;
    QTimer::singleShot(0, &w, [&] {
        TfrmSearchConstraints* dlg = w.SoegeVilkaar();
        fane = dlg->pcSearchConstraints->tabText(dlg->pcSearchConstraints->currentIndex());
        dlg->BtnCheckAll->click();
        dlg->BtnOK->click();
    });
    knap->click();
    EXPECT_EQ(fane, "Sager");
    EXPECT_EQ(w.SoegeVilkaar()->SagerMaske(), 0);
    w.VisSide(1, true);
    EXPECT_TRUE(knap->parentWidget()->isHidden());
}

// After a page fills a list, the top row gets the focus (and the selection when asked) unless a row
// already has it; a tree selects a node by its exact text, or its first node.
TEST(SidelisterTest, TopRowAndNodeByText) {
    QListWidget liste;
    TfrmKvist::FokuserListeTop(&liste, true); // empty: nothing happens
    EXPECT_FALSE(liste.currentIndex().isValid());
    liste.addItems({"a", "b", "c"});
    TfrmKvist::FokuserListeTop(&liste, false);
    EXPECT_EQ(liste.currentRow(), 0);
    EXPECT_TRUE(liste.selectedItems().isEmpty());
    liste.setCurrentRow(2);
    TfrmKvist::FokuserListeTop(&liste, true);
    EXPECT_EQ(liste.currentRow(), 2);

    QTreeWidget trae;
    auto* debitor = new QTreeWidgetItem(&trae, {"Debitorbilag"});
    new QTreeWidgetItem(debitor, {"Fakturaer"});
    auto* kreditor = new QTreeWidgetItem(&trae, {"Kreditorbilag"});
    auto* kredFakt = new QTreeWidgetItem(kreditor, {"Fakturaer"});
    auto* betalte = new QTreeWidgetItem(kredFakt, {"Betalte"});
    TfrmKvist::VaelgKnude("Betalte", &trae);
    EXPECT_EQ(trae.currentItem(), betalte);
    TfrmKvist::VaelgKnude("Fakturaer", &trae); // the first in tree order
    EXPECT_EQ(trae.currentItem(), debitor->child(0));
    TfrmKvist::VaelgKnude("fakturaer", &trae); // exact text only
    EXPECT_EQ(trae.currentItem(), debitor);
    ASSERT_EQ(trae.selectedItems().size(), 1);
}

// F4 on the chart page: an account without postings or role goes after the question; one with
// postings or a role in the set's properties is refused; a page break goes without a question.
TEST_F(HandlingerIVindueTest, DeleteAccountOnTheChartPage) {
    window = std::make_unique<TfrmKvist>();
    const QString mappe = lavRegnskab(QStringLiteral("Konti ApS"));
    {
        QFile f(mappe + "kontoplan.dat");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray tekst = f.readAll();
        f.close();
        const qsizetype efter = tekst.indexOf("11300,");
        ASSERT_GT(efter, 0);
        tekst.insert(efter, "\"11250,5\",\"[Manuelt sideskift]\",\r\n");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }
    {
        ScriptetSvarer stille;
        InstalleretSvarer installeret(stille);
        for (int i = 0; i < 4; ++i)
            stille.svar(IDNO);
        ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Konti ApS"), mappe))
            << stille.beskeder().join('|').toStdString();
    }
    TPostering p;
    p.Dato = 45700;
    p.Bilagsnr = 1;
    p.setTekst(QStringLiteral("Salg"));
    p.Konto = 11200;
    p.Beloeb = -10000;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
    TfrmKvist& w = *window;
    w.VisSide(2, true);
    auto* liste = w.findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    auto raekke = [&](const QString& caption) {
        for (int i = 0; i < w.kontoplan().antal(); ++i)
            if (w.kontoplan().raekke(i).caption == caption) return i;
        return -1;
    };
    auto vaelg = [&](const QString& caption) {
        const int i = raekke(caption);
        EXPECT_GE(i, 0) << caption.toStdString();
        liste->vaelgRaekke(i);
        w.OpdaterHandlinger();
    };
    auto filHar = [&](const char* linjestart) {
        QFile f(mappe + "kontoplan.dat");
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray("\n") + linjestart);
    };

    // No selection: nothing to delete.
    EXPECT_FALSE(handling("actSlet")->isEnabled());

    vaelg("11300");
    ASSERT_TRUE(handling("actSlet")->isEnabled());
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        handling("actSlet")->trigger();
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_EQ(svar.beskeder().first(),
                  "Ønsker du at slette kontoen \"11300 Salg af varer til EU-lande\"?");
        EXPECT_GE(raekke("11300"), 0);
    }
    const int foer = w.kontoplan().antal();
    const int plads = raekke("11300");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        handling("actSlet")->trigger();
    }
    EXPECT_EQ(raekke("11300"), -1);
    EXPECT_EQ(w.kontoplan().antal(), foer - 1);
    EXPECT_FALSE(filHar("11300,"));
    EXPECT_EQ(liste->valgteRaekker(), QList<int>({plads}));

    // Postings keep an account.
    vaelg("11200");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        handling("actSlet")->trigger();
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_EQ(svar.beskeder().first(), "Kontoen \"11200 Salg af ydelser, Danmark\" kan ikke slettes, da "
                                           "den indeholder bogførte poster.");
    }
    EXPECT_TRUE(filHar("11200,"));

    // So does its role as a reconciliation account.
    ASSERT_FALSE(w.regnskab().Egenskaber.AfstemKonti.empty());
    const QString afstem = w.regnskab().Egenskaber.AfstemKonti.front().nummer;
    vaelg(afstem);
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        handling("actSlet")->trigger();
        ASSERT_EQ(svar.beskeder().size(), 1);
        EXPECT_TRUE(
            svar.beskeder().first().contains("er oprettet som Afstemningskonto.\r\rHvis du ønsker at slette "
                                             "kontoen, skal du først fjerne den som Afstemningskonto under "
                                             "Filer, Egenskaber for regnskab, Faste konti."))
            << svar.beskeder().first().toStdString();
    }
    EXPECT_GE(raekke(afstem), 0);

    // A page break goes at once.
    vaelg("11250,5");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        handling("actSlet")->trigger();
        EXPECT_TRUE(svar.beskeder().isEmpty());
    }
    EXPECT_EQ(raekke("11250,5"), -1);
    EXPECT_FALSE(filHar("\"11250,5\""));

    // The Delete key in the list does the same.
    vaelg("11100");
    {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        QTest::keyClick(liste, Qt::Key_Delete);
        EXPECT_EQ(svar.beskeder(),
                  QStringList({"Ønsker du at slette kontoen \"11100 Salg af varer, Danmark\"?"}));
    }
    EXPECT_EQ(raekke("11100"), -1);
}

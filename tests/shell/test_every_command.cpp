// Every command a user can reach in the main window, tried on a set with rows on every page: each
// enabled entry of the menus and tool bars and each entry of every pop-up menu of every page is
// triggered, every dialog or window it opens is checked for English and cut texts and closed
// (Escape for a dialog), and the command must show something: a window or dialog, another page, a
// change of what the window shows (lists, selection, focus, texts, status bar), the clipboard or a
// file of the data folder. The program must still be running afterwards. Enter in a field of each
// dialog must not press a button that deletes, posts, converts or sends, and a command whose only
// effect was dialogs, each closed with Escape, leaves every file as it was.

#include "shell/alle_kommandoer.h"

namespace kvist::alle_kommandoer {
namespace {

// The commands whose work depends on the page shown: the shared commands and the page's own. The
// rest do the same on every page and are tried once.
const QSet<QString> kSidensKommandoer = {
    "actNy",        "actSlet",       "actEgenskaberGen", "actKontokort", "actUdskriv", "actGemIFil",
    "actMarkerAlt", "actKopierTilNy", "actDetaljer",     "actOversigt",  "actBogfoer", "actEBilag"};

// The windows and dialogs the walk through the main window's commands leads to, by class. The
// dialogs that open only on data of their own are the other walk's (test_every_command_dialogs.cpp).
// Not reached by any road a user has: "Flyt poster og bilag" (TfrmFlytPoster), whose command the
// window shows as a separator in every menu, and "Send data..." (TfrmSendData), whose command has
// neither a menu entry nor a key.
const QStringList kMoedteKlasser = {
    "kvist::TfrmAabn", "kvist::TfrmAbout", "kvist::TfrmAfgift", "kvist::TfrmAfslut",
    "kvist::TfrmAftale", "kvist::TfrmAktivitet", "kvist::TfrmAktiviteter", "kvist::TfrmBU",
    "kvist::TfrmBUSystem", "kvist::TfrmBilagsnr", "kvist::TfrmDebKred", "kvist::TfrmDebKredData",
    "kvist::TfrmDesignEgensk", "kvist::TfrmDesigner", "kvist::TfrmE", "kvist::TfrmErstat",
    "kvist::TfrmFaktura", "kvist::TfrmFakturaer", "kvist::TfrmGruppe", "kvist::TfrmGrupper",
    "kvist::TfrmImport", "kvist::TfrmIndstil", "kvist::TfrmInkasso", "kvist::TfrmKal",
    "kvist::TfrmKalData", "kvist::TfrmKolonneBredder", "kvist::TfrmKonti", "kvist::TfrmKonto",
    "kvist::TfrmKontokort", "kvist::TfrmKort", "kvist::TfrmLagerAendring", "kvist::TfrmLavEFaktura",
    "kvist::TfrmLicens", "kvist::TfrmPoster", "kvist::TfrmPris", "kvist::TfrmRapport",
    "kvist::TfrmSag", "kvist::TfrmSager", "kvist::TfrmSamleKonti", "kvist::TfrmSats",
    "kvist::TfrmSearchConstraints", "kvist::TfrmSelectKartotek", "kvist::TfrmTekst", "kvist::TfrmTekster",
    "kvist::TfrmUdDlg", "kvist::TfrmUdskrivKontokort", "kvist::TfrmVaelgMappe", "kvist::TfrmVare",
    "kvist::TfrmVarer",
};

// The grids whose Tab the walk tries ("class/grid"; every grid met is tried), and the kinds of date
// field with a drop-down calendar whose keys it tries.
const QStringList kMoedteGitre = {"kvist::TfrmImport/isgMap", "kvist::TfrmKolonneBredder/isgKolonner"};
const QStringList kMoedteDatofelter = {"QDateEdit", "kvist::TDatoFelt"};

TEST_F(AlleKommandoerTest, EveryEnabledCommandOfEveryPageShowsSomethingInWholeDanishTexts) {
    if (KoertPaaSmaaSkaerme()) return;
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The program's own start dialog and about box, and the real message boxes, so their texts
    // are seen and they are closed with Escape.
    TfrmKvist::SaetStartDialog({});
    window->SaetOmBoks(new TfrmAbout(window.get()));
    QtBeskedSvarer rigtige;
    InstalleretSvarer installeret(rigtige);
    Vagt vagt;
    QStringList fund;
    int proevet = 0;

    const auto genaabn = [&](const QString& hvor) {
        if (window->RegnskabAabent()) return;
        fund << hvor + QStringLiteral(": regnskabet blev lukket");
        ScriptetSvarer nej;
        InstalleretSvarer i(nej);
        for (int n = 0; n < 4; ++n)
            nej.svar(IDNO);
        ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Alt ApS"), m_mappe));
    };
    // Triggers the command; false when the program ended.
    const auto proev = [&](QAction* a, const QString& hvor) {
        ++proevet;
        const QString foer = tilstand();
        const QSet<QWidget*> vinduerFoer = synligeVinduer();
        const std::map<QString, QByteArray> filerFoer = filerne();
        vagt.hvor = hvor;
        const int dialogerFoer = vagt.dialoger, vistFoer = int(vagt.vist.size()), tvungetFoer = vagt.tvunget;
        a->trigger();
        QSet<QWidget*> nye;
        const bool synligt = QTest::qWaitFor(
            [&] {
                nye = synligeVinduer() - vinduerFoer;
                return vagt.dialoger != dialogerFoer || !nye.isEmpty() || tilstand() != foer;
            },
            kVentGraense);
        // Dialogs only, each closed with Escape: the files are as they were.
        if (vagt.dialoger != dialogerFoer && nye.isEmpty()) {
            (void)QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, kVentGraense);
            if (vagt.tvunget == tvungetFoer && (synligeVinduer() - vinduerFoer).isEmpty())
                tjekUroerteFiler(filerFoer, hvor, vagt.vist.mid(vistFoer), fund);
        }
        for (QWidget* w : nye) {
            const QString vindue = hvor + QStringLiteral(" > ") + w->windowTitle();
            tjekTekster(w, vindue, vagt.fund);
            // A window beside the main one (the calendar, an account card) fits the screen too.
            tjekPasser(w, vindue, vagt.fund);
            vagt.altEnGang(w, vindue);
            // The window's own commands that make something new open their dialogs, which the
            // guard looks at and closes.
            for (QAction* ny : w->findChildren<QAction*>()) {
                if (!ny->objectName().startsWith(QStringLiteral("actNy")) || !ny->isEnabled()) continue;
                vagt.hvor = vindue + QStringLiteral(" > ") + ny->objectName();
                const int foerNy = vagt.dialoger;
                ny->trigger();
                if (!QTest::qWaitFor([&] { return vagt.dialoger != foerNy; }, kVentGraense))
                    fund << vagt.hvor + QStringLiteral(": ingen dialog");
            }
            for (const VejIVindue& v : kVejeIVinduer) {
                auto* vej = w->findChild<QAction*>(QString::fromLatin1(v.handling));
                if (w->metaObject()->className() != QByteArray(v.vindue) || !vej || !vej->isEnabled()) continue;
                vagt.hvor = vindue + QStringLiteral(" > ") + vej->objectName();
                const int foerVej = vagt.dialoger;
                vej->trigger();
                if (!QTest::qWaitFor([&] { return vagt.dialoger != foerVej; }, kVentGraense))
                    fund << vagt.hvor + QStringLiteral(": ingen dialog");
            }
            vagt.Set(w);
            w->close();
        }
        if (!window->isVisible()) {
            fund << hvor + QStringLiteral(": programmet lukkede");
            return false;
        }
        if (!synligt) {
            const QWidget* f = QApplication::focusWidget();
            fund << hvor + QStringLiteral(": intet synligt sker (fokus i %1)").arg(f ? f->objectName() : QString());
        }
        genaabn(hvor);
        return true;
    };
    const auto navnPaa = [](const QAction* a) {
        return a->objectName().isEmpty() ? udenAccel(a->text()) : a->objectName();
    };

    QSet<QString> proevetEngang;
    // Every page, then the items page again with several sales prices per item, where the item
    // editor shows its list of prices in place of the single price.
    int varesiden = -1;
    for (int i = 0; i < TfrmKvist::AntalSider; ++i)
        if (window->Sidepanel(i) && window->Sidepanel(i)->inherits("kvist::TVareside")) varesiden = i;
    ASSERT_GE(varesiden, 0);
    for (int gang = 0; gang <= TfrmKvist::AntalSider; ++gang) {
        const int side = gang < TfrmKvist::AntalSider ? gang : varesiden;
        if (gang == TfrmKvist::AntalSider) {
            RegIni().writeBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("FlerePriser"), true);
            proevetEngang.clear();
            vagt.altSet.clear();
        }
        tilSide(side);
        tjekTekster(window.get(), QStringLiteral("side %1").arg(side), fund);
        tjekAltBogstaver(window.get(), QStringLiteral("side %1").arg(side), fund, &vagt.altEjere);
        // The menus' and tool bars' entries, each once, as the page shows them.
        QList<QAction*> handlinger;
        std::function<void(QMenu*)> menu = [&](QMenu* m) {
            emit m->aboutToShow();
            for (QAction* a : m->actions()) {
                if (a->menu())
                    menu(a->menu());
                else if (!a->isSeparator() && !handlinger.contains(a))
                    handlinger << a;
            }
        };
        for (QAction* a : window->menuBar()->actions())
            if (a->menu() && a->isVisible()) menu(a->menu());
        for (QToolBar* tb : window->findChildren<QToolBar*>())
            if (tb->isVisible() && tb->objectName() != QLatin1String("tbPage"))
                for (QAction* a : tb->actions())
                    if (!a->isSeparator() && !a->menu() && !qobject_cast<QWidgetAction*>(a) && !handlinger.contains(a))
                        handlinger << a;
        const QList<QAction*> egne = window->AktuelSide()->Handlinger();
        QSet<QAction*> menuensProevede;
        for (QAction* a : handlinger) {
            tilSide(side);
            // A row of each list is chosen, as a user's click leaves one, so the commands on the
            // chosen row ("Egenskaber" of an account, a card, an item) open their dialogs too.
            for (QAbstractItemView* v : window->AktuelSide()->findChildren<QAbstractItemView*>())
                if (v->isVisible() && v->model() && v->model()->rowCount() > 0 && v->selectionModel() &&
                    !v->selectionModel()->hasSelection() && !v->inherits("kvist::TImpStringgrid")) {
                    v->setCurrentIndex(v->model()->index(0, 0));
                    v->selectionModel()->select(v->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                }
            if (!a->isVisible() || !a->isEnabled()) continue;
            const QString navn = navnPaa(a);
            // A choice already made, and the window entry of the page shown, change nothing.
            if (a->isCheckable() && a->isChecked() && a->actionGroup() && a->actionGroup()->isExclusive()) continue;
            if (navn.startsWith(QLatin1String("actVindue")) && udenAccel(a->text()) == window->AktuelSide()->Navn())
                continue;
            if (kUdeladt.count(navn)) continue;
            const QString noegle = navn + QLatin1Char('|') + a->text();
            if (!egne.contains(a) && !kSidensKommandoer.contains(navn) && proevetEngang.contains(noegle)) continue;
            proevetEngang.insert(noegle);
            menuensProevede.insert(a);
            if (!proev(a, QStringLiteral("side %1 %2 \"%3\"").arg(side).arg(navn, udenAccel(a->text())))) break;
            if (a->isCheckable() && !(a->actionGroup() && a->actionGroup()->isExclusive())) a->trigger();
        }
        ASSERT_TRUE(window->isVisible());

        // The pop-up menus of the page's lists and grids: Shift+F10 on each, and every entry.
        tilSide(side);
        // A list's pop-up with a row chosen, then with none: the commands it holds only without a
        // row (a new record, the changes to every record shown) are tried too.
        QList<std::pair<QAbstractItemView*, bool>> maal;
        for (QAbstractItemView* v : window->AktuelSide()->findChildren<QAbstractItemView*>())
            if (v->isVisible() &&
                (v->contextMenuPolicy() == Qt::CustomContextMenu ||
                 v->contextMenuPolicy() == Qt::ActionsContextMenu || v->inherits("kvist::TImpStringgrid"))) {
                maal << std::pair{v, false};
                if (!v->inherits("kvist::TImpStringgrid")) maal << std::pair{v, true};
            }
        QSet<QAction*> popupensProevede;
        for (const auto& maalet : maal) {
            QAbstractItemView* v = maalet.first;
            const bool udenRaekke = maalet.second;
            const QString hvor = QStringLiteral("side %1 pop-op %2%3")
                                     .arg(side)
                                     .arg(v->objectName(), udenRaekke ? QStringLiteral(" uden række") : QString());
            const auto aabnMenu = [&]() -> QList<QAction*> {
                tilSide(side);
                // A grid's cell is the text of the second line (the first has no line above to
                // repeat from); a list's the first row, unless one is chosen.
                // The journal's two lines differ in every field, so repeating one from the line
                // above shows.
                if (auto* grid = qobject_cast<TImpStringgrid*>(v)) {
                    if (grid == window->KladdeSide()->Grid() && window->kladde().AntalLinjer() >= 2) {
                        TKladde& kladde = window->kladde();
                        kladde.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Husleje"));
                        kladde.SaetCelle(kladde.Kol().Debet, 1, QStringLiteral("100,00"));
                        kladde.SaetCelle(KladdeKolTekst, 2, QStringLiteral("Kontorartikler"));
                        kladde.SaetCelle(kladde.Kol().Debet, 2, QString());
                        if (kladde.Kol().Kredit >= 0) kladde.SaetCelle(kladde.Kol().Kredit, 2, QString());
                    }
                    grid->FocusCell(3, 2);
                }
                else if (udenRaekke && v->selectionModel())
                    v->selectionModel()->clear();
                else if (v->model() && v->model()->rowCount() > 0 && !v->currentIndex().isValid())
                    v->setCurrentIndex(v->model()->index(0, 0));
                v->setFocus();
                QList<QAction*> punkter;
                bool vist = false;
                vagt.popup = [&](QMenu* m) {
                    vist = true;
                    tjekTekster(m, hvor, fund);
                    std::function<void(QMenu*)> saml = [&](QMenu* mm) {
                        for (QAction* a : mm->actions()) {
                            if (a->isSeparator() || !a->isVisible()) continue;
                            if (a->menu())
                                saml(a->menu());
                            else
                                punkter << a;
                        }
                    };
                    saml(m);
                };
                QTest::keyClick(v, Qt::Key_F10, Qt::ShiftModifier);
                (void)QTest::qWaitFor([&] { return vist; }, kVentGraense);
                vagt.popup = {};
                return punkter;
            };
            const QList<QAction*> punkter = aabnMenu();
            // A list may offer its pop-up on a row only.
            if (punkter.isEmpty()) {
                if (!udenRaekke) fund << hvor + QStringLiteral(": Shift+F10 viser ingen menu");
                continue;
            }
            for (int i = 0; i < punkter.size(); ++i) {
                const QList<QAction*> nu = aabnMenu();
                if (i >= nu.size() || !nu[i]->isEnabled()) continue;
                QAction* a = nu[i];
                const QString navn = navnPaa(a);
                if (a->isCheckable() && a->isChecked() && a->actionGroup() && a->actionGroup()->isExclusive()) continue;
                if (kUdeladt.count(navn)) continue;
                // An entry the page's menus hold too was tried there, and one the pop-up holds
                // with a row and without one is tried once.
                if (menuensProevede.contains(a) || (udenRaekke && popupensProevede.contains(a))) continue;
                popupensProevede.insert(a);
                if (!proev(a, hvor + QStringLiteral(" %1 \"%2\"").arg(navn, udenAccel(a->text())))) break;
            }
        }
        ASSERT_TRUE(window->isVisible());
    }
    // The search field's "Vilkår" button, on the first page that shows it: its dialog is looked at
    // and closed like the rest.
    for (int side = 0; side < TfrmKvist::AntalSider; ++side) {
        tilSide(side);
        auto* vilkaar = window->findChild<QAbstractButton*>(QStringLiteral("BtnSearchConstraints"));
        if (!vilkaar || !vilkaar->isVisible()) continue;
        vagt.hvor = QStringLiteral("side %1 \"Vilkår\"").arg(side);
        const int foer = vagt.dialoger;
        QTimer::singleShot(0, vilkaar, &QAbstractButton::click);
        if (!QTest::qWaitFor([&] { return vagt.dialoger != foer && !QApplication::activeModalWidget(); }, kVentGraense))
            fund << vagt.hvor + QStringLiteral(": ingen dialog");
        break;
    }
    if (!std::any_of(vagt.vist.begin(), vagt.vist.end(),
                     [](const QString& d) { return d.startsWith(QStringLiteral("kvist::TfrmSearchConstraints \"")); }))
        fund << QStringLiteral("\"Vilkår\" blev ikke nået");
    for (const VejIVindue& v : kVejeIVinduer)
        if (!std::any_of(vagt.vist.begin(), vagt.vist.end(), [&](const QString& d) {
                return d.startsWith(QString::fromLatin1(v.naar) + QStringLiteral(" \""));
            }))
            fund << QStringLiteral("%1 blev ikke nået fra %2 (%3)")
                        .arg(QString::fromLatin1(v.naar), QString::fromLatin1(v.vindue), QString::fromLatin1(v.handling));
    // Every road into a dialog that only a dialog opens was taken.
    for (const VejIDialog& v : kVejeIDialoger)
        if (!std::any_of(vagt.vist.begin(), vagt.vist.end(), [&](const QString& d) {
                return d.startsWith(QString::fromLatin1(v.naar) + QStringLiteral(" \""));
            }))
            fund << QStringLiteral("%1 blev ikke nået fra %2 (%3)")
                        .arg(QString::fromLatin1(v.naar), QString::fromLatin1(v.dialog), QString::fromLatin1(v.knap));
    // Every class of window the commands lead to was met.
    vagt.tjekMoedte(kMoedteKlasser, fund);
    for (const QString& g : kMoedteGitre)
        if (!vagt.gitre.contains(g)) fund << QStringLiteral("gitteret %1 blev ikke nået").arg(g);
    for (const QString& d : kMoedteDatofelter)
        if (!vagt.datofelter.contains(d)) fund << QStringLiteral("intet datofelt %1 med kalender blev nået").arg(d);
    fund << vagt.fund;
    fund.removeDuplicates();
    EXPECT_GT(proevet, 100);
    QStringList klasser(vagt.klasser.begin(), vagt.klasser.end());
    klasser.sort();
    EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString() << "\n\n" << proevet
                                << " kommandoer prøvet; dialoger:\n"
                                << vagt.vist.join(QLatin1Char('\n')).toStdString() << "\nklasser:\n"
                                << klasser.join(QLatin1Char('\n')).toStdString() << "\ngitre:\n"
                                << QStringList(vagt.gitre.begin(), vagt.gitre.end()).join(QLatin1Char('\n')).toStdString();
}

// A new user who closes the program without looking at every page finds the page panes as wide
// as their names at the next start too: a pane never laid out stores no width of its own.
TEST_F(AlleKommandoerTest, PanesOfPagesNotShownKeepTheirWidthAcrossAStart) {
    ASSERT_TRUE(visVindue());
    window->close();
    window.reset();
    ASSERT_TRUE(visVindue());
    QStringList fund;
    for (int side = 4; side < TfrmKvist::AntalSider; ++side) {
        tilSide(side);
        tjekTekster(window.get(), QStringLiteral("side %1").arg(side), fund);
    }
    EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString();
    tilSide(7);
    const QWidget* grupper = window->findChild<QWidget*>(QStringLiteral("panGrpSager"));
    ASSERT_NE(grupper, nullptr);
    EXPECT_GE(grupper->width(), 150);
}

// "Afslut" in the file menu ends the program as closing its window does: the set is closed and its
// lock let go, so another program may open it, and no window of the program is left.
TEST_F(AlleKommandoerTest, AfslutClosesTheSetAndEndsTheProgram) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QAction* afslut = window->findChild<QAction*>(QStringLiteral("actAfslut"));
    ASSERT_NE(afslut, nullptr);
    vaelgIFilmenuen(afslut->text());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
    EXPECT_FALSE(window->RegnskabAabent());
    EXPECT_EQ(synligeVinduer(), QSet<QWidget*>());
    FilLaas laas;
    QString fejl;
    EXPECT_TRUE(LaasRegnskab(m_mappe, QStringLiteral("Alt ApS"), laas, fejl)) << fejl.toStdString();
    EXPECT_EQ(svar.beskeder(), QStringList());
    window.reset();
}

// "Lommeregner" (Ctrl+Shift+L) starts the first calculator program found in the folders of the
// path, with no arguments from the program or the set; a folder of the path given relative to
// where the program runs is passed over, so a file of that name in the data folder is never run.
TEST_F(AlleKommandoerTest, TheCalculatorIsAProgramOfThePathStartedWithoutArguments) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString spor = env.root() + QStringLiteral("lommeregner.txt");
    const auto falsk = [&](const QString& mappe, const char* hvem) {
        QDir().mkpath(mappe);
        QFile program(mappe + QStringLiteral("/galculator"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QStringLiteral("#!/bin/sh\necho \"%1 $#:$*\" > '%2'\n").arg(QString::fromLatin1(hvem), spor).toUtf8());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    falsk(env.root() + QStringLiteral("bin"), "stien");
    falsk(env.root() + QStringLiteral("her"), "her");
    const QByteArray path = qgetenv("PATH");
    const QString arbejdsmappe = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(env.root()));
    qputenv("PATH", QStringLiteral("her:%1bin").arg(env.root()).toUtf8());
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    const bool startet = QTest::qWaitFor([&] { return QFile::exists(spor) && !test::laesFil(spor).isEmpty(); }, 5000);
    qputenv("PATH", path);
    QDir::setCurrent(arbejdsmappe);
    ASSERT_TRUE(startet);
    EXPECT_EQ(test::laesFil(spor), "stien 0:\n");
    EXPECT_EQ(svar.beskeder(), QStringList());
}

// F5 ("Opdater ...") reads again what the page shows. Without a network the news page shows its
// Danish fallback page; on the list pages a card or item added in another window and a sorting
// the user made are shown as the lists stand.
TEST_F(AlleKommandoerTest, RefreshShowsWhatChangedBehindThePage) {
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto listetekst = [&](const char* navn) {
        QStringList t;
        const auto* v = window->findChild<QTreeView*>(QString::fromLatin1(navn));
        if (!v || !v->model()) return QString();
        for (int r = 0; r < v->model()->rowCount(); ++r)
            t << v->model()->index(r, 0).data().toString() + u' ' + v->model()->index(r, 1).data().toString();
        return t.join(u'|');
    };
    const struct {
        int side;
        const char* liste;
        std::function<void()> udenom;
        const char* vist;
        const char* spoerger; // the refresh's own question, answered No
    } tilfaelde[] = {
        {0, nullptr, [&] { window->Glimtvisside()->Browser()->clear(); }, "Nyhedssiden kunne ikke hentes", nullptr},
        {4, "lwKartotek",
         [&] {
             QStringList f(AntalKortfelter);
             f[0] = QStringLiteral("9");
             f[1] = QStringLiteral("Zeta Hansen");
             f[21] = f[22] = QStringLiteral("0");
             window->regnskab().Kort.KortListe.append(SkrivKommatekst(f));
         },
         "Zeta Hansen", nullptr},
        {6, "lwVarer",
         [&] {
             QStringList f(32);
             f[0] = QStringLiteral("Z9");
             f[1] = QStringLiteral("Zitron");
             f[31] = QStringLiteral("111");
             window->regnskab().Varer.VareListe.append(SkrivKommatekst(f));
         },
         "Zitron", "Ønsker du, at Kvistborg skal opdatere"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.side);
        tilSide(t.side);
        t.udenom();
        const QString foer = t.liste ? listetekst(t.liste) : window->Glimtvisside()->Browser()->toPlainText();
        ASSERT_FALSE(foer.contains(QString::fromUtf8(t.vist)));
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO);
        QAction* opdater = handling("actOpdater");
        ASSERT_TRUE(opdater && opdater->isEnabled());
        EXPECT_TRUE(opdater->text().startsWith(QStringLiteral("Opdater "))) << opdater->text().toStdString();
        QTest::keyClick(window.get(), Qt::Key_F5);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QString nu = t.liste ? listetekst(t.liste) : window->Glimtvisside()->Browser()->toPlainText();
                return nu.contains(QString::fromUtf8(t.vist));
            },
            5000));
        if (t.spoerger) {
            ASSERT_EQ(svar.beskeder().size(), 1);
            EXPECT_TRUE(svar.beskeder()[0].startsWith(QString::fromUtf8(t.spoerger))) << svar.beskeder()[0].toStdString();
        } else {
            EXPECT_EQ(svar.beskeder(), QStringList());
        }
    }
}

} // namespace
} // namespace kvist::alle_kommandoer

// The document editor's buttons and the pop-up of its lines grid, each tried as the walk through the
// main window tries its commands, and the dialogs a user meets only where the set holds the data
// that leads to them, each looked at and closed as the walk does.

#include <QTreeWidget>

#include "cards_items/forms/card_page.h"
#include "common/online_standin.h"
#include "exchange/import_definitions.h"
#include "exchange/import_kinds.h"
#include "ledger/forms/frm_ubalance.h"
#include "ledger/integrity.h"
#include "shell/alle_kommandoer.h"

namespace kvist::alle_kommandoer {
namespace {

// The document editor is a dialog: on a new offer and a new sales invoice each enabled button
// (OK and Annuller aside, which end it) and each enabled entry of the lines grid's pop-up menu is
// tried, every dialog it opens is checked for English and cut texts and closed, and each must show
// something: a dialog or window, or a change of what the editor shows.
TEST_F(AlleKommandoerTest, EveryButtonAndPopUpEntryOfTheDocumentEditorShowsSomething) {
    if (KoertPaaSmaaSkaerme()) return;
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QtBeskedSvarer rigtige;
    InstalleretSvarer installeret(rigtige);
    Vagt vagt;
    vagt.skaan = [](QWidget* w) { return qobject_cast<TfrmFaktura*>(w) != nullptr; };
    QStringList fund;
    QStringList proevet;

    // Tries one button or entry of the editor f.
    const auto proev = [&](TfrmFaktura* f, const std::function<void()>& udfoer, const QString& hvor) {
        proevet << hvor;
        const QString foer = tilstand(f);
        const QSet<QWidget*> vinduerFoer = synligeVinduer();
        const std::map<QString, QByteArray> filerFoer = filerne();
        vagt.hvor = hvor;
        const int dialogerFoer = vagt.dialoger, vistFoer = int(vagt.vist.size()), tvungetFoer = vagt.tvunget;
        udfoer();
        QSet<QWidget*> nye;
        const bool synligt = QTest::qWaitFor(
            [&] {
                nye = synligeVinduer() - vinduerFoer;
                return vagt.dialoger != dialogerFoer || !nye.isEmpty() || tilstand(f) != foer;
            },
            kVentGraense);
        // Dialogs only, each closed with Escape: the files are as they were.
        if (vagt.dialoger != dialogerFoer && nye.isEmpty()) {
            (void)QTest::qWaitFor([f] { return QApplication::activeModalWidget() == f; }, kVentGraense);
            if (vagt.tvunget == tvungetFoer && (synligeVinduer() - vinduerFoer).isEmpty())
                tjekUroerteFiler(filerFoer, hvor, vagt.vist.mid(vistFoer), fund);
        }
        for (QWidget* w : nye) {
            if (w == f) continue;
            tjekTekster(w, hvor + QStringLiteral(" > ") + w->windowTitle(), vagt.fund);
            vagt.Set(w);
            w->close();
        }
        if (!synligt) fund << hvor + QStringLiteral(": intet synligt sker");
    };
    // The grid's pop-up menu on the first line's text cell (Shift+F10): its entries.
    const auto aabnMenu = [&](TfrmFaktura* f) {
        auto* grid = f->findChild<TImpStringgrid*>(QStringLiteral("isgVarer"));
        QList<QAction*> punkter;
        if (!grid) return punkter;
        grid->FocusCell(2, 1);
        grid->setFocus();
        bool vist = false;
        vagt.popup = [&](QMenu* m) {
            vist = true;
            tjekTekster(m, QStringLiteral("pop-op"), fund);
            for (QAction* a : m->actions())
                if (!a->isSeparator() && a->isVisible() && !a->menu()) punkter << a;
        };
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        (void)QTest::qWaitFor([&] { return vist; }, kVentGraense);
        vagt.popup = {};
        return punkter;
    };
    // Everything tried inside the editor's own event loop, then the editor closed without storing.
    const auto udforsk = [&](TfrmFaktura* f, const QString& art) {
        tjekTekster(f, art, fund);
        QList<QAbstractButton*> knapper;
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
            if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b != f->btnOK &&
                b != f->btnAnnuller && b->window() == f)
                knapper << b;
        for (QAbstractButton* b : knapper) {
            if (!b->isVisible() || !b->isEnabled()) continue;
            proev(f, [b] { b->click(); }, QStringLiteral("%1 knap %2 \"%3\"").arg(art, b->objectName(), udenAccel(b->text())));
        }
        const QList<QAction*> punkter = aabnMenu(f);
        if (punkter.isEmpty()) fund << art + QStringLiteral(": Shift+F10 viser ingen menu");
        for (int i = 0; i < punkter.size(); ++i) {
            const QList<QAction*> nu = aabnMenu(f);
            if (i >= nu.size() || !nu[i]->isEnabled()) continue;
            QAction* a = nu[i];
            // The calculator is a program of its own, tried by its own case.
            if (kUdeladt.count(a->objectName())) continue;
            proev(f, [a] { a->trigger(); }, QStringLiteral("%1 pop-op \"%2\"").arg(art, udenAccel(a->text())));
        }
        f->reject();
    };
    for (const char* navn : {"actTilbud", "actSalgsFaktura"}) {
        SCOPED_TRACE(navn);
        tilSide(5);
        QAction* ny = handling(navn);
        ASSERT_TRUE(ny && ny->isEnabled());
        bool startet = false, udforsket = false;
        // The editor comes to the front again after each dialog it opens: it is explored once.
        test::ModalSvarer editor([&](QWidget* w) {
            auto* f = qobject_cast<TfrmFaktura*>(w);
            if (f && !startet) {
                startet = true;
                QTimer::singleShot(0, f, [&, f] {
                    udforsk(f, QString::fromLatin1(navn));
                    udforsket = true;
                });
            }
        });
        ny->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return udforsket && !QApplication::activeModalWidget(); }, 30000));
    }
    fund << vagt.fund;
    fund.removeDuplicates();
    EXPECT_GE(proevet.size(), 10) << proevet.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString() << "\n\nprøvet:\n"
                                << proevet.join(QLatin1Char('\n')).toStdString() << "\ndialoger:\n"
                                << vagt.vist.join(QLatin1Char('\n')).toStdString();
}

// The roads into dialogs that open only on data of their own, taken on the walk's set in the order
// the table gives (the webshop's settings grow from road to road; the imbalance at opening, on a
// set of its own, comes last). Each dialog met is looked at and closed with Escape as in the walk,
// and each road meets the classes it names.
TEST_F(AlleKommandoerTest, DialogsReachedOnlyWithDataFitTheScreenInWholeDanishTexts) {
    if (KoertPaaSmaaSkaerme()) return;
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Vagt vagt;
    QStringList fund;
    test::TOnlineStandin standin;
    struct Bibliotek {
        explicit Bibliotek(const TOnlineBibliotek* b) : foer(TfrmKvist::SaetWebshopBibliotek(b)) {}
        ~Bibliotek() { TfrmKvist::SaetWebshopBibliotek(foer); }
        const TOnlineBibliotek* foer;
    } bibliotek(standin.bib.get());
    RegnskabsEgenskaber& egenskaber = window->regnskab().Egenskaber;

    // The first row of each list of the page shown is chosen, as a click leaves it (the page's tree
    // keeps the node chosen).
    const auto vaelgFoersteRaekke = [&] {
        ASSERT_TRUE(test::VentPaaLister(window.get()));
        for (QAbstractItemView* v : window->AktuelSide()->findChildren<QAbstractItemView*>())
            if (v->isVisible() && v->model() && v->model()->rowCount() > 0 && v->selectionModel() &&
                !qobject_cast<QTreeWidget*>(v) && !v->inherits("kvist::TImpStringgrid")) {
                v->setCurrentIndex(v->model()->index(0, 0));
                v->selectionModel()->select(v->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
        window->OpdaterHandlinger();
    };
    // The command as the user finds it: shown and enabled.
    const auto udfoer = [&](const char* navn) {
        window->OpdaterHandlinger();
        QAction* a = handling(navn);
        if (!a || !a->isVisible() || !a->isEnabled()) {
            fund << vagt.hvor + QStringLiteral(": %1 kan ikke vælges").arg(QString::fromLatin1(navn));
            return;
        }
        a->trigger();
    };
    const auto webshop = [&](std::initializer_list<const char*> script) {
        standin.Script(QStringLiteral("reset"));
        for (const char* k : script)
            standin.Script(QString::fromLatin1(k));
        egenskaber.Webshop = true;
        egenskaber.WebshopStdGruppe = QStringLiteral("Kunder");
        egenskaber.FreightAccount = egenskaber.PaymentAccount = QStringLiteral("11700");
        tilSide(1);
        udfoer("actGetOrderWebshop");
    };
    const struct {
        const char* vej;
        QStringList klasser;
        std::function<void()> tag;
    } veje[] = {
        {"e-mail til et kort med en adresse",
         {"kvist::TfrmEmail"},
         [&] {
             QStringList& kort = window->regnskab().Kort.KortListe;
             QStringList felter = KortFelter(kort.at(0));
             felter[8] = QStringLiteral("anders@example.dk");
             kort[0] = SkrivKommatekst(felter);
             tilSide(4);
             window->findChild<TKartoteksside*>()->IndlaesKortliste();
             vaelgFoersteRaekke();
             udfoer("actEmail");
         }},
        {"elektronisk betaling af en købsfaktura",
         {"kvist::TfrmBetaling"},
         [&] {
             tilSide(5);
             auto* trae = window->findChild<QTreeWidget*>(QStringLiteral("trwFaktura"));
             ASSERT_NE(trae, nullptr);
             trae->setCurrentItem(trae->topLevelItem(1));
             vaelgFoersteRaekke();
             udfoer("actEBetaling");
         }},
        {"kartotekskort, hvoraf et ligner et gemt",
         {"kvist::TfrmImport", "kvist::TfrmCustomDialog"},
         [&] {
             TImportDefinition d;
             d.Fil = env.writeFile(QStringLiteral("kort.csv"), "anders andersen;anders@example.dk\r\n");
             d.Afgraenser = 1;
             d.Citationstegn = false;
             d.Felt3 = QStringLiteral("Kunder");
             d.Option = ImportOptionstreng(0, QStringLiteral("0"));
             d.Kolonner = {QString(), QStringLiteral("1"), QString(), QString(), QString(),
                           QString(), QString(),           QString(), QStringLiteral("2")};
             GemImportDefinition(m_mappe, ImportKartotek, QStringLiteral("Kunder"),
                                 ImportDefinitionTekst(ImportKartotek, d));
             SkrivStatusVaerdiIMappe(m_mappe, QStringLiteral("KartotekImport"), QStringLiteral("Kunder"));
             vagt.veje = {{"kvist::TfrmImport", "btnOK", "kvist::TfrmCustomDialog"}};
             tilSide(4);
             udfoer("actImportKartotek");
         }},
        {"en aktivitet til en ordre",
         {"kvist::TfrmAktTilOrdre"},
         [&] {
             for (int i = 0; i < TfrmKvist::AntalSider; ++i)
                 if (window->Sidepanel(i) && window->Sidepanel(i)->inherits("kvist::TAktivitetsside")) tilSide(i);
             vaelgFoersteRaekke();
             udfoer("actOverfoerAktTilOrdre");
         }},
        {"webshoppen uden brugernavn", {"kvist::TfrmNorvaneOnlineLogin"}, [&] { webshop({}); }},
        {"webshoppen med flere firmaer under brugernavnet",
         {"kvist::TfrmNOCommSelectCompany"},
         [&] {
             egenskaber.Username = QStringLiteral("butik@example.dk");
             webshop({"company|11111111|Alfa ApS|{A}", "company|22222222|Beta A/S|{B}"});
         }},
        {"en webshopordre på en ukendt vare",
         {"kvist::TfrmProgress", "kvist::TfrmErrorList"},
         [&] {
             egenskaber.SE = QStringLiteral("12345678");
             SkrivRegnskabVaerdiIMappe(m_mappe, QStringLiteral("NOGuid"), QStringLiteral("{G-1}"));
             webshop({"sync|1|KVAMBORG", "order|1|int|2|500", "order|1|bool|45|1", "order|1|str|4|2025-02-12",
                      "order|1|str|17|Eva", "order|1|str|18|Holm", "order|1|str|24|DK", "order|1|str|32|0.00",
                      "order|1|str|33|0.00", "order|1|str|43|250.00", "line|1|0|47|UKENDT", "line|1|0|49|Ukendt",
                      "line|1|0|50|2.000", "line|1|0|51|125.00", "line|1|0|53|U25", "line|1|0|54|25",
                      "line|1|0|55|50.00"});
         }},
        {"et regnskab i ubalance",
         {"kvist::TfrmUbalance"},
         [&] {
             const QString skaev = lavRegnskab(QStringLiteral("Skæv ApS"), {kontantsalg(11100, -100000)});
             const UbalanceDialogFn forrige = SaetUbalanceDialog(&VisUbalanceVindue);
             window->AabnRegnskabIVindue(QStringLiteral("Skæv ApS"), skaev);
             SaetUbalanceDialog(forrige);
         }},
    };
    for (const auto& v : veje) {
        vagt.hvor = QString::fromUtf8(v.vej);
        // The questions on the way are answered Ja; the dialogs are the guard's.
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        for (int i = 0; i < 4; ++i)
            svar.svar(IDYES);
        v.tag();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, kVentGraense)) << v.vej;
        QStringList ikke;
        vagt.tjekMoedte(v.klasser, ikke);
        for (const QString& k : ikke)
            fund << QStringLiteral("%1: %2 (spurgt: %3)")
                        .arg(vagt.hvor, k, svar.beskeder().join(QStringLiteral(" | ")));
    }
    fund << vagt.fund;
    fund.removeDuplicates();
    EXPECT_TRUE(fund.isEmpty()) << fund.join(QLatin1Char('\n')).toStdString() << "\ndialoger:\n"
                                << vagt.vist.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace kvist::alle_kommandoer

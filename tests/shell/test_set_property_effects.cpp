// What a set property changes where the user meets it: each one is changed in "Egenskaber for
// regnskab" by keys and confirmed with OK, then the command that reads it is run from the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/online_standin.h"
#include "common/record_fixtures.h"
#include "cards_items/forms/frm_grupper.h"
#include "cards_items/forms/frm_kort.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/text_file.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/frm_samlekonti.h"
#include "ledger/standard_texts.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/settings.h"
#include "reports/forms/frm_kontokort.h"
#include "shell/kladde_kolonner.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

// An item line of "varer.dat" on the sales account 11100 (VAT code U25): weight in field 29, the
// webshop's mark in 27 and its changed mark in 28.
QString egenskabsvare(const char* nr, const char* navn, const char* pris, const char* vaegt = "", bool webshop = false) {
    QStringList f(32);
    f[0] = QString::fromUtf8(nr);
    f[1] = QString::fromUtf8(navn);
    f[2] = QStringLiteral("stk.");
    f[3] = QString::fromUtf8(pris);
    f[4] = QStringLiteral("11100");
    f[24] = QStringLiteral("0");
    f[27] = f[28] = webshop ? QStringLiteral("1") : QStringLiteral("0");
    f[29] = QString::fromUtf8(vaegt);
    f[31] = QStringLiteral("111");
    return SkrivKommatekst(f);
}

class EgenskabsvirkningTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        lukUdenAtGemme();
        TfrmKvist::SaetWebshopBibliotek(m_bibliotek);
        HovedvindueTest::TearDown();
    }

    // A set with the webshop switched on and logged in, over the online library's stand-in.
    QString webshopsaet(test::TOnlineStandin& standin) {
        const QString mappe = lavRegnskab(QStringLiteral("Webshop"));
        const std::pair<const char*, const char*> egenskaber[] = {
            {"Webshop", "1"},           {"Username", "butik@example.dk"}, {"NOGuid", "{G-1}"},
            {"SE", "12345678"},         {"WebshopStdGruppe", "Kunder"},   {"FreightAccount", "11700"},
            {"PaymentAccount", "11700"}};
        for (const auto& [noegle, vaerdi] : egenskaber)
            SkrivRegnskabVaerdiIMappe(mappe, QString::fromLatin1(noegle), QString::fromLatin1(vaerdi));
        standin.Script(QStringLiteral("sync|1|KVAMBORG"));
        m_bibliotek = TfrmKvist::SaetWebshopBibliotek(standin.bib.get());
        return mappe;
    }

    // Opens the set's properties from the window's action, turns to the tab named, lets ret change
    // it by keys and confirms with OK. No message may follow.
    void retEgenskaber(const char* fane, const std::function<void(TfrmE&)>& ret) {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        bool lukket = false;
        test::ModalSvarer modal([&](QWidget* w) {
            auto* d = qobject_cast<TfrmE*>(w);
            if (!d) return;
            auto* side = d->findChild<QWidget*>(QString::fromLatin1(fane));
            ASSERT_NE(side, nullptr) << fane;
            d->findChild<QTabWidget*>(QStringLiteral("pagE"))->setCurrentWidget(side);
            ret(*d);
            QTest::keyClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Space);
            lukket = !d->isVisible();
        });
        QAction* egenskaber = handling("actEgenskaber");
        ASSERT_NE(egenskaber, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return egenskaber->isEnabled(); }, 2000));
        egenskaber->trigger();
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmE"});
        EXPECT_TRUE(lukket);
        EXPECT_EQ(svar.beskeder(), QStringList()) << svar.beskeder().join('|').toStdString();
    }

    // Runs a webshop command of the file menu, answers its question Yes and gives its result.
    QString webshopkommando(const char* kommando) {
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDYES);
        svar.svar(IDOK);
        vaelgIFilmenuen(QString::fromUtf8(kommando));
        EXPECT_TRUE(QTest::qWaitFor([&] { return svar.beskeder().size() >= 2; }))
            << svar.beskeder().join('|').toStdString();
        return svar.beskeder().value(1);
    }

    const TOnlineBibliotek* m_bibliotek = nullptr;
};

} // namespace

// The weight unit of the webshop page is the unit the item weights are kept in: the send turns the
// weight 2500 into kilograms by the unit chosen last.
TEST_F(EgenskabsvirkningTest, TheWeightUnitChosenIsWhatTheWebshopsKilogramsAreReckonedFrom) {
    test::TOnlineStandin standin;
    const QString mappe = webshopsaet(standin);
    const struct {
        Qt::Key tast;
        int indeks;
        const char* kilo;
    } tilfaelde[] = {{Qt::Key_H, 1, "250"}, {Qt::Key_G, 2, "2.5"}, {Qt::Key_K, 0, "2500"}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.kilo);
        // Each send clears the item's changed mark: every round starts with a changed item.
        SkrivTekstfil(QDir(mappe).filePath("varer.dat"), {egenskabsvare("W1", "Sæk grus", "100,00", "2500", true)});
        startMedSaet1();
        ASSERT_TRUE(visVindue());
        visKladdesiden();
        retEgenskaber("tabNorvaneOnline", [&](TfrmE& d) {
            auto* cmbWeight = d.findChild<QComboBox*>(QStringLiteral("cmbWeight"));
            ASSERT_NE(cmbWeight, nullptr);
            cmbWeight->setFocus();
            QTest::keyClick(cmbWeight, t.tast);
            EXPECT_EQ(cmbWeight->currentIndex(), t.indeks);
        });
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("WeightUnit")), QString::number(t.indeks));
        const int foer = standin.Log({"CUpdateArticle_SetWeight"}).size();
        EXPECT_EQ(webshopkommando("Send varer til webshop"),
                  "Overførslen til Norvane Webshop afsluttede med følgende resultat:\r\n\r\n"
                  "1 varer blev opdateret uden problemer.");
        const QStringList vaegt = standin.Log({"CUpdateArticle_SetWeight"});
        ASSERT_EQ(vaegt.size(), foer + 1);
        EXPECT_TRUE(vaegt.last().endsWith(QStringLiteral("|") + QString::fromLatin1(t.kilo)))
            << vaegt.last().toStdString();
        lukUdenAtGemme();
    }
}

// "Opdater kartoteket med ændrede oplysninger fra webshop." decides whether a known customer's new
// name and address from an order replace the card's: off, the card stays as it is; on, it takes them.
TEST_F(EgenskabsvirkningTest, ChangedCustomerDataReachTheCardOnlyWhileTheSetSaysSo) {
    test::TOnlineStandin standin;
    const QString mappe = webshopsaet(standin);
    SkrivTekstfil(QDir(mappe).filePath("varer.dat"), {egenskabsvare("W1", "Webvare", "100,00", "", true)});
    // One order of customer 500 by number, with the name and street given.
    const auto ordre = [&standin](int nr, const char* efternavn, const char* vej) {
        const QString o = QStringLiteral("order|%1|").arg(nr);
        for (const QString& k : {o + "int|2|500", o + "bool|45|1", o + "str|4|2025-02-12", o + "str|17|Eva",
                                 o + "str|18|" + QString::fromUtf8(efternavn), o + "str|20|" + QString::fromUtf8(vej),
                                 o + "str|24|DK", o + "str|32|0.00", o + "str|33|0.00", o + "str|43|125.00"})
            standin.Script(k);
        const QString l = QStringLiteral("line|%1|0|").arg(nr);
        for (const QString& k : {l + "47|W1", l + "49|Webvare", l + "50|1.000", l + "51|125.00", l + "53|U25",
                                 l + "54|25", l + "55|25.00"})
            standin.Script(k);
    };
    const auto kortet = [&] {
        for (const QString& linje : window->regnskab().Kort.KortListe)
            if (HentFelt(linje, 31) == QLatin1String("500"))
                return HentFelt(linje, 1) + u'/' + LeesKommatekst(HentFelt(linje, 2)).join(u'|');
        return QString();
    };
    const QString resultat = QStringLiteral("Indlæsningen fra Norvane Webshop blev afsluttet med følgende "
                                            "resultat:\r\n\r\n1 ordrer blev indlæst uden problemer.");
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    ordre(1, "Holm", "Vejen 1");
    EXPECT_EQ(webshopkommando("Indlæs ordrer fra webshop"), resultat);
    EXPECT_EQ(kortet(), "Eva Holm/Vejen 1");

    const struct {
        bool opdater;
        const char* efternavn;
        const char* kort;
    } tilfaelde[] = {{false, "Berg", "Eva Holm/Vejen 1"}, {true, "Berg", "Eva Berg/Torvet 2"}};
    int nr = 2;
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.opdater);
        retEgenskaber("tabNorvaneOnline", [&](TfrmE& d) {
            auto* chk = d.findChild<QCheckBox*>(QStringLiteral("chkUpdateCustomerData"));
            ASSERT_NE(chk, nullptr);
            EXPECT_NE(chk->isChecked(), t.opdater) << "a set without the key updates the cards";
            chk->setFocus();
            QTest::keyClick(chk, Qt::Key_Space);
            EXPECT_EQ(chk->isChecked(), t.opdater);
        });
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("WebshopUpdateCustomer")), t.opdater ? "1" : "0");
        ordre(nr++, t.efternavn, "Torvet 2");
        EXPECT_EQ(webshopkommando("Indlæs ordrer fra webshop"), resultat);
        EXPECT_EQ(kortet(), t.kort);
        // The card file holds what the window shows.
        const QByteArray navn = QByteArray(t.kort).split('/')[0];
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return test::laesFil(QDir(mappe).filePath("kartotek.dat")).contains(navn); }, 5000));
        EXPECT_EQ(test::laesFil(QDir(mappe).filePath("kartotek.dat")).contains("Eva Berg"), t.opdater);
    }
}

// The debtor group of new webshop customers is typed or chosen with "..." among the set's debtor
// groups (Enter in the chooser takes the group selected).
TEST_F(EgenskabsvirkningTest, TheWebshopsDebtorGroupIsChosenAmongTheSetsGroups) {
    const QString mappe = lavRegnskab(QStringLiteral("Grupper"));
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Webshop"), QStringLiteral("1"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    QStringList valgmuligheder;
    retEgenskaber("tabNorvaneOnline", [&](TfrmE& d) {
        auto* txtDebGrp = d.findChild<QLineEdit*>(QStringLiteral("txtDebGrp"));
        auto* btnDebGrp = d.findChild<QPushButton*>(QStringLiteral("btnDebGrp"));
        ASSERT_TRUE(txtDebGrp && btnDebGrp);
        EXPECT_EQ(txtDebGrp->text(), QString());
        test::ModalSvarer vaelger([&](QWidget* w) {
            auto* g = qobject_cast<TfrmGrupper*>(w);
            if (!g) return;
            for (int i = 0; i < g->lstGrupper->count(); ++i)
                valgmuligheder << g->lstGrupper->item(i)->text();
            const auto fundet = g->lstGrupper->findItems(QStringLiteral("Kunder"), Qt::MatchExactly);
            ASSERT_FALSE(fundet.isEmpty());
            g->lstGrupper->setFocus();
            g->lstGrupper->setCurrentItem(fundet.front());
            QTest::keyClick(g->lstGrupper, Qt::Key_Return);
        });
        btnDebGrp->setFocus();
        QTest::keyClick(btnDebGrp, Qt::Key_Space);
        EXPECT_EQ(vaelger.vist, QStringList{"kvist::TfrmGrupper"});
        EXPECT_EQ(txtDebGrp->text(), "Kunder");
    });
    EXPECT_TRUE(valgmuligheder.contains("Kunder")) << valgmuligheder.join('|').toStdString();
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("WebshopStdGruppe")), "Kunder");
}

// F9 in the item column of the webshop's booking grid picks the freight item in the item list: its
// number and its sales account go into the row, and OK stores them for the order import. The card
// payment row takes no item.
TEST_F(EgenskabsvirkningTest, F9PicksTheWebshopsFreightItemWithItsSalesAccount) {
    const QString mappe = lavRegnskab(QStringLiteral("Fragt"));
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("Webshop"), QStringLiteral("1"));
    SkrivTekstfil(QDir(mappe).filePath("varer.dat"), {egenskabsvare("F1", "Fragt", "50,00")});
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    QStringList vist;
    retEgenskaber("tabNorvaneOnline", [&](TfrmE& d) {
        auto* grid = d.findChild<QTableWidget*>(QStringLiteral("isgWebshopBookingAlt"));
        ASSERT_NE(grid, nullptr);
        test::ModalSvarer vaelger([&](QWidget* w) {
            vist << QString::fromLatin1(w->metaObject()->className());
            if (!w->inherits("kvist::TfrmVarer")) return;
            // Once the list is shown: its first item chosen, and OK.
            QTimer::singleShot(0, w, [w] {
                auto* liste = w->findChild<QTreeView*>();
                ASSERT_TRUE(liste && liste->model() && liste->model()->rowCount() > 0);
                liste->setFocus();
                liste->setCurrentIndex(liste->model()->index(0, 0));
                QTest::keyClick(w->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Space);
                if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
            });
        });
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_F9);
        EXPECT_EQ(grid->item(0, 1)->text(), "F1");
        EXPECT_EQ(grid->item(0, 2)->text(), "11100");
    });
    EXPECT_EQ(vist.value(0), "kvist::TfrmVarer");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("FreightItemNo")), "F1");
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("FreightAccount")), "11100");
}

// "Beregn moms linjevis på faktura": 2 × 99,99 and 3 × 33,33 at 25 % give 74,99 in VAT reckoned on
// the total, but 50,00 + 25,00 = 75,00 when each line's VAT is rounded by itself. The invoice editor
// shows the one the set asks for.
TEST_F(EgenskabsvirkningTest, VatLineByLineShowsEachLinesRoundingInTheInvoiceEditor) {
    const QString mappe = lavRegnskab(QStringLiteral("Moms"));
    SkrivTekstfil(QDir(mappe).filePath("varer.dat"),
                  {egenskabsvare("V1", "Skrue", "99,99"), egenskabsvare("V2", "Møtrik", "33,33")});
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    const struct {
        bool linjevis;
        const char* moms;
        const char* brutto;
    } tilfaelde[] = {{true, "75,00", "374,97"}, {false, "74,99", "374,96"}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.linjevis);
        retEgenskaber("tabMoms", [&](TfrmE& d) {
            auto* chk = d.findChild<QCheckBox*>(QStringLiteral("chkMomsLinjeVis"));
            ASSERT_NE(chk, nullptr);
            chk->setFocus();
            if (chk->isChecked() != t.linjevis) QTest::keyClick(chk, Qt::Key_Space);
        });
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsLinievis")), t.linjevis ? "1" : "0");

        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        QString moms, brutto;
        test::ModalSvarer modal([&](QWidget* w) {
            auto* f = qobject_cast<TfrmFaktura*>(w);
            if (!f) return;
            // The keys go where the editor's focus is, as a user's do.
            const auto tast = [f](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
                QTest::keyClick(f->focusWidget(), k, m);
            };
            const auto linje = [&tast, f](const char* varenr, const char* antal) {
                QTest::keyClicks(f->focusWidget(), QString::fromLatin1(varenr));
                tast(Qt::Key_Return); // text
                tast(Qt::Key_Return); // account
                tast(Qt::Key_Return); // quantity
                QTest::keyClicks(f->focusWidget(), QString::fromLatin1(antal));
                for (int i = 0; i < 5; ++i) // unit, price, discount, case, then the next line
                    tast(Qt::Key_Return);
            };
            f->activateWindow();
            QApplication::setActiveWindow(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            tast(Qt::Key_R, Qt::AltModifier); // "Va&rer"
            ASSERT_TRUE(QTest::qWaitFor([&] { return f->isgVarer->EditorMode(); }));
            linje("V1", "2");
            linje("V2", "3");
            EXPECT_EQ(f->lblNetto->text(), "299,97");
            moms = f->lblMoms->text();
            brutto = f->lblBrutto->text();
            // The typed lines are let go.
            QTimer::singleShot(0, f, [f, &svar] {
                svar.svar(IDNO);
                f->btnAnnuller->click();
            });
        });
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmFaktura"});
        EXPECT_EQ(moms, t.moms);
        EXPECT_EQ(brutto, t.brutto);
        EXPECT_TRUE(svar.beskeder().last().startsWith(QStringLiteral("Ønsker du at gemme ændringerne")))
            << svar.beskeder().join(u'|').toStdString();
        window->VisSide(1, true);
    }
}

// "Ingen" as the VAT period means the set keeps no VAT: confirmed in the dialog, the journal's VAT
// column goes at once, and it comes back when a period is chosen again.
TEST_F(EgenskabsvirkningTest, TheJournalsVatColumnFollowsTheVatPeriodAtOnce) {
    const QString mappe = lavRegnskab(QStringLiteral("Momsperiode"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    TImpStringgrid* grid = window->KladdeSide()->Grid();
    ASSERT_GT(grid->ColWidths(Moms), 0);
    const struct {
        Qt::Key tast;
        const char* gemt;
        bool vist;
    } tilfaelde[] = {{Qt::Key_End, "2", false}, {Qt::Key_Home, "3", true}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.gemt);
        retEgenskaber("tabMoms", [&](TfrmE& d) {
            auto* periode = d.findChild<QComboBox*>(QStringLiteral("cmbMomsAfregning"));
            ASSERT_NE(periode, nullptr);
            periode->setFocus();
            QTest::keyClick(periode, t.tast);
        });
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsPeriode")), t.gemt);
        visKladdesiden();
        EXPECT_EQ(grid->ColWidths(Moms) > 0, t.vist) << grid->ColWidths(Moms);
    }
}

// "Antal standardtekster" is how many texts the journal keeps: set to 2, three texts typed into the
// journal one after the other leave the last two, and F9 in the text column offers only those.
TEST_F(EgenskabsvirkningTest, TheJournalKeepsAsManyStandardTextsAsTheSetSays) {
    const QString mappe = lavRegnskab(QStringLiteral("Tekster"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    retEgenskaber("tabTekster", [](TfrmE& d) {
        auto* antal = d.findChild<QLineEdit*>(QStringLiteral("txtAntalTekster"));
        ASSERT_NE(antal, nullptr);
        antal->setFocus();
        antal->selectAll();
        QTest::keyClicks(antal, QStringLiteral("2"));
    });
    EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("AntalTekster")), "2");

    visKladdesiden();
    TImpStringgrid* grid = window->KladdeSide()->Grid();
    const auto tast = [grid](Qt::Key k) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : grid->InplaceEditor(), k);
    };
    for (const char* tekst : {"Husleje", "Kontorartikler", "Porto"}) {
        ASSERT_TRUE(grid->FocusCell(Tekst, 1));
        tast(Qt::Key_Delete);
        QTest::keyClicks(grid->InplaceEditor(), QString::fromUtf8(tekst));
        tast(Qt::Key_Tab);
    }
    QStringList kept;
    for (const TStandardtekst& t : LaesKladdetekster(mappe))
        kept << t.Tekst;
    EXPECT_EQ(kept, (QStringList{"Porto", "Kontorartikler"}));

    ASSERT_TRUE(grid->FocusCell(Tekst, 1));
    tast(Qt::Key_Delete);
    tast(Qt::Key_F9);
    auto* liste = window->findChild<QListWidget*>(QStringLiteral("lbGrid"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    QStringList tilbudt;
    for (int i = 0; i < liste->count(); ++i)
        tilbudt << liste->item(i)->text();
    EXPECT_EQ(tilbudt, (QStringList{"Kontorartikler", "Porto"}));
    tast(Qt::Key_Escape);
}

// A double click on an account of the dialog's account lists opens the account's card. The card
// stands over the dialog and takes input there (Esc hides it, F7 shows the whole period); the
// dialog stays open, and once it is closed the card belongs to the main window again.
TEST_F(EgenskabsvirkningTest, ADoubleClickedAccountOpensItsCardOverTheDialog) {
    const QString mappe =
        lavRegnskab(QStringLiteral("Konti"), {kontantsalg(11100, -100000), kontantsalg(58000, 100000)});
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("AfgiftKonti"), QStringLiteral("11100"));
    setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(12, 0, 0));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    const struct {
        const char* fane;
        const char* liste;
        const char* konto;
    } lister[] = {{"tabAfstemKonti", "lwAfstemKonti", "58000"},
                  {"tabAfstemKonti", "lwDebSamlekonti", "55200"},
                  {"tabAfstemKonti", "lwKredSamlekonti", "63100"},
                  {"tabMoms", "lwAfgiftkonti", "11100"},
                  {"tabLiquidityPrognoseAccounts", "lwLiquidityPrognose", "58200"}};
    for (const auto& l : lister) {
        SCOPED_TRACE(l.liste);
        retEgenskaber(l.fane, [&](TfrmE& d) {
            auto* liste = d.findChild<QTreeWidget*>(QString::fromLatin1(l.liste));
            ASSERT_NE(liste, nullptr);
            const auto fundne = liste->findItems(QString::fromLatin1(l.konto), Qt::MatchExactly, 1);
            ASSERT_EQ(fundne.size(), 1);
            // Every account name shows whole.
            for (int i = 0; i < liste->topLevelItemCount(); ++i)
                EXPECT_GE(liste->columnWidth(0), liste->fontMetrics().horizontalAdvance(liste->topLevelItem(i)->text(0)))
                    << liste->topLevelItem(i)->text(0).toStdString();
            liste->setFocus();
            liste->scrollToItem(fundne.first());
            const QPoint midt = liste->visualItemRect(fundne.first()).center();
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, midt);
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, midt);
            auto* kort = d.findChild<TfrmKontokort*>(QStringLiteral("frmKontokort"));
            ASSERT_NE(kort, nullptr);
            ASSERT_TRUE(kort->isVisible());
            EXPECT_TRUE(kort->windowTitle().startsWith(QStringLiteral("Kontokort - %1 ").arg(l.konto)))
                << kort->windowTitle().toStdString();
            // Not blocked by the modal dialog: its window is the dialog's own.
            EXPECT_EQ(kort->parentWidget(), &d);
            ASSERT_TRUE(kort->windowHandle() && d.windowHandle());
            EXPECT_TRUE(d.windowHandle()->isAncestorOf(kort->windowHandle(), QWindow::IncludeTransients));
            QApplication::setActiveWindow(kort);
            if (QString::fromLatin1(l.konto) == QLatin1String("58000")) {
                QTest::keyClick(kort->lwKontokort, Qt::Key_F7);
                ASSERT_EQ(kort->lwKontokort->model()->rowCount(), 1);
                EXPECT_EQ(kort->lwKontokort->model()->index(0, 2).data().toString(), "Kontantsalg");
            }
            QTest::keyClick(kort->lwKontokort, Qt::Key_Escape);
            EXPECT_FALSE(kort->isVisible());
            EXPECT_TRUE(d.isVisible());
            QApplication::setActiveWindow(&d);
        });
        auto* kort = window->findChild<TfrmKontokort*>(QStringLiteral("frmKontokort"));
        ASSERT_NE(kort, nullptr);
        EXPECT_EQ(kort->parentWidget(), window.get());
    }
}

// The account of "Kortbetaling" in the webshop's booking grid: an order the webshop says was paid by
// card opens in the document editor as a cash sale on that account; with no account given it opens
// as an ordinary invoice.
TEST_F(EgenskabsvirkningTest, AnOrderPaidByCardIsACashSaleOnTheSetsCardAccount) {
    test::TOnlineStandin standin;
    const QString mappe = webshopsaet(standin);
    SkrivTekstfil(QDir(mappe).filePath("varer.dat"), {egenskabsvare("W1", "Webvare", "100,00", "", true)});
    for (const char* k : {"int|2|500", "bool|44|1", "bool|45|1", "str|4|2025-02-12", "str|17|Eva", "str|18|Holm",
                          "str|20|Vejen 1", "str|24|DK", "str|32|0.00", "str|33|0.00", "str|43|125.00"})
        standin.Script(QStringLiteral("order|1|") + QString::fromLatin1(k));
    for (const char* k : {"47|W1", "49|Webvare", "50|1.000", "51|125.00", "53|U25", "54|25", "55|25.00"})
        standin.Script(QStringLiteral("line|1|0|") + QString::fromLatin1(k));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    ASSERT_TRUE(webshopkommando("Indlæs ordrer fra webshop").endsWith("1 ordrer blev indlæst uden problemer."));

    const struct {
        const char* konto;
        bool kontant;
        const char* kontantkonto;
    } tilfaelde[] = {{"58000", true, "58000"}, {"", false, "58200"}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.konto);
        retEgenskaber("tabNorvaneOnline", [&](TfrmE& d) {
            auto* grid = d.findChild<QTableWidget*>(QStringLiteral("isgWebshopBookingAlt"));
            ASSERT_NE(grid, nullptr);
            QApplication::setActiveWindow(&d);
            grid->setFocus();
            grid->setCurrentCell(2, 2);
            QTest::keyClick(grid, Qt::Key_F2);
            auto* felt = grid->findChild<QLineEdit*>();
            ASSERT_NE(felt, nullptr);
            felt->selectAll();
            QTest::keyClick(felt, Qt::Key_Backspace);
            QTest::keyClicks(felt, QString::fromLatin1(t.konto));
            QTest::keyClick(felt, Qt::Key_Return);
            // The cell takes the text once the editor has closed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return grid->item(2, 2)->text() == QLatin1String(t.konto); }, 2000));
        });
        EXPECT_EQ(LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("CardAccount")), QString::fromLatin1(t.konto));

        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        ASSERT_EQ(window->AktivSide(), 5);
        auto* liste = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() == 1; }, 3000));
        liste->setFocus();
        liste->selectionModel()->setCurrentIndex(liste->model()->index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        bool kontant = !t.kontant;
        QString kontantkonto;
        test::ModalSvarer modal([&](QWidget* w) {
            auto* f = qobject_cast<TfrmFaktura*>(w);
            if (!f) return;
            kontant = f->chkKontantSalg->isChecked();
            kontantkonto = f->txtKontantKonto->text();
            QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
        });
        QTest::keyClick(liste, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !modal.vist.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmFaktura"});
        EXPECT_EQ(kontant, t.kontant);
        EXPECT_EQ(kontantkonto, QString::fromLatin1(t.kontantkonto));
        window->VisSide(1, true);
    }
}

// The card user fields are named in the settings, or in the set's properties while the set names
// its own: the card page's data sheet and the card editor show the names that hold.
TEST_F(EgenskabsvirkningTest, TheCardUserFieldsCarryTheSetsOwnNamesWhileItNamesItsOwn) {
    lavRegnskab(QStringLiteral("Felter"));
    for (int nr = 1; nr <= 4; ++nr)
        RegIni().writeString("Start", QStringLiteral("Ex%1").arg(nr), QStringLiteral("Programfelt %1").arg(nr));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    // The captions of the data sheet and of a new card's editor, opened with Ctrl+N.
    const auto navne = [&] {
        QStringList ud;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->VisSide(4, true);
        if (auto* liste = window->findChild<QTreeView*>(QStringLiteral("lwKartotek"))) liste->setFocus();
        for (int nr = 1; nr <= 4; ++nr)
            if (auto* l = window->findChild<QLabel*>(QStringLiteral("lblEx%1T").arg(nr))) ud << l->text();
        test::ModalSvarer modal([&](QWidget* w) {
            if (auto* k = qobject_cast<TfrmKort*>(w)) {
                for (QLabel* l : {k->lblEx1, k->lblEx2, k->lblEx3, k->lblEx4})
                    ud << l->text();
                QTimer::singleShot(0, k, [k] { k->reject(); });
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        });
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(modal.vist.value(0), "kvist::TfrmKort");
        window->VisSide(1, true);
        return ud;
    };
    const QStringList program{"Programfelt 1:", "Programfelt 2:", "Programfelt 3:", "Programfelt 4:"};
    EXPECT_EQ(navne(), program + program);

    retEgenskaber("tabFelter", [](TfrmE& d) {
        auto* egne = d.findChild<QCheckBox*>(QStringLiteral("chkOverrideBrugerfelter"));
        ASSERT_NE(egne, nullptr);
        egne->setFocus();
        QTest::keyClick(egne, Qt::Key_Space);
        ASSERT_TRUE(egne->isChecked());
        auto* felt = d.findChild<QLineEdit*>(QStringLiteral("txtEx1"));
        ASSERT_NE(felt, nullptr);
        felt->setFocus();
        felt->selectAll();
        QTest::keyClicks(felt, QStringLiteral("Medlemsnr."));
    });
    const QStringList saettet{"Medlemsnr.:", "Programfelt 2:", "Programfelt 3:", "Programfelt 4:"};
    EXPECT_EQ(navne(), saettet + saettet);

    // The set's own names no more: the settings' names again.
    retEgenskaber("tabFelter", [](TfrmE& d) {
        auto* egne = d.findChild<QCheckBox*>(QStringLiteral("chkOverrideBrugerfelter"));
        egne->setFocus();
        QTest::keyClick(egne, Qt::Key_Space);
        ASSERT_FALSE(egne->isChecked());
    });
    EXPECT_EQ(navne(), program + program);
}

// The document user fields: their names and the card field each is filled from come from the
// settings, or from the set's properties while the set names its own. A new invoice for the card
// shows the names that hold and takes the contact person into the field mapped to it.
TEST_F(EgenskabsvirkningTest, TheDocumentUserFieldsFollowTheSettingsOrTheSetsOwnChoice) {
    lavRegnskab(QStringLiteral("Bilagsfelter"));
    for (int nr = 1; nr <= 6; ++nr) {
        RegIni().writeString("Start", QStringLiteral("FakEx%1").arg(nr), QStringLiteral("Bilagsfelt %1").arg(nr));
        RegIni().writeInteger("Start", QStringLiteral("KarFelt%1").arg(nr), nr == 1 ? FeltTilListepost(KfAtt) : 0);
    }
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->regnskab().Kort.KortListe = {test::Kortpost(
        {{KfNr, "1"}, {KfNavn, "Kunde A/S"}, {KfAtt, "Karen Andersen"}, {KfDebitornr, "100001"}, {KfDebitor, "1"}})};
    visKladdesiden();
    // The captions and the fields of a new invoice for card 1.
    const auto faktura = [&] {
        QStringList navne, felter;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
        EXPECT_EQ(window->AktivSide(), 5);
        ScriptetSvarer svar;
        InstalleretSvarer installeret(svar);
        svar.svar(IDNO); // should the editor ask whether to keep the new document
        test::ModalSvarer modal([&](QWidget* w) {
            auto* f = qobject_cast<TfrmFaktura*>(w);
            if (!f) return;
            f->activateWindow();
            QApplication::setActiveWindow(f);
            f->txtDebKred->setFocus();
            QTest::keyClicks(f->txtDebKred, QStringLiteral("1"));
            QTest::keyClick(f->txtDebKred, Qt::Key_Tab);
            for (int i = 0; i < 6; ++i) {
                navne << f->lblEx[i]->text();
                felter << f->txtEx[i]->text();
            }
            QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
        });
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmFaktura"});
        window->VisSide(1, true);
        return std::pair{navne, felter};
    };
    const auto [navne, felter] = faktura();
    EXPECT_EQ(navne, (QStringList{"Bilagsfelt 1:", "Bilagsfelt 2:", "Bilagsfelt 3:", "Bilagsfelt 4:", "Bilagsfelt 5:",
                                  "Bilagsfelt 6:"}));
    EXPECT_EQ(felter, (QStringList{"Karen Andersen", "", "", "", "", ""}));

    retEgenskaber("tabFelter", [](TfrmE& d) {
        auto* egne = d.findChild<QCheckBox*>(QStringLiteral("chkOverrideBrugerfelter"));
        ASSERT_NE(egne, nullptr);
        egne->setFocus();
        QTest::keyClick(egne, Qt::Key_Space);
        auto* navn = d.findChild<QLineEdit*>(QStringLiteral("txtFakEx2"));
        auto* kort1 = d.findChild<QComboBox*>(QStringLiteral("cmbKarFelter1"));
        auto* kort2 = d.findChild<QComboBox*>(QStringLiteral("cmbKarFelter2"));
        ASSERT_TRUE(navn && kort1 && kort2);
        EXPECT_EQ(navn->text(), "Bilagsfelt 2") << "the set starts from the settings' names";
        EXPECT_EQ(kort1->currentIndex(), FeltTilListepost(KfAtt));
        navn->setFocus();
        navn->selectAll();
        QTest::keyClicks(navn, QStringLiteral("Kontakt"));
        kort1->setFocus();
        QTest::keyClick(kort1, Qt::Key_Home);
        kort2->setFocus();
        kort2->setCurrentIndex(FeltTilListepost(KfAtt));
    });
    const auto [egneNavne, egneFelter] = faktura();
    EXPECT_EQ(egneNavne.value(1), "Kontakt:");
    EXPECT_EQ(egneNavne.value(0), "Bilagsfelt 1:");
    EXPECT_EQ(egneFelter, (QStringList{"", "Karen Andersen", "", "", "", ""}));
}

// "Tilføj..." of the debtor collective-account picker opens the set properties on "Faste konti";
// after OK the picker lists the accounts the set now keeps.
TEST_F(EgenskabsvirkningTest, TheCollectiveAccountPickersAddOpensFixedAccountsAndReadsThemAgain) {
    const QString mappe = lavRegnskab(QStringLiteral("Samlekonti"));
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    visKladdesiden();
    window->regnskab().Egenskaber.DebitorKonti = {KontoPost{QStringLiteral("Debitorer"), QStringLiteral("5600")}};
    SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("DebitorKonti"), QString());
    TfrmSamleKonti picker(0, mappe, window->regnskab().Kontoplanen.kontoNavne(), window.get());
    picker.show();
    ASSERT_EQ(picker.lwValg->topLevelItemCount(), 0);
    ASSERT_TRUE(picker.btnNy->isVisible());
    EXPECT_EQ(picker.btnNy->text(), QStringLiteral("&Tilføj..."));
    QString fane;
    test::ModalSvarer modal([&](QWidget* w) {
        auto* d = qobject_cast<TfrmE*>(w);
        if (!d) return;
        auto* pagE = d->findChild<QTabWidget*>(QStringLiteral("pagE"));
        fane = pagE->tabText(pagE->currentIndex());
        QTest::keyClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Space);
        if (d->isVisible()) d->reject();
    });
    QTest::mouseClick(picker.btnNy, Qt::LeftButton);
    EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmE"});
    EXPECT_EQ(QString(fane).remove(u'&'), QStringLiteral("Faste konti"));
    ASSERT_EQ(picker.lwValg->topLevelItemCount(), 1);
    EXPECT_EQ(picker.lwValg->topLevelItem(0)->text(0), QStringLiteral("5600"));
}

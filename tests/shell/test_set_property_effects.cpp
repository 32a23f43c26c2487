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
#include <functional>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/online_standin.h"
#include "cards_items/forms/frm_grupper.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"
#include "lifecycle/forms/frm_e.h"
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
        svar.svar(IDNO); // the editor's question whether to keep the new document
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
            QTimer::singleShot(0, f, [f] { f->btnAnnuller->click(); });
        });
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(modal.vist, QStringList{"kvist::TfrmFaktura"});
        EXPECT_EQ(moms, t.moms);
        EXPECT_EQ(brutto, t.brutto);
        window->VisSide(1, true);
    }
}

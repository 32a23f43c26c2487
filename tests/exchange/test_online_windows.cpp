/*
 * Drives the three windows of the online exchange the way a user does, with keys and clicks, and
 * reads the result from the widgets by object name. The company picker and the column width dialog
 * are modal and block the call that opens them, so a ModalSvarer set up beforehand inspects and
 * closes them from inside. What it sees is carried out in local variables and checked once the
 * call has returned. The progress window and the result list are shown without blocking and are
 * checked directly.
 */
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "exchange/forms/frm_online.h"
#include "reports/forms/frm_kolonne_bredder.h"

TEST(OnlineWindowsTest, CompanyPickerByKeys) {
    const QList<kvist::TOnlineFirma> firmaer{
        {"11111111", "Alfa ApS", "{A}"}, {"22222222", "Beta A/S", "{B}"}, {"33333333", "Gamma I/S", "{C}"}};
    const struct {
        QList<int> taster;
        // The row index in firmaer, or nothing when the picker is cancelled. Return alone gives 0,
        // so the first row is current from the start; Escape gives nothing even after Down has
        // moved to another row.
        std::optional<int> valgt;
    } tilfaelde[] = {{{Qt::Key_Down, Qt::Key_Return}, 1},
                     {{Qt::Key_Return}, 0},
                     {{Qt::Key_Down, Qt::Key_Escape}, std::nullopt}};
    for (const auto& t : tilfaelde) {
        QStringList kolonner;
        bool guidSkjult = false;
        // Must exist before VaelgOnlineFirma is called, since that call does not return until the
        // picker is closed.
        kvist::test::ModalSvarer svar([&](QWidget* w) {
            auto* d = qobject_cast<kvist::TfrmNOCommSelectCompany*>(w);
            if (!d) return;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Vælg firma"));
            auto* sg = d->findChild<QTableWidget*>(QStringLiteral("sgSelectCompany"));
            // Only the two visible columns are read, from row 1, so the Beta company is expected
            // whichever keys the case presses.
            for (int k = 0; k < 2; ++k)
                kolonner << sg->horizontalHeaderItem(k)->text() + QLatin1Char('=') + sg->item(1, k)->text();
            guidSkjult = sg->isColumnHidden(2) && sg->item(1, 2)->text() == QLatin1String("{B}");
            EXPECT_EQ(sg->columnWidth(0), 180);
            // The company name takes the rest of the grid, so it is seen as the picker opens.
            EXPECT_GT(sg->columnWidth(1), 100);
            EXPECT_EQ(sg->columnWidth(1), sg->viewport()->width() - 180 - 3);
            d->activateWindow();
            // The keys go to the widget with focus, and there is none to send them to until the
            // window is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            // Return or Escape closes the picker, so it has to be the last key of a case.
            for (int tast : t.taster)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(tast));
        });
        EXPECT_EQ(kvist::VaelgOnlineFirma(nullptr, firmaer), t.valgt);
        // Also shows that the picker was opened at all: had the callback not met it, the list
        // would still be empty.
        EXPECT_EQ(kolonner, (QStringList{"CVR-nr.=22222222", "Firmanavn=Beta A/S"}));
        EXPECT_TRUE(guidSkjult);
    }
}

TEST(OnlineWindowsTest, ProgressCancelOnlySetsTheFlag) {
    kvist::TfrmProgress p;
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Norvane Webshop"));
    EXPECT_FALSE(p.isModal());
    p.Vis(QStringLiteral("Indlæser ordrer."), 40);
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("lblProgress"))->text(),
              QStringLiteral("Indlæser ordrer."));
    EXPECT_EQ(p.findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->value(), 40);
    auto* annuller = p.findChild<QPushButton*>(QStringLiteral("btnCancel"));
    EXPECT_EQ(annuller->text(), QStringLiteral("Annuller"));
    QTest::mouseClick(annuller, Qt::LeftButton);
    // Cancelling does not close the window; the running transfer has to ask Afbrudt() and stop by
    // itself.
    EXPECT_TRUE(p.Afbrudt());
    EXPECT_TRUE(p.isVisible());
    p.hide();
    p.show(); // shown again: a new transfer
    EXPECT_FALSE(p.Afbrudt());
}

TEST(OnlineWindowsTest, ResultListShowsOneListAndPrintsItsKind) {
    // Both cases get the same lines. The fourth value appears only in the article list, which has
    // a Type column; the order list leaves it out.
    const QList<kvist::TWebshopResultat> linjer{
        {"1001", "Fejl", "Orderen kunne ikke indlæses.", ""},
        {"V-7", "Fejl", "Varen mangler et navn", "Opdaterer varer"},
    };
    const struct {
        kvist::TfrmErrorList::Liste liste;
        const char* synlig;
        const char* skjult;
        const char* titel;
        QStringList overskrifter;
        QStringList foersteRaekke;
        int printbredde; // the margin and the widths, as the width dialog totals them
    } tilfaelde[] = {
        {kvist::TfrmErrorList::Liste::Ordrer,
         "lwErrorListGetOrders",
         "lwErrorListSendArticles",
         "Information - Norvane Webshop - Indlæser",
         {"Ordrenr.", "Infotype", "Tekst"},
         {"1001", "Fejl", "Orderen kunne ikke indlæses."},
         5 + 13 + 8 + 90},
        {kvist::TfrmErrorList::Liste::Varer,
         "lwErrorListSendArticles",
         "lwErrorListGetOrders",
         "Information - Norvane Webshop - Sender",
         {"Varenr.", "Infotype", "Tekst", "Type"},
         {"1001", "Fejl", "Orderen kunne ikke indlæses.", ""},
         5 + 13 + 8 + 73 + 15},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.titel);
        kvist::test::TempEnvironment env;
        kvist::TfrmErrorList d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Information - Norvane Webshop"));
        // Fyld picks which of the two lists is visible and also replaces the neutral title checked
        // just before.
        d.Fyld(t.liste, QStringLiteral("Linje 1"), QStringLiteral("Linje 2"), linjer);
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(t.titel));
        auto* synlig = d.findChild<QTreeWidget*>(QString::fromLatin1(t.synlig));
        EXPECT_TRUE(synlig->isVisible());
        EXPECT_FALSE(d.findChild<QTreeWidget*>(QString::fromLatin1(t.skjult))->isVisible());
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblErrorCountValue"))->text(), QStringLiteral("2"));
        QStringList overskrifter, raekke;
        for (int k = 0; k < synlig->columnCount(); ++k) {
            overskrifter << synlig->headerItem()->text(k);
            raekke << synlig->topLevelItem(0)->text(k);
        }
        EXPECT_EQ(overskrifter, t.overskrifter);
        EXPECT_EQ(raekke, t.foersteRaekke);
        EXPECT_EQ(synlig->topLevelItemCount(), 2);
        // The text of every line can be read: its column is at least as wide as the text.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        for (const kvist::TWebshopResultat& l : linjer)
            EXPECT_GE(synlig->columnWidth(2), synlig->fontMetrics().horizontalAdvance(l.tekst)) << l.tekst.toStdString();

        // Values no dialog can give, so the checks at the end fail if the width dialog never
        // opens.
        int bredde = -1, kolonner = -1;
        kvist::test::ModalSvarer svar([&](QWidget* w) {
            auto* k = qobject_cast<kvist::TfrmKolonneBredder*>(w);
            if (!k) return;
            // The dialog has one row for each column to print, 3 for orders and 4 for articles.
            // The totals are 5 + 13 + 8 + 90 = 116 and 5 + 13 + 8 + 73 + 15 = 114.
            kolonner = k->isgKolonner->rowCount();
            bredde = k->Ialt();
            // Closes the dialog; until then the click on BtnPrint below does not return.
            k->reject();
        });
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BtnPrint")), Qt::LeftButton);
        EXPECT_EQ(kolonner, synlig->columnCount());
        EXPECT_EQ(bredde, t.printbredde);
    }
}

// Big figures at the window's default size: every number and amount of the journal, the chart, the
// overview, the account card and the simulated posting is shown whole (a text may end in "…",
// never a figure cut without a sign), also in the journal's cell editors and its info line.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/forms/chart_list.h"
#include "ledger/journal.h"
#include "lifecycle/accounting_set.h"
#include "platform/gui/message_boxes.h"
#include "reports/forms/frm_kontokort.h"
#include "reports/forms/frm_poster.h"
#include "shell/forms/eliding_label.h"
#include "shell/forms/frm_kvist.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

const QString kLangtNavn = QStringLiteral("Salg af varer og ydelser til kunder i hele Danmark og i udlandet");
// As long a text as a journal line holds.
const QString kLangTekst = QStringLiteral("Salg af varer og ydelser til kunder i DK");

// How a cell's text stands on the screen: whole, ended in "…" within the view, or cut (part of it
// beyond the view's edge or its column without a sign).
enum class Vist { Helt, Elideret, Skaaret };

Vist vist(const QAbstractItemView* view, const QModelIndex& i) {
    const QString tekst = i.data().toString();
    const QRect celle = view->visualRect(i);
    const int margen = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const bool iVinduet = celle.left() >= 0 && celle.right() < view->viewport()->width();
    if (!iVinduet) return Vist::Skaaret;
    if (view->fontMetrics().horizontalAdvance(tekst) + 2 * margen <= celle.width()) return Vist::Helt;
    return view->textElideMode() == Qt::ElideNone ? Vist::Skaaret : Vist::Elideret;
}

// An editor whose cursor stands at the end still shows the text's first character.
bool visesFraStarten(QLineEdit* e) {
    return e->cursorPositionAt(QPoint(e->textMargins().left() + 3, e->height() / 2)) == 0;
}

class TalBredderTest : public test::HovedvindueTest {
protected:
    // A set whose bank holds 1.234.567.890,12 from one sale, voucher 1750001, and two customers
    // with turnover of eight and nine digits; the window at its default size on the journal.
    void SetUp() override {
        HovedvindueTest::SetUp();
        const auto stor = [](qint32 konto, qint64 beloeb) {
            TPostering p = kontantsalg(konto, beloeb);
            p.Bilagsnr = 1750001;
            return p;
        };
        m_mappe = lavRegnskab(QStringLiteral("Storfirma"), {stor(11100, -123456789012), stor(58000, 123456789012)});
        // February: the account card shows the sale itself.
        setNowForTests(EncodeDate(2025, 2, 20));
        startMedSaet1();
        TRegIni& reg = RegIni();
        reg.writeBool("Start", "VisTop5", true);
        reg.writeBool("Start", "VisTal", true);
        reg.sync();
        InstalleretSvarer installeret(m_svarer);
        ASSERT_TRUE(visVindue()) << m_svarer.beskeder().join('|').toStdString();
        TRegnskab& r = window->regnskab();
        const auto kort = [](const char* nr, const QString& navn, const char* debnr, const char* oms) {
            QStringList f(33);
            f[0] = QString::fromLatin1(nr);
            f[1] = navn;
            f[19] = QString::fromLatin1(debnr);
            f[21] = QStringLiteral("1");
            f[23] = QString::fromLatin1(oms);
            f[25] = QString::fromLatin1(oms);
            return SkrivKommatekst(f);
        };
        r.Kort.KortListe = {kort("1", kLangtNavn, "10001", "98.746.792,02"), kort("2", "Jensen", "10002", "987.654.321,00")};
    }
    void TearDown() override {
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    ScriptetSvarer m_svarer;
    QString m_mappe;
};

} // namespace

TEST_F(TalBredderTest, EveryFigureIsShownWholeAtTheDefaultSize) {
    InstalleretSvarer installeret(m_svarer);
    visKladdesiden();
    // The journal: a voucher of seven digits, amounts of nine, a long text, a thousand rows.
    skrivBilagIKladden(QStringLiteral("12-02-2025"), QStringLiteral("1750002"), kLangTekst, QStringLiteral("58000"),
                       QStringLiteral("11100"), QStringLiteral("198.765.432,10"));
    TKladde& k = window->kladde();
    auto* grid = window->findChild<TImpStringgrid*>(QStringLiteral("isgKladde"));
    ASSERT_NE(grid, nullptr);
    const KladdeKolonner kol = k.Kol();
    struct Celle {
        const char* navn;
        int kolonne;
        bool tekst; // a text may end in "…"
    };
    for (const Celle& c : {Celle{"Bilag", KladdeKolBilag, false}, Celle{"Tekst", KladdeKolTekst, true},
                           Celle{"Debet", kol.Debet, false}, Celle{"Kredit", kol.Kredit, false},
                           Celle{"Konto", kol.Konto, false}}) {
        for (int linje : {1, 2}) {
            const QModelIndex i = grid->model()->index(linje - 1, c.kolonne - grid->FixedCols());
            if (i.data().toString().isEmpty()) continue;
            grid->scrollTo(i);
            const Vist v = vist(grid, i);
            EXPECT_TRUE(v == Vist::Helt || (c.tekst && v == Vist::Elideret)) << c.navn << " " << linje;
        }
    }
    // The info line of the first line names its amounts and the balance whole.
    ASSERT_TRUE(grid->FocusCell(kol.Konto, 1));
    auto* info = window->findChild<TEliderendeEtiket*>(QStringLiteral("lblInfo"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->text().contains(QStringLiteral("Balance: ")); }));
    const QString linje = info->VistTekst();
    for (const QString& del : {QStringLiteral("Nettobeløb: 198.765.432,10"), QStringLiteral("Balance: 198.765.432,10")})
        EXPECT_TRUE(linje.contains(del)) << del.toStdString() << " in " << linje.toStdString();

    // The simulated posting: the balances of the two accounts.
    QStringList simulering;
    test::ModalSvarer svar([&](QWidget* modal) {
        auto* dlg = qobject_cast<TfrmPoster*>(modal);
        if (!dlg) return;
        QApplication::processEvents();
        for (int r = 0; r < dlg->lwSimulering->topLevelItemCount(); ++r)
            for (int c : {0, 2, 3, 4, 5, 6}) {
                const QModelIndex i = dlg->lwSimulering->model()->index(r, c);
                dlg->lwSimulering->scrollTo(i);
                if (vist(dlg->lwSimulering, i) != Vist::Helt) simulering << i.data().toString();
            }
        simulering << QStringLiteral("set");
        QTest::keyClick(dlg->lwPoster, Qt::Key_Escape);
    });
    window->OpdaterHandlinger();
    QAction* simuler = window->findChild<QAction*>(QStringLiteral("actSimulerBogfoering"));
    ASSERT_NE(simuler, nullptr);
    simuler->trigger();
    EXPECT_EQ(simulering, QStringList{QStringLiteral("set")}) << m_svarer.beskeder().join('|').toStdString();

    // A thousand rows: the row numbers' column shows the last row's number whole.
    k.TilfoejRaekke(k.Celler().rowCount(), 1000 - k.AntalLinjer());
    ASSERT_EQ(k.AntalLinjer(), 1000);
    const QHeaderView* numre = grid->verticalHeader();
    const int nummer = numre->fontMetrics().horizontalAdvance(QStringLiteral("1000")) +
                       2 * numre->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, numre);
    EXPECT_TRUE(QTest::qWaitFor([&] { return numre->width() >= nummer; })) << numre->width() << " " << nummer;
    // The date's and the voucher's editors show their first digit with the cursor at the end.
    for (const Celle& c : {Celle{"Dato", KladdeKolDato, false}, Celle{"Bilag", KladdeKolBilag, false}}) {
        ASSERT_TRUE(grid->FocusCell(c.kolonne, 1)) << c.navn;
        grid->setFocus();
        grid->ShowEditor();
        TImpGridInplaceEdit* e = grid->InplaceEditor();
        ASSERT_NE(e, nullptr) << c.navn;
        e->end(false);
        EXPECT_TRUE(visesFraStarten(e)) << c.navn << " " << e->text().toStdString();
    }
    // The chart: the balances of ten digits either way, the long names.
    window->VisSide(2, true);
    auto* liste = window->findChild<KontoplanListe*>(QStringLiteral("lwKontoplan"));
    ASSERT_NE(liste, nullptr);
    for (int r = 0; r < liste->model()->rowCount(); ++r) {
        const QString nr = liste->model()->index(r, 1).data().toString();
        if (nr != QStringLiteral("11100") && nr != QStringLiteral("58000")) continue;
        for (int c : {1, 1 + kkSaldo}) {
            const QModelIndex i = liste->model()->index(r, c);
            liste->scrollTo(i);
            EXPECT_EQ(vist(liste, i), Vist::Helt) << nr.toStdString() << " " << i.data().toString().toStdString();
        }
        liste->scrollTo(liste->model()->index(r, 2));
        EXPECT_NE(vist(liste, liste->model()->index(r, 2)), Vist::Skaaret) << nr.toStdString();
    }

    // The account card of the bank: the voucher, the amount and the balance.
    QApplication::setActiveWindow(window.get());
    liste->setFocus();
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        if (liste->model()->index(r, 1).data().toString() == QStringLiteral("58000")) liste->vaelgRaekke(r);
    QTest::keyClick(liste, Qt::Key_Return);
    auto* kort = window->findChild<TfrmKontokort*>(QStringLiteral("frmKontokort"));
    ASSERT_NE(kort, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kort->isVisible() && kort->lwKontokort->model()->rowCount() > 0; }))
        << kort->isVisible() << " " << m_svarer.beskeder().join('|').toStdString();
    const QAbstractItemModel* km = kort->lwKontokort->model();
    int figurer = 0;
    for (int r = 0; r < km->rowCount(); ++r)
        for (int c = 0; c < km->columnCount(); ++c) {
            const QModelIndex i = km->index(r, c);
            if (c == 2 || kort->lwKontokort->isColumnHidden(c) || i.data().toString().isEmpty()) continue;
            kort->lwKontokort->scrollTo(i);
            EXPECT_EQ(vist(kort->lwKontokort, i), Vist::Helt) << i.data().toString().toStdString();
            if (i.data().toString() == QStringLiteral("1750001") ||
                i.data().toString() == QStringLiteral("1.234.567.890,12"))
                ++figurer;
        }
    EXPECT_GE(figurer, 2);
    kort->close();

    // The overview: the account boxes, the top-5 lists' amounts in sight without scrolling, and
    // a chart of some height.
    window->VisSide(3, true);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* l = window->findChild<QTreeWidget*>(QStringLiteral("lwTopSalg"));
        return l && l->isVisible() && l->topLevelItemCount() == 5;
    }));
    for (const char* navn : {"txtStartKonto", "txtSlutKonto"}) {
        auto* f = window->findChild<QLineEdit*>(QString::fromLatin1(navn));
        ASSERT_NE(f, nullptr);
        f->setText(QStringLiteral("99999"));
        f->end(false);
        EXPECT_TRUE(visesFraStarten(f)) << navn;
    }
    for (const char* navn : {"lwTopSalg", "lwTopTilgode"}) {
        auto* l = window->findChild<QTreeWidget*>(QString::fromLatin1(navn));
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->topLevelItem(0)->text(1), QStringLiteral("987.654.321,00")) << navn;
        for (int r : {0, 1}) {
            EXPECT_EQ(vist(l, l->model()->index(r, 1)), Vist::Helt) << navn << " " << r;
            EXPECT_NE(vist(l, l->model()->index(r, 0)), Vist::Skaaret) << navn << " " << r;
        }
    }
    auto* diagram = window->findChild<QWidget*>(QStringLiteral("schMdOversigt"));
    ASSERT_NE(diagram, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return diagram->height() >= 3 * diagram->fontMetrics().height(); }))
        << diagram->height();
}

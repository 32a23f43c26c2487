// Big figures at the window's default size: every number and amount of the journal, the chart, the
// overview, the account card and the simulated posting is shown whole (a text may end in "…",
// never a figure cut without a sign), also in the journal's cell editors and its info line.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "cards_items/forms/frm_lageraendring.h"
#include "cards_items/forms/frm_varer.h"
#include "cards_items/item_lists.h"
#include "common/cell_shown.h"
#include "common/dialog_svarer.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/forms/chart_list.h"
#include "ledger/forms/reconciliation_panel.h"
#include "ledger/journal.h"
#include "ledger/journal_simulation.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/forms/frm_e.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_debkreddata.h"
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

using test::Vist;
Vist vist(const QAbstractItemView* view, const QModelIndex& i) { return test::CelleVist(view, i); }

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

// More customers than the top-5 lists hold, with open balances of nine digits and of five: at the
// window's first width and at its least every amount of the lists lies whole inside the list,
// beside its scroll bar where it has one; at the first width the chart above keeps a height to
// show its bars in.
TEST_F(TalBredderTest, TheTopFiveListsShowEveryAmountWholeBesideTheirScrollBars) {
    InstalleretSvarer installeret(m_svarer);
    TRegnskab& r = window->regnskab();
    const char* const saldi[] = {"999.927.124,90", "49.710,30", "49.710,30", "12.345,67",
                                 "9.876,54",      "1.234,56",  "999,99"};
    r.Kort.KortListe.clear();
    for (int i = 0; i < int(std::size(saldi)); ++i) {
        QStringList f(33);
        f[0] = QString::number(i + 1);
        f[1] = i == 0 ? kLangtNavn : QStringLiteral("Kunde %1").arg(i + 1);
        f[19] = QString::number(10001 + i);
        f[21] = QStringLiteral("1");
        f[23] = QString::fromLatin1(saldi[i]);
        f[25] = QString::fromLatin1(saldi[i]);
        r.Kort.KortListe << SkrivKommatekst(f);
    }
    window->VisSide(3, true);
    auto* tilgode = window->findChild<QTreeWidget*>(QStringLiteral("lwTopTilgode"));
    ASSERT_NE(tilgode, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tilgode->isVisible() && tilgode->topLevelItemCount() == 5; }));
    ASSERT_EQ(tilgode->topLevelItem(0)->text(1), QStringLiteral("999.927.124,90"));
    auto* diagram = window->findChild<QWidget*>(QStringLiteral("schMdOversigt"));
    ASSERT_NE(diagram, nullptr);
    for (const int bredde : {window->width(), window->minimumWidth()}) {
        window->resize(bredde, window->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == bredde; })) << bredde;
        QApplication::processEvents();
        for (const char* navn : {"lwTopSalg", "lwTopTilgode"}) {
            auto* l = window->findChild<QTreeWidget*>(QString::fromLatin1(navn));
            ASSERT_NE(l, nullptr);
            for (int rk = 0; rk < l->topLevelItemCount(); ++rk) {
                const QModelIndex i = l->model()->index(rk, 1);
                EXPECT_EQ(vist(l, i), Vist::Helt) << bredde << " " << navn << " " << rk;
                // Nothing of the amount lies beyond the list's viewport, under its scroll bar.
                EXPECT_LE(l->visualRect(i).right(), l->viewport()->width() - 1) << bredde << " " << navn << " " << rk;
            }
            EXPECT_EQ(l->horizontalScrollBar()->value(), 0) << bredde << " " << navn;
        }
        // At the first width: its month names and a strip of bars a line high.
        if (bredde != window->minimumWidth())
            EXPECT_GE(diagram->height(), 2 * diagram->fontMetrics().height() + 12) << bredde << " " << diagram->height();
    }
}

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
    // The month overview's columns show their periods' titles whole too.
    auto* md = window->findChild<QTreeWidget*>(QStringLiteral("lwMdOversigt"));
    ASSERT_NE(md, nullptr);
    for (int k = 2; k < md->columnCount(); ++k)
        EXPECT_GE(md->columnWidth(k), md->header()->fontMetrics().horizontalAdvance(md->headerItem()->text(k)))
            << md->headerItem()->text(k).toStdString();
    // The purchase and debt lists of empty places too show their amounts in sight.
    for (const char* navn : {"lwTopKoeb", "lwTopGaeld"}) {
        auto* l = window->findChild<QTreeWidget*>(QString::fromLatin1(navn));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vist(l, l->model()->index(0, 1)) == Vist::Helt; })) << navn;
    }
    // The chart's panel has its stored height, 100 pixels for a new user, where the window leaves
    // it room (at the first width the row of fields above the list takes two lines).
    auto* diagram = window->findChild<QWidget*>(QStringLiteral("panDiagram"));
    ASSERT_NE(diagram, nullptr);
    const QSize foer = window->size();
    window->resize(foer.width(), foer.height() + 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return diagram->height() >= 100; })) << diagram->height();
    window->resize(foer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == foer; }));

    // The key hints of the journal, the chart and the cards: whole, on further lines where the
    // window is too narrow for one, and the status bar as high as the lines.
    auto* hint = window->findChild<TEliderendeEtiket*>(QStringLiteral("stbMainPanel0"));
    ASSERT_NE(hint, nullptr);
    const auto uden = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    for (int side : {1, 2, 4}) {
        window->VisSide(side, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hint->text().isEmpty(); })) << side;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return uden(hint->VistTekst()) == uden(hint->text()) &&
                   hint->contentsRect().height() >= hint->AntalLinjer() * hint->fontMetrics().height();
        })) << side << " " << hint->VistTekst().toStdString() << " " << hint->height();
    }
}

namespace {

// A set with the largest figures its windows show: a debtor of ten digits with nine-digit amounts
// and six-digit voucher and serial numbers, a document of number 999999 and nine digits, an item
// priced in the hundreds of millions with a stock of twelve digits.
class StoreTalTest : public test::HovedvindueTest {
protected:
    static constexpr quint32 kDebitor = 3112999999u;
    static constexpr qint64 kBeloeb = 99924081234; // 999.240.812,34

    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 3, 10));
        const auto stor = [](qint32 konto, qint64 beloeb) {
            TPostering p = kontantsalg(konto, beloeb);
            p.Bilagsnr = 999999;
            return p;
        };
        m_mappe = lavRegnskab(QStringLiteral("Storfirma"), {stor(11100, -123456789012), stor(58000, 123456789012)});
        TPostering p;
        p.Dato = EncodeDate(2025, 2, 3);
        p.Konto = qint32(kDebitor);
        p.Beloeb = kBeloeb;
        p.Bilagsnr = 999999;
        p.Nr = 999999;
        p.Id = 7;
        p.setTekst(QStringLiteral("Salg af varer og ydelser til kunder i DK"));
        m_poster = {p};
        TilfoejDebKredPosteringer(m_mappe, m_poster);
        TFakturaRec f;
        f.Fakturanr = 999999;
        f.Id = 1;
        f.Konto = kDebitor;
        f.Brutto = f.Saldo = kBeloeb;
        f.Moms = kBeloeb / 5;
        f.Kurs = 100;
        f.Valuta = QStringLiteral("DKK");
        f.Dato = EncodeDate(2025, 2, 3);
        f.Forfald = EncodeDate(2025, 2, 17);
        m_bilag = {f};
        env.writeFile(QDir(env.root()).relativeFilePath(m_mappe + "fakturaer_s.dat"), f.tilBytes());
        env.writeFile(QDir(env.root()).relativeFilePath(m_mappe + "fakturastr_s.dat"), "1=Kunden\r\n");
        m_varer.VareListe = {test::Varepost({{0, "123456"}, {1, "Skruer, rustfri A4, 5 x 40 mm"}, {3, "999.999.999,99"},
                                             {6, "999.999.999,99"}, {15, "123456789012"}, {31, "111"}})};
        m_varer.VisteVarer = m_varer.VareListe;
        QFile fil(m_mappe + "varer.dat");
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(m_varer.VareListe.first().toLatin1() + "\r\n");
        fil.close();
        startMedSaet1();
        RegIni().writeBool("Kartotek", "FakDetaljer", true);
        RegIni().writeBool("Kartotek", "VarerDetaljer", true);
    }
    void TearDown() override {
        lukUdenAtGemme();
        setNowForTests(std::nullopt);
        HovedvindueTest::TearDown();
    }

    QString m_mappe;
    TPosteringsListe m_poster;
    TFakturaListe m_bilag;
    VareLister m_varer;
    ScriptetSvarer m_svarer;
};

} // namespace

// Each window at its default size, with the set's largest values: every figure column shows its
// value whole in the view's font, the cell's editor too where the column is typed into; the set
// properties' webshop grid shows its longest row caption whole.
TEST_F(StoreTalTest, TheWindowsShowTheLargestFiguresWhole) {
    InstalleretSvarer installeret(m_svarer);
    ASSERT_TRUE(visVindue()) << m_svarer.beskeder().join('|').toStdString();
    // The postings windows: the simulated posting and a debtor's postings.
    TSimulering simulering;
    simulering.Poster = m_poster;
    simulering.Konti = {{1010, QStringLiteral("Kasse"), 9999999999, kBeloeb, 0}};
    TPosterKilde kilde;
    kilde.Mappe = m_mappe;
    kilde.AarMapper = {m_mappe};
    kilde.Start = EncodeDate(2025, 1, 1);
    kilde.Slut = EncodeDate(2025, 12, 31);
    kilde.KontoNavn = [](qint64) { return QStringLiteral("Kasse"); };
    kilde.DebKredNavn = [](qint64) { return kLangtNavn; };
    TPosterAabning sim;
    sim.Visning = TPosterVisning::Simulering;
    sim.Simulering = &simulering;
    TfrmPoster simVindue(kilde, sim);
    TPosterAabning debkred;
    debkred.Visning = TPosterVisning::DebKred;
    TfrmPoster debVindue(kilde, debkred);
    debVindue.IndlaesPoster(kilde.Start, kilde.Slut);
    // The customer's account.
    TDebKredKilde dk;
    dk.Mappe = m_mappe;
    dk.RegnskabsNavn = QStringLiteral("Storfirma");
    dk.Start = kilde.Start;
    dk.Slut = kilde.Slut;
    dk.Basisvaluta = QStringLiteral("DKK");
    dk.Salgsbilag = &m_bilag;
    dk.Formulardesign = [](int) { return QStringLiteral("Standardkontoudtog"); };
    TfrmDebKredData konto(dk, m_svarer);
    konto.KortNr = 1;
    konto.KortNavn = kLangtNavn;
    konto.Konti = 1;
    konto.DebitorNr = kDebitor;
    konto.Initialize();
    // The stock and price grids; the prices ten times as high by a percentage run.
    TLagerAendringKontekst lk;
    lk.Varer = &m_varer;
    lk.Mappe = m_mappe;
    lk.Basisvaluta = QStringLiteral("DKK");
    lk.Knude = QStringLiteral("Alle");
    lk.Svarer = &m_svarer;
    TfrmLagerAendring lager(lk, 0);
    TfrmLagerAendring priser(lk, 1);
    // The item picker of a document's lines.
    TVareMiljoe vm;
    vm.Varer = &m_varer;
    vm.Svarer = &m_svarer;
    TfrmVarer vareValg(vm, TVarevalg{});
    // The set's properties on the webshop page.
    TfrmE egenskaber(window->regnskab());
    egenskaber.IndlaesKontroller();
    auto* faner = egenskaber.findChild<QTabWidget*>();
    ASSERT_NE(faner, nullptr);
    faner->setCurrentWidget(egenskaber.findChild<QWidget*>(QStringLiteral("tabNorvaneOnline")));
    auto* webshop = egenskaber.findChild<QTableWidget*>(QStringLiteral("isgWebshopBookingAlt"));
    ASSERT_NE(webshop, nullptr);
    for (QWidget* w :
         std::initializer_list<QWidget*>{&simVindue, &debVindue, &konto, &lager, &priser, &vareValg, &egenskaber})
        w->show();
    priser.txtProcent->setText(QStringLiteral("900"));
    QTest::mouseClick(priser.btnJusterPris, Qt::LeftButton);
    // The main window's documents and items pages.
    window->VisSide(5, true);
    auto* dokumenter = window->findChild<QTreeView*>(QStringLiteral("lwFaktura"));
    ASSERT_NE(dokumenter, nullptr);
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_6, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelSide()->objectName(), "panVarer");
    auto* varer = window->findChild<QTreeView*>(QStringLiteral("lwVarer"));
    ASSERT_NE(varer, nullptr);

    const QString beloeb = QStringLiteral("999.240.812,34");
    struct Celle {
        const char* navn;
        QAbstractItemView* view;
        int raekke, kolonne;
        QString tekst;
    };
    // A grid's cells stand after its row-number column.
    const std::vector<Celle> celler = {
        {"Posteringer, bilag", simVindue.lwPoster, 0, pkBilag, QStringLiteral("999999")},
        {"Posteringer, beløb", simVindue.lwPoster, 0, pkDebet, beloeb},
        {"Posteringer, nr.", simVindue.lwPoster, 0, pkNr, QStringLiteral("999999")},
        {"Kontobevægelser, saldo", simVindue.lwSimulering, 0, 2, QStringLiteral("99.999.999,99")},
        {"Kontobevægelser, ny saldo", simVindue.lwSimulering, 0, 6, QStringLiteral("1.099.240.812,33")},
        {"Debitorposteringer, kortnr.", debVindue.lwPoster, 0, pkKonto, QStringLiteral("3112999999")},
        {"Debitorposteringer, bilag", debVindue.lwPoster, 0, pkBilag, QStringLiteral("999999")},
        {"Debitorposteringer, beløb", debVindue.lwPoster, 0, pkDebet, beloeb},
        {"Kontokort, beløb", konto.lwPosterD, 0, 3, beloeb},
        {"Kontokort, fakturanr.", konto.lwFakturaD, 0, 0, QStringLiteral("999999")},
        {"Kontokort, fakturabeløb", konto.lwFakturaD, 0, 3, beloeb},
        {"Dokumenter, nr.", dokumenter, 0, 0, QStringLiteral("999999")},
        {"Dokumenter, beløb", dokumenter, 0, 3, beloeb},
        {"Varer, salgspris", varer, 0, 4, QStringLiteral("999.999.999,99")},
        {"Varer, beholdning", varer, 0, 5, QStringLiteral("123456789012")},
        {"Varevalg, salgspris", vareValg.Liste(), 0, 4, QStringLiteral("999.999.999,99")},
        {"Varevalg, beholdning", vareValg.Liste(), 0, 5, QStringLiteral("123456789012")},
        {"Lager, beholdning", lager.isgVarer, 0, LkBeholdning - 1, QStringLiteral("123456789012")},
        {"Lager, ny beholdning", lager.isgVarer, 0, LkNyBeholdning - 1, QStringLiteral("123456789012")},
        {"Priser, købspris", priser.isgVarer, 0, PkKoeb - 1, QStringLiteral("999.999.999,99")},
        {"Priser, ny købspris", priser.isgVarer, 0, PkKoebNy - 1, QStringLiteral("9.999.999.999,90")},
        {"Priser, ny salgspris", priser.isgVarer, 0, PkSalgNy - 1, QStringLiteral("999.999.999,99")},
        {"Egenskaber, webshoppens betalingsmetoder", webshop, 1, 0, QStringLiteral("Betalingsmetoder")},
    };
    for (const Celle& c : celler) {
        SCOPED_TRACE(c.navn);
        const QModelIndex i = c.view->model()->index(c.raekke, c.kolonne);
        ASSERT_TRUE(QTest::qWaitFor([&] { return i.data().toString() == c.tekst; }))
            << i.data().toString().toStdString();
        c.view->scrollTo(i);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vist(c.view, i) == Vist::Helt; }))
            << c.view->visualRect(i).width() << " " << c.view->fontMetrics().horizontalAdvance(c.tekst);
    }
    // The item picker's figure columns show their titles whole.
    for (int k = 3; k < vareValg.Liste()->model()->columnCount(); ++k) {
        const QString titel = vareValg.Liste()->model()->headerData(k, Qt::Horizontal).toString();
        EXPECT_GE(vareValg.Liste()->columnWidth(k), vareValg.Liste()->header()->fontMetrics().horizontalAdvance(titel))
            << titel.toStdString();
    }
    // The customer's status panels show their totals whole.
    for (int i = 0; i < 7; ++i) {
        auto* panel = konto.findChild<QLabel*>(QStringLiteral("stbKonto%1").arg(i));
        ASSERT_NE(panel, nullptr) << i;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text());
        })) << panel->text().toStdString() << " " << panel->width();
    }
    // The grids' editors show the figure from its first digit with the cursor at its end.
    for (auto [g, kolonne] : {std::pair{lager.isgVarer, int(LkNyBeholdning)}, std::pair{priser.isgVarer, int(PkKoebNy)}}) {
        ASSERT_TRUE(g->FocusCell(kolonne, 1));
        g->setFocus();
        g->ShowEditor();
        TImpGridInplaceEdit* e = g->InplaceEditor();
        ASSERT_NE(e, nullptr);
        e->end(false);
        EXPECT_TRUE(visesFraStarten(e)) << e->text().toStdString();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{&simVindue, &debVindue, &konto, &lager, &priser, &vareValg, &egenskaber})
        w->close();
}

// A column widened to show a large figure whole is stored, when its window closes, at the width it
// was given, not the widened one: else the window opened with the column that wide ever after.
// The reconciliation panel, the chart, the items and documents pages, the postings window and a
// customer's account, each given a figure column narrower than the figure it shows.
TEST_F(StoreTalTest, AColumnWidenedForAFigureIsStoredAtTheWidthItWasGiven) {
    InstalleretSvarer installeret(m_svarer);
    constexpr int kGivet = 40;
    struct Kolonne {
        const char* navn;
        QString sektion, noegle;
        std::function<QAbstractItemView*()> view;
        int kolonne;
        QString tekst; // the figure the column shows, in row raekke
        std::function<int(QAbstractItemView*)> raekke = [](QAbstractItemView*) { return 0; };
    };
    std::unique_ptr<TfrmPoster> poster;
    std::unique_ptr<TfrmDebKredData> konto;
    const auto side = [this](int nr, const char* liste) {
        return [this, nr, liste]() -> QAbstractItemView* {
            window->VisSide(nr, true);
            return window->findChild<QTreeView*>(QString::fromLatin1(liste));
        };
    };
    const QString beloeb = QStringLiteral("999.240.812,34");
    const std::vector<Kolonne> kolonner = {
        {"Afstemningskonti, bevægelse", "Start", "AfstemKol4",
         [this]() -> QAbstractItemView* {
             auto* panel = window->findChild<TAfstemPanel*>();
             if (!panel) return nullptr;
             panel->VisKonti({{QStringLiteral("Bank"), QStringLiteral("58000"), 123456789012}});
             panel->VisBevaegelser({-987654321012});
             return panel->Liste();
         },
         4, QStringLiteral("-9.876.543.210,12")},
        {"Kontoplan, saldo", "Start", QStringLiteral("Kol%1").arg(1 + kkSaldo), side(2, "lwKontoplan"),
         1 + kkSaldo, QStringLiteral("1.234.567.890,12"),
         [](QAbstractItemView* v) {
             for (int r = 0; r < v->model()->rowCount(); ++r)
                 if (v->model()->index(r, 1).data().toString() == QStringLiteral("58000")) return r;
             return -1;
         }},
        {"Varer, salgspris", "Varer", "Kol4", side(6, "lwVarer"), 4, QStringLiteral("999.999.999,99")},
        {"Dokumenter, beløb", "Faktura", "Kol3", side(5, "lwFaktura"), 3, beloeb},
        {"Posteringer, beløb", "Poster", QStringLiteral("Kol%1").arg(pkDebet),
         [&]() -> QAbstractItemView* {
             TPosterKilde kilde;
             kilde.Mappe = m_mappe;
             kilde.AarMapper = {m_mappe};
             kilde.Start = EncodeDate(2025, 1, 1);
             kilde.Slut = EncodeDate(2025, 12, 31);
             kilde.KontoNavn = [](qint64) { return QStringLiteral("Kasse"); };
             kilde.DebKredNavn = [](qint64) { return kLangtNavn; };
             TPosterAabning aab;
             aab.Visning = TPosterVisning::DebKred;
             poster = std::make_unique<TfrmPoster>(kilde, aab);
             poster->IndlaesPoster(kilde.Start, kilde.Slut);
             poster->show();
             return poster->lwPoster;
         },
         pkDebet, beloeb},
        {"Kundens konto, beløb", "Kartotek", "KolPosD3",
         [&]() -> QAbstractItemView* {
             TDebKredKilde dk;
             dk.Mappe = m_mappe;
             dk.RegnskabsNavn = QStringLiteral("Storfirma");
             dk.Start = EncodeDate(2025, 1, 1);
             dk.Slut = EncodeDate(2025, 12, 31);
             dk.Basisvaluta = QStringLiteral("DKK");
             dk.Salgsbilag = &m_bilag;
             dk.Formulardesign = [](int) { return QStringLiteral("Standardkontoudtog"); };
             konto = std::make_unique<TfrmDebKredData>(dk, m_svarer);
             konto->KortNr = 1;
             konto->KortNavn = kLangtNavn;
             konto->Konti = 1;
             konto->DebitorNr = kDebitor;
             konto->Initialize();
             konto->show();
             return konto->lwPosterD;
         },
         3, beloeb},
    };
    for (const Kolonne& k : kolonner)
        RegIni().writeInteger(k.sektion, k.noegle, kGivet);
    RegIni().writeBool("Start", "Afstemningskonti", true);
    ASSERT_TRUE(visVindue()) << m_svarer.beskeder().join('|').toStdString();
    for (const Kolonne& k : kolonner) {
        SCOPED_TRACE(k.navn);
        QAbstractItemView* v = k.view();
        ASSERT_NE(v, nullptr);
        QModelIndex i;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const int r = k.raekke(v);
            i = v->model()->index(r, k.kolonne);
            return r >= 0 && i.data().toString() == k.tekst;
        })) << i.data().toString().toStdString();
        // Its column as wide as the figure needs, wider than it was given.
        const int margen = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        const int behov = v->fontMetrics().horizontalAdvance(k.tekst) + 2 * margen;
        EXPECT_TRUE(QTest::qWaitFor([&] { return v->visualRect(i).width() >= behov; }))
            << v->visualRect(i).width() << " " << behov;
        EXPECT_GT(v->visualRect(i).width(), kGivet);
    }
    poster->close();
    konto->close();
    lukUdenAtGemme();
    RegIni().sync();
    for (const Kolonne& k : kolonner)
        EXPECT_EQ(RegIni().readInteger(k.sektion, k.noegle, 0), kGivet) << k.navn;
}

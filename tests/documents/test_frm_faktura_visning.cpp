// The document editor shows its figures whole: the side grid, the lines grid's columns and rows at
// any amount and resolution, their titles and widths from the label file and the settings, and the
// line information on the bar above the lines.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QDialog>
#include <QTableWidget>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/access_keys.h"
#include "common/cell_shown.h"
#include "documents/document_lines.h"
#include "documents/forms/bar_label.h"
#include "documents/forms/frm_faktura.h"
#include "foundation/userdata.h"
#include "layouts/layout_folders.h"
#include "foundation/controls/impstringgrid.h"
#include "ledger/engine_fixture.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "documents/faktura_vindue_fixture.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::FakturaVindueTest;

// The side grid of a credit note (its margin), a purchase invoice (its payment) and a sales invoice
// shows its four rows, its titles and a large amount whole, without scroll bars.
TEST_F(FakturaVindueTest, TheSideGridShowsItsRowsAndFiguresWhole) {
    for (int art : {1, 2, 0}) {
        SCOPED_TRACE(art);
        TfrmFaktura f(k, art, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        QTableWidget* g = f.isgRykker;
        ASSERT_TRUE(g->isVisible());
        QApplication::processEvents();
        const QFontMetrics fm(g->font());
        int hoejde = 0;
        for (int r = 0; r < 4; ++r) {
            hoejde += g->rowHeight(r);
            EXPECT_GE(g->columnWidth(0), fm.horizontalAdvance(g->item(r, 0)->text())) << r;
        }
        EXPECT_GE(g->viewport()->height(), hoejde);
        EXPECT_GE(g->viewport()->width() - g->columnWidth(0), fm.horizontalAdvance(QStringLiteral("-9.999.999,99")));
        EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    }
}

// A line of a million items: the quantity, the price and the amount stand whole in their cells,
// the quantity's editor shows its first digit with the cursor at its end, and at the largest price
// the side grid's margin stands whole; an item number being typed is not hidden by the button.
TEST_F(FakturaVindueTest, AMillionItemsAndTheirAmountAreShownWhole) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1000000"));
    TImpStringgrid* g = f.isgVarer;
    ASSERT_EQ(g->Cells(4, 1), "1000000");
    ASSERT_EQ(g->Cells(9, 1), "99.990.000,00");
    const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    for (int kolonne : {4, 6, 9}) {
        const QModelIndex i = g->model()->index(0, kolonne - g->FixedCols());
        EXPECT_GE(g->visualRect(i).width(), g->fontMetrics().horizontalAdvance(g->Cells(kolonne, 1)) + 2 * margen)
            << kolonne;
    }
    ASSERT_TRUE(g->FocusCell(4, 1));
    g->ShowEditor();
    TImpGridInplaceEdit* e = g->InplaceEditor();
    ASSERT_NE(e, nullptr);
    e->end(false);
    EXPECT_EQ(e->cursorPositionAt(QPoint(e->textMargins().left() + 3, e->height() / 2)), 0);

    // At the largest price the margin of the line stands whole in the side grid.
    tast(Qt::Key_Escape);
    ASSERT_TRUE(g->FocusCell(6, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditorMode(); }));
    tast(Qt::Key_A, Qt::ControlModifier);
    skriv(QStringLiteral("9999999,99"));
    tast(Qt::Key_Return);
    ASSERT_EQ(g->Cells(9, 1), "9.999.999.990.000,00");
    QTableWidget* side = f.isgRykker;
    ASSERT_EQ(side->item(1, 1)->text(), "9.999.959.990.000,00");
    const QFontMetrics fm(side->font());
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return side->viewport()->width() - side->columnWidth(0) > fm.horizontalAdvance(side->item(r, 1)->text());
        })) << side->item(r, 1)->text().toStdString();

    // An item number typed into a new line stays whole beside the cell's button while it is typed.
    ASSERT_TRUE(g->FocusCell(1, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->EditorMode(); }));
    skriv(QStringLiteral("A10000"));
    TImpGridInplaceEdit* nr = g->InplaceEditor();
    ASSERT_NE(nr, nullptr);
    ASSERT_EQ(nr->text(), "A10000");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return nr->cursorPositionAt(QPoint(nr->textMargins().left() + 1, nr->height() / 2)) == 0 &&
               nr->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() <= nr->width() - nr->textMargins().right();
    }));
}

namespace {

// The user's label file with only these item-column titles.
void skrivVarekolonner(const char* titler) {
    QFile fil(BrugerEtiketFil());
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fil.write(QByteArray("Sprog=Dansk\r\nVarekol_0=") + titler + "\r\n");
}

QStringList titler(const TfrmFaktura& f) {
    QStringList t;
    for (int c = 1; c <= 10; ++c)
        t << f.isgVarer->Cells(c, 0);
    return t;
}

} // namespace

// The grid's titles are the label file's item-column titles; a file with fewer than the grid needs
// is told, the texts editor is offered and what is still missing takes its default. The widths
// come from the settings, and a set without VAT has no VAT column and no VAT total.
TEST_F(FakturaVindueTest, TheGridsTitlesComeFromTheLabelFileAndItsWidthsFromTheSettings) {
    test::LayoutMapper mapper;
    skrivVarekolonner("Nr,Beskrivelse,Finanskonto,Stk,Enh,Stykpris,Afslag,Afgift,Total,Projekt,Lager");
    RegIni().writeInteger(QStringLiteral("Faktura"), QStringLiteral("VareKol5"), 99);
    {
        TfrmFaktura f(k, 0, s.svarer);
        EXPECT_EQ(titler(f), QStringList({" Nr", " Beskrivelse", " Finanskonto", " Stk", " Enh", " Stykpris", " Afslag",
                                          " Afgift", " Total", " Total"}));
        EXPECT_EQ(f.isgVarer->Cells(14, 0), " Sag");
        EXPECT_EQ(f.isgVarer->ColWidths(6), 99);
        const int dpi = std::max(96, f.logicalDpiX());
        EXPECT_EQ(f.isgVarer->ColWidths(2), 170 * dpi / 96);
        EXPECT_EQ(f.isgVarer->ColWidths(14),
                  std::max(32 * dpi / 96, f.isgVarer->fontMetrics().horizontalAdvance(QStringLiteral(" Sag")) + 8));
        EXPECT_GT(f.isgVarer->ColWidths(8), 0) << "the VAT column";
        // A width the user never set shows its title whole, as " Finanskonto" in a field of 45.
        for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 14}) {
            EXPECT_GE(f.isgVarer->ColWidths(k), f.isgVarer->fontMetrics().horizontalAdvance(f.isgVarer->Cells(k, 0)))
                << f.isgVarer->Cells(k, 0).toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(vis(f));
        EXPECT_TRUE(s.svarer.beskeder().isEmpty()) << s.svarer.beskeder().join(u'|').toStdString();
        f.reject();
    }
    // Two titles only: told at showing; the editor names them all.
    skrivVarekolonner("Nr,Beskrivelse");
    int redigeret = 0;
    k.RedigerVarekolonnetitler = [&](QWidget*) {
        ++redigeret;
        skrivVarekolonner("Nr,Beskrivelse,Kto,Stk");
        return true;
    };
    s.svarer.nulstil();
    {
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(vis(f));
        ASSERT_EQ(s.svarer.spurgt().size(), 1u);
        EXPECT_EQ(s.svarer.spurgt()[0].tekst,
                  QString::fromUtf8("Der er tilføjet nye kolonner i varelisten. Du skal opdatere dine brugerkolonnetitler."));
        EXPECT_EQ(s.svarer.spurgt()[0].titel, "Information");
        EXPECT_EQ(redigeret, 1);
        EXPECT_EQ(titler(f), QString::fromUtf8(" Nr, Beskrivelse, Kto, Stk, Enhed, Pris, Rabat, Moms, Beløb, Beløb").split(u','));
        f.reject();
    }
    // A set without VAT.
    s.regnskab->Egenskaber.Periode = MomsPeriode::Ingen;
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    EXPECT_EQ(f.isgVarer->ColWidths(8), -1);
    EXPECT_FALSE(f.lblMoms->isVisible());
    EXPECT_TRUE(f.lblNetto->isVisible());
}

// The rows grow with a screen above 96 pixels per inch, as the columns do. A program's resolution is
// fixed when it starts, so the case runs once more in a program of its own at 144 pixels per inch.
TEST_F(FakturaVindueTest, TheRowsAndColumnsGrowAboveNinetySixDpi) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(vis(f));
    const int dpi = std::max(96, f.logicalDpiY());
    EXPECT_EQ(f.isgVarer->DefaultRowHeight(), 24 * dpi / 96);
    EXPECT_EQ(f.isgVarer->rowHeight(0), 24 * dpi / 96);
    EXPECT_EQ(f.isgVarer->ColWidths(2), 170 * dpi / 96);
    if (qEnvironmentVariableIsSet("KVIST_TEST_DPI")) {
        EXPECT_EQ(f.logicalDpiY(), 144);
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    env.insert(QStringLiteral("KVIST_TEST_DPI"), QStringLiteral("1"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=FakturaVindueTest.TheRowsAndColumnsGrowAboveNinetySixDpi")});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString ud = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << ud.toStdString();
    EXPECT_TRUE(ud.contains(QStringLiteral("[  PASSED  ] 1 test"))) << ud.toStdString();
}

// The figure columns grow until their figures show whole (the VAT column's 45 pixels at 96 dpi would
// cut a VAT of 24.997,50), the amount including VAT too when it is the one shown.
TEST_F(FakturaVindueTest, FiguresInTheGridShowWhole) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1000"));
    ASSERT_EQ(f.isgVarer->Cells(8, 1), "24.997,50");
    ASSERT_EQ(f.isgVarer->Cells(10, 1), "124.987,50");
    const auto hele = [&](int kolonne) {
        return f.isgVarer->ColWidths(kolonne) >=
               f.isgVarer->fontMetrics().horizontalAdvance(f.isgVarer->Cells(kolonne, 1)) + 8;
    };
    for (const int kolonne : {6, 8, 9})
        EXPECT_TRUE(hele(kolonne)) << kolonne << ": " << f.isgVarer->ColWidths(kolonne);
    f.actInklMoms->trigger();
    ASSERT_GT(f.isgVarer->ColWidths(10), 0);
    EXPECT_TRUE(hele(10)) << f.isgVarer->ColWidths(10);
}

// The line information stands on the bar above the grid with its shadow: a copy of its text one
// pixel lower right, beneath it, darker than the bar; a click on either turns both bold and back.
TEST_F(FakturaVindueTest, TheLineInformationHasItsShadow) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
    QLabel* skygge = f.findChild<QLabel*>(QStringLiteral("lblVareInfoSkygge"));
    ASSERT_NE(skygge, nullptr);
    QWidget* bar = f.findChild<QWidget*>(QStringLiteral("txbVarebar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isAncestorOf(f.lblVareInfo));
    EXPECT_TRUE(skygge->isVisible());
    EXPECT_EQ(skygge->text(), f.lblVareInfo->text());
    const auto tekstfelt = [&](QLabel* l) {
        return QRect(l->mapTo(&f, l->contentsRect().topLeft()), l->contentsRect().size());
    };
    EXPECT_EQ(tekstfelt(skygge), tekstfelt(f.lblVareInfo).translated(1, 1));
    const QList<QObject*> lag = skygge->parent()->children();
    EXPECT_LT(lag.indexOf(skygge), lag.indexOf(f.lblVareInfo)); // drawn first, so beneath
    // What the bar shows: the shadow's pixels darker than the bar's, the text's darker still or
    // lighter, never the shadow's colour.
    const QImage billede = bar->grab().toImage();
    const QColor baggrund = billede.pixelColor(2, billede.height() / 2);
    const QColor skyggefarve = skygge->palette().color(QPalette::WindowText);
    EXPECT_LT(skyggefarve.lightness(), baggrund.lightness());
    EXPECT_NE(skyggefarve, f.lblVareInfo->palette().color(QPalette::WindowText));
    for (QLabel* l : {f.lblVareInfo, skygge}) {
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(f.lblVareInfo->font().bold(), l == f.lblVareInfo);
        EXPECT_EQ(skygge->font(), f.lblVareInfo->font());
    }
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
    EXPECT_EQ(skygge->text(), f.lblVareInfo->text());
    // In the narrowest window the information gives way: it stays right of the bar's caption and
    // of the amount column's note, ends in "…" and leaves the window as wide as it was, also when
    // the window is closed.
    f.resize(f.minimumWidth(), f.height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.width() == f.minimumWidth(); }));
    const int bredde = f.width();
    f.isgVarer->setFocus();
    ASSERT_NO_FATAL_FAILURE(vaelgInklMoms(f));
    ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
    QLabel* varer = bar->findChild<QLabel*>(QStringLiteral("lblVarer"));
    ASSERT_NE(varer, nullptr);
    const auto vandret = [&](const QWidget* w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return vandret(f.lblMomsInfo).left() > varer->geometry().right() &&
               vandret(f.lblVareInfo).left() > vandret(f.lblMomsInfo).right() &&
               vandret(f.lblVareInfo).right() < bar->width();
    })) << f.width() << " " << vandret(f.lblMomsInfo).right() << " " << vandret(f.lblVareInfo).left();
    EXPECT_EQ(f.lblMomsInfo->text(), QString::fromUtf8("Beløbskolonne inkl. moms"));
    EXPECT_TRUE(f.lblVareInfo->text().startsWith(QString::fromUtf8("Linje 1  -  Kontonavn: Salg af varer, Danmark   Købspris: ")));
    EXPECT_LT(f.lblVareInfo->contentsRect().width(), f.lblVareInfo->fontMetrics().horizontalAdvance(f.lblVareInfo->text()));
    EXPECT_EQ(f.width(), bredde);
    s.svarer.svar(IDNO); // the typed line is let go
    f.btnAnnuller->click();
    EXPECT_EQ(RegIni().readInteger("Faktura", "Width", 0), bredde);
}

// With the amount column including VAT, the bar gives way in the account name and then in the
// amount column's note, never in the line's figures: at the window's first size small and large
// amounts alike show whole, in the information and in its shadow, beside the note; where even
// that leaves too little room the window widens.
TEST_F(FakturaVindueTest, TheBarAboveTheLinesKeepsTheFiguresWhole) {
    const struct {
        const char* antal;
        bool smallest; // the narrowest window, where the figures need more room than there is
    } tilfaelde[] = {{"1", false}, {"10000", false}, {"1000000", true}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(std::string(t.antal) + (t.smallest ? " narrowest" : ""));
        TfrmFaktura f(k, 0, s.svarer);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        if (t.smallest) {
            f.resize(f.minimumWidth(), f.height());
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.width() == f.minimumWidth(); }));
        }
        const int foer = f.width();
        ASSERT_FALSE(f.actInklMoms->isChecked());
        ASSERT_NO_FATAL_FAILURE(vaelgInklMoms(f));
        ASSERT_EQ(f.lblMomsInfo->text(), QString::fromUtf8("Beløbskolonne inkl. moms"));
        linje(QStringLiteral("V1"), QString(), QString::fromLatin1(t.antal));
        ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
        const QString tekst = f.lblVareInfo->text();
        const qsizetype tal = tekst.indexOf(QString::fromUtf8("   Købspris: "));
        ASSERT_GT(tal, 0) << tekst.toStdString();
        QWidget* bar = f.findChild<QWidget*>(QStringLiteral("txbVarebar"));
        ASSERT_NE(bar, nullptr);
        const auto vandret = [&](const QWidget* w) { return QRect(w->mapTo(bar, QPoint(0, 0)), w->size()); };
        for (const char* navn : {"lblVareInfo", "lblVareInfoSkygge"}) {
            auto* l = dynamic_cast<TBjaelkeEtiket*>(f.findChild<QLabel*>(QString::fromLatin1(navn)));
            ASSERT_NE(l, nullptr) << navn;
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const QString vist = l->VistTekst();
                return vist.startsWith(QStringLiteral("Linje 1  -  Kontonavn: ")) && vist.endsWith(tekst.mid(tal)) &&
                       l->fontMetrics().horizontalAdvance(vist) <= l->contentsRect().width();
            })) << navn << ": " << l->VistTekst().toStdString() << " / " << tekst.toStdString();
        }
        EXPECT_LT(vandret(f.lblMomsInfo).right(), vandret(f.lblVareInfo).left());
        EXPECT_LE(vandret(f.lblVareInfo).right(), bar->contentsRect().right());
        if (t.smallest) EXPECT_GT(f.width(), foer);
        else EXPECT_EQ(f.width(), foer);
        f.btnAnnuller->click();
    }
}

// Deleting a line brings the line information to the line now current.
TEST_F(FakturaVindueTest, TheLineInformationFollowsADeletedLine) {
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    linje(QStringLiteral("V1"), QString(), QStringLiteral("1"));
    linje(QString(), QStringLiteral("Fragt"), QString());
    ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
    ASSERT_TRUE(f.lblVareInfo->text().startsWith(QString::fromUtf8("Linje 1  -  Kontonavn: Salg af varer, Danmark")));
    s.svarer.svar(IDYES);
    tast(Qt::Key_F4);
    ASSERT_EQ(f.isgVarer->Cells(2, 1), "Fragt");
    EXPECT_EQ(f.lblVareInfo->text(), "Linje 1  -  Kontonavn: [Ingen konto valgt]");
}

namespace {

// The settings' widths of the lines grid's columns taken away: the standard widths count.
void glemKolonnebredder() {
    for (int f = 0; f < kLinjefelter; ++f)
        RegIni().deleteValue(QStringLiteral("Faktura"), QStringLiteral("VareKol%1").arg(f));
}

// The grid's model index of a cell (col, row) as the grid counts them, its fixed column and row
// included.
QModelIndex celle(const TfrmFaktura& f, int col, int row) {
    return f.isgVarer->model()->index(row - 1, col - 1);
}

// The first line's cell in that column shows whole once the grid is scrolled to it.
bool helVedRulning(const TfrmFaktura& f, int col) {
    return QTest::qWaitFor([&] {
        f.isgVarer->scrollTo(celle(f, col, 1));
        return test::CelleVist(f.isgVarer, celle(f, col, 1)) == test::Vist::Helt;
    });
}

} // namespace

// A line of 9.876.543,12 widens its price, VAT and amount columns in that document only: closing
// stores the widths the columns were given, so the next document at the standard size shows its
// amounts whole and the case column in view.
TEST_F(FakturaVindueTest, ALargeAmountWidensTheColumnsOfItsOwnDocumentOnly) {
    glemKolonnebredder();
    std::array<int, kLinjefelter> givet{};
    {
        TfrmFaktura f(k, 0, s.svarer);
        f.resize(740, 580);
        ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
        for (int i = 0; i < kLinjefelter; ++i)
            givet[i] = f.isgVarer->ColWidths(i + 1);
        ASSERT_TRUE(f.isgVarer->FocusCell(2, 1));
        skriv(QStringLiteral("Stor"));
        ASSERT_TRUE(f.isgVarer->FocusCell(3, 1));
        skriv(QStringLiteral("11100"));
        ASSERT_TRUE(f.isgVarer->FocusCell(6, 1));
        skriv(QStringLiteral("9876543,12"));
        tast(Qt::Key_Return);
        ASSERT_EQ(f.isgVarer->Cells(9, 1), QString::fromUtf8("9.876.543,12"));
        for (int kol : {6, 8, 9}) {
            EXPECT_GT(f.isgVarer->ColWidths(kol), givet[kol - 1]) << kol;
            EXPECT_TRUE(helVedRulning(f, kol)) << kol;
        }
        s.svarer.svar(IDNO); // the typed line is let go
        f.reject();
    }
    for (int i = 0; i < kLinjefelter; ++i)
        if (givet[i] >= 0) EXPECT_EQ(RegIni().readInteger("Faktura", QStringLiteral("VareKol%1").arg(i), -2), givet[i]) << i;
    TfrmFaktura g(k, 0, s.svarer);
    g.resize(740, 580);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(g));
    ASSERT_TRUE(g.isgVarer->FocusCell(3, 1));
    skriv(QStringLiteral("11100"));
    ASSERT_TRUE(g.isgVarer->FocusCell(6, 1));
    skriv(QStringLiteral("37,2"));
    tast(Qt::Key_Return);
    ASSERT_EQ(g.isgVarer->Cells(9, 1), "37,20");
    EXPECT_EQ(test::CelleVist(g.isgVarer, celle(g, 9, 1)), test::Vist::Helt);
    EXPECT_EQ(test::CelleVist(g.isgVarer, celle(g, 14, 1)), test::Vist::Helt) << "the case column in view";
    g.reject();
    glemKolonnebredder();
}

// A case number shows whole in the case column up to the highest a case can have, typed, picked
// or read with a stored document.
TEST_F(FakturaVindueTest, TheHighestCaseNumberShowsWhole) {
    glemKolonnebredder();
    const QString hoejeste = QStringLiteral("4294967293");
    k.VaelgSag = [](QWidget*) { return QStringLiteral("3000000000"); };
    TfrmFaktura f(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(f));
    skriv(QStringLiteral("V1"));
    ASSERT_TRUE(f.isgVarer->FocusCell(14, 1));
    skriv(hoejeste);
    tast(Qt::Key_Return);
    ASSERT_EQ(f.isgVarer->Cells(14, 1), hoejeste);
    EXPECT_TRUE(helVedRulning(f, 14));
    // Picked into a column as its standard width.
    TfrmFaktura p(k, 0, s.svarer);
    ASSERT_NO_FATAL_FAILURE(aabnMedKort(p));
    ASSERT_TRUE(p.isgVarer->FocusCell(14, 1));
    tast(Qt::Key_F9);
    ASSERT_EQ(p.isgVarer->Cells(14, 1), "3000000000");
    EXPECT_TRUE(helVedRulning(p, 14));
    p.reject();
    // Stored and opened again.
    for (int i = 0; i < 4; ++i)
        s.svarer.svar(IDYES);
    f.btnOK->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << s.svarer.beskeder().join(u'|').toStdString();
    glemKolonnebredder();
    ASSERT_EQ(s.regnskab->Salgsbilag.size(), 1U);
    TfrmFaktura igen(k, 0, s.svarer);
    igen.AabnBilag(s.regnskab->Salgsbilag[0], false);
    ASSERT_NO_FATAL_FAILURE(vis(igen));
    ASSERT_EQ(igen.isgVarer->Cells(14, 1), hoejeste);
    EXPECT_TRUE(helVedRulning(igen, 14));
    igen.reject();
    glemKolonnebredder();
}

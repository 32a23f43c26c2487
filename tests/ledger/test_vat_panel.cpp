// The VAT panel and "Opdater momskonti..." driven as the user reaches them: the panel's texts and
// colours for the set's VAT state, the typed settlement date stored a second after the change, the
// VAT set-up button, and the command from the journal page's action and the panel's button.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "foundation/controls/impstringgrid.h"
#include "ledger/forms/frm_kladde.h"
#include "ledger/forms/journal_page.h"
#include "ledger/forms/vat_panel.h"
#include "ledger/moms_fixture.h"
#include "platform/gui/message_boxes.h"
#include "platform/page_actions.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// The main window's column of pages: it keeps to its pages' least heights, where a scroll area
// would give a page with a height for every width its preferred height.
class MomspanelSidekolonne : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};

class MomspanelTest : public test::MomsSaetTest {
protected:
    RegnskabsTilstand tilstand;
    bool aaben = true;
    QWidget vindue;
    TMomsPanel* panel = nullptr;

    void SetUp() override {
        MomsSaetTest::SetUp();
        // The main window draws its pages as text areas, as here.
        vindue.setBackgroundRole(QPalette::Base);
        panel = new TMomsPanel(e, tilstand, kontoplan, [this] { return aaben; }, &vindue);
    }
    template <typename T> T* find(const char* navn) {
        T* w = vindue.findChild<T*>(QString::fromLatin1(navn));
        EXPECT_NE(w, nullptr) << navn;
        return w;
    }
    // The colour the message is drawn in.
    QColor farve() {
        QLabel* l = find<QLabel>("lblMomsBesked");
        return l->palette().color(l->foregroundRole());
    }
    // A blink: the warning turns invisible and red again without leaving its place.
    void blinker() {
        QLabel* besked = find<QLabel>("lblMomsBesked");
        const QRect sted = besked->geometry();
        EXPECT_TRUE(QTest::qWaitFor([&] { return farve().alpha() == 0; }, 2000));
        EXPECT_FALSE(besked->isHidden());
        EXPECT_TRUE(QTest::qWaitFor([&] { return farve() == QColor(187, 0, 0); }, 2000));
        EXPECT_FALSE(besked->isHidden());
        EXPECT_EQ(besked->geometry(), sted);
    }
};

TEST_F(MomspanelTest, ViserPeriodeDatoOgAdvarsel) {
    poster(66100, 2, 15, -12345);
    panel->OpdaterMomsstatus();
    EXPECT_EQ(find<QLabel>("lblMomsPeriode")->text(), QStringLiteral("1-4- til 30-06-2024"));
    EXPECT_EQ(find<QLabel>("lblMomsBesked")->text(), QStringLiteral("Dine momskonti er ikke opdateret!"));
    EXPECT_EQ(farve(), QColor(187, 0, 0));
    EXPECT_EQ(find<QDateEdit>("dtpMomsAfregning")->date(), QDate(2024, 5, 10));
    EXPECT_FALSE(find<QDateEdit>("dtpMomsAfregning")->isHidden());
    EXPECT_TRUE(find<QPushButton>("btnMomsOpsaet")->isHidden());
    EXPECT_EQ(DateToStr(panel->SidsteMomsperiodeSlut()), QStringLiteral("31-03-2024"));
    // The warning blinks in its place: each tick of the timer turns its colour off or on.
    QLabel* besked = find<QLabel>("lblMomsBesked");
    ASSERT_FALSE(besked->isHidden());
    blinker();

    // Settled, not yet paid: the count of days to the quarter's date, in navy, standing still.
    poster(66100, 3, 31, 12300);
    poster(66800, 3, 31, -12300);
    panel->OpdaterMomsstatus();
    QTest::qWait(1200);
    EXPECT_FALSE(besked->isHidden());
    EXPECT_EQ(find<QLabel>("lblMomsBesked")->text(), QStringLiteral("Momsafregning om 20 dag(e)"));
    EXPECT_EQ(farve(), QColor(0, 0, 128));
    EXPECT_FALSE(find<QLabel>("lblMomsBesked")->font().bold());

    // No VAT: "-" and no date.
    e.Periode = MomsPeriode::Ingen;
    panel->OpdaterMomsstatus();
    EXPECT_EQ(find<QLabel>("lblMomsPeriode")->text(), QStringLiteral("-"));
    EXPECT_EQ(find<QLabel>("lblMomsBesked")->text(), QStringLiteral("Afslut regnskab"));
    EXPECT_TRUE(find<QDateEdit>("dtpMomsAfregning")->isHidden());
    EXPECT_EQ(panel->SidsteMomsperiodeSlut(), 0);
}

TEST_F(MomspanelTest, TastetDatoGemmesEtSekundEfterSidsteAendring) {
    poster(66100, 3, 31, 0);
    panel->OpdaterMomsstatus();
    QDateEdit* dtp = find<QDateEdit>("dtpMomsAfregning");
    ASSERT_EQ(dtp->date(), QDate(2024, 8, 16)); // settled and paid: the next quarter's date
    dtp->setFocus();
    dtp->setDate(QDate(2024, 8, 12));
    QTest::qWait(300);
    dtp->setDate(QDate(2024, 8, 14));
    // Not stored before the second has passed since the last change.
    QTest::qWait(700);
    EXPECT_NE(LaesStatusVaerdiIMappe(mappe, QStringLiteral("MomsAfregDato")),
              QString::number(qint64(EncodeDate(2024, 8, 14))));
    QTRY_COMPARE_WITH_TIMEOUT(LaesStatusVaerdiIMappe(mappe, QStringLiteral("MomsAfregDato")),
                              QString::number(qint64(EncodeDate(2024, 8, 14))), 3000);
    EXPECT_EQ(e.MomsAfregDato, EncodeDate(2024, 8, 14));
    // The typed date lies in the window and is kept by the refresh.
    EXPECT_EQ(dtp->date(), QDate(2024, 8, 14));
    EXPECT_EQ(find<QLabel>("lblMomsBesked")->text(), QStringLiteral("Momsafregning om 116 dag(e)"));
}

TEST_F(MomspanelTest, UgyldigAfregningskontoTilbyderMomsopsaetningen) {
    e.Momsafregningskonto = QStringLiteral("99999");
    int vist = 0;
    panel->VisMomsopsaetning = [&] {
        ++vist;
        e.Momsafregningskonto = QStringLiteral("66800");
        return true;
    };
    panel->OpdaterMomsstatus();
    EXPECT_EQ(find<QLabel>("lblMomsBesked")->text(), QStringLiteral("Der er ikke angivet en gyldig momsafregningskonto."));
    EXPECT_TRUE(find<QToolButton>("btnToemMomskonti")->isHidden());
    EXPECT_TRUE(find<QDateEdit>("dtpMomsAfregning")->isHidden());
    QPushButton* opsaet = find<QPushButton>("btnMomsOpsaet");
    ASSERT_FALSE(opsaet->isHidden());
    EXPECT_EQ(opsaet->text(), QStringLiteral("Momsopsætning..."));
    QTest::mouseClick(opsaet, Qt::LeftButton);
    EXPECT_EQ(vist, 1);
    EXPECT_TRUE(opsaet->isHidden());
    EXPECT_FALSE(find<QToolButton>("btnToemMomskonti")->isHidden());
}

// A red notice blinks until a refresh gives a calm one, which then stands.
TEST_F(MomspanelTest, RoedBeskedBlinker) {
    e.Momsafregningskonto = QStringLiteral("99999");
    panel->OpdaterMomsstatus();
    QLabel* besked = find<QLabel>("lblMomsBesked");
    ASSERT_FALSE(besked->isHidden());
    blinker();
    EXPECT_TRUE(QTest::qWaitFor([&] { return farve().alpha() == 0; }, 2000));

    e.Momsafregningskonto = QStringLiteral("66800");
    panel->OpdaterMomsstatus();
    ASSERT_EQ(farve(), QColor(0, 0, 128));
    QTest::qWait(1200);
    EXPECT_FALSE(besked->isHidden());
}

// The panel below one that stretches, in a page too high for its scroll area, laid out as the
// main window's pages are, so the page has its least height: at every width the panel above keeps
// its own least height, and the notice, empty or wrapped over lines in a narrow panel, shows whole.
TEST_F(MomspanelTest, AtThePagesLeastHeightTheNoticeAndThePanelAboveAreWhole) {
    auto* rulle = new QScrollArea(&vindue);
    rulle->setWidgetResizable(true);
    rulle->setFrameShape(QFrame::NoFrame);
    rulle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* side = new QWidget;
    auto* boks = new MomspanelSidekolonne(side);
    auto* over = new QWidget(side);
    over->setMinimumHeight(50);
    boks->addWidget(over, 1);
    panel->setParent(side);
    boks->addWidget(panel);
    rulle->setWidget(side);
    vindue.resize(600, 100);
    vindue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindue));
    QLabel* besked = find<QLabel>("lblMomsBesked");
    for (const bool advarsel : {false, true}) {
        // No set open: no notice; then the warning of a settlement account that is none.
        aaben = advarsel;
        if (advarsel) e.Momsafregningskonto = QStringLiteral("99999");
        panel->OpdaterMomsstatus();
        ASSERT_EQ(besked->text().isEmpty(), !advarsel);
        for (const int bredde : {500, 150}) {
            SCOPED_TRACE(QStringLiteral("%1 px, \"%2\"").arg(bredde).arg(besked->text()).toStdString());
            rulle->setGeometry(0, 0, bredde + rulle->verticalScrollBar()->sizeHint().width(), 40);
            // The page as low as it may be, once its layout has settled.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return side->height() == side->minimumSizeHint().height() && panel->width() > 0; }, 2000));
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            EXPECT_GE(over->height(), 50);
            if (advarsel) EXPECT_GE(besked->height(), besked->heightForWidth(besked->width()));
        }
        // In the narrow panel the warning is wrapped.
        if (advarsel) EXPECT_GE(besked->height(), 2 * besked->fontMetrics().height());
    }
}

// The journal page over the same set: its action "Opdater momskonti..." is on while the quarter
// before is not settled; the panel's button works it.
TEST_F(MomspanelTest, KommandoenFraKassekladdenOgPanelet) {
    poster(66100, 2, 15, -12345);
    kladde.Kladdeliste = {QStringLiteral("Standard")};
    kladde.ValgtKladde = QStringLiteral("Standard");
    auto* side = new TKassekladdeside(
        kladde, kontoplan, e, tilstand, [](qint64) { return QString(); }, [this] { return aaben; }, {}, &vindue,
        &vindue);
    side->Form()->OpdaterKladdeValg();
    side->RegnskabSkiftet();
    QAction* act = vindue.findChild<QAction*>(QStringLiteral("actOpdaterMomskonti"));
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->text(), QStringLiteral("Opdater momskonti..."));
    const auto aktiv = [&] {
        THandlingsResultat res;
        TRegler r(res);
        TProgramTilstand p;
        p.RegnskabAabent = true;
        side->Handlingsregler(p, false, r);
        return r.aktiv("actOpdaterMomskonti");
    };
    EXPECT_TRUE(aktiv());
    act->setEnabled(true); // as the window's rules put it

    panel->BindOpdaterHandling(act);
    panel->OpdaterMomsstatus();
    ScriptetSvarer dialog;
    dialog.svar(IDOK);  // what will happen
    dialog.svar(IDOK);  // the lines were written
    dialog.svar(IDYES); // lock the quarter
    {
        const InstalleretSvarer installeret(dialog);
        QTest::mouseClick(find<QToolButton>("btnToemMomskonti"), Qt::LeftButton);
    }
    ASSERT_EQ(kladde.AntalLinjer(), 2);
    EXPECT_EQ(kladde.Celle(KladdeKolTekst, 1), QStringLiteral("MP: Momsafregning 1. kvartal"));
    EXPECT_EQ(kladde.Celle(kladde.Kol().Konto, 2), QStringLiteral("66800"));
    EXPECT_EQ(e.DatoLaas, EncodeDate(2024, 4, 1));
    EXPECT_EQ(dialog.beskeder().size(), 3);
    // Until the journal is posted the accounts are as they were: the command stays on.
    EXPECT_TRUE(aktiv());
    // Once the balance is gone the command is off.
    poster(66100, 3, 31, 12300);
    side->OpdaterMomsstatus();
    EXPECT_FALSE(aktiv());
    // Not while no set is open or the set keeps no VAT.
    poster(66100, 3, 31, -12300);
    side->OpdaterMomsstatus();
    THandlingsResultat res;
    TRegler r(res);
    TProgramTilstand p;
    p.RegnskabAabent = true;
    p.IngenMoms = true;
    side->Handlingsregler(p, false, r);
    EXPECT_FALSE(r.aktiv("actOpdaterMomskonti"));
}

} // namespace

// "Opdater momskonti..." in the main window over a real set: where the user finds it, when it is
// on, and the settlement lines it writes into the open journal.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"
#include "common/dialog_svarer.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/printer_setup.h"
#include "reports/forms/frm_kolonne_bredder.h"
#include "reports/forms/frm_rapport.h"
#include "shell/forms/frm_kvist.h"
#include "ledger/forms/vat_panel.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class MomsIVindueTest : public test::HovedvindueTest {
protected:
    void TearDown() override {
        HovedvindueTest::TearDown();
        setNowForTests(std::nullopt);
    }
};

TEST_F(MomsIVindueTest, KommandoenStaarIKassekladdemenuenOgSkriverLinjerne) {
    setNowForTests(EncodeDate(2025, 4, 20));
    // Sales VAT of the first quarter not yet moved.
    const QString mappe = lavRegnskab(QStringLiteral("Moms ApS"), {kontantsalg(66100, -12345), kontantsalg(55000, 12345)});
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    QAction* act = handling("actOpdaterMomskonti");
    ASSERT_NE(act, nullptr);
    QMenu* kladdeMenu = window->findChild<QMenu*>(QStringLiteral("mnuKladde"));
    ASSERT_NE(kladdeMenu, nullptr);
    EXPECT_TRUE(kladdeMenu->actions().contains(act));
    EXPECT_EQ(act->text(), QStringLiteral("Opdater momskonti..."));
    window->OpdaterHandlinger();
    EXPECT_FALSE(act->isEnabled()) << "without a set";

    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Moms ApS"), mappe));
    window->OpdaterHandlinger();
    EXPECT_TRUE(act->isEnabled());

    svarer.nulstil();
    svarer.svar(IDOK); // what will happen
    svarer.svar(IDNO); // no VAT return first
    svarer.svar(IDOK); // the lines were written
    svarer.svar(IDNO); // no lock
    act->trigger();
    TKladde& k = window->kladde();
    ASSERT_EQ(k.AntalLinjer(), 2) << svarer.beskeder().join('\n').toStdString();
    EXPECT_EQ(k.Celle(KladdeKolTekst, 1), QStringLiteral("MP: Momsafregning 1. kvartal"));
    EXPECT_EQ(k.Celle(KladdeKolDato, 1), QStringLiteral("31-03-2025"));
    EXPECT_EQ(k.Celle(k.Kol().Konto, 1), QStringLiteral("66100"));
    EXPECT_EQ(k.Celle(k.Kol().Konto, 2), QStringLiteral("66800"));
    EXPECT_TRUE(k.Aendret());
    EXPECT_EQ(svarer.beskeder().at(1), QString::fromUtf8("Ønsker du at udskrive en momsangivelsesrapport?"));
    EXPECT_EQ(svarer.beskeder().at(2),
              QStringLiteral("Kvistborg oprettede 2 linjer i kassekladden til opdatering af dine momskonti."));
}

// Yes to the settlement's question opens the VAT return of the quarter just settled and prints it
// at once on the program's printer (here a PDF file), before the lines are written.
TEST_F(MomsIVindueTest, YesPrintsTheReturnOfThePeriodJustSettled) {
    setNowForTests(EncodeDate(2025, 4, 20));
    const QString mappe = lavRegnskab(QStringLiteral("Moms ApS"), {kontantsalg(66100, -12345), kontantsalg(55000, 12345)});
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    window = std::make_unique<TfrmKvist>();
    ASSERT_TRUE(window->AabnRegnskabIVindue(QStringLiteral("Moms ApS"), mappe));
    window->OpdaterHandlinger();

    QPrinter& printer = ProgramPrinter();
    const QPrinter::OutputFormat foerFormat = printer.outputFormat();
    const QString foerFil = printer.outputFileName();
    const QString pdf = env.root() + QStringLiteral("printer.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    int art = -1;
    QString titel, vinduestitel;
    test::ModalSvarer modal([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmKolonneBredder*>(w)) {
            QTimer::singleShot(0, d, [d] { QTest::mouseClick(d->btnOK, Qt::LeftButton); });
        } else if (auto* v = qobject_cast<TfrmRapport*>(w)) {
            art = v->Rapport().Rapportart;
            titel = v->Rapport().Rapporttitel;
            vinduestitel = v->windowTitle();
            // Closed once it has printed (the hourglass is gone).
            auto* vent = new QTimer(v);
            QObject::connect(vent, &QTimer::timeout, v, [v, pdf] {
                if (QFile::exists(pdf) && !QGuiApplication::overrideCursor() && QApplication::activeModalWidget() == v)
                    v->reject();
            });
            vent->start(50);
        }
    });
    svarer.nulstil();
    svarer.svar(IDOK);  // what will happen
    svarer.svar(IDYES); // the VAT return first
    svarer.svar(IDOK);  // the lines were written
    svarer.svar(IDNO);  // no lock
    handling("actOpdaterMomskonti")->trigger();
    printer.setOutputFormat(foerFormat);
    printer.setOutputFileName(foerFil);

    EXPECT_EQ(art, 28);
    EXPECT_EQ(titel, QStringLiteral("Momsangivelse"));
    EXPECT_EQ(vinduestitel, QStringLiteral("Momsangivelse for perioden 01-01-2025-31-03-2025"));
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(20000));
    const QString udskrevet = QString::fromUtf8(tekst.readAllStandardOutput());
    EXPECT_TRUE(udskrevet.contains(QStringLiteral("MOMSANGIVELSE"))) << udskrevet.toStdString();
    EXPECT_TRUE(udskrevet.contains(QStringLiteral("Periode: 01-01-2025 - 31-03-2025"))) << udskrevet.toStdString();
    // The sales VAT of 123,45 in whole kroner.
    EXPECT_TRUE(udskrevet.contains(QRegularExpression(QStringLiteral("66100 Salgsmoms +123\\n"))))
        << udskrevet.toStdString();
    EXPECT_EQ(window->kladde().AntalLinjer(), 2) << svarer.beskeder().join('\n').toStdString();
}

// The panel on the overview follows the settlement without F5: its warning stands while the
// command asks its questions, and once the settlement lines are posted it shows the next
// settlement date at once (here passed, as the due date of the first quarter was 12 May).
class PanelSvarer : public ScriptetSvarer {
public:
    std::function<void()> vedSpoergsmaal;

protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override {
        if (vedSpoergsmaal) vedSpoergsmaal();
        return ScriptetSvarer::besked(tekst, titel, flag);
    }
};

TEST_F(MomsIVindueTest, ThePanelFollowsTheSettlementWithoutF5) {
    setNowForTests(EncodeDate(2025, 5, 20));
    lavRegnskab(QStringLiteral("Moms ApS"));
    PanelSvarer svarer;
    InstalleretSvarer installeret(svarer);
    startMedSaet1();
    ASSERT_TRUE(visVindue());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // A cash sale of February with its sales VAT, posted from the journal.
    const auto bogfoer = [&] {
        svarer.svar(IDYES);
        QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(window->kladde().AntalLinjer(), 1)
            << svarer.beskeder().join('\n').toStdString()
            << window->KladdeSide()->FejlPanel()->Fejl().join('\n').toStdString();
    };
    skrivBilagIKladden(QStringLiteral("12-02-2025"), QStringLiteral("1"), QStringLiteral("Salg"),
                       QStringLiteral("66100"), QStringLiteral("58000"), QStringLiteral("-123,45"));
    bogfoer();
    svarer.nulstil();

    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    auto* panel = window->findChild<TMomsPanel*>(QStringLiteral("panMoms"));
    ASSERT_NE(panel, nullptr);
    auto* besked = panel->findChild<QLabel*>(QStringLiteral("lblMomsBesked"));
    ASSERT_NE(besked, nullptr);
    const QString ikkeOpdateret = QStringLiteral("Dine momskonti er ikke opdateret!");
    EXPECT_EQ(besked->text(), ikkeOpdateret);

    QStringList underSpoergsmaal;
    svarer.vedSpoergsmaal = [&] { underSpoergsmaal << besked->text(); };
    svarer.svar(IDOK); // what will happen
    svarer.svar(IDNO); // no VAT return first
    svarer.svar(IDOK); // the lines were written
    svarer.svar(IDNO); // no lock
    // The panel's own button.
    auto* knap = panel->findChild<QToolButton*>(QStringLiteral("btnToemMomskonti"));
    ASSERT_TRUE(knap && knap->isVisible() && knap->isEnabled());
    QTest::mouseClick(knap, Qt::LeftButton);
    ASSERT_EQ(window->kladde().AntalLinjer(), 2) << svarer.beskeder().join('\n').toStdString();
    EXPECT_EQ(underSpoergsmaal, QStringList(4, ikkeOpdateret));
    // Written, not posted: the accounts still hold the quarter's VAT.
    EXPECT_EQ(besked->text(), ikkeOpdateret);

    svarer.vedSpoergsmaal = nullptr;
    svarer.nulstil();
    bogfoer();
    EXPECT_EQ(besked->text(), QStringLiteral("Momsafregningsdato overskredet!"));
    EXPECT_TRUE(besked->font().bold());
    // The command follows at the window's next idle moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !handling("actOpdaterMomskonti")->isEnabled(); }, 2000));
}

} // namespace

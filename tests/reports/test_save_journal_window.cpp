// "Gem i fil..." on the journal page of the real window: chosen from the File menu with the keys, it
// asks for a file in the export folder and writes the journal there, the line being typed
// included; a file that cannot be written is named in a message, and the cursor comes back.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/comma_text.h"
#include "foundation/controls/impstringgrid.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/forms/frm_kladde.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "reports/forms/frm_rapport.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class GemKladdeIFilTest : public test::HovedvindueTest {
protected:
    void SetUp() override {
        HovedvindueTest::SetUp();
        setNowForTests(EncodeDate(2025, 6, 30) + EncodeTime(14, 30, 0));
        lavRegnskab(QStringLiteral("Kladdefirma"));
        startMedSaet1();
        ud = env.root() + QStringLiteral("eksport/");
        QDir().mkpath(ud);
        RegIni().writeString("Start", "Eksportmappe", ud);
        RegIni().sync();
        m_foer = TfrmRapport::SaetGemFilDialog([this](QWidget*, const QString& titel, const QString& mappe,
                                                      const QString& forslag, const QString& filter) {
            spurgt << titel << mappe << forslag << filter;
            timeglasUnderDialog = QGuiApplication::overrideCursor() != nullptr;
            return svar;
        });
        ScriptetSvarer svarer;
        InstalleretSvarer installeret(svarer);
        ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
        visKladdesiden();
    }
    void TearDown() override {
        TfrmRapport::SaetGemFilDialog(m_foer);
        lukUdenAtGemme();
        HovedvindueTest::TearDown();
    }

    // "Gem i fil..." from the File menu: the menu opened, the entry made current, Enter.
    void gemIFilFraMenuen() {
        QAction* gem = handling("actGemIFil");
        QMenu* filer = window->findChild<QMenu*>(QStringLiteral("mnuFiler"));
        ASSERT_NE(gem, nullptr);
        ASSERT_NE(filer, nullptr);
        ASSERT_TRUE(filer->actions().contains(gem));
        window->OpdaterHandlinger();
        ASSERT_TRUE(gem->isVisible() && gem->isEnabled());
        filer->popup(window->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(filer));
        filer->setActiveAction(gem);
        QTest::keyClick(filer, Qt::Key_Return);
        QTest::qWait(20);
    }

    QString ud;
    QString svar;
    QStringList spurgt;
    bool timeglasUnderDialog = true;

private:
    GemFilDialogFn m_foer;
};

} // namespace

TEST_F(GemKladdeIFilTest, SavesTheJournalFromTheFileMenu) {
    // A text, and a day typed in the date cell that is still being edited.
    TImpStringgrid* grid = window->KladdeSide()->Grid();
    ASSERT_TRUE(grid->FocusCell(3, 1));
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("Kontantsalg"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Tab);
    ASSERT_TRUE(grid->FocusCell(1, 1));
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("5"));

    svar = ud + QStringLiteral("kladde.txt");
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    gemIFilFraMenuen();

    EXPECT_EQ(spurgt, (QStringList{"Gem i fil", ud, "Kassekladde Kladdefirma",
                                   "Kommasepareret tekstfil (*.txt);;Excelfil (*.xlsx)"}));
    EXPECT_FALSE(timeglasUnderDialog);
    ASSERT_TRUE(QFile::exists(svar));
    const QStringList linjer = LaesTekstfil(svar);
    ASSERT_EQ(linjer.size(), 1);
    EXPECT_EQ(HentFelt(linjer[0], 0), "05-06-2025");
    EXPECT_EQ(HentFelt(linjer[0], 2), "Kontantsalg");
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join('|').toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(GemKladdeIFilTest, CancelWritesNothingAndAFaultNamesTheFile) {
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svar.clear();
    gemIFilFraMenuen();
    EXPECT_EQ(spurgt.size(), 4);
    EXPECT_TRUE(QDir(ud).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(svarer.beskeder().isEmpty());

    svar = ud + QStringLiteral("mangler/kladde.xlsx");
    gemIFilFraMenuen();
    ASSERT_EQ(svarer.beskeder().size(), 1);
    EXPECT_TRUE(svarer.beskeder()[0].contains(QStringLiteral("kladde.xlsx"))) << svarer.beskeder()[0].toStdString();
    EXPECT_FALSE(QFile::exists(svar));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

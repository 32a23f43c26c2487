// Damaged case, activity and calendar files met by the real window: each is named once with what is
// wrong; after "Ja" the set opens, the cases and activities pages and the calendar show the lines
// that could be read (the line of 10 MB is gone), and each damaged file is kept as a copy.
#include <QAction>
#include <QDir>
#include <QTreeView>

#include "cases_calendar/forms/day_hours.h"
#include "cases_calendar/forms/frm_kal.h"
#include "common/qt_print.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "platform/gui/message_boxes.h"
#include "shell/vindue_fixture.h"

using namespace kvist;

namespace {

class SkadedeSagsfilerVindueTest : public test::HovedvindueTest {};

} // namespace

TEST_F(SkadedeSagsfilerVindueTest, NaevnesOgSidernesViserDetLaesbare) {
    const QString mappe = lavRegnskab(QStringLiteral("Sagsfirma"));
    const QByteArray lang(10 * 1024 * 1024, 'x');
    env.writeFile("data/1/sager.dat", "5,Tagrenovering,Byggeri\r\n7,Servicebil,Drift\r\n" + lang + "\r\n");
    env.writeFile("data/1/aktivitet.dat", QByteArray("1,Møde,Møde,0,\"45700,4166\",\"45700,5\",15,,,,,,000000,,,\r\n") +
                                              QByteArray("\0\x02\xff skrald\r\n", 12));
    const QString aftale =
        SkrivKommatekst({SkrivKommatekst({"0", "000", "45700,4166", "45700,5", "Revisor", "", "0"})});
    env.writeFile("data/Brugerdata/kalender.dat", toAnsi("45700=" + aftale) + "\r\n45701=" + lang + "\r\n");
    startMedSaet1();
    ScriptetSvarer svarer;
    const InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES); // the calendar's files, when the window is made
    svarer.svar(IDYES); // the set's files, when it is opened
    ASSERT_TRUE(visVindue()) << svarer.beskeder().join('|').toStdString();
    ASSERT_GE(svarer.spurgt().size(), 2u);
    const QString brugerdata = env.dataFolder() + QStringLiteral("Brugerdata/");
    EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Beskadigede filer"));
    EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(brugerdata + "kalender.dat er beskadiget: linje 2: en post har 1 felter"))
        << svarer.spurgt()[0].tekst.toStdString();
    EXPECT_EQ(svarer.spurgt()[1].titel, QStringLiteral("Beskadigede filer"));
    EXPECT_TRUE(svarer.spurgt()[1].tekst.contains(mappe + "sager.dat er beskadiget: linje 3: sagsnummeret"))
        << svarer.spurgt()[1].tekst.toStdString();
    EXPECT_TRUE(svarer.spurgt()[1].tekst.contains(mappe + "aktivitet.dat er beskadiget: linje 2 indeholder tegn"))
        << svarer.spurgt()[1].tekst.toStdString();
    EXPECT_EQ(QDir(mappe).entryList({"beskadiget_*"}, QDir::Files).size(), 2);
    EXPECT_EQ(QDir(brugerdata).entryList({"beskadiget_kalender_*"}, QDir::Files).size(), 1);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_7, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 7);
    QTreeView* sager = window->findChild<QTreeView*>("lwSager");
    ASSERT_NE(sager, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sager->model()->rowCount() == 2; })) << sager->model()->rowCount();
    QTest::keyClick(window.get(), Qt::Key_8, Qt::ControlModifier);
    ASSERT_EQ(window->AktivSide(), 8);
    QTreeView* aktiviteter = window->findChild<QTreeView*>("lwAktivitet");
    ASSERT_NE(aktiviteter, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return aktiviteter->model()->rowCount() == 1; }))
        << aktiviteter->model()->rowCount();

    window->findChild<QAction*>("actKalender")->trigger();
    TfrmKal* kal = window->Kalendervindue();
    ASSERT_NE(kal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kal));
    kal->GaaTilDag(45700);
    EXPECT_EQ(kal->Dagkolonne(3)->PeriodCount(), 1);

    ScriptetSvarer luk;
    const InstalleretSvarer lukInstalleret(luk);
    luk.svar(IDNO);
    window->close();
    window.reset();
}

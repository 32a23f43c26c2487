// The calendar window as a user works it: a weekly appointment with a reminder made through the
// appointment dialog, moved with the mouse to another day and time, and found in the calendar
// list; the note of a day and the check list written when the window closes.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/forms/day_hours.h"
#include "cases_calendar/forms/frm_aftale.h"
#include "cases_calendar/forms/frm_kal.h"
#include "cases_calendar/forms/frm_kaldata.h"
#include "common/dialog_svarer.h"
#include "common/fixture.h"
#include "common/popup_probe.h"
#include "common/qt_print.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

constexpr double kKalVinduesDag = 45700; // Wednesday 12 February 2025

class FrmKalTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        globals().DataMappe = env.dataFolder();
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        setNowForTests(kKalVinduesDag + 8.0 / 24);
        RegIni().writeInteger("Kalender", "SletGlAlarm", qint64(kKalVinduesDag));
    }
    void TearDown() override {
        setNowForTests(std::nullopt);
        Kalenderliste().Aftaler.clear();
        Kalenderliste().Aendret = false;
        FrigivRegIni();
    }
    static QStringList perioder(const TDayHours* d) {
        QStringList t;
        for (int i = 1; i <= d->PeriodCount(); ++i)
            t << d->Period(i).Tekst + u' ' + FormatHourMinute(d->Period(i).Start);
        return t;
    }
    QStringList alarmTider() const {
        QStringList t;
        for (const QString& linje : IndlaesAlarmer())
            for (const QString& p : LeesKommatekst(linje.section(u'=', 1)))
                t << DateToStr(StrToFloatLenient(HentFelt(p, alTid))) + u' ' +
                         FormatHourMinute(StrToFloatLenient(HentFelt(p, alTid)));
        return t;
    }

    // A right click on a day column at a minute of the day, brought by the window system as a
    // user's click is (the press asks for the pop-up menu), and the entry of the menu chosen with
    // the mouse.
    static void hoejreklik(TfrmKal& kal, TDayHours* d, int minut, const char* handling) {
        QAction* valg = kal.findChild<QAction*>(handling);
        ASSERT_NE(valg, nullptr);
        bool valgt = false;
        QTimer vagt;
        vagt.setInterval(20);
        QObject::connect(&vagt, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || valgt) return;
            valgt = true;
            EXPECT_TRUE(menu->actions().contains(valg) && valg->isEnabled()) << handling;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(valg).center());
        });
        vagt.start();
        const QPoint sted = d->mapTo(&kal, QPoint(d->width() - 20, d->YOfMinute(minut) + 3));
        QTest::mouseClick(kal.windowHandle(), Qt::RightButton, {}, sted);
        EXPECT_TRUE(QTest::qWaitFor([&] { return valgt; }, 2000)) << handling;
    }
    // The texts of a day's stored entries with their starts.
    static QStringList gemtPaaDag(double dag) {
        QStringList t;
        for (const QString& p : KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(dag)))
            t << HentFelt(p, kalTekst) + u' ' + FormatHourMinute(StrToFloatLenient(HentFelt(p, kalStart)));
        return t;
    }

    test::TempEnvironment env;
};

} // namespace

TEST_F(FrmKalTest, AWeeklyAppointmentIsMadeAndListed) {
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    EXPECT_EQ(kal.windowTitle(), "Kalender - onsdag 12.2.2025");
    // Monday to Friday of the week; the weekend columns exist but are hidden.
    EXPECT_EQ(kal.Dagkolonne(1)->Date(), kKalVinduesDag - 2);
    EXPECT_TRUE(kal.Dagkolonne(5)->isVisible());
    EXPECT_FALSE(kal.Dagkolonne(6)->isVisible());

    {
        test::ModalSvarer svarer([](QWidget* w) {
            auto* dlg = qobject_cast<TfrmAftale*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), "Ny aftale");
            // A new appointment today starts at the next whole hour and lasts an hour.
            EXPECT_EQ(dlg->cmbFraKl->currentText(), "9:00");
            EXPECT_EQ(dlg->cmbTilKl->currentText(), "10:00");
            dlg->txtTekst->setText("Kundemøde");
            dlg->cmbFraKl->setCurrentIndex(20);
            EXPECT_EQ(dlg->cmbTilKl->currentText(), "10:30");
            dlg->cmbTilKl->setCurrentIndex(22);
            dlg->chkAlarm->setChecked(true);
            dlg->cmbAlarm->setCurrentText("15");
            dlg->cmbInterval->setCurrentIndex(1);
            dlg->txtAntalGentag->setValue(3);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        kal.findChild<QAction*>("actNyAftale")->trigger();
        EXPECT_EQ(svarer.vist, QStringList{"kvist::TfrmAftale"});
    }
    TDayHours* onsdag = kal.Dagkolonne(3);
    EXPECT_EQ(perioder(onsdag), QStringList{"Kundemøde 10:00"});
    EXPECT_EQ(alarmTider(), (QStringList{"12-02-2025 9:45", "19-02-2025 9:45", "26-02-2025 9:45"}));
    EXPECT_EQ(kal.lblStatus->text(), "1 påtegning(er) onsdag 12.2.2025");

    // The calendar list from today to a week ahead.
    {
        QStringList raekker;
        test::ModalSvarer liste([&raekker](QWidget* w) {
            auto* dlg = qobject_cast<TfrmKalData*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), "Aftaler");
            for (int i = 0; i < dlg->lwData->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = dlg->lwData->topLevelItem(i);
                raekker << item->text(1) + " | " + item->text(2) + " | " + item->text(3) + " | " +
                               item->text(4);
            }
            EXPECT_EQ(dlg->lblStatus->text(), "2 post(er)");
            // The columns show a date with its time and every title whole.
            const QFontMetrics fm(dlg->lwData->font());
            for (int k : {1, 2})
                EXPECT_GT(dlg->lwData->columnWidth(k), fm.horizontalAdvance("13-02-2025 13:00")) << k;
            const QFontMetrics hm(dlg->lwData->header()->font());
            for (int k = 0; k < dlg->lwData->columnCount(); ++k)
                EXPECT_GT(dlg->lwData->columnWidth(k),
                          hm.horizontalAdvance(dlg->lwData->headerItem()->text(k)))
                    << k;
            dlg->actLuk->trigger();
        });
        kal.findChild<QAction*>("actAftaler")->trigger();
        EXPECT_EQ(raekker, (QStringList{"12-02-2025 10:00 | 12-02-2025 11:00 | Kundemøde | Nej",
                                        "19-02-2025 10:00 | 19-02-2025 11:00 | Kundemøde | Nej"}));
    }

    // The reminders' list shows each reminder's time whole beside its icon.
    QStringList paamindelser;
    test::ModalSvarer paamindelsesliste([&paamindelser](QWidget* w) {
        auto* dlg = qobject_cast<TfrmKalData*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Påmindelser");
        const QFontMetrics fm(dlg->lwData->font());
        const int ikon = dlg->lwData->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, dlg->lwData);
        for (int i = 0; i < dlg->lwData->topLevelItemCount(); ++i) {
            const QString tid = dlg->lwData->topLevelItem(i)->text(0);
            paamindelser << tid;
            EXPECT_GT(dlg->lwData->columnWidth(0), fm.horizontalAdvance(tid) + ikon) << tid.toStdString();
        }
        dlg->actLuk->trigger();
    });
    kal.findChild<QAction*>("actPaamindelser")->trigger();
    EXPECT_EQ(paamindelser, (QStringList{"12-02-2025 9:45", "19-02-2025 9:45"}));
    kal.close();
}

// "Slet" and "Egenskaber" of the day pop-up take the entry drawn under the mouse, and the question
// names it: of three appointments at 9:00-10:00 on Thursday the one drawn; an entry from Tuesday
// 9:00 to Wednesday 11:00, clicked on Wednesday, and not Tuesday's dentist that starts at 9:00 too.
TEST_F(FrmKalTest, TheEntryUnderTheMouseIsTheOneDeletedAndOpened) {
    const auto post = [](const char* flag, double fra, double til, const char* tekst) {
        return SkrivKommatekst({"0", flag, FloatToStr(fra), FloatToStr(til), tekst, "", "0"});
    };
    const double tirsdag = kKalVinduesDag - 1, torsdag = kKalVinduesDag + 1;
    const QString tandlaege = post("000", tirsdag + 9.0 / 24, tirsdag + 10.0 / 24, "Tandlæge");
    const QString messe = post("010", tirsdag + 9.0 / 24, kKalVinduesDag + 11.0 / 24, "Messe");
    QStringList torsdagens;
    for (const char* tekst : {"Kundemøde", "Bestyrelse", "Revision"})
        torsdagens << post("000", torsdag + 9.0 / 24, torsdag + 10.0 / 24, tekst);
    Kalenderliste().Aftaler = {"45699=" + SkrivKommatekst({tandlaege, messe}), "45700=" + SkrivKommatekst({messe}),
                               "45701=" + SkrivKommatekst(torsdagens)};
    GemKalender();

    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    TDayHours* tirsdagKol = kal.Dagkolonne(2);
    TDayHours* onsdagKol = kal.Dagkolonne(3);
    TDayHours* torsdagKol = kal.Dagkolonne(4);
    ASSERT_EQ(perioder(tirsdagKol), QStringList{"Tandlæge 9:00"});
    ASSERT_EQ(perioder(onsdagKol), QStringList{"Messe 9:00"});
    ASSERT_EQ(perioder(torsdagKol), QStringList{"Kundemøde 9:00"});

    // The properties of the entry drawn on Wednesday, cancelled.
    {
        test::ModalSvarer svar([](QWidget* w) {
            auto* dlg = qobject_cast<TfrmAftale*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), "Egenskaber for aftale");
            EXPECT_EQ(dlg->txtTekst->text(), "Messe");
            EXPECT_EQ(dlg->dtpFra->date(), QDate(2025, 2, 11));
            EXPECT_EQ(dlg->dtpTil->date(), QDate(2025, 2, 12));
            EXPECT_EQ(dlg->cmbTilKl->currentText(), "11:00");
            dlg->reject();
        });
        hoejreklik(kal, onsdagKol, 600, "actEgenskaber");
        EXPECT_EQ(svar.vist, QStringList{"kvist::TfrmAftale"});
    }
    ScriptetSvarer svarer;
    InstalleretSvarer installeret(svarer);
    svarer.svar(IDYES);
    hoejreklik(kal, onsdagKol, 600, "actSletAftale");
    EXPECT_EQ(svarer.beskeder(), QStringList{"Ønsker du at slette aftalen \"Messe\" tirsdag 11. februar kl. 9:00?"});
    EXPECT_EQ(gemtPaaDag(tirsdag), QStringList{"Tandlæge 9:00"});
    EXPECT_TRUE(gemtPaaDag(kKalVinduesDag).isEmpty());
    EXPECT_TRUE(perioder(onsdagKol).isEmpty());

    svarer.svar(IDYES);
    hoejreklik(kal, torsdagKol, 570, "actSletAftale");
    EXPECT_EQ(svarer.beskeder().value(1), "Ønsker du at slette aftalen \"Kundemøde\" torsdag 13. februar kl. 9:00?");
    EXPECT_EQ(gemtPaaDag(torsdag), (QStringList{"Bestyrelse 9:00", "Revision 9:00"}));
    ASSERT_EQ(perioder(torsdagKol), QStringList{"Bestyrelse 9:00"});

    // The one drawn now is opened and moved to 13:00; its twin stays.
    {
        test::ModalSvarer svar([](QWidget* w) {
            auto* dlg = qobject_cast<TfrmAftale*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->txtTekst->text(), "Bestyrelse");
            dlg->cmbFraKl->setCurrentIndex(26);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        hoejreklik(kal, torsdagKol, 570, "actEgenskaber");
        EXPECT_EQ(svar.vist, QStringList{"kvist::TfrmAftale"});
    }
    EXPECT_EQ(gemtPaaDag(torsdag), (QStringList{"Revision 9:00", "Bestyrelse 13:00"}));
    IndlaesKalender();
    EXPECT_EQ(gemtPaaDag(torsdag), (QStringList{"Revision 9:00", "Bestyrelse 13:00"}));
    EXPECT_EQ(gemtPaaDag(tirsdag), QStringList{"Tandlæge 9:00"});
    kal.close();
}

// The day pop-up offers "Slet" and "Egenskaber" only on an entry and "Ny aftale..." only off one; with nothing
// under the mouse "Slet" is not offered on the tool bar either.
TEST_F(FrmKalTest, DeleteIsOfferedOnlyWithAnEntryUnderTheMouse) {
    Kalenderliste().Aftaler = {"45700=" + SkrivKommatekst({SkrivKommatekst(
                                   {"0", "000", FloatToStr(kKalVinduesDag + 10.0 / 24),
                                    FloatToStr(kKalVinduesDag + 11.0 / 24), "Møde", "", "0"})})};
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    TDayHours* onsdag = kal.Dagkolonne(3);
    QAction* slet = kal.findChild<QAction*>("actSletAftale");
    QAction* ny = kal.findChild<QAction*>("actNyAftaleKal");
    QAction* egenskaber = kal.findChild<QAction*>("actEgenskaber");
    EXPECT_FALSE(slet->isEnabled());

    struct Tilfaelde {
        int minut;
        bool paaPost;
    };
    for (const Tilfaelde t : {Tilfaelde{630, true}, Tilfaelde{690, false}, Tilfaelde{640, true}, Tilfaelde{540, false}}) {
        bool vist = false, sletAktiv = false, nyAktiv = false, egenskaberAktiv = false;
        QTimer vagt;
        vagt.setInterval(20);
        QObject::connect(&vagt, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || vist) return;
            vist = true;
            sletAktiv = slet->isEnabled();
            nyAktiv = ny->isEnabled();
            egenskaberAktiv = egenskaber->isEnabled();
            menu->close();
        });
        vagt.start();
        const QPoint sted = onsdag->mapTo(&kal, QPoint(onsdag->width() - 20, onsdag->YOfMinute(t.minut)));
        QTest::mouseClick(kal.windowHandle(), Qt::RightButton, {}, sted);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vist; }, 2000)) << t.minut;
        EXPECT_EQ(sletAktiv, t.paaPost) << t.minut;
        EXPECT_EQ(nyAktiv, !t.paaPost) << t.minut;
        EXPECT_EQ(egenskaberAktiv, t.paaPost) << t.minut;
        EXPECT_EQ(slet->isEnabled(), t.paaPost) << t.minut;
        // Its key still opens the check list's entry afterwards.
        EXPECT_TRUE(egenskaber->isEnabled()) << t.minut;
    }
    kal.close();
}

// The day's note is stored when the day changes and written with the check list when the window
// closes; a ticked item goes then, not before.
TEST_F(FrmKalTest, NotesAndTheCheckListAreWrittenWhenTheWindowCloses) {
    env.writeFile("data/Brugerdata/husk.dat", "Ring til revisor\r\nK\xF8\x62 kaffe\r\n");
    env.writeFile("data/Brugerdata/noter.dat", "45701=Tandl\xE6ge\r\n");
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    ASSERT_EQ(kal.Huskepunkter(), (QStringList{"Ring til revisor", "Køb kaffe"}));
    EXPECT_EQ(kal.Dagkolonne(4)->Note1Text(), "Tandlæge");

    kal.memNote->setFocus();
    kal.memNote->setPlainText("Møde, kl. 9\nHusk mappe");
    kal.findChild<QAction*>("actEndagFrem")->trigger();
    EXPECT_EQ(kal.memNote->toPlainText(), "Tandlæge");
    EXPECT_EQ(kal.Dagkolonne(3)->Note1Text(), "Møde, kl. 9 - Husk mappe");
    kal.lstHusk->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(kal.lstHusk->count(), 2);
    kal.close();
    EXPECT_EQ(kal.Huskepunkter(), QStringList{"Ring til revisor"});
    EXPECT_EQ(env.readFile("data/Brugerdata/husk.dat"), QByteArray("Ring til revisor\r\n"));
    EXPECT_EQ(env.readFile("data/Brugerdata/noter.dat"),
              QByteArray("45700=\"M\xF8\x64\x65, kl. 9\",\"Husk mappe\"\r\n45701=Tandl\xE6ge\r\n"));
    EXPECT_EQ(RegIni().readInteger("Kalender", "AntalDage", 0), 5);
}

// A note or a check-list text holding a character the files (Windows-1252) cannot hold is refused,
// naming it: the window does not close, shows the note's day with the focus in it and writes
// nothing; the check list does not take the text. Before, "Ł" was written as "?".
TEST_F(FrmKalTest, ATextTheFilesCannotHoldIsRefusedAndNothingIsWritten) {
    env.writeFile("data/Brugerdata/noter.dat", "45701=Tandl\xE6ge\r\n");
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    ScriptetSvarer svar;
    InstalleretSvarer installeret(svar);
    svar.svarIndBoks(QString::fromUtf8("Køb Ł"));
    kal.findChild<QAction*>("actNyHusk")->trigger();
    EXPECT_EQ(kal.lstHusk->count(), 0);
    EXPECT_EQ(svar.beskeder().join(u'|').toStdString(),
              "Feltet \"Huskepunkt\" må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan gemme.");
    svar.nulstil();

    kal.memNote->setFocus();
    kal.memNote->setPlainText(QString::fromUtf8("Møde Ł\nkl. 9"));
    kal.findChild<QAction*>("actEndagFrem")->trigger();
    EXPECT_FALSE(kal.close());
    EXPECT_TRUE(kal.isVisible());
    EXPECT_EQ(kal.AktuelDag(), kKalVinduesDag);
    EXPECT_EQ(kal.focusWidget(), kal.memNote);
    EXPECT_EQ(svar.beskeder().join(u'|').toStdString(),
              "Feltet \"Noter - onsdag 12.2.2025\" må ikke indeholde tegnet \"Ł\", som Kvistborgs filer ikke kan "
              "gemme.");
    EXPECT_EQ(env.readFile("data/Brugerdata/noter.dat"), QByteArray("45701=Tandl\xE6ge\r\n"));
    EXPECT_FALSE(QFile::exists(env.dataFolder() + "Brugerdata/husk.dat"));

    kal.memNote->setPlainText(QString::fromUtf8("Møde L"));
    EXPECT_TRUE(kal.close());
    EXPECT_EQ(env.readFile("data/Brugerdata/noter.dat"), QByteArray("45700=\"M\xF8\x64\x65 L\"\r\n45701=Tandl\xE6ge\r\n"));
}

// Note band 2 of each day column looks ahead: in the week view to the same weekday next week, in the
// one-day view to the next day, with that day's entries by start time and text.
TEST_F(FrmKalTest, TheSecondNoteBandShowsTheDayAhead) {
    const double torsdag = kKalVinduesDag + 1, naesteOnsdag = kKalVinduesDag + 7;
    ASSERT_TRUE(OpretKalenderpost("Tandlæge", {}, {}, torsdag + 9.0 / 24, torsdag + 10.0 / 24, 0, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Møde", {}, {}, torsdag + 14.5 / 24, torsdag + 15.5 / 24, 7, 0, false, false));
    ASSERT_TRUE(OpretKalenderpost("Kundemøde", {}, {}, naesteOnsdag + 10.0 / 24, naesteOnsdag + 11.0 / 24, 0, 0,
                                  false, false));
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    TDayHours* onsdag = kal.Dagkolonne(3);
    EXPECT_EQ(onsdag->Note2BackText(), "Næste uge");
    EXPECT_EQ(onsdag->Note2Text(), "19.2. - 10:00 Kundemøde");
    EXPECT_EQ(kal.Dagkolonne(2)->Note2Text(), "18.2.") << "a day ahead without entries shows its date";

    kal.findChild<QAction*>("act1Dag")->trigger();
    EXPECT_EQ(onsdag->Note2BackText(), "I morgen");
    EXPECT_EQ(onsdag->Note2Text(), "13.2. - 9:00 Tandlæge - 14:30 Møde");
    // The next week's entry moved into tomorrow shows there once the calendar is written.
    ASSERT_TRUE(OpretKalenderpost(
        "Kundemøde", {}, KalenderpostNoegle(KalenderposterPaaDag(Kalenderliste().Aftaler, qint64(naesteOnsdag)).first()),
        torsdag + 12.0 / 24, torsdag + 13.0 / 24, 0, 0, false, false));
    GemKalender();
    EXPECT_TRUE(QTest::qWaitFor([&] { return onsdag->Note2Text() == "13.2. - 9:00 Tandlæge - 12:00 Kundemøde - 14:30 Møde"; }, 2000))
        << onsdag->Note2Text().toStdString();
    kal.findChild<QAction*>("act5Dage")->trigger();
    EXPECT_EQ(onsdag->Note2BackText(), "Næste uge");
    EXPECT_EQ(onsdag->Note2Text(), "19.2.");
    kal.close();
}

// The month calendar shows its day names whole, also when a narrower width was stored.
TEST_F(FrmKalTest, TheMonthShowsItsDayNamesWhole) {
    RegIni().writeInteger("Kalender", "MaanedKalWidth", 60);
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kal));
    EXPECT_GE(kal.calMaaned->width(), kal.calMaaned->sizeHint().width());
    kal.close();
}

// The end time keeps after the start time; after the day's last half hour it moves to midnight.
TEST_F(FrmKalTest, TheEndTimeFollowsTheStartTime) {
    TfrmAftale dlg;
    dlg.SaetStart(kKalVinduesDag + 10.0 / 24);
    dlg.SaetSlut(kKalVinduesDag + 11.0 / 24);
    struct Tilfaelde {
        int fra;
        const char* tilDato;
        const char* tilKl;
    };
    for (const Tilfaelde& t : {Tilfaelde{21, "12-02-2025", "11:00"}, Tilfaelde{22, "12-02-2025", "11:30"},
                               Tilfaelde{30, "12-02-2025", "15:30"}, Tilfaelde{47, "13-02-2025", "0:00"}}) {
        dlg.cmbFraKl->setCurrentIndex(t.fra);
        EXPECT_EQ(DateToStr(dlg.Slut()), t.tilDato) << t.fra;
        EXPECT_EQ(dlg.cmbTilKl->currentText(), t.tilKl) << t.fra;
    }
    // A later start date takes the end date along.
    dlg.dtpFra->setDate(QDate(2025, 2, 20));
    EXPECT_EQ(dlg.dtpTil->date(), QDate(2025, 2, 20));
}

// The access keys of "&Start:" and "Sl&ut:" move the focus to the start and the end date.
TEST_F(FrmKalTest, TheStartAndEndLabelsKeysReachTheirDates) {
    TfrmAftale dlg;
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // The keys go where the user's go: to the field that has the focus.
    const auto tast = [&](Qt::Key k) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && dlg.isAncestorOf(f) ? f : &dlg, k, Qt::AltModifier);
    };
    tast(Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.dtpFra->hasFocus(); }, 1000));
    tast(Qt::Key_U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.dtpTil->hasFocus(); }, 1000));
}

// The holidays named in the caption.
TEST(KalenderHelligdageTest, DanishHolidaysAreNamed) {
    struct Dag {
        int aar, md, d;
        const char* navn;
    };
    for (const Dag& d :
         {Dag{2025, 4, 20, "Påskesøndag"}, Dag{2025, 4, 13, "Palmesøndag"}, Dag{2025, 4, 17, "Skærtorsdag"},
          Dag{2025, 4, 18, "Langfredag"}, Dag{2025, 4, 21, "Påskedag"}, Dag{2025, 5, 16, "St. Bededag"},
          Dag{2025, 5, 29, "Kr. Himmelfart"}, Dag{2025, 6, 8, "Pinsesøndag"}, Dag{2025, 6, 9, "Pinsemandag"},
          Dag{2025, 1, 1, "Nytårsdag"}, Dag{2025, 12, 25, "1. juledag"}, Dag{2025, 12, 26, "2. juledag"},
          Dag{2025, 12, 24, ""}})
        EXPECT_EQ(TfrmKal::HelligdagsNavn(EncodeDate(d.aar, d.md, d.d) + 0.5), QString::fromUtf8(d.navn))
            << d.navn;
}

// The "Husk!" bar is orange under the first colour scheme and takes the main window's header bar
// colour under the second, also when the scheme changes while the window lives.
// A right click on the tool bar offers nothing: the tool bar is always shown.
TEST_F(FrmKalTest, TheToolBarOffersNoMenu) {
    TfrmKal kal(TKalenderKroge{});
    kal.show();
    auto* bar = kal.findChild<QToolBar*>("tbKal");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(test::PopupVedHoejreklik(bar, QPoint(bar->width() - 3, bar->height() / 2)), QStringList());
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(FrmKalTest, TheCheckListBarFollowsTheColourScheme) {
    const QColor foerBar = globals().FarveTekstbar, foerTekst = globals().FarveTekstbarFont;
    const bool foerFed = globals().TekstbarFed;
    // The pale bar with black regular text of the second scheme, as the main window sets it.
    globals().FarveTekstbar = QColor(220, 228, 241);
    globals().FarveTekstbarFont = Qt::black;
    globals().TekstbarFed = false;
    RegIni().writeInteger("Start", "Farveskema", 0);
    TfrmKal kal(TKalenderKroge{});
    const QLabel* husk = kal.findChild<QLabel*>("lblHusk");
    ASSERT_NE(husk, nullptr);
    EXPECT_EQ(husk->palette().color(QPalette::Window), QColor(220, 112, 3));
    EXPECT_EQ(husk->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(husk->font().bold());
    RegIni().writeInteger("Start", "Farveskema", 1);
    kal.OpdaterFarver();
    EXPECT_EQ(husk->palette().color(QPalette::Window), QColor(220, 228, 241));
    // Readable on the pale bar: the section bars' text, not white.
    EXPECT_EQ(husk->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(husk->font().bold());
    globals().FarveTekstbar = foerBar;
    globals().FarveTekstbarFont = foerTekst;
    globals().TekstbarFed = foerFed;
}

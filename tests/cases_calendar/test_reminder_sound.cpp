// The reminder program's sound and its start: a reminder falling due plays the sound file of the
// settings ("Påmindelse, lydfil:"), a file that cannot be played is told in the window and the
// desktop's bell rings instead, and "Vis dagens aftaler ved start" shows the day's calendar.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "cases_calendar/calendar_list.h"
#include "cases_calendar/calendar_reminders.h"
#include "cases_calendar/forms/frm_kvalarm.h"
#include "cases_calendar/reminder_program.h"
#include "common/fixture.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/userdata.h"
#include "platform/gui/sound.h"
#include "platform/reg_ini.h"

using namespace kvist;

namespace {

constexpr double kLydDag = 45700; // Wednesday 12 February 2025
double lydKl(double timer) {
    return kLydDag + timer / 24.0;
}

class PaamindelseslydTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        m_dataFoer = globals().DataMappe;
        globals().DataMappe = env.dataFolder();
        QDir().mkpath(env.dataFolder() + QStringLiteral("Brugerdata"));
        m_afspillerFoer = SaetLydAfspiller([this](const QString& fil, std::function<void(const QString&)> fejl) {
            spillet << fil;
            m_fejl = std::move(fejl);
        });
    }
    void TearDown() override {
        SaetLydAfspiller(m_afspillerFoer);
        globals().DataMappe = m_dataFoer;
        FrigivRegIni();
    }
    // A reminder due at 9:30 for a meeting 10-11, the window looking at 9:45.
    std::unique_ptr<TfrmKvAlarm> ringer() {
        RegIni().writeInteger("Kalender", "SletGlAlarm", qint64(kLydDag));
        QStringList liste;
        EXPECT_TRUE(TilfoejAlarm(QStringLiteral("Møde"), QString(), liste, 7, lydKl(11), lydKl(10), lydKl(9.5), {}));
        setNowForTests(kLydDag);
        GemAlarmer(liste);
        setNowForTests(std::nullopt);
        auto v = std::make_unique<TfrmKvAlarm>([] { return lydKl(9.75); });
        v->Genindlaes();
        EXPECT_TRUE(v->isVisible());
        return v;
    }
    QString lydfil(const char* navn) {
        const QString fil = env.root() + QString::fromLatin1(navn);
        QFile::remove(fil);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KVIST_RESOURCES "/klokke.wav"), fil));
        return fil;
    }

    test::TempEnvironment env;
    QStringList spillet;
    std::function<void(const QString&)> m_fejl;

private:
    QString m_dataFoer;
    LydAfspiller m_afspillerFoer;
};

} // namespace

// The sound chosen in the settings is the one played; without a choice the bell in the data folder.
TEST_F(PaamindelseslydTest, ADueReminderPlaysTheChosenSoundFile) {
    const QString valgt = lydfil("dørklokke.wav");
    RegIni().writeString("Start", "AlarmLyd", valgt);
    auto v = ringer();
    EXPECT_EQ(spillet, QStringList{valgt});
    EXPECT_TRUE(v->lblLyd->isHidden());

    // A failure the player finds later (not a sound, no sound device) is told in the window.
    ASSERT_TRUE(m_fejl);
    m_fejl(QStringLiteral("Lydfilen \"%1\" kan ikke afspilles.").arg(valgt));
    EXPECT_FALSE(v->lblLyd->isHidden());
    EXPECT_TRUE(v->lblLyd->text().startsWith(QStringLiteral("Lydfilen \"%1\" kan ikke afspilles.").arg(valgt)));

    // No sound chosen: the program's bell, copied into the data folder at start.
    RegIni().deleteValue("Start", "AlarmLyd");
    spillet.clear();
    KopierStandardlyd(QStringLiteral(KVIST_RESOURCES), env.dataFolder());
    ringer();
    EXPECT_EQ(spillet, QStringList{env.dataFolder() + QStringLiteral("klokke.wav")});
}

// A sound file that is not there is never silence: the window says which file is missing and where
// to choose another.
TEST_F(PaamindelseslydTest, AMissingSoundFileIsToldInDanish) {
    const QString mangler = env.root() + QStringLiteral("væk.wav");
    RegIni().writeString("Start", "AlarmLyd", mangler);
    auto v = ringer();
    EXPECT_TRUE(spillet.isEmpty());
    ASSERT_FALSE(v->lblLyd->isHidden());
    EXPECT_EQ(v->lblLyd->text(), QStringLiteral("Lydfilen \"%1\" findes ikke. Vælg lydfilen under Indstillinger, "
                                                "fanen \"Kalender\".")
                                     .arg(mangler));
    EXPECT_EQ(AfspilLyd(QString()), QStringLiteral("Der er ikke valgt nogen lydfil til påmindelser."));
}

// The program's own player (Qt Multimedia): a file that is no sound is told through the failure
// function; a real ".wav" file is taken without a message being returned.
TEST_F(PaamindelseslydTest, TheQtPlayerTellsAFileThatIsNoSound) {
    const LydAfspiller stedfortraeder = SaetLydAfspiller({});
    const QString ikkeLyd = env.root() + QStringLiteral("tekst.wav");
    env.writeFile(QStringLiteral("tekst.wav"), "Dette er ingen lyd\r\n");
    QString fejl;
    EXPECT_EQ(AfspilLyd(ikkeLyd, [&](const QString& f) { fejl = f; }), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fejl.isEmpty(); }, 5000));
    EXPECT_EQ(fejl, QStringLiteral("Lydfilen \"%1\" kan ikke afspilles. Vælg en lydfil af typen \".wav\".").arg(ikkeLyd));
    EXPECT_EQ(AfspilLyd(QStringLiteral(KVIST_RESOURCES "/klokke.wav")), QString());
    SaetLydAfspiller(stedfortraeder);
}

// "Vis dagens aftaler ved start": on, the reminder program opens with today's entries (and only
// today's); off, it opens hidden until a reminder falls due.
TEST_F(PaamindelseslydTest, TodaysAppointmentsAreShownAtStartWhenAskedFor) {
    const auto post = [](double start, double slut, const char* tekst) {
        return SkrivKommatekst({QStringLiteral("0"), QString(), FloatToStr(start), FloatToStr(slut),
                                QString::fromUtf8(tekst), QString(), QStringLiteral("0")});
    };
    QStringList kalender;
    SaetKalenderposterPaaDag(kalender, qint64(kLydDag),
                             {post(lydKl(9), lydKl(10), "Møde hos revisor"), post(lydKl(14), lydKl(14.5), "Ring til banken")});
    SaetKalenderposterPaaDag(kalender, qint64(kLydDag) + 1, {post(lydKl(33), lydKl(34), "I morgen")});
    SkrivTekstfil(KalenderFil(), kalender);

    for (const bool vis : {true, false}) {
        RegIni().writeBool("Start", "AlarmVisDag", vis);
        TfrmKvAlarm v([] { return lydKl(7); });
        v.Start();
        EXPECT_EQ(v.isVisible(), vis);
        if (!vis) continue;
        EXPECT_EQ(v.lblInfo->text(), QStringLiteral("Dagens aftaler:"));
        ASSERT_EQ(v.lstPaamindelser->count(), 2);
        EXPECT_EQ(v.lstPaamindelser->item(0)->text(), QStringLiteral("9:00-10:00  Møde hos revisor"));
        EXPECT_EQ(v.lstPaamindelser->item(1)->text(), QStringLiteral("14:00-14:30  Ring til banken"));
    }

    // A day without entries, and a first start with no calendar file at all, show no window: the
    // program waits hidden until a reminder falls due.
    SkrivTekstfil(KalenderFil(), {});
    RegIni().writeBool("Start", "AlarmVisDag", true);
    TfrmKvAlarm tom([] { return lydKl(7); });
    tom.Start();
    EXPECT_FALSE(tom.isVisible());
    QFile::remove(KalenderFil());
    RegIni().writeBool("Start", "AlarmVisDag", true);
    TfrmKvAlarm foerste([] { return lydKl(7); });
    foerste.Start();
    EXPECT_FALSE(foerste.isVisible());
}

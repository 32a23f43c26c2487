#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

#include "cases_calendar/calendar_reminders.h"
#include "foundation/paths.h"
#include "cases_calendar/forms/frm_kvalarm.h"
#include "cases_calendar/reminder_program.h"
#include "common/fixture.h"
#include "common/qt_print.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "platform/reg_ini.h"

namespace {

constexpr double kPaamDag = 45700; // Wednesday 12 February 2025
double paamKl(double timer) {
    return kPaamDag + timer / 24.0;
}

class PaamindelsesprogramTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.pointSettingsAtDataFolder();
        m_dataFoer = kvist::globals().DataMappe;
        kvist::globals().DataMappe = env.dataFolder();
        m_starterFoer = kvist::SaetPaamindelsesStarter([this](const QString& program) {
            startet << program;
            return startKode;
        });
    }
    void TearDown() override {
        kvist::SaetPaamindelsesStarter(m_starterFoer);
        kvist::globals().DataMappe = m_dataFoer;
        kvist::setNowForTests(std::nullopt);
        kvist::FrigivRegIni();
    }
    // Writes reminders to "alarm.dat" as the main program does.
    static void gemPaamindelser(const std::vector<kvist::TPaamindelse>& ps) {
        kvist::RegIni().writeInteger("Kalender", "SletGlAlarm", qint64(kPaamDag));
        QStringList liste;
        for (const kvist::TPaamindelse& p : ps)
            EXPECT_TRUE(kvist::TilfoejAlarm(p.Tekst, p.Stempel, liste, p.Nr, p.Slut, p.Start, p.Tid, {}));
        kvist::setNowForTests(kPaamDag);
        kvist::GemAlarmer(liste);
        kvist::setNowForTests(std::nullopt);
    }
    static kvist::TPaamindelse paamindelse(const QString& tekst, double tid, double start, double slut) {
        kvist::TPaamindelse p;
        p.Nr = 7;
        p.Tekst = tekst;
        p.Stempel = QStringLiteral("45000,5");
        p.Tid = tid;
        p.Start = start;
        p.Slut = slut;
        return p;
    }
    QString autostart() const { return QString::fromUtf8(kvist::test::laesFil(kvist::PaamindelsesAutostartFil())); }

    kvist::test::TempEnvironment env;
    QStringList startet;
    int startKode = 0;

private:
    QString m_dataFoer;
    kvist::PaamindelsesStarter m_starterFoer;
};

// One request line on the socket and the answer line.
QByteArray spoergPaamindelser(const QByteArray& linje) {
    const kvist::TSokkelsti sti(kvist::PaamindelsesprogrammetsNavn());
    QLocalSocket s;
    s.connectToServer(sti.navn());
    if (!s.waitForConnected(2000)) return "ingen forbindelse";
    s.write(linje);
    s.waitForBytesWritten(1000);
    while (!s.canReadLine() && s.waitForReadyRead(5000)) {
    }
    return s.readLine().trimmed();
}

} // namespace

// A reminder is shown when its time has come and its entry still runs, or when its time came since
// the last look (an entry shorter than the gap between two looks).
TEST(PaamindelseForfaldenTest, DueWhenItsTimeHasComeAndTheEntryRuns) {
    struct Tilfaelde {
        const char* navn;
        double tid, slut, sidst, nu;
        bool forfalden;
    };
    const Tilfaelde tabel[] = {
        {"time not yet come", 10, 12, 9, 9.99, false},
        {"time just come", 10, 12, 9.9, 10, true},
        {"came earlier, entry still runs", 8, 12, 9.9, 10, true},
        {"entry ended before the look", 8, 9, 9.5, 10, false},
        {"entry ended, but time came since the last look", 9.8, 9.9, 9.5, 10, true},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        kvist::TPaamindelse p;
        p.Tid = paamKl(t.tid);
        p.Start = p.Tid;
        p.Slut = paamKl(t.slut);
        EXPECT_EQ(kvist::PaamindelseForfalden(p, paamKl(t.sidst), paamKl(t.nu)), t.forfalden);
    }
}

// The program reads the file the main program writes, texts with commas and quotes included, and
// leaves out a record it cannot read.
TEST_F(PaamindelsesprogramTest, ReadsTheReminderFileAsTheMainProgramWritesIt) {
    gemPaamindelser({paamindelse(QStringLiteral("Møde, \"Hansen\""), paamKl(9.5), paamKl(10), paamKl(11)),
                     paamindelse(QStringLiteral("Frokost"), paamKl(11.75), paamKl(12), paamKl(13))});
    QStringList linjer = kvist::IndlaesAlarmer();
    linjer << QStringLiteral("45701=\"7,ikke et tal,1,2,x,\"");
    const std::vector<kvist::TPaamindelse> ps = kvist::LaesPaamindelser(linjer);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0].Tekst, QStringLiteral("Møde, \"Hansen\""));
    EXPECT_EQ(ps[0].Nr, 7);
    EXPECT_EQ(ps[0].Stempel, QStringLiteral("45000,5"));
    EXPECT_EQ(kvist::FloatToStr(ps[0].Tid), kvist::FloatToStr(paamKl(9.5)));
    EXPECT_EQ(kvist::FloatToStr(ps[1].Slut), kvist::FloatToStr(paamKl(13)));
    EXPECT_EQ(kvist::PaamindelsesTekst(ps[1]), QStringLiteral("12-02-2025 12:00-13:00  Frokost"));
}

// The window shows each reminder once when it falls due, leaves out ended entries and those still
// to come, picks up a reminder added to the file, and OK empties and hides it.
TEST_F(PaamindelsesprogramTest, TheWindowShowsDueRemindersOnce) {
    gemPaamindelser({paamindelse(QStringLiteral("Forbi"), paamKl(7), paamKl(7.5), paamKl(8)),
                     paamindelse(QStringLiteral("Møde"), paamKl(9.5), paamKl(10), paamKl(11)),
                     paamindelse(QStringLiteral("Frokost"), paamKl(11.75), paamKl(12), paamKl(13))});
    double nu = paamKl(9.75);
    kvist::TfrmKvAlarm vindue([&nu] { return nu; });
    EXPECT_EQ(vindue.Genindlaes(), 3);
    ASSERT_TRUE(vindue.isVisible());
    ASSERT_EQ(vindue.lstPaamindelser->count(), 1);
    EXPECT_TRUE(vindue.lstPaamindelser->item(0)->text().endsWith(QStringLiteral("Møde")));

    nu = paamKl(11.8);
    vindue.Tjek();
    vindue.Genindlaes();
    ASSERT_EQ(vindue.lstPaamindelser->count(), 2);
    EXPECT_TRUE(vindue.lstPaamindelser->item(1)->text().endsWith(QStringLiteral("Frokost")));

    QTest::mouseClick(vindue.btnOK, Qt::LeftButton);
    EXPECT_FALSE(vindue.isVisible());
    EXPECT_EQ(vindue.lstPaamindelser->count(), 0);

    // A reminder added to the file shows at the next reading; those shown before do not come back.
    gemPaamindelser({paamindelse(QStringLiteral("Møde"), paamKl(9.5), paamKl(10), paamKl(11)),
                     paamindelse(QStringLiteral("Frokost"), paamKl(11.75), paamKl(12), paamKl(13)),
                     paamindelse(QStringLiteral("Ring til banken"), paamKl(11.7), paamKl(11.9), paamKl(12.5))});
    EXPECT_EQ(vindue.Genindlaes(), 3);
    ASSERT_TRUE(vindue.isVisible());
    ASSERT_EQ(vindue.lstPaamindelser->count(), 1);
    EXPECT_TRUE(vindue.lstPaamindelser->item(0)->text().endsWith(QStringLiteral("Ring til banken")));
}

// The socket: each request gets its answer; a second program on the name is refused while the first
// answers, and a name left by a program that died is taken over.
TEST_F(PaamindelsesprogramTest, TheListenerAnswersEachRequest) {
    const QString navn = kvist::PaamindelsesprogrammetsNavn();
    {
        QFile rest(navn);
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly)); // what a killed program may leave
    }
    kvist::TPaamindelsesLytter lytter;
    int genindlaest = 0;
    bool lukket = false;
    lytter.Genindlaes = [&] { return QByteArrayLiteral("ok ") + QByteArray::number(++genindlaest); };
    lytter.Luk = [&] { lukket = true; };
    ASSERT_TRUE(lytter.Lyt(navn));

    QByteArray svar1, svar2, svar3, svar4;
    bool andenLytter = true;
    std::unique_ptr<QThread> klient(QThread::create([&] {
        svar1 = spoergPaamindelser("genindlaes\n");
        svar2 = spoergPaamindelser("genindlaes\n");
        svar3 = spoergPaamindelser("hvad\n");
        kvist::TPaamindelsesLytter anden;
        andenLytter = anden.Lyt(kvist::PaamindelsesprogrammetsNavn());
        svar4 = spoergPaamindelser("luk\n");
    }));
    klient->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return klient->isFinished(); }, 20000));
    klient->wait();
    EXPECT_EQ(svar1, "ok 1");
    EXPECT_EQ(svar2, "ok 2");
    EXPECT_EQ(svar3, "?");
    EXPECT_FALSE(andenLytter);
    EXPECT_EQ(svar4, "ok");
    EXPECT_TRUE(lukket);
}

// A runtime folder longer than a socket's address holds: the reminder program still listens in it and
// answers. A name it cannot listen on is said in Danish (and the program then ends with an error),
// where another program answering is no fault.
TEST_F(PaamindelsesprogramTest, TheListenerTakesALongFolderAndSaysWhenItCannot) {
    QString lang = env.root() + QStringLiteral("run");
    while (QFile::encodeName(lang).size() < 130)
        lang += QStringLiteral("/en-lang-koerselsmappe");
    ASSERT_TRUE(QDir().mkpath(lang));
    ASSERT_TRUE(QFile::setPermissions(lang, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lang));
    ASSERT_TRUE(kvist::PaamindelsesprogrammetsNavn().startsWith(lang));
    kvist::TPaamindelsesLytter lytter;
    lytter.Genindlaes = [] { return QByteArrayLiteral("ok 1"); };
    ASSERT_TRUE(lytter.Lyt(kvist::PaamindelsesprogrammetsNavn())) << lytter.Fejl().toStdString();
    EXPECT_EQ(lytter.Fejl(), QString());
    EXPECT_TRUE(QFileInfo::exists(kvist::PaamindelsesprogrammetsNavn()));
    QByteArray svar;
    bool andenLytter = true;
    QString andensFejl = QStringLiteral("ikke sat");
    std::unique_ptr<QThread> klient(QThread::create([&] {
        svar = spoergPaamindelser("genindlaes\n");
        kvist::TPaamindelsesLytter anden;
        andenLytter = anden.Lyt(kvist::PaamindelsesprogrammetsNavn());
        andensFejl = anden.Fejl();
    }));
    klient->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return klient->isFinished(); }, 20000));
    klient->wait();
    EXPECT_EQ(svar, "ok 1");
    EXPECT_FALSE(andenLytter);
    EXPECT_EQ(andensFejl, QString());

    for (const QString& navn : {QString(), env.root() + QStringLiteral("findes-ikke/") + QString(120, u'x') + "/k"}) {
        kvist::TPaamindelsesLytter ingen;
        EXPECT_FALSE(ingen.Lyt(navn));
        EXPECT_TRUE(ingen.Fejl().startsWith(
            QStringLiteral("Påmindelsesprogrammet kan ikke modtage besked fra Kvistborg, fordi den lokale sokkel ikke "
                           "kan oprettes: ")))
            << ingen.Fejl().toStdString();
    }
}

// The reminder program itself: started once per user, it reads the file when asked, answering with
// the number of reminders read, and ends when asked.
TEST_F(PaamindelsesprogramTest, TheReminderProgramRunsOnceReloadsAndEnds) {
    const QString program = QFileInfo(QStringLiteral(KVIST_BINARY)).dir().filePath(QStringLiteral("KvistAlarm"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    gemPaamindelser({paamindelse(QStringLiteral("Møde"), paamKl(9.5), paamKl(10), paamKl(11))});
    QProcess foerste;
    foerste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    foerste.start(program, {});
    ASSERT_TRUE(foerste.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([] { return kvist::GenindlaesPaamindelser(); }, 20000));

    QProcess anden;
    anden.start(program, {});
    ASSERT_TRUE(anden.waitForFinished(20000));
    EXPECT_EQ(anden.exitCode(), 0);
    EXPECT_EQ(foerste.state(), QProcess::Running);

    EXPECT_EQ(spoergPaamindelser("genindlaes\n"), "ok 1");
    gemPaamindelser({paamindelse(QStringLiteral("Møde"), paamKl(9.5), paamKl(10), paamKl(11)),
                     paamindelse(QStringLiteral("Frokost"), paamKl(11.75), paamKl(12), paamKl(13))});
    EXPECT_EQ(spoergPaamindelser("genindlaes\n"), "ok 2");
    EXPECT_EQ(spoergPaamindelser("luk\n"), "ok");
    ASSERT_TRUE(foerste.waitForFinished(20000));
    EXPECT_EQ(foerste.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(foerste.exitCode(), 0);
    EXPECT_FALSE(kvist::GenindlaesPaamindelser());
}

// Starting: a missing program is told with where to install it, another failure with its number,
// and a start that works says nothing.
TEST_F(PaamindelsesprogramTest, StartTellsWhyTheProgramDidNotStart) {
    struct Tilfaelde {
        int kode;
        QString besked, titel;
    };
    const Tilfaelde tabel[] = {
        {0, {}, {}},
        {ENOENT,
         QStringLiteral("Påmindelser er slået til i kalenderen, men Kvistborg kan ikke finde påmindelsesprogrammet.\n\n"
                        "Du skal installere Påmindelsesprogrammet fra din CD'rom eller fra Hallund's Software's "
                        "hjemmeside i den mappe, hvor Kvistborg er installeret."),
         QStringLiteral("Information")},
        {EACCES, QStringLiteral("Kvistborg kunne ikke starte Påmindelsesprogrammet (fejl-ID: %1)").arg(EACCES),
         QStringLiteral("Fejl")},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.kode);
        startet.clear();
        startKode = t.kode;
        kvist::ScriptetSvarer svarer;
        EXPECT_EQ(kvist::StartPaamindelsesprogram(svarer), t.kode);
        EXPECT_EQ(startet, QStringList{kvist::PaamindelsesprogrammetsFil()});
        if (t.besked.isEmpty()) {
            EXPECT_TRUE(svarer.spurgt().empty());
        } else {
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            EXPECT_EQ(svarer.spurgt()[0].tekst, t.besked);
            EXPECT_EQ(svarer.spurgt()[0].titel, t.titel);
        }
    }
    // The real start: a file that is not there, and one that is not a program.
    EXPECT_EQ(kvist::StartProgramAdskilt(env.root() + QStringLiteral("findes-ikke")), ENOENT);
    EXPECT_EQ(kvist::StartProgramAdskilt(env.writeFile(QStringLiteral("tekst.txt"), "x")), EACCES);
}

// At the first showing of the main window: "with the main program" starts the program, no stored
// choice stores "with the desktop session", writes the autostart entry and starts it; the other
// choices start nothing. Switching the choice in the settings follows the same rules.
TEST_F(PaamindelsesprogramTest, StartsByTheSettingAndKeepsTheAutostartEntry) {
    struct Tilfaelde {
        int gemt;
        int starter;
        bool autostart;
        qint64 gemtBagefter;
    };
    const Tilfaelde tabel[] = {{0, 0, false, 0}, {1, 1, false, 1}, {2, 0, false, 2}, {-1, 1, true, 2}};
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.gemt);
        startet.clear();
        QFile::remove(kvist::PaamindelsesAutostartFil());
        kvist::TRegIni& reg = kvist::RegIni();
        if (t.gemt < 0)
            reg.deleteValue("Start", "AlarmStart");
        else
            reg.writeInteger("Start", "AlarmStart", t.gemt);
        kvist::ScriptetSvarer svarer;
        kvist::StartPaamindelser(reg, svarer);
        EXPECT_EQ(startet.size(), t.starter);
        EXPECT_EQ(QFileInfo::exists(kvist::PaamindelsesAutostartFil()), t.autostart);
        EXPECT_EQ(reg.readInteger("Start", "AlarmStart", -1), t.gemtBagefter);
        EXPECT_TRUE(svarer.spurgt().empty());
    }
    const QString exec = QStringLiteral("Exec=\"") + kvist::PaamindelsesprogrammetsFil() + QStringLiteral("\"\n");
    EXPECT_TRUE(autostart().contains(exec)) << autostart().toStdString();

    struct Skift {
        int gammel, ny;
        int starter;
        bool autostart;
    };
    const Skift skift[] = {{0, 1, 1, false}, {0, 2, 1, true}, {2, 0, 0, false},
                           {2, 1, 1, false}, {1, 0, 0, false}, {1, 2, 1, true}};
    for (const Skift& s : skift) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(s.gammel).arg(s.ny).toStdString());
        startet.clear();
        kvist::ScriptetSvarer svarer;
        if (s.gammel == 2)
            kvist::SaetPaamindelserAutostart(true, svarer);
        else
            QFile::remove(kvist::PaamindelsesAutostartFil());
        startet.clear();
        kvist::SkiftPaamindelsesValg(s.gammel, s.ny, svarer);
        EXPECT_EQ(startet.size(), s.starter);
        EXPECT_EQ(QFileInfo::exists(kvist::PaamindelsesAutostartFil()), s.autostart);
    }
}

// The entry's Exec value keeps a path with blanks, quotes, dollars, backslashes and percent signs one
// argument, as the desktop entry's quoting and escapes ask.
TEST_F(PaamindelsesprogramTest, TheAutostartEntryQuotesThePath) {
    const struct {
        const char* sti;
        const char* exec;
    } tabel[] = {
        {"/opt/kvist/KvistAlarm", R"(Exec="/opt/kvist/KvistAlarm")"},
        {"/home/a b/KvistAlarm", R"(Exec="/home/a b/KvistAlarm")"},
        {"/x/\"q\"/$HOME/`id`/KvistAlarm", R"(Exec="/x/\\"q\\"/\\$HOME/\\`id\\`/KvistAlarm")"},
        {"/x/a\\b/100%/KvistAlarm", R"(Exec="/x/a\\\\b/100%%/KvistAlarm")"},
    };
    for (const auto& t : tabel) {
        SCOPED_TRACE(t.sti);
        const QString indhold = QString::fromUtf8(kvist::PaamindelsesAutostartIndhold(QString::fromUtf8(t.sti)));
        EXPECT_TRUE(indhold.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
        EXPECT_TRUE(indhold.split(u'\n').contains(QString::fromUtf8(t.exec))) << indhold.toStdString();
    }
}

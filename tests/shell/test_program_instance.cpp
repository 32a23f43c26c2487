#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The real program, started twice by the same user: the second start hands the running copy the
// restore request and ends at once without a window; the first keeps running, and closing it
// ends it cleanly.
// The runtime folder is one of 115 characters or more, longer than a socket's address holds.
TEST(ProgramInstanceTest, SecondStartRestoresTheFirstAndEnds) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QString runtime = home.filePath("run");
    while (runtime.size() < 115)
        runtime += "/koersel";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "kvist.instans.info=true");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(KVIST_BINARY, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(runtime + "/Kvistborg.instans") && t.elapsed() < 20000)
        QTest::qWait(20);
    ASSERT_TRUE(QFile::exists(runtime + "/Kvistborg.instans"));

    QProcess second;
    second.setProcessEnvironment(env);
    t.restart();
    second.start(KVIST_BINARY, {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("sent the restore request"));

    QByteArray log;
    t.restart();
    while (!log.contains("restore request received") && t.elapsed() < 20000) {
        first.waitForReadyRead(200);
        log += first.readAllStandardError();
    }
    EXPECT_TRUE(log.contains("restore request received")) << log.constData();
    EXPECT_EQ(first.state(), QProcess::Running);

    // Asked to stop from outside, the first closes its window the ordinary way and exits with 0.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    QFile ini(home.filePath(".config/Hallund's Software/KvistPro.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    EXPECT_TRUE(settings.contains("WindowState=0")) << settings.constData();
    EXPECT_TRUE(settings.contains("Datamappe=" + home.filePath(".local/share/Kvistborg").toUtf8()))
        << settings.constData();
}

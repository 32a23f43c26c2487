#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <pwd.h>
#include <unistd.h>

#include "cases_calendar/calendar_reminders.h"
#include "shell/single_instance.h"

using kvist::EnInstans;

namespace {

// Runs the event loop until the condition holds or five seconds pass.
template <typename F> bool waitFor(F condition) {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < 5000)
        QTest::qWait(10);
    return condition();
}

} // namespace

// The first copy listens; a second copy is told another runs, and the first gets the request.
TEST(SingleInstanceTest, SecondCopySendsTheRestoreRequest) {
    QTemporaryDir dir;
    const QString name = dir.filePath("kvist.instans");
    EnInstans first(name);
    ASSERT_TRUE(first.TjekEnInstans());
    QSignalSpy restored(&first, &EnInstans::gendanAnmodet);

    // The second copy blocks until the first hangs up, so it runs on a thread of its own while the
    // first's event loop turns here.
    std::atomic<bool> done = false;
    std::atomic<bool> secondGoesOn = true;
    std::thread second([&] {
        EnInstans copy(name);
        secondGoesOn = copy.TjekEnInstans();
        done = true;
    });
    EXPECT_TRUE(waitFor([&] { return restored.count() == 1 && done; }));
    second.join();
    EXPECT_FALSE(secondGoesOn);
}

// A socket file left behind by a copy that crashed does not stop the next start: it listens there.
TEST(SingleInstanceTest, StaleSocketIsTakenOver) {
    QTemporaryDir dir;
    const QString name = dir.filePath("kvist.instans");
    {
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EnInstans first(name);
    EXPECT_TRUE(first.TjekEnInstans());
    EXPECT_EQ(first.fejl(), QString());
    QLocalSocket socket;
    socket.connectToServer(first.sokkelnavn());
    EXPECT_TRUE(socket.waitForConnected(1000));
}

// A folder whose path is too long for a socket's address (a long runtime folder) still gives one
// running copy: the second finds the first, and the socket lies in that folder. A folder that
// cannot be had is said in Danish, and the copy goes on.
TEST(SingleInstanceTest, ALongFolderStillGivesOneCopy) {
    QTemporaryDir dir;
    QString lang = dir.path();
    while (QFile::encodeName(lang).size() < 130)
        lang += QStringLiteral("/en-lang-mappe-til-koerselsfiler");
    ASSERT_TRUE(QDir().mkpath(lang));
    ASSERT_TRUE(QFile::setPermissions(lang, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString name = lang + QStringLiteral("/Kvistborg.instans");
    EnInstans first(name);
    ASSERT_TRUE(first.TjekEnInstans());
    EXPECT_EQ(first.fejl(), QString());
    EXPECT_TRUE(QFileInfo(name).exists());
    QSignalSpy restored(&first, &EnInstans::gendanAnmodet);
    std::atomic<bool> done = false;
    std::atomic<bool> secondGoesOn = true;
    std::thread second([&] {
        EnInstans copy(name);
        secondGoesOn = copy.TjekEnInstans();
        done = true;
    });
    EXPECT_TRUE(waitFor([&] { return restored.count() == 1 && done; }));
    second.join();
    EXPECT_FALSE(secondGoesOn);

    EnInstans ingen(dir.filePath(QStringLiteral("findes-ikke/") + QString(120, u'x') + QStringLiteral("/k.instans")));
    EXPECT_TRUE(ingen.TjekEnInstans());
    EXPECT_TRUE(ingen.fejl().startsWith(QStringLiteral("Kvistborg kan ikke holde øje med, om programmet allerede kører")))
        << ingen.fejl().toStdString();
    EXPECT_EQ(ingen.sokkelnavn(), QString());
}

// Anything but the fixed request is dropped without restoring the window.
TEST(SingleInstanceTest, OtherRequestsAreIgnored) {
    QTemporaryDir dir;
    const QString name = dir.filePath("kvist.instans");
    EnInstans first(name);
    ASSERT_TRUE(first.TjekEnInstans());
    QSignalSpy restored(&first, &EnInstans::gendanAnmodet);
    for (const QByteArray& request :
         {QByteArray("HELLO\n"), EnInstans::gendanAnmodning() + "x", QByteArray("KVISTBORG")}) {
        QLocalSocket socket;
        socket.connectToServer(first.sokkelnavn());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(request);
        socket.flush();
        QTest::qWait(100);
        socket.abort();
    }
    QTest::qWait(100);
    EXPECT_EQ(restored.count(), 0);
}

// Without a usable runtime folder neither socket lies in the shared temporary folder, where another
// user could answer in the program's place: both go into a folder of the user's own, closed to others.
TEST(SingleInstanceTest, NoSocketInTheSharedTemporaryFolder) {
    QTemporaryDir dir;
    const QByteArray runtimeFoer = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpFoer = qgetenv("TMPDIR");
    const bool runtimeSat = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const bool tmpSat = qEnvironmentVariableIsSet("TMPDIR");
    // No runtime folder, and the name Qt falls back to in the temporary folder taken by something
    // else (here a file; another user's folder does the same): Qt gives no runtime folder at all.
    const QString aaben = dir.filePath("ingen-mappe");
    {
        QFile fil(aaben);
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        const struct passwd* pw = ::getpwuid(::geteuid());
        ASSERT_NE(pw, nullptr);
        QFile optaget(dir.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(pw->pw_name)));
        ASSERT_TRUE(optaget.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(aaben));
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString instans = EnInstans::standardNavn();
    const QString paamindelser = kvist::PaamindelsesprogrammetsNavn();
    runtimeSat ? qputenv("XDG_RUNTIME_DIR", runtimeFoer) : qunsetenv("XDG_RUNTIME_DIR");
    tmpSat ? qputenv("TMPDIR", tmpFoer) : qunsetenv("TMPDIR");
    for (const QString& navn : {instans, paamindelser}) {
        SCOPED_TRACE(navn.toStdString());
        ASSERT_FALSE(navn.isEmpty());
        const QFileInfo mappe(QFileInfo(navn).absolutePath());
        EXPECT_NE(mappe.absoluteFilePath(), QDir(dir.path()).absolutePath());
        EXPECT_NE(mappe.absoluteFilePath(), QDir(aaben).absolutePath());
        EXPECT_EQ(mappe.ownerId(), ::geteuid());
        EXPECT_FALSE(mappe.isSymLink());
        EXPECT_EQ(mappe.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                         QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup),
                  QFile::Permissions());
    }
}

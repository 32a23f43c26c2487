#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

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

// A socket file left behind by a copy that crashed does not stop the next start.
TEST(SingleInstanceTest, StaleSocketIsTakenOver) {
    QTemporaryDir dir;
    const QString name = dir.filePath("kvist.instans");
    {
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    EnInstans first(name);
    EXPECT_TRUE(first.TjekEnInstans());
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
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(request);
        socket.flush();
        QTest::qWait(100);
        socket.abort();
    }
    QTest::qWait(100);
    EXPECT_EQ(restored.count(), 0);
}

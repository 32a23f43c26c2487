// The helper that kills a step right before each of its calls changing a folder: it counts exactly
// those calls (reads, and writes outside the folder, do not count; a thread's calls do), a kill
// at call n leaves the calls before it done and call n undone, and a program the step starts
// writes what it writes without being counted.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <map>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "common/fixture.h"
#include "common/kill_at_call.h"

namespace kvist {
namespace {

using KaldFiler = std::map<QString, QByteArray>;

class DraebVedKaldTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString mappe, uden;

    void SetUp() override {
        mappe = env.root() + QStringLiteral("mappe/");
        uden = env.root() + QStringLiteral("uden/");
        ASSERT_TRUE(QDir().mkpath(uden));
        nulstil();
    }

    // The folder as the step finds it: one file it reads.
    void nulstil() {
        ASSERT_TRUE(QDir(mappe).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(mappe));
        env.writeFile(QStringLiteral("mappe/a"), "læses");
    }

    // Every file and folder below the folder, a folder as "<name>/".
    KaldFiler indhold() const {
        KaldFiler ud;
        for (const QFileInfo& i : QDir(mappe).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            ud[i.fileName() + (i.isDir() ? QStringLiteral("/") : QString())] = i.isDir() ? QByteArray() : test::laesFil(i.filePath());
        return ud;
    }

    static bool skrivFil(const QString& sti, const char* bytes) {
        const int fd = ::open(QFile::encodeName(sti).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const bool ok = ::write(fd, bytes, std::strlen(bytes)) == ssize_t(std::strlen(bytes));
        return ::close(fd) == 0 && ok;
    }

    static QByteArray sti(const QString& s) { return QFile::encodeName(s); }
};

TEST_F(DraebVedKaldTest, CountsTheCallsThatChangeTheFolderAndKillsRightBeforeEach) {
    // The calls that count, in order: 0 open b, 1 write b, 2 open c and 3 write c (in a thread),
    // 4 rename b to d, 5 make folder e, 6 remove c.
    const auto trin = [&] {
        bool ok = test::laesFil(mappe + QStringLiteral("a")) == "læses";
        ok = skrivFil(uden + QStringLiteral("x"), "udenfor") && ok;
        ok = skrivFil(mappe + QStringLiteral("b"), "1") && ok;
        std::thread traad([&] { ok = skrivFil(mappe + QStringLiteral("c"), "2") && ok; });
        traad.join();
        ok = ::rename(sti(mappe + QStringLiteral("b")).constData(), sti(mappe + QStringLiteral("d")).constData()) == 0 && ok;
        ok = ::mkdir(sti(mappe + QStringLiteral("e")).constData(), 0755) == 0 && ok;
        ok = ::unlink(sti(mappe + QStringLiteral("c")).constData()) == 0 && ok;
        return QByteArray(ok ? "1" : "0");
    };
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(mappe, -1, trin);
    EXPECT_TRUE(hel.afsluttet);
    EXPECT_FALSE(hel.draebt);
    EXPECT_EQ(hel.svar, "1");
    EXPECT_EQ(hel.kald, 7);
    EXPECT_EQ(indhold(), (KaldFiler{{"a", "læses"}, {"d", "1"}, {"e/", ""}}));
    EXPECT_EQ(test::laesFil(uden + QStringLiteral("x")), "udenfor");

    const KaldFiler efterKald[] = {
        {{"a", "læses"}},
        {{"a", "læses"}, {"b", ""}},
        {{"a", "læses"}, {"b", "1"}},
        {{"a", "læses"}, {"b", "1"}, {"c", ""}},
        {{"a", "læses"}, {"b", "1"}, {"c", "2"}},
        {{"a", "læses"}, {"d", "1"}, {"c", "2"}},
        {{"a", "læses"}, {"d", "1"}, {"c", "2"}, {"e/", ""}},
    };
    for (int ved = 0; ved < 7; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved));
        nulstil();
        const test::DraebUdfald u = test::KoerOgDraebVedKald(mappe, ved, trin);
        EXPECT_TRUE(u.draebt);
        EXPECT_FALSE(u.afsluttet);
        EXPECT_EQ(u.kald, ved);
        EXPECT_EQ(indhold(), efterKald[ved]);
    }
}

TEST_F(DraebVedKaldTest, AProgramTheStepStartsWritesWithoutBeingCounted) {
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(mappe, -1, [&] {
        const pid_t barn = ::fork();
        if (barn == 0) ::_exit(skrivFil(mappe + QStringLiteral("fra-program"), "p") ? 0 : 1);
        int status = 0;
        const bool ok = barn > 0 && ::waitpid(barn, &status, 0) == barn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return QByteArray(ok && skrivFil(mappe + QStringLiteral("b"), "1") ? "1" : "0");
    });
    EXPECT_TRUE(hel.afsluttet);
    EXPECT_EQ(hel.svar, "1");
    EXPECT_EQ(hel.kald, 2); // the step's own open and write of b
    EXPECT_EQ(indhold(), (KaldFiler{{"a", "læses"}, {"b", "1"}, {"fra-program", "p"}}));
}

} // namespace
} // namespace kvist

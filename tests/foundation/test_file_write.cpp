#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "common/unprivileged.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"

using namespace kvist;

// Small and big files are replaced whole (a big one is let go of after the rename, off the
// writer's way); another name of the old file and a reader of it still have the old contents.
TEST(AtomicWriteTest, ReplacesWholeFile) {
    for (const qsizetype stoerrelse : {qsizetype(12), qsizetype(6) << 20}) {
        SCOPED_TRACE(stoerrelse);
        test::TempEnvironment env;
        const QByteArray gammel(stoerrelse, 'g');
        const QString path = env.writeFile("a.dat", gammel);
        writeFileAtomic(path, "new");
        EXPECT_EQ(env.readFile("a.dat"), QByteArray("new"));

        env.writeFile("a.dat", gammel);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(env.root() + "b.dat").constData()), 0);
        QFile laeser(path);
        ASSERT_TRUE(laeser.open(QIODevice::ReadOnly));
        writeFileAtomic(path, "newer");
        EXPECT_EQ(env.readFile("a.dat"), QByteArray("newer"));
        EXPECT_EQ(env.readFile("b.dat"), gammel);
        EXPECT_EQ(laeser.readAll(), gammel);
        EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), (QStringList{"a.dat", "b.dat"}));
    }
}

TEST(AtomicWriteTest, InterruptedBeforeRenameKeepsOldFile) {
    test::TempEnvironment env;
    const QString path = env.writeFile("a.dat", "old contents");
    setAtomicWriteFailBeforeCommitForTests(true);
    EXPECT_THROW(writeFileAtomic(path, "new contents that never land"), FileError);
    setAtomicWriteFailBeforeCommitForTests(false);
    EXPECT_EQ(env.readFile("a.dat"), QByteArray("old contents"));
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), QStringList{"a.dat"}); // no temporary left
}

TEST(AtomicWriteTest, UnwritableFolderThrowsDanishError) {
    test::TempEnvironment env;
    try {
        writeFileAtomic(env.root() + "mangler/a.dat", "x");
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith("Filen "));
    }
}

// A disk that fills up in the middle of a write: in a child process the file size is capped
// (RLIMIT_FSIZE, SIGXFSZ ignored), so writes past the cap fail with EFBIG. A buffered save file
// would still rename its short temporary file over the old one.
TEST(AtomicWriteTest, DiskFullMidWriteKeepsOldFileAndRaises) {
    // Smaller than the save file's buffer and larger than it: the buffered write fails only in the
    // flush inside commit(), the larger one already in write().
    struct Tilfaelde {
        rlim_t graense;
        qsizetype stoerrelse;
    };
    for (const Tilfaelde t : {Tilfaelde{0, 100}, Tilfaelde{4096, 8192}, Tilfaelde{4096, 256 * 1024}}) {
        SCOPED_TRACE(testing::Message() << t.graense << " / " << t.stoerrelse);
        test::TempEnvironment env;
        const QString path = env.writeFile("a.dat", "old contents");
        int roer[2];
        ASSERT_EQ(::pipe(roer), 0);
        test::NurEnTraadFoerFork();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(roer[0]);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{t.graense, t.graense};
            ::setrlimit(RLIMIT_FSIZE, &r);
            int kode = 1;
            try {
                writeFileAtomic(path, QByteArray(t.stoerrelse, 'x'));
            } catch (const FileError& e) {
                const QByteArray m = e.message().toUtf8();
                kode = ::write(roer[1], m.constData(), size_t(m.size())) == m.size() ? 0 : 2;
            }
            ::_exit(kode);
        }
        ::close(roer[1]);
        QByteArray besked;
        char buf[512];
        for (ssize_t n; (n = ::read(roer[0], buf, sizeof buf)) > 0;)
            besked.append(buf, qsizetype(n));
        ::close(roer[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "no FileError was raised";
        EXPECT_EQ(besked.toStdString(),
                  ("Filen " + path + " kan ikke skrives: filen bliver større, end systemet tillader.")
                      .toStdString());
        EXPECT_EQ(env.readFile("a.dat"), QByteArray("old contents"));
        EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), QStringList{"a.dat"}); // no temporary left
    }
}

namespace {

// The sanitizers' runtime as this process has it loaded: a preloaded library must come after it.
QString sanitizerRuntime() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return QString();
    for (const QByteArray& linje : maps.readAll().split('\n')) {
        const qsizetype i = linje.indexOf('/');
        if (i >= 0 && linje.contains("/libasan.so")) return QString::fromLocal8Bit(linje.mid(i));
    }
    return QString();
}

} // namespace

// A drive that reports a fault only when asked to sync (a full disk on a network drive): the
// writer runs in a helper program with a library preloaded whose fsync fails for the temporary
// file, or for the folder after the rename. Either way the write is reported as failed; only a
// failed sync of the folder leaves the new contents in place.
TEST(AtomicWriteTest, FailedSyncIsReported) {
    struct Tilfaelde {
        const char* fejl; // which sync fails; nullptr: none
        QByteArray efter; // the file afterwards
    };
    for (const Tilfaelde& t : {Tilfaelde{"fil", "old contents"}, Tilfaelde{"mappe", "new contents"},
                              Tilfaelde{nullptr, "new contents"}}) {
        SCOPED_TRACE(t.fejl ? t.fejl : "ingen");
        test::TempEnvironment env;
        const QString path = env.writeFile("a.dat", "old contents");
        QProcessEnvironment miljoe = QProcessEnvironment::systemEnvironment();
        const QString asan = sanitizerRuntime();
        miljoe.insert(QStringLiteral("LD_PRELOAD"),
                      (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral(KVIST_FSYNC_FEJL));
        miljoe.insert(QStringLiteral("KVIST_FSYNC_MAPPE"), QFileInfo(env.root()).canonicalFilePath());
        if (t.fejl) miljoe.insert(QStringLiteral("KVIST_FSYNC_FEJL"), QString::fromLatin1(t.fejl));
        QProcess p;
        p.setProcessEnvironment(miljoe);
        p.start(QStringLiteral(KVIST_SKRIV_FIL), {path, QStringLiteral("new contents")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString ud = QString::fromUtf8(p.readAllStandardOutput());
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        if (t.fejl) {
            EXPECT_EQ(p.exitCode(), 1) << "a failed sync was reported as written";
            EXPECT_EQ(ud.toStdString(),
                      ("Filen " + path + " kan ikke skrives: der er ikke mere plads på disken.").toStdString());
        } else {
            EXPECT_EQ(p.exitCode(), 0) << ud.toStdString() << p.readAllStandardError().toStdString();
        }
        EXPECT_EQ(env.readFile("a.dat"), t.efter);
        EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), QStringList{"a.dat"}); // no temporary left
    }
}

// What a file keeps of the old one: its rights; a new file gets the usual ones.
TEST(AtomicWriteTest, KeepsRightsOfTheFileItReplaces) {
    test::TempEnvironment env;
    const QString path = env.writeFile("a.dat", "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
    writeFileAtomic(path, "new");
    // Owner, group and others (the "user" bits of Qt depend on who runs the test).
    EXPECT_EQ(QFileInfo(path).permissions().toInt() & 0x7077,
              (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup).toInt());
    const QString ny = env.root() + "b.dat";
    writeFileAtomic(ny, "x");
    EXPECT_TRUE(QFileInfo(ny).permissions() & QFileDevice::ReadOwner);
    EXPECT_EQ(env.readFile("b.dat"), QByteArray("x"));
}

TEST(AtomicWriteTest, MappeErSkrivbarLeavesNothing) {
    test::TempEnvironment env;
    EXPECT_TRUE(MappeErSkrivbar(env.dataFolder()));
    EXPECT_FALSE(QFileInfo::exists(env.dataFolder() + "Test.txt"));
    EXPECT_FALSE(MappeErSkrivbar(""));
    EXPECT_FALSE(MappeErSkrivbar(env.root() + "mangler/"));
    QFile::setPermissions(env.dataFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const std::optional<bool> skrivbar =
        test::SomAlmindeligBrugerJaNej(env.root(), [&] { return MappeErSkrivbar(env.dataFolder()); });
    ASSERT_TRUE(skrivbar.has_value());
    EXPECT_FALSE(*skrivbar);
    QFile::setPermissions(env.dataFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(CodepageTest, Windows1252RoundTrip) {
    const QString text = QStringLiteral("Æble ø å € – ” ü");
    const QByteArray bytes = toAnsi(text);
    EXPECT_EQ(bytes.size(), text.size());                                           // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(bytes[toAnsi("Æble ø å ").size()]), 0x80); // €
    EXPECT_EQ(fromAnsi(bytes), text);
}

// Every byte reads as a character that is written as that byte again; a character outside the
// code page is written as '?' (one for a character of two units), never as a control character,
// which the readers of comma text take for a blank between fields.
TEST(CodepageTest, EveryByteRoundTripsAndOtherCharactersAreQuestionMarks) {
    for (int b = 1; b < 256; ++b) {
        const QByteArray en(1, char(b));
        EXPECT_EQ(toAnsi(fromAnsi(en)), en) << b;
    }
    EXPECT_EQ(toAnsi(QStringLiteral("a\u2264b\u6F22\U0001F600c\u200Bd\u0080")), QByteArray("a?b??c?d?"));
}

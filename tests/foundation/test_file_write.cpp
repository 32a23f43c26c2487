#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/fixture.h"
#include "common/full_disk.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"

using namespace kvist;

TEST(AtomicWriteTest, ReplacesWholeFile) {
    test::TempEnvironment env;
    const QString path = env.writeFile("a.dat", "old contents");
    writeFileAtomic(path, "new");
    EXPECT_EQ(env.readFile("a.dat"), QByteArray("new"));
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

TEST(CodepageTest, Windows1252RoundTrip) {
    const QString text = QStringLiteral("Æble ø å € – ” ü");
    const QByteArray bytes = toAnsi(text);
    EXPECT_EQ(bytes.size(), text.size());                                           // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(bytes[toAnsi("Æble ø å ").size()]), 0x80); // €
    EXPECT_EQ(fromAnsi(bytes), text);
}

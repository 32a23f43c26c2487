/*
 * Exercises file locks and the log against real files in temporary folders, with child processes
 * as the other party to a lock. DataFolder redirects the global data folder, so that what a failed
 * folder check logs can be read back with logLines(). LockHolder keeps a lock in another process
 * while a test asks for it here, and tryLockInChild asks the reverse: whether a child gets past a
 * lock held here. Both flock and POSIX record locks are tried, since on a local Linux file system
 * neither kind notices the other. The data folder, the working folder and the test clock are
 * shared by the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <sys/stat.h>

#include "common/fixture.h"
#include "common/unprivileged.h"
#include "foundation/codepage.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/log.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"

using namespace kvist;

namespace {

// Points the program's data folder at a temporary folder for one test.
class DataFolder {
public:
    DataFolder() : m_old(globals().DataMappe) { globals().DataMappe = env.dataFolder(); }
    // The body runs before the members are destroyed, so the global path is put back while env
    // still exists.
    ~DataFolder() { globals().DataMappe = m_old; }
    test::TempEnvironment env;
    QString logPath() const { return env.dataFolder() + "Brugerdata/Kvist.log"; }
    // Gives an empty list both for a missing log and for an empty one, so isEmpty() means that
    // nothing was logged.
    QStringList logLines() const {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = fromAnsi(f.readAll()).split("\r\n");
        // Each line ends in CR LF, so "a\r\nb\r\n" splits into "a", "b" and an empty piece, which
        // is dropped here.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

private:
    QString m_old;
};

// Another process that holds a lock on a file until it is killed. The child prints "ok" once it
// holds the lock.
class LockHolder {
public:
    LockHolder(const QString& program, const QStringList& args) {
        // Error output goes into the same buffer, so output() can tell why a child never got its
        // lock.
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        m_proc.start(program, args);
        const QDeadlineTimer deadline(10000);
        // Looks in everything read so far, so "ok" may arrive in pieces. A child that exits early
        // ends the wait at once instead of using up the ten seconds.
        while (!m_out.contains("ok") && !deadline.hasExpired() && m_proc.state() != QProcess::NotRunning) {
            m_proc.waitForReadyRead(100);
            m_out += m_proc.readAll();
        }
    }
    ~LockHolder() {
        m_proc.kill();
        // Lets the killed child be reaped before m_proc goes; QProcess warns when it is destroyed
        // with its process still running.
        m_proc.waitForFinished(5000);
    }
    bool holds() const { return m_out.contains("ok"); }
    QByteArray output() const { return m_out; }

private:
    QProcess m_proc;
    QByteArray m_out;
};

LockHolder holdWithFlock(const QString& file) = delete;

// Runs a short child that tries to take a lock without waiting; gives its exit code.
int tryLockInChild(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Also taken when the program cannot be started. The tests expect 0, 1 or 3, so -1 cannot pass
    // for a lock outcome.
    if (!p.waitForFinished(10000)) return -1;
    return p.exitCode();
}

// The file is opened for writing because an exclusive record lock needs a writable descriptor.
// Without the flush Python would buffer "ok", as its output is a pipe, and LockHolder would wait
// in vain.
const char* kPosixLock =
    "import fcntl,sys,time\nf=open(sys.argv[1],'r+')\nfcntl.lockf(f,fcntl.LOCK_EX)\nprint('ok',flush=True)\n"
    "time.sleep(60)\n";
// Exits with 3 when the lock is refused and 0 when it is had. The open stands outside the try, so
// a file that cannot be opened ends the script with Python's own code 1 instead.
const char* kPosixTry =
    "import fcntl,sys\nf=open(sys.argv[1],'r+')\ntry:\n fcntl.lockf(f,fcntl.LOCK_EX|fcntl.LOCK_NB)\n"
    "except OSError:\n sys.exit(3)\nsys.exit(0)\n";

} // namespace

TEST(FileLockTest, FreeFileCanBeLockedMissingOrReadOnlyCannot) {
    test::TempEnvironment env;
    const QString f = env.writeFile("a.dat", "x");
    EXPECT_TRUE(KanLaaseFil(f));
    EXPECT_TRUE(KanLaaseFil(f)); // the first test let go of it
    EXPECT_FALSE(KanLaaseFil(env.root() + "mangler.dat"));
    EXPECT_FALSE(KanLaaseFil(env.root())); // a folder is no file
    QFile::setPermissions(f, QFileDevice::ReadOwner);
    // Permission bits do not bind root, so a direct call could succeed when the tests run as root.
    const std::optional<bool> laast =
        test::SomAlmindeligBrugerJaNej(env.root(), [&] { return KanLaaseFil(f); });
    ASSERT_TRUE(laast.has_value());
    EXPECT_FALSE(*laast);
}

TEST(FileLockTest, FlockHeldByAnotherProcessFailsTheCheckAndLogsOneLine) {
    DataFolder d;
    const QString set = d.env.dataFolder() + "7/";
    d.env.writeFile("data/7/kontoplan.dat", "1");
    const QString locked = d.env.writeFile("data/7/regnskab.dat", "2");
    d.env.writeFile("data/7/status.dat", "3");
    // With no lock held the check passes and logs nothing, so the line counted further down must
    // come from the held lock.
    ASSERT_TRUE(TjekFilLaase(set));
    EXPECT_TRUE(d.logLines().isEmpty());

    // flock runs the command only once it has the lock, so "ok" proves that the lock is held.
    LockHolder holder("flock", {"-x", locked, "-c", "echo ok; exec sleep 60"});
    ASSERT_TRUE(holder.holds()) << holder.output().constData();
    EXPECT_FALSE(KanLaaseFil(locked));
    EXPECT_TRUE(KanLaaseFil(set + "status.dat"));
    EXPECT_FALSE(TjekFilLaase(set));
    const QStringList lines = d.logLines();
    // One line in all, though both KanLaaseFil and TjekFilLaase have failed on the file by now.
    ASSERT_EQ(lines.size(), 1);
    // The time is optional because a line stamped exactly at midnight has none. It takes group 1,
    // so the path is group 2.
    const QRegularExpression form(
        "^\\d\\d-\\d\\d-\\d{4}( \\d\\d:\\d\\d:\\d\\d)? Failed to get exclusive file lock: (.*)$");
    const QRegularExpressionMatch m = form.match(lines.first());
    ASSERT_TRUE(m.hasMatch()) << lines.first().toStdString();
    EXPECT_EQ(m.captured(2), set + "regnskab.dat");
}

TEST(FileLockTest, PosixRecordLockOfAnotherProcessIsSeen) {
    test::TempEnvironment env;
    const QString f = env.writeFile("p.dat", "x");
    LockHolder holder("/usr/bin/python3", {"-c", kPosixLock, f});
    ASSERT_TRUE(holder.holds()) << holder.output().constData();
    EXPECT_FALSE(KanLaaseFil(f));
    FilLaas laas;
    // A call that waited would get the lock once the child's 60-second sleep ended, and would then
    // return true here.
    EXPECT_FALSE(laas.laas(f));
    EXPECT_FALSE(laas.erLaast());
}

TEST(FileLockTest, HeldLockIsRespectedByOtherProcesses) {
    test::TempEnvironment env;
    const QString f = env.writeFile("h.dat", "x");
    {
        FilLaas laas;
        ASSERT_TRUE(laas.laas(f));
        // flock -n gives 1 when the lock is taken and kPosixTry gives 3, so a FilLaas must hold
        // both kinds at once.
        EXPECT_EQ(tryLockInChild("flock", {"-n", "-x", f, "true"}), 1);
        EXPECT_EQ(tryLockInChild("/usr/bin/python3", {"-c", kPosixTry, f}), 3);
        // Testing the file from this process must not drop the lock we hold.
        EXPECT_FALSE(KanLaaseFil(f));
        EXPECT_EQ(tryLockInChild("flock", {"-n", "-x", f, "true"}), 1);
        FilLaas flyttet = std::move(laas);
        EXPECT_TRUE(flyttet.erLaast());
        // Read after the move on purpose: ownership has passed to flyttet, and the object moved
        // from must no longer count as a holder.
        EXPECT_FALSE(laas.erLaast());
        // A process loses its ordinary record locks on a file when it closes any descriptor for
        // it. This try shows that the record lock outlived both KanLaaseFil and the move.
        EXPECT_EQ(tryLockInChild("/usr/bin/python3", {"-c", kPosixTry, f}), 3);
    }
    EXPECT_EQ(tryLockInChild("flock", {"-n", "-x", f, "true"}), 0);
    EXPECT_EQ(tryLockInChild("/usr/bin/python3", {"-c", kPosixTry, f}), 0);
    EXPECT_TRUE(KanLaaseFil(f));
}

// Why a lock cannot be had is told apart, and nothing waits on a pipe or follows a link.
TEST(FileLockTest, OutcomesTellWhyAndTheFolderCheckNamesTheFile) {
    DataFolder d;
    const QString m = d.env.dataFolder() + "5/";
    const QString fil = d.env.writeFile("data/5/konti.dat", "x");
    const QString udenfor = d.env.writeFile("udenfor.dat", "urørt");
    // A plain open of a pipe blocks until the other end is opened, so a careless check would hang
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m + "kø").constData(), 0644), 0);
    // The target is an ordinary free file, so the link itself is the only ground for refusing it.
    ASSERT_TRUE(QFile::link(udenfor, m + "link.dat"));
    EXPECT_EQ(ProevFilLaas(fil), LaasUdfald::Laast);
    EXPECT_EQ(ProevFilLaas(m + "kø"), LaasUdfald::IkkeAlmindelig);
    EXPECT_EQ(ProevFilLaas(m + "link.dat"), LaasUdfald::Link);
    EXPECT_EQ(ProevFilLaas(m), LaasUdfald::IkkeAlmindelig);
    EXPECT_EQ(ProevFilLaas(m + "mangler.dat"), LaasUdfald::Mangler);
    {
        FilLaas laas;
        ASSERT_TRUE(laas.laas(fil));
        // The holder is this very process. Ordinary record locks do not conflict within one
        // process, while flock locks taken through separate opens do.
        EXPECT_EQ(ProevFilLaas(fil), LaasUdfald::Optaget);
    }
    // The first file that fails, by name, with why; every failure is logged.
    const MappeLaasFejl f = FindFilLaasFejl(m);
    EXPECT_EQ(f.udfald, LaasUdfald::IkkeAlmindelig);
    EXPECT_EQ(f.fil, m + "kø");
    // konti.dat passes, kø and link.dat fail, which makes two lines; the ProevFilLaas calls above
    // added none. Counted before TjekFilLaase goes through the folder again.
    EXPECT_EQ(d.logLines().size(), 2);
    EXPECT_FALSE(TjekFilLaase(m));
    EXPECT_EQ(d.env.readFile("udenfor.dat"), QByteArray("urørt"));
}

// The set lock file is created when missing, never through a link, and a file left behind holds
// nothing. The folder check passes over it, so the program that holds it can still post.
TEST(FileLockTest, SetLockFileIsCreatedAndOnlyTheLockCounts) {
    test::TempEnvironment env;
    const QString m = env.dataFolder();
    const QString laasfil = m + kRegnskabsLaasfil;
    {
        FilLaas laas;
        EXPECT_EQ(laas.laasOgOpret(laasfil), LaasUdfald::Laast);
        EXPECT_TRUE(QFileInfo(laasfil).isFile());
        FilLaas anden;
        // A second object in the same process is turned away like a stranger and stays unlocked.
        EXPECT_EQ(anden.laasOgOpret(laasfil), LaasUdfald::Optaget);
        EXPECT_FALSE(anden.erLaast());
        EXPECT_EQ(tryLockInChild("flock", {"-n", "-x", laasfil, "true"}), 1);
        EXPECT_TRUE(TjekFilLaase(m));
    }
    ASSERT_TRUE(QFileInfo(laasfil).isFile()); // left behind
    FilLaas igen;
    EXPECT_EQ(igen.laasOgOpret(laasfil), LaasUdfald::Laast);
    igen.frigiv();

    QFile::remove(laasfil);
    const QString udenfor = env.writeFile("udenfor.dat", "urørt");
    ASSERT_TRUE(QFile::link(udenfor, laasfil));
    EXPECT_EQ(igen.laasOgOpret(laasfil), LaasUdfald::Link);
    // Removes the link and not its target, so udenfor.dat is still there for the last check.
    QFile::remove(laasfil);
    // This link points at nothing. Creating the lock file through it would make the target appear,
    // which the check below rules out.
    ASSERT_TRUE(QFile::link(env.root() + "skabt-via-link", laasfil));
    EXPECT_EQ(igen.laasOgOpret(laasfil), LaasUdfald::Link);
    EXPECT_FALSE(QFileInfo::exists(env.root() + "skabt-via-link"));
    EXPECT_EQ(env.readFile("udenfor.dat"), QByteArray("urørt"));
}

TEST(FileLockTest, EmptyOrMissingFolderPasses) {
    DataFolder d;
    EXPECT_TRUE(TjekFilLaase(d.env.root() + "mangler/"));
    // The empty case is an empty path, not a folder without files.
    EXPECT_TRUE(TjekFilLaase(""));
    EXPECT_TRUE(d.logLines().isEmpty());
}

TEST(LogTest, LineFormat) {
    struct Case {
        // Date and time are added into one double, so a time of zero cannot be told from no time;
        // one second later the time shows again.
        double when;
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        {EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9), "Failed: indlæsning af kontoplan",
         "05-03-2024 14:07:09 Failed: indlæsning af kontoplan"},
        {EncodeDate(2024, 12, 31), "x", "31-12-2024 x"}, // midnight: no time
        {EncodeDate(2024, 12, 31) + EncodeTime(0, 0, 1), "x", "31-12-2024 00:00:01 x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogLinje(c.when, QString::fromUtf8(c.message)), QString::fromUtf8(c.line)) << c.line;
}

TEST(LogTest, AppendsToExistingFileInAnsi) {
    test::TempEnvironment env;
    // The new entry must first end this line, or the two would run together.
    const QString log = env.writeFile("Kvist.log", "01-01-2024 gammel linje"); // no line end
    setNowForTests(EncodeDate(2024, 1, 2) + EncodeTime(8, 0, 0));
    SkrivLog(QString::fromUtf8("Failed: åbning"), log);
    setNowForTests(std::nullopt);
    // The literal is split after \xe5 because the b of "bning" is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(env.readFile("Kvist.log"), QByteArray("01-01-2024 gammel linje\r\n"
                                                    "02-01-2024 08:00:00 Failed: \xe5"
                                                    "bning\r\n"));
}

// Without a data folder the log goes nowhere: not into the working folder the program runs in.
TEST(LogTest, WithoutADataFolderNothingIsWrittenAnywhere) {
    test::TempEnvironment env;
    const QString foer = QDir::currentPath();
    // A log opened by a bare relative name would now land in this folder, where the listing at the
    // end would show it.
    ASSERT_TRUE(QDir::setCurrent(env.root()));
    const QString data = globals().DataMappe;
    globals().DataMappe.clear();
    EXPECT_EQ(LogFil(), QString());
    EXPECT_EQ(BrugerdataFil("husk.dat"), QString());
    EXPECT_EQ(FindBrugerdataFil("noter.dat"), QString());
    LogFejl(QString::fromUtf8("indlæsning af bilag"));
    SkrivLog("x", LogFil());
    // Put back before the next ASSERT, which leaves the test when it fails.
    globals().DataMappe = data;
    ASSERT_TRUE(QDir::setCurrent(foer));
    // These three folders belong to the environment itself; any further entry, hidden or not,
    // would be a stray file.
    EXPECT_EQ(QDir(env.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"config", "data", "run"}));
}

TEST(LogTest, UnwritableLogThrowsButLogFejlSwallows) {
    test::TempEnvironment env;
    EXPECT_THROW(SkrivLog("x", env.root() + "mangler/Kvist.log"), FileError);
    DataFolder d;
    LogFejl(QString::fromUtf8("indlæsning af bilag"));
    ASSERT_EQ(d.logLines().size(), 1);
    // Only the end is compared, since the stamp in front comes from the running clock. LogFejl
    // itself adds "Failed: " before the text.
    EXPECT_TRUE(d.logLines().first().endsWith(QString::fromUtf8(" Failed: indlæsning af bilag")));
}

#pragma once

// Runs a carrying into the linked year in a child process that is stopped at a chosen call of the
// write seam (lifecycle/next_year_marker.h): killed, killed inside the next write, or with every
// write from there on failing as on a full disk. The parent then looks at what was left.

#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/message_box.h"
#include "lifecycle/next_year_marker.h"
#include "year_fixture.h"

namespace kvist::test {

// What a child process left and said.
struct Barn {
    bool doede = false; // killed
    bool ok = false;    // the run returned true
    int trin = 0;       // calls of the write seam
    QString beskeder;
};

// How the child is stopped at the write seam.
enum class Stop {
    Draebt,     // killed right there
    IMidten,    // the file-size limit becomes 0 and its signal kills it in the next write
    FuldDisk,   // the file-size limit becomes 0: every write from there on fails
};

// Runs koersel in a child process, stopped at call number ved of the write seam (0 is the first;
// -1 never).
inline Barn koerIBarn(const std::function<bool(ScriptetSvarer&)>& koersel, int ved, Stop stop = Stop::Draebt) {
    int ror[2];
    EXPECT_EQ(pipe(ror), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(ror[0]);
        const rlimit ingenKerne{0, 0};
        setrlimit(RLIMIT_CORE, &ingenKerne);
        signal(SIGXFSZ, stop == Stop::FuldDisk ? SIG_IGN : SIG_DFL);
        int kald = 0;
        SaetNytAarsKrog([&](const char*) {
            if (kald++ != ved) return;
            if (stop == Stop::Draebt) raise(SIGKILL);
            const rlimit r{0, 0};
            setrlimit(RLIMIT_FSIZE, &r);
        });
        ScriptetSvarer svarer;
        bool ok = false;
        try {
            ok = koersel(svarer);
        } catch (...) {
        }
        QByteArray ud = (ok ? "1 " : "0 ") + QByteArray::number(kald);
        for (const auto& b : svarer.spurgt())
            ud += '\n' + (b.titel + QStringLiteral(": ") + b.tekst).toUtf8();
        for (qsizetype skrevet = 0; skrevet < ud.size();) {
            const ssize_t n = ::write(ror[1], ud.constData() + skrevet, static_cast<size_t>(ud.size() - skrevet));
            if (n <= 0) break;
            skrevet += n;
        }
        _exit(0);
    }
    ::close(ror[1]);
    QByteArray svar;
    char blok[4096];
    for (ssize_t n; (n = ::read(ror[0], blok, sizeof blok)) > 0;)
        svar.append(blok, n);
    ::close(ror[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    Barn b;
    b.doede = WIFSIGNALED(st);
    EXPECT_TRUE(b.doede || (WIFEXITED(st) && WEXITSTATUS(st) == 0));
    if (!b.doede) {
        b.ok = svar.startsWith('1');
        const qsizetype linje = svar.indexOf('\n');
        b.trin = svar.mid(2, linje < 0 ? -1 : linje - 2).toInt();
        if (linje >= 0) b.beskeder = QString::fromUtf8(svar.mid(linje + 1));
    }
    return b;
}

// Both years' files put back to a picture taken with ToAar::filer.
inline void gendanFiler(const ToAar& aar, const QMap<QString, QByteArray>& filer) {
    for (const QString& navn : aar.filer().keys())
        ASSERT_TRUE(QFile::remove(aar.data() + navn)) << navn.toStdString();
    for (auto it = filer.cbegin(); it != filer.cend(); ++it)
        ToAar::skriv(aar.data() + it.key(), it.value());
}

} // namespace kvist::test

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

#include "common/full_disk.h"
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
    const Barneudfald u = KoerIBarn(stop != Stop::FuldDisk, [&] {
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
        return ud;
    });
    Barn b;
    b.doede = u.draebt;
    EXPECT_TRUE(b.doede || u.afsluttet);
    if (!b.doede) {
        b.ok = u.svar.startsWith('1');
        const qsizetype linje = u.svar.indexOf('\n');
        b.trin = u.svar.mid(2, linje < 0 ? -1 : linje - 2).toInt();
        if (linje >= 0) b.beskeder = QString::fromUtf8(u.svar.mid(linje + 1));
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

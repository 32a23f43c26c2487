#pragma once

// A window test on a screen of another size than the test program's own (the offscreen platform's
// 800 x 800): the test runs once more in a program of its own on each screen given, which sets
// KVIST_TEST_SKAERM to the screen's size there.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvist::test {

// The size of the screen this run of a test was started for; empty in the test program's own run.
inline QSize TestensSkaerm() {
    const QStringList l = qEnvironmentVariable("KVIST_TEST_SKAERM").split(u'x');
    return l.size() == 2 ? QSize(l[0].toInt(), l[1].toInt()) : QSize();
}

// Runs the test named (Suite.Name) in a program of its own on a screen of the size given, at 96
// pixels per inch, and tells whether it passed, with its output when not.
inline ::testing::AssertionResult KoerPaaSkaerm(QSize skaerm, const QString& test) {
    QTemporaryDir mappe;
    if (!mappe.isValid()) return ::testing::AssertionFailure() << "ingen midlertidig mappe";
    const QString fil = mappe.filePath(QStringLiteral("skaerm.json"));
    QFile f(fil);
    if (!f.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "kan ikke skrive " << fil.toStdString();
    f.write(QStringLiteral(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": %1, "height": %2,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(skaerm.width())
                .arg(skaerm.height())
                .toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + fil);
    env.insert(QStringLiteral("KVIST_TEST_SKAERM"), QStringLiteral("%1x%2").arg(skaerm.width()).arg(skaerm.height()));
    for (const char* navn : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"})
        env.remove(QString::fromLatin1(navn));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return ::testing::AssertionFailure() << test.toStdString() << " blev ikke færdig";
    }
    const QString ud = QString::fromLocal8Bit(p.readAll());
    if (p.exitCode() != 0 || !ud.contains(QStringLiteral("[  PASSED  ] 1 test")))
        return ::testing::AssertionFailure() << skaerm.width() << "x" << skaerm.height() << ":\n" << ud.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace kvist::test

// The programs an import starts when it is done: only the set's own executable file, started
// directly, once; a missing one is skipped.
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "exchange/import_hooks.h"

namespace kvist {
namespace {

TEST(ImportHookTest, TheSetsOwnHookRunsOnceAndAMissingOneIsSilent) {
    test::TempEnvironment env;
    const QString mappe = env.dataFolder() + QStringLiteral("1/");
    QDir().mkpath(mappe);
    const QString hook = env.writeFile(QStringLiteral("data/1/kvistbatch.sh"),
                                       QByteArray("#!/bin/sh\necho koert >> \"$PWD/markering.txt\"\n"));
    EXPECT_FALSE(KoerImportHook(mappe, QString::fromLatin1(HookKladdeImport))); // not executable yet
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    ASSERT_TRUE(KoerImportHook(mappe, QString::fromLatin1(HookKladdeImport)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::laesFil(mappe + QStringLiteral("markering.txt")).endsWith('\n'); }, 5000));
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("markering.txt")), QByteArray("koert\n"));
    // Missing, a link to a program elsewhere, a name that leads out of the folder: nothing runs.
    EXPECT_FALSE(KoerImportHook(mappe, QString::fromLatin1(HookKartotekImport)));
    ASSERT_TRUE(QFile::link(hook, mappe + QString::fromLatin1(HookFakturaImport)));
    EXPECT_FALSE(KoerImportHook(mappe, QString::fromLatin1(HookFakturaImport)));
    EXPECT_FALSE(KoerImportHook(mappe, QStringLiteral("../1/kvistbatch.sh")));
    EXPECT_FALSE(KoerImportHook(QString(), QString::fromLatin1(HookKladdeImport)));
}

} // namespace
} // namespace kvist

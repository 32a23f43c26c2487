#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"

using namespace kvist;

TEST(AtomicWrite, ReplacesWholeFile) {
    test::TempEnvironment env;
    const QString path = env.writeFile("a.dat", "old contents");
    writeFileAtomic(path, "new");
    EXPECT_EQ(env.readFile("a.dat"), QByteArray("new"));
}

TEST(AtomicWrite, InterruptedBeforeRenameKeepsOldFile) {
    test::TempEnvironment env;
    const QString path = env.writeFile("a.dat", "old contents");
    setAtomicWriteFailBeforeCommitForTests(true);
    EXPECT_THROW(writeFileAtomic(path, "new contents that never land"), FileError);
    setAtomicWriteFailBeforeCommitForTests(false);
    EXPECT_EQ(env.readFile("a.dat"), QByteArray("old contents"));
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), QStringList{"a.dat"}); // no temporary left
}

TEST(AtomicWrite, UnwritableFolderThrowsDanishError) {
    test::TempEnvironment env;
    try {
        writeFileAtomic(env.root() + "mangler/a.dat", "x");
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().startsWith("Filen "));
    }
}

TEST(Codepage, Windows1252RoundTrip) {
    const QString text = QStringLiteral("Æble ø å € – ” ü");
    const QByteArray bytes = toAnsi(text);
    EXPECT_EQ(bytes.size(), text.size());                                           // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(bytes[toAnsi("Æble ø å ").size()]), 0x80); // €
    EXPECT_EQ(fromAnsi(bytes), text);
}

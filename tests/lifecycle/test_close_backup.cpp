// The automatic backup at closing: made into the set's backup folder when that can be written and
// the set passes its check; otherwise false, so the closing offers the backup dialog.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "lifecycle/close_backup.h"
#include "lifecycle/create_set.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

// Each row starts from its own temporary environment with a newly created set, so neither copies
// nor a damaged file can carry over from one case to the next.
TEST(AutoBackupTest, MadeOnlyIntoAWritableFolderOfASetThatPassesItsCheck) {
    struct Tilfaelde {
        const char* navn;
        const char* buSti; // below the fixture's root; nullptr: none set
        bool beskadiget;
        bool lavet;
    };
    const Tilfaelde tilfaelde[] = {
        {"skrivbar mappe", "kopier/", false, true},
        {"ingen mappe valgt", nullptr, false, false},
        {"mappen findes ikke", "mangler/", false, false},
        {"regnskabet er beskadiget", "kopier/", true, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        test::TempEnvironment env;
        globals().DataMappe = env.dataFolder();
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Auto ApS"), env.dataFolder());
        QString mappe, stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        // The folder is made in every row, even where no backup path or another one is set, so the
        // empty listing below shows that nothing was put there. The folder "mangler/" is not
        // created.
        QDir().mkpath(env.root() + QStringLiteral("kopier"));
        if (t.buSti)
            SkrivRegnskabVaerdiIMappe(mappe, QStringLiteral("BUSti"),
                                      env.root() + QString::fromLatin1(t.buSti));
        // Four bytes replace the contents of the posting file. The backup folder is still valid in
        // this row, so only the damage can make the result false.
        if (t.beskadiget)
            env.writeFile(QStringLiteral("data/") + QDir(mappe).dirName() +
                              QStringLiteral("/debkredposter.dat"),
                          "kort");

        EXPECT_EQ(AutoBackup(mappe), t.lavet);
        const QStringList kopier =
            QDir(env.root() + QStringLiteral("kopier")).entryList(QDir::Files, QDir::Name);
        if (t.lavet) {
            ASSERT_EQ(kopier.size(), 2);
            EXPECT_TRUE(kopier[0].startsWith(QDir(mappe).dirName() + QStringLiteral("_Auto ApS_")));
            EXPECT_TRUE(kopier[0].endsWith(QStringLiteral("_1.ID")));
            EXPECT_TRUE(kopier[1].endsWith(QStringLiteral("_1.bck")));
            EXPECT_FALSE(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteBU")).isEmpty());
        } else {
            EXPECT_TRUE(kopier.isEmpty());
        }
    }
}

} // namespace

// A step writing several files of a set folder, killed right before each of its calls that change
// the folder: what the opening then does with it leaves the folder as before the step or as after
// it, with every record of status.dat in step and nothing beside the files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

#include "common/fixture.h"
#include "common/kill_at_call.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

namespace kvist {
namespace {

using SkridtFiler = std::map<QString, QByteArray>;

class SaetskridtTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString mappe;

    void SetUp() override {
        mappe = env.dataFolder() + QStringLiteral("1/");
        ASSERT_TRUE(QDir().mkpath(mappe));
        skriv(QStringLiteral("a.dat"), QByteArray(300, 'a'));
        skriv(QStringLiteral("b.dat"), QByteArray(20, 'b'));
        skriv(QStringLiteral("status.dat"), "Navn=1\r\n");
        NoterSkrevneFiler(mappe, {QStringLiteral("a.dat"), QStringLiteral("b.dat")});
    }

    void skriv(const QString& navn, const QByteArray& bytes) const { writeFileAtomic(mappe + navn, bytes); }

    // Every file of the folder; a record in status.dat by its size only (the file number differs
    // from one writing to the next).
    SkridtFiler filer() const {
        SkridtFiler f;
        for (const QString& navn : QDir(mappe).entryList(QDir::Files | QDir::Hidden)) {
            QByteArray bytes = test::laesFil(mappe + navn);
            if (navn == QLatin1String("status.dat")) {
                QByteArray kort;
                for (QByteArray linje : bytes.split('\n')) {
                    if (linje.startsWith("Filkontrol_")) linje.truncate(linje.indexOf(';'));
                    kort += linje + '\n';
                }
                bytes = kort;
            }
            f[navn] = bytes;
        }
        return f;
    }

    // The step: a.dat shorter, b.dat longer (both with records), a new c.dat without one, and a
    // key of status.dat.
    std::vector<TSkridtfil> skridt() const {
        NavnVaerdiListe status = NavnVaerdiListe::laes(mappe + QStringLiteral("status.dat"));
        status.saetVaerdi(QStringLiteral("Navn"), QStringLiteral("2"));
        return {{QStringLiteral("a.dat"), QByteArray(10, 'A'), true},
                {QStringLiteral("status.dat"), status.bytes(), false},
                {QStringLiteral("b.dat"), QByteArray(500, 'B'), true},
                {QStringLiteral("c.dat"), QByteArray("ny\r\n"), false}};
    }

    void gendan(const std::map<QString, QByteArray>& raa) const {
        for (const QString& navn : QDir(mappe).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(mappe + navn));
        for (const auto& [navn, bytes] : raa) {
            QFile f(mappe + navn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
    }

    std::map<QString, QByteArray> raa() const {
        std::map<QString, QByteArray> r;
        for (const QString& navn : QDir(mappe).entryList(QDir::Files | QDir::Hidden))
            r[navn] = test::laesFil(mappe + navn);
        return r;
    }

    void ingenSkade() const {
        for (const char* navn : {"a.dat", "b.dat"})
            EXPECT_EQ(FilkontrolFejl(mappe, QString::fromLatin1(navn)), QString()) << navn;
    }
};

TEST_F(SaetskridtTest, KilledAtEveryCallTheOpeningLeavesItUndoneOrWhole) {
    const std::map<QString, QByteArray> foerRaa = raa();
    const SkridtFiler foer = filer();
    const std::vector<TSkridtfil> s = skridt();
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(mappe, -1, [&] {
        SkrivSkridt(mappe, s);
        return QByteArray("1");
    });
    ASSERT_TRUE(hel.afsluttet);
    const SkridtFiler efter = filer();
    ASSERT_NE(foer, efter);
    EXPECT_EQ(efter.at(QStringLiteral("status.dat")).count("Navn=2"), 1);
    ingenSkade();
    int somFoer = 0, somEfter = 0;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        gendan(foerRaa);
        const test::DraebUdfald u = test::KoerOgDraebVedKald(mappe, ved, [&] {
            SkrivSkridt(mappe, s);
            return QByteArray("1");
        });
        EXPECT_TRUE(u.draebt);
        // The opening's cleaning: a writer's temporary file, then the step.
        FjernSkriverrester(mappe);
        AfslutAfbrudtSkridt(mappe);
        const SkridtFiler nu = filer();
        EXPECT_TRUE(nu == foer || nu == efter);
        somFoer += nu == foer;
        somEfter += nu == efter;
        ingenSkade();
    }
    // Both ends are met: the copies are written before the marker, the step finished after it.
    EXPECT_GT(somFoer, 3);
    EXPECT_GT(somEfter, 3);
}

TEST_F(SaetskridtTest, AStepCutBeforeItsMarkerIsGoneAndAMarkerThatCannotBeReadChangesNothing) {
    skriv(QStringLiteral("a.dat.skridt"), "halv");
    skriv(QStringLiteral("status.dat.skridt.kvist-Ab12Cd"), "halv");
    const std::map<QString, QByteArray> foer = raa();
    // A leftover of a writer is the opening's other cleaning; the copy goes here.
    EXPECT_FALSE(AfslutAfbrudtSkridt(mappe));
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("a.dat.skridt")));
    EXPECT_EQ(FjernSkriverrester(mappe), QStringList{QStringLiteral("status.dat.skridt.kvist-Ab12Cd")});

    // A marker naming a file outside the folder (or outside a set folder beside it), or cut, is
    // refused whole.
    for (const QByteArray& markoer :
         {QByteArray("K\t../a.dat\r\nslut\r\n"), QByteArray("M\tBrugerdata/a.dat\r\nslut\r\n"),
          QByteArray("M\t2/../1/a.dat\r\nslut\r\n"), QByteArray("K\ta.dat\r\n")}) {
        skriv(QStringLiteral("a.dat.skridt"), "ny");
        skriv(kSkridtMarkoer, markoer);
        const std::map<QString, QByteArray> med = raa();
        EXPECT_THROW(AfslutAfbrudtSkridt(mappe), KvistError);
        EXPECT_EQ(raa(), med);
        ASSERT_TRUE(QFile::remove(mappe + kSkridtMarkoer));
        ASSERT_TRUE(QFile::remove(mappe + QStringLiteral("a.dat.skridt")));
    }
    EXPECT_EQ(raa().size(), foer.size() - 2);
}

TEST_F(SaetskridtTest, AStepLeftStandingInTheSessionIsFinishedByTheNext) {
    // The marker and one copy stand, as after a failure between two renames.
    skriv(QStringLiteral("b.dat.skridt"), QByteArray(40, 'x'));
    skriv(kSkridtMarkoer, "K\ta.dat\r\nK\tb.dat\r\nslut\r\n");
    SkrivSkridt(mappe, {{QStringLiteral("c.dat"), "c\r\n", false}, {QStringLiteral("d.dat"), "d\r\n", false}});
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("b.dat")), QByteArray(40, 'x'));
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("d.dat")), QByteArray("d\r\n"));
    EXPECT_FALSE(QFileInfo::exists(mappe + kSkridtMarkoer));
    EXPECT_FALSE(QFileInfo::exists(mappe + QStringLiteral("b.dat.skridt")));
    ingenSkade();
}

// A file whose step copy has the short name (a journal's, whose own name may fill what the folder
// allows) is finished from it by a marker that names it so, as one an earlier version left under
// the file's own name ("<name>.skridt") is; copies of either kind cut short before their marker go.
// A marker naming two files for the one short copy is refused.
TEST_F(SaetskridtTest, AJournalsCopyUnderTheShortNameAndUnderItsOwnNameAreBothFinished) {
    struct Sag {
        const char* hvad;
        QByteArray markoer;  // empty: none
        const char* kopi;    // the copy's name
        bool fuldfoert;      // Kasse.kla then holds the copy
    };
    const Sag sager[] = {
        {"kort kopi med markør", "-\tstatus.dat\r\nJ\tKasse.kla\r\nslut\r\n", "kladde.kla.skridt", true},
        {"kopi under eget navn med markør", "-\tstatus.dat\r\n-\tKasse.kla\r\nslut\r\n", "Kasse.kla.skridt", true},
        {"kort kopi uden markør", {}, "kladde.kla.skridt", false},
        {"kopi under eget navn uden markør", {}, "Kasse.kla.skridt", false},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.hvad);
        skriv(QStringLiteral("Kasse.kla"), "gammel\r\n");
        skriv(QString::fromLatin1(sag.kopi), "ny\r\n");
        skriv(QStringLiteral("status.dat.skridt"), "Navn=3\r\n");
        if (!sag.markoer.isEmpty()) skriv(kSkridtMarkoer, sag.markoer);
        EXPECT_EQ(AfslutAfbrudtSkridt(mappe), sag.fuldfoert);
        EXPECT_EQ(test::laesFil(mappe + QStringLiteral("Kasse.kla")), sag.fuldfoert ? "ny\r\n" : "gammel\r\n");
        EXPECT_EQ(test::laesFil(mappe + QStringLiteral("status.dat")).contains("Navn=3"), sag.fuldfoert);
        EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("*.skridt"), kSkridtMarkoer}, QDir::Files), QStringList{});
        skriv(QStringLiteral("status.dat"), "Navn=1\r\n");
    }
    skriv(QStringLiteral("kladde.kla.skridt"), "ny\r\n");
    skriv(kSkridtMarkoer, "J\tKasse.kla\r\nJ\tBank.kla\r\nslut\r\n");
    const std::map<QString, QByteArray> med = raa();
    EXPECT_THROW(AfslutAfbrudtSkridt(mappe), KvistError);
    EXPECT_EQ(raa(), med);
}

// A step left standing in the session is finished before the short copy of the next is written:
// its copy goes to its own file, not the next step's.
TEST_F(SaetskridtTest, AStandingStepIsFinishedBeforeTheShortCopyIsWrittenAgain) {
    skriv(QStringLiteral("kladde.kla.skridt"), "til kasse\r\n");
    skriv(kSkridtMarkoer, "J\tKasse.kla\r\nslut\r\n");
    FuldfoerStaaendeSkridt(mappe);
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("Kasse.kla")), "til kasse\r\n");
    writeFileAtomic(SkridtKopiKort(mappe), "til bank\r\n");
    TSkridtfil bank{QStringLiteral("Bank.kla"), {}, false};
    bank.Skrevet = true;
    bank.KortKopi = true;
    SkrivSkridt(mappe, {{QStringLiteral("status.dat"), "Navn=2\r\n", false}, bank});
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("Bank.kla")), "til bank\r\n");
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("Kasse.kla")), "til kasse\r\n");
    EXPECT_EQ(QDir(mappe).entryList({QStringLiteral("*.skridt"), kSkridtMarkoer}, QDir::Files), QStringList{});
}

// A step takes a file of another folder along only into a set folder beside its own: anything else
// is refused before a byte is written.
TEST_F(SaetskridtTest, AFileOfAnotherFolderGoesOnlyIntoASetFolderBesideTheStep) {
    const QString brugerdata = env.dataFolder() + QStringLiteral("Brugerdata/"), saet = env.dataFolder() + QStringLiteral("2/");
    ASSERT_TRUE(QDir().mkpath(brugerdata));
    ASSERT_TRUE(QDir().mkpath(saet));
    const std::map<QString, QByteArray> foer = raa();
    for (const QString& anden : {brugerdata, env.root() + QStringLiteral("udenfor/2/")}) {
        ASSERT_TRUE(QDir().mkpath(anden));
        EXPECT_THROW(SkrivSkridt(mappe, {{QStringLiteral("a.dat"), "ny", false},
                                         {QStringLiteral("x.dat"), "x", false, false, anden}}),
                     KvistError)
            << anden.toStdString();
        EXPECT_EQ(raa(), foer);
        EXPECT_TRUE(QDir(anden).isEmpty());
    }
    SkrivSkridt(mappe, {{QStringLiteral("a.dat"), "ny", false}, {QStringLiteral("x.dat"), "x", false, false, saet}});
    EXPECT_EQ(test::laesFil(mappe + QStringLiteral("a.dat")), QByteArray("ny"));
    EXPECT_EQ(test::laesFil(saet + QStringLiteral("x.dat")), QByteArray("x"));
    EXPECT_EQ(QDir(saet).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.dat")});
}

} // namespace
} // namespace kvist

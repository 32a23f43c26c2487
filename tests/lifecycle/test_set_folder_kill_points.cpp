// Steps that make, replace or remove whole set folders, killed right before each of their calls
// that change a file of the data folder: a set restore over a set (and over one of two linked
// years, whose document counters go with it), a system restore of two sets and
// two shared folders (and of one of two linked years), a new set copied from a protected set, the deletion of a set, the year end
// of a protected set (the following year made, the old one closed), and the move of the data folder
// (where the next start uses the folder the setting names). After each
// kill the next start lists every set whole (as before the step or as after it), opens it without
// a question, keeps a protected set's password, keeps a replaced set whole under "Backup", and
// leaves no hidden folder or file in the data folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/kill_at_call.h"
#include "common/saetfiler.h"
#include "common/standard_set.h"
#include "foundation/comma_text.h"
#include "foundation/data_folder_moves.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"
#include "lifecycle/system_backup.h"
#include "lifecycle/year_end.h"
#include "sets/control_file.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"

using namespace kvist;

namespace {

using Filer = QMap<QString, QByteArray>;

// A set folder's files as the comparison sees them: without the lock file, which only says the set
// is open, and without the creation stamp, which a new set gets from the moment it is made.
Filer mappedraebSaet(const QString& mappe) {
    Filer ud;
    const Filer filer = test::FilerIMappe(mappe);
    for (auto it = filer.begin(); it != filer.end(); ++it) {
        if (it.key() == kRegnskabsLaasfil) continue;
        QByteArray bytes = it.value();
        // The year end links the old year to the new one by the new one's creation stamp.
        if (it.key() == kRegnskabFil || it.key() == kStatusFil) {
            QList<QByteArray> linjer = bytes.split('\n');
            linjer.removeIf([](const QByteArray& l) { return l.startsWith("Oprettet=") || l.startsWith("NyOpretDato="); });
            bytes = linjer.join('\n');
        }
        ud.insert(it.key(), bytes);
    }
    return ud;
}

// How a folder stands after a kill.
enum class Udgave { Mangler, Foer, Efter, Anden };

class SaetmappedraebTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString data;
    Filer start; // the whole data folder before the step

    void SetUp() override {
        data = env.dataFolder();
        QDir().mkpath(data);
    }

    QString saet(int nr) const { return RegnskabsMappe(data, nr); }

    // A set from the standard chart in the next free folder.
    QString nytSaet(const QString& navn, const QString& kode = {}) {
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(navn, data);
        v.adgangskode = kode;
        QString mappe, stempel;
        EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, stille)) << stille.beskeder().join(u'|').toStdString();
        return mappe;
    }

    // Two linked years in an emptied data folder, "Alfa 2025" and its next year "Alfa 2026", and which
    // of them a restore takes back: its backup has its counter behind the other year's (a next year
    // restored) or ahead of it (an earlier year restored), so the restore moves a counter either way.
    struct ToAar {
        QString forrige, naeste, gendannes, anden;
    };
    ToAar toSammenkaededeAar(bool gendanForrige) {
        EXPECT_TRUE(QDir(data).removeRecursively());
        QDir().mkpath(data);
        ToAar a;
        a.forrige = nytSaet(QStringLiteral("Alfa 2025"));
        a.naeste = nytSaet(QStringLiteral("Alfa 2026"));
        EXPECT_EQ(a.naeste, saet(2));
        SkrivStatusVaerdiIMappe(a.forrige, QStringLiteral("NyOpretDato"), LaesRegnskabVaerdiIMappe(a.naeste, QStringLiteral("Oprettet")));
        SkrivStatusVaerdiIMappe(a.naeste, QStringLiteral("GlRegnskaber"),
                                SkrivKommatekst({LaesRegnskabVaerdiIMappe(a.forrige, QStringLiteral("Oprettet"))}));
        SkrivStatusVaerdiIMappe(a.naeste, QStringLiteral("GlRegnskabsMapper"), QStringLiteral("1"));
        a.gendannes = gendanForrige ? a.forrige : a.naeste;
        a.anden = gendanForrige ? a.naeste : a.forrige;
        SkrivStatusVaerdiIMappe(a.gendannes, QStringLiteral("SidsteFaktura"), gendanForrige ? QStringLiteral("40") : QStringLiteral("5"));
        SkrivStatusVaerdiIMappe(a.anden, QStringLiteral("SidsteFaktura"), gendanForrige ? QStringLiteral("10") : QStringLiteral("30"));
        return a;
    }

    void skriv(const QString& fil, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(fil).path());
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The data folder as it was at the start of the step.
    void tilbage() {
        ASSERT_TRUE(QDir(data).removeRecursively());
        QDir().mkpath(data);
        for (auto it = start.begin(); it != start.end(); ++it)
            skriv(data + it.key(), it.value());
    }

    // The next start: the set list, which finishes or takes back what the kill left.
    QStringList naesteStart() {
        FuldfoerMappetrin(data);
        QStringList liste;
        HentRegnskabsliste(data, QStringLiteral("Navn"), liste, false);
        return liste;
    }

    QStringList skjulte() const {
        QStringList ud;
        for (const QString& n : QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (n.startsWith(u'.')) ud << n;
        return ud;
    }

    Udgave udgave(const QString& mappe, const Filer& foer, const Filer& efter) const {
        if (!QFileInfo::exists(mappe)) return Udgave::Mangler;
        const Filer nu = mappedraebSaet(mappe);
        if (nu == foer) return Udgave::Foer;
        if (nu == efter) return Udgave::Efter;
        return Udgave::Anden;
    }

    // The folders under "Backup" that hold exactly the given set.
    int iBackup(const Filer& filer) const {
        int n = 0;
        for (const QString& m : QDir(data + QStringLiteral("Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            n += mappedraebSaet(data + QStringLiteral("Backup/") + m) == filer;
        return n;
    }

    // The opening's check of a listed set: no question (a protected set's password given as the
    // user gave it before), and its password kept.
    void aabnes(const QString& mappe, const QString& kode = {}) {
        ScriptetSvarer svarer;
        int version = 0;
        QString given = kode;
        EXPECT_TRUE(ForberedAabning(mappe, LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn")), false, version,
                                    svarer, &given))
            << svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(svarer.spurgt().empty()) << svarer.beskeder().join(u'|').toStdString();
        EXPECT_EQ(KontrolfilensAdgangskode(mappe), kode);
    }

    // Runs the step whole once (in a child, as the kills run it) and gives its calls that change the
    // data folder; the data folder is then as after it.
    int hel(const std::function<bool()>& trin) {
        start = test::FilerIMappe(data);
        const test::DraebUdfald u = test::KoerOgDraebVedKald(data, -1, [&] { return QByteArray(trin() ? "1" : "0"); });
        EXPECT_TRUE(u.afsluttet);
        EXPECT_EQ(u.svar, "1");
        EXPECT_EQ(skjulte().join(u' ').toStdString(), "");
        return u.kald;
    }

    // Runs the step killed at each of its calls in turn; after each, the next start and tjek with the
    // set list. Gives the number of kills.
    int hvertKald(int kald, const std::function<bool()>& trin, const std::function<void(const QStringList&)>& tjek) {
        int draebt = 0;
        for (int ved = 0; ved < kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(kald));
            tilbage();
            if (HasFatalFailure()) break;
            const test::DraebUdfald u = test::KoerOgDraebVedKald(data, ved, [&] { return QByteArray(trin() ? "1" : "0"); });
            EXPECT_TRUE(u.draebt);
            const QStringList liste = naesteStart();
            EXPECT_EQ(skjulte().join(u' ').toStdString(), "");
            tjek(liste);
            ++draebt;
        }
        return draebt;
    }
};

TEST_F(SaetmappedraebTest, ASetRestoreKilledAtEveryCallLeavesTheOldSetOrTheNewOneWithTheOldInBackup) {
    const QString mappe = nytSaet(QStringLiteral("Alfa ApS"));
    const QString ud = env.root() + QStringLiteral("ud/");
    QDir().mkpath(ud);
    const SaetBackupNavn navn = SaetBackupFilnavn(ud, mappe, QStringLiteral("Alfa ApS"));
    TBackupFile bf;
    ASSERT_TRUE(OpretSaetBackup(mappe, navn.arkiv, buFileVer5, 46004.5, bf).ok);
    // The set changes after its backup, so the two can be told apart.
    skriv(mappe + QStringLiteral("ekstra.dat"), "efter sikkerhedskopien");
    const Filer foer = mappedraebSaet(mappe);
    const auto trin = [&] {
        ScriptetSvarer svarer;
        TBackupFile b;
        return GendanSaetBackup(navn.arkiv, data, b, svarer).ok;
    };
    const int kald = hel(trin);
    const Filer efter = mappedraebSaet(mappe);
    ASSERT_NE(foer, efter);
    int somFoer = 0, somEfter = 0;
    bool aabnetFoer = false, aabnetEfter = false;
    hvertKald(kald, trin, [&](const QStringList& liste) {
        EXPECT_EQ(liste, QStringList{QStringLiteral("Alfa ApS=1")});
        const Udgave u = udgave(mappe, foer, efter);
        EXPECT_TRUE(u == Udgave::Foer || u == Udgave::Efter);
        // The old set is reachable as long as the new one is not whole, and under "Backup" after.
        EXPECT_EQ(iBackup(foer), u == Udgave::Efter ? 1 : 0);
        somFoer += u == Udgave::Foer;
        somEfter += u == Udgave::Efter;
        if ((u == Udgave::Foer && !aabnetFoer) || (u == Udgave::Efter && !aabnetEfter)) {
            aabnes(mappe);
            (u == Udgave::Foer ? aabnetFoer : aabnetEfter) = true;
        }
    });
    EXPECT_GT(somFoer, 10);
    EXPECT_GT(somEfter, 0);
}

// A set restore of one of two linked years (the other stays, so the restore carries the document
// counters across): the earlier year, whose next year counts on from it, and the next year, which
// counts on from its open earlier year. Killed at every call, the next start finds both years as
// before the restore or both as after it, never the restored year without the counters that go with it.
TEST_F(SaetmappedraebTest, ARestoreOfALinkedYearKilledAtEveryCallKeepsBothYearsCountersTogether) {
    const struct {
        const char* navn;
        bool gendanForrige; // restore the earlier year (else the next one)
    } tilfaelde[] = {{"the earlier year restored", true}, {"the next year restored", false}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const ToAar aar = toSammenkaededeAar(t.gendanForrige);
        ASSERT_FALSE(HasFailure());
        const QString &forrige = aar.forrige, &naeste = aar.naeste, &gendannes = aar.gendannes, &anden = aar.anden;
        ASSERT_EQ(AabentForrigeAarsMappe(naeste, data), forrige);
        ASSERT_EQ(NytAarsMappe(forrige, data), naeste);
        const QString ud = env.root() + QStringLiteral("ud/");
        QDir(ud).removeRecursively();
        QDir().mkpath(ud);
        const QString navn = LaesRegnskabVaerdiIMappe(gendannes, QStringLiteral("Navn"));
        const SaetBackupNavn arkiv = SaetBackupFilnavn(ud, gendannes, navn);
        TBackupFile bf;
        ASSERT_TRUE(OpretSaetBackup(gendannes, arkiv.arkiv, buFileVer5, 46004.5, bf).ok);
        skriv(gendannes + QStringLiteral("ekstra.dat"), "efter sikkerhedskopien");
        const Filer foer = mappedraebSaet(gendannes), andenFoer = mappedraebSaet(anden);
        const auto trin = [&] {
            ScriptetSvarer svarer;
            svarer.svar(IDYES); // the set hangs together with another year: go on
            TBackupFile b;
            return GendanSaetBackup(arkiv.arkiv, data, b, svarer).ok;
        };
        const int kald = hel(trin);
        const Filer efter = mappedraebSaet(gendannes), andenEfter = mappedraebSaet(anden);
        ASSERT_NE(foer, efter);
        // The counters went across as a restore carries them.
        if (t.gendanForrige) {
            ASSERT_NE(andenFoer, andenEfter);
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("SidsteFaktura")), QStringLiteral("40"));
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("GlSidsteFaktura")), QStringLiteral("40"));
        } else {
            EXPECT_EQ(andenFoer, andenEfter);
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("SidsteFaktura")), QStringLiteral("30"));
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("GlSidsteFaktura")), QStringLiteral("30"));
        }
        int somFoer = 0, somEfter = 0;
        hvertKald(kald, trin, [&](const QStringList& liste) {
            EXPECT_EQ(liste, (QStringList{QStringLiteral("Alfa 2025=1"), QStringLiteral("Alfa 2026=2")}));
            const Udgave u = udgave(gendannes, foer, efter), a = udgave(anden, andenFoer, andenEfter);
            EXPECT_TRUE(u == Udgave::Foer || u == Udgave::Efter);
            // The other year goes with the restored one (it is the same before and after when the
            // restored year only counts on from it).
            EXPECT_TRUE(mappedraebSaet(anden) == (u == Udgave::Efter ? andenEfter : andenFoer))
                << "restored year " << int(u) << ", the other " << int(a);
            EXPECT_EQ(iBackup(foer), u == Udgave::Efter ? 1 : 0);
            somFoer += u == Udgave::Foer;
            somEfter += u == Udgave::Efter;
        });
        EXPECT_GT(somFoer, 10);
        EXPECT_GT(somEfter, 0);
        if (HasFailure()) break;
    }
}

TEST_F(SaetmappedraebTest, ASystemRestoreKilledAtEveryCallLeavesEachPartAsBeforeOrRestored) {
    nytSaet(QStringLiteral("Alfa ApS"));
    nytSaet(QStringLiteral("Beta ApS"));
    skriv(data + QStringLiteral("Formularer/faktura.frm"), "formular");
    skriv(data + QStringLiteral("Dokumenter/kontrakt.pdf"), "kontrakt");
    const QString usb = env.root() + QStringLiteral("usb/");
    QDir().mkpath(usb);
    ScriptetSvarer svarer;
    const QString ydre = SystemBackupCreate(data, usb, svarer);
    ASSERT_FALSE(ydre.isEmpty()) << svarer.beskeder().join(u'|').toStdString();
    // Each part changes after the backup.
    skriv(saet(1) + QStringLiteral("ekstra.dat"), "alfa efter");
    skriv(saet(2) + QStringLiteral("ekstra.dat"), "beta efter");
    skriv(data + QStringLiteral("Formularer/faktura.frm"), "formular efter");
    skriv(data + QStringLiteral("Dokumenter/kontrakt.pdf"), "kontrakt efter");
    const QStringList dele{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Formularer"),
                           QStringLiteral("Dokumenter")};
    QMap<QString, Filer> foer, efter;
    for (const QString& d : dele)
        foer[d] = mappedraebSaet(data + d);
    const auto trin = [&] {
        ScriptetSvarer s;
        s.svar(IDYES);
        return SystemBackupRestore(ydre, data, s).helt();
    };
    const int kald = hel(trin);
    for (const QString& d : dele)
        efter[d] = mappedraebSaet(data + d);
    int somEfter = 0;
    QSet<QString> aabnet;
    hvertKald(kald, trin, [&](const QStringList& liste) {
        EXPECT_EQ(liste, (QStringList{QStringLiteral("Alfa ApS=1"), QStringLiteral("Beta ApS=2")}));
        for (const QString& d : dele) {
            SCOPED_TRACE(d.toStdString());
            const Udgave u = udgave(data + d, foer[d], efter[d]);
            EXPECT_TRUE(u == Udgave::Foer || u == Udgave::Efter);
            if (d.size() == 1) {
                EXPECT_EQ(iBackup(foer[d]), u == Udgave::Efter ? 1 : 0);
                const QString noegle = d + (u == Udgave::Foer ? u'f' : u'e');
                if (!aabnet.contains(noegle)) {
                    aabnes(data + d + u'/');
                    aabnet << noegle;
                }
            }
            somEfter += u == Udgave::Efter;
        }
    });
    EXPECT_GT(somEfter, 0);
}

// A system restore of one of two linked years, the other not in the backup (it was away from the
// data folder while the backup was made), so it stays and the restore carries the document
// counters across: the earlier year restored, whose next year counts on from it, and the next year
// restored, which counts on from its open earlier year. Killed at every call, the next start finds
// both years as before the restore or both as after it, never the restored year without the
// counters that go with it.
TEST_F(SaetmappedraebTest, ASystemRestoreOfALinkedYearKilledAtEveryCallKeepsBothYearsCountersTogether) {
    const struct {
        const char* navn;
        bool gendanForrige; // restore the earlier year (else the next one)
    } tilfaelde[] = {{"the earlier year restored", true}, {"the next year restored", false}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        const ToAar aar = toSammenkaededeAar(t.gendanForrige);
        ASSERT_FALSE(HasFailure());
        const QString &forrige = aar.forrige, &naeste = aar.naeste, &gendannes = aar.gendannes, &anden = aar.anden;
        const QString vaek = env.root() + QStringLiteral("vaek"), usb = env.root() + QStringLiteral("usb/");
        QDir(vaek).removeRecursively();
        QDir(usb).removeRecursively();
        QDir().mkpath(usb);
        ASSERT_TRUE(QDir().rename(QDir::cleanPath(anden), vaek));
        ScriptetSvarer stille;
        const QString ydre = SystemBackupCreate(data, usb, stille);
        ASSERT_FALSE(ydre.isEmpty()) << stille.beskeder().join(u'|').toStdString();
        ASSERT_TRUE(QDir().rename(vaek, QDir::cleanPath(anden)));
        skriv(gendannes + QStringLiteral("ekstra.dat"), "efter sikkerhedskopien");
        const Filer foer = mappedraebSaet(gendannes), andenFoer = mappedraebSaet(anden);
        const auto trin = [&] {
            ScriptetSvarer svarer;
            svarer.svar(IDYES); // restore
            svarer.svar(IDYES); // the set hangs together with another year: go on
            return SystemBackupRestore(ydre, data, svarer).helt();
        };
        const int kald = hel(trin);
        const Filer efter = mappedraebSaet(gendannes), andenEfter = mappedraebSaet(anden);
        ASSERT_NE(foer, efter);
        // The counters went across as a restore carries them.
        if (t.gendanForrige) {
            ASSERT_NE(andenFoer, andenEfter);
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("SidsteFaktura")), QStringLiteral("40"));
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("GlSidsteFaktura")), QStringLiteral("40"));
        } else {
            EXPECT_EQ(andenFoer, andenEfter);
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("SidsteFaktura")), QStringLiteral("30"));
            EXPECT_EQ(LaesStatusVaerdiIMappe(naeste, QStringLiteral("GlSidsteFaktura")), QStringLiteral("30"));
        }
        int somFoer = 0, somEfter = 0;
        bool aabnetFoer = false, aabnetEfter = false;
        hvertKald(kald, trin, [&](const QStringList& liste) {
            EXPECT_EQ(liste, (QStringList{QStringLiteral("Alfa 2025=1"), QStringLiteral("Alfa 2026=2")}));
            const Udgave u = udgave(gendannes, foer, efter), a = udgave(anden, andenFoer, andenEfter);
            EXPECT_TRUE(u == Udgave::Foer || u == Udgave::Efter);
            // The other year goes with the restored one (it is the same before and after when the
            // restored year only counts on from it).
            EXPECT_TRUE(mappedraebSaet(anden) == (u == Udgave::Efter ? andenEfter : andenFoer))
                << "restored year " << int(u) << ", the other " << int(a);
            EXPECT_EQ(iBackup(foer), u == Udgave::Efter ? 1 : 0);
            somFoer += u == Udgave::Foer;
            somEfter += u == Udgave::Efter;
            if ((u == Udgave::Foer && !aabnetFoer) || (u == Udgave::Efter && !aabnetEfter)) {
                aabnes(forrige);
                aabnes(naeste);
                (u == Udgave::Foer ? aabnetFoer : aabnetEfter) = true;
            }
        });
        EXPECT_GT(somFoer, 10);
        EXPECT_GT(somEfter, 0);
        if (HasFailure()) break;
    }
}

TEST_F(SaetmappedraebTest, ACopyOfAProtectedSetKilledAtEveryCallIsWholeWithItsPasswordOrNotThere) {
    const QString kilde = nytSaet(QStringLiteral("Alfa ApS"), QStringLiteral("hemmelig"));
    ScriptetSvarer stille;
    TOpretRegnskab v = test::StandardSaet(QStringLiteral("Alfa kopi"), data);
    v.kildeMappe = kilde;
    v.kontoplanArt = KontoplanKopi;
    v.kladder = v.sager = v.varer = v.soegninger = v.standardtekster = v.oversigter = v.kartotek = true;
    v.importDefinitioner = v.budget = true;
    v.adgangskode = QStringLiteral("hemmelig");
    const Filer kildeFoer = mappedraebSaet(kilde);
    const auto trin = [&] {
        ScriptetSvarer s;
        QString mappe, stempel;
        return OpretRegnskab(v, mappe, stempel, s);
    };
    const int kald = hel(trin);
    const Filer kopi = mappedraebSaet(saet(2));
    ASSERT_FALSE(kopi.isEmpty());
    int uden = 0, med = 0;
    hvertKald(kald, trin, [&](const QStringList& liste) {
        EXPECT_EQ(mappedraebSaet(kilde), kildeFoer);
        const Udgave u = udgave(saet(2), {}, kopi);
        EXPECT_TRUE(u == Udgave::Mangler || u == Udgave::Efter);
        if (u == Udgave::Efter) {
            EXPECT_EQ(liste, (QStringList{QStringLiteral("Alfa ApS=1"), QStringLiteral("Alfa kopi=2")}));
            EXPECT_EQ(KontrolfilensAdgangskode(saet(2)), QStringLiteral("hemmelig"));
            if (med++ == 0) aabnes(saet(2), QStringLiteral("hemmelig"));
        } else {
            EXPECT_EQ(liste, QStringList{QStringLiteral("Alfa ApS=1")});
            ++uden;
        }
    });
    EXPECT_GT(uden, 20);
}

TEST_F(SaetmappedraebTest, ADeletionKilledAtEveryCallLeavesTheSetWholeOrGone) {
    nytSaet(QStringLiteral("Alfa ApS"));
    const QString slettes = nytSaet(QStringLiteral("Beta ApS"));
    const Filer alfa = mappedraebSaet(saet(1)), beta = mappedraebSaet(slettes);
    const auto trin = [&] { return SletRegnskabsmappe(data, slettes); };
    const int kald = hel(trin);
    ASSERT_FALSE(QFileInfo::exists(slettes));
    int bliver = 0;
    bool aabnet = false;
    hvertKald(kald, trin, [&](const QStringList& liste) {
        EXPECT_EQ(mappedraebSaet(saet(1)), alfa);
        const Udgave u = udgave(slettes, beta, {});
        EXPECT_TRUE(u == Udgave::Mangler || u == Udgave::Foer);
        EXPECT_EQ(liste.size(), u == Udgave::Foer ? 2 : 1);
        if (u == Udgave::Foer) {
            ++bliver;
            if (!aabnet) aabnes(slettes);
            aabnet = true;
        }
    });
    EXPECT_GT(bliver, 0);
}

TEST_F(SaetmappedraebTest, AYearEndKilledAtEveryCallLeavesTheOldYearAsItWasOrBothYearsWholeAndLinked) {
    const QString gammel = nytSaet(QStringLiteral("Alfa 2025"), QStringLiteral("hemmelig"));
    {
        // The year end's integrity check records its count in the status first, as any check does.
        ScriptetSvarer svarer;
        ASSERT_TRUE(TjekRegnskab(gammel, false, svarer)) << svarer.beskeder().join(u'|').toStdString();
    }
    const Filer foer = mappedraebSaet(gammel);
    const auto trin = [&] {
        TRegnskab r;
        r.Egenskaber.Sti = gammel;
        r.Egenskaber.Navn = QStringLiteral("Alfa 2025");
        r.Egenskaber.Start = 45658;
        r.Egenskaber.Slut = 46022;
        r.Egenskaber.Moms.indlaesFil(gammel, [](qint64) { return QString(); });
        r.Adgangskode = QStringLiteral("hemmelig");
        r.Kontoplanen.indlaes(gammel + QStringLiteral("kontoplan.dat"));
        r.Kladde.RegnskabsMappe = gammel;
        r.Kladde.ToemKladde();
        TAarsafslutning v;
        v.tilstand = AfslutRegnskab;
        v.navn = QStringLiteral("Alfa 2026");
        v.startDato = 46023;
        v.slutDato = 46387;
        v.resultatkonto = QStringLiteral("61300");
        v.dataMappe = data;
        v.programMappe = QStringLiteral(KVIST_RESOURCES "/");
        v.titel = QStringLiteral("Afslut Alfa 2025");
        ScriptetSvarer svarer;
        return KoerAarsafslutning(r, v, svarer).gennemfoert;
    };
    const int kald = hel(trin);
    const Filer gammelEfter = mappedraebSaet(gammel), nyEfter = mappedraebSaet(saet(2));
    ASSERT_NE(gammelEfter, foer);
    ASSERT_FALSE(nyEfter.isEmpty());
    int uden = 0, med = 0;
    hvertKald(kald, trin, [&](const QStringList& liste) {
        const Udgave u = udgave(saet(2), {}, nyEfter);
        EXPECT_TRUE(u == Udgave::Mangler || u == Udgave::Efter);
        if (u == Udgave::Efter) {
            // Both years whole, the old one closed and linked to the new one by its stamp.
            EXPECT_EQ(liste, (QStringList{QStringLiteral("Alfa 2025=1"), QStringLiteral("Alfa 2026=2")}));
            EXPECT_EQ(mappedraebSaet(gammel), gammelEfter);
            EXPECT_EQ(LaesStatusVaerdiIMappe(gammel, QStringLiteral("NyOpretDato")),
                      LaesRegnskabVaerdiIMappe(saet(2), QStringLiteral("Oprettet")));
            EXPECT_EQ(KontrolfilensAdgangskode(saet(2)), QStringLiteral("hemmelig"));
            if (med++ == 0) {
                aabnes(gammel, QStringLiteral("hemmelig"));
                aabnes(saet(2), QStringLiteral("hemmelig"));
            }
        } else {
            EXPECT_EQ(liste, QStringList{QStringLiteral("Alfa 2025=1")});
            EXPECT_EQ(mappedraebSaet(gammel), foer);
            if (uden++ == 0) aabnes(gammel, QStringLiteral("hemmelig"));
        }
    });
    EXPECT_GT(uden, 20);
    EXPECT_GT(med, 0);
}

// The move of the data folder into an empty folder, killed at every call that changes either
// folder or the stored setting: the next start, in the folder the setting names, lists both sets
// whole, opening without a question and the protected one with its password, with the layouts
// whole beside them; the other folder keeps none of the moved folders, and neither keeps anything
// hidden. A folder the move does not take stays where it was.
TEST_F(SaetmappedraebTest, ADataFolderMoveKilledAtEveryCallLeavesEverySetWholeInTheFolderTheSettingNames) {
    const QString rod = env.root() + QStringLiteral("flyt/");
    const QString gl = rod + QStringLiteral("gammel/"), ny = rod + QStringLiteral("ny/");
    const QString indstilling = rod + QStringLiteral("datamappe.txt");
    data = gl;
    QDir().mkpath(gl);
    nytSaet(QStringLiteral("Alfa ApS"), QStringLiteral("hemmelig"));
    nytSaet(QStringLiteral("Beta ApS"));
    skriv(gl + QStringLiteral("Formularer/faktura.frm"), "formular");
    skriv(gl + QStringLiteral("Andet/behold.txt"), "bliver");
    skriv(indstilling, gl.toUtf8());
    const Filer foer = test::FilerIMappe(rod);
    const Filer alfa = mappedraebSaet(gl + u'1'), beta = mappedraebSaet(gl + u'2');
    const Filer formularer = test::FilerIMappe(gl + QStringLiteral("Formularer"));
    const auto tilbageTilStart = [&] {
        ASSERT_TRUE(QDir(rod).removeRecursively());
        for (auto it = foer.begin(); it != foer.end(); ++it)
            skriv(rod + it.key(), it.value());
        QDir().mkpath(ny);
    };
    const auto trin = [&] {
        const DatamappeFlytning r = FlytDatamappensMapper(gl, ny, [&](const QString& mappe) {
            writeFileAtomic(indstilling, mappe.toUtf8());
            return true;
        });
        return QByteArray(r.ok && r.regnskaber == 2 && r.andre == 1 ? "1" : "0");
    };
    const auto skjulteI = [](const QString& mappe) {
        QStringList ud;
        for (const QString& n : QDir(mappe).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (n.startsWith(u'.')) ud << n;
        return ud.join(u' ').toStdString();
    };
    tilbageTilStart();
    const test::DraebUdfald hel = test::KoerOgDraebVedKald(rod, -1, trin);
    ASSERT_TRUE(hel.afsluttet);
    ASSERT_EQ(hel.svar, "1");
    ASSERT_EQ(test::laesFil(indstilling), ny.toUtf8());
    EXPECT_FALSE(QFileInfo::exists(gl + u'1'));
    int iGammel = 0, iNy = 0;
    for (int ved = 0; ved < hel.kald; ++ved) {
        SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
        tilbageTilStart();
        if (HasFatalFailure()) break;
        EXPECT_TRUE(test::KoerOgDraebVedKald(rod, ved, trin).draebt);
        // The next start: the folder the setting names, and its set list.
        const QString brugt = QString::fromUtf8(test::laesFil(indstilling));
        ASSERT_TRUE(brugt == gl || brugt == ny) << brugt.toStdString();
        const QString anden = brugt == gl ? ny : gl;
        QStringList liste;
        HentRegnskabsliste(brugt, QStringLiteral("Navn"), liste, false);
        EXPECT_EQ(liste, (QStringList{QStringLiteral("Alfa ApS=1"), QStringLiteral("Beta ApS=2")}));
        EXPECT_EQ(mappedraebSaet(brugt + u'1'), alfa);
        EXPECT_EQ(mappedraebSaet(brugt + u'2'), beta);
        EXPECT_EQ(test::FilerIMappe(brugt + QStringLiteral("Formularer")), formularer);
        for (const char* flyttet : {"1", "2", "Formularer"})
            EXPECT_FALSE(QFileInfo::exists(anden + QLatin1String(flyttet))) << flyttet;
        EXPECT_EQ(test::laesFil(gl + QStringLiteral("Andet/behold.txt")), "bliver");
        EXPECT_EQ(skjulteI(brugt), "");
        EXPECT_EQ(skjulteI(anden), "");
        int& set = brugt == gl ? iGammel : iNy;
        if (set++ == 0) {
            aabnes(brugt + QStringLiteral("1/"), QStringLiteral("hemmelig"));
            aabnes(brugt + QStringLiteral("2/"));
        }
    }
    EXPECT_GT(iGammel, 10);
    EXPECT_GT(iNy, 0);
}

} // namespace

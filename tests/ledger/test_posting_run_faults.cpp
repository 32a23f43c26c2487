// The posting run against a full disk and a kill at every step, run in a child process with a small
// file-size limit: afterwards the set is as before the run or is repaired by the next opening to
// exactly that or to the completed set, status keys included. Also: markers that must not be acted
// on, a count changed behind the open set, and the appended archive against the whole rewrite.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filforskelle.h"
#include "common/full_disk.h"
#include "engine_fixture.h"
#include "foundation/codepage.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/integrity.h"
#include "ledger/voucher_register.h"
#include "lifecycle/open_set.h"
#include "sets/control_file.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::Linje;

namespace {

using Filer = std::map<QString, QByteArray>;

const std::vector<Linje> kFoerste = {
    {"02-03-2025", "1", "Kontantsalg", "Bank, driftskonto", "500,00", "11100", "U25"},
    {"03-03-2025", "2", "Husleje", "Bank, driftskonto", "-800,00", "58200", ""},
};
const std::vector<Linje> kAnden = {
    {"15-03-2025", "3", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
    {"16-03-2025", "4", "Køb", "Bank, driftskonto", "-500,00", "12100", "I25"},
    {"17-03-2025", "5", "Overførsel", "Bank, driftskonto", "-200,00", "58200", ""},
    {"18-03-2025", "6", "Indbetaling", "Bank, driftskonto", "300,00", "100123", ""},
};

// What two completed runs share: the time of the last posting is the run's own clock (a repair
// takes it from the run it finishes), and the control file's password is scrambled anew at every
// writing, so it is compared as the password and the records it holds.
Filer sammenlignelig(Filer f, const QString& mappe) {
    const auto status = f.find(QStringLiteral("status.dat"));
    if (status != f.end()) {
        QByteArray ud;
        for (const QByteArray& l : status->second.split('\n'))
            // The moment of the run, and the identity of the files as the run left them, differ
            // from run to run.
            if (!l.isEmpty() && !l.startsWith("SidsteBF=") && !l.startsWith("Filkontrol_")) ud += l + '\n';
        status->second = ud;
    }
    const auto konti = f.find(QStringLiteral("konti.dat"));
    if (konti != f.end()) {
        QByteArray ud;
        for (const TKontrolRec& r : LaesKontrolfil(mappe)) {
            if (r.Konto == KontoAdgangskode)
                ud += "Adgangskode " + AdgangskodeFraKontrolRec(r).toUtf8() + '\n';
            else
                ud += QByteArray::number(r.Konto) + ' ' +
                      (r.Konto == KontoVersion ? QByteArray() : QByteArray::number(r.Filstoerrelse)) + ' ' +
                      QByteArray::number(r.Version) + '\n';
        }
        konti->second = ud;
    }
    return f;
}

void gendan(const QString& mappe, const Filer& filer) {
    QDir d(mappe);
    for (const QString& f : d.entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(mappe + f));
    for (const auto& [navn, bytes] : filer) {
        QFile f(mappe + navn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
}

struct Barn {
    bool doede = false;   // killed by the signal of the file-size limit
    bool bogfoert = false; // the command returned true
    QString beskeder;      // every message of the run, title and text
};

// Posts the open journal in a child process. When the run reaches the step ved, the file-size limit
// becomes graense bytes ("start": from the beginning; empty: no limit). With doed the signal of the
// limit kills the child, as a kill in the middle of a write would; without it every write past the
// limit fails as on a full disk.
Barn bogfoerIBarn(AabentSaet& s, const std::string& ved, rlim_t graense, bool doed) {
    const test::Barneudfald u = test::KoerIBarn(doed, [&] {
        auto begraens = [graense]() {
            const rlimit r{graense, graense};
            setrlimit(RLIMIT_FSIZE, &r);
        };
        TBogfoeringsKontekst k = s.kontekst();
        k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
        k.Trin = [&](const char* trin) {
            if (ved == trin) begraens();
        };
        s.svarer.nulstil();
        s.svarer.svar(IDYES);
        if (ved == "start") begraens();
        bool ok = false;
        try {
            ok = BogfoerKassekladde(k);
        } catch (...) {
        }
        QString ud = ok ? QStringLiteral("1") : QStringLiteral("0");
        for (const auto& b : s.svarer.spurgt())
            ud += QStringLiteral("\n") + b.titel + QStringLiteral(": ") + b.tekst;
        return ud.toUtf8();
    });
    Barn b;
    b.doede = u.draebt;
    EXPECT_TRUE(b.doede || u.afsluttet);
    if (!b.doede) {
        b.bogfoert = u.svar.startsWith('1');
        b.beskeder = QString::fromUtf8(u.svar.mid(1));
    }
    return b;
}

class BogfoeringsfejlTest : public ::testing::Test {
protected:
    AabentSaet s;

    void SetUp() override {
        // A set with history: every file of the run exists and is appended to.
        s.gemKladde(kFoerste);
        s.svarer.svar(IDYES);
        TBogfoeringsKontekst k = s.kontekst();
        ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
        s.aabn();
        s.gemKladde(kAnden);
        s.aabn();
    }

    QString status(const char* noegle) const { return LaesStatusVaerdiIMappe(s.mappe, QString::fromUtf8(noegle)); }
    void hvertTrin(const QString& registerFil);
};

// Limits by step: 0 fails (or kills) the first write after it; the others cut the posting files'
// append, the archive's and the voucher register's append off in the middle of a record and a line.
// registerFil is the file of the register the run's voucher numbers are appended to.
void BogfoeringsfejlTest::hvertTrin(const QString& registerFil) {
    const Filer foer = s.filer();
    ASSERT_TRUE(foer.count(QStringLiteral("kladder.dat")) && foer.count(QStringLiteral("58000.dat")));

    const Barn fuld = bogfoerIBarn(s, "", RLIM_INFINITY, false);
    ASSERT_TRUE(fuld.bogfoert) << fuld.beskeder.toStdString();
    const Filer fuldfoert = sammenlignelig(s.filer(), s.mappe);
    ASSERT_FALSE(fuldfoert.count(QString(kBogfoeringsmarkoer)));
    ASSERT_FALSE(test::Filforskelle(foer, fuldfoert).isEmpty());

    struct Graense {
        const char* ved;
        rlim_t bytes;
    };
    std::vector<Graense> graenser;
    for (const char* trin : {"start", "forberedt", "markoer", "poster", "bilagsnr", "arkiv", "skrevet", "arkiveret", "kladdefil",
                             "status", "register", "kladde", "saldi", "kontrolfil"})
        graenser.push_back({trin, 0});
    graenser.push_back({"markoer", static_cast<rlim_t>(foer.at(QStringLiteral("58000.dat")).size() + 100)});
    graenser.push_back({"poster", static_cast<rlim_t>(foer.at(QStringLiteral("kladder.dat")).size() + 60)});
    const auto registerFoer = foer.find(registerFil);
    graenser.push_back({"bilagsnr", static_cast<rlim_t>((registerFoer == foer.end() ? 0 : registerFoer->second.size()) + 2)});

    int somFoer = 0, somFuldfoert = 0;
    for (const bool doed : {false, true}) {
        for (const Graense& g : graenser) {
            SCOPED_TRACE(std::string(doed ? "killed" : "full disk") + " at " + g.ved + " limit " +
                         std::to_string(g.bytes));
            gendan(s.mappe, foer);
            s.aabn();
            const Barn b = bogfoerIBarn(s, g.ved, g.bytes, doed);
            if (!doed) {
                EXPECT_FALSE(b.doede);
                if (!b.bogfoert) {
                    EXPECT_TRUE(b.beskeder.contains(QRegularExpression(
                        QStringLiteral("kan ikke skrives|Der skete en fejl under forsøg på at bogføre|kunne ikke"))))
                        << b.beskeder.toStdString();
                }
            }
            // The next opening deals with what the run left.
            s.svarer.nulstil();
            s.svarer.svar(IDYES);
            int version = 0;
            ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
                << s.svarer.beskeder().join(u'|').toStdString();
            const Filer efter = s.filer();
            const bool erFoer = efter == foer;
            const bool erFuldfoert = sammenlignelig(efter, s.mappe) == fuldfoert;
            EXPECT_TRUE(erFoer || erFuldfoert) << "differs from before in: "
                                               << test::Filforskelle(foer, efter).join(u' ').toStdString()
                                               << "; from the completed set in: "
                                               << test::Filforskelle(fuldfoert, sammenlignelig(efter, s.mappe)).join(u' ').toStdString();
            if (erFuldfoert) {
                ++somFuldfoert;
                EXPECT_FALSE(status("SidsteBF").isEmpty());
            }
            if (erFoer) {
                ++somFoer;
                // The journal is still there, and posts to the completed set.
                s.aabn();
                ASSERT_EQ(s.kladde->AntalLinjer(), 4);
                s.svarer.svar(IDYES);
                TBogfoeringsKontekst k = s.kontekst();
                k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
                ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
                EXPECT_EQ(test::Filforskelle(fuldfoert, sammenlignelig(s.filer(), s.mappe)), QStringList());
            }
        }
    }
    // Both ends were reached: runs stopped before their records were all written, and after.
    EXPECT_GT(somFoer, 0);
    EXPECT_GT(somFuldfoert, 0);
}

// A run killed in the middle of its appends, in a set whose files were all left alone long enough for
// the next opening to keep what it reads of them ahead of its check: the check sees the posting
// files as the dealing with the cut run left them, not as they were read ahead, and the set opens
// as before the run or as the completed run.
TEST_F(BogfoeringsfejlTest, TheOpeningsCheckSeesTheFilesAsTheCutRunWasDealtWith) {
    const Filer foer = s.filer();
    // Killed in the middle of the record appended to 58000.dat, after records went to other files.
    const Barn b = bogfoerIBarn(s, "markoer", static_cast<rlim_t>(foer.at(QStringLiteral("58000.dat")).size() + 100), true);
    ASSERT_TRUE(b.doede);
    ASSERT_NE(s.filer().at(QStringLiteral("58000.dat")), foer.at(QStringLiteral("58000.dat")));
    const timespec tider[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 86400, 0}};
    for (const QFileInfo& f : QDir(s.mappe).entryInfoList(QDir::Files))
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f.filePath()).constData(), tider, 0), 0);
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    int version = 0;
    ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
        << s.svarer.beskeder().join(u'|').toStdString();
    StilleSvarer stille(StilleSvarer::Politik::Standardknap);
    EXPECT_TRUE(TjekRegnskab(s.mappe, false, stille)) << stille.beskeder().join(u'|').toStdString();
    EXPECT_EQ(s.filer().at(QStringLiteral("58000.dat")), foer.at(QStringLiteral("58000.dat")));
}

TEST_F(BogfoeringsfejlTest, FullDiskOrKillAtEveryStepLeavesTheSetAsBeforeOrRepairableToTheCompletedSet) {
    hvertTrin(kBilagsnrRegister);
}

// The same when the journal's voucher numbers sort inside the register and go to the waiting file,
// which the run creates.
TEST_F(BogfoeringsfejlTest, FullDiskOrKillAtEveryStepWithTheVoucherNumbersWaiting) {
    {
        QFile f(s.mappe + kBilagsnrRegister);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write("1\r\n2\r\n9\r\n"), 9);
    }
    ASSERT_FALSE(QFile::exists(s.mappe + kVentendeBilagsnr));
    hvertTrin(kVentendeBilagsnr);
    EXPECT_EQ(test::laesBytes(s.mappe + kVentendeBilagsnr), QByteArray("3\r\n4\r\n5\r\n6\r\n"));
}

// A run killed after its last record: the repair writes every status key the completed run writes,
// so the next journal does not reuse the voucher numbers.
TEST_F(BogfoeringsfejlTest, RepairAfterALateKillRestoresEveryStatusKey) {
    const Filer foer = s.filer();
    ASSERT_TRUE(bogfoerIBarn(s, "", RLIM_INFINITY, false).bogfoert);
    const NavnVaerdiListe fuldfoert = NavnVaerdiListe::fraBytes(s.filer().at(QStringLiteral("status.dat")));
    for (const char* trin : {"skrevet", "arkiveret", "kladdefil"}) {
        SCOPED_TRACE(trin);
        gendan(s.mappe, foer);
        s.aabn();
        ASSERT_TRUE(bogfoerIBarn(s, trin, 0, true).doede);
        s.svarer.nulstil();
        ASSERT_TRUE(TjekAfbrudtBogfoering(s.mappe, nullptr, s.svarer));
        for (const char* noegle : {"AntalPoster", "Bilagsnr", "BS1_SidsteNr", "BSBogf1_SidsteNr", "Id", "FoersteDato",
                                   "SidsteDato", "AfstemKonto", "PostDato"})
            EXPECT_EQ(status(noegle), fuldfoert.vaerdi(QString::fromUtf8(noegle))) << noegle;
        EXPECT_EQ(status("Bilagsnr"), "6");
        EXPECT_EQ(status("Id"), "6");
        // The journal opened next numbers on from the last voucher posted.
        s.aabn();
        EXPECT_EQ(s.kladde->Celle(KladdeKolBilag, 1), "7");
    }
}

// A marker that names anything but the set's own files by bare name, or that is cut off, is
// reported naming the marker and nothing is touched, not even a file it names outside the set.
TEST_F(BogfoeringsfejlTest, AnInvalidMarkerIsReportedAndNothingIsTouched) {
    const QString offer = s.env.root() + QStringLiteral("udenfor/offer.txt");
    ASSERT_TRUE(QDir().mkpath(s.env.root() + QStringLiteral("udenfor")));
    {
        QFile f(offer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("behold mig");
    }
    const QString relativ = QDir(s.mappe).relativeFilePath(offer);
    ASSERT_TRUE(relativ.startsWith(QLatin1String("../")));

    // Real markers of step 1 and 2, from runs killed there.
    const Filer foer = s.filer();
    QByteArray markoer[3];
    for (const int trin : {1, 2}) {
        gendan(s.mappe, foer);
        s.aabn();
        ASSERT_TRUE(bogfoerIBarn(s, trin == 1 ? "markoer" : "skrevet", 0, true).doede);
        markoer[trin] = test::laesBytes(s.mappe + kBogfoeringsmarkoer);
        ASSERT_TRUE(markoer[trin].contains("\r\nFil=")) << trin;
    }
    auto medFil = [&](int trin, const QByteArray& navn) {
        QByteArray m = markoer[trin];
        const qsizetype i = m.indexOf("\r\nFil=") + 2;
        const qsizetype bar = m.indexOf('|', i);
        const qsizetype slut = m.indexOf("\r\n", i);
        return m.replace(bar + 1, slut - bar - 1, navn);
    };
    auto medKladde = [&](const QByteArray& navn) {
        QByteArray m = markoer[2];
        const qsizetype i = m.indexOf("\r\nKladde=") + 9;
        return m.replace(i, m.indexOf("\r\n", i) - i, navn);
    };
    const QByteArray rel = relativ.toLocal8Bit();
    const struct {
        const char* navn;
        QByteArray bytes;
    } sager[] = {
        {"relative path out of the set", medFil(1, rel)},
        {"absolute path", medFil(1, offer.toLocal8Bit())},
        {"separator", medFil(1, "under/58000.dat")},
        {"empty name", medFil(1, "")},
        {"dot dot", medFil(2, "..")},
        {"journal outside the set", medKladde(rel)},
        {"cut off in a line", markoer[2].left(markoer[2].lastIndexOf("Linje=") + 20)},
        {"cut off after a line", markoer[2].left(markoer[2].lastIndexOf("Ende="))},
        {"unknown status key", QByteArray(markoer[2]).replace("Efter=Id=", "Efter=Adgangskode=")},
    };
    EXPECT_TRUE(sager[0].bytes.contains("|" + rel + "\r\n"));
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        gendan(s.mappe, foer);
        {
            QFile f(s.mappe + kBogfoeringsmarkoer);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(sag.bytes);
        }
        const Filer med = s.filer();
        s.svarer.nulstil();
        s.svarer.svar(IDYES);
        s.svarer.svar(IDYES);
        EXPECT_FALSE(TjekAfbrudtBogfoering(s.mappe, nullptr, s.svarer));
        EXPECT_EQ(test::Filforskelle(med, s.filer()), QStringList());
        EXPECT_EQ(test::laesBytes(offer), QByteArray("behold mig"));
        const QString tekst = s.svarer.beskeder().join(u'|');
        EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(s.mappe + kBogfoeringsmarkoer))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("er ugyldig"))) << tekst.toStdString();
        // Nor does the opening of the set act on it.
        int version = 0;
        ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer);
        EXPECT_EQ(test::Filforskelle(med, s.filer()), QStringList());
    }
    EXPECT_EQ(test::laesBytes(offer), QByteArray("behold mig"));
}

// "Nej" to dealing with a cut run leaves the run as it is, and the message says what the opening
// wrote before the question: nothing, or the leftover of a killed whole-file write it removed.
TEST_F(BogfoeringsfejlTest, DecliningTheCutRunTellsWhatTheOpeningWroteBeforeIt) {
    const auto hel = static_cast<rlim_t>(s.filer().at(QStringLiteral("58000.dat")).size() + 96);
    ASSERT_TRUE(bogfoerIBarn(s, "markoer", hel, true).doede);
    const QString intet = QStringLiteral("Intet i regnskabet er ændret.");
    struct Tilfaelde {
        const char* navn;
        const char* rest; // a leftover the opening removes first, or none
    };
    for (const Tilfaelde& t : {Tilfaelde{"intet skrevet", nullptr}, Tilfaelde{"efterladt fil fjernet", "status.dat.kvist-Ab12Cd"}}) {
        SCOPED_TRACE(t.navn);
        if (t.rest) {
            QFile f(s.mappe + QString::fromLatin1(t.rest));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("halv");
        }
        const Filer foer = s.filer();
        ScriptetSvarer nej;
        for (int i = 0; i < 3; ++i)
            nej.svar(IDNO);
        int version = 0;
        EXPECT_FALSE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, nej));
        const QString tekst = nej.beskeder().join(u'|');
        EXPECT_TRUE(tekst.contains(QStringLiteral("\"Bogføring\" er ikke åbnet"))) << tekst.toStdString();
        if (t.rest) {
            EXPECT_EQ(test::Filforskelle(foer, s.filer()), QStringList{QString::fromLatin1(t.rest)});
            EXPECT_FALSE(tekst.contains(intet)) << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(QStringLiteral("fjernet: ") + QString::fromLatin1(t.rest))) << tekst.toStdString();
        } else {
            EXPECT_EQ(test::Filforskelle(foer, s.filer()), QStringList());
            EXPECT_TRUE(tekst.contains(intet)) << tekst.toStdString();
        }
    }
}

// A run killed while it appends its records, and "Nej" to taking them back and to every question
// of the check after it: the set is not opened and nothing in it is registered as right, so a later
// "Ja" still puts it back exactly as before the run.
TEST_F(BogfoeringsfejlTest, DecliningTheRepairAtOpeningLeavesTheSetClosedAndUntouched) {
    const Filer foer = s.filer();
    // A limit one record past the bank's file: every posting file is cut between two records, so
    // the set shows no damage, only sizes and a count that differ from its control file.
    const auto hel = static_cast<rlim_t>(foer.at(QStringLiteral("58000.dat")).size() + 96);
    ASSERT_TRUE(bogfoerIBarn(s, "markoer", hel, true).doede);
    const Filer afbrudt = s.filer();
    ASSERT_TRUE(afbrudt.at(QString(kBogfoeringsmarkoer)).contains("Trin=1"));
    ASSERT_GT(test::Filforskelle(foer, afbrudt).size(), 1) << "some records were written";

    // "Nej" to every question there may be.
    ScriptetSvarer nej;
    for (int i = 0; i < 3; ++i)
        nej.svar(IDNO);
    int version = 0;
    EXPECT_FALSE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, nej));
    EXPECT_EQ(test::Filforskelle(afbrudt, s.filer()), QStringList());
    const QString tekst = nej.beskeder().join(u'|');
    EXPECT_TRUE(tekst.contains(QStringLiteral("\"Bogføring\" er ikke åbnet"))) << tekst.toStdString();

    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
        << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(test::Filforskelle(foer, s.filer()), QStringList());

    // Nor does the check let the half run's sizes pass for good while its marker waits.
    s.aabn();
    ASSERT_TRUE(bogfoerIBarn(s, "markoer", hel, true).doede);
    const Filer igen = s.filer();
    const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe, nullptr);
    ASSERT_TRUE(tjek.kode == rfFilAendret || tjek.kode == rfAntalPoster) << tjek.kode;
    ScriptetSvarer nejIgen;
    for (int i = 0; i < 3; ++i)
        nejIgen.svar(IDNO);
    EXPECT_TRUE(VisRegnskabsfejl(tjek.kode, s.mappe, true, tjek.detalje, nejIgen, QString()));
    EXPECT_EQ(test::Filforskelle(igen, s.filer()), QStringList());
    EXPECT_TRUE(nejIgen.beskeder().join(u'|').contains(QStringLiteral("En afbrudt bogføring venter")));
}

// The run numbers its records from the count in the set's files, not from a copy read at opening.
TEST_F(BogfoeringsfejlTest, ARunReadsTheCountAndStatusFromTheFilesAtItsStart) {
    // The first run's count and status, as an open set that had not seen it would hold them.
    s.tilstand().PosteringsAntal = 0;
    s.regnskab->Egenskaber.Bilagsnr = QStringLiteral("0");
    s.regnskab->Egenskaber.FoersteDato.clear();
    s.kladde->SidsteBilagsnr = 0;
    s.svarer.svar(IDYES);
    TBogfoeringsKontekst k = s.kontekst();
    k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
    ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();

    const std::vector<test::RaaPost> bank = test::laesRaa(s.mappe + "58000.dat");
    ASSERT_EQ(bank.size(), 6u);
    EXPECT_EQ(bank[0].nr, 3u); // the first run: 5 records
    EXPECT_EQ(bank[2].nr, 8u); // this run goes on after them
    EXPECT_EQ(status("AntalPoster"), "15");
    EXPECT_EQ(status("FoersteDato"), "45718"); // 2 March, the first run's
    EXPECT_EQ(status("Bilagsnr"), "6");
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
}

// The chart's balances after a run are carried forward from the chart and the run's records: the
// file is the bytes a recomputation from every posting file writes.
TEST_F(BogfoeringsfejlTest, BalancesAfterARunEqualAWholeRecomputation) {
    s.svarer.svar(IDYES);
    TBogfoeringsKontekst k = s.kontekst();
    k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
    ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
    const QByteArray efterKoersel = test::laesBytes(s.mappe + "kontoplan.dat");
    OpdaterKontoplanSaldi(s.mappe, AabentSaet::Slut);
    EXPECT_EQ(efterKoersel, test::laesBytes(s.mappe + "kontoplan.dat"));
    EXPECT_TRUE(efterKoersel.contains("\"Bank, driftskonto\"")) << "the chart is the real one";
}

// The archive is appended to when it ends with a line end, which gives the bytes of a whole
// rewrite; otherwise it is written whole.
TEST_F(BogfoeringsfejlTest, ArchiveBytesEqualTheWholeRewrite) {
    const Filer foer = s.filer();
    const QByteArray arkiv = foer.at(QStringLiteral("kladder.dat"));
    ASSERT_TRUE(arkiv.endsWith("\r\n"));
    ASSERT_TRUE(bogfoerIBarn(s, "", RLIM_INFINITY, false).bogfoert);
    const QByteArray nye = test::laesBytes(s.mappe + "kladder.dat").mid(arkiv.size());
    ASSERT_EQ(nye.count("\r\n"), 4);

    const QByteArray uden = arkiv.left(arkiv.size() - 2);
    const struct {
        const char* navn;
        std::optional<QByteArray> gammel;
    } sager[] = {{"no archive", std::nullopt},
                 {"ends with CR LF", arkiv},
                 {"no line end at the end", uden},
                 {"LF line ends", QByteArray(arkiv).replace("\r\n", "\n")},
                 {"empty", QByteArray()}};
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        Filer start = foer;
        if (sag.gammel)
            start[QStringLiteral("kladder.dat")] = *sag.gammel;
        else
            start.erase(QStringLiteral("kladder.dat"));
        gendan(s.mappe, start);
        s.aabn();
        s.svarer.svar(IDYES);
        TBogfoeringsKontekst k = s.kontekst();
        k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
        ASSERT_TRUE(BogfoerKassekladde(k));
        const QStringList hele = DelILinjer(fromAnsi(sag.gammel.value_or(QByteArray()))) +
                                 DelILinjer(fromAnsi(nye));
        EXPECT_EQ(test::laesBytes(s.mappe + "kladder.dat"), TekstfilBytes(hele));
    }
}

// The bytes two runs leave in a fresh set (the second with its voucher numbers waiting), against
// the files kept in tests/data/bogfoering: every file that differs from the fresh set, the moment
// of the last posting left out of status.dat and the control file compared by what it holds.
// KVIST_SKRIV_GULD=1 writes the kept files anew.
TEST(BogfoeringGuldTest, TwoRunsLeaveTheKeptBytes) {
    AabentSaet s;
    const Filer frisk = s.filer();
    for (const auto* linjer : {&kFoerste, &kAnden}) {
        s.aabn();
        if (linjer == &kAnden) {
            QFile f(s.mappe + kBilagsnrRegister);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write("1\r\n2\r\n9\r\n"), 9);
        }
        s.gemKladde(*linjer);
        s.svarer.svar(IDYES);
        TBogfoeringsKontekst k = s.kontekst();
        k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
        ASSERT_TRUE(BogfoerKassekladde(k)) << s.svarer.beskeder().join(u'|').toStdString();
    }
    const Filer efter = sammenlignelig(s.filer(), s.mappe);
    Filer aendret;
    for (const auto& [navn, bytes] : efter)
        if (!frisk.count(navn) || frisk.at(navn) != bytes) aendret[navn] = bytes;
    for (const auto& [navn, bytes] : frisk)
        if (!efter.count(navn)) aendret[navn + QStringLiteral(".slettet")] = QByteArray();
    const QString guld = QStringLiteral(KVIST_TEST_DATA "/bogfoering/");
    if (qEnvironmentVariableIsSet("KVIST_SKRIV_GULD")) {
        QDir(guld).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(guld));
        for (const auto& [navn, bytes] : aendret) {
            QFile f(guld + navn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
    }
    Filer kendt;
    for (const QString& navn : QDir(guld).entryList(QDir::Files))
        kendt[navn] = test::laesBytes(guld + navn);
    ASSERT_FALSE(kendt.empty());
    EXPECT_EQ(test::Filforskelle(kendt, aendret), QStringList());
}

} // namespace

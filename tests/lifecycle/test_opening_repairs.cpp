// Several damaged files in one opening: each damage question's repair reads what the repairs before
// it left, and "Nej" at any question (or any stop before the set opens) leaves every file as it was
// before the opening.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include "common/kill_at_call.h"
#include "common/saetfiler.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_record.h"
#include "lifecycle/open_set.h"
#include "lifecycle/skade_fixture.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

using namespace kvist;
using kvist::test::KortVareSkadeTest;

namespace {

struct OpeningRepairsTest : KortVareSkadeTest {
    // The set as it was before the opening under test: every file written back in place, every
    // other file removed.
    void gendan(const QMap<QString, QByteArray>& filer) {
        for (const QString& navn : QDir(mappe).entryList(QDir::Files | QDir::Hidden))
            if (navn != kRegnskabsLaasfil && !filer.contains(navn))
                ASSERT_TRUE(QFile::remove(mappe + navn)) << navn.toStdString();
        for (auto it = filer.begin(); it != filer.end(); ++it)
            skrivIStedet(it.key(), it.value());
    }

    // The records of the posting files, each file counted once.
    qint64 posteringerIFilerne() const {
        static const QRegularExpression postfil(QStringLiteral("^[0-9]{1,5}\\.dat$"));
        qint64 antal = 0;
        for (const QFileInfo& fi : QDir(mappe).entryInfoList(QDir::Files))
            if (postfil.match(fi.fileName()).hasMatch()) antal += fi.size() / TPostering::Stoerrelse;
        return antal;
    }

    // The copies "Ja" keeps of a file ("beskadiget_<name>_<time>.dat").
    QStringList kopier(const QString& fil) const {
        return QDir(mappe).entryList(
            {QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() + QStringLiteral("_*.dat")});
    }

    // A key written twice in the chart (the account konto, by default one with postings), status.dat,
    // moms.dat and ini.dat at once, the stray record first, as a tool or a hand would put it.
    void fireDubletter(const QString& konto = QStringLiteral("11100")) {
        const auto foran = [this](const QString& fil, const QStringList& linjer) {
            SkrivTekstfil(mappe + fil, linjer + test::LaesTekstlinjer(mappe + fil));
        };
        foran(QStringLiteral("kontoplan.dat"),
              {konto + QStringLiteral(",\"Falsk konto\",Drift,,,,,\"0,00\",,1,0")});
        const QStringList moms = test::LaesTekstlinjer(mappe + QStringLiteral("moms.dat"));
        const qsizetype u25 = moms.indexOf(QRegularExpression(QStringLiteral("U25,.*")));
        ASSERT_GE(u25, 0);
        foran(QStringLiteral("moms.dat"),
              {SaetFelt(SaetFelt(SaetFelt(moms[u25], 1, QStringLiteral("10")), 3, QStringLiteral("12100")), 4,
                        QStringLiteral("Falsk"))});
        foran(QStringLiteral("ini.dat"),
              {QStringLiteral("[DebGrp\\Kunder]"), QStringLiteral("Type=D"), QStringLiteral("Antal dage=99"),
               QStringLiteral("Samlekonto=1010"), QStringLiteral("Valuta=EUR"), QString()});
        NoterSkrevneFiler(
            mappe, {QStringLiteral("kontoplan.dat"), QStringLiteral("moms.dat"), QStringLiteral("ini.dat")});
        foran(QStringLiteral("status.dat"), {SerieSidsteNrNoegle(1) + QStringLiteral("=3")});
    }
    // The set after "Ja" at every question: one copy of each damaged file, holding its bytes as they
    // were, "AntalPoster" equal to the records of its posting files, and an opening that asks nothing.
    void helMedEnKopiAfHver(const QMap<QString, QByteArray>& foer, qint64 poster) {
        for (const char* fil : {"status.dat", "moms.dat", "kontoplan.dat", "ini.dat"}) {
            const QStringList k = kopier(QString::fromLatin1(fil));
            ASSERT_EQ(k.size(), 1) << fil << ": " << k.join(u' ').toStdString();
            EXPECT_EQ(bytes(k[0]), foer.value(QString::fromLatin1(fil))) << fil;
        }
        EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, QStringLiteral("AntalPoster")).toLongLong(), poster);
        EXPECT_EQ(test::IntegritetsFejl(mappe), QStringList());
        TRegnskab igen;
        ScriptetSvarer intet;
        EXPECT_TRUE(aabn(igen, intet)) << intet.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(intet.spurgt().empty()) << intet.beskeder().join(u'|').toStdString();
        igen.Laas.frigiv();
    }
};

// Every combination of "Ja" and "Nej" at the opening's questions: a "Nej" anywhere leaves every
// byte of the set as it was (no copy, no repair of an earlier "Ja"); "Ja" at every question opens
// the set with one copy of each damaged file and "AntalPoster" equal to the records of its posting
// files (the posting file of the account written twice counted once), and the next opening asks
// nothing.
TEST_F(OpeningRepairsTest, NejAnywhereChangesNothingAndJaEverywhereLeavesAWholeSet) {
    fireDubletter();
    if (HasFatalFailure()) return;
    const QMap<QString, QByteArray> foer = saetfiler();
    const qint64 poster = posteringerIFilerne();
    ASSERT_GT(poster, 0);
    for (int kombination = 0; kombination < 8; ++kombination) {
        gendan(foer);
        if (HasFatalFailure()) return;
        std::vector<int> svar;
        for (int i = 0; i < 3; ++i)
            svar.push_back(kombination & (1 << i) ? IDNO : IDYES);
        std::string navn;
        for (const int s : svar)
            navn += s == IDYES ? "Ja " : "Nej ";
        SCOPED_TRACE(navn);
        TRegnskab r;
        ScriptetSvarer svarer;
        for (const int s : svar)
            svarer.svar(s);
        const bool aabnet = aabn(r, svarer);
        r.Laas.frigiv();
        // The questions asked, each answered in turn: the set opens when every one was "Ja".
        size_t spurgt = 0;
        for (const BeskedSpoergsmaal& s : svarer.spurgt())
            if ((s.flag & MB_TYPEMASK) == MB_YESNO) ++spurgt;
        ASSERT_GE(spurgt, 1u);
        ASSERT_LE(spurgt, svar.size()) << svarer.beskeder().join(u'|').toStdString();
        bool alleJa = true;
        for (size_t i = 0; i < spurgt; ++i)
            alleJa = alleJa && svar[i] == IDYES;
        EXPECT_EQ(aabnet, alleJa) << svarer.beskeder().join(u'|').toStdString();
        if (!aabnet) {
            const QMap<QString, QByteArray> nu = saetfiler();
            EXPECT_TRUE(nu == foer) << "changed after Nej: " << [&] {
                QStringList forskel;
                for (auto it = nu.begin(); it != nu.end(); ++it)
                    if (foer.value(it.key()) != it.value() || !foer.contains(it.key())) forskel << it.key();
                for (auto it = foer.begin(); it != foer.end(); ++it)
                    if (!nu.contains(it.key())) forskel << it.key();
                return forskel.join(u' ').toStdString();
            }();
            continue;
        }
        helMedEnKopiAfHver(foer, poster);
    }
}

// A kill at every call that changes a file of the set during the opening's check, answered "Ja" at
// every question, and answered "Ja", "Ja", "Nej" (whose "Nej" takes the first two repairs back):
// the next opening, answered "Ja" at every question, leaves exactly one copy of each damaged file
// and a whole set.
TEST_F(OpeningRepairsTest, AKillDuringTheRepairsLeavesOneCopyOfEachDamagedFile) {
    // The account written twice has no postings: what is counted does not depend on the order.
    QString udenPoster;
    for (const QString& linje : test::LaesTekstlinjer(mappe + QStringLiteral("kontoplan.dat"))) {
        const QStringList f = test::Kommafelter(linje);
        if (f.size() > 2 && f[2] == QLatin1String("Drift") && !QFileInfo::exists(mappe + f[0] + QStringLiteral(".dat"))) {
            udenPoster = f[0];
            break;
        }
    }
    ASSERT_FALSE(udenPoster.isEmpty());
    fireDubletter(udenPoster);
    if (HasFatalFailure()) return;
    const QMap<QString, QByteArray> foer = saetfiler();
    const qint64 poster = posteringerIFilerne();
    for (const std::vector<int>& svar :
         {std::vector<int>{IDYES, IDYES, IDYES}, std::vector<int>{IDYES, IDYES, IDNO}}) {
        SCOPED_TRACE(svar.back() == IDYES ? "Ja Ja Ja" : "Ja Ja Nej");
        const auto tjek = [&] {
            ScriptetSvarer s;
            for (const int x : svar)
                s.svar(x);
            int version = 0;
            return QByteArray(
                ForberedAabning(mappe, QString::fromUtf8(test::kSkadeSaet), false, version, s) ? "1" : "0");
        };
        gendan(foer);
        if (HasFatalFailure()) return;
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(mappe, -1, tjek);
        ASSERT_TRUE(hel.afsluttet);
        EXPECT_EQ(hel.svar, QByteArray(svar.back() == IDYES ? "1" : "0"));
        for (int ved = 0; ved < hel.kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
            gendan(foer);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(test::KoerOgDraebVedKald(mappe, ved, tjek).draebt);
            TRegnskab r;
            ScriptetSvarer ja;
            for (int i = 0; i < 3; ++i)
                ja.svar(IDYES);
            const bool aabnet = aabn(r, ja);
            r.Laas.frigiv();
            ASSERT_TRUE(aabnet) << ja.beskeder().join(u'|').toStdString();
            helMedEnKopiAfHver(foer, poster);
            if (HasFatalFailure()) return;
        }
    }
}

// A repair whose file another step of the same opening writes afterwards: status.dat mended at the
// first question, then completed into by a posting run cut after its last record; "Nej" at the
// group question puts back what it can, leaves status.dat as the run left it with its copy, and
// says so. The next opening asks about the groups alone and opens on "Ja".
TEST_F(OpeningRepairsTest, NejAfterAnotherStepWroteARepairedFileKeepsThatStepAndSaysSo) {
    struct Nedbrud {};
    {
        TRegnskab r;
        ScriptetSvarer stille;
        ASSERT_TRUE(aabn(r, stille)) << stille.beskeder().join(u'|').toStdString();
        JaTilSvarer svarer({QStringLiteral("Ønsker du at bogføre kassekladden")});
        TKladde& k = r.Kladde;
        k.Celler().setRowCount(2);
        k.Celler().clearRow(1);
        k.SaetCelle(KladdeKolDato, 1, QStringLiteral("17-03-2025"));
        k.SaetCelle(KladdeKolBilag, 1, QStringLiteral("9"));
        k.SaetCelle(KladdeKolTekst, 1, QStringLiteral("Salg"));
        k.SaetCelle(k.Kol().Afstem, 1, QStringLiteral("Bank, driftskonto"));
        k.SaetCelle(k.Kol().Debet, 1, QStringLiteral("100,00"));
        k.SaetCelle(k.Kol().Konto, 1, QStringLiteral("11100"));
        k.NummererRaekker();
        k.GenopbygLinjeSummer();
        ASSERT_TRUE(k.GemKladde(svarer));
        TBogfoeringsKontekst ktx = BogfoeringsKontekst(r, svarer);
        ktx.Trin = [](const char* trin) {
            if (std::string(trin) == "skrevet") throw Nedbrud{};
        };
        EXPECT_THROW(BogfoerKassekladde(ktx), Nedbrud);
        r.Laas.frigiv();
    }
    ASSERT_TRUE(QFile::exists(mappe + kBogfoeringsmarkoer));
    const auto foran = [this](const QString& fil, const QStringList& linjer) {
        SkrivTekstfil(mappe + fil, linjer + test::LaesTekstlinjer(mappe + fil));
    };
    foran(QStringLiteral("ini.dat"), {QStringLiteral("[DebGrp\\Kunder]"), QStringLiteral("Type=D"),
                                      QStringLiteral("Samlekonto=1010"), QString()});
    NoterSkrevneFiler(mappe, {QStringLiteral("ini.dat")});
    foran(QStringLiteral("status.dat"), {SerieSidsteNrNoegle(1) + QStringLiteral("=3")});
    const QMap<QString, QByteArray> foer = saetfiler();

    TRegnskab r;
    ScriptetSvarer svarer;
    svarer.svar(IDYES);
    svarer.svar(IDNO);
    EXPECT_FALSE(aabn(r, svarer));
    r.Laas.frigiv();
    const QStringList beskeder = svarer.beskeder();
    EXPECT_TRUE(beskeder.filter(QStringLiteral("Bogføringen er nu gjort færdig")).size() == 1)
        << beskeder.join(u'|').toStdString();
    ASSERT_FALSE(beskeder.isEmpty());
    EXPECT_TRUE(beskeder.last().startsWith(
        QStringLiteral("Regnskabet er ikke åbnet. Reparationerne tidligere i denne åbning er taget tilbage, "
                       "undtagen i status.dat, som et andet trin i åbningen har skrevet i siden")))
        << beskeder.join(u'|').toStdString();
    // The run and the repair of status.dat stand, with the copy of the file as it was; the groups
    // are as they were.
    EXPECT_FALSE(QFile::exists(mappe + kBogfoeringsmarkoer));
    EXPECT_EQ(test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"))
                  .filter(QRegularExpression(QStringLiteral("^") + SerieSidsteNrNoegle(1) + QStringLiteral("="),
                                             QRegularExpression::CaseInsensitiveOption))
                  .size(),
              1);
    const QStringList k = kopier(QStringLiteral("status.dat"));
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(bytes(k[0]), foer.value(QStringLiteral("status.dat")));
    EXPECT_EQ(bytes(QStringLiteral("ini.dat")), foer.value(QStringLiteral("ini.dat")));
    EXPECT_TRUE(kopier(QStringLiteral("ini.dat")).isEmpty());

    TRegnskab igen;
    ScriptetSvarer ja;
    ja.svar(IDYES);
    EXPECT_TRUE(aabn(igen, ja)) << ja.beskeder().join(u'|').toStdString();
    igen.Laas.frigiv();
    ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QStringLiteral("ini.dat er beskadiget")));
    EXPECT_EQ(test::IntegritetsFejl(mappe), QStringList());
}

// The set's files as name and digest, without what depends on when they were written: each copy of
// a damaged file named without its moment, and the records in status.dat with a file's size alone
// (not its identity and time).
QStringList udenTidspunkt(const QMap<QString, QByteArray>& filer) {
    static const QRegularExpression tid(QStringLiteral("^(beskadiget_.+)_[0-9]{12}(_[0-9]+)?(\\.dat)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression post(QStringLiteral("^(Filkontrol_[^=]*=[0-9]*);.*$"),
                                         QRegularExpression::MultilineOption);
    QStringList ud;
    for (auto it = filer.begin(); it != filer.end(); ++it) {
        QString navn = it.key();
        navn.replace(tid, QStringLiteral("\\1_*\\3"));
        QByteArray b = it.value();
        if (navn == kStatusFil) b = QString::fromLatin1(b).replace(post, QStringLiteral("\\1")).toLatin1();
        ud << navn + u' ' + QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex());
    }
    ud.sort();
    return ud;
}

// Each repair "Ja" makes of damaged files (the case and activity files with numbers written twice,
// the card, number, item, debtor/creditor and ini.dat files, the documents' header and lines files)
// killed at every call that changes a file of the set: once what a kill cut short is finished or
// taken back, as the next opening does first, the set is as before the repair, with no copy, or as
// after it, with one copy of each damaged file; the next opening, "Ja", leaves what an uncut
// opening leaves.
TEST_F(OpeningRepairsTest, EachRepairIsOneStepAKillCannotHalfDo) {
    ordreMedVarer({"A1", "B2"});
    const QMap<QString, QByteArray> hel = saetfiler();
    const auto foran = [this](const QString& fil, const QByteArray& b) { skrivIStedet(fil, b + bytes(fil)); };
    const auto halvLinje = [this](const QString& fil) {
        const QByteArray b = bytes(fil);
        skrivIStedet(fil, b.left(b.size() - 5));
    };
    struct Skade {
        const char* navn;
        std::function<void()> goer;
    };
    const Skade skader[] = {
        {"sager og aktiviteter med et nummer to gange",
         [&] {
             SkrivTekstfil(mappe + QStringLiteral("sager.dat"),
                           {QStringLiteral("1,Flytning,Drift,,,,,,,,,,"), QStringLiteral("1,Revision,,,,,,,,,,,")});
             SkrivTekstfil(mappe + QStringLiteral("aktivitet.dat"),
                           {QStringLiteral("2,Møde,Møde,0,,,15,,,1,,,110000,,,"),
                            QStringLiteral("2,Opfølgning,Telefon,4,,,0,,,,,,001000,,,")});
             SkrivTekstfil(mappe + QStringLiteral("sagsnr.dat"), {QStringLiteral("1")});
         }},
        {"kort, numre, varer, debitor/kreditorposter og ini.dat",
         [&] {
             halvLinje(QStringLiteral("kartotek.dat"));
             halvLinje(QStringLiteral("kortnr.dat"));
             halvLinje(QStringLiteral("varer.dat"));
             skrivIStedet(kDebKredPosteringer, bytes(kDebKredPosteringer).left(96));
             foran(QStringLiteral("ini.dat"), "[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=99\r\n\r\n");
             NoterSkrevneFiler(mappe, {QStringLiteral("ini.dat")});
         }},
        {"bilagenes hoved- og linjefil",
         [&] {
             halvLinje(QStringLiteral("fakturaer_s.dat"));
             foran(QStringLiteral("fakturavarer_s.dat"), "x");
         }},
    };
    const auto aabning = [this] {
        ScriptetSvarer ja;
        for (int i = 0; i < 3; ++i)
            ja.svar(IDYES);
        int version = 0;
        return QByteArray(ForberedAabning(mappe, QString::fromUtf8(test::kSkadeSaet), false, version, ja) ? "1" : "0");
    };
    for (const Skade& skade : skader) {
        SCOPED_TRACE(skade.navn);
        gendan(hel);
        if (HasFatalFailure()) return;
        skade.goer();
        if (HasFatalFailure()) return;
        const QMap<QString, QByteArray> foer = saetfiler();
        const test::DraebUdfald uden = test::KoerOgDraebVedKald(mappe, -1, aabning);
        ASSERT_TRUE(uden.afsluttet);
        ASSERT_EQ(uden.svar, QByteArray("1"));
        const QStringList efter = udenTidspunkt(saetfiler());
        ASSERT_NE(efter, udenTidspunkt(foer));
        for (int ved = 0; ved < uden.kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(uden.kald));
            gendan(foer);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(test::KoerOgDraebVedKald(mappe, ved, aabning).draebt);
            FjernSkriverrester(mappe);
            AfslutAfbrudtSkridt(mappe);
            const QStringList nu = udenTidspunkt(saetfiler());
            const bool helEllerIntet = nu == udenTidspunkt(foer) || nu == efter;
            EXPECT_TRUE(helEllerIntet) << nu.join(u'|').toStdString();
            const test::DraebUdfald igen = test::KoerOgDraebVedKald(mappe, -1, aabning);
            EXPECT_EQ(igen.svar, QByteArray("1"));
            const QStringList naeste = udenTidspunkt(saetfiler());
            EXPECT_EQ(naeste, efter);
            // The first kill point that fails is enough for each repair.
            if (!helEllerIntet || igen.svar != "1" || naeste != efter) break;
        }
    }
}

} // namespace

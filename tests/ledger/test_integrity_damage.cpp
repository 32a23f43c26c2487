// Damaged posting files and status files: found before anything is written, reported with the file,
// the record and what is wrong, and never let pass or registered as right.
#include "ledger/integrity_fixture.h"

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "ledger/balances.h"
#include "ledger/control_file_write.h"
#include "ledger/imbalance.h"
#include "ledger/integrity.h"
#include "ledger/posting_files.h"
#include "sets/set_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <cmath>
#include <functional>
#include <limits>

namespace kvist {
namespace {

using test::postBytes;
using test::PostFelter;
using test::SaetMappe;

constexpr double kSkadeDag1 = 45292; // 01-01-2024
constexpr qint64 Maks = std::numeric_limits<qint64>::max();

// A set in order: a Drift and a Status account with two balancing postings, status.dat, period and
// the control file as the program writes it.
class Saet : public SaetMappe {
public:
    Saet() {
        skrivLinjer(QStringLiteral("kontoplan.dat"),
                    {R"(1000,Salg,Drift,,,,,"-100,00",)", R"(1999,Resultat,Sum,,1000,,,"-100,00",)",
                     R"(5000,Bank,Status,,,,,"100,00",)"});
        post(1000, kSkadeDag1, -10000, 1);
        post(5000, kSkadeDag1, 10000, 2);
        skrivLinjer(QStringLiteral("status.dat"), {QStringLiteral("AntalPoster=2")});
        skrivLinjer(QStringLiteral("regnskab.dat"),
                    {QStringLiteral("Start=45292"), QStringLiteral("Slut=45657")});
        SkrivKontrolfil(mappe(), QString());
    }
    QString vist(const QString& navn) const { return QDir::toNativeSeparators(sti(navn)); }
};

PostFelter gyldig(qint32 konto, quint32 nr) {
    PostFelter f;
    f.dato = kSkadeDag1;
    f.tekst = "Post";
    f.konto = konto;
    f.beloeb = 100;
    f.nr = nr;
    return f;
}

TEST(BeskadigelseTest, HverSkadeNaevnerFilPostOgFejl) {
    struct Tilfaelde {
        const char* navn;
        std::function<void(Saet&)> skade;
        QString fil;  // the file the finding names
        QString hvad; // the finding after the file, record and colon
    };
    const auto medPost = [](const std::function<void(PostFelter&)>& aendr) {
        return [aendr](Saet& s) {
            PostFelter f = gyldig(1000, 3);
            aendr(f);
            s.tilfoej(QStringLiteral("1000.dat"), postBytes(f));
        };
    };
    const Tilfaelde tilfaelde[] = {
        {"dato NaN", medPost([](PostFelter& f) { f.dato = std::nan(""); }), "1000.dat",
         ", post 2: datoen er ikke en gyldig dag"},
        {"dato uendelig", medPost([](PostFelter& f) { f.dato = -std::numeric_limits<double>::infinity(); }),
         "1000.dat", ", post 2: datoen er ikke en gyldig dag"},
        {"dato efter år 9999", medPost([](PostFelter& f) { f.dato = 1e12; }), "1000.dat",
         ", post 2: datoen er ikke en gyldig dag"},
        {"løbenummer FFFFFFFF", medPost([](PostFelter& f) { f.nr = 0xFFFFFFFFu; }), "1000.dat",
         ", post 2: løbenummeret 4294967295 er ugyldigt"},
        {"anden konto", medPost([](PostFelter& f) { f.konto = 5000; }), "1000.dat",
         ", post 2: kontonummeret 5000 er ikke filens konto"},
        {"tekst over 40 tegn",
         [](Saet& s) {
             QByteArray b = postBytes(gyldig(1000, 3));
             b[12] = char(200);
             s.tilfoej(QStringLiteral("1000.dat"), b);
         },
         "1000.dat", ", post 2: teksten er på 200 tegn (højst 40)"},
        {"flere fejl i én post", medPost([](PostFelter& f) {
             f.dato = std::nan("");
             f.nr = 0xFFFFFFFFu;
         }),
         "1000.dat", ", post 2: datoen er ikke en gyldig dag; løbenummeret 4294967295 er ugyldigt"},
        {"beløb der løber over",
         [](Saet& s) {
             PostFelter f = gyldig(1000, 3);
             f.beloeb = Maks;
             s.tilfoej(QStringLiteral("1000.dat"), postBytes(f) + postBytes(f));
         },
         "1000.dat", ", post 3: summen af filens beløb bliver for stor"},
        {"ikke et helt antal poster",
         [](Saet& s) { s.tilfoej(QStringLiteral("5000.dat"), QByteArray(50, 'x')); }, "5000.dat",
         ": størrelsen (146 byte) er ikke et helt antal poster på 96 byte"},
        {"debitor/kreditorfil",
         [](Saet& s) {
             PostFelter f = gyldig(100001, 1);
             f.dato = std::numeric_limits<double>::infinity();
             s.skriv(QStringLiteral("debkredposter.dat"), postBytes(f));
         },
         "debkredposter.dat", ", post 1: datoen er ikke en gyldig dag"},
        {"fejl i anden læseblok",
         [](Saet& s) {
             QByteArray b;
             for (quint32 i = 0; i < 2100; ++i) {
                 PostFelter f = gyldig(1000, 3 + i);
                 f.beloeb = i % 2 ? 100 : -100;
                 if (i == 2060) f.konto = 5000;
                 b += postBytes(f);
             }
             s.tilfoej(QStringLiteral("1000.dat"), b);
         },
         "1000.dat", ", post 2062: kontonummeret 5000 er ikke filens konto"},
        {"mappe i kontofilens sted",
         [](Saet& s) {
             s.slet(QStringLiteral("1000.dat"));
             QDir().mkpath(s.sti(QStringLiteral("1000.dat")));
         },
         "1000.dat", ": er ikke en almindelig fil"},
        // A pipe is never opened to wait for a writer.
        {"rør i kontofilens sted",
         [](Saet& s) {
             s.slet(QStringLiteral("1000.dat"));
             ASSERT_EQ(::mkfifo(QFile::encodeName(s.sti(QStringLiteral("1000.dat"))).constData(), 0600), 0);
         },
         "1000.dat", ": er ikke en almindelig fil"},
        {"status.dat mangler", [](Saet& s) { s.slet(QStringLiteral("status.dat")); }, "status.dat",
         ": filen mangler, men regnskabet har posteringer (bilagsnumre, datolås og antal poster ville "
         "begynde forfra)"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        Saet s;
        t.skade(s);
        const auto foer = s.laes(QStringLiteral("konti.dat"));
        ScriptetSvarer svarer;
        QString detalje;
        int version = 0;
        EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), &svarer, detalje, version), rfBeskadiget) << t.navn;
        EXPECT_EQ(detalje, s.vist(t.fil) + t.hvad) << t.navn;
        // Nothing of the set was written by the check, not even an empty status.dat.
        EXPECT_EQ(s.laes(QStringLiteral("konti.dat")), foer) << t.navn;
        EXPECT_EQ(s.findes(QStringLiteral("status.dat")), t.fil != QLatin1String("status.dat")) << t.navn;
    }
}

// The files read ahead where the opening tries their locks: a file changed since is read again, so
// damage that came after the reading ahead is found; damage seen then is told as before.
TEST(BeskadigelseTest, ForudlaestFilDerErAendretSidenLaesesIgen) {
    for (const bool skadetFoer : {false, true}) {
        Saet s;
        if (skadetFoer) s.tilfoej(QStringLiteral("5000.dat"), QByteArray(50, 'x'));
        // Left alone for a day, so what is read ahead is kept.
        for (const char* navn : {"1000.dat", "5000.dat"}) {
            const timespec tider[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 86400, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(s.sti(QString::fromLatin1(navn))).constData(), tider, 0), 0);
        }
        TForudlaesning forud = ForudlaesPosteringsfiler(s.mappe());
        EXPECT_EQ(forud.laase.value(QStringLiteral("1000.dat")).first, LaasUdfald::Laast);
        EXPECT_EQ(forud.laase.value(QStringLiteral("5000.dat")).first, LaasUdfald::Laast);
        ASSERT_TRUE(forud.filer);
        PostFelter f = gyldig(1000, 3);
        f.dato = std::nan("");
        s.tilfoej(QStringLiteral("1000.dat"), postBytes(f));
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe(), nullptr, Skadesoegning::Hel, nullptr, &forud);
        EXPECT_EQ(tjek.kode, rfBeskadiget) << skadetFoer;
        EXPECT_TRUE(tjek.detalje.startsWith(s.vist(QStringLiteral("1000.dat")) +
                                            QStringLiteral(", post 2: datoen er ikke en gyldig dag")))
            << tjek.detalje.toStdString();
        EXPECT_EQ(tjek.detalje.contains(s.vist(QStringLiteral("5000.dat")) + QStringLiteral(": størrelsen")),
                  skadetFoer)
            << tjek.detalje.toStdString();
    }
}

// The chart and the folder's names read ahead go to the check only while nothing has written to
// the set since: after a step that wrote (here an account taken off the chart while its posting
// file stays registered), the check reads the chart again and finds it.
TEST(BeskadigelseTest, ForudlaestKontoplanBrugesKunNaarIntetErSkrevetSiden) {
    for (const bool uroert : {true, false}) {
        Saet s;
        TForudlaesning forud = ForudlaesPosteringsfiler(s.mappe());
        ASSERT_TRUE(forud.filer);
        ASSERT_TRUE(forud.mappensFiler);
        EXPECT_TRUE(forud.mappensFiler->contains(QStringLiteral("5000.dat")));
        forud.uroert = uroert;
        if (!uroert)
            s.skrivLinjer(QStringLiteral("kontoplan.dat"),
                          {R"(1000,Salg,Drift,,,,,"-100,00",)", R"(1999,Resultat,Sum,,1000,,,"-100,00",)"});
        const TRegnskabsTjek tjek = TjekRegnskabsfiler(s.mappe(), nullptr, Skadesoegning::Hel, nullptr, &forud);
        EXPECT_EQ(tjek.kode, uroert ? rfOK : rfKontoIkkeIKontoplan) << uroert;
        if (!uroert) {
            EXPECT_TRUE(tjek.detalje.endsWith(QStringLiteral(": 5000"))) << tjek.detalje.toStdString();
        }
    }
}

TEST(BeskadigelseTest, SaetUdenPosterKanUndvaereStatusfil) {
    Saet s;
    s.slet(QStringLiteral("1000.dat"));
    s.slet(QStringLiteral("5000.dat"));
    s.slet(QStringLiteral("konti.dat"));
    s.slet(QStringLiteral("status.dat"));
    EXPECT_TRUE(FindBeskadigelser(s.mappe()).tom());
}

TEST(BeskadigelseTest, TilfaeldigeBytesAfRetStoerrelseGiverEnMeddelelseMedLoftOverListen) {
    Saet s;
    QByteArray junk(96 * 25, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char(0xFF); // NaN dates, serial of all ones, text length 255, account -1
    s.skriv(QStringLiteral("1000.dat"), junk);
    SkrivKontrolfil(s.mappe(), QString()); // registered as it is: the sizes agree
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    svarer.svar(IDNO);
    EXPECT_FALSE(TjekRegnskab(s.mappe(), true, svarer));
    ASSERT_EQ(svarer.spurgt().size(), 1u);
    const BeskedSpoergsmaal& b = svarer.spurgt()[0];
    EXPECT_EQ(b.flag, unsigned(MB_OK | MB_ICONERROR));
    const QStringList linjer = b.tekst.split(u'\r');
    // Heading, the ten first records, the rest counted, then the advice.
    ASSERT_EQ(linjer.size(), 15) << b.tekst.toStdString();
    EXPECT_EQ(linjer[0], QStringLiteral("Der er fejl i regnskabet:"));
    EXPECT_EQ(linjer[1], QStringLiteral("Regnskabets filer er beskadigede:"));
    EXPECT_TRUE(linjer[2].startsWith(s.vist(QStringLiteral("1000.dat")) + QStringLiteral(", post 1: ")));
    EXPECT_TRUE(linjer[11].startsWith(s.vist(QStringLiteral("1000.dat")) + QStringLiteral(", post 10: ")));
    EXPECT_EQ(linjer[12], QStringLiteral("og 15 flere"));
    EXPECT_EQ(linjer[14],
              QStringLiteral("Gendan regnskabet fra din sidste sikkerhedskopi, før du fortsætter."));
}

// Answering "Nej" twice lets a size error pass for good and writes the sizes as right. Over a file
// that is not a whole number of records that would make the damage permanent: no posting run could
// read the file again. Neither path may offer it.
TEST(BeskadigelseTest, BeskadigetFilRegistreresAldrigSomRigtig) {
    for (const bool direkte : {false, true}) {
        Saet s;
        s.tilfoej(QStringLiteral("1000.dat"), QByteArray(40, '\0'));
        const QByteArray kontrol = s.laes(QStringLiteral("konti.dat"));
        ScriptetSvarer svarer;
        svarer.svar(IDNO);
        svarer.svar(IDNO);
        if (direkte)
            EXPECT_TRUE(VisRegnskabsfejl(rfFilAendret, s.mappe(), true,
                                         s.sti(QStringLiteral("1000.dat")) + QStringLiteral(": 96/136"),
                                         svarer));
        else
            EXPECT_FALSE(TjekRegnskab(s.mappe(), true, svarer));
        EXPECT_EQ(s.laes(QStringLiteral("konti.dat")), kontrol) << direkte;
        EXPECT_FALSE(s.laes(QStringLiteral("status.dat")).contains("OF=")) << direkte;
        EXPECT_FALSE(s.laes(QStringLiteral("status.dat")).contains("IF=")) << direkte;
        ASSERT_EQ(svarer.spurgt().size(), 1u) << direkte;
        EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_OK | MB_ICONERROR)) << direkte;
        EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(s.vist(QStringLiteral("1000.dat")) +
                                                      QStringLiteral(": størrelsen (136 byte)")))
            << direkte;
    }
}

TEST(BeskadigelseTest, StoerrelsesfejlOverHeleFilerKanStadigIgnoreres) {
    Saet s;
    s.post(1000, kSkadeDag1, 0, 3);
    SkrivStatusVaerdiIMappe(s.mappe(), "AntalPoster", "3");
    ScriptetSvarer svarer;
    svarer.svar(IDNO);
    svarer.svar(IDNO);
    EXPECT_TRUE(TjekRegnskab(s.mappe(), true, svarer));
    EXPECT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe(), nullptr).kode, rfOK);
}

// ---- Sums that leave 64 bits ----------------------------------------------------------------------

TEST(OverloebTest, SummerAfBeskadigedeBeloebGiverFejlMedFilOgPost) {
    Saet s;
    PostFelter f = gyldig(1000, 3);
    f.beloeb = Maks;
    s.tilfoej(QStringLiteral("1000.dat"), postBytes(f) + postBytes(f));
    const QString forventet =
        QStringLiteral("Posteringsfilen %1 er beskadiget: beløbet i post 3 gør summen for stor.")
            .arg(s.vist(QStringLiteral("1000.dat")));
    const std::pair<const char*, std::function<void()>> kald[] = {
        {"saldo", [&] { KontoSaldo(s.mappe(), 1000, kSkadeDag1); }},
        {"to saldi", [&] { KontoSaldiForSag(s.mappe(), 1000, kSkadeDag1, kSkadeDag1, AlleSager); }},
        {"sum over perioden", [&] { SumPosteringer(s.mappe(), 0, 100000); }},
        {"kontosaldi",
         [&] {
             TKontoArray t;
             BeregnKontosaldi(s.mappe(), QString(), AlleSager, kSkadeDag1, kSkadeDag1, 0, t);
         }},
        {"læsning med summer",
         [&] {
             TPosteringsListe liste;
             qint64 d = 0, k = 0;
             TPosteringsFilter filter;
             filter.tilDato = 100000;
             LaesPosteringsfil(s.sti(QStringLiteral("1000.dat")), liste, filter, d, k);
         }},
    };
    for (const auto& [navn, fn] : kald) {
        try {
            fn();
            ADD_FAILURE() << navn << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.message(), forventet) << navn;
        }
    }
}

TEST(OverloebTest, KontosaldierDerLoeberOverISumkontoNaevnerFilen) {
    Saet s;
    PostFelter f = gyldig(1000, 3);
    f.beloeb = Maks - 1;
    s.skriv(QStringLiteral("1000.dat"), postBytes(f)); // alone: -10000 is gone, the file sums fine
    f = gyldig(5000, 4);
    f.beloeb = Maks - 1;
    s.skriv(QStringLiteral("5000.dat"), postBytes(f));
    s.skrivLinjer(
        QStringLiteral("kontoplan.dat"),
        {R"(1000,Salg,Drift,,,,,"0,00",)", R"(5000,Bank,Status,,,,,"0,00",)", R"(5999,Ialt,Sum,,1000)"});
    TKontoArray t;
    try {
        BeregnKontosaldi(s.mappe(), QString(), AlleSager, kSkadeDag1, kSkadeDag1, 0, t);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Posteringsfilen %1 er beskadiget: kontoens saldo gør sumkonto 5999 "
                                 "for stor.")
                      .arg(s.vist(QStringLiteral("5000.dat"))));
    }
}

// ---- The repair on a damaged period ---------------------------------------------------------------

TEST(OverloebTest, ReparationPaaPeriodeDerIkkeErDageRoererIntet) {
    // An end that is no day once read as today, so the walk posted up to a day nobody chose.
    for (const char* slut : {"NaN", "INF", "1e300"}) {
        Saet s;
        s.post(1000, kSkadeDag1, -5000, 3);
        s.skrivLinjer(QStringLiteral("regnskab.dat"),
                      {QStringLiteral("Start=45292"), QStringLiteral("Slut=") + QString::fromLatin1(slut)});
        const QByteArray kontoplan = s.laes(QStringLiteral("kontoplan.dat"));
        QString rapport;
        EXPECT_FALSE(FindOgRetUbalance(s.mappe(), QString(), rapport)) << slut;
        EXPECT_TRUE(rapport.startsWith(QStringLiteral("Kvistborg kan ikke reparere ubalancen."))) << slut;
        EXPECT_EQ(s.laes(QStringLiteral("kontoplan.dat")), kontoplan) << slut;
    }
}

} // namespace
} // namespace kvist

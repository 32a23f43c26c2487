// A document posting against a full disk and a kill at every write, run in a child process with a
// small file-size limit: the next opening gives the set as before (the document still unposted) or
// the completed posting, and the set passes the integrity check.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "common/filforskelle.h"
#include "common/full_disk.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "lifecycle/open_set.h"
#include "sets/control_file.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::AabentSaet;

namespace {

using Filer = std::map<QString, QByteArray>;
constexpr double kFejlIDag = 45731;

// What two completed postings share: the run's clock, the password scrambled anew, and the cards
// (a run completed at an opening has them recounted instead, compared separately).
Filer sammenlignelig(Filer f, const QString& mappe) {
    const auto status = f.find(QStringLiteral("status.dat"));
    if (status != f.end()) {
        QByteArray ud;
        for (const QByteArray& l : status->second.split('\n'))
            // The identity of the files as a run left them differs from copy to copy of the set.
            if (!l.isEmpty() && !l.startsWith("SidsteBF=") && !l.startsWith("UpdateKartotekSaldo=") &&
                !l.startsWith("Filkontrol_"))
                ud += l + '\n';
        status->second = ud;
    }
    const auto konti = f.find(QStringLiteral("konti.dat"));
    if (konti != f.end()) {
        QByteArray ud;
        for (const TKontrolRec& r : LaesKontrolfil(mappe))
            ud += r.Konto == KontoAdgangskode
                      ? "Adgangskode " + AdgangskodeFraKontrolRec(r).toUtf8() + '\n'
                      : QByteArray::number(r.Konto) + ' ' + QByteArray::number(r.Version) + '\n';
        konti->second = ud;
    }
    f.erase(QStringLiteral("kartotek.dat"));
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

class BilagsfejlTest : public ::testing::Test {
protected:
    AabentSaet s;
    QString linjer;

    void SetUp() override {
        s.regnskab->IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
        s.regnskab->Kort.KortListe = {test::Kortpost(
            {{0, "1"}, {1, "Kunde"}, {10, "Kunder"}, {19, "100123"}, {21, "1"}, {23, "0,00"}, {25, "0,00"}})};
        s.regnskab->Kort.BrugteKortnr.add(QStringLiteral("1"));
        s.regnskab->Kort.BrugteDebKredKonti.add(QStringLiteral("100123"));
        GemKortfiler(s.mappe, QString(), s.regnskab->Kort);
        QStringList f;
        for (int i = 0; i < 19; ++i)
            f << QString();
        f[2] = QStringLiteral("11100");
        f[8] = QStringLiteral("1.000,00");
        linjer = SkrivKommatekst({SkrivKommatekst(f)});
        TFakturaRec r;
        r.Id = 1;
        r.Konto = 100123;
        r.Dato = kFejlIDag;
        r.Forfald = kFejlIDag + 8;
        r.Brutto = r.Saldo = 125000;
        r.Moms = 25000;
        r.Kurs = 100;
        r.Valuta = QStringLiteral("DKK");
        s.regnskab->Salgsbilag = {r};
        SkrivFakturafil(FakturafilNavn(s.mappe, 0), s.regnskab->Salgsbilag);
        GemFakturalinjer(1, 0, s.mappe, linjer);
        // Postings before, so every posting file the run appends to exists.
        TPosteringsListe deb(1);
        deb[0].Konto = 100123;
        TilfoejDebKredPosteringer(s.mappe, deb);
    }

    // The set's cards, groups and documents into the open set object, as the opening reads them.
    void laes() {
        TRegnskab& r = *s.regnskab;
        r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
        ASSERT_TRUE(IndlaesKortfiler(s.mappe, QString(), r.Kort));
        LaesFakturafil(FakturafilNavn(s.mappe, 0), r.Salgsbilag);
    }

    // Posts the document in a child; at step ved the file-size limit becomes graense bytes.
    bool bogfoerIBarn(const std::string& ved, rlim_t graense, bool doed, bool* draebt) {
        const test::Barneudfald u = test::KoerIBarn(doed, [&] {
            auto begraens = [graense] {
                const rlimit r{graense, graense};
                setrlimit(RLIMIT_FSIZE, &r);
            };
            TBogfoeringsKontekst bogf = s.kontekst();
            TRegnskab& r = *s.regnskab;
            bogf.Trin = [&](const char* trin) {
                if (ved == trin) begraens();
            };
            TBilagsbogfoering k(bogf, r.Kort, r.IniListe);
            k.IDag = kFejlIDag;
            k.GemKort = [&] { GemKortfiler(s.mappe, QString(), r.Kort); };
            if (ved == "start") begraens();
            TFakturaRec rec = r.Salgsbilag[0];
            QString fejl;
            bool ok = false;
            try {
                ok = BogfoerBilag(rec, linjer, QString(), QString(), k, fejl);
            } catch (...) {
            }
            return QByteArray(ok ? "1" : "0");
        });
        *draebt = u.draebt;
        return u.svar == "1";
    }
};

} // namespace

TEST_F(BilagsfejlTest, FullDiskOrKillAtEveryWriteLeavesTheSetAsBeforeOrCompleted) {
    const Filer foer = s.filer();
    bool draebt = false;
    ASSERT_TRUE(bogfoerIBarn("", RLIM_INFINITY, false, &draebt));
    const Filer fuldfoert = sammenlignelig(s.filer(), s.mappe);
    const QStringList fuldfoerteKort = LaesTekstfil(s.mappe + QStringLiteral("kartotek.dat"));
    ASSERT_FALSE(fuldfoert.count(QString(kBogfoeringsmarkoer)));

    struct Graense {
        const char* ved;
        rlim_t bytes;
    };
    std::vector<Graense> graenser;
    for (const char* trin : {"start", "markoer", "arkiv", "bilagstatus", "bilagsfiler", "kort", "saldi", "kontrolfil"})
        graenser.push_back({trin, 0});
    // Cut inside a record of the posting files and of the debtor file.
    graenser.push_back({"markoer", 50});
    graenser.push_back({"markoer", static_cast<rlim_t>(foer.at(QStringLiteral("debkredposter.dat")).size() + 40)});

    int somFoer = 0, somFuldfoert = 0;
    for (const bool doed : {false, true}) {
        for (const Graense& g : graenser) {
            SCOPED_TRACE(std::string(doed ? "killed" : "full disk") + " at " + g.ved + " limit " + std::to_string(g.bytes));
            gendan(s.mappe, foer);
            s.aabn();
            laes();
            bogfoerIBarn(g.ved, g.bytes, doed, &draebt);
            // The next opening deals with what the run left, and recounts the cards when asked.
            s.svarer.nulstil();
            s.svarer.svar(IDYES);
            int version = 0;
            ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
                << s.svarer.beskeder().join(u'|').toStdString();
            const bool genberegn = LaesStatusVaerdiIMappe(s.mappe, QStringLiteral("UpdateKartotekSaldo")) == "true";
            const Filer efter = s.filer();
            const bool erFoer = efter == foer;
            const bool erFuldfoert = sammenlignelig(efter, s.mappe) == fuldfoert;
            EXPECT_TRUE(erFoer || erFuldfoert)
                << "differs from before in: " << test::Filforskelle(foer, efter).join(u' ').toStdString()
                << "; from the completed set in: "
                << test::Filforskelle(fuldfoert, sammenlignelig(efter, s.mappe)).join(u' ').toStdString();
            EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());
            if (erFuldfoert) {
                ++somFuldfoert;
                KortLister kort;
                kort.KortListe = LaesTekstfil(s.mappe + QStringLiteral("kartotek.dat"));
                if (genberegn) {
                    ASSERT_TRUE(BeregnAlleKortbeloeb(s.mappe, AabentSaet::Start, kort));
                }
                EXPECT_EQ(kort.KortListe, fuldfoerteKort);
            }
            if (erFoer) ++somFoer;
        }
    }
    EXPECT_GT(somFoer, 0);
    EXPECT_GT(somFuldfoert, 0);
}

// The headers are written in place after the marker holds their bytes: a run stopped before or in
// the middle of that writing (no header written, or one torn inside its record) is completed by the
// next opening to the headers the run gave the list, record for record.
TEST_F(BilagsfejlTest, AHeaderWriteCutShortIsCompletedFromTheMarker) {
    // A second document, so the torn one lies between records that stay.
    TFakturaRec anden = s.regnskab->Salgsbilag[0];
    anden.Id = 2;
    s.regnskab->Salgsbilag.push_back(anden);
    SkrivFakturafil(FakturafilNavn(s.mappe, 0), s.regnskab->Salgsbilag);
    GemFakturalinjer(2, 0, s.mappe, linjer);
    const Filer foer = s.filer();
    for (const int revet : {0, 30, 75}) {
        SCOPED_TRACE("bytes of the new header written: " + std::to_string(revet));
        gendan(s.mappe, foer);
        s.aabn();
        laes();
        TBogfoeringsKontekst bogf = s.kontekst();
        TRegnskab& r = *s.regnskab;
        bogf.Trin = [](const char* trin) {
            if (std::string(trin) == "bilagstatus") throw FileError(QStringLiteral("Stoppet."));
        };
        TBilagsbogfoering k(bogf, r.Kort, r.IniListe);
        k.IDag = kFejlIDag;
        k.GemKort = [&] { GemKortfiler(s.mappe, QString(), r.Kort); };
        TFakturaRec rec = r.Salgsbilag[0];
        QString fejl;
        // Posted, but not finished: the message says the rest is done at the next opening.
        ASSERT_TRUE(BogfoerBilag(rec, linjer, QString(), QString(), k, fejl)) << fejl.toStdString();
        ASSERT_TRUE(QFile::exists(s.mappe + QString(kBogfoeringsmarkoer)));
        const QByteArray fuldfoert = FakturafilBytes(r.Salgsbilag);
        QByteArray paaDisk = test::laesBytes(FakturafilNavn(s.mappe, 0));
        ASSERT_EQ(paaDisk.size(), fuldfoert.size());
        ASSERT_NE(paaDisk, fuldfoert);
        paaDisk.replace(0, revet, fuldfoert.left(revet));
        {
            QFile f(FakturafilNavn(s.mappe, 0));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(paaDisk), paaDisk.size());
        }
        s.svarer.nulstil();
        int version = 0;
        ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
            << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_FALSE(QFile::exists(s.mappe + QString(kBogfoeringsmarkoer)));
        EXPECT_EQ(test::laesBytes(FakturafilNavn(s.mappe, 0)), fuldfoert);
        EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());
    }
}

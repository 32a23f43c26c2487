// Posting the journal: the records in the posting files, the debtor/creditor file, the status, the
// archive and the chart after a run, read back from the bytes; refusals that change nothing; runs
// cut short at any record, found and repaired at the next opening.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/filforskelle.h"
#include "engine_fixture.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/file_lock.h"
#include "foundation/text_file.h"
#include "ledger/posting_files.h"
#include "lifecycle/open_set.h"
#include "ledger/imbalance.h"
#include "ledger/integrity.h"
#include "platform/gui/message_boxes.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_step.h"

using namespace kvist;
using kvist::test::AabentSaet;
using kvist::test::Linje;
using kvist::test::RaaPost;

namespace {

constexpr double D15 = 45731; // 15-03-2025

// The test's view of one record: the fields that carry meaning.
struct Forventet {
    int konto;
    qint64 beloeb;
    qint64 moms;
    quint32 nr;
    quint16 id;
    double dato;
    quint32 bilag;
    const char* tekst; // UTF-8
};

void forventFil(const QString& fil, const std::vector<Forventet>& forventet) {
    const std::vector<RaaPost> poster = test::laesRaa(fil);
    ASSERT_EQ(poster.size(), forventet.size()) << fil.toStdString();
    for (size_t i = 0; i < poster.size(); ++i) {
        const RaaPost& p = poster[i];
        const Forventet& f = forventet[i];
        SCOPED_TRACE(fil.toStdString() + " record " + std::to_string(i));
        EXPECT_EQ(p.konto, f.konto);
        EXPECT_EQ(p.beloeb, f.beloeb);
        EXPECT_EQ(p.moms, f.moms);
        EXPECT_EQ(p.nr, f.nr);
        EXPECT_EQ(p.id, f.id);
        EXPECT_EQ(p.dato, f.dato);
        EXPECT_EQ(p.bilag, f.bilag);
        EXPECT_EQ(p.tekst, toAnsi(QString::fromUtf8(f.tekst)));
        EXPECT_EQ(p.sag, 0);
        EXPECT_TRUE(p.reserveretNul);
    }
}

const std::vector<Linje> kFireLinjer = {
    {"15-03-2025", "1", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
    {"16-03-2025", "2", "Køb", "Bank, driftskonto", "-500,00", "12100", "I25"},
    {"17-03-2025", "3", "Overførsel", "Bank, driftskonto", "-200,00", "58200", ""},
    {"18-03-2025", "4", "Indbetaling", "Bank, driftskonto", "300,00", "100123", ""},
};

class BogfoeringTest : public ::testing::Test {
protected:
    AabentSaet s;
    std::vector<std::pair<quint32, qint64>> kortSaldi;

    TBogfoeringsKontekst kontekst() {
        TBogfoeringsKontekst k = s.kontekst();
        k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
        k.OpdaterKortSaldo = [this](quint32 nr, qint64 b) { kortSaldi.emplace_back(nr, b); };
        return k;
    }

    // The command as the user gives it, answering Yes to the question.
    bool bogfoer() {
        TBogfoeringsKontekst k = kontekst();
        s.svarer.svar(IDYES);
        return BogfoerKassekladde(k);
    }

    QString status(const char* noegle) const {
        return LaesStatusVaerdiIMappe(s.mappe, QString::fromUtf8(noegle));
    }

    QStringList kontoplanFelter(const char* konto) const {
        QFile f(s.mappe + QStringLiteral("kontoplan.dat"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& linje : fromAnsi(f.readAll()).split(QStringLiteral("\r\n")))
            if (HentFelt(linje, 0) == QLatin1String(konto)) return LeesKommatekst(linje);
        return {};
    }
};

// Posted up to the highest voucher number, the series is used up: the fresh line after the run gets
// no number, and the user is told once the run is done. Before, it got 4294967295, which the
// journal check refuses.
TEST_F(BogfoeringTest, AfterPostingTheLastNumberTheFreshLineGetsNoneAndTheUserIsTold) {
    s.gemKladde({{"15-03-2025", "4294967294", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"}});
    s.kladde->SidsteBilagsnr = 4294967294LL;
    ASSERT_TRUE(s.kladde->GemKladde(s.svarer));
    s.svarer.nulstil();
    ASSERT_TRUE(bogfoer()) << s.svarer.beskeder().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status("BS1_SidsteNr"), "4294967294");
    EXPECT_EQ(s.kladde->AntalLinjer(), 1);
    EXPECT_EQ(s.kladde->Celle(KladdeKolBilag, 1), "");
    EXPECT_EQ(s.kladde->SidsteBilagsnr, 4294967294LL);
    ASSERT_FALSE(s.svarer.beskeder().isEmpty());
    EXPECT_TRUE(s.svarer.beskeder().back().startsWith("Bilagsnummerserie 1 er brugt op"))
        << s.svarer.beskeder().join(QLatin1Char('|')).toStdString();
}

TEST_F(BogfoeringTest, SaleVatPurchaseVatTransferAndDebtorPaymentReachTheirFiles) {
    s.gemKladde(kFireLinjer);
    ASSERT_TRUE(bogfoer()) << s.svarer.beskeder().join(QLatin1Char('|')).toStdString();
    const QString m = s.mappe;

    // Sale of 1.250,00 incl. 25 %: 250,00 VAT, 1.000,00 net, the bank receives the whole.
    forventFil(m + "66100.dat", {{66100, -25000, 0, 1, 1, D15, 1, "Salg"}});
    forventFil(m + "11100.dat", {{11100, -100000, -25000, 2, 1, D15, 1, "Salg"}});
    // Purchase of 500,00 incl. 25 %.
    forventFil(m + "66200.dat", {{66200, 10000, 0, 4, 2, D15 + 1, 2, "Køb"}});
    forventFil(m + "12100.dat", {{12100, 40000, 10000, 5, 2, D15 + 1, 2, "Køb"}});
    forventFil(m + "58200.dat", {{58200, 20000, 0, 7, 3, D15 + 2, 3, "Overførsel"}});
    // The debtor is posted on its group's collective account.
    forventFil(m + "55200.dat", {{55200, -30000, 0, 9, 4, D15 + 3, 4, "Indbetaling"}});
    forventFil(m + "58000.dat", {{58000, 125000, 0, 3, 1, D15, 1, "Salg"},
                                 {58000, -50000, 0, 6, 2, D15 + 1, 2, "Køb"},
                                 {58000, -20000, 0, 8, 3, D15 + 2, 3, "Overførsel"},
                                 {58000, 30000, 0, 10, 4, D15 + 3, 4, "Indbetaling"}});
    // The second record goes to the debtor number, numbered by its place in the shared file.
    forventFil(m + "debkredposter.dat", {{100123, -30000, 0, 1, 4, D15 + 3, 4, "Indbetaling"}});
    EXPECT_EQ(kortSaldi, (std::vector<std::pair<quint32, qint64>>{{100123, -30000}}));

    EXPECT_EQ(status("AntalPoster"), "10");
    EXPECT_EQ(s.tilstand().PosteringsAntal, 10);
    EXPECT_EQ(status("Id"), "4");
    EXPECT_EQ(status("FoersteDato"), "45731");
    EXPECT_EQ(status("SidsteDato"), "45734");
    EXPECT_EQ(status("Bilagsnr"), "4");
    EXPECT_EQ(status("BSBogf1_SidsteNr"), "4");
    EXPECT_EQ(status("BS1_SidsteNr"), "4");
    EXPECT_EQ(status("AfstemKonto"), "Bank, driftskonto");
    EXPECT_EQ(status("PostDato"), "18-03-2025");
    EXPECT_FALSE(status("SidsteBF").isEmpty());

    // The archive holds the posted lines with their Ids; the Standard journal is gone, its copy kept.
    EXPECT_EQ(test::laesBytes(m + "kladder.dat"),
              QByteArray("45731,1,Salg,\"Bank, driftskonto\",\"1.250,00\",11100,U25,,1,\r\n"
                         "45732,2,K\xF8"
                         "b,\"Bank, driftskonto\",\"-500,00\",12100,I25,,2,\r\n"
                         "45733,3,Overf\xF8rsel,\"Bank, driftskonto\",\"-200,00\",58200,,,3,\r\n"
                         "45734,4,Indbetaling,\"Bank, driftskonto\",\"300,00\",100123,,,4,\r\n"));
    EXPECT_FALSE(QFile::exists(m + "kladde.dat"));
    EXPECT_EQ(test::laesBytes(m + "kladde.BAK").count("\r\n"), 4);
    EXPECT_EQ(test::laesBytes(m + "bilagsnr.dat"), QByteArray("1\r\n2\r\n3\r\n4\r\n"));
    EXPECT_FALSE(QFile::exists(m + kBogfoeringsmarkoer));

    // Balances in the chart file.
    const std::pair<const char*, const char*> saldi[] = {
        {"58000", "850,00"}, {"66100", "-250,00"}, {"11100", "-1.000,00"}, {"66200", "100,00"},
        {"12100", "400,00"}, {"58200", "200,00"},  {"55200", "-300,00"},   {"57800", "0,00"}};
    for (const auto& [konto, saldo] : saldi)
        EXPECT_EQ(kontoplanFelter(konto).value(kfSaldo), QString::fromUtf8(saldo)) << konto;

    // The journal is one fresh line numbered with the next voucher; the set checks out.
    EXPECT_EQ(s.kladde->AntalLinjer(), 1);
    EXPECT_EQ(s.kladde->Celle(KladdeKolBilag, 1), "5");
    EXPECT_FALSE(s.kladde->Celle(KladdeKolDato, 1).isEmpty()) << "the fresh line is dated";
    EXPECT_EQ(s.kladde->Celle(KladdeKolDato, 1), s.kladde->StandardLinjedato());
    EXPECT_FALSE(s.kladde->Aendret());
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
}

TEST_F(BogfoeringTest, RefusalsChangeNoFile) {
    struct Sag {
        const char* navn;
        std::vector<Linje> linjer;
        bool udenTjek;      // the journal check is bypassed: the engine's own guards must hold
        const char* besked; // part of the message shown or listed under the grid
    };
    const Linje ubalance{"15-03-2025", "1", "Indsat", "Bank, driftskonto", "100,00", "", ""};
    const Linje debitorMedMoms{"15-03-2025", "1", "Salg", "Bank, driftskonto", "125,00", "100123", "U25"};
    const std::vector<Sag> sager = {
        {"unbalanced", {ubalance}, false, "Kladden balancerer ikke"},
        {"unbalanced, unchecked", {ubalance}, true, "Kassekladden balancerer ikke og kan ikke bogføres."},
        {"debtor with VAT", {debitorMedMoms}, false, "Der er angivet momssats på debitor-/kreditorkontoen."},
        {"debtor with VAT, unchecked",
         {debitorMedMoms},
         true,
         "Debitor/kreditor-posten indeholder moms, -25,00."},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.navn);
        s.gemKladde(sag.linjer);
        const auto foer = s.filer();
        s.svarer.nulstil();
        TBogfoeringsKontekst k = kontekst();
        QString listet;
        k.VisFejllinjer = [&](const QString& t) { listet += t; };
        if (sag.udenTjek) k.TjekKladde = [](QString&, QString&) { return true; };
        s.svarer.svar(IDYES);
        EXPECT_FALSE(BogfoerKassekladde(k));
        EXPECT_EQ(test::Filforskelle(foer, s.filer()), QStringList());
        EXPECT_EQ(s.tilstand().PosteringsAntal, 0);
        EXPECT_EQ(s.kladde->AntalLinjer(), static_cast<int>(sag.linjer.size()));
        const QString alt = s.svarer.beskeder().join(QLatin1Char('|')) + QLatin1Char('|') + listet;
        EXPECT_TRUE(alt.contains(QString::fromUtf8(sag.besked))) << alt.toStdString();
    }
}

// A file of the set that cannot be had alone is told as what it is, and nothing is posted: held by
// another holder, or no regular file (a pipe someone left in the folder).
TEST_F(BogfoeringTest, AFileThatCannotBeHadAloneIsToldAsWhatItIs) {
    s.gemKladde({{"15-03-2025", "1", "Indsat", "Bank, driftskonto", "100,00", "Salg", ""}});
    {
        FilLaas anden;
        ASSERT_TRUE(anden.laas(s.mappe + QStringLiteral("kontoplan.dat")));
        s.svarer.nulstil();
        EXPECT_FALSE(bogfoer());
        ASSERT_FALSE(s.svarer.beskeder().isEmpty());
        EXPECT_TRUE(s.svarer.beskeder().front().contains(QStringLiteral("kan ikke gemme data")))
            << s.svarer.beskeder().front().toStdString();
    }
    const QString roer = s.mappe + QStringLiteral("roer");
    ASSERT_EQ(mkfifo(roer.toLocal8Bit().constData(), 0600), 0);
    s.svarer.nulstil();
    EXPECT_FALSE(bogfoer());
    ASSERT_FALSE(s.svarer.beskeder().isEmpty());
    const QString besked = s.svarer.beskeder().front();
    EXPECT_TRUE(besked.contains(QStringLiteral("roer")) && !besked.contains(QStringLiteral("andet program")))
        << besked.toStdString();
    EXPECT_EQ(s.tilstand().PosteringsAntal, 0);
    QFile::remove(roer);
}

// With the set lock held since the opening, the may-post check does not try the folder's files one
// by one (another holder of a file it will not write stops nothing), and the run looks at what it
// appends to before its first record: a posting file that is a link stops it with the file named
// and nothing changed.
TEST_F(BogfoeringTest, WithTheSetLockHeldOnlyTheFilesTheRunWritesAreLookedAt) {
    FilLaas saetLaas;
    ASSERT_EQ(saetLaas.laasOgOpret(s.mappe + kRegnskabsLaasfil), LaasUdfald::Laast);
    const auto medLaas = [&] {
        TBogfoeringsKontekst k = kontekst();
        k.Laas = &saetLaas;
        s.svarer.svar(IDYES);
        return BogfoerKassekladde(k);
    };
    const std::vector<Linje> linjer = {{"15-03-2025", "1", "Indsat", "Bank, driftskonto", "100,00", "58200", ""}};
    {
        FilLaas anden;
        QFile(s.mappe + QStringLiteral("andet.txt")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(anden.laas(s.mappe + QStringLiteral("andet.txt")));
        s.gemKladde(linjer);
        ASSERT_TRUE(medLaas()) << s.svarer.beskeder().join(u'|').toStdString();
    }
    s.aabn();
    s.gemKladde({{"16-03-2025", "2", "Indsat", "Bank, driftskonto", "100,00", "58200", ""}});
    const QString bank = s.mappe + QStringLiteral("58000.dat");
    ASSERT_TRUE(QFile::rename(bank, s.mappe + QStringLiteral("gemt.bin")));
    ASSERT_TRUE(QFile::link(s.mappe + QStringLiteral("gemt.bin"), bank));
    const auto foer = s.filer();
    s.svarer.nulstil();
    EXPECT_FALSE(medLaas());
    const QString alt = s.svarer.beskeder().join(u'|');
    EXPECT_TRUE(alt.contains(QDir::toNativeSeparators(bank)) && alt.contains(QStringLiteral("symbolsk link")))
        << alt.toStdString();
    EXPECT_EQ(test::Filforskelle(foer, s.filer()), QStringList());
    EXPECT_FALSE(QFile::exists(s.mappe + kBogfoeringsmarkoer));
}

TEST_F(BogfoeringTest, NothingToPostOrUnsavedJournalAsksNothingElse) {
    // Only the trailing empty line.
    s.gemKladde({{"15-03-2025", "1", "", "", "", "", ""}});
    EXPECT_FALSE(bogfoer());
    EXPECT_TRUE(s.svarer.beskeder().contains(QStringLiteral("Der er ingen poster at bogføre.")));

    // A new journal that is never given a name.
    s.svarer.nulstil();
    s.kladde->AktuelKladdefil.clear();
    s.skrivKladde(kFireLinjer);
    TBogfoeringsKontekst k = kontekst();
    s.svarer.svarIndBoks(std::nullopt);
    EXPECT_FALSE(BogfoerKassekladde(k));
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QStringLiteral("Kladden skal gemmes for at kunne bogføres.")});
}

TEST_F(BogfoeringTest, NamedJournalIsEmptiedSoItCannotBePostedTwice) {
    s.kladde->AktuelKladdefil = QStringLiteral("Bank.kla");
    s.kladde->ValgtKladde = QStringLiteral("Bank");
    s.gemKladde(kFireLinjer);
    TBogfoeringsKontekst k = kontekst();
    s.svarer.svar(IDYES);
    ASSERT_TRUE(BogfoerKassekladde(k));
    EXPECT_TRUE(s.svarer.beskeder().contains(QStringLiteral("Ønsker du at bogføre kassekladden \"Bank\"?")));
    ASSERT_TRUE(QFile::exists(s.mappe + "Bank.kla"));
    EXPECT_EQ(test::laesBytes(s.mappe + "Bank.kla"), QByteArray());
    EXPECT_EQ(test::laesBytes(s.mappe + "kladde.BAK").count("\r\n"), 4);

    // Opened again, it holds nothing to post.
    s.kladde->AabnKladde(QStringLiteral("Bank.kla"), s.svarer);
    s.svarer.nulstil();
    EXPECT_FALSE(bogfoer());
    EXPECT_EQ(s.tilstand().PosteringsAntal, 10);
}

// The command's question goes to the answerer its caller passes, with no window answerer installed,
// and the answer alone decides: No leaves every file as it was, Yes posts.
TEST_F(BogfoeringTest, QuestionGoesToThePassedAnswererAndItsAnswerDecides) {
    ASSERT_EQ(BeskedSvarerNu(), nullptr);
    s.gemKladde(kFireLinjer);
    const auto foer = s.filer();
    const QString spoergsmaal = QStringLiteral("Ønsker du at bogføre kassekladden?");
    struct Sag {
        int svar;
        bool bogfoert;
    };
    for (const Sag& sag : {Sag{IDNO, false}, Sag{IDYES, true}}) {
        ScriptetSvarer svarer;
        svarer.svar(sag.svar);
        TBogfoeringsKontekst k = BogfoeringsKontekst(*s.regnskab, svarer);
        k.SamlekontoForDebKredNr = [](quint32 nr) -> qint64 { return nr == 100123 ? 55200 : 0; };
        EXPECT_EQ(BogfoerKassekladde(k), sag.bogfoert) << svarer.beskeder().join(u'|').toStdString();
        ASSERT_FALSE(svarer.spurgt().empty());
        EXPECT_EQ(svarer.spurgt()[0].tekst, spoergsmaal);
        EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Bogfør kassekladde"));
        EXPECT_EQ(svarer.spurgt()[0].flag, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        EXPECT_EQ(test::Filforskelle(foer, s.filer()).isEmpty(), !sag.bogfoert);
        EXPECT_EQ(s.tilstand().PosteringsAntal, sag.bogfoert ? 10 : 0);
    }
    EXPECT_TRUE(s.svarer.spurgt().empty()) << "only the passed answerer is asked";
}

// ---- Runs cut short ----------------------------------------------------------------------------

class AfbrudtVedPostTest : public BogfoeringTest, public ::testing::WithParamInterface<int> {};

TEST_P(AfbrudtVedPostTest, StopsKeepsJournalAndStatusAndIsTakenBackAtNextOpening) {
    const int n = GetParam();
    s.gemKladde(kFireLinjer);
    const QByteArray kladdeFoer = test::laesBytes(s.mappe + "kladde.dat");
    const QByteArray statusFoer = test::laesBytes(s.mappe + "status.dat");
    const QByteArray kontoplanFoer = test::laesBytes(s.mappe + "kontoplan.dat");

    int taeller = 0;
    const auto forrige = SaetTilfoejPosteringKrog([&](const TPostering&) { return ++taeller < n; });
    EXPECT_FALSE(bogfoer());
    SaetTilfoejPosteringKrog(forrige);

    // The journal, the status and the chart are as they were; the user was told which records
    // were written.
    EXPECT_EQ(test::laesBytes(s.mappe + "kladde.dat"), kladdeFoer);
    EXPECT_EQ(test::laesBytes(s.mappe + "status.dat"), statusFoer);
    EXPECT_EQ(test::laesBytes(s.mappe + "kontoplan.dat"), kontoplanFoer);
    EXPECT_FALSE(QFile::exists(s.mappe + "kladder.dat"));
    EXPECT_EQ(s.kladde->AntalLinjer(), 4);
    EXPECT_EQ(s.tilstand().PosteringsAntal, 0);
    EXPECT_TRUE(kortSaldi.empty());
    ASSERT_FALSE(s.svarer.spurgt().empty());
    const QString rapport = s.svarer.spurgt().back().tekst;
    for (int nr = 1; nr <= 10; ++nr)
        EXPECT_EQ(rapport.contains(QStringLiteral("Løbenr. %1:").arg(nr)), nr < n) << nr;
    EXPECT_TRUE(QFile::exists(s.mappe + kBogfoeringsmarkoer));

    // A second try is not allowed to post the written records twice: it asks for the repair first.
    s.svarer.nulstil();
    s.svarer.svar(IDNO);
    TBogfoeringsKontekst k = kontekst();
    EXPECT_FALSE(KanBogfoere(k));

    // The next opening finds the run before its integrity check, reports what was written and
    // takes it back.
    s.svarer.nulstil();
    s.svarer.svar(IDYES);
    int version = 0;
    ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer));
    EXPECT_TRUE(
        s.svarer.beskeder().front().contains(QStringLiteral("%1 af kørslens 10 posteringer").arg(n - 1)));
    EXPECT_FALSE(QFile::exists(s.mappe + kBogfoeringsmarkoer));
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
    EXPECT_EQ(SumPosteringer(s.mappe, UbalanceFoersteDag, UbalanceSidsteDag), 0);

    // The journal is still there to post, and posts once.
    s.aabn();
    ASSERT_EQ(s.kladde->AntalLinjer(), 4);
    ASSERT_TRUE(bogfoer()) << s.svarer.beskeder().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::laesRaa(s.mappe + "58000.dat").size(), 4u);
    EXPECT_EQ(test::laesRaa(s.mappe + "debkredposter.dat").size(), 1u);
    EXPECT_EQ(status("AntalPoster"), "10");
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
}

INSTANTIATE_TEST_SUITE_P(Poster, AfbrudtVedPostTest, ::testing::Values(1, 2, 5, 10));

struct Nedbrud {};

class NedbrudEfterTrinTest : public BogfoeringTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NedbrudEfterTrinTest, ARunKilledAfterItsLastAppendIsCompletedOnce) {
    s.gemKladde(kFireLinjer);
    TBogfoeringsKontekst k = kontekst();
    const std::string ved = GetParam();
    k.Trin = [&](const char* trin) {
        if (ved == trin) throw Nedbrud{};
    };
    s.svarer.svar(IDYES);
    EXPECT_THROW(BogfoerKassekladde(k), Nedbrud);
    ASSERT_TRUE(QFile::exists(s.mappe + kBogfoeringsmarkoer));

    s.svarer.nulstil();
    ASSERT_TRUE(TjekAfbrudtBogfoering(s.mappe, &s.tilstand(), s.svarer));
    EXPECT_TRUE(
        s.svarer.beskeder().front().contains(QStringLiteral("efter at alle 10 posteringer var skrevet")));
    EXPECT_FALSE(QFile::exists(s.mappe + kBogfoeringsmarkoer));
    EXPECT_EQ(test::laesBytes(s.mappe + "kladder.dat").count("\r\n"), 4);
    EXPECT_FALSE(QFile::exists(s.mappe + "kladde.dat"));
    EXPECT_EQ(status("AntalPoster"), "10");
    EXPECT_EQ(s.tilstand().PosteringsAntal, 10); // the open set's own count follows
    EXPECT_EQ(kontoplanFelter("58000").value(kfSaldo), "850,00");
    EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
    // Nothing more to do the next time.
    s.svarer.nulstil();
    EXPECT_TRUE(TjekAfbrudtBogfoering(s.mappe, &s.tilstand(), s.svarer));
    EXPECT_TRUE(s.svarer.spurgt().empty());
}

INSTANTIATE_TEST_SUITE_P(Trin, NedbrudEfterTrinTest,
                         ::testing::Values("skrevet", "arkiveret", "kladdefil", "status", "register", "kladde",
                                           "saldi"));

// A journal run cut short once every record was written, and part of the way: the next opening's
// question says what was written (all of the run's records, but the run not finished; or how many
// of them), names the journal, and tells that the journal can be posted again once they are
// removed; "Ja", the default, removes them and says so.
TEST_F(BogfoeringTest, TheCutRunsQuestionSaysWhatWasWrittenAndNamesTheJournal) {
    struct Tilfaelde {
        const char* navn;
        bool alle;           // every record written, the run killed before its next step
        const char* skrevet; // what the question says was written
    };
    const Tilfaelde tilfaelde[] = {
        {"every record written", true,
         "blev afbrudt, efter at alle kørslens 10 posteringer var skrevet, men før bogføringen var gjort "
         "færdig."},
        {"part written", false,
         "blev afbrudt, før alle posteringer var skrevet. 2 af kørslens 10 posteringer blev skrevet."},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        s.gemKladde(kFireLinjer);
        TBogfoeringsKontekst k = kontekst();
        k.Trin = [&](const char* trin) {
            if (t.alle && std::string(trin) == "poster") throw Nedbrud{};
        };
        int taeller = 0;
        const auto forrige =
            SaetTilfoejPosteringKrog([&](const TPostering&) { return t.alle || ++taeller <= 2; });
        s.svarer.svar(IDYES);
        if (t.alle)
            EXPECT_THROW(BogfoerKassekladde(k), Nedbrud);
        else
            EXPECT_FALSE(BogfoerKassekladde(k));
        SaetTilfoejPosteringKrog(forrige);
        ASSERT_TRUE(QFile::exists(s.mappe + kBogfoeringsmarkoer));

        ScriptetSvarer svar;
        svar.svar(IDYES);
        EXPECT_TRUE(TjekAfbrudtBogfoering(s.mappe, &s.tilstand(), svar));
        ASSERT_EQ(svar.spurgt().size(), 2u) << svar.beskeder().join(u'|').toStdString();
        const QString spoergsmaal = svar.spurgt()[0].tekst;
        EXPECT_TRUE(
            spoergsmaal.startsWith(QStringLiteral("Den seneste bogføring af kassekladden \"Standard\" (")))
            << spoergsmaal.toStdString();
        EXPECT_TRUE(spoergsmaal.contains(QString::fromUtf8(t.skrevet))) << spoergsmaal.toStdString();
        EXPECT_TRUE(spoergsmaal.contains(
            QStringLiteral("Kassekladden er ikke bogført og kan derefter bogføres på ny.")))
            << spoergsmaal.toStdString();
        // Return takes the repair: No only asks again at the next opening.
        EXPECT_EQ(StandardSvar(svar.spurgt()[0].flag), IDYES);
        EXPECT_EQ(svar.spurgt()[1].tekst,
                  QStringLiteral("De skrevne posteringer er fjernet igen, og regnskabet står som "
                                 "før bogføringen. Kassekladden kan bogføres igen."));
        EXPECT_FALSE(QFile::exists(s.mappe + kBogfoeringsmarkoer));
        EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
    }
}

// ---- Settlements and case totals -----------------------------------------------------------------

TEST_F(BogfoeringTest, SettlementsAndCaseTotalsWaitForEveryRecord) {
    TFakturaListe salg(1);
    salg.Ret(0)->Fakturanr = 1005;
    salg.Ret(0)->Konto = 100123;
    salg.Ret(0)->Type = 0;
    salg.Ret(0)->Kurs = 100;
    salg.Ret(0)->Saldo = 30000;
    std::vector<std::pair<qint32, qint64>> sager;
    const std::vector<Linje> linjer = {
        {"15-03-2025", "1", "Betaling", "Bank, driftskonto", "300,00", "55200", "", "1005"},
        {"15-03-2025", "2", "Materialer", "Bank, driftskonto", "-80,00", "14300", "", "", "7"},
    };
    for (const bool fejl : {true, false}) {
        SCOPED_TRACE(fejl ? "cut short" : "completed");
        s.gemKladde(linjer);
        TBogfoeringsKontekst k = kontekst();
        // The cards and cases behind the invoice and the case are not part of this set: the
        // journal check would refuse them, and this is about the order of the writing.
        k.TjekKladde = [](QString&, QString&) { return true; };
        k.Salgsbilag = &salg;
        k.TilfoejSagsbevaegelse = [&](qint32 sag, qint64 b) { sager.emplace_back(sag, b); };
        int taeller = 0;
        const auto forrige =
            SaetTilfoejPosteringKrog([&](const TPostering&) { return !fejl || ++taeller < 4; });
        s.svarer.svar(IDYES);
        EXPECT_EQ(BogfoerKassekladde(k), !fejl);
        SaetTilfoejPosteringKrog(forrige);
        if (fejl) {
            EXPECT_EQ(salg[0].Saldo, 30000);
            EXPECT_TRUE(sager.empty());
            s.svarer.svar(IDYES);
            ASSERT_TRUE(TjekAfbrudtBogfoering(s.mappe, &s.tilstand(), s.svarer));
        } else {
            EXPECT_EQ(salg[0].Saldo, 0);
            EXPECT_EQ(sager, (std::vector<std::pair<qint32, qint64>>{{7, 8000}}));
            forventFil(s.mappe + "debkredposter.dat", {{100123, -30000, 0, 1, 1, D15, 1, "Betaling"}});
            EXPECT_EQ(test::laesBytes(s.mappe + "fakturaer_s.dat"), salg[0].tilBytes());
        }
    }
}


// Amounts whose sums leave the 64-bit range are refused before anything is written, naming the
// line; what is posted reopens, and every sum the opening and the chart make stays in range.
TEST(BogfoeringOverloebTest, AmountsThatWouldOverflowTheAccountSumsAreRefusedNamingTheLine) {
    const char* bank = "Bank, driftskonto";
    const struct {
        const char* navn;
        std::vector<std::vector<Linje>> koersler; // posted one after the other
        size_t bogfoert;                          // the runs that post; the next is refused
        const char* linje;                        // the line the refusal names
    } sager[] = {
        {"half the range posted twice",
         {{{"15-03-2025", "1", "Stor", bank, "50.000.000.000.000.000,00", "11100", ""}},
          {{"16-03-2025", "2", "Stor", bank, "50.000.000.000.000.000,00", "11100", ""}}},
         1,
         "Linje 1:"},
        {"the largest amount onto a balance",
         {{{"15-03-2025", "1", "Lille", bank, "10,00", "11100", ""}},
          {{"16-03-2025", "2", "Lille", bank, "5,00", "11100", ""},
           {"16-03-2025", "3", "Stor", bank, "92.233.720.368.547.758,07", "11100", ""}}},
         1,
         "Linje 2:"},
        {"the largest amount in a fresh set, then a little more",
         {{{"15-03-2025", "1", "Stor", bank, "92.233.720.368.547.758,07", "11100", ""}},
          {{"16-03-2025", "2", "Lille", bank, "0,01", "58200", ""}}},
         1,
         "Linje 1:"},
        {"two accounts that each fit but not their sum",
         {{{"15-03-2025", "1", "Stor", bank, "60.000.000.000.000.000,00", "11100", ""},
           {"15-03-2025", "2", "Stor", "", "60.000.000.000.000.000,00", "11200", ""},
           {"15-03-2025", "3", "Stor", "", "-60.000.000.000.000.000,00", "58200", ""}}},
         0,
         "Linje 2:"},
        {"VAT on a huge amount",
         {{{"15-03-2025", "1", "Stor", bank, "90.000.000.000.000.000,00", "11100", "U25"}},
          {{"16-03-2025", "2", "Stor", bank, "90.000.000.000.000.000,00", "11100", "U25"}}},
         1,
         "Linje 1:"},
    };
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.navn);
        AabentSaet s;
        for (size_t i = 0; i < sag.koersler.size(); ++i) {
            SCOPED_TRACE(i);
            s.aabn();
            s.gemKladde(sag.koersler[i]);
            const auto foer = s.filer();
            TBogfoeringsKontekst k = s.kontekst();
            s.svarer.svar(IDYES);
            const bool ok = BogfoerKassekladde(k);
            const QString beskeder = s.svarer.beskeder().join(u'|');
            if (i < sag.bogfoert) {
                ASSERT_TRUE(ok) << beskeder.toStdString();
            } else {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(beskeder.contains(QString::fromUtf8(sag.linje))) << beskeder.toStdString();
                EXPECT_TRUE(beskeder.contains(QStringLiteral("Intet er bogført"))) << beskeder.toStdString();
                EXPECT_EQ(test::Filforskelle(foer, s.filer()), QStringList());
            }
            // Whatever happened, the set opens again as whole and its sums can be made.
            s.svarer.nulstil();
            int version = 0;
            EXPECT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
                << s.svarer.beskeder().join(u'|').toStdString();
            EXPECT_EQ(FindBeskadigelser(s.mappe).tekst(), QString());
            EXPECT_EQ(TjekRegnskabsfiler(s.mappe, nullptr).kode, rfOK);
            EXPECT_NO_THROW(OpdaterKontoplanSaldi(s.mappe, AabentSaet::Slut));
            if (!ok) break;
        }
    }
}

// A making or deletion of documents cut short with the item file it writes whole: the opening
// puts the copy's bytes in place (those after a deletion, those before a making) with the file's
// record, unless the program wrote the file since from its lists: that file then stays with the
// record its writer gave it, and the opening finds no damage either way.
TEST(BilagsaendringTest, TheOpeningPutsTheItemFileAsTheStepLeftItUnlessWrittenSince) {
    const QByteArray foer = TekstfilBytes({QStringLiteral("V1,Skrue med en lang tekst,stk,12,50,,,,,,,,,,,10,1,0")});
    const QByteArray efter = TekstfilBytes({QStringLiteral("V1,Skrue med en lang tekst,stk,12,50,,,,,,,,,,,10,0,0")});
    const QByteArray siden = TekstfilBytes({QStringLiteral("V1,Skrue,stk,,,,,,,,,,,,,10,0,0")});
    struct Tilfaelde {
        const char* navn;
        bool oprettes;     // a making (taken back) or a deletion (finished)
        bool filSkrevet;   // the step wrote the file before it was cut short
        bool skrevetSiden; // the program wrote the file from its lists since
        const QByteArray* forventet;
    };
    const Tilfaelde tilfaelde[] = {
        {"deletion cut before its file", false, false, false, &efter},
        {"deletion cut after its file", false, true, false, &efter},
        {"deletion whose file was written since", false, false, true, &siden},
        {"making cut after its file", true, true, false, &foer},
        {"making cut before its file", true, false, false, &foer},
        {"making whose file was written since", true, true, true, &siden},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        AabentSaet s;
        const QString varer = s.mappe + QStringLiteral("varer.dat");
        SkrivSaetfiler(s.mappe, {{QStringLiteral("varer.dat"), foer}});
        const QString noegle = QStringLiteral("Filkontrol_varer.dat");
        const QString recordFoer = LaesStatusVaerdiIMappe(s.mappe, noegle);
        const std::vector<TSaetfilSkrivning> filer{{QStringLiteral("varer.dat"), efter, true}};
        StartBilagsaendring(s.mappe, false, {7}, t.oprettes, filer);
        if (t.filSkrevet) SkrivBilagsaendringensFiler(s.mappe, filer, t.oprettes);
        if (t.skrevetSiden) SkrivSaetfiler(s.mappe, {{QStringLiteral("varer.dat"), siden}});
        s.svarer.nulstil();
        ASSERT_TRUE(TjekAfbrudtBogfoering(s.mappe, nullptr, s.svarer)) << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.svarer.spurgt().empty());
        EXPECT_EQ(test::laesBytes(varer), *t.forventet);
        EXPECT_FALSE(HarAfbrudtBogfoering(s.mappe));
        EXPECT_FALSE(QFile::exists(s.mappe + QStringLiteral("varer.igang")));
        EXPECT_EQ(FilkontrolFejl(s.mappe, QStringLiteral("varer.dat")), QString());
        EXPECT_EQ(LaesStatusVaerdiIMappe(s.mappe, noegle),
                  t.oprettes && !t.skrevetSiden ? recordFoer : FilkontrolVaerdi(varer));
    }
}

} // namespace

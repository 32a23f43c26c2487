// A key written twice in the card, number, group, chart, VAT or status files, the stray record
// first: named at opening with the file and the key; "Nej" changes nothing, "Ja" keeps every
// record under a key of its own.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/item_records.h"
#include "common/document_fixture.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/delete_account.h"
#include "ledger/lookups.h"
#include "ledger/journal.h"
#include "ledger/posting_fixture.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/document_posting_run.h"
#include "documents/document_posting.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "lifecycle/skade_fixture.h"

using namespace kvist;
using kvist::test::KortVareSkadeTest;

namespace {

// A key written twice, the stray record first: a card number, a debtor number on two cards, a
// creditor number equal to a customer's debtor number, an item number (without case). The opening
// names it; "Nej" writes nothing; "Ja" keeps every record readable, one record per key: the later
// card and item get numbers of their own, the side whose balance the records do not give gets a new
// debtor or creditor number with no balance, and the customer keeps its number, records and balance.
// The next opening asks nothing.
TEST_F(KortVareSkadeTest, AKeyWrittenTwiceIsNamedAndEveryRecordKept) {
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QString foerst; // the stray line put first in the file
        const char* hvad;
        std::function<void(const TRegnskab&)> efterJa;
        std::function<void()> forbered = {};
    };
    // Customer 1 keeps debtor number 100001, its two records' balance and its address.
    const auto kunde1Beholder = [](const TRegnskab& r) {
        const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
        ASSERT_GE(k, 0);
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNavn), QStringLiteral("Kunde 1"));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebSaldo), QStringLiteral("2.500,00"));
    };
    // The stray card "Falsk" is kept with the side named, a number of its own and no balance.
    const auto falskEgetNummer = [kunde1Beholder](int felt, int saldo) {
        return [=](const TRegnskab& r) {
            kunde1Beholder(r);
            const auto f = std::find_if(r.Kort.KortListe.begin(), r.Kort.KortListe.end(),
                                        [](const QString& l) { return HentFelt(l, KfNavn) == QLatin1String("Falsk"); });
            ASSERT_NE(f, r.Kort.KortListe.end());
            EXPECT_EQ(HentFelt(*f, felt), QStringLiteral("100000"));
            EXPECT_TRUE(HentFelt(*f, saldo).isEmpty() || HentFelt(*f, saldo) == QStringLiteral("0,00")) << f->toStdString();
            EXPECT_TRUE(r.Kort.BrugteDebKredKonti.contains(QStringLiteral("100000")));
        };
    };
    const Tilfaelde tilfaelde[] = {
        {"kortnummer to gange", "kartotek.dat",
         test::Kortpost({{KfNr, "1"}, {KfNavn, "Falsk"}, {KfDebitor, "0"}, {KfKreditor, "0"}}),
         "linje 3 har kortnummeret 1, der står der allerede (kortet \"Kunde 1\" beholdes med et nyt kortnummer)",
         [kunde1Beholder](const TRegnskab& r) {
             kunde1Beholder(r);
             const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100001);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNr), QStringLiteral("4"));
             EXPECT_EQ(HentFelt(r.Kort.KortListe[FindLinjeMedNr(1, r.Kort.KortListe)], KfNavn), QStringLiteral("Falsk"));
             EXPECT_TRUE(r.Kort.BrugteKortnr.contains(QStringLiteral("4")));
         }},
        {"debitornummer på to kort", "kartotek.dat",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "100001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebSaldo, "99,00"}}),
         "debitornummeret 100001 på kortet 4 (\"Falsk\") står allerede på kortet 1 (\"Kunde 1\"), der beholder det og "
         "dets poster; kortet 4 (\"Falsk\") får debitornummeret 100000",
         falskEgetNummer(KfDebitornr, KfDebSaldo)},
        {"kreditornummer lig et debitornummer", "kartotek.dat",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfKreditornr, "100001"}, {KfDebitor, "0"}, {KfKreditor, "1"}}),
         "kreditornummeret 100001 på kortet 4 (\"Falsk\") står allerede på kortet 1 (\"Kunde 1\"), der beholder det og "
         "dets poster; kortet 4 (\"Falsk\") får kreditornummeret 100000",
         [falskEgetNummer](const TRegnskab& r) {
             falskEgetNummer(KfKreditornr, KfKredSaldo)(r);
             // The supplier stays a supplier only.
             const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100000);
             ASSERT_GE(k, 0);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebitor), QStringLiteral("0"));
             EXPECT_TRUE(HentFelt(r.Kort.KortListe[k], KfDebitornr).isEmpty());
         }},
        // Both balances agree with the records: the customer the sales order names keeps the number.
        {"kreditornummer lig et debitornummer på en ordre", "kartotek.dat",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfKreditornr, "100002"}, {KfDebitor, "0"}, {KfKreditor, "1"},
                         {KfKredSaldo, "1.250,00"}}),
         "kreditornummeret 100002 på kortet 4 (\"Falsk\") står allerede på kortet 2 (\"Kunde 2\"), der beholder det og "
         "dets poster; kortet 4 (\"Falsk\") får kreditornummeret 100000",
         [](const TRegnskab& r) {
             const int k = FindKortVedDebKredNr(r.Kort.KortListe, 100002);
             ASSERT_GE(k, 0);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfNavn), QStringLiteral("Kunde 2"));
             EXPECT_EQ(HentFelt(r.Kort.KortListe[k], KfDebSaldo), QStringLiteral("1.250,00"));
             const int f = FindKortVedDebKredNr(r.Kort.KortListe, 100000);
             ASSERT_GE(f, 0);
             EXPECT_EQ(HentFelt(r.Kort.KortListe[f], KfNavn), QStringLiteral("Falsk"));
             EXPECT_TRUE(HentFelt(r.Kort.KortListe[f], KfKredSaldo).isEmpty() ||
                         HentFelt(r.Kort.KortListe[f], KfKredSaldo) == QStringLiteral("0,00"));
         },
         [this] {
             TFakturaRec ordre = test::Bilagshoved(1, 0, 0, 45700, 20000);
             ordre.Konto = 100002;
             TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 0));
             GemFakturalinjer(1, 0, mappe, test::EnBilagslinje(10000));
             BilagTekster tekster;
             TFakturaTekster t;
             t[0] = QStringLiteral("Kunde 2");
             GemFakturaTekster(1, 0, t, mappe, tekster);
         }},
        {"varenummer to gange", "varer.dat", test::Varepost({{0, QStringLiteral("b2")}, {1, QStringLiteral("Falsk")}}),
         "linje 3 har varenummeret \"B2\", der står der allerede (varen beholdes som varenummer \"B2-2\")",
         [](const TRegnskab& r) {
             QStringList numre;
             for (const QString& v : r.Varer.VareListe)
                 numre << VarenrAfLinje(v);
             EXPECT_EQ(numre, (QStringList{"b2", "A1", "B2-2", "C3"}));
             EXPECT_EQ(HentFelt(r.Varer.VareListe[0], 1), QStringLiteral("Falsk"));
         }},
        // The first item as an older version wrote it (no flags yet): the opening repairs such a
        // record in a sound file, so a number written twice must not cost it.
        {"varenummer to gange, den første fra en ældre version", "varer.dat",
         test::Varepost({{0, QStringLiteral("b2")}, {1, QStringLiteral("Gammel")}, {31, QString()}}),
         "linje 3 har varenummeret \"B2\", der står der allerede (varen beholdes som varenummer \"B2-2\")",
         [](const TRegnskab& r) {
             QStringList numre;
             for (const QString& v : r.Varer.VareListe)
                 numre << VarenrAfLinje(v);
             EXPECT_EQ(numre, (QStringList{"b2", "A1", "B2-2", "C3"}));
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(hel);
        const QString fil = QString::fromLatin1(t.fil);
        if (t.forbered) t.forbered();
        // Written as the program writes its files: the stray line is no cut or torn line.
        SkrivTekstfil(mappe + fil, QStringList{t.foerst} + test::LaesTekstlinjer(mappe + fil));
        if (HentFelt(t.foerst, KfNr) == QLatin1String("4") && fil == QStringLiteral("kartotek.dat")) {
            QStringList numre = test::LaesTekstlinjer(mappe + QStringLiteral("kortnr.dat"));
            numre << QStringLiteral("4");
            SkrivTekstfil(mappe + QStringLiteral("kortnr.dat"), numre);
        }
        NoterSkrevneFiler(mappe, {fil, QStringLiteral("kortnr.dat")});
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            if (nej.spurgt().size() != 1u) {
                // Each case not named is told; the next starts from the whole set again.
                ADD_FAILURE() << "not named";
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(t.hvad))) << tekst.toStdString();
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        // The one question; an older version's record is repaired and reported as such.
        ASSERT_GE(ja.spurgt().size(), 1u);
        for (size_t i = 1; i < ja.spurgt().size(); ++i)
            EXPECT_TRUE(ja.spurgt()[i].tekst.startsWith(QStringLiteral("Vare med id: "))) << ja.spurgt()[i].tekst.toStdString();
        // Every record is kept: 4 cards, 4 items, and each key is one record's.
        EXPECT_EQ(r.Kort.KortListe.size(), fil == QStringLiteral("kartotek.dat") ? 4 : 3);
        EXPECT_EQ(r.Varer.VareListe.size(), fil == QStringLiteral("varer.dat") ? 4 : 3);
        QSet<QString> kortnumre, debkred, varenumre;
        for (const QString& l : r.Kort.KortListe) {
            EXPECT_FALSE(kortnumre.contains(HentFelt(l, KfNr))) << l.toStdString();
            kortnumre.insert(HentFelt(l, KfNr));
            for (int felt : {int(KfDebitornr), int(KfKreditornr)})
                if (!HentFelt(l, felt).isEmpty()) {
                    EXPECT_FALSE(debkred.contains(HentFelt(l, felt))) << l.toStdString();
                    debkred.insert(HentFelt(l, felt));
                }
        }
        for (const QString& v : r.Varer.VareListe) {
            EXPECT_FALSE(varenumre.contains(VarenrAfLinje(v).toLower())) << v.toStdString();
            varenumre.insert(VarenrAfLinje(v).toLower());
        }
        t.efterJa(r);
        EXPECT_EQ(kopierAf(fil), 1);
        r.Laas.frigiv();
        naesteAabningErStille();
    }
}

// A creditor number a customer card has too (the customer's line first), and a number with purchase
// records and no card: "Ja" leaves the number, its records and its purchase document with a
// supplier in a creditor group (the documents say whose the number is, whichever balance agrees
// with the records), the supplier's purchase order then posts, the customer gets a number of its
// own with no balance and no turnover of either side, and no card is made again as a customer.
TEST_F(KortVareSkadeTest, ASuppliersNumberStaysWithASupplier) {
    struct Tilfaelde {
        const char* navn;
        QString kunde, leverandoer; // the customer's line (first) and the supplier's (last)
    };
    const Tilfaelde tilfaelde[] = {
        {"leverandørens saldo passer",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "200001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebGruppe, "Kunder"}, {KfSalg, "640,00"}}),
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Leverandør"}, {KfKreditornr, "200001"}, {KfDebitor, "0"},
                         {KfKreditor, "1"}, {KfKredGruppe, "Leverandører"}, {KfKredSaldo, "-1.000,00"}})},
        // Only the customer's balance is the sum of the purchase records.
        {"kundens saldo passer",
         test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "200001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebGruppe, "Kunder"}, {KfDebSaldo, "-1.000,00"}}),
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Leverandør"}, {KfKreditornr, "200001"}, {KfDebitor, "0"},
                         {KfKreditor, "1"}, {KfKredGruppe, "Leverandører"}, {KfKoeb, "800,00"}})},
        // The customer's line carries the supplier's card number and creditor amounts too.
        {"kunden har leverandørens kortnummer og kreditorbeløb",
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Falsk"}, {KfDebitornr, "200001"}, {KfDebitor, "1"}, {KfKreditor, "0"},
                         {KfDebGruppe, "Kunder"}, {KfKredSaldo, "-1.000,00"}, {KfKoeb, "800,00"}}),
         test::Kortpost({{KfNr, "5"}, {KfNavn, "Leverandør"}, {KfKreditornr, "200001"}, {KfDebitor, "0"},
                         {KfKreditor, "1"}, {KfKredGruppe, "Leverandører"}, {KfKredSaldo, "-1.000,00"},
                         {KfKoeb, "800,00"}})},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(hel);
        QByteArray nye;
        for (const auto& [konto, nr] : {std::pair<qint32, quint32>{200001, 40}, {300001, 41}}) {
            test::PostFelter p;
            p.dato = 45710;
            p.bilagsnr = nr;
            p.tekst = "Køb";
            p.konto = konto;
            p.beloeb = -100000;
            p.nr = nr;
            nye += test::postBytes(p);
        }
        skrivIStedet(kDebKredPosteringer, hel.value(kDebKredPosteringer) + nye);
        for (const auto& [id, konto] : {std::pair<qint32, quint32>{1, 200001}, {2, 300001}}) {
            TFakturaRec ordre = test::Bilagshoved(id, 2, 0, 45710, 80000);
            ordre.Konto = konto;
            ordre.KredFakNr = 7000 + quint32(id);
            TilfoejFakturaPost(ordre, FakturafilNavn(mappe, 2));
            GemFakturalinjer(id, 2, mappe, test::EnBilagslinje(80000));
        }
        QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        kort.prepend(t.kunde);
        kort.append(t.leverandoer);
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), kort);
        SkrivTekstfil(mappe + QStringLiteral("kortnr.dat"), {"1", "2", "3", "4", "5"});
        SkrivTekstfil(mappe + QStringLiteral("dkkonti.dat"), {"100001", "100002", "200001", "300001"});
        NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat"),
                                  QStringLiteral("dkkonti.dat"), kDebKredPosteringer});

        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        const QStringList& k = r.Kort.KortListe;
        const int lev = FindKortVedDebKredNr(k, 200001);
        ASSERT_GE(lev, 0);
        EXPECT_EQ(HentFelt(k[lev], KfNavn), QStringLiteral("Leverandør"));
        EXPECT_EQ(HentFelt(k[lev], KfKreditornr), QStringLiteral("200001"));
        EXPECT_EQ(HentFelt(k[lev], KfKredSaldo), QStringLiteral("-1.000,00"));
        // Its purchase order is not posted: no turnover, whatever the line said.
        EXPECT_EQ(HentFelt(k[lev], KfKoeb), QStringLiteral("0,00"));
        const int falsk = FindKortVedDebKredNr(k, 100000);
        ASSERT_GE(falsk, 0);
        EXPECT_EQ(HentFelt(k[falsk], KfNavn), QStringLiteral("Falsk"));
        EXPECT_EQ(HentFelt(k[falsk], KfDebitornr), QStringLiteral("100000"));
        for (const int felt : {int(KfDebSaldo), int(KfKredSaldo), int(KfSalg), int(KfKoeb)})
            EXPECT_TRUE(HentFelt(k[falsk], felt).isEmpty() || HentFelt(k[falsk], felt) == QStringLiteral("0,00"))
                << felt << ": " << k[falsk].toStdString();
        const int genskabt = FindKortVedDebKredNr(k, 300001);
        ASSERT_GE(genskabt, 0);
        EXPECT_EQ(HentFelt(k[genskabt], KfNavn), QStringLiteral("Genskabt kort 300001"));
        EXPECT_EQ(HentFelt(k[genskabt], KfKreditornr), QStringLiteral("300001"));
        EXPECT_EQ(HentFelt(k[genskabt], KfKreditor), QStringLiteral("1"));
        EXPECT_EQ(HentFelt(k[genskabt], KfDebitor), QStringLiteral("0"));
        EXPECT_EQ(HentFelt(k[genskabt], KfKredGruppe), FoersteKortgruppe(r.IniListe, GruppeKreditor));
        EXPECT_FALSE(HentFelt(k[genskabt], KfKredGruppe).isEmpty());
        EXPECT_EQ(HentFelt(k[genskabt], KfKredSaldo), QStringLiteral("-1.000,00"));
        EXPECT_EQ(k.size(), 6);
        // The supplier's purchase order posts, on the supplier's card.
        const auto ordre = std::find_if(r.Koebsbilag.begin(), r.Koebsbilag.end(), [](const TFakturaRec& b) { return b.Id == 1; });
        ASSERT_NE(ordre, r.Koebsbilag.end());
        TFakturaRec rec = *ordre;
        ScriptetSvarer svarer;
        TBilagsbogfoeringsValg valg;
        valg.IDag = rec.Dato;
        const auto koersel = LavBilagsbogfoering(r, svarer, valg);
        koersel->Bilag->TjekLinjer = {};
        QString fejl;
        EXPECT_TRUE(BogfoerBilag(rec, test::EnBilagslinje(80000), QString(), QString(), *koersel->Bilag, fejl))
            << fejl.toStdString() << svarer.beskeder().join(u'|').toStdString();
        const int efter = FindKortVedDebKredNr(r.Kort.KortListe, 200001);
        ASSERT_GE(efter, 0);
        EXPECT_EQ(HentFelt(r.Kort.KortListe[efter], KfNavn), QStringLiteral("Leverandør"));
        EXPECT_EQ(HentFelt(r.Kort.KortListe[efter], KfKredSaldo), QStringLiteral("-2.000,00"));
        r.Laas.frigiv();
    }
}

// A debtor number on two cards, the stray card first, with a posted sales invoice of the number:
// whichever card keeps the number shows at once the turnover its invoice gives and the balance
// its records give, as "Opdater saldi i kartotek" would; the card given a new number shows none.
TEST_F(KortVareSkadeTest, TheCardKeepingADebtorNumberWrittenTwiceShowsItsTurnoverAtOnce) {
    struct Tilfaelde {
        const char* navn;
        const char* falskSaldo; // the stray card's balance
        const char* beholder;   // the name of the card that keeps the number
        const char* nyt;        // the name of the card given a new number
    };
    const Tilfaelde tilfaelde[] = {
        {"den falske saldo passer", "2.500,00", "Falsk", "Kunde 1"},
        {"kundens saldo passer", "99,00", "Kunde 1", "Falsk"},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        for (const QString& navn : QDir(mappe).entryList(QDir::Files))
            if (navn != kRegnskabsLaasfil && !hel.contains(navn)) QFile::remove(mappe + navn);
        for (auto it = hel.begin(); it != hel.end(); ++it)
            skrivIStedet(it.key(), it.value());
        // A posted invoice of 36.697,05 to debtor 100001.
        TFakturaRec faktura = test::Bilagshoved(1, 0, 1, 45700, 2935764);
        faktura.Konto = 100001;
        TilfoejFakturaPost(faktura, FakturafilNavn(mappe, 0));
        SkrivStatusVaerdiIMappe(mappe, QStringLiteral("SidsteFaktura"), QStringLiteral("1"));
        QStringList kort = test::LaesTekstlinjer(mappe + QStringLiteral("kartotek.dat"));
        kort.prepend(test::Kortpost({{KfNr, "4"}, {KfNavn, "Falsk"}, {KfDebitornr, "100001"}, {KfDebitor, "1"},
                                     {KfKreditor, "0"}, {KfDebSaldo, t.falskSaldo}}));
        SkrivTekstfil(mappe + QStringLiteral("kartotek.dat"), kort);
        SkrivTekstfil(mappe + QStringLiteral("kortnr.dat"), {"1", "2", "3", "4"});
        NoterSkrevneFiler(mappe, {QStringLiteral("kartotek.dat"), QStringLiteral("kortnr.dat")});

        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        const QStringList& k = r.Kort.KortListe;
        const int beholder = FindKortVedDebKredNr(k, 100001);
        ASSERT_GE(beholder, 0);
        EXPECT_EQ(HentFelt(k[beholder], KfNavn), QString::fromUtf8(t.beholder));
        EXPECT_EQ(HentFelt(k[beholder], KfSalg), QStringLiteral("36.697,05")) << k[beholder].toStdString();
        EXPECT_EQ(HentFelt(k[beholder], KfDebSaldo), QStringLiteral("2.500,00")) << k[beholder].toStdString();
        const int nyt = FindKortVedDebKredNr(k, 100000);
        ASSERT_GE(nyt, 0);
        EXPECT_EQ(HentFelt(k[nyt], KfNavn), QString::fromUtf8(t.nyt));
        for (const int felt : {int(KfDebSaldo), int(KfSalg)})
            EXPECT_TRUE(HentFelt(k[nyt], felt).isEmpty() || HentFelt(k[nyt], felt) == QStringLiteral("0,00"))
                << felt << ": " << k[nyt].toStdString();
        // As stored: the next opening shows the same and asks nothing.
        r.Laas.frigiv();
        TRegnskab igen;
        ScriptetSvarer intet;
        ASSERT_TRUE(aabn(igen, intet));
        EXPECT_TRUE(intet.spurgt().empty()) << intet.spurgt().front().tekst.toStdString();
        const int igenBeholder = FindKortVedDebKredNr(igen.Kort.KortListe, 100001);
        ASSERT_GE(igenBeholder, 0);
        EXPECT_EQ(HentFelt(igen.Kort.KortListe[igenBeholder], KfSalg), QStringLiteral("36.697,05"));
        igen.Laas.frigiv();
    }
}

// A group key written twice, the stray record first: a debtor group's section (the tree showed both
// entries with its terms, the real one unreachable), two general groups of one id (deleting one
// emptied the other) and a members block twice (the later won). Named with the file and the key;
// "Nej" changes nothing; "Ja" keeps a copy and every record, the later under a name and id of its
// own, and each group then reads and deletes its own record. The next opening asks nothing.
TEST_F(KortVareSkadeTest, AGroupKeyWrittenTwiceIsNamedAndEveryRecordKept) {
    const auto blok = [](qint32 id, std::vector<quint32> medl) {
        TKortgrupper g;
        g.UkendteBlokke.push_back({id, std::move(medl)});
        return GruppemedlemmerBytes(g);
    };
    const auto medlemmer = [](const TRegnskab& r, const char* navn) {
        const int g = GenerelGruppeVedNavn(r.Kort.Grupper, QString::fromUtf8(navn));
        return g < 0 ? std::vector<quint32>{99} : r.Kort.Grupper.Generelle[size_t(g)].Data.Medlemmer;
    };
    struct Tilfaelde {
        const char* navn;
        const char* ini;        // put before the set's groups
        QByteArray grpmedl;     // the members file
        const char* fil;
        std::vector<const char*> hvad; // what the question says of the group files
        std::function<void(TRegnskab&)> efterJa;
    };
    const QByteArray faste = blok(-1, {1, 2, 3});
    // The set's own customer group, whose section a stray one is put before.
    TIniStrList saettetsIni;
    saettetsIni.LoadFromFile(mappe + QStringLiteral("ini.dat"));
    const TGruppebetingelser kunder = LaesGruppebetingelser(saettetsIni, GruppeDebitor, "Kunder", "DKK", 0);
    ASSERT_NE(kunder.Samlekonto, "1010");
    const Tilfaelde tilfaelde[] = {
        {"en debitorgruppe to gange",
         "[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=99\r\nSamlekonto=1010\r\nValuta=EUR\r\n\r\n", faste, "ini.dat",
         {"afsnittet [DebGrp\\Kunder] står der to gange (linje 1 og ",
          "det senere beholdes som gruppen \"Kunder (2)\", og kortene i gruppen \"Kunder\" beholder betingelserne fra "
          "linje 1; flyt dem til \"Kunder (2)\", hvis dens betingelser er de rigtige"},
         [kunder](TRegnskab& r) {
             EXPECT_TRUE(r.Kort.Grupper.Debitorgrupper.contains("Kunder"));
             EXPECT_TRUE(r.Kort.Grupper.Debitorgrupper.contains("Kunder (2)"));
             const TGruppebetingelser falsk = LaesGruppebetingelser(r.IniListe, GruppeDebitor, "Kunder", "DKK", 0);
             const TGruppebetingelser rigtig = LaesGruppebetingelser(r.IniListe, GruppeDebitor, "Kunder (2)", "DKK", 0);
             EXPECT_EQ(falsk.Samlekonto, "1010");
             EXPECT_EQ(falsk.AntalDage, "99");
             EXPECT_EQ(rigtig.Samlekonto, kunder.Samlekonto);
             EXPECT_EQ(rigtig.AntalDage, kunder.AntalDage);
             EXPECT_EQ(rigtig.Valuta, kunder.Valuta);
         }},
        {"en kreditorgruppe to gange i anden skrift",
         "[KredGrp\\Lev]\r\nType=K\r\nSamlekonto=1010\r\n\r\n[KredGrp\\LEV]\r\nType=K\r\nSamlekonto=6800\r\n\r\n",
         faste, "ini.dat",
         {"afsnittet [KredGrp\\LEV] står der to gange (linje 1 og 5); det senere beholdes som gruppen \"LEV (2)\""},
         [](TRegnskab& r) {
             EXPECT_EQ(LaesGruppebetingelser(r.IniListe, GruppeKreditor, "LEV (2)", "DKK", 0).Samlekonto, "6800");
             EXPECT_EQ(LaesGruppebetingelser(r.IniListe, GruppeKreditor, "Lev", "DKK", 0).Samlekonto, "1010");
         }},
        // As the program wrote two groups of one id: a block each, in tree order.
        {"to generelle grupper med ét id", "[GenGrp\\Alle]\r\nId=-1\r\n\r\n", blok(-1, {3}) + faste, "ini.dat",
         {"de generelle grupper \"Alle\" og \"Faste\" har begge Id=-1; \"Faste\" får Id=-2",
          "blokken for gruppen \"Faste\" har id -1 ligesom blokken for \"Alle\"; den får id -2"},
         [medlemmer](TRegnskab& r) {
             EXPECT_EQ(medlemmer(r, "Alle"), (std::vector<quint32>{3}));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(SletKortgruppe(r.IniListe, r.Kort.Grupper, GruppeGenerel, "Alle"));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(r.IniListe.SectionExists("GenGrp\\Faste"));
         }},
        {"en medlemsblok to gange", "", blok(-1, {3}) + faste, "grpmedl.dat",
         {"gruppen \"Faste\" (id -1) har to blokke; den senere beholdes som den nye generelle gruppe \"Faste (2)\"",
          "afsnittet [GenGrp\\Faste (2)] tilføjes for den senere blok med id -1 i grpmedl.dat"},
         [medlemmer](TRegnskab& r) {
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{3}));
             EXPECT_EQ(medlemmer(r, "Faste (2)"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(SletKortgruppe(r.IniListe, r.Kort.Grupper, GruppeGenerel, "Faste (2)"));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{3}));
         }},
        // A stray customer group and two general groups of one id, each with its block: the later
        // group's block gets the group's new id, so both files change.
        {"en debitorgruppe to gange og to generelle grupper med ét id",
         "[DebGrp\\Kunder]\r\nType=D\r\nAntal dage=99\r\nSamlekonto=1010\r\nValuta=EUR\r\n\r\n"
         "[GenGrp\\Alfa]\r\nId=-4\r\n\r\n[GenGrp\\Beta]\r\nId=-4\r\n\r\n",
         blok(-4, {1}) + blok(-4, {2}) + faste, "grpmedl.dat",
         {"afsnittet [DebGrp\\Kunder] står der to gange (linje 1 og ",
          "de generelle grupper \"Alfa\" og \"Beta\" har begge Id=-4; \"Beta\" får Id=-2",
          "blokken for gruppen \"Beta\" har id -4 ligesom blokken for \"Alfa\"; den får id -2"},
         [medlemmer](TRegnskab& r) {
             EXPECT_EQ(medlemmer(r, "Alfa"), (std::vector<quint32>{1}));
             EXPECT_EQ(medlemmer(r, "Beta"), (std::vector<quint32>{2}));
             EXPECT_EQ(medlemmer(r, "Faste"), (std::vector<quint32>{1, 2, 3}));
             EXPECT_TRUE(SletKortgruppe(r.IniListe, r.Kort.Grupper, GruppeGenerel, "Alfa"));
             EXPECT_EQ(medlemmer(r, "Beta"), (std::vector<quint32>{2}));
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(hel);
        // Written as the program writes its files: no cut file.
        QStringList foran = QString::fromUtf8(t.ini).split(QStringLiteral("\r\n"));
        foran.removeLast();
        SkrivTekstfil(mappe + QStringLiteral("ini.dat"), foran + test::LaesTekstlinjer(mappe + QStringLiteral("ini.dat")));
        skrivIStedet(QStringLiteral("grpmedl.dat"), t.grpmedl);
        NoterSkrevneFiler(mappe, {QStringLiteral("ini.dat"), QStringLiteral("grpmedl.dat")});
        const QString fil = QString::fromLatin1(t.fil);
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            if (nej.spurgt().size() != 1u) {
                ADD_FAILURE() << "not named";
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.toStdString();
            for (const char* hvad : t.hvad)
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(hvad))) << hvad << "\n" << tekst.toStdString();
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        ASSERT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
        // Each group file "Ja" changed was named, and its bytes are kept beside it.
        for (const QString& gruppefil : {QStringLiteral("ini.dat"), QStringLiteral("grpmedl.dat")}) {
            if (bytes(gruppefil) == foer.value(gruppefil)) continue;
            EXPECT_TRUE(ja.spurgt()[0].tekst.contains(QDir::toNativeSeparators(mappe + gruppefil) +
                                                      QStringLiteral(" er beskadiget: ")))
                << gruppefil.toStdString() << " changed unnamed";
            const QStringList kopier = QDir(mappe).entryList(
                {QStringLiteral("beskadiget_") + QFileInfo(gruppefil).completeBaseName() + QStringLiteral("_*.dat")});
            ASSERT_EQ(kopier.size(), 1) << gruppefil.toStdString() << " changed without a copy";
            EXPECT_TRUE(bytes(kopier[0]) == foer.value(gruppefil)) << gruppefil.toStdString();
        }
        t.efterJa(r);
        EXPECT_EQ(kopierAf(fil), 1);
        r.Laas.frigiv();
        naesteAabningErStille();
    }
}

// A key written twice in the chart, the VAT codes or status.dat, the stray line first as a tool or
// a hand would put it: named at opening with the file and the key, "Nej" leaves every byte as it
// was, "Ja" keeps every record, each under a key of its own, and the commands then act on the
// record of the row chosen.
TEST_F(KortVareSkadeTest, AChartVatOrStatusKeyWrittenTwiceIsNamedAndEveryRecordKept) {
    const QStringList kontoplan = test::LaesTekstlinjer(mappe + QStringLiteral("kontoplan.dat"));
    const QStringList moms = test::LaesTekstlinjer(mappe + QStringLiteral("moms.dat"));
    const QString serieNoegle = SerieSidsteNrNoegle(1);
    const QString serieNr = LaesStatusVaerdiIMappe(mappe, serieNoegle);
    ASSERT_FALSE(serieNr.isEmpty());
    const qsizetype salg = kontoplan.indexOf(QRegularExpression(QStringLiteral("11100,.*")));
    const qsizetype u25 = moms.indexOf(QRegularExpression(QStringLiteral("U25,.*")));
    ASSERT_GE(salg, 0);
    ASSERT_GE(u25, 0);
    const QString salgsnavn = HentFelt(kontoplan[salg], 1);
    const QString u25Konto = HentFelt(moms[u25], 3);
    struct Tilfaelde {
        const char* navn;
        const char* fil;
        QString foerst; // the stray line put first in the file
        QString hvad;
        std::function<void(TRegnskab&)> efterJa;
    };
    const Tilfaelde tilfaelde[] = {
        {"kontonummer to gange", "kontoplan.dat", QStringLiteral("11100,\"Falsk konto\",Drift,,,,,\"0,00\",,1,0"),
         QStringLiteral("linje %1 har kontonummeret 11100, der står der allerede (linje 1); kontoen \"%2\" (linje %1) "
                        "beholder nummeret og dets poster, og kontoen \"Falsk konto\" (linje 1) får nummeret 11101")
             .arg(salg + 2)
             .arg(salgsnavn),
         [&](TRegnskab& r) {
             QMap<QString, QString> navne;
             for (const TKontoplanRaekke& k : r.Kontoplanen.raekker())
                 if (k.caption == QLatin1String("11100") || k.caption == QLatin1String("11101")) navne[k.caption] = k.sub[kkNavn];
             EXPECT_EQ(navne.value(QStringLiteral("11100")), salgsnavn);
             EXPECT_EQ(navne.value(QStringLiteral("11101")), QStringLiteral("Falsk konto"));
             // "Slet" on the stray row takes that row; the account with postings is refused by its own.
             EXPECT_FALSE(SletKontoAfvisning(mappe, 11100, salgsnavn, r.Egenskaber).isEmpty());
             EXPECT_TRUE(SletKontoAfvisning(mappe, 11101, QStringLiteral("Falsk konto"), r.Egenskaber).isEmpty());
             ASSERT_TRUE(FjernKontoplanlinje(mappe, QStringLiteral("11101")));
             const QStringList efter = test::LaesTekstlinjer(mappe + QStringLiteral("kontoplan.dat"));
             EXPECT_EQ(efter, kontoplan);
         }},
        {"momskode og startdato to gange", "moms.dat",
         SaetFelt(SaetFelt(SaetFelt(moms[u25], 1, QStringLiteral("10")), 3, QStringLiteral("12100")), 4,
                  QStringLiteral("Falsk")),
         QStringLiteral("linje %1 har momskoden \"U25\" med startdatoen %2, der står der allerede (linje 1); linje %1 "
                        "beholder koden, og linje 1 får koden \"U25-2\"")
             .arg(u25 + 2)
             .arg(SerialToDateText(HentFelt(moms[u25], 2))),
         [&](TRegnskab& r) {
             // Sales post at the code's own rate to its own account; the stray row is a code of its own.
             const Momskoder& m = r.Egenskaber.Moms;
             EXPECT_EQ(MomssatsForKode(m, false, QStringLiteral("U25"), 45700), 250000);
             EXPECT_EQ(HentFelt(m.filLinjer()[MomsLinjeForKode(m, QStringLiteral("U25"))], 3), u25Konto);
             EXPECT_EQ(MomssatsForKode(m, false, QStringLiteral("U25-2"), 45700), 100000);
             const int falsk = m.findKode(QStringLiteral("Falsk"));
             ASSERT_GE(falsk, 0);
             EXPECT_EQ(m.koder[size_t(falsk)].salgskode, QStringLiteral("U25-2"));
         }},
        {"nøgle to gange i status.dat", "status.dat", serieNoegle + QStringLiteral("=3"),
         QStringLiteral("har nøglen %1, der står der allerede (linje 1 med værdien \"3\", som læses i stedet); værdien "
                        "\"%2\" beholdes")
             .arg(serieNoegle, serieNr),
         [&](TRegnskab& r) {
             EXPECT_EQ(LaesStatusVaerdiIMappe(mappe, serieNoegle), serieNr);
             EXPECT_EQ(r.Kladde.SidsteBilagsnrISerie(1, true), serieNr.toLongLong());
             const QStringList status = test::LaesTekstlinjer(mappe + QStringLiteral("status.dat"));
             EXPECT_EQ(status.filter(QRegularExpression(QStringLiteral("^") + serieNoegle + QStringLiteral("="),
                                                        QRegularExpression::CaseInsensitiveOption))
                           .size(),
                       1);
         }},
    };
    const QMap<QString, QByteArray> hel = saetfiler();
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        gendan(hel);
        const QString fil = QString::fromLatin1(t.fil);
        SkrivTekstfil(mappe + fil, QStringList{t.foerst} + test::LaesTekstlinjer(mappe + fil));
        if (fil != QLatin1String("status.dat")) NoterSkrevneFiler(mappe, {fil});
        const QMap<QString, QByteArray> foer = saetfiler();
        {
            TRegnskab r;
            ScriptetSvarer nej;
            nej.svar(IDNO);
            EXPECT_FALSE(aabn(r, nej));
            if (nej.spurgt().size() != 1u) {
                ADD_FAILURE() << "not named: " << nej.beskeder().join(u'|').toStdString();
                r.Laas.frigiv();
                continue;
            }
            const QString tekst = nej.spurgt()[0].tekst;
            EXPECT_TRUE(tekst.contains(QDir::toNativeSeparators(mappe + fil) + QStringLiteral(" er beskadiget: ")))
                << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(t.hvad)) << tekst.toStdString();
            EXPECT_TRUE(saetfiler() == foer) << "Nej wrote";
        }
        TRegnskab r;
        ScriptetSvarer ja;
        ja.svar(IDYES);
        ASSERT_TRUE(aabn(r, ja)) << ja.beskeder().join(u'|').toStdString();
        EXPECT_EQ(ja.spurgt().size(), 1u) << ja.beskeder().join(u'|').toStdString();
        // The file as it was is kept beside it.
        const QStringList kopier = QDir(mappe).entryList({QStringLiteral("beskadiget_") + QFileInfo(fil).completeBaseName() +
                                                          QStringLiteral("_*.dat")});
        ASSERT_EQ(kopier.size(), 1);
        EXPECT_EQ(bytes(kopier[0]), foer.value(fil));
        t.efterJa(r);
        r.Laas.frigiv();
        naesteAabningErStille();
    }
}

} // namespace

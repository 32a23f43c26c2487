// Posting documents: the journal rows, the records in the posting files and "debkredposter.dat",
// the card's amounts, the numbers, credit notes against their invoices, cash sales, currency, the
// refusals, and a batch of marked documents.
#include <gtest/gtest.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "foundation/comma_text.h"
#include "foundation/ini_text.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal_documents.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::AabentSaet;

namespace {

constexpr double IDag = 45731; // 15-03-2025

// A line of a document: account, net, VAT, gross (amount texts).
QString linje(const char* konto, const char* netto, const char* moms, const char* brutto, const char* tekst = "Vare") {
    QStringList f;
    for (int i = 0; i < 19; ++i)
        f.append(QString());
    f[1] = QString::fromUtf8(tekst);
    f[2] = QString::fromUtf8(konto);
    f[3] = QStringLiteral("1");
    f[7] = QString::fromUtf8(moms);
    f[8] = QString::fromUtf8(netto);
    f[9] = QString::fromUtf8(brutto);
    return SkrivKommatekst(f);
}

QString linjer(const QStringList& l) {
    return SkrivKommatekst(l);
}

TFakturaRec bilag(qint32 id, quint8 type, quint32 konto, qint64 brutto, qint64 moms, QString valuta = "DKK") {
    TFakturaRec r;
    r.Id = id;
    r.Type = type;
    r.Konto = konto;
    r.Dato = IDag;
    r.Forfald = IDag + 14;
    r.Brutto = brutto;
    r.Moms = moms;
    r.Saldo = brutto;
    r.Kurs = 100;
    r.Valuta = valuta;
    return r;
}

class BilagsbogfoeringTest : public ::testing::Test {
protected:
    AabentSaet s;
    std::unique_ptr<TBogfoeringsKontekst> bogf;
    std::unique_ptr<TBilagsbogfoering> k;

    void SetUp() override {
        TRegnskab& r = *s.regnskab;
        r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
        r.Kort.KortListe = {test::Kortpost({{0, "1"},
                                            {1, "Kunde A/S"},
                                            {10, "Kunder"},
                                            {19, "100123"},
                                            {21, "1"},
                                            {23, "0,00"},
                                            {25, "0,00"}}),
                            test::Kortpost({{0, "2"},
                                            {1, "Leverandør ApS"},
                                            {11, "Leverandører"},
                                            {20, "200200"},
                                            {22, "1"},
                                            {24, "0,00"},
                                            {26, "0,00"}})};
        GemKortfiler(s.mappe, QString(), r.Kort);
        nyKontekst();
    }

    void nyKontekst() {
        TRegnskab& r = *s.regnskab;
        bogf = std::make_unique<TBogfoeringsKontekst>(s.kontekst());
        bogf->SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
        k = std::make_unique<TBilagsbogfoering>(*bogf, r.Kort, r.IniListe);
        k->IDag = IDag;
        k->HentKurs = [](const QString& v) { return v == QLatin1String("EUR") ? 745.5 : 100.0; };
        k->GemKort = [this] { GemKortfiler(s.mappe, QString(), s.regnskab->Kort); };
    }

    // Puts documents in the set: the list and the header file, their lines in the lines file.
    void gemBilag(const std::vector<std::pair<TFakturaRec, QString>>& bilagene) {
        for (const auto& [rec, l] : bilagene) {
            BilagsListe(rec.Type, s.regnskab->Salgsbilag, s.regnskab->Koebsbilag).push_back(rec);
            if (!l.isEmpty()) GemFakturalinjer(rec.Id, rec.Type, s.mappe, l);
        }
        SkrivFakturafil(FakturafilNavn(s.mappe, 0), s.regnskab->Salgsbilag);
        SkrivFakturafil(FakturafilNavn(s.mappe, 2), s.regnskab->Koebsbilag);
    }

    QString kortfelt(int i, int felt) const { return KortFelter(s.regnskab->Kort.KortListe[i]).at(felt); }
    QString status(const char* n) const { return LaesStatusVaerdiIMappe(s.mappe, QString::fromUtf8(n)); }
    std::vector<test::RaaPostering> poster(const char* fil) const {
        return test::LaesPosteringsfil(s.mappe + QString::fromUtf8(fil));
    }
};

} // namespace

TEST_F(BilagsbogfoeringTest, AnInvoiceBecomesRowsRecordsABalanceAndANumber) {
    const QString l = linjer({linje("11100", "1.000,00", "250,00", "1.250,00")});
    TFakturaRec rec = bilag(1, 0, 100123, 125000, 25000);
    gemBilag({{rec, l}});
    QString fejl;
    ASSERT_TRUE(BogfoerBilag(rec, l, QString(), QString(), *k, fejl)) << fejl.toStdString();
    EXPECT_EQ(rec.Fakturanr, 1);

    // The sale net on its account, the VAT on the VAT account, the whole on the collective account.
    ASSERT_EQ(poster("11100.dat").size(), 1U);
    EXPECT_EQ(poster("11100.dat")[0].Beloeb, -100000);
    EXPECT_EQ(poster("11100.dat")[0].Tekst, "F1 Kunde A/S");
    EXPECT_EQ(poster("66100.dat")[0].Beloeb, -25000);
    EXPECT_EQ(poster("55200.dat")[0].Beloeb, 125000);
    // One 96-byte debtor record.
    bool ok = false;
    const auto deb = test::LaesPosteringsfil(s.mappe + QStringLiteral("debkredposter.dat"), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(deb.size(), 1U);
    EXPECT_EQ(deb[0].Konto, 100123);
    EXPECT_EQ(deb[0].Beloeb, 125000);
    EXPECT_EQ(deb[0].Moms, 25000);
    EXPECT_EQ(deb[0].Tekst, "F1");
    EXPECT_EQ(deb[0].Nr, 1U);
    EXPECT_EQ(deb[0].Id, poster("55200.dat")[0].Id);
    EXPECT_EQ(QString::number(deb[0].Id), status("Id"));

    // The card, the document's number in memory and in its file, the counters.
    EXPECT_EQ(kortfelt(0, KfDebSaldo), "1.250,00");
    EXPECT_EQ(kortfelt(0, KfSalg), "1.250,00");
    EXPECT_EQ(KortFelter(LaesTekstfil(s.mappe + QStringLiteral("kartotek.dat"))[0]).at(KfDebSaldo), "1.250,00");
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(s.mappe, 0), fil);
    ASSERT_EQ(fil.size(), 1U);
    EXPECT_EQ(fil[0].Fakturanr, 1);
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Fakturanr, 1);
    EXPECT_EQ(status("SidsteFaktura"), "1");
    EXPECT_EQ(status("HoejesteFak"), "1");
    EXPECT_EQ(s.regnskab->Egenskaber.SidsteFaktura, "1");
    EXPECT_FALSE(HarAfbrudtBogfoering(s.mappe));
    EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());
    // A recount from the files gives what the posting moved.
    KortLister kopi = s.regnskab->Kort;
    ASSERT_TRUE(BeregnAlleKortbeloeb(s.mappe, AabentSaet::Start, kopi));
    EXPECT_EQ(kopi.KortListe, s.regnskab->Kort.KortListe);
}

TEST_F(BilagsbogfoeringTest, JournalRowsSumToNothingWithTheOereDifferenceWhereItApplies) {
    struct Tilfaelde {
        const char* navn;
        TFakturaRec rec;
        QStringList linjer;
        QStringList forventet; // amount|account|VAT code per row
    };
    TFakturaRec eur = bilag(1, 0, 100123, 125000, 25000, QStringLiteral("EUR"));
    eur.Kurs = 745.5;
    TFakturaRec kredit = bilag(2, 1, 100123, 50000, 10000);
    kredit.Fakturanr = 7;
    TFakturaRec koeb = bilag(3, 2, 200200, 62500, 12500);
    koeb.Fakturanr = 12;
    TFakturaRec rund = bilag(4, 0, 100123, 3, 1);
    const Tilfaelde tabel[] = {
        {"currency: two lines that convert one øre above the gross", eur,
         {linje("11100", "333,33", "83,33", "416,66"), linje("11200", "666,67", "166,67", "833,34")},
         {"3.106,23|11100|U25", "6.212,53|11200|U25", "-0,01|11200|U25", "-9.318,75|55200|"}},
        {"credit note", kredit, {linje("11100", "400,00", "100,00", "500,00")}, {"-500,00|11100|U25", "500,00|55200|"}},
        {"purchase invoice", koeb, {linje("12100", "500,00", "125,00", "625,00")}, {"-625,00|12100|I25", "625,00|63100|"}},
        {"base currency: the difference on the VAT account", rund,
         {linje("11100", "0,01", "0,00", "0,01"), linje("11100", "0,01", "0,00", "0,01"), linje("", "", "", "", "Tekst")},
         {"0,01|11100|U25", "0,01|11100|U25", "0,01|66100|", "-0,03|55200|"}},
    };
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        QStringList rows;
        QString fejl;
        ASSERT_TRUE(BilagTilKladdelinjer(rows, t.rec, 9, t.rec.Type >= 2 ? "63100" : "55200", linjer(t.linjer), *k,
                                         fejl))
            << fejl.toStdString();
        QStringList faktisk;
        qint64 sum = 0;
        for (const QString& r : rows) {
            const QStringList f = LeesKommatekst(r);
            ASSERT_EQ(f.size(), 10);
            EXPECT_EQ(f[8], "9");
            faktisk << f[4] + QLatin1Char('|') + f[5] + QLatin1Char('|') + f[6];
            sum += ParseAmount(f[4]);
        }
        EXPECT_EQ(faktisk, t.forventet);
        EXPECT_EQ(sum, 0);
    }
}

TEST_F(BilagsbogfoeringTest, ACurrencyInvoiceRaisesTheBalanceInTheBaseCurrency) {
    const QString l = linjer({linje("11300", "1.250,00", "", "1.250,00")});
    TFakturaRec rec = bilag(1, 0, 100123, 125000, 0, QStringLiteral("EUR"));
    gemBilag({{rec, l}});
    QString fejl;
    ASSERT_TRUE(BogfoerBilag(rec, l, QString(), QString(), *k, fejl)) << fejl.toStdString();
    EXPECT_EQ(rec.Kurs, 745.5);
    EXPECT_EQ(kortfelt(0, KfDebSaldo), "9.318,75");
    EXPECT_EQ(kortfelt(0, KfSalg), "9.318,75");
    EXPECT_EQ(poster("debkredposter.dat")[0].Beloeb, 931875);
}

TEST_F(BilagsbogfoeringTest, ACreditNoteOffsetsItsInvoiceAndKeepsWhatIsLeft) {
    TFakturaRec faktura = bilag(1, 0, 100123, 30000, 6000);
    faktura.Fakturanr = 1;
    const QString l = linjer({linje("11100", "400,00", "100,00", "500,00")});
    TFakturaRec kredit = bilag(2, 1, 100123, 50000, 10000);
    gemBilag({{faktura, QString()}, {kredit, l}});
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("1");
    s.svarer.svar(IDYES); // the credit note is worth more than the invoice's open amount
    QString fejl;
    ASSERT_TRUE(BogfoerBilag(kredit, l, QStringLiteral("1"), QString(), *k, fejl)) << fejl.toStdString();
    EXPECT_EQ(kredit.Fakturanr, 2);
    EXPECT_EQ(kredit.Saldo, 20000);
    EXPECT_EQ(s.regnskab->Salgsbilag[0].Saldo, 0);
    TFakturaListe fil;
    LaesFakturafil(FakturafilNavn(s.mappe, 0), fil);
    ASSERT_EQ(fil.size(), 2U);
    EXPECT_EQ(fil[0].Saldo, 0);
    EXPECT_EQ(fil[1].Saldo, 20000);
    EXPECT_EQ(poster("debkredposter.dat")[0].Beloeb, -50000);
    EXPECT_EQ(poster("debkredposter.dat")[0].Tekst, "K2");
    EXPECT_EQ(kortfelt(0, KfDebSaldo), "-500,00");
    EXPECT_EQ(kortfelt(0, KfSalg), "-500,00");
}

TEST_F(BilagsbogfoeringTest, ACashSaleAppendsTwoPostingsAndLeavesTheBalance) {
    const QString l = linjer({linje("11100", "1.000,00", "250,00", "1.250,00")});
    TFakturaRec rec = bilag(1, 0, 100123, 125000, 25000);
    gemBilag({{rec, l}});
    s.svarer.svar(IDYES); // register as paid on the bank account
    QString fejl;
    ASSERT_TRUE(BogfoerBilag(rec, l, QString(), QStringLiteral("58000"), *k, fejl)) << fejl.toStdString();
    const auto deb = poster("debkredposter.dat");
    ASSERT_EQ(deb.size(), 2U);
    EXPECT_EQ(deb[0].Beloeb, 125000);
    EXPECT_EQ(deb[1].Beloeb, -125000);
    EXPECT_EQ(deb[1].Nr, 2U);
    EXPECT_EQ(rec.Saldo, 0);
    EXPECT_EQ(poster("58000.dat")[0].Beloeb, 125000);
    EXPECT_EQ(kortfelt(0, KfDebSaldo), "0,00");
    EXPECT_EQ(kortfelt(0, KfSalg), "1.250,00");
}

TEST_F(BilagsbogfoeringTest, RefusalsChangeNoFile) {
    const QString l = linjer({linje("11100", "100,00", "25,00", "125,00")});
    struct Tilfaelde {
        const char* navn;
        std::function<void(TFakturaRec&)> ret;
        const char* fejl;
        int svar = 0; // the answer to the question about the date, when it is asked
        bool udenLinjer = false; // its lines are gone, as after a lines file was emptied
    };
    const Tilfaelde tabel[] = {
        {"offer", [](TFakturaRec& r) { r.Type = 12; }, "Tilbud skal konverteres til  en ordre"},
        {"no card", [](TFakturaRec& r) { r.Konto = 100999; }, "Der er ikke angivet en gyldig debitor."},
        {"outside the period", [](TFakturaRec& r) { r.Dato = r.Forfald = 46100; }, "udenfor regnskabsperioden", IDNO},
        {"due before issued", [](TFakturaRec& r) { r.Forfald = r.Dato - 1; }, "forfaldsdato ligger før"},
        {"duplicate number", [](TFakturaRec& r) { r.Fakturanr = 5; }, "allerede udstedt en faktura nr. 5"},
        {"an amount without lines", [](TFakturaRec&) {}, "beløb på 125,00, men ingen linjer", 0, true},
    };
    TFakturaRec femte = bilag(9, 0, 100123, 100, 20);
    femte.Fakturanr = 5;
    gemBilag({{femte, QString()}});
    // A stale highest number does not let a duplicate through.
    SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("HoejesteFak"), QStringLiteral("2"));
    const auto foer = s.filer();
    for (const Tilfaelde& t : tabel) {
        SCOPED_TRACE(t.navn);
        TFakturaRec rec = bilag(1, 0, 100123, 12500, 2500);
        t.ret(rec);
        s.svarer.nulstil();
        if (t.svar) s.svarer.svar(t.svar);
        QString fejl;
        EXPECT_FALSE(BogfoerBilag(rec, t.udenLinjer ? QString() : l, QString(), QString(), *k, fejl));
        EXPECT_TRUE(fejl.contains(QString::fromUtf8(t.fejl))) << fejl.toStdString();
        EXPECT_EQ(s.filer(), foer);
    }
}

TEST_F(BilagsbogfoeringTest, MarkedDocumentsArePostedInOneRunAndTheRefusedListed) {
    const QString l = linjer({linje("11100", "100,00", "25,00", "125,00")});
    std::vector<std::pair<TFakturaRec, QString>> alle;
    for (int i = 1; i <= 4; ++i)
        alle.emplace_back(bilag(i, 0, i == 3 ? 100999 : 100123, 12500, 2500), l);
    TFakturaRec bogfoert = bilag(5, 0, 100123, 100, 20);
    bogfoert.Fakturanr = 40;
    alle.emplace_back(bogfoert, QString());
    gemBilag(alle);
    SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("HoejesteFak"), QStringLiteral("40"));
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("9");
    std::vector<TFakturaRec> valgte;
    for (const auto& [r, _] : alle)
        valgte.push_back(r);
    const TMarkeretResultat res = BogfoerMarkeredeBilag(
        valgte, [this](const TFakturaRec& r) { return HentFakturalinjer(r.Id, r.Type, s.mappe); }, *k);
    ASSERT_FALSE(res.SkrivFejlet) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(res.Bogfoerte.size(), 3U);
    EXPECT_EQ(res.Bogfoerte[0].Fakturanr, 10);
    EXPECT_EQ(res.Bogfoerte[1].Fakturanr, 11);
    EXPECT_EQ(res.Bogfoerte[2].Fakturanr, 12);
    EXPECT_TRUE(res.Rapport.contains(QStringLiteral("Der er ikke angivet en gyldig debitor."))) << res.Rapport.toStdString();
    EXPECT_EQ(res.Rapport.count(QStringLiteral("\r\n- ")), 1);
    EXPECT_EQ(poster("debkredposter.dat").size(), 3U);
    EXPECT_EQ(status("SidsteFaktura"), "12");
    EXPECT_EQ(status("HoejesteFak"), "40");
    EXPECT_EQ(kortfelt(0, KfDebSaldo), "375,00");
    EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());

}

TEST_F(BilagsbogfoeringTest, AStoppedBatchPostsTheDocumentsBeforeTheStop) {
    const QString l = linjer({linje("11100", "100,00", "25,00", "125,00")});
    gemBilag({{bilag(1, 0, 100123, 12500, 2500), l}, {bilag(2, 0, 100123, 12500, 2500), l}});
    int kald = 0;
    const TMarkeretResultat stop = BogfoerMarkeredeBilag(
        {s.regnskab->Salgsbilag[0], s.regnskab->Salgsbilag[1]},
        [this](const TFakturaRec& r) { return HentFakturalinjer(r.Id, r.Type, s.mappe); }, *k,
        [&kald](int, int) { return ++kald < 2; });
    EXPECT_TRUE(stop.Stoppet);
    ASSERT_EQ(stop.Bogfoerte.size(), 1U);
    EXPECT_EQ(poster("debkredposter.dat").size(), 1U);
    EXPECT_EQ(s.regnskab->Salgsbilag[1].Fakturanr, 0);
}

TEST_F(BilagsbogfoeringTest, NumbersAndIdsFollowTheStatusAndTheLists) {
    TFakturaListe salg{bilag(1, 0, 1, 1, 0), bilag(2, 0, 1, 1, 0)};
    salg[0].Fakturanr = 17;
    TFakturaListe koeb;
    EXPECT_EQ(NaesteFakturanr(0, QStringLiteral("41"), s.mappe, salg, koeb), 42);
    EXPECT_EQ(NaesteFakturanr(0, QStringLiteral("x"), s.mappe, salg, koeb), 18);
    EXPECT_EQ(NaesteFakturanr(2, QString(), s.mappe, salg, koeb), 1);
    SkrivStatusVaerdiIMappe(s.mappe, QStringLiteral("SidsteKoebsFak"), QStringLiteral("7"));
    EXPECT_EQ(NaesteFakturanr(3, QString(), s.mappe, salg, koeb), 8);
    EXPECT_EQ(NaesteFakturanr(0, QStringLiteral("41"), s.mappe, salg, koeb, [](int, qint64 n) { return n + 100; }),
              142);
    QString noegle;
    qint64 vaerdi = 0;
    GemSidsteBilagId(33, 2, s.mappe, [&](const QString& n, qint64 v) {
        noegle = n;
        vaerdi = v;
    });
    EXPECT_EQ(status("SidsteKFakID"), "33");
    EXPECT_EQ(noegle, "SidsteKFakID");
    EXPECT_EQ(vaerdi, 33);
}

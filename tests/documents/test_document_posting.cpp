// Posting documents: the journal rows, the records in the posting files and "debkredposter.dat",
// the card's amounts, the numbers, credit notes against their invoices, cash sales, currency, the
// refusals, and a batch of marked documents.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "documents/documents_texts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal_documents.h"
#include "ledger/posting_engine.h"
#include "ledger/posting_files.h"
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

// The set's "Brug tekst fra varelinje som posteringstekst": each journal row of a document takes
// the document's number and its line's own text; off, the number and the card's name.
TEST_F(BilagsbogfoeringTest, TheLinesOwnTextBecomesThePostingTextWhenTheSetSaysSo) {
    const QString l = linjer({linje("11100", "1.000,00", "250,00", "1.250,00", "Skruer i rustfrit stål")});
    TFakturaRec rec = bilag(1, 0, 100123, 125000, 25000);
    rec.Fakturanr = 5;
    for (const bool linjetekst : {false, true}) {
        s.regnskab->Egenskaber.BilagLineAsBookingText = linjetekst;
        QStringList rows;
        QString fejl;
        ASSERT_TRUE(BilagTilKladdelinjer(rows, rec, 9, QStringLiteral("55200"), l, *k, fejl)) << fejl.toStdString();
        ASSERT_EQ(rows.size(), 2);
        // The document text up to and with its first blank, a blank, then the line's text.
        EXPECT_EQ(LeesKommatekst(rows[0])[2], linjetekst ? "F5  Skruer i rustfrit stål" : "F5 Kunde A/S");
        EXPECT_EQ(LeesKommatekst(rows[1])[2], "F5 Kunde A/S") << "the collective account's row keeps the name";
    }
}

// The set's "Tillad brud på fakturakronologi": an invoice dated before the invoice numbered just
// below it, its date kept ("Nej" to putting it right), is refused; allowed, the user is warned that
// it may break the rules and "Ja" posts it.
TEST_F(BilagsbogfoeringTest, AnInvoiceDatedBeforeTheLastIsPostedOnlyWhereTheSetAllowsIt) {
    TFakturaRec foerste = bilag(1, 0, 100123, 50000, 10000);
    foerste.Fakturanr = 1;
    foerste.Dato = IDag + 1;
    const QString l = linjer({linje("11100", "1.000,00", "250,00", "1.250,00")});
    const TFakturaRec ny = bilag(2, 0, 100123, 125000, 25000);
    gemBilag({{foerste, QString()}, {ny, l}});
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("1");
    const QString advarsel = txt::StridMedRegler();
    const auto advaret = [&] {
        for (const BeskedSpoergsmaal& sp : s.svarer.spurgt())
            if (sp.tekst.contains(advarsel)) return true;
        return false;
    };
    for (const bool tilladt : {false, true}) {
        SCOPED_TRACE(tilladt);
        s.regnskab->Egenskaber.TilladKronologibrud = tilladt;
        s.svarer.nulstil();
        s.svarer.svar(IDNO);                // keep the date
        if (tilladt) s.svarer.svar(IDYES); // post it all the same
        TFakturaRec rec = ny;
        QString fejl;
        EXPECT_EQ(BogfoerBilag(rec, l, QString(), QString(), *k, fejl), tilladt) << fejl.toStdString();
        QStringList spurgt;
        for (const BeskedSpoergsmaal& sp : s.svarer.spurgt())
            spurgt << sp.tekst;
        EXPECT_EQ(advaret(), tilladt) << spurgt.join(u'|').toStdString();
        EXPECT_EQ(poster("11100.dat").size(), tilladt ? 1U : 0U);
        if (tilladt) {
            EXPECT_EQ(rec.Fakturanr, 2);
        }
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
    salg.Ret(0)->Fakturanr = 17;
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

// A posting writes only the headers it changed, in place in their file: the file keeps its
// identity and every other record its bytes, whether the in-memory list stands in the file's
// order, in another order, or holds a document the file lacks (written at the end, over a torn
// record there).
TEST_F(BilagsbogfoeringTest, OnlyTheChangedHeadersAreWrittenInPlace) {
    const QString l = linjer({linje("11100", "400,00", "100,00", "500,00")});
    TFakturaRec faktura = bilag(1, 0, 100123, 30000, 6000);
    faktura.Fakturanr = 1;
    gemBilag({{faktura, QString()}, {bilag(2, 1, 100123, 50000, 10000), l}, {bilag(3, 0, 100123, 50000, 10000), l}});
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("1");
    const QString fil = FakturafilNavn(s.mappe, 0);
    const auto inode = [&fil] {
        struct stat st {};
        return ::stat(QFile::encodeName(fil).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t foer = inode();
    ASSERT_NE(foer, ino_t(0));
    TFakturaListe& liste = s.regnskab->Salgsbilag;
    const auto filensPoster = [&fil] {
        TFakturaListe f;
        LaesFakturafil(fil, f);
        return f;
    };
    const auto somListen = [&](const char* trin) {
        SCOPED_TRACE(trin);
        const TFakturaListe f = filensPoster();
        EXPECT_EQ(inode(), foer);
        EXPECT_EQ(QFileInfo(fil).size(), qint64(f.size()) * TFakturaRec::Stoerrelse);
        ASSERT_EQ(f.size(), liste.size());
        for (const TFakturaRec& r : f)
            EXPECT_EQ(r, liste[size_t(FindBilagId(r.Id, liste))]) << r.Id;
    };

    // The credit note against invoice 1: both headers change; the third keeps its bytes.
    const QByteArray tredje = test::laesBytes(fil).mid(2 * TFakturaRec::Stoerrelse);
    s.svarer.svar(IDYES); // worth more than the invoice's open amount
    TFakturaRec kredit = liste[1];
    QString fejl;
    ASSERT_TRUE(BogfoerBilag(kredit, l, QStringLiteral("1"), QString(), *k, fejl)) << fejl.toStdString();
    somListen("in the file's order");
    EXPECT_EQ(filensPoster()[0].Saldo, 0);
    EXPECT_EQ(filensPoster()[1].Fakturanr, 2);
    EXPECT_EQ(test::laesBytes(fil).mid(2 * TFakturaRec::Stoerrelse), tredje);

    // The list in another order than the file: each header is found by its id.
    liste = TFakturaListe(std::vector<TFakturaRec>(liste.Poster().rbegin(), liste.Poster().rend()));
    TFakturaRec tredjeRec = liste[0];
    ASSERT_TRUE(BogfoerBilag(tredjeRec, l, QString(), QString(), *k, fejl)) << fejl.toStdString();
    somListen("in another order");
    EXPECT_EQ(filensPoster()[2].Fakturanr, 3);
    EXPECT_EQ(filensPoster()[0].Id, 1);

    // A document only the list holds, and a torn record at the file's end.
    liste.push_back(bilag(4, 0, 100123, 50000, 10000));
    {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(QByteArray(30, '\x7f')), 30);
    }
    TFakturaRec fjerde = liste.back();
    ASSERT_TRUE(BogfoerBilag(fjerde, l, QString(), QString(), *k, fejl)) << fejl.toStdString();
    somListen("added at the end");
    EXPECT_EQ(filensPoster()[3].Fakturanr, 4);
    EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());
}

// A run that writes nothing leaves the open set's lists as they were: the settled invoice, the
// numbered documents, a document the run added; for one document and for a batch.
TEST_F(BilagsbogfoeringTest, ARunThatWritesNothingGivesTheListsBack) {
    const QString l = linjer({linje("11100", "400,00", "100,00", "500,00")});
    TFakturaRec faktura = bilag(1, 0, 100123, 30000, 6000);
    faktura.Fakturanr = 1;
    gemBilag({{faktura, QString()}, {bilag(2, 1, 100123, 20000, 4000), l}, {bilag(3, 0, 100123, 50000, 10000), l}});
    s.regnskab->Salgsbilag.push_back(bilag(4, 0, 100123, 50000, 10000)); // in the list only
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("1");
    const TFakturaListe foer = s.regnskab->Salgsbilag;
    // The writing stops once its marker is written, before any record.
    bogf->Trin = [](const char* trin) {
        if (std::string(trin) == "markoer") throw FileError(QStringLiteral("Disken er fuld."));
    };
    TFakturaRec kredit = foer[1];
    QString fejl;
    s.svarer.svar(IDYES); // worth less than the invoice's open amount
    EXPECT_FALSE(BogfoerBilag(kredit, l, QStringLiteral("1"), QString(), *k, fejl));
    EXPECT_EQ(fejl, QStringLiteral("Disken er fuld."));
    EXPECT_EQ(s.regnskab->Salgsbilag, foer);
    ASSERT_TRUE(QFile::remove(s.mappe + QString(kBogfoeringsmarkoer)));

    const TMarkeretResultat res = BogfoerMarkeredeBilag(
        {foer[2], foer[3]}, [&l](const TFakturaRec&) { return l; }, *k);
    EXPECT_TRUE(res.SkrivFejlet);
    EXPECT_TRUE(res.Bogfoerte.empty());
    EXPECT_EQ(s.regnskab->Salgsbilag, foer);
}

// With the warning about a debtor's balance set, a debtor with a balance is told its overdue amount
// (its own posted documents due by today with something open, credit notes less) before the
// invoice is posted; No leaves it unposted.
TEST_F(BilagsbogfoeringTest, TheDebtorBalanceWarningTellsTheDebtorsOverdueAmount) {
    const QString l = linjer({linje("11100", "100,00", "25,00", "125,00")});
    const auto bogfoert = [](qint32 id, quint8 type, quint32 konto, qint64 saldo, double forfald) {
        TFakturaRec r = bilag(id, type, konto, saldo, 0);
        r.Fakturanr = id;
        r.Dato = IDag - 30;
        r.Forfald = forfald;
        return r;
    };
    gemBilag({{bogfoert(1, 0, 100123, 10000, IDag - 5), QString()},
              {bogfoert(2, 0, 100999, 77700, IDag - 5), QString()}, // another debtor's
              {bogfoert(3, 0, 100123, 5000, IDag + 10), QString()}, // not yet due
              {bogfoert(4, 1, 100123, 2500, IDag), QString()},      // a credit note, due today
              {bogfoert(5, 0, 100123, 0, IDag - 5), QString()},     // paid
              {bilag(6, 0, 100123, 12500, 2500), l}});
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("5");
    QStringList felter = KortFelter(s.regnskab->Kort.KortListe[0]);
    felter[KfDebSaldo] = QStringLiteral("300,00");
    s.regnskab->Kort.KortListe[0] = SkrivKommatekst(felter);
    k->AdvarDebitorsaldo = true;
    const auto foer = s.filer();
    s.svarer.svar(IDNO);
    TFakturaRec rec = s.regnskab->Salgsbilag.back();
    QString fejl;
    EXPECT_FALSE(BogfoerBilag(rec, l, QString(), QString(), *k, fejl));
    ASSERT_EQ(s.svarer.beskeder().size(), 1);
    EXPECT_TRUE(s.svarer.beskeder()[0].contains(
        QStringLiteral("Kunde A/S har en debitorsaldo på 300,00, hvoraf 75,00 er forfalden til betaling.")))
        << s.svarer.beskeder()[0].toStdString();
    EXPECT_EQ(s.filer(), foer);

    // Without the setting nothing is asked.
    k->AdvarDebitorsaldo = false;
    s.svarer.nulstil();
    ASSERT_TRUE(BogfoerBilag(rec, l, QString(), QString(), *k, fejl)) << fejl.toStdString();
    EXPECT_TRUE(s.svarer.beskeder().isEmpty()) << s.svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(rec.Fakturanr, 6);
}

// In a run of marked documents each warning counts what the run has posted before it: an invoice
// due today is overdue for the debtor's next warning, one the user declined or a credit note
// posted against it too, and another debtor's invoice not at all.
TEST_F(BilagsbogfoeringTest, ABatchsDebtorWarningsCountWhatTheRunPostedBefore) {
    const QString l = linjer({linje("11100", "100,00", "25,00", "125,00")});
    TFakturaRec gammel = bilag(1, 0, 100123, 7500, 0);
    gammel.Fakturanr = 1;
    gammel.Dato = IDag - 30;
    gammel.Forfald = IDag - 5;
    std::vector<std::pair<TFakturaRec, QString>> alle{{gammel, QString()}};
    for (qint32 id = 2; id <= 6; ++id) {
        // 2, 3 and 6 invoices of the debtor due today; 4 a credit note of it; 5 another debtor's.
        TFakturaRec r = bilag(id, id == 4 ? 1 : 0, id == 5 ? 100456 : 100123, id == 4 ? 5000 : 12500,
                              id == 4 ? 1000 : 2500);
        r.Forfald = IDag;
        alle.emplace_back(r, id == 4 ? linjer({linje("11100", "40,00", "10,00", "50,00")}) : l);
    }
    gemBilag(alle);
    s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("1");
    s.regnskab->Kort.KortListe << test::Kortpost(
        {{0, "3"}, {1, "Kunde B"}, {10, "Kunder"}, {19, "100456"}, {21, "1"}, {23, "10,00"}, {25, "0,00"}});
    QStringList felter = KortFelter(s.regnskab->Kort.KortListe[0]);
    felter[KfDebSaldo] = QStringLiteral("300,00");
    s.regnskab->Kort.KortListe[0] = SkrivKommatekst(felter);
    k->AdvarDebitorsaldo = true;
    // Yes to 2, No to 3, No to naming the invoice the credit note offsets, Yes to 5 and 6.
    for (const int svar : {IDYES, IDNO, IDNO, IDYES, IDYES})
        s.svarer.svar(svar);
    const std::vector<TFakturaRec> valgte(s.regnskab->Salgsbilag.begin() + 1, s.regnskab->Salgsbilag.end());
    const TMarkeretResultat res = BogfoerMarkeredeBilag(
        valgte, [this](const TFakturaRec& r) { return HentFakturalinjer(r.Id, r.Type, s.mappe); }, *k);
    ASSERT_FALSE(res.SkrivFejlet) << s.svarer.beskeder().join(u'|').toStdString();
    ASSERT_EQ(res.Bogfoerte.size(), 4U) << res.Rapport.toStdString();
    QStringList forfaldne;
    for (const QString& b : s.svarer.beskeder())
        if (b.contains(QStringLiteral("har en debitorsaldo på")))
            forfaldne << b.section(QStringLiteral("hvoraf "), 1).section(QLatin1Char(' '), 0, 0);
    // 2: the old invoice alone; 3 (declined): 2 added; 5: the other debtor's own nothing; 6: 2
    // added and not 3. The credit note (4) is not warned about and takes its own amount off.
    EXPECT_EQ(forfaldne, QStringList({"75,00", "200,00", "0,00", "150,00"})) << res.Rapport.toStdString();
}

// The texts of a document's journal rows and of its debtor/creditor record, per kind: a purchase
// document names the supplier's voucher number after "KB" in its record always, in its journal
// text only when there is one; the journal text stops at 40 characters.
TEST(BilagsteksterTest, TheRowsAndTheRecordNameTheKindNumberAndVoucher) {
    const struct {
        quint8 type;
        quint32 kredFakNr;
        const char* raekke;
        const char* post;
    } tilfaelde[] = {
        {0, 0, "F12 Kunde A/S", "F12"},
        {1, 0, "K12 Kunde A/S", "K12"},
        {2, 0, "KF12/ Kunde A/S", "KF12/KB0"},
        {2, 4711, "KF12/KB4711 Kunde A/S", "KF12/KB4711"},
        {3, 0, "KK12/ Kunde A/S", "KK12/KB0"},
        {3, 4711, "KK12/KB4711 Kunde A/S", "KK12/KB4711"},
    };
    for (const auto& t : tilfaelde) {
        TFakturaRec rec;
        rec.Type = t.type;
        rec.Fakturanr = 12;
        rec.KredFakNr = t.kredFakNr;
        rec.Kurs = 100;
        EXPECT_EQ(BilagTekst(rec, QStringLiteral("Kunde A/S")), QString::fromLatin1(t.raekke)) << int(t.type);
        EXPECT_EQ(BilagTilPostering(1, rec, 1, 100001).tekst(), QString::fromLatin1(t.post)) << int(t.type);
    }
    TFakturaRec lang;
    lang.Fakturanr = 12;
    EXPECT_EQ(BilagTekst(lang, QString(50, u'x')).size(), 40);
}

namespace {

// A run of documents cut short once every record was written, and part of the way: the next
// opening's question names the documents by kind and number (no journal), says what was written
// (all of the run's records, but the run not finished; or how many of them), and that the
// documents can be posted again once the records are removed; "Ja" removes them and says so.
TEST_F(BilagsbogfoeringTest, ACutRunsQuestionNamesItsDocumentsAndWhatWasWritten) {
    const QString l = linjer({linje("11100", "100,00", "25,00", "125,00")});
    gemBilag({{bilag(1, 0, 100123, 12500, 2500), l}, {bilag(2, 0, 100123, 12500, 2500), l}});
    for (const bool alle : {true, false}) {
        SCOPED_TRACE(alle ? "every record written" : "part written");
        s.regnskab->Egenskaber.SidsteFaktura = QStringLiteral("9");
        nyKontekst();
        bogf->Trin = [alle](const char* trin) {
            if (alle && std::string(trin) == "arkiv") throw FileError(QStringLiteral("Disken er fuld."));
        };
        int taeller = 0;
        const auto forrige =
            SaetTilfoejPosteringKrog([&](const TPostering&) { return alle || ++taeller <= 2; });
        const TMarkeretResultat res = BogfoerMarkeredeBilag(
            {s.regnskab->Salgsbilag[0], s.regnskab->Salgsbilag[1]},
            [this](const TFakturaRec& r) { return HentFakturalinjer(r.Id, r.Type, s.mappe); }, *k);
        SaetTilfoejPosteringKrog(forrige);
        EXPECT_TRUE(res.SkrivFejlet);
        ASSERT_TRUE(QFile::exists(s.mappe + kBogfoeringsmarkoer));

        ScriptetSvarer svar;
        svar.svar(IDYES);
        EXPECT_TRUE(TjekAfbrudtBogfoering(s.mappe, nullptr, svar));
        ASSERT_EQ(svar.spurgt().size(), 2u) << svar.beskeder().join(u'|').toStdString();
        const QString spoergsmaal = svar.spurgt()[0].tekst;
        EXPECT_TRUE(spoergsmaal.startsWith(
            QStringLiteral("Den seneste bogføring af bilagene faktura 10 og faktura 11 (")))
            << spoergsmaal.toStdString();
        const QRegularExpression skrevet(
            alle ? QStringLiteral(
                       "blev afbrudt, efter at alle kørslens [0-9]+ posteringer var skrevet, men før "
                       "bogføringen var gjort færdig\\.")
                 : QStringLiteral(
                       "blev afbrudt, før alle posteringer var skrevet\\. 2 af kørslens [0-9]+ posteringer "
                       "blev skrevet\\."));
        EXPECT_TRUE(skrevet.match(spoergsmaal).hasMatch()) << spoergsmaal.toStdString();
        EXPECT_TRUE(
            spoergsmaal.contains(QStringLiteral("Bilagene er ikke bogført og kan derefter bogføres på ny.")))
            << spoergsmaal.toStdString();
        EXPECT_FALSE(spoergsmaal.contains(QStringLiteral("assekladde"))) << spoergsmaal.toStdString();
        EXPECT_EQ(svar.spurgt()[1].tekst,
                  QStringLiteral("De skrevne posteringer er fjernet igen, og regnskabet står som "
                                 "før bogføringen. Bilagene kan bogføres igen."));
        EXPECT_FALSE(QFile::exists(s.mappe + kBogfoeringsmarkoer));
        EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());
    }
}

} // namespace

// The customer account view over a set folder: a statement in a foreign currency counts only the
// documents in that currency at face value and its table holds only their postings, converted;
// a period starting after the set's start opens with "Overført".

#include <QTreeView>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/debkred_postings.h"
#include "reports/forms/frm_debkreddata.h"

namespace kvist {

namespace {

class DebKredDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNowForTests(EncodeDate(2025, 3, 10) + EncodeTime(10, 0, 0));
        // The document labels come from the program's label file: a folder of the test's own, so an
        // earlier test's folders do not decide the words.
        dataFoer = globals().DataMappe;
        programFoer = globals().ProgramMappe;
        globals().DataMappe = env.root() + QStringLiteral("data/");
        globals().ProgramMappe = env.root() + QStringLiteral("program/");
        env.writeFile(QStringLiteral("program/etiket.dat"), "Etiket_0=Invoice,Credit note\r\n");
        mappe = env.root() + QStringLiteral("saet/");
        env.writeFile(QStringLiteral("saet/regnskab.dat"), "Navn=Firma\r\n");
        const auto post = [](double dato, const char* tekst, qint64 beloeb, quint16 id) {
            TPostering p;
            p.Dato = dato;
            p.Konto = 100123;
            p.Beloeb = beloeb;
            p.Id = id;
            p.setTekst(QString::fromLatin1(tekst));
            return p;
        };
        TilfoejDebKredPosteringer(mappe, {post(EncodeDate(2025, 1, 15), "F1001", 149100, 1),
                                          post(EncodeDate(2025, 2, 1), "F1002", 80000, 2),
                                          post(EncodeDate(2025, 3, 2), "F1004", 74550, 3)});
        const auto bilag = [](qint32 nr, double forfald, qint64 saldo, double kurs, const char* valuta) {
            TFakturaRec r;
            r.Fakturanr = nr;
            r.Id = nr;
            r.Konto = 100123;
            r.Dato = forfald - 14;
            r.Forfald = forfald;
            r.Brutto = r.Saldo = saldo;
            r.Kurs = kurs;
            r.Valuta = QString::fromLatin1(valuta);
            return r;
        };
        // 200 EUR due, 800 DKK due, 100 EUR due later this month.
        salg = {bilag(1001, EncodeDate(2025, 2, 14), 20000, 745.5, "EUR"),
                bilag(1002, EncodeDate(2025, 3, 1), 80000, 100, "DKK"),
                bilag(1004, EncodeDate(2025, 3, 20), 10000, 745.5, "EUR")};
        kilde.Mappe = mappe;
        kilde.RegnskabsNavn = QStringLiteral("Firma");
        kilde.Start = EncodeDate(2025, 1, 1);
        kilde.Slut = EncodeDate(2025, 12, 31);
        kilde.Basisvaluta = QStringLiteral("DKK");
        kilde.Salgsbilag = &salg;
        kilde.Formulardesign = [](int) { return QStringLiteral("Standardkontoudtog"); };
    }
    void TearDown() override {
        setNowForTests(std::nullopt);
        globals().DataMappe = dataFoer;
        globals().ProgramMappe = programFoer;
    }

    std::unique_ptr<TfrmDebKredData> aabn(int visningsart) {
        auto v = std::make_unique<TfrmDebKredData>(kilde, svarer);
        v->KortNr = 1;
        v->KortNavn = QStringLiteral("Kunde A/S");
        v->Konti = 1;
        v->VisningsArt = visningsart;
        v->DebitorNr = 100123;
        v->Initialize();
        return v;
    }

    test::TempEnvironment env;
    QString dataFoer, programFoer;
    ScriptetSvarer svarer;
    QString mappe;
    TFakturaListe salg;
    TDebKredKilde kilde;
};

} // namespace

// The statement's currency box offers the currencies of the documents the view lists: a settled
// invoice from before the period and an order dated after it are not listed, so their currencies
// are not offered.
TEST_F(DebKredDataTest, TheStatementOffersOnlyTheCurrenciesOfTheListedDocuments) {
    TFakturaRec foer = salg[0];
    foer.Fakturanr = foer.Id = 990;
    foer.Dato = EncodeDate(2024, 11, 1);
    foer.Forfald = EncodeDate(2024, 11, 15);
    foer.Saldo = 0;
    foer.Valuta = QStringLiteral("SEK");
    TFakturaRec efter = salg[0];
    efter.Fakturanr = 0;
    efter.Id = 991;
    efter.Dato = efter.Forfald = EncodeDate(2026, 1, 20);
    efter.Valuta = QStringLiteral("USD");
    salg.push_back(foer);
    salg.push_back(efter);
    QStringList tilbudt;
    bool spurgt = false;
    kilde.VisUdskriftsdialog = [&](TUdData&, int, int, int, const QStringList& valutaer) {
        spurgt = true;
        tilbudt = valutaer;
        return false; // Annuller
    };
    kilde.UdskrivDokument = [](quint32, const TFakturaRec&, const TUdData&, const QString&, int,
                               const std::function<std::optional<QStringList>(const TUdData&, int)>&) {
        ADD_FAILURE() << "nothing is printed after Annuller";
        return false;
    };
    auto v = aabn(1);
    v->UdskrivKontoudtog(UdPdfFil);
    ASSERT_TRUE(spurgt);
    EXPECT_EQ(tilbudt, (QStringList{"EUR", "DKK"}));
}

TEST_F(DebKredDataTest, ForeignCurrencyStatementCountsOnlyThatCurrency) {
    TUdData valgt;
    std::vector<std::pair<TFakturaRec, std::optional<QStringList>>> udskrevet;
    QStringList tilbudt;
    kilde.VisUdskriftsdialog = [&](TUdData& job, int art, int maal, int kopier, const QStringList& valutaer) {
        tilbudt = valutaer;
        EXPECT_EQ(art, uaKontoudtog);
        EXPECT_EQ(maal, UdPdfFil);
        EXPECT_EQ(kopier, 1);
        valgt = job;
        // The customer's currency chosen in the dialog.
        job.FremmedValuta = true;
        job.SaetValuta(QStringLiteral("EUR"));
        return true;
    };
    kilde.UdskrivDokument = [&](quint32 kortnr, const TFakturaRec& rec, const TUdData& job, const QString& m, int art,
                                const std::function<std::optional<QStringList>(const TUdData&, int)>& linjer) {
        EXPECT_EQ(kortnr, 1u);
        EXPECT_TRUE(m.isEmpty());
        EXPECT_EQ(art, uaKontoudtog);
        udskrevet.emplace_back(rec, linjer(job, 0));
        return true;
    };
    auto v = aabn(1);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Kontoudtog - Kunde A/S"));
    v->UdskrivKontoudtog(UdPdfFil);
    // The currency box offers the customer's currencies, each once.
    EXPECT_EQ(tilbudt, (QStringList{"EUR", "DKK"}));
    // Before the dialog, in the base currency: everything due by the month's end.
    EXPECT_EQ(valgt.Beloeb, 149100 + 80000 + 74550);
    EXPECT_EQ(valgt.Design, QStringLiteral("Standardkontoudtog"));
    EXPECT_EQ(valgt.BetalingsDato, EncodeDate(2025, 3, 20));
    ASSERT_EQ(udskrevet.size(), 1u);
    const TFakturaRec& rec = udskrevet[0].first;
    EXPECT_EQ(rec.Brutto, 30000); // EUR by the month's end, at face value
    EXPECT_EQ(rec.Saldo, 20000);  // EUR due today
    EXPECT_EQ(rec.Konto, 100123u);
    EXPECT_EQ(rec.Fakturanr, 0);
    EXPECT_EQ(rec.Dato, EncodeDate(2025, 3, 10));
    // The table: the EUR postings only, converted, the balance run again, texts translated.
    ASSERT_TRUE(udskrevet[0].second.has_value());
    ASSERT_EQ(udskrevet[0].second->size(), 2);
    const QStringList a = LeesKommatekst(udskrevet[0].second->at(0));
    const QStringList b = LeesKommatekst(udskrevet[0].second->at(1));
    EXPECT_EQ(a.mid(3), (QStringList{"200,00", "", "200,00"}));
    EXPECT_EQ(b.mid(3), (QStringList{"100,00", "", "300,00"}));
    EXPECT_EQ(a.value(0), QStringLiteral("15-01-2025"));
    // "F" and the number become the invoice label of the language and the number.
    EXPECT_EQ(a.value(2), QStringLiteral("Invoice 1001"));
    EXPECT_EQ(b.value(2), QStringLiteral("Invoice 1004"));
}

TEST_F(DebKredDataTest, LaterPeriodOpensWithTheBalanceBrought) {
    auto v = aabn(0);
    EXPECT_EQ(v->lwPosterD->model()->rowCount(), 3);
    v->SaetPeriode(EncodeDate(2025, 2, 15), EncodeDate(2025, 3, 31));
    ASSERT_EQ(v->lwPosterD->model()->rowCount(), 2);
    const QAbstractItemModel* m = v->lwPosterD->model();
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("Overført"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("2.291,00"));
    EXPECT_EQ(m->index(1, 5).data().toString(), QStringLiteral("3.036,50"));
    // The invoice due before the period is still open, so it stays listed.
    EXPECT_EQ(v->lwFakturaD->model()->rowCount(), 3);
    EXPECT_TRUE(svarer.beskeder().isEmpty());
}

} // namespace kvist

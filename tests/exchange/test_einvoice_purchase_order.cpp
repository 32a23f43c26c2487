// A supplier's e-invoice read into a purchase order and the order posted: the lines reach the
// accounts of their items, the VAT the purchase VAT account, the whole the creditors' collective
// account and the creditor's record.
#include <gtest/gtest.h>

#include <QFile>

#include "exchange/ubl_fixtur.h"
#include "cards_items/card_file.h"
#include "common/order_fixture.h"
#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "common/saetfiler.h"
#include "documents/document_files.h"
#include "documents/document_posting.h"
#include "documents/orders.h"
#include "exchange/einvoice_reader.h"
#include "exchange/import_source.h"
#include "exchange/order_import.h"
#include "foundation/comma_text.h"
#include "ledger/debkred_postings.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal_documents.h"

namespace {

qint64 eOrdreSum(const std::vector<kvist::test::RaaPostering>& poster) {
    qint64 sum = 0;
    for (const auto& p : poster)
        sum += p.Beloeb;
    return sum;
}

TEST(EInvoicePurchaseOrder, TheSuppliersInvoicePostsToTheAccountsOfItsItems) {
    using namespace kvist;
    test::AabentSaet s;
    TRegnskab& r = *s.regnskab;
    r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
    r.Kort.KortListe = {test::Kortpost({{0, "5001"},
                                        {1, "Møbelhuset Lind ApS"},
                                        {7, "5790000000005"},
                                        {11, "Leverandører"},
                                        {20, "200200"},
                                        {22, "1"},
                                        {24, "0,00"},
                                        {26, "0,00"}})};
    GemKortfiler(s.mappe, QString(), r.Kort);
    // The chair is a small acquisition, the fitting a repair of the premises (both with purchase
    // VAT); the balancing lines' item "n/a" goes to an account without VAT.
    r.Varer.VareListe = {
        test::Varepost({{0, "K-1"}, {1, "Kontorstol"}, {2, "stk."}, {6, "10,00"}, {7, "17500"}}),
        test::Varepost({{0, "S-2"}, {1, "Montering"}, {2, "timer"}, {6, "35,00"}, {7, "16400"}}),
        test::Varepost({{0, "n/a"}, {1, "Afvigelse"}, {7, "12400"}}),
    };

    // Read the invoice as the import dialog does and hand its lines over field for field.
    const QString xml = s.env.writeFile(QStringLiteral("lind.xml"), test::LaesUblFixtur("oioubl_koebsfaktura.xml"));
    TEBilagLaesning l;
    l.KortListe = &r.Kort.KortListe;
    l.Ini = &r.IniListe;
    l.Brugerfeltnavne = {QStringLiteral("EAN-nr."), QString(), QString(), QString()};
    ScriptetSvarer svarer;
    TKildeValg valg;
    valg.Fil = ReadOioUblToCsv(xml, l, svarer);
    ASSERT_FALSE(valg.Fil.isEmpty()) << svarer.beskeder().join(u'\n').toStdString();
    // Every column n takes field n, as the dialog maps a converted e-invoice; the lines are
    // checked as the order import checks any source.
    std::array<QString, OrdreImportKolonner> kolonner;
    for (int c = 0; c < OrdreImportKolonner; ++c)
        kolonner[size_t(c)] = QString::number(c + 1);
    std::vector<QStringList> ordrelinjer;
    ASSERT_EQ(OrdreImportLinjer(IndlaesImportKilde(valg), kolonner, ordrelinjer), QString());

    TOrdreKontekst k = test::OrdreKontekstOver(r, s.mappe, EncodeDate(2025, 3, 20));
    ASSERT_EQ(OpretOrdrerFraLinjer(ordrelinjer, 2, true, false, k, svarer), 1)
        << svarer.beskeder().join(u'\n').toStdString();
    ASSERT_EQ(r.Koebsbilag.size(), 1u);
    TFakturaRec rec = r.Koebsbilag[0];
    EXPECT_EQ(rec.Konto, 200200u);
    EXPECT_EQ(rec.Dato, EncodeDate(2025, 3, 15));
    EXPECT_EQ(rec.Forfald, EncodeDate(2025, 4, 14));
    // 100,00 of goods with 25,00 VAT, 5,00 and -1,25 of difference on the account without VAT.
    EXPECT_EQ(rec.Moms, 2500);
    EXPECT_EQ(rec.Brutto, 12875);
    const QString linjer = HentFakturalinjer(rec.Id, 2, s.mappe);
    const QStringList linjeliste = LeesKommatekst(linjer);
    ASSERT_EQ(linjeliste.size(), 5);
    EXPECT_EQ(HentFelt(linjeliste[0], 6), QStringLiteral("3,00")); // the allowance as an amount
    EXPECT_EQ(HentFelt(linjeliste[0], 8), QStringLiteral("30,00"));
    EXPECT_EQ(HentFelt(linjeliste[1], 1), QStringLiteral("Leveres i uge 3"));

    // Post it, as the documents page does.
    TBogfoeringsKontekst bogf = s.kontekst();
    bogf.SamlekontoForDebKredNr = [&r](quint32 nr) { return SamlekontoForDebKredNr(r.Kort.KortListe, r.IniListe, nr); };
    TBilagsbogfoering b(bogf, r.Kort, r.IniListe);
    b.IDag = EncodeDate(2025, 3, 20);
    b.HentKurs = [](const QString&) { return 100.0; };
    b.GemKort = [&] { GemKortfiler(s.mappe, QString(), r.Kort); };
    // The supplier's number has letters, so the order carries it in its notes only: the posting
    // asks whether to go on without it.
    s.svarer.svar(IDYES);
    QString fejl;
    ASSERT_TRUE(BogfoerBilag(rec, linjer, QString(), QString(), b, fejl))
        << fejl.toStdString() << s.svarer.beskeder().join(u'\n').toStdString();

    const auto poster = [&](const char* fil) { return test::LaesPosteringsfil(s.mappe + QString::fromUtf8(fil)); };
    EXPECT_EQ(eOrdreSum(poster("17500.dat")), 3000);
    EXPECT_EQ(eOrdreSum(poster("16400.dat")), 7000);
    EXPECT_EQ(eOrdreSum(poster("12400.dat")), 375);
    EXPECT_EQ(eOrdreSum(poster("66200.dat")), 2500);
    EXPECT_EQ(eOrdreSum(poster("63100.dat")), -12875);
    bool ok = false;
    const auto kred = test::LaesPosteringsfil(s.mappe + QStringLiteral("debkredposter.dat"), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(kred.size(), 1u);
    EXPECT_EQ(kred[0].Konto, 200200);
    EXPECT_EQ(test::IntegritetsFejl(s.mappe), QStringList());
    EXPECT_EQ(s.svarer.beskeder(), QStringList{QStringLiteral("Kreditors bilagsnummer er ikke angivet. Ønsker du at fortsætte?")});
}

} // namespace

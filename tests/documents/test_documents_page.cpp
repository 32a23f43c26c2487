#include <QDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_lists.h"
#include "common/bilagsside_kroge.h"
#include "common/fixture.h"
#include "documents/forms/documents_page.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "platform/reg_ini.h"
#include "foundation/tables.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

using namespace kvist;

namespace {

TFakturaRec sideBilag(qint32 nr, qint32 id) {
    TFakturaRec r;
    r.Fakturanr = nr;
    r.Id = id;
    r.Kurs = 100;
    return r;
}

} // namespace

// F5 puts both lists in number order and writes them to their files; a side without documents and
// without a file gets none, and a read-only set keeps its files as they are.
TEST(BilagssideTest, RefreshOrdersTheListsAndWritesOnlyWhatItMay) {
    for (const bool skrivebeskyttet : {false, true}) {
        test::TempEnvironment env;
        const QString mappe = env.dataFolder();
        const QByteArray foer = sideBilag(7, 1).tilBytes() + sideBilag(3, 2).tilBytes();
        env.writeFile("data/fakturaer_s.dat", foer);
        TFakturaListe salg = {sideBilag(7, 1), sideBilag(3, 2)}, koeb;
        BilagTekster tekster;
        RegnskabsEgenskaber e;
        e.Sti = mappe;
        RegnskabsTilstand t;
        t.Skrivebeskyttet = skrivebeskyttet;
        KortLister kort;
        ScriptetSvarer svar;
        TBilagsside side(salg, koeb, tekster, e, t, kort, [] { return true; }, test::ListeKroge());
        side.SaetSvarer(svar);
        globals().BilagSortKolonne = 5;
        globals().BilagSortFaldende = true;
        side.OpdaterBilag();
        EXPECT_EQ(salg[0].Fakturanr, 3) << skrivebeskyttet;
        EXPECT_EQ(globals().BilagSortKolonne, 0);
        EXPECT_FALSE(globals().BilagSortFaldende);
        const QByteArray efter = test::laesFil(mappe + "fakturaer_s.dat");
        EXPECT_EQ(efter, skrivebeskyttet ? foer : sideBilag(3, 2).tilBytes() + sideBilag(7, 1).tilBytes());
        EXPECT_FALSE(QFile::exists(mappe + "fakturaer_k.dat"));
        EXPECT_TRUE(svar.beskeder().isEmpty());
    }
}

// The search node's totals are those of the documents found, credit notes negative as under the
// side's node of all documents.
TEST(BilagssideTest, TheSearchResultShowsTheTotalsOfWhatWasFound) {
    test::TempEnvironment env;
    TFakturaListe salg, koeb;
    for (qint32 i = 0; i < 3; ++i) {
        TFakturaRec r = sideBilag(10 + i, i + 1);
        r.Type = i == 1 ? 1 : 0; // an invoice, a credit note, an invoice to another customer
        r.Brutto = r.Saldo = i == 1 ? 2500 : 12500;
        r.Moms = i == 1 ? 500 : 2500;
        r.Valuta = QStringLiteral("DKK");
        salg.push_back(r);
    }
    BilagTekster tekster;
    tekster.SalgsbilagTekster.setLines({QStringLiteral("1=Cafe Nord"), QStringLiteral("2=Cafe Nord"),
                                        QStringLiteral("3=Bager Hansen")});
    RegnskabsEgenskaber e;
    e.Sti = env.dataFolder();
    RegnskabsTilstand t;
    KortLister kort;
    ScriptetSvarer svar;
    TBilagsKroge kroge = test::ListeKroge();
    kroge.Soegemasker = [] { return std::pair<qint64, qint64>{-1, -1}; };
    TBilagsside side(salg, koeb, tekster, e, t, kort, [] { return true; }, kroge);
    side.SaetSvarer(svar);
    side.VaelgKnude(0);
    side.Soeg(QStringLiteral("cafe"));
    ASSERT_EQ(side.Liste()->model()->rowCount(), 2);
    EXPECT_EQ(side.Totaler().Brutto, 10000);
    EXPECT_EQ(side.Totaler().Netto, 8000);
    EXPECT_EQ(side.Totaler().Saldo, 10000);
    EXPECT_TRUE(svar.beskeder().isEmpty());
}

namespace {

struct RykkerdagSag {
    const char* noegle; // "Rykkerstyring": the days before the next step
    int knude;          // the node of the step the invoice waits for
    qint32 fakturanr;
};

void PrintTo(const RykkerdagSag& s, std::ostream* os) {
    *os << s.noegle;
}

class RykkerdageTest : public ::testing::TestWithParam<RykkerdagSag> {};

} // namespace

// The dunning nodes list an invoice once the days of the settings' "Rykkerstyring" have passed
// since its last step: four open invoices, each 12 days past its due date or its last reminder,
// are listed under the next step with 11 days set for it, and not with 12.
TEST_P(RykkerdageTest, ADunningNodeWaitsTheDaysOfItsSetting) {
    const RykkerdagSag sag = GetParam();
    test::TempEnvironment env;
    const double idag = Today();
    // Invoice 101 is due 12 days ago; 102 had its reminder 12 days ago, 103 its first and 104 its
    // second dunning letter (each step 20 days after the one before).
    TFakturaListe salg, koeb;
    for (qint32 i = 0; i < 4; ++i) {
        TFakturaRec r = sideBilag(101 + i, i + 1);
        r.Type = 0;
        r.Brutto = r.Saldo = 100000;
        r.Valuta = QStringLiteral("DKK");
        r.Forfald = idag - 12 - 20 * i;
        if (i >= 1) r.Paamindelse = 20;
        if (i >= 2) r.Rykker1 = 40;
        if (i >= 3) r.Rykker2 = 60;
        salg.push_back(r);
    }
    BilagTekster tekster;
    RegnskabsEgenskaber e;
    e.Sti = env.dataFolder();
    RegnskabsTilstand t;
    KortLister kort;
    ScriptetSvarer svar;
    TBilagsside side(salg, koeb, tekster, e, t, kort, [] { return true; }, test::ListeKroge());
    side.SaetSvarer(svar);
    const auto vist = [&] {
        side.VaelgKnude(sag.knude);
        side.VisBilagsliste(false, true);
        QStringList nr;
        for (int r = 0; r < side.Liste()->model()->rowCount(); ++r)
            nr << side.Liste()->model()->index(r, 0).data().toString();
        return nr;
    };
    for (const int dage : {11, 12}) {
        RegIni().writeInteger(QStringLiteral("Start"), QString::fromLatin1(sag.noegle), dage);
        EXPECT_EQ(vist(), dage < 12 ? QStringList{QString::number(sag.fakturanr)} : QStringList{})
            << sag.noegle << " " << dage;
    }
    EXPECT_TRUE(svar.beskeder().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, RykkerdageTest,
                         ::testing::Values(RykkerdagSag{"PaaminDage", 10, 101}, RykkerdagSag{"Ryk1Dage", 11, 102},
                                           RykkerdagSag{"Ryk2Dage", 12, 103}, RykkerdagSag{"InkassoDage", 13, 104}),
                         [](const auto& i) { return std::string(i.param.noegle); });

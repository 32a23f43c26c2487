#include <QDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cards_items/card_lists.h"
#include "common/fixture.h"
#include "documents/forms/documents_page.h"
#include "foundation/message_box.h"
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
        TBilagsside side(salg, koeb, tekster, e, t, kort, [] { return true; }, {});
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

// Lines of an import's source that give one key after the key's rule (leading zeros, a sign,
// blanks around, an item number's letter case), imported into a real set through the writers the
// dialog uses: each key is written once, the import names the line it left out, and the set opens
// again with no question.
#include <QFile>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "cards_items/card_lists.h"
#include "cards_items/item_records.h"
#include "common/fixture.h"
#include "common/standard_set.h"
#include "exchange/card_import.h"
#include "exchange/chart_import.h"
#include "exchange/item_import.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "lifecycle/open_set.h"

namespace kvist {
namespace {

constexpr const char* kNoeglesaet = "Noegler ApS";

TImportKilde noeglekilde(const QString& fil, const std::vector<QStringList>& linjer) {
    TImportKilde k;
    k.Fil = fil;
    for (size_t i = 0; i < linjer.size(); ++i) {
        k.Linjer.push_back(linjer[i]);
        k.Linjenumre.push_back(int(i) + 1);
    }
    return k;
}

class ImportNoeglerTest : public ::testing::Test {
protected:
    test::TempEnvironment env;
    QString mappe;

    void SetUp() override {
        globals().DataMappe = env.dataFolder();
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(QString::fromLatin1(kNoeglesaet), env.dataFolder(), 45658, 46022,
                                              QStringLiteral("DKK"));
        QString stempel;
        ASSERT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        QFile f(mappe + QStringLiteral("regnskab.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Firmanavn=Noegler ApS\r\n");
    }

    bool aabn(TRegnskab& r, BeskedSvarer& svarer) {
        int version = 0;
        return ForberedAabning(mappe, QString::fromLatin1(kNoeglesaet), false, version, svarer, &r.Adgangskode) &&
               AabnRegnskab(QString::fromLatin1(kNoeglesaet), mappe, false, r,
                            {globals().DataMappe, globals().ProgramVersion}, svarer)
                   .aabnet;
    }
};

} // namespace

// The chart's Drift and Status accounts, each followed by the same number with a leading zero, a
// plus sign and blanks; cards whose numbers are one number spelled three ways, one negative, and
// debtor numbers so; items whose numbers differ in letter case only. The chart holds each account
// once (as its number alone), the cards and debtors each number once, the items each number once;
// the chart and item imports name the lines they left out; the set opens with no question, where the
// chart held 10040 and "010040" and the opening called "kontoplan.dat" damaged.
TEST_F(ImportNoeglerTest, LinesOfOneKeyWriteItOnceAndTheSetOpensWithoutAQuestion) {
    TRegnskab r;
    {
        ScriptetSvarer svarer;
        ASSERT_TRUE(aabn(r, svarer)) << svarer.beskeder().join(u'|').toStdString();
    }
    // The chart.
    std::vector<QStringList> konti;
    QStringList numre;
    for (const QString& l : LaesKontoplanLinjer(KontoplanFil(mappe))) {
        const QStringList f = KontoplanFelter(l);
        const QString type = f.value(kfType);
        if (type != KontotypeNavn(0) && type != KontotypeNavn(1)) continue;
        const QString marke = type == KontotypeNavn(0) ? QStringLiteral("D") : QStringLiteral("S");
        konti.push_back({f.value(kfNr), f.value(kfNavn), marke, f.value(kfMoms)});
        numre << f.value(kfNr);
    }
    ASSERT_GE(numre.size(), 3);
    const int foersteKonti = int(konti.size());
    for (const QString& igen : {u'0' + numre[0], u'+' + numre[1], QStringLiteral(" 00") + numre[2]})
        konti.push_back({igen, QStringLiteral("Igen"), QStringLiteral("D")});
    TKontoImportValg valg;
    valg.Kolonner = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QString()};
    valg.Drift = QStringLiteral("D");
    valg.Status = QStringLiteral("S");
    const TImportKilde kontokilde = noeglekilde(QStringLiteral("konti.csv"), konti);
    std::vector<TUdeladtLinje> udeladte;
    const std::vector<TKontoImportRaekke> raekker = KontoImportRaekker(kontokilde, valg, &udeladte);
    ASSERT_EQ(SkrivImporteretKontoplan(mappe, raekker, &r.Egenskaber), QString());
    QStringList skrevne;
    for (const QString& l : LaesKontoplanLinjer(KontoplanFil(mappe)))
        skrevne << KontoplanFelter(l).value(kfNr);
    EXPECT_EQ(skrevne, numre);
    EXPECT_EQ(udeladte.size(), 3u);
    for (int i = 0; i < int(udeladte.size()) && i < 3; ++i) {
        EXPECT_EQ(udeladte[size_t(i)].Linje, foersteKonti + i + 1);
        EXPECT_EQ(udeladte[size_t(i)].Hvorfor, QStringLiteral("konto %1 står allerede på linje %2 (læst: \"%3\")")
                                                  .arg(numre[i])
                                                  .arg(i + 1)
                                                  .arg(konti[size_t(foersteKonti + i)][0].trimmed()));
    }
    EXPECT_TRUE(UdeladteLinjerBesked(kontokilde.Fil, udeladte)
                    .startsWith(QStringLiteral("3 linjer i konti.csv blev ikke importeret:\rLinje %1: konto %2 står allerede")
                                    .arg(foersteKonti + 1)
                                    .arg(numre[0])));

    // The cards, as debtors of the set's group.
    TKortImportValg kortvalg;
    kortvalg.Kolonner[0] = QStringLiteral("1");
    kortvalg.Kolonner[1] = QStringLiteral("2");
    kortvalg.Kolonner[19] = QStringLiteral("3");
    kortvalg.Type = KortImportDebitor;
    kortvalg.Gruppe = QStringLiteral("Kunder");
    const TImportKilde kortkilde = noeglekilde(QStringLiteral("kort.csv"), {{"10", "Alfa", "100200"},
                                                                          {"010", "Beta", "0100200"},
                                                                          {"+10", "Gamma", "+100200"},
                                                                          {"-5", "Delta", "100300"}});
    const TKortImportResultat kort = ImporterKort(
        kortkilde, kortvalg, r.Kort, [](const TKortDublet&, bool&) { return int(DubletOpret); });
    ASSERT_EQ(kort.Linjer.size(), 4);
    QStringList kortnumre, debitornumre;
    for (const QString& l : kort.Linjer) {
        kortnumre << HentFelt(l, KfNr);
        debitornumre << HentFelt(l, KfDebitornr);
    }
    EXPECT_EQ(kortnumre, QStringList({"10", "1", "2", "3"}));
    EXPECT_EQ(debitornumre, QStringList({"100200", "100001", "100002", "100300"}));
    ASSERT_TRUE(GemKortfiler(mappe, QString(), r.Kort));

    // The items, with existing items overwritten and without.
    for (const bool overskriv : {false, true}) {
        SCOPED_TRACE(overskriv ? "overskriv" : "ikke overskriv");
        TVareImportValg varevalg;
        varevalg.Kolonner[0] = QStringLiteral("1");
        varevalg.Kolonner[1] = QStringLiteral("2");
        varevalg.Salg = true;
        varevalg.Overskriv = overskriv;
        const TImportKilde varekilde = noeglekilde(
            QStringLiteral("varer.csv"), {{"A1", "Skrue"}, {"a1", "Møtrik"}, {" B2 ", "Bolt"}, {"b2", "Skive"}});
        QStringList varer = r.Varer.VareListe;
        const TVareImportResultat res = ImporterVarer(varekilde, varevalg, varer);
        QStringList varenumre;
        for (const QString& l : varer)
            varenumre << HentFelt(l, 0);
        EXPECT_EQ(varenumre.filter(QStringLiteral("a1"), Qt::CaseInsensitive), QStringList{"A1"});
        EXPECT_EQ(varenumre.filter(QStringLiteral("b2"), Qt::CaseInsensitive), QStringList{"B2"});
        EXPECT_EQ(HentFelt(varer.at(FindVare(varer, QStringLiteral("A1"))), 1), QStringLiteral("Skrue"));
        EXPECT_EQ(res.Besked(),
                  QStringLiteral("2 linjer i varer.csv blev ikke importeret:\r"
                                 "Linje 2: varenummeret \"a1\" står allerede på linje 1 (store og små bogstaver regnes for "
                                 "ens)\r"
                                 "Linje 4: varenummeret \"b2\" står allerede på linje 3 (store og små bogstaver regnes for "
                                 "ens)"));
        GemVarer(mappe, varer);
        r.Varer.VareListe = varer;
    }
    r.Laas.frigiv();

    TRegnskab igen;
    ScriptetSvarer svarer;
    ASSERT_TRUE(aabn(igen, svarer)) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_TRUE(svarer.beskeder().isEmpty()) << svarer.beskeder().join(u'|').toStdString();
    EXPECT_EQ(igen.Varer.VareListe.size(), r.Varer.VareListe.size());
    igen.Laas.frigiv();
}

} // namespace kvist

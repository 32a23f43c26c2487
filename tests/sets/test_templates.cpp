// The templates shipped in the program folder: the two charts read back through
// the chart reader and agree with their VAT codes, their properties and their
// card groups.
#include <QFile>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "foundation/codepage.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "sets/set_files.h"

using namespace kvist;
using kvist::test::laesFil;

namespace {

const QString kProgram = QStringLiteral(KVIST_RESOURCES "/");

// The lines of a Windows-1252 text file that ends every line with CR LF.
QStringList linjer(const QString& navn) {
    const QByteArray bytes = laesFil(kProgram + navn);
    EXPECT_FALSE(bytes.isEmpty()) << navn.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << navn.toStdString();
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << navn.toStdString() << ": bare line feeds";
    QStringList l = fromAnsi(bytes).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
}

struct Skabelonsaet {
    const char* kontoplan;
    const char* moms;
    const char* egenskaber;
    const char* ini;
};

void PrintTo(const Skabelonsaet& s, std::ostream* os) {
    *os << s.kontoplan;
}

class SkabelonerTest : public ::testing::TestWithParam<Skabelonsaet> {
protected:
    void SetUp() override {
        const Skabelonsaet s = GetParam();
        // The chart reader works on a set's file; give it a copy so the program
        // folder stays as shipped.
        const QString fil = env.writeFile(QStringLiteral("saet/kontoplan.dat"),
                                          laesFil(kProgram + QLatin1String(s.kontoplan)));
        kontoplan.indlaes(fil);
        for (const TKontoplanRaekke& r : kontoplan.raekker()) {
            const QString type = r.sub[kkType];
            if (type == QStringLiteral("Drift") || type == QStringLiteral("Status"))
                konti.insert(r.caption.toInt(), r);
        }
        for (const QString& linje : linjer(QLatin1String(s.moms)))
            moms.push_back(KontoplanFelter(linje));
    }

    test::TempEnvironment env;
    Kontoplan kontoplan;
    QMap<int, TKontoplanRaekke> konti; // Drift and Status accounts
    std::vector<QStringList> moms;
};

TEST_P(SkabelonerTest, ChartIsWellFormed) {
    ASSERT_GT(kontoplan.antal(), 20);
    int forrige = 0;
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        bool ok = false;
        const int nr = r.caption.toInt(&ok);
        ASSERT_TRUE(ok) << r.caption.toStdString();
        EXPECT_TRUE(nr >= 10000 && nr <= 99999) << nr; // five-digit accounts
        EXPECT_GT(nr, forrige) << "not ascending at " << nr;
        forrige = nr;
        EXPECT_LT(KontotypeIndeks(r.sub[kkType]), 4) << nr;
        EXPECT_FALSE(r.sub[kkNavn].isEmpty()) << nr;
        EXPECT_FALSE(r.sub[kkAnvendelse].isEmpty()) << nr;
        if (r.sub[kkType] == QStringLiteral("Sum")) {
            // A valid range: it starts below the Sum account and holds at least one
            // account.
            const int fra = r.sub[kkSumFra].toInt(&ok);
            ASSERT_TRUE(ok) << nr;
            EXPECT_LT(fra, nr);
            const auto i = konti.lowerBound(fra);
            EXPECT_TRUE(i != konti.end() && i.key() < nr) << "empty range at " << nr;
        } else {
            EXPECT_TRUE(r.sub[kkSumFra].isEmpty()) << nr;
        }
    }
}

TEST_P(SkabelonerTest, ChartLinesAreWrittenAsTheChartWriterWritesThem) {
    // The balance and budget writers rewrite every line of a new set's chart; a
    // template line in any other form would make the new chart differ from its
    // template.
    for (const QString& linje : linjer(QLatin1String(GetParam().kontoplan))) {
        const QStringList felter = KontoplanFelter(linje);
        EXPECT_EQ(felter.size(), 11) << linje.toStdString();
        EXPECT_EQ(KontoplanLinje(felter), linje);
    }
}

TEST_P(SkabelonerTest, VatCodesAndChartAgree) {
    QSet<QString> koder;
    QMap<QString, QStringList> sider; // VAT name -> its sides
    for (const QStringList& f : moms) {
        ASSERT_EQ(f.size(), 7) << f.join(QLatin1Char(',')).toStdString();
        koder.insert(f[0]);
        sider[f[4]].append(f[5]);
        // Every VAT code's account is a Drift or Status account of the chart.
        EXPECT_TRUE(konti.contains(f[3].toInt())) << "VAT account " << f[3].toStdString();
        EXPECT_TRUE(f[6] == QStringLiteral("0") || f[6] == QStringLiteral("1"));
        bool ok = false;
        f[2].toInt(&ok);
        EXPECT_TRUE(ok) << "valid-from day " << f[2].toStdString();
        f[1].toInt(&ok);
        EXPECT_TRUE(ok) << "rate " << f[1].toStdString();
    }
    // Each VAT code has one sales and one purchase code; a code for purchases
    // abroad has "*" and its sales code as its purchase code.
    for (auto i = sider.cbegin(); i != sider.cend(); ++i)
        EXPECT_EQ(i.value(), (QStringList{QStringLiteral("S"), QStringLiteral("K")}))
            << i.key().toStdString();
    for (const QStringList& f : moms)
        if (f[6] == QStringLiteral("1") && f[5] == QStringLiteral("K")) {
            EXPECT_TRUE(koder.contains(f[0].mid(1)) && f[0].startsWith(QLatin1Char('*')))
                << f[0].toStdString(); }
    // Every VAT code used in the chart exists; none sits on a VAT account.
    QSet<int> momskonti;
    for (const QStringList& f : moms)
        momskonti.insert(f[3].toInt());
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        const QString kode = r.sub[kkMoms];
        if (kode.isEmpty()) continue;
        EXPECT_TRUE(koder.contains(kode)) << r.caption.toStdString() << " uses " << kode.toStdString();
        EXPECT_FALSE(kode.startsWith(QLatin1Char('*'))) << r.caption.toStdString();
        EXPECT_EQ(r.sub[kkType], QStringLiteral("Drift")) << r.caption.toStdString();
        EXPECT_FALSE(momskonti.contains(r.caption.toInt()));
    }
}

TEST_P(SkabelonerTest, PropertiesAndCardGroupsNameAccountsOfTheChart) {
    const NavnVaerdiListe egenskaber = NavnVaerdiListe::laes(kProgram + QLatin1String(GetParam().egenskaber));
    const auto konto = [&](const QString& noegle) { return konti.value(egenskaber.vaerdi(noegle).toInt()); };
    for (const char* noegle : {"AfstemKonti", "DebitorKonti", "KreditorKonti", "KursDifSalg", "KursDifKoeb",
                               "Momsafregningskonto", "Resultatkonto", "LiquidityPrognoseAccounts"}) {
        const QString vaerdi = egenskaber.vaerdi(QLatin1String(noegle));
        for (const QString& nr : vaerdi.split(QLatin1Char(','), Qt::SkipEmptyParts))
            EXPECT_TRUE(konti.contains(nr.toInt())) << noegle << " names " << nr.toStdString();
    }
    EXPECT_EQ(konto(QStringLiteral("Resultatkonto")).sub[kkType], QStringLiteral("Status"));
    EXPECT_EQ(konto(QStringLiteral("Momsafregningskonto")).sub[kkType], QStringLiteral("Status"));
    EXPECT_FALSE(egenskaber.vaerdi(QStringLiteral("AfstemKonti")).isEmpty());
    // The properties form writes the file sorted; the template is written the
    // same way.
    NavnVaerdiListe sorteret = egenskaber;
    sorteret.sorter();
    EXPECT_EQ(sorteret.linjer(), egenskaber.linjer());

    // Card groups: each debtor group sums on a debtor collective account, each
    // creditor group on a creditor one.
    const QStringList debitor = egenskaber.vaerdi(QStringLiteral("DebitorKonti")).split(QLatin1Char(','));
    const QStringList kreditor = egenskaber.vaerdi(QStringLiteral("KreditorKonti")).split(QLatin1Char(','));
    QString sektion;
    int grupper = 0;
    for (const QString& linje : linjer(QLatin1String(GetParam().ini))) {
        if (linje.startsWith(QLatin1Char('['))) {
            sektion = linje;
            ++grupper;
        } else if (linje.startsWith(QStringLiteral("Samlekonto="))) {
            const QString nr = linje.mid(11);
            if (sektion.startsWith(QStringLiteral("[DebGrp\\")))
                EXPECT_TRUE(debitor.contains(nr)) << sektion.toStdString();
            else if (sektion.startsWith(QStringLiteral("[KredGrp\\")))
                EXPECT_TRUE(kreditor.contains(nr)) << sektion.toStdString();
            else
                ADD_FAILURE() << "collective account outside a card group: " << sektion.toStdString();
        }
    }
    EXPECT_GE(grupper, 2);
}

INSTANTIATE_TEST_SUITE_P(Programmappe, SkabelonerTest,
                         ::testing::Values(Skabelonsaet{"std3.ktp", "std3.mms", "regnskab.dat", "ini.dat"},
                                           Skabelonsaet{"frr.ktp", "frr.mms", "regnskab_frr.dat",
                                                        "inifrr.dat"}));

TEST(SkabelonTest, StandardChartHasTheLiquidityAndVatAccountsTheProgramNames) {
    test::TempEnvironment env;
    Kontoplan k;
    k.indlaes(
        env.writeFile(QStringLiteral("saet/kontoplan.dat"), laesFil(kProgram + QStringLiteral("std3.ktp"))));
    QMap<QString, QString> navne;
    for (const TKontoplanRaekke& r : k.raekker())
        navne.insert(r.caption, r.sub[kkType]);
    for (const char* nr : {"58000", "58200"})
        EXPECT_EQ(navne.value(QLatin1String(nr)), QStringLiteral("Status")) << nr;
}

TEST(SkabelonTest, ImportDefinitionsHoldTheThreeJournalDefinitions) {
    // Written in the order the journal's own default-definition routine leaves
    // them (each new key goes directly below the section header), so running it
    // on a new set changes nothing.
    EXPECT_EQ(laesFil(kProgram + QStringLiteral("importer.dat")),
              QByteArray("[KladdeImport]\r\n"
                         "Norvane kassekladde 3 - Debet og "
                         "kredit=,0,1,,00100,1,2,3,6,7,5,5,,8,\r\n"
                         "Norvane kassekladde 2 - "
                         "Drift-/statuskonto=,0,1,,00100,1,2,3,6,7,5,6,,8,\r\n"
                         "Norvane kassekladde 1 - "
                         "Afstemningskonto=,0,1,,00000,1,2,3,4,5,5,6,,8,\r\n"));
}

} // namespace

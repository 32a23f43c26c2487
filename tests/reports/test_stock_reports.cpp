// The stock value (stock control only, back orders at 0, purchase prices in a foreign currency at
// rates asked for before the build) and the logged stock and price adjustment runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "cards_items/item_lists.h"
#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "reports/stock_reports.h"
#include "sets/currency.h"

using namespace kvist;

namespace {

QString slVare(const char* nr, const char* navn, const char* beholdning, const char* pris,
               const char* valuta = "", const char* flag = "111") {
    return test::Varepost({{0, QString::fromUtf8(nr)},
                           {1, QString::fromUtf8(navn)},
                           {6, QString::fromUtf8(pris)},
                           {13, QString::fromUtf8(valuta)},
                           {15, QString::fromUtf8(beholdning)},
                           {31, QString::fromUtf8(flag)}});
}

} // namespace

TEST(LagervaerdiTest, StockControlledItemsAtTheirPurchasePrice) {
    VareLister varer;
    varer.VareListe = {slVare("A1", "Skruer", "3", "10,00", "DKK"), slVare("B2", "Bestilt", "-3", "10,00"),
                       slVare("C3", "Uden lager", "5", "10,00", "", "110"), slVare("D4", "Import", "2", "10,00", "eur"),
                       slVare("E5", "Ulæselig", "mange", "10,00"), slVare("F6", "Halve", "1,5", "0,99")};
    int spurgt = 0;
    TLagervaerdiKilde kilde;
    kilde.Varer = &varer;
    kilde.Basisvaluta = QStringLiteral("DKK");
    kilde.Kurser = LagervaerdiKurser(varer.VareListe, kilde.Basisvaluta, [&](const QString& kode) {
        ++spurgt;
        EXPECT_EQ(kode, QStringLiteral("EUR"));
        return 745.0;
    });
    EXPECT_EQ(spurgt, 1);
    QStringList liste;
    LagervaerdiBygger(kilde)(liste, liste, true, TRapportValg{});
    EXPECT_EQ(liste, (QStringList{
                         "Varenr.,Navn,Beholdning,Købspris,\"I alt\"",
                         "A1,Skruer,3,\"10,00\",\"30,00\"",
                         "B2,Bestilt,-3,\"10,00\",\"0,00\"",
                         "D4,Import,2,\"74,50\",\"149,00\"",
                         "E5,Ulæselig,mange,\"10,00\",\"0,00\"",
                         "F6,Halve,\"1,5\",\"0,99\",\"1,49\"",
                         "---",
                         ",\"Samlet værdi\",,,\"180,49\"",
                     }));

    // Printed: widths 8, 32, 10, 8, 10 joined by two blanks, the total in the last column.
    QStringList linjer, hoved;
    kilde.Nu = EncodeDate(2025, 1, 31);
    OpbygLagervaerdi(linjer, hoved, false, kilde);
    const int l = 8 + 32 + 10 + 8 + 10 + 4 * 2;
    EXPECT_EQ(hoved[0], QString(l, QChar(0x2014)));
    EXPECT_EQ(hoved[2].trimmed(), QStringLiteral("LAGERVÆRDI"));
    EXPECT_EQ(linjer[2], QStringLiteral("      D4  Import                                     2     74,50      149,00"));
    EXPECT_EQ(linjer.last(), QString(8, u' ') + QStringLiteral("  ") + QStringLiteral("Samlet værdi").leftJustified(32) +
                                 QStringLiteral("  ") + QString(10, u' ') + QStringLiteral("  ") + QString(8, u' ') +
                                 QStringLiteral("  ") + QStringLiteral("180,49").rightJustified(10));
}

// A question for a missing rate (and the keeping of the rate given) comes before the build, never
// inside it: the builder holds only the answers, so a rebuild of the window asks nothing and writes
// nothing; a currency not asked for stops the build with a message instead of asking in its middle.
TEST(LagervaerdiTest, RatesAreAskedOnceBeforeTheBuild) {
    QTemporaryDir dir;
    const QString tabel = dir.path() + QStringLiteral("/valuta.dat");
    const QString brugerTabel = dir.path() + QStringLiteral("/bruger_valuta.dat");
    SkrivTekstfil(tabel, {QStringLiteral("Euro,EUR,745")});
    int gemt = 0;
    TValutaTjeneste valuta;
    valuta.Basisvaluta = [] { return QStringLiteral("DKK"); };
    valuta.LaeseFil = [&] { return QFileInfo::exists(brugerTabel) ? brugerTabel : tabel; };
    valuta.SkriveFil = [&] { return brugerTabel; };
    valuta.TabelGemt = [&] { ++gemt; };
    ScriptetSvarer svarer;
    svarer.svarIndBoks(QStringLiteral("690,00")); // the rate of USD
    svarer.svarIndBoks(QStringLiteral("Dollar")); // kept under that name

    VareLister varer;
    varer.VareListe = {slVare("A", "a", "1", "1,00", "EUR"), slVare("B", "b", "1", "1,00", "USD"),
                       slVare("C", "c", "1", "1,00", "Eur"), slVare("D", "d", "1", "1,00", "SEK", "110")};
    TLagervaerdiKilde kilde;
    kilde.Varer = &varer;
    kilde.Basisvaluta = QStringLiteral("DKK");
    kilde.Kurser = LagervaerdiKurser(varer.VareListe, kilde.Basisvaluta,
                                     [&](const QString& kode) { return valuta.HentKurs(kode, svarer); });
    EXPECT_EQ(kilde.Kurser, (std::map<QString, double>{{"EUR", 745.0}, {"USD", 690.0}}));
    EXPECT_EQ(svarer.spurgt().size(), 2u); // the rate and its name, once
    EXPECT_EQ(gemt, 1);
    const QStringList gemtTabel = LaesTekstfil(brugerTabel);

    const RapportByggerFn bygger = LagervaerdiBygger(kilde);
    for (int gang = 0; gang < 2; ++gang) {
        QStringList linjer, hoved;
        bygger(linjer, hoved, false, TRapportValg{});
        EXPECT_EQ(linjer.size(), 5);
        EXPECT_TRUE(linjer[1].contains(QStringLiteral("6,90"))) << linjer[1].toStdString();
    }
    EXPECT_EQ(svarer.spurgt().size(), 2u);
    EXPECT_EQ(gemt, 1);
    EXPECT_EQ(LaesTekstfil(brugerTabel), gemtTabel);

    // Cancelling a question builds nothing.
    EXPECT_THROW(LagervaerdiKurser(varer.VareListe, QStringLiteral("DKK"),
                                   [](const QString&) -> double { throw AbortError(); }),
                 AbortError);
    kilde.Kurser.erase(QStringLiteral("USD"));
    QStringList linjer, hoved;
    try {
        OpbygLagervaerdi(linjer, hoved, false, kilde);
        ADD_FAILURE() << "no error";
    } catch (const KvistError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der mangler en kurs for valutaen USD."));
    }
}

// ---- The logged runs ------------------------------------------------------------------------

namespace {

class LograpportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString mappe() const { return dir.path() + QLatin1Char('/'); }
    static QString tid(int d, int t, int m) { return FloatToStr(EncodeDate(2025, 2, d) + EncodeTime(t, m, 0)); }
    void skriv(const char* navn, const QStringList& linjer) { SkrivTekstfil(mappe() + QString::fromLatin1(navn), linjer); }
    // Three stock runs: the caption row's field 0 and each row's field 0 are not shown.
    QStringList lagerlog() const {
        return {"***", tid(1, 10, 30), "8", "x,Varenr.,Navn,Før,Bestilt,Antal,Efter,Bestilt efter",
                "1,A1,Skruer,3,0,2,5,0", "2,B2,Møtrikker,10,0,-4,6,0,X",
                "***", FloatToStr(EncodeDate(2025, 2, 2)), "8", "x,Varenr.,Navn,Før,Bestilt,Antal,Efter,Bestilt efter",
                "3,C3,Søm,1,0,1,2,0",
                "***", tid(3, 8, 5), "8", "x,Varenr.,Navn,Før,Bestilt,Antal,Efter,Bestilt efter"};
    }
};

} // namespace

TEST_F(LograpportTest, TheRunsAreListedAndEachBuildsItsOwnRows) {
    EXPECT_FALSE(FindLagerreguleringer(mappe()).has_value());
    skriv("lagerreg.dat", lagerlog());
    const std::optional<TRapportlog> log = FindLagerreguleringer(mappe());
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(Rapportblokvalg(*log),
              (QStringList{"01-02-2025 10:30:00", "02-02-2025", "03-02-2025 08:05:00"}));
    EXPECT_EQ(Lograpporttitel(ArtLagerregulering, Rapportblokvalg(*log)[0]),
              QStringLiteral("Lagerregulering 01-02-2025 10.30.00"));

    TLograpportKilde kilde;
    kilde.Log = *log;
    kilde.Nu = EncodeDate(2025, 3, 1);
    const RapportByggerFn bygger = LagerreguleringBygger(kilde);
    TRapportValg valg;
    valg.AfdIndeks = 0;
    QStringList linjer, hoved;
    bygger(linjer, hoved, false, valg);
    // Widths 8, 32, 10, 9, 7, 13, 12: field 1 right, field 2 left, the rest right.
    EXPECT_EQ(linjer, (QStringList{
                          QStringLiteral("      A1  Skruer                                     3          0        2              5             0"),
                          // A field beyond the seven widths takes the last width.
                          QStringLiteral("      B2  Møtrikker                                 10          0       -4              6             0             X")}));
    EXPECT_EQ(hoved[4].trimmed(), QStringLiteral("Foretaget: 01-02-2025 10:30:00"));
    EXPECT_TRUE(hoved[6].startsWith(QStringLiteral("Varenr.   ")));
    EXPECT_EQ(hoved[7], hoved[0]); // the stock report closes its captions with the long dash

    // Saved, the run is written exactly as it stands in the log.
    QStringList liste;
    valg.AfdIndeks = 1;
    bygger(liste, liste, true, valg);
    EXPECT_EQ(liste, (QStringList{"02-02-2025", "x,Varenr.,Navn,Før,Bestilt,Antal,Efter,Bestilt efter",
                                  "3,C3,Søm,1,0,1,2,0"}));
    // The last run has no rows; an index outside the list builds nothing.
    liste.clear();
    valg.AfdIndeks = 2;
    bygger(liste, liste, true, valg);
    EXPECT_EQ(liste.size(), 2);
    liste.clear();
    valg.AfdIndeks = 3;
    bygger(liste, liste, true, valg);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_FALSE(OpbygLagerregulering(linjer, hoved, false, kilde, QStringLiteral("123")));
}

// A price run of five columns: the widths 8, 32, 8, then copies of the third for the columns after it.
TEST_F(LograpportTest, APriceRunWidensToItsColumnCount) {
    skriv("prisjust.dat", {"***", tid(4, 9, 0), "5", "x,Varenr.,Navn,Gammel,Ny,Ændring", "1,A1,Skruer,\"10,00\",\"11,00\",\"10 %\""});
    const std::optional<TRapportlog> log = FindPrisjusteringer(mappe());
    ASSERT_TRUE(log.has_value());
    TLograpportKilde kilde;
    kilde.Log = *log;
    QStringList linjer, hoved;
    ASSERT_TRUE(OpbygPrisjustering(linjer, hoved, false, kilde, log->Blokke[0].Tid));
    EXPECT_EQ(linjer, QStringList{QStringLiteral("      A1  Skruer                               10,00     11,00      10 %")});
    EXPECT_EQ(hoved[0].size(), 8 + 32 + 8 + 8 + 8 + 4 * 2);
    EXPECT_EQ(hoved[2].trimmed(), QStringLiteral("PRISJUSTERING"));
    EXPECT_EQ(hoved[7], QString(hoved[0].size(), QChar(0x2026)));
}

// A damaged log is told with the file's name and what is wrong.
TEST_F(LograpportTest, ADamagedLogNamesTheFile) {
    skriv("lagerreg.dat", {"***", "ikke en dato", "8", "x,Varenr."});
    try {
        FindLagerreguleringer(mappe());
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(mappe() + "lagerreg.dat")) ||
                    e.message().contains(mappe() + "lagerreg.dat"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("linje 2 har intet gyldigt tidspunkt"))) << e.message().toStdString();
    }
    skriv("prisjust.dat", {"***", tid(4, 9, 0), "fem", "x,Varenr.,Navn,Gammel"});
    const std::optional<TRapportlog> log = FindPrisjusteringer(mappe());
    ASSERT_TRUE(log.has_value());
    TLograpportKilde kilde;
    kilde.Log = *log;
    QStringList linjer, hoved;
    try {
        OpbygPrisjustering(linjer, hoved, false, kilde, log->Blokke[0].Tid);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("prisjust.dat"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("intet gyldigt antal kolonner"))) << e.message().toStdString();
    }
}

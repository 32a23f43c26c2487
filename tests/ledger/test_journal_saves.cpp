// Saving a big journal again and again: a save writes the rows nobody changed from the lines of
// the file last written or read, so every way a row can change must reach the next save.
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "exchange/journal_import.h"
#include "foundation/dates.h"
#include "foundation/text_file.h"
#include "ledger/journal.h"
#include "ledger/journal_replace.h"
#include "ledger/kladde_fixture.h"

using namespace kvist;

namespace {

class KladdeGemningTest : public test::KladdeIMappeTest {
protected:
    // Big enough for a save to share the rows out between processors.
    static constexpr int kLinjer = 50000;
    QRandomGenerator tilfaeldig{4711};

    QString fil() const { return mappe + QStringLiteral("stor.kla"); }

    // Imports n lines at the end of the journal, through the import the window uses.
    void importer(int n, int start) {
        const KladdeKolonner k = kladde.Kol();
        TImportKilde kilde;
        kilde.Fil = QStringLiteral("bank.csv");
        for (int i = 0; i < n; ++i) {
            const int x = start + i;
            kilde.Linjer.push_back({QStringLiteral("%1-%2-2024").arg(x % 28 + 1, 2, 10, QLatin1Char('0')).arg(x % 12 + 1, 2, 10, QLatin1Char('0')),
                                    QString::number(1000 + x), QStringLiteral("Betaling \"%1\", kunde").arg(x),
                                    QString::number(1000 + x % 50 * 10), QStringLiteral("%1,%2").arg(x % 9000 + 1).arg(x % 100, 2, 10, QLatin1Char('0'))});
            kilde.Linjenumre.push_back(i + 1);
        }
        TKladdeImportValg valg;
        valg.Kolonner[KladdeKolDato] = QStringLiteral("1");
        valg.Kolonner[KladdeKolBilag] = QStringLiteral("2");
        valg.Kolonner[KladdeKolTekst] = QStringLiteral("3");
        valg.Kolonner[size_t(k.Konto)] = QStringLiteral("4");
        valg.Kolonner[size_t(k.Debet)] = QStringLiteral("5");
        TImportBilagsnr nr;
        ASSERT_EQ(ImporterKladdelinjer(kladde, kilde, valg, nr), QString());
    }

    int raekke() { return 1 + int(tilfaeldig.bounded(quint32(kladde.AntalLinjer()))); }

    // One change of one of the kinds a user makes, at a random place.
    void aendr() {
        const KladdeKolonner k = kladde.Kol();
        // Inserting and deleting rows move the rows after them (the slow kinds): fewer of them.
        switch (tilfaeldig.bounded(20)) {
        case 0: kladde.SaetCelle(k.Debet, raekke(), QStringLiteral("-%1,50").arg(tilfaeldig.bounded(1000))); break;
        case 1: kladde.SaetCelle(KladdeKolDato, raekke(), QStringLiteral("29-02")); break; // no year: read by today's
        case 2: kladde.SaetCelle(KladdeKolNr, raekke(), QStringLiteral("x")); break;       // row numbers are not saved
        case 3: kladde.Celler().moveRow(raekke(), raekke()); break;
        case 4: kladde.TilfoejRaekke(raekke(), 1 + int(tilfaeldig.bounded(3))); break;
        case 5: kladde.SletLinje(raekke()); break;
        case 6: kladde.Celler().setRowTexts(raekke(), kladde.Celler().rowTexts(raekke())); break;
        case 7: kladde.Celler().clearRow(raekke()); break;
        case 8: kladde.SaetCelle(k.Moms, raekke(), QStringLiteral("U25")); break;
        default: kladde.SaetCelle(KladdeKolTekst, raekke(), QStringLiteral("Rettet, \"med\" tegn\r\nog linjeskift")); break;
        }
    }

    // The journal's file as a journal that keeps no lines writes it: the same rows copied into
    // a fresh journal and saved. Small journals hold this against the lines' text form.
    QByteArray skrevetFrisk() {
        TKladde frisk;
        frisk.RegnskabsMappe = mappe;
        frisk.OpsaetKladdeKolonner(kladde.Bogfoeringsmaade());
        frisk.Celler().setRowCount(kladde.Celler().rowCount());
        for (int r = 1; r < kladde.Celler().rowCount(); ++r)
            frisk.Celler().setRowTexts(r, kladde.Celler().rowTexts(r));
        const QString sti = mappe + QStringLiteral("frisk.kla");
        EXPECT_TRUE(frisk.SkrivKladdeFil(sti));
        QFile f(sti);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Saves and holds the file against the same rows written afresh, or against the lines in
    // their text form.
    void gemOgSammenlign(const char* hvad, bool somTekst = false) {
        SCOPED_TRACE(hvad);
        QByteArray forventet;
        if (somTekst) {
            QStringList tekst;
            ASSERT_TRUE(kladde.KladdeTilListe(tekst, kladde.Bogfoeringsmaade(), false, nullptr));
            // A journal without a filled line (only the new line's date) is saved as no lines.
            forventet = kladde.KladdeErTom() ? QByteArray() : TekstfilBytes(tekst);
        } else {
            forventet = skrevetFrisk();
        }
        ASSERT_TRUE(kladde.SkrivKladdeFil(fil()));
        QFile f(fil());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray gemt = f.readAll();
        ASSERT_EQ(gemt.size(), forventet.size());
        ASSERT_TRUE(gemt == forventet);
        // What is held for the next save stays within a few times the file.
        EXPECT_LE(kladde.KladdefilLinjer().Bytes(), size_t(3 * gemt.size()) + (size_t(1) << 20));
    }
};

TEST_F(KladdeGemningTest, EveryChangeBetweenSavesReachesTheFile) {
    importer(kLinjer, 0);
    gemOgSammenlign("importeret", true);
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        for (int i = 0; i < 100; ++i)
            aendr();
        gemOgSammenlign("rettet");
        gemOgSammenlign("gemt igen uden rettelser");
        importer(500, runde * 500);
        for (int i = 0; i < 50; ++i)
            aendr();
        gemOgSammenlign("importeret oven i rettelser");
    }
    // A new year reads the yearless dates anew; another posting mode turns the amounts.
    setNowForTests(EncodeDate(2025, 3, 15));
    gemOgSammenlign("nyt år");
    kladde.SkiftBogfoeringsmaade(optDrift, stille);
    gemOgSammenlign("anden bogføringsmåde");
    kladde.OpsaetKladdeKolonner(optAfstem);
    gemOgSammenlign("kolonnerne sat op for en tredje");
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    // Opened from its file, changed and saved; then every row changed at once.
    kladde.IndlaesKladdeFil(fil(), stille);
    for (int i = 0; i < 100; ++i)
        aendr();
    gemOgSammenlign("åbnet og rettet", true);
    TSoegning s;
    s.Find = QStringLiteral("Betaling");
    s.Erstat = QStringLiteral("Indbetaling");
    ASSERT_GT(ErstatIKladdegitter(kladde, s).Antal, 0);
    gemOgSammenlign("erstattet i hele kladden");
    kladde.SletAlleLinjer();
    gemOgSammenlign("alle linjer slettet", true);
    EXPECT_EQ(kladde.KladdefilLinjer().Bytes(), 0u);
}

// Many imports without a save in between use up the places lines are held in; the lines past
// them are written from the cells, and the next save gathers what is held.
TEST_F(KladdeGemningTest, ManyImportsWithoutASave) {
    for (int i = 0; i < 300; ++i)
        importer(2, i * 2);
    aendr();
    gemOgSammenlign("300 importer");
    for (int i = 0; i < 10; ++i)
        importer(2, i * 2);
    gemOgSammenlign("gemt igen");
}

} // namespace

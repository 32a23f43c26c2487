// Orders made by an import and documents deleted from the list, with the program killed right
// before each of its calls that change a file of the set: the next opening asks nothing and finds
// the set as before the step or as after it, never a lines or texts entry that no header names.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "cards_items/card_file.h"
#include "common/kill_at_call.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/document_saving.h"
#include "documents/orders.h"
#include "exchange/order_import.h"
#include "ledger/engine_fixture.h"
#include "lifecycle/open_set.h"
#include "sets/set_files.h"

namespace kvist {
namespace {

using Filer = std::map<QString, QByteArray>;
constexpr double kDraebIDag = 45810; // 2 June 2025

QStringList draebForskelle(const Filer& a, const Filer& b) {
    QStringList navne;
    for (const auto& [navn, bytes] : a)
        if (!b.count(navn) || b.at(navn) != bytes) navne << navn;
    for (const auto& [navn, bytes] : b)
        if (!a.count(navn)) navne << navn;
    return navne;
}

// An order import's row for card 1: the text, quantity and price of one line.
QStringList draebRaekke(const char* tekst, const char* antal, const char* pris) {
    QStringList r(OrdreImportKolonner, QString(kIkkeAngivet));
    r[0] = QStringLiteral("1");
    r[3] = QString::fromUtf8(tekst);
    r[5] = QString::fromLatin1(antal);
    r[7] = QString::fromLatin1(pris);
    return r;
}

class BilagsdraebTest : public ::testing::Test {
protected:
    test::AabentSaet s;

    void SetUp() override {
        s.regnskab->Kort.KortListe = {
            test::Kortpost({{0, "1"}, {1, "Kunde"}, {19, "100123"}, {21, "1"}, {22, "0"}, {23, "0,00"}, {25, "0,00"}})};
        s.regnskab->Kort.BrugteKortnr.add(QStringLiteral("1"));
        s.regnskab->Kort.BrugteDebKredKonti.add(QStringLiteral("100123"));
        GemKortfiler(s.mappe, QString(), s.regnskab->Kort);
    }

    // The set read as the opening reads it, then the order context over it.
    TOrdreKontekst kontekst() {
        TRegnskab& r = *s.regnskab;
        QStringList fejl;
        EXPECT_TRUE(IndlaesBilag(s.mappe, r.Salgsbilag, r.Koebsbilag, r.Bilagstekster, fejl)) << fejl.join(u'|').toStdString();
        TOrdreKontekst k = test::OrdreKontekstOver(r, s.mappe, kDraebIDag);
        k.GemSidsteBilagId = [this](int art, qint32 id) { GemSidsteBilagId(id, art, s.mappe, {}); };
        return k;
    }

    int importer(const std::vector<QStringList>& raekker) {
        TOrdreKontekst k = kontekst();
        ScriptetSvarer svar;
        return OpretOrdrerFraLinjer(raekker, 0, true, false, k, svar);
    }

    // The opening's checks; false when they asked or told anything.
    void aabnUdenSpoergsmaal() {
        s.svarer.nulstil();
        int version = 0;
        ASSERT_TRUE(ForberedAabning(s.mappe, QStringLiteral("Bogføring"), false, version, s.svarer))
            << s.svarer.beskeder().join(u'|').toStdString();
        EXPECT_TRUE(s.svarer.spurgt().empty()) << s.svarer.beskeder().join(u'|').toStdString();
    }

    void gendan(const Filer& filer) {
        for (const QString& f : QDir(s.mappe).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(s.mappe + f));
        for (const auto& [navn, bytes] : filer) {
            QFile f(s.mappe + navn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
    }

    // Runs the step once whole, then killed at each of its calls in turn; after each, the opening.
    // Gives how many kills left the set as before and how many as after.
    std::pair<int, int> hvertKald(const std::function<bool()>& trin) {
        aabnUdenSpoergsmaal();
        const Filer foer = s.filer();
        const test::DraebUdfald hel = test::KoerOgDraebVedKald(s.mappe, -1, [&] { return QByteArray(trin() ? "1" : "0"); });
        EXPECT_TRUE(hel.afsluttet);
        EXPECT_EQ(hel.svar, "1");
        aabnUdenSpoergsmaal();
        const Filer efter = s.filer();
        EXPECT_NE(foer, efter);
        int somFoer = 0, somEfter = 0;
        for (int ved = 0; ved < hel.kald; ++ved) {
            SCOPED_TRACE("killed at call " + std::to_string(ved) + " of " + std::to_string(hel.kald));
            gendan(foer);
            if (HasFatalFailure()) break;
            const test::DraebUdfald u = test::KoerOgDraebVedKald(s.mappe, ved, [&] { return QByteArray(trin() ? "1" : "0"); });
            EXPECT_TRUE(u.draebt);
            aabnUdenSpoergsmaal();
            const Filer nu = s.filer();
            EXPECT_TRUE(nu == foer || nu == efter) << "differs from before in: " << draebForskelle(foer, nu).join(u' ').toStdString()
                                                   << "; from after in: " << draebForskelle(efter, nu).join(u' ').toStdString();
            somFoer += nu == foer;
            somEfter += nu == efter;
        }
        return {somFoer, somEfter};
    }
};

TEST_F(BilagsdraebTest, AnOrderImportKilledAtEveryCallIsUndoneOrWhole) {
    // Documents before, so every file of the side exists; then an order of two lines.
    ASSERT_EQ(importer({draebRaekke("Gammel", "1", "5,00")}), 1);
    // Until its marker is gone the making is undone: every kill leaves the set as before.
    const auto [somFoer, somEfter] =
        hvertKald([this] { return importer({draebRaekke("Skrue", "2", "12,50"), draebRaekke("Møtrik", "10", "1,00")}) == 1; });
    EXPECT_GT(somFoer, 5);
    EXPECT_EQ(somEfter, 0);
}

TEST_F(BilagsdraebTest, TheFirstOrderOfASetKilledAtEveryCallLeavesNoFileBehind) {
    EXPECT_GT(hvertKald([this] { return importer({draebRaekke("Skrue", "2", "12,50")}) == 1; }).first, 5);
}

TEST_F(BilagsdraebTest, ADeletionKilledAtEveryCallIsFinishedOrNotBegun) {
    ASSERT_EQ(importer({draebRaekke("Beholdes", "1", "5,00")}), 1);
    ASSERT_EQ(importer({draebRaekke("Slettes", "2", "12,50"), draebRaekke("Også", "1", "1,00")}), 1);
    ASSERT_EQ(importer({draebRaekke("Slettes også", "3", "2,00")}), 1);
    // Once its marker is written the deletion is finished.
    const auto [somFoer, somEfter] = hvertKald([this] {
        TOrdreKontekst k = kontekst();
        const TFakturaListe& salg = *k.Salgsbilag;
        std::vector<TFakturaRec> markerede = {salg[1], salg[2]};
        ScriptetSvarer svar;
        return SletMarkeredeBilag(markerede, k, svar) == 2;
    });
    EXPECT_GT(somFoer, 0);
    EXPECT_GT(somEfter, 5);
}

} // namespace
} // namespace kvist

// The sources of the customer, supplier and item reports over an open set: each list read from
// the side of the set its kind names, the logs found in the set's folder, and the stock value's
// rates asked for when its source is made.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/qt_print.h"
#include "common/record_fixtures.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/card_item_report_sources.h"
#include "sets/currency.h"

using namespace kvist;

TEST(KortVareRapportkilderTest, EachKindReadsItsOwnPartOfTheSet) {
    QTemporaryDir dir;
    TRegnskab r;
    r.Egenskaber.Sti = dir.path() + QLatin1Char('/');
    r.Egenskaber.Navn = QStringLiteral("Firma");
    r.Kort.KortListe = {test::Kortpost({{0, "1"}, {1, "Alfa"}, {19, "100"}, {20, "200"}})};
    TFakturaRec salg;
    salg.Fakturanr = 1;
    salg.Konto = 100;
    salg.Saldo = 1000;
    salg.Valuta = QStringLiteral("DKK");
    TFakturaRec koeb = salg;
    koeb.Konto = 200;
    koeb.Type = 2;
    koeb.Saldo = 3000;
    r.Salgsbilag = {salg};
    r.Koebsbilag = {koeb};
    for (const int art : {ArtDebitorAlder, ArtKreditorAlder}) {
        QStringList liste;
        TRapportValg valg;
        DebitorAlderBygger(AldersKilde(r, art, QStringLiteral("DKK"), nullptr))(liste, liste, true, valg);
        EXPECT_EQ(LeesKommatekst(liste.value(1)).last(), art == ArtDebitorAlder ? "10,00" : "30,00");
    }

    EXPECT_FALSE(LograpportKilde(r, ArtLagerregulering, nullptr).has_value());
    SkrivTekstfil(r.Mappe() + QStringLiteral("prisjust.dat"), {"***", "45000", "3", "x,Varenr.,Navn,Pris"});
    EXPECT_FALSE(LograpportKilde(r, ArtLagerregulering, nullptr).has_value());
    const std::optional<TLograpportKilde> pris = LograpportKilde(r, ArtPrisjustering, nullptr);
    ASSERT_TRUE(pris.has_value());
    EXPECT_EQ(pris->Log.Blokke.size(), 1u);

    r.Varer.VareListe = {test::Varepost({{0, "A"}, {6, "1,00"}, {13, "NOK"}, {15, "1"}})};
    TValutaTjeneste valuta;
    valuta.Basisvaluta = [] { return QStringLiteral("DKK"); };
    ScriptetSvarer svarer;
    svarer.svarIndBoks(QStringLiteral("65,00"));
    const TLagervaerdiKilde lager = LagervaerdiKilde(r, valuta, svarer, nullptr);
    EXPECT_EQ(lager.Kurser, (std::map<QString, double>{{"NOK", 65.0}}));
    EXPECT_EQ(lager.Basisvaluta, QStringLiteral("DKK"));
}

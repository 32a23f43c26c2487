// The checks of the settings dialog's OK: the base currency and the data folder chosen, each fault
// with its field, title and message, and whether the dialog stays open.
#include <QDir>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/settings_check.h"

using namespace kvist;

// Runs each choice through TjekIndstillinger and compares the whole list of faults, in order; an
// empty list means the choice is accepted.
TEST(TjekIndstillingerTest, EachFaultWithItsFieldAndMessage) {
    test::TempEnvironment env;
    const QString iBrug = env.dataFolder();
    // This folder is deliberately not created: a missing target is accepted just as an empty one
    // is.
    const QString mangler = env.root() + "ny/";
    const QString tom = env.root() + "tom/";
    // section() drops the file name and the slash before it, so ".../fuld/regnskab.dat" becomes
    // ".../fuld" and the slash is then put back.
    const QString fuld = env.writeFile("fuld/regnskab.dat", "x").section('/', 0, -2) + "/";
    ASSERT_TRUE(QDir().mkpath(iBrug));
    ASSERT_TRUE(QDir().mkpath(tom));
    env.writeFile("data/1/regnskab.dat", "x"); // the folder in use is never empty

    const QString valuta = QString::fromUtf8(
        "Der skal angives en basisvaluta med en ISO-kode på 3 tegn, fx \"DKK\" for danske kroner.");
    const QString ikkeTom =
        FlytDataTekst(fuld) + "\r\rDen valgte mappe er ikke tom og kan derfor ikke anvendes.";
    struct Forventet {
        IndstillingFelt felt;
        const char* titel;
        QString besked;
        bool holderAaben;
    };
    struct Sag {
        const char* navn;
        // The values are the currency, the folder in use, the folder chosen and whether the data
        // is to be moved.
        IndstillingsTjekValg valg;
        std::vector<Forventet> fejl;
    };
    // The two faults differ in holderAaben: the currency fault keeps the dialog open, the folder
    // fault does not.
    const Forventet valutaFejl{IndstillingFelt::Basisvaluta, "Basisvaluta", valuta, true};
    const Forventet mappeFejl{IndstillingFelt::Datamappe, "Information", ikkeTom, false};
    // A folder with files in it is a fault only when it differs from the one in use and the data
    // is to be moved. " EUR " has five characters but passes, so the spaces around a code do not
    // count.
    const Sag sager[] = {
        {"all good", {"DKK", iBrug, iBrug, true}, {}},
        {"currency with spaces around it", {" EUR ", iBrug, iBrug, true}, {}},
        {"no currency", {"", iBrug, iBrug, true}, {valutaFejl}},
        {"two letters", {"DK", iBrug, iBrug, true}, {valutaFejl}},
        {"four letters", {"DKKR", iBrug, iBrug, true}, {valutaFejl}},
        {"moved into a missing folder", {"DKK", iBrug, mangler, true}, {}},
        {"moved into an empty folder", {"DKK", iBrug, tom, true}, {}},
        {"moved into a folder that is not empty", {"DKK", iBrug, fuld, true}, {mappeFejl}},
        {"a folder that is not empty, used without moving", {"DKK", iBrug, fuld, false}, {}},
        {"the folder in use, not empty", {"DKK", iBrug, iBrug, true}, {}},
        {"both, the currency first", {"DK", iBrug, fuld, true}, {valutaFejl, mappeFejl}},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.navn);
        const std::vector<IndstillingFejl> fejl = TjekIndstillinger(sag.valg);
        // Must stop the test on a difference, since the loop below indexes both lists by the size
        // of one.
        ASSERT_EQ(fejl.size(), sag.fejl.size());
        for (size_t i = 0; i < fejl.size(); ++i) {
            EXPECT_EQ(fejl[i].felt, sag.fejl[i].felt) << i;
            EXPECT_EQ(fejl[i].titel, QString::fromUtf8(sag.fejl[i].titel)) << i;
            EXPECT_EQ(fejl[i].besked, sag.fejl[i].besked) << i;
            EXPECT_EQ(fejl[i].holderAaben, sag.fejl[i].holderAaben) << i;
        }
    }
}

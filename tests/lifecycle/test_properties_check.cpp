// The check of the set properties confirmed with OK: each fault with its field, title and message,
// the order they are told in, and the faults that end the check.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <vector>

#include "foundation/tables.h"
#include "lifecycle/egenskab_fixture.h"
#include "lifecycle/properties_check.h"
#include "sets/set_properties.h"

using namespace kvist;

namespace {

// Dates are day serials, so the cases move a bound by adding or subtracting whole days. 46022 -
// 45658 = 364, which with both ends counted gives the 365 days of 2025.
constexpr double kEgenskaberStart = 45658; // 1 January 2025
constexpr double kEgenskaberSlut = 46022;  // 31 December 2025

// Properties that pass every check: named, the year 2025, the last invoice number equal to the
// highest one, every account box and webshop row filled with what exists.
RegnskabsEgenskaber gode() {
    // The posting dates are left unset here. A value in this base that fails the check would add a
    // fault to nearly every case in the table, so a new checked field needs a passing value here
    // too.
    RegnskabsEgenskaber e;
    e.Navn = QStringLiteral("Min forening");
    e.Start = kEgenskaberStart;
    e.Slut = kEgenskaberSlut;
    e.Bilagsnr = QStringLiteral("17");
    // Equal to the highest number in opslag(), which is the lowest value that passes: 12 gives no
    // fault, 11 does.
    e.SidsteFaktura = QStringLiteral("12");
    e.KursDifSalg = QStringLiteral("1000");
    e.KursDifKoeb = QStringLiteral("5000");
    e.Momsafregningskonto = QStringLiteral("5000");
    e.FreightItemNo = QStringLiteral("FRAGT");
    e.FreightAccount = QStringLiteral("1000");
    e.PaymentItemNo = QStringLiteral("GEBYR");
    e.PaymentAccount = QStringLiteral("5000");
    e.CardAccount = QStringLiteral("5000");
    return e;
}

// The set around them: 1000 a Drift account, 5000 a Status account, 9000 a sum; the items "FRAGT"
// and "GEBYR"; another set named "Andet firma"; invoices numbered up to 12.
EgenskabsTjekOpslag opslag() {
    EgenskabsTjekOpslag o;
    o.tjekNavn = true;
    // Ignores case but not spaces. The case with " andet FIRMA " is therefore told as a name in
    // use only when the name is trimmed before this lookup is asked.
    o.navnIBrug = [](const QString& navn) { return navn.compare("andet firma", Qt::CaseInsensitive) == 0; };
    o.hoejesteFakturanr = [] { return qint64(12); };
    // The kinds are 0 for Drift, 1 for Status, 2 for a sum and 3 for an account that is not in the
    // chart, so 4242 gives 3.
    o.kontotype = [](qint64 konto) { return konto == 1000 ? 0 : konto == 5000 ? 1 : konto == 9000 ? 2 : 3; };
    o.kontoFindes = [](const QString& konto) { return konto == "1000" || konto == "5000"; };
    o.vareFindes = [](const QString& varenr) { return varenr == "FRAGT" || varenr == "GEBYR"; };
    return o;
}

// One expected fault. raekke is the webshop row (0 freight, 1 payment, 2 card) and -1 for a field
// outside those rows. The texts are UTF-8 and only pointed to, so whatever holds them must outlive
// the table.
struct Forventet {
    EgenskabsFelt felt;
    int raekke;
    const char* titel;
    const char* besked;
    // Left out in a case, it demands that no correction is offered. Only the invoice number below
    // the highest expects one, "12".
    const char* rettelse = "";
};

const char* const kKonto = "%1: Der er ikke angivet et gyldigt kontonr.";

} // namespace

// Each row spoils a fresh set of good values and compares the complete list of faults, so a fault
// too many fails the row just as a missing one does.
TEST(TjekEgenskaberTest, EachFaultWithItsFieldAndMessage) {
    using F = EgenskabsFelt;
    using Aendring = std::function<void(RegnskabsEgenskaber&, EgenskabsTjekOpslag&)>;
    struct Sag {
        const char* navn;
        // Gets the lookups as well as the properties, since some cases depend on tjekNavn or
        // posteringsAntal and not on a field of the form alone.
        Aendring aendr;
        std::vector<Forventet> fejl;
    };
    const QString ugyldigKonto = QString::fromLatin1(kKonto);
    const auto konto = [&](const char* felt) {
        return ugyldigKonto.arg(QString::fromUtf8(felt)).toStdString();
    };
    // These strings must be named variables: the table keeps only their c_str() pointers, and a
    // pointer into a temporary from konto() would dangle before the loop reads it.
    const std::string salg = konto("Salg/eksport"), koeb = konto("Køb/import"),
                      afregning = konto("Momsafregningskonto"), fragt = konto("Fragtmetoder"),
                      kort = konto("Kortbetaling");
    const Sag sager[] = {
        {"all good", [](auto&, auto&) {}, {}},
        {"no name",
         [](auto& e, auto&) { e.Navn = "  "; },
         {{F::Navn, -1, "Ikke gyldigt navn", "Regnskabet skal have et navn."}}},
        {"name of another set",
         [](auto& e, auto&) { e.Navn = " andet FIRMA "; },
         {{F::Navn, -1, "Ikke gyldigt navn",
           "Der er allerede oprettet et regnskab med navnet \"andet FIRMA\"."}}},
        {"another set's name is not looked for when the name did not change",
         [](auto& e, auto& o) {
             // navnIBrug answers yes to this name, so the row has no fault only because tjekNavn
             // is off.
             e.Navn = "Andet firma";
             o.tjekNavn = false;
         },
         {}},
        {"period ends before it begins",
         [](auto& e, auto&) { e.Slut = kEgenskaberStart - 1; },
         {{F::Slut, -1, "Fejl", "Regnskabsperiodens slutning ligger før dens start."}}},
        {"start after the first posting",
         [](auto& e, auto&) {
             // The first posting date is text holding a serial: 45658 + 2 = 45660, while the
             // period starts one day later at 45661. posteringsAntal is not set, so this check
             // does not wait for a count as the one on the last date does.
             e.FoersteDato = QString::number(kEgenskaberStart + 2);
             e.Start = kEgenskaberStart + 3;
         },
         {{F::Start, -1, "Fejl", "Regnskabsperiodens start ligger efter den første posteringsdato"}}},
        {"start on the first posting",
         [](auto& e, auto&) {
             // Both are 45660: a period may start on the very day of the first posting.
             e.FoersteDato = QString::number(kEgenskaberStart + 2);
             e.Start = kEgenskaberStart + 2;
         },
         {}},
        {"end before the last posting",
         [](auto& e, auto& o) {
             // The count is what turns on the check of the last date, here 46023 against a period
             // end of 46022. The next row has the same date without the count and expects no
             // fault.
             o.posteringsAntal = 3;
             e.SidsteDato = QString::number(kEgenskaberSlut + 1);
         },
         {{F::Slut, -1, "Fejl", "Regnskabsperiodens slutning ligger før den sidste posteringsdato"}}},
        {"no postings: the last posting date is not checked",
         [](auto& e, auto&) { e.SidsteDato = QString::number(kEgenskaberSlut + 1); },
         {}},
        {"voucher number too big for a number",
         [](auto& e, auto&) { e.Bilagsnr = "99999999999999999999"; },
         {{F::Bilagsnr, -1, "Fejl", "\"Sidste bilagsnummer\" skal være et tal."}}},
        {"invoice number not digits only",
         [](auto& e, auto&) { e.SidsteFaktura = "+12"; },
         {{F::SidsteFaktura, -1, "Fejl", "\"Sidste fakturanummer\" skal være et tal."}}},
        {"invoice number below the highest",
         [](auto& e, auto&) { e.SidsteFaktura = "11"; },
         {{F::SidsteFaktura, -1, "Fejl",
           "\"Sidste fakturanummer\" skal ikke være et tal mindre end højeste eksisterende fakturanummer!",
           "12"}}},
        {"exchange account not in the chart",
         [](auto& e, auto&) { e.KursDifSalg = " 4242 "; },
         {{F::KursDifSalg, -1, "Fejl", salg.c_str()}}},
        {"exchange account a sum",
         [](auto& e, auto&) { e.KursDifKoeb = "9000"; },
         {{F::KursDifKoeb, -1, "Fejl", koeb.c_str()}}},
        {"exchange account no number",
         [](auto& e, auto&) { e.KursDifKoeb = "bank"; },
         {{F::KursDifKoeb, -1, "Fejl", koeb.c_str()}}},
        {"settlement account an operating account",
         [](auto& e, auto&) { e.Momsafregningskonto = "1000"; },
         {{F::Momsafregningskonto, -1, "Fejl", afregning.c_str()}}},
        {"webshop account",
         [](auto& e, auto&) { e.FreightAccount = "4"; },
         {{F::WebshopKontonr, 0, "Fejl", fragt.c_str()}}},
        {"webshop item",
         [](auto& e, auto&) { e.PaymentItemNo = "V-1"; },
         {{F::WebshopVarenr, 1, "Fejl", "Betalingsmetoder: Der er ikke angivet et gyldigt varenr."}}},
        {"card payment account",
         [](auto& e, auto&) { e.CardAccount = "2"; },
         {{F::WebshopKontonr, 2, "Fejl", kort.c_str()}}},
        {"empty boxes are not checked",
         [](auto& e, auto&) {
             // Empty means not filled in, not zero: an empty SidsteFaktura is not measured against
             // the highest number 12.
             e.Bilagsnr = e.SidsteFaktura = e.KursDifSalg = e.KursDifKoeb = e.Momsafregningskonto = "";
             e.FreightItemNo = e.FreightAccount = e.PaymentItemNo = e.PaymentAccount = e.CardAccount = "";
         },
         {}},
        {"the later faults are all told, in order",
         [](auto& e, auto&) {
             // The fields are spoiled in the reverse of the expected order, so the order of the
             // faults can only come from the check itself.
             e.CardAccount = "2";
             e.KursDifSalg = "4242";
             // Twenty digits, past the 19 of the largest signed 64-bit value, so text of digits
             // alone can still fail as a number.
             e.Bilagsnr = "99999999999999999999";
         },
         {{F::Bilagsnr, -1, "Fejl", "\"Sidste bilagsnummer\" skal være et tal."},
          {F::KursDifSalg, -1, "Fejl", salg.c_str()},
          {F::WebshopKontonr, 2, "Fejl", kort.c_str()}}},
        {"a period fault ends the check",
         [](auto& e, auto&) {
             e.Slut = kEgenskaberStart - 1;
             // A second fault that would be told on its own. Its absence from the expected list
             // shows that the check stopped at the period.
             e.KursDifSalg = "4242";
         },
         {{F::Slut, -1, "Fejl", "Regnskabsperiodens slutning ligger før dens start."}}},
        {"a name fault ends the check",
         [](auto& e, auto&) {
             e.Navn.clear();
             // Both the name and the period are wrong, and only the name is told, so the name has
             // to be checked before the period.
             e.Slut = kEgenskaberStart - 1;
         },
         {{F::Navn, -1, "Ikke gyldigt navn", "Regnskabet skal have et navn."}}},
    };
    for (const Sag& sag : sager) {
        SCOPED_TRACE(sag.navn);
        RegnskabsEgenskaber e = gode();
        EgenskabsTjekOpslag o = opslag();
        sag.aendr(e, o);
        const std::vector<EgenskabsFejl> fejl = TjekEgenskaber(e, o);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        // The rows after a mismatch are then not run.
        ASSERT_EQ(fejl.size(), sag.fejl.size());
        for (size_t i = 0; i < fejl.size(); ++i) {
            EXPECT_EQ(fejl[i].felt, sag.fejl[i].felt) << i;
            EXPECT_EQ(fejl[i].raekke, sag.fejl[i].raekke) << i;
            EXPECT_EQ(fejl[i].titel, QString::fromUtf8(sag.fejl[i].titel)) << i;
            EXPECT_EQ(fejl[i].besked, QString::fromUtf8(sag.fejl[i].besked)) << i;
            EXPECT_EQ(fejl[i].rettelse, QString::fromUtf8(sag.fejl[i].rettelse)) << i;
            const F felt = sag.fejl[i].felt;
            // The faults that end the check are exactly those of the name and the two period
            // bounds, and afbryder() must say so for each fault returned.
            EXPECT_EQ(fejl[i].afbryder(), felt == F::Navn || felt == F::Start || felt == F::Slut) << i;
        }
    }
}

// The lookups over a set made from the standard chart: the other sets' names (the data folder is
// the set folder's parent when none is given), the chart's kinds and the item file.
TEST(TjekEgenskaberTest, LookupsReadTheSetOnDisk) {
    test::EgenskabSaet s(QStringLiteral("Min forening"));
    test::LavStandardSaet(s.env, "Andet firma", s.svar);
    // writeFile takes a path relative to the environment's root, so the root is cut off the front
    // of the set folder's path.
    s.env.writeFile(s.mappe.mid(s.env.root().size()) + "varer.dat", "FRAGT,Fragt\r\n");
    QString drift, status;
    for (const TKontoplanRaekke& r : s.kontoplan.raekker()) {
        // Takes the first account of each kind, so the test does not depend on the numbers in the
        // standard chart.
        if (drift.isEmpty() && r.sub[kkType] == "Drift") drift = r.caption;
        if (status.isEmpty() && r.sub[kkType] == "Status") status = r.caption;
    }
    // An empty number would become 0 in toLongLong() below, and the kinds would be asked for the
    // wrong account.
    ASSERT_FALSE(drift.isEmpty());
    ASSERT_FALSE(status.isEmpty());
    // Only the Status account is listed. The Drift account is in the chart yet kontoFindes must
    // refuse it, so that lookup goes by this list and not by the chart.
    const QStringList kontoNavne{status + "=Bank"};
    for (const QString& dataMappe : {s.env.dataFolder(), QString()}) {
        SCOPED_TRACE(dataMappe.toStdString());
        const EgenskabsTjekOpslag o = SaetetsOpslag(s.mappe, dataMappe, s.kontoplan, kontoNavne);
        EXPECT_TRUE(o.navnIBrug("andet FIRMA"));
        EXPECT_FALSE(o.navnIBrug("Min forening")) << "its own name";
        EXPECT_EQ(o.kontotype(drift.toLongLong()), 0);
        EXPECT_EQ(o.kontotype(status.toLongLong()), 1);
        EXPECT_TRUE(o.kontoFindes(status));
        EXPECT_FALSE(o.kontoFindes(drift));
        EXPECT_TRUE(o.vareFindes("FRAGT"));
        // "Fragt" is the item's text in the file and differs from its number only in case, so the
        // lookup must match the number exactly.
        EXPECT_FALSE(o.vareFindes("Fragt"));
        EXPECT_EQ(o.hoejesteFakturanr(), 0);
    }
}

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "common/online_standin.h"
#include "exchange/webshop_link.h"
#include "foundation/message_box.h"

namespace {

// A set that passes every check up to the sync request.
kvist::TWebshopAdgang webshopKlarAdgang(const kvist::TOnlineBibliotek& bib, const QString& mappe) {
    kvist::TWebshopAdgang a;
    // Only the address is kept, so the library must outlive the set.
    a.bib = &bib;
    a.webshop = true;
    a.mappe = mappe;
    // Lower case on purpose: the "in sync" case passes with it while "EUR" is refused, so the
    // currency check must ignore case.
    a.basisValuta = QStringLiteral("dkk");
    a.email = QStringLiteral("ejer@firma.dk");
    a.cvr = QStringLiteral("12345678");
    a.guid = QStringLiteral("{G-1}");
    a.os = QStringLiteral("6.1.0.0.0.0");
    a.version = kvist::OnlineVersionFra({4, 31, 2, 118});
    return a;
}

// Records what the hooks were asked to do, so a case can also prove that nothing was stored or
// asked.
struct WebshopLinkSpor {
    QStringList gemt; // "SE=..." and "NOGuid=..." in order
    int logins = 0, valg = 0;
};

// The hooks hold the record by reference, so it must outlive the set; the pick is copied into its
// hook.
void webshopLinkKroge(kvist::TWebshopAdgang& a, WebshopLinkSpor& spor, std::optional<int> valgt) {
    a.gemCvr = [&spor](const QString& v) { spor.gemt << QStringLiteral("SE=") + v; };
    a.gemGuid = [&spor](const QString& v) { spor.gemt << QStringLiteral("NOGuid=") + v; };
    a.vaelgFirma = [&spor, valgt](const QList<kvist::TOnlineFirma>& f) {
        ++spor.valg;
        // The pick is only reached in cases scripted with the three-company list, so another size
        // means companies were lost or added on the way.
        EXPECT_EQ(f.size(), 3);
        return valgt;
    };
    // Returning false plays a cancelled login dialog. The set is left unfilled, so the caller has
    // to give up.
    a.login = [&spor](kvist::TWebshopAdgang&) {
        ++spor.logins;
        return false;
    };
}

} // namespace

TEST(WebshopLinkTest, ReadinessRefusesAndAsksAsItShould) {
    using namespace kvist;
    test::TOnlineStandin s;
    // A library that cannot be loaded. Its case also clears the email, yet expects the library
    // message and no login, which pins the library check ahead of the login.
    const TOnlineBibliotek mangler(QStringLiteral("/ingen/mappe/libNOComm.so"));
    QTemporaryDir dir;
    const QString ind = WebshopTitel(false), ud = WebshopTitel(true);
    const struct {
        const char* navn;
        std::function<void(TWebshopAdgang&)> saet;
        const char* script;
        bool sending;
        int svar;
        bool resultat;
        const char* besked; // part of the one message shown; empty: none
        // Refers to one of the two title strings above, which therefore have to be declared before
        // the table and outlive it.
        const QString& titel;
        int logins;
    } tilfaelde[] = {
        {"option off", [](TWebshopAdgang& a) { a.webshop = false; }, "", true, IDOK, false, "", ud, 0},
        {"no library",
         [&](TWebshopAdgang& a) {
             a.bib = &mangler;
             a.email.clear();
         },
         "", true, IDOK, false, "online-biblioteket", ud, 0},
        {"currency", [](TWebshopAdgang& a) { a.basisValuta = QStringLiteral("EUR"); }, "", false, IDOK, false,
         "Stamvalutaen skal være i DKK", ind, 0},
        {"linked next year", [](TWebshopAdgang& a) { a.naesteAar = true; }, "", true, IDOK, false,
         "Integrationen mod Norvane Webshop fungerer kun i det nye regnskab.", ud, 0},
        {"no login, dialog cancelled", [](TWebshopAdgang& a) { a.email.clear(); }, "", true, IDOK, false, "",
         ud, 1},
        {"call error",
         {},
         "fail|CGetSyncStatus|401;errortext|401|Forkert password",
         false,
         IDOK,
         false,
         "Forkert password",
         ind,
         0},
        {"in sync", {}, "sync|1|KVAMBORG", true, IDOK, true, "", ud, 0},
        {"importing, not in sync",
         {},
         "sync|0|",
         false,
         IDOK,
         false,
         "For at kunne indlæse ordrer fra Norvane Webshop, skal du først uploade dine varer. Gå til "
         "\u201DFunktioner, Send varer til webshop\u201D.",
         ind,
         0},
        {"sending, linked to another program",
         {},
         "sync|0|ANDET",
         true,
         IDOK,
         false,
         "allerede koblet mod et andet økonomiprogram",
         ud,
         0},
        {"sending, unlinked, Ja",
         {},
         "sync|0|",
         true,
         IDYES,
         true,
         "Vil du aktivere integrationen mod Kvistborg?",
         ud,
         0},
        {"sending, unlinked, Nej",
         {},
         "sync|0|",
         true,
         IDNO,
         false,
         "Vil du aktivere integrationen mod Kvistborg?",
         ud,
         0},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        s.Script(QStringLiteral("reset"));
        // A semicolon separates commands: the "call error" script becomes two, the failure and its
        // error text. An empty script sends none.
        for (const QString& k : QString::fromUtf8(t.script).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            s.Script(k);
        TWebshopAdgang a = webshopKlarAdgang(*s.bib, dir.path());
        WebshopLinkSpor spor;
        webshopLinkKroge(a, spor, std::nullopt);
        // Cases written with {} hold an empty std::function, and calling that would throw.
        if (t.saet) t.saet(a);
        ScriptetSvarer svarer;
        svarer.svar(t.svar);
        EXPECT_EQ(CheckWebshopReady(a, t.sending, svarer), t.resultat);
        EXPECT_EQ(spor.logins, t.logins);
        // Holds for the Ja answer too: the readiness check itself stores neither CVR number nor
        // GUID.
        EXPECT_TRUE(spor.gemt.isEmpty());
        // An empty text means that no message may appear. The size is asserted first because the
        // lines after it index the first message.
        if (*t.besked) {
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QString::fromUtf8(t.besked)))
                << svarer.spurgt()[0].tekst.toStdString();
            EXPECT_EQ(svarer.spurgt()[0].titel, t.titel);
        } else {
            EXPECT_TRUE(svarer.spurgt().empty());
        }
        // Nothing goes to the service before the checks of the set have passed.
        const bool naaetTilTjenesten = t.resultat || QString::fromUtf8(t.script).size() > 0;
        // A case counts as having reached the service if it succeeded or has a script. "currency"
        // has neither and expects 0 requests; "importing, not in sync" fails but is scripted, so
        // it expects 1.
        EXPECT_EQ(s.Log({QStringLiteral("CGetSyncStatus_Create")}).size(), naaetTilTjenesten ? 1 : 0);
    }
}

// Runs the same request without and with a password. An empty one must leave out the call
// altogether, not send an empty text, while the company GUID is sent both times.
TEST(WebshopLinkTest, SyncRequestCarriesThePasswordOnlyWhenOneIsHeld) {
    using namespace kvist;
    test::TOnlineStandin s;
    QTemporaryDir dir;
    for (const QString& kode : {QString(), QStringLiteral("hemmelig")}) {
        s.Script(QStringLiteral("reset"));
        s.Script(QStringLiteral("sync|1|KVAMBORG"));
        TWebshopAdgang a = webshopKlarAdgang(*s.bib, dir.path());
        a.adgangskode = kode;
        ScriptetSvarer svarer;
        EXPECT_TRUE(CheckWebshopReady(a, false, svarer));
        const QStringList kald = s.Log({QStringLiteral("NOCWebServiceUserinfo_SetPassword")});
        EXPECT_EQ(kald, kode.isEmpty()
                            ? QStringList{}
                            : QStringList{QStringLiteral("NOCWebServiceUserinfo_SetPassword|h1|hemmelig|1")});
        EXPECT_TRUE(s.Log().contains(QStringLiteral("NOCF5IntegrationService_SetCompanyId|h1|{G-1}")));
    }
}

TEST(WebshopLinkTest, CompanyLinkByCvrOnlyCompanyOrPick) {
    using namespace kvist;
    test::TOnlineStandin s;
    QTemporaryDir dir;
    // Three companies in a fixed order; the pick is a zero-based index into it, so 2 gives Gamma
    // I/S and {C}.
    const char* tre =
        "company|11111111|Alfa ApS|{A};company|22222222|Beta A/S|{B};company|33333333|Gamma I/S|{C}";
    const struct {
        const char* navn;
        const char* firmaer;
        const char* cvr;
        std::optional<int> valgt;
        const char* guid;
        // The CVR number is stored only when the set had none: matching 22222222 stores just {B},
        // while a pick or a sole company stores both values, CVR number first.
        QStringList gemt;
        int valg;
        const char* besked;
    } tilfaelde[] = {
        {"one company, no CVR: linked without asking",
         "company|11111111|Alfa ApS|{A}",
         "",
         std::nullopt,
         "{A}",
         {"SE=11111111", "NOGuid={A}"},
         0,
         ""},
        {"CVR not among the only company's",
         "company|11111111|Alfa ApS|{A}",
         "99999999",
         std::nullopt,
         "",
         {},
         0,
         "Du har ikke adgang til Norvane Online med det SE-nummer du har angivet i \u201DEgenskaber for "
         "regnskab\""},
        {"CVR matched among several", tre, "22222222", std::nullopt, "{B}", {"NOGuid={B}"}, 0, ""},
        {"no CVR, several: the pick", tre, "", 2, "{C}", {"SE=33333333", "NOGuid={C}"}, 1, ""},
        {"no CVR, several: cancelled", tre, "", std::nullopt, "", {}, 1, ""},
        {"no company at all", "", "", std::nullopt, "", {}, 0, "ikke adgang til noget firma"},
        {"call error",
         "fail|CGetRelatedCustomersOrgNo|7;errortext|7|Ukendt login",
         "",
         std::nullopt,
         "",
         {},
         0,
         "Ukendt login"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        s.Script(QStringLiteral("reset"));
        for (const QString& k : QString::fromUtf8(t.firmaer).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            s.Script(k);
        TWebshopAdgang a = webshopKlarAdgang(*s.bib, dir.path());
        a.cvr = QString::fromLatin1(t.cvr);
        // Starts unlinked, so a GUID that comes back must stem from the scripted companies.
        a.guid.clear();
        WebshopLinkSpor spor;
        webshopLinkKroge(a, spor, t.valgt);
        ScriptetSvarer svarer;
        // Empty for a refusal, an error and a cancelled pick alike; only the message checks below
        // tell them apart, as a cancel shows none.
        EXPECT_EQ(LinkOnlineCompany(a, svarer), QString::fromLatin1(t.guid));
        EXPECT_EQ(spor.gemt, t.gemt);
        EXPECT_EQ(spor.valg, t.valg);
        if (*t.besked) {
            ASSERT_EQ(svarer.spurgt().size(), 1u);
            EXPECT_EQ(svarer.spurgt()[0].titel, QStringLiteral("Fejl"));
            EXPECT_TRUE(svarer.spurgt()[0].tekst.contains(QString::fromUtf8(t.besked)));
        } else {
            EXPECT_TRUE(svarer.spurgt().empty());
        }
    }
}

TEST(WebshopLinkTest, ResultLineIsFourFieldCommaText) {
    // The text holds both a comma and quotes, the characters that would split or end a field if
    // the writer did not quote it and the reader undo that.
    const kvist::TWebshopResultat r{QStringLiteral("1001"), QStringLiteral("Fejl"),
                                    QStringLiteral("Vare V-1, \"Økse\" mangler"),
                                    QStringLiteral("Opdaterer varer")};
    const kvist::TWebshopResultat tilbage = kvist::TWebshopResultat::FraKommaTekst(r.KommaTekst());
    EXPECT_EQ(tilbage.noegle, r.noegle);
    EXPECT_EQ(tilbage.infotype, r.infotype);
    EXPECT_EQ(tilbage.tekst, r.tekst);
    EXPECT_EQ(tilbage.art, r.art);
}

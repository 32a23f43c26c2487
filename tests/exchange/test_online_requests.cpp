#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "common/online_standin.h"
#include "exchange/online_requests.h"
#include "platform/online_library.h"
#include "platform/reg_ini.h"

namespace {

// Gives the header data that onlineHovedLinjer spells out again as log lines, so a value changed
// here must be changed there too. With nullopt for kode the header holds no password at all, which
// is not the same as an empty one.
kvist::TOnlineHoved onlineTestHoved(std::optional<QString> kode) {
    kvist::TOnlineHoved h;
    h.brugernavn = QStringLiteral("søren@kvist.dk");
    h.adgangskode = std::move(kode);
    h.firmaId = QStringLiteral("{6F1C-22}");
    h.os = QStringLiteral("6.1.0.0.0.0");
    // The second and third version numbers are folded into one minor number, 31 * 10 + 2 = 312,
    // which is the SetMinor line expected below; 118 goes on as the build.
    h.version = kvist::OnlineVersionFra({4, 31, 2, 118});
    return h;
}

// The header lines a request with handle h gets, password line included when given.
QStringList onlineHovedLinjer(const QString& h, const QString& kode = QString()) {
    QStringList l{QStringLiteral("NOCWebServiceUserinfo_SetUsername|%1|søren@kvist.dk").arg(h)};
    // A null kode leaves the line out, while an empty but non-null one would still expect a
    // password call.
    if (!kode.isNull()) l << QStringLiteral("NOCWebServiceUserinfo_SetPassword|%1|%2|1").arg(h, kode);
    // The order counts, since the whole log is compared as a list. KVAMBORG and dan are not set by
    // onlineTestHoved, so these lines also pin two values that come from the program itself.
    l << QStringLiteral("NOCF5IntegrationService_SetCompanyId|%1|{6F1C-22}").arg(h)
      << QStringLiteral("NOCF5IntegrationService_SetProgramId|%1|KVAMBORG").arg(h)
      << QStringLiteral("NOCF5IntegrationService_SetThreeLetterISOLanguageName|%1|dan").arg(h)
      << QStringLiteral("NOCF5IntegrationService_SetOs|%1|6.1.0.0.0.0").arg(h)
      << QStringLiteral("NOCF5IntegrationService_SetMajor|%1|4").arg(h)
      << QStringLiteral("NOCF5IntegrationService_SetMinor|%1|312").arg(h)
      << QStringLiteral("NOCF5IntegrationService_SetBuild|%1|118").arg(h);
    return l;
}

} // namespace

TEST(OnlineLibraryTest, LoadsOnlyAWholeLibraryByAbsolutePath) {
    // The third row is a bare file name, which the system loader would look up in its own search
    // path; it has to be refused as not found. The last row is a library that exists but lacks one
    // function, and the error must name that function.
    const struct {
        QString fil;
        bool klar;
        // Part of the error text expected; it is not looked at when the library is ready.
        const char* iFejl;
    } tilfaelde[] = {
        {QString::fromLocal8Bit(KVIST_ONLINE_STANDIN), true, ""},
        {QStringLiteral("/ingen/mappe/libNOComm.so"), false, "ikke findes"},
        {QStringLiteral("libNOComm.so"), false, "ikke findes"},
        {QString::fromLocal8Bit(KVIST_ONLINE_STANDIN_MANGLER), false,
         "mangler funktionen CDeleteArticle_SetArticleId"},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.fil.toStdString());
        const kvist::TOnlineBibliotek bib(t.fil);
        EXPECT_EQ(bib.Klar(), t.klar);
        if (t.klar) {
            EXPECT_TRUE(bib.Fejl().isEmpty());
            // Ready means that each listed name resolves, so no request can meet a missing
            // function later on.
            for (const QByteArray& navn : kvist::TOnlineBibliotek::Funktionsnavne())
                EXPECT_NE(bib.Funktion<void (*)()>(navn.constData()), nullptr) << navn.constData();
        } else {
            EXPECT_TRUE(bib.Fejl().contains(QString::fromUtf8(t.iFejl))) << bib.Fejl().toStdString();
            EXPECT_TRUE(bib.Fejl().contains(QStringLiteral("Intet er ændret.")));
            // The error for the incomplete library names another function than this one, yet the
            // lookup must give null here too: a library that is refused gives out no functions.
            EXPECT_EQ(bib.Funktion<void (*)()>("NOCWebServiceBase_Call"), nullptr);
            // A request cannot be made on a library that is not ready, so callers have to ask
            // Klar() first; the constructor throws instead of leaving an object without a handle.
            EXPECT_THROW(kvist::TGetSyncStatus s(bib), std::logic_error);
        }
    }
}

TEST(OnlineLibraryTest, PathFromTheSettingOrTheProgramFolder) {
    QTemporaryDir dir;
    kvist::TRegIni ini(dir.filePath(QStringLiteral("t.ini")));
    // The rows share one ini file and a written setting stays in it, so the row with nullptr,
    // where nothing has been written yet, must come first.
    const struct {
        const char* indstilling;
        const char* sti;
    } tilfaelde[] = {
        {nullptr, "/opt/kvist/libNOComm.so"},
        {"", "/opt/kvist/libNOComm.so"},
        {"/usr/lib/norvane/", "/usr/lib/norvane/libNOComm.so"},
        {"lib", "/opt/kvist/libNOComm.so"}, // never relative to the working folder
        {"./", "/opt/kvist/libNOComm.so"},
    };
    for (const auto& t : tilfaelde) {
        if (t.indstilling)
            ini.writeString(QStringLiteral("Start"), QString::fromLatin1(kvist::OnlineBibliotekIndstilling),
                            QString::fromLatin1(t.indstilling));
        // Both the program folder and the absolute setting end in a slash here, and the path must
        // still have just one before the file name.
        EXPECT_EQ(kvist::OnlineBibliotekSti(ini, QStringLiteral("/opt/kvist/")), QString::fromLatin1(t.sti))
            << (t.indstilling ? t.indstilling : "(none)");
    }
}

TEST(OnlineRequestsTest, VersionAndSystemText) {
    const kvist::TOnlineVersion v = kvist::OnlineVersionFra({4, 31, 2, 118});
    EXPECT_EQ(v.major, 4);
    EXPECT_EQ(v.minor, 312);
    EXPECT_EQ(v.build, 118);
    // The largest parts give 65535 * 10 + 65535 = 720885, which does not fit in 16 bits, so the
    // minor number must be held in a wider type.
    EXPECT_EQ(kvist::OnlineVersionFra({65535, 65535, 65535, 7}).minor, 720885);

    // The result has six parts whatever the release text holds: what follows the dash is dropped,
    // missing parts become 0, and a text without a leading number gives zeros throughout.
    const struct {
        const char* udgivelse;
        const char* os;
    } tilfaelde[] = {{"6.1.0-18-amd64", "6.1.0.0.0.0"},
                     {"5.10", "5.10.0.0.0.0"},
                     {"", "0.0.0.0.0.0"},
                     {"linux", "0.0.0.0.0.0"}};
    for (const auto& t : tilfaelde)
        EXPECT_EQ(kvist::OsVersionTextFra(QString::fromLatin1(t.udgivelse)), QString::fromLatin1(t.os));
    // The release of the machine running the test is not known, so only the shape is checked: five
    // dots, that is six parts.
    EXPECT_TRUE(kvist::OsVersionText().count(QLatin1Char('.')) == 5);
}

TEST(OnlineRequestsTest, EachRequestCallsTheLibraryInOrder) {
    using namespace kvist;
    test::TOnlineStandin s;
    ASSERT_TRUE(s.bib->Klar()) << s.bib->Fejl().toStdString();
    const TOnlineBibliotek& bib = *s.bib;
    s.Script(QStringLiteral("company|12345678|Ærø ApS|{G-1}"));
    s.Script(QStringLiteral("order|1001|str|17|Jens"));
    s.Script(QStringLiteral("line|1001|0|47|V-1"));

    const struct {
        const char* navn;
        std::function<void()> koer;
        QStringList forventet;
    } tilfaelde[] = {
        {"sync status with a typed password",
         [&] {
             // The request lives inside the lambda, so its destructor has logged the Destroy line
             // before the loop reads the log.
             TGetSyncStatus r(bib);
             r.FyldHoved(onlineTestHoved(QStringLiteral("hemmeligø")));
             EXPECT_EQ(r.Call(), 0);
             // No sync status is scripted, so this and the program id show what an unset answer
             // becomes: false and an empty text.
             EXPECT_FALSE(r.GetInSyncWithApplicationInRequest());
             EXPECT_EQ(r.GetProgramId(), QString());
         },
         QStringList{QStringLiteral("CGetSyncStatus_Create|h1")} + onlineHovedLinjer("h1", "hemmeligø") +
             QStringList{"NOCWebServiceBase_Call|h1", "CGetSyncStatus_GetInSyncWithApplicationInRequest|h1",
                         "CGetSyncStatus_GetProgramId|h1", "CGetSyncStatus_Destroy|h1"}},
        {"sync status without a password goes without the password call",
         [&] {
             TGetSyncStatus r(bib);
             r.FyldHoved(onlineTestHoved(std::nullopt));
             r.Call();
         },
         QStringList{QStringLiteral("CGetSyncStatus_Create|h1")} + onlineHovedLinjer("h1") +
             QStringList{"NOCWebServiceBase_Call|h1", "CGetSyncStatus_Destroy|h1"}},
        {"companies of a login: user name and password only",
         [&] {
             TGetRelatedCustomersOrgNo r(bib);
             // The header is filled completely, but this request passes on only the user name and
             // password; a company id or version line in the log would fail the case.
             r.FyldHoved(onlineTestHoved(QStringLiteral("k")));
             EXPECT_EQ(r.Call(), 0);
             // A failed ASSERT leaves only the lambda, not the test; it keeps the reads of item 0
             // below from running when there is no item.
             ASSERT_EQ(r.GetNumberOfCustomerResponseItems(), 1);
             EXPECT_EQ(r.CustomerOrgNo(0), QStringLiteral("12345678"));
             EXPECT_EQ(r.CustomerName(0), QStringLiteral("Ærø ApS"));
             EXPECT_EQ(r.CustomerGuid(0), QStringLiteral("{G-1}"));
         },
         {"CGetRelatedCustomersOrgNo_Create|h1", "NOCWebServiceUserinfo_SetUsername|h1|søren@kvist.dk",
          "NOCWebServiceUserinfo_SetPassword|h1|k|1", "NOCWebServiceBase_Call|h1",
          "CGetRelatedCustomersOrgNo_GetNumberOfCustomerResponseItems|h1",
          "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerOrgNo|h1|0",
          "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerName|h1|0",
          "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerGuid|h1|0",
          "CGetRelatedCustomersOrgNo_Destroy|h1"}},
        {"order status: no password even when one is held",
         [&] {
             TGetOrderStatus r(bib);
             // A password is given on purpose: the expected header lines have none, so the request
             // itself must hold it back.
             r.FyldHoved(onlineTestHoved(QStringLiteral("k")));
             r.SetLastOrderNo(1000);
             r.Call();
             EXPECT_EQ(r.GetOrderCount(), 1);
         },
         QStringList{QStringLiteral("CGetOrderStatus_Create|h1")} + onlineHovedLinjer("h1") +
             QStringList{"CGetOrderStatus_SetLastOrderNo|h1|1000", "NOCWebServiceBase_Call|h1",
                         "CGetOrderStatus_GetOrderCount|h1", "CGetOrderStatus_Destroy|h1"}},
        {"one order with a line",
         [&] {
             TGetOrder r(bib);
             r.FyldHoved(onlineTestHoved(std::nullopt));
             // Without the exact flag the call finds the order after the number given, so 1000
             // brings the scripted order 1001.
             r.SetOrderNoExact(false);
             r.SetLastOrderNo(1000);
             EXPECT_EQ(r.Call(), 0);
             EXPECT_EQ(r.GetInt(OrdreFelt::OrdreNr), 1001);
             EXPECT_EQ(r.GetStr(OrdreFelt::Fornavn), QStringLiteral("Jens"));
             EXPECT_FALSE(r.GetBool(OrdreFelt::PriserInklMoms));
             EXPECT_EQ(r.GetIndexStr(OrdrelinjeFelt::Varenr, 0), QStringLiteral("V-1"));
             // The same request is used for a second call and the header is not sent again. With
             // the exact flag 1002 must match an order itself, and as none is scripted the call
             // answers that there is no order.
             r.SetOrderNoExact(true);
             r.SetLastOrderNo(1002);
             EXPECT_EQ(r.Call(), OnlineFejlIngenOrdre);
         },
         QStringList{QStringLiteral("CGetOrder_Create|h1")} + onlineHovedLinjer("h1") +
             QStringList{"CGetOrder_SetOrderNoExact|h1|0", "CGetOrder_SetLastOrderNo|h1|1000",
                         "NOCWebServiceBase_Call|h1", "CGetOrder_GetInt|h1|1", "CGetOrder_GetStr|h1|17",
                         "CGetOrder_GetBool|h1|45", "CGetOrder_GetIndexStr|h1|47|0",
                         "CGetOrder_SetOrderNoExact|h1|1", "CGetOrder_SetLastOrderNo|h1|1002",
                         "NOCWebServiceBase_Call|h1", "CGetOrder_Destroy|h1"}},
        {"an article",
         [&] {
             TUpdateArticle r(bib);
             r.FyldHoved(onlineTestHoved(QStringLiteral("k")));
             r.SetArticleId(QStringLiteral("V-1"));
             r.SetArticleNo(QStringLiteral("V-1"));
             r.AddArticleName(QStringLiteral("dan"), QStringLiteral("Økse"));
             r.SetVatId(QStringLiteral("U25"));
             // Prices, quantity and weight cross as text with a decimal point, unchanged, while
             // the stock flag reaches the library as 1.
             r.SetNetPrice(QStringLiteral("100.5"));
             r.SetGrossPrice(QStringLiteral("125.63"));
             r.SetStockHolding(true);
             r.SetStockQuantity(QStringLiteral("3"));
             r.SetWeight(QStringLiteral("0.25"));
             r.SetUnitCode(QStringLiteral("stk"));
             r.Call();
         },
         QStringList{QStringLiteral("CUpdateArticle_Create|h1")} + onlineHovedLinjer("h1") +
             QStringList{"CUpdateArticle_SetArticleId|h1|V-1", "CUpdateArticle_SetArticleNo|h1|V-1",
                         "CUpdateArticle_AddArticleName|h1|dan|Økse", "CUpdateArticle_SetVatId|h1|U25",
                         "CUpdateArticle_SetNetPrice|h1|100.5", "CUpdateArticle_SetGrossPrice|h1|125.63",
                         "CUpdateArticle_SetStockHolding|h1|1", "CUpdateArticle_SetStockQuantity|h1|3",
                         "CUpdateArticle_SetWeight|h1|0.25", "CUpdateArticle_SetUnitCode|h1|stk",
                         "NOCWebServiceBase_Call|h1", "CUpdateArticle_Destroy|h1"}},
        {"a deleted article",
         [&] {
             TDeleteArticle r(bib);
             r.FyldHoved(onlineTestHoved(std::nullopt));
             r.SetArticleId(QStringLiteral("V-9"));
             r.Call();
         },
         QStringList{QStringLiteral("CDeleteArticle_Create|h1")} + onlineHovedLinjer("h1") +
             QStringList{"CDeleteArticle_SetArticleId|h1|V-9", "NOCWebServiceBase_Call|h1",
                         "CDeleteArticle_Destroy|h1"}},
        {"core data",
         [&] {
             TUpdateCoreData r(bib);
             r.FyldHoved(onlineTestHoved(std::nullopt));
             r.SetCurrencyCode(QStringLiteral("DKK"));
             r.AddPaymentTerm(QStringLiteral("1"), QStringLiteral("Netto 8 dage"));
             r.AddDeliveryMethod(QStringLiteral("2"), QStringLiteral("Afhentning"));
             r.AddVatCode(QStringLiteral("U25"), QStringLiteral("25"), QStringLiteral("Salgsmoms"));
             r.Call();
         },
         QStringList{QStringLiteral("CUpdateCoreData_Create|h1")} + onlineHovedLinjer("h1") +
             QStringList{"CUpdateCoreData_SetCurrencyCode|h1|DKK",
                         "CUpdateCoreData_AddPaymentTerm|h1|1|Netto 8 dage",
                         "CUpdateCoreData_AddDeliveryMethod|h1|2|Afhentning",
                         "CUpdateCoreData_AddVatCode|h1|U25|25|Salgsmoms", "NOCWebServiceBase_Call|h1",
                         "CUpdateCoreData_Destroy|h1"}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        // Clears what the case before left behind, its log included, and the scripted data with
        // it, which is why the company, order and line are scripted anew each time. Every case
        // expects its handle to be h1.
        s.Script(QStringLiteral("reset"));
        s.Script(QStringLiteral("company|12345678|Ærø ApS|{G-1}"));
        s.Script(QStringLiteral("order|1001|str|17|Jens"));
        s.Script(QStringLiteral("line|1001|0|47|V-1"));
        t.koer();
        // Comparing whole lists catches a missing, extra or swapped call, not only a wrong
        // argument.
        EXPECT_EQ(s.Log(), t.forventet);
    }
}

TEST(OnlineRequestsTest, ErrorCodeGivesTheLibrarysDanishTextAndSetAnswersCount) {
    kvist::test::TOnlineStandin s;
    s.Script(QStringLiteral("fail|CUpdateCoreData|913"));
    s.Script(QStringLiteral("errortext|913|Betalingsbetingelsen findes allerede i Norvane Webshop"));
    // Declared after s and so destroyed before it, while the library its destructor calls is still
    // loaded.
    kvist::TUpdateCoreData r(*s.bib);
    EXPECT_TRUE(r.SetCurrencyCode(QStringLiteral("DKK")));
    EXPECT_EQ(r.Call(), kvist::OnlineFejlStamdata1);
    EXPECT_EQ(r.ErrorText(913), QStringLiteral("Betalingsbetingelsen findes allerede i Norvane Webshop"));
    // The text is fetched from the library by code, with 1030 as the second argument, and is not
    // kept in the program.
    EXPECT_TRUE(s.Log().contains(QStringLiteral("NOCWebServiceBase_GetErrorText|913|1030")));
    EXPECT_EQ(r.Call(), 0); // the scripted failure was for one call only
    s.Script(QStringLiteral("setanswer|0"));
    EXPECT_FALSE(r.SetCurrencyCode(QStringLiteral("DKK")));
    // An answer of 2 counts as failure just like 0, so a setter that merely tested for non-zero
    // would fail here.
    s.Script(QStringLiteral("setanswer|2"));
    EXPECT_FALSE(r.SetCurrencyCode(QStringLiteral("DKK")));
}

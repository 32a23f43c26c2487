/*
 * Loads a shared library at run time, looks up a fixed table of functions in it, and works out
 * where the library lies and which system version to report. Loading is all or nothing: the
 * constructor ends either with the handle and every address stored, or with a message in m_fejl
 * and no addresses. OnlineBibliotek ties the parts together, finding the path through
 * OnlineBibliotekSti and keeping one loaded object for the whole process. The version functions
 * stand apart and read the kernel's release text.
 */
#include "platform/online_library.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <dlfcn.h>
#include <mutex>
#include <sys/utsname.h>

#include "platform/reg_ini.h"

namespace kvist {

namespace {

// The constructor demands every name in this table, so a name added here shuts out any library
// that does not export it. Where several are missing, the order decides which one the message
// names: the first.
const char* const kOnlineLibFunctions[] = {
    "NOCWebServiceBase_Call",
    "NOCWebServiceBase_GetErrorText",
    "NOCWebServiceUserinfo_SetUsername",
    "NOCWebServiceUserinfo_SetPassword",
    "NOCF5IntegrationService_SetCompanyId",
    "NOCF5IntegrationService_SetProgramId",
    "NOCF5IntegrationService_SetThreeLetterISOLanguageName",
    "NOCF5IntegrationService_SetOs",
    "NOCF5IntegrationService_SetMajor",
    "NOCF5IntegrationService_SetMinor",
    "NOCF5IntegrationService_SetBuild",
    "CGetRelatedCustomersOrgNo_Create",
    "CGetRelatedCustomersOrgNo_Destroy",
    "CGetRelatedCustomersOrgNo_GetNumberOfCustomerResponseItems",
    "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerOrgNo",
    "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerName",
    "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerGuid",
    "CGetSyncStatus_Create",
    "CGetSyncStatus_Destroy",
    "CGetSyncStatus_GetInSyncWithApplicationInRequest",
    "CGetSyncStatus_GetProgramId",
    "CGetOrderStatus_Create",
    "CGetOrderStatus_Destroy",
    "CGetOrderStatus_SetLastOrderNo",
    "CGetOrderStatus_GetOrderCount",
    "CGetOrder_Create",
    "CGetOrder_Destroy",
    "CGetOrder_SetLastOrderNo",
    "CGetOrder_SetOrderNoExact",
    "CGetOrder_GetInt",
    "CGetOrder_GetStr",
    "CGetOrder_GetBool",
    "CGetOrder_GetIndexStr",
    "CUpdateArticle_Create",
    "CUpdateArticle_Destroy",
    "CUpdateArticle_SetArticleId",
    "CUpdateArticle_SetArticleNo",
    "CUpdateArticle_AddArticleName",
    "CUpdateArticle_SetVatId",
    "CUpdateArticle_SetNetPrice",
    "CUpdateArticle_SetGrossPrice",
    "CUpdateArticle_SetStockHolding",
    "CUpdateArticle_SetStockQuantity",
    "CUpdateArticle_SetWeight",
    "CUpdateArticle_SetUnitCode",
    "CDeleteArticle_Create",
    "CDeleteArticle_Destroy",
    "CDeleteArticle_SetArticleId",
    "CUpdateCoreData_Create",
    "CUpdateCoreData_Destroy",
    "CUpdateCoreData_SetCurrencyCode",
    "CUpdateCoreData_AddPaymentTerm",
    "CUpdateCoreData_AddDeliveryMethod",
    "CUpdateCoreData_AddVatCode",
};

QString onlineLibIngenting() {
    return QStringLiteral("Intet er ændret.");
}

} // namespace

const QList<QByteArray>& TOnlineBibliotek::Funktionsnavne() {
    // Filled at the first call and kept until the program ends, so later calls give a reference to
    // the same list.
    static const QList<QByteArray> navne = [] {
        QList<QByteArray> l;
        for (const char* n : kOnlineLibFunctions)
            l << QByteArray(n);
        return l;
    }();
    return navne;
}

TOnlineBibliotek::TOnlineBibliotek(const QString& fil) : m_fil(fil) {
    const QString forklaring = QStringLiteral(
        "Online-biblioteket følger ikke med Kvistborg. Uden det kan Kvistborg ikke forbinde til "
        "Norvane Online og Norvane Webshop.");
    const QFileInfo fi(fil);
    if (!fi.isAbsolute() || !fi.isFile()) {
        // The three texts go in with one call to arg, which replaces the markers in a single pass:
        // a path that itself contains "%2" is shown as it stands. Chained calls would fill that
        // marker too.
        m_fejl =
            QStringLiteral(
                "Norvane Online kan ikke bruges, fordi online-biblioteket \"%1\" ikke findes.\r\n\r\n%2 %3")
                .arg(QDir::toNativeSeparators(fil), forklaring, onlineLibIngenting());
        return;
    }
    // An absolute path: the loader looks nowhere else.
    void* h = dlopen(QFile::encodeName(fi.absoluteFilePath()).constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW has the library's own references resolved at once, so one that lacks something it
    // depends on ends here and not in a later call.
    if (!h) {
        m_fejl = QStringLiteral("Norvane Online kan ikke bruges, fordi online-biblioteket \"%1\" ikke kan "
                                "indlæses.\r\n\r\n%2 %3")
                     .arg(QDir::toNativeSeparators(fil), forklaring, onlineLibIngenting());
        return;
    }
    for (const QByteArray& navn : Funktionsnavne()) {
        void* f = dlsym(h, navn.constData());
        if (!f) {
            m_fejl = QStringLiteral(
                         "Norvane Online kan ikke bruges, fordi online-biblioteket \"%1\" mangler funktionen "
                         "%2. Det er måske en forkert version af biblioteket. %3")
                         .arg(QDir::toNativeSeparators(fil), QString::fromLatin1(navn), onlineLibIngenting());
            // The addresses found so far point into the library and must go before it is closed.
            m_funktioner.clear();
            dlclose(h);
            return;
        }
        m_funktioner.insert(navn, f);
    }
    // Stored last, once every name is found: the failing paths close the library themselves, and
    // the destructor must not close it a second time.
    m_haandtag = h;
}

TOnlineBibliotek::~TOnlineBibliotek() {
    if (m_haandtag) dlclose(m_haandtag);
}

QString OnlineBibliotekSti(const TRegIni& regIni, const QString& programMappe) {
    const QString mappe = regIni.readString(QStringLiteral("Start"),
                                            QString::fromLatin1(OnlineBibliotekIndstilling), QString());
    // A relative folder in the setting is passed over just like an empty one, since it would
    // depend on the working directory. With "/opt/a" stored the library is looked for there, with
    // "a" in programMappe.
    const QString grund = (!mappe.isEmpty() && QDir::isAbsolutePath(mappe)) ? mappe : programMappe;
    return QDir::cleanPath(QDir(grund).absoluteFilePath(QString::fromLatin1(OnlineBibliotekFilnavn)));
}

// The arguments count at the first call only; later calls give back the same object whatever they
// pass. A failed load is kept as well, so a changed setting or a library put in place afterwards
// takes effect at the next start of the program.
const TOnlineBibliotek& OnlineBibliotek(const TRegIni& regIni, const QString& programMappe) {
    static std::unique_ptr<TOnlineBibliotek> bib;
    static std::once_flag en;
    std::call_once(
        en, [&] { bib = std::make_unique<TOnlineBibliotek>(OnlineBibliotekSti(regIni, programMappe)); });
    return *bib;
}

// Takes up to three leading numbers and ignores what follows: "6.8.0-45-generic" gives
// "6.8.0.0.0.0", and "6.8" gives the same. A text that does not begin with a digit gives six
// zeros.
QString OsVersionTextFra(const QString& udgivelse) {
    // The kernel's version numbers stand for the system's major, minor and build; there is no
    // platform id or service pack here, so those are 0.
    static const QRegularExpression kOsVersionRe(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = kOsVersionRe.match(udgivelse);
    if (!m.hasMatch()) return QStringLiteral("0.0.0.0.0.0");
    // A part that is absent is captured as an empty text, and one too large for an int fails to
    // convert; both become 0.
    auto tal = [&](int i) {
        bool ok = false;
        const int v = m.captured(i).toInt(&ok);
        return ok ? v : 0;
    };
    return QStringLiteral("%1.%2.%3.%4.%5.%6").arg(tal(1)).arg(tal(2)).arg(tal(3)).arg(0).arg(0).arg(0);
}

QString OsVersionText() {
    struct utsname u {};
    if (uname(&u) != 0) return QStringLiteral("0.0.0.0.0.0");
    return OsVersionTextFra(QString::fromLocal8Bit(u.release));
}

} // namespace kvist

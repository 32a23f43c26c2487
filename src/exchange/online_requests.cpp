/*
 * Wraps the function table of the online library, so that each request type becomes an object with
 * typed setters and getters. A request goes through fixed stages: the constructor makes a handle,
 * FyldHoved writes the login and header data, the type's own setters add arguments, Call sends it,
 * and the getters read the answer from the same handle until the destructor releases it. Functions
 * are looked up by name through m_bib at each use, and the protected helpers convert texts,
 * integers and truth values on the way. The template argument of each lookup must match the
 * signature of the named function, since the compiler cannot check it.
 */
#include "exchange/online_requests.h"

#include <QCoreApplication>
#include <stdexcept>

#include "foundation/codepage.h"
#include "foundation/file_version.h"
#include "platform/online_library.h"

namespace kvist {

namespace {

using OnlCreateFn = void* (*)();
using OnlDestroyFn = void (*)(void*);
using OnlCallFn = qint32 (*)(void*);
using OnlErrorTextFn = const char* (*)(qint32, qint32);
using OnlSetTextFn = quint8 (*)(void*, const char*);
using OnlSetTwoFn = quint8 (*)(void*, const char*, const char*);
using OnlSetThreeFn = quint8 (*)(void*, const char*, const char*, const char*);
using OnlSetPasswordFn = quint8 (*)(void*, const char*, quint8);
using OnlSetIntFn = quint8 (*)(void*, qint32);
using OnlSetBoolFn = quint8 (*)(void*, quint8);
using OnlGetTextFn = const char* (*)(void*);
using OnlGetTextAtFn = const char* (*)(void*, qint32);
using OnlGetTextAt2Fn = const char* (*)(void*, qint32, qint32);
using OnlGetIntFn = qint32 (*)(void*);
using OnlGetIntAtFn = qint32 (*)(void*, qint32);
using OnlGetBoolFn = quint8 (*)(void*);
using OnlGetBoolAtFn = quint8 (*)(void*, qint32);

// QByteArray(s) copies up to the terminating zero, so the result doesn't depend on how long the
// library keeps its buffer. A null pointer becomes a null QString, for which isEmpty() is true as
// well.
QString onlineTextFrom(const char* s) {
    return s ? fromAnsi(QByteArray(s)) : QString();
}

} // namespace

TOnlineVersion OnlineVersionFra(const std::array<quint16, 4>& dele) {
    return TOnlineVersion{int(dele[0]), int(dele[1]) * 10 + int(dele[2]), int(dele[3])};
}

// Reads the four version words from the running executable and folds them with OnlineVersionFra,
// so the header carries the version stamped on the file.
TOnlineVersion OnlineProgramVersion() {
    std::array<quint16, 4> dele{};
    GetFileVersionWords(QCoreApplication::applicationFilePath(), dele);
    return OnlineVersionFra(dele);
}

// ---- TNOCWebServiceBase ---------------------------------------------------------------------------

TNOCWebServiceBase::TNOCWebServiceBase(const TOnlineBibliotek& bib, const char* prefix) : m_bib(bib) {
    // Must come before any lookup. When it throws, no handle exists yet, and C++ doesn't run the
    // destructor of an object whose constructor failed, so nothing is released by mistake.
    if (!bib.Klar()) throw std::logic_error("online request over a library that is not loaded");
    const QByteArray p(prefix);
    // Kept as a member because the base destructor runs when the derived part is already gone and
    // can't ask it for its prefix. "CGetOrder" gives "CGetOrder_Create" here and
    // "CGetOrder_Destroy" later.
    m_destroy = p + "_Destroy";
    m_haandtag = bib.Funktion<OnlCreateFn>((p + "_Create").constData())();
}

// Looks the function up through m_bib, which is only a reference: the library object must outlive
// every request made over it.
TNOCWebServiceBase::~TNOCWebServiceBase() {
    m_bib.Funktion<OnlDestroyFn>(m_destroy.constData())(m_haandtag);
}

// One function serves all request types, so it takes only the handle. Arguments set after this
// point are not part of the request just sent.
int TNOCWebServiceBase::Call() {
    return m_bib.Funktion<OnlCallFn>("NOCWebServiceBase_Call")(m_haandtag);
}

// Takes the code alone and no handle, so the text doesn't depend on the state of this request.
QString TNOCWebServiceBase::ErrorText(int kode) const {
    return onlineTextFrom(
        m_bib.Funktion<OnlErrorTextFn>("NOCWebServiceBase_GetErrorText")(kode, OnlineSprogDansk));
}

// The converted text is a temporary that lives until the whole expression ends, which keeps the
// pointer valid throughout the library call. The same holds for the other helpers that pass texts.
bool TNOCWebServiceBase::saetTekst(const char* funktion, const QString& tekst) {
    return m_bib.Funktion<OnlSetTextFn>(funktion)(m_haandtag, toAnsi(tekst).constData()) == 1;
}

bool TNOCWebServiceBase::saetTo(const char* funktion, const QString& a, const QString& b) {
    return m_bib.Funktion<OnlSetTwoFn>(funktion)(m_haandtag, toAnsi(a).constData(), toAnsi(b).constData()) ==
           1;
}

// For numeric arguments; the library takes exactly 32 bits, hence the explicit qint32.
bool TNOCWebServiceBase::saetTal(const char* funktion, int tal) {
    return m_bib.Funktion<OnlSetIntFn>(funktion)(m_haandtag, qint32(tal)) == 1;
}

// Truth values cross the border as one byte, 1 or 0, and not as a C++ bool.
bool TNOCWebServiceBase::saetSand(const char* funktion, bool v) {
    return m_bib.Funktion<OnlSetBoolFn>(funktion)(m_haandtag, v ? 1 : 0) == 1;
}

QString TNOCWebServiceBase::hentTekst(const char* funktion) const {
    return onlineTextFrom(m_bib.Funktion<OnlGetTextFn>(funktion)(m_haandtag));
}

// The meaning of arg depends on the function named: an item index for the customer list, a field
// number for an order.
QString TNOCWebServiceBase::hentTekst(const char* funktion, int arg) const {
    return onlineTextFrom(m_bib.Funktion<OnlGetTextAtFn>(funktion)(m_haandtag, qint32(arg)));
}

int TNOCWebServiceBase::hentTal(const char* funktion) const {
    return m_bib.Funktion<OnlGetIntFn>(funktion)(m_haandtag);
}

// Only the answer 1 counts as true; any other byte gives false.
bool TNOCWebServiceBase::hentSand(const char* funktion) const {
    return m_bib.Funktion<OnlGetBoolFn>(funktion)(m_haandtag) == 1;
}

// ---- user info and the integration header ---------------------------------------------------------

bool TNOCWebServiceUserinfo::SetUsername(const QString& email) {
    return saetTekst("NOCWebServiceUserinfo_SetUsername", email);
}

// Calls the library directly because the extra flag byte fits none of the shared helpers.
bool TNOCWebServiceUserinfo::SetPassword(const QString& kode) {
    return m_bib.Funktion<OnlSetPasswordFn>("NOCWebServiceUserinfo_SetPassword")(
               m_haandtag, toAnsi(kode).constData(), 1) == 1;
}

// This and the next six setters use the function names of the integration class and not of the
// request type, so one set of functions serves every derived request.
bool TNOCF5IntegrationService::SetCompanyId(const QString& guid) {
    return saetTekst("NOCF5IntegrationService_SetCompanyId", guid);
}
bool TNOCF5IntegrationService::SetProgramId(const QString& id) {
    return saetTekst("NOCF5IntegrationService_SetProgramId", id);
}
bool TNOCF5IntegrationService::SetThreeLetterISOLanguageName(const QString& sprog) {
    return saetTekst("NOCF5IntegrationService_SetThreeLetterISOLanguageName", sprog);
}
bool TNOCF5IntegrationService::SetOs(const QString& os) {
    return saetTekst("NOCF5IntegrationService_SetOs", os);
}
bool TNOCF5IntegrationService::SetMajor(int v) {
    return saetTal("NOCF5IntegrationService_SetMajor", v);
}
bool TNOCF5IntegrationService::SetMinor(int v) {
    return saetTal("NOCF5IntegrationService_SetMinor", v);
}
bool TNOCF5IntegrationService::SetBuild(int v) {
    return saetTal("NOCF5IntegrationService_SetBuild", v);
}

// Asks medAdgangskode virtually, so the derived type decides whether the password goes along:
// TGetSyncStatus answers true, while TGetOrder keeps the default false and sends none even when
// one is held.
void TNOCF5IntegrationService::FyldHoved(const TOnlineHoved& hoved) {
    SetUsername(hoved.brugernavn);
    // Tests that a password is held, not that it has content: an optional holding an empty text is
    // still passed on.
    if (medAdgangskode() && hoved.adgangskode) SetPassword(*hoved.adgangskode);
    SetCompanyId(hoved.firmaId);
    SetProgramId(QString::fromLatin1(OnlineProgramId));
    SetThreeLetterISOLanguageName(QStringLiteral("dan"));
    SetOs(hoved.os);
    SetMajor(hoved.version.major);
    SetMinor(hoved.version.minor);
    SetBuild(hoved.version.build);
}

// ---- the request types ------------------------------------------------------------------------------

TGetRelatedCustomersOrgNo::TGetRelatedCustomersOrgNo(const TOnlineBibliotek& bib)
    : TNOCWebServiceUserinfo(bib, "CGetRelatedCustomersOrgNo") {}

// This type derives from the user info class directly, so it has no company, program or version
// setters and needs no medAdgangskode: a held password is always passed.
void TGetRelatedCustomersOrgNo::FyldHoved(const TOnlineHoved& hoved) {
    SetUsername(hoved.brugernavn);
    if (hoved.adgangskode) SetPassword(*hoved.adgangskode);
}

// The three getters below hand their index to the library as it stands, so the caller must keep it
// within this count.
int TGetRelatedCustomersOrgNo::GetNumberOfCustomerResponseItems() const {
    return hentTal("CGetRelatedCustomersOrgNo_GetNumberOfCustomerResponseItems");
}
QString TGetRelatedCustomersOrgNo::CustomerOrgNo(int i) const {
    return hentTekst("CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerOrgNo", i);
}
QString TGetRelatedCustomersOrgNo::CustomerName(int i) const {
    return hentTekst("CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerName", i);
}
QString TGetRelatedCustomersOrgNo::CustomerGuid(int i) const {
    return hentTekst("CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerGuid", i);
}

// Uses the integration header, with the password included through the medAdgangskode override.
TGetSyncStatus::TGetSyncStatus(const TOnlineBibliotek& bib)
    : TNOCF5IntegrationService(bib, "CGetSyncStatus") {}
bool TGetSyncStatus::GetInSyncWithApplicationInRequest() const {
    return hentSand("CGetSyncStatus_GetInSyncWithApplicationInRequest");
}
QString TGetSyncStatus::GetProgramId() const {
    return hentTekst("CGetSyncStatus_GetProgramId");
}

TGetOrderStatus::TGetOrderStatus(const TOnlineBibliotek& bib)
    : TNOCF5IntegrationService(bib, "CGetOrderStatus") {}
bool TGetOrderStatus::SetLastOrderNo(int nr) {
    return saetTal("CGetOrderStatus_SetLastOrderNo", nr);
}
int TGetOrderStatus::GetOrderCount() const {
    return hentTal("CGetOrderStatus_GetOrderCount");
}

TGetOrder::TGetOrder(const TOnlineBibliotek& bib) : TNOCF5IntegrationService(bib, "CGetOrder") {}
bool TGetOrder::SetLastOrderNo(int nr) {
    return saetTal("CGetOrder_SetLastOrderNo", nr);
}
// Decides how the number from SetLastOrderNo is read, so both belong before Call. With 1041, true
// asks for order 1041 itself and false for the first one after it.
bool TGetOrder::SetOrderNoExact(bool eksakt) {
    return saetSand("CGetOrder_SetOrderNoExact", eksakt);
}
// Looks the function up itself, as hentTal takes no argument. The field is one of the OrdreFelt
// numbers, such as AntalLinjer (3).
int TGetOrder::GetInt(int felt) const {
    return m_bib.Funktion<OnlGetIntAtFn>("CGetOrder_GetInt")(m_haandtag, qint32(felt));
}
QString TGetOrder::GetStr(int felt) const {
    return hentTekst("CGetOrder_GetStr", felt);
}
// For the yes/no fields, such as BetaltMedKort (44); as in hentSand, only 1 is true.
bool TGetOrder::GetBool(int felt) const {
    return m_bib.Funktion<OnlGetBoolAtFn>("CGetOrder_GetBool")(m_haandtag, qint32(felt)) == 1;
}
// Field first, then line. Both are plain integers, so swapped arguments would compile unnoticed.
// The field comes from OrdrelinjeFelt, for instance Antal (50).
QString TGetOrder::GetIndexStr(int felt, int linje) const {
    return onlineTextFrom(
        m_bib.Funktion<OnlGetTextAt2Fn>("CGetOrder_GetIndexStr")(m_haandtag, qint32(felt), qint32(linje)));
}

TUpdateArticle::TUpdateArticle(const TOnlineBibliotek& bib)
    : TNOCF5IntegrationService(bib, "CUpdateArticle") {}
bool TUpdateArticle::SetArticleId(const QString& id) {
    return saetTekst("CUpdateArticle_SetArticleId", id);
}
bool TUpdateArticle::SetArticleNo(const QString& nr) {
    return saetTekst("CUpdateArticle_SetArticleNo", nr);
}
// Language first, then name; the compiler can't tell the two texts apart.
bool TUpdateArticle::AddArticleName(const QString& sprog, const QString& navn) {
    return saetTo("CUpdateArticle_AddArticleName", sprog, navn);
}
bool TUpdateArticle::SetVatId(const QString& kode) {
    return saetTekst("CUpdateArticle_SetVatId", kode);
}
// Prices, stock quantity and weight travel as texts and are passed on unformatted, so the caller
// settles decimals and separators.
bool TUpdateArticle::SetNetPrice(const QString& pris) {
    return saetTekst("CUpdateArticle_SetNetPrice", pris);
}
bool TUpdateArticle::SetGrossPrice(const QString& pris) {
    return saetTekst("CUpdateArticle_SetGrossPrice", pris);
}
bool TUpdateArticle::SetStockHolding(bool lager) {
    return saetSand("CUpdateArticle_SetStockHolding", lager);
}
bool TUpdateArticle::SetStockQuantity(const QString& antal) {
    return saetTekst("CUpdateArticle_SetStockQuantity", antal);
}
bool TUpdateArticle::SetWeight(const QString& kg) {
    return saetTekst("CUpdateArticle_SetWeight", kg);
}
bool TUpdateArticle::SetUnitCode(const QString& kode) {
    return saetTekst("CUpdateArticle_SetUnitCode", kode);
}

TDeleteArticle::TDeleteArticle(const TOnlineBibliotek& bib)
    : TNOCF5IntegrationService(bib, "CDeleteArticle") {}
// The only argument this request adds to the common header.
bool TDeleteArticle::SetArticleId(const QString& id) {
    return saetTekst("CDeleteArticle_SetArticleId", id);
}

TUpdateCoreData::TUpdateCoreData(const TOnlineBibliotek& bib)
    : TNOCF5IntegrationService(bib, "CUpdateCoreData") {}
bool TUpdateCoreData::SetCurrencyCode(const QString& kode) {
    return saetTekst("CUpdateCoreData_SetCurrencyCode", kode);
}
bool TUpdateCoreData::AddPaymentTerm(const QString& id, const QString& navn) {
    return saetTo("CUpdateCoreData_AddPaymentTerm", id, navn);
}
bool TUpdateCoreData::AddDeliveryMethod(const QString& id, const QString& navn) {
    return saetTo("CUpdateCoreData_AddDeliveryMethod", id, navn);
}
// The only call with three texts, so it has no shared helper; the order is code, rate, name.
bool TUpdateCoreData::AddVatCode(const QString& kode, const QString& sats, const QString& navn) {
    return m_bib.Funktion<OnlSetThreeFn>("CUpdateCoreData_AddVatCode")(
               m_haandtag, toAnsi(kode).constData(), toAnsi(sats).constData(), toAnsi(navn).constData()) == 1;
}

} // namespace kvist

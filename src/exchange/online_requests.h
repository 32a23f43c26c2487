#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kvist {

class TOnlineBibliotek;

// The requests of the online service, one class per request type of the online library
// (platform/online_library.h). Each object owns one request handle of the library: made when the
// object is made, released when it is destroyed; the calling code works with texts and integers
// only. Texts go to the library and come back in code page 1252; a text the library returns is
// copied at once. Every "Set"/"Add" gives true when the library answered 1.
//
// A request is made only over a library that is ready (TOnlineBibliotek::Klar); the online
// commands check that first and tell the user otherwise.

// The Danish language id the error texts are asked in.
inline constexpr int OnlineSprogDansk = 0x0406;
// The program identifier of every integration request.
inline constexpr const char* OnlineProgramId = "KVAMBORG";

// The program version as the requests carry it: major = part 1, minor = part 2 × 10 + part 3,
// build = part 4 (4.31.2.118 gives 4, 312, 118).
struct TOnlineVersion {
    int major = 0, minor = 0, build = 0;
};
TOnlineVersion OnlineVersionFra(const std::array<quint16, 4>& dele);
// The same for the running program file.
TOnlineVersion OnlineProgramVersion();

// What every integration request carries before its own arguments.
struct TOnlineHoved {
    QString brugernavn;                 // the online login's e-mail
    std::optional<QString> adgangskode; // only when typed since the program started
    QString firmaId;                    // the set's company GUID
    QString os;                         // OsVersionText()
    TOnlineVersion version;
};

class TNOCWebServiceBase {
public:
    virtual ~TNOCWebServiceBase();
    TNOCWebServiceBase(const TNOCWebServiceBase&) = delete;
    TNOCWebServiceBase& operator=(const TNOCWebServiceBase&) = delete;

    // Sends the prepared request: 0 on success, else the library's error code.
    int Call();
    // The library's Danish text for an error code.
    QString ErrorText(int kode) const;

protected:
    // prefix: the request type's function prefix ("CGetOrder"); its _Create makes the handle.
    TNOCWebServiceBase(const TOnlineBibliotek& bib, const char* prefix);

    bool saetTekst(const char* funktion, const QString& tekst);
    bool saetTo(const char* funktion, const QString& a, const QString& b);
    bool saetTal(const char* funktion, int tal);
    bool saetSand(const char* funktion, bool v);
    QString hentTekst(const char* funktion) const;
    QString hentTekst(const char* funktion, int arg) const;
    int hentTal(const char* funktion) const;
    bool hentSand(const char* funktion) const;

    const TOnlineBibliotek& m_bib;
    void* m_haandtag = nullptr;

private:
    QByteArray m_destroy;
};

class TNOCWebServiceUserinfo : public TNOCWebServiceBase {
public:
    bool SetUsername(const QString& email);
    // The password; the flag passed with it is always true.
    bool SetPassword(const QString& kode);

protected:
    using TNOCWebServiceBase::TNOCWebServiceBase;
};

class TNOCF5IntegrationService : public TNOCWebServiceUserinfo {
public:
    bool SetCompanyId(const QString& guid);
    bool SetProgramId(const QString& id);
    bool SetThreeLetterISOLanguageName(const QString& sprog);
    bool SetOs(const QString& os);
    bool SetMajor(int v);
    bool SetMinor(int v);
    bool SetBuild(int v);

    // Fills the common header in its order: user name, the password (only for the request types
    // that carry one, and only when one is held), company, program "KVAMBORG", language "dan",
    // system text, major, minor, build. May be called again on the same request.
    void FyldHoved(const TOnlineHoved& hoved);

protected:
    using TNOCWebServiceUserinfo::TNOCWebServiceUserinfo;
    virtual bool medAdgangskode() const { return false; }
};

// The companies of an online login.
class TGetRelatedCustomersOrgNo : public TNOCWebServiceUserinfo {
public:
    explicit TGetRelatedCustomersOrgNo(const TOnlineBibliotek& bib);
    // User name and, when held, the password: the only header of this request.
    void FyldHoved(const TOnlineHoved& hoved);
    int GetNumberOfCustomerResponseItems() const;
    QString CustomerOrgNo(int i) const;
    QString CustomerName(int i) const;
    QString CustomerGuid(int i) const;
};

// To which program the webshop is linked.
class TGetSyncStatus : public TNOCF5IntegrationService {
public:
    explicit TGetSyncStatus(const TOnlineBibliotek& bib);
    bool GetInSyncWithApplicationInRequest() const;
    // Empty: the webshop is linked to no program.
    QString GetProgramId() const;

protected:
    bool medAdgangskode() const override { return true; }
};

// The number of orders after a given order number.
class TGetOrderStatus : public TNOCF5IntegrationService {
public:
    explicit TGetOrderStatus(const TOnlineBibliotek& bib);
    bool SetLastOrderNo(int nr);
    int GetOrderCount() const;
};

// One order with its lines; the field numbers are the library's (OrdreFelt, OrdrelinjeFelt).
class TGetOrder : public TNOCF5IntegrationService {
public:
    explicit TGetOrder(const TOnlineBibliotek& bib);
    bool SetLastOrderNo(int nr);
    // True: fetch exactly that order; false: the first order after it.
    bool SetOrderNoExact(bool eksakt);
    int GetInt(int felt) const;
    QString GetStr(int felt) const;
    bool GetBool(int felt) const;
    QString GetIndexStr(int felt, int linje) const;
};

// Order fields of TGetOrder.
namespace OrdreFelt {
inline constexpr int OrdreNr = 1, KundeNr = 2, AntalLinjer = 3, Dato = 4, Fragtmetode = 6,
                     Betalingsmetode = 8, Bemaerkning = 10, Betalingsreference = 11, CvrCpr = 12, Email = 14,
                     Telefon = 15, Mobil = 16, Fornavn = 17, Efternavn = 18, Firma = 19, Adresse1 = 20,
                     Adresse2 = 21, Postnr = 22, By = 23, Landekode = 24, LevFornavn = 25, LevEfternavn = 26,
                     LevAdresse1 = 27, LevAdresse2 = 28, LevPostnr = 29, LevBy = 30, LevLand = 31,
                     FragtPris = 32, Gebyr = 33, FragtMomssats = 35, FragtMoms = 36, GebyrMomssats = 38,
                     GebyrMoms = 39, Total = 43, BetaltMedKort = 44, PriserInklMoms = 45;
}
// Order line fields of TGetOrder::GetIndexStr.
namespace OrdrelinjeFelt {
inline constexpr int Varenr = 47, Tekst = 49, Antal = 50, Stykpris = 51, Momskode = 53, Momssats = 54,
                     Moms = 55;
}

// Creates or changes one article (item).
class TUpdateArticle : public TNOCF5IntegrationService {
public:
    explicit TUpdateArticle(const TOnlineBibliotek& bib);
    bool SetArticleId(const QString& id);
    bool SetArticleNo(const QString& nr);
    bool AddArticleName(const QString& sprog, const QString& navn);
    bool SetVatId(const QString& kode);
    bool SetNetPrice(const QString& pris);
    bool SetGrossPrice(const QString& pris);
    bool SetStockHolding(bool lager);
    bool SetStockQuantity(const QString& antal);
    bool SetWeight(const QString& kg);
    bool SetUnitCode(const QString& kode);
};

// Deletes one article.
class TDeleteArticle : public TNOCF5IntegrationService {
public:
    explicit TDeleteArticle(const TOnlineBibliotek& bib);
    bool SetArticleId(const QString& id);
};

// Currency, payment terms, delivery methods and VAT codes.
class TUpdateCoreData : public TNOCF5IntegrationService {
public:
    explicit TUpdateCoreData(const TOnlineBibliotek& bib);
    bool SetCurrencyCode(const QString& kode);
    bool AddPaymentTerm(const QString& id, const QString& navn);
    bool AddDeliveryMethod(const QString& id, const QString& navn);
    bool AddVatCode(const QString& kode, const QString& sats, const QString& navn);
};

// Error codes the program tells apart.
inline constexpr int OnlineFejlIngenOrdre = 919;
inline constexpr int OnlineFejlStamdata1 = 913;
inline constexpr int OnlineFejlStamdata2 = 914;

} // namespace kvist

// A stand-in for the online service's library, loaded by the tests in its place: the same C
// functions, with answers a test scripts and a log of every call. The one extra function,
// NOCStandin(command), takes one command per call, its arguments separated by "|":
//   reset                                 forget the script and the log
//   log                                   gives the log: one line per call, "Function|arg|arg...",
//                                         a request handle written "h<n>" (n counts creations)
//   order|N|int|F|V, order|N|str|F|T, order|N|bool|F|0/1
//                                         field F of webshop order N (field 1 defaults to N,
//                                         field 3 to the number of lines given)
//   line|N|I|F|T                          field F of line I (from 0) of order N
//   ordererror|N|code                     fetching order N (exactly or as the next) gives code
//   ordercount|K                          the order count of every order-status request (otherwise
//                                         the number of scripted orders after the last number)
//   fail|Prefix|code                      the next call of a request of type Prefix ("CGetSyncStatus")
//                                         gives code; several queue up, in order
//   errortext|code|text                   the error text of a code (otherwise "Fejl <code>")
//   sync|0/1|programId                    the sync status's answer
//   company|orgNo|name|guid               one more company of the login
//   setanswer|B                           the byte every Set/Add function answers (1 by default)
// Texts are passed through as bytes (the program sends code page 1252). An order that is not
// scripted gives 919 when fetched. Built a second time without CDeleteArticle_SetArticleId, to stand
// for a library that lacks a function.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// Int, text and bool values sit in separate maps, so one field number can hold a value of each
// type at once. A field that was not scripted is absent, which lets the getters tell a scripted 0
// from nothing and fall back to a default.
struct StandinOrder {
    std::map<int, int> ints;
    std::map<int, std::string> strs;
    std::map<int, int> bools;
    std::map<int, std::map<int, std::string>> lines; // index -> field -> text
};

// What a request handle points to. All request types share this one struct, and the void* casts
// elsewhere rely on that. Made by create() and freed by destroy(), so the caller owns it in
// between.
struct StandinRequest {
    std::string prefix;
    int serial = 0;
    int lastOrderNo = 0;
    bool exact = false;
    // Stays -1 until orderCall succeeds. While it is negative, fetchedOrder gives null and the
    // order getters answer 0 or an empty text.
    int fetched = -1; // order number after a successful call
};

struct StandinCompany {
    std::string orgNo, name, guid;
};

// The script, the log and the storage behind returned texts, shared by all handles. The initial
// values here are also the state after "reset", because that command assigns a fresh object.
struct StandinState {
    std::vector<std::string> log;
    std::map<int, StandinOrder> orders;
    std::map<int, int> orderErrors;
    // Negative means not scripted. Zero is a real answer, so "ordercount|0" forces a count of 0
    // even when orders exist.
    int orderCount = -1;
    // One queue per request type. NOCWebServiceBase_Call takes a code from the front for each
    // call, and an empty queue means the normal answer.
    std::map<std::string, std::deque<int>> fails;
    std::map<int, std::string> errorTexts;
    bool inSync = false;
    std::string programId;
    std::vector<StandinCompany> companies;
    uint8_t setAnswer = 1;
    int serial = 0;
    // Must be a deque or another container that leaves elements in place: push_back on a vector
    // could move the strings and invalidate pointers handed out earlier. It grows until "reset".
    std::deque<std::string> returned; // keeps returned texts alive
    // Backs the pointer that "log" returns, so that pointer holds until the next "log" or "reset".
    std::string logText;
};

// Built on first use, so it does not depend on the start order of other globals. Access takes no
// lock, so calls are expected from one thread at a time.
StandinState& st() {
    static StandinState s;
    return s;
}

// Gives at least one element, even for an empty text, which is why NOCStandin may read a[0]
// unchecked. Empty parts are kept: "sync|1|" gives three. There is no escape for "|", so a
// scripted text cannot contain one.
std::vector<std::string> splitCommand(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '|') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// A null handle is written "h?". Reads the request itself, so the handle must still be alive.
std::string handleText(void* h) {
    std::string tekst(1, 'h');
    tekst += h ? std::to_string(static_cast<StandinRequest*>(h)->serial) : std::string(1, '?');
    return tekst;
}

// Joins the arguments as they are, for example "CGetOrder_SetLastOrderNo|h2|1000". Tests compare
// these lines, so changing the order of arguments in a call changes what they see.
void logCall(const char* fn, std::initializer_list<std::string> args) {
    std::string line = fn;
    for (const std::string& a : args)
        line += "|" + a;
    st().log.push_back(line);
}

// Returns a pointer to a stored copy, which outlives the handle and later script changes but not
// "reset".
const char* keep(const std::string& s) {
    st().returned.push_back(s);
    return st().returned.back().c_str();
}

void* create(const char* prefix, const char* fn) {
    auto* r = new StandinRequest;
    r->prefix = prefix;
    // One counter covers all request types: if a sync status is created first and an order second,
    // the order is h2. It starts again from 1 after "reset".
    r->serial = ++st().serial;
    logCall(fn, {handleText(r)});
    return r;
}

void destroy(void* h, const char* fn) {
    // Has to come before the delete, because handleText reads the serial number from the request.
    logCall(fn, {handleText(h)});
    delete static_cast<StandinRequest*>(h);
}

// The value goes into the log and nowhere else. Null is logged as "(null)", so a test can tell it
// from an empty text.
uint8_t setText(void* h, const char* fn, const char* v) {
    logCall(fn, {handleText(h), v ? v : "(null)"});
    return st().setAnswer;
}

// Also used for uint8_t flags; widening to int32_t makes them appear in the log as numbers, not as
// characters.
uint8_t setInt(void* h, const char* fn, int32_t v) {
    logCall(fn, {handleText(h), std::to_string(v)});
    return st().setAnswer;
}

// Looks the order up afresh on each call, so a field scripted after the fetch is seen, and after
// "reset" the result is null.
const StandinOrder* fetchedOrder(void* h) {
    auto* r = static_cast<StandinRequest*>(h);
    if (!r || r->fetched < 0) return nullptr;
    auto it = st().orders.find(r->fetched);
    return it == st().orders.end() ? nullptr : &it->second;
}

// Picks an order number, then lets a scripted error for it win over the order itself. With orders
// 1001 and 1003, an error on 1002 and last number 1001, the first candidate is 1003, the error
// lowers it to 1002, and that error code is returned.
int orderCall(StandinRequest* r) {
    int no = -1;
    if (r->exact) {
        no = r->lastOrderNo;
    } else {
        // upper_bound gives the first key strictly above the last number, so the order already
        // received is not delivered again.
        auto it = st().orders.upper_bound(r->lastOrderNo);
        auto e = st().orderErrors.upper_bound(r->lastOrderNo);
        if (it != st().orders.end()) no = it->first;
        if (e != st().orderErrors.end() && (no < 0 || e->first < no)) no = e->first;
    }
    if (no >= 0) {
        auto e = st().orderErrors.find(no);
        if (e != st().orderErrors.end()) return e->second;
    }
    // Reached with no order after the last number, or with an exact number that was not scripted.
    if (no < 0 || !st().orders.count(no)) return 919;
    r->fetched = no;
    return 0;
}

} // namespace

// extern "C" keeps the plain function names, so they can be looked up by name; default visibility
// exports them even when the build hides symbols.
#define STANDIN_API extern "C" __attribute__((visibility("default")))

STANDIN_API const char* NOCStandin(const char* command) {
    StandinState& s = st();
    // A null command is treated as an empty one, which matches no command and returns an empty
    // text.
    const std::vector<std::string> a = splitCommand(command ? command : "");
    // Missing arguments count as 0 or an empty text, and atoi gives 0 for text that is not a
    // number, so a shortened command is still carried out.
    auto num = [&](size_t i) { return i < a.size() ? std::atoi(a[i].c_str()) : 0; };
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
    const std::string& c = a[0];
    if (c == "reset") {
        // Assigns in place, so the reference s stays valid. Texts returned earlier are destroyed
        // here, while requests still open are not freed and remain their creator's to destroy.
        s = StandinState{};
    } else if (c == "log") {
        // Rebuilds the text from the whole log without emptying it, so reading twice gives the
        // earlier lines again.
        s.logText.clear();
        for (const std::string& l : s.log)
            s.logText += l + "\n";
        return s.logText.c_str();
    } else if (c == "order") {
        // Looking the order up creates it, so "order|5" alone is enough to make an empty order 5
        // that can be fetched and counted.
        StandinOrder& o = s.orders[num(1)];
        if (arg(2) == "int")
            o.ints[num(3)] = num(4);
        else if (arg(2) == "str")
            o.strs[num(3)] = arg(4);
        else if (arg(2) == "bool")
            o.bools[num(3)] = num(4);
    } else if (c == "line") {
        s.orders[num(1)].lines[num(2)][num(3)] = arg(4);
    } else if (c == "ordererror") {
        // Does not create an order, so a number with just an error is left out of the computed
        // order count.
        s.orderErrors[num(1)] = num(2);
    } else if (c == "ordercount") {
        s.orderCount = num(1);
    } else if (c == "fail") {
        s.fails[arg(1)].push_back(num(2));
    } else if (c == "errortext") {
        s.errorTexts[num(1)] = arg(2);
    } else if (c == "sync") {
        s.inSync = num(1) == 1;
        s.programId = arg(2);
    } else if (c == "company") {
        s.companies.push_back({arg(1), arg(2), arg(3)});
    } else if (c == "setanswer") {
        s.setAnswer = uint8_t(num(1));
    }
    return "";
}

// ---- the common functions ---------------------------------------------------------------------

STANDIN_API int32_t NOCWebServiceBase_Call(void* h) {
    // Logged before the outcome is decided, so failing calls are in the log too. The handle must
    // not be null, since its prefix is read next.
    logCall("NOCWebServiceBase_Call", {handleText(h)});
    auto* r = static_cast<StandinRequest*>(h);
    auto f = st().fails.find(r->prefix);
    if (f != st().fails.end() && !f->second.empty()) {
        // Copied before pop_front, which destroys the element.
        const int code = f->second.front();
        f->second.pop_front();
        return code;
    }
    // Just the order request has something to select. The other types' getters read the shared
    // script directly, whether or not a call was made.
    if (r->prefix == "CGetOrder") return orderCall(r);
    return 0;
}

STANDIN_API const char* NOCWebServiceBase_GetErrorText(int32_t code, int32_t language) {
    // The language is logged but has no influence on the text returned.
    logCall("NOCWebServiceBase_GetErrorText", {std::to_string(code), std::to_string(language)});
    auto it = st().errorTexts.find(code);
    return keep(it != st().errorTexts.end() ? it->second : "Fejl " + std::to_string(code));
}

STANDIN_API uint8_t NOCWebServiceUserinfo_SetUsername(void* h, const char* v) {
    return setText(h, "NOCWebServiceUserinfo_SetUsername", v);
}
STANDIN_API uint8_t NOCWebServiceUserinfo_SetPassword(void* h, const char* v, uint8_t flag) {
    // Does not go through setText because the flag adds a third argument to the log line.
    logCall("NOCWebServiceUserinfo_SetPassword", {handleText(h), v ? v : "(null)", std::to_string(flag)});
    return st().setAnswer;
}
STANDIN_API uint8_t NOCF5IntegrationService_SetCompanyId(void* h, const char* v) {
    return setText(h, "NOCF5IntegrationService_SetCompanyId", v);
}
STANDIN_API uint8_t NOCF5IntegrationService_SetProgramId(void* h, const char* v) {
    return setText(h, "NOCF5IntegrationService_SetProgramId", v);
}
STANDIN_API uint8_t NOCF5IntegrationService_SetThreeLetterISOLanguageName(void* h, const char* v) {
    return setText(h, "NOCF5IntegrationService_SetThreeLetterISOLanguageName", v);
}
STANDIN_API uint8_t NOCF5IntegrationService_SetOs(void* h, const char* v) {
    return setText(h, "NOCF5IntegrationService_SetOs", v);
}
STANDIN_API uint8_t NOCF5IntegrationService_SetMajor(void* h, int32_t v) {
    return setInt(h, "NOCF5IntegrationService_SetMajor", v);
}
STANDIN_API uint8_t NOCF5IntegrationService_SetMinor(void* h, int32_t v) {
    return setInt(h, "NOCF5IntegrationService_SetMinor", v);
}
STANDIN_API uint8_t NOCF5IntegrationService_SetBuild(void* h, int32_t v) {
    return setInt(h, "NOCF5IntegrationService_SetBuild", v);
}

// ---- the companies of a login ---------------------------------------------------------------------

STANDIN_API void* CGetRelatedCustomersOrgNo_Create() {
    return create("CGetRelatedCustomersOrgNo", "CGetRelatedCustomersOrgNo_Create");
}
STANDIN_API void CGetRelatedCustomersOrgNo_Destroy(void* h) {
    destroy(h, "CGetRelatedCustomersOrgNo_Destroy");
}
STANDIN_API int32_t CGetRelatedCustomersOrgNo_GetNumberOfCustomerResponseItems(void* h) {
    logCall("CGetRelatedCustomersOrgNo_GetNumberOfCustomerResponseItems", {handleText(h)});
    return int32_t(st().companies.size());
}

namespace {
// The member pointer chooses which text to return, so the three getters share the range check. The
// request is logged even when the index is out of range.
const char* companyField(void* h, const char* fn, int32_t i, std::string StandinCompany::*field) {
    logCall(fn, {handleText(h), std::to_string(i)});
    if (i < 0 || size_t(i) >= st().companies.size()) return "";
    return keep(st().companies[size_t(i)].*field);
}
} // namespace

STANDIN_API const char* CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerOrgNo(void* h, int32_t i) {
    return companyField(h, "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerOrgNo", i,
                        &StandinCompany::orgNo);
}
STANDIN_API const char* CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerName(void* h, int32_t i) {
    return companyField(h, "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerName", i,
                        &StandinCompany::name);
}
STANDIN_API const char* CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerGuid(void* h, int32_t i) {
    return companyField(h, "CGetRelatedCustomersOrgNo_GetCustomerResponseItem_CustomerGuid", i,
                        &StandinCompany::guid);
}

// ---- sync status ----------------------------------------------------------------------------------

STANDIN_API void* CGetSyncStatus_Create() {
    return create("CGetSyncStatus", "CGetSyncStatus_Create");
}
STANDIN_API void CGetSyncStatus_Destroy(void* h) {
    destroy(h, "CGetSyncStatus_Destroy");
}
STANDIN_API uint8_t CGetSyncStatus_GetInSyncWithApplicationInRequest(void* h) {
    logCall("CGetSyncStatus_GetInSyncWithApplicationInRequest", {handleText(h)});
    return st().inSync ? 1 : 0;
}
STANDIN_API const char* CGetSyncStatus_GetProgramId(void* h) {
    logCall("CGetSyncStatus_GetProgramId", {handleText(h)});
    return keep(st().programId);
}

// ---- order status and orders ------------------------------------------------------------------------

STANDIN_API void* CGetOrderStatus_Create() {
    return create("CGetOrderStatus", "CGetOrderStatus_Create");
}
STANDIN_API void CGetOrderStatus_Destroy(void* h) {
    destroy(h, "CGetOrderStatus_Destroy");
}
STANDIN_API uint8_t CGetOrderStatus_SetLastOrderNo(void* h, int32_t v) {
    // Stored whatever byte "setanswer" has scripted, so a setter that answers 0 still takes
    // effect.
    static_cast<StandinRequest*>(h)->lastOrderNo = v;
    return setInt(h, "CGetOrderStatus_SetLastOrderNo", v);
}
STANDIN_API int32_t CGetOrderStatus_GetOrderCount(void* h) {
    logCall("CGetOrderStatus_GetOrderCount", {handleText(h)});
    if (st().orderCount >= 0) return st().orderCount;
    // Counts the orders strictly above the last number, matching orderCall: orders 1001 and 1003
    // with last number 1001 give 1.
    const int last = static_cast<StandinRequest*>(h)->lastOrderNo;
    int n = 0;
    for (const auto& o : st().orders)
        if (o.first > last) ++n;
    return n;
}

STANDIN_API void* CGetOrder_Create() {
    return create("CGetOrder", "CGetOrder_Create");
}
STANDIN_API void CGetOrder_Destroy(void* h) {
    destroy(h, "CGetOrder_Destroy");
}
STANDIN_API uint8_t CGetOrder_SetLastOrderNo(void* h, int32_t v) {
    static_cast<StandinRequest*>(h)->lastOrderNo = v;
    return setInt(h, "CGetOrder_SetLastOrderNo", v);
}
STANDIN_API uint8_t CGetOrder_SetOrderNoExact(void* h, uint8_t v) {
    // Just the value 1 turns exact mode on. orderCall then reads lastOrderNo as the number wanted
    // instead of the one to go past.
    static_cast<StandinRequest*>(h)->exact = v == 1;
    return setInt(h, "CGetOrder_SetOrderNoExact", v);
}
STANDIN_API int32_t CGetOrder_GetInt(void* h, int32_t field) {
    logCall("CGetOrder_GetInt", {handleText(h), std::to_string(field)});
    const StandinOrder* o = fetchedOrder(h);
    if (!o) return 0;
    auto it = o->ints.find(field);
    // A scripted value comes before the defaults below, so a test can make field 3 disagree with
    // the lines actually given.
    if (it != o->ints.end()) return it->second;
    if (field == 1) return static_cast<StandinRequest*>(h)->fetched;
    if (field == 3) return int32_t(o->lines.size());
    return 0;
}
STANDIN_API const char* CGetOrder_GetStr(void* h, int32_t field) {
    logCall("CGetOrder_GetStr", {handleText(h), std::to_string(field)});
    const StandinOrder* o = fetchedOrder(h);
    if (!o) return "";
    auto it = o->strs.find(field);
    // The literal lives for the whole program, so it needs no copy through keep.
    return it == o->strs.end() ? "" : keep(it->second);
}
STANDIN_API uint8_t CGetOrder_GetBool(void* h, int32_t field) {
    logCall("CGetOrder_GetBool", {handleText(h), std::to_string(field)});
    const StandinOrder* o = fetchedOrder(h);
    if (!o) return 0;
    auto it = o->bools.find(field);
    // Any scripted value other than 1 reads as false, so a 2 gives 0.
    return it != o->bools.end() && it->second == 1 ? 1 : 0;
}
STANDIN_API const char* CGetOrder_GetIndexStr(void* h, int32_t field, int32_t index) {
    logCall("CGetOrder_GetIndexStr", {handleText(h), std::to_string(field), std::to_string(index)});
    const StandinOrder* o = fetchedOrder(h);
    if (!o) return "";
    // The caller passes the field first and the index second, but the map is nested the other way
    // round: line index, then field.
    auto l = o->lines.find(index);
    if (l == o->lines.end()) return "";
    auto f = l->second.find(field);
    return f == l->second.end() ? "" : keep(f->second);
}

// ---- articles and core data ---------------------------------------------------------------------

STANDIN_API void* CUpdateArticle_Create() {
    return create("CUpdateArticle", "CUpdateArticle_Create");
}
STANDIN_API void CUpdateArticle_Destroy(void* h) {
    destroy(h, "CUpdateArticle_Destroy");
}
STANDIN_API uint8_t CUpdateArticle_SetArticleId(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetArticleId", v);
}
STANDIN_API uint8_t CUpdateArticle_SetArticleNo(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetArticleNo", v);
}
STANDIN_API uint8_t CUpdateArticle_AddArticleName(void* h, const char* language, const char* name) {
    // Null is logged as an empty text here and in the other Add functions, unlike setText, so the
    // log does not tell the two apart.
    logCall("CUpdateArticle_AddArticleName", {handleText(h), language ? language : "", name ? name : ""});
    return st().setAnswer;
}
STANDIN_API uint8_t CUpdateArticle_SetVatId(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetVatId", v);
}
STANDIN_API uint8_t CUpdateArticle_SetNetPrice(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetNetPrice", v);
}
STANDIN_API uint8_t CUpdateArticle_SetGrossPrice(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetGrossPrice", v);
}
STANDIN_API uint8_t CUpdateArticle_SetStockHolding(void* h, uint8_t v) {
    return setInt(h, "CUpdateArticle_SetStockHolding", v);
}
STANDIN_API uint8_t CUpdateArticle_SetStockQuantity(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetStockQuantity", v);
}
STANDIN_API uint8_t CUpdateArticle_SetWeight(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetWeight", v);
}
STANDIN_API uint8_t CUpdateArticle_SetUnitCode(void* h, const char* v) {
    return setText(h, "CUpdateArticle_SetUnitCode", v);
}

STANDIN_API void* CDeleteArticle_Create() {
    return create("CDeleteArticle", "CDeleteArticle_Create");
}
STANDIN_API void CDeleteArticle_Destroy(void* h) {
    destroy(h, "CDeleteArticle_Destroy");
}
#ifndef KVIST_STANDIN_MANGLER
// With KVIST_STANDIN_MANGLER defined, the create and destroy functions for this request remain, so
// a lookup by name misses the setter alone.
STANDIN_API uint8_t CDeleteArticle_SetArticleId(void* h, const char* v) {
    return setText(h, "CDeleteArticle_SetArticleId", v);
}
#endif

STANDIN_API void* CUpdateCoreData_Create() {
    return create("CUpdateCoreData", "CUpdateCoreData_Create");
}
STANDIN_API void CUpdateCoreData_Destroy(void* h) {
    destroy(h, "CUpdateCoreData_Destroy");
}
STANDIN_API uint8_t CUpdateCoreData_SetCurrencyCode(void* h, const char* v) {
    return setText(h, "CUpdateCoreData_SetCurrencyCode", v);
}
STANDIN_API uint8_t CUpdateCoreData_AddPaymentTerm(void* h, const char* id, const char* name) {
    logCall("CUpdateCoreData_AddPaymentTerm", {handleText(h), id ? id : "", name ? name : ""});
    return st().setAnswer;
}
STANDIN_API uint8_t CUpdateCoreData_AddDeliveryMethod(void* h, const char* id, const char* name) {
    logCall("CUpdateCoreData_AddDeliveryMethod", {handleText(h), id ? id : "", name ? name : ""});
    return st().setAnswer;
}
STANDIN_API uint8_t CUpdateCoreData_AddVatCode(void* h, const char* code, const char* rate,
                                               const char* name) {
    // Logged in parameter order: handle, code, rate, name.
    logCall("CUpdateCoreData_AddVatCode",
            {handleText(h), code ? code : "", rate ? rate : "", name ? name : ""});
    return st().setAnswer;
}

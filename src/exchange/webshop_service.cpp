/*
 * Carries the calls of the order import and the article send over to the online request objects:
 * fill the head, set the fields, call, read the answer. The order source keeps one TGetOrder for
 * its whole life, so state from one fetch is still there at the next. The article side makes a new
 * request for core data and for each article, but reuses its deletion request. It also keeps the
 * last call's code and the last error text, since the request that knew the text may be gone when
 * Fejltekst is asked.
 */
#include "exchange/webshop_service.h"

#include <algorithm>
#include <limits>

#include "exchange/webshop_texts.h"

namespace kvist {

namespace {

// The order numbers of the service are 32-bit.
int webshopOrdrenr(qint64 nr) {
    // Limits before the cast, which could otherwise change the number: 3000000000 becomes
    // 2147483647 and a negative number 0.
    return int(std::clamp<qint64>(nr, 0, std::numeric_limits<qint32>::max()));
}

// More lines than this are no order a shop sends: the count is data like the rest.
constexpr int kWebshopMaksLinjer = 10000;

} // namespace

TWebshopOrdrekildeOnline::TWebshopOrdrekildeOnline(const TOnlineBibliotek& bib, const TOnlineHoved& hoved)
    : m_bib(bib), m_hoved(hoved), m_ordre(std::make_unique<TGetOrder>(bib)) {
    // The exact fetch in HentOrdre does not fill the head itself and relies on this.
    m_ordre->FyldHoved(m_hoved);
}

TWebshopOrdrekildeOnline::~TWebshopOrdrekildeOnline() = default;

int TWebshopOrdrekildeOnline::AntalNyeOrdrer(qint64 sidste, int& antal) {
    TGetOrderStatus status(m_bib);
    status.FyldHoved(m_hoved);
    status.SetLastOrderNo(webshopOrdrenr(sidste));
    const int kode = status.Call();
    // The caller gets 0 on an error and never a negative count.
    antal = kode == 0 ? std::max(0, status.GetOrderCount()) : 0;
    return kode;
}

int TWebshopOrdrekildeOnline::HentOrdre(qint64 nr, bool eksakt, TWebshopOrdre& ordre) {
    // Both branches set the exact flag because the shared request still holds the value of the
    // previous fetch.
    if (eksakt) {
        m_ordre->SetLastOrderNo(webshopOrdrenr(nr));
        m_ordre->SetOrderNoExact(true);
    } else {
        m_ordre->FyldHoved(m_hoved);
        m_ordre->SetOrderNoExact(false);
        m_ordre->SetLastOrderNo(webshopOrdrenr(nr));
    }
    const int kode = m_ordre->Call();
    if (kode != 0) return kode;
    // Reached only on success, so a failed call leaves the caller's order as it was. The reset is
    // needed because lines are appended below.
    ordre = TWebshopOrdre();
    ordre.Nr = m_ordre->GetInt(OrdreFelt::OrdreNr);
    ordre.Kundenr = m_ordre->GetInt(OrdreFelt::KundeNr);
    ordre.Kortbetaling = m_ordre->GetBool(OrdreFelt::BetaltMedKort);
    ordre.InklMoms = m_ordre->GetBool(OrdreFelt::PriserInklMoms);
    // Stored under the service's field numbers, the keys of Tekster.
    for (int felt = OrdreFelt::Dato; felt <= OrdreFelt::Total; ++felt)
        ordre.Tekster[felt] = m_ordre->GetStr(felt);
    // A count of -1 gives no lines, and 12000 gives the first 10000.
    const int linjer = std::clamp(m_ordre->GetInt(OrdreFelt::AntalLinjer), 0, kWebshopMaksLinjer);
    for (int i = 0; i < linjer; ++i)
        ordre.Linjer.append({m_ordre->GetIndexStr(OrdrelinjeFelt::Varenr, i), m_ordre->GetIndexStr(OrdrelinjeFelt::Tekst, i),
                             m_ordre->GetIndexStr(OrdrelinjeFelt::Antal, i),
                             m_ordre->GetIndexStr(OrdrelinjeFelt::Stykpris, i),
                             m_ordre->GetIndexStr(OrdrelinjeFelt::Momskode, i),
                             m_ordre->GetIndexStr(OrdrelinjeFelt::Momssats, i),
                             m_ordre->GetIndexStr(OrdrelinjeFelt::Moms, i)});
    return 0;
}

QString TWebshopOrdrekildeOnline::Fejltekst(int kode) {
    return m_ordre->ErrorText(kode);
}

TWebshopVaretjenesteOnline::TWebshopVaretjenesteOnline(const TOnlineBibliotek& bib, const TOnlineHoved& hoved)
    : m_bib(bib), m_hoved(hoved) {}

TWebshopVaretjenesteOnline::~TWebshopVaretjenesteOnline() = default;

int TWebshopVaretjenesteOnline::SendStamdata(const TWebshopStamdata& data) {
    TUpdateCoreData d(m_bib);
    d.FyldHoved(m_hoved);
    d.SetCurrencyCode(data.Valuta);
    d.AddPaymentTerm(QStringLiteral("0"), txt::WebshopBetalingsbetingelse());
    d.AddDeliveryMethod(QStringLiteral("0"), txt::WebshopLeveringsmaade());
    for (const TWebshopMomskode& m : data.Momskoder)
        d.AddVatCode(m.Kode, m.Sats, m.Navn);
    m_fejlkode = d.Call();
    // Fetched now, while the local request still exists.
    if (m_fejlkode != 0) m_fejltekst = d.ErrorText(m_fejlkode);
    return m_fejlkode;
}

int TWebshopVaretjenesteOnline::SletArtikel(const QString& id) {
    // Made at the first deletion and reused after that, with the head and the id set again each
    // time.
    if (!m_slet) m_slet = std::make_unique<TDeleteArticle>(m_bib);
    m_slet->FyldHoved(m_hoved);
    m_slet->SetArticleId(id);
    m_fejlkode = m_slet->Call();
    if (m_fejlkode != 0) m_fejltekst = m_slet->ErrorText(m_fejlkode);
    return m_fejlkode;
}

int TWebshopVaretjenesteOnline::SendArtikel(const TWebshopArtikel& a) {
    // A new request for each article, so no name or field of the former one comes along.
    TUpdateArticle u(m_bib);
    u.SetArticleId(a.Id);
    u.SetArticleNo(a.Id);
    u.FyldHoved(m_hoved);
    u.AddArticleName(QStringLiteral("DA"), a.Navn);
    u.SetVatId(a.Momskode);
    u.SetNetPrice(a.Nettopris);
    u.SetGrossPrice(a.Bruttopris);
    u.SetStockHolding(a.Lagerfoert);
    u.SetStockQuantity(a.Lagerantal);
    u.SetWeight(a.Vaegt);
    u.SetUnitCode(a.Enhedskode);
    m_fejlkode = u.Call();
    if (m_fejlkode != 0) m_fejltekst = u.ErrorText(m_fejlkode);
    return m_fejlkode;
}

QString TWebshopVaretjenesteOnline::Fejltekst(int kode) {
    // The kept text serves only the code of the latest call; for another code a request is made
    // just to look up its text, without calling the service.
    if (kode == m_fejlkode && !m_fejltekst.isNull()) return m_fejltekst;
    TDeleteArticle tekst(m_bib);
    return tekst.ErrorText(kode);
}

} // namespace kvist

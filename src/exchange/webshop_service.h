#pragma once

// The webshop's side of the order import and the data send over the online requests
// (online_requests.h): one TGetOrder serves a whole import and one TDeleteArticle all deletions
// of a send; every other request lives for one call. The header carries no password.

#include <memory>

#include "exchange/online_requests.h"
#include "exchange/webshop_orders.h"
#include "exchange/webshop_send.h"

namespace kvist {

class TOnlineBibliotek;

class TWebshopOrdrekildeOnline : public TWebshopOrdrekilde {
public:
    // bib must be ready (TOnlineBibliotek::Klar).
    TWebshopOrdrekildeOnline(const TOnlineBibliotek& bib, const TOnlineHoved& hoved);
    ~TWebshopOrdrekildeOnline() override;
    int AntalNyeOrdrer(qint64 sidste, int& antal) override;
    int HentOrdre(qint64 nr, bool eksakt, TWebshopOrdre& ordre) override;
    QString Fejltekst(int kode) override;

private:
    const TOnlineBibliotek& m_bib;
    TOnlineHoved m_hoved;
    std::unique_ptr<TGetOrder> m_ordre;
};

class TWebshopVaretjenesteOnline : public TWebshopVaretjeneste {
public:
    TWebshopVaretjenesteOnline(const TOnlineBibliotek& bib, const TOnlineHoved& hoved);
    ~TWebshopVaretjenesteOnline() override;
    int SendStamdata(const TWebshopStamdata& data) override;
    int SletArtikel(const QString& id) override;
    int SendArtikel(const TWebshopArtikel& artikel) override;
    QString Fejltekst(int kode) override;

private:
    const TOnlineBibliotek& m_bib;
    TOnlineHoved m_hoved;
    std::unique_ptr<TDeleteArticle> m_slet;
    QString m_fejltekst;
    int m_fejlkode = 0;
};

} // namespace kvist

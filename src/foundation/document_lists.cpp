/*
 * Keeps document headers together with tables that give their places by id, number and account.
 * The first lookup builds the id and number tables; the account table is filled when first asked
 * for, and the highest number is scanned again when no longer known. Appending, shrinking and
 * changing in place update built tables, while inserting, erasing and clearing drop m_bygget so
 * that the next lookup builds anew. The tables hold places, so a new way of changing or moving
 * headers must do one or the other. Const lookups write mutable fields too, so threads sharing a
 * list need a lock.
 */
#include "foundation/document_lists.h"

namespace kvist {

// The tables describe places in m_poster, so they must change hands with it; a field left out
// would answer for the other list.
void TFakturaListe::swap(TFakturaListe& andet) noexcept {
    using std::swap;
    swap(m_poster, andet.m_poster);
    swap(m_bygget, andet.m_bygget);
    swap(m_id, andet.m_id);
    swap(m_nr, andet.m_nr);
    swap(m_hoejeste, andet.m_hoejeste);
    swap(m_hoejesteKendt, andet.m_hoejesteKendt);
    swap(m_konti, andet.m_konti);
    swap(m_kontiKendt, andet.m_kontiKendt);
}

void TFakturaListe::push_back(TFakturaRec rec) {
    m_poster.push_back(std::move(rec));
    if (m_bygget) tilfoejIndeks(m_poster.size() - 1);
}

void TFakturaListe::Saet(size_t i, TFakturaRec rec) {
    Ret(i, [&rec](TFakturaRec& r) { r = std::move(rec); });
}

void TFakturaListe::resize(size_t n) {
    while (m_poster.size() > n) {
        const size_t i = m_poster.size() - 1;
        // The header leaves the tables before it is popped, while its keys can still be read.
        if (m_bygget) {
            const TFakturaRec& r = m_poster[i];
            fjern(m_id, r.Id, i, true);
            fjern(m_nr, r.Fakturanr, i, false);
            // Another header may share the highest number, so it is only marked unknown here and
            // Hoejeste scans for it.
            if (quint32(r.Fakturanr) == m_hoejeste) m_hoejesteKendt = false;
            if (m_kontiKendt) {
                std::vector<size_t>& steder = m_konti[r.Konto];
                // Places are kept ascending, so the last header's place stands at the back of its
                // account's list.
                if (!steder.empty() && steder.back() == i) {
                    steder.pop_back();
                } else {
                    m_kontiKendt = false;
                    m_konti.clear();
                }
            }
        }
        m_poster.pop_back();
    }
    while (m_poster.size() < n)
        push_back(TFakturaRec{});
}

void TFakturaListe::clear() {
    m_poster.clear();
    m_bygget = false;
}

TFakturaListe::const_iterator TFakturaListe::erase(const_iterator foerste, const_iterator efter) {
    m_bygget = false;
    return m_poster.erase(foerste, efter);
}

TFakturaListe::const_iterator TFakturaListe::insert(const_iterator pos, TFakturaRec rec) {
    m_bygget = false;
    return m_poster.insert(pos, std::move(rec));
}

const TFakturaListe::Plads* TFakturaListe::Tabel::find(qint32 noegle) const {
    const qint64 i = qint64(noegle) - min;
    const Plads* p = nullptr;
    if (i >= 0 && i < qint64(taet.size())) {
        p = &taet[size_t(i)];
    } else {
        const auto it = spredt.find(noegle);
        if (it != spredt.end()) p = &it->second;
    }
    // The dense part has slots for keys no header carries, so a count of 0 also means not found.
    return p && p->antal > 0 ? p : nullptr;
}

TFakturaListe::Plads& TFakturaListe::Tabel::hent(qint32 noegle) {
    const qint64 i = qint64(noegle) - min;
    if (i >= 0 && i < qint64(taet.size())) return taet[size_t(i)];
    return spredt[noegle];
}

void TFakturaListe::tilfoej(Tabel& t, qint32 noegle, size_t i) {
    Plads& p = t.hent(noegle);
    // A changed header may gain a key from further up the list: with places 3 and 7, a gain at 1
    // makes foerste 1 and antal 3.
    if (p.antal == 0 || qint32(i) < p.foerste) p.foerste = qint32(i);
    ++p.antal;
}

// Takes place i out of the entry of noegle. After a change m_poster[i] already holds its new key,
// so the old one is passed in; erId tells which field to compare when looking for the next holder.
void TFakturaListe::fjern(Tabel& t, qint32 noegle, size_t i, bool erId) const {
    Plads& p = t.hent(noegle);
    if (p.antal <= 1) {
        p = Plads{};
        // Does nothing for a dense key; for a hashed one p dangles from here on.
        t.spredt.erase(noegle);
        return;
    }
    --p.antal;
    if (p.foerste != qint32(i)) return;
    // The next header with the key lies after the one that left it.
    for (size_t j = i + 1; j < m_poster.size(); ++j)
        if ((erId ? m_poster[j].Id : m_poster[j].Fakturanr) == noegle) {
            p.foerste = qint32(j);
            return;
        }
    p = Plads{};
    t.spredt.erase(noegle);
}

void TFakturaListe::tilfoejIndeks(size_t i) const {
    const TFakturaRec& r = m_poster[i];
    tilfoej(m_id, r.Id, i);
    tilfoej(m_nr, r.Fakturanr, i);
    if (m_hoejesteKendt) m_hoejeste = std::max(m_hoejeste, quint32(r.Fakturanr));
    if (m_kontiKendt) m_konti[r.Konto].push_back(i);
}

void TFakturaListe::byg() const {
    m_id = Tabel{};
    m_nr = Tabel{};
    m_hoejeste = 0;
    m_hoejesteKendt = true;
    m_konti.clear();
    // Left unfilled, so tilfoejIndeks skips the accounts in the pass below.
    m_kontiKendt = false;
    m_bygget = true;
    if (m_poster.empty()) return;
    qint32 idMin = m_poster[0].Id, idMaks = idMin, nrMin = m_poster[0].Fakturanr, nrMaks = nrMin;
    for (const TFakturaRec& r : m_poster) {
        idMin = std::min(idMin, r.Id);
        idMaks = std::max(idMaks, r.Id);
        nrMin = std::min(nrMin, r.Fakturanr);
        nrMaks = std::max(nrMaks, r.Fakturanr);
    }
    // Keys that lie close get a table by key; far-flung ones are hashed.
    const qint64 graense = 2 * qint64(m_poster.size()) + 1024;
    // With 10 headers the limit is 1044: ids 5000 to 5900 get 901 slots from min 5000, while ids 1
    // and 100000 leave taet empty and go to the hash. The difference is taken in 64 bits so that
    // it cannot overflow.
    const auto forbered = [graense](Tabel& t, qint32 lav, qint32 hoej) {
        if (qint64(hoej) - lav < graense) {
            t.min = lav;
            t.taet.assign(size_t(qint64(hoej) - lav + 1), Plads{});
        }
    };
    forbered(m_id, idMin, idMaks);
    forbered(m_nr, nrMin, nrMaks);
    for (size_t i = 0; i < m_poster.size(); ++i)
        tilfoejIndeks(i);
}

// Runs as a Rettelse ends, with the keys it saved before the change; a table whose key is
// unchanged is left alone.
void TFakturaListe::efterRet(size_t i, const Noegler& foer) {
    if (!m_bygget) return;
    const Noegler nu = Noegler::af(m_poster[i]);
    if (nu.id != foer.id) {
        fjern(m_id, foer.id, i, true);
        tilfoej(m_id, nu.id, i);
    }
    if (nu.nr != foer.nr) {
        fjern(m_nr, foer.nr, i, false);
        tilfoej(m_nr, nu.nr, i);
        if (quint32(nu.nr) > m_hoejeste)
            m_hoejeste = quint32(nu.nr);
        else if (quint32(foer.nr) == m_hoejeste)
            m_hoejesteKendt = false;
    }
    if (nu.konto != foer.konto && m_kontiKendt) {
        std::vector<size_t>& gammel = m_konti[foer.konto];
        gammel.erase(std::remove(gammel.begin(), gammel.end(), i), gammel.end());
        std::vector<size_t>& ny = m_konti[nu.konto];
        // Inserted in order, as Konto gives places in the list's order: 6 joining 1, 4, 9 makes 1,
        // 4, 6, 9.
        ny.insert(std::lower_bound(ny.begin(), ny.end(), i), i);
    }
}

int TFakturaListe::Id(qint32 id) const {
    sikr();
    const Plads* p = m_id.find(id);
    return p ? p->foerste : -1;
}

int TFakturaListe::Nr(qint32 nr) const {
    sikr();
    const Plads* p = m_nr.find(nr);
    return p ? p->foerste : -1;
}

int TFakturaListe::AntalMedNr(qint32 nr) const {
    sikr();
    const Plads* p = m_nr.find(nr);
    return p ? p->antal : 0;
}

std::vector<size_t> TFakturaListe::MedNr(qint32 nr) const {
    std::vector<size_t> steder;
    const int foerste = Nr(nr);
    if (foerste < 0) return steder;
    const size_t antal = size_t(AntalMedNr(nr));
    steder.reserve(antal);
    for (size_t i = size_t(foerste); steder.size() < antal && i < m_poster.size(); ++i)
        if (m_poster[i].Fakturanr == nr) steder.push_back(i);
    return steder;
}

quint32 TFakturaListe::Hoejeste() const {
    sikr();
    if (!m_hoejesteKendt) {
        m_hoejeste = 0;
        // Because of the unsigned comparison a Fakturanr of -1 counts as 4294967295.
        for (const TFakturaRec& r : m_poster)
            m_hoejeste = std::max(m_hoejeste, quint32(r.Fakturanr));
        m_hoejesteKendt = true;
    }
    return m_hoejeste;
}

// The reference may point into m_konti, so use it only until the list changes.
const std::vector<size_t>& TFakturaListe::Konto(quint32 konto) const {
    sikr();
    if (!m_kontiKendt) {
        // On a built list m_konti is empty whenever its flag is false, so no place is added twice.
        for (size_t i = 0; i < m_poster.size(); ++i)
            m_konti[m_poster[i].Konto].push_back(i);
        m_kontiKendt = true;
    }
    static const std::vector<size_t> ingen;
    const auto it = m_konti.find(konto);
    return it == m_konti.end() ? ingen : it->second;
}

const TFakturaRec* FindFaktura(const TFakturaListe& liste, qint64 fakturanr) {
    // Checked before narrowing, as 4294967297 would otherwise become 1 and find another document.
    if (fakturanr == 0 || fakturanr < INT32_MIN || fakturanr > INT32_MAX) return nullptr;
    const int i = liste.Nr(qint32(fakturanr));
    return i < 0 ? nullptr : &liste[size_t(i)];
}

bool FindFakturaRec(qint32 id, const TFakturaListe& liste, TFakturaRec& rec) {
    const int i = liste.Id(id);
    if (i < 0) {
        rec.Id = 0;
        return false;
    }
    rec = liste[size_t(i)];
    return true;
}

} // namespace kvist

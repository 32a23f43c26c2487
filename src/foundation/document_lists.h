#pragma once

#include <QtGlobal>
#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/faktura_rec.h"

namespace kvist {

// The in-memory document headers of one side of the open set: the sales list ("fakturaer_s.dat")
// or the purchase list ("fakturaer_k.dat"). A set without documents has empty lists.
//
// The headers are read freely, but changed only through the list (push_back, Saet, Ret, resize,
// erase, Sorter ...), so its lookups by id, by number and by account can be kept in step with every
// change: tables built in one pass at the first lookup, then brought along by each header added or
// changed, and dropped (to be built again when asked) by changes that move headers about.
class TFakturaListe {
    struct Noegler {
        qint32 id, nr;
        quint32 konto;
        static Noegler af(const TFakturaRec& r) { return {r.Id, r.Fakturanr, r.Konto}; }
    };

public:
    using value_type = TFakturaRec;
    using size_type = size_t;
    using const_iterator = std::vector<TFakturaRec>::const_iterator;
    using iterator = const_iterator;
    using const_reference = const TFakturaRec&;
    using reference = const TFakturaRec&;

    TFakturaListe() = default;
    TFakturaListe(std::initializer_list<TFakturaRec> poster) : m_poster(poster) {}
    explicit TFakturaListe(std::vector<TFakturaRec> poster) : m_poster(std::move(poster)) {}
    explicit TFakturaListe(size_t antal) : m_poster(antal) {}
    TFakturaListe(const TFakturaListe&) = default;
    TFakturaListe& operator=(const TFakturaListe&) = default;
    // A list moved from is left empty, its lookups with it.
    TFakturaListe(TFakturaListe&& andet) noexcept { swap(andet); }
    TFakturaListe& operator=(TFakturaListe&& andet) noexcept {
        TFakturaListe flyttet(std::move(andet));
        swap(flyttet);
        return *this;
    }
    void swap(TFakturaListe& andet) noexcept;

    size_t size() const { return m_poster.size(); }
    bool empty() const { return m_poster.empty(); }
    const_iterator begin() const { return m_poster.begin(); }
    const_iterator end() const { return m_poster.end(); }
    const_iterator cbegin() const { return m_poster.begin(); }
    const_iterator cend() const { return m_poster.end(); }
    const TFakturaRec& operator[](size_t i) const { return m_poster[i]; }
    const TFakturaRec& at(size_t i) const { return m_poster.at(i); }
    const TFakturaRec& front() const { return m_poster.front(); }
    const TFakturaRec& back() const { return m_poster.back(); }
    const TFakturaRec* data() const { return m_poster.data(); }
    const std::vector<TFakturaRec>& Poster() const { return m_poster; }
    operator const std::vector<TFakturaRec>&() const { return m_poster; }

    void reserve(size_t n) { m_poster.reserve(n); }
    void push_back(TFakturaRec rec);
    // Header i becomes rec.
    void Saet(size_t i, TFakturaRec rec);
    // Header i changed in place within one statement, as in l.Ret(i)->Saldo = 0: the lookups
    // follow what it changed when the statement ends. Not to be kept.
    class Rettelse {
    public:
        Rettelse(const Rettelse&) = delete;
        Rettelse& operator=(const Rettelse&) = delete;
        ~Rettelse() { m_liste.efterRet(m_i, m_foer); }
        TFakturaRec* operator->() const { return &m_liste.m_poster[m_i]; }
        TFakturaRec& operator*() const { return m_liste.m_poster[m_i]; }

    private:
        friend class TFakturaListe;
        Rettelse(TFakturaListe& liste, size_t i) : m_liste(liste), m_i(i), m_foer(Noegler::af(liste.m_poster[i])) {}
        TFakturaListe& m_liste;
        size_t m_i;
        Noegler m_foer;
    };
    [[nodiscard]] Rettelse Ret(size_t i) { return Rettelse(*this, i); }
    // Header i is changed in place by ret(TFakturaRec&); the lookups follow what it changed.
    template <class F>
    void Ret(size_t i, F&& ret) {
        const Rettelse r(*this, i);
        ret(*r);
    }
    // Headers past n are dropped; a longer list gets empty headers at the end.
    void resize(size_t n);
    void clear();
    const_iterator erase(const_iterator foerste, const_iterator efter);
    const_iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    const_iterator insert(const_iterator pos, TFakturaRec rec);
    // The headers in the order mindre gives (a stable sort).
    template <class Mindre>
    void Sorter(Mindre&& mindre);

    // The place of the first header with that id, with that number; -1 when none.
    int Id(qint32 id) const;
    int Nr(qint32 nr) const;
    // How many headers carry that number, and their places in the list's order.
    int AntalMedNr(qint32 nr) const;
    std::vector<size_t> MedNr(qint32 nr) const;
    // The highest invoice number, compared as unsigned; 0 for an empty list.
    quint32 Hoejeste() const;
    // The places of the headers of that debtor or creditor, in the list's order.
    const std::vector<size_t>& Konto(quint32 konto) const;

    bool operator==(const TFakturaListe& andet) const { return m_poster == andet.m_poster; }

private:
    struct Plads {
        qint32 foerste = -1;
        qint32 antal = 0;
    };
    // First place and count by key: dense from min where the keys lie close, the rest hashed.
    struct Tabel {
        qint64 min = 0;
        std::vector<Plads> taet;
        std::unordered_map<qint32, Plads> spredt;
        const Plads* find(qint32 noegle) const;
        Plads& hent(qint32 noegle);
    };
    void byg() const;
    void sikr() const {
        if (!m_bygget) byg();
    }
    void efterRet(size_t i, const Noegler& foer);
    static void tilfoej(Tabel& t, qint32 noegle, size_t i);
    void fjern(Tabel& t, qint32 noegle, size_t i, bool erId) const;
    void tilfoejIndeks(size_t i) const;

    std::vector<TFakturaRec> m_poster;
    mutable bool m_bygget = false;
    mutable Tabel m_id, m_nr;
    mutable quint32 m_hoejeste = 0;
    mutable bool m_hoejesteKendt = true;
    mutable std::unordered_map<quint32, std::vector<size_t>> m_konti;
    mutable bool m_kontiKendt = false;
};

template <class Mindre>
void TFakturaListe::Sorter(Mindre&& mindre) {
    std::stable_sort(m_poster.begin(), m_poster.end(), mindre);
    m_bygget = false;
}

// The first header of the list with this document number; nullptr when none (and for 0, the
// number of documents not yet issued).
const TFakturaRec* FindFaktura(const TFakturaListe& liste, qint64 fakturanr);
// Copies the header with that document id into rec; when there is none only rec.Id is set to 0.
// Gives whether it was found.
bool FindFakturaRec(qint32 id, const TFakturaListe& liste, TFakturaRec& rec);

} // namespace kvist

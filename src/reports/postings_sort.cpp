#include "reports/postings_view.h"
#include "reports/postings_view_parts.h"

#include "foundation/side_by_side.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// The order of a postings view's rows by a column: a radix sort on packed whole-number keys where
// the column allows it, a comparing sort otherwise.

namespace kvist {

// The order of n rows by a whole-number value, then serial, then index, when the three packed side
// by side fit in 64 bits (as they do for a year's postings by date): noegler[i] holds row i's value
// and orden[i] its serial, spaend their ranges. One key per row, sorted by a stable radix sort on
// the value and serial bits, so equal keys keep their index order. Gives false when the keys do not
// fit (values or serials spread too wide); orden then holds nothing.
bool postvisningRadixPak(size_t n, quint64* noegler, std::vector<quint32>& orden, const PostvisningSpaend& spaend) {
    const qint64 vMin = spaend.vMin, vMax = spaend.vMax;
    const quint32 nrMin = spaend.nrMin, nrMax = spaend.nrMax;
    const auto bredde = [](quint64 x) { return x == 0 ? 0 : 64 - __builtin_clzll(x); };
    const int bv = bredde(quint64(vMax) - quint64(vMin));
    const int bn = bredde(quint64(nrMax - nrMin));
    const int bi = bredde(quint64(n - 1));
    if (bv + bn + bi > 64) {
        orden.clear();
        return false;
    }
    // The keys are packed and counted by their top digit in one pass, then scattered by that digit
    // into their buckets, each of which is small enough to be sorted in the cache, least
    // significant digit first over the remaining value and serial bits. The index bits below them
    // are already in order, and every pass is stable.
    const int bits = bv + bn;
    const int topBits = std::min(bits, 11);
    const int topSkift = bi + bits - topBits;
    const size_t topSpande = size_t(1) << topBits;
    // A large list is packed, counted and scattered in parts side by side: each part counts its
    // own rows per bucket, and its rows go into each bucket after those of the parts before it, so
    // the scatter stays stable.
    const size_t dele = postvisningDele(n);
    struct Del {
        size_t fra = 0, til = 0;
        std::vector<size_t> taelling;
        bool ordnet = true;
    };
    std::vector<Del> del(dele);
    for (size_t d = 0; d < dele; ++d) {
        del[d].fra = n * d / dele;
        del[d].til = n * (d + 1) / dele;
        del[d].taelling.assign(topSpande, 0);
    }
    SideOmSide(dele, [&](size_t d) {
        Del& p = del[d];
        quint64 forrige = 0;
        for (size_t i = p.fra; i < p.til; ++i) {
            const quint64 k = (bv ? (noegler[i] - quint64(vMin)) << (bn + bi) : 0) |
                              (bn ? quint64(orden[i] - nrMin) << bi : 0) | quint64(i);
            noegler[i] = k;
            if (k < forrige) p.ordnet = false;
            forrige = k;
            ++p.taelling[size_t(k >> topSkift)];
        }
    });
    bool ordnet = true;
    for (size_t d = 0; d < dele; ++d)
        ordnet = ordnet && del[d].ordnet && (d == 0 || del[d].fra == del[d].til || del[d - 1].fra == del[d - 1].til ||
                                             noegler[del[d - 1].til - 1] < noegler[del[d].fra]);
    const quint64 indeksMaske = (quint64(1) << bi) - 1;
    if (ordnet) {
        for (size_t i = 0; i < n; ++i)
            orden[i] = quint32(i);
        return true;
    }
    // Each bucket's start, and each part's place in it (kept in the part's counts).
    std::vector<size_t> start(topSpande + 1, 0);
    for (size_t b = 0; b < topSpande; ++b) {
        size_t sum = start[b];
        for (Del& p : del) {
            const size_t antal = p.taelling[b];
            p.taelling[b] = sum;
            sum += antal;
        }
        start[b + 1] = sum;
    }
    const auto tabel = postvisningTabel<quint64>(n);
    quint64* const buffer = tabel.get();
    SideOmSide(dele, [&](size_t d) {
        Del& p = del[d];
        size_t* pos = p.taelling.data();
        for (size_t i = p.fra; i < p.til; ++i) {
            const quint64 k = noegler[i];
            buffer[pos[size_t(k >> topSkift)]++] = k;
        }
    });
    // Each bucket: its keys are in buffer, noegler's same stretch is free.
    const int lavBits = bits - topBits;
    const int gange = (lavBits + 7) / 8;
    const int ciffer = gange ? (lavBits + gange - 1) / gange : 0;
    const size_t spande = size_t(1) << ciffer;
    const auto sorterSpande = [&, buffer](size_t b0, size_t b1) {
        std::vector<size_t> taelling(spande * size_t(std::max(gange, 1)));
        for (size_t b = b0; b < b1; ++b) {
            const size_t s0 = start[b], s1 = start[b + 1];
            if (s1 - s0 < 2 || gange == 0) {
                for (size_t i = s0; i < s1; ++i)
                    orden[i] = quint32(buffer[i] & indeksMaske);
                continue;
            }
            std::fill(taelling.begin(), taelling.end(), 0);
            for (size_t i = s0; i < s1; ++i)
                for (int g = 0; g < gange; ++g)
                    ++taelling[size_t(g) * spande + ((buffer[i] >> (bi + g * ciffer)) & (spande - 1))];
            quint64* fra = buffer + s0;
            quint64* til = noegler + s0;
            const size_t len = s1 - s0;
            for (int g = 0; g < gange; ++g) {
                size_t* t = taelling.data() + size_t(g) * spande;
                size_t sum = 0;
                for (size_t c = 0; c < spande; ++c) {
                    const size_t antal = t[c];
                    t[c] = sum;
                    sum += antal;
                }
                const int skift = bi + g * ciffer;
                if (g + 1 == gange) {
                    // The last pass writes the row indices straight into the order.
                    for (size_t i = 0; i < len; ++i) {
                        const quint64 k = fra[i];
                        orden[s0 + t[(k >> skift) & (spande - 1)]++] = quint32(k & indeksMaske);
                    }
                } else {
                    for (size_t i = 0; i < len; ++i) {
                        const quint64 k = fra[i];
                        til[t[(k >> skift) & (spande - 1)]++] = k;
                    }
                    std::swap(fra, til);
                }
            }
        }
    };
    // The buckets are independent of each other: a large list has them shared out in parts of about
    // equal rows.
    const std::vector<size_t> grense = postvisningSpandeDele(start, topSpande, n, dele);
    SideOmSide(dele, [&](size_t d) { sorterSpande(grense[d], grense[d + 1]); });
    return true;
}

namespace {

// The order of n rows by a column whose values are whole numbers (see postvisningRadixPak): false
// when it cannot be given so (a text column, a date with a time part, keys too wide), and the
// comparing sort then orders the rows. hver gives every row in order to its function with its index.
template <typename Hver>
bool postvisningRadixOrdenAf(size_t n, int kolonne, const Hver& hver, std::vector<quint32>& orden) {
    if (n < 2 || n > size_t(UINT32_MAX)) return false;
    // The column's value as an integer whose signed order is the column's order.
    const auto vaerdi = [kolonne](const TPostering& p, qint64& v) {
        switch (kolonne) {
        case pkDato: return postvisningHelDag(p.Dato, v);
        case pkBilag: v = qint64(p.Bilagsnr); return true;
        case pkKonto: v = p.Konto; return true;
        case pkMoms: v = p.Moms; return true;
        case pkDebet:
        case pkKredit: v = p.Beloeb; return true;
        case pkId: v = p.Id; return true;
        case pkSag: v = qint64(quint32(p.Sag)); return true; // case numbers are unsigned
        case pkNr: v = 0; return true; // the serial alone
        default: return false;
        }
    };
    if (kolonne < 0 || kolonne >= pkAntal || kolonne == pkTekst || kolonne == pkKontonavn) return false;
    auto noegler = postvisningTabel<quint64>(n);
    orden.reserve(n);
    orden.resize(n);
    PostvisningSpaend spaend;
    bool ok = true;
    hver([&](size_t i, const TPostering& p) {
        qint64 v = 0;
        if (!ok || !vaerdi(p, v)) {
            ok = false;
            return;
        }
        spaend.tag(v, p.Nr);
        noegler[i] = quint64(v);
        orden[i] = p.Nr;
    });
    if (!ok) {
        orden.clear();
        return false;
    }
    return postvisningRadixPak(n, noegler.get(), orden, spaend);
}

bool postvisningRadixOrden(const TPosteringsListe& poster, int kolonne, std::vector<quint32>& orden) {
    return postvisningRadixOrdenAf(
        poster.size(), kolonne,
        [&poster](const auto& fn) {
            for (size_t i = 0; i < poster.size(); ++i)
                fn(i, poster[i]);
        },
        orden);
}

} // namespace

std::vector<quint32> SorterOrden(const TPosteringsListe& poster, int kolonne, bool faldende,
                                 const std::function<QString(const TPostering&)>& navn) {
    // The rows are ordered through a compact key per row.
    struct Noegle {
        double k = 0;
        quint32 nr = 0;
        quint32 i = 0;
    };
    const size_t n = poster.size();
    std::vector<quint32> orden;
    if (postvisningRadixOrden(poster, kolonne, orden)) {
        if (faldende) std::reverse(orden.begin(), orden.end());
        return orden;
    }
    orden.resize(n);
    if (kolonne == pkTekst || kolonne == pkKontonavn) {
        // The texts are upper-cased once per row, not once per comparison.
        std::vector<QString> tekster(n);
        for (size_t i = 0; i < n; ++i)
            tekster[i] = (kolonne == pkTekst ? poster[i].tekst() : (navn ? navn(poster[i]) : QString())).toUpper();
        for (size_t i = 0; i < n; ++i)
            orden[i] = quint32(i);
        std::sort(orden.begin(), orden.end(), [&](quint32 a, quint32 b) {
            const int c = QString::compare(tekster[a], tekster[b], Qt::CaseSensitive);
            if (c != 0) return c < 0;
            if (poster[a].Nr != poster[b].Nr) return poster[a].Nr < poster[b].Nr;
            return a < b;
        });
    } else {
        std::vector<Noegle> noegler;
        noegler.reserve(n);
        noegler.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const TPostering& p = poster[i];
            double k = 0;
            switch (kolonne) {
            case pkDato: k = p.Dato; break;
            case pkBilag: k = double(p.Bilagsnr); break;
            case pkKonto: k = double(p.Konto); break;
            case pkMoms: k = double(p.Moms); break;
            case pkDebet:
            case pkKredit: k = double(p.Beloeb); break;
            case pkId: k = double(p.Id); break;
            case pkSag: k = double(quint32(p.Sag)); break;
            default: break; // the serial alone
            }
            noegler[i] = {k, p.Nr, quint32(i)};
        }
        // Amounts beyond 2^53 would lose their order as doubles: they are compared whole.
        const bool beloeb = kolonne == pkMoms || kolonne == pkDebet || kolonne == pkKredit;
        const auto foer = [&](const Noegle& a, const Noegle& b) {
            if (beloeb) {
                const qint64 x = kolonne == pkMoms ? poster[a.i].Moms : poster[a.i].Beloeb;
                const qint64 y = kolonne == pkMoms ? poster[b.i].Moms : poster[b.i].Beloeb;
                if (x != y) return x < y;
            } else if (a.k != b.k) {
                return a.k < b.k;
            }
            if (a.nr != b.nr) return a.nr < b.nr;
            return a.i < b.i;
        };
        // The records come file by file, each file mostly in date and serial order already: the
        // runs that are in order are merged pairwise, which is far cheaper than a sort from scratch
        // when there are few of them.
        std::vector<size_t> loeb{0};
        for (size_t i = 1; i < n; ++i)
            if (foer(noegler[i], noegler[i - 1])) loeb.push_back(i);
        loeb.push_back(n);
        if (loeb.size() - 1 > n / 16 + 1) {
            std::sort(noegler.begin(), noegler.end(), foer);
        } else if (loeb.size() > 2) {
            std::vector<Noegle> buffer;
            buffer.reserve(n);
            buffer.resize(n);
            std::vector<Noegle>* fra = &noegler;
            std::vector<Noegle>* til = &buffer;
            while (loeb.size() > 2) {
                std::vector<size_t> nye{0};
                for (size_t r = 0; r + 1 < loeb.size(); r += 2) {
                    const size_t a = loeb[r], b = loeb[r + 1];
                    const size_t c = r + 2 < loeb.size() ? loeb[r + 2] : b;
                    std::merge(fra->begin() + ptrdiff_t(a), fra->begin() + ptrdiff_t(b), fra->begin() + ptrdiff_t(b),
                               fra->begin() + ptrdiff_t(c), til->begin() + ptrdiff_t(a), foer);
                    nye.push_back(c);
                }
                loeb.swap(nye);
                std::swap(fra, til);
            }
            if (fra != &noegler) noegler.swap(*fra);
        }
        for (size_t i = 0; i < n; ++i)
            orden[i] = noegler[i].i;
    }
    if (faldende) std::reverse(orden.begin(), orden.end());
    return orden;
}

std::vector<quint32> SorterOrden(const TPosterRaekker& poster, int kolonne, bool faldende,
                                 const std::function<QString(const TPostering&)>& navn) {
    // A column of whole numbers is ordered from one pass over the records; any other through the
    // rows decoded.
    std::vector<quint32> orden;
    if (postvisningRadixOrdenAf(
            poster.size(), kolonne,
            [&poster](const auto& fn) { poster.ForHver([&fn](size_t i, const TPostering& p) { fn(i, p); }); },
            orden)) {
        if (faldende) std::reverse(orden.begin(), orden.end());
        return orden;
    }
    std::vector<quint32> alle(poster.size());
    for (size_t i = 0; i < alle.size(); ++i)
        alle[i] = quint32(i);
    return SorterOrden(poster.Hent(alle), kolonne, faldende, navn);
}

void SorterPoster(TPosteringsListe& poster, int kolonne, bool faldende,
                  const std::function<QString(const TPostering&)>& navn) {
    const std::vector<quint32> orden = SorterOrden(poster, kolonne, faldende, navn);
    const size_t n = poster.size();
    bool uaendret = true;
    for (size_t i = 0; i < n && uaendret; ++i)
        uaendret = orden[i] == i;
    if (uaendret) return;
    TPosteringsListe ny;
    ny.reserve(n);
    for (quint32 i : orden)
        ny.push_back(poster[i]);
    poster.swap(ny);
}

} // namespace kvist

#pragma once

// What the reading of a postings view (reports/postings_view.cpp), its window's rows
// (reports/postings_rows.cpp) and its ordering (reports/postings_sort.cpp) share. Internal to those.

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "reports/postings_view.h"

namespace kvist {

// A scratch table of n values, left uninitialised (every value is written before it is read).
template <typename T> std::unique_ptr<T[]> postvisningTabel(size_t n) {
    static_assert(std::is_trivially_default_constructible_v<T>);
    return std::make_unique_for_overwrite<T[]>(std::max<size_t>(n, 1));
}

// A posting file of a view and the records it held when counted.
struct PostvisningFil {
    QString navn;
    size_t antal = 0;
};

// The ranges of the values and serials of rows whose keys are being gathered.
struct PostvisningSpaend {
    qint64 vMin = 0, vMax = 0;
    quint32 nrMin = 0, nrMax = 0;
    bool tom = true;
    void tag(qint64 v, quint32 nr) {
        if (tom) {
            vMin = vMax = v;
            nrMin = nrMax = nr;
            tom = false;
            return;
        }
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
        nrMin = std::min(nrMin, nr);
        nrMax = std::max(nrMax, nr);
    }
};

// A date as a whole day when it is one, in a range where a double holds every integer exactly.
// (Cut to an integer and compared back, which costs no call of floor.)
inline bool postvisningHelDag(double dato, qint64& dag) {
    if (!(dato >= -1e15 && dato <= 1e15)) return false;
    dag = qint64(dato);
    return double(dag) == dato;
}

// How many parts a job over n rows is shared into: one per processor the program may run on, at
// most four.
size_t postvisningDele(size_t n);

// Buckets of rows shared out between parts of about equal rows: bucket b's rows begin at start[b]
// (of n rows in all); part d takes the buckets [grense[d], grense[d + 1]).
inline std::vector<size_t> postvisningSpandeDele(const std::vector<size_t>& start, size_t spande, size_t n,
                                                 size_t dele) {
    std::vector<size_t> grense(dele + 1, spande);
    grense[0] = 0;
    for (size_t d = 1, b = 0; d < dele; ++d) {
        while (b < spande && start[b] < n * d / dele)
            ++b;
        grense[d] = b;
    }
    return grense;
}

// A view's files shared out between the threads that read them, by whole files: each part takes
// files in order until its rows reach its share of plads (the rows of all files), the last part
// the rest. A part gets its files [fra, til) and its stretch of the rows [start, start + plads).
template <typename Del> void postvisningDelFiler(const std::vector<PostvisningFil>& filer, size_t plads,
                                                 std::vector<Del>& dele) {
    const size_t traade = filer.size() < 2 ? 1 : postvisningDele(plads);
    size_t k = 0, start = 0;
    for (size_t t = 0; t < traade && k < filer.size(); ++t) {
        Del d;
        d.fra = k;
        d.start = start;
        const size_t maal = plads * (t + 1) / traade;
        while (k < filer.size() && (start + d.plads < maal || d.plads == 0 || t + 1 == traade))
            d.plads += filer[k++].antal;
        d.til = k;
        start += d.plads;
        dele.push_back(std::move(d));
    }
}

// The filter of a view and the posting files it reads, in their order.
void postvisningUdvalg(const TPosterUdvalg& u, TPosteringsFilter& f, std::vector<PostvisningFil>& filer);

// The order of n rows by a whole-number value, then serial, then index, when the three packed side
// by side fit in 64 bits (as they do for a year's postings by date): noegler[i] holds row i's value
// and orden[i] its serial, spaend their ranges. One key per row, sorted by a stable radix sort on
// the value and serial bits, so equal keys keep their index order. Gives false when the keys do not
// fit (values or serials spread too wide); orden then holds nothing.
bool postvisningRadixPak(size_t n, quint64* noegler, std::vector<quint32>& orden, const PostvisningSpaend& spaend);

} // namespace kvist

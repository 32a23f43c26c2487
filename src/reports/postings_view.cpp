#include "reports/postings_view.h"
#include "reports/postings_view_parts.h"

#include <algorithm>

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/side_by_side.h"
#include "ledger/balances.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <new>
#include <type_traits>

namespace kvist {

namespace {

// The number of records of a posting file, from its size alone: the reading reports a file it
// cannot open.
size_t postvisningAntal(const QString& fil) {
    const QFileInfo fi(fil);
    return fi.isFile() ? size_t(fi.size() / TPostering::Stoerrelse) : 0;
}

// The posting files of the chosen account types of one folder's chart.
void postvisningFiler(const QString& mappe, unsigned typer, std::vector<PostvisningFil>& filer) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    for (const TKontoRaekke& r : tabel)
        if (r[kaType] >= 0 && r[kaType] < 32 && (typer & (1u << r[kaType]))) {
            const QString navn = PosteringsfilNavn(r[kaKonto], mappe);
            filer.push_back({navn, postvisningAntal(navn)});
        }
}

// One thread's share of a view's files: the files [fra, til) read into the rows from start on
// (room for plads), with their date keys, serials and sums.
struct PostvisningDel {
    size_t fra = 0, til = 0;
    size_t start = 0, plads = 0;
    size_t antal = 0;
    qint64 debet = 0, kredit = 0;
    qint64 vMin = INT64_MAX, vMax = INT64_MIN;
    quint32 nrMin = UINT32_MAX, nrMax = 0;
    bool hele = true;
    bool groet = false;
};

void postvisningLaesDel(const std::vector<PostvisningFil>& filer, const TPosteringsFilter& f, TPosterIndhold& ud,
                        quint64* noegler, PostvisningDel& d) {
    TPostering* const raekke = ud.Poster.data();
    quint32* const nr = ud.Orden.data();
    size_t pos = d.start;
    const size_t slut = d.start + d.plads;
    for (size_t k = d.fra; k < d.til; ++k) {
        const qint64 antal = LaesPosteringsfilInd(filer[k].navn, raekke + pos, slut - pos, f, d.debet, d.kredit);
        if (antal < 0) {
            d.groet = true;
            return;
        }
        // The date order is gathered while the file's rows are still in the cache: each row's
        // day into its key's place and its serial into the order's.
        const size_t efter = pos + size_t(antal);
        for (size_t i = pos; i < efter; ++i) {
            qint64 dag = 0;
            d.hele &= postvisningHelDag(raekke[i].Dato, dag);
            d.vMin = std::min(d.vMin, dag);
            d.vMax = std::max(d.vMax, dag);
            d.nrMin = std::min(d.nrMin, raekke[i].Nr);
            d.nrMax = std::max(d.nrMax, raekke[i].Nr);
            noegler[i] = quint64(dag);
            nr[i] = raekke[i].Nr;
        }
        pos = efter;
    }
    d.antal = pos - d.start;
}

// Reads the files into ud's rows (room for all their records, as counted), their date keys into
// noegler and serials into ud.Orden, and cuts both to the rows kept. A large view is shared out
// between threads by whole files, each reading into its own stretch of the rows; the stretches are
// then closed up in file order. False when a file grew after it was counted or a sum overflowed
// (ud then holds nothing of use). Throws the first FileError in file order.
bool postvisningLaesFiler(const std::vector<PostvisningFil>& filer, const TPosteringsFilter& f, TPosterIndhold& ud,
                          quint64* noegler, PostvisningSpaend& spaend, bool& noegleOk) {
    std::vector<PostvisningDel> dele;
    postvisningDelFiler(filer, ud.Poster.size(), dele);
    SideOmSide(dele.size(), [&](size_t t) { postvisningLaesDel(filer, f, ud, noegler, dele[t]); });
    size_t n = 0;
    for (const PostvisningDel& d : dele) {
        if (d.groet || __builtin_add_overflow(ud.SumDebet, d.debet, &ud.SumDebet) ||
            __builtin_add_overflow(ud.SumKredit, d.kredit, &ud.SumKredit))
            return false;
        if (d.start != n && d.antal > 0) {
            std::memmove(static_cast<void*>(ud.Poster.data() + n), ud.Poster.data() + d.start,
                         d.antal * sizeof(TPostering));
            std::memmove(noegler + n, noegler + d.start, d.antal * sizeof(quint64));
            std::memmove(ud.Orden.data() + n, ud.Orden.data() + d.start, d.antal * sizeof(quint32));
        }
        n += d.antal;
        if (d.antal > 0) {
            noegleOk = noegleOk && d.hele;
            spaend.tag(d.vMin, d.nrMin);
            spaend.tag(d.vMax, d.nrMax);
        }
    }
    ud.Poster.resize(n);
    ud.Orden.resize(n);
    return true;
}

} // namespace

// From this many rows on, the sort's buckets are shared between two threads.
constexpr size_t PostvisningDelesVed = size_t(1) << 16;

size_t postvisningDele(size_t n) {
    return n < PostvisningDelesVed ? 1 : std::clamp<size_t>(AntalProcessorer(), 1, 4);
}

// The filter of a view and the posting files it reads, in their order.
void postvisningUdvalg(const TPosterUdvalg& u, TPosteringsFilter& f, std::vector<PostvisningFil>& filer) {
    f.fraDato = u.Fra;
    f.tilDato = u.Til;
    f.id = u.Id;
    f.tekst = u.SoegeTekst;
    switch (u.Visning) {
    case TPosterVisning::Simulering:
        break;
    case TPosterVisning::Sag:
        f.sag = u.Sag;
        postvisningFiler(u.Mappe, u.KunDrift ? ktDrift : (ktDrift | ktStatus), filer);
        break;
    case TPosterVisning::DebKred: {
        const QString navn = AddBackslash(u.Mappe) + kDebKredPosteringer;
        filer.push_back({navn, postvisningAntal(navn)});
        break;
    }
    case TPosterVisning::Periode:
    case TPosterVisning::Soegning:
    case TPosterVisning::Sammenhaengende:
        for (const QString& mappe : u.AarMapper)
            postvisningFiler(mappe, ktDrift | ktStatus, filer);
        break;
    }
}

TPosterIndhold IndlaesPosterForVisning(const TPosterUdvalg& u) {
    return IndlaesPosterForVisning(u, TPosterIndhold{});
}

TPosterIndhold IndlaesPosterForVisning(const TPosterUdvalg& u, TPosterIndhold&& genbrug) {
    // The earlier content's memory is taken over: a view loaded again over as many rows writes
    // into pages it already has, where fresh ones would first be cleared by the system.
    TPosterIndhold ud;
    ud.Poster = std::move(genbrug.Poster);
    ud.Poster.clear();
    ud.Orden = std::move(genbrug.Orden);
    ud.Orden.clear();
    genbrug = TPosterIndhold{};
    TPosteringsFilter f;
    std::vector<PostvisningFil> filer;
    postvisningUdvalg(u, f, filer);
    size_t plads = 0;
    for (const PostvisningFil& fil : filer)
        plads += fil.antal;
    // Room for every record of the files, taken once and not cleared (only the records kept are
    // written, so a filter that keeps few leaves the rest of it untouched); the date keys and
    // serials beside it.
    ud.Poster.reserve(plads);
    UdvidUdenNulstilling(ud.Poster, plads);
    auto noegler = postvisningTabel<quint64>(plads);
    ud.Orden.reserve(plads);
    ud.Orden.resize(plads);
    PostvisningSpaend spaend;
    bool noegleOk = true;
    if (!postvisningLaesFiler(filer, f, ud, noegler.get(), spaend, noegleOk)) {
        // A file grew after it was counted, or the sums went beyond what they can hold: the files
        // are read one after the other into a list that grows as it must (which names the record
        // whose amount cannot be added), and the rows ordered without the gathered keys.
        ud = TPosterIndhold{};
        for (const PostvisningFil& fil : filer)
            LaesPosteringsfil(fil.navn, ud.Poster, f, ud.SumDebet, ud.SumKredit);
        ud.Orden = SorterOrden(ud.Poster, pkDato, false, {});
        return ud;
    }
    const size_t n = ud.Poster.size();
    if (n < 2) {
        ud.Orden.assign(n, 0);
    } else if (!noegleOk || n > size_t(UINT32_MAX) || !postvisningRadixPak(n, noegler.get(), ud.Orden, spaend)) {
        ud.Orden = SorterOrden(ud.Poster, pkDato, false, {});
    }
    return ud;
}

void SummerPoster(const TPosteringsListe& poster, qint64& debet, qint64& kredit) {
    debet = kredit = 0;
    for (const TPostering& p : poster)
        (p.Beloeb > 0 ? debet : kredit) += p.Beloeb;
}

} // namespace kvist

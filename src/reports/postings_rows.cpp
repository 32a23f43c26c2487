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

// The window's rows: each kept record's place in its posting file, read back on demand.

namespace kvist {

namespace {

constexpr size_t PostvisningR = TPostering::Stoerrelse;
// Records are read for the rows in blocks of this many.
constexpr quint64 PostvisningBlok = 2048;

// Reads len bytes at off; false when the file ends before them or cannot be read.
bool postvisningPread(int fd, char* ud, size_t len, quint64 off) {
    size_t got = 0;
    while (got < len) {
        const ssize_t r = ::pread(fd, ud + got, len - got, off_t(off + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += size_t(r);
    }
    return true;
}

[[noreturn]] void postvisningTabt(const QString& fil, quint64 post) {
    throw FileError(QStringLiteral("Posteringsfilen %1 er ændret, siden posterne blev indlæst: post %2 kan ikke "
                                   "længere læses. Opdater visningen (F5).")
                        .arg(QDir::toNativeSeparators(fil))
                        .arg(post + 1));
}

} // namespace

// The files opened for the rows (a few at a time, the one used longest ago closed first) and the
// row decoded last.
struct TPosterRaekker::Aabne {
    struct Haandtag {
        size_t fil = SIZE_MAX;
        int fd = -1;
        quint64 brugt = 0;
    };
    std::array<Haandtag, 8> haandtag;
    quint64 ur = 0;
    size_t sidsteRaekke = SIZE_MAX;
    TPostering sidste;
    Aabne() = default;
    Aabne(const Aabne&) = delete;
    Aabne& operator=(const Aabne&) = delete;
    ~Aabne() { luk(); }
    void luk() {
        for (Haandtag& h : haandtag) {
            if (h.fd >= 0) ::close(h.fd);
            h = Haandtag{};
        }
        sidsteRaekke = SIZE_MAX;
    }
};

// A block of one file's records as read last.
struct TPosterRaekker::Blok {
    size_t fil = SIZE_MAX;
    quint64 fra = 0, antal = 0;
    std::unique_ptr<char[]> data{new char[PostvisningBlok * PostvisningR]};
};

TPosterRaekker::TPosterRaekker() : m_aabne(std::make_unique<Aabne>()) {}

TPosterRaekker::TPosterRaekker(TPosteringsListe egne)
    : m_egne(std::move(egne)), m_iHukommelse(true), m_aabne(std::make_unique<Aabne>()) {}

TPosterRaekker::TPosterRaekker(TPosterRaekker&&) noexcept = default;
TPosterRaekker& TPosterRaekker::operator=(TPosterRaekker&&) noexcept = default;
TPosterRaekker::~TPosterRaekker() = default;

size_t TPosterRaekker::filAf(quint32 ref) const {
    const auto it = std::upper_bound(m_filer.begin(), m_filer.end(), quint64(ref),
                                     [](quint64 r, const Fil& f) { return r < f.start; });
    return size_t(it - m_filer.begin()) - 1;
}

int TPosterRaekker::aaben(size_t fil) const {
    if (!m_aabne) m_aabne = std::make_unique<Aabne>();
    Aabne& a = *m_aabne;
    Aabne::Haandtag* ledig = &a.haandtag[0];
    for (Aabne::Haandtag& h : a.haandtag) {
        if (h.fil == fil && h.fd >= 0) {
            h.brugt = ++a.ur;
            return h.fd;
        }
        if (h.brugt < ledig->brugt) ledig = &h;
    }
    if (ledig->fd >= 0) ::close(ledig->fd);
    *ledig = Aabne::Haandtag{};
    // Opened without blocking and checked on the handle: the name may have been given to something
    // that is no file since the rows were read.
    const int fd = ::open(QFile::encodeName(m_filer[fil].navn).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ledig->fil = fil;
    ledig->fd = fd;
    ledig->brugt = ++a.ur;
    return fd;
}

TPostering TPosterRaekker::afkod(size_t raekke, const char* post) const {
    TPostering p = TPostering::laes(post);
    if (!m_sag.empty()) {
        const auto it = m_sag.find(raekke);
        if (it != m_sag.end()) p.Sag = it->second;
    }
    return p;
}

const char* TPosterRaekker::post(Blok& b, quint32 ref) const {
    const size_t fil = filAf(ref);
    const Fil& f = m_filer[fil];
    const quint64 plads = ref - f.start;
    if (b.fil != fil || plads < b.fra || plads >= b.fra + b.antal) {
        b.fil = SIZE_MAX;
        const quint64 antal = std::min<quint64>(PostvisningBlok, f.antal - plads);
        const int fd = aaben(fil);
        if (fd < 0 || !postvisningPread(fd, b.data.get(), size_t(antal) * PostvisningR, plads * PostvisningR))
            postvisningTabt(f.navn, plads);
        b.fil = fil;
        b.fra = plads;
        b.antal = antal;
    }
    return b.data.get() + size_t(plads - b.fra) * PostvisningR;
}

TPostering TPosterRaekker::operator[](size_t i) const {
    if (m_iHukommelse) return m_egne[i];
    if (!m_aabne) m_aabne = std::make_unique<Aabne>();
    Aabne& a = *m_aabne;
    if (a.sidsteRaekke == i) return a.sidste;
    const quint32 ref = m_ref[i];
    const size_t fil = filAf(ref);
    const quint64 plads = ref - m_filer[fil].start;
    char buf[PostvisningR];
    const int fd = aaben(fil);
    if (fd < 0 || !postvisningPread(fd, buf, sizeof buf, plads * PostvisningR)) return TPostering{};
    a.sidste = afkod(i, buf);
    a.sidsteRaekke = i;
    return a.sidste;
}

TPosteringsListe TPosterRaekker::Hent(const std::vector<quint32>& valgte) const {
    TPosteringsListe ud;
    if (m_iHukommelse) {
        ud.reserve(valgte.size());
        for (quint32 i : valgte)
            ud.push_back(m_egne[i]);
        return ud;
    }
    // The rows are read in the order of their records, each written to its place.
    std::vector<quint32> efterPost(valgte.size());
    for (size_t j = 0; j < valgte.size(); ++j)
        efterPost[j] = quint32(j);
    std::sort(efterPost.begin(), efterPost.end(),
              [&](quint32 a, quint32 b) { return m_ref[valgte[a]] < m_ref[valgte[b]]; });
    ud.resize(valgte.size());
    Blok b;
    for (quint32 j : efterPost)
        ud[j] = afkod(valgte[j], post(b, m_ref[valgte[j]]));
    return ud;
}

void TPosterRaekker::ForHver(const std::function<void(size_t raekke, const TPostering& post)>& fn) const {
    if (m_iHukommelse) {
        for (size_t i = 0; i < m_egne.size(); ++i)
            fn(i, m_egne[i]);
        return;
    }
    Blok b;
    for (size_t i = 0; i < m_ref.size(); ++i)
        fn(i, afkod(i, post(b, m_ref[i])));
}

void TPosterRaekker::SaetSag(size_t i, qint32 sag) {
    if (m_iHukommelse) {
        m_egne[i].Sag = sag;
        return;
    }
    m_sag[i] = sag;
    if (m_aabne && m_aabne->sidsteRaekke == i) m_aabne->sidste.Sag = sag;
}

// The load of the window's rows: as IndlaesPosterForVisning, with each kept record's place in its
// file gathered instead of the record. The date order is made from each row's day (counted per day
// while the files are read, the period being a span of days) and, within a day, its serial.
struct TPosterRaekkeLaeser {
    // The days a period's rows can fall on, from its first whole day; at most this many.
    static constexpr qint64 MaksDage = 65535;

    // One thread's share of the files: [fra, til), gathered from start on (room for plads), with
    // its rows per day.
    struct Del {
        size_t fra = 0, til = 0;
        size_t start = 0, plads = 0;
        size_t antal = 0;
        qint64 debet = 0, kredit = 0;
        std::vector<quint32> dage;
        bool hele = true;
        bool groet = false;
    };

    // A kept row's day (counted for the day order; a date outside the days or with a time of day
    // counts as day 0 and gives false, so the comparing sort orders the view) and its serial.
    static bool gemRaekke(double dato, qint64 foersteDag, size_t antalDage, quint32* taelling, quint16* dag,
                          quint32 n, quint32* nr) {
        qint64 hel = 0;
        const bool ok = postvisningHelDag(dato, hel);
        const quint64 x = quint64(hel - foersteDag);
        const bool inde = ok && x < antalDage;
        const quint16 dg = inde ? quint16(x) : 0;
        *dag = dg;
        ++taelling[dg];
        *nr = n;
        return inde;
    }

    // One file of a view that only the period filters (as FiltrerPosteringsfil filters it), read
    // block by block: each record looked at once, its amount added to the part's sums and, when
    // kept, its place, day and serial gathered from pos on. groet when a record kept lies beyond
    // the records counted for the file, or beyond the part's room.
    static void laesPeriode(const QString& filnavn, const TPosteringsFilter& f, quint64 filStart, quint64 filAntal,
                            qint64 foersteDag, size_t antalDage, size_t& pos, size_t slut, Del& d, quint16* dag,
                            quint32* nr, quint32* ref, bool& hele, bool& groet) {
        const double fra = f.fraDato;
        const double til = f.tilDato + 1;
        const quint32 efterNr = f.efterNr;
        quint32* const taelling = d.dage.data();
        qint64 debet = d.debet, kredit = d.kredit;
        quint64 foerste = 0;
        size_t i = pos;
        bool alleHele = hele;
        GennemloebPosteringsblokke(filnavn, [&](const char* blok, int antal) {
            for (int j = 0; j < antal; ++j) {
                const char* p = blok + size_t(j) * PostvisningR;
                const double dato = qFromLittleEndian<double>(p);
                const quint32 n = qFromLittleEndian<quint32>(p + 80);
                if (!(dato >= fra && dato < til && n > efterNr)) continue;
                // Both sums take the amount or 0, so an amount's sign costs no jump.
                const qint64 beloeb = qFromLittleEndian<qint64>(p + 64);
                const bool plus = beloeb > 0;
                const bool ov1 = __builtin_add_overflow(debet, plus ? beloeb : 0, &debet);
                const bool ov2 = __builtin_add_overflow(kredit, plus ? 0 : beloeb, &kredit);
                if (ov1 | ov2) PosteringsfilOverloeb(filnavn, qint64(foerste) + j + 1);
                const quint64 plads = foerste + quint64(j);
                if (plads >= filAntal || i >= slut) {
                    groet = true;
                    return false;
                }
                alleHele = gemRaekke(dato, foersteDag, antalDage, taelling, dag + i, n, nr + i) && alleHele;
                ref[i] = quint32(filStart + plads);
                ++i;
            }
            foerste += quint64(antal);
            return true;
        });
        d.debet = debet;
        d.kredit = kredit;
        pos = i;
        hele = alleHele;
    }

    static bool samle(const std::vector<PostvisningFil>& filer, const TPosteringsFilter& f, qint64 foersteDag,
                      size_t antalDage, TPosterRaekker& r, quint16* dag, quint32* nr, std::vector<Del>& dele,
                      bool& hele, qint64& debet, qint64& kredit) {
        postvisningDelFiler(filer, r.m_ref.size(), dele);
        quint32* const ref = r.m_ref.data();
        const bool kunPeriode = f.tekst.isEmpty() && f.id == AlleId && f.sag == AlleSager;
        SideOmSide(dele.size(), [&](size_t t) {
            Del& d = dele[t];
            d.dage.assign(antalDage, 0);
            quint32* const taelling = d.dage.data();
            size_t pos = d.start;
            const size_t slut = d.start + d.plads;
            bool delHele = true, groet = false;
            for (size_t k = d.fra; k < d.til && !groet; ++k) {
                const quint64 filStart = r.m_filer[k].start;
                const quint64 filAntal = r.m_filer[k].antal;
                if (kunPeriode) {
                    laesPeriode(filer[k].navn, f, filStart, filAntal, foersteDag, antalDage, pos, slut, d, dag, nr,
                                ref, delHele, groet);
                    continue;
                }
                FiltrerPosteringsfil(filer[k].navn, f, d.debet, d.kredit,
                                     [&](const char* blok, qint64 foerste, const quint16* behold, int antal) {
                                         if (groet || antal == 0) return;
                                         if (quint64(foerste) + behold[antal - 1] >= filAntal ||
                                             pos + size_t(antal) > slut) {
                                             groet = true;
                                             return;
                                         }
                                         size_t i = pos;
                                         bool blokHele = true;
                                         const quint32 basis = quint32(filStart + quint64(foerste));
                                         for (int j = 0; j < antal; ++j) {
                                             const char* p = blok + size_t(behold[j]) * PostvisningR;
                                             blokHele = gemRaekke(qFromLittleEndian<double>(p), foersteDag,
                                                                  antalDage, taelling, dag + i,
                                                                  qFromLittleEndian<quint32>(p + 80), nr + i) &&
                                                        blokHele;
                                             ref[i] = basis + behold[j];
                                             ++i;
                                         }
                                         delHele = delHele && blokHele;
                                         pos = i;
                                     });
            }
            d.hele = delHele;
            d.groet = groet;
            d.antal = pos - d.start;
        });
        size_t n = 0;
        for (Del& d : dele) {
            if (d.groet || __builtin_add_overflow(debet, d.debet, &debet) ||
                __builtin_add_overflow(kredit, d.kredit, &kredit))
                return false;
            if (d.start != n && d.antal > 0) {
                std::memmove(ref + n, ref + d.start, d.antal * sizeof(quint32));
                std::memmove(dag + n, dag + d.start, d.antal * sizeof(quint16));
                std::memmove(nr + n, nr + d.start, d.antal * sizeof(quint32));
            }
            d.start = n;
            n += d.antal;
            hele = hele && d.hele;
        }
        r.m_ref.resize(n);
        r.m_ref.shrink_to_fit();
        return true;
    }

    // Orders one day's keys (serial above, row below; in row order as scattered) by serial, keeping
    // equal serials in row order, and writes their rows to orden.
    static void sorterDag(quint64* a, size_t len, quint32* orden, std::vector<quint64>& b,
                          std::vector<quint32>& taelling) {
        bool ordnet = true;
        quint64 lav = a[0], hoej = a[0];
        for (size_t j = 1; j < len; ++j) {
            ordnet = ordnet && a[j] >= a[j - 1];
            lav = std::min(lav, a[j]);
            hoej = std::max(hoej, a[j]);
        }
        if (!ordnet) {
            const quint32 spaend = quint32(hoej >> 32) - quint32(lav >> 32);
            if (len < 64) {
                std::sort(a, a + len);
            } else {
                // Least significant digit first over the serials' spread, in as few passes of at most
                // 11 bits as it takes: each pass is stable, and the keys came in row order.
                const int bits = 32 - __builtin_clz(spaend | 1);
                const int gange = (bits + 10) / 11;
                const int ciffer = (bits + gange - 1) / gange;
                const quint32 spande = 1u << ciffer;
                const quint32 basis = quint32(lav >> 32);
                b.resize(len);
                quint64* fra = a;
                quint64* til = b.data();
                for (int g = 0; g < gange; ++g) {
                    const int skift = g * ciffer;
                    taelling.assign(spande, 0);
                    for (size_t j = 0; j < len; ++j)
                        ++taelling[((quint32(fra[j] >> 32) - basis) >> skift) & (spande - 1)];
                    quint32 sum = 0;
                    for (quint32& t : taelling) {
                        const quint32 x = t;
                        t = sum;
                        sum += x;
                    }
                    for (size_t j = 0; j < len; ++j)
                        til[taelling[((quint32(fra[j] >> 32) - basis) >> skift) & (spande - 1)]++] = fra[j];
                    std::swap(fra, til);
                }
                if (fra != a) std::copy(fra, fra + len, a);
            }
        }
        for (size_t j = 0; j < len; ++j)
            orden[j] = quint32(a[j]);
    }

    // Orders one day's rows (their indices, in row order as scattered) by serial, keeping equal
    // serials in row order. A day whose serials lie close together (as the serials of a day's
    // postings do) is put in order by one counting pass over them; one whose serials spread wide
    // by sorterDag over keys made for it.
    static void ordneDag(quint32* o, size_t len, const quint32* nr, std::vector<quint32>& taelling,
                         std::vector<quint32>& tmp, std::vector<quint64>& k, std::vector<quint64>& b) {
        quint32 lav = nr[o[0]], hoej = lav, forrige = lav;
        bool ordnet = true;
        for (size_t j = 1; j < len; ++j) {
            const quint32 x = nr[o[j]];
            ordnet = ordnet && x >= forrige;
            forrige = x;
            lav = std::min(lav, x);
            hoej = std::max(hoej, x);
        }
        if (ordnet) return;
        const quint64 spaend = quint64(hoej - lav) + 1;
        if (spaend <= std::max<quint64>(4 * quint64(len), 4096)) {
            taelling.assign(size_t(spaend), 0);
            for (size_t j = 0; j < len; ++j)
                ++taelling[nr[o[j]] - lav];
            quint32 sum = 0;
            for (quint32& t : taelling) {
                const quint32 x = t;
                t = sum;
                sum += x;
            }
            tmp.resize(len);
            for (size_t j = 0; j < len; ++j)
                tmp[taelling[nr[o[j]] - lav]++] = o[j];
            std::copy(tmp.begin(), tmp.begin() + std::ptrdiff_t(len), o);
            return;
        }
        k.resize(len);
        for (size_t j = 0; j < len; ++j)
            k[j] = (quint64(nr[o[j]]) << 32) | o[j];
        sorterDag(k.data(), len, o, b, taelling);
    }

    // The date order: each row's index scattered by day straight into the order (each part its own
    // rows, after the parts before it, so every day holds its rows in row order), then each day's
    // rows put in order by serial, the days shared out between threads.
    static void datoOrden(const std::vector<Del>& dele, size_t antalDage, const quint16* dag, const quint32* nr,
                          std::vector<quint32>& orden, size_t n) {
        std::vector<size_t> start(antalDage + 1, 0);
        std::vector<std::vector<size_t>> pos(dele.size(), std::vector<size_t>(antalDage));
        size_t sum = 0;
        for (size_t g = 0; g < antalDage; ++g) {
            start[g] = sum;
            for (size_t t = 0; t < dele.size(); ++t) {
                pos[t][g] = sum;
                sum += dele[t].dage[g];
            }
        }
        start[antalDage] = sum;
        orden.reserve(n);
        orden.resize(n);
        quint32* const o = orden.data();
        const size_t traade = postvisningDele(n);
        const std::vector<size_t> grense = postvisningSpandeDele(start, antalDage, n, traade);
        SideOmSide(dele.size(), [&](size_t t) {
            size_t* p = pos[t].data();
            for (size_t i = dele[t].start; i < dele[t].start + dele[t].antal; ++i)
                o[p[dag[i]]++] = quint32(i);
        });
        SideOmSide(traade, [&](size_t t) {
            std::vector<quint32> taelling, tmp;
            std::vector<quint64> k, b;
            for (size_t g = grense[t]; g < grense[t + 1]; ++g) {
                const size_t s0 = start[g], s1 = start[g + 1];
                if (s1 - s0 > 1) ordneDag(o + s0, s1 - s0, nr, taelling, tmp, k, b);
            }
        });
    }

    static TPosterRaekkeIndhold laes(const TPosterUdvalg& u) {
        TPosterRaekkeIndhold ud;
        if (u.Visning == TPosterVisning::Simulering) return ud;
        // The period's whole days (a day count that is no number, or a period too long, loads the
        // rows into memory as IndlaesPosterForVisning does).
        qint64 foersteDag = 0, sidsteDag = 0;
        const bool periode = u.Fra > -1e9 && u.Til < 1e9 && u.Fra <= u.Til;
        if (periode) {
            foersteDag = qint64(std::ceil(u.Fra));
            sidsteDag = qint64(std::ceil(u.Til + 1)) - 1;
        }
        const size_t antalDage = size_t(std::max<qint64>(sidsteDag - foersteDag + 1, 1));
        // A file that grew while it was read, or sums beyond what they can hold: counted and read
        // again; a second time, the rows are loaded into memory, which names such a record.
        for (int forsoeg = 0; periode && qint64(antalDage) <= MaksDage && forsoeg < 2; ++forsoeg) {
            TPosteringsFilter f;
            std::vector<PostvisningFil> filer;
            postvisningUdvalg(u, f, filer);
            TPosterRaekker r;
            quint64 plads = 0;
            // Every file is read, those without a whole record too (a damaged one is named).
            for (const PostvisningFil& fil : filer) {
                r.m_filer.push_back({fil.navn, plads, fil.antal});
                plads += fil.antal;
            }
            if (plads >= UINT32_MAX) break;
            r.m_ref.reserve(size_t(plads));
            r.m_ref.resize(size_t(plads));
            const auto dag = postvisningTabel<quint16>(size_t(plads));
            const auto nr = postvisningTabel<quint32>(size_t(plads));
            std::vector<Del> dele;
            bool hele = true;
            qint64 debet = 0, kredit = 0;
            if (!samle(filer, f, foersteDag, antalDage, r, dag.get(), nr.get(), dele, hele, debet, kredit)) continue;
            const size_t n = r.m_ref.size();
            ud.Poster = std::move(r);
            ud.SumDebet = debet;
            ud.SumKredit = kredit;
            if (!hele)
                ud.Orden = SorterOrden(ud.Poster, pkDato, false, {}); // a date with a time of day
            else if (n < 2)
                ud.Orden.assign(n, 0);
            else
                datoOrden(dele, antalDage, dag.get(), nr.get(), ud.Orden, n);
            return ud;
        }
        TPosterIndhold ind = IndlaesPosterForVisning(u);
        ud.Poster = TPosterRaekker(std::move(ind.Poster));
        ud.SumDebet = ind.SumDebet;
        ud.SumKredit = ind.SumKredit;
        ud.Orden = std::move(ind.Orden);
        return ud;
    }
};

TPosterRaekkeIndhold IndlaesPosterRaekker(const TPosterUdvalg& udvalg) {
    return TPosterRaekkeLaeser::laes(udvalg);
}

} // namespace kvist

#include "ledger/posting_files.h"

#include "foundation/file_write_batch.h"

#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "ledger/ledger_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <cerrno>
#include <cmath>
#include <memory>
#include <unistd.h>

namespace kvist {

namespace {

constexpr int R = TPostering::Stoerrelse;
// Records are read in blocks of this many; large enough that the system call cost vanishes, small
// enough that a reader never holds more than a sliver of a file.
constexpr int BlokPoster = 2048;

QString kontoFil(const QString& mappe, qint64 konto) {
    return AddBackslash(mappe) + QString::number(konto) + QStringLiteral(".dat");
}

[[noreturn]] void laesefejl(const QString& filnavn) {
    throw FileError(
        txt::PosteringsfilKanIkkeLaeses().arg(QDir::toNativeSeparators(filnavn)));
}

// A sum of amounts that leaves 64 bits can only come from a damaged record: it is refused, naming
// the file and the record, instead of wrapping round.
[[noreturn]] void overloebsfejl(const QString& filnavn, qint64 post) {
    throw FileError(txt::PosteringsfilSumForStor()
                        .arg(QDir::toNativeSeparators(filnavn))
                        .arg(post));
}

inline void laegTil(qint64& sum, qint64 beloeb, const QString& filnavn, qint64 post) {
    if (__builtin_add_overflow(sum, beloeb, &sum)) overloebsfejl(filnavn, post);
}

// The text filter of a read: true when the record's text upper-cased holds the search text
// upper-cased. Worked on the stored Windows-1252 bytes through a table of each byte's capital: a
// match among bytes that have a one-byte capital is a match of the texts. A text without such a
// match that holds a byte whose capital is no single byte of the code page (or a search text outside
// the code page) is decoded and compared as text instead, so both ways give the same answer.
class PostTekstSoeger {
public:
    explicit PostTekstSoeger(const QString& soeg) : m_soeg(soeg.toUpper()) {
        const QByteArray b = toAnsi(m_soeg);
        m_bytevis = fromAnsi(b) == m_soeg && !b.isEmpty() && b.size() <= TPostering::MaksTekst;
        if (!m_bytevis) return;
        for (int i = 0; i < b.size(); ++i)
            m_moenster[size_t(i)] = quint8(b[i]);
        m_laengde = int(b.size());
    }
    bool passer(const char* post) const {
        const int n = std::min<int>(quint8(post[12]), TPostering::MaksTekst);
        const auto* tekst = reinterpret_cast<const quint8*>(post + 13);
        if (m_bytevis) {
            const Tabel& t = tabel();
            const int m = m_laengde;
            const auto matcher = [&](int i) {
                for (int j = 1; j < m; ++j)
                    if (t.stor[tekst[i + j]] != m_moenster[size_t(j)]) return false;
                return true;
            };
            bool saerlig = false;
            for (int i = 0; i + m <= n; ++i)
                if (t.stor[tekst[i]] == m_moenster[0] && matcher(i)) return true;
            for (int i = 0; i < n && !saerlig; ++i)
                saerlig = t.saerlig[tekst[i]];
            if (!saerlig) return false;
        }
        return TPostering::laes(post).tekst().toUpper().contains(m_soeg);
    }

private:
    // Each byte's capital, and whether it has none in one byte. A byte without one never matches a
    // byte of the search text here: its capital is in no table entry (0x100).
    struct Tabel {
        std::array<quint16, 256> stor{};
        std::array<bool, 256> saerlig{};
    };
    static const Tabel& tabel() {
        static const Tabel t = [] {
            Tabel ny;
            for (int b = 0; b < 256; ++b) {
                const QString tegn = fromAnsi(QByteArray(1, char(b)));
                const QString stort = tegn.toUpper();
                const QByteArray ud = toAnsi(stort);
                const bool en = tegn.size() == 1 && stort.size() == 1 && ud.size() == 1 && fromAnsi(ud) == stort &&
                                toAnsi(tegn) == QByteArray(1, char(b));
                ny.saerlig[size_t(b)] = !en;
                ny.stor[size_t(b)] = en ? quint8(ud[0]) : quint16(0x100);
            }
            return ny;
        }();
        return t;
    }

    QString m_soeg;
    std::array<quint16, TPostering::MaksTekst> m_moenster{};
    int m_laengde = 0;
    bool m_bytevis = false;
};

// Reads a posting file sequentially in blocks. open() is false for a missing file.
class PosteringsStroem {
public:
    explicit PosteringsStroem(const QString& filnavn) : m_fil(filnavn) {}

    bool open() {
        if (!m_fil.exists()) return false;
        if (!m_fil.open(QIODevice::ReadOnly)) laesefejl(m_fil.fileName());
        const qint64 size = m_fil.size();
        if (size % R != 0)
            throw FileError(
                QStringLiteral("Posteringsfilen %1 er beskadiget: dens størrelse (%2 byte) er ikke "
                               "et helt antal poster på %3 byte.")
                    .arg(QDir::toNativeSeparators(m_fil.fileName()))
                    .arg(size)
                    .arg(R));
        m_antal = size / R;
        m_fd = m_fil.handle();
        return true;
    }

    qint64 antal() const { return m_antal; }

    // The number of records the next block holds (0 at the end).
    int naesteAntal() const { return static_cast<int>(std::clamp<qint64>(m_antal - m_laest, 0, BlokPoster)); }

    // Fills the buffer with the next block; gives the number of records in it (0 at the end).
    int naesteBlok() {
        if (!m_buf) m_buf.reset(new char[static_cast<size_t>(BlokPoster) * R]);
        return naesteBlokInd(m_buf.get());
    }

    // Reads the next block into ud, which has room for naesteAntal() records; gives their number.
    int naesteBlokInd(char* ud) {
        const int n = naesteAntal();
        if (n == 0) return 0;
        const qint64 want = qint64(n) * R;
        qint64 got = 0;
        while (got < want) {
            const qint64 r = m_fil.read(ud + got, want - got);
            if (r <= 0) laesefejl(m_fil.fileName());
            got += r;
        }
        m_laest += n;
        return n;
    }

    const char* data() const { return m_buf.get(); }

    // Reads the records fra..fra+antal-1 into ud by their place, leaving the sequential reading
    // alone; several threads may do so at once. Gives false when they cannot all be read.
    bool laesVed(qint64 fra, int antal, char* ud) const {
        const size_t want = static_cast<size_t>(antal) * R;
        size_t got = 0;
        while (got < want) {
            const ssize_t r = ::pread(m_fd, ud + got, want - got, static_cast<off_t>(fra * R + qint64(got)));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    }

    QString fileName() const { return m_fil.fileName(); }

private:
    QFile m_fil;
    std::unique_ptr<char[]> m_buf;
    qint64 m_antal = 0;
    qint64 m_laest = 0;
    int m_fd = -1;
};

template <typename Fn> void forHverPost(const QString& filnavn, Fn&& fn) {
    PosteringsStroem s(filnavn);
    if (!s.open()) return;
    for (int n = s.naesteBlok(); n > 0; n = s.naesteBlok()) {
        const char* p = s.data();
        for (int i = 0; i < n; ++i, p += R)
            if (!fn(p)) return;
    }
}

inline double datoAf(const char* p) {
    return qFromLittleEndian<double>(p);
}
inline qint32 kontoAf(const char* p) {
    return qFromLittleEndian<qint32>(p + 56);
}
inline qint64 beloebAf(const char* p) {
    return qFromLittleEndian<qint64>(p + 64);
}
inline qint64 momsAf(const char* p) {
    return qFromLittleEndian<qint64>(p + 72);
}
inline quint32 nrAf(const char* p) {
    return qFromLittleEndian<quint32>(p + 80);
}
inline quint16 idAf(const char* p) {
    return qFromLittleEndian<quint16>(p + 84);
}
inline qint32 sagAf(const char* p) {
    return qFromLittleEndian<qint32>(p + 88);
}

// True where a record in memory has the bytes of the record in the file (a little-endian machine,
// the fields at their file offsets): a block of the file is then a run of records as it stands.
constexpr bool PostSomIFil = std::endian::native == std::endian::little && sizeof(TPostering) == R &&
                             std::is_trivially_copyable_v<TPostering> && std::is_standard_layout_v<TPostering> &&
                             offsetof(TPostering, Dato) == 0 && offsetof(TPostering, Bilagsnr) == 8 &&
                             offsetof(TPostering, TekstRaa) == 12 && offsetof(TPostering, Konto) == 56 &&
                             offsetof(TPostering, Beloeb) == 64 && offsetof(TPostering, Moms) == 72 &&
                             offsetof(TPostering, Nr) == 80 && offsetof(TPostering, Id) == 84 &&
                             offsetof(TPostering, Sag) == 88;

inline bool sagPasser(qint32 filter, qint32 sag) {
    return filter == AlleSager || (filter == MedSag && sag != 0) || filter == sag;
}

} // namespace

// ---- Record lists and whole posting files -------------------------------------------------------

int KopierPosteringTilListe(const TPostering& postering, TPosteringsListe& liste) {
    liste.push_back(postering);
    return static_cast<int>(liste.size()) - 1;
}

void FrigivPosteringer(TPosteringsListe& liste) {
    TPosteringsListe().swap(liste);
}

void SkrivPosteringsfil(const TPosteringsListe& liste, const QString& filnavn) {
    QByteArray bytes(static_cast<qsizetype>(liste.size()) * R, '\0');
    char* p = bytes.data();
    for (const TPostering& post : liste) {
        post.skriv(p);
        p += R;
    }
    writeFileAtomic(filnavn, bytes);
}

qint64 AntalPosteringer(const QString& filnavn) {
    QFile f(filnavn);
    if (!f.exists()) return 0;
    if (!f.open(QIODevice::ReadOnly)) laesefejl(filnavn);
    return f.size() / R;
}

int SammenlignPosteringer(const TPostering& a, const TPostering& b) {
    if (a.Dato < b.Dato) return -1;
    if (a.Dato > b.Dato) return 1;
    if (a.Nr < b.Nr) return -1;
    if (a.Nr > b.Nr) return 1;
    return 0;
}

// ---- Posting files of a set folder ---------------------------------------------------------------

QString PosteringsfilNavn(qint64 konto, const QString& mappe) {
    if (konto > 99999) return FilIMappe(mappe, QStringLiteral("debkredposter.dat"));
    return kontoFil(mappe, konto);
}

QString TilfoejPosteringFejltekst(const TPostering& postering, const QString& filnavn, int fejlnr) {
    QString tekst = QStringLiteral("Der skete en fejl under forsøg på at bogføre posten %1 på konto %2.")
                        .arg(postering.tekst())
                        .arg(static_cast<quint32>(postering.Konto)); // debtor and creditor numbers by their bit pattern
    if (!filnavn.isEmpty())
        tekst += QStringLiteral("\r\r") + SkrivFejl(QDir::toNativeSeparators(filnavn), FilfejlAarsag(fejlnr)).message();
    return tekst;
}

namespace {
TilfoejPosteringKrog& tilfoejKrog() {
    static TilfoejPosteringKrog krog;
    return krog;
}
} // namespace

TilfoejPosteringKrog SaetTilfoejPosteringKrog(TilfoejPosteringKrog krog) {
    TilfoejPosteringKrog forrige = std::move(tilfoejKrog());
    tilfoejKrog() = std::move(krog);
    return forrige;
}

bool TilfoejPostering(const TPostering& postering, const QString& mappe, BeskedSvarer& svarer,
                      QString* fejl) {
    // Debtor and creditor numbers above 2^31 are kept by their bit pattern: read them unsigned.
    const QString filnavn = PosteringsfilNavn(static_cast<quint32>(postering.Konto), mappe);
    char post[R];
    postering.skriv(post);

    QFile f(filnavn);
    int fejlnr = EIO; // what the test seam's refusal stands for
    bool ok = !tilfoejKrog() || tilfoejKrog()(postering);
    if (ok) {
        errno = 0;
        ok = f.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
        fejlnr = errno;
    }
    if (ok) {
        // After the last whole record: a torn record left at the end by a crash is overwritten,
        // so the records stay on their 96-byte boundaries.
        const qint64 slut = (f.size() / R) * R;
        errno = 0;
        ok = f.seek(slut) && f.write(post, R) == R && f.flush() && f.error() == QFileDevice::NoError;
        fejlnr = errno;
        if (!ok) f.resize(slut);
        f.close();
    }
    if (!ok) {
        const QString tekst = TilfoejPosteringFejltekst(postering, filnavn, fejlnr);
        if (fejl) *fejl = tekst;
        svarer.Besked(tekst, QString::fromUtf8(TilfoejPosteringFejltitel), MB_ICONERROR);
    }
    return ok;
}

std::vector<size_t> TilfoejPosteringer(const TPosteringsListe& poster, const QString& mappe, BeskedSvarer& svarer,
                                       QString* fejl, TSamletSkrivning* samlet) {
    struct Fil {
        QString navn;
        std::vector<size_t> indeks;
    };
    std::vector<Fil> filer;
    QHash<quint32, size_t> filAfKonto;
    size_t antal = 0;
    for (; antal < poster.size(); ++antal) {
        const TPostering& p = poster[antal];
        if (tilfoejKrog() && !tilfoejKrog()(p)) break;
        // Debtor and creditor numbers above 2^31 are kept by their bit pattern: read them unsigned.
        const quint32 konto = static_cast<quint32>(p.Konto);
        const quint32 noegle = konto > 99999 ? 0 : konto; // one shared file above 99999
        auto it = filAfKonto.constFind(noegle);
        if (it == filAfKonto.constEnd()) {
            it = filAfKonto.insert(noegle, filer.size());
            filer.push_back({PosteringsfilNavn(konto, mappe), {}});
        }
        filer[*it].indeks.push_back(antal);
    }

    const TPostering* fejlet = antal < poster.size() ? &poster[antal] : nullptr;
    QString fejletFil = fejlet ? PosteringsfilNavn(static_cast<quint32>(fejlet->Konto), mappe) : QString();
    int fejlnr = EIO; // what the test seam's refusal stands for
    std::vector<char> skrevet(poster.size(), 0);
    QByteArray bytes;
    for (const Fil& fil : filer) {
        bytes.resize(static_cast<qsizetype>(fil.indeks.size()) * R);
        char* d = bytes.data();
        for (size_t i : fil.indeks) {
            poster[i].skriv(d);
            d += R;
        }
        QFile f(fil.navn);
        errno = 0;
        bool ok = f.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
        int fejlAf = errno;
        qint64 foer = -1;
        if (ok) {
            foer = f.size();
            // After the last whole record: a torn record left at the end by a crash is overwritten,
            // so the records stay on their 96-byte boundaries.
            errno = 0;
            ok = f.seek((foer / R) * R);
            qint64 ude = 0;
            while (ok && ude < bytes.size()) {
                const qint64 n = f.write(bytes.constData() + ude, bytes.size() - ude);
                ok = n > 0;
                ude += std::max<qint64>(n, 0);
            }
            ok = ok && f.flush() && f.error() == QFileDevice::NoError;
            fejlAf = errno;
            if (!ok) f.resize(foer);
            if (ok && samlet) samlet->noter(fil.navn, f.handle());
            f.close();
        }
        if (!ok) {
            fejlet = &poster[fil.indeks.front()];
            fejletFil = fil.navn;
            fejlnr = fejlAf;
            break;
        }
        for (size_t i : fil.indeks)
            skrevet[i] = 1;
    }
    std::vector<size_t> ud;
    ud.reserve(poster.size());
    for (size_t i = 0; i < poster.size(); ++i)
        if (skrevet[i]) ud.push_back(i);
    if (fejlet) {
        const QString tekst = TilfoejPosteringFejltekst(*fejlet, fejletFil, fejlnr);
        if (fejl) *fejl = tekst;
        svarer.Besked(tekst, QString::fromUtf8(TilfoejPosteringFejltitel), MB_ICONERROR);
    }
    return ud;
}

namespace {

// The records of an opened file that pass the filter, written from ud on (room for s.antal()
// records); each kept record's Beloeb added to the debit or credit sum. Gives the number kept.
size_t laesPosterInd(PosteringsStroem& s, const QString& filnavn, TPostering* ud, const TPosteringsFilter& filter,
                     qint64& debet, qint64& kredit) {
    const bool medTekst = !filter.tekst.isEmpty();
    const PostTekstSoeger soeger(filter.tekst);
    const double slut = filter.tilDato + 1;
    size_t behold = 0;
    qint64 nr = 0;
    const auto passer = [&](const char* p) {
        const double dato = datoAf(p);
        return dato >= filter.fraDato && dato < slut && nrAf(p) > filter.efterNr &&
               (filter.id == AlleId || filter.id == idAf(p)) && sagPasser(filter.sag, sagAf(p)) &&
               (!medTekst || soeger.passer(p));
    };
    // Without a filter that drops most records (a text, an Id, a case), each block is read
    // straight into its place and the records that do not pass are squeezed out there, so the
    // records are not copied through a buffer; with one, the few kept are copied from it.
    const bool direkte = PostSomIFil && !medTekst && filter.id == AlleId && filter.sag == AlleSager;
    if (direkte) {
        // Only the period and the serial can drop a record here. The sums are kept in locals, which
        // the writes to the rows cannot touch; records stay where they were read until one is
        // dropped.
        const double fra = filter.fraDato;
        const quint32 efterNr = filter.efterNr;
        qint64 d = debet, k = kredit;
        for (int n = s.naesteAntal(); n > 0; n = s.naesteAntal()) {
            char* blok = reinterpret_cast<char*>(ud + behold);
            s.naesteBlokInd(blok);
            for (int i = 0; i < n; ++i) {
                const char* p = blok + size_t(i) * R;
                const double dato = datoAf(p);
                if (!(dato >= fra && dato < slut && nrAf(p) > efterNr)) continue;
                // Both sums take the amount or 0, so an amount's sign costs no jump.
                const qint64 beloeb = beloebAf(p);
                const bool plus = beloeb > 0;
                const bool ov1 = __builtin_add_overflow(d, plus ? beloeb : 0, &d);
                const bool ov2 = __builtin_add_overflow(k, plus ? 0 : beloeb, &k);
                if (ov1 | ov2) overloebsfejl(filnavn, nr + i + 1);
                char* til = reinterpret_cast<char*>(ud + behold);
                if (til != p) std::memcpy(til, p, R);
                ++behold;
            }
            nr += n;
        }
        debet = d;
        kredit = k;
    } else {
        for (int n = s.naesteBlok(); n > 0; n = s.naesteBlok()) {
            const char* p = s.data();
            for (int i = 0; i < n; ++i, p += R) {
                ++nr;
                if (!passer(p)) continue;
                ud[behold] = TPostering::laes(p);
                laegTil(ud[behold].Beloeb > 0 ? debet : kredit, ud[behold].Beloeb, filnavn, nr);
                ++behold;
            }
        }
    }
    return behold;
}

} // namespace

void PosteringsfilOverloeb(const QString& filnavn, qint64 post) {
    overloebsfejl(filnavn, post);
}

int LaesPosteringsfil(const QString& filnavn, TPosteringsListe& liste, const TPosteringsFilter& filter,
                      qint64& debet, qint64& kredit) {
    PosteringsStroem s(filnavn);
    if (!s.open()) return 0;
    // Grown once to the largest size this file can give; geometric, so a read over many files stays
    // linear. The room is not cleared: every record kept is written before the list is cut to them.
    const size_t start = liste.size();
    const size_t behov = start + static_cast<size_t>(s.antal());
    if (liste.capacity() < behov) liste.reserve(std::max(behov, liste.capacity() * 2));
    UdvidUdenNulstilling(liste, static_cast<size_t>(s.antal()));
    size_t antal = 0;
    try {
        antal = laesPosterInd(s, filnavn, liste.data() + start, filter, debet, kredit);
    } catch (...) {
        liste.resize(start);
        throw;
    }
    liste.resize(start + antal);
    return static_cast<int>(antal);
}

qint64 LaesPosteringsfilInd(const QString& filnavn, TPostering* ud, size_t plads, const TPosteringsFilter& filter,
                            qint64& debet, qint64& kredit) {
    PosteringsStroem s(filnavn);
    if (!s.open()) return 0;
    if (static_cast<quint64>(s.antal()) > plads) return -1;
    return static_cast<qint64>(laesPosterInd(s, filnavn, ud, filter, debet, kredit));
}

qint64 FiltrerPosteringsfil(const QString& filnavn, const TPosteringsFilter& filter, qint64& debet, qint64& kredit,
                            const TPostBlok& hverBlok) {
    PosteringsStroem s(filnavn);
    if (!s.open()) return 0;
    const bool medTekst = !filter.tekst.isEmpty();
    const PostTekstSoeger soeger(filter.tekst);
    const double fra = filter.fraDato;
    const double slut = filter.tilDato + 1;
    const quint32 efterNr = filter.efterNr;
    const bool kunPeriode = !medTekst && filter.id == AlleId && filter.sag == AlleSager;
    // Read in small blocks, whose bytes are still in the processor's cache when they are looked at.
    constexpr int SmaaBlok = 512;
    std::array<quint16, SmaaBlok> behold;
    const std::unique_ptr<char[]> buf(new char[size_t(SmaaBlok) * R]);
    qint64 d = debet, k = kredit;
    qint64 nr = 0;
    for (int n = int(std::min<qint64>(SmaaBlok, s.antal())); n > 0;
         n = int(std::min<qint64>(SmaaBlok, s.antal() - nr))) {
        if (!s.laesVed(nr, n, buf.get())) laesefejl(filnavn);
        const char* blok = buf.get();
        int antal = 0;
        for (int i = 0; i < n; ++i) {
            const char* p = blok + size_t(i) * R;
            const double dato = datoAf(p);
            if (!(dato >= fra && dato < slut && nrAf(p) > efterNr)) continue;
            if (!kunPeriode && !((filter.id == AlleId || filter.id == idAf(p)) && sagPasser(filter.sag, sagAf(p)) &&
                                 (!medTekst || soeger.passer(p))))
                continue;
            // Both sums take the amount or 0, so an amount's sign costs no jump.
            const qint64 beloeb = beloebAf(p);
            const bool plus = beloeb > 0;
            const bool ov1 = __builtin_add_overflow(d, plus ? beloeb : 0, &d);
            const bool ov2 = __builtin_add_overflow(k, plus ? 0 : beloeb, &k);
            if (ov1 | ov2) overloebsfejl(filnavn, nr + i + 1);
            behold[size_t(antal++)] = quint16(i);
        }
        if (hverBlok) hverBlok(blok, nr, behold.data(), antal);
        nr += n;
    }
    debet = d;
    kredit = k;
    return s.antal();
}

qint64 KontoSaldoTilDato(const QString& mappe, qint64 konto, double dato, qint32 sag, qint64* moms) {
    const double slut = dato + 1;
    qint64 saldo = 0;
    qint64 momsSum = 0;
    qint64 nr = 0;
    const QString fil = kontoFil(mappe, konto);
    forHverPost(fil, [&](const char* p) {
        ++nr;
        if (datoAf(p) < slut && (sag == AlleSager || sagAf(p) == sag)) {
            laegTil(saldo, beloebAf(p), fil, nr);
            laegTil(momsSum, momsAf(p), fil, nr);
        }
        return true;
    });
    if (moms) *moms = momsSum;
    return saldo;
}

qint64 KontoSaldo(const QString& mappe, qint64 konto, double dato) {
    return KontoSaldoTilDato(mappe, konto, dato, AlleSager, nullptr);
}

qint64 KontoSaldoForSag(const QString& mappe, qint64 konto, double dato, qint32 sag) {
    return KontoSaldoTilDato(mappe, konto, dato, sag, nullptr);
}

namespace {

// Adds the record p (the nr-th of the file fil) to the two balances of KontoSaldiForSag.
inline void tilToSaldi(TToSaldi& s, const char* p, qint64 nr, const QString& fil, double dato1, double dato2,
                       qint32 sag) {
    if (sag != AlleSager && sagAf(p) != sag) return;
    const double d = datoAf(p);
    const qint64 b = beloebAf(p);
    if (d < dato1 + 1) laegTil(s.saldo1, b, fil, nr);
    if (d < dato2 + 1) laegTil(s.saldo2, b, fil, nr);
}

} // namespace

TToSaldi KontoSaldiForSag(const QString& mappe, qint64 konto, double dato1, double dato2, qint32 sag) {
    TToSaldi s;
    qint64 nr = 0;
    const QString fil = kontoFil(mappe, konto);
    forHverPost(fil, [&](const char* p) {
        tilToSaldi(s, p, ++nr, fil, dato1, dato2, sag);
        return true;
    });
    return s;
}

TToSaldi KontoSaldiForSag(const QByteArray& fil, const QString& filnavn, double dato1, double dato2,
                          qint32 sag) {
    TToSaldi s;
    const qint64 antal = fil.size() / R;
    for (qint64 nr = 0; nr < antal; ++nr)
        tilToSaldi(s, fil.constData() + nr * R, nr + 1, filnavn, dato1, dato2, sag);
    return s;
}

qint64 AntalPosteringerPaaKonto(const QString& mappe, qint64 konto) {
    return AntalPosteringer(kontoFil(mappe, konto));
}

bool NummerHarPosteringer(const QString& filnavn, qint64 nummer) {
    const quint32 soeg = static_cast<quint32>(nummer);
    bool fundet = false;
    forHverPost(filnavn, [&](const char* p) {
        fundet = static_cast<quint32>(kontoAf(p)) == soeg;
        return !fundet;
    });
    return fundet;
}

void GennemloebPosteringsfil(const QString& filnavn, const std::function<bool(const char* post)>& fn) {
    forHverPost(filnavn, fn);
}

void GennemloebPosteringsblokke(const QString& filnavn, const std::function<bool(const char* poster, int antal)>& fn) {
    PosteringsStroem s(filnavn);
    if (!s.open()) return;
    for (int n = s.naesteBlok(); n > 0; n = s.naesteBlok())
        if (!fn(s.data(), n)) return;
}

struct TPosteringsfilDele::Data {
    explicit Data(const QString& filnavn) : s(filnavn) {}
    PosteringsStroem s;
    qint64 antal = 0;
};

TPosteringsfilDele::TPosteringsfilDele(const QString& filnavn) : d(new Data(filnavn)) {
    if (d->s.open()) d->antal = d->s.antal();
}

TPosteringsfilDele::~TPosteringsfilDele() = default;

qint64 TPosteringsfilDele::Antal() const {
    return d->antal;
}

void TPosteringsfilDele::Gennemloeb(qint64 fra, qint64 til,
                                    const std::function<bool(const char* poster, int antal)>& fn) const {
    fra = std::max<qint64>(fra, 0);
    til = std::min(til, d->antal);
    if (fra >= til) return;
    std::unique_ptr<char[]> buf(new char[static_cast<size_t>(std::min<qint64>(til - fra, BlokPoster)) * R]);
    for (qint64 p = fra; p < til;) {
        const int n = static_cast<int>(std::min<qint64>(til - p, BlokPoster));
        Laes(p, n, buf.get());
        p += n;
        if (!fn(buf.get(), n)) return;
    }
}

void TPosteringsfilDele::Laes(qint64 fra, int antal, char* ud) const {
    if (fra < 0 || antal < 0 || fra + antal > d->antal || !d->s.laesVed(fra, antal, ud)) laesefejl(d->s.fileName());
}

} // namespace kvist

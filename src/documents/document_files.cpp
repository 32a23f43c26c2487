#include "documents/document_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "documents/document_damage.h"
#include "documents/document_lines.h"
#include "documents/documents_texts.h"
#include "foundation/comma_text.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_errors.h"
#include "foundation/files_texts.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/text_lists.h"
#include "ledger/debkred_postings.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

bool erTal(const QString& s) {
    if (s.isEmpty()) return false;
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

HashedTextList laesNavnVaerdier(const QString& fil) {
    HashedTextList l;
    l.setLines(LaesTekstfil(fil));
    return l;
}

} // namespace

TBilagshoejder Bilagshoejder(const QString& mappe, int art) {
    TBilagshoejder h;
    const QString sti = FakturafilNavn(mappe, art);
    const QFileInfo fi(sti);
    if (!fi.isFile() || fi.isSymLink()) return h;
    const QByteArray b = LaesFilBytes(sti);
    for (qsizetype p = 0; p + TFakturaRec::Stoerrelse <= b.size(); p += TFakturaRec::Stoerrelse) {
        const TFakturaRec r = TFakturaRec::laes(QByteArrayView(b.constData() + p, TFakturaRec::Stoerrelse));
        h.id = std::max<qint64>(h.id, r.Id);
        h.nr = std::max<qint64>(h.nr, r.Fakturanr);
    }
    return h;
}

TFakturaListe& BilagsListe(int art, TFakturaListe& salg, TFakturaListe& koeb) {
    return ErKoebsside(art) ? koeb : salg;
}

HashedTextList& BilagsTekstliste(int art, BilagTekster& tekster) {
    return ErKoebsside(art) ? tekster.KoebsbilagTekster : tekster.SalgsbilagTekster;
}

const HashedTextList& BilagsTekstliste(int art, const BilagTekster& tekster) {
    return ErKoebsside(art) ? tekster.KoebsbilagTekster : tekster.SalgsbilagTekster;
}

bool IndlaesBilag(const QString& mappe, TFakturaListe& salg, TFakturaListe& koeb, BilagTekster& tekster,
                  QStringList& fejlTrin) {
    bool ok = true;
    // Each file on its own: one that cannot be read is reported by its step, and the rest load.
    const auto trin = [&](const QString& fil, const std::function<void()>& laes) {
        try {
            laes();
        } catch (const KvistError& e) {
            // The step, and what was wrong with the file.
            fejlTrin << txt::TrinIndlaesBilag().arg(QDir::toNativeSeparators(fil)) + QStringLiteral(": ") +
                            e.message().simplified();
            ok = false;
        }
    };
    // A header file with damage is not read half: the list would be written back shortened.
    const auto hoveder = [](const QString& navn, bool koebsside, TFakturaListe& liste) {
        if (!QFileInfo::exists(navn)) return;
        const QString fejl = FakturafilFejl(LaesFilBytes(navn), koebsside);
        if (!fejl.isEmpty()) throw FileError(fejl);
        LaesFakturafil(navn, liste);
    };
    const auto fil = [&mappe](const char* navn) {
        try {
            return FilIMappe(mappe, QString::fromLatin1(navn));
        } catch (const KvistError&) {
            return mappe + QString::fromLatin1(navn);
        }
    };
    salg.clear();
    koeb.clear();
    tekster = BilagTekster{};
    trin(fil("fakturaer_s.dat"), [&] { hoveder(FakturafilNavn(mappe, 0), false, salg); });
    trin(fil("fakturaer_k.dat"), [&] { hoveder(FakturafilNavn(mappe, 2), true, koeb); });
    for (const int art : {0, 2}) {
        // Nor is a damaged texts file: the next document saved would write the list back whole.
        trin(fil(art == 0 ? "fakturastr_s.dat" : "fakturastr_k.dat"), [&] {
            const QString navn = FakturastrFilnavn(mappe, art);
            if (!QFileInfo::exists(navn)) return;
            const QByteArray bytes = LaesFilBytes(navn);
            const QString fejl = BilagstekstfilFejl(bytes);
            if (!fejl.isEmpty()) throw FileError(fejl);
            BilagsTekstliste(art, tekster).setLines(DelILinjer(fromAnsi(bytes)));
        });
    }
    return ok;
}

void TilfoejFakturaPost(const TFakturaRec& rec, const QString& filnavn) {
    constexpr int R = TFakturaRec::Stoerrelse;
    AfvisLink(filnavn);
    const auto fejl = [&filnavn] {
        return FileError(
            QStringLiteral("%1\n%2").arg(txt::FejlGemFaktura(), QDir::toNativeSeparators(filnavn)));
    };
    // Written straight to the file, not through a buffer: a write that fails is never tried again
    // later (by a close, after the caller has taken the document's lines back out), so the header
    // is either whole or not there at all.
    const QByteArray sti = QFile::encodeName(filnavn);
    const bool fandtes = QFileInfo::exists(filnavn);
    const int fd = ::open(sti.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) throw fejl();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw fejl();
    }
    const qint64 foer = st.st_size;
    const qint64 plads = foer / R * R;
    // A torn record at the end is written over; its bytes are kept to put back should this fail.
    QByteArray rest(int(foer - plads), '\0');
    const auto alt = [fd](auto kald, auto* p, qint64 n, qint64 pos) {
        while (n > 0) {
            const ssize_t r = kald(fd, p, size_t(n), off_t(pos));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            p += r;
            n -= r;
            pos += r;
        }
        return true;
    };
    if (!rest.isEmpty() && !alt(::pread, rest.data(), rest.size(), plads)) {
        ::close(fd);
        throw fejl();
    }
    const QByteArray bytes = rec.tilBytes();
    // The header file is read whole.
    try {
        SikrLaesbarStoerrelse(filnavn, plads + bytes.size());
    } catch (const FileError&) {
        ::close(fd);
        throw;
    }
    const bool ok = alt(::pwrite, bytes.constData(), bytes.size(), plads) && ::fdatasync(fd) == 0;
    // Back to the bytes and the size the file had: what was written of the record goes. (Should
    // even that fail, the torn record is named at the next opening and written over by the next
    // header.)
    if (!ok) {
        [[maybe_unused]] const bool tilbage =
            alt(::pwrite, rest.constData(), rest.size(), plads) && ::ftruncate(fd, off_t(foer)) == 0;
    }
    // Once synced, the record is on the disk whatever the close says.
    ::close(fd);
    if (!ok && !fandtes) ::unlink(sti.constData());
    if (!ok) throw fejl();
}

int FindBilagId(qint32 id, const TFakturaListe& liste) {
    return liste.Id(id);
}

bool OpdaterBilagIListe(const TFakturaRec& rec, TFakturaListe& liste) {
    const int i = liste.Id(rec.Id);
    if (i < 0) return false;
    liste.Saet(size_t(i), rec);
    return true;
}

void FindFakturaKopi(qint32 nr, const TFakturaListe& liste, TFakturaRec& rec) {
    const int i = liste.Nr(nr);
    if (i >= 0)
        rec = liste[size_t(i)];
    else
        rec.Fakturanr = 0;
}

bool FakturanrFindes(qint32 nr, const TFakturaListe& liste) {
    return liste.Nr(nr) >= 0;
}

quint32 HoejesteFakturanr(const TFakturaListe& liste) {
    return liste.Hoejeste();
}

bool ErBilagUbogfoert(qint32 id, const TFakturaListe& liste) {
    const int i = FindBilagId(id, liste);
    return i >= 0 && liste[size_t(i)].Fakturanr == 0;
}

void GemSidsteBilagId(qint32 id, int art, const QString& mappe,
                      const std::function<void(const QString& noegle, qint64 vaerdi)>& nytAar) {
    SkrivStatusVaerdiIMappe(mappe, SidsteBilagIdNoegle(art), QString::number(id));
    if (nytAar) nytAar(SidsteBilagIdNoegle(art), id);
}

qint64 NaesteFakturanr(int art, const QString& sidsteFaktura, const QString& mappe, const TFakturaListe& salg,
                       const TFakturaListe& koeb, const std::function<qint64(int art, qint64 foreslaaet)>& nytAar) {
    qint64 n = 0;
    if (ErKoebsside(art)) {
        if (!TryStrToInt64(LaesStatusVaerdiIMappe(mappe, QStringLiteral("SidsteKoebsFak")).trimmed(), n))
            n = koeb.Hoejeste();
    } else if (!TryStrToInt64(sidsteFaktura.trimmed(), n)) {
        n = salg.Hoejeste();
    }
    return nytAar ? nytAar(art, n + 1) : n + 1;
}

qint32 NaesteBilagId(int art, const QString& mappe, const QString& nytAarMappe, TFakturaListe& liste) {
    const QString noegle = SidsteBilagIdNoegle(art);
    QString v = LaesStatusVaerdiIMappe(mappe, noegle).trimmed();
    if (!nytAarMappe.isEmpty()) {
        const QString w = LaesStatusVaerdiIMappe(nytAarMappe, noegle).trimmed();
        if (erTal(w) && (!erTal(v) || v.toLongLong() < w.toLongLong())) v = w;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok && erTal(v)) return qint32(n + 1);
    liste.Sorter([](const TFakturaRec& a, const TFakturaRec& b) { return a.Id < b.Id; });
    return liste.empty() ? 1 : liste.back().Id + 1;
}

namespace {

// A document's lines, each filled up to a document line's fields.
QString udfyldteLinjer(const QString& vaerdi) {
    if (vaerdi.isEmpty()) return {};
    QStringList linjer = LeesKommatekst(vaerdi);
    for (QString& linje : linjer) {
        QStringList felter = LeesKommatekst(linje);
        while (felter.size() < kLinjefelter)
            felter << QString();
        linje = SkrivKommatekst(felter);
    }
    return SkrivKommatekst(linjer);
}

} // namespace

// One side's lines file as the reader sees it: the open file and the block of it read last, or,
// once an id could not be found by its place, the whole file's entries.
struct TFakturalinjeLaeser::Side {
    QString fil;
    int fd = -1;
    bool mangler = false;
    qint64 stoerrelse = 0;
    QByteArray blok;
    qint64 blokFra = 0;
    qint64 naeste = -1; // where the entry after the one found last begins
    qint64 sidsteId = 0;
    QByteArray sidste; // the line of the entry found last
    qint64 laest = 0;
    std::unique_ptr<HashedTextList> hel;

    static constexpr qint64 BlokStoerrelse = 8 * 1024;

    ~Side() {
        if (fd >= 0) ::close(fd);
    }

    void aabn() {
        fd = ::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            const int e = errno;
            if (e == ENOENT) {
                mangler = true;
                return;
            }
            throw LaesFejl(fil, FilfejlAarsag(e));
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw LaesFejl(fil, txt::AarsagIkkeAlmindeligFil());
        stoerrelse = st.st_size;
    }

    // Makes the block hold byte p; false past the end of the file.
    bool hent(qint64 p) {
        if (p >= blokFra && p < blokFra + blok.size()) return true;
        if (p >= stoerrelse) return false;
        blok.resize(qsizetype(std::min(BlokStoerrelse, stoerrelse - p)));
        qsizetype fik = 0;
        while (fik < blok.size()) {
            const ssize_t r = ::pread(fd, blok.data() + fik, size_t(blok.size() - fik), off_t(p + fik));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) throw LaesFejl(fil, FilfejlAarsag(errno));
            if (r == 0) break; // the file is shorter than it was
            fik += r;
        }
        laest += fik;
        blok.resize(fik);
        blokFra = p;
        if (fik == 0) {
            stoerrelse = p;
            return false;
        }
        return true;
    }

    int byte(qint64 p) { return hent(p) ? quint8(blok[qsizetype(p - blokFra)]) : -1; }

    // The line that begins at p, without its end, and where the next one begins (a line ends at CR,
    // LF or CR LF, as the text files are read).
    QByteArray linje(qint64 p, qint64& efter) {
        QByteArray ud;
        while (hent(p)) {
            const char* b = blok.constData() + (p - blokFra);
            const qsizetype n = blok.size() - qsizetype(p - blokFra);
            qsizetype i = 0;
            while (i < n && b[i] != '\r' && b[i] != '\n')
                ++i;
            ud.append(b, i);
            p += i;
            if (i < n) {
                efter = p + 1 + (b[i] == '\r' && byte(p + 1) == '\n' ? 1 : 0);
                return ud;
            }
        }
        efter = std::max(p, stoerrelse);
        return ud;
    }

    // Where the first line that begins at or after p begins.
    qint64 linjestart(qint64 p) {
        if (p <= 0) return 0;
        const int foer = byte(p - 1);
        if (foer == '\n') return p;
        if (foer == '\r') return byte(p) == '\n' ? p + 1 : p;
        qint64 efter = p;
        linje(p, efter);
        return efter;
    }

    // The id of an entry as its name gives it: digits after an optional minus, as a number is
    // written; false for any other name.
    static bool idAf(const QByteArray& linje, qint64& id) {
        qsizetype slut = linje.indexOf('=');
        if (slut < 0) slut = linje.size();
        const bool minus = slut > 0 && linje[0] == '-';
        const qsizetype fra = minus ? 1 : 0;
        if (slut == fra || slut - fra > 12 || (linje[fra] == '0' && slut - fra > 1) || (minus && linje[fra] == '0'))
            return false;
        qint64 v = 0;
        for (qsizetype i = fra; i < slut; ++i) {
            if (linje[i] < '0' || linje[i] > '9') return false;
            v = v * 10 + (linje[i] - '0');
        }
        id = minus ? -v : v;
        return true;
    }

    // The first entry with an id at or after p and before slut: its id, line and where it begins
    // and the next begins; false when there is none.
    bool foersteId(qint64 p, qint64 slut, qint64& id, QByteArray& l, qint64& start, qint64& efter) {
        for (qint64 q = linjestart(p); q < slut && q < stoerrelse; q = efter) {
            l = linje(q, efter);
            if (idAf(l, id)) {
                start = q;
                return true;
            }
        }
        return false;
    }

    // The line of the entry with the id found by its place; false when it is not there.
    bool find(qint64 soeg, QByteArray& fundet) {
        qint64 id = 0, start = 0, efter = 0;
        QByteArray l;
        if (naeste >= 0 && soeg == sidsteId) {
            fundet = sidste;
            return true;
        }
        const auto fandt = [&] {
            fundet = l;
            sidste = l;
            sidsteId = soeg;
            naeste = efter;
            return true;
        };
        // Straight after the entry found before.
        if (naeste >= 0 && foersteId(naeste, naeste + 1, id, l, start, efter) && id == soeg) return fandt();
        // Halving: lav is where a line begins, and every entry before it has a lower id.
        qint64 lav = 0, hoej = stoerrelse;
        while (hoej - lav > BlokStoerrelse / 2) {
            const qint64 midt = lav + (hoej - lav) / 2;
            if (foersteId(midt, hoej, id, l, start, efter) && id < soeg)
                lav = efter;
            else
                hoej = midt;
        }
        for (qint64 q = lav; foersteId(q, stoerrelse, id, l, start, efter); q = efter) {
            if (id == soeg) return fandt();
            if (id > soeg) break;
        }
        return false;
    }
};

TFakturalinjeLaeser::TFakturalinjeLaeser(const QString& mappe) : m_mappe(mappe) {}

TFakturalinjeLaeser::~TFakturalinjeLaeser() {
    delete m_sider[0];
    delete m_sider[1];
}

QString TFakturalinjeLaeser::Hent(qint32 id, int art) {
    Side*& s = m_sider[ErKoebsside(art) ? 1 : 0];
    if (!s) {
        auto ny = std::make_unique<Side>();
        ny->fil = FakturavarerFilnavn(m_mappe, art);
        ny->aabn();
        s = ny.release();
    }
    if (s->mangler) return {};
    if (!s->hel) {
        QByteArray l;
        if (s->find(id, l)) {
            const qsizetype lig = l.indexOf('=');
            return lig < 0 ? QString() : udfyldteLinjer(fromAnsi(l.mid(lig + 1)));
        }
        // Not found by its place: the whole file, as HentFakturalinjer reads it.
        s->hel = std::make_unique<HashedTextList>();
        s->hel->setLines(LaesTekstfilEllerTom(s->fil));
        s->laest += s->stoerrelse;
    }
    return udfyldteLinjer(s->hel->value(QString::number(id)));
}

qint64 TFakturalinjeLaeser::LaesteBytes() const {
    return (m_sider[0] ? m_sider[0]->laest : 0) + (m_sider[1] ? m_sider[1]->laest : 0);
}

QString HentFakturalinjer(qint32 id, int art, const QString& mappe) {
    const QString fil = FakturavarerFilnavn(mappe, art);
    HashedTextList l;
    l.setLines(LaesTekstfilEllerTom(fil));
    return udfyldteLinjer(l.value(QString::number(id)));
}

void GemFakturalinjer(qint32 id, int art, const QString& mappe, const QString& linjer) {
    // A control character is a blank: inside the quotes of a line text it keeps every field where
    // it is, and a line break can never split the entry.
    GemNavnVaerdi(id, FakturavarerFilnavn(mappe, art), UdenKontroltegn(linjer));
}

namespace {

QStringList medNavnVaerdi(qint32 id, const QString& filnavn, const QString& vaerdi) {
    HashedTextList l;
    l.setLines(LaesTekstfilEllerTom(filnavn));
    const QString navn = QString::number(id);
    if (vaerdi.isEmpty())
        l.removeName(navn);
    else
        l.setValue(navn, vaerdi);
    return l.lines();
}

} // namespace

QByteArray FakturalinjeBytes(qint32 id, int art, const QString& mappe, const QString& linjer) {
    return TekstfilBytes(medNavnVaerdi(id, FakturavarerFilnavn(mappe, art), UdenKontroltegn(linjer)));
}

void GemNavnVaerdi(qint32 id, const QString& filnavn, const QString& vaerdi) {
    SkrivTekstfil(filnavn, medNavnVaerdi(id, filnavn, vaerdi));
}

void FjernNavnVaerdi(const QString& filnavn, const QString& navn, QString& gammelVaerdi) {
    if (!QFile::exists(filnavn)) return;
    HashedTextList l = laesNavnVaerdier(filnavn);
    gammelVaerdi.clear();
    if (l.indexOfName(navn) >= 0) {
        gammelVaerdi = l.value(navn);
        l.removeName(navn);
    }
    SkrivTekstfil(filnavn, l.lines());
}

void SaetFakturaTekster(qint32 id, int art, const TFakturaTekster& felter, BilagTekster& tekster) {
    QStringList f(felter.cbegin(), felter.cend());
    UdenKontroltegn(f);
    f[15] = f[15] == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    BilagsTekstliste(art, tekster).setValue(QString::number(id), SkrivKommatekst(f));
}

void GemFakturaTekster(qint32 id, int art, const TFakturaTekster& felter, const QString& mappe,
                       BilagTekster& tekster) {
    SaetFakturaTekster(id, art, felter, tekster);
    SkrivTekstfil(FakturastrFilnavn(mappe, art), BilagsTekstliste(art, tekster).lines());
}

bool HentFakturaTekster(qint32 id, int art, const QString& andenMappe, const BilagTekster& tekster,
                        TFakturaTekster& felter) {
    QString linje;
    if (andenMappe.isEmpty())
        linje = BilagsTekstliste(art, tekster).value(QString::number(id));
    else
        linje = laesNavnVaerdier(FakturastrFilnavn(andenMappe, art)).value(QString::number(id));
    if (linje.isEmpty()) return false;
    const QStringList f = LeesKommatekst(linje);
    felter[0] = f.value(0);
    for (int k = 1; k < int(felter.size()) && k < f.size(); ++k)
        felter[size_t(k)] = f[k];
    return true;
}

} // namespace kvist

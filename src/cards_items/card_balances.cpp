#include "cards_items/card_balances.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "cards_items/card_file.h"
#include "cards_items/cards_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/side_by_side.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"

namespace kvist {

namespace {

QString nrTekst(quint32 nr) {
    return QString::number(nr);
}

[[noreturn]] __attribute__((noinline, cold)) void sumForStor(const QString& fil) {
    throw FileError(QStringLiteral("Summen af beløbene i filen %1 er for stor til at kunne regnes.")
                        .arg(QDir::toNativeSeparators(fil)));
}

// Checked addition: a sum that leaves 64 bits is a damaged file, not a balance.
inline qint64 plus(qint64 a, qint64 b, const QString& fil) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
        sumForStor(fil);
    return r;
}

// Puts a changed card line in place: its old line in VisteKort and KortSoegeresultat, and KortListe.
void skrivKortTilbage(KortLister& k, int indeks, const QString& ny) {
    const QString gammel = k.KortListe[indeks];
    if (gammel == ny) return;
    const qsizetype v = k.VisteKort.indexOf(gammel);
    if (v >= 0) k.VisteKort[v] = ny;
    const qsizetype s = k.KortSoegeresultat.indexOf(gammel);
    if (s >= 0) k.KortSoegeresultat[s] = ny;
    k.KortListe[indeks] = ny;
}

QString plusBeloeb(const QString& felt, qint64 beloeb) {
    qint64 r = 0;
    if (__builtin_add_overflow(StrToInt64Lenient(felt), beloeb, &r))
        throw KvistError(QStringLiteral("Kortets saldo bliver for stor til at kunne gemmes."));
    return FormatAmount(r);
}

void gruppeForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, int felt,
                   const QString& sektion, QString& ud) {
    QString gruppe;
    bool fundet = false;
    const int i = FindLinjeMedNr(kortnr, kortListe);
    if (i >= 0) {
        gruppe = KortFelter(kortListe[i]).at(felt);
        fundet = true;
    }
    if (!fundet) return;
    ud = (!gruppe.isEmpty() && ini.SectionExists(sektion + gruppe)) ? gruppe : QString();
}

void samlekontoForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, int felt,
                       const QString& sektion, QString& ud) {
    QString gruppe;
    gruppeForKort(kortListe, ini, kortnr, felt, sektion, gruppe);
    if (!gruppe.isEmpty()) ud = ini.ReadString(sektion + gruppe, QStringLiteral("Samlekonto"), QString());
}

const QString kDebGrp = QStringLiteral("DebGrp\\");
const QString kKredGrp = QStringLiteral("KredGrp\\");

} // namespace

// ---- Lookups -------------------------------------------------------------------------------------

int FindKortVedDebKredNr(const QStringList& kortListe, quint32 nr, quint32* kortnr) {
    const QString tekst = nrTekst(nr);
    const QString omgivet = QLatin1Char(',') + tekst + QLatin1Char(',');
    const QString sidst = QLatin1Char(',') + tekst;
    for (qsizetype i = 0; i < kortListe.size(); ++i) {
        const QString& linje = kortListe[i];
        // A record written short (by an older version) may end with the number.
        if (!linje.contains(omgivet) && !linje.endsWith(sidst)) continue;
        const QStringList f = KortFelter(linje);
        if (f[KfDebitornr] == tekst || f[KfKreditornr] == tekst) {
            if (kortnr) *kortnr = static_cast<quint32>(StrToInt64Lenient(f[KfNr]));
            return static_cast<int>(i);
        }
    }
    return -1;
}

quint32 KortnrForDebKredNr(const QStringList& kortListe, quint32 nr) {
    quint32 kortnr = 0;
    return FindKortVedDebKredNr(kortListe, nr, &kortnr) >= 0 ? kortnr : 0;
}

void KortFelt(const QStringList& kortListe, quint32 kortnr, int felt, QString& ud) {
    const int i = FindLinjeMedNr(kortnr, kortListe);
    if (i < 0 || felt < 0) return;
    const QStringList f = LeesKommatekst(kortListe[i]);
    if (felt < f.size()) ud = f[felt];
}

int FindKortVedFelter(const QStringList& kortListe, const QString& tekst, qint32 maske) {
    const quint64 bits = static_cast<quint64>(static_cast<qint64>(maske));
    for (qsizetype i = 0; i < kortListe.size(); ++i) {
        const QStringList f = LeesKommatekst(kortListe[i]);
        for (qsizetype j = 0; j < f.size() && j < 64; ++j)
            if ((bits >> j) & 1U && f[j].toUpper() == tekst) return static_cast<int>(i);
    }
    return -1;
}

void DebitorgruppeForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud) {
    gruppeForKort(kortListe, ini, kortnr, KfDebGruppe, kDebGrp, ud);
}

void KreditorgruppeForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud) {
    gruppeForKort(kortListe, ini, kortnr, KfKredGruppe, kKredGrp, ud);
}

void DebitorSamlekontoForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud) {
    samlekontoForKort(kortListe, ini, kortnr, KfDebGruppe, kDebGrp, ud);
}

void KreditorSamlekontoForKort(const QStringList& kortListe, const TIniStrList& ini, quint32 kortnr, QString& ud) {
    samlekontoForKort(kortListe, ini, kortnr, KfKredGruppe, kKredGrp, ud);
}

bool KopierKortTilNytAar(const QString& nytAarMappe, const QString& navn, const QString& linje, BeskedSvarer& svarer) {
    const QString f = txt::Udfyld(txt::KortIkkeOprettetINytAar(), {navn});
    auto fejl = [&svarer](const QString& tekst) { svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR); };
    QString fil;
    try {
        if (!nytAarMappe.isEmpty()) fil = FilIMappe(AddBackslash(nytAarMappe), QStringLiteral("kartotek.dat"));
    } catch (const KvistError& e) {
        fejl(e.message() + QStringLiteral("\r\r") + f);
        return false;
    }
    if (nytAarMappe.isEmpty() || !QDir(nytAarMappe).exists() || !QFileInfo(fil).isFile()) {
        fejl(txt::NytAarIkkeFundet() + QStringLiteral("\r\r") + f);
        return false;
    }
    try {
        QStringList kort = LaesTekstfil(fil);
        const QStringList ny = KortFelter(linje);
        if (ny[KfDebitornr].isEmpty() && ny[KfKreditornr].isEmpty()) {
            fejl(f + QStringLiteral("\r\r") + txt::KortSkalVaereDebKred());
            return false;
        }
        for (const QString& l : kort) {
            const QStringList g = KortFelter(l);
            if (g[KfNr] == ny[KfNr] || (!ny[KfDebitornr].isEmpty() && g[KfDebitornr] == ny[KfDebitornr]) ||
                (!ny[KfKreditornr].isEmpty() && g[KfKreditornr] == ny[KfKreditornr])) {
                fejl(f + QStringLiteral("\r\r") + txt::KortFindesINytAar());
                return false;
            }
        }
        IndsaetKortSorteret(navn, linje, kort);
        SkrivTekstfil(fil, kort);
        return true;
    } catch (const KvistError&) {
        fejl(f);
        return false;
    }
}

// ---- Moving the amounts --------------------------------------------------------------------------

qint64 BilagsbeloebIGrundvaluta(const TFakturaRec& rec) {
    const qint64 a = rec.Kurs == 100.0
                         ? rec.Brutto
                         : RoundHalfAway(static_cast<long double>(rec.Brutto) * rec.Kurs / 100.0L);
    return rec.erKreditnota() ? -a : a;
}

bool OpdaterKortSaldo(KortLister& k, quint32 nr, qint64 beloeb) {
    const int i = FindKortVedDebKredNr(k.KortListe, nr);
    if (i < 0) return false;
    QStringList f = KortFelter(k.KortListe[i]);
    const int felt = f[KfKreditornr] != nrTekst(nr) ? KfDebSaldo : KfKredSaldo;
    f[felt] = plusBeloeb(f[felt], beloeb);
    skrivKortTilbage(k, i, SkrivKommatekst(f));
    return true;
}

bool OpdaterKortEfterBilag(KortLister& k, const TFakturaRec& rec, bool kunOmsaetning) {
    const int i = FindKortVedDebKredNr(k.KortListe, rec.Konto);
    if (i < 0) return false;
    QStringList f = KortFelter(k.KortListe[i]);
    const qint64 a = BilagsbeloebIGrundvaluta(rec);
    if (f[KfKreditornr] == nrTekst(rec.Konto)) {
        f[KfKoeb] = plusBeloeb(f[KfKoeb], a);
        if (!kunOmsaetning) f[KfKredSaldo] = plusBeloeb(f[KfKredSaldo], -a);
    } else {
        f[KfSalg] = plusBeloeb(f[KfSalg], a);
        if (!kunOmsaetning) f[KfDebSaldo] = plusBeloeb(f[KfDebSaldo], a);
    }
    skrivKortTilbage(k, i, SkrivKommatekst(f));
    return true;
}

// ---- Recounts ------------------------------------------------------------------------------------

namespace {

// The sums per debtor or creditor number. Numbers below kDirekte (all a set uses in practice) are
// summed straight into an array indexed by the number: adding one record of a million is then one
// add, with no probing. Larger numbers go into a hash table with open addressing over a
// power-of-two table (a number is kept plus one, 0 marking a free place).
class TSumTabel {
public:
    void Ryd() {
        m_direkte.reset();
        m_pladser.clear();
        m_antal = 0;
    }
    void LaegTil(quint32 nr, qint64 beloeb, const QString& fil) {
        laegTil(nr, beloeb, [&fil](qint64 a, qint64 b) { return plus(a, b, fil); });
    }
    // Adds without the check, wrapping round: for a count that has made sure no sum can leave 64
    // bits.
    void LaegTilUkontrolleret(quint32 nr, qint64 beloeb) {
        laegTil(nr, beloeb, [](qint64 a, qint64 b) {
            return static_cast<qint64>(static_cast<quint64>(a) + static_cast<quint64>(b));
        });
    }
    // The array of the numbers below Direkte(), for adding to it straight.
    static constexpr quint32 Direkte() { return kDirekte; }
    qint64* DirekteSummer() {
        if (!m_direkte) tildelDirekte();
        return m_direkte.get();
    }
    // The sum of the number; 0 when nothing was added to it.
    qint64 Sum(quint32 nr) const {
        if (nr < kDirekte) return m_direkte ? m_direkte[nr] : 0;
        if (m_pladser.empty()) return 0;
        const Plads& p = m_pladser[plads(nr)];
        return p.noegle == 0 ? 0 : p.sum;
    }

private:
    struct Plads {
        quint64 noegle = 0;
        qint64 sum = 0;
    };
    template <typename Plus> void laegTil(quint32 nr, qint64 beloeb, Plus&& plusFn) {
        if (nr < kDirekte) [[likely]] {
            if (!m_direkte) tildelDirekte();
            qint64& s = m_direkte[nr];
            s = plusFn(s, beloeb);
            return;
        }
        if (m_pladser.empty()) m_pladser.assign(kStart, Plads{});
        Plads& p = find(nr);
        if (p.noegle == 0) {
            p.noegle = quint64(nr) + 1;
            p.sum = beloeb;
            if (++m_antal * 2 > m_pladser.size()) voks();
            return;
        }
        p.sum = plusFn(p.sum, beloeb);
    }
    static constexpr size_t kStart = 1024;
    static constexpr quint32 kDirekte = 1u << 20;
    // Taken zeroed from the allocator, which gives fresh memory without writing it: only the pages
    // the numbers reach are touched.
    struct Frigiv {
        void operator()(qint64* p) const { std::free(p); }
    };
    void tildelDirekte() {
        void* p = std::calloc(kDirekte, sizeof(qint64));
        if (!p) throw std::bad_alloc();
        m_direkte.reset(static_cast<qint64*>(p));
    }
    // The place of the number, or the free place where it belongs.
    size_t plads(quint32 nr) const {
        const size_t maske = m_pladser.size() - 1;
        size_t i = hash(nr);
        while (m_pladser[i].noegle != 0 && m_pladser[i].noegle != quint64(nr) + 1)
            i = (i + 1) & maske;
        return i;
    }
    Plads& find(quint32 nr) { return m_pladser[plads(nr)]; }
    size_t hash(quint32 nr) const { return (quint64(nr) * 0x9E3779B97F4A7C15ULL) >> 32 & (m_pladser.size() - 1); }
    void voks() {
        std::vector<Plads> gamle(m_pladser.size() * 2);
        gamle.swap(m_pladser);
        for (const Plads& p : gamle)
            if (p.noegle != 0) find(quint32(p.noegle - 1)) = p;
    }

    std::unique_ptr<qint64[], Frigiv> m_direkte;
    std::vector<Plads> m_pladser;
    size_t m_antal = 0;
};

} // namespace

namespace {

// The sums of a recount: one table, or two when the file was counted by two threads at once, whose
// sums are then added (such a count has made sure that no sum leaves 64 bits).
struct TSummer {
    TSumTabel dele[2];
    void Ryd() {
        dele[0].Ryd();
        dele[1].Ryd();
    }
    qint64 Sum(quint32 nr) const { return dele[0].Sum(nr) + dele[1].Sum(nr); }
};

} // namespace

struct TKortSummer {
    TSummer saldi;
    TSummer omsaetning;
};

TKortoptaelling::TKortoptaelling() : m(new TKortSummer) {}
TKortoptaelling::~TKortoptaelling() {
    delete m;
}

namespace {

// Progress in steps of this many records: often enough for the bar, rare enough to cost nothing.
constexpr int kFremdriftHver = 4096;

template <typename T>
T hent(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A debtor or creditor number's text as a number: plain digits are read here, anything else the
// way QString reads it. False when it is no number of 32 bits.
bool kortNummer(QStringView tekst, quint32& nr) {
    const qsizetype n = tekst.size();
    if (n > 0 && n <= 9) {
        quint32 v = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = tekst[i].unicode();
            if (c < u'0' || c > u'9') break;
            v = v * 10 + quint32(c - u'0');
        }
        if (i == n) {
            nr = v;
            return true;
        }
    }
    bool ok = false;
    const qulonglong v = tekst.toULongLong(&ok);
    if (!ok || v > 0xFFFFFFFFULL) return false;
    nr = static_cast<quint32>(v);
    return true;
}

// The text of a summed field: the sum of the number, or "0,00" when nothing was summed and the card
// carries the side's mark, else empty. Written into buf; the view is into buf or a constant.
QStringView feltVaerdi(const TSummer& h, QStringView nrTekst, QStringView maerke, QChar (&buf)[kBeloebTekstMax]) {
    quint32 nr = 0;
    if (kortNummer(nrTekst, nr)) {
        const qint64 sum = h.Sum(nr);
        if (sum != 0) {
            const int i = FormatAmountInto(sum, buf);
            return QStringView(buf + i, kBeloebTekstMax - i);
        }
    }
    return maerke == u"1" ? QStringView(u"0,00") : QStringView();
}

// Reads one field of a card line by the comma-text rules: from pos (a field's start, or blanks
// before it) to the start of the next field. False when the line is not plain enough to change in
// place (a quoted number or mark, or a quote left open).
inline bool kortFeltPlads(const QChar* c, qsizetype n, qsizetype& pos, int& felt, int antal, int* start, int* slut) {
    auto blank = [](QChar ch) { return ch.unicode() >= 1 && ch.unicode() <= 32; };
    while (pos < n && blank(c[pos]))
        ++pos;
    if (pos >= n) return true;
    start[felt] = int(pos);
    if (c[pos] == u'"') {
        if (felt >= KfDebitornr && felt <= KfKreditor) return false;
        ++pos;
        while (pos < n) {
            if (c[pos] == u'"') {
                if (pos + 1 < n && c[pos + 1] == u'"') {
                    pos += 2;
                    continue;
                }
                break;
            }
            ++pos;
        }
        if (pos >= n) return false; // no closing quote
        ++pos;
    } else {
        while (pos < n && c[pos].unicode() > 32 && c[pos] != u',')
            ++pos;
    }
    slut[felt] = int(pos);
    ++felt;
    while (pos < n && blank(c[pos]))
        ++pos;
    if (pos < n && c[pos] == u',') {
        if (pos + 1 >= n && felt < antal) {
            // A comma at the very end: one more, empty field there.
            start[felt] = slut[felt] = int(n);
            ++felt;
        }
        do {
            ++pos;
        } while (pos < n && blank(c[pos]));
    }
    return true;
}

// Where the fields of a card line stand in its text, read by the comma-text rules: field j runs
// from start[j] to slut[j]. False when the line is not plain enough to change in place (fewer
// fields than asked for, a NUL, or a quoted number or mark): the caller then splits it.
bool feltPladser(const QString& s, int antal, int* start, int* slut) {
    if (s.contains(QChar(u'\0'))) return false;
    const qsizetype n = s.size();
    const QChar* c = s.constData();
    qsizetype pos = 0;
    int felt = 0;
    while (pos < n && felt < antal)
        if (!kortFeltPlads(c, n, pos, felt, antal, start, slut)) return false;
    return felt >= antal;
}

// An amount text in a line: "" for an empty one, else in quotes (it holds the decimal comma).
bool sammeBeloeb(QStringView raa, QStringView v) {
    if (v.isEmpty()) return raa.isEmpty();
    return raa.size() == v.size() + 2 && raa.front() == u'"' && raa.back() == u'"' && raa.mid(1, v.size()) == v;
}

// Sets the two summed fields (feltDeb, feltKred = feltDeb + 1) of every card. A card line whose
// fields can be found in place gets the two fields replaced in its text when they change; any
// other is split, padded and written again.
bool saetFelter(const TSummer& h, QStringList& kort, int feltDeb, const TKortFremdrift& fremdrift) {
    const int feltKred = feltDeb + 1;
    const qsizetype n = kort.size();
    // The new list is begun at the first line that changes (the lines before it shared with the
    // old); while none changes the old list stands.
    QStringList ny;
    bool endret = false;
    auto saet = [&](qsizetype i, QString&& t) {
        if (!endret) {
            ny.reserve(n);
            for (qsizetype j = 0; j < i; ++j)
                ny.append(kort.at(j));
            endret = true;
        }
        ny.append(std::move(t));
    };
    int start[AntalKortfelter], slut[AntalKortfelter];
    QChar debBuf[kBeloebTekstMax], kredBuf[kBeloebTekstMax];
    for (qsizetype i = 0; i < n; ++i) {
        const QString& linje = kort.at(i);
        if (feltPladser(linje, feltKred + 1, start, slut)) {
            auto felt = [&](int j) { return QStringView(linje).mid(start[j], slut[j] - start[j]); };
            const QStringView deb = feltVaerdi(h, felt(KfDebitornr), felt(KfDebitor), debBuf);
            const QStringView kred = feltVaerdi(h, felt(KfKreditornr), felt(KfKreditor), kredBuf);
            if (!sammeBeloeb(felt(feltDeb), deb) || !sammeBeloeb(felt(feltKred), kred)) {
                // The new line made at its length in one go: the text before the fields, the
                // two amounts, the rest.
                const qsizetype foer = start[feltDeb], efter = linje.size() - slut[feltKred];
                const qsizetype debN = deb.isEmpty() ? 0 : deb.size() + 2;
                const qsizetype kredN = kred.isEmpty() ? 0 : kred.size() + 2;
                QString t(foer + debN + 1 + kredN + efter, Qt::Uninitialized);
                QChar* d = t.data();
                auto kopier = [&d](QStringView v) {
                    std::memcpy(static_cast<void*>(d), v.data(), size_t(v.size()) * sizeof(QChar));
                    d += v.size();
                };
                auto beloeb = [&](QStringView v) {
                    if (v.isEmpty()) return;
                    *d++ = u'"';
                    kopier(v);
                    *d++ = u'"';
                };
                kopier(QStringView(linje).left(foer));
                beloeb(deb);
                *d++ = u',';
                beloeb(kred);
                kopier(QStringView(linje).mid(slut[feltKred]));
                saet(i, std::move(t));
            } else if (endret) {
                ny.append(linje);
            }
        } else {
            QStringList f = KortFelter(linje);
            f[feltDeb] = feltVaerdi(h, f[KfDebitornr], f[KfDebitor], debBuf).toString();
            f[feltKred] = feltVaerdi(h, f[KfKreditornr], f[KfKreditor], kredBuf).toString();
            QString t = SkrivKommatekst(f);
            if (t != linje)
                saet(i, std::move(t));
            else if (endret)
                ny.append(linje);
        }
        if (fremdrift && (i + 1) % 20 == 0 && !fremdrift(20)) return false;
    }
    if (fremdrift && !fremdrift(n % 20)) return false;
    if (endret) kort = std::move(ny);
    return true;
}

} // namespace

namespace {

// Files of at least this many records are counted by two threads at once, the calling one and one
// of its own, taking blocks of kDelBlok records in turn: reading the file costs most of a count,
// and two threads read it in little more than half the time of one. Blocks are taken as a thread
// comes free, so a helper the system is slow to run leaves the work to the calling thread.
constexpr qint64 kDelFra = 32768;
constexpr int kDelBlok = 2048;

// Sums the records of a block dated on or before til (0: all) into h, without checks; adds the size
// of every amount summed to stoerrelse, and sets overloeb when that total leaves 64 bits. As long as
// the total of all sizes stays within 63 bits, no sum of the amounts in any order can leave 64 bits.
template <bool MedDato>
void taelBlokUkontrolleret(const char* poster, int antal, double til, TSumTabel& h, quint64& stoerrelse,
                           bool& overloeb) {
    qint64* const direkte = h.DirekteSummer();
    quint64 st = stoerrelse;
    bool ov = false;
    for (int j = 0; j < antal; ++j) {
        const char* p = poster + static_cast<qsizetype>(j) * TPostering::Stoerrelse;
        if (MedDato && hent<double>(p) > til) continue;
        const qint64 b = hent<qint64>(p + 64);
        const quint32 nr = hent<quint32>(p + 56);
        if (nr < TSumTabel::Direkte()) [[likely]]
            direkte[nr] = static_cast<qint64>(static_cast<quint64>(direkte[nr]) + static_cast<quint64>(b));
        else
            h.LaegTilUkontrolleret(nr, b);
        ov |= __builtin_add_overflow(st, b < 0 ? 0 - quint64(b) : quint64(b), &st);
    }
    stoerrelse = st;
    overloeb = overloeb || ov;
}

void taelBlokUkontrolleret(const char* poster, int antal, double til, TSumTabel& h, quint64& stoerrelse,
                           bool& overloeb) {
    if (til != 0)
        taelBlokUkontrolleret<true>(poster, antal, til, h, stoerrelse, overloeb);
    else
        taelBlokUkontrolleret<false>(poster, antal, til, h, stoerrelse, overloeb);
}

// The count record by record, every sum checked, on the calling thread.
bool taelIEt(const TPosteringsfilDele& poster, const QString& fil, double dato, const TKortFremdrift& fremdrift,
             TSumTabel& h) {
    bool stoppet = false;
    qint64 siden = 0;
    poster.Gennemloeb(0, poster.Antal(), [&](const char* blok, int antal) {
        const double til = dato;
        for (int j = 0; j < antal; ++j) {
            const char* p = blok + static_cast<qsizetype>(j) * TPostering::Stoerrelse;
            if (til != 0 && hent<double>(p) > til) continue;
            h.LaegTil(hent<quint32>(p + 56), hent<qint64>(p + 64), fil);
        }
        siden += antal;
        if (fremdrift && siden >= kFremdriftHver) {
            if (!fremdrift(siden)) stoppet = true;
            siden = 0;
        }
        return !stoppet;
    });
    return !stoppet && !(fremdrift && siden > 0 && !fremdrift(siden));
}

enum class TDeltUdfald { Talt, Stoppet, IkkeDelt, ForStoreBeloeb };

// The count by two threads at once: the calling one sums the blocks it takes into s.dele[0] and
// gives the progress of both, the helper sums its blocks into s.dele[1]. The sums are not checked
// one by one: the result ForStoreBeloeb says the amounts are so large that some sum could have left
// 64 bits, and the count must be made again the checked way. IkkeDelt when the system gives no
// thread (nothing was counted). A read error in either thread is thrown here.
TDeltUdfald taelDelt(const TPosteringsfilDele& poster, double dato, const TKortFremdrift& fremdrift, TSummer& s) {
    const qint64 antal = poster.Antal();
    const qint64 blokke = (antal + kDelBlok - 1) / kDelBlok;
    struct Faelles {
        std::atomic<qint64> naeste{0}; // the next block to take
        std::atomic<qint64> hjTalt{0}; // records the helper has summed
        std::atomic<bool> stop{false};
        std::mutex mu;
        std::condition_variable cv;
        bool hjFaerdig = false; // under mu
        std::exception_ptr hjFejl;
        quint64 hjStoerrelse = 0;
        bool hjOverloeb = false;
    } f;
    // Takes blocks until none is left, or stop or efterBlok (given the block's record count) says
    // so, and sums them into h.
    auto tael = [&f, &poster, antal, blokke, dato](TSumTabel& h, quint64& stoerrelse, bool& overloeb,
                                                   auto&& efterBlok) {
        std::unique_ptr<char[]> buf(new char[static_cast<size_t>(kDelBlok) * TPostering::Stoerrelse]);
        while (!f.stop.load(std::memory_order_relaxed)) {
            const qint64 k = f.naeste.fetch_add(1, std::memory_order_relaxed);
            if (k >= blokke) return;
            const qint64 fra = k * kDelBlok;
            const int n = static_cast<int>(std::min<qint64>(kDelBlok, antal - fra));
            poster.Laes(fra, n, buf.get());
            taelBlokUkontrolleret(buf.get(), n, dato, h, stoerrelse, overloeb);
            if (!efterBlok(n)) return;
        }
    };
    std::thread traad;
    try {
        traad = std::thread([&f, &s, &tael] {
            try {
                tael(s.dele[1], f.hjStoerrelse, f.hjOverloeb, [&f](int n) {
                    f.hjTalt.fetch_add(n, std::memory_order_relaxed);
                    return true;
                });
            } catch (...) {
                f.hjFejl = std::current_exception();
                f.stop.store(true, std::memory_order_relaxed); // the calling thread takes no more blocks
            }
            {
                std::lock_guard<std::mutex> l(f.mu);
                f.hjFaerdig = true;
            }
            f.cv.notify_one();
        });
    } catch (const std::system_error&) {
        return TDeltUdfald::IkkeDelt;
    }
    // The helper is stopped and waited for on every way out, a throw included.
    struct Afslut {
        Faelles& f;
        std::thread& traad;
        ~Afslut() {
            f.stop.store(true, std::memory_order_relaxed);
            traad.join();
        }
    } afslut{f, traad};

    // Progress: the records of both threads summed since the last report.
    qint64 hjMeldt = 0;
    auto meld = [&](qint64 egne) {
        const qint64 hjNu = f.hjTalt.load(std::memory_order_relaxed);
        const qint64 trin = egne + hjNu - hjMeldt;
        hjMeldt = hjNu;
        return trin <= 0 || fremdrift(trin);
    };
    quint64 stoerrelse = 0;
    bool overloeb = false;
    bool stoppet = false;
    qint64 siden = 0;
    tael(s.dele[0], stoerrelse, overloeb, [&](int n) {
        siden += n;
        if (fremdrift && siden >= kFremdriftHver) {
            if (!meld(siden)) stoppet = true;
            siden = 0;
        }
        return !stoppet;
    });
    if (stoppet) return TDeltUdfald::Stoppet;
    {
        // The helper's last block, the progress going on meanwhile.
        std::unique_lock<std::mutex> l(f.mu);
        while (!f.cv.wait_for(l, std::chrono::milliseconds(20), [&f] { return f.hjFaerdig; })) {
            if (!fremdrift) continue;
            l.unlock();
            const bool videre = meld(siden);
            siden = 0;
            if (!videre) return TDeltUdfald::Stoppet;
            l.lock();
        }
    }
    if (f.hjFejl) std::rethrow_exception(f.hjFejl);
    if (fremdrift && !meld(siden)) return TDeltUdfald::Stoppet;
    if (overloeb || f.hjOverloeb || __builtin_add_overflow(stoerrelse, f.hjStoerrelse, &stoerrelse) ||
        stoerrelse > quint64(std::numeric_limits<qint64>::max()))
        return TDeltUdfald::ForStoreBeloeb;
    return TDeltUdfald::Talt;
}

} // namespace

bool TKortoptaelling::TaelPosteringer(const QString& mappe, double dato, const TKortFremdrift& fremdrift) {
    m->saldi.Ryd();
    const QString fil = FilIMappe(AddBackslash(mappe), kDebKredPosteringer);
    const TPosteringsfilDele poster(fil);
    if (poster.Antal() >= kDelFra && AntalProcessorer() >= 2) {
        switch (taelDelt(poster, dato, fremdrift, m->saldi)) {
        case TDeltUdfald::Talt:
            return true;
        case TDeltUdfald::Stoppet:
            m->saldi.Ryd();
            return false;
        case TDeltUdfald::ForStoreBeloeb:
            // Counted again the checked way; the progress was told already.
            m->saldi.Ryd();
            taelIEt(poster, fil, dato, {}, m->saldi.dele[0]);
            return true;
        case TDeltUdfald::IkkeDelt:
            break;
        }
    }
    if (!taelIEt(poster, fil, dato, fremdrift, m->saldi.dele[0])) {
        m->saldi.Ryd();
        return false;
    }
    return true;
}

bool TKortoptaelling::TaelBilag(const QString& mappe, double periodeStart, const TKortFremdrift& fremdrift) {
    m->omsaetning.Ryd();
    for (const QString& navn : {QStringLiteral("fakturaer_k.dat"), QStringLiteral("fakturaer_s.dat")}) {
        const QString fil = FilIMappe(AddBackslash(mappe), navn);
        if (!QFileInfo(fil).isFile()) continue;
        const QByteArray data = LaesFilBytes(fil);
        const qsizetype antal = data.size() / TFakturaRec::Stoerrelse;
        for (qsizetype i = 0; i < antal; ++i) {
            const char* p = data.constData() + i * TFakturaRec::Stoerrelse;
            if (hent<qint32>(p) == 0 || hent<double>(p + 12) < periodeStart) continue;
            TFakturaRec r;
            r.Brutto = hent<qint64>(p + 36);
            r.Kurs = hent<double>(p + 52);
            r.Type = static_cast<quint8>(p[68]);
            m->omsaetning.dele[0].LaegTil(hent<quint32>(p + 64), BilagsbeloebIGrundvaluta(r), fil);
            // Half a step for each 96 bytes read, as the count of the whole recount expects.
            if (fremdrift && (i + 1) % kFremdriftHver == 0 &&
                !fremdrift(kFremdriftHver * TFakturaRec::Stoerrelse / (2 * TPostering::Stoerrelse))) {
                m->omsaetning.Ryd();
                return false;
            }
        }
    }
    return true;
}

bool TKortoptaelling::SaetSaldi(QStringList& kort, const TKortFremdrift& fremdrift) const {
    return saetFelter(m->saldi, kort, KfDebSaldo, fremdrift);
}

bool TKortoptaelling::SaetOmsaetning(QStringList& kort, const TKortFremdrift& fremdrift) const {
    return saetFelter(m->omsaetning, kort, KfSalg, fremdrift);
}

bool BeregnKortSaldi(const QString& mappe, QStringList& kort, double dato, const TKortFremdrift& fremdrift) {
    TKortoptaelling t;
    return t.TaelPosteringer(mappe, dato, fremdrift) && t.SaetSaldi(kort, fremdrift);
}

bool BeregnKortOmsaetning(const QString& mappe, double periodeStart, QStringList& kort,
                          const TKortFremdrift& fremdrift) {
    TKortoptaelling t;
    return t.TaelBilag(mappe, periodeStart, fremdrift) && t.SaetOmsaetning(kort, fremdrift);
}

bool BeregnAlleKortbeloeb(const QString& mappe, double periodeStart, KortLister& k, const TKortFremdrift& fremdrift) {
    TKortoptaelling t;
    QStringList ny = k.KortListe;
    if (!t.TaelPosteringer(mappe, 0, fremdrift) || !t.SaetSaldi(ny, fremdrift) ||
        !t.TaelBilag(mappe, periodeStart, fremdrift) || !t.SaetOmsaetning(ny, fremdrift))
        return false;
    for (qsizetype i = 0; i < ny.size(); ++i)
        skrivKortTilbage(k, static_cast<int>(i), ny[i]);
    return true;
}

qint64 KortoptaellingTrin(const QString& mappe, const KortLister& k) {
    const QString m = AddBackslash(mappe);
    auto stoerrelse = [&m](const QString& navn) {
        const QFileInfo fi(FilIMappe(m, navn));
        return fi.isFile() ? fi.size() : qint64(0);
    };
    return 2 * k.KortListe.size() + stoerrelse(kDebKredPosteringer) / TPostering::Stoerrelse +
           (stoerrelse(QStringLiteral("fakturaer_s.dat")) + stoerrelse(QStringLiteral("fakturaer_k.dat"))) /
               (2 * TPostering::Stoerrelse);
}

} // namespace kvist

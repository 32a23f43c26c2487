#include "lifecycle/status_vat_damage.h"

#include "lifecycle/damaged_files.h"
#include "lifecycle/old_format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "documents/document_files.h"
#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/duplicate_keys.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/archive_vat_codes.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"
#include "ledger/posting_record.h"
#include "ledger/posting_count.h"
#include "ledger/posting_engine.h"
#include "sets/data_folder.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/set_step.h"
#include "sets/sets_texts.h"
#include "sets/vat_codes.h"

namespace kvist {

namespace {

const QString kStatus = QStringLiteral("status.dat");
const QString kMoms = QStringLiteral("moms.dat");
const QString kKontrol = QStringLiteral("konti.dat");

const QString kHvadJaGoer = QStringLiteral(
    "Vælg \"Ja\" for at reparere filerne og åbne regnskabet: hver beskadiget fil gemmes først uændret som en "
    "kopi i regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat), antallet af posteringer og manglende tællere "
    "tælles op igen fra posteringerne og bilagene, alle hele nøgler i status.dat bevares (en afskåret sidste linje "
    "udelades, og af en nøgle, der står der to gange, beholdes den senere værdi), og moms.dat beholder de momslinjer, "
    "der kan læses (en momslinje, hvis momskode og startdato står der allerede, får den kode, der er nævnt ovenfor, "
    "og momskoder, der mangler i filen, nævnes ikke igen). Kontroller derefter "
    "bilagsnumre, datolås og momskoder under \"Egenskaber for regnskab\".");

struct Linje {
    QString tekst;
    bool kontroltegn = false;
};

struct LaestFil {
    QString sti;
    QByteArray bytes;
    std::vector<Linje> linjer;
    bool afskaaret = false; // the last line has no line end
};

bool laes(const QString& mappe, const QString& navn, LaestFil& f) {
    f.sti = FilIMappe(mappe, navn);
    const QFileInfo fi(f.sti);
    if (!fi.exists() || !fi.isFile() || fi.isSymLink()) return false;
    f.bytes = LaesFilBytesEnGang(f.sti);
    qsizetype start = 0;
    while (start < f.bytes.size()) {
        qsizetype slut = start;
        bool kontrol = false;
        while (slut < f.bytes.size() && f.bytes[slut] != '\r' && f.bytes[slut] != '\n') {
            // Only NUL is no text: any other control character can stand in a text an older version
            // wrote (a VAT code's name).
            if (ErIkkeTekstbyte(f.bytes[slut])) kontrol = true;
            ++slut;
        }
        f.linjer.push_back({fromAnsi(f.bytes.mid(start, slut - start)), kontrol});
        if (slut >= f.bytes.size()) {
            f.afskaaret = true;
            break;
        }
        if (f.bytes[slut] == '\r' && slut + 1 < f.bytes.size() && f.bytes[slut + 1] == '\n') ++slut;
        start = slut + 1;
    }
    return true;
}

QString kort(const QString& tekst) {
    return tekst.size() > 40 ? tekst.left(40) + QStringLiteral("...") : tekst;
}

QString udenKontroltegn(QString tekst) {
    tekst.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return tekst;
}

// A Name=Value line: a name before the first "=", without control characters.
bool navnVaerdi(const Linje& l) {
    const qsizetype lig = l.tekst.indexOf(u'=');
    if (lig <= 0) return false;
    return udenKontroltegn(l.tekst.left(lig)) == l.tekst.left(lig) && !l.tekst.left(lig).trimmed().isEmpty();
}

// What is wrong with line nr of moms.dat; empty when it can be a VAT row.
QString momsLinjeFejl(const Linje& l, qsizetype nr) {
    const QString linje = QStringLiteral("linje %1 ").arg(nr);
    if (l.kontroltegn) return linje + QStringLiteral("indeholder tegn, der ikke hører til en tekst");
    const QStringList f = LeesKommatekst(l.tekst);
    if (f.size() < 6 || f.size() > 7) return linje + QStringLiteral("har %1 felter (6 eller 7 ventet)").arg(f.size());
    if (f[0].trimmed().isEmpty()) return linje + QStringLiteral("har ingen momskode");
    const QString om = QStringLiteral("momskoden \"%1\" i ").arg(kort(f[0])) + linje;
    // A rate is a plain decimal number: the lenient reader would take "1e300" as 1,3.
    static const QRegularExpression decimaltal(QStringLiteral("^[+-]?[0-9]{1,9}([.,][0-9]{1,9})?$"));
    double sats = 0;
    try {
        if (!decimaltal.match(f[1].trimmed()).hasMatch()) throw ConversionError(f[1]);
        sats = StrToFloatLenient(f[1]);
    } catch (const ConversionError&) {
        return om + QStringLiteral("har en sats, der ikke er et tal (læst: %1)").arg(kort(f[1]));
    }
    if (!std::isfinite(sats) || std::fabs(sats) > 1000)
        return om + QStringLiteral("har en sats uden for ±1000 % (læst: %1)").arg(kort(f[1]));
    if (!f[2].trimmed().isEmpty()) {
        double start = 0;
        bool dag = true;
        try {
            start = StrToFloatLenient(f[2]);
        } catch (const ConversionError&) {
            dag = false;
        }
        if (!dag || !(start >= -693593 && start < 2958466))
            return om + QStringLiteral("har en startdato, der ikke er en gyldig dag (læst: %1)").arg(kort(f[2]));
    }
    if (!f[3].trimmed().isEmpty() && !TryParseInteger(f[3].trimmed(), 1, 2147483647))
        return om + QStringLiteral("har en momskonto, der ikke er et kontonummer (læst: %1)").arg(kort(f[3]));
    if (f[5] != QLatin1String("S") && f[5] != QLatin1String("K"))
        return om + QStringLiteral("hører hverken til salg (S) eller køb (K) (læst: %1)").arg(kort(f[5]));
    if (f.size() == 7 && !f[6].isEmpty() && f[6] != QLatin1String("0") && f[6] != QLatin1String("1"))
        return om + QStringLiteral("har en ukendt type (læst: %1)").arg(kort(f[6]));
    return {};
}

// The key of a Name=Value line of status.dat as its readers find it (the name before the first
// "=", letter case ignored); none for the series of a named journal ("BS_" + the journal's name,
// which may itself hold "="), whose lines are found by their last "=".
std::optional<QString> statusNoegle(const QString& linje) {
    const qsizetype lig = linje.indexOf(u'=');
    if (lig <= 0) return std::nullopt;
    const QString navn = linje.left(lig).toLower();
    if (navn.startsWith(QStringLiteral("bs_"))) return std::nullopt;
    return navn;
}

// The whole Name=Value lines of status.dat whose key a later line holds again: the readers take
// the first, a stale value, where the later line is the one kept (each with the index of the line
// kept), in file order.
std::vector<std::pair<size_t, size_t>> statusDubletter(const LaestFil& f) {
    const size_t hele = f.linjer.size() - (f.afskaaret ? 1 : 0);
    QHash<QString, size_t> senest;
    for (size_t i = 0; i < hele; ++i)
        if (navnVaerdi(f.linjer[i]))
            if (const auto n = statusNoegle(f.linjer[i].tekst)) senest.insert(*n, i);
    std::vector<std::pair<size_t, size_t>> ud;
    for (size_t i = 0; i < hele; ++i)
        if (navnVaerdi(f.linjer[i]))
            if (const auto n = statusNoegle(f.linjer[i].tekst); n && senest.value(*n) != i) ud.emplace_back(i, senest.value(*n));
    return ud;
}

// The lines with each key once: the last line of a key kept where it stands.
QStringList udenTidligereDubletter(const QStringList& linjer) {
    QSet<QString> senere;
    QStringList ud;
    for (qsizetype i = linjer.size() - 1; i >= 0; --i) {
        const auto n = statusNoegle(linjer[i]);
        if (n && senere.contains(*n)) continue;
        if (n) senere.insert(*n);
        ud.prepend(linjer[i]);
    }
    return ud;
}

// A VAT row whose code and start date an earlier or later row holds again: the lookups take the
// first, so the other row's rate and account are never used. One of them keeps the code: the row
// whose VAT code is whole (a row of the other side with its name and start date, as the properties
// write every rate of a code), when only one is; else the first. The other row gets a code of its
// own, and a name of its own when the row kept has its name.
struct TMomsDublet {
    size_t flyttes;  // index of the row that gets a code of its own
    size_t beholder; // index of the row that keeps the code
    QString kode, nyKode, navn, nytNavn, dato;
};

QString momsDubletDato(const QString& felt) {
    if (felt.trimmed().isEmpty()) return {};
    try {
        return QString::number(std::floor(StrToFloatLenient(felt)), 'f', 0);
    } catch (const ConversionError&) {
        return felt.trimmed();
    }
}

std::vector<TMomsDublet> momsDubletter(const LaestFil& f) {
    struct Raekke {
        size_t i;
        QStringList felter;
    };
    std::vector<Raekke> raekker;
    for (size_t i = 0; i < f.linjer.size(); ++i) {
        const Linje& l = f.linjer[i];
        if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
        if (momsLinjeFejl(l, qsizetype(i) + 1).isEmpty()) raekker.push_back({i, LeesKommatekst(l.tekst)});
    }
    // A new code or name is one no row has, in capitals as the lookups compare them.
    const auto versaler = [](const QString& t) { return t.toUpper(); };
    TNoegler koder(versaler, NoegleMedBindestreg), navne(versaler, NoegleMedBindestreg);
    for (const Raekke& r : raekker) {
        koder.reserver(r.felter[0].trimmed());
        navne.reserver(r.felter[4]);
    }
    const auto hel = [&](const Raekke& r) {
        return std::any_of(raekker.begin(), raekker.end(), [&](const Raekke& a) {
            return &a != &r && a.felter[4].compare(r.felter[4], Qt::CaseInsensitive) == 0 && a.felter[5] != r.felter[5] &&
                   momsDubletDato(a.felter[2]) == momsDubletDato(r.felter[2]);
        });
    };
    std::vector<TMomsDublet> ud;
    QSet<size_t> taget;
    for (size_t a = 0; a < raekker.size(); ++a) {
        if (taget.contains(a)) continue;
        const QString kode = raekker[a].felter[0].trimmed().toUpper();
        const QString dato = momsDubletDato(raekker[a].felter[2]);
        std::vector<size_t> ens{a};
        for (size_t b = a + 1; b < raekker.size(); ++b)
            if (raekker[b].felter[0].trimmed().toUpper() == kode && momsDubletDato(raekker[b].felter[2]) == dato) ens.push_back(b);
        if (ens.size() < 2) continue;
        for (const size_t e : ens)
            taget.insert(e);
        std::vector<size_t> hele;
        for (const size_t e : ens)
            if (hel(raekker[e])) hele.push_back(e);
        const size_t beholder = hele.size() == 1 ? hele.front() : ens.front();
        for (const size_t e : ens) {
            if (e == beholder) continue;
            const Raekke& r = raekker[e];
            TMomsDublet d{r.i, raekker[beholder].i, r.felter[0], koder.nyNoegle(r.felter[0].trimmed()), r.felter[4],
                          r.felter[4], r.felter[2]};
            if (r.felter[4].compare(raekker[beholder].felter[4], Qt::CaseInsensitive) == 0)
                d.nytNavn = navne.nyNoegle(r.felter[4]);
            ud.push_back(d);
        }
    }
    return ud;
}

QString momsDubletTekst(const TMomsDublet& d) {
    const QString dato = d.dato.trimmed().isEmpty() ? QStringLiteral("uden startdato")
                                                    : QStringLiteral("med startdatoen %1").arg(SerialToDateText(d.dato));
    QString t = QStringLiteral("linje %1 har momskoden \"%2\" %3, der står der allerede (linje %4); linje %5 beholder koden, "
                               "og linje %6 får koden \"%7\"")
                    .arg(std::max(d.flyttes, d.beholder) + 1)
                    .arg(kort(d.kode), dato)
                    .arg(std::min(d.flyttes, d.beholder) + 1)
                    .arg(d.beholder + 1)
                    .arg(d.flyttes + 1)
                    .arg(d.nyKode);
    if (d.nytNavn != d.navn) t += QStringLiteral(" og navnet \"%1\"").arg(kort(d.nytNavn));
    return t;
}

// What the posting files tell of the counters a run keeps in status.dat: the line Id and voucher
// number of the last record posted (the highest serial), the first and last day posted.
struct TPostOptaelling {
    qint64 poster = 0;
    quint32 hoejesteNr = 0;
    quint16 sidsteId = 0;
    quint32 sidsteBilagsnr = 0;
    bool harId = false; // a record carries a line Id: journal lines were posted
    double foersteDato = 0, sidsteDato = 0;
};

quint32 le32(const char* p) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Where a record keeps its serial and line Id: in the current records, or in the 65-byte records
// of a set still in the old format (the date and voucher number lie alike in both).
struct TPostformat {
    qint64 stoerrelse;
    int nr, id;
};
TPostformat postformat(const QString& mappe) {
    if (HarGammeltFormat(mappe)) return {TGammelPostering::Stoerrelse, 57, 61};
    return {TPostering::Stoerrelse, 80, 84};
}

TPostOptaelling taelPosteringsfiler(const QString& mappe) {
    static const QRegularExpression postfil(QStringLiteral("^[0-9]{1,5}\\.dat$"),
                                            QRegularExpression::CaseInsensitiveOption);
    TPostOptaelling t;
    const QDir dir(mappe);
    const TPostformat format = postformat(mappe);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (!postfil.match(fi.fileName()).hasMatch()) continue;
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const qint64 post = format.stoerrelse;
        while (true) {
            const QByteArray blok = f.read(post * 2048);
            if (blok.size() < post) break;
            for (qsizetype o = 0; o + post <= blok.size(); o += post) {
                const char* r = blok.constData() + o;
                double dato = 0;
                std::memcpy(&dato, r, 8);
                const quint32 nr = le32(r + format.nr);
                const quint16 id = static_cast<quint16>(static_cast<unsigned char>(r[format.id]) |
                                                        (static_cast<unsigned char>(r[format.id + 1]) << 8));
                ++t.poster;
                if (id != 0) t.harId = true;
                if (std::isfinite(dato) && dato > 0 && dato < 2958466) {
                    if (t.foersteDato == 0 || dato < t.foersteDato) t.foersteDato = dato;
                    if (dato > t.sidsteDato) t.sidsteDato = dato;
                }
                if (t.poster == 1 || nr >= t.hoejesteNr) {
                    t.hoejesteNr = nr;
                    t.sidsteId = id;
                    t.sidsteBilagsnr = le32(r + 8);
                }
            }
            if (blok.size() < post * 2048) break;
        }
    }
    return t;
}

// The date of the last journal line posted, as the journal shows it: that of the last whole line of
// the journal archive, which only a run of journal lines appends to (a run of documents does not,
// nor does it change the date). Empty when there is none.
QString sidstBogfoerteLinjesDato(const QString& mappe) {
    const QString fil = FilIMappe(mappe, kKladdeArkiv);
    const QFileInfo fi(fil);
    QFile f(fil);
    if (!fi.isFile() || fi.isSymLink() || !f.open(QIODevice::ReadOnly)) return {};
    constexpr qint64 kBlok = 64 * 1024;
    QByteArray hale;          // the file's bytes from pos to its end
    qint64 pos = f.size();
    qsizetype slut = -1;      // where the last whole line ends in hale (its line break)
    while (true) {
        if (slut < 0) {
            const qsizetype nl = hale.lastIndexOf('\n');
            if (nl >= 0) slut = nl; // what follows the last line break was cut: not a whole line
        }
        if (slut >= 0) {
            // The whole lines before slut, from the last: the first that is not empty.
            qsizetype e = slut;
            while (e >= 0) {
                const qsizetype start = e == 0 ? -1 : hale.lastIndexOf('\n', e - 1);
                if (start < 0 && pos > 0) break; // the line may begin in the bytes before
                const QByteArray linje = hale.mid(start + 1, e - start - 1).trimmed();
                if (!linje.isEmpty()) return SerialToDateText(HentFelt(fromAnsi(linje), 0));
                e = start;
            }
            if (e < 0) return {};
        }
        // (No line of the archive is that long: a tail of 16 MB without a line break is no line.)
        if (pos == 0 || (slut < 0 && hale.size() > 16 * 1024 * 1024)) return {};
        const qint64 fra = std::max<qint64>(0, pos - kBlok);
        if (!f.seek(fra)) return {};
        const QByteArray blok = f.read(pos - fra);
        if (blok.size() != pos - fra) return {};
        hale.prepend(blok);
        if (slut >= 0) slut += blok.size();
        pos = fra;
    }
}

// The highest document id and number a side's headers hold, in the records of the set's format
// (a header file an old set cannot have converted gives none: the conversion names it).
TBilagshoejder bilagshoejder(const QString& mappe, int art) {
    if (!HarGammeltFormat(mappe)) return Bilagshoejder(mappe, art);
    TBilagshoejder h;
    try {
        for (const TGammelFaktura& g : LaesGamleFakturaer(FakturafilNavn(mappe, art))) {
            h.id = std::max<qint64>(h.id, g.Id);
            h.nr = std::max<qint64>(h.nr, g.Fakturanr);
        }
    } catch (const KvistError& e) {
        LogFejl(e.message());
    }
    return h;
}

// The number of postings in the posting files of the chart's accounts (each file once), in the
// records of the set's format.
qint64 antalPosteringer(const QString& mappe) {
    if (!HarGammeltFormat(mappe)) return TaelPosteringer(mappe);
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    qint64 antal = 0;
    QSet<qint64> talt; // each posting file once, as TaelPosteringer counts
    for (const TKontoRaekke& raekke : tabel) {
        if (raekke[kaSumFra] != -1 || talt.contains(raekke[kaKonto])) continue;
        talt.insert(raekke[kaKonto]);
        const QFileInfo fi(PosteringsfilNavn(raekke[kaKonto], mappe));
        if (fi.isFile()) antal += fi.size() / TGammelPostering::Stoerrelse;
    }
    return antal;
}

// Whether a file of the folder holds anything (without reading it).
bool harIndhold(const QString& mappe, const QString& navn) {
    const QFileInfo fi(FilIMappe(mappe, navn));
    return fi.isFile() && !fi.isSymLink() && fi.size() > 0;
}

// The counters a posting takes its next line Id and its dates from, missing from status.dat
// although the set's files show they were given: every run of journal or document lines writes
// them with its lines into "kladder.dat". A status.dat cut after its "Id" line loses them. (The
// documents' counters fall back to the highest number their lists hold, and the moment of the last
// run, "SidsteBF", is shown only; the repair counts them again where it can.)
QStringList manglendeTaellere(const QString& mappe, const NavnVaerdiListe& liste) {
    // A set of the old format, one being converted, or one with a run to be put right first.
    for (const QString& ikkeNu : {QStringLiteral("poster.dat"), QStringLiteral("konvertering.igang"), kBogfoeringsmarkoer})
        if (QFileInfo::exists(FilIMappe(mappe, ikkeNu))) return {};
    if (!harIndhold(mappe, kKladdeArkiv)) return {};
    QStringList mangler;
    for (const char* n : {"Id", "FoersteDato", "SidsteDato"})
        if (liste.vaerdi(QString::fromLatin1(n)).trimmed().isEmpty()) mangler << QString::fromLatin1(n);
    return mangler;
}

// The keys every posting of journal lines leaves in status.dat: the line-Id counter first of all.
const char* const kKoerselsnoegler[] = {"Id", "Bilagsnr", "SidsteBF", "FoersteDato", "SidsteDato", "PostDato"};

// Whether status.dat holds a record of a file, which only this version writes.
bool harFilkontrol(const NavnVaerdiListe& liste) {
    for (const QString& l : liste.linjer())
        if (l.startsWith(QStringLiteral("Filkontrol_"))) return true;
    return false;
}

// The keys of status.dat a damaged file lost besides those named already (its counters, navngivne):
// what the set's files show it had. The runs' keys once lines were posted, the invoice counters once
// an invoice was numbered, the day of the last VAT settlement in a set with VAT that has posted
// (whether it was ever settled cannot be seen, so it is named as lost when missing). Named only in a
// file found damaged: each of them may be missing from a sound one.
QStringList andreTabteNoegler(const QString& mappe, const NavnVaerdiListe& liste, const QStringList& navngivne) {
    QStringList noegler;
    const bool bogfoert = harIndhold(mappe, kKladdeArkiv);
    if (bogfoert)
        for (const char* n : kKoerselsnoegler)
            noegler << QString::fromLatin1(n);
    if (HarUdstedteFakturaer(mappe)) noegler << QStringLiteral("SidsteFaktura") << QStringLiteral("HoejesteFak");
    if (bogfoert && LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsPeriode")) != QLatin1String("2"))
        noegler << QStringLiteral("MomsAfregDato");
    // Only a version that keeps records of its files writes them: this one, which also wrote the
    // version that last opened the set.
    if (harFilkontrol(liste) && !globals().ProgramVersion.isEmpty()) noegler << QStringLiteral("SidsteVer");
    QStringList tabte;
    for (const QString& n : noegler)
        if (liste.vaerdi(n).trimmed().isEmpty() && !navngivne.contains(n)) tabte << n;
    return tabte;
}

// Of the keys named, those the repair cannot count again from the set's files: the moment of the
// last run and the day of the last VAT settlement.
QStringList kanIkkeTaellesOp(const QStringList& noegler) {
    QStringList ud;
    for (const QString& n : noegler)
        if (n == QLatin1String("SidsteBF") || n == QLatin1String("MomsAfregDato")) ud << n;
    return ud;
}

// The counters that can be had again from the posting files, set where status lacks them. Gives
// the names set.
QStringList saetManglendeTaellere(const QString& mappe, NavnVaerdiListe& liste) {
    QStringList sat;
    const auto saet = [&](const char* navn, const QString& vaerdi) {
        if (liste.indeks(QString::fromLatin1(navn)) >= 0 || vaerdi.isEmpty()) return;
        liste.saetVaerdi(QString::fromLatin1(navn), vaerdi);
        sat << QString::fromLatin1(navn);
    };
    // The documents' own counters: the highest id each side has given, the highest purchase number.
    const TBilagshoejder salg = bilagshoejder(mappe, 0);
    const TBilagshoejder koeb = bilagshoejder(mappe, 2);
    if (salg.id > 0) saet("SidsteSFakID", QString::number(salg.id));
    if (koeb.id > 0) saet("SidsteKFakID", QString::number(koeb.id));
    if (koeb.nr > 0) saet("SidsteKoebsFak", QString::number(koeb.nr));
    // A set this version has opened (it keeps records of its files) was last opened by it: the
    // opening takes it as such, and no upgrade step of an older version runs on it again.
    if (harFilkontrol(liste) && !globals().ProgramVersion.isEmpty()) saet("SidsteVer", globals().ProgramVersion);
    // The last invoice number issued: the highest a sales header holds.
    if (salg.nr > 0) {
        saet("SidsteFaktura", QString::number(salg.nr));
        saet("HoejesteFak", QString::number(salg.nr));
    }
    const TPostOptaelling t = taelPosteringsfiler(mappe);
    if (t.poster == 0) return sat;
    saet("Id", QString::number(t.sidsteId));
    saet("Bilagsnr", QString::number(t.sidsteBilagsnr));
    saet("BSBogf1_SidsteNr", QString::number(t.sidsteBilagsnr));
    if (t.foersteDato > 0) saet("FoersteDato", FloatToStr(t.foersteDato));
    if (t.sidsteDato > 0) saet("SidsteDato", FloatToStr(t.sidsteDato));
    // The date a new journal line starts with: that of the last journal line posted.
    saet("PostDato", sidstBogfoerteLinjesDato(mappe));
    return sat;
}

// The run keys missing from status.dat in a set where journal lines were posted (a record carries
// a line Id), when the line-Id counter is among them; empty otherwise.
QStringList manglendeKoerselsnoegler(const QString& mappe, const NavnVaerdiListe& liste) {
    if (!QFileInfo::exists(FilIMappe(mappe, kKontrol))) return {};
    // A set of the old format, one being converted, or one with a run to be put right first.
    for (const QString& ikkeNu : {QStringLiteral("poster.dat"), QStringLiteral("konvertering.igang"), kBogfoeringsmarkoer})
        if (QFileInfo::exists(FilIMappe(mappe, ikkeNu))) return {};
    if (liste.indeks(QStringLiteral("Id")) >= 0) return {};
    QStringList mangler;
    for (const char* n : kKoerselsnoegler)
        if (liste.indeks(QString::fromLatin1(n)) < 0) mangler << QString::fromLatin1(n);
    if (!taelPosteringsfiler(mappe).harId) return {};
    return mangler;
}

// The Name=Value lines of status.dat that are whole (a cut last line may hold a cut value).
QStringList heleNavnVaerdier(const LaestFil& f) {
    QStringList hele;
    for (size_t i = 0; i + (f.afskaaret ? 1 : 0) < f.linjer.size(); ++i)
        if (navnVaerdi(f.linjer[i])) hele << f.linjer[i].tekst;
    return hele;
}

// The keys lost, and which of them cannot be counted again.
QString tabteNoeglerTekst(const QStringList& tabte) {
    QString t = QStringLiteral("nøglerne %1 mangler").arg(tabte.join(QStringLiteral(", ")));
    const QStringList ikke = kanIkkeTaellesOp(tabte);
    if (!ikke.isEmpty())
        t += QStringLiteral(" (%1 kan ikke findes igen ud fra posteringerne og må kontrolleres under \"Egenskaber for "
                            "regnskab\")")
                 .arg(ikke.join(QStringLiteral(", ")));
    return t;
}

// hele: the whole Name=Value lines of the file (heleNavnVaerdier).
QString statusFejl(const QString& mappe, const LaestFil& f, const QStringList& hele) {
    TFundliste fund;
    if (f.bytes.isEmpty()) {
        if (QFileInfo::exists(FilIMappe(mappe, kKontrol)))
            fund.tilfoej(QStringLiteral("filen er tom, men regnskabet har posteringer (bilagsnumre, datolås og "
                                        "antal poster ville begynde forfra)"));
        if (fund.antal > 0) {
            const QStringList tabte = andreTabteNoegler(mappe, NavnVaerdiListe(), {});
            if (!tabte.isEmpty()) fund.tilfoej(tabteNoeglerTekst(tabte));
        }
        return fund.tekst();
    }
    for (size_t i = 0; i < f.linjer.size(); ++i) {
        const Linje& l = f.linjer[i];
        if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
        if (l.kontroltegn)
            fund.tilfoej(txt::LinjeHarTegnUdenforTekst().arg(i + 1));
        else if (!navnVaerdi(l))
            fund.tilfoej(QStringLiteral("linje %1 (\"%2\") er ikke af formen navn=værdi").arg(i + 1).arg(kort(l.tekst)));
    }
    if (f.afskaaret)
        fund.tilfoej(txt::SidsteLinjeAfskaaret().arg(kort(f.linjer.back().tekst)));
    for (const auto& [tidlig, senere] : statusDubletter(f)) {
        const QString& l = f.linjer[tidlig].tekst;
        const qsizetype lig = l.indexOf(u'=');
        fund.tilfoej(QStringLiteral("linje %1 har nøglen %2, der står der allerede (linje %3 med værdien \"%4\", som "
                                    "læses i stedet); værdien \"%5\" beholdes")
                         .arg(senere + 1)
                         .arg(kort(l.left(lig)))
                         .arg(tidlig + 1)
                         .arg(kort(l.mid(lig + 1)), kort(VaerdiILinje(f.linjer[senere].tekst))));
    }
    const NavnVaerdiListe liste(hele);
    const QStringList mangler = manglendeTaellere(mappe, liste);
    if (!mangler.isEmpty())
        fund.tilfoej(QStringLiteral("filen mangler nøglerne %1, selv om regnskabet har brugt dem (der er bogført linjer, "
                                    "se %2); filen er formentlig afkortet")
                         .arg(mangler.join(QStringLiteral(", ")), kKladdeArkiv));
    // A damaged file: every other key it lost is named, and which of them "Ja" cannot find again.
    if (fund.antal > 0) {
        const QStringList tabte = andreTabteNoegler(mappe, liste, mangler);
        if (!tabte.isEmpty()) fund.tilfoej(tabteNoeglerTekst(tabte));
    }
    return fund.tekst();
}

// statusLinjer: the whole Name=Value lines of status.dat. laest gets the archive's codes when they
// had to be read from the archive; mangler the codes the posted lines use and the file lacks.
QString momsFejl(const QString& mappe, const LaestFil& f, const QStringList& statusLinjer,
                 std::optional<std::pair<TArkivMomskoder, qint64>>* laest, QStringList& mangler) {
    TFundliste fund;
    if (f.bytes.isEmpty()) {
        // Empty as the program last wrote it (a chart import that kept no VAT account) is no damage.
        if (LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsPeriode")) != QLatin1String("2") &&
            !FilkontrolSkrevTom(mappe, kMoms, &statusLinjer))
            fund.tilfoej(QStringLiteral("filen er tom, men regnskabet er med moms (alle momskoder ville forsvinde)"));
        return fund.tekst();
    }
    for (size_t i = 0; i < f.linjer.size(); ++i) {
        const Linje& l = f.linjer[i];
        if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
        const QString fejl = momsLinjeFejl(l, qsizetype(i) + 1);
        if (!fejl.isEmpty()) fund.tilfoej(fejl);
    }
    for (const TMomsDublet& d : momsDubletter(f))
        fund.tilfoej(momsDubletTekst(d));
    if (f.afskaaret)
        fund.tilfoej(txt::SidsteLinjeAfskaaret().arg(kort(f.linjer.back().tekst)));
    // Cut just after a line end: shorter than the program wrote it, or codes the posted lines use gone.
    const QString kontrol = FilkontrolFejl(mappe, kMoms);
    if (!kontrol.isEmpty()) fund.tilfoej(kontrol);
    QSet<QString> koder;
    for (const Linje& l : f.linjer)
        koder.insert(HentFelt(l.tekst, 0).trimmed().toUpper());
    // Codes the program itself took out of the file (renamed or removed by the user) are no loss.
    for (const QString& kode : FjernedeMomskoder(statusLinjer))
        koder.insert(kode);
    const QString arkiv = FilIMappe(mappe, kKladdeArkiv);
    if (QFileInfo(arkiv).isFile() && LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsPeriode")) != QLatin1String("2")) {
        // The codes kept with the set, while the archive is as they were taken from; otherwise read.
        const qint64 stoerrelse = QFileInfo(arkiv).size();
        std::optional<TArkivMomskoder> brugte = GemteArkivMomskoder(statusLinjer, stoerrelse);
        if (!brugte) {
            brugte = LaesArkivetsMomskoder(arkiv);
            if (laest) laest->emplace(*brugte, stoerrelse);
        }
        for (const QString& kode : brugte->koder())
            if (!koder.contains(kode.toUpper())) mangler << kode;
    }
    if (!mangler.isEmpty())
        fund.tilfoej(QStringLiteral("momskoderne %1 er brugt i bogførte kassekladdelinjer (%2), men findes ikke i filen")
                         .arg(mangler.mid(0, 10).join(QStringLiteral(", ")), kKladdeArkiv));
    return fund.tekst();
}

} // namespace

namespace {

std::vector<TSaetfilSkade> findSkader(const QString& m, std::optional<std::pair<TArkivMomskoder, qint64>>* laest,
                                      QStringList* manglendeMomskoder = nullptr) {
    std::vector<TSaetfilSkade> ud;
    QStringList mangler;
    LaestFil status, moms;
    QStringList statusLinjer;
    if (laes(m, kStatus, status)) {
        statusLinjer = heleNavnVaerdier(status);
        const QString fejl = statusFejl(m, status, statusLinjer);
        if (!fejl.isEmpty()) ud.push_back({status.sti, fejl});
    }
    if (laes(m, kMoms, moms)) {
        const QString fejl = momsFejl(m, moms, statusLinjer, laest, mangler);
        if (!fejl.isEmpty()) ud.push_back({moms.sti, fejl});
    }
    if (manglendeMomskoder) *manglendeMomskoder = mangler;
    return ud;
}

} // namespace

std::vector<TSaetfilSkade> FindStatusOgMomsSkader(const QString& mappe) {
    return findSkader(AddBackslash(mappe), nullptr);
}

bool TjekStatusOgMoms(const QString& mappe, BeskedSvarer& svarer, std::vector<std::function<void()>>* noter) {
    const QString m = AddBackslash(mappe);
    std::vector<TSaetfilSkade> skader;
    std::optional<std::pair<TArkivMomskoder, qint64>> laest;
    QStringList manglendeMomskoder;
    try {
        skader = findSkader(m, &laest, &manglendeMomskoder);
    } catch (const KvistError& e) {
        // A file that cannot even be read: the opening's own readers report it by name.
        LogFejl(e.message());
        return true;
    }
    if (skader.empty()) {
        // The archive's codes had to be read (a set this version has not posted into, or one a
        // program that does not keep them posted into since): kept, so the next opening need not.
        if (laest && !ErSkrivebeskyttetMappe(m)) {
            Noter(noter, [m, koder = laest->first, stoerrelse = laest->second] {
                // Kept only for the archive they were read from.
                if (QFileInfo(FilIMappe(m, kKladdeArkiv)).size() != stoerrelse) return;
                const QString fil = FilIMappe(m, kStatus);
                NavnVaerdiListe status = NavnVaerdiListe::laes(fil);
                for (const auto& [navn, vaerdi] : ArkivMomskodeNoegler(koder, stoerrelse))
                    status.saetVaerdi(navn, vaerdi);
                status.gem(fil);
            });
        }
        return true;
    }
    std::vector<TBeskadigetFil> filer;
    for (const TSaetfilSkade& s : skader)
        filer.push_back({s.fil, s.hvad});
    if (!SpoergOmBeskadigedeFiler(m, filer, kHvadJaGoer, svarer)) return false;

    // The files mended and the copies of the damaged ones are written as one step.
    std::vector<TSkadetKopi> kopier;
    std::optional<NavnVaerdiListe> status; // status.dat after the repair, when it changes
    std::optional<QByteArray> momsBytes;
    try {
        for (const TSaetfilSkade& s : skader) {
            const bool erStatus = QFileInfo(s.fil).fileName().compare(kStatus, Qt::CaseInsensitive) == 0;
            LaestFil f;
            if (!laes(m, erStatus ? kStatus : kMoms, f)) continue;
            kopier.push_back({f.sti, f.bytes});
            QStringList bevar;
            std::vector<TMomsDublet> dubletter;
            if (!erStatus) dubletter = momsDubletter(f);
            // A cut last line of status.dat is dropped: its value may be cut too ("Id=300" read as
            // "Id=30"), and a counter is then counted again from the set's files below.
            const size_t hele = f.linjer.size() - (erStatus && f.afskaaret ? 1 : 0);
            for (size_t i = 0; i < hele; ++i) {
                const Linje& l = f.linjer[i];
                if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
                if (!(erStatus ? navnVaerdi(l) : momsLinjeFejl(l, qsizetype(i) + 1).isEmpty())) continue;
                QString tekst = QString(l.tekst).remove(QChar(0));
                // A VAT row whose code and start date another row keeps gets its code of its own.
                for (const TMomsDublet& d : dubletter)
                    if (d.flyttes == i) tekst = SaetFelt(SaetFelt(tekst, 0, d.nyKode), 4, d.nytNavn);
                bevar << tekst;
            }
            if (!erStatus) {
                momsBytes = NavnVaerdiListe(bevar).bytes();
                continue;
            }
            // A key written twice keeps its later line, as the program's own write would have left it.
            NavnVaerdiListe liste(udenTidligereDubletter(bevar));
            // What can be had again is counted from the posting files: the count always, and the
            // counters that are missing, so no line Id or voucher number starts again from 0.
            liste.saetVaerdi(txt::AntalPoster(), QString::number(antalPosteringer(m)));
            saetManglendeTaellere(m, liste);
            status = liste;
        }
        // The codes named as lost cannot be had again; the user was told and chose to go on, so
        // they are not asked about at every opening (the copy keeps the file as it was).
        if (momsBytes && !manglendeMomskoder.isEmpty()) {
            const QString fil = FilIMappe(m, kStatus);
            if (status) {
                NoterFjernedeMomskoder(*status, manglendeMomskoder);
            } else if (QFileInfo(fil).isFile()) {
                NavnVaerdiListe liste = NavnVaerdiListe::laes(fil);
                if (NoterFjernedeMomskoder(liste, manglendeMomskoder)) status = liste;
            }
        }
        std::vector<TSkridtfil> filer;
        if (status) filer.push_back({kStatus, status->bytes(), false});
        if (momsBytes) filer.push_back({kMoms, *momsBytes, true});
        SkrivReparation(m, kopier, filer, BeskadigetTidspunkt());
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

bool GenopretManglendeTaellere(const QString& mappe, BeskedSvarer& svarer) {
    const QString m = AddBackslash(mappe);
    const QString fil = FilIMappe(m, kStatus);
    try {
        if (!QFileInfo(fil).isFile()) return false;
        NavnVaerdiListe liste = NavnVaerdiListe::laes(fil);
        QStringList mangler = manglendeKoerselsnoegler(m, liste);
        if (mangler.isEmpty()) return false;
        mangler += andreTabteNoegler(m, liste, mangler);
        const QStringList sat = saetManglendeTaellere(m, liste);
        liste.gem(fil);
        QString tekst =
            QStringLiteral("Filen %1 mangler nøglerne %2, selv om regnskabet har bogførte kassekladdelinjer; filen er "
                           "formentlig blevet afkortet.\r\r%3 er talt op igen fra posteringsfilerne og bilagene, så ingen "
                           "linje-id eller bilagsnummer bruges to gange.")
                .arg(QDir::toNativeSeparators(fil), mangler.join(QStringLiteral(", ")), sat.join(QStringLiteral(", ")));
        const QStringList ikke = kanIkkeTaellesOp(mangler);
        if (!ikke.isEmpty())
            tekst += QStringLiteral(" %1 kan ikke findes igen ud fra posteringerne.").arg(ikke.join(QStringLiteral(", ")));
        tekst += QStringLiteral(" Kontroller datolås, momsafregning og bilagsnumre under \"Egenskaber for regnskab\".");
        LogFejl(tekst);
        svarer.Besked(tekst, txt::Advarsel(), MB_OK | MB_ICONWARNING);
        return true;
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
}

} // namespace kvist

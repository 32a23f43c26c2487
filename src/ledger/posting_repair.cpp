#include "ledger/posting_engine.h"

#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/control_file_write.h"
#include "ledger/debkred_postings.h"
#include "ledger/ledger_texts.h"
#include "ledger/posting_run_parts.h"
#include "ledger/voucher_register.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <unistd.h>

// The run marker "bogfoering.igang": its writing and reading, putting postings on cases under it,
// and the repair of a run cut short when the set is opened.

namespace kvist {

namespace bogfoering {
// The two header files a run may write a document into.
bool bilagsfil(const QString& navn) {
    return navn.compare(QStringLiteral("fakturaer_s.dat"), Qt::CaseInsensitive) == 0 ||
           navn.compare(QStringLiteral("fakturaer_k.dat"), Qt::CaseInsensitive) == 0;
}

// The three files of a side's documents, by the header file's name ("" for no header file).
QStringList dokumentfiler(const QString& bilagsfilnavn) {
    if (!bilagsfil(bilagsfilnavn)) return {};
    const QString side = bilagsfilnavn.mid(bilagsfilnavn.size() - 5, 1).toLower(); // "s" or "k"
    return {QStringLiteral("fakturaer_%1.dat").arg(side), QStringLiteral("fakturavarer_%1.dat").arg(side),
            QStringLiteral("fakturastr_%1.dat").arg(side)};
}

bool dokumentfil(const QString& navn) {
    for (const QString& side : {QStringLiteral("fakturaer_s.dat"), QStringLiteral("fakturaer_k.dat")})
        for (const QString& f : dokumentfiler(side))
            if (navn.compare(f, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void skrivMarkoer(const QString& mappe, const Markoer& m) {
    QStringList l;
    l << QStringLiteral("Trin=%1").arg(m.trin) << QStringLiteral("Kladde=") + m.kladdefil
      << QStringLiteral("Tidspunkt=") + FloatToStr(m.tidspunkt)
      << QStringLiteral("AntalFoer=%1").arg(m.antalFoer)
      << QStringLiteral("AntalPoster=%1").arg(m.antalPoster)
      << QStringLiteral("Slut=") + FloatToStr(m.slutDato) << QStringLiteral("Serie=%1").arg(m.serie)
      << QStringLiteral("StatusFil=%1").arg(m.statusFandtes ? 1 : 0);
    for (const auto& [fil, stoerrelse] : m.filer)
        l << QStringLiteral("Fil=%1|%2").arg(stoerrelse).arg(fil);
    for (const QString& linje : m.statusFoer)
        l << QStringLiteral("Status=") + linje;
    for (const auto& [navn, vaerdi] : m.statusEfter)
        l << QStringLiteral("Efter=%1=%2").arg(navn, vaerdi);
    l << QStringLiteral("ArkivNye=%1").arg(m.arkivNye);
    for (const auto& [fil, bytes] : m.bilag)
        l << QStringLiteral("Bilag=%1|%2").arg(fil, QString::fromLatin1(bytes.toHex()));
    for (const Markoer::SagRet& r : m.sager)
        l << QStringLiteral("Sag=%1|%2|%3|%4|%5").arg(r.indeks).arg(r.nr).arg(r.gammel).arg(r.ny).arg(r.fil);
    for (const auto& [fil, id] : m.dokumenter)
        l << QStringLiteral("Dokument=%1|%2").arg(id).arg(fil);
    for (const QString& fil : m.nyeFiler)
        l << QStringLiteral("NyFil=") + fil;
    for (const Markoer::Erstatning& e : m.erstatninger)
        l << QStringLiteral("Erstat=%1|%2|%3|%4|%5")
                 .arg(e.kopi ? 1 : 0)
                 .arg(e.kontrol ? 1 : 0)
                 .arg(e.foer, e.efter, e.fil);
    // The last line tells a whole marker from one cut short.
    l << QStringLiteral("Ende=%1").arg(l.size());
    SkrivTekstfil(AddBackslash(mappe) + kBogfoeringsmarkoer, l);
}

namespace {

// A file the marker names: one file of the set folder, by its bare name.
bool bartFilnavn(const QString& navn) {
    if (navn.isEmpty() || navn == QLatin1String(".") || navn == QLatin1String("..")) return false;
    for (const QChar c : navn)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
    return true;
}

} // namespace

// The files a run appends to: posting files, the debtor/creditor file, the archive and the voucher
// register.
bool tilfoejetFil(const QString& navn) {
    static const QRegularExpression postfil(QStringLiteral("^[0-9]{1,5}\\.dat$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return bartFilnavn(navn) && (postfil.match(navn).hasMatch() ||
                                 navn.compare(kDebKredPosteringer, Qt::CaseInsensitive) == 0 ||
                                 navn.compare(kKladdeArkiv, Qt::CaseInsensitive) == 0 ||
                                 navn.compare(kBilagsnrRegister, Qt::CaseInsensitive) == 0 ||
                                 navn.compare(kVentendeBilagsnr, Qt::CaseInsensitive) == 0);
}

namespace {

bool kladdefilnavn(const QString& navn) {
    return navn.isEmpty() || (bartFilnavn(navn) && (navn.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) ||
                                                    navn.endsWith(QLatin1String(".kla"), Qt::CaseInsensitive)));
}

// The status keys a run sets.
bool statusnoegle(const QString& navn) {
    static const QRegularExpression r(
        QStringLiteral("^(SidsteBF|FoersteDato|SidsteDato|Bilagsnr|Id|AntalPoster|AfstemKonto|PostDato|SidsteFaktura|"
                       "HoejesteFak|SidsteKoebsFak|UpdateKartotekSaldo|Filkontrol_debkredposter\\.dat|Filkontrol_varer\\.dat|ArkivMomskoder|ArkivMomskoderStoerrelse|"
                       "BS[0-9]{1,9}_SidsteNr|BSBogf[0-9]{1,9}_SidsteNr|SidsteSFakID|SidsteKFakID|WebshopLastOrderNoImport|"
                       "WebshopFailedOrderImport)$"));
    return r.match(navn).hasMatch();
}

// Reads the marker; gives what is wrong with it (empty when it reads whole). A marker that is not
// whole is never acted on. Throws FileError when it cannot be read at all.
QString laesMarkoer(const QString& fil, Markoer& m) {
    const QStringList linjer = LaesTekstfil(fil);
    const QString afskaaret = txt::IkkeSkrevetFaerdig();
    qint64 ende = -1;
    if (linjer.isEmpty() || !linjer.last().startsWith(QLatin1String("Ende=")) ||
        !TryStrToInt64(linjer.last().mid(5), ende) || ende != linjer.size() - 1)
        return afskaaret;
    bool harTrin = false;
    for (qsizetype i = 0; i + 1 < linjer.size(); ++i) {
        const QString& l = linjer[i];
        const QString ulaeselig = txt::LinjeKanIkkeLaeses().arg(i + 1);
        const qsizetype lig = l.indexOf(QLatin1Char('='));
        if (lig < 0) return ulaeselig;
        const QString navn = l.left(lig);
        const QString v = l.mid(lig + 1);
        bool ok = true;
        if (navn == QLatin1String("Trin")) {
            qint64 trin = -1;
            ok = TryStrToInt64(v, trin) && trin >= 0 && trin <= 4;
            m.trin = static_cast<int>(trin);
            harTrin = ok;
        } else if (navn == QLatin1String("Kladde")) {
            if (!kladdefilnavn(v))
                return QStringLiteral("den nævner kassekladden \"%1\", som ikke er en fil i regnskabets mappe")
                    .arg(v);
            m.kladdefil = v;
        } else if (navn == QLatin1String("Tidspunkt")) {
            ok = TryStrToFloat(v, m.tidspunkt);
        } else if (navn == QLatin1String("AntalFoer")) {
            ok = TryStrToInt64(v, m.antalFoer) && m.antalFoer >= 0;
        } else if (navn == QLatin1String("AntalPoster")) {
            ok = TryStrToInt64(v, m.antalPoster) && m.antalPoster >= 0;
        } else if (navn == QLatin1String("Slut")) {
            ok = TryStrToFloat(v, m.slutDato);
        } else if (navn == QLatin1String("Serie")) {
            qint64 serie = 0;
            ok = TryStrToInt64(v, serie) && serie >= 0 && serie < 1000000;
            m.serie = static_cast<int>(serie);
        } else if (navn == QLatin1String("StatusFil")) {
            ok = v == QLatin1String("0") || v == QLatin1String("1");
            m.statusFandtes = v == QLatin1String("1");
        } else if (navn == QLatin1String("Fil")) {
            const qsizetype j = v.indexOf(QLatin1Char('|'));
            qint64 s = -2;
            ok = j > 0 && TryStrToInt64(v.left(j), s) && s >= -1;
            if (ok && !tilfoejetFil(v.mid(j + 1)))
                return txt::NaevnerUkendtPosteringsfil()
                    .arg(v.mid(j + 1));
            if (ok) m.filer.emplace_back(v.mid(j + 1), s);
        } else if (navn == QLatin1String("Status")) {
            m.statusFoer << v;
        } else if (navn == QLatin1String("Efter")) {
            const qsizetype j = v.indexOf(QLatin1Char('='));
            ok = j > 0 && statusnoegle(v.left(j));
            if (ok) m.statusEfter.emplace_back(v.left(j), v.mid(j + 1));
        } else if (navn == QLatin1String("ArkivNye")) {
            ok = TryStrToInt64(v, m.arkivNye) && m.arkivNye >= 0;
        } else if (navn == QLatin1String("Bilag")) {
            const qsizetype j = v.indexOf(QLatin1Char('|'));
            const QByteArray hex = j > 0 ? v.mid(j + 1).toLatin1() : QByteArray();
            const QByteArray bytes = QByteArray::fromHex(hex);
            ok = j > 0 && bytes.size() == TFakturaRec::Stoerrelse && bytes.toHex() == hex.toLower();
            if (ok && !bilagsfil(v.left(j)))
                return txt::NaevnerUkendtBilagsfil()
                    .arg(v.left(j));
            if (ok) m.bilag.emplace_back(v.left(j), bytes);
        } else if (navn == QLatin1String("Sag")) {
            const QStringList dele = v.split(QLatin1Char('|'));
            Markoer::SagRet r;
            qint64 nr = -1, gammel = 0, ny = 0;
            ok = dele.size() == 5 && TryStrToInt64(dele[0], r.indeks) && r.indeks >= 0 && TryStrToInt64(dele[1], nr) &&
                 nr >= 0 && nr <= std::numeric_limits<quint32>::max() && TryStrToInt64(dele[2], gammel) &&
                 TryStrToInt64(dele[3], ny) && gammel >= std::numeric_limits<qint32>::min() &&
                 gammel <= std::numeric_limits<qint32>::max() && ny >= std::numeric_limits<qint32>::min() &&
                 ny <= std::numeric_limits<qint32>::max();
            if (ok && !tilfoejetFil(dele[4]))
                return txt::NaevnerUkendtPosteringsfil()
                    .arg(dele[4]);
            if (ok) {
                r.fil = dele[4];
                r.nr = quint32(nr);
                r.gammel = qint32(gammel);
                r.ny = qint32(ny);
                m.sager.push_back(r);
            }
        } else if (navn == QLatin1String("Dokument")) {
            const qsizetype j = v.indexOf(QLatin1Char('|'));
            qint64 id = 0;
            ok = j > 0 && TryStrToInt64(v.left(j), id) && id > 0 && id <= std::numeric_limits<qint32>::max();
            if (ok && !bilagsfil(v.mid(j + 1)))
                return txt::NaevnerUkendtBilagsfil()
                    .arg(v.mid(j + 1));
            if (ok) m.dokumenter.emplace_back(v.mid(j + 1), qint32(id));
        } else if (navn == QLatin1String("NyFil")) {
            if (!dokumentfil(v))
                return txt::NaevnerUkendtBilagsfil().arg(v);
            m.nyeFiler << v;
        } else if (navn == QLatin1String("Erstat")) {
            const QStringList dele = v.split(QLatin1Char('|'));
            static const QRegularExpression spor(QStringLiteral("^(-|[0-9a-f]{40})$"));
            const auto flag = [](const QString& f) { return f == QLatin1String("0") || f == QLatin1String("1"); };
            ok = dele.size() == 5 && flag(dele[0]) && flag(dele[1]) && spor.match(dele[2]).hasMatch() &&
                 spor.match(dele[3]).hasMatch();
            if (ok && !BilagsaendringensFil(dele[4])) return txt::NaevnerUkendtBilagsfil().arg(dele[4]);
            if (ok)
                m.erstatninger.push_back({dele[4], dele[2], dele[3], dele[0] == QLatin1String("1"),
                                          dele[1] == QLatin1String("1")});
        } else {
            ok = false;
        }
        if (!ok) return ulaeselig;
    }
    if (!harTrin) return afskaaret;
    return {};
}

} // namespace

void fjernMarkoer(const QString& mappe) {
    const QString fil = sti(mappe, kBogfoeringsmarkoer);
    if (QFile::exists(fil) && !QFile::remove(fil))
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(fil)}));
}

namespace {

// Puts case sag on record indeks of a posting file in place: only the record's four case bytes are
// written, after its serial is found to be nr, and the file is synced. False when the record is not
// there or has another serial. Throws FileError when the file cannot be opened, read or written.
bool skrivSagIPost(const QString& fil, qint64 indeks, quint32 nr, qint32 sag) {
    const QFileInfo fi(fil);
    if (!fi.exists() || fi.isSymLink() || !fi.isFile()) return false;
    const QByteArray sti8 = QFile::encodeName(fil);
    const int fd = ::open(sti8.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    const auto fejl = [&] {
        return FileError(txt::Udfyld(txt::FilenKanIkkeSkrivesFordi(),
                                     {QDir::toNativeSeparators(fil), QString::fromLocal8Bit(strerror(errno))}));
    };
    if (fd < 0) throw fejl();
    struct Lukker {
        int fd;
        ~Lukker() { ::close(fd); }
    } lukker{fd};
    char post[TPostering::Stoerrelse];
    const off_t pos = off_t(indeks) * TPostering::Stoerrelse;
    const ssize_t n = ::pread(fd, post, sizeof post, pos);
    if (n < 0) throw fejl();
    if (n != TPostering::Stoerrelse || TPostering::laes(post).Nr != nr) return false;
    char bytes[4];
    qToLittleEndian<qint32>(sag, bytes);
    constexpr off_t kSagFelt = 88;
    if (::pwrite(fd, bytes, 4, pos + kSagFelt) != 4 || ::fsync(fd) != 0) throw fejl();
    return true;
}

} // namespace

// Takes the documents a marker names out of their side's header, lines and texts files; a file
// the step made is removed again when nothing is left in it.
void fjernDokumenter(const QString& mappe, const Markoer& m) {
    std::map<QString, QSet<qint32>> perSide;
    for (const auto& [fil, id] : m.dokumenter)
        perSide[fil.toLower()].insert(id);
    const auto ny = [&m](const QString& navn) {
        return std::any_of(m.nyeFiler.cbegin(), m.nyeFiler.cend(),
                           [&navn](const QString& f) { return f.compare(navn, Qt::CaseInsensitive) == 0; });
    };
    for (const auto& [side, ider] : perSide) {
        const QStringList filer = dokumentfiler(side);
        const QString hoved = FilIMappe(mappe, filer[0]);
        if (QFileInfo::exists(hoved)) {
            TFakturaListe liste, beholdt;
            LaesFakturafil(hoved, liste);
            for (const TFakturaRec& r : liste)
                if (!ider.contains(r.Id)) beholdt.push_back(r);
            if (beholdt.empty() && ny(filer[0])) {
                if (!QFile::remove(hoved))
                    throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(hoved)}));
            } else if (beholdt.size() != liste.size() || filStoerrelse(hoved) != qint64(liste.size()) * TFakturaRec::Stoerrelse) {
                SkrivFakturafil(hoved, beholdt);
            }
        }
        for (int i = 1; i < filer.size(); ++i) {
            const QString fil = FilIMappe(mappe, filer[i]);
            if (!QFileInfo::exists(fil)) continue;
            HashedTextList l;
            l.setLines(LaesTekstfil(fil));
            bool aendret = false;
            for (const qint32 id : ider)
                while (l.removeName(QString::number(id)))
                    aendret = true;
            if (l.isEmpty() && ny(filer[i])) {
                if (!QFile::remove(fil))
                    throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(fil)}));
            } else if (aendret) {
                SkrivTekstfil(fil, l.lines());
            }
        }
    }
}

QString kladdenavn(const QString& kladdefil) {
    if (kladdefil.isEmpty()) return QString();
    return kladdefil.compare(kBogfoeringStandardFil, Qt::CaseInsensitive) == 0
               ? QStringLiteral("Standard")
               : QFileInfo(kladdefil).completeBaseName();
}

namespace {

// A document by its kind and number ("faktura 12", "købskreditnota 3"), as a run writes its header.
QString bilagsnavn(const QByteArray& hoved) {
    const TFakturaRec r = TFakturaRec::laes(hoved);
    QString art;
    switch (r.Art()) {
    case Bilagsart::Salgsfaktura:
        art = QStringLiteral("faktura");
        break;
    case Bilagsart::Salgskreditnota:
        art = QStringLiteral("kreditnota");
        break;
    case Bilagsart::Koebsfaktura:
        art = QStringLiteral("købsfaktura");
        break;
    case Bilagsart::Koebskreditnota:
        art = QStringLiteral("købskreditnota");
        break;
    default:
        art = QStringLiteral("bilag");
        break;
    }
    return art + u' ' + QString::number(r.Fakturanr);
}

// What a cut run posted, for its messages: " af kassekladden \"Navn\"", " af bilaget faktura 12", " af
// bilagene faktura 12, kreditnota 3 og 2 andre" (the first ten named); empty for a run of neither.
// hvad gets what can be posted again ("Kassekladden", "Bilaget", "Bilagene"; "Posteringerne").
QString koerselsnavn(const Markoer& m, QString* hvad) {
    if (!m.kladdefil.isEmpty()) {
        *hvad = QStringLiteral("Kassekladden");
        return QStringLiteral(" af kassekladden \"%1\"").arg(kladdenavn(m.kladdefil));
    }
    if (m.bilag.empty()) {
        *hvad = QStringLiteral("Posteringerne");
        return {};
    }
    constexpr size_t kHoejst = 10;
    QStringList navne;
    for (size_t i = 0; i < m.bilag.size() && i < kHoejst; ++i)
        navne << bilagsnavn(m.bilag[i].second);
    if (m.bilag.size() > kHoejst) navne << QStringLiteral("%1 andre").arg(m.bilag.size() - kHoejst);
    *hvad = m.bilag.size() == 1 ? QStringLiteral("Bilaget") : QStringLiteral("Bilagene");
    const QString sidste = navne.takeLast();
    return (m.bilag.size() == 1 ? QStringLiteral(" af bilaget ") : QStringLiteral(" af bilagene ")) +
           (navne.isEmpty() ? sidste : navne.join(QStringLiteral(", ")) + QStringLiteral(" og ") + sidste);
}

} // namespace

} // namespace bogfoering

// ---- Checks ------------------------------------------------------------------------------------

bool HarAfbrudtBogfoering(const QString& mappe) {
    using namespace bogfoering;
    return QFile::exists(sti(mappe, kBogfoeringsmarkoer));
}

std::vector<std::optional<qint32>> SaetSagPaaPosteringer(const QString& mappe, const std::vector<TSagPaaPost>& rettelser,
                                                         const std::function<void(int skrevne)>& trinKrog) {
    using namespace bogfoering;
    std::vector<std::optional<qint32>> foer(rettelser.size());
    if (HarAfbrudtBogfoering(mappe))
        throw KvistError(QStringLiteral("Sagsnumrene kan ikke ændres, da en afbrudt bogføring først skal gøres "
                                        "færdig. Luk regnskabet, og åbn det igen."));
    // Each record is found by its serial before anything is written.
    Markoer m;
    m.trin = 3;
    m.tidspunkt = Now();
    std::vector<size_t> hvilke;
    for (size_t i = 0; i < rettelser.size(); ++i) {
        const TSagPaaPost& r = rettelser[i];
        const QString fil = PosteringsfilNavn(r.Konto, mappe);
        const QString navn = QFileInfo(fil).fileName();
        if (!tilfoejetFil(navn)) continue;
        qint64 indeks = 0, fundet = -1;
        qint32 gammel = 0;
        GennemloebPosteringsfil(fil, [&](const char* post) {
            const TPostering p = TPostering::laes(post);
            if (p.Nr == r.Nr && (!r.TjekPost || (p.Dato == r.Dato && p.Beloeb == r.Beloeb && p.Id == r.Id))) {
                fundet = indeks;
                gammel = p.Sag;
                return false;
            }
            ++indeks;
            return true;
        });
        if (fundet < 0) continue;
        foer[i] = gammel;
        if (gammel == r.Sag) continue;
        m.sager.push_back({navn, fundet, r.Nr, gammel, r.Sag});
        hvilke.push_back(i);
    }
    if (m.sager.empty()) return foer;

    skrivMarkoer(mappe, m);
    if (trinKrog) trinKrog(0);
    size_t skrevne = 0;
    try {
        for (; skrevne < m.sager.size(); ++skrevne) {
            const Markoer::SagRet& r = m.sager[skrevne];
            if (!skrivSagIPost(sti(mappe, r.fil), r.indeks, r.nr, r.ny))
                throw FileError(QStringLiteral("Posteringen med løbenummer %1 i filen %2 blev ikke fundet.")
                                    .arg(r.nr)
                                    .arg(QDir::toNativeSeparators(sti(mappe, r.fil))));
            if (trinKrog) trinKrog(int(skrevne) + 1);
        }
    } catch (const KvistError&) {
        // Those written are taken back; the marker stays when that fails too.
        try {
            for (size_t j = 0; j < skrevne; ++j) {
                const Markoer::SagRet& r = m.sager[j];
                skrivSagIPost(sti(mappe, r.fil), r.indeks, r.nr, r.gammel);
            }
            fjernMarkoer(mappe);
        } catch (const KvistError&) {
        }
        throw;
    }
    fjernMarkoer(mappe);
    return foer;
}

namespace {

QString udenId(const QString& linje) {
    return SaetFelt(linje, 8, QString());
}

bool sammeLinjer(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (udenId(a[i]) != udenId(b[i])) return false;
    return true;
}

} // namespace

namespace {

// The copy beside a file written whole with documents: "varer.igang" for "varer.dat".
QString erstatningskopi(const QString& mappe, const QString& navn) {
    return FilIMappe(mappe, QFileInfo(navn).completeBaseName() + QStringLiteral(".igang"));
}

// The digest of a file's bytes; "-" when there is no file. Throws FileError when it cannot be read.
QString indholdsspor(const std::optional<QByteArray>& bytes) {
    if (!bytes) return QStringLiteral("-");
    return QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex());
}

std::optional<QByteArray> laesHvisFil(const QString& fil) {
    if (!QFileInfo(fil).isFile() || QFileInfo(fil).isSymLink()) return std::nullopt;
    return LaesFilBytes(fil);
}

// Renames a finished copy over its file and syncs the folder, so the rename is kept.
void flytPaaPlads(const QString& kopi, const QString& maal) {
    if (::rename(QFile::encodeName(kopi).constData(), QFile::encodeName(maal).constData()) != 0)
        throw FileError(txt::Udfyld(txt::FilenKanIkkeSkrivesFordi(),
                                    {QDir::toNativeSeparators(maal), QString::fromLocal8Bit(strerror(errno))}));
    const int fd = ::open(QFile::encodeName(QFileInfo(maal).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the file of an entry as the marker says: the copy's bytes in place (for a deletion the bytes
// after it, for a making those before it), or, for a making of a file that did not exist, the file
// removed. A file whose bytes are neither those before nor after the step was written since from
// the lists in memory (by their own writer, which kept its record): it stays, and the copy goes.
// False for such a file.
bool genskabErstatning(const QString& mappe, const bogfoering::Markoer::Erstatning& e) {
    const QString maal = FilIMappe(mappe, e.fil);
    const QString kopi = erstatningskopi(mappe, e.fil);
    const QString nu = indholdsspor(laesHvisFil(maal));
    const bool kendt = nu == e.foer || nu == e.efter;
    if (!e.kopi) {
        if (kendt && nu != QLatin1String("-") && !QFile::remove(maal))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(maal)}));
        return kendt;
    }
    const QFileInfo k(kopi);
    if (!k.isFile() || k.isSymLink()) {
        // Already in place (the step or an earlier repair renamed it).
        if (e.kontrol && kendt) NoterSkrevneFiler(mappe, {e.fil});
        return kendt;
    }
    if (!kendt) {
        if (!QFile::remove(kopi))
            throw FileError(txt::Udfyld(txt::FilenKanIkkeSlettes(), {QDir::toNativeSeparators(kopi)}));
        return false;
    }
    if (e.kontrol) ForberedSkrivning(mappe, {{e.fil, k.size()}});
    flytPaaPlads(kopi, maal);
    if (e.kontrol) NoterSkrevneFiler(mappe, {e.fil});
    return true;
}

// The files a step on documents may write whole beside a copy: the items, the activities and the
// six files of the two sides' documents.
const QStringList& bilagsaendringensFiler() {
    static const QStringList navne = [] {
        QStringList l{QStringLiteral("varer.dat"), QStringLiteral("aktivitet.dat")};
        for (const QString& side : {QStringLiteral("fakturaer_s.dat"), QStringLiteral("fakturaer_k.dat")})
            l << bogfoering::dokumentfiler(side);
        return l;
    }();
    return navne;
}

// The copies of a step that has ended or never began.
void fjernErstatningskopier(const QString& mappe) {
    for (const QString& navn : bilagsaendringensFiler()) {
        try {
            const QString kopi = erstatningskopi(mappe, navn);
            if (QFileInfo(kopi).isFile()) QFile::remove(kopi);
        } catch (const KvistError&) {
            // A link of that name is not ours to remove.
        }
    }
}

// A making taken back, a deletion finished: the files written whole, the status keys, the
// documents' entries, then the marker.
void afgoerBilagsaendring(const QString& mappe, const bogfoering::Markoer& m) {
    using namespace bogfoering;
    NoegleVaerdier status = m.statusEfter;
    for (const bogfoering::Markoer::Erstatning& e : m.erstatninger) {
        // A file kept as it was written since keeps the record its writer gave it.
        if (genskabErstatning(mappe, e)) continue;
        const QString noegle = FilkontrolNoegle(e.fil);
        status.erase(std::remove_if(status.begin(), status.end(), [&](const auto& nv) { return nv.first == noegle; }),
                     status.end());
    }
    if (!status.empty()) skrivStatusnoegler(mappe, status);
    fjernDokumenter(mappe, m);
    fjernMarkoer(mappe);
    fjernErstatningskopier(mappe);
}

} // namespace

bool BilagsaendringensFil(const QString& navn) {
    return bilagsaendringensFiler().contains(navn, Qt::CaseInsensitive);
}

void StartBilagsaendring(const QString& mappe, bool koebsside, const QList<qint32>& ider, bool oprettes,
                         const std::vector<TSaetfilSkrivning>& filer,
                         const std::vector<std::pair<QString, QString>>& statusEfter) {
    using namespace bogfoering;
    if (HarAfbrudtBogfoering(mappe))
        throw KvistError(txt::BilagKanIkkeAendresFoerAfbrudt());
    fjernErstatningskopier(mappe);
    Markoer m;
    m.trin = 4;
    m.tidspunkt = Now();
    const QString side = koebsside ? QStringLiteral("fakturaer_k.dat") : QStringLiteral("fakturaer_s.dat");
    for (const qint32 id : ider)
        m.dokumenter.emplace_back(side, id);
    for (const QString& fil : dokumentfiler(side))
        if (!QFileInfo::exists(FilIMappe(mappe, fil))) m.nyeFiler << fil;
    for (const auto& [noegle, vaerdi] : statusEfter)
        if (!statusnoegle(noegle) || vaerdi.contains(u'\n') || vaerdi.contains(u'\r'))
            throw KvistError(QStringLiteral("Statusnøglen \"%1\" skrives ikke med bilag.").arg(noegle));
    // A making moves the side's last Id, and sets the keys it is given; each gets its value back.
    if (oprettes) {
        const QString noegle = koebsside ? QStringLiteral("SidsteKFakID") : QStringLiteral("SidsteSFakID");
        m.statusEfter.emplace_back(noegle, LaesStatusVaerdiIMappe(mappe, noegle));
        for (const auto& nv : statusEfter)
            m.statusEfter.emplace_back(nv.first, LaesStatusVaerdiIMappe(mappe, nv.first));
    } else {
        // A step that is finished sets its keys when the opening finishes it.
        for (const auto& nv : statusEfter)
            m.statusEfter.push_back(nv);
    }
    try {
        // Each file's copy is whole before the marker names it: for a deletion, which is finished,
        // the bytes after; for a making, which is taken back, the bytes before (and its record).
        for (const TSaetfilSkrivning& f : filer) {
            if (!BilagsaendringensFil(f.Navn))
                throw KvistError(QStringLiteral("Filen \"%1\" skrives ikke med bilag.").arg(f.Navn));
            const std::optional<QByteArray> foer = laesHvisFil(FilIMappe(mappe, f.Navn));
            bogfoering::Markoer::Erstatning e{f.Navn, indholdsspor(foer), indholdsspor(f.Bytes), true, f.Kontrol};
            if (oprettes) {
                e.kopi = foer.has_value();
                if (foer) writeFileAtomic(erstatningskopi(mappe, f.Navn), *foer);
                if (f.Kontrol) {
                    const QString noegle = FilkontrolNoegle(f.Navn);
                    m.statusEfter.emplace_back(noegle, LaesStatusVaerdiIMappe(mappe, noegle));
                }
            } else {
                writeFileAtomic(erstatningskopi(mappe, f.Navn), f.Bytes);
            }
            m.erstatninger.push_back(e);
        }
        skrivMarkoer(mappe, m);
    } catch (const KvistError&) {
        fjernErstatningskopier(mappe);
        throw;
    }
}

void SkrivBilagsaendringensFiler(const QString& mappe, const std::vector<TSaetfilSkrivning>& filer, bool oprettes) {
    for (const TSaetfilSkrivning& f : filer) {
        const QString maal = FilIMappe(mappe, f.Navn);
        if (f.Kontrol) ForberedSkrivning(mappe, {{f.Navn, f.Bytes.size()}});
        if (oprettes)
            writeFileAtomic(maal, f.Bytes);
        else
            flytPaaPlads(erstatningskopi(mappe, f.Navn), maal);
        if (f.Kontrol) NoterSkrevneFiler(mappe, {f.Navn});
    }
}

void SlutBilagsaendring(const QString& mappe) {
    bogfoering::fjernMarkoer(mappe);
    fjernErstatningskopier(mappe);
}

void AfgoerBilagsaendring(const QString& mappe) {
    using namespace bogfoering;
    Markoer m;
    const QString fejl = laesMarkoer(sti(mappe, kBogfoeringsmarkoer), m);
    if (!fejl.isEmpty() || m.trin != 4)
        throw KvistError(QStringLiteral("Filen %1 om en afbrudt ændring af bilag er ugyldig: %2.")
                             .arg(QDir::toNativeSeparators(sti(mappe, kBogfoeringsmarkoer)), fejl));
    afgoerBilagsaendring(mappe, m);
}

void FjernBilagsaendringsrester(const QString& mappe) {
    if (!HarAfbrudtBogfoering(mappe)) fjernErstatningskopier(mappe);
}

// ---- A run cut short ---------------------------------------------------------------------------

bool TjekAfbrudtBogfoering(const QString& mappe, RegnskabsTilstand* tilstand, BeskedSvarer& svarer) {
    using namespace bogfoering;
    const QString markoer = sti(mappe, kBogfoeringsmarkoer);
    if (!QFile::exists(markoer)) return true;
    Markoer m;
    try {
        const QString fejl = laesMarkoer(markoer, m);
        if (!fejl.isEmpty()) {
            // Nothing is done from a marker that cannot be trusted.
            svarer.Besked(QStringLiteral("Filen %1 om en afbrudt bogføring er ugyldig: %2.\r\n\r\nIntet er "
                                         "ændret. Gendan regnskabet fra din sidste sikkerhedskopi, før du "
                                         "fortsætter.")
                              .arg(QDir::toNativeSeparators(markoer), fejl),
                          txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    } catch (const KvistError& fejl) {
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    QString igen; // what can be posted again
    const QString hvilken = koerselsnavn(m, &igen);
    const QString hvornaar =
        m.tidspunkt > 0 ? QStringLiteral(" (%1)").arg(DateTimeToStr(m.tidspunkt)) : QString();
    const QString titel = QStringLiteral("Afbrudt bogføring");
    try {
        if (m.trin == 3) {
            // Case numbers put on records in place: every record named gets its case back.
            for (const Markoer::SagRet& r : m.sager)
                skrivSagIPost(sti(mappe, r.fil), r.indeks, r.nr, r.gammel);
            fjernMarkoer(mappe);
            svarer.Besked(QStringLiteral("Den seneste ændring af sagsnumre på posteringer%1 blev afbrudt. "
                                         "Posteringerne har fået deres sagsnumre tilbage, og regnskabet står "
                                         "som før ændringen.")
                              .arg(hvornaar),
                          titel, MB_OK | MB_ICONINFORMATION);
            return true;
        }
        if (m.trin == 4) {
            // Documents being made or deleted: taken out, so the making is undone and the deletion
            // finished, with the items and activities they changed; nothing to ask.
            afgoerBilagsaendring(mappe, m);
            return true;
        }
        if (m.trin == 0) {
            // Stopped before any record was written: only the status may have moved.
            gendanStatus(mappe, m);
            fjernMarkoer(mappe);
            svarer.Besked(QStringLiteral("Den seneste bogføring%1%2 blev afbrudt, før der blev skrevet "
                                         "posteringer. Regnskabet står som før bogføringen.")
                              .arg(hvilken, hvornaar),
                          titel, MB_OK | MB_ICONINFORMATION);
            return true;
        }
        if (m.trin == 1) {
            qint64 skrevne = 0;
            for (const auto& [fil, foer] : m.filer) {
                if (!QRegularExpression(QStringLiteral("^[0-9]+\\.dat$")).match(fil).hasMatch()) continue;
                const qint64 nu = filStoerrelse(sti(mappe, fil));
                skrevne += std::max<qint64>(0, (nu - std::max<qint64>(0, foer)) / TPostering::Stoerrelse);
            }
            // Every record may be in its file while what the run writes after them is not: the run
            // is not finished, and its marker holds what it had written, not what was left to do.
            const QString hvad =
                skrevne >= m.antalPoster
                    ? QStringLiteral(
                          "efter at alle kørslens %1 posteringer var skrevet, men før bogføringen var gjort "
                          "færdig.")
                          .arg(m.antalPoster)
                    : QStringLiteral(
                          "før alle posteringer var skrevet. %1 af kørslens %2 posteringer blev skrevet.")
                          .arg(skrevne)
                          .arg(m.antalPoster);
            const QString tekst =
                QStringLiteral(
                    "Den seneste bogføring%1%2 blev afbrudt, %3\r\n\r\nØnsker du at fjerne de skrevne "
                    "posteringer igen, så regnskabet står som før bogføringen? %4 er ikke bogført og kan "
                    "derefter bogføres på ny.\r\n\r\nVælger du Nej, spørges der igen næste gang.")
                    .arg(hvilken, hvornaar, hvad, igen);
            // Yes is the safe repair (the set back as before the run), so it is the default; No only
            // puts the question off to the next opening.
            if (svarer.Besked(tekst, titel, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
            for (const auto& [fil, foer] : m.filer)
                saetTilbage(sti(mappe, fil), foer);
            gendanStatus(mappe, m);
            if (tilstand) tilstand->PosteringsAntal = m.antalFoer;
            fjernMarkoer(mappe);
            svarer.Besked(QStringLiteral("De skrevne posteringer er fjernet igen, og regnskabet står som før "
                                         "bogføringen. %1 kan bogføres igen.")
                              .arg(igen),
                          txt::Information(), MB_OK | MB_ICONINFORMATION);
            return true;
        }

        // Every record was written: the run is finished from the marker, as the run would have.
        const QStringList linjer = arkiveredeLinjer(mappe, m.arkivNye);
        if (!m.kladdefil.isEmpty()) {
            const QString fil = sti(mappe, m.kladdefil);
            const QStringList nu = LaesTekstfilEllerTom(fil);
            // Emptied only while it still holds the posted lines: lines typed since stay.
            if (!nu.isEmpty() && sammeLinjer(nu, linjer)) toemKladdefil(mappe, m.kladdefil);
        }
        const qint64 antal = m.antalFoer + m.antalPoster;
        NoegleVaerdier noegler = m.statusEfter;
        if (noegler.empty()) noegler.emplace_back(txt::AntalPoster(), QString::number(antal));
        // The cards written with a run of documents may not have reached their file.
        if (!m.bilag.empty()) noegler.emplace_back(QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true"));
        skrivStatusnoegler(mappe, noegler);
        skrivBilagIFiler(mappe, m.bilag);
        if (tilstand) tilstand->PosteringsAntal = antal;
        QStringList numre;
        for (const QString& l : linjer)
            numre.append(HentFelt(l, 1));
        // The run appended them before this step; any the register lacks go where the run puts them.
        const BilagsnrTilfoejelse nye = BilagsnrTilRegister(mappe, numre);
        if (!nye.bytes.isEmpty()) tilfoejBytes(sti(mappe, nye.fil), nye.bytes);
        FletVentendeBilagsnrVedBehov(mappe);
        OpdaterKontoplanSaldi(mappe, m.slutDato);
        QString kode;
        const auto records = LaesKontrolfil(mappe);
        if (!records.empty() && records.front().Konto == KontoAdgangskode)
            kode = AdgangskodeFraKontrolRec(records.front());
        SkrivKontrolfil(mappe, kode);
        fjernMarkoer(mappe);
        const QString gjort = !m.kladdefil.isEmpty()
                                  ? QStringLiteral("kassekladden er arkiveret og tømt, og ")
                              : !m.bilag.empty() ? QStringLiteral("%1 er bogført, og ").arg(igen.toLower())
                                                 : QString();
        svarer.Besked(
            QStringLiteral("Den seneste bogføring%1%2 blev afbrudt, efter at alle %3 posteringer var "
                           "skrevet. Bogføringen er nu gjort færdig: %4regnskabets status, saldi og "
                           "kontroloplysninger er opdateret.")
                .arg(hvilken, hvornaar)
                .arg(m.antalPoster)
                .arg(gjort),
            titel, MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (const KvistError& fejl) {
        svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace kvist

#include "documents/document_damage.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "documents/document_files.h"
#include "documents/document_view.h"
#include "documents/documents_texts.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

constexpr int kSkaderVist = 5; // findings named per file; the rest are counted
constexpr int kIdsVist = 8;   // ids named in one finding
const QString kGodkendtNoegle = QStringLiteral("KendteBilagsskader");

struct SkadeFund {
    QStringList hvad;
    int antal = 0;
    void tilfoej(const QString& t) {
        if (hvad.size() < kSkaderVist) hvad << t;
        ++antal;
    }
    QString tekst() const {
        QString t = hvad.join(QStringLiteral("; "));
        if (antal > hvad.size()) t += txt::OgFlereSemikolon().arg(antal - hvad.size());
        return t;
    }
};

bool erBilagsdag(double d) {
    return std::isfinite(d) && d >= -693593 && d < 2958466;
}

QString feltTal(double v) {
    return QString::number(v, 'g', 12);
}

QString idListe(QList<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    QStringList t;
    for (qsizetype i = 0; i < ids.size() && i < kIdsVist; ++i)
        t << QString::number(ids[i]);
    if (ids.size() > kIdsVist) t << QStringLiteral("...");
    return t.join(QStringLiteral(", "));
}

// A file of the folder that is there to be read: a regular file (a link or a folder is left to the
// readers, which refuse it by name).
bool filFindes(const QString& fil) {
    const QFileInfo fi(fil);
    return fi.exists() && fi.isFile() && !fi.isSymLink();
}

QString kortLinje(const QByteArray& linje) {
    const QString t = fromAnsi(linje.left(40)).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")), QStringLiteral("?"));
    return linje.size() > 40 ? t + QStringLiteral("...") : t;
}

// One side's lines file: what is wrong, the ids it has entries for and the bytes of its sound lines.
struct SkadeLinjefil {
    bool filFindes = false;
    QString fejl;
    QSet<qint64> ids;
    QByteArray sunde;
};

SkadeLinjefil laesLinjefil(const QString& fil) {
    SkadeLinjefil l;
    if (!filFindes(fil)) return l;
    l.filFindes = true;
    QByteArray bytes;
    try {
        bytes = LaesFilBytes(fil);
    } catch (const KvistError& e) {
        l.fejl = txt::DokumentfilKanIkkeLaeses().arg(e.message().simplified());
        return l;
    }
    SkadeFund fund;
    qsizetype start = 0, nr = 0;
    while (start < bytes.size()) {
        qsizetype slut = start;
        bool kontrol = false;
        while (slut < bytes.size() && bytes[slut] != '\r' && bytes[slut] != '\n') {
            const unsigned char c = static_cast<unsigned char>(bytes[slut]);
            if (c < 0x20 && c != '\t') kontrol = true;
            ++slut;
        }
        ++nr;
        const QByteArray linje = bytes.mid(start, slut - start);
        const bool afskaaret = slut >= bytes.size();
        if (!linje.isEmpty()) {
            const qsizetype lig = linje.indexOf('=');
            bool ok = false;
            const qint64 id = lig > 0 && lig <= 10 ? linje.left(lig).toLongLong(&ok) : 0;
            const bool navnOk = ok && id > 0 && std::all_of(linje.cbegin(), linje.cbegin() + lig, [](char c) {
                                    return c >= '0' && c <= '9';
                                });
            if (linje.size() > MaksBilagslinjepost)
                fund.tilfoej(QStringLiteral("linje %1 er på %2 byte (højst %3)").arg(nr).arg(linje.size()).arg(MaksBilagslinjepost));
            else if (kontrol)
                fund.tilfoej(txt::LinjeHarTegnUdenforTekst().arg(nr));
            else if (!navnOk)
                fund.tilfoej(QStringLiteral("linje %1 (\"%2\") er ikke et bilags linjer").arg(nr).arg(kortLinje(linje)));
            else if (afskaaret)
                fund.tilfoej(QStringLiteral("den sidste linje (bilag-id %1) er afskåret").arg(id));
            else {
                l.ids.insert(id);
                l.sunde += linje + "\r\n";
            }
        }
        if (afskaaret) break;
        if (bytes[slut] == '\r' && slut + 1 < bytes.size() && bytes[slut + 1] == '\n') ++slut;
        start = slut + 1;
    }
    l.fejl = fund.tekst();
    return l;
}

struct SkadeHovedfil {
    bool filFindes = false;
    QString fejl;
    TFakturaListe sunde;
};

SkadeHovedfil laesHovedfil(const QString& fil, bool koebsside) {
    SkadeHovedfil h;
    if (!filFindes(fil)) return h;
    h.filFindes = true;
    try {
        h.fejl = FakturafilFejl(LaesFilBytes(fil), koebsside, &h.sunde);
    } catch (const KvistError& e) {
        h.fejl = txt::DokumentfilKanIkkeLaeses().arg(e.message().simplified());
    }
    return h;
}

// The ids of the text file's entries; none when it cannot be read (its readers tell that).
QSet<qint64> tekstIds(const QString& fil) {
    QSet<qint64> ids;
    if (!filFindes(fil)) return ids;
    try {
        for (const QString& linje : LaesTekstfil(fil)) {
            bool ok = false;
            const qint64 id = linje.section(u'=', 0, 0).toLongLong(&ok);
            if (ok && id > 0 && linje.contains(u'=')) ids.insert(id);
        }
    } catch (const KvistError&) {
    }
    return ids;
}

struct SkadeSide {
    QString hovedSti, linjeSti;
    SkadeHovedfil hoved;
    SkadeLinjefil linjer;
    QList<qint64> udenHoved; // ids of lines or texts no header has
    QList<qint64> udenLinjer; // ids of headers with an amount and no lines
};

SkadeSide laesSide(const QString& mappe, int art) {
    SkadeSide s;
    s.hovedSti = FakturafilNavn(mappe, art);
    s.linjeSti = FakturavarerFilnavn(mappe, art);
    s.hoved = laesHovedfil(s.hovedSti, ErKoebsside(art));
    s.linjer = laesLinjefil(s.linjeSti);
    // The findings across the files only count when both files could be read.
    if (s.hoved.fejl.startsWith(QStringLiteral("filen kan ikke"))) return s;
    QSet<qint64> hoveder;
    for (const TFakturaRec& r : s.hoved.sunde)
        hoveder.insert(r.Id);
    QSet<qint64> andre = s.linjer.ids;
    andre.unite(tekstIds(FakturastrFilnavn(mappe, art)));
    for (const qint64 id : std::as_const(andre))
        if (!hoveder.contains(id)) s.udenHoved << id;
    if (s.linjer.filFindes && !s.linjer.fejl.startsWith(QStringLiteral("filen kan ikke")))
        for (const TFakturaRec& r : s.hoved.sunde)
            if (r.Brutto != 0 && !s.linjer.ids.contains(r.Id)) s.udenLinjer << r.Id;
    std::sort(s.udenHoved.begin(), s.udenHoved.end());
    std::sort(s.udenLinjer.begin(), s.udenLinjer.end());
    return s;
}

// The findings across the files of both sides as one text, the key of their being known.
QString tvaergaaende(const SkadeSide (&sider)[2]) {
    QString t;
    for (const SkadeSide& s : sider) {
        t += QStringLiteral("|");
        for (const qint64 id : s.udenHoved)
            t += QString::number(id) + u',';
        t += QStringLiteral("|");
        for (const qint64 id : s.udenLinjer)
            t += QString::number(id) + u',';
    }
    return QString::fromLatin1(QCryptographicHash::hash(t.toLatin1(), QCryptographicHash::Sha1).toHex());
}

bool harTvaergaaende(const SkadeSide (&sider)[2]) {
    return std::any_of(std::begin(sider), std::end(sider),
                       [](const SkadeSide& s) { return !s.udenHoved.isEmpty() || !s.udenLinjer.isEmpty(); });
}

} // namespace

QString FakturaPostFejl(const TFakturaRec& r, bool koebsside) {
    const TBilagsartErklaering* art = FindBilagsart(r.Type);
    const bool artOk = art && art->Koebsside == koebsside;
    if (!artOk) return QStringLiteral("bilagsarten %1 hører ikke til filen").arg(r.Type);
    if (r.Id < 0) return QStringLiteral("bilag-id'et %1 er negativt").arg(r.Id);
    if (r.Fakturanr < 0) return QStringLiteral("fakturanummeret %1 er negativt").arg(r.Fakturanr);
    if (!erBilagsdag(r.Dato)) return QStringLiteral("datoen er ikke en gyldig dag (læst: %1)").arg(feltTal(r.Dato));
    if (!erBilagsdag(r.Forfald)) return QStringLiteral("forfaldsdatoen er ikke en gyldig dag (læst: %1)").arg(feltTal(r.Forfald));
    if (!std::isfinite(r.Kurs) || r.Kurs < 0 || r.Kurs > 1e7)
        return QStringLiteral("kursen er ikke en gyldig kurs (læst: %1)").arg(feltTal(r.Kurs));
    if (r.Valuta.size() > 3) return QStringLiteral("valutakoden er for lang");
    if (r.Sprog > 4) return QStringLiteral("sproget %1 findes ikke").arg(r.Sprog);
    const std::pair<const char*, qint64> beloeb[] = {{"momsen", r.Moms}, {"beløbet", r.Brutto}, {"saldoen", r.Saldo}};
    for (const auto& [navn, v] : beloeb) {
        if (v > MaksBilagsbeloeb || v < -MaksBilagsbeloeb || !IGrundvalutaHvisMuligt(v, r))
            return QStringLiteral("%1 er uden for det mulige (læst: %2 øre)").arg(QString::fromUtf8(navn)).arg(v);
    }
    if (!IGrundvalutaHvisMuligt(r.Brutto - r.Moms, r))
        return QStringLiteral("beløbet uden moms er uden for det mulige");
    return {};
}

QString FakturafilFejl(const QByteArray& bytes, bool koebsside, TFakturaListe* sunde) {
    constexpr int R = TFakturaRec::Stoerrelse;
    SkadeFund fund;
    const qsizetype hele = bytes.size() / R;
    if (bytes.size() % R != 0)
        fund.tilfoej(QStringLiteral("størrelsen (%1 byte) er ikke et helt antal bilag på %2 byte; de sidste %3 byte "
                                    "er et afskåret bilag")
                         .arg(bytes.size())
                         .arg(R)
                         .arg(bytes.size() % R));
    for (qsizetype i = 0; i < hele; ++i) {
        const TFakturaRec r = TFakturaRec::laes(QByteArrayView(bytes.constData() + i * R, R));
        const QString fejl = FakturaPostFejl(r, koebsside);
        if (!fejl.isEmpty())
            fund.tilfoej(QStringLiteral("post %1: %2").arg(i + 1).arg(fejl));
        else if (sunde)
            sunde->push_back(r);
    }
    return fund.tekst();
}

std::vector<TBilagsfilSkade> FindBilagsfilSkader(const QString& mappe) {
    const SkadeSide sider[2] = {laesSide(mappe, 0), laesSide(mappe, 2)};
    std::vector<TBilagsfilSkade> ud;
    const bool kendt = harTvaergaaende(sider) &&
                       LaesStatusVaerdiIMappe(mappe, kGodkendtNoegle).trimmed() == tvaergaaende(sider);
    for (const SkadeSide& s : sider) {
        QString hoved = s.hoved.fejl;
        if (!kendt && !s.udenHoved.isEmpty()) {
            if (!hoved.isEmpty()) hoved += QStringLiteral("; ");
            hoved += QStringLiteral("%1 bilag har linjer eller tekster, men intet bilag i filen (bilag-id %2), så "
                                    "filen er afskåret eller tømt")
                         .arg(s.udenHoved.size())
                         .arg(idListe(s.udenHoved));
        }
        if (!hoved.isEmpty()) ud.push_back({s.hovedSti, hoved});
        QString linjer = s.linjer.fejl;
        if (!kendt && !s.udenLinjer.isEmpty()) {
            if (!linjer.isEmpty()) linjer += QStringLiteral("; ");
            linjer += QStringLiteral("%1 bilag med et beløb har ingen linjer i filen (bilag-id %2), så filen er "
                                     "afskåret, tømt eller mangler")
                          .arg(s.udenLinjer.size())
                          .arg(idListe(s.udenLinjer));
        }
        if (!linjer.isEmpty()) ud.push_back({s.linjeSti, linjer});
    }
    return ud;
}

void RepararerBilagsfiler(const QString& mappe) {
    for (const int art : {0, 2}) {
        const SkadeSide s = laesSide(mappe, art);
        // A file that cannot be read at all is left as it is: there is nothing to keep of it.
        if (!s.hoved.fejl.isEmpty() && !s.hoved.fejl.startsWith(QStringLiteral("filen kan ikke")))
            SkrivFakturafil(s.hovedSti, s.hoved.sunde);
        if (!s.linjer.fejl.isEmpty() && !s.linjer.fejl.startsWith(QStringLiteral("filen kan ikke")))
            writeFileAtomic(s.linjeSti, s.linjer.sunde);
    }
    // What cannot be mended is known from now on; new findings are named again.
    const SkadeSide efter[2] = {laesSide(mappe, 0), laesSide(mappe, 2)};
    if (harTvaergaaende(efter)) SkrivStatusVaerdiIMappe(mappe, kGodkendtNoegle, tvaergaaende(efter));
}

} // namespace kvist

#include "lifecycle/status_vat_damage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include "foundation/amounts.h"
#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "ledger/posting_count.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kStatus = QStringLiteral("status.dat");
const QString kMoms = QStringLiteral("moms.dat");
const QString kKontrol = QStringLiteral("konti.dat");
constexpr int kVisHoejst = 5; // findings named per file; the rest are counted

const QString kSpoergsmaal = QStringLiteral(
    "Følgende filer i regnskabsmappen %1 er beskadigede:\r\r%2\r\r"
    "Vælg \"Ja\" for at reparere filerne og åbne regnskabet: hver beskadiget fil gemmes først uændret som en "
    "kopi i regnskabsmappen (beskadiget_<filnavn>_<tidspunkt>.dat), antallet af posteringer tælles op igen, alle "
    "nøgler i status.dat bevares, og moms.dat beholder de momslinjer, der kan læses. Kontroller derefter "
    "bilagsnumre, datolås og momskoder under \"Egenskaber for regnskab\".\r\r"
    "Vælg \"Nej\" for at lade regnskabet være lukket og uændret, så det kan gendannes fra en sikkerhedskopi.");
const QString kTitel = QStringLiteral("Beskadigede filer");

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
    f.bytes = LaesFilBytes(f.sti);
    qsizetype start = 0;
    while (start < f.bytes.size()) {
        qsizetype slut = start;
        bool kontrol = false;
        while (slut < f.bytes.size() && f.bytes[slut] != '\r' && f.bytes[slut] != '\n') {
            const unsigned char c = static_cast<unsigned char>(f.bytes[slut]);
            if (c < 0x20 && c != '\t') kontrol = true;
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

struct Fund {
    QStringList hvad;
    int antal = 0;
    void tilfoej(const QString& t) {
        if (hvad.size() < kVisHoejst) hvad << t;
        ++antal;
    }
    QString tekst() const {
        QString t = hvad.join(QStringLiteral("; "));
        if (antal > hvad.size()) t += QStringLiteral("; og %1 flere").arg(antal - hvad.size());
        return t;
    }
};

QString statusFejl(const QString& mappe, const LaestFil& f) {
    Fund fund;
    if (f.bytes.isEmpty()) {
        if (QFileInfo::exists(FilIMappe(mappe, kKontrol)))
            fund.tilfoej(QStringLiteral("filen er tom, men regnskabet har posteringer (bilagsnumre, datolås og "
                                        "antal poster ville begynde forfra)"));
        return fund.tekst();
    }
    for (size_t i = 0; i < f.linjer.size(); ++i) {
        const Linje& l = f.linjer[i];
        if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
        if (l.kontroltegn)
            fund.tilfoej(QStringLiteral("linje %1 indeholder tegn, der ikke hører til en tekst").arg(i + 1));
        else if (!navnVaerdi(l))
            fund.tilfoej(QStringLiteral("linje %1 (\"%2\") er ikke af formen navn=værdi").arg(i + 1).arg(kort(l.tekst)));
    }
    if (f.afskaaret)
        fund.tilfoej(QStringLiteral("den sidste linje (\"%1\") er afskåret").arg(kort(f.linjer.back().tekst)));
    return fund.tekst();
}

QString momsFejl(const QString& mappe, const LaestFil& f) {
    Fund fund;
    if (f.bytes.isEmpty()) {
        if (LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("MomsPeriode")) != QLatin1String("2"))
            fund.tilfoej(QStringLiteral("filen er tom, men regnskabet er med moms (alle momskoder ville forsvinde)"));
        return fund.tekst();
    }
    for (size_t i = 0; i < f.linjer.size(); ++i) {
        const Linje& l = f.linjer[i];
        if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
        const QString fejl = momsLinjeFejl(l, qsizetype(i) + 1);
        if (!fejl.isEmpty()) fund.tilfoej(fejl);
    }
    if (f.afskaaret)
        fund.tilfoej(QStringLiteral("den sidste linje (\"%1\") er afskåret").arg(kort(f.linjer.back().tekst)));
    return fund.tekst();
}

// The damaged file's bytes beside it, under a name of their own.
void gemKopi(const QString& mappe, const LaestFil& f, const QString& navn, const QString& tidspunkt) {
    const QString grund = AddBackslash(mappe) + QStringLiteral("beskadiget_") + QFileInfo(navn).completeBaseName() +
                          u'_' + tidspunkt;
    QString kopi = grund + QStringLiteral(".dat");
    for (int n = 2; QFileInfo::exists(kopi) || QFileInfo(kopi).isSymLink(); ++n)
        kopi = grund + u'_' + QString::number(n) + QStringLiteral(".dat");
    writeFileAtomic(kopi, f.bytes);
}

} // namespace

std::vector<TSaetfilSkade> FindStatusOgMomsSkader(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    std::vector<TSaetfilSkade> ud;
    LaestFil status, moms;
    if (laes(m, kStatus, status)) {
        const QString fejl = statusFejl(m, status);
        if (!fejl.isEmpty()) ud.push_back({status.sti, fejl});
    }
    if (laes(m, kMoms, moms)) {
        const QString fejl = momsFejl(m, moms);
        if (!fejl.isEmpty()) ud.push_back({moms.sti, fejl});
    }
    return ud;
}

bool TjekStatusOgMoms(const QString& mappe, BeskedSvarer& svarer) {
    const QString m = AddBackslash(mappe);
    std::vector<TSaetfilSkade> skader;
    try {
        skader = FindStatusOgMomsSkader(m);
    } catch (const KvistError& e) {
        // A file that cannot even be read: the opening's own readers report it by name.
        LogFejl(e.message());
        return true;
    }
    if (skader.empty()) return true;
    QStringList linjer;
    for (const TSaetfilSkade& s : skader)
        linjer << QDir::toNativeSeparators(s.fil) + QStringLiteral(" er beskadiget: ") + s.hvad;
    LogFejl(linjer.join(QStringLiteral(" | ")));
    if (svarer.Besked(kSpoergsmaal.arg(QDir::toNativeSeparators(m), linjer.join(QStringLiteral("\r"))), kTitel,
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;

    const QString tidspunkt = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmss"));
    try {
        for (const TSaetfilSkade& s : skader) {
            const bool erStatus = QFileInfo(s.fil).fileName().compare(kStatus, Qt::CaseInsensitive) == 0;
            LaestFil f;
            if (!laes(m, erStatus ? kStatus : kMoms, f)) continue;
            gemKopi(m, f, erStatus ? kStatus : kMoms, tidspunkt);
            QStringList bevar;
            for (size_t i = 0; i < f.linjer.size(); ++i) {
                const Linje& l = f.linjer[i];
                if (l.tekst.trimmed().isEmpty() && !l.kontroltegn) continue;
                if (erStatus ? navnVaerdi(l) : momsLinjeFejl(l, qsizetype(i) + 1).isEmpty())
                    bevar << udenKontroltegn(l.tekst);
            }
            NavnVaerdiListe liste(bevar);
            // The one value that can be had again: counted from the posting files.
            if (erStatus) liste.saetVaerdi(txt::AntalPoster(), QString::number(TaelPosteringer(m)));
            liste.gem(f.sti);
        }
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        LogFejl(e.message());
        return false;
    }
    return true;
}

} // namespace kvist

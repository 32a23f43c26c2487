/*
 * Reads the files of an accounting set directly from their bytes and checks that they agree with
 * each other. File contents come in through laes, and texts are decoded as code page 1252; on top
 * of that stand readers for 96-byte postings, 16-byte control records, text lines and name=value
 * pairs. IntegritetsFejl combines them, holding the chart, the control file, the account files and
 * the status file against one another. Nothing here writes to the set.
 */
#include "common/saetfiler.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace kvist::test {

namespace {

// A missing file and an empty one both give empty bytes; ok, which may be null, tells them apart.
QByteArray laes(const QString& sti, bool* ok) {
    QFile f(sti);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    return f.readAll();
}

QString fraAnsi(const QByteArray& b) {
    QStringDecoder d("windows-1252");
    return d(b);
}

// T must have the exact width of the stored field. The offset need not be aligned, but nothing
// checks it, so the caller must have a whole record at post.
template <typename T> T felt(const char* post, int offset) {
    return qFromLittleEndian<T>(post + offset);
}

// Tests the half-open range from fra up to but not including til.
bool nul(const char* post, int fra, int til) {
    for (int i = fra; i < til; ++i)
        if (post[i] != 0) return false;
    return true;
}

} // namespace

std::vector<RaaPostering> LaesPosteringsfil(const QString& sti, bool* ok) {
    bool fandt = false;
    const QByteArray b = laes(sti, &fandt);
    // A broken tail clears ok but the whole records before it are still returned: 200 bytes give
    // two postings and false. An empty file is valid and gives none.
    if (ok) *ok = fandt && b.size() % 96 == 0;
    std::vector<RaaPostering> poster;
    for (qsizetype i = 0; i + 96 <= b.size(); i += 96) {
        const char* p = b.constData() + i;
        RaaPostering r;
        r.Dato = felt<double>(p, 0);
        r.Bilagsnr = felt<quint32>(p, 8);
        // The text is a length byte at 12 and up to 40 bytes from 13. Going through unsigned char
        // keeps a length above 127 from turning negative, and the cap keeps a damaged one from
        // running into the next fields.
        const int laengde = std::min(static_cast<int>(static_cast<unsigned char>(p[12])), 40);
        r.Tekst = fraAnsi(QByteArray(p + 13, laengde));
        r.Konto = felt<qint32>(p, 56);
        r.Beloeb = felt<qint64>(p, 64);
        r.Moms = felt<qint64>(p, 72);
        r.Nr = felt<quint32>(p, 80);
        r.Id = felt<quint16>(p, 84);
        r.Sag = felt<qint32>(p, 88);
        // These are the gaps between the fields. Leftover bytes after a short text, within its 40,
        // are not tested.
        r.ReserveNul = nul(p, 53, 56) && nul(p, 60, 64) && nul(p, 86, 88) && nul(p, 92, 96);
        poster.push_back(r);
    }
    return poster;
}

std::vector<RaaKontrolpost> LaesKontrolfil(const QString& sti, bool* ok) {
    bool fandt = false;
    const QByteArray b = laes(sti, &fandt);
    // Same rule as for postings: a partial last record clears ok, and the whole ones are still
    // returned.
    if (ok) *ok = fandt && b.size() % 16 == 0;
    std::vector<RaaKontrolpost> poster;
    for (qsizetype i = 0; i + 16 <= b.size(); i += 16) {
        const char* p = b.constData() + i;
        poster.push_back({felt<qint32>(p, 0), felt<qint32>(p, 4), felt<qint32>(p, 8), felt<qint32>(p, 12)});
    }
    return poster;
}

// Each field must be non-negative and fit its width, or the groups of five shift.
QString KontrolfilAdgangskode(const RaaKontrolpost& post) {
    // Digits 1-9 in Version, 10-18 in Filstoerrelse, 19-25 in Reserve; groups of five digits are
    // two bytes each (low byte first) plus 27431; the first byte is the length.
    const QString cifre = QStringLiteral("%1%2%3")
                              .arg(post.Version, 9, 10, QLatin1Char('0'))
                              .arg(post.Filstoerrelse, 9, 10, QLatin1Char('0'))
                              .arg(post.Reserve, 7, 10, QLatin1Char('0'));
    QByteArray bytes;
    for (int i = 0; i + 5 <= cifre.size(); i += 5) {
        // With length 3 and first letter "a" (97) the group is 3 + 97 * 256 + 27431 = 52266;
        // taking 27431 off gives 24835, bytes 3 and 97.
        const int v = cifre.mid(i, 5).toInt() - 27431;
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>((v >> 8) & 0xFF));
    }
    const int laengde = static_cast<unsigned char>(bytes.at(0));
    // The 25 digits give ten bytes, so at most nine characters follow the length; a larger length
    // yields just those.
    return fraAnsi(bytes.mid(1, laengde));
}

// Returns one message for each disagreement, and an empty list when all checks agree. It goes on
// after an error, except when the control file cannot be used, since the later checks build on it.
QStringList IntegritetsFejl(const QString& mappe) {
    QStringList fejl;
    const QString m = mappe.endsWith(QLatin1Char('/')) ? mappe : mappe + QLatin1Char('/');
    QSet<qint32> konti; // the Drift and Status accounts of the chart
    for (const QString& linje : LaesTekstlinjer(m + QStringLiteral("kontoplan.dat"))) {
        const QStringList f = Kommafelter(linje);
        // Accounts of other kinds are left out, so one of them registered in konti.dat is reported
        // as not in the chart.
        if (f.size() > 2 && (f[2] == QLatin1String("Drift") || f[2] == QLatin1String("Status")))
            konti.insert(f[0].toInt());
    }
    if (konti.isEmpty()) fejl << QStringLiteral("kontoplan.dat har ingen drifts- eller statuskonti");
    bool ok = false;
    const std::vector<RaaKontrolpost> kontrol = LaesKontrolfil(m + QStringLiteral("konti.dat"), &ok);
    // The first two records are the password (-1) and the version (-2); accounts start at the
    // third.
    if (!ok || kontrol.size() < 2) return fejl << QStringLiteral("konti.dat mangler eller er ikke hele poster");
    if (kontrol[0].Konto != -1) fejl << QStringLiteral("konti.dat begynder ikke med adgangskoden");
    if (kontrol[1].Konto != -2 || kontrol[1].Version != 5) fejl << QStringLiteral("konti.dat har ikke version 5");
    QSet<qint32> registreret;
    qint64 antal = 0;
    for (size_t i = 2; i < kontrol.size(); ++i) {
        const RaaKontrolpost& k = kontrol[i];
        if (k.Version != 5) fejl << QStringLiteral("konto %1: version %2").arg(k.Konto).arg(k.Version);
        if (!konti.contains(k.Konto)) fejl << QStringLiteral("konto %1 er ikke i kontoplanen").arg(k.Konto);
        if (registreret.contains(k.Konto)) fejl << QStringLiteral("konto %1 er registreret to gange").arg(k.Konto);
        registreret.insert(k.Konto);
        QFile fil(m + QString::number(k.Konto) + QStringLiteral(".dat"));
        if (!fil.exists()) {
            fejl << QStringLiteral("%1.dat mangler").arg(k.Konto);
            continue;
        }
        if (fil.size() != k.Filstoerrelse)
            fejl << QStringLiteral("%1.dat: %2 byte, registreret %3").arg(k.Konto).arg(fil.size()).arg(k.Filstoerrelse);
        // Counts the registered files, an account registered twice counting twice. The sum below
        // instead goes over the chart's accounts, registered or not.
        antal += fil.size() / 96;
    }
    qint64 sum = 0;
    for (const qint32 konto : konti) {
        const QString sti = m + QString::number(konto) + QStringLiteral(".dat");
        if (!QFile::exists(sti)) continue;
        if (!registreret.contains(konto)) fejl << QStringLiteral("%1.dat er ikke registreret").arg(konto);
        for (const RaaPostering& p : LaesPosteringsfil(sti))
            sum += p.Beloeb;
    }
    const QString antalPoster = LaesNavnVaerdier(m + QStringLiteral("status.dat")).value(QStringLiteral("AntalPoster"));
    // Compared as text, so a missing AntalPoster is an error even when there are no postings.
    if (antalPoster != QString::number(antal))
        fejl << QStringLiteral("AntalPoster er \"%1\", filerne har %2 poster").arg(antalPoster).arg(antal);
    // In double-entry bookkeeping debits and credits cancel out over all accounts.
    if (sum != 0) fejl << QStringLiteral("posteringerne summer til %1").arg(sum);
    return fejl;
}

QStringList Kommafelter(const QString& linje) {
    QStringList felter;
    const auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; };
    qsizetype i = 0;
    const qsizetype n = linje.size();
    while (i < n && blank(linje[i]))
        ++i;
    // A blank line has no fields at all, not one empty field.
    if (i >= n) return felter;
    while (true) {
        QString f;
        if (i < n && linje[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (linje[i] == QLatin1Char('"')) {
                    // A doubled quote inside quotes stands for one quote character; a single one
                    // ends the field.
                    if (i + 1 < n && linje[i + 1] == QLatin1Char('"')) {
                        f += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f += linje[i++];
            }
        } else {
            while (i < n && !blank(linje[i]) && linje[i] != QLatin1Char(','))
                f += linje[i++];
        }
        felter << f;
        while (i < n && blank(linje[i]))
            ++i;
        if (i >= n) break;
        if (linje[i] == QLatin1Char(',')) {
            ++i;
            while (i < n && blank(linje[i]))
                ++i;
            // A comma at the end means one more, empty field: "a," gives "a" and "".
            if (i >= n) {
                felter << QString();
                break;
            }
        }
    }
    return felter;
}

QStringList LaesTekstlinjer(const QString& sti) {
    QString tekst = fraAnsi(laes(sti, nullptr));
    // Dropping one final line break avoids an extra empty line; further blank lines are kept.
    if (tekst.endsWith(QLatin1String("\r\n"))) tekst.chop(2);
    if (tekst.isEmpty()) return {};
    return tekst.split(QStringLiteral("\r\n"));
}

QMap<QString, QString> LaesNavnVaerdier(const QString& sti) {
    QMap<QString, QString> vaerdier;
    for (const QString& linje : LaesTekstlinjer(sti)) {
        const qsizetype lig = linje.indexOf(QLatin1Char('='));
        // Splits at the first equals sign, so a value may contain more of them. Lines without a
        // name are skipped, and a repeated name keeps its last value.
        if (lig > 0) vaerdier.insert(linje.left(lig), linje.mid(lig + 1));
    }
    return vaerdier;
}

QByteArray Ansi(const QString& tekst) {
    QStringEncoder e("windows-1252");
    return e(tekst);
}

QString Beloebstekst(qint64 oere) {
    const bool minus = oere < 0;
    // Negating as unsigned also works for the smallest qint64, whose positive value does not fit
    // in the signed type.
    const quint64 v = minus ? 0 - static_cast<quint64>(oere) : static_cast<quint64>(oere);
    QString kroner = QString::number(v / 100);
    // Goes from the right and stops before the first digit: -123456789 becomes -1.234.567,89,
    // while 5 becomes 0,05.
    for (qsizetype i = kroner.size() - 3; i > 0; i -= 3)
        kroner.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3")
        .arg(minus ? QStringLiteral("-") : QString(), kroner)
        .arg(v % 100, 2, 10, QLatin1Char('0'));
}

// Keys are paths relative to the folder, so snapshots of two folders can be compared directly.
// Empty subfolders leave no trace, and an unreadable file looks like an empty one.
QMap<QString, QByteArray> FilerIMappe(const QString& mappe) {
    QMap<QString, QByteArray> filer;
    QDirIterator it(mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir rod(mappe);
    while (it.hasNext()) {
        const QString sti = it.next();
        filer.insert(rod.relativeFilePath(sti), laes(sti, nullptr));
    }
    return filer;
}

} // namespace kvist::test

#include "common/saetfiler.h"

#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace kvist::test {

namespace {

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

template <typename T> T felt(const char* post, int offset) {
    return qFromLittleEndian<T>(post + offset);
}

bool nul(const char* post, int fra, int til) {
    for (int i = fra; i < til; ++i)
        if (post[i] != 0) return false;
    return true;
}

} // namespace

std::vector<RaaPostering> LaesPosteringsfil(const QString& sti, bool* ok) {
    bool fandt = false;
    const QByteArray b = laes(sti, &fandt);
    if (ok) *ok = fandt && b.size() % 96 == 0;
    std::vector<RaaPostering> poster;
    for (qsizetype i = 0; i + 96 <= b.size(); i += 96) {
        const char* p = b.constData() + i;
        RaaPostering r;
        r.Dato = felt<double>(p, 0);
        r.Bilagsnr = felt<quint32>(p, 8);
        const int laengde = std::min(static_cast<int>(static_cast<unsigned char>(p[12])), 40);
        r.Tekst = fraAnsi(QByteArray(p + 13, laengde));
        r.Konto = felt<qint32>(p, 56);
        r.Beloeb = felt<qint64>(p, 64);
        r.Moms = felt<qint64>(p, 72);
        r.Nr = felt<quint32>(p, 80);
        r.Id = felt<quint16>(p, 84);
        r.Sag = felt<qint32>(p, 88);
        r.ReserveNul = nul(p, 53, 56) && nul(p, 60, 64) && nul(p, 86, 88) && nul(p, 92, 96);
        poster.push_back(r);
    }
    return poster;
}

std::vector<RaaKontrolpost> LaesKontrolfil(const QString& sti, bool* ok) {
    bool fandt = false;
    const QByteArray b = laes(sti, &fandt);
    if (ok) *ok = fandt && b.size() % 16 == 0;
    std::vector<RaaKontrolpost> poster;
    for (qsizetype i = 0; i + 16 <= b.size(); i += 16) {
        const char* p = b.constData() + i;
        poster.push_back({felt<qint32>(p, 0), felt<qint32>(p, 4), felt<qint32>(p, 8), felt<qint32>(p, 12)});
    }
    return poster;
}

QString KontrolfilAdgangskode(const RaaKontrolpost& post) {
    // Digits 1-9 in Version, 10-18 in Filstoerrelse, 19-25 in Reserve; groups of five digits are
    // two bytes each (low byte first) plus 27431; the first byte is the length.
    const QString cifre = QStringLiteral("%1%2%3")
                              .arg(post.Version, 9, 10, QLatin1Char('0'))
                              .arg(post.Filstoerrelse, 9, 10, QLatin1Char('0'))
                              .arg(post.Reserve, 7, 10, QLatin1Char('0'));
    QByteArray bytes;
    for (int i = 0; i + 5 <= cifre.size(); i += 5) {
        const int v = cifre.mid(i, 5).toInt() - 27431;
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>((v >> 8) & 0xFF));
    }
    const int laengde = static_cast<unsigned char>(bytes.at(0));
    return fraAnsi(bytes.mid(1, laengde));
}

QStringList Kommafelter(const QString& linje) {
    QStringList felter;
    const auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; };
    qsizetype i = 0;
    const qsizetype n = linje.size();
    while (i < n && blank(linje[i]))
        ++i;
    if (i >= n) return felter;
    while (true) {
        QString f;
        if (i < n && linje[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (linje[i] == QLatin1Char('"')) {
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
    if (tekst.endsWith(QLatin1String("\r\n"))) tekst.chop(2);
    if (tekst.isEmpty()) return {};
    return tekst.split(QStringLiteral("\r\n"));
}

QMap<QString, QString> LaesNavnVaerdier(const QString& sti) {
    QMap<QString, QString> vaerdier;
    for (const QString& linje : LaesTekstlinjer(sti)) {
        const qsizetype lig = linje.indexOf(QLatin1Char('='));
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
    const quint64 v = minus ? 0 - static_cast<quint64>(oere) : static_cast<quint64>(oere);
    QString kroner = QString::number(v / 100);
    for (qsizetype i = kroner.size() - 3; i > 0; i -= 3)
        kroner.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3")
        .arg(minus ? QStringLiteral("-") : QString(), kroner)
        .arg(v % 100, 2, 10, QLatin1Char('0'));
}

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

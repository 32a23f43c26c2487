#pragma once

#include "common/fixture.h"
#include "ledger/posting_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <initializer_list>

namespace kvist::test {

// One 16-byte control record built by hand: four little-endian signed 32-bit integers.
struct KontrolFelter {
    qint32 konto, filstoerrelse, reserve, version;
};

inline QByteArray kontrolBytes(std::initializer_list<KontrolFelter> records) {
    QByteArray b;
    for (const KontrolFelter& r : records) {
        QByteArray rec(16, '\0');
        leBytes(rec, 0, static_cast<quint32>(r.konto), 4);
        leBytes(rec, 4, static_cast<quint32>(r.filstoerrelse), 4);
        leBytes(rec, 8, static_cast<quint32>(r.reserve), 4);
        leBytes(rec, 12, static_cast<quint32>(r.version), 4);
        b += rec;
    }
    return b;
}

// A set folder written file by file from the formats: the chart as comma-text lines, posting files
// of 96-byte records, the Name=Value files and the control file.
class SaetMappe {
public:
    SaetMappe() { QDir().mkpath(mappe()); }

    QString mappe() const { return m_env.dataFolder() + QStringLiteral("1/"); }
    QString sti(const QString& navn) const { return mappe() + navn; }

    void skriv(const QString& navn, const QByteArray& bytes) const {
        QFile f(sti(navn));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    void tilfoej(const QString& navn, const QByteArray& bytes) const {
        QFile f(sti(navn));
        f.open(QIODevice::WriteOnly | QIODevice::Append);
        f.write(bytes);
    }
    QByteArray laes(const QString& navn) const {
        QFile f(sti(navn));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    bool findes(const QString& navn) const { return QFile::exists(sti(navn)); }
    void slet(const QString& navn) const { QFile::remove(sti(navn)); }

    // Lines joined with CR LF, in Windows-1252 (the fixtures keep to ASCII).
    void skrivLinjer(const QString& navn, const QStringList& linjer) const {
        QByteArray b;
        for (const QString& l : linjer)
            b += l.toLatin1() + "\r\n";
        skriv(navn, b);
    }

    // Appends one posting to "<konto>.dat".
    void post(qint32 konto, double dato, qint64 beloeb, quint32 nr, const QByteArray& tekst = "Post") const {
        PostFelter f;
        f.dato = dato;
        f.tekst = tekst;
        f.konto = konto;
        f.beloeb = beloeb;
        f.nr = nr;
        tilfoej(QString::number(konto) + QStringLiteral(".dat"), postBytes(f));
    }

private:
    TempEnvironment m_env;
};

} // namespace kvist::test

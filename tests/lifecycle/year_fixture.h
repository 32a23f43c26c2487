#pragma once

// Two linked years in one data folder, written file by file from their layouts: the old year in
// folder 1 (its following year named by "NyOpretDato"), the new one in folder 2 (the old one named
// by "GlRegnskaber"). Charts are comma-text lines, postings 96-byte records built by hand.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/saetfiler.h"
#include "foundation/file_lock.h"
#include "ledger/control_file_write.h"
#include "ledger/integrity.h"
#include "ledger/posting_fixture.h"
#include "lifecycle/accounting_set.h"

namespace kvist::test {

// 1 January 2011 and 31 December 2011 / 1 January 2012 as day serials.
inline constexpr double kStart2011 = 40544;
inline constexpr double kSlut2011 = 40908;
inline constexpr double kStart2012 = 40909;
inline constexpr double kSlut2012 = 41274;

class ToAar {
public:
    ToAar() {
        QDir().mkpath(gammel());
        QDir().mkpath(ny());
    }

    QString data() const { return m_env.dataFolder(); }
    QString gammel() const { return data() + QStringLiteral("1/"); }
    QString ny() const { return data() + QStringLiteral("2/"); }

    static void skriv(const QString& fil, const QByteArray& bytes) {
        QFile f(fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static void skrivLinjer(const QString& fil, const QStringList& linjer) {
        QByteArray b;
        for (const QString& l : linjer)
            b += l.toLatin1() + "\r\n";
        skriv(fil, b);
    }
    static void post(const QString& mappe, qint32 konto, double dato, qint64 beloeb, quint32 nr,
                     const QByteArray& tekst, quint32 bilag = 0, qint64 moms = 0, quint16 id = 0, qint32 sag = 0) {
        PostFelter f;
        f.dato = dato;
        f.bilagsnr = bilag;
        f.tekst = tekst;
        f.konto = konto;
        f.beloeb = beloeb;
        f.moms = moms;
        f.nr = nr;
        f.id = id;
        f.sag = sag;
        QFile fil(mappe + QString::number(konto) + QStringLiteral(".dat"));
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly | QIODevice::Append));
        fil.write(postBytes(f));
    }

    // Sales 1000 (Drift), bank 5000, VAT 6000, VAT settlement 7000, equity 8000 (Status).
    static QStringList kontoplan() {
        return {QStringLiteral("1000,Salg,Drift,,,,,\"0,00\",0,0,0"),
                QStringLiteral("4999,Aktiver,Tekst,,,,,,,0,0"),
                QStringLiteral("5000,Bank,Status,,,,,\"0,00\",0,0,0"),
                QStringLiteral("6000,Salgsmoms,Status,,,,,\"0,00\",0,0,0"),
                QStringLiteral("7000,Momsafregning,Status,,,,,\"0,00\",0,0,0"),
                QStringLiteral("8000,Egenkapital,Status,,,,,\"0,00\",0,0,0")};
    }

    // The old year closed with its VAT moved onto 7000 and its result onto 8000: 500.000,00 kr. of
    // sales, 1.234,56 kr. of VAT on 6000 (postings 1 to 3, "SidsteNr" 3); the new year holds the
    // opening postings of that closing (1 to 4). Then the late entries: a VAT difference of -0,50 kr.
    // on 6000 against the sales account (postings 4 and 5).
    void byg() {
        skrivLinjer(gammel() + QStringLiteral("regnskab.dat"),
                    {QStringLiteral("Navn=Firma 2011"), QStringLiteral("Oprettet=40500,5"),
                     QStringLiteral("Start=40544"), QStringLiteral("Slut=40908")});
        skrivLinjer(ny() + QStringLiteral("regnskab.dat"),
                    {QStringLiteral("Navn=Firma 2012"), QStringLiteral("Oprettet=40900,25"),
                     QStringLiteral("Start=40909"), QStringLiteral("Slut=41274")});
        skrivLinjer(gammel() + QStringLiteral("kontoplan.dat"), kontoplan());
        skrivLinjer(ny() + QStringLiteral("kontoplan.dat"), kontoplan());
        skrivLinjer(gammel() + QStringLiteral("moms.dat"),
                    {QStringLiteral("S25,25,40544,6000,Salgsmoms,S,0")});
        skrivLinjer(ny() + QStringLiteral("moms.dat"), {QStringLiteral("S25,25,40544,6000,Salgsmoms,S,0")});

        post(gammel(), 1000, 40600, -50000000, 1, "Salg", 1);
        post(gammel(), 5000, 40600, 50123456, 2, "Salg", 1);
        post(gammel(), 6000, 40600, -123456, 3, "Salg", 1);

        post(ny(), 5000, kStart2012, 50123456, 1, "\xC5P: Overf\xF8rt fra sidste \xE5r");
        post(ny(), 6000, kStart2012, -56, 2, "\xC5P: Overf\xF8rt fra sidste \xE5r");
        post(ny(), 8000, kStart2012, -50000000, 3, "\xC5P: Driftsresultat");
        post(ny(), 7000, kStart2012, -123400, 4, "\xC5P: Momsafregning");
        skrivLinjer(ny() + QStringLiteral("status.dat"),
                    {QStringLiteral("AntalPoster=4"), QStringLiteral("GlRegnskaber=\"40500,5\""),
                     QStringLiteral("Resultatkonto=8000")});

        // The late entries, after the closing.
        post(gammel(), 6000, kSlut2011, -50, 4, "Momsdifference", 17, 0, 3, 12);
        post(gammel(), 1000, kSlut2011, 50, 5, "Momsdifference", 17, 0, 3, 12);
        skrivLinjer(gammel() + QStringLiteral("status.dat"),
                    {QStringLiteral("AntalPoster=5"), QStringLiteral("Afsluttet=1"),
                     QStringLiteral("NyOpretDato=40900,25"), QStringLiteral("Resultatkonto=8000"),
                     QStringLiteral("MomsTilAfr=1"), QStringLiteral("Momsafregningskonto=7000"),
                     QStringLiteral("SidsteNr=3"), QStringLiteral("Id=3")});
        SkrivKontrolfil(gammel(), QString());
        SkrivKontrolfil(ny(), QString());
    }

    // The open old year as the window holds it.
    void aabn(TRegnskab& r) const {
        r.Egenskaber.Sti = gammel();
        r.Egenskaber.Navn = QStringLiteral("Firma 2011");
        r.Egenskaber.Start = kStart2011;
        r.Egenskaber.Slut = kSlut2011;
        MomsLinje l;
        l.kode = QStringLiteral("S25");
        l.sats = QStringLiteral("25");
        l.startdato = kStart2011;
        l.konto = QStringLiteral("6000");
        l.navn = QStringLiteral("Salgsmoms");
        l.side = QStringLiteral("S");
        r.Egenskaber.Moms.linjer.push_back(l);
        r.Tilstand.PosteringsAntal = 5;
        r.Tilstand.AntalVedAfslutning = 3;
        r.Tilstand.RegnskabAfsluttet = true;
        r.Tilstand.NytAarTilknyttet = true;
        r.Tilstand.NytAarMappe = ny();
    }

    static qint64 sum(const QString& mappe, qint32 konto) {
        qint64 s = 0;
        for (const RaaPostering& p : LaesPosteringsfil(mappe + QString::number(konto) + QStringLiteral(".dat")))
            s += p.Beloeb;
        return s;
    }
    // Every file of both years with its bytes, but the set locks (taking a lock is no change).
    QMap<QString, QByteArray> filer() const {
        QMap<QString, QByteArray> f = FilerIMappe(data());
        f.remove(QStringLiteral("1/kvist.laas"));
        f.remove(QStringLiteral("2/kvist.laas"));
        return f;
    }
    // The files that differ between two such pictures (missing on either side included).
    static QStringList forskelle(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b) {
        QStringList f;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!b.contains(it.key()) || b.value(it.key()) != it.value()) f << it.key();
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            if (!a.contains(it.key())) f << it.key();
        return f;
    }
    static int tjek(const QString& mappe) { return TjekRegnskabsfiler(mappe, nullptr).kode; }

private:
    TempEnvironment m_env;
};

} // namespace kvist::test

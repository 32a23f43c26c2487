#pragma once

// A set created from the standard chart, opened as the program opens it (chart, properties, status,
// posting count), with an open journal in the posting mode with one amount column.
#include <QFile>
#include <QStringList>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/journal_links.h"
#include "ledger/posting_count.h"
#include "ledger/posting_journal.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/create_set.h"
#include "sets/set_properties.h"

namespace kvist::test {

// One 96-byte record read straight from the bytes at the offsets of the file layout.
struct RaaPost {
    double dato = 0;
    quint32 bilag = 0;
    QByteArray tekst;
    qint32 konto = 0;
    qint64 beloeb = 0;
    qint64 moms = 0;
    quint32 nr = 0;
    quint16 id = 0;
    qint32 sag = 0;
    bool reserveretNul = true;
};

inline quint64 le(const char* p, int n) {
    quint64 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(p[i]);
    return v;
}

inline std::vector<RaaPost> laesRaa(const QString& fil) {
    std::vector<RaaPost> ud;
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return ud;
    const QByteArray b = f.readAll();
    EXPECT_EQ(b.size() % 96, 0) << fil.toStdString();
    for (qsizetype o = 0; o + 96 <= b.size(); o += 96) {
        const char* p = b.constData() + o;
        RaaPost r;
        const quint64 d = le(p, 8);
        std::memcpy(&r.dato, &d, 8);
        r.bilag = static_cast<quint32>(le(p + 8, 4));
        r.tekst = QByteArray(p + 13, static_cast<quint8>(p[12]));
        r.konto = static_cast<qint32>(le(p + 56, 4));
        r.beloeb = static_cast<qint64>(le(p + 64, 8));
        r.moms = static_cast<qint64>(le(p + 72, 8));
        r.nr = static_cast<quint32>(le(p + 80, 4));
        r.id = static_cast<quint16>(le(p + 84, 2));
        r.sag = static_cast<qint32>(le(p + 88, 4));
        r.reserveretNul =
            le(p + 53, 3) == 0 && le(p + 60, 4) == 0 && le(p + 86, 2) == 0 && le(p + 92, 4) == 0;
        ud.push_back(r);
    }
    return ud;
}

inline QByteArray laesBytes(const QString& fil) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// One journal line of the posting mode with one amount column (seen from the reconciliation account).
struct Linje {
    const char* dato;
    const char* bilag;
    const char* tekst;
    const char* afstem;
    const char* beloeb;
    const char* konto;
    const char* moms;
    const char* faktura = "";
    const char* sag = "";
};

class AabentSaet {
public:
    TempEnvironment env;
    ScriptetSvarer svarer;
    QString mappe;
    // The set object; kontoplan and kladde point at its chart and journal.
    std::unique_ptr<TRegnskab> regnskab;
    Kontoplan* kontoplan = nullptr;
    TKladde* kladde = nullptr;
    static constexpr double Start = 45658; // 1 January 2025
    static constexpr double Slut = 46022;  // 31 December 2025

    AabentSaet() {
        TOpretRegnskab v = test::StandardSaet(QStringLiteral("Bogføring"), env.dataFolder(), Start, Slut,
                                              QStringLiteral("DKK"));
        QString stempel;
        EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, svarer));
        aabn();
    }

    // Opens the set as the opener does into a fresh set object: chart, properties, status,
    // posting count, the journal.
    void aabn() {
        kladde = nullptr;
        kontoplan = nullptr;
        regnskab = std::make_unique<TRegnskab>();
        kontoplan = &regnskab->Kontoplanen;
        kontoplan->indlaes(mappe + QStringLiteral("kontoplan.dat"));
        RegnskabsEgenskaber& e = regnskab->Egenskaber;
        e.IndlaesEgenskaber(QStringLiteral("Bogføring"), mappe, kontoplan->kontoNavne(), regnskab->Tilstand,
                            svarer, QStringLiteral("DKK"));
        e.IndlaesStatus(mappe, regnskab->Tilstand, svarer);
        StemplSidsteVersion(mappe, QStringLiteral("1.0.0"));
        regnskab->Tilstand.PosteringsAntal = HentAntalPoster(mappe);
        kladde = &regnskab->Kladde;
        kladde->RegnskabsMappe = mappe;
        kladde->PeriodeStart = Start;
        kladde->PeriodeSlut = Slut;
        kladde->OpsaetKladdeKolonner(optAfstem);
        UdfyldKladdeOpslag(kladde->Opslag, e, *kontoplan);
        kladde->Opslag.Samlekonto = [](qint64 nr) { return nr == 100123 ? 55200 : 0; };
        kladde->HentKladdeliste();
        kladde->AabnKladde(QStringLiteral("kladde.dat"), svarer);
        regnskab->Aaben = true;
        svarer.nulstil();
    }

    void skrivKladde(const std::vector<Linje>& linjer) {
        TKladde& k = *kladde;
        k.Celler().setRowCount(static_cast<int>(linjer.size()) + 1);
        for (size_t i = 0; i < linjer.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const Linje& l = linjer[i];
            k.Celler().clearRow(row);
            k.SaetCelle(KladdeKolDato, row, QString::fromUtf8(l.dato));
            k.SaetCelle(KladdeKolBilag, row, QString::fromUtf8(l.bilag));
            k.SaetCelle(KladdeKolTekst, row, QString::fromUtf8(l.tekst));
            k.SaetCelle(k.Kol().Afstem, row, QString::fromUtf8(l.afstem));
            k.SaetCelle(k.Kol().Debet, row, QString::fromUtf8(l.beloeb));
            k.SaetCelle(k.Kol().Konto, row, QString::fromUtf8(l.konto));
            k.SaetCelle(k.Kol().Moms, row, QString::fromUtf8(l.moms));
            k.SaetCelle(KladdeKolFaktura, row, QString::fromUtf8(l.faktura));
            k.SaetCelle(KladdeKolSag, row, QString::fromUtf8(l.sag));
        }
        k.NummererRaekker();
        k.GenopbygLinjeSummer();
    }

    // Writes the journal lines and saves the journal in its file.
    void gemKladde(const std::vector<Linje>& linjer) {
        skrivKladde(linjer);
        ASSERT_TRUE(kladde->GemKladde(svarer));
    }

    TBogfoeringsKontekst kontekst() { return BogfoeringsKontekst(*regnskab, svarer); }
    RegnskabsTilstand& tilstand() { return regnskab->Tilstand; }

    // Snapshot of every file of the set folder but the open set's (empty) lock file, which the
    // opening creates and which holds no data.
    std::map<QString, QByteArray> filer() const {
        std::map<QString, QByteArray> m;
        QDir d(mappe);
        for (const QString& f : d.entryList(QDir::Files))
            if (f != kRegnskabsLaasfil) m[f] = laesBytes(mappe + f);
        return m;
    }
};

} // namespace kvist::test

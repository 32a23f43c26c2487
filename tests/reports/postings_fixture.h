#pragma once

// Two year folders made from the standard chart with a few postings, for the postings window and
// its engine: 2025 (the open set) and 2024 (its earlier year, with records of the same serials and
// Id), and one debtor posting.

#include <QFile>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "common/standard_set.h"
#include "foundation/message_box.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_files.h"
#include "lifecycle/create_set.h"
#include "reports/postings_view.h"

namespace kvist::test {

inline constexpr double kPvJan1 = 45658; // 1 January 2025
inline constexpr double kPvDec31 = 46022;
inline constexpr qint32 kPvDrift = 11100;  // "Salg af varer, Danmark"
inline constexpr qint32 kPvDrift2 = 17900; // an expense
inline constexpr qint32 kPvStatus = 58000; // "Bank, driftskonto"

inline TPostering pvPost(double dato, qint32 konto, qint64 beloeb, quint32 nr, quint16 id, const char* tekst, qint32 sag = 0) {
    TPostering p;
    p.Dato = dato;
    p.Bilagsnr = id;
    p.setTekst(QString::fromUtf8(tekst));
    p.Konto = konto;
    p.Beloeb = beloeb;
    p.Nr = nr;
    p.Id = id;
    p.Sag = sag;
    return p;
}

class PosterVisningTest : public ::testing::Test {
protected:
    void SetUp() override {
        aar2025 = lavAar(QStringLiteral("Aar 2025"), kPvJan1, kPvDec31);
        aar2024 = lavAar(QStringLiteral("Aar 2024"), kPvJan1 - 365, kPvJan1 - 1);
        ScriptetSvarer s;
        for (const TPostering& p : {pvPost(45700, kPvDrift, -10000, 1, 1, "Kontantsalg"),
                                    pvPost(45700, kPvStatus, 10000, 2, 1, "Kontantsalg"),
                                    pvPost(45750, kPvDrift2, 5000, 3, 2, "Husleje april", 5),
                                    pvPost(45750, kPvStatus, -5000, 4, 2, "Husleje april")})
            ASSERT_TRUE(TilfoejPostering(p, aar2025, s));
        // The earlier year has records of the same serials and Id.
        for (const TPostering& p : {pvPost(45400, kPvDrift, -2000, 1, 1, "Gammelt salg"),
                                    pvPost(45400, kPvStatus, 2000, 2, 1, "Gammelt salg")})
            ASSERT_TRUE(TilfoejPostering(p, aar2024, s));
        // One debtor posting.
        const TPostering d = pvPost(45701, 100001, 12500, 1, 3, "F7");
        char b[TPostering::Stoerrelse];
        d.skriv(b);
        QFile f(aar2025 + kDebKredPosteringer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b, sizeof b);
    }

    QString lavAar(const QString& navn, double start, double slut) {
        ScriptetSvarer stille;
        TOpretRegnskab v = test::StandardSaet(navn, env.dataFolder(), start, slut);
        QString mappe, stempel;
        EXPECT_TRUE(OpretRegnskab(v, mappe, stempel, stille));
        return mappe;
    }

    TPosterUdvalg udvalg(TPosterVisning v, double fra, double til) const {
        TPosterUdvalg u;
        u.Visning = v;
        u.Mappe = aar2025;
        u.AarMapper = {aar2025, aar2024};
        u.Fra = fra;
        u.Til = til;
        return u;
    }

    static QStringList tekster(const TPosterIndhold& ind) {
        QStringList t;
        for (const TPostering& p : ind.Poster)
            t << QStringLiteral("%1:%2:%3").arg(p.tekst()).arg(p.Konto).arg(p.Nr);
        return t;
    }

    test::TempEnvironment env;
    QString aar2025, aar2024;
};

} // namespace kvist::test

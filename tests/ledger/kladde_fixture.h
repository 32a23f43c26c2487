#pragma once

// A journal over an empty set folder for 2024, and postings for the voucher register.

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "common/fixture.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "ledger/journal.h"
#include "ledger/posting_record.h"
#include "ledger/posting_files.h"

namespace kvist::test {

// Puts lines into the journal's rows, in the current mode's columns, and numbers the rows. A line is
// any struct with the texts dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura and sag.
template <typename Linje> void FyldKladde(TKladde& kladde, const std::vector<Linje>& linjer) {
    const KladdeKolonner k = kladde.Kol();
    kladde.Celler().setRowCount(static_cast<int>(linjer.size()) + 1);
    for (size_t i = 0; i < linjer.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const Linje& l = linjer[i];
        kladde.SaetCelle(KladdeKolDato, r, l.dato);
        kladde.SaetCelle(KladdeKolBilag, r, l.bilag);
        kladde.SaetCelle(KladdeKolTekst, r, l.tekst);
        kladde.SaetCelle(k.Afstem, r, l.afstem);
        kladde.SaetCelle(k.Debet, r, l.debet);
        kladde.SaetCelle(k.Kredit, r, l.kredit);
        kladde.SaetCelle(k.Konto, r, l.konto);
        kladde.SaetCelle(k.Moms, r, l.moms);
        kladde.SaetCelle(KladdeKolFaktura, r, l.faktura);
        kladde.SaetCelle(KladdeKolSag, r, l.sag);
    }
    kladde.NummererRaekker();
}

// The journal of the set in the data folder's "1/", its period the year 2024; today is
// 15 March 2024.
class KladdeIMappeTest : public ::testing::Test {
protected:
    TempEnvironment env;
    QString mappe;
    TKladde kladde;
    // Answers like Esc where a test scripts no answer.
    StilleSvarer stille{StilleSvarer::Politik::SomEsc};

    void SetUp() override {
        mappe = env.dataFolder() + QStringLiteral("1/");
        QDir().mkpath(mappe);
        kladde.RegnskabsMappe = mappe;
        kladde.PeriodeStart = EncodeDate(2024, 1, 1);
        kladde.PeriodeSlut = EncodeDate(2024, 12, 31);
        setNowForTests(EncodeDate(2024, 3, 15));
    }
    void TearDown() override { setNowForTests(std::nullopt); }

    void skriv(const QString& fil, const QByteArray& bytes) {
        QFile f(mappe + fil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Adds one posting of 1,00 on 2 January 2024 to the set in mappe, with the voucher number and the
// posting number given: enough for the voucher register, which reads only accounts and numbers.
inline void PosterBilag(const QString& mappe, int konto, quint32 bilag, quint32 nr) {
    TPostering p;
    p.Dato = EncodeDate(2024, 1, 2);
    p.Konto = konto;
    p.Bilagsnr = bilag;
    p.Nr = nr;
    p.Beloeb = 100;
    StilleSvarer stille(StilleSvarer::Politik::SomEsc);
    ASSERT_TRUE(TilfoejPostering(p, mappe, stille));
}

} // namespace kvist::test

#pragma once

#include <QString>

#include "ledger/journal.h"
#include "lifecycle/create_set.h"

namespace kvist::test {

// The choices of a set made from the shipped standard chart and templates (the program folder of
// the checkout's resources) in the data folder dataMappe, for one year: 2025 unless start and slut
// (day counts) say otherwise. The base currency is the templates' own unless basisValuta is given.
// Pass it to OpretRegnskab, after changing what the test needs.
inline TOpretRegnskab StandardSaet(const QString& navn, const QString& dataMappe, double start = 45658,
                                   double slut = 46022, const QString& basisValuta = {}) {
    TOpretRegnskab v;
    v.navn = navn;
    v.dataMappe = dataMappe;
    v.programMappe = v.kildeMappe = QStringLiteral(KVIST_RESOURCES "/");
    v.kontoplanArt = KontoplanStandard;
    v.startDato = start;
    v.slutDato = slut;
    v.basisValuta = basisValuta;
    return v;
}

// Two journal lines of the standard chart typed into the journal k (rows 1 and 2 of three): a sale
// of 1.250,00 with U25 on 15 March 2025 (voucher 7) and a purchase of 500,00 with I25 the day
// after (voucher 8), both against the bank; numbered, their sums counted, not yet saved.
inline void ToKladdelinjer(TKladde& k) {
    k.Celler().setRowCount(3);
    const char* linjer[2][7] = {{"15-03-2025", "7", "Salg", "Bank, driftskonto", "1.250,00", "11100", "U25"},
                                {"16-03-2025", "8", "Køb", "Bank, driftskonto", "-500,00", "12100", "I25"}};
    for (int i = 0; i < 2; ++i) {
        const int row = i + 1;
        k.Celler().clearRow(row);
        k.SaetCelle(KladdeKolDato, row, QString::fromUtf8(linjer[i][0]));
        k.SaetCelle(KladdeKolBilag, row, QString::fromUtf8(linjer[i][1]));
        k.SaetCelle(KladdeKolTekst, row, QString::fromUtf8(linjer[i][2]));
        k.SaetCelle(k.Kol().Afstem, row, QString::fromUtf8(linjer[i][3]));
        k.SaetCelle(k.Kol().Debet, row, QString::fromUtf8(linjer[i][4]));
        k.SaetCelle(k.Kol().Konto, row, QString::fromUtf8(linjer[i][5]));
        k.SaetCelle(k.Kol().Moms, row, QString::fromUtf8(linjer[i][6]));
    }
    k.NummererRaekker();
    k.GenopbygLinjeSummer();
}

} // namespace kvist::test

#pragma once

// A small journal of three lines in the set folder of KladdeIMappeTest (debit and credit columns):
// a cash sale, a rent paid from the bank, and a payment from a customer's debtor number.

#include <QString>
#include <vector>

#include "ledger/kladde_fixture.h"
#include "reports/journal_printout.h"

namespace kvist::test {

struct EksempelLinje {
    QString dato, bilag, tekst, afstem, debet, kredit, konto, moms, faktura, sag;
};

inline const std::vector<EksempelLinje>& Eksempellinjer() {
    static const std::vector<EksempelLinje> linjer = {
        {"02-01-2024", "12", "Kontantsalg", "Kasse", "", "1.250,00", "1000", "U25", "", ""},
        {"03-01-2024", "13", "Husleje januar 2024", "Bank", "8.000,00", "", "3400", "I25", "", "7"},
        {"04-01-2024", "14", QStringLiteral("Kørsel"), "Bank", "", "500,00", "100001", "", "F17", ""},
    };
    return linjer;
}

// The journal's source: names of accounts 1000 and 3400 (as the chart keeps them, indented) and of
// the card holding debtor number 100001.
inline TKladdeKilde EksempelKilde(TKladde& kladde, const QString& mappe) {
    TKladdeKilde k;
    k.Mappe = mappe;
    k.Kladde = &kladde;
    k.Regnskabsnavn = QStringLiteral("Testfirma ApS");
    k.KontoNavn = [](qint64 nr) {
        return nr == 1000 ? QStringLiteral("  Salg af varer") : nr == 3400 ? QStringLiteral("Husleje") : QString();
    };
    k.KortNavn = [](qint64 nr) { return nr == 100001 ? QStringLiteral("Jensen & Søn ApS") : QString(); };
    return k;
}

} // namespace kvist::test

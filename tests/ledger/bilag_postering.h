#pragma once

#include <QString>
#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "ledger/postering.h"
#include "ledger/posting_files.h"

namespace kvist::test {

// Adds one posting of 1,00 on 2 January 2024 to the set in mappe, with the voucher number and the
// posting number given: enough for the voucher register, which reads only accounts and numbers.
inline void PosterBilag(const QString& mappe, int konto, quint32 bilag, quint32 nr) {
    TPostering p;
    p.Dato = EncodeDate(2024, 1, 2);
    p.Konto = konto;
    p.Bilagsnr = bilag;
    p.Nr = nr;
    p.Beloeb = 100;
    ASSERT_TRUE(TilfoejPostering(p, mappe));
}

} // namespace kvist::test

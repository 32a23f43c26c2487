#pragma once

// Journal columns of the default layout (debit and credit columns seen from the account), one
// definition for the window tests that type into the journal.

namespace {

enum Kol { Dato = 1, Bilag = 2, Tekst = 3, Konto = 4, Moms = 5, Debet = 6, Kredit = 7, Afstem = 8, Faktura = 9 };

} // namespace

#pragma once

// Records the card, item, document and ledger tests build by hand: a card line, an item line, a
// document line for the stock routines, and a row of a VAT code.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "cards_items/card_file.h"
#include "foundation/comma_text.h"
#include "sets/set_properties.h"

namespace kvist::test {

// A card line of all its fields, those given set.
inline QString Kortpost(std::initializer_list<std::pair<int, const char*>> felter) {
    QStringList f(AntalKortfelter);
    for (const auto& [nr, v] : felter)
        f[nr] = QString::fromUtf8(v);
    return SkrivKommatekst(f);
}

// An item line of 32 fields: the flags (field 31) "111" unless given, and the fields given.
inline QString Varepost(std::initializer_list<std::pair<int, QString>> felter) {
    QStringList f(32);
    f[31] = QStringLiteral("111");
    for (const auto& [nr, v] : felter)
        f[nr] = v;
    return SkrivKommatekst(f);
}

// A document line as the stock routines read it: item number, the text "tekst", quantity, net
// amount and the bill-of-materials marker.
inline QString Lagerlinje(const QString& nr, const QString& antal, const QString& netto = {},
                          const QString& stykliste = {}) {
    QStringList f(19);
    f[0] = nr;
    f[1] = QStringLiteral("tekst");
    f[3] = antal;
    f[8] = netto;
    f[11] = stykliste;
    return SkrivKommatekst(f);
}

// One rate of a VAT code from a date, posted to an account.
inline MomsLinje Momslinje(const char* kode, const char* sats, double fra, const char* konto = "66100",
                           const char* side = "S", const char* type = "0") {
    MomsLinje l;
    l.kode = QString::fromUtf8(kode);
    l.sats = QString::fromUtf8(sats);
    l.startdato = fra;
    l.konto = QString::fromUtf8(konto);
    l.navn = QStringLiteral("Moms");
    l.side = QString::fromUtf8(side);
    l.type = QString::fromUtf8(type);
    return l;
}

} // namespace kvist::test

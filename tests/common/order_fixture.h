#pragma once

// A set as the order making reads it: a folder, a chart with the sales account 1000 under "U25"
// and that VAT code, the document lists, texts, items, cards and group settings, and the order
// context wired to all of them. A test fills in its cards, items and settings, and what else of
// the context it needs.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "cards_items/item_lists.h"
#include "common/record_fixtures.h"
#include "documents/orders.h"
#include "foundation/dates.h"
#include "foundation/document_lists.h"
#include "foundation/ini_text.h"
#include "foundation/record_lists.h"
#include "ledger/chart.h"
#include "lifecycle/accounting_set.h"
#include "sets/set_properties.h"

namespace kvist::test {

struct OrdreKontekstSaet {
    QTemporaryDir dir;
    QString mappe = dir.path() + u'/';
    Kontoplan kontoplan;
    RegnskabsEgenskaber egenskaber;
    TFakturaListe salg, koeb;
    BilagTekster tekster;
    VareLister varer;
    QStringList kortListe;
    TIniStrList ini;
    TOrdreKontekst k;

    // idag: the order making's today. Every currency is worth 100 unless a test says otherwise.
    explicit OrdreKontekstSaet(double idag) {
        kontoplan.tilfoejLinje({"1000", "Salg", "Drift", "U25", "", "", "", "0,00", "", "0"});
        egenskaber.Moms.linjer = {Momslinje("U25", "25", EncodeDate(2000, 1, 1), "1000")};
        k.Linjer.Kontoplanen = &kontoplan;
        k.Linjer.Egenskaber = &egenskaber;
        k.Linjer.VareListe = &varer.VareListe;
        k.Linjer.HentKurs = [](const QString&) { return 100.0; };
        k.Linjer.OmregnFraBasis = [](const QString& b, const QString&) { return b; };
        k.Mappe = mappe;
        k.Salgsbilag = &salg;
        k.Koebsbilag = &koeb;
        k.Tekster = &tekster;
        k.Varer = &varer;
        k.KortListe = &kortListe;
        k.Ini = &ini;
        k.Valutaer = {QStringLiteral("DKK")};
        k.Idag = idag;
    }
    OrdreKontekstSaet(const OrdreKontekstSaet&) = delete;
    OrdreKontekstSaet& operator=(const OrdreKontekstSaet&) = delete;
};

// The order context over an open set, as the import fills it: its chart, properties, documents,
// texts, items, cards and settings; every currency worth 100. The caller sets what it stores ids by.
inline TOrdreKontekst OrdreKontekstOver(TRegnskab& r, const QString& mappe, double idag) {
    TOrdreKontekst k;
    k.Linjer.Kontoplanen = &r.Kontoplanen;
    k.Linjer.Egenskaber = &r.Egenskaber;
    k.Linjer.VareListe = &r.Varer.VareListe;
    k.Linjer.HentKurs = [](const QString&) { return 100.0; };
    k.Linjer.OmregnFraBasis = [](const QString& b, const QString&) { return b; };
    k.Mappe = mappe;
    k.Salgsbilag = &r.Salgsbilag;
    k.Koebsbilag = &r.Koebsbilag;
    k.Tekster = &r.Bilagstekster;
    k.Varer = &r.Varer;
    k.KortListe = &r.Kort.KortListe;
    k.Ini = &r.IniListe;
    k.Valutaer = {QStringLiteral("DKK")};
    k.Idag = idag;
    return k;
}

} // namespace kvist::test

#pragma once

#include <QString>

#include "cards_items/card_lists.h"
#include "cards_items/item_lists.h"
#include "cases_calendar/case_lists.h"
#include "foundation/document_lists.h"
#include "foundation/file_lock.h"
#include "foundation/ini_text.h"
#include "foundation/record_lists.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/overview.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

namespace kvist {

struct TBogfoeringsKontekst;
struct TKladdeTjekKontekst;

// One accounting set as the program holds it while it is open: its properties and status, its
// state, its password, its chart and journal, its documents and the lists its pages share. The
// main window owns one from opening to closing and hands it, or the parts a routine needs, on by
// reference. A second set (the linked next year, last year, a set being restored or closed for the
// year) is simply another TRegnskab: nothing of a set lives anywhere else.
//
// The parts are objects with identity (the journal and the chart are watched by the pages), so a
// set object is neither copied nor moved; opening fills it and RydRegnskabsvisning empties it.
class TRegnskab {
public:
    TRegnskab() = default;
    TRegnskab(const TRegnskab&) = delete;
    TRegnskab& operator=(const TRegnskab&) = delete;

    // The set's name as shown and its folder (ending in the separator); empty while none is open.
    const QString& Navn() const { return Egenskaber.Navn; }
    const QString& Mappe() const { return Egenskaber.Sti; }
    // Every load step of the opening succeeded and the set has not been closed since.
    bool Aaben = false;

    RegnskabsEgenskaber Egenskaber; // properties, VAT codes and status fields
    RegnskabsTilstand Tilstand;     // read-only, closed, linked years, posting count
    // The password of the set's control file: the one place it is kept while the set is open. The
    // pre-open check finds it, the properties dialog changes it, every posting run writes it.
    QString Adgangskode;
    Kontoplan Kontoplanen;
    TKladde Kladde;
    // The set's "ini.dat" (its card groups and their terms); written back when changed.
    TIniStrList IniListe;
    TFakturaListe Salgsbilag; // document headers in memory (empty: no documents)
    TFakturaListe Koebsbilag;
    BilagTekster Bilagstekster;
    KortLister Kort;
    VareLister Varer;
    SagLister Sager;
    AktivitetLister Aktiviteter;
    QString WebshopAdgangskode; // typed while the set is open; never stored
    // The posting files' sums by day that the pre-open check gathered while reading every record:
    // the overview takes a file from them while it is as it was then, and reads it otherwise.
    TDagssummer Dagssummer;
    // Held from opening to closing: no other program opens the set meanwhile.
    FilLaas Laas;
};

// The posting context of the set (TfrmKvist.BogfoerKladde over this set): its folder, journal,
// chart, properties, state, documents and password; questions go through svarer. The window adds
// its views and checks.
TBogfoeringsKontekst BogfoeringsKontekst(TRegnskab& regnskab, BeskedSvarer& svarer);
// The journal check's context over the set.
TKladdeTjekKontekst KladdeTjekKontekst(TRegnskab& regnskab);

} // namespace kvist

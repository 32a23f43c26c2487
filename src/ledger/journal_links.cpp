/*
 * Connects a journal to the set around it. One part replaces whole cell values in a chosen column
 * and keeps the row digests in step; the other fills the journal's lookup table with lambdas that
 * ask the set's properties and chart at the moment of the call. The journal code thus needs no
 * knowledge of either class.
 */
#include "ledger/journal_links.h"

#include <climits>

#include "foundation/amounts.h"
#include "ledger/chart.h"
#include "ledger/journal.h"
#include "ledger/lookups.h"
#include "sets/set_properties.h"

namespace kvist {

int ErstatIKladde(TKladde& kladde, const QString& gammel, const QString& ny, int kolonne) {
    int antal = 0;
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        if (kladde.Celle(kolonne, row) != gammel) continue;
        kladde.SaetCelle(kolonne, row, ny);
        // Must follow SaetCelle, since the digest has to be made from the new value.
        kladde.OpdaterLinjeOpsummering(row);
        ++antal;
    }
    if (antal > 0) kladde.SaetAendret(true);
    return antal;
}

ErstatIKladdeFn MomsKolonneErstatter(TKladde& kladde) {
    // The journal is held by reference and must outlive the returned function; the column is asked
    // for at each call.
    return [&kladde](const QString& gammel, const QString& ny) {
        ErstatIKladde(kladde, gammel, ny, kladde.Kol().Moms);
    };
}

void UdfyldKladdeOpslag(TKladdeOpslag& opslag, const RegnskabsEgenskaber& egenskaber,
                        const Kontoplan& kontoplan) {
    // The lambdas capture these pointers by value, so they work on the live objects and see later
    // changes to properties and chart.
    const RegnskabsEgenskaber* e = &egenskaber;
    const Kontoplan* k = &kontoplan;
    opslag.AfstemningskontoNummer = [e](const QString& navn) {
        return int(AfstemningskontoNummer(*e, navn));
    };
    opslag.AfstemningskontoNavn = [e](int nummer) {
        return AfstemningskontoNavn(*e, QString::number(nummer));
    };
    opslag.MomsSats = [e](const QString& kode, double dag, qint64& sats) {
        try {
            sats = MomssatsForKode(e->Moms, e->IngenMoms(), kode, dag);
            return true;
        } catch (const MomssatsFejl&) {
            // The exception ends here as a plain false, and sats keeps the value it had.
            return false;
        }
    };
    opslag.MomsAfKoebIUdlandet = [e](const QString& kode) { return ErMomsAfKoebIUdlandet(e->Moms, kode); };
    opslag.KontoMomskode = [k](int konto, QString& momskode) {
        QString kode;
        bool fundet = false;
        for (const TKontoplanRaekke& r : k->raekker())
            if (r.caption == QString::number(konto)) {
                kode = r.sub[kkMoms];
                fundet = true;
                break;
            }
        // For an unknown account momskode is left untouched, which differs from a known account
        // with an empty code.
        if (fundet) momskode = kode;
        return fundet;
    };
    // Type indexes 0 and 1 are Drift and Status; sum and text rows lie above them.
    opslag.ErDriftStatusKonto = [k](int konto) { return KontotypeForKonto(*k, konto) <= 1; };
    opslag.KontoForGenvej = [k](QChar genvej) {
        QString nummer;
        KontoForGenvej(*k, QString(genvej), nummer);
        return nummer.toInt();
    };
    // The pick lists of the reconciliation and VAT cells (the page puts the empty entry first).
    opslag.AfstemningskontoNavne = [e]() {
        QStringList navne;
        for (const KontoPost& p : e->AfstemKonti)
            navne.append(p.navn);
        return navne;
    };
    opslag.Momskoder = [e]() { return e->Moms.UdfyldMomskoder(e->IngenMoms()).mid(1); };
    opslag.DriftStatusKonti = [k]() {
        std::vector<int> konti;
        for (const TKontoplanRaekke& r : k->raekker()) {
            // Captions that are not numbers or do not fit an int are skipped, so the cast below
            // loses nothing.
            const std::optional<qint64> nr = TryParseInteger(r.caption, INT_MIN, INT_MAX);
            if (nr && KontotypeIndeks(r.sub[kkType]) <= 1) konti.push_back(static_cast<int>(*nr));
        }
        return konti;
    };
}

} // namespace kvist

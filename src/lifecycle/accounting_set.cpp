#include "lifecycle/accounting_set.h"

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "foundation/paths.h"
#include "ledger/journal_check.h"
#include "ledger/posting_engine.h"

namespace kvist {

TBogfoeringsKontekst BogfoeringsKontekst(TRegnskab& regnskab, BeskedSvarer& svarer) {
    TBogfoeringsKontekst k(svarer);
    k.Mappe = AddBackslash(regnskab.Mappe().isEmpty() ? regnskab.Kladde.RegnskabsMappe : regnskab.Mappe());
    k.Kladde = &regnskab.Kladde;
    k.Kontoplanen = &regnskab.Kontoplanen;
    k.Egenskaber = &regnskab.Egenskaber;
    k.Tilstand = &regnskab.Tilstand;
    k.Salgsbilag = &regnskab.Salgsbilag;
    k.Koebsbilag = &regnskab.Koebsbilag;
    k.Adgangskode = regnskab.Adgangskode;
    k.Laas = &regnskab.Laas;
    return k;
}

TKladdeTjekKontekst KladdeTjekKontekst(TRegnskab& regnskab) {
    TKladdeTjekKontekst k;
    k.Kladde = &regnskab.Kladde;
    k.Kontoplanen = &regnskab.Kontoplanen;
    k.Egenskaber = &regnskab.Egenskaber;
    k.Salgsbilag = &regnskab.Salgsbilag;
    k.Koebsbilag = &regnskab.Koebsbilag;
    // A missing collective account names the group of the side that holds the number: the debtor
    // group of the card whose debtor number it is, the creditor group of the one whose creditor
    // number it is.
    const auto gruppe = [&regnskab](qint64 nr, int nrFelt, int gruppeFelt) {
        if (nr <= 0 || nr > 0xFFFFFFFFLL) return QString();
        const int i = FindKortVedDebKredNr(regnskab.Kort.KortListe, quint32(nr));
        if (i < 0) return QString();
        const QStringList f = KortFelter(regnskab.Kort.KortListe.at(i));
        return f.value(nrFelt).trimmed() == QString::number(nr) ? f.value(gruppeFelt) : QString();
    };
    k.DebitorgruppeForDebKredNr = [gruppe](qint64 nr) { return gruppe(nr, KfDebitornr, KfDebGruppe); };
    k.KreditorgruppeForDebKredNr = [gruppe](qint64 nr) { return gruppe(nr, KfKreditornr, KfKredGruppe); };
    return k;
}

} // namespace kvist

/*
 * Recounts the items' reserved and ordered quantities from the open orders. Both are set to "0" in
 * a copy of the lists, the stock engine's reserve mode applies each order's lines to that copy,
 * and the finished copy replaces the caller's lists. The question to the user is a separate call;
 * the recount itself does not ask.
 */
#include "cards_items/stock_recount.h"

#include <QHash>
#include <QStringList>

#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"

namespace kvist {

bool SpoergOpdaterLager(BeskedSvarer& svarer) {
    return svarer.Besked(QStringLiteral("Ønsker du, at %1 skal opdatere antallet af reserverede og bestilte varer i "
                                        "lagermodulet på baggrund af eksisterende ordrer?")
                                 .arg(QStringLiteral("Kvistborg")) +
                             QStringLiteral("\r\rBemærk, at denne operation kan tage et stykke tid."),
                         QStringLiteral("Opdater lageroplysninger"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ReserverLinjer(const QString& linjer, int art, VareLister& varer, BeskedSvarer& svarer, int niveau) {
    TLagerBilag bilag;
    bilag.Art = art;
    // Stock and sales statistics stay untouched in this mode, and with NytAar left false so does
    // the linked next year.
    bilag.Reserver = true;
    OpdaterLagerForBilag(linjer, bilag, varer, TLagerKontekst{}, svarer, niveau);
}

void OpdaterReserveretOgBestilt(const QList<TAabenOrdre>& ordrer, VareLister& varer, BeskedSvarer& svarer) {
    // Counted aside and put in place at the end: an order that cannot be read leaves the items as
    // they were, not zeroed and half counted.
    VareLister ny = varer;
    // Row index by full line text; of equal rows the first is kept.
    QHash<QString, qsizetype> vist;
    for (qsizetype i = 0; i < ny.VisteVarer.size(); ++i)
        if (!vist.contains(ny.VisteVarer.at(i))) vist.insert(ny.VisteVarer.at(i), i);
    for (int i = 0; i < ny.VareListe.size(); ++i) {
        QStringList vare = Varepostfelter(ny.VareListe.at(i));
        vare[16] = QStringLiteral("0");
        vare[17] = QStringLiteral("0");
        const QString linje = SkrivKommatekst(vare);
        // The key is the item's text from before the zeroing, so this lookup must precede the
        // overwrite of VareListe[i]. Erasing the hit lets only the first of equal items claim the
        // row.
        const auto it = vist.find(ny.VareListe.at(i));
        if (it != vist.end()) {
            ny.VisteVarer[it.value()] = linje;
            vist.erase(it);
        }
        ny.VareListe[i] = linje;
    }
    for (const TAabenOrdre& ordre : ordrer)
        ReserverLinjer(ordre.Linjer, ordre.Art, ny, svarer);
    varer = std::move(ny);
}

} // namespace kvist

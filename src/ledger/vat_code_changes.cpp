#include "ledger/vat_code_changes.h"

#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"

namespace kvist {

void ErstatMomskode(Kontoplan& kontoplan, const QString& mappe, const QString& gammel, const QString& ny,
                    const ErstatIKladdeFn& erstatIKladde) {
    ErstatIKontoplan(mappe, gammel, ny, kfMoms);
    if (erstatIKladde) erstatIKladde(gammel, ny);
    kontoplan.indlaes(KontoplanFil(mappe));
}

bool BekraeftSlettedeMomskoder(const Momskoder& moms, Kontoplan& kontoplan, const QString& mappe,
                               const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer) {
    if (moms.slettede.isEmpty()) return true;
    const int svar =
        svarer.Besked(QStringLiteral("Du har ønsket at slette disse momskoder %1. Skal %2 fjerne eventuelle "
                                 "forekomster af disse koder fra kontoplan og kassekladde?")
                      .arg(SkrivKommatekst(moms.slettede), QStringLiteral("Kvistborg")),
                  QStringLiteral("Momskoder slettet"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (svar == IDCANCEL) return false;
    if (svar == IDYES)
        for (const QString& kode : moms.slettede)
            if (!kode.isEmpty()) ErstatMomskode(kontoplan, mappe, kode, QString(), erstatIKladde);
    return true;
}

void BekraeftAendredeMomskoder(const Momskoder& moms, Kontoplan& kontoplan, const QString& mappe,
                               const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer) {
    for (const AendretMomskode& a : moms.TjekAendretMomskoder()) {
        if (svarer.Besked(
                QStringLiteral("Koden for %1 %2 er ændret fra %3 til %4. Ønsker du, at %5 skal opdatere "
                               "momskoderne i kontoplanen og kassekladden?")
                    .arg(a.ord, a.navn, a.gammel, a.ny, QStringLiteral("Kvistborg")),
                QStringLiteral("Afgiftskode ændret"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            ErstatMomskode(kontoplan, mappe, a.gammel, a.ny, erstatIKladde);
    }
}

} // namespace kvist

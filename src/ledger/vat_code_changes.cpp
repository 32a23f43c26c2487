#include "ledger/control_file_write.h"
#include "ledger/vat_code_changes.h"

#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "sets/set_file_check.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/set_step.h"

namespace kvist {

void ErstatMomskode(Kontoplan& kontoplan, const QString& mappe, const QString& gammel, const QString& ny,
                    const ErstatIKladdeFn& erstatIKladde) {
    ErstatIKontoplan(mappe, gammel, ny, kfMoms);
    if (erstatIKladde) erstatIKladde(gammel, ny);
    kontoplan.indlaes(KontoplanFil(mappe));
}

bool SpoergSlettedeMomskoder(const Momskoder& moms, BeskedSvarer& svarer, Momskodeskift& skift) {
    // A code of one side only leaves the other side's code empty: it is no code to name.
    QStringList koder;
    for (const QString& kode : moms.slettede)
        if (!kode.isEmpty()) koder.append(kode);
    if (koder.isEmpty()) return true;
    const int svar =
        svarer.Besked(QStringLiteral("Du har ønsket at slette disse momskoder %1. Skal %2 fjerne eventuelle "
                                 "forekomster af disse koder fra kontoplan og kassekladde?")
                      .arg(SkrivKommatekst(koder), QStringLiteral("Kvistborg")),
                  QStringLiteral("Momskoder slettet"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (svar == IDCANCEL) return false;
    if (svar == IDYES)
        for (const QString& kode : koder)
            skift.emplace_back(kode, QString());
    return true;
}

void SpoergAendredeMomskoder(const Momskoder& moms, BeskedSvarer& svarer, Momskodeskift& skift) {
    for (const AendretMomskode& a : moms.TjekAendretMomskoder()) {
        if (svarer.Besked(
                QStringLiteral("Koden for %1 %2 er ændret fra %3 til %4. Ønsker du, at %5 skal opdatere "
                               "momskoderne i kontoplanen og kassekladden?")
                    .arg(a.ord, a.navn, a.gammel, a.ny, QStringLiteral("Kvistborg")),
                QStringLiteral("Afgiftskode ændret"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            skift.emplace_back(a.gammel, a.ny);
    }
}

bool BekraeftSlettedeMomskoder(const Momskoder& moms, Kontoplan& kontoplan, const QString& mappe,
                               const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer) {
    Momskodeskift skift;
    if (!SpoergSlettedeMomskoder(moms, svarer, skift)) return false;
    for (const auto& [gammel, ny] : skift)
        ErstatMomskode(kontoplan, mappe, gammel, ny, erstatIKladde);
    return true;
}

void BekraeftAendredeMomskoder(const Momskoder& moms, Kontoplan& kontoplan, const QString& mappe,
                               const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer) {
    Momskodeskift skift;
    SpoergAendredeMomskoder(moms, svarer, skift);
    for (const auto& [gammel, ny] : skift)
        ErstatMomskode(kontoplan, mappe, gammel, ny, erstatIKladde);
}

void GemEgenskabsskridt(RegnskabsEgenskaber& ny, Kontoplan& kontoplan, const Momskodeskift& skift,
                        const ErstatIKladdeFn& erstatIKladde, BeskedSvarer& svarer,
                        const std::optional<QString>& nyAdgangskode) {
    const QString mappe = ny.Sti;
    const QString momsfil = QStringLiteral("moms.dat");
    std::vector<TSkridtfil> filer;
    // The chart with the codes carried over (a missing chart stays missing).
    const QString kontoplanFil = KontoplanFil(mappe);
    if (!skift.empty() && QFileInfo::exists(kontoplanFil)) {
        QStringList linjer = LaesKontoplanLinjer(kontoplanFil);
        int aendret = 0;
        for (const auto& [gammel, nyKode] : skift)
            aendret += ErstatIKontoplanLinjer(linjer, gammel, nyKode, kfMoms);
        if (aendret > 0) filer.push_back({QFileInfo(kontoplanFil).fileName(), NavnVaerdiListe(linjer).bytes(), false});
    }
    const bool momsSom = ny.Moms.somFilen(mappe);
    if (!momsSom) filer.push_back({momsfil, ny.Moms.filBytes(), true});
    filer.push_back({kRegnskabFil, ny.EgenskabsBytes(), false});
    // (Asks about a lowered last invoice number.) The codes the new "moms.dat" takes out are the
    // user's change, noted in the same step, so the opening never calls them lost.
    filer.push_back({kStatusFil, ny.Moms.MedFjernedeKoder(ny.StatusBytes(svarer), mappe), false});
    // A new password's control file (throws for one too long, before anything is written).
    if (nyAdgangskode) filer.push_back({kKontrolFil, KontrolfilBytes(mappe, *nyAdgangskode), false});
    SkrivSkridt(mappe, filer);
    // A "moms.dat" that held these bytes already gets its record, as its own writer gives it.
    if (momsSom) NoterSkrevneFiler(mappe, {momsfil});
    for (const auto& [gammel, nyKode] : skift)
        if (erstatIKladde) erstatIKladde(gammel, nyKode);
    if (!skift.empty()) kontoplan.indlaes(kontoplanFil);
}

} // namespace kvist

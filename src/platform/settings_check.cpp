/*
 * Collects the faults in the settings dialog's values, currency before data folder, each with its
 * field, a title, a message and whether the dialog stays open.
 */
#include "platform/settings_check.h"

#include "foundation/files_texts.h"
#include "platform/settings.h"

namespace kvist {

QString FlytDataTekst(const QString& mappe) {
    return QStringLiteral("Du har valgt at %1's data skal flyttes til mappen %2.")
        .arg(QStringLiteral("Kvistborg"), mappe);
}

std::optional<IndstillingFejl> TjekDatamappe(const QString& mappe, bool flytData) {
    // Without a move the folder's contents do not matter.
    if (!flytData || MappeErTom(mappe)) return std::nullopt;
    return IndstillingFejl{
        IndstillingFelt::Datamappe, QStringLiteral("Information"),
        FlytDataTekst(mappe) +
            txt::DenValgteMappeErIkkeTom(),
        false};
}

std::vector<IndstillingFejl> TjekIndstillinger(const IndstillingsTjekValg& v) {
    std::vector<IndstillingFejl> fejl;
    if (const QString besked = TjekBasisvaluta(v.basisvaluta.trimmed()); !besked.isEmpty())
        fejl.push_back({IndstillingFelt::Basisvaluta, QStringLiteral("Basisvaluta"), besked, true});
    // An unchanged folder is not checked, or one already holding files would be reported at every
    // OK.
    if (v.datamappe != v.datamappeIBrug)
        if (std::optional<IndstillingFejl> f = TjekDatamappe(v.datamappe, v.flytData)) fejl.push_back(*f);
    return fejl;
}

} // namespace kvist

#include "reports/report_lines.h"

#include "foundation/file_errors.h"
#include "foundation/text_helpers.h"
#include "reports/list_export.h"

namespace kvist {

void TRapport::OpbygRapport() {
    Hoved.clear();
    Linjer.clear();
    switch (Rapportart) {
    case ArtAlleKladder:
    case ArtSidsteKladde:
    case ArtAabenKladde:
        OpbygKladdeudskrift(Linjer, Hoved, Rapportart, Kladdekilde);
        break;
    default:
        break;
    }
}

QStringList TRapport::RapportSomCSV(const QString& filnavn) const {
    switch (Rapportart) {
    case ArtAlleKladder:
        return IndlaesKladdelinjer(Kladdekilde.Mappe + QStringLiteral("kladder.dat"));
    case ArtSidsteKladde:
        return IndlaesKladdelinjer(Kladdekilde.Mappe + QStringLiteral("kladde.BAK"));
    case ArtAabenKladde: {
        // The lines are made in memory: the chosen file is written once, whole.
        QStringList linjer;
        if (!Kladdekilde.Kladde || !KladdelinjerMedDatotekst(*Kladdekilde.Kladde, linjer))
            throw SkrivFejl(filnavn);
        return linjer;
    }
    default:
        return {};
    }
}

QString TRapport::ForslagFilnavn() const {
    return RemoveFileNameChars(Vinduestitel + QLatin1Char(' ') + Kladdekilde.Regnskabsnavn);
}

void TRapport::GemRapport(const QString& filnavn) const {
    GemLinjerIFil(RapportSomCSV(filnavn), filnavn);
}

} // namespace kvist

#include "reports/report_lines.h"

#include "foundation/file_errors.h"
#include "foundation/text_helpers.h"
#include "reports/list_export.h"

namespace kvist {

int SagNrFraTekst(const QString& tekst) {
    if (tekst.isEmpty()) return -1;
    const qsizetype slut = tekst.indexOf(QLatin1String(" -"));
    bool ok = false;
    const int nr = (slut < 0 ? tekst : tekst.left(slut)).trimmed().toInt(&ok);
    return ok ? nr : -1;
}

namespace {
bool rapportHarEgenBygger(int art) {
    return art == ArtAlleKladder || art == ArtSidsteKladde || art == ArtAabenKladde;
}
} // namespace

bool TRapport::KanOpbygges() const {
    return rapportHarEgenBygger(Rapportart) || bool(Bygger);
}

void TRapport::OpbygRapport() {
    if (!KanOpbygges() && !m_fasteGemt) {
        m_fasteHoved = Hoved;
        m_fasteLinjer = Linjer;
        m_fasteGemt = true;
    }
    Hoved.clear();
    Linjer.clear();
    if (rapportHarEgenBygger(Rapportart)) {
        OpbygKladdeudskrift(Linjer, Hoved, Rapportart, Kladdekilde);
    } else if (Bygger) {
        Bygger(Linjer, Hoved, false, Valg);
    } else {
        Hoved = m_fasteHoved;
        Linjer = m_fasteLinjer;
    }
}

QStringList TRapport::RapportSomCSV(const QString& filnavn) const {
    switch (Rapportart) {
    case ArtAlleKladder:
    case ArtSidsteKladde:
        return IndlaesKladdelinjer(KladdefilTilUdskrift(Rapportart, Kladdekilde.Mappe));
    case ArtAabenKladde: {
        // The lines are made in memory: the chosen file is written once, whole.
        QStringList linjer;
        if (!Kladdekilde.Kladde || !KladdelinjerMedDatotekst(*Kladdekilde.Kladde, linjer))
            throw SkrivFejl(filnavn);
        return linjer;
    }
    default:
        break;
    }
    if (Bygger) {
        QStringList liste;
        Bygger(liste, liste, true, Valg);
        return liste;
    }
    return m_fasteGemt ? m_fasteLinjer : Linjer;
}

QString TRapport::ForslagFilnavn() const {
    const QString navn = Regnskabsnavn.isEmpty() ? Kladdekilde.Regnskabsnavn : Regnskabsnavn;
    return RemoveFileNameChars(Vinduestitel + QLatin1Char(' ') + navn);
}

void TRapport::GemRapport(const QString& filnavn) const {
    GemLinjerIFil(RapportSomCSV(filnavn), filnavn);
}

} // namespace kvist

/*
 * Turns a report into lines, both for display and for saving. A rebuild empties the header and
 * body lists and refills them from the journal printouts, from the builder supplied, or from a
 * kept copy of the opening lines. Saving takes its own route: it produces the comma text afresh
 * without touching the displayed lists, then hands it to the file writer.
 */
#include "reports/report_lines.h"

#include <limits>

#include "foundation/file_errors.h"
#include "foundation/text_helpers.h"
#include "ledger/posting_record.h"
#include "reports/list_export.h"

namespace kvist {

int SagNrFraTekst(const QString& tekst) {
    if (tekst.isEmpty()) return -1;
    const qsizetype slut = tekst.indexOf(QLatin1String(" -"));
    bool ok = false;
    // "12 - Tag" is cut at index 2 and gives 12; text that is no number fails the parse and gives
    // -1.
    const qint64 nr = (slut < 0 ? tekst : tekst.left(slut)).trimmed().toLongLong(&ok);
    // A number above 2147483647 is matched by the signed value the field's four bytes read as.
    if (!ok || nr < std::numeric_limits<qint32>::min() || nr > MaksSagsnr) return -1;
    return static_cast<qint32>(static_cast<quint32>(nr));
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
    // The copy is taken once, before the lists are cleared, so that later rebuilds restore the
    // opening lines.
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
    // The kept copy wins once a rebuild has made it; before that, Linjer itself is used.
    return m_fasteGemt ? m_fasteLinjer : Linjer;
}

QString TRapport::ForslagFilnavn() const {
    const QString navn = Regnskabsnavn.isEmpty() ? Kladdekilde.Regnskabsnavn : Regnskabsnavn;
    return RemoveFileNameChars(Vinduestitel + QLatin1Char(' ') + navn);
}

void TRapport::GemRapport(const QString& filnavn) const {
    // The lines are complete before the writer is called, so an exception while building them
    // leaves the file unwritten.
    GemLinjerIFil(RapportSomCSV(filnavn), filnavn);
}

} // namespace kvist

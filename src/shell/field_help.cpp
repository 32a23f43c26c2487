#include "shell/field_help.h"

#include "ledger/journal.h"
#include "shell/shell_texts.h"
namespace kvist {

namespace {

const QString kVisListe = QStringLiteral("Vis liste: F9.");
const QString kSoeg = QStringLiteral("Indtast søgetekst og tast Enter.");
const QString kVisKontokort = QStringLiteral("Vis kontokort: Alt+F5.");

QString listeHjaelp(const FeltHjaelpData& d, const QString& trae, const QString& ellers) {
    if (d.Fokus == HjaelpFokus::Findboks) return kSoeg;
    if (d.Fokus == HjaelpFokus::Trae) return trae;
    return ellers;
}

} // namespace

QString FeltHjaelpTekst(const FeltHjaelpData& d) {
    switch (d.Side) {
    case 3:
        switch (d.Fokus) {
        case HjaelpFokus::StartSlutKonto:
            return kVisListe;
        case HjaelpFokus::TalEllerMoms:
            return {};
        case HjaelpFokus::OverblikListe:
            return kVisKontokort;
        default:
            return QStringLiteral("Angiv start- og slutkonto. Opdater: F5. Gem oversigt: Shift+Ctrl+S.");
        }
    case 4:
        return listeHjaelp(
            d,
            QStringLiteral("Ny gruppe: Menuen Filer -> Ny. Slet gruppe: F4. Gruppeegenskaber: "
                           "Alt+Enter. Slet: F4"),
            QStringLiteral("Nyt kartotekskort: Ctrl+N. Kortegenskaber: Alt+Enter. E-mail: Ctrl+E. "
                           "Kuvert: Ctrl+K. Kopier adresse: Shift+Ctrl+C."));
    case 5:
        return listeHjaelp(d, QStringLiteral("Skift gruppe med piletasterne"),
                           QStringLiteral("Ny salgsfaktura: Ctrl+N. Fakturaegenskaber: Alt+Enter. Indsæt i "
                                          "kassekladde: Shift+Ctrl+F. Kopier til ny: Shift+Ctrl+N."));
    case 6:
        return listeHjaelp(d, txt::GruppeHjaelp(),
                           QStringLiteral("Ny vare: Ctrl+N. Vareegenskaber: Alt+Enter."));
    case 7:
        return listeHjaelp(d, txt::GruppeHjaelp(),
                           QStringLiteral("Ny sag: Ctrl+N. Sagsegenskaber: Alt+Enter."));
    case 8:
        return listeHjaelp(
            d, QStringLiteral("Ny aktivitetstype: Menuen Filer -> Ny. Omdøb type: F2. Slet type: F4."),
            QStringLiteral("Ny aktivitet: Ctrl+N. Aktivitets-egenskaber: Alt+Enter."));
    default:
        return {};
    }
}

} // namespace kvist

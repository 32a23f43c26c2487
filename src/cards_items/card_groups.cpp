#include "cards_items/card_groups.h"

#include "foundation/ini_text.h"

namespace kvist {

bool GruppeMedSamlekonto(const TIniStrList& ini, const QString& konto, int art, QString& navn) {
    QString praefiks;
    if (art == SamlegruppeDebitor)
        praefiks = QStringLiteral("DebGrp\\");
    else if (art == SamlegruppeKreditor)
        praefiks = QStringLiteral("KredGrp\\");
    else
        return false;
    for (const QString& linje : ini.Lines()) {
        if (!linje.startsWith(QLatin1Char('[')) || !linje.endsWith(QLatin1Char(']'))) continue;
        const QString sektion = linje.mid(1, linje.size() - 2);
        if (!sektion.startsWith(praefiks, Qt::CaseInsensitive)) continue;
        if (ini.ReadString(sektion, QStringLiteral("Samlekonto"), QStringLiteral("0")) == konto) {
            navn = sektion.mid(praefiks.size());
            return true;
        }
    }
    return false;
}

} // namespace kvist

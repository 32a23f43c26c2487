#include "cards_items/card_groups.h"

#include "foundation/ini_text.h"

namespace kvist {

namespace {

// The section name of a "[...]" header line of a debtor or creditor group, empty for any other line.
QString Gruppesektion(const QString& linje) {
    if (!linje.startsWith(QLatin1Char('[')) || !linje.endsWith(QLatin1Char(']'))) return {};
    const QString sektion = linje.mid(1, linje.size() - 2);
    if (sektion.startsWith(QStringLiteral("DebGrp\\"), Qt::CaseInsensitive) ||
        sektion.startsWith(QStringLiteral("KredGrp\\"), Qt::CaseInsensitive))
        return sektion;
    return {};
}

} // namespace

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

bool FlytSamlekonto(TIniStrList& ini, const QString& gammel, const QString& ny) {
    if (gammel.isEmpty() || ny.isEmpty() || gammel == ny) return false;
    const QString noegle = QStringLiteral("Samlekonto=");
    QStringList& linjer = ini.Lines();
    bool iGruppe = false; // within a group's section, before its first "Samlekonto" line
    bool flyttet = false;
    for (QString& linje : linjer) {
        if (linje.isEmpty()) {
            iGruppe = false; // an empty line ends the section
        } else if (linje.startsWith(QLatin1Char('['))) {
            iGruppe = !Gruppesektion(linje).isEmpty();
        } else if (iGruppe && linje.startsWith(noegle)) {
            iGruppe = false; // only the first is read
            // Written in its own line, so the rest of the file keeps its order.
            if (linje.mid(noegle.size()) == gammel) {
                linje = noegle + ny;
                flyttet = true;
            }
        }
    }
    if (flyttet) ini.Modified = true;
    return flyttet;
}

} // namespace kvist

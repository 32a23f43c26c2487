#include "cases_calendar/case_file.h"

#include <QFile>

#include "foundation/codepage.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"

namespace kvist {

void NulstilSagssaldi(const QString& fil) {
    QFile f(fil);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Filen %1 kan ikke læses: %2").arg(fil, f.errorString()));
    QString tekst = fromAnsi(f.readAll());
    f.close();
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linjer = tekst.split(QLatin1Char('\n'));
    if (!linjer.isEmpty() && linjer.last().isEmpty()) linjer.removeLast();

    QByteArray ud;
    for (const QString& linje : linjer) {
        QStringList felter = LeesKommatekst(linje);
        while (felter.size() < 13)
            felter.append(QString());
        for (int i : {5, 6, 7, 8, 11, 12}) // the totals, and those carried in from earlier years
            felter[i].clear();
        ud += toAnsi(SkrivKommatekst(felter)) + "\r\n";
    }
    writeFileAtomic(fil, ud);
}

} // namespace kvist

/*
 * Clears the balance fields of every case in a case file and writes the file back; a file that
 * does not exist is left alone.
 */
#include "cases_calendar/case_file.h"

#include <QFileInfo>

#include "cases_calendar/file_damage.h"
#include "foundation/comma_text.h"
#include "foundation/text_file.h"

namespace kvist {

void NulstilSagssaldi(const QString& fil) {
    if (!QFileInfo::exists(fil)) return;
    QStringList linjer = LaesSagsfil(fil, TSagsfilArt::Sager);
    for (QString& linje : linjer) {
        QStringList felter = LeesKommatekst(linje);
        // Short records are padded so that index 12 exists below.
        while (felter.size() < 13)
            felter.append(QString());
        for (int i : {5, 6, 7, 8, 11, 12}) // the totals, and those carried in from earlier years
            felter[i].clear();
        linje = SkrivKommatekst(felter);
    }
    SkrivTekstfil(fil, linjer);
}

} // namespace kvist

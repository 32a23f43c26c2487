#include "cases_calendar/calendar_list.h"

#include <QDir>
#include <QFile>

#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"
#include "foundation/files_texts.h"

namespace kvist {

void IndlaesKalender() {
    Globals& g = globals();
    g.KalenderAftaler.clear();
    g.KalenderAendret = false;
    const QString fil = KalenderFil();
    QFile f(fil);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(
            txt::FilenKanIkkeLaeses().replace(QLatin1String("%s"), QDir::toNativeSeparators(fil)));
    QString text = fromAnsi(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (!text.isEmpty()) g.KalenderAftaler = text.split(QLatin1Char('\n'));
}

} // namespace kvist

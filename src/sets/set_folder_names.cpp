/*
 * Turns set numbers into folder paths and back, and judges by the number whether a set is
 * read-only.
 */
#include "sets/set_folder_names.h"

#include <climits>
#include <optional>

#include "foundation/amounts.h"
#include "foundation/paths.h"

namespace kvist {

QString RegnskabsMappe(const QString& dataMappe, int nr) {
    return AddBackslash(dataMappe) + QString::number(nr) + QLatin1Char('/');
}

bool RegnskabsMappeNr(const QString& mappe, int& nr) {
    QString m = mappe;
    while (m.endsWith(QLatin1Char('/')))
        m.chop(1);
    // Without a separator p is -1 and the whole text is taken; "/data/12/" gives 12.
    const qsizetype p = m.lastIndexOf(QLatin1Char('/'));
    const std::optional<qint64> tal = TryParseInteger(m.mid(p + 1), INT_MIN, INT_MAX);
    if (!tal) return false;
    nr = static_cast<int>(*tal);
    return true;
}

bool ErRegnskabsmappeNavn(const QString& navn) {
    const qsizetype start = navn.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Nine digits at most always fit an int; a lone "-" is refused.
    if (navn.size() <= start || navn.size() - start > 9) return false;
    for (qsizetype i = start; i < navn.size(); ++i)
        if (navn[i] < u'0' || navn[i] > u'9') return false;
    return true;
}

bool ErSkrivebeskyttetMappe(const QString& mappe) {
    int nr = 0;
    // A folder whose name is no number is not read-only.
    return RegnskabsMappeNr(mappe, nr) && nr < 1;
}

} // namespace kvist

#include "ledger/error_list.h"

#include <QRegularExpression>
#include <climits>

#include "foundation/amounts.h"

namespace kvist {

namespace {

// Every "inje <number>" whose number is at least fra gets the number plus skift.
QString flytLinjenumre(const QString& tekst, int fra, int skift) {
    static const QRegularExpression reference(QStringLiteral("inje (\\d+)"));
    QString ud;
    int forrige = 0;
    auto it = reference.globalMatch(tekst);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<qint64> nr = TryParseInteger(m.captured(1), INT_MIN, INT_MAX);
        if (!nr || *nr < fra) continue;
        ud +=
            tekst.mid(forrige, m.capturedStart(1) - forrige) + QString::number(static_cast<int>(*nr) + skift);
        forrige = m.capturedEnd(1);
    }
    return ud + tekst.mid(forrige);
}

} // namespace

void RetFejllisteEfterSletning(QStringList& fejl, int n) {
    const QRegularExpression egen(QStringLiteral("[lL]inje %1(?!\\d)").arg(n));
    for (int i = fejl.size() - 1; i >= 0; --i) {
        QString tekst = fejl[i];
        tekst.remove(egen);
        tekst.replace(QStringLiteral(", ,"), QStringLiteral(","));
        // What is left naming no line (this line's own, or one about the whole journal such as its
        // balance) no longer holds once a line is gone.
        if (!tekst.contains(QStringLiteral("inje"))) {
            fejl.removeAt(i);
            continue;
        }
        fejl[i] = flytLinjenumre(tekst, n + 1, -1);
    }
}

void RetFejllisteEfterIndsaettelse(QStringList& fejl, int n) {
    for (QString& tekst : fejl)
        tekst = flytLinjenumre(tekst, n, 1);
}

} // namespace kvist

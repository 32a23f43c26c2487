#pragma once

// Hand-made UBL fixtures name their namespaces "@UBL:Invoice@", "@UBL:CommonBasicComponents@" and
// so on; they are filled in from the program's own namespace names as the fixture is read, so a
// fixture and the reader can never disagree about them.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include "exchange/einvoice_lookup.h"

namespace kvist::test {

inline QByteArray UblFyld(const QByteArray& xml) {
    static const QRegularExpression pladsholder(QStringLiteral("@UBL:(\\w+)@"));
    QString tekst = QString::fromUtf8(xml);
    QString ud;
    qsizetype fra = 0;
    for (auto it = pladsholder.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ud += tekst.mid(fra, m.capturedStart() - fra) + UblNavnerum(m.captured(1).toLatin1().constData());
        fra = m.capturedEnd();
    }
    ud += tekst.mid(fra);
    return ud.toUtf8();
}

// A fixture of tests/data/exchange with its namespaces filled in.
inline QByteArray LaesUblFixtur(const char* navn) {
    QFile f(QStringLiteral(KVIST_TEST_DATA "/exchange/") + QLatin1String(navn));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << navn;
    return UblFyld(f.readAll());
}

} // namespace kvist::test

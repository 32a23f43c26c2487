#pragma once

// Reads a workbook back through Python's zipfile: one line per written cell of the first sheet,
// "A1|type|dato|value" (type n number, s text; "dato" when the cell carries a number format).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kvist::test {

inline QStringList LaesProjektmappe(const QString& fil) {
    static const char* kScript = R"PY(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
ss = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si'):
        ss.append(''.join(t.text or '' for t in si.iter(m + 't')))
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'c'):
    v = c.find(m + 'v')
    t = c.get('t', 'n')
    val = ss[int(v.text)] if t == 's' else v.text
    print(c.get('r'), t, 'dato' if c.get('s', '0') != '0' else '', val, sep='|')
)PY";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), fil});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("fejl: ") + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace kvist::test

#pragma once

// The number of pages of a PDF file as pdfinfo reads it; 0 when it cannot be read.

#include <QProcess>
#include <QString>

namespace kvist::bench {

inline int PdfSider(const QString& fil) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {fil});
    if (!p.waitForFinished(60000)) return 0;
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
        if (l.startsWith("Pages:")) return l.mid(6).trimmed().toInt();
    return 0;
}

} // namespace kvist::bench

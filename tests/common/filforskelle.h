#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

namespace kvist::test {

// A folder's files as a test reads them: name and bytes.
using Filkort = std::map<QString, QByteArray>;

// The names of the files that differ between two readings of a folder: changed, gone or new.
inline QStringList Filforskelle(const Filkort& a, const Filkort& b) {
    QStringList navne;
    for (const auto& [navn, bytes] : a)
        if (!b.count(navn) || b.at(navn) != bytes) navne << navn;
    for (const auto& [navn, bytes] : b)
        if (!a.count(navn)) navne << navn;
    return navne;
}

} // namespace kvist::test

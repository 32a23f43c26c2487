#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kvist::test {

// Runs tjek with the rights of an ordinary user, so that file and folder modes count. Run by an
// ordinary user it runs right here. Run as root (whose rights ignore the modes, as in CI) it runs
// in a child (KoerIBarn) that gives up root for the user and group nobody (65534); the folder rod and
// everything below it belong to nobody for that while and are given back afterwards, modes left as
// they are. The bytes tjek gives come back through a pipe. Nothing when the child could not be
// made, could not give up root or did not finish; tjek must not use GoogleTest's assertions (the
// child's would be lost): it gives what it saw and the test asserts on that.
std::optional<QByteArray> SomAlmindeligBruger(const QString& rod, const std::function<QByteArray()>& tjek);
// The same for a check whose answer is yes or no.
std::optional<bool> SomAlmindeligBrugerJaNej(const QString& rod, const std::function<bool()>& tjek);

} // namespace kvist::test

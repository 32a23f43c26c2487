#pragma once

#include <QString>
#include <QStringList>

namespace kvist {

// The help topic of a page (0 to 9) for "Hjælp" (F1); -1 for any other page: the contents.
int HjaelpeEmne(int side);
// The help topic of "Tastaturgenveje".
constexpr int HjaelpeEmneGenveje = 500;
// The local help page of a topic, in the program folder's "hjaelp" folder ("730.htm"), or in its
// "resources" folder's when the program folder has none; the
// contents page ("indhold.htm") for -1 and for a topic without a page of its own. Empty when
// neither is there.
QString HjaelpeSide(const QString& programMappe, int emne);

// The desktop calculators the program looks for, in this order.
QStringList Lommeregnere();
// The first of them found in the absolute folders of the PATH given (folders separated by ':'; a
// relative folder is passed over); empty when none is.
QString FindLommeregner(const QString& path);

} // namespace kvist

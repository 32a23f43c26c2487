#pragma once

#include <QIcon>

namespace kvist {

// The pictures of the main window's pages, shown beside the page's title in the title bar.
enum class TSidebillede { Nyheder, Kladde, Kontoplan, Overblik, Kartotek, Bilag, Varer, Sager, Aktiviteter, Budget };

// The page's picture on its grey ground, 16 and 32 pixels.
QIcon Sidebillede(TSidebillede billede);

// The magnifier of the find box's button.
QIcon FindBillede();

} // namespace kvist

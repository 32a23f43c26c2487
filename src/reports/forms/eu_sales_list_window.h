#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "reports/report_lines.h"

namespace kvist {

// The report window's hook of the EU sales list (TRapportKroge::Udlevering): when the list is
// printed, made a PDF or saved, the VAT-number field chosen is kept in the settings, and when the
// last build missed country codes the user is told that they must be filled in by hand.
std::function<void(QWidget*, const TRapportValg&)> EUListeUdlevering(std::shared_ptr<const bool> landekoderMangler);

} // namespace kvist

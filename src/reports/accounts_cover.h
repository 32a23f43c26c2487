#pragma once

// The cover page the annual accounts can be printed or made a PDF with: a layout of the layout
// folder drawn through the document output, before the report's first page.

#include <QString>
#include <QStringList>

#include "foundation/faktura_rec.h"
#include "layouts/print_job.h"

namespace kvist {

class TPdfDokument;
class TRegIni;
struct TUdskriftKilde;

// The cover layouts to choose from: an empty entry (no cover) first, then the names of the
// folder's "*.fds" files without their extension, sorted.
QStringList ForsideDesigns(const QString& formularMappe);
// The entry to select: the design stored under "Start"/"Std_Regnskab" (default the standard cover
// layout), else the standard cover layout, else none (-1).
int ForsideDesignIndeks(const QStringList& designs, const TRegIni& indstillinger);
// Stores the chosen design, empty or not.
void GemForsideDesign(TRegIni& indstillinger, const QString& design);

// The print job of a cover: the design, nothing to pay, to the printer or to a PDF file.
TUdData ForsideJob(const QString& design, bool pdf);
// The empty document the cover is drawn for, dated and due today.
TFakturaRec ForsideBilag(double idag);

// Draws the cover into pdf, or with pdf null prints it on the current printer. False when the
// output stopped; the user has been told through the source's answerer.
bool UdskrivRegnskabsforside(const TUdskriftKilde& kilde, const TUdData& job, const TFakturaRec& bilag,
                             TPdfDokument* pdf);

} // namespace kvist

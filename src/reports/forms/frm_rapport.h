#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "reports/forms/list_export_dialog.h"
#include "reports/report_lines.h"

class QListWidget;

namespace kvist {

// The report window: the report's header lines (lbHoved) over its body lines (lbVis), rebuilt from
// the report's kind, and saved as comma text or a workbook.
class TfrmRapport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRapport(QWidget* parent = nullptr);

    TRapport& Rapport() { return m_rapport; }
    const TRapport& Rapport() const { return m_rapport; }
    QListWidget* Hoved() const { return lbHoved; }
    QListWidget* Vis() const { return lbVis; }

    // Builds the report again into both lists. Throws FileError.
    void OpbygRapport();

    // Asks for a file in the export folder (title "Gem i fil", text or Excel, the caption and the
    // set's name suggested) and saves the report there. Gives the file's name, empty when cancelled.
    // Throws FileError naming the file; nothing is then left of it.
    QString GemRapportIFil();

    // Tests answer the save dialog (the one of every export); gives the one before.
    static GemFilDialogFn SaetGemFilDialog(GemFilDialogFn fn) { return SaetEksportDialog(std::move(fn)); }

private:
    TRapport m_rapport;
    QListWidget* lbHoved = nullptr;
    QListWidget* lbVis = nullptr;
};

// "Gem i fil..." on the journal page: the open journal saved as comma text or an Excel workbook
// through a report window of kind 18 that is never shown. A fault is told in a message box naming
// the file. Gives the file written, empty when cancelled or failed.
QString UdskrivKladde(QWidget* parent, const TKladdeKilde& kilde);

} // namespace kvist

#pragma once

// The designer window's tests: the program folder with the shipped labels and standard layouts, an
// answerer for the boxes, and the designer's file dialogs answered from a list.

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "foundation/message_box.h"
#include "layouts/forms/frm_designer.h"
#include "layouts/layout_folders.h"
#include "platform/gui/message_boxes.h"

namespace kvist::test {

class DesignerFixture : public ::testing::Test {
protected:
    DesignerFixture() : m_installeret(svarer) {
        QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
        for (const char* navn : {"std_fak", "std_etiket"})
            QFile::copy(QStringLiteral(KVIST_RESOURCES "/") + navn, m.program() + navn);
        m_forrigeDialog = TfrmDesigner::SaetFilDialog([this](QWidget*, bool, const QString&, const QString&) {
            return filer.isEmpty() ? QString() : filer.takeFirst();
        });
    }
    ~DesignerFixture() override { TfrmDesigner::SaetFilDialog(m_forrigeDialog); }

    LayoutMapper m;
    ScriptetSvarer svarer;
    // The answers of the file dialogs, first first; an empty list cancels.
    QStringList filer;

private:
    InstalleretSvarer m_installeret;
    TfrmDesigner::FilDialogFn m_forrigeDialog;
};

} // namespace kvist::test

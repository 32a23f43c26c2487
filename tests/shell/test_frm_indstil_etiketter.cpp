// The settings dialog checks the stored field labels each time it is shown: a first language with
// fewer than 54 labels is told once and the label editor opens in its update mode.
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "common/dialog_svarer.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "layouts/label_texts.h"
#include "platform/gui/message_boxes.h"
#include "shell/indstil_fixture.h"

namespace {

class IndstilEtiketTest : public kvist::test::IndstilDialogTest {};

} // namespace

TEST_F(IndstilEtiketTest, AShortLabelListIsToldAndUpdatedWhenTheDialogIsShown) {
    // The user's copy holds only the first 50 labels of language 0.
    env.writeFile(
        "data/Brugerdata/etiket.dat",
        kvist::TekstfilBytes({"Sprog=Dansk,Engelsk",
                              "Etiket_0=" + kvist::SkrivKommatekst(kvist::BilagsTekster().mid(0, 50))}));
    ASSERT_TRUE(kvist::EtiketterSkalOpdateres());
    dlg = std::make_unique<kvist::TfrmIndstil>(nullptr, &lager);

    kvist::ScriptetSvarer svarer;
    kvist::InstalleretSvarer installeret(svarer);
    QStringList beskeder; // what had been told when the editor came up
    int raekker = 0;
    auto svar = std::make_unique<kvist::test::ModalSvarer>([&](QWidget* w) {
        if (w->objectName() == QLatin1String("frmTekster")) {
            beskeder = svarer.beskeder();
            // The update mode shows the 54 labels: the user's 50 and the program's last 4.
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("isgTekster"));
            raekker = grid ? grid->rowCount() : -1;
            if (grid) {
                EXPECT_EQ(grid->item(53, 1) ? grid->item(53, 1)->text() : QString(),
                          kvist::BilagsTekster().at(53));
            }
            QTimer::singleShot(0, w->findChild<QPushButton*>(QStringLiteral("btnOK")), &QPushButton::click);
        } else if (w == dlg.get()) {
            QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
        }
    });
    dlg->Vis();
    EXPECT_EQ(beskeder,
              QStringList{"Der er tilføjet nye standardetiketter til formulardesigneren. Du skal opdatere "
                          "dine brugeretiketter."});
    EXPECT_EQ(raekker, 54);
    EXPECT_FALSE(kvist::EtiketterSkalOpdateres());

    // Shown again with the complete list: nothing is asked.
    QStringList modale;
    svar = std::make_unique<kvist::test::ModalSvarer>([&](QWidget* w) {
        modale << w->objectName();
        QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
    });
    dlg->Vis();
    EXPECT_EQ(svarer.beskeder().size(), 1);
    EXPECT_EQ(modale.size(), 1); // the settings dialog alone
}

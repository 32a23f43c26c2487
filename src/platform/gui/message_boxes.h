#pragma once

#include <QString>

#include "foundation/message_box.h"

class QDialog;
class QMessageBox;
class QWidget;

namespace kvist {

// The real message and input boxes: QMessageBox with Danish buttons, and the two dialogs built at
// run time. installMessageBoxes() makes VisBesked, ShowMessageBoxXL and ShowIndBoks show them; the
// program calls it once at start, after the QApplication exists.
class QtBeskedSvarer : public BeskedSvarer {
public:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override;
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede) override;
    bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) override;
};

void installMessageBoxes();

// The dialogs themselves, for the answerer above and for tests that look at them before showing.
// The caller owns the result. The message box's buttons carry the answer code as the property
// "svar"; the two dialogs have the buttons "btnOK" and "btnAnnuller", the input box the edit
// "txtIndBoks" and the large box the text "memTekst".
QMessageBox* lavBeskedBoks(const QString& tekst, const QString& titel, unsigned flag, QWidget* parent);
QDialog* lavMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                         const QString& annullerTekst, const QIcon& billede, QWidget* parent);
QDialog* lavIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                    const QString& annullerTekst, const QString& tekst, bool kodeord, QWidget* parent);

} // namespace kvist

#pragma once

#include <QIcon>
#include <QString>

#include "foundation/message_box.h"

class QDialog;
class QMessageBox;
class QWidget;

namespace kvist {

// The windows' answerer. One answerer is installed for the program: the real dialogs, which the
// program installs once at start (installMessageBoxes), or a test's script. Forms show their own
// boxes through VisBesked, ShowMessageBoxXL and ShowIndBoks, and pass AktivBeskedSvarer() to the
// engine routines that ask.

// The real message and input boxes: QMessageBox with Danish buttons (the large box in its place
// where a text would take more than the screen), and the two dialogs built at run time.
class QtBeskedSvarer : public BeskedSvarer {
protected:
    int besked(const QString& tekst, const QString& titel, unsigned flag) override;
    bool messageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede, unsigned flag) override;
    bool indBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord) override;
};

// Closes the modal window in front: a dialog is rejected (as Esc does), any other window closed.
// False when no modal window is open.
bool LukModaltVindue();

// Installs the real dialogs as the program's answerer; called once at start, after the
// QApplication exists.
void installMessageBoxes();

// Installs the answerer; nullptr restores the built-in fallback, which never blocks: it warns on
// the console and answers like Esc (Cancel, No or OK; false for the other two boxes). Gives the
// previous answerer. The caller keeps ownership.
BeskedSvarer* SaetBeskedSvarer(BeskedSvarer* svarer);
// The installed answerer; nullptr when none is.
BeskedSvarer* BeskedSvarerNu();
// The installed answerer, or the fallback when none is: what a form passes to the engine.
BeskedSvarer& AktivBeskedSvarer();

// Installs an answerer for its own lifetime and then puts back the one before (window tests).
class InstalleretSvarer {
public:
    explicit InstalleretSvarer(BeskedSvarer& svarer) : m_forrige(SaetBeskedSvarer(&svarer)) {}
    ~InstalleretSvarer() { SaetBeskedSvarer(m_forrige); }
    InstalleretSvarer(const InstalleretSvarer&) = delete;
    InstalleretSvarer& operator=(const InstalleretSvarer&) = delete;

private:
    BeskedSvarer* m_forrige;
};

// The installed answerer's three boxes, for the forms.
int VisBesked(const QString& tekst, const QString& titel, unsigned flag);
bool ShowMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                      const QString& annullerTekst, const QIcon& billede = QIcon(), unsigned flag = 0);
bool ShowIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                 const QString& annullerTekst, QString& tekst, bool kodeord = false);

// The dialogs themselves, for the answerer above and for tests that look at them before showing.
// The caller owns the result. The message box's buttons carry the answer code as the property
// "svar"; the two dialogs have the buttons "btnOK" and "btnAnnuller", the input box the edit
// "txtIndBoks" and the large box the text "memTekst" (its default button "btnAnnuller" with
// MB_DEFBUTTON2 in flag, else "btnOK").
QMessageBox* lavBeskedBoks(const QString& tekst, const QString& titel, unsigned flag, QWidget* parent);
// The box the answerer shows for a message: the message box, or, where that would not fit its
// screen with the desktop's frame (a long text on a small screen), the large box with the same
// text, icon, buttons (their names and "svar") and default button, its text scrolling, which ends
// with the answer of the button pressed (0 with Escape and the close button).
QDialog* lavBeskedVindue(const QString& tekst, const QString& titel, unsigned flag, QWidget* parent);
QDialog* lavMessageBoxXL(const QString& tekst, const QString& titel, const QString& okTekst,
                         const QString& annullerTekst, const QIcon& billede, QWidget* parent,
                         unsigned flag = 0);
QDialog* lavIndBoks(const QString& titel, const QString& prompt, const QString& okTekst,
                    const QString& annullerTekst, const QString& tekst, bool kodeord, QWidget* parent);

} // namespace kvist

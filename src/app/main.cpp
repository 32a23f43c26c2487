// Kvistborg: bookkeeping and invoicing for small Danish businesses and associations.
#include <QApplication>
#include <QThread>
#include <QTimer>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "exchange/mail.h"
#include "platform/gui/alt_keys.h"
#include "platform/gui/danish_ui.h"
#include "platform/gui/date_key.h"
#include "platform/gui/keyring_store.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/tab_keys.h"
#include "platform/gui/whole_scroll_area.h"
#include "platform/gui/window_activation.h"
#include "platform/stop_signal.h"
#include "ledger/forms/frm_ubalance.h"
#include "shell/forms/frm_about.h"
#include "shell/forms/frm_kvist.h"
#include "shell/forms/frm_om.h"
#include "shell/shell_texts.h"
#include "shell/single_instance.h"

using namespace kvist;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installDanishQtTranslation(app);
    installMessageBoxes();
    InstallerFanebladTaster(app);
    InstallerAltUdenTastning(app);
    InstallerDatoKalenderTaster(app);
    InstallerAktiveringVedLukning(app);
    InstallerSkaermtilpasning(app);
    InstallerUbalanceDialog();
    // Mail sent at once through the mail server takes the server's password from the program's
    // store (the keyring, or what was typed this session when it does not answer).
    SaetMailAdgangskodeLager(&ProgrammetsAdgangskodeLager());

    // One running copy per user: a second start brings the running window to the front and ends
    // before it makes a window of its own.
    EnInstans enInstans;
    if (!enInstans.TjekEnInstans()) return 0;
    if (!enInstans.fejl().isEmpty()) VisBesked(enInstans.fejl(), txt::Advarsel(), MB_OK | MB_ICONWARNING);

    try {
        TfrmKvist frmKvist;
        QObject::connect(&enInstans, &EnInstans::gendanAnmodet, &frmKvist, &TfrmKvist::GendanProgram);
        StopSignal stop;
        // A stop from outside first cancels any open dialog (the start dialog, a question), each in
        // turn as the program gets back to its message loop, and then closes the window.
        QTimer stopTimer;
        stopTimer.setInterval(50);
        QObject::connect(&stopTimer, &QTimer::timeout, &frmKvist, [&] {
            if (LukModaltVindue()) return;
            stopTimer.stop();
            frmKvist.close();
        });
        QObject::connect(&stop, &StopSignal::stopAnmodet, &stopTimer, [&] { stopTimer.start(); });

        // The long-lived forms of the other parts of the program are created here, in this order,
        // as those parts arrive: the webshop's password, company choice, error list and progress
        // forms; the search-constraints dialog; the e-mail sender; the card import's duplicate choice.

        auto* frmOm = new TfrmOm;
        frmKvist.SaetSplash(frmOm);
        frmOm->show();
        auto* frmAbout = new TfrmAbout(&frmKvist);
        frmKvist.SaetOmBoks(frmAbout);
        frmOm->repaint();
        QApplication::processEvents(); // let the window system put the splash on the screen
        QThread::msleep(2000);
        QApplication::setApplicationName(txt::Produktnavn());

        // Here follow, as they arrive: the set-properties form, the settings dialog, the card-filter
        // dialog and the system-backup dialog.

        frmKvist.show();
        return app.exec();
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return 1;
    }
}

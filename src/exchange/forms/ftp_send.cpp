#include "exchange/forms/ftp_send.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <thread>

#include "exchange/ftp_texts.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"

namespace kvist {

namespace {

// What the transfer and the window share: the transfer writes, the window reads when told.
struct TFtpDeltTilstand {
    std::atomic<bool> stop{false};
    TFtpResultat resultat;
    std::exception_ptr fejl;
};

} // namespace

bool SendFtp(QWidget* parent, const TFtpOpgave& opgave, BeskedSvarer& svarer) {
    const Timeglas timeglas;
    const QString vaert = FtpVaert(opgave.Server);
    auto delt = std::make_shared<TFtpDeltTilstand>();

    QProgressDialog vindue(txt::Udfyld(txt::FtpEtablerer(), {vaert}), txt::Annuller(), 0, 100, parent);
    vindue.setObjectName(QStringLiteral("dlgFtp"));
    vindue.setWindowTitle(txt::Produktnavn());
    vindue.setWindowModality(Qt::WindowModal);
    vindue.setAutoClose(false);
    vindue.setAutoReset(false);
    // Shown only by the timer below, never by the dialog's own timer.
    vindue.setMinimumDuration(std::numeric_limits<int>::max());
    vindue.hide();
    // A quick upload shows nothing; a slow one shows its progress after half a second. The timer
    // is stopped when the transfer ends, so the window never comes up over the closing message.
    QTimer visning;
    visning.setSingleShot(true);
    QObject::connect(&visning, &QTimer::timeout, &vindue, [&vindue] { vindue.show(); });
    visning.start(500);
    // "Annuller", Esc or closing the window stop the transfer.
    QObject::connect(&vindue, &QProgressDialog::canceled, &vindue, [delt] { delt->stop = true; });
    QObject::connect(&vindue, &QDialog::rejected, &vindue, [delt] { delt->stop = true; });

    QEventLoop loekke;
    QPointer<QProgressDialog> vis(&vindue);
    TFtpFremdrift fremdrift;
    fremdrift.Tilstand = [vis, vaert](TFtpTilstand t) {
        const QString tekst = txt::Udfyld(t == TFtpTilstand::Forbundet ? txt::FtpForbundet() : txt::FtpEtablerer(), {vaert});
        QMetaObject::invokeMethod(vis, [vis, tekst] {
            if (vis) vis->setLabelText(tekst);
        }, Qt::QueuedConnection);
    };
    fremdrift.Sendt = [vis, delt](qint64 sendt, qint64 stoerrelse) {
        const int procent = stoerrelse > 0 ? int(sendt * 100 / stoerrelse) : 0;
        QMetaObject::invokeMethod(vis, [vis, procent] {
            if (vis && !vis->wasCanceled()) vis->setValue(procent);
        }, Qt::QueuedConnection);
        return !delt->stop.load();
    };

    // The transfer waits for nothing of the window; the window answers its user meanwhile.
    std::thread overfoersel([delt, opgave, fremdrift, &loekke] {
        try {
            delt->resultat = UploadFtp(opgave, fremdrift);
        } catch (...) {
            delt->fejl = std::current_exception();
        }
        QMetaObject::invokeMethod(&loekke, "quit", Qt::QueuedConnection);
    });
    loekke.exec();
    overfoersel.join();
    visning.stop();
    vindue.reset();
    vindue.hide();

    if (delt->fejl) {
        svarer.Besked(txt::FtpMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        std::rethrow_exception(delt->fejl);
    }
    if (delt->resultat.Udfald == TFtpUdfald::Afbrudt) return false;
    if (delt->resultat.Udfald != TFtpUdfald::Sendt) {
        svarer.Besked(txt::FtpMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace kvist

/*
 * Builds the two callbacks the report window uses for the annual accounts. Each captures the set's
 * objects by pointer and does its work only when called, so those objects must still be alive
 * then.
 */
#include "shell/forms/annual_accounts_hooks.h"

#include <QLineEdit>
#include <QWidget>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "layouts/render.h"
#include "ledger/forms/frm_konti.h"
#include "ledger/posting_files.h"
#include "lifecycle/print_source.h"
#include "platform/gui/message_boxes.h"
#include "reports/accounts_cover.h"
#include "reports/annual_accounts.h"
#include "shell/forms/frm_kvist_udskrift.h"

namespace kvist {

std::function<bool(QWidget*, QString& konto)> ResultatkontoVaelger(const Kontoplan& kontoplan, bool ingenMoms,
                                                                   const QString& mappe) {
    // The pointer keeps the lambda from copying the chart of accounts; mappe is copied, so the
    // caller's string may go.
    const Kontoplan* plan = &kontoplan;
    return [plan, ingenMoms, mappe](QWidget* vindue, QString& konto) {
        QLineEdit felt;
        // The text typed in the window wins over konto, which counts only when there is no window
        // or no such field.
        const QLineEdit* vist = vindue ? vindue->findChild<QLineEdit*>(QStringLiteral("txtResultatTil")) : nullptr;
        felt.setText(vist ? vist->text() : konto);
        if (!VaelgKontoTilFelt(vindue, *plan, ingenMoms, &felt, quint8(ktDrift | ktStatus))) return false;
        qint64 nr = 0;
        // A text that is no whole number ends here, before anything is stored.
        if (!TryStrToInt64(felt.text(), nr)) return false;
        try {
            GemResultatkonto(mappe, nr);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        // Set only after the store succeeded, so konto is unchanged whenever false is returned.
        konto = felt.text();
        return true;
    };
}

std::function<bool(const TUdData& job, const TFakturaRec& bilag, TPdfDokument* pdf)>
RegnskabsforsideTegner(const TRegnskab& regnskab, QWidget* vindue) {
    const TRegnskab* saet = &regnskab;
    return [saet, vindue](const TUdData& job, const TFakturaRec& bilag, TPdfDokument* pdf) {
        const TUdskriftKilde kilde = VinduetsUdskriftKilde(*saet, AktivBeskedSvarer(), vindue);
        return UdskrivRegnskabsforside(kilde, job, bilag, pdf);
    };
}

} // namespace kvist

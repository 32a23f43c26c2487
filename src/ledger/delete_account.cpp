/*
 * Decides whether an account may be deleted, words the messages, and takes its line out of the
 * chart file. The three public functions are separate steps: the caller shows the refusal or asks
 * the question, and FjernKontoplanlinje itself checks neither postings nor roles. It changes the
 * file only, so rows already loaded have to be read again.
 */
#include "ledger/delete_account.h"

#include <QFileInfo>

#include "foundation/paths.h"
#include "foundation/texts.h"
#include "ledger/chart_fields.h"
#include "ledger/lookups.h"
#include "ledger/posting_files.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

QString kontoTekst(qint64 nr, const QString& navn) {
    // The number goes in first, so a percent sign in the name is never taken for a placeholder.
    return QStringLiteral("\"%1 %2\"").arg(nr).arg(navn);
}

QString iBrug(qint64 nr, const QString& navn, const QString& rolle, const QString& fane) {
    return QStringLiteral(
               "Kontoen %1 kan ikke slettes, da den er oprettet som %2.\r\rHvis du ønsker at slette "
               "kontoen, skal du først fjerne den som %2 under Filer, Egenskaber for regnskab, %3.")
        .arg(kontoTekst(nr, navn), rolle, fane);
}

} // namespace

QString SletKontoAfvisning(const QString& mappe, qint64 nr, const QString& navn,
                           const RegnskabsEgenskaber& e) {
    const QString fil = QFileInfo(PosteringsfilNavn(nr, mappe)).fileName();
    if (FilFindesIMappe(mappe, fil))
        return QStringLiteral("Kontoen %1 kan ikke slettes, da den indeholder bogførte poster.")
            .arg(kontoTekst(nr, navn));
    // An account with several roles gets the message of the first test that fits.
    if (ErMomskonto(e.Moms, nr)) return iBrug(nr, navn, QStringLiteral("Momskonto"), txt::Moms());
    if (ErAfstemningskonto(e, nr)) return iBrug(nr, navn, txt::Afstemningskonto(), txt::FasteKonti());
    if (ErDebitorsamlekonto(e, nr))
        return iBrug(nr, navn, QStringLiteral("Debitorsamlekonto"), txt::FasteKonti());
    if (ErKreditorsamlekonto(e, nr))
        return iBrug(nr, navn, QStringLiteral("Kreditorsamlekonto"), txt::FasteKonti());
    return {};
}

QString SletKontoSpoergsmaal(qint64 nr, const QString& navn) {
    return QStringLiteral("Ønsker du at slette kontoen %1?").arg(kontoTekst(nr, navn));
}

bool FjernKontoplanlinje(const QString& mappe, const QString& caption) {
    const QString fil = KontoplanFil(mappe);
    QStringList linjer = LaesKontoplanLinjer(fil);
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        if (KontoplanFelter(linjer[i]).value(0) != caption) continue;
        linjer.removeAt(i);
        // Written only after a match; the return leaves a later line with the same caption in
        // place.
        SkrivKontoplanLinjer(fil, linjer);
        return true;
    }
    return false;
}

} // namespace kvist

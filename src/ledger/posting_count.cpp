/*
 * Finds how many postings a set holds, from the number kept in its status or, failing that, by
 * counting. Both forms of HentAntalPoster end in antalPoster, which counts through TaelPosteringer
 * and stores the result, so a later call that reads the status again need not count.
 */
#include "ledger/posting_count.h"

#include <QSet>

#include "foundation/amounts.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

qint64 antalPoster(const QString& m, QString tekst) {
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    qint64 antal = 0;
    // A stored number is returned as it stands, without a look at the posting files, so whoever
    // adds postings must also update it.
    if (TryStrToInt64(tekst, antal)) return antal;
    antal = TaelPosteringer(m);
    SkrivStatusVaerdiIMappe(m, txt::AntalPoster(), QString::number(antal));
    return antal;
}

} // namespace

qint64 HentAntalPoster(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    return antalPoster(m, LaesStatusVaerdiIMappe(m, txt::AntalPoster()));
}

qint64 HentAntalPoster(const QString& mappe, const NavnVaerdiListe& status) {
    return antalPoster(AddBackslash(mappe), status.vaerdi(txt::AntalPoster()));
}

qint64 TaelPosteringer(const QString& mappe) {
    const QString m = AddBackslash(mappe);
    TKontoArray tabel;
    IndlaesKontoArray(m, QString(), tabel);
    qint64 antal = 0;
    // An account number written twice in the chart has one posting file: counted once.
    QSet<qint64> talt;
    // kaSumFra is -1 for accounts that are no sum.
    for (const TKontoRaekke& raekke : tabel)
        if (raekke[kaSumFra] == -1 && !talt.contains(raekke[kaKonto])) {
            talt.insert(raekke[kaKonto]);
            antal += AntalPosteringerPaaKonto(m, raekke[kaKonto]);
        }
    return antal;
}

} // namespace kvist

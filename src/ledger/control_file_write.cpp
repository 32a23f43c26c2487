/*
 * Builds the control file in memory and writes it in one go. KontrolfilBytes starts with the
 * password record and the version record, then adds the accounts that have a posting file, in the
 * order of the account array. SkrivKontrolfil puts those bytes on disk, and OpgraderKontrolfil
 * calls it only when the version found asks for it.
 */
#include "ledger/control_file_write.h"

#include "foundation/file_write.h"
#include "foundation/paths.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"
#include "sets/set_files.h"

#include <QFileInfo>

namespace kvist {

QByteArray KontrolfilBytes(const QString& mappe, const QString& adgangskode, const TKontoArray* givet,
                           const TNyePosteringsfiler& nye) {
    const QString m = AddBackslash(mappe);
    std::vector<TKontrolRec> records;
    const TKontrolRec kode = KontrolPasswordRecord(adgangskode);
    records.push_back(kode);
    TKontrolRec forrige{KontoVersion, kode.Filstoerrelse, kode.Reserve, KontrolfilVersion};
    records.push_back(forrige);

    TKontoArray laest;
    // A given array is used as it is, and the chart file is then not read.
    if (!givet) IndlaesKontoArray(m, QString(), laest);
    for (const TKontoRaekke& raekke : givet ? *givet : laest) {
        if (raekke[kaSumFra] != -1) continue; // Drift and Status accounts only
        // Only a file that can be read gets a record; an account without postings has none. Looked
        // at without opening it.
        qint64 stoerrelse = 0;
        // A pending file in nye wins over the one on disk, so the size recorded is the one the
        // step will leave.
        if (const auto ny = nye.find(raekke[kaKonto]); ny != nye.end()) {
            stoerrelse = ny->second.size();
        } else {
            const QFileInfo fil(PosteringsfilNavn(raekke[kaKonto], m));
            if (!fil.exists() || !fil.isReadable()) continue;
            stoerrelse = fil.size();
        }
        // Reserve and Version pass from record to record, so each account carries the password
        // record's Reserve and KontrolfilVersion.
        const TKontrolRec r{static_cast<qint32>(raekke[kaKonto]), static_cast<qint32>(stoerrelse),
                            forrige.Reserve, forrige.Version};
        records.push_back(r);
        forrige = r;
    }
    return KontrolRecordsTilBytes(records);
}

void SkrivKontrolfil(const QString& mappe, const QString& adgangskode) {
    writeFileAtomic(FilIMappe(AddBackslash(mappe), kKontrolFil), KontrolfilBytes(mappe, adgangskode));
}

bool OpgraderKontrolfil(const QString& mappe, int version, const QString& adgangskode) {
    if (!KontrolfilSkalOpgraderes(version)) return false;
    SkrivKontrolfil(mappe, adgangskode);
    return true;
}

} // namespace kvist

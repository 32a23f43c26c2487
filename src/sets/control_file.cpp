#include "sets/control_file.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/krypt.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/balances.h"
#include "ledger/posting_files.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace kvist {

namespace {

// Nine or fewer digits of the scrambled text as the integer the record stores.
qint32 cifreSomTal(const QString& cifre) {
    return static_cast<qint32>(
        TryParseInteger(cifre, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
            .value_or(0));
}

} // namespace

QByteArray KontrolRecordsTilBytes(const std::vector<TKontrolRec>& records) {
    QByteArray bytes(static_cast<qsizetype>(records.size()) * KontrolRecStoerrelse, '\0');
    char* p = bytes.data();
    for (const TKontrolRec& r : records) {
        qToLittleEndian<qint32>(r.Konto, p);
        qToLittleEndian<qint32>(r.Filstoerrelse, p + 4);
        qToLittleEndian<qint32>(r.Reserve, p + 8);
        qToLittleEndian<qint32>(r.Version, p + 12);
        p += KontrolRecStoerrelse;
    }
    return bytes;
}

std::vector<TKontrolRec> KontrolRecordsFraBytes(const QByteArray& bytes, const QString& filnavn) {
    if (bytes.size() % KontrolRecStoerrelse != 0)
        throw FileError(txt::Udfyld(txt::KontrolfilenErBeskadiget(),
                                    {QDir::toNativeSeparators(filnavn), QString::number(bytes.size()),
                                     QString::number(KontrolRecStoerrelse)}));
    std::vector<TKontrolRec> records;
    records.reserve(static_cast<size_t>(bytes.size() / KontrolRecStoerrelse));
    for (qsizetype i = 0; i < bytes.size(); i += KontrolRecStoerrelse) {
        const char* p = bytes.constData() + i;
        records.push_back({qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4),
                           qFromLittleEndian<qint32>(p + 8), qFromLittleEndian<qint32>(p + 12)});
    }
    return records;
}

TKontrolRec KontrolPasswordRecord(const QString& adgangskode) {
    if (adgangskode.size() > MaksAdgangskodeLaengde)
        throw KvistError(
            txt::Udfyld(txt::AdgangskodenErForLang(), {QString::number(MaksAdgangskodeLaengde)}));
    // Nine characters or fewer scramble to exactly 25 digits; nine digits always fit 32 bits.
    const QString s = ScrambleText(adgangskode);
    TKontrolRec r;
    r.Konto = KontoAdgangskode;
    r.Version = cifreSomTal(s.mid(0, 9));
    r.Filstoerrelse = cifreSomTal(s.mid(9, 9));
    r.Reserve = cifreSomTal(s.mid(18, 9));
    return r;
}

QString AdgangskodeFraKontrolRec(const TKontrolRec& r) {
    // No scrambled text at all: unscrambling nothing would give a text of blanks, not "no password".
    if (r.Version == 0 && r.Filstoerrelse == 0 && r.Reserve == 0) return QString();
    const QString s =
        TalMedNuller(r.Version, 9) + TalMedNuller(r.Filstoerrelse, 9) + TalMedNuller(r.Reserve, 7);
    return UnscrambleText(s);
}

std::vector<TKontrolRec> LaesKontrolfil(const QString& mappe) {
    const QString navn = FilIMappe(AddBackslash(mappe), kKontrolFil);
    if (!QFileInfo::exists(navn)) return {};
    return KontrolRecordsFraBytes(LaesFilBytes(navn), navn);
}

void SkrivKontrolfil(const QString& mappe, const QString& adgangskode) {
    const QString m = AddBackslash(mappe);
    std::vector<TKontrolRec> records;
    const TKontrolRec kode = KontrolPasswordRecord(adgangskode);
    records.push_back(kode);
    TKontrolRec forrige{KontoVersion, kode.Filstoerrelse, kode.Reserve, KontrolfilVersion};
    records.push_back(forrige);

    TKontoArray tabel;
    IndlaesKontoArray(m, QString(), tabel);
    for (const TKontoRaekke& raekke : tabel) {
        if (raekke[kaSumFra] != -1) continue; // Drift and Status accounts only
        // Only a file that can be opened gets a record; an account without postings has none.
        const qint64 stoerrelse = GetFileSizeByName(PosteringsfilNavn(raekke[kaKonto], m));
        if (stoerrelse < 0) continue;
        const TKontrolRec r{static_cast<qint32>(raekke[kaKonto]), static_cast<qint32>(stoerrelse),
                            forrige.Reserve, forrige.Version};
        records.push_back(r);
        forrige = r;
    }
    writeFileAtomic(FilIMappe(m, kKontrolFil), KontrolRecordsTilBytes(records));
}

bool KontrolfilSkalOpgraderes(int version) {
    return version >= 2 && version < KontrolfilVersion;
}

bool OpgraderKontrolfil(const QString& mappe, int version, const QString& adgangskode) {
    if (!KontrolfilSkalOpgraderes(version)) return false;
    SkrivKontrolfil(mappe, adgangskode);
    return true;
}

} // namespace kvist

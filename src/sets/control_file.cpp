/*
 * Converts the control file between raw bytes and records, and packs the set's password into one
 * of those records and out again. Reading runs from LaesKontrolfil through KontrolRecordsFraBytes,
 * and KontrolfilensAdgangskode then picks the password record. The password is held as scrambled
 * digits spread over three integers, so the packing and the unpacking must cut the digits at the
 * same places. Nothing here writes the file; KontrolRecordsTilBytes only delivers the bytes.
 */
#include "sets/control_file.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/scramble.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "sets/set_files.h"
#include "sets/sets_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace kvist {

namespace {

// Nine or fewer digits of the scrambled text as the integer the record stores.
qint32 cifreSomTal(const QString& cifre) {
    // Nine digits reach at most 999999999, below the 32-bit limit of 2147483647. Text that does
    // not parse counts as 0.
    return static_cast<qint32>(
        TryParseInteger(cifre, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
            .value_or(0));
}

} // namespace

// Each field is placed at a fixed offset instead of copying the struct, so the layout depends on
// neither the machine's byte order nor padding.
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
    // 40 bytes leave a remainder of 8 and throw; an empty file passes and gives no records. The
    // loop below relies on this check to stay inside the bytes.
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
    // Only seven digits are left from position 18, so this field is read back with width 7.
    r.Reserve = cifreSomTal(s.mid(18, 9));
    return r;
}

QString AdgangskodeFraKontrolRec(const TKontrolRec& r) {
    // No scrambled text at all: unscrambling nothing would give a text of blanks, not "no password".
    if (r.Version == 0 && r.Filstoerrelse == 0 && r.Reserve == 0) return QString();
    // An integer loses its leading zeros: "000012345" is stored as 12345. Padding to 9, 9 and 7
    // digits restores them; otherwise the digits after them would shift.
    const QString s =
        TalMedNuller(r.Version, 9) + TalMedNuller(r.Filstoerrelse, 9) + TalMedNuller(r.Reserve, 7);
    return UnscrambleText(s);
}

std::vector<TKontrolRec> LaesKontrolfil(const QString& mappe) {
    const QString navn = FilIMappe(AddBackslash(mappe), kKontrolFil);
    if (!QFileInfo::exists(navn)) return {};
    return KontrolRecordsFraBytes(LaesFilBytes(navn), navn);
}

// The first password record decides; later ones are not looked at.
QString KontrolfilensAdgangskode(const QString& mappe) {
    for (const TKontrolRec& r : LaesKontrolfil(mappe))
        if (r.Konto == KontoAdgangskode) return AdgangskodeFraKontrolRec(r);
    return QString();
}

bool KontrolfilSkalOpgraderes(int version) {
    return version >= 2 && version < KontrolfilVersion;
}

} // namespace kvist

/*
 * Numbers and appends ledger postings to the shared file, settles documents held in memory, and
 * reads and writes whole document files. Settling changes only the list: UdlignFaktura finds the
 * documents by number and hands each to UdlignBilag, and a caller that wants the result on disk
 * has to pass the list to SkrivFakturafil or FakturafilBytes. Records have a fixed size, so places
 * and counts come from dividing sizes.
 */
#include "ledger/debkred_postings.h"

#include <limits>

#include "foundation/file_write_batch.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvist {

void TilfoejDebKredPosteringer(const QString& mappe, const TPosteringsListe& liste, TSamletSkrivning* samlet) {
    if (liste.empty()) return;
    const QString filnavn = FilIMappe(AddBackslash(mappe), kDebKredPosteringer);
    constexpr int R = TPostering::Stoerrelse;
    QFile f(filnavn);
    auto fejl = [&filnavn]() {
        return FileError(QStringLiteral("Der skete en fejl under forsøg på at skrive til filen %1.")
                             .arg(QDir::toNativeSeparators(filnavn)));
    };
    if (!f.open(QIODevice::ReadWrite)) throw fejl();
    // The division drops a torn record: with 3.5 records on file foer is 3, the first new Nr is 4,
    // and the write starts at 3 * R, over the torn half.
    const qint64 foer = f.size() / R;
    QByteArray bytes(static_cast<qsizetype>(liste.size()) * R, '\0');
    for (size_t i = 0; i < liste.size(); ++i) {
        TPostering p = liste[i];
        p.Nr = static_cast<quint32>(foer + static_cast<qint64>(i) + 1);
        p.skriv(bytes.data() + static_cast<qsizetype>(i) * R);
    }
    const bool ok = f.seek(foer * R) && f.write(bytes) == bytes.size() && f.flush();
    // Noted before the close, since the handle is valid only while the file is open.
    if (ok && samlet) samlet->noter(filnavn, f.handle());
    f.close();
    if (!ok || f.error() != QFileDevice::NoError) throw fejl();
}

void UdlignBilag(TFakturaRec& f, qint64 beloeb) {
    qint64 b = beloeb;
    if (f.erArt(Bilagsart::Salgsfaktura) || f.erArt(Bilagsart::Koebskreditnota)) b = -b;
    if (f.Kurs != 100) {
        if (f.Kurs == 0) return; // no rate: nothing sensible to settle in the document's currency
        const long double kurs = f.Kurs;
        // The test for full payment avoids a rest from rounding: with Kurs 50 and Saldo 101, 50.5
        // rounds to 51, so an amount of 51 gives 0, where the division would take off 102 and
        // leave -1.
        if (RoundHalfAway(kurs * static_cast<long double>(f.Saldo) / 100.0L) == b)
            f.Saldo = 0;
        else
            f.Saldo -= RoundHalfAway(static_cast<long double>(b) * 100.0L / kurs);
    } else {
        f.Saldo -= b;
    }
}

void UdlignFaktura(qint64 fakturanr, TFakturaListe& liste, qint64 beloeb) {
    // A number outside 32 bits would change in the cast below and could settle another document.
    if (fakturanr < std::numeric_limits<qint32>::min() || fakturanr > std::numeric_limits<qint32>::max()) return;
    for (const size_t i : liste.MedNr(qint32(fakturanr)))
        liste.Ret(i, [beloeb](TFakturaRec& f) { UdlignBilag(f, beloeb); });
}

quint32 DebitornrForSalgsfaktura(qint64 fakturanr, const TFakturaListe& salgsbilag) {
    const TFakturaRec* f = FindFaktura(salgsbilag, fakturanr);
    return f ? f->Konto : 0;
}

quint32 KreditornrForKoebsfaktura(qint64 fakturanr, const TFakturaListe& koebsbilag) {
    const TFakturaRec* f = FindFaktura(koebsbilag, fakturanr);
    return f ? f->Konto : 0;
}

int LaesFakturafil(const QString& filnavn, TFakturaListe& liste) {
    // Emptied first, so neither a missing file nor a failed read leaves old documents behind.
    liste.clear();
    if (!QFileInfo::exists(filnavn)) return 0;
    const QByteArray bytes = LaesFilBytes(filnavn);
    const qsizetype n = bytes.size() / TFakturaRec::Stoerrelse;
    liste.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        liste.push_back(TFakturaRec::laes(
            QByteArrayView(bytes.constData() + i * TFakturaRec::Stoerrelse, TFakturaRec::Stoerrelse)));
    return static_cast<int>(liste.size());
}

QByteArray FakturafilBytes(const TFakturaListe& liste) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(liste.size()) * TFakturaRec::Stoerrelse);
    for (const TFakturaRec& f : liste)
        bytes += f.tilBytes();
    return bytes;
}

void SkrivFakturafil(const QString& filnavn, const TFakturaListe& liste) {
    writeFileAtomic(filnavn, FakturafilBytes(liste));
}

} // namespace kvist

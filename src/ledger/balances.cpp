#include "ledger/balances.h"

#include "foundation/amounts.h"
#include "ledger/chart_fields.h"
#include "ledger/posting_files.h"

#include "foundation/errors.h"
#include "foundation/paths.h"

#include <QDir>
#include <QFileInfo>

namespace kvist {

namespace {

// Sums that leave 64 bits come only from damaged files: refused with a message that names the file,
// never wrapped round.
template <typename Tekst> void laegTil(qint64& sum, qint64 v, Tekst&& tekst) {
    if (__builtin_add_overflow(sum, v, &sum)) throw FileError(tekst());
}

QString postfil(const QString& mappe, qint64 konto) {
    return QDir::toNativeSeparators(PosteringsfilNavn(konto, mappe));
}

} // namespace

void IndlaesKontoArray(const QString& mappe, const QString& afdeling, TKontoArray& tabel) {
    const QString fil = KontoplanFil(mappe);
    if (!QFileInfo::exists(fil)) return;
    KontoArrayFraLinjer(LaesKontoplanLinjer(fil), afdeling, tabel);
}

void KontoArrayFraLinjer(const QStringList& linjer, const QString& afdeling, TKontoArray& tabel) {
    TKontoArray raekker;
    raekker.reserve(linjer.size());
    for (const QString& linje : linjer) {
        const QStringList f = KontoplanFelter(linje);
        if (f.size() < 3) continue;
        const QString& type = f[2];
        if (type.isEmpty() || type == QLatin1String("Tekst")) continue;
        const bool erSum = type == QLatin1String("Sum");
        if (!afdeling.isEmpty() && !erSum && (f.size() < 7 || f[6] != afdeling)) continue;
        // A line whose number (or a sum's first account) is no number is no account: the chart
        // keeps it as text only, and so does the table.
        TKontoRaekke r{};
        qint64 sumFra = 0;
        if (!TryStrToInt64(f[0], r[kaKonto]) || (erSum && !TryStrToInt64(f.value(4), sumFra))) continue;
        if (erSum) {
            r[kaSumFra] = sumFra;
            r[kaType] = 2;
        } else {
            r[kaSumFra] = -1;
            r[kaType] = type == QLatin1String("Status") ? 1 : 0;
            r[kaBudget] = f.size() >= 9 && !f[8].isEmpty() ? StripToInt64(f[8]) : 0;
        }
        raekker.push_back(r);
    }
    tabel = std::move(raekker);
}

namespace {

// The balances of the rows of tabel as BeregnKontosaldi gives them, the files in nye read from
// their bytes.
void fyldKontosaldi(const QString& mappe, qint32 sag, double startDato, double slutDato, qint64 resultatKonto,
                    const TNyePosteringsfiler& nye, TKontoArray& tabel) {
    qint64 resultat = 0;
    for (TKontoRaekke& r : tabel) {
        if (r[kaSumFra] != -1) continue;
        // One pass over the account's file gives both balances.
        const auto ny = nye.find(r[kaKonto]);
        const TToSaldi s = ny == nye.end()
                               ? KontoSaldiForSag(mappe, r[kaKonto], startDato - 1, slutDato, sag)
                               : KontoSaldiForSag(ny->second, PosteringsfilNavn(r[kaKonto], mappe),
                                                  startDato - 1, slutDato, sag);
        r[kaPrimo] = s.saldo1;
        r[kaUltimo] = s.saldo2;
        if (r[kaType] == 0)
            laegTil(resultat, r[kaUltimo], [&] {
                return QStringLiteral(
                           "Posteringsfilen %1 er beskadiget: kontoens saldo gør årets resultat for stort.")
                    .arg(postfil(mappe, r[kaKonto]));
            });
    }
    for (size_t i = 0; i < tabel.size(); ++i) {
        TKontoRaekke& ri = tabel[i];
        if (resultatKonto > 0 && ri[kaKonto] == resultatKonto)
            laegTil(ri[kaUltimo], resultat, [&] {
                return QStringLiteral(
                           "Posteringsfilen %1 er beskadiget: årets resultat gør kontoens saldo for stor.")
                    .arg(postfil(mappe, ri[kaKonto]));
            });
        if (ri[kaSumFra] < 0) continue;
        for (const TKontoRaekke& rj : tabel) {
            if (rj[kaKonto] > ri[kaKonto]) break;
            if (rj[kaKonto] >= ri[kaSumFra] && rj[kaSumFra] == -1) {
                const auto saldoFejl = [&] {
                    return QStringLiteral(
                               "Posteringsfilen %1 er beskadiget: kontoens saldo gør sumkonto %2 for stor.")
                        .arg(postfil(mappe, rj[kaKonto]))
                        .arg(ri[kaKonto]);
                };
                laegTil(ri[kaPrimo], rj[kaPrimo], saldoFejl);
                laegTil(ri[kaUltimo], rj[kaUltimo], saldoFejl);
                laegTil(ri[kaBudget], rj[kaBudget], [&] {
                    return QStringLiteral("Kontoplanen %1 er beskadiget: budgettet for konto %2 gør sumkonto "
                                          "%3 for stor.")
                        .arg(QDir::toNativeSeparators(KontoplanFil(mappe)))
                        .arg(rj[kaKonto])
                        .arg(ri[kaKonto]);
                });
            }
        }
    }
}

} // namespace

void BeregnKontosaldi(const QString& mappe, const QString& afdeling, qint32 sag, double startDato,
                      double slutDato, qint64 resultatKonto, TKontoArray& tabel) {
    IndlaesKontoArray(mappe, afdeling, tabel);
    fyldKontosaldi(mappe, sag, startDato, slutDato, resultatKonto, {}, tabel);
}

void BeregnKontosaldi(const QString& mappe, const QStringList& kontoplan, double startDato, double slutDato,
                      const TNyePosteringsfiler& nye, TKontoArray& tabel) {
    KontoArrayFraLinjer(kontoplan, QString(), tabel);
    fyldKontosaldi(mappe, AlleSager, startDato, slutDato, 0, nye, tabel);
}

int LaesPosteringer(const QString& mappe, TPosteringsListe& liste, unsigned kontotyper,
                    const TPosteringsFilter& filter, qint64& debet, qint64& kredit) {
    TKontoArray tabel;
    IndlaesKontoArray(mappe, QString(), tabel);
    int antal = 0;
    for (const TKontoRaekke& r : tabel)
        if (kontotyper & (1u << r[kaType]))
            antal += LaesPosteringsfil(PosteringsfilNavn(r[kaKonto], mappe), liste, filter, debet, kredit);
    return antal;
}

} // namespace kvist
